/*
 * Connects the game to the device's rating service along two separate paths. `ratePromptSetup`
 * hands the service its texts and thresholds, then passes each application invocation on to it as
 * a launch. A press on the rating control skips those thresholds and asks for the store's ratings
 * page directly. The service's answers are only logged, so no game state depends on them.
 */
#include "services/rating.hpp"

#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/house/rating_service.hpp"
#include "services/settings.hpp"
#include "timeline/controls.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

constexpr const char* kListener = "Ads";

// Three thresholds, in the service's order: days, launches and significant events until the prompt.
constexpr int kDaysUntilPrompt = 0;
// With days and events at 0, this is the one threshold above zero.
constexpr int kLaunchesUntilPrompt = 3;
constexpr int kEventsUntilPrompt = 0;

RatingConfig ratingConfig() {
    return RatingConfig{
        .appId = publisherSettings().ratingAppId,
        .title = "Rate This App",
        .message = "If you like this app, please rate it!",
        .rateLabel = "Rate Now",
        .laterLabel = "Ask Me Later",
        .neverLabel = "Don't ask again",
        .daysUntilPrompt = kDaysUntilPrompt,
        .launchesUntilPrompt = kLaunchesUntilPrompt,
        .eventsUntilPrompt = kEventsUntilPrompt,
        .ratingsPage = publisherSettings().ratingsPage + publisherSettings().ratingAppId,
    };
}

}  // namespace

Rating::Rating(MainTimeline& timeline) : timeline_(timeline) {}

void Rating::wireControl() {
    // The `esc::` is needed: inside this method the plain name finds the member, which takes no
    // arguments and hides the free function.
    esc::wireControl(timeline_.control("rateBtn"), PointerKind::Down, "rateFun", [this] { rateFun(); });
}

void Rating::ratePromptSetup() {
    Application& app = timeline_.app();
    RatingService* s = app.services().rating;
    if (!s || !s->supported()) {
        debugLog().line("rating: the rating prompt is not supported on this device");
        return;
    }
    // The service gets its configuration before `onInvoke` is subscribed, so an invocation
    // arriving through that subscription finds it already created.
    s->create(ratingConfig());
    app.invoked.subscribe("onInvoke", [this] { onInvoke(); });
    s->didRate.subscribe(kListener, [this] { onDidRate(); });
    s->declinedToRate.subscribe(kListener, [this] { onDeclinedToRate(); });
    s->willNeverRate.subscribe(kListener, [this] { onWillNeverRate(); });
    s->notDisplayed.subscribe(kListener, [this] { onRateNotDisplayed(); });
    s->displayed.subscribe(kListener, [this] { onRateDisplayed(); });
    debugLog().line("rating: service version " + s->version());
}

void Rating::onInvoke() {
    // Only null is checked here, because `ratePromptSetup` subscribes this handler only after
    // finding the service supported.
    if (RatingService* s = timeline_.app().services().rating) s->applicationLaunched();
}

void Rating::rateFun() { showRatingsPageNow(); }

// Without a supported service the call does nothing and the player sees no message.
void Rating::showRatingsPageNow() {
    // Logged before the check, so this line alone does not prove that a page was requested.
    debugLog().line("Showing ratings page now...");
    if (RatingService* s = timeline_.app().services().rating; s && s->supported()) s->showRatingsPage();
}

void Rating::onDidRate() { debugLog().line("User did rate!"); }
void Rating::onDeclinedToRate() { debugLog().line("user declined to rate."); }
void Rating::onWillNeverRate() { debugLog().line("user will never rate!"); }
void Rating::onRateNotDisplayed() { debugLog().line("Prompt could not be shown (internet connection?)"); }
void Rating::onRateDisplayed() { debugLog().line("Prompt is showing"); }

}  // namespace esc
