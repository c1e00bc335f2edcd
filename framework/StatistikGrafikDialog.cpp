/*
 * Shows up to six data series over a shared x axis in a modal-style dialog with buttons to save
 * the picture, confirm or cancel. The long constructor copies the caller's arrays and captions,
 * and OnInitDialog later builds the graph view from those copies. The captions do more than label:
 * they decide whether two or six curves are drawn. Saving needs the view, so it can succeed only
 * after OnInitDialog has run.
 */
#include "framework/StatistikGrafikDialog.h"

#include "platform/UiServices.h"
#include "platform/ui/GraphView.h"
#include "platform/ui/QtText.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Strips the square brackets from a unit, so "[mm]" becomes "mm" before it is stored as an axis
// caption.
UxString OhneKlammern(UxString text)
{
    text.RemoveChars("[]");
    return text;
}

} // namespace

CStatistikGrafikDialog::CStatistikGrafikDialog(CWnd* parent) : CDialog(IDD_STATISTIKGRAFIK, parent)
{
    GetWidget()->setWindowTitle(ToQString(UxString(1101501u)));
}

// A negative n counts as no points. Each array that is passed must hold at least n values; they
// are copied, so the caller may release them afterwards. The last parameter is ignored.
CStatistikGrafikDialog::CStatistikGrafikDialog(CWnd* parent, int n, const double* x, const double* y1, const double* y2,
                                               const double* y3, const double* y4, const double* y5, const double* y6,
                                               const UxString& c1, const UxString& c2, const UxString& c3,
                                               const UxString& c4, const UxString& c5, const UxString& c6,
                                               const UxString& xTitel, const UxString& xEinheit, const UxString& yTitel,
                                               const UxString& yEinheit, int xWert, int yWert, int)
    : CDialog(IDD_STATISTIKGRAFIK, parent), m_nPunkte(std::max(0, n)), m_iXWert(xWert), m_iYWert(yWert),
      m_caption{c1, c2, c3, c4, c5, c6, xTitel, OhneKlammern(xEinheit), yTitel, OhneKlammern(yEinheit)}
{
    GetWidget()->setWindowTitle(ToQString(UxString(1101501u)));
    const double* quellen[7] = {x, y1, y2, y3, y4, y5, y6};
    // A null source becomes n zeros, so each series has m_nPunkte entries and the point loop can
    // index them without checking.
    for (size_t i = 0; i < 7; ++i)
        if (quellen[i]) m_daten[i].assign(quellen[i], quellen[i] + m_nPunkte);
        else m_daten[i].assign(static_cast<size_t>(m_nPunkte), 0.0);
}

CStatistikGrafikDialog::~CStatistikGrafikDialog() = default;

// The choice rests on comparing captions with the resource texts, so a caller has to pass exactly
// those texts to get the two-curve form.
bool CStatistikGrafikDialog::IsZweiKurven() const
{
    const UxString einstau(IDS_EINSTAUVERHALTEN), regenspende(IDS_REGENSPENDE), deckgrad(IDS_DECKGRAD);
    return (m_caption[0] == einstau && m_caption[1] == regenspende && m_caption[2] == einstau) ||
           m_caption[0] == deckgrad;
}

bool CStatistikGrafikDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pView = std::make_unique<CGraphView>();
    CGraphView& view = *m_pView;
    view.SetAxisProps(m_caption[6], m_caption[7], m_iXWert, 1, 1);
    view.SetAxisProps(m_caption[8], m_caption[9], m_iYWert, 0, 1);

    QWidget* w = GetWidget();
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(view.GetWidget(), 1);
    auto* knoepfe = new QHBoxLayout();
    auto* speichern = new QPushButton(ToQString(UxString(1101504u)), w);
    auto* ok = new QPushButton(ToQString(UxString(1101502u)), w);
    ok->setObjectName(DlgItemName(IDOK));
    ok->setDefault(true);
    auto* abbruch = new QPushButton(ToQString(UxString(1101503u)), w);
    abbruch->setObjectName(DlgItemName(IDCANCEL));
    knoepfe->addWidget(speichern);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
    // The dialog widget is the context object, so the connections end with it and the captured
    // this is not used after that.
    QObject::connect(speichern, &QPushButton::clicked, w, [this] { OnSpeichern(); });
    QObject::connect(ok, &QPushButton::clicked, w, [this] { OnOK(); });
    QObject::connect(abbruch, &QPushButton::clicked, w, [this] { OnCancel(); });
    w->resize(640, 420);

    // Which data go into which curve, in the order the curves are added.
    std::vector<std::pair<int, COLORREF>> kurven;
    // Here series 3 to 6 are neither drawn nor counted in the y range, and the first caption
    // replaces the window title.
    if (IsZweiKurven()) {
        SetWindowText(m_caption[0]);
        kurven = {{2, RGB(0, 255, 0)}, {1, RGB(255, 0, 0)}};
    } else {
        kurven = {{1, RGB(255, 0, 0)},   {2, RGB(125, 125, 0)}, {3, RGB(0, 255, 0)},
                  {4, RGB(0, 0, 255)},   {5, RGB(255, 0, 255)}, {6, RGB(0, 255, 255)}};
    }
    std::vector<int> nummern;
    // Series numbers start at 1 because m_daten[0] holds x; series 2 thus reads m_daten[2] but
    // takes its caption from m_caption[1].
    for (const auto& [reihe, farbe] : kurven)
        nummern.push_back(view.AddGraph(farbe, m_caption[static_cast<size_t>(reihe - 1)], 1, 1, 0));
    // Points in the order of the data: series 1 first.
    std::vector<size_t> reihenfolge(kurven.size());
    for (size_t i = 0; i < kurven.size(); ++i) reihenfolge[i] = i;
    // Sorts positions, not the curves, so nummern still matches kurven. With two curves the order
    // becomes 1, 0: series 1 gets its points first although its graph was added second.
    std::sort(reihenfolge.begin(), reihenfolge.end(), [&](size_t a, size_t b) { return kurven[a].first < kurven[b].first; });
    double groesster = 0.0;
    for (size_t k : reihenfolge) {
        // A negative number means the graph was not added; its values then stay out of the maximum
        // too.
        if (nummern[k] < 0) continue;
        const auto& y = m_daten[static_cast<size_t>(kurven[k].first)];
        for (int i = 0; i < m_nPunkte; ++i) {
            view.AddPoint(nummern[k], m_daten[0][static_cast<size_t>(i)], y[static_cast<size_t>(i)], 1, 1, -1);
            groesster = std::max(groesster, y[static_cast<size_t>(i)]);
        }
    }
    // Without points the axis ends where it starts.
    const double xEnde = m_nPunkte > 0 ? m_daten[0][static_cast<size_t>(m_nPunkte - 1)] : 0.0;
    // The y axis starts at 0 and leaves a tenth of headroom: a largest value of 50 gives 55. The x
    // axis ends at the last point, so x values are expected in ascending order.
    view.SetGraphWorldCoords(0.0, xEnde, 0.0, 1.1 * groesster, 1);
    return true;
}

void CStatistikGrafikDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

// Returns false while there is no view yet.
bool CStatistikGrafikDialog::SpeichereBild(const QString& pfad) const { return m_pView && m_pView->SaveImage(pfad); }

void CStatistikGrafikDialog::OnSpeichern()
{
    const QString pfad = QFileDialog::getSaveFileName(GetWidget(), ToQString(UxString(1101504u)), QString(),
                                                      QStringLiteral("PNG (*.png);;SVG (*.svg)"));
    // An empty path means the user cancelled, which is not reported as an error.
    if (pfad.isEmpty()) return;
    if (!SpeichereBild(pfad)) AfxMessageBox(UxString(1101505u), MB_OK | MB_ICONEXCLAMATION);
}
