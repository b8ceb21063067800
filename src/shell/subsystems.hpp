// Working state of the document class, one struct per subsystem. Each subsystem's file owns its
// struct here; the shell variables that the saved game and the other clips read are in ShellVars.
// Depends on the runtime and the document class; must not depend on any subsystem's files.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "items/item_name_tip.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"
#include "shell/document.hpp"

namespace esc {

struct SelectionState {
    int ans = 0;            // id of the pressed item
    ClipRef anothermov;     // the pressed item clip
    ClipRef proxy;          // the drag proxy while a press is handled
    int valx = 0, valy = 0; // press point, main-timeline coordinates
};

struct DropState {
    TimerId debounceTimer = 0;
    bool releaseWaiting = false;  // a drag was let go while the debounce held
};

struct Ads::Subsystems {
    SelectionState selection;
    ItemNameTip nameTip;
    DropState drops;
};

}  // namespace esc
