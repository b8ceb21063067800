/*
 * Fills the one process-wide settings object from a JSON file and gives out read access to it. A
 * load starts from fresh defaults, looks up each member of the file in a table of keys and writes
 * the accepted values into the matching fields. A refused value is logged and skipped, so the rest
 * of the file still counts. The finished set replaces the shared one in a single assignment.
 */
#include "services/settings.hpp"

#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/file_text.hpp"
#include "platform/runtime/json.hpp"

namespace esc {
namespace {

// The file's keys and what each sets, in the order the README lists them (and other_games).
struct PublisherKey {
    const char* name;
    // A pointer to member, so that one loop can write whichever field the key names.
    std::string PublisherSettings::*field;
    bool address;  // an http(s) address
};
// The size must match the rows: too few would leave a null name, which the key comparison cannot
// take.
constexpr std::array<PublisherKey, 12> kPublisherKeys = {{
    {"banner_unit_id", &PublisherSettings::bta, false},
    {"interstitial_unit_id", &PublisherSettings::ita, false},
    {"video_app_id", &PublisherSettings::android_app_id, false},
    {"video_zone_id", &PublisherSettings::android_video_zone, false},
    {"walkthrough_page", &PublisherSettings::my_VIDEO_ID, true},
    {"rating_app_id", &PublisherSettings::ratingAppId, false},
    {"ratings_page", &PublisherSettings::ratingsPage, true},
    {"store_app_page", &PublisherSettings::storeAppPage, true},
    {"store_developer_page", &PublisherSettings::storeDeveloperPage, true},
    {"publisher_app_prefix", &PublisherSettings::publisherAppPrefix, false},
    {"publisher_store_name", &PublisherSettings::publisherStoreName, false},
    {"publisher_site", &PublisherSettings::publisherSite, true},
}};

// Built on first use, so a reader that comes before any load gets the defaults.
PublisherSettings& current() {
    static PublisherSettings settings;
    return settings;
}

bool isAddress(const std::string& text) { return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0; }

void logProblem(const std::string& path, const std::string& what) {
    debugLog().line("publisher settings " + path + ": " + what + "; keeping the default");
}

}  // namespace

const PublisherSettings& publisherSettings() { return current(); }

void loadPublisherSettings(const std::string& path) {
    // Starts from defaults, not from current(), so a second load keeps nothing of the first.
    PublisherSettings settings;
    const std::optional<std::string> text = readFileText(path);
    if (!text) {
        debugLog().line("publisher settings: no file " + path + "; using the example defaults");
        current() = settings;
        return;
    }
    std::string problem;
    const std::optional<Json> json = Json::parse(*text, problem);
    if (!json || !json->isObject()) {
        logProblem(path, "not a JSON object");
        current() = settings;
        return;
    }
    for (const auto& [key, value] : json->members()) {
        if (key == "other_games") {
            // The length is checked first, so the index below stays inside both lists.
            if (!value.isArray() || value.size() != settings.otherGames.size()) {
                logProblem(path, "other_games is not a list of 4 names");
                continue;
            }
            // Entries stand or fall singly: ["a", 5, "c", "d"] replaces three names and leaves the
            // second at "lighthouse".
            for (std::size_t k = 0; k < settings.otherGames.size(); ++k) {
                if (value.elements()[k].isString()) settings.otherGames[k] = value.elements()[k].string();
                else logProblem(path, "other_games entry " + std::to_string(k + 1) + " is not a text");
            }
            continue;
        }
        const PublisherKey* known = nullptr;
        for (const PublisherKey& k : kPublisherKeys)
            if (key == k.name) known = &k;
        if (!known) {
            logProblem(path, "unknown key " + key);
            continue;
        }
        if (!value.isString() || value.string().empty()) {
            logProblem(path, key + " is not a text");
            continue;
        }
        const std::string& text = value.string();
        if (known->address && !isAddress(text)) {
            logProblem(path, key + " is not an http or https address: " + text);
            continue;
        }
        settings.*known->field = text;
    }
    // Assigned in place, so references already taken from publisherSettings() stay valid and see
    // the new values.
    current() = settings;
}

}  // namespace esc
