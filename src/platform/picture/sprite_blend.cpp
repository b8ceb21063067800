#include "platform/picture/sprite_blend.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/runtime/geometry.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(ESCAPE_AVX2)
#include "platform/picture/sprite_blend_avx2.hpp"
#endif

namespace esc {
namespace {

// Where the centres of target pixels fall on the sprite along one axis, in 16.16 fixed point
// with the inverse placement rounded to that precision, as the drawing library samples: both then
// draw a flake onto the same pixels, save where a centre lies within 1/65536 of a sprite pixel's
// edge. A centre exactly on an edge falls to the lower pixel.
// std::llround without the library call, as exact (a frame of snow rounds thousands): the rest
// after truncation is exact for the few thousand pixels a target spans.
long long roundHalfAway(double x) {
    const auto whole = static_cast<long long>(x);
    const double rest = x - static_cast<double>(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

struct Axis {
    long long step, offset;
    int size;
    // Only for a sprite near the target (within a billion pixels), so that the numbers stay small.
    Axis(double start, double scale, int size)
        : step(scale == 1 ? 65536 : roundHalfAway(65536.0 / scale)),
          offset(roundHalfAway((scale == 1 ? -start : -start / scale) * 65536.0)),
          size(size) {}
    // The sprite pixel under the centre of target pixel `i`, or -1 outside the sprite.
    int index(int i) const {
        const long long centre = (static_cast<long long>(i) << 16) + 0x8000;
        const long long at = ((step * centre + 0x8000) >> 16) + offset - 1;
        const long long pixel = at >> 16;
        return pixel >= 0 && pixel < size ? static_cast<int>(pixel) : -1;
    }
    // Drawn at its own size, target pixel i samples sprite pixel i + shift(): rows and spans are
    // then read straight.
    bool unscaled() const { return step == 65536; }
    int shift() const { return static_cast<int>((offset + 0x8000 - 1) >> 16); }
};

// Source-over of a premultiplied pixel: each channel of `dst` times (255 - source alpha) / 255,
// rounded, plus the source's, saturating. The four channels are spread over the 16-bit lanes of
// one 64-bit word, so one multiply scales them all.
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull;
    auto spread = [](std::uint32_t p) {
        const std::uint64_t q = p;
        return ((q & 0xff00ff00u) << 24 | (q & 0x00ff00ffu)) & kLanes;
    };
    std::uint64_t t = spread(dst) * (255 - (src >> 24)) + 0x0080008000800080ull;
    t = ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
    t += spread(src);
    // A lane past 255 (a source that is not quite premultiplied) stays at 255.
    const std::uint64_t carry = (t >> 8) & 0x0001000100010001ull;
    t = (t | (carry * 0xff)) & kLanes;
    return static_cast<std::uint32_t>(t | t >> 24);
}

// Source-over of `n` pixels of `line` onto `to`, one at a time. Inlined, as the next, into the
// loop over a sprite's rows: most rows are a few pixels.
[[gnu::always_inline]] inline void blendLinePlain(std::uint32_t* to, const std::uint32_t* line, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t src = line[i];
        if (src != 0) to[i] = src >> 24 == 255 ? src : over(src, to[i]);
    }
}

#if defined(__SSE2__)
// Four pixels at a time: the same arithmetic as over(), where (t + (t >> 8)) >> 8 is the high half
// of t * 257 for every 16-bit t. Each word's red and blue, and its alpha and green, are scaled in
// two halves of 16-bit lanes, so the pixels need no unpacking.
[[gnu::always_inline]] inline void blendLineSse2(std::uint32_t* to, const std::uint32_t* line, std::size_t n) {
    const __m128i low = _mm_set1_epi16(0xff), half = _mm_set1_epi16(0x80);
    const __m128i by257 = _mm_set1_epi16(257), ones = _mm_set1_epi32(-1);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // A clear quad leaves its pixels as they were: spans seldom hold one, so it is not looked for.
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
        auto* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i dst = _mm_loadu_si128(at);
        // 255 - alpha of each pixel, in both lanes of its word.
        __m128i keep = _mm_srli_epi16(_mm_xor_si128(src, ones), 8);
        keep = _mm_shufflehi_epi16(_mm_shufflelo_epi16(keep, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
        auto scaled = [&](__m128i d) { return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d, keep), half), by257); };
        const __m128i blueRed = scaled(_mm_and_si128(dst, low)), greenAlpha = scaled(_mm_srli_epi16(dst, 8));
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8)), src));
    }
    if (i < n) blendLinePlain(to + i, line + i, n - i);
}
#endif

using LineBlend = void (*)(std::uint32_t*, const std::uint32_t*, std::size_t);
using SpansBlend = void (*)(std::uint32_t*, std::ptrdiff_t, const std::uint32_t*, std::ptrdiff_t,
                            const SpriteShape::Span*, int);

// Row j of `rows` takes the pixels of spans[j] of `from` + j * `width` onto those of `to` + j * `stride`.
template <LineBlend blend>
void blendSpans(std::uint32_t* to, std::ptrdiff_t stride, const std::uint32_t* from, std::ptrdiff_t width,
                const SpriteShape::Span* spans, int rows) {
    for (const SpriteShape::Span* end = spans + rows; spans != end; ++spans, to += stride, from += width)
        if (spans->x0 < spans->x1) blend(to + spans->x0, from + spans->x0, static_cast<std::size_t>(spans->x1 - spans->x0));
}

// Blends the sprite drawn at its own size, target pixel (i, j) showing sprite pixel (i + dx, j + dy),
// over the target's columns [x0, x1) and rows [y0, y1), which lie over the sprite: each row takes
// its sprite row's span, read in place, by `blend`, which takes `quantum` pixels at once (a power
// of two); where every column shows (most flakes), by `whole`, each span as it is.
template <LineBlend blend, int quantum, SpansBlend whole = blendSpans<blend>>
void blendUnscaled(const PixelView& target, const Bitmap& sprite, const SpriteShape& shape, int dx, int dy,
                   const PixelBox& box) {
    const auto [x0, y0, x1, y1] = box;
    // Where a span's length is not a whole number of what the blend takes at once it is widened
    // over clear pixels of its row that lie inside the box: blending them changes nothing, and
    // saves the narrower steps.
    const int lowest = x0 + dx, highest = x1 + dx;
    if (lowest == 0 && highest == sprite.width) {
        whole(target.data + static_cast<std::size_t>(y0) * target.stride + x0, target.stride,
              sprite.pixels.data() + static_cast<std::size_t>(y0 + dy) * sprite.width, sprite.width,
              shape.rows.data() + (y0 + dy), y1 - y0);
        return;
    }
    for (int j = y0; j < y1; ++j) {
        const int row = j + dy;
        const SpriteShape::Span span = shape.rows[static_cast<std::size_t>(row)];
        int from = std::max(span.x0, lowest), to = std::min(span.x1, highest);
        if (from >= to) continue;
        if (const int short_ = -(to - from) & (quantum - 1)) {
            const int right = std::min(short_, highest - to);
            to += right;
            from -= std::min(short_ - right, from - lowest);
        }
        blend(target.data + static_cast<std::size_t>(j) * target.stride + (from - dx),
              sprite.pixels.data() + static_cast<std::size_t>(row) * sprite.width + from,
              static_cast<std::size_t>(to - from));
    }
}

// Source-over of one colour onto `n` pixels of `from`, written to `to` (the same line or another):
// over() with the colour's alpha and lanes fixed, one pixel at a time.
void blendColourLinePlain(std::uint32_t* to, const std::uint32_t* from, std::uint32_t colour, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) to[i] = over(colour, from[i]);
}

#if defined(__SSE2__)
// Four pixels at a time: (t + (t >> 8)) >> 8 is the high half of t * 257 for every t a channel
// product reaches.
void blendColourLineSse2(std::uint32_t* to, const std::uint32_t* from, std::uint32_t colour, std::size_t n) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), by257 = _mm_set1_epi16(0x0101);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    const __m128i add = _mm_set1_epi32(static_cast<int>(colour));
    auto scaled = [&](__m128i d) { return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d, keep), half), by257); };
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i low = scaled(_mm_unpacklo_epi8(dst, zero)), high = scaled(_mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_adds_epu8(_mm_packus_epi16(low, high), add));
    }
    if (i < n) blendColourLinePlain(to + i, from + i, colour, n - i);
}
#endif

// The blend of each path: a line of a sprite, a sprite at its own size, a line of one colour.
struct Blender {
    LineBlend line;
    void (*unscaled)(const PixelView&, const Bitmap&, const SpriteShape&, int, int, const PixelBox&);
    void (*colour)(std::uint32_t*, const std::uint32_t*, std::uint32_t, std::size_t);
    SpansBlend whole;  // a sprite at its own size whose rows with content all show
};

Blender blenderOf(BlendPath path) {
    switch (path) {
#if defined(__SSE2__)
        case BlendPath::Sse2:
            return {blendLineSse2, blendUnscaled<blendLineSse2, 4>, blendColourLineSse2, blendSpans<blendLineSse2>};
#endif
#if defined(ESCAPE_AVX2)
        // Sprites whose every column shows, lines of scaled ones and of one colour, eight pixels at a time.
        case BlendPath::Avx2:
            return {blendLineAvx2, blendUnscaled<blendLineSse2, 4, blendSpansAvx2>, blendColourLineAvx2, blendSpansAvx2};
#endif
        default:
            return {blendLinePlain, blendUnscaled<blendLinePlain, 1>, blendColourLinePlain, blendSpans<blendLinePlain>};
    }
}

Blender blender = blenderOf(blendPaths().back());

}  // namespace

std::vector<BlendPath> blendPaths() {
#if defined(ESCAPE_AVX2)
    __builtin_cpu_init();  // this may run from a static initialiser, before the one that reads the processor
    if (__builtin_cpu_supports("avx2")) return {BlendPath::Plain, BlendPath::Sse2, BlendPath::Avx2};
#endif
#if defined(__SSE2__)
    return {BlendPath::Plain, BlendPath::Sse2};
#else
    return {BlendPath::Plain};
#endif
}

void useBlendPath(BlendPath path) {
    const std::vector<BlendPath> paths = blendPaths();
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) return;
    blender = blenderOf(path);
}

SpriteShape spriteShape(const Bitmap& bitmap) {
    SpriteShape shape;
    const int w = bitmap.width, h = bitmap.height;
    if (w <= 0 || h <= 0 || bitmap.pixels.size() < static_cast<std::size_t>(w) * h) return shape;
    shape.rows.resize(static_cast<std::size_t>(h));
    PixelBox box{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        int x0 = 0, x1 = w;
        while (x0 < w && bitmap.at(x0, y) == 0) ++x0;
        if (x0 == w) continue;
        while (bitmap.at(x1 - 1, y) == 0) --x1;
        box = {std::min(box.x0, x0), std::min(box.y0, y), std::max(box.x1, x1), y + 1};
        // Widened over clear pixels to whole quads where the row has room: the blend of four at a
        // time then needs no narrower steps wherever the whole row is drawn.
        const int short_ = -(x1 - x0) & 3, right = std::min(short_, w - x1);
        shape.rows[static_cast<std::size_t>(y)] = {x0 - std::min(short_ - right, x0), x1 + right};
    }
    shape.content = box.empty() ? PixelBox{} : box;
    shape.opaque = std::all_of(bitmap.pixels.begin(), bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(w) * h,
                               [](std::uint32_t p) { return p >> 24 == 255; });
    return shape;
}

namespace {

// A sprite not at its own size: each target pixel takes the sprite pixel under its centre, through
// a table of columns. Apart from the flakes' path at their own size, which it would only slow.
[[gnu::noinline]] void blendSampled(const PixelView& target, const Bitmap& sprite, const SpriteShape& shape,
                                    double left, double top, double scaleX, double scaleY, const PixelBox& clip) {
    const PixelBox& content = shape.content;
    const double x0At = left + content.x0 * scaleX, x1At = left + content.x1 * scaleX;
    const double y0At = top + content.y0 * scaleY, y1At = top + content.y1 * scaleY;
    constexpr double kLargest = std::numeric_limits<double>::max();  // not infinite, not a NaN
    if (!(std::abs(x0At) <= kLargest && std::abs(x1At) <= kLargest && std::abs(y0At) <= kLargest &&
          std::abs(y1At) <= kLargest))
        return;
    // One pixel more on each side than the content covers: sampling decides the edges.
    const int x0 = std::max(std::max(clip.x0, 0), floorToPixel(x0At) - 1);
    const int y0 = std::max(std::max(clip.y0, 0), floorToPixel(y0At) - 1);
    const int x1 = std::min(std::min(clip.x1, target.width), ceilToPixel(x1At) + 1);
    const int y1 = std::min(std::min(clip.y1, target.height), ceilToPixel(y1At) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    const Axis across(left, scaleX, sprite.width), down(top, scaleY, sprite.height);
    const auto n = static_cast<std::size_t>(x1 - x0);
    thread_local std::vector<int> columns;
    thread_local std::vector<std::uint32_t> line;
    columns.resize(n);
    line.resize(n);
    for (std::size_t i = 0; i < n; ++i) columns[i] = across.index(x0 + static_cast<int>(i));
    const auto blend = blender.line;
    for (int j = y0; j < y1; ++j) {
        const int row = down.index(j);
        if (row < 0) continue;
        const std::uint32_t* from = sprite.pixels.data() + static_cast<std::size_t>(row) * sprite.width;
        // The row as the target sees it, clear where no sprite pixel lies under a pixel's centre.
        for (std::size_t i = 0; i < n; ++i) line[i] = columns[i] < 0 ? 0 : from[columns[i]];
        blend(target.data + static_cast<std::size_t>(j) * target.stride + x0, line.data(), n);
    }
}


}  // namespace

void blendSprite(PixelView target, const Bitmap& sprite, const SpriteShape& shape, double left, double top,
                 double scaleX, double scaleY, PixelBox clip) {
    const PixelBox& content = shape.content;
    if (!target.data || content.empty() || !(scaleX > 0) || !(scaleY > 0)) return;
    if (shape.rows.size() != static_cast<std::size_t>(sprite.height) || content.x1 > sprite.width) return;
    if (sprite.pixels.size() < static_cast<std::size_t>(sprite.width) * sprite.height) return;
    // At its own size the sprite covers whole target pixels, its rows with content, its columns
    // all (room for widening a span): nothing to round. Far away it is not at its own size.
    if (std::abs(left) < 1e9 && std::abs(top) < 1e9) {
        const Axis across(left, scaleX, sprite.width), down(top, scaleY, sprite.height);
        if (across.unscaled() && down.unscaled()) {
            const int dx = across.shift(), dy = down.shift();
            const int x0 = std::max(std::max(clip.x0, 0), -dx), x1 = std::min(std::min(clip.x1, target.width), sprite.width - dx);
            const int y0 = std::max(std::max(clip.y0, 0), content.y0 - dy);
            const int y1 = std::min(std::min(clip.y1, target.height), content.y1 - dy);
            if (x0 >= x1 || y0 >= y1) return;
            // Over an opaque pixel source-over gives the source: a copy, several times faster.
            if (shape.opaque)
                copyPixels(target, {const_cast<std::uint32_t*>(sprite.pixels.data()), sprite.width, sprite.width, sprite.height},
                           -dx, -dy, {x0, y0, x1, y1});
            else
                blender.unscaled(target, sprite, shape, dx, dy, {x0, y0, x1, y1});
            return;
        }
    }
    blendSampled(target, sprite, shape, left, top, scaleX, scaleY, clip);
}

SpriteBatch::SpriteBatch(PixelView target, PixelBox clip)
    : target_(target),
      clip_(clip),
      box_{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width), std::min(clip.y1, target.height)} {}

void SpriteBatch::blend(const Bitmap& sprite, const SpriteShape& shape, double left, double top, double scaleX,
                      double scaleY) {
    if (!target_.data || box_.empty()) return;
    // The sprites of a run share a few bitmaps: the one checked last is taken as it is.
    if (&sprite != checked_ || &shape != checkedShape_) {
        checked_ = &sprite;
        checkedShape_ = &shape;
        fits_ = !shape.content.empty() && !shape.opaque && shape.rows.size() == static_cast<std::size_t>(sprite.height) &&
                shape.content.x1 <= sprite.width &&
                sprite.pixels.size() >= static_cast<std::size_t>(sprite.width) * sprite.height;
    }
    if (!fits_ || scaleX != 1 || scaleY != 1 || !(std::abs(left) < 1e9) || !(std::abs(top) < 1e9)) {
        blendSprite(target_, sprite, shape, left, top, scaleX, scaleY, clip_);
        return;
    }
    const int dx = Axis(left, 1, sprite.width).shift(), dy = Axis(top, 1, sprite.height).shift();
    const PixelBox& content = shape.content;
    const PixelBox at{-dx, content.y0 - dy, sprite.width - dx, content.y1 - dy};
    if (at.x0 >= box_.x0 && at.y0 >= box_.y0 && at.x1 <= box_.x1 && at.y1 <= box_.y1) {
        blender.whole(target_.data + static_cast<std::size_t>(at.y0) * target_.stride + at.x0, target_.stride,
                      sprite.pixels.data() + static_cast<std::size_t>(content.y0) * sprite.width, sprite.width,
                      shape.rows.data() + content.y0, content.y1 - content.y0);
        return;
    }
    const PixelBox in{std::max(at.x0, box_.x0), std::max(at.y0, box_.y0), std::min(at.x1, box_.x1),
                      std::min(at.y1, box_.y1)};
    if (!in.empty()) blender.unscaled(target_, sprite, shape, dx, dy, in);
}

void blendColour(PixelView target, std::uint32_t colour, PixelBox box, PixelView under) {
    const bool apart = under.data != nullptr;
    const int x0 = std::max(box.x0, 0), x1 = std::min({box.x1, target.width, apart ? under.width : target.width});
    const int y0 = std::max(box.y0, 0), y1 = std::min({box.y1, target.height, apart ? under.height : target.height});
    if (!target.data || x0 >= x1 || y0 >= y1) return;
    const auto n = static_cast<std::size_t>(x1 - x0);
    if (!apart) under = target;
    auto row = [x0](PixelView v, int y) { return v.data + static_cast<std::size_t>(y) * v.stride + x0; };
    if (colour >> 24 == 255) {
        // Copying a line of the colour writes faster than storing it pixel by pixel.
        thread_local std::vector<std::uint32_t> line;
        line.assign(n, colour);
        for (int y = y0; y < y1; ++y) std::copy_n(line.data(), n, row(target, y));
    } else if (colour == 0) {
        if (apart)
            for (int y = y0; y < y1; ++y) std::copy_n(row(under, y), n, row(target, y));
    } else {
        const auto blend = blender.colour;
        for (int y = y0; y < y1; ++y) blend(row(target, y), row(under, y), colour, n);
    }
}

namespace {

// Calls line(to, from, n) for each row of `from` (its top-left corner at (left, top)) in `clip`.
template <typename Line>
void eachRowOver(PixelView target, PixelView from, int left, int top, PixelBox clip, Line line) {
    const int x0 = std::max({clip.x0, 0, left}), x1 = std::min({clip.x1, target.width, left + from.width});
    const int y0 = std::max({clip.y0, 0, top}), y1 = std::min({clip.y1, target.height, top + from.height});
    if (!target.data || !from.data || x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y)
        line(target.data + static_cast<std::size_t>(y) * target.stride + x0,
             from.data + static_cast<std::size_t>(y - top) * from.stride + (x0 - left), static_cast<std::size_t>(x1 - x0));
}

}  // namespace

void copyPixels(PixelView target, PixelView from, int left, int top, PixelBox clip) {
    eachRowOver(target, from, left, top, clip,
                [](std::uint32_t* to, const std::uint32_t* line, std::size_t n) { std::copy_n(line, n, to); });
}

void blendPixels(PixelView target, PixelView from, int left, int top, PixelBox clip) {
    eachRowOver(target, from, left, top, clip, blender.line);
}

}  // namespace esc
