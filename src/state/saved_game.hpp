// The saved-game record: the rows of the state table marked as saved, kept as named values in the
// store "tarnwick", written in full on going to the background, on exit and on every pick-up, in
// part (the scene) on every scene entry, and read back by the continue control.
//
// Booleans are stored as Booleans, Number and int fields as numbers, texts as text and the bar order
// as a list of numbers. Must not depend on the shell or any other game module.
#pragma once

#include "platform/store/store.hpp"
#include "state/shell_vars.hpp"

namespace esc {

// The full save: nothing while `once` is false (no game under way); otherwise every key of the
// record in record order from its field, then a forced write. The write's outcome is not examined.
void saveFun(const ShellVars& vars, Store& store);

// The restore: every key of the record into its field; a missing key, or one holding the wrong
// kind of value, gives the field its start value (damaged values are logged). Bar order entries
// that are not item ids from 1 to `total` are dropped and logged. `once` becomes false so that the
// game screen's one-time set-up runs again. Fields outside the record are left as they are.
void loadFun(ShellVars& vars, const Store& store);

// Scene entry: writes `lastFrame` without forcing a write; it reaches the device with the next one.
void saveLastFrame(Store& store);

// The title screen offers continue for a non-empty store whose record holds a `lastFrame` of 1 or
// more.
bool continueOffered(const Store& store);

}  // namespace esc
