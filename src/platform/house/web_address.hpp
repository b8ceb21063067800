// The guard in front of every address opener: which addresses the game may hand to a browser.
// Must not depend on game code or on a backend.
#pragma once

#include <string>

namespace esc {

// Whether the address is one the game may hand to the browser: http or https, no spaces or
// control characters.
bool isWebAddress(const std::string& url);

}  // namespace esc
