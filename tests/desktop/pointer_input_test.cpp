// Mouse and touch events of the desktop window as the stage receives them: mapped from a window of
// any size, the left button only, the first finger only, and SDL's made-up twins dropped.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/desktop/pointer_input.hpp"
#include "runtime_fixture.hpp"

namespace esc::test {
namespace {

// A one-clip scene, whose picture fills the 800 by 480 stage, turns hand-made SDL events into a
// readable log. Each table row feeds its events through PointerInput into the running stage;
// handlers on the pad and the stage's release signal append strings, and the row passes when the
// whole log matches. The last tests need no scene: they call the mapping functions between window
// and stage directly.
const char* kPad = R"({
  "root": "Root",
  "classes": {
    "Root": {"items": [{"kind": "clip", "name": "pad", "class": "Pad"}]},
    "Pad": {"items": [{"kind": "picture", "svg": "pad.svg", "box": [0, 0, 800, 480]}]}
  }
})";

// SDL_Event is a union, so the member filled in has to be the one that type selects. For a motion
// event the button argument goes unused, while `which` is set in both branches because it marks a
// mouse event made up from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Here x and y are fractions of the window from 0 to 1, not pixels as in mouse(). A finger is told
// apart by touch and id together, so both can be set.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The casts cut the fraction off rather than round, so a position just under a whole number would
// log one less. 0.1f is slightly above 0.1, so on an 800 wide stage it still logs 80.
std::string entry(const char* what, Point p) {
    return std::string(what) + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
}

class PointerInputTest : public ::testing::Test, public RuntimeFixture {
public:
    std::vector<std::string> log;
    PointerInput input;

    void SetUp() override {
        load(kPad);
        launch();
        Clip* pad = at("pad");
        // Stops the set-up here if the scene has no pad, before the handlers below dereference it.
        ASSERT_TRUE(pad);
        pad->on(PointerKind::Down, "d", [this](PointerEvent& e) { log.push_back(entry("down", e.stage)); });
        pad->on(PointerKind::Click, "c", [this](PointerEvent& e) { log.push_back(entry("click", e.stage)); });
        // Releases are taken from the stage and not from the pad, and arrive before the click,
        // hence the order down, up, click in the expected logs.
        app->stage().released.subscribe("r", [this](Point p) { log.push_back(entry("up", p)); });
    }
};

TEST_F(PointerInputTest, EventsReachTheStageAsOnePointer) {
    struct Case {
        std::string name;
        WindowSize window;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    };
    // Expected positions are in stage units. In the 1600 by 960 window, 800 * 800 / 1600 gives 400
    // and 480 * 480 / 960 gives 240; for a finger the window size cancels out, so 0.25 across is
    // 0.25 * 800 = 200.
    const std::vector<Case> cases = {
        {"a window twice the stage's size halves the positions",
         {1600, 960},
         {mouse(SDL_MOUSEBUTTONDOWN, 800, 480), mouse(SDL_MOUSEBUTTONUP, 800, 480)},
         {"down@400,240", "up@400,240", "click@400,240"}},
        {"each axis is stretched on its own, from the top-left corner",
         {1600, 480},
         {mouse(SDL_MOUSEBUTTONDOWN, 400, 120), mouse(SDL_MOUSEBUTTONUP, 400, 120)},
         {"down@200,120", "up@200,120", "click@200,120"}},
        {"a press carried away ends where the pointer was released",
         {800, 480},
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEMOTION, 300, 200), mouse(SDL_MOUSEBUTTONUP, 300, 200)},
         {"down@10,10", "up@300,200", "click@300,200"}},
        {"other buttons press nothing",
         {800, 480},
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
          mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)},
         {}},
        {"the first finger presses, at its fraction of the window",
         {1000, 1000},
         {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
         {"down@200,240", "up@400,240", "click@400,240"}},
        {"a second finger is ignored while the first is down, and after",
         {800, 480},
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 1, 0.1f, 0.1f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f)},
         {"down@80,48", "up@80,48", "click@80,48"}},
        {"once the first finger is up the next touch is the pointer",
         {800, 480},
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERUP, 1, 0.1f, 0.1f),
          finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), finger(SDL_FINGERUP, 2, 0.5f, 0.5f)},
         {"down@80,48", "up@80,48", "click@80,48", "down@400,240", "up@400,240", "click@400,240"}},
        {"the same finger id on another touch device is another finger",
         {800, 480},
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, 1), finger(SDL_FINGERUP, 1, 0.5f, 0.5f, 2),
          finger(SDL_FINGERUP, 1, 0.1f, 0.1f, 1)},
         {"down@80,48", "up@80,48", "click@80,48"}},
        {"mouse events made up from a touch are dropped: the touch itself is the press",
         {800, 480},
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONDOWN, 400, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEMOTION, 0, 0, 0, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         {"down@400,240", "up@400,240", "click@400,240"}},
        {"touches made up from the mouse are dropped: the mouse itself is the press",
         {800, 480},
         {mouse(SDL_MOUSEBUTTONDOWN, 100, 100), finger(SDL_FINGERDOWN, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID),
          finger(SDL_FINGERUP, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID), mouse(SDL_MOUSEBUTTONUP, 100, 100)},
         {"down@100,100", "up@100,100", "click@100,100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The scene is shared by all rows, but a new PointerInput makes each row start with no
        // finger held over from the one before.
        input = PointerInput{};
        // True is expected for dropped events too, such as a right press or a second finger: they
        // count as handled even though nothing reaches the log.
        for (const SDL_Event& e : c.events) EXPECT_TRUE(input.handle(e, c.window, app->stage()));
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(PointerInputTest, OtherEventsAreLeftToTheWindow) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(input.handle(key, {800, 480}, app->stage()));
    EXPECT_TRUE(log.empty());
}

TEST(StageMapping, WindowAndStagePointsMapBothWays) {
    // Neither side matches the stage, so both axes really scale: 123 * 1280 / 800 is 196.8 and 456
    // * 720 / 480 is 684, and the way back must undo both.
    const WindowSize window{1280, 720};
    const Point stage{123, 456};
    const Point back = windowToStage(stageToWindow(stage, window), window);
    EXPECT_DOUBLE_EQ(back.x, stage.x);
    EXPECT_DOUBLE_EQ(back.y, stage.y);
    // A window not yet sized passes points through rather than dividing by zero.
    EXPECT_EQ(windowToStage({5, 6}, {0, 0}).x, 5);
}

TEST(StageMapping, KeptProportionsLetterboxTheStage) {
    // A wide window: bars left and right; a tall one: above and below.
    const Rect wide = stageArea({1600, 480, true});
    // The smaller of 1600 / 800 and 480 / 480 sets the scale, 1, so the stage stays 800 wide and
    // the 800 left over is split into two bars of 400.
    EXPECT_EQ(wide.x, 400);
    EXPECT_EQ(wide.w, 800);
    EXPECT_EQ(wide.h, 480);
    const Rect tall = stageArea({800, 880, true});
    // Here the width limits the scale to 1, leaving 880 - 480 = 400 of height, 200 of it above the
    // stage.
    EXPECT_EQ(tall.y, 200);
    EXPECT_EQ(tall.h, 480);
    // The stage's corners are the area's corners, both ways.
    const WindowSize window{1600, 480, true};
    EXPECT_EQ(windowToStage({400, 0}, window).x, 0);
    EXPECT_EQ(windowToStage({1200, 480}, window).x, 800);
    EXPECT_EQ(stageToWindow({800, 480}, window).x, 1200);
    // Without it the stage stretches over the whole window.
    EXPECT_EQ(stageArea({1600, 480}).w, 1600);
}

}  // namespace
}  // namespace esc::test
