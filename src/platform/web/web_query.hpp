// The page's test hook: window.escapeQuery(QUERY) answers from the running game, so a browser test
// can wait for a screen and find where a control is. Read-only. QUERY is a query of escape-script's
// `expect` (label, frame, clip PATH frame|label|visible|x|y|alpha, text PATH, var NAME, bar, store
// KEY, point PATH, architecture, log, running, ...), answered as its text: numbers bare, booleans
// true or false. One more belongs to the page alone:
//   xml TEXT            TEXT read by the platform's XML reader: a JSON list of
//                       {"name", "attributes"}, or "error: " and why
// A query that does not read, or has no answer (a missing clip), gives "". Web build only; must
// not depend on game code.
#pragma once

#include <string>
#include <string_view>

namespace esc {

class QuerySources;

std::string answerPageQuery(std::string_view query, QuerySources& from);

}  // namespace esc
