// The hint control of the pause screen: `hint_btn` with its caption `hint_label`, and the two
// lines `hint_line1`, `hint_line2` under it that show the tier each press gives.
#pragma once

namespace esc {
class Clip;
}

namespace esc::hints {

// Wires the control inside the pause overlay.
void wireHintControl(Clip& overlay);

}  // namespace esc::hints
