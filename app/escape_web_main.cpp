// escape for the web: the game on a page's canvas (built by tools/build-web.sh).
#include "platform/web/web_main.hpp"
#include "game/escape_game.hpp"

int main() { return esc::runWeb(esc::gameEntry(), "/assets"); }
