// Two-look buttons of the screens: the continue control (frame 1 inactive, frame 2 active) and the
// pause control (frame 1 normal, frame 2 paused). They rest on frame 1 until a script picks a look.
#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"
#include "shell/shell_scripts.hpp"

namespace esc {

void registerScreenButtons(ScriptRegistry& registry) {
    for (const char* name : {"ContinueButton", "PauseButton"})
        registry.add(
            name, [](Clip& button) { button.setFrameScript(1, [](Clip& c) { c.stop(); }); },
            ClassUses{.frames = {1, 2}, .labels = {}, .children = {}});
}

}  // namespace esc
