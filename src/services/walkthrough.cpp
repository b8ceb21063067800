// The walkthrough offer: the walkthrough control opens the popup `watch_vid`; yes plays the held
// video advert first when one is ready and opens the walkthrough page when it closes, or opens the
// page at once; no closes the popup. While the offer is open the play clock and the advert
// countdown hold (`Hint_clicked`). Depends on the runtime's services, the shell and the game state.
#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/script_registry.hpp"
#include "platform/house/video_service.hpp"
#include "services/services_scripts.hpp"
#include "services/settings.hpp"
#include "shell/document.hpp"
#include "shell/controls.hpp"
#include "shell/subsystems.hpp"
#include "state/my_var.hpp"

namespace esc {
namespace {

void stopAllSounds(Ads& ads) {
    if (SoundMixer* sound = ads.app().services().sound) sound->stopAll();
}

void openWalkthroughPage(Ads& ads) {
    if (UrlOpener* urls = ads.app().services().urls) urls->open(std::string(settings::my_VIDEO_ID));
}

void hideOffer(Ads& ads) { showControl(ads.control("watch_vid"), false); }

// The popup's content `Symbol2copy13_298`: its yes and no controls record the choice for
// `playVideo` of the main timeline.
void offerContent(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        c.stop();
        wireControl(c.child("vid_Btn"), PointerKind::Click, "videocall_Fun", [] {
            MyVar::yes_Clicked = true;
            Ads::current().playVideo();
        });
        wireControl(c.child("vidNo_Btn"), PointerKind::Click, "videoNo_Fun", [] {
            MyVar::no_Clicked = true;
            Ads::current().playVideo();
        });
    });
}

}  // namespace

void Ads::walk_fun() {
    showControl(control("watch_vid"), true);
    MyVar::Hint_clicked = true;
    stopAllSounds(*this);
}

void Ads::playVideo() {
    const AdvertState& st = sub().adverts;
    VideoService* video = app_.services().video;
    if (MyVar::yes_Clicked) {
        MyVar::yes_Clicked = false;
        if (video && video->supported() && !MyVar::screenDismiss && st.RequestFilled) {
            // Offline nothing is shown. Either way the offer stays open: behind the video, its
            // closing step opens the page.
            videoAdFun();
        } else if (!MyVar::screenDismiss && MyVar::Hint_clicked && !st.RequestFilled) {
            MyVar::Hint_clicked = false;
            MyVar::yes_Clicked = false;
            MyVar::no_Clicked = false;
            hideOffer(*this);
            openWalkthroughPage(*this);
        } else if (MyVar::screenDismiss) {
            MyVar::no_Clicked = false;
            hideOffer(*this);
            MyVar::Hint_clicked = false;
            openWalkthroughPage(*this);
        }
    }
    if (MyVar::no_Clicked) {
        MyVar::no_Clicked = false;
        hideOffer(*this);
        MyVar::Hint_clicked = false;  // sounds are not restarted
    }
}

// A video of the advert break closes while no offer is open: it opens nothing.
void Ads::walkthroughClosing() {
    if (!MyVar::Hint_clicked || MyVar::screenDismiss) return;
    MyVar::screenDismiss = true;
    MyVar::no_Clicked = false;
    hideOffer(*this);
    MyVar::Hint_clicked = false;
    openWalkthroughPage(*this);
}

void registerWalkthroughOffer(ScriptRegistry& registry) {
    registry.add("Symbol2copy13_298", offerContent,
                 ClassUses{.frames = {1}, .labels = {}, .children = {"vid_Btn", "vidNo_Btn"}});
}

}  // namespace esc
