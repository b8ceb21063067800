// Scenes and their arrows, the scene-entry steps and the game screen's one-time set-up.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/debug_log.hpp"
#include "shell/document.hpp"
#include "timeline/controls.hpp"
#include "shell/play_clock.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"

namespace esc {
namespace {

enum class EntryArrows {
    All,        // right, left and up shown and wired
    RightLeft,  // right and left shown and wired, up hidden
    LeftOnly,   // left shown and wired, right and up hidden
    Unchanged,  // the arrows stay as they were
};

struct SceneRow {
    int frame = 0;
    std::string_view label;
    // Where each arrow leads; empty: the arrow does nothing in this scene.
    std::string_view right, left, up;
    EntryArrows arrows = EntryArrows::All;
    // The scene a new game starts in: its entry also re-arms the walkthrough control and the
    // rating control and closes the close-up panel's open flag.
    bool home = false;
};

// "f6", beyond the pond, is the porch: a view with no container and no spot, so nothing in it
// can be opened or taken, and only its left arrow, back to "f5", is shown.
constexpr SceneRow kScenes[] = {
    // frame, label, right, left, up, arrows shown on entry, home
    {4, "main", "f1", "", "", EntryArrows::All, true},
    {5, "f1", "f2", "main", "f3", EntryArrows::All, false},
    {6, "f2", "f3", "f1", "", EntryArrows::All, false},
    {7, "f3", "f4", "f2", "f4", EntryArrows::RightLeft, false},
    {8, "f4", "f5", "f3", "", EntryArrows::RightLeft, false},
    {9, "f5", "f6", "f4", "", EntryArrows::Unchanged, false},
    {10, "f6", "", "f5", "", EntryArrows::LeftOnly, false},
};

const SceneRow* sceneOfFrame(int frame) {
    for (const SceneRow& row : kScenes)
        if (row.frame == frame) return &row;
    return nullptr;
}

const SceneRow* sceneOfLabel(std::string_view label) {
    for (const SceneRow& row : kScenes)
        if (row.label == label) return &row;
    return nullptr;
}

using ArrowTarget = std::string_view SceneRow::*;

// The arrows the porch hides on entry, as they stood then. "f5", the only way out of the porch,
// keeps the arrows it finds, so the porch gives them back as it is left: "f5" then shows what it
// showed before the porch, as on every other visit.
ArrowsShown arrowsShown(Ads& ads) {
    auto shown = [&ads](const char* name) {
        const Clip* arrow = ads.control(name);
        return arrow && arrow->visible();
    };
    return {shown("Right_btn"), shown("Left_btn"), shown("Up_btn")};
}

void showArrows(Ads& ads, const ArrowsShown& arrows) {
    showControl(ads.control("Right_btn"), arrows.right);
    showControl(ads.control("Left_btn"), arrows.left);
    showControl(ads.control("Up_btn"), arrows.up);
}

// Reads the scene at the moment of the press; a scene without a target for the arrow ignores it.
void arrowPress(Ads& ads, ArrowTarget arrow) {
    const SceneRow* scene = sceneOfLabel(ads.root().label());
    if (!scene || (scene->*arrow).empty()) return;
    const bool leavingPorch = scene->arrows == EntryArrows::LeftOnly;
    ads.fadeChange([&ads, leavingPorch, target = std::string(scene->*arrow)] {
        if (leavingPorch) showArrows(ads, ads.arrowsBeforePorch);
        ads.root().stopAt(target);
    });
}

void wireArrow(Ads& ads, const char* name, const char* handler, void (Ads::*fn)()) {
    wireControl(ads.control(name), PointerKind::Down, handler, [&ads, fn] { (ads.*fn)(); });
}

void wireRightLeft(Ads& ads) {
    wireArrow(ads, "Right_btn", "Right_btnFun", &Ads::Right_btnFun);
    wireArrow(ads, "Left_btn", "Left_btnFun", &Ads::Left_btnFun);
}

void wireUp(Ads& ads) { wireArrow(ads, "Up_btn", "Up_btnFun", &Ads::Up_btnFun); }

void showEntryArrows(Ads& ads, EntryArrows arrows) {
    if (arrows == EntryArrows::Unchanged) return;
    const bool up = arrows == EntryArrows::All;
    const bool right = arrows != EntryArrows::LeftOnly;
    showControl(ads.control("Right_btn"), right);
    showControl(ads.control("Left_btn"), true);
    showControl(ads.control("Up_btn"), up);
    wireRightLeft(ads);
    if (up) wireUp(ads);
}

// Each arrow's press shows the scene it leads to from here, so that it is made ready beforehand.
void tellArrowTargets(Ads& ads, const SceneRow& scene) {
    const std::pair<const char*, std::string_view> arrows[] = {
        {"Right_btn", scene.right}, {"Left_btn", scene.left}, {"Up_btn", scene.up}};
    for (const auto& [name, target] : arrows) {
        Clip* arrow = ads.control(name);
        if (!arrow) continue;
        std::vector<Clip::ShowsNext> next;
        if (const SceneRow* to = sceneOfLabel(target)) next.push_back({ads.root().ref(), to->frame, {}});
        arrow->setShowsNext(std::move(next));
    }
}

// Written without forcing a write to the device; the next forced write takes it along.
void recordScene(int frame) {
    MyVar::lastFrame = frame;
    saveLastFrame(MyVar::so());
}

}  // namespace

void Ads::Right_btnFun() { arrowPress(*this, &SceneRow::right); }

void Ads::Left_btnFun() { arrowPress(*this, &SceneRow::left); }

void Ads::Up_btnFun() { arrowPress(*this, &SceneRow::up); }

void Ads::sceneEntry(int frame) {
    const SceneRow* scene = sceneOfFrame(frame);
    if (!scene) {
        debugLog().line("shell: frame " + std::to_string(frame) + " is not a scene frame");
        return;
    }
    root().stop();
    settings.cueMusic();
    tellArrowTargets(*this, *scene);
    if (scene->home) {
        walkthrough.wireControl();
        rating.wireControl();
        vars.DragClip = false;
        coomonfunscalls();
        showEntryArrows(*this, scene->arrows);
        recordScene(frame);
        return;
    }
    if (scene->arrows == EntryArrows::LeftOnly) arrowsBeforePorch = arrowsShown(*this);
    showEntryArrows(*this, scene->arrows);
    recordScene(frame);
    coomonfunscalls();
}

void Ads::coomonfunscalls() {
    if (vars.once) return;
    showControl(control("popUp"), false);
    connectivity.isConnectionOn();
    showControl(control("BlackTween"), false);
    vars.once = true;
    showControl(control("pauseBg"), false);
    clock.start();  // shows the clock text from `min` and `sec` first

    for (const char* name : {"pause_btn", "Right_btn", "Left_btn", "Up_btn", "pannals"}) {
        if (Clip* c = control(name)) c->handCursor = true;
    }

    wireRightLeft(*this);
    wireUp(*this);
    wireControl(control("pause_btn"), PointerKind::Down, "pauseGame", [this] { clock.pauseGame(); });

    bar.RoundtextFun();
    bar.SymboltextFun();
    bar.SticktextFun();
    bar.NailtextFun();
    walkthrough.wireControl();
    adverts.showSmartBanner();
    bar.restoreInventory();
    selection.inventrys();
}

}  // namespace esc
