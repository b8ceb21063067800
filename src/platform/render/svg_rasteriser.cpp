/*
 * Turns SVG files into bitmap pixels by letting librsvg draw through a Cairo context laid over the
 * bitmap's own memory. Both public methods get their parsed file from handle(), which fills a
 * cache keyed by path and released in the destructor. drawAtOwnSize() only works out a size and
 * then goes through draw(), so the actual rendering happens in one place. Failures travel back as
 * text that starts with the file's path.
 */
#include "platform/render/svg_rasteriser.hpp"

#include <cmath>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace esc {
namespace {

// A Cairo context drawing straight into the bitmap's pixels (the same premultiplied layout).
struct BitmapContext {
    cairo_surface_t* surface;
    cairo_t* cr;

    explicit BitmapContext(Bitmap& b)
        : surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(b.pixels.data()),
                                                      CAIRO_FORMAT_ARGB32, b.width, b.height, b.width * 4)),
          cr(cairo_create(surface)) {}
    // The context goes first because it draws on the surface; the flush makes sure pending drawing
    // has reached the bitmap's memory before its owner reads it.
    ~BitmapContext() {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;
};

// Takes ownership of the error and frees it, so the caller must not use it afterwards.
std::string takeMessage(GError* error) {
    std::string m = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return m;
}

}  // namespace

SvgRasteriser::~SvgRasteriser() {
    for (auto& [file, h] : handles_) g_object_unref(h);
}

RsvgHandle* SvgRasteriser::handle(const std::string& svgFile, std::string& error) {
    if (auto it = handles_.find(svgFile); it != handles_.end()) return it->second;
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(svgFile.c_str(), &err);
    if (!h) {
        error = svgFile + ": " + takeMessage(err);
        return nullptr;
    }
    // Only successful parses are kept, so a file that failed is tried again on the next call.
    handles_.emplace(svgFile, h);
    return h;
}

std::optional<std::string> SvgRasteriser::draw(const std::string& svgFile, const Rect& box, const Matrix& toTarget,
                                               Bitmap& target) {
    std::string error;
    RsvgHandle* h = handle(svgFile, error);
    if (!h) return error;
    if (target.width <= 0 || target.height <= 0) return std::nullopt;
    // Drawing goes to a scratch copy first, so that a failure leaves the target as it was.
    Bitmap scratch = target;
    bool ok;
    GError* err = nullptr;
    {
        // The inner block ends the context before scratch is moved into the target, since the
        // surface points at scratch's pixels.
        BitmapContext ctx(scratch);
        cairo_matrix_t m;
        cairo_matrix_init(&m, toTarget.a, toTarget.b, toTarget.c, toTarget.d, toTarget.tx, toTarget.ty);
        cairo_set_matrix(ctx.cr, &m);
        RsvgRectangle viewport{box.x, box.y, box.w, box.h};
        ok = rsvg_handle_render_document(h, ctx.cr, &viewport, &err);
    }
    if (!ok) return svgFile + ": " + takeMessage(err);
    target = std::move(scratch);
    return std::nullopt;
}

std::variant<Bitmap, std::string> SvgRasteriser::drawAtOwnSize(const std::string& svgFile) {
    std::string error;
    RsvgHandle* h = handle(svgFile, error);
    if (!h) return error;
    double w = 0, hgt = 0;
    // This fails when the size cannot be expressed in pixels, as with percentages; without a view
    // box either, both sizes stay 0 and are refused below.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt)) {
        gboolean hasW, hasH, hasView;
        RsvgLength lw, lh;
        RsvgRectangle view;
        rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasView, &view);
        if (hasView) {
            w = view.width;
            hgt = view.height;
        }
    }
    // Rounding up keeps a fractional edge inside the bitmap: 10.2 by 7 becomes 11 by 7, and the
    // picture is then fitted to that whole-pixel box.
    const int pw = static_cast<int>(std::ceil(w)), ph = static_cast<int>(std::ceil(hgt));
    if (pw <= 0 || ph <= 0) return svgFile + ": the picture has no size";
    Bitmap out(pw, ph);
    if (auto err = draw(svgFile, Rect{0, 0, static_cast<double>(pw), static_cast<double>(ph)}, Matrix{}, out))
        return *err;
    return out;
}

}  // namespace esc
