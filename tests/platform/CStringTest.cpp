#include "platform/CString.h"

#include <gtest/gtest.h>

TEST(CString, ClampsPositionsAndCounts)
{
    CString s("Mulde12");
    EXPECT_EQ(s.Left(3), "Mul");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "Mulde12");
    EXPECT_EQ(s.Mid(5), "12");
    EXPECT_EQ(s.Mid(-3, 2), "Mu");
    EXPECT_EQ(s.Mid(7), "");
    EXPECT_EQ(s.Mid(20, 3), "");
    EXPECT_EQ(s.Mid(2, 0), "");
    EXPECT_EQ(s.Right(2), "12");
    EXPECT_EQ(s.Right(50), "Mulde12");
    EXPECT_EQ(s.Right(-2), "");
    EXPECT_EQ(s.GetAt(99), '\0');
}

TEST(CString, FindsAndTrims)
{
    CString s("  a;b;c \t\r\n");
    EXPECT_EQ(s.Find(';'), 3);
    EXPECT_EQ(s.Find(';', 4), 5);
    EXPECT_EQ(s.Find(';', 100), -1);
    EXPECT_EQ(s.Find("b;"), 4);
    EXPECT_EQ(s.ReverseFind(';'), 5);
    EXPECT_EQ(s.FindOneOf("cb"), 4);
    EXPECT_EQ(s.FindOneOf(""), -1);
    s.TrimLeft();
    EXPECT_EQ(s, "a;b;c \t\r\n");
    s.TrimRight();
    EXPECT_EQ(s, "a;b;c");
    CString t("xxabcxx");
    t.TrimLeft('x');
    t.TrimRight("xc");
    EXPECT_EQ(t, "ab");
}

TEST(CString, FormatsWithPrintfPatterns)
{
    CString s;
    s.Format("%s%d;%.3lf;%5.1f|", "Mulde", 3, 2.5, 12.25);
    EXPECT_EQ(s, "Mulde3;2.500; 12.2|");
    CString big;
    big.Format("%0600d", 7);
    EXPECT_EQ(big.GetLength(), 600);
    EXPECT_EQ(big.Right(2), "07");
}

TEST(CString, BuffersAndEdits)
{
    CString s;
    char* p = s.GetBuffer(10);
    p[0] = 'a';
    p[1] = 'b';
    p[2] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, "ab");
    s.Insert(1, "XY");
    EXPECT_EQ(s, "aXYb");
    s.Delete(1, 2);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(s.Replace("b", "bb"), 1);
    EXPECT_EQ(s, "abb");
    EXPECT_EQ(s.Remove('b'), 2);
    s += CString('z', 3);
    EXPECT_EQ(s, "azzz");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, CaseAndComparisonInCodePage1252)
{
    CString s("Größe äöü");
    s.MakeUpper();
    EXPECT_EQ(s, "GRÖßE ÄÖÜ"); // ß has no single upper-case letter
    s.MakeLower();
    EXPECT_EQ(s, "größe äöü");
    EXPECT_EQ(CString("Mulde").CompareNoCase("MULDE"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
}

TEST(CString, ConvertsToAndFromUtf8)
{
    CString s("Länge € ß");
    EXPECT_EQ(s.GetLength(), 9); // one byte per character
    EXPECT_EQ(s.ToUtf8(), "L\xC3\xA4nge \xE2\x82\xAC \xC3\x9F");
    EXPECT_EQ(CString::FromUtf8("L\xC3\xA4nge \xE2\x82\xAC \xC3\x9F"), s);
    EXPECT_EQ(CString::FromUtf8("\xE4\xB8\xAD"), "?"); // no such character in 1252
    EXPECT_EQ(CString::FromUtf8("\xC3"), "?");         // cut sequence
}
