// The game's entry point, handed to the front ends. Must not depend on any backend.
#pragma once

#include "platform/runtime/game_entry.hpp"

namespace esc {

GameEntry gameEntry();

}  // namespace esc
