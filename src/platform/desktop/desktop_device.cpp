/*
 * Keeps the proportions setting here as well as in the window, so it takes effect whichever
 * arrives first.
 */
#include "platform/desktop/desktop_device.hpp"

#include <cstdlib>

#include "platform/desktop/desktop_window.hpp"

namespace esc {

void DesktopDevice::showIn(DesktopWindow* window) {
    window_ = window;
    if (window_) window_->keepProportions(keepProportions_);
}

std::string DesktopDevice::languageTag() const {
    // An empty variable counts as unset: LC_ALL="" with LANG=de_DE.UTF-8 gives "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

void DesktopDevice::keepProportions(bool on) {
    keepProportions_ = on;
    if (window_) window_->keepProportions(on);
}

}  // namespace esc
