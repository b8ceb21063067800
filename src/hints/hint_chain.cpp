/*
 * Holds the hint route as one fixed table of steps and finds the step to hint at by testing that
 * table against the live game state. The counting helpers add up the markers of items picked up
 * piece by piece; the rows call them, or read flags directly, through plain function pointers.
 * Nothing is cached: a lookup runs the tests afresh from the top, so row order is priority. A row
 * therefore has to stand below the rows that mark its prerequisites done. Rows are handed out by
 * address, which lets callers tell by pointer whether the step has changed.
 */
#include "hints/hint_chain.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "state/my_var.hpp"

namespace esc::hints {

namespace {

using M = MyVar;
using A = Action;

// Prerequisite of the rows that wait for nothing, such as "take-knife". The lookup calls a row's
// possible test without checking the pointer for null, so even a free step needs a function here.
// Such a row is passed over only once its done test holds: "take-bowl" is open from the start, yet
// it is not hinted at while "take-knife" above it is still undone.
bool always() { return true; }

// Pieces of a stacked item: a piece's marker is set when it is picked and stays set after it is
// placed (the item's counter, by contrast, falls back when the pieces are used).
int picked(std::initializer_list<Number> markers) {
    // std::ranges' algorithms are missing from the web build's standard library.
    return static_cast<int>(std::count_if(markers.begin(), markers.end(), [](Number m) { return m != 0; }));
}
// Gives 0 to 4: how many nails were picked, not which ones. The rows that collect them therefore
// end at rising totals: 1 for "take-nail-f1", 2 for "take-nail-f2" and 4 for "take-nails-f3",
// which covers two nails. With three markers set, the first two rows are done, the f3 row is not,
// and "nails-main" stays closed because it asks for exactly 4. A further marker in this list would
// let the total pass 4 and break that equality, so the list and the rows must change together.
int nails() { return picked({M::nail1, M::nail2, M::nail3, M::nail4}); }
// Gives 0 to 4, with one collecting row for each total. The first two sticks are free to take, the
// third waits for `ladder_hit` and the fourth for `vill_hit`, so those rows stand far down the
// table, below the steps that set these flags. At a total of 2, "take-stick-f2-shelf" is the next
// stick row still undone. "sticks-f4" opens at exactly 4, the highest total this list can give.
int sticks() { return picked({M::stick1, M::stick2, M::stick3, M::stick4}); }
// Gives 0 to 2. Both pieces belong to a single row, "take-rounds", so a total of 1 changes nothing
// for the hints: that row stays undone until the second piece is picked, and "rounds-f3" opens at
// the same total of 2. Testing for equality is enough because the list has just two markers.
int rounds() { return picked({M::round1, M::round2}); }
// Gives 0 to 3. The first symbol has no Take row: the puzzle row "lock-f4" counts as done as soon
// as the total reaches 1. "take-symbol-main" then ends at 2 and "take-symbol-slab" at 3, which is
// also what opens "symbols-f4". Because only the total counts, moving one of these rows in the
// table means setting its threshold again to match the new order.
int symbols() { return picked({M::symbol1, M::symbol2, M::symbol3}); }

// Rows: id, action, scene, spot, item, item dropped onto it, possible, done.
const std::array kChain = std::to_array<Step>({
    // First lap, "main" to "f5".
    {"take-knife", A::Take, "main", "", 1, 0, always, [] { return M::knife_taken; }},
    {"knife-main", A::Use, "main", "m2", 1, 0, [] { return M::knife_taken; }, [] { return M::knife1_hit; }},
    {"take-paper", A::Take, "main", "m2", 2, 0, [] { return M::knife1_hit; }, [] { return M::paper_taken; }},
    {"take-rounds", A::Take, "main", "m2", 9, 0, [] { return M::knife1_hit; },
     [] { return rounds() == 2; }},
    {"read-paper", A::Examine, "", "", 2, 0, [] { return M::paper_taken; }, [] { return M::clue1; }},
    {"covers-main", A::Press, "main", "m4", 0, 0, always, [] { return M::click1 && M::click2; }},
    {"take-bowl", A::Take, "f1", "", 20, 0, always, [] { return M::bowl_taken; }},
    {"take-lamp", A::Take, "f1", "", 22, 0, always, [] { return M::lamp_taken; }},
    {"take-ambi", A::Take, "f1", "", 19, 0, always, [] { return M::ambi_taken; }},
    {"take-nail-f1", A::Take, "f1", "", 63, 0, always, [] { return nails() >= 1; }},
    {"take-stick-f1", A::Take, "f1", "", 21, 0, always, [] { return sticks() >= 1; }},
    {"knife-f1", A::Use, "f1", "m9", 1, 0, [] { return M::knife_taken; }, [] { return M::knife2_hit; }},
    {"take-tool", A::Take, "f2", "", 27, 0, always, [] { return M::tool_taken; }},
    {"take-sissor", A::Take, "f2", "", 26, 0, always, [] { return M::sissor_taken; }},
    {"take-nail-f2", A::Take, "f2", "", 63, 0, always, [] { return nails() >= 2; }},
    {"take-stick-f2", A::Take, "f2", "", 21, 0, always, [] { return sticks() >= 2; }},
    {"bowl-f2", A::Use, "f2", "m4", 20, 0, [] { return M::bowl_taken; }, [] { return M::bowl_hit; }},
    {"take-rice", A::Take, "f2", "m4", 30, 0, [] { return M::bowl_hit; }, [] { return M::rice_taken; }},
    {"knife-f2", A::Use, "f2", "m2", 1, 0, [] { return M::knife_taken; }, [] { return M::knife3_hit; }},
    {"take-rope", A::Take, "f2", "m2", 29, 0, [] { return M::knife3_hit; }, [] { return M::rope_taken; }},
    {"take-pot", A::Take, "f2", "m5", 31, 0, always, [] { return M::pot_taken; }},
    {"take-shavel", A::Take, "f3", "", 37, 0, always, [] { return M::shavel_taken; }},
    {"take-nails-f3", A::Take, "f3", "", 63, 0, always, [] { return nails() >= 4; }},
    {"sissor-f3", A::Use, "f3", "m6", 26, 0, [] { return M::sissor_taken; }, [] { return M::sissor_hit; }},
    {"take-flower1", A::Take, "f3", "m6", 39, 0, [] { return M::sissor_hit; }, [] { return M::flower1_taken; }},
    {"take-flower2", A::Take, "f3", "m6", 40, 0, [] { return M::sissor_hit; }, [] { return M::flower2_taken; }},
    {"take-flower3", A::Take, "f3", "m6", 41, 0, [] { return M::sissor_hit; }, [] { return M::flower3_taken; }},
    {"rounds-f3", A::Use, "f3", "m2", 9, 0, [] { return rounds() == 2; },
     [] { return M::round_hit; }},
    {"take-drim", A::Take, "f3", "m2", 34, 0, [] { return M::round_hit; }, [] { return M::drim_taken; }},
    {"take-crowbar", A::Take, "f4", "", 44, 0, always, [] { return M::crowbar_taken; }},
    {"drim-f4", A::Use, "f4", "m5", 34, 0, [] { return M::drim_taken; }, [] { return M::drim_hit; }},
    {"take-yellowstick", A::Take, "f5", "", 47, 0, always, [] { return M::yellowstick_taken; }},
    {"take-bottle", A::Take, "f5", "", 45, 0, always, [] { return M::bottle_taken; }},
    {"knife-f5", A::Use, "f5", "m3", 1, 0, [] { return M::knife_taken; }, [] { return M::knife4_hit; }},
    {"take-lase", A::Take, "f5", "m3", 55, 0, [] { return M::knife4_hit; }, [] { return M::lase_taken; }},
    {"open-bottle", A::Examine, "", "", 45, 0, [] { return M::bottle_taken; }, [] { return M::paper1_taken; }},
    {"read-paper1", A::Examine, "", "", 65, 0, [] { return M::paper1_taken; }, [] { return M::clue2; }},
    // Back, "f5" to "main".
    {"lock-f4", A::Solve, "f4", "m6", 0, 0, [] { return M::clue2 && M::knife2_hit; },
     [] { return symbols() >= 1; }},
    {"crowbar-f3", A::Use, "f3", "m3", 44, 0, [] { return M::crowbar_taken; }, [] { return M::crowbar2_hit; }},
    {"take-tool2", A::Take, "f3", "m3", 35, 0, [] { return M::crowbar2_hit; }, [] { return M::tool2_taken; }},
    {"yellowstick-f3", A::Use, "f3", "m7", 47, 0, [] { return M::yellowstick_taken; }, [] { return M::yellow_hit; }},
    {"take-yellow", A::Take, "f3", "m7", 42, 0, [] { return M::yellow_hit; }, [] { return M::yellow_taken; }},
    {"ropehook", A::Examine, "", "", 35, 29, [] { return M::tool2_taken && M::rope_taken; },
     [] { return M::ropehook_taken; }},
    {"rice-f1", A::Use, "f1", "m4", 30, 0, [] { return M::rice_taken; }, [] { return M::rice_hit; }},
    {"take-egg", A::Take, "f1", "m4", 17, 0, [] { return M::rice_hit; }, [] { return M::egg_taken; }},
    {"shavel-f1", A::Use, "f1", "m7", 37, 0, [] { return M::shavel_taken; }, [] { return M::shavel_hit; }},
    {"take-note", A::Take, "f1", "m7", 24, 0, [] { return M::shavel_hit; }, [] { return M::note_taken; }},
    {"crowbar-main", A::Use, "main", "m5", 44, 0, [] { return M::crowbar2_hit; }, [] { return M::crowbar1_hit; }},
    {"egg-main", A::Use, "main", "m5", 17, 0, [] { return M::crowbar1_hit && M::egg_taken; },
     [] { return M::egg_hit; }},
    {"take-symbol-main", A::Take, "main", "m5", 10, 0, [] { return M::egg_hit; },
     [] { return symbols() >= 2; }},
    // Out again, with the hammer.
    {"ropehook-water", A::Use, "f5", "water", 59, 0, [] { return M::ropehook_taken; },
     [] { return M::ropehook_hit; }},
    {"take-box", A::Take, "f5", "water", 46, 0, [] { return M::ropehook_hit; }, [] { return M::box_taken; }},
    {"open-box", A::Examine, "", "", 46, 0, [] { return M::box_taken; }, [] { return M::lens_taken; }},
    {"lens-note", A::Examine, "", "", 24, 62, [] { return M::note_taken && M::lens_taken; },
     [] { return M::lens_hit; }},
    {"lock-f3", A::Solve, "f3", "m5", 0, 0, [] { return M::lens_hit; }, [] { return M::hammer_taken; }},
    {"hammer-main", A::Use, "main", "m3", 38, 0, [] { return M::hammer_taken; }, [] { return M::hammer1_hit; }},
    {"take-woods", A::Take, "main", "m3", 4, 0, [] { return M::hammer1_hit; },
     [] { return M::wood1_taken && M::wood2_taken && M::wood3_taken && M::wood4_taken; }},
    {"nails-main", A::Use, "main", "m4", 63, 0, [] { return M::click1 && M::click2 && nails() == 4; },
     [] { return M::nail_hit; }},
    {"hammer-nails", A::Use, "main", "m4", 38, 0, [] { return M::nail_hit; }, [] { return M::hammer2_hit; }},
    {"take-ladder", A::Take, "main", "m4", 32, 0, [] { return M::hammer2_hit; }, [] { return M::ladder_taken; }},
    {"ladder-f2", A::Use, "f2", "ll", 32, 0, [] { return M::ladder_taken; }, [] { return M::ladder_hit; }},
    {"take-stick-f2-shelf", A::Take, "f2", "m6", 21, 0, [] { return M::ladder_hit; },
     [] { return sticks() >= 3; }},
    {"woods-f3", A::Use, "f3", "m1", 4, 0, [] { return M::wood1_taken; }, [] { return M::wood_hit; }},
    {"pot-f3", A::Use, "f3", "m1", 31, 0, [] { return M::wood_hit; }, [] { return M::oil_hit; }},
    {"lamp-f3", A::Use, "f3", "m1", 22, 0, [] { return M::oil_hit; }, [] { return M::lamp_hit; }},
    {"tool-f3", A::Use, "f3", "m1", 27, 0, [] { return M::lamp_hit; }, [] { return M::eduki_hit; }},
    {"take-fire", A::Take, "f3", "m1", 33, 0, [] { return M::eduki_hit; }, [] { return M::fire_taken; }},
    {"hammer-f5", A::Use, "f5", "m1", 38, 0, [] { return M::hammer2_hit; }, [] { return M::hammer3_hit; }},
    {"take-stones", A::Take, "f5", "m1", 50, 0, [] { return M::hammer3_hit; },
     [] { return M::stone1_taken && M::stone2_taken && M::stone3_taken && M::stone4_taken && M::stone5_taken; }},
    {"fire-f5", A::Use, "f5", "m2", 33, 0, [] { return M::fire_taken; }, [] { return M::tools_hit; }},
    {"take-tool4", A::Take, "f5", "m2", 48, 0, [] { return M::tools_hit; }, [] { return M::tool4_taken; }},
    {"tool4-f5", A::Use, "f5", "m5", 48, 0, [] { return M::tool4_taken; }, [] { return M::clue3; }},
    {"lock-f5", A::Solve, "f5", "m4", 0, 0, [] { return M::clue3 && M::drim_hit; }, [] { return M::blade_taken; }},
    {"tiles-f5", A::Solve, "f5", "m6", 0, 0, [] { return M::clue1; }, [] { return M::spary_taken; }},
    {"stones-main", A::Use, "main", "m7", 50, 0, [] { return M::stone1_taken; }, [] { return M::stone_hit; }},
    {"take-symbol-slab", A::Take, "main", "m7", 10, 0, [] { return M::stone_hit; },
     [] { return symbols() >= 3; }},
    {"blade-f1", A::Use, "f1", "m2", 56, 0, [] { return M::blade_taken; }, [] { return M::blade_hit; }},
    {"take-kambi", A::Take, "f1", "m2", 64, 0, [] { return M::blade_hit; }, [] { return M::kambi_taken; }},
    {"symbols-f4", A::Use, "f4", "m4", 10, 0, [] { return symbols() == 3; }, [] { return M::symbol_hit; }},
    {"take-arrow", A::Take, "f4", "m4", 43, 0, [] { return M::symbol_hit; }, [] { return M::arrow_taken; }},
    {"string-bow", A::Examine, "", "", 42, 55, [] { return M::yellow_taken && M::lase_taken; },
     [] { return M::lase_hit; }},
    {"arrow-bow", A::Examine, "", "", 42, 43, [] { return M::lase_hit && M::arrow_taken; },
     [] { return M::vill_taken; }},
    {"bow-tree", A::Use, "f4", "tree", 60, 0, [] { return M::vill_taken; }, [] { return M::vill_hit; }},
    {"take-stick-tree", A::Take, "f4", "m3", 21, 0, [] { return M::vill_hit; },
     [] { return sticks() >= 4; }},
    {"sticks-f4", A::Use, "f4", "m2", 21, 0, [] { return sticks() == 4; },
     [] { return M::stick_hit; }},
    {"lock-f1", A::Solve, "f1", "m3", 0, 0, [] { return M::stick_hit; }, [] { return M::axe_taken; }},
    {"axe-f1", A::Use, "f1", "m8", 18, 0, [] { return M::axe_taken; }, [] { return M::axe_hit; }},
    // The plank the axe took off hides the button panel's order; the panel opens only once it is seen.
    {"plank-f1", A::Press, "f1", "m8", 0, 0, [] { return M::axe_hit; }, [] { return M::click4; }},
    {"panel-f2", A::Solve, "f2", "m3", 0, 0, [] { return M::axe_hit; }, [] { return M::game_taken; }},
    {"make-red", A::Examine, "", "", 19, 39, [] { return M::ambi_taken && M::flower1_taken; },
     [] { return M::red_taken; }},
    {"red-board", A::Examine, "", "", 28, 11, [] { return M::game_taken && M::red_taken; },
     [] { return M::red_hit; }},
    {"make-pink", A::Examine, "", "", 19, 40, [] { return M::red_hit && M::flower2_taken; },
     [] { return M::pink_taken; }},
    {"pink-board", A::Examine, "", "", 28, 12, [] { return M::pink_taken; }, [] { return M::pink_hit; }},
    {"make-yellow", A::Examine, "", "", 19, 41, [] { return M::pink_hit && M::flower3_taken; },
     [] { return M::yellow1_taken; }},
    {"yellow-board", A::Examine, "", "", 28, 13, [] { return M::yellow1_taken; }, [] { return M::yellow1_hit; }},
    {"lock-main", A::Solve, "main", "m6", 0, 0, [] { return M::red_hit && M::pink_hit && M::yellow1_hit; },
     [] { return M::iron_taken; }},
    {"iron-f1", A::Use, "f1", "m6", 8, 0, [] { return M::iron_taken; }, [] { return M::pipe_hit; }},
    {"take-bug", A::Take, "f1", "m6", 23, 0, [] { return M::pipe_hit; }, [] { return M::bug_taken; }},
    {"open-bug", A::Examine, "", "", 23, 0, [] { return M::bug_taken; }, [] { return M::spoon_taken; }},
    {"spoon-f3", A::Use, "f3", "m4", 61, 0, [] { return M::spoon_taken; }, [] { return M::spoon_hit; }},
    {"take-broom", A::Take, "f3", "m4", 36, 0, [] { return M::spoon_hit; }, [] { return M::broom_taken; }},
    {"broom-f1", A::Use, "f1", "m1", 36, 0, [] { return M::broom_taken; }, [] { return M::broom_hit; }},
    {"take-cutter", A::Take, "f1", "m1", 16, 0, [] { return M::broom_hit; }, [] { return M::cutter_taken; }},
    {"cut-kambi", A::Examine, "", "", 64, 16, [] { return M::kambi_taken && M::cutter_taken; },
     [] { return M::pin_taken; }},
    {"pin-f2", A::Use, "f2", "m1", 58, 0, [] { return M::pin_taken; }, [] { return M::pin_hit; }},
    {"take-magnet", A::Take, "f2", "m1", 25, 0, [] { return M::pin_hit; }, [] { return M::magnet_taken; }},
    {"magnet-main", A::Use, "main", "m1", 25, 0, [] { return M::magnet_taken; }, [] { return M::magnet_hit; }},
    {"take-key", A::Take, "main", "m1", 3, 0, [] { return M::magnet_hit; }, [] { return M::key_taken; }},
    {"spray-key", A::Examine, "", "", 3, 49, [] { return M::key_taken && M::spary_taken; },
     [] { return M::key1_taken; }},
    {"key1-f1", A::Use, "f1", "m5", 57, 0, [] { return M::key1_taken; }, [] { return M::key1_hit; }},
});

}  // namespace

// The span views the table itself, which lasts as long as the program, so a caller may keep it or
// pointers to its rows. These are the same rows that currentStep() points to. The ids, scenes and
// spots are views of string literals and last just as long.
std::span<const Step> chain() { return kChain; }

// Walks the table on each call and keeps no position, so a step done out of order needs no special
// handling. If the lamp is taken first, the result is still "take-knife"; later, once "take-bowl"
// is done, the walk passes "take-lamp" and stops at "take-ambi", provided that one is undone.
const Step* currentStep() {
    // The done test comes first, so the prerequisites of a finished step are not looked at. As the
    // rows stand, what a step waits for is marked by rows above it, so the first undone row is
    // also a possible one as long as the flags stay set. A row placed above its prerequisite would
    // be skipped until that flag is set, and a prerequisite that no row covers could end the walk
    // with nullptr while steps remain.
    auto it = std::find_if(kChain.begin(), kChain.end(), [](const Step& s) { return !s.done() && s.possible(); });
    // The end iterator points at no row and must not be dereferenced. Otherwise this is the
    // address of the row in the table, not of a copy, so two calls that find the same step return
    // equal pointers; HintTiers depends on that to notice a new step.
    return it == kChain.end() ? nullptr : &*it;
}

}  // namespace esc::hints
