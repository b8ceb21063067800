/*
 * Counts launches in the rating store and decides at each one whether to ask for a rating.
 * create() must come before applicationLaunched(), which otherwise does nothing. The player's
 * answer goes through choose(), which writes the outcome to the same store, so that the next
 * launch starts from it, and then notifies the game.
 */
#include "platform/house/house_rating.hpp"

#include <algorithm>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"

namespace esc {

namespace {

constexpr const char* kPromptClass = "HouseRatingPrompt";
constexpr double kSecondsPerDay = 86400;

// Keys of the rating store.
constexpr const char* kLaunches = "launches";
constexpr const char* kFirstLaunch = "firstLaunch";
constexpr const char* kDone = "done";  // rated or never: no more asking

// A counter that is missing or holds another kind of value counts as 0 (false).
double number(const Store& s, const std::string& key) {
    auto v = s.get(key);
    const double* d = v ? std::get_if<double>(&*v) : nullptr;
    return d ? *d : 0;
}

bool flag(const Store& s, const std::string& key) {
    auto v = s.get(key);
    const bool* b = v ? std::get_if<bool>(&*v) : nullptr;
    return b && *b;
}

}  // namespace

void HouseRatingService::detach() {
    app_ = nullptr;
    card_ = {};
    // The next application has to call create() again before its launches are counted.
    created_ = false;
    didRate.clear();
    declinedToRate.clear();
    willNeverRate.clear();
    notDisplayed.clear();
    displayed.clear();
}

Store* HouseRatingService::store() const { return app_ ? &app_->stores().open(kStoreName) : nullptr; }

// One active interface is enough; a missing network service or one without interface information
// counts as offline.
bool HouseRatingService::online() const {
    NetworkInfo* net = app_ ? app_->services().network : nullptr;
    if (!net || !net->available()) return false;
    for (const auto& i : net->interfaces())
        if (i.active) return true;
    return false;
}

void HouseRatingService::applicationLaunched() {
    Store* s = store();
    if (!supported_ || !created_ || !s) return;
    if (flag(*s, kDone)) return;

    const double now = nowSeconds_();
    // Set only when absent, so the days run from the first counted launch or from the last
    // "later".
    if (!s->get(kFirstLaunch)) s->set(kFirstLaunch, now);
    const double launches = number(*s, kLaunches) + 1;
    s->set(kLaunches, launches);
    if (!s->flush()) debugLog().line("house rating: the rating counters could not be written");

    // A clock set back before the first launch counts as no day gone by.
    const double days = std::max(0.0, now - number(*s, kFirstLaunch)) / kSecondsPerDay;
    // With thresholds of 3 days and 5 launches, a fifth launch 250000 s after the first (2.9 days)
    // is too early, while one at 259200 s (exactly 3 days) is due.
    const bool due = days >= config_.daysUntilPrompt && launches >= config_.launchesUntilPrompt &&
                     config_.eventsUntilPrompt <= 0;
    if (!due || card_.showing()) return;
    // The counters are already saved and stay as they are, so the next launch tries again.
    if (!online()) {
        notDisplayed.emit();
        return;
    }
    card_.show(*app_, kPromptClass, "houseRating");
    card_.setText("title", config_.title);
    card_.setText("message", config_.message);
    card_.setText("rate.label", config_.rateLabel);
    card_.setText("later.label", config_.laterLabel);
    card_.setText("never.label", config_.neverLabel);
    card_.onClick("rate", [this] { choose(Choice::Rate); });
    card_.onClick("later", [this] { choose(Choice::Later); });
    card_.onClick("never", [this] { choose(Choice::Never); });
    displayed.emit();
}

void HouseRatingService::choose(Choice choice) {
    card_.hide();
    Store* s = store();
    if (!s) return;
    if (choice == Choice::Later) {
        // This launch is not counted again: with a threshold of 5, the fifth launch from here is
        // the first that can be due. The value is a double because number() reads any other kind
        // as 0.
        s->set(kLaunches, 0.0);
        s->set(kFirstLaunch, nowSeconds_());
    } else {
        s->set(kDone, true);
    }
    // Saved before the ratings page opens and before listeners run, so the choice is already in
    // the store when they act.
    if (!s->flush()) debugLog().line("house rating: the rating counters could not be written");
    switch (choice) {
    case Choice::Rate:
        showRatingsPage();
        didRate.emit();
        break;
    case Choice::Later: declinedToRate.emit(); break;
    case Choice::Never: willNeverRate.emit(); break;
    }
}

bool HouseRatingService::closeShowing() {
    // Putting the prompt away counts as an answer, so the counting restarts and declinedToRate is
    // emitted.
    if (!card_.showing()) return false;
    choose(Choice::Later);
    return true;
}

void HouseRatingService::showRatingsPage() {
    if (!supported_ || !app_ || config_.ratingsPage.empty()) return;
    if (UrlOpener* urls = app_->services().urls) urls->open(config_.ratingsPage);
}

}  // namespace esc
