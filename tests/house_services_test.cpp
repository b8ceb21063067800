// The house advert services as the game relies on them: requests answered 500 ms later by a fill
// or a failure, one interstitial loading or showing at a time, cards on the overlay that stay until
// their close control is pressed, a video advert object that plays once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/runtime/application.hpp"
#include "platform/house/house_ads.hpp"
#include "platform/store/memory_store.hpp"
#include "file_text.hpp"

namespace esc {
namespace {

// Runs a real Application on a bare one-frame root, so that what the overlay holds comes from the
// advert services under test. Each case sends requests to a service, moves the application's clock
// by hand with wait() and presses cards through the stage with tap(). What the services announce
// lands in events_ as short strings, or in videoEvents_ as whole events. The cases then compare
// those records with the overlay's children and the services' own state. The order in set-up
// matters: library, application, attached services, launch, then listeners.
class HouseServicesTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends set-up at once and the test body is not run, so no case starts on
    // a half-loaded library.
    void SetUp() override {
        auto error = library_.loadText(test::fileText(ESCAPE_ASSETS_DIR "/library/house_ads.json"), "house_ads.json");
        ASSERT_FALSE(error) << *error;
        error = library_.loadText(R"({"root": "TestRoot", "classes": {"TestRoot": {"frames": 1}}})", "root.json");
        ASSERT_FALSE(error) << *error;
        // The services go in by address, so the fixture keeps ownership of them, and attach() then
        // gives each the application in return.
        app_ = std::make_unique<Application>(library_, scripts_, stores_, Services{.ads = &ads_, .video = &video_});
        ads_.attach(*app_);
        video_.attach(*app_);
        app_->launch();
        // Reason and kind are folded into one string, as in "failed:No fill:banner", so a case can
        // check both with a single comparison.
        ads_.failedToReceive.subscribe("test", [this](const std::string& reason, bool interstitial) {
            events_.push_back("failed:" + reason + (interstitial ? ":interstitial" : ":banner"));
        });
        ads_.received.subscribe("test", [this](bool interstitial, AdSize size) {
            events_.push_back(std::string("received:") + (interstitial ? "interstitial:" : "banner:") +
                              std::to_string(size.width) + "x" + std::to_string(size.height));
        });
        ads_.screenPresented.subscribe("test", [this] { events_.push_back("presented"); });
        ads_.screenDismissed.subscribe("test", [this] { events_.push_back("dismissed"); });
        // lastAd_ changes only on events that carry an advert, so an unfilled request leaves an
        // earlier one in place.
        video_.events.subscribe("test", [this](const VideoEvent& e) {
            videoEvents_.push_back(e);
            if (e.ad) lastAd_ = e.ad;
        });
    }
    void TearDown() override {
        ads_.detach();
        video_.detach();
    }

    // The clock takes an absolute time in microseconds: wait(499) adds 499000 to the present time.
    // No time passes in a test except through this call.
    void wait(double ms) { app_->clock().advanceTo(app_->clock().nowUs() + static_cast<TimeUs>(ms * 1000)); }
    void tap(Point p) {
        app_->stage().pointerDown(p);
        app_->stage().pointerUp(p);
    }
    std::size_t overlayViews() const { return app_->overlay()->children().size(); }
    // Whether the overlay tells the renderer that a card of the class is on its way.
    bool cardComing(const std::string& className) const {
        for (const Clip::ShowsNext& next : app_->overlay()->showsNext())
            if (next.className == className) return true;
        return false;
    }

    // Members are destroyed in reverse order, so app_ goes before the library, stores and services
    // it was built on. Keep it declared below them.
    ClipLibrary library_;
    ScriptRegistry scripts_;
    MemoryStoreProvider stores_;
    HouseAdService ads_;
    HouseVideoService video_;
    std::unique_ptr<Application> app_;
    std::vector<std::string> events_;
    std::vector<VideoEvent> videoEvents_;
    std::shared_ptr<VideoAd> lastAd_;
};

TEST_F(HouseServicesTest, OneInterstitialLoadsOrShowsAtATimeAndItsCloseControlDismissesIt) {
    EXPECT_TRUE(ads_.loadInterstitial("unit", false));
    EXPECT_FALSE(ads_.loadInterstitial("unit", false)) << "refused while one is loading";
    wait(499);
    EXPECT_FALSE(ads_.interstitialReady());
    // Reaches exactly 500 ms after the request, which pins the answer to that moment together with
    // the check at 499.
    wait(1);
    EXPECT_TRUE(ads_.interstitialReady());
    // Comparing the whole list also shows that the refused second request announced nothing.
    EXPECT_EQ(events_, std::vector<std::string>{"received:interstitial:800x480"});
    EXPECT_FALSE(ads_.interstitialShowing()) << "a held interstitial waits to be shown";
    EXPECT_FALSE(cardComing("HouseInterstitial")) << "the first screens are warmed before a held card";
    wait(kHeldCardWarmDelayMs);
    EXPECT_TRUE(cardComing("HouseInterstitial")) << "a held card is drawn ready in time";

    // A held one is given up for a load that shows itself.
    EXPECT_TRUE(ads_.loadInterstitial("unit", true));
    wait(500);
    EXPECT_TRUE(ads_.interstitialShowing());
    EXPECT_FALSE(cardComing("HouseInterstitial")) << "a card shown is on its way no more";
    EXPECT_EQ(events_.back(), "presented");
    EXPECT_FALSE(ads_.loadInterstitial("unit", false)) << "refused while one is showing";

    // A point on the card's body, far from the control at its top right corner that the next tap
    // presses.
    tap({100, 100});
    EXPECT_TRUE(ads_.interstitialShowing()) << "only the close control closes the card";
    tap({768, 32});
    EXPECT_FALSE(ads_.interstitialShowing());
    EXPECT_EQ(events_.back(), "dismissed");
    EXPECT_EQ(overlayViews(), 0u);

    ads_.setFill(AdFill::NoFill);
    EXPECT_TRUE(ads_.loadInterstitial("unit", false));
    wait(500);
    EXPECT_FALSE(ads_.interstitialReady());
    EXPECT_EQ(events_.back(), "failed:No fill:interstitial");
    EXPECT_FALSE(cardComing("HouseInterstitial")) << "no card comes where no fill will";
    EXPECT_TRUE(ads_.loadInterstitial("unit", false)) << "a failed load leaves room for the next";
}

TEST_F(HouseServicesTest, BannerSitsAtTheBottomAndANewOneReplacesIt) {
    ads_.showBanner(BannerType::SmartBanner, BannerHAlign::Centre, BannerVAlign::Bottom);
    EXPECT_FALSE(ads_.bannerShowing());
    wait(300);
    // Sent at 300 ms, while the first request is pending. At 600 ms the first would already have
    // been answered, yet nothing shows; the banner comes at 800 ms, and the single received event
    // shows that the first request was dropped.
    ads_.showBanner(BannerType::SmartBanner, BannerHAlign::Centre, BannerVAlign::Bottom);
    wait(300);
    EXPECT_FALSE(ads_.bannerShowing()) << "the second request starts its own 500 ms";
    wait(200);
    ASSERT_TRUE(ads_.bannerShowing());
    EXPECT_EQ(events_, std::vector<std::string>{"received:banner:800x50"});
    Rect b = app_->overlay()->children().front()->stageBounds();
    EXPECT_DOUBLE_EQ(b.x, 0);
    // The stage is 480 high and the banner 50, so its top edge lies at 480 - 50 = 430.
    EXPECT_DOUBLE_EQ(b.y, 430);
    EXPECT_DOUBLE_EQ(b.w, 800);

    ads_.showBanner(BannerType::SmartBanner, BannerHAlign::Centre, BannerVAlign::Bottom);
    wait(500);
    // One view, not two: the new banner takes the old one's place instead of stacking on it.
    EXPECT_EQ(overlayViews(), 1u);
    ads_.removeBanner();
    EXPECT_FALSE(ads_.bannerShowing());
    EXPECT_EQ(overlayViews(), 0u);

    ads_.setFill(AdFill::NoFill);
    ads_.showBanner(BannerType::SmartBanner, BannerHAlign::Centre, BannerVAlign::Bottom);
    wait(500);
    EXPECT_FALSE(ads_.bannerShowing());
    EXPECT_EQ(events_.back(), "failed:No fill:banner");
}

TEST_F(HouseServicesTest, VideoAdvertObjectPlaysOnceWithACountdownAndClosesOnItsControl) {
    video_.setFill(AdFill::NoFill);
    video_.request("zone");
    wait(500);
    ASSERT_EQ(videoEvents_.size(), 1u);
    EXPECT_EQ(videoEvents_[0].kind, VideoEventKind::RequestNotFilled);
    EXPECT_EQ(videoEvents_[0].zone, "zone");
    EXPECT_FALSE(videoEvents_[0].ad);

    video_.setFill(AdFill::Fill);
    video_.request("zone");
    wait(500);
    ASSERT_EQ(videoEvents_.back().kind, VideoEventKind::RequestFilled);
    ASSERT_TRUE(lastAd_);
    EXPECT_EQ(lastAd_->zoneId(), "zone");

    // Holds its own reference, since lastAd_ is overwritten by later events, and the same object
    // is needed for the second show() below.
    auto ad = lastAd_;
    video_.show(ad);
    ASSERT_TRUE(video_.showing());
    EXPECT_EQ(videoEvents_.back().kind, VideoEventKind::Opened);
    // A plain pointer into the card on the overlay, so it is read only while the card is up and
    // not after the closing tap.
    Clip* countdown = app_->overlay()->findPath("houseVideo.countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text(), "5");
    // The count drops by one a second: 5 - 2 = 3 here, and after 3000 ms more the five seconds are
    // used up and the closing text replaces the number.
    wait(2000);
    EXPECT_EQ(countdown->text(), "3");
    wait(3000);
    EXPECT_EQ(countdown->text(), "Close to go on");
    EXPECT_TRUE(video_.showing()) << "the card stays until it is closed";

    tap({768, 32});
    EXPECT_FALSE(video_.showing());
    EXPECT_EQ(videoEvents_.back().kind, VideoEventKind::Closing);
    EXPECT_EQ(videoEvents_.back().ad, ad);

    // An unchanged count shows that the second show() is silent: it raises neither Opened nor any
    // other event.
    const auto before = videoEvents_.size();
    video_.show(ad);
    EXPECT_FALSE(video_.showing()) << "an advert object plays once";
    EXPECT_EQ(videoEvents_.size(), before);
}

}  // namespace
}  // namespace esc
