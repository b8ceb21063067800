// The banner and interstitial advertising service, as the game asks it of the platform.
//
// One banner at a time, shown at an alignment; interstitials loaded for a unit identifier, either
// showing themselves once loaded or held back until shown; notifications of what happened. The
// house implementation (house_ads.hpp) draws its own cards; a network-backed one would sit behind
// the same interface. Must not depend on game code.
#pragma once

#include <string>

#include "platform/runtime/signal.hpp"

namespace esc {

enum class BannerType { SmartBanner };  // the full-width banner that fits the screen's width
enum class BannerHAlign { Left, Centre, Right };
enum class BannerVAlign { Top, Centre, Bottom };

struct AdSize {
    int width = 0, height = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    // Whether the service works on this device; when it does not, no other call is made.
    virtual bool supported() const = 0;
    virtual void initialise(const std::string& unitId) = 0;
    virtual std::string version() const = 0;

    // Shows a banner, replacing one shown before.
    virtual void showBanner(BannerType type, BannerHAlign h, BannerVAlign v) = 0;
    virtual void removeBanner() = 0;

    // Starts loading an interstitial. False when the service refuses because an earlier
    // interstitial is still loading or showing; one held back and not shown is given up for it.
    virtual bool loadInterstitial(const std::string& unitId, bool showWhenLoaded) = 0;
    // A held interstitial has loaded and can be shown now.
    virtual bool interstitialReady() const = 0;
    virtual void showInterstitial() = 0;

    // Notifications, delivered on the main thread.
    Signal<std::string, bool> failedToReceive;  // reason, whether it concerned an interstitial
    Signal<bool, AdSize> received;              // whether an interstitial, the advert's size
    Signal<> screenPresented;                   // a full-screen advert covers the game
    Signal<> screenDismissed;                   // the player closed it
    Signal<> leftApplication;                   // the advert sent the player out of the game
};

}  // namespace esc
