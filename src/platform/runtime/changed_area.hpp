// The part of a target that changed between two frames, so a renderer redraws only that.
//
// A renderer lists what a frame draws as parts, in drawing order: each picture, bitmap or text
// drawn on its own, or a clip drawn as a whole through a layer (a fade over several parts, a
// filter), each with its bounds on the target and a fingerprint of everything that decides its
// pixels (what it shows, where, how large, how opaque). Comparing the list with the last frame's,
// a part that appeared, went, changed or moved in the stacking order marks its bounds (old and
// new). The marks are kept as tiles of kTile pixels; the changed area is the marked tiles, merged
// into rectangles. Must not depend on game code or on a backend.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

struct DrawnPart {
    Rect bounds;  // on the target, in pixels
    std::uint64_t print = 0;
    // A part drawn as many small pieces (a layer of flakes) lists their bounds, within `bounds`:
    // when it changes, only they are marked, not all that lies between them.
    std::vector<Rect> pieces;
};

class ChangedArea {
public:
    static constexpr int kTile = 32;
    // Past this share of the target changed, the whole of it is drawn (one pass is cheaper then).
    static constexpr double kWholeShare = 0.6;

    // Compares this frame's parts with the last frame's on a target of width x height pixels.
    // `whole` marks everything (a new target, a new size, something drawn outside the parts).
    // Returns the last frame's parts, done with: a caller may fill the next frame's list into
    // them, and reuse what they hold (a frame of snow lists thousands of pieces).
    std::vector<DrawnPart> update(std::vector<DrawnPart> parts, int width, int height, bool whole);

    bool empty() const { return marked_ == 0; }
    // Nothing to compare with, or most of the target changed: draw all of it.
    bool whole() const { return whole_; }
    // The changed area as rectangles in pixels, cut to the target (the whole target when whole()).
    const std::vector<Rect>& rects() const { return rects_; }
    // Whether a part with these bounds lies (partly) in the changed area.
    bool touches(const Rect& bounds) const;
    // The changed share of the target, 0 to 1.
    double share() const;
    // How many of this frame's first parts are the last frame's, unchanged and in the same order
    // (none after a whole() forced by the caller or a new size).
    std::size_t steadyLead() const { return steadyLead_; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);   // no further old part
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-2);  // a free slot
    void mark(const Rect& bounds);
    void mark(const DrawnPart& part);
    void mergeRects();
    // The print table of last_: each print's slot holds its first unmatched old part.
    void indexLastPrints();
    std::size_t slotOf(std::uint64_t print) const;
    std::size_t* firstOldOf(std::uint64_t print);

    std::vector<DrawnPart> last_;
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<unsigned char> tiles_;
    int marked_ = 0;
    bool past_ = false;  // so much is marked that the whole target is drawn whatever else is
    bool whole_ = true;
    std::size_t steadyLead_ = 0;
    std::vector<Rect> rects_;
    std::vector<std::uint64_t> slotPrints_;
    std::vector<std::size_t> slotFirst_;  // per slot: an index into last_, kNone or kEmpty
    std::vector<std::size_t> next_;       // per old part: the next old part of its print, or kNone
    std::vector<bool> matched_;
};

// A box, in the text field's own units, that holds what a renderer draws for `text` laid out as
// the text painters lay it out (lines of '\n', words wrapped to box.w when positive), without the
// font's metrics: every glyph is taken as at most one em wide, every line 1.5 em high.
Rect textExtent(const std::string& text, const Rect& box, const TextStyle& style);

// Fingerprints for DrawnPart, in the manner of FNV-1a: numbers a 64-bit word at a time, other data
// a byte at a time.
class PrintMixer {
public:
    PrintMixer& add(double v) {
        if (v == 0) v = 0;  // -0 and 0 draw the same
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return add(bits);
    }
    // A whole word at a time: a frame of snow mixes thousands of places. Multiplying by an odd
    // number is one to one, so two prints that differ in one word never meet.
    PrintMixer& add(std::uint64_t v) {
        hash_ = (hash_ ^ v) * 1099511628211ull;
        return *this;
    }
    PrintMixer& add(const void* data, std::size_t size);
    PrintMixer& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
    PrintMixer& add(const Rect& r) { return add(r.x).add(r.y).add(r.w).add(r.h); }
    PrintMixer& add(const std::string& s) { return add(std::uint64_t(s.size())).add(s.data(), s.size()); }
    PrintMixer& add(const Filter& f);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace esc
