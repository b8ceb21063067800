// The game's JSON values seen through the JSON library, so that tests check what the game writes
// with a reader of its own. Depends on the game's state table and the JSON library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/json.hpp"
#include "state/state_table.hpp"

namespace esc::test {

inline nlohmann::ordered_json libraryJson(const Json& value) { return nlohmann::ordered_json::parse(value.dump()); }

inline Json gameJson(const nlohmann::ordered_json& value) {
    std::string problem;
    return Json::parse(value.dump(), problem).value();
}

// stateVar and stateDump as the JSON library reads their text.
inline std::optional<nlohmann::json> varJson(const ShellVars& vars, std::string_view name) {
    const std::optional<Json> value = stateVar(vars, name);
    if (!value) return std::nullopt;
    return nlohmann::json::parse(value->dump());
}
inline nlohmann::ordered_json dumpJson(const ShellVars& vars) { return libraryJson(stateDump(vars)); }

}  // namespace esc::test
