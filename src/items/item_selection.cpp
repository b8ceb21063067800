// Item presses, the close-up panel and the ends of a drag.
#include "items/item_selection.hpp"

#include <cmath>
#include <string>

#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "platform/runtime/debug_log.hpp"
#include "state/my_var.hpp"
#include "text/text_table.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

namespace {

constexpr const char* kDropHandler = "hitfunscheck";
constexpr double kDragParkX = 1500;
constexpr double kConsumedParkX = -500;
constexpr double kReturnMs = 10;
constexpr int kPanelClosedFrame = 1;
constexpr int kFirstPaperFrame = 2;   // item 2: reading it is the tile puzzle's clue
constexpr int kSecondPaperFrame = 13;  // item 65: the clue of a dial lock

// Items whose panel opens without sending the proxy away: it stays parked where it was.
bool proxyStaysForPanel(int id) { return id == 64 || id == 42; }

void openPanel(MainTimeline& timeline, Clip& item, Clip& proxy, int id) {
    timeline.vars.DragClip = true;
    item.setVisible(true);
    if (Clip* panel = closeUpPanel(timeline)) {
        panel->setPosition(kPanelOpen.x, kPanelOpen.y);
        panel->stopAt(panelFrameOf(id));
        if (Clip* name = panel->child("itemName")) name->setText(text::tr("item." + std::to_string(id)));
    } else {
        debugLog().line("item press: no close-up panel 'panel' for item " + std::to_string(id));
    }
    // Where the proxy stays, it may stand over the stage (left clear there by a held use): it
    // shows only an item being dragged, so it is cleared again rather than shown there.
    if (!proxyStaysForPanel(id)) proxy.setPosition(900, 0);
    else proxy.setAlpha(0);
    timeline.vars.coomonboo = false;
}

void startDrag(MainTimeline& timeline, InventoryBar& bar, const std::function<void()>& dropped, Clip& item,
               Clip& proxy, int id) {
    if (const StackInfo* stack = stackOf(id)) {
        // The clip stands for the pieces left: it stays while any is, and an empty stack (a
        // damaged save) is dragged as it is.
        if (*stack->counter >= 1) {
            bar.countPieceDown(*stack);
            if (*stack->counter <= 0) item.setVisible(false);
        }
    } else {
        item.setVisible(false);
    }
    // A miss, or a use that gives it back, shows it in the bar again: ready meanwhile.
    if (!item.visible())
        if (Clip* content = item.parent()) content->setShowsNext({{item.ref(), 1, {}}});
    Stage& stage = timeline.app().stage();
    stage.showPointer(false);
    proxy.setAlpha(1);
    timeline.DisabledFunc();
    stage.startDrag(proxy);
    stage.released.subscribe(kDropHandler, [&dropped](Point) {
        if (dropped) dropped();
    });
}

}  // namespace

Clip* closeUpPanel(const MainTimeline& timeline) { return timeline.control("panel"); }

void registerCloseUpPanel(ScriptRegistry& registry) {
    // Its pages are opened by the bar's items, which tell which, not stepped through.
    ClassUses uses{.children = {"btn", "box", "itemName"}, .stepsThroughFrames = false};
    uses.frames.push_back(kPanelClosedFrame);
    for (int id = 1; id <= kItemCount; ++id)
        if (int frame = panelFrameOf(id)) uses.frames.push_back(frame);
    registry.add(
        "CloseUpPanel",
        [](Clip& panel) {
            // Closed, it waits beside the stage; the bar's items tell the page their press opens.
            panel.parksBeside = true;
            panel.setFrameScript(kPanelClosedFrame, [](Clip& p) { p.stop(); });
            panel.setFrameScript(kFirstPaperFrame, [](Clip&) { MyVar::clue1 = true; });
            panel.setFrameScript(kSecondPaperFrame, [](Clip&) { MyVar::clue2 = true; });
        },
        std::move(uses));
}

ItemSelection::ItemSelection(MainTimeline& timeline, InventoryBar& bar) : timeline_(timeline), bar_(bar) {}

// A drag still under way when the document goes must not end in it.
ItemSelection::~ItemSelection() { timeline_.app().stage().released.unsubscribe(kDropHandler); }

void ItemSelection::inventrys() {
    Clip* content = barContent(timeline_);
    if (!content) {
        debugLog().line("inventrys: no inventory bar on this frame");
    } else {
        for (int id = 1; id <= timeline_.vars.total; ++id) {
            Clip* item = content->child(itemClipName(id));
            if (!item) continue;
            item->setField("id", static_cast<double>(id));
            item->on(PointerKind::Down, "pannalscontentclicks", [this](PointerEvent& e) { pannalscontentclicks(e); });
        }
    }
    if (Clip* close = timeline_.at("panel.btn"))
        close->on(PointerKind::Down, "btncloserfuns", [this](PointerEvent&) { btncloserfuns(); });
    else debugLog().line("inventrys: no close button panel.btn");
}

void ItemSelection::pannalscontentclicks(PointerEvent& e) {
    ShellVars& vars = timeline_.vars;
    if (vars.coomonboo) return;
    vars.coomonboo = true;

    Clip* item = e.currentTarget;
    Clip* proxy = dragProxy(timeline_);
    ans = item ? itemIdOfClipName(item->name()) : 0;
    if (!item || !proxy || ans == 0) {
        debugLog().line("item press: " + std::string(item ? "'" + item->name() + "' is not an item clip" : "no item") +
                        (proxy ? "" : " and no drag proxy 'called'"));
        vars.coomonboo = false;
        return;
    }
    const int id = static_cast<int>(item->num("id", ans));
    anothermov = item->ref();
    proxy->setAlpha(1);
    proxy->setField("id", static_cast<double>(id));
    proxy->stopAt(id);
    Point press = timeline_.root().stageToLocal(e.stage);
    valx = static_cast<int>(std::trunc(press.x));
    valy = static_cast<int>(std::trunc(press.y));

    Clip* panel = closeUpPanel(timeline_);
    const int frame = panelFrameOf(ans);
    const bool panelFree = !panel || panel->frame() == kPanelClosedFrame || panel->frame() == frame;
    if (frame != 0 && panelFree) {
        openPanel(timeline_, *item, *proxy, ans);
        bar_.pageOpened(ans);
    } else {
        startDrag(timeline_, bar_, dropped, *item, *proxy, ans);  // the guard stays set until the drag ends
    }
}

void ItemSelection::btncloserfuns() {
    timeline_.vars.DragClip = false;
    if (Clip* panel = closeUpPanel(timeline_)) {
        panel->setPosition(kPanelClosed.x, kPanelClosed.y);
        panel->stopAt(kPanelClosedFrame);
    }
}

void ItemSelection::allhidefun() {
    Stage& stage = timeline_.app().stage();
    stage.showPointer(true);
    Clip* dragged = dragProxy(timeline_);
    if (dragged) dragged->setAlpha(0);
    stage.stopDrag();
    timeline_.DisabledFunc();
    stage.released.unsubscribe(kDropHandler);
    if (dragged) {
        timeline_.app().tweens().to(*dragged, {.x = static_cast<double>(valx), .y = static_cast<double>(valy)},
                                    kReturnMs, Ease::SineIn, [this] { showobjects(); });
    } else {
        showobjects();
    }
    timeline_.vars.coomonboo = false;
}

void ItemSelection::showobjects() {
    if (Clip* dragged = dragProxy(timeline_)) {
        dragged->setX(kDragParkX);
        dragged->setAlpha(1);
    }
    if (Clip* content = barContent(timeline_)) {
        content->setShowsNext({});
        for (int id = 1; id <= timeline_.vars.total; ++id) {
            if (Clip* item = content->child(itemClipName(id))) {
                item->setVisible(true);
                item->setAlpha(1);
            }
        }
    }
    timeline_.EnabledFunc();
}

void ItemSelection::coomonremo() {
    Stage& stage = timeline_.app().stage();
    stage.showPointer(true);
    if (Clip* dragged = dragProxy(timeline_)) dragged->setX(kDragParkX);
    stage.stopDrag();
    stage.released.unsubscribe(kDropHandler);
    timeline_.vars.coomonboo = false;
    std::erase(timeline_.vars.array, ans);
    if (auto item = anothermov.lock()) item->setX(kConsumedParkX);
    if (Clip* content = barContent(timeline_)) content->setShowsNext({});
    bar_.funloop();
}

}  // namespace esc
