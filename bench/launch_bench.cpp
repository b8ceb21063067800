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
// (busiest_ms, the thread's CPU time) and the pictures rasterised inside frames (in_frames) over
// the walk after its first frame, which draws the title afresh (first_ms, first_in_frames). Goal: no picture rasterised inside a frame once warmed, and no frame over 4 ms.
//
// RouteFrames (width, height, warm 0 or 1): the whole game from a fresh launch to the closing
// screen, played by the scripted route of tests/scripts/full_game.play, a frame drawn after every
// command and after every stage frame of its waits and settles, the idle time of each frame (what is
// left of a stage frame after the frame, less 4 ms, as the desktop window leaves, in the thread's
// CPU time so that the machine's load does not change what is warmed) given to Renderer::warm or
// not. The counters are the busiest frame (busiest_ms), the 99th percentile
// (p99_ms), the frames over 2 ms and over 4 ms (over_2ms, over_4ms: p99 holds at 2 ms while at
// most 1 % of the frames are over it, so the count shows how far off it is, and which change moves
// it, where p99 alone jumps with a few frames) and the pictures rasterised inside frames
// (in_frames), all over the frames after the launch's first. That one draws the screen the
// launch shows, which nothing before it can make ready: its time and rasters are counted apart
// (launch_ms, launch_in_frames). A frame's time is the thread's CPU time, so a busy machine's
// preemption does not count. Goals: no frame over 4 ms at 800 x 480, p99 at most 2 ms at 1920 x 1080, and no picture
// rasterised inside a frame once warmed. With ESCAPE_BENCH_FRAMES set in the environment, it
// prints to stderr each frame over 4 ms (or over the number of ms it is set to) and each picture
// rasterised inside a frame, with the route's line that led to it. ESCAPE_BENCH_HASHES=FILE writes
// a hash of every frame drawn, with warming let make all it can, so that two builds can be
// compared frame by frame for the very same pixels.
//
// PeakMemoryOfARun: one whole session: launch, title, instructions, a round of every scene with a
// frame drawn at 1280 x 768 on every step, then the peak resident size of the process
// (getrusage's maxrss) as the counter maxrss_MB. The peak is the process's own, so run this one
// alone (--benchmark_filter=PeakMemoryOfARun) for the figure of a run. Goal: under 150 MB.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/application.hpp"
#include "platform/runtime/game_launch.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/headless/runner.hpp"
#include "platform/script/script_loader.hpp"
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

// The calling thread's CPU time in milliseconds: a frame's own work, without the time a busy
// machine gives to other processes.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// FNV-1a over the surface, a pixel at a time.
unsigned long long pixelHash(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s), width = cairo_image_surface_get_width(s);
    std::uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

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
    double busiestMs = 0, firstMs = 0;
    std::size_t inFrames = 0, firstRasters = 0;
    for (auto _ : state) {
        Session session(game, scripts);
        Renderer renderer;
        Surface window(800, 480);
        busiestMs = 0;
        inFrames = 0;
        bool first = true;
        auto play = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                session.step();
                const std::size_t before = renderer.pictures().rasterisations();
                const double start = threadCpuMs();
                renderer.render(session.app(), window.s);
                const double ms = threadCpuMs() - start;
                const std::size_t made = renderer.pictures().rasterisations() - before;
                if (std::exchange(first, false)) {
                    firstMs = ms;
                    firstRasters = made;
                } else {
                    busiestMs = std::max(busiestMs, ms);
                    inFrames += made;
                }
                if (warm) renderer.warm(session.app(), [] { return true; });
            }
        };
        if (!walkTheScreens(state, session, play)) return;
    }
    state.counters["busiest_ms"] = busiestMs;
    state.counters["in_frames"] = static_cast<double>(inFrames);
    state.counters["first_ms"] = firstMs;
    state.counters["first_in_frames"] = static_cast<double>(firstRasters);
}
BENCHMARK(FirstVisitFrames)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The step of a script's `settle`, a frame of the stage's rate, so the route keeps its timings.
const TimeUs kRouteStepUs = std::llround(1e6 / Stage::kFrameRate);

void RouteFrames(benchmark::State& state) {
    const GameEntry game = gameEntry();
    const std::string route = std::string(ESCAPE_TEST_DIR) + "/scripts/full_game.play";
    const std::optional<std::string> text = readScriptFile(route);
    if (!text) {
        state.SkipWithError("the route's script cannot be read");
        return;
    }
    auto loaded = loadScript(route, *text);
    if (auto* e = std::get_if<ScriptError>(&loaded)) {
        state.SkipWithError(e->text().c_str());
        return;
    }
    const auto& commands = std::get<std::vector<ScriptCommand>>(loaded);
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool warm = state.range(2) != 0;
    debugLog().setEcho(false);
    ClipLibrary library;
    library.setSvgDir(ESCAPE_ASSETS_DIR "/svg");
    if (auto e = library.loadDirectory(ESCAPE_ASSETS_DIR "/library")) {
        state.SkipWithError(e->c_str());
        return;
    }
    RunnerOptions options{.libraryDir = ESCAPE_ASSETS_DIR "/library", .svgDir = ESCAPE_ASSETS_DIR "/svg"};
    std::vector<double> frames;
    std::size_t inFrames = 0;
    std::optional<double> launchMs;  // the launch's first frame
    std::size_t launchRasters = 0;
    // ESCAPE_BENCH_FRAMES=ms: tell the frames over that many ms (4 when not a number).
    const char* tellEnv = std::getenv("ESCAPE_BENCH_FRAMES");
    const bool tell = tellEnv != nullptr;
    const double tellOverMs = tell && std::atof(tellEnv) > 0 ? std::atof(tellEnv) : 4.0;
    // ESCAPE_BENCH_HASHES=file: a line per frame drawn with a hash of the surface's pixels, to
    // compare two builds frame by frame. Warming then makes everything it can, so that what is
    // drawn does not hang on the machine's speed.
    const char* hashEnv = std::getenv("ESCAPE_BENCH_HASHES");
    std::FILE* hashes = hashEnv ? std::fopen(hashEnv, "w") : nullptr;
    for (auto _ : state) {
        const std::filesystem::path stores =
            std::filesystem::temp_directory_path() / ("escape-route-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(stores);
        std::filesystem::create_directories(stores);
        std::ostringstream out;
        std::optional<std::string> failed;
        {
            ScriptSession session(options, game, library, stores.string(), out);
            Renderer renderer;
            Surface window(width, height);
            frames.clear();
            inFrames = 0;
            launchMs.reset();
            launchRasters = 0;
            std::string where;  // the route's line being played
            std::vector<std::string> rastered;
            std::set<std::string> warmedBefore;  // rasterised ahead at some time, dropped since
            bool drawing = false;
            if (tell)
                renderer.pictures().onRasterise = [&](const std::string& path, int w, int h) {
                    std::string name = std::filesystem::path(path).filename().string() + " " + std::to_string(w) +
                                       "x" + std::to_string(h);
                    if (!drawing) warmedBefore.insert(std::move(name));
                    else rastered.push_back(name + (warmedBefore.count(name) ? " (warmed before)" : ""));
                };
            auto frame = [&] {
                Application* app = session.application();
                if (!app) return;
                const std::size_t before = renderer.pictures().rasterisations();
                rastered.clear();
                drawing = true;
                const double cpu = threadCpuMs();
                const bool drawn = renderer.render(*app, window.s);
                const double ms = threadCpuMs() - cpu;
                drawing = false;
                const std::size_t made = renderer.pictures().rasterisations() - before;
                if (drawn && !launchMs) {
                    launchMs = ms;
                    launchRasters = made;
                } else {
                    if (drawn) frames.push_back(ms);
                    inFrames += made;
                }
                if (hashes && drawn) std::fprintf(hashes, "%s %016llx\n", where.c_str(), pixelHash(window.s));
                if (tell && (ms > tellOverMs || !rastered.empty())) {
                    std::fprintf(stderr, "frame %zu at %s: %.2f ms, %zu rasterised\n", frames.size(), where.c_str(),
                                 ms, rastered.size());
                    for (const std::string& r : rastered) std::fprintf(stderr, "    %s\n", r.c_str());
                }
                if (!warm) return;
                const double due = cpu + (kRouteStepUs - 4000) / 1000.0;
                renderer.warm(*app, [&] { return hashes || threadCpuMs() < due; });
            };
            auto step = [&] {
                Application* app = session.application();
                if (!app) return;
                app->clock().advanceTo(app->clock().nowUs() + kRouteStepUs);
                frame();
            };
            for (const ScriptCommand& command : commands) {
                where = std::filesystem::path(command.script).filename().string() + ":" + std::to_string(command.line);
                if (command.kind == CommandKind::Wait) {
                    Application* app = session.application();
                    if (!app) continue;
                    const TimeUs until = app->clock().nowUs() + std::llround(command.number * 1000.0);
                    while (session.application() && session.application()->clock().nowUs() + kRouteStepUs <= until) step();
                    if (Application* now = session.application()) now->clock().advanceTo(until);
                    frame();
                } else if (command.kind == CommandKind::Settle) {
                    for (int i = 0; i < 60 * 60 && !session.unsettled().empty(); ++i) step();
                } else {
                    failed = session.execute(command);
                    if (failed) {
                        failed = command.script + ":" + std::to_string(command.line) + ": " + *failed;
                        break;
                    }
                    frame();
                }
            }
        }
        std::filesystem::remove_all(stores);
        if (hashes) std::fclose(std::exchange(hashes, nullptr));
        if (failed) {
            state.SkipWithError(failed->c_str());
            return;
        }
    }
    std::sort(frames.begin(), frames.end());
    auto over = [&frames](double ms) {
        return static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), ms));
    };
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["busiest_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["over_2ms"] = over(2.0);
    state.counters["over_4ms"] = over(4.0);
    state.counters["in_frames"] = static_cast<double>(inFrames);
    state.counters["launch_ms"] = launchMs.value_or(0);
    state.counters["launch_in_frames"] = static_cast<double>(launchRasters);
}
BENCHMARK(RouteFrames)
    ->ArgNames({"w", "h", "warm"})
    ->Args({800, 480, 0})
    ->Args({800, 480, 1})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
