#include "platform/web/web_main.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>

#include "platform/runtime/application.hpp"
#include "platform/runtime/game_launch.hpp"
#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/script_registry.hpp"
#include "platform/script/script_query.hpp"
#include "platform/web/packed_files.hpp"
#include "platform/web/web_query.hpp"
#include "platform/web/web_renderer.hpp"
#include "platform/web/web_services.hpp"
#include "platform/web/web_store.hpp"

namespace {

EM_JS(void, escStartPage, (), { Module.escapePage.start(); });
EM_JS(void, escEndPage, (), { Module.escapePage.end(); });
EM_JS(void, escFailPage, (), { if (Module.onGameFailed) Module.onGameFailed(); });
EM_JS(int, escPageVisible, (), { return document.visibilityState === 'visible' ? 1 : 0; });
EM_JS(int, escArmDevice, (), { return Module.escapePage.armDevice() ? 1 : 0; });
EM_JS(void, escSetCursor, (int code), { Module.escapePage.setCursor(code); });
EM_JS(void, escSetKeepAwake, (int on), { Module.escapePage.setKeepAwake(on !== 0); });
// Where standard error would put it, in one call.
EM_JS(void, escConsoleLine, (const char* text, int length), { console.warn(UTF8ToString(text, length)); });

// The debug log's lines of the launch go to the console after the first frame: with a page's
// developer tools listening, each line costs the page's thread a round trip.
bool echoHeld = true;
std::vector<std::string>& heldEcho() {
    static auto* lines = new std::vector<std::string>;  // never destroyed, as the page's run
    return *lines;
}
void echoLine(std::string_view line) {
    if (echoHeld) heldEcho().emplace_back(line);
    else escConsoleLine(line.data(), static_cast<int>(line.size()));
}
void echoHeldLines() {
    if (!echoHeld) return;
    echoHeld = false;
    for (const std::string& line : heldEcho()) echoLine(line);
    heldEcho().clear();
    heldEcho().shrink_to_fit();
}

}  // namespace

namespace esc {
namespace {

// The most the clock moves in one step past the time when something was due: after the tab was
// hidden (and its animation frames held) the game goes on where it was instead of running minutes
// of timers in one go. Time in which nothing was due passes at once, however long.
constexpr TimeUs kMaxStepUs = 250'000;
// What frame() answers when nothing is due: the page waits for input.
constexpr double kNothingDueMs = 1e9;
// The page reads the classes of the library that the first screen did not need after its first
// frame, this long in each frame, and then tells the canvas every picture, in the order the
// screens show them, for their background fetches.
constexpr double kReadAheadMs = 3;

// Codes of setCursor() in web_page.js.
enum Cursor : int { kCursorDefault = 0, kCursorHand = 1, kCursorNone = 2 };

enum PointerPhase : int { kPointerDown = 0, kPointerMove = 1, kPointerUp = 2 };

// The page's one run of the game: everything the application is given, made before it and torn
// down after it (never, in practice: the page ends first).
class WebRun final : public QuerySources {
public:
    // Launches the game at `nowMs`, the page's time.
    WebRun(const GameEntry& game, const ClipLibrary& library, ScriptRegistry& scripts, double nowMs)
        : library_(library), scripts_(scripts), stores_(makeWebStoreProvider()), services_(library.svgDir()) {
        const std::string arch = escArmDevice() ? "ARM" : "x86";
        debugLog().line("web: architecture " + arch);
        launch_.emplace(game, library, scripts, *stores_, services_,
                        AppConfig{.architecture = arch, .noticeAtLaunch = false});
        wallOffsetUs_ = toUs(nowMs);
        // Like a device application, the page starts in front unless it opened in a hidden tab.
        if (escPageVisible()) setVisible(true, nowMs);
    }

    // One animation frame. Answers how long the page may wait before the next one, in ms (0: at
    // the next animation frame; kNothingDueMs: until input), or -1 once the application has ended
    // (the page stops its loop).
    double frame(double nowMs, int width, int height, bool redraw) {
        if (!live()) return -1;
        advanceClock(nowMs);
        if (!live()) return -1;
        if (redraw) renderer_.invalidate();
        renderer_.render(app(), width, height);
        // Once every picture has its id: before, the first screen's own fetches come first.
        if (announced_) renderer_.followScreen(app());
        followPage();
        const bool readingAhead = !announced_ && readAhead();
        const Clock& clock = app().clock();
        const std::optional<TimeUs> due = app().nextChangeDue();
        quietUntilUs_ = due.value_or(std::numeric_limits<TimeUs>::max() - kMaxStepUs);
        if (readingAhead) return 0;
        if (!due) return kNothingDueMs;
        return static_cast<double>(std::max<TimeUs>(0, *due - clock.nowUs())) / 1000.0;
    }

    void pointer(int phase, double x, double y, double nowMs) {
        if (!live() || held_) return;
        scripts_.runLater();  // input alone leads past the title, to what needs that code
        advanceClock(nowMs);
        if (!live()) return;
        Stage& stage = app().stage();
        const Point p{x, y};
        if (phase == kPointerDown) stage.pointerDown(p);
        else if (phase == kPointerMove) stage.pointerMove(p);
        else stage.pointerUp(p);
        live();
    }

    void setVisible(bool visible, double nowMs) {
        if (!live() || visible == active_) return;
        advanceClock(nowMs);
        active_ = visible;
        if (visible) {
            app().activated.emit();
            app().displayActivated.emit();
        } else {
            app().deactivated.emit();
        }
        live();
    }

    // Held, the application's clock stands still (its timers, animations and the play clock with
    // it) and presses are ignored; released, it goes on from where it stood.
    void hold(bool on, double nowMs) {
        if (!live()) return;
        advanceClock(nowMs);
        held_ = on;
    }

    // The page goes away: the game's exit path saves and ends the application.
    void leave() {
        if (!live()) return;
        app().requestExit();
        live();
    }

    void networkChanged() {
        if (!live()) return;
        services_.network.notifyChanged();
        live();
    }

    void key(const std::string& name) {
        if (!live()) return;
        scripts_.runLater();
        app().keyPressed.emit(name);
        live();
    }

    // The test hook's answers beside the application's own.
    Application* application() override { return &app(); }
    Store* store() override { return &stores_->open(kQueriedStore); }
    std::string log() override {
        std::string all;
        for (const std::string& line : debugLog().lines()) all += line + "\n";
        return all;
    }
    std::optional<std::string> opened() override { return std::nullopt; }
    std::string advert() override { return services_.house.showing(); }

    // Where the page's answers to picture requests go.
    WebPictureLoader& pictures() { return services_.pictures; }

private:
    Application& app() { return launch_->app(); }

    // After the first frame, sends the launch notice, echoes the launch's log, registers the code
    // held for later and reads the library on; true while some of it is left.
    bool readAhead() {
        if (frames_++ == 0) return true;
        if (frames_ == 2) app().invoked.emit();
        echoHeldLines();
        if (scripts_.runLater()) return true;
        const double until = emscripten_get_now() + kReadAheadMs;
        while (emscripten_get_now() < until)
            if (!library_.readAhead()) {
                renderer_.announcePictures(library_);
                announced_ = true;
                return false;
            }
        return true;
    }
    static TimeUs toUs(double ms) { return static_cast<TimeUs>(std::llround(ms * 1000.0)); }

    // True while the application runs; the first call after it ended silences it and tells the page.
    bool live() {
        if (app().running()) return true;
        if (!ended_) {
            ended_ = true;
            echoHeldLines();
            services_.sound.stopAll();
            services_.sound.stopMusic();
            escEndPage();
        }
        return false;
    }

    void advanceClock(double nowMs) {
        Clock& clock = app().clock();
        if (held_) {
            wallOffsetUs_ = toUs(nowMs) - clock.nowUs();
            return;
        }
        TimeUs target = toUs(nowMs) - wallOffsetUs_;
        const TimeUs limit = std::max(clock.nowUs(), quietUntilUs_) + kMaxStepUs;
        if (target > limit) {
            wallOffsetUs_ += target - limit;
            target = limit;
        }
        clock.advanceTo(std::max(target, clock.nowUs()));
    }

    void followPage() {
        const Stage& stage = app().stage();
        const int cursor = !stage.pointerShown() ? kCursorNone : stage.handCursor() ? kCursorHand : kCursorDefault;
        if (cursor != cursor_) escSetCursor(cursor);
        cursor_ = cursor;
        const bool awake = app().keepAwake();
        if (awake != keepAwake_) escSetKeepAwake(awake ? 1 : 0);
        keepAwake_ = awake;
    }

    const ClipLibrary& library_;
    ScriptRegistry& scripts_;
    std::unique_ptr<StoreProvider> stores_;
    WebServices services_;
    WebRenderer renderer_;
    std::optional<GameLaunch> launch_;  // made in the constructor, kept for the page's life
    TimeUs wallOffsetUs_ = 0;
    TimeUs quietUntilUs_ = 0;  // nothing was due before this clock time when the page last asked
    bool active_ = false;
    bool held_ = false;
    bool ended_ = false;
    bool announced_ = false;  // the canvas knows every picture
    int frames_ = 0;          // drawn, up to the end of the read ahead
    int cursor_ = kCursorDefault;
    bool keepAwake_ = false;
};

// The page's run: made once by runWeb() and kept for the page's life.
struct Page {
    ClipLibrary library;
    ScriptRegistry scripts;
    std::unique_ptr<WebRun> run;
};
Page& page() {
    static Page* p = new Page;  // never destroyed: the page's callbacks may come until it unloads
    return *p;
}

WebRun* run() { return page().run.get(); }

}  // namespace

int runWeb(const GameEntry& game, const std::string& assetsDir) {
    debugLog().setEchoSink(echoLine);
    Page& p = page();
    p.library.setSvgDir(assetsDir + "/svg");
    // The first screen needs a few of its classes; the rest are read after its first frame. The
    // packing listed them, so the library's text is not read through for its lists at start.
    std::optional<std::string> e = packedClasses().empty()
                                       ? std::optional<std::string>("no classes packed")
                                       : p.library.listClasses(packedClasses(), packedRootClass());
    if (e) {
        debugLog().line("web: the clip library does not load: " + *e);
        echoHeldLines();
        escFailPage();
        return 2;
    }
    // The code of what only a game under way shows is registered after the first frame.
    p.scripts.holdLater();
    if (game.registerScripts) game.registerScripts(p.scripts);
    p.run = std::make_unique<WebRun>(game, p.library, p.scripts, emscripten_get_now());
    escStartPage();
    return 0;
}

}  // namespace esc

// The page's calls into the game (web_page.js). Times are the page's performance.now() in ms;
// pointer positions are in stage coordinates.
extern "C" {

EMSCRIPTEN_KEEPALIVE double escape_frame(double nowMs, int width, int height, int redraw) {
    esc::WebRun* r = esc::run();
    return r ? r->frame(nowMs, width, height, redraw != 0) : -1;
}

EMSCRIPTEN_KEEPALIVE void escape_pointer(int phase, double x, double y, double nowMs) {
    if (esc::WebRun* r = esc::run()) r->pointer(phase, x, y, nowMs);
}

EMSCRIPTEN_KEEPALIVE void escape_visibility(int visible, double nowMs) {
    if (esc::WebRun* r = esc::run()) r->setVisible(visible != 0, nowMs);
}

EMSCRIPTEN_KEEPALIVE void escape_hold(int held, double nowMs) {
    if (esc::WebRun* r = esc::run()) r->hold(held != 0, nowMs);
}

EMSCRIPTEN_KEEPALIVE void escape_leave() {
    if (esc::WebRun* r = esc::run()) r->leave();
}

EMSCRIPTEN_KEEPALIVE void escape_network_changed() {
    if (esc::WebRun* r = esc::run()) r->networkChanged();
}

EMSCRIPTEN_KEEPALIVE void escape_key(const char* name) {
    if (esc::WebRun* r = esc::run()) r->key(name);
}

EMSCRIPTEN_KEEPALIVE void escape_log(const char* line) { esc::debugLog().line(line); }

// A picture the browser fetched for a PictureLoader request (web_picture_loader.hpp).
EMSCRIPTEN_KEEPALIVE unsigned char* escape_picture_buffer(int id, int width, int height) {
    esc::WebRun* r = esc::run();
    return r ? r->pictures().buffer(id, width, height) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void escape_picture_arrived(int id) {
    if (esc::WebRun* r = esc::run()) r->pictures().arrived(id);
}

EMSCRIPTEN_KEEPALIVE void escape_picture_failed(int id, const char* why) {
    if (esc::WebRun* r = esc::run()) r->pictures().failed(id, why);
}

// The game's text of `key` for the page's own screens, "" when the game gives none. The answer
// lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* escape_text(const char* key) {
    static std::string answer;
    esc::WebRun* r = esc::run();
    const esc::Application* app = r ? r->application() : nullptr;
    answer = app && app->playerText ? app->playerText(key) : std::string();
    return answer.c_str();
}

// The answer lives until the next query.
EMSCRIPTEN_KEEPALIVE const char* escape_query(const char* query) {
    static std::string answer;
    esc::WebRun* r = esc::run();
    answer = r ? esc::answerPageQuery(query, *r) : std::string();
    return answer.c_str();
}

}  // extern "C"
