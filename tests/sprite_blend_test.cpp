// Sprites blended by hand, alone or in a batch, must land on exactly the pixels, with exactly the
// values, that Cairo's unsmoothed drawing gives: the renderer draws the snow's flakes by hand and
// everything else through Cairo, and the two meet on one screen.
#include <gtest/gtest.h>

#include <cairo.h>

#include <utility>
#include <vector>

#include "platform/picture/sprite_blend.hpp"

namespace esc {
namespace {

// Premultiplied, with clear, faint, half and opaque pixels, one not quite premultiplied, and rows
// wide enough for eight pixels at a time, one with eight clear pixels in a row.
Bitmap sprite() {
    Bitmap b(19, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 19; ++x) {
            const std::uint32_t a = (x * 53 + y * 97) % 256;
            const std::uint32_t r = a * x / 19, g = a * y / 5, bl = a / 2;
            b.at(x, y) = (x + y) % 5 == 0 || (y == 3 && x >= 4 && x < 12) ? 0 : a << 24 | r << 16 | g << 8 | bl;
        }
    b.at(3, 2) = 0xffffffff;
    b.at(0, 1) = 0x10ff2010;
    return b;
}

// An opaque pattern over the top half, a translucent one below.
std::vector<std::uint32_t> backdrop(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t c = static_cast<std::uint32_t>(i) * 2654435761u;
        pixels[i] = i < w * h / 2 ? 0xff000000u | (c & 0xffffff) : 0x80000000u | (c & 0x7f7f7f);
    }
    return pixels;
}

// Cairo's unsmoothed painting of `picture` through `m` into the pixels, within `clip`.
void paintByCairo(std::vector<std::uint32_t>& pixels, int w, int h, const Bitmap& picture, const cairo_matrix_t& m,
                  PixelBox clip) {
    cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                  CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels.data())), CAIRO_FORMAT_ARGB32,
        picture.width, picture.height, picture.width * 4);
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
    cairo_clip(cr);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(source);
    cairo_surface_destroy(target);
}

TEST(SpriteBlend, MatchesCairosUnsmoothedDrawing) {
    struct Case {
        double left, top, scaleX, scaleY;
        PixelBox clip;
    };
    constexpr int kW = 48, kH = 36;
    const PixelBox all{0, 0, kW, kH};
    const Case cases[] = {
        {3.1234, 4.61, 1, 1, all},          // the stage's own size
        {-2.377, 10.0071, 1, 1, all},       // cut by the left edge
        {20.3, -2.6, 1, 1, all},            // cut by the top edge
        {40.55, 33.2, 1, 1, all},           // cut by the right and bottom edges
        {5.55, 0.013, 2.4, 2.25, all},      // a 1920 x 1080 window
        {7.91, 6.3, 1.6, 1.6, all},         // 1280 x 768
        {10.37, 3.71, 0.8, 0.6, all},       // shrunk
        {3.61, 2.77, 2.4, 2.25, {8, 4, 20, 14}},  // a changed area of part of the sprite
        {3.61, 2.77, 1, 1, {40, 30, 48, 36}},     // a changed area beside it
        {3.61, 2.77, 1, 1, {5, 3, 9, 7}},         // a changed area cutting each row short
        {30.5, 20.5, 1, 1, {31, 0, 48, 36}},      // on pixel edges, cut on the left
    };
    const Bitmap flake = sprite();
    for (const BlendPath path : blendPaths()) {
        useBlendPath(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "blended by path " << int(path) << " at " << c.left << "," << c.top
                                              << " scaled " << c.scaleX << " x " << c.scaleY);
            std::vector<std::uint32_t> byCairo = backdrop(kW, kH), byHand = byCairo, byBatch = byCairo;
            paintByCairo(byCairo, kW, kH, flake, {c.scaleX, 0, 0, c.scaleY, c.left, c.top}, c.clip);

            const SpriteShape shape = spriteShape(flake);
            blendSprite({byHand.data(), kW, kW, kH}, flake, shape, c.left, c.top, c.scaleX, c.scaleY, c.clip);
            SpriteBatch({byBatch.data(), kW, kW, kH}, c.clip).blend(flake, shape, c.left, c.top, c.scaleX, c.scaleY);
            for (const auto& [how, pixels] : {std::pair{"alone", &byHand}, std::pair{"in a batch", &byBatch}}) {
                int differing = 0;
                for (int i = 0; i < kW * kH; ++i)
                    if ((*pixels)[i] != byCairo[i] && differing++ < 3)
                        ADD_FAILURE() << how << ", pixel " << i % kW << "," << i / kW << ": " << std::hex << (*pixels)[i]
                                      << ", Cairo " << byCairo[i];
                EXPECT_EQ(differing, 0) << how;
            }
        }
    }
    useBlendPath(blendPaths().back());
}

TEST(SpriteBlend, ShapeHoldsEveryPixelThatShows) {
    Bitmap b(6, 5);
    EXPECT_TRUE(spriteShape(b).content.empty());
    b.at(1, 3) = 0x01000000;
    b.at(4, 1) = 0x20202020;
    b.at(2, 1) = 0x00000001;  // not premultiplied, but it still changes what lies beneath
    const SpriteShape shape = spriteShape(b);
    EXPECT_EQ(shape.content.x0, 1);
    EXPECT_EQ(shape.content.y0, 1);
    EXPECT_EQ(shape.content.x1, 5);
    EXPECT_EQ(shape.content.y1, 4);
    ASSERT_EQ(shape.rows.size(), 5u);
    // Rows 1 and 3 hold pixels over 2-4 and 1, widened to whole quads over clear pixels.
    const std::pair<int, int> spans[] = {{0, 0}, {2, 6}, {0, 0}, {1, 5}, {0, 0}};
    for (int y = 0; y < 5; ++y) {
        const SpriteShape::Span s = shape.rows[static_cast<std::size_t>(y)];
        if (spans[y].first == spans[y].second) EXPECT_GE(s.x0, s.x1) << "row " << y;
        else EXPECT_EQ(std::pair(s.x0, s.x1), spans[y]) << "row " << y;
    }
}

// A curtain's colour laid over a box by hand, in place or over another surface's pixels, gives
// Cairo's source-over of it, on every path and for rows of any length (the eight-pixel path's
// last few pixels too).
TEST(SpriteBlend, ColourMatchesCairosSourceOver) {
    constexpr int kW = 37, kH = 6;
    const std::uint32_t colours[] = {0xe5000000u, 0x40102030u, 0x01010101u, 0xfe7f80ffu};
    const PixelBox boxes[] = {{0, 0, kW, kH}, {3, 1, 4, 5}, {1, 0, 8, 2}, {5, 2, 30, 6}, {29, 0, 37, 3}};
    for (const BlendPath path : blendPaths()) {
        useBlendPath(path);
        for (const std::uint32_t colour : colours)
            for (const PixelBox& box : boxes) {
                SCOPED_TRACE(::testing::Message() << "path " << int(path) << ", colour " << std::hex << colour << std::dec
                                                  << ", box " << box.x0 << "," << box.y0 << " to " << box.x1 << ","
                                                  << box.y1);
                const std::vector<std::uint32_t> under = backdrop(kW, kH);
                std::vector<std::uint32_t> byCairo = under, inPlace = under, apart(under.size(), 0x12345678u);
                cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(byCairo.data()),
                                                                              CAIRO_FORMAT_ARGB32, kW, kH, kW * 4);
                std::uint32_t pixel = colour;
                cairo_surface_t* source = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&pixel),
                                                                              CAIRO_FORMAT_ARGB32, 1, 1, 4);
                cairo_t* cr = cairo_create(target);
                cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
                cairo_clip(cr);
                cairo_set_source_surface(cr, source, 0, 0);
                cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
                cairo_paint(cr);
                cairo_destroy(cr);
                cairo_surface_destroy(source);
                cairo_surface_destroy(target);

                blendColour({inPlace.data(), kW, kW, kH}, colour, box);
                blendColour({apart.data(), kW, kW, kH}, colour, box,
                            {const_cast<std::uint32_t*>(under.data()), kW, kW, kH});
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) {
                        const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                        const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                        ASSERT_EQ(inPlace[i], byCairo[i]) << "in place, at " << x << "," << y;
                        ASSERT_EQ(apart[i], in ? byCairo[i] : 0x12345678u) << "over another's pixels, at " << x << "," << y;
                    }
            }
    }
    useBlendPath(blendPaths().back());
}

// A translucent picture laid on whole pixels by hand gives Cairo's painting of it there, on every
// path, wherever the picture and the box cut each other.
TEST(SpriteBlend, PictureMatchesCairosSourceOver) {
    struct Case {
        int left, top;
        PixelBox clip;
    };
    constexpr int kW = 37, kH = 12;
    const Case cases[] = {
        {4, 3, {0, 0, kW, kH}},     // wholly inside
        {-6, -2, {0, 0, kW, kH}},   // cut by the left and top edges
        {25, 9, {0, 0, kW, kH}},    // cut by the right and bottom edges
        {9, 4, {12, 5, 23, 7}},     // a box cutting each row short
        {2, 1, {30, 0, kW, kH}},    // a box beside it
    };
    const Bitmap picture = sprite();
    for (const BlendPath path : blendPaths()) {
        useBlendPath(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "path " << int(path) << ", at " << c.left << "," << c.top);
            std::vector<std::uint32_t> byCairo = backdrop(kW, kH), byHand = byCairo;
            paintByCairo(byCairo, kW, kH, picture, {1, 0, 0, 1, double(c.left), double(c.top)}, c.clip);
            blendPixels({byHand.data(), kW, kW, kH},
                        {const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.width, picture.height},
                        c.left, c.top, c.clip);
            for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(byHand[i], byCairo[i]) << "at " << i % kW << "," << i / kW;
        }
    }
    useBlendPath(blendPaths().back());
}

}  // namespace
}  // namespace esc
