// "Show the spots": a press held still on an empty part of a scene, or the spots key, makes every
// spot of the view that the player can act on now glint for a moment (hints/spot_finder.hpp says
// which); the hint's answer makes its own spots glint the same way, at once on the pause screen
// and again when the pause ends.
//
// The glint is a soft light around each spot's bounds, pulsing twice, on a layer just above the
// part of the main timeline that holds the spots: the bar, the pause screen, the fade curtain and
// every card still lie over it (the answer given on the pause screen glints over it). It takes no pointer input and changes no state; any change of view,
// the input lock or the pause ends it at once. A hold is no press: a short tap on an empty part
// does what it always did, and the hold's release lands on nothing.
//
// Depends on the runtime, the hint chain, the spot finder and the main timeline.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"

namespace esc {

class MainTimeline;

namespace hints {
struct Step;
}

// The light drawn around a spot of w x h stage pixels: a soft outline just outside its bounds and
// a faint light over it, at two bitmap pixels a stage pixel.
std::shared_ptr<const Bitmap> glintPicture(double w, double h);

class SpotGlint {
public:
    static constexpr double kGlintMs = 1200;
    static constexpr double kHoldMs = 500;
    static constexpr double kHoldSlack = 12;  // stage pixels a held finger may wander

    explicit SpotGlint(MainTimeline& timeline);
    ~SpotGlint();
    SpotGlint(const SpotGlint&) = delete;
    SpotGlint& operator=(const SpotGlint&) = delete;

    // Listens to the stage's presses for the hold from now on.
    void watch();
    // Glints every spot the player can act on now; false when none can be, or spots are not
    // shown now: outside a scene, under the input lock, paused, while a drag, a fade, a house
    // card or an advert is under way.
    bool showSpots();
    // The hint's answer for `step`: its spots glint now, and once more when the pause ends.
    void showAnswer(const hints::Step& step);
    // Called as the pause ends.
    void pauseEnded();
    // The paths of the clips glinting now, sorted.
    std::vector<std::string> glinting() const;

private:
    // What the glint was started over; a change ends it.
    struct Look {
        int frame = 0;
        double topCount = 0;
        bool panel = false, paused = false, locked = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    bool spotsShownNow() const;
    // On a layer just above the clips' part of the main timeline, or `onTop` of all of it.
    void glint(const std::vector<Clip*>& clips, bool onTop = false);
    // The light for a spot of that size, drawn once and kept for the next glints.
    std::shared_ptr<const Bitmap> picture(double w, double h);
    void tick();
    void end();
    void cancelHold();

    MainTimeline& timeline_;
    ClipPtr layer_;
    std::vector<ClipRef> spots_;
    Look started_;
    TimeUs startedUs_ = 0;
    TimerId tick_ = 0;
    TimerId hold_ = 0;
    Point holdAt_;
    const hints::Step* pendingAnswer_ = nullptr;
    std::map<std::pair<int, int>, std::shared_ptr<const Bitmap>> pictures_;
};

}  // namespace esc
