#include "hints/hint_control.hpp"

#include <string>
#include <utility>

#include "hints/hint_tiers.hpp"
#include "hints/spot_glint.hpp"
#include "platform/runtime/clip.hpp"
#include "timeline/controls.hpp"
#include "timeline/main_timeline.hpp"
#include "text/text_table.hpp"

namespace esc::hints {

namespace {

// What one line of the pause screen's hint text holds at its size, in bytes (German umlauts
// count twice, which errs on the short side).
constexpr std::size_t kLineLength = 84;

// A text cut at the space nearest its middle when it is longer than one line holds.
std::pair<std::string, std::string> splitInTwoLines(const std::string& text, std::size_t lineLength) {
    if (text.size() <= lineLength) return {text, ""};
    const std::size_t middle = text.size() / 2;
    std::size_t before = text.rfind(' ', middle);
    std::size_t after = text.find(' ', middle);
    std::size_t cut = before;
    if (cut == std::string::npos || (after != std::string::npos && after - middle < middle - before)) cut = after;
    if (cut == std::string::npos) return {text, ""};
    return {text.substr(0, cut), text.substr(cut + 1)};
}

void showLines(Clip& overlay, const std::string& text) {
    auto [first, second] = splitInTwoLines(text, kLineLength);
    if (Clip* line = overlay.childOrLog("hint_line1")) line->setText(first);
    if (Clip* line = overlay.childOrLog("hint_line2")) line->setText(second);
}

}  // namespace

void wireHintControl(Clip& overlay, HintTiers& tiers) {
    showHintTexts(overlay, tiers);
    // The press looks the lines up through the overlay, so wiring again (a new overlay) leaves
    // nothing dangling.
    wireControl(overlay.child("hint_btn"), PointerKind::Down, "hint", [ref = overlay.ref(), &tiers] {
        auto shown = ref.lock();
        if (!shown) return;
        showLines(*shown, tiers.press());
        // The answer's spot glints too: over the pause screen now, and in the open view after it.
        if (tiers.tier() == Tier::Answer && tiers.step())
            MainTimeline::of(*shown).part<SpotGlint>().showAnswer(*tiers.step());
    });
}

void showHintTexts(Clip& overlay, const HintTiers& tiers) {
    if (Clip* label = overlay.childOrLog("hint_label")) label->setText(text::tr("hint.button"));
    showLines(overlay, tiers.shown());
}

}  // namespace esc::hints
