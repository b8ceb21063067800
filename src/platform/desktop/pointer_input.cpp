/*
 * Turns SDL mouse and finger events into pointer calls on the stage, in stage coordinates. The
 * stage's area within the window is worked out in one place, and the mappings to and from the
 * window both rest on it. The handler's one piece of state is the finger that is down, which owns
 * the touch pointer from its press to its release.
 */
#include "platform/desktop/pointer_input.hpp"

#include <algorithm>

#include "platform/runtime/stage.hpp"

namespace esc {

Rect stageArea(WindowSize size) {
    const double w = size.width, h = size.height;
    if (!size.keepProportions || w <= 0 || h <= 0) return {0, 0, w, h};
    // The tighter axis sets the scale: with a 5:3 stage, a 1000 x 900 window gives an area of 1000
    // x 600, starting at y = 150.
    const double scale = std::min(w / Stage::kWidth, h / Stage::kHeight);
    const double sw = Stage::kWidth * scale, sh = Stage::kHeight * scale;
    return {(w - sw) / 2, (h - sh) / 2, sw, sh};
}

Point windowToStage(Point window, WindowSize size) {
    const Rect area = stageArea(size);
    // A window without area would make the mapping divide by zero, so its points pass through
    // unchanged.
    if (area.empty()) return window;
    return {(window.x - area.x) * Stage::kWidth / area.w, (window.y - area.y) * Stage::kHeight / area.h};
}

Point stageToWindow(Point stage, WindowSize size) {
    const Rect area = stageArea(size);
    return {area.x + stage.x * area.w / Stage::kWidth, area.y + stage.y * area.h / Stage::kHeight};
}

bool PointerInput::handle(const SDL_Event& event, WindowSize window, Stage& stage) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        stage.pointerMove(windowToStage({double(event.motion.x), double(event.motion.y)}, window));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
        const Point p = windowToStage({double(b.x), double(b.y)}, window);
        if (event.type == SDL_MOUSEBUTTONDOWN) stage.pointerDown(p);
        else stage.pointerUp(p);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto& f = event.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) return true;  // made up from the mouse, which is handled
        // Finger positions are fractions of the window.
        const Point p = windowToStage({f.x * window.width, f.y * window.height}, window);
        if (event.type == SDL_FINGERDOWN) {
            if (finger_) return true;
            finger_ = Finger{f.touchId, f.fingerId};
            // A finger lands without hovering first, so the stage is told of the position before
            // the press.
            stage.pointerMove(p);
            stage.pointerDown(p);
        } else if (primary(f)) {
            if (event.type == SDL_FINGERMOTION) {
                stage.pointerMove(p);
            } else {
                finger_.reset();
                stage.pointerUp(p);
            }
        }
        return true;
    }
    default: return false;
    }
}

}  // namespace esc
