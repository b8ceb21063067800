// The outside links placed by the art: the publisher's page in the store (`hklkhlcopy2_293`), the
// privacy-policy page (`Symbol109copy2_29`), and the exit control `dm` of `Symbol224_295`, which
// takes the application's exit (the full save, then the end). Depends on the runtime and the settings.
#include "services/outside_links.hpp"

#include <string>

#include "platform/runtime/application.hpp"
#include "platform/runtime/script_registry.hpp"
#include "services/services_scripts.hpp"
#include "services/settings.hpp"
#include "timeline/controls.hpp"

namespace esc {
namespace {

void openPage(Clip& from, const std::string& url) {
    if (UrlOpener* urls = from.app().services().urls) urls->open(url);
}

std::string privacyPage() { return publisherSettings().publisherSite + "/m/privacy-policy.html"; }

// A link opens its page on a press on the clip itself.
ClassScript link(const char* handler, std::string (*page)()) {
    return [handler, page](Clip& clip) {
        clip.setFrameScript(1, [handler, page](Clip& c) {
            wireControl(&c, PointerKind::Down, handler, [ref = c.ref(), page] {
                if (auto self = ref.lock()) openPage(*self, page());
            });
        });
    };
}

void exitControl(Clip& clip) {
    clip.setFrameScript(1, [](Clip& c) {
        Clip* dm = c.child("dm");
        showControl(dm, true);
        wireControl(dm, PointerKind::Click, "dm_fun", [&app = c.app()] { app.requestExit(); });
    });
}

}  // namespace

std::string publisherPage() {
    return publisherSettings().storeDeveloperPage + publisherSettings().publisherStoreName + "&hl=en";
}

void registerOutsideLinks(ScriptRegistry& registry) {
    registry.add("hklkhlcopy2_293", link("morefun", publisherPage), ClassUses{.frames = {1}, .labels = {}, .children = {}});
    registry.add("Symbol109copy2_29", link("policyfun", privacyPage), ClassUses{.frames = {1}, .labels = {}, .children = {}});
    registry.add("Symbol224_295", exitControl,
                 ClassUses{.frames = {1}, .labels = {}, .children = {"dm"}, .shownOnEntering = {"dm"}});
}

}  // namespace esc
