/*
 * Applies blur and glow to a premultiplied bitmap in place, and works out the margin they need.
 * The filters run in list order, each reading the pixels the one before it left, which is why
 * filterMargin adds up their reaches instead of taking the largest.
 */
#include "platform/render/filter_effects.hpp"

#include <algorithm>
#include <cmath>

#include "platform/picture/bitmap_blur.hpp"

namespace esc {
namespace {

// Coloured, strengthened blur of the content's alpha, with the content drawn over it.
void glow(Bitmap& content, const GlowFilter& g, double scaleX, double scaleY) {
    Bitmap halo(content.width, content.height);
    for (std::size_t i = 0; i < content.pixels.size(); ++i) halo.pixels[i] = content.pixels[i] & 0xff000000u;
    boxBlur(halo, g.blurX * scaleX, g.blurY * scaleY, g.quality);

    const double r = (g.color >> 16 & 0xff), gr = (g.color >> 8 & 0xff), b = (g.color & 0xff);
    const double strength = std::max(0.0, g.strength) / 255.0, opacity = std::clamp(g.alpha, 0.0, 1.0);
    for (std::size_t i = 0; i < halo.pixels.size(); ++i) {
        std::uint32_t src = content.pixels[i];
        // The cap comes before the opacity, so strength cannot push the halo past g.alpha: a halo
        // alpha of 128 at strength 2 gives 1.004, capped to 1, then 0.5 at g.alpha 0.5.
        double a = std::min(1.0, (halo.pixels[i] >> 24) * strength) * opacity;
        // Premultiplied "over": content + halo * (1 - content alpha).
        double keep = 1.0 - (src >> 24) / 255.0;
        auto mix = [&](int shift, double colour) {
            double v = ((src >> shift) & 0xff) + colour * a * keep;
            return static_cast<std::uint32_t>(std::min(255.0, v + 0.5)) << shift;
        };
        content.pixels[i] = mix(24, 255) | mix(16, r) | mix(8, gr) | mix(0, b);
    }
}

}  // namespace

int filterMargin(const std::vector<Filter>& filters, double scaleX, double scaleY) {
    double margin = 0;
    for (const Filter& f : filters) {
        const FilterSpread s = spreadOf(f);
        // A spread of 4 at scale 2 with quality 3 adds 3 * (8 / 2 + 1) = 15 pixels; a quality of
        // zero or less adds nothing.
        margin += std::max(0, s.quality) * (std::max(s.x * scaleX, s.y * scaleY) / 2 + 1);
    }
    return static_cast<int>(std::ceil(margin));
}

void applyFilters(Bitmap& content, const std::vector<Filter>& filters, double scaleX, double scaleY) {
    for (const Filter& f : filters) {
        if (const auto* blur = std::get_if<BlurFilter>(&f))
            boxBlur(content, blur->blurX * scaleX, blur->blurY * scaleY, blur->quality);
        else
            glow(content, std::get<GlowFilter>(f), scaleX, scaleY);
    }
}

}  // namespace esc
