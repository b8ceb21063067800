// The inventory bar: the pick-up flight into it, its relayout, the restore of a saved bar order,
// the counters of the stacked items with their short flight, and the scrolling of its content.
#include "items/inventory_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "items/holdings.hpp"
#include "items/item_selection.hpp"
#include "platform/runtime/debug_log.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"
#include "timeline/main_timeline.hpp"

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
void forloop2(InventoryBar& bar, Clip& proxy) {
    proxy.setX(kFlightParkX);
    MainTimeline::of(proxy).EnabledFunc();
    bar.funloop();
}

// Step 8: drop into the bar's corner.
void zoomfun2(InventoryBar& bar, Clip& proxy) {
    proxy.app().tweens().to(proxy, {.x = kFlightEnd.x, .y = kFlightEnd.y}, kFlightDropMs, Ease::SineIn,
                            [&bar, ref = proxy.ref()] {
                                if (auto p = ref.lock()) forloop2(bar, *p);
                            });
}

// Step 7: shrink back where it is.
void zoomfun1(InventoryBar& bar, Clip& proxy) {
    proxy.app().tweens().to(proxy, {.scaleX = 1, .scaleY = 1}, kFlightShrinkMs, Ease::Default,
                            [&bar, ref = proxy.ref()] {
                                if (auto p = ref.lock()) zoomfun2(bar, *p);
                            });
}

// ---------------------------------------------------------------- scrolling (class river_166)

void arr_Fun(Clip& bar);

void endFun(Clip& bar) {
    MainTimeline::of(bar).EnabledFunc();
    arr_Fun(bar);
}

void scrollBy(Clip& bar, double dy) {
    Clip* content = bar.child("content");
    if (!content) return;
    MainTimeline::of(bar).DisabledFunc();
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

std::string barOrderText(const Application& app) {
    const MainTimeline* timeline = MainTimeline::find(app);
    if (!timeline) return {};
    std::string s;
    for (auto id : timeline->vars.array) {
        if (!s.empty()) s += ',';
        s += std::to_string(id);
    }
    return s;
}

// Where an item clip stands against the bar's visible page, the stage heights between the
// arrows' caps.
enum class PagePlace { Parked, Above, Below, Shown };
PagePlace placeOnPage(const Clip& bar, const Clip& item) {
    constexpr double kSlack = 0.5;
    const Rect r = item.stageBounds();
    if (r.empty() || r.x + r.w < 0 || r.x > Stage::kWidth) return PagePlace::Parked;  // not in a slot
    if (r.y < bar.localToStage({0, kBarWindowTop}).y - kSlack) return PagePlace::Above;
    if (r.y + r.h > bar.localToStage({0, kBarWindowBottom}).y + kSlack) return PagePlace::Below;
    return PagePlace::Shown;
}

// Which arrow brings md<id> into the bar's visible page, judged from where the clip stands now.
std::string revealStep(const Application& app, int id) {
    constexpr const char* kImpossible = "impossible";
    const MainTimeline* timeline = MainTimeline::find(app);
    if (!timeline) return kImpossible;
    const auto& order = timeline->vars.array;
    Clip* bar = timeline->control("pannals");
    Clip* content = barContent(*timeline);
    Clip* item = itemClip(*timeline, id);
    if (!bar || !content || !item || std::find(order.begin(), order.end(), id) == order.end()) return kImpossible;
    switch (placeOnPage(*bar, *item)) {
    case PagePlace::Parked: return kImpossible;
    case PagePlace::Above: return content->y() < 0 ? "pannals.Down_Arr" : kImpossible;
    case PagePlace::Below: return content->y() > kScrollUpWhileAbove ? "pannals.Up_Arr" : kImpossible;
    case PagePlace::Shown: return "";
    }
    return kImpossible;
}

void installInspector(Application& app) {
    app.inspector().bar = [&app] { return barOrderText(app); };
    app.inspector().revealStep = [&app](int id) { return revealStep(app, id); };
}

void shortFlightEnd(InventoryBar& bar, Clip& proxy, const StackInfo& stack) {
    proxy.setX(kFlightParkX);
    bar.showCount(stack);
    MainTimeline::of(proxy).EnabledFunc();
}

}  // namespace

// ---------------------------------------------------------------- look-ups

Clip* barContent(const MainTimeline& timeline) {
    Clip* bar = timeline.control("pannals");
    return bar ? bar->child("content") : nullptr;
}

Clip* itemClip(const MainTimeline& timeline, int id) {
    Clip* content = barContent(timeline);
    return content ? content->child(itemClipName(id)) : nullptr;
}

Clip* shownItemClip(const MainTimeline& timeline, int id) {
    Clip* bar = timeline.control("pannals");
    Clip* item = itemClip(timeline, id);
    if (!bar || !bar->visible() || !item || !item->visible()) return nullptr;
    return placeOnPage(*bar, *item) == PagePlace::Shown ? item : nullptr;
}

Clip* dragProxy(const MainTimeline& timeline) { return timeline.control("called"); }

InventoryBar::InventoryBar(MainTimeline& timeline) : timeline_(timeline) {}

// ---------------------------------------------------------------- counters and the short flight

void InventoryBar::showCount(const StackInfo& stack) {
    Clip* item = itemClip(timeline_, stack.id);
    Clip* text = item ? item->child("gtxt") : nullptr;
    if (!text) {
        debugLog().line("inventory bar: no counter text gtxt on " + itemClipName(stack.id));
        return;
    }
    text->setText(countText(*stack.counter));
}

void InventoryBar::countPieceDown(const StackInfo& stack) {
    *stack.counter -= 1;
    showCount(stack);
}

void InventoryBar::countPieceUp(const StackInfo& stack) {
    *stack.counter += 1;
    showCount(stack);
}

void InventoryBar::shortFlight(const StackInfo& stack) {
    timeline_.DisabledFunc();
    Clip* proxy = dragProxy(timeline_);
    if (!proxy) {
        debugLog().line("inventory bar: no drag proxy 'called' for the short flight of item " +
                        std::to_string(stack.id));
        showCount(stack);
        timeline_.EnabledFunc();
        return;
    }
    proxy->setAlpha(1);
    placeAtPointer(*proxy);
    proxy->stopAt(stack.id);
    // Its two steps, `...StartTween1` and `...StartTween2`.
    timeline_.app().tweens().to(
        *proxy, {.x = kShortMiddle.x, .y = kShortMiddle.y, .scaleX = kShortScale, .scaleY = kShortScale},
        kShortGrowMs, Ease::Default, [this, &stack, ref = proxy->ref()] {
            auto p = ref.lock();
            if (!p) return;
            p->app().tweens().to(*p, {.scaleX = 1, .scaleY = 1}, kShortShrinkMs, Ease::Default,
                                 [this, &stack, ref] {
                                     if (auto q = ref.lock()) shortFlightEnd(*this, *q, stack);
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

// ---------------------------------------------------------------- the bar's operations

void InventoryBar::subtakeInv(int id) {
    ShellVars& vars = timeline_.vars;
    timeline_.app().playSound("pickup");
    vars.array.insert(vars.array.begin(), id);
    if (panelFrameOf(id)) pickedLast_ = id;
    if (Clip* item = itemClip(timeline_, id)) {
        item->setY(kEnterY);
        item->setAlpha(1);
        item->setVisible(true);
    } else {
        debugLog().line("subtakeInv: no item clip " + itemClipName(id) + " in the bar");
    }
    Clip* proxy = dragProxy(timeline_);
    if (proxy) {
        proxy->setAlpha(1);
        proxy->stopAt(id);
        placeAtPointer(*proxy);
    }
    timeline_.DisabledFunc();
    // The whole record, not the bar order alone: a process killed after this pick-up must not
    // come back with the item in the bar and its pick-up still offered, which would put the id in
    // the bar twice, nor with a used item gone from the bar and its target still untouched.
    saveFun(vars, MyVar::so(), settleRecord);
    if (!proxy) {
        debugLog().line("subtakeInv: no drag proxy 'called'; item " + std::to_string(id) + " goes in without a flight");
        timeline_.EnabledFunc();
        funloop();
        return;
    }
    timeline_.app().tweens().to(*proxy, {.x = kFlightMiddle.x, .y = kFlightMiddle.y, .scaleX = kFlightScale, .scaleY = kFlightScale},
                      kFlightGrowMs, Ease::Default, [this, ref = proxy->ref()] {
                          if (auto p = ref.lock()) zoomfun1(*this, *p);
                      });
}

std::vector<Clip::ShowsNext> InventoryBar::shownOnPickUp(int id) const {
    std::vector<Clip::ShowsNext> next;
    if (Clip* proxy = dragProxy(timeline_)) next.push_back({proxy->ref(), id, {}});
    if (Clip* item = itemClip(timeline_, id)) next.push_back({item->ref(), item->frame(), {}});
    return next;
}

void InventoryBar::funloop() {
    const ShellVars& vars = timeline_.vars;
    Clip* content = barContent(timeline_);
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
        timeline_.app().tweens().to(*item, {.y = marker->y()}, kSlideMs);
    }
    tellPanelPages();
}

void InventoryBar::pageOpened(int id) {
    if (id == openedLast_[0]) return;
    openedLast_ = {id, openedLast_[0]};
    tellPanelPages();
}

void InventoryBar::tellPanelPages() {
    Clip* content = barContent(timeline_);
    Clip* panel = closeUpPanel(timeline_);
    if (!content || !panel) return;
    const auto& order = timeline_.vars.array;
    for (int id = 1; id <= kItemCount; ++id) {
        Clip* item = content->child(itemClipName(id));
        if (!item) continue;
        const bool tells = (id == pickedLast_ || id == openedLast_[0] || id == openedLast_[1]) && panelFrameOf(id) &&
                           std::find(order.begin(), order.end(), id) != order.end();
        if (tells == !item->showsNext().empty()) continue;
        if (tells) item->setShowsNext({{panel->ref(), panelFrameOf(id), {}, kPanelOpen}});
        else item->setShowsNext({});
    }
}

void InventoryBar::restoreInventory() {
    const ShellVars& vars = timeline_.vars;
    Clip* content = barContent(timeline_);
    if (!content) {
        debugLog().line("restoreInventory: no inventory bar on this frame");
        return;
    }
    // Items not in the bar wait beside the stage, and so does the drag proxy between flights.
    for (int id = 1; id <= kItemCount; ++id)
        if (Clip* item = content->child(itemClipName(id))) item->parksBeside = true;
    if (Clip* proxy = dragProxy(timeline_)) proxy->parksBeside = true;
    // The counter texts are refreshed by the set-up itself, just before this step.
    for (std::size_t k = 0; k < vars.array.size(); ++k) {
        Clip* item = content->child(itemClipName(vars.array[k]));
        Clip* marker = slotMarker(*content, k);
        if (item && marker) item->setPosition(marker->x(), marker->y());
        else debugLog().line("restoreInventory: bar index " + std::to_string(k) + " cannot be placed");
    }
    tellPanelPages();
}

void InventoryBar::RoundtextFun() { showCount(*stackOf(9)); }
void InventoryBar::SymboltextFun() { showCount(*stackOf(10)); }
void InventoryBar::SticktextFun() { showCount(*stackOf(21)); }
void InventoryBar::NailtextFun() { showCount(*stackOf(63)); }

void InventoryBar::RoundCountFun1() { countPieceDown(*stackOf(9)); }
void InventoryBar::SymbolCountFun1() { countPieceDown(*stackOf(10)); }
void InventoryBar::StickCountFun1() { countPieceDown(*stackOf(21)); }
void InventoryBar::NailCountFun1() { countPieceDown(*stackOf(63)); }

void InventoryBar::RoundCountFun2() { countPieceUp(*stackOf(9)); }
void InventoryBar::SymbolCountFun2() { countPieceUp(*stackOf(10)); }
void InventoryBar::StickCountFun2() { countPieceUp(*stackOf(21)); }
void InventoryBar::NailCountFun2() { countPieceUp(*stackOf(63)); }

void InventoryBar::RoundStartFun1() { shortFlight(*stackOf(9)); }
void InventoryBar::SymbolStartFun1() { shortFlight(*stackOf(10)); }
void InventoryBar::StickStartFun1() { shortFlight(*stackOf(21)); }
void InventoryBar::NailStartFun1() { shortFlight(*stackOf(63)); }

}  // namespace esc
