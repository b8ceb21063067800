// The forced write of a saved-game-sized record: serialize, write the temporary file, sync it,
// rename it over the record and sync the folder. Goal: under 5 ms.
//
// The files go under $TMPDIR (else /tmp); point it at the device to be measured, since the syncs
// cost nothing on a memory file system.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/store/json_file_store.hpp"

namespace esc {
namespace {

// 200 keys, shaped like the saved-game record: mostly flags, some counters, short texts, one list.
void fillRecord(Store& store) {
    for (int i = 0; i < 150; ++i) store.set("flag" + std::to_string(i) + "_taken", i % 3 == 0);
    for (int i = 0; i < 45; ++i) store.set("count" + std::to_string(i), i * 7.0);
    store.set("min", std::string("12"));
    store.set("sec", std::string("07"));
    store.set("lastFrame", 6.0);
    store.set("timeCnt", 423.0);
    store.set("array", std::vector<double>{12, 3, 57, 9, 21, 40, 1, 63});
}

void BM_StoreFlush200Keys(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("escape-store-bench-" + std::to_string(::getpid()));
    {
        JsonFileStoreProvider provider(folder.string());
        Store& store = provider.open("tarnwick");
        fillRecord(store);
        for (auto _ : state) {
            store.set("timeCnt", static_cast<double>(state.iterations()));  // a pending change
            if (!store.flush()) {
                state.SkipWithError("flush failed");
                break;
            }
        }
        state.counters["bytes"] = static_cast<double>(store.sizeBytes());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreFlush200Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace esc
