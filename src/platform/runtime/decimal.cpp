#include "platform/runtime/decimal.hpp"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace esc {

namespace {

// The C library's decimal point in the process's locale: "." unless a locale with another was set.
std::string_view localePoint() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && *point != '\0' ? point : ".";
}

}  // namespace

std::optional<double> parseDecimal(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty() || token.front() == '+' || token.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    std::string text(token);
    if (const std::string_view point = localePoint(); point != ".") {
        if (const std::size_t at = text.find('.'); at != std::string::npos) text.replace(at, 1, point);
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string printDecimal(double v, int precision, char conversion) {
    const char* format = conversion == 'e' ? "%.*e" : conversion == 'g' ? "%.*g" : "%.*f";
    const int length = std::snprintf(nullptr, 0, format, precision, v);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, v);
    text.resize(static_cast<std::size_t>(length));
    if (const std::string_view point = localePoint(); point != ".") {
        if (const std::size_t at = text.find(point); at != std::string::npos) text.replace(at, point.size(), ".");
    }
    return text;
}

std::string shortestDecimal(double v) {
    std::string text;
    for (int precision = 0; precision <= 16; ++precision) {
        text = printDecimal(v, precision, 'e');
        if (parseDecimal(text) == v) break;
    }
    return text;
}

}  // namespace esc
