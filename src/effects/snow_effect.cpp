/*
 * Builds the snow's clips once and then moves them on each tick of a timer. build() hangs a
 * background clip and the layers of flakes on the owning clip and starts the timer; update() then
 * advances the ramps, a requested resize, the cross-fade, the flakes and the countdown to the next
 * background. When the countdown has run out, requestNext() freezes the shown picture into
 * previous_ and asks the loader, whose answer reaches pictureLoaded() and starts the fade. Flake
 * count, blur and samples are read only by the build, so they must be set before it.
 */
#include "effects/snow_effect.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <variant>

#include "platform/runtime/application.hpp"
#include "platform/picture/bitmap_blur.hpp"
#include "platform/picture/bitmap_draw.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/picture/picture_loader.hpp"
#include "platform/picture/picture_rasteriser.hpp"
#include "platform/runtime/stage.hpp"

namespace esc {

namespace {
constexpr int kBlurQuality = 2;
constexpr double kSampleSize = 6;  // the layer size at which a sample is drawn at its own scale
}  // namespace

// A picture flakes are made from: its bounds in its own coordinates, and how to draw it into a
// bitmap through a matrix. Samples are expected to be centred on their origin, as the default is.
struct SnowEffect::Sample {
    Rect bounds;
    std::function<void(Bitmap&, const Matrix&)> draw;
};

void SnowEffect::Ramp::set(double v) {
    // Starts from the value reached so far, so a change made in the middle of a ramp does not
    // jump.
    start = value;
    target = v;
    remaining = kRampUpdates;
}

void SnowEffect::Ramp::step() {
    if (remaining <= 0) return;
    // From 0 to 0.72, the first step leaves 71 and gives 0.72 - 0.72 * 71 / 72 = 0.01; the 72nd
    // leaves 0 and gives 0.72.
    --remaining;
    // Counting down to the target makes the last step land on it exactly.
    value = target + (start - target) * remaining / kRampUpdates;
}

SnowEffect::SnowEffect(Clip& clip, SnowBackends backends, std::uint32_t seed)
    : clip_(clip),
      app_(clip.app()),
      guard_(clip.ref()),
      backends_(backends),
      random_(seed),
      width_(Stage::kWidth),
      height_(Stage::kHeight),
      wantWidth_(Stage::kWidth),
      wantHeight_(Stage::kHeight) {
    clip_.setScale(1);
    while (!clip_.children().empty()) clip_.removeChild(*clip_.children().back());
}

SnowEffect::~SnowEffect() { app_.clock().cancel(timer_); }

double SnowEffect::random() {
    // 32 random bits over 2^32: never 1, unlike generate_canonical on some libraries.
    return static_cast<double>(random_()) / 4294967296.0;
}

void SnowEffect::log(const std::string& what) const {
    debugLog().line("SnowEffect '" + clip_.path() + "': " + what);
}

// Only stores the request; update() applies it, so flakes and picture change size in the same
// step. Written as !(w > 0), the test also rejects not-a-number.
void SnowEffect::setWidth(double w) {
    // A size of zero would turn every flake's position into infinity at the next rescale.
    if (!(w > 0) || !std::isfinite(w)) {
        log("width " + std::to_string(w) + " ignored: it must be a positive number");
        return;
    }
    wantWidth_ = w;
}

void SnowEffect::setHeight(double h) {
    if (!(h > 0) || !std::isfinite(h)) {
        log("height " + std::to_string(h) + " ignored: it must be a positive number");
        return;
    }
    wantHeight_ = h;
}

void SnowEffect::setComponentInspectorSetting(bool inspecting) {
    if (!inspecting) build();
}

// ---------------------------------------------------------------- build

std::vector<SnowEffect::Sample> SnowEffect::makeSamples() {
    const Sample circle{Rect{-kDefaultRadius, -kDefaultRadius, 2 * kDefaultRadius, 2 * kDefaultRadius},
                        [](Bitmap& b, const Matrix& m) {
                            fillCircle(b, m.apply(Point{0, 0}), kDefaultRadius * std::hypot(m.a, m.b), kDefaultColour);
                        }};
    if (flakeSamples_.empty()) return {circle};
    // Each name adds exactly one sample, the circle if need be, so the list is never empty and
    // buildLayer() can take a remainder by its size.
    std::vector<Sample> samples;
    for (const std::string& name : flakeSamples_) {
        const ClassDef* def = app_.library().find(name);
        if (!def) {
            log("no flake sample class '" + name + "'; a white circle is used");
            samples.push_back(circle);
            continue;
        }
        auto pic = std::find_if(def->items.begin(), def->items.end(),
                                [](const ItemDef& i) { return i.kind == ItemKind::Picture; });
        if (pic == def->items.end()) {
            log("flake sample class '" + name + "' has no picture; a white circle is used");
            samples.push_back(circle);
            continue;
        }
        if (!backends_.rasteriser) {
            log("no picture rasteriser for flake sample '" + name + "'; a white circle is used");
            samples.push_back(circle);
            continue;
        }
        const Placement at = pic->placementAt(pic->from);
        const Matrix placed = Matrix::fromTransform(at.x, at.y, at.scaleX, at.scaleY, at.rotation);
        const std::string file = (std::filesystem::path(app_.library().svgDir()) / pic->svg).string();
        const Rect box = pic->box;
        PictureRasteriser* rasteriser = backends_.rasteriser;
        // One trial drawing, so that a picture that cannot be drawn falls back once, with one line.
        Bitmap trial(1, 1);
        if (auto err = rasteriser->draw(file, box, placed, trial)) {
            log("flake sample '" + name + "' cannot be drawn (" + *err + "); a white circle is used");
            samples.push_back(circle);
            continue;
        }
        // The bounds are those of the box after its placement, so the layer's matrix is applied on
        // top of the placement.
        samples.push_back(Sample{placed.apply(box), [rasteriser, file, box, placed](Bitmap& b, const Matrix& m) {
                                     rasteriser->draw(file, box, m * placed, b);
                                 }});
    }
    return samples;
}

void SnowEffect::buildLayer(int d, const std::vector<Sample>& samples, int perLayer) {
    SnowLayer layer;
    layer.size = layerSize(d);
    layer.blur = layerBlur(d, blurCoeff_);
    layer.clip = app_.create("", "layer" + std::to_string(d));
    container_->addChild(layer.clip);

    const double blur = layer.blur;
    const double scale = layer.size / kSampleSize;
    for (const Sample& s : samples) {
        const double w = s.bounds.w, h = s.bounds.h;
        // Leaves room for the blur on both sides. On the nearest layer the default blur is 0.4 *
        // 14 = 5.6, so the 10-pixel circle gets a bitmap 1 + int(21.2) = 22 pixels wide with its
        // centre at 10.6. Only the drawing shrinks on farther layers; the room for the sample does
        // not.
        auto picture = std::make_shared<Bitmap>(1 + static_cast<int>(2 * blur + w), 1 + static_cast<int>(2 * blur + h));
        s.draw(*picture, Matrix{scale, 0, 0, scale, blur + w / 2, blur + h / 2});
        boxBlur(*picture, blur, blur, kBlurQuality);
        layer.pictures.push_back(std::move(picture));
    }
    for (int i = 0; i < perLayer; ++i) {
        ClipPtr flake = app_.create("", "", ItemKind::Picture);
        // A plain bitmap, unsmoothed: drawn at a fractional position it is copied, not resampled.
        flake->setSmoothing(false);
        flake->setBitmap(layer.pictures[static_cast<std::size_t>(i) % layer.pictures.size()]);
        const double x = random() * width_;
        const double y = random() * height_;
        flake->setPosition(x, y);
        // Lies between -size and +size: up to 6 pixels an update on the nearest layer, less than
        // half a pixel on the farthest.
        layer.drift.push_back(layer.size * (2 * random() - 1));
        layer.flakes.push_back(&layer.clip->addChild(std::move(flake)));
    }
    layers_.push_back(std::move(layer));
}

void SnowEffect::build() {
    if (built_) return;
    built_ = true;
    background_ = app_.create("", "background");
    previous_ = app_.create("", "previous", ItemKind::Picture);
    previous_->setSmoothing(true);
    background_->addChild(previous_);
    clip_.addChild(background_);

    // From here on the count is per layer. The added 1 makes up for the remainder the division
    // drops: 1000 / 32 is 31, so each layer gets 32 flakes, 1,024 in all.
    numOfFlakes_ = 1 + numOfFlakes_ / kLayers;
    const std::vector<Sample> samples = makeSamples();
    container_ = app_.create("", "flakes");
    container_->takesPointer = false;
    container_->childrenTakePointer = false;
    layers_.reserve(kLayers);
    for (int d = 0; d < kLayers; ++d) buildLayer(d, samples, numOfFlakes_);
    clip_.addChild(container_);

    // The destructor cancels the timer when the effect goes; the guard covers the other case, a
    // clip that is gone while the effect is still held.
    timer_ = app_.clock().every(1000.0 / Stage::kFrameRate, [this, guard = guard_] {
        if (!guard.expired()) update();
    });
}

// ---------------------------------------------------------------- update

void SnowEffect::update() {
    wind_.step();
    gravity_.step();

    double fx = 1, fy = 1;
    if (wantWidth_ != width_ || wantHeight_ != height_) {
        fx = wantWidth_ / width_;
        fy = wantHeight_ / height_;
        width_ = wantWidth_;
        height_ = wantHeight_;
        coverFit();
        if (fade_ >= 0 && previous_ && previous_->bitmap() && previous_->bitmap()->width > 0 &&
            previous_->bitmap()->height > 0) {
            previous_->setScaleX(width_ / previous_->bitmap()->width);
            previous_->setScaleY(height_ / previous_->bitmap()->height);
        }
        // Every layer moves in this update, so every flake is rescaled.
        toggle_ = 0;
    }

    if (fade_ >= 0) {
        // With 60 frames, a counter of 60 gives alpha 0, 30 gives 0.5 and 0 gives 1; the decrement
        // after that leaves -1, which ends the fade. A duration of 0 shows the picture in full at
        // the next update.
        const double frames = Stage::kFrameRate * transitionDuration_;
        if (picture_) picture_->setAlpha(frames > 0 ? 1 - fade_ / frames : 1);
        --fade_;
    }

    // Before the build, or while the container is off the clip, the flakes and the slideshow's
    // countdown stand still; the ramps, resizes and fade above go on.
    if (!container_ || container_->parent() != &clip_) return;

    toggle_ ^= 1;
    const double wind = wind_.value, gravity = gravity_.value;
    for (int d = 0; d < kLayers; ++d) {
        const bool far = d >= kNearLayers;
        if (far && toggle_ != 1) continue;
        SnowLayer& layer = layers_[static_cast<std::size_t>(d)];
        // The double step makes up for the skipped update. At the default gravity of 0.4, layer 8,
        // of size 1.53, falls 1.23 pixels every second update, while layer 0 falls 2.4 on each
        // one.
        const double times = far ? 2 : 1;
        const double windStep = layer.size * wind;
        const double fall = layer.size * gravity * times;
        const std::size_t n = layer.flakes.size();
        for (std::size_t i = 0; i < n; ++i) {
            Clip& flake = *layer.flakes[i];
            double x = flake.x() + (layer.drift[i] + windStep) * times;
            double y = flake.y() + fall;
            if (y > height_) y = kEdge;
            if (x > width_) x = kEdge;
            else if (x < kEdge) x = width_;
            flake.setPosition(x * fx, y * fy);
        }
    }

    if (frameCounter_ < 0) {
        if (!entries_.empty()) requestNext();
    } else {
        --frameCounter_;
    }
}

// ---------------------------------------------------------------- background

void SnowEffect::load(std::optional<std::string_view> xmlList) {
    build();
    if (xmlList) {
        auto parsed = parseBackgroundList(*xmlList);
        if (auto* why = std::get_if<std::string>(&parsed)) {
            log("background list is not valid XML (" + *why + "); nothing changed");
            return;
        }
        // Reached only with a valid list. An empty one ends the slideshow, since both callers of
        // requestNext() check for entries first.
        entries_ = std::move(std::get<std::vector<BackgroundEntry>>(parsed));
        nextEntry_ = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].problem.empty())
                log("background list entry " + std::to_string(i + 1) + " ('" + entries_[i].url +
                    "'): " + entries_[i].problem);
        if (entries_.empty()) log("background list has no entries");
    }
    if (!entries_.empty()) requestNext();
}

void SnowEffect::requestNext() {
    const BackgroundEntry entry = entries_[nextEntry_];
    // Wraps from the last entry to the first, so a list of one requests its picture again each
    // time. The remainder needs a list that is not empty.
    nextEntry_ = (nextEntry_ + 1) % entries_.size();
    // Set before the picture is asked for, so a slow or failed load does not hold up the
    // slideshow: the next entry is still requested when the count runs out.
    frameCounter_ = entry.frames(Stage::kFrameRate);
    if (entry.wind) setWind(*entry.wind);
    if (entry.gravity) setGravity(*entry.gravity);

    if (picture_) {
        snapshotPicture();
    } else {
        picture_ = app_.create("", "picture", ItemKind::Picture);
        picture_->setAlpha(0);  // clear until a picture arrives, which then fades in
        background_->addChild(picture_);
    }
    if (!backends_.loader) {
        log("no picture loader; background '" + entry.url + "' is not shown");
        return;
    }
    // Request 2 raises the shared number to 2, so a late answer to request 1 no longer matches.
    // Once the effect is destroyed the weak pointer finds nothing, and the callbacks return
    // without touching the effect.
    const std::uint64_t request = ++*request_;
    std::weak_ptr<std::uint64_t> current = request_;
    auto answered = [current, request] {
        auto latest = current.lock();
        return latest && *latest == request;
    };
    backends_.loader->load(
        entry.url,
        [this, answered](Bitmap picture) {
            if (answered()) pictureLoaded(std::move(picture));
        },
        [this, answered](const std::string& message) {
            if (answered()) log("background picture " + message + "; the previous picture stays");
        });
}

// Merges the last snapshot and the present picture into one bitmap of the size in use, to stand
// behind the incoming picture. A snapshot of that same size is the ground, so it still shows
// wherever the picture does not cover it; after a resize the ground is a new bitmap.
void SnowEffect::snapshotPicture() {
    const int w = std::max(0, static_cast<int>(width_)), h = std::max(0, static_cast<int>(height_));
    const auto& held = previous_->bitmap();
    // A fresh copy rather than drawing into the shown data: a renderer may have cached that.
    auto data = held && held->width == w && held->height == h ? std::make_shared<Bitmap>(*held)
                                                              : std::make_shared<Bitmap>(w, h);
    // Undoes the stretch update() may have given the old snapshot in a resize during a fade.
    previous_->setScale(1);
    if (const auto& content = picture_->bitmap()) {
        const double sx = picture_->scaleX(), sy = picture_->scaleY();
        drawBitmap(*data,
                   *content,
                   Matrix{sx, 0, 0, sy, (width_ - content->width * sx) / 2, (height_ - content->height * sy) / 2},
                   picture_->smoothing());
    }
    previous_->setBitmap(std::move(data));
    picture_->setBitmap(nullptr);
}

void SnowEffect::pictureLoaded(Bitmap picture) {
    // If the container was taken off the clip, an arriving picture puts it back, and the flakes
    // and the countdown resume.
    if (container_->parent() != &clip_) clip_.addChild(container_);
    picture_->setSmoothing(true);
    picture_->setBitmap(std::make_shared<const Bitmap>(std::move(picture)));
    picture_->setAlpha(0);
    fade_ = static_cast<int>(Stage::kFrameRate * transitionDuration_);
    coverFit();
}

void SnowEffect::coverFit() {
    if (!picture_) return;
    const Rect b = picture_->box();
    if (b.empty()) return;
    // The larger factor fills both directions, and the excess hangs over evenly: a 400 x 300
    // picture on 800 x 480 has factors 2 and 1.6, becomes 800 x 600 and is placed at y = -60.
    const double s = std::max(width_ / b.w, height_ / b.h);
    picture_->setScale(s);
    picture_->setPosition((width_ - b.w * s) / 2, (height_ - b.h * s) / 2);
}

}  // namespace esc
