// The spots with steps of their own against the real game, driven by presses and drops: the
// cupboard's two doors, nails and hammering chain, the chest's crowbar and egg, the pipe's iron
// and cover, the plank's clue cover, the fireplace's four stages, the two spoon holes and the water.
#include "scene_fixture.hpp"

namespace esc::test {
namespace {

// Plays the spots through presses and drags, then reads the outcome from the MyVar flags, the
// clips' frames and labels, the item bar and the stage's input lock. A test usually sets the flags
// that earlier play would have left, enters the scene with the close-up open and the needed items
// in the bar, and then acts. Short waits catch a reaction half-way, while settle lets it finish.
// After a close-up is reopened or resumed, its clips are looked up again by path, because pointers
// from before may belong to clips that are gone.
class SpotClipsTest : public SceneGame {
protected:
    // Closes the close-up and opens it again, once any pick-up flight has landed.
    void reopen(const std::string& container, int slot) {
        settle(1500);
        tap(container + ".Down_btn");
        wait(210);
        // TopCount is the number of the open close-up and 0 in the wide view. A failed ASSERT here
        // leaves only this helper; the calling test runs on.
        ASSERT_EQ(MyVar::TopCount, 0) << "closed";
        tap(container + ".dor.m" + std::to_string(slot));
        wait(210);
        ASSERT_EQ(MyVar::TopCount, slot) << "opened again";
    }
    // The close-up as a game saved inside it comes back, for a slot that no longer opens.
    void resume(const std::string& scene, int slot) {
        settle(1500);
        // The detour has to be a different scene from the one resumed, so "main" and "f3" go by
        // way of "f1", and "f1" itself by way of "f2".
        root().stopAt(scene == "f1" ? "f2" : "f1");
        enter(scene, slot);
    }
    // Drags item `id` onto `hit` and lets the reaction run out.
    void drop(int id, const std::string& hit) {
        // The target is looked up at each drop, so a path stays usable after a reopen. Callers
        // wait or settle themselves before reading what the drop set going.
        Clip* h = at(hit);
        ASSERT_NE(h, nullptr) << hit;
        dragTo(id, *h);
    }
    // A missing clip counts as not pressable rather than as an error, so an EXPECT_FALSE on this
    // also holds when the path names nothing. The kind matters for clips that react to the press
    // itself instead of the full click.
    bool pressable(const std::string& path, PointerKind kind = PointerKind::Click) {
        Clip* c = at(path);
        return c && c->visible() && c->handCursor && c->hasAnyHandler(kind);
    }
};

// ------------------------------------------------------------------ "main" m4, the cupboard

TEST_F(SpotClipsTest, CupboardRemembersTheFirstDoorAndOpensOnTheSecond) {
    enter("main", 4);
    Clip* box = at("dor1.dor.m4.box");
    tap(*box->child("c1"));
    EXPECT_TRUE(MyVar::click1);
    EXPECT_EQ(box->child("c1")->frame(), 2);
    reopen("dor1", 4);
    box = at("dor1.dor.m4.box");
    // Time passes before the frames are read, so a door that started playing by itself after the
    // reopening would have left its frame by now.
    wait(500);
    EXPECT_EQ(box->child("c1")->frame(), 2) << "the first door shows open";
    EXPECT_FALSE(pressable("dor1.dor.m4.box.c1"));
    EXPECT_EQ(box->child("c2")->frame(), 1) << "the second holds still, closed";
    EXPECT_TRUE(pressable("dor1.dor.m4.box.c2"));
    tap(*box->child("c2"));
    EXPECT_EQ(box->frame(), 2);
    // No nail flag is set in this test, so the opened cupboard must show none of the four.
    for (const char* d : {"d1", "d2", "d3", "d4"}) EXPECT_FALSE(box->child(d)->visible()) << d;
}

TEST_F(SpotClipsTest, CupboardShowsThePlacedNails) {
    // Both door flags together bring the cupboard up on frame 2 at once. Three of the four nail
    // flags are set, so d4 is the one that must stay hidden.
    MyVar::click1 = MyVar::click2 = true;
    MyVar::nail1_hit = MyVar::nail2_hit = MyVar::nail3_hit = true;
    enter("main", 4);
    Clip* box = at("dor1.dor.m4.box");
    EXPECT_EQ(box->frame(), 2);
    for (const char* d : {"d1", "d2", "d3"}) EXPECT_TRUE(box->child(d)->visible()) << d;
    EXPECT_FALSE(box->child("d4")->visible());
}

// The hammer drives the four nails one after the other with input locked throughout; the ladder
// is then offered and the hammer, with uses left, is back in the bar.
TEST_F(SpotClipsTest, HammerDrivesTheNailsInAChainAndFreesTheLadder) {
    // The doors, nail_hit and all four nails are needed for the cupboard to come up on frame 3,
    // the stage in which its hit area takes the hammer.
    MyVar::click1 = MyVar::click2 = MyVar::nail_hit = true;
    MyVar::nail1_hit = MyVar::nail2_hit = MyVar::nail3_hit = MyVar::nail4_hit = true;
    enter("main", 4, {38});
    Clip* box = at("dor1.dor.m4.box");
    ASSERT_EQ(box->frame(), 3);
    drop(38, "dor1.dor.m4.box.hit");
    EXPECT_TRUE(MyVar::hammer2_hit);
    // Kept short on purpose: settling here would run the whole chain to its end, and the first
    // link could no longer be seen playing.
    wait(100);
    ASSERT_EQ(box->frame(), 3);
    EXPECT_GE(box->child("d1")->frame(), 2) << "the first link plays";
    bool lockedThroughout = true;
    int lastLinkSeen = 1;
    // Samples the chain every 10 until the cupboard leaves frame 3. The 400 steps bound the wait
    // at 4000, so a chain that gets stuck fails the frame check below instead of hanging the test.
    for (int step = 0; step < 400 && box->frame() == 3; ++step) {
        // Until the last stroke calls the hammer's use count, which gives the hammer back.
        Clip* last = box->child("d4");
        if (last && last->frame() < 14) lockedThroughout = lockedThroughout && app().stage().locked();
        // Searches from the last link down, so the furthest link that has left frame 1 is the one
        // noted: with d1 and d2 both past it, k stops at 2.
        for (int k = 4; k >= 1; --k)
            if (Clip* link = box->child("d" + std::to_string(k)); link && link->frame() >= 2) {
                lastLinkSeen = std::max(lastLinkSeen, k);
                break;
            }
        wait(10);
    }
    EXPECT_TRUE(lockedThroughout);
    EXPECT_EQ(lastLinkSeen, 4) << "every link struck in turn";
    EXPECT_EQ(box->frame(), 4);
    settle(1000);
    EXPECT_FALSE(app().stage().locked());
    EXPECT_TRUE(pressable("dor1.dor.m4.box.ladder"));
    EXPECT_TRUE(inBar(38));
    EXPECT_TRUE(barItem(38)->visible()) << "the hammer has a use left";
    tap("dor1.dor.m4.box.ladder");
    EXPECT_TRUE(MyVar::ladder_taken);
    EXPECT_TRUE(inBar(32));
}

// ------------------------------------------------------------------ "main" m5, the chest

TEST_F(SpotClipsTest, ChestTakesTheEggOnlyOnceOpen) {
    enter("main", 5, {17});
    Clip* box = at("dor1.dor.m5.box");
    ASSERT_EQ(box->frame(), 1);
    // A refused drop must leave the egg in the bar, because the same egg is dragged again once the
    // chest is open.
    drop(17, "dor1.dor.m5.box.hit");
    settle(500);
    EXPECT_FALSE(MyVar::egg_hit) << "the chest is still nailed shut";
    EXPECT_TRUE(inBar(17));

    // Sets the flag as the crowbar's use would have left it. The close-up is then reopened so that
    // the chest is set up from the flag, at "a3".
    MyVar::crowbar1_hit = true;
    reopen("dor1", 5);
    box = at("dor1.dor.m5.box");
    ASSERT_EQ(box->label(), "a3");
    drop(17, "dor1.dor.m5.box.hit");
    EXPECT_TRUE(MyVar::egg_hit);
    EXPECT_FALSE(inBar(17));
    // Looks in while the chest is still moving from "a3" to "a5": input must be locked now and
    // free again after the settle.
    wait(100);
    EXPECT_TRUE(app().stage().locked());
    settle();
    EXPECT_EQ(box->label(), "a5");
    EXPECT_FALSE(app().stage().locked());
    Clip* piece = box->child("symbol_2");
    ASSERT_TRUE(pressable("dor1.dor.m5.box.symbol_2", PointerKind::Down));
    // The piece is taken by the press, not by a click, hence the separate pointer calls and the
    // Down kind asked for above.
    app().stage().pointerDown(centre(*piece));
    app().stage().pointerUp(centre(*piece));
    EXPECT_EQ(MyVar::symbol2, 1);
    resume("main", 5);  // the slot is closed now
    EXPECT_EQ(at("dor1.dor.m5.box")->label(), "a5");
    EXPECT_FALSE(at("dor1.dor.m5.box.symbol_2")->visible());
}

// ------------------------------------------------------------------ "f1" m6, the pipe

TEST_F(SpotClipsTest, PipeOpensOnTheIronThenItsCoverHidesTheBug) {
    enter("f1", 6, {8});
    Clip* box = at("dor2.dor.m6.box");
    // One drop carries the pipe from frame 1 to frame 2, where the cover cc first becomes
    // pressable; the bug is reached only after that cover's own animation has ended at "a3".
    drop(8, "dor2.dor.m6.box.hit");
    EXPECT_TRUE(MyVar::pipe_hit);
    settle(500);
    EXPECT_EQ(box->frame(), 2);
    EXPECT_FALSE(app().stage().locked()) << "the pipe's frame 2 releases input";
    ASSERT_TRUE(pressable("dor2.dor.m6.box.cc"));
    tap("dor2.dor.m6.box.cc");
    EXPECT_TRUE(MyVar::click3);
    wait(100);
    EXPECT_TRUE(app().stage().locked());
    settle();
    EXPECT_EQ(box->label(), "a3");
    EXPECT_TRUE(box->child("ss")->visible());
    // Taking the bug must also hide ss, which was showing beside it, and put item 23 in the bar.
    tap(*box->child("bug"));
    EXPECT_FALSE(box->child("bug")->visible());
    EXPECT_FALSE(box->child("ss")->visible());
    EXPECT_TRUE(inBar(23));
}

// ------------------------------------------------------------------ "f1" m8, the plank

TEST_F(SpotClipsTest, PlankCoverShowsTheClueAndStaysOpen) {
    // With the axe's flag set beforehand the plank comes up at "a3", the stage with the cover
    // still to press.
    MyVar::axe_hit = true;
    enter("f1", 8);
    Clip* box = at("dor2.dor.m8.box");
    ASSERT_EQ(box->label(), "a3");
    ASSERT_TRUE(pressable("dor2.dor.m8.box.cc"));
    tap("dor2.dor.m8.box.cc");
    EXPECT_TRUE(MyVar::click4);
    EXPECT_EQ(box->label(), "a4");
    reopen("dor2", 8);
    EXPECT_EQ(at("dor2.dor.m8.box")->label(), "a4");
}

// ------------------------------------------------------------------ "f3" m1, the fireplace

TEST_F(SpotClipsTest, FireplaceTakesEachItemOnlyInItsStage) {
    // wood_hit stays unset here, so the fireplace is still collecting wood and shows just the
    // pieces whose flags are set.
    MyVar::wood1_hit = MyVar::wood2_hit = MyVar::wood3_hit = true;
    enter("f3", 1);
    Clip* box = at("dor4.dor.m1.box");
    for (const char* w : {"wood1", "wood2", "wood3"}) EXPECT_TRUE(box->child(w)->visible()) << w;
    EXPECT_FALSE(box->child("wood4")->visible());

    launch();
    MyVar::wood_hit = true;
    enter("f3", 1, {22, 27, 31});
    box = at("dor4.dor.m1.box");
    ASSERT_EQ(box->frame(), 2);
    const char* hit = "dor4.dor.m1.box.hit";
    // The accepted order is 31, 22, 27, taking the fireplace from frame 2 through "a3" and "a5" to
    // "a7". Items 22 and 27 are each tried one stage too early first, and must be refused without
    // being used up, since both are dropped again later.
    drop(22, hit);
    settle(500);
    EXPECT_FALSE(MyVar::lamp_hit) << "the lamp before the pot";
    drop(31, hit);
    EXPECT_TRUE(MyVar::oil_hit);
    settle();
    EXPECT_EQ(box->label(), "a3");
    drop(27, hit);
    settle(500);
    EXPECT_FALSE(MyVar::eduki_hit) << "the tool before the lamp";
    drop(22, hit);
    EXPECT_TRUE(MyVar::lamp_hit);
    settle();
    EXPECT_EQ(box->label(), "a5");
    drop(27, hit);
    EXPECT_TRUE(MyVar::eduki_hit);
    settle();
    EXPECT_EQ(box->label(), "a7");
    EXPECT_FALSE(app().stage().locked());
    tap(*box->child("fire"));
    EXPECT_TRUE(inBar(33));
    // The stage and the taken item are restored separately: the fireplace returns at "a7", but
    // without the fire already in the bar.
    resume("f3", 1);
    EXPECT_EQ(at("dor4.dor.m1.box")->label(), "a7");
    EXPECT_FALSE(at("dor4.dor.m1.box.fire")->visible());
}

// ------------------------------------------------------------------ "f3" m4, the spoon holes

TEST_F(SpotClipsTest, SecondSpoonOpensTheBoxAndUsesTheSpoonUp) {
    enter("f3", 4, {61});
    Clip* box = at("dor4.dor.m4.box");
    // Each hole has a hit area of its own, under d1 and d2. The first spoon moves only d1 to "a3";
    // spoon_hit and the box wait for both.
    drop(61, "dor4.dor.m4.box.d1.hit");
    EXPECT_TRUE(MyVar::spoon1_hit);
    settle();
    EXPECT_EQ(box->child("d1")->label(), "a3");
    EXPECT_EQ(box->frame(), 1) << "one spoon opens nothing";
    EXPECT_FALSE(MyVar::spoon_hit);
    EXPECT_TRUE(inBar(61));
    EXPECT_TRUE(barItem(61)->visible()) << "the spoon is back for its second use";

    // The same item fills the second hole. This is its last use, so it must leave the bar, whereas
    // after the first it came back.
    drop(61, "dor4.dor.m4.box.d2.hit");
    EXPECT_TRUE(MyVar::spoon2_hit);
    settle();
    EXPECT_TRUE(MyVar::spoon_hit);
    EXPECT_EQ(box->label(), "a3");
    EXPECT_FALSE(inBar(61));
    EXPECT_FALSE(app().stage().locked());
    ASSERT_TRUE(pressable("dor4.dor.m4.box.broom"));
    tap("dor4.dor.m4.box.broom");
    EXPECT_TRUE(inBar(36));
    resume("f3", 4);
    box = at("dor4.dor.m4.box");
    EXPECT_EQ(box->label(), "a3");
    EXPECT_EQ(box->child("d2")->label(), "a3");
    EXPECT_FALSE(box->child("broom")->visible());
}

// ------------------------------------------------------------------ "f5" water

TEST_F(SpotClipsTest, WaterTakesTheRopeHookOnlyFromTheWideView) {
    // The water belongs to the wide view, so with close-up 2 open the drop must be refused even
    // though the item is right. The identical drop succeeds once the close-up is shut.
    enter("f5", 2, {59});
    drop(59, "dor6.dor.water.hit");
    settle(500);
    EXPECT_FALSE(MyVar::ropehook_hit) << "a close-up is open";
    EXPECT_TRUE(inBar(59));
    tap("dor6.Down_btn");
    wait(210);
    drop(59, "dor6.dor.water.hit");
    EXPECT_TRUE(MyVar::ropehook_hit);
    settle();
    Clip* water = at("dor6.dor.water");
    EXPECT_EQ(water->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    EXPECT_TRUE(water->child("ss")->visible());
    tap(*water->child("box"));
    EXPECT_TRUE(inBar(46));
    EXPECT_FALSE(water->child("ss")->visible());
    // Leaving for "f4" and coming back sets the scene up from the flags, so the water must be
    // looked up anew. Both the box and ss have to stay hidden, although the label is still "a3".
    root().stopAt("f4");
    root().stopAt("f5");
    water = at("dor6.dor.water");
    EXPECT_EQ(water->label(), "a3");
    EXPECT_FALSE(water->child("box")->visible());
    EXPECT_FALSE(water->child("ss")->visible());
}

}  // namespace
}  // namespace esc::test
