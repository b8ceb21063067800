#include "platform/headless/headless_services.hpp"

namespace esc {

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
    return Services{.sound = &sound, .urls = &urls, .network = &network, .ads = &ads, .video = &video, .rating = &rating};
}

void HeadlessServices::setAdFill(AdFill fill) {
    adFill_ = fill;
    ads.setFill(fill);
    video.setFill(fill);
}

// The full-screen views lie above the banner: the topmost one is the one showing.
std::string HeadlessServices::showingAdvert() const {
    if (rating.showing()) return "rating";
    if (video.showing()) return "video";
    if (ads.interstitialShowing()) return "interstitial";
    if (ads.bannerShowing()) return "banner";
    return "none";
}

bool HeadlessServices::closeAdvert() {
    return rating.closeShowing() || video.closeShowing() || ads.closeInterstitial();
}

void HeadlessServices::attachApplication(Application& app) {
    ads.attach(app);
    video.attach(app);
    rating.setSupported(ratingSupported_);
    rating.attach(app);
}

void HeadlessServices::detachApplication() {
    network.changed.clear();
    ads.detach();
    video.detach();
    rating.detach();
}

}  // namespace esc
