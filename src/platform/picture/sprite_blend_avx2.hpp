// The sprite blend eight pixels at a time, for processors with AVX2. Its source file alone is built
// with those instructions enabled, and sprite_blend.cpp chooses it only where the processor has
// them; so that no code built for AVX2 is shared with the rest of the program (an inline function
// the linker could keep in its AVX2 form), the file calls no inline function of another header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/picture/sprite_blend.hpp"

namespace esc {

// Source-over of `n` premultiplied pixels of `line` onto `to`, rounded as over() in sprite_blend.cpp.
void blendLineAvx2(std::uint32_t* to, const std::uint32_t* line, std::size_t n);

// The same over `rows` rows: row j takes the pixels of spans[j] of `from` + j * `width` onto those
// of `to` + j * `stride`.
void blendSpansAvx2(std::uint32_t* to, std::ptrdiff_t stride, const std::uint32_t* from, std::ptrdiff_t width,
                    const SpriteShape::Span* spans, int rows);

// Source-over of the premultiplied pixel `colour` onto `n` pixels of `from`, written to `to` (the
// same line or another), rounded as over() in sprite_blend.cpp.
void blendColourLineAvx2(std::uint32_t* to, const std::uint32_t* from, std::uint32_t colour, std::size_t n);

}  // namespace esc
