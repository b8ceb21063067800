/*
 * Holds the close-up panel's rows and the function that turns all the scenes' tables into
 * registrations. Each catalogue function builds its table on its first call and returns a
 * reference to it; registerScenes walks the tables, passing on hotspot rows and then slot class
 * rows. The view clips and two hand-written clips follow, as they have no row in a table.
 */
#include "scenes/scene_catalogue.hpp"
#include "scenes/view_clip.hpp"
#include "state/my_var.hpp"

namespace esc {

// The close-up panel's clips of the regular kind: what each gives is a close-up product, whose
// pick-up first removes the item being examined.
const SceneCatalogue& cataloguePanel() {
    using M = MyVar;
    // In five of the six rows the open frame is the one right after the unlock, as 55 and 56 for
    // key1. Symbol90_140 has neither a start flag nor an unlock: its spoon is on offer from frame
    // 1. Symbol178copy_142 and Symbol186_144 name the same flag as start flag and as cover flag,
    // so change both together.
    static const SceneCatalogue kPanel{
        .hotspots =
            {
                {.className = "Symbol183_115",
                 .firstStage = M::spary_hit,
                 .unlock = 55,
                 .openFrame = 56,
                 .pickUps = {{.child = "key1", .item = 57, .taken = M::key1_taken, .product = &Consumption::keyfun}}},
                {.className = "Symbol25copy_118",
                 .firstStage = M::cutter_hit,
                 .unlock = 13,
                 .openFrame = 14,
                 .pickUps = {{.child = "pin", .item = 58, .taken = M::pin_taken, .product = &Consumption::kambifun}}},
                {.className = "Symbol137_122",
                 .firstStage = M::rope_hit,
                 .unlock = 3,
                 .openFrame = 4,
                 .pickUps = {{.child = "ropehook", .item = 59, .taken = M::ropehook_taken, .product = &Consumption::hookfun}}},
                {.className = "Symbol90_140",
                 .openFrame = 1,
                 .pickUps = {{.child = "spoon", .item = 61, .taken = M::spoon_taken, .product = &Consumption::bugetfun}}},
                {.className = "Symbol178copy_142",
                 .firstStage = M::click6,
                 .cover = {.flag = M::click6, .playFrom = 2},
                 .unlock = 9,
                 .openFrame = 10,
                 .pickUps = {{.child = "lens", .item = 62, .taken = M::lens_taken, .product = &Consumption::boxfun}}},
                {.className = "Symbol186_144",
                 .firstStage = M::click7,
                 .cover = {.flag = M::click7, .playFrom = 2},
                 .unlock = 34,
                 .openFrame = 35,
                 .pickUps = {{.child = "paper1", .item = 65, .taken = M::paper1_taken, .product = &Consumption::bottlefun}}},
            },
    };
    return kPanel;
}

namespace {

// Two clips whose place no script gives: a picture that ignores the pointer, and a clip that takes
// it with its children.
void registerLooseClips(ScriptRegistry& registry) {
    registry.add(
        "Symbol10_104",
        [](Clip& clip) {
            clip.setFrameScript(1, [](Clip& c) {
                c.takesPointer = false;
                c.childrenTakePointer = false;
                c.stop();
            });
            // Frame 1 stops the clip, so it gets here only when something else moves it on; this
            // stop then holds it on frame 12.
            clip.setFrameScript(12, [](Clip& c) { c.stop(); });
        },
        ClassUses{.frames = {1, 12}});
    registry.add(
        "dhfgj_107",
        [](Clip& clip) {
            // Unlike the clip above, this one has no stop: the script sets the two pointer
            // switches and leaves the playhead alone.
            clip.setFrameScript(1, [](Clip& c) {
                c.takesPointer = true;
                c.childrenTakePointer = true;
            });
        },
        ClassUses{.frames = {1}});
}

}  // namespace

void registerScenes(ScriptRegistry& registry) {
    // A new catalogue must be added to this list, since declaring it in the header registers
    // nothing.
    for (const SceneCatalogue* cat : {&catalogueMain(), &catalogueF1(), &catalogueF2(), &catalogueF3(),
                                      &catalogueF4(), &catalogueF5(), &cataloguePanel()}) {
        for (const HotspotRow& row : cat->hotspots) registerHotspot(registry, row);
        for (const SlotClassRow& row : cat->slotClasses) registerSlotClass(registry, row);
    }
    registerViewClips(registry);
    registerLooseClips(registry);
}

}  // namespace esc
