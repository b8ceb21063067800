// How items leave the bar when their first drop does not use them up: the pieces of the stacked
// items, the use counts of the multi-use tools and the lens, the removers of the examined items and
// the return of item 19. The document class owns one; the scene tables and the drop rules name its
// operations (`knifefun`, `keyfun`, `Round_Fun`) as ConsumptionOp.
//
// Depends on the runtime, the game state, the item catalogue, the bar, the selection and the main
// timeline; must not depend on scenes or services.
#pragma once

#include <string>

#include "platform/runtime/clip.hpp"
#include "state/state_fields.hpp"

namespace esc {

class InventoryBar;
class ItemSelection;
class MainTimeline;

// The press-down on a lying piece of a stacked item (9, 10, 21, 63): marks the piece taken, hides
// and disarms it (its press-down handler `handlerKey` and its hand cursor), counts it, and flies
// it into the bar: the first piece in hand with the full pick-up flight, a further one with the
// short flight. `marker` is the piece's marker in MyVar (`MyVar::nail3`).
void pickUpPiece(int itemId, Number& marker, Clip& piece, const std::string& handlerKey);

class Consumption {
public:
    Consumption(MainTimeline& timeline, InventoryBar& bar, ItemSelection& selection);
    Consumption(const Consumption&) = delete;
    Consumption& operator=(const Consumption&) = delete;

    // The stacks leave the bar (when no piece is in hand or every piece is in place).
    void RoundTakeFun();
    void SymbolTakeFun();
    void StickTakeFun();
    void NailTakeFun();
    // A completed set acts on its target.
    void Round_Fun();
    void Symbol_Fun();
    void Stick_Fun();
    void Nail_Fun();
    // The use counts of the multi-use tools and the lens.
    void knifefun();
    void hammerfun();
    void crowbarfun();
    void spoonfun();
    void lensfun();
    // The removers: the item leaves the bar.
    void obj1TakeFun();
    void obj38TakeFun();
    void obj44TakeFun();
    void obj61TakeFun();
    void obj62TakeFun();
    void keyfun();
    void kambifun();
    void hookfun();
    void arrowfun();
    void bugetfun();
    void boxfun();
    void bottlefun();
    void stonefun();
    void cluefun();
    void notefun();
    void gamefun();
    void paperfun();
    // Item 19 comes back while a flower is still to be coloured.
    void addfun();

private:
    void removeFromBar(int id);
    void takeStack(int id);
    void useEnded(bool comesBack, void (Consumption::*remover)());

    MainTimeline& timeline_;
    InventoryBar& bar_;
    ItemSelection& selection_;
};

// An operation of the consumption that a table names (a use count, a remover, a set check).
using ConsumptionOp = void (Consumption::*)();

// Where item clips go when they leave the bar for good, content coordinates.
inline constexpr Point kRemovedPark{1500, 1500};

}  // namespace esc
