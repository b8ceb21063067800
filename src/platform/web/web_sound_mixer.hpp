// The web build's sound mixer: short effects from assets/sounds/NAME.wav played over one another
// through Web Audio (web_audio.js), and the looping tune assets/sounds/NAME.mp3, fetched when the
// player's first press lets audio start.
//
// A sound is fetched and decoded on first use and kept; one asked for while it still loads plays
// when it arrives, unless stopAll() came in between. The browser lets audio start only after the
// player has touched the page, so sounds before that stay silent. A sound that does not load is
// logged once and stays silent. Web build only; must not depend on game code.
#pragma once

#include <string>

#include "platform/house/services.hpp"

namespace esc {

class WebSoundMixer final : public SoundMixer {
public:
    // `sound` is a plain name ("pickup"); anything that is not is refused with a log line.
    void play(const std::string& sound) override;
    // Stops every playing effect and every effect still waiting for its file.
    void stopAll() override;
    void setVolume(double volume) override;
    void playMusic(const std::string& tune) override;
    void setMusicVolume(double volume) override;
    void pauseMusic(bool paused) override;
    void stopMusic() override;
};

}  // namespace esc
