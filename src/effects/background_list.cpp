#include "effects/background_list.hpp"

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
