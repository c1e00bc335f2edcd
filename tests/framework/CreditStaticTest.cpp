// The credits scroller: lines, formats, speeds, the loop over the lines and the gradient.
#include "framework/CreditStatic.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Members are built in order and destroyed in reverse, so the label exists before credits attaches
// to it and is still there when credits goes. The size of 240 by 160 is relied on further down, as
// the upper bound of the column width and as the size of the drawn image.
struct Fenster {
    QLabel label;
    CCreditStatic credits;
    Fenster()
    {
        label.resize(240, 160);
        credits.Attach(&label, 19522);
    }
};

// Ticks until the scroller has taken its next line.
void BisNaechsteZeile(CCreditStatic& c)
{
    // The text is copied first and compared after each tick, so the loop ends on a change of text,
    // not of position. Two equal lines in a row would not be noticed. The limit of 100 ticks ends
    // the loop when no new line comes, and the caller's next check then fails instead of the test
    // hanging.
    const CString alt = c.GetCurrentLine();
    for (int i = 0; i < 100 && c.GetCurrentLine() == alt; ++i) c.OnTimer(ID_CREDITS_TIMER);
}

} // namespace

TEST(CreditStatic, TextSplitsAtEveryDelimiterIncludingAnEmptyLastLine)
{
    CCreditStatic c;
    c.SetCredits("Kalvena|RNQ|", '|');
    ASSERT_EQ(c.GetLines().size(), 3u);
    EXPECT_EQ(c.GetLines()[0], CString("Kalvena"));
    EXPECT_EQ(c.GetLines()[1], CString("RNQ"));
    EXPECT_EQ(c.GetLines()[2], CString(""));
    // Two delimiters side by side enclose an empty line, so "a||b" becomes "a", "" and "b". Blank
    // lines in the credits survive this way.
    c.SetCredits("a||b", '|');
    ASSERT_EQ(c.GetLines().size(), 3u);
    EXPECT_EQ(c.GetLines()[1], CString(""));
    // An empty text still counts as one empty line. That differs from a scroller that was never
    // given a text, which refuses to start in a later test.
    c.SetCredits("", '|');
    EXPECT_EQ(c.GetLines().size(), 1u);
}

TEST(CreditStatic, TheLastCharacterChoosesTheFormatAndIsNotShown)
{
    CCreditStatic c;
    // Each row holds a raw line and the format expected from it. An art of -1 means that the last
    // character was no format character, so the text stays whole, as with "Normal" and the empty
    // line.
    const struct {
        const char* zeile;
        int art;
        const char* text;
        int hoehe;
        int gewicht;
        int farbe;
    } faelle[] = {
        {"Titel\t", CCreditStatic::TOP_LEVEL_TITLE, "Titel", 21, 700, CCreditStatic::TOP_LEVEL_TITLE_COLOR},
        {"Gruppe\n", CCreditStatic::TOP_LEVEL_GROUP, "Gruppe", 19, 700, CCreditStatic::TOP_LEVEL_GROUP_COLOR},
        {"Teil\r", CCreditStatic::GROUP_TITLE, "Teil", 15, 700, CCreditStatic::GROUP_TITLE_COLOR},
        {"11633^", CCreditStatic::DISPLAY_BITMAP, "11633", 0, 0, CCreditStatic::NORMAL_TEXT_COLOR},
        {"Normal", -1, "Normal", 15, 100, CCreditStatic::NORMAL_TEXT_COLOR},
        {"", -1, "", 15, 100, CCreditStatic::NORMAL_TEXT_COLOR},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const CCreditStatic::Format format = c.FormatOf(f.zeile);
        EXPECT_EQ(format.art, f.art);
        EXPECT_EQ(format.text, CString(f.text));
        // For a bitmap line the height is left out of the comparison, so the 0 in that row of the
        // table is no promise.
        if (f.art != CCreditStatic::DISPLAY_BITMAP) {
            EXPECT_EQ(format.hoehe, f.hoehe);
        }
        EXPECT_EQ(format.gewicht, f.gewicht);
        EXPECT_EQ(format.farbe, f.farbe);
    }
    // Changed escapes and heights count.
    c.SetEscape(CCreditStatic::TOP_LEVEL_TITLE, '#');
    // The new escape replaces the old one instead of joining it: "Titel#" is now a title, here
    // with the changed height of 30, while the tab that marked titles before gives an ordinary
    // line with art -1.
    c.SetTextHeight(CCreditStatic::TOP_LEVEL_TITLE_HEIGHT, 30);
    EXPECT_EQ(c.FormatOf("Titel#").hoehe, 30);
    EXPECT_EQ(c.FormatOf("Titel\t").art, -1);
}

TEST(CreditStatic, StartingWithoutLinesFailsAndSpeedsKeepTheirDefaults)
{
    Fenster f;
    EXPECT_FALSE(f.credits.StartScrolling());
    EXPECT_FALSE(f.credits.IsScrolling());
    EXPECT_EQ(f.credits.GetSpeed(), static_cast<UINT>(CCreditStatic::MEDIUM));
    // An interval of 0 selects the speed but leaves its stored interval alone, so FAST stays at
    // 10. A value such as the 100 given for SLOW below replaces the interval.
    f.credits.SetSpeed(CCreditStatic::FAST, 0);
    EXPECT_EQ(f.credits.GetSpeed(), static_cast<UINT>(CCreditStatic::FAST));
    EXPECT_EQ(f.credits.GetSpeedInterval(CCreditStatic::FAST), 10);
    f.credits.SetSpeed(CCreditStatic::SLOW, 100);
    EXPECT_EQ(f.credits.GetSpeedInterval(CCreditStatic::SLOW), 100);
    f.credits.SetCredits("Eins|Zwei");
    EXPECT_TRUE(f.credits.StartScrolling());
    EXPECT_TRUE(f.credits.IsScrolling());
    f.credits.EndScrolling();
    EXPECT_FALSE(f.credits.IsScrolling());
}

TEST(CreditStatic, AfterTheLastLineScrollingGoesOnWithTheFirstAndTheColumnStopsGrowing)
{
    Fenster f;
    // Neighbouring lines must differ, since BisNaechsteZeile recognises a step only by the changed
    // text. The middle line is the widest, so the column has to grow exactly once after the first
    // line.
    f.credits.SetCredits("Kurz|Eine deutlich breitere Zeile\t|X");
    ASSERT_TRUE(f.credits.StartScrolling());
    BisNaechsteZeile(f.credits);
    EXPECT_EQ(f.credits.GetCurrentLine(), CString("Kurz"));
    const int schmal = f.credits.GetColumnWidth();
    EXPECT_GT(schmal, 0);
    BisNaechsteZeile(f.credits);
    EXPECT_EQ(f.credits.GetCurrentLine(), CString("Eine deutlich breitere Zeile\t"));
    // The tab makes this line a title, and its 21 ticks equal the title height of 21 in the format
    // test.
    EXPECT_EQ(f.credits.GetTicksPerLine(), 21);
    const int breit = f.credits.GetColumnWidth();
    EXPECT_GT(breit, schmal);
    EXPECT_LE(breit, 240);
    BisNaechsteZeile(f.credits);
    EXPECT_EQ(f.credits.GetCurrentLine(), CString("X"));
    // The last line still belongs to the first pass. The flag falls only when the scroller takes
    // the first line again, and from then on the column width is fixed.
    EXPECT_TRUE(f.credits.IsFirstPass());
    BisNaechsteZeile(f.credits);
    EXPECT_EQ(f.credits.GetCurrentLine(), CString("Kurz"));
    EXPECT_FALSE(f.credits.IsFirstPass());
    // A wider line in a later pass does not widen the column.
    f.credits.SetCredits("Eine noch viel viel breitere Zeile als alle\t");
    // The text was exchanged while scrolling, without a new start. The scroller picks up the new
    // line, yet the column keeps the width measured during the first pass.
    BisNaechsteZeile(f.credits);
    EXPECT_EQ(f.credits.GetColumnWidth(), breit);
    // A timer of someone else changes nothing.
    const CString zeile = f.credits.GetCurrentLine();
    for (int i = 0; i < 40; ++i) f.credits.OnTimer(151);
    EXPECT_EQ(f.credits.GetCurrentLine(), zeile);
}

TEST(CreditStatic, GradientStripsRunFromTheBackgroundColour)
{
    // The three channels differ so that a mix-up would show. Blue at 0 also covers the whole range
    // when the gradient runs to white.
    const COLORREF bg = RGB(100, 200, 0);
    EXPECT_EQ(CCreditStatic::GradientFarbe(CCreditStatic::BACKGROUND_TO_BLACK, bg, 0), bg);
    EXPECT_EQ(CCreditStatic::GradientFarbe(CCreditStatic::BACKGROUND_TO_BLACK, bg, 255), RGB(0, 0, 0));
    EXPECT_EQ(CCreditStatic::GradientFarbe(CCreditStatic::BACKGROUND_TO_WHITE, bg, 255), RGB(255, 255, 255));
    EXPECT_EQ(CCreditStatic::GradientFarbe(CCreditStatic::BLACK_TO_BACKGROUND, bg, 0), RGB(0, 0, 0));
    EXPECT_EQ(CCreditStatic::GradientFarbe(CCreditStatic::BLACK_TO_BACKGROUND, bg, 255), bg);
    EXPECT_EQ(CCreditStatic::GradientFarbe(CCreditStatic::WHITE_TO_BACKGROUND, bg, 0), RGB(255, 255, 255));
    // Each channel moves separately by strip / 255 of its distance to the target, in whole
    // numbers. Red: 128 * 155 / 255 = 77, so 177. Green: 128 * 55 / 255 = 27, so 227. Blue: 128.
    // Rounding instead of cutting off would give 178 and 228 and fail here.
    EXPECT_EQ(CCreditStatic::GradientFarbe(CCreditStatic::BACKGROUND_TO_WHITE, bg, 128), RGB(100 + 128 * 155 / 255, 200 + 128 * 55 / 255, 128 * 255 / 255));
}

TEST(CreditStatic, ScrolledTextIsDrawnInItsColourOverTheBackground)
{
    Fenster f;
    f.credits.SetColor(CCreditStatic::BACKGROUND_COLOR, RGB(0, 0, 64));
    f.credits.SetCredits("Kalvena\t|Regenwasser|Version 3.761");
    ASSERT_TRUE(f.credits.StartScrolling());
    // The ticks are handed in directly, so the picture depends on their number and not on elapsed
    // time.
    for (int i = 0; i < 120; ++i) f.credits.OnTimer(ID_CREDITS_TIMER);
    const QImage bild = f.credits.Bild();
    ASSERT_EQ(bild.size(), QSize(240, 160));
    bool titelFarbe = false, weiss = false;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            // The limits are wide because smoothed glyph edges mix text and background colours.
            // Red below 60 here and above 200 for white keeps the two apart: no pixel can count
            // for both.
            titelFarbe |= qRed(p) < 60 && qGreen(p) > 200 && qBlue(p) > 200;
            weiss |= qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
        }
    EXPECT_TRUE(titelFarbe);
    EXPECT_TRUE(weiss);
    // The corner has to show the exact background colour, so neither text nor a gradient may reach
    // it.
    EXPECT_EQ(bild.pixel(0, 0), QColor(0, 0, 64).rgb());
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(bild.save(dir + u"/credits.png"_s));
}
