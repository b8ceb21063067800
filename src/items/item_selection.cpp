// Item presses, the close-up panel and the ends of a drag.
#include "items/item_selection.hpp"

#include <cmath>
#include <string>

#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "platform/runtime/debug_log.hpp"
#include "shell/document.hpp"
#include "shell/subsystems.hpp"
#include "state/my_var.hpp"
#include "text/text_table.hpp"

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

void openPanel(Ads& ads, Clip& item, Clip& proxy, int id) {
    ads.vars.DragClip = true;
    item.setVisible(true);
    if (Clip* panel = closeUpPanel(ads)) {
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
    ads.vars.coomonboo = false;
}

void startDrag(Ads& ads, Clip& item, Clip& proxy, int id) {
    if (const StackInfo* stack = stackOf(id)) {
        // The clip stands for the pieces left: it stays while any is, and an empty stack (a
        // damaged save) is dragged as it is.
        if (*stack->counter >= 1) {
            countPieceDown(ads, *stack);
            if (*stack->counter <= 0) item.setVisible(false);
        }
    } else {
        item.setVisible(false);
    }
    Stage& stage = ads.app().stage();
    stage.showPointer(false);
    proxy.setAlpha(1);
    ads.DisabledFunc();
    stage.startDrag(proxy);
    stage.released.subscribe(kDropHandler, [](Point) { Ads::current().hitfunscheck(); });
}

}  // namespace

Clip* closeUpPanel(const Ads& ads) { return ads.control("panel"); }

void registerCloseUpPanel(ScriptRegistry& registry) {
    ClassUses uses{.children = {"btn", "box", "itemName"}};
    uses.frames.push_back(kPanelClosedFrame);
    for (int id = 1; id <= kItemCount; ++id)
        if (int frame = panelFrameOf(id)) uses.frames.push_back(frame);
    registry.add(
        "CloseUpPanel",
        [](Clip& panel) {
            panel.setFrameScript(kPanelClosedFrame, [](Clip& p) { p.stop(); });
            panel.setFrameScript(kFirstPaperFrame, [](Clip&) { MyVar::clue1 = true; });
            panel.setFrameScript(kSecondPaperFrame, [](Clip&) { MyVar::clue2 = true; });
        },
        std::move(uses));
}

void Ads::pannalscontentclicks(PointerEvent& e) {
    if (vars.coomonboo) return;
    vars.coomonboo = true;

    Clip* item = e.currentTarget;
    Clip* proxy = dragProxy(*this);
    SelectionState& sel = sub().selection;
    sel.ans = item ? itemIdOfClipName(item->name()) : 0;
    if (!item || !proxy || sel.ans == 0) {
        debugLog().line("item press: " + std::string(item ? "'" + item->name() + "' is not an item clip" : "no item") +
                        (proxy ? "" : " and no drag proxy 'called'"));
        vars.coomonboo = false;
        return;
    }
    const int id = static_cast<int>(item->num("id", sel.ans));
    sel.anothermov = item->ref();
    sel.proxy = proxy->ref();
    proxy->setAlpha(1);
    proxy->setField("id", static_cast<double>(id));
    proxy->stopAt(id);
    Point press = root().stageToLocal(e.stage);
    sel.valx = static_cast<int>(std::trunc(press.x));
    sel.valy = static_cast<int>(std::trunc(press.y));

    Clip* panel = closeUpPanel(*this);
    const int frame = panelFrameOf(sel.ans);
    const bool panelFree = !panel || panel->frame() == kPanelClosedFrame || panel->frame() == frame;
    if (frame != 0 && panelFree) openPanel(*this, *item, *proxy, sel.ans);
    else startDrag(*this, *item, *proxy, sel.ans);  // the guard stays set until the drag ends
}

void Ads::btncloserfuns() {
    vars.DragClip = false;
    if (Clip* panel = closeUpPanel(*this)) {
        panel->setPosition(kPanelClosed.x, kPanelClosed.y);
        panel->stopAt(kPanelClosedFrame);
    }
}

void Ads::allhidefun() {
    Stage& stage = app().stage();
    stage.showPointer(true);
    Clip* proxy = dragProxy(*this);
    if (proxy) proxy->setAlpha(0);
    stage.stopDrag();
    DisabledFunc();
    stage.released.unsubscribe(kDropHandler);
    if (proxy) {
        const SelectionState& sel = sub().selection;
        app().tweens().to(*proxy, {.x = static_cast<double>(sel.valx), .y = static_cast<double>(sel.valy)}, kReturnMs,
                          Ease::SineIn, [this] { showobjects(); });
    } else {
        showobjects();
    }
    vars.coomonboo = false;
}

void Ads::showobjects() {
    if (Clip* proxy = dragProxy(*this)) {
        proxy->setX(kDragParkX);
        proxy->setAlpha(1);
    }
    if (Clip* content = barContent(*this)) {
        for (int id = 1; id <= vars.total; ++id) {
            if (Clip* item = content->child(itemClipName(id))) {
                item->setVisible(true);
                item->setAlpha(1);
            }
        }
    }
    EnabledFunc();
}

void Ads::coomonremo() {
    Stage& stage = app().stage();
    stage.showPointer(true);
    if (Clip* proxy = dragProxy(*this)) proxy->setX(kDragParkX);
    stage.stopDrag();
    stage.released.unsubscribe(kDropHandler);
    vars.coomonboo = false;
    SelectionState& sel = sub().selection;
    std::erase(vars.array, sel.ans);
    if (auto item = sel.anothermov.lock()) item->setX(kConsumedParkX);
    funloop();
}

}  // namespace esc
