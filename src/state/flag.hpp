// A condition on the game state, as the scene tables and the drop rules write it: a Boolean flag
// of MyVar, or a piece marker (a Number) that counts as held when it is 1. Flags are references
// into MyVar (its fields are class-level), so a row reads like the catalogue:
// `Flag{MyVar::magnet_hit}`. Must not depend on anything above the game state.
#pragma once

#include <vector>

#include "state/state_fields.hpp"

namespace esc {

// A default Flag is "none": it never holds and setting it does nothing.
class Flag {
public:
    Flag() = default;
    Flag(bool& b) : bool_(&b) {}      // NOLINT: implicit so that rows read `{MyVar::key_taken}`
    Flag(Number& n) : number_(&n) {}  // NOLINT
    bool held() const { return bool_ ? *bool_ : number_ ? *number_ == 1 : false; }
    void set() const {
        if (bool_) *bool_ = true;
        if (number_) *number_ = 1;
    }
    bool defined() const { return bool_ || number_; }
    Number* number() const { return number_; }  // the piece marker, if this is one
    bool operator==(const Flag&) const = default;

private:
    bool* bool_ = nullptr;
    Number* number_ = nullptr;
};

// True when every flag of the list holds; false for an empty list.
inline bool allHeld(const std::vector<Flag>& flags) {
    if (flags.empty()) return false;
    for (const Flag& f : flags)
        if (!f.held()) return false;
    return true;
}

}  // namespace esc
