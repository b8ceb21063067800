// The reveal clips, the colour clips and the close-up panel's reactions against the real game:
// the pick-ups of each reveal clip one by one across reopenings, the tool's drop and its use count,
// the pot cover, grinding a colour and the cycle of item 19, the bow and the note under the lens.
#include <algorithm>

#include "platform/runtime/pictures_ahead.hpp"
#include "scene_fixture.hpp"
#include "scenes/hotspot.hpp"

namespace esc::test {
namespace {

struct RevealCase {
    std::string className, scene;
    int slot = 0;
    Flag start;
    std::vector<std::pair<std::string, int>> pickUps;  // child, item
};

std::vector<RevealCase> revealCases() {
    using M = MyVar;
    return {
        {"Symbol126_95", "main", 2, M::knife1_hit, {{"paper", 2}, {"round_1", 9}, {"round_2", 9}}},
        {"Symbol12_82", "main", 3, M::hammer1_hit, {{"wood1", 4}, {"wood2", 5}, {"wood3", 6}, {"wood4", 7}}},
        {"Symbol60_400", "f3", 6, M::sissor_hit, {{"flower1", 39}, {"flower2", 40}, {"flower3", 41}}},
        {"Symbol98_465", "f5", 1, M::hammer3_hit,
         {{"stone1", 50}, {"stone2", 51}, {"stone3", 52}, {"stone4", 53}, {"stone5", 54}}},
        {"Symbol43_366", "f2", 5, M::click5, {{"pot", 31}}},
    };
}


class PanelGame : public SceneGame {
protected:
    Clip* panelBox() { return at("panel.box"); }
    void closePanel() {
        tap("panel.btn");
        wait(20);
    }
    // Presses on a pick-up as a player does: pieces answer the press itself, the others the click.
    void take(Clip& pick) {
        app().stage().pointerDown(centre(pick));
        app().stage().pointerUp(centre(pick));
    }
};

class RevealTable : public PanelGame, public ::testing::WithParamInterface<RevealCase> {
protected:
    Clip* box() { return at(kContainers.at(GetParam().scene) + ".dor.m" + std::to_string(GetParam().slot) + ".box"); }
    void resume() {
        settle(1500);
        root().stopAt(GetParam().scene == "f1" ? "f2" : "f1");
        MyVar::TopCount = GetParam().slot;
        root().stopAt(GetParam().scene);
        wait(50);
    }
};

// After the reaction the clip opens straight on "a3" and offers only what is not yet taken.
TEST_P(RevealTable, OpenFrameOffersWhatIsLeft) {
    const RevealCase& c = GetParam();
    c.start.set();
    enter(c.scene, c.slot);
    ASSERT_EQ(box()->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    const auto& [first, firstItem] = c.pickUps.front();
    take(*box()->child(first));
    EXPECT_TRUE(inBar(firstItem));
    resume();
    ASSERT_EQ(box()->label(), "a3");
    EXPECT_FALSE(box()->child(first)->visible()) << first << " taken";
    if (Clip* ss = box()->child("ss")) {
        EXPECT_FALSE(ss->visible()) << "the companion hides with " << first;
    }
    for (std::size_t k = 1; k < c.pickUps.size(); ++k) {
        Clip* pick = box()->child(c.pickUps[k].first);
        ASSERT_TRUE(pick->visible() && pick->handCursor) << c.pickUps[k].first;
        take(*pick);
        settle(1500);
        EXPECT_TRUE(inBar(c.pickUps[k].second)) << c.pickUps[k].first;
    }
}

INSTANTIATE_TEST_SUITE_P(Reveals, RevealTable, ::testing::ValuesIn(revealCases()),
                         [](const ::testing::TestParamInfo<RevealCase>& info) { return info.param.className; });

class RevealTest : public PanelGame {};

// The knife's drop plays the parcel under the input lock; its unlock frame gives the knife back.
TEST_F(RevealTest, KnifeOpensTheParcelAndComesBack) {
    enter("main", 2, {1});
    Clip* box = at("dor1.dor.m2.box");
    dragTo(1, *box->child("hit"));
    EXPECT_TRUE(MyVar::knife1_hit);
    EXPECT_TRUE(app().stage().locked());
    EXPECT_FALSE(barItem(1)->visible()) << "held during the reaction";
    settle();
    EXPECT_EQ(box->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    EXPECT_TRUE(barItem(1)->visible()) << "the knife has further uses";
    for (const char* p : {"paper", "round_1", "round_2"}) EXPECT_TRUE(box->child(p)->visible()) << p;
}

// The two round pieces: the first enters the bar, the second only counts.
TEST_F(RevealTest, RoundPiecesCountIntoOneItem) {
    MyVar::knife1_hit = true;
    enter("main", 2);
    Clip* box = at("dor1.dor.m2.box");
    take(*box->child("round_1"));
    EXPECT_EQ(MyVar::round1, 1);
    settle(1500);
    take(*box->child("round_2"));
    settle(1500);
    EXPECT_EQ(MyVar::RoundCount, 2);
    EXPECT_TRUE(inBar(9));
}

TEST_F(RevealTest, PotCoverOpensOnAPressAndHidesThePotWithItsCompanion) {
    enter("f2", 5);
    Clip* box = at("dor3.dor.m5.box");
    ASSERT_EQ(box->frame(), 1);
    tap(*box->child("cc"));
    EXPECT_TRUE(MyVar::click5);
    wait(100);
    EXPECT_TRUE(app().stage().locked());
    settle();
    EXPECT_EQ(box->label(), "a3");
    EXPECT_TRUE(box->child("ss")->visible());
    tap(*box->child("pot"));
    EXPECT_FALSE(box->child("pot")->visible());
    EXPECT_FALSE(box->child("ss")->visible());
    EXPECT_TRUE(inBar(31));
}

// ------------------------------------------------------------------ colours and item 19

// A flower ground on item 19's close-up: the colour waits on "a3", also after closing the panel;
// taking it takes item 19 off the bar before the colour flies in.
TEST_F(RevealTest, GroundColourWaitsAndTakingItUsesTheGrinder) {
    enter("main", 0, {19, 39});
    press(19);
    wait(20);
    ASSERT_EQ(at("panel")->frame(), 12);
    ASSERT_EQ(panelBox()->frame(), 1);
    dragTo(39, *panelBox()->child("hit"));
    EXPECT_TRUE(MyVar::redflower_hit);
    EXPECT_EQ(panelBox()->frame(), 2);
    wait(100);
    EXPECT_TRUE(app().stage().locked()) << "grinding";
    settle();
    Clip* grinder = panelBox()->child("red");
    ASSERT_NE(grinder, nullptr);
    EXPECT_EQ(grinder->label(), "a3");
    EXPECT_FALSE(app().stage().locked());

    closePanel();
    press(19);
    wait(20);
    ASSERT_EQ(panelBox()->frame(), 2) << "the colour waiting keeps the grinder on its frame";
    grinder = panelBox()->child("red");
    ASSERT_EQ(grinder->label(), "a3");
    Clip* colour = grinder->child("red");
    ASSERT_TRUE(colour->visible() && colour->handCursor);
    tap(*colour);
    EXPECT_TRUE(MyVar::red_taken);
    EXPECT_FALSE(inBar(19)) << "item 19 leaves first";
    EXPECT_TRUE(inBar(11));
    EXPECT_EQ(grinder->label(), "a5");
}

// A colour used on the game board gives item 19 back, unless all three flowers have been ground.
TEST_F(RevealTest, ColourOnTheBoardGivesTheGrinderBackUntilTheLastFlower) {
    MyVar::redflower_hit = true;
    enter("main", 0, {28, 11});
    press(28);
    wait(20);
    ASSERT_EQ(at("panel")->frame(), 7);
    dragTo(11, *panelBox()->child("hit"));
    EXPECT_TRUE(MyVar::red_hit);
    settle();
    EXPECT_EQ(panelBox()->child("red")->label(), "a3");
    EXPECT_TRUE(inBar(19));
    EXPECT_FALSE(app().stage().locked());

    launch();
    MyVar::redflower_hit = MyVar::pinkflower_hit = MyVar::yellowflower_hit = true;
    enter("main", 0, {28, 12});
    press(28);
    wait(20);
    dragTo(12, *panelBox()->child("hit"));
    EXPECT_TRUE(MyVar::pink_hit);
    settle();
    EXPECT_FALSE(inBar(19)) << "the third flower is ground: no grinder any more";
}

// The grinder comes back by a flight into the bar, as a pick-up's item does: the board tells it
// ahead of the drop, not only as an item waiting beside the stage, so a front end that leaves
// parked pictures out still has it ready.
TEST_F(RevealTest, ColourHoleTellsTheGrinderItGivesBack) {
    enter("main", 0, {28, 11});
    press(28);
    wait(20);
    ASSERT_EQ(at("panel")->frame(), 7);
    PicturesAhead pictures;
    ASSERT_TRUE(pictures.follow(app(), Matrix{}));
    const std::vector<PlacedPicture>& ahead = pictures.ahead();
    const auto told = std::find_if(ahead.begin(), ahead.begin() + std::ptrdiff_t(pictures.parkedBeside()),
                                   [](const PlacedPicture& p) { return p.svg == "items/item19_ambi.svg" && p.asPlaced; });
    EXPECT_NE(told, ahead.begin() + std::ptrdiff_t(pictures.parkedBeside()));
}

// ------------------------------------------------------------------ bow and lens

TEST_F(RevealTest, LaceAloneShowsItsPartAndTheArrowMakesTheBow) {
    MyVar::lase_hit = true;
    enter("main", 0, {42, 43});
    press(42);
    wait(20);
    ASSERT_EQ(at("panel")->frame(), 6);
    EXPECT_TRUE(panelBox()->child("lase")->visible());
    EXPECT_FALSE(panelBox()->child("arrow")->visible());
    dragTo(43, *panelBox()->child("hit"));
    EXPECT_TRUE(MyVar::arrow_hit);
    EXPECT_EQ(panelBox()->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    tap(*panelBox()->child("vill"));
    EXPECT_FALSE(inBar(42)) << "the bow uses item 42 up";
    EXPECT_TRUE(inBar(60));
}

// The lens plays its reaction on every drop and comes back until the symbol lock is solved.
TEST_F(RevealTest, LensReactionRepeatsUntilTheSymbolLockIsSolved) {
    enter("main", 0, {24, 62});
    press(24);
    wait(20);
    ASSERT_EQ(at("panel")->frame(), 8);
    for (int round = 0; round < 2; ++round) {
        dragTo(62, *panelBox()->child("hit"));
        EXPECT_TRUE(MyVar::lens_hit);
        wait(100);
        EXPECT_GE(panelBox()->frame(), 2) << "round " << round;
        EXPECT_TRUE(app().stage().locked());
        settle();
        EXPECT_EQ(panelBox()->frame(), 1) << "back to the note";
        EXPECT_FALSE(app().stage().locked());
        ASSERT_TRUE(inBar(62));
        EXPECT_TRUE(barItem(62)->visible()) << "the lens comes back, round " << round;
    }
    MyVar::symboldone = true;
    dragTo(62, *panelBox()->child("hit"));
    settle();
    EXPECT_FALSE(inBar(62)) << "used up once its lock is solved";
}

}  // namespace
}  // namespace esc::test
