// The full save and the restore of the saved-game record; the record itself and the scene entry's
// partial write are the game state's (state/saved_game.hpp).
#include "shell/ads.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"

namespace esc {

void Ads::saveFun() { esc::saveFun(vars, MyVar::so()); }

void Ads::loadFun() { esc::loadFun(vars, MyVar::so()); }

}  // namespace esc
