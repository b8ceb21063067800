#include "platform/runtime/decimal.hpp"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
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

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
// Up to this many significant digits the digits as a whole number are a double exactly.
constexpr int kMaxExactDigits = 15;

// The common short decimal (`-12.5`, `0.25`, `3e4`) without the C library: its digits as a whole
// number and a power of ten, both exact as doubles, so that the one multiply or divide rounds
// correctly and gives what strtod gives. Nothing for a token of another form or beyond that range,
// which strtod then reads. strtod works in long double, which on the web is emulated in software,
// and the clip library has thousands of such numbers.
std::optional<double> parseShortDecimal(std::string_view token) {
    std::size_t at = 0;
    const bool negative = at < token.size() && token[at] == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    int significant = 0, exponent = 0;
    bool anyDigit = false, point = false;
    for (; at < token.size(); ++at) {
        const char c = token[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        if (digits == 0 && c == '0') {
            if (point) --exponent;
            continue;
        }
        if (++significant > kMaxExactDigits) return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (point) --exponent;
    }
    if (!anyDigit) return std::nullopt;
    if (at < token.size()) {
        if (token[at] != 'e' && token[at] != 'E') return std::nullopt;
        ++at;
        const bool down = at < token.size() && token[at] == '-';
        if (at < token.size() && (token[at] == '-' || token[at] == '+')) ++at;
        if (at == token.size() || token[at] < '0' || token[at] > '9') return std::nullopt;
        int written = 0;
        const auto [end, fault] = std::from_chars(token.data() + at, token.data() + token.size(), written);
        if (fault != std::errc() || end != token.data() + token.size() || written > kMaxExactPower * 2)
            return std::nullopt;
        exponent += down ? -written : written;
    }
    double v = static_cast<double>(digits);
    if (digits != 0) {
        if (exponent < -kMaxExactPower || exponent > kMaxExactPower) return std::nullopt;
        v = exponent < 0 ? v / kExactPowers[-exponent] : v * kExactPowers[exponent];
    }
    return negative ? -v : v;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty() || token.front() == '+' || token.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    if (const std::optional<double> v = parseShortDecimal(token)) return v;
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
    // A whole number (the stores' counts and times) is its digits: no long double arithmetic.
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53
    if (conversion == 'f' && precision == 0 && std::abs(v) < kExactWhole && v == std::trunc(v) &&
        !(v == 0 && std::signbit(v))) {
        char digits[24];
        const auto [end, fault] = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(v));
        return std::string(digits, end);
    }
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
    // Printed correctly rounded, a form that reads back as `v` does so with every further digit
    // too, so the fewest digits are found by halving (a time in seconds needs some thirteen).
    constexpr int kMaxPrecision = 16;  // seventeen significant digits always read back
    int low = 0, high = kMaxPrecision;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (parseDecimal(printDecimal(v, mid, 'e')) == v) high = mid;
        else low = mid + 1;
    }
    return printDecimal(v, low, 'e');
}

}  // namespace esc
