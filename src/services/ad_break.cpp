/*
 * An advert break is carried by a timed clip: once the countdown sends the holder to its advert
 * label, the break clip there plays to a fixed frame, asks `Adverts` for an advert and then moves
 * the holder to its end label. No flag records a running break; `adBreakShowing` reads the
 * holder's label instead.
 */
#include "services/ad_break.hpp"

#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"
#include "services/services_scripts.hpp"
#include "services/adverts.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

constexpr int kInterstitialBreakLast = 122;
constexpr int kVideoBreakShow = 97;
constexpr int kVideoBreakLast = 100;

// The break clip ends the break by sending its holder to "ends", which removes the break clip.
void endBreak(Clip& breakClip) {
    if (Clip* holder = breakClip.parent()) holder->stopAt(kBreakOverLabel);
}

// The holder never leaves a label by itself.
void holder(Clip& clip) {
    clip.setFrameScript(clip.frameOfLabel(kBreakOverLabel), [](Clip& c) { c.stop(); });
    clip.setFrameScript(clip.frameOfLabel(kAdvertLabel), [](Clip& c) { c.stop(); });
}

void interstitialBreak(Clip& clip) {
    clip.setFrameScript(kInterstitialBreakLast, [](Clip& c) {
        // This starts a load that shows itself on arrival, so the advert can appear after
        // `endBreak` has run.
        MainTimeline::of(c).part<Adverts>().showInterstitialAd();
        endBreak(c);
    });
}

void videoBreak(Clip& clip) {
    // With no video held, or while `MyVar::monVal` is set, nothing shows and the clip still ends
    // the break at frame 100.
    clip.setFrameScript(kVideoBreakShow, [](Clip& c) { MainTimeline::of(c).part<Adverts>().videoAdFun(); });
    clip.setFrameScript(kVideoBreakLast, [](Clip& c) { endBreak(c); });
}

}  // namespace

bool Adverts::adBreakShowing() const {
    // A screen without the holder counts as no break.
    Clip* h = timeline_.control("nMc");
    return h && h->label() == kAdvertLabel;
}

void registerAdBreak(ScriptRegistry& registry) {
    registry.add("AdBreakHolder", holder,
                 ClassUses{.frames = {}, .labels = {kAdvertLabel, kBreakOverLabel}, .children = {"ins"}});
    registry.add("Symbol69copy2_5", interstitialBreak,
                 ClassUses{.frames = {kInterstitialBreakLast}, .labels = {}, .children = {}});
    registry.add("Symbol1copy16_6", videoBreak,
                 ClassUses{.frames = {kVideoBreakShow, kVideoBreakLast}, .labels = {}, .children = {}});
}

}  // namespace esc
