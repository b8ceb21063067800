// The changed area between two frames' lists of drawn parts.
#include <gtest/gtest.h>

#include "platform/runtime/changed_area.hpp"

namespace esc::test {
namespace {

using Parts = std::vector<DrawnPart>;

// Each case compares its list with the same three parts a, b and c, far enough apart that marking
// one does not touch another. The second number of a part stands for its look: aMoved differs from
// a in both place and number.
TEST(ChangedArea, MarksWhatAppearedWentChangedOrMovedInTheStackingOrder) {
    const DrawnPart a{{10, 10, 20, 20}, 1}, b{{300, 200, 20, 20}, 2}, c{{600, 400, 20, 20}, 3};
    const DrawnPart aMoved{{100, 10, 20, 20}, 4};
    struct Case {
        const char* name;
        Parts next;
        std::vector<Rect> changed, unchanged;
    } cases[] = {
        {"nothing changed", {a, b, c}, {}, {a.bounds, b.bounds, c.bounds}},
        {"a part moved: its old and new place", {aMoved, b, c}, {a.bounds, aMoved.bounds}, {b.bounds, c.bounds}},
        {"a part went", {a, c}, {b.bounds}, {a.bounds, c.bounds}},
        {"a part came", {a, b, c, aMoved}, {aMoved.bounds}, {a.bounds, b.bounds, c.bounds}},
        {"a part was raised above another", {b, c, a}, {a.bounds}, {b.bounds, c.bounds}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ChangedArea area;
        // The first update has nothing to compare with and passes true, which marks the whole
        // target. The second passes false, so only differences count.
        area.update({a, b, c}, 800, 480, true);
        EXPECT_TRUE(area.whole());
        area.update(k.next, 800, 480, false);
        EXPECT_EQ(area.empty(), k.changed.empty());
        EXPECT_FALSE(area.whole());
        for (const Rect& r : k.changed) EXPECT_TRUE(area.touches(r)) << r.x << "," << r.y;
        for (const Rect& r : k.unchanged) EXPECT_FALSE(area.touches(r)) << r.x << "," << r.y;
        for (const Rect& r : area.rects())
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 800 && r.y + r.h <= 480);
    }
}

// The new part covers 700 x 400 = 280000 of 384000 pixels, about 73%, so the area becomes one
// rectangle of the full target.
TEST(ChangedArea, MostOfTheTargetChangedOrANewSizeDrawsTheWhole) {
    ChangedArea area;
    area.update({{{0, 0, 10, 10}, 1}}, 800, 480, true);
    area.update({{{0, 0, 700, 400}, 2}}, 800, 480, false);
    EXPECT_TRUE(area.whole());
    ASSERT_EQ(area.rects().size(), 1u);
    EXPECT_EQ(area.rects()[0].w, 800);
    // The part list is the same as before, so the new size alone must cause the full draw.
    area.update({{{0, 0, 700, 400}, 2}}, 1600, 960, false);
    EXPECT_TRUE(area.whole()) << "a new size";
}

// Both parts have bounds that fill the target. If bounds were used instead of pieces, every step
// of the falling flakes would redraw everything.
TEST(ChangedArea, APartDrawnAsPiecesMarksOnlyItsPieces) {
    const DrawnPart flakes{{0, 0, 800, 480}, 5, {{10, 10, 8, 8}, {700, 400, 8, 8}}};
    const DrawnPart fallen{{0, 0, 800, 480}, 6, {{10, 20, 8, 8}, {700, 410, 8, 8}}};
    ChangedArea area;
    area.update({flakes}, 800, 480, true);
    area.update({fallen}, 800, 480, false);
    EXPECT_FALSE(area.whole());
    for (const DrawnPart* part : {&flakes, &fallen})
        for (const Rect& r : part->pieces) EXPECT_TRUE(area.touches(r)) << r.x << "," << r.y;
    EXPECT_FALSE(area.touches({400, 240, 4, 4})) << "between the pieces";
    area.update({fallen}, 800, 480, false);
    EXPECT_TRUE(area.empty());

    // Half the target marked first: a piece beyond it still counts.
    const DrawnPart wide{{0, 0, 800, 480}, 7, {{0, 0, 400, 480}, {700, 100, 8, 8}}};
    // The first piece is 400 x 480, exactly half of the target, which is still not enough to draw
    // the whole.
    area.update({wide}, 800, 480, false);
    EXPECT_FALSE(area.whole());
    EXPECT_TRUE(area.touches({700, 100, 8, 8}));
}

}  // namespace
}  // namespace esc::test
