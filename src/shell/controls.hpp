// Wiring of the shell's controls: a pressable control shows the hand pointer, takes no keyboard
// focus and runs its handler, registered under the handler's own name so that wiring it again
// changes nothing. Also the controls that several screens wire alike. Depends on the runtime and
// the document class.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/clip.hpp"

namespace esc {

class Ads;

// Arms `control` to run `fn` on `kind` (press-down or click) under the handler name `key`. A
// missing control (art without it) is logged and skipped.
void wireControl(Clip* control, PointerKind kind, const std::string& key, std::function<void()> fn);

// Removes the handler `key` of `kind`; the control keeps its look. Null is ignored.
void unwireControl(Clip* control, PointerKind kind, const std::string& key);

// Shows or hides a control; null is ignored.
void showControl(Clip* control, bool shown);

// The rating control `rateBtn`: a press opens the ratings page (title, instruction, game and
// closing screens).
void wireRatingControl(Ads& ads);

// The walkthrough offer `watch_vid` hidden and the walkthrough control `walk_btn` armed (click).
void wireWalkthroughControl(Ads& ads);

}  // namespace esc
