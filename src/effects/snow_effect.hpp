// The falling-snow overlay: 32 depth layers of flakes drifting with a common wind and falling with a
// common gravity over whatever lies beneath, optionally over a cross-fading slideshow of pictures
// named in an XML list (background_list.hpp).
//
// The component lives on one clip, its display object, and is configured through its published
// properties, then built. Flake pictures, blur included, are drawn once per layer and sample at build
// time and shared by every flake of that layer, so an update only moves clips; the far layers move
// every second update by a double step. The build starts a repeating timer at the frame rate that
// drives update(); tests may instead call update() by hand. Must not depend on a backend: SVG flake
// samples come through a PictureRasteriser and background pictures through a PictureLoader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "effects/background_list.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"

namespace esc {

class PictureLoader;
class PictureRasteriser;

// Non-owning; the front end keeps them alive longer than the application. Either may be null: a
// named flake sample then becomes the default one, and no background picture loads.
struct SnowBackends {
    PictureRasteriser* rasteriser = nullptr;
    PictureLoader* loader = nullptr;
};

// One depth layer: its display object and, in creation order, its flakes and their drift.
struct SnowLayer {
    ClipPtr clip;
    std::vector<Clip*> flakes;  // owned by `clip`
    std::vector<double> drift;  // horizontal movement of each flake per update, before the wind
    std::vector<std::shared_ptr<const Bitmap>> pictures;  // one per sample, shared by the flakes
    double size = 0;
    double blur = 0;
};

class SnowEffect {
public:
    static constexpr int kLayers = 32;
    static constexpr int kNearLayers = 8;    // layers 0 to 7 move every update, the rest every second
    static constexpr int kRampUpdates = 72;  // updates a change of `wind` or `gravity` takes
    static constexpr double kEdge = -16;     // where flakes come back in past the top and left edges
    static constexpr double kDefaultRadius = 5;
    static constexpr std::uint32_t kDefaultColour = 0xffffff;
    static constexpr std::uint32_t kDefaultSeed = 5489;

    // Size of layer d, 6 for the nearest down to 0.489 for the farthest.
    static double layerSize(int d) { return 330.0 / (55 + 20 * d); }
    // Blur of the flake pictures of layer d, in pixels.
    static double layerBlur(int d, double blurCoeff) { return d <= 6 ? blurCoeff * (14 - 2 * d) : 2 * blurCoeff; }

    // Creation: takes the stage's size, sets the clip's scale to 1 and removes its children.
    // Nothing is drawn until the build. The effect must not outlive the clip's application; it
    // cancels its timer when destroyed.
    SnowEffect(Clip& clip, SnowBackends backends = {}, std::uint32_t seed = kDefaultSeed);
    ~SnowEffect();
    SnowEffect(const SnowEffect&) = delete;
    SnowEffect& operator=(const SnowEffect&) = delete;

    // --- published properties
    // Before the build, the flakes wanted in all; after it, the flakes per layer.
    int numOfFlakes() const { return numOfFlakes_; }
    void setNumOfFlakes(int n) { numOfFlakes_ = n; }
    double blurCoeff() const { return blurCoeff_; }
    void setBlurCoeff(double v) { blurCoeff_ = v; }
    // Class names of the clip library whose first picture makes a flake; empty: a white circle.
    const std::vector<std::string>& flakeSamples() const { return flakeSamples_; }
    void setFlakeSamples(std::vector<std::string> names) { flakeSamples_ = std::move(names); }
    // Length of the background cross-fade, in seconds.
    double transitionDuration() const { return transitionDuration_; }
    void setTransitionDuration(double seconds) { transitionDuration_ = seconds; }
    // Setting either starts a change from the present value to the new one over 72 updates.
    double wind() const { return wind_.value; }
    void setWind(double v) { wind_.set(v); }
    double gravity() const { return gravity_.value; }
    void setGravity(double v) { gravity_.set(v); }
    // Reading gives the size in use; writing requests a size, applied at the next update.
    double width() const { return width_; }
    void setWidth(double w);
    double height() const { return height_; }
    void setHeight(double h);
    // False means the configuration is complete: the component builds. True does nothing.
    void setComponentInspectorSetting(bool inspecting);

    // Requests the next background entry, building first if need be. With a list, the list
    // replaces the stored one and the slideshow starts from its first entry; a list that is not
    // valid XML is logged and changes nothing.
    void load(std::optional<std::string_view> xmlList = std::nullopt);

    // One frame: ramps, resize, cross-fade, flakes, background timer.
    void update();

    // --- state, for tests and benchmarks
    bool built() const { return built_; }
    const SnowLayer& layer(int d) const { return layers_.at(static_cast<std::size_t>(d)); }
    Clip* flakeContainer() const { return container_.get(); }
    Clip* previousPicture() const { return previous_.get(); }
    Clip* picture() const { return picture_.get(); }  // the picture loading or shown; null before the first
    int fadeCounter() const { return fade_; }
    // A uniform random number in [0, 1) from the effect's own seeded generator.
    double random();

private:
    // A property that moves linearly to its target over kRampUpdates updates.
    struct Ramp {
        double value = 0, start = 0, target = 0;
        int remaining = 0;
        void set(double v);
        void step();
    };
    struct Sample;

    void build();
    std::vector<Sample> makeSamples();
    void buildLayer(int d, const std::vector<Sample>& samples, int perLayer);
    void requestNext();
    void snapshotPicture();
    void pictureLoaded(Bitmap picture);
    void coverFit();
    void log(const std::string& what) const;

    Clip& clip_;
    Application& app_;
    ClipRef guard_;
    SnowBackends backends_;
    std::mt19937 random_;

    int numOfFlakes_ = 1000;
    double blurCoeff_ = 0.4;
    std::vector<std::string> flakeSamples_;
    double transitionDuration_ = 2;
    Ramp wind_{0, 0, 0, 0};
    Ramp gravity_{0.4, 0.4, 0.4, 0};
    double width_, height_;            // in use
    double wantWidth_, wantHeight_;    // requested

    bool built_ = false;
    ClipPtr background_;  // lowest child: the previous picture, then the picture
    ClipPtr previous_;
    ClipPtr picture_;
    ClipPtr container_;   // the depth layers, above the background
    std::vector<SnowLayer> layers_;
    int toggle_ = 0;      // the far layers move when it is 1

    std::vector<BackgroundEntry> entries_;
    std::size_t nextEntry_ = 0;
    int frameCounter_ = -1;  // updates until the next entry is requested
    int fade_ = -1;          // cross-fade updates left, -1 when none runs
    TimerId timer_ = 0;
    // A loader may answer after load() returned (the browser fetches asynchronously): an answer
    // counts only while the effect lives and only for the request made last.
    std::shared_ptr<std::uint64_t> request_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace esc
