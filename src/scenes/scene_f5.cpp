/*
 * Lists the scene's hotspot clips and miniatures as data that registerScenes reads. Symbol93_458
 * and Symbol92_454 share tools_hit and tool4_taken, so the close-up and its miniature follow the
 * same progress.
 */
#include "scenes/scene_catalogue.hpp"
#include "state/my_var.hpp"

namespace esc {

// Scene "f5". The rock, the four-dial lock, the tile box and the water are the puzzles' clips.
const SceneCatalogue& catalogueF5() {
    using M = MyVar;
    // Symbol105_472 counts its tool use through knifefun, as do rows of "f1", "f2" and the reveal
    // clips, so a change to that function reaches them all. Symbol109_477 has no pick-up: it
    // unlocks on 74 and rests open on 75.
    static const SceneCatalogue kF5{
        .hotspots =
            {
                {.className = "Symbol93_458",
                 .firstStage = M::tools_hit,
                 .unlock = 16,
                 .openFrame = 17,
                 .pickUps = {{.child = "tool4", .item = 48, .taken = M::tool4_taken}}},
                {.className = "Symbol105_472",
                 .firstStage = M::knife4_hit,
                 .unlock = 14,
                 .useCount = &Consumption::knifefun,
                 .openFrame = 15,
                 .pickUps = {{.child = "lase", .item = 55, .taken = M::lase_taken}}},
                {.className = "Symbol109_477",
                 .firstStage = M::clue3,
                 .unlock = 74,
                 .openFrame = 75},
            },
        .slotClasses =
            {
                {.className = "Symbol92_454",
                 .stages = {{.when = {M::tools_hit}, .frame = 2, .hide = {{"tool4", M::tool4_taken}}}}},
                {.className = "Symbol110_478",
                 .stages = {{.when = {M::hope}, .frame = 2, .hide = {{"blade", M::blade_taken}}}}},
            },
    };
    return kF5;
}

}  // namespace esc
