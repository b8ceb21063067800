/*
 * Drives a snowfall and picture slideshow effect by hand, one update() at a time, and checks the
 * positions, ramps, fades and picture requests due after a given number of updates. The Snow
 * fixture launches an empty stage, hangs a host clip on it and puts an effect on that clip with a
 * loader that answers from memory, so results depend on update counts and not on a clock. Layers
 * and flakes can be read once the effect is built, which either
 * setComponentInspectorSetting(false) or loading a list brings about. Tests that need another
 * configuration create their own clip before the effect, so that the effect is destroyed first.
 * The SnowRegistration tests instead place the component in art, where fields configure it and a
 * timer runs the updates.
 */
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "effects/snow_effect.hpp"
#include "effects/snow_effect_registration.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/picture/picture_loader.hpp"
#include "platform/render/picture_file_loader.hpp"
#include "platform/render/svg_rasteriser.hpp"
#include "runtime_fixture.hpp"
#include "temp_folder.hpp"

namespace esc::test {
namespace {

// A root with one frame and no items, so nothing but what a test adds is on the stage.
const char* kStageOnly = R"({"root": "Root", "classes": {"Root": {"frames": 1}}})";

// Pictures by address; any other address is an input error, as a missing file is.
struct FakeLoader : PictureLoader {
    std::map<std::string, Bitmap> pictures;
    // Addresses in the order asked for, recorded before the lookup, so a failed request counts as
    // well. Tests use its length to tell on which update the slideshow moved on.
    std::vector<std::string> requested;
    // Answers inside the call: when the effect's load() returns, the picture is already set or has
    // already failed. LaterLoader below covers the other order.
    void load(const std::string& url, const Completion& done, const InputError& failed) override {
        requested.push_back(url);
        auto it = pictures.find(url);
        if (it == pictures.end()) failed("'" + url + "': no such picture");
        else done(it->second);
    }
};

Bitmap solid(int w, int h, std::uint32_t argb) {
    Bitmap b(w, h);
    std::fill(b.pixels.begin(), b.pixels.end(), argb);
    return b;
}

// A snow effect on a clip of its own, driven by update() by hand.
class Snow : public ::testing::Test, public RuntimeFixture {
protected:
    FakeLoader loader;
    std::unique_ptr<SnowEffect> snow;
    ClipPtr host;

    // The debug log is shared between tests, so it is cleared here; otherwise contains() could
    // find a message left by an earlier test. The stage must be launched before root() and app can
    // be used for the host clip.
    void SetUp() override {
        debugLog().setEcho(false);
        debugLog().clearMemory();
        load(kStageOnly);
        launch();
        host = app->create("", "snow");
        root().addChild(host);
        // The effect is handed the host and the loader by reference and pointer, so both have to
        // outlive it.
        snow = std::make_unique<SnowEffect>(*host, SnowBackends{.loader = &loader});
    }
    // Members are destroyed in reverse order, which would release the host reference before the
    // effect. Resetting here ends the effect while its clip is still held.
    void TearDown() override { snow.reset(); }

    void updates(int n) {
        for (int i = 0; i < n; ++i) snow->update();
    }
    // Needs a built effect. The at() call throws on a flake index outside the layer instead of
    // reading past the vector.
    Clip& flake(int d, int i) { return *snow->layer(d).flakes.at(static_cast<std::size_t>(i)); }
};

// Size sets both the scale of a flake, as size / 6, and its fall per update, as size x gravity.
// With the starting gravity of 0.4, layer 1 falls 4.4 x 0.4 = 1.76. Blur drops by 0.8 a layer from
// 5.6 and stays at 0.8 from layer 6 on: 5.6 - 6 x 0.8 = 0.8, and layer 7 would otherwise reach 0.
TEST(SnowLayers, ConstantsOfTheDepthTable) {
    struct Case {
        int d;
        double size, scale, blur, fall;
    };
    const Case cases[] = {
        {0, 6, 1, 5.6, 2.4},
        {1, 4.4, 0.733, 4.8, 1.76},
        {6, 1.886, 0.314, 0.8, 0.754},
        {7, 1.692, 0.282, 0.8, 0.677},
        {31, 0.489, 0.081, 0.8, 0.196},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("d = " + std::to_string(c.d));
        EXPECT_NEAR(SnowEffect::layerSize(c.d), c.size, 5e-4);
        EXPECT_NEAR(SnowEffect::layerSize(c.d) / 6, c.scale, 5e-4);
        EXPECT_NEAR(SnowEffect::layerBlur(c.d, 0.4), c.blur, 1e-9);
        EXPECT_NEAR(SnowEffect::layerSize(c.d) * 0.4, c.fall, 5e-4);
    }
}

TEST_F(Snow, BuildMakesThirtyTwoLayersOfSharedBlurredFlakes) {
    // True holds the build back and false triggers it, so fields set beforehand are in place when
    // the flakes are made.
    snow->setComponentInspectorSetting(true);
    EXPECT_FALSE(snow->built());
    snow->setComponentInspectorSetting(false);
    ASSERT_TRUE(snow->built());
    EXPECT_EQ(snow->numOfFlakes(), 32);

    // Background lowest, then the container of the layers, layer 0 lowest; no pointer input.
    ASSERT_EQ(host->children().size(), 2u);
    EXPECT_EQ(host->children()[0]->name(), "background");
    Clip* container = snow->flakeContainer();
    EXPECT_EQ(host->children()[1].get(), container);
    EXPECT_FALSE(container->takesPointer);
    EXPECT_FALSE(container->childrenTakePointer);
    ASSERT_EQ(container->children().size(), 32u);
    for (int d = 0; d < 32; ++d) {
        const SnowLayer& layer = snow->layer(d);
        EXPECT_EQ(container->children()[static_cast<std::size_t>(d)], layer.clip);
        ASSERT_EQ(layer.flakes.size(), 32u);
        for (std::size_t i = 0; i < layer.flakes.size(); ++i) {
            const Clip& f = *layer.flakes[i];
            EXPECT_EQ(f.bitmap(), layer.pictures[0]);  // one picture per layer, shared
            EXPECT_FALSE(f.smoothing());
            // Starting positions are half-open ranges over the 800 x 480 stage: 0 can occur, 800
            // and 480 cannot.
            EXPECT_TRUE(f.x() >= 0 && f.x() < 800 && f.y() >= 0 && f.y() < 480);
            // Sideways drift is bounded by the layer's own size, so nearer flakes may stray
            // further: within 6 pixels an update in layer 0, but under 0.49 in layer 31.
            EXPECT_TRUE(layer.drift[i] >= -layer.size && layer.drift[i] < layer.size);
        }
    }
    // 1 + int(2 x blur + 10): the 10-pixel circle with room for its blur.
    EXPECT_EQ(snow->layer(0).pictures[0]->width, 22);
    EXPECT_EQ(snow->layer(0).pictures[0]->height, 22);
    EXPECT_EQ(snow->layer(31).pictures[0]->width, 12);
    // The nearest flake is a white disc blurred soft; the farthest a faint dot.
    const Bitmap& near = *snow->layer(0).pictures[0];
    EXPECT_EQ(near.at(11, 11) >> 24, near.at(11, 11) & 0xff);  // white: every channel equals alpha
    EXPECT_GT(near.at(11, 11) >> 24, 200u);
    // Column 3 is about 8 pixels left of the centre, while the disc's radius is 5, so alpha found
    // here can come only from the blur.
    EXPECT_GT(near.at(3, 11) >> 24, 0u);    // spread beyond the radius by the blur
    EXPECT_LT(near.at(3, 11) >> 24, 128u);
    // Blurring spreads alpha but keeps its sum, so the total should equal the area of the
    // unblurred dot. Its radius is 5 x 0.489 / 6 = 0.407, which gives an area of about 0.52
    // pixels.
    double farAlpha = 0;
    for (auto p : snow->layer(31).pictures[0]->pixels) farAlpha += (p >> 24) / 255.0;
    EXPECT_NEAR(farAlpha, M_PI * std::pow(5 * SnowEffect::layerSize(31) / 6, 2), 0.1);
}

// The wanted total is shared over 32 layers as 1 + int(wanted / 32), so no layer is empty: 31
// gives 1, 32 gives 2 and 1000 gives 1 + 31 = 32. After the build numOfFlakes() reports the count
// per layer, not the number that was set.
TEST_F(Snow, FlakesPerLayerAreOnePlusAThirtySecond) {
    const std::pair<int, int> cases[] = {{0, 1}, {31, 1}, {32, 2}, {1000, 32}, {1024, 33}};
    for (auto [wanted, perLayer] : cases) {
        SCOPED_TRACE("numOfFlakes " + std::to_string(wanted));
        auto clip = app->create("", "other");
        SnowEffect s(*clip);
        s.setNumOfFlakes(wanted);
        s.setComponentInspectorSetting(false);
        EXPECT_EQ(s.numOfFlakes(), perLayer);
        for (int d = 0; d < 32; ++d) EXPECT_EQ(s.layer(d).flakes.size(), static_cast<std::size_t>(perLayer));
    }
}

TEST_F(Snow, NearLayersMoveEveryUpdateFarLayersEverySecondByTwice) {
    snow->setComponentInspectorSetting(false);
    struct Start {
        double x, y;
    };
    std::vector<std::vector<Start>> before(32);
    for (int d = 0; d < 32; ++d)
        for (int i = 0; i < 32; ++i) before[d].push_back({flake(d, i).x(), flake(d, i).y()});
    // Keep every flake clear of the edges for the two updates.
    for (int d = 0; d < 32; ++d)
        for (int i = 0; i < 32; ++i) flake(d, i).setPosition(before[d][i].x = 300, before[d][i].y = 200);

    snow->update();
    for (int d : {0, 7, 8, 31}) {
        // Layers 0 to 7 take a single step; layers above 7 take a double step and then skip an
        // update, which gives the same average speed. Layers 7 and 8 are tested as the two sides
        // of that limit.
        const double s = SnowEffect::layerSize(d), times = d > 7 ? 2 : 1;
        for (int i = 0; i < 32; ++i) {
            EXPECT_DOUBLE_EQ(flake(d, i).x(), 300 + snow->layer(d).drift[i] * times);
            EXPECT_DOUBLE_EQ(flake(d, i).y(), 200 + s * 0.4 * times);
        }
    }
    snow->update();
    for (int i = 0; i < 32; ++i) {
        // After two updates both kinds have covered two steps: layer 0 as 2.4 + 2.4, layer 31 in
        // the first update alone.
        EXPECT_DOUBLE_EQ(flake(0, i).y(), 200 + 2 * 2.4);
        EXPECT_DOUBLE_EQ(flake(31, i).y(), 200 + 2 * SnowEffect::layerSize(31) * 0.4);  // rested
    }
}

// A flake wraps once its position after the step is beyond an edge: past 480 or 800 it goes to
// -16, and below -16 it goes to the far edge. For example, 478 in layer 0 falls 2.4 to 480.4 and
// reappears at y = -16, while its x still takes the normal drift.
TEST_F(Snow, FlakesWrapAtTheBottomRightAndLeftEdges) {
    snow->setComponentInspectorSetting(false);
    // The magnitude stays below 0.98, whatever its sign. That is why the table works for an
    // unknown drift: 802 cannot get back to 800, -17 cannot get back to -16, and 798 cannot reach
    // 800.
    const double step = snow->layer(31).drift[0] * 2;  // the far layers' double step, no wind
    const double fall = SnowEffect::layerSize(31) * 0.4 * 2;
    struct Case {
        const char* edge;
        int d;
        double x, y, wantX, wantY;
    };
    const Case cases[] = {
        {"bottom", 31, 400, 481, 400 + step, -16},
        {"bottom, near layer", 0, 400, 478, 400 + snow->layer(0).drift[0], -16},
        {"right", 31, 802, 100, -16, 100 + fall},
        {"left", 31, -17, 100, 800, 100 + fall},
        {"inside", 31, 798, 100, 798 + step, 100 + fall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        auto fresh = app->create("", "other");
        SnowEffect s(*fresh);  // same seed: the same drift as the effect above
        s.setComponentInspectorSetting(false);
        Clip& f = *s.layer(c.d).flakes[0];
        f.setPosition(c.x, c.y);
        s.update();
        EXPECT_NEAR(f.x(), c.wantX, 1e-9);
        EXPECT_NEAR(f.y(), c.wantY, 1e-9);
    }
}

TEST_F(Snow, DoubleWidthDoublesEveryFlakeAndRefitsThePicture) {
    loader.pictures["a.png"] = solid(400, 240, 0xff336699);
    snow->load(R"(<list><p url="a.png" duration="5"/></list>)");
    ASSERT_NE(snow->picture(), nullptr);
    // The 400 x 240 picture needs a factor of 2 to cover the 800 x 480 stage.
    EXPECT_DOUBLE_EQ(snow->picture()->scaleX(), 2);
    snow->update();  // the far layers have just moved: they would rest in the next update
    std::vector<std::pair<double, double>> before;
    for (int d = 0; d < 32; ++d)
        for (int i = 0; i < 32; ++i) before.emplace_back(flake(d, i).x(), flake(d, i).y());

    snow->setWidth(1600);
    EXPECT_EQ(snow->width(), 800);  // applied at the next update
    snow->update();
    EXPECT_EQ(snow->width(), 1600);
    std::size_t k = 0;
    for (int d = 0; d < 32; ++d) {
        // The far layers moved in the previous update and would now be due a rest, yet a double
        // step is expected of them: the update that applies a new width moves every layer.
        const double times = d > 7 ? 2 : 1;
        for (int i = 0; i < 32; ++i, ++k) {
            const auto [x, y] = before[k];
            // The order matters: the flake takes its step first, and x is stretched by 1600 / 800
            // = 2 afterwards, so the drift is doubled too. A flake at x = 100 with a step of 3
            // ends at 206, not 203. The height has not changed, so y is not scaled.
            double nx = x + snow->layer(d).drift[i] * times, ny = y + SnowEffect::layerSize(d) * 0.4 * times;
            if (ny > 480) ny = -16;
            if (nx < -16) nx = 1600;
            ASSERT_NEAR(flake(d, i).x(), nx * 2, 1e-9) << "layer " << d << " flake " << i;
            ASSERT_NEAR(flake(d, i).y(), ny, 1e-9);
        }
    }
    // Cover-fit: scale max(1600 / 400, 480 / 240) = 4, centred.
    EXPECT_DOUBLE_EQ(snow->picture()->scaleX(), 4);
    EXPECT_DOUBLE_EQ(snow->picture()->x(), 0);
    EXPECT_DOUBLE_EQ(snow->picture()->y(), -240);
}

// A setter only gives the target; the value moves in a straight line over the next 72 updates.
// Halfway, at update 36, gravity is 0.4 + 0.6 x 36 / 72 = 0.7. The ramp runs here although the
// effect has not been built.
TEST_F(Snow, GravityAloneRampsToItsTargetInSeventyTwoUpdates) {
    snow->setGravity(1);
    EXPECT_DOUBLE_EQ(snow->gravity(), 0.4);
    for (int k = 1; k <= 72; ++k) {
        snow->update();
        ASSERT_NEAR(snow->gravity(), 0.4 + 0.6 * k / 72, 1e-12) << "update " << k;
        ASSERT_EQ(snow->wind(), 0);
    }
    // Compared exactly, unlike the steps before it: the ramp must land on the target with no
    // rounding left over, and further updates must not carry it past.
    EXPECT_EQ(snow->gravity(), 1);
    updates(10);
    EXPECT_EQ(snow->gravity(), 1);
}

// A new target starts a full 72 updates from the current value, not from the old start or target.
// After 36 of them gravity is 0.7 x (1 - 36 / 72) = 0.35 and wind is 2 x 36 / 72 = 1. Setting
// gravity after wind must not disturb the wind ramp.
TEST_F(Snow, ARampRestartsFromWhereItIsAndLeavesTheOtherToFinish) {
    snow->setGravity(1);
    updates(36);
    snow->setWind(2);
    snow->setGravity(0);  // from 0.7, its value now
    updates(36);
    EXPECT_NEAR(snow->gravity(), 0.35, 1e-12);
    EXPECT_NEAR(snow->wind(), 1, 1e-12);
    updates(36);
    EXPECT_EQ(snow->gravity(), 0);
    EXPECT_EQ(snow->wind(), 2);
}

// The number of updates after which the entry after the first is requested.
int updatesUntilNextRequest(SnowEffect& snow, const FakeLoader& loader) {
    const std::size_t before = loader.requested.size();
    for (int n = 1; n < 1000; ++n) {
        snow.update();
        if (loader.requested.size() > before) return n;
    }
    return -1;
}

TEST_F(Snow, AnEntryShowsForItsDurationOrTenSecondsAtThreeOrLess) {
    struct Case {
        const char* duration;
        int requestAt;  // int(seconds x 24) updates count down, then one more finds it run out
    };
    // The request comes int(seconds x 24) + 2 updates after the load: 3.5 gives 84 + 2 = 86 and 12
    // gives 288 + 2 = 290. A value of 3 or less becomes 10 seconds, so 240 + 2 = 242, and so does
    // an empty or non-numeric duration.
    const Case cases[] = {{"3", 242}, {"3.5", 86}, {"", 242}, {"twelve", 242}, {"12", 290}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("duration \"") + c.duration + "\"");
        // Holds no pictures, so each request fails. The entry's time still has to run down, or a
        // missing picture would stop the slideshow.
        FakeLoader pictures;
        auto clip = app->create("", "timed");
        SnowEffect s(*clip, SnowBackends{.loader = &pictures});
        s.load(std::string(R"(<list><p url="a.png" duration=")") + c.duration + R"("/><p url="b.png"/></list>)");
        EXPECT_EQ(updatesUntilNextRequest(s, pictures), c.requestAt);
    }
}

TEST_F(Snow, TwoEntriesAlternateAndCrossFade) {
    loader.pictures["a.png"] = solid(800, 480, 0xffff0000);
    loader.pictures["b.png"] = solid(800, 480, 0xff0000ff);
    snow->load(R"(<list><one url="a.png" duration="4" wind="1.5"/><two url="b.png" duration="4" gravity="2"/></list>)");
    ASSERT_TRUE(snow->built());
    ASSERT_NE(snow->picture(), nullptr);

    // The cross-fade: alpha 0 up to 1 over frame rate x transitionDuration updates.
    EXPECT_EQ(snow->fadeCounter(), 48);
    snow->update();
    EXPECT_DOUBLE_EQ(snow->picture()->alpha(), 0);
    updates(24);
    EXPECT_DOUBLE_EQ(snow->picture()->alpha(), 0.5);
    updates(24);
    EXPECT_DOUBLE_EQ(snow->picture()->alpha(), 1);
    EXPECT_EQ(snow->fadeCounter(), -1);

    // Requests every 98 updates (4 s); the last, at 490, has had its 72 updates of ramp by 562.
    updates(5 * 98 + 23);
    EXPECT_EQ(loader.requested, (std::vector<std::string>{"a.png", "b.png", "a.png", "b.png", "a.png", "b.png"}));
    // Each entry's wind and gravity are set, the other keeps its value.
    EXPECT_EQ(snow->wind(), 1.5);
    EXPECT_EQ(snow->gravity(), 2);

    // The previous picture is a snapshot of the one before, the size of the stage.
    const auto& prev = snow->previousPicture()->bitmap();
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->width, 800);
    EXPECT_EQ(prev->height, 480);
    // Red belongs to a.png and blue to b.png: the outgoing picture lies behind the one that faded
    // in over it.
    EXPECT_EQ(prev->at(400, 240), 0xffff0000u);
    EXPECT_EQ(snow->picture()->bitmap()->at(0, 0), 0xff0000ffu);
}

TEST_F(Snow, ABrokenListIsLoggedAndChangesNothing) {
    loader.pictures["a.png"] = solid(8, 8, 0xffffffff);
    snow->load(R"(<list><p url="a.png" duration="4"/></list>)");
    ASSERT_EQ(loader.requested.size(), 1u);
    snow->load("<list><p url=\"b.png\" duration=");
    EXPECT_TRUE(debugLog().contains("background list is not valid XML"));
    EXPECT_EQ(loader.requested.size(), 1u);
    EXPECT_EQ(snow->picture()->bitmap()->width, 8);
    // The stored list goes on.
    updatesUntilNextRequest(*snow, loader);
    EXPECT_EQ(loader.requested.back(), "a.png");
}

TEST_F(Snow, ANewListReplacesTheStoredOneFromItsFirstEntry) {
    snow->load(R"(<list><p url="a.png"/><p url="b.png"/></list>)");
    snow->load(R"(<list><p url="x.png"/><p url="y.png"/><p url="z.png"/></list>)");
    // Without an argument load() moves to the next entry of the stored list. The second list had
    // already requested x.png when it was loaded, so y.png is next, and b.png from the replaced
    // list is not asked for again.
    snow->load();
    EXPECT_EQ(loader.requested, (std::vector<std::string>{"a.png", "x.png", "y.png"}));
}

TEST_F(Snow, SizesAndFadesThatWouldDivideByZeroAreKeptSafe) {
    snow->setComponentInspectorSetting(false);
    snow->setWidth(0);
    snow->setHeight(-5);
    EXPECT_TRUE(debugLog().contains("width 0"));
    // Sizes take effect at an update, so the refusal can be seen only after one: both keep their
    // old values and the flake positions stay finite.
    snow->update();
    EXPECT_EQ(snow->width(), 800);
    EXPECT_EQ(snow->height(), 480);
    EXPECT_TRUE(std::isfinite(flake(0, 0).x()));

    loader.pictures["a.png"] = solid(8, 8, 0xffffffff);
    snow->setTransitionDuration(0);
    snow->load(R"(<list><p url="a.png"/></list>)");
    snow->update();
    EXPECT_EQ(snow->picture()->alpha(), 1);  // no fade: shown at once
}

// Answers held back until the test lets them through, as the browser answers a fetch later.
struct LaterLoader : PictureLoader {
    std::vector<std::function<void()>> answers;
    void load(const std::string&, const Completion& done, const InputError&) override {
        // The completion is copied into the stored answer, because the reference passed in need
        // not be valid once load() has returned.
        answers.push_back([done] { done(solid(8, 8, 0xffffffff)); });
    }
};

TEST_F(Snow, ALaterAnswerShowsThePictureOnlyForTheLastRequestAndOnlyWhileTheEffectLives) {
    LaterLoader later;
    auto clip = app->create("", "later");
    root().addChild(clip);
    auto s = std::make_unique<SnowEffect>(*clip, SnowBackends{.loader = &later});
    // Without a fade, an arrived picture must be fully opaque after one update, which keeps the
    // later checks free of fade timing.
    s->setTransitionDuration(0);
    s->load(R"(<list><p url="a.svg" duration="4"/><p url="b.svg" duration="4"/></list>)");
    ASSERT_EQ(later.answers.size(), 1u);
    EXPECT_EQ(s->picture()->bitmap(), nullptr) << "nothing to show before the answer";
    s->update();
    later.answers[0]();  // the first picture arrives a frame later and shows at once
    s->update();
    ASSERT_NE(s->picture()->bitmap(), nullptr);
    EXPECT_EQ(s->picture()->alpha(), 1);

    // Stops at the update that makes the second request, so that the third one below is made while
    // the second is still unanswered.
    for (int i = 0; i < 98 && later.answers.size() < 2; ++i) s->update();
    ASSERT_EQ(later.answers.size(), 2u);
    s->load();  // a third request overtakes the second before it answers
    ASSERT_EQ(later.answers.size(), 3u);
    later.answers[1]();
    // The third request had already cleared the current picture. Accepting the late answer would
    // show the wrong entry, so the picture stays empty until answer 2 arrives.
    EXPECT_EQ(s->picture()->bitmap(), nullptr) << "the overtaken answer is dropped";
    later.answers[2]();
    EXPECT_NE(s->picture()->bitmap(), nullptr);

    s->load();
    s.reset();
    // The completion outlives the effect that created it and must notice this by itself. There is
    // no assertion: the check is that the call does not reach into the destroyed object.
    later.answers[3]();  // the effect is gone: nothing is touched
}

TEST_F(Snow, AMissingPictureLeavesThePreviousOneAndTheSlideshowGoesOn) {
    PictureFileLoader files(ESCAPE_ASSETS_DIR);
    auto clip = app->create("", "files");
    root().addChild(clip);
    SnowEffect s(*clip, SnowBackends{.loader = &files});
    s.load(R"(<list><p url="snow/winter_night.svg" duration="4"/><p url="snow/missing.png" duration="4"/></list>)");
    ASSERT_NE(s.picture()->bitmap(), nullptr);
    // Kept as a colour value, because the bitmap leaves the current picture when the next entry is
    // requested. The snapshot is later read at the same coordinates.
    const std::uint32_t shown = s.picture()->bitmap()->at(400, 100);
    for (int i = 0; i < 98; ++i) s.update();  // the second entry is requested and fails
    EXPECT_TRUE(debugLog().contains("snow/missing.png"));
    // The request empties the current picture even though the load then fails; what was on screen
    // survives as the snapshot in the previous picture. A 4-second entry lasts 96 + 2 = 98
    // updates, hence the loops.
    EXPECT_EQ(s.picture()->bitmap(), nullptr);
    ASSERT_NE(s.previousPicture()->bitmap(), nullptr);
    EXPECT_EQ(s.previousPicture()->bitmap()->at(400, 100), shown);
    for (int i = 0; i < 98; ++i) s.update();  // and the first comes back
    EXPECT_NE(s.picture()->bitmap(), nullptr);
}

TEST_F(Snow, FlakeSamplesComeFromLibraryClassesWithFallbacks) {
    const TempFolder folder("snow-samples");
    const std::string dir = folder.string();
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the library is pointed at the folder.
    std::ofstream(dir + "/square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="#f00"/></svg>)";
    library.setSvgDir(dir);
    load(R"({"classes": {
      "Square": {"items": [{"kind": "picture", "svg": "square.svg", "box": [-10, -10, 20, 20]}]},
      "Empty": {}
    }})");
    SvgRasteriser svg;
    struct Case {
        std::vector<std::string> names;
        PictureRasteriser* rasteriser;
        bool square;
        const char* logged;
    };
    // A sample that cannot be used is logged and replaced by the built-in circle, so the build
    // still succeeds. The three failures are an unknown class, a class without a picture and a
    // missing rasteriser.
    const Case cases[] = {
        {{"Square"}, &svg, true, nullptr},
        {{"NoSuchClass"}, &svg, false, "no flake sample class 'NoSuchClass'"},
        {{"Empty"}, &svg, false, "'Empty' has no picture"},
        {{"Square"}, nullptr, false, "no picture rasteriser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[0]);
        // Cleared for each case, so that a message from the case before cannot satisfy the check.
        debugLog().clearMemory();
        auto clip = app->create("", "samples");
        SnowEffect s(*clip, SnowBackends{.rasteriser = c.rasteriser});
        s.setFlakeSamples(c.names);
        s.setComponentInspectorSetting(false);
        const Bitmap& b = *s.layer(0).pictures[0];
        EXPECT_EQ(b.width, c.square ? 32 : 22);  // 1 + int(2 x 5.6 + 20) or of the 10-pixel circle
        // A square fills its corner at the blur's margin; a circle leaves it empty.
        const int corner = b.width / 2 - 7;  // 3 pixels inside the square's corner
        const std::uint32_t px = b.at(corner, corner);
        if (c.square) {
            EXPECT_GT(px >> 24, 128u);
        } else {
            EXPECT_LT(px >> 24, 16u);
        }
        if (c.logged) {
            EXPECT_TRUE(debugLog().contains(c.logged));
        }
    }
    // Two samples alternate through a layer.
    auto clip = app->create("", "two");
    SnowEffect s(*clip, SnowBackends{.rasteriser = &svg});
    // The unknown name still takes its place in the list as a circle, so each layer has two
    // pictures, and flake i uses picture i % 2.
    s.setFlakeSamples({"Square", "NoSuchClass"});
    s.setComponentInspectorSetting(false);
    ASSERT_EQ(s.layer(3).pictures.size(), 2u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.layer(3).flakes[i]->bitmap(), s.layer(3).pictures[i % 2]);
}

// The component as the art places it: a clip of class "SnowEffect" whose fields configure it.
TEST(SnowRegistration, APlacedInstanceBuildsFromItsFieldsAndSnowsOnTheClock) {
    debugLog().setEcho(false);
    RuntimeFixture t;
    std::ifstream shipped(std::string(ESCAPE_ASSETS_DIR) + "/library/snow.json");
    std::stringstream snowClass;
    snowClass << shipped.rdbuf();
    t.load(snowClass.str());
    t.load(R"({"root": "Root", "classes": {
      "Root": {"frames": 2, "items": [
        {"kind": "clip", "name": "snow", "class": "SnowEffect", "frames": [1, 1],
         "fields": {"numOfFlakes": 64, "gravity": 1, "componentInspectorSetting": false,
                    "backgrounds": "snow/backgrounds.xml"}},
        {"kind": "clip", "name": "idle", "class": "SnowEffect", "frames": [1, 1], "fields": {"numOfFlakes": 5}}
      ]}}})");
    PictureFileLoader files(ESCAPE_ASSETS_DIR);
    // Registered before launch, because launching creates the placed clips and their scripts must
    // be known by then.
    registerSnowEffect(t.scripts, SnowBackends{.loader = &files}, ESCAPE_ASSETS_DIR);
    // Holds the root on frame 1. The snow clips exist on that frame alone, so a running playhead
    // would remove them before the checks.
    t.scripts.add("Root", [](Clip& c) { c.setFrameScript(1, [](Clip& self) { self.stop(); }); });
    t.launch();

    Clip* snow = t.at("snow");
    ASSERT_NE(snow, nullptr);
    Clip* flakes = snow->child("flakes");
    ASSERT_NE(flakes, nullptr);
    Clip* layer0 = flakes->child("layer0");
    ASSERT_EQ(layer0->children().size(), 3u);  // 1 + int(64 / 32)
    Clip* picture = snow->find("picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->bitmap(), nullptr);
    EXPECT_EQ(picture->bitmap()->width, 800);  // the list's first picture
    EXPECT_EQ(t.at("idle")->children().size(), 0u);  // no componentInspectorSetting: not built

    const double y = layer0->children()[0]->y();
    t.wait(1000);  // 24 updates from the effect's own timer
    EXPECT_NE(layer0->children()[0]->y(), y);

    // Leaving the frame destroys the clip, and the effect with it.
    ClipRef container = flakes->ref();
    t.root().stopAt(2);
    EXPECT_EQ(t.at("snow"), nullptr);
    EXPECT_TRUE(container.expired());
    // Lets another second of timer ticks pass with the effect gone; a timer that outlived it would
    // run on a destroyed object here.
    t.wait(1000);
}

TEST(SnowRegistration, SampleNamesAreSplitAtCommas) {
    // Spaces around a name are trimmed, and the empty piece between the two commas is dropped, so
    // it does not become a class name to look up.
    EXPECT_EQ(splitClassNames(" Flake1, Flake2 ,,Star "), (std::vector<std::string>{"Flake1", "Flake2", "Star"}));
    EXPECT_TRUE(splitClassNames("").empty());
}

}  // namespace
}  // namespace esc::test
