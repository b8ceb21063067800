/*
 * Bundles the web build's service objects behind one Services value that points straight at this
 * object's members, so this object must outlive every user of those pointers.
 */
#include "platform/web/web_services.hpp"

#include "platform/runtime/calendar_clock.hpp"

namespace esc {

WebServices::WebServices(const std::string& svgDir) : rasteriser(svgDir), house(calendarSeconds) {}

Services WebServices::services() {
    return Services{.sound = &sound, .urls = &urls, .network = &network,
                    .ads = &house.ads, .video = &house.video, .rating = &house.rating, .rasteriser = &rasteriser,
                    .pictures = &pictures, .device = &device};
}

void WebServices::attachApplication(Application& app) {
    house.attach(app);
}

void WebServices::detachApplication() {
    // Attaching does not touch network.changed, but detaching empties it too.
    network.changed.clear();
    house.detach();
}

}  // namespace esc
