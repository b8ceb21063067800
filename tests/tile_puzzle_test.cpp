// The tile-move puzzle of "f5" m6 against the real game: the start layout, the direction of each
// kind of move, the moves that undo each other, no input while tiles slide, `reset`, the goal
// without and with the paper's clue, and a whole solution played by button presses.
#include <array>
#include <string>
#include <vector>

#include "scene_fixture.hpp"
#include "scenes/tile_puzzle.hpp"

namespace esc::test {
namespace {

// A solution from the start layout, found by a beam search over the moves; the scenario script
// tile_puzzle.play plays the same presses.
const std::vector<int> kSolution = {16, 19, 3, 22, 7, 11, 15, 22, 3, 21, 6, 20, 20, 2,
                                    21, 11, 21, 21, 21, 20, 2, 21, 20, 12, 19, 14, 19, 5};

using Faces = std::vector<int>;

class TilePuzzleTest : public SceneGame {
protected:
    Clip* host() { return at("dor6.dor.m6.box"); }
    Clip* grid() { return host()->child("grid"); }
    Clip* tile(int n) { return grid()->child("m" + std::to_string(n)); }
    Faces faces(int upTo = 36) {
        Faces out;
        for (int n = 1; n <= upTo; ++n) out.push_back(tile(n)->frame());
        return out;
    }
    static Faces start(int upTo = 36) { return {tileStartFaces().begin(), tileStartFaces().begin() + upTo}; }
    static int startFace(int n) { return tileStartFaces()[static_cast<std::size_t>(n - 1)]; }

    // The close-up open with the paper (item 2) in the bar, its cover pressed.
    void open() {
        enter("f5", 6, {2});
        ASSERT_NE(host(), nullptr);
        ASSERT_EQ(host()->frame(), 1);
        tap(*host()->child("cc"));
        ASSERT_EQ(host()->frame(), 2);
        ASSERT_NE(grid(), nullptr);
    }
    void press(int button) { tap(*grid()->child("r" + std::to_string(button))); }
    void shift(int button) {
        press(button);
        wait(kSlideMs + 10);
    }
    void shift(const std::vector<int>& buttons) {
        for (int b : buttons) shift(b);
    }
    void reset() {
        tap(*grid()->child("reset"));
        wait(10);
    }
};

TEST_F(TilePuzzleTest, GridStartsFromTheStartLayoutOnEveryOpening) {
    open();
    EXPECT_EQ(faces(kTileCount), start(kTileCount));
    shift(1);
    tap("dor6.Down_btn");
    wait(210);
    tap("dor6.dor.m6");
    wait(210);
    EXPECT_EQ(host()->frame(), 1) << "the cover again";
    tap(*host()->child("cc"));
    EXPECT_EQ(faces(), start());
}

// Each kind of move, once from the start layout: which way the line cycles.
TEST_F(TilePuzzleTest, EachMoveCyclesItsLineOneTile) {
    open();
    struct Case {
        int button;
        std::vector<std::pair<int, int>> tileTakesFrom;  // tile, the tile whose start face it shows
    };
    const std::vector<Case> cases = {
        {1, {{1, 10}, {10, 19}, {19, 28}, {28, 1}}},    // column 1 toward row 1
        {13, {{4, 31}, {13, 4}, {22, 13}, {31, 22}}},   // column 4 toward row 4
        {19, {{10, 18}, {11, 10}, {18, 17}}},           // row 2 toward its 9th tile
        {20, {{19, 27}, {20, 19}, {27, 26}}},           // row 3 likewise
        {21, {{10, 11}, {17, 18}, {18, 10}}},           // row 2 toward its 1st tile
        {22, {{19, 20}, {26, 27}, {27, 19}}},           // row 3 likewise
    };
    for (const Case& c : cases) {
        shift(c.button);
        for (auto [t, from] : c.tileTakesFrom) EXPECT_EQ(tile(t)->frame(), startFace(from)) << "r" << c.button << " m" << t;
        int others = 0;
        for (int n = 1; n <= 36; ++n) others += tile(n)->frame() != startFace(n);
        EXPECT_LE(others, c.button <= 18 ? 4 : 9) << "r" << c.button << " moves only its line";
        reset();
        ASSERT_EQ(faces(), start()) << "reset after the slide";
    }
}

TEST_F(TilePuzzleTest, MovesThatUndoEachOther) {
    open();
    std::vector<std::vector<int>> identities = {{3, 3, 3, 3}, {12, 12, 12, 12}, std::vector<int>(9, 19),
                                                std::vector<int>(9, 22), {19, 21}, {20, 22}, {21, 19}};
    for (int j = 1; j <= 9; ++j) identities.push_back({j, 9 + j});
    for (const auto& moves : identities) {
        shift(moves);
        EXPECT_EQ(faces(), start()) << "moves from r" << moves.front() << ", " << moves.size() << " presses";
        reset();
    }
}

// While tiles slide the grid takes no pointer input, `reset` included; the tiles end where they began.
TEST_F(TilePuzzleTest, NoInputWhileTilesSlide) {
    open();
    Clip* m1 = tile(1);
    double x = m1->x(), y = m1->y();
    press(1);
    wait(250);
    EXPECT_FALSE(grid()->takesPointer);
    EXPECT_LT(m1->y(), y) << "row 1 slides up, toward the edge";
    reset();
    press(2);
    wait(260);
    EXPECT_TRUE(grid()->takesPointer);
    EXPECT_EQ(m1->x(), x);
    EXPECT_EQ(m1->y(), y) << "back to its place, with the face passed along";
    Faces after = faces();
    EXPECT_EQ(after[0], startFace(10));
    EXPECT_EQ(after[1], startFace(2)) << "the second press started no move";
    EXPECT_EQ(tile(46)->frame(), after[0]) << "the edge beyond row 4 shows the face that wraps next";
    wait(600);
    EXPECT_EQ(faces(), after);
}

TEST_F(TilePuzzleTest, SolvedGridWaitsForTheClueThenTheNextPressOpens) {
    open();
    shift(kSolution);
    for (int n = 1; n <= 27; ++n) ASSERT_EQ(tile(n)->frame(), tileGoalFace(n)) << "m" << n;
    EXPECT_FALSE(MyVar::puzzle) << "the paper's clue not yet seen";
    EXPECT_EQ(host()->frame(), 2);
    EXPECT_TRUE(inBar(2));

    MyVar::clue1 = true;
    press(7);  // moves the grid out of order, but its first arrival sees the ordered faces
    wait(kSlideMs + 10);
    EXPECT_TRUE(MyVar::puzzle);
    EXPECT_FALSE(inBar(2)) << "the paper is used up";
    EXPECT_TRUE(app().stage().locked());
    wait(kOpenDelayMs - 20);
    EXPECT_EQ(host()->frame(), 2);
    wait(40);
    EXPECT_GE(host()->frame(), 3);
    settle(3000);
    EXPECT_EQ(host()->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    Clip* spray = host()->child("spary");
    ASSERT_TRUE(spray->visible());
    tap(*spray);
    settle(2000);
    EXPECT_TRUE(MyVar::spary_taken);
    EXPECT_TRUE(inBar(49));
}

TEST_F(TilePuzzleTest, SolutionPlayedWithTheClueOpensAtItsLastMove) {
    MyVar::clue1 = true;
    open();
    shift({kSolution.begin(), kSolution.end() - 1});
    EXPECT_FALSE(MyVar::puzzle);
    press(kSolution.back());
    wait(kSlideMs - 10);
    EXPECT_FALSE(MyVar::puzzle) << "still sliding";
    wait(20);
    EXPECT_TRUE(MyVar::puzzle);
    settle(3000);
    EXPECT_EQ(host()->label(), "a3");
}

TEST_F(TilePuzzleTest, SolvedHostShowsTheSprayUntilTaken) {
    MyVar::puzzle = true;
    enter("f5", 6);
    EXPECT_EQ(host()->label(), "a3");
    EXPECT_TRUE(host()->child("spary")->visible());
    launch();
    MyVar::puzzle = MyVar::spary_taken = true;
    enter("f5", 6);
    EXPECT_EQ(host()->label(), "a3");
    EXPECT_FALSE(host()->child("spary")->visible());
}

TEST_F(TilePuzzleTest, CoverAndShiftButtonPressesSound) {
    const auto& played = game_.services.sound.played();
    open();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "cover");
    press(1);
    EXPECT_EQ(played.back(), "slide");
}

}  // namespace
}  // namespace esc::test
