// The outside services of a headless run: a sound mixer that only records, an address opener that
// never runs anything, network interfaces switched by the script, and the house advert and rating
// services with the modes the script sets. The runner owns one set for the whole run; every launch
// gets pointers to it and is attached to it once built. Must not depend on game code or on any
// other backend.
#pragma once

#include <string>
#include <vector>

#include "platform/house/house_ads.hpp"
#include "platform/house/house_rating.hpp"
#include "platform/house/services.hpp"

namespace esc {

class HeadlessSound : public SoundMixer {
public:
    void play(const std::string& sound) override { played_.push_back(sound); }
    void stopAll() override { ++stopAllCount_; }
    const std::vector<std::string>& played() const { return played_; }
    int stopAllCount() const { return stopAllCount_; }

private:
    std::vector<std::string> played_;
    int stopAllCount_ = 0;
};

class HeadlessUrlOpener : public UrlOpener {
public:
    // Records the address; nothing is opened or run.
    void open(const std::string& url) override { last_ = url; }
    const std::string& lastOpened() const { return last_; }

private:
    std::string last_;
};

enum class NetworkMode {
    On,    // one active interface, "wlan0"
    Off,   // interfaces present, none active
    None,  // no interfaces at all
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

class HeadlessServices {
public:
    // The pointers handed to a new application.
    Services services();

    HeadlessSound sound;
    HeadlessUrlOpener urls;
    HeadlessNetwork network;

    // The house services draw on the overlay of the application; the date of a headless run
    // stands still, so the rating prompt's day threshold counts no days.
    HouseAdService ads;
    HouseVideoService video;
    HouseRatingService rating{[] { return 0.0; }};

    // How advert requests are answered from now on.
    void setAdFill(AdFill fill);
    AdFill adFill() const { return adFill_; }
    // Whether the rating service is supported, from the next launch on.
    void setRatingSupported(bool on) { ratingSupported_ = on; }
    bool ratingSupported() const { return ratingSupported_; }

    // The topmost advert view showing now: "none", "banner", "interstitial", "video" or "rating".
    std::string showingAdvert() const;
    // Closes the topmost advert view that has a close control (a card, the rating prompt), as
    // that control would; false when none is showing.
    bool closeAdvert();

    // Lets the services draw on a freshly built application (before it launches).
    void attachApplication(Application& app);
    // Drops every view and listener that the application just destroyed left on the services.
    void detachApplication();

private:
    Application* app_ = nullptr;
    AdFill adFill_ = AdFill::Fill;
    bool ratingSupported_ = true;
};

}  // namespace esc
