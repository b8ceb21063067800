// The play clock: one repeating one-second timer `gid` running `gametimer`, which counts a second
// of play, adds 7 points to the score and shows the time as minutes and seconds, but only while
// the player can actually play; and the pause that holds it. The document class owns one.
//
// Depends on the runtime, the adverts (no second counts during an advert break), the main
// timeline and the shell variables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "state/shell_vars.hpp"

namespace esc {

class Adverts;
class MainTimeline;

// The clock text: `min`, a colon and `sec`.
std::string clockText(const ShellVars& vars);

class PlayClock {
public:
    PlayClock(MainTimeline& timeline, const Adverts& adverts);
    PlayClock(const PlayClock&) = delete;
    PlayClock& operator=(const PlayClock&) = delete;

    // Starts the clock's timer, stopping any clock timer still running: at most one exists.
    void start();
    void gametimer();
    void pauseGame();
    // Called each time the pause overlay is shown.
    std::function<void()> pauseShown;

private:
    MainTimeline& timeline_;
    const Adverts& adverts_;
};

}  // namespace esc
