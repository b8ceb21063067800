// The desktop window's part in the application's lifecycle: minimising the window or moving the
// focus away is the application going to the background; restoring it or giving it the focus
// again brings it to the front (the application's activation, then the display's). The
// application starts in front. Also lets the screen saver run unless the application asked to keep
// the screen awake and is in front. Must not depend on game code.
#pragma once

#include <SDL.h>

namespace esc {

class Application;

class WindowLifecycle {
public:
    // Passes a window event on as a lifecycle notice where it is one.
    void handle(const SDL_WindowEvent& event, Application& app);
    // Called every frame: follows the application's keep-awake wish.
    void followKeepAwake(const Application& app);
    bool active() const { return active_; }

private:
    bool active_ = true;
    int screenSaverInhibited_ = -1;  // unknown until first set
};

}  // namespace esc
