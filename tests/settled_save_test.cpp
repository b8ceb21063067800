// A full save taken while a reaction is under way writes the record the game writes once it has
// ended: what is due at its end (item 19 handed back, a tool's last use taking it away, the spoon
// box opening) is in the record already. Each case drops an item as a player would, saves in the
// middle of the reaction, lets it end, saves again and compares the two records.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scene_fixture.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

struct Reaction {
    const char* what;
    std::function<void()> flags;  // the state before the drop
    const char* scene;
    int slot;              // close-up open in the scene, 0 for none
    std::vector<int> bar;  // items held, top first
    int openPanelOf;       // an examined item whose close-up panel the drop goes to, 0 for none
    int item;              // the item dropped
    const char* target;    // the hit area it is dropped on
    double midMs;          // a moment inside the reaction
};

using M = MyVar;

const Reaction kReactions[] = {
    {"a colour on the game board hands item 19 back at frame 7",
     [] { M::ambi_taken = M::game_taken = M::flower1_taken = M::redflower_hit = M::red_taken = true; }, "f2", 0,
     {11, 28}, 28, 11, "panel.box.hit", 120},
    {"the hammer's last stroke on the nails takes it away",
     [] {
         M::click1 = M::click2 = true;
         M::nail1 = M::nail2 = M::nail3 = M::nail4 = 1;
         M::nail1_hit = M::nail2_hit = M::nail3_hit = M::nail4_hit = M::nail_hit = true;
         M::hammer_taken = M::hammer1_hit = M::hammer3_hit = true;
     },
     "main", 4, {38}, 0, 38, "dor1.dor.m4.box.hit", 1500},
    {"the second spoon takes the spoon away and opens the box",
     [] { M::bug_taken = M::spoon_taken = M::spoon1_hit = true; }, "f3", 4, {61}, 0, 61, "dor4.dor.m4.box.d2.hit",
     400},
};

void PrintTo(const Reaction& r, std::ostream* os) { *os << r.what; }

nlohmann::json record(Store& store) {
    nlohmann::json keys = nlohmann::json::object();
    for (const std::string& key : store.keys()) {
        const StoreValue value = *store.get(key);
        std::visit([&](const auto& v) { keys[key] = v; }, value);
    }
    return keys;
}

class SaveDuringAReaction : public test::SceneGame, public ::testing::WithParamInterface<Reaction> {};

TEST_P(SaveDuringAReaction, WritesTheRecordOfItsEnd) {
    const Reaction& r = GetParam();
    r.flags();
    enter(r.scene, r.slot, r.bar);
    settle(1000);
    if (r.openPanelOf) press(r.openPanelOf);
    Clip* target = at(r.target);
    ASSERT_NE(target, nullptr) << r.target;
    dragTo(r.item, *target);
    wait(r.midMs);
    ASSERT_TRUE(app().stage().locked()) << "still reacting";
    ads().saveFun();
    const nlohmann::json during = record(game_.store());

    settle();
    ASSERT_FALSE(app().stage().locked());
    ads().saveFun();
    EXPECT_EQ(during, record(game_.store()));
}

INSTANTIATE_TEST_SUITE_P(Reactions, SaveDuringAReaction, ::testing::ValuesIn(kReactions),
                         [](const auto& info) { return "reaction" + std::to_string(info.index); });

}  // namespace
}  // namespace esc
