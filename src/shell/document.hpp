// The document class `Ads`: the main timeline's code and the owner of the whole run of the game.
//
// Its ten frames are the start-up screen, the title and instruction screens, the six scenes and
// the closing screen. It is the main timeline (timeline/main_timeline.hpp: the shell variables,
// the input lock, the fade curtain) and owns one part of each kind, each declared in its own
// folder with the game's own operation names (`subtakeInv`, `hitfunscheck`, `showSmartBanner`):
//   the inventory bar              items/inventory_bar.hpp
//   the selection and the panel    items/item_selection.hpp
//   the consumption                items/consumption.hpp
//   the drop check                 items/drop_check.hpp
//   the item name tag              items/item_name_tip.hpp
//   the glint of the spots         hints/spot_glint.hpp
//   the play clock and pause       shell/play_clock.hpp
//   the adverts                    services/adverts.hpp
//   the walkthrough offer          services/walkthrough.hpp
//   the connectivity watch         services/connectivity.hpp
//   the rating prompt and control  services/rating.hpp
//   the hint tiers of this run     hints/hint_tiers.hpp
// Its own operations are the screens and the flow (document.cpp), the scenes' arrows and entry
// steps (scene_navigation.cpp) and the full save and restore (save_resume.cpp).
//
// Depends on every part it owns; nothing below it includes it.
#pragma once

#include <functional>
#include <string>

#include "hints/spot_glint.hpp"
#include "hints/hint_tiers.hpp"
#include "items/consumption.hpp"
#include "items/drop_check.hpp"
#include "items/inventory_bar.hpp"
#include "items/item_name_tip.hpp"
#include "items/item_selection.hpp"
#include "platform/runtime/application.hpp"
#include "services/adverts.hpp"
#include "services/connectivity.hpp"
#include "services/rating.hpp"
#include "services/walkthrough.hpp"
#include "shell/play_clock.hpp"
#include "shell/settings_card.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

// Which of the scene arrows are shown.
struct ArrowsShown {
    bool right = true, left = true, up = true;
};

class Ads : public MainTimeline {
public:
    Ads(Clip& root, Application& app);
    ~Ads();

    // The document class of the application that `clip` belongs to.
    static Ads& of(const Clip& clip) { return static_cast<Ads&>(MainTimeline::of(clip)); }
    // The document class of `app`, or null before it is built and after it is gone.
    static Ads* find(const Application& app) { return static_cast<Ads*>(MainTimeline::find(app)); }

    InventoryBar bar;
    ItemSelection selection;
    Consumption consumption;
    DropCheck drops;
    ItemNameTip nameTip;
    Adverts adverts;
    Walkthrough walkthrough;
    Connectivity connectivity;
    Rating rating;
    PlayClock clock;
    SettingsCard settings;
    SpotGlint spots;
    hints::HintTiers hints;  // a game's own: a continued game or play again starts at the nudge

    // ---------------------------------------------------------------- screens and flow
    void playNow1();
    void loadbtn_fun();
    void nxtpage();
    void playNow();
    void handleDeactivate();
    void onResume();
    void handleActivate();
    void handleKeys(const std::string& key);
    void nExitFun();
    // The pause screen's hint caption and lines written again (the language changed, or the
    // screen shows again and the step they named may be done).
    void showHintTexts();

    // ---------------------------------------------------------------- scenes
    void Right_btnFun();
    void Left_btnFun();
    void Up_btnFun();
    void coomonfunscalls();
    // The scene-entry steps of the scene frames 4 to 10, run whenever the main timeline enters one.
    void sceneEntry(int frame);
    // The right, left and up arrows as they stood when the porch "f6" was entered.
    ArrowsShown arrowsBeforePorch;

    // ---------------------------------------------------------------- save and resume
    void saveFun();
    void loadFun();
};

}  // namespace esc
