/*
 * Composites circles and bitmaps onto a premultiplied bitmap in software. Both drawing functions
 * take the same path: the shape's bounds go through clipTo, which picks the target pixels to
 * visit, and each one the shape reaches is handed to blend as four fractional channels. Bitmap::at
 * checks no bounds, so that clipping is what keeps the target indices in range. Channels stay
 * doubles until blend rounds them, once per pixel drawn.
 */
#include "platform/picture/bitmap_draw.hpp"

#include <algorithm>
#include <cmath>

namespace esc {
namespace {

// Source-over of a premultiplied pixel given as four channels in [0, 255].
void blend(std::uint32_t& dst, double a, double r, double g, double b) {
    if (a <= 0) return;
    // With a = 127.5 over an opaque pixel, keep is 0.5 and alpha becomes 127.5 + 127.5 + 0.5,
    // clamped to 255.
    const double keep = 1 - a / 255;
    auto mix = [keep](double s, std::uint32_t d) {
        return static_cast<std::uint32_t>(std::clamp(s + d * keep + 0.5, 0.0, 255.0));
    };
    const std::uint32_t na = mix(a, dst >> 24);
    // A colour above its alpha is no longer premultiplied; rounding must not make one.
    const std::uint32_t nr = std::min(na, mix(r, (dst >> 16) & 0xff));
    const std::uint32_t ng = std::min(na, mix(g, (dst >> 8) & 0xff));
    const std::uint32_t nb = std::min(na, mix(b, dst & 0xff));
    dst = na << 24 | nr << 16 | ng << 8 | nb;
}

struct PixelSpan {
    int x0, y0, x1, y1;  // half-open
};

// Rounds outwards so that partly covered pixels are included; a shape wholly off the target gives
// an empty span, and the callers' loops do not run.
PixelSpan clipTo(const Bitmap& target, double left, double top, double right, double bottom) {
    return {std::max(0, static_cast<int>(std::floor(left))), std::max(0, static_cast<int>(std::floor(top))),
            std::min(target.width, static_cast<int>(std::ceil(right))),
            std::min(target.height, static_cast<int>(std::ceil(bottom)))};
}

}  // namespace

void fillCircle(Bitmap& target, Point centre, double radius, std::uint32_t rgb) {
    if (radius <= 0) return;
    // 8 x 8 samples per pixel: even a flake a fraction of a pixel across gets its true weight.
    constexpr int kSub = 8;
    const double r2 = radius * radius;
    const PixelSpan span = clipTo(target, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    const double red = (rgb >> 16) & 0xff, green = (rgb >> 8) & 0xff, blue = rgb & 0xff;
    for (int j = span.y0; j < span.y1; ++j) {
        for (int i = span.x0; i < span.x1; ++i) {
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                const double dy = j + (sy + 0.5) / kSub - centre.y;
                for (int sx = 0; sx < kSub; ++sx) {
                    const double dx = i + (sx + 0.5) / kSub - centre.x;
                    if (dx * dx + dy * dy <= r2) ++inside;
                }
            }
            if (inside == 0) continue;
            // Scaling colour and alpha by the same cover keeps the pixel premultiplied: 32 of 64
            // samples inside turn red 255 into 127.5 under alpha 127.5.
            const double cover = static_cast<double>(inside) / (kSub * kSub);
            blend(target.at(i, j), 255 * cover, red * cover, green * cover, blue * cover);
        }
    }
}

void drawBitmap(Bitmap& target, const Bitmap& source, const Matrix& toTarget, bool smoothing) {
    if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
    // Walking the target and mapping each pixel centre back to the source leaves no holes when the
    // picture is enlarged or turned.
    const Matrix toSource = toTarget.inverted();
    const Rect area = toTarget.apply(Rect{0, 0, static_cast<double>(source.width), static_cast<double>(source.height)});
    const PixelSpan span = clipTo(target, area.x, area.y, area.x + area.w, area.y + area.h);
    const int w = source.width, h = source.height;
    auto channels = [](std::uint32_t p, double weight, double acc[4]) {
        acc[0] += (p >> 24) * weight;
        acc[1] += ((p >> 16) & 0xff) * weight;
        acc[2] += ((p >> 8) & 0xff) * weight;
        acc[3] += (p & 0xff) * weight;
    };
    for (int j = span.y0; j < span.y1; ++j) {
        for (int i = span.x0; i < span.x1; ++i) {
            const Point s = toSource.apply(Point{i + 0.5, j + 0.5});
            // Only target pixels whose centre falls on the source are drawn, so edges stay hard.
            if (s.x < 0 || s.y < 0 || s.x >= w || s.y >= h) continue;
            double acc[4] = {0, 0, 0, 0};
            if (smoothing) {
                // Source pixel centres lie at half coordinates: s.x = 2.25 gives u = 1.75, so
                // pixel 1 weighs a quarter and pixel 2 three quarters.
                const double u = s.x - 0.5, v = s.y - 0.5;
                const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
                const double fu = u - u0, fv = v - v0;
                // Near an edge a neighbour lies outside, as u0 = -1 at s.x = 0.25; clamping
                // repeats the edge pixel.
                auto px = [&](int x, int y) { return source.at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
                channels(px(u0, v0), (1 - fu) * (1 - fv), acc);
                channels(px(u0 + 1, v0), fu * (1 - fv), acc);
                channels(px(u0, v0 + 1), (1 - fu) * fv, acc);
                channels(px(u0 + 1, v0 + 1), fu * fv, acc);
            } else {
                channels(source.at(static_cast<int>(s.x), static_cast<int>(s.y)), 1, acc);
            }
            blend(target.at(i, j), acc[0], acc[1], acc[2], acc[3]);
        }
    }
}

}  // namespace esc
