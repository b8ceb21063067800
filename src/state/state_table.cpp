#include "state/state_table.hpp"

#include <algorithm>

namespace esc {
namespace {

#define ESC_MYVAR_ROW(type, name, start, group, saved)                                  \
    StateField{#name, group, saved,                                                     \
               [](ShellVars&) { return FieldPtr(std::in_place_type<type*>, &MyVar::name); }, \
               [](ShellVars&) { MyVar::name = start; }},
#define ESC_SHELL_ROW(type, name, start, saved)                                         \
    StateField{#name, 0, saved,                                                         \
               [](ShellVars& v) { return FieldPtr(std::in_place_type<type*>, &v.name); },    \
               [](ShellVars& v) { v.name = start; }},

const StateField kFields[] = {ESC_GAME_STATE(ESC_MYVAR_ROW, ESC_SHELL_ROW)};

#undef ESC_MYVAR_ROW
#undef ESC_SHELL_ROW

template <class Json>
Json valueJson(const StateField& field, const ShellVars& vars) {
    return readField(field, vars, [](const auto& value) { return Json(value); });
}

}  // namespace

std::span<const StateField> stateFields() {
    return kFields;
}

const StateField* findStateField(std::string_view name) {
    const auto it = std::find_if(std::begin(kFields), std::end(kFields),
                                 [name](const StateField& f) { return f.name == name; });
    return it == std::end(kFields) ? nullptr : &*it;
}

std::optional<nlohmann::json> stateVar(const ShellVars& vars, std::string_view name) {
    const StateField* field = findStateField(name);
    if (!field) return std::nullopt;
    return valueJson<nlohmann::json>(*field, vars);
}

nlohmann::ordered_json stateDump(const ShellVars& vars) {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const StateField& field : kFields)
        dump[std::string(field.name)] = valueJson<nlohmann::ordered_json>(field, vars);
    return dump;
}

}  // namespace esc
