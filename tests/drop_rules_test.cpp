// The drop rules as a table: every rule is played against the real game. Its item dropped on its
// place in the right state applies it; the same item on the place in another state, another item
// on it, a drop while the close-up panel is open and a drop on a direct spot while a slot close-up
// is open are all misses that give the item back and set nothing.
#include <map>

#include "items/drop_rules.hpp"
#include "items/item_catalogue.hpp"
#include "scene_fixture.hpp"

namespace esc::test {
namespace {

// The examined item whose panel frame a panel rule needs.
const std::map<int, int> kExaminedOnFrame = {{3, 3}, {4, 64}, {5, 35}, {6, 42}, {7, 28}, {8, 24}, {12, 19}};

const DropRule& rule(int n) { return dropRules().at(static_cast<std::size_t>(n - 1)); }

// The flags that bring a rule's target into the state the rule asks for; `stageBefore` stops one
// stage short where the target would walk forward from any other frame it is sent to.
void prepare(const DropRule& r, bool stageBefore = false) {
    using M = MyVar;
    switch (r.number) {
    case 4: case 5: case 6: case 7: M::click1 = M::click2 = true; break;
    case 8: M::click1 = M::click2 = true, M::nail_hit = !stageBefore; break;
    case 10: M::crowbar1_hit = true; break;
    case 38: M::wood_hit = true; break;
    case 39: M::wood_hit = M::oil_hit = true; break;
    case 40: M::wood_hit = M::oil_hit = M::lamp_hit = true; break;
    default: break;
    }
    // The pieces before this one are in place, so this rule is the first of its item that holds.
    for (const DropRule& q : dropRules()) {
        if (q.number >= r.number) break;
        if (q.item == r.item && q.place == r.place && q.slot == r.slot && q.unless.defined()) q.unless.set();
    }
}

bool anySet(const DropRule& r) {
    for (const Flag& f : r.sets)
        if (f.held()) return true;
    return false;
}

class DropRuleTable : public SceneGame, public ::testing::WithParamInterface<int> {
protected:
    const DropRule& r() const { return rule(GetParam()); }

    Clip* base() {
        switch (r().place) {
        case DropPlace::Slot: return at(kContainers.at(r().scene) + ".dor.m" + std::to_string(r().slot) + ".box");
        case DropPlace::Spot: return at(kContainers.at(r().scene) + ".dor");
        case DropPlace::Panel: return at("panel.box");
        }
        return nullptr;
    }
    Clip* target() {
        Clip* b = base();
        return b && !r().target.empty() ? b->findPath(r().target) : b;
    }
    Clip* hit() {
        Clip* t = target();
        return t && !r().hit.empty() ? t->findPath(r().hit) : t;
    }

    // Sets up the rule's place with `item` (and the examined item of a panel rule) in the bar.
    void open(int item, bool panelToo = false, bool stageBefore = false) {
        prepare(r(), stageBefore);
        std::vector<int> items{item};
        int examined = r().place == DropPlace::Panel ? kExaminedOnFrame.at(r().panelFrame) : panelToo ? 3 : 0;
        if (examined) items.push_back(examined);
        std::string scene = r().place == DropPlace::Panel ? "main" : r().scene;
        enter(scene, r().place == DropPlace::Slot ? r().slot : 0, items);
        settle(500);
        if (examined) {
            press(examined);
            wait(20);
        }
    }

    void expectMiss(int item) {
        wait(20);
        EXPECT_FALSE(anySet(r())) << "rule " << r().number;
        EXPECT_TRUE(inBar(item));
        settle(400);
        ASSERT_NE(barItem(item), nullptr);
        EXPECT_TRUE(barItem(item)->visible()) << "the item is back in the bar";
        EXPECT_FALSE(app().stage().locked());
    }
};

TEST_P(DropRuleTable, RightItemOnRightStateApplies) {
    open(r().item);
    ASSERT_NE(hit(), nullptr) << "rule " << r().number << ": no hit area";
    dragTo(r().item, *hit());
    for (const Flag& f : r().sets) EXPECT_TRUE(f.held()) << "rule " << r().number;
    switch (r().ending) {
    case DropEnding::Consume:
    case DropEnding::ConsumeUnlock: EXPECT_FALSE(inBar(r().item)) << "used up"; break;
    case DropEnding::Held:
        EXPECT_TRUE(inBar(r().item));
        EXPECT_FALSE(barItem(r().item)->visible()) << "held: hidden until its use count";
        EXPECT_TRUE(app().stage().locked());
        break;
    case DropEnding::Piece: {
        const TargetStep& show = r().effect.front();
        EXPECT_TRUE(base()->findPath(show.path)->visible()) << show.path;
        break;
    }
    }
    settle();
    EXPECT_FALSE(app().stage().locked()) << "rule " << r().number << ": input unlocked at the end";
    if (r().number == 19) {
        EXPECT_EQ(root().label(), "finalpages");
    }
}

TEST_P(DropRuleTable, RightItemOnWrongStateMisses) {
    bool stageBefore = r().number == 8;  // the cupboard walks on to its hammering frame
    open(r().item, false, stageBefore);
    Clip* t = target();
    ASSERT_NE(t, nullptr);
    if (stageBefore) {
        ASSERT_NE(t->frame(), r().frame);
    } else if (r().visible) {
        t->setVisible(false);
    } else if (!r().partOnFrame1.empty()) {
        t->child(r().partOnFrame1)->stopAt(2);
    } else if (!r().label.empty()) {
        t->stopAt(t->frameOfLabel(r().label) + 1);
    } else {
        if (t->frameCount() == 1) GTEST_SKIP() << "the stick holder has one frame and no other state";
        t->stopAt(r().frame == 2 ? 3 : 2);
    }
    ads().EnabledFunc();  // the frame sent to may be the reaction's lock frame
    Clip* h = hit();
    ASSERT_NE(h, nullptr);
    dragTo(r().item, *h);
    expectMiss(r().item);
}

TEST_P(DropRuleTable, WrongItemMisses) {
    int wrong = r().item == 47 ? 25 : 47;
    open(wrong);
    ASSERT_NE(hit(), nullptr);
    dragTo(wrong, *hit());
    expectMiss(wrong);
}

class SceneDropRule : public DropRuleTable {};
class SpotDropRule : public DropRuleTable {};

TEST_P(SceneDropRule, DropWithThePanelOpenMisses) {
    open(r().item, true);
    ASSERT_TRUE(ads().vars.DragClip);
    dragTo(r().item, *hit());
    expectMiss(r().item);
}

TEST_P(SpotDropRule, DropWithACloseUpOpenMisses) {
    prepare(r());
    enter(r().scene, 1, {r().item});
    settle(500);
    ASSERT_TRUE(MyVar::HitClip);
    dragTo(r().item, *hit());
    expectMiss(r().item);
}

std::vector<int> rulesAt(std::initializer_list<DropPlace> places) {
    std::vector<int> out;
    for (const DropRule& q : dropRules())
        for (DropPlace p : places)
            if (q.place == p) out.push_back(q.number);
    return out;
}
std::string ruleName(const ::testing::TestParamInfo<int>& info) { return "rule" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(Rules, DropRuleTable, ::testing::Range(1, 68), ruleName);
INSTANTIATE_TEST_SUITE_P(Rules, SceneDropRule, ::testing::ValuesIn(rulesAt({DropPlace::Slot, DropPlace::Spot})),
                         ruleName);
INSTANTIATE_TEST_SUITE_P(Rules, SpotDropRule, ::testing::ValuesIn(rulesAt({DropPlace::Spot})), ruleName);

// The table's shape: the order the drop test relies on.
TEST(DropRuleOrder, PiecesFillTheFirstFreePartAndTheSpoonTakesD1First) {
    const auto& rules = dropRules();
    ASSERT_EQ(rules.size(), 67u);
    for (std::size_t k = 0; k < rules.size(); ++k) EXPECT_EQ(rules[k].number, static_cast<int>(k + 1));
    EXPECT_EQ(rules[3].effect.front().path, "d1");
    EXPECT_EQ(rules[6].effect.front().path, "d4");
    EXPECT_EQ(rules[30].target, "d1");
    EXPECT_EQ(rules[31].target, "d2");
}

class DropTest : public SceneGame {};

// The second nail shows part d2 wherever inside the hit area it lands.
TEST_F(DropTest, SecondNailShowsItsOwnPartAnywhereOnTheHitArea) {
    MyVar::click1 = MyVar::click2 = true;
    MyVar::NailCount = 2;
    enter("main", 4, {63});
    settle(500);
    Clip* box = at("dor1.dor.m4.box");
    ASSERT_NE(box, nullptr);
    Rect hit = box->child("hit")->stageBounds();
    dragTo(63, {hit.x + 4, hit.y + 4});
    EXPECT_TRUE(MyVar::nail1_hit);
    EXPECT_TRUE(box->child("d1")->visible());
    EXPECT_FALSE(box->child("d2")->visible());
    settle(500);
    dragTo(63, {hit.x + hit.w - 4, hit.y + hit.h - 4});
    EXPECT_TRUE(MyVar::nail2_hit);
    EXPECT_TRUE(box->child("d2")->visible());
    EXPECT_FALSE(MyVar::nail3_hit);
}

// A release while the debounce holds is held back: the drag goes on, and when the debounce clears
// that release is tested where the item was let go; a later release before then takes its place.
TEST_F(DropTest, ReleaseWithinTheDebounceIsHeldBackUntilItClears) {
    enter("main", 1, {25, 47});
    settle(500);
    Clip* hit = at("dor1.dor.m1.box.hit");
    dragTo(47, *hit);  // a miss: the debounce holds for 100 ms
    ASSERT_TRUE(ads().vars.abcdefgh);
    wait(20);
    dragTo(25, *hit);  // released 20 ms later: held back
    EXPECT_FALSE(MyVar::magnet_hit);
    EXPECT_EQ(app().stage().dragging(), at("called")) << "the proxy still follows the pointer";
    EXPECT_FALSE(app().stage().pointerShown());
    wait(100);
    EXPECT_TRUE(MyVar::magnet_hit) << "the release held back is tested once the debounce clears";
    EXPECT_FALSE(inBar(25));
    EXPECT_TRUE(app().stage().pointerShown());
}

// A stacked piece dropped nowhere counts back: the counter shows what it showed before the press.
TEST_F(DropTest, StackedItemDroppedNowhereGetsItsPieceBack) {
    MyVar::RoundCount = 2;
    enter("main", 0, {9});
    settle(500);
    dragTo(9, Point{450, 240});
    settle(500);
    EXPECT_EQ(MyVar::RoundCount, 2);
    EXPECT_EQ(barItem(9)->child("gtxt")->text(), "2");
}

// The fifth stone plays the slab right after it is consumed; four leave it on frame 1.
TEST_F(DropTest, FifthStoneCompletesTheSlab) {
    MyVar::stone1_hit = MyVar::stone2_hit = MyVar::stone3_hit = true;
    enter("main", 7, {53, 54});
    settle(500);
    Clip* box = at("dor1.dor.m7.box");
    dragTo(53, *box->child("hit"));
    EXPECT_EQ(box->frame(), 1);
    EXPECT_TRUE(box->child("d4")->visible());
    EXPECT_FALSE(MyVar::stone_hit);
    settle(300);
    dragTo(54, *box->child("hit"));
    EXPECT_TRUE(MyVar::stone_hit);
    EXPECT_GE(box->frame(), 2);
    EXPECT_TRUE(app().stage().locked()) << "the slab's reaction holds the lock";
    settle();
    EXPECT_EQ(box->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
}

// The ladder: m6 becomes pressable at once and ll disappears, in that order of steps.
TEST_F(DropTest, LadderOpensTheHighShelfAndHidesItsSpot) {
    enter("f2", 0, {32});
    settle(500);
    Clip* view = at("dor3.dor");
    Clip* m6 = view->child("m6");
    EXPECT_FALSE(m6->handCursor) << "not yet openable";
    dragTo(32, *view->child("ll"));
    EXPECT_TRUE(MyVar::ladder_hit);
    EXPECT_TRUE(m6->child("ladder")->visible());
    EXPECT_FALSE(view->child("ll")->visible());
    EXPECT_TRUE(m6->handCursor);
    EXPECT_FALSE(inBar(32));
    settle(300);
    EXPECT_FALSE(app().stage().locked());
}

// A panel rule applies in whatever scene the player is.
TEST_F(DropTest, PanelRuleAppliesInAnyScene) {
    enter("f4", 0, {49, 3});
    settle(500);
    press(3);
    wait(20);
    dragTo(49, *at("panel.box.hit"));
    EXPECT_TRUE(MyVar::spary_hit);
    settle();
    EXPECT_EQ(at("panel.box")->label(), "a3");
}

}  // namespace
}  // namespace esc::test
