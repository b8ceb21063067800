// escape for the web: the game on a page's canvas (built by tools/build-web.sh).
#include <emscripten/emscripten.h>

#include "platform/web/web_main.hpp"
#include "game/escape_game.hpp"

// The page starts the game once its code runs (web_page.js). A program's main() would end the
// launch's task with an exit the page's runtime reports by throwing, a few ms before the first
// frame.
extern "C" EMSCRIPTEN_KEEPALIVE void escape_start() { esc::runWeb(esc::gameEntry(), "/assets"); }
