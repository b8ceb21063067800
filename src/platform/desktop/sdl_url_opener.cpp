/*
 * Hands an address that passes isWebAddress to the system's browser through SDL; a refusal or
 * failure goes to the debug log only, since the caller gets no result.
 */
#include "platform/desktop/sdl_url_opener.hpp"

#include <SDL.h>

#include "platform/runtime/debug_log.hpp"

namespace esc {

void SdlUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        debugLog().line("browser: refused to open '" + url + "': not a web address");
        return;
    }
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_OpenURL(url.c_str()) != 0) debugLog().line("browser: could not open " + url + ": " + SDL_GetError());
#else
    debugLog().line("browser: this SDL cannot open web addresses; " + url + " not opened");
#endif
}

}  // namespace esc
