// The advert countdown: a single repeating one-second tick that counts down `timeCnt` under the
// same conditions as the play clock and only while the game is not won, and sends the advert-break
// holder `nMc` to "adv" every 600 counted seconds.
#include <cmath>
#include <string>

#include "platform/runtime/debug_log.hpp"
#include "services/ad_break.hpp"
#include "services/adverts.hpp"
#include "state/shell_vars.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

constexpr double kTickMs = 1000;
// For the last seconds before a break the holder tells that its break card shows next, so that
// the card is drawn ready.
constexpr double kBreakNearSeconds = 5;

}  // namespace

void Adverts::initAds() {
    timeline_.vars.timeCnt = kAdBreakEverySeconds;
    startAdTick();
}

void Adverts::startAdTick() {
    Clock& clock = timeline_.app().clock();
    ShellVars& vars = timeline_.vars;
    clock.cancel(vars.tInt);
    vars.tInt = clock.every(kTickMs, [this] { timerFun(); });
}

// A second that does not count is lost; the countdown holds where it stood.
void Adverts::timerFun() {
    ShellVars& vars = timeline_.vars;
    if (!playTickCounts(vars, adBreakShowing()) || vars.gameStatus) return;
    vars.timeCnt -= 1;
    if (Clip* txt = timeline_.control("txt1")) txt->setText(std::to_string(std::llround(vars.timeCnt)));
    Clip* holder = timeline_.control("nMc");
    if (holder && vars.timeCnt <= kBreakNearSeconds && holder->showsNext().empty())
        holder->setShowsNext({{holder->ref(), holder->frameOfLabel(kAdvertLabel), {}}});
    if (vars.timeCnt > 0) return;
    vars.timeCnt = kAdBreakEverySeconds;
    if (holder) {
        holder->setShowsNext({});
        holder->stopAt(kAdvertLabel);
    } else debugLog().line("adverts: no advert-break holder nMc on this screen; break skipped");
    startAdTick();  // a fresh period from the break on
}

}  // namespace esc
