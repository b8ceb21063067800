/*
 * Words the current step of the chain as a hint and makes it plainer with each press. A press
 * looks the step up again, picks the tier and builds a text key from action and tier, then fills
 * in the names. The remembered step and tier let the last hint be shown again without climbing.
 */
#include "hints/hint_tiers.hpp"

#include "text/text_table.hpp"

namespace esc::hints {

namespace {

std::string_view actionKey(const Step& step) {
    switch (step.action) {
        case Action::Take: return "take";
        case Action::Use: return "use";
        case Action::Press: return "press";
        case Action::Examine: return step.with != 0 ? "combine" : "examine";
        case Action::Solve: return "solve";
    }
    return "take";
}

std::string_view tierKey(Tier tier) {
    switch (tier) {
        case Tier::Nudge: return "nudge";
        case Tier::Clue: return "clue";
        case Tier::Answer: return "answer";
    }
    return "nudge";
}

std::string itemName(int id) { return text::tr("item." + std::to_string(id)); }

}  // namespace

std::string tierText(const Step& step, Tier tier) {
    // A lock's answer is its own text: the presses that open it.
    std::string key = step.action == Action::Solve && tier == Tier::Answer
                          ? "hint.answer." + std::string(step.id)
                          : "hint." + std::string(actionKey(step)) + "." + std::string(tierKey(tier));
    std::string text = text::tr(key);
    if (!step.scene.empty()) text = text::fillIn(text, "{scene}", text::tr("hint.scene." + std::string(step.scene)));
    if (step.item != 0) text = text::fillIn(text, "{item}", itemName(step.item));
    if (step.with != 0) text = text::fillIn(text, "{with}", itemName(step.with));
    return text;
}

std::string HintTiers::shown() const {
    // A hint whose step is no longer current gives an empty text, even before the next press
    // resets the tier.
    if (!pressed_ || step_ == nullptr || step_ != currentStep()) return "";
    return tierText(*step_, tier_);
}

std::string HintTiers::press() {
    const Step* now = currentStep();
    if (now == nullptr) {
        step_ = nullptr;
        pressed_ = false;
        return text::tr("hint.none");
    }
    // A new step starts again at the nudge. Four presses on one step give nudge, clue, answer,
    // answer.
    if (now != step_ || !pressed_) {
        step_ = now;
        tier_ = Tier::Nudge;
        pressed_ = true;
    } else if (tier_ != Tier::Answer) {
        tier_ = static_cast<Tier>(static_cast<int>(tier_) + 1);
    }
    return tierText(*step_, tier_);
}

}  // namespace esc::hints
