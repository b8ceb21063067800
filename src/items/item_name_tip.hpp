// The name of a bar item, shown on a tag beside the pointer when the pointer rests on the item
// (a mouse hovering, or a finger held still on it, which also holds a drag of it) for half a
// second. Any move or release takes the tag away; after a release it comes back only once the
// pointer moves again, so a tap on a touch screen leaves no tag behind.
//
// Depends on the runtime, the text table, the bar and the main timeline; adds nothing to any
// flow of play: the tag takes no pointer input.
#pragma once

#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"

namespace esc {

class MainTimeline;

class ItemNameTip {
public:
    static constexpr double kRestMs = 500;

    // Listens to the stage's pointer from now on.
    void watch(MainTimeline& timeline);

private:
    void restart(MainTimeline& timeline);
    void show(MainTimeline& timeline, int id);
    void hide(MainTimeline& timeline);

    TimerId timer_ = 0;
    int pending_ = 0;  // the item the running timer is for
};

// The item whose name the tag would show for the pointer now: the item being dragged, else the
// bar item under the pointer; 0 for none.
int itemUnderPointer(MainTimeline& timeline);

}  // namespace esc
