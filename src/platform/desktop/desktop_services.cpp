#include "platform/desktop/desktop_services.hpp"

#include "platform/runtime/calendar_clock.hpp"

namespace esc {

DesktopServices::DesktopServices(const std::string& soundsDir) : sound(soundsDir), rating(calendarSeconds) {}

Services DesktopServices::services() {
    return Services{.sound = &sound, .urls = &urls, .network = &network, .ads = &ads, .video = &video, .rating = &rating};
}

void DesktopServices::attachApplication(Application& app) {
    ads.attach(app);
    video.attach(app);
    rating.attach(app);
}

void DesktopServices::detachApplication() {
    network.changed.clear();
    ads.detach();
    video.detach();
    rating.detach();
}

}  // namespace esc
