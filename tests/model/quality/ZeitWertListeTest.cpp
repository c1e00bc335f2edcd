// The date/time value list: cursor search with interpolation, interpolation over the whole
// list, the value of a day, and emptying.
#include "model/quality/ZeitWertListe.h"

#include <gtest/gtest.h>

namespace {

const UxDate kTag(3, 5, 2021);
const UxDate kNaechsterTag(4, 5, 2021);

UxTime Zeit(int h, int m)
{
    return UxTime(h, m, 0, 0);
}

TEST(QualityZeitWertListe, CursorSearchInterpolatesAndStopsAfterTheLastRecord)
{
    CZeitWertListe l;
    EXPECT_EQ(l.EinfuegeWert(kTag, Zeit(0, 0), 2.0), 1);
    EXPECT_EQ(l.EinfuegeWert(kTag, Zeit(1, 0), 4.0), 2);
    EXPECT_EQ(l.EinfuegeWert(kNaechsterTag, Zeit(0, 0), 8.0), 3);

    EXPECT_DOUBLE_EQ(l.getWert(kTag, Zeit(0, 30), 0), 3.0);
    EXPECT_EQ(l.iIndex, 0);
    EXPECT_DOUBLE_EQ(l.getWert(kTag, Zeit(1, 0), 0), 4.0);
    EXPECT_EQ(l.iIndex, 1);
    // Across midnight: between 01:00 (4) and the next day's 00:00 (8).
    EXPECT_NEAR(l.getWert(kTag, Zeit(12, 30), 0), 4.0 + 4.0 * 11.5 / 23.0, 1e-9);
    EXPECT_EQ(l.iIndex, 1);
    EXPECT_DOUBLE_EQ(l.getWert(kNaechsterTag, Zeit(0, 0), 0), 8.0);
    EXPECT_EQ(l.iIndex, 2);
    EXPECT_EQ(l.getWert(kNaechsterTag, Zeit(6, 0), 0), 0.0) << "after the last record";
    EXPECT_EQ(l.iIndex, 2) << "the cursor stays";

    // Before the first record there is no lower record.
    l.iIndex = -1;
    CZeitWertListe spaet;
    spaet.EinfuegeWert(kTag, Zeit(6, 0), 5.0);
    EXPECT_EQ(spaet.getWert(kTag, Zeit(1, 0), 0), 0.0);
}

TEST(QualityZeitWertListe, RecordsAtTheSameTimeGiveTheirMean)
{
    CZeitWertListe l;
    l.EinfuegeWert(kTag, Zeit(2, 0), 1.0);
    l.EinfuegeWert(kTag, Zeit(2, 0), 3.0);
    EXPECT_DOUBLE_EQ(l.Interpoliere(kTag, Zeit(2, 0), l.GetAt(1), 0), 2.0);
    EXPECT_EQ(l.Interpoliere(kTag, Zeit(2, 0), l.GetAt(1), -1), 0.0);
    EXPECT_DOUBLE_EQ(l.getWertInterpoliert(kTag, Zeit(2, 0)), 1.0) << "equal day numbers: the lower value";
}

TEST(QualityZeitWertListe, InterpolationOverTheWholeList)
{
    CZeitWertListe l;
    EXPECT_EQ(l.getWertInterpoliert(kTag, Zeit(1, 0)), 0.0);
    l.EinfuegeWert(kTag, Zeit(1, 0), 10.0);
    EXPECT_EQ(l.getWertInterpoliert(kTag, Zeit(1, 0)), 0.0) << "one record is too few";
    l.EinfuegeWert(kTag, Zeit(3, 0), 20.0);
    EXPECT_DOUBLE_EQ(l.getWertInterpoliert(kTag, Zeit(2, 0)), 15.0);
    EXPECT_DOUBLE_EQ(l.getWertInterpoliert(kTag, Zeit(0, 0)), 5.0) << "extrapolates from the first pair";
    EXPECT_EQ(l.getWertInterpoliert(kTag, Zeit(4, 0)), 0.0);
}

TEST(QualityZeitWertListe, ValueOfADayIsZeroWhenNoRecordHasIt)
{
    CZeitWertListe l;
    l.EinfuegeWert(kTag, Zeit(5, 0), 7.0);
    l.EinfuegeWert(kTag, Zeit(6, 0), 9.0);
    EXPECT_EQ(l.getWertAmTag(kTag), 7.0);
    EXPECT_EQ(l.getWertAmTag(kNaechsterTag), 0.0);
}

TEST(QualityZeitWertListe, EmptyingLeavesNoRecordBehind)
{
    CZeitWertListe l;
    l.EinfuegeWert(kTag, Zeit(0, 0), 2.0);
    l.EinfuegeWert(kTag, Zeit(1, 0), 4.0);
    l.getWert(kTag, Zeit(1, 0), 0);
    l.LoescheWerte();
    EXPECT_EQ(l.iAnzahl, 0);
    EXPECT_EQ(l.iIndex, -1);
    EXPECT_EQ(l.GetAt(0), nullptr);
    EXPECT_EQ(l.getWert(kTag, Zeit(0, 30), 0), 0.0) << "deleted records are not handed out";
    EXPECT_EQ(l.EinfuegeWert(kNaechsterTag, Zeit(0, 0), 6.0), 1);
    EXPECT_EQ(l.getWertAmTag(kNaechsterTag), 6.0);

    // An owner that only resets the count overwrites the old records.
    l.EinfuegeWert(kNaechsterTag, Zeit(1, 0), 1.0);
    l.iAnzahl = 0;
    l.EinfuegeWert(kTag, Zeit(0, 0), 3.0);
    EXPECT_EQ(l.iAnzahl, 1);
    EXPECT_EQ(l.getWertAmTag(kNaechsterTag), 0.0);
}

} // namespace
