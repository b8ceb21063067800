// The scenes against the real game: the slot gates as a table (each gate closed and open), the
// slot miniatures as a table, the zoom into a close-up and back out, the resumed close-up, loose
// pick-ups and pieces, restore on creation, close-up products and the last lock.
#include <map>

#include "scene_fixture.hpp"
#include "scenes/scene_catalogue.hpp"
#include "scenes/view_clip.hpp"
#include "warmed_window.hpp"

namespace esc::test {
namespace {

// Handler key of a slot counted from 0: slotKey(0) is "m1_fun1". Clip names count from 1, hence
// the added one.
std::string slotKey(std::size_t k) { return "m" + std::to_string(k + 1) + "_fun1"; }

// Points into the view clip table instead of copying the row, so the table has to outlive the
// cases.
struct GateCase {
    const ViewClipRow* row;
    std::size_t slot;  // from 0
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.row->scene << " m" << c.slot + 1; }

// The slots of every view clip whose gate passes `keep`.
template <typename Keep>
std::vector<GateCase> gateCases(Keep keep) {
    std::vector<GateCase> out;
    // Taken by reference because the address of the row is stored in the case; a copy made by the
    // loop would leave a dangling pointer.
    for (const ViewClipRow& row : viewClipRows())
        for (std::size_t k = 0; k < row.slots.size(); ++k)
            if (keep(row.slots[k])) out.push_back({&row, k});
    return out;
}
// Gives names such as f1_m3 for index 2 in scene "f1". GoogleTest needs them unique within a suite
// and without spaces or dots.
std::string gateName(const ::testing::TestParamInfo<GateCase>& info) {
    return info.param.row->scene + "_m" + std::to_string(info.param.slot + 1);
}

// Runs one slot of one scene per case. A test sets the flags first and enters the scene
// afterwards, so that the gate is judged with them in place.
class SlotGateTable : public SceneGame, public ::testing::WithParamInterface<GateCase> {
protected:
    // For scene "f1" and index 2 the path is "dor2.dor.m3". The clip is looked up anew on each
    // call, so it can be used before and after entering.
    Clip* slot() {
        const GateCase& c = GetParam();
        return at(kContainers.at(c.row->scene) + ".dor.m" + std::to_string(c.slot + 1));
    }
    // A slot counts as open to presses only with both the hand cursor and its own click handler;
    // checking one alone would miss a half-armed slot.
    bool pressable() {
        Clip* s = slot();
        return s && s->handCursor && s->hasHandler(PointerKind::Click, slotKey(GetParam().slot));
    }
    const SlotGate& gate() const { return GetParam().row->slots[GetParam().slot]; }
};

TEST_P(SlotGateTable, OpenWhileItsGateIsFalse) {
    // Gates without a precondition have no flag to set, so defined() has to be asked first. The
    // closing flags are left alone, which keeps the gate open.
    if (gate().openableWhen.defined()) gate().openableWhen.set();
    enter(GetParam().row->scene);
    EXPECT_TRUE(pressable());
    tap(*slot());
    // Outlasts the 200 ms opening fade, after which TopCount and the frame change.
    wait(250);
    // TopCount counts from 1 and 0 means the wide view, so index 0 is expected as 1.
    EXPECT_EQ(MyVar::TopCount, static_cast<double>(GetParam().slot + 1));
    EXPECT_EQ(slot()->frame(), 2);
}

// Adds nothing to its base. A separate type gives a separate suite, which can then be filled with
// just the slots that have closing flags; on the base fixture the test would run for every slot.
class ClosingSlot : public SlotGateTable {};
class NotYetOpenableSlot : public SlotGateTable {};

TEST_P(ClosingSlot, ClosedWhileItsGateHolds) {
    // Meets the precondition first, so that a shut slot can only be put down to its closing flags.
    if (gate().openableWhen.defined()) gate().openableWhen.set();
    // Sets all the closing flags together; a slot with just some of them set is not covered here.
    for (const Flag& f : gate().closedWhen) f.set();
    enter(GetParam().row->scene);
    EXPECT_FALSE(pressable());
    tap(*slot());
    // Needed although nothing should happen: a press that did open the slot would change TopCount
    // only after the fade, so checking at once would prove nothing.
    wait(250);
    EXPECT_EQ(MyVar::TopCount, 0);
    EXPECT_EQ(slot()->frame(), 1);
}

TEST_P(NotYetOpenableSlot, ShutUntilItsPrecondition) {
    // Entered without setting the precondition, which is the one difference from the open case
    // above.
    enter(GetParam().row->scene);
    EXPECT_FALSE(pressable());
    tap(*slot());
    wait(250);
    EXPECT_EQ(MyVar::TopCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Gates, SlotGateTable, ::testing::ValuesIn(gateCases([](const SlotGate&) { return true; })),
                         gateName);
// Slots with no closing flags are left out, since the test would set nothing and find them open.
INSTANTIATE_TEST_SUITE_P(Gates, ClosingSlot,
                         ::testing::ValuesIn(gateCases([](const SlotGate& g) { return !g.closedWhen.empty(); })),
                         gateName);
INSTANTIATE_TEST_SUITE_P(Gates, NotYetOpenableSlot,
                         ::testing::ValuesIn(gateCases([](const SlotGate& g) { return g.openableWhen.defined(); })),
                         gateName);

// ------------------------------------------------------------------ slot miniatures

struct MiniatureCase {
    // Scene and slot say where the miniature is found; row and stage say what it should show
    // there.
    std::string scene;
    std::string slot;
    const SlotClassRow* row;
    std::size_t stage;  // index into row->stages
};
void PrintTo(const MiniatureCase& c, std::ostream* os) { *os << c.row->className << " stage " << c.stage + 1; }

// Lists one case per stage of each slot class placed in the table below. The table ties a class
// name to the scene and slot where its clip stands, which the catalogue rows are not asked for
// here.
std::vector<MiniatureCase> miniatureCases() {
    std::map<std::string, std::pair<std::string, std::string>> where = {
        {"Symbol16_83", {"main", "m1"}},  {"Symbol125_90", {"main", "m2"}}, {"Symbol11_76", {"main", "m3"}},
        {"Symbol9_55", {"main", "m4"}},   {"Symbol7_50", {"main", "m5"}},   {"Symbol1_32", {"main", "m6"}},
        {"Symbol5_41", {"main", "m7"}},   {"Symbol26_317", {"f1", "m1"}},   {"Symbol18_305", {"f1", "m3"}},
        {"Symbol20_342", {"f1", "m4"}},   {"Symbol30_324", {"f1", "m6"}},   {"Symbol71_337", {"f1", "m7"}},
        {"Symbol47_371", {"f2", "m1"}},   {"Symbol40_356", {"f2", "m3"}},   {"Symbol45_368", {"f2", "m4"}},
        {"Symbol42_363", {"f2", "m5"}},   {"Symbol65_402", {"f3", "m1"}},   {"Symbol57_393", {"f3", "m2"}},
        {"Symbol68_411", {"f3", "m5"}},   {"Symbol80_430", {"f4", "m4"}},   {"Symbol92_454", {"f5", "m2"}},
        {"Symbol110_478", {"f5", "m4"}},
    };
    std::vector<MiniatureCase> out;
    for (const SceneCatalogue* cat : {&catalogueMain(), &catalogueF1(), &catalogueF2(), &catalogueF3(),
                                      &catalogueF4(), &catalogueF5()})
        for (const SlotClassRow& row : cat->slotClasses) {
            auto it = where.find(row.className);
            // A class missing from the table is passed over without a failure, so a new slot class
            // needs an entry above before its stages are tested.
            if (it == where.end()) continue;
            // A row with two stages gives two cases, named with _stage1 and _stage2.
            for (std::size_t s = 0; s < row.stages.size(); ++s)
                out.push_back({it->second.first, it->second.second, &row, s});
        }
    return out;
}

class MiniatureTable : public SceneGame, public ::testing::WithParamInterface<MiniatureCase> {
protected:
    // The miniature is the child "mm" of the slot, for example "dor1.dor.m1.mm" for slot "m1" of
    // scene "main".
    Clip* mm() { return at(kContainers.at(GetParam().scene) + ".dor." + GetParam().slot + ".mm"); }
    const MiniatureStage& stage() const { return GetParam().row->stages[GetParam().stage]; }
};

TEST_P(MiniatureTable, StageShowsItsFrameWithItsItemsUntilTaken) {
    // Set before entering, because the stage is chosen from these flags when the scene is built.
    for (const Flag& f : stage().when) f.set();
    enter(GetParam().scene);
    ASSERT_NE(mm(), nullptr);
    EXPECT_EQ(mm()->frame(), stage().frame);
    // None of the taken flags has been set yet, so each item of this stage should still be on
    // show.
    for (const auto& [child, flag] : stage().hide) EXPECT_TRUE(mm()->child(child)->visible()) << child;
    for (const auto& [child, flag] : stage().hide) flag.set();
    launch();
    // Set again after the relaunch, so that the second entry reaches the same stage and differs
    // only in the items being taken.
    for (const Flag& f : stage().when) f.set();
    for (const auto& [child, flag] : stage().hide) flag.set();
    enter(GetParam().scene);
    for (const auto& [child, flag] : stage().hide) EXPECT_FALSE(mm()->child(child)->visible()) << child << " taken";
}

INSTANTIATE_TEST_SUITE_P(Miniatures, MiniatureTable, ::testing::ValuesIn(miniatureCases()),
                         [](const ::testing::TestParamInfo<MiniatureCase>& info) {
                             return info.param.row->className + "_stage" + std::to_string(info.param.stage + 1);
                         });

// ------------------------------------------------------------------ zoom, restore, pick-ups

class SceneTest : public SceneGame {
protected:
    // These three arrows sit on the main timeline, unlike the down arrow, which belongs to each
    // scene's container.
    bool arrowsShown() {
        return at("Right_btn")->visible() && at("Left_btn")->visible() && at("Up_btn")->visible();
    }
};

TEST_F(SceneTest, ZoomInAndOutBehindTheFade) {
    enter("main");
    Clip* m1 = at("dor1.dor.m1");
    tap(*m1);
    // HitClip turns true at the press, while TopCount stays 0 until the fade is over. Between the
    // two, the stage lock keeps further presses out.
    EXPECT_TRUE(MyVar::HitClip);
    EXPECT_TRUE(app().stage().locked()) << "opening: 200 ms under the lock";
    EXPECT_EQ(MyVar::TopCount, 0);
    // Just past the 200 ms fade, so a fade that became noticeably longer would fail here.
    wait(210);
    EXPECT_FALSE(app().stage().locked());
    EXPECT_EQ(MyVar::TopCount, 1);
    EXPECT_EQ(m1->frame(), 2);
    // The last child is drawn on top, so the open slot has to move to the end of the list to cover
    // its neighbours.
    EXPECT_EQ(at("dor1.dor")->children().back().get(), m1) << "the open slot is in front";
    EXPECT_FALSE(at("Right_btn")->visible());
    EXPECT_TRUE(at("dor1.Down_btn")->visible());
    // An open slot gives up its click handler, so a press inside the close-up does not start the
    // zoom again.
    EXPECT_FALSE(m1->hasHandler(PointerKind::Click, "m1_fun1"));
    tap("dor1.Down_btn");
    wait(210);
    EXPECT_EQ(MyVar::TopCount, 0);
    EXPECT_FALSE(MyVar::HitClip);
    EXPECT_EQ(m1->frame(), 1);
    EXPECT_TRUE(arrowsShown());
    EXPECT_FALSE(at("dor1.Down_btn")->visible());
    EXPECT_TRUE(m1->hasHandler(PointerKind::Click, "m1_fun1")) << "gated afresh";
}

// A game saved inside "f3" m4 comes back with that close-up open; the down arrow returns to the
// wide view with every slot gated afresh.
TEST_F(SceneTest, ResumedCloseUpComesBackWithTheDownArrow) {
    // enter() stores 4 in TopCount before going to the scene, which is how a continued game would
    // arrive.
    enter("f3", 4);
    Clip* m4 = at("dor4.dor.m4");
    EXPECT_EQ(m4->frame(), 2);
    EXPECT_TRUE(MyVar::HitClip);
    EXPECT_FALSE(at("Right_btn")->visible());
    EXPECT_FALSE(at("Left_btn")->visible());
    EXPECT_TRUE(at("dor4.Down_btn")->visible());
    // Every slot is disarmed while a close-up is open, not just the open one; the same loop after
    // the zoom-out expects all seven back.
    for (int k = 1; k <= 7; ++k)
        EXPECT_FALSE(at("dor4.dor.m" + std::to_string(k))->hasHandler(PointerKind::Click, slotKey(k - 1)));
    tap("dor4.Down_btn");
    wait(210);
    EXPECT_EQ(MyVar::TopCount, 0);
    EXPECT_EQ(m4->frame(), 1);
    EXPECT_TRUE(arrowsShown()) << "all three, also in a scene whose entry hides the up arrow";
    for (int k = 1; k <= 7; ++k)
        EXPECT_TRUE(at("dor4.dor.m" + std::to_string(k))->hasHandler(PointerKind::Click, slotKey(k - 1)));
}

TEST_F(SceneTest, ASavedTopCountNamingNoSlotShowsTheWideView) {
    // The number 8 goes beyond the slots of "f2". Entry has to bring TopCount back to 0, or the
    // scene would wait in a close-up that does not exist.
    enter("f2", 8);
    EXPECT_EQ(MyVar::TopCount, 0);
    EXPECT_FALSE(MyVar::HitClip);
    EXPECT_TRUE(at("dor3.dor.m1")->hasHandler(PointerKind::Click, "m1_fun1"));
}

// Taking the last item inside a close-up leaves the slot closed after the zoom-out.
TEST_F(SceneTest, SlotClosesOnceItsLastItemIsTaken) {
    // With this flag set before entry, the box should stand at its end label "a3" at once, with no
    // animation and no lock.
    MyVar::magnet_hit = true;
    enter("main", 1);
    Clip* box = at("dor1.dor.m1.box");
    EXPECT_EQ(box->label(), "a3") << "restored without the reaction";
    EXPECT_FALSE(app().stage().locked());
    Clip* key = box->child("key");
    EXPECT_TRUE(key->visible() && key->handCursor);
    EXPECT_TRUE(box->child("ss")->visible());
    tap(*key);
    EXPECT_TRUE(MyVar::key_taken);
    EXPECT_FALSE(key->visible());
    EXPECT_FALSE(box->child("ss")->visible()) << "the companion hides with it";
    EXPECT_TRUE(inBar(3));
    // Lets the key's flight to the bar finish before the next tap.
    settle(1500);
    tap("dor1.Down_btn");
    wait(210);
    // The zoom-out judges the gate again, now with key_taken set, so the slot stays shut while its
    // miniature shows the opened box without the key.
    EXPECT_FALSE(at("dor1.dor.m1")->hasHandler(PointerKind::Click, "m1_fun1"));
    EXPECT_EQ(at("dor1.dor.m1.mm")->frame(), 2);
    EXPECT_FALSE(at("dor1.dor.m1.mm.key")->visible());
}

TEST_F(SceneTest, LoosePickUpStaysTakenOnEveryEntry) {
    enter("main");
    Clip* knife = at("dor1.dor.knife");
    ASSERT_TRUE(knife->handCursor);
    tap(*knife);
    EXPECT_TRUE(MyVar::knife_taken);
    EXPECT_FALSE(knife->visible());
    EXPECT_TRUE(inBar(1));
    settle(1500);
    // Leaving and coming back builds the scene again, so the knife's absence now has to come from
    // the flag and not from the clip hidden earlier.
    root().stopAt("f1");
    root().stopAt("main");
    // Looked up by path again, because the earlier pointer belongs to the scene that was left.
    EXPECT_FALSE(at("dor1.dor.knife")->visible());
}

TEST_F(SceneTest, PieceIsTakenOnPressDownAndStaysTaken) {
    enter("f1");
    Clip* nail = at("dor2.dor.nail_1");
    // Only the press so far: the checks before the release show that a piece is taken on pointer
    // down, not on a completed click.
    app().stage().pointerDown(centre(*nail));
    EXPECT_EQ(MyVar::nail1, 1);
    EXPECT_EQ(MyVar::NailCount, 1);
    EXPECT_FALSE(nail->visible());
    app().stage().pointerUp(centre(*nail));
    settle(1500);
    // Nails share the one bar item 63, with NailCount holding how many are in hand.
    EXPECT_TRUE(inBar(63));
    root().stopAt("f2");
    root().stopAt("f1");
    EXPECT_FALSE(at("dor2.dor.nail_1")->visible());
}

// The product's source leaves the bar before the product is written into it.
TEST_F(SceneTest, CloseUpProductRemovesItsSourceFirst) {
    // Puts the examined box at "a3", the stage where its inner key can be taken.
    MyVar::spary_hit = true;
    enter("main", 0, {3});
    press(3);
    // Gives the panel a moment to reach the item's frame before its box is looked up.
    wait(20);
    Clip* box = at("panel.box");
    ASSERT_EQ(box->label(), "a3");
    // Taking key1 swaps item 3 for item 57, so the checks below look for both the loss and the
    // gain.
    tap(*box->child("key1"));
    EXPECT_TRUE(MyVar::key1_taken);
    EXPECT_FALSE(inBar(3));
    EXPECT_TRUE(inBar(57));
    EXPECT_EQ(at("panel")->frame(), 3) << "the panel stays on the removed item's frame";
}

TEST_F(SceneTest, CoveredBoxOpensOnItsCoverAndStaysOpen) {
    enter("main", 0, {46});
    press(46);
    wait(20);
    Clip* box = at("panel.box");
    ASSERT_EQ(box->frame(), 1);
    tap(*box->child("cc"));
    // The flag is set at the tap, before the opening has played, so the box counts as opened even
    // while its animation is running.
    EXPECT_TRUE(MyVar::click6);
    // Lands in the middle of the opening, where the stage must be locked; after the longer wait
    // the box rests at "a3" and the lock is gone.
    wait(100);
    EXPECT_TRUE(app().stage().locked());
    settle(1000);
    EXPECT_EQ(box->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    tap(*box->child("lens"));
    EXPECT_FALSE(inBar(46));
    EXPECT_TRUE(inBar(62));
}

// The high shelf: the ladder shows on every entry once placed; its stick is taken on press-down
// in the slot's own close-up and the slot then closes.
TEST_F(SceneTest, HighShelfKeepsItsLadderAndGivesItsStick) {
    MyVar::ladder_hit = true;
    // Starts inside the slot's close-up, as the stick is a child of slot m6 and is reached there.
    enter("f2", 6);
    Clip* stick = at("dor3.dor.m6.stick_3");
    ASSERT_NE(stick, nullptr);
    app().stage().pointerDown(centre(*stick));
    app().stage().pointerUp(centre(*stick));
    EXPECT_EQ(MyVar::stick3, 1);
    settle(1500);
    tap("dor3.Down_btn");
    wait(210);
    // The ladder inside the slot and the clip "ll" beside it are checked as a pair: once
    // ladder_hit is set, the first shows and the second is hidden.
    EXPECT_TRUE(at("dor3.dor.m6.ladder")->visible());
    EXPECT_FALSE(at("dor3.dor.ll")->visible());
    EXPECT_FALSE(at("dor3.dor.m6")->hasHandler(PointerKind::Click, "m6_fun1"));
}

TEST_F(SceneTest, TreeSlotHasNoMiniatureUntilTheBowAndAfterItsStick) {
    enter("f4");
    EXPECT_FALSE(at("dor5.dor.m3.mm")->visible());
    // Each combination of flags gets its own launch, since the test looks at what entering the
    // scene makes of them: hidden at first, shown with vill_hit, hidden again once stick4 is 1.
    launch();
    MyVar::vill_hit = true;
    enter("f4");
    EXPECT_TRUE(at("dor5.dor.m3.mm")->visible());
    launch();
    MyVar::vill_hit = true;
    MyVar::stick4 = 1;
    enter("f4");
    EXPECT_FALSE(at("dor5.dor.m3.mm")->visible());
}

// The end of the tree's reaction to the bow shows the miniature and arms the slot, in the scene.
TEST_F(SceneTest, TreeSlotOpensAtTheEndOfTheTreesReaction) {
    enter("f4", 0, {60});
    Clip* m3 = at("dor5.dor.m3");
    EXPECT_FALSE(m3->hasHandler(PointerKind::Click, "m3_fun1"));
    // The flag is expected right after the drop, but the miniature and the click handler arrive
    // only when the reaction has run out, hence the settle before those checks.
    dragTo(60, *at("dor5.dor.tree.tree1.hit"));
    EXPECT_TRUE(MyVar::vill_hit);
    settle();
    EXPECT_TRUE(at("dor5.dor.m3.mm")->visible());
    EXPECT_TRUE(m3->hasHandler(PointerKind::Click, "m3_fun1"));
    EXPECT_TRUE(at("dor5.dor.m1")->hasHandler(PointerKind::Click, "m1_fun1")) << "m1 never closes";
}

TEST_F(SceneTest, StonesPlacedSoFarShowInTheCloseUpAndTheMiniature) {
    // Two stones that are not neighbours, so a picture that showed the first two stones instead of
    // these two would be noticed.
    MyVar::stone2_hit = MyVar::stone5_hit = true;
    enter("main");
    Clip* mm = at("dor1.dor.m7.mm");
    EXPECT_EQ(mm->frame(), 1);
    EXPECT_FALSE(mm->child("d1")->visible());
    EXPECT_TRUE(mm->child("d2")->visible());
    EXPECT_TRUE(mm->child("d5")->visible());
    // The close-up is tested on its own launch, with the same two flags, so it must restore the
    // stones by itself.
    launch();
    MyVar::stone2_hit = MyVar::stone5_hit = true;
    enter("main", 7);
    Clip* box = at("dor1.dor.m7.box");
    EXPECT_EQ(box->frame(), 1);
    EXPECT_TRUE(box->child("d2")->visible());
    EXPECT_FALSE(box->child("d3")->visible());
}

// Drawn as the window draws, with the idle time warming wants between frames: the stone a drop
// puts in place in the slab's close-up is ready before the drop.
TEST_F(SceneTest, AStoneDroppedOnTheSlabShowsWithoutARasterInItsFrame) {
    MyVar::stone2_hit = true;
    enter("main", 7, {50});
    // Stands in for the drawing window. Its frames are drawn between the pointer events below,
    // which is why the drag is spelled out instead of using dragTo.
    WarmedWindow window;
    Clip* hit = at("dor1.dor.m7.box.hit");
    ASSERT_NE(hit, nullptr);
    Stage& stage = app().stage();
    stage.pointerDown(centre(*barItem(50)));
    window.frame(app());
    stage.pointerMove(centre(*hit));
    window.frame(app());
    stage.pointerUp(centre(*hit));
    // Item 50 fills place d1. It has to be visible first, or a count of zero rasters would say
    // nothing about the stone.
    ASSERT_TRUE(at("dor1.dor.m7.box.d1")->visible());
    EXPECT_EQ(window.rasterisedIn(app()), 0u);
}

// A finished game resumed inside the last lock's close-up shows the closing screen again.
TEST_F(SceneTest, FinishedGameResumedAtTheLastLockShowsTheClosingScreen) {
    // Marks the last lock as opened, so entry into its close-up should lead straight to the
    // closing screen without another drop.
    MyVar::key1_hit = true;
    enter("f1", 5);
    EXPECT_EQ(root().label(), "finalpages");
}

TEST_F(SceneTest, LastLockWinsTheGameAtFrameThree) {
    enter("f1", 5, {57});
    dragTo(57, *at("dor2.dor.m5.box.hit"));
    EXPECT_TRUE(MyVar::key1_hit);
    // Long enough to reach frame 3 of the lock's reaction but not its end: the game is already won
    // while the timeline still stands in "f1".
    wait(120);
    EXPECT_TRUE(ads().vars.gameStatus) << "allremovedfuns on frame 3";
    EXPECT_EQ(root().label(), "f1");
    settle();
    EXPECT_EQ(root().label(), "finalpages");
}

}  // namespace
}  // namespace esc::test
