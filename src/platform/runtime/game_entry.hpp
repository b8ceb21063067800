// What a front end needs from the game to run it: the game hands this over and every front end
// (desktop, web, headless runner) drives it. Must not depend on game code or on any backend.
#pragma once

#include <functional>

namespace esc {

class Application;
class ScriptRegistry;

struct GameEntry {
    // Adds the code of every clip class; called once per process, before the first launch.
    std::function<void(ScriptRegistry&)> registerScripts;
    // Puts process-wide game state (class-level fields) back to its values at process start.
    // Called before every launch, since a relaunch stands for a new process.
    std::function<void()> resetProcess;
    // Called with a freshly built application, before app.launch(): the game takes the store
    // provider and services from it.
    std::function<void(Application&)> start;
};

}  // namespace esc
