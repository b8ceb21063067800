/*
 * Runs the offer through flags shared in MyVar. walk_fun opens the popup and sets Hint_clicked;
 * the popup's controls set yes_Clicked or no_Clicked and call playVideo, which acts on the flag
 * and clears it. A yes either starts a video, leaving the page to walkthroughClosing, or opens the
 * page directly. Hint_clicked stays set while the offer is open, and screenDismiss records that a
 * video's closing has led to the page.
 */
#include "services/walkthrough.hpp"

#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/script_registry.hpp"
#include "platform/house/video_service.hpp"
#include "services/services_scripts.hpp"
#include "services/settings.hpp"
#include "services/adverts.hpp"
#include "state/my_var.hpp"
#include "timeline/controls.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

constexpr const char* kListener = "walkthrough";

void openWalkthroughPage(const MainTimeline& timeline) {
    if (UrlOpener* urls = timeline.app().services().urls) urls->open(publisherSettings().my_VIDEO_ID);
}

void hideOffer(const MainTimeline& timeline) { showControl(timeline.control("watch_vid"), false); }

// The popup's content `Symbol2copy13_298`: its yes and no controls record the choice for
// `playVideo` of the offer.
void offerContent(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        c.stop();
        wireControl(c.child("vid_Btn"), PointerKind::Click, "videocall_Fun", [&c] {
            MyVar::yes_Clicked = true;
            MainTimeline::of(c).part<Walkthrough>().playVideo();
        });
        wireControl(c.child("vidNo_Btn"), PointerKind::Click, "videoNo_Fun", [&c] {
            MyVar::no_Clicked = true;
            MainTimeline::of(c).part<Walkthrough>().playVideo();
        });
    });
}

}  // namespace

Walkthrough::Walkthrough(MainTimeline& timeline, Adverts& adverts) : timeline_(timeline), adverts_(adverts) {
    adverts_.videoClosing.subscribe(kListener, [this] { walkthroughClosing(); });
}

void Walkthrough::wireControl() {
    showControl(timeline_.control("watch_vid"), false);
    // The esc:: prefix is needed: inside the class the plain name finds the member, which takes no
    // arguments.
    esc::wireControl(timeline_.control("walk_btn"), PointerKind::Click, "walk_fun", [this] { walk_fun(); });
}

void Walkthrough::walk_fun() {
    showControl(timeline_.control("watch_vid"), true);
    MyVar::Hint_clicked = true;
    timeline_.app().stopAllSounds();
}

void Walkthrough::playVideo() {
    VideoService* video = timeline_.app().services().video;
    if (MyVar::yes_Clicked) {
        // Cleared before acting, so a later call does not take the same press again.
        MyVar::yes_Clicked = false;
        // While screenDismiss is false, a filled request leads to the video if the service
        // supports it, and an unfilled one to the page. Once screenDismiss is true the page opens
        // without a video, even when a request is filled.
        if (video && video->supported() && !MyVar::screenDismiss && adverts_.requestFilled()) {
            // Offline nothing is shown. Either way the offer stays open: behind the video, its
            // closing step opens the page.
            adverts_.videoAdFun();
        } else if (!MyVar::screenDismiss && MyVar::Hint_clicked && !adverts_.requestFilled()) {
            MyVar::Hint_clicked = false;
            MyVar::yes_Clicked = false;
            MyVar::no_Clicked = false;
            hideOffer(timeline_);
            openWalkthroughPage(timeline_);
        } else if (MyVar::screenDismiss) {
            MyVar::no_Clicked = false;
            hideOffer(timeline_);
            MyVar::Hint_clicked = false;
            openWalkthroughPage(timeline_);
        }
    }
    // The branches above that open the page clear no_Clicked, so this step does not follow them.
    if (MyVar::no_Clicked) {
        MyVar::no_Clicked = false;
        hideOffer(timeline_);
        MyVar::Hint_clicked = false;  // sounds are not restarted
    }
}

// A video of the advert break closes while no offer is open: it opens nothing.
void Walkthrough::walkthroughClosing() {
    // With screenDismiss already set, playVideo opens the page itself, so a closing video must not
    // open it again.
    if (!MyVar::Hint_clicked || MyVar::screenDismiss) return;
    MyVar::screenDismiss = true;
    MyVar::no_Clicked = false;
    hideOffer(timeline_);
    MyVar::Hint_clicked = false;
    openWalkthroughPage(timeline_);
}

void registerWalkthroughOffer(ScriptRegistry& registry) {
    // The frame and child names listed are those offerContent uses; keep the two in step.
    registry.add("Symbol2copy13_298", offerContent,
                 ClassUses{.frames = {1}, .labels = {}, .children = {"vid_Btn", "vidNo_Btn"}});
}

}  // namespace esc
