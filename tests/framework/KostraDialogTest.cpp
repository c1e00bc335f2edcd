// The rainfall statistics map window: cells under the mouse at each zoom, zoom buttons and
// the zoom rectangle, the towns on the map, choosing a cell and refusing points and factors.
#include "framework/KostraDialog.h"
#include "framework/KostraStaedte.h"
#include "model/rain/KostraKarten.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include <QDir>
#include <QImage>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Dezimal {
    Dezimal() : alt(DecimalChar()) { SetDecimalChar('.'); }
    ~Dezimal() { SetDecimalChar(alt); }
    char alt;
};

int Stadt(const char* name)
{
    for (int i = 0; i < KOSTRA_ANZ_STAEDTE; ++i)
        if (aKostraStaedte_g[static_cast<size_t>(i)].m_strName == name) return i;
    return -1;
}

} // namespace

TEST(KostraStaedte, EveryTownLiesOnACellWithData)
{
    ASSERT_EQ(aKostraStaedte_g.size(), 153u);
    EXPECT_EQ(aKostraStaedte_g.front().m_strName, "Aachen");
    EXPECT_EQ(aKostraStaedte_g.back().m_strName, "Zwickau");
    EXPECT_EQ(CKostraStadt().m_strName, "Unknown");
    for (const CKostraStadt& s : aKostraStaedte_g) {
        std::array<double, KOSTRA_ANZ_KARTEN> werte{};
        CString fehler;
        EXPECT_TRUE(KostraKlassenwerte(s.m_iX / 10, s.m_iY / 10, werte, fehler)) << s.m_strName.c_str() << ": " << fehler.c_str();
    }
    const CKostraStadt& kiel = aKostraStaedte_g[static_cast<size_t>(Stadt("Kiel"))];
    EXPECT_EQ(kiel.m_iX / 10, 35);
    EXPECT_EQ(kiel.m_iY / 10, 10);
    const CKostraStadt& muenchen = aKostraStaedte_g[static_cast<size_t>(Stadt("M\xFCnchen"))];
    EXPECT_EQ(muenchen.m_iX / 10, 48);
    EXPECT_EQ(muenchen.m_iY / 10, 91);
}

TEST(KostraGrafik, CellsFollowTheZoomAndTownLabelsScale)
{
    CKostraGrafikView karte;
    karte.SetViewSize({300, 300});
    int x = 0, y = 0;
    EXPECT_DOUBLE_EQ(karte.GetZoom(), 0.4);
    EXPECT_TRUE(karte.GetZelle({200, 300}, x, y));
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 75);
    karte.ZoomIn();
    EXPECT_DOUBLE_EQ(karte.GetZoom(), 0.8);
    // Device pixel (200, 300): the view's point less the scroll position.
    const CPoint scroll = karte.GetScrollPosition();
    EXPECT_TRUE(karte.GetZelle({200 - scroll.x, 300 - scroll.y}, x, y));
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 37);
    karte.ZoomIn();
    karte.ZoomOut();
    karte.ZoomIn();
    karte.ZoomOrg();
    EXPECT_DOUBLE_EQ(karte.GetZoom(), 0.4);
    EXPECT_EQ(karte.GetKartenGroesse(), CSize(308, 412));

    EXPECT_EQ(karte.GetStadtPosition(Stadt("Berlin")), CPoint(248, 133));
    EXPECT_EQ(karte.GetStadtPosition(Stadt("Zwickau")), CPoint(221, 228));
    // Every name is drawn at each factor, in the same font, at its scaled place.
    for (double zoom : {0.4, 1.0, 3.2}) {
        ASSERT_TRUE(karte.SetZoom(zoom));
        CRecordingDC dc;
        karte.OnDraw(&dc);
        const auto texte = dc.RecordsOf(CDC::Op::TextOut);
        ASSERT_EQ(texte.size(), 153u) << zoom;
        EXPECT_EQ(texte[0].state.font.height, 14);
        EXPECT_EQ(texte[0].state.textColor, RGB(64, 64, 64));
        EXPECT_EQ(texte[0].call.points[0], karte.GetStadtPosition(0));
        const auto bild = dc.RecordsOf(CDC::Op::Pixels);
        ASSERT_EQ(bild.size(), 1u);
        EXPECT_EQ(bild[0].call.rect.Size(), karte.GetKartenGroesse());
        EXPECT_EQ(bild[0].call.pixelSize, CSize(KOSTRA_BREITE, KOSTRA_HOEHE));
    }
}

TEST(KostraGrafik, ZoomingKeepsWhatStandsInTheMiddleOfTheView)
{
    // The whole map in a larger view: zooming in shows the map's middle, not its top-left corner.
    CKostraGrafikView ganz;
    ganz.SetViewSize({400, 500});
    ganz.ZoomIn();
    EXPECT_EQ(ganz.GetScrollPosition(), CPoint(616 / 2 - 200, 824 / 2 - 250));

    // Scrolled to a place: the buttons and a typed factor keep the cell in the middle there.
    CKostraGrafikView karte;
    karte.SetViewSize({300, 300});
    ASSERT_TRUE(karte.SetZoom(1.6));
    karte.ScrollToPosition({500, 700});
    int spalte = 0, zeile = 0;
    ASSERT_TRUE(karte.GetZelle({150, 150}, spalte, zeile));
    const std::function<void()> schritte[] = {[&] { karte.ZoomIn(); }, [&] { karte.ZoomOut(); },
                                              [&] { karte.SetZoom(2.5); }, [&] { karte.ZoomOut(); }};
    for (const auto& schritt : schritte) {
        schritt();
        int x = -1, y = -1;
        ASSERT_TRUE(karte.GetZelle({150, 150}, x, y)) << karte.GetZoom();
        EXPECT_EQ(x, spalte) << karte.GetZoom();
        EXPECT_EQ(y, zeile) << karte.GetZoom();
    }
}

TEST(KostraGrafik, ZoomRectangleAndRefusedFactors)
{
    ScopedFakeUi ui;
    CKostraGrafikView karte;
    karte.SetViewSize({300, 300});
    // A Shift-drag of 100 x 50 pixels at 0.4: 0.4 x min(308 / 100, 412 / 50).
    karte.OnLButtonDown(MK_SHIFT, {10, 20});
    EXPECT_EQ(karte.GetDragModus(), 1);
    karte.OnMouseMove(MK_SHIFT, {60, 40});
    EXPECT_EQ(karte.GetZoomRechteck(), CRect(10, 20, 60, 40));
    karte.OnLButtonUp(MK_SHIFT, {110, 70});
    EXPECT_EQ(karte.GetDragModus(), 0);
    EXPECT_NEAR(karte.GetZoom(), 1.232, 1e-12);
    // The rectangle's corner comes to the view's corner.
    EXPECT_EQ(karte.GetScrollPosition(), CPoint(30, 61));

    // A rectangle of no size is no zoom; one of no height takes the width's factor.
    karte.ZoomOrg();
    karte.ScrollToPosition({0, 0});
    karte.OnLButtonDown(MK_SHIFT, {50, 50});
    karte.OnLButtonUp(0, {50, 50});
    EXPECT_DOUBLE_EQ(karte.GetZoom(), 0.4);
    karte.OnLButtonDown(MK_SHIFT, {50, 50});
    karte.OnLButtonUp(0, {204, 50});
    EXPECT_NEAR(karte.GetZoom(), 0.8, 1e-12);

    // A Ctrl-drag moves the view with the mouse.
    karte.ScrollToPosition({100, 100});
    karte.OnLButtonDown(MK_CONTROL, {100, 100});
    EXPECT_EQ(karte.GetDragModus(), 2);
    karte.OnMouseMove(MK_CONTROL, {90, 80});
    EXPECT_EQ(karte.GetScrollPosition(), CPoint(110, 120));
    karte.OnLButtonUp(MK_CONTROL, {80, 80});
    EXPECT_EQ(karte.GetScrollPosition(), CPoint(120, 120));

    // The view divides by the factor: no zero, no negative, nothing that is no number.
    for (double falsch : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(karte.SetZoom(falsch), 0);
    EXPECT_NEAR(karte.GetZoom(), 0.8, 1e-12);
    EXPECT_EQ(karte.SetZoom(1e9), 1);
    EXPECT_DOUBLE_EQ(karte.GetZoom(), KOSTRA_ZOOM_MAX);
    EXPECT_TRUE(ui.Calls().empty());
}

TEST(KostraDialog, AClickChoosesTheCellAndPointsBesideTheMapAreRefused)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CKostraDialog dialog;
    dialog.InitDialog();
    CKostraGrafikView& karte = dialog.GetGrafik();
    karte.SetViewSize({600, 600});
    CBemessungsregen& regen = dialog.GetRegen();
    regen.SetTStuetz(20);

    // Kiel's label point lies in its cell.
    const CPoint kiel = karte.GetStadtPosition(Stadt("Kiel"));
    karte.OnLButtonDown(0, kiel);
    karte.OnLButtonUp(0, kiel);
    EXPECT_EQ(regen.GetKostraX(), 35);
    EXPECT_EQ(regen.GetKostraY(), 10);
    EXPECT_EQ(regen.GetTStuetz(), 100);
    EXPECT_GT(regen.GetHoehe(0), 0.0);
    CString text = dialog.GetForm().GetDlgItemText(10025);
    EXPECT_EQ(text.Trim(), "35");
    karte.OnMouseMove(0, {200, 300});
    text = dialog.GetForm().GetDlgItemText(10026);
    EXPECT_EQ(text.Trim(), "75");
    EXPECT_TRUE(ui.Calls().empty());

    // Beside the map there is no cell: the user is told and the choice stays.
    ui.QueueMessageBoxAnswer(IDOK, "neben der Karte");
    karte.OnLButtonDown(0, {400, 100});
    karte.OnLButtonUp(0, {400, 100});
    EXPECT_EQ(regen.GetKostraX(), 35);
    // A cell without data (the sea in the top-left corner) is refused with the reason.
    ui.QueueMessageBoxAnswer(IDOK, "Datengebiet");
    karte.OnLButtonDown(0, {2, 2});
    karte.OnLButtonUp(0, {2, 2});
    EXPECT_EQ(regen.GetKostraX(), 35);
    EXPECT_EQ(regen.GetKostraY(), 10);
    // Dragging from there to move the view is no mistake to report.
    karte.OnLButtonDown(MK_CONTROL, {2, 2});
    karte.OnLButtonUp(MK_CONTROL, {2, 2});
    EXPECT_EQ(regen.GetKostraX(), 35);

    // A typed factor of 0 is refused and the old one stays.
    CKostraFormView& form = dialog.GetForm();
    form.SetDlgItemText(10029, "0");
    ui.QueueMessageBoxAnswer(IDOK, "Zoomfaktor");
    form.OnKillfocusEditFaktor();
    EXPECT_DOUBLE_EQ(karte.GetZoom(), 0.4);
    text = form.GetDlgItemText(10029);
    EXPECT_EQ(text.Trim(), "0.40");
    form.SetDlgItemText(10029, "0.8");
    form.OnKillfocusEditFaktor();
    EXPECT_DOUBLE_EQ(karte.GetZoom(), 0.8);
    form.OnZoomorg();
    EXPECT_DOUBLE_EQ(karte.GetZoom(), 0.4);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());

    // A screenshot with Kiel chosen, zoomed in on the north.
    dialog.GetWidget()->resize(640, 560);
    karte.SetViewSize({480, 480});
    form.OnZoomin();
    form.OnZoomin();
    karte.ScrollToPosition({300, 0});
    const QImage bild = dialog.Grab();
    form.OnZoomorg();
    karte.ScrollToPosition({0, 0});
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(bild.save(dir + QStringLiteral("/kostra_karte.png")));

    // A double click closes the window with OK after the planning hint.
    ui.QueueMessageBoxAnswer(IDOK, "Planungshinweis");
    karte.OnLButtonDblClk(0, karte.GetStadtPosition(Stadt("M\xFCnchen")));
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(regen.GetKostraX(), 48);
    EXPECT_EQ(regen.GetKostraY(), 91);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(KostraDialog, CancelClosesWithoutTheHint)
{
    ScopedFakeUi ui;
    CKostraDialog dialog;
    dialog.InitDialog();
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
    EXPECT_TRUE(ui.Calls().empty());
}
