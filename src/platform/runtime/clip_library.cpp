/*
 * Turns JSON descriptions of clip classes into checked ClassDef records and hands them out by
 * name. Text takes one of two paths: it is parsed whole into the class map at load, or only listed
 * and then parsed by readText when find, readAhead or classes() reaches it. Both paths meet in
 * readClass, which builds a class from its items, labels and boxes and turns a thrown fault into a
 * message. The loads work on copies of the maps and assign them at the end, so a refused load
 * changes nothing. Once listClasses has taken a non-empty listing, the loads and further listings
 * are refused.
 */
#include "platform/runtime/clip_library.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/file_text.hpp"
#include "platform/runtime/json.hpp"

namespace esc {

namespace {

// Not derived from std::exception, so readClass can tell a message that already names its file and
// class from one that still needs them.
struct LoadError {
    std::string message;
};

// Builds "FILE: class CLS: WHAT", leaving out the class part when `cls` is empty. Only code called
// inside readClass's try block may use it, as the LoadError is caught there.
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
// A fault of item `name`'s: "item 'NAME': WHAT". Out of line, as the messages are built only when
// something is wrong: the web build compiles a function whole on its first call, at start.
[[noreturn, gnu::noinline]] void itemFault(const std::string& name, std::string_view what) {
    // Names the item only; readClass puts the file and class in front when it catches this.
    throw std::invalid_argument("item '" + name + "': " + std::string(what));
}

// `what` names the number in a fault, as an item's when `item` names one.
int wholeNumber(const Json& j, const char* what, int lowest, int highest, const std::string* item = nullptr) {
    // A value that is no number becomes 0.5, which can never pass as whole, so it falls into the
    // same refusal as a bad number.
    const double value = j.isNumber() ? j.number() : 0.5;
    // The range is tested first because casting a double outside int's range is undefined. Written
    // as a negation, the test also refuses NaN. A fraction fails the second part: 2.5 casts to 2,
    // and 2.0 differs from 2.5.
    if (!(value >= lowest && value <= highest) || value != static_cast<double>(static_cast<int>(value))) {
        const std::string fault = std::string(what) + " must be a whole number from " + std::to_string(lowest) +
                                  " to " + std::to_string(highest) + ", not " + j.dump();
        if (item) itemFault(*item, fault);
        throw std::invalid_argument(fault);
    }
    return static_cast<int>(value);
}

// The fallback stands in only for a missing key. A key that is present with the wrong type throws,
// so a mistake in the art is reported instead of being replaced by a default; text and flag follow
// the same rule.
double num(const Json& j, const char* key, double fallback) {
    const Json* v = j.find(key);
    if (v == nullptr) return fallback;
    if (!v->isNumber()) throw std::invalid_argument(std::string("'") + key + "' is not a number");
    return v->number();
}

std::string text(const Json& j, const char* key, const char* fallback) {
    const Json* v = j.find(key);
    if (v == nullptr) return fallback;
    if (!v->isString()) throw std::invalid_argument(std::string("'") + key + "' is not text");
    return v->string();
}

bool flag(const Json& j, const char* key, bool fallback) {
    const Json* v = j.find(key);
    if (v == nullptr) return fallback;
    if (!v->isBoolean()) throw std::invalid_argument(std::string("'") + key + "' is not true or false");
    return v->boolean();
}

Rect rectOf(const Json& j) {
    // The size is checked before the elements are indexed below, so v[0] to v[3] exist.
    if (!j.isArray() || j.size() != 4) throw std::invalid_argument("a box must be [x, y, w, h]");
    const Json::Array& v = j.elements();
    for (const Json& x : v)
        if (!x.isNumber()) throw std::invalid_argument("a box must hold four numbers");
    return {v[0].number(), v[1].number(), v[2].number(), v[3].number()};
}

std::uint32_t colourOf(const std::string& s) {
    // The digits are checked here because stoul alone would accept a leading sign or space and
    // stop quietly at the first bad character.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument("colour must be #rrggbb: " + s);
    // The six digits are read as one base 16 number with red highest: "#ff8000" gives 0xff8000, or
    // 16744448.
    return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// `frames` is the length of the owning class and bounds the item's span and keys. The item
// returned has at least one key, keys sorted by frame, and its first key exactly on `from`;
// placementAt relies on all three.
ItemDef itemOf(const Json& j, int frames) {
    if (!j.isObject()) throw std::invalid_argument("an item must be an object");
    ItemDef it;
    const std::string kind = text(j, "kind", "picture");
    if (kind == "clip") it.kind = ItemKind::Clip;
    else if (kind == "picture") it.kind = ItemKind::Picture;
    else if (kind == "text") it.kind = ItemKind::Text;
    else throw std::invalid_argument("unknown item kind '" + kind + "'");
    // Read before the remaining checks so that their messages can name the item.
    it.name = text(j, "name", "");
    if (it.kind == ItemKind::Clip) {
        it.className = text(j, "class", "");
        if (it.className.empty()) throw std::invalid_argument("clip item '" + it.name + "' has no class");
    }
    if (it.kind == ItemKind::Picture) {
        it.svg = text(j, "svg", "");
        if (it.svg.empty()) throw std::invalid_argument("picture item '" + it.name + "' has no svg");
    }
    // Fields given on a picture or text are ignored, not refused.
    if (const Json* fields = j.find("fields"); it.kind == ItemKind::Clip && fields) {
        if (!fields->isObject()) itemFault(it.name, "fields must be an object");
        for (const auto& [field, v] : fields->members()) {
            // The JSON type picks the variant's alternative, so true stays a bool and does not
            // become the number 1. Null, lists and objects have no alternative and are refused.
            if (v.isBoolean()) it.fields.emplace_back(field, v.boolean());
            else if (v.isNumber()) it.fields.emplace_back(field, v.number());
            else if (v.isString()) it.fields.emplace_back(field, v.string());
            else itemFault(it.name, "field '" + field + "' must be a number, true, false or text");
        }
    }
    if (it.kind != ItemKind::Clip) {
        const Json* box = j.find("box");
        if (box == nullptr) throw std::invalid_argument("item '" + it.name + "' has no box");
        it.box = rectOf(*box);
    }
    if (it.kind == ItemKind::Text) {
        it.text = text(j, "text", "");
        it.style.size = num(j, "size", 16);
        // Without the key the style keeps its default colour. An empty string counts as present,
        // and colourOf refuses it.
        if (j.find("color")) it.style.color = colourOf(text(j, "color", ""));
        it.style.align = text(j, "align", "left");
        it.style.font = text(j, "font", "font2");
    }
    if (const Json* f = j.find("frames")) {
        if (!f->isArray() || f->size() != 2)
            itemFault(it.name, "frames must be [from, to]");
        it.from = wholeNumber(f->elements()[0], "the first of its frames", 1, frames, &it.name);
        it.to = wholeNumber(f->elements()[1], "the last of its frames", 1, frames, &it.name);
    } else {
        it.from = 1;
        it.to = frames;
    }
    // wholeNumber has already held both ends within 1..frames, so what this catches in practice is
    // a reversed span such as [5, 3].
    if (it.from < 1 || it.to < it.from || it.to > frames)
        itemFault(it.name, "frame span outside 1.." + std::to_string(frames));
    if (const Json* keys = j.find("keys")) {
        if (!keys->isArray()) itemFault(it.name, "keys must be a list");
        for (const Json& k : keys->elements()) {
            if (!k.isObject()) itemFault(it.name, "a key must be an object");
            Placement p;
            const Json* f = k.find("f");
            // A key without "f" belongs to the item's first frame, so an item that never moves can
            // give one key with no frame number.
            p.frame = f ? wholeNumber(*f, "key frame", 1, frames, &it.name) : it.from;
            p.x = num(k, "x", 0);
            p.y = num(k, "y", 0);
            // "s" scales both axes and "sx" or "sy" overrides it for one: {"s": 2, "sx": 3} gives
            // scaleX 3 and scaleY 2. The inner call runs even when the override is present, so a
            // faulty "s" is still refused.
            p.scaleX = num(k, "sx", num(k, "s", 1));
            p.scaleY = num(k, "sy", num(k, "s", 1));
            p.rotation = num(k, "r", 0);
            p.alpha = num(k, "a", 1);
            p.visible = flag(k, "v", true);
            if (p.frame < it.from || p.frame > it.to)
                itemFault(it.name, "key frame outside its span");
            it.keys.push_back(p);
        }
    }
    std::sort(it.keys.begin(), it.keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    // Makes sure a key stands on `from`. With no keys it gets the default placement; otherwise the
    // earliest key is copied back. For a span of 1 to 10 with one key at frame 5 and x 50, a key
    // at frame 1 with x 50 is added, so the item stands still until frame 5. Such an item has two
    // keys and counts as animated().
    if (it.keys.empty() || it.keys.front().frame != it.from) {
        Placement p = it.keys.empty() ? Placement{} : it.keys.front();
        p.frame = it.from;
        it.keys.insert(it.keys.begin(), p);
    }
    return it;
}

}  // namespace

// Walks the sorted keys with `before` trailing one behind. `keys` must not be empty and `frame`
// must not be earlier than the first key, otherwise there is no earlier key to mix from.
Placement ItemDef::placementAt(int frame) const {
    const Placement* before = &keys.front();
    for (const auto& k : keys) {
        if (k.frame == frame) return k;
        if (k.frame > frame) {
            // Here before->frame < frame < k.frame, so the divisor is above zero and t lies
            // between 0 and 1. The cast prevents integer division. Between keys at frame 1 (x 0)
            // and frame 11 (x 100), frame 4 gives t = 3 / 10 and x = 30.
            double t = static_cast<double>(frame - before->frame) / (k.frame - before->frame);
            auto mix = [t](double a, double b) { return a + (b - a) * t; };
            // Starting from a copy keeps `visible` as the earlier key has it, so visibility
            // changes only on reaching the next key.
            Placement p = *before;
            p.frame = frame;
            p.x = mix(before->x, k.x);
            p.y = mix(before->y, k.y);
            p.scaleX = mix(before->scaleX, k.scaleX);
            p.scaleY = mix(before->scaleY, k.scaleY);
            // Rotation is mixed as a plain number with no wrapping: halfway from 350 to 10 is 180.
            p.rotation = mix(before->rotation, k.rotation);
            p.alpha = mix(before->alpha, k.alpha);
            return p;
        }
        before = &k;
    }
    // Past the last key the item holds that key's placement.
    Placement p = *before;
    p.frame = frame;
    return p;
}

int ClassDef::frameOfLabel(std::string_view label) const {
    auto it = labels.find(std::string(label));
    // 0 can mean "no such label" because readClass accepts label frames from 1 up only.
    return it == labels.end() ? 0 : it->second;
}

std::string ClassDef::labelOn(int frame) const {
    // The map runs in label order, so of several labels on one frame the alphabetically first is
    // returned.
    for (const auto& [l, f] : labels)
        if (f == frame) return l;
    return {};
}

std::string ClassDef::labelAtOrBefore(int frame) const {
    std::string best;
    int bestFrame = 0;
    // The labels are sorted by name, not by frame, so all are looked at. With "a" on 1 and "b" on
    // 10, frame 7 gives "a". The strict comparison with bestFrame lets the alphabetically first
    // label win a tie, and starting at 0 lets a label on frame 1 count.
    for (const auto& [l, f] : labels)
        if (f <= frame && f > bestFrame) {
            best = l;
            bestFrame = f;
        }
    return best;
}

namespace {

// The class `name` of `file` from its JSON value; an error names the file, the class and the fault.
std::optional<std::string> readClass(const Json& c, const std::string& name, const std::string& file, ClassDef& def) {
    // Every fault below ends as a returned message. `def` may be half filled by then, so callers
    // discard it on an error.
    try {
        if (!c.isObject()) fail(file, name, "a class must be an object");
        def.name = name;
        def.file = file;
        // Must come before the labels and items, which are checked against this count. Without
        // "frames" the class has one frame.
        if (const Json* frames = c.find("frames")) def.frames = wholeNumber(*frames, "frames", 1, kMostFrames);
        if (const Json* labels = c.find("labels")) {
            if (!labels->isObject()) fail(file, name, "labels must be an object");
            for (const auto& [label, f] : labels->members()) {
                if (!f.isInteger() || f.number() < 1 || f.number() > def.frames)
                    fail(file, name, "label '" + label + "' is not a frame of the class");
                def.labels[label] = static_cast<int>(f.number());
            }
        }
        if (const Json* items = c.find("items")) {
            if (!items->isArray()) fail(file, name, "items must be a list");
            for (const Json& item : items->elements()) def.items.push_back(itemOf(item, def.frames));
        }
        if (const Json* hit = c.find("hit")) {
            if (!hit->isArray()) fail(file, name, "hit must be a list of boxes");
            for (const Json& r : hit->elements()) def.hitShape.push_back(rectOf(r));
        }
    } catch (const LoadError& e) {
        return e.message;
    } catch (const std::exception& e) {
        // Faults from the helpers lack the file and class, so they are added here, giving "FILE:
        // class NAME: item 'x': ...".
        return file + ": class " + name + ": " + e.what();
    }
    return std::nullopt;
}

// Classes listed ahead are checked against nothing loaded after them: the listing is the last load.
constexpr const char* kListedAlready = "the library's classes are listed already";

std::string definedTwice(const std::string& file, const std::string& name, const std::string& first) {
    return file + ": class " + name + ": defined twice (also in " + first + ")";
}

}  // namespace

std::optional<std::string> ClipLibrary::parseInto(const std::string& text, const std::string& file, Classes& into,
                                                  std::string& root) const {
    // `into` and `root` are written as the text is worked through and are not restored on an
    // error, so callers pass copies. A later file's "root" replaces an earlier one; a file without
    // it leaves `root` alone.
    std::string problem;
    const std::optional<Json> doc = Json::parse(text, problem);
    if (!doc) return file + ": not valid JSON: " + problem;  // a syntax error, or a number too large for a double
    const Json* classes = doc->find("classes");
    if (classes == nullptr || !classes->isObject()) return file + ": expected an object with \"classes\"";
    if (const Json* named = doc->find("root")) {
        if (!named->isString()) return file + ": \"root\" must name a class";
        root = named->string();
    }
    for (const auto& [name, c] : classes->members()) {
        ClassDef def;
        if (auto err = readClass(c, name, file, def)) return err;
        // Tested explicitly because emplace would silently keep the first class. `into` starts
        // with the classes read earlier, so clashes across loads are found too.
        if (into.count(name)) return definedTwice(file, name, into.at(name).file);
        into.emplace(name, std::move(def));
    }
    return std::nullopt;
}

// The file's classes listed, unread; its "root" is read.
std::optional<std::string> ClipLibrary::listInto(std::shared_ptr<const std::string> text, const std::string& file,
                                                 const Classes& read, UnreadClasses& into, std::string& root) const {
    std::string problem;
    std::optional<Json::RawMembers> listed;  // the classes, listed in the same pass
    const std::optional<Json::RawMembers> doc = Json::parseMembers(*text, "classes", listed, problem);
    if (!doc) return file + ": not valid JSON: " + problem;
    const auto member = [&](std::string_view name) -> const std::string_view* {
        for (const auto& [n, value] : *doc)
            if (n == name) return &value;
        return nullptr;
    };
    if (!listed) return file + ": expected an object with \"classes\"";
    if (const std::string_view* named = member("root")) {
        // The raw member is still JSON text, quotes included, so it is parsed by itself to get the
        // string.
        const std::optional<Json> value = Json::parse(*named, problem);
        if (!value || !value->isString()) return file + ": \"root\" must name a class";
        root = value->string();
    }
    for (const auto& [name, classText] : *listed) {
        if (auto it = read.find(name); it != read.end()) return definedTwice(file, name, it->second.file);
        // The entry shares ownership of the file's text because `classText` is a view into it; the
        // text lives until the last class listed from it has been read. A class body with the
        // wrong contents is not noticed here but in readText.
        if (auto [it, added] = into.try_emplace(name, Unread{text, classText, file}); !added)
            return definedTwice(file, name, it->second.file);
    }
    return std::nullopt;
}

const ClassDef* ClipLibrary::read(UnreadClasses::iterator unread) const {
    // Name and entry are taken out first, since erasing destroys them and invalidates the
    // iterator. `what` keeps the file's text alive while readText parses the view. Erasing before
    // reading also means a faulty class is tried and logged once only.
    const std::string name = unread->first;
    const Unread what = std::move(unread->second);
    unread_.erase(unread);
    return readText(name, what.text, what.file);
}

const ClassDef* ClipLibrary::readListed(std::size_t at) const {
    // Marked before reading, whatever the outcome, so a faulty class is not parsed and logged
    // again.
    listedRead_[at] = true;
    const ListedClass& c = listed_[at];
    return readText(std::string(c.name), c.text, std::string(c.file));
}

const ClassDef* ClipLibrary::readText(const std::string& name, std::string_view text, const std::string& file) const {
    std::string problem;
    const std::optional<Json> value = Json::parse(text, problem);
    ClassDef def;
    std::optional<std::string> err =
        value ? readClass(*value, name, file, def) : file + ": class " + name + ": not valid JSON: " + problem;
    if (err) {
        debugLog().line("library: " + *err + "; the class is left out");
        return nullptr;
    }
    // The pointer stays good while further classes are read, as map nodes do not move. A later
    // successful loadText or loadFiles replaces the whole map, and pointers taken before it no
    // longer hold.
    return &classes_.emplace(name, std::move(def)).first->second;
}

bool ClipLibrary::readAhead() const {
    if (!unread_.empty()) {
        read(unread_.begin());
        return true;
    }
    while (listedAhead_ < listed_.size() && listedRead_[listedAhead_]) ++listedAhead_;
    if (listedAhead_ == listed_.size()) return false;
    // listedAhead_ stays on this class; the next call steps over it because its listedRead_ entry
    // is now set. Classes that find has read out of turn are skipped the same way. True means one
    // class was used up, even if it proved faulty and was left out.
    readListed(listedAhead_);
    return true;
}

const std::map<std::string, ClassDef, std::less<>>& ClipLibrary::classes() const {
    // Ends because each call takes one class off what is left. Faulty classes are logged on the
    // way and are missing from the result.
    while (readAhead()) {
    }
    return classes_;
}

namespace {

std::optional<std::string> checkChildren(const std::map<std::string, ClassDef, std::less<>>& classes) {
    // Runs on the merged map after all files are in, so a clip may name a class from a later file.
    // Only the first unknown child is reported.
    for (const auto& [name, def] : classes)
        for (const auto& item : def.items)
            if (item.kind == ItemKind::Clip && !classes.count(item.className))
                return def.file + ": class " + name + ": child '" + item.name + "' has unknown class '" +
                       item.className + "'";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ClipLibrary::loadText(const std::string& text, const std::string& fileName) {
    if (!listed_.empty()) return kListedAlready;
    auto merged = classes_;
    std::string root = rootClass_;
    if (auto err = parseInto(text, fileName, merged, root)) return err;
    if (auto err = checkChildren(merged)) return err;
    classes_ = std::move(merged);
    rootClass_ = root;
    return std::nullopt;
}

std::optional<std::string> ClipLibrary::loadDirectory(const std::string& dir, LibraryLoad how) {
    namespace fs = std::filesystem;
    // With the error code, a missing folder gives false here instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return dir + ": not a folder";
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") paths.push_back(e.path());
    // Directory order is unspecified. Sorting makes the result repeatable: it decides which file's
    // "root" wins and which file a duplicate is blamed on.
    std::sort(paths.begin(), paths.end());
    std::vector<LibraryFile> files;
    for (const auto& f : paths) {
        std::optional<std::string> text = readFileText(f.string());
        if (!text) return f.string() + ": cannot be read";
        files.push_back({f.string(), std::move(*text)});
    }
    return loadFiles(std::move(files), how);
}

std::optional<std::string> ClipLibrary::loadFiles(std::vector<LibraryFile> files, LibraryLoad how) {
    if (!listed_.empty()) return kListedAlready;
    auto merged = classes_;
    auto unread = unread_;
    std::string root = rootClass_;
    for (LibraryFile& f : files) {
        if (how == LibraryLoad::OnDemand) {
            // The text is moved into a shared string because the listed classes go on pointing
            // into it after this call.
            if (auto err = listInto(std::make_shared<const std::string>(std::move(f.text)), f.name, merged, unread, root))
                return err;
        } else if (auto err = parseInto(f.text, f.name, merged, root)) {
            return err;
        }
    }
    // Read on demand, a child's class is checked when it is made (an unknown one is logged there).
    if (how == LibraryLoad::Whole)
        if (auto err = checkChildren(merged)) return err;
    // Reached only when every file has passed; the three members change together.
    classes_ = std::move(merged);
    unread_ = std::move(unread);
    rootClass_ = root;
    return std::nullopt;
}

std::optional<std::string> ClipLibrary::listClasses(std::span<const ListedClass> classes, std::string_view root) {
    if (!listed_.empty()) return kListedAlready;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const ListedClass& c = classes[i];
        const auto twice = [&](const std::string& first) {
            return definedTwice(std::string(c.file), std::string(c.name), first);
        };
        // In sorted order equal names are neighbours, so comparing with the previous entry finds
        // each duplicate. It comes before the order test so that a repeat is reported as a repeat.
        if (i > 0 && classes[i - 1].name == c.name) return twice(std::string(classes[i - 1].file));
        // find searches the listing by halves and would miss classes if the order were wrong.
        if (i > 0 && classes[i - 1].name > c.name) return "listed classes must come sorted by name";
        if (auto it = classes_.find(c.name); it != classes_.end()) return twice(it->second.file);
        if (auto it = unread_.find(c.name); it != unread_.end()) return twice(it->second.file);
    }
    // Only the span is kept, so the caller's array must outlive the library's use of it, as well
    // as the texts. An empty listing leaves listed_ empty, and later loads are still accepted.
    listed_ = classes;
    listedRead_.assign(classes.size(), false);
    listedAhead_ = 0;
    if (!root.empty()) rootClass_ = root;
    return std::nullopt;
}

const ClassDef* ClipLibrary::find(std::string_view name) const {
    // Classes already read come first, then those listed by an on-demand load, then those listed
    // ahead; a class found in the last two is parsed now and is in classes_ from then on.
    if (auto it = classes_.find(name); it != classes_.end()) return &it->second;
    if (auto unread = unread_.find(name); unread != unread_.end()) return read(unread);
    const auto listed = std::lower_bound(listed_.begin(), listed_.end(), name,
                                         [](const ListedClass& c, std::string_view n) { return c.name < n; });
    const auto at = static_cast<std::size_t>(listed - listed_.begin());
    // The end test comes first, as `listed` and `at` may point past the last entry. A class
    // already marked as read but absent from classes_ was faulty, so it gives null without a
    // second attempt.
    return listed != listed_.end() && listed->name == name && !listedRead_[at] ? readListed(at) : nullptr;
}

}  // namespace esc
