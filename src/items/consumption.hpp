// How items leave the bar when their first drop does not use them up: the pieces of the stacked
// items, the use counts of the multi-use tools and the lens, the removers of the examined items and
// the return of item 19. The Ads operations of this group are defined in consumption.cpp.
//
// Depends on the runtime, the game state, the item catalogue, the bar and the document class;
// must not depend on scenes or services.
#pragma once

#include <string>

#include "platform/runtime/clip.hpp"
#include "state/state_fields.hpp"

namespace esc {

// The press-down on a lying piece of a stacked item (9, 10, 21, 63): marks the piece taken, hides
// and disarms it (its press-down handler `handlerKey` and its hand cursor), counts it, and flies
// it into the bar: the first piece in hand with the full pick-up flight, a further one with the
// short flight. `marker` is the piece's marker in MyVar (`MyVar::nail3`).
void pickUpPiece(int itemId, Number& marker, Clip& piece, const std::string& handlerKey);

// Where item clips go when they leave the bar for good, content coordinates.
inline constexpr Point kRemovedPark{1500, 1500};

}  // namespace esc
