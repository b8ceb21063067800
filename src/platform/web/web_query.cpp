#include "platform/web/web_query.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/xml_elements.hpp"

namespace esc {
namespace {

std::string number(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}

std::string clipAnswer(const Clip& c, std::string_view what) {
    if (what == "frame") return std::to_string(c.frame());
    if (what == "label") return c.label();
    if (what == "visible") return c.visible() ? "true" : "false";
    return "";
}

}  // namespace

std::string answerQuery(const Application& app, std::string_view query) {
    const std::size_t space = query.find(' ');
    const std::string_view verb = query.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : query.substr(space + 1);
    if (verb == "running") return app.running() ? "true" : "false";
    if (verb == "architecture") return app.architecture();
    if (verb == "xml") {
        auto parsed = parseXmlElements(rest);
        if (const auto* problem = std::get_if<std::string>(&parsed)) return "error: " + *problem;
        nlohmann::json list = nlohmann::json::array();
        for (const XmlElement& e : std::get<std::vector<XmlElement>>(parsed))
            list.push_back({{"name", e.name}, {"attributes", e.attributes}});
        return list.dump();
    }
    if (verb == "log") {
        std::string all;
        for (const std::string& line : debugLog().lines()) all += line + "\n";
        return all;
    }
    const Clip* root = app.root();
    if (!root) return "";
    if (verb == "label") return root->label();
    if (verb == "frame") return std::to_string(root->frame());

    const std::size_t pathEnd = rest.find(' ');
    const std::string_view path = rest.substr(0, pathEnd);
    const std::string_view what = pathEnd == std::string_view::npos ? std::string_view() : rest.substr(pathEnd + 1);
    // "overlay." leads into the services' layer (house adverts, the rating prompt).
    constexpr std::string_view kOverlay = "overlay.";
    const bool overlay = path.starts_with(kOverlay);
    const Clip* from = overlay ? app.overlay() : root;
    const std::string_view rel = overlay ? path.substr(kOverlay.size()) : path;
    const Clip* c = from && !rel.empty() ? from->findPath(rel) : nullptr;
    if (!c) return "";
    if (verb == "point") {
        const Rect b = c->stageBounds();
        if (b.empty()) return "";
        const Point p = b.centre();
        return number(p.x) + "," + number(p.y);
    }
    if (verb == "clip") return clipAnswer(*c, what);
    if (verb == "text") return c->text();
    return "";
}

}  // namespace esc
