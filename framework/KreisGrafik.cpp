/*
 * Shares of a whole are painted as one pie with a legend, or, in the form with a third array, as
 * two pies above a bar chart of three series. The constructors copy the numbers and build the
 * window, OnInitDialog sets the colours, series and axis values, and DrawGraphic does the
 * painting. Before each chart DrawGraphic puts its rectangle into m_rcZeichnen and its selector
 * into iAuswahl; Draw, Draw2 and Anteil read those members, so the assignments must come before
 * the calls. The window, the raster image and the SVG all go through DrawGraphic on a CQtDC, so a
 * layout change shows in all three.
 */
#include "framework/KreisGrafik.h"

#include "platform/UiServices.h"
#include "platform/ui/QtDC.h"
#include "platform/ui/QtText.h"
#include "platform/Number.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;
constexpr CSize GROESSE_EIN{572, 262};  // the template's 381 x 161 dialog units
constexpr CSize GROESSE_DREI{572, 750};

UxString Text(UINT id) { return UxString(id); }

CString Zahl(const char* format, double v)
{
    // Shown to the user: with the program's decimal character.
    return CString(platform::FormatDouble(format, v));
}

int Trunc(double v) { return static_cast<int>(v); }

// The magnitude rounded away from zero for the axis, and the tick format it calls for.
double Runde(double v, UxString& format)
{
    const double a = std::fabs(v);
    double r = a;
    // The value goes up to a multiple of a step that depends on its size: 250 gives 300, 37.2
    // gives 40, 0.34 gives 0.4. Below the top range floor plus one also moves an exact multiple
    // on, so 20 gives 30, while ceil leaves 200 at 200. At 0.01 or less both the value and the
    // caller's format stay as they are.
    if (a > 100.0) {
        r = std::ceil(a / 100.0) * 100.0;
        format = "%5.0lf";
    } else if (a > 10.0) {
        r = (std::floor(a / 10.0) + 1.0) * 10.0;
        format = "%3.0lf";
    } else if (a > 1.0) {
        r = std::floor(a) + 1.0;
        format = "%2.0lf";
    } else if (a > 0.1) {
        r = (std::floor(10.0 * a) + 1.0) / 10.0;
        format = "%3.1lf";
    } else if (a > 0.01) {
        r = (std::floor(100.0 * a) + 1.0) / 100.0;
        format = "%3.2lf";
    }
    // The sign is put back after rounding the magnitude, so -25 becomes -30 and the axis still
    // encloses the value.
    return v < 0.0 ? -r : r;
}

} // namespace

// The client area: paints the picture and offers to save it.
class CKreisGrafik::Flaeche : public QWidget {
public:
    Flaeche(CKreisGrafik* owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        // paintEvent fills the whole area white itself, so Qt need not clear the background first.
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        CQtDC dc(painter);
        owner_->DrawGraphic(&dc);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        QMenu menu(this);
        QAction* speichern = menu.addAction(ToQString(Text(1163809)));
        // exec returns null when the menu is closed without a choice, which does not match the
        // action, so nothing is saved.
        if (menu.exec(e->globalPos()) == speichern) owner_->OnSpeichern();
    }

private:
    CKreisGrafik* owner_;
};

CKreisGrafik::CKreisGrafik(CWnd* pParent) : CDialog(IDD_KREISGRAFIK, pParent) { Aufbau(); }

// n is cut to 0 to 6, the number of colours, and each array that is not null must hold at least
// that many entries. A null array leaves its vector empty, and Wert or Anteil then answer 0.
CKreisGrafik::CKreisGrafik(CWnd* pParent, int n, const double* pWerte, const double* pProzent)
    : CDialog(IDD_KREISGRAFIK, pParent), m_n(std::clamp(n, 0, 6))
{
    if (pWerte) m_werte.assign(pWerte, pWerte + m_n);
    if (pProzent) m_prozent.assign(pProzent, pProzent + m_n);
    Aufbau();
}

// Four entries are copied from each array whatever n is, so each one passed must hold four. The
// fourth value is the total from which Draw works out the amounts of the first pie. bDreiReihen is
// set in the initialiser list because Aufbau already chooses the window size by it.
CKreisGrafik::CKreisGrafik(CWnd* pParent, int n, const double* pWerte, const double* pProzent, const double* pUnbebaut)
    : CDialog(IDD_KREISGRAFIK, pParent), m_n(std::clamp(n, 0, 3)), bDreiReihen(1)
{
    if (pWerte) m_werte.assign(pWerte, pWerte + 4);
    if (pProzent) m_prozent.assign(pProzent, pProzent + 4);
    if (pUnbebaut) m_unbebaut.assign(pUnbebaut, pUnbebaut + 4);
    Aufbau();
}

CKreisGrafik::~CKreisGrafik() = default;

void CKreisGrafik::Aufbau()
{
    QWidget* w = GetWidget();
    w->setWindowTitle(ToQString(Text(1163801)));
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    // The drawing area and the buttons get the dialog's widget as parent, which deletes them, so
    // they are not deleted here.
    m_pFlaeche = new Flaeche(this, w);
    layout->addWidget(m_pFlaeche);
    // The template's two buttons are hidden: Escape and the close box end the window.
    auto* ok = new QPushButton(ToQString(Text(1163817)), w);
    // The hidden buttons carry the object names of their dialog ids and run OnOK and OnCancel when
    // clicked by code.
    ok->setObjectName(DlgItemName(IDOK));
    ok->hide();
    QObject::connect(ok, &QPushButton::clicked, w, [this] { OnOK(); });
    auto* abbrechen = new QPushButton(ToQString(Text(1163818)), w);
    abbrechen->setObjectName(DlgItemName(IDCANCEL));
    abbrechen->hide();
    QObject::connect(abbrechen, &QPushButton::clicked, w, [this] { OnCancel(); });
    const CSize g = bDreiReihen ? GROESSE_DREI : GROESSE_EIN;
    m_pFlaeche->setFixedSize(g.cx, g.cy);
    // The client rectangle repeats the fixed size of the drawing area. The layout and the size of
    // a saved picture are both taken from it, so the two must stay equal.
    m_rcClient = CRect(0, 0, g.cx, g.cy);
}

double CKreisGrafik::Anteil(int k) const
{
    // Only the first pie of the three-chart form, selector 0, reads the third array; the other
    // selectors read m_prozent. An index outside the vector gives 0, so a missing array draws no
    // segments.
    const std::vector<double>& v = iAuswahl == 0 ? m_unbebaut : m_prozent;
    return k >= 0 && k < static_cast<int>(v.size()) ? v[static_cast<size_t>(k)] : 0.0;
}

double CKreisGrafik::Wert(int k) const
{
    return k >= 0 && k < static_cast<int>(m_werte.size()) ? m_werte[static_cast<size_t>(k)] : 0.0;
}

void CKreisGrafik::ErzeugeFonts()
{
    // The handle of the axis font stands for all four, so they are created together and once. That
    // makes the call cheap enough to repeat at the start of every drawing method.
    if (m_fontAchse.GetSafeHandle()) return;
    m_fontAchse.CreateFont(16, 6, 0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    m_fontTitel.CreateFont(20, 10, 0, 0, 900, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    m_fontLegende.CreateFont(16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    m_fontBeschriftung.CreateFont(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
}

// The window title and the row names are taken over once here, so they have to be set before the
// dialog is initialised. Term labels and the bar chart's title are read at each painting instead.
bool CKreisGrafik::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The three charts need the screen's height: the window starts at its top-left corner.
    if (bDreiReihen) GetWidget()->move(0, 0);
    if (!strTitel.IsEmpty()) SetWindowText(strTitel);
    m_farben = {RGB(176, 255, 225), RGB(136, 184, 48), RGB(0, 0, 255), RGB(125, 125, 0), RGB(0, 125, 125), RGB(100, 100, 100)};
    m_textFarbe = RGB(0, 0, 0);
    ErzeugeFonts();
    if (bDreiReihen) {
        for (auto& r : m_dReihen) r.fill(0.0);
        arrReihen = arrReihenNamen.empty() ? std::vector<UxString>{Text(1163806), Text(1163807), Text(1163808)}
                                           : arrReihenNamen;
        for (int k = 0; k < 3; ++k) {
            m_dReihen[0][static_cast<size_t>(k)] = m_unbebaut.size() > size_t(k) ? m_unbebaut[static_cast<size_t>(k)] : 0.0;
            m_dReihen[1][static_cast<size_t>(k)] = m_prozent.size() > size_t(k) ? m_prozent[static_cast<size_t>(k)] : 0.0;
            // The third series is the second minus the first and can be negative: 30 against 55
            // gives -25. Draw2 then splits its axis around a zero line.
            m_dReihen[2][static_cast<size_t>(k)] = m_dReihen[1][static_cast<size_t>(k)] - m_dReihen[0][static_cast<size_t>(k)];
        }
        m_iLinks = 55;
        m_iBreite = 490;
        m_iHoehe = 200;
        // The axis frame hangs on this height: with a client top of 0 the title base is 430, the
        // frame runs from 445 to 645, and the series legend below it ends at 695, inside the
        // rectangle DrawGraphic gives the bar chart.
        m_iTitelY = m_rcClient.top + 430;
        m_iOben = m_iTitelY + 15;
        m_iUnten = m_iOben + 200;
        m_iXAchse = 55;
        m_nKategorien = 3;
        m_bGitterX = m_bGitterY = 1;
        ParaDef();
    }
    return true;
}

// The results 1 and 2 are the values of IDOK and IDCANCEL.
void CKreisGrafik::OnOK() { EndDialog(1); }

void CKreisGrafik::OnCancel() { EndDialog(2); }

void CKreisGrafik::ParaDef()
{
    m_dXMin = 0.0;
    m_dXMax = m_nKategorien;
    // The start values lie outside the range of shares, so the first entry replaces both.
    m_dYMin = 100000.0;
    m_dYMax = -9999.0;
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k) {
            const double v = m_dReihen[static_cast<size_t>(s)][static_cast<size_t>(k)];
            m_dYMin = std::min(m_dYMin, v);
            m_dYMax = std::max(m_dYMax, v);
        }
    m_dYMin = Runde(m_dYMin, m_strFormatY);
    // The rounded maximum is replaced by 100 straight away, but the call still sets the tick
    // format from the largest share: 45 gives whole numbers, 0.5 gives one decimal.
    m_dYMax = Runde(m_dYMax, m_strFormatY);
    // Shares: the axis always reaches 100 %.
    m_dYMax = 100.0;
    if (m_dXMin == m_dXMax) m_dXMin = 0.0;
    m_dXStep = (m_dXMax - m_dXMin) * 0.2;
    // Five steps reach the larger of 100 and the rounded minimum's magnitude. With a minimum of
    // -30 the step is 20; with -300 it is 60, so the lower half of the axis holds the value too.
    m_dYStep = std::max(std::fabs(m_dYMin), m_dYMax) * 0.2;
}

void CKreisGrafik::DrawGraphic(CDC* pDC)
{
    ErzeugeFonts();
    const CRect& c = m_rcClient;
    if (!bDreiReihen) {
        // The rectangle is shifted 30 to the right as a margin for the pie; Draw and Draw2 take
        // the 30 off again for the frame, which so covers the full client width.
        m_rcZeichnen = CRect(c.left + 30, c.top, c.right + 30, c.bottom);
        iAuswahl = 1;
        Draw(pDC);
        return;
    }
    iDiagrammTyp = 2;
    m_rcZeichnen = CRect(c.left + 30, c.top, c.right + 30, c.top + 220);
    iAuswahl = 0;
    Draw(pDC);
    // The second chart starts at 205 although the first reaches to 220, and the bars start at 410
    // although the second pie's frame ends at 425. Each chart fills its frame white over the one
    // before, so the order of drawing matters.
    m_rcZeichnen.OffsetRect(0, 205);
    iAuswahl = 6;
    Draw(pDC);
    m_rcZeichnen = CRect(c.left + 30, c.top + 410, c.right + 30, c.top + 735);
    iAuswahl = 7;
    Draw2(pDC);
}

void CKreisGrafik::Draw(CDC* pDC)
{
    ErzeugeFonts();
    const char* format = "%10.1lf";
    UxString einheit = Text(IDS_EINHEIT_M3);
    if (iDiagrammTyp < 0 || bDreiReihen) {
        format = "%10.0lf";
        einheit = Text(IDS_EINHEIT_MM);
    }
    // The state is saved so that the modes, colours and objects selected here do not carry over
    // into the next chart.
    const int dc0 = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_textFarbe);
    const int L = m_rcZeichnen.left, T = m_rcZeichnen.top, R = m_rcZeichnen.right, B = m_rcZeichnen.bottom;
    // The right 330 pixels are kept for the legend, which starts at PR; the lower bounds of 100
    // keep the pie area from collapsing in a small rectangle.
    const int PR = std::max(R - 330, L + 100);
    int PB = std::max(B - 30, T + 100);
    int PT = T + 20;
    const int cx = (PR + L) / 2;
    int cy = (PT + PB) / 2;
    if (bDreiReihen) {
        PT += 15;
        PB += 15;
        cy += 15;
    }
    // The radius leaves 20 pixels around the pie for the percentages. The single chart has half
    // extents of 121 and 106, giving 86; each pie of the three-chart form has 121 and 85, giving
    // 65.
    const int r = std::min((PR - L) / 2, (PB - PT) / 2) - 20;

    CPen rahmenStift(PS_SOLID, 1, RGB(125, 125, 255));
    CBrush weiss(RGB(255, 255, 255));
    pDC->SelectObject(&rahmenStift);
    pDC->SelectObject(&weiss);
    pDC->Rectangle(L - 30, T, R - 30, B);

    const bool gebaut = bDreiReihen && iAuswahl == 6;
    UxString titel;
    if (iAuswahl == 0) titel = Text(1163802);
    else if (gebaut) titel = Text(1163803);
    if (!titel.IsEmpty()) {
        pDC->SelectObject(&m_fontTitel);
        // Centring counts 10 pixels a character, the width the title font is created with: 20
        // characters in 572 pixels start at 186.
        const int x = (m_rcClient.right - 10 * titel.GetLength() - m_rcClient.left) / 2 + m_rcClient.left;
        pDC->TextOut(x, PT - 20, titel);
    }

    const CRect box(cx - r, cy - r, cx + r, cy + r);
    auto kreis = [&](double winkel) {
        // Angles run counter-clockwise from three o'clock; the sine is subtracted because y grows
        // downwards.
        return CPoint(Trunc(cx + r * std::cos(winkel)), Trunc(cy - r * std::sin(winkel)));
    };
    double a = 0.0;
    CPoint S = kreis(a);
    for (int k = 0; k < m_n; ++k) {
        const COLORREF farbe = m_farben[static_cast<size_t>(k % 6)];
        CPen stift(PS_SOLID, 2, farbe);
        CBrush pinsel(farbe);
        pDC->SelectObject(&stift);
        pDC->SelectObject(&pinsel);
        pDC->SelectObject(&m_fontBeschriftung);
        const double v = Anteil(k);
        if (v > 0.0001) {
            // The share is in percent, so 0.01 of a full turn per unit moves the end angle and
            // half of that finds the middle for the label. A first share of 25 ends at a quarter
            // turn and has its label at an eighth.
            const double m = a + v * 2.0 * PI * 0.005;
            a = a + v * 2.0 * PI * 0.01;
            // When start and end fall on the same pixel the pie call is left out, since GDI takes
            // equal points as a full ellipse and a sliver would fill the disc. A share of 100 also
            // ends where it began and is drawn as an ellipse instead.
            const CPoint E = kreis(a);
            // The segment is filled as a pie of the same outline the lines and arc give.
            if (!(S == E) && r > 10) pDC->Pie(box, S, E);
            else if (v > 99.9999) pDC->Ellipse(box);
            CString label = Zahl("%4.1lf", v);
            label.Trim();
            label += "%";
            int lx = Trunc(cx + (r + 5) * std::cos(m));
            int ly = Trunc(cy - (r + 5) * std::sin(m));
            const int breite = 8 * label.GetLength();
            // The text is placed from its top-left corner, so in the left half it moves back by
            // its estimated width and in the upper half up by 12, which keeps it outside the
            // circle.
            if (m > 0.0 && m <= PI / 2) ly -= 12;
            else if (m > PI / 2 && m <= PI) lx -= breite, ly -= 12;
            else if (m > PI && m <= 3 * PI / 2) lx -= breite;
            pDC->TextOut(lx, ly, label);
            S = E;
        }
        // The legend row stays also for an empty segment.
        const int x = PR;
        int y = T + 96 + 23 * k;
        // In the second pie the second term has an extra line of text 15 pixels below it. The rows
        // start 10 higher and the third is pushed down by 15 to make room.
        if (gebaut) {
            y -= 10;
            if (k == 2) y += 15;
        }
        pDC->Rectangle(x + 10, y, x + 70, y + 16);
        pDC->SelectObject(&m_fontLegende);
        if (k < static_cast<int>(arrBeschriftung.size())) pDC->TextOut(x + 85, y, arrBeschriftung[static_cast<size_t>(k)]);
        // The first pie has only shares of its own, so its amounts come from the total in entry 3:
        // a total of 800 and a share of 60 show 480. The other pies show the stored values
        // directly.
        const double wert = iAuswahl == 0 ? Wert(3) * v * 0.01 : Wert(k);
        pDC->TextOut(x + 180, y, ":" + Zahl(format, wert));
        pDC->TextOut(x + 240, y, einheit);
        if (gebaut && k == 1) pDC->TextOut(x + 85, y + 15, Text(1163805));
    }
    pDC->RestoreDC(dc0);
}

void CKreisGrafik::Draw2(CDC* pDC)
{
    ErzeugeFonts();
    m_strYEinheit = Text(IDS_EINHEIT_PROZENT);
    const int dc0 = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_textFarbe);
    const int L = m_rcZeichnen.left, T = m_rcZeichnen.top, R = m_rcZeichnen.right, B = m_rcZeichnen.bottom;
    const double xBereich = m_dXMax - m_dXMin;
    const double xSkala = xBereich > 0.0 ? m_iBreite / xBereich : 0.0;
    double null = m_iUnten;
    double start = m_dYMin;
    // The factor is pixels per percent, as five steps fill the height: 200 / 20 * 0.2 gives 2, so
    // a bar of 50 is 100 pixels high.
    double ySkala = m_dYStep > 0.0 ? m_iHoehe / m_dYStep * 0.2 : 0.0;
    const bool negativ = m_dYMin < 0.0;
    if (negativ) {
        const double versatz = m_iHoehe * 0.5;
        // With a negative minimum the zero line moves to the middle and each half gets five steps.
        // With a step of 20 the scale drops to 1 pixel per percent, and -25 ends 25 pixels below
        // the line.
        null = m_iUnten - versatz;
        start = 0.0;
        ySkala = m_dYStep > 0.0 ? versatz / m_dYStep * 0.2 : 0.0;
    }
    CPen schwarz(PS_SOLID, 1, RGB(0, 0, 0));
    CPen punktiert(PS_DOT, 1, RGB(0, 0, 0));
    CBrush weiss(RGB(255, 255, 255));
    pDC->SelectObject(&schwarz);
    pDC->SelectObject(&weiss);
    pDC->Rectangle(L - 30, T, R - 30, B);

    const UxString titel = strBalkenTitel.IsEmpty() ? Text(1163804) : strBalkenTitel;
    pDC->SelectObject(&m_fontTitel);
    pDC->TextOut((m_iBreite - 10 * titel.GetLength()) / 2 + m_iLinks, m_iTitelY - 13, titel);

    // Draws the ticks, grid lines and numbers from the zero line upwards for -1 and downwards for
    // 1. The frame is drawn after them, so its solid lines lie over the dotted grid.
    auto skala = [&](int richtung) {
        pDC->SelectObject(&m_fontBeschriftung);
        for (int i = 0; i <= 5; ++i) {
            const int y = Trunc(null + richtung * i * m_dYStep * ySkala);
            pDC->SelectObject(&schwarz);
            pDC->MoveTo(m_iLinks - 5, y);
            pDC->LineTo(m_iLinks, y);
            if (m_bGitterY) {
                pDC->SelectObject(i > 0 ? &punktiert : &schwarz);
                pDC->MoveTo(m_iLinks, y);
                pDC->LineTo(m_iLinks + m_iBreite, y);
            }
            const double wert = richtung < 0 ? i * m_dYStep + start : -i * m_dYStep;
            CString text = Zahl(m_strFormatY.IsEmpty() ? "%5.0lf" : m_strFormatY.c_str(), wert);
            // Numbers are set flush right against the axis by counting 8 pixels a character.
            pDC->TextOut(m_iLinks - 8 * text.GetLength(), y - 10, text);
        }
        pDC->SelectObject(&schwarz);
        pDC->MoveTo(m_iLinks, m_iOben);
        pDC->LineTo(m_iLinks + m_iBreite, m_iOben);
        pDC->LineTo(m_iLinks + m_iBreite, m_iUnten);
        pDC->MoveTo(m_iLinks, m_iOben);
        pDC->LineTo(m_iLinks, m_iUnten);
        pDC->SelectObject(&m_fontAchse);
        pDC->TextOut(m_iLinks, m_iOben - 22, m_strYEinheit);
    };
    skala(-1);
    if (negativ) skala(1);

    // Categories: one interval per term.
    const int intervalle = static_cast<int>(m_dXMax);
    pDC->SelectObject(&m_fontBeschriftung);
    for (int i = 0; i <= intervalle; ++i) {
        const int x = m_iLinks + Trunc(i * xSkala);
        pDC->SelectObject(&schwarz);
        pDC->MoveTo(x, m_iUnten);
        pDC->LineTo(x, m_iUnten - 5);
        if (m_bGitterX) {
            pDC->SelectObject(i > 0 ? &punktiert : &schwarz);
            pDC->MoveTo(x, m_iUnten);
            pDC->LineTo(x, m_iUnten - m_iHoehe);
        }
        // The last pass only closes the right edge; a label needs an interval to its right.
        if (i < intervalle && i < static_cast<int>(arrBeschriftung.size()))
            pDC->TextOut(x + 40, m_iUnten + 2, arrBeschriftung[static_cast<size_t>(i)]);
    }
    pDC->SelectObject(&schwarz);
    pDC->MoveTo(m_iXAchse, m_iUnten);
    pDC->LineTo(m_iXAchse + m_iBreite, m_iUnten);

    const int n = 3;
    pDC->SelectObject(&m_fontLegende);
    for (int s = 0; s < 3; ++s)
        for (int j = 0; j < 3; ++j) {
            const double v = m_dReihen[static_cast<size_t>(s)][static_cast<size_t>(j)];
            // Each term's interval is 490 / 3 pixels wide; its three bars share half of that,
            // after a gap of 40. The first bar of the second term runs from 258 to 285.
            const double x = m_iLinks + j * xSkala + 40;
            const int x1 = Trunc(x + s * xSkala * 0.5 / n);
            const int x2 = Trunc(x + (s + 1) * xSkala * 0.5 / n);
            const int y0 = Trunc(null);
            const int y1 = Trunc(null - v * ySkala);
            const COLORREF farbe = m_farben[static_cast<size_t>(j)];
            CPen stift(PS_SOLID, 2, farbe);
            // The colour tells the term and the hatch style, 3 to 5, the series. The legend below
            // repeats the same styles in black, so both places must use the same numbers.
            CBrush schraffur(s + 3, farbe);
            pDC->SelectObject(&stift);
            pDC->SelectObject(&schraffur);
            // A negative bar ends below the zero line, so the edges are sorted, and its number
            // goes under the end rather than above it.
            pDC->Rectangle(x1, std::min(y0, y1), x2, std::max(y0, y1));
            pDC->TextOut(x1, v >= 0.0 ? y1 - 16 : y1, Zahl("%4.0lf", v));
        }
    for (int s = 0; s < 3; ++s) {
        const int spalte = s % 3, zeile = s / 3;
        const int x = m_iXAchse + m_iBreite * spalte / 3;
        CPen stift(PS_SOLID, 2, RGB(0, 0, 0));
        CBrush schraffur(s + 3, RGB(0, 0, 0));
        pDC->SelectObject(&stift);
        pDC->SelectObject(&schraffur);
        pDC->Rectangle(x + 25, m_iUnten + 30 + 16 * zeile, x + 75, m_iUnten + 50 + 16 * zeile);
        if (s < static_cast<int>(arrReihen.size())) pDC->TextOut(x + 80, m_iUnten + 30 + 16 * zeile, arrReihen[static_cast<size_t>(s)]);
    }
    pDC->RestoreDC(dc0);
}

bool CKreisGrafik::SpeichereBild(const QString& pfad)
{
    const QSize groesse(m_rcClient.Width(), m_rcClient.Height());
    if (pfad.endsWith(u".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(pfad);
        svg.setSize(groesse);
        svg.setViewBox(QRect(QPoint(0, 0), groesse));
        svg.setTitle(ToQString(GetWindowText()));
        QPainter painter;
        // begin fails when the file cannot be opened for writing, and the caller then reports it.
        if (!painter.begin(&svg)) return false;
        painter.fillRect(QRect(QPoint(0, 0), groesse), Qt::white);
        {
            // The inner block ends the device context while the painter it draws with is still
            // active; only then is the painter closed.
            CQtDC dc(painter);
            DrawGraphic(&dc);
        }
        return painter.end();
    }
    // Qt picks the format from the file name's suffix, and save returns false for one it cannot
    // write.
    return Bild().save(pfad);
}

QImage CKreisGrafik::Bild()
{
    QImage bild(QSize(m_rcClient.Width(), m_rcClient.Height()), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    bild.fill(Qt::white);
    {
        // The painter must be finished before the image is handed out, hence the block.
        QPainter painter(&bild);
        CQtDC dc(painter);
        DrawGraphic(&dc);
    }
    return bild;
}

void CKreisGrafik::OnSpeichern()
{
    const QString pfad = QFileDialog::getSaveFileName(GetWidget(), ToQString(Text(1163809)), QString(),
                                                      QStringLiteral("PNG (*.png);;SVG (*.svg)"));
    // An empty path means the file dialog was cancelled, which is no error and gets no message.
    if (pfad.isEmpty()) return;
    if (!SpeichereBild(pfad)) AfxMessageBox(Text(1163810), MB_OK | MB_ICONEXCLAMATION);
}
