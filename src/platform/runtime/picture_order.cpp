/*
 * Walks the library's class definitions, without playing them, for two results. The first walk
 * takes the root class's frames in ascending order and sends their items through one Collector,
 * whose memory lasts across frames, so a picture lands under the earliest frame that reaches it.
 * The second takes a single frame and recurses through its clips, carrying the matrix and
 * visibility gathered from the parents.
 */
#include "platform/runtime/picture_order.hpp"

#include <algorithm>
#include <set>
#include <string_view>

namespace esc {
namespace {

class Collector {
public:
    explicit Collector(const ClipLibrary& library) : library_(library) {}

    // Adds the pictures of the class and of everything beneath it that are not listed yet.
    void addClass(std::string_view name, std::vector<std::string>& into) {
        const ClassDef* def = library_.find(name);
        // Marking the class before its items are walked ends the recursion when a class contains
        // itself. Item frame ranges are not checked, so one visit covers every frame of the class.
        if (!def || !visited_.insert(def->name).second) return;
        for (const ItemDef& item : def->items) addItem(item, into);
    }

    void addItem(const ItemDef& item, std::vector<std::string>& into) {
        if (item.kind == ItemKind::Picture) {
            if (!item.svg.empty() && listed_.insert(item.svg).second) into.push_back(item.svg);
            return;
        }
        if (item.kind != ItemKind::Clip) return;
        addClass(item.className, into);
        // Each string field is tried as a list of names; a word that names no class is dropped by
        // the lookup in addClass.
        for (const auto& [field, value] : item.fields)
            if (const auto* text = std::get_if<std::string>(&value)) addNamedClasses(*text, into);
    }

    bool listed(const std::string& svg) const { return listed_.count(svg) != 0; }

private:
    void addNamedClasses(std::string_view list, std::vector<std::string>& into) {
        for (const std::string& name : classesNamedBy(list)) addClass(name, into);
    }

    const ClipLibrary& library_;
    std::set<std::string, std::less<>> visited_;
    std::set<std::string> listed_;
};

// A class that holds itself, however deep, stops here.
constexpr int kStillDepth = 12;

void addStill(const ClipLibrary& library, const ClassDef& def, int frame, const Matrix& at, bool shown, int depth,
              StillScreen& into) {
    for (const ItemDef& item : def.items) {
        if (item.from > frame || frame > item.to) continue;
        const Placement p = item.placementAt(frame);
        const Matrix placed = at * Matrix::fromTransform(p.x, p.y, p.scaleX, p.scaleY, p.rotation);
        if (item.kind == ItemKind::Picture && !item.svg.empty())
            into.pictures.push_back({item.svg, placed, item.box, shown && p.visible});
        if (item.kind != ItemKind::Clip) continue;
        // Points into the library's own items, so the library must outlive the StillScreen and
        // stay unchanged.
        into.clips.push_back(&item);
        // The root is depth 0, so a clip met at depth 12 is still listed but its contents are not.
        if (const ClassDef* child = library.find(item.className); child && depth < kStillDepth)
            addStill(library, *child, 1, placed, shown && p.visible, depth + 1, into);
    }
}

}  // namespace

PictureOrder pictureOrder(const ClipLibrary& library) {
    PictureOrder order;
    Collector collect(library);
    if (const ClassDef* root = library.find(library.rootClass())) {
        // A root with no frames still gets one empty list.
        order.byFrame.resize(static_cast<std::size_t>(std::max(1, root->frames)));
        for (int f = 1; f <= root->frames; ++f)
            for (const ItemDef& item : root->items)
                if (item.from <= f && f <= item.to) collect.addItem(item, order.byFrame[static_cast<std::size_t>(f - 1)]);
    }
    // No recursion is needed here, as every class's own pictures are looked at.
    for (const auto& [name, def] : library.classes())
        for (const ItemDef& item : def.items)
            if (item.kind == ItemKind::Picture && !collect.listed(item.svg)) collect.addItem(item, order.rest);
    return order;
}

std::vector<std::string> classesNamedBy(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // Without a comma the count is npos, which takes the whole remainder. "A, ,B" gives "A"
        // and "B": the blank middle entry is skipped.
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

StillScreen stillScreen(const ClipLibrary& library, int frame) {
    StillScreen screen;
    if (const ClassDef* root = library.find(library.rootClass())) addStill(library, *root, frame, Matrix{}, true, 0, screen);
    return screen;
}

}  // namespace esc
