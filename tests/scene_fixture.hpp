// The real game in-process for the scene and drop tests: the shipped clip library and every class
// script, an in-memory store, the headless services and a clock driven by hand. A test sets the
// flags it needs, enters a scene (optionally with a close-up open, as a resumed game would) with
// the items it names already in the bar, and drags with real pointer events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "items/inventory_bar.hpp"
#include "platform/application.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/memory_store.hpp"
#include "shell/ads.hpp"
#include "shell/game_entry.hpp"
#include "state/my_var.hpp"

namespace esc::test {

class SceneGame : public ::testing::Test {
protected:
    static const ClipLibrary& library() {
        static ClipLibrary lib = [] {
            ClipLibrary l;
            l.setSvgDir(std::string(ESCAPE_ASSETS_DIR) + "/svg");
            auto err = l.loadDirectory(std::string(ESCAPE_ASSETS_DIR) + "/library");
            EXPECT_FALSE(err) << *err;
            return l;
        }();
        return lib;
    }
    static const ScriptRegistry& scripts() {
        static ScriptRegistry reg = [] {
            ScriptRegistry r;
            gameEntry().registerScripts(r);
            return r;
        }();
        return reg;
    }

    void SetUp() override { launch(); }
    void TearDown() override {
        if (app_) services_.detachApplication();
        app_.reset();
    }

    void launch() {
        GameEntry entry = gameEntry();
        if (app_) services_.detachApplication();
        app_.reset();
        if (entry.resetProcess) entry.resetProcess();
        stores_ = std::make_unique<MemoryStoreProvider>();
        app_ = std::make_unique<Application>(library(), scripts(), *stores_, services_.services());
        services_.attachApplication(*app_);
        if (entry.start) entry.start(*app_);
        app_->launch();
    }

    Application& app() { return *app_; }
    Ads& ads() { return Ads::current(); }
    Clip& root() { return *app_->root(); }
    Clip* at(const std::string& path) { return root().findPath(path); }

    // Enters `scene` as a game would be continued into it: `items` in the bar (first = top slot),
    // the close-up of slot `slot` open when it is not 0.
    void enter(const std::string& scene, int slot = 0, std::vector<int> items = {}) {
        MyVar::TopCount = slot;
        ads().vars.array.assign(items.begin(), items.end());
        root().gotoAndStop(scene);
        wait(50);
    }

    void wait(double ms) { app_->clock().advanceTo(app_->clock().nowUs() + static_cast<TimeUs>(ms * 1000)); }
    // Lets the fades, flights and reactions run out.
    void settle(double ms = 6000) { wait(ms); }

    static Point centre(const Clip& c) {
        Rect r = c.stageBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void tap(const Clip& c) {
        Point p = centre(c);
        app_->stage().pointerDown(p);
        app_->stage().pointerUp(p);
    }
    void tap(const std::string& path) {
        Clip* c = at(path);
        ASSERT_NE(c, nullptr) << path;
        tap(*c);
    }

    Clip* barItem(int id) { return itemClip(ads(), id); }
    bool inBar(int id) const {
        const auto& a = Ads::current().vars.array;
        return std::find(a.begin(), a.end(), id) != a.end();
    }

    // Presses item `id` in the bar (opening the panel for an examined item).
    void press(int id) {
        Clip* item = barItem(id);
        ASSERT_NE(item, nullptr) << "md" << id;
        app_->stage().pointerDown(centre(*item));
        app_->stage().pointerUp(centre(*item));
    }
    // Drags item `id` from the bar to the stage point `to` and releases it there.
    void dragTo(int id, Point to) {
        Clip* item = barItem(id);
        ASSERT_NE(item, nullptr) << "md" << id;
        Stage& stage = app_->stage();
        Point from = centre(*item);
        stage.pointerDown(from);
        for (int k = 1; k <= 4; ++k)
            stage.pointerMove({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4});
        stage.pointerUp(to);
    }
    void dragTo(int id, const Clip& target) { dragTo(id, centre(target)); }

    HeadlessServices services_;
    std::unique_ptr<MemoryStoreProvider> stores_;
    std::unique_ptr<Application> app_;
};

}  // namespace esc::test
