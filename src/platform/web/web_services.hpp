// The outside services of the web build: Web Audio sound, new browser tabs for addresses, the
// browser's online state as the network, and the house advert, video and rating services drawn on
// the application's overlay. Owned by the page's run for its whole life and attached to the
// application once it is built. Web build only; must not depend on game code.
#pragma once

#include "platform/house_ads.hpp"
#include "platform/house_rating.hpp"
#include "platform/services.hpp"
#include "platform/web/web_network.hpp"
#include "platform/web/web_sound_mixer.hpp"
#include "platform/web/web_url_opener.hpp"

namespace esc {

class Application;

class WebServices {
public:
    WebServices();

    // The pointers handed to the application. The web has no SVG rasteriser or picture loader of
    // its own for scripts: the browser draws pictures itself, asynchronously.
    Services services();
    // Lets the house services draw on the application (before it launches).
    void attachApplication(Application& app);

    WebSoundMixer sound;
    WebUrlOpener urls;
    WebNetwork network;
    HouseAdService ads;
    HouseVideoService video;
    HouseRatingService rating;
};

}  // namespace esc
