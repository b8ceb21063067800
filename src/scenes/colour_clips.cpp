// The colour clips of item 19's close-up: a flower dropped on the grinder is ground into a colour
// (frames 2 to 28, input locked), offered on "a3"; taking it empties the grinder ("a5") and takes
// item 19 off the bar before the colour flies in.
#include <string>

#include "scenes/hotspot.hpp"
#include "scenes/puzzles.hpp"
#include "items/inventory_bar.hpp"
#include "timeline/main_timeline.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

constexpr int kLock = 2, kUnlock = 28, kOffer = 29, kEmpty = 30;

struct ColourClipRow {
    std::string className;
    Flag flower;  // the flower's drop started the grinding
    PickUp colour;
};

// A press on the colour: the flag, the pick-up hidden and disarmed, item 19 off the bar, the
// colour into it, and the grinder shown empty.
void takeColour(Clip& clip, Clip& colour, const PickUp& p) {
    p.taken.set();
    colour.makeUnpressable(PointerKind::Click, p.child + "Fun");
    colour.setVisible(false);
    MainTimeline& timeline = MainTimeline::of(clip);
    timeline.part<Consumption>().stonefun();
    timeline.part<InventoryBar>().subtakeInv(p.item);
    clip.stopAt("a5");
}

void colourScript(Clip& clip, const ColourClipRow& row) {
    clip.setFrameScript(1, [&row](Clip& c) {
        c.stop();
        if (row.flower.held()) c.stopAt("a3");
    });
    clip.setFrameScript(kLock, [](Clip& c) { lockInput(c); });
    clip.setFrameScript(kUnlock, [](Clip& c) { unlockInput(c); });
    clip.setFrameScript(kOffer, [&row](Clip& c) {
        c.stop();
        Clip* colour = c.childOrLog(row.colour.child);
        if (!colour) return;
        if (row.colour.taken.held()) {
            colour->setVisible(false);
            c.stopAt("a5");
            return;
        }
        colour->setShowsNext(MainTimeline::of(c).part<InventoryBar>().shownOnPickUp(row.colour.item));
        colour->makePressable(PointerKind::Click, row.colour.child + "Fun", [&row, ref = c.ref()](Clip& pick) {
            if (auto owner = ref.lock()) takeColour(*owner, pick, row.colour);
        });
    });
    clip.setFrameScript(kEmpty, [](Clip& c) { c.stop(); });
}

}  // namespace

void registerColourClips(ScriptRegistry& registry) {
    using M = MyVar;
    static const std::vector<ColourClipRow> kRows = {
        {"Symbol188copy10_150", M::redflower_hit, {.child = "red", .item = 11, .taken = M::red_taken}},
        {"Symbol188copy13_153", M::pinkflower_hit, {.child = "pink", .item = 12, .taken = M::pink_taken}},
        {"Symbol188copy14_157", M::yellowflower_hit, {.child = "yellow1", .item = 13, .taken = M::yellow1_taken}},
    };
    for (const ColourClipRow& row : kRows)
        registry.add(
            row.className, [&row](Clip& clip) { colourScript(clip, row); },
            ClassUses{.frames = {1, kLock, kUnlock, kOffer, kEmpty}, .labels = {"a3", "a5"}, .children = {row.colour.child}});
}

}  // namespace esc
