// The headless runner's `screenshot FILE`: the stage drawn offscreen at 800 x 480 into a PNG.
// Must not depend on game code.
#pragma once

#include <string>

#include "platform/runtime/application.hpp"

namespace esc {

// Renders the display list as it is now and writes it to `pngPath`. Returns false, with a line in
// the debug log, when the file cannot be written.
bool writeScreenshot(Application& app, const std::string& pngPath);

}  // namespace esc
