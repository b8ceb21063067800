// The rating prompt and the rating control: the prompt is configured once and told of every
// launch, and shows by the service's own schedule; the rating control opens the ratings page at
// once. The document class owns one.
//
// Depends on the runtime's rating interface and the main timeline.
#pragma once

namespace esc {

class MainTimeline;

class Rating {
public:
    explicit Rating(MainTimeline& timeline);
    Rating(const Rating&) = delete;
    Rating& operator=(const Rating&) = delete;

    // The rating control `rateBtn`: a press opens the ratings page (title, instruction, game and
    // closing screens).
    void wireControl();
    void ratePromptSetup();
    void rateFun();
    void showRatingsPageNow();
    void onInvoke();
    void onDidRate();
    void onDeclinedToRate();
    void onWillNeverRate();
    void onRateNotDisplayed();
    void onRateDisplayed();

private:
    MainTimeline& timeline_;
};

}  // namespace esc
