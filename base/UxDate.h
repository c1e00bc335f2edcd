#pragma once
// A calendar date with its weekday, ISO week and day of the year, ten text layouts chosen
// by a format code, and day arithmetic over a day number (1 January of year 1 is day 1).
#include "base/UxString.h"

#include <iosfwd>

class COleDateTime;

class UxDate {
public:
    UxDate();                                        // today
    UxDate(int day, int month, int year);
    UxDate(const UxDate&) = default;
    UxDate(const char* text, int format, char separator);
    UxDate(UxString text, int format, char separator);
    ~UxDate() = default;

    void set(int day, int month, int year);
    void split(int* day, int* month, int* year) const;
    void now();
    void add(int days, int months, int years);

    int setFormat(int format);
    char setSeparator(char separator);
    int getFormat() const { return m_format; }
    char getSeparator() const { return m_separator; }
    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int weekday() const { return m_weekday; }        // 0 = Sunday
    int weekInYear() const { return m_weekInYear; }  // ISO 8601
    int dayInYear() const { return m_dayInYear; }
    int daysInYear() const;

    long numberofdays() const;
    static long numberofdays(int year, int month, int day);
    static void daysToVariables(long number, int* year, int* month, int* day);
    int CheckValid() const;

    // Text in a buffer shared by all dates, valid until the next such conversion.
    operator char*() const;
    operator UxString() const;
    operator int() const { return static_cast<int>(numberofdays()); }
    operator long() const { return numberofdays(); }

    UxDate& operator=(const UxDate&) = default;
    UxDate& operator=(const char* text);
    UxDate& operator=(UxString text);
    // Year, month and day of the platform date-time; the separator becomes '.'.
    UxDate& operator=(const COleDateTime& value);

    UxDate operator+(int days) const { return operator+(static_cast<long>(days)); }
    UxDate operator+(long days) const;
    UxDate operator-(int days) const { return operator-(static_cast<long>(days)); }
    UxDate operator-(long days) const;
    UxDate operator+(const UxDate& other) const;
    UxDate operator-(const UxDate& other) const;

    bool operator<(const UxDate& o) const;
    bool operator>(const UxDate& o) const { return o < *this; }
    bool operator<=(const UxDate& o) const { return !(o < *this); }
    bool operator>=(const UxDate& o) const { return !(*this < o); }
    bool operator==(const UxDate& o) const;
    bool operator!=(const UxDate& o) const { return !(*this == o); }

    static bool IsLeapYear(int year);

private:
    void derive();
    std::string text() const;
    void readFixed(const char* text, bool fromPointer);
    void readSeparated(UxString text);

    int m_year = 1970, m_month = 1, m_day = 1;
    int m_weekday = 4, m_weekInYear = 1, m_dayInYear = 1;
    int m_format = 0;
    char m_separator = '.';
};

std::ostream& operator<<(std::ostream& out, const UxDate& date);
std::istream& operator>>(std::istream& in, UxDate& date);
