// The document class `Ads`: the main timeline's code and the owner of the whole run of the game.
//
// Its ten frames are the start-up screen, the title and instruction screens, the six scenes and
// the closing screen. It is the main timeline (timeline/main_timeline.hpp: the shell variables,
// the input lock, the fade curtain) and owns one part of each kind, each declared in its own
// folder with the game's own operation names (`subtakeInv`, `hitfunscheck`, `showSmartBanner`):
//   the play clock and pause       shell/play_clock.hpp
//   the adverts                    services/adverts.hpp
//   the walkthrough offer          services/walkthrough.hpp
//   the connectivity watch         services/connectivity.hpp
//   the rating prompt and control  services/rating.hpp
// Its own operations are the screens and the flow (document.cpp), the scenes' arrows and entry
// steps (scene_navigation.cpp) and the full save and restore (save_resume.cpp).
//
// Depends on every part it owns; nothing below it includes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/application.hpp"
#include "services/adverts.hpp"
#include "services/connectivity.hpp"
#include "services/rating.hpp"
#include "services/walkthrough.hpp"
#include "shell/play_clock.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

class Ads : public MainTimeline {
public:
    Ads(Clip& root, Application& app);
    ~Ads();

    // The running document class; there is one per application.
    static Ads& current();
    static bool exists();
    // The document class of the application that `clip` belongs to.
    static Ads& of(const Clip& clip) { return static_cast<Ads&>(MainTimeline::of(clip)); }

    Adverts adverts;
    Walkthrough walkthrough;
    Connectivity connectivity;
    Rating rating;
    PlayClock clock;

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

    // ---------------------------------------------------------------- scenes
    void Right_btnFun();
    void Left_btnFun();
    void Up_btnFun();
    void coomonfunscalls();
    // The scene-entry steps of the scene frames 4 to 10, run whenever the main timeline enters one.
    void sceneEntry(int frame);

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

private:
    struct Subsystems;
    std::unique_ptr<Subsystems> sub_;  // per-subsystem working state (see subsystems.hpp)
    friend struct SubsystemAccess;

public:
    Subsystems& sub() { return *sub_; }
};

}  // namespace esc
