// Registration of the clip classes of the adverts, the walkthrough offer, the connectivity watch,
// the rating and the outside links, each defined in the file named beside it. Depends on the
// runtime's script registry only.
#pragma once

namespace esc {

class ScriptRegistry;

void registerAdBreak(ScriptRegistry& registry);           // services/ad_break.cpp
void registerWalkthroughOffer(ScriptRegistry& registry);  // services/walkthrough.cpp
void registerOfflinePopup(ScriptRegistry& registry);      // services/connectivity.cpp
void registerMoreGamesDialog(ScriptRegistry& registry);   // services/more_games.cpp
void registerOutsideLinks(ScriptRegistry& registry);      // services/outside_links.cpp

// All of the above.
void registerServices(ScriptRegistry& registry);

}  // namespace esc
