// The keyboard keys the desktop program passes to the game, by the names of the application's key
// signal (the names escape-script's `key` command takes). Depends on SDL only.
#pragma once

#include <optional>
#include <string_view>

#include <SDL.h>

namespace esc {

struct DesktopKey {
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::string_view name;
};

// The name of a pressed key, or none for a key the game does not hear.
std::optional<std::string_view> keyNameOf(SDL_Keycode key);
// A key that gives `name`, or none for a name no key gives.
std::optional<DesktopKey> keyForName(std::string_view name);

}  // namespace esc
