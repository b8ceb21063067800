// What the desktop tells the game of itself and carries out for its settings: the language from
// the locale variables, keeping proportions as a letterbox in the window, and no vibration (a
// desktop has none to make). Depends on the desktop window.
#pragma once

#include <string>

#include "platform/house/services.hpp"

namespace esc {

class DesktopWindow;

class DesktopDevice final : public DeviceSettings {
public:
    // The window the stage is shown in; a setting made before it is kept for it.
    void showIn(DesktopWindow* window);

    // LC_ALL, else LC_MESSAGES, else LANG, as the C library's message language is chosen.
    std::string languageTag() const override;
    void keepProportions(bool on) override;
    void speak(std::string_view) override {}  // the window shows no text of its own
    bool canVibrate() const override { return false; }
    void vibrate(int) override {}

private:
    DesktopWindow* window_ = nullptr;
    bool keepProportions_ = false;
};

}  // namespace esc
