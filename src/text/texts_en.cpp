// The English texts. Keys and their meaning: text_table.hpp; every key here is also in every
// other language's table (text_table_test checks it).
#include <array>

#include "text/text_table.hpp"

namespace esc::text {

namespace {

// These rows are also the last resort of tr: a key missing both here and in the current table
// comes back as the key itself, so "item.66" would be shown literally. Keys are matched exactly,
// including case and the dot, and the number is plain text without leading zeros. Being constexpr,
// the array is complete before any start-up code runs, which kLanguages relies on when it asks for
// the rows.
constexpr std::array kRows = std::to_array<TextRow>({
    // Item names, by item id: the examine panel and the bar show them.
    {"item.1", "Knife"},
    {"item.2", "Folded paper"},
    {"item.3", "Key"},
    {"item.4", "Log"},
    {"item.5", "Log"},
    {"item.6", "Log"},
    {"item.7", "Log"},
    {"item.8", "Iron bar"},
    {"item.9", "Round plate"},
    {"item.10", "Symbol tile"},
    {"item.11", "Red paint"},
    {"item.12", "Pink paint"},
    {"item.13", "Yellow paint"},
    {"item.14", "Pine cone"},
    {"item.15", "Mitten"},
    {"item.16", "Wire cutter"},
    {"item.17", "Egg"},
    {"item.18", "Axe"},
    {"item.19", "Grinding stone"},
    {"item.20", "Bowl"},
    {"item.21", "Stick"},
    {"item.22", "Lamp"},
    {"item.23", "Beetle box"},
    {"item.24", "Note"},
    {"item.25", "Magnet"},
    {"item.26", "Scissors"},
    {"item.27", "Tongs"},
    {"item.28", "Colour board"},
    {"item.29", "Rope"},
    {"item.30", "Rice"},
    {"item.31", "Oil pot"},
    {"item.32", "Ladder"},
    {"item.33", "Torch"},
    {"item.34", "Drum"},
    {"item.35", "Hook tool"},
    {"item.36", "Broom"},
    {"item.37", "Shovel"},
    {"item.38", "Hammer"},
    {"item.39", "Red flower"},
    {"item.40", "Pink flower"},
    {"item.41", "Yellow flower"},
    {"item.42", "Unstrung bow"},
    {"item.43", "Arrow"},
    {"item.44", "Crowbar"},
    {"item.45", "Bottle"},
    {"item.46", "Small box"},
    {"item.47", "Yellow stick"},
    {"item.48", "Ice pick"},
    {"item.49", "Spray can"},
    {"item.50", "Stone"},
    {"item.51", "Stone"},
    {"item.52", "Stone"},
    {"item.53", "Stone"},
    {"item.54", "Stone"},
    {"item.55", "Bow string"},
    {"item.56", "Saw blade"},
    {"item.57", "Door key"},
    {"item.58", "Pin"},
    {"item.59", "Rope with hook"},
    {"item.60", "Strung bow"},
    {"item.61", "Spoon"},
    {"item.62", "Magnifying glass"},
    {"item.63", "Nail"},
    {"item.64", "Wire knot"},
    {"item.65", "Scroll"},
});

}  // namespace

// The array converts to a span that carries its own length, so callers need not know how many rows
// there are. The unnamed namespace keeps kRows private to each language file, which lets the
// German file use the same name without a clash; only this function is visible outside.
std::span<const TextRow> englishRows() { return kRows; }

}  // namespace esc::text
