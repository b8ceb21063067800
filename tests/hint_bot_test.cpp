// A player who knows nothing but the hints: from the title, at every point it asks the pause
// screen's hint for its answer and does what that answer shows, by pointer events alone. It
// exists because a hand-written route proves the game can be finished, not that the hints alone
// lead there: an answer that glints nothing or the wrong thing strands this player, and the test
// names the step it was stuck on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <queue>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/escape_game.hpp"
#include "game_fixture.hpp"
#include "hints/hint_chain.hpp"
#include "platform/headless/runner.hpp"
#include "platform/runtime/application.hpp"
#include "platform/runtime/clip.hpp"
#include "scenes/dial_lock.hpp"
#include "scenes/puzzles.hpp"
#include "scenes/tile_puzzle.hpp"
#include "temp_folder.hpp"
#include "text/text_table.hpp"

namespace esc {
namespace {

using hints::Action;

const std::vector<std::string> kArrows = {"Right_btn", "Left_btn", "Up_btn"};

class HintBot {
public:
    HintBot() : session_(options_, entry_, test::shippedLibrary(), folder_.path().string(), out_) {}

    // Plays until the closing screen; the failure, if any, names the step it was stuck on.
    std::string play() {
        // From the intro and its advert to the first view, as a player starts a new game; the
        // rating prompt is turned off, as it would cover the screens.
        for (const char* line : {"rating off", "settle", "wait 12000", "settle", "ad close", "settle", "tap play_btn",
                                 "settle", "tap next_btns", "settle"})
            if (auto e = run(line)) return *e;
        const hints::Step* last = nullptr;
        int tries = 0;
        while (const hints::Step* step = hints::currentStep()) {
            if (step != last) {
                // A new step starts with the close-up panel of the last one put away.
                last = step, tries = 0;
                if (panelOpen())
                    if (auto e = tapAndSettle("panel.btn")) return where(*step, *e);
            }
            if (++tries > 60) return where(*step, "no progress after 60 moves");
            if (auto e = move(*step)) return where(*step, *e);
        }
        if (auto e = run("settle")) return *e;
        run("wait 1000");
        if (text("label") != "finalpages") return "every step done, but the closing screen is not shown";
        return "";
    }

private:
    using Error = std::optional<std::string>;

    Error run(const std::string& line) {
        trail_.push_back(line);
        if (trail_.size() > 12) trail_.pop_front();
        auto parsed = parseScript("bot", line);
        if (auto* error = std::get_if<ScriptError>(&parsed)) return line + ": " + error->message;
        for (const auto& command : std::get<std::vector<ScriptCommand>>(parsed))
            if (auto e = session_.execute(command)) return line + ": " + *e;
        return std::nullopt;
    }
    std::string text(const std::string& query) {
        auto parsed = parseScript("bot", "expect " + query + " == 0");
        ScriptValue value = std::string();
        if (session_.query(std::get<std::vector<ScriptCommand>>(parsed).at(0).query, value)) return "";
        return valueText(value);
    }
    std::string where(const hints::Step& step, const std::string& what) {
        return "stuck on step " + std::string(step.id) + " in " + text("label") + " (close-up " +
               (text("var HitClip") == "true" ? "m" + text("var TopCount") : "none") + "): " + what +
               "; panel frame " + text("clip panel frame") + ", bar " + text("bar") + "; last moves: " + trailText();
    }

    std::string trailText() const {
        std::string s;
        for (const auto& line : trail_) s += (s.empty() ? "" : " | ") + line;
        return s;
    }

    // A house card or advert that came up is closed as a player closes it.
    void closeAdverts() {
        for (int i = 0; i < 3; ++i) {
            std::string ad = text("ad");
            if (ad == "none" || ad == "banner") return;
            run("ad close");
            run("settle");
        }
    }

    std::string dor() { return "dor" + std::to_string(sceneIndex(text("label")) + 1); }
    static int sceneIndex(const std::string& scene) { return scene == "main" ? 0 : scene[1] - '0'; }
    bool closeUpOpen() { return text("var HitClip") == "true"; }
    bool panelOpen() { return text("clip panel frame") != "1"; }

    // The answer tier, asked on the pause screen: the paths of what it makes glint.
    std::vector<std::string> answer() {
        std::vector<std::string> paths;
        if (run("tap pause_btn")) return paths;
        for (int i = 0; i < 3; ++i) run("tap pauseBg.hint_btn");
        const std::string glinting = text("var glints");
        trail_.push_back("(glints " + glinting + ")");
        std::stringstream list(glinting);
        for (std::string path; std::getline(list, path, ',');) paths.push_back(path);
        run("tap pauseBg.pause_btn");
        run("wait 1300");
        return paths;
    }

    // One move towards the step: closer to its scene, or one press or drag of its answer.
    Error move(const hints::Step& step) {
        closeAdverts();
        if (!step.scene.empty()) {
            if (panelOpen()) return tapAndSettle("panel.btn");
            if (text("label") != step.scene) return walkTo(std::string(step.scene));
            const std::string open = "m" + text("var TopCount");
            if (closeUpOpen() && open != step.spot) return tapAndSettle(dor() + ".Down_btn");
        } else if (!panelOpen()) {
            // A step of the bar is done from the wide view; the answer glints the item in the
            // bar, so it is scrolled into view first, as the answer's text names it.
            if (closeUpOpen()) return tapAndSettle(dor() + ".Down_btn");
            if (auto e = run("reveal " + std::to_string(step.item))) return e;
        }
        const std::vector<std::string> glints = answer();
        if (glints.empty()) return "its answer glints nothing";
        const std::string& target = glints.front();
        const std::string slot = dor() + ".dor." + std::string(step.spot);
        const bool closeUpSlot = step.spot.size() > 1 && step.spot[0] == 'm' && isdigit(step.spot[1]);
        if (!step.scene.empty() && closeUpSlot && !closeUpOpen()) {
            if (target != slot) return "from the wide view its answer glints " + target + ", not the slot " + slot;
            return tapAndSettle(slot);
        }
        switch (step.action) {
        case Action::Take:
        case Action::Press: return tapAndSettle(target);
        case Action::Use: return dragItem(step.item, target);
        case Action::Examine:
            if (!panelOpen()) return tapAndSettle(target);
            // The panel's hit area takes the other item; anything else glinting there is pressed.
            if (step.with != 0 && target == "panel.box.hit") return dragItem(step.with, target);
            return tapAndSettle(target);
        case Action::Solve: return solve(slot, glints);
        }
        return std::nullopt;
    }

    Error settled() {
        if (auto e = run("settle")) return e;
        return run("wait 100");
    }
    Error tapAndSettle(const std::string& target) {
        if (auto e = run("tap " + target)) return e;
        return settled();
    }
    // The item the answer names: a piece of a pile goes by the pile's name, so once the named piece
    // is used the next one of that name in the bar is meant.
    int inTheBar(int item) {
        std::stringstream bar(text("bar"));
        std::vector<int> ids;
        for (std::string id; std::getline(bar, id, ',');) ids.push_back(std::stoi(id));
        if (std::find(ids.begin(), ids.end(), item) != ids.end()) return item;
        const std::string name = text::tr("item." + std::to_string(item));
        for (int id : ids)
            if (text::tr("item." + std::to_string(id)) == name) return id;
        return item;
    }

    Error dragItem(int item, const std::string& target) {
        const std::string id = std::to_string(inTheBar(item));
        if (auto e = run("reveal " + id)) return e;
        if (auto e = run("drag pannals.content.md" + id + " " + target)) return e;
        return settled();
    }

    // A lock: its cover first, then the presses its answer gives, read from the lock's own rows,
    // then what it offers once open.
    Error solve(const std::string& slot, const std::vector<std::string>& glints) {
        const std::string box = slot + ".box.";
        auto control = [&](const std::string& g) { return g.rfind(box + "d", 0) == 0 || g.rfind(box + "grid", 0) == 0; };
        for (const auto& g : glints)
            if (!control(g)) return tapAndSettle(g);
        Clip* lock = session_.application()->root()->findPath(slot + ".box");
        if (!lock) return "no lock in " + slot;
        for (const DialLockRow& row : dialLockRows()) {
            if (row.frames.className != lock->className()) continue;
            for (std::size_t k = 0; k < row.answers.size(); ++k) {
                const std::string dial = box + "d" + std::to_string(k + 1);
                for (int n = 0; n < 20 && text("clip " + dial + " frame") != std::to_string(row.answers[k]); ++n)
                    if (auto e = run("tap " + dial)) return e;
            }
            return settled();
        }
        if (text("clip " + box + "d1 visible") == "true") {
            const std::string presses = buttonPanelAnswer();
            for (std::size_t i = 0; i + 1 < presses.size(); i += 2)
                if (auto e = run("tap " + box + presses.substr(i, 2))) return e;
            return settled();
        }
        if (text("clip " + box + "grid.r1 visible") == "true") return slideTiles(box + "grid.");
        return "no presses known for the lock " + lock->className();
    }

    // The tile grid's answer is the picture, not presses: the grid is read off the screen and
    // the slides that make the picture are found by a best-first search over the shift buttons.
    Error slideTiles(const std::string& grid) {
        Tiles start{};
        for (int t = 0; t < 36; ++t) start[t] = static_cast<char>(std::stoi(text("clip " + grid + "m" + std::to_string(t + 1) + " frame")));
        std::vector<int> presses = tileSlides(start);
        if (presses.empty()) return "no slides found for the grid";
        for (int button : presses) {
            if (auto e = run("tap " + grid + "r" + std::to_string(button))) return e;
            if (auto e = run("wait 510")) return e;
        }
        return settled();
    }

    // Rows 1..4 of nine tiles, as faces; r1..r9 cycle a column towards row 1, r10..r18 towards
    // row 4, r19 and r21 shift row 2 towards its last and first tile, r20 and r22 row 3.
    using Tiles = std::array<char, 36>;
    static Tiles slid(Tiles g, int button) {
        auto at = [&](int row, int col) -> char& { return g[row * 9 + col]; };
        if (button <= 18) {
            const int col = (button - 1) % 9;
            std::array<char, 4> c{at(0, col), at(1, col), at(2, col), at(3, col)};
            for (int r = 0; r < 4; ++r) at(r, col) = button <= 9 ? c[(r + 1) % 4] : c[(r + 3) % 4];
        } else {
            const int row = button % 2 == 1 ? 1 : 2;
            const bool towardsLast = button <= 20;
            std::array<char, 9> r{};
            for (int k = 0; k < 9; ++k) r[k] = at(row, k);
            for (int k = 0; k < 9; ++k) at(row, k) = towardsLast ? r[(k + 8) % 9] : r[(k + 1) % 9];
        }
        return g;
    }
    static int misplaced(const Tiles& g) {
        int n = 0;
        for (int t = 0; t < 27; ++t) n += g[t] != tileGoalFace(t + 1);
        return n;
    }
    static std::vector<int> tileSlides(const Tiles& start) {
        using Entry = std::pair<int, Tiles>;  // misplaced tiles, grid
        auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
        std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
        std::map<Tiles, std::pair<Tiles, int>> cameFrom{{start, {start, 0}}};
        open.push({misplaced(start), start});
        for (int expanded = 0; !open.empty() && expanded < 200000; ++expanded) {
            Tiles g = open.top().second;
            open.pop();
            if (misplaced(g) == 0) {
                std::vector<int> presses;
                for (; g != start; g = cameFrom[g].first) presses.insert(presses.begin(), cameFrom[g].second);
                return presses;
            }
            for (int button = 1; button <= 22; ++button) {
                Tiles next = slid(g, button);
                if (cameFrom.emplace(next, std::make_pair(g, button)).second) open.push({misplaced(next), next});
            }
        }
        return {};
    }

    // A small search over the scene arrows: what each arrow of each scene leads to is learned by
    // pressing it, and the shortest known way is taken.
    Error walkTo(const std::string& scene) {
        if (closeUpOpen()) return tapAndSettle(dor() + ".Down_btn");
        const std::string here = text("label");
        shown_[here].clear();  // an arrow may show only at some points of the game
        for (const auto& arrow : kArrows)
            if (text("clip " + arrow + " visible") == "true") shown_[here].insert(arrow);
        // Breadth first over the known ways, to the goal or to a scene with an arrow not yet tried.
        std::map<std::string, std::string> firstArrow{{here, ""}};
        std::deque<std::string> queue{here};
        std::string untriedFrom, untriedArrow;
        while (!queue.empty()) {
            std::string at = queue.front();
            queue.pop_front();
            if (at == scene) return tapAndSettle(firstArrow[at]);
            for (const auto& arrow : shown_[at]) {
                auto way = ways_[at].find(arrow);
                if (way == ways_[at].end()) {
                    if (untriedFrom.empty()) untriedFrom = at, untriedArrow = arrow;
                    continue;
                }
                if (firstArrow.count(way->second)) continue;
                firstArrow[way->second] = at == here ? arrow : firstArrow[at];
                queue.push_back(way->second);
            }
        }
        if (untriedFrom.empty()) return "no arrow leads to " + scene;
        const std::string arrow = untriedFrom == here ? untriedArrow : firstArrow[untriedFrom];
        if (auto e = tapAndSettle(arrow)) return e;
        ways_[here][arrow] = text("label");
        return std::nullopt;
    }

    GameEntry entry_ = gameEntry();
    RunnerOptions options_{.library = &test::shippedLibrary(), .architecture = "ARM"};
    test::TempFolder folder_{"hint-bot"};
    std::ostringstream out_;
    std::deque<std::string> trail_;  // the last lines played, for the failure's message
    ScriptSession session_;
    std::map<std::string, std::set<std::string>> shown_;
    std::map<std::string, std::map<std::string, std::string>> ways_;
};

TEST(HintBot, FollowingTheAnswersAloneFinishesTheGame) {
    HintBot bot;
    EXPECT_EQ(bot.play(), "");
}

}  // namespace
}  // namespace esc
