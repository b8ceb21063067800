// Spots that open in several stages, each stage resting on a frame of its own: the cupboard of
// "main" `m4` (two doors, four nails, the hammering), the chest of "main" `m5` (crowbar, then
// egg), the pipe of "f1" `m6` (iron, then cover), the plank of "f1" `m8` (axe, then cover) and
// the fireplace of "f3" `m1` (woods, pot, lamp, tool).
//
// Every resting frame checks the flag of the next stage and goes straight on when it holds, so a
// fresh clip walks forward to the furthest stage reached without replaying any reaction; the
// drops start the reactions by frame or label (the drop rules).
#include <set>
#include <string>

#include "platform/runtime/debug_log.hpp"
#include "scenes/hotspot.hpp"
#include "scenes/puzzles.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

struct SpotStage {
    int frame = 1;             // where the stage rests
    std::string label;         // its label in the art, where it has one
    std::vector<Flag> next;    // all hold: on to the next stage's resting frame
    bool doubleCover = false;  // `c1` and `c2` open the stage, with the two flags of `next`
    bool unlocks = false;      // the resting frame itself releases input (a reaction without frames)
    Cover cover;               // pressed to start the next stage
    PartRow parts;             // pieces placed one by one while the stage rests
    std::vector<PickUp> pickUps;
    std::vector<Piece> pieces;
    int lock = 0, unlock = 0;  // the reaction that leads to the next stage
    ConsumptionOp useCount = nullptr;  // after that unlock
};

struct StagedRow {
    std::string className;
    std::vector<SpotStage> stages;
    std::vector<std::string> labels;    // the labels the drop rules start reactions from
    std::vector<std::string> children = {"hit"};  // further children the drop rules rely on
};

void rest(Clip& clip, const StagedRow& row, std::size_t k) {
    const SpotStage& stage = row.stages[k];
    clip.stop();
    if (stage.unlocks) unlockInput(clip);
    if (k + 1 < row.stages.size() && allHeld(stage.next)) {
        clip.stopAt(row.stages[k + 1].frame);
        return;
    }
    if (stage.doubleCover && stage.next.size() == 2 && k + 1 < row.stages.size()) {
        for (const char* name : {"c1", "c2"})
            if (Clip* c = clip.child(name)) c->stop();  // a cover shows closed or open, it does not play
        setUpDoubleCover(clip, stage.next[0], stage.next[1], row.stages[k + 1].frame);
    }
    if (stage.cover.defined() && !stage.cover.flag.held()) armCover(clip, stage.cover);
    showParts(clip, stage.parts);
    for (const PickUp& p : stage.pickUps) offerPickUp(clip, p);
    for (const Piece& p : stage.pieces) offerPiece(clip, p);
}

void stagedScript(Clip& clip, const StagedRow& row) {
    for (std::size_t k = 0; k < row.stages.size(); ++k) {
        const SpotStage& stage = row.stages[k];
        clip.setFrameScript(stage.frame, [&row, k](Clip& c) { rest(c, row, k); });
        if (stage.lock) clip.setFrameScript(stage.lock, [](Clip& c) { lockInput(c); });
        if (stage.unlock) clip.setFrameScript(stage.unlock, [use = stage.useCount](Clip& c) { unlockInput(c, use); });
    }
}

ClassUses stagedUses(const StagedRow& row) {
    std::set<int> frames;
    ClassUses uses;
    for (const SpotStage& s : row.stages) {
        for (int f : {s.frame, s.lock, s.unlock, s.cover.playFrom})
            if (f > 0) frames.insert(f);
        if (!s.label.empty()) uses.labels.push_back(s.label);
        if (!s.cover.gotoLabel.empty()) uses.labels.push_back(s.cover.gotoLabel);
        if (s.doubleCover) uses.children.insert(uses.children.end(), {"c1", "c2"});
        if (s.cover.defined()) uses.children.push_back(s.cover.child);
        for (std::size_t k = 0; k < s.parts.flags.size(); ++k) uses.children.push_back(s.parts.name(k));
        for (const PickUp& p : s.pickUps) {
            uses.children.push_back(p.child);
            if (p.companion) uses.children.push_back("ss");
        }
        for (const Piece& p : s.pieces) uses.children.push_back(p.child);
    }
    uses.frames.assign(frames.begin(), frames.end());
    uses.labels.insert(uses.labels.end(), row.labels.begin(), row.labels.end());
    uses.children.insert(uses.children.end(), row.children.begin(), row.children.end());
    return uses;
}

const std::vector<StagedRow>& stagedRows() {
    using M = MyVar;
    static const std::vector<StagedRow> kRows = {
        // "main" `m4`: two doors; four nails placed one by one (the fourth sets `nail_hit` and
        // shows frame 3); the hammer drives them in (the chain of `d1` .. `d4` ends on frame 4).
        {.className = "Symbol10copy_57",
         .stages = {{.frame = 1, .next = {M::click1, M::click2}, .doubleCover = true},
                    {.frame = 2,
                     .next = {M::nail_hit},
                     .parts = {.flags = {M::nail1_hit, M::nail2_hit, M::nail3_hit, M::nail4_hit}}},
                    {.frame = 3, .next = {M::hammer2_hit}},
                    {.frame = 4, .pickUps = {{.child = "ladder", .item = 32, .taken = M::ladder_taken}}}}},
        // "main" `m5`: the crowbar opens the chest, the egg dropped on "a3" hatches the symbol stone.
        {.className = "Symbol8_53",
         .stages = {{.frame = 1, .next = {M::crowbar1_hit}, .lock = 2, .unlock = 11, .useCount = &Consumption::crowbarfun},
                    {.frame = 12, .label = "a3", .next = {M::egg_hit}, .lock = 13, .unlock = 109},
                    {.frame = 110, .label = "a5", .pieces = {{.child = "symbol_2", .item = 10, .marker = M::symbol2}}}},
         .labels = {"a4"}},
        // "f1" `m6`: the iron's drop plays straight to frame 2, which releases input; the cover
        // there hides the bug.
        {.className = "Symbol31_328",
         .stages = {{.frame = 1, .next = {M::pipe_hit}},
                    {.frame = 2,
                     .next = {M::click3},
                     .unlocks = true,
                     .cover = {.flag = M::click3, .playFrom = 3},
                     .lock = 3,
                     .unlock = 15},
                    {.frame = 16,
                     .label = "a3",
                     .pickUps = {{.child = "bug", .item = 23, .taken = M::bug_taken, .companion = true}}}}},
        // "f1" `m8`: the axe splits the plank; the cover under it, once pressed, shows the clue of
        // the button panel on "a4".
        {.className = "Symbol36_335",
         .stages = {{.frame = 1, .next = {M::axe_hit}, .lock = 2, .unlock = 27},
                    {.frame = 28, .label = "a3", .next = {M::click4}, .cover = {.flag = M::click4, .gotoLabel = "a4"}},
                    {.frame = 29, .label = "a4"}}},
        // "f3" `m1`: four woods in any order (the fourth sets `wood_hit` and shows frame 2), then
        // the pot on frame 2, the lamp on "a3", the tool on "a5"; the fire is offered on "a7".
        {.className = "Symbol66_408",
         .stages = {{.frame = 1,
                     .next = {M::wood_hit},
                     .parts = {.stem = "wood", .flags = {M::wood1_hit, M::wood2_hit, M::wood3_hit, M::wood4_hit}}},
                    {.frame = 2, .next = {M::oil_hit}, .lock = 3, .unlock = 9},
                    {.frame = 10, .label = "a3", .next = {M::lamp_hit}, .lock = 11, .unlock = 28},
                    {.frame = 29, .label = "a5", .next = {M::eduki_hit}, .lock = 30, .unlock = 46},
                    {.frame = 47, .label = "a7", .pickUps = {{.child = "fire", .item = 33, .taken = M::fire_taken}}}},
         .labels = {"a4", "a6"}},
    };
    return kRows;
}

}  // namespace

void registerStagedClips(ScriptRegistry& registry) {
    for (const StagedRow& row : stagedRows())
        registry.add(row.className, [&row](Clip& clip) { stagedScript(clip, row); }, stagedUses(row));
}

}  // namespace esc
