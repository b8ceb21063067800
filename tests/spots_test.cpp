// The spots the view offers: derived from the clips and the drop rules, so what a flag hides, a
// cover already opened, a closed slot gate or a close-up lying over the wide view drops out, and a
// bar item's hit area counts only while its rule would take the item now. And the light drawn
// around a glinting spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "hints/spot_finder.hpp"
#include "hints/spot_glint.hpp"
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

// The light around a glinting spot, worked out per pixel from its distance to the spot's rounded
// outline: the picture made once per column and row must show every pixel as this does, for
// spots large and small, down to ones narrower than their corners' rounding.
std::uint32_t lightOfPixel(int px, int py, double w, double h) {
    constexpr double kMargin = 8, kCorner = 10, kRingWidth = 3, kDetail = 2, kInnerLight = 0.16;
    constexpr std::uint32_t kLight[3] = {255, 241, 176};
    const double corner = std::min({kCorner, w / 2, h / 2});
    const double x = (px + 0.5) / kDetail - kMargin, y = (py + 0.5) / kDetail - kMargin;
    const double qx = std::abs(x - w / 2) - (w / 2 - corner);
    const double qy = std::abs(y - h / 2) - (h / 2 - corner);
    const double d = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - corner;
    const double ring = std::exp(-(d / kRingWidth) * (d / kRingWidth));
    const double halo = d > 0 ? 0.45 * std::exp(-d / kRingWidth) : kInnerLight;
    const double a = std::clamp(std::max(ring, halo), 0.0, 1.0);
    auto premultiplied = [&](std::uint32_t c) { return static_cast<std::uint32_t>(std::lround(c * a)); };
    return static_cast<std::uint32_t>(std::lround(a * 255)) << 24 | premultiplied(kLight[0]) << 16 |
           premultiplied(kLight[1]) << 8 | premultiplied(kLight[2]);
}

TEST(GlintPicture, EveryPixelShowsTheLightOfItsDistanceToTheOutline) {
    const std::pair<double, double> sizes[] = {{480, 250}, {60, 60}, {15, 4}, {1, 1}, {0, 0}};
    for (const auto& [w, h] : sizes) {
        const auto picture = glintPicture(w, h);
        ASSERT_EQ(picture->width, static_cast<int>(std::ceil((w + 16) * 2))) << w << " x " << h;
        ASSERT_EQ(picture->height, static_cast<int>(std::ceil((h + 16) * 2))) << w << " x " << h;
        int wrong = 0;
        for (int py = 0; py < picture->height; ++py)
            for (int px = 0; px < picture->width; ++px)
                if (picture->at(px, py) != lightOfPixel(px, py, w, h) && ++wrong == 1)
                    ADD_FAILURE() << w << " x " << h << ": pixel " << px << "," << py << " is " << std::hex
                                  << picture->at(px, py) << ", not " << lightOfPixel(px, py, w, h);
        EXPECT_EQ(wrong, 0) << w << " x " << h;
    }
}

}  // namespace
}  // namespace esc
