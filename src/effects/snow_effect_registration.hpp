// Puts the snow overlay on every clip of the library class "SnowEffect".
//
// The clip's dynamic fields, set by the art that places it, carry the published properties and
// are read when the clip enters its first frame (after its placement and its parent's frame
// script): numbers `numOfFlakes`, `blurCoeff`, `transitionDuration`, `wind`, `gravity`, `width`,
// `height`; text `flakeSamples` (class names separated by commas); text `backgrounds` (the path of
// a background list, relative to the assets folder); and `componentInspectorSetting`, which builds
// the component when it is false. A `backgrounds` list is loaded after that, and also builds.
// The component lives as long as the clip. Must not depend on a backend.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "effects/snow_effect.hpp"

namespace esc {

class ScriptRegistry;

inline constexpr const char* kSnowEffectClass = "SnowEffect";

// `assetsDir` is where `backgrounds` paths are read from.
void registerSnowEffect(ScriptRegistry& registry, SnowBackends backends, std::string assetsDir);
// The game's registration: the backends are the application's services, and `backgrounds` paths
// are read from the folder that holds the library's picture folder.
void registerSnowEffect(ScriptRegistry& registry);

// Configures the effect from the clip's fields as described above.
void configureSnowEffect(SnowEffect& snow, const Clip& clip, const std::string& assetsDir);

// "a, b,c" -> {"a", "b", "c"}; blank names are dropped.
std::vector<std::string> splitClassNames(std::string_view names);

}  // namespace esc
