// The inventory bar `pannals`: its clips, the pick-up flight into it (subtakeInv), its relayout
// (funloop), the restore of a saved bar order, the counters of the stacked items with their short
// flight, and the class code of the bar (scrolling) and of the drag proxy. The document class owns
// one bar.
//
// Depends on the runtime, the game state, the item catalogue and the main timeline; must not
// depend on scenes or services.
#pragma once

#include <array>
#include <vector>

#include "items/item_catalogue.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"

namespace esc {

class MainTimeline;

// Adds the code of the bar (`river_166`: stop, arm the scroll arrows) and of the drag proxy.
void registerInventoryBar(ScriptRegistry& registry);

// The bar's scrolling layer `content` of `pannals`, or null when the bar is not on screen.
Clip* barContent(const MainTimeline& timeline);
// The item clip md<id> in the bar's content, or null.
Clip* itemClip(const MainTimeline& timeline, int id);
// The item clip md<id> while it shows in the bar's visible page (not scrolled under the arrows'
// caps, not parked away), or null.
Clip* shownItemClip(const MainTimeline& timeline, int id);
// The drag proxy `called` of the main timeline, or null.
Clip* dragProxy(const MainTimeline& timeline);

class InventoryBar {
public:
    explicit InventoryBar(MainTimeline& timeline);
    InventoryBar(const InventoryBar&) = delete;
    InventoryBar& operator=(const InventoryBar&) = delete;

    void subtakeInv(int id);
    // What picking item `id` shows next, for its pick spot to tell: the drag proxy on the item's
    // frame (the flight) and the item's clip in the bar, both parked beside the stage till then.
    std::vector<Clip::ShowsNext> shownOnPickUp(int id) const;
    void funloop();
    void restoreInventory();  // the restore step inside coomonfunscalls

    // The close-up panel's page of item `id` was opened.
    void pageOpened(int id);
    // Tells the panel pages that a press in the bar most likely opens next, so that they are made
    // ready beforehand: the page of the item picked last (a player looks at what was just
    // picked) and the two opened last (looked at again while they are worked on, as the grinder's
    // and the board's pages in turn). Not every item's: on a large screen they would push out of
    // the picture budget what the scene's own presses show.
    void tellPanelPages();

    // The counter text `gtxt` of a stacked item shows its piece counter.
    void showCount(const StackInfo& stack);
    // One piece less (the press that starts a drag) or more (a miss), then the text.
    void countPieceDown(const StackInfo& stack);
    void countPieceUp(const StackInfo& stack);
    // The short flight of a further piece whose item is already in the bar; the caller has raised
    // the counter. Locks input for its 0.7 s; refreshes the counter text at its end.
    void shortFlight(const StackInfo& stack);

    // The counter operations of the four stacked items, by the game's names.
    void RoundtextFun();
    void SymboltextFun();
    void SticktextFun();
    void NailtextFun();
    void RoundCountFun1();
    void SymbolCountFun1();
    void StickCountFun1();
    void NailCountFun1();
    void RoundCountFun2();
    void SymbolCountFun2();
    void StickCountFun2();
    void NailCountFun2();
    void RoundStartFun1();
    void SymbolStartFun1();
    void StickStartFun1();
    void NailStartFun1();

private:
    MainTimeline& timeline_;
    int pickedLast_ = 0;  // the item with a panel page picked last
    std::array<int, 2> openedLast_{};  // the items whose pages were opened last, the latest first
};

// An operation of the bar that a table names (the piece counted back after a miss).
using BarOp = void (InventoryBar::*)();

// Bar geometry, in the bar's own coordinates: the visible page of the content lies between these
// two lines, above and below it the arrows' caps cover the content.
inline constexpr double kBarWindowTop = 78;
inline constexpr double kBarWindowBottom = 420;

}  // namespace esc
