#include "platform/web/web_services.hpp"

#include "platform/runtime/calendar_clock.hpp"

namespace esc {

WebServices::WebServices(const std::string& svgDir) : rasteriser(svgDir), rating(calendarSeconds) {}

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
