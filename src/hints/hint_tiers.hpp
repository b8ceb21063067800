// The hint control's texts: each press gives the next tier for the current step of the chain, a
// nudge (where to look), then a clue (what to use), then the answer (the item and the place); the
// tiers start again at the nudge once the step is done. Texts come from the text table, so hints
// work offline and in every language the game speaks.
#pragma once

#include <string>

#include "hints/hint_chain.hpp"

namespace esc::hints {

enum class Tier { Nudge, Clue, Answer };

// The text of one tier of a step.
std::string tierText(const Step& step, Tier tier);

class HintTiers {
public:
    // The next tier's text for the step the game is at now; the answer stays once reached.
    std::string press();
    // The text of the tier the last press gave, in the language of now, while its step is still
    // the game's current one; "" before any press and once that step is done.
    std::string shown() const;
    // The tier the last press gave, for the step it was about.
    Tier tier() const { return tier_; }
    const Step* step() const { return step_; }

private:
    const Step* step_ = nullptr;
    Tier tier_ = Tier::Nudge;
    bool pressed_ = false;
};

}  // namespace esc::hints
