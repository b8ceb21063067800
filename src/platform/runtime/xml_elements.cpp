/*
 * Parses XML text with pugixml and copies the root's element children into plain structs, so no
 * pugixml type reaches the caller; a failed parse gives the parser's message with its offset in
 * the text.
 */
#include "platform/runtime/xml_elements.hpp"

#include <pugixml.hpp>

namespace esc {

std::variant<std::vector<XmlElement>, std::string> parseXmlElements(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    const pugi::xml_node root = doc.document_element();
    if (!root) return std::string("no root element");
    std::vector<XmlElement> elements;
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        XmlElement element{.name = e.name()};
        // When an element repeats an attribute name, emplace keeps the first value.
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
            element.attributes.emplace(a.name(), a.value());
        elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace esc
