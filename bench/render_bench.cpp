// Render cost of a busy display list: a full-stage background, 300 pictures (a few turned, many
// scaled, some faded), a faded clip of several parts, texts and a glowing button, once every
// picture has been rasterised. The goal is under 4 ms for a changed frame at 800 x 480 and next to
// nothing for an unchanged one.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/application.hpp"
#include "platform/render/renderer.hpp"

namespace esc {
namespace {

// Times Renderer::render on a scene generated from nothing: SVG files written to a temporary
// folder and a clip library assembled as JSON text, launched in an Application. Each benchmark
// builds its own Scene and Target, then makes one kind of change per pass: a clip's x, the root's
// scale, the position of every flake, or none. The benchmarks never advance the clock, so changes
// between frames come from the loops themselves. Opening a store throws, so nothing the scene runs
// may ask for one.
class NoStores : public StoreProvider {
public:
    Store& open(const std::string&) override { throw std::logic_error("no store in this benchmark"); }
};

// Fragments without a root element; Scene wraps each in a 40 x 40 viewBox. The last needs the
// longer raw string delimiter because the )" in url(#g)" would end a plain one. The index links
// shapeN.svg to class ShapeN, and the count of 4 is repeated in the loops and the modulo below.
const char* kShapes[] = {
    R"(<rect x="2" y="2" width="36" height="36" rx="6" fill="#c84" stroke="#222" stroke-width="3"/>)",
    R"(<circle cx="20" cy="20" r="17" fill="#48c" stroke="#222" stroke-width="3"/>)",
    R"(<path d="M20 2 L38 36 L2 36 Z" fill="#8c4" stroke="#222" stroke-width="3"/>)",
    R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="#fc0"/><stop offset="1" stop-color="#f40"/></linearGradient></defs>
       <ellipse cx="20" cy="20" rx="18" ry="12" fill="url(#g)" stroke="#222" stroke-width="3"/>)svg",
};

// The application is declared last, so it is destroyed before the library, scripts and stores it
// was built on.
struct Scene {
    std::string dir = (std::filesystem::temp_directory_path() / "escape_render_bench").string();
    ClipLibrary library;
    ScriptRegistry scripts;
    NoStores stores;
    std::unique_ptr<Application> app;

    Scene() {
        std::filesystem::create_directories(dir);
        for (int i = 0; i < 4; ++i)
            std::ofstream(dir + "/shape" + std::to_string(i) + ".svg")
                << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">)" << kShapes[i] << "</svg>";
        std::ofstream(dir + "/back.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 480">
            <rect width="800" height="480" fill="#345"/><rect y="300" width="800" height="180" fill="#653"/></svg>)";

        std::string items = R"({"kind": "picture", "svg": "back.svg", "box": [0, 0, 800, 480]})";
        for (int i = 0; i < 300; ++i) {
            // Fixed arithmetic rather than random numbers gives the same layout on every run. Clip
            // 20 lands at x = 1060 % 760 = 300, y = 740 % 440 = 300, with size 30 and so scale
            // 0.75. Every 30th clip is turned (10 of them) and every 11th is half faded (28).
            int x = (i * 53) % 760, y = (i * 37) % 440;
            double size = 30 + (i % 5) * 10;
            items += R"(, {"kind": "clip", "name": "p)" + std::to_string(i) + R"(", "class": "Shape)" +
                     std::to_string(i % 4) + R"(", "keys": [{"f": 1, "x": )" + std::to_string(x) + ", \"y\": " +
                     std::to_string(y) + ", \"sx\": " + std::to_string(size / 40) + ", \"sy\": " +
                     std::to_string(size / 40) + ", \"r\": " + std::to_string(i % 30 == 0 ? 30 : 0) +
                     ", \"a\": " + (i % 11 == 0 ? "0.5" : "1") + "}]}";
        }
        // Three columns by four rows: text 7 goes to x = 20 + 260 = 280, y = 30 + 2 * 110 = 250.
        // The last box ends at 780, 420, inside the stage.
        for (int i = 0; i < 12; ++i)
            items += R"(, {"kind": "text", "name": "t)" + std::to_string(i) + R"(", "box": [)" +
                     std::to_string(20 + (i % 3) * 260) + ", " + std::to_string(30 + (i / 3) * 110) +
                     R"(, 240, 60], "text": "Score 12345 and a line that wraps", "size": 18, "color": "#ffffff", "align": "center"})";
        items += R"(, {"kind": "clip", "name": "faded", "class": "Cluster", "keys": [{"f": 1, "x": 600, "y": 380, "a": 0.6}]})";
        items += R"(, {"kind": "clip", "name": "button", "class": "Shape1", "keys": [{"f": 1, "x": 380, "y": 200, "sx": 2, "sy": 2}]})";

        std::string classes;
        // Each entry ends with a comma, so Cluster has to come last to keep the JSON valid.
        for (int i = 0; i < 4; ++i)
            classes += R"("Shape)" + std::to_string(i) + R"(": {"items": [{"kind": "picture", "svg": "shape)" +
                       std::to_string(i) + R"(.svg", "box": [0, 0, 40, 40]}]}, )";
        // The two boxes overlap, so fading the clip as a whole does not look the same as fading
        // each part.
        classes += R"("Cluster": {"items": [{"kind": "picture", "svg": "shape0.svg", "box": [0, 0, 80, 80]},
                      {"kind": "picture", "svg": "shape1.svg", "box": [40, 20, 80, 80]}]})";
        auto err = library.loadText(R"({"root": "Root", "classes": {"Root": {"items": [)" + items + "]}, " +
                                        classes + "}}",
                                    "bench.json");
        if (err) throw std::runtime_error(*err);
        library.setSvgDir(dir);
        app = std::make_unique<Application>(library, scripts, stores, Services{});
        app->launch();
        // The glow is set from code on the clip found by name, which exists only after the launch.
        app->root()->child("button")->setFilters({GlowFilter{}});
    }
};

// A renderer with the game's font and the surface it draws into.
struct Target {
    // Kept across draws, so pictures rasterised by one draw can serve the next.
    Renderer renderer;
    cairo_surface_t* surface;

    explicit Target(int width = 800, int height = 480)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
        renderer.setFontDir(ESCAPE_ASSETS_DIR "/font");
    }
    ~Target() { cairo_surface_destroy(surface); }
    // The destructor releases the surface, so a copy would release it twice.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    bool draw(Application& app) { return renderer.render(app, surface); }
};

// One picture of the busy scene moves each frame: only its old and new place are redrawn.
void renderBusy(benchmark::State& state) {
    Scene scene;
    Target target(int(state.range(0)), int(state.range(1)));
    target.draw(*scene.app);  // rasterises every picture once
    // Clip 0 is both turned and half faded, since 0 is a multiple of 30 and of 11.
    Clip& moving = *scene.app->root()->child("p0");
    int step = 0;
    for (auto _ : state) {
        // Runs from 0 to 699, then jumps back to 0, so that one frame has its old and new places
        // far apart.
        moving.setX(step++ % 700);
        benchmark::DoNotOptimize(target.draw(*scene.app));
    }
    state.counters["rasters"] = double(target.renderer.pictures().rasterCount());
}
BENCHMARK(renderBusy)->Args({800, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The worst case: the whole scene zooming, so every picture is drawn scaled from a step raster.
void renderZooming(benchmark::State& state) {
    Scene scene;
    Target target;
    Clip& root = *scene.app->root();
    int step = 0;
    for (auto _ : state) {
        // Scales go from 1.00 to 1.39 and start again: step 25 gives 1.25, step 40 gives 1.00. No
        // draw precedes the loop, so the first pass also pays for the first rasterising.
        root.setScale(1 + (step++ % 40) / 100.0);
        benchmark::DoNotOptimize(target.draw(*scene.app));
    }
    state.counters["rasters"] = double(target.renderer.pictures().rasterCount());
}
BENCHMARK(renderZooming)->Unit(benchmark::kMillisecond);

// The busy scene under a snowfall: 1024 or 4096 small bitmap flakes sharing 32 pictures, every
// flake moved every frame.
void renderSnow(benchmark::State& state) {
    Scene scene;
    Target target;
    std::vector<std::shared_ptr<const Bitmap>> pictures;
    for (int i = 0; i < 32; ++i) {
        // Sides grow by one pixel every three pictures, from 4 to 14.
        auto b = std::make_shared<Bitmap>(4 + i / 3, 4 + i / 3);
        std::fill(b->pixels.begin(), b->pixels.end(), 0xc0c0c0c0u);
        pictures.push_back(std::move(b));
    }
    ClipPtr layer = scene.app->create("", "snow");
    std::vector<Clip*> flakes;
    for (int i = 0; i < state.range(0); ++i) {
        ClipPtr flake = scene.app->create("", "", ItemKind::Picture);
        flake->setSmoothing(false);
        flake->setBitmap(pictures[i % 32]);
        // The layer takes over the flake, so the pointer comes from the reference addChild
        // returns; it holds while the layer keeps its children.
        flakes.push_back(&layer->addChild(std::move(flake)));
    }
    scene.app->root()->addChild(layer);
    target.draw(*scene.app);
    double t = 0;
    for (auto _ : state) {
        t += 0.37;
        // Each pass moves a flake 0.37 across and 0.74 down, wrapping at the stage's edges. Flake
        // 100 is first placed at 730.37, 310.74.
        for (std::size_t i = 0; i < flakes.size(); ++i)
            flakes[i]->setPosition(std::fmod(i * 7.3 + t, 800), std::fmod(i * 3.1 + t * 2, 480));
        benchmark::DoNotOptimize(target.draw(*scene.app));
    }
}
BENCHMARK(renderSnow)->Arg(1024)->Arg(4096)->ArgName("flakes")->Unit(benchmark::kMillisecond);


// The draw before the loop does the real work; the timed ones find nothing changed since, hence
// the unit of microseconds.
void renderUnchanged(benchmark::State& state) {
    Scene scene;
    Target target;
    target.draw(*scene.app);
    for (auto _ : state) benchmark::DoNotOptimize(target.draw(*scene.app));
}
BENCHMARK(renderUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace esc
