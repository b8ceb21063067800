// The text tables: every language says everything English says, each key once, and a device's
// language tag picks the table the player expects.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/text_table.hpp"

namespace esc::text {
namespace {

// Gathers a table's keys and checks its rows on the way: insert reports false for a key already
// held, so a duplicate fails here; the finished set would hide it. The set holds views, so the
// characters behind the keys must outlive it.
std::set<std::string_view> keysOf(const LanguageTable& t) {
    std::set<std::string_view> keys;
    for (const auto& row : t.rows) {
        EXPECT_TRUE(keys.insert(row.key).second) << t.code << ": '" << row.key << "' twice";
        EXPECT_FALSE(row.text.empty()) << t.code << ": '" << row.key << "' is empty";
    }
    return keys;
}

TEST(TextTable, EveryLanguageHasExactlyTheEnglishKeys) {
    const auto english = keysOf(languages().front());
    for (const auto& t : languages()) {
        const auto keys = keysOf(t);
        // Both directions are needed: the first loop finds missing keys, the second extra ones.
        for (auto k : english) EXPECT_TRUE(keys.count(k)) << t.code << " lacks '" << k << "'";
        for (auto k : keys) EXPECT_TRUE(english.count(k)) << t.code << " has '" << k << "', English does not";
    }
}

TEST(TextTable, EveryItemHasAName) {
    for (int id = 1; id <= 65; ++id) {
        const std::string key = "item." + std::to_string(id);
        // tr gives back the key itself when it finds no text, so equality means a missing name.
        EXPECT_NE(tr(key), key);
    }
}

TEST(TextTable, DeviceTagsPickTheirLanguage) {
    // Case is ignored and the language part must be exactly two letters: "DE_de.UTF-8" gives de,
    // but "deu" falls to en.
    const struct { std::string_view tag, code; } cases[] = {
        {"de", "de"}, {"de-AT", "de"}, {"DE_de.UTF-8", "de"}, {"en-GB", "en"},
        {"fr-FR", "en"}, {"", "en"}, {"d", "en"}, {"deu", "en"}, {"C", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(languageForTag(c.tag), c.code) << "'" << c.tag << "'";
}

TEST(TextTable, LookupsFallBackToEnglishThenToTheKey) {
    setLanguage("de");
    EXPECT_EQ(tr("item.1"), "Messer");
    setLanguage("xx");  // unknown: logged, German kept
    EXPECT_EQ(language(), "de");
    EXPECT_EQ(tr("no.such.key"), "no.such.key");
    // The language outlasts the call, so later lookups would stay German without this.
    setLanguage("en");
    EXPECT_EQ(tr("item.1"), "Knife");
}

}  // namespace
}  // namespace esc::text
