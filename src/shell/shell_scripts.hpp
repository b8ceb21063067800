// Registration of the shell's clip classes: the document class, the intro clip, the fade curtain,
// the pause overlay, the two-frame buttons of the screens and the closing screen's walk out of the
// cabin. Each is defined in the file named beside it. Depends on the runtime's script registry only.
#pragma once

namespace esc {

class ScriptRegistry;

void registerDocumentClass(ScriptRegistry& registry);  // shell/document.cpp
void registerIntroClip(ScriptRegistry& registry);      // shell/intro_clip.cpp
void registerFadeCurtain(ScriptRegistry& registry);    // shell/fade_curtain.cpp
void registerPauseOverlay(ScriptRegistry& registry);   // shell/pause_overlay.cpp
void registerScreenButtons(ScriptRegistry& registry);  // shell/screen_buttons.cpp
void registerEscapeWalk(ScriptRegistry& registry);     // shell/ending.cpp

}  // namespace esc
