// The hint control of the pause screen: `hint_btn` with its caption `hint_label`, and the two
// lines `hint_line1`, `hint_line2` under it that show the tier each press gives.
#pragma once

namespace esc {
class Clip;
}

namespace esc::hints {

class HintTiers;

// Wires the control inside the pause overlay; its presses climb `tiers`, which outlives the overlay.
void wireHintControl(Clip& overlay, HintTiers& tiers);

// Writes the caption and the lines again as `tiers` and the language stand now: the pause screen
// shows no hint of a step already done, and a language change reaches the texts already showing.
void showHintTexts(Clip& overlay, const HintTiers& tiers);

}  // namespace esc::hints
