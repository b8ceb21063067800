// The web front end: the game on a page's canvas, with touch and mouse as the pointer, Web Audio,
// localStorage for its saved game and the page's lifecycle.
//
// runWeb() lists the clip library's classes packed into the code (packed_files.hpp), launches the game
// and hands the page its animation-frame loop (web_page.js); it returns at once and the run lives as
// long as the page. Each animation frame advances the clock to the page's time (a step is at most
// 250 ms, so time spent in a hidden tab does not run all at once) and draws what changed. Hiding the
// page is the application's deactivation, showing it its activation and the display's; leaving the
// page is the game's exit path (a full save, then the end). Web build only; must not depend on game
// code: the game comes in as a GameEntry.
#pragma once

#include <string>

#include "platform/runtime/game_entry.hpp"

namespace esc {

// Returns 0 once the page runs the game, 2 when the library does not load.
int runWeb(const GameEntry& game, const std::string& assetsDir);

}  // namespace esc
