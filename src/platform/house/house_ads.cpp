/*
 * Answers banner, interstitial and video requests after a fixed delay on the application's clock
 * and draws the adverts as overlay cards. The fill mode is read when the delay ends, so a change
 * made in between decides the answer. An interstitial moves from None through Loading and Held to
 * Showing and back, and that state guards its calls and late timers. A video advert is handed to
 * the game with its fill event and comes back through show(). Both kinds of card close through one
 * method, whether the click or the runner asks.
 */
#include "platform/house/house_ads.hpp"

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"

namespace esc {

namespace {

constexpr const char* kNoFill = "No fill";

// The house cards of the library (assets/library/house_ads.json).
constexpr const char* kBannerClass = "HouseBanner";
constexpr const char* kInterstitialClass = "HouseInterstitial";
constexpr const char* kVideoClass = "HouseVideoCard";

}  // namespace

// ---------------------------------------------------------------- banner and interstitial

void HouseAdService::detach() {
    // The fill mode and unit identifier are kept, so they carry over to the next application,
    // while the state returns to None so that no interstitial counts as loading or held.
    app_ = nullptr;
    banner_ = {};
    bannerLoad_ = 0;
    interstitialCard_ = {};
    interstitial_ = Interstitial::None;
    failedToReceive.clear();
    received.clear();
    screenPresented.clear();
    screenDismissed.clear();
    leftApplication.clear();
}

void HouseAdService::showBanner(BannerType, BannerHAlign h, BannerVAlign v) {
    if (!app_) return;
    banner_.hide();
    // Dropping a load still pending means that two quick requests give one banner and one answer,
    // those of the later request.
    app_->clock().cancel(bannerLoad_);
    // Its pictures are made ready while it loads, so that it shows whole.
    if (fill_ == AdFill::Fill) HouseCard::expect(*app_, kBannerClass);
    bannerLoad_ = afterInBackground(app_->clock(), kHouseFillDelayMs, [this, h, v] {
        bannerLoad_ = 0;
        // The expectation ends with the load whatever the answer, because the fill mode may have
        // changed since the request.
        if (app_) HouseCard::forget(*app_, kBannerClass);
        if (fill_ != AdFill::Fill) {
            failedToReceive.emit(kNoFill, false);
            return;
        }
        placeBanner(h, v);
        Rect b = banner_.clip() ? banner_.clip()->stageBounds() : Rect{};
        received.emit(false, AdSize{static_cast<int>(b.w), static_cast<int>(b.h)});
    });
}

void HouseAdService::placeBanner(BannerHAlign h, BannerVAlign v) {
    Clip& c = banner_.show(*app_, kBannerClass, "houseBanner");
    Rect b = c.stageBounds();
    // Centre leaves half of the spare width on either side: a banner 100 narrower than the stage
    // gets x = 50, and Right gives it x = 100.
    double x = h == BannerHAlign::Left ? 0 : h == BannerHAlign::Centre ? (Stage::kWidth - b.w) / 2 : Stage::kWidth - b.w;
    double y = v == BannerVAlign::Top ? 0 : v == BannerVAlign::Centre ? (Stage::kHeight - b.h) / 2 : Stage::kHeight - b.h;
    // The bounds need not start at the clip's own origin, so their offset is taken off: with
    // bounds starting at -160, Left puts the clip at 160 and its visible edge at 0.
    c.setPosition(x - b.x, y - b.y);
    // Full-screen cards come above the banner whenever they show.
    c.parent()->restack(c, 0);
}

void HouseAdService::removeBanner() {
    if (app_) {
        app_->clock().cancel(bannerLoad_);
        HouseCard::forget(*app_, kBannerClass);
    }
    bannerLoad_ = 0;
    banner_.hide();
}

bool HouseAdService::loadInterstitial(const std::string&, bool showWhenLoaded) {
    // A held interstitial passes this test; going back to Loading gives it up, and
    // interstitialReady() turns false at once.
    if (!app_ || interstitial_ == Interstitial::Loading || interstitial_ == Interstitial::Showing) return false;
    interstitial_ = Interstitial::Loading;
    if (fill_ == AdFill::Fill && showWhenLoaded) HouseCard::expect(*app_, kInterstitialClass);
    afterInBackground(app_->clock(), kHouseFillDelayMs, [this, showWhenLoaded] {
        // This timer's identifier is not kept, so the state does the work of a cancel: after
        // detach() it is None and the late answer does nothing.
        if (interstitial_ != Interstitial::Loading) return;
        if (fill_ != AdFill::Fill) {
            if (app_) HouseCard::forget(*app_, kInterstitialClass);
            interstitial_ = Interstitial::None;
            failedToReceive.emit(kNoFill, true);
            return;
        }
        // Held is set before the notification so that a listener may show the interstitial from
        // within it; the state is then tested again so that it is not shown twice.
        interstitial_ = Interstitial::Held;
        received.emit(true, AdSize{static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight)});
        if (showWhenLoaded && interstitial_ == Interstitial::Held) showInterstitial();
        else if (app_)
            afterInBackground(app_->clock(), kHeldCardWarmDelayMs, [this] {
                // In the meantime the advert may have been shown or given up, and then there is
                // nothing left to warm.
                if (app_ && interstitial_ == Interstitial::Held) HouseCard::expect(*app_, kInterstitialClass);
            });
    });
    return true;
}

void HouseAdService::showInterstitial() {
    if (!app_ || interstitial_ != Interstitial::Held) return;
    interstitial_ = Interstitial::Showing;
    // The card itself is about to be on the overlay, so it is no longer announced as coming.
    HouseCard::forget(*app_, kInterstitialClass);
    interstitialCard_.show(*app_, kInterstitialClass, "houseInterstitial");
    interstitialCard_.onClick("close", [this] { closeInterstitial(); });
    screenPresented.emit();
}

bool HouseAdService::closeInterstitial() {
    if (interstitial_ != Interstitial::Showing) return false;
    interstitialCard_.hide();
    // The state is cleared before the notification, so a listener can load the next interstitial
    // from within it.
    interstitial_ = Interstitial::None;
    screenDismissed.emit();
    return true;
}

// ---------------------------------------------------------------- video

void HouseVideoService::detach() {
    app_ = nullptr;
    card_ = {};
    playing_.reset();
    lastShown_.reset();
    countdown_ = 0;
    events.clear();
}

void HouseVideoService::configure(const std::string& appId, const std::string& zoneId) {
    appId_ = appId;
    zoneId_ = zoneId;
}

void HouseVideoService::request(const std::string& zoneId) {
    if (!app_) return;
    afterInBackground(app_->clock(), kHouseFillDelayMs, [this, zoneId] {
        if (fill_ != AdFill::Fill) {
            events.emit(VideoEvent{.kind = VideoEventKind::RequestNotFilled, .ad = nullptr, .zone = zoneId});
            return;
        }
        auto ad = std::make_shared<VideoAd>(zoneId);
        if (app_)
            afterInBackground(app_->clock(), kHeldCardWarmDelayMs, [this, held = std::weak_ptr<VideoAd>(ad)] {
                if (app_ && !held.expired() && lastShown_.lock() != held.lock()) HouseCard::expect(*app_, kVideoClass);
            });
        events.emit(VideoEvent{.kind = VideoEventKind::RequestFilled, .ad = ad, .zone = zoneId});
    });
}

void HouseVideoService::show(const std::shared_ptr<VideoAd>& ad) {
    if (!app_ || !ad || card_.showing()) return;
    if (lastShown_.lock() == ad) {
        debugLog().line("house video: advert for zone '" + ad->zoneId() + "' has played already");
        return;
    }
    // Holding the advert here keeps it alive until its Closing event, even if the game drops its
    // own pointer meanwhile.
    playing_ = ad;
    lastShown_ = ad;
    HouseCard::forget(*app_, kVideoClass);
    card_.show(*app_, kVideoClass, "houseVideo");
    card_.onClick("close", [this] { closeShowing(); });
    // The card reads 5 at once, then 4, 3, 2 and 1 at one-second steps; the fifth tick brings the
    // closing text and stops the timer. The card itself stays up.
    secondsLeft_ = kVideoSeconds;
    card_.setText("countdown", std::to_string(secondsLeft_));
    countdown_ = app_->clock().every(1000, [this] { tickCountdown(); });
    events.emit(VideoEvent{.kind = VideoEventKind::Opened, .ad = ad, .zone = ad->zoneId()});
}

void HouseVideoService::tickCountdown() {
    if (secondsLeft_ > 0) --secondsLeft_;
    card_.setText("countdown", secondsLeft_ > 0 ? std::to_string(secondsLeft_) : "Close to go on");
    if (secondsLeft_ == 0 && app_) {
        app_->clock().cancel(countdown_);
        countdown_ = 0;
    }
}

bool HouseVideoService::closeShowing() {
    if (!card_.showing()) return false;
    // The player may close before the countdown has run out, so the timer can still be going.
    if (app_) app_->clock().cancel(countdown_);
    countdown_ = 0;
    card_.hide();
    // The advert moves to a local first, so a listener that shows another one during Closing sets
    // playing_ without disturbing this event.
    auto ad = std::move(playing_);
    playing_.reset();
    events.emit(VideoEvent{.kind = VideoEventKind::Closing, .ad = ad, .zone = ad ? std::optional(ad->zoneId()) : std::nullopt});
    return true;
}

}  // namespace esc
