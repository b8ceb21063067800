// The desktop front end: the game in an SDL window, with mouse, touch, sound and the user's data
// folder for its saved game.
//
//   escape [--store DIR] [--arch NAME] [--log FILE]
//
// --store keeps the saved game in DIR instead of the user's data folder; --arch reports another
// processor architecture to the game than the one the program was built for; --log appends the
// debug log (always on standard error) to FILE. F11 switches full screen, Escape is the device's
// back key, closing the window is the game's exit. Exit codes: 0 when the game ended, 1 when a
// --script run failed, 2 when nothing ran (bad options, no library, no window). Must not depend on
// game code: the game comes in as a GameEntry.
#pragma once

#include <string>

#include "platform/runtime/game_entry.hpp"

namespace esc {

// The processor architecture the program was built for, as the game knows the names: "ARM" or
// "x86"; any other as "other".
const char* buildArchitecture();

int runDesktop(const GameEntry& game, int argc, char** argv, const std::string& assetsDir);

}  // namespace esc
