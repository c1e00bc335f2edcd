#include "base/UxDate.h"

#include "platform/Clock.h"
#include "platform/OleDateTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

namespace {

const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

long floorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int dayOfYear(int y, int m, int d)
{
    if (m < 1 || m > 12) return -1;
    return kDaysBefore[m - 1] + d + (m > 2 && UxDate::IsLeapYear(y) ? 1 : 0);
}

int weekdayOf(int y, int m, int d)
{
    if (m < 1 || m > 12) return -1;
    long w = static_cast<long>(y) + floorDiv(y, 4) + floorDiv(y, 400) - floorDiv(y, 100) + kDaysBefore[m - 1] + d + 6;
    if (m <= 2 && UxDate::IsLeapYear(y)) --w;
    return static_cast<int>(((w % 7) + 7) % 7);
}

int weekOf(int y, int m, int d)
{
    int doy = dayOfYear(y, m, d);
    int j = weekdayOf(y, 1, 1);
    if (doy < 0 || j < 0) return -1;
    // Floor division: a 1 January on a Sunday belongs to the last week of the year before.
    long w = floorDiv(doy + j - 2, 7);
    if (j <= 4) ++w;
    if (w <= 0) {
        if (j == 5) return 53;
        if (j == 6) return UxDate::IsLeapYear(y - 1) ? 53 : 52;
        return 52;
    }
    if (w == 53 && weekdayOf(y, 12, 31) < 4) return 1;
    return static_cast<int>(w);
}

// The decimal conversion of a field text: leading blanks, a sign, digits.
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

// "%d" at the start of a text: false when there is no number.
bool scanInt(std::string_view t, int& value)
{
    std::size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    std::size_t j = i;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j >= t.size() || t[j] < '0' || t[j] > '9') return false;
    value = fieldValue(t.substr(i));
    return true;
}

int twoDigitYear(int y) { return y + (y < 20 ? 2000 : 1900); }

char g_pointerText[12];
char g_stringText[32];

} // namespace

bool UxDate::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

UxDate::UxDate() { now(); }

UxDate::UxDate(int day, int month, int year) { set(day, month, year); }

UxDate::UxDate(const char* text, int format, char separator) : m_format(format), m_separator(separator)
{
    *this = text;
}

UxDate::UxDate(UxString text, int format, char separator)
    : m_year(0), m_month(0), m_day(0), m_format(format), m_separator(separator)
{
    derive();
    *this = text;
}

void UxDate::set(int day, int month, int year)
{
    // The derived fields follow from these three alone, and every change of them derives
    // them anew: the same day needs no new ones. An event of a run sets its dates at each
    // begin and end, most often to the day they hold.
    if (day == m_day && month == m_month && year == m_year)
        return;
    m_day = day;
    m_month = month;
    m_year = year;
    derive();
}

void UxDate::split(int* day, int* month, int* year) const
{
    if (day) *day = m_day;
    if (month) *month = m_month;
    if (year) *year = m_year;
}

void UxDate::now()
{
    platform::LocalTime t = platform::Now();
    set(t.day, t.month, t.year);
}

void UxDate::add(int days, int months, int years)
{
    // Floor division keeps months that go back before January right.
    long m = static_cast<long>(m_month) - 1 + months;
    int year = static_cast<int>(m_year + floorDiv(m, 12) + years);
    int month = static_cast<int>(m - floorDiv(m, 12) * 12) + 1;
    int y, mo, d;
    daysToVariables(numberofdays(year, month, m_day) + days, &y, &mo, &d);
    set(d, mo, y);
}

UxDate& UxDate::operator=(const COleDateTime& value)
{
    m_separator = '.';
    set(value.GetDay(), value.GetMonth(), value.GetYear());
    return *this;
}

int UxDate::setFormat(int format) { return std::exchange(m_format, format); }

char UxDate::setSeparator(char separator) { return std::exchange(m_separator, separator); }

int UxDate::daysInYear() const { return IsLeapYear(m_year) ? 366 : 365; }

long UxDate::numberofdays() const { return numberofdays(m_year, m_month, m_day); }

long UxDate::numberofdays(int year, int month, int day)
{
    long y = static_cast<long>(year) - 1;
    return 365 * y + y / 4 - y / 100 + y / 400 + dayOfYear(year, month, day);
}

void UxDate::daysToVariables(long n, int* year, int* month, int* day)
{
    int y = 1, m = 1;
    if (n > 0) {
        // Whole 400-, 100-, 4- and 1-year cycles: no loop over the years.
        long k = n - 1;
        long c400 = k / 146097;
        k %= 146097;
        long c100 = std::min(k / 36524, 3L);
        k -= c100 * 36524;
        long c4 = k / 1461;
        k %= 1461;
        long c1 = std::min(k / 365, 3L);
        k -= c1 * 365;
        y = static_cast<int>(400 * c400 + 100 * c100 + 4 * c4 + c1 + 1);
        n = k + 1;
        for (int i = 0; i < 12; ++i) {
            int length = kMonthLength[i] + (i == 1 && IsLeapYear(y) ? 1 : 0);
            if (n <= length) break;
            n -= length;
            ++m;
        }
    }
    // Day numbers of 0 and below (negative differences) stay in January of year 1.
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = static_cast<int>(n);
}

int UxDate::CheckValid() const
{
    if (m_year < 1900 || m_year > 2100 || m_month < 1 || m_month > 12 || m_day < 1) return 0;
    int length = kMonthLength[m_month - 1] + (m_month == 2 && IsLeapYear(m_year) ? 1 : 0);
    return m_day <= length ? 1 : 0;
}

void UxDate::derive()
{
    m_weekday = weekdayOf(m_year, m_month, m_day);
    m_weekInYear = weekOf(m_year, m_month, m_day);
    m_dayInYear = dayOfYear(m_year, m_month, m_day);
}

std::string UxDate::text() const
{
    char b[64] = "";
    const char s = m_separator;
    switch (m_format) {
    case 0: std::snprintf(b, sizeof b, "%02d%c%02d%c%4d", m_day, s, m_month, s, m_year); break;
    case 1:
    case 3: std::snprintf(b, sizeof b, "%02d%c%02d%c%2d", m_day, s, m_month, s, m_year % 100); break;
    case 2: std::snprintf(b, sizeof b, "%02d%c%02d%c%2d", m_month, s, m_day, s, m_year); break;
    case 4:
    case 5: std::snprintf(b, sizeof b, "%02d%c%02d%c%2d", m_month, s, m_day, s, m_year % 100); break;
    case 6: std::snprintf(b, sizeof b, "%04d%02d%02d", m_year, m_month, m_day); break;
    case 8: std::snprintf(b, sizeof b, "%02d%02d%02d", m_year % 100, m_month, m_day); break;
    case 9: std::snprintf(b, sizeof b, "%02d%02d%04d", m_day, m_month, m_year); break;
    default: break;
    }
    return b;
}

UxDate::operator char*() const
{
    std::snprintf(g_pointerText, sizeof g_pointerText, "%s", text().c_str());
    return g_pointerText;
}

UxDate::operator UxString() const
{
    std::snprintf(g_stringText, sizeof g_stringText, "%s", text().c_str());
    return UxString(g_stringText);
}

// Fixed patterns: each field takes exactly its width, one character between fields is
// skipped whatever it is, and a field the text does not reach is 0.
void UxDate::readFixed(const char* text, bool fromPointer)
{
    struct Layout {
        int widths[3];
        bool separated;
        char order[3]; // d, m, y
        int window;    // 0 none, 1 two-digit year
    };
    Layout l{};
    switch (m_format) {
    case 0: l = {{2, 2, 4}, true, {'d', 'm', 'y'}, 0}; break;
    case 1:
    case 3: l = {{2, 2, 2}, true, {'d', 'm', 'y'}, 1}; break;
    case 2: l = {{2, 2, 4}, true, {'m', 'd', 'y'}, 0}; break;
    case 4:
    case 5: l = {{2, 2, 2}, true, {'m', 'd', 'y'}, 1}; break;
    case 6: l = {{4, 2, 2}, false, {'y', 'm', 'd'}, 0}; break;
    case 8: l = {{2, 2, 2}, false, {'y', 'm', 'd'}, 1}; break;
    default:
        if (fromPointer) set(0, 0, 0);
        return;
    }
    std::string_view t(text ? text : "");
    int d = 0, m = 0, y = 0;
    bool yearRead = false;
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && l.separated) {
            if (pos >= t.size()) break;
            ++pos;
        }
        std::size_t w = static_cast<std::size_t>(l.widths[i]);
        if (pos + w > t.size()) break;
        int v = fieldValue(t.substr(pos, w));
        pos += w;
        if (l.order[i] == 'd') d = v;
        else if (l.order[i] == 'm') m = v;
        else {
            y = v;
            yearRead = true;
        }
    }
    if (l.window && yearRead) y = twoDigitYear(y);
    set(d, m, y);
}

// Day, month and year between ',', '.' or '/', each of any length; what is missing keeps
// its value.
void UxDate::readSeparated(UxString text)
{
    text.Trim();
    std::string_view t(text.str());
    std::size_t a = t.find_first_of(",./");
    if (a == std::string_view::npos || a < 1 || a > 19) return;
    int d = m_day, m = m_month, y = m_year;
    scanInt(t.substr(0, a), d);
    std::string_view rest = t.substr(a + 1);
    std::size_t b = rest.find_first_of(",./");
    if (b != std::string_view::npos && b >= 1 && b <= 19) {
        scanInt(rest.substr(0, b), m);
        int year = 0;
        if (scanInt(rest.substr(b + 1), year)) {
            if (year <= 30) year += 2000;
            else if (year <= 99) year += 1900;
            y = year;
        }
    }
    set(d, m, y);
}

UxDate& UxDate::operator=(const char* text)
{
    readFixed(text, true);
    return *this;
}

UxDate& UxDate::operator=(UxString text)
{
    if (m_format == 0 || m_format == 1) readSeparated(text);
    else if (m_format != 7 && m_format != 9) readFixed(text, false);
    return *this;
}

UxDate UxDate::operator+(long days) const
{
    UxDate r(*this);
    int y, m, d;
    daysToVariables(numberofdays() + days, &y, &m, &d);
    r.set(d, m, y);
    return r;
}

UxDate UxDate::operator-(long days) const { return operator+(-days); }

UxDate UxDate::operator+(const UxDate& other) const
{
    int y, m, d;
    daysToVariables(numberofdays() + other.numberofdays(), &y, &m, &d);
    return UxDate(d, m, y);
}

UxDate UxDate::operator-(const UxDate& other) const
{
    UxDate r(*this);
    int y, m, d;
    daysToVariables(numberofdays() - other.numberofdays(), &y, &m, &d);
    r.set(d, m, y);
    return r;
}

bool UxDate::operator<(const UxDate& o) const
{
    if (m_year != o.m_year) return m_year < o.m_year;
    if (m_month != o.m_month) return m_month < o.m_month;
    return m_day < o.m_day;
}

bool UxDate::operator==(const UxDate& o) const
{
    return m_year == o.m_year && m_month == o.m_month && m_day == o.m_day;
}

std::ostream& operator<<(std::ostream& out, const UxDate& date) { return out << static_cast<char*>(date); }

std::istream& operator>>(std::istream& in, UxDate& date)
{
    std::string word;
    if (in >> word) date = word.substr(0, 11).c_str();
    return in;
}
