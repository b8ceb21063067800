/*
 * Draws the application's stage into an offscreen image of the stage's own size and saves it as a
 * PNG.
 */
#include "platform/render/screenshot.hpp"

#include <cairo.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime/stage.hpp"

namespace esc {

bool writeScreenshot(Application& app, const std::string& pngPath) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(Stage::kWidth),
                                                          static_cast<int>(Stage::kHeight));
    Renderer renderer;
    renderer.render(app, surface);
    // A surface that could not be created carries an error status, which this call returns, so the
    // check below covers creation too.
    cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        debugLog().line("screenshot: cannot write " + pngPath + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace esc
