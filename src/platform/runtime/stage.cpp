#include "platform/runtime/stage.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/runtime/application.hpp"

namespace esc {

namespace {

bool isPressTarget(const Clip& c) { return c.hasAnyHandler(PointerKind::Down) || c.hasAnyHandler(PointerKind::Click); }

// `r` grown about its centre to at least kMinTouchSize on each side.
Rect fingertipBox(const Rect& r) {
    const double w = std::max(r.w, Stage::kMinTouchSize), h = std::max(r.h, Stage::kMinTouchSize);
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

double distanceTo(const Rect& r, Point p) {
    const double dx = std::max({r.x - p.x, 0.0, p.x - (r.x + r.w)});
    const double dy = std::max({r.y - p.y, 0.0, p.y - (r.y + r.h)});
    return std::hypot(dx, dy);
}

// Walks the display list from the top down and returns the topmost clip that can take a press at
// `p`. A picture or hit shape belongs to the clip that holds it; an ancestor that keeps pointer
// input from its children takes the press itself; a clip that takes no input lets it through to
// whatever lies below. On the way it notes every press target met before that clip (so lying
// above it) whose fingertip box holds `p`.
struct HitSearch {
    Point p;
    std::vector<Clip*> path;
    struct Near {
        Clip* target;
        double distance;
    };
    std::vector<Near>* near = nullptr;

    Clip* resolve(Clip* owner) const {
        for (Clip* a : path) {
            if (a == owner) break;
            if (!a->childrenTakePointer) return a->takesPointer ? a : nullptr;
        }
        return owner->takesPointer ? owner : nullptr;
    }

    Clip* visit(Clip* c, const Matrix& parent) {
        if (!c->visible()) return nullptr;
        Matrix m = parent * c->localMatrix();
        path.push_back(c);
        if (near && isPressTarget(*c) && resolve(c) == c) {
            const Rect bounds = c->stageBounds();
            if (!bounds.empty() && fingertipBox(bounds).contains(p)) near->push_back({c, distanceTo(bounds, p)});
        }
        Clip* found = nullptr;
        if (c->def() && !c->def()->hitShape.empty()) {
            Point local = m.inverted().apply(p);
            for (const Rect& r : c->def()->hitShape)
                if (r.contains(local)) {
                    found = resolve(c);
                    break;
                }
        } else {
            const auto& kids = c->children();
            for (auto it = kids.rbegin(); it != kids.rend() && !found; ++it) {
                Clip* k = it->get();
                if (!k->visible()) continue;
                if (k->kind() == ItemKind::Clip) {
                    found = visit(k, m);
                } else if (k->box().contains((m * k->localMatrix()).inverted().apply(p))) {
                    found = resolve(c);  // pictures and texts belong to the clip that holds them
                }
            }
        }
        path.pop_back();
        return found;
    }
};

std::vector<ClipPtr> bubblePath(Clip* target) {
    std::vector<ClipPtr> out;
    for (Clip* c = target; c; c = c->parent()) out.push_back(c->shared_from_this());
    return out;
}

void dispatchAlong(const std::vector<ClipPtr>& path, PointerKind kind, Clip* target, Point p) {
    PointerEvent e{kind, target, nullptr, p};
    for (auto& c : path) c->dispatch(e);
}

}  // namespace

Clip* Stage::pressTargetAt(Point p) const {
    std::vector<HitSearch::Near> near;
    Clip* exact = nullptr;
    for (Clip* layer : {app_.overlay(), app_.root()}) {
        if (!layer) continue;
        HitSearch s{p, {}, &near};
        if ((exact = s.visit(layer, Matrix{}))) break;
    }
    for (Clip* c = exact; c; c = c->parent())
        if (isPressTarget(*c)) return exact;
    // Nearest first; of two as near, the one above.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return near.empty() ? exact : near.front().target;
}

Clip* Stage::targetAt(Point p) const {
    for (Clip* layer : {app_.overlay(), app_.root()}) {
        if (!layer) continue;
        HitSearch s{p, {}};
        if (Clip* t = s.visit(layer, Matrix{})) return t;
    }
    return nullptr;
}

bool Stage::locked() const {
    Clip* root = app_.root();
    return root && !root->childrenTakePointer;
}

void Stage::setLocked(bool lock) {
    if (Clip* root = app_.root()) {
        root->childrenTakePointer = !lock;
        root->takesPointer = !lock;
    }
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    followDrag();
    Clip* t = pressTargetAt(p);
    pressed_ = t ? t->ref() : ClipRef{};
    if (t) dispatchAlong(bubblePath(t), PointerKind::Down, t, p);
    pressed.emit(p);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    followDrag();
    moved.emit(p);
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    followDrag();
    Clip* t = pressTargetAt(p);
    auto path = bubblePath(t);  // held, so that handlers cannot destroy the clips under us
    if (t) dispatchAlong(path, PointerKind::Up, t, p);
    released.emit(p);
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (t && pressed.get() == t) dispatchAlong(path, PointerKind::Click, t, p);
}

void Stage::tap(Point p) {
    const Point at = pointer_;
    pointerDown(p);
    pointerUp(p);
    pointer_ = at;
    followDrag();
}

void Stage::showPointer(bool shown) {
    if (pointerShown_ != shown) app_.markChanged();
    pointerShown_ = shown;
}

bool Stage::handCursor() const {
    for (Clip* c = targetAt(pointer_); c; c = c->parent())
        if (c->handCursor) return true;
    return false;
}

void Stage::startDrag(Clip& c) {
    drag_ = c.ref();
    followDrag();
}

void Stage::stopDrag() { drag_.reset(); }

void Stage::followDrag() {
    auto c = drag_.lock();
    if (!c) return;
    Point local = c->parent() ? c->parent()->stageToLocal(pointer_) : pointer_;
    c->setPosition(local.x, local.y);
}

}  // namespace esc
