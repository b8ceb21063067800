// The video advertising service, as the game asks it of the platform.
//
// Configured once with an application and a zone identifier; adverts are requested for a zone and
// handed over as advert objects in the service's events, to be shown later. Must not depend on
// game code.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/signal.hpp"

namespace esc {

// A delivered video advert. The service keeps it alive as long as the game holds it.
class VideoAd {
public:
    explicit VideoAd(std::string zoneId) : zoneId_(std::move(zoneId)) {}
    const std::string& zoneId() const { return zoneId_; }

private:
    std::string zoneId_;
};

enum class VideoEventKind {
    Clicked,
    Closing,
    Expiring,
    InAppPurchase,
    LeftApplication,
    Opened,
    RequestFilled,
    RequestNotFilled,
};

struct VideoEvent {
    VideoEventKind kind = VideoEventKind::Opened;
    std::shared_ptr<VideoAd> ad;     // the advert concerned, if the event carries one
    std::optional<std::string> zone;  // the zone concerned, if the event carries one
};

class VideoService {
public:
    virtual ~VideoService() = default;

    virtual bool supported() const = 0;
    // Configures the service with no options beyond the two identifiers.
    virtual void configure(const std::string& appId, const std::string& zoneId) = 0;
    // Asks for an advert of the zone; the answer comes as a RequestFilled or RequestNotFilled event.
    virtual void request(const std::string& zoneId) = 0;
    // Plays a delivered advert; Opened, then Closing when the player closes it.
    virtual void show(const std::shared_ptr<VideoAd>& ad) = 0;

    Signal<const VideoEvent&> events;  // delivered on the main thread
};

}  // namespace esc
