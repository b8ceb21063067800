/*
 * Hands one registry to the five registration functions in turn and keeps nothing itself.
 */
#include "services/services_scripts.hpp"

namespace esc {

void registerServices(ScriptRegistry& registry) {
    registerAdBreak(registry);
    registerWalkthroughOffer(registry);
    registerOfflinePopup(registry);
    registerMoreGamesDialog(registry);
    registerOutsideLinks(registry);
}

}  // namespace esc
