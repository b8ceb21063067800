// Stacked pieces, use counts, the removers of examined items and the return of item 19.
#include "items/consumption.hpp"

#include <string>

#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "items/item_selection.hpp"
#include "platform/runtime/debug_log.hpp"
#include "state/my_var.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

namespace {

// What a completed set does to its target, addressed by path so that it acts on whatever clip
// stands there now.
struct SetTarget {
    int id;
    const char* path;  // empty: the set only raises its flag
    bool play;         // play from `frame`, or go there and stop
    int frame;
};
constexpr SetTarget kSetTargets[] = {
    {9, "dor4.dor.m2.box", true, 2},
    {10, "dor5.dor.m4.box", true, 2},
    {21, "", false, 0},
    {63, "dor1.dor.m4.box", false, 3},
};

void checkSet(const MainTimeline& timeline, int id) {
    const StackInfo& s = *stackOf(id);
    if (!s.allPlaced()) return;
    *s.complete = true;
    for (const SetTarget& t : kSetTargets) {
        if (t.id != id || *t.path == '\0') continue;
        Clip* target = timeline.at(t.path);
        if (!target) debugLog().line(std::string("completed set of item ") + std::to_string(id) + ": no clip at " + t.path);
        else if (t.play) target->playFrom(t.frame);
        else target->stopAt(t.frame);
    }
}

bool hasUseLeft(int id) { return !multiUseOf(id)->allUsed(); }

}  // namespace

void pickUpPiece(int itemId, Number& marker, Clip& piece, const std::string& handlerKey) {
    const StackInfo* stack = stackOf(itemId);
    if (!stack) {
        debugLog().line("piece " + piece.path() + ": item " + std::to_string(itemId) + " is not a stacked item");
        return;
    }
    InventoryBar& bar = MainTimeline::of(piece).part<InventoryBar>();
    marker = 1;
    const bool firstInHand = *stack->counter <= 0;
    *stack->counter += 1;
    piece.setVisible(false);
    if (firstInHand) bar.showCount(*stack);
    piece.off(PointerKind::Down, handlerKey);
    piece.handCursor = false;
    if (firstInHand) bar.subtakeInv(itemId);
    else bar.shortFlight(*stack);
}

Consumption::Consumption(MainTimeline& timeline, InventoryBar& bar, ItemSelection& selection)
    : timeline_(timeline), bar_(bar), selection_(selection) {}

// Parking: the clip out of view, the id out of the bar order, the rest closing up.
void Consumption::removeFromBar(int id) {
    if (Clip* item = itemClip(timeline_, id)) {
        timeline_.app().tweens().killTweensOf(*item);  // a slide still running must not pull it back
        item->setPosition(kRemovedPark.x, kRemovedPark.y);
    }
    std::erase(timeline_.vars.array, id);
    bar_.funloop();
}

// A stack leaves the bar when no piece is in hand or every piece is in place.
void Consumption::takeStack(int id) {
    const StackInfo& s = *stackOf(id);
    if (*s.counter <= 0 || s.allPlaced()) removeFromBar(id);
}

// The end of a use of a tool that may come back: back to the bar while it still has a use, else
// removed with the guard cleared and input unlocked. (The transparent proxy that the held drop
// left over the target takes no presses, so what the use uncovered there can be taken.)
void Consumption::useEnded(bool comesBack, ConsumptionOp remover) {
    if (comesBack) {
        selection_.allhidefun();
        return;
    }
    (this->*remover)();
    timeline_.vars.coomonboo = false;
    timeline_.EnabledFunc();
}

void Consumption::RoundTakeFun() { takeStack(9); }
void Consumption::SymbolTakeFun() { takeStack(10); }
void Consumption::StickTakeFun() { takeStack(21); }
void Consumption::NailTakeFun() { takeStack(63); }

void Consumption::Round_Fun() { checkSet(timeline_, 9); }
void Consumption::Symbol_Fun() { checkSet(timeline_, 10); }
void Consumption::Stick_Fun() { checkSet(timeline_, 21); }
void Consumption::Nail_Fun() { checkSet(timeline_, 63); }

void Consumption::knifefun() { useEnded(hasUseLeft(1), &Consumption::obj1TakeFun); }
void Consumption::hammerfun() { useEnded(hasUseLeft(38), &Consumption::obj38TakeFun); }
void Consumption::crowbarfun() { useEnded(hasUseLeft(44), &Consumption::obj44TakeFun); }
void Consumption::spoonfun() { useEnded(hasUseLeft(61), &Consumption::obj61TakeFun); }
void Consumption::lensfun() { useEnded(!MyVar::symboldone, &Consumption::obj62TakeFun); }

void Consumption::obj1TakeFun() { removeFromBar(1); }
void Consumption::obj38TakeFun() { removeFromBar(38); }
void Consumption::obj44TakeFun() { removeFromBar(44); }
void Consumption::obj61TakeFun() { removeFromBar(61); }
void Consumption::obj62TakeFun() { removeFromBar(62); }

void Consumption::keyfun() { removeFromBar(3); }
void Consumption::kambifun() { removeFromBar(64); }
void Consumption::hookfun() { removeFromBar(35); }
void Consumption::arrowfun() { removeFromBar(42); }
void Consumption::bugetfun() { removeFromBar(23); }
void Consumption::boxfun() { removeFromBar(46); }
void Consumption::bottlefun() { removeFromBar(45); }
void Consumption::stonefun() { removeFromBar(kAmbi); }
void Consumption::cluefun() { removeFromBar(2); }
void Consumption::notefun() { removeFromBar(24); }
void Consumption::gamefun() { removeFromBar(28); }
void Consumption::paperfun() { removeFromBar(65); }

void Consumption::addfun() {
    if (MyVar::redflower_hit && MyVar::pinkflower_hit && MyVar::yellowflower_hit) return;
    bar_.subtakeInv(kAmbi);
    bar_.funloop();
}

}  // namespace esc
