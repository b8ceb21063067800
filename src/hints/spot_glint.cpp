#include "hints/spot_glint.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "hints/answer_spots.hpp"
#include "hints/hint_chain.hpp"
#include "hints/spot_finder.hpp"
#include "items/drop_check.hpp"
#include "items/item_selection.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/stage.hpp"
#include "state/my_var.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

namespace {

constexpr const char* kListener = "spotGlint";
constexpr const char* kLayerName = "spotGlint";
constexpr double kFrameMs = 1000.0 / Stage::kFrameRate;
constexpr int kPulses = 2;
constexpr double kMargin = 8;      // stage pixels of light outside a spot's bounds
constexpr double kCorner = 10;     // the rounding of the outline
constexpr double kRingWidth = 3;   // how soft the outline is
constexpr double kDetail = 2;      // bitmap pixels per stage pixel, for screens larger than the stage
constexpr double kInnerLight = 0.16;
constexpr std::size_t kKeptPictures = 32;
constexpr std::uint32_t kLight[3] = {255, 241, 176};  // warm lamplight

// The light at signed distance `d` from a spot's rounded outline (negative inside): a soft ring
// on the outline, a faint light over the spot and a glow fading out beyond.
std::uint32_t lightAt(double d) {
    const double ring = std::exp(-(d / kRingWidth) * (d / kRingWidth));
    const double halo = d > 0 ? 0.45 * std::exp(-d / kRingWidth) : kInnerLight;
    const double a = std::clamp(std::max(ring, halo), 0.0, 1.0);
    const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255));
    auto premultiplied = [&](std::uint32_t c) { return static_cast<std::uint32_t>(std::lround(c * a)); };
    return alpha << 24 | premultiplied(kLight[0]) << 16 | premultiplied(kLight[1]) << 8 | premultiplied(kLight[2]);
}

}  // namespace

std::shared_ptr<const Bitmap> glintPicture(double w, double h) {
    const int bw = static_cast<int>(std::ceil((w + 2 * kMargin) * kDetail));
    const int bh = static_cast<int>(std::ceil((h + 2 * kMargin) * kDetail));
    auto picture = std::make_shared<Bitmap>(bw, bh);
    const double corner = std::min({kCorner, w / 2, h / 2});
    // How far a bitmap column (row) lies beyond the straight part of the outline's sides.
    auto beyond = [corner](int p, double size) { return std::abs((p + 0.5) / kDetail - kMargin - size / 2) - (size / 2 - corner); };
    // Away from the rounded corners the distance to the outline is that of a column or of a row,
    // whichever is nearer the outline: the light is worked out once per column and row, not per
    // pixel, so the picture of a spot as large as a lock's cover is made within a frame.
    std::vector<double> qx(bw), qy(bh);
    std::vector<std::uint32_t> columnLight(bw), rowLight(bh);
    for (int px = 0; px < bw; ++px) columnLight[px] = lightAt((qx[px] = beyond(px, w)) - corner);
    for (int py = 0; py < bh; ++py) rowLight[py] = lightAt((qy[py] = beyond(py, h)) - corner);
    for (int py = 0; py < bh; ++py)
        for (int px = 0; px < bw; ++px)
            picture->at(px, py) = qx[px] > 0 && qy[py] > 0 ? lightAt(std::hypot(qx[px], qy[py]) - corner)
                                  : qx[px] >= qy[py]     ? columnLight[px]
                                                         : rowLight[py];
    return picture;
}

namespace {

bool pressesSomething(const Clip* c) {
    for (; c; c = c->parent())
        if (c->hasAnyHandler(PointerKind::Down) || c->hasAnyHandler(PointerKind::Click)) return true;
    return false;
}

// True when `c` is part of the scene's view or of the open close-up panel (not the bar, the clock
// or the controls around them).
bool onTheView(const MainTimeline& timeline, const Clip* c) {
    if (timeline.vars.DragClip && liesWithin(c, closeUpPanel(timeline))) return true;
    const Clip* view = viewClipOfScene(timeline, timeline.root().label());
    return view && liesWithin(c, view);
}

// The child of `root` that holds `c`, or null.
const Clip* rootChildHolding(const Clip& root, const Clip* c) {
    for (; c && c->parent() != &root; c = c->parent()) {}
    return c;
}

}  // namespace

SpotGlint::SpotGlint(MainTimeline& timeline) : timeline_(timeline) {}

SpotGlint::~SpotGlint() {
    Application& app = timeline_.app();
    app.clock().cancel(tick_);
    app.clock().cancel(hold_);
    Stage& stage = app.stage();
    stage.pressed.unsubscribe(kListener);
    stage.moved.unsubscribe(kListener);
    stage.released.unsubscribe(kListener);
}

void SpotGlint::watch() {
    Stage& stage = timeline_.app().stage();
    stage.pressed.subscribe(kListener, [this, &stage](Point p) {
        cancelHold();
        if (stage.locked() || !onTheView(timeline_, stage.targetAt(p)) || pressesSomething(stage.pressTargetAt(p)))
            return;
        holdAt_ = p;
        hold_ = timeline_.app().clock().after(kHoldMs, [this] {
            hold_ = 0;
            showSpots();
        });
    });
    stage.moved.subscribe(kListener, [this](Point p) {
        if (hold_ && std::hypot(p.x - holdAt_.x, p.y - holdAt_.y) > kHoldSlack) cancelHold();
    });
    stage.released.subscribe(kListener, [this](Point) { cancelHold(); });
}

void SpotGlint::cancelHold() {
    timeline_.app().clock().cancel(hold_);
    hold_ = 0;
}

bool SpotGlint::spotsShownNow() const {
    Application& app = timeline_.app();
    const Stage& stage = app.stage();
    const ShellVars& vars = timeline_.vars;
    if (!vars.gametimeStart || vars.gametimePause || stage.locked() || stage.dragging()) return false;
    if (Clip* curtain = timeline_.control("BlackTween"); curtain && curtain->playing()) return false;
    // A house card, an advert or the rating prompt over the stage's middle (a banner keeps to its
    // edge, beside the scene).
    const Point middle{Stage::kWidth / 2, Stage::kHeight / 2};
    return !liesWithin(stage.targetAt(middle), app.overlay());
}

bool SpotGlint::showSpots() {
    if (!spotsShownNow()) return false;
    std::vector<Clip*> clips;
    for (const Spot& s : actionableSpots(timeline_)) clips.push_back(s.clip);
    debugLog().line("spots: " + std::to_string(clips.size()) + " glint in " + timeline_.root().label());
    glint(clips);
    return !clips.empty();
}

void SpotGlint::showAnswer(const hints::Step& step) {
    pendingAnswer_ = &step;
    // Over the pause screen, so that the answer shows beside its text.
    glint(answerSpots(timeline_, step), timeline_.vars.gametimePause);
}

void SpotGlint::pauseEnded() {
    const hints::Step* step = std::exchange(pendingAnswer_, nullptr);
    if (step && step == hints::currentStep()) glint(answerSpots(timeline_, *step));
}

std::vector<std::string> SpotGlint::glinting() const {
    std::vector<std::string> paths;
    for (const ClipRef& ref : spots_)
        if (auto c = ref.lock()) paths.push_back(c->path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::shared_ptr<const Bitmap> SpotGlint::picture(double w, double h) {
    // Whole stage pixels: the same spot glints again without drawing its light again.
    const std::pair<int, int> size{static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
    if (auto it = pictures_.find(size); it != pictures_.end()) return it->second;
    if (pictures_.size() >= kKeptPictures) pictures_.clear();
    return pictures_[size] = glintPicture(size.first, size.second);
}

SpotGlint::Look SpotGlint::look() const {
    return {.frame = timeline_.root().frame(),
            .topCount = MyVar::TopCount,
            .panel = timeline_.vars.DragClip,
            .paused = timeline_.vars.gametimePause,
            .locked = timeline_.app().stage().locked()};
}

void SpotGlint::glint(const std::vector<Clip*>& clips, bool onTop) {
    end();
    if (clips.empty()) return;
    Application& app = timeline_.app();
    Clip& root = timeline_.root();
    layer_ = app.create("", kLayerName);
    layer_->takesPointer = false;
    layer_->childrenTakePointer = false;
    int above = -1;
    for (Clip* c : clips) {
        const Rect r = root.stageMatrix().inverted().apply(c->stageBounds());
        ClipPtr light = app.create("", "", ItemKind::Picture);
        light->setBitmap(picture(r.w, r.h));
        light->setScale(1 / kDetail);
        light->setPosition(r.x - kMargin, r.y - kMargin);
        light->takesPointer = false;
        layer_->addChild(std::move(light));
        spots_.push_back(c->ref());
        if (const Clip* holder = rootChildHolding(root, c)) above = std::max(above, root.childIndex(*holder));
    }
    root.addChild(layer_);
    if (!onTop) root.restack(*layer_, above + 1);
    layer_->setAlpha(0);
    started_ = look();
    startedUs_ = app.clock().nowUs();
    tick_ = app.clock().every(kFrameMs, [this] { tick(); });
}

void SpotGlint::tick() {
    const double t = static_cast<double>(timeline_.app().clock().nowUs() - startedUs_) / 1000.0 / kGlintMs;
    if (t >= 1 || look() != started_ || !layer_ || !layer_->parent()) return end();
    layer_->setAlpha(0.5 - 0.5 * std::cos(2 * std::numbers::pi * kPulses * t));
}

void SpotGlint::end() {
    timeline_.app().clock().cancel(tick_);
    tick_ = 0;
    spots_.clear();
    if (layer_ && layer_->parent()) layer_->parent()->removeChild(*layer_);
    layer_.reset();
}

}  // namespace esc
