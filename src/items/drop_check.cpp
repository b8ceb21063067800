/*
 * Decides what a released bar item does: it looks for the first drop rule whose target is
 * available and overlaps the drag proxy, then runs that rule's effect and ending, or treats the
 * release as a miss. The rule lookup is kept apart from the acting part, so the hints can ask
 * dropTargetNow the same question without a drag. Each outcome starts a short debounce during
 * which a new release is remembered instead of judged. When the debounce ends, a remembered
 * release is judged then, provided the drag's handler is still subscribed.
 */
#include "items/drop_check.hpp"

#include <map>
#include <utility>

#include "items/consumption.hpp"
#include "items/drop_rules.hpp"
#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "items/item_selection.hpp"
#include "platform/runtime/debug_log.hpp"
#include "state/my_var.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

constexpr const char* kDropHandler = "hitfunscheck";  // as the drag start registers it

// Scene containers by scene label.
const std::map<std::string, std::string, std::less<>>& containers() {
    // The transparent std::less<> lets viewClipOfScene search with a string_view without building
    // a string. A label missing here has no view, so Slot and Spot rules cannot match in it.
    static const std::map<std::string, std::string, std::less<>> kContainers = {
        {"main", "dor1"}, {"f1", "dor2"}, {"f2", "dor3"}, {"f3", "dor4"}, {"f4", "dor5"}, {"f5", "dor6"}};
    return kContainers;
}

GatingPass& gatingPass() {
    static GatingPass pass;
    return pass;
}

// An empty path means the base itself, so a rule may leave out its target or hit path.
Clip* pathFrom(Clip& base, const std::string& path) { return path.empty() ? &base : base.findPath(path); }

// The clip a rule's paths start from, when the place's own conditions hold; else null.
Clip* placeBase(const MainTimeline& timeline, const DropRule& r) {
    switch (r.place) {
    case DropPlace::Slot: {
        // DragClip is set while the close-up panel is open, and the panel then takes the drops
        // instead of the scene behind it.
        if (timeline.root().label() != r.scene || timeline.vars.DragClip) return nullptr;
        Clip* view = viewClipOfScene(timeline, r.scene);
        // For scene "f3" and slot 2 this walks dor4, dor, m2 and, once m2 stands on frame 2, ends
        // at its box.
        Clip* slot = view ? view->child("m" + std::to_string(r.slot)) : nullptr;
        if (!slot || slot->frame() != 2) return nullptr;
        return slot->child("box");
    }
    case DropPlace::Spot:
        if (timeline.root().label() != r.scene || timeline.vars.DragClip || MyVar::HitClip) return nullptr;
        return viewClipOfScene(timeline, r.scene);
    case DropPlace::Panel: {
        // No scene label is compared here: the panel's frame alone tells which close-up is open.
        Clip* panel = timeline.control("panel");
        if (!panel || panel->frame() != r.panelFrame) return nullptr;
        return panel->child("box");
    }
    }
    return nullptr;
}

bool targetInState(const DropRule& r, Clip& target) {
    // Frame 0 and empty strings mean that the rule sets no such condition; the conditions that are
    // set must all hold.
    if (r.frame && target.frame() != r.frame) return false;
    if (!r.label.empty() && target.frameLabel() != r.label) return false;
    if (r.visible && !target.visible()) return false;
    if (!r.partOnFrame1.empty()) {
        Clip* part = target.child(r.partOnFrame1);
        if (!part || part->frame() != 1) return false;
    }
    return true;
}

bool matches(const MainTimeline& timeline, const DropRule& r, int item, const Clip& proxy) {
    if (r.item != item) return false;
    Clip* hit = dropTargetNow(timeline, r);
    return hit && proxy.overlaps(*hit);
}

void setFlags(const DropRule& r) {
    for (const Flag& f : r.sets) f.set();
}

// The item stays hidden until the target's animation calls its use count.
void holdItem(const MainTimeline& timeline) {
    Stage& stage = timeline.app().stage();
    stage.showPointer(true);
    stage.stopDrag();
    // The proxy is made transparent, not removed, so the clip named "called" is still there while
    // the use plays out.
    if (Clip* proxy = timeline.control("called")) proxy->setAlpha(0);
    // Without the handler a further release cannot start a second check, and boolabcdstru discards
    // a release that was waiting.
    stage.released.unsubscribe(kDropHandler);
}

// A stacked item dropped nowhere gets its piece back.
void countPieceBack(InventoryBar& bar, int item) {
    static const std::map<int, BarOp> kCountBack = {{9, &InventoryBar::RoundCountFun2},
                                                    {10, &InventoryBar::SymbolCountFun2},
                                                    {21, &InventoryBar::StickCountFun2},
                                                    {63, &InventoryBar::NailCountFun2}};
    // Items outside the table fall through untouched, including the 0 that hitfunscheck passes
    // when there is no proxy.
    if (auto it = kCountBack.find(item); it != kCountBack.end()) (bar.*(it->second))();
}

}  // namespace

void setGatingPass(GatingPass pass) { gatingPass() = std::move(pass); }

Clip* viewClipOfScene(const MainTimeline& timeline, std::string_view scene) {
    auto it = containers().find(scene);
    Clip* container = it == containers().end() ? nullptr : timeline.control(it->second);
    return container ? container->child("dor") : nullptr;
}

Clip* dropTargetNow(const MainTimeline& timeline, const DropRule& r) {
    // The veto comes first; a rule that defines no such condition skips it.
    if (r.unless.defined() && r.unless.held()) return nullptr;
    Clip* base = placeBase(timeline, r);
    Clip* target = base ? pathFrom(*base, r.target) : nullptr;
    if (!target || !targetInState(r, *target)) return nullptr;
    // The state is tested on the target but the overlap on the clip returned here, which may be a
    // smaller or larger part inside it.
    return pathFrom(*target, r.hit);
}

DropCheck::DropCheck(MainTimeline& timeline, InventoryBar& bar, ItemSelection& selection, Consumption& consumption)
    : timeline_(timeline), bar_(bar), selection_(selection), consumption_(consumption) {}

// The pending timer's callback captures this, so it must not outlive the object.
DropCheck::~DropCheck() { timeline_.app().clock().cancel(debounceTimer_); }

void DropCheck::runStep(const DropRule& r, Clip& base, const TargetStep& step) {
    using A = TargetStep::Action;
    // Unlock and GatingPass are handled before the path lookup because they need no clip below the
    // base.
    if (step.action == A::Unlock) return timeline_.EnabledFunc();
    if (step.action == A::GatingPass) {
        if (gatingPass()) gatingPass()(base);
        else debugLog().line("drop rule " + std::to_string(r.number) + ": no gating pass is registered");
        return;
    }
    Clip* c = pathFrom(base, step.path);
    if (!c) {
        debugLog().line("drop rule " + std::to_string(r.number) + ": no clip '" + step.path + "' under " + base.path());
        return;
    }
    switch (step.action) {
    case A::Play:
        if (step.label.empty()) c->playFrom(step.frame);
        else c->playFrom(step.label);
        break;
    case A::Show: c->setVisible(true); break;
    case A::Hide: c->setVisible(false); break;
    case A::GotoStop: c->stopAt(step.frame); break;
    default: break;
    }
}

void DropCheck::setDebounce(double ms) {
    timeline_.vars.abcdefgh = true;
    Clock& clock = timeline_.app().clock();
    // Cancelling first leaves one timer running, so the latest delay counts and an older timer
    // cannot end the debounce early.
    clock.cancel(debounceTimer_);
    debounceTimer_ = clock.after(ms, [this] { boolabcdstru(); });
}

void DropCheck::apply(const DropRule& r, Clip& base) {
    timeline_.app().playSound("drop");
    // A step may take the base clip off the stage, so a reference is kept and locked again before
    // each step; once the clip is gone, the remaining steps are skipped.
    ClipRef baseRef = base.ref();
    auto runEffect = [&] {
        for (const TargetStep& step : r.effect)
            if (auto b = baseRef.lock()) runStep(r, *b, step);
    };
    switch (r.ending) {
    case DropEnding::Consume:
        setFlags(r);
        runEffect();
        setDebounce(kDebounceMs);
        selection_.coomonremo();
        break;
    case DropEnding::ConsumeUnlock:
        setFlags(r);
        runEffect();
        timeline_.EnabledFunc();
        setDebounce(kDebounceMs);
        selection_.coomonremo();
        // Completions named in a rule run after its ending: the drop that completes the set
        // triggers it.
        if (allHeld(r.completion.all)) {
            r.completion.summary.set();
            if (auto b = baseRef.lock()) runStep(r, *b, r.completion.effect);
        }
        break;
    case DropEnding::Held:
        // This ending does not unlock input itself. That is left to an Unlock step or to the end
        // of the use, as in Consumption::useEnded, which also decides whether the tool returns to
        // the bar.
        timeline_.DisabledFunc();
        runEffect();
        setFlags(r);
        timeline_.app().stage().showPointer(true);
        setDebounce(kDebounceHeldMs);
        holdItem(timeline_);
        break;
    case DropEnding::Piece:
        timeline_.DisabledFunc();
        runEffect();
        setFlags(r);
        timeline_.app().stage().showPointer(true);
        timeline_.EnabledFunc();
        setDebounce(kDebounceHeldMs);
        selection_.allhidefun();
        // For a stack the remover may leave the item in the bar: takeStack removes it when no
        // piece is in hand or all are placed.
        if (r.remover) (consumption_.*r.remover)();
        if (r.setCheck)
            timeline_.app().clock().after(kSetCheckMs, [&app = timeline_.app(), check = r.setCheck] {
                if (MainTimeline* timeline = MainTimeline::find(app)) (timeline->part<Consumption>().*check)();
            });
        break;
    }
}

void DropCheck::hitfunscheck() {
    if (timeline_.vars.abcdefgh) {
        // A drop ended a moment ago: the drag goes on, and this release counts when that moment is
        // over unless a later one comes first.
        releaseWaiting_ = true;
        return;
    }
    releaseWaiting_ = false;
    Clip* proxy = timeline_.control("called");
    int item = proxy ? static_cast<int>(proxy->num("id")) : 0;
    if (proxy)
        for (const DropRule& r : dropRules()) {
            if (!matches(timeline_, r, item, *proxy)) continue;
            // Cannot be null here: matches has just resolved the same base, and nothing has
            // changed in between.
            Clip* base = placeBase(timeline_, r);
            apply(r, *base);
            return;
        }
    if (!proxy) debugLog().line("drop check: no drag proxy 'called'; the drop is a miss");
    timeline_.app().playSound("miss");
    countPieceBack(bar_, item);
    selection_.allhidefun();
    timeline_.EnabledFunc();
    setDebounce(kDebounceMs);
}

void DropCheck::boolabcdstru() {
    // Cleared before the check below, which would otherwise put the waiting release off again.
    timeline_.vars.abcdefgh = false;
    // Reset before hitfunscheck, because that call may start a new debounce whose timer id must be
    // kept.
    debounceTimer_ = 0;
    const bool dropWaits = std::exchange(releaseWaiting_, false);
    // The waiting drop is judged by where the proxy is now, not where it was at the release.
    if (dropWaits && timeline_.app().stage().released.subscribed(kDropHandler)) hitfunscheck();
}

}  // namespace esc
