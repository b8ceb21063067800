/*
 * Forwards sound and music requests to the page's Module.escapeAudio object. Names are checked and
 * volumes limited here, before anything crosses into JavaScript. No playback state is kept on this
 * side, so each call stands alone.
 */
#include "platform/web/web_sound_mixer.hpp"

#include <algorithm>

#include <emscripten/emscripten.h>

#include "platform/runtime/debug_log.hpp"

namespace {

// UTF8ToString copies the name into a JavaScript string before play() runs, so the C++ pointer
// need only be valid for this call.
EM_JS(void, escPlaySound, (const char* name), { Module.escapeAudio.play(UTF8ToString(name)); });
EM_JS(void, escStopAllSounds, (), { Module.escapeAudio.stopAll(); });
EM_JS(void, escSetVolume, (double volume), { Module.escapeAudio.setVolume(volume); });
EM_JS(void, escPlayMusic, (const char* name), { Module.escapeAudio.playMusic(UTF8ToString(name)); });
EM_JS(void, escSetMusicVolume, (double volume), { Module.escapeAudio.setMusicVolume(volume); });
EM_JS(void, escPauseMusic, (int paused), { Module.escapeAudio.pauseMusic(paused !== 0); });
EM_JS(void, escStopMusic, (), { Module.escapeAudio.stopMusic(); });

}  // namespace

namespace esc {

void WebSoundMixer::play(const std::string& sound) {
    if (!plainSoundName(sound)) {
        debugLog().line("sound: refused to play '" + sound + "': not a plain sound name");
        return;
    }
    escPlaySound(sound.c_str());
}

void WebSoundMixer::stopAll() { escStopAllSounds(); }

// Limits the volume to 0 to 1 before the page sees it: 1.7 becomes 1 and -0.2 becomes 0.
void WebSoundMixer::setVolume(double volume) { escSetVolume(std::clamp(volume, 0.0, 1.0)); }

void WebSoundMixer::playMusic(const std::string& tune) {
    if (!plainSoundName(tune)) {
        debugLog().line("sound: refused to play the tune '" + tune + "': not a plain sound name");
        return;
    }
    escPlayMusic(tune.c_str());
}

void WebSoundMixer::setMusicVolume(double volume) { escSetMusicVolume(std::clamp(volume, 0.0, 1.0)); }

// The flag crosses as 1 or 0, and escPauseMusic turns it back into a JavaScript boolean.
void WebSoundMixer::pauseMusic(bool paused) { escPauseMusic(paused ? 1 : 0); }

void WebSoundMixer::stopMusic() { escStopMusic(); }

}  // namespace esc
