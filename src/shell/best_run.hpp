// The best escape on this device: the fewest seconds a won game took, with that game's score.
// Every counted second adds to the score, so the fastest game is also the one of the fewest
// points; the closing screen shows both. Kept in a store of its own ("best"), never among the
// saved game's keys, so a new game, play again or a damaged saved game leaves it as it was.
// Depends on the store and the debug log.
#pragma once

#include <cstdint>
#include <optional>

namespace esc {

class Store;

inline constexpr const char* kBestRunStore = "best";

struct BestRun {
    std::int32_t seconds = 0;
    std::int32_t score = 0;

    // Whether this run beats `best`: no best yet, or fewer seconds than it took.
    bool beats(const std::optional<BestRun>& best) const { return !best || seconds < best->seconds; }
};

// The best run kept in `store`, or none. A record that lacks a key, holds a value of the wrong
// kind or one the play clock cannot count is logged and counts as none.
std::optional<BestRun> loadBestRun(const Store& store);
// Keeps `run` as the best, written to the device at once.
void saveBestRun(Store& store, const BestRun& run);

}  // namespace esc
