// The order in which pictures are first needed, as the web page fetches and the desktop warms them.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace esc::test
