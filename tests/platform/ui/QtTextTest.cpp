#include "platform/ui/QtText.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(QtText, NarrowTextReachesQtAsTheCharactersItMeans)
{
    // Literals are code page 1252 here.
    EXPECT_EQ(ToQString("Gr\xFC\xDF" "e \x80 \x84" "Abfluss\x93"), u"Grüße € „Abfluss“"_s);
    EXPECT_EQ(ToQString(""), QString());
    EXPECT_EQ(FromQString(u"Grüße € „Abfluss“"_s), CString("Gr\xFC\xDF" "e \x80 \x84" "Abfluss\x93"));
}

TEST(QtText, EveryDefinedByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    all += '\0';
    all += "end";
    CString back = FromQString(ToQString(CString(all)));
    ASSERT_EQ(back.GetLength(), static_cast<int>(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(all[i]);
        bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        EXPECT_EQ(back.str()[i], undefined ? '?' : all[i]) << "byte " << int(c);
    }
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // (Out of the macro: its text of the expression is compiled in the code page.)
    const QString foreign = u"a≠b 中 😀"_s;
    EXPECT_EQ(FromQString(foreign), CString("a?b ? ?"));
    // A lone surrogate from a broken source is one unknown character, not garbage bytes.
    QString broken = u"x"_s;
    broken += QChar(0xD800);
    broken += u'y';
    EXPECT_EQ(FromQString(broken), CString("x?y"));
}

} // namespace
