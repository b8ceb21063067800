/*
 * Ties a snow effect to each clip of the class kSnowEffectClass. The registered script calls
 * attachSnow(), which gives the clip a script for frame 1; its first run makes the effect and lets
 * configureSnowEffect() copy the clip's fields into it. The two registerSnowEffect() overloads
 * differ only in their source of backends and assets folder: values fixed at registration, or the
 * application's services and library, looked up when the frame script makes the effect.
 */
#include "effects/snow_effect_registration.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <memory>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/file_text.hpp"
#include "platform/runtime/script_registry.hpp"

namespace esc {

std::vector<std::string> splitClassNames(std::string_view names) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // A start equal to the size is still a valid, empty piece; the loop ends once start is one
    // past it. The text "a, ,b" gives "a" and "b", as blank pieces are dropped.
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        if (comma == std::string_view::npos) comma = names.size();
        std::string_view name = names.substr(start, comma - start);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
        if (!name.empty()) out.emplace_back(name);
        start = comma + 1;
    }
    return out;
}

void configureSnowEffect(SnowEffect& snow, const Clip& clip, const std::string& assetsDir) {
    auto number = [&](const char* field, double current) { return clip.num(field, current); };
    if (clip.hasField("numOfFlakes")) {
        const double n = number("numOfFlakes", snow.numOfFlakes());
        // Converting a double outside the range of int is undefined, so a field of 1e12 is first
        // brought down to INT_MAX.
        snow.setNumOfFlakes(static_cast<int>(std::clamp(n, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
    }
    if (clip.hasField("blurCoeff")) snow.setBlurCoeff(number("blurCoeff", snow.blurCoeff()));
    if (clip.hasField("flakeSamples")) snow.setFlakeSamples(splitClassNames(clip.str("flakeSamples")));
    if (clip.hasField("transitionDuration"))
        snow.setTransitionDuration(number("transitionDuration", snow.transitionDuration()));
    if (clip.hasField("wind")) snow.setWind(number("wind", snow.wind()));
    if (clip.hasField("gravity")) snow.setGravity(number("gravity", snow.gravity()));
    if (clip.hasField("width")) snow.setWidth(number("width", snow.width()));
    if (clip.hasField("height")) snow.setHeight(number("height", snow.height()));
    // Must follow the fields above: false builds at once, and the build reads the flake count,
    // blur and samples that one time.
    if (clip.hasField("componentInspectorSetting"))
        snow.setComponentInspectorSetting(clip.flag("componentInspectorSetting"));

    const std::string list = clip.str("backgrounds");
    if (list.empty()) return;
    const std::filesystem::path path = std::filesystem::path(assetsDir) / list;
    const std::optional<std::string> text = readFileText(path.string());
    if (!text) {
        debugLog().line("SnowEffect '" + clip.path() + "': background list " + path.string() + " cannot be read");
        return;
    }
    // load() builds if that has not happened yet, so a clip with a readable list needs no
    // componentInspectorSetting.
    snow.load(*text);
}

namespace {

// The effect is made on the first frame, once the placement and the fields are in; the frame
// script holds it, so it is destroyed, and its timer cancelled, with the clip.
void attachSnow(Clip& clip, std::function<SnowBackends(Clip&)> backendsOf, std::function<std::string(Clip&)> assetsOf) {
    // A lambda holding the unique_ptr itself could not be copied; through the shared holder,
    // copies of the script all see the same effect.
    auto holder = std::make_shared<std::unique_ptr<SnowEffect>>();
    clip.setFrameScript(1, [holder, backendsOf, assetsOf](Clip& c) {
        // A later run of frame 1 finds the effect already made and leaves it and its settings
        // alone.
        if (*holder) return;
        *holder = std::make_unique<SnowEffect>(c, backendsOf(c));
        configureSnowEffect(**holder, c, assetsOf(c));
    });
}

}  // namespace

void registerSnowEffect(ScriptRegistry& registry, SnowBackends backends, std::string assetsDir) {
    registry.add(kSnowEffectClass, [backends, assetsDir](Clip& clip) {
        attachSnow(clip, [backends](Clip&) { return backends; }, [assetsDir](Clip&) { return assetsDir; });
    });
}

void registerSnowEffect(ScriptRegistry& registry) {
    registry.add(kSnowEffectClass, [](Clip& clip) {
        attachSnow(
            clip,
            [](Clip& c) {
                const Services& s = c.app().services();
                return SnowBackends{.rasteriser = s.rasteriser, .loader = s.pictures};
            },
            [](Clip& c) { return std::filesystem::path(c.app().library().svgDir()).parent_path().string(); });
    });
}

}  // namespace esc
