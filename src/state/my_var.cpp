/*
 * Resets, copies and restores the game state by expanding the one field list with a different
 * macro each time, so a field added to the list is covered by all of them.
 */
#include "state/my_var.hpp"

#include <cassert>

namespace esc {

void MyVar::reset_fun() {
    const auto keptFrame = lastFrame;
    resetProcess();
    // resetProcess has just overwritten lastFrame too, hence the copy taken first.
    lastFrame = keptFrame;
}

void MyVar::resetProcess() {
#define ESC_MYVAR_RESET(type, name, start, group, saved) name = start;
    ESC_GAME_STATE(ESC_MYVAR_RESET, ESC_STATE_SKIP)
#undef ESC_MYVAR_RESET
}

MyVar::Values MyVar::values() {
    Values v;
#define ESC_MYVAR_TAKE(type, name, start, group, saved) v.name = name;
    ESC_GAME_STATE(ESC_MYVAR_TAKE, ESC_STATE_SKIP)
#undef ESC_MYVAR_TAKE
    return v;
}

void MyVar::setValues(const Values& v) {
#define ESC_MYVAR_PUT(type, name, start, group, saved) name = v.name;
    ESC_GAME_STATE(ESC_MYVAR_PUT, ESC_STATE_SKIP)
#undef ESC_MYVAR_PUT
}

Store& MyVar::so() {
    if (!so_) {
        assert(provider_ && "MyVar::setStoreProvider must run before the store is used");
        so_ = &provider_->open("tarnwick");
    }
    return *so_;
}

void MyVar::setStoreProvider(StoreProvider* provider) {
    provider_ = provider;
    // Makes the next so() open the store again, from the new provider.
    so_ = nullptr;
}

}  // namespace esc
