#include "platform/render/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>

#include "platform/runtime/changed_area.hpp"
#include "platform/runtime/draw_state.hpp"
#include "platform/render/filter_effects.hpp"
#include "platform/runtime/stage.hpp"

namespace esc {
namespace {

// What a surface last showed, kept on the surface itself so that it goes when the surface does.
struct Shown {
    const Application* app = nullptr;
    std::uint64_t revision = 0;
    ChangedArea area;
};
const cairo_user_data_key_t kShownKey{};

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

Rect intersect(const Rect& a, const Rect& b) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.x + a.w, b.x + b.w), bt = std::min(a.y + a.h, b.y + b.h);
    return {l, t, r - l, bt - t};
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::string picturePath(const std::string& svgDir, const std::string& svg) {
    return svgDir.empty() ? svg : svgDir + "/" + svg;
}

std::string fontDirBeside(std::string svgDir) {
    while (svgDir.size() > 1 && svgDir.back() == '/') svgDir.pop_back();
    return (std::filesystem::path(svgDir).parent_path() / "font").string();
}

bool sameShape(cairo_surface_t* s, int width, int height, cairo_format_t format) {
    return cairo_image_surface_get_width(s) == width && cairo_image_surface_get_height(s) == height &&
           cairo_image_surface_get_format(s) == format;
}

void dropShape(const SpriteShape* shape) { delete shape; }

// The premultiplied pixel Cairo makes of `colour` painted at `alpha`, found by letting it paint one
// pixel, so that a fill by hand gives the very values Cairo's own drawing would.
std::uint32_t fadedColour(std::uint32_t colour, double alpha) {
    thread_local std::uint32_t lastColour = 0, lastFaded = 0;
    thread_local double lastAlpha = -1;
    if (colour == lastColour && alpha == lastAlpha) return lastFaded;
    std::uint32_t from = colour, to = 0;
    cairo_surface_t* source =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&from), CAIRO_FORMAT_ARGB32, 1, 1, 4);
    cairo_surface_t* target =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&to), CAIRO_FORMAT_ARGB32, 1, 1, 4);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    lastColour = colour;
    lastAlpha = alpha;
    lastFaded = to;
    return to;
}

void paintBackground(cairo_t* cr, std::uint32_t colour) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, (colour >> 16 & 0xff) / 255.0, (colour >> 8 & 0xff) / 255.0, (colour & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

Renderer::~Renderer() {
    bitmaps_.clear(cairo_surface_destroy);
    spriteShapes_.clear(dropShape);
    if (beneath_) cairo_surface_destroy(beneath_);
}

cairo_surface_t* Renderer::bitmapSurface(const std::shared_ptr<const Bitmap>& bitmap) {
    return bitmaps_.get(
        bitmap,
        [](const Bitmap& b) {
            // Cairo only reads a source surface, so wrapping the shared pixels is safe.
            auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(b.pixels.data()));
            return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, b.width, b.height, b.width * 4);
        },
        cairo_surface_destroy);
}

bool Renderer::render(Application& app, cairo_surface_t* target) {
    app.tweens().update();
    auto* shown = static_cast<Shown*>(cairo_surface_get_user_data(target, &kShownKey));
    if (shown && shown->app == &app && shown->revision == app.revision() && !sharpened_) {
        still_ = true;
        return false;
    }
    still_ = false;
    sharpened_ = false;
    const bool fresh = !shown || shown->app != &app || background != shownBackground_;
    if (!shown) {
        shown = new Shown;
        cairo_surface_set_user_data(target, &kShownKey, shown, [](void* p) { delete static_cast<Shown*>(p); });
    }
    shown->app = &app;
    shown->revision = app.revision();
    shownBackground_ = background;

    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    if (&app != lastApp_) {
        runs_.clear();  // stamps are another application's revisions
    }
    if (&app != lastApp_ || std::pair{width, height} != lastSize_) {
        lastScales_.clear();
        pictures_.fitToScreen(width, height);
    }
    lastApp_ = &app;
    lastSize_ = {width, height};
    text_.setFontDir(fontDir_.empty() ? fontDirBeside(app.library().svgDir()) : fontDir_);

    Frame f{nullptr, app.library().svgDir(), width / Stage::kWidth, height / Stage::kHeight,
            {0, 0, double(width), double(height)}};
    parts_.clear();
    lastSprites_.swap(sprites_);
    sprites_.clear();
    lastSpriteBounds_.swap(spriteBounds_);
    spriteBounds_.clear();
    lastRuns_.swap(runs_);
    runs_.clear();
    beneathWanted_ = 0;  // asked for by a frame that draws, of the parts it lists
    unsteady_.clear();
    shownBefore_.clear();
    steps_.clear();
    if (app.root() && width > 0 && height > 0) {
        const Matrix stretch{f.stretchX, 0, 0, f.stretchY, 0, 0};
        collecting_ = true;
        collect(f, *app.root(), stretch, 1, parts_);
        // The services' views (house adverts, the rating prompt) lie above the main timeline.
        if (app.overlay()) collect(f, *app.overlay(), stretch, 1, parts_);
        collecting_ = false;
    }
    lastScales_.swap(scales_);
    scales_.clear();
    ChangedArea& area = shown->area;
    spareParts_ = area.update(drawnParts(parts_.size()), width, height, fresh);
    changed_ = area.rects();
    if (area.empty()) return false;

    f.cr = cairo_create(target);
    // Only the 32-bit formats hold pixels the hand blend knows.
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
        cutIntoBands(target, area.rects(), byHand_);
        f.byHand = &byHand_;
    }
    if (!area.whole()) {
        for (const Rect& r : area.rects()) cairo_rectangle(f.cr, r.x, r.y, r.w, r.h);
        cairo_clip(f.cr);
    }
    drawnRevision_ = app.revision();
    const std::size_t floor = occlude(area, parts_.size(), hidden_, byHand_);
    const std::size_t beneath = fillBeneath(f, area, target, floor);
    for (std::size_t i = beneath; i < parts_.size(); ++i)
        if (!hidden_[i] && area.touches(parts_[i].bounds)) {
            byHand_.from = i + 1;
            drawPart(f, parts_[i]);
        }
    byHand_.covers.clear();
    byHand_.from = static_cast<std::size_t>(-1);
    backToCairo(f);
    cairo_destroy(f.cr);
    cairo_surface_flush(target);
    auto ownPicture = [](const Part& p) {
        return p.kind == PartKind::Own && p.clip->kind() == ItemKind::Picture && !p.clip->bitmap();
    };
    // A hidden picture keeps its raster, and is stepped to a new size, as if drawn; none is made for it.
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (hidden_[i] && ownPicture(parts_[i])) {
            const Part& p = parts_[i];
            rasterFor(picturePath(f.svgDir, p.clip->svg()), p.clip->box(), p.matrix, unsteady_.count(p.clip) == 0,
                      shownBefore_.count(p.clip) != 0, false);
        }
    // Over budget, the rasters of pictures still shown but not drawn this frame are kept too.
    if (pictures_.bytes() > pictures_.budget())
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            const Part& p = parts_[i];
            if (ownPicture(p) && !hidden_[i] && (i < beneath || !area.touches(p.bounds)))
                rasterFor(picturePath(f.svgDir, p.clip->svg()), p.clip->box(), p.matrix, unsteady_.count(p.clip) == 0,
                          true);
        }
    pictures_.endFrame();
    bitmaps_.dropDead(cairo_surface_destroy);
    spriteShapes_.dropDead(dropShape);
    return true;
}

std::vector<DrawnPart> Renderer::drawnParts(std::size_t count) {
    // Into the lists of a frame before, whose pieces hold room for as many again.
    std::vector<DrawnPart> prints = std::move(spareParts_);
    prints.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Part& p = parts_[i];
        prints[i].bounds = p.bounds;
        prints[i].print = p.print;
        std::vector<Rect>& pieces = prints[i].pieces;
        // Sized first, then filled: a frame of snow lists thousands.
        pieces.resize(p.spriteCount);
        std::copy_n(spriteBounds_.begin() + static_cast<std::ptrdiff_t>(p.firstSprite), p.spriteCount, pieces.begin());
    }
    return prints;
}

std::uint64_t Renderer::leadPrint(std::size_t count) const {
    PrintMixer print;
    print.add(std::uint64_t(background));
    for (std::size_t i = 0; i < count; ++i) print.add(parts_[i].print).add(parts_[i].bounds);
    return print.value();
}

std::optional<Renderer::PlacedRaster> Renderer::placedRaster(const Part& p) {
    const Clip& c = *p.clip;
    if (p.kind != PartKind::Own || c.kind() != ItemKind::Picture || c.bitmap() || unsteady_.count(&c)) return std::nullopt;
    const std::optional<Rect> at = exactPlace(c.box(), p.matrix);
    if (!at) return std::nullopt;
    const std::string path = picturePath(lastApp_->library().svgDir(), c.svg());
    if (!pictures_.has(path, int(at->w), int(at->h))) return std::nullopt;
    const PictureCache::Raster* raster = pictures_.exact(path, int(at->w), int(at->h));
    if (!raster) return std::nullopt;
    return PlacedRaster{raster, *at};
}

std::optional<Rect> Renderer::coverOf(const Part& p) {
    if (p.alpha < 1) return std::nullopt;
    // A background picture held as pixels hides what lies beneath it when it is opaque and laid
    // on whole pixels at its own size.
    if (p.kind == PartKind::Own && p.clip->kind() == ItemKind::Picture && p.clip->bitmap()) {
        const auto& bitmap = p.clip->bitmap();
        if (!pixelExact(p.matrix) || !shapeOf(bitmap).opaque) return std::nullopt;
        return Rect{p.matrix.tx, p.matrix.ty, double(bitmap->width), double(bitmap->height)};
    }
    const std::optional<PlacedRaster> placed = placedRaster(p);
    if (!placed || !placed->raster->opaque) return std::nullopt;
    return placed->at;
}

std::size_t Renderer::occlude(const ChangedArea& area, std::size_t count, std::vector<bool>& hidden,
                              HandDrawing& hand) {
    hidden.assign(parts_.size(), false);
    std::vector<Rect> covers;
    hand.covers.clear();
    auto under = [&covers](const Rect& r) {
        return std::any_of(covers.begin(), covers.end(), [&r](const Rect& c) { return within(r, c); });
    };
    // Whether what the bounds hold of the changed area lies under the covers found so far.
    auto hiddenPart = [&](const Rect& bounds) {
        for (const Rect& r : area.rects()) {
            const Rect in = intersect(bounds, r);
            if (!in.empty() && !under(in)) return false;
        }
        return true;
    };
    for (std::size_t i = count; i-- > 0;) {
        const Part& p = parts_[i];
        if (!area.touches(p.bounds)) continue;
        if (!covers.empty() && hiddenPart(p.bounds)) {
            hidden[i] = true;
            continue;
        }
        const std::optional<Rect> cover = coverOf(p);
        if (!cover) continue;
        covers.push_back(*cover);
        hand.covers.push_back({i, {int(cover->x), int(cover->y), int(cover->x + cover->w), int(cover->y + cover->h)}});
        if (std::all_of(area.rects().begin(), area.rects().end(), under)) {
            for (std::size_t j = 0; j < i; ++j) hidden[j] = true;
            return i;
        }
    }
    return kUncovered;
}

std::size_t Renderer::fillBeneath(Frame& f, const ChangedArea& area, cairo_surface_t* target, std::size_t floor) {
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    beneathFormat_ = cairo_image_surface_get_format(target);
    const bool held = beneath_ && beneathCount_ > 0 && sameShape(beneath_, width, height, beneathFormat_);
    bool valid = held && beneathCount_ <= parts_.size() && leadPrint(beneathCount_) == beneathPrint_;
    const bool covered = floor != kUncovered;
    // Something moves beneath a translucent curtain over the whole area (a lid slides open as the
    // scene fades out): all that lies beneath the curtain is kept as a copy, brought up to date
    // where it changed, so the frame lays the curtain over the copy instead of drawing it all. So
    // too the frame after the curtain went, or any whole frame in which the copy went stale only
    // in part.
    std::optional<std::size_t> curtainAt = area.whole() ? curtainOver(area) : std::nullopt;
    if (curtainAt && covered && *curtainAt <= floor) curtainAt.reset();  // an opaque curtain is a cover
    // Not under an opaque cover that hides the copy: its pictures may have no raster yet.
    const std::size_t refreshed = curtainAt ? *curtainAt : std::min(beneathCount_, parts_.size());
    if (!valid && held && area.whole() && refreshed > 0 && (!covered || refreshed > floor))
        valid = refreshBeneath(refreshed);
    // A frame that drew everything while its first parts held still since the last frame asks
    // for a copy of them, made in the idle time after it (keepBeneath), when something above
    // them changed: the next frames that change only what lies above (a curtain's alpha, the
    // flakes) then copy it instead of drawing it again. A copy of fewer parts is made again.
    // Beneath a curtain, all that lies under it is kept, changing or not.
    // So too beneath a picture being zoomed over a screen that holds still (an item opening in the
    // close-up panel): the zoom's next frames copy what lies beneath it where it was and is,
    // instead of drawing the panel's pictures there again.
    const std::size_t lead = area.steadyLead(), wanted = curtainAt && *curtainAt > lead ? *curtainAt : lead;
    const bool zooming =
        lead < parts_.size() && parts_[lead].kind == PartKind::Own && unsteady_.count(parts_[lead].clip) != 0;
    beneathWanted_ = (area.whole() || zooming) && wanted > 0 && wanted < parts_.size() &&
                             (!valid || wanted > beneathCount_)
                         ? wanted
                         : 0;
    // A whole frame under an opaque cover (the fade curtain while the next scene comes in beneath
    // it) draws nothing of what lies under it, and asks for a copy of that instead, for when the
    // cover fades. Not again once two such copies in a row went stale by the next frame (snow
    // under a card; a new scene may take two frames to come in).
    if (std::exchange(keptUnderCover_, false)) staleCoverCopies_ = valid ? 0 : staleCoverCopies_ + 1;
    if (!covered || lead >= floor) staleCoverCopies_ = 0;
    if (covered && area.whole() && floor > 0 && lead < floor && staleCoverCopies_ < 2 &&
        !(valid && beneathCount_ >= floor)) {
        beneathWanted_ = floor;
        keptUnderCover_ = true;
    }
    if (!valid || (covered && beneathCount_ <= floor)) {
        if (covered) return floor;
        fillBackground(f);
        return 0;
    }
    if (!f.byHand) {
        cairo_set_operator(f.cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(f.cr, beneath_, 0, 0);
        cairo_paint(f.cr);
        cairo_set_operator(f.cr, CAIRO_OPERATOR_OVER);
        return beneathCount_;
    }
    // By hand, and a one-coloured curtain over all of the area laid over the copy as it is copied:
    // one pass over the pixels instead of two.
    std::optional<std::uint32_t> curtain;
    if (beneathCount_ < parts_.size() && !hidden_[beneathCount_])
        if (const std::optional<PlacedRaster> next = placedRaster(parts_[beneathCount_]);
            next && next->raster->oneColour &&
            std::all_of(area.rects().begin(), area.rects().end(), [&](const Rect& r) { return within(r, next->at); }))
            curtain = parts_[beneathCount_].alpha >= 1 ? next->raster->colour
                                                       : fadedColour(next->raster->colour, parts_[beneathCount_].alpha);
    startByHand(f);
    const PixelView kept{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(beneath_)),
                         cairo_image_surface_get_stride(beneath_) / 4, width, height};
    f.byHand->from = beneathCount_ + (curtain ? 1 : 0);
    for (const auto& band : f.byHand->bands)
        for (const PixelBox& box : band)
            uncovered(*f.byHand, box, [&](const PixelBox& piece) {
                if (curtain) blendColour(f.byHand->pixels, *curtain, piece, kept);
                else copyPixels(f.byHand->pixels, kept, 0, 0, piece);
            });
    return beneathCount_ + (curtain ? 1 : 0);
}

void Renderer::fillBackground(Frame& f) {
    if (!f.byHand || cairo_image_surface_get_format(f.byHand->surface) != CAIRO_FORMAT_ARGB32) {
        paintBackground(f.cr, background);
        return;
    }
    startByHand(f);
    f.byHand->from = 0;
    for (const auto& band : f.byHand->bands)
        for (const PixelBox& box : band)
            uncovered(*f.byHand, box, [&](const PixelBox& piece) {
                blendColour(f.byHand->pixels, 0xff000000u | background, piece);
            });
}

std::optional<std::size_t> Renderer::curtainOver(const ChangedArea& area) {
    for (std::size_t i = parts_.size(); i-- > 0;) {
        const Part& p = parts_[i];
        if (hidden_[i] || !area.touches(p.bounds)) continue;
        if (const std::optional<PlacedRaster> placed = placedRaster(p);
            placed && placed->raster->oneColour && std::all_of(area.rects().begin(), area.rects().end(), [&](const Rect& r) {
                return within(r, placed->at);
            }))
            return i;
    }
    return std::nullopt;
}

std::size_t Renderer::beneathAnyCurtain() {
    const Rect all{0, 0, double(lastSize_.first), double(lastSize_.second)};
    for (std::size_t i = parts_.size(); i-- > 0;)
        if (const std::optional<PlacedRaster> placed = placedRaster(parts_[i]);
            placed && placed->raster->oneColour && within(all, placed->at))
            return i;
    return parts_.size();
}

bool Renderer::refreshBeneath(std::size_t count) {
    const auto [width, height] = lastSize_;
    // The background is beneath all the parts: when it changed, all of the copy did.
    spareParts_ = beneathArea_.update(drawnParts(count), width, height, background != beneathBackground_);
    if (beneathArea_.whole()) {
        beneathCount_ = 0;  // drawing the frame whole is as quick; the copy is made again after it
        return false;
    }
    beneathCount_ = count;
    beneathPrint_ = leadPrint(count);
    if (beneathArea_.empty()) return true;
    // Drawn as a frame's changed area is, into the copy.
    drawIntoCopy(beneathArea_.rects(), [&](Frame& kept, HandDrawing& hand) {
        for (const Rect& r : beneathArea_.rects()) cairo_rectangle(kept.cr, r.x, r.y, r.w, r.h);
        cairo_clip(kept.cr);
        std::vector<bool> hidden;
        const std::size_t floor = occlude(beneathArea_, count, hidden, hand);
        if (floor == kUncovered) fillBackground(kept);
        for (std::size_t i = floor == kUncovered ? 0 : floor; i < count; ++i)
            if (!hidden[i] && beneathArea_.touches(parts_[i].bounds)) {
                hand.from = i + 1;
                drawPart(kept, parts_[i]);
            }
    });
    return true;
}

template <typename Draw>
void Renderer::drawIntoCopy(const std::vector<Rect>& rects, Draw draw) {
    const auto [width, height] = lastSize_;
    Frame kept{cairo_create(beneath_), lastApp_->library().svgDir(), width / Stage::kWidth, height / Stage::kHeight,
               {0, 0, double(width), double(height)}};
    HandDrawing hand;
    if (beneathFormat_ == CAIRO_FORMAT_ARGB32 || beneathFormat_ == CAIRO_FORMAT_RGB24) {
        cutIntoBands(beneath_, rects, hand);
        kept.byHand = &hand;
    }
    draw(kept, hand);
    backToCairo(kept);
    cairo_destroy(kept.cr);
    cairo_surface_flush(beneath_);
}

void Renderer::keepBeneath() {
    const std::size_t count = std::min(std::exchange(beneathWanted_, 0), parts_.size());
    const auto [width, height] = lastSize_;
    if (beneath_ && !sameShape(beneath_, width, height, beneathFormat_)) {
        cairo_surface_destroy(beneath_);
        beneath_ = nullptr;
    }
    if (!beneath_) beneath_ = cairo_image_surface_create(beneathFormat_, width, height);
    // Drawn as a whole frame is: the same operations on the same pixels.
    drawIntoCopy({{0, 0, double(width), double(height)}}, [&](Frame& kept, HandDrawing&) {
        paintBackground(kept.cr, background);
        for (std::size_t i = 0; i < count; ++i) drawPart(kept, parts_[i]);
    });
    beneathCount_ = count;
    beneathPrint_ = leadPrint(count);
    spareParts_ = beneathArea_.update(drawnParts(count), width, height, true);
    beneathBackground_ = background;
}

void Renderer::collect(const Frame& f, const Clip& c, const Matrix& parent, double alpha, std::vector<Part>& into) {
    const std::optional<DrawState> state = drawStateOf(c, parent, alpha);
    if (!state) return;
    const Matrix& m = state->matrix;
    const double a = state->alpha;
    // A clip drawn through a layer is one part: its print covers everything beneath it.
    auto layer = [&](PartKind kind, int margin) {
        std::vector<Part> inner;
        collectContent(f, c, m, 1, inner);
        PrintMixer print;
        print.add(std::uint64_t(kind)).add(a).add(std::uint64_t(margin));
        for (const Part& p : inner) print.add(p.print);
        for (const Filter& filter : c.filters()) print.add(filter);
        into.push_back({&c, m, a, kind, deviceBounds(f, c, margin), print.value()});
    };
    if (!c.filters().empty()) {
        layer(PartKind::Filtered, filterMargin(c.filters(), f.stretchX, f.stretchY));
        return;
    }
    // Fading several overlapping parts one by one would show them through each other.
    const std::size_t parts = c.children().size() + (c.kind() != ItemKind::Clip ? 1 : 0);
    if (a < 1 && parts > 1) {
        layer(PartKind::Faded, 0);
        return;
    }
    collectContent(f, c, m, a, into);
}

void Renderer::collectContent(const Frame& f, const Clip& c, const Matrix& m, double alpha, std::vector<Part>& into) {
    if (c.kind() != ItemKind::Clip) {
        if (std::optional<Part> own = ownPart(f, c, m, alpha)) into.push_back(*own);
    }
    const std::size_t count = c.children().size();
    for (std::size_t i = 0; i < count;) {
        if (const std::size_t run = collectSprites(f, c, i, m, alpha, into)) {
            i += run;
            continue;
        }
        collect(f, *c.children()[i++], m, alpha, into);
    }
}

std::size_t Renderer::collectSprites(const Frame& f, const Clip& c, std::size_t from, const Matrix& m, double alpha,
                                     std::vector<Part>& into) {
    if (alpha < 1) return 0;
    const std::size_t first = sprites_.size();
    // Unchanged since the last frame listed them in the same place: the same sprites.
    const std::uint64_t stamp = c.stamp();
    if (const auto last = lastRuns_.find(&c); stamp != 0 && last != lastRuns_.end()) {
        const SpriteRun& run = last->second;
        if (run.stamp == stamp && run.from == from && run.matrix == m && run.area == f.area) {
            const auto kept = lastSprites_.begin() + static_cast<std::ptrdiff_t>(run.firstSprite);
            sprites_.insert(sprites_.end(), kept, kept + static_cast<std::ptrdiff_t>(run.spriteCount));
            const auto keptBounds = lastSpriteBounds_.begin() + static_cast<std::ptrdiff_t>(run.firstSprite);
            spriteBounds_.insert(spriteBounds_.end(), keptBounds,
                                 keptBounds + static_cast<std::ptrdiff_t>(run.spriteCount));
            if (run.spriteCount > 0)
                into.push_back({&c, m, 1, PartKind::Sprites, run.bounds, run.print, first, run.spriteCount});
            SpriteRun& now = runs_[&c];
            now = run;
            now.firstSprite = first;
            return run.taken;
        }
    }
    const std::vector<ClipPtr>& children = c.children();
    PrintMixer print;
    print.add(std::uint64_t(4));
    double left = f.area.x + f.area.w, top = f.area.y + f.area.h, right = f.area.x, bottom = f.area.y;
    // The pass's area is in whole pixels (an offscreen pass's too: deviceBounds).
    const PixelBox area{int(f.area.x), int(f.area.y), int(f.area.x + f.area.w), int(f.area.y + f.area.h)};
    // The flakes of a layer share a few pictures: their shapes are kept at hand, by address.
    constexpr std::size_t kNear = 64;
    std::array<std::pair<const Bitmap*, const SpriteShape*>, kNear> near{};
    std::size_t i = from;
    for (; i < children.size(); ++i) {
        const Clip& s = *children[i];
        const auto& bitmap = s.bitmap();
        if (s.kind() != ItemKind::Picture || !bitmap || s.smoothing() || !s.children().empty() || !s.filters().empty())
            break;
        if (!s.visible() || !(s.alpha() > 0)) continue;  // draws nothing, as on its own
        if (s.alpha() < 1) break;
        const Matrix sm = m * s.localMatrix();
        constexpr double kLargest = std::numeric_limits<double>::max();  // not infinite, not a NaN
        if (sm.b != 0 || sm.c != 0 || !(sm.a > 0) || !(sm.d > 0) || !(sm.a * sm.d <= kLargest) ||
            !(std::abs(sm.tx) <= kLargest) || !(std::abs(sm.ty) <= kLargest))
            break;
        if (!(sm.a * sm.d > 1e-12)) continue;  // scaled to nothing: not drawn, as on its own
        // The bounds a bitmap drawn on its own has (ownPart), in whole pixels.
        const int x0 = std::max(area.x0, floorToPixel(sm.tx) - 1), y0 = std::max(area.y0, floorToPixel(sm.ty) - 1);
        const int x1 = std::min(area.x1, ceilToPixel(sm.tx + sm.a * bitmap->width) + 1);
        const int y1 = std::min(area.y1, ceilToPixel(sm.ty + sm.d * bitmap->height) + 1);
        if (x0 >= x1 || y0 >= y1) continue;
        const Rect bounds{double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
        auto& [seen, shape] = near[reinterpret_cast<std::uintptr_t>(bitmap.get()) / alignof(Bitmap) % kNear];
        if (seen != bitmap.get()) {
            seen = bitmap.get();
            shape = &shapeOf(bitmap);
        }
        sprites_.push_back({&s, bitmap.get(), shape, sm.tx, sm.ty, sm.a, sm.d});
        spriteBounds_.push_back(bounds);
        print.add(sm.tx).add(sm.ty).add(sm.a).add(sm.d).add(std::uint64_t(reinterpret_cast<std::uintptr_t>(bitmap.get())));
        left = std::min(left, bounds.x);
        top = std::min(top, bounds.y);
        right = std::max(right, bounds.x + bounds.w);
        bottom = std::max(bottom, bounds.y + bounds.h);
    }
    if (i - from < 2) {
        sprites_.resize(first);
        spriteBounds_.resize(first);
        return 0;
    }
    const Rect bounds{left, top, right - left, bottom - top};
    if (sprites_.size() > first)
        into.push_back({&c, m, 1, PartKind::Sprites, bounds, print.value(), first, sprites_.size() - first});
    if (stamp != 0) runs_[&c] = {stamp, m, f.area, from, i - from, first, sprites_.size() - first, bounds, print.value()};
    return i - from;
}

std::optional<Renderer::Part> Renderer::ownPart(const Frame& f, const Clip& c, const Matrix& m, double alpha) {
    PrintMixer print;
    print.add(m).add(alpha);
    Rect local;
    if (c.kind() == ItemKind::Text) {
        const TextStyle& style = c.textStyle();
        if (c.text().empty() || style.size <= 0) return std::nullopt;
        local = textExtent(c.text(), c.box(), style);
        print.add(std::uint64_t(1)).add(c.text()).add(c.box()).add(style.size).add(std::uint64_t(style.color));
        print.add(style.align).add(style.font);
    } else if (const auto& bitmap = c.bitmap()) {
        local = {0, 0, double(bitmap->width), double(bitmap->height)};
        print.add(std::uint64_t(2)).add(std::uint64_t(reinterpret_cast<std::uintptr_t>(bitmap.get())));
        print.add(std::uint64_t(c.smoothing()));
    } else {
        if (c.svg().empty() || c.box().empty()) return std::nullopt;
        local = c.box();
        const std::pair<double, double> scale{std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
        auto last = lastScales_.find(&c);
        const bool steady = last == lastScales_.end() || last->second == scale;
        scales_[&c] = scale;
        if (!steady) unsteady_.insert(&c);
        // Drawing a layer lists its parts again, once the scales are this frame's.
        if (collecting_ && last != lastScales_.end()) shownBefore_.insert(&c);
        print.add(std::uint64_t(3)).add(c.svg()).add(local).add(std::uint64_t(steady));
    }
    // A pixel more on every side: smoothing reaches past the exact edge.
    const Rect r = m.apply(local);
    const double l = std::floor(r.x) - 1, t = std::floor(r.y) - 1;
    const Rect bounds = intersect({l, t, std::ceil(r.x + r.w) + 1 - l, std::ceil(r.y + r.h) + 1 - t}, f.area);
    if (bounds.empty()) return std::nullopt;
    // A picture drawn for now from a raster of another size is drawn again once its own is made.
    // One coming into view is drawn from its own, as if shown before with its own made: the next
    // frame finds it unchanged instead of drawing it again.
    if (c.kind() == ItemKind::Picture && !c.bitmap() && !unsteady_.count(&c))
        print.add(std::uint64_t(shownBefore_.count(&c) ? drawnSharp(picturePath(f.svgDir, c.svg()), local, m)
                                                       : exactPlace(local, m).has_value()));
    return Part{&c, m, alpha, PartKind::Own, bounds, print.value()};
}

bool Renderer::drawnSharp(const std::string& path, const Rect& box, const Matrix& m) {
    const std::optional<Rect> at = exactPlace(box, m);
    if (!at) return false;
    return pictures_.has(path, int(at->w), int(at->h)) || !pictures_.nearest(path, int(at->w), int(at->h));
}

void Renderer::drawPart(Frame& f, const Part& p) {
    if (p.kind == PartKind::Sprites) {
        drawSprites(f, p);
        return;
    }
    if (blendsByHand(f, p)) {
        const Matrix& m = p.matrix;
        const auto& bitmap = p.clip->bitmap();
        blendByHand(f, {p.clip, bitmap.get(), &shapeOf(bitmap), m.tx, m.ty, m.a, m.d}, p.bounds);
        return;
    }
    backToCairo(f);
    if (p.kind == PartKind::Own) drawOwn(f, *p.clip, p.matrix, p.alpha);
    else if (p.kind == PartKind::Filtered) drawFiltered(f, *p.clip, p.matrix, p.alpha);
    else drawFaded(f, *p.clip, p.matrix, p.alpha);
}

Rect Renderer::deviceBounds(const Frame& f, const Clip& c, int margin) {
    Rect s = c.stageBounds();
    if (s.empty()) return {};
    double l = std::floor(s.x * f.stretchX) - margin, t = std::floor(s.y * f.stretchY) - margin;
    double r = std::ceil((s.x + s.w) * f.stretchX) + margin, b = std::ceil((s.y + s.h) * f.stretchY) + margin;
    Rect area{f.area.x - margin, f.area.y - margin, f.area.w + 2.0 * margin, f.area.h + 2.0 * margin};
    return intersect({l, t, r - l, b - t}, area);
}

void Renderer::drawFaded(Frame& f, const Clip& c, const Matrix& m, double alpha) {
    const Rect r = deviceBounds(f, c, 0);
    if (r.empty()) return;
    cairo_save(f.cr);
    cairo_identity_matrix(f.cr);
    cairo_rectangle(f.cr, r.x, r.y, r.w, r.h);
    cairo_clip(f.cr);
    cairo_push_group(f.cr);
    // The group is a surface of Cairo's own: everything in it goes through Cairo.
    HandDrawing* byHand = std::exchange(f.byHand, nullptr);
    drawContent(f, c, m, 1);
    f.byHand = byHand;
    cairo_pop_group_to_source(f.cr);
    cairo_paint_with_alpha(f.cr, alpha);
    cairo_restore(f.cr);
}

// Draws a clip's content through its parts, as collect() lists them.
void Renderer::drawContent(Frame& f, const Clip& c, const Matrix& m, double alpha) {
    std::vector<Part> parts;
    collectContent(f, c, m, alpha, parts);
    for (const Part& p : parts) drawPart(f, p);
}

void Renderer::drawOwn(Frame& f, const Clip& c, const Matrix& m, double alpha) {
    cairo_t* cr = f.cr;
    if (c.kind() == ItemKind::Text) {
        cairo_save(cr);
        setMatrix(cr, m);
        text_.draw(cr, c.text(), c.box(), c.textStyle(), alpha);
        cairo_restore(cr);
        return;
    }
    if (const auto& bitmap = c.bitmap()) {
        const int w = bitmap->width, h = bitmap->height;
        if (w <= 0 || h <= 0 || bitmap->pixels.size() < static_cast<std::size_t>(w) * h) return;
        cairo_save(cr);
        setMatrix(cr, m);
        cairo_set_source_surface(cr, bitmapSurface(bitmap), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), c.smoothing() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    drawPicture(f, c, m, alpha);
}

void Renderer::cutIntoBands(cairo_surface_t* target, const std::vector<Rect>& rects, HandDrawing& into) {
    into.surface = target;
    into.blending = false;
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    into.pixels = {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)),
                   cairo_image_surface_get_stride(target) / 4, width, height};
    constexpr int kBand = ChangedArea::kTile;
    into.bands.resize(static_cast<std::size_t>((height + kBand - 1) / kBand));
    for (auto& band : into.bands) band.clear();
    into.whole = rects.size() == 1 && rects[0].x <= 0 && rects[0].y <= 0 && rects[0].x + rects[0].w >= width &&
                 rects[0].y + rects[0].h >= height;
    for (const Rect& r : rects) {
        const int x0 = std::max(0, int(r.x)), x1 = std::min(width, int(r.x + r.w));
        const int y0 = std::max(0, int(r.y)), y1 = std::min(height, int(r.y + r.h));
        for (int top = y0 / kBand * kBand; top < y1; top += kBand)
            into.bands[static_cast<std::size_t>(top / kBand)].push_back(
                {x0, std::max(y0, top), x1, std::min(y1, top + kBand)});
    }
}

bool Renderer::blendsByHand(const Frame& f, const Part& p) {
    if (!f.byHand || p.kind != PartKind::Own || p.alpha < 1 || p.clip->kind() == ItemKind::Text || !p.clip->bitmap())
        return false;
    const Matrix& m = p.matrix;
    if (pixelExact(m)) return true;  // smoothed or not, each pixel is copied as it is
    return !p.clip->smoothing() && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
}

bool Renderer::pixelExact(const Matrix& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty) &&
           std::abs(m.tx) < 1e9 && std::abs(m.ty) < 1e9;
}

const SpriteShape& Renderer::shapeOf(const std::shared_ptr<const Bitmap>& bitmap) {
    return *spriteShapes_.get(bitmap, [](const Bitmap& b) { return new SpriteShape(spriteShape(b)); }, dropShape);
}

void Renderer::blendByHand(Frame& f, const Sprite& s, const Rect& bounds) {
    startByHand(f);
    blendInBands(*f.byHand, s, bounds);
}

inline void Renderer::blendInBands(const HandDrawing& hand, const Sprite& s, const Rect& bounds) {
    if (hand.whole) {
        blendSprite(hand.pixels, *s.bitmap, *s.shape, s.left, s.top, s.scaleX, s.scaleY,
                    {0, 0, hand.pixels.width, hand.pixels.height});
        return;
    }
    constexpr int kBand = ChangedArea::kTile;
    const int left = int(bounds.x), right = int(bounds.x + bounds.w);
    const int first = std::max(0, int(bounds.y) / kBand);
    const int last = std::min(int(hand.bands.size()) - 1, int(bounds.y + bounds.h) / kBand);
    for (int band = first; band <= last; ++band)
        for (const PixelBox& box : hand.bands[static_cast<std::size_t>(band)])
            if (box.x0 < right && left < box.x1)
                blendSprite(hand.pixels, *s.bitmap, *s.shape, s.left, s.top, s.scaleX, s.scaleY, box);
}

void Renderer::drawSprites(Frame& f, const Part& p) {
    const std::span<const Sprite> sprites(sprites_.data() + p.firstSprite, p.spriteCount);
    if (f.byHand) {
        startByHand(f);
        const HandDrawing& hand = *f.byHand;
        if (hand.whole) {
            SpriteBatch batch(hand.pixels, {0, 0, hand.pixels.width, hand.pixels.height});
            for (const Sprite& s : sprites) batch.blend(*s.bitmap, *s.shape, s.left, s.top, s.scaleX, s.scaleY);
        } else {
            for (std::size_t s = 0; s < sprites.size(); ++s)
                blendInBands(hand, sprites[s], spriteBounds_[p.firstSprite + s]);
        }
        return;
    }
    backToCairo(f);
    for (const Sprite& s : sprites) drawOwn(f, *s.clip, {s.scaleX, 0, 0, s.scaleY, s.left, s.top}, 1);
}

bool Renderer::copyByHand(Frame& f, const PictureCache::Raster& raster, int left, int top, double alpha) {
    if (!f.byHand || !(raster.oneColour || alpha >= 1)) return false;
    HandDrawing& hand = *f.byHand;
    // Translucent pixels are laid over those of a target with alpha as Cairo would; what RGB24
    // leaves of the alpha byte is Cairo's to say.
    const bool blends = !raster.oneColour && !raster.opaque;
    if (blends && cairo_image_surface_get_format(hand.surface) != CAIRO_FORMAT_ARGB32) return false;
    startByHand(f);
    const std::uint32_t colour = alpha >= 1 ? raster.colour : fadedColour(raster.colour, alpha);
    PixelView from{};
    if (!raster.oneColour)
        from = {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(raster.surface)),
                cairo_image_surface_get_stride(raster.surface) / 4, raster.width, raster.height};
    const PixelBox place{left, top, left + raster.width, top + raster.height};
    constexpr int kBand = ChangedArea::kTile;
    const int first = std::max(0, top / kBand);
    const int last = std::min(int(hand.bands.size()) - 1, (place.y1 - 1) / kBand);
    for (int band = first; band <= last; ++band)
        for (const PixelBox& box : hand.bands[static_cast<std::size_t>(band)]) {
            const PixelBox in{std::max(box.x0, place.x0), std::max(box.y0, place.y0), std::min(box.x1, place.x1),
                              std::min(box.y1, place.y1)};
            if (in.empty()) continue;
            uncovered(hand, in, [&](const PixelBox& piece) {
                if (raster.oneColour) blendColour(hand.pixels, colour, piece);
                else if (blends) blendPixels(hand.pixels, from, left, top, piece);
                else copyPixels(hand.pixels, from, left, top, piece);
            });
        }
    return true;
}

template <typename Draw>
void Renderer::uncovered(const HandDrawing& hand, const PixelBox& box, Draw draw) {
    // Few pictures are opaque, so a frame has a handful of covers at most.
    constexpr std::size_t kMost = 16;
    std::pair<int, int> spans[kMost];
    std::size_t n = 0;
    for (const HandDrawing::Cover& c : hand.covers)
        if (c.part >= hand.from && c.box.y0 <= box.y0 && c.box.y1 >= box.y1 && c.box.x0 < box.x1 &&
            box.x0 < c.box.x1 && n < kMost)
            spans[n++] = {c.box.x0, c.box.x1};
    std::sort(spans, spans + n);
    int x = box.x0;
    for (std::size_t i = 0; i < n && x < box.x1; ++i) {
        if (spans[i].first > x) draw(PixelBox{x, box.y0, std::min(spans[i].first, box.x1), box.y1});
        x = std::max(x, spans[i].second);
    }
    if (x < box.x1) draw(PixelBox{x, box.y0, box.x1, box.y1});
}

void Renderer::startByHand(Frame& f) {
    if (f.byHand->blending) return;
    cairo_surface_flush(f.byHand->surface);
    f.byHand->blending = true;
}

void Renderer::backToCairo(Frame& f) {
    if (!f.byHand || !f.byHand->blending) return;
    cairo_surface_mark_dirty(f.byHand->surface);
    f.byHand->blending = false;
}

std::optional<Rect> Renderer::exactPlace(const Rect& box, const Matrix& m) {
    // Upright and holding still: a raster of the exact size, copied to whole pixels, costs a
    // fraction of a filtered, scaled one. Edges are rounded, not sizes, so that pictures placed
    // edge to edge still meet.
    if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return std::nullopt;
    const double left = std::round(m.a * box.x + m.tx), top = std::round(m.d * box.y + m.ty);
    const double w = std::round(m.a * (box.x + box.w) + m.tx) - left;
    const double h = std::round(m.d * (box.y + box.h) + m.ty) - top;
    if (w >= 1 && h >= 1 && w <= PictureCache::kMaxSide && h <= PictureCache::kMaxSide) return Rect{left, top, w, h};
    return std::nullopt;
}

Renderer::PictureRaster Renderer::rasterFor(const std::string& path, const Rect& box, const Matrix& m, bool steady,
                                            bool resized, bool make) {
    // A frame does not wait for the rasteriser: a picture on screen that changes size is drawn from
    // the raster of it nearest its new size, scaled, until its own is made in idle time. One that
    // comes into view is drawn from its own (warming has it ready), as is a picture with no
    // raster at all.
    auto drawn = [&](int w, int h, std::optional<Point> copyAt) -> PictureRaster {
        if (resized && !pictures_.has(path, w, h))
            if (const PictureCache::Raster* near = pictures_.nearest(path, w, h)) {
                steps_.push_back({path, w, h});
                return {near, std::nullopt};
            }
        if (!make && !pictures_.has(path, w, h)) return {};
        return {pictures_.exact(path, w, h), copyAt};
    };
    if (steady)
        if (const std::optional<Rect> at = exactPlace(box, m)) return drawn(int(at->w), int(at->h), Point{at->x, at->y});
    if (!(box.w > 0 && box.h > 0)) return {};
    const auto [w, h] = PictureCache::sizeFor(box.w, box.h, std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    return drawn(w, h, std::nullopt);
}

void Renderer::drawPicture(Frame& f, const Clip& c, const Matrix& m, double alpha) {
    const Rect box = c.box();
    if (c.svg().empty() || box.empty()) return;
    cairo_t* cr = f.cr;
    const auto [raster, copyAt] =
        rasterFor(picturePath(f.svgDir, c.svg()), box, m, unsteady_.count(&c) == 0, shownBefore_.count(&c) != 0);
    if (!raster) return;
    if (copyAt) {
        if (copyByHand(f, *raster, int(copyAt->x), int(copyAt->y), alpha)) return;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, pictures_.surfaceOf(*raster), copyAt->x, copyAt->y);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    setMatrix(cr, m);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, box.w / raster->width, box.h / raster->height);
    cairo_set_source_surface(cr, pictures_.surfaceOf(*raster), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void Renderer::listAhead(const Application& app) {
    const std::string& svgDir = app.library().svgDir();
    // On screen: kept through the warming that follows.
    for (const PlacedPicture& p : aheadList_.shown()) {
        const Ahead here{picturePath(svgDir, p.svg), p.box, p.matrix};
        warmSize(here, [&](int w, int h) { pictures_.has(here.path, w, h); });
    }
    ahead_.clear();
    const std::vector<PlacedPicture>& ahead = aheadList_.ahead();
    for (auto it = ahead.rbegin(); it != ahead.rend(); ++it)
        ahead_.push_back({picturePath(svgDir, it->svg), it->box, it->matrix});
    // From here, what the screen shows and what is warmed for it are kept; older rasters may go.
    // What the last frame drew counts as shown: a picture in motion is drawn from a raster of
    // another size than its resting one, and the next frame wants it again.
    aheadSince_ = pictures_.frame() - 1;
}

template <typename Use>
void Renderer::warmSize(const Ahead& a, Use use) {
    if (const std::optional<Rect> at = exactPlace(a.box, a.matrix)) {
        use(int(at->w), int(at->h));
        return;
    }
    if (!(a.box.w > 0 && a.box.h > 0)) return;
    const auto [w, h] = PictureCache::sizeFor(a.box.w, a.box.h, std::hypot(a.matrix.a, a.matrix.b),
                                              std::hypot(a.matrix.c, a.matrix.d));
    use(w, h);
}

bool Renderer::warm(const Application& app, const std::function<bool()>& more) {
    if (&app != lastApp_ || !app.root() || lastSize_.first <= 0 || lastSize_.second <= 0) return false;
    const Matrix stretch{lastSize_.first / Stage::kWidth, 0, 0, lastSize_.second / Stage::kHeight, 0, 0};
    if (aheadList_.follow(app, stretch)) listAhead(app);
    // First the copy of the scene beneath that the last frame asked for, while the display list
    // is still the one it drew (its parts point into it).
    if (beneathWanted_ && app.revision() != drawnRevision_) beneathWanted_ = 0;
    if (beneathWanted_ && more()) keepBeneath();
    // Then the steps of the pictures in motion on screen, drawn from a raster of another size.
    while (!steps_.empty() && more()) {
        const Step step = std::move(steps_.back());
        steps_.pop_back();
        if (pictures_.has(step.path, step.width, step.height)) continue;
        // What is on screen comes before what is warmed ahead; the last frame's rasters stay.
        const std::size_t bytes = std::size_t(step.width) * std::size_t(step.height) * 4;
        pictures_.makeRoom(bytes, pictures_.frame() - 1);
        if (pictures_.exact(step.path, step.width, step.height)) sharpened_ = true;
    }
    while (!ahead_.empty() && more()) {
        const Ahead next = std::move(ahead_.back());
        ahead_.pop_back();
        bool full = false;
        warmSize(next, [&](int w, int h) {
            if (pictures_.has(next.path, w, h)) return;
            const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
            // Room is made from rasters neither on screen nor warmed since the list was made.
            if (pictures_.makeRoom(bytes, aheadSince_)) pictures_.exact(next.path, w, h);
            else full = true;
        });
        if (full) {
            ahead_.clear();
            break;
        }
    }
    // Last, while the screen holds still, a copy of all of it beneath any curtain, so that a fade
    // beginning over it lays its curtain over the copy from its first frame (the copy brought up
    // to date where the screen changed meanwhile).
    if (still_ && ahead_.empty() && steps_.empty() && app.revision() == drawnRevision_ && more()) {
        const std::size_t count = beneathAnyCurtain();
        const bool held = beneath_ && beneathCount_ > 0 && sameShape(beneath_, lastSize_.first, lastSize_.second,
                                                                       beneathFormat_);
        if (count > 0 && !(held && beneathCount_ == count && leadPrint(count) == beneathPrint_) &&
            !(held && refreshBeneath(count))) {
            beneathWanted_ = count;
            keepBeneath();
        }
    }
    return !ahead_.empty() || !steps_.empty() || beneathWanted_ > 0;
}

void Renderer::drawFiltered(Frame& f, const Clip& c, const Matrix& m, double alpha) {
    const int margin = filterMargin(c.filters(), f.stretchX, f.stretchY);
    const Rect r = deviceBounds(f, c, margin);
    if (r.empty()) return;
    const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    Bitmap content(w, h);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(content.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, w, h, w * 4);
    // The pass draws in the target's coordinates; the offset moves them onto the small surface.
    cairo_surface_set_device_offset(s, -r.x, -r.y);
    cairo_t* sub = cairo_create(s);
    Frame inner{sub, f.svgDir, f.stretchX, f.stretchY, r};
    drawContent(inner, c, m, 1);
    cairo_destroy(sub);
    cairo_surface_flush(s);
    applyFilters(content, c.filters(), f.stretchX, f.stretchY);
    cairo_surface_mark_dirty(s);
    cairo_surface_set_device_offset(s, 0, 0);

    cairo_save(f.cr);
    cairo_identity_matrix(f.cr);
    cairo_set_source_surface(f.cr, s, r.x, r.y);
    cairo_paint_with_alpha(f.cr, alpha);
    cairo_restore(f.cr);
    cairo_surface_destroy(s);
}

}  // namespace esc
