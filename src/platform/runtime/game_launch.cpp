/*
 * Builds, attaches, starts and launches one application, and takes it down again.
 */
#include "platform/runtime/game_launch.hpp"

namespace esc {

GameLaunch::GameLaunch(const GameEntry& game, const ClipLibrary& library, const ScriptRegistry& scripts,
                       StoreProvider& stores, FrontEndServices& services, AppConfig config)
    : services_(services) {
    if (game.resetProcess) game.resetProcess();
    app_ = std::make_unique<Application>(library, scripts, stores, services.services(), std::move(config));
    services.attachApplication(*app_);
    if (game.start) game.start(*app_);
    app_->launch();
}

GameLaunch::~GameLaunch() {
    // Reset by hand, because members are destroyed only after this body, which would detach the
    // services while the application still lived.
    app_.reset();
    services_.detachApplication();
}

}  // namespace esc
