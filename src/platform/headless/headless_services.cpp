#include "platform/headless/headless_services.hpp"

namespace esc {

std::vector<NetworkInterfaceInfo> HeadlessNetwork::interfaces() const {
    switch (mode_) {
    case NetworkMode::On: return {{.name = "wlan0", .active = true}};
    case NetworkMode::Off: return {{.name = "wlan0", .active = false}, {.name = "rmnet0", .active = false}};
    case NetworkMode::None: return {};
    }
    return {};
}

void HeadlessNetwork::setMode(NetworkMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    changed.emit();
}

Services HeadlessServices::services() {
    return Services{.sound = &sound, .urls = &urls, .network = &network};
}

// No advert or rating view exists in a headless run yet, so none is ever showing.
std::string HeadlessServices::showingAdvert() const { return "none"; }
bool HeadlessServices::closeAdvert() { return false; }

void HeadlessServices::detachApplication() { network.changed.clear(); }

}  // namespace esc
