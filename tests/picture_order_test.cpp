// The order in which pictures are first needed, as the web page fetches and the desktop warms them,
// and a root frame as a still, as the programs that draw a screen of the game without it see it.
#include <gtest/gtest.h>

#include <utility>

#include "platform/runtime/picture_order.hpp"

namespace esc::test {
namespace {

using Paths = std::vector<std::string>;

TEST(PictureOrder, ListsEachPictureUnderTheFirstRootFrameThatShowsIt) {
    ClipLibrary lib;
    // Frame 1 shows a; frame 2 a button whose later frame holds b, and the snow whose samples name
    // classes by a text field (one of them unknown); frame 3 shows a again and c. Loose is reached
    // by no frame.
    ASSERT_FALSE(lib.loadText(R"({"root": "Main", "classes": {
        "Main": {"frames": 3, "items": [
            {"kind": "picture", "svg": "a.svg", "box": [0, 0, 1, 1], "frames": [1, 1]},
            {"kind": "clip", "name": "button", "class": "Button", "frames": [2, 2]},
            {"kind": "clip", "name": "snow", "class": "Snow", "frames": [2, 3],
             "fields": {"samples": "Flake, Nowhere,Flake", "count": 4}},
            {"kind": "picture", "svg": "a.svg", "box": [0, 0, 1, 1], "frames": [3, 3]},
            {"kind": "picture", "svg": "c.svg", "box": [0, 0, 1, 1], "frames": [3, 3]}]},
        "Button": {"frames": 2, "items": [
            {"kind": "picture", "svg": "b.svg", "box": [0, 0, 1, 1], "frames": [2, 2]},
            {"kind": "clip", "name": "again", "class": "Button"}]},
        "Snow": {},
        "Flake": {"items": [{"kind": "picture", "svg": "flake.svg", "box": [0, 0, 1, 1]}]},
        "Loose": {"items": [{"kind": "picture", "svg": "loose.svg", "box": [0, 0, 1, 1]},
                            {"kind": "picture", "svg": "b.svg", "box": [0, 0, 1, 1]}]}}})",
                              "order.json"));
    const PictureOrder order = pictureOrder(lib);
    ASSERT_EQ(order.byFrame.size(), 3u);
    EXPECT_EQ(order.byFrame[0], Paths{"a.svg"});
    EXPECT_EQ(order.byFrame[1], (Paths{"b.svg", "flake.svg"}));
    EXPECT_EQ(order.byFrame[2], Paths{"c.svg"});
    EXPECT_EQ(order.rest, Paths{"loose.svg"});
}

TEST(PictureOrder, WithoutARootEveryPictureComesLast) {
    ClipLibrary lib;
    ASSERT_FALSE(lib.loadText(R"({"root": "Missing", "classes": {
        "A": {"items": [{"kind": "picture", "svg": "a.svg", "box": [0, 0, 1, 1]}]}}})", "none.json"));
    const PictureOrder order = pictureOrder(lib);
    EXPECT_TRUE(order.byFrame.empty());
    EXPECT_EQ(order.rest, Paths{"a.svg"});
}

TEST(StillScreen, PlacesEachPictureOfTheFrameWithEveryClipAtItsFirstFrame) {
    ClipLibrary lib;
    // Frame 2 shows the sign, scaled twice wide, holding a picture moved 5 right, a picture only its
    // own frame 2 shows, and an arm turned a quarter; above the sign a picture of the root's own.
    // A class that holds itself ends.
    ASSERT_FALSE(lib.loadText(R"({"root": "Main", "classes": {
        "Main": {"frames": 2, "items": [
            {"kind": "picture", "svg": "startup.svg", "box": [0, 0, 8, 8], "frames": [1, 1]},
            {"kind": "clip", "name": "sign", "class": "Sign", "frames": [2, 2], "keys": [{"f": 2, "x": 10, "y": 20, "sx": 2}]},
            {"kind": "picture", "svg": "top.svg", "box": [1, 2, 3, 4], "frames": [2, 2]},
            {"kind": "clip", "name": "loop", "class": "Loop", "frames": [2, 2]}]},
        "Sign": {"frames": 2, "items": [
            {"kind": "picture", "svg": "board.svg", "box": [0, 0, 4, 2], "keys": [{"f": 1, "x": 5}], "frames": [1, 2]},
            {"kind": "picture", "svg": "later.svg", "box": [0, 0, 1, 1], "frames": [2, 2]},
            {"kind": "clip", "name": "arm", "class": "Arm", "keys": [{"f": 1, "x": 1, "r": 90}], "frames": [1, 2]}]},
        "Arm": {"items": [{"kind": "picture", "svg": "arm.svg", "box": [0, 0, 1, 1]}]},
        "Loop": {"items": [{"kind": "clip", "name": "again", "class": "Loop"}]}}})",
                              "still.json"));
    const StillScreen still = stillScreen(lib, 2);
    ASSERT_EQ(still.pictures.size(), 3u);
    struct Expected {
        const char* svg;
        Matrix stage;
    };
    const Expected expected[] = {{"board.svg", {2, 0, 0, 1, 20, 20}}, {"arm.svg", {0, 1, -2, 0, 12, 20}},
                                 {"top.svg", {1, 0, 0, 1, 0, 0}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const StillScreen::Picture& p = still.pictures[i];
        const Matrix& want = expected[i].stage;
        SCOPED_TRACE(expected[i].svg);
        EXPECT_EQ(p.svg, expected[i].svg);
        for (auto [got, wanted] : {std::pair{p.stage.a, want.a}, {p.stage.b, want.b}, {p.stage.c, want.c},
                                   {p.stage.d, want.d}, {p.stage.tx, want.tx}, {p.stage.ty, want.ty}})
            EXPECT_NEAR(got, wanted, 1e-9);
    }
    EXPECT_EQ(still.pictures[2].box.w, 3);
    ASSERT_GE(still.clips.size(), 3u);
    EXPECT_EQ(still.clips[0]->name, "sign");
    EXPECT_EQ(still.clips[1]->name, "arm");
    EXPECT_TRUE(stillScreen(ClipLibrary{}, 1).pictures.empty());
}

TEST(StillScreen, TellsWhichPicturesTheArtHides) {
    ClipLibrary lib;
    // A picture hidden by its own key, a popup hidden with its picture inside, and a card shown,
    // holding a hidden clip.
    ASSERT_FALSE(lib.loadText(R"({"root": "Main", "classes": {
        "Main": {"items": [
            {"kind": "picture", "svg": "back.svg", "box": [0, 0, 8, 8]},
            {"kind": "picture", "svg": "hidden.svg", "box": [0, 0, 1, 1], "keys": [{"f": 1, "v": false}]},
            {"kind": "clip", "name": "popUp", "class": "Popup", "keys": [{"f": 1, "v": false}]},
            {"kind": "clip", "name": "card", "class": "Card"}]},
        "Popup": {"items": [{"kind": "picture", "svg": "popup.svg", "box": [0, 0, 1, 1]}]},
        "Card": {"items": [{"kind": "picture", "svg": "card.svg", "box": [0, 0, 1, 1]},
                           {"kind": "clip", "name": "inner", "class": "Popup", "keys": [{"f": 1, "v": false}]}]}}})",
                              "hidden.json"));
    std::vector<std::pair<std::string, bool>> shown;
    for (const StillScreen::Picture& p : stillScreen(lib, 1).pictures) shown.emplace_back(p.svg, p.shown);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{
                         {"back.svg", true}, {"hidden.svg", false}, {"popup.svg", false}, {"card.svg", true},
                         {"popup.svg", false}}));
}

}  // namespace
}  // namespace esc::test
