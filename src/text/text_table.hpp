// The texts the player reads that the game writes itself (item names, hints, settings, prompts,
// the house cards' labels), one table per language: texts_en.cpp, texts_de.cpp, ...
//
// A text is looked up by a dotted key ("item.1", "settings.music"). The current language's table
// answers first, then English; a key no table has gives the key itself and a debug-log line, so a
// missing translation shows as English and a missing text is visible, never a crash. The quoted
// texts the game's design fixes (the rating prompt's labels, say) are the English table's rows.
//
// Adding a language: a texts_XX.cpp with its table, one row in kLanguages (text_table.cpp).
// Depends on the debug log only; must not depend on any other game module.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace esc::text {

struct TextRow {
    std::string_view key;
    std::string_view text;
};

struct LanguageTable {
    std::string_view code;  // two letters: "en", "de"
    std::string_view name;  // in its own language, for the settings screen
    std::span<const TextRow> rows;
};

// Every language the game speaks, English first.
std::span<const LanguageTable> languages();

// The language for a device or browser language tag ("de-AT", "de_DE.UTF-8", "en"): its two
// letters when the game has that table, else English.
std::string_view languageForTag(std::string_view tag);

// The language texts are looked up in; English until set. An unknown code is logged and ignored.
std::string_view language();
void setLanguage(std::string_view code);

// The text of `key` in the current language (see the header comment for the fallbacks).
std::string tr(std::string_view key);

// `text` with every `field` ("{time}", a name in braces that a table's text holds) replaced by
// `value`.
std::string fillIn(std::string text, std::string_view field, const std::string& value);

}  // namespace esc::text
