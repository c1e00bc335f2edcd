#include "base/UxTime.h"

#include "platform/Clock.h"

#include <cctype>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

namespace {

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int fieldValue(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && v < 100000000; ++i) v = v * 10 + (t[i] - '0');
    return negative ? -v : v;
}

char g_pointerText[20];
char g_stringText[16];

} // namespace

UxTime::UxTime() { now(); }

UxTime::UxTime(int hour, int minute, int second, int thousands) { set(hour, minute, second, thousands); }

UxTime::UxTime(const char* text, int format) : m_format(format) { *this = text; }

UxTime::UxTime(long seconds)
{
    setFromSeconds(seconds);
    m_seconds = seconds;
}

UxTime::UxTime(const UxTime& o)
    : m_hour(o.m_hour), m_minute(o.m_minute), m_second(o.m_second), m_thousands(o.m_thousands),
      m_overflow(o.m_overflow), m_format(o.m_format), m_seconds(getSeconds()), m_separator(o.m_separator)
{
}

UxTime& UxTime::operator=(const UxTime& o)
{
    m_hour = o.m_hour;
    m_minute = o.m_minute;
    m_second = o.m_second;
    m_thousands = o.m_thousands;
    m_overflow = o.m_overflow;
    m_format = o.m_format;
    m_separator = o.m_separator;
    m_seconds = getSeconds();
    return *this;
}

void UxTime::set(int hour, int minute, int second, int thousands)
{
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    m_thousands = thousands;
    m_overflow = 0;
    m_seconds = getSeconds();
}

void UxTime::split(int* hour, int* minute, int* second, int* thousands) const
{
    if (hour) *hour = m_hour;
    if (minute) *minute = m_minute;
    if (second) *second = m_second;
    if (thousands) *thousands = m_thousands;
}

void UxTime::now()
{
    platform::LocalTime t = platform::Now();
    m_hour = t.hour;
    m_minute = t.minute;
    m_second = t.second;
    m_thousands = 0;
    m_seconds = getSeconds();
}

void UxTime::setFromSeconds(long long t)
{
    long long days = floorDiv(t, 86400);
    long long rest = t - days * 86400;
    m_hour = static_cast<int>(rest / 3600);
    m_minute = static_cast<int>(rest % 3600 / 60);
    m_second = static_cast<int>(rest % 60);
    m_overflow = static_cast<int>(days);
    m_seconds = getSeconds();
}

void UxTime::add(int hours, int minutes, int seconds, int thousands)
{
    long long ms = (static_cast<long long>(m_hour) + hours) * 3600000LL + (static_cast<long long>(m_minute) + minutes) * 60000LL +
                   (static_cast<long long>(m_second) + seconds) * 1000LL + m_thousands + thousands;
    long long s = floorDiv(ms, 1000);
    m_thousands = static_cast<int>(ms - s * 1000);
    setFromSeconds(s);
}

UxTime UxTime::shifted(long long seconds) const
{
    UxTime r(*this);
    r.setFromSeconds(seconds);
    return r;
}

int UxTime::setFormat(int format) { return std::exchange(m_format, format); }

char UxTime::setSeparator(char separator) { return std::exchange(m_separator, separator); }

std::string UxTime::text() const
{
    char b[64] = "";
    const char s = m_separator;
    switch (m_format) {
    case 0: std::snprintf(b, sizeof b, "%02d%c%02d", m_hour, s, m_minute); break;
    case 1: std::snprintf(b, sizeof b, "%02d%c%02d%c%02d", m_hour, s, m_minute, s, m_second); break;
    case 2:
        std::snprintf(b, sizeof b, "%02d%c%02d%c%02d%c%03d", m_hour, s, m_minute, s, m_second, s, m_thousands);
        break;
    case 3: std::snprintf(b, sizeof b, "%02d%02d%02d%03d", m_hour, m_minute, m_second, m_thousands); break;
    case 4: std::snprintf(b, sizeof b, "%02d%02d", m_hour, m_minute); break;
    case 5: std::snprintf(b, sizeof b, "%02d%02d%02d", m_hour, m_minute, m_second); break;
    default: break;
    }
    return b;
}

UxTime::operator char*() const
{
    std::snprintf(g_pointerText, sizeof g_pointerText, "%s", text().c_str());
    return g_pointerText;
}

UxTime::operator UxString() const
{
    std::snprintf(g_stringText, sizeof g_stringText, "%s", text().c_str());
    return UxString(g_stringText);
}

void UxTime::read(const char* text, bool fromPointer)
{
    int count = 0;
    bool separated = true;
    switch (m_format) {
    case 0: count = 2; break;
    case 1: count = 3; break;
    case 2: count = 4; break;
    case 3: count = 4; separated = false; break;
    case 4:
        if (!fromPointer) {
            count = 2;
            separated = false;
        }
        break;
    default: break;
    }
    if (count == 0) {
        m_hour = m_minute = 0;
        m_seconds = getSeconds();
        return;
    }
    const int widths[4] = {2, 2, 2, 3};
    int values[4] = {0, 0, 0, 0};
    std::string_view t(text ? text : "");
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && separated) {
            if (pos >= t.size()) break;
            ++pos;
        }
        std::size_t w = static_cast<std::size_t>(widths[i]);
        if (pos + w > t.size()) break;
        values[i] = fieldValue(t.substr(pos, w));
        pos += w;
    }
    m_hour = values[0];
    m_minute = values[1];
    m_second = values[2];
    m_thousands = values[3];
    m_seconds = getSeconds();
}

UxTime& UxTime::operator=(const char* text)
{
    read(text, true);
    return *this;
}

UxTime& UxTime::operator=(UxString text)
{
    read(text.c_str(), false);
    return *this;
}

bool UxTime::operator<(const UxTime& o) const
{
    if (m_hour != o.m_hour) return m_hour < o.m_hour;
    if (m_minute != o.m_minute) return m_minute < o.m_minute;
    if (m_second != o.m_second) return m_second < o.m_second;
    return m_thousands < o.m_thousands;
}

bool UxTime::operator==(const UxTime& o) const
{
    return m_hour == o.m_hour && m_minute == o.m_minute && m_second == o.m_second && m_thousands == o.m_thousands;
}

std::ostream& operator<<(std::ostream& out, const UxTime& time) { return out << static_cast<char*>(time); }

std::istream& operator>>(std::istream& in, UxTime& time)
{
    std::string word;
    if (in >> word) time = word.substr(0, 19).c_str();
    return in;
}

// ---------------------------------------------------------------------------------------

UxDateTime::UxDateTime() { setInvalidNow(); }

UxDateTime::UxDateTime(long calendarTime)
{
    std::time_t t = static_cast<std::time_t>(calendarTime);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) {
        setInvalidNow();
        return;
    }
    m_date.set(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    m_time.set(tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
    m_valid = 1;
}

UxDateTime::UxDateTime(struct tm* tm)
{
    if (!tm) {
        setInvalidNow();
        return;
    }
    m_date.set(tm->tm_mday, tm->tm_mon + 1, tm->tm_year + 1900);
    m_time.set(tm->tm_hour, tm->tm_min, tm->tm_sec, 0);
    m_valid = 1;
}

// The date as the first blank-separated word, the time as the second: "HH:MM", or with
// seconds "HH:MM:SS" and thousandths "HH:MM:SS:mmm", whichever the word holds.
UxDateTime::UxDateTime(UxString& text)
{
    std::string_view t(text.str());
    std::size_t a = t.find_first_not_of(' ');
    std::string_view first, second;
    if (a != std::string_view::npos) {
        std::size_t b = t.find(' ', a);
        first = t.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a);
        if (b != std::string_view::npos) {
            std::size_t c = t.find_first_not_of(' ', b);
            if (c != std::string_view::npos) second = t.substr(c, t.find(' ', c) - c);
        }
    }
    m_date = UxDate(UxString(std::string(first)), 0, '.');
    int format = second.size() >= 12 ? 2 : second.size() >= 8 ? 1 : 0;
    m_time = UxTime(std::string(second).c_str(), format);
    m_valid = 1;
}

UxDateTime::UxDateTime(const UxDate& date) : m_date(date), m_time(0, 0, 0, 0), m_valid(1) {}

UxDateTime::UxDateTime(const UxTime& time) : m_time(time), m_valid(1) {}

UxDateTime::UxDateTime(const UxDateTime& o)
{
    if (o.m_valid) {
        m_date = o.m_date;
        m_time = o.m_time;
        m_valid = 1;
    } else {
        setInvalidNow();
    }
}

void UxDateTime::setInvalidNow()
{
    now();
    m_valid = 0;
}

void UxDateTime::SetDate(const UxDate& date)
{
    m_date = date;
    m_valid = 1;
}

void UxDateTime::SetTime(const UxTime& time)
{
    m_time = time;
    m_valid = 1;
}

void UxDateTime::now()
{
    // One reading of the clock for both, so midnight cannot fall between them.
    platform::LocalTime t = platform::Now();
    m_date.set(t.day, t.month, t.year);
    m_time.set(t.hour, t.minute, t.second, 0);
    m_valid = 1;
}

void UxDateTime::setFormat(int combined)
{
    m_format = combined;
    switch (combined) {
    case 0: setFormat(0, 0); break;
    case 1: setFormat(8, 4); break;
    case 2: setFormat(9, 5); break;
    default: setFormat(0, 1); break;
    }
}

void UxDateTime::setFormat(int dateFormat, int timeFormat)
{
    m_date.setFormat(dateFormat);
    m_time.setFormat(timeFormat);
}

UxDateTime::operator UxString() const
{
    UxString text = static_cast<UxString>(m_date);
    if (m_format == 1) {
    } else if (m_format == 2) {
        text += "    ";
    } else if (m_separator != '\0') {
        text += m_separator;
    }
    text += static_cast<UxString>(m_time);
    return text;
}

UxDateTime& UxDateTime::operator=(const UxDateTime& o)
{
    m_date = o.m_date;
    m_time = o.m_time;
    m_valid = o.m_valid;
    return *this;
}

UxDateTime UxDateTime::operator+(const UxDateTime& o) const
{
    if (!m_valid || !o.m_valid) return UxDateTime();
    UxDateTime r(*this);
    r.m_time = m_time + o.m_time;
    r.m_date = (m_date + o.m_date) + r.m_time.overflow();
    return r;
}

// The day the time difference runs back is taken from the date difference, so a difference
// of 23 hours across midnight is 0 days and 23:00.
UxDateTime UxDateTime::operator-(const UxDateTime& o) const
{
    if (!m_valid || !o.m_valid) return UxDateTime();
    UxDateTime r(*this);
    r.m_time = m_time - o.m_time;
    r.m_date = (m_date - o.m_date) + r.m_time.overflow();
    return r;
}

UxDateTime UxDateTime::operator+(const UxDate& date) const
{
    if (!m_valid) return UxDateTime();
    UxDateTime r(*this);
    r.m_date = m_date + date;
    return r;
}

UxDateTime UxDateTime::operator-(const UxDate& date) const
{
    if (!m_valid) return UxDateTime();
    UxDateTime r(*this);
    r.m_date = m_date - date;
    return r;
}

UxDateTime UxDateTime::operator+(const UxTime& time) const
{
    if (!m_valid) return UxDateTime();
    UxDateTime r(*this);
    r.m_time = m_time + time;
    r.m_date = m_date + r.m_time.overflow();
    return r;
}

UxDateTime UxDateTime::operator-(const UxTime& time) const
{
    if (!m_valid) return UxDateTime();
    UxDateTime r(*this);
    r.m_time = m_time - time;
    r.m_date = m_date + r.m_time.overflow();
    return r;
}

bool UxDateTime::operator<(const UxDateTime& o) const
{
    if (m_date != o.m_date) return m_date < o.m_date;
    return m_time < o.m_time;
}
