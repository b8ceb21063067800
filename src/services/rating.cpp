// The rating prompt and the rating control: the prompt is configured once and told of every
// launch, and shows by the service's own schedule; the rating control opens the ratings page at
// once. Depends on the runtime's rating interface and the shell.
#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/house/rating_service.hpp"
#include "services/settings.hpp"
#include "shell/document.hpp"

namespace esc {
namespace {

constexpr const char* kListener = "Ads";

// Three thresholds, in the service's order: days, launches and significant events until the prompt.
constexpr int kDaysUntilPrompt = 0;
constexpr int kLaunchesUntilPrompt = 3;
constexpr int kEventsUntilPrompt = 0;

RatingConfig ratingConfig() {
    return RatingConfig{
        .appId = std::string(settings::kRatingAppId),
        .title = "Rate This App",
        .message = "If you like this app, please rate it!",
        .rateLabel = "Rate Now",
        .laterLabel = "Ask Me Later",
        .neverLabel = "Don't ask again",
        .daysUntilPrompt = kDaysUntilPrompt,
        .launchesUntilPrompt = kLaunchesUntilPrompt,
        .eventsUntilPrompt = kEventsUntilPrompt,
        .ratingsPage = std::string(settings::kRatingsPage) + std::string(settings::kRatingAppId),
    };
}

}  // namespace

void Ads::ratePromptSetup() {
    RatingService* s = app_.services().rating;
    if (!s || !s->supported()) {
        debugLog().line("rating: the rating prompt is not supported on this device");
        return;
    }
    s->create(ratingConfig());
    app_.invoked.subscribe("onInvoke", [this] { onInvoke(); });
    s->didRate.subscribe(kListener, [this] { onDidRate(); });
    s->declinedToRate.subscribe(kListener, [this] { onDeclinedToRate(); });
    s->willNeverRate.subscribe(kListener, [this] { onWillNeverRate(); });
    s->notDisplayed.subscribe(kListener, [this] { onRateNotDisplayed(); });
    s->displayed.subscribe(kListener, [this] { onRateDisplayed(); });
    debugLog().line("rating: service version " + s->version());
}

void Ads::onInvoke() {
    if (RatingService* s = app_.services().rating) s->applicationLaunched();
}

void Ads::rateFun() { showRatingsPageNow(); }

// Without a supported service the call does nothing and the player sees no message.
void Ads::showRatingsPageNow() {
    debugLog().line("Showing ratings page now...");
    if (RatingService* s = app_.services().rating; s && s->supported()) s->showRatingsPage();
}

void Ads::onDidRate() { debugLog().line("User did rate!"); }
void Ads::onDeclinedToRate() { debugLog().line("user declined to rate."); }
void Ads::onWillNeverRate() { debugLog().line("user will never rate!"); }
void Ads::onRateNotDisplayed() { debugLog().line("Prompt could not be shown (internet connection?)"); }
void Ads::onRateDisplayed() { debugLog().line("Prompt is showing"); }

}  // namespace esc
