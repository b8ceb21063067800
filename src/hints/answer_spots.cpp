#include "hints/answer_spots.hpp"

#include <algorithm>
#include <string>

#include "hints/hint_chain.hpp"
#include "hints/spot_finder.hpp"
#include "items/drop_check.hpp"
#include "items/drop_rules.hpp"
#include "items/inventory_bar.hpp"
#include "platform/runtime/clip.hpp"
#include "state/my_var.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

namespace {

using hints::Action;

// Whether two items are used on the same hit area, as the pieces of a pile are (the logs, the
// stones) or the string and the arrow on the bow: a hit area is listed as a spot once, for the
// first item of the bar that fits it, so the step's own item may not be the one it names.
bool usedInOnePlace(int a, int b) {
    const auto& rules = dropRules();
    return std::any_of(rules.begin(), rules.end(), [&](const DropRule& ra) {
        return ra.item == a && std::any_of(rules.begin(), rules.end(), [&](const DropRule& rb) {
                   return rb.item == b && ra.place == rb.place && ra.scene == rb.scene && ra.slot == rb.slot &&
                          ra.panelFrame == rb.panelFrame && ra.target == rb.target && ra.hit == rb.hit;
               });
    });
}

bool answers(const hints::Step& step, const Spot& s) {
    switch (step.action) {
    case Action::Take: return !s.drop && s.item == step.item;
    case Action::Use: return s.drop && (s.item == step.item || usedInOnePlace(s.item, step.item));
    case Action::Press:
    case Action::Solve: return !s.drop;
    case Action::Examine:
        return s.drop ? s.item == step.with || usedInOnePlace(s.item, step.with) : step.with == 0;
    }
    return false;
}

std::vector<Clip*> answeringWithin(const std::vector<Spot>& spots, const Clip& area, const hints::Step& step) {
    std::vector<Clip*> out;
    for (const Spot& s : spots)
        if (liesWithin(s.clip, &area) && answers(step, s)) out.push_back(s.clip);
    return out;
}

std::vector<Clip*> inTheBar(const MainTimeline& timeline, const hints::Step& step,
                            const std::vector<Spot>& spots) {
    if (timeline.vars.DragClip)
        if (Clip* panel = timeline.control("panel")) {
            auto inPanel = answeringWithin(spots, *panel, step);
            if (!inPanel.empty()) return inPanel;
            // The combination made: the item dropped on the examined one has left the bar and
            // what they made lies in the panel, to be taken.
            if (step.with != 0 && !shownItemClip(timeline, step.with))
                for (const Spot& s : spots)
                    if (!s.drop && liesWithin(s.clip, panel)) inPanel.push_back(s.clip);
            if (!inPanel.empty()) return inPanel;
        }
    if (Clip* item = shownItemClip(timeline, step.item)) return {item};
    return {};
}

}  // namespace

std::vector<Clip*> answerSpots(const MainTimeline& timeline, const hints::Step& step) {
    // The answer is given on the pause screen, which lies over the view: shown is enough.
    const std::vector<Spot> spots = actionableSpots(timeline, Reach::Shown);
    if (step.scene.empty()) return inTheBar(timeline, step, spots);
    if (timeline.root().label() != step.scene) return {};
    Clip* view = viewClipOfScene(timeline, step.scene);
    if (!view) return {};
    Clip* area = step.spot.empty() ? view : view->child(step.spot);
    if (!area) return {};
    if (MyVar::HitClip) {
        // A close-up covers the wide view: only the open slot's own spots can be meant.
        const std::string open = "m" + std::to_string(static_cast<int>(MyVar::TopCount));
        if (area == view || area->name() != open) return {};
    }
    std::vector<Clip*> found = answeringWithin(spots, *area, step);
    if (!found.empty() || area == view) return found;
    // The slot still to be opened, or a spot whose pick-up came from a clip of its own code.
    if (step.action == Action::Take)
        for (const Spot& s : spots)
            if (s.clip != area && liesWithin(s.clip, area) && !s.drop) found.push_back(s.clip);
    if (found.empty() && area->visible() && !area->stageBounds().empty()) found.push_back(area);
    return found;
}

}  // namespace esc
