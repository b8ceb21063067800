// The bar item's name tag.
#include "items/item_name_tip.hpp"

#include <algorithm>
#include <string>

#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "platform/runtime/stage.hpp"
#include "text/text_table.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

namespace {

constexpr const char* kListener = "itemNameTip";
constexpr const char* kTipName = "nameTip";
constexpr double kGap = 24;  // between the pointer and the tag's near edge

}  // namespace

int itemUnderPointer(MainTimeline& timeline) {
    Stage& stage = timeline.app().stage();
    if (Clip* dragged = stage.dragging()) return static_cast<int>(dragged->num("id", 0));
    Clip* content = barContent(timeline);
    if (!content) return 0;
    for (Clip* c = stage.targetAt(stage.pointer()); c; c = c->parent())
        if (c->parent() == content) return itemIdOfClipName(c->name());
    return 0;
}

void ItemNameTip::watch(MainTimeline& timeline) {
    Stage& stage = timeline.app().stage();
    // A press on an item that opens no panel starts its drag: then the tag names what is held.
    stage.moved.subscribe(kListener, [this, &timeline](Point) { restart(timeline); });
    stage.pressed.subscribe(kListener, [this, &timeline](Point) { restart(timeline); });
    stage.released.subscribe(kListener, [this, &timeline](Point) {
        timeline.app().clock().cancel(timer_);
        hide(timeline);
    });
}

void ItemNameTip::restart(MainTimeline& timeline) {
    Clock& clock = timeline.app().clock();
    clock.cancel(timer_);
    timer_ = 0;
    hide(timeline);
    pending_ = itemUnderPointer(timeline);
    if (pending_ == 0) return;
    timer_ = clock.after(kRestMs, [this, &timeline] {
        timer_ = 0;
        if (itemUnderPointer(timeline) == pending_) show(timeline, pending_);
    });
}

void ItemNameTip::show(MainTimeline& timeline, int id) {
    Clip* tip = timeline.control(kTipName);
    Clip* label = tip ? tip->child("label") : nullptr;
    if (!label) return;
    label->setText(text::tr("item." + std::to_string(id)));
    tip->takesPointer = false;
    tip->childrenTakePointer = false;
    // Right of the pointer, out into the stage from the bar at its left edge; left of it where
    // the stage's right edge is too near.
    const Rect size = tip->boundsInParent();
    const Point p = timeline.app().stage().pointer();
    const double w = size.w, h = size.h;
    const double x = p.x + kGap + w <= Stage::kWidth ? p.x + kGap : p.x - kGap - w;
    tip->setPosition(x, std::clamp(p.y - h / 2, 0.0, Stage::kHeight - h));
    tip->setVisible(true);
}

void ItemNameTip::hide(MainTimeline& timeline) {
    if (Clip* tip = timeline.control(kTipName); tip && tip->visible()) tip->setVisible(false);
}

}  // namespace esc
