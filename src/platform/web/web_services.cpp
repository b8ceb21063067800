#include "platform/web/web_services.hpp"

#include <chrono>

namespace esc {
namespace {

// The rating prompt counts days on the calendar.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

WebServices::WebServices(const std::string& svgDir) : rasteriser(svgDir), rating(wallSeconds) {}

Services WebServices::services() {
    return Services{.sound = &sound, .urls = &urls, .network = &network, .ads = &ads, .video = &video, .rating = &rating,
                    .rasteriser = &rasteriser};
}

void WebServices::attachApplication(Application& app) {
    ads.attach(app);
    video.attach(app);
    rating.attach(app);
}

}  // namespace esc
