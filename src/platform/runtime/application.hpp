// The application: one run of the game on one front end.
//
// Owns the clock, the tweens, the stage and the display list, and holds the library, the script
// registry, the stores and the services that the front end provides (non-owning; they outlive the
// application). Everything runs on one thread in clock order. Must not depend on game code.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/json.hpp"
#include "platform/runtime/script_registry.hpp"
#include "platform/house/services.hpp"
#include "platform/runtime/signal.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/store/store.hpp"
#include "platform/runtime/tween.hpp"

namespace esc {

// What the headless runner may ask the game; the game fills in what it knows.
struct Inspector {
    std::function<std::optional<Json>(std::string_view name)> var;
    std::function<Json()> dump;
    std::function<std::string()> bar;
    // True while the game holds something that `settle` must wait for (an advert break, say).
    std::function<bool()> busy;
    // How to bring bar item md<id> into the bar's visible area: "" when it is there already,
    // "impossible" when it cannot get there, else the path of the scroll arrow to tap next.
    std::function<std::string(int id)> revealStep;
};

struct AppConfig {
    std::string architecture = "ARM";
    // Whether launch() ends with the launch notice (invoked). A front end that draws its first
    // frame first (the web page: what the notice sets off, the rating's count of launches written
    // to the store, need not hold that frame up) sends it itself.
    bool noticeAtLaunch = true;
};

class Application {
public:
    Application(const ClipLibrary& library, const ScriptRegistry& scripts, StoreProvider& stores,
                Services services, AppConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Clock& clock() { return clock_; }
    TweenEngine& tweens() { return tweens_; }
    Stage& stage() { return stage_; }
    const ClipLibrary& library() const { return library_; }
    const ScriptRegistry& scripts() const { return scripts_; }
    StoreProvider& stores() { return stores_; }
    Services& services() { return services_; }
    // A sound effect, or every sound stopped, through the front end's mixer; nothing when the
    // front end has none.
    void playSound(const std::string& name) {
        if (services_.sound) services_.sound->play(name);
    }
    void stopAllSounds() {
        if (services_.sound) services_.sound->stopAll();
    }
    const std::string& architecture() const { return config_.architecture; }
    Inspector& inspector() { return inspector_; }

    // Creates the document class (the library's root class) and enters its frame 1; frames then
    // tick at 24 per second.
    void launch();
    Clip* root() const { return root_.get(); }
    // A layer above the main timeline for the views of the platform's services (house adverts,
    // the rating prompt): drawn on top, hit first, and not held by the input lock.
    Clip* overlay() const { return overlay_.get(); }

    // Builds a clip of the class on its frame 1 with its scripts attached; its frame scripts run
    // when runPendingInit() is called (the timeline does that after the parent's frame script).
    // An unknown class gives an empty clip and a log line.
    ClipPtr create(std::string_view className, std::string name, ItemKind kind = ItemKind::Clip,
                   const ItemDef* placedBy = nullptr);

    // Advances every playing clip by one frame (tweens are brought up to date first).
    void tickFrame();
    // The clock time at which the display may next change by itself: now while a tween runs, else
    // the next timer, the frame tick counting only while some clip plays. None while nothing is
    // due: a front end may then sleep until input comes.
    std::optional<TimeUs> nextChangeDue() const;

    // Lifecycle notifications, delivered by the front end.
    Signal<> activated;         // the application came to the front
    Signal<> deactivated;       // the application went to the background
    Signal<> displayActivated;  // the display was activated
    Signal<std::string> keyPressed;
    Signal<> invoked;           // the application was launched (invoke notice)
    // The game's exit path (a full save, then end()); the window's close button takes it.
    std::function<void()> exitRequested;
    // The game's words, by key, for the texts a front end shows itself (the web page's prompt and
    // closing page); unset, the front end keeps its own English.
    std::function<std::string(std::string_view key)> playerText;
    void requestExit();
    // Ends the application at once.
    void end();
    bool running() const { return running_; }
    bool keepAwake() const { return keepAwake_; }
    void setKeepAwake(bool on) { keepAwake_ = on; }

    // Display-list revision: grows whenever anything visible changes, so a renderer can skip
    // frames in which nothing changed.
    std::uint64_t revision() const { return revision_; }
    std::uint64_t markChanged() { return ++revision_; }

private:
    // Calls visit(clip) for every clip of the display list that plays (more than one frame), parent
    // before children, until it returns false.
    template <typename Visit>
    void forEachPlaying(Visit visit) const;

    const ClipLibrary& library_;
    const ScriptRegistry& scripts_;
    StoreProvider& stores_;
    Services services_;
    AppConfig config_;
    Clock clock_;
    TweenEngine tweens_{clock_};
    Stage stage_{*this};
    Inspector inspector_;
    ClipPtr root_;
    ClipPtr overlay_;
    TimerId frameTimer_ = 0;
    bool running_ = true;
    bool keepAwake_ = false;
    std::uint64_t revision_ = 1;
};

}  // namespace esc
