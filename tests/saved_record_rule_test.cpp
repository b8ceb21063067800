// The rule every saved game is read through (state/saved_game.hpp, items/holdings.hpp): damaged and
// out-of-range records, each with what the continued game gets, and a record the game itself
// writes left exactly as it is.
#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "items/holdings.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/store/memory_store.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"
#include "json_bridge.hpp"
#include "state/state_table.hpp"

namespace esc {
namespace {

// Merges several lambdas into one callable. The using declaration brings each base's call operator
// into a single overload set, so std::visit can pick a handler by argument type. An exact pointer
// type such as bool* wins over a generic auto* handler, which takes whatever is left.
template <class... F>
struct Overloads : F... {
    using F::operator()...;
};
// Deduces the closure types from the braces in Overloads{...}; closure types have no names that
// could be written out by hand.
template <class... F>
Overloads(F...) -> Overloads<F...>;

using Keys = std::vector<std::pair<std::string, StoreValue>>;
using Expected = std::vector<std::pair<std::string, nlohmann::json>>;
using Ids = std::vector<double>;

// One damaged record and the fields to check after loading it. Fields that `after` leaves out are
// not compared, so a case has to name each effect it is about.
struct Case {
    const char* what;
    Keys record;
    Expected after;
    bool mended = true;  // a line in the debug log says what was mended
};

// GoogleTest finds this by argument-dependent lookup and prints the description when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// The parentheses matter: Ids(500, 1.0) is 500 copies of item 1, while braces would make a list of
// the two numbers 500 and 1.
Ids manyKnives() { return Ids(500, 1.0); }

// Counts are worked out from the markers. In the huge-count case, stick1 and stick2 are picked up
// and stick1_hit marks one as placed, so 2 - 1 = 1 stick is in hand and 1e300 becomes 1. An empty
// bar is spelled json::array(), because an empty brace pair would give null and not compare equal
// to an empty list. Whole numbers here match stored doubles, since the JSON library compares
// numbers by value.
const Case kCases[] = {
    {"an id twice in the bar is kept once",
     {{"array", Ids{1, 1, 9, 9, 2}}, {"knife_taken", true}, {"paper_taken", true}, {"round1", 1.0}, {"RoundCount", 1.0}},
     {{"array", {1, 9, 2}}, {"RoundCount", 1}}},
    {"an oversize bar keeps what the flags hold", {{"array", manyKnives()}, {"knife_taken", true}}, {{"array", {1}}}},
    {"an item in the bar that was never picked up goes; its pick-up is offered again",
     {{"array", Ids{1, 2, 9, 1}}, {"paper_taken", true}, {"round2", 1.0}, {"RoundCount", 1.0}},
     {{"array", {2, 9}}, {"knife_taken", false}}},
    {"an item picked up and still needed comes into the bar at the front",
     {{"array", Ids{2}}, {"knife_taken", true}, {"paper_taken", true}},
     {{"array", {1, 2}}}},
    {"the knife after its fourth use is gone",
     {{"array", Ids{1}}, {"knife_taken", true}, {"knife1_hit", true}, {"knife2_hit", true}, {"knife3_hit", true},
      {"knife4_hit", true}},
     {{"array", nlohmann::json::array()}}},
    {"a lowest-number count follows the pieces in hand",
     {{"array", Ids{9}}, {"round1", 1.0}, {"RoundCount", -9223372036854775808.0}},
     {{"RoundCount", 1}, {"array", {9}}}},
    {"a negative count with no piece picked up takes the item out",
     {{"array", Ids{63}}, {"NailCount", -5.0}},
     {{"NailCount", 0}, {"array", nlohmann::json::array()}}},
    {"a huge count is the pieces in hand",
     {{"array", Ids{21}}, {"stick1", 1.0}, {"stick2", 1.0}, {"stick1_hit", true}, {"StickCount", 1e300}},
     {{"StickCount", 1}, {"array", {21}}}},
    {"a piece marker other than 0 or 1 lies in its scene",
     {{"symbol2", 7.0}, {"symbol3", 0.5}, {"SymbolCount", 2.0}},
     {{"symbol2", 0}, {"symbol3", 0}, {"SymbolCount", 0}}},
    {"a placed piece was picked up",
     {{"round1_hit", true}},
     {{"round1", 1}, {"round2", 0}, {"RoundCount", 0}, {"round_hit", false}}},
    {"a set with every piece placed is complete",
     {{"round1", 1.0}, {"round2", 1.0}, {"round1_hit", true}, {"round2_hit", true}, {"RoundCount", 1.0},
      {"array", Ids{9}}},
     {{"round_hit", true}, {"RoundCount", 0}, {"array", nlohmann::json::array()}}},
    {"a complete set had every piece placed",
     {{"nail_hit", true}, {"nail2", 1.0}, {"NailCount", 1.0}, {"array", Ids{63}}},
     {{"nail1_hit", true}, {"nail4_hit", true}, {"nail1", 1}, {"nail4", 1}, {"NailCount", 0},
      {"array", nlohmann::json::array()}}},
    {"the five stones placed complete their slab",
     {{"stone1_hit", true}, {"stone2_hit", true}, {"stone3_hit", true}, {"stone4_hit", true}, {"stone5_hit", true}},
     {{"stone_hit", true}, {"stone3_taken", true}}},
    {"a complete wood pile had its four woods",
     {{"wood_hit", true}, {"array", Ids{4}}, {"wood1_taken", true}},
     {{"wood3_hit", true}, {"wood3_taken", true}, {"array", nlohmann::json::array()}}},
    {"both spoons in their holes open the box", {{"spoon1_hit", true}, {"spoon2_hit", true}},
     {{"spoon_hit", true}, {"spoon_taken", true}, {"array", nlohmann::json::array()}}},
    {"a colour used was taken; item 19 is back after it",
     {{"ambi_taken", true}, {"red_hit", true}, {"redflower_hit", true}, {"flower1_taken", true}},
     {{"red_taken", true}, {"array", {19}}}},
    {"item 19 is out while a colour taken from it is unused",
     {{"ambi_taken", true}, {"red_taken", true}, {"redflower_hit", true}, {"array", Ids{19, 11}}},
     {{"array", {11}}}},
    {"item 19 stays out after the third colour",
     {{"ambi_taken", true}, {"red_taken", true}, {"pink_taken", true}, {"yellow1_taken", true}, {"red_hit", true},
      {"pink_hit", true}, {"yellow1_hit", true}, {"array", Ids{19}}},
     {{"array", nlohmann::json::array()}}},
    {"an examined item goes with its product; the lens and the note with their lock",
     {{"array", Ids{57, 3, 62, 24}}, {"key_taken", true}, {"key1_taken", true}, {"lens_taken", true},
      {"note_taken", true}, {"symboldone", true}},
     {{"array", {57}}}},
    {"reserved ids never enter the bar", {{"array", Ids{14, 15}}}, {{"array", nlohmann::json::array()}}},
    {"a negative clock starts from nothing",
     {{"timerunss", -5.0}, {"min", std::string("00")}, {"sec", std::string("-5")}, {"score", -35.0}},
     {{"timerunss", 0}, {"min", "0"}, {"sec", "0"}, {"score", 0}}},
    {"a clock and score at the int's end stand at the most the clock counts",
     {{"timerunss", 2147483647.0}, {"score", 2147483647.0}},
     {{"timerunss", kMostPlaySeconds}, {"score", kMostPlaySeconds * kPointsPerSecond},
      {"min", clockDigits(kMostPlaySeconds / 60)}, {"sec", clockDigits(kMostPlaySeconds % 60)}}},
    {"the clock text follows the seconds counted",
     {{"timerunss", 65.0}, {"min", std::string("5")}, {"sec", std::string("xx")}, {"score", 455.0}},
     {{"min", "01"}, {"sec", "05"}, {"score", 455}}},
    {"no slot open: HitClip is false", {{"TopCount", 0.0}, {"HitClip", true}}, {{"HitClip", false}}},
    {"a slot open: HitClip is true", {{"TopCount", 3.0}, {"HitClip", false}}, {{"TopCount", 3}, {"HitClip", true}}},
    {"a slot that does not exist is no slot", {{"TopCount", 12.0}, {"HitClip", true}}, {{"TopCount", 0}, {"HitClip", false}}},
    {"part of a slot is no slot", {{"TopCount", 2.5}}, {{"TopCount", 0}, {"HitClip", false}}},
    {"a countdown below 1 starts afresh", {{"timeCnt", -4.0}}, {{"timeCnt", 600}}},
    {"a countdown above 600 starts afresh", {{"timeCnt", 1e9}}, {{"timeCnt", 600}}},
    {"a countdown in range goes on", {{"timeCnt", 250.0}}, {{"timeCnt", 250}}, false},
    {"a frame that is no scene continues in \"main\"", {{"lastFrame", 2.0}}, {{"lastFrame", 4}}},
    {"a frame past the scenes continues in \"main\"", {{"lastFrame", 12.0}}, {{"lastFrame", 4}}},
};

// The fields of MyVar are static and outlive a test, so each case starts and ends with a reset;
// the store and the ShellVars are new for each case.
class SavedRecordRule : public ::testing::TestWithParam<Case> {
protected:
    // Clearing the log's memory makes the later search for a mend line see only what this case
    // logged.
    void SetUp() override {
        debugLog().setEcho(false);
        debugLog().clearMemory();
        MyVar::resetProcess();
    }
    void TearDown() override { MyVar::resetProcess(); }

    // Must stay above `record`: members are initialised in declaration order, and `record` refers
    // to a store opened from this provider.
    MemoryStoreProvider stores;
    Store& record = stores.open("tarnwick");
    ShellVars vars;
};

TEST_P(SavedRecordRule, DamagedRecordContinuesAsAWinnableGame) {
    const Case& c = GetParam();
    // Valid values for the scene and the countdown, so that neither adds a mend of its own. The
    // case with timeCnt 250 depends on this, as it expects no mend line at all.
    record.set("lastFrame", 6.0);
    record.set("timeCnt", 300.0);
    // Written after the two defaults, so a case that names lastFrame or timeCnt replaces them.
    for (const auto& [key, value] : c.record) record.set(key, value);
    loadFun(vars, record, settleRecord);
    for (const auto& [name, expected] : c.after) EXPECT_EQ(test::varJson(vars, name), expected) << name;
    // Compared with the expected flag instead of just required, so a mend reported for a sound
    // record fails as well.
    EXPECT_EQ(debugLog().contains("saved game: mended: "), c.mended) << "each mend is logged";
}

// Test names may not contain spaces or punctuation, which rules out the descriptions. The index is
// used instead, giving record0, record1 and so on; inserting a case in the middle renames those
// after it.
std::string caseName(const ::testing::TestParamInfo<Case>& info) { return "record" + std::to_string(info.index); }

INSTANTIATE_TEST_SUITE_P(Records, SavedRecordRule, ::testing::ValuesIn(kCases), caseName);

// A record as the game writes it at rest (every kind of item held, pieces part placed, a slot
// open, the clock running) goes through the rule both ways untouched.
TEST(SavedRecordRuleAtRest, ARecordTheGameWritesIsLeftAsItIs) {
    debugLog().setEcho(false);
    debugLog().clearMemory();
    MyVar::resetProcess();
    MemoryStoreProvider stores;
    Store& record = stores.open("tarnwick");
    ShellVars vars;
    vars.once = true;
    vars.timeCnt = 412;
    // 3725 seconds are 62 minutes and 5 seconds. This has to be set before setClockText, which
    // writes the minute and second texts to match.
    vars.timerunss = 3725;
    setClockText(vars);
    vars.score = 3725 * kPointsPerSecond;
    MyVar::lastFrame = 7;
    MyVar::TopCount = 2;
    MyVar::HitClip = true;
    // One use out of four, so the knife is still held and item 1 belongs in the bar below.
    MyVar::knife_taken = MyVar::knife1_hit = true;
    MyVar::paper_taken = MyVar::key_taken = MyVar::ambi_taken = MyVar::lens_taken = true;
    MyVar::bowl_taken = MyVar::bowl_hit = MyVar::rice_taken = true;
    // Two pieces picked up and one placed leave 2 - 1 = 1 in hand, which is why RoundCount is 1
    // and item 9 is in the bar. The single nail with item 63 follows the same sum.
    MyVar::round1 = MyVar::round2 = 1;
    MyVar::round1_hit = true;
    MyVar::RoundCount = 1;
    MyVar::nail3 = 1;
    MyVar::NailCount = 1;
    vars.array = {63, 30, 62, 19, 9, 3, 2, 1};
    // Taken before the save, so it serves twice: to show that saving changes nothing live, and as
    // the target for the loaded state.
    const auto written = test::dumpJson(vars);

    saveFun(vars, record, settleRecord);
    EXPECT_EQ(test::dumpJson(vars), written) << "the save leaves the live state alone";
    // Wipes the static fields, so that what is read back has to come from the record and not from
    // values left over from the save.
    MyVar::resetProcess();
    ShellVars read;
    loadFun(read, record, settleRecord);
    // Set by hand on both sides, so this field cannot make the two dumps differ.
    read.once = true;
    EXPECT_EQ(test::dumpJson(read), written);
    // The log was cleared once at the start, so this check and the next cover the save as well as
    // the load.
    EXPECT_FALSE(debugLog().contains("mended")) << "nothing to mend";
    EXPECT_FALSE(debugLog().contains("settled")) << "nothing to settle";
    MyVar::resetProcess();
}

// Records of random values in every field (a fixed seed): once read through the rule, the state is
// at rest (the rule finds nothing more to change) and the bar holds each held item exactly once.
TEST(SavedRecordRuleAtRest, AnyRecordReadThroughTheRuleIsAtRest) {
    debugLog().setEcho(false);
    // The engine's number sequence is fixed by the standard, but the distributions are not, so
    // another standard library may build different records from the same seed.
    std::mt19937 random(14);
    // Returns one of its arguments at random. They must all have one type for the array to be
    // deduced, hence 0.0 and not 0 for numbers. Repeating a value raises its odds: pick(true,
    // false, false) gives true one time in three.
    auto pick = [&random](auto... choices) {
        const std::array values{choices...};
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    };
    for (int n = 0; n < 500; ++n) {
        MyVar::resetProcess();
        debugLog().clearMemory();
        MemoryStoreProvider stores;
        Store& record = stores.open("tarnwick");
        ShellVars kinds;  // only the kind of each field is looked at
        for (const StateField& field : stateFields()) {
            // A field that is not saved has no place in a record, so writing one would test
            // nothing.
            if (!field.saved) continue;
            const std::string key(field.name);
            // The pointer that field.at returns serves only to select a handler by type; the
            // random value goes into the record, and `kinds` is left unchanged. Numeric fields
            // land in the generic handler, whose choices include negative, fractional and very
            // large values.
            std::visit(Overloads{
                           [&](bool*) { record.set(key, pick(true, false, false)); },
                           [&](std::string*) { record.set(key, std::string(pick("0", "07", "x", "-3"))); },
                           [&](IdList*) {
                               // Between 0 and 80 ids, so empty bars and bars with many duplicates
                               // both occur. The ids run from -2 to 67, past both ends of the 1 to
                               // 65 checked below.
                               std::vector<double> ids(std::uniform_int_distribution<int>(0, 80)(random));
                               for (double& id : ids) id = std::uniform_int_distribution<int>(-2, 67)(random);
                               record.set(key, ids);
                           },
                           [&](auto*) { record.set(key, pick(0.0, 1.0, 1.0, 2.0, -5.0, 3.5, 600.0, 2147483647.0)); },
                       },
                       field.at(kinds));
        }
        ShellVars vars;
        loadFun(vars, record, settleRecord);
        // A second pass over the settled state, with fresh notes: any note means that the first
        // pass left something to change.
        RecordNotes again;
        settleRecord(vars, again);
        // front() is evaluated only when the assertion fails, so it is not called on an empty
        // list.
        ASSERT_TRUE(again.empty()) << "record " << n << ": " << again.front();
        // Each id must appear once if the flags say it is held and not at all otherwise, which
        // catches lost items as well as duplicates.
        for (int id = 1; id <= 65; ++id)
            ASSERT_EQ(std::count(vars.array.begin(), vars.array.end(), id), heldByFlags(id) ? 1 : 0)
                << "record " << n << ", item " << id;
    }
    MyVar::resetProcess();
}

}  // namespace
}  // namespace esc
