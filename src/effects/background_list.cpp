/*
 * Turns the background XML text into entries in one pass. If the XML reader fails, its message is
 * handed back unchanged; otherwise the attributes of each element go through decimalValue() and
 * entrySeconds().
 */
#include "effects/background_list.hpp"

#include <algorithm>

#include "platform/runtime/decimal.hpp"
#include "platform/runtime/xml_elements.hpp"

namespace esc {

std::optional<double> decimalValue(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return parseDecimal(text);
}

double entrySeconds(std::string_view durationText) {
    auto v = decimalValue(durationText);
    // Text such as "3", "-5" or "abc" gives 10, "3.5" stays 3.5 and "90000" is cut to 86400.
    return v && *v > 3 ? std::min(*v, kLongestSeconds) : 10;
}

std::variant<std::vector<BackgroundEntry>, std::string> parseBackgroundList(std::string_view xml) {
    auto parsed = parseXmlElements(xml);
    if (auto* problem = std::get_if<std::string>(&parsed)) return std::move(*problem);
    std::vector<BackgroundEntry> entries;
    for (const XmlElement& e : std::get<std::vector<XmlElement>>(parsed)) {
        const std::string duration = e.attribute("duration");
        BackgroundEntry entry{.url = e.attribute("url"),
                              .seconds = entrySeconds(duration),
                              .wind = decimalValue(e.attribute("wind")),
                              .gravity = decimalValue(e.attribute("gravity"))};
        // A duration of exactly 86400 also equals the limit, so the number itself is compared
        // again; only a larger one, such as 90000, gets a note.
        if (entry.seconds == kLongestSeconds && decimalValue(duration) > kLongestSeconds)
            entry.problem = "duration " + duration + " s is longer than a day; shown for a day";
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace esc
