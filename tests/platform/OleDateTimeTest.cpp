#include "platform/OleDateTime.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>

namespace {

// Days since 30 December 1899 by the standard library, independent of the code under test.
double dayCount(int y, int m, int d)
{
    using namespace std::chrono;
    sys_days day = year_month_day{year{y}, month{static_cast<unsigned>(m)}, std::chrono::day{static_cast<unsigned>(d)}};
    sys_days base = year_month_day{year{1899}, December, std::chrono::day{30}};
    return static_cast<double>((day - base).count());
}

void expectParts(const COleDateTime& t, int y, int mo, int d, int h, int mi, int s)
{
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.GetYear(), y);
    EXPECT_EQ(t.GetMonth(), mo);
    EXPECT_EQ(t.GetDay(), d);
    EXPECT_EQ(t.GetHour(), h);
    EXPECT_EQ(t.GetMinute(), mi);
    EXPECT_EQ(t.GetSecond(), s);
}

} // namespace

TEST(OleDateTime, DayCountsOfKnownDates)
{
    struct Case {
        int y, mo, d, h, mi, s;
        double value;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},      {1900, 1, 1, 0, 0, 0, 2.0},        {1899, 12, 31, 0, 0, 0, 1.0},
        {1900, 1, 1, 12, 0, 0, 2.5},       {2000, 1, 1, 0, 0, 0, 36526.0},    {1899, 12, 29, 6, 0, 0, -1.25},
        {1899, 12, 28, 18, 0, 0, -2.75},   {100, 1, 1, 0, 0, 0, -657434.0},   {9999, 12, 31, 0, 0, 0, 2958465.0},
        {1900, 3, 1, 0, 0, 0, 61.0},       {2008, 1, 1, 6, 0, 0, 39448.25},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_DOUBLE_EQ(static_cast<DATE>(t), c.value) << c.y << "-" << c.mo << "-" << c.d;
        COleDateTime back(c.value);
        expectParts(back, c.y, c.mo, c.d, c.h, c.mi, c.s);
    }
    // A spread of dates against the standard library's calendar, both ways.
    for (int y : {100, 1582, 1700, 1899, 1900, 1904, 1999, 2000, 2024, 2100, 9999})
        for (int mo : {1, 2, 3, 12}) {
            COleDateTime t;
            ASSERT_EQ(t.SetDate(y, mo, mo == 2 ? 28 : 31), 0);
            EXPECT_DOUBLE_EQ(static_cast<DATE>(t), dayCount(y, mo, mo == 2 ? 28 : 31)) << y << "-" << mo;
        }
}

TEST(OleDateTime, ImpossiblePartsAreInvalid)
{
    struct Case {
        int y, mo, d, h, mi, s;
        bool valid;
    } cases[] = {
        {2000, 2, 29, 0, 0, 0, true},    {2001, 2, 29, 0, 0, 0, false}, {1900, 2, 29, 0, 0, 0, false},
        {2008, 1, 1, 0, 0, 0, true},     {0, 0, 0, 10, 30, 0, false},   {2008, 0, 1, 0, 0, 0, false},
        {2008, 1, 0, 0, 0, 0, false},    {2008, 13, 1, 0, 0, 0, false}, {2008, 4, 31, 0, 0, 0, false},
        {2008, 1, 1, 24, 0, 0, false},   {2008, 1, 1, 0, 60, 0, false}, {2008, 1, 1, 0, 0, 60, false},
        {2008, 1, 1, -1, 0, 0, false},   {99, 12, 31, 0, 0, 0, false},  {10000, 1, 1, 0, 0, 0, false},
        {9999, 12, 31, 23, 59, 59, true},
    };
    for (const Case& c : cases) {
        COleDateTime t;
        int result = t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(result, c.valid ? 0 : 1) << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi;
        EXPECT_EQ(t.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid);
        if (!c.valid) {
            EXPECT_EQ(t.GetYear(), -1);
            EXPECT_EQ(t.GetHour(), -1);
            EXPECT_EQ(t.GetDayOfWeek(), -1);
        }
    }
    // A value set invalid becomes valid again when set right.
    COleDateTime t(2001, 2, 29, 0, 0, 0);
    EXPECT_EQ(t.SetDate(2001, 2, 28), 0);
    expectParts(t, 2001, 2, 28, 0, 0, 0);
    // Day counts outside the years 100 to 9999 and not-a-number cannot be read.
    EXPECT_EQ(COleDateTime(3.0e6).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(-7.0e5).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(std::nan("")).GetYear(), -1);
}

TEST(OleDateTime, EverySecondOfADayReadsBackExactly)
{
    for (auto [y, mo, d] : {std::array{2007, 12, 31}, std::array{1899, 12, 29}, std::array{2024, 2, 29}}) {
        int wrong = 0;
        for (int s = 0; s < 86400; ++s) {
            COleDateTime t(y, mo, d, s / 3600, s / 60 % 60, s % 60);
            if (t.GetYear() != y || t.GetMonth() != mo || t.GetDay() != d || t.GetHour() != s / 3600 ||
                t.GetMinute() != s / 60 % 60 || t.GetSecond() != s % 60)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << y << "-" << mo << "-" << d;
    }
    // Day counts that miss the second by a little read as the nearest second, also when it
    // is the first second of the next day.
    expectParts(COleDateTime(39448.5 - 1e-9), 2008, 1, 1, 12, 0, 0);
    expectParts(COleDateTime(39448.5 + 1e-9), 2008, 1, 1, 12, 0, 0);
    expectParts(COleDateTime(39449.0 - 0.4 / 86400), 2008, 1, 2, 0, 0, 0);
    expectParts(COleDateTime(39449.0 - 0.6 / 86400), 2008, 1, 1, 23, 59, 59);
    // Twelve-hour steps added up from a double keep landing on the hour.
    COleDateTime t(2008, 1, 1, 0, 0, 0);
    for (int i = 0; i < 1000; ++i) t += COleDateTimeSpan(0, 12, 0, 0);
    expectParts(t, 2009, 5, 15, 0, 0, 0);
}

TEST(OleDateTime, DayOfWeekAndOfYear)
{
    struct Case {
        int y, mo, d, dayOfWeek, dayOfYear;
    } cases[] = {
        {1899, 12, 30, 7, 364}, {1900, 1, 1, 2, 1},    {2008, 12, 31, 4, 366}, {2012, 1, 1, 1, 1},
        {2000, 2, 29, 3, 60},   {1899, 12, 28, 5, 362}, {2100, 12, 31, 6, 365},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, 23, 59, 59);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.GetDayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(OleDateTime, SpanArithmeticAcrossBorders)
{
    struct Case {
        int from[6];
        long days;
        int h, mi, s;
        int to[6];
    } cases[] = {
        // back across New Year, forwards across it again
        {{2008, 1, 1, 0, 10, 0}, 0, 0, -30, 0, {2007, 12, 31, 23, 40, 0}},
        {{2007, 12, 31, 23, 0, 0}, 0, 1, 0, 1, {2008, 1, 1, 0, 0, 1}},
        // across a leap day and a 28-day February
        {{2008, 2, 28, 12, 0, 0}, 1, 12, 0, 0, {2008, 3, 1, 0, 0, 0}},
        {{2007, 2, 28, 12, 0, 0}, 1, 12, 0, 0, {2007, 3, 2, 0, 0, 0}},
        {{2000, 3, 1, 0, 0, 0}, -1, 0, 0, 0, {2000, 2, 29, 0, 0, 0}},
        // a span in minutes only, larger than a year
        {{2008, 6, 15, 8, 0, 0}, 0, 0, 366 * 1440, 0, {2009, 6, 16, 8, 0, 0}},
        // across the base date of the day count, where its encoding turns
        {{1899, 12, 30, 3, 0, 0}, 0, -6, 0, 0, {1899, 12, 29, 21, 0, 0}},
        {{1899, 12, 28, 18, 0, 0}, 2, 6, 0, 0, {1899, 12, 31, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        COleDateTime from(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5]);
        COleDateTimeSpan span(c.days, c.h, c.mi, c.s);
        COleDateTime to = from + span;
        SCOPED_TRACE(testing::Message() << c.from[0] << "-" << c.from[1] << "-" << c.from[2]);
        expectParts(to, c.to[0], c.to[1], c.to[2], c.to[3], c.to[4], c.to[5]);
        expectParts(to - span, c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5]);
        COleDateTimeSpan back = to - from;
        EXPECT_EQ(back.GetTotalSeconds(), span.GetTotalSeconds());
        EXPECT_EQ(from < to, span > COleDateTimeSpan(0.0));
    }
}

TEST(OleDateTime, SpanParts)
{
    COleDateTimeSpan span(3, 1, 5, 12);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetSeconds(), 12);
    EXPECT_EQ(span.GetTotalMinutes(), 4385);
    EXPECT_EQ(span.GetTotalHours(), 73);
    EXPECT_EQ(span.GetTotalSeconds(), 3 * 86400 + 3600 + 300 + 12);
    EXPECT_EQ(span.GetTotalDays(), 3);

    // Parts carry the sign of the span; hours and seconds given out of range carry over.
    COleDateTimeSpan negative = -span;
    EXPECT_EQ(negative.GetDays(), -3);
    EXPECT_EQ(negative.GetHours(), -1);
    EXPECT_EQ(negative.GetMinutes(), -5);
    EXPECT_EQ(negative.GetSeconds(), -12);
    EXPECT_EQ(negative.GetTotalMinutes(), -4385);
    COleDateTimeSpan carried(0, 25, 0, 3661);
    EXPECT_EQ(carried.GetDays(), 1);
    EXPECT_EQ(carried.GetHours(), 2);
    EXPECT_EQ(carried.GetMinutes(), 1);
    EXPECT_EQ(carried.GetSeconds(), 1);

    // Minutes between two date-times a fraction of a second off a whole minute.
    COleDateTime a(2008, 1, 1, 12, 0, 0);
    COleDateTime b(39448.5 + 90.0 / 86400 - 1e-9);
    EXPECT_EQ((b - a).GetTotalSeconds(), 90);
    EXPECT_EQ((b - a).GetTotalMinutes(), 1);
    EXPECT_EQ(span + negative, COleDateTimeSpan(0.0));
}

TEST(OleDateTime, StatusPassesThroughArithmetic)
{
    COleDateTime good(2008, 1, 1, 0, 0, 0);
    COleDateTime bad(2008, 2, 30, 0, 0, 0);
    COleDateTimeSpan day(1, 0, 0, 0);
    EXPECT_EQ((bad + day).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((good - bad).GetStatus(), COleDateTimeSpan::invalid);
    COleDateTime empty = good;
    empty.SetStatus(COleDateTime::null);
    EXPECT_EQ((empty + day).GetStatus(), COleDateTime::null);
    EXPECT_EQ((good - empty).GetStatus(), COleDateTimeSpan::null);
    // Leaving the years 100 to 9999 makes the result invalid.
    COleDateTime last(9999, 12, 31, 23, 0, 0);
    EXPECT_EQ((last + day).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(100, 1, 1, 0, 0, 0) - COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((good + day).GetStatus(), COleDateTime::valid);

    EXPECT_TRUE(good < good + day);
    EXPECT_TRUE(COleDateTime(1899, 12, 29, 6, 0, 0) < COleDateTime(1899, 12, 29, 18, 0, 0));
    EXPECT_TRUE(COleDateTime(1899, 12, 28, 18, 0, 0) < COleDateTime(1899, 12, 29, 6, 0, 0));
    EXPECT_EQ(good, COleDateTime(2007, 12, 31, 0, 0, 0) + day);
    EXPECT_NE(good, COleDateTime(2008, 1, 1, 0, 0, 1));
}
