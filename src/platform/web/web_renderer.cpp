#include "platform/web/web_renderer.hpp"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>

#include "platform/runtime/changed_area.hpp"
#include "platform/runtime/draw_state.hpp"
#include "platform/runtime/picture_order.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/web/web_pixels.hpp"

namespace {

// The frame's commands, as web_canvas.js reads them (the numbers must agree with it).
enum Op : int {
    kSetTransform = 1,  // a b c d e f: stage-to-device matrix of what follows
    kSetAlpha = 2,      // alpha
    kPicture = 3,       // id x y w h: the picture stretched to the box
    kBitmap = 4,        // id smoothing: the bitmap at (0, 0), one pixel per unit
    kText = 5,          // text font x y w size colour align (text, font: offset and length in the text)
    kBeginLayer = 6,    // x y w h: an offscreen layer over that rectangle of device pixels
    kEndLayer = 7,      // alpha count, then per filter: 1 sigmaX sigmaY | 2 colour alpha sigmaX sigmaY strength
};
constexpr int kBlurFilter = 1;
constexpr int kGlowFilter = 2;

EM_JS(void, escDrawFrame, (const double* ops, int count, const char* text, int textLength, int width, int height,
                           int background, int screen, const double* clip, int clipCount), {
    Module.escapeCanvas.drawFrame(ops, count, text, textLength, width, height, background, screen, clip, clipCount);
});
EM_JS(void, escDefinePicture, (int id, const char* path, int group), {
    Module.escapeCanvas.definePicture(id, UTF8ToString(path), group);
});
EM_JS(void, escNearPictures, (const int* ids, int count), { Module.escapeCanvas.nearPictures(ids, count); });
EM_JS(void, escDefineBitmap, (int id, int width, int height, const unsigned char* rgba), {
    Module.escapeCanvas.defineBitmap(id, width, height, rgba);
});
EM_JS(void, escDropBitmap, (int id), { Module.escapeCanvas.dropBitmap(id); });

}  // namespace

namespace esc {
namespace {

// A filter's spread in device pixels as the canvas draws it: a Gaussian of this deviation matches
// `quality` passes of a box blur `size` wide.
double sigma(double size, int quality, double stretch) {
    return std::max(0.0, size) * stretch * std::sqrt(std::max(1, quality) / 12.0);
}

int alignCode(const std::string& align) { return align == "center" ? 1 : align == "right" ? 2 : 0; }

// A part's bounds in whole device pixels, a pixel more on every side: smoothing reaches past the
// exact edge.
Rect padded(const Rect& r) { return {std::floor(r.x) - 1, std::floor(r.y) - 1, std::ceil(r.w) + 3, std::ceil(r.h) + 3}; }

}  // namespace

void WebRenderer::announcePictures(const ClipLibrary& library) {
    const PictureOrder order = pictureOrder(library);
    int group = 1;
    for (const std::vector<std::string>& frame : order.byFrame) {
        for (const std::string& path : frame) pictureId(path, group);
        ++group;
    }
    for (const std::string& path : order.rest) pictureId(path, group);
}

void WebRenderer::followScreen(const Application& app) {
    if (width_ <= 0 || height_ <= 0 || !ahead_.follow(app, Matrix{stretchX_, 0, 0, stretchY_, 0, 0})) return;
    near_.clear();
    for (const PlacedPicture& p : ahead_.shown()) near_.push_back(pictureId(p.svg, kDrawnNow));
    // Not the screens two away: the title's snow runs sixty frames a second, each paying for every
    // picture held, and the screens after it are reached through the instructions anyway.
    const std::vector<PlacedPicture>& ahead = ahead_.ahead();
    const auto [farFrom, farTo] = ahead_.twoScreensAway();
    // Nor the art of the next frames where it does not show as placed (the bar's items, kept
    // beside the stage), nor the pictures of clips parked there: the pick-up that brings one in
    // tells it.
    for (std::size_t i = 0; i < ahead_.parkedBeside(); ++i)
        if ((i < farFrom || i >= farTo) && ahead[i].asPlaced) near_.push_back(pictureId(ahead[i].svg, kDrawnNow));
    escNearPictures(near_.data(), static_cast<int>(near_.size()));
}

bool WebRenderer::render(Application& app, int width, int height) {
    app.tweens().update();
    if (!invalid_ && shownApp_ == &app && shownRevision_ == app.revision() && shownWidth_ == width &&
        shownHeight_ == height)
        return false;
    const bool whole = invalid_ || shownApp_ != &app;
    invalid_ = false;
    shownApp_ = &app;
    shownRevision_ = app.revision();
    shownWidth_ = width;
    shownHeight_ = height;

    ops_.clear();
    text_.clear();
    parts_.clear();
    textOps_.clear();
    layerDepth_ = 0;
    forgetState();
    width_ = width;
    height_ = height;
    stretchX_ = width / Stage::kWidth;
    stretchY_ = height / Stage::kHeight;
    if (app.root() && width > 0 && height > 0) {
        const Matrix stretch{stretchX_, 0, 0, stretchY_, 0, 0};
        drawClip(*app.root(), stretch, 1);
        // The services' views (house adverts, the rating prompt) lie above the main timeline.
        if (app.overlay()) drawClip(*app.overlay(), stretch, 1);
    }
    std::vector<DrawnPart> prints;
    prints.reserve(parts_.size());
    for (const Part& p : parts_) prints.push_back({p.bounds, p.print});
    area_.update(std::move(prints), width, height, whole);
    bitmaps_.dropDead(escDropBitmap);
    if (area_.empty()) return false;
    // Only the parts over the changed area, each with its own transform and alpha: a picture, bitmap
    // or text on its own gets its commands only now, so a small change costs what it shows.
    drawn_.clear();
    for (const Part& p : parts_) {
        if (!area_.touches(p.bounds)) continue;
        if (!p.own) {
            drawn_.insert(drawn_.end(), ops_.begin() + p.begin, ops_.begin() + p.end);
            continue;
        }
        const Matrix& m = p.matrix;
        drawn_.insert(drawn_.end(), {double(kSetTransform), m.a, m.b, m.c, m.d, m.tx, m.ty, double(kSetAlpha), p.alpha});
        ownCommands(*p.own, drawn_);
    }
    clip_.clear();
    for (const Rect& r : area_.rects()) clip_.insert(clip_.end(), {r.x, r.y, r.w, r.h});
    escDrawFrame(drawn_.data(), static_cast<int>(drawn_.size()), text_.data(), static_cast<int>(text_.size()), width,
                 height, static_cast<int>(background), app.root() ? app.root()->frame() : 0, clip_.data(),
                 static_cast<int>(area_.rects().size()));
    return true;
}

void WebRenderer::beginPart() {
    if (layerDepth_ > 0) return;
    forgetState();
    partBegin_ = ops_.size();
    textOps_.clear();
}

void WebRenderer::endPart(const Rect& bounds) {
    if (layerDepth_ > 0) return;
    // The print of the layer's commands, with the texts themselves in place of where they lie in
    // this frame's text buffer.
    PrintMixer print;
    std::size_t text = 0;
    for (std::size_t i = partBegin_; i < ops_.size(); ++i) {
        if (text < textOps_.size() && textOps_[text] == i) {
            const auto at = static_cast<std::size_t>(ops_[i]), length = static_cast<std::size_t>(ops_[i + 1]);
            print.add(text_.data() + at, length);
            ++i;
            ++text;
            continue;
        }
        print.add(ops_[i]);
    }
    parts_.push_back({partBegin_, ops_.size(), padded(bounds), print.value(), nullptr, {}, 1});
}

void WebRenderer::drawClip(const Clip& c, const Matrix& parent, double alpha) {
    const std::optional<DrawState> state = drawStateOf(c, parent, alpha);
    if (!state) return;
    const Matrix& m = state->matrix;
    const double a = state->alpha;
    if (!c.filters().empty()) {
        double margin = 0;
        for (const Filter& f : c.filters()) {
            const FilterSpread s = spreadOf(f);
            margin += 3 * std::max(sigma(s.x, s.quality, stretchX_), sigma(s.y, s.quality, stretchY_)) + 1;
        }
        drawLayer(c, static_cast<int>(std::ceil(margin)), a, true, [&] { drawContent(c, m, 1); });
        return;
    }
    // Fading several overlapping parts one by one would show them through each other.
    const std::size_t parts = c.children().size() + (c.kind() != ItemKind::Clip ? 1 : 0);
    if (a < 1 && parts > 1) {
        drawLayer(c, 0, a, false, [&] { drawContent(c, m, 1); });
        return;
    }
    drawContent(c, m, a);
}

template <typename Draw>
void WebRenderer::drawLayer(const Clip& c, int margin, double alpha, bool filtered, Draw draw) {
    const Rect s = c.stageBounds();
    if (s.empty()) return;
    // Whole device pixels, cut to the canvas grown by the margin (content just outside can still
    // blur into view).
    const double l = std::max(std::floor(s.x * stretchX_) - margin, -1.0 * margin);
    const double t = std::max(std::floor(s.y * stretchY_) - margin, -1.0 * margin);
    const double r = std::min(std::ceil((s.x + s.w) * stretchX_) + margin, double(width_ + margin));
    const double b = std::min(std::ceil((s.y + s.h) * stretchY_) + margin, double(height_ + margin));
    if (r <= l || b <= t) return;
    beginPart();
    ++layerDepth_;
    ops_.insert(ops_.end(), {double(kBeginLayer), l, t, r - l, b - t});
    forgetState();
    draw();
    ops_.insert(ops_.end(), {double(kEndLayer), alpha, filtered ? double(c.filters().size()) : 0.0});
    if (filtered) {
        for (const Filter& f : c.filters()) {
            if (const auto* blur = std::get_if<BlurFilter>(&f)) {
                ops_.insert(ops_.end(), {double(kBlurFilter), sigma(blur->blurX, blur->quality, stretchX_),
                                         sigma(blur->blurY, blur->quality, stretchY_)});
            } else {
                const auto& g = std::get<GlowFilter>(f);
                ops_.insert(ops_.end(), {double(kGlowFilter), double(g.color), std::clamp(g.alpha, 0.0, 1.0),
                                         sigma(g.blurX, g.quality, stretchX_), sigma(g.blurY, g.quality, stretchY_),
                                         std::max(0.0, g.strength)});
            }
        }
    }
    forgetState();
    --layerDepth_;
    endPart({l, t, r - l, b - t});
}

void WebRenderer::drawContent(const Clip& c, const Matrix& m, double alpha) {
    if (c.kind() != ItemKind::Clip) drawOwn(c, m, alpha);
    for (const ClipPtr& child : c.children()) drawClip(*child, m, alpha);
}

std::optional<Rect> WebRenderer::ownExtent(const Clip& c) {
    if (c.kind() == ItemKind::Text) {
        const TextStyle& style = c.textStyle();
        if (c.text().empty() || style.size <= 0) return std::nullopt;
        return textExtent(c.text(), c.box(), style);
    }
    if (const auto& bitmap = c.bitmap()) {
        const int w = bitmap->width, h = bitmap->height;
        if (w <= 0 || h <= 0 || bitmap->pixels.size() < static_cast<std::size_t>(w) * h) return std::nullopt;
        return Rect{0, 0, double(w), double(h)};
    }
    if (c.svg().empty() || c.box().empty()) return std::nullopt;
    return c.box();
}

std::uint64_t WebRenderer::ownPrint(const Clip& c, const Matrix& m, double alpha) {
    PrintMixer print;
    print.add(m).add(alpha);
    if (c.kind() == ItemKind::Text) {
        const TextStyle& style = c.textStyle();
        print.add(std::uint64_t(1)).add(c.text()).add(c.box()).add(style.size).add(std::uint64_t(style.color));
        return print.add(style.align).add(style.font).value();
    }
    // A bitmap by its id, never given twice, not by its address, which a later bitmap may take.
    if (const auto& bitmap = c.bitmap())
        return print.add(std::uint64_t(2)).add(std::uint64_t(bitmapId(bitmap))).add(std::uint64_t(c.smoothing())).value();
    // The picture by where the library keeps its path: the same for the application's life, and
    // cheaper than the path's characters.
    return print.add(std::uint64_t(3)).add(std::uint64_t(reinterpret_cast<std::uintptr_t>(&c.svg())))
        .add(c.box()).value();
}

void WebRenderer::drawOwn(const Clip& c, const Matrix& m, double alpha) {
    const std::optional<Rect> extent = ownExtent(c);
    if (!extent) return;
    if (layerDepth_ > 0) {
        setState(m, alpha);
        ownCommands(c, ops_);
        return;
    }
    parts_.push_back({0, 0, padded(m.apply(*extent)), ownPrint(c, m, alpha), &c, m, alpha});
}

void WebRenderer::ownCommands(const Clip& c, std::vector<double>& out) {
    if (c.kind() == ItemKind::Text) {
        const TextStyle& style = c.textStyle();
        const Rect box = c.box();
        const auto textAt = static_cast<double>(text_.size());
        text_ += c.text();
        const auto fontAt = static_cast<double>(text_.size());
        text_ += style.font;
        if (layerDepth_ > 0) {
            textOps_.push_back(out.size() + 1);
            textOps_.push_back(out.size() + 3);
        }
        out.insert(out.end(), {double(kText), textAt, double(c.text().size()), fontAt, double(style.font.size()),
                               box.x, box.y, box.w, style.size, double(style.color), double(alignCode(style.align))});
        return;
    }
    if (const auto& bitmap = c.bitmap()) {
        out.insert(out.end(), {double(kBitmap), double(bitmapId(bitmap)), c.smoothing() ? 1.0 : 0.0});
        return;
    }
    const Rect box = c.box();
    out.insert(out.end(), {double(kPicture), double(pictureId(c.svg(), kDrawnNow)), box.x, box.y, box.w, box.h});
}

void WebRenderer::setState(const Matrix& m, double alpha) {
    const bool sameMatrix = stateKnown_ && m == lastMatrix_;
    if (!sameMatrix) ops_.insert(ops_.end(), {double(kSetTransform), m.a, m.b, m.c, m.d, m.tx, m.ty});
    if (!stateKnown_ || alpha != lastAlpha_) ops_.insert(ops_.end(), {double(kSetAlpha), alpha});
    stateKnown_ = true;
    lastMatrix_ = m;
    lastAlpha_ = alpha;
}

int WebRenderer::pictureId(const std::string& path, int group) {
    auto [it, added] = pictures_.try_emplace(path, static_cast<int>(pictures_.size()) + 1);
    if (added) escDefinePicture(it->second, path.c_str(), group);
    return it->second;
}

int WebRenderer::bitmapId(const std::shared_ptr<const Bitmap>& bitmap) {
    return bitmaps_.get(
        bitmap,
        [this](const Bitmap& b) {
            const int id = nextBitmapId_++;
            const std::vector<unsigned char> rgba = straightRgba(b);
            escDefineBitmap(id, b.width, b.height, rgba.data());
            return id;
        },
        escDropBitmap);
}

}  // namespace esc
