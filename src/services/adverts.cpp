// Advert placements: the banner, the interstitials and the video adverts, and the glue that keeps
// one interstitial and one video advert loaded ahead. An interstitial that fails to load and a
// video request not filled are asked again after a pause that doubles with each empty answer, from
// 5 s to 5 min, and starts again from 5 s once an advert arrives: asking again at once would ask
// twice a second for as long as the service has none.
#include "services/adverts.hpp"

#include <algorithm>
#include <string>

#include "platform/house/ad_service.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/house/video_service.hpp"
#include "services/settings.hpp"
#include "timeline/main_timeline.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

// The key under which the document class listens to the advert services.
constexpr const char* kListener = "Ads";
constexpr const char* kRefused = "Can't load right now- did you wait for the old interstitial to finish?";

AdService* bannerService(const MainTimeline& timeline) {
    AdService* s = timeline.app().services().ads;
    return s && s->supported() ? s : nullptr;
}

// A load of the interstitial unit, shown as soon as it arrives when `autoShow`; the service
// refuses while an earlier one is still loading or showing.
void loadInterstitial(Adverts& adverts, AdService* s, const std::string& unit, bool autoShow, const char* asking,
                      const char* waiting) {
    if (!s) return;
    adverts.log(asking);
    adverts.log(s->loadInterstitial(unit, autoShow) ? waiting : kRefused);
}

constexpr double kFirstPauseMs = 5000;
constexpr double kLongestPauseMs = 300000;

VideoService* videoService(const MainTimeline& timeline) {
    VideoService* s = timeline.app().services().video;
    return s && s->supported() ? s : nullptr;
}

}  // namespace

Adverts::Adverts(MainTimeline& timeline) : timeline_(timeline) {}

Adverts::~Adverts() {
    timeline_.app().clock().cancel(interstitialRetry.timer);
    timeline_.app().clock().cancel(videoRetry.timer);
}

// One ask at a time is due: an empty answer while one is due changes nothing.
void Adverts::askAgainLater(bool interstitial) {
    Retry& retry = interstitial ? interstitialRetry : videoRetry;
    Clock& clock = timeline_.app().clock();
    if (clock.active(retry.timer)) return;
    retry.pauseMs = retry.pauseMs == 0 ? kFirstPauseMs : std::min(retry.pauseMs * 2, kLongestPauseMs);
    log(std::string(interstitial ? "Interstitial" : "Video advert") + " asked again in " +
        std::to_string(static_cast<int>(retry.pauseMs / 1000)) + " s.");
    retry.timer = afterInBackground(clock, retry.pauseMs, [this, interstitial] {
        (interstitial ? interstitialRetry : videoRetry).timer = 0;
        if (interstitial) preloadInterstitialAd();
        else videoRequestFun();
    });
}

void Adverts::advertArrived(bool interstitial) {
    Retry& retry = interstitial ? interstitialRetry : videoRetry;
    timeline_.app().clock().cancel(retry.timer);
    retry = Retry{};
}

void Adverts::log(const std::string& text) { debugLog().line("[ads] " + text); }

void Adverts::bannerAdsSetup() {
    bta = publisherSettings().bta;
    ita = publisherSettings().ita;
    AdService* s = bannerService(timeline_);
    if (!s) {
        log("Banner and interstitial adverts are not supported on this device.");
        return;
    }
    log("Banner and interstitial adverts are supported; initialising.");
    s->initialise(bta);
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

void Adverts::showSmartBanner() {
    AdService* s = bannerService(timeline_);
    if (!s) return;
    destroyAd();
    log("->display smart banner.");
    s->showBanner(BannerType::SmartBanner, BannerHAlign::Centre, BannerVAlign::Bottom);
    log("Requested show smart banner.");
}

void Adverts::destroyAd() {
    AdService* s = bannerService(timeline_);
    if (!s) return;
    log("Destroying ad.");
    s->removeBanner();
    log("->ad destroyed");
}

// ---------------------------------------------------------------- interstitials

void Adverts::preloadInterstitialAd() {
    loadInterstitial(*this, bannerService(timeline_), ita, false, "Preoading interstitial..", "Waiting for interstitial to preload.");
}

void Adverts::showInterstitialAd() {
    loadInterstitial(*this, bannerService(timeline_), ita, true, "Loading interstitial..", "Waiting for interstitial to auto-show.");
}

void Adverts::showPendingInterstitial() {
    AdService* s = bannerService(timeline_);
    if (!s) return;
    if (!s->interstitialReady()) {
        log("The interstitial is not yet preloaded!");
        return;
    }
    log("Showing preloaded interstitial.");
    s->showInterstitial();
}

void Adverts::onFailedReceiveAd(const std::string& reason, bool interstitial) {
    log("ERROR receiving ad, reason: '" + reason + "'");
    log("ERROR receiving ad, reason: '" + reason + "'");
    if (interstitial) askAgainLater(true);
}

void Adverts::onReceiveAd(bool interstitial, AdSize size) {
    if (interstitial) advertArrived(true);
    log("Received ad:" + std::string(interstitial ? "true" : "false") + ":" + std::to_string(size.width) + "x" +
        std::to_string(size.height));
}

void Adverts::onScreenPresented() { log("Screen Presented."); }

// One interstitial is always held ready: a closed one is followed by the next preload.
void Adverts::onScreenDismissed() {
    log("Screen Dismissed.");
    preloadInterstitialAd();
}

void Adverts::onLeaveApplication() { log("Leave Application."); }

// ---------------------------------------------------------------- video adverts

void Adverts::videoAdsSetup() {
    android_app_id = publisherSettings().android_app_id;
    android_video_zone = publisherSettings().android_video_zone;
    VideoService* s = videoService(timeline_);
    if (!s) return;
    s->events.subscribe(kListener, [this](const VideoEvent& e) { handleInterstitialEvent(e); });
    cur_app_id = android_app_id;
    cur_video_zone = android_video_zone;
    s->configure(cur_app_id, cur_video_zone);
}

void Adverts::videoRequestFun() {
    if (VideoService* s = videoService(timeline_)) s->request(android_video_zone);
}

void Adverts::videoAdFun() {
    VideoService* s = videoService(timeline_);
    if (!MyVar::monVal && s && interstitialVideoAd) s->show(interstitialVideoAd);
}

// The video lines go to the log as they are, without the tag of `log`.
void Adverts::handleInterstitialEvent(const VideoEvent& e) {
    if (e.ad) {
        zoneStr = e.ad->zoneId();
        if (zoneStr == android_video_zone) interstitialVideoAd = e.ad;
    } else if (e.zone) {
        zoneStr = *e.zone;
    }
    switch (e.kind) {
    case VideoEventKind::Clicked: debugLog().line("Ad Clicked: " + zoneStr); break;
    case VideoEventKind::Closing:
        debugLog().line("Ad Closing: " + zoneStr);
        RequestFilled = false;
        videoRequestFun();
        videoClosing.emit();
        break;
    case VideoEventKind::Expiring: debugLog().line("Ad Expiring: " + zoneStr); break;
    case VideoEventKind::InAppPurchase: debugLog().line("On IAP: " + zoneStr); break;
    case VideoEventKind::LeftApplication: debugLog().line("Left App: " + zoneStr); break;
    case VideoEventKind::Opened: debugLog().line("Ad Opened: " + zoneStr); break;
    case VideoEventKind::RequestFilled:
        if (interstitialVideoAd) RequestFilled = true;
        advertArrived(false);
        break;
    case VideoEventKind::RequestNotFilled:
        debugLog().line("Request Not Filled: " + zoneStr);
        RequestFilled = false;
        askAgainLater(false);
        break;
    }
}

}  // namespace esc
