/*
 * Pins down how CString and the conversions between UTF-8 and code page 1252 behave, one group of
 * operations per test. Positions and counts out of range give a clamped or empty text, -1 or a
 * zero character. Plain literals are expected in code page 1252, one byte per letter, while UTF-8
 * is spelled with hex escapes. The last test sends the same bytes through the strict decoder,
 * which may refuse them, and the lenient one, which puts in '?'.
 */
#include "platform/CString.h"
#include "platform/Utf8Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(CString, ClampsPositionsAndCounts)
{
    CString s("Mulde12");
    EXPECT_EQ(s.Left(3), "Mul");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "Mulde12");
    EXPECT_EQ(s.Mid(5), "12");
    // A negative start becomes 0 without shortening the count, so two characters still come back.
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
    // The result counts from the beginning of the text, not from the start position 4.
    EXPECT_EQ(s.Find(';', 4), 5);
    EXPECT_EQ(s.Find(';', 100), -1);
    EXPECT_EQ(s.Find("b;"), 4);
    EXPECT_EQ(s.ReverseFind(';'), 5);
    // The argument is a set, and the earliest match in the text wins: b at 4 comes before c at 6.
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
    // 12.25 lies exactly between 12.2 and 12.3 and goes to the even digit; the width of 5 adds the
    // leading space.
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
    // Without an argument the length comes from the terminating zero, so p[2] had to be written
    // first.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "ab");
    s.Insert(1, "XY");
    EXPECT_EQ(s, "aXYb");
    s.Delete(1, 2);
    EXPECT_EQ(s, "ab");
    // The inserted "bb" is not searched again, so the count is 1 and the replacement ends.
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

// What a reader keeps decodes only from well-formed UTF-8 in its shortest form, to a text
// without a zero whose every character code page 1252 has; the lenient decoding of what is
// only shown never turns an overlong form into the character it spells.
TEST(CString, AKeptTextDecodesOnlyFromWellFormedUtf8ThatCodePage1252Holds)
{
    // The position ab counts bytes from 1 and names the start of the bad sequence: after "Mul" it
    // is 4. Literals are split before "de" because a hex escape would swallow those letters as
    // further digits.
    struct Fall {
        const char* was;
        std::string utf8;
        std::optional<std::string> gehalten;
        Utf8Refusal::Kind art;
        size_t ab;
        std::string gezeigt;
    } faelle[] = {
        {"German letters, the euro and the dashes", "L\xC3\xA4nge \xE2\x82\xAC \xE2\x80\x93 \xC3\x9F", "Länge € – ß",
         Utf8Refusal::invalid, 0, "Länge € – ß"},
        {"the empty text", "", "", Utf8Refusal::invalid, 0, ""},
        {"an overlong zero", "Mul\xC0\x80" "de", std::nullopt, Utf8Refusal::overlong, 4, "Mul??de"},
        {"an overlong 'A'", "\xC1\x81", std::nullopt, Utf8Refusal::overlong, 1, "??"},
        {"an overlong three-byte slash", "a\xE0\x80\xAF", std::nullopt, Utf8Refusal::overlong, 2, "a???"},
        {"an overlong four-byte form", "\xF0\x82\x82\xAC", std::nullopt, Utf8Refusal::overlong, 1, "????"},
        {"a zero byte", std::string("Mul\0de", 6), std::nullopt, Utf8Refusal::zero, 4, std::string("Mul\0de", 6)},
        {"a lone continuation byte", "Mu\x80" "de", std::nullopt, Utf8Refusal::invalid, 3, "Mu?de"},
        {"a Latin-1 byte that is no UTF-8", "M\xFC" "de", std::nullopt, Utf8Refusal::invalid, 2, "M?de"},
        {"a sequence cut by the end", "Mu\xC3", std::nullopt, Utf8Refusal::invalid, 3, "Mu?"},
        {"a sequence cut by a letter", "\xE2\x82" "x", std::nullopt, Utf8Refusal::invalid, 1, "??x"},
        {"a surrogate", "\xED\xA0\x80", std::nullopt, Utf8Refusal::surrogate, 1, "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, Utf8Refusal::beyondUnicode, 1, "????"},
        {"a character 1252 has not", "Mu\xC5\x82" "de", std::nullopt, Utf8Refusal::not1252, 3, "Mu?de"},
        {"a C1 control", "\xC2\x81", std::nullopt, Utf8Refusal::not1252, 1, "?"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Utf8Refusal why;
        const std::optional<std::string> gehalten = Utf8ToCp1252Checked(f.utf8, &why);
        EXPECT_EQ(gehalten, f.gehalten);
        if (!f.gehalten) {
            EXPECT_EQ(why.kind, f.art);
            EXPECT_EQ(why.at, f.ab);
        }
        EXPECT_EQ(Utf8ToCp1252(f.utf8), f.gezeigt);
    }
    Utf8Refusal why;
    ASSERT_FALSE(Utf8ToCp1252Checked("Mul\xC0\x80" "de", &why));
    EXPECT_EQ(why.English(), "the overlong sequence C0 80 at byte 4");
    EXPECT_EQ(why.German(), "die überlange Folge C0 80 ab Byte 4");
    // C5 82 is well-formed, so the message names the decoded character: 5 * 64 + 2 = 0x142.
    ASSERT_FALSE(Utf8ToCp1252Checked("Mu\xC5\x82" "de", &why));
    EXPECT_EQ(why.English(), "the character U+0142, which code page 1252 has not, at byte 3");
}
