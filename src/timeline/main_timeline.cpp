/*
 * Registers each main timeline under its application so that clip code can find it, and runs the
 * two procedures that span several controls: the scene fade and the end of play. A fade locks
 * input, shows the curtain and waits on a timer; the callback then unlocks, plays the curtain and
 * runs the caller's step.
 */
#include "timeline/main_timeline.hpp"

#include <string>
#include <vector>

#include "timeline/controls.hpp"

namespace esc {
namespace {

constexpr double kFadeWaitMs = 200;
constexpr int kCurtainFadeFrom = 2;

// The running main timelines, one per application (tests may hold several applications in turn).
std::map<const Application*, MainTimeline*>& timelines() {
    static std::map<const Application*, MainTimeline*> running;
    return running;
}

}  // namespace

MainTimeline::MainTimeline(Clip& root, Application& app) : root_(root), app_(app) {
    assert(!timelines().contains(&app) && "one document class per application");
    timelines()[&app] = this;
}

MainTimeline::~MainTimeline() {
    // The waiting callback captures this, so it must not outlive the object.
    app_.clock().cancel(fadeTimer_);
    timelines().erase(&app_);
}

MainTimeline& MainTimeline::of(const Clip& clip) {
    MainTimeline* timeline = find(clip.app());
    assert(timeline && "the document class is not running");
    return *timeline;
}

MainTimeline* MainTimeline::find(const Application& app) {
    auto it = timelines().find(&app);
    return it == timelines().end() ? nullptr : it->second;
}

void MainTimeline::DisabledFunc() { app_.stage().setLocked(true); }

void MainTimeline::EnabledFunc() { app_.stage().setLocked(false); }

// The input lock keeps a second change from starting while one waits, so one timer is enough.
void MainTimeline::fadeChange(std::function<void()> then) {
    app_.playSound("scene");
    DisabledFunc();
    Clip* curtain = control("BlackTween");
    showControl(curtain, true);
    // Drawn ready in the wait: the curtain plays from its dark frame as the wait ends.
    if (curtain && curtain->showsNext().empty()) curtain->setShowsNext({{curtain->ref(), kCurtainFadeFrom, {}}});
    fadeTimer_ = app_.clock().after(kFadeWaitMs, [this, then = std::move(then)] {
        fadeTimer_ = 0;
        // Unlocking comes before then, so a step that locks the input or starts another fade keeps
        // its lock.
        EnabledFunc();
        // Looked up again by name instead of holding the clip pointer across the wait.
        if (Clip* curtain = control("BlackTween")) curtain->playFrom(kCurtainFadeFrom);
        if (then) then();
    });
}

void MainTimeline::allremovedfuns() {
    app_.clock().cancel(vars.gid);
    // Handles are zeroed after cancelling, as 0 stands for no timer.
    vars.gid = 0;
    app_.clock().cancel(vars.tInt);
    vars.tInt = 0;
    vars.gameStatus = true;
    unwireControl(control("Right_btn"), PointerKind::Down, "Right_btnFun");
    unwireControl(control("Left_btn"), PointerKind::Down, "Left_btnFun");
    unwireControl(control("Up_btn"), PointerKind::Down, "Up_btnFun");
    unwireControl(control("pause_btn"), PointerKind::Down, "pauseGame");
    Clip* bar = control("pannals");
    Clip* content = bar ? bar->find("content") : nullptr;
    // Items are named md1 up to md65 with the starting total of 65; numbers without a clip are
    // skipped, and a missing bar or content ends the loop at once.
    for (int id = 1; content && id <= vars.total; ++id) {
        if (Clip* item = content->child("md" + std::to_string(id))) {
            item->handCursor = false;
            item->off(PointerKind::Down, "pannalscontentclicks");
        }
    }
    app_.stage().released.unsubscribe("hitfunscheck");
}

}  // namespace esc
