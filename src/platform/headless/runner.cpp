/*
 * Plays parsed script commands against an application without a window, turning them into stage
 * input, clock advances, signals and changes of the services. runScriptSources parses every script
 * before it launches anything, so a malformed one runs no command, then plays them all in order on
 * one Runner and stops at the first error. The application can be torn down and made anew within a
 * run, while the services and the store folder stay. ScriptSession drives the same Runner for
 * callers that send commands and queries one at a time.
 */
#include "platform/headless/runner.hpp"

#include "platform/render/picture_file_loader.hpp"
#include "platform/render/svg_rasteriser.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/runtime/application.hpp"
#include "platform/runtime/game_launch.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/script/script_loader.hpp"
#include "platform/script/script_query.hpp"
#include "platform/store/json_file_store.hpp"
#include "platform/render/screenshot.hpp"

namespace esc {

namespace {

using Error = std::optional<std::string>;

// Counted on the application's clock in microseconds, so 60 s of game time and not of real time.
constexpr TimeUs kSettleLimitUs = 60'000'000;
constexpr int kDragSteps = 10;
constexpr int kRevealTaps = 10;

// Three parts read "a, b and c", two read "a and b", one stands alone, and an empty list gives an
// empty string.
std::string joinList(const std::vector<std::string>& parts) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i)
        s += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return s;
}

// One run: the application as it is launched, killed and relaunched, and the services and store
// folder that outlive every launch.
class Runner final : public QuerySources {
public:
    // Options, game, library, registry and output stream are kept by reference and must outlive
    // the runner. Nothing is launched here; the owner calls launch() next. The log length is noted
    // so that log() can leave out lines written before this run.
    Runner(const RunnerOptions& options, const GameEntry& game, const ClipLibrary& library,
           const ScriptRegistry& scripts, std::string storeFolder, std::ostream& out)
        : options_(options), game_(game), library_(library), scripts_(scripts),
          storeFolder_(std::move(storeFolder)), out_(out), logStart_(debugLog().lines().size()) {
        // HeadlessServices::services() copies both pointers into what an application gets, so they
        // have to be set before the first launch.
        services_.rasteriser = &rasteriser_;
        services_.pictures = &pictures_;
    }

    ~Runner() override { closeApplication(); }

    void launch() {
        // Closing first means the old store provider is gone before a new one is made on the same
        // folder.
        closeApplication();
        stores_ = std::make_unique<JsonFileStoreProvider>(storeFolder_);
        launch_.emplace(game_, library_, scripts_, *stores_, services_,
                        AppConfig{.architecture = options_.architecture});
    }

    // Returns nothing on success, else a message without its script position, which
    // runScriptSources puts in front. The first switch holds the commands that work with no
    // application. Whatever gets past it needs a running one, and that includes network, ads and
    // rating, though they touch only the services.
    Error execute(const ScriptCommand& cmd) {
        switch (cmd.kind) {
        case CommandKind::Launch:
            // An application that has ended by itself passes this test; launch() then tears down
            // what is left of it.
            if (live()) return "the application is still running; exit or kill it first";
            launch();
            return std::nullopt;
        case CommandKind::Expect: return checkExpect(cmd, *this);
        case CommandKind::Echo: out_ << cmd.word << '\n'; return std::nullopt;
        case CommandKind::Dump: dump(); return std::nullopt;
        default: break;
        }
        if (!live()) return "the application is not running";
        Stage& stage = app()->stage();
        switch (cmd.kind) {
        case CommandKind::Down: return pointerAt(cmd.targets[0], [&](Point p) { stage.pointerDown(p); });
        case CommandKind::Move: return pointerAt(cmd.targets[0], [&](Point p) { stage.pointerMove(p); });
        case CommandKind::Up: return pointerAt(cmd.targets[0], [&](Point p) { stage.pointerUp(p); });
        case CommandKind::Tap: return tap(cmd.targets[0]);
        case CommandKind::Drag: return drag(cmd.targets[0], cmd.targets[1]);
        case CommandKind::Reveal: return reveal(static_cast<int>(cmd.number));
        case CommandKind::Wait:
            // The script counts in milliseconds and the clock in microseconds: 1.5 becomes 1500.
            app()->clock().advanceTo(app()->clock().nowUs() + std::llround(cmd.number * 1000.0));
            return std::nullopt;
        case CommandKind::Settle: return settle();
        case CommandKind::Background: app()->deactivated.emit(); return std::nullopt;
        case CommandKind::Foreground:
            app()->activated.emit();
            app()->displayActivated.emit();
            return std::nullopt;
        case CommandKind::Key: app()->keyPressed.emit(cmd.word); return std::nullopt;
        case CommandKind::Network: services_.network.setMode(cmd.network); return std::nullopt;
        case CommandKind::Ads: services_.setAdFill(cmd.adFill); return std::nullopt;
        case CommandKind::AdClose:
            if (!services_.closeAdvert()) return "no advert is showing";
            return std::nullopt;
        case CommandKind::Rating: services_.setRatingSupported(cmd.on); return std::nullopt;
        // Leaves the launch in place, so queries can still reach the application after it has
        // ended; `kill` destroys it.
        case CommandKind::Exit: app()->requestExit(); return std::nullopt;
        case CommandKind::Kill: closeApplication(); return std::nullopt;
        case CommandKind::Screenshot: return screenshot(cmd.word);
        default: return std::nullopt;  // handled above
        }
    }

    // What keeps `settle` waiting; empty when the game is settled.
    std::vector<std::string> unsettled() {
        // app() is used unchecked from here on, so callers make sure that an application is live:
        // settle() by its loop condition, ScriptSession through liveApplication().
        std::vector<std::string> holding;
        if (app()->stage().locked()) holding.push_back("input is locked");
        if (app()->tweens().running()) holding.push_back("a tween is running");
        if (std::size_t n = app()->clock().pendingOneShots())
            holding.push_back(std::to_string(n) + (n == 1 ? " one-shot timer is" : " one-shot timers are") +
                              " pending");
        // The hook is optional; a game that sets none is never held as busy.
        if (auto& busy = app()->inspector().busy; busy && busy()) holding.push_back("the game is busy");
        return holding;
    }

    // The application while it runs; null after a kill or once it has ended.
    Application* liveApplication() const { return live() ? app() : nullptr; }

private:
    // Also gives an application that has ended but has not been torn down; live() tells the two
    // apart.
    Application* app() const { return launch_ ? &launch_->app() : nullptr; }
    bool live() const { return app() && app()->running(); }

    // Tears the application down in reverse order of its making; its store provider goes with it
    // unflushed, as when the process dies (`kill`) or ends.
    void closeApplication() {
        // The launch was built on the provider, so it goes first. Either may be empty already, as
        // after a second close or when store() made a provider without a launch.
        launch_.reset();
        stores_.reset();
    }

    // fn is called only when the target resolves to a point; otherwise the message of targetPoint
    // is passed on and no input is sent.
    template <typename Fn>
    Error pointerAt(const ScriptTarget& target, Fn&& fn) {
        Point p;
        if (auto e = targetPoint(*app(), target, p)) return e;
        fn(p);
        return std::nullopt;
    }

    Error tap(const ScriptTarget& target) {
        Point p;
        if (auto e = targetPoint(*app(), target, p)) return e;
        app()->stage().pointerDown(p);
        // The press alone may end the application. The release is then left out and the tap still
        // counts as done.
        if (live()) app()->stage().pointerUp(p);
        return std::nullopt;
    }

    // The end point is found after the press, where the player would aim once the drag began.
    Error drag(const ScriptTarget& from, const ScriptTarget& to) {
        Point a, b;
        if (auto e = targetPoint(*app(), from, a)) return e;
        app()->stage().pointerDown(a);
        if (!live()) return std::nullopt;
        if (auto e = targetPoint(*app(), to, b)) return e;
        // Equal steps, the last at the end point: from x 100 to 200 the moves go to 110, 120 and
        // so on to 200. The clock is not advanced between them. Each move may end the application,
        // hence the test in every round.
        for (int i = 1; i <= kDragSteps && live(); ++i) {
            double k = static_cast<double>(i) / kDragSteps;
            app()->stage().pointerMove({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
        }
        if (live()) app()->stage().pointerUp(b);
        return std::nullopt;
    }

    Error settle() {
        Clock& clock = app()->clock();
        const TimeUs limit = clock.nowUs() + kSettleLimitUs;
        // One display frame, rounded to whole microseconds; a rate of 50 would give 20000.
        const TimeUs step = std::llround(1e6 / Stage::kFrameRate);
        // Looks before it steps, so a game that is already settled costs no time, and stops at the
        // first frame where nothing holds it. An application that ends meanwhile is no error.
        while (live()) {
            auto holding = unsettled();
            if (holding.empty()) break;
            // Comes after the test for an empty list, so a game that settles exactly at the limit
            // still passes.
            if (clock.nowUs() >= limit) return "settle: still waiting after 60 s: " + joinList(holding);
            // The last step is cut short to land on the limit, where the state is looked at once
            // more.
            clock.advanceTo(std::min(clock.nowUs() + step, limit));
        }
        return std::nullopt;
    }

    // Asks the game what to tap next, taps it, lets the game settle and asks again, until the
    // answer is empty (the item is in view) or "impossible".
    Error reveal(int id) {
        // The reference stays valid through the loop because nothing in it replaces or destroys
        // the launch, even if the application ends.
        auto& step = app()->inspector().revealStep;
        if (!step) return "reveal: the game does not tell how to scroll its bar";
        const std::string item = "md" + std::to_string(id);
        for (int taps = 0;; ++taps) {
            std::string arrow = step(id);
            if (arrow.empty()) return std::nullopt;
            if (arrow == "impossible") return "reveal: " + item + " cannot be brought into the bar's view";
            // Tested after asking, so the tenth tap still counts: with taps at 10 the game has
            // just said that the item needs yet another one.
            if (taps == kRevealTaps)
                return "reveal: " + item + " is still out of the bar's view after " + std::to_string(taps) + " taps";
            ScriptTarget target{.point = std::nullopt, .path = arrow, .text = arrow};
            if (auto e = tap(target)) return "reveal " + item + ": " + *e;
            if (auto e = settle()) return "reveal " + item + ": " + *e;
            // tap() and settle() both report success when the application ends, so it has to be
            // caught here before the game is asked again.
            if (!live()) return "the application ended while revealing " + item;
        }
    }

    Error screenshot(const std::string& file) {
        if (!writeScreenshot(*app(), file)) return "could not write the screenshot " + file;
        return std::nullopt;
    }

    void dump() {
        // With no application, or a game without a dump hook, the function is empty and "{}" is
        // printed. noDump_ is never filled; it gives the reference something to bind to.
        auto& fn = app() ? app()->inspector().dump : noDump_;
        out_ << (fn ? compactJson(fn()) : "{}") << '\n';
    }

    // What the queries ask beside the application.
    Application* application() override { return app(); }
    Store* store() override {
        // After a kill the store is read as the next launch would find it on the device.
        if (!stores_) stores_ = std::make_unique<JsonFileStoreProvider>(storeFolder_);
        // The store belongs to the current provider, which a launch or a kill destroys, so the
        // pointer must not be kept beyond the query.
        return &stores_->open(kQueriedStore);
    }
    std::string log() override {
        const auto& lines = debugLog().lines();
        std::string s;
        // Should the log now be shorter than at the start, the minimum makes the range empty
        // instead of reading past its end.
        for (std::size_t i = std::min(logStart_, lines.size()); i < lines.size(); ++i) s += lines[i] + '\n';
        return s;
    }
    // Before any address is opened this is an empty string, not an absent value.
    std::optional<std::string> opened() override { return services_.urls.lastOpened(); }
    std::string advert() override { return services_.showingAdvert(); }
    // Lists are joined by commas, so vibrations of 20 and 50 ms read "20,50"; an aspect not named
    // here gives no value.
    std::optional<ScriptValue> sound(std::string_view aspect) override {
        const HeadlessSound& heard = services_.sound;
        auto joined = [](const auto& list, auto text) {
            std::string s;
            for (const auto& item : list) s += (s.empty() ? "" : ",") + text(item);
            return s;
        };
        auto name = [](const std::string& n) { return n; };
        auto ms = [](int n) { return std::to_string(n); };
        if (aspect == "played") return joined(heard.played(), name);
        if (aspect == "volume") return heard.volume();
        if (aspect == "music") return heard.music();
        if (aspect == "musicvolume") return heard.musicVolume();
        if (aspect == "vibrations") return joined(services_.device.vibrations(), ms);
        return std::nullopt;
    }

    const RunnerOptions& options_;
    const GameEntry& game_;
    const ClipLibrary& library_;
    const ScriptRegistry& scripts_;
    std::string storeFolder_;
    std::ostream& out_;
    std::size_t logStart_;
    std::function<Json()> noDump_;
    // Declared before launch_ so that it is destroyed after it: the application holds pointers to
    // these services.
    HeadlessServices services_;
    SvgRasteriser rasteriser_;
    // Takes the folder above the SVG folder: "assets/svg" gives "assets". It reads options_, which
    // is declared earlier and so already bound.
    PictureFileLoader pictures_{std::filesystem::path(options_.svgDir).parent_path().string()};
    std::unique_ptr<JsonFileStoreProvider> stores_;  // declared before launch_: destroyed after it
    std::optional<GameLaunch> launch_;
};

// A fresh folder under the system's temporary folder, removed when the run ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp writes the chosen name over the X's, so it needs a buffer of its own to change.
        // On failure path_ stays empty, which the caller tests.
        std::string pattern = (std::filesystem::temp_directory_path() / "escape-script-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        // With an error code a failed removal is dropped instead of thrown out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A game without the hook gets an empty registry.
ScriptRegistry registeredScripts(const GameEntry& game) {
    ScriptRegistry registry;
    if (game.registerScripts) game.registerScripts(registry);
    return registry;
}

}  // namespace

struct ScriptSession::Parts {
    Parts(const RunnerOptions& options, const GameEntry& game, const ClipLibrary& library,
          std::string storeFolder, std::ostream& out)
        : registry(registeredScripts(game)), runner(options, game, library, registry, std::move(storeFolder), out) {}
    // Declared before the runner, which keeps a reference to it: made first, destroyed last.
    ScriptRegistry registry;
    Runner runner;
};

// Neither checks the options nor loads a library, as runScriptSources does. The caller brings both
// and keeps them, the game and the stream alive as long as the session.
ScriptSession::ScriptSession(const RunnerOptions& options, const GameEntry& game, const ClipLibrary& library,
                             std::string storeFolder, std::ostream& out)
    : parts_(std::make_unique<Parts>(options, game, library, std::move(storeFolder), out)) {
    parts_->runner.launch();
}

// Defined here, where Parts is a complete type, as the unique_ptr needs to delete it.
ScriptSession::~ScriptSession() = default;

std::optional<std::string> ScriptSession::execute(const ScriptCommand& command) {
    return parts_->runner.execute(command);
}

// The runner itself is the source, not the live application, so that the store, the log and the
// sounds can be asked for after a kill too.
std::optional<std::string> ScriptSession::query(const ScriptQuery& query, ScriptValue& value) {
    return answerQuery(query, parts_->runner, value);
}

std::vector<std::string> ScriptSession::unsettled() {
    return parts_->runner.liveApplication() ? parts_->runner.unsettled() : std::vector<std::string>{};
}

Application* ScriptSession::application() { return parts_->runner.liveApplication(); }

// Whatever goes wrong before the launch returns kScriptMalformed; kScriptFailed comes only from a
// command that was played.
int runScriptSources(const RunnerOptions& options, const GameEntry& game,
                     const std::vector<ScriptSource>& scripts, std::ostream& out, std::ostream& err) {
    std::vector<ScriptCommand> commands;
    for (const auto& source : scripts) {
        auto parsed = loadScript(source.name, source.text);
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            err << e->text() << '\n';
            return kScriptMalformed;
        }
        auto& list = std::get<std::vector<ScriptCommand>>(parsed);
        // Each command carries its script and line, so messages still point to the right place
        // once the lists are joined.
        commands.insert(commands.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    }
    if (options.architecture != "ARM" && options.architecture != "x86") {
        err << "escape-script: unknown architecture \"" << options.architecture << "\"; ARM or x86\n";
        return kScriptMalformed;
    }

    // Stays empty when the caller brings a library. It is declared out here because `library` may
    // point to it until the run ends.
    ClipLibrary loaded;
    const ClipLibrary* library = options.library;
    if (!library) {
        loaded.setSvgDir(options.svgDir);
        if (auto e = loaded.loadDirectory(options.libraryDir)) {
            err << "escape-script: the clip library does not load: " << *e << '\n';
            return kScriptMalformed;
        }
        library = &loaded;
    }
    if (!options.logFile.empty() && !debugLog().openFile(options.logFile)) {
        err << "escape-script: cannot open the log file " << options.logFile << '\n';
        return kScriptMalformed;
    }

    // Declared before the runner so that it is destroyed after it: the folder is removed only once
    // the application and its store provider are gone. A folder given by the caller is left in
    // place.
    std::optional<TemporaryFolder> temporary;
    std::string storeFolder;
    if (options.storeDir) {
        storeFolder = *options.storeDir;
    } else {
        temporary.emplace();
        if (temporary->path().empty()) {
            err << "escape-script: cannot make a temporary store folder\n";
            return kScriptMalformed;
        }
        storeFolder = temporary->path();
    }

    const ScriptRegistry registry = registeredScripts(game);
    Runner runner(options, game, *library, registry, storeFolder, out);
    // The application runs before the first command, so a script needs no `launch` of its own; one
    // is refused until the application has ended.
    runner.launch();
    // A later script finds the application and the services as the one before left them.
    for (const auto& cmd : commands) {
        if (auto e = runner.execute(cmd)) {
            err << cmd.script << ':' << cmd.line << ": " << *e << '\n';
            return kScriptFailed;
        }
    }
    return kScriptPassed;
}

int runScripts(const RunnerOptions& options, const GameEntry& game,
               const std::vector<std::string>& scriptPaths, std::ostream& out, std::ostream& err) {
    std::vector<ScriptSource> sources;
    for (const auto& path : scriptPaths) {
        auto text = readScriptFile(path);
        if (!text) {
            err << "escape-script: cannot read " << path << '\n';
            return kScriptMalformed;
        }
        // Only the name shown in messages changes for standard input; reading was done with "-"
        // itself.
        sources.push_back({path == "-" ? "<stdin>" : path, std::move(*text)});
    }
    return runScriptSources(options, game, sources, out, err);
}

int runnerMain(int argc, char** argv, const GameEntry& game, const std::string& assetsDir) {
    static constexpr const char* kUsage =
        "usage: escape-script [--store DIR] [--arch ARM|x86] [--log FILE] [--library DIR] SCRIPT...\n";
    RunnerOptions options;
    options.libraryDir = assetsDir + "/library";
    options.svgDir = assetsDir + "/svg";
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like, even with a leading dash, and moves i
        // past it so that the loop does not read it again. False when there is none.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--store") {
            // emplace() sets an empty folder name for value() to fill; without a value the test
            // below ends the program before it is used.
            ok = value(options.storeDir.emplace());
        } else if (arg == "--arch") {
            ok = value(options.architecture);
        } else if (arg == "--log") {
            ok = value(options.logFile);
        } else if (arg == "--library") {
            ok = value(options.libraryDir);
            if (ok) {
                // Prefers the svg folder beside the library: "a/library" leads to "a/svg". If
                // there is none, the library folder itself serves for both.
                auto svg = std::filesystem::path(options.libraryDir) / ".." / "svg";
                std::error_code ec;
                options.svgDir = std::filesystem::is_directory(svg, ec) ? svg.lexically_normal().string()
                                                                        : options.libraryDir;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return kScriptPassed;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "escape-script: unknown option " << arg << '\n' << kUsage;
            return kScriptMalformed;
        } else {
            // A lone "-" arrives here too, since the size test above keeps it from being taken for
            // an option.
            scripts.push_back(arg);
        }
        // value() moves i but not arg, so the message names the option.
        if (!ok) {
            std::cerr << "escape-script: " << arg << " needs a value\n" << kUsage;
            return kScriptMalformed;
        }
    }
    if (scripts.empty()) {
        std::cerr << kUsage;
        return kScriptMalformed;
    }
    return runScripts(options, game, scripts, std::cout, std::cerr);
}

}  // namespace esc
