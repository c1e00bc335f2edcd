#include "platform/OleDateTime.h"

#include <cmath>

namespace {

constexpr long long kSecondsPerDay = 86400;

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int monthLength(long long y, int m)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[m - 1] + (m == 2 && isLeap(y) ? 1 : 0);
}

// Days since 1 January 1970 of a proleptic Gregorian date (era-based, no loop over years).
long long daysFromCivil(long long y, int m, int d)
{
    y -= m <= 2;
    long long era = floorDiv(y, 400);
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    long long era = floorDiv(z, 146097);
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Day count of the base date 30 December 1899 on the 1970 scale.
const long long kBase = daysFromCivil(1899, 12, 30);
const double kMinLinear = static_cast<double>(daysFromCivil(100, 1, 1) - kBase);
const double kMaxLinear = static_cast<double>(daysFromCivil(10000, 1, 1) - kBase); // exclusive

// The stored value on a scale that grows steadily with time.
double toLinear(double dt)
{
    if (dt >= 0) return dt;
    double whole = std::ceil(dt);
    return whole + (whole - dt);
}

double fromLinear(double l)
{
    if (l >= 0) return l;
    double whole = std::floor(l);
    return whole - (l - whole);
}

bool inRange(double linear) { return std::isfinite(linear) && linear >= kMinLinear && linear < kMaxLinear; }

} // namespace

// ---- COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    long long s = static_cast<long long>(days) * kSecondsPerDay + hours * 3600LL + minutes * 60LL + seconds;
    m_span = static_cast<double>(s) / kSecondsPerDay;
    m_status = valid;
}

long long COleDateTimeSpan::roundedSeconds() const
{
    double s = std::round(m_span * kSecondsPerDay);
    // A span far beyond any date range is clamped rather than overflowing the integer.
    constexpr double kLimit = 9.0e18;
    if (std::isnan(s)) return 0;
    if (s > kLimit) return static_cast<long long>(kLimit);
    if (s < -kLimit) return -static_cast<long long>(kLimit);
    return static_cast<long long>(s);
}

double COleDateTimeSpan::GetTotalDays() const { return static_cast<double>(roundedSeconds() / kSecondsPerDay); }
double COleDateTimeSpan::GetTotalHours() const { return static_cast<double>(roundedSeconds() / 3600); }
double COleDateTimeSpan::GetTotalMinutes() const { return static_cast<double>(roundedSeconds() / 60); }
double COleDateTimeSpan::GetTotalSeconds() const { return static_cast<double>(roundedSeconds()); }
long COleDateTimeSpan::GetDays() const { return static_cast<long>(roundedSeconds() / kSecondsPerDay); }
long COleDateTimeSpan::GetHours() const { return static_cast<long>(roundedSeconds() / 3600 % 24); }
long COleDateTimeSpan::GetMinutes() const { return static_cast<long>(roundedSeconds() / 60 % 60); }
long COleDateTimeSpan::GetSeconds() const { return static_cast<long>(roundedSeconds() % 60); }

namespace {

template <class A, class B>
int combinedStatus(const A& a, const B& b)
{
    if (a.GetStatus() == A::invalid || b.GetStatus() == B::invalid) return 1;
    if (a.GetStatus() == A::null || b.GetStatus() == B::null) return 2;
    return 0;
}

} // namespace

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const
{
    COleDateTimeSpan r(m_span + o.m_span);
    r.m_status = static_cast<DateTimeSpanStatus>(combinedStatus(*this, o));
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const
{
    COleDateTimeSpan r(m_span - o.m_span);
    r.m_status = static_cast<DateTimeSpanStatus>(combinedStatus(*this, o));
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan r(-m_span);
    r.m_status = m_status;
    return r;
}

// ---- COleDateTime

COleDateTime::COleDateTime(DATE value) : m_dt(value)
{
    if (!inRange(toLinear(value))) m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
              day <= monthLength(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
              second >= 0 && second <= 59;
    if (!ok) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    long long days = daysFromCivil(year, month, day) - kBase;
    long long seconds = days * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
    m_dt = fromLinear(static_cast<double>(seconds) / kSecondsPerDay);
    m_status = valid;
    return 0;
}

bool COleDateTime::parts(Parts& p) const
{
    if (m_status != valid) return false;
    double linear = toLinear(m_dt);
    if (!inRange(linear)) return false;
    auto seconds = static_cast<long long>(std::llround(linear * kSecondsPerDay));
    long long days = floorDiv(seconds, kSecondsPerDay);
    long long ofDay = seconds - days * kSecondsPerDay;
    civilFromDays(days + kBase, p.year, p.month, p.day);
    p.hour = static_cast<int>(ofDay / 3600);
    p.minute = static_cast<int>(ofDay / 60 % 60);
    p.second = static_cast<int>(ofDay % 60);
    // 30 December 1899 was a Saturday.
    p.dayOfWeek = static_cast<int>((days % 7 + 7 + 6) % 7) + 1;
    p.dayOfYear = static_cast<int>(days + kBase - daysFromCivil(p.year, 1, 1)) + 1;
    return true;
}

int COleDateTime::GetYear() const
{
    Parts p;
    return parts(p) ? p.year : -1;
}

int COleDateTime::GetMonth() const
{
    Parts p;
    return parts(p) ? p.month : -1;
}

int COleDateTime::GetDay() const
{
    Parts p;
    return parts(p) ? p.day : -1;
}

int COleDateTime::GetHour() const
{
    Parts p;
    return parts(p) ? p.hour : -1;
}

int COleDateTime::GetMinute() const
{
    Parts p;
    return parts(p) ? p.minute : -1;
}

int COleDateTime::GetSecond() const
{
    Parts p;
    return parts(p) ? p.second : -1;
}

int COleDateTime::GetDayOfWeek() const
{
    Parts p;
    return parts(p) ? p.dayOfWeek : -1;
}

int COleDateTime::GetDayOfYear() const
{
    Parts p;
    return parts(p) ? p.dayOfYear : -1;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime r;
    r.m_status = static_cast<DateTimeStatus>(combinedStatus(*this, span));
    if (r.m_status != valid) return r;
    double linear = toLinear(m_dt) + static_cast<double>(span);
    if (!inRange(linear)) {
        r.m_status = invalid;
        return r;
    }
    r.m_dt = fromLinear(linear);
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + -span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    auto status = static_cast<COleDateTimeSpan::DateTimeSpanStatus>(combinedStatus(*this, other));
    COleDateTimeSpan r(status == COleDateTimeSpan::valid ? toLinear(m_dt) - toLinear(other.m_dt) : 0.0);
    r.SetStatus(status);
    return r;
}

bool COleDateTime::operator<(const COleDateTime& o) const { return toLinear(m_dt) < toLinear(o.m_dt); }

CString COleDateTime::FormatIso() const
{
    Parts p{};
    if (!parts(p)) return CString();
    CString s;
    s.Format("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return s;
}
