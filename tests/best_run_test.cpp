// The best run's store: a sound record reads back, an empty store holds no best, and a damaged
// record (a key missing, a value of the wrong kind or one no game can reach) is logged and counts
// as no best, so the next won game sets a fresh one.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "shell/best_run.hpp"
#include "state/shell_vars.hpp"

namespace esc {
namespace {

TEST(BestRun, KeptAcrossARelaunchAndBeatenOnlyByFewerSeconds) {
    MemoryStoreProvider stores;
    EXPECT_FALSE(loadBestRun(stores.open(kBestRunStore)));
    EXPECT_TRUE((BestRun{500, 3500}).beats(std::nullopt));

    saveBestRun(stores.open(kBestRunStore), BestRun{215, 1505});
    stores.restart();
    const auto kept = loadBestRun(stores.open(kBestRunStore));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->seconds, 215);
    EXPECT_EQ(kept->score, 1505);
    EXPECT_TRUE((BestRun{214, 1498}).beats(kept));
    EXPECT_FALSE((BestRun{215, 1505}).beats(kept));  // a tie is no new best
    EXPECT_FALSE((BestRun{400, 2800}).beats(kept));
}

struct Damaged {
    const char* what;
    std::vector<std::pair<std::string, StoreValue>> keys;
};

TEST(BestRun, DamagedRecordIsLoggedAndCountsAsNone) {
    const double most = kMostPlaySeconds;
    const std::vector<Damaged> cases = {
        {"no seconds", {{"score", 1505.0}}},
        {"no score", {{"seconds", 215.0}}},
        {"seconds as text", {{"seconds", std::string("215")}, {"score", 1505.0}}},
        {"score as a flag", {{"seconds", 215.0}, {"score", true}}},
        {"negative seconds", {{"seconds", -1.0}, {"score", 1505.0}}},
        {"a part of a second", {{"seconds", 21.5}, {"score", 1505.0}}},
        {"more seconds than the clock counts", {{"seconds", most + 1}, {"score", 1505.0}}},
        {"not a number", {{"seconds", std::numeric_limits<double>::quiet_NaN()}, {"score", 1505.0}}},
        {"a list", {{"seconds", std::vector<double>{215}}, {"score", 1505.0}}},
        {"only a stray key", {{"best", 215.0}}},
    };
    for (const Damaged& c : cases) {
        MemoryStoreProvider stores;
        Store& store = stores.open(kBestRunStore);
        for (const auto& [key, value] : c.keys) store.set(key, value);
        debugLog().clearMemory();
        EXPECT_FALSE(loadBestRun(store)) << c.what;
        EXPECT_TRUE(debugLog().contains("best run: the kept record is damaged")) << c.what;
        // The next won game writes a sound record over it.
        saveBestRun(store, BestRun{300, 2100});
        const auto mended = loadBestRun(store);
        ASSERT_TRUE(mended) << c.what;
        EXPECT_EQ(mended->seconds, 300) << c.what;
    }
}

}  // namespace
}  // namespace esc
