// Turning a picture file of the art (SVG) into pixels, for code that draws into bitmaps itself
// (the snow's flake samples). The front end provides the backend; game code only sees this
// interface. Must not depend on game code or on a backend.
#pragma once

#include <optional>
#include <string>

#include "platform/picture/bitmap.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

class PictureRasteriser {
public:
    virtual ~PictureRasteriser() = default;

    // Draws the SVG file, its view stretched to `box` (in the picture's own coordinates), into
    // `target` through `toTarget` (picture coordinates to target pixels), source-over. Returns a
    // message naming the file when it cannot be drawn; the target is then left as it was.
    virtual std::optional<std::string> draw(const std::string& svgFile, const Rect& box, const Matrix& toTarget,
                                            Bitmap& target) = 0;
};

}  // namespace esc
