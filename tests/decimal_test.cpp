// Decimal numbers read and written alike on every front end: the short decimals read without the C
// library give strtod's very bits, whole numbers print as printf's %.0f does, and the shortest form
// found by halving is the one found digit by digit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/decimal.hpp"

namespace esc {
namespace {

// What strtod makes of the whole token, as parseDecimal answers it.
std::optional<double> strtodOf(const std::string& text) {
    std::string plain = text;
    if (!plain.empty() && plain.front() == '+') plain.erase(0, 1);
    if (plain.empty() || plain.front() == '+' || plain.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

void expectSameAsStrtod(const std::string& text) {
    const std::optional<double> want = strtodOf(text);
    const std::optional<double> got = parseDecimal(text);
    ASSERT_EQ(got.has_value(), want.has_value()) << text;
    if (want) {
        EXPECT_EQ(std::memcmp(&*got, &*want, sizeof(double)), 0) << text << ": " << *got << " vs " << *want;
    }
}

TEST(Decimal, ReadsEveryTokenAsStrtodDoes) {
    // The forms the library and the scripts write, the edges of the short path (digits, exponent,
    // signed zero) and malformed tokens, which both refuse.
    const char* tokens[] = {
        "0", "-0", "+0", "0.0", "-0.0", "12", "-12.5", "0.25", ".5", "5.", "-.5", "007", "1e3", "1E3",
        "1e+3", "1e-3", "2.5e-3", "-1.5E+10", "0.1", "0.3", "137.833", "123456789012345", "1234567890123456",
        "12345678901234567890", "0.000000000000000000000001", "1e22", "1e23", "1e-22", "1e-23", "9e22",
        "4.35e-310", "1e308", "1e309", "0.30000000000000004", "0.0000000000000000000000000001e30",
        "0e999", "1e", "1e+", "1e+-5", "1e-+5", "e5", ".", "-", "+", "++1", "+-1", "1.2.3", "1-2", "",
        "1e1e1", "0x10", "inf", "nan", " 1", "1 ",
    };
    for (const char* token : tokens) expectSameAsStrtod(token);

    // Random short decimals like the library's coordinates, scales and alphas.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const int whole = static_cast<int>(random() % 100000);
        const int places = static_cast<int>(random() % 9);
        std::string text = (random() % 3 == 0 ? "-" : "") + std::to_string(whole);
        if (places > 0) {
            text += '.';
            for (int p = 0; p < places; ++p) text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 5 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        expectSameAsStrtod(text);
    }
}

TEST(Decimal, PrintsWholeNumbersAsPrintfDoes) {
    const double values[] = {0, -0.0, 1, -1, 42, 1e15, -1e15, 9007199254740991.0, 9007199254740992.0,
                             1e20, 1767225600000.0, 2.5, -2.5, 3.5, 0.4999};
    for (const double v : values) {
        char want[400];
        std::snprintf(want, sizeof want, "%.0f", v);
        EXPECT_EQ(printDecimal(v, 0, 'f'), want) << v;
    }
}

TEST(Decimal, ShortestFormHasTheFewestDigitsThatReadBack) {
    // Against trying every precision from the fewest up, on numbers like the stores' times.
    const auto fewest = [](double v) {
        for (int precision = 0; precision < 16; ++precision) {
            char text[64];
            std::snprintf(text, sizeof text, "%.*e", precision, v);
            if (std::strtod(text, nullptr) == v) return std::string(text);
        }
        char text[64];
        std::snprintf(text, sizeof text, "%.16e", v);
        return std::string(text);
    };
    std::mt19937_64 random(11);
    std::vector<double> values = {0.1, 1.0 / 3, 1766592000.125, 2.5, -7.25e-5, 1e300, 5e-324, 0.30000000000000004};
    for (int i = 0; i < 2000; ++i) {
        values.push_back(static_cast<double>(random() % 2000000000000) / 1000.0);
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
    }
    for (const double v : values) EXPECT_EQ(shortestDecimal(v), fewest(v)) << v;
}

}  // namespace
}  // namespace esc
