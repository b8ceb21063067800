// A small application for runtime tests: a clip library from JSON text, test-only class scripts,
// no store and no services. Depends on the runtime only, never on game code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/application.hpp"

namespace esc::test {

class NullStores : public StoreProvider {
public:
    Store& open(const std::string&) override { throw std::logic_error("no store in this test"); }
};

struct RuntimeFixture {
    ClipLibrary library;
    ScriptRegistry scripts;
    NullStores stores;
    std::unique_ptr<Application> app;

    void load(const std::string& json) {
        auto err = library.loadText(json, "fixture.json");
        ASSERT_FALSE(err) << *err;
    }
    void launch() {
        app = std::make_unique<Application>(library, scripts, stores, Services{});
        app->launch();
    }
    Clip& root() { return *app->root(); }
    Clip* at(const std::string& path) { return root().findPath(path); }
    void wait(double ms) { app->clock().advanceTo(app->clock().nowUs() + static_cast<TimeUs>(ms * 1000)); }
    void tap(Point p) {
        app->stage().pointerDown(p);
        app->stage().pointerUp(p);
    }
};

}  // namespace esc::test
