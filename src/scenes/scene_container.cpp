// The scene containers `dor1` .. `dor6`: each holds the down arrow `Down_btn` and the scene's view
// clip `dor`, and behaves as the class `Symbol136_351`. The down arrow closes the open close-up
// behind the fade curtain and then calls the view clip's zoom-out.
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/script_registry.hpp"
#include "scenes/view_clip.hpp"
#include "timeline/controls.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

// The down arrow: lock, curtain, and after the wait the curtain's fade and the view clip's
// zoom-out, the arrow hidden again first.
void closeUp(Clip& pressed, const ClipRef& containerRef) {
    MainTimeline::of(pressed).fadeChange([containerRef] {
        auto container = containerRef.lock();
        if (!container) return;
        showControl(container->child("Down_btn"), false);
        Clip* view = container->childOrLog("dor");
        if (!view) return;
        endFun(*view);
    });
}

// Runs on the container's frame 1, before its view clip sets itself up (parent before children).
void sceneContainer(Clip& container) {
    container.setFrameScript(1, [](Clip& c) {
        c.stop();
        Clip* down = c.child("Down_btn");
        showControl(down, false);
        // A click, like every control of the spots: a finger that slides off the arrow before
        // lifting leaves the close-up open.
        wireControl(down, PointerKind::Click, "Down_btnFun", [&c, ref = c.ref()] { closeUp(c, ref); });
    });
}

}  // namespace

void registerSceneContainers(ScriptRegistry& registry) {
    // `Symbol136_351` holds the view clip of "main", the others those of "f1" .. "f5".
    for (const char* name : {"Symbol136_351", "Symbol136_351_f1", "Symbol136_351_f2", "Symbol136_351_f3",
                             "Symbol136_351_f4", "Symbol136_351_f5"})
        registry.add(name, sceneContainer, ClassUses{.frames = {1}, .labels = {}, .children = {"Down_btn", "dor"}});
}

}  // namespace esc
