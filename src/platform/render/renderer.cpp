#include "platform/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/runtime/draw_state.hpp"
#include "platform/render/filter_effects.hpp"
#include "platform/runtime/stage.hpp"

namespace esc {
namespace {

// What a surface last showed, kept on the surface itself so that it goes when the surface does.
struct Shown {
    const Application* app = nullptr;
    std::uint64_t revision = 0;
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

std::string fontDirBeside(std::string svgDir) {
    while (svgDir.size() > 1 && svgDir.back() == '/') svgDir.pop_back();
    return (std::filesystem::path(svgDir).parent_path() / "font").string();
}

}  // namespace

Renderer::~Renderer() {
    for (auto& [key, entry] : bitmaps_) cairo_surface_destroy(entry.surface);
}

cairo_surface_t* Renderer::bitmapSurface(const std::shared_ptr<const Bitmap>& bitmap) {
    // A live bitmap is the only object at its address; an expired entry there belonged to another.
    auto it = bitmaps_.find(bitmap.get());
    if (it != bitmaps_.end() && !it->second.bitmap.expired()) return it->second.surface;
    if (it != bitmaps_.end()) cairo_surface_destroy(it->second.surface);
    // Cairo only reads a source surface, so wrapping the shared pixels is safe.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap->pixels.data()));
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap->width,
                                                             bitmap->height, bitmap->width * 4);
    bitmaps_[bitmap.get()] = BitmapSurface{bitmap, s};
    return s;
}

void Renderer::dropDeadBitmaps() {
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
        if (it->second.bitmap.expired()) {
            cairo_surface_destroy(it->second.surface);
            it = bitmaps_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Renderer::render(Application& app, cairo_surface_t* target) {
    app.tweens().update();
    auto* shown = static_cast<Shown*>(cairo_surface_get_user_data(target, &kShownKey));
    if (shown && shown->app == &app && shown->revision == app.revision()) return false;
    if (!shown) {
        shown = new Shown;
        cairo_surface_set_user_data(target, &kShownKey, shown, [](void* p) { delete static_cast<Shown*>(p); });
    }
    shown->app = &app;
    shown->revision = app.revision();

    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    if (&app != lastApp_ || std::pair{width, height} != lastSize_) {
        lastScales_.clear();
        pictures_.fitToScreen(width, height);
    }
    lastApp_ = &app;
    lastSize_ = {width, height};
    text_.setFontDir(fontDir_.empty() ? fontDirBeside(app.library().svgDir()) : fontDir_);
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, (background >> 16 & 0xff) / 255.0, (background >> 8 & 0xff) / 255.0,
                         (background & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (app.root() && width > 0 && height > 0) {
        Frame f{cr, app.library().svgDir(), width / Stage::kWidth, height / Stage::kHeight,
                {0, 0, double(width), double(height)}};
        const Matrix stretch{f.stretchX, 0, 0, f.stretchY, 0, 0};
        drawClip(f, *app.root(), stretch, 1);
        // The services' views (house adverts, the rating prompt) lie above the main timeline.
        if (app.overlay()) drawClip(f, *app.overlay(), stretch, 1);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);
    pictures_.endFrame();
    dropDeadBitmaps();
    lastScales_.swap(scales_);
    scales_.clear();
    return true;
}

Rect Renderer::deviceBounds(const Frame& f, const Clip& c, int margin) {
    Rect s = c.stageBounds();
    if (s.empty()) return {};
    double l = std::floor(s.x * f.stretchX) - margin, t = std::floor(s.y * f.stretchY) - margin;
    double r = std::ceil((s.x + s.w) * f.stretchX) + margin, b = std::ceil((s.y + s.h) * f.stretchY) + margin;
    Rect area{f.area.x - margin, f.area.y - margin, f.area.w + 2.0 * margin, f.area.h + 2.0 * margin};
    return intersect({l, t, r - l, b - t}, area);
}

void Renderer::drawClip(Frame& f, const Clip& c, const Matrix& parent, double alpha) {
    const std::optional<DrawState> state = drawStateOf(c, parent, alpha);
    if (!state) return;
    const Matrix& m = state->matrix;
    const double a = state->alpha;
    if (!c.filters().empty()) {
        drawFiltered(f, c, m, a);
        return;
    }
    // Fading several overlapping parts one by one would show them through each other.
    std::size_t parts = c.children().size() + (c.kind() != ItemKind::Clip ? 1 : 0);
    if (a < 1 && parts > 1) {
        Rect r = deviceBounds(f, c, 0);
        if (r.empty()) return;
        cairo_save(f.cr);
        cairo_identity_matrix(f.cr);
        cairo_rectangle(f.cr, r.x, r.y, r.w, r.h);
        cairo_clip(f.cr);
        cairo_push_group(f.cr);
        drawContent(f, c, m, 1);
        cairo_pop_group_to_source(f.cr);
        cairo_paint_with_alpha(f.cr, a);
        cairo_restore(f.cr);
        return;
    }
    drawContent(f, c, m, a);
}

void Renderer::drawContent(Frame& f, const Clip& c, const Matrix& m, double alpha) {
    if (c.kind() != ItemKind::Clip) drawOwn(f, c, m, alpha);
    for (const ClipPtr& child : c.children()) drawClip(f, *child, m, alpha);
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
        cairo_pattern_set_filter(cairo_get_source(cr), c.smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    drawPicture(f, c, m, alpha);
}

Renderer::PictureRaster Renderer::rasterFor(const std::string& path, const Rect& box, const Matrix& m, bool steady) {
    // Upright and holding still: a raster of the exact size, copied to whole pixels, costs a
    // fraction of a filtered, scaled one. Edges are rounded, not sizes, so that pictures placed
    // edge to edge still meet.
    if (steady && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        const double left = std::round(m.a * box.x + m.tx), top = std::round(m.d * box.y + m.ty);
        const double w = std::round(m.a * (box.x + box.w) + m.tx) - left;
        const double h = std::round(m.d * (box.y + box.h) + m.ty) - top;
        if (w >= 1 && h >= 1 && w <= PictureCache::kMaxSide && h <= PictureCache::kMaxSide)
            return {pictures_.exact(path, int(w), int(h)), Point{left, top}};
    }
    return {pictures_.get(path, box.w, box.h, std::hypot(m.a, m.b), std::hypot(m.c, m.d)), std::nullopt};
}

void Renderer::drawPicture(Frame& f, const Clip& c, const Matrix& m, double alpha) {
    const Rect box = c.box();
    if (c.svg().empty() || box.empty()) return;
    cairo_t* cr = f.cr;
    const std::string path = f.svgDir.empty() ? c.svg() : f.svgDir + "/" + c.svg();
    const std::pair<double, double> scale{std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
    auto last = lastScales_.find(&c);
    const bool steady = last == lastScales_.end() || last->second == scale;
    scales_[&c] = scale;

    const auto [raster, copyAt] = rasterFor(path, box, m, steady);
    if (!raster) return;
    if (copyAt) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, raster->surface, copyAt->x, copyAt->y);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    setMatrix(cr, m);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, box.w / raster->width, box.h / raster->height);
    cairo_set_source_surface(cr, raster->surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

namespace {

// The pictures a class shows on `frame` (its clips on their first frame), placed through `m`.
template <typename Add>
void placedPictures(const ClipLibrary& library, const ClassDef& def, int frame, const Matrix& m, int depth, Add add) {
    constexpr int kMaxDepth = 24;  // a class that contains itself ends here
    if (depth > kMaxDepth) return;
    for (const ItemDef& item : def.items) {
        if (frame < item.from || frame > item.to) continue;
        const Placement p = item.placementAt(frame);
        if (!p.visible || p.alpha <= 0) continue;
        const Matrix at = m * Matrix::fromTransform(p.x, p.y, p.scaleX, p.scaleY, p.rotation);
        if (item.kind == ItemKind::Picture && !item.svg.empty() && !item.box.empty()) add(item, at);
        else if (item.kind == ItemKind::Clip)
            if (const ClassDef* child = library.find(item.className)) placedPictures(library, *child, 1, at, depth + 1, add);
    }
}

}  // namespace

bool Renderer::warm(const Application& app, const std::function<bool()>& more) {
    const ClassDef* root = app.library().find(app.library().rootClass());
    if (&app != lastApp_ || !app.root() || !root || lastSize_.first <= 0 || lastSize_.second <= 0) return false;
    const int frame = app.root()->frame();
    if (frame != aheadFrame_ || lastSize_ != aheadSize_) {
        aheadFrame_ = frame;
        aheadSize_ = lastSize_;
        ahead_.clear();
        const Matrix stretch{lastSize_.first / Stage::kWidth, 0, 0, lastSize_.second / Stage::kHeight, 0, 0};
        const std::string& svgDir = app.library().svgDir();
        // Nearest frames first, the next before the previous; listed backwards, taken from the end.
        std::vector<Ahead> order;
        for (int distance = 1; distance < root->frames; ++distance)
            for (int f : {frame + distance, frame - distance})
                if (f >= 1 && f <= root->frames)
                    placedPictures(app.library(), *root, f, stretch, 0, [&](const ItemDef& item, const Matrix& m) {
                        order.push_back({svgDir.empty() ? item.svg : svgDir + "/" + item.svg, item.box, m});
                    });
        ahead_.assign(order.rbegin(), order.rend());
    }
    while (!ahead_.empty() && more()) {
        if (pictures_.bytes() >= pictures_.budget() / 4 * 3) {
            ahead_.clear();
            break;
        }
        const Ahead next = std::move(ahead_.back());
        ahead_.pop_back();
        rasterFor(next.path, next.box, next.matrix, true);
    }
    return !ahead_.empty();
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
