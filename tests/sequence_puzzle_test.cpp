// The button panel of "f2" m3 against the real game: the fourteen presses in order, out of order,
// with and without the plank's clue, the press after a correct record, the highlight and a fresh
// record on reopening.
#include <string>
#include <vector>

#include "scene_fixture.hpp"

namespace esc::test {
namespace {

// `d1` twice, `d2` five times, `d3` once, `d4` six times.
const std::vector<int> kAnswer = {1, 1, 2, 2, 2, 2, 2, 3, 4, 4, 4, 4, 4, 4};

// Every test plays through taps on the real clips and judges by two flags: `click4`, the clue
// having been seen, which a test sets itself, and `countclick`, which turns true when the panel
// accepts the record.
class SequencePuzzleTest : public SceneGame {
protected:
    // Looked up by path on each call, so after reopen() a test gets the clip that stands there
    // then.
    Clip* panel() { return at("dor3.dor.m3.box"); }
    Clip* button(int k) { return panel()->child("d" + std::to_string(k)); }
    void open() {
        enter("f2", 3);
        ASSERT_NE(panel(), nullptr);
        ASSERT_EQ(panel()->frame(), 1);
        tap(*panel()->child("cc"));
        ASSERT_EQ(panel()->frame(), 2);
    }
    void press(const std::vector<int>& buttons) {
        for (int k : buttons) {
            tap(*button(k));
            // Shorter than the 200 ms highlight, so a press can land while earlier highlights are
            // still showing.
            wait(50);
        }
    }
    // Leaves the close-up by its down arrow, enters it again and takes the cover off, which starts
    // an empty record.
    void reopen() {
        tap("dor3.Down_btn");
        wait(210);
        tap("dor3.dor.m3");
        wait(210);
        tap(*panel()->child("cc"));
    }
};

TEST_F(SequencePuzzleTest, FourteenPressesInOrderWithTheClueOpenIt) {
    MyVar::click4 = true;
    open();
    press({kAnswer.begin(), kAnswer.end() - 1});
    EXPECT_FALSE(MyVar::countclick) << "thirteen presses are not enough";
    press({kAnswer.back()});
    EXPECT_TRUE(MyVar::countclick);
    wait(100);
    EXPECT_TRUE(app().stage().locked()) << "frame 3 locks input";
    settle(2000);
    EXPECT_EQ(panel()->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    Clip* game = panel()->child("game");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->visible());
    tap(*game);
    settle(2000);
    EXPECT_TRUE(MyVar::game_taken);
    EXPECT_TRUE(inBar(28));
}

TEST_F(SequencePuzzleTest, OutOfOrderOpensNothingUntilReopened) {
    MyVar::click4 = true;
    open();
    std::vector<int> wrong = kAnswer;
    // The record begins 1, 2, 1, 2 but each button keeps its number of presses, so only the order
    // is wrong.
    std::swap(wrong[1], wrong[2]);  // `d2` before the second `d1`
    press(wrong);
    press(kAnswer);
    settle(1000);
    EXPECT_FALSE(MyVar::countclick) << "the record only grows: a wrong press spoils it";
    // From frame 1, five presses in `wrong` and five in `kAnswer` give 1 + 5 + 5 = 11.
    EXPECT_EQ(button(2)->frame(), 11) << "each press steps its button on";
    reopen();
    EXPECT_EQ(button(1)->frame(), 1);
    press(kAnswer);
    EXPECT_TRUE(MyVar::countclick) << "a fresh record";
}

TEST_F(SequencePuzzleTest, CorrectRecordWithoutTheClueIsSpoiltByTheNextPress) {
    open();
    press(kAnswer);
    EXPECT_FALSE(MyVar::countclick) << "the clue not yet seen";
    // Setting the flag opens nothing by itself: the record is judged on a press, and by then it is
    // fifteen long.
    MyVar::click4 = true;
    press({1});
    settle(1000);
    EXPECT_FALSE(MyVar::countclick) << "a fifteenth press";
    EXPECT_EQ(panel()->frame(), 2);
}

TEST_F(SequencePuzzleTest, HighlightLeaves200MsAfterEachPress) {
    open();
    Clip* d1 = button(1);
    tap(*d1);
    ASSERT_EQ(d1->filters().size(), 1u);
    // The pointer looks into the clip's own filter list, so it is read before the waits that let
    // the highlight go.
    const auto* glow = std::get_if<GlowFilter>(&d1->filters().front());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color, 0xffff00u);
    EXPECT_EQ(glow->blurX, 4);
    EXPECT_EQ(glow->blurY, 4);
    EXPECT_EQ(glow->strength, 3);
    wait(100);
    tap(*d1);
    EXPECT_EQ(d1->frame(), 3) << "both presses step the button";
    // The waits add up to 205 ms since the first press but only 105 ms since the second, so the
    // second press does not prolong the highlight.
    wait(105);
    EXPECT_TRUE(d1->filters().empty()) << "gone 200 ms after the first of the two presses";
    EXPECT_TRUE(button(2)->filters().empty());
}

TEST_F(SequencePuzzleTest, SolvedPanelOpensAtItsPickUp) {
    // Set before the scene is entered, so the panel shows its solved frame without open() or a
    // press.
    MyVar::countclick = true;
    enter("f2", 3);
    EXPECT_EQ(panel()->label(), "a3");
    EXPECT_TRUE(panel()->child("game")->visible());
}

TEST_F(SequencePuzzleTest, CoverAndButtonPressesSound) {
    const auto& played = game_.services.sound.played();
    open();
    // Calling `back()` on an empty list is undefined, so the test stops here if nothing has
    // sounded.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "cover");
    press({1});
    EXPECT_EQ(played.back(), "button");
}

}  // namespace
}  // namespace esc::test
