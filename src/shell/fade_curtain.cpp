// The fade curtain `BlackTween`: a black cover of the whole screen that, played from its frame 2,
// fades to clear once and stops on its last frame. It never takes pointer input, so the scene
// under it stays usable while it is visible.
#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"
#include "shell/shell_scripts.hpp"

namespace esc {

void registerFadeCurtain(ScriptRegistry& registry) {
    registry.add(
        "FadeCurtain",
        [](Clip& curtain) {
            curtain.takesPointer = false;
            curtain.childrenTakePointer = false;
            curtain.setFrameScript(1, [](Clip& c) { c.stop(); });
        },
        ClassUses{.frames = {1, 2}, .labels = {}, .children = {}});
}

}  // namespace esc
