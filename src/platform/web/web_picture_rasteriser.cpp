/*
 * Draws a picture over a bitmap by a round trip through straight RGBA bytes. draw() copies the
 * target's pixels out, lets the page draw over the copy in place, and converts them back only when
 * the page reports success. On every failure the target stays as it was and the returned text
 * names the file and the reason; an empty optional means no error.
 */
#include "platform/web/web_picture_rasteriser.hpp"

#include <emscripten/emscripten.h>

#include "platform/web/web_pixels.hpp"

namespace {

// Draws over the straight RGBA pixels in place; the answer codes are kDrawn and the failures below.
EM_JS(int, escRasterise, (const char* path, double bx, double by, double bw, double bh, double a, double b,
                          double c, double d, double e, double f, int width, int height, unsigned char* rgba), {
    return Module.escapeCanvas.rasterise(UTF8ToString(path), [bx, by, bw, bh], [a, b, c, d, e, f], width, height,
                                         rgba);
});

// These numbers are shared with the page's rasterise() and must change together with it.
constexpr int kDrawn = 0;
constexpr int kUnknown = 1;
constexpr int kNotYet = 2;
constexpr int kBroken = 3;
constexpr int kUnreadable = 4;

}  // namespace

namespace esc {

std::optional<std::string> WebPictureRasteriser::draw(const std::string& svgFile, const Rect& box,
                                                      const Matrix& toTarget, Bitmap& target) {
    const std::string prefix = svgDir_ + "/";
    // The slash in the prefix keeps a sibling folder out: with "art/svg", "art/svg2/a.svg" is
    // refused, while "art/svg/b/a.svg" goes to the page as "b/a.svg".
    if (!svgFile.starts_with(prefix)) return svgFile + ": not a picture of the art (" + svgDir_ + ")";
    // A target without pixels counts as drawn, and the page is not asked.
    if (target.width <= 0 || target.height <= 0) return std::nullopt;
    std::vector<unsigned char> rgba = straightRgba(target);
    const std::string path = svgFile.substr(prefix.size());
    const int answer = escRasterise(path.c_str(), box.x, box.y, box.w, box.h, toTarget.a, toTarget.b, toTarget.c,
                                    toTarget.d, toTarget.tx, toTarget.ty, target.width, target.height, rgba.data());
    switch (answer) {
    case kDrawn: setFromStraightRgba(target, rgba); return std::nullopt;
    case kUnknown: return svgFile + ": not a picture of the library";
    case kNotYet: return svgFile + ": the browser has not loaded it yet";
    case kBroken: return svgFile + ": the browser cannot load it";
    case kUnreadable: return svgFile + ": the browser does not let its pixels be read";
    default: return svgFile + ": the page gave an unknown answer";
    }
}

}  // namespace esc
