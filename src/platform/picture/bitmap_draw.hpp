// Drawing into premultiplied bitmaps without a backend: filled circles (the snow's default flake)
// and one bitmap drawn into another through a matrix (the snow's snapshot of its last picture).
//
// Both composite source-over onto what the target already holds, like drawing into transparent
// bitmap data; pixels outside the target are dropped. Must not depend on a backend.
#pragma once

#include <cstdint>

#include "platform/picture/bitmap.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

// Fills the circle of `radius` pixels around `centre` (target pixel coordinates, pixel (i, j)
// covering [i, i + 1) x [j, j + 1)) with the colour 0xRRGGBB, its edge anti-aliased over one pixel.
void fillCircle(Bitmap& target, Point centre, double radius, std::uint32_t rgb);

// Draws `source` into `target`; `toTarget` maps source pixel coordinates to target pixel
// coordinates. Smoothing samples bilinearly, otherwise the nearest source pixel is taken.
void drawBitmap(Bitmap& target, const Bitmap& source, const Matrix& toTarget, bool smoothing = true);

}  // namespace esc
