#include "hints/spot_finder.hpp"

#include <algorithm>

#include "items/drop_check.hpp"
#include "items/drop_rules.hpp"
#include "items/item_selection.hpp"
#include "platform/runtime/stage.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

namespace {

// Points tried across a spot's bounds, per side: a spot partly under another clip still counts
// where a press would reach it.
constexpr int kSamplesPerSide = 5;

bool shownOnStage(const Clip& c) {
    for (const Clip* a = &c; a; a = a->parent())
        if (!a->visible()) return false;
    const Rect r = c.stageBounds();
    return !r.empty() && r.x < Stage::kWidth && r.x + r.w > 0 && r.y < Stage::kHeight && r.y + r.h > 0;
}

// True when `reached(point)` holds at one of the sample points of the clip's bounds on the stage.
template <typename Reached>
bool reachedSomewhere(const Clip& c, Reached reached) {
    const Rect r = c.stageBounds();
    for (int i = 0; i < kSamplesPerSide; ++i)
        for (int j = 0; j < kSamplesPerSide; ++j) {
            const Point p{r.x + r.w * (i + 0.5) / kSamplesPerSide, r.y + r.h * (j + 0.5) / kSamplesPerSide};
            if (p.x < 0 || p.x > Stage::kWidth || p.y < 0 || p.y > Stage::kHeight) continue;
            if (reached(p)) return true;
        }
    return false;
}

bool pressable(const Clip& c) {
    return c.handCursor && (c.hasAnyHandler(PointerKind::Down) || c.hasAnyHandler(PointerKind::Click));
}

void collectPressable(const MainTimeline& timeline, Clip& c, Reach reach, std::vector<Spot>& out) {
    if (!c.visible()) return;
    if (pressable(c) && shownOnStage(c)) {
        const Stage& stage = timeline.app().stage();
        if (reach == Reach::Shown || reachedSomewhere(c, [&](Point p) { return liesWithin(stage.pressTargetAt(p), &c); }))
            out.push_back({&c, static_cast<int>(c.num(kGivesField, 0)), false});
    }
    if (!c.childrenTakePointer) return;
    for (const ClipPtr& k : c.children()) collectPressable(timeline, *k, reach, out);
}

// The drop targets of the bar's items: a drop lands wherever the dragged item overlaps the hit
// area, so it is enough that something of the view shows there, not the hit area's own picture.
void collectDropTargets(const MainTimeline& timeline, const std::vector<Clip*>& views, Reach reach,
                        std::vector<Spot>& out) {
    const Stage& stage = timeline.app().stage();
    for (auto id : timeline.vars.array) {
        const int item = static_cast<int>(id);
        for (const DropRule& rule : dropRules()) {
            if (rule.item != item) continue;
            Clip* hit = dropTargetNow(timeline, rule);
            if (!hit || !shownOnStage(*hit)) continue;
            if (std::any_of(out.begin(), out.end(), [&](const Spot& s) { return s.clip == hit && s.drop; })) continue;
            auto uncovered = [&](Point p) {
                const Clip* t = stage.targetAt(p);
                return t == nullptr || std::any_of(views.begin(), views.end(), [&](Clip* v) { return liesWithin(t, v); });
            };
            if (reach == Reach::Shown || reachedSomewhere(*hit, uncovered)) out.push_back({hit, item, true});
        }
    }
}

}  // namespace

bool liesWithin(const Clip* c, const Clip* ancestor) {
    for (; c; c = c->parent())
        if (c == ancestor) return true;
    return false;
}

std::vector<Spot> actionableSpots(const MainTimeline& timeline, Reach reach) {
    std::vector<Clip*> views;
    if (Clip* panel = closeUpPanel(timeline); panel && timeline.vars.DragClip) views.push_back(panel);
    if (Clip* view = viewClipOfScene(timeline, timeline.root().label())) views.push_back(view);
    std::vector<Spot> spots;
    for (Clip* view : views) collectPressable(timeline, *view, reach, spots);
    collectDropTargets(timeline, views, reach, spots);
    return spots;
}

}  // namespace esc
