// The full save and the restore of the saved-game record; the record itself and the scene entry's
// partial write are the game state's (state/saved_game.hpp).
// Both go through the rule that settles a record (state/saved_game.hpp), whose holdings part is
// the items' (items/holdings.hpp).
#include "items/holdings.hpp"
#include "shell/document.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"

namespace esc {

void Ads::saveFun() { esc::saveFun(vars, MyVar::so(), settleRecord); }

void Ads::loadFun() { esc::loadFun(vars, MyVar::so(), settleRecord); }

}  // namespace esc
