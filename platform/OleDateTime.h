#pragma once
// The OLE date-time of the database layer: days since 30 December 1899 as a double, the
// time of day as its fraction (for days before that date the fraction still counts
// forward from midnight). Valid from year 100 to 9999.
#include "platform/CString.h"

using DATE = double;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE value) : m_dt(value) { CheckRange(); }
    COleDateTime(int year, int month, int day, int hour, int minute, int second)
    {
        SetDateTime(year, month, day, hour, minute, second);
    }

    // 0 when the parts make a date-time, else 1 and the value is marked invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Parts of a valid value (rounded to the second); -1 when the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    // "YYYY-MM-DD HH:MM:SS"; empty when not valid.
    CString FormatIso() const;

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;

private:
    struct Parts {
        int year, month, day, hour, minute, second;
    };
    bool Split(Parts& parts) const;
    void CheckRange();
};
