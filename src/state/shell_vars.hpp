// The shell variables of the document class: the phase of the game, the clock, the score and the
// bar order. The document class owns one instance.
//
// Members and their start values are expanded from the list in state_fields.hpp. Must not depend
// on the shell or any other game module.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "state/state_fields.hpp"

namespace esc {

struct ShellVars {
#define ESC_SHELL_MEMBER(type, name, start, saved) type name = start;
    ESC_GAME_STATE(ESC_STATE_SKIP, ESC_SHELL_MEMBER)
#undef ESC_SHELL_MEMBER
};

// The start-up frame: every shell variable takes its start value. Timer handles are overwritten,
// so no timer may be running yet.
void setStartValues(ShellVars& vars);

// Play again: the bar order, the clock and score, `once`, the selection guard, the drop debounce
// and `total` go back to their start values. The phase flags are the caller's to set; timeCnt,
// DragClip and the timer handles keep their values.
void resetvaribl(ShellVars& vars);

// The play clock adds this to the score for every counted second.
inline constexpr int kPointsPerSecond = 7;
// The most seconds the play clock counts (about 9.7 years of play): the score of that many still
// fits the int it is kept in. The clock stands still from there on.
inline constexpr std::int32_t kMostPlaySeconds = std::numeric_limits<std::int32_t>::max() / kPointsPerSecond;

// Minutes or seconds of the clock text: decimal, with one leading "0" when shorter than two
// characters ("01", "59", "100").
std::string clockDigits(std::int32_t value);
// `min` and `sec` as the play clock shows `timerunss`; before the first counted second both keep
// their start value "0".
void setClockText(ShellVars& vars);

// Whether a second of the play clock counts now: play under way, not in the background, not
// paused, online, no walkthrough offer open and no advert break showing. The advert countdown asks
// the same and, in addition, that the game is not won.
bool playTickCounts(const ShellVars& vars, bool adBreakShowing);

}  // namespace esc
