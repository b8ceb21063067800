// The game's outside settings: the advertising identifiers, the rating application identifier, the
// walkthrough address and the store and publisher pages. A publisher sets them in one file,
// assets/publisher.json, without touching code; every value left out of it (or the whole file) keeps
// the neutral example default below, on the reserved example.com domain. None is a secret. Nothing
// else in the code holds an identifier or an address. Depends on the debug log and the JSON library.
#pragma once

#include <array>
#include <string>

namespace esc {

struct PublisherSettings {
    // Adverts: the banner and interstitial unit identifiers, the video application and zone.
    std::string bta = "example-banner-unit-0001";
    std::string ita = "example-interstitial-unit-0001";
    std::string android_app_id = "example-video-app";
    std::string android_video_zone = "example-video-zone";

    // The walkthrough page that the walkthrough offer opens.
    std::string my_VIDEO_ID = "https://walkthrough.example.com/escape/walkthrough.html";

    // The rating prompt: the game's store identifier (digits) and the ratings page of that identifier.
    std::string ratingAppId = "100000001";
    std::string ratingsPage = "https://store.example.com/rate?id=";

    // The store: the application-details page of another game, the publisher's developer page.
    std::string storeAppPage = "https://store.example.com/apps/details?id=";
    std::string storeDeveloperPage = "https://store.example.com/apps/developer?id=";
    std::string publisherAppPrefix = "com.example.games.";
    std::string publisherStoreName = "Example+Games+Studio";
    // The store application names of the four other games in the more-games dialog, entries 1 to 4.
    std::array<std::string, 4> otherGames = {"roomescape", "lighthouse", "clocktower", "snowcabin"};

    // The publisher's web site; the privacy policy is its page "/m/privacy-policy.html".
    std::string publisherSite = "https://studio.example.com";
};

// The settings in force: the defaults until loadPublisherSettings() read a file.
const PublisherSettings& publisherSettings();

// Reads the publisher's file at `path` over the defaults. A missing file keeps every default; a
// damaged file, an unknown key, a value of the wrong form or an address that is not http(s) is
// logged and keeps that value's default. Called at each launch, before the services start.
void loadPublisherSettings(const std::string& path);

}  // namespace esc
