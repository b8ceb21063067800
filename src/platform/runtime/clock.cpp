/*
 * Timers are held by id in one map, while an ordered queue keyed by due time and sequence number
 * decides which runs next. Both maps change together in add, cancel and advanceTo, so a queued id
 * is found among the timers. advanceTo moves the time to the earliest entry, then runs its
 * callback, which may add or cancel timers.
 */
#include "platform/runtime/clock.hpp"

#include <cassert>
#include <cmath>
#include <memory>

namespace esc {

TimerId Clock::add(double ms, bool repeat, Callback fn) {
    assert(ms >= 0);
    TimerId id = nextId_++;
    Timer t;
    t.origin = now_;
    // A repeating interval is held to at least 1, since 0 marks a one-shot.
    t.intervalUs = repeat ? std::max<TimeUs>(1, std::llround(ms * 1000.0)) : 0;
    t.due = now_ + std::llround(ms * 1000.0);
    t.seq = nextSeq_++;
    t.fn = std::move(fn);
    queue_.emplace(Key{t.due, t.seq}, id);
    timers_.emplace(id, std::move(t));
    return id;
}

TimerId Clock::after(double ms, Callback fn) { return add(ms, false, std::move(fn)); }
TimerId Clock::every(double ms, Callback fn) { return add(ms, true, std::move(fn)); }

void Clock::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    queue_.erase(Key{it->second.due, it->second.seq});
    timers_.erase(it);
}

void Clock::advanceTo(TimeUs t) {
    // The front is looked up afresh each round, so a timer added by a callback and due by `t` runs
    // in this call.
    while (!queue_.empty() && queue_.begin()->first.first <= t) {
        auto [key, id] = *queue_.begin();
        queue_.erase(queue_.begin());
        Timer& timer = timers_.at(id);
        now_ = std::max(now_, key.first);
        Callback fn = timer.fn;  // the callback may cancel its own timer
        if (timer.intervalUs > 0) {
            ++timer.fired;
            // With origin 0 and interval 100, the first firing makes `fired` 1 and the next due
            // time 200.
            timer.due = timer.origin + (timer.fired + 1) * timer.intervalUs;
            timer.seq = nextSeq_++;
            queue_.emplace(Key{timer.due, timer.seq}, id);
        } else {
            timers_.erase(id);
        }
        fn();
    }
    now_ = std::max(now_, t);
}

std::optional<TimeUs> Clock::nextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first.first;
}

std::optional<TimeUs> Clock::nextDueExcept(TimerId ignored) const {
    for (const auto& [key, id] : queue_)
        if (id != ignored) return key.first;
    return std::nullopt;
}

std::optional<TimeUs> Clock::dueOf(TimerId id) const {
    auto it = timers_.find(id);
    if (it == timers_.end()) return std::nullopt;
    return it->second.due;
}

std::size_t Clock::pendingOneShots() const {
    std::size_t n = 0;
    for (const auto& [id, t] : timers_)
        if (t.intervalUs == 0) ++n;
    return n;
}

TimerId afterInBackground(Clock& clock, double ms, Clock::Callback fn) {
    auto id = std::make_shared<TimerId>(0);
    *id = clock.every(ms, [&clock, id, fn = std::move(fn)] {
        // Cancelling first makes the repeating timer run once; the shared cell carries an id known
        // only after `every` returns.
        clock.cancel(*id);
        fn();
    });
    return *id;
}

}  // namespace esc
