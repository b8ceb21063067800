// Values of escape-script checks: what a query answers, what an `expect` line compares it with,
// how both are written in messages. Must not depend on game code or on the application.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/json.hpp"

namespace esc {

using ScriptValue = std::variant<double, bool, std::string>;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

// The operator written as in scripts (`==`, `contains`, ...); nullopt for anything else.
std::optional<CompareOp> parseCompareOp(std::string_view token);

// Numbers without a trailing ".0" and in their shortest exact form: 3, 0.25, 1e+20.
std::string formatNumber(double v);
// As a message shows it: numbers and booleans bare, text in double quotes with \", \\ and \n
// escapes.
std::string formatValue(const ScriptValue& v);
// Numbers formatted, booleans as true/false, text as it is.
std::string valueText(const ScriptValue& v);
// JSON on one line with its numbers formatted as above (3, not 3.0).
std::string compactJson(const Json& j);

// `actual OP expected`. An expected number compares numerically (an actual text that reads as a
// number counts as one; any other actual is unequal to it and neither less nor greater). An
// expected text compares with the actual's text, numbers formatted. An expected Boolean equals
// only the same Boolean and orders nothing. `contains` looks for the expected value's text in
// the actual's text.
bool compareValues(const ScriptValue& actual, CompareOp op, const ScriptValue& expected);

}  // namespace esc
