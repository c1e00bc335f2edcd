/*
 * Lets the user pick a cell of a rain map with the mouse and takes the cell's values into a design
 * rain held by the dialog. Mouse events reach the scroll area, which passes them to the map view;
 * the view turns the pixel into a cell and asks the form, which tries the cell on the design rain.
 * Map view, form and dialog reach each other through plain pointers set in the dialog's
 * constructor. Zoom and scroll position live in the map view, and the scroll bars are kept in step
 * with them.
 */
#include "framework/KostraDialog.h"

#include "base/ui/DDX.h"
#include "framework/KostraStaedte.h"
#include "model/rain/KostraKarten.h"
#include "platform/UiServices.h"
#include "platform/ui/QtDC.h"
#include "platform/ui/QtText.h"

#include "ui_KostraForm.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

UINT Tasten(Qt::KeyboardModifiers m)
{
    UINT flags = 0;
    if (m & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (m & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

CPoint Punkt(const QPoint& p) { return {p.x(), p.y()}; }

} // namespace

int WaehleKostraZelle(CBemessungsregen& regen, int spalte, int zeile, bool melden)
{
    // The lookup is tried first, so that a refused cell leaves the design rain as it was.
    std::array<double, KOSTRA_ANZ_KARTEN> werte{};
    CString fehler;
    // The array only receives the result of the trial. On success the rain loads its values
    // itself, and its cell must be set before that, because GetKostraDaten is given none.
    if (!KostraKlassenwerte(spalte, zeile, werte, fehler)) {
        if (melden) AfxMessageBox(fehler, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    regen.SetKostraZelle(spalte, zeile);
    regen.GetKostraDaten();
    return 1;
}

// ---- CKostraGrafikView ----

class CKostraGrafikView::Widget : public QAbstractScrollArea {
public:
    explicit Widget(CKostraGrafikView* owner) : owner_(owner)
    {
        // Without tracking, moves would arrive only while a button is held, and the form could not
        // show the cell under the mouse.
        viewport()->setMouseTracking(true);
        viewport()->setCursor(Qt::CrossCursor);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (syncing_) return;
            owner_->m_ptScroll.x = v;
            viewport()->update();
        });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (syncing_) return;
            owner_->m_ptScroll.y = v;
            viewport()->update();
        });
    }

    // Scroll bars after a change of the factor or the position.
    void sync()
    {
        // setRange and setValue emit valueChanged. When the new range is smaller than the old
        // value, setRange would write the cut value into m_ptScroll before setValue has read it,
        // so the handlers stay silent meanwhile.
        syncing_ = true;
        const CSize karte = owner_->GetKartenGroesse();
        const CSize view = owner_->m_szView;
        // A map of 1000 in a view of 400 scrolls from 0 to 600; a map smaller than the view gives
        // the range 0 to 0.
        horizontalScrollBar()->setRange(0, std::max(0, karte.cx - view.cx));
        verticalScrollBar()->setRange(0, std::max(0, karte.cy - view.cy));
        horizontalScrollBar()->setPageStep(std::max(1, view.cx));
        verticalScrollBar()->setPageStep(std::max(1, view.cy));
        horizontalScrollBar()->setValue(owner_->m_ptScroll.x);
        verticalScrollBar()->setValue(owner_->m_ptScroll.y);
        syncing_ = false;
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        owner_->SetViewSize({viewport()->width(), viewport()->height()});
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Qt::white);
        painter.translate(-owner_->m_ptScroll.x, -owner_->m_ptScroll.y);
        {
            CQtDC dc(painter);
            owner_->OnDraw(&dc);
        }
        // The zoom rectangle is held in view pixels, as the mouse reports them, so the shift by
        // the scroll position is taken back first.
        painter.resetTransform();
        const CRect r = owner_->GetZoomRechteck();
        if (!r.IsRectEmpty()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.left, r.top, r.Width(), r.Height());
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) owner_->OnLButtonDown(Tasten(e->modifiers()), Punkt(e->position().toPoint()));
    }
    void mouseMoveEvent(QMouseEvent* e) override { owner_->OnMouseMove(Tasten(e->modifiers()), Punkt(e->position().toPoint())); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) owner_->OnLButtonUp(Tasten(e->modifiers()), Punkt(e->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            owner_->OnLButtonDblClk(Tasten(e->modifiers()), Punkt(e->position().toPoint()));
    }

private:
    CKostraGrafikView* owner_;
    bool syncing_ = false;
};

CKostraGrafikView::CKostraGrafikView() : m_pWidget(std::make_unique<Widget>(this))
{
    m_pWidget->resize(m_szView.cx, m_szView.cy);
}

CKostraGrafikView::~CKostraGrafikView() = default;

QWidget* CKostraGrafikView::GetWidget() const { return m_pWidget.get(); }

int CKostraGrafikView::SetZoom(double zoom)
{
    // A factor out of range is clamped below and counts as taken; one that is no positive finite
    // number is refused with 0, and then nothing has changed.
    if (!std::isfinite(zoom) || zoom <= 0.0) return 0;
    // What stands in the middle of the view stays there (the map's middle where the map is
    // smaller than the view): a zoom that kept the scroll position, or doubled it, moved the
    // view towards the map's top-left corner.
    const CSize karte = GetKartenGroesse();
    const double mitteX = karte.cx < m_szView.cx ? karte.cx / 2.0 : m_ptScroll.x + m_szView.cx / 2.0;
    const double mitteY = karte.cy < m_szView.cy ? karte.cy / 2.0 : m_ptScroll.y + m_szView.cy / 2.0;
    const double alt = m_fZoom;
    m_fZoom = std::clamp(zoom, KOSTRA_ZOOM_MIN, KOSTRA_ZOOM_MAX);
    // The ratio is formed after clamping, so at a limit it is 1 and the view stays. With scroll
    // 100, a view width of 400 and a doubled factor, the middle moves from 300 to 600, and the new
    // scroll position is 600 - 200 = 400.
    const double f = m_fZoom / alt;
    ScrollToPosition({static_cast<int>(std::lround(mitteX * f - m_szView.cx / 2.0)),
                      static_cast<int>(std::lround(mitteY * f - m_szView.cy / 2.0))});
    return 1;
}

CSize CKostraGrafikView::GetKartenGroesse() const
{
    return {static_cast<int>(KOSTRA_KARTE_BREITE * m_fZoom), static_cast<int>(KOSTRA_KARTE_HOEHE * m_fZoom)};
}

void CKostraGrafikView::ScrollToPosition(CPoint position)
{
    // Limits the position to the map, which means 0 when the map fits into the view, and then lets
    // the scroll bars follow.
    const CSize karte = GetKartenGroesse();
    m_ptScroll.x = std::clamp(position.x, 0, std::max(0, karte.cx - m_szView.cx));
    m_ptScroll.y = std::clamp(position.y, 0, std::max(0, karte.cy - m_szView.cy));
    if (m_pWidget) m_pWidget->sync();
}

void CKostraGrafikView::SetViewSize(CSize size)
{
    m_szView = size;
    ScrollToPosition(m_ptScroll);
}

// A cell is 10 map pixels wide at factor 1: pixel 250 at factor 2 gives 12.5 and so cell 12. The
// cast cuts towards zero, so pixel -5 gives cell 0 too, which is why GetZelle checks the sign of
// the pixel itself.
int CKostraGrafikView::GetKoor(int pixel) const { return static_cast<int>(pixel / m_fZoom * 0.1); }

bool CKostraGrafikView::GetZelle(CPoint punkt, int& spalte, int& zeile) const
{
    const int x = m_ptScroll.x + punkt.x;
    const int y = m_ptScroll.y + punkt.y;
    const CSize karte = GetKartenGroesse();
    // Filled even when the answer is false; OnMouseMove passes them on without asking whether the
    // cell exists.
    spalte = GetKoor(x);
    zeile = GetKoor(y);
    // Beside the drawn map there is no cell, even where the division would give one.
    return x >= 0 && y >= 0 && x < karte.cx && y < karte.cy && spalte < KOSTRA_BREITE && zeile < KOSTRA_HOEHE;
}

CPoint CKostraGrafikView::GetStadtPosition(int index) const
{
    if (index < 0 || index >= KOSTRA_ANZ_STAEDTE) return {};
    const CKostraStadt& s = aKostraStaedte_g[static_cast<size_t>(index)];
    return {static_cast<int>(s.m_iX * m_fZoom), static_cast<int>(s.m_iY * m_fZoom)};
}

void CKostraGrafikView::ZoomIn() { SetZoom(m_fZoom * 2.0); }

void CKostraGrafikView::ZoomOut() { SetZoom(m_fZoom / 2.0); }

void CKostraGrafikView::ZoomOrg()
{
    m_fZoom = KOSTRA_ZOOM_START;
    ScrollToPosition(m_ptScroll);
}

int CKostraGrafikView::WaehleZelle(CPoint punkt, bool melden)
{
    int spalte = 0, zeile = 0;
    if (!GetZelle(punkt, spalte, zeile)) {
        if (melden) AfxMessageBox(IDS_KOSTRA_AUSSERHALB_KARTE, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (!m_pForm) return 0;
    const int ok = m_pForm->GetKostraWerte(spalte, zeile, melden);
    // Done after a refusal as well, so that the fields show the cell the design rain still holds.
    m_pForm->UpdateData(false);
    return ok;
}

void CKostraGrafikView::OnLButtonDown(UINT flags, CPoint punkt)
{
    // A drag to zoom or move starting on the sea or beside the map is no mistake to report.
    const bool ziehen = (flags & (MK_CONTROL | MK_SHIFT)) != 0;
    // A press picks the cell even when it begins a drag; only the message is held back then.
    WaehleZelle(punkt, !ziehen);
    // 1 draws a zoom rectangle, 2 moves the map; with both keys held Control wins. A drag already
    // running keeps its mode.
    if (m_iDrag == 0) {
        if (flags & MK_CONTROL) m_iDrag = 2;
        else if (flags & MK_SHIFT) m_iDrag = 1;
    }
    m_ptDown = m_ptLast = punkt;
    Invalidate();
}

void CKostraGrafikView::OnMouseMove(UINT, CPoint punkt)
{
    int spalte = 0, zeile = 0;
    GetZelle(punkt, spalte, zeile);
    if (m_pForm) {
        m_pForm->SetMaus(spalte, zeile);
        m_pForm->UpdateData(false);
    }
    if (m_iDrag == 2) {
        const CSize d = punkt - m_ptLast;
        // The map follows the hand: a mouse step of 10 to the right takes 10 from the scroll
        // position.
        ScrollToPosition({m_ptScroll.x - d.cx, m_ptScroll.y - d.cy});
    }
    m_ptLast = punkt;
    if (m_iDrag == 1) Invalidate();
}

CRect CKostraGrafikView::GetZoomRechteck() const
{
    if (m_iDrag != 1) return {};
    CRect r(m_ptDown, m_ptLast);
    r.NormalizeRect();
    return r;
}

void CKostraGrafikView::OnLButtonUp(UINT, CPoint punkt)
{
    const int modus = m_iDrag;
    m_iDrag = 0;
    if (modus == 1) {
        m_ptLast = punkt;
        const double dx = std::abs(m_ptLast.x - m_ptDown.x);
        const double dy = std::abs(m_ptLast.y - m_ptDown.y);
        // A rectangle of no size in both directions is a click, not a zoom; with one side
        // of no size the other side's factor holds.
        if (dx > 0.0 || dy > 0.0) {
            // The factor is the size of the drawn map over that of the rectangle, and the smaller
            // one is taken. A map of 800 by 1000 and a rectangle of 200 by 500 give 4 and 2, so
            // the zoom doubles. HUGE_VAL keeps a side of no size from winning the minimum.
            const double fx = dx > 0.0 ? KOSTRA_KARTE_BREITE * m_fZoom / dx : HUGE_VAL;
            const double fy = dy > 0.0 ? KOSTRA_KARTE_HOEHE * m_fZoom / dy : HUGE_VAL;
            const double alt = m_fZoom;
            // Saved because SetZoom itself moves the scroll position to keep the middle in place.
            const CPoint scroll = m_ptScroll;
            const CPoint oben(std::min(m_ptDown.x, m_ptLast.x), std::min(m_ptDown.y, m_ptLast.y));
            if (SetZoom(m_fZoom * std::min(fx, fy))) {
                const double f = m_fZoom / alt; // as clamped
                // Brings the rectangle's upper left corner to that of the view, as far as the map
                // reaches: scroll 100 and corner 50 at a ratio of 2 give 300.
                ScrollToPosition({static_cast<int>((scroll.x + oben.x) * f), static_cast<int>((scroll.y + oben.y) * f)});
            }
        }
    } else if (modus == 2) {
        const CSize d = punkt - m_ptLast;
        ScrollToPosition({m_ptScroll.x - d.cx, m_ptScroll.y - d.cy});
        m_ptLast = punkt;
    }
    Invalidate();
}

void CKostraGrafikView::OnLButtonDblClk(UINT, CPoint punkt)
{
    // Qt sends the second press of a double click as this event instead of a press, so the cell is
    // chosen here again. A refused cell keeps the dialog open; a taken one goes the way of the OK
    // button, with its check of the factor.
    if (!WaehleZelle(punkt, true)) return;
    if (m_pDialog) m_pDialog->OnOK();
}

const std::vector<std::uint32_t>& CKostraGrafikView::KartenPixel()
{
    if (!m_pixel.empty()) return m_pixel;
    // The first class map shows the outline of the data area and its depth classes.
    CKostraKartenQuelle& quelle = KostraEingebetteteKarten();
    std::vector<std::uint32_t> pixel(static_cast<size_t>(KOSTRA_BREITE) * KOSTRA_HOEHE, 0xFFFFFFu);
    for (int y = 0; y < KOSTRA_HOEHE; ++y)
        for (int x = 0; x < KOSTRA_BREITE; ++x) {
            KostraFarbe f;
            CString fehler;
            // The colours are collected in a local buffer, so a failure part way leaves m_pixel
            // empty: OnDraw then leaves out the map, and the next call tries again.
            if (!quelle.GetFarbe(0, x, y, f, fehler)) return m_pixel;
            // Packed as 0xRRGGBB, row after row: 255, 128, 0 becomes 0xFF8000.
            pixel[static_cast<size_t>(y) * KOSTRA_BREITE + x] = (std::uint32_t(f.r) << 16) | (std::uint32_t(f.g) << 8) | f.b;
        }
    m_pixel = std::move(pixel);
    return m_pixel;
}

void CKostraGrafikView::OnDraw(CDC* dc)
{
    const CSize karte = GetKartenGroesse();
    const CRect bereich(0, 0, karte.cx, karte.cy);
    const auto& pixel = KartenPixel();
    if (!pixel.empty()) dc->StretchPixels(bereich, KOSTRA_BREITE, KOSTRA_HOEHE, pixel);
    CFont font;
    // The height is not scaled with the zoom, so the names keep their size while the towns move
    // apart.
    font.CreateFont(14, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* alt = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(64, 64, 64));
    for (int i = 0; i < KOSTRA_ANZ_STAEDTE; ++i) {
        const CPoint p = GetStadtPosition(i);
        if (bereich.PtInRect(p)) dc->TextOut(p.x, p.y, aKostraStaedte_g[static_cast<size_t>(i)].m_strName);
    }
    // The old font goes back before the local one is destroyed at the end of the function.
    dc->SelectObject(alt);
    // The chosen cell, so the user sees what OK takes over.
    if (m_pForm && m_pForm->GetRegen()) {
        const CBemessungsregen& regen = *m_pForm->GetRegen();
        // Cell 12 at factor 2 spans pixels 240 to 260; the extra 1 below is there because
        // Rectangle leaves out its right and bottom edge.
        const double zelle = 10.0 * m_fZoom;
        CPen stift(PS_SOLID, 2, RGB(0, 0, 0));
        CBrush leer;
        leer.CreateNullBrush();
        CPen* altStift = dc->SelectObject(&stift);
        CBrush* altPinsel = dc->SelectObject(&leer);
        dc->Rectangle(static_cast<int>(regen.GetKostraX() * zelle), static_cast<int>(regen.GetKostraY() * zelle),
                      static_cast<int>((regen.GetKostraX() + 1) * zelle) + 1, static_cast<int>((regen.GetKostraY() + 1) * zelle) + 1);
        dc->SelectObject(altStift);
        dc->SelectObject(altPinsel);
    }
}

void CKostraGrafikView::Invalidate()
{
    if (m_pWidget) m_pWidget->viewport()->update();
}

// ---- CKostraFormView ----

CKostraFormView::CKostraFormView() : ui_(std::make_unique<Ui::KostraForm>())
{
    // The widget starts without a parent, and the destructor deletes it. It is also the context of
    // the connections below, which end with it.
    SetWidget(new QWidget());
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    QObject::connect(ui_->id10101, &QPushButton::clicked, GetWidget(), [this] { OnZoomin(); });
    QObject::connect(ui_->id10102, &QPushButton::clicked, GetWidget(), [this] { OnZoomout(); });
    QObject::connect(ui_->id10103, &QPushButton::clicked, GetWidget(), [this] { OnZoomorg(); });
    QObject::connect(ui_->id10029, &QLineEdit::editingFinished, GetWidget(), [this] { OnKillfocusEditFaktor(); });
}

CKostraFormView::~CKostraFormView() { delete GetWidget(); }

void CKostraFormView::DoDataExchange(CDataExchange* pDX)
{
    CDialogWnd::DoDataExchange(pDX);
    DDX_Text(pDX, 10024, m_iSpalte, "%5d");
    DDX_Text(pDX, 10026, m_iZeile, "%5d");
    if (m_pRegen) {
        // Local copies, so a save leaves the design rain's chosen cell alone.
        int x = m_pRegen->GetKostraX();
        int y = m_pRegen->GetKostraY();
        DDX_Text(pDX, 10025, x, "%5d");
        DDX_Text(pDX, 10027, y, "%5d");
    }
    if (m_pGrafik) {
        double zoom = m_pGrafik->GetZoom();
        DDX_Text(pDX, 10029, zoom, "%7.2lf");
        if (pDX->m_bSaveAndValidate && !m_pGrafik->SetZoom(zoom)) {
            UxString text(IDS_KOSTRA_ZOOM_UNGUELTIG);
            pDX->PrepareCtrl(10029);
            MyDDVErrorMessage(pDX, text, MB_ICONEXCLAMATION);
        }
    }
}

int CKostraFormView::GetKostraWerte(int spalte, int zeile, bool melden)
{
    if (!m_pRegen) return 0;
    return WaehleKostraZelle(*m_pRegen, spalte, zeile, melden);
}

void CKostraFormView::OnZoomin()
{
    if (m_pGrafik) m_pGrafik->ZoomIn();
    // The button changes the map view alone; the field then has to show the factor as clamped.
    UpdateData(false);
}

void CKostraFormView::OnZoomout()
{
    if (m_pGrafik) m_pGrafik->ZoomOut();
    UpdateData(false);
}

void CKostraFormView::OnZoomorg()
{
    if (m_pGrafik) m_pGrafik->ZoomOrg();
    UpdateData(false);
}

bool CKostraFormView::OnKillfocusEditFaktor()
{
    // The chosen cell is shown, not typed: only the factor goes back.
    // The box of a refusal takes the keys from the field: that is no second leaving of it.
    if (!m_pGrafik || m_bVerwerfen || m_bPruefung) return true;
    m_bPruefung = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{m_bPruefung};
    // A save exchange for this single field, not UpdateData(true), which would read the other
    // fields as well.
    CDataExchange dx(this, true);
    double zoom = m_pGrafik->GetZoom();
    bool ok = true;
    try {
        DDX_Text(&dx, 10029, zoom, "%7.2lf");
        if (!m_pGrafik->SetZoom(zoom)) {
            UxString text(IDS_KOSTRA_ZOOM_UNGUELTIG);
            dx.PrepareCtrl(10029);
            MyDDVErrorMessage(&dx, text, MB_ICONEXCLAMATION);
        }
    } catch (const CUserException&) {
        ok = false;
    }
    // Writes back the factor in force: the typed one, the clamped one or, after a refusal, the
    // previous one.
    UpdateData(false);
    m_pGrafik->Invalidate();
    m_bAbgelehnt = false;
    if (!ok) {
        // The factor kept stands marked, so that what is typed next replaces it.
        if (auto* feld = qobject_cast<QLineEdit*>(GetDlgItem(10029))) feld->selectAll();
        m_bAbgelehnt = true;
        // The mark lasts until the event loop runs again. Enter in the field first ends the
        // editing and then presses the default button within one key event; FaktorGenommen sees
        // the mark and refuses OK without a second message.
        QTimer::singleShot(0, GetWidget(), [this] { m_bAbgelehnt = false; });
    }
    return ok;
}

bool CKostraFormView::FaktorGenommen() { return !m_bAbgelehnt && OnKillfocusEditFaktor(); }

// ---- CKostraDialog ----

CKostraDialog::CKostraDialog(CWnd* parent) : CDialog(IDD_KOSTRA_DIALOG, parent)
{
    m_regen.Init1();
    // The panes keep plain pointers to one another and to m_regen; these are members of this
    // object, so the wiring holds until it is destroyed.
    m_grafik.SetForm(&m_form);
    m_grafik.SetDialog(this);
    m_form.SetGrafik(&m_grafik);
    m_form.SetRegen(&m_regen);

    QWidget* w = GetWidget();
    w->setWindowTitle(ToQString(UxString(1100701u)));
    auto* layout = new QVBoxLayout(w);
    auto* splitter = new QSplitter(Qt::Horizontal, w);
    splitter->addWidget(m_grafik.GetWidget());
    splitter->addWidget(m_form.GetWidget());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setChildrenCollapsible(false);
    // The bar stays where it is.
    splitter->handle(1)->setEnabled(false);
    layout->addWidget(splitter, 1);
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch();
    auto* ok = new QPushButton(ToQString(UxString(1100702u)), w);
    ok->setObjectName(DlgItemName(IDOK));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(ToQString(UxString(1100703u)), w);
    abbrechen->setObjectName(DlgItemName(IDCANCEL));
    // A click leaves the focus in the field: OK checks the factor itself, Abbrechen drops it.
    for (QPushButton* knopf : {ok, abbrechen}) knopf->setFocusPolicy(Qt::TabFocus);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
    QObject::connect(ok, &QPushButton::clicked, w, [this] { OnOK(); });
    QObject::connect(abbrechen, &QPushButton::clicked, w, [this] { OnCancel(); });
    w->resize(620, 560);
}

CKostraDialog::~CKostraDialog()
{
    // The panes belong to this object, not to the dialog's widget.
    m_grafik.GetWidget()->setParent(nullptr);
    // With no parent left, each pane is deleted by its own member and not by Qt along with the
    // splitter.
    m_form.GetWidget()->setParent(nullptr);
}

bool CKostraDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_form.UpdateData(false);
    return true;
}

void CKostraDialog::OnOK()
{
    // A factor the field refuses keeps the dialog open with the keys in the field.
    if (!m_form.FaktorGenommen()) return;
    AfxMessageBox(IDS_KOSTRA_PLANUNGSHINWEIS, MB_OK);
    EndDialog(IDOK);
}

void CKostraDialog::OnCancel()
{
    // Comes before closing, which takes the focus from the field and could otherwise have the
    // dropped factor checked.
    m_form.Verwerfen();
    CDialog::OnCancel();
}
