// The two holes of "f3" `m4`: a spoon dropped in each hole plays that hole's own sub-clip; the
// sub-clip that ends with both spoons in place sets `spoon_hit` and opens the box with the broom.
#include "scenes/hotspot.hpp"
#include "scenes/puzzles.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

void bothSpoonsIn(Clip& hole) {
    if (!MyVar::spoon1_hit || !MyVar::spoon2_hit || MyVar::spoon_hit) return;
    MyVar::spoon_hit = true;
    if (Clip* box = hole.parent()) box->playFrom(2);
}

HotspotRow holeRow(const char* className, Flag spoon) {
    return {.className = className,
            .firstStage = spoon,
            .unlock = 19,
            .useCount = &Consumption::spoonfun,
            .openFrame = 20,
            .steps = {{.frame = 20, .run = bothSpoonsIn}}};
}

}  // namespace

void registerSpoonHoles(ScriptRegistry& registry) {
    using M = MyVar;
    registerHotspot(registry, {.className = "Symbol55_389",
                               .firstStage = M::spoon_hit,
                               .unlock = 5,
                               .openFrame = 6,
                               .pickUps = {{.child = "broom", .item = 36, .taken = M::broom_taken}},
                               .children = {"d1", "d2", "d1.hit", "d2.hit"}});
    registerHotspot(registry, holeRow("Symbol172_391", M::spoon1_hit));
    registerHotspot(registry, holeRow("Symbol172copy_392", M::spoon2_hit));
}

}  // namespace esc
