/*
 * Builds the desktop services as members of one object and lends them to the application by
 * pointer, so this object must outlive their use.
 */
#include "platform/desktop/desktop_services.hpp"

#include "platform/runtime/calendar_clock.hpp"

namespace esc {

DesktopServices::DesktopServices(const std::string& assetsDir)
    : sound(assetsDir + "/sounds"), pictures(assetsDir), house(calendarSeconds) {}

Services DesktopServices::services() {
    return Services{.sound = &sound, .urls = &urls, .network = &network,
                    .ads = &house.ads, .video = &house.video, .rating = &house.rating,
                    .rasteriser = &rasteriser, .pictures = &pictures, .device = &device};
}

void DesktopServices::attachApplication(Application& app) {
    house.attach(app);
}

// Listeners go first, so a later poll cannot call into the destroyed application.
void DesktopServices::detachApplication() {
    network.changed.clear();
    house.detach();
}

}  // namespace esc
