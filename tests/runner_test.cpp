// escape-script run in-process against a small test game: pointer input reaches what a player's
// finger would, time runs only when a script says so, checks report what came instead, malformed
// scripts stop before anything runs, and kill and exit differ in what reaches the store.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/headless/runner.hpp"
#include "json_bridge.hpp"
#include "temp_folder.hpp"

namespace esc {
namespace {

// Two overlapping 100 px squares (`front` on top of `back`), a draggable piece centred on its
// origin, and a row of 40 px buttons whose clicks do what their name says.
constexpr const char* kLibrary = R"({
  "root": "TestRoot",
  "classes": {
    "Square": {"items": [{"kind": "picture", "svg": "square.svg", "box": [0, 0, 100, 100]}]},
    "Key": {"items": [{"kind": "picture", "svg": "square.svg", "box": [0, 0, 40, 40]}]},
    "Piece": {"items": [{"kind": "picture", "svg": "square.svg", "box": [-20, -20, 40, 40]}]},
    "TestRoot": {"items": [
      {"kind": "clip", "name": "back", "class": "Square", "keys": [{"x": 100, "y": 100}]},
      {"kind": "clip", "name": "front", "class": "Square", "keys": [{"x": 150, "y": 150}]},
      {"kind": "clip", "name": "piece", "class": "Piece", "keys": [{"x": 500, "y": 100}]},
      {"kind": "clip", "name": "lock", "class": "Key", "keys": [{"x": 20, "y": 300}]},
      {"kind": "clip", "name": "tweener", "class": "Key", "keys": [{"x": 80, "y": 300}]},
      {"kind": "clip", "name": "keep", "class": "Key", "keys": [{"x": 140, "y": 300}]},
      {"kind": "clip", "name": "loose", "class": "Key", "keys": [{"x": 200, "y": 300}]},
      {"kind": "clip", "name": "logger", "class": "Key", "keys": [{"x": 260, "y": 300}]},
      {"kind": "clip", "name": "arrow", "class": "Key", "keys": [{"x": 320, "y": 300}]}
    ]}
  }
})";

// The test game. Its "process-wide state" is `vars`, which resetProcess clears.
class RunnerTest : public ::testing::Test {
protected:
    // The options keep a pointer to library_, so the library has to be loaded before a run and
    // must live as long as the fixture. ASSERT stops the setup on a bad fixture, because no later
    // check would mean anything without the classes.
    void SetUp() override {
        auto error = library_.loadText(kLibrary, "runner_fixture.json");
        ASSERT_FALSE(error) << *error;
        options_.library = &library_;
    }

    // Wraps the text as a single source named test.play, which is why the expected messages below
    // start with "test.play:" and a line number.
    int run(const std::string& script) { return runSources({{"test.play", script}}); }

    // Both streams are new here and out_ and err_ are overwritten, so a test must check them
    // before its next run. vars_ is not cleared here but by resetProcess at launch, so after a run
    // it still holds the counts that run ended with.
    int runSources(const std::vector<ScriptSource>& sources) {
        std::ostringstream out, err;
        int rc = runScriptSources(options_, entry(), sources, out, err);
        out_ = out.str();
        err_ = err.str();
        return rc;
    }

    // A name that was never set reads as 0, so a test can check that a click did not happen
    // without preparing a counter. It suits numeric entries only: get<double> throws on a text
    // such as "order".
    double number(const std::string& name) const {
        auto it = vars_.find(name);
        return it == vars_.end() ? 0 : it->second.get<double>();
    }
    void bump(const std::string& name) { vars_[name] = number(name) + 1; }

    // Hands the runner the fixture's three hooks. They capture this, so they must be called while
    // the fixture lives, as they are inside runScriptSources and runScripts.
    GameEntry entry() {
        return GameEntry{
            .registerScripts = [this](ScriptRegistry& r) { registerScripts(r); },
            .resetProcess = [this] {
                // Clearing here makes counters start from zero at each launch, also at a relaunch
                // within one script. resets_ stays outside vars_ so that it survives the clearing
                // and can count the launches.
                vars_.clear();
                ++resets_;
            },
            .start = [this](Application& app) { start(app); },
        };
    }

    void registerScripts(ScriptRegistry& r) {
        // Shared by Square and Key: a press bumps "down.NAME", a click bumps "click.NAME" and then
        // runs the action filed under the clip's name, if there is one. The lookup happens at
        // click time, so actions_ may be filled after this registration. back, front and arrow
        // have no action and just count.
        auto button = [this](Clip& c) {
            c.on(PointerKind::Down, "test", [this, name = c.name()](PointerEvent&) { bump("down." + name); });
            c.on(PointerKind::Click, "test", [this, &c](PointerEvent&) {
                bump("click." + c.name());
                if (auto it = actions_.find(c.name()); it != actions_.end()) it->second(c);
            });
        };
        r.add("Square", button);
        r.add("Key", button);
        // The drag starts on the piece's own press but ends on the stage's release signal, so it
        // stops wherever the finger lifts, whatever clip lies there.
        r.add("Piece", [](Clip& c) {
            c.on(PointerKind::Down, "drag", [&c](PointerEvent&) { c.app().stage().startDrag(c); });
            c.app().stage().released.subscribe("piece", [&c](Point) { c.app().stage().stopDrag(); });
        });
        // The timers are set up out of order on purpose of the check: due times give a at 100, t
        // at 130, b at 200, t at 260 and c at 300, hence "atbtc". The next t comes at 390. The
        // repeating timer never finishes, so a settle that waited for it would never return.
        r.add("TestRoot", [this](Clip& root) {
            Application& app = root.app();
            app.stage().released.subscribe("test", [this](Point) { bump("released"); });
            vars_["order"] = "";
            auto mark = [this](const char* s) { vars_["order"] = vars_["order"].get<std::string>() + s; };
            app.clock().after(300, [mark] { mark("c"); });
            app.clock().after(100, [mark] { mark("a"); });
            app.clock().every(130, [mark] { mark("t"); });
            app.clock().after(200, [mark] { mark("b"); });
        });
        // Keyed by clip name in kLibrary; renaming a clip there without its key here silently
        // drops the action, since a missing entry is simply skipped.
        actions_ = {
            {"lock", [](Clip& c) { c.app().stage().setLocked(true); }},
            {"tweener",
             [](Clip& c) {
                 // The lock holds for the 500 ms of the tween and is lifted by its completion
                 // callback. The callback captures the application rather than the clip, as it
                 // needs nothing else.
                 Application& app = c.app();
                 app.stage().setLocked(true);
                 app.tweens().to(c, TweenTo{.x = 400}, 500, Ease::Default, [&app] { app.stage().setLocked(false); });
             }},
            {"keep",
             [](Clip& c) {
                 // "keep" flushes at once while "loose" below leaves its value unflushed in the
                 // same store. That difference is what the kill and exit test measures.
                 Store& s = c.app().stores().open("tarnwick");
                 s.set("kept", true);
                 s.flush();
             }},
            {"loose", [](Clip& c) { c.app().stores().open("tarnwick").set("loose", 1.0); }},
            {"logger", [](Clip&) { debugLog().line("logger says hello"); }},
        };
    }

    // Runs before the root clip exists, so it may set hooks and variables but must not reach for
    // clips. The hooks capture app by reference and belong to that application, so they are set
    // again at each launch.
    void start(Application& app) {
        startSawRoot_ = app.root() != nullptr;
        // "now" is answered from the clock before the map is searched, so scripts can check
        // elapsed time. An empty optional means the game has no such variable, which a script
        // reports differently from a wrong value.
        app.inspector().var = [this, &app](std::string_view name) -> std::optional<Json> {
            if (name == "now") return app.clock().nowMs();
            auto it = vars_.find(std::string(name));
            if (it == vars_.end()) return std::nullopt;
            return test::gameJson(it->second);
        };
        app.inspector().dump = [] { return test::gameJson(nlohmann::ordered_json{{"n", 5}, {"s", "abc"}}); };
        // Names the clip to tap next, or gives an empty string once the item is in view. For an
        // ordinary id the answer is "arrow" at 0, 1 and 2 clicks and empty at 3. Id 99 is refused
        // outright, and id 50 keeps asking for taps so that the runner's limit is reached.
        app.inspector().revealStep = [this](int id) -> std::string {
            if (id == 99) return "impossible";
            if (id == 50) return "arrow";  // never gets there
            return number("click.arrow") >= 3 ? "" : "arrow";
        };
        // Flushing comes before end, so values set without a flush of their own are in the store
        // when the application stops. A kill does not save them, which is how the two differ.
        app.exitRequested = [&app] {
            app.stores().open("tarnwick").flush();
            app.end();
        };
        // Set here rather than in SetUp because the launch clears vars_; values stored earlier
        // would be gone by the time a script runs.
        vars_["n"] = 5;
        vars_["s"] = "abc";
        vars_["q"] = "say \"hi\"";
    }

    // options_ points at this object, so it must not be replaced or destroyed between runs.
    ClipLibrary library_;
    RunnerOptions options_;
    std::map<std::string, nlohmann::json> vars_;
    std::map<std::string, std::function<void(Clip&)>> actions_;
    // Adds up over all runs of one test. A test that needs the count for a single run sets it to 0
    // first.
    int resets_ = 0;
    // Starts as true so that the check for false also fails if start is never called.
    bool startSawRoot_ = true;
    std::string out_, err_;
};

// back spans 100 to 200 and front 150 to 250 on both axes, so 110,110 lies on back alone and
// 300,100 on neither. Each run launches the game anew, so the counts expected in one script do not
// include those of the script before.
TEST_F(RunnerTest, PointerInputGoesWhereAPlayersFingerWould) {
    // The centre of `back` (150,150) is covered by `front`: the tap goes to the clip on top.
    EXPECT_EQ(run("tap back\n"
                  "expect var click.front == 1\n"
                  "expect var down.front == 1\n"
                  "tap 110,110\n"
                  "expect var click.back == 1\n"),
              kScriptPassed)
        << err_;
    // The single press on back comes from the tap at 110,110; the first tap landed on front. Both
    // taps were heard as releases by the stage, hence 2.
    EXPECT_EQ(number("down.back"), 1);
    EXPECT_EQ(number("released"), 2);

    // Press-down acts at once; a click needs the release over the same clip.
    EXPECT_EQ(run("down 110,110\n"
                  "expect var down.back == 1\n"
                  "up 110,110\n"
                  "expect var click.back == 1\n"
                  "down 110,110\n"
                  "up 300,100\n"
                  "expect var down.back == 2\n"
                  "expect var click.back == 1\n"
                  "down 110,110\n"
                  "move 300,100\n"
                  "move 110,110\n"
                  "up 110,110\n"
                  "expect var click.back == 2\n"),
              kScriptPassed)
        << err_;

    // A locked stage takes no press; only the stage's release listener hears the release.
    EXPECT_EQ(run("tap lock\n"
                  "expect locked == true\n"
                  "tap 110,110\n"
                  "tap keep\n"
                  "expect var released == 3\n"),
              kScriptPassed)
        << err_;
    // The three releases came from the taps on lock, on 110,110 and on keep, but the last two
    // presses were refused, so back and keep counted nothing.
    EXPECT_EQ(number("down.back"), 0);
    EXPECT_EQ(number("click.keep"), 0);
}

// The piece's box runs from -20 to 20 around its origin, so its centre and its position are the
// same point and the drop coordinates can be compared directly with x and y. The closing move
// checks that the release really ended the drag: a piece still held would follow to 10,10.
TEST_F(RunnerTest, DragCarriesTheDraggedClipToTheEndPoint) {
    EXPECT_EQ(run("drag piece 700,400\n"
                  "expect clip piece x == 700\n"
                  "expect clip piece y == 400\n"
                  "drag piece back\n"  // lands on the centre of `back`, under `front`
                  "expect clip piece x == 150\n"
                  "expect clip piece y == 150\n"
                  "move 10,10\n"
                  "expect clip piece x == 150\n"),
              kScriptPassed)
        << err_;
}

// A path that is well formed but leads to no clip is a failure of the run, not a malformed script,
// since it takes the running game to tell. A tap and a query word it differently, and the query
// repeats the whole check.
TEST_F(RunnerTest, TargetsThatCannotBeTappedFailNamingThePath) {
    EXPECT_EQ(run("tap nowhere.at.all\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:1: no clip at nowhere.at.all\n");
    EXPECT_EQ(run("expect clip ghost frame == 1\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:1: expected clip ghost frame == 1, but there is no clip at ghost\n");
}

TEST_F(RunnerTest, WaitRunsTimersInClockOrderAndNothingElsePassesTime) {
    // settle waits, a frame at a time, until the last one-shot timer has run.
    EXPECT_EQ(run("expect var order == \"\"\n"
                  "settle\n"
                  "expect var order == \"atbtc\"\n"
                  "expect var now >= 300\n"
                  "expect var now < 350\n"),
              kScriptPassed)
        << err_;
    // A new launch puts the clock back to 0, so the waits add up exactly: 99 runs nothing, 100
    // runs a, 260 runs t, b and the second t, and 300 runs c. Timers due at the very end of a wait
    // are included.
    EXPECT_EQ(run("wait 99\n"
                  "expect var order == \"\"\n"
                  "wait 1\n"
                  "expect var order == \"a\"\n"
                  "wait 160\n"
                  "expect var order == \"atbt\"\n"
                  "wait 40\n"
                  "expect var order == \"atbtc\"\n"
                  "expect var now == 300\n"),
              kScriptPassed)
        << err_;
}

// The tap comes at 300 and the tween takes 500 ms, so settle ends at about 800; the bound of 850
// leaves room for whole frames. The second settle finds nothing pending and must not let
// noticeable time pass.
TEST_F(RunnerTest, SettleWaitsForTweensAndGivesUpOnANeverEndingLock) {
    EXPECT_EQ(run("wait 300\n"  // the root's one-shot timers are done
                  "tap tweener\n"
                  "expect locked == true\n"
                  "settle\n"
                  "expect locked == false\n"
                  "expect clip tweener x == 400\n"
                  "expect var now >= 800\n"
                  "expect var now < 850\n"
                  "settle\n"
                  "expect var now < 850\n"),
              kScriptPassed)
        << err_;

    // Nothing in the game lifts the lock that "lock" sets, so settle has to give up by itself. The
    // wait of 300 gets the one-shot timers out of the way, leaving the lock as the reason named in
    // the message.
    EXPECT_EQ(run("wait 300\ntap lock\nsettle\necho not reached\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:3: settle: still waiting after 60 s: input is locked\n");
    EXPECT_EQ(out_, "");
}

TEST_F(RunnerTest, ExpectOperatorsCompareNumbersNumericallyAndTextAsText) {
    struct Case {
        std::string check;
        bool holds;
    };
    // Numbers compare by value: 5 < 10 holds although "5" sorts after "10" as text. Quoting the
    // value turns the check into a text one, so n == "5" holds. Text against an unquoted number is
    // unequal and has no order, so s != 5 holds but s < 5 does not. A missing store key reads as
    // the text "none".
    const Case cases[] = {
        {"var n == 5", true},           {"var n == 5.0", true},         {"var n == 6", false},
        {"var n != 6", true},           {"var n != 5", false},          {"var n < 10", true},
        {"var n < 5", false},           {"var n <= 5", true},           {"var n > 4.5", true},
        {"var n > 5", false},           {"var n >= 5", true},           {"var n >= 6", false},
        {"var n contains 5", true},     {"var n == \"5\"", true},       {"var s == \"abc\"", true},
        {"var s == \"ab\"", false},     {"var s != \"abd\"", true},     {"var s < \"abd\"", true},
        {"var s < \"abb\"", false},     {"var s <= \"abc\"", true},     {"var s > \"ab\"", true},
        {"var s >= \"b\"", false},      {"var s contains \"bc\"", true}, {"var s contains \"x\"", false},
        {"var s == 5", false},          {"var s != 5", true},           {"var s < 5", false},
        {"var q == \"say \\\"hi\\\"\"", true},
        {"running == true", true},      {"running != false", true},     {"running == 1", false},
        {"locked == false", true},      {"pointer == true", true},      {"label == \"\"", true},
        {"frame == 1", true},           {"clip back frame == 1", true}, {"clip back visible == true", true},
        {"clip front x == 150", true},  {"clip back alpha == 1", true}, {"bar == \"\"", true},
        {"opened == \"\"", true},       {"ad == \"none\"", true},       {"store size == 0", true},
        {"store nothing == \"none\"", true},
        {"architecture == \"ARM\"", true}, {"point back == \"150,150\"", true},
        {"point piece == \"500,100\"", true},
    };
    for (const auto& c : cases) {
        int rc = run("expect " + c.check + "\n");
        // A check that does not hold must give kScriptFailed exactly; kScriptMalformed would mean
        // that the line was not understood, and would be a wrong result here.
        EXPECT_EQ(rc, c.holds ? kScriptPassed : kScriptFailed) << c.check << "\n" << err_;
    }
}

TEST_F(RunnerTest, AFailingExpectSaysWhatCameInsteadAndStopsTheRun) {
    EXPECT_EQ(run("echo before\nexpect var n == 4\necho after\n"), kScriptFailed);
    EXPECT_EQ(out_, "before\n");
    EXPECT_EQ(err_, "test.play:2: expected var n == 4, got 5\n");

    EXPECT_EQ(run("\n# text is quoted in the message\nexpect var s contains \"z\"\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:3: expected var s contains \"z\", got \"abc\"\n");

    EXPECT_EQ(run("expect var missing == 1\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:1: expected var missing == 1, but the game has no variable missing\n");

    // Scripts run one after another in one run; the line names the script that failed.
    EXPECT_EQ(runSources({{"a.play", "tap 110,110\n"}, {"b.play", "expect var click.back == 1\nexpect frame == 2\n"}}),
              kScriptFailed);
    EXPECT_EQ(err_, "b.play:2: expected frame == 2, got 1\n");
}

TEST_F(RunnerTest, MalformedScriptsStopBeforeAnythingRuns) {
    struct Case {
        std::string script;
        std::string message;  // the start of the error line
    };
    // Some entries stop short of the full message, leaving out a usage hint for instance, because
    // only the start is compared. The point 1,2 is a valid target for tap, yet the clip and point
    // queries refuse it since they need a path.
    const Case cases[] = {
        {"echo x\nfrobnicate 1\n", "test.play:2: unknown command \"frobnicate\""},
        {"tap\n", "test.play:1: tap takes 1 argument, got 0 (usage: tap T)"},
        {"drag piece\n", "test.play:1: drag takes 2 arguments, got 1"},
        {"settle now\n", "test.play:1: settle takes 0 arguments, got 1"},
        {"wait soon\n", "test.play:1: bad number \"soon\""},
        {"wait -5\n", "test.play:1: bad number \"-5\""},
        {"reveal 2.5\n", "test.play:1: bad item id \"2.5\""},
        {"tap 10,x\n", "test.play:1: bad point \"10,x\""},
        {"tap a..b\n", "test.play:1: bad path \"a..b\""},
        {"network maybe\n", "test.play:1: unknown mode \"maybe\""},
        {"ad open\n", "test.play:1: unknown advert action \"open\""},
        {"expect var n =~ 5\n", "test.play:1: unknown operator \"=~\""},
        {"expect var n ==\n", "test.play:1: expect var n == is missing its value"},
        {"expect var n\n", "test.play:1: expect var n is missing its operator and value"},
        {"expect var n == five\n", "test.play:1: bad value \"five\""},
        {"expect var n == 5 6\n", "test.play:1: unexpected \"6\" after the value"},
        {"expect running < true\n", "test.play:1: a Boolean is checked with == or != only"},
        {"expect colour == 1\n", "test.play:1: unknown query \"colour\""},
        {"expect clip back size == 1\n", "test.play:1: unknown clip property \"size\""},
        {"expect clip 1,2 x == 1\n", "test.play:1: query clip needs a PATH"},
        {"expect point 1,2 == 1\n", "test.play:1: query point needs a PATH"},
        {"include\n", "test.play:1: include takes 1 argument, got 0 (usage: include FILE)"},
        {"expect var s == \"open\n", "test.play:1: text value without its closing double quote"},
    };
    for (const auto& c : cases) {
        // The loop shares one fixture, so the count is zeroed before each script; any launch then
        // shows as a value other than 0.
        resets_ = 0;
        EXPECT_EQ(run(c.script), kScriptMalformed) << c.script;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that err_ begins with the message.
        EXPECT_EQ(err_.rfind(c.message, 0), 0u) << c.script << "gave: " << err_;
        EXPECT_EQ(out_, "") << c.script;
        EXPECT_EQ(resets_, 0) << "the game was launched for " << c.script;
    }
    // A malformed second script keeps the first from running too.
    EXPECT_EQ(runSources({{"a.play", "echo first\n"}, {"b.play", "\n\nbogus\n"}}), kScriptMalformed);
    EXPECT_EQ(err_, "b.play:3: unknown command \"bogus\"\n");
    EXPECT_EQ(out_, "");
}

// `include FILE` plays FILE's commands in its place, FILE found beside the script that names it; a
// file that is not there and a script that includes itself make the including line malformed.
TEST_F(RunnerTest, IncludedScriptsPlayInPlaceAndTheirFaultsNameTheirLines) {
    const test::TempFolder temp("escape-include");
    const std::filesystem::path& folder = temp.path();
    // The parts folder must exist before write is used, because an ofstream does not create
    // missing directories and would just fail to open.
    std::filesystem::create_directories(folder / "parts");
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned and a run can read it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    // Goes through runScripts with a path instead of in-memory text, since includes are looked up
    // beside a real file. It fills out_ and err_ as runSources does.
    auto runFile = [&](const std::string& path) {
        std::ostringstream out, err;
        int rc = runScripts(options_, entry(), {path}, out, err);
        out_ = out.str();
        err_ = err.str();
        return rc;
    };
    // tap.play names check.play without a folder although main.play lies one level up, so the name
    // must be resolved from the folder of the including script, not from that of the first script.
    write("parts/tap.play", "tap 110,110\ninclude check.play\n");
    write("parts/check.play", "expect var click.back == 1\n");
    const std::string main = write("main.play", "echo start\ninclude parts/tap.play\necho end\n");
    EXPECT_EQ(runFile(main), kScriptPassed) << err_;
    EXPECT_EQ(out_, "start\nend\n");

    write("parts/check.play", "\nexpect var click.back == 2\n");
    EXPECT_EQ(runFile(main), kScriptFailed);
    EXPECT_EQ(err_, (folder / "parts/check.play").string() + ":2: expected var click.back == 2, got 1\n");

    struct Case {
        std::string part;     // parts/tap.play
        std::string message;  // the error after the path of parts/tap.play
    };
    const Case cases[] = {
        {"include missing.play\n", ":1: cannot read the included script " + (folder / "parts/missing.play").string()},
        {"\ninclude ../main.play\n", ":2: include ../main.play makes a cycle: " + main + " -> " +
                                          (folder / "parts/tap.play").string() + " -> " + main},
        {"include tap.play\n", ":1: include tap.play makes a cycle"},
        {"include check.play\nfrobnicate\n", ":2: unknown command \"frobnicate\""},
    };
    for (const auto& c : cases) {
        write("parts/tap.play", c.part);
        resets_ = 0;
        EXPECT_EQ(runFile(main), kScriptMalformed) << c.part;
        EXPECT_EQ(err_.rfind((folder / "parts/tap.play").string() + c.message, 0), 0u) << c.part << "gave: " << err_;
        EXPECT_EQ(out_, "") << c.part;
        EXPECT_EQ(resets_, 0) << "the game was launched for " << c.part;
    }
}

// Lines of any blank characters are blank lines; a malformed line after them still names its line.
TEST_F(RunnerTest, LinesOfOnlyBlankCharactersAreSkipped) {
    // The first four lines are blank and the fifth is the echo. The vertical tab separates the
    // command from its text, and the form feed and carriage return at the end are dropped, so
    // exactly "hello" is printed.
    EXPECT_EQ(run("\v\n\f\n\r\r\n \t\v\f\r\n\techo\vhello\f\r\n"), kScriptPassed) << err_;
    EXPECT_EQ(out_, "hello\n");
    EXPECT_EQ(run("\v\n\f\n\r\r\n\v\f bogus\n"), kScriptMalformed);
    EXPECT_EQ(err_, "test.play:4: unknown command \"bogus\"\n");
}

TEST_F(RunnerTest, KillLosesUnflushedWritesWhileExitKeepsWhatTheExitPathSaved) {
    // The store can still be queried while the application is stopped. After the kill the flushed
    // "kept" is there and "loose" is gone; set again and followed by exit, "loose" survives
    // because exitRequested flushes.
    EXPECT_EQ(run("tap keep\n"
                  "tap loose\n"
                  "expect store loose == 1\n"
                  "kill\n"
                  "expect running == false\n"
                  "expect store kept == true\n"
                  "expect store loose == \"none\"\n"
                  "launch\n"
                  "expect var order == \"\"\n"  // a relaunch starts the process afresh
                  "expect store loose == \"none\"\n"
                  "tap loose\n"
                  "exit\n"
                  "expect running == false\n"
                  "launch\n"
                  "expect store loose == 1\n"
                  "expect store kept == true\n"),
              kScriptPassed)
        << err_;
    // One launch by the runner at the start of the run and two by the script's own launch
    // commands.
    EXPECT_EQ(resets_, 3);
    EXPECT_FALSE(startSawRoot_) << "start must run before launch";

    // Input and waiting need a running application, unlike the store and running checks above. The
    // last case is the reverse: a run begins with the game already launched, so a launch without a
    // kill or exit first is refused.
    EXPECT_EQ(run("kill\ntap keep\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:2: the application is not running\n");
    EXPECT_EQ(run("exit\nwait 10\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:2: the application is not running\n");
    EXPECT_EQ(run("launch\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:1: the application is still running; exit or kill it first\n");
}

TEST_F(RunnerTest, AStoreFolderPersistsBetweenRunsAndATemporaryOneDoesNot) {
    const test::TempFolder folder("escape-runner");
    EXPECT_EQ(run("tap keep\n"), kScriptPassed) << err_;
    EXPECT_EQ(run("expect store kept == \"none\"\n"), kScriptPassed) << err_;
    // Until here no folder was set, and the second run found nothing of the first. With a folder
    // named, the two runs below share their store, and "keep" has flushed its value before the
    // first of them ends.
    options_.storeDir = folder.string();
    EXPECT_EQ(run("tap keep\n"), kScriptPassed) << err_;
    EXPECT_EQ(run("expect store kept == true\nexpect store size > 0\n"), kScriptPassed) << err_;
}

TEST_F(RunnerTest, RevealTapsTheArrowTheGameNamesUntilTheItemIsInView) {
    // The first reveal taps three times, until revealStep gives an empty string. The second finds
    // the item in view at once and adds no tap, so the count stays at 3.
    EXPECT_EQ(run("reveal 7\nexpect var click.arrow == 3\nreveal 7\nexpect var click.arrow == 3\n"), kScriptPassed)
        << err_;
    EXPECT_EQ(run("reveal 99\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:1: reveal: md99 cannot be brought into the bar's view\n");
    EXPECT_EQ(run("reveal 50\n"), kScriptFailed);
    EXPECT_EQ(err_, "test.play:1: reveal: md50 is still out of the bar's view after 10 taps\n");
    // The counters were cleared at the launch of this last run, so 10 is the number of taps made
    // for item 50 alone.
    EXPECT_EQ(number("click.arrow"), 10);
}

TEST_F(RunnerTest, EchoDumpLogAndOpened) {
    // The last check fails deliberately, so that the message shows how the log is quoted back.
    // What was printed before the failure is still in out_.
    EXPECT_EQ(run("echo hello \"world\"\n"
                  "dump\n"
                  "tap logger\n"
                  "expect log contains \"logger says hello\"\n"
                  "expect log contains \"nobody said this\"\n"),
              kScriptFailed);
    EXPECT_EQ(out_, "hello \"world\"\n{\"n\":5,\"s\":\"abc\"}\n");
    // Only the start is compared, because the rest of the message is the log's own text, which may
    // hold more than the line from "logger".
    EXPECT_EQ(err_.rfind("test.play:5: expected log contains \"nobody said this\", got \"", 0), 0u) << err_;
}

}  // namespace
}  // namespace esc
