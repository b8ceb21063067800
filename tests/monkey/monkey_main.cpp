// escape-monkey: plays the real game with seeded random events through escape-script's own commands
// (taps, drags and press-move-release on what the screen shows and at random points, waits,
// background and foreground, network and advert modes, the back and spots keys, kill and continue)
// and checks as it goes that the game holds: it does not crash, the bar never holds an id twice,
// input is never locked with nothing under way, and a kill after a save continues in the same scene
// with the same bar and flags. A seed that fails is cut down to a short script that still fails the
// same way, and printed: `escape-script FILE` reproduces it.
//
//   escape-monkey [--seeds A-B] [--events N] [--per-seed N] [--minimize-seconds S] [--out DIR]
//
// Every run of events goes on in a child process, so a crash or a sanitizer report is seen and cut
// down like any other failure. Exit status: 0 when every seed held, 1 when one failed, 2 on bad use.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/headless/runner.hpp"
#include "platform/runtime/application.hpp"
#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/script/script_value.hpp"
#include "game/escape_game.hpp"

namespace esc {
namespace {

namespace fs = std::filesystem;

constexpr double kStageWidth = 800, kStageHeight = 480;

// One event: the script lines it played, comments included.
using Event = std::vector<std::string>;

struct Failure {
    std::string kind;     // crash, bar, lock, continue, command
    std::string message;  // what was seen
    std::string check;    // a last script line that shows it, if the events alone do not
};

// What a child reports through its pipe: each event as it starts, each line before it runs, and
// at the end the failure, if any. One record per line: E, L<line>, C (a continue checked),
// F<kind>\t<message>\t<check>.
class Report {
public:
    explicit Report(int fd) : fd_(fd) {}
    void event() { send("E"); }
    void line(const std::string& text) { send("L" + text); }
    void continued() { send("C"); }
    void failure(const Failure& f) { send("F" + f.kind + "\t" + oneLine(f.message) + "\t" + f.check); }

private:
    static std::string oneLine(std::string s) {
        std::replace(s.begin(), s.end(), '\n', ' ');
        std::replace(s.begin(), s.end(), '\t', ' ');
        return s;
    }
    void send(const std::string& record) {
        const std::string text = record + "\n";
        for (std::size_t done = 0; done < text.size();) {
            ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n <= 0) ::_exit(3);
            done += static_cast<std::size_t>(n);
        }
    }
    int fd_;
};

std::string point(double x, double y) {
    return formatNumber(std::round(x)) + "," + formatNumber(std::round(y));
}

// One game on a fresh store, driven line by line.
class Play {
public:
    Play(const ClipLibrary& library, const GameEntry& game, const std::string& storeFolder, Report& report)
        : session_(options_, game, library, storeFolder, output_), report_(report) {}

    // Runs one script line; a command that fails is the failure it shows.
    std::optional<Failure> run(const std::string& line) {
        report_.line(line);
        auto parsed = parseScript("monkey", line);
        if (auto* error = std::get_if<ScriptError>(&parsed)) return Failure{"command", error->message, ""};
        for (const auto& command : std::get<std::vector<ScriptCommand>>(parsed)) {
            auto error = session_.execute(command);
            if (!error) continue;
            const char* kind = command.kind == CommandKind::Expect   ? "continue"
                               : command.kind == CommandKind::Settle ? "lock"
                                                                     : "command";
            return Failure{kind, line + ": " + *error, ""};
        }
        output_.str("");
        return std::nullopt;
    }

    ScriptValue value(const std::string& queryText) {
        auto parsed = parseScript("monkey", "expect " + queryText + " == 0");
        ScriptValue result = std::string();
        const auto& command = std::get<std::vector<ScriptCommand>>(parsed).at(0);
        if (session_.query(command.query, result)) return std::string();
        return result;
    }
    std::string text(const std::string& queryText) {
        auto v = value(queryText);
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return formatValue(v);
    }

    // The bar holds an id twice.
    std::optional<Failure> barCheck() {
        const std::string bar = text("bar");
        std::set<std::string> seen;
        std::stringstream ids(bar);
        for (std::string id; std::getline(ids, id, ',');)
            if (!seen.insert(id).second)
                return Failure{"bar", "the bar holds " + id + " twice: " + bar, "expect bar != \"" + bar + "\""};
        return std::nullopt;
    }

    // Input is locked, and nothing that could unlock it is under way as far as `settle` knows.
    bool lockLooksStuck() {
        if (!session_.application()) return false;
        return session_.unsettled() == std::vector<std::string>{"input is locked"} && text("ad") == "none";
    }

    Application* application() { return session_.application(); }

private:
    const RunnerOptions options_{.architecture = "ARM"};
    std::ostringstream output_;
    ScriptSession session_;
    Report& report_;
};

// What a player could press: visible clips with pointer handlers, inside the stage.
std::vector<std::pair<std::string, Point>> pressables(Clip& root) {
    std::vector<std::pair<std::string, Point>> found;
    auto walk = [&](auto&& self, Clip& clip) -> void {
        if (!clip.visible()) return;
        if (clip.takesPointer && (clip.hasAnyHandler(PointerKind::Down) || clip.hasAnyHandler(PointerKind::Click))) {
            Rect b = clip.stageBounds();
            Point c = b.centre();
            if (!b.empty() && c.x >= 0 && c.y >= 0 && c.x < kStageWidth && c.y < kStageHeight)
                found.emplace_back(clip.path(), c);
        }
        if (!clip.childrenTakePointer) return;
        for (const auto& child : clip.children()) self(self, *child);
    };
    walk(walk, root);
    return found;
}

// Chooses and plays seeded events.
class Monkey {
public:
    Monkey(Play& play, Report& report, unsigned seed) : play_(play), report_(report), random_(seed) {}

    std::optional<Failure> step() {
        report_.event();
        if (!play_.application()) return play_.run("launch");
        if (advertShowing() && chance(0.7)) return play_.run("ad close");
        const double pick = uniform(0, 1);
        if (pick < 0.34) return tapClip();
        if (pick < 0.38) return play_.run("tap " + randomPoint());
        if (pick < 0.52) return dragFromBar();
        if (pick < 0.58) return pressMoveRelease();
        if (pick < 0.72) return play_.run("wait " + std::to_string(waitMs()));
        if (pick < 0.76) return play_.run("settle");
        if (pick < 0.80) return play_.run(chance(0.5) ? "background" : "foreground");
        if (pick < 0.82) return play_.run(oneOf<std::string>({"network on", "network off", "network none"}));
        if (pick < 0.84) return play_.run(oneOf<std::string>({"ads fill", "ads nofill", "ads unsupported"}));
        if (pick < 0.86) return play_.run(chance(0.5) ? "key back" : "key spots");
        if (pick < 0.88) return killAndContinue(chance(0.5));
        return tapClip();
    }

    // Plays an event again. A kill and continue is played anew, so that its checks are those of
    // the game as it now stands.
    std::optional<Failure> replay(const Event& event) {
        if (!event.empty() && event.front() == kKillAndContinue) return killAndContinue(false);
        if (!event.empty() && event.front() == kSettledKillAndContinue) return killAndContinue(true);
        for (const std::string& line : event)
            if (auto failure = play_.run(line)) return failure;
        return std::nullopt;
    }

private:
    static constexpr const char* kKillAndContinue = "# kill and continue";
    static constexpr const char* kSettledKillAndContinue = "# settle, kill and continue";

    // An advert view with a close control (a banner has none).
    bool advertShowing() {
        const std::string ad = play_.text("ad");
        return ad != "none" && ad != "banner";
    }

    bool chance(double p) { return uniform(0, 1) < p; }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    template <class T>
    T oneOf(const std::vector<T>& options) {
        return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random_)];
    }
    int waitMs() {
        switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
        case 0: return std::uniform_int_distribution<int>(0, 100)(random_);
        case 1: return std::uniform_int_distribution<int>(100, 1000)(random_);
        case 2: return std::uniform_int_distribution<int>(1000, 5000)(random_);
        default: return 17000;
        }
    }
    std::string randomPoint() { return point(uniform(0, kStageWidth), uniform(0, kStageHeight)); }

    // A pressable's point, preceded by a comment naming it; or a random point when none shows.
    std::string target(bool barItemsOnly, std::optional<Failure>& failure) {
        auto all = pressables(*play_.application()->root());
        if (barItemsOnly)
            std::erase_if(all, [](const auto& p) { return p.first.find("pannals.content.md") == std::string::npos; });
        if (all.empty()) return randomPoint();
        const auto& [path, at] = oneOf(all);
        failure = play_.run("# " + path);
        return point(at.x, at.y);
    }

    std::optional<Failure> tapClip() {
        std::optional<Failure> failure;
        std::string at = target(false, failure);
        return failure ? failure : play_.run("tap " + at);
    }

    std::optional<Failure> dragFromBar() {
        std::optional<Failure> failure;
        std::string from = target(true, failure);
        if (failure) return failure;
        std::string to = chance(0.8) ? target(false, failure) : randomPoint();
        return failure ? failure : play_.run("drag " + from + " " + to);
    }

    std::optional<Failure> pressMoveRelease() {
        std::optional<Failure> failure;
        std::string from = target(chance(0.5), failure);
        if (failure || (failure = play_.run("down " + from))) return failure;
        for (int moves = std::uniform_int_distribution<int>(0, 3)(random_); moves > 0; --moves) {
            if (!play_.application()) return std::nullopt;
            if ((failure = play_.run("wait " + std::to_string(std::uniform_int_distribution<int>(0, 300)(random_)))))
                return failure;
            if (!play_.application()) return std::nullopt;
            if ((failure = play_.run("move " + randomPoint()))) return failure;
        }
        if (!play_.application()) return std::nullopt;
        std::string to = chance(0.7) ? target(false, failure) : randomPoint();
        return failure ? failure : play_.run("up " + to);
    }

    // A save by going to the background, the process killed, the game launched again and
    // continued: the scene must be the one saved. Saved while settled, the bar and every saved
    // flag must be as they were too; saved in the middle of a fade or a reaction, the record is
    // the state the game settles into, which the game's own rules decide.
    std::optional<Failure> killAndContinue(bool settled) {
        std::optional<Failure> failure;
        for (const char* line : {settled ? kSettledKillAndContinue : kKillAndContinue, "network on", "ads fill",
                                 "rating off", settled ? "settle" : "# at once", "background"})
            if ((failure = play_.run(line))) return failure;
        const std::string scene = play_.text("var lastFrame");
        const std::string bar = play_.text("bar");
        // Only a game under way is saved; on the title screen the record is an older game's.
        const bool underWay = play_.text("var once") == "true" && play_.text("store lastFrame") != "none";
        const std::vector<std::string> flags = underWay && settled ? savedFlags() : std::vector<std::string>{};
        for (const char* line : {"kill", "launch", "wait 17000"})
            if ((failure = play_.run(line))) return failure;
        if (advertShowing() && (failure = play_.run("ad close"))) return failure;
        if (!underWay || play_.text("clip loadbtn frame") != "2") return std::nullopt;
        if ((failure = play_.run("tap loadbtn")) || (failure = play_.run("settle"))) return failure;
        std::vector<std::string> checks = {"expect var lastFrame == " + scene};
        if (settled) checks.push_back("expect bar == \"" + bar + "\"");
        checks.insert(checks.end(), flags.begin(), flags.end());
        for (const auto& check : checks)
            if ((failure = play_.run(check))) return failure;
        report_.continued();
        return std::nullopt;
    }

    // `expect var NAME == VALUE` for every Boolean the record holds.
    std::vector<std::string> savedFlags() {
        std::vector<std::string> checks;
        Application* app = play_.application();
        if (!app) return checks;
        Store& record = app->stores().open("tarnwick");
        for (const auto& key : record.keys()) {
            auto stored = record.get(key);
            if (stored && std::holds_alternative<bool>(*stored))
                checks.push_back("expect var " + key + " == " + play_.text("var " + key));
        }
        return checks;
    }

    Play& play_;
    Report& report_;
    std::mt19937 random_;
};

struct Outcome {
    std::vector<Event> events;
    std::optional<Failure> failure;
    long continuesChecked = 0;
};

// Runs `body` in a child on a fresh store folder and collects what it reported.
template <class Body>
Outcome inChild(Body body) {
    Outcome outcome;
    char folder[] = "/tmp/escape-monkey-XXXXXX";
    if (!::mkdtemp(folder)) {
        outcome.failure = Failure{"command", "cannot make a store folder", ""};
        return outcome;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) std::abort();
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        debugLog().setEcho(false);
        Report report(pipeFds[1]);
        body(report, std::string(folder));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string received;
    char buffer[65536];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::error_code error;
    fs::remove_all(folder, error);

    std::stringstream records(received);
    for (std::string record; std::getline(records, record);) {
        if (record == "E") {
            outcome.events.emplace_back();
        } else if (record == "C") {
            ++outcome.continuesChecked;
        } else if (record[0] == 'L' && !outcome.events.empty()) {
            outcome.events.back().push_back(record.substr(1));
        } else if (record[0] == 'F') {
            std::stringstream fields(record.substr(1));
            Failure f;
            std::getline(fields, f.kind, '\t');
            std::getline(fields, f.message, '\t');
            std::getline(fields, f.check);
            outcome.failure = f;
        }
    }
    if (!outcome.failure && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        std::string how = WIFSIGNALED(status) ? std::string("killed by signal ") + std::to_string(WTERMSIG(status))
                                              : "exit status " + std::to_string(WEXITSTATUS(status));
        outcome.failure = Failure{"crash", "the game died (" + how + "; the sanitizer's report is above)", ""};
    }
    return outcome;
}

class Driver {
public:
    Driver(const ClipLibrary& library, GameEntry game) : library_(library), game_(std::move(game)) {}

    Outcome explore(unsigned seed, long events) {
        return inChild([&](Report& report, const std::string& folder) {
            Play play(library_, game_, folder, report);
            Monkey monkey(play, report, seed);
            for (long n = 0; n < events; ++n) {
                auto failure = monkey.step();
                if (!failure) failure = play.barCheck();
                if (!failure && play.lockLooksStuck()) {
                    report.event();
                    failure = play.run("settle");
                }
                if (failure) {
                    report.failure(*failure);
                    return;
                }
            }
        });
    }

    // Plays fixed events; for a lock, a settle at the end shows it wherever it began.
    Outcome replay(const std::vector<Event>& events, const std::string& kind) {
        return inChild([&](Report& report, const std::string& folder) {
            Play play(library_, game_, folder, report);
            Monkey monkey(play, report, 0);
            auto fail = [&](const Failure& f) { report.failure(f); };
            for (const Event& event : events) {
                report.event();
                if (auto failure = monkey.replay(event)) return fail(*failure);
                if (kind == "bar")
                    if (auto failure = play.barCheck()) return fail(*failure);
            }
            if (kind == "lock") {
                report.event();
                if (auto failure = play.run("settle")) return fail(*failure);
            }
        });
    }

    // Drops events while the failure stays of the same kind: halves, then ever smaller pieces.
    // Returns the last run that failed so, as played (a kill and continue with the checks of that
    // run), or the events unchanged when they do not fail again.
    Outcome minimize(std::vector<Event> events, const std::string& kind, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        Outcome last;
        auto fails = [&](const std::vector<Event>& candidate) {
            Outcome o = replay(candidate, kind);
            if (!o.failure || o.failure->kind != kind) return false;
            last = std::move(o);
            return true;
        };
        if (!fails(events)) return Outcome{events, std::nullopt};
        for (std::size_t chunk = std::max<std::size_t>(1, events.size() / 2);; chunk /= 2) {
            for (std::size_t start = 0; start < events.size() && std::chrono::steady_clock::now() < deadline;) {
                std::vector<Event> candidate(events.begin(), events.begin() + static_cast<long>(start));
                candidate.insert(candidate.end(), events.begin() + static_cast<long>(std::min(start + chunk, events.size())),
                                 events.end());
                if (!candidate.empty() && fails(candidate))
                    events = std::move(candidate);
                else
                    start += chunk;
            }
            if (chunk == 1 || std::chrono::steady_clock::now() >= deadline) break;
        }
        return last;
    }

private:
    const ClipLibrary& library_;
    GameEntry game_;
};

std::string scriptOf(unsigned seed, const std::vector<Event>& events, const Failure& failure) {
    std::string text = "# escape-monkey seed " + std::to_string(seed) + ": " + failure.kind + ": " +
                       failure.message + "\n";
    for (const Event& event : events)
        for (const std::string& line : event) text += line + "\n";
    if (!failure.check.empty()) text += failure.check + "\n";
    return text;
}

int usage() {
    std::cerr << "usage: escape-monkey [--seeds A-B] [--events N] [--per-seed N] [--minimize-seconds S] [--out DIR]\n";
    return 2;
}

int monkeyMain(int argc, char** argv) {
    unsigned firstSeed = 1, lastSeed = 0;
    long events = 1'000'000, perSeed = 2000;
    double minimizeSeconds = 120;
    std::string outDir;
    bool eventsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        try {
            if (arg == "--seeds") {
                auto dash = value.find('-');
                firstSeed = static_cast<unsigned>(std::stoul(value.substr(0, dash)));
                lastSeed = dash == std::string::npos ? firstSeed : static_cast<unsigned>(std::stoul(value.substr(dash + 1)));
            } else if (arg == "--events") {
                events = std::stol(value);
                eventsGiven = true;
            } else if (arg == "--per-seed") {
                perSeed = std::stol(value);
            } else if (arg == "--minimize-seconds") {
                minimizeSeconds = std::stod(value);
            } else if (arg == "--out") {
                outDir = value;
            } else {
                return usage();
            }
        } catch (const std::exception&) {
            return usage();
        }
    }
    if (events < 1 || perSeed < 1) return usage();
    // Without a seed range, enough seeds to play the events asked for.
    // A seed range with a count of events shares them out over the seeds.
    if (lastSeed < firstSeed)
        lastSeed = firstSeed + static_cast<unsigned>((events - 1) / perSeed);
    else if (eventsGiven)
        perSeed = std::max<long>(1, events / (lastSeed - firstSeed + 1));

    ClipLibrary library;
    library.setSvgDir(std::string(ESCAPE_ASSETS_DIR) + "/svg");
    if (auto error = library.loadDirectory(std::string(ESCAPE_ASSETS_DIR) + "/library")) {
        std::cerr << "escape-monkey: the clip library does not load: " << *error << '\n';
        return 2;
    }
    Driver driver(library, gameEntry());
    long played = 0, continues = 0;
    int failed = 0;
    for (unsigned seed = firstSeed; seed <= lastSeed; ++seed) {
        Outcome outcome = driver.explore(seed, perSeed);
        for (const Event& e : outcome.events) played += static_cast<long>(!e.empty());
        continues += outcome.continuesChecked;
        if (!outcome.failure) continue;
        ++failed;
        Outcome cut = driver.minimize(outcome.events, outcome.failure->kind, minimizeSeconds);
        const bool reproduced = cut.failure.has_value();
        const std::string script = scriptOf(seed, cut.events, reproduced ? *cut.failure : *outcome.failure);
        std::cout << "escape-monkey: seed " << seed << " failed (" << outcome.failure->kind << "): "
                  << outcome.failure->message << "\n";
        if (!reproduced) std::cout << "  (its events alone did not fail again; all of them follow)\n";
        if (!outDir.empty()) {
            fs::create_directories(outDir);
            const std::string file = outDir + "/monkey-seed-" + std::to_string(seed) + ".play";
            std::ofstream(file) << script;
            std::cout << "  reproduce with: escape-script " << file << "\n";
        } else {
            std::cout << "  a script that reproduces it:\n" << script;
        }
    }
    std::cout << "escape-monkey: " << played << " events over " << (lastSeed - firstSeed + 1) << " seeds, "
              << continues << " kills continued and checked, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace esc

int main(int argc, char** argv) { return esc::monkeyMain(argc, argv); }
