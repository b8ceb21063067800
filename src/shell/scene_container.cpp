#include "shell/scene_container.hpp"

#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/script_registry.hpp"
#include "shell/shell_scripts.hpp"
#include "timeline/controls.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

ViewClipZoomOut& zoomOutHook() {
    static ViewClipZoomOut hook;
    return hook;
}

// The down arrow: lock, curtain, and after the wait the curtain's fade and the view clip's
// zoom-out, the arrow hidden again first.
void closeUp(Clip& pressed, const ClipRef& containerRef) {
    MainTimeline::of(pressed).fadeChange([containerRef] {
        auto container = containerRef.lock();
        if (!container) return;
        showControl(container->child("Down_btn"), false);
        Clip* view = container->childOrLog("dor");
        if (!view) return;
        if (zoomOutHook()) zoomOutHook()(*view);
        else debugLog().line("scene container " + container->path() + ": no view clip zoom-out is registered");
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

void setViewClipZoomOut(ViewClipZoomOut zoomOut) { zoomOutHook() = std::move(zoomOut); }

void registerSceneContainers(ScriptRegistry& registry) {
    // `Symbol136_351` holds the view clip of "main", the others those of "f1" .. "f5".
    for (const char* name : {"Symbol136_351", "Symbol136_351_f1", "Symbol136_351_f2", "Symbol136_351_f3",
                             "Symbol136_351_f4", "Symbol136_351_f5"})
        registry.add(name, sceneContainer, ClassUses{.frames = {1}, .labels = {}, .children = {"Down_btn", "dor"}});
}

}  // namespace esc
