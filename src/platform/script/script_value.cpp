#include "platform/script/script_value.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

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

std::optional<double> parseNumber(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (token.empty() || ec != std::errc() || end != token.data() + token.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string formatNumber(double v) {
    if (v == 0) return "0";  // also for -0
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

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

std::string valueText(const ScriptValue& v) {
    if (auto* d = std::get_if<double>(&v)) return formatNumber(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
}

namespace {

// Game values come out of interpolation and arithmetic, so equality allows for rounding.
int compareNumbers(double a, double b) {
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

std::optional<double> asNumber(const ScriptValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return parseNumber(*s);
    return std::nullopt;
}

}  // namespace

bool compareValues(const ScriptValue& actual, CompareOp op, const ScriptValue& expected) {
    if (op == CompareOp::Contains) {
        if (std::holds_alternative<bool>(expected)) return false;
        return valueText(actual).find(valueText(expected)) != std::string::npos;
    }
    if (auto* e = std::get_if<double>(&expected)) {
        auto a = asNumber(actual);
        if (!a) return op == CompareOp::NotEqual;
        return holds(compareNumbers(*a, *e), op);
    }
    if (auto* e = std::get_if<bool>(&expected)) {
        auto* a = std::get_if<bool>(&actual);
        if (op == CompareOp::Equal) return a && *a == *e;
        if (op == CompareOp::NotEqual) return !a || *a != *e;
        return false;
    }
    int order = valueText(actual).compare(std::get<std::string>(expected));
    return holds(order, op);
}

}  // namespace esc
