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

// The walk out of the door takes frames 1 to 72; from 73 the figure stands and waves, the wave
// looping from the last frame back to 73.
constexpr int kStandFrame = 73;
constexpr int kLastFrame = 120;

// Minutes and seconds as the play clock writes them: 05:09, 100:00.
std::string timeText(std::int32_t seconds) { return clockDigits(seconds / 60) + ":" + clockDigits(seconds % 60); }

void setText(Ads& ads, const char* name, const std::string& text) {
    if (Clip* field = ads.at(name)) field->setText(text);
    else debugLog().line(std::string("closing screen: no text ") + name);
}

}  // namespace

void showEnding(Ads& ads) {
    const BestRun run{ads.vars.timerunss, ads.vars.score};
    Store& store = ads.app().stores().open(kBestRunStore);
    const std::optional<BestRun> kept = loadBestRun(store);
    const bool newBest = run.beats(kept);
    if (newBest) saveBestRun(store, run);
    const BestRun& best = newBest ? run : *kept;

    setText(ads, "escaped_txt", text::tr("ending.escaped"));
    setText(ads, "time_txt", text::fillIn(text::tr("ending.time"), "{time}", timeText(run.seconds)));
    std::string bestLine = text::fillIn(text::tr("ending.best"), "{time}", timeText(best.seconds));
    setText(ads, "best_txt", text::fillIn(bestLine, "{score}", std::to_string(best.score)));
    setText(ads, "newbest.label", text::tr("ending.new_best"));
    showControl(ads.control("newbest"), newBest);
}

// The figure walks out of the door, then waves without end.
void registerEscapeWalk(ScriptRegistry& registry) {
    registry.add(
        "EscapeWalk",
        [](Clip& walk) {
            walk.setFrameScript(1, [](Clip& c) {
                if (Ads::of(c).settings.values().fewerDecorations) c.stopAt(kStandFrame);
            });
            walk.setFrameScript(kLastFrame, [](Clip& c) { c.playFrom(kStandFrame); });
        },
        ClassUses{.frames = {1, kStandFrame, kLastFrame}, .labels = {}, .children = {}});
}

}  // namespace esc
