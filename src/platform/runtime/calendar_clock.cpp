/*
 * Converts the system clock's reading to seconds, keeping the fraction.
 */
#include "platform/runtime/calendar_clock.hpp"

#include <chrono>

namespace esc {

double calendarSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace esc
