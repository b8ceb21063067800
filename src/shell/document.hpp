// The document class `Ads`: the main timeline and the owner of the whole run of the game.
//
// Its ten frames are the start-up screen, the title and instruction screens, the six scenes and
// the closing screen. It owns the shell variables, the arrows, the fade curtain and the input lock,
// the play clock, the inventory bar, the drag proxy and the close-up panel, the drop test, the
// consumption operations and the glue to the advert, rating and network services. Clips call its
// operations by the game's own names (`subtakeInv`, `DisabledFunc`, ...).
//
// The operations are grouped by subsystem and defined in one file per subsystem:
//   shell/document.cpp              construction, frame steps, lifecycle           (screens and flow)
//   shell/scene_navigation.cpp arrows, scene entry, fade curtain, input lock, coomonfunscalls
//   shell/play_clock.cpp       gametimer, pauseGame
//   shell/save_resume.cpp      saveFun, loadFun
//   items/inventory_bar.cpp    subtakeInv and the flight, funloop, counters, short flight, restore
//   items/item_selection.cpp   pannalscontentclicks, the close-up panel, return to bar, consume
//   items/drop_check.cpp        hitfunscheck and the drop rules (items/drop_rules.cpp holds the table)
//   items/consumption.cpp      stacked pieces, use counts, close-up removers, addfun
//   services/*.cpp             adverts, walkthrough offer, connectivity, rating and links
// Depends on the runtime (src/platform) and the game state (src/state) only.
#pragma once

#include <string>
#include <string_view>

#include "platform/house/ad_service.hpp"
#include "platform/runtime/application.hpp"
#include "platform/house/video_service.hpp"
#include "state/shell_vars.hpp"

namespace esc {

class Ads {
public:
    Ads(Clip& root, Application& app);
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // The running document class; there is one per application.
    static Ads& current();
    static bool exists();

    Clip& root() { return root_; }
    Application& app() { return app_; }
    // A control or clip of the main timeline's present frame (`play_btn`, `pannals`, `dor3`), or null.
    Clip* control(std::string_view name) const { return root_.child(name); }
    // A clip by dotted path from the main timeline (`dor1.dor.m2.box`), or null.
    Clip* at(std::string_view path) const { return root_.findPath(path); }

    ShellVars vars;  // the shell variables (`once`, `array`, `score`, ...)

    // ---------------------------------------------------------------- screens and flow
    void playNow1();
    void loadbtn_fun();
    void nxtpage();
    void playNow();
    void allremovedfuns();
    void handleDeactivate();
    void onResume();
    void handleActivate();
    void handleKeys(const std::string& key);
    void nExitFun();

    // ---------------------------------------------------------------- scenes and input lock
    void DisabledFunc();
    void EnabledFunc();
    void Right_btnFun();
    void Left_btnFun();
    void Up_btnFun();
    void coomonfunscalls();
    // The scene-entry steps of the scene frames 4 to 10, run whenever the main timeline enters one.
    void sceneEntry(int frame);
    // The lock, curtain and 200 ms wait of every scene or close-up change; `then` runs after the
    // wait, after the unlock and the curtain's fade.
    void fadeChange(std::function<void()> then);

    // ---------------------------------------------------------------- play clock and pause
    void gametimer();
    void pauseGame();

    // ---------------------------------------------------------------- save and resume
    void saveFun();
    void loadFun();

    // ---------------------------------------------------------------- inventory bar
    void subtakeInv(int id);
    void funloop();
    void inventrys();
    void restoreInventory();  // the restore step inside coomonfunscalls
    void RoundtextFun();
    void SymboltextFun();
    void SticktextFun();
    void NailtextFun();
    void RoundCountFun1();
    void SymbolCountFun1();
    void StickCountFun1();
    void NailCountFun1();
    void RoundCountFun2();
    void SymbolCountFun2();
    void StickCountFun2();
    void NailCountFun2();
    void RoundStartFun1();
    void SymbolStartFun1();
    void StickStartFun1();
    void NailStartFun1();

    // ---------------------------------------------------------------- selection, panel, drag ends
    void pannalscontentclicks(PointerEvent& e);
    void btncloserfuns();
    void coomonremo();
    void allhidefun();
    void showobjects();

    // ---------------------------------------------------------------- drop test
    void hitfunscheck();
    void boolabcdstru();

    // ---------------------------------------------------------------- consumption
    void RoundTakeFun();
    void SymbolTakeFun();
    void StickTakeFun();
    void NailTakeFun();
    void Round_Fun();
    void Symbol_Fun();
    void Stick_Fun();
    void Nail_Fun();
    void knifefun();
    void hammerfun();
    void crowbarfun();
    void spoonfun();
    void lensfun();
    void obj1TakeFun();
    void obj38TakeFun();
    void obj44TakeFun();
    void obj61TakeFun();
    void obj62TakeFun();
    void keyfun();
    void kambifun();
    void hookfun();
    void arrowfun();
    void bugetfun();
    void boxfun();
    void bottlefun();
    void stonefun();
    void cluefun();
    void notefun();
    void gamefun();
    void paperfun();
    void addfun();

    // ---------------------------------------------------------------- adverts
    void bannerAdsSetup();
    void showSmartBanner();
    void destroyAd();
    void preloadInterstitialAd();
    void showPendingInterstitial();
    void showInterstitialAd();
    void videoAdsSetup();
    void videoRequestFun();
    void videoAdFun();
    void initAds();
    void startAdTick();  // the countdown's repeating tick, replacing a running one
    void timerFun();
    void log(const std::string& text);
    bool adBreakShowing() const;  // `nMc` stands at "adv"
    void handleInterstitialEvent(const VideoEvent& event);
    void onFailedReceiveAd(const std::string& reason, bool interstitial);
    void onReceiveAd(bool interstitial, AdSize size);
    void onScreenPresented();
    void onScreenDismissed();
    void onLeaveApplication();

    // ---------------------------------------------------------------- walkthrough offer
    void walk_fun();
    void playVideo();
    void walkthroughClosing();  // the offer's step when a video advert closes

    // ---------------------------------------------------------------- connectivity
    void isConnectionOn();
    void onNetwork_ChangeHandler();
    bool hasWifi = false;

    // ---------------------------------------------------------------- rating and links
    void ratePromptSetup();
    void rateFun();
    void showRatingsPageNow();
    void onInvoke();
    void onDidRate();
    void onDeclinedToRate();
    void onWillNeverRate();
    void onRateNotDisplayed();
    void onRateDisplayed();

private:
    Clip& root_;
    Application& app_;
    struct Subsystems;
    std::unique_ptr<Subsystems> sub_;  // per-subsystem working state (see subsystems.hpp)
    friend struct SubsystemAccess;

public:
    Subsystems& sub() { return *sub_; }
};

}  // namespace esc
