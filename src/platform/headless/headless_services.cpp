#include "platform/headless/headless_services.hpp"

#include "platform/runtime/application.hpp"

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

// The views lie on the overlay in the order they came, the last on top.
std::string HeadlessServices::showingAdvert() const {
    if (!app_) return "none";
    const auto& views = app_->overlay()->children();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const Clip* v = it->get();
        if (v == rating.view()) return "rating";
        if (v == video.view()) return "video";
        if (v == ads.interstitialView()) return "interstitial";
        if (v == ads.bannerView()) return "banner";
    }
    return "none";
}

bool HeadlessServices::closeAdvert() {
    if (!app_) return false;
    const auto views = app_->overlay()->children();  // closing changes the list
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const Clip* v = it->get();
        if (v == rating.view()) return rating.closeShowing();
        if (v == video.view()) return video.closeShowing();
        if (v == ads.interstitialView()) return ads.closeInterstitial();
    }
    return false;
}

void HeadlessServices::attachApplication(Application& app) {
    app_ = &app;
    ads.attach(app);
    video.attach(app);
    rating.setSupported(ratingSupported_);
    rating.attach(app);
}

void HeadlessServices::detachApplication() {
    app_ = nullptr;
    network.changed.clear();
    ads.detach();
    video.detach();
    rating.detach();
}

}  // namespace esc
