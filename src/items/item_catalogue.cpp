/*
 * Fixed tables describe the carried items, and small look-ups answer questions about them by id.
 * The rows hold pointers to the game state's flags and counters, not copies, so a test made
 * through a row sees the value of that moment. Look-ups hand out pointers to the tables' own rows,
 * which last as long as the program; an id without a row gives null, 0 or an empty name instead of
 * an error. The stacked and multi-use tables add detail to rows of the main table and are joined
 * to it by id alone, so a change of id or kind has to be made in both.
 */
#include "items/item_catalogue.hpp"

#include <algorithm>
#include <charconv>

namespace esc {

namespace {

using U = ItemUse;
using M = MyVar;

// One row per id, in id order: name, pick-up flag, how it leaves the bar, close-up panel frame and
// the flag that marks its leaving.
const std::array<ItemInfo, kItemCount> kItems{{
    {1, "knife", &M::knife_taken, U::MultiUse},
    {2, "paper", &M::paper_taken, U::CloseUp, 2, &M::puzzle},
    {3, "key", &M::key_taken, U::CloseUp, 3, &M::key1_taken},
    {4, "wood1", &M::wood1_taken},
    {5, "wood2", &M::wood2_taken},
    {6, "wood3", &M::wood3_taken},
    {7, "wood4", &M::wood4_taken},
    {8, "iron", &M::iron_taken},
    {9, "round", nullptr, U::Stacked},
    {10, "symbol", nullptr, U::Stacked},
    {11, "red", &M::red_taken},
    {12, "pink", &M::pink_taken},
    {13, "yellow1", &M::yellow1_taken},
    {14, "reserved", nullptr, U::Reserved},
    {15, "reserved", nullptr, U::Reserved},
    {16, "cutter", &M::cutter_taken},
    {17, "egg", &M::egg_taken},
    {18, "axe", &M::axe_taken},
    {19, "ambi", &M::ambi_taken, U::CloseUp, 12},
    {20, "bowl", &M::bowl_taken},
    {21, "stick", nullptr, U::Stacked},
    {22, "lamp", &M::lamp_taken},
    {23, "bug", &M::bug_taken, U::CloseUp, 9, &M::spoon_taken},
    {24, "note", &M::note_taken, U::CloseUp, 8, &M::symboldone},
    {25, "magnet", &M::magnet_taken},
    {26, "sissor", &M::sissor_taken},
    {27, "tool", &M::tool_taken},
    {28, "game", &M::game_taken, U::CloseUp, 7, &M::colordone},
    {29, "rope", &M::rope_taken},
    {30, "rice", &M::rice_taken},
    {31, "pot", &M::pot_taken},
    {32, "ladder", &M::ladder_taken},
    {33, "fire", &M::fire_taken},
    {34, "drim", &M::drim_taken},
    {35, "tool2", &M::tool2_taken, U::CloseUp, 5, &M::ropehook_taken},
    {36, "broom", &M::broom_taken},
    {37, "shavel", &M::shavel_taken},
    {38, "hammer", &M::hammer_taken, U::MultiUse},
    {39, "flower1", &M::flower1_taken},
    {40, "flower2", &M::flower2_taken},
    {41, "flower3", &M::flower3_taken},
    {42, "yellow", &M::yellow_taken, U::CloseUp, 6, &M::vill_taken},
    {43, "arrow", &M::arrow_taken},
    {44, "crowbar", &M::crowbar_taken, U::MultiUse},
    {45, "bottle", &M::bottle_taken, U::CloseUp, 11, &M::paper1_taken},
    {46, "box", &M::box_taken, U::CloseUp, 10, &M::lens_taken},
    {47, "yellowstick", &M::yellowstick_taken},
    {48, "tool4", &M::tool4_taken},
    {49, "spary", &M::spary_taken},
    {50, "stone1", &M::stone1_taken},
    {51, "stone2", &M::stone2_taken},
    {52, "stone3", &M::stone3_taken},
    {53, "stone4", &M::stone4_taken},
    {54, "stone5", &M::stone5_taken},
    {55, "lase", &M::lase_taken},
    {56, "blade", &M::blade_taken},
    {57, "key1", &M::key1_taken},
    {58, "pin", &M::pin_taken},
    {59, "ropehook", &M::ropehook_taken},
    {60, "vill", &M::vill_taken},
    {61, "spoon", &M::spoon_taken, U::MultiUse},
    {62, "lens", &M::lens_taken, U::Lens, 0, &M::symboldone},
    {63, "nail", nullptr, U::Stacked},
    {64, "kambi", &M::kambi_taken, U::CloseUp, 4, &M::pin_taken},
    {65, "paper1", &M::paper1_taken, U::CloseUp, 13, &M::wisdom},
}};

// The piece count must equal the number of flags listed in each group: the spans are cut to it,
// and the slots behind it stay null. Round fills 2 of 4 slots, so a count of 3 would make
// allPlaced() read through a null pointer.
const std::array<StackInfo, 4> kStacks{{
    {9, "Round", 2, {&M::round1, &M::round2}, {&M::round1_hit, &M::round2_hit}, &M::round_hit, &M::RoundCount},
    {10, "Symbol", 3, {&M::symbol1, &M::symbol2, &M::symbol3},
     {&M::symbol1_hit, &M::symbol2_hit, &M::symbol3_hit}, &M::symbol_hit, &M::SymbolCount},
    {21, "Stick", 4, {&M::stick1, &M::stick2, &M::stick3, &M::stick4},
     {&M::stick1_hit, &M::stick2_hit, &M::stick3_hit, &M::stick4_hit}, &M::stick_hit, &M::StickCount},
    {63, "Nail", 4, {&M::nail1, &M::nail2, &M::nail3, &M::nail4},
     {&M::nail1_hit, &M::nail2_hit, &M::nail3_hit, &M::nail4_hit}, &M::nail_hit, &M::NailCount},
}};

// The second number is how many flags follow, and allUsed() reads exactly that many; the crowbar's
// 2 keeps it off the two null slots.
const std::array<MultiUseInfo, 4> kMultiUse{{
    {1, 4, {&M::knife1_hit, &M::knife2_hit, &M::knife3_hit, &M::knife4_hit}},
    {38, 3, {&M::hammer1_hit, &M::hammer2_hit, &M::hammer3_hit}},
    {44, 2, {&M::crowbar1_hit, &M::crowbar2_hit}},
    {61, 2, {&M::spoon1_hit, &M::spoon2_hit}},
}};

// Follows every pointer without a null check, so callers pass only the filled part of an array. An
// empty span counts as all set.
bool allSet(std::span<bool* const> flags) {
    return std::all_of(flags.begin(), flags.end(), [](const bool* f) { return *f; });
}

}  // namespace

// Works from the flags of the single pieces and neither reads nor sets `complete`.
bool StackInfo::allPlaced() const { return allSet(placedList()); }

bool MultiUseInfo::allUsed() const { return allSet({used.data(), static_cast<std::size_t>(uses)}); }

// The row is found by position, not by comparing ids: id 65 reads index 64, while 0 and 66 give
// null. A row out of id order would therefore answer for the wrong item.
const ItemInfo* itemInfo(int id) {
    if (id < 1 || id > kItemCount) return nullptr;
    return &kItems[static_cast<std::size_t>(id - 1)];
}

const StackInfo* stackOf(int id) {
    // The loop variable has to be a reference, because its address is returned and must be that of
    // the table's row.
    for (const auto& s : kStacks)
        if (s.id == id) return &s;
    return nullptr;
}

const MultiUseInfo* multiUseOf(int id) {
    for (const auto& m : kMultiUse)
        if (m.id == id) return &m;
    return nullptr;
}

const std::array<StackInfo, 4>& stacks() { return kStacks; }

// Decided by the stack table, not by the row's `kind`.
bool isStacked(int id) { return stackOf(id) != nullptr; }

// Frame 0 means no panel, so the lens, whose row spells out a 0 only to reach the field after it,
// is not a close-up item.
bool isCloseUpItem(int id) { return panelFrameOf(id) != 0; }

int panelFrameOf(int id) {
    const ItemInfo* i = itemInfo(id);
    return i ? i->panelFrame : 0;
}

std::string_view nameOf(int id) {
    const ItemInfo* i = itemInfo(id);
    return i ? i->name : std::string_view{};
}

// The pointer leads to the live flag, so writing through it changes the game state. Null covers
// both an unknown id and a row without such a flag, so callers must test it.
bool* takenFlagOf(int id) {
    const ItemInfo* i = itemInfo(id);
    return i ? i->taken : nullptr;
}

std::string itemClipName(int id) { return "md" + std::to_string(id); }

// The whole rest of the name has to be a number: "md" alone, "md17x" and a number too large for an
// int give 0.
int itemIdOfClipName(std::string_view name) {
    if (name.size() < 3 || name.substr(0, 2) != "md") return 0;
    int id = 0;
    auto digits = name.substr(2);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return 0;
    // The range test comes last because the parser also accepts a minus sign: "md-3" parses to -3
    // and "md66" to 66, and both end as 0 here.
    return itemInfo(id) ? id : 0;
}

}  // namespace esc
