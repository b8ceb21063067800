// Runtime baselines: one frame of a large display list, and loading the whole clip library.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"

namespace {

using namespace esc;

class NoStores : public StoreProvider {
public:
    Store& open(const std::string&) override { throw std::logic_error("no store"); }
};

// A root holding 2,000 clips of 24 frames that play, each with two pictures and an animated key.
std::string bigList(int clips) {
    std::string items;
    for (int i = 0; i < clips; ++i) {
        if (i) items += ",";
        items += R"({"kind": "clip", "name": "c)" + std::to_string(i) +
                 R"(", "class": "Spinner", "keys": [{"f": 1, "x": )" + std::to_string(i % 800) +
                 R"(, "y": )" + std::to_string(i % 480) + "}]}";
    }
    return R"({"root": "Root", "classes": {
      "Root": {"frames": 1, "items": [)" + items + R"(]},
      "Spinner": {"frames": 24, "items": [
        {"kind": "picture", "svg": "a.svg", "box": [-5, -5, 10, 10]},
        {"kind": "clip", "name": "dot", "class": "Dot", "keys": [{"f": 1, "x": 0}, {"f": 24, "x": 20}]}]},
      "Dot": {"frames": 1, "items": [{"kind": "picture", "svg": "b.svg", "box": [-2, -2, 4, 4]}]}
    }})";
}

// The big display list, launched.
struct BigList {
    ClipLibrary lib;
    ScriptRegistry scripts;
    NoStores stores;
    std::unique_ptr<Application> app;

    explicit BigList(benchmark::State& state) {
        debugLog().setEcho(false);
        if (auto err = lib.loadText(bigList(2000), "bench.json")) state.SkipWithError(err->c_str());
        app = std::make_unique<Application>(lib, scripts, stores, Services{});
        app->launch();
    }
};

// After 24 ticks every clip rests on its last frame: this is the walk of a settled list.
void BM_AdvanceDisplayList(benchmark::State& state) {
    BigList list(state);
    for (auto _ : state) list.app->tickFrame();
    state.counters["clips"] = 2000;
}
BENCHMARK(BM_AdvanceDisplayList)->Unit(benchmark::kMicrosecond);

// Every clip plays: each tick enters a new frame and moves an animated child.
void BM_AdvanceDisplayListPlaying(benchmark::State& state) {
    BigList list(state);
    int n = 0;
    for (auto _ : state) {
        if (++n % 23 == 0) {
            state.PauseTiming();
            for (auto& c : list.app->root()->children()) c->playFrom(1);
            state.ResumeTiming();
        }
        list.app->tickFrame();
    }
    state.counters["clips"] = 2000;
}
BENCHMARK(BM_AdvanceDisplayListPlaying)->Unit(benchmark::kMicrosecond);

void BM_LoadGameLibrary(benchmark::State& state) {
    for (auto _ : state) {
        ClipLibrary lib;
        if (auto err = lib.loadDirectory(std::string(ESCAPE_ASSETS_DIR) + "/library")) {
            state.SkipWithError(err->c_str());
            break;
        }
        benchmark::DoNotOptimize(lib.classes().size());
    }
}
BENCHMARK(BM_LoadGameLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
