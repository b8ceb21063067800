// The game state as a table: one row per MyVar field and shell variable, in the order of the list
// in state_fields.hpp. The saved-game record and the headless runner's `var` and `dump` queries
// walk it instead of naming fields. Must not depend on the shell or any other game module.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/runtime/json.hpp"
#include "state/my_var.hpp"
#include "state/shell_vars.hpp"

namespace esc {

// Where one field's value lives, typed.
using FieldPtr = std::variant<bool*, Number*, std::int32_t*, std::string*, IdList*, TimerId*>;

struct StateField {
    std::string_view name;
    int group = 0;       // 1 to 5 for the groups of MyVar, 0 for a shell variable
    bool saved = false;  // a key of the saved-game record, under `name`
    FieldPtr (*at)(ShellVars& vars) = nullptr;   // MyVar fields ignore `vars`
    void (*restart)(ShellVars& vars) = nullptr;  // back to the start value
};

// Calls `visitor` with the field's value as a const reference and returns what it returns.
template <class Visitor>
decltype(auto) readField(const StateField& field, const ShellVars& vars, Visitor&& visitor) {
    // at() serves reads and writes alike; through here the value is only read.
    return std::visit([&](auto* value) -> decltype(auto) { return visitor(std::as_const(*value)); },
                      field.at(const_cast<ShellVars&>(vars)));
}

// Every row, in list order; the rows live for the whole process.
std::span<const StateField> stateFields();
// The row of that name; nullptr for an unknown name.
const StateField* findStateField(std::string_view name);

// The value of a MyVar field or shell variable by name, for the runner's `var NAME`; nullopt for
// an unknown name. Numbers as numbers, texts as strings, the bar order as a list of numbers, timer
// handles as numbers (0 when none).
std::optional<Json> stateVar(const ShellVars& vars, std::string_view name);
// Every field and shell variable, in list order, timer handles included, for the runner's `dump`.
Json stateDump(const ShellVars& vars);

}  // namespace esc
