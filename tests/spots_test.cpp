// The spots the view offers: derived from the clips and the drop rules, so what a flag hides, a
// cover already opened, a closed slot gate or a close-up lying over the wide view drops out, and a
// bar item's hit area counts only while its rule would take the item now.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "hints/spot_finder.hpp"
#include "scene_fixture.hpp"

namespace esc {
namespace {

struct SpotCase {
    std::string name;
    int slot = 0;               // the close-up of "main" open, 0 for the wide view
    std::vector<int> items;     // in the bar
    std::function<void()> flags;
    std::vector<std::string> present;  // spot paths that must be listed ("!" before: as a drop target)
    std::vector<std::string> absent;
};

void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

class Spots : public test::SceneGame, public ::testing::WithParamInterface<SpotCase> {
protected:
    std::vector<std::string> listed(bool drops) {
        std::vector<std::string> paths;
        for (const Spot& s : actionableSpots(ads()))
            if (s.drop == drops) paths.push_back(s.clip->path());
        return paths;
    }
};

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST_P(Spots, ListsWhatCanBeActedOnNow) {
    const SpotCase& c = GetParam();
    if (c.flags) c.flags();
    enter("main", c.slot, c.items);
    settle();
    const auto presses = listed(false), drops = listed(true);
    for (const std::string& p : c.present) {
        if (p.front() == '!') EXPECT_TRUE(has(drops, p.substr(1))) << p << " as a drop target in " << ::testing::PrintToString(drops);
        else EXPECT_TRUE(has(presses, p)) << p << " in " << ::testing::PrintToString(presses);
    }
    for (const std::string& p : c.absent) {
        EXPECT_FALSE(has(presses, p)) << p << " in " << ::testing::PrintToString(presses);
        EXPECT_FALSE(has(drops, p)) << p << " in " << ::testing::PrintToString(drops);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Derivation, Spots,
    ::testing::Values(
        SpotCase{"FreshWideView", 0, {}, nullptr, {"dor1.dor.knife", "dor1.dor.m1", "dor1.dor.m2"}, {}},
        SpotCase{"TakenPickUpAndClosedSlot", 0, {}, [] { MyVar::knife_taken = true; MyVar::key_taken = true; },
                 {"dor1.dor.m2"}, {"dor1.dor.knife", "dor1.dor.m1"}},
        // The knife still lies in the wide view, under the close-up: no press could reach it.
        SpotCase{"CloseUpCoversTheWideView", 2, {}, nullptr, {}, {"dor1.dor.knife", "dor1.dor.m1", "dor1.dor.m2.box.hit"}},
        SpotCase{"BarItemOnItsTarget", 2, {1}, [] { MyVar::knife_taken = true; }, {"!dor1.dor.m2.box.hit"}, {}},
        SpotCase{"ItemWithoutAUseHere", 2, {20}, [] { MyVar::bowl_taken = true; }, {}, {"dor1.dor.m2.box.hit"}},
        SpotCase{"UsedTargetOffersItsContents", 2, {1},
                 [] { MyVar::knife_taken = true; MyVar::knife1_hit = true; MyVar::paper_taken = true; },
                 {"dor1.dor.m2.box.round_1", "dor1.dor.m2.box.round_2"}, {"dor1.dor.m2.box.hit", "dor1.dor.m2.box.paper"}},
        SpotCase{"OpenedCover", 4, {}, [] { MyVar::click1 = true; }, {"dor1.dor.m4.box.c2"}, {"dor1.dor.m4.box.c1"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace esc
