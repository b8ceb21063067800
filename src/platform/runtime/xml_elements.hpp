// Reading a small XML document as the list of its root's child elements with their attributes,
// for data files such as the snow's background list.
//
// Native builds parse with pugixml (xml_elements.cpp); the web build hands the text to the
// browser's own parser (web/web_xml_elements.cpp), so callers read XML the same way everywhere.
// Must not depend on game code or on the display list.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace esc {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string, std::less<>> attributes;  // entities already decoded

    // The attribute's value, or empty text when the element has none of that name.
    std::string attribute(std::string_view key) const {
        auto it = attributes.find(key);
        return it == attributes.end() ? std::string() : it->second;
    }
};

// The element children of the document's root, in document order (text, comments and processing
// instructions between them are skipped; their own children are not read). Malformed text, or a
// document without a root element, gives a message saying why.
std::variant<std::vector<XmlElement>, std::string> parseXmlElements(std::string_view xml);

}  // namespace esc
