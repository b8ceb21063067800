// The game's outside settings, fixed in the build: the advertising identifiers, the rating
// application identifier, the walkthrough address and the store and publisher pages. Every value
// here is a neutral example on the reserved example.com domain, to be replaced for a release; none
// is a secret. Nothing else in the code holds an identifier or an address. Depends on nothing
// but the standard library.
#pragma once

#include <array>
#include <string_view>

namespace esc::settings {

// Adverts: the banner and interstitial unit identifiers, the video application and zone.
inline constexpr std::string_view bta = "example-banner-unit-0001";
inline constexpr std::string_view ita = "example-interstitial-unit-0001";
inline constexpr std::string_view android_app_id = "example-video-app";
inline constexpr std::string_view android_video_zone = "example-video-zone";

// The walkthrough page that the walkthrough offer opens.
inline constexpr std::string_view my_VIDEO_ID = "https://walkthrough.example.com/escape/walkthrough.html";

// The rating prompt: the game's store identifier (digits) and the ratings page of that identifier.
inline constexpr std::string_view kRatingAppId = "100000001";
inline constexpr std::string_view kRatingsPage = "https://store.example.com/rate?id=";

// The store: the application-details page of another game, the publisher's developer page.
inline constexpr std::string_view kStoreAppPage = "https://store.example.com/apps/details?id=";
inline constexpr std::string_view kStoreDeveloperPage = "https://store.example.com/apps/developer?id=";
inline constexpr std::string_view kPublisherAppPrefix = "com.example.games.";
inline constexpr std::string_view kPublisherStoreName = "Example+Games+Studio";
// The store application names of the four other games in the more-games dialog, entries 1 to 4.
inline constexpr std::array<std::string_view, 4> kOtherGames = {"roomescape", "lighthouse", "clocktower", "snowcabin"};

// The publisher's web site; the privacy policy is its page "/m/privacy-policy.html".
inline constexpr std::string_view kPublisherSite = "https://studio.example.com";

}  // namespace esc::settings
