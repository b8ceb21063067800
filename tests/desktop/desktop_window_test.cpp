// The desktop window drawn straight into its framebuffer (the software path, SDL's dummy video
// driver here): what the window holds is what the renderer draws, in the stage's area of it, and
// black beside a letterboxed stage, after a resize and after a frame that changed only a part.
#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/desktop/desktop_window.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime/debug_log.hpp"
#include "runtime_fixture.hpp"

namespace esc::test {
namespace {

const char* kScene = R"({
  "root": "Root",
  "classes": {
    "Root": {"items": [
      {"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 800, 480]},
      {"kind": "clip", "name": "dot", "class": "Dot", "x": 100, "y": 100}
    ]},
    "Dot": {"items": [{"kind": "picture", "svg": "blue_circle.svg", "box": [0, 0, 120, 120]}]}
  }
})";

struct Area {
    int x, y, w, h;
};

class DesktopWindowTest : public ::testing::Test, public RuntimeFixture {
public:
    std::unique_ptr<DesktopWindow> window;
    Renderer renderer;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        load(kScene);
        library.setSvgDir(ESCAPE_TEST_DIR "/fixtures/render/svg");
        launch();
        std::string error;
        window = DesktopWindow::open("test", error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        window.reset();
        SDL_Quit();
    }

    void resize(int w, int h) {
        SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), w, h);
        window->invalidate();  // as the main loop does on SDL_WINDOWEVENT_SIZE_CHANGED
    }

    // Compares the window's framebuffer with the display list drawn afresh at the stage area's
    // size: the stage's pixels inside the area, black outside it.
    void expectShows(Area area, const std::string& what) {
        SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(window->id()));
        ASSERT_TRUE(shown);
        ASSERT_TRUE(window->surface());
        EXPECT_EQ(cairo_image_surface_get_width(window->surface()), area.w) << what;
        EXPECT_EQ(cairo_image_surface_get_height(window->surface()), area.h) << what;
        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.w, area.h);
        Renderer fresh;
        fresh.render(*app, expected);
        cairo_surface_flush(expected);
        const unsigned char* want = cairo_image_surface_get_data(expected);
        const int wantStride = cairo_image_surface_get_stride(expected);
        int wrong = 0;
        for (int y = 0; y < shown->h && wrong < 5; ++y)
            for (int x = 0; x < shown->w && wrong < 5; ++x) {
                const auto got = *reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(shown->pixels) +
                                                                        y * shown->pitch + x * 4) & 0xffffff;
                const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                const std::uint32_t expect =
                    inside ? *reinterpret_cast<const std::uint32_t*>(want + (y - area.y) * wantStride + (x - area.x) * 4) & 0xffffff
                           : 0;
                if (got != expect) {
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << got << ", not " << expect;
                    ++wrong;
                }
            }
        cairo_surface_destroy(expected);
    }
};

TEST_F(DesktopWindowTest, FramebufferHoldsTheStageInItsArea) {
    struct Case {
        const char* name;
        int width, height;
        bool keepProportions;
        Area area;
    };
    const Case cases[] = {
        {"the window's own size", 800, 480, false, {0, 0, 800, 480}},
        {"stretched to a larger window", 1000, 600, false, {0, 0, 1000, 600}},
        {"stretched wide", 1000, 480, false, {0, 0, 1000, 480}},
        // The same window: what the stretched stage left beside the letterbox is cleared.
        {"letterboxed left and right", 1000, 480, true, {100, 0, 800, 480}},
        {"letterboxed above and below, scaled down", 400, 480, true, {0, 120, 400, 240}},
    };
    for (const Case& c : cases) {
        window->keepProportions(c.keepProportions);
        resize(c.width, c.height);
        window->draw(*app, renderer);
        expectShows(c.area, c.name);
        // A frame that changes a part of the stage shows only that part anew.
        at("dot")->setX(at("dot")->x() + 37);
        window->draw(*app, renderer);
        expectShows(c.area, std::string(c.name) + ", after the dot moved");
    }
}

}  // namespace
}  // namespace esc::test
