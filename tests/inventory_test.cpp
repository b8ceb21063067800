// The inventory bar, item presses, the close-up panel and the consumption operations, played in
// the real game (tests/game_fixture.hpp): taken to "main" as a player would, and handed items the
// way hotspot clips hand them (subtakeInv and the named operations of the document class), so that
// each case starts from the bar it needs without playing the spots that give those items.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "items/consumption.hpp"
#include "items/inventory_bar.hpp"
#include "items/item_catalogue.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/pictures_ahead.hpp"
#include "shell/document.hpp"
#include "state/my_var.hpp"
#include "warmed_window.hpp"

namespace esc {
namespace {

class Inventory : public ::testing::Test {
protected:
    void SetUp() override {
        debugLog().setEcho(false);
        launch();
        toMain();
    }
    void TearDown() override { close(); }

    void launch() { game_.launch(); }
    void close() { game_.close(); }

    // Through the start-up screen and its advert, the title and the instruction screens.
    void toMain() {
        toTitle();
        tap("play_btn");
        settle();
        tap("next_btns");
        settle();
        game_.services.closeAdvert();
        ASSERT_EQ(app().root()->label(), "main");
    }

    void toTitle() {
        for (int i = 0; i < 100 && app().root()->label() != "playpage"; ++i) wait(250);
        game_.services.closeAdvert();
    }

    void wait(double ms) { game_.wait(ms); }
    // Until input is unlocked and no tween runs (at most 10 s).
    void settle() {
        for (int i = 0; i < 400 && (app().stage().locked() || app().tweens().running()); ++i) wait(25);
    }

    Application& app() { return game_.app(); }
    Ads& ads() { return Ads::of(*app().root()); }
    Clip& at(const std::string& path) {
        Clip* c = app().root()->findPath(path);
        if (!c) ADD_FAILURE() << "no clip at " << path;
        return c ? *c : *app().root();
    }
    Clip& item(int id) { return at("pannals.content." + itemClipName(id)); }
    Clip& marker(std::size_t k) { return at("pannals.content.nn" + std::to_string(k)); }
    Clip& proxy() { return at("called"); }
    Clip& panel() { return at("panel"); }
    Point centre(const std::string& path) { return at(path).stageBounds().centre(); }

    void down(const std::string& path) { app().stage().pointerDown(centre(path)); }
    void tap(const std::string& path) {
        Point p = centre(path);
        app().stage().pointerDown(p);
        app().stage().pointerUp(p);
    }
    void pressItem(int id) { down("pannals.content." + itemClipName(id)); }

    // Hands items over one after another as pick-up handlers do, each flight played out.
    void give(std::initializer_list<int> ids) {
        for (int id : ids) {
            ads().bar.subtakeInv(id);
            settle();
        }
    }
    std::vector<int> bar() {
        const auto& a = ads().vars.array;
        return {a.begin(), a.end()};
    }
    std::string text(int id) { return at("pannals.content." + itemClipName(id) + ".gtxt").text(); }

    // Every held item clip stands on the slot of its index and is shown.
    void expectLaidOut() {
        auto order = bar();
        for (std::size_t k = 0; k < order.size(); ++k) {
            Clip& c = item(order[k]);
            EXPECT_DOUBLE_EQ(c.x(), marker(k).x()) << "item " << order[k] << " at index " << k;
            EXPECT_DOUBLE_EQ(c.y(), marker(k).y()) << "item " << order[k] << " at index " << k;
            EXPECT_TRUE(c.visible()) << "item " << order[k];
        }
    }
    // The ending of a held use as the drop test applies it, before the target's animation.
    void heldUse(int id, bool& useFlag) {
        pressItem(id);
        app().stage().pointerMove({400, 240});
        app().stage().stopDrag();
        app().stage().released.unsubscribe("hitfunscheck");
        app().stage().showPointer(true);
        proxy().setAlpha(0);
        useFlag = true;
        ads().EnabledFunc();  // the target's unlock frame comes before the use-count call
    }

    test::GameInProcess game_;
};

// ------------------------------------------------------------------ the pick-up flight

TEST_F(Inventory, FirstPickUpFliesLockedForItsWholeFlightThenSlidesIntoSlotZero) {
    app().stage().pointerMove({600, 300});
    MyVar::knife_taken = true;  // as the knife's pick-up handler sets it first
    ads().bar.subtakeInv(1);
    EXPECT_EQ(bar(), std::vector<int>{1});
    EXPECT_EQ(proxy().frame(), 1);
    EXPECT_DOUBLE_EQ(proxy().x(), 600);
    EXPECT_DOUBLE_EQ(item(1).y(), 74.2);
    EXPECT_TRUE(app().stage().locked());
    auto saved = MyVar::so().get("array");
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::get<std::vector<double>>(*saved), std::vector<double>{1});

    wait(500);
    EXPECT_DOUBLE_EQ(proxy().x(), 450);
    EXPECT_DOUBLE_EQ(proxy().scaleX(), 4);
    wait(590);
    EXPECT_TRUE(app().stage().locked()) << "still flying at 1.09 s";
    wait(10);
    EXPECT_FALSE(app().stage().locked());
    EXPECT_DOUBLE_EQ(proxy().x(), -500);
    EXPECT_DOUBLE_EQ(item(1).x(), marker(0).x());
    wait(300);
    EXPECT_DOUBLE_EQ(item(1).y(), marker(0).y());
}

TEST_F(Inventory, NewestItemTakesSlotZeroAndOlderOnesMoveOn) {
    give({25, 36, 56});
    EXPECT_EQ(bar(), (std::vector<int>{56, 36, 25}));
    expectLaidOut();
}

TEST_F(Inventory, ProductTakenRemovesItsSourceAndFliesInWithEveryClipOnItsSlot) {
    give({20, 3, 30});
    ads().consumption.keyfun();  // the remover's relayout runs, then the pick-up flight, then its relayout
    ads().bar.subtakeInv(57);
    settle();
    EXPECT_EQ(bar(), (std::vector<int>{57, 30, 20}));
    EXPECT_GT(item(3).x(), Stage::kWidth);
    expectLaidOut();
}

TEST_F(Inventory, PressesDuringAFlightAreIgnored) {
    give({25});
    ads().bar.subtakeInv(36);
    wait(300);
    pressItem(25);
    EXPECT_FALSE(ads().vars.coomonboo);
    EXPECT_TRUE(item(25).visible());
    settle();
    EXPECT_EQ(bar(), (std::vector<int>{36, 25}));
}

// ------------------------------------------------------------------ scrolling

TEST_F(Inventory, ScrollStaysWithinItsFivePages) {
    Clip& content = at("pannals.content");
    tap("pannals.Down_Arr");
    EXPECT_FALSE(app().stage().locked()) << "the first page does not scroll down";
    EXPECT_DOUBLE_EQ(content.y(), 0);
    for (double expected : {-347.0, -694.0, -1041.0, -1388.0}) {
        tap("pannals.Up_Arr");
        EXPECT_TRUE(app().stage().locked());
        settle();
        EXPECT_DOUBLE_EQ(content.y(), expected);
    }
    tap("pannals.Up_Arr");
    EXPECT_FALSE(app().stage().locked()) << "the last page does not scroll up";
    EXPECT_DOUBLE_EQ(content.y(), -1388);
    tap("pannals.Down_Arr");
    settle();
    EXPECT_DOUBLE_EQ(content.y(), -1041);
}

TEST_F(Inventory, RunnerLearnsTheBarOrderAndWhichArrowRevealsAnItem) {
    for (int id : {4, 5, 6, 7, 8, 16, 17}) ads().bar.subtakeInv(id);
    settle();
    auto& inspector = app().inspector();
    EXPECT_EQ(inspector.bar(), "17,16,8,7,6,5,4");
    EXPECT_EQ(inspector.revealStep(8), "");
    EXPECT_EQ(inspector.revealStep(4), "pannals.Up_Arr") << "index 6 lies on the second page";
    EXPECT_EQ(inspector.revealStep(1), "impossible") << "not held";
    tap("pannals.Up_Arr");
    settle();
    EXPECT_EQ(inspector.revealStep(4), "");
    EXPECT_EQ(inspector.revealStep(17), "pannals.Down_Arr");
}

// ------------------------------------------------------------------ presses, the panel and drags

TEST_F(Inventory, CloseUpItemOpensThePanelOnItsFrameWithoutADrag) {
    give({2, 3});
    pressItem(2);
    EXPECT_EQ(panel().frame(), 2);
    EXPECT_DOUBLE_EQ(panel().x(), 440);
    EXPECT_DOUBLE_EQ(panel().y(), 230);
    EXPECT_TRUE(MyVar::clue1);
    EXPECT_TRUE(ads().vars.DragClip);
    EXPECT_FALSE(ads().vars.coomonboo);
    EXPECT_FALSE(app().stage().locked());
    EXPECT_EQ(app().stage().dragging(), nullptr);
    EXPECT_TRUE(item(2).visible());

    pressItem(2);  // the item already shown: nothing more
    EXPECT_EQ(panel().frame(), 2);
    EXPECT_EQ(app().stage().dragging(), nullptr);

    pressItem(3);  // another examined item while the panel shows this one is dragged
    EXPECT_EQ(app().stage().dragging(), &proxy());
    EXPECT_FALSE(item(3).visible());
    EXPECT_EQ(proxy().num("id"), 3);
    EXPECT_EQ(panel().frame(), 2);
}

TEST_F(Inventory, CloseButtonShutsThePanel) {
    give({65});
    pressItem(65);
    EXPECT_EQ(panel().frame(), 13);
    EXPECT_TRUE(MyVar::clue2);
    down("panel.btn");
    EXPECT_EQ(panel().frame(), 1);
    EXPECT_DOUBLE_EQ(panel().x(), 1500);
    EXPECT_FALSE(ads().vars.DragClip);
}

// Drawn as the window draws, with all the idle time warming wants between frames: the page of
// the item picked last (a paper just taken, an item without a page taken after it) is ready before
// its press, as is the page opened last, though another page item was picked since.
TEST_F(Inventory, PanelPagesOfTheItemsPickedAndOpenedLastAreReadyBeforeTheirPress) {
    test::WarmedWindow window;
    // Pictures rasterised inside the frame that shows the press of item `id`.
    auto rasterisedOpening = [&](int id) {
        window.frame(app());
        pressItem(id);
        EXPECT_EQ(panel().frame(), panelFrameOf(id));
        const std::size_t made = window.rasterisedIn(app());
        down("panel.btn");
        return made;
    };
    give({65, 25});
    EXPECT_EQ(rasterisedOpening(65), 0u) << "the page of the item picked last";
    give({2});
    // A squeeze of the budget drops every raster the screen does not show; warming makes again
    // what is told.
    window.renderer.pictures().setBudget(1);
    ASSERT_TRUE(window.renderer.render(app(), window.surface.get()));
    window.renderer.pictures().setBudget(PictureCache::screenBudget(800, 480));
    EXPECT_EQ(rasterisedOpening(65), 0u) << "the page opened last";
}

TEST_F(Inventory, DragLocksInputHidesTheItemAndIgnoresFurtherPresses) {
    give({25, 36});
    app().stage().pointerMove({0, 0});
    pressItem(36);
    EXPECT_TRUE(ads().vars.coomonboo);
    EXPECT_TRUE(app().stage().locked());
    EXPECT_FALSE(app().stage().pointerShown());
    EXPECT_FALSE(item(36).visible());
    EXPECT_EQ(proxy().frame(), 36);
    EXPECT_TRUE(app().stage().released.subscribed("hitfunscheck"));
    app().stage().pointerMove({300, 200});
    EXPECT_DOUBLE_EQ(proxy().x(), 300) << "the proxy's centre follows the pointer";

    PointerEvent press{.kind = PointerKind::Down, .target = &item(25), .currentTarget = &item(25), .stage = {}};
    ads().selection.pannalscontentclicks(press);  // input is locked: only code could deliver it
    EXPECT_TRUE(item(25).visible()) << "a press during a drag is ignored";
    EXPECT_EQ(proxy().frame(), 36);
}

TEST_F(Inventory, ReturnToBarShowsEveryHeldClipAndUnlocksAfterItsStep) {
    give({25, 36, 56});
    pressItem(36);
    app().stage().pointerMove({500, 300});
    ads().selection.allhidefun();
    EXPECT_TRUE(app().stage().pointerShown());
    EXPECT_FALSE(ads().vars.coomonboo);
    EXPECT_EQ(app().stage().dragging(), nullptr);
    EXPECT_FALSE(app().stage().released.subscribed("hitfunscheck"));
    EXPECT_TRUE(app().stage().locked());
    wait(10);
    EXPECT_FALSE(app().stage().locked());
    EXPECT_DOUBLE_EQ(proxy().x(), 1500);
    for (int id = 1; id <= kItemCount; ++id) EXPECT_TRUE(item(id).visible()) << id;
    EXPECT_EQ(bar(), (std::vector<int>{56, 36, 25}));
    expectLaidOut();
}

// An item dragged out of the bar is listed ready for its return among what one step shows, not
// with the hidden pictures after the screens two away, which a full budget never reaches.
TEST_F(Inventory, ADraggedItemIsListedAheadForItsReturnToTheBar) {
    give({25, 36});
    pressItem(36);
    app().stage().pointerMove({500, 300});
    ASSERT_FALSE(item(36).visible());
    PicturesAhead pictures;
    ASSERT_TRUE(pictures.follow(app(), Matrix{}));
    const auto& ahead = pictures.ahead();
    const Clip& picture = *item(36).children().front();
    const auto icon = std::find_if(ahead.begin(), ahead.end(), [&](const PlacedPicture& p) {
        return p.svg == picture.svg() && p.matrix == picture.stageMatrix();
    });
    ASSERT_NE(icon, ahead.end());
    EXPECT_LT(std::size_t(icon - ahead.begin()), pictures.twoScreensAway().first);
}

TEST_F(Inventory, ConsumeAtOnceClosesTheGap) {
    give({25, 36, 56});
    pressItem(36);
    ads().selection.coomonremo();
    EXPECT_FALSE(ads().vars.coomonboo);
    EXPECT_TRUE(app().stage().locked()) << "the drop rule unlocks, not the ending";
    EXPECT_TRUE(app().stage().pointerShown());
    EXPECT_DOUBLE_EQ(proxy().x(), 1500);
    EXPECT_DOUBLE_EQ(item(36).x(), -500);
    EXPECT_FALSE(item(36).visible());
    ads().EnabledFunc();
    settle();
    EXPECT_EQ(bar(), (std::vector<int>{56, 25}));
    expectLaidOut();
}

// ------------------------------------------------------------------ stacked items

TEST_F(Inventory, StackedItemPressedKeepsItsClipWhilePiecesAreLeft) {
    give({9});
    MyVar::RoundCount = 3;
    ads().bar.RoundtextFun();
    pressItem(9);
    EXPECT_EQ(text(9), "2");
    EXPECT_TRUE(item(9).visible());
    ads().bar.RoundCountFun2();  // a miss gives the piece back
    ads().selection.allhidefun();
    settle();
    EXPECT_EQ(text(9), "3");

    MyVar::RoundCount = 1;
    pressItem(9);
    EXPECT_EQ(text(9), "0");
    EXPECT_FALSE(item(9).visible());
}

TEST_F(Inventory, PiecesFlyInFullThenShortAndPlacingTheLastRemovesTheStack) {
    auto piece = app().create("ItemsHitArea", "round_1");
    auto second = app().create("ItemsHitArea", "round_2");
    piece->on(PointerKind::Down, "round1CountFun", [](PointerEvent&) {});
    pickUpPiece(9, MyVar::round1, *piece, "round1CountFun");
    EXPECT_EQ(MyVar::round1, 1);
    EXPECT_FALSE(piece->visible());
    EXPECT_FALSE(piece->hasHandler(PointerKind::Down, "round1CountFun"));
    EXPECT_EQ(text(9), "1");
    EXPECT_EQ(bar(), std::vector<int>{9});
    settle();

    pickUpPiece(9, MyVar::round2, *second, "round2CountFun");
    EXPECT_TRUE(app().stage().locked()) << "the short flight";
    EXPECT_EQ(text(9), "1") << "the text changes when the short flight lands";
    wait(700);
    EXPECT_FALSE(app().stage().locked());
    EXPECT_EQ(text(9), "2");
    EXPECT_EQ(bar(), std::vector<int>{9}) << "one slot however many pieces";

    // First piece placed: the stack stays with one left.
    pressItem(9);
    MyVar::round1_hit = true;
    ads().selection.allhidefun();
    ads().consumption.RoundTakeFun();
    ads().consumption.Round_Fun();
    settle();
    EXPECT_EQ(bar(), std::vector<int>{9});
    EXPECT_EQ(text(9), "1");
    EXPECT_FALSE(MyVar::round_hit);

    pressItem(9);
    MyVar::round2_hit = true;
    ads().selection.allhidefun();
    ads().consumption.RoundTakeFun();
    ads().consumption.Round_Fun();
    settle();
    EXPECT_TRUE(bar().empty());
    EXPECT_DOUBLE_EQ(item(9).x(), 1500);
    EXPECT_TRUE(MyVar::round_hit);
}

TEST_F(Inventory, LastNailInHandPlacedLeavesTheBarWhileOthersStillLie) {
    MyVar::NailCount = 1;
    give({63, 25});
    pressItem(63);
    EXPECT_FALSE(item(63).visible());
    MyVar::nail1_hit = true;
    ads().selection.allhidefun();
    ads().consumption.NailTakeFun();
    settle();
    EXPECT_EQ(bar(), std::vector<int>{25});

    auto piece = app().create("ItemsHitArea", "nail_2");
    pickUpPiece(63, MyVar::nail2, *piece, "nail2CountFun");
    EXPECT_EQ(text(63), "1");
    settle();
    EXPECT_EQ(bar(), (std::vector<int>{63, 25}));
    expectLaidOut();
}

// ------------------------------------------------------------------ use counts and removers

TEST_F(Inventory, KnifeComesBackAfterThreeUsesAndLeavesAfterTheFourth) {
    give({25, 1});
    bool* uses[] = {&MyVar::knife1_hit, &MyVar::knife2_hit, &MyVar::knife3_hit, &MyVar::knife4_hit};
    for (int use = 0; use < 4; ++use) {
        heldUse(1, *uses[use]);
        EXPECT_FALSE(item(1).visible());
        ads().consumption.knifefun();
        settle();
        EXPECT_FALSE(ads().vars.coomonboo);
        EXPECT_FALSE(app().stage().locked());
        if (use < 3) {
            EXPECT_TRUE(item(1).visible()) << "after use " << use + 1;
            EXPECT_EQ(bar(), (std::vector<int>{1, 25}));
        }
    }
    EXPECT_EQ(bar(), std::vector<int>{25});
    EXPECT_DOUBLE_EQ(item(1).x(), 1500);
    expectLaidOut();
    // The transparent proxy left where the knife was dropped must not take the next press there.
    EXPECT_NE(app().stage().targetAt({400, 240}), &proxy());

    // Examining item 42 opens the panel without moving the proxy: no copy of the proxy may
    // show over the panel.
    give({42});
    pressItem(42);
    EXPECT_EQ(panel().frame(), 6);
    const Rect shown = proxy().stageBounds();
    EXPECT_TRUE(proxy().alpha() == 0 || shown.x >= 800 || shown.x + shown.w <= 0)
        << "the proxy shows at " << shown.x << "," << shown.y;
}

TEST_F(Inventory, LensReturnsUntilTheSymbolLockIsSolvedWhichRemovesLensAndNote) {
    give({24, 62});
    for (int use = 0; use < 2; ++use) {
        heldUse(62, MyVar::lens_hit);
        ads().consumption.lensfun();
        settle();
        EXPECT_TRUE(item(62).visible());
        EXPECT_EQ(bar(), (std::vector<int>{62, 24}));
    }
    MyVar::symboldone = true;
    ads().consumption.lensfun();
    ads().consumption.notefun();
    settle();
    EXPECT_TRUE(bar().empty());
    EXPECT_FALSE(app().stage().locked());
}

TEST_F(Inventory, ItemNineteenLeavesForEachColourAndComesBackUntilTheThirdFlower) {
    give({28, 19});
    ads().consumption.stonefun();  // the red colour taken from its close-up
    EXPECT_EQ(bar(), std::vector<int>{28});
    MyVar::redflower_hit = true;
    ads().consumption.addfun();  // the red used on item 28's close-up
    settle();
    EXPECT_EQ(bar(), (std::vector<int>{19, 28}));
    expectLaidOut();

    ads().consumption.stonefun();
    MyVar::pinkflower_hit = MyVar::yellowflower_hit = true;
    ads().consumption.addfun();
    settle();
    EXPECT_EQ(bar(), std::vector<int>{28});
}

TEST_F(Inventory, EachRemoverTakesItsOwnItem) {
    struct Row {
        void (Consumption::*remover)();
        int id;
    };
    const Row rows[] = {{&Consumption::keyfun, 3},      {&Consumption::kambifun, 64},  {&Consumption::hookfun, 35},  {&Consumption::arrowfun, 42},
                        {&Consumption::bugetfun, 23},   {&Consumption::boxfun, 46},    {&Consumption::bottlefun, 45}, {&Consumption::stonefun, 19},
                        {&Consumption::cluefun, 2},     {&Consumption::notefun, 24},   {&Consumption::gamefun, 28},   {&Consumption::paperfun, 65},
                        {&Consumption::obj38TakeFun, 38}, {&Consumption::obj44TakeFun, 44}, {&Consumption::obj61TakeFun, 61}};
    for (const Row& r : rows) ads().vars.array.push_back(r.id);
    for (const Row& r : rows) {
        (ads().consumption.*r.remover)();
        auto order = bar();
        EXPECT_EQ(std::count(order.begin(), order.end(), r.id), 0) << r.id;
        EXPECT_DOUBLE_EQ(item(r.id).x(), 1500) << r.id;
    }
    EXPECT_TRUE(bar().empty());
}

// ------------------------------------------------------------------ resume

TEST_F(Inventory, ResumedBarStandsOnItsSlotsAtOnceWithTheSavedCounts) {
    give({25});
    ads().saveFun();
    MyVar::so().set("array", std::vector<double>{63, 9, 2, 44, 30, 21});
    // The pick-ups that put them there.
    for (const char* picked : {"round1", "round2", "nail1", "nail2", "nail4", "stick3"}) MyVar::so().set(picked, 1.0);
    for (const char* taken : {"paper_taken", "crowbar_taken", "rice_taken"}) MyVar::so().set(taken, true);
    MyVar::so().set("RoundCount", 2.0);
    MyVar::so().set("NailCount", 3.0);
    MyVar::so().set("StickCount", 1.0);
    MyVar::so().set("lastFrame", 5.0);
    MyVar::so().flush();
    close();
    launch();
    toTitle();
    tap("loadbtn");
    EXPECT_EQ(app().root()->label(), "f1");
    EXPECT_EQ(bar(), (std::vector<int>{63, 9, 2, 44, 30, 21}));
    expectLaidOut();  // no wait: the restore places them
    EXPECT_EQ(text(9), "2");
    EXPECT_EQ(text(63), "3");
    EXPECT_EQ(text(21), "1");
    EXPECT_EQ(text(10), "0");
    EXPECT_GT(item(25).x(), Stage::kWidth) << "not in the saved order";
}

}  // namespace
}  // namespace esc
