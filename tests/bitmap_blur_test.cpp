#include <gtest/gtest.h>

#include <cstdint>

#include "platform/picture/bitmap_blur.hpp"

namespace esc {
namespace {

std::uint32_t alphaOf(std::uint32_t p) { return p >> 24; }

TEST(BoxBlur, SpreadsOverTheBoxWidthAndKeepsTheAmount) {
    struct Case {
        double blurX, blurY;
        int quality;
        int reachX, reachY;  // farthest pixel the single dot reaches, each way
    } cases[] = {
        {3, 3, 1, 1, 1},
        {5, 1, 1, 2, 0},    // a width of 1 leaves that direction sharp
        {4, 4, 1, 2, 2},    // a fractional edge: the outer pixels get half weight
        {3, 3, 2, 2, 2},    // each pass spreads further
        {3, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blurX << "x" << c.blurY << " q" << c.quality);
        Bitmap b(21, 21);
        b.at(10, 10) = 0xffffffffu;
        boxBlur(b, c.blurX, c.blurY, c.quality);
        int total = 0, reachX = 0, reachY = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) {
                std::uint32_t p = b.at(x, y);
                total += alphaOf(p);
                if (alphaOf(p)) {
                    reachX = std::max(reachX, std::abs(x - 10));
                    reachY = std::max(reachY, std::abs(y - 10));
                }
                // Premultiplied colour never exceeds its alpha.
                EXPECT_LE(p >> 16 & 0xff, alphaOf(p));
                EXPECT_LE(p & 0xff, alphaOf(p));
            }
        EXPECT_EQ(reachX, c.reachX);
        EXPECT_EQ(reachY, c.reachY);
        EXPECT_NEAR(total, 255, 12);  // rounding per pixel only
    }
}

TEST(BoxBlur, AnEvenFieldStaysEvenAwayFromTheEdges) {
    Bitmap b(30, 30);
    for (auto& p : b.pixels) p = 0x80400020u;
    boxBlur(b, 6, 6, 3);
    EXPECT_EQ(b.at(15, 15), 0x80400020u);
    EXPECT_LT(alphaOf(b.at(0, 0)), 0x80u);  // outside counts as transparent
}

}  // namespace
}  // namespace esc
