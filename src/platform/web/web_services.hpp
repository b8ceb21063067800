// The outside services of the web build: Web Audio sound, new browser tabs for addresses, the
// browser's online state as the network, the browser's language and vibration as the device, SVG pictures drawn into bitmaps and pictures loaded from
// addresses by the browser, and the house advert, video and rating services drawn on the
// application's overlay. Owned by the page's
// run for its whole life and attached to the application once it is built. Web build only; must not
// depend on game code.
#pragma once

#include "platform/house/house_services.hpp"
#include "platform/house/services.hpp"
#include "platform/web/web_device.hpp"
#include "platform/web/web_network.hpp"
#include "platform/web/web_picture_loader.hpp"
#include "platform/web/web_picture_rasteriser.hpp"
#include "platform/web/web_sound_mixer.hpp"
#include "platform/web/web_url_opener.hpp"

namespace esc {

class Application;

class WebServices final : public FrontEndServices {
public:
    // `svgDir` is the library's picture folder.
    explicit WebServices(const std::string& svgDir);

    // The pointers handed to the application.
    Services services() override;
    // Lets the house services draw on the application (before it launches).
    void attachApplication(Application& app) override;
    void detachApplication() override;

    WebSoundMixer sound;
    WebUrlOpener urls;
    WebNetwork network;
    WebDevice device;
    WebPictureRasteriser rasteriser;
    WebPictureLoader pictures;
    HouseServices house;
};

}  // namespace esc
