// A window drawn by the renderer as a front end draws it, with all the idle time warming wants
// between frames, for the tests that ask what a frame had to rasterise itself.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "platform/render/renderer.hpp"
#include "platform/runtime/application.hpp"

namespace esc::test {

struct WarmedWindow {
    Renderer renderer;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 480), &cairo_surface_destroy};

    // Draws a frame, then warms until nothing is left to warm.
    void frame(Application& app) {
        renderer.render(app, surface.get());
        while (renderer.warm(app, [] { return true; })) {
        }
    }
    // Draws a frame; the pictures it rasterised itself.
    std::size_t rasterisedIn(Application& app) {
        const std::size_t before = renderer.pictures().rasterisations();
        renderer.render(app, surface.get());
        return renderer.pictures().rasterisations() - before;
    }
};

}  // namespace esc::test
