#include "platform/runtime/pictures_ahead.hpp"

#include <algorithm>

#include "platform/runtime/changed_area.hpp"
#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/stage.hpp"

namespace esc {
namespace {

bool shownOnEntering(const ClassUses* uses, const std::string& child) {
    return uses && !child.empty() &&
           std::find(uses->shownOnEntering.begin(), uses->shownOnEntering.end(), child) != uses->shownOnEntering.end();
}

// Whether `c` has a child that the timeline placed from `item` and keeps on `frame`: going there
// leaves it as it is, so it shows what it shows now (the bar with its items parked beside the
// stage), not what the art first placed.
bool keptOn(const Clip* c, const ItemDef& item, int frame) {
    if (!c || item.animated() || c->frame() < item.from || c->frame() > item.to || frame < item.from ||
        frame > item.to)
        return false;
    for (const ClipPtr& child : c->children())
        if (child->itemDef() == &item) return true;
    return false;
}

// The pictures a class shows on `frame` (its clips on the frame their class was last seen on, else
// their first; an item its frame hides if its class's code shows it on entering, or a picture that
// a script has shown before), placed through `m`, each told to `add`. `live`: the clip of that
// class on screen; the art of its children kept on `frame` is told to `keep` instead.
template <typename Seen, typename Add, typename Keep>
void placedPictures(const Application& app, const Seen& seen, const ClassDef& def, int frame, const Matrix& m,
                    int depth, Add add, Keep keep, const Clip* live = nullptr) {
    constexpr int kMaxDepth = 24;  // a class that contains itself ends here
    if (depth > kMaxDepth) return;
    const ClipLibrary& library = app.library();
    const ClassUses* uses = app.scripts().uses(def.name);
    for (const ItemDef& item : def.items) {
        if (frame < item.from || frame > item.to) continue;
        const Placement p = item.placementAt(frame);
        const bool shown = p.visible || shownOnEntering(uses, item.name) ||
                           (item.kind == ItemKind::Picture && seen.pictures.count(item.svg));
        if (!shown || p.alpha <= 0) continue;
        const Matrix at = m * Matrix::fromTransform(p.x, p.y, p.scaleX, p.scaleY, p.rotation);
        auto place = [&](auto& to) {
            if (item.kind == ItemKind::Picture && !item.svg.empty() && !item.box.empty()) to(item.svg, item.box, at);
            else if (item.kind == ItemKind::Clip)
                if (const ClassDef* child = library.find(item.className)) {
                    const auto last = seen.frames.find(item.className);
                    placedPictures(app, seen, *child, last == seen.frames.end() ? 1 : last->second, at, depth + 1,
                                   to, to);
                }
        };
        if (keptOn(live, item, frame)) place(keep);
        else place(add);
    }
}

// The main timeline's frames either side of the shown one that are listed.
constexpr int kAheadDistance = 2;

bool pressable(const Clip& c) {
    return c.handCursor || c.hasAnyHandler(PointerKind::Down) || c.hasAnyHandler(PointerKind::Click);
}

// Whether a press can reach a pressable clip that tells what it shows next: not when all of it
// lies beside the stage (a bar item parked away or scrolled off).
bool reachable(const Clip& c) {
    if (c.showsNext().empty() || !pressable(c)) return true;
    const Rect r = c.stageBounds();
    return r.empty() || r.overlaps({0, 0, Stage::kWidth, Stage::kHeight});
}

// Whether a clip that parks beside the stage is there now: all of it left or right of the stage
// (above or below it, it is content that scrolls into view).
bool waitsBeside(const Clip& c) {
    if (!c.parksBeside) return false;
    const Rect r = c.stageBounds();
    return !r.empty() && (r.x + r.w <= 0 || r.x >= Stage::kWidth);
}

// Where the clip that a press shows next will stand on the stage.
Matrix placeShown(const Clip& in, const Clip::ShowsNext& next) {
    if (!next.at) return in.stageMatrix();
    const Matrix parent = in.parent() ? in.parent()->stageMatrix() : Matrix{};
    return parent * Matrix::fromTransform(next.at->x, next.at->y, in.scaleX(), in.scaleY(), in.rotation());
}

// What decides the screens a press can open: every clip, its frame and whether it shows.
std::uint64_t screenPrint(const Clip& c, PrintMixer& print) {
    print.add(std::uint64_t(reinterpret_cast<std::uintptr_t>(&c))).add(std::uint64_t(c.frame()));
    print.add(std::uint64_t(c.visible()) | std::uint64_t(pressable(c)) << 1 | std::uint64_t(reachable(c)) << 2 |
              std::uint64_t(waitsBeside(c)) << 3);
    for (const Clip::ShowsNext& next : c.showsNext()) {
        print.add(std::uint64_t(next.frame)).add(next.className);
        if (next.at) print.add(next.at->x).add(next.at->y);
    }
    for (const ClipPtr& child : c.children()) screenPrint(*child, print);
    return print.value();
}

}  // namespace

struct PicturesAhead::Lists {
    std::vector<PlacedPicture> pressed, neighbours, frames, farther, hidden, parked;
    Matrix stretch;
    Rect stage;  // the stage on the target
    bool withinParked = false;  // listing a clip parked beside the stage, or one inside it
};

bool PicturesAhead::follow(const Application& app, const Matrix& stretch) {
    if (!app.root()) return false;
    if (&app != app_) {
        seen_ = {};
        app_ = &app;
        listed_ = false;
    }
    const bool sameStretch = stretch == stretch_;
    if (listed_ && app.revision() == revision_ && sameStretch) return false;
    revision_ = app.revision();
    stretch_ = stretch;
    PrintMixer print;
    print.add(stretch);
    if (app.overlay()) screenPrint(*app.overlay(), print);
    const std::uint64_t screen = screenPrint(*app.root(), print);
    if (listed_ && screen == screen_ && sameStretch) return false;
    screen_ = screen;
    listed_ = true;
    list(app, stretch);
    return true;
}

void PicturesAhead::list(const Application& app, const Matrix& stretch) {
    shown_.clear();
    ahead_.clear();
    Lists lists;
    lists.stretch = stretch;
    lists.stage = stretch.apply(Rect{0, 0, Stage::kWidth, Stage::kHeight});
    listClip(app, *app.root(), stretch, true, true, lists);
    if (app.overlay()) listClip(app, *app.overlay(), stretch, true, false, lists);
    for (auto* group : {&lists.pressed, &lists.neighbours, &lists.frames, &lists.farther, &lists.hidden}) {
        if (group == &lists.farther) twoScreensAway_.first = ahead_.size();
        ahead_.insert(ahead_.end(), std::make_move_iterator(group->begin()), std::make_move_iterator(group->end()));
        if (group == &lists.farther) twoScreensAway_.second = ahead_.size();
    }
    parkedBeside_ = ahead_.size();
    ahead_.insert(ahead_.end(), std::make_move_iterator(lists.parked.begin()), std::make_move_iterator(lists.parked.end()));
}

void PicturesAhead::listClip(const Application& app, const Clip& c, const Matrix& parent, bool shown, bool isRoot,
                             Lists& lists) {
    const ClipLibrary& library = app.library();
    const Matrix m = parent * c.localMatrix();
    shown = shown && c.visible() && c.alpha() > 0;
    const bool parkedAbove = lists.withinParked;
    if (shown && !lists.withinParked && waitsBeside(c)) lists.withinParked = true;
    if (c.kind() == ItemKind::Picture && !c.bitmap() && !c.svg().empty() && !c.box().empty()) {
        if (shown && lists.withinParked) {
            lists.parked.push_back({c.svg(), c.box(), m});
        } else if (shown) {
            shown_.push_back({c.svg(), c.box(), m});
            seen_.pictures.insert(c.svg());
        } else {
            lists.hidden.push_back({c.svg(), c.box(), m});
        }
    }
    auto into = [](std::vector<PlacedPicture>& list, bool asPlaced = true) {
        return [&list, asPlaced](const std::string& svg, const Rect& box, const Matrix& at) {
            list.push_back({svg, box, at, asPlaced});
        };
    };
    const bool presses = shown && pressable(c);
    if (shown && reachable(c))
        for (const Clip::ShowsNext& next : c.showsNext()) {
            const ClipPtr in = next.clip.lock();
            if (!in) continue;
            const Matrix at = lists.stretch * placeShown(*in, next);
            if (in->kind() == ItemKind::Picture && next.className.empty()) {
                if (!in->bitmap() && !in->svg().empty() && !in->box().empty())
                    lists.pressed.push_back({in->svg(), in->box(), at});
            } else if (const ClassDef* def = library.find(next.className.empty() ? in->className() : next.className)) {
                // A clip that stays where it is, on screen, shows its kept children as they are.
                const bool stays = def->name == in->className() && next.frame != in->frame() && !next.at &&
                                   !waitsBeside(*in);
                placedPictures(app, seen_, *def, next.frame, at, 0, into(lists.pressed), into(lists.pressed, false),
                               stays ? in.get() : nullptr);
            }
        }
    // Another frame's art places some pictures beside the stage (the bar's items, waiting there
    // until picked): like a clip parked there, only a press brings them in, and it tells them.
    auto unlessBeside = [&lists](std::vector<PlacedPicture>& list) {
        return [&list, &lists](const std::string& svg, const Rect& box, const Matrix& at) {
            const Rect r = at.apply(box);
            list.push_back({svg, box, at, r.x + r.w > lists.stage.x && r.x < lists.stage.x + lists.stage.w});
        };
    };
    const int frames = c.frameCount();
    if (frames > 1) {
        // A clip built again (a slot's small view after its close-up) mostly shows what it did.
        seen_.frames[c.className()] = c.frame();
        const ClassUses* uses = app.scripts().uses(c.className());
        if (const ClassDef* def = uses && !uses->stepsThroughFrames ? nullptr : library.find(c.className())) {
            const int now = c.frame();
            // The main timeline's screens two away too, for a screen passed through quickly (the
            // title's next but one); a press that skips one says so through showsNext.
            for (int distance = 1; distance <= (isRoot ? kAheadDistance : 1); ++distance) {
                std::vector<PlacedPicture>& next = isRoot                ? (distance == 1 ? lists.neighbours : lists.farther)
                                                   : lists.withinParked ? lists.parked
                                                   : presses            ? lists.pressed
                                                                        : lists.frames;
                std::vector<PlacedPicture>& previous = isRoot || lists.withinParked ? next : lists.frames;
                if (now + distance <= frames)
                    placedPictures(app, seen_, *def, now + distance, m, 0, unlessBeside(next), into(next, false), &c);
                if (now - distance >= 1)
                    placedPictures(app, seen_, *def, now - distance, m, 0, unlessBeside(previous),
                                   into(previous, false), &c);
            }
        }
    }
    for (const ClipPtr& child : c.children()) listClip(app, *child, m, shown, false, lists);
    lists.withinParked = parkedAbove;
}

}  // namespace esc
