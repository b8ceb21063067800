// The outside services of the desktop program: SDL sound, the system's browser and network
// interfaces, and the house advert, video and rating services drawn on the application's overlay. Owned by the front end for the whole process and
// attached to the application once it is built. Must not depend on game code.
#pragma once

#include <string>

#include "platform/desktop/desktop_network.hpp"
#include "platform/desktop/sdl_sound_mixer.hpp"
#include "platform/desktop/sdl_url_opener.hpp"
#include "platform/house/house_services.hpp"
#include "platform/house/services.hpp"

namespace esc {

class Application;

class DesktopServices final : public FrontEndServices {
public:
    explicit DesktopServices(const std::string& soundsDir);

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
    HouseServices house;
};

}  // namespace esc
