// Wiring of the game's controls: a pressable control shows the hand pointer, sounds its press and
// runs its handler, registered under the handler's own name so that wiring it again changes
// nothing. Depends on the runtime only.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/clip.hpp"

namespace esc {

// Arms `control` to run `fn` on `kind` (press-down or click) under the handler name `key`. A
// missing control (art without it) is logged and skipped.
void wireControl(Clip* control, PointerKind kind, const std::string& key, std::function<void()> fn);

// Removes the handler `key` of `kind`; the control keeps its look. Null is ignored.
void unwireControl(Clip* control, PointerKind kind, const std::string& key);

// Shows or hides a control; null is ignored.
void showControl(Clip* control, bool shown);

}  // namespace esc
