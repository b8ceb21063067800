// The item catalogue: every object the player can carry, by its item id from 1 to 65, with its
// name, the flag that records its pick-up, how it leaves the bar and, for the examined items, the
// close-up panel frame that shows it. Every other module names items through these look-ups
// instead of repeating ids.
//
// Depends on the game state store only (the flags are its fields); must not depend on the shell,
// the bar or any clip.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "state/my_var.hpp"

namespace esc {

inline constexpr int kItemCount = 65;  // the shell's `total`: ids run from 1 to it inclusive
// The grinder: each colour hole on the game board hands it back while a flower is left to colour.
inline constexpr int kAmbi = 19;

// How an item leaves the inventory bar.
enum class ItemUse {
    ConsumedAtOnce,  // the first successful drop removes it
    MultiUse,        // stays until every one of its uses is done (knife, hammer, crowbar, spoon)
    Lens,            // stays after each use until the symbol dial lock is solved
    CloseUp,         // never dragged: a press opens the close-up panel on its frame
    Stacked,         // collected in pieces, one bar slot with a counter
    Reserved,        // has an item clip and a proxy frame but is never given
};

struct ItemInfo {
    int id = 0;
    std::string_view name;      // the stem of its flags and handlers (`knife`, `paper1`)
    bool* taken = nullptr;      // its `_taken` flag in MyVar; null for stacked and reserved ids
    ItemUse kind = ItemUse::ConsumedAtOnce;
    int panelFrame = 0;         // close-up items: the panel frame showing it (2 to 13), else 0
    // Close-up items and the lens: the flag set when it leaves the bar (its product picked up, or
    // the puzzle it is the clue of solved). Item 19 has none: it leaves and comes back by colours.
    bool* leftBy = nullptr;
};

// A stacked item: its pieces, their markers and placement flags, and its piece counter.
struct StackInfo {
    int id = 0;
    std::string_view stem;                  // `Round`, `Symbol`, `Stick`, `Nail`: the stem of its operations
    int pieces = 0;
    std::array<Number*, 4> markers{};       // `round1` ..: 1 once that piece was picked up
    std::array<bool*, 4> placed{};          // `round1_hit` ..: that piece is in place
    bool* complete = nullptr;               // `round_hit`: the whole set is in place
    Number* counter = nullptr;              // `RoundCount`: pieces now held

    std::span<Number* const> markerList() const { return {markers.data(), static_cast<std::size_t>(pieces)}; }
    std::span<bool* const> placedList() const { return {placed.data(), static_cast<std::size_t>(pieces)}; }
    bool allPlaced() const;
};

// A multi-use tool: it comes back to the bar while any of its use flags is still false.
struct MultiUseInfo {
    int id = 0;
    int uses = 0;
    std::array<bool*, 4> used{};  // `knife1_hit` .. `knife4_hit`

    bool allUsed() const;
};

// The catalogue row of an id, or null for an id outside 1..65.
const ItemInfo* itemInfo(int id);
// The stack of a stacked id (9, 10, 21, 63), or null.
const StackInfo* stackOf(int id);
// The use flags of a multi-use tool (1, 38, 44, 61), or null.
const MultiUseInfo* multiUseOf(int id);
const std::array<StackInfo, 4>& stacks();

bool isStacked(int id);
bool isCloseUpItem(int id);
// The close-up panel frame of an examined item, 0 for every other id.
int panelFrameOf(int id);
// The item's name, empty for an unknown id; the reserved ids are named "reserved".
std::string_view nameOf(int id);
// The `_taken` flag of a single item, or null.
bool* takenFlagOf(int id);

// The instance name of the item's clip in the bar: "md" followed by the id.
std::string itemClipName(int id);
// The id in an item clip's name ("md17" -> 17), or 0 if the name is not of that form.
int itemIdOfClipName(std::string_view name);

}  // namespace esc
