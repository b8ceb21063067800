// The player's settings as a later launch reads them: the volume kept comes back at its nearest
// step, and a damaged or impossible one is the default, never a volume between or beyond the steps.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/store/memory_store.hpp"
#include "shell/settings.hpp"

namespace esc::test {
namespace {

TEST(Settings, AKeptVolumeComesBackAtItsNearestStep) {
    struct Case {
        StoreValue kept;
        double volume;
    };
    const Case cases[] = {
        {0.5, 0.5},   {0.3, 0.25}, {0.0, 0.25},          {0.9, 1.0},
        {-0.5, 1.0},  {3.0, 1.0},  {std::nan(""), 1.0},  {std::numeric_limits<double>::infinity(), 1.0},
        {true, 1.0},  {std::string("loud"), 1.0},
    };
    for (const Case& c : cases) {
        MemoryStoreProvider stores;
        Store& store = stores.open("settings");
        store.set("volume", c.kept);
        EXPECT_EQ(Settings::load(store, "").volume, c.volume) << "case " << (&c - cases);
    }
    MemoryStoreProvider stores;
    Settings kept;
    kept.volume = 0.75;
    kept.save(stores.open("settings"));
    EXPECT_EQ(Settings::load(stores.open("settings"), "").volume, 0.75);
}

}  // namespace
}  // namespace esc::test
