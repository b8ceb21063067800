// The desktop sound mixer: short effects from SOUNDS/NAME.wav, played over one another through
// SDL_mixer where the build has it, else queued on a plain SDL audio device one after another; and
// the looping tune SOUNDS/NAME.mp3 through SDL_mixer's music channel (without SDL_mixer there is no
// music: one log line says so).
//
// The audio device opens on openDevice() or the first sound, whichever comes first, so that the
// front end can show its first frame before paying for it. Sounds are loaded on first use and
// kept. Without an audio device (a headless machine) or with a file that does not load, a line
// goes to the debug log once and that sound stays silent; nothing else changes. Owns the SDL audio
// subsystem from the opening on. Must not depend on game code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/house/services.hpp"

namespace esc {

class SdlSoundMixer final : public SoundMixer {
public:
    explicit SdlSoundMixer(std::string soundsDir);
    ~SdlSoundMixer() override;
    SdlSoundMixer(const SdlSoundMixer&) = delete;
    SdlSoundMixer& operator=(const SdlSoundMixer&) = delete;

    // `sound` is a plain name ("pickup"); anything that is not is refused with a log line.
    void play(const std::string& sound) override;
    // Silences every effect playing or waiting to play.
    void stopAll() override;
    void setVolume(double volume) override;
    // `tune` is a plain name, as for play().
    void playMusic(const std::string& tune) override;
    void setMusicVolume(double volume) override;
    void pauseMusic(bool paused) override;
    void stopMusic() override;

    // Opens the audio device once; later calls do nothing.
    void openDevice();
    bool open() const { return open_; }

private:
    struct Sound;
    struct SoundDeleter {
        void operator()(Sound* s) const;
    };
    using SoundPtr = std::unique_ptr<Sound, SoundDeleter>;

    // Whether a sound of `name` can play: a plain name (else a log line names it as `what`) and
    // an open device.
    bool readyFor(const std::string& name, const char* what);
    // The loaded sound, or null when it does not load (remembered, so the log line comes once).
    Sound* load(const std::string& name);

    std::string dir_;
    bool tried_ = false;
    bool open_ = false;
    unsigned device_ = 0;  // the audio queue's device, when SDL_mixer is not used
    std::map<std::string, SoundPtr> sounds_;
    double volume_ = 1.0;
    double musicVolume_ = 1.0;
    struct Music;
    struct MusicDeleter {
        void operator()(Music* m) const;
    };
    std::unique_ptr<Music, MusicDeleter> music_;  // the tune playing or paused
};

}  // namespace esc
