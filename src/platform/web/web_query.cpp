/*
 * Answers a page query as text by one of two routes: text after "xml " is parsed on its own and
 * listed as JSON, without touching the running game, and anything else is parsed as a script query
 * and answered from the given sources.
 */
#include "platform/web/web_query.hpp"

#include "platform/runtime/json.hpp"
#include "platform/runtime/xml_elements.hpp"
#include "platform/script/script_query.hpp"

namespace esc {

std::string answerPageQuery(std::string_view query, QuerySources& from) {
    // The space is part of the prefix, so a bare "xml" goes to the script query parser.
    constexpr std::string_view kXml = "xml ";
    if (query.starts_with(kXml)) {
        auto parsed = parseXmlElements(query.substr(kXml.size()));
        if (const auto* problem = std::get_if<std::string>(&parsed)) return "error: " + *problem;
        Json::Array list;
        for (const XmlElement& e : std::get<std::vector<XmlElement>>(parsed)) {
            Json::Object attributes(e.attributes.begin(), e.attributes.end());
            list.emplace_back(Json::Object{{"attributes", std::move(attributes)}, {"name", e.name}});
        }
        return Json(std::move(list)).dump();
    }
    auto parsed = parseQuery(query);
    const auto* q = std::get_if<ScriptQuery>(&parsed);
    ScriptValue answer;
    // A true result from answerQuery() means there is no answer, so a failed query and an
    // unreadable one look the same to the page.
    if (!q || answerQuery(*q, from, answer)) return "";
    return valueText(answer);
}

}  // namespace esc
