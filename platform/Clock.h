#pragma once
// The current date and time come from one replaceable source, so tests can fix them.
#include <ctime>
#include <functional>

namespace platform {

struct LocalTime {
    int year = 1970, month = 1, day = 1; // month 1..12
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4;                      // 0 = Sunday
};

LocalTime Now();                          // local time
std::time_t NowUtc();                     // seconds since 1970

// Replaces the source; an empty function restores the system clock.
void SetClock(std::function<LocalTime()> source);

} // namespace platform
