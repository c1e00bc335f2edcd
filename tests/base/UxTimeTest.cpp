#include "base/UxTime.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// A fixed clock for the defaults that take today and now.
class UxTimeClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetClock([] {
            platform::LocalTime t;
            t.year = 2011;
            t.month = 7;
            t.day = 14;
            t.hour = 9;
            t.minute = 8;
            t.second = 7;
            t.millisecond = 654;
            return t;
        });
    }
    void TearDown() override { platform::SetClock({}); }
};

int hms(const UxTime& t) { return t.hour() * 10000 + t.minute() * 100 + t.second(); }

} // namespace

TEST(UxTime, TheSixLayouts)
{
    struct Case {
        int format;
        const char* text;
    } cases[] = {{0, "13:05"}, {1, "13:05:09"}, {2, "13:05:09:007"}, {3, "130509007"}, {4, "1305"}, {5, "130509"}};
    for (const Case& c : cases) {
        UxTime t(13, 5, 9, 7);
        EXPECT_EQ(t.setFormat(c.format), 1);
        EXPECT_EQ(static_cast<UxString>(t), c.text) << c.format;
        EXPECT_STREQ(static_cast<char*>(t), c.text) << c.format;
        if (c.format <= 3 || c.format == 4) {
            UxTime back(0, 0, 0, 0);
            back.setFormat(c.format);
            back = UxString(c.text);
            EXPECT_EQ(hms(back), c.format == 0 || c.format == 4 ? 130500 : 130509) << c.format;
        }
    }
}

TEST(UxTime, ReadingTakesFixedFields)
{
    UxTime t("12.34", 0);
    EXPECT_EQ(hms(t), 123400);
    EXPECT_EQ(static_cast<long>(t), 12 * 3600 + 34 * 60);
    UxTime full("01-02-03/456", 2);
    EXPECT_EQ(hms(full), 10203);
    EXPECT_EQ(full.thousands(), 456);
    UxTime kept(1, 2, 3, 4);
    kept.setFormat(5);
    kept = "123456";
    EXPECT_EQ(hms(kept), 3);
    EXPECT_EQ(kept.thousands(), 4);
    UxTime shortText("07", 1);
    EXPECT_EQ(hms(shortText), 70000);
}

TEST(UxTime, ArithmeticCarriesOverMidnight)
{
    struct Case {
        int h, m, s;
        int add;
        int result;
        int overflow;
    } cases[] = {
        {23, 30, 0, 3600, 3000, 1},      {0, 30, 0, -3600, 233000, -1}, {10, 0, 0, 86400 * 2, 100000, 2},
        {23, 59, 59, 1, 0, 1},           {0, 0, 0, -86400, 0, -1},      {0, 0, 0, -86401, 235959, -2},
        {12, 0, 0, 0, 120000, 0},
    };
    for (const Case& c : cases) {
        UxTime t(c.h, c.m, c.s, 250);
        UxTime r = c.add >= 0 ? t + c.add : t - (-c.add);
        EXPECT_EQ(hms(r), c.result) << c.h << ":" << c.m << " " << c.add;
        EXPECT_EQ(r.overflow(), c.overflow) << c.h << ":" << c.m << " " << c.add;
        EXPECT_EQ(r.thousands(), 250);
        EXPECT_EQ(static_cast<long>(r), r.getSeconds());
    }
    UxTime sum = UxTime(22, 0, 0, 0) + UxTime(3, 0, 0, 0);
    EXPECT_EQ(hms(sum), 10000);
    EXPECT_EQ(sum.overflow(), 1);
    UxTime diff = UxTime(1, 0, 0, 0) - UxTime(3, 0, 0, 0);
    EXPECT_EQ(hms(diff), 220000);
    EXPECT_EQ(diff.overflow(), -1);
}

TEST(UxTime, AddCarriesEveryPart)
{
    UxTime t(23, 59, 59, 900);
    t.add(0, 0, 0, 200);
    EXPECT_EQ(hms(t), 0);
    EXPECT_EQ(t.thousands(), 100);
    EXPECT_EQ(t.overflow(), 1);
    t.add(25, 61, 0, 0);
    EXPECT_EQ(hms(t), 20100);
    EXPECT_EQ(t.overflow(), 1);
    t.add(-3, 0, 0, -101);
    EXPECT_EQ(hms(t), 230059);
    EXPECT_EQ(t.thousands(), 999);
    EXPECT_EQ(t.overflow(), -1);
    EXPECT_EQ(static_cast<long>(t), 23 * 3600 + 59);
}

TEST(UxTime, SecondsCountConstructor)
{
    UxTime t(90061L);
    EXPECT_EQ(hms(t), 10101);
    EXPECT_EQ(t.overflow(), 1);
    EXPECT_EQ(static_cast<long>(t), 90061);
    EXPECT_EQ(t.getSeconds(), 3661);
}

TEST(UxTime, Comparisons)
{
    EXPECT_TRUE(UxTime(1, 2, 3, 4) < UxTime(1, 2, 3, 5));
    EXPECT_TRUE(UxTime(1, 2, 3, 4) == UxTime(1, 2, 3, 4));
    EXPECT_TRUE(UxTime(2, 0, 0, 0) > UxTime(1, 59, 59, 999));
    EXPECT_TRUE(UxTime(1, 2, 3, 4) != UxTime(1, 2, 4, 4));
}

TEST_F(UxTimeClock, DefaultsTakeTheClock)
{
    UxTime t;
    EXPECT_EQ(hms(t), 90807);
    EXPECT_EQ(t.thousands(), 0);
    UxDateTime dt;
    EXPECT_EQ(dt.isValid(), 0);
    EXPECT_EQ(static_cast<UxString>(dt), "14.07.2011 09:08:07");
    UxDateTime fromDate(UxDate(1, 1, 2008));
    EXPECT_EQ(fromDate.isValid(), 1);
    EXPECT_EQ(hms(fromDate.GetTime()), 0);
    UxDateTime fromTime(UxTime(10, 30, 0, 0));
    EXPECT_EQ(fromTime.GetDate(), UxDate(14, 7, 2011));
}

TEST_F(UxTimeClock, DateTimeLayouts)
{
    UxDateTime dt(UxDate(1, 1, 2008));
    dt.SetTime(UxTime(10, 30, 15, 0));
    struct Case {
        int combined;
        const char* text;
    } cases[] = {{0, "01.01.2008 10:30"}, {1, "0801011030"}, {2, "01012008    103015"}, {7, "01.01.2008 10:30:15"}};
    for (const Case& c : cases) {
        dt.setFormat(c.combined);
        EXPECT_EQ(static_cast<UxString>(dt), c.text) << c.combined;
    }
    dt.setFormat(0, 2);
    dt.setTrenner('\0');
    EXPECT_EQ(static_cast<UxString>(dt), "01.01.200810:30:15:000");
}

TEST_F(UxTimeClock, DateTimeReadsDateAndTimeWithSeconds)
{
    struct Case {
        const char* text;
        const char* back;
        int d, m, y, time;
    } cases[] = {
        {"24.12.2007 13:45:30", "24.12.2007 13:45:30", 24, 12, 2007, 134530},
        {"24.12.2007   13:45", "24.12.2007 13:45", 24, 12, 2007, 134500},
        {"1.2.08 07:05:09:123", "01.02.2008 07:05:09:123", 1, 2, 2008, 70509},
        {"24.12.2007", "24.12.2007 00:00", 24, 12, 2007, 0},
    };
    for (const Case& c : cases) {
        UxString text(c.text);
        UxDateTime dt(text);
        EXPECT_EQ(dt.isValid(), 1);
        EXPECT_EQ(dt.GetDate(), UxDate(c.d, c.m, c.y)) << c.text;
        EXPECT_EQ(hms(dt.GetTime()), c.time) << c.text;
        EXPECT_EQ(static_cast<UxString>(dt), c.back) << c.text;
    }
}

TEST_F(UxTimeClock, DateTimeArithmeticAcrossMidnightAndMonthEnds)
{
    UxDateTime a(UxDate(1, 1, 2008));
    a.SetTime(UxTime(22, 0, 0, 0));
    UxDateTime b(UxDate(1, 1, 1));
    b.SetTime(UxTime(3, 0, 0, 0));
    UxDateTime sum = a + b;
    EXPECT_EQ(sum.isValid(), 1);
    EXPECT_EQ(sum.GetDate(), UxDate(3, 1, 2008));
    EXPECT_EQ(hms(sum.GetTime()), 10000);

    UxDateTime end(UxDate(31, 1, 2008));
    end.SetTime(UxTime(23, 0, 0, 0));
    UxDateTime later = end + UxTime(2, 30, 0, 0);
    EXPECT_EQ(later.isValid(), 1);
    EXPECT_EQ(later.GetDate(), UxDate(1, 2, 2008));
    EXPECT_EQ(hms(later.GetTime()), 13000);
    UxDateTime newYear(UxDate(1, 1, 2009));
    newYear.SetTime(UxTime(0, 30, 0, 0));
    UxDateTime earlier = newYear - UxTime(1, 0, 0, 0);
    EXPECT_EQ(earlier.GetDate(), UxDate(31, 12, 2008));
    EXPECT_EQ(hms(earlier.GetTime()), 233000);

    UxDateTime leap(UxDate(28, 2, 2008));
    leap.SetTime(UxTime(12, 0, 0, 0));
    UxDateTime plusDay = leap + UxDate(1, 1, 1);
    EXPECT_EQ(plusDay.GetDate(), UxDate(29, 2, 2008));
    UxDateTime minusDays = UxDateTime(UxDate(1, 3, 2008)) - UxDate(2, 1, 1);
    EXPECT_EQ(minusDays.isValid(), 1);
    EXPECT_EQ(minusDays.GetDate(), UxDate(28, 2, 2008));

    // 23 hours across midnight: no whole day.
    UxDateTime from(UxDate(1, 1, 2008));
    from.SetTime(UxTime(2, 0, 0, 0));
    UxDateTime to(UxDate(2, 1, 2008));
    to.SetTime(UxTime(1, 0, 0, 0));
    UxDateTime span = to - from;
    EXPECT_EQ(static_cast<long>(span.GetDate()), 0);
    EXPECT_EQ(hms(span.GetTime()), 230000);

    UxDateTime invalid;
    EXPECT_EQ((invalid + UxTime(1, 0, 0, 0)).isValid(), 0);
    EXPECT_EQ((invalid - a).isValid(), 0);
}

TEST_F(UxTimeClock, DateTimeCopyAndAssignment)
{
    UxDateTime a(UxDate(5, 5, 2005));
    a.setFormat(1);
    a.setTrenner('T');
    UxDateTime copy(a);
    EXPECT_EQ(copy.GetDate(), UxDate(5, 5, 2005));
    EXPECT_EQ(copy.isValid(), 1);
    UxDateTime target(UxDate(1, 1, 2001));
    target.setTrenner('#');
    target = a;
    EXPECT_EQ(target.GetDate(), UxDate(5, 5, 2005));
    // The parts bring their own codes; the join is the target's.
    EXPECT_EQ(static_cast<UxString>(target), "050505#0000");
    UxDateTime invalid;
    UxDateTime fromInvalid(invalid);
    EXPECT_EQ(fromInvalid.isValid(), 0);
    EXPECT_TRUE(UxDateTime(UxDate(1, 1, 2008)) < UxDateTime(UxDate(2, 1, 2008)));
    UxDateTime morning(UxDate(1, 1, 2008));
    UxDateTime noon(UxDate(1, 1, 2008));
    noon.SetTime(UxTime(12, 0, 0, 0));
    EXPECT_TRUE(morning < noon);
    EXPECT_TRUE(noon >= morning);
    EXPECT_TRUE(noon != morning);
}

TEST(UxTime, DateTimeFromCalendarTime)
{
    std::tm tm{};
    tm.tm_year = 2008 - 1900;
    tm.tm_mon = 1;
    tm.tm_mday = 29;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_sec = 58;
    UxDateTime dt(&tm);
    EXPECT_EQ(dt.isValid(), 1);
    EXPECT_EQ(dt.GetDate(), UxDate(29, 2, 2008));
    EXPECT_EQ(hms(dt.GetTime()), 235958);
    tm.tm_isdst = -1;
    UxDateTime same(static_cast<long>(std::mktime(&tm)));
    EXPECT_EQ(same.isValid(), 1);
    EXPECT_EQ(same.GetDate(), UxDate(29, 2, 2008));
    EXPECT_EQ(hms(same.GetTime()), 235958);
}
