// Reads escape-script files with the scripts they include: `include FILE` stands for the commands
// of FILE, read relative to the folder of the script that names it, so a long route can be played
// once and continued by several scripts. A file that cannot be read and a script that includes
// itself, directly or through others, make the including script malformed at that line. Must not
// depend on game code or on the application.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/script/script_parser.hpp"

namespace esc {

using LoadedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

// The text of a script file; "-" reads standard input. nullopt when it cannot be read.
std::optional<std::string> readScriptFile(const std::string& path);

// A script read from `name` with every script it includes, in order. The includes are found
// beside `name` (in the working folder when `name` has no folder, as for standard input).
LoadedScript loadScript(const std::string& name, std::string_view text);

}  // namespace esc
