#include "shell/ending.hpp"

#include <optional>
#include <string>

#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/script_registry.hpp"
#include "shell/best_run.hpp"
#include "shell/document.hpp"
#include "shell/shell_scripts.hpp"
#include "state/shell_vars.hpp"
#include "text/text_table.hpp"
#include "timeline/controls.hpp"

namespace esc {
namespace {

// The walk out of the door takes frames 1 to 72, the wave that follows six seconds more; then the
// figure rests with its hand raised and nothing on the screen moves, so the closing screen asks
// for no more frames while the player lingers on it.
constexpr int kLastFrame = 216;

// Minutes and seconds as the play clock writes them: 05:09, 100:00.
std::string timeText(std::int32_t seconds) { return clockDigits(seconds / 60) + ":" + clockDigits(seconds % 60); }

void setText(Ads& ads, const char* name, const std::string& text) {
    if (Clip* field = ads.at(name)) field->setText(text);
    else debugLog().line(std::string("closing screen: no text ") + name);
}

}  // namespace

void showEnding(Ads& ads, bool escapedNow) {
    const BestRun run{ads.vars.timerunss, ads.vars.score};
    Store& store = ads.app().stores().open(kBestRunStore);
    const std::optional<BestRun> kept = loadBestRun(store);
    const bool beaten = run.beats(kept);
    if (beaten) saveBestRun(store, run);
    const BestRun& best = beaten ? run : *kept;
    const bool newBest = beaten && escapedNow;

    setText(ads, "escaped_txt", text::tr("ending.escaped"));
    setText(ads, "time_txt", text::fillIn(text::tr("ending.time"), "{time}", timeText(run.seconds)));
    std::string bestLine = text::fillIn(text::tr("ending.best"), "{time}", timeText(best.seconds));
    setText(ads, "best_txt", text::fillIn(bestLine, "{score}", std::to_string(best.score)));
    setText(ads, "newbest.label", text::tr("ending.new_best"));
    showControl(ads.control("newbest"), newBest);
}

// The figure walks out of the door and waves; with fewer moving decorations it is shown at rest.
void registerEscapeWalk(ScriptRegistry& registry) {
    registry.add(
        "EscapeWalk",
        [](Clip& walk) {
            walk.setFrameScript(1, [](Clip& c) {
                if (Ads::of(c).settings.values().fewerDecorations) c.stopAt(kLastFrame);
            });
            walk.setFrameScript(kLastFrame, [](Clip& c) { c.stop(); });
        },
        ClassUses{.frames = {1, kLastFrame}, .labels = {}, .children = {}});
}

}  // namespace esc
