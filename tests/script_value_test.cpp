// escape-script's numbers: written in their shortest exact form (the messages and `dump` show
// them so), the fixed form unless the scientific one is shorter, and read back as the same number.
#include <gtest/gtest.h>

#include "platform/runtime/decimal.hpp"
#include "platform/script/script_value.hpp"

namespace esc {
namespace {

TEST(ScriptNumbers, AreWrittenShortestAndReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {3, "3"},           {0.25, "0.25"},     {100, "100"},           {137.833, "137.833"},
        {-3.5, "-3.5"},     {1e20, "1e+20"},    {1e-7, "1e-07"},        {0.001, "0.001"},
        {-0.0001, "-1e-04"}, {1.0 / 3, "0.3333333333333333"},           {1e15, "1e+15"},
        {123456789012345678.0, "123456789012345680"},                   {-0.0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
        EXPECT_EQ(parseDecimal(formatNumber(c.value)), c.value) << c.text;
    }
}

}  // namespace
}  // namespace esc
