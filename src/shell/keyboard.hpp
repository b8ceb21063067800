// The keys that stand for on-screen controls (the desktop's arrows, Backspace and Space, by the
// names of the application's key signal): "left", "right" and "up" for the scene arrows, "down"
// for a close-up's down arrow, "pause" for the pause control or, while paused, the overlay's.
//
// A key acts exactly as a press on its control would, and only when such a press could be made
// now: the control shown and pressable, not under the input lock nor covered by another clip, and
// no drag under way. Depends on the runtime and the document class.
#pragma once

#include <string_view>

namespace esc {

class Ads;

// Presses the control `key` stands for; false when the key stands for none or it cannot be
// pressed now.
bool pressControlForKey(Ads& ads, std::string_view key);

}  // namespace esc
