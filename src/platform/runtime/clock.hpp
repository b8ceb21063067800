// The one clock of the runtime: one-shot and repeating timers in milliseconds.
//
// Time is virtual: the front end advances it (the desktop from the wall clock, the headless runner
// by `wait`). Events due at the same instant run in the order they were scheduled, so the same
// inputs always give the same run. Must not depend on game code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace esc {

using TimeUs = std::int64_t;
using TimerId = std::uint64_t;  // 0 is never a live timer

class Clock {
public:
    using Callback = std::function<void()>;

    // Runs `fn` once, `ms` from now.
    TimerId after(double ms, Callback fn);
    // Runs `fn` every `ms`, the first time `ms` from now, until cancelled.
    TimerId every(double ms, Callback fn);
    // Cancelling an unknown or finished timer does nothing.
    void cancel(TimerId id);
    bool active(TimerId id) const { return timers_.count(id) != 0; }

    TimeUs nowUs() const { return now_; }
    double nowMs() const { return static_cast<double>(now_) / 1000.0; }

    // Runs every event due at or before `t` in order, then sets the time to `t`.
    void advanceTo(TimeUs t);
    std::optional<TimeUs> nextDue() const;
    // When the first timer other than `ignored` is due, and when `ignored` itself is.
    std::optional<TimeUs> nextDueExcept(TimerId ignored) const;
    std::optional<TimeUs> dueOf(TimerId id) const;
    std::size_t pendingOneShots() const;

private:
    struct Timer {
        TimeUs origin = 0;
        TimeUs intervalUs = 0;  // 0 for a one-shot timer
        std::int64_t fired = 0;
        TimeUs due = 0;
        std::uint64_t seq = 0;
        Callback fn;
    };
    using Key = std::pair<TimeUs, std::uint64_t>;

    TimerId add(double ms, bool repeat, Callback fn);

    TimeUs now_ = 0;
    std::uint64_t nextSeq_ = 1;
    TimerId nextId_ = 1;
    std::unordered_map<TimerId, Timer> timers_;
    std::map<Key, TimerId> queue_;
};

// Runs `fn` once, `ms` from now, as background work the player does not wait for (an advert
// loading, a retry of one): it is kept off the one-shot timers that the runner's `settle` waits on.
// Cancelled like any timer.
TimerId afterInBackground(Clock& clock, double ms, Clock::Callback fn);

}  // namespace esc
