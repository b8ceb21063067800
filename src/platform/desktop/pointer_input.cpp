#include "platform/desktop/pointer_input.hpp"

#include "platform/runtime/stage.hpp"

namespace esc {

Point windowToStage(Point window, WindowSize size) {
    if (size.width <= 0 || size.height <= 0) return window;
    return {window.x * Stage::kWidth / size.width, window.y * Stage::kHeight / size.height};
}

Point stageToWindow(Point stage, WindowSize size) {
    return {stage.x * size.width / Stage::kWidth, stage.y * size.height / Stage::kHeight};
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
        // Finger positions are fractions of the window, which is the whole stage.
        const Point p{f.x * Stage::kWidth, f.y * Stage::kHeight};
        if (event.type == SDL_FINGERDOWN) {
            if (finger_) return true;
            finger_ = Finger{f.touchId, f.fingerId};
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
