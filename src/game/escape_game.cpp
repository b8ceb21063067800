#include "game/escape_game.hpp"

#include <filesystem>

#include "effects/snow_effect_registration.hpp"
#include "hints/hint_chain.hpp"
#include "items/inventory_bar.hpp"
#include "items/item_selection.hpp"
#include "platform/runtime/application.hpp"
#include "scenes/puzzles.hpp"
#include "scenes/scene_catalogue.hpp"
#include "scenes/view_clip.hpp"
#include "services/services_scripts.hpp"
#include "services/settings.hpp"
#include "shell/document.hpp"
#include "shell/shell_scripts.hpp"
#include "state/my_var.hpp"
#include "state/state_table.hpp"
#include "text/text_table.hpp"

namespace esc {
namespace {

// Before the document class exists (and after it is gone) the shell variables read as their
// start values.
const ShellVars& currentShellVars(const Application& app) {
    static const ShellVars kStart;
    const Ads* ads = Ads::find(app);
    return ads ? ads->vars : kStart;
}

}  // namespace

GameEntry gameEntry() {
    return GameEntry{
        .registerScripts =
            [](ScriptRegistry& registry) {
                registerDocumentClass(registry);
                registerIntroClip(registry);
                registerFadeCurtain(registry);
                registerPauseOverlay(registry);
                registerScreenButtons(registry);
                registerServices(registry);
                registerSnowEffect(registry);
                // What only a game under way shows: the bulk of the code, from the scenes' tables.
                registry.later([](ScriptRegistry& r) {
                    registerEscapeWalk(r);
                    registerSceneContainers(r);
                    registerInventoryBar(r);
                    registerCloseUpPanel(r);
                    registerScenes(r);
                    registerPuzzles(r);
                });
            },
        // The shell variables live in the document class and go with the application.
        .resetProcess =
            [] {
                MyVar::resetProcess();
                MyVar::setStoreProvider(nullptr);
            },
        .start =
            [](Application& app) {
                MyVar::setStoreProvider(&app.stores());
                app.playerText = [](std::string_view key) { return text::tr(key); };
                // The publisher's file lies in the assets folder, beside the pictures' folder.
                loadPublisherSettings(
                    (std::filesystem::path(app.library().svgDir()).parent_path() / "publisher.json").string());
                // Closing the window (or leaving the page) is the application's exit: full save, then end.
                app.exitRequested = [&app] {
                    if (Ads* ads = Ads::find(app)) ads->nExitFun();
                    else app.end();
                };
                Inspector& inspector = app.inspector();
                // Besides the state fields, `hintStep` names the step the hints are about ("" at the end), and
                // `glints` the clips glinting now, by path, sorted and joined by commas.
                inspector.var = [&app](std::string_view name) -> std::optional<Json> {
                    if (name == "hintStep") {
                        const hints::Step* step = hints::currentStep();
                        return step == nullptr ? "" : std::string(step->id);
                    }
                    if (name == "glints") {
                        std::string paths;
                        if (const Ads* ads = Ads::find(app))
                            for (const std::string& path : ads->spots.glinting())
                                paths += (paths.empty() ? "" : ",") + path;
                        return paths;
                    }
                    return stateVar(currentShellVars(app), name);
                };
                inspector.dump = [&app] { return stateDump(currentShellVars(app)); };
                // `settle` waits out an advert break.
                inspector.busy = [&app] {
                    const Ads* ads = Ads::find(app);
                    return ads && ads->adverts.adBreakShowing();
                };
            },
    };
}

}  // namespace esc
