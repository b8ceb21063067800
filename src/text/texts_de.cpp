// The German texts. Keys and their meaning: text_table.hpp; every key here is also in every
// other language's table (text_table_test checks it).
#include <array>

#include "text/text_table.hpp"

namespace esc::text {

namespace {

// The array takes its length from the rows, so adding one needs no count to be changed. Look-up
// compares whole keys from the top, which leaves the order free but means that the first of two
// equal keys would win. Texts may repeat: items 4 to 7 share one name under four keys. A row left
// out here is answered by the English table through tr, so "item.63" gives "Nagel" only while its
// row stands.
constexpr std::array kRows = std::to_array<TextRow>({
    // Item names, by item id: the examine panel and the bar show them.
    {"item.1", "Messer"},
    {"item.2", "Gefaltetes Papier"},
    {"item.3", "Schlüssel"},
    {"item.4", "Holzscheit"},
    {"item.5", "Holzscheit"},
    {"item.6", "Holzscheit"},
    {"item.7", "Holzscheit"},
    {"item.8", "Eisenstange"},
    {"item.9", "Runde Scheibe"},
    {"item.10", "Symbolplatte"},
    {"item.11", "Rote Farbe"},
    {"item.12", "Rosa Farbe"},
    {"item.13", "Gelbe Farbe"},
    {"item.14", "Tannenzapfen"},
    {"item.15", "Fäustling"},
    {"item.16", "Drahtschneider"},
    {"item.17", "Ei"},
    {"item.18", "Axt"},
    {"item.19", "Mahlstein"},
    {"item.20", "Schale"},
    {"item.21", "Stock"},
    {"item.22", "Lampe"},
    {"item.23", "Käferdose"},
    {"item.24", "Notiz"},
    {"item.25", "Magnet"},
    {"item.26", "Schere"},
    {"item.27", "Zange"},
    {"item.28", "Farbtafel"},
    {"item.29", "Seil"},
    {"item.30", "Reis"},
    {"item.31", "Öltopf"},
    {"item.32", "Leiter"},
    {"item.33", "Fackel"},
    {"item.34", "Trommel"},
    {"item.35", "Hakenwerkzeug"},
    {"item.36", "Besen"},
    {"item.37", "Schaufel"},
    {"item.38", "Hammer"},
    {"item.39", "Rote Blume"},
    {"item.40", "Rosa Blume"},
    {"item.41", "Gelbe Blume"},
    {"item.42", "Bogen ohne Sehne"},
    {"item.43", "Pfeil"},
    {"item.44", "Brecheisen"},
    {"item.45", "Flasche"},
    {"item.46", "Kästchen"},
    {"item.47", "Gelber Stab"},
    {"item.48", "Eispickel"},
    {"item.49", "Sprühdose"},
    {"item.50", "Stein"},
    {"item.51", "Stein"},
    {"item.52", "Stein"},
    {"item.53", "Stein"},
    {"item.54", "Stein"},
    {"item.55", "Bogensehne"},
    {"item.56", "Sägeblatt"},
    {"item.57", "Türschlüssel"},
    {"item.58", "Nadel"},
    {"item.59", "Seil mit Haken"},
    {"item.60", "Gespannter Bogen"},
    {"item.61", "Löffel"},
    {"item.62", "Lupe"},
    {"item.63", "Nagel"},
    {"item.64", "Drahtknoten"},
    {"item.65", "Schriftrolle"},
});

}  // namespace

// Hands out a view of the constant array without copying it; the views stay valid for the whole
// process. It sits outside the unnamed namespace because text_table.cpp declares it by name and
// links against it, so both places must be renamed together.
std::span<const TextRow> germanRows() { return kRows; }

}  // namespace esc::text
