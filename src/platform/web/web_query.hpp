// The page's test hook: window.escapeQuery(QUERY) answers from the running game, so a browser test
// can wait for a screen and find where a control is. Read-only. Queries:
//   label, frame        the main timeline's current label and frame
//   running             "true" while the application has not ended
//   architecture        the processor architecture reported to the game
//   point PATH          "X,Y": the stage point at the centre of the clip's visible bounds
//   clip PATH frame|label|visible
//   text PATH           a text field's text
//   log                 the debug log, one line each
//   xml TEXT            TEXT read by the platform's XML reader: a JSON list of
//                       {"name", "attributes"}, or "error: " and why
// PATH is instance names from the main timeline joined by '.' (the headless runner's targets), or
// from the services' overlay layer after "overlay." (overlay.houseInterstitial.close). An unknown
// query or a missing clip gives "". Web build only; must not depend on game code.
#pragma once

#include <string>
#include <string_view>

namespace esc {

class Application;

std::string answerQuery(const Application& app, std::string_view query);

}  // namespace esc
