// The pause overlay `pauseBg`: it covers the game screen while the game is paused and carries a
// second pause control of its own, `pause_btn`, whose press ends the pause.
#include "platform/runtime/script_registry.hpp"
#include "shell/document.hpp"
#include "shell/controls.hpp"
#include "shell/shell_scripts.hpp"

namespace esc {

void registerPauseOverlay(ScriptRegistry& registry) {
    registry.add(
        "PauseOverlay",
        [](Clip& overlay) {
            overlay.setFrameScript(1, [](Clip& c) {
                c.stop();
                wireControl(c.child("pause_btn"), PointerKind::Down, "pauseGame",
                            [] { Ads::current().pauseGame(); });
            });
        },
        ClassUses{.frames = {1}, .labels = {}, .children = {"pause_btn"}});
}

}  // namespace esc
