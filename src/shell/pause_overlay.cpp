// The pause overlay `pauseBg`: it covers the game screen while the game is paused and carries a
// second pause control of its own, `pause_btn`, whose press ends the pause, the hint control
// and the settings' button.
#include "hints/hint_control.hpp"
#include "platform/runtime/script_registry.hpp"
#include "shell/document.hpp"
#include "timeline/controls.hpp"
#include "shell/shell_scripts.hpp"

namespace esc {

void registerPauseOverlay(ScriptRegistry& registry) {
    registry.add(
        "PauseOverlay",
        [](Clip& overlay) {
            overlay.setFrameScript(1, [](Clip& c) {
                c.stop();
                wireControl(c.child("pause_btn"), PointerKind::Down, "pauseGame",
                            [&c] { Ads::of(c).clock.pauseGame(); });
                Ads& ads = Ads::of(c);
                hints::wireHintControl(c, ads.hints);
                ads.settings.wireButton(ads, c.child("settings_btn"));
            });
        },
        ClassUses{.frames = {1}, .labels = {}, .children = {"pause_btn", "hint_btn", "hint_label", "hint_line1", "hint_line2", "settings_btn"}});
}

}  // namespace esc
