// Mouse and touch input of the desktop window, delivered to the stage as one pointer.
//
// The left mouse button presses; motion moves the pointer (so the hand cursor follows hovering).
// Of touches only the first finger counts, as the primary touch: others that land while it is down
// are ignored, and mouse events that SDL makes up from touches are dropped, so that one touch is
// one press. Positions are mapped from the window to the stage. Must not depend on game code.
#pragma once

#include <optional>

#include <SDL.h>

#include "platform/runtime/geometry.hpp"

namespace esc {

class Stage;

// The window's size in SDL's window coordinates (points, not pixels).
struct WindowSize {
    int width = 0;
    int height = 0;
    bool keepProportions = false;  // the stage letterboxed in the window
};

// Where the stage stands in a window (or a picture) of that size: all of it, stretched on each
// axis separately, or with proportions kept, the largest 5:3 area centred in it.
Rect stageArea(WindowSize size);
Point windowToStage(Point window, WindowSize size);
Point stageToWindow(Point stage, WindowSize size);

class PointerInput {
public:
    // Passes the event on to the stage if it is pointer input; returns whether it was.
    bool handle(const SDL_Event& event, WindowSize window, Stage& stage);

private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
    };
    bool primary(const SDL_TouchFingerEvent& e) const {
        return finger_ && finger_->touch == e.touchId && finger_->finger == e.fingerId;
    }

    std::optional<Finger> finger_;
};

}  // namespace esc
