/*
 * Compares script values and writes them as text. The type of the expected value decides how
 * compareValues goes about it: as numbers, Booleans or text. formatNumber is the one way numbers
 * are written here, shared by messages, text comparison and compactJson, so a change to it alters
 * which text checks hold.
 */
#include "platform/script/script_value.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/decimal.hpp"


namespace esc {

std::optional<CompareOp> parseCompareOp(std::string_view token) {
    static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
        {"==", CompareOp::Equal},       {"!=", CompareOp::NotEqual},
        {"<", CompareOp::Less},         {"<=", CompareOp::LessEqual},
        {">", CompareOp::Greater},      {">=", CompareOp::GreaterEqual},
        {"contains", CompareOp::Contains},
    };
    for (auto& [text, op] : kOps)
        if (token == text) return op;
    return std::nullopt;
}

// Builds both forms from the digits and exponent of the scientific text. 1234.5 has digits 12345
// and exponent 3, giving 1234.5 against 1.2345e+03, and the shorter wins. 10000 ties with 1e+04
// and stays fixed, while 100000 becomes 1e+05.
std::string formatNumber(double v) {
    if (v == 0) return "0";  // also for -0
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf";
    const std::string sci = shortestDecimal(v);
    const std::string sign = v < 0 ? "-" : "";
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(sign.size(), e - sign.size());
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(sci.substr(e + 1));
    const int n = static_cast<int>(digits.size());
    // The shorter of the fixed and the scientific form, the fixed one on a tie.
    std::string fixed;
    if (exponent < 0) {
        // 0.001 has exponent -3, so two zeros go between the point and the digit 1.
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
        // A whole number is written with all its digits, exact.
        fixed = printDecimal(std::abs(v), 0, 'f');
    } else {
        fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    std::string exp = std::to_string(std::abs(exponent));
    // The exponent has at least two digits, which also counts in the length comparison below.
    if (exp.size() < 2) exp = "0" + exp;
    std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "e" +
                             (exponent < 0 ? "-" : "+") + exp;
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

// The form for messages: text is quoted and escaped, with a newline written as \n so that the
// value stays on one line. Other types go to valueText.
std::string formatValue(const ScriptValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) {
        std::string out = "\"";
        for (char c : *s) {
            if (c == '\n') {
                out += "\\n";
                continue;
            }
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + '"';
    }
    return valueText(v);
}

// The bare form, without quotes or escapes, used for comparing and searching.
std::string valueText(const ScriptValue& v) {
    if (auto* d = std::get_if<double>(&v)) return formatNumber(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
}

namespace {

// Game values come out of interpolation and arithmetic, so equality allows for rounding.
int compareNumbers(double a, double b) {
    // The tolerance is 1e-9 for numbers up to 1 in size and grows with the larger one beyond that:
    // around 1000000 a difference of 0.001 still counts as equal. < and > are then false as well.
    double tolerance = 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
    if (std::fabs(a - b) <= tolerance) return 0;
    return a < b ? -1 : 1;
}

bool holds(int order, CompareOp op) {
    switch (op) {
    case CompareOp::Equal: return order == 0;
    case CompareOp::NotEqual: return order != 0;
    case CompareOp::Less: return order < 0;
    case CompareOp::LessEqual: return order <= 0;
    case CompareOp::Greater: return order > 0;
    case CompareOp::GreaterEqual: return order >= 0;
    case CompareOp::Contains: return false;
    }
    return false;
}

// Text that reads as a decimal counts as a number; a Boolean never does.
std::optional<double> asNumber(const ScriptValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return parseDecimal(*s);
    return std::nullopt;
}

}  // namespace

// The expected side leads: a stored text "12" equals the number 12, but against the quoted "12"
// both sides are compared as text.
bool compareValues(const ScriptValue& actual, CompareOp op, const ScriptValue& expected) {
    if (op == CompareOp::Contains) {
        if (std::holds_alternative<bool>(expected)) return false;
        return valueText(actual).find(valueText(expected)) != std::string::npos;
    }
    if (auto* e = std::get_if<double>(&expected)) {
        auto a = asNumber(actual);
        // A value that is no number differs from every number, so only != holds.
        if (!a) return op == CompareOp::NotEqual;
        return holds(compareNumbers(*a, *e), op);
    }
    if (auto* e = std::get_if<bool>(&expected)) {
        auto* a = std::get_if<bool>(&actual);
        if (op == CompareOp::Equal) return a && *a == *e;
        // A value of another type counts as different from a Boolean; the text "true" is not the
        // Boolean true.
        if (op == CompareOp::NotEqual) return !a || *a != *e;
        return false;
    }
    // Compares character by character, not by numeric size: against the quoted "9", an actual 10
    // comes out as less.
    int order = valueText(actual).compare(std::get<std::string>(expected));
    return holds(order, op);
}

// Calls itself for arrays and objects, putting no spaces between the parts. Numbers go through
// formatNumber instead of dump(), so they read the same inside an array as on their own.
std::string compactJson(const Json& j) {
    if (j.isNumber()) return formatNumber(j.number());
    if (j.isArray()) {
        std::string s = "[";
        for (std::size_t i = 0; i < j.size(); ++i) s += (i ? "," : "") + compactJson(j.elements()[i]);
        return s + "]";
    }
    if (j.isObject()) {
        std::string s = "{";
        bool first = true;
        for (const auto& [k, v] : j.members()) {
            s += (first ? "" : ",") + Json(k).dump() + ":" + compactJson(v);
            first = false;
        }
        return s + "}";
    }
    return j.dump();
}

}  // namespace esc
