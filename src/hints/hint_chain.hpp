// The route through the game as data, for the hints: every step a player takes from the first
// pick-up to the last lock, in the order of docs/walkthrough.md, each with what makes it possible
// and what marks it done, read from the game state. The current step is the first one not done
// whose prerequisites hold, so a player who strays from the order is pointed at the earliest
// thing they can usefully do next. Reads MyVar only; no clip, no network.
#pragma once

#include <span>
#include <string_view>

namespace esc::hints {

enum class Action {
    Take,     // press an item in a view or an open close-up
    Use,      // drag an item of the bar onto a spot (an open slot, or a spot of the wide view)
    Press,    // press something in a view: a cover, a lid
    Examine,  // press an item of the bar to look at it closely (and drop another onto it)
    Solve,    // work out a lock or a puzzle
};

struct Step {
    std::string_view id;     // stable name, also the text key of a step's own answer
    Action action;
    std::string_view scene;  // "main", "f1" .. "f5"; empty for what is done in the bar
    std::string_view spot;   // slot "m2" or a spot of the wide view; empty for the view itself
    int item = 0;            // the item to take, use or examine; 0 for none
    int with = 0;            // the item dropped onto an examined one; 0 for none
    bool (*possible)();      // the flags that make the step possible
    bool (*done)();          // the flag that marks it done; stays set once it is
};

// The whole chain, in playing order.
std::span<const Step> chain();

// The step the hints are about now; nullptr once every step is done.
const Step* currentStep();

}  // namespace esc::hints
