// The XML reader of the web build: the browser's DOMParser reads the text, and the root's element
// children come back as one JSON text (xml_elements.hpp says what is read).
#include "platform/runtime/xml_elements.hpp"

#include <cstdlib>

#include <emscripten/emscripten.h>

#include "platform/runtime/json.hpp"

namespace {

// {"elements": [{"name": N, "attributes": {K: V}}]} or {"error": TEXT}, in a buffer from malloc.
EM_JS(char*, escParseXmlElements, (const char* xml, int length), {
    const text = UTF8ToString(xml, length);
    let result;
    try {
        const doc = new DOMParser().parseFromString(text, 'application/xml');
        const failure = doc.getElementsByTagName('parsererror')[0];
        if (failure) {
            result = {error: (failure.textContent || 'not well-formed XML').trim()};
        } else if (!doc.documentElement) {
            result = {error: 'no root element'};
        } else {
            const elements = [];
            for (const e of doc.documentElement.children) {
                const attributes = {};
                for (const a of e.attributes) attributes[a.name] = a.value;
                elements.push({name: e.tagName, attributes: attributes});
            }
            result = {elements: elements};
        }
    } catch (e) {
        result = {error: String(e)};
    }
    const json = JSON.stringify(result);
    const size = lengthBytesUTF8(json) + 1;
    const buffer = _malloc(size);
    stringToUTF8(json, buffer, size);
    return buffer;
});

}  // namespace

namespace esc {

std::variant<std::vector<XmlElement>, std::string> parseXmlElements(std::string_view xml) {
    // The browser reads text, not bytes with zeros in them.
    if (xml.find('\0') != std::string_view::npos) return std::string("the text holds a NUL character");
    const std::string text(xml);
    char* raw = escParseXmlElements(text.c_str(), static_cast<int>(text.size()));
    std::string problem;
    const std::optional<Json> result = Json::parse(raw, problem);
    std::free(raw);
    const std::string noAnswer = "the browser's XML parser gave no answer";
    if (!result || !result->isObject()) return noAnswer;
    if (const Json* error = result->find("error")) return error->isString() ? error->string() : noAnswer;
    const Json* list = result->find("elements");
    if (list == nullptr || !list->isArray()) return noAnswer;
    std::vector<XmlElement> elements;
    for (const Json& e : list->elements()) {
        const Json* name = e.find("name");
        const Json* attributes = e.find("attributes");
        if (name == nullptr || !name->isString() || attributes == nullptr || !attributes->isObject()) return noAnswer;
        XmlElement element{.name = name->string()};
        for (const auto& [key, value] : attributes->members()) {
            if (!value.isString()) return noAnswer;
            element.attributes.emplace(key, value.string());
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace esc
