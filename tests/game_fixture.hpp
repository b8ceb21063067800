// The real game in-process, launched the way escape-script launches it: the shipped clip library
// and every class script, the headless services, a store in memory and a clock that runs only
// when a test waits. The scene, inventory, shell and rendering tests build their own helpers on it.
// Must not depend on any backend but the headless one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/game_launch.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/store/memory_store.hpp"
#include "game/escape_game.hpp"

namespace esc::test {

// Loaded once per test process: no test changes the library.
inline const ClipLibrary& shippedLibrary() {
    static const ClipLibrary kLibrary = [] {
        ClipLibrary lib;
        lib.setSvgDir(std::string(ESCAPE_ASSETS_DIR) + "/svg");
        if (auto error = lib.loadDirectory(std::string(ESCAPE_ASSETS_DIR) + "/library")) ADD_FAILURE() << *error;
        return lib;
    }();
    return kLibrary;
}

// Every class script of the game, registered once per test process as a front end does.
inline const ScriptRegistry& gameScripts() {
    static const ScriptRegistry kScripts = [] {
        ScriptRegistry registry;
        gameEntry().registerScripts(registry);
        return registry;
    }();
    return kScripts;
}

// The record a full save writes after the last lock opened in "f1" m5: continuing it reopens that
// close-up, whose lock finds its item used and shows the closing screen. Returns the flush's result.
inline bool writeFinishedGame(Store& record, double score) {
    record.set("lastFrame", 5.0);
    record.set("TopCount", 5.0);
    record.set("HitClip", true);
    record.set("key1_hit", true);
    record.set("score", score);
    return record.flush();
}

class GameInProcess {
public:
    explicit GameInProcess(AppConfig config = {}) : config_(std::move(config)) {}
    ~GameInProcess() { close(); }
    GameInProcess(const GameInProcess&) = delete;
    GameInProcess& operator=(const GameInProcess&) = delete;

    // A fresh launch, as of a new process, on the store as the last launch left it.
    void launch() {
        close();
        launch_.emplace(gameEntry(), shippedLibrary(), gameScripts(), *stores_, services, config_);
    }
    // Tears the application down, in reverse order of its making; the store keeps what it held.
    void close() { launch_.reset(); }
    // The process dies: writes that were not flushed are lost.
    void kill() {
        close();
        stores_->restart();
    }
    // The next launch starts on an empty store.
    void clearStore() {
        close();
        stores_ = std::make_unique<MemoryStoreProvider>();
    }

    Application& app() { return launch_->app(); }
    Clip& root() { return *app().root(); }
    Clip* at(const std::string& path) { return app().root()->findPath(path); }
    Store& store() { return stores_->open("tarnwick"); }

    void wait(double ms) { app().clock().advanceTo(app().clock().nowUs() + static_cast<TimeUs>(ms * 1000)); }
    // A finger's press and release on the centre of what `c` shows on the stage.
    void tap(const Clip& c) {
        Point p = c.stageBounds().centre();
        app().stage().pointerDown(p);
        app().stage().pointerUp(p);
    }

    HeadlessServices services;

private:
    AppConfig config_;
    std::unique_ptr<MemoryStoreProvider> stores_ = std::make_unique<MemoryStoreProvider>();
    std::optional<GameLaunch> launch_;
};

}  // namespace esc::test
