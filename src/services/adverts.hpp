// The adverts: the banner, the interstitials and the video adverts with the glue that keeps one
// interstitial and one video advert loaded ahead (adverts.cpp), the countdown to the next advert
// break (ad_countdown.cpp) and the break itself (ad_break.cpp). Every placement does nothing on a
// device whose service is not supported. The document class owns one.
//
// Depends on the runtime's advert interfaces, the main timeline and the game state.
#pragma once

#include <memory>
#include <string>

#include "platform/house/ad_service.hpp"
#include "platform/house/video_service.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/signal.hpp"

namespace esc {

class MainTimeline;

class Adverts {
public:
    explicit Adverts(MainTimeline& timeline);
    ~Adverts();
    Adverts(const Adverts&) = delete;
    Adverts& operator=(const Adverts&) = delete;

    // ---------------------------------------------------------------- placements
    void bannerAdsSetup();
    void showSmartBanner();
    void destroyAd();
    void preloadInterstitialAd();
    void showPendingInterstitial();
    void showInterstitialAd();
    void videoAdsSetup();
    void videoRequestFun();
    void videoAdFun();
    void log(const std::string& text);
    void handleInterstitialEvent(const VideoEvent& event);
    void onFailedReceiveAd(const std::string& reason, bool interstitial);
    void onReceiveAd(bool interstitial, AdSize size);
    void onScreenPresented();
    void onScreenDismissed();
    void onLeaveApplication();

    // A video advert has arrived and waits to be shown.
    bool requestFilled() const { return RequestFilled; }
    // A video advert closes (after the countdown's break or the walkthrough offer's yes).
    Signal<> videoClosing;

    // ---------------------------------------------------------------- countdown and break
    void initAds();
    void startAdTick();  // the countdown's repeating tick, replacing a running one
    void timerFun();
    bool adBreakShowing() const;  // `nMc` stands at "adv"

private:
    // An advert the service had none of is asked again after a pause that grows with each empty
    // answer; an advert that arrives makes it short again.
    struct Retry {
        double pauseMs = 0;  // the last pause; 0 while the last answer was an advert
        TimerId timer = 0;   // the ask to come, if one is due
    };
    void askAgainLater(bool interstitial);
    void advertArrived(bool interstitial);

    MainTimeline& timeline_;
    std::string bta, ita, android_app_id, android_video_zone;
    std::string cur_app_id, cur_video_zone;
    std::shared_ptr<VideoAd> interstitialVideoAd;  // the held video advert object
    bool RequestFilled = false;
    std::string zoneStr;
    Retry interstitialRetry, videoRetry;
};

}  // namespace esc
