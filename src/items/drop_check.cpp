// The drop test `hitfunscheck`: on the release that ends a drag, the first drop rule whose every
// condition holds is applied; with none the drop is a miss and the item goes back to the bar. A
// drop debounce `abcdefgh` holds releases back for a moment after each ending: the drag goes on,
// and a release that came in meanwhile is tested when the debounce clears, so a quick second drag
// is never left hanging under the input lock with no release to come.
#include <map>
#include <utility>

#include "items/drop_rules.hpp"
#include "items/item_catalogue.hpp"
#include "platform/runtime/debug_log.hpp"
#include "scenes/view_clip.hpp"
#include "shell/document.hpp"
#include "shell/subsystems.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

constexpr const char* kDropHandler = "hitfunscheck";  // as the drag start registers it

// Scene containers by scene label.
const std::map<std::string, std::string, std::less<>>& containers() {
    static const std::map<std::string, std::string, std::less<>> kContainers = {
        {"main", "dor1"}, {"f1", "dor2"}, {"f2", "dor3"}, {"f3", "dor4"}, {"f4", "dor5"}, {"f5", "dor6"}};
    return kContainers;
}

Clip* viewClipOfScene(Ads& ads, const std::string& scene) {
    auto it = containers().find(scene);
    Clip* container = it == containers().end() ? nullptr : ads.control(it->second);
    return container ? container->child("dor") : nullptr;
}

Clip* pathFrom(Clip& base, const std::string& path) { return path.empty() ? &base : base.findPath(path); }

// The clip a rule's paths start from, when the place's own conditions hold; else null.
Clip* placeBase(Ads& ads, const DropRule& r) {
    switch (r.place) {
    case DropPlace::Slot: {
        if (ads.root().label() != r.scene || ads.vars.DragClip) return nullptr;
        Clip* view = viewClipOfScene(ads, r.scene);
        Clip* slot = view ? view->child("m" + std::to_string(r.slot)) : nullptr;
        if (!slot || slot->frame() != 2) return nullptr;
        return slot->child("box");
    }
    case DropPlace::Spot:
        if (ads.root().label() != r.scene || ads.vars.DragClip || MyVar::HitClip) return nullptr;
        return viewClipOfScene(ads, r.scene);
    case DropPlace::Panel: {
        Clip* panel = ads.control("panel");
        if (!panel || panel->frame() != r.panelFrame) return nullptr;
        return panel->child("box");
    }
    }
    return nullptr;
}

bool targetInState(const DropRule& r, Clip& target) {
    if (r.frame && target.frame() != r.frame) return false;
    if (!r.label.empty() && target.frameLabel() != r.label) return false;
    if (r.visible && !target.visible()) return false;
    if (!r.partOnFrame1.empty()) {
        Clip* part = target.child(r.partOnFrame1);
        if (!part || part->frame() != 1) return false;
    }
    return true;
}

bool matches(Ads& ads, const DropRule& r, int item, const Clip& proxy) {
    if (r.item != item) return false;
    if (r.unless.defined() && r.unless.held()) return false;
    Clip* base = placeBase(ads, r);
    Clip* target = base ? pathFrom(*base, r.target) : nullptr;
    if (!target || !targetInState(r, *target)) return false;
    Clip* hit = pathFrom(*target, r.hit);
    return hit && proxy.overlaps(*hit);
}

void runStep(Ads& ads, const DropRule& r, Clip& base, const TargetStep& step) {
    using A = TargetStep::Action;
    if (step.action == A::Unlock) return ads.EnabledFunc();
    if (step.action == A::GatingPass) return clipFun1(base);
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

void runEffect(Ads& ads, const DropRule& r, const ClipRef& baseRef) {
    for (const TargetStep& step : r.effect)
        if (auto base = baseRef.lock()) runStep(ads, r, *base, step);
}

void setFlags(const DropRule& r) {
    for (const Flag& f : r.sets) f.set();
}

void setDebounce(Ads& ads, double ms) {
    ads.vars.abcdefgh = true;
    Clock& clock = ads.app().clock();
    clock.cancel(ads.sub().drops.debounceTimer);
    ads.sub().drops.debounceTimer = clock.after(ms, [] {
        if (Ads::exists()) Ads::current().boolabcdstru();
    });
}

// Completions named in a rule run after its ending: the drop that completes the set triggers it.
void checkCompletion(Ads& ads, const DropRule& r, const ClipRef& baseRef) {
    if (!allHeld(r.completion.all)) return;
    r.completion.summary.set();
    if (auto base = baseRef.lock()) runStep(ads, r, *base, r.completion.effect);
}

// The item stays hidden until the target's animation calls its use count.
void holdItem(Ads& ads) {
    Stage& stage = ads.app().stage();
    stage.showPointer(true);
    stage.stopDrag();
    if (Clip* proxy = ads.control("called")) proxy->setAlpha(0);
    stage.released.unsubscribe(kDropHandler);
}

void apply(Ads& ads, const DropRule& r, Clip& base) {
    if (SoundMixer* s = ads.app().services().sound) s->play("drop");
    ClipRef baseRef = base.ref();
    switch (r.ending) {
    case DropEnding::Consume:
        setFlags(r);
        runEffect(ads, r, baseRef);
        setDebounce(ads, kDebounceMs);
        ads.coomonremo();
        break;
    case DropEnding::ConsumeUnlock:
        setFlags(r);
        runEffect(ads, r, baseRef);
        ads.EnabledFunc();
        setDebounce(ads, kDebounceMs);
        ads.coomonremo();
        checkCompletion(ads, r, baseRef);
        break;
    case DropEnding::Held:
        ads.DisabledFunc();
        runEffect(ads, r, baseRef);
        setFlags(r);
        ads.app().stage().showPointer(true);
        setDebounce(ads, kDebounceHeldMs);
        holdItem(ads);
        break;
    case DropEnding::Piece:
        ads.DisabledFunc();
        runEffect(ads, r, baseRef);
        setFlags(r);
        ads.app().stage().showPointer(true);
        ads.EnabledFunc();
        setDebounce(ads, kDebounceHeldMs);
        ads.allhidefun();
        if (r.remover) (ads.*r.remover)();
        if (r.setCheck)
            ads.app().clock().after(kSetCheckMs, [check = r.setCheck] {
                if (Ads::exists()) (Ads::current().*check)();
            });
        break;
    }
}

// A stacked item dropped nowhere gets its piece back.
void countPieceBack(Ads& ads, int item) {
    static const std::map<int, AdsOp> kCountBack = {{9, &Ads::RoundCountFun2},
                                                    {10, &Ads::SymbolCountFun2},
                                                    {21, &Ads::StickCountFun2},
                                                    {63, &Ads::NailCountFun2}};
    if (auto it = kCountBack.find(item); it != kCountBack.end()) (ads.*(it->second))();
}

}  // namespace

void Ads::hitfunscheck() {
    if (vars.abcdefgh) {
        // A drop ended a moment ago: the drag goes on, and this release counts when that moment is
        // over unless a later one comes first.
        sub().drops.releaseWaiting = true;
        return;
    }
    sub().drops.releaseWaiting = false;
    Clip* proxy = control("called");
    int item = proxy ? static_cast<int>(proxy->num("id")) : 0;
    if (proxy)
        for (const DropRule& r : dropRules()) {
            if (!matches(*this, r, item, *proxy)) continue;
            Clip* base = placeBase(*this, r);
            apply(*this, r, *base);
            return;
        }
    if (!proxy) debugLog().line("drop test: no drag proxy 'called'; the drop is a miss");
    if (SoundMixer* s = app().services().sound) s->play("miss");
    countPieceBack(*this, item);
    allhidefun();
    EnabledFunc();
    setDebounce(*this, kDebounceMs);
}

void Ads::boolabcdstru() {
    vars.abcdefgh = false;
    DropState& drops = sub().drops;
    drops.debounceTimer = 0;
    const bool dropWaits = std::exchange(drops.releaseWaiting, false);
    if (dropWaits && app().stage().released.subscribed(kDropHandler)) hitfunscheck();
}

}  // namespace esc
