// The game state store, the shell variables and the saved-game record.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/memory_store.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"
#include "state/shell_vars.hpp"
#include "json_bridge.hpp"
#include "state/state_table.hpp"

namespace esc {
namespace {

// Checks the table of state fields and the functions that reset, save and load what it lists. The
// fixture owns the shell variables, while the game's own fields are statics of MyVar shared by the
// whole process, so both are put back around the tests. Many tests change every field, run one
// operation and compare JSON snapshots field by field, so a field added to the table is checked
// too. A recording store shows which keys were written, in what order, and whether the write was
// forced; the in-memory store stands in where losing unforced writes matters.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Deduces the base types from the lambdas in the braces, whose types cannot be written out by
// name.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Remembers every write in order and counts forced writes.
class FakeStore final : public Store {
public:
    // Holds a key once for each time it is set, so order and repeats show; values keeps just the
    // latest value of each.
    std::vector<std::string> writes;
    std::map<std::string, StoreValue> values;
    int flushes = 0;

    std::optional<StoreValue> get(const std::string& key) const override {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, StoreValue value) override {
        writes.push_back(key);
        values[key] = std::move(value);
    }
    // Only counted: values are readable with or without it, so a test that cares about forcing
    // must look at flushes.
    bool flush() override {
        ++flushes;
        return true;
    }
    // Empties the stored values but leaves the record of writes and flushes standing.
    void clear() override { values.clear(); }
    // A nominal 16 bytes per entry, not a measure of what the values hold.
    std::size_t sizeBytes() const override { return values.empty() ? 0 : 16 * values.size(); }
    // Follows the map, so the keys come sorted by name; the order of writing is found in writes
    // alone.
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& entry : values) out.push_back(entry.first);
        return out;
    }
};

class StateTest : public ::testing::Test {
protected:
    // The reset comes before the snapshot, so start holds true start values whatever ran earlier.
    // The log is emptied last, so a test finds only messages of its own.
    void SetUp() override {
        MyVar::resetProcess();
        vars = ShellVars{};
        start = snapshot();
        debugLog().clearMemory();
    }
    // MyVar outlives the fixture, so without this the changed fields would leak into whichever
    // test runs next.
    void TearDown() override { MyVar::resetProcess(); }

    // Gives every field and shell variable a value different from its start value and from every
    // other field's, so a value read into the wrong field shows.
    void changeEverything() {
        // Counts from 1, so adding i always changes a number. Booleans can only be flipped, which
        // means a second call would turn them back.
        int i = 0;
        for (const StateField& field : stateFields()) {
            ++i;
            // The generic last case takes the numeric fields and casts i to the field's own type.
            // The list's first id is i % 65 + 1, which stays within 1 to 65: i = 64 gives 65 and i
            // = 65 gives 1.
            std::visit(Overloaded{
                           [](bool* v) { *v = !*v; },
                           [i](std::string* v) { *v = "t" + std::to_string(i); },
                           [i](IdList* v) { *v = {i % 65 + 1, 14, 1}; },
                           [i](auto* v) { *v += static_cast<std::remove_reference_t<decltype(*v)>>(i); },
                       },
                       field.at(vars));
        }
    }

    nlohmann::json snapshot() const { return test::dumpJson(vars); }
    // The name must be a listed field: for others varJson returns nullopt, which must not be
    // dereferenced.
    nlohmann::json value(const StateField& field) const { return *test::varJson(vars, field.name); }
    // The name is turned into a std::string to serve as a JSON key. It must be present in start,
    // because reading a missing key from a constant JSON object is undefined.
    nlohmann::json startValue(const StateField& field) const { return start[std::string(field.name)]; }

    ShellVars vars;
    // The snapshot of the start values that SetUp takes; tests compare against it and leave it
    // unchanged.
    nlohmann::json start;
};

// Keeps the table's order, so comparing it with the store's writes checks the sequence as well as
// the set of keys.
std::vector<std::string> recordKeys() {
    std::vector<std::string> keys;
    for (const StateField& field : stateFields())
        if (field.saved) keys.emplace_back(field.name);
    return keys;
}

TEST_F(StateTest, FieldListHasEveryGroupWhole) {
    std::map<int, int> perGroup;
    std::set<std::string_view> names;
    for (const StateField& field : stateFields()) {
        ++perGroup[field.group];
        EXPECT_TRUE(names.insert(field.name).second) << "twice: " << field.name;
        // The suffix and the group must agree in both directions: a "_taken" name outside group 3
        // fails, and so does a group 3 field without the suffix. The same goes for "_hit" and
        // group 4.
        const bool taken = field.name.ends_with("_taken");
        const bool hit = field.name.ends_with("_hit");
        EXPECT_EQ(taken, field.group == 3) << field.name;
        EXPECT_EQ(hit, field.group == 4) << field.name;
    }
    // The groups add up to 193 fields, of which the full save below writes 175.
    EXPECT_EQ(perGroup, (std::map<int, int>{{0, 18}, {1, 9}, {2, 17}, {3, 59}, {4, 73}, {5, 17}}));
    // Start values that are not false or 0.
    EXPECT_EQ(start["total"], 65);
    EXPECT_EQ(start["min"], "0");
    EXPECT_EQ(start["sec"], "0");
    EXPECT_EQ(start["array"], nlohmann::json::array());
}

TEST_F(StateTest, FullSaveWritesTheRecordInOrderThenFlushes) {
    // Without this saveFun would write nothing at all.
    vars.once = true;
    FakeStore store;
    saveFun(vars, store);
    EXPECT_EQ(store.writes, recordKeys());
    EXPECT_EQ(store.flushes, 1);

    const std::vector<std::string>& w = store.writes;
    // An ASSERT, since the code below steps 10 entries into the list.
    ASSERT_EQ(w.size(), 175u);
    EXPECT_EQ(std::vector<std::string>(w.begin(), w.begin() + 10),
              (std::vector<std::string>{"timeCnt", "lastFrame", "min", "sec", "timerunss", "score",
                                        "array", "TopCount", "HitClip", "round1"}));
    // Gives a key's position in the written order; a key that was not written gives the list's
    // length.
    const auto at = [&w](const char* key) { return std::find(w.begin(), w.end(), key) - w.begin(); };
    // These pairs pin where one group ends and the next begins. The 59 "_taken" keys run from
    // key_taken to paper1_taken, 58 places on, and the 73 "_hit" keys from magnet_hit to
    // eduki_hit, 72 places on.
    EXPECT_EQ(at("NailCount") + 1, at("key_taken"));
    EXPECT_EQ(at("key_taken") + 6, at("knife_taken"));  // row 2, third column
    EXPECT_EQ(at("key_taken") + 58, at("paper1_taken"));
    EXPECT_EQ(at("paper1_taken") + 1, at("magnet_hit"));
    EXPECT_EQ(at("magnet_hit") + 8, at("nail_hit"));
    EXPECT_EQ(at("magnet_hit") + 72, at("eduki_hit"));
    EXPECT_EQ(at("eduki_hit") + 1, at("click1"));
    EXPECT_EQ(at("movedone") + 1, at("countclick"));
    EXPECT_EQ(w.back(), "clue3");

    // Each kind is stored in its own form.
    EXPECT_EQ(store.values.at("lastFrame"), StoreValue(0.0));
    EXPECT_EQ(store.values.at("min"), StoreValue(std::string("0")));
    EXPECT_EQ(store.values.at("key_taken"), StoreValue(false));
    EXPECT_EQ(store.values.at("array"), StoreValue(std::vector<double>{}));
}

TEST_F(StateTest, FullSaveDoesNothingWithoutAGameUnderWay) {
    changeEverything();
    // Set after changeEverything, which flips once along with the rest. Every other field has
    // something worth saving, so the empty store is due to this flag alone.
    vars.once = false;
    FakeStore store;
    saveFun(vars, store);
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.flushes, 0);
}

TEST_F(StateTest, ResetFunRestoresEveryFieldButLastFrame) {
    changeEverything();
    MyVar::lastFrame = 7;
    MyVar::knife_taken = true;
    MyVar::TopCount = 3;
    const nlohmann::json before = snapshot();
    MyVar::reset_fun();
    // The fields fall into three cases: lastFrame keeps its 7, the shell variables of group 0 stay
    // as they were, and the rest return to their start values.
    for (const StateField& field : stateFields()) {
        if (field.name == "lastFrame")
            EXPECT_EQ(value(field), 7);
        else if (field.group == 0)
            EXPECT_EQ(value(field), before[std::string(field.name)]) << "shell variable " << field.name;
        else
            EXPECT_EQ(value(field), startValue(field)) << field.name;
    }
}

TEST_F(StateTest, ResetvariblRestoresItsShellVariablesOnly) {
    changeEverything();
    const nlohmann::json before = snapshot();
    resetvaribl(vars);
    // The nine shell variables that go back. Fields not named here, those of MyVar included, must
    // keep their changed values.
    const std::set<std::string_view> reset = {"array", "timerunss", "score", "once", "coomonboo",
                                              "abcdefgh", "total", "min", "sec"};
    for (const StateField& field : stateFields()) {
        if (reset.count(field.name))
            EXPECT_EQ(value(field), startValue(field)) << field.name;
        else
            EXPECT_EQ(value(field), before[std::string(field.name)]) << field.name;
    }
}

TEST_F(StateTest, SaveThenLoadRoundTripsEverySavedField) {
    changeEverything();
    vars.once = true;
    const nlohmann::json saved = snapshot();
    FakeStore store;
    saveFun(vars, store);

    // Wipes the live state first, so a saved field can match only by coming through the store, and
    // an unsaved one must still show its start value.
    MyVar::resetProcess();
    vars = ShellVars{};
    loadFun(vars, store);
    for (const StateField& field : stateFields()) {
        if (field.saved)
            EXPECT_EQ(value(field), saved[std::string(field.name)]) << field.name;
        else
            EXPECT_EQ(value(field), startValue(field)) << field.name;
    }
    EXPECT_FALSE(debugLog().contains("saved game")) << "a whole record logs nothing";
}

TEST_F(StateTest, LoadLeavesFieldsOutsideTheRecordAlone) {
    FakeStore store;
    vars.once = true;
    saveFun(vars, store);  // a record of start values

    // The record holds start values and the live state differs from them, so each field shows
    // whether the load touched it: restored if it is in the record, still changed if it is not.
    changeEverything();
    const nlohmann::json before = snapshot();
    loadFun(vars, store);
    const std::set<std::string_view> outside = {
        "monopen", "monVal", "Hint_clicked", "yes_Clicked", "no_Clicked", "screenDismiss",
        "gametimeStart", "gameStatus", "gametimePause", "timedeactive", "DragClip", "coomonboo",
        "abcdefgh", "total", "adStatus", "gid", "tInt"};
    for (const StateField& field : stateFields()) {
        // Fits neither group, since loading sets it although it is not compared as part of the
        // record; it is checked by itself after the loop.
        if (field.name == "once") continue;
        if (outside.count(field.name)) {
            EXPECT_FALSE(field.saved) << field.name;
            EXPECT_EQ(value(field), before[std::string(field.name)]) << field.name;
        } else {
            EXPECT_EQ(value(field), startValue(field)) << field.name;
        }
    }
    EXPECT_FALSE(vars.once);
}

TEST_F(StateTest, RecordOfLastFrameAndBarOrderRestoresStartValuesForTheRest) {
    FakeStore store;
    // Just two of the 175 keys are present, so the load must report the other 173 as missing.
    store.values["lastFrame"] = 6.0;
    store.values["array"] = std::vector<double>{3, 1};
    // Without this the remaining fields would hold their start values already, and a load that
    // skipped missing keys would go unnoticed.
    changeEverything();
    loadFun(vars, store);
    for (const StateField& field : stateFields()) {
        if (!field.saved || field.name == "lastFrame" || field.name == "array") continue;
        EXPECT_EQ(value(field), startValue(field)) << field.name;
    }
    EXPECT_EQ(MyVar::lastFrame, 6);
    EXPECT_EQ(vars.array, (IdList{3, 1}));
    EXPECT_TRUE(debugLog().contains("173 of 175 keys missing"));
}

TEST_F(StateTest, DamagedValuesFallBackToStartValuesAndAreLogged) {
    struct Case {
        const char* key;
        StoreValue stored;
        // JSON numbers compare by value whatever their kind, so 2.0 here also matches a field that
        // reads as 2.
        nlohmann::json expected;
        bool logged;
    };
    // Fractions are cut towards zero, so -3.5 gives -3, and this is not logged; a wrong kind or a
    // number that does not fit gives the start value and is. A damaged list keeps its usable ids:
    // from 3, 0, 66, 2.7, -1, 1e300, 65 it drops those outside 1 to 65 and cuts 2.7 to 2, leaving
    // 3, 2, 65.
    const Case cases[] = {
        {"timerunss", 41.9, 41, false},  // int fields are truncated
        {"score", -3.5, -3, false},
        {"TopCount", 2.0, 2.0, false},
        {"TopCount", std::string("3"), 0, true},
        {"knife_taken", 1.0, false, true},
        {"min", 5.0, "0", true},
        {"score", 1e12, 0, true},  // does not fit an int
        {"lastFrame", std::vector<double>{5}, 0, true},
        {"array", true, nlohmann::json::array(), true},
        {"array", std::vector<double>{3, 0, 66, 2.7, -1, 1e300, 65}, {3, 2, 65}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        MyVar::resetProcess();
        vars = ShellVars{};
        changeEverything();
        // changeEverything has raised total above 65; it is put back so that the id 66 in the last
        // case lies beyond it.
        vars.total = 65;
        debugLog().clearMemory();
        FakeStore store;
        store.values[c.key] = c.stored;
        loadFun(vars, store);
        EXPECT_EQ(test::varJson(vars, c.key), nlohmann::json(c.expected));
        // Looks for the key in quotes, so that a short one such as "min" is not found inside some
        // other word of the log.
        EXPECT_EQ(debugLog().contains("\"" + std::string(c.key) + "\""), c.logged);
    }
}

TEST_F(StateTest, SceneEntryWritesLastFrameWithoutForcingTheWrite) {
    FakeStore store;
    MyVar::lastFrame = 5;
    saveLastFrame(store);
    EXPECT_EQ(store.writes, std::vector<std::string>{"lastFrame"});
    EXPECT_EQ(store.values.at("lastFrame"), StoreValue(5.0));
    EXPECT_EQ(store.flushes, 0);
}

// Through the real in-memory store: a scene entry alone is lost when the process dies, the next
// forced write takes it along, and that record offers continue.
TEST_F(StateTest, SceneEntryReachesTheDeviceWithTheNextForcedWrite) {
    // Its restart drops whatever was written but not flushed, as the end of the process would.
    MemoryStoreProvider stores;
    MyVar::setStoreProvider(&stores);
    MyVar::lastFrame = 5;
    saveLastFrame(MyVar::so());
    stores.restart();
    EXPECT_FALSE(continueOffered(MyVar::so()));

    // Written again because the restart lost the first one. The flush that follows the bar's write
    // must then carry both.
    saveLastFrame(MyVar::so());
    MyVar::so().set("array", std::vector<double>{1});
    MyVar::so().flush();
    stores.restart();
    EXPECT_TRUE(continueOffered(MyVar::so()));

    MyVar::resetProcess();
    vars = ShellVars{};
    // Set to true beforehand so that the check below shows the load itself clearing it.
    vars.once = true;
    loadFun(vars, MyVar::so());
    EXPECT_EQ(MyVar::lastFrame, 5);
    EXPECT_EQ(vars.array, IdList{1});
    EXPECT_FALSE(vars.once);
    // The provider is a local of this test, so MyVar must not keep pointing to it after the test
    // returns.
    MyVar::setStoreProvider(nullptr);
}

TEST_F(StateTest, ContinueOfferedNeedsARecordWithAScene) {
    struct Case {
        std::optional<StoreValue> lastFrame;
        bool offered;
    };
    // The limit lies at 1: 0.9 is not enough and 1.0 is. A value of another kind offers nothing,
    // even a string that reads as a valid scene number.
    const Case cases[] = {
        {std::nullopt, false}, {0.0, false}, {0.9, false}, {1.0, true},
        {4.0, true},           {std::string("4"), false}, {true, false},
    };
    for (const Case& c : cases) {
        FakeStore store;
        // Present in each case, so lastFrame alone decides, and a record without it is still not
        // an empty store.
        store.values["array"] = std::vector<double>{1};
        if (c.lastFrame) store.values["lastFrame"] = *c.lastFrame;
        EXPECT_EQ(continueOffered(store), c.offered) << store.values.size();
    }
    EXPECT_FALSE(continueOffered(FakeStore{}));
}

TEST_F(StateTest, StoreIsOpenedOnceByName) {
    struct Provider final : StoreProvider {
        std::vector<std::string> opened;
        FakeStore store;
        Store& open(const std::string& name) override {
            opened.push_back(name);
            return store;
        }
    };
    Provider first;
    MyVar::setStoreProvider(&first);
    EXPECT_EQ(&MyVar::so(), &first.store);
    // The second call must reuse the open store, which is why opened below holds the name once.
    // Setting another provider has to drop that store, so the next call opens the new provider's.
    EXPECT_EQ(&MyVar::so(), &first.store);
    EXPECT_EQ(first.opened, std::vector<std::string>{"tarnwick"});

    Provider second;
    MyVar::setStoreProvider(&second);
    EXPECT_EQ(&MyVar::so(), &second.store);
    MyVar::setStoreProvider(nullptr);
}

// One lookup by name serves both the statics of MyVar and the shell variables. "so" is a member of
// MyVar but not a state field, so it is as unknown as "nosuch".
TEST_F(StateTest, QueriesByName) {
    MyVar::knife_taken = true;
    MyVar::TopCount = 3;
    vars.array = {9, 1};
    vars.sec = "12";
    vars.gid = 4;
    EXPECT_EQ(test::varJson(vars, "knife_taken"), nlohmann::json(true));
    EXPECT_EQ(test::varJson(vars, "TopCount"), nlohmann::json(3));
    EXPECT_EQ(test::varJson(vars, "array"), nlohmann::json({9, 1}));
    EXPECT_EQ(test::varJson(vars, "sec"), nlohmann::json("12"));
    EXPECT_EQ(test::varJson(vars, "gid"), nlohmann::json(4));
    EXPECT_EQ(test::varJson(vars, "nosuch"), std::nullopt);
    EXPECT_EQ(test::varJson(vars, "so"), std::nullopt);

    // The ordered kind keeps the order of insertion, so its first key can be checked; plain JSON
    // objects sort their keys by name.
    const nlohmann::ordered_json dump = test::dumpJson(vars);
    EXPECT_EQ(dump.size(), stateFields().size());
    EXPECT_EQ(dump.begin().key(), "once");
    EXPECT_EQ(dump["knife_taken"], true);
}

}  // namespace
}  // namespace esc
