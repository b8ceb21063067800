// What the player holds, worked out from the flags alone: the game's part of the rule by which
// every saved game is written and read (the rule is described in state/saved_game.hpp). A full
// save taken in the middle of a drag, a reaction or a set's completion check thus writes the state
// they end in, and a damaged record is reconciled into one that can be played to the end.
//
// Depends on the game state, the item catalogue and the drop rules; must not depend on the shell
// or on clips.
#pragma once

#include "state/saved_game.hpp"

namespace esc {

// Whether the flags say item `id` is held, that is in the bar once every drag, reaction and set
// check under way has ended: picked up and not yet gone by the way its kind leaves the bar (a use
// on a target, the last of its uses, its close-up product taken or its puzzle solved), item 19 as
// long as every colour taken from it has been used and the third has not, a stacked item while a
// piece is picked up and not placed. Never the reserved ids.
bool heldByFlags(int id);

// The whole rule, for saveFun and loadFun: mendRanges, then the flags' implications, the piece
// counters and the bar order, each change noted.
void settleRecord(ShellVars& vars, RecordNotes& notes);

}  // namespace esc
