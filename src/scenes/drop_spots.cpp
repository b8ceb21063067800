// The direct drop spots that are hotspot clips of the wide view: the tree top of "f4", where the
// bow shoots the stick loose and so opens slot `m3`, and the water of "f5", where the rope hook
// fishes out the box.
#include "platform/runtime/debug_log.hpp"
#include "scenes/hotspot.hpp"
#include "scenes/puzzles.hpp"
#include "scenes/view_clip.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

// The end of the tree's reaction: the stick shows in slot `m3`, and the gating pass arms the slot.
void stickShaken(Clip& treeTop) {
    Clip* view = viewClipOf(treeTop);
    if (!view) {
        debugLog().line("tree top " + treeTop.path() + ": no view clip around it");
        return;
    }
    if (Clip* mm = view->findPath("m3.mm")) mm->setVisible(true);
    else debugLog().line("tree top " + treeTop.path() + ": no miniature m3.mm in the view");
    clipFun1(*view);
}

}  // namespace

void registerDropSpots(ScriptRegistry& registry) {
    using M = MyVar;
    registerHotspot(registry, {.className = "Symbol176copy_423",
                               .firstStage = M::vill_hit,
                               .unlock = 29,
                               .openFrame = 30,
                               .steps = {{.frame = 29, .run = stickShaken}}});
    registerHotspot(registry, {.className = "Symbol95_459",
                               .firstStage = M::ropehook_hit,
                               .unlock = 35,
                               .openFrame = 36,
                               .pickUps = {{.child = "box", .item = 46, .taken = M::box_taken, .companion = true}}});
}

}  // namespace esc
