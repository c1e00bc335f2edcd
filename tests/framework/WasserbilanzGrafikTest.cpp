// The water-balance chart window (pies, bar chart, axes, saving) and the pages that open it:
// the undeveloped site's balance, the climate page and the total balance.
#include "tests/common/Dezimal.h"
#include "framework/GesamtWBPage.h"
#include "framework/KreisGrafik.h"
#include "framework/WBRegenPages.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "model/results/WasserBilanz.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

constexpr double PI = std::numbers::pi;

using testhilfe::Dezimal;

// The ASSERT returns only from this helper: after a null image the calling test is marked failed
// but runs on. mkpath also succeeds when the directory already exists, so the tests can call this
// in any order.
void Bildschirmfoto(const QImage& bild, const char* name)
{
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    ASSERT_FALSE(bild.isNull());
    EXPECT_TRUE(bild.save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png")));
}

// The text must match exactly, blanks included. A search for ":       400" therefore also checks
// the column width and the number of decimals, and "  0" does not find "100".
std::vector<CRecordingDC::Record> Texte(const CRecordingDC& dc, const char* text)
{
    std::vector<CRecordingDC::Record> treffer;
    for (const auto& r : dc.RecordsOf(CDC::Op::TextOut))
        if (r.call.text == text) treffer.push_back(r);
    return treffer;
}

// Angle of a point on the circle around c, counter-clockwise from three o'clock, in [0, 2π).
double Winkel(CPoint p, CPoint c)
{
    // Screen y grows downwards, so the difference is negated to make the angle counter-clockwise
    // to the eye.
    double a = std::atan2(-(p.y - c.y), p.x - c.x);
    // atan2 returns values from -π to π; the lower half is lifted by 2π. The small tolerance keeps
    // a rounding error just below zero near 0 instead of turning it into almost 2π, so the result
    // can be slightly negative.
    return a < -1e-3 ? a + 2 * PI : a;
}

struct Kreis {
    CPoint c;
    int r;
};

// Half the width is the radius only while the bounding rectangle is square. The other test checks
// width against height for the full circle.
Kreis KreisAus(const CRecordingDC::Record& pie)
{
    return {pie.call.rect.CenterPoint(), pie.call.rect.Width() / 2};
}

} // namespace

TEST(KreisGrafik, SegmentsRunCounterClockwiseAndLabelsMoveByQuadrant)
{
    // The fourth element is the total of the three before it: 400 + 240 + 160 = 800 and 50 + 30 +
    // 20 = 100. Only the first three become segments, hence the count of 3 in the constructor.
    const double werte[4] = {400, 240, 160, 800};
    const double prozent[4] = {50, 30, 20, 100};
    CKreisGrafik grafik(nullptr, 3, werte, prozent);
    // With -1 the legend shows depths in mm without decimals; the next test uses 1 and gets
    // volumes in m³ with one decimal.
    grafik.iDiagrammTyp = -1;
    grafik.arrBeschriftung = WBBeschriftungen();
    grafik.InitDialog();
    CRecordingDC dc;
    grafik.DrawGraphic(&dc);

    const auto pies = dc.RecordsOf(CDC::Op::Pie);
    // Has to be an ASSERT, since pies[0] and the loop below index into the result.
    ASSERT_EQ(pies.size(), 3u) << dc.Describe();
    const Kreis k = KreisAus(pies[0]);
    EXPECT_GT(k.r, 10);
    // Running sums of the shares, 100 % being 2π: 50 % ends at π, a further 30 % adds 0.6π and
    // ends at 1.6π, and the last 20 % closes the circle.
    const double grenzen[4] = {0.0, PI, 1.6 * PI, 2 * PI};
    for (int i = 0; i < 3; ++i) {
        const auto& p = pies[static_cast<size_t>(i)];
        EXPECT_EQ(p.call.rect, pies[0].call.rect);
        // The recorded end points are whole pixels, so the angle is only as exact as the radius
        // allows; 0.03 rad leaves room for that rounding.
        EXPECT_NEAR(Winkel(p.call.points[0], k.c), grenzen[i], 0.03) << i;
        const double ende = Winkel(p.call.points[1], k.c);
        // The last segment ends at three o'clock, where Winkel may return about 0 instead of 2π.
        // Only for that segment is a small angle lifted by a full turn before the comparison.
        EXPECT_NEAR(i == 2 && ende < 1 ? ende + 2 * PI : ende, grenzen[i + 1], 0.03) << i;
        // Each segment in its colour, with a 2-pixel pen of that colour.
        EXPECT_EQ(p.state.brush.color, p.state.pen.color);
        EXPECT_EQ(p.state.pen.width, 2);
    }
    EXPECT_EQ(pies[0].state.brush.color, RGB(176, 255, 225));
    EXPECT_EQ(pies[1].state.brush.color, RGB(136, 184, 48));
    EXPECT_EQ(pies[2].state.brush.color, RGB(0, 0, 255));

    // Labels 5 pixels outside the circle at the middle angle, moved by the quadrant.
    const int rr = k.r + 5;
    // A missing label is reported by the EXPECT and yields the default point, so the position
    // checks below fail without reading an empty vector. An ASSERT cannot be used here because the
    // lambda returns a value.
    auto label = [&](const char* text) {
        const auto t = Texte(dc, text);
        EXPECT_EQ(t.size(), 1u) << text;
        return t.empty() ? CPoint() : t[0].call.points[0];
    };
    // The middle angles are 0.5π for 50 % (top), 0.5 · (1 + 1.6)π = 1.3π for 30 % (lower left) and
    // 1.8π for 20 % (lower right).
    const CPoint p50 = label("50.0%"), p30 = label("30.0%"), p20 = label("20.0%");
    EXPECT_NEAR(p50.x, k.c.x, 1);
    // At the top the sine is 1, so the anchor lies rr above the centre; the label then moves up
    // another 12 pixels.
    EXPECT_NEAR(p50.y, k.c.y - rr - 12, 1);
    // On the left side the text is moved left by its own length so that it ends at the circle:
    // "30.0%" has five characters of 8 pixels, 40 pixels in all.
    EXPECT_NEAR(p30.x, k.c.x + rr * std::cos(1.3 * PI) - 8 * 5, 1);
    EXPECT_NEAR(p30.y, k.c.y - rr * std::sin(1.3 * PI), 1);
    // In the lower right quadrant the text already runs away from the circle, so neither
    // coordinate is shifted.
    EXPECT_NEAR(p20.x, k.c.x + rr * std::cos(1.8 * PI), 1);
    EXPECT_NEAR(p20.y, k.c.y - rr * std::sin(1.8 * PI), 1);

    // Depths: no decimals, right-aligned in ten characters, in mm.
    EXPECT_EQ(Texte(dc, ":       400").size(), 1u);
    // One unit per legend row; the total in the fourth element gets no row of its own.
    EXPECT_EQ(Texte(dc, "[mm]").size(), 3u);
    EXPECT_EQ(Texte(dc, "Verdunstung").size(), 1u);
    EXPECT_EQ(Texte(dc, "Abfluss").size(), 1u);
    // A chart of three segments must not show this caption.
    EXPECT_TRUE(Texte(dc, "Abfl. Drossel").empty());
}

TEST(KreisGrafik, AFullShareIsAFilledCircleAndEmptySharesKeepTheirLegendRows)
{
    // The single share equals the total. The value has two decimals on purpose: it must appear
    // rounded, 1234.56 as 1234.6.
    const double werte[4] = {1234.56, 0, 0, 0};
    const double prozent[4] = {100, 0, 0, 100};
    CKreisGrafik grafik(nullptr, 3, werte, prozent);
    grafik.iDiagrammTyp = 1;
    grafik.arrBeschriftung = WBBeschriftungen();
    grafik.InitDialog();
    CRecordingDC dc;
    grafik.DrawGraphic(&dc);
    // At 100 % a segment would start and end at the same point, so the share is drawn as an
    // ellipse. The two empty shares must leave no pie call either.
    EXPECT_TRUE(dc.RecordsOf(CDC::Op::Pie).empty());
    const auto kreise = dc.RecordsOf(CDC::Op::Ellipse);
    ASSERT_EQ(kreise.size(), 1u);
    EXPECT_EQ(kreise[0].call.rect.Width(), kreise[0].call.rect.Height());
    EXPECT_EQ(kreise[0].state.brush.color, RGB(176, 255, 225));
    EXPECT_EQ(Texte(dc, "100.0%").size(), 1u);
    // Volumes: one decimal and m³; three legend rows, boxes 60 x 16, 23 pixels apart.
    EXPECT_EQ(Texte(dc, ":    1234.6").size(), 1u);
    // Two of the three rows have the value 0 and are still written, with the same width and
    // decimals as the filled row.
    EXPECT_EQ(Texte(dc, ":       0.0").size(), 2u);
    EXPECT_EQ(Texte(dc, "[m\xB3]").size(), 3u);
    std::vector<CRect> boxen;
    for (const auto& r : dc.RecordsOf(CDC::Op::Rectangle))
        if (r.call.rect.Width() == 60) boxen.push_back(r.call.rect);
    ASSERT_EQ(boxen.size(), 3u);
    EXPECT_EQ(boxen[0].Height(), 16);
    EXPECT_EQ(boxen[1].top - boxen[0].top, 23);
    EXPECT_EQ(boxen[2].top - boxen[1].top, 23);

    // With a decimal comma, the chart's numbers have it too.
    Dezimal komma(',');
    // A fresh recorder keeps the first drawing's texts out of the counts. The dialog is not
    // initialised again, so this also shows that the separator is applied while drawing and not
    // stored by InitDialog.
    CRecordingDC dcKomma;
    grafik.DrawGraphic(&dcKomma);
    EXPECT_EQ(Texte(dcKomma, "100,0%").size(), 1u);
    EXPECT_EQ(Texte(dcKomma, ":    1234,6").size(), 1u);
    EXPECT_EQ(Texte(dcKomma, ":       0,0").size(), 2u);
}

TEST(KreisGrafik, BarChartAxesRoundAwayFromZeroAndReachHundred)
{
    // The lower end follows the smallest difference, developed minus undeveloped. Row one: 20 - 50
    // = -30 gives -40. Row two: 0 - 150 = -150 gives -200. Row three has differences of 5
    // throughout, which give 6. Row four: 0.2 - 0.5 = -0.3 gives -0.4 and needs a tick format with
    // a decimal.
    const struct {
        double unbebaut[4];
        double gebaut[4];
        double min, max, step;
        const char* format;
    } faelle[] = {
        {{50, 30, 20, 100}, {20, 10, 70, 100}, -40, 100, 20, "%3.0lf"},
        {{150, 0, 0, 100}, {0, 0, 0, 100}, -200, 100, 40, "%5.0lf"},
        {{10, 20, 30, 100}, {15, 25, 35, 100}, 6, 100, 20, "%3.0lf"},
        {{0.5, 0, 0, 100}, {0.2, 0, 0, 100}, -0.4, 100, 20, "%3.1lf"},
    };
    for (const auto& f : faelle) {
        // Only the total is set, because the expected axes depend on the percentages and not on
        // the depths.
        const double tiefen[4] = {0, 0, 0, 800};
        // The constructor takes the developed shares first and the undeveloped ones last, the
        // reverse of the column order in the table above. Swapping them would turn the sign of
        // each difference.
        CKreisGrafik grafik(nullptr, 3, tiefen, f.gebaut, f.unbebaut);
        grafik.InitDialog();
        // The limits come from computed differences such as 0.2 - 0.5, which binary floating point
        // does not hold exactly, so an exact comparison would be too strict.
        EXPECT_NEAR(grafik.GetYMin(), f.min, 1e-9) << f.unbebaut[0];
        EXPECT_DOUBLE_EQ(grafik.GetYMax(), f.max);
        EXPECT_NEAR(grafik.GetYStep(), f.step, 1e-9);
        EXPECT_NEAR(grafik.GetXStep(), 0.6, 1e-12);
        EXPECT_EQ(grafik.GetTickFormat(), f.format) << f.unbebaut[0];
    }
}

TEST(KreisGrafik, ThreeChartsShowBothPiesAndTheDifferences)
{
    Dezimal punkt;
    // The depths belong to the developed state: 160, 80 and 560 of 800 are the 20, 10 and 70 % in
    // the next line.
    const double tiefen[4] = {160, 80, 560, 800};
    const double gebaut[4] = {20, 10, 70, 100};
    const double unbebaut[4] = {50, 30, 20, 100};
    CKreisGrafik grafik(nullptr, 3, tiefen, gebaut, unbebaut);
    grafik.arrBeschriftung = WBBeschriftungen();
    grafik.strTitel = "Gesamt Wasserbilanz";
    grafik.iDiagrammTyp = 2;
    grafik.InitDialog();
    EXPECT_EQ(grafik.GetWindowText(), "Gesamt Wasserbilanz");
    // Row 0 holds the undeveloped shares, row 1 the developed ones and row 2 developed minus
    // undeveloped: 20 - 50 = -30, 10 - 30 = -20, 70 - 20 = 50.
    const auto& reihen = grafik.GetReihen();
    EXPECT_DOUBLE_EQ(reihen[2][0], -30);
    EXPECT_DOUBLE_EQ(reihen[2][1], -20);
    EXPECT_DOUBLE_EQ(reihen[2][2], 50);

    CRecordingDC dc;
    grafik.DrawGraphic(&dc);
    // Two pies of three segments each; the bar chart adds none.
    EXPECT_EQ(dc.RecordsOf(CDC::Op::Pie).size(), 6u);
    EXPECT_EQ(Texte(dc, "unbebauter Zustand").size(), 1u);
    EXPECT_EQ(Texte(dc, "bebauter Zustand").size(), 1u);
    EXPECT_EQ(Texte(dc, "(plus Entnahme)").size(), 1u);
    // The undeveloped pie's legend gives the depths of its own shares of the precipitation.
    EXPECT_EQ(Texte(dc, ":       400").size(), 1u);
    // 560 is the developed pie's 70 % of 800. The 400 above can only come from the undeveloped
    // pie, since the developed depths are 160, 80 and 560.
    EXPECT_EQ(Texte(dc, ":       560").size(), 1u);
    // Ticks 20 pixels apart, 0 to 100 upwards and 0 to -100 downwards.
    const auto t0 = Texte(dc, "  0"), t20 = Texte(dc, " 20"), tm20 = Texte(dc, "-20"), t100 = Texte(dc, "100");
    // Zero is labelled twice, once for the upward and once for the downward ticks; the other
    // values occur on one side only.
    ASSERT_EQ(t0.size(), 2u);
    ASSERT_EQ(t20.size(), 1u);
    ASSERT_EQ(tm20.size(), 1u);
    ASSERT_EQ(t100.size(), 1u);
    // y grows downwards, so the lower label is the minuend in each of these differences. Twenty
    // percent take 20 pixels, which makes one pixel per percent and 100 pixels up to the top tick.
    EXPECT_EQ(t0[0].call.points[0].y - t20[0].call.points[0].y, 20);
    EXPECT_EQ(tm20[0].call.points[0].y - t0[0].call.points[0].y, 20);
    EXPECT_EQ(t0[0].call.points[0].y - t100[0].call.points[0].y, 100);
    // Nine hatched bars, hatch styles 3 to 5 by series.
    int balken = 0;
    // Three series with three shares each make nine bars. The coloured 2-pixel pen tells them
    // apart from other rectangles, and hatched ones with a black outline are not counted.
    for (const auto& r : dc.RecordsOf(CDC::Op::Rectangle))
        if (r.state.brush.style == BS_HATCHED && r.state.pen.width == 2 && r.state.pen.color != RGB(0, 0, 0)) ++balken;
    EXPECT_EQ(balken, 9);
    EXPECT_EQ(Texte(dc, "Differenz(bebauter-unbebauter)").size(), 1u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The ending of the file name selects the format: the same call writes a bitmap here and SVG
    // text in the next line.
    ASSERT_TRUE(grafik.SpeichereBild(dir.filePath(QStringLiteral("wb.png"))));
    ASSERT_TRUE(grafik.SpeichereBild(dir.filePath(QStringLiteral("wb.svg"))));
    const QImage bild(dir.filePath(QStringLiteral("wb.png")));
    EXPECT_EQ(bild.size(), QSize(572, 750));
    QFile svg(dir.filePath(QStringLiteral("wb.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    // The subdirectory does not exist. Saving does not create it and reports the failure through
    // the return value.
    EXPECT_FALSE(grafik.SpeichereBild(dir.filePath(QStringLiteral("fehlt/wb.png"))));
    Bildschirmfoto(bild, "gesamt_wasserbilanz_grafik");
}

namespace {

// Replaces the step that shows the chart window, so that OnGrafik can run without a user. The
// chart is initialised and drawn into a recorder, and the results are copied into members the test
// can read after OnGrafik has returned.
class WBRegen2 : public CWBRegen2 {
public:
    int ZeigeGrafik(CKreisGrafik& grafik) override
    {
        grafik.InitDialog();
        titel = grafik.GetWindowText();
        typ = grafik.iDiagrammTyp;
        CRecordingDC dc;
        grafik.DrawGraphic(&dc);
        // Counts the legend entries for a depth of 400, which proves that the page handed over
        // depths and not percentages.
        tiefe = Texte(dc, ":       400").size();
        return 1;
    }
    // The blanks are trimmed so that the tests compare the number alone and not its padding in the
    // field.
    CString Feld(int id) const
    {
        CString t = GetDlgItemText(id);
        return t.Trim();
    }
    // Sets the text only. The tests then call the handler or WBRechnung2 themselves, as leaving
    // the field would.
    void Setze(int id, const char* text) { SetDlgItemText(id, text); }
    CString titel;
    int typ = 0;
    size_t tiefe = 0;
};

// Writes straight into the rain object and must run before the page's InitDialog, which fills the
// fields from it. The last argument is the input mode: 0 for percentages, 1 for depths.
void Bilanz(CBemessungsregen& regen, double n, double verd, double vers, double qab, int mm)
{
    regen.NBrutto = n;
    regen.ProzVerd = verd;
    regen.ProzVers = vers;
    regen.ProzQab = qab;
    WBModus(regen) = mm;
}

} // namespace

TEST(WBRegen2, PercentInputShowsTheDepthsAndNeverChangesThePrecipitation)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CBemessungsregen regen;
    // The depths expected below are shares of 800: 50 % is 400, 30 % is 240 and 20 % is 160.
    Bilanz(regen, 800, 50, 30, 20, 0);
    WBRegen2 seite;
    seite.SetRegen(&regen);
    seite.InitDialog();
    EXPECT_EQ(seite.Feld(19242), "400");
    EXPECT_EQ(seite.Feld(19244), "240");
    EXPECT_EQ(seite.Feld(19245), "160");
    EXPECT_EQ(seite.Feld(19240), "100.0");
    EXPECT_EQ(seite.Feld(19246), "800");
    EXPECT_EQ(seite.Feld(19237), "50.0");
    auto* prozent = qobject_cast<QLineEdit*>(seite.GetDlgItem(19237));
    auto* tiefe = qobject_cast<QLineEdit*>(seite.GetDlgItem(19242));
    // Only the side that is being entered can be edited; the other is derived from it and
    // read-only. Depth mode swaps the two.
    EXPECT_FALSE(prozent->isReadOnly());
    EXPECT_TRUE(tiefe->isReadOnly());

    seite.Setze(19237, "60");
    // The handler takes over the new share and recomputes what depends on it: 60 % of 800 is 480,
    // and the sum becomes 60 + 30 + 20 = 110. The precipitation is input in this mode and stays.
    seite.OnKillfocusProzVerd();
    EXPECT_DOUBLE_EQ(regen.ProzVerd, 60);
    EXPECT_DOUBLE_EQ(regen.NBrutto, 800);
    EXPECT_EQ(seite.Feld(19242), "480");
    EXPECT_EQ(seite.Feld(19240), "110.0");

    // The page takes any share up to 9999; the sheet refuses a sum off 100 %.
    seite.Setze(19237, "9999");
    seite.OnKillfocusProzVerd();
    EXPECT_DOUBLE_EQ(regen.ProzVerd, 9999);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    // The answer is queued before the call that opens the box. The text is part of the message
    // expected for a sum of 9999 + 30 + 20 = 10049.
    ui.QueueMessageBoxAnswer(IDOK, "größer als 100%");
    EXPECT_EQ(PruefeProzentSumme(regen.ProzVerd + regen.ProzVers + regen.ProzQab), 0);
    ui.QueueMessageBoxAnswer(IDOK, "kleiner als 100%");
    // The tolerance is 0.1 on both sides of 100: 99.8 is refused with a message, while 99.9 and
    // 100.1 pass.
    EXPECT_EQ(PruefeProzentSumme(99.8), 0);
    EXPECT_EQ(PruefeProzentSumme(99.9), 1);
    EXPECT_EQ(PruefeProzentSumme(100.1), 1);
    // Outside the hard range the value is refused.
    seite.Setze(19237, "10000");
    ui.QueueMessageBoxAnswer(IDOK, "zu groß");
    seite.OnKillfocusProzVerd();
    EXPECT_DOUBLE_EQ(regen.ProzVerd, 9999);
    EXPECT_EQ(seite.Feld(19237), "9999.0");
    // Reading the fields once more must not bring back the refused 10000, since the field was
    // reset to the last accepted value.
    seite.UpdateData(true);
    EXPECT_DOUBLE_EQ(regen.ProzVerd, 9999);
    EXPECT_TRUE(ui.Failures().empty());
    // Every queued answer has been used up, so each expected message box did appear.
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(WBRegen2, DepthInputSetsThePrecipitationAndTheShares)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CBemessungsregen regen;
    // Starts without precipitation and with shares that do not fit the depths entered later, so
    // that values left over from the start would be noticed.
    Bilanz(regen, 0, 10, 10, 80, 0);
    WBRegen2 seite;
    seite.SetRegen(&regen);
    seite.InitDialog();
    // Switching the mode computes nothing until a field is left.
    seite.OnEinMM();
    EXPECT_EQ(WBModus(regen), 1);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(seite.GetDlgItem(19237))->isReadOnly());
    EXPECT_FALSE(qobject_cast<QLineEdit*>(seite.GetDlgItem(19245))->isReadOnly());
    // The depths are still 0 at this point. Had the switch started a calculation, the old shares
    // could have been lost.
    EXPECT_DOUBLE_EQ(regen.ProzQab, 80);
    EXPECT_EQ(seite.GetPageChanged(), 1);

    seite.Setze(19242, "400");
    seite.Setze(19244, "240");
    seite.Setze(19245, "160");
    // In depth mode the precipitation is the sum of the three fields, 400 + 240 + 160 = 800, and
    // each share is its depth over that sum, for example 240 / 800 = 30 %.
    seite.WBRechnung2();
    EXPECT_DOUBLE_EQ(regen.NBrutto, 800);
    EXPECT_DOUBLE_EQ(regen.ProzVerd, 50);
    EXPECT_DOUBLE_EQ(regen.ProzVers, 30);
    EXPECT_DOUBLE_EQ(regen.ProzQab, 20);
    EXPECT_EQ(seite.Feld(22081), "800");
    EXPECT_EQ(seite.Feld(19240), "100.0");

    // All depths 0: no precipitation, the shares stay.
    for (int id : {19242, 19244, 19245}) seite.Setze(id, "0");
    seite.WBRechnung2();
    EXPECT_DOUBLE_EQ(regen.NBrutto, 0);
    // With a sum of 0 there is nothing to divide by, so the last valid shares are kept instead of
    // being overwritten.
    EXPECT_DOUBLE_EQ(regen.ProzVerd, 50);
    EXPECT_DOUBLE_EQ(regen.ProzQab, 20);

    // The chart shows the working shares as depths in mm under the page's caption.
    seite.Setze(19242, "400");
    seite.Setze(19244, "240");
    seite.Setze(19245, "160");
    seite.WBRechnung2();
    // Ends in the overridden ZeigeGrafik, which fills titel, typ and tiefe before returning.
    seite.OnGrafik();
    EXPECT_EQ(seite.titel, "Wasserbilanz unbebaut");
    EXPECT_EQ(seite.typ, -1);
    EXPECT_EQ(seite.tiefe, 1u);

    // A text that is no number stops the calculation.
    seite.Setze(19245, "abc");
    ui.QueueMessageBoxAnswer(IDOK, "Zahl");
    seite.WBRechnung2();
    // The calculation stops before anything is stored; otherwise the sum would have dropped to
    // 640.
    EXPECT_DOUBLE_EQ(regen.NBrutto, 800);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    seite.OnEinPROZ();
    EXPECT_EQ(WBModus(regen), 0);
    // Back in percent mode the same method treats the precipitation as given and no longer sums up
    // the depth fields.
    seite.WBRechnung2();
    EXPECT_DOUBLE_EQ(regen.NBrutto, 800);
}

TEST(WBRegen2, ScreenshotOfTheUndevelopedBalance)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CBemessungsregen regen;
    Bilanz(regen, 800, 50, 30, 20, 0);
    WBRegen2 seite;
    seite.SetRegen(&regen);
    seite.InitDialog();
    EXPECT_EQ(ToQString(seite.GetWindowText()), QStringLiteral("Wasserbilanz unbebaut"));
    Bildschirmfoto(seite.Grab(), "wasserbilanz_unbebaut");
}

TEST(WBRegenPage, EvaporationComesFromTheTableByTypeOfSoilAndVegetation)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    // In the rows tested here soil 0 starts at 600 and soil 1 at 500, and each step of vegetation
    // adds 10: soil 1 with vegetation 2 gives 500 + 2 · 10 = 520.
    const struct {
        int boden, vegetation;
        double erwartet;
    } tabelle[] = {{0, 0, 600}, {0, 4, 640}, {1, 0, 500}, {1, 2, 520}, {1, 4, 540}, {0, 1, 610}};
    for (const auto& f : tabelle) {
        // No table entry is negative, so -1 reveals a call that reports success without setting
        // the value.
        double v = -1;
        EXPECT_TRUE(WBVerdunstungAusTabelle(f.boden, f.vegetation, v));
        EXPECT_DOUBLE_EQ(v, f.erwartet);
    }
    double v = 123;
    // Soil 2 and vegetation 5 lie just past the last valid index. The function then returns false
    // and leaves the output argument untouched, which the 123 shows.
    EXPECT_FALSE(WBVerdunstungAusTabelle(2, 0, v));
    EXPECT_FALSE(WBVerdunstungAusTabelle(0, 5, v));
    EXPECT_DOUBLE_EQ(v, 123);

    CBemessungsregen regen;
    // The accessor is the one the balance page uses for depth input; on this page 1 means that
    // evaporation is taken from the table. It is set before InitDialog, which reads it.
    WBModus(regen) = 1;
    WBBoden(regen) = 0;
    WBVegetation(regen) = 4;
    CWBRegenPage seite;
    seite.SetRegen(&regen);
    seite.InitDialog();
    EXPECT_DOUBLE_EQ(WBVerdunstungssumme(regen), 640);
    // The edit and the radio buttons exclude each other: while the table supplies the value the
    // edit is locked and the buttons are open. The last button, 22102, belongs to vegetation 4.
    EXPECT_FALSE(seite.GetDlgItem(22083)->isEnabled());
    EXPECT_TRUE(seite.GetDlgItem(22102)->isEnabled());
    seite.OnBoden(1);
    seite.OnVegetation(0);
    EXPECT_DOUBLE_EQ(WBVerdunstungssumme(regen), 500);
    CString text = seite.GetDlgItemText(22083);
    EXPECT_EQ(text.Trim(), "500.00");

    // Clearing the box enables the edit and keeps the last table value.
    seite.OnTurk();
    EXPECT_EQ(WBModus(regen), 0);
    EXPECT_TRUE(seite.GetDlgItem(22083)->isEnabled());
    EXPECT_FALSE(seite.GetDlgItem(22096)->isEnabled());
    EXPECT_DOUBLE_EQ(WBVerdunstungssumme(regen), 500);
    EXPECT_EQ(seite.GetPageChanged(), 1);

    // The temperature may go down to -100 °C.
    seite.SetDlgItemText(22082, "-101");
    ui.QueueMessageBoxAnswer(IDOK, "zu klein");
    seite.GetWidget()->setFocus();
    // Returns 0 after the message for a value outside the range and 1 when the value was accepted
    // and stored through the reference. -101 is just below the limit; -20 passes.
    EXPECT_EQ(seite.CheckDouble(22082, WBTemperatur(regen), -100, 999999, -100, 999999), 0);
    seite.SetDlgItemText(22082, "-20");
    EXPECT_EQ(seite.CheckDouble(22082, WBTemperatur(regen), -100, 999999, -100, 999999), 1);
    EXPECT_DOUBLE_EQ(WBTemperatur(regen), -20);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    Bildschirmfoto(seite.Grab(), "klimadaten");
}

namespace {

// Stands in for the chart window like WBRegen2 above, but keeps the computed series and an image
// of the real widget. Both are copies, so they can be checked after OnGrafik has returned.
class GesamtWB : public CGesamtWBPage {
public:
    int ZeigeGrafik(CKreisGrafik& grafik) override
    {
        grafik.InitDialog();
        titel = grafik.GetWindowText();
        reihen = grafik.GetReihen();
        bild = grafik.GetWidget()->grab().toImage();
        return 1;
    }
    CString Feld(int id) const
    {
        CString t = GetDlgItemText(id);
        return t.Trim();
    }
    CString titel;
    std::array<std::array<double, 4>, 3> reihen{};
    QImage bild;
};

} // namespace

TEST(GesamtWBPage, VolumesDepthsAndPercentagesOfTheDevelopedSite)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CWasserBilanz wb;
    // A depth in mm is volume / area · 1000, so on 10000 m² the 8000 m³ become 800 mm and 3000 m³
    // become 300 mm.
    wb.GesFlaeche = 10000;
    wb.Nbrutto = 8000;
    wb.VerdDezSys = 3000;
    wb.VersObfl = 2000;
    wb.AblaufSys = 3000;
    GesamtWB seite;
    seite.SetWasserBilanz(&wb);
    // The display methods are called directly, without InitDialog and without a system, so the
    // page shows the balance filled in above rather than one computed from a model.
    seite.ZeigeProzente();
    seite.WBRechnung();
    // Shares of the 8000 m³ precipitation: 3000 / 8000 = 37.5 % and 2000 / 8000 = 25 %.
    EXPECT_EQ(seite.Feld(19237), "37.5");
    EXPECT_EQ(seite.Feld(19238), "25.0");
    EXPECT_EQ(seite.Feld(19239), "37.5");
    EXPECT_EQ(seite.Feld(19240), "100.0");
    // The three arrays run in parallel by index. The first and last fields agree because 3000 +
    // 2000 + 3000 adds up to the precipitation.
    const int ids[] = {19247, 19242, 19244, 19245, 19246};
    const char* volumen[] = {"8000.0", "3000.0", "2000.0", "3000.0", "8000.0"};
    const char* tiefen[] = {"800", "300", "200", "300", "800"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seite.Feld(ids[i]), volumen[i]);
    EXPECT_EQ(seite.Feld(19252), "[m\xB3]");

    seite.OnInMM();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seite.Feld(ids[i]), tiefen[i]);
    for (int id : {19252, 19253, 19254, 19255, 19256, 19257, 19258}) EXPECT_EQ(seite.Feld(id), "[mm]");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(seite.GetDlgItem(19243))->isChecked());
    Bildschirmfoto(seite.Grab(), "gesamt_wasserbilanz");
    // Each call switches between the two units, so the second one has to restore both the volumes
    // and all the unit labels.
    seite.OnInMM();
    EXPECT_EQ(seite.Feld(19246), "8000.0");
    for (int id : {19252, 19253, 19254, 19255, 19256, 19257, 19258}) EXPECT_EQ(seite.Feld(id), "[m\xB3]");

    // Without precipitation the percentages stay empty and the chart's developed shares are 0.
    CWasserBilanz leer;
    GesamtWB ohne;
    ohne.SetWasserBilanz(&leer);
    ohne.ZeigeProzente();
    // A share of zero precipitation is not defined, so the field stays empty rather than showing 0
    // or the result of a division by zero.
    EXPECT_EQ(ohne.Feld(19237), "");
    ohne.OnGrafik();
    EXPECT_EQ(ohne.titel, "Gesamt Wasserbilanz");
    EXPECT_DOUBLE_EQ(ohne.reihen[1][0], 0);

    seite.OnGrafik();
    EXPECT_DOUBLE_EQ(seite.reihen[1][0], 37.5);
    EXPECT_DOUBLE_EQ(seite.reihen[1][1], 25.0);
    Bildschirmfoto(seite.bild, "gesamt_wasserbilanz_fenster");
}

TEST(GesamtWBPage, OpeningComputesTheBalanceOfTheModel)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    // Both values are global and would leak into later tests, so they are saved here and put back
    // at the end. The block between uses EXPECT only; a failing ASSERT would return before the
    // restore.
    const int host = iCallingProgramm_g;
    const int natur = CTarveloObjekt::bNatur;
    iCallingProgramm_g = 6;
    CTarveloObjekt::bNatur = 0;
    {
        CTarveloObjekt model;
        auto* regen = new CBemessungsregen(&model, UxString("Regenspende"));
        regen->NBrutto = 800;
        regen->ProzVerd = 50;
        regen->ProzVers = 30;
        regen->ProzQab = 20;
        model.SetzeEinzelsatz(regen);
        model.SetzeEinzelsatz(new CNirvana(&model, UxString("Auslass")));
        auto* satz = new CAbflBildParamUndurch(&model, UxString("U"));
        // The order differs from the page: the third argument is the 25.0 that appears in the
        // second percentage field, 19238.
        satz->setWBProz(37.5, 37.5, 25.0, 0);
        satz->setParameter(1.0, 1.0, 0.0, 0.0);
        auto* flaeche = new CMRFlaeche(&model, UxString("F1"));
        // The area is given in hectares and the balance holds square metres: 1.0 becomes 10000.
        // With 800 mm of rain that makes the 8000 m³ expected below.
        flaeche->setFlaeche(1.0);
        // The area finds its parameter set and its outlet by name, so both strings must match the
        // names given to the objects above.
        flaeche->setNameABP("U");
        flaeche->setNameZiel("Auslass");
        auto* wb = new CWasserBilanz(&model, UxString("Wasserbilanz"));
        GesamtWB seite;
        seite.SetSystem(&model);
        seite.SetWasserBilanz(wb);
        // Opening the page runs the calculation, so the system and the balance object have to be
        // set first.
        seite.InitDialog();
        EXPECT_DOUBLE_EQ(wb->GesFlaeche, 10000);
        EXPECT_EQ(seite.Feld(19247), "8000.0");
        EXPECT_EQ(seite.Feld(19237), "37.5");
        EXPECT_EQ(seite.Feld(19238), "25.0");
        EXPECT_EQ(seite.Feld(19239), "37.5");
        EXPECT_EQ(seite.Feld(19240), "100.0");
        // The chart sets the developed shares against the design rain's undeveloped ones.
        seite.OnGrafik();
        EXPECT_DOUBLE_EQ(seite.reihen[0][0], 50);
        EXPECT_DOUBLE_EQ(seite.reihen[1][0], 37.5);
        // Developed minus undeveloped: 37.5 - 50 = -12.5.
        EXPECT_DOUBLE_EQ(seite.reihen[2][0], -12.5);
    }
    iCallingProgramm_g = host;
    CTarveloObjekt::bNatur = natur;
}

// The sheet keeps its page objects from one filling to the next; a page shown again on
// another copy starts from that copy, as it did on its first showing.
TEST(WBRegenPage, ShownAgainOnAnotherCopyItsRadiosAndFieldsFollowThatCopy)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CBemessungsregen erste, zweite;
    WBModus(erste) = 1;
    WBBoden(erste) = 1;
    WBVegetation(erste) = 2;
    WBModus(zweite) = 0;
    WBBoden(zweite) = 0;
    // Outside the range 0 to 4 that the five vegetation buttons cover, so on the second showing
    // none of them may be checked, not even the one left from the first copy.
    WBVegetation(zweite) = 7;
    CPropertySheet sheet;
    CWBRegenPage seite;
    auto radio = [&](int id) { return qobject_cast<QRadioButton*>(seite.GetDlgItem(id)); };
    seite.SetRegen(&erste);
    sheet.AddPage(&seite);
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_TRUE(radio(22097)->isChecked());
    EXPECT_TRUE(radio(22100)->isChecked());
    EXPECT_FALSE(seite.GetDlgItem(22083)->isEnabled());
    // Showing the page already looks up the table: soil 1 with vegetation 2 gives 520.
    EXPECT_DOUBLE_EQ(WBVerdunstungssumme(erste), 520);

    // The page is taken out before it gets the other copy and is then added again. It is the same
    // object with the same controls, so anything not reset from the new copy would still show the
    // state of the first.
    sheet.RemovePage(&seite);
    seite.SetRegen(&zweite);
    sheet.AddPage(&seite);
    ASSERT_TRUE(sheet.SetActivePage(0));
    // The soil button follows the copy although it is disabled in this mode; checked state and
    // enabled state are independent.
    EXPECT_TRUE(radio(22096)->isChecked());
    for (int id = 22098; id <= 22102; ++id) EXPECT_FALSE(radio(id)->isChecked()) << id;
    EXPECT_TRUE(seite.GetDlgItem(22083)->isEnabled());
    EXPECT_FALSE(seite.GetDlgItem(22096)->isEnabled());
    EXPECT_TRUE(ui.Calls().empty());
}

// Controls of the templates that nothing shows: they are there, stay hidden, and the total
// balance writes its units into its two hidden unit fields as into the others.
TEST(GesamtWBPage, TheHiddenControlsOfTheTemplatesAreThereAndStayHidden)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CWasserBilanz wb;
    wb.GesFlaeche = 100;
    wb.Nbrutto = 80;
    GesamtWB seite;
    seite.SetWasserBilanz(&wb);
    seite.WBRechnung();
    const struct {
        int id;
        const char* klasse;
    } verborgen[] = {{19248, "QLineEdit"}, {19249, "QLineEdit"}, {19250, "QLineEdit"}, {19251, "QLineEdit"},
                     {19256, "QLabel"},    {19257, "QLabel"},    {19659, "QLabel"},    {19660, "QLabel"},
                     {19241, "QCheckBox"}};
    for (const auto& v : verborgen) {
        QWidget* w = seite.GetDlgItem(v.id);
        ASSERT_NE(w, nullptr) << v.id;
        EXPECT_TRUE(w->inherits(v.klasse)) << v.id;
        // isVisibleTo asks whether the control would appear if the page were shown. The page is
        // never shown here, so isVisible would be false for each control and prove nothing.
        EXPECT_FALSE(w->isVisibleTo(seite.GetWidget())) << v.id;
    }
    EXPECT_FALSE(seite.GetDlgItem(19241)->isEnabled());
    EXPECT_EQ(seite.Feld(19256), "[m\xB3]");
    EXPECT_EQ(seite.Feld(19257), "[m\xB3]");
    EXPECT_EQ(seite.Feld(19249), "");
    // Counter-check with an ordinary field: it counts as visible, so the results above come from
    // the controls and not from the unshown page.
    EXPECT_TRUE(seite.GetDlgItem(19247)->isVisibleTo(seite.GetWidget()));

    const double werte[4] = {400, 240, 160, 800}, prozent[4] = {50, 30, 20, 100};
    CKreisGrafik grafik(nullptr, 3, werte, prozent);
    grafik.InitDialog();
    for (int id : {IDOK, IDCANCEL}) {
        // The buttons are looked up by the object name derived from their id. They must exist in
        // the chart window, yet stay hidden.
        auto* knopf = grafik.GetWidget()->findChild<QPushButton*>(DlgItemName(id));
        ASSERT_NE(knopf, nullptr) << id;
        EXPECT_FALSE(knopf->isVisibleTo(grafik.GetWidget())) << id;
    }
}
