// The more-games dialog `morebg_7copy2_7`: four buttons that open the store pages of the
// publisher's other games, a rating control, and yes and no controls; every press plays the press
// animation (shrink, then spring back). When it has sprung back, yes opens the publisher's page of
// all its games and no puts the dialog away, so the card never stands on the title with no way to
// close it. Depends on the runtime, the rating, the main timeline and the settings.
#include <array>
#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/script_registry.hpp"
#include "platform/runtime/tween.hpp"
#include "services/outside_links.hpp"
#include "services/services_scripts.hpp"
#include "services/settings.hpp"
#include "services/rating.hpp"
#include "timeline/main_timeline.hpp"
#include "timeline/controls.hpp"

namespace esc {
namespace {

constexpr int kGameButtons = 4;
constexpr double kPressShrink = 0.3;
constexpr double kSpringBackMs = 200;

struct MoreGames {
    // Entry 0 is empty; entries 1 to 4 name the other games in the store.
    std::array<std::string, kGameButtons + 1> linkArr;
};

// Remembers the control's scale and position as set by the art, and clears its filters.
void inReuseFun(Clip* control) {
    if (!control) return;
    control->setField("scalevx", control->scaleX());
    control->setField("scalevy", control->scaleY());
    control->setField("vx", control->x());
    control->setField("vy", control->y());
    control->setFilters({});
}

// `sprung` runs once the control stands at its own scale again.
void pressAnimation(Clip& control, std::function<void()> sprung = {}) {
    const double sx = control.num("scalevx", 1), sy = control.num("scalevy", 1);
    control.setScaleX(sx - kPressShrink);
    control.setScaleY(sy - kPressShrink);
    control.app().tweens().to(control, {.scaleX = sx, .scaleY = sy}, kSpringBackMs, Ease::BackOut, std::move(sprung));
}

void popy(Clip& yes) {
    pressAnimation(yes, [ref = yes.ref()] {
        auto c = ref.lock();
        if (!c) return;
        if (UrlOpener* urls = c->app().services().urls) urls->open(publisherPage());
    });
}

void popn(Clip& no) {
    pressAnimation(no, [ref = no.ref()] {
        auto c = ref.lock();
        if (c && c->parent()) c->parent()->setVisible(false);
    });
}

// A press-down on the control runs `fn` on it; the control shows the hand pointer.
void armPress(Clip* control, const std::string& key, std::function<void(Clip&)> fn) {
    if (!control) return;
    control->makePressable(PointerKind::Down, key, std::move(fn));
}

void downFun(Clip& button) {
    pressAnimation(button);
    const int aa = static_cast<int>(button.num("aa"));
    const MoreGames* dialog = button.parent() ? button.parent()->scriptState<MoreGames>() : nullptr;
    if (!dialog || aa < 1 || aa > kGameButtons) return;
    if (UrlOpener* urls = button.app().services().urls)
        urls->open(publisherSettings().storeAppPage + publisherSettings().publisherAppPrefix +
                   dialog->linkArr[static_cast<std::size_t>(aa)]);
}

void init(Clip& dialog) {
    for (int k = 1; k <= kGameButtons; ++k) {
        Clip* b = dialog.child("b" + std::to_string(k));
        if (!b) continue;
        inReuseFun(b);
        b->childrenTakePointer = false;
        b->setField("aa", static_cast<double>(k));
        armPress(b, "downFun", downFun);
    }
    for (const char* name : {"yes", "rateBtn", "no"}) inReuseFun(dialog.child(name));
    armPress(dialog.child("yes"), "popy", popy);
    armPress(dialog.child("no"), "popn", popn);
    armPress(dialog.child("rateBtn"), "popy", [](Clip& c) { pressAnimation(c); });
}

void moreGamesDialog(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        MoreGames* state = c.scriptState<MoreGames>();
        if (!state) state = &c.makeScriptState<MoreGames>();
        state->linkArr[0] = "";
        for (int k = 1; k <= kGameButtons; ++k)
            state->linkArr[static_cast<std::size_t>(k)] = publisherSettings().otherGames[static_cast<std::size_t>(k - 1)];
        wireControl(c.child("rateBtn"), PointerKind::Down, "rateFun", [&c] { MainTimeline::of(c).part<Rating>().rateFun(); });
        init(c);
    });
}

}  // namespace

void registerMoreGamesDialog(ScriptRegistry& registry) {
    registry.add("morebg_7copy2_7", moreGamesDialog,
                 ClassUses{.frames = {1}, .labels = {}, .children = {"rateBtn", "b1", "b2", "b3", "b4", "yes", "no"}});
}

}  // namespace esc
