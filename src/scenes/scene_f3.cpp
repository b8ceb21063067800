/*
 * Describes one scene as data, without any script of its own: hotspot rows for the clips worked on
 * in close-up, slot class rows for their miniatures. The two halves are tied together by flags
 * rather than by calls. For example, round_hit is the start flag of Symbol58_398 and also puts
 * Symbol57_393 on frame 2, and both rows list round1_hit and round2_hit as their parts.
 */
#include "scenes/scene_catalogue.hpp"
#include "state/my_var.hpp"

namespace esc {

// Scene "f3". The fireplace, the two spoon holes, the symbol lock and the flower pot are the
// puzzles' clips.
const SceneCatalogue& catalogueF3() {
    using M = MyVar;
    // The stages of Symbol65_402 run from the highest frame down, 4, 3, 2. Nothing in the row
    // makes their flags exclude one another, so keep that order when adding a stage. Item 42,
    // given by Symbol51_382, is the bow that panel_reactions.cpp completes.
    static const SceneCatalogue kF3{
        .hotspots =
            {
                // Two round pieces; 100 ms after the second the set's check plays the clip.
                {.className = "Symbol58_398",
                 .firstStage = M::round_hit,
                 .parts = {.flags = {M::round1_hit, M::round2_hit}},
                 .unlock = 9,
                 .openFrame = 10,
                 .pickUps = {{.child = "drim", .item = 34, .taken = M::drim_taken}}},
                {.className = "Symbol53_385",
                 .firstStage = M::crowbar2_hit,
                 .unlock = 12,
                 .useCount = &Consumption::crowbarfun,
                 .openFrame = 13,
                 .pickUps = {{.child = "tool2", .item = 35, .taken = M::tool2_taken}}},
                {.className = "Symbol51_382",
                 .firstStage = M::yellow_hit,
                 .unlock = 44,
                 .openFrame = 45,
                 .pickUps = {{.child = "yellow", .item = 42, .taken = M::yellow_taken}}},
            },
        .slotClasses =
            {
                {.className = "Symbol65_402",
                 .stages = {{.when = {M::fire_taken}, .frame = 4},
                            {.when = {M::eduki_hit}, .frame = 3},
                            {.when = {M::lamp_hit}, .frame = 2}},
                 .parts = {.stem = "wood", .flags = {M::wood1_hit, M::wood2_hit, M::wood3_hit, M::wood4_hit}}},
                {.className = "Symbol57_393",
                 .stages = {{.when = {M::round_hit}, .frame = 2, .hide = {{"drim", M::drim_taken}}}},
                 .parts = {.flags = {M::round1_hit, M::round2_hit}}},
                {.className = "Symbol68_411",
                 .stages = {{.when = {M::symboldone}, .frame = 2, .hide = {{"hammer", M::hammer_taken}}}}},
            },
    };
    return kF3;
}

}  // namespace esc
