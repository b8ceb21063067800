// The house advertising services: banner, interstitial and video adverts that the game draws itself
// as cards on the overlay layer, so that every advert flow can be seen, played and tested without
// an advertising network.
//
// A request is answered 500 ms later, by a fill or a failure as the fill mode says; a shown card
// stays until the player closes it with its close control (or `closeShowing()` does so for the
// runner). The services are made once by the front end and attached to each application in turn;
// detaching forgets the views and every listener the application left. Must not depend on game code.
#pragma once

#include <memory>
#include <string>

#include "platform/house/ad_service.hpp"
#include "platform/house/house_card.hpp"
#include "platform/house/video_service.hpp"

namespace esc {

class Application;

// How the house services answer requests.
enum class AdFill { Fill, NoFill, Unsupported };

inline constexpr double kHouseFillDelayMs = 500;
// A held advert shows when the game asks for it, seldom at once (the intro's comes some fifteen
// seconds after launch): its card is warmed only this long after it is held, so that the first
// screens are warmed first and launch holds their pictures alone. One that shows itself when
// loaded is warmed at the request.
inline constexpr double kHeldCardWarmDelayMs = 5000;

class HouseAdService : public AdService {
public:
    void attach(Application& app) { app_ = &app; }
    void detach();
    void setFill(AdFill fill) { fill_ = fill; }

    bool supported() const override { return fill_ != AdFill::Unsupported; }
    void initialise(const std::string& unitId) override { unitId_ = unitId; }
    std::string version() const override { return "house adverts 1.0"; }
    void showBanner(BannerType type, BannerHAlign h, BannerVAlign v) override;
    void removeBanner() override;
    bool loadInterstitial(const std::string& unitId, bool showWhenLoaded) override;
    bool interstitialReady() const override { return interstitial_ == Interstitial::Held; }
    void showInterstitial() override;

    bool bannerShowing() const { return banner_.showing(); }
    bool interstitialShowing() const { return interstitial_ == Interstitial::Showing; }
    // The cards on the overlay, or null.
    const Clip* bannerView() const { return banner_.clip(); }
    const Clip* interstitialView() const { return interstitialCard_.clip(); }
    // Closes the interstitial as its close control would; false when none is showing.
    bool closeInterstitial();

private:
    enum class Interstitial { None, Loading, Held, Showing };
    void placeBanner(BannerHAlign h, BannerVAlign v);

    Application* app_ = nullptr;
    AdFill fill_ = AdFill::Fill;
    std::string unitId_;
    HouseCard banner_;
    TimerId bannerLoad_ = 0;
    HouseCard interstitialCard_;
    Interstitial interstitial_ = Interstitial::None;
};

class HouseVideoService : public VideoService {
public:
    // Seconds that the video card's countdown runs, as long as its animation.
    static constexpr int kVideoSeconds = 5;

    void attach(Application& app) { app_ = &app; }
    void detach();
    void setFill(AdFill fill) { fill_ = fill; }

    bool supported() const override { return fill_ != AdFill::Unsupported; }
    void configure(const std::string& appId, const std::string& zoneId) override;
    void request(const std::string& zoneId) override;
    void show(const std::shared_ptr<VideoAd>& ad) override;

    bool showing() const { return card_.showing(); }
    const Clip* view() const { return card_.clip(); }
    // Closes the video card as its close control would; false when none is showing.
    bool closeShowing();

private:
    void tickCountdown();

    Application* app_ = nullptr;
    AdFill fill_ = AdFill::Fill;
    std::string appId_, zoneId_;
    HouseCard card_;
    std::shared_ptr<VideoAd> playing_;
    std::weak_ptr<VideoAd> lastShown_;  // an advert object plays once
    int secondsLeft_ = 0;
    TimerId countdown_ = 0;
};

}  // namespace esc
