// The inventory bar: the pick-up flight into it, its relayout, the restore of a saved bar order,
// the counters of the stacked items with their short flight, and the scrolling of its content.
#include "items/inventory_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/debug_log.hpp"
#include "shell/document.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"

namespace esc {

namespace {

// Where a new item clip waits (content coordinates) until the relayout slides it into slot 0.
constexpr double kEnterY = 74.2;

// The pick-up flight of the drag proxy, main-timeline coordinates.
constexpr Point kFlightMiddle{450, 217};
constexpr double kFlightScale = 4;
constexpr double kFlightGrowMs = 500;
constexpr double kFlightShrinkMs = 300;
constexpr Point kFlightEnd{40, 110};  // the bar's corner
constexpr double kFlightDropMs = 300;
constexpr double kFlightParkX = -500;

// The short flight of a further piece of a stacked item.
constexpr Point kShortMiddle{470, 230};
constexpr double kShortScale = 3;
constexpr double kShortGrowMs = 500;
constexpr double kShortShrinkMs = 200;

constexpr double kSlideMs = 300;  // each item clip's slide to its slot in the relayout

// Scrolling: five pages of 347 (six slots each), content y from 0 down to -1388.
constexpr double kScrollStep = 347;
constexpr double kScrollMs = 500;
constexpr double kScrollUpWhileAbove = -1300;

Clip* slotMarker(Clip& content, std::size_t index) { return content.child("nn" + std::to_string(index)); }

// The proxy placed under the pointer, in its parent's coordinates.
void placeAtPointer(Clip& proxy) {
    Point p = proxy.app().stage().pointer();
    if (proxy.parent()) p = proxy.parent()->stageToLocal(p);
    proxy.setPosition(p.x, p.y);
}

std::string countText(Number count) { return std::to_string(std::llround(count)); }

// ---------------------------------------------------------------- the pick-up flight

// Step 9: park the proxy, unlock input, relayout.
void forloop2(Ads& ads, Clip& proxy) {
    proxy.setX(kFlightParkX);
    ads.EnabledFunc();
    ads.funloop();
}

// Step 8: drop into the bar's corner.
void zoomfun2(Ads& ads, Clip& proxy) {
    ads.app().tweens().to(proxy, {.x = kFlightEnd.x, .y = kFlightEnd.y}, kFlightDropMs, Ease::SineIn,
                          [&ads, ref = proxy.ref()] {
                              if (auto p = ref.lock()) forloop2(ads, *p);
                          });
}

// Step 7: shrink back where it is.
void zoomfun1(Ads& ads, Clip& proxy) {
    ads.app().tweens().to(proxy, {.scaleX = 1, .scaleY = 1}, kFlightShrinkMs, Ease::Default,
                          [&ads, ref = proxy.ref()] {
                              if (auto p = ref.lock()) zoomfun2(ads, *p);
                          });
}

// ---------------------------------------------------------------- scrolling (class river_166)

void arr_Fun(Clip& bar);

void endFun(Clip& bar) {
    Ads::current().EnabledFunc();
    arr_Fun(bar);
}

void scrollBy(Clip& bar, double dy) {
    Clip* content = bar.child("content");
    if (!content) return;
    Ads::current().DisabledFunc();
    bar.app().tweens().to(*content, {.y = content->y() + dy}, kScrollMs, Ease::Default, [ref = bar.ref()] {
        if (auto b = ref.lock()) endFun(*b);
    });
}

// The up arrow moves the content up: slots further down come into view.
void udown_fun(Clip& bar) {
    Clip* content = bar.child("content");
    if (content && content->y() > kScrollUpWhileAbove) scrollBy(bar, -kScrollStep);
}

void ddown_fun(Clip& bar) {
    Clip* content = bar.child("content");
    if (content && content->y() < 0) scrollBy(bar, kScrollStep);
}

void arr_Fun(Clip& bar) {
    Clip* content = bar.childOrLog("content");
    if (!content) return;
    Clip* up = bar.child("Up_Arr");
    Clip* down = bar.child("Down_Arr");
    if (up && content->y() > kScrollUpWhileAbove) {
        up->makePressable(PointerKind::Down, "udown_fun", [&bar](Clip&) { udown_fun(bar); });
    }
    if (down && content->y() <= 0) {
        down->makePressable(PointerKind::Click, "ddown_fun", [&bar](Clip&) { ddown_fun(bar); });
    }
}

// ---------------------------------------------------------------- what the runner may ask

std::string barOrderText() {
    if (!Ads::exists()) return {};
    std::string s;
    for (auto id : Ads::current().vars.array) {
        if (!s.empty()) s += ',';
        s += std::to_string(id);
    }
    return s;
}

// Which arrow brings md<id> into the bar's visible page, judged from where the clip stands now.
std::string revealStep(int id) {
    constexpr const char* kImpossible = "impossible";
    if (!Ads::exists()) return kImpossible;
    const Ads& ads = Ads::current();
    const auto& order = ads.vars.array;
    Clip* bar = ads.control("pannals");
    Clip* content = barContent(ads);
    Clip* item = itemClip(ads, id);
    if (!bar || !content || !item || std::find(order.begin(), order.end(), id) == order.end()) return kImpossible;
    Rect r = item->stageBounds();
    Point top = bar->localToStage({0, kBarWindowTop});
    Point bottom = bar->localToStage({0, kBarWindowBottom});
    constexpr double kSlack = 0.5;
    if (r.empty() || r.x + r.w < 0 || r.x > Stage::kWidth) return kImpossible;  // parked, not in a slot
    if (r.y < top.y - kSlack) return content->y() < 0 ? "pannals.Down_Arr" : kImpossible;
    if (r.y + r.h > bottom.y + kSlack) return content->y() > kScrollUpWhileAbove ? "pannals.Up_Arr" : kImpossible;
    return "";
}

void installInspector(Application& app) {
    app.inspector().bar = barOrderText;
    app.inspector().revealStep = revealStep;
}

void shortFlightEnd(Ads& ads, Clip& proxy, const StackInfo& stack) {
    proxy.setX(kFlightParkX);
    showCount(ads, stack);
    ads.EnabledFunc();
}

}  // namespace

// ---------------------------------------------------------------- look-ups

Clip* barContent(const Ads& ads) {
    Clip* bar = ads.control("pannals");
    return bar ? bar->child("content") : nullptr;
}

Clip* itemClip(const Ads& ads, int id) {
    Clip* content = barContent(ads);
    return content ? content->child(itemClipName(id)) : nullptr;
}

Clip* dragProxy(const Ads& ads) { return ads.control("called"); }

// ---------------------------------------------------------------- counters and the short flight

void showCount(Ads& ads, const StackInfo& stack) {
    Clip* item = itemClip(ads, stack.id);
    Clip* text = item ? item->child("gtxt") : nullptr;
    if (!text) {
        debugLog().line("inventory bar: no counter text gtxt on " + itemClipName(stack.id));
        return;
    }
    text->setText(countText(*stack.counter));
}

void countPieceDown(Ads& ads, const StackInfo& stack) {
    *stack.counter -= 1;
    showCount(ads, stack);
}

void countPieceUp(Ads& ads, const StackInfo& stack) {
    *stack.counter += 1;
    showCount(ads, stack);
}

void shortFlight(Ads& ads, const StackInfo& stack) {
    ads.DisabledFunc();
    Clip* proxy = dragProxy(ads);
    if (!proxy) {
        debugLog().line("inventory bar: no drag proxy 'called' for the short flight of item " +
                        std::to_string(stack.id));
        showCount(ads, stack);
        ads.EnabledFunc();
        return;
    }
    proxy->setAlpha(1);
    placeAtPointer(*proxy);
    proxy->stopAt(stack.id);
    // Its two steps, `...StartTween1` and `...StartTween2`.
    ads.app().tweens().to(
        *proxy, {.x = kShortMiddle.x, .y = kShortMiddle.y, .scaleX = kShortScale, .scaleY = kShortScale},
        kShortGrowMs, Ease::Default, [&ads, &stack, ref = proxy->ref()] {
            auto p = ref.lock();
            if (!p) return;
            ads.app().tweens().to(*p, {.scaleX = 1, .scaleY = 1}, kShortShrinkMs, Ease::Default,
                                  [&ads, &stack, ref] {
                                      if (auto q = ref.lock()) shortFlightEnd(ads, *q, stack);
                                  });
        });
}

// ---------------------------------------------------------------- class code

void registerInventoryBar(ScriptRegistry& registry) {
    ClassUses barUses{.frames = {1}, .children = {"content", "Up_Arr", "Down_Arr"}};
    for (int id = 1; id <= kItemCount; ++id) barUses.children.push_back("content." + itemClipName(id));
    for (const StackInfo& s : stacks()) barUses.children.push_back("content." + itemClipName(s.id) + ".gtxt");
    barUses.children.push_back("content.nn0");
    registry.add(
        "river_166",
        [](Clip& bar) {
            bar.setFrameScript(1, [](Clip& b) {
                b.stop();
                arr_Fun(b);
                installInspector(b.app());
            });
        },
        std::move(barUses));

    // The proxy shows one item per frame and only ever moves by script. It never takes a press:
    // after a held use it stays, transparent, where the item was dropped, over the target's pick-ups.
    registry.add(
        "ItemDragProxy",
        [](Clip& proxy) {
            proxy.takesPointer = false;
            proxy.childrenTakePointer = false;
            proxy.setFrameScript(1, [](Clip& p) { p.stop(); });
        },
        ClassUses{.frames = {1, kItemCount}});
}

// ---------------------------------------------------------------- Ads: the bar

void Ads::subtakeInv(int id) {
    if (SoundMixer* s = app().services().sound) s->play("pickup");
    vars.array.insert(vars.array.begin(), id);
    if (Clip* item = itemClip(*this, id)) {
        item->setY(kEnterY);
        item->setAlpha(1);
        item->setVisible(true);
    } else {
        debugLog().line("subtakeInv: no item clip " + itemClipName(id) + " in the bar");
    }
    Clip* proxy = dragProxy(*this);
    if (proxy) {
        proxy->setAlpha(1);
        proxy->stopAt(id);
        placeAtPointer(*proxy);
    }
    DisabledFunc();
    // The whole record, not the bar order alone: a process killed after this pick-up must not
    // come back with the item in the bar and its pick-up still offered, which would put the id in
    // the bar twice, nor with a used item gone from the bar and its target still untouched.
    saveFun();
    if (!proxy) {
        debugLog().line("subtakeInv: no drag proxy 'called'; item " + std::to_string(id) + " goes in without a flight");
        EnabledFunc();
        funloop();
        return;
    }
    app().tweens().to(*proxy, {.x = kFlightMiddle.x, .y = kFlightMiddle.y, .scaleX = kFlightScale, .scaleY = kFlightScale},
                      kFlightGrowMs, Ease::Default, [this, ref = proxy->ref()] {
                          if (auto p = ref.lock()) zoomfun1(*this, *p);
                      });
}

void Ads::funloop() {
    Clip* content = barContent(*this);
    if (!content) return;
    for (std::size_t k = 0; k < vars.array.size(); ++k) {
        Clip* item = content->child(itemClipName(vars.array[k]));
        Clip* marker = slotMarker(*content, k);
        if (!item || !marker) {
            debugLog().line("funloop: bar index " + std::to_string(k) + " has no " + (item ? "slot marker" : "item clip"));
            continue;
        }
        item->setX(marker->x());
        marker->stopAt(1);
        app().tweens().to(*item, {.y = marker->y()}, kSlideMs);
    }
}

void Ads::restoreInventory() {
    Clip* content = barContent(*this);
    if (!content) {
        debugLog().line("restoreInventory: no inventory bar on this frame");
        return;
    }
    // The counter texts are refreshed by the set-up itself, just before this step.
    for (std::size_t k = 0; k < vars.array.size(); ++k) {
        Clip* item = content->child(itemClipName(vars.array[k]));
        Clip* marker = slotMarker(*content, k);
        if (item && marker) item->setPosition(marker->x(), marker->y());
        else debugLog().line("restoreInventory: bar index " + std::to_string(k) + " cannot be placed");
    }
}

void Ads::inventrys() {
    Clip* content = barContent(*this);
    if (!content) {
        debugLog().line("inventrys: no inventory bar on this frame");
    } else {
        for (int id = 1; id <= vars.total; ++id) {
            Clip* item = content->child(itemClipName(id));
            if (!item) continue;
            item->setField("id", static_cast<double>(id));
            item->on(PointerKind::Down, "pannalscontentclicks",
                     [](PointerEvent& e) { Ads::current().pannalscontentclicks(e); });
        }
    }
    if (Clip* close = at("panel.btn"))
        close->on(PointerKind::Down, "btncloserfuns", [](PointerEvent&) { Ads::current().btncloserfuns(); });
    else debugLog().line("inventrys: no close button panel.btn");
}

void Ads::RoundtextFun() { showCount(*this, *stackOf(9)); }
void Ads::SymboltextFun() { showCount(*this, *stackOf(10)); }
void Ads::SticktextFun() { showCount(*this, *stackOf(21)); }
void Ads::NailtextFun() { showCount(*this, *stackOf(63)); }

void Ads::RoundCountFun1() { countPieceDown(*this, *stackOf(9)); }
void Ads::SymbolCountFun1() { countPieceDown(*this, *stackOf(10)); }
void Ads::StickCountFun1() { countPieceDown(*this, *stackOf(21)); }
void Ads::NailCountFun1() { countPieceDown(*this, *stackOf(63)); }

void Ads::RoundCountFun2() { countPieceUp(*this, *stackOf(9)); }
void Ads::SymbolCountFun2() { countPieceUp(*this, *stackOf(10)); }
void Ads::StickCountFun2() { countPieceUp(*this, *stackOf(21)); }
void Ads::NailCountFun2() { countPieceUp(*this, *stackOf(63)); }

void Ads::RoundStartFun1() { shortFlight(*this, *stackOf(9)); }
void Ads::SymbolStartFun1() { shortFlight(*this, *stackOf(10)); }
void Ads::StickStartFun1() { shortFlight(*this, *stackOf(21)); }
void Ads::NailStartFun1() { shortFlight(*this, *stackOf(63)); }

}  // namespace esc
