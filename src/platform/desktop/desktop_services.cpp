#include "platform/desktop/desktop_services.hpp"

#include "platform/runtime/calendar_clock.hpp"

namespace esc {

DesktopServices::DesktopServices(const std::string& soundsDir) : sound(soundsDir), house(calendarSeconds) {}

Services DesktopServices::services() {
    return Services{.sound = &sound, .urls = &urls, .network = &network,
                    .ads = &house.ads, .video = &house.video, .rating = &house.rating};
}

void DesktopServices::attachApplication(Application& app) {
    house.attach(app);
}

void DesktopServices::detachApplication() {
    network.changed.clear();
    house.detach();
}

}  // namespace esc
