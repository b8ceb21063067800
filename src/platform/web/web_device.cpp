#include "platform/web/web_device.hpp"

#include <cstdlib>
#include <string>

#include <emscripten/emscripten.h>

namespace {

// The tag in a fresh C string of the module's memory (the caller frees it), or null.
EM_JS(char*, escBrowserLanguage, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    if (!tag) return 0;
    const size = lengthBytesUTF8(tag) + 1;
    const buffer = _malloc(size);
    stringToUTF8(tag, buffer, size);
    return buffer;
});
// The page's style letterboxes the stage; a resize notice lets the page fit its canvas again.
EM_JS(void, escKeepProportions, (int on), {
    const stage = document.getElementById("stage");
    if (!stage || stage.classList.contains("keep-proportions") === (on !== 0)) return;
    stage.classList.toggle("keep-proportions", on !== 0);
    window.dispatchEvent(new Event("resize"));
});
EM_JS(void, escSpeak, (const char* language), { Module.escapePage.speak(UTF8ToString(language)); });
EM_JS(int, escCanVibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
// A browser may refuse (no gesture yet, a setting of the device); nothing follows from that.
EM_JS(void, escVibrate, (int ms), {
    try {
        navigator.vibrate(ms);
    } catch (e) {
    }
});

}  // namespace

namespace esc {

std::string WebDevice::languageTag() const {
    char* tag = escBrowserLanguage();
    if (!tag) return {};
    std::string s(tag);
    std::free(tag);
    return s;
}

void WebDevice::keepProportions(bool on) { escKeepProportions(on ? 1 : 0); }

void WebDevice::speak(std::string_view language) { escSpeak(std::string(language).c_str()); }

bool WebDevice::canVibrate() const { return escCanVibrate() != 0; }

void WebDevice::vibrate(int ms) {
    if (canVibrate()) escVibrate(ms);
}

}  // namespace esc
