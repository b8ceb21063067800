// The outside services of a headless run: a sound mixer and a device that only record what they
// are asked (the sounds, the tune, the volumes, the vibrations), an address opener that never runs anything, network interfaces switched by the script, and the house advert and rating
// services with the modes the script sets. The runner owns one set for the whole run; every launch
// gets pointers to it and is attached to it once built. Must not depend on game code or on any
// other backend.
#pragma once

#include <string>
#include <vector>

#include "platform/house/house_services.hpp"
#include "platform/house/services.hpp"
#include "platform/script/script_parser.hpp"

namespace esc {

class HeadlessSound : public SoundMixer {
public:
    void play(const std::string& sound) override { played_.push_back(sound); }
    void stopAll() override { ++stopAllCount_; }
    void setVolume(double volume) override { volume_ = volume; }
    void playMusic(const std::string& tune) override { music_ = tune + " playing"; }
    void setMusicVolume(double volume) override { musicVolume_ = volume; }
    void pauseMusic(bool paused) override;
    void stopMusic() override { music_ = "stopped"; }

    const std::vector<std::string>& played() const { return played_; }
    int stopAllCount() const { return stopAllCount_; }
    double volume() const { return volume_; }
    // "stopped", or the tune's name and "playing" or "paused".
    const std::string& music() const { return music_; }
    double musicVolume() const { return musicVolume_; }
    // A new launch: nothing heard yet, no tune.
    void clear();

private:
    std::vector<std::string> played_;
    int stopAllCount_ = 0;
    double volume_ = 1.0;
    std::string music_ = "stopped";
    double musicVolume_ = 1.0;
};

// A phone's language and vibrator, as far as a run can tell: no language of its own (the game
// speaks English), and every vibration asked for recorded.
class HeadlessDevice : public DeviceSettings {
public:
    std::string languageTag() const override { return {}; }
    void keepProportions(bool) override {}
    void speak(std::string_view) override {}
    bool canVibrate() const override { return true; }
    void vibrate(int ms) override { vibrations_.push_back(ms); }
    const std::vector<int>& vibrations() const { return vibrations_; }
    void clear() { vibrations_.clear(); }

private:
    std::vector<int> vibrations_;
};

class HeadlessUrlOpener : public UrlOpener {
public:
    // Records the address; nothing is opened or run.
    void open(const std::string& url) override { last_ = url; }
    const std::string& lastOpened() const { return last_; }

private:
    std::string last_;
};

class HeadlessNetwork : public NetworkInfo {
public:
    bool available() const override { return true; }
    std::vector<NetworkInterfaceInfo> interfaces() const override;
    NetworkMode mode() const { return mode_; }
    // Switching to another mode emits `changed`; setting the mode it has does nothing.
    void setMode(NetworkMode mode);

private:
    NetworkMode mode_ = NetworkMode::On;
};

class HeadlessServices final : public FrontEndServices {
public:
    // The pointers handed to a new application.
    Services services() override;

    HeadlessSound sound;
    HeadlessUrlOpener urls;
    HeadlessNetwork network;
    HeadlessDevice device;

    // The house services draw on the overlay of the application; the date of a headless run
    // stands still, so the rating prompt's day threshold counts no days.
    HouseServices house{[] { return 0.0; }};

    // How advert requests are answered from now on.
    void setAdFill(AdFill fill) { house.setFill(fill); }
    // Whether the rating service is supported, from the next launch on.
    void setRatingSupported(bool on) { ratingSupported_ = on; }

    // The topmost advert view showing now: "none", "banner", "interstitial", "video" or "rating".
    std::string showingAdvert() const { return house.showing(); }
    // Closes the topmost advert view that has a close control (a card, the rating prompt), as
    // that control would; false when none is showing.
    bool closeAdvert() { return house.closeShowing(); }

    void attachApplication(Application& app) override;
    void detachApplication() override;

    // Pictures for the screenshots of a run, when it takes any; none by default.
    PictureRasteriser* rasteriser = nullptr;
    PictureLoader* pictures = nullptr;

private:
    bool ratingSupported_ = true;
};

}  // namespace esc
