/*
 * Keeps the record as two numbers under separate keys and checks both on reading, so a half-valid
 * record is never returned.
 */
#include "shell/best_run.hpp"

#include <cmath>
#include <string>
#include <variant>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/store.hpp"
#include "state/shell_vars.hpp"

namespace esc {
namespace {

constexpr const char* kSeconds = "seconds";
constexpr const char* kScore = "score";

// A whole number from 0 to `most`, or none.
std::optional<std::int32_t> wholeNumber(const Store& store, const char* key, double most) {
    const auto value = store.get(key);
    const double* number = value ? std::get_if<double>(&*value) : nullptr;
    // The range is tested before the cast, since converting a double too large for int32 is
    // undefined. 90.5, -1 and NaN all give none.
    if (!number || !std::isfinite(*number) || *number < 0 || *number > most || std::floor(*number) != *number)
        return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

}  // namespace

std::optional<BestRun> loadBestRun(const Store& store) {
    // An empty store just means no best yet, so nothing is logged.
    if (store.keys().empty()) return std::nullopt;
    const auto seconds = wholeNumber(store, kSeconds, kMostPlaySeconds);
    // The cast makes the product a double, clear of integer overflow.
    const auto score = wholeNumber(store, kScore, static_cast<double>(kMostPlaySeconds) * kPointsPerSecond);
    if (!seconds || !score) {
        // Names the seconds key when both values are bad.
        debugLog().line(std::string("best run: the kept record is damaged (") + (seconds ? kScore : kSeconds) +
                        "); counting no best");
        return std::nullopt;
    }
    return BestRun{*seconds, *score};
}

void saveBestRun(Store& store, const BestRun& run) {
    store.set(kSeconds, static_cast<double>(run.seconds));
    store.set(kScore, static_cast<double>(run.score));
    if (!store.flush()) debugLog().line("best run: the record could not be written; it is kept for the next write");
}

}  // namespace esc
