// The web build's picture rasteriser: draws an SVG picture of the art into a bitmap through the
// browser, synchronously, from the image the page has already decoded (the page fetches every
// picture of the library in the background from the start; web_canvas.js). A picture that has not
// arrived yet cannot be drawn: the call says so and asks for it at once, so a later call finds it.
// Web build only; must not depend on game code.
#pragma once

#include <optional>
#include <string>

#include "platform/picture/picture_rasteriser.hpp"

namespace esc {

class WebPictureRasteriser final : public PictureRasteriser {
public:
    // `svgDir` is the library's picture folder: files are named by their path in it.
    explicit WebPictureRasteriser(std::string svgDir) : svgDir_(std::move(svgDir)) {}

    std::optional<std::string> draw(const std::string& svgFile, const Rect& box, const Matrix& toTarget,
                                    Bitmap& target) override;

private:
    std::string svgDir_;
};

}  // namespace esc
