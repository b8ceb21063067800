#include "shell/settings.hpp"

#include <cmath>

#include "platform/store/store.hpp"
#include "text/text_table.hpp"

namespace esc {

namespace {

bool flagOr(const Store& store, const char* key, bool fallback) {
    auto v = store.get(key);
    const bool* b = v ? std::get_if<bool>(&*v) : nullptr;
    return b ? *b : fallback;
}

// A kept volume at the nearest step; anything else (damaged, out of range) is the default.
double volumeOr(const Store& store, double fallback) {
    auto v = store.get("volume");
    const double* kept = v ? std::get_if<double>(&*v) : nullptr;
    if (!kept || !(*kept >= 0.0 && *kept <= 1.0)) return fallback;
    double best = fallback;
    for (double step : Settings::kVolumes)
        if (std::abs(step - *kept) < std::abs(best - *kept)) best = step;
    return best;
}

}  // namespace

Settings Settings::load(const Store& store, const std::string& deviceTag) {
    Settings s;
    s.sounds = flagOr(store, "sounds", s.sounds);
    s.volume = volumeOr(store, s.volume);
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
    store.set("volume", volume);
    store.set("music", music);
    store.set("vibration", vibration);
    store.set("fewerDecorations", fewerDecorations);
    store.set("keepProportions", keepProportions);
    store.set("language", language);
    store.flush();
}

}  // namespace esc
