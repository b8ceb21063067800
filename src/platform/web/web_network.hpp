// The web build's network interfaces: a page sees no interfaces, only whether the browser is
// online (navigator.onLine), so the list is one interface, "browser", active while online. The
// browser's online and offline events are the change notices (delivered by the page through
// notifyChanged()). Web build only; must not depend on game code.
#pragma once

#include <vector>

#include "platform/house/services.hpp"

namespace esc {

class WebNetwork final : public NetworkInfo {
public:
    static constexpr const char* kInterfaceName = "browser";

    bool available() const override { return true; }
    std::vector<NetworkInterfaceInfo> interfaces() const override;
    // Called on the page's online and offline events.
    void notifyChanged() { changed.emit(); }
};

}  // namespace esc
