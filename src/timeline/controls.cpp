/*
 * Wires, unwires and shows controls, accepting null so that callers can pass a failed look-up
 * straight in.
 */
#include "timeline/controls.hpp"

#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/application.hpp"

namespace esc {

void wireControl(Clip* control, PointerKind kind, const std::string& key, std::function<void()> fn) {
    if (!control) {
        debugLog().line("shell: no control for " + key + " on this screen; left unwired");
        return;
    }
    // The handler owns fn by move, and the press sound is requested before fn runs.
    control->makePressable(kind, key, [fn = std::move(fn)](Clip& c) {
        c.app().playSound("press");
        fn();
    });
}

void unwireControl(Clip* control, PointerKind kind, const std::string& key) {
    if (control) control->off(kind, key);
}

void showControl(Clip* control, bool shown) {
    if (control) control->setVisible(shown);
}

}  // namespace esc
