// The outside services the game talks to, each behind an interface with one backend per front end
// (desktop, web, headless). The application holds non-owning pointers; the front end owns the
// backends and outlives the application. Must not depend on game code.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/signal.hpp"

namespace esc {

class AdService;      // banner and interstitial adverts (ad_service.hpp)
class VideoService;   // video adverts (video_service.hpp)
class RatingService;  // app-rating prompt (rating_service.hpp)
class PictureRasteriser;  // SVG pictures into bitmaps (picture_rasteriser.hpp)
class PictureLoader;      // pictures from addresses (picture_loader.hpp)

class SoundMixer {
public:
    virtual ~SoundMixer() = default;
    virtual void play(const std::string& sound) = 0;
    virtual void stopAll() = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the address in a new browser window; reports nothing back.
    virtual void open(const std::string& url) = 0;
};

struct NetworkInterfaceInfo {
    std::string name;
    bool active = false;
};

class NetworkInfo {
public:
    virtual ~NetworkInfo() = default;
    // Whether the platform offers interface information at all.
    virtual bool available() const = 0;
    virtual std::vector<NetworkInterfaceInfo> interfaces() const = 0;
    // Emitted on the main thread when the network configuration changes.
    Signal<> changed;
};

// What the device tells of itself and the settings the front end carries out for the game.
class DeviceSettings {
public:
    virtual ~DeviceSettings() = default;
    // The device's language tag ("de_DE.UTF-8", "en-GB"); empty when it names none.
    virtual std::string languageTag() const = 0;
    // Letterbox the stage in the screen instead of stretching it to fill the screen.
    virtual void keepProportions(bool on) = 0;
    // Whether short vibrations may be made (on devices that have them).
    virtual void allowVibration(bool on) = 0;
};

class Application;

struct Services {
    SoundMixer* sound = nullptr;
    UrlOpener* urls = nullptr;
    NetworkInfo* network = nullptr;
    AdService* ads = nullptr;
    VideoService* video = nullptr;
    RatingService* rating = nullptr;
    PictureRasteriser* rasteriser = nullptr;
    PictureLoader* pictures = nullptr;
    DeviceSettings* device = nullptr;
};

// What a front end owns of its services for the whole process and hands to every launch of the
// game (game_launch.hpp).
class FrontEndServices {
public:
    virtual ~FrontEndServices() = default;
    // The pointers handed to a new application.
    virtual Services services() = 0;
    // Lets the services draw on a freshly built application (before the game starts on it).
    virtual void attachApplication(Application& app) = 0;
    // Drops every view and listener that the application just destroyed left on the services.
    virtual void detachApplication() = 0;
};

}  // namespace esc
