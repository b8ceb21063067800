// Hotspot clips of the close-up panel with steps of their own: the bow of item 42 (lace and arrow),
// the colour holes of item 28 (each hands item 19 back), the note of item 24 under the lens (the
// reaction plays again on every drop) and the grinder of item 19 (it shows the colour waiting).
#include "items/item_catalogue.hpp"
#include "scenes/hotspot.hpp"
#include "scenes/puzzles.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

using M = MyVar;

// Panel frame 6, `Symbol176_125`: the lace and the arrow show as they are dropped; with both the
// bow is made (frame 2, "a3") and taking it uses up item 42.
void bowScript(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        c.stop();
        if (M::lase_hit && M::arrow_hit) {
            c.stopAt("a3");
            return;
        }
        for (auto [name, flag] : {std::pair{"lase", M::lase_hit}, std::pair{"arrow", M::arrow_hit}}) {
            if (Clip* part = c.childOrLog(name)) part->setVisible(flag);
        }
    });
    clip.setFrameScript(2, [](Clip& c) {
        offerAll(c, {{.child = "vill", .item = 60, .taken = M::vill_taken, .product = &Consumption::arrowfun}}, {});
    });
}

// Panel frame 12, `Symbol223_147`: a ground colour not yet taken keeps the grinder on its frame,
// so no second flower is accepted until it is taken.
void grinderScript(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        c.stop();
        if (M::redflower_hit && !M::red_taken) c.stopAt(2);
        if (M::pinkflower_hit && !M::pink_taken) c.stopAt(3);
        if (M::yellowflower_hit && !M::yellow1_taken) c.stopAt(4);
    });
}

// Panel frame 7: a colour dropped in its hole; frame 7 unlocks and hands item 19 back (`addfun`).
HotspotRow colourHole(const char* className, Flag colour) {
    return {.className = className,
            .firstStage = colour,
            .unlock = 7,
            .useCount = &Consumption::addfun,
            .gives = kAmbi,
            .openFrame = 8,
            .children = {}};
}

}  // namespace

void registerPanelReactions(ScriptRegistry& registry) {
    registry.add("Symbol176_125", bowScript,
                 ClassUses{.frames = {1, 2}, .labels = {"a3"}, .children = {"hit", "lase", "arrow", "vill"}});
    registerHotspot(registry, colourHole("Symbol188copy7_135", M::red_hit));
    registerHotspot(registry, colourHole("Symbol188copy3_132", M::pink_hit));
    registerHotspot(registry, colourHole("Symbol188copy5_133", M::yellow1_hit));
    // Panel frame 8, `Symbol184_138`: no flag check; frame 65 goes back to frame 1, ready for the
    // lens again, and the lens stays in use until the symbol lock is solved (`lensfun`).
    registerHotspot(registry, {.className = "Symbol184_138",
                               .unlock = 64,
                               .useCount = &Consumption::lensfun,
                               .steps = {{.frame = 65,
                                          .run = [](Clip& c) {
                                              c.stop();
                                              c.stopAt(1);
                                          }}}});
    registry.add("Symbol223_147", grinderScript,
                 ClassUses{.frames = {1, 2, 3, 4}, .children = {"hit", "red", "pink", "yellow"}});
}

}  // namespace esc
