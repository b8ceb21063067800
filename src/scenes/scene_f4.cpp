#include "scenes/scene_catalogue.hpp"
#include "state/my_var.hpp"

namespace esc {

// Scene "f4". The six-dial lock and the tree top `tree1` are the puzzles' clips; `m1` is a view
// outside with nothing scripted.
const SceneCatalogue& catalogueF4() {
    using M = MyVar;
    static const SceneCatalogue kF4{
        .hotspots =
            {
                // Four stick pieces and no reaction: `stick_hit` only opens a lock elsewhere.
                {.className = "Symbol84_425",
                 .parts = {.flags = {M::stick1_hit, M::stick2_hit, M::stick3_hit, M::stick4_hit}}},
                {.className = "Symbol77_429",
                 .openFrame = 1,
                 .pieces = {{.child = "stick_4", .item = 21, .marker = M::stick4}},
                 .children = {}},
                {.className = "Symbol81_433",
                 .firstStage = M::symbol_hit,
                 .parts = {.flags = {M::symbol1_hit, M::symbol2_hit, M::symbol3_hit}},
                 .unlock = 4,
                 .openFrame = 5,
                 .pickUps = {{.child = "arrow", .item = 43, .taken = M::arrow_taken}}},
                {.className = "Symbol89_448",
                 .firstStage = M::drim_hit,
                 .unlock = 53,
                 .openFrame = 54},
            },
        .slotClasses =
            {
                {.className = "Symbol76_428", .shownWhen = {M::vill_hit}, .hiddenWhen = {M::stick4}},
                {.className = "Symbol80_430",
                 .stages = {{.when = {M::symbol_hit}, .frame = 2, .hide = {{"arrow", M::arrow_taken}}}}},
            },
    };
    return kF4;
}

}  // namespace esc
