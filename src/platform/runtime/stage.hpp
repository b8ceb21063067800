// The stage: pointer input, hit testing, the input lock, the system pointer, the cursor and drags.
//
// Pointer events arrive in stage coordinates (800 x 480). A press goes to the topmost clip under
// the pointer that can take input and bubbles to its ancestors; a click is a press and a release
// over the same clip. A finger is coarser than the pictures of small controls: a press that lands
// on no control's picture goes to the nearest control (a clip with a press or click handler) whose
// bounds, grown to kMinTouchSize on each side, hold the press, among those above what it landed on. The input lock is one switch on the root, not counted. Release listeners on
// the stage itself hear every release, locked or not. Must not depend on game code.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/signal.hpp"

namespace esc {

class Stage {
public:
    static constexpr double kWidth = 800;
    static constexpr double kHeight = 480;
    static constexpr double kFrameRate = 24;
    // A fingertip: 44 CSS pixels (54.2 stage pixels, rounded up) on a phone 390 pixels high that
    // shows the 480-pixel stage.
    static constexpr double kMinTouchSize = 55;

    explicit Stage(Application& app) : app_(app) {}

    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }

    // The topmost clip that can take input under `p` (the pointer's picture-exact target), or null.
    Clip* targetAt(Point p) const;
    // The clip a press or release at `p` goes to: targetAt(), or the nearest control whose
    // fingertip box holds `p` when targetAt() is no control.
    Clip* pressTargetAt(Point p) const;

    bool locked() const;
    void setLocked(bool locked);

    Signal<Point> released;  // every pointer release on the stage, whatever the lock
    Signal<Point> pressed;   // every press, after its handlers ran, whatever the lock
    Signal<Point> moved;     // every pointer move, whatever the lock

    // A press and release at `p` as the pointer would make them, for a key that stands for a
    // control; the pointer stays where it is.
    void tap(Point p);

    bool pointerShown() const { return pointerShown_; }
    void showPointer(bool shown);
    // True when the clip under the pointer (or an ancestor) wants the hand cursor.
    bool handCursor() const;

    // Drags `c` so that its origin follows the pointer.
    void startDrag(Clip& c);
    void stopDrag();
    Clip* dragging() const { return drag_.lock().get(); }

private:
    void followDrag();

    Application& app_;
    Point pointer_{-1, -1};
    bool pointerShown_ = true;
    ClipRef pressed_;
    ClipRef drag_;
};

}  // namespace esc
