/*
 * Passes each application on to the three services and finds the topmost house view by walking the
 * overlay's children from the last to the first. Children that belong to no service are passed
 * over.
 */
#include "platform/house/house_services.hpp"

#include "platform/runtime/application.hpp"

namespace esc {

void HouseServices::attach(Application& app) {
    app_ = &app;
    ads.attach(app);
    video.attach(app);
    rating.attach(app);
}

void HouseServices::detach() {
    app_ = nullptr;
    ads.detach();
    video.detach();
    rating.detach();
}

void HouseServices::setFill(AdFill fill) {
    // Only adverts and videos have a fill mode; the rating prompt is unaffected.
    ads.setFill(fill);
    video.setFill(fill);
}

// The views lie on the overlay in the order they came, the last on top.
std::string HouseServices::showing() const {
    if (!app_) return "none";
    const auto& views = app_->overlay()->children();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        // A service with nothing showing has a null view, which matches no child.
        const Clip* v = it->get();
        if (v == rating.view()) return "rating";
        if (v == video.view()) return "video";
        if (v == ads.interstitialView()) return "interstitial";
        if (v == ads.bannerView()) return "banner";
    }
    return "none";
}

bool HouseServices::closeShowing() {
    if (!app_) return false;
    const auto views = app_->overlay()->children();  // closing changes the list
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const Clip* v = it->get();
        if (v == rating.view()) return rating.closeShowing();
        if (v == video.view()) return video.closeShowing();
        // The banner has no close control, so it is skipped and a card beneath it would still be
        // found.
        if (v == ads.interstitialView()) return ads.closeInterstitial();
    }
    return false;
}

}  // namespace esc
