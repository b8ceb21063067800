// The pictures a front end holds ready: what the screen shows and what one step away will show.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/pictures_ahead.hpp"
#include "runtime_fixture.hpp"

namespace esc::test {
namespace {

const PlacedPicture* find(const std::vector<PlacedPicture>& pictures, const std::string& svg) {
    auto it = std::find_if(pictures.begin(), pictures.end(), [&](const PlacedPicture& p) { return p.svg == svg; });
    return it == pictures.end() ? nullptr : &*it;
}
bool lists(const std::vector<PlacedPicture>& pictures, const std::string& svg) { return find(pictures, svg); }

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

// A panel parked beside the stage, whose pages presses elsewhere open and move into view: one item
// on the stage tells its page, one parked beside the stage tells another.
TEST(PicturesAhead, ListsAPageWhereThePressThatOpensItWillPlaceItAndOnlyFromAReachableClip) {
    RuntimeFixture f;
    f.load(R"({"root": "Root", "classes": {
        "Root": {"items": [
            {"kind": "clip", "name": "panel", "class": "Panel", "keys": [{"x": 1500, "y": 200}]},
            {"kind": "clip", "name": "near", "class": "Item", "keys": [{"x": 10, "y": 10}]},
            {"kind": "clip", "name": "far", "class": "Item", "keys": [{"x": 1500, "y": 10}]}]},
        "Item": {"items": [{"kind": "picture", "svg": "item.svg", "box": [0, 0, 40, 40]}]},
        "Panel": {"frames": 3, "items": [
            {"kind": "picture", "svg": "page2.svg", "box": [-50, -50, 100, 100], "frames": [2, 2]},
            {"kind": "picture", "svg": "page3.svg", "box": [-50, -50, 100, 100], "frames": [3, 3]}]}}})");
    f.scripts.add("Panel", [](Clip& c) { c.setFrameScript(1, [](Clip& self) { self.stop(); }); },
                  ClassUses{.frames = {1}, .stepsThroughFrames = false});
    f.launch();
    Clip& panel = *f.root().child("panel");
    const struct {
        const char* name;
        int page;
    } items[] = {{"near", 3}, {"far", 2}};
    for (const auto& item : items) {
        Clip& c = *f.root().child(item.name);
        c.makePressable(PointerKind::Down, "open", [&panel, page = item.page](Clip&) { panel.stopAt(page); });
        c.setShowsNext({{panel.ref(), item.page, {}, Point{400, 240}}});
    }

    PicturesAhead pictures;
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{}));
    const PlacedPicture* page = find(pictures.ahead(), "page3.svg");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->matrix, (Matrix{1, 0, 0, 1, 400, 240})) << "listed where the panel is parked";
    EXPECT_EQ(find(pictures.ahead(), "page2.svg"), nullptr)
        << "listed for a clip no press reaches, or as the panel's next frame";

    f.root().child("far")->setX(60);
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{}));
    EXPECT_NE(find(pictures.ahead(), "page2.svg"), nullptr);
}

// Bar items that park beside the stage: one left of it, one right of it, one above it (content
// scrolled away, which scrolls back), and a clip right of it that does not park. A pick spot on
// the stage tells the one on the right.
TEST(PicturesAhead, ListsParkedClipsLastUnlessAPressTellsThem) {
    RuntimeFixture f;
    f.load(R"({"root": "Root", "classes": {
        "Root": {"items": [
            {"kind": "clip", "name": "left", "class": "Left", "keys": [{"x": -500, "y": 10}]},
            {"kind": "clip", "name": "right", "class": "Right", "keys": [{"x": 1500, "y": 10}]},
            {"kind": "clip", "name": "above", "class": "Above", "keys": [{"x": 10, "y": -900}]},
            {"kind": "clip", "name": "aside", "class": "Aside", "keys": [{"x": 1500, "y": 10}]},
            {"kind": "clip", "name": "spot", "class": "Spot", "keys": [{"x": 10, "y": 10}]}]},
        "Left": {"items": [{"kind": "picture", "svg": "left.svg", "box": [0, 0, 40, 40]}]},
        "Right": {"items": [{"kind": "picture", "svg": "right.svg", "box": [0, 0, 40, 40]}]},
        "Above": {"items": [{"kind": "picture", "svg": "above.svg", "box": [0, 0, 40, 40]}]},
        "Aside": {"items": [{"kind": "picture", "svg": "aside.svg", "box": [0, 0, 40, 40]}]},
        "Spot": {"items": [{"kind": "picture", "svg": "spot.svg", "box": [0, 0, 40, 40]}]}}})");
    f.launch();
    for (const char* name : {"left", "right", "above"}) f.root().child(name)->parksBeside = true;

    PicturesAhead pictures;
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{2, 0, 0, 2, 0, 0}));
    auto parked = [&](const std::string& svg) {
        const std::vector<PlacedPicture>& ahead = pictures.ahead();
        const auto at = std::find_if(ahead.begin(), ahead.end(), [&](const PlacedPicture& p) { return p.svg == svg; });
        return at != ahead.end() && std::size_t(at - ahead.begin()) >= pictures.parkedBeside();
    };
    EXPECT_TRUE(parked("left.svg"));
    EXPECT_TRUE(parked("right.svg"));
    for (const char* svg : {"above.svg", "aside.svg", "spot.svg"}) EXPECT_TRUE(lists(pictures.shown(), svg)) << svg;
    EXPECT_FALSE(lists(pictures.shown(), "left.svg"));

    Clip& spot = *f.root().child("spot");
    spot.makePressable(PointerKind::Click, "pick", [](Clip&) {});
    spot.setShowsNext({{f.root().child("right")->ref(), 1, {}}});
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{2, 0, 0, 2, 0, 0}));
    const PlacedPicture* told = find(pictures.ahead(), "right.svg");
    ASSERT_NE(told, nullptr);
    EXPECT_LT(std::size_t(told - pictures.ahead().data()), pictures.parkedBeside()) << "told: listed with the presses";
    EXPECT_TRUE(parked("left.svg"));

    f.root().child("left")->setX(100);  // moved in: on screen
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{2, 0, 0, 2, 0, 0}));
    EXPECT_TRUE(lists(pictures.shown(), "left.svg"));
}

// The next screen keeps the bar (its item moved onto the stage by code) and places another item
// beside the stage: neither shows as the art places it, so both are listed apart, as is the kept
// bar's art when an arrow tells the next screen. A parked proxy told on another frame is listed
// with the presses, its kept art too: the flight shows it.
TEST(PicturesAhead, TellsTheArtOfKeptClipsAndOfPicturesPlacedBesideTheStageApart) {
    RuntimeFixture f;
    f.load(R"({"root": "Root", "classes": {
        "Root": {"frames": 2, "items": [
            {"kind": "clip", "name": "bar", "class": "Bar", "frames": [1, 2]},
            {"kind": "clip", "name": "arrow", "class": "Arrow", "frames": [1, 1], "keys": [{"x": 700, "y": 10}]},
            {"kind": "clip", "name": "proxy", "class": "Proxy", "frames": [1, 2], "keys": [{"x": 1500, "y": 10}]},
            {"kind": "picture", "svg": "next.svg", "box": [0, 0, 8, 8], "frames": [2, 2]},
            {"kind": "picture", "svg": "beside.svg", "box": [0, 0, 8, 8], "frames": [2, 2], "keys": [{"x": 1500}]}]},
        "Bar": {"items": [
            {"kind": "clip", "name": "item", "class": "Item", "keys": [{"x": 1500, "y": 10}]}]},
        "Item": {"items": [{"kind": "picture", "svg": "item.svg", "box": [0, 0, 40, 40]}]},
        "Arrow": {"items": [{"kind": "picture", "svg": "arrow.svg", "box": [0, 0, 40, 40]}]},
        "Proxy": {"frames": 2, "items": [
            {"kind": "picture", "svg": "flight_common.svg", "box": [0, 0, 40, 40], "frames": [1, 2]},
            {"kind": "picture", "svg": "flight_two.svg", "box": [0, 0, 40, 40], "frames": [2, 2]}]}}})");
    f.scripts.add("Root", [](Clip& c) { c.setFrameScript(1, [](Clip& self) { self.stop(); }); });
    f.scripts.add("Proxy", [](Clip& c) { c.setFrameScript(1, [](Clip& self) { self.stop(); }); },
                  ClassUses{.frames = {1}, .stepsThroughFrames = false});
    f.launch();
    f.root().child("bar")->child("item")->setX(100);
    Clip& proxy = *f.root().child("proxy");
    proxy.parksBeside = true;

    PicturesAhead pictures;
    auto where = [&](const std::string& svg) {
        const std::vector<PlacedPicture>& ahead = pictures.ahead();
        std::vector<std::string> found;
        for (std::size_t i = 0; i < ahead.size(); ++i)
            if (ahead[i].svg == svg)
                found.push_back(i >= pictures.parkedBeside() ? "parked" : !ahead[i].asPlaced ? "apart" : "ahead");
        std::sort(found.begin(), found.end());
        return found;
    };
    using Found = std::vector<std::string>;
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{2, 0, 0, 2, 0, 0}));
    EXPECT_TRUE(lists(pictures.shown(), "item.svg")) << "the bar as it is";
    EXPECT_EQ(where("item.svg"), Found{"apart"}) << "as the art places it, beside the stage";
    EXPECT_EQ(where("beside.svg"), Found{"apart"});
    EXPECT_EQ(where("next.svg"), Found{"ahead"});

    Clip& arrow = *f.root().child("arrow");
    arrow.makePressable(PointerKind::Click, "next", [](Clip&) {});
    arrow.setShowsNext({{f.root().ref(), 2, {}}, {proxy.ref(), 2, {}}});
    ASSERT_TRUE(pictures.follow(*f.app, Matrix{2, 0, 0, 2, 0, 0}));
    EXPECT_EQ(where("item.svg"), (Found{"apart", "apart"})) << "told by the arrow, still the art";
    EXPECT_EQ(where("next.svg"), (Found{"ahead", "ahead"}));
    EXPECT_EQ(where("flight_common.svg"), (Found{"ahead", "apart", "apart", "parked"}))
        << "the told proxy; the next screen's art (twice, the arrow's too); the proxy as it waits";
    EXPECT_EQ(where("flight_two.svg"), Found{"ahead"});
}

}  // namespace
}  // namespace esc::test
