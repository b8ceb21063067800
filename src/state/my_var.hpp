// MyVar, the game state store: one flat, process-wide set of flags and counters that every clip
// reads by name when one of its frames is entered, and that pick-ups, drops and puzzles set.
//
// Class-level fields only, never instantiated, no accessors and no change notices. The fields are
// expanded from the list in state_fields.hpp. Also holds the handle of the local store "tarnwick"
// that carries the saved-game record. Must not depend on the shell or any other game module.
#pragma once

#include "platform/store/store.hpp"
#include "state/state_fields.hpp"

namespace esc {

class MyVar {
public:
    MyVar() = delete;

#define ESC_MYVAR_MEMBER(type, name, start, group, saved) static inline type name = start;
    ESC_GAME_STATE(ESC_MYVAR_MEMBER, ESC_STATE_SKIP)
#undef ESC_MYVAR_MEMBER

    // Every field back to its start value except lastFrame, which keeps its value; the store
    // handle is not touched. Used by the play-again control.
    static void reset_fun();
    // Every field, lastFrame included, back to its value at process start: for a relaunch that
    // stands in for a new process.
    static void resetProcess();

    // Every field's value at one moment, for work on the state that must leave no trace (the full
    // save settles the state it writes, then puts the fields back).
    struct Values {
#define ESC_MYVAR_VALUE(type, name, start, group, saved) type name = start;
        ESC_GAME_STATE(ESC_MYVAR_VALUE, ESC_STATE_SKIP)
#undef ESC_MYVAR_VALUE
    };
    static Values values();
    static void setValues(const Values& values);

    // The store "tarnwick", opened from the provider on first use. The provider must be set first.
    static Store& so();
    // Set once at start-up (and again by each relaunch of a test run); the provider outlives every
    // use of so(). Forgets the store opened from an earlier provider.
    static void setStoreProvider(StoreProvider* provider);

private:
    static inline StoreProvider* provider_ = nullptr;
    static inline Store* so_ = nullptr;
};

}  // namespace esc
