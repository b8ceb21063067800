// The button panel of "f2" `m3`: four buttons pressed in one fixed order and number open it, once
// the clue behind the plank of "f1" `m8` has been seen (`click4`). Built on the lock frames; only
// the test differs from a dial lock.
#include <string>

#include "platform/runtime/application.hpp"
#include "scenes/dial_lock.hpp"
#include "scenes/puzzles.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

// `d1` twice, `d2` five times, `d3` once, `d4` six times: fourteen presses.
constexpr const char* kAnswer = "d1d1d2d2d2d2d2d3d4d4d4d4d4d4";
constexpr double kHighlightMs = 200;

// The panel's working fields, rebuilt each time frame 2 is entered.
struct SequenceState {
    std::string str;   // the press record: the names of the buttons pressed, joined
    std::string str1;  // the answer
    GlowFilter glow;
};

const LockFrames& panelFrames() {
    static const LockFrames kFrames{.className = "Symbol41_359",
                                    .solved = MyVar::countclick,
                                    .unlock = 11,
                                    .pickUps = {{.child = "game", .item = 28, .taken = MyVar::game_taken}}};
    return kFrames;
}

// `fun2`: the record only grows, so one wrong press spoils it until the panel is opened afresh.
void fun2(Clip& panel, Clip& button) {
    auto* state = panel.scriptState<SequenceState>();
    if (!state) return;
    state->str += button.name();
    button.setFilters({state->glow});
    button.step();
    // Each press clears the highlight 200 ms later, even if the button was pressed again since.
    panel.app().clock().after(kHighlightMs, [ref = button.ref()] {
        if (auto b = ref.lock()) b->setFilters({});
    });
    if (state->str == state->str1 && MyVar::click4) {
        MyVar::countclick = true;
        panel.play();  // on from frame 2: frame 3 locks input, frame 11 releases it
    }
}

// Frame 2: an empty record, the answer and the highlight, then `fun1` arms the buttons.
void setUpButtons(Clip& panel) {
    auto& state = panel.makeScriptState<SequenceState>();
    state.str1 = kAnswer;
    state.glow = GlowFilter{.color = 0xffff00, .alpha = 1, .blurX = 4, .blurY = 4, .strength = 3, .quality = 2};
    for (int i1 = 1; i1 <= 4; ++i1) {
        std::string name = "d" + std::to_string(i1);
        Clip* button = panel.childOrLog(name);
        if (!button) continue;
        button->stop();  // its frames only ever step forward on a press
        button->setField("num", static_cast<double>(i1));
        button->makePressable(PointerKind::Click, "fun2", [ref = panel.ref()](Clip& b) {
            b.app().playSound("button");
            if (auto p = ref.lock()) fun2(*p, b);
        });
    }
}

}  // namespace

const char* buttonPanelAnswer() { return kAnswer; }

void registerSequencePuzzle(ScriptRegistry& registry) {
    const LockFrames& frames = panelFrames();
    registry.add(
        frames.className, [&frames](Clip& clip) { addLockFrames(clip, frames, setUpButtons); },
        lockUses(frames, {"d1", "d2", "d3", "d4"}));
}

}  // namespace esc
