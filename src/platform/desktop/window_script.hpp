// Scripted input for the real desktop window (the hidden option --script FILE), in the language of
// escape-script: a test can start the program under a virtual X server, play it and end it the way
// a player would.
//
// Input commands become SDL events posted to the window (mouse presses and moves at the window
// point of the stage point, window minimise and restore, the Escape key, the window's close), so
// they travel the same path as the player's. While a script runs, the clock is its own: `wait MS`
// advances it in steps of one display frame, each drawn. One command runs per pass of the main
// loop, after the events of the one before have been handled. Played: down, move, up, tap, drag,
// wait, background, foreground, key back, ad close, exit, screenshot, echo; checks are left to
// escape-script on the same store. Must not depend on game code.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/geometry.hpp"
#include "platform/script/script_parser.hpp"

namespace esc {

class Application;
class Clip;
class DesktopWindow;
class Renderer;

class WindowScript {
public:
    // Reads and checks the script; an error reads SCRIPT:LINE: MESSAGE.
    static std::variant<WindowScript, std::string> load(const std::string& path);

    // Plays on by one step; an error (SCRIPT:LINE: MESSAGE) ends the run.
    std::optional<std::string> step(Application& app, DesktopWindow& window, Renderer& renderer);
    bool finished() const { return next_ == commands_.size() && waitLeftUs_ == 0 && !dragTo_; }

private:
    using Error = std::optional<std::string>;

    Error run(const ScriptCommand& cmd, Application& app, DesktopWindow& window, Renderer& renderer);
    Error adClose(Application& app, DesktopWindow& window);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::int64_t waitLeftUs_ = 0;
    // A drag's second half: its end is found once the press has been handled.
    std::optional<ScriptCommand> dragTo_;
    Point dragFrom_;
};

}  // namespace esc
