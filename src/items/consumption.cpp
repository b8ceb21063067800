// Stacked pieces, use counts, the removers of examined items and the return of item 19.
#include "items/consumption.hpp"

#include <string>

#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "platform/runtime/debug_log.hpp"
#include "shell/document.hpp"
#include "state/my_var.hpp"

namespace esc {

namespace {

constexpr int kAmbi = 19;

// Parking: the clip out of view, the id out of the bar order, the rest closing up.
void removeFromBar(Ads& ads, int id) {
    if (Clip* item = itemClip(ads, id)) {
        ads.app().tweens().killTweensOf(*item);  // a slide still running must not pull it back
        item->setPosition(kRemovedPark.x, kRemovedPark.y);
    }
    std::erase(ads.vars.array, id);
    ads.funloop();
}

// A stack leaves the bar when no piece is in hand or every piece is in place.
void takeStack(Ads& ads, int id) {
    const StackInfo& s = *stackOf(id);
    if (*s.counter <= 0 || s.allPlaced()) removeFromBar(ads, id);
}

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

void checkSet(Ads& ads, int id) {
    const StackInfo& s = *stackOf(id);
    if (!s.allPlaced()) return;
    *s.complete = true;
    for (const SetTarget& t : kSetTargets) {
        if (t.id != id || *t.path == '\0') continue;
        Clip* target = ads.at(t.path);
        if (!target) debugLog().line(std::string("completed set of item ") + std::to_string(id) + ": no clip at " + t.path);
        else if (t.play) target->playFrom(t.frame);
        else target->stopAt(t.frame);
    }
}

// The end of a use of a tool that may come back: back to the bar while it still has a use, else
// removed with the guard cleared and input unlocked. (The transparent proxy that the held drop
// left over the target takes no presses, so what the use uncovered there can be taken.)
void useEnded(Ads& ads, bool comesBack, void (Ads::*remover)()) {
    if (comesBack) {
        ads.allhidefun();
        return;
    }
    (ads.*remover)();
    ads.vars.coomonboo = false;
    ads.EnabledFunc();
}

bool hasUseLeft(int id) { return !multiUseOf(id)->allUsed(); }

}  // namespace

void pickUpPiece(int itemId, Number& marker, Clip& piece, const std::string& handlerKey) {
    const StackInfo* stack = stackOf(itemId);
    if (!stack) {
        debugLog().line("piece " + piece.path() + ": item " + std::to_string(itemId) + " is not a stacked item");
        return;
    }
    Ads& ads = Ads::current();
    marker = 1;
    const bool firstInHand = *stack->counter <= 0;
    *stack->counter += 1;
    piece.setVisible(false);
    if (firstInHand) showCount(ads, *stack);
    piece.off(PointerKind::Down, handlerKey);
    piece.handCursor = false;
    if (firstInHand) ads.subtakeInv(itemId);
    else shortFlight(ads, *stack);
}

void Ads::RoundTakeFun() { takeStack(*this, 9); }
void Ads::SymbolTakeFun() { takeStack(*this, 10); }
void Ads::StickTakeFun() { takeStack(*this, 21); }
void Ads::NailTakeFun() { takeStack(*this, 63); }

void Ads::Round_Fun() { checkSet(*this, 9); }
void Ads::Symbol_Fun() { checkSet(*this, 10); }
void Ads::Stick_Fun() { checkSet(*this, 21); }
void Ads::Nail_Fun() { checkSet(*this, 63); }

void Ads::knifefun() { useEnded(*this, hasUseLeft(1), &Ads::obj1TakeFun); }
void Ads::hammerfun() { useEnded(*this, hasUseLeft(38), &Ads::obj38TakeFun); }
void Ads::crowbarfun() { useEnded(*this, hasUseLeft(44), &Ads::obj44TakeFun); }
void Ads::spoonfun() { useEnded(*this, hasUseLeft(61), &Ads::obj61TakeFun); }
void Ads::lensfun() { useEnded(*this, !MyVar::symboldone, &Ads::obj62TakeFun); }

void Ads::obj1TakeFun() { removeFromBar(*this, 1); }
void Ads::obj38TakeFun() { removeFromBar(*this, 38); }
void Ads::obj44TakeFun() { removeFromBar(*this, 44); }
void Ads::obj61TakeFun() { removeFromBar(*this, 61); }
void Ads::obj62TakeFun() { removeFromBar(*this, 62); }

void Ads::keyfun() { removeFromBar(*this, 3); }
void Ads::kambifun() { removeFromBar(*this, 64); }
void Ads::hookfun() { removeFromBar(*this, 35); }
void Ads::arrowfun() { removeFromBar(*this, 42); }
void Ads::bugetfun() { removeFromBar(*this, 23); }
void Ads::boxfun() { removeFromBar(*this, 46); }
void Ads::bottlefun() { removeFromBar(*this, 45); }
void Ads::stonefun() { removeFromBar(*this, kAmbi); }
void Ads::cluefun() { removeFromBar(*this, 2); }
void Ads::notefun() { removeFromBar(*this, 24); }
void Ads::gamefun() { removeFromBar(*this, 28); }
void Ads::paperfun() { removeFromBar(*this, 65); }

void Ads::addfun() {
    if (MyVar::redflower_hit && MyVar::pinkflower_hit && MyVar::yellowflower_hit) return;
    subtakeInv(kAmbi);
    funloop();
}

}  // namespace esc
