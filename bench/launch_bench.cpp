// Start-up and memory of the real game, as the desktop window runs it but without a window.
//
// LaunchToTitleScreen: from nothing to the title screen drawn: the clip library loaded, the
// application built and launched, the virtual clock run through the intro at the window's 60 Hz
// until the title screen shows, and one frame drawn at 800 x 480 with every picture rasterised
// afresh. Virtual time costs only its frames, so this is the work a player waits for on top of the
// intro itself. Goal: under 300 ms.
//
// FirstVisitFrames (warm 0 or 1): the walk of PeakMemoryOfARun at 800 x 480, the idle time
// between frames given to Renderer::warm or not; the counters are the busiest frame
// (busiest_ms) and the pictures rasterised inside frames (in_frames) over the walk. Goal: no
// picture rasterised inside a frame once warmed, and no frame over 4 ms.
//
// PeakMemoryOfARun: one whole session: launch, title, instructions, a round of every scene with a
// frame drawn at 1280 x 768 on every step, then the peak resident size of the process
// (getrusage's maxrss) as the counter maxrss_MB. The peak is the process's own, so run this one
// alone (--benchmark_filter=PeakMemoryOfARun) for the figure of a run. Goal: under 150 MB.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/game_launch.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/render/renderer.hpp"
#include "game/escape_game.hpp"

namespace esc {
namespace {

constexpr TimeUs kStepUs = 1'000'000 / 60;

// One launch of the game on a fresh store, as the desktop front end makes it.
struct Session {
    ClipLibrary library;
    MemoryStoreProvider stores;
    HeadlessServices services;
    std::optional<GameLaunch> launch;

    Session(const GameEntry& game, const ScriptRegistry& scripts) {
        debugLog().setEcho(false);  // the game's diagnostics would drown the figures
        library.setSvgDir(ESCAPE_ASSETS_DIR "/svg");
        if (auto e = library.loadDirectory(ESCAPE_ASSETS_DIR "/library")) throw std::runtime_error(*e);
        launch.emplace(game, library, scripts, stores, services);
    }
    Application& app() { return launch->app(); }

    void step() { app().clock().advanceTo(app().clock().nowUs() + kStepUs); }
    // Steps until the main timeline shows the label; false after a minute of virtual time.
    bool stepUntil(const std::string& label) {
        for (int i = 0; i < 60 * 60 && app().root()->label() != label; ++i) step();
        return app().root()->label() == label;
    }
    bool tap(const std::string& path) {
        Clip* c = app().root()->findPath(path);
        if (!c) return false;
        const Point p = c->stageBounds().centre();
        app().stage().pointerDown(p);
        app().stage().pointerUp(p);
        return true;
    }
};

const ScriptRegistry& registry(const GameEntry& game) {
    static const ScriptRegistry r = [&] {
        ScriptRegistry s;
        if (game.registerScripts) game.registerScripts(s);
        return s;
    }();
    return r;
}

struct Surface {
    cairo_surface_t* s;
    Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~Surface() { cairo_surface_destroy(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

void LaunchToTitleScreen(benchmark::State& state) {
    const GameEntry game = gameEntry();
    const ScriptRegistry& scripts = registry(game);
    for (auto _ : state) {
        std::optional<Session> session(std::in_place, game, scripts);
        if (!session->stepUntil("playpage")) {
            state.SkipWithError("the title screen never showed");
            return;
        }
        Renderer renderer;
        Surface window(800, 480);
        benchmark::DoNotOptimize(renderer.render(session->app(), window.s));
        state.PauseTiming();  // the teardown is not part of the start
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LaunchToTitleScreen)->Unit(benchmark::kMillisecond);

// The walk through the game's screens: title, instructions, then a round of every scene, `play`
// running some frames on each. False with the reason given to the state when a step fails.
template <typename Play>
bool walkTheScreens(benchmark::State& state, Session& session, Play play) {
    if (!session.stepUntil("playpage")) {
        state.SkipWithError("the title screen never showed");
        return false;
    }
    play(60);
    session.services.closeAdvert();
    if (!session.tap("play_btn")) {
        state.SkipWithError("the title screen has no play control");
        return false;
    }
    play(30);
    if (!session.tap("next_btns")) {
        state.SkipWithError("the instruction screen has no next control");
        return false;
    }
    play(60);
    for (int scene = 0; scene < 6; ++scene) {
        session.tap("Right_btn");
        play(60);
    }
    return true;
}

void FirstVisitFrames(benchmark::State& state) {
    const GameEntry game = gameEntry();
    const ScriptRegistry& scripts = registry(game);
    const bool warm = state.range(0) != 0;
    double busiestMs = 0;
    std::size_t inFrames = 0;
    for (auto _ : state) {
        Session session(game, scripts);
        Renderer renderer;
        Surface window(800, 480);
        busiestMs = 0;
        inFrames = 0;
        auto play = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                session.step();
                const std::size_t before = renderer.pictures().rasterisations();
                const auto start = std::chrono::steady_clock::now();
                renderer.render(session.app(), window.s);
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                busiestMs = std::max(busiestMs, took.count());
                inFrames += renderer.pictures().rasterisations() - before;
                if (warm) renderer.warm(session.app(), [] { return true; });
            }
        };
        if (!walkTheScreens(state, session, play)) return;
    }
    state.counters["busiest_ms"] = busiestMs;
    state.counters["in_frames"] = static_cast<double>(inFrames);
}
BENCHMARK(FirstVisitFrames)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void PeakMemoryOfARun(benchmark::State& state) {
    const GameEntry game = gameEntry();
    const ScriptRegistry& scripts = registry(game);
    for (auto _ : state) {
        Session session(game, scripts);
        Renderer renderer;
        Surface window(1280, 768);
        auto play = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                session.step();
                renderer.render(session.app(), window.s);
            }
        };
        if (!walkTheScreens(state, session, play)) return;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
BENCHMARK(PeakMemoryOfARun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace esc
