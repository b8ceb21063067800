// The spots of the present view that the player can act on now, worked out from the clips and the
// drop rules alone: every clip of the view (the scene's wide view or its open close-up, and the
// close-up panel while it is open) that is shown, pressable with the hand cursor and not covered
// where a press would land (a pick-up, a cover, a slot that opens, a dial, a tile), and every hit
// area on which an item of the bar would be used now. Nothing is listed by hand, so a spot that a
// flag hides, a cover already opened or a slot whose gate is closed drops out by itself.
//
// Depends on the runtime, the bar, the drop rules and the main timeline; changes nothing.
#pragma once

#include <vector>

namespace esc {

class Clip;
class MainTimeline;

struct Spot {
    Clip* clip = nullptr;
    int item = 0;       // a drop target: the bar item used on it; a pick-up: the item it gives
    bool drop = false;  // a hit area for a bar item, rather than something to press
};

// Where a spot must be for the player to reach it.
enum class Reach {
    Press,  // a press there now would land on it (the stage's own hit test)
    Shown,  // shown on the stage, whatever lies over it (the pause screen, say)
};

// The spots of the view on the main timeline now, in display-list order; empty outside a scene.
std::vector<Spot> actionableSpots(const MainTimeline& timeline, Reach reach = Reach::Press);

// True when `c` is `ancestor` or lies inside it.
bool liesWithin(const Clip* c, const Clip* ancestor);

// The field a pick-up clip carries: the item its press gives.
inline constexpr const char* kGivesField = "givesItem";

}  // namespace esc
