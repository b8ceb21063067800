#include "platform/runtime/draw_state.hpp"

#include <algorithm>
#include <cmath>

namespace esc {

std::optional<DrawState> drawStateOf(const Clip& c, const Matrix& parent, double parentAlpha) {
    if (!c.visible()) return std::nullopt;
    const double a = std::min(1.0, parentAlpha * c.alpha());
    if (!(a > 0)) return std::nullopt;
    const Matrix m = parent * c.localMatrix();
    // Only a matrix that can be inverted can be drawn through.
    const double det = m.a * m.d - m.b * m.c;
    if (!(std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty)))
        return std::nullopt;
    return DrawState{m, a};
}

}  // namespace esc
