/*
 * Puts the shell's null checks and press sound in one place, so screens can pass whatever control
 * lookup returns.
 */
#include "shell/controls.hpp"

#include "platform/runtime/debug_log.hpp"
#include "shell/document.hpp"

namespace esc {

void wireControl(Clip* control, PointerKind kind, const std::string& key, std::function<void()> fn) {
    if (!control) {
        debugLog().line("shell: no control for " + key + " on this screen; left unwired");
        return;
    }
    // The handler is moved into a wrapper that plays the press sound, if there is a mixer, before
    // running it.
    control->makePressable(kind, key, [fn = std::move(fn)](Clip& c) {
        if (SoundMixer* s = c.app().services().sound) s->play("press");
        fn();
    });
}

// Kind and key must be the pair given to wireControl.
void unwireControl(Clip* control, PointerKind kind, const std::string& key) {
    if (control) control->off(kind, key);
}

void showControl(Clip* control, bool shown) {
    if (control) control->setVisible(shown);
}

void wireRatingControl(Ads& ads) {
    // Holds ads by reference, so it must outlive the wiring.
    wireControl(ads.control("rateBtn"), PointerKind::Down, "rateFun", [&ads] { ads.rateFun(); });
}

void wireWalkthroughControl(Ads& ads) {
    showControl(ads.control("watch_vid"), false);
    wireControl(ads.control("walk_btn"), PointerKind::Click, "walk_fun", [&ads] { ads.walk_fun(); });
}

}  // namespace esc
