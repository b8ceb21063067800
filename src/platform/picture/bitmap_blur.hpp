// Box blur of premultiplied bitmaps: the blur and glow filters and the snow flakes use it.
//
// Each pass is a horizontal box of width blurX followed by a vertical box of width blurY, in
// pixels; fractional widths weigh the two outermost pixels by the fraction, so a blur grows
// smoothly with its amount. Pixels beyond the edges count as transparent, so the caller leaves a
// margin of about quality * blur / 2 where the blur may spread. Must not depend on a backend.
#pragma once

#include "platform/picture/bitmap.hpp"

namespace esc {

// Blurs the bitmap in place with `quality` passes (0 or less: unchanged). A width of 1 or less
// leaves that direction sharp.
void boxBlur(Bitmap& bitmap, double blurX, double blurY, int quality);

}  // namespace esc
