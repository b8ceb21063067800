// The bar item's name tag.
#include "items/item_name_tip.hpp"

#include <algorithm>
#include <string>

#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "platform/runtime/stage.hpp"
#include "shell/document.hpp"
#include "text/text_table.hpp"

namespace esc {

namespace {

constexpr const char* kListener = "itemNameTip";
constexpr const char* kTipName = "nameTip";
constexpr double kGap = 24;  // between the pointer and the tag's near edge

}  // namespace

int itemUnderPointer(Ads& ads) {
    Stage& stage = ads.app().stage();
    if (Clip* dragged = stage.dragging()) return static_cast<int>(dragged->num("id", 0));
    Clip* content = barContent(ads);
    if (!content) return 0;
    for (Clip* c = stage.targetAt(stage.pointer()); c; c = c->parent())
        if (c->parent() == content) return itemIdOfClipName(c->name());
    return 0;
}

void ItemNameTip::watch(Ads& ads) {
    Stage& stage = ads.app().stage();
    // A press on an item that opens no panel starts its drag: then the tag names what is held.
    stage.moved.subscribe(kListener, [this, &ads](Point) { restart(ads); });
    stage.pressed.subscribe(kListener, [this, &ads](Point) { restart(ads); });
    stage.released.subscribe(kListener, [this, &ads](Point) {
        ads.app().clock().cancel(timer_);
        hide(ads);
    });
}

void ItemNameTip::restart(Ads& ads) {
    Clock& clock = ads.app().clock();
    clock.cancel(timer_);
    timer_ = 0;
    hide(ads);
    pending_ = itemUnderPointer(ads);
    if (pending_ == 0) return;
    timer_ = clock.after(kRestMs, [this, &ads] {
        timer_ = 0;
        if (itemUnderPointer(ads) == pending_) show(ads, pending_);
    });
}

void ItemNameTip::show(Ads& ads, int id) {
    Clip* tip = ads.control(kTipName);
    Clip* label = tip ? tip->child("label") : nullptr;
    if (!label) return;
    label->setText(text::tr("item." + std::to_string(id)));
    tip->takesPointer = false;
    tip->childrenTakePointer = false;
    // Right of the pointer, out into the stage from the bar at its left edge; left of it where
    // the stage's right edge is too near.
    const Rect size = tip->boundsInParent();
    const Point p = ads.app().stage().pointer();
    const double w = size.w, h = size.h;
    const double x = p.x + kGap + w <= Stage::kWidth ? p.x + kGap : p.x - kGap - w;
    tip->setPosition(x, std::clamp(p.y - h / 2, 0.0, Stage::kHeight - h));
    tip->setVisible(true);
}

void ItemNameTip::hide(Ads& ads) {
    if (Clip* tip = ads.control(kTipName); tip && tip->visible()) tip->setVisible(false);
}

}  // namespace esc
