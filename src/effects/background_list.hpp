// The snow's background list: an XML document whose root element holds one element per picture,
// of any name, with the attributes `url` (the picture's address), `duration` (seconds), and
// optionally `wind` and `gravity`, all as decimal text:
//
//   <backgrounds>
//     <picture url="snow/winter_night.svg" duration="12" wind="0.5"/>
//   </backgrounds>
//
// Read through the platform's XML reader (xml_elements.hpp). Must not depend on the display list or
// on a backend.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace esc {

struct BackgroundEntry {
    std::string url;
    double seconds = 10;           // how long the picture is shown, after the duration rule
    std::optional<double> wind;    // set when the attribute is a number
    std::optional<double> gravity;
    std::string problem;           // what was wrong with the entry and what was used instead, if anything

    // How many frames at `frameRate` a second the picture is shown.
    int frames(double frameRate) const { return static_cast<int>(seconds * frameRate); }
};

// The longest a picture is shown: a day, far past any sitting, and a count of frames an int holds.
inline constexpr double kLongestSeconds = 24 * 60 * 60;

// Decimal text as a number: surrounding blanks allowed, nothing else; empty, partial, infinite
// or not-a-number text gives nothing.
std::optional<double> decimalValue(std::string_view text);

// The duration rule: text that is not a number, or is 3 seconds or less, shows for 10 seconds; a
// number longer than kLongestSeconds shows for kLongestSeconds.
double entrySeconds(std::string_view durationText);

// The entries in document order, or a message saying why the text is not a list.
std::variant<std::vector<BackgroundEntry>, std::string> parseBackgroundList(std::string_view xml);

}  // namespace esc
