// The app-rating prompt service, as the game asks it of the platform.
//
// The game passes a configuration once, tells the service of every launch and may send the player
// to the ratings page; when the prompt shows is the service's own decision, made from the three
// thresholds. Must not depend on game code.
#pragma once

#include <string>

#include "platform/runtime/signal.hpp"

namespace esc {

struct RatingConfig {
    std::string appId;  // the store identifier of the game
    std::string title;
    std::string message;
    std::string rateLabel;
    std::string laterLabel;
    std::string neverLabel;
    int daysUntilPrompt = 0;
    int launchesUntilPrompt = 0;
    int eventsUntilPrompt = 0;
    // Where the ratings page of `appId` is; a store-backed service would know its own.
    std::string ratingsPage;
};

class RatingService {
public:
    virtual ~RatingService() = default;

    virtual bool supported() const = 0;
    virtual void create(const RatingConfig& config) = 0;
    virtual std::string version() const = 0;
    // One launch of the application; the prompt may follow.
    virtual void applicationLaunched() = 0;
    // Opens the ratings page at once, without the prompt.
    virtual void showRatingsPage() = 0;

    // Notifications, delivered on the main thread.
    Signal<> didRate;         // the player chose to rate
    Signal<> declinedToRate;  // the player asked to be asked later
    Signal<> willNeverRate;   // the player asked never to be asked again
    Signal<> notDisplayed;    // the prompt was due but could not be shown (no network)
    Signal<> displayed;       // the prompt is showing
};

}  // namespace esc
