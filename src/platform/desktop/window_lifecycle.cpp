/*
 * Turns window events into the application's activation signals, and its keep-awake wish into
 * SDL's screen saver switch, remembering the last state of each so that repeats do nothing.
 */
#include "platform/desktop/window_lifecycle.hpp"

#include "platform/runtime/application.hpp"

namespace esc {

void WindowLifecycle::handle(const SDL_WindowEvent& event, Application& app) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimising also takes the focus: one notice for both.
        if (!active_) return;
        active_ = false;
        app.deactivated.emit();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (active_) return;
        active_ = true;
        app.activated.emit();
        app.displayActivated.emit();
        break;
    default: break;
    }
}

void WindowLifecycle::followKeepAwake(const Application& app) {
    const int inhibit = app.keepAwake() && active_ ? 1 : 0;
    // The stored value starts at -1, which equals neither 0 nor 1, so the first call sets the
    // switch either way.
    if (inhibit == screenSaverInhibited_) return;
    if (inhibit) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    screenSaverInhibited_ = inhibit;
}

}  // namespace esc
