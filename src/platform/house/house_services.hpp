// The house advert, video and rating services as one set, as every front end owns them for the
// process and attaches them to each application in turn. Must not depend on game code.
#pragma once

#include <functional>
#include <string>

#include "platform/house/house_ads.hpp"
#include "platform/house/house_rating.hpp"

namespace esc {

class Application;

class HouseServices {
public:
    // `nowSeconds` tells the rating prompt the date.
    explicit HouseServices(std::function<double()> nowSeconds) : rating(std::move(nowSeconds)) {}

    HouseAdService ads;
    HouseVideoService video;
    HouseRatingService rating;

    // Lets the services draw on a freshly built application (before it launches).
    void attach(Application& app);
    // Drops every view and listener that the application just destroyed left on the services.
    void detach();

    // How advert and video requests are answered from now on.
    void setFill(AdFill fill);
    // The topmost house view on the overlay: "none", "banner", "interstitial", "video" or "rating".
    std::string showing() const;
    // Closes the topmost view that has a close control (a card, the rating prompt), as that
    // control would; false when none is showing.
    bool closeShowing();

private:
    Application* app_ = nullptr;
};

}  // namespace esc
