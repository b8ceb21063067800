#include "effects/background_list.hpp"

#include <cmath>
#include <locale>
#include <sstream>

#include "platform/runtime/xml_elements.hpp"

namespace esc {

std::optional<double> decimalValue(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Decimal digits only (no hexadecimal, "inf" or "nan"), read in the classic locale whatever the
    // process's. A stream, since the web build's standard library has no from_chars for double.
    if (text.empty() || text.front() == '+' || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v)) return std::nullopt;
    return v;
}

double entrySeconds(std::string_view durationText) {
    auto v = decimalValue(durationText);
    return v && *v > 3 ? *v : 10;
}

std::variant<std::vector<BackgroundEntry>, std::string> parseBackgroundList(std::string_view xml) {
    auto parsed = parseXmlElements(xml);
    if (auto* problem = std::get_if<std::string>(&parsed)) return std::move(*problem);
    std::vector<BackgroundEntry> entries;
    for (const XmlElement& e : std::get<std::vector<XmlElement>>(parsed)) {
        entries.push_back(BackgroundEntry{.url = e.attribute("url"),
                                          .seconds = entrySeconds(e.attribute("duration")),
                                          .wind = decimalValue(e.attribute("wind")),
                                          .gravity = decimalValue(e.attribute("gravity"))});
    }
    return entries;
}

}  // namespace esc
