#include "platform/desktop/desktop_main.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>

#include <SDL.h>

#include "platform/runtime/application.hpp"
#include "platform/runtime/game_launch.hpp"
#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "platform/desktop/desktop_window.hpp"
#include "platform/desktop/key_names.hpp"
#include "platform/desktop/pointer_input.hpp"
#include "platform/desktop/window_lifecycle.hpp"
#include "platform/desktop/window_script.hpp"
#include "platform/store/json_file_store.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime/script_registry.hpp"

namespace esc {
namespace {

constexpr int kRan = 0;
constexpr int kScriptFailed = 1;
constexpr int kNotRun = 2;

// The loop wakes for input at once and otherwise at the display's usual rate.
constexpr double kFramePeriodMs = 1000.0 / 60;
// Pictures are warmed ahead only while this much time is left before the next frame.
constexpr double kWarmSliceMs = 4;
// The most the clock moves in one pass of the loop.
constexpr TimeUs kMaxStepUs = 250'000;

// Set as the program starts, before main().
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

constexpr const char* kUsage = "usage: escape [--store DIR] [--arch NAME] [--log FILE]\n";

struct Options {
    std::optional<std::string> storeDir;
    std::string architecture = buildArchitecture();
    std::string logFile;
    std::string scriptFile;  // hidden: scripted input for tests
};

// Returns the exit code when the program should end at once.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--store") ok = value(options.storeDir.emplace());
        else if (arg == "--arch") ok = value(options.architecture);
        else if (arg == "--log") ok = value(options.logFile);
        else if (arg == "--script") ok = value(options.scriptFile);
        else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return kRan;
        } else {
            std::cerr << "escape: unknown argument " << arg << '\n' << kUsage;
            return kNotRun;
        }
        if (!ok) {
            std::cerr << "escape: " << arg << " needs a value\n" << kUsage;
            return kNotRun;
        }
    }
    return std::nullopt;
}

// SDL's video and events for the lifetime of the run.
struct SdlVideo {
    bool ok;
    SdlVideo() {
        // The screen saver runs unless the game asks to keep the screen awake (SDL's default is
        // to hold it off).
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// The virtual clock follows the wall clock from the launch on, minus the time it was held (by a
// script, or by the machine sleeping).
class WallClock {
public:
    double ms() const { return static_cast<double>(SDL_GetTicks64() - startMs_); }

    void drive(Clock& clock) {
        TimeUs target = wallUs() - offsetUs_;
        // After the machine slept the game goes on where it was, instead of running hours of
        // timers in one go.
        if (target - clock.nowUs() > kMaxStepUs) {
            offsetUs_ += target - clock.nowUs() - kMaxStepUs;
            target = clock.nowUs() + kMaxStepUs;
        }
        clock.advanceTo(std::max(target, clock.nowUs()));
    }
    void holdAt(const Clock& clock) { offsetUs_ = wallUs() - clock.nowUs(); }

private:
    TimeUs wallUs() const { return static_cast<TimeUs>(SDL_GetTicks64() - startMs_) * 1000; }

    Uint64 startMs_ = SDL_GetTicks64();
    TimeUs offsetUs_ = 0;
};

// One run of the game in the window: the application and everything it is given, torn down in
// reverse order of making.
class DesktopRun {
public:
    DesktopRun(const GameEntry& game, const ClipLibrary& library, const ScriptRegistry& scripts,
               const Options& options, const std::string& assetsDir, DesktopWindow& window)
        : window_(window),
          stores_(options.storeDir.value_or(defaultDataFolder())),
          services_(assetsDir) {
        services_.device.showIn(&window_);
        debugLog().line("desktop: architecture " + options.architecture + ", saved games in " + stores_.folder());
        launch_.emplace(game, library, scripts, stores_, services_, AppConfig{.architecture = options.architecture});
    }

    // Plays until the application ends; the result is the exit code.
    int run(WindowScript* script) {
        Application& app = launch_->app();
        // The application starts in front.
        app.activated.emit();
        app.displayActivated.emit();

        WallClock wall;
        double nextDrawMs = 0;
        while (app.running()) {
            const bool scripted = script && !script->finished();
            if (!scripted) {
                // Time to the next frame goes to the pictures of the screens around this one.
                renderer_.warm(app, [&] {
                    return wall.ms() + kWarmSliceMs < nextDrawMs && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
                });
                const double waitMs = nextDrawMs - wall.ms();
                if (waitMs > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs) + 1);
            } else {
                // A scripted run draws a frame every step; a slice between them still sharpens the
                // pictures drawn from a raster of another size.
                const double until = wall.ms() + kWarmSliceMs;
                renderer_.warm(app, [&] { return wall.ms() < until; });
            }
            // A script moves the clock itself, by its waits.
            if (scripted) wall.holdAt(app.clock());
            else wall.drive(app.clock());

            handleEvents();
            if (!app.running()) break;
            if (scripted) {
                if (auto e = script->step(app, window_, renderer_)) {
                    std::cerr << *e << '\n';
                    return kScriptFailed;
                }
            }
            services_.poll();
            window_.followCursor(app.stage());
            lifecycle_.followKeepAwake(app);

            const double nowMs = wall.ms();
            if (scripted || nowMs >= nextDrawMs) {
                window_.draw(app, renderer_);
                nextDrawMs = std::max(nextDrawMs + kFramePeriodMs, nowMs);
                if (!firstFrameShown_) firstFrameShown();
            }
        }
        return kRan;
    }

private:
    // The sound device opens only now: a slow or failing one must not hold up the first picture.
    void firstFrameShown() {
        firstFrameShown_ = true;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              kProgramStart);
        debugLog().line("desktop: first frame shown " + std::to_string(ms.count()) + " ms after the start");
        services_.sound.openDevice();
    }

    void handleEvents() {
        Application& app = launch_->app();
        SDL_Event e;
        while (app.running() && SDL_PollEvent(&e)) {
            if (pointer_.handle(e, window_.size(), app.stage())) continue;
            switch (e.type) {
            case SDL_QUIT:
                // The game's exit path saves, then ends the application.
                app.requestExit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != window_.id()) break;
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    window_.invalidate();
                lifecycle_.handle(e.window, app);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) window_.toggleFullscreen();
                // Escape is the device's back key (nothing follows on the desktop when the game lets
                // it pass); the arrows, Backspace and Space stand for the game's on-screen controls.
                else if (auto name = keyNameOf(e.key.keysym.sym)) app.keyPressed.emit(std::string(*name));
                break;
            default: break;
            }
        }
    }

    DesktopWindow& window_;
    JsonFileStoreProvider stores_;
    DesktopServices services_;
    Renderer renderer_;
    PointerInput pointer_;
    WindowLifecycle lifecycle_;
    bool firstFrameShown_ = false;
    std::optional<GameLaunch> launch_;  // declared last: ends before what it was given
};

}  // namespace

const char* buildArchitecture() {
#if defined(__arm__) || defined(__aarch64__) || defined(_M_ARM) || defined(_M_ARM64)
    return "ARM";
#elif defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
    return "x86";
#else
    return "other";
#endif
}

int runDesktop(const GameEntry& game, int argc, char** argv, const std::string& assetsDir) {
    Options options;
    if (auto code = parseOptions(argc, argv, options)) return *code;
    if (!options.logFile.empty() && !debugLog().openFile(options.logFile)) {
        std::cerr << "escape: cannot open the log file " << options.logFile << '\n';
        return kNotRun;
    }
    debugLog().line("desktop: assets in " + assetsDir);
    std::optional<WindowScript> script;
    if (!options.scriptFile.empty()) {
        auto loaded = WindowScript::load(options.scriptFile);
        if (auto* e = std::get_if<std::string>(&loaded)) {
            std::cerr << *e << '\n';
            return kNotRun;
        }
        script.emplace(std::move(std::get<WindowScript>(loaded)));
    }

    ClipLibrary library;
    library.setSvgDir(assetsDir + "/svg");
    if (auto e = library.loadDirectory(assetsDir + "/library")) {
        std::cerr << "escape: the clip library does not load: " << *e << '\n';
        return kNotRun;
    }
    ScriptRegistry scripts;
    if (game.registerScripts) game.registerScripts(scripts);

    SdlVideo sdl;
    if (!sdl.ok) {
        std::cerr << "escape: SDL does not start: " << SDL_GetError() << '\n';
        return kNotRun;
    }
    std::string error;
    auto window = DesktopWindow::open("Escape", error);
    if (!window) {
        std::cerr << "escape: " << error << '\n';
        return kNotRun;
    }
    DesktopRun run(game, library, scripts, options, assetsDir, *window);
    return run.run(script ? &*script : nullptr);
}

}  // namespace esc
