#include "shell/sound_gate.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "platform/runtime/application.hpp"

namespace esc {

namespace {

constexpr const char* kTune = "winter";
// The tune sits well under the effects at every volume.
constexpr double kMusicLevel = 0.5;
// The listener's key on the application's lifecycle notices.
constexpr const char* kLifecycle = "soundGate";

// The effects that the hand also feels, and for how long (ms).
constexpr std::array<std::pair<std::string_view, int>, 2> kVibrations{{{"pickup", 30}, {"unlock", 60}}};

}  // namespace

SoundGate::~SoundGate() {
    if (!app_) return;
    stopMusic();  // the tune is this run's: a launch after it starts its own
    app_->activated.unsubscribe(kLifecycle);
    app_->deactivated.unsubscribe(kLifecycle);
    if (app_->services().sound == this) app_->services().sound = mixer_;
}

void SoundGate::attach(Application& app) {
    if (app_) return;
    app_ = &app;
    mixer_ = app.services().sound;
    device_ = app.services().device;
    app.services().sound = this;
    app.deactivated.subscribe(kLifecycle, [this] { background(true); });
    app.activated.subscribe(kLifecycle, [this] { background(false); });
}

void SoundGate::setEffects(bool on, double volume) {
    effects_ = on;
    setVolume(volume);
}

void SoundGate::setMusic(bool on, double volume) {
    setMusicVolume(volume);
    if (on == music_) return;
    music_ = on;
    if (on) cueMusic();
    else stopMusic();
}

void SoundGate::cueMusic() {
    if (!music_ || tunePlaying_) return;
    // A scene entered in the background (a fade that ends there) starts its tune as the game comes back.
    if (hidden_) cueHeld_ = true;
    else playMusic(kTune);
}

void SoundGate::play(const std::string& sound) {
    for (const auto& [effect, ms] : kVibrations)
        if (sound == effect && vibration_ && device_ && device_->canVibrate()) device_->vibrate(ms);
    if (effects_ && mixer_) mixer_->play(sound);
}

void SoundGate::stopAll() {
    if (mixer_) mixer_->stopAll();
    // In the background the tune is held already; it goes on when the game comes back.
    if (!hidden_) stopMusic();
}

void SoundGate::setVolume(double volume) {
    if (mixer_) mixer_->setVolume(volume);
}

void SoundGate::playMusic(const std::string& tune) {
    if (!mixer_) return;
    mixer_->setMusicVolume(musicVolume_ * kMusicLevel);
    mixer_->playMusic(tune);
    tunePlaying_ = true;
}

void SoundGate::setMusicVolume(double volume) {
    musicVolume_ = volume;
    if (mixer_) mixer_->setMusicVolume(volume * kMusicLevel);
}

void SoundGate::pauseMusic(bool paused) {
    if (mixer_ && tunePlaying_) mixer_->pauseMusic(paused);
}

void SoundGate::stopMusic() {
    if (!tunePlaying_) return;
    tunePlaying_ = false;
    if (mixer_) mixer_->stopMusic();
}

void SoundGate::background(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    pauseMusic(hidden);
    if (!hidden && std::exchange(cueHeld_, false)) cueMusic();
}

}  // namespace esc
