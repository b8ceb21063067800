// What escape-script's targets aim at and what its queries answer, for every front end that plays
// or answers scripts (the headless runner, the desktop window's scripted input, the web page's
// test hook): one reading of a PATH and one set of answers, so no front end has a grammar of its
// own. Must not depend on game code or on any backend.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/geometry.hpp"
#include "platform/script/script_parser.hpp"

namespace esc {

class Application;
class Clip;
class Store;

// The clip a PATH names: instance names from the main timeline, or, after "overlay.", from the
// layer of the services' views (overlay.houseInterstitial.close).
Clip* findTarget(const Application& app, std::string_view path);

// The stage point a target aims at: X,Y as written, else the centre of the visible bounds of the
// clip at its PATH. An error when there is no such clip, it or an ancestor is hidden, or it shows
// nothing on the stage.
std::optional<std::string> targetPoint(const Application& app, const ScriptTarget& target, Point& point);

// The store that `store KEY` and `store size` read: the saved game's.
inline constexpr const char* kQueriedStore = "tarnwick";

// What the front end knows beside its application; each front end answers what it holds.
class QuerySources {
public:
    virtual ~QuerySources() = default;
    // The application of the current launch; null when there is none.
    virtual Application* application() = 0;
    // The saved-game store as the next launch would find it; null when the front end has none.
    virtual Store* store() = 0;
    // The debug log of the run so far, one line each.
    virtual std::string log() = 0;
    // The last web address opened; nullopt when the front end does not record it.
    virtual std::optional<std::string> opened() = 0;
    // The topmost advert view showing: "none", "banner", "interstitial", "video" or "rating".
    virtual std::string advert() = 0;
    // What the player heard and felt in this launch, by aspect: "played" (the effects, joined by
    // commas), "volume", "music" ("stopped", or the tune and "playing" or "paused"),
    // "musicvolume", "vibrations" (their lengths in ms, joined by commas). Nullopt where the front
    // end does not record it, or for another aspect.
    virtual std::optional<ScriptValue> sound(std::string_view aspect) {
        (void)aspect;
        return std::nullopt;
    }
};

// The query's answer, or why there is none.
std::optional<std::string> answerQuery(const ScriptQuery& query, QuerySources& from, ScriptValue& answer);

// An `expect` line's check: nullopt when it held, else the message (without SCRIPT:LINE).
std::optional<std::string> checkExpect(const ScriptCommand& expect, QuerySources& from);

}  // namespace esc
