// Advert and service flows that a script cannot set up by itself, played by escape-script in
// process on the real game: the closing screen reached by continuing a finished game, and the
// interstitial break clip in the advert-break holder in place of the video break.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fixture.hpp"
#include "platform/headless/runner.hpp"
#include "platform/store/json_file_store.hpp"
#include "game/escape_game.hpp"
#include "temp_folder.hpp"

namespace esc {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = ESCAPE_ASSETS_DIR;

class ServicesFlowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.libraryDir = (kAssets / "library").string();
        options_.svgDir = (kAssets / "svg").string();
        options_.storeDir = (folder_.path() / "store").string();
    }

    int run(const std::string& script) {
        std::ostringstream out, err;
        int rc = runScriptSources(options_, gameEntry(), {{"flow.play", script}}, out, err);
        err_ = err.str();
        return rc;
    }

    test::TempFolder folder_{"services-flows"};
    RunnerOptions options_;
    std::string err_;
};

// A game saved after its last lock opened: continuing it shows the closing screen again.
TEST_F(ServicesFlowsTest, ClosingScreenHasNoBannerAndPlayAgainDisarmsTheWatch) {
    {
        JsonFileStoreProvider stores(*options_.storeDir);
        Store& record = stores.open("tarnwick");
        record.set("timeCnt", 300.0);
        ASSERT_TRUE(test::writeFinishedGame(record, 700));
    }
    EXPECT_EQ(run(R"(
wait 17000
ad close
tap loadbtn
wait 3000
expect label == "finalpages"
wait 1000
expect ad == "none"
expect log contains "[ads] Destroying ad."
tap rateBtn
expect opened == "https://store.example.com/rate?id=100000001"

tap again_btn
expect label == "playpage"
wait 1000
expect ad == "none"
network off
wait 3000
expect var monVal == false
tap play_btn
wait 3000
expect var monVal == false
tap next_btns
expect var monVal == true
wait 2000
expect clip popUp visible == true
)"),
              kScriptPassed)
        << err_;
}

TEST_F(ServicesFlowsTest, InterstitialBreakClipShowsAnInterstitialThatShowsItself) {
    const fs::path library = folder_.path() / "library";
    fs::create_directories(library);
    for (const auto& file : fs::directory_iterator(kAssets / "library"))
        fs::copy_file(file.path(), library / file.path().filename());
    std::ifstream in(library / "services.json");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string json = text.str();
    const std::string videoBreak = "\"class\": \"Symbol1copy16_6\"";
    auto at = json.find(videoBreak);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, videoBreak.size(), "\"class\": \"Symbol69copy2_5\"");
    std::ofstream(library / "services.json") << json;
    options_.libraryDir = library.string();

    EXPECT_EQ(run(R"(
wait 17000
ad close
tap play_btn
tap next_btns
wait 600000
expect clip nMc label == "adv"
expect var timeCnt == 600
wait 5000
expect clip nMc label == "adv"
wait 100
expect clip nMc label == "ends"
expect log contains "[ads] Loading interstitial.."
expect log contains "[ads] Waiting for interstitial to auto-show."
expect ad == "banner"
wait 500
expect ad == "interstitial"
ad close
expect ad == "banner"
wait 1000
expect var timeCnt == 599
)"),
              kScriptPassed)
        << err_;
}

}  // namespace
}  // namespace esc
