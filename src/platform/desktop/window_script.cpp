/*
 * Plays a script in the real window, mostly by pushing SDL events into the queue, where they wait
 * to be read like a player's input. Loading parses the whole script and refuses commands and keys
 * the window cannot play. After that each step does one piece of work: part of a wait, the second
 * half of a drag, or the next command. A wait or a drag is therefore finished before the next
 * command begins, and errors come back as text with the script's name and line.
 */
#include "platform/desktop/window_script.hpp"

#include <cmath>
#include <iostream>

#include <SDL.h>
#include <cairo.h>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/desktop/desktop_window.hpp"
#include "platform/desktop/key_names.hpp"
#include "platform/render/renderer.hpp"
#include "platform/script/script_loader.hpp"
#include "platform/script/script_query.hpp"

namespace esc {
namespace {

// A display frame at 60 Hz: the steps in which a wait lets the clock run.
constexpr std::int64_t kStepUs = 1'000'000 / 60;
// The last of these motions lands on the target itself.
constexpr int kDragSteps = 10;

// The commands that check or steer the headless services; their answers are escape-script's.
const char* notPlayed(CommandKind kind) {
    // Null means the window can play the command; a name makes load() refuse the script.
    switch (kind) {
    case CommandKind::Reveal: return "reveal";
    case CommandKind::Settle: return "settle";
    case CommandKind::Network: return "network";
    case CommandKind::Ads: return "ads";
    case CommandKind::Rating: return "rating";
    case CommandKind::Kill: return "kill";
    case CommandKind::Launch: return "launch";
    case CommandKind::Expect: return "expect";
    case CommandKind::Dump: return "dump";
    default: return nullptr;
    }
}

void push(SDL_Event e) {
    if (SDL_PushEvent(&e) < 0) debugLog().line(std::string("window script: event lost (") + SDL_GetError() + ")");
}

// Maps the stage point to the window, the opposite of what PointerInput does with the event, and
// rounds to whole window units, so the point can shift by up to half a unit. The event's `which`
// stays zero, so it is not taken for a mouse event made up from a touch and dropped.
void pushMouse(const DesktopWindow& window, Uint32 type, Point stage, bool held) {
    const Point p = stageToWindow(stage, window.size());
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window.id();
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        e.motion.x = static_cast<Sint32>(std::lround(p.x));
        e.motion.y = static_cast<Sint32>(std::lround(p.y));
    } else {
        e.button.windowID = window.id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(p.x));
        e.button.y = static_cast<Sint32>(std::lround(p.y));
    }
    push(e);
}

void pushWindowEvent(const DesktopWindow& window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window.id();
    e.window.event = what;
    push(e);
}

// Queues the press and the release together, so the key is not held down for any time between
// them.
void pushKey(const DesktopWindow& window, SDL_Keycode key, SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window.id();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        push(e);
    }
}

}  // namespace

// Returns the script, or the text of the first error found. All commands are checked before any is
// played, so a script does not stop halfway at one that the window does not support.
std::variant<WindowScript, std::string> WindowScript::load(const std::string& path) {
    auto text = readScriptFile(path);
    if (!text) return "cannot read the script " + path;
    auto parsed = loadScript(path, *text);
    if (auto* e = std::get_if<ScriptError>(&parsed)) return e->text();
    WindowScript script;
    script.commands_ = std::move(std::get<std::vector<ScriptCommand>>(parsed));
    for (const auto& cmd : script.commands_) {
        auto at = [&](const std::string& message) { return cmd.script + ":" + std::to_string(cmd.line) + ": " + message; };
        if (const char* name = notPlayed(cmd.kind))
            return at(std::string("`") + name + "` is not played in the window; check with escape-script on the same store");
        if (cmd.kind == CommandKind::Key && !keyForName(cmd.word))
            return at("the window has no key \"" + cmd.word + "\"");
    }
    return script;
}

std::optional<std::string> WindowScript::step(Application& app, DesktopWindow& window, Renderer& renderer) {
    if (waitLeftUs_ > 0) {
        // A wait of 40 ms takes three steps, of 16666, 16666 and 6668 microseconds; the clock
        // moves by exactly the time asked for.
        const std::int64_t take = std::min(waitLeftUs_, kStepUs);
        app.clock().advanceTo(app.clock().nowUs() + take);
        waitLeftUs_ -= take;
        return std::nullopt;
    }
    if (dragTo_) {
        ScriptCommand cmd = std::move(*dragTo_);
        // Cleared before the target is looked up, so a drag whose target is not found is reported
        // once and not tried again.
        dragTo_.reset();
        Point to;
        // The end point is looked up in this step and not at the press, so it is where the target
        // stands now.
        if (auto e = targetPoint(app, cmd.targets[1], to)) return cmd.script + ":" + std::to_string(cmd.line) + ": " + *e;
        for (int i = 1; i <= kDragSteps; ++i) {
            // Runs from 0.1 to 1: a drag from x = 100 to x = 200 moves to 110, 120 and so on up to
            // 200.
            const double k = static_cast<double>(i) / kDragSteps;
            pushMouse(window, SDL_MOUSEMOTION, {dragFrom_.x + (to.x - dragFrom_.x) * k, dragFrom_.y + (to.y - dragFrom_.y) * k},
                      true);
        }
        pushMouse(window, SDL_MOUSEBUTTONUP, to, false);
        return std::nullopt;
    }
    if (next_ == commands_.size()) return std::nullopt;
    // The position moves on before the command runs, so a command that fails is not repeated by
    // the next step.
    const ScriptCommand& cmd = commands_[next_++];
    if (auto e = run(cmd, app, window, renderer)) return cmd.script + ":" + std::to_string(cmd.line) + ": " + *e;
    return std::nullopt;
}

// Input commands only queue events, so their effect comes when the queue is read, after this
// returns. A wait just sets the time that step() lets pass, while a screenshot is taken at once.
WindowScript::Error WindowScript::run(const ScriptCommand& cmd, Application& app, DesktopWindow& window,
                                      Renderer& renderer) {
    Point p;
    switch (cmd.kind) {
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Tap:
    case CommandKind::Drag: {
        if (auto e = targetPoint(app, cmd.targets[0], p)) return e;
        // The pointer is brought to the place first, as a real mouse would be, so that presses and
        // releases come after a motion to the same point.
        pushMouse(window, SDL_MOUSEMOTION, p, false);
        if (cmd.kind == CommandKind::Move) return std::nullopt;
        if (cmd.kind != CommandKind::Up) pushMouse(window, SDL_MOUSEBUTTONDOWN, p, true);
        if (cmd.kind == CommandKind::Up || cmd.kind == CommandKind::Tap) pushMouse(window, SDL_MOUSEBUTTONUP, p, false);
        if (cmd.kind == CommandKind::Drag) {
            // Ends with the button down; the copy carries the second target over to the next step,
            // which moves and releases.
            dragTo_ = cmd;
            dragFrom_ = p;
        }
        return std::nullopt;
    }
    // The script counts in milliseconds and the clock in microseconds: 2.5 becomes 2500.
    case CommandKind::Wait: waitLeftUs_ = std::llround(cmd.number * 1000.0); return std::nullopt;
    // Only the event is pushed; the window itself is not minimised.
    case CommandKind::Background: pushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED); return std::nullopt;
    case CommandKind::Foreground: pushWindowEvent(window, SDL_WINDOWEVENT_RESTORED); return std::nullopt;
    case CommandKind::Key: {
        const DesktopKey key = *keyForName(cmd.word);  // load() refused any other name
        pushKey(window, key.key, key.scancode);
        return std::nullopt;
    }
    case CommandKind::AdClose: return adClose(app, window);
    case CommandKind::Exit: {
        SDL_Event e{};
        e.type = SDL_QUIT;
        push(e);
        return std::nullopt;
    }
    case CommandKind::Screenshot:
        // Drawn first, so that the picture holds changes made since the last frame and exists even
        // before the first one.
        window.draw(app, renderer);
        if (!window.surface() || cairo_surface_write_to_png(window.surface(), cmd.word.c_str()) != CAIRO_STATUS_SUCCESS)
            return "could not write the screenshot " + cmd.word;
        return std::nullopt;
    case CommandKind::Echo: std::cout << cmd.word << std::endl; return std::nullopt;
    default: return "not played in the window";  // refused by load()
    }
}

// Taps the close control of the topmost advert view (or "later" on the rating prompt), as the
// player would.
WindowScript::Error WindowScript::adClose(Application& app, DesktopWindow& window) {
    if (!app.overlay()) return "no advert is showing";
    const auto& views = app.overlay()->children();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const Clip& view = **it;
        if (!view.visible()) continue;
        const Clip* control = view.find("close");
        if (!control) control = view.find("later");
        // A view with neither control, or whose control has no area to tap, is passed over for the
        // next one down.
        if (!control || control->stageBounds().empty()) continue;
        const Point p = control->stageBounds().centre();
        pushMouse(window, SDL_MOUSEMOTION, p, false);
        pushMouse(window, SDL_MOUSEBUTTONDOWN, p, true);
        pushMouse(window, SDL_MOUSEBUTTONUP, p, false);
        return std::nullopt;
    }
    return "no advert is showing";
}

}  // namespace esc
