#include "services/connectivity.hpp"

#include <optional>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/script_registry.hpp"
#include "services/services_scripts.hpp"
#include "services/adverts.hpp"
#include "state/my_var.hpp"
#include "timeline/controls.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {
namespace {

// The popup's only control ends the application at once. It makes no save of its own, but it
// takes the application's exit path, as closing the window does, so that the progress since the
// last full save is not lost with it.
void offlinePopup(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        c.stop();
        wireControl(c.child("okBtn"), PointerKind::Click, "okBtn", [&app = c.app()] { app.requestExit(); });
    });
}

}  // namespace

bool connectionVerdict(const std::vector<NetworkInterfaceInfo>* interfaces, bool previous, std::string* activeName) {
    bool verdict = previous;
    if (!interfaces) return verdict;
    for (const NetworkInterfaceInfo& i : *interfaces) {
        if (i.active) {
            if (activeName) *activeName = i.name;
            return true;
        }
        verdict = false;
    }
    return verdict;
}

Connectivity::Connectivity(MainTimeline& timeline, Adverts& adverts) : timeline_(timeline), adverts_(adverts) {}

void Connectivity::isConnectionOn() {
    Application& app = timeline_.app();
    ShellVars& vars = timeline_.vars;
    NetworkInfo* network = app.services().network;
    std::optional<std::vector<NetworkInterfaceInfo>> list;
    if (network && network->available()) list = network->interfaces();
    std::string active;
    hasWifi = connectionVerdict(list ? &*list : nullptr, hasWifi, &active);
    if (!active.empty()) debugLog().line("network: online through " + active);

    const bool armed = vars.once || MyVar::monopen;
    if (hasWifi) {
        showControl(timeline_.control("popUp"), false);
        if (armed && MyVar::monVal) {
            MyVar::monVal = false;
            if (vars.gametimeStart) adverts_.showSmartBanner();
        }
        return;
    }
    if (!armed) return;
    // Play holds from this verdict on; the popup follows only if the device is still offline then.
    MyVar::monVal = true;
    app.clock().after(kOfflinePopupDelayMs, [this] {
        if (!MyVar::monVal) return;
        timeline_.app().stopAllSounds();
        showControl(timeline_.control("popUp"), true);
    });
}

void Connectivity::onNetwork_ChangeHandler() { isConnectionOn(); }

void registerOfflinePopup(ScriptRegistry& registry) {
    registry.add("Symbol1copy13_2", offlinePopup, ClassUses{.frames = {1}, .labels = {}, .children = {"okBtn"}});
}

}  // namespace esc
