// The keys that stand for on-screen controls (the desktop's arrows, Backspace and Space, by the
// names of the application's key signal): "left", "right" and "up" for the scene arrows, "down"
// for a close-up's down arrow, "pause" for the pause control or, while paused, the overlay's; and
// "spots", which makes the spots of the view glint.
//
// A key acts exactly as a press on its control would, and only when such a press could be made
// now: the control shown and pressable, not under the input lock nor covered by another clip, and
// no drag under way. Depends on the runtime and the document class.
#pragma once

#include <string_view>

namespace esc {

class Ads;

// The key that makes the spots of the view glint (hints/spot_glint.hpp): H on the desktop and the web.
inline constexpr std::string_view kSpotsKey = "spots";

// What a key does: the spots key shows the spots, any other presses its control; false when it
// did nothing.
bool actOnKey(Ads& ads, std::string_view key);

// Presses the control `key` stands for; false when the key stands for none or it cannot be
// pressed now.
bool pressControlForKey(Ads& ads, std::string_view key);

}  // namespace esc
