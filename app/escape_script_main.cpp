// escape-script: the game played headless from scripts, for tests and QA.
#include "platform/headless/runner.hpp"
#include "game/escape_game.hpp"

int main(int argc, char** argv) { return esc::runnerMain(argc, argv, esc::gameEntry(), ESCAPE_ASSETS_DIR); }
