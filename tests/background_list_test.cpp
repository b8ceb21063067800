/*
 * Checks how an XML list of backgrounds becomes entries with a picture address, a time on screen
 * and optional wind and gravity. The text rules for numbers and durations are tried first on their
 * own, then through the parser. The parser answers with a variant: the entries on success, or a
 * text saying what is wrong.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "effects/background_list.hpp"

namespace esc {
namespace {

// A duration counts when it is above 3 seconds: "3" falls back to 10 while "3.0001" is kept. Text
// that is not a plain decimal number also gives 10. A number past a day is cut to kLongestSeconds,
// but "1e999" fits no double, so it counts as no number and gives 10, not the cap.
TEST(BackgroundList, DecimalTextAndTheDurationRule) {
    struct Case {
        const char* text;
        std::optional<double> value;
        double seconds;
    };
    const Case cases[] = {
        {"3", 3, 10},          {"3.5", 3.5, 3.5},   {"3.0001", 3.0001, 3.0001},
        {" 12 ", 12, 12},      {"+4", 4, 4},        {"1e1", 10, 10},
        {"-5", -5, 10},        {"0", 0, 10},        {"", std::nullopt, 10},
        {"  ", std::nullopt, 10}, {"4s", std::nullopt, 10}, {"four", std::nullopt, 10},
        {"inf", std::nullopt, 10}, {"nan", std::nullopt, 10}, {"0x10", std::nullopt, 10},
        {"86400", 86400, kLongestSeconds}, {"1e10", 1e10, kLongestSeconds},
        {"1e308", 1e308, kLongestSeconds}, {"1e999", std::nullopt, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(decimalValue(c.text), c.value);
        EXPECT_EQ(entrySeconds(c.text), c.seconds);
    }
}

// The element name plays no part, so <picture>, <slide> and <x> each give an entry, while the
// comment and the loose text give none.
TEST(BackgroundList, EntriesOfAnyNameInDocumentOrder) {
    auto parsed = parseBackgroundList(R"(<?xml version="1.0"?>
        <backgrounds>
          <!-- the first -->
          <picture url="a.png" duration="5" wind="-1.5" gravity="0.8"/>
          <slide url="b.svg" wind="calm"/>
          text between entries is not an entry
          <x/>
        </backgrounds>)");
    ASSERT_TRUE(std::holds_alternative<std::vector<BackgroundEntry>>(parsed));
    const auto& list = std::get<std::vector<BackgroundEntry>>(parsed);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].url, "a.png");
    EXPECT_EQ(list[0].seconds, 5);
    EXPECT_EQ(list[0].wind, -1.5);
    EXPECT_EQ(list[0].gravity, 0.8);
    EXPECT_EQ(list[1].url, "b.svg");
    EXPECT_EQ(list[1].seconds, 10);
    EXPECT_FALSE(list[1].wind);  // not a number: the wind stays as it is
    EXPECT_FALSE(list[1].gravity);
    EXPECT_EQ(list[2].url, "");
    // A missing url or an unreadable wind is not reported as a problem.
    for (const auto& entry : list) EXPECT_EQ(entry.problem, "") << entry.url;
}

// A picture shown "for ever" counts down a day's frames, which an int holds.
TEST(BackgroundList, ADurationPastADayIsShownForADayAndSaysSo) {
    auto parsed = parseBackgroundList(R"(<b><p url="long.svg" duration="1e10"/></b>)");
    ASSERT_TRUE(std::holds_alternative<std::vector<BackgroundEntry>>(parsed));
    const auto& entry = std::get<std::vector<BackgroundEntry>>(parsed).at(0);
    EXPECT_EQ(entry.seconds, kLongestSeconds);
    EXPECT_EQ(entry.problem, "duration 1e10 s is longer than a day; shown for a day");
}

// The four texts are empty input, mismatched tags, a tag cut short and text with no element.
TEST(BackgroundList, TextThatIsNotAListSaysWhy) {
    for (const char* bad : {"", "<a><b url='x'></a>", "<a url='x", "just text"}) {
        SCOPED_TRACE(bad);
        auto parsed = parseBackgroundList(bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_FALSE(std::get<std::string>(parsed).empty());
    }
}

}  // namespace
}  // namespace esc
