// The saved-game record: the rows of the state table marked as saved, kept as named values in the
// store "tarnwick", written in full on going to the background, on exit and on every pick-up, in
// part (the scene) on every scene entry, and read back by the continue control.
//
// Booleans are stored as Booleans, Number and int fields as numbers, texts as text and the bar order
// as a list of numbers. Must not depend on the shell or any other game module.
//
// The game writes and reads every record through one rule, so that a save taken at any moment
// describes a state the game could have come to rest in, and a damaged record continues as a game
// that can still be won: progress is trusted, holdings are worked out.
//  - Numbers are first brought into what the game produces: `lastFrame` a scene frame 4 to 10
//    (else 4, "main"); `timeCnt` a whole 1 to 600 (else a fresh 600); `timerunss` and `score`
//    clamped to 0 .. kMostPlaySeconds and 7 times that; `min` and `sec` follow `timerunss`;
//    `TopCount` a whole 0 to 9 (else 0), with `HitClip` set exactly while it is 1 or more.
//  - Every flag the record sets stays set, together with what it implies: an item used on a
//    target was picked up; a set whose pieces are all placed is complete and a complete set had
//    all its pieces placed; a placed piece was picked up. A piece marker other than 0 or 1 is 0
//    (the piece lies in its scene).
//  - What the player holds follows from the flags: the pieces in hand (`RoundCount` and its
//    twins) are those picked up and not placed; the bar order holds, once each and in its saved
//    order, exactly the items the flags say are held: an item the flags do not hold goes (its
//    pick-up is offered again), and a held item it lacks comes in at the front, where a pick-up
//    puts it.
// So a full save taken during a drag writes the piece in hand as back in the bar, and one taken
// during a reaction or before a set's completion check writes what their ends do (the knife gone
// after its fourth use, item 19 back after a colour, the set complete). The first part is this
// file's (mendRanges); the rest needs the item catalogue and is passed in by the game as `Settle`
// (items/holdings.hpp), since the record must not depend on game modules.
#pragma once

#include <string>
#include <vector>

#include "platform/store/store.hpp"
#include "state/shell_vars.hpp"

namespace esc {

// What a settle changed, one line each, for the debug log.
using RecordNotes = std::vector<std::string>;
// Brings the state (the shell variables given and MyVar) to the rule above, noting each change.
using Settle = void (*)(ShellVars& vars, RecordNotes& notes);

// The full save: nothing while `once` is false (no game under way); otherwise every key of the
// record in record order, then a forced write. With `settle`, the keys are written from the state
// as settled; the live state is left as it was (MyVar is put back after the write) and each
// change the settle made is logged. The write's outcome is not examined.
void saveFun(const ShellVars& vars, Store& store, Settle settle = nullptr);

// The restore: every key of the record into its field; a missing key, or one holding the wrong
// kind of value, gives the field its start value (damaged values are logged). Bar order entries
// that are not item ids from 1 to `total` are dropped and logged. Then `settle`, if given, with
// each change logged as a mend. `once` becomes false so that the game screen's one-time set-up
// runs again. Fields outside the record are left as they are.
void loadFun(ShellVars& vars, const Store& store, Settle settle = nullptr);

// A number as the notes write it ("2", "-5", "1e+300").
std::string noteNumber(Number n);

// The numbers of the rule: brings `lastFrame`, `timeCnt`, the clock, the score and the zoom state
// into what the game produces.
void mendRanges(ShellVars& vars, RecordNotes& notes);

// Scene entry: writes `lastFrame` without forcing a write; it reaches the device with the next one.
void saveLastFrame(Store& store);

// The title screen offers continue for a non-empty store whose record holds a `lastFrame` of 1 or
// more.
bool continueOffered(const Store& store);

}  // namespace esc
