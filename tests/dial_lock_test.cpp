// The five dial locks as a table against the real game: each lock's answer with and without its
// clues, the opening and its pick-up, the fresh clip after closing the close-up, and the art's dials
// holding enough faces. Then the single cases: a dial on its last face, presses after a solve.
#include <map>

#include "scene_fixture.hpp"
#include "scenes/dial_lock.hpp"

namespace esc::test {
namespace {

struct LockPlace {
    std::string scene, container;
    int slot = 0;
    std::vector<int> usedUp;  // items the solve takes off the bar
};

const std::map<std::string, LockPlace> kPlaces = {
    {"Symbol2_35", {"main", "dor1", 6, {28}}},          {"Symbol19_308", {"f1", "dor2", 3, {}}},
    {"Symbol69_413", {"f3", "dor4", 5, {62, 24}}},      {"Symbol86_438", {"f4", "dor5", 6, {65}}},
    {"Symbol111_481", {"f5", "dor6", 4, {}}},
};

const DialLockRow& lockRow(const std::string& name) {
    for (const DialLockRow& row : dialLockRows())
        if (row.frames.className == name) return row;
    throw std::logic_error("no lock " + name);
}

class LockGame : public SceneGame {
protected:
    const LockPlace* place = nullptr;
    const DialLockRow* row = nullptr;

    // Opens the lock's close-up with the items its solve uses up in the bar, and its cover.
    Clip* open(const std::string& name) {
        row = &lockRow(name);
        place = &kPlaces.at(name);
        std::vector<int> items = place->usedUp;
        items.push_back(1);  // something else in the bar, which must stay
        enter(place->scene, place->slot, items);
        Clip* lock = box();
        EXPECT_NE(lock, nullptr);
        if (!lock) return nullptr;
        EXPECT_EQ(lock->frame(), 1);
        tap(*lock->child("cc"));
        EXPECT_EQ(lock->frame(), 2);
        return lock;
    }
    Clip* box() { return at(place->container + ".dor.m" + std::to_string(place->slot) + ".box"); }
    Clip* dial(std::size_t k) { return box()->child("d" + std::to_string(k + 1)); }
    void pressDial(std::size_t k, int times = 1) {
        for (int i = 0; i < times; ++i) tap(*dial(k));
    }
    // Every dial on its answer, each pressed from frame 1; a dial whose answer is 1 is never pressed.
    void dialAnswer() {
        for (std::size_t k = 0; k < row->answers.size(); ++k) pressDial(k, row->answers[k] - dial(k)->frame());
    }
    void setClues() {
        for (const Flag& f : row->required) f.set();
    }
    void closeAndReopen() {
        tap(place->container + ".Down_btn");
        wait(210);
        tap(place->container + ".dor.m" + std::to_string(place->slot));
        wait(210);
    }
    bool solved() const { return row->frames.solved.held(); }
    Clip* pickUp() {
        const LockFrames& f = row->frames;
        return box()->child(f.pickUps.empty() ? f.pieces.front().child : f.pickUps.front().child);
    }
};

class DialLockTable : public LockGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(DialLockTable, AnswerOpensOnlyWithItsCluesAndAfterAPress) {
    Clip* lock = open(GetParam());
    ASSERT_NE(lock, nullptr);
    dialAnswer();
    EXPECT_FALSE(solved()) << "the right combination without the clues";
    EXPECT_EQ(lock->frame(), 2);

    setClues();
    wait(1000);
    EXPECT_FALSE(solved()) << "the test runs only after a dial press";

    closeAndReopen();
    lock = box();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->frame(), 1) << "a fresh clip is closed again";
    tap(*lock->child("cc"));
    for (std::size_t k = 0; k < row->answers.size(); ++k) EXPECT_EQ(dial(k)->frame(), 1) << "dials start afresh";
    dialAnswer();
    EXPECT_TRUE(solved());
    // The solve locks input; the lens's use count, which the symbol lock's solve calls, releases
    // it again until the opening locks it on frame 3.
    bool lens = GetParam() == "Symbol69_413";
    EXPECT_EQ(app().stage().locked(), !lens);
    for (int id : place->usedUp) EXPECT_FALSE(inBar(id)) << "item " << id << " used up by the solve";
    EXPECT_TRUE(inBar(1));
    for (std::size_t k = 0; k < row->answers.size(); ++k)
        EXPECT_FALSE(dial(k)->hasHandler(PointerKind::Click, "FunCall")) << "no dial reacts after the solve";

    wait(row->delayMs - 10);
    EXPECT_EQ(lock->frame(), 2) << "the opening waits for the delay";
    wait(20);
    EXPECT_GE(lock->frame(), 3);
    settle(3000);
    EXPECT_EQ(lock->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    ASSERT_NE(pickUp(), nullptr);
    EXPECT_TRUE(pickUp()->visible());
    EXPECT_TRUE(pickUp()->handCursor);
}

// Reopened after the solve, the lock shows its open frame at once; once its pick-up is taken, without it.
TEST_P(DialLockTable, SolvedLockOpensStraightAtItsPickUp) {
    row = &lockRow(GetParam());
    place = &kPlaces.at(GetParam());
    row->frames.solved.set();
    enter(place->scene, place->slot);
    EXPECT_EQ(box()->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
    ASSERT_TRUE(pickUp()->visible());
    app().stage().pointerDown(centre(*pickUp()));
    app().stage().pointerUp(centre(*pickUp()));
    settle(2000);
    int item = row->frames.pickUps.empty() ? row->frames.pieces.front().item : row->frames.pickUps.front().item;
    EXPECT_TRUE(inBar(item));
    EXPECT_FALSE(pickUp()->visible());
    launch();
    row->frames.solved.set();
    if (row->frames.pickUps.empty()) row->frames.pieces.front().marker.set();
    else row->frames.pickUps.front().taken.set();
    enter(place->scene, place->slot);
    EXPECT_EQ(box()->label(), "a3");
    EXPECT_FALSE(pickUp()->visible());
}

INSTANTIATE_TEST_SUITE_P(Locks, DialLockTable,
                         ::testing::Values("Symbol2_35", "Symbol19_308", "Symbol69_413", "Symbol86_438",
                                           "Symbol111_481"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every dial of the art has at least as many faces as its answer, and "a3" is the open frame.
TEST(DialLockArt, DialsHoldTheirAnswersAndTheOpenFrameIsLabelled) {
    ClipLibrary lib;
    ASSERT_FALSE(lib.loadDirectory(std::string(ESCAPE_ASSETS_DIR) + "/library"));
    for (const DialLockRow& row : dialLockRows()) {
        const ClassDef* def = lib.find(row.frames.className);
        ASSERT_NE(def, nullptr) << row.frames.className;
        EXPECT_EQ(def->frameOfLabel("a3"), row.frames.open()) << row.frames.className;
        for (std::size_t k = 0; k < row.answers.size(); ++k) {
            std::string name = "d" + std::to_string(k + 1);
            const ItemDef* item = nullptr;
            for (const ItemDef& it : def->items)
                if (it.name == name) item = &it;
            ASSERT_NE(item, nullptr) << row.frames.className << " " << name;
            EXPECT_GE(lib.find(item->className)->frames, row.answers[k]) << row.frames.className << " " << name;
        }
    }
}

class DialLockTest : public LockGame {};

// `d2` of the symbol lock answers 6, its last face: pressed on, it stays there and the test still
// runs, so the press that lands on the last face again opens the lock.
TEST_F(DialLockTest, DialOnItsLastFaceStaysAndStillTests) {
    Clip* lock = open("Symbol69_413");
    ASSERT_NE(lock, nullptr);
    int last = dial(1)->frameCount();
    ASSERT_EQ(last, row->answers[1]);
    pressDial(1, last + 3);
    EXPECT_EQ(dial(1)->frame(), last) << "no wrap from the last face";
    pressDial(0, row->answers[0] - 1);
    pressDial(2, row->answers[2] - 1);
    pressDial(3, row->answers[3] - 1);
    EXPECT_FALSE(solved()) << "no clue yet";
    setClues();
    pressDial(1);
    EXPECT_EQ(dial(1)->frame(), last);
    EXPECT_TRUE(solved());
}

// A press that moves a dial off its answer after the clues arrive opens nothing.
TEST_F(DialLockTest, PressMovingADialOffItsAnswerOpensNothing) {
    Clip* lock = open("Symbol19_308");
    ASSERT_NE(lock, nullptr);
    dialAnswer();
    setClues();
    pressDial(0);
    EXPECT_EQ(dial(0)->frame(), row->answers[0] + 1);
    EXPECT_FALSE(solved());
    settle(1000);
    EXPECT_EQ(lock->frame(), 2);
}

// After the solve no dial reacts: a press (with input let through) changes nothing and starts no
// second opening.
TEST_F(DialLockTest, PressesAfterASolveChangeNothing) {
    Clip* lock = open("Symbol111_481");
    ASSERT_NE(lock, nullptr);
    setClues();
    dialAnswer();
    ASSERT_TRUE(solved());
    ads().EnabledFunc();
    int before = dial(0)->frame();
    pressDial(0, 2);
    EXPECT_EQ(dial(0)->frame(), before);
    settle(3000);
    EXPECT_EQ(lock->label(), "a3");
    EXPECT_FALSE(app().stage().locked());
}

// Every press on a lock says so: the cover lifts with its sound, each dial turns with a click.
TEST_F(LockGame, CoverAndDialPressesSound) {
    const auto& played = game_.services.sound.played();
    open("Symbol19_308");
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "cover");
    pressDial(0);
    EXPECT_EQ(played.back(), "dial");
}

}  // namespace
}  // namespace esc::test
