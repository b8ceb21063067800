/*
 * Keeps the recorded sound state and the simulated network of a scripted run, and ties the house
 * services to one application at a time. Attaching wipes the sounds and vibrations of the launch
 * before; detaching drops the network listeners first.
 */
#include "platform/headless/headless_services.hpp"

namespace esc {

void HeadlessSound::pauseMusic(bool paused) {
    if (music_ == "stopped") return;
    // Cuts at the last space, so a tune name may hold spaces: "a b playing" becomes "a b paused".
    music_ = music_.substr(0, music_.rfind(' ')) + (paused ? " paused" : " playing");
}

// Both volumes keep their values.
void HeadlessSound::clear() {
    played_.clear();
    stopAllCount_ = 0;
    music_ = "stopped";
}

std::vector<NetworkInterfaceInfo> HeadlessNetwork::interfaces() const {
    switch (mode_) {
    case NetworkMode::On: return {{.name = "wlan0", .active = true}};
    case NetworkMode::Off: return {{.name = "wlan0", .active = false}, {.name = "rmnet0", .active = false}};
    case NetworkMode::None: return {};
    }
    return {};
}

void HeadlessNetwork::setMode(NetworkMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    changed.emit();
}

Services HeadlessServices::services() {
    return Services{.sound = &sound, .urls = &urls, .network = &network,
                    .ads = &house.ads, .video = &house.video, .rating = &house.rating,
                    .rasteriser = rasteriser, .pictures = pictures, .device = &device};
}

void HeadlessServices::attachApplication(Application& app) {
    sound.clear();
    device.clear();
    house.rating.setSupported(ratingSupported_);
    house.attach(app);
}

void HeadlessServices::detachApplication() {
    network.changed.clear();
    house.detach();
}

}  // namespace esc
