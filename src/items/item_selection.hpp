// Pressing an item in the bar: the close-up panel `panel` for the examined items, a drag of the
// drag proxy for every other item, and the two common ends of a drag (return to bar, consume at
// once), beside the panel's class code. The document class owns one selection.
//
// Depends on the runtime, the game state, the item catalogue, the bar and the main timeline; must
// not depend on scenes, the drop rules or services.
#pragma once

#include <functional>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"

namespace esc {

class InventoryBar;
class MainTimeline;

// Adds the code of the close-up panel (`CloseUpPanel`): frame 1 stops, frames 2 and 13 record
// that the two papers have been read.
void registerCloseUpPanel(ScriptRegistry& registry);

// The close-up panel `panel` of the main timeline, or null.
Clip* closeUpPanel(const MainTimeline& timeline);

class ItemSelection {
public:
    ItemSelection(MainTimeline& timeline, InventoryBar& bar);
    ~ItemSelection();
    ItemSelection(const ItemSelection&) = delete;
    ItemSelection& operator=(const ItemSelection&) = delete;

    // Arms every item clip of the bar for a press and the panel's close button.
    void inventrys();
    void pannalscontentclicks(PointerEvent& e);
    void btncloserfuns();
    void coomonremo();
    void allhidefun();
    void showobjects();

    // The release that ends a drag: the drop check, handed in by the document.
    std::function<void()> dropped;

private:
    MainTimeline& timeline_;
    InventoryBar& bar_;
    int ans = 0;             // id of the pressed item
    ClipRef anothermov;      // the pressed item clip
    int valx = 0, valy = 0;  // press point, main-timeline coordinates
};

// Where the panel stands open and closed, main-timeline coordinates.
inline constexpr Point kPanelOpen{440, 230};
inline constexpr Point kPanelClosed{1500, 230};

}  // namespace esc
