// What the browser tells the game of the device and carries out for its settings: the language
// the browser is set to (the first of navigator.languages, else navigator.language), keeping
// proportions as a letterbox of the stage in the page (the page's style, web/index.html), the
// game's language as the page's own (its lang and its texts, web_page.js), and
// short vibrations through navigator.vibrate where the browser has it (phones with Android; not
// iPhones, nor desktop browsers). Web build only; must not depend on game code.
#pragma once

#include <string>

#include "platform/house/services.hpp"

namespace esc {

class WebDevice final : public DeviceSettings {
public:
    std::string languageTag() const override;
    void keepProportions(bool on) override;
    void speak(std::string_view language) override;
    bool canVibrate() const override;
    void vibrate(int ms) override;
};

}  // namespace esc
