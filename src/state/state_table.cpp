/*
 * Expands the state list into a constant table whose rows carry a name, flags and two small
 * functions, one pointing at the field and one resetting it. A query by name finds its row by
 * linear search, while the dump walks the whole table. Both go through valueJson, which lets
 * readField supply the value in its real type.
 */
#include "state/state_table.hpp"

#include <algorithm>
#include <type_traits>

namespace esc {
namespace {

// The lambdas capture nothing, so they convert to the plain function pointers of StateField.
// Naming type* selects the FieldPtr alternative exactly, so a list type without an alternative of
// its own fails to compile.
#define ESC_MYVAR_ROW(type, name, start, group, saved)                                  \
    StateField{#name, group, saved,                                                     \
               [](ShellVars&) { return FieldPtr(std::in_place_type<type*>, &MyVar::name); }, \
               [](ShellVars&) { MyVar::name = start; }},
#define ESC_SHELL_ROW(type, name, start, saved)                                         \
    StateField{#name, 0, saved,                                                         \
               [](ShellVars& v) { return FieldPtr(std::in_place_type<type*>, &v.name); },    \
               [](ShellVars& v) { v.name = start; }},

// Constant data: no code runs for it at start-up.
constexpr StateField kFields[] = {ESC_GAME_STATE(ESC_MYVAR_ROW, ESC_SHELL_ROW)};

#undef ESC_MYVAR_ROW
#undef ESC_SHELL_ROW

Json valueJson(const StateField& field, const ShellVars& vars) {
    return readField(field, vars, [](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, IdList>) {
            Json::Array ids;
            for (std::int32_t id : value) ids.push_back(Json::integer(id));
            return Json(std::move(ids));
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // bool counts as integral in C++, so the condition shuts it out; otherwise flags would
            // take this numeric path too.
            return Json::integer(static_cast<double>(value));
        } else {
            return Json(value);
        }
    });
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

std::optional<Json> stateVar(const ShellVars& vars, std::string_view name) {
    const StateField* field = findStateField(name);
    if (!field) return std::nullopt;
    return valueJson(*field, vars);
}

Json stateDump(const ShellVars& vars) {
    Json::Object dump;
    for (const StateField& field : kFields) dump.emplace_back(std::string(field.name), valueJson(field, vars));
    return Json(std::move(dump));
}

}  // namespace esc
