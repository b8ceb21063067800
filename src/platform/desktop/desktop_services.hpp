// The outside services of the desktop program: SDL sound, the system's browser and network
// interfaces, SVG pictures drawn into bitmaps and loaded from the assets folder (the snow's flakes
// and slideshow), and the house advert, video and rating services drawn on the application's
// overlay. Owned by the front end for the whole process and attached to the application once it
// is built. Must not depend on game code.
#pragma once

#include <string>

#include "platform/desktop/desktop_network.hpp"
#include "platform/desktop/desktop_device.hpp"
#include "platform/desktop/sdl_sound_mixer.hpp"
#include "platform/desktop/sdl_url_opener.hpp"
#include "platform/house/house_services.hpp"
#include "platform/house/services.hpp"
#include "platform/render/picture_file_loader.hpp"
#include "platform/render/svg_rasteriser.hpp"

namespace esc {

class Application;

class DesktopServices final : public FrontEndServices {
public:
    explicit DesktopServices(const std::string& assetsDir);

    // The pointers handed to the application.
    Services services() override;
    // Lets the house services draw on the application (before it launches).
    void attachApplication(Application& app) override;
    // Drops the views and listeners of the application just destroyed.
    void detachApplication() override;
    // Called every frame: delivers what arrived from outside since the last call.
    void poll() { network.poll(); }

    SdlSoundMixer sound;
    SdlUrlOpener urls;
    DesktopNetwork network;
    SvgRasteriser rasteriser;
    PictureFileLoader pictures;
    HouseServices house;
    DesktopDevice device;
};

}  // namespace esc
