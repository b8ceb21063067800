/*
 * Feeds JSON text to the reader and checks the values, raw member texts and errors that come back,
 * and how values are written out again. Tests of good text mostly go through one helper that
 * reports a failed parse; tests of the member-level parser and of refusals call it directly, since
 * they need the optional result and the problem text. The tests share no state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/json.hpp"

namespace esc::test {
namespace {

Json parsed(std::string_view text) {
    std::string problem;
    std::optional<Json> j = Json::parse(text, problem);
    // EXPECT rather than ASSERT, because ASSERT returns void and this function returns a value.
    // After a failed parse the caller goes on with a default Json, so it must check kind and size
    // before indexing.
    EXPECT_TRUE(j) << text << ": " << problem;
    return j ? *j : Json();
}

TEST(JsonReader, ReadsEveryKindOfValue) {
    // The doubled backslashes leave the escapes for the reader to decode, not the C++ compiler.
    // The pair d83d, de00 gives 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600, which is f0 9f 98 80 in
    // UTF-8.
    const Json j = parsed(" {\"a\": [1, -2.5e3, 0.5, true, false, null, \"x\\u00e9\\ud83d\\ude00\\n\\/\"], \"b\": {}}\r\n");
    ASSERT_TRUE(j.isObject());
    ASSERT_EQ(j.size(), 2u);
    const Json* a = j.find("a");
    ASSERT_TRUE(a && a->isArray());
    const Json::Array& v = a->elements();
    ASSERT_EQ(v.size(), 7u);
    EXPECT_TRUE(v[0].isInteger());
    EXPECT_EQ(v[0].number(), 1);
    EXPECT_FALSE(v[1].isInteger());
    EXPECT_EQ(v[1].number(), -2500);
    EXPECT_EQ(v[2].number(), 0.5);
    EXPECT_TRUE(v[3].boolean());
    EXPECT_FALSE(v[4].boolean());
    EXPECT_TRUE(v[5].isNull());
    EXPECT_EQ(v[6].string(), "x\xc3\xa9\xf0\x9f\x98\x80\n/");
    EXPECT_TRUE(j.find("b")->isObject());
    EXPECT_EQ(j.find("c"), nullptr);
    EXPECT_EQ(v[0].find("a"), nullptr);  // not an object
}

TEST(JsonReader, ANameGivenTwiceKeepsItsLastValueInItsFirstPlace) {
    const Json j = parsed(R"({"a": 1, "b": 2, "a": 3})");
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j.members()[0].first, "a");
    EXPECT_EQ(j.members()[0].second.number(), 3);
    // The third member overwrites the 1 under "a" and adds no entry, so "a" still comes before
    // "b".
    EXPECT_EQ(j.dump(), R"({"a":3,"b":2})");
}

TEST(JsonReader, MembersComeAsTheTextOfTheirValues) {
    std::string problem;
    // Quotes, backslashes and brackets inside strings end nothing; a name given twice keeps its last.
    const auto members = Json::parseMembers(
        R"( {"a": "x\"}", "b": [1, {"c": "]\\"}], "n": -2.5e3 ,"a":true, "e": {}} )", problem);
    ASSERT_TRUE(members) << problem;
    // Values keep their source spelling: the space after the comma in "b" stays and -2.5e3 is not
    // rewritten as -2500, while blanks around a value are left out.
    const Json::RawMembers expected = {{"a", "true"}, {"b", R"([1, {"c": "]\\"}])"}, {"n", "-2.5e3"}, {"e", "{}"}};
    EXPECT_EQ(*members, expected);
    // "[1]" is valid JSON, but it is refused here because the outermost value must be an object.
    for (const char* bad : {"[1]", R"({"a": [1, 2})", R"({"a": "b})", R"({"a": })", R"({"a" 1})", R"({"a": 1} x)"}) {
        EXPECT_FALSE(Json::parseMembers(bad, problem)) << bad;
        EXPECT_NE(problem.find("at byte"), std::string::npos) << bad << ": " << problem;
    }
}

TEST(JsonReader, NestedMembersComeInTheSamePassAsFromTheirOwnText) {
    // What the one pass gives for `classes` is what a second parse of its value's text gives.
    const char* texts[] = {
        R"({"root": "A", "classes": {"A": {"x": [1, "}"]}, "B": 2}})",
        R"({"classes": {}})",
        R"({"classes": {"A": 1}, "classes": {"B": 2}})",  // the last one counts
        R"({"classes": {"A": 1}, "classes": 3})",
        R"({"classes": [1]})",
        R"({"classes": {"A" 1}})",    // faulty inside, though its brackets close
        R"({"classes": {"A": 1]})",   // closed by the wrong bracket
        R"({"classes": {"\u00zz": 1}})",
        R"({"other": {"A": 1}})",
    };
    for (const char* text : texts) {
        std::string problem, again;
        std::optional<Json::RawMembers> nested;
        const auto members = Json::parseMembers(text, "classes", nested, problem);
        const auto alone = Json::parseMembers(text, again);
        // Whether a text is accepted is not fixed here, just that both overloads agree on it.
        ASSERT_EQ(members.has_value(), alone.has_value()) << text;
        if (!members) continue;
        EXPECT_EQ(*members, *alone) << text;
        const std::string_view* value = nullptr;
        for (const auto& [name, raw] : *alone)
            if (name == "classes") value = &raw;
        const auto fromText = value ? Json::parseMembers(*value, again) : std::nullopt;
        // Two empty optionals compare equal. With {"A": 1} followed by 3, the text taken is "3",
        // which has no members, so nested must be empty too and not keep the earlier object's.
        EXPECT_EQ(nested, fromText) << text;
    }
    // A faulty document is as faulty as before, whatever its nested member holds.
    std::string problem;
    std::optional<Json::RawMembers> nested;
    EXPECT_FALSE(Json::parseMembers(R"({"classes": {"A": 1}} x)", "classes", nested, problem));
    EXPECT_NE(problem.find("text after the value"), std::string::npos) << problem;
}

TEST(JsonReader, WritesCompactText) {
    EXPECT_EQ(parsed(R"([ 10000000000, 2.5, -0.1, 1e300, "q\"\\\u0001\b", null ])").dump(),
              R"([10000000000,2.5,-0.1,1e+300,"q\"\\\u0001\b",null])");
    // A number read with a fraction or an exponent keeps one.
    EXPECT_EQ(parsed("[2.0, 1e16, 0.0001, 0.00001, -0.0, 123456789012345.6]").dump(),
              "[2.0,1e+16,0.0001,1e-05,-0.0,123456789012345.6]");
}

TEST(JsonReader, RefusesMalformedText) {
    const std::string deep(kMaxJsonDepth + 2, '[');
    // The elements are std::string so that the last case can carry a NUL byte: its explicit length
    // of 4 keeps the bracket after it. The byte cases are a stray ff, an overlong slash (c0 af),
    // an encoded surrogate (ed a0 80), a sequence cut short (e2 82) and 0x110000, one past the
    // last code point (f4 90 80 80). 1e999 is well-formed but too large for a double.
    const std::string cases[] = {
        "", " ", "{", "}", "[1,]", "[1 2]", R"({"a":1,})", R"({"a" 1})", R"({a: 1})", "01", "1.", ".5", "-",
        "+1", "1e", "1e+", "tru", "nul", "True", "\"abc", "\"\t\"", R"("\x")", R"("\u12")", R"("\u12g4")",
        R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", "\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
        "\"\xe2\x82\"", "\"\xf4\x90\x80\x80\"", "1e999", "-1e999", "[1] x", "/* c */ 1", "1 // c", deep + "]",
        std::string("[1\0]", 4),
    };
    for (const std::string& text : cases) {
        std::string problem;
        EXPECT_FALSE(Json::parse(text, problem)) << text;
        EXPECT_NE(problem.find("at byte"), std::string::npos) << text << ": " << problem;
    }
}

TEST(JsonReader, TakesNestingUpToItsLimit) {
    const int depth = kMaxJsonDepth;
    // The limit itself is still allowed: if it were 3, this text would be [[[]]]. Parentheses
    // matter in these constructors, as braces would select the list of characters instead of a
    // count.
    const std::string text = std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
    std::string problem;
    EXPECT_TRUE(Json::parse(text, problem)) << problem;
}

}  // namespace
}  // namespace esc::test
