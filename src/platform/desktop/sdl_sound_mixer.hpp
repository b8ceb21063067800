// The desktop sound mixer: short effects from SOUNDS/NAME.wav, up to kVoices played over one
// another, and the looping tune SOUNDS/NAME.mp3 beneath them (decoded with libmpg123 as it plays),
// mixed by hand on one SDL audio device. A general mixing library would bring a decoder for every
// format there is into the process (a megabyte and a half of libraries) for two formats.
//
// The audio device opens on openDevice() or the first sound, whichever comes first, so that the
// front end can show its first frame before paying for it. Sounds are loaded on first use and
// kept. Without an audio device (a headless machine) or with a file that does not load, a line
// goes to the debug log once and that sound stays silent; nothing else changes. Owns the SDL audio
// subsystem from the opening on. Must not depend on game code.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/house/services.hpp"

namespace esc {

class SdlSoundMixer final : public SoundMixer {
public:
    // Effects playing at once; one more is dropped rather than cutting another off.
    static constexpr int kVoices = 8;

    explicit SdlSoundMixer(std::string soundsDir);
    ~SdlSoundMixer() override;
    SdlSoundMixer(const SdlSoundMixer&) = delete;
    SdlSoundMixer& operator=(const SdlSoundMixer&) = delete;

    // `sound` is a plain name ("pickup"); anything that is not is refused with a log line.
    void play(const std::string& sound) override;
    // Silences every effect playing.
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
    // What plays now: effects sounding, and the tune (loaded, and not paused).
    int voicesPlaying() const;
    bool musicPlaying() const;

private:
    struct Sound {
        std::vector<std::int16_t> samples;  // in the device's format
    };
    struct Voice {
        const Sound* sound = nullptr;
        std::size_t at = 0;
    };
    struct Music;
    struct MusicDeleter {
        void operator()(Music* m) const;
    };

    // Whether a sound of `name` can play: a plain name (else a log line names it as `what`) and
    // an open device.
    bool readyFor(const std::string& name, const char* what);
    // The loaded sound, or null when it does not load (remembered, so the log line comes once).
    const Sound* load(const std::string& name);
    // Mixes `count` samples of the device's format into `out`: the audio thread's work, while
    // it holds the device.
    void mix(std::int16_t* out, int count);
    // Adds up to `count` samples of the tune into `mix`, from its start again at its end.
    void mixMusic(std::int32_t* mix, int count);
    // Holds the audio thread off while the mixer's state changes.
    class Hold;

    std::string dir_;
    bool tried_ = false;
    bool open_ = false;
    unsigned device_ = 0;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::array<Voice, kVoices> voices_{};
    int volume_ = 128;  // of 128, as the samples are scaled
    int musicVolume_ = 128;
    bool musicPaused_ = false;
    std::unique_ptr<Music, MusicDeleter> music_;  // the tune playing or paused
    std::vector<std::int32_t> sum_;               // the audio thread's scratch
};

}  // namespace esc
