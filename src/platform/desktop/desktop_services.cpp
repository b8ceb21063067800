#include "platform/desktop/desktop_services.hpp"

#include <chrono>

namespace esc {
namespace {

// The rating prompt counts days on the calendar.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopServices::DesktopServices(const std::string& soundsDir) : sound(soundsDir), rating(wallSeconds) {}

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
