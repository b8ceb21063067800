// Cost of the snow overlay per frame: one update of its default 1,024 flakes alone, and one update
// of 1,024 or 4,096 flakes followed by drawing the stage at 800 x 480, bare or over a background
// picture. The goals are well under 0.5 ms for the update and at most 0.5 ms for updating and
// drawing 4,096 flakes on the bare stage, on one core.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "effects/snow_effect.hpp"
#include "platform/runtime/application.hpp"
#include "platform/render/picture_file_loader.hpp"
#include "platform/render/renderer.hpp"

namespace esc {
namespace {

class NoStores : public StoreProvider {
public:
    Store& open(const std::string&) override { throw std::logic_error("no store in this benchmark"); }
};

struct SnowStage {
    ClipLibrary library;
    ScriptRegistry scripts;
    NoStores stores;
    PictureFileLoader pictures{ESCAPE_ASSETS_DIR};
    std::unique_ptr<Application> app;
    std::unique_ptr<SnowEffect> snow;

    explicit SnowStage(bool withPicture, int flakes = 1000) {
        if (auto err = library.loadText(R"({"root": "Root", "classes": {"Root": {}}})", "bench.json"))
            throw std::runtime_error(*err);
        app = std::make_unique<Application>(library, scripts, stores, Services{});
        app->launch();
        ClipPtr host = app->create("", "snow");
        app->root()->addChild(host);
        snow = std::make_unique<SnowEffect>(*host, SnowBackends{.loader = &pictures});
        snow->setNumOfFlakes(flakes);
        if (withPicture) snow->load(R"(<list><p url="snow/winter_night.svg" duration="1000"/></list>)");
        else snow->setComponentInspectorSetting(false);
        for (int i = 0; i < 100; ++i) snow->update();  // past the cross-fade, flakes spread
    }
    ~SnowStage() { snow.reset(); }
};

void BM_SnowUpdate(benchmark::State& state) {
    SnowStage s(false);
    for (auto _ : state) s.snow->update();
    state.counters["flakes"] = SnowEffect::kLayers * s.snow->numOfFlakes();
}
BENCHMARK(BM_SnowUpdate)->Unit(benchmark::kMicrosecond);

void BM_SnowUpdateAndDraw(benchmark::State& state) {
    SnowStage s(state.range(1) != 0, int(state.range(0)));
    Renderer renderer;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 480);
    renderer.render(*s.app, surface);  // rasters made once, as in play
    for (auto _ : state) {
        s.snow->update();
        if (!renderer.render(*s.app, surface)) state.SkipWithError("nothing was drawn");
    }
    cairo_surface_destroy(surface);
    state.counters["flakes"] = SnowEffect::kLayers * s.snow->numOfFlakes();
}
BENCHMARK(BM_SnowUpdateAndDraw)
    ->ArgNames({"flakes", "picture"})
    ->ArgsProduct({{1000, 4064}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace esc
