// Advert placements: the banner, the interstitials and the video adverts, and the glue that keeps
// one interstitial and one video advert loaded ahead. Every operation does nothing on a device
// whose service is not supported. An interstitial that fails to load and a video request not
// filled are asked again after a pause that doubles with each empty answer, from 5 s to 5 min,
// and starts again from 5 s once an advert arrives: asking again at once would ask twice a second
// for as long as the service has none. Depends on the runtime's advert interfaces and the shell.
#include <algorithm>
#include <string>

#include "platform/house/ad_service.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/house/video_service.hpp"
#include "services/settings.hpp"
#include "shell/document.hpp"
#include "shell/subsystems.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

// The key under which the document class listens to the advert services.
constexpr const char* kListener = "Ads";
constexpr const char* kRefused = "Can't load right now- did you wait for the old interstitial to finish?";

AdService* bannerService(Ads& ads) {
    AdService* s = ads.app().services().ads;
    return s && s->supported() ? s : nullptr;
}

// A load of the interstitial unit, shown as soon as it arrives when `autoShow`; the service
// refuses while an earlier one is still loading or showing.
void loadInterstitial(Ads& ads, bool autoShow, const char* asking, const char* waiting) {
    AdService* s = bannerService(ads);
    if (!s) return;
    ads.log(asking);
    ads.log(s->loadInterstitial(ads.sub().adverts.ita, autoShow) ? waiting : kRefused);
}

constexpr double kFirstPauseMs = 5000;
constexpr double kLongestPauseMs = 300000;

AdvertRetry& retryOf(Ads& ads, bool interstitial) {
    AdvertState& st = ads.sub().adverts;
    return interstitial ? st.interstitialRetry : st.videoRetry;
}

// One ask at a time is due: an empty answer while one is due changes nothing.
void askAgainLater(Ads& ads, bool interstitial) {
    AdvertRetry& retry = retryOf(ads, interstitial);
    Clock& clock = ads.app().clock();
    if (clock.active(retry.timer)) return;
    retry.pauseMs = retry.pauseMs == 0 ? kFirstPauseMs : std::min(retry.pauseMs * 2, kLongestPauseMs);
    ads.log(std::string(interstitial ? "Interstitial" : "Video advert") + " asked again in " +
            std::to_string(static_cast<int>(retry.pauseMs / 1000)) + " s.");
    retry.timer = afterInBackground(clock, retry.pauseMs, [interstitial] {
        if (!Ads::exists()) return;
        Ads& current = Ads::current();
        retryOf(current, interstitial).timer = 0;
        if (interstitial) current.preloadInterstitialAd();
        else current.videoRequestFun();
    });
}

void advertArrived(Ads& ads, bool interstitial) {
    AdvertRetry& retry = retryOf(ads, interstitial);
    ads.app().clock().cancel(retry.timer);
    retry = AdvertRetry{};
}

VideoService* videoService(Ads& ads) {
    VideoService* s = ads.app().services().video;
    return s && s->supported() ? s : nullptr;
}

}  // namespace

void Ads::log(const std::string& text) { debugLog().line("[ads] " + text); }

void Ads::bannerAdsSetup() {
    AdvertState& st = sub().adverts;
    st.bta = std::string(settings::bta);
    st.ita = std::string(settings::ita);
    AdService* s = bannerService(*this);
    if (!s) {
        log("Banner and interstitial adverts are not supported on this device.");
        return;
    }
    log("Banner and interstitial adverts are supported; initialising.");
    s->initialise(st.bta);
    log("Advert service version: " + s->version());
    s->failedToReceive.subscribe(kListener, [this](const std::string& reason, bool interstitial) {
        onFailedReceiveAd(reason, interstitial);
    });
    s->received.subscribe(kListener, [this](bool interstitial, AdSize size) { onReceiveAd(interstitial, size); });
    s->screenPresented.subscribe(kListener, [this] { onScreenPresented(); });
    s->screenDismissed.subscribe(kListener, [this] { onScreenDismissed(); });
    s->leftApplication.subscribe(kListener, [this] { onLeaveApplication(); });
}

// ---------------------------------------------------------------- banner

void Ads::showSmartBanner() {
    AdService* s = bannerService(*this);
    if (!s) return;
    destroyAd();
    log("->display smart banner.");
    s->showBanner(BannerType::SmartBanner, BannerHAlign::Centre, BannerVAlign::Bottom);
    log("Requested show smart banner.");
}

void Ads::destroyAd() {
    AdService* s = bannerService(*this);
    if (!s) return;
    log("Destroying ad.");
    s->removeBanner();
    log("->ad destroyed");
}

// ---------------------------------------------------------------- interstitials

void Ads::preloadInterstitialAd() {
    loadInterstitial(*this, false, "Preoading interstitial..", "Waiting for interstitial to preload.");
}

void Ads::showInterstitialAd() {
    loadInterstitial(*this, true, "Loading interstitial..", "Waiting for interstitial to auto-show.");
}

void Ads::showPendingInterstitial() {
    AdService* s = bannerService(*this);
    if (!s) return;
    if (!s->interstitialReady()) {
        log("The interstitial is not yet preloaded!");
        return;
    }
    log("Showing preloaded interstitial.");
    s->showInterstitial();
}

void Ads::onFailedReceiveAd(const std::string& reason, bool interstitial) {
    log("ERROR receiving ad, reason: '" + reason + "'");
    log("ERROR receiving ad, reason: '" + reason + "'");
    if (interstitial) askAgainLater(*this, true);
}

void Ads::onReceiveAd(bool interstitial, AdSize size) {
    if (interstitial) advertArrived(*this, true);
    log("Received ad:" + std::string(interstitial ? "true" : "false") + ":" + std::to_string(size.width) + "x" +
        std::to_string(size.height));
}

void Ads::onScreenPresented() { log("Screen Presented."); }

// One interstitial is always held ready: a closed one is followed by the next preload.
void Ads::onScreenDismissed() {
    log("Screen Dismissed.");
    preloadInterstitialAd();
}

void Ads::onLeaveApplication() { log("Leave Application."); }

// ---------------------------------------------------------------- video adverts

void Ads::videoAdsSetup() {
    AdvertState& st = sub().adverts;
    st.android_app_id = std::string(settings::android_app_id);
    st.android_video_zone = std::string(settings::android_video_zone);
    VideoService* s = videoService(*this);
    if (!s) return;
    s->events.subscribe(kListener, [this](const VideoEvent& e) { handleInterstitialEvent(e); });
    st.cur_app_id = st.android_app_id;
    st.cur_video_zone = st.android_video_zone;
    s->configure(st.cur_app_id, st.cur_video_zone);
}

void Ads::videoRequestFun() {
    if (VideoService* s = videoService(*this)) s->request(sub().adverts.android_video_zone);
}

void Ads::videoAdFun() {
    AdvertState& st = sub().adverts;
    VideoService* s = videoService(*this);
    if (!MyVar::monVal && s && st.interstitialVideoAd) s->show(st.interstitialVideoAd);
}

// The video lines go to the log as they are, without the tag of `log`.
void Ads::handleInterstitialEvent(const VideoEvent& e) {
    AdvertState& st = sub().adverts;
    if (e.ad) {
        st.zoneStr = e.ad->zoneId();
        if (st.zoneStr == st.android_video_zone) st.interstitialVideoAd = e.ad;
    } else if (e.zone) {
        st.zoneStr = *e.zone;
    }
    switch (e.kind) {
    case VideoEventKind::Clicked: debugLog().line("Ad Clicked: " + st.zoneStr); break;
    case VideoEventKind::Closing:
        debugLog().line("Ad Closing: " + st.zoneStr);
        st.RequestFilled = false;
        videoRequestFun();
        walkthroughClosing();
        break;
    case VideoEventKind::Expiring: debugLog().line("Ad Expiring: " + st.zoneStr); break;
    case VideoEventKind::InAppPurchase: debugLog().line("On IAP: " + st.zoneStr); break;
    case VideoEventKind::LeftApplication: debugLog().line("Left App: " + st.zoneStr); break;
    case VideoEventKind::Opened: debugLog().line("Ad Opened: " + st.zoneStr); break;
    case VideoEventKind::RequestFilled:
        if (st.interstitialVideoAd) st.RequestFilled = true;
        advertArrived(*this, false);
        break;
    case VideoEventKind::RequestNotFilled:
        debugLog().line("Request Not Filled: " + st.zoneStr);
        st.RequestFilled = false;
        askAgainLater(*this, false);
        break;
    }
}

}  // namespace esc
