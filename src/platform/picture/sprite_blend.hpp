// Small premultiplied bitmaps (the snow's flakes) composited straight into a target's pixels,
// source-over and unsmoothed, without a drawing library: a frame of snow draws thousands of them,
// and a library call per flake costs more than the flake's few dozen pixels. Beside them, the two
// large operations a library does slower than plain loops: an opaque picture copied, and one
// colour (a fade curtain) laid over an area.
//
// Each target pixel takes the sprite pixel under its centre, as a nearest-sample drawing library
// does, so that a renderer may draw some sprites by hand and the rest through its library with the
// same result. Must not depend on a backend.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture/bitmap.hpp"

namespace esc {

// Premultiplied ARGB pixels owned by someone else; `stride` counts pixels, not bytes.
struct PixelView {
    std::uint32_t* data = nullptr;
    int stride = 0;
    int width = 0, height = 0;
};

// A rectangle of whole pixels, half-open: [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// How the pixels are blended: one at a time, four at a time where the build has SSE2, or eight at
// a time where the processor also has AVX2, with the same result. The widest there is is used.
enum class BlendPath { Plain, Sse2, Avx2 };
// Those this build and processor have, narrowest first.
std::vector<BlendPath> blendPaths();
// Blends by `path` from now on, if it is one of blendPaths(); for tests and benchmarks that
// compare them.
void useBlendPath(BlendPath path);

// What of a sprite shows: the smallest box holding every pixel that is not fully transparent
// (empty when there is none) and, for each row, the span from its first such pixel to its last,
// widened over clear pixels to a whole number of quads where the row has room (x0 >= x1 when the
// row is clear). A clear pixel leaves the target as it was, so only the spans are blended; a
// flake's picture is mostly clear margin, left for its blur. Made once per bitmap.
struct SpriteShape {
    struct Span {
        int x0 = 0, x1 = 0;
    };
    PixelBox content;
    std::vector<Span> rows;
    // Every pixel fully opaque (a background picture): drawn at its own size it is copied.
    bool opaque = false;
};
SpriteShape spriteShape(const Bitmap& bitmap);

// Draws `sprite` scaled by (scaleX, scaleY), both positive, with its top-left corner at (left, top)
// in target pixels, into the pixels of `target` inside `clip`. `shape` is spriteShape(sprite):
// only the target pixels over it are visited.
void blendSprite(PixelView target, const Bitmap& sprite, const SpriteShape& shape, double left, double top,
                 double scaleX, double scaleY, PixelBox clip);

// Blends many sprites, one after another, into one target within one clip, each as blendSprite
// does: what they share (the clip cut to the target, the bitmap checked last) is worked out once,
// and a sprite at its own size that lies wholly inside is blended straight. For the snow's
// thousands of flakes a frame; the target must outlive the batch.
class SpriteBatch {
public:
    SpriteBatch(PixelView target, PixelBox clip);
    void blend(const Bitmap& sprite, const SpriteShape& shape, double left, double top, double scaleX, double scaleY);

private:
    PixelView target_;
    PixelBox clip_, box_;
    const Bitmap* checked_ = nullptr;
    const SpriteShape* checkedShape_ = nullptr;
    bool fits_ = false;  // the checked bitmap and shape belong together, and the shape shows and is not opaque
};

// Source-over of the premultiplied pixel `colour` onto every pixel of `box` (within the target):
// onto the target's own pixels, or, given `under` of the target's size, onto those of `under`,
// written into the target.
void blendColour(PixelView target, std::uint32_t colour, PixelBox box, PixelView under = {});

// Copies the pixels of `from` (its top-left corner at (left, top) in target pixels) that fall in
// `clip` over the target's, as drawing an opaque picture does.
void copyPixels(PixelView target, PixelView from, int left, int top, PixelBox clip);

// The same for a picture with translucent pixels: those of `from` in `clip` laid source-over
// onto the target's, as drawing it at full alpha on whole pixels does.
void blendPixels(PixelView target, PixelView from, int left, int top, PixelBox clip);

}  // namespace esc
