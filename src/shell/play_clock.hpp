// The play clock: one repeating one-second timer `gid` running `gametimer`, which counts a second
// of play, adds 7 points to the score and shows the time as minutes and seconds, but only while
// the player can actually play. Depends on the runtime and the shell variables.
#pragma once

#include <cstdint>
#include <string>

#include "state/shell_vars.hpp"

namespace esc {

class Ads;

// Whether a tick counts now: play under way, not in the background, not paused, online, no
// walkthrough offer open and no advert break showing. The advert countdown asks the same and, in
// addition, that the game is not won.
bool playTickCounts(const ShellVars& vars, bool adBreakShowing);

// The clock text: `min`, a colon and `sec`.
std::string clockText(const ShellVars& vars);

// Starts the clock's timer, stopping any clock timer still running: at most one exists.
void startPlayClock(Ads& ads);

}  // namespace esc
