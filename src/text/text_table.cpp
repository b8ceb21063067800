/*
 * Looks up texts by key in one table per language and keeps the current language as a pointer into
 * kLanguages. setLanguage moves that pointer, and tr searches through it before trying the first
 * table, so English has to stay at index 0.
 */
#include "text/text_table.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/runtime/debug_log.hpp"

namespace esc::text {

// Each language's rows, from its own file.
std::span<const TextRow> englishRows();
std::span<const TextRow> germanRows();

namespace {

// Filled at start-up by calling into the language files; their rows are compile-time constants, so
// the order in which the files are initialised does not matter.
const std::array<LanguageTable, 2> kLanguages{{
    {"en", "English", englishRows()},
    {"de", "Deutsch", germanRows()},
}};

const LanguageTable* current = &kLanguages[0];

const LanguageTable* tableOf(std::string_view code) {
    for (const auto& t : kLanguages)
        if (t.code == code) return &t;
    return nullptr;
}

const std::string_view* find(const LanguageTable& table, std::string_view key) {
    auto it = std::find_if(table.rows.begin(), table.rows.end(),
                           [&](const TextRow& r) { return r.key == key; });
    return it == table.rows.end() ? nullptr : &it->text;
}

}  // namespace

std::span<const LanguageTable> languages() { return kLanguages; }

std::string_view languageForTag(std::string_view tag) {
    std::string code;
    for (char c : tag.substr(0, 2)) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The two letters count only when the tag ends there or a separator follows: "de_DE.UTF-8"
    // gives "de", while "deu" or a single letter falls back to English.
    const bool whole = tag.size() == 2 || (tag.size() > 2 && (tag[2] == '-' || tag[2] == '_' || tag[2] == '.'));
    const LanguageTable* t = whole ? tableOf(code) : nullptr;
    return t ? t->code : kLanguages[0].code;
}

std::string_view language() { return current->code; }

void setLanguage(std::string_view code) {
    if (const LanguageTable* t = tableOf(code)) {
        current = t;
        return;
    }
    debugLog().line("text: no table for the language '" + std::string(code) + "'; keeping " +
                    std::string(current->code));
}

std::string fillIn(std::string text, std::string_view field, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains the field is
    // not expanded again. With "{time} left" and "1:05", six characters are replaced at 0 and the
    // search goes on at 4.
    for (auto at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
    return text;
}

std::string tr(std::string_view key) {
    if (const std::string_view* t = find(*current, key)) return std::string(*t);
    if (const std::string_view* t = find(kLanguages[0], key)) return std::string(*t);
    debugLog().line("text: no text for '" + std::string(key) + "'");
    return std::string(key);
}

}  // namespace esc::text
