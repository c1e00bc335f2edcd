#include "base/UxOleDateTime.h"

CUxOleDateTime::CUxOleDateTime(const UxDate& date, const UxTime& time)
    : COleDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second())
{
}

CUxOleDateTime::CUxOleDateTime(const UxDate& date) : COleDateTime(date.year(), date.month(), date.day(), 0, 0, 0) {}

CUxOleDateTime::CUxOleDateTime(const UxTime& time) : COleDateTime(0, 0, 0, time.hour(), time.minute(), time.second())
{
}

CUxOleDateTime::CUxOleDateTime(const UxDateTime& dateTime) : CUxOleDateTime(dateTime.GetDate(), dateTime.GetTime()) {}

CUxOleDateTime::CUxOleDateTime(int year, int month, int day, int hour, int minute, int second)
    : COleDateTime(year, month, day, hour, minute, second)
{
}

UxDate CUxOleDateTime::GetDate() const { return UxDate(GetDay(), GetMonth(), GetYear()); }

UxTime CUxOleDateTime::GetTime() const { return UxTime(GetHour(), GetMinute(), GetSecond(), 0); }
