// The outside services the game talks to, each behind an interface with one backend per front end
// (desktop, web, headless). The application holds non-owning pointers; the front end owns the
// backends and outlives the application. Must not depend on game code.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/signal.hpp"

namespace esc {

class AdService;      // banner and interstitial adverts (ad_service.hpp)
class VideoService;   // video adverts (video_service.hpp)
class RatingService;  // app-rating prompt (rating_service.hpp)
class PictureRasteriser;  // SVG pictures into bitmaps (picture_rasteriser.hpp)
class PictureLoader;      // pictures from addresses (picture_loader.hpp)

// Sound names come from the game's code; a plain name (letters, digits, '_' and '-') keeps a stray
// one from reaching outside the sounds' folder or another address.
inline bool plainSoundName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// Short effects played over one another, and one looping tune beside them. Names are plain file
// stems of the game's sounds ("pickup", "winter").
class SoundMixer {
public:
    virtual ~SoundMixer() = default;
    virtual void play(const std::string& sound) = 0;
    // Silences every effect playing or waiting to play; the tune has its own stop.
    virtual void stopAll() = 0;
    // The loudness of the effects from now on: 0 silent, 1 as recorded.
    virtual void setVolume(double volume) = 0;
    // Starts the tune from its beginning, looping; a tune already playing (or paused) gives way.
    virtual void playMusic(const std::string& tune) = 0;
    virtual void setMusicVolume(double volume) = 0;
    // Holds the tune where it is, or lets it go on from there.
    virtual void pauseMusic(bool paused) = 0;
    virtual void stopMusic() = 0;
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
    // The language the game speaks now ("en", "de"), for what the front end shows of its own.
    virtual void speak(std::string_view language) = 0;
    // Whether the device can make short vibrations at all.
    virtual bool canVibrate() const = 0;
    // A short vibration of `ms` milliseconds; nothing where the device has none.
    virtual void vibrate(int ms) = 0;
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
