#include "scenes/scene_catalogue.hpp"
#include "timeline/main_timeline.hpp"
#include "state/my_var.hpp"

namespace esc {

// Scene "f1", with the last lock of the game in `m5`. The four-dial lock, the pipe and the plank
// are the puzzles' clips.
const SceneCatalogue& catalogueF1() {
    using M = MyVar;
    static const SceneCatalogue kF1{
        .hotspots =
            {
                {.className = "Symbol27_320",
                 .firstStage = M::broom_hit,
                 .unlock = 7,
                 .openFrame = 8,
                 .pickUps = {{.child = "cutter", .item = 16, .taken = M::cutter_taken}}},
                {.className = "Symbol24_315",
                 .firstStage = M::blade_hit,
                 .unlock = 27,
                 .openFrame = 28,
                 .pickUps = {{.child = "kambi", .item = 64, .taken = M::kambi_taken}}},
                {.className = "Symbol21_345",
                 .firstStage = M::rice_hit,
                 .unlock = 4,
                 .openFrame = 5,
                 .pickUps = {{.child = "egg", .item = 17, .taken = M::egg_taken}}},
                // The last lock: the game is won on frame 3, the closing screen follows the open frame.
                // A finished game resumed here comes straight back to the closing screen.
                {.className = "Symbol34_331",
                 .firstStage = M::key1_hit,
                 .unlock = 62,
                 .openFrame = 63,
                 .steps = {{3,
                            [](Clip& c) {
                                // The door's key turns: the one lock that is not a dial lock.
                                c.app().playSound("unlock");
                                MainTimeline::of(c).allremovedfuns();
                                // The closing screen follows the turn: made ready meanwhile.
                                Clip& root = MainTimeline::of(c).root();
                                c.setShowsNext({{root.ref(), root.frameOfLabel("finalpages"), {}}});
                            }},
                           {63, [](Clip& c) { MainTimeline::of(c).root().stopAt("finalpages"); }}}},
                {.className = "Symbol72_340",
                 .firstStage = M::shavel_hit,
                 .unlock = 10,
                 .openFrame = 11,
                 .pickUps = {{.child = "note", .item = 24, .taken = M::note_taken}}},
                {.className = "Symbol29_323",
                 .firstStage = M::knife2_hit,
                 .unlock = 16,
                 .useCount = &Consumption::knifefun,
                 .openFrame = 17},
            },
        .slotClasses =
            {
                {.className = "Symbol26_317",
                 .stages = {{.when = {M::broom_hit}, .frame = 2, .hide = {{"cutter", M::cutter_taken}}}}},
                {.className = "Symbol18_305",
                 .stages = {{.when = {M::movedone}, .frame = 2, .hide = {{"axe", M::axe_taken}}}}},
                {.className = "Symbol20_342", .stages = {{.when = {M::rice_hit}, .frame = 2}}},
                {.className = "Symbol30_324",
                 .stages = {{.when = {M::bug_taken}, .frame = 3}, {.when = {M::pipe_hit}, .frame = 2}}},
                {.className = "Symbol71_337",
                 .stages = {{.when = {M::shavel_hit}, .frame = 2, .hide = {{"note", M::note_taken}}}}},
            },
    };
    return kF1;
}

}  // namespace esc
