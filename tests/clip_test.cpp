/*
 * Drives the clip runtime through small JSON libraries: timelines and frame scripts, pointer
 * input, timers and tweens, and the loading of the libraries themselves. The fixtures load a
 * library, launch it, then move the playhead, send pointer events or let time pass. Handlers and
 * scripts append to a list of strings, so most checks compare not just what ran but in which
 * order. The library tests at the end need no running app and use ClipLibrary directly, where a
 * load returns an error text on failure and nothing on success.
 */
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/debug_log.hpp"
#include "runtime_fixture.hpp"
#include "temp_folder.hpp"

namespace esc::test {
namespace {

// Root with a 5-frame timeline; child `a` lives on frames 1-2, `b` on 2-4, `pic` on every frame.
const char* kTimeline = R"({
  "root": "Root",
  "classes": {
    "Root": {"frames": 5, "labels": {"two": 2, "four": 4},
             "items": [
               {"kind": "picture", "name": "pic", "svg": "x.svg", "box": [0, 0, 800, 480]},
               {"kind": "clip", "name": "a", "class": "Kid", "frames": [1, 2], "keys": [{"f": 1, "x": 10, "y": 20}]},
               {"kind": "clip", "name": "b", "class": "Kid", "frames": [2, 4]}
             ]},
    "Kid": {"frames": 3, "items": [{"kind": "picture", "svg": "k.svg", "box": [-5, -5, 10, 10]}]}
  }
})";

// Collects script runs in the order they happen, so one comparison shows both a missing run and a
// wrong order.
struct Trace {
    std::vector<std::string> events;
    void add(const std::string& e) { events.push_back(e); }
};

// Scripts are added before launch() because launching already enters frame 1 and runs them: the
// first test finds "root1" and "a1" logged before it does anything. Tests that care about later
// events clear the trace first.
class ClipTimeline : public ::testing::Test, public RuntimeFixture {
protected:
    Trace trace;
    void SetUp() override {
        load(kTimeline);
        scripts.add("Root", [this](Clip& c) {
            for (int f = 1; f <= 5; ++f)
                c.setFrameScript(f, [this, f](Clip& self) {
                    trace.add("root" + std::to_string(f));
                    // Keeps the root at rest on frame 1 after launch, so that each test starts
                    // from a known frame and moves the playhead itself.
                    if (f == 1) self.stop();
                });
        });
        scripts.add("Kid", [this](Clip& c) {
            c.setFrameScript(1, [this](Clip& self) {
                // A script that ran on a clip without a parent would log "a1-orphan" and fail the
                // comparison, so the traces also prove that children are attached before their
                // scripts run.
                trace.add(self.name() + "1" + (self.parent() ? "" : "-orphan"));
                self.stop();
            });
        });
        launch();
    }
};

// The parent's frame script comes first, then the scripts of the children that are new on that
// frame. On frame 2 that is `b`, since `a` spans frames 1 to 2 and is kept.
TEST_F(ClipTimeline, FrameEntryRunsParentBeforeNewChildren) {
    EXPECT_EQ(trace.events, (std::vector<std::string>{"root1", "a1"}));
    trace.events.clear();
    root().stopAt(2);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"root2", "b1"}));  // `a` lives on, no re-run
    ASSERT_NE(at("a"), nullptr);
    EXPECT_EQ(at("a")->x(), 10);
}

// The cases run in turn on one root, so each starts where the one before ended: 2, 3, 5, then back
// to 1. The last one shows that `a`, destroyed at frame 3, is built again when the playhead
// returns to its span.
TEST_F(ClipTimeline, ChildrenAreCreatedAndDestroyedWithTheirSpan) {
    struct Case {
        int frame;
        bool a, b;
    };
    for (Case c : {Case{2, true, true}, Case{3, false, true}, Case{5, false, false}, Case{1, true, false}}) {
        root().stopAt(c.frame);
        EXPECT_EQ(at("a") != nullptr, c.a) << "frame " << c.frame;
        EXPECT_EQ(at("b") != nullptr, c.b) << "frame " << c.frame;
    }
}

// A label the art lacks is logged and leaves the playhead where it stood, stopped or playing.
TEST_F(ClipTimeline, LabelsLeadToTheirFramesAndAMissingLabelChangesNothing) {
    // playFrom leaves the clip playing and stopAt leaves it stopped. No time passes between the
    // calls, so the frame read is the one the label names.
    root().playFrom("four");
    EXPECT_EQ(root().frame(), 4);
    EXPECT_TRUE(root().playing());
    root().stopAt("two");
    EXPECT_EQ(root().frame(), 2);
    EXPECT_FALSE(root().playing());
    for (bool play : {false, true}) {
        // The log is counted before the call, so the check below means exactly one new line for
        // each failed jump, whatever was logged earlier.
        const std::size_t logged = debugLog().lines().size();
        trace.events.clear();
        if (play) root().playFrom("nine");
        else root().stopAt("nine");
        EXPECT_EQ(root().frame(), 2) << play;
        EXPECT_FALSE(root().playing()) << play;
        EXPECT_TRUE(trace.events.empty()) << play;
        ASSERT_EQ(debugLog().lines().size(), logged + 1) << play;
        EXPECT_NE(debugLog().lines().back().find("no frame labelled 'nine'"), std::string::npos) << play;
    }
}

// Going from 3 back to 1 leaves the span of `b` (2 to 4), so entering frame 2 again must build a
// new `b` and run its script. `a` is rebuilt on frame 1, before the trace is cleared, and so does
// not appear.
TEST_F(ClipTimeline, ReenteringAFrameRunsItsScriptAgainAndRecreatesChildren) {
    root().stopAt(3);
    Clip* bBefore = at("b");
    root().stopAt(1);
    trace.events.clear();
    root().stopAt(2);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"root2", "b1"}));
    EXPECT_NE(at("b"), nullptr);
    (void)bBefore;
}

TEST_F(ClipTimeline, PlayingAdvancesOneFramePerTickAndStaysOnTheLast) {
    root().playFrom("two");
    trace.events.clear();
    // One frame at 24 per second lasts about 41.7 ms; the extra millisecond carries the wait past
    // the tick without reaching the next one.
    wait(1000.0 / 24 + 1);
    EXPECT_EQ(root().frame(), 3);
    // Ten frames' time for the two frames that are left: a timeline that looped would log "root1"
    // or move off frame 5.
    wait(10 * 1000.0 / 24);
    EXPECT_EQ(root().frame(), 5);
    EXPECT_FALSE(root().playing());
    EXPECT_EQ(trace.events, (std::vector<std::string>{"root3", "root4", "root5"}));
    // label() gives the last label at or before the playhead, here "four" from frame 4, while
    // frameLabel() is empty because frame 5 itself has none.
    EXPECT_EQ(root().label(), "four");
    EXPECT_EQ(root().frameLabel(), "");
}

// What lets a front end sleep: with everything stopped nothing is due, not even the frame tick.
TEST_F(ClipTimeline, TheNextChangeIsDueWithAPlayingClipATimerOrATween) {
    Clock& clock = app->clock();
    EXPECT_EQ(app->nextChangeDue(), std::nullopt);
    root().play();
    const std::optional<TimeUs> tick = app->nextChangeDue();
    ASSERT_TRUE(tick);
    EXPECT_GT(*tick, clock.nowUs());
    // The tick is at most one frame away: 1000000 / 24 is 41666 in whole microseconds, and the 1
    // makes up for the part the integer division drops.
    EXPECT_LE(*tick, clock.nowUs() + 1'000'000 / 24 + 1);
    root().stop();
    clock.after(500, [] {});
    EXPECT_EQ(app->nextChangeDue(), clock.nowUs() + 500'000);
    // A running tween has something to change straight away, so it is due now and comes ahead of
    // the timer still waiting for its 500 ms.
    app->tweens().to(root(), {.x = 10}, 100);
    EXPECT_EQ(app->nextChangeDue(), clock.nowUs());
    // Long enough for both the 100 ms tween and the 500 ms timer to finish, after which nothing is
    // due again.
    wait(600);
    EXPECT_EQ(app->nextChangeDue(), std::nullopt);
}

TEST_F(ClipTimeline, GotoWithinAFrameScriptSkipsTheAbandonedChildrensScripts) {
    // Frame 2's script jumps on to 5 at once: `b` is built for frame 2 and gone before it could run.
    root().setFrameScript(2, [this](Clip& self) {
        trace.add("root2");
        self.stopAt(5);
    });
    trace.events.clear();
    root().stopAt(2);
    // The inner jump runs frame 5's script before the outer one returns, and the outer jump must
    // then notice that frame 2 was left. Without that check it would go on to run "b1" on a clip
    // that is already gone.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"root2", "root5"}));
    EXPECT_EQ(root().frame(), 5);
}

TEST_F(ClipTimeline, LabelsAndUnknownLabels) {
    root().stopAt("four");
    EXPECT_EQ(root().frame(), 4);
    root().stopAt("nowhere");
    EXPECT_EQ(root().frame(), 4);
    // step() moves a stopped clip too. The first step goes from 4 to 5, and the second stays on 5,
    // as there is no frame after it.
    root().step();
    root().step();
    EXPECT_EQ(root().frame(), 5);
}

// ---------------------------------------------------------------- input

const char* kButtons = R"({
  "root": "Root",
  "classes": {
    "Root": {"items": [
      {"kind": "clip", "name": "low", "class": "Btn", "keys": [{"x": 100, "y": 100}]},
      {"kind": "clip", "name": "high", "class": "Btn", "keys": [{"x": 110, "y": 100}]},
      {"kind": "clip", "name": "curtain", "class": "Cover"},
      {"kind": "clip", "name": "proxy", "class": "Btn", "keys": [{"x": 600, "y": 400}]}
    ]},
    "Btn": {"items": [{"kind": "picture", "svg": "b.svg", "box": [-20, -20, 40, 40]}]},
    "Cover": {"items": [{"kind": "picture", "svg": "c.svg", "box": [0, 0, 800, 480]}]}
  }
})";

// The buttons are 40 x 40 about their origins, so `low` covers x 80 to 120 and `high` 90 to 130. A
// tap at x 85 therefore reaches `low` alone, and one at 115 lies on both.
class Input : public ::testing::Test, public RuntimeFixture {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        load(kButtons);
        launch();
        // The curtain fills the stage above both buttons. With both flags off, presses pass
        // through it and its contents; otherwise it would take them.
        at("curtain")->takesPointer = false;
        at("curtain")->childrenTakePointer = false;
        for (const char* n : {"low", "high"}) {
            Clip* c = at(n);
            c->on(PointerKind::Down, "d", [this, n](PointerEvent&) { log.push_back(std::string(n) + ":down"); });
            c->on(PointerKind::Click, "c", [this, n](PointerEvent&) { log.push_back(std::string(n) + ":click"); });
        }
        // The stage's release signal belongs to no clip, so it is logged wherever the pointer goes
        // up, even over nothing or under a lock.
        app->stage().released.subscribe("stage", [this](Point) { log.push_back("stage:up"); });
    }
};

TEST_F(Input, PressGoesToTheTopmostClipThroughAClipThatTakesNoInput) {
    tap({115, 100});  // both buttons lie under the point, `high` on top, the curtain above both
    // The release reaches the stage's subscribers before the click reaches the clip, so a click
    // handler can rely on the stage's release work being done.
    EXPECT_EQ(log, (std::vector<std::string>{"high:down", "stage:up", "high:click"}));
}

TEST_F(Input, ClickNeedsReleaseOverTheSameClip) {
    app->stage().pointerDown({85, 100});
    app->stage().pointerMove({300, 300});
    app->stage().pointerUp({300, 300});
    // The release at (300, 300) lies over no button: the stage still hears it, but the press on
    // `low` gives no click.
    EXPECT_EQ(log, (std::vector<std::string>{"low:down", "stage:up"}));
}

TEST_F(Input, LockStopsEverythingButTheStageReleaseAndIsNotCounted) {
    app->stage().setLocked(true);
    app->stage().setLocked(true);
    tap({85, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"stage:up"}));
    app->stage().setLocked(false);  // one unlock ends any number of locks
    tap({85, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"stage:up", "low:down", "stage:up", "low:click"}));
}

TEST_F(Input, KeyedHandlersAreAddedOnce) {
    Clip* low = at("low");
    // SetUp already added a Down handler under the key "d". Adding another under the same kind and
    // key is ignored and does not replace the first.
    low->on(PointerKind::Down, "d", [this](PointerEvent&) { log.push_back("second"); });
    tap({85, 100});
    EXPECT_EQ(log.front(), "low:down");
    EXPECT_EQ(std::count(log.begin(), log.end(), "second"), 0);
    low->off(PointerKind::Down, "d");
    log.clear();
    tap({85, 100});
    // off() takes away the handler of that kind and key alone: the click under "c" still runs.
    EXPECT_EQ(log, (std::vector<std::string>{"stage:up", "low:click"}));
}

// A pressable clip shows the hand cursor and hands itself to its handler; made unpressable, it
// loses both. The stage's cursor follows what the pointer is over.
TEST_F(Input, APressableClipShowsTheHandAndRunsItsHandlerWithItself) {
    Clip* low = at("low");
    low->makePressable(PointerKind::Click, "press", [this](Clip& c) { log.push_back("pressed " + c.name()); });
    app->stage().pointerMove({85, 100});
    EXPECT_TRUE(app->stage().handCursor());
    tap({85, 100});
    EXPECT_EQ(log.back(), "pressed low");
    // The kind and the key must be the ones given to makePressable, as they name the handler to
    // take away. The plain "d" and "c" handlers from SetUp stay, as the last check shows.
    low->makeUnpressable(PointerKind::Click, "press");
    // The pointer moves by one pixel and is still over `low`, so the hand goes because the clip is
    // no longer pressable, not because the pointer left it.
    app->stage().pointerMove({86, 100});
    EXPECT_FALSE(app->stage().handCursor());
    log.clear();
    tap({85, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"low:down", "stage:up", "low:click"}));
}

// A child the art must have is logged when missing, naming the clip and the child.
TEST_F(Input, AMissingChildIsLoggedByTheLookupThatExpectsIt) {
    // child() is for children that may be absent and says nothing when one is missing.
    // childOrLog() returns the same result but writes one line for a missing child.
    const std::size_t logged = debugLog().lines().size();
    EXPECT_EQ(root().child("nothing"), nullptr);
    EXPECT_EQ(debugLog().lines().size(), logged);
    EXPECT_EQ(root().childOrLog("low"), at("low"));
    EXPECT_EQ(root().childOrLog("nothing"), nullptr);
    ASSERT_EQ(debugLog().lines().size(), logged + 1);
    EXPECT_NE(debugLog().lines().back().find("no child 'nothing'"), std::string::npos) << debugLog().lines().back();
}

TEST_F(Input, DragKeepsTheOriginUnderThePointer) {
    Clip* proxy = at("proxy");
    app->stage().pointerDown({50, 60});
    app->stage().startDrag(*proxy);
    // The clip jumps to the pointer as the drag starts, from x 600 to 50, before any move. No
    // offset between the pointer and the clip's origin is kept.
    EXPECT_EQ(proxy->x(), 50);
    app->stage().pointerMove({400, 300});
    EXPECT_EQ(proxy->x(), 400);
    EXPECT_EQ(proxy->y(), 300);
    app->stage().stopDrag();
    // After stopDrag() the clip stays where it was dropped and further moves leave it alone.
    app->stage().pointerMove({10, 10});
    EXPECT_EQ(proxy->x(), 400);
}

// Controls smaller than a fingertip: `small` and `other` (20 x 20 pictures 30 apart), `under`
// beneath a cover that takes presses but has no handler, all over a backdrop with no handler.
const char* kFingertips = R"({
  "root": "Root",
  "classes": {
    "Root": {"items": [
      {"kind": "clip", "name": "backdrop", "class": "Cover"},
      {"kind": "clip", "name": "small", "class": "Dot", "keys": [{"x": 100, "y": 100}]},
      {"kind": "clip", "name": "other", "class": "Dot", "keys": [{"x": 150, "y": 100}]},
      {"kind": "clip", "name": "under", "class": "Dot", "keys": [{"x": 620, "y": 240}]},
      {"kind": "clip", "name": "cover", "class": "Cover", "keys": [{"x": 600, "y": 0}]}
    ]},
    "Dot": {"items": [{"kind": "picture", "svg": "d.svg", "box": [-10, -10, 20, 20]}]},
    "Cover": {"items": [{"kind": "picture", "svg": "c.svg", "box": [0, 0, 800, 480]}]}
  }
})";

// Only the three dots have handlers. The backdrop and the cover take the pointer but do nothing
// with it, which lets the tests tell a press that landed on them from one passed on to a nearby
// dot.
class Fingertips : public ::testing::Test, public RuntimeFixture {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        load(kFingertips);
        launch();
        for (const char* n : {"small", "other", "under"}) {
            at(n)->on(PointerKind::Down, "d", [this, n](PointerEvent&) { log.push_back(std::string(n) + ":down"); });
            at(n)->on(PointerKind::Click, "c", [this, n](PointerEvent&) { log.push_back(std::string(n) + ":click"); });
        }
    }
};

// A 55-pixel box reaches 27.5 from a dot's centre: 24 below is inside, 28 is not. At x 124 both
// boxes hold the point, and `small` wins with a distance of 24 against 26; at 126 it is the other
// way round. The backdrop lies below the dots and does not block them. The cover does: (612, 240)
// is even on the picture of `under`, which spans x 610 to 630, yet nothing is pressed.
TEST_F(Fingertips, APressNearASmallControlReachesTheNearestOneAboveWhatItLandedOn) {
    const struct {
        Point p;
        const char* pressed;  // "" when no control takes the press
    } cases[] = {
        {{100, 100}, "small"},  // on its picture
        {{100, 124}, "small"},  // 14 below its picture, inside the 55-pixel box about its centre
        {{100, 128}, ""},       // beyond that box
        {{124, 100}, "small"},  // between the two, nearer `small`
        {{126, 100}, "other"},  // nearer `other`
        {{612, 240}, ""},       // `under` is near, but the cover above it takes the press
    };
    for (const auto& c : cases) {
        log.clear();
        app->stage().pointerDown(c.p);
        // An empty `pressed` gives an empty string here, which matches a log with no entries.
        const std::string want = *c.pressed ? std::string(c.pressed) + ":down" : "";
        EXPECT_EQ(log.empty() ? "" : log.front(), want) << c.p.x << "," << c.p.y;
        // Ends the press so that the next case starts with no button held. A click this logs is
        // dropped by the clear at the top of the loop.
        app->stage().pointerUp(c.p);
    }
}

// Press and release both fall outside the picture but inside the grown box, so the release must
// find the same dot as the press for the click to count. The lock stops such presses as it stops
// direct ones.
TEST_F(Fingertips, TheGrownBoxClicksAndTheLockStillHolds) {
    tap({100, 124});
    EXPECT_EQ(log, (std::vector<std::string>{"small:down", "small:click"}));
    log.clear();
    app->stage().setLocked(true);
    tap({100, 124});
    EXPECT_TRUE(log.empty());
}

// Both clips are 40 wide and high about their origins, so they overlap while the origins are less
// than 40 apart on each axis: 39 overlaps and 41 does not, across as well as down.
TEST_F(Input, BoundsOverlap) {
    struct Case {
        Point proxyAt;
        bool overlapsLow;
    };
    for (Case c : {Case{{100, 100}, true}, Case{{139, 100}, true}, Case{{141, 100}, false},
                   Case{{100, 141}, false}}) {
        at("proxy")->setPosition(c.proxyAt.x, c.proxyAt.y);
        EXPECT_EQ(at("proxy")->overlaps(*at("low")), c.overlapsLow) << c.proxyAt.x << "," << c.proxyAt.y;
    }
}

TEST_F(Input, StageBoundsFollowScaleAndRotation) {
    Clip* low = at("low");
    low->setScale(2);
    Rect r = low->stageBounds();
    // At double size the picture reaches 40 each way from x 100, so it starts at 60 and is 80
    // wide.
    EXPECT_DOUBLE_EQ(r.x, 60);
    EXPECT_DOUBLE_EQ(r.w, 80);
    // Scale goes back to 1 first, so the turned box is that of a 40-pixel square: its diagonal, 40
    // times the root of 2, about 56.6.
    low->setScale(1);
    low->setRotation(45);
    r = low->stageBounds();
    EXPECT_NEAR(r.w, 40 * std::sqrt(2.0), 1e-9);
}

// ---------------------------------------------------------------- time

class Time : public ::testing::Test, public RuntimeFixture {
protected:
    void SetUp() override {
        load(kButtons);
        launch();
    }
};

// Timers due together run in the order they were set, hence 1 before 2 at 100 ms. The repeating
// one then runs at 250 and 500, on either side of the single timer at 300.
TEST_F(Time, TimersRunInDueOrderThenSchedulingOrder) {
    std::vector<int> order;
    auto& clock = app->clock();
    clock.after(300, [&] { order.push_back(3); });
    clock.after(100, [&] { order.push_back(1); });
    clock.after(100, [&] { order.push_back(2); });
    TimerId rep = clock.every(250, [&] { order.push_back(9); });
    wait(600);
    // Cancelled before its third run at 750 ms; the longer wait that follows proves it adds
    // nothing more.
    clock.cancel(rep);
    wait(1000);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9, 3, 9}));
}

TEST_F(Time, NewerTweenOfAPropertyReplacesTheRunningOne) {
    Clip* low = at("low");
    auto& tweens = app->tweens();
    int firstDone = 0, secondDone = 0;
    tweens.to(*low, {.y = 300}, 300, Ease::Default, [&] { ++firstDone; });
    wait(100);
    // The second tween takes over y, the only property the first one had, so the first ends
    // without calling its completion handler. Code that waits for that call would wait for ever
    // once its tween is replaced.
    tweens.to(*low, {.y = 50}, 300, Ease::Default, [&] { ++secondDone; });
    wait(1000);
    EXPECT_EQ(low->y(), 50);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(tweens.running());
}

// The second tween takes scaleX and scaleY from the first, which keeps x and still finishes at its
// own time with its completion call. Losing some properties is thus different from losing all of
// them.
TEST_F(Time, TweenOfOtherPropertiesRunsOnAndEndsExactly) {
    Clip* low = at("low");
    auto& tweens = app->tweens();
    std::vector<std::string> done;
    tweens.to(*low, {.x = 400, .scaleX = 4, .scaleY = 4}, 500, Ease::Default, [&] { done.push_back("xy"); });
    tweens.to(*low, {.scaleX = 1, .scaleY = 1}, 200, Ease::SineIn, [&] { done.push_back("s"); });
    // One millisecond short of the second tween's end, so an early finish would show; the next
    // wait lands exactly on 200 ms.
    wait(199);
    EXPECT_TRUE(done.empty());
    wait(1);
    EXPECT_EQ(done, (std::vector<std::string>{"s"}));
    wait(300);
    EXPECT_EQ(done, (std::vector<std::string>{"s", "xy"}));
    // Ends are exact values, not near ones. A scale of 1 also shows that the first tween, ending
    // later, does not put its own target of 4 back.
    EXPECT_EQ(low->x(), 400);
    EXPECT_EQ(low->scaleX(), 1);
}

// Each curve starts at 0 and ends at 1, with a tiny allowance for rounding. In between they
// differ: SineIn starts slowly and is below half at the middle, Default is already above it, and
// BackOut goes past 1 before the end, so a tweened value can briefly exceed its target.
TEST(Easing, EndsAndShapes) {
    for (Ease e : {Ease::Default, Ease::SineIn, Ease::BackOut, Ease::Linear}) {
        EXPECT_NEAR(easeValue(e, 0), 0, 1e-12);
        EXPECT_NEAR(easeValue(e, 1), 1, 1e-12);
    }
    EXPECT_LT(easeValue(Ease::SineIn, 0.5), 0.5);
    EXPECT_GT(easeValue(Ease::Default, 0.5), 0.5);
    EXPECT_GT(easeValue(Ease::BackOut, 0.8), 1.0);  // overshoots, then settles
}

// ---------------------------------------------------------------- library errors

TEST(Library, MalformedFilesAreReportedWithFileClassAndProblem) {
    struct Case {
        const char* json;
        // A part of the expected message, not all of it, so the wording around it may change.
        const char* expect;
    };
    Case cases[] = {
        {"{not json", "bad.json: not valid JSON"},
        {R"({"classes": {"A": {"frames": 0}}})", "class A: frames must be a whole number from 1"},
        // Numbers no int (or no double) holds are refused, never converted.
        {R"({"classes": {"A": {"frames": 1e999}}})", "bad.json: not valid JSON"},
        {R"({"classes": {"A": {"frames": 1e10}}})", "class A: frames must be a whole number"},
        {R"({"classes": {"A": {"frames": 2.5}}})", "class A: frames must be a whole number"},
        {R"({"classes": {"A": {"frames": 2, "labels": {"x": 10000000000}}}})", "label 'x' is not a frame"},
        {R"({"classes": {"A": {"frames": 2, "items": [{"kind": "picture", "name": "p", "svg": "a.svg", "box": [0,0,1,1], "keys": [{"f": 1e10}]}]}}})",
         "class A: item 'p': key frame must be a whole number from 1 to 2"},
        {R"({"classes": {"A": {"frames": 2, "items": [{"kind": "picture", "name": "p", "svg": "a.svg", "box": [0,0,1,1], "frames": [1, 1e10]}]}}})",
         "class A: item 'p': the last of its frames must be a whole number"},
        {R"({"classes": {"A": {"items": [{"kind": "text", "name": "t", "box": [0,0,1,1], "color": "#-00001"}]}}})",
         "colour must be #rrggbb"},
        {R"({"classes": {"A": {"frames": 2, "labels": {"x": 3}}}})", "label 'x' is not a frame"},
        {R"({"classes": {"A": {"items": [{"kind": "clip", "name": "k", "class": "Nope"}]}}})",
         "child 'k' has unknown class 'Nope'"},
        {R"({"classes": {"A": {"frames": 2, "items": [{"kind": "picture", "svg": "a.svg", "box": [0,0,1,1], "frames": [1, 3]}]}}})",
         "the last of its frames must be a whole number from 1 to 2"},
        {R"({"classes": {"A": {"items": [{"kind": "picture", "box": [0,0,1,1]}]}}})", "has no svg"},
        {R"({"classes": {"A": {"items": [{"kind": "blob"}]}}})", "unknown item kind"},
    };
    for (const Case& c : cases) {
        ClipLibrary lib;
        // A good class is loaded first, so each case also shows that a failed load leaves earlier
        // classes in place and adds nothing. A load is all or nothing, and its returned text is
        // the error.
        ASSERT_FALSE(lib.loadText(R"({"classes": {"Kept": {}}})", "good.json"));
        auto err = lib.loadText(c.json, "bad.json");
        ASSERT_TRUE(err) << c.json;
        EXPECT_NE(err->find(c.expect), std::string::npos) << *err;
        ASSERT_EQ(lib.classes().size(), 1u) << c.json;  // the good load stays, nothing of the bad one
        EXPECT_TRUE(lib.find("Kept"));
    }
}

// Read on demand, the game's own library gives every class as a whole read does.
TEST(Library, ReadOnDemandGivesWhatAWholeReadGives) {
    const std::string dir = std::string(ESCAPE_ASSETS_DIR) + "/library";
    ClipLibrary whole, onDemand;
    ASSERT_FALSE(whole.loadDirectory(dir));
    ASSERT_FALSE(onDemand.loadDirectory(dir, LibraryLoad::OnDemand));
    EXPECT_EQ(onDemand.rootClass(), whole.rootClass());
    EXPECT_FALSE(onDemand.find("NoSuchClass"));
    // Goes through the classes of the full read and asks the other library for each by name, which
    // makes it read that class. The counts can be compared only after this loop, since classes()
    // holds just what has been read.
    for (const auto& [name, def] : whole.classes()) {
        const ClassDef* read = onDemand.find(name);
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->frames, def.frames) << name;
        EXPECT_EQ(read->labels, def.labels) << name;
        EXPECT_EQ(read->hitShape.size(), def.hitShape.size()) << name;
        ASSERT_EQ(read->items.size(), def.items.size()) << name;
        for (std::size_t i = 0; i < def.items.size(); ++i) {
            const ItemDef &a = read->items[i], &b = def.items[i];
            // Placements are compared by x on the item's last frame together with the number of
            // keys, rather than key by key.
            EXPECT_TRUE(a.name == b.name && a.className == b.className && a.svg == b.svg && a.text == b.text &&
                        a.from == b.from && a.to == b.to && a.keys.size() == b.keys.size() &&
                        a.fields == b.fields && a.placementAt(a.to).x == b.placementAt(b.to).x)
                << name << " item " << i;
        }
    }
    EXPECT_EQ(onDemand.classes().size(), whole.classes().size());
}

TEST(Library, ReadOnDemandAFaultyClassIsLoggedAndFoundAsNone) {
    test::TempFolder folder("library");
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(folder.path() / name) << text;
    };
    // "Bad" is valid JSON with a wrong value and "Broken" has a stray comma. The load passes all
    // the same, because on demand a class's own text is examined when it is first looked up.
    write("a.json", R"({"classes": {"Good": {"frames": 2}, "Bad": {"frames": 0}, "Broken": {"frames": 1,}}})");
    ClipLibrary lib;
    ASSERT_FALSE(lib.loadDirectory(folder.string(), LibraryLoad::OnDemand));
    // Cleared after the load, so the lines checked below can come only from the lookups.
    debugLog().clearMemory();
    EXPECT_FALSE(lib.find("Bad"));
    EXPECT_FALSE(lib.find("Broken"));
    ASSERT_TRUE(lib.find("Good"));
    EXPECT_EQ(lib.find("Good")->frames, 2);
    const auto logged = [](const char* what) {
        for (const std::string& line : debugLog().lines())
            if (line.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("class Bad: frames must be a whole number from 1"));
    EXPECT_TRUE(logged("class Broken: not valid JSON"));

    // What the lists themselves get wrong fails the load, and it keeps nothing.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"classes": {"Good": {}}})", "class Good: defined twice (also in"},
        {R"({"classes": {"C": {"frames": 1})", "not valid JSON"},
        {R"({"classes": [1]})", "expected an object with \"classes\""},
        {R"({"root": 5, "classes": {}})", "\"root\" must name a class"},
    };
    // Each faulty text replaces b.json beside the sound a.json, and a new library reads the
    // folder. "Good" is a duplicate because a.json already defines it, so names are compared
    // across files without reading the classes.
    for (const auto& [text, expect] : faults) {
        write("b.json", text);
        ClipLibrary again;
        const std::optional<std::string> err = again.loadDirectory(folder.string(), LibraryLoad::OnDemand);
        ASSERT_TRUE(err) << text;
        EXPECT_NE(err->find(expect), std::string::npos) << *err;
        EXPECT_TRUE(again.classes().empty()) << text;
    }
}

// Classes found ahead (as the web build packs them) read as an on-demand load reads them.
TEST(Library, ClassesListedAheadReadOnDemand) {
    const std::string text = R"({"classes":{"Good":{"frames":2},"Bad":{"frames":0}},"root":"Good"})";
    // Gives a view into `text` itself. `text` is declared before the library and so outlives it,
    // which matters as classes are read from these views at a later lookup.
    const auto span = [&](std::string_view of) { return std::string_view(text).substr(text.find(of), of.size()); };
    const ListedClass listed[] = {{"Bad", span(R"({"frames":0})"), "a.json"},
                                  {"Good", span(R"({"frames":2})"), "a.json"}};
    ClipLibrary lib;
    ASSERT_FALSE(lib.listClasses(listed, "Good"));
    EXPECT_EQ(lib.rootClass(), "Good");
    debugLog().clearMemory();
    EXPECT_FALSE(lib.find("Bad"));
    ASSERT_TRUE(lib.find("Good"));
    EXPECT_EQ(lib.find("Good")->frames, 2);
    // The file name given in the list stays with the class, and the log line for "Bad" uses it
    // too, so errors still point to a source file.
    EXPECT_EQ(lib.find("Good")->file, "a.json");
    EXPECT_FALSE(lib.find("Missing"));
    bool logged = false;
    for (const std::string& line : debugLog().lines()) logged |= line.find("a.json: class Bad: frames") != std::string::npos;
    EXPECT_TRUE(logged);
    // Two classes are listed, but only "Good" was read with success; neither the faulty one nor
    // the unknown name leaves an entry.
    EXPECT_EQ(lib.classes().size(), 1u);

    // A class listed twice, or already read, fails the listing, which keeps nothing.
    const ListedClass twice[] = {{"New", span(R"({"frames":2})"), "b.json"}, {"New", span(R"({"frames":0})"), "c.json"}};
    // "Good" clashes with the class that loadText reads below. "New" is sound here, yet it must
    // not be kept either, since one clash refuses the whole list.
    const ListedClass again[] = {{"Good", span(R"({"frames":2})"), "b.json"}, {"New", span(R"({"frames":2})"), "b.json"}};
    for (const std::span<const ListedClass> faulty : {std::span<const ListedClass>(twice), std::span<const ListedClass>(again)}) {
        ClipLibrary other;
        ASSERT_FALSE(other.loadText(R"({"classes": {"Good": {}}})", "a.json"));
        const std::optional<std::string> err = other.listClasses(faulty, "New");
        ASSERT_TRUE(err);
        EXPECT_NE(err->find("defined twice"), std::string::npos) << *err;
        EXPECT_FALSE(other.find("New"));
        // The root named in the refused listing is not taken over: "Ads" is what a library reports
        // when no root has been set.
        EXPECT_EQ(other.rootClass(), "Ads");
    }
    // Nothing loads after the listing (its classes are checked against nothing later).
    EXPECT_TRUE(lib.loadText(R"({"classes": {"Late": {}}})", "b.json"));
    // The refused load must leave no trace, so the late class is not found either.
    EXPECT_FALSE(lib.find("Late"));
}

// Frame 6 is halfway from key 1 to key 11, (6 - 1) / 10 = 0.5, which gives x 50 and alpha 0.5.
// Visibility cannot be blended: it holds the earlier key's value through frame 10 and changes on
// frame 11 itself.
TEST(Library, KeysInterpolateLinearly) {
    ClipLibrary lib;
    ASSERT_FALSE(lib.loadText(R"({"classes": {"K": {}, "A": {"frames": 11, "items": [
        {"kind": "clip", "name": "k", "class": "K", "keys": [{"f": 1, "x": 0, "a": 0}, {"f": 11, "x": 100, "a": 1, "v": false}]}]}}})",
                              "k.json"));
    const ItemDef& k = lib.find("A")->items[0];
    EXPECT_DOUBLE_EQ(k.placementAt(6).x, 50);
    EXPECT_DOUBLE_EQ(k.placementAt(6).alpha, 0.5);
    EXPECT_TRUE(k.placementAt(10).visible);
    EXPECT_FALSE(k.placementAt(11).visible);
}

}  // namespace
}  // namespace esc::test
