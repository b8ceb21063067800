// The hints: the chain of steps follows the whole route in its order, and the tiers of the hint
// control give a nudge, a clue and the answer for the step the game is at, in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/escape_game.hpp"
#include "game_fixture.hpp"
#include "hints/hint_chain.hpp"
#include "hints/hint_tiers.hpp"
#include "platform/headless/runner.hpp"
#include "platform/runtime/application.hpp"
#include "state/my_var.hpp"
#include "text/text_table.hpp"
#include "file_text.hpp"

namespace esc {
namespace {

using hints::Tier;

// The index of the first step not done; chain().size() once all are.
std::size_t firstNotDone() {
    auto steps = hints::chain();
    std::size_t i = 0;
    while (i < steps.size() && steps[i].done()) ++i;
    return i;
}

// Plays the whole route of full_game.play and looks at the chain on every frame: the steps are
// done in chain order (never one before an earlier one), and all of them by the closing screen.
// So the hints, which name the first step not done, lead along the route that finishes the game.
TEST(HintChain, FullRouteDoesEveryStepInChainOrder) {
    std::vector<std::string> outOfOrder;
    std::size_t reached = 0;
    GameEntry entry = gameEntry();
    auto start = entry.start;
    entry.start = [&](Application& app) {
        start(app);
        app.clock().every(1000.0 / 24, [&] {
            auto steps = hints::chain();
            std::size_t first = firstNotDone();
            reached = std::max(reached, first);
            for (std::size_t i = first + 1; i < steps.size(); ++i)
                if (steps[i].done()) outOfOrder.push_back(std::string(steps[i].id) + " before " + std::string(steps[first].id));
        });
    };
    RunnerOptions options;
    options.library = &test::shippedLibrary();
    std::string path = std::string(ESCAPE_TEST_DIR) + "/scripts/full_game.play";
    std::ostringstream out, err;
    ASSERT_EQ(runScriptSources(options, entry, {{path, test::fileText(path)}}, out, err), kScriptPassed) << err.str();

    std::sort(outOfOrder.begin(), outOfOrder.end());
    outOfOrder.erase(std::unique(outOfOrder.begin(), outOfOrder.end()), outOfOrder.end());
    EXPECT_TRUE(outOfOrder.empty()) << ::testing::PrintToString(outOfOrder);
    EXPECT_EQ(reached, hints::chain().size()) << "stuck before " << hints::chain()[reached].id;
    EXPECT_EQ(hints::currentStep(), nullptr);
}

TEST(HintChain, EveryStepHasItsTextsInEveryLanguage) {
    for (const auto& language : text::languages()) {
        text::setLanguage(language.code);
        for (const auto& step : hints::chain())
            for (Tier tier : {Tier::Nudge, Tier::Clue, Tier::Answer}) {
                std::string text = hints::tierText(step, tier);
                EXPECT_EQ(text.find('{'), std::string::npos) << language.code << " " << step.id << ": " << text;
                EXPECT_NE(text.rfind("hint.", 0), 0u) << language.code << " " << step.id << ": no text";
            }
    }
    text::setLanguage("en");
}

// A saved game's flags, set directly: the tiers climb one per press, stay on the answer, and start
// again at the nudge when the step is done.
TEST(HintTiers, EachPressGivesTheNextTierUntilTheStepIsDone) {
    MyVar::resetProcess();
    text::setLanguage("en");
    MyVar::knife_taken = true;
    hints::HintTiers tiers;
    const std::vector<std::string> expected = {
        "Something in the first view is waiting for one of your things.",
        "You already carry what it needs: Knife.",
        "In the first view, drag the Knife from your bar onto the spot that needs it; open its close-up first if it has one.",
        "In the first view, drag the Knife from your bar onto the spot that needs it; open its close-up first if it has one.",
    };
    for (const auto& text : expected) {
        EXPECT_EQ(tiers.press(), text);
        EXPECT_EQ(tiers.step()->id, "knife-main");
    }
    MyVar::knife1_hit = true;
    EXPECT_EQ(tiers.press(), "There is something to pick up in the first view.");
    EXPECT_EQ(tiers.step()->id, "take-paper");
    EXPECT_EQ(tiers.tier(), Tier::Nudge);
    MyVar::resetProcess();
}

// A saved game's flags, set directly, name the first step they leave undone, also when a later step
// was done out of order.
TEST(HintChain, TheCurrentStepIsTheFirstNotDone) {
    MyVar::resetProcess();
    EXPECT_EQ(hints::currentStep()->id, "take-knife");
    MyVar::knife_taken = MyVar::knife1_hit = MyVar::paper_taken = true;
    EXPECT_EQ(hints::currentStep()->id, "take-rounds");
    MyVar::bowl_taken = MyVar::lamp_taken = true;
    EXPECT_EQ(hints::currentStep()->id, "take-rounds");
    MyVar::round1 = MyVar::round2 = 1;
    EXPECT_EQ(hints::currentStep()->id, "read-paper");
    MyVar::resetProcess();
}

}  // namespace
}  // namespace esc
