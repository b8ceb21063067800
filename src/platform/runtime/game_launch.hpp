// One launch of the game, in the one order every front end keeps (the desktop window, the web
// page, the headless runner, the tests' in-process game, the benchmarks): the game's process-wide
// state is put back as at process start, the application is built on the front end's stores and
// services, the services are attached to it, the game starts on it, and it launches (the document
// class is made and enters its first frame). Ending the launch destroys the application first and
// then detaches the services, so that nothing the application made outlives it on them.
// Must not depend on game code or on any backend.
#pragma once

#include <memory>

#include "platform/runtime/application.hpp"
#include "platform/runtime/game_entry.hpp"

namespace esc {

class GameLaunch {
public:
    // The library, scripts, stores and services outlive the launch.
    GameLaunch(const GameEntry& game, const ClipLibrary& library, const ScriptRegistry& scripts,
               StoreProvider& stores, FrontEndServices& services, AppConfig config = {});
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    Application& app() const { return *app_; }

private:
    FrontEndServices& services_;
    std::unique_ptr<Application> app_;
};

}  // namespace esc
