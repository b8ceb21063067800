#include "shell/settings.hpp"

#include "platform/store/store.hpp"
#include "text/text_table.hpp"

namespace esc {

namespace {

bool flagOr(const Store& store, const char* key, bool fallback) {
    auto v = store.get(key);
    const bool* b = v ? std::get_if<bool>(&*v) : nullptr;
    return b ? *b : fallback;
}

}  // namespace

Settings Settings::load(const Store& store, const std::string& deviceTag) {
    Settings s;
    s.sounds = flagOr(store, "sounds", s.sounds);
    s.music = flagOr(store, "music", s.music);
    s.vibration = flagOr(store, "vibration", s.vibration);
    s.fewerDecorations = flagOr(store, "fewerDecorations", s.fewerDecorations);
    s.keepProportions = flagOr(store, "keepProportions", s.keepProportions);
    auto v = store.get("language");
    const std::string* code = v ? std::get_if<std::string>(&*v) : nullptr;
    // A code the game does not (or no longer) speak falls back like a device's.
    s.language = std::string(text::languageForTag(code ? *code : deviceTag));
    return s;
}

void Settings::save(Store& store) const {
    store.set("sounds", sounds);
    store.set("music", music);
    store.set("vibration", vibration);
    store.set("fewerDecorations", fewerDecorations);
    store.set("keepProportions", keepProportions);
    store.set("language", language);
    store.flush();
}

void SoundGate::play(const std::string& sound) {
    if (open_ && mixer_) mixer_->play(sound);
}

void SoundGate::stopAll() {
    if (mixer_) mixer_->stopAll();
}

}  // namespace esc
