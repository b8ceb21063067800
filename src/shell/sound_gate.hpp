// The sound mixer the game plays through, between it and the front end's: it carries out the
// player's sound settings and keeps the music going.
//
// Effects pass while sound effects are on, at the volume chosen; the pick-up and the unlock also
// make a short vibration where the device has one and the player allows it, with the sound on or
// off. The winter tune is cued at the title and at every scene entry and plays while music is on.
// Every stop of all sounds stops it too, and the next cue brings it back from its beginning; the
// background only holds it, and the foreground lets it go on from where it stood. Depends on the
// runtime's services only.
#pragma once

#include <string>

#include "platform/house/services.hpp"

namespace esc {

class Application;

class SoundGate : public SoundMixer {
public:
    SoundGate() = default;
    SoundGate(const SoundGate&) = delete;
    SoundGate& operator=(const SoundGate&) = delete;
    // Ends the tune and gives the application its own mixer back.
    ~SoundGate() override;

    // Puts the gate between `app` and its mixer (once; later calls do nothing) and follows the
    // application to the background and back.
    void attach(Application& app);

    void setEffects(bool on, double volume);
    void setMusic(bool on, double volume);
    void setVibration(bool on) { vibration_ = on; }

    // The title or a scene is entered: the tune starts unless it plays already (in the
    // background, once the game is in front again).
    void cueMusic();

    void play(const std::string& sound) override;
    void stopAll() override;
    void setVolume(double volume) override;
    void playMusic(const std::string& tune) override;
    void setMusicVolume(double volume) override;
    void pauseMusic(bool paused) override;
    void stopMusic() override;

private:
    void background(bool hidden);

    Application* app_ = nullptr;
    SoundMixer* mixer_ = nullptr;
    DeviceSettings* device_ = nullptr;
    bool effects_ = true;
    bool music_ = true;
    bool vibration_ = true;
    double musicVolume_ = 1.0;
    bool tunePlaying_ = false;  // started and not stopped since (it may be held)
    bool hidden_ = false;       // the application is in the background
    bool cueHeld_ = false;      // cued in the background, to start in front
};

}  // namespace esc
