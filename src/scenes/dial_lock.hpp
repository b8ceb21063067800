// Dial locks: the five combination locks of the game as rows of one mechanism, and the frame
// layout they share with the button panel and the tile box.
//
// A lock clip shows its cover on frame 1; a press on the cover shows frame 2 with the controls
// (dials, buttons or the tile grid). Frame 3 starts the opening and locks input, the unlock frame
// releases it, and the next frame, labelled "a3", offers the lock's pick-up. The solve flag alone
// decides the state of a fresh clip, so nothing of a half-dialled combination survives closing the
// close-up. Depends on the hotspot mechanism and the consumption's operations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenes/hotspot.hpp"

namespace esc {

// The frames every lock-like clip shares.
struct LockFrames {
    std::string className;
    Flag solved;                  // the solve flag: a fresh clip goes straight to "a3"
    int unlock = 9;               // releases input; the open frame follows it
    std::vector<PickUp> pickUps;  // offered on the open frame
    std::vector<Piece> pieces;
    int open() const { return unlock + 1; }
};

// Adds frames 1 (stop; solved: to "a3", else the cover `cc` opens frame 2), 2 (stop; solved: to
// "a3", else `armControls`), 3 (lock), the unlock frame and the open frame (offer) to `clip`.
void addLockFrames(Clip& clip, const LockFrames& lock, std::function<void(Clip&)> armControls);
// What those frames rely on in the art, plus `controls` (the children of frame 2).
ClassUses lockUses(const LockFrames& lock, const std::vector<std::string>& controls);

// One dial lock: dial k (`d1` ..) must show face answers[k-1] and every required flag must hold.
struct DialLockRow {
    LockFrames frames;
    std::vector<int> answers;
    std::vector<Flag> required;
    std::vector<ConsumptionOp> onSolve;  // the items the solve uses up, in order
    double delayMs = 200;        // from the solve to the opening
};

const std::vector<DialLockRow>& dialLockRows();

}  // namespace esc
