#pragma once
// A time of day with thousandths and the whole days the last arithmetic ran over, and a
// date-time joining it with a date.
#include "base/UxDate.h"

#include <ctime>
#include <iosfwd>

class UxTime {
public:
    UxTime();                                              // now
    UxTime(int hour, int minute, int second, int thousands);
    UxTime(const char* text, int format);
    // A count of seconds: the time of day with the whole days as overflow; the seconds
    // value stays the count itself.
    explicit UxTime(long seconds);
    UxTime(const UxTime& other);
    ~UxTime() = default;

    void set(int hour, int minute, int second, int thousands);
    void split(int* hour, int* minute, int* second, int* thousands) const;
    void now();
    // Adds all four parts, carrying into the next larger one and into the day overflow.
    void add(int hours, int minutes, int seconds, int thousands);
    long getSeconds() const { return m_hour * 3600L + m_minute * 60L + m_second; }

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int thousands() const { return m_thousands; }
    int overflow() const { return m_overflow; }
    int getFormat() const { return m_format; }
    char getSeparator() const { return m_separator; }
    int setFormat(int format);
    char setSeparator(char separator);
    int CheckValid() const { return 1; }

    // Text in a buffer shared by all times, valid until the next such conversion.
    operator char*() const;
    operator UxString() const;
    operator int() const { return static_cast<int>(m_seconds); }
    operator long() const { return m_seconds; }

    UxTime& operator=(const UxTime& other);
    UxTime& operator=(const char* text);
    UxTime& operator=(UxString text);

    UxTime operator+(int seconds) const { return shifted(static_cast<long long>(m_seconds) + seconds); }
    UxTime operator-(int seconds) const { return shifted(static_cast<long long>(m_seconds) - seconds); }
    UxTime operator+(const UxTime& o) const { return shifted(static_cast<long long>(m_seconds) + o.m_seconds); }
    UxTime operator-(const UxTime& o) const { return shifted(static_cast<long long>(m_seconds) - o.m_seconds); }

    bool operator<(const UxTime& o) const;
    bool operator>(const UxTime& o) const { return o < *this; }
    bool operator<=(const UxTime& o) const { return !(o < *this); }
    bool operator>=(const UxTime& o) const { return !(*this < o); }
    bool operator==(const UxTime& o) const;
    bool operator!=(const UxTime& o) const { return !(*this == o); }

private:
    UxTime shifted(long long seconds) const;
    void setFromSeconds(long long seconds);
    std::string text() const;
    void read(const char* text, bool fromPointer);

    int m_hour = 0, m_minute = 0, m_second = 0, m_thousands = 0;
    int m_overflow = 0;
    int m_format = 1;
    long m_seconds = 0;
    char m_separator = ':';
};

std::ostream& operator<<(std::ostream& out, const UxTime& time);
std::istream& operator>>(std::istream& in, UxTime& time);

class UxDateTime {
public:
    UxDateTime();                                          // today and now, not valid
    explicit UxDateTime(long calendarTime);                // seconds since 1970, local time
    explicit UxDateTime(struct tm* broken);
    explicit UxDateTime(UxString& text);                   // "24.12.2007 13:45:30"
    UxDateTime(const UxDate& date);
    UxDateTime(const UxTime& time);                        // today at that time
    UxDateTime(const UxDateTime& other);
    ~UxDateTime() = default;

    void SetDate(const UxDate& date);
    void SetTime(const UxTime& time);
    UxDate GetDate() const { return m_date; }
    UxTime GetTime() const { return m_time; }
    void now();
    void setFormat(int combined);
    void setFormat(int dateFormat, int timeFormat);
    void setTrenner(char separator) { m_separator = separator; }
    int isValid() const { return m_valid; }
    int CheckValid() const { return 1; }

    int year() const { return m_date.year(); }
    int month() const { return m_date.month(); }
    int day() const { return m_date.day(); }
    int weekday() const { return m_date.weekday(); }
    int hour() const { return m_time.hour(); }
    int minute() const { return m_time.minute(); }

    operator UxString() const;

    UxDateTime& operator=(const UxDateTime& other);
    UxDateTime operator+(const UxDateTime& o) const;
    UxDateTime operator-(const UxDateTime& o) const;
    UxDateTime operator+(const UxDate& date) const;
    UxDateTime operator-(const UxDate& date) const;
    UxDateTime operator+(const UxTime& time) const;
    UxDateTime operator-(const UxTime& time) const;

    bool operator<(const UxDateTime& o) const;
    bool operator>(const UxDateTime& o) const { return o < *this; }
    bool operator<=(const UxDateTime& o) const { return !(o < *this); }
    bool operator>=(const UxDateTime& o) const { return !(*this < o); }
    bool operator==(const UxDateTime& o) const { return m_date == o.m_date && m_time == o.m_time; }
    bool operator!=(const UxDateTime& o) const { return !(*this == o); }

private:
    void setInvalidNow();

    UxDate m_date;
    UxTime m_time;
    int m_valid = 0;
    char m_separator = ' ';
    int m_format = 0;
};
