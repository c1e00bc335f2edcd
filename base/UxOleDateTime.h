#pragma once
// The platform date-time with conversions from and to the library's date and time types.
// It adds no data: its value is the platform's day count and status.
#include "base/UxTime.h"
#include "platform/OleDateTime.h"

class CUxOleDateTime : public COleDateTime {
public:
    CUxOleDateTime(const UxDate& date, const UxTime& time); // thousandths dropped
    CUxOleDateTime(const UxDate& date);                     // at 00:00:00
    // Year, month and day 0 with the time of day: the platform marks it invalid.
    CUxOleDateTime(const UxTime& time);
    CUxOleDateTime(const UxDateTime& dateTime);
    CUxOleDateTime(int year, int month, int day, int hour, int minute, int second);
    CUxOleDateTime(const CUxOleDateTime&) = default;
    CUxOleDateTime(const COleDateTime& value) : COleDateTime(value) {}

    CUxOleDateTime& operator=(const CUxOleDateTime&) = default;
    CUxOleDateTime& operator=(const COleDateTime& value)
    {
        COleDateTime::operator=(value);
        return *this;
    }

    UxDate GetDate() const; // format 0, separator '.'
    UxTime GetTime() const; // thousandths 0
};
