// Bitmaps to and from the canvas's image data: the runtime's bitmaps hold premultiplied ARGB words,
// canvas image data straight (not premultiplied) RGBA bytes. Web build only; must not depend on
// game code.
#pragma once

#include <vector>

#include "platform/picture/bitmap.hpp"

namespace esc {

std::vector<unsigned char> straightRgba(const Bitmap& bitmap);
// Replaces the pixels of `bitmap` (of the same size) with the image data.
void setFromStraightRgba(Bitmap& bitmap, const std::vector<unsigned char>& rgba);

}  // namespace esc
