// escape: the game in a desktop window.
#include "platform/desktop/assets_dir.hpp"
#include "platform/desktop/desktop_main.hpp"
#include "game/escape_game.hpp"

int main(int argc, char** argv) {
    return esc::runDesktop(esc::gameEntry(), argc, argv, esc::findAssetsDir(ESCAPE_ASSETS_DIR));
}
