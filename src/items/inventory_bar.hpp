// The inventory bar `pannals`: its clips, the counters of the stacked items, and the class code of
// the bar (scrolling) and of the drag proxy. The Ads operations of the bar (subtakeInv and its
// flight, funloop, the restore, the counter operations, the short flight) are defined beside these
// in inventory_bar.cpp.
//
// Depends on the runtime, the game state, the item catalogue and the document class; must not
// depend on scenes or services.
#pragma once

#include "items/item_catalogue.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"

namespace esc {

class Ads;

// Adds the code of the bar (`river_166`: stop, arm the scroll arrows) and of the drag proxy.
void registerInventoryBar(ScriptRegistry& registry);

// The bar's scrolling layer `content` of `pannals`, or null when the bar is not on screen.
Clip* barContent(const Ads& ads);
// The item clip md<id> in the bar's content, or null.
Clip* itemClip(const Ads& ads, int id);
// The drag proxy `called` of the main timeline, or null.
Clip* dragProxy(const Ads& ads);

// The counter text `gtxt` of a stacked item shows its piece counter.
void showCount(Ads& ads, const StackInfo& stack);
// One piece less (the press that starts a drag) or more (a miss), then the text.
void countPieceDown(Ads& ads, const StackInfo& stack);
void countPieceUp(Ads& ads, const StackInfo& stack);
// The short flight of a further piece whose item is already in the bar; the caller has raised
// the counter. Locks input for its 0.7 s; refreshes the counter text at its end.
void shortFlight(Ads& ads, const StackInfo& stack);

// Bar geometry, in the bar's own coordinates: the visible page of the content lies between these
// two lines, above and below it the arrows' caps cover the content.
inline constexpr double kBarWindowTop = 78;
inline constexpr double kBarWindowBottom = 420;

}  // namespace esc
