// The drop rules: the game's table of item uses. Each rule names an item, a place (a hotspot clip
// in an open slot close-up, a direct drop spot of a wide view, or the close-up panel), the state
// that place must be in, the flags a match sets, what it does to the target and how the drag ends.
// The drop check (drop_check.hpp, `hitfunscheck`) tries them in table order and applies the first
// that holds.
//
// Depends on the game state's flags and the consumption's operations; the table is data only, the
// interpreter is the drop check.
#pragma once

#include <string>
#include <vector>

#include "items/consumption.hpp"
#include "state/flag.hpp"

namespace esc {

enum class DropPlace {
    Slot,   // `box` of slot `m<slot>` of the scene's view clip, its close-up open
    Spot,   // a child of the scene's view clip, used from the wide view
    Panel,  // `box` of the close-up panel on frame `panelFrame`
};

enum class DropEnding {
    Consume,        // used up; the target's animation unlocks input at its end
    ConsumeUnlock,  // used up; input unlocked at once (the target only shows a part)
    Held,           // the item waits hidden until the target's animation calls its use count
    Piece,          // a piece of a stacked item placed; the rest of the stack goes back to the bar
};

// One step the drop does to its target. Paths are dotted child names from the place's base clip
// (the `box` of a slot or of the panel; the view clip for a spot); an empty path is the base itself.
struct TargetStep {
    enum class Action { Play, Show, Hide, GotoStop, Unlock, GatingPass } action = Action::Play;
    std::string path;
    int frame = 0;       // Play / GotoStop
    std::string label;   // Play from a stage label instead of a frame
};

// A set that a drop may complete: when every flag holds, `summary` (if any) is set and `effect` runs.
struct SetCompletion {
    std::vector<Flag> all;
    Flag summary;
    TargetStep effect;
};

struct DropRule {
    int number = 0;  // its row in the table, from 1
    int item = 0;
    DropPlace place = DropPlace::Slot;
    std::string scene;       // Slot and Spot: the scene label
    int slot = 0;            // Slot: 1 .. 9
    int panelFrame = 0;      // Panel: 2 .. 13
    std::string target;      // the clip whose state is tested, from the base
    std::string hit = "hit";  // its hit area, from the target ("": the target itself)
    int frame = 0;           // the target stands on this frame (0: any)
    std::string label;       // ... or rests exactly on this label
    bool visible = false;    // the target must be visible
    std::string partOnFrame1;  // and this part of it stands on frame 1
    Flag unless;             // extra condition: this flag is still false
    std::vector<Flag> sets;
    std::vector<TargetStep> effect;
    SetCompletion completion;  // checked after the ending (consume+unlock)
    DropEnding ending = DropEnding::Consume;
    ConsumptionOp remover = nullptr;   // Piece: the stack's remover
    ConsumptionOp setCheck = nullptr;  // Piece: the set's completion check, 100 ms later
};

// The 67 rules in table order.
const std::vector<DropRule>& dropRules();

// How long the drop debounce holds after an ending (and after a miss).
inline constexpr double kDebounceMs = 100;
inline constexpr double kDebounceHeldMs = 300;
inline constexpr double kSetCheckMs = 100;

}  // namespace esc
