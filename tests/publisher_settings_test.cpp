// The publisher's settings file: the shipped file holds the example defaults, a value given
// replaces its default, and anything unusable is logged and keeps the default.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/debug_log.hpp"
#include "services/settings.hpp"

namespace esc {
namespace {

// Each test writes a JSON text to a temporary file of its own, loads it through the real loader,
// and then reads the shared publisher settings and the debug log. Both outlive a test, so the log
// is cleared before each load under test and the defaults are loaded again afterwards. A
// default-constructed PublisherSettings is the yardstick for the defaults.
class PublisherSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        loadPublisherSettings("");  // back to the defaults for the other tests
        // Removing a file that is already gone is no error, so a test may delete it first.
        std::filesystem::remove(path_);
    }

    void load(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the loader opens it.
        std::ofstream(path_) << text;
        debugLog().clearMemory();
        loadPublisherSettings(path_.string());
    }

    // One file per test: the tests may run at once in separate processes.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  (std::string("escape_publisher_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
};

// Compares field by field: a field added to PublisherSettings must be added here too, or a
// difference in it goes unnoticed.
bool same(const PublisherSettings& a, const PublisherSettings& b) {
    return a.bta == b.bta && a.ita == b.ita && a.android_app_id == b.android_app_id &&
           a.android_video_zone == b.android_video_zone && a.my_VIDEO_ID == b.my_VIDEO_ID &&
           a.ratingAppId == b.ratingAppId && a.ratingsPage == b.ratingsPage && a.storeAppPage == b.storeAppPage &&
           a.storeDeveloperPage == b.storeDeveloperPage && a.publisherAppPrefix == b.publisherAppPrefix &&
           a.publisherStoreName == b.publisherStoreName && a.otherGames == b.otherGames &&
           a.publisherSite == b.publisherSite;
}

TEST_F(PublisherSettingsTest, TheShippedFileSetsEveryKeyToTheExampleDefaults) {
    std::ifstream shipped(std::string(ESCAPE_ASSETS_DIR) + "/publisher.json");
    ASSERT_TRUE(shipped);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    load(text);
    EXPECT_TRUE(same(publisherSettings(), PublisherSettings{}));
    // The message is evaluated only on failure, so front() is never called on an empty log.
    EXPECT_TRUE(debugLog().lines().empty()) << debugLog().lines().front();
    // A publisher who edits one value changes that value only.
    load(R"({"walkthrough_page": "https://hints.example.org/w.html", "other_games": ["a", "b", "c", "d"]})");
    // The key walkthrough_page fills my_VIDEO_ID.
    EXPECT_EQ(publisherSettings().my_VIDEO_ID, "https://hints.example.org/w.html");
    EXPECT_EQ(publisherSettings().otherGames[3], "d");
    EXPECT_EQ(publisherSettings().bta, PublisherSettings{}.bta);
}

TEST_F(PublisherSettingsTest, UnusableValuesAreLoggedAndKeepTheirDefaults) {
    // The ratings_page case needs the raw-string delimiter j, because its text contains )" after
    // alert(1.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"{\"banner_unit_id\": ", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"banner_unit": "x"})", "unknown key banner_unit"},
        {R"({"rating_app_id": 100000001})", "rating_app_id is not a text"},
        {R"j({"ratings_page": "javascript:alert(1)"})j", "ratings_page is not an http or https address"},
        {R"({"publisher_site": "studio.example.org"})", "publisher_site is not an http or https address"},
        {R"({"other_games": ["a", "b"]})", "other_games is not a list of 4 names"},
    };
    for (const auto& c : cases) {
        load(c.text);
        EXPECT_TRUE(same(publisherSettings(), PublisherSettings{})) << c.text;
        EXPECT_TRUE(debugLog().contains(c.logged)) << c.text;
    }
    // load() would write the file again, so the missing-file case repeats its other steps by hand.
    std::filesystem::remove(path_);
    debugLog().clearMemory();
    loadPublisherSettings(path_.string());
    EXPECT_TRUE(same(publisherSettings(), PublisherSettings{}));
    EXPECT_TRUE(debugLog().contains("no file"));
}

}  // namespace
}  // namespace esc
