/*
 * Renders SVG files through librsvg into cairo surfaces and keeps them by path and pixel size
 * within a byte budget. A request by scale is rounded up to a stepped size, then looked up, and
 * drawn on a miss. Lookups stamp a raster with the current frame, and endFrame drops the longest
 * unused ones before it advances that frame. A raster of a single colour keeps just the colour,
 * its pixels being refilled on demand. bytes_ has to follow each stored surface made or freed,
 * since eviction relies on it.
 */
#include "platform/render/picture_cache.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <librsvg/rsvg.h>

#include "platform/runtime/debug_log.hpp"

namespace esc {
namespace {

constexpr double kStepsPerOctave = 4;

int side(double units, double scale) {
    // The epsilon keeps a product a hair above a whole number, such as 110.00000000000001, from
    // costing an extra pixel.
    return std::clamp(static_cast<int>(std::ceil(units * scale - 1e-6)), 1, PictureCache::kMaxSide);
}

std::string errorText(GError* error) {
    std::string text = error ? error->message : "unknown error";
    // Takes over the error: it is freed here, so the caller must not touch it afterwards.
    if (error) g_error_free(error);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// A raster at least this wide and high that comes out wholly clear shows the picture draws
// nothing at any size (below it, a thin shape might cover no pixel).
constexpr int kClearTestSide = 16;

}  // namespace

PictureCache::~PictureCache() {
    for (auto& [path, f] : files_) {
        // A one-colour raster may have a null surface, which cairo_surface_destroy ignores.
        for (auto& [size, r] : f.rasters) cairo_surface_destroy(r.surface);
        if (f.handle) g_object_unref(f.handle);
    }
}

double PictureCache::bucket(double scale) {
    if (!(scale > 0)) return 1;
    // The epsilon keeps an exact step (1, 2, ...) from being rounded up to the next one.
    double steps = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-6);
    // Four steps to a doubling: scale 1.1 is 0.55 steps, rounded up to 1, giving 2^(1/4), about
    // 1.19. A raster is thus at most about 19% larger per axis than asked, and small zooms share
    // one.
    return std::exp2(steps / kStepsPerOctave);
}

std::size_t PictureCache::screenBudget(int width, int height) {
    const std::size_t screen = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
    return std::max(kMinBudget, screen * kScreensBudgeted);
}

void PictureCache::fitToScreen(int width, int height) {
    if (!budgetFixed_) budget_ = screenBudget(width, height);
}

std::size_t PictureCache::rasterCount() const {
    std::size_t n = 0;
    for (auto& [path, f] : files_) n += f.rasters.size();
    return n;
}

PictureCache::File& PictureCache::file(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    // The entry exists before loading, so a file that fails keeps a null handle and is neither
    // read nor logged again.
    File& f = files_[path];
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        debugLog().line("render: cannot read picture " + path + ": " + errorText(error));
        return f;
    }
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength width, height;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox) {
        f.width = viewBox.width;
        f.height = viewBox.height;
    } else {
        rsvg_handle_get_intrinsic_size_in_pixels(handle, &f.width, &f.height);
    }
    // Written as a negation so that a NaN size is refused too; rasterise divides by both values.
    if (!(f.width > 0 && f.height > 0)) {
        debugLog().line("render: picture " + path + " has no size (no viewBox, width or height)");
        g_object_unref(handle);
        return f;
    }
    f.handle = handle;
    return f;
}

PictureCache::Raster* PictureCache::rasterise(const std::string& path, File& f, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The document is laid out in its own units and stretched to the raster on each axis, so the
    // viewBox fills the box whatever its preserveAspectRatio says.
    cairo_scale(cr, w / f.width, h / f.height);
    RsvgRectangle viewport{0, 0, f.width, f.height};
    GError* error = nullptr;
    bool ok = rsvg_handle_render_document(f.handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        debugLog().line("render: cannot draw picture " + path + ": " + errorText(error));
        cairo_surface_destroy(surface);
        // Rasters made before stay until they age out: one may still be in use this frame.
        g_object_unref(f.handle);
        // From here exact() returns null for this path, while has() and nearest() still find the
        // older rasters.
        f.handle = nullptr;
        return nullptr;
    }
    cairo_surface_flush(surface);
    ++rasterisations_;
    if (onRasterise) onRasterise(path, w, h);
    Raster made{surface, w, h, frame_};
    classify(made);
    // Nothing is stored or counted for a clear picture: exact() then returns null without drawing,
    // and has() answers true for any size.
    if (w >= kClearTestSide && h >= kClearTestSide && made.oneColour && made.colour == 0) {
        cairo_surface_destroy(surface);
        f.clear = true;
        return nullptr;
    }
    if (made.oneColour) {
        cairo_surface_destroy(surface);
        made.surface = nullptr;
    }
    // Must follow the release above: with a null surface bytesOf gives 0, so a one-colour raster
    // costs no budget.
    bytes_ += bytesOf(made);
    return &(f.rasters[{w, h}] = made);
}

std::size_t PictureCache::bytesOf(const Raster& r) {
    return r.surface ? static_cast<std::size_t>(r.width) * r.height * 4 : 0;
}

// Pass the stored raster itself, not a copy: madePixels_ remembers its address, and endFrame and
// dropOldest find it by that.
cairo_surface_t* PictureCache::surfaceOf(const Raster& r) {
    if (r.surface) {
        if (r.oneColour)
            for (auto& made : madePixels_)
                if (made.first == &r) made.second = frame_;
        return r.surface;
    }
    r.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
    cairo_surface_flush(r.surface);
    unsigned char* data = cairo_image_surface_get_data(r.surface);
    const int stride = cairo_image_surface_get_stride(r.surface);
    for (int y = 0; y < r.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::fill(row, row + r.width, r.colour);
    }
    cairo_surface_mark_dirty(r.surface);
    // bytesOf counts only an existing surface, so this comes after its creation. The budget may be
    // exceeded until the next eviction.
    bytes_ += bytesOf(r);
    madePixels_.push_back({&r, frame_});
    return r.surface;
}

void PictureCache::classify(Raster& r) {
    const unsigned char* data = cairo_image_surface_get_data(r.surface);
    const int stride = cairo_image_surface_get_stride(r.surface);
    const std::uint32_t first = *reinterpret_cast<const std::uint32_t*>(data);
    bool opaque = true, oneColour = true;
    // Stops at the first row after which both answers are no.
    for (int y = 0; y < r.height && (opaque || oneColour); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < r.width; ++x) {
            opaque = opaque && row[x] >> 24 == 0xff;
            oneColour = oneColour && row[x] == first;
        }
    }
    r.opaque = opaque;
    r.oneColour = oneColour;
    r.colour = first;
}

const PictureCache::Raster* PictureCache::get(const std::string& path, double boxW, double boxH,
                                              double scaleX, double scaleY) {
    if (!(boxW > 0 && boxH > 0)) return nullptr;
    const auto [w, h] = sizeFor(boxW, boxH, scaleX, scaleY);
    return exact(path, w, h);
}

const PictureCache::Raster* PictureCache::exact(const std::string& path, int width, int height) {
    File& f = file(path);
    if (!f.handle || f.clear) return nullptr;
    const int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
    auto it = f.rasters.find({w, h});
    if (it != f.rasters.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    return rasterise(path, f, w, h);
}

// Each axis is stepped separately: a 100 by 50 box at scale 1.1 becomes 119 by 60 pixels.
std::pair<int, int> PictureCache::sizeFor(double boxW, double boxH, double scaleX, double scaleY) {
    return {side(boxW, bucket(scaleX)), side(boxH, bucket(scaleY))};
}

// Frees the least recently used rasters until `bytes` more would fit. Those used in frame `before`
// or later are spared, even if the budget stays exceeded.
void PictureCache::dropOldest(std::uint64_t before, std::size_t bytes) {
    if (bytes_ + bytes <= budget_) return;
    struct Use {
        std::uint64_t lastUse;
        File* file;
        std::pair<int, int> size;
    };
    std::vector<Use> old;
    for (auto& [path, f] : files_)
        for (auto& [size, r] : f.rasters)
            if (r.lastUse < before) old.push_back({r.lastUse, &f, size});
    std::sort(old.begin(), old.end(), [](const Use& a, const Use& b) { return a.lastUse < b.lastUse; });
    for (const Use& u : old) {
        if (bytes_ + bytes <= budget_) break;
        auto it = u.file->rasters.find(u.size);
        bytes_ -= bytesOf(it->second);
        // The record has to go before the raster is erased, or endFrame would follow a dangling
        // pointer.
        if (it->second.oneColour)
            std::erase_if(madePixels_, [&](const auto& made) { return made.first == &it->second; });
        cairo_surface_destroy(it->second.surface);
        u.file->rasters.erase(it);
    }
}

// The order matters: refilled pixels are released first, so their bytes may spare other rasters,
// and the frame advances last, so that rasters used in this one are not dropped.
void PictureCache::endFrame() {
    // Made pixels of a one-colour raster not drawn from this frame go again.
    std::erase_if(madePixels_, [&](const auto& made) {
        if (made.second >= frame_) return false;
        bytes_ -= bytesOf(*made.first);
        cairo_surface_destroy(made.first->surface);
        made.first->surface = nullptr;
        return true;
    });
    dropOldest(frame_, 0);
    ++frame_;
}

// Neither loads nor draws. A hit counts as a use, which protects the raster from eviction this
// frame.
bool PictureCache::has(const std::string& path, int width, int height) {
    auto f = files_.find(path);
    if (f == files_.end()) return false;
    if (f->second.clear) return true;
    auto it = f->second.rasters.find({std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide)});
    if (it == f->second.rasters.end()) return false;
    it->second.lastUse = frame_;
    return true;
}

const PictureCache::Raster* PictureCache::nearest(const std::string& path, int width, int height) {
    auto f = files_.find(path);
    if (f == files_.end()) return nullptr;
    Raster* best = nullptr;
    for (auto& [size, r] : f->second.rasters) {
        const bool covers = r.width >= width && r.height >= height;
        const bool bestCovers = best && best->width >= width && best->height >= height;
        // The smallest raster covering the request wins, otherwise the largest by area. For 100 by
        // 100, among squares of 80, 120 and 200 it takes 120; with 80 and 60 alone it takes 80.
        if (!best || (covers && (!bestCovers || r.width * r.height < best->width * best->height)) ||
            (!covers && !bestCovers && r.width * r.height > best->width * best->height))
            best = &r;
    }
    if (best) best->lastUse = frame_;
    return best;
}

// On false, the older rasters are already gone and those used since `keepSince` still leave too
// little room.
bool PictureCache::makeRoom(std::size_t bytes, std::uint64_t keepSince) {
    dropOldest(keepSince, bytes);
    return bytes_ + bytes <= budget_;
}

}  // namespace esc
