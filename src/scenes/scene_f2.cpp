#include "scenes/scene_catalogue.hpp"
#include "state/my_var.hpp"

namespace esc {

// Scene "f2". The button panel and the pot cover are the puzzles' clips; the high shelf `m6` has
// no hotspot clip: its own frame 2 holds the stick piece, reached by the ladder placed on `ll`.
const SceneCatalogue& catalogueF2() {
    using M = MyVar;
    static const SceneCatalogue kF2{
        .hotspots =
            {
                {.className = "Symbol48_373",
                 .firstStage = M::pin_hit,
                 .unlock = 26,
                 .openFrame = 27,
                 .pickUps = {{.child = "magnet", .item = 25, .taken = M::magnet_taken}}},
                {.className = "Symbol38_354",
                 .firstStage = M::knife3_hit,
                 .unlock = 19,
                 .useCount = &Consumption::knifefun,
                 .openFrame = 20,
                 .pickUps = {{.child = "rope", .item = 29, .taken = M::rope_taken}}},
                {.className = "Symbol46_370",
                 .firstStage = M::bowl_hit,
                 .unlock = 11,
                 .openFrame = 12,
                 .pickUps = {{.child = "rice", .item = 30, .taken = M::rice_taken}}},
            },
        .slotClasses =
            {
                {.className = "Symbol47_371",
                 .stages = {{.when = {M::pin_hit}, .frame = 2, .hide = {{"magnet", M::magnet_taken}}}}},
                {.className = "Symbol40_356",
                 .stages = {{.when = {M::countclick}, .frame = 2, .hide = {{"game", M::game_taken}}}}},
                {.className = "Symbol45_368",
                 .stages = {{.when = {M::bowl_hit}, .frame = 2, .hide = {{"rice", M::rice_taken}}}}},
                {.className = "Symbol42_363", .stages = {{.frame = 1, .hide = {{"pot", M::pot_taken}}}}},
                {.className = "Symbol49_374",
                 .shows = {{"ladder", M::ladder_hit}},
                 .closeUpPieces = {{.child = "stick_3", .item = 21, .marker = M::stick3}}},
            },
    };
    return kF2;
}

}  // namespace esc
