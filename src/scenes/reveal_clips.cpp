// The reveal clips: a tool used on them (or, for the pot, a press on its cover) plays a reaction
// that uncovers a handful of pick-ups. Regular hotspot rows: restore from the start flag, lock and
// unlock around the reaction, the tool's use count after the unlock, the pick-ups on "a3".
#include "scenes/hotspot.hpp"
#include "scenes/puzzles.hpp"
#include "state/my_var.hpp"

namespace esc {

void registerRevealClips(ScriptRegistry& registry) {
    using M = MyVar;
    static const std::vector<HotspotRow> kRows = {
        // "main" `m2`, the knife: the paper and two round pieces.
        {.className = "Symbol126_95",
         .firstStage = M::knife1_hit,
         .unlock = 41,
         .useCount = &Consumption::knifefun,
         .openFrame = 42,
         .pickUps = {{.child = "paper", .item = 2, .taken = M::paper_taken}},
         .pieces = {{.child = "round_1", .item = 9, .marker = M::round1},
                    {.child = "round_2", .item = 9, .marker = M::round2}}},
        // "main" `m3`, the hammer: the four woods.
        {.className = "Symbol12_82",
         .firstStage = M::hammer1_hit,
         .unlock = 24,
         .useCount = &Consumption::hammerfun,
         .openFrame = 25,
         .pickUps = {{.child = "wood1", .item = 4, .taken = M::wood1_taken},
                     {.child = "wood2", .item = 5, .taken = M::wood2_taken},
                     {.child = "wood3", .item = 6, .taken = M::wood3_taken},
                     {.child = "wood4", .item = 7, .taken = M::wood4_taken}}},
        // "f3" `m6`, the scissors (used up at the drop): the three flowers.
        {.className = "Symbol60_400",
         .firstStage = M::sissor_hit,
         .unlock = 29,
         .openFrame = 30,
         .pickUps = {{.child = "flower1", .item = 39, .taken = M::flower1_taken},
                     {.child = "flower2", .item = 40, .taken = M::flower2_taken},
                     {.child = "flower3", .item = 41, .taken = M::flower3_taken}}},
        // "f5" `m1`, the hammer: the five stones.
        {.className = "Symbol98_465",
         .firstStage = M::hammer3_hit,
         .unlock = 30,
         .useCount = &Consumption::hammerfun,
         .openFrame = 31,
         .pickUps = {{.child = "stone1", .item = 50, .taken = M::stone1_taken},
                     {.child = "stone2", .item = 51, .taken = M::stone2_taken},
                     {.child = "stone3", .item = 52, .taken = M::stone3_taken},
                     {.child = "stone4", .item = 53, .taken = M::stone4_taken},
                     {.child = "stone5", .item = 54, .taken = M::stone5_taken}}},
        // "f2" `m5`, the pot cover, opened by a press: the pot with its companion picture.
        {.className = "Symbol43_366",
         .firstStage = M::click5,
         .cover = {.flag = M::click5, .playFrom = 2},
         .unlock = 8,
         .openFrame = 9,
         .pickUps = {{.child = "pot", .item = 31, .taken = M::pot_taken, .companion = true}}},
    };
    for (const HotspotRow& row : kRows) registerHotspot(registry, row);
}

}  // namespace esc
