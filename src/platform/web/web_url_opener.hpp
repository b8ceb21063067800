// The web build's address opener: a new browser tab through window.open(url, '_blank',
// 'noopener'), so the opened page gets no handle on the game's page. Only http and https addresses
// are opened; anything else is refused with a log line. Browsers open tabs only in answer to the
// player's gesture; an address asked for outside one (a touch is only a gesture once the finger
// lifts) opens when the press ends. Web build only; must not depend on game code.
#pragma once

#include <string>

#include "platform/house/services.hpp"

namespace esc {

class WebUrlOpener final : public UrlOpener {
public:
    void open(const std::string& url) override;
};

}  // namespace esc
