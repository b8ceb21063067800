// The first step of drawing a clip, the same for every renderer: the matrix and the alpha it is
// drawn with under its parent, or nothing when it would show nothing (hidden, fully transparent,
// or scaled to nothing, which no backend can draw through). Must not depend on any backend.
#pragma once

#include <optional>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

struct DrawState {
    Matrix matrix;  // stage-to-device, the parent's times the clip's own
    double alpha;   // the parent's times the clip's own, at most 1
};

std::optional<DrawState> drawStateOf(const Clip& c, const Matrix& parent, double parentAlpha);

}  // namespace esc
