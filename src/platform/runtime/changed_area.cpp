/*
 * Works out which tiles of a target differ between two frames by pairing the prints of their lists
 * of drawn parts. Each update resets the tile grid, marks whatever has no partner or lost its
 * place in the order, keeps the new list for the next comparison and then turns the tiles into
 * rectangles. The queries read that result, so they describe the latest update until the next one.
 * The print mixing and the text box supply values that such parts carry.
 */
#include "platform/runtime/changed_area.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace esc {

// The bytes go in without their count, so "ab" then "c" gives the same print as "a" then "bc".
// Data of varying length needs its size mixed in first, as the string overload does.
PrintMixer& PrintMixer::add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;
    }
    return *this;
}

// The leading 1 or 2 keeps a blur and a glow apart. A new alternative in Filter needs its own
// number and branch here, since std::get throws for a kind it does not hold.
PrintMixer& PrintMixer::add(const Filter& f) {
    if (const auto* blur = std::get_if<BlurFilter>(&f))
        return add(std::uint64_t(1)).add(blur->blurX).add(blur->blurY).add(std::uint64_t(blur->quality));
    const auto& glow = std::get<GlowFilter>(f);
    return add(std::uint64_t(2)).add(std::uint64_t(glow.color)).add(glow.alpha).add(glow.blurX).add(glow.blurY)
        .add(glow.strength).add(std::uint64_t(glow.quality));
}

Rect textExtent(const std::string& text, const Rect& box, const TextStyle& style) {
    const double em = std::max(0.0, style.size);
    double lines = 0, widest = 0, longestWord = 0;
    std::size_t start = 0;
    // The test is <=, so empty text still counts one line and a trailing '\n' adds an empty one.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // This counts bytes, so a character of several UTF-8 bytes is taken wider than one em.
        const double chars = static_cast<double>(end - start);
        widest = std::max(widest, chars * em);
        std::size_t word = start;
        // Running i up to end itself closes the last word, which has no space after it.
        for (std::size_t i = start; i <= end; ++i)
            if (i == end || text[i] == ' ') {
                longestWord = std::max(longestWord, static_cast<double>(i - word) * em);
                word = i + 1;
            }
        // Wrapping at words leaves gaps at line ends, hence one line more than the plain division:
        // 11 characters of size 20 in a box 100 wide give ceil(2.2) + 1 = 4 lines.
        lines += box.w > 0 ? std::max(1.0, std::ceil(chars * em / box.w)) + 1 : 1;
        start = end + 1;
    }
    const double width = box.w > 0 ? std::max(box.w, longestWord) : widest;
    // Centred or right-aligned text wider than its field spills out on the left as well.
    const double spill = box.w > 0 ? width - box.w : 0;
    // A word of 8 characters at size 20 in a box 100 wide makes width 160 and spill 60, so the
    // result starts 80 left of the box and is 160 + 120 + 40 = 320 wide.
    return {box.x - spill - em, box.y - em, width + 2 * spill + 2 * em, lines * 1.5 * em + 2 * em};
}

std::vector<DrawnPart> ChangedArea::update(std::vector<DrawnPart> parts, int width, int height, bool whole) {
    whole = whole || width != width_ || height != height_;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounds up so that a partial tile at the edge counts: 100 pixels take (100 + 31) / 32 = 4
    // columns.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    marked_ = 0;
    past_ = false;
    steadyLead_ = 0;
    if (!whole)
        while (steadyLead_ < parts.size() && steadyLead_ < last_.size() &&
               parts[steadyLead_].print == last_[steadyLead_].print &&
               parts[steadyLead_].bounds == last_[steadyLead_].bounds)
            ++steadyLead_;
    if (whole) {
        std::fill(tiles_.begin(), tiles_.end(), 1);
        marked_ = columns_ * rows_;
    } else {
        // Each new part takes the first unmatched old part of the same print. One that matches an
        // old part drawn before one already matched has moved in the stacking order. The old parts
        // of one print are chained in drawing order from their slot of the print table.
        indexLastPrints();
        matched_.assign(last_.size(), false);
        std::size_t latest = 0;
        bool any = false;
        for (const DrawnPart& part : parts) {
            std::size_t* head = firstOldOf(part.print);
            if (!head || *head == kNone) {
                mark(part);
                continue;
            }
            const std::size_t at = *head;
            *head = next_[at];
            matched_[at] = true;
            // With old parts A B C and new parts C A B, C matches index 2, then A at 0 and B at 1
            // lie below it and are marked. C itself is not, as marking the parts that fell behind
            // covers the places where the overlap changed.
            if (any && at < latest) mark(part);
            else latest = at;
            any = true;
        }
        // An old part left unmatched has gone or changed. For a changed one this marks the old
        // bounds, while its new print marked the new bounds in the loop above.
        for (std::size_t i = 0; i < last_.size(); ++i)
            if (!matched_[i]) mark(last_[i]);
    }
    // Only now may the lists change places: the marking above reads the old parts through last_,
    // and the indices in next_ and matched_ refer to them.
    std::swap(last_, parts);
    whole_ = whole || share() > kWholeShare;
    mergeRects();
    return parts;
}

// An open-addressed table kept from frame to frame: a frame of snow has thousands of parts, and a
// node per part in a standard map cost more than comparing them.
void ChangedArea::indexLastPrints() {
    // A power of two lets a mask wrap the probing, and at least twice as many slots as parts
    // leaves free ones to end each search. 20 parts take 64 slots.
    std::size_t capacity = 16;
    while (capacity < 2 * last_.size()) capacity *= 2;
    slotPrints_.resize(capacity);
    // Only slotFirst_ is cleared. Prints left in slotPrints_ from an earlier frame do no harm,
    // because a slot's print counts only when slotFirst_ is not kEmpty.
    slotFirst_.assign(capacity, kEmpty);
    next_.assign(last_.size(), kNone);
    // Going backwards puts the lowest index at the head of each chain: for one print at 1 and 4, 4
    // goes in first, then 1 with next_[1] = 4.
    for (std::size_t i = last_.size(); i-- > 0;) {
        const std::uint64_t print = last_[i].print;
        std::size_t slot = slotOf(print);
        while (slotFirst_[slot] != kEmpty && slotPrints_[slot] != print) slot = (slot + 1) & (capacity - 1);
        if (slotFirst_[slot] != kEmpty) next_[i] = slotFirst_[slot];
        slotPrints_[slot] = print;
        slotFirst_[slot] = i;
    }
}

std::size_t ChangedArea::slotOf(std::uint64_t print) const {
    // The high bits of a multiplicative hash are its best mixed.
    return static_cast<std::size_t>((print * 0x9e3779b97f4a7c15ull) >> 32) & (slotPrints_.size() - 1);
}

// The pointer lets update() move the head on as old parts are used up. A used-up slot holds kNone,
// not kEmpty, so that searches for other prints still probe past it.
std::size_t* ChangedArea::firstOldOf(std::uint64_t print) {
    const std::size_t mask = slotPrints_.size() - 1;
    for (std::size_t slot = slotOf(print);; slot = (slot + 1) & mask) {
        if (slotFirst_[slot] == kEmpty) return nullptr;
        if (slotPrints_[slot] == print) return &slotFirst_[slot];
    }
}

void ChangedArea::mark(const DrawnPart& part) {
    if (part.pieces.empty()) {
        mark(part.bounds);
        return;
    }
    for (const Rect& piece : part.pieces) {
        if (past_) return;
        mark(piece);
    }
}

void ChangedArea::mark(const Rect& bounds) {
    // Past the share drawn whole, more marks change nothing: a frame of snow marks thousands.
    if (past_ || bounds.empty()) return;
    // The right and bottom tiles are inclusive, so bounds ending exactly at pixel 64 also mark
    // tile 2. Bounds wholly past the far edge give left > right, or top > bottom, and mark
    // nothing.
    const int left = std::max(0, static_cast<int>(std::floor(bounds.x)) / kTile);
    const int top = std::max(0, static_cast<int>(std::floor(bounds.y)) / kTile);
    const int right = std::min(columns_ - 1, static_cast<int>(std::ceil(bounds.x + bounds.w)) / kTile);
    const int bottom = std::min(rows_ - 1, static_cast<int>(std::ceil(bounds.y + bounds.h)) / kTile);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            unsigned char& tile = tiles_[static_cast<std::size_t>(y) * columns_ + x];
            // Counting a tile only the first time keeps marked_ equal to the number of set tiles,
            // which share() relies on.
            if (!tile) ++marked_;
            tile = 1;
        }
    past_ = share() > kWholeShare;
}

// Rounds to tiles just as mark() does, so the two must be changed together. The whole_ test comes
// first because marking may have stopped early and left tiles unset.
bool ChangedArea::touches(const Rect& bounds) const {
    if (whole_) return true;
    if (bounds.empty() || marked_ == 0) return false;
    const int left = std::max(0, static_cast<int>(std::floor(bounds.x)) / kTile);
    const int top = std::max(0, static_cast<int>(std::floor(bounds.y)) / kTile);
    const int right = std::min(columns_ - 1, static_cast<int>(std::ceil(bounds.x + bounds.w)) / kTile);
    const int bottom = std::min(rows_ - 1, static_cast<int>(std::ceil(bounds.y + bounds.h)) / kTile);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (tiles_[static_cast<std::size_t>(y) * columns_ + x]) return true;
    return false;
}

double ChangedArea::share() const {
    return tiles_.empty() ? 0 : static_cast<double>(marked_) / static_cast<double>(tiles_.size());
}

void ChangedArea::mergeRects() {
    rects_.clear();
    if (whole_) {
        if (width_ > 0 && height_ > 0) rects_.push_back({0, 0, double(width_), double(height_)});
        return;
    }
    // Runs of marked tiles along each row; a run exactly under one of the row above extends it.
    std::vector<std::size_t> above;  // rects_ of the row above, by index
    for (int y = 0; y < rows_; ++y) {
        std::vector<std::size_t> row;
        for (int x = 0; x < columns_;) {
            if (!tiles_[static_cast<std::size_t>(y) * columns_ + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns_ && tiles_[static_cast<std::size_t>(y) * columns_ + x]) ++x;
            const double left = start * kTile, right = std::min(x * kTile, width_);
            const double top = y * kTile, bottom = std::min((y + 1) * kTile, height_);
            // Exact comparison of doubles works here because the edges are whole pixel numbers.
            auto same = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                return rects_[i].x == left && rects_[i].x + rects_[i].w == right;
            });
            if (same != above.end()) {
                rects_[*same].h = bottom - rects_[*same].y;
                row.push_back(*same);
            } else {
                rects_.push_back({left, top, right - left, bottom - top});
                row.push_back(rects_.size() - 1);
            }
        }
        // A row without marks leaves this empty, so a rectangle does not grow across a gap.
        above = std::move(row);
    }
}

}  // namespace esc
