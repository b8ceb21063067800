#include "shell/play_clock.hpp"

#include "shell/document.hpp"
#include "shell/controls.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

constexpr double kTickMs = 1000;

void showClockText(Ads& ads) {
    if (Clip* text = ads.control("timer_txt")) text->setText(clockText(ads.vars));
}

}  // namespace

bool playTickCounts(const ShellVars& vars, bool adBreakShowing) {
    return vars.gametimeStart && !vars.timedeactive && !vars.gametimePause && !MyVar::monVal &&
           !MyVar::Hint_clicked && !adBreakShowing;
}

std::string clockText(const ShellVars& vars) { return vars.min + ":" + vars.sec; }

void startPlayClock(Ads& ads) {
    Clock& clock = ads.app().clock();
    clock.cancel(ads.vars.gid);
    showClockText(ads);
    ads.vars.gid = clock.every(kTickMs, [&ads] { ads.gametimer(); });
}

// A tick that does not count is lost, not made up later. A clock that has counted the most it can
// stands still rather than run the clock or the score over.
void Ads::gametimer() {
    if (!playTickCounts(vars, adBreakShowing())) return;
    if (vars.timerunss >= kMostPlaySeconds || vars.score > kMostPlaySeconds * kPointsPerSecond - kPointsPerSecond)
        return;
    vars.timerunss += 1;
    setClockText(vars);
    vars.score += kPointsPerSecond;
    showClockText(*this);
}

// Pausing neither locks input nor stops sounds: the overlay covers the game screen and carries its
// own control that ends the pause.
void Ads::pauseGame() {
    Clip* button = control("pause_btn");
    if (!vars.gametimePause) {
        showControl(control("pauseBg"), true);
        vars.gametimePause = true;
        if (button) button->stopAt(2);
    } else {
        vars.gametimePause = false;
        if (button) button->stopAt(1);
        showControl(control("pauseBg"), false);
    }
}

}  // namespace esc
