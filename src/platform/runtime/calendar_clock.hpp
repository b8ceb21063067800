// The date in seconds since the epoch, from the system's wall clock, for what counts days on the
// calendar (the house rating prompt). Play time never reads it: that is the virtual Clock. Used by
// the desktop and web services. Must not depend on any backend or on game code.
#pragma once

namespace esc {

double calendarSeconds();

}  // namespace esc
