// The stage: pointer input, hit testing, the input lock, the system pointer, the cursor and drags.
//
// Pointer events arrive in stage coordinates (800 x 480). A press goes to the topmost clip under
// the pointer that can take input and bubbles to its ancestors; a click is a press and a release
// over the same clip. The input lock is one switch on the root, not counted. Release listeners on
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

    explicit Stage(Application& app) : app_(app) {}

    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }

    // The clip a press at `p` would go to, or null.
    Clip* targetAt(Point p) const;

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
