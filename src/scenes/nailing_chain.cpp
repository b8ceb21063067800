// The nailing chain of the cupboard in "main" `m4`: the hammer dropped on the four placed nails
// plays `d1`, and each link, at the end of its stroke, plays the next one. Input stays locked
// from the first stroke to the end of the last, which frees the ladder (the cupboard's frame 4).
#include <string>

#include "platform/runtime/debug_log.hpp"
#include "scenes/hotspot.hpp"
#include "scenes/puzzles.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

constexpr int kStrike = 2, kUseCount = 14, kEnd = 15;
constexpr const char* kDrivenIn = "a3";

struct ChainLink {
    std::string className;
    std::string previous;  // put on "a3" (its nail driven in) when this stroke starts
    std::string next;      // played when this stroke ends; none: the last link
};

void linkScript(Clip& clip, const ChainLink& link) {
    clip.setFrameScript(1, [](Clip& c) { c.stop(); });
    clip.setFrameScript(kStrike, [&link](Clip& c) {
        lockInput(c);
        if (!link.previous.empty()) siblingToLabel(c, link.previous, kDrivenIn);
    });
    if (!link.next.empty()) {
        clip.setFrameScript(kEnd, [&link](Clip& c) {
            c.stop();
            playSibling(c, link.next, kStrike);
        });
        return;
    }
    clip.setFrameScript(kUseCount, [](Clip& c) { MainTimeline::of(c).part<Consumption>().hammerfun(); });
    clip.setFrameScript(kEnd, [](Clip& c) {
        c.stop();
        unlockInput(c);
        if (Clip* cupboard = c.parent()) cupboard->stopAt(4);  // the ladder is free
        else debugLog().line("nailing chain " + c.path() + ": no cupboard to open");
    });
}

}  // namespace

void registerNailingChain(ScriptRegistry& registry) {
    static const std::vector<ChainLink> kLinks = {
        {"Symbol190_67", "", "d2"},
        {"Symbol190copy9_70", "d1", "d3"},
        {"Symbol190copy10_68", "d2", "d4"},
        {"Symbol190copy11_69", "d3", ""},
    };
    for (const ChainLink& link : kLinks) {
        ClassUses uses{.frames = {1, kStrike, kEnd}, .labels = {kDrivenIn}};
        if (link.next.empty()) uses.frames.insert(uses.frames.begin() + 2, kUseCount);
        registry.add(link.className, [&link](Clip& clip) { linkScript(clip, link); }, uses);
    }
}

}  // namespace esc
