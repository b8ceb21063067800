// The intro clip `Symbol3copy27_1` of the start-up screen: it holds on its frame 1 for five
// seconds while an interstitial is preloaded and a video advert requested, shows the interstitial
// at frame 256 if it has arrived, and at its last scripted frame sends the main timeline to the
// title screen, whether or not any advert came.
#include "platform/runtime/application.hpp"
#include "platform/runtime/script_registry.hpp"
#include "shell/document.hpp"
#include "shell/shell_scripts.hpp"

namespace esc {
namespace {

constexpr double kIntroWaitMs = 5000;
constexpr int kShowInterstitialFrame = 256;
constexpr int kLastFrame = 274;

void introClip(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        c.stop();
        Adverts& adverts = Ads::of(c).adverts;
        adverts.preloadInterstitialAd();
        adverts.videoRequestFun();
        c.app().clock().after(kIntroWaitMs, [ref = c.ref()] {
            if (auto intro = ref.lock()) intro->playFrom(2);
        });
    });
    clip.setFrameScript(kShowInterstitialFrame, [](Clip& c) { Ads::of(c).adverts.showPendingInterstitial(); });
    clip.setFrameScript(kLastFrame, [](Clip& c) {
        c.stop();
        Ads::of(c).root().stopAt("playpage");
    });
}

}  // namespace

void registerIntroClip(ScriptRegistry& registry) {
    registry.add("Symbol3copy27_1", introClip,
                 ClassUses{.frames = {1, 2, kShowInterstitialFrame, kLastFrame}, .labels = {}, .children = {}});
}

}  // namespace esc
