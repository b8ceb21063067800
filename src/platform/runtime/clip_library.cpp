#include "platform/runtime/clip_library.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_text.hpp"

namespace esc {

namespace {

using nlohmann::json;

struct LoadError {
    std::string message;
};

[[noreturn]] void fail(const std::string& file, const std::string& cls, const std::string& what) {
    std::string m = file;
    if (!cls.empty()) m += ": class " + cls;
    m += ": " + what;
    throw LoadError{m};
}

// A class has at most this many frames, so that frame arithmetic never leaves int.
constexpr int kMostFrames = 100000;

// A whole number from `lowest` to `highest`; anything else (text, a fraction, a number too large
// for int) is refused with a message naming `what`.
int wholeNumber(const json& j, const std::string& what, int lowest, int highest) {
    const double value = j.is_number() ? j.get<double>() : 0.5;
    if (!(value >= lowest && value <= highest) || value != static_cast<double>(static_cast<int>(value)))
        throw std::invalid_argument(what + " must be a whole number from " + std::to_string(lowest) +
                                    " to " + std::to_string(highest) + ", not " + j.dump());
    return static_cast<int>(value);
}

double num(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::invalid_argument(std::string("'") + key + "' is not a number");
    return it->get<double>();
}

Rect rectOf(const json& j) {
    if (!j.is_array() || j.size() != 4) throw std::invalid_argument("a box must be [x, y, w, h]");
    for (auto& v : j)
        if (!v.is_number()) throw std::invalid_argument("a box must hold four numbers");
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

std::uint32_t colourOf(const std::string& s) {
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument("colour must be #rrggbb: " + s);
    return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

ItemDef itemOf(const json& j, int frames) {
    if (!j.is_object()) throw std::invalid_argument("an item must be an object");
    ItemDef it;
    std::string kind = j.value("kind", "picture");
    if (kind == "clip") it.kind = ItemKind::Clip;
    else if (kind == "picture") it.kind = ItemKind::Picture;
    else if (kind == "text") it.kind = ItemKind::Text;
    else throw std::invalid_argument("unknown item kind '" + kind + "'");
    it.name = j.value("name", "");
    if (it.kind == ItemKind::Clip) {
        it.className = j.value("class", "");
        if (it.className.empty()) throw std::invalid_argument("clip item '" + it.name + "' has no class");
    }
    if (it.kind == ItemKind::Picture) {
        it.svg = j.value("svg", "");
        if (it.svg.empty()) throw std::invalid_argument("picture item '" + it.name + "' has no svg");
    }
    if (it.kind == ItemKind::Clip && j.contains("fields")) {
        if (!j["fields"].is_object()) throw std::invalid_argument("item '" + it.name + "': fields must be an object");
        for (auto& [field, v] : j["fields"].items()) {
            if (v.is_boolean()) it.fields.emplace_back(field, v.get<bool>());
            else if (v.is_number()) it.fields.emplace_back(field, v.get<double>());
            else if (v.is_string()) it.fields.emplace_back(field, v.get<std::string>());
            else throw std::invalid_argument("item '" + it.name + "': field '" + field + "' must be a number, true, false or text");
        }
    }
    if (it.kind != ItemKind::Clip) {
        if (!j.contains("box")) throw std::invalid_argument("item '" + it.name + "' has no box");
        it.box = rectOf(j["box"]);
    }
    if (it.kind == ItemKind::Text) {
        it.text = j.value("text", "");
        it.style.size = num(j, "size", 16);
        if (j.contains("color")) it.style.color = colourOf(j["color"].get<std::string>());
        it.style.align = j.value("align", "left");
        it.style.font = j.value("font", "font2");
    }
    if (j.contains("frames")) {
        const json& f = j["frames"];
        if (!f.is_array() || f.size() != 2)
            throw std::invalid_argument("item '" + it.name + "': frames must be [from, to]");
        it.from = wholeNumber(f[0], "item '" + it.name + "': the first of its frames", 1, frames);
        it.to = wholeNumber(f[1], "item '" + it.name + "': the last of its frames", 1, frames);
    } else {
        it.from = 1;
        it.to = frames;
    }
    if (it.from < 1 || it.to < it.from || it.to > frames)
        throw std::invalid_argument("item '" + it.name + "': frame span outside 1.." + std::to_string(frames));
    if (j.contains("keys")) {
        if (!j["keys"].is_array()) throw std::invalid_argument("item '" + it.name + "': keys must be a list");
        for (const json& k : j["keys"]) {
            if (!k.is_object()) throw std::invalid_argument("item '" + it.name + "': a key must be an object");
            Placement p;
            p.frame = k.contains("f") ? wholeNumber(k["f"], "item '" + it.name + "': key frame", 1, frames)
                                      : it.from;
            p.x = num(k, "x", 0);
            p.y = num(k, "y", 0);
            p.scaleX = num(k, "sx", num(k, "s", 1));
            p.scaleY = num(k, "sy", num(k, "s", 1));
            p.rotation = num(k, "r", 0);
            p.alpha = num(k, "a", 1);
            p.visible = k.value("v", true);
            if (p.frame < it.from || p.frame > it.to)
                throw std::invalid_argument("item '" + it.name + "': key frame outside its span");
            it.keys.push_back(p);
        }
    }
    std::sort(it.keys.begin(), it.keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    if (it.keys.empty() || it.keys.front().frame != it.from) {
        Placement p = it.keys.empty() ? Placement{} : it.keys.front();
        p.frame = it.from;
        it.keys.insert(it.keys.begin(), p);
    }
    return it;
}

}  // namespace

Placement ItemDef::placementAt(int frame) const {
    const Placement* before = &keys.front();
    for (const auto& k : keys) {
        if (k.frame == frame) return k;
        if (k.frame > frame) {
            double t = static_cast<double>(frame - before->frame) / (k.frame - before->frame);
            auto mix = [t](double a, double b) { return a + (b - a) * t; };
            Placement p = *before;
            p.frame = frame;
            p.x = mix(before->x, k.x);
            p.y = mix(before->y, k.y);
            p.scaleX = mix(before->scaleX, k.scaleX);
            p.scaleY = mix(before->scaleY, k.scaleY);
            p.rotation = mix(before->rotation, k.rotation);
            p.alpha = mix(before->alpha, k.alpha);
            return p;
        }
        before = &k;
    }
    Placement p = *before;
    p.frame = frame;
    return p;
}

int ClassDef::frameOfLabel(std::string_view label) const {
    auto it = labels.find(std::string(label));
    return it == labels.end() ? 0 : it->second;
}

std::string ClassDef::labelOn(int frame) const {
    for (const auto& [l, f] : labels)
        if (f == frame) return l;
    return {};
}

std::string ClassDef::labelAtOrBefore(int frame) const {
    std::string best;
    int bestFrame = 0;
    for (const auto& [l, f] : labels)
        if (f <= frame && f > bestFrame) {
            best = l;
            bestFrame = f;
        }
    return best;
}

std::optional<std::string> ClipLibrary::parseInto(const std::string& text, const std::string& file,
                                                  std::map<std::string, ClassDef, std::less<>>& into,
                                                  std::string& root) const {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
        return file + ": not valid JSON: " + e.what();
    }
    if (!doc.is_object() || !doc.contains("classes") || !doc["classes"].is_object())
        return file + ": expected an object with \"classes\"";
    if (doc.contains("root")) {
        if (!doc["root"].is_string()) return file + ": \"root\" must name a class";
        root = doc["root"].get<std::string>();
    }
    std::string cls;
    try {
        for (auto& [name, c] : doc["classes"].items()) {
            cls = name;
            if (!c.is_object()) fail(file, name, "a class must be an object");
            ClassDef def;
            def.name = name;
            def.file = file;
            if (c.contains("frames")) def.frames = wholeNumber(c["frames"], "frames", 1, kMostFrames);
            if (c.contains("labels")) {
                if (!c["labels"].is_object()) fail(file, name, "labels must be an object");
                for (auto& [label, f] : c["labels"].items()) {
                    if (!f.is_number_integer() || f.get<double>() < 1 || f.get<double>() > def.frames)
                        fail(file, name, "label '" + label + "' is not a frame of the class");
                    def.labels[label] = f.get<int>();
                }
            }
            if (c.contains("items")) {
                if (!c["items"].is_array()) fail(file, name, "items must be a list");
                for (const json& item : c["items"]) def.items.push_back(itemOf(item, def.frames));
            }
            if (c.contains("hit")) {
                if (!c["hit"].is_array()) fail(file, name, "hit must be a list of boxes");
                for (const json& r : c["hit"]) def.hitShape.push_back(rectOf(r));
            }
            if (into.count(name)) fail(file, name, "defined twice (also in " + into.at(name).file + ")");
            into.emplace(name, std::move(def));
        }
    } catch (const LoadError& e) {
        return e.message;
    } catch (const std::exception& e) {
        return file + ": class " + cls + ": " + e.what();
    }
    return std::nullopt;
}

namespace {

std::optional<std::string> checkChildren(const std::map<std::string, ClassDef, std::less<>>& classes) {
    for (const auto& [name, def] : classes)
        for (const auto& item : def.items)
            if (item.kind == ItemKind::Clip && !classes.count(item.className))
                return def.file + ": class " + name + ": child '" + item.name + "' has unknown class '" +
                       item.className + "'";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ClipLibrary::loadText(const std::string& text, const std::string& fileName) {
    auto merged = classes_;
    std::string root = rootClass_;
    if (auto err = parseInto(text, fileName, merged, root)) return err;
    if (auto err = checkChildren(merged)) return err;
    classes_ = std::move(merged);
    rootClass_ = root;
    return std::nullopt;
}

std::optional<std::string> ClipLibrary::loadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return dir + ": not a folder";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    auto merged = classes_;
    std::string root = rootClass_;
    for (const auto& f : files) {
        const std::optional<std::string> text = readFileText(f.string());
        if (!text) return f.string() + ": cannot be read";
        if (auto err = parseInto(*text, f.string(), merged, root)) return err;
    }
    if (auto err = checkChildren(merged)) return err;
    classes_ = std::move(merged);
    rootClass_ = root;
    return std::nullopt;
}

const ClassDef* ClipLibrary::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace esc
