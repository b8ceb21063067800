// The game assembled: the composition root that registers every game folder's clip code and hands
// the result to the front ends. It stands above every game folder; nothing in them includes it.
// Must not depend on any backend.
#pragma once

#include "platform/runtime/game_entry.hpp"

namespace esc {

GameEntry gameEntry();

}  // namespace esc
