// The closing screen's words beside the score: that the player escaped, the time the game took,
// and the best escape on this device (shell/best_run.hpp), with a "new best" ribbon when this game
// beat it; and the walk out of the cabin, the clip `escapee`, shown at its rest when the player
// asked for fewer moving decorations. Depends on the runtime, the text table, the best run and
// the document class.
#pragma once

namespace esc {

class Ads;

// Run by the closing screen's steps: the best run kept (when beaten) and the words shown. Only a
// game won `escapedNow`, in this launch, is told it is a new best: a finished game continued had
// its closing screen when it was won, and one saved before bests were kept is kept quietly. The
// clip class of the walk, `EscapeWalk`, is registered with the shell's (shell_scripts.hpp).
void showEnding(Ads& ads, bool escapedNow);

}  // namespace esc
