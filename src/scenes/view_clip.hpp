// View clips: the wide view `dor` of each scene, with its hotspot slots `m1` .. `m9`, the zoom into
// a slot's close-up and back out, the slot gates, the loose pick-ups and pieces lying in the wide
// view, and the direct drop spots.
//
// The six view-clip classes share one implementation; each is a row of data (slot count and gate
// table, loose contents, the spot hidden by a flag). The zoom state lives in MyVar (`TopCount`,
// `HitClip`), so a resumed game reopens the close-up that was open. Depends on the runtime, MyVar,
// the hotspot mechanism, the drop check (its gating pass) and the main timeline.
#pragma once

#include <string>
#include <vector>

#include "scenes/hotspot.hpp"

namespace esc {

// The gate of one slot: closed while every flag of `closedWhen` holds (empty: never closed). A slot
// with `openableWhen` is left as it is, without cursor or handler, until that flag holds.
struct SlotGate {
    std::vector<Flag> closedWhen;
    Flag openableWhen;
};

struct ViewClipRow {
    std::string className;
    std::string scene;                // the scene label ("main", "f1", ...)
    std::vector<SlotGate> slots;      // `m1` .. `mN`, in gate order
    std::vector<PickUp> loose;        // pick-ups lying in the wide view
    std::vector<Piece> pieces;        // stacked-item pieces lying in the wide view
    std::string spot;                 // a direct drop spot hidden by a flag (`ll` of "f2")
    Flag spotHiddenWhen;
};

const std::vector<ViewClipRow>& viewClipRows();
// The row of a view-clip class, or null.
const ViewClipRow* viewClipRow(const std::string& className);

// The slot set-up `MoveFun1`: every slot on frame 1 with its `num`, `select` and `ind`.
void MoveFun1(Clip& view);
// With `TopCount` 0 the gating pass, else the restore of the open close-up.
void clipFun1(Clip& view);
// The zoom-out, called by the scene container's down arrow once the fade has started.
void endFun(Clip& view);

// Registers the six view-clip classes and hands their gating pass to the drop check.
void registerViewClips(ScriptRegistry& registry);

// Registers the six scene containers `dor1` .. `dor6` (scene_container.cpp): each holds a view
// clip and the down arrow that zooms it out.
void registerSceneContainers(ScriptRegistry& registry);

}  // namespace esc
