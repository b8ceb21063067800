// The pictures a front end holds ready: what the screen shows and what one step away will show.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/pictures_ahead.hpp"
#include "runtime_fixture.hpp"

namespace esc::test {
namespace {

bool lists(const std::vector<PlacedPicture>& pictures, const std::string& svg) {
    return std::any_of(pictures.begin(), pictures.end(), [&](const PlacedPicture& p) { return p.svg == svg; });
}

// The root's frame 2 places a corner whose art hides both its button and its panel; the corner's
// code shows the button as soon as it is entered, and the panel only on a press.
TEST(PicturesAhead, ListsAChildThatTheCodeShowsOnEnteringThoughTheArtHidesIt) {
    RuntimeFixture f;
    f.load(R"({"root": "Root", "classes": {
        "Root": {"frames": 2, "items": [
            {"kind": "picture", "svg": "launch.svg", "box": [0, 0, 8, 8], "frames": [1, 1]},
            {"kind": "clip", "name": "corner", "class": "Corner", "frames": [2, 2]}]},
        "Corner": {"items": [
            {"kind": "clip", "name": "button", "class": "Button", "keys": [{"v": false}]},
            {"kind": "clip", "name": "panel", "class": "Panel", "keys": [{"v": false}]}]},
        "Button": {"items": [{"kind": "picture", "svg": "button.svg", "box": [0, 0, 4, 4]}]},
        "Panel": {"items": [{"kind": "picture", "svg": "panel.svg", "box": [0, 0, 4, 4]}]}}})");
    f.scripts.add("Root", [](Clip& c) { c.setFrameScript(1, [](Clip& self) { self.stop(); }); });
    f.scripts.add(
        "Corner",
        [](Clip& c) { c.setFrameScript(1, [](Clip& self) { self.child("button")->setVisible(true); }); },
        ClassUses{.frames = {1}, .labels = {}, .children = {"button"}, .shownOnEntering = {"button"}});
    f.launch();

    PicturesAhead pictures;
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{}));
    EXPECT_TRUE(lists(pictures.shown(), "launch.svg"));
    EXPECT_TRUE(lists(pictures.ahead(), "button.svg"));
    EXPECT_FALSE(lists(pictures.ahead(), "panel.svg"));

    f.root().stopAt(2);
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{}));
    EXPECT_TRUE(lists(pictures.shown(), "button.svg"));
    EXPECT_FALSE(lists(pictures.shown(), "panel.svg"));
}

}  // namespace
}  // namespace esc::test
