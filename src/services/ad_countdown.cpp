// The advert countdown: a single repeating one-second tick that counts down `timeCnt` under the
// same conditions as the play clock and only while the game is not won, and sends the advert-break
// holder `nMc` to "adv" every 600 counted seconds. Depends on the shell and the play clock's rule.
#include <cmath>
#include <string>

#include "platform/runtime/debug_log.hpp"
#include "services/ad_break.hpp"
#include "shell/document.hpp"
#include "shell/play_clock.hpp"

namespace esc {
namespace {

constexpr double kTickMs = 1000;

}  // namespace

void Ads::initAds() {
    vars.timeCnt = kAdBreakEverySeconds;
    startAdTick();
}

void Ads::startAdTick() {
    Clock& clock = app_.clock();
    clock.cancel(vars.tInt);
    vars.tInt = clock.every(kTickMs, [this] { timerFun(); });
}

// A second that does not count is lost; the countdown holds where it stood.
void Ads::timerFun() {
    if (!playTickCounts(vars, adBreakShowing()) || vars.gameStatus) return;
    vars.timeCnt -= 1;
    if (Clip* txt = control("txt1")) txt->setText(std::to_string(std::llround(vars.timeCnt)));
    if (vars.timeCnt > 0) return;
    vars.timeCnt = kAdBreakEverySeconds;
    if (Clip* holder = control("nMc")) holder->stopAt(kAdvertLabel);
    else debugLog().line("adverts: no advert-break holder nMc on this screen; break skipped");
    startAdTick();  // a fresh period from the break on
}

}  // namespace esc
