/*
 * Builds one constant table on the first call and hands out a reference to it; no clip is touched
 * here. The hotspot entries describe spots by flags, frames and pick-ups, and the slot entries
 * tell which frame a slot class rests on for the flags held. The two halves meet through shared
 * flags: `magnet_hit` and `stone_hit` each stand in a hotspot and in a slot stage, so a change to
 * one side must be matched on the other.
 */
#include "scenes/scene_catalogue.hpp"
#include "state/my_var.hpp"

namespace esc {

// Scene "main": the magnet box and the stone slab are ours; the parcel, the crate, the cupboard,
// the nailed chest and the colour lock are the puzzles' clips.
const SceneCatalogue& catalogueMain() {
    using M = MyVar;
    // Within `Symbol7_50` the `egg_hit` stage stands before the `crowbar1_hit` one, later progress
    // first, because both flags can hold at once. The designated initialisers must follow the
    // declaration order of their structs.
    static const SceneCatalogue kMain{
        .hotspots =
            {
                {.className = "Symbol17_88",
                 .firstStage = M::magnet_hit,
                 .unlock = 19,
                 .openFrame = 20,
                 .pickUps = {{.child = "key", .item = 3, .taken = M::key_taken, .companion = true}}},
                // Five stones placed one by one; the fifth completes the set and plays the slab.
                {.className = "Symbol6_49",
                 .firstStage = M::stone_hit,
                 .parts = {.flags = {M::stone1_hit, M::stone2_hit, M::stone3_hit, M::stone4_hit, M::stone5_hit}},
                 .unlock = 4,
                 .openFrame = 5,
                 .pieces = {{.child = "symbol_1", .item = 10, .marker = M::symbol1}}},
            },
        .slotClasses =
            {
                {.className = "Symbol16_83",
                 .stages = {{.when = {M::magnet_hit}, .frame = 2, .hide = {{"key", M::key_taken}}}}},
                {.className = "Symbol125_90",
                 .stages = {{.when = {M::knife1_hit},
                             .frame = 2,
                             .hide = {{"paper", M::paper_taken}, {"round_1", M::round1}, {"round_2", M::round2}}}}},
                {.className = "Symbol11_76",
                 .stages = {{.when = {M::hammer1_hit},
                             .frame = 2,
                             .hide = {{"wood1", M::wood1_taken},
                                      {"wood2", M::wood2_taken},
                                      {"wood3", M::wood3_taken},
                                      {"wood4", M::wood4_taken}}}}},
                {.className = "Symbol9_55",
                 .stages = {{.when = {M::click1, M::click2}, .frame = 2}},
                 .hiddenWhen = {M::ladder_taken}},
                {.className = "Symbol7_50",
                 .stages = {{.when = {M::egg_hit}, .frame = 3, .hide = {{"symbol_2", M::symbol2}}},
                            {.when = {M::crowbar1_hit}, .frame = 2}}},
                {.className = "Symbol1_32",
                 .stages = {{.when = {M::colordone}, .frame = 2, .hide = {{"iron", M::iron_taken}}}}},
                {.className = "Symbol5_41",
                 .stages = {{.when = {M::stone_hit}, .frame = 2, .hide = {{"symbol_1", M::symbol1}}}},
                 .parts = {.flags = {M::stone1_hit, M::stone2_hit, M::stone3_hit, M::stone4_hit, M::stone5_hit}}},
            },
    };
    // The table lives until the program ends, so a caller may keep the reference.
    return kMain;
}

}  // namespace esc
