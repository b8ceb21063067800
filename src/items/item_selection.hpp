// Pressing an item in the bar: the close-up panel `panel` for the examined items, a drag of the
// drag proxy for every other item, and the two common ends of a drag (return to bar, consume at
// once). The Ads operations of this group are defined in item_selection.cpp beside the panel's
// class code.
//
// Depends on the runtime, the game state, the item catalogue, the bar and the document class;
// must not depend on scenes, the drop rules or services.
#pragma once

#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"

namespace esc {

class Ads;

// Adds the code of the close-up panel (`CloseUpPanel`): frame 1 stops, frames 2 and 13 record
// that the two papers have been read.
void registerCloseUpPanel(ScriptRegistry& registry);

// The close-up panel `panel` of the main timeline, or null.
Clip* closeUpPanel(const Ads& ads);

// Where the panel stands open and closed, main-timeline coordinates.
inline constexpr Point kPanelOpen{440, 230};
inline constexpr Point kPanelClosed{1500, 230};

}  // namespace esc
