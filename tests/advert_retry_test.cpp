// Adverts the service has none of: the interstitial and the video advert are asked again after a
// pause that doubles from 5 s up to 5 min, and an advert that arrives makes the pause short again.
// Played on the real game from a fresh launch, the house services answering "no fill".
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/runtime/debug_log.hpp"
#include "shell/document.hpp"

namespace esc {
namespace {

constexpr const char* kInterstitialAsk = "[ads] Preoading interstitial..";
constexpr const char* kVideoNotFilled = "Request Not Filled: ";

class AdvertRetry : public ::testing::Test {
protected:
    void SetUp() override {
        debugLog().setEcho(false);
        debugLog().clearMemory();
        game_.services.setAdFill(AdFill::NoFill);
        game_.launch();
    }

    std::size_t count(const std::string& start) const {
        const auto& lines = debugLog().lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }

    // Seconds from now at which a line starting with `start` is logged, over `seconds` of play; 0
    // for a line the launch wrote.
    std::vector<double> timesOf(const std::string& start, int seconds) {
        std::vector<double> times;
        if (count(start) > 0) times.push_back(0);
        for (int s = 1; s <= seconds * 2; ++s) {
            const std::size_t before = count(start);
            game_.wait(500);
            if (count(start) > before) times.push_back(s / 2.0);
        }
        return times;
    }

    test::GameInProcess game_;
};

void expectGrowingPauses(const std::vector<double>& times) {
    ASSERT_GE(times.size(), 6u);
    std::vector<double> pauses;
    for (std::size_t k = 1; k < times.size(); ++k) pauses.push_back(times[k] - times[k - 1]);
    EXPECT_GE(pauses.front(), 5);
    EXPECT_LE(pauses.front(), 7);
    for (std::size_t k = 1; k < pauses.size(); ++k) {
        EXPECT_GE(pauses[k], std::min(2 * pauses[k - 1] - 1.5, 300.0)) << "pause " << k;
        EXPECT_LE(pauses[k], 302) << "pause " << k;
    }
}

TEST_F(AdvertRetry, EmptyAnswersAreAskedAgainAfterPausesThatDoubleUpToFiveMinutes) {
    const std::vector<double> asks = timesOf(kInterstitialAsk, 20 * 60);
    expectGrowingPauses(asks);
    EXPECT_LE(asks.size(), 12u) << "in twenty minutes";
}

TEST_F(AdvertRetry, VideoRequestsNotFilledAreAskedAgainTheSameWay) {
    const std::vector<double> empty = timesOf(kVideoNotFilled, 20 * 60);
    expectGrowingPauses(empty);
    EXPECT_LE(empty.size(), 12u) << "in twenty minutes";
}

TEST_F(AdvertRetry, AnAdvertThatArrivesMakesThePauseShortAgain) {
    game_.wait(10 * 60 * 1000);  // the pauses are long by now
    game_.services.setAdFill(AdFill::Fill);
    game_.wait(5 * 60 * 1000 + 1000);
    ASSERT_TRUE(debugLog().contains("[ads] Received ad:true"));

    game_.services.setAdFill(AdFill::NoFill);
    debugLog().clearMemory();
    Adverts& adverts = Ads::of(game_.root()).adverts;
    adverts.preloadInterstitialAd();
    adverts.videoRequestFun();
    game_.wait(1000);
    ASSERT_EQ(count("[ads] ERROR receiving ad"), 2u);
    ASSERT_EQ(count(kVideoNotFilled), 1u);
    game_.wait(5000);
    EXPECT_EQ(count(kInterstitialAsk), 2u) << "asked again 5 s after the empty answer";
    EXPECT_EQ(count(kVideoNotFilled), 2u);
}

}  // namespace
}  // namespace esc
