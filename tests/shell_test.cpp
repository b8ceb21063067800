// The shell played in-process on the real game (tests/game_fixture.hpp): the clock's counting rule
// and text, the lifecycle handling that only "ARM" devices get, winning, play again, and continuing
// damaged or finished games. Scenario scripts (tests/scripts/shell_*.play) cover the screen flow
// and the arrows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/headless/runner.hpp"
#include "shell/best_run.hpp"
#include "shell/document.hpp"
#include "game/escape_game.hpp"
#include "shell/play_clock.hpp"
#include "state/my_var.hpp"
#include "state/shell_vars.hpp"
#include "state/state_table.hpp"

namespace esc {
namespace {

// The game launched the way the runner launches it, on the architecture it is told; the rating
// service is off, since its prompt would cover the title screen.
class ShellGame {
public:
    explicit ShellGame(std::string architecture = "ARM") : game_(AppConfig{.architecture = std::move(architecture)}) {
        game_.services.setRatingSupported(false);
    }

    void launch() { game_.launch(); }
    void kill() { game_.kill(); }

    void wait(double ms) { game_.wait(ms); }
    // Past the intro to the title screen, with its interstitial closed.
    void toTitle() {
        wait(17000);
        while (game_.services.closeAdvert()) {
        }
        ASSERT_EQ(label(), "playpage");
    }
    void toMain() {
        toTitle();
        tap("play_btn");
        tap("next_btns");
        ASSERT_EQ(label(), "main");
    }
    void tap(const std::string& path) {
        Clip* c = at(path);
        ASSERT_NE(c, nullptr) << path;
        game_.tap(*c);
    }

    Application& app() { return game_.app(); }
    Ads& ads() { return Ads::of(*app().root()); }
    ShellVars& vars() { return ads().vars; }
    Clip* at(const std::string& path) { return game_.at(path); }
    std::string label() { return game_.root().label(); }
    std::string text(const std::string& path) { return at(path) ? at(path)->text() : "(no " + path + ")"; }
    Store& store() { return game_.store(); }
    HeadlessServices& services() { return game_.services; }

private:
    test::GameInProcess game_;
};

// ---------------------------------------------------------------- the play clock

struct ClockCase {
    std::int32_t seconds;  // counted seconds after the tick
    const char* text;
};

TEST(PlayClock, ClockTextAndScoreAfterCountedSeconds) {
    ShellGame game;
    game.launch();
    game.toMain();
    for (const ClockCase& c : {ClockCase{1, "00:01"}, ClockCase{65, "01:05"}, ClockCase{3599, "59:59"},
                               ClockCase{3600, "60:00"}, ClockCase{6000, "100:00"}}) {
        game.vars().timerunss = c.seconds - 1;
        game.vars().score = kPointsPerSecond * (c.seconds - 1);
        game.ads().clock.gametimer();
        EXPECT_EQ(game.text("timer_txt"), c.text) << c.seconds << " s";
        EXPECT_EQ(game.vars().score, kPointsPerSecond * c.seconds) << c.seconds << " s";
    }
}

struct HoldCase {
    const char* name;
    std::function<void(ShellGame&)> hold;
};

// Each condition alone holds the clock; a held tick is lost, not made up when the hold ends.
TEST(PlayClock, EveryHoldingConditionStopsTheCount) {
    const HoldCase cases[] = {
        {"play not under way", [](ShellGame& g) { g.vars().gametimeStart = false; }},
        {"in the background", [](ShellGame& g) { g.vars().timedeactive = true; }},
        {"paused", [](ShellGame& g) { g.ads().clock.pauseGame(); }},
        {"offline", [](ShellGame&) { MyVar::monVal = true; }},
        {"walkthrough offer open", [](ShellGame&) { MyVar::Hint_clicked = true; }},
        {"advert break", [](ShellGame& g) { g.at("nMc")->stopAt("adv"); }},
    };
    for (const HoldCase& c : cases) {
        ShellGame game;
        game.launch();
        game.toMain();
        game.wait(2000);
        ASSERT_EQ(game.vars().timerunss, 2) << c.name;
        c.hold(game);
        game.wait(3000);  // shorter than the advert break's clip
        EXPECT_EQ(game.vars().timerunss, 2) << c.name;
        EXPECT_EQ(game.vars().score, 14) << c.name;
    }
}

TEST(PlayClock, StartingTheClockAgainKeepsOneTimer) {
    ShellGame game;
    game.launch();
    game.toMain();
    game.ads().clock.start();
    game.ads().clock.start();
    game.wait(3000);
    EXPECT_EQ(game.vars().timerunss, 3);
    EXPECT_EQ(game.text("timer_txt"), "00:03");
}

// ---------------------------------------------------------------- lifecycle by architecture

struct ArchitectureCase {
    const char* architecture;
    int secondsAfterBackground;  // counted seconds once the application is in the background
    const char* storeAfterKill;  // `store size` check after the process died in the background
    int continueLook;            // the continue control's frame on the next launch
};

// Only "ARM" devices hear the application's deactivation: there going to the background holds the
// clock and makes a full save; elsewhere the clock runs on and nothing reaches the device.
TEST(Lifecycle, BackgroundSavesAndHoldsOnlyOnArm) {
    for (const ArchitectureCase& c : {ArchitectureCase{"ARM", 2, "> 0", 2}, ArchitectureCase{"x86", 5, "== 0", 1}}) {
        std::ostringstream script;
        script << "rating off\nwait 17000\nad close\ntap play_btn\ntap next_btns\nwait 2000\n"
               << "background\nwait 3000\n"
               << "expect var timerunss == " << c.secondsAfterBackground << "\n"
               << "kill\nexpect store size " << c.storeAfterKill << "\n"
               << "launch\nwait 17000\nad close\n"
               << "expect clip loadbtn frame == " << c.continueLook << "\n";
        RunnerOptions options;
        options.library = &test::shippedLibrary();
        options.architecture = c.architecture;
        std::ostringstream out, err;
        EXPECT_EQ(runScriptSources(options, gameEntry(), {{"background.play", script.str()}}, out, err), kScriptPassed)
            << c.architecture << ": " << err.str();
    }
}

TEST(Lifecycle, ActivationKeepsTheScreenAwakeOnlyOnArm) {
    for (const char* arch : {"ARM", "x86"}) {
        ShellGame game(arch);
        game.launch();
        game.app().activated.emit();
        EXPECT_EQ(game.app().keepAwake(), std::string(arch) == "ARM") << arch;
    }
}

TEST(Lifecycle, ResumeClearsTheBackgroundHold) {
    ShellGame game;
    game.launch();
    game.toMain();
    game.app().deactivated.emit();
    EXPECT_TRUE(game.vars().timedeactive);
    game.wait(2000);
    game.app().displayActivated.emit();
    EXPECT_FALSE(game.vars().timedeactive);
    game.wait(1000);
    EXPECT_EQ(game.vars().timerunss, 1);
}

struct BreakFrameCase {
    int frame;  // the frame of the advert break's clip when the application goes to the background
    bool held;
};

// Going to the background holds the break's animation only from its frame 2 to its frame 88; the
// display coming back lets a held animation play on.
TEST(Lifecycle, BackgroundHoldsTheAdvertBreakBetweenItsFrames2And88) {
    for (const BreakFrameCase& c : {BreakFrameCase{1, false}, BreakFrameCase{2, true}, BreakFrameCase{88, true},
                                    BreakFrameCase{89, false}}) {
        ShellGame game;
        game.launch();
        game.toMain();
        game.at("nMc")->stopAt("adv");
        Clip* ins = game.at("nMc.ins");
        ASSERT_NE(ins, nullptr);
        ins->playFrom(c.frame);
        game.app().deactivated.emit();
        EXPECT_EQ(game.vars().adStatus, c.held) << "frame " << c.frame;
        EXPECT_EQ(ins->playing(), !c.held) << "frame " << c.frame;
        game.app().displayActivated.emit();
        EXPECT_FALSE(game.vars().adStatus) << "frame " << c.frame;
        EXPECT_TRUE(ins->playing()) << "frame " << c.frame;
        EXPECT_EQ(ins->frame(), c.frame) << "frame " << c.frame;
    }
}

// ---------------------------------------------------------------- winning and play again

TEST(Winning, LastLockStopsEverythingAndTheClosingScreenShowsTheScore) {
    ShellGame game;
    game.launch();
    game.toMain();
    game.wait(10000);
    game.ads().allremovedfuns();
    EXPECT_TRUE(game.vars().gameStatus);
    EXPECT_FALSE(game.app().clock().active(game.vars().gid));
    EXPECT_FALSE(game.app().clock().active(game.vars().tInt));
    for (const char* arrow : {"Right_btn", "Left_btn", "Up_btn"})
        EXPECT_FALSE(game.at(arrow)->hasAnyHandler(PointerKind::Down)) << arrow;
    EXPECT_FALSE(game.at("pause_btn")->hasAnyHandler(PointerKind::Down));
    game.wait(5000);
    EXPECT_EQ(game.vars().score, 70);

    game.app().stage().showPointer(false);
    game.app().root()->stopAt("finalpages");
    EXPECT_EQ(game.text("total_txt"), "70");
    EXPECT_EQ(game.at("total_txt")->textStyle().font, "font2");
    EXPECT_TRUE(game.app().stage().pointerShown());
    EXPECT_FALSE(game.vars().gametimeStart);
    EXPECT_EQ(game.services().showingAdvert(), "none");
}

// The fields that play again leaves as they are: the scene last entered, the advert countdown, the
// close-up open flag, the lifecycle and pause flags (which cannot be set on the closing screen)
// and the timer handles.
bool keptByPlayAgain(std::string_view name) {
    for (std::string_view kept : {"lastFrame", "timeCnt", "DragClip", "gametimePause", "timedeactive", "adStatus",
                                  "gid", "tInt"})
        if (name == kept) return true;
    return false;
}

// Gives every field that play again resets a value other than its start value.
void disturbResetFields(ShellVars& vars) {
    for (const StateField& field : stateFields()) {
        if (keptByPlayAgain(field.name)) continue;
        std::visit(
            [](auto* value) {
                using T = std::remove_pointer_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) *value = !*value;
                else if constexpr (std::is_same_v<T, std::string>) *value = "7";
                else if constexpr (std::is_same_v<T, IdList>) *value = {3, 1};
                else *value = 3;
            },
            field.at(vars));
    }
}

TEST(PlayAgain, ResetsEveryFieldButLastFrameAndClearsTheStore) {
    ShellGame game;
    game.launch();
    game.toMain();
    game.tap("Right_btn");
    game.wait(2200);
    game.app().deactivated.emit();
    game.app().displayActivated.emit();
    ASSERT_GT(game.store().sizeBytes(), 0u);
    game.ads().allremovedfuns();
    game.app().root()->stopAt("finalpages");

    disturbResetFields(game.vars());
    MyVar::lastFrame = 8;
    game.tap("again_btn");

    EXPECT_EQ(game.label(), "playpage");
    EXPECT_EQ(game.store().sizeBytes(), 0u);
    EXPECT_EQ(game.at("loadbtn")->frame(), 1);
    const ShellVars start;
    for (const StateField& field : stateFields()) {
        if (keptByPlayAgain(field.name)) continue;
        EXPECT_EQ(stateVar(game.vars(), field.name), stateVar(start, field.name)) << field.name;
    }
    EXPECT_EQ(MyVar::lastFrame, 8);

    // The next game's clock starts again from 0:0 and counts one second per second.
    game.tap("play_btn");
    game.tap("next_btns");
    EXPECT_EQ(game.text("timer_txt"), "0:0");
    game.wait(1000);
    EXPECT_EQ(game.text("timer_txt"), "00:01");
    EXPECT_EQ(MyVar::lastFrame, 4);
}

// ---------------------------------------------------------------- continue

TEST(Continue, DamagedSceneFrameContinuesInMain) {
    ShellGame game;
    game.launch();
    game.store().set("lastFrame", 2.0);
    game.store().set("score", 49.0);
    game.store().flush();
    game.kill();
    game.launch();
    game.toTitle();
    game.tap("loadbtn");
    EXPECT_EQ(game.label(), "main");
    EXPECT_EQ(game.vars().score, 49);
    EXPECT_TRUE(debugLog().contains("lastFrame 2 is not a scene frame"));
}

// A game saved on the closing screen comes back there: the scene reopens the last lock's close-up,
// the lock finds its item used and sends the main timeline to the closing screen.
TEST(Continue, FinishedGameReturnsToTheClosingScreen) {
    ShellGame game;
    game.launch();
    ASSERT_TRUE(test::writeFinishedGame(game.store(), 777));
    game.kill();
    game.launch();
    game.toTitle();
    game.tap("loadbtn");
    EXPECT_EQ(game.label(), "finalpages");
    EXPECT_EQ(game.text("total_txt"), "777");
    game.tap("again_btn");
    EXPECT_EQ(game.label(), "playpage");
    EXPECT_EQ(game.store().sizeBytes(), 0u);
}

// A game finished before the best escape was kept comes back with no best beside it. Its escape
// was made in an earlier launch: it is kept as the best, but the player is not told of a new best
// they did not make now.
TEST(Continue, FinishedGameSavedBeforeTheBestWasKeptIsNoNewBest) {
    ShellGame game;
    game.launch();
    ASSERT_TRUE(test::writeFinishedGame(game.store(), 777));
    game.store().set("timerunss", 111.0);
    ASSERT_TRUE(game.store().flush());
    game.kill();
    game.launch();
    game.toTitle();
    game.tap("loadbtn");
    ASSERT_EQ(game.label(), "finalpages");
    ASSERT_NE(game.at("newbest"), nullptr);
    EXPECT_FALSE(game.at("newbest")->visible());
    EXPECT_EQ(game.text("best_txt"), "Best on this device: 01:51, 777 points");
    const auto kept = loadBestRun(game.app().stores().open(kBestRunStore));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->seconds, 111);
}

// ---------------------------------------------------------------- layout

constexpr double kBarColumnWidth = 80;  // the inventory bar's column at the left edge

// Names of clips whose pictures must not cover one another on a screen.
using Controls = std::vector<std::string>;

void expectApart(ShellGame& game, const Controls& controls, const std::string& screen) {
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            Clip* ca = game.at(controls[a]);
            Clip* cb = game.at(controls[b]);
            ASSERT_TRUE(ca && cb) << screen << ": " << controls[a] << " or " << controls[b] << " missing";
            if (!ca->visible() || !cb->visible()) continue;
            EXPECT_FALSE(ca->stageBounds().overlaps(cb->stageBounds()))
                << screen << ": " << controls[a] << " overlaps " << controls[b];
        }
    }
}

TEST(Layout, NoControlCoversAnotherOnAnyScreen) {
    ShellGame game;
    game.launch();
    game.toTitle();
    expectApart(game, {"play_btn", "loadbtn", "more_games", "publisher_link", "privacy_link", "exit_btn", "rateBtn"},
                "title");
    game.tap("play_btn");
    expectApart(game, {"next_btns", "exit_btn", "rateBtn"}, "instruction screen");
    game.tap("next_btns");
    const Controls top = {"timer_txt", "txt1", "exit_btn", "walk_btn", "pause_btn", "rateBtn", "Up_btn"};
    Controls screen = top;
    screen.insert(screen.end(), {"Left_btn", "Right_btn", "pannals.Down_Arr", "pannals.Up_Arr"});
    expectApart(game, screen, "game screen");

    // The examine panel, on every item's frame, leaves the bar, the arrows, the top row and the
    // down arrow of an open close-up free.
    Clip* panel = game.at("panel");
    Clip* down = game.at("dor1.Down_btn");
    ASSERT_TRUE(panel && down);
    down->setVisible(true);
    screen.push_back("dor1.Down_btn");
    panel->setPosition(440, 230);
    for (int frame = 2; frame <= panel->frameCount(); ++frame) {
        panel->stopAt(frame);
        Controls open = screen;
        open.push_back("panel");
        expectApart(game, open, "examine panel on frame " + std::to_string(frame));
        EXPECT_GE(panel->stageBounds().x, kBarColumnWidth) << "the panel on frame " << frame << " covers the bar";
    }
    panel->stopAt(1);

    game.app().root()->stopAt("finalpages");
    expectApart(game, {"total_txt", "again_btn", "exit_btn", "rateBtn", "escaped_txt", "time_txt", "best_txt", "newbest"},
                "closing screen");
}

// Every spot's close-up (its hotspot clip `box`; the high shelf of "f2" holds only a stick piece)
// leaves the down arrow and the top row free.
TEST(Layout, CloseUpsLeaveTheDownArrowAndTheTopRowFree) {
    ShellGame game;
    game.launch();
    game.toMain();
    const char* scenes[] = {"main", "f1", "f2", "f3", "f4", "f5"};
    for (int k = 0; k < 6; ++k) {
        game.app().root()->stopAt(scenes[k]);
        const std::string container = "dor" + std::to_string(k + 1);
        Clip* down = game.at(container + ".Down_btn");
        ASSERT_NE(down, nullptr) << container;
        down->setVisible(true);
        for (int slot = 1; slot <= 9; ++slot) {
            Clip* m = game.at(container + ".dor.m" + std::to_string(slot));
            if (!m) continue;
            m->stopAt(2);
            const std::string box = container + ".dor.m" + std::to_string(slot) + ".box";
            if (!game.at(box)) {
                m->stopAt(1);
                continue;
            }
            Controls open = {"timer_txt", "txt1", "exit_btn", "walk_btn", "pause_btn", "rateBtn",
                             container + ".Down_btn", box};
            expectApart(game, open, std::string(scenes[k]) + " m" + std::to_string(slot));
            m->stopAt(1);
        }
    }
}

}  // namespace
// ---------------------------------------------------------------- code registered later

// The web page registers the scenes' code after its first frame (ScriptRegistry::later) and before
// any input: nothing the launch, the intro and the title make without a press may need it.
TEST(LaterScripts, NothingMadeBeforeTheFirstPressNeedsThem) {
    ScriptRegistry all, held;
    gameEntry().registerScripts(all);
    held.holdLater();
    gameEntry().registerScripts(held);
    std::set<std::string> later;
    for (const std::string& name : all.names())
        if (!held.find(name)) later.insert(name);
    ASSERT_FALSE(later.empty());

    MemoryStoreProvider stores;
    HeadlessServices services;
    std::set<std::string> made;
    {
        GameLaunch launch(gameEntry(), test::shippedLibrary(), held, stores, services);
        Application& app = launch.app();
        const std::function<void(const Clip&)> walk = [&](const Clip& c) {
            made.insert(c.className());
            for (const ClipPtr& child : c.children()) walk(*child);
        };
        // Past the intro and a while on the title, its advert and rating prompt included.
        for (int step = 0; step < 250; ++step) {
            walk(*app.root());
            if (app.overlay()) walk(*app.overlay());
            app.clock().advanceTo(app.clock().nowUs() + 100'000);
        }
        EXPECT_EQ(app.root()->label(), "playpage");
    }
    for (const std::string& name : made) EXPECT_FALSE(later.count(name)) << name << " is made before its code";

    EXPECT_TRUE(held.runLater());
    EXPECT_EQ(held.names(), all.names());
    EXPECT_FALSE(held.runLater());
}

}  // namespace esc
