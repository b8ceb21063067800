/*
 * Turns a table of combination locks into frame scripts. A fresh clip either jumps to the open
 * label or arms its cover; the cover leads to frame 2, where each dial press steps the dial and
 * then tests the combination. A match locks input, sets the solve flag and, after a delay, plays
 * from frame 3 through the unlock frame to the open frame. The shared frame layout takes its
 * controls as a function, so it knows nothing of dials. Handlers reach the lock through a
 * reference that may have expired by the time they run.
 */
#include "scenes/dial_lock.hpp"

#include <set>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "scenes/puzzles.hpp"
#include "timeline/main_timeline.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

// Must label the frame `lock.open()` returns: solved clips jump here by label, while the offering
// script is attached by number.
constexpr const char* kOpenLabel = "a3";

std::string dialName(std::size_t k) { return "d" + std::to_string(k + 1); }  // k from 0

// `clickfun1`: the cover opens the controls. Puzzle covers keep no flag: a fresh clip is closed.
void clickfun1(Clip& lock) {
    Clip* cc = lock.child("cc");
    if (!cc) {
        debugLog().line("lock " + lock.path() + " (" + lock.className() + "): no cover 'cc'");
        return;
    }
    cc->makePressable(PointerKind::Click, "cc_fun1", [ref = lock.ref()](Clip& cover) {
        cover.app().playSound("cover");
        if (auto l = ref.lock()) l->stopAt(2);
    });
    cc->setShowsNext({{lock.ref(), 2, {}}});  // the controls, drawn ready before the press
}

// `NumberFunDone`: the answer test, run after every dial press and only then.
void NumberFunDone(Clip& lock, const DialLockRow& row) {
    // Faces are compared as frame numbers, counted from 1: answers {3, 2, 4} need `d1` on frame 3,
    // `d2` on 2 and `d3` on 4. A missing dial counts as a mismatch, so such a lock stays shut.
    for (std::size_t k = 0; k < row.answers.size(); ++k) {
        Clip* dial = lock.child(dialName(k));
        if (!dial || dial->frame() != row.answers[k]) return;
    }
    // A right combination without its flags ends here silently: the dials stay armed and nothing
    // is recorded.
    for (const Flag& f : row.required)
        if (!f.held()) return;
    // Input is locked before the delay starts, so no press can turn a dial between the solve and
    // the opening.
    lockInput(lock);
    // Set now and not when the opening ends: a clip created from here on already goes to the open
    // frame.
    row.frames.solved.set();
    Consumption& consumption = MainTimeline::of(lock).part<Consumption>();
    for (ConsumptionOp op : row.onSolve) (consumption.*op)();
    for (std::size_t k = 0; k < row.answers.size(); ++k)
        if (Clip* dial = lock.child(dialName(k))) dial->makeUnpressable(PointerKind::Click, "FunCall");
    // The lock is looked up again when the delay ends; if it has gone by then, the opening is
    // skipped.
    lock.app().clock().after(row.delayMs, [ref = lock.ref()] {
        if (auto l = ref.lock()) l->playFrom(3);
    });
}

// `NumberFun`: every dial answers presses with `FunCall`, which steps it on one face (never from
// the last back to the first) and then tests the combination.
void NumberFun(Clip& lock, const DialLockRow& row) {
    for (std::size_t k = 0; k < row.answers.size(); ++k) {
        Clip* dial = lock.child(dialName(k));
        if (!dial) {
            debugLog().line("lock " + lock.path() + " (" + lock.className() + "): no dial '" + dialName(k) + "'");
            continue;
        }
        dial->stop();  // a dial's frames are its faces: it holds still until pressed
        // `row` is captured by reference, so it must outlive the clip. The rows of `dialLockRows`
        // do, being static.
        dial->makePressable(PointerKind::Click, "FunCall", [&row, ref = lock.ref()](Clip& Fclip) {
            Fclip.app().playSound("dial");
            // Step first, test second: the test reads the face now showing, not the one that was
            // pressed.
            Fclip.step();
            if (auto l = ref.lock()) NumberFunDone(*l, row);
        });
    }
}

}  // namespace

// The scripts keep their own copies of what they need from `lock`, so the argument need not
// outlive the call.
void addLockFrames(Clip& clip, const LockFrames& lock, std::function<void(Clip&)> armControls) {
    clip.setFrameScript(1, [solved = lock.solved](Clip& c) {
        c.stop();
        if (solved.held()) {
            c.stopAt(kOpenLabel);
            return;
        }
        clickfun1(c);
    });
    // The solve flag is read again here, so a solved lock that reaches frame 2 never gets its
    // controls armed.
    clip.setFrameScript(2, [solved = lock.solved, armControls = std::move(armControls)](Clip& c) {
        c.stop();
        if (solved.held()) {
            c.stopAt(kOpenLabel);
            return;
        }
        if (armControls) armControls(c);
    });
    // There is no stop on this frame: the clip plays on until the open frame stops it. With the
    // default `unlock` of 9, input is held from frame 3 to 9 and the offer comes on 10. `unlock`
    // must therefore lie after 3.
    clip.setFrameScript(3, [](Clip& c) {
        c.app().playSound("unlock");
        lockInput(c);
    });
    clip.setFrameScript(lock.unlock, [](Clip& c) { unlockInput(c); });
    clip.setFrameScript(lock.open(), [lock](Clip& c) { offerAll(c, lock.pickUps, lock.pieces); });
}

// Has to list the same frames, label and children that `addLockFrames` uses; a change there needs
// one here. With `unlock` 4 the frames are 1, 2, 3, 4 and 5.
ClassUses lockUses(const LockFrames& lock, const std::vector<std::string>& controls) {
    std::set<int> frames{1, 2, 3, lock.unlock, lock.open()};
    ClassUses uses{.frames = {frames.begin(), frames.end()}, .labels = {kOpenLabel}, .children = {"cc"}};
    uses.children.insert(uses.children.end(), controls.begin(), controls.end());
    for (const PickUp& p : lock.pickUps) uses.children.push_back(p.child);
    for (const Piece& p : lock.pieces) uses.children.push_back(p.child);
    return uses;
}

const std::vector<DialLockRow>& dialLockRows() {
    using M = MyVar;
    // The length of `answers` also sets the number of dials: six answers mean `d1` to `d6`. Rows
    // that name no `unlock` or `delayMs` keep the defaults of 9 and 200.
    static const std::vector<DialLockRow> kRows = {
        {.frames = {.className = "Symbol2_35",
                    .solved = M::colordone,
                    .pickUps = {{.child = "iron", .item = 8, .taken = M::iron_taken}}},
         .answers = {3, 2, 4},
         .required = {M::yellow1_hit, M::red_hit, M::pink_hit},
         .onSolve = {&Consumption::gamefun}},
        {.frames = {.className = "Symbol19_308",
                    .solved = M::movedone,
                    .pickUps = {{.child = "axe", .item = 18, .taken = M::axe_taken}}},
         .answers = {5, 7, 3, 6},
         .required = {M::stick_hit},
         .delayMs = 500},
        {.frames = {.className = "Symbol69_413",
                    .solved = M::symboldone,
                    .unlock = 4,
                    .pickUps = {{.child = "hammer", .item = 38, .taken = M::hammer_taken}}},
         .answers = {2, 6, 5, 3},
         .required = {M::lens_hit},
         .onSolve = {&Consumption::lensfun, &Consumption::notefun}},
        {.frames = {.className = "Symbol86_438",
                    .solved = M::wisdom,
                    .pieces = {{.child = "symbol_3", .item = 10, .marker = M::symbol3}}},
         .answers = {9, 7, 1, 10, 12, 11},
         .required = {M::clue2, M::knife2_hit},
         .onSolve = {&Consumption::paperfun}},
        {.frames = {.className = "Symbol111_481",
                    .solved = M::hope,
                    .pickUps = {{.child = "blade", .item = 56, .taken = M::blade_taken}}},
         .answers = {6, 1, 11, 13},
         .required = {M::clue3, M::drim_hit}},
    };
    return kRows;
}

void registerDialLocks(ScriptRegistry& registry) {
    for (const DialLockRow& row : dialLockRows()) {
        std::vector<std::string> dials;
        for (std::size_t k = 0; k < row.answers.size(); ++k) dials.push_back(dialName(k));
        registry.add(
            row.frames.className,
            [&row](Clip& clip) { addLockFrames(clip, row.frames, [&row](Clip& c) { NumberFun(c, row); }); },
            lockUses(row.frames, dials));
    }
}

}  // namespace esc
