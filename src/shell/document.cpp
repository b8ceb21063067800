#include "shell/document.hpp"

#include <string>

#include "hints/hint_control.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/house/services.hpp"
#include "shell/ending.hpp"
#include "shell/keyboard.hpp"
#include "shell/new_game_card.hpp"
#include "shell/shell_scripts.hpp"
#include "timeline/controls.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"

namespace esc {
namespace {

constexpr int kFinalFrame = 11;
constexpr int kFirstSceneFrame = 4;
constexpr int kLastSceneFrame = 10;  // "f6", the porch
// The processor architecture on which the application's own activation, deactivation and key
// notices are handled; elsewhere going to the background neither saves nor holds anything.
constexpr const char* kLifecycleArchitecture = "ARM";

// Handler names under which the shell subscribes to the platform's notices.
constexpr const char* kOnResume = "onResume";
constexpr const char* kHandleActivate = "handleActivate";
constexpr const char* kHandleDeactivate = "handleDeactivate";
constexpr const char* kHandleKeys = "handleKeys";
constexpr const char* kControlKeys = "actOnKey";
constexpr const char* kNetworkChange = "onNetwork_ChangeHandler";

// Frame 1: connectivity watch, lifecycle subscriptions and the shell variables' start values.
// The stretch of the stage to the screen and touch as pointer input are the front ends' own.
void startUp(Ads& ads) {
    Application& app = ads.app();
    NetworkInfo* network = app.services().network;
    // First, so that the music hears of the background before the shell's handler stops every
    // sound: it is held there, not ended.
    ads.settings.start(ads);

    ads.connectivity.hasWifi = false;
    showControl(ads.control("popUp"), false);
    if (network && network->available())
        for (const NetworkInterfaceInfo& info : network->interfaces())
            debugLog().line("network interface " + info.name + (info.active ? ": active" : ": inactive"));
    ads.connectivity.isConnectionOn();
    if (network)
        network->changed.subscribe(kNetworkChange, [&ads] { ads.connectivity.onNetwork_ChangeHandler(); });

    ads.root().stop();

    app.displayActivated.subscribe(kOnResume, [&ads] { ads.onResume(); });
    if (app.architecture() == kLifecycleArchitecture) {
        app.activated.subscribe(kHandleActivate, [&ads] { ads.handleActivate(); });
        app.deactivated.subscribe(kHandleDeactivate, [&ads] { ads.handleDeactivate(); });
        app.keyPressed.subscribe(kHandleKeys, [&ads](const std::string& key) { ads.handleKeys(key); });
    }
    // The keyboard's stand-ins for the on-screen controls, on every device that has keys.
    app.keyPressed.subscribe(kControlKeys, [&ads](const std::string& key) { actOnKey(ads, key); });

    // The phase flags (paused, won, in the background, under way) and the advert countdown start
    // here with every other shell variable.
    setStartValues(ads.vars);
    ads.nameTip.watch(ads);
    ads.spots.watch();
}

void titleScreen(Ads& ads) {
    ads.root().stop();
    ads.rating.wireControl();
    wireNewGameCard(ads);
    ads.settings.wireButton(ads, ads.control("settings_btn"));
    ads.settings.applyDecorations(ads);
    ads.settings.cueMusic();
    wireControl(ads.control("play_btn"), PointerKind::Down, "playNow1", [&ads] { playOrAsk(ads); });

    Clip* load = ads.control("loadbtn");
    if (!load) {
        debugLog().line("title: no continue control on this screen");
        return;
    }
    const Store& store = MyVar::so();
    if (store.sizeBytes() == 0) {
        load->stopAt(1);
        debugLog().line("title: saved-game store size " + std::to_string(store.sizeBytes()) +
                        " bytes; continue not offered");
    } else if (continueOffered(store)) {
        load->setVisible(true);
        load->stopAt(2);
        wireControl(load, PointerKind::Click, "loadbtn_fun", [&ads] { ads.loadbtn_fun(); });
    } else {
        load->stopAt(1);
    }
}

void instructionScreen(Ads& ads) {
    ads.root().stop();
    ads.rating.wireControl();
    wireControl(ads.control("next_btns"), PointerKind::Down, "nxtpage", [&ads] { ads.nxtpage(); });
}

void closingScreen(Ads& ads) {
    ads.root().stop();
    ads.rating.wireControl();
    // The last lock's turn ended play in this launch; a finished game continued from the title
    // comes here with play never ended, its escape made in a launch before.
    const bool escapedNow = ads.vars.gameStatus;
    ads.vars.gametimeStart = false;
    ads.vars.gameStatus = true;
    ads.app().stage().showPointer(true);  // a drag may have hidden it
    ads.adverts.destroyAd();
    if (Clip* total = ads.control("total_txt")) total->setText(std::to_string(ads.vars.score));
    else debugLog().line("closing screen: no score text total_txt");
    wireControl(ads.control("again_btn"), PointerKind::Down, "playNow", [&ads] { ads.playNow(); });
    showEnding(ads, escapedNow);
}

}  // namespace

Ads::Ads(Clip& root, Application& app)
    : MainTimeline(root, app),
      bar(*this),
      selection(*this, bar),
      consumption(*this, bar, selection),
      drops(*this, bar, selection, consumption),
      adverts(*this),
      walkthrough(*this, adverts),
      connectivity(*this, adverts),
      rating(*this),
      clock(*this, adverts),
      spots(*this) {
    selection.dropped = [this] { drops.hitfunscheck(); };
    clock.pauseShown = [this] { showHintTexts(); };
    addPart(bar);
    addPart(consumption);
    addPart(adverts);
    addPart(walkthrough);
    addPart(rating);
    addPart(clock);
    addPart(spots);

    root.setFrameScript(1, [this](Clip&) { startUp(*this); });
    root.setFrameScript(2, [this](Clip&) { titleScreen(*this); });
    root.setFrameScript(3, [this](Clip&) { instructionScreen(*this); });
    for (int frame = kFirstSceneFrame; frame <= kLastSceneFrame; ++frame)
        root.setFrameScript(frame, [this, frame](Clip&) { sceneEntry(frame); });
    root.setFrameScript(kFinalFrame, [this](Clip&) { closingScreen(*this); });

    adverts.bannerAdsSetup();
    rating.ratePromptSetup();
    adverts.videoAdsSetup();
}

Ads::~Ads() {
    Application& app = this->app();
    app.clock().cancel(vars.gid);
    app.clock().cancel(vars.tInt);
    app.displayActivated.unsubscribe(kOnResume);
    app.activated.unsubscribe(kHandleActivate);
    app.deactivated.unsubscribe(kHandleDeactivate);
    app.keyPressed.unsubscribe(kHandleKeys);
    if (NetworkInfo* network = app.services().network) network->changed.unsubscribe(kNetworkChange);
}

void Ads::showHintTexts() {
    if (Clip* overlay = control("pauseBg")) hints::showHintTexts(*overlay, hints);
}

void Ads::playNow1() {
    MyVar::so().clear();  // the title's card has asked first where a saved game is lost
    vars.gameStatus = false;
    vars.timeCnt = 0;
    root().stopAt("instrcutionpage");
}

void Ads::nxtpage() {
    vars.gametimeStart = true;
    MyVar::monopen = true;
    adverts.initAds();
    adverts.showSmartBanner();
    root().stopAt("main");
}

void Ads::loadbtn_fun() {
    vars.gametimeStart = true;
    adverts.showSmartBanner();
    loadFun();
    MyVar::monopen = true;
    adverts.startAdTick();
    root().stopAt(MyVar::lastFrame);  // a scene frame: the restore mends any other
}

void Ads::playNow() {
    vars.gametimeStart = false;
    vars.gameStatus = false;
    app().clock().cancel(vars.tInt);
    vars.tInt = 0;
    adverts.destroyAd();
    MyVar::so().clear();
    MyVar::reset_fun();
    resetvaribl(vars);
    hints = {};
    root().stopAt("playpage");
}

void Ads::handleDeactivate() {
    app().stopAllSounds();
    if (adverts.adBreakShowing()) {
        Clip* ins = at("nMc.ins");
        if (ins && ins->frame() >= 2 && ins->frame() <= 88) {
            vars.adStatus = true;
            ins->stop();
        }
    }
    if (vars.gametimeStart) vars.timedeactive = true;
    saveFun();  // saves only while a game is under way
}

void Ads::onResume() {
    if (adverts.adBreakShowing() && vars.adStatus) {
        vars.adStatus = false;
        if (Clip* ins = at("nMc.ins")) ins->play();
    }
    vars.timedeactive = false;
}

void Ads::handleActivate() { app().setKeepAwake(true); }

// The key is not consumed: the platform's own handling of it (the back key) follows.
void Ads::handleKeys(const std::string& key) { debugLog().line("device key: " + key); }

void Ads::nExitFun() {
    saveFun();
    app().end();
}

void registerDocumentClass(ScriptRegistry& registry) {
    registry.add(
        "Ads", [](Clip& root) { root.makeScriptState<Ads>(root, root.app()); },
        ClassUses{
            .frames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
            .labels = {"playpage", "instrcutionpage", "main", "f1", "f2", "f3", "f4", "f5", "f6", "finalpages"},
            .children = {"popUp", "play_btn", "loadbtn", "next_btns", "rateBtn", "again_btn", "total_txt",
                         "Right_btn", "Left_btn", "Up_btn", "BlackTween", "pause_btn", "pauseBg",
                         "pauseBg.pause_btn", "timer_txt", "txt1", "pannals", "panel", "called", "walk_btn",
                         "watch_vid", "nMc", "dor1", "dor2", "dor3", "dor4", "dor5", "dor6",
                         "new_game_card", "new_game_card.yes", "new_game_card.no", "nameTip", "settings_btn",
                         "settings_card", "escapee", "escaped_txt", "time_txt", "best_txt", "newbest",
                         "newbest.label"},
        });
}

}  // namespace esc
