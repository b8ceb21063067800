#include "shell/play_clock.hpp"

#include "hints/spot_glint.hpp"
#include "services/adverts.hpp"
#include "state/my_var.hpp"
#include "timeline/controls.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

constexpr double kTickMs = 1000;

void showClockText(const MainTimeline& timeline) {
    if (Clip* text = timeline.control("timer_txt")) text->setText(clockText(timeline.vars));
}

}  // namespace

std::string clockText(const ShellVars& vars) { return vars.min + ":" + vars.sec; }

PlayClock::PlayClock(MainTimeline& timeline, const Adverts& adverts) : timeline_(timeline), adverts_(adverts) {}

void PlayClock::start() {
    Clock& clock = timeline_.app().clock();
    clock.cancel(timeline_.vars.gid);
    showClockText(timeline_);
    timeline_.vars.gid = clock.every(kTickMs, [this] { gametimer(); });
}

// A tick that does not count is lost, not made up later. A clock that has counted the most it can
// stands still rather than run the clock or the score over.
void PlayClock::gametimer() {
    ShellVars& vars = timeline_.vars;
    if (!playTickCounts(vars, adverts_.adBreakShowing())) return;
    if (vars.timerunss >= kMostPlaySeconds || vars.score > kMostPlaySeconds * kPointsPerSecond - kPointsPerSecond)
        return;
    vars.timerunss += 1;
    setClockText(vars);
    vars.score += kPointsPerSecond;
    showClockText(timeline_);
}

// Pausing neither locks input nor stops sounds: the overlay covers the game screen and carries its
// own control that ends the pause.
void PlayClock::pauseGame() {
    ShellVars& vars = timeline_.vars;
    Clip* button = timeline_.control("pause_btn");
    if (!vars.gametimePause) {
        showControl(timeline_.control("pauseBg"), true);
        vars.gametimePause = true;
        if (button) button->stopAt(2);
        if (pauseShown) pauseShown();
    } else {
        vars.gametimePause = false;
        if (button) button->stopAt(1);
        showControl(timeline_.control("pauseBg"), false);
        timeline_.part<SpotGlint>().pauseEnded();
    }
}

}  // namespace esc
