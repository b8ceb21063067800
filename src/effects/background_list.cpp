#include "effects/background_list.hpp"

#include <charconv>
#include <cmath>

#include <pugixml.hpp>

namespace esc {

std::optional<double> decimalValue(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

double entrySeconds(std::string_view durationText) {
    auto v = decimalValue(durationText);
    return v && *v > 3 ? *v : 10;
}

std::variant<std::vector<BackgroundEntry>, std::string> parseBackgroundList(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    const pugi::xml_node root = doc.document_element();
    if (!root) return std::string("no root element");
    std::vector<BackgroundEntry> entries;
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        BackgroundEntry entry;
        entry.url = e.attribute("url").value();
        entry.seconds = entrySeconds(e.attribute("duration").value());
        entry.wind = decimalValue(e.attribute("wind").value());
        entry.gravity = decimalValue(e.attribute("gravity").value());
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace esc
