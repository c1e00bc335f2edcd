#include "base/UxOleDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const UxDate& d) { return static_cast<char*>(d); }
std::string text(const UxTime& t) { return static_cast<char*>(t); }

} // namespace

TEST(UxOleDateTime, FromDateAndTimeDropsThousandths)
{
    CUxOleDateTime t(UxDate(1, 1, 2008), UxTime(6, 0, 0, 999));
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(static_cast<DATE>(t), 39448.25);

    UxDate date = t.GetDate();
    EXPECT_EQ(text(date), "01.01.2008");
    EXPECT_EQ(date.getFormat(), 0);
    EXPECT_EQ(date.weekday(), 2);
    UxTime time = t.GetTime();
    EXPECT_EQ(time.thousands(), 0);
    EXPECT_EQ(time.second(), 0); // not rounded up to the next second either
    EXPECT_EQ(text(time), "06:00:00");

    // Round trips of a spread of times, none off by a second.
    for (int s = 0; s < 86400; s += 37) {
        CUxOleDateTime x(UxDate(29, 2, 2008), UxTime(s / 3600, s / 60 % 60, s % 60, 500));
        ASSERT_EQ(static_cast<long>(x.GetTime()), s);
        ASSERT_EQ(x.GetDate(), UxDate(29, 2, 2008));
    }
}

TEST(UxOleDateTime, OtherConstructors)
{
    CUxOleDateTime date(UxDate(24, 12, 2007));
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(text(date.GetTime()), "00:00:00");
    EXPECT_EQ(text(date.GetDate()), "24.12.2007");

    // A time alone has year, month and day 0: not a date-time the platform accepts.
    CUxOleDateTime timeOnly(UxTime(13, 45, 30, 0));
    EXPECT_EQ(timeOnly.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(timeOnly.GetHour(), -1);

    UxDateTime dateTime(UxDate(24, 12, 2007));
    dateTime.SetTime(UxTime(13, 45, 30, 250));
    EXPECT_EQ(CUxOleDateTime(dateTime), CUxOleDateTime(2007, 12, 24, 13, 45, 30));

    EXPECT_EQ(CUxOleDateTime(2001, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(CUxOleDateTime(UxDate(30, 2, 2008)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(CUxOleDateTime(UxDate(29, 2, 2008), UxTime(24, 0, 0, 0)).GetStatus(), COleDateTime::invalid);

    // Copies and assignments keep the platform value and its status.
    CUxOleDateTime copy = timeOnly;
    EXPECT_EQ(copy.GetStatus(), COleDateTime::invalid);
    copy = COleDateTime(39448.5);
    EXPECT_EQ(copy.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(text(copy.GetTime()), "12:00:00");
}

TEST(UxOleDateTime, SpanSubtractedAcrossBorders)
{
    struct Case {
        UxDate date;
        UxTime time;
        COleDateTimeSpan span;
        const char *toDate, *toTime;
    } cases[] = {
        {UxDate(1, 1, 2008), UxTime(0, 10, 0, 0), COleDateTimeSpan(0, 0, 30, 0), "31.12.2007", "23:40:00"},
        {UxDate(1, 3, 2008), UxTime(2, 0, 0, 0), COleDateTimeSpan(1, 3, 0, 0), "28.02.2008", "23:00:00"},
        {UxDate(1, 3, 2007), UxTime(2, 0, 0, 0), COleDateTimeSpan(1, 3, 0, 0), "27.02.2007", "23:00:00"},
        {UxDate(1, 5, 2009), UxTime(0, 0, 1, 0), COleDateTimeSpan(0, 0, 0, 2), "30.04.2009", "23:59:59"},
        {UxDate(15, 1, 2009), UxTime(12, 0, 0, 0), COleDateTimeSpan(0, 0, 20160, 0), "01.01.2009", "12:00:00"},
    };
    for (const Case& c : cases) {
        CUxOleDateTime end = CUxOleDateTime(c.date, c.time) - c.span;
        EXPECT_EQ(text(end.GetDate()), c.toDate);
        EXPECT_EQ(text(end.GetTime()), c.toTime) << c.toDate;
    }
}

TEST(UxOleDateTime, DateTakesDayFromPlatformValue)
{
    UxDate date(5, 5, 2005);
    date.setFormat(2);
    date.setSeparator('/');
    COleDateTime value(2008, 2, 29, 23, 59, 59);
    date = value;
    EXPECT_EQ(date.year(), 2008);
    EXPECT_EQ(date.month(), 2);
    EXPECT_EQ(date.day(), 29);
    EXPECT_EQ(date.weekday(), 5);
    EXPECT_EQ(date.dayInYear(), 60);
    EXPECT_EQ(date.getFormat(), 2);
    EXPECT_EQ(date.getSeparator(), '.');
    EXPECT_EQ(text(date), "02.29.2008");
}
