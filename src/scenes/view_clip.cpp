/*
 * Runs the scene views, each a wide picture with numbered slots that open into close-ups. Frame 1
 * runs `setUp`, which resets the slots, offers the loose items and lets `clipFun1` choose between
 * arming the slots and restoring a close-up. A press goes through `zoomIn` and a fade to the
 * close-up, and `endFun` leads back to the wide view. `MyVar::TopCount` holds the open slot's
 * number, 0 for none, while the fields `select`, `num` and `ind` live on the slots. `MoveFun1` has
 * to run before the rest, since it writes those fields.
 */
#include "scenes/view_clip.hpp"

#include "items/drop_check.hpp"
#include "platform/runtime/debug_log.hpp"
#include "state/my_var.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

using M = MyVar;

// Made at the first use, after the launch: at start-up it would be code run before the first frame.
const std::vector<ViewClipRow>& rows() {
    // The position in `slots` is the slot's number, so inserting an entry renumbers those after
    // it. The first part of an entry closes the slot, the optional second must hold before it
    // opens: `m6` of "f2" waits for `ladder_hit` and closes with `stick3`.
    static const std::vector<ViewClipRow> kRows = {
        {.className = "Symbol91_31",
         .scene = "main",
         .slots = {{{M::key_taken}},
                   {{M::paper_taken, M::round1, M::round2}},
                   {{M::wood1_taken, M::wood2_taken, M::wood3_taken, M::wood4_taken}},
                   {{M::ladder_taken}},
                   {{M::symbol2}},
                   {{M::iron_taken}},
                   {{M::symbol1}}},
         .loose = {{.child = "knife", .item = 1, .taken = M::knife_taken}}},
        {.className = "Symbol134_304",
         .scene = "f1",
         .slots = {{{M::cutter_taken}},
                   {{M::kambi_taken}},
                   {{M::axe_taken}},
                   {{M::egg_taken}},
                   {{M::key1_hit}},
                   {{M::bug_taken}},
                   {{M::note_taken}},
                   {{M::countclick}},
                   {{M::wisdom}}},
         .loose = {{.child = "bowl", .item = 20, .taken = M::bowl_taken},
                   {.child = "lamp", .item = 22, .taken = M::lamp_taken},
                   {.child = "ambi", .item = 19, .taken = M::ambi_taken}},
         .pieces = {{.child = "nail_1", .item = 63, .marker = M::nail1},
                    {.child = "stick_1", .item = 21, .marker = M::stick1}}},
        {.className = "Symbol138_352",
         .scene = "f2",
         .slots = {{{M::magnet_taken}},
                   {{M::rope_taken}},
                   {{M::game_taken}},
                   {{M::rice_taken}},
                   {{M::pot_taken}},
                   {{M::stick3}, M::ladder_hit}},
         .loose = {{.child = "tool", .item = 27, .taken = M::tool_taken},
                   {.child = "sissor", .item = 26, .taken = M::sissor_taken}},
         .pieces = {{.child = "nail_2", .item = 63, .marker = M::nail2},
                    {.child = "stick_2", .item = 21, .marker = M::stick2}},
         .spot = "ll",
         .spotHiddenWhen = M::ladder_hit},
        {.className = "Symbol161_380",
         .scene = "f3",
         .slots = {{{M::fire_taken}},
                   {{M::drim_taken}},
                   {{M::tool2_taken}},
                   {{M::broom_taken}},
                   {{M::hammer_taken}},
                   {{M::flower1_taken, M::flower2_taken, M::flower3_taken}},
                   {{M::yellow_taken}}},
         .loose = {{.child = "shavel", .item = 37, .taken = M::shavel_taken}},
         .pieces = {{.child = "nail_3", .item = 63, .marker = M::nail3},
                    {.child = "nail_4", .item = 63, .marker = M::nail4}}},
        {.className = "Symbol169_421",
         .scene = "f4",
         .slots = {{},
                   {{M::movedone}},
                   {{M::stick4}, M::vill_hit},
                   {{M::arrow_taken}},
                   {{M::hope}},
                   {{M::symbol3}}},
         .loose = {{.child = "crowbar", .item = 44, .taken = M::crowbar_taken}}},
        {.className = "Symbol177_453",
         .scene = "f5",
         .slots = {{{M::stone1_taken, M::stone2_taken, M::stone3_taken, M::stone4_taken, M::stone5_taken}},
                   {{M::tool4_taken}},
                   {{M::lase_taken}},
                   {{M::blade_taken}},
                   {{M::hope}},
                   {{M::spary_taken}}},
         .loose = {{.child = "yellowstick", .item = 47, .taken = M::yellowstick_taken},
                   {.child = "bottle", .item = 45, .taken = M::bottle_taken}}},
    };
    return kRows;
}

std::string slotName(std::size_t k) { return "m" + std::to_string(k + 1); }  // k from 0
// Arming and disarming must use the same key, such as "m1_fun1" for k = 0, so both build it here.
std::string zoomInKey(std::size_t k) { return slotName(k) + "_fun1"; }

const ViewClipRow* rowOf(const Clip& view) {
    const ViewClipRow* row = viewClipRow(view.className());
    if (!row) debugLog().line("view clip " + view.path() + ": class " + view.className() + " has no slot table");
    return row;
}

Clip* slotOf(Clip& view, std::size_t k) {
    return view.childOrLog(slotName(k));
}

void showArrows(const Clip& view, bool shown) {
    const MainTimeline& timeline = MainTimeline::of(view);
    for (const char* arrow : {"Right_btn", "Left_btn", "Up_btn"})
        if (Clip* c = timeline.control(arrow)) c->setVisible(shown);
}

// This arrow is looked up in the view's parent, unlike the other three, which are controls of the
// main timeline.
void showDownArrow(Clip& view, bool shown) {
    Clip* container = view.parent();
    if (Clip* down = container ? container->child("Down_btn") : nullptr) down->setVisible(shown);
}

// `setFun`: the selected slot's number becomes `TopCount` (only one is ever selected).
void setFun(Clip& view, const ViewClipRow& row) {
    // `num` is k + 1, so the third slot gives `TopCount` 3 and 0 stays free for the wide view.
    for (std::size_t k = 0; k < row.slots.size(); ++k)
        if (Clip* slot = view.child(slotName(k)); slot && slot->flag("select")) MyVar::TopCount = slot->num("num");
}

// `setFun1`: the selected slot to the front, on its close-up.
void setFun1(Clip& view, const ViewClipRow& row) {
    for (std::size_t k = 0; k < row.slots.size(); ++k) {
        ClipRef slotRef = view.child(slotName(k)) ? view.child(slotName(k))->ref() : ClipRef{};
        auto slot = slotRef.lock();
        if (!slot || !slot->flag("select")) continue;
        // Slots are found by name, so the changed stacking does not upset the loop.
        view.bringToFront(*slot);
        slot->stopAt(2);
    }
}

// Only a slot resting on frame 1 reacts. The handler is removed at once, so a second press during
// the fade cannot start another zoom.
void zoomIn(Clip& slot, std::size_t k) {
    if (slot.frame() != 1) return;
    Clip* view = slot.parent();
    if (!view) return;
    slot.makeUnpressable(PointerKind::Click, zoomInKey(k));
    // The callback holds a weak reference, because the view may be gone by the time the fade runs
    // it.
    ClipRef viewRef = view->ref();
    MainTimeline::of(slot).fadeChange([viewRef] {
        auto v = viewRef.lock();
        if (!v) return;
        const ViewClipRow* row = rowOf(*v);
        if (!row) return;
        showArrows(*v, false);
        showDownArrow(*v, true);
        // `TopCount` is set before the slot enters frame 2, so the close-up's scripts already find
        // the right number.
        setFun(*v, *row);
        setFun1(*v, *row);
    });
    MyVar::HitClip = true;
    // The fade's callback finds its slot by this field, so it relies on running after this line.
    slot.setField("select", true);
}

// Closing wins over opening: a slot whose closing flags all hold loses its handler, whatever its
// second flag says. A slot that is not yet openable is passed over and gets its handler on a later
// pass, once the flag holds.
void gatingPass(Clip& view, const ViewClipRow& row) {
    for (std::size_t k = 0; k < row.slots.size(); ++k) {
        Clip* slot = slotOf(view, k);
        if (!slot) continue;
        const SlotGate& gate = row.slots[k];
        if (allHeld(gate.closedWhen)) {
            slot->makeUnpressable(PointerKind::Click, zoomInKey(k));
            continue;
        }
        if (gate.openableWhen.defined() && !gate.openableWhen.held()) continue;  // not yet openable
        slot->makePressable(PointerKind::Click, zoomInKey(k), [k](Clip& s) { zoomIn(s, k); });
    }
    if (!row.spot.empty())
        if (Clip* spot = view.child(row.spot); spot && row.spotHiddenWhen.held()) spot->setVisible(false);
}

void restoreCloseUp(Clip& view, const ViewClipRow& row) {
    // `clipFun1` calls this only for values of 1 or more, so the cast never sees a negative. The
    // comparison catches fractions: 2.5 becomes 2 and is refused, as is 7 in a view of six slots.
    // A valid 3 selects index 2, `m3`.
    auto k = static_cast<std::size_t>(MyVar::TopCount);
    if (MyVar::TopCount != static_cast<double>(k) || k < 1 || k > row.slots.size()) {
        debugLog().line("view clip " + view.path() + ": TopCount " + std::to_string(MyVar::TopCount) +
                        " names no slot; showing the wide view");
        // Cleared so that the next `clipFun1` takes the wide path instead of coming back here.
        MyVar::TopCount = 0;
        MyVar::HitClip = false;
        gatingPass(view, row);
        return;
    }
    showArrows(view, false);
    showDownArrow(view, true);
    MyVar::HitClip = true;
    Clip* slot = slotOf(view, k - 1);
    if (!slot) return;
    view.bringToFront(*slot);
    slot->stopAt(2);  // last: the close-up's clips may take the scene away (the last lock)
}

void setUp(Clip& view) {
    view.stop();
    const ViewClipRow* row = rowOf(view);
    if (!row) return;
    // Must precede `clipFun1`: it records the stacking before a restored close-up is brought to
    // the front, and it puts the slots on frame 1, which would undo a close-up already shown.
    MoveFun1(view);
    // The loose contents before the gating pass: a close-up restored there may end the scene (the
    // last lock of a finished game sends the main timeline to the closing screen).
    for (const PickUp& p : row->loose) offerPickUp(view, p);
    for (const Piece& p : row->pieces) offerPiece(view, p);
    clipFun1(view);
}

// Collects the frame and child names this code relies on from the same row that drives it, so a
// new table entry is declared without further work.
ClassUses usesOf(const ViewClipRow& row) {
    ClassUses uses{.frames = {1}};
    for (std::size_t k = 0; k < row.slots.size(); ++k) uses.children.push_back(slotName(k));
    for (const PickUp& p : row.loose) uses.children.push_back(p.child);
    for (const Piece& p : row.pieces) uses.children.push_back(p.child);
    if (!row.spot.empty()) uses.children.push_back(row.spot);
    return uses;
}

}  // namespace

const std::vector<ViewClipRow>& viewClipRows() { return rows(); }

// The pointer stays valid for the whole run, as the rows are constant and static. An unknown class
// gives null, which the callers in this namespace test for.
const ViewClipRow* viewClipRow(const std::string& className) {
    for (const ViewClipRow& row : rows())
        if (row.className == className) return &row;
    return nullptr;
}

void MoveFun1(Clip& view) {
    const ViewClipRow* row = rowOf(view);
    if (!row) return;
    for (std::size_t k = 0; k < row->slots.size(); ++k) {
        Clip* slot = slotOf(view, k);
        if (!slot) continue;
        slot->stopAt(1);
        slot->setField("select", false);
        slot->setField("num", static_cast<double>(k + 1));
        // The slot's place in the stacking order while untouched; `endFun` puts it back there.
        slot->setField("ind", static_cast<double>(view.childIndex(*slot)));
    }
}

void clipFun1(Clip& view) {
    const ViewClipRow* row = rowOf(view);
    if (!row) return;
    if (MyVar::TopCount >= 1) restoreCloseUp(view, *row);
    else gatingPass(view, *row);
}

// Closes whichever close-up is open by resetting all slots, so it works for a restored one too,
// where `select` was never set.
void endFun(Clip& view) {
    const ViewClipRow* row = rowOf(view);
    if (!row) return;
    showArrows(view, true);
    showDownArrow(view, false);
    ClipRef viewRef = view.ref();
    for (std::size_t k = 0; k < row->slots.size(); ++k) {
        Clip* slot = slotOf(view, k);
        if (!slot) continue;
        // Going up in slot order undoes the move to the front: with `m1`, `m2`, `m3` at 0, 1, 2
        // and `m2` in front, the order is `m1`, `m3`, `m2`, and restacking `m2` to 1 restores it.
        view.restack(*slot, static_cast<int>(slot->num("ind")));
        slot->stopAt(1);
        // Changing a slot's frame can run scripts that take the view away, so this is tested
        // before the view is used again.
        if (viewRef.expired()) return;
    }
    for (std::size_t k = 0; k < row->slots.size(); ++k)
        if (Clip* slot = view.child(slotName(k))) slot->setField("select", false);
    MyVar::HitClip = false;
    // Has to be 0 before `clipFun1`, which would otherwise reopen the close-up just left.
    MyVar::TopCount = 0;
    clipFun1(view);
}

void registerViewClips(ScriptRegistry& registry) {
    for (const ViewClipRow& row : rows())
        registry.add(row.className, [](Clip& view) { view.setFrameScript(1, setUp); }, usesOf(row));
    // Registers the same choice for use from outside, so a pass requested during a close-up shows
    // that close-up again rather than arming the slots.
    setGatingPass([](Clip& view) { clipFun1(view); });
}

}  // namespace esc
