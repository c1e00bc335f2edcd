#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {

std::function<LocalTime()>& source()
{
    static std::function<LocalTime()> s;
    return s;
}

LocalTime systemNow()
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Every new object asks for the date; the local time of a second is worked out once.
    thread_local std::time_t zuletzt = -1;
    thread_local std::tm tm{};
    if (t != zuletzt) {
        localtime_r(&t, &tm);
        zuletzt = t;
    }
    LocalTime l;
    l.year = tm.tm_year + 1900;
    l.month = tm.tm_mon + 1;
    l.day = tm.tm_mday;
    l.hour = tm.tm_hour;
    l.minute = tm.tm_min;
    l.second = tm.tm_sec;
    l.weekday = tm.tm_wday;
    l.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return l;
}

} // namespace

LocalTime Now() { return source() ? source()() : systemNow(); }

std::time_t NowUtc()
{
    if (!source()) return std::time(nullptr);
    LocalTime l = source()();
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void SetClock(std::function<LocalTime()> s) { source() = std::move(s); }

} // namespace platform
