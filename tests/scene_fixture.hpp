// The real game in-process for the scene and drop tests (tests/game_fixture.hpp), each test on a
// fresh launch and an empty store. A test sets the flags it needs, enters a scene (optionally with
// a close-up open, as a resumed game would) with the items it names already in the bar, and drags
// with real pointer events. Must not depend on any backend but the headless one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game_fixture.hpp"
#include "items/inventory_bar.hpp"
#include "shell/document.hpp"
#include "state/my_var.hpp"

namespace esc::test {

// The container on the main timeline that holds each scene's view clip.
inline const std::map<std::string, std::string> kContainers = {
    {"main", "dor1"}, {"f1", "dor2"}, {"f2", "dor3"}, {"f3", "dor4"}, {"f4", "dor5"}, {"f5", "dor6"}};

class SceneGame : public ::testing::Test {
protected:
    void SetUp() override { launch(); }
    void TearDown() override { game_.close(); }

    // A fresh launch on an empty store.
    void launch() {
        game_.clearStore();
        game_.launch();
    }

    Application& app() { return game_.app(); }
    Ads& ads() { return Ads::of(*app().root()); }
    Clip& root() { return game_.root(); }
    Clip* at(const std::string& path) { return game_.at(path); }

    // Enters `scene` as a game would be continued into it: `items` in the bar (first = top slot),
    // the close-up of slot `slot` open when it is not 0.
    void enter(const std::string& scene, int slot = 0, std::vector<int> items = {}) {
        MyVar::TopCount = slot;
        ads().vars.array.assign(items.begin(), items.end());
        root().stopAt(scene);
        wait(50);
    }

    void wait(double ms) { game_.wait(ms); }
    // Lets the fades, flights and reactions run out.
    void settle(double ms = 6000) { wait(ms); }

    static Point centre(const Clip& c) { return c.stageBounds().centre(); }
    void tap(const Clip& c) { game_.tap(c); }
    void tap(const std::string& path) {
        Clip* c = at(path);
        ASSERT_NE(c, nullptr) << path;
        tap(*c);
    }

    Clip* barItem(int id) { return itemClip(ads(), id); }
    bool inBar(int id) {
        const auto& a = ads().vars.array;
        return std::find(a.begin(), a.end(), id) != a.end();
    }

    // Presses item `id` in the bar (opening the panel for an examined item).
    void press(int id) {
        Clip* item = barItem(id);
        ASSERT_NE(item, nullptr) << "md" << id;
        game_.tap(*item);
    }
    // Drags item `id` from the bar to the stage point `to` and releases it there.
    void dragTo(int id, Point to) {
        Clip* item = barItem(id);
        ASSERT_NE(item, nullptr) << "md" << id;
        Stage& stage = app().stage();
        Point from = centre(*item);
        stage.pointerDown(from);
        for (int k = 1; k <= 4; ++k)
            stage.pointerMove({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4});
        stage.pointerUp(to);
    }
    void dragTo(int id, const Clip& target) { dragTo(id, centre(target)); }

    GameInProcess game_;
};

}  // namespace esc::test
