/*
 * Matches SDL keycodes to the key names the application hears, both ways, over one small constant
 * table. Both lookups walk it from the top, so the order of the rows decides which key stands for
 * a name that several keys share.
 */
#include "platform/desktop/key_names.hpp"

#include <array>

namespace esc {

namespace {

// The first row of a name is the key a script's `key NAME` sends.
constexpr std::array kKeys{
    DesktopKey{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "back"},
    DesktopKey{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, "back"},
    DesktopKey{SDLK_LEFT, SDL_SCANCODE_LEFT, "left"},
    DesktopKey{SDLK_RIGHT, SDL_SCANCODE_RIGHT, "right"},
    DesktopKey{SDLK_UP, SDL_SCANCODE_UP, "up"},
    DesktopKey{SDLK_DOWN, SDL_SCANCODE_DOWN, "down"},
    DesktopKey{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "down"},
    DesktopKey{SDLK_SPACE, SDL_SCANCODE_SPACE, "pause"},
    DesktopKey{SDLK_h, SDL_SCANCODE_H, "spots"},
};

}  // namespace

std::optional<std::string_view> keyNameOf(SDL_Keycode key) {
    for (const DesktopKey& k : kKeys)
        if (k.key == key) return k.name;
    return std::nullopt;
}

// "back" gives Escape and "down" the down arrow, since their rows come before AC_BACK and
// Backspace.
std::optional<DesktopKey> keyForName(std::string_view name) {
    for (const DesktopKey& k : kKeys)
        if (k.name == name) return k;
    return std::nullopt;
}

}  // namespace esc
