// The glow and blur filters applied to a clip's drawn content, on a premultiplied bitmap.
//
// Filter amounts are in stage pixels and are scaled by the stage's stretch to the surface, so a
// filter looks the same at any window size; the clip's own scale does not change them. Must not
// depend on game code.
#pragma once

#include <vector>

#include "platform/picture/bitmap.hpp"
#include "platform/runtime/clip.hpp"

namespace esc {

// How far, in device pixels, the filters may spread the content beyond its bounds.
int filterMargin(const std::vector<Filter>& filters, double scaleX, double scaleY);

// Applies the filters in order to `content`, which holds the clip drawn with a margin of at least
// filterMargin() around it.
void applyFilters(Bitmap& content, const std::vector<Filter>& filters, double scaleX, double scaleY);

}  // namespace esc
