#include "base/UxDate.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace {

// ISO 8601 week by the Thursday rule, independent of the code under test.
int isoWeek(int y, int m, int d)
{
    using namespace std::chrono;
    sys_days day = year_month_day{year{y}, month{static_cast<unsigned>(m)}, std::chrono::day{static_cast<unsigned>(d)}};
    unsigned iso = weekday{day}.iso_encoding(); // 1 = Monday
    sys_days thursday = day - days{iso - 1} + days{3};
    year_month_day t{thursday};
    sys_days jan1 = year_month_day{t.year(), January, std::chrono::day{1}};
    return static_cast<int>((thursday - jan1).count() / 7 + 1);
}

} // namespace

TEST(UxDate, DerivedFieldsOfKnownDates)
{
    struct Case {
        int d, m, y;
        int weekday, week, dayInYear;
    } cases[] = {
        {31, 12, 2008, 3, 1, 366}, {1, 1, 2010, 5, 53, 1}, {1, 1, 2011, 6, 52, 1},
        {1, 1, 1900, 1, 1, 1},     {29, 2, 2000, 2, 9, 60}, {1, 1, 2012, 0, 52, 1}, // a Sunday: last week of 2011
        {2, 1, 2012, 1, 1, 2},     {31, 12, 2100, 5, 52, 365},
    };
    for (const Case& c : cases) {
        UxDate date(c.d, c.m, c.y);
        EXPECT_EQ(date.weekday(), c.weekday) << c.d << "." << c.m << "." << c.y;
        EXPECT_EQ(date.weekInYear(), c.week) << c.d << "." << c.m << "." << c.y;
        EXPECT_EQ(date.dayInYear(), c.dayInYear) << c.d << "." << c.m << "." << c.y;
    }
}

// A date set anew in one field only, or to the day it holds, has the fields of that day.
TEST(UxDate, SettingADateAgainTakesEachField)
{
    struct Case {
        int d, m, y;
    } cases[] = {{29, 2, 2000}, {29, 2, 2000}, {29, 3, 2000}, {28, 3, 2000}, {28, 3, 2001}, {1, 1, 1970}, {1, 1, 1970}};
    UxDate date(31, 12, 2008);
    for (const Case& c : cases) {
        date.set(c.d, c.m, c.y);
        const UxDate frisch(c.d, c.m, c.y);
        EXPECT_EQ(date.numberofdays(), frisch.numberofdays()) << c.d << "." << c.m << "." << c.y;
        EXPECT_EQ(date.weekday(), frisch.weekday()) << c.d << "." << c.m << "." << c.y;
        EXPECT_EQ(date.weekInYear(), frisch.weekInYear()) << c.d << "." << c.m << "." << c.y;
        EXPECT_EQ(date.dayInYear(), frisch.dayInYear()) << c.d << "." << c.m << "." << c.y;
    }
}

TEST(UxDate, EveryDayFrom1900To2100AgreesWithTheCalendar)
{
    using namespace std::chrono;
    long number = UxDate::numberofdays(1900, 1, 1);
    EXPECT_EQ(number, 693596);
    for (sys_days day = year_month_day{year{1900}, January, std::chrono::day{1}};
         day <= sys_days{year_month_day{year{2100}, December, std::chrono::day{31}}}; day += days{1}, ++number) {
        year_month_day ymd{day};
        int y = static_cast<int>(ymd.year()), m = static_cast<int>(static_cast<unsigned>(ymd.month())),
            d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        UxDate date(d, m, y);
        ASSERT_EQ(date.numberofdays(), number) << d << "." << m << "." << y;
        ASSERT_EQ(date.weekday(), static_cast<int>(weekday{day}.c_encoding())) << d << "." << m << "." << y;
        ASSERT_EQ(date.weekInYear(), isoWeek(y, m, d)) << d << "." << m << "." << y;
        int yy = 0, mm = 0, dd = 0;
        UxDate::daysToVariables(number, &yy, &mm, &dd);
        ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d) << number;
        ASSERT_EQ(date.CheckValid(), 1) << d << "." << m << "." << y;
        ASSERT_EQ(date.daysInYear(), ymd.year().is_leap() ? 366 : 365) << y;
    }
}

TEST(UxDate, PlausibilityFollowsTheLeapRule)
{
    struct Case {
        int d, m, y;
        int valid;
    } cases[] = {
        {29, 2, 2009, 0}, {29, 2, 2008, 1}, {29, 2, 1900, 0}, {29, 2, 2000, 1}, {29, 2, 2100, 0},
        {31, 4, 2009, 0}, {30, 4, 2009, 1}, {1, 1, 1899, 0},  {31, 12, 2100, 1}, {1, 1, 2101, 0},
        {0, 1, 2000, 0},  {1, 13, 2000, 0}, {1, 0, 2000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UxDate(c.d, c.m, c.y).CheckValid(), c.valid) << c.d << "." << c.m << "." << c.y;
}

TEST(UxDate, TheTenLayoutsFormat)
{
    struct Case {
        int format;
        const char* text;
    } cases[] = {
        {0, "05.03.2005"}, {1, "05.03. 5"}, {2, "03.05.2005"}, {3, "05.03. 5"}, {4, "03.05. 5"},
        {5, "03.05. 5"},   {6, "20050305"}, {7, ""},           {8, "050305"},   {9, "05032005"},
    };
    for (const Case& c : cases) {
        UxDate date(5, 3, 2005);
        date.setFormat(c.format);
        EXPECT_EQ(static_cast<UxString>(date), c.text) << c.format;
        EXPECT_STREQ(static_cast<char*>(date), c.text) << c.format;
    }
    UxDate slash(24, 12, 1999);
    EXPECT_EQ(slash.setSeparator('/'), '.');
    EXPECT_EQ(static_cast<UxString>(slash), "24/12/1999");
}

TEST(UxDate, TheLayoutsReadBack)
{
    struct Case {
        const char* text;
        int format;
        int d, m, y;
    } cases[] = {
        {"05.03.2005", 0, 5, 3, 2005}, {"05.03.05", 1, 5, 3, 2005}, {"05.03.25", 1, 5, 3, 1925},
        {"05.03. 5", 1, 5, 3, 2005},   {"05.03.05", 3, 5, 3, 2005}, {"03.05.2005", 2, 5, 3, 2005},
        {"03.05.05", 4, 5, 3, 2005},   {"03/05/99", 5, 5, 3, 1999}, {"20050305", 6, 5, 3, 2005},
        {"050305", 8, 5, 3, 2005},     {"05.03", 0, 5, 3, 0},       {"", 0, 0, 0, 0},
        {"05032005", 9, 0, 0, 0},
    };
    for (const Case& c : cases) {
        UxDate date(c.text, c.format, '.');
        EXPECT_EQ(date.day(), c.d) << c.text << " code " << c.format;
        EXPECT_EQ(date.month(), c.m) << c.text << " code " << c.format;
        EXPECT_EQ(date.year(), c.y) << c.text << " code " << c.format;
    }
    // Every layout reads back what it writes.
    for (int format : {0, 1, 2, 3, 4, 5, 6, 8}) {
        UxDate written(5, 3, 2005);
        written.setFormat(format);
        UxDate read(static_cast<UxString>(written), format, '.');
        EXPECT_EQ(read, written) << format;
        UxDate fromPointer(static_cast<char*>(written), format, '.');
        EXPECT_EQ(fromPointer, written) << format;
    }
}

TEST(UxDate, TheSeparatorParserTakesShortFields)
{
    struct Case {
        const char* text;
        int format;
        int d, m, y;
    } cases[] = {
        {"1.2.31", 0, 1, 2, 1931},     {"1.2.30", 0, 1, 2, 2030},  {"1.2.31", 1, 1, 2, 1931},
        {"1.2.30", 1, 1, 2, 2030},     {"1.2.08", 0, 1, 2, 2008},  {"24/12/1999", 0, 24, 12, 1999},
        {"3,4,31", 0, 3, 4, 1931},     {" 7.8.2011 ", 0, 7, 8, 2011},
    };
    for (const Case& c : cases) {
        UxDate date(1, 1, 2000);
        date.setFormat(c.format);
        date = UxString(c.text);
        EXPECT_EQ(date.day() * 1000000 + date.month() * 10000 + date.year(), c.d * 1000000 + c.m * 10000 + c.y) << c.text;
        EXPECT_EQ(date.weekday(), UxDate(c.d, c.m, c.y).weekday()) << c.text;
    }
    UxDate unchanged(9, 9, 2009);
    unchanged = UxString("20090101");
    EXPECT_EQ(unchanged, UxDate(9, 9, 2009));
    unchanged = UxString("5.");
    EXPECT_EQ(unchanged, UxDate(5, 9, 2009));
}

TEST(UxDate, Arithmetic)
{
    UxDate d(31, 1, 2008);
    d.add(0, 1, 0);
    EXPECT_EQ(d, UxDate(2, 3, 2008));
    UxDate c(31, 1, 2009);
    c.add(0, 1, 0);
    EXPECT_EQ(c, UxDate(3, 3, 2009));
    UxDate back(15, 1, 2008);
    back.add(0, -1, 0);
    EXPECT_EQ(back, UxDate(15, 12, 2007));
    UxDate years(29, 2, 2008);
    years.add(1, 0, 2);
    EXPECT_EQ(years, UxDate(2, 3, 2010));

    EXPECT_EQ(static_cast<int>(UxDate(1, 3, 2008) - UxDate(28, 2, 2008)), 2);
    EXPECT_EQ(static_cast<int>(UxDate(28, 2, 2008) - UxDate(1, 3, 2008)), -2);
    EXPECT_EQ(static_cast<int>(UxDate(28, 2, 2008) - UxDate(28, 2, 2008)), 0);
    EXPECT_EQ(UxDate(31, 12, 2008) + 1, UxDate(1, 1, 2009));
    EXPECT_EQ(UxDate(1, 3, 2008) - 1L, UxDate(29, 2, 2008));
    UxDate formatted(1, 1, 2008);
    formatted.setFormat(6);
    EXPECT_EQ((formatted + 1).getFormat(), 6);
    EXPECT_EQ((formatted + UxDate(1, 1, 1)).getFormat(), 0);
    EXPECT_EQ(formatted + UxDate(1, 1, 1), UxDate(2, 1, 2008));

    EXPECT_TRUE(UxDate(1, 1, 2008) != UxDate(2, 1, 2008));
    EXPECT_TRUE(UxDate(1, 1, 2008) < UxDate(2, 1, 2008));
    EXPECT_TRUE(UxDate(1, 2, 2007) < UxDate(1, 1, 2008));
    EXPECT_TRUE(UxDate(2, 1, 2008) >= UxDate(2, 1, 2008));
    EXPECT_FALSE(UxDate(2, 1, 2008) > UxDate(2, 1, 2008));
}

TEST(UxDate, TodayComesFromTheClock)
{
    platform::SetClock([] {
        platform::LocalTime t;
        t.year = 2011;
        t.month = 7;
        t.day = 14;
        return t;
    });
    UxDate today;
    platform::SetClock({});
    EXPECT_EQ(today, UxDate(14, 7, 2011));
    EXPECT_EQ(today.getFormat(), 0);
    EXPECT_EQ(today.getSeparator(), '.');
}

TEST(UxDate, StreamOperators)
{
    std::ostringstream out;
    out << UxDate(5, 3, 2005);
    EXPECT_EQ(out.str(), "05.03.2005");
    std::istringstream in("24.12.2007 rest");
    UxDate d(1, 1, 2000);
    in >> d;
    EXPECT_EQ(d, UxDate(24, 12, 2007));
}
