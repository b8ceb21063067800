// The more-games dialog on its own: a press shrinks a control by 0.3 and springs it back to the
// scale the art gave it in 200 ms; then yes opens the publisher's page and no puts the dialog away.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/application.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/store/memory_store.hpp"
#include "services/services_scripts.hpp"

namespace esc {
namespace {

// Each test gets its own library, scripts, stores and url opener, so an address opened in one test
// can't show up in another.
class MoreGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(ESCAPE_ASSETS_DIR "/library/services.json");
        std::stringstream text;
        text << in.rdbuf();
        auto error = library_.loadText(text.str(), "services.json");
        ASSERT_FALSE(error) << *error;
        error = library_.loadText(R"({"root": "TestRoot", "classes": {"TestRoot": {"items": [
            {"kind": "clip", "name": "more_games", "class": "morebg_7copy2_7", "keys": [{"x": 420, "y": 150}]}]}}})",
                                  "root.json");
        ASSERT_FALSE(error) << *error;
        registerMoreGamesDialog(scripts_);
        app_ = std::make_unique<Application>(library_, scripts_, stores_, Services{.urls = &urls_});
        app_->launch();
    }

    Clip& control(const std::string& name) { return *app_->root()->findPath("more_games." + name); }
    // Down and up both land on the centre of the bounds at that moment and no time passes, so a
    // scale read straight after is the shrunken one.
    void press(const std::string& name) {
        Point p = control(name).stageBounds().centre();
        app_->stage().pointerDown(p);
        app_->stage().pointerUp(p);
    }
    // Moves the clock only, in microseconds: 100 ms becomes 100000. A springing scale is read
    // after a further tweens().update().
    void wait(double ms) { app_->clock().advanceTo(app_->clock().nowUs() + static_cast<TimeUs>(ms * 1000)); }

    ClipLibrary library_;
    ScriptRegistry scripts_;
    MemoryStoreProvider stores_;
    HeadlessUrlOpener urls_;
    // Declared last so that it is destroyed first, while the library, scripts, stores and opener
    // handed to it still exist.
    std::unique_ptr<Application> app_;
};

TEST_F(MoreGamesTest, PressedControlsShrinkAndSpringBack) {
    for (const char* name : {"b1", "b3"}) {
        press(name);
        EXPECT_DOUBLE_EQ(control(name).scaleX(), 0.7) << name;
        EXPECT_DOUBLE_EQ(control(name).scaleY(), 0.7) << name;
        wait(100);
        app_->tweens().update();
        // Half of the 200 ms has gone. Growth is all that is asked here, so the shape of the
        // easing stays free.
        EXPECT_GT(control(name).scaleX(), 0.7) << name;
        wait(100);
        app_->tweens().update();
        EXPECT_DOUBLE_EQ(control(name).scaleX(), 1) << name;
        // A press in the middle of the spring starts again from the scale the art gave it.
        press(name);
        wait(50);
        press(name);
        // Taking 0.3 off the scale of that moment, instead of off 1, would end below 0.7.
        EXPECT_DOUBLE_EQ(control(name).scaleX(), 0.7) << name;
        wait(200);
    }
    EXPECT_EQ(urls_.lastOpened(), "https://store.example.com/apps/details?id=com.example.games.clocktower");
}

TEST_F(MoreGamesTest, YesOpensThePublishersPageAndNoPutsTheDialogAwayOnceSprungBack) {
    // Held across both presses: putting the dialog away shows as visible() turning false on this
    // same clip.
    Clip& dialog = *app_->root()->findPath("more_games");
    press("yes");
    EXPECT_DOUBLE_EQ(control("yes").scaleX(), 0.7);
    EXPECT_EQ(urls_.lastOpened(), "");
    wait(200);
    app_->tweens().update();
    // Yes acts when its spring ends, not at the press, and leaves the dialog up so that no can be
    // pressed next.
    EXPECT_EQ(urls_.lastOpened(), "https://store.example.com/apps/developer?id=Example+Games+Studio&hl=en");
    EXPECT_TRUE(dialog.visible());

    press("no");
    EXPECT_DOUBLE_EQ(control("no").scaleX(), 0.7);
    EXPECT_TRUE(dialog.visible()) << "the press is seen before the dialog goes";
    wait(200);
    app_->tweens().update();
    EXPECT_FALSE(dialog.visible());
}

}  // namespace
}  // namespace esc
