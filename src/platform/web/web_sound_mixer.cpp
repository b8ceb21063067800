#include "platform/web/web_sound_mixer.hpp"

#include <algorithm>
#include <cctype>

#include <emscripten/emscripten.h>

#include "platform/runtime/debug_log.hpp"

namespace {

EM_JS(void, escPlaySound, (const char* name), { Module.escapeAudio.play(UTF8ToString(name)); });
EM_JS(void, escStopAllSounds, (), { Module.escapeAudio.stopAll(); });

}  // namespace

namespace esc {

void WebSoundMixer::play(const std::string& sound) {
    // Names come from the game's code; a plain name keeps a stray one from reaching another address.
    const bool plain = !sound.empty() && std::all_of(sound.begin(), sound.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
    if (!plain) {
        debugLog().line("sound: refused to play '" + sound + "': not a plain sound name");
        return;
    }
    escPlaySound(sound.c_str());
}

void WebSoundMixer::stopAll() { escStopAllSounds(); }

}  // namespace esc
