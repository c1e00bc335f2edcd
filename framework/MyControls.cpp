/*
 * Puts colours, fonts, input filters and drawing of classic dialog controls onto Qt widgets.
 * Setters of the coloured label, check box and edit store a value in the object and then call
 * Anwenden, which pushes the stored state to the widget; with no widget yet it does nothing, and
 * OnAttach calls it again later. Events arrive through WidgetEvent, where true means the event is
 * used up and false leaves it to the widget. Clicked links go through one opener shared by the
 * whole process, which can be exchanged.
 */
#include "framework/MyControls.h"

#include "platform/Process.h"
#include "platform/Resources.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtDC.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The function-local static is built on first use, so the opener exists whenever a label or
// SetLinkOeffner asks for it. A returned reference lets SetLinkOeffner overwrite it in place.
LinkOeffner& Oeffner()
{
    // The address is an argument of its own and not part of a command line, so characters such as
    // & or ; in it have no special meaning.
    static LinkOeffner oeffner = [](const std::string& adresse) {
        return platform::StartProcess({"xdg-open", adresse}, false) == 0;
    };
    return oeffner;
}

QColor Farbe(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Gives the single byte a key types, or 0 for keys with no text (arrows), with several characters,
// or with one that takes more than one byte as CString. The cast to unsigned char keeps bytes
// above 127 from turning into huge values.
unsigned ZeichenVon(const QKeyEvent* key)
{
    const QString t = key->text();
    if (t.size() != 1) return 0;
    const CString c = FromQString(t);
    return c.GetLength() == 1 ? static_cast<unsigned char>(c.GetAt(0)) : 0;
}

} // namespace

LinkOeffner SetLinkOeffner(LinkOeffner oeffner)
{
    // Copied before the assignment, so that the caller can put the former opener back.
    LinkOeffner alt = Oeffner();
    Oeffner() = std::move(oeffner);
    return alt;
}

bool IstWebAdresse(const CString& text)
{
    const std::string t = text.str();
    const bool schema = t.rfind("http://", 0) == 0 || t.rfind("https://", 0) == 0;
    if (!schema || t.size() <= 8) return false;
    // No blanks or control characters: one address, one argument.
    return std::none_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// ---- CFarbText ----

CFarbText::CFarbText()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_crBk(GetSysColor(COLOR_BTNFACE)), m_crFlash(GetSysColor(COLOR_BTNFACE))
{
    m_font.face = "Sans Serif";
    m_font.height = -11;
}

// Defined here because the header only declares QTimer, and unique_ptr needs the full type to
// delete it. The timer goes with the object, so its callback cannot reach a destroyed one.
CFarbText::~CFarbText() = default;

// A background flash starts with phase false and so shows the flash colour at once. Both colours
// begin as the button face, so the flash becomes visible once they differ.
COLORREF CFarbText::GetShownBkColor() const { return m_iFlashArt == 2 && !m_bPhase ? m_crFlash : m_crBk; }

void CFarbText::Anwenden()
{
    QWidget* w = Widget();
    if (!w) return;
    QPalette pal = w->palette();
    // Labels draw their text with WindowText and buttons with ButtonText; both are set because
    // this code serves both kinds.
    pal.setColor(QPalette::WindowText, Farbe(m_crText));
    pal.setColor(QPalette::ButtonText, Farbe(m_crText));
    pal.setColor(QPalette::Window, Farbe(GetShownBkColor()));
    w->setPalette(pal);
    // Without this Qt does not fill a child widget with its own Window colour.
    w->setAutoFillBackground(true);
    w->setFont(platform::ToQFont(m_font, w));
    w->update();
}

// Ends a running flash before starting another. The order matters: a text flash may be in its
// blank phase, and saving the text before restoring it would keep the empty string for good.
void CFarbText::Flash(bool on, int art)
{
    if (m_bFlashing) {
        if (m_iFlashArt == 1) SetzeText(m_strGespeichert);
        if (m_timer) m_timer->stop();
        m_bFlashing = false;
        m_iFlashArt = 0;
    }
    if (on) {
        if (art == 1) m_strGespeichert = Text();
        m_bPhase = false;
        m_bFlashing = true;
        m_iFlashArt = art;
        // Made once and reused, so the timeout is connected a single time and one tick flips the
        // phase once.
        if (!m_timer) {
            m_timer = std::make_unique<QTimer>();
            QObject::connect(m_timer.get(), &QTimer::timeout, [this] { OnTimer(); });
        }
        m_timer->start(500);
    }
    Anwenden();
}

void CFarbText::OnTimer()
{
    if (!m_bFlashing) return;
    m_bPhase = !m_bPhase;
    // The text shows for the first 500 ms, is blank for the next 500 ms, and so on.
    if (m_iFlashArt == 1) SetzeText(m_bPhase ? CString() : m_strGespeichert);
    Anwenden();
}

// Works on widgets derived from QFrame, such as labels; a check box is not one and stays as it is.
// SetBorder writes the same frame style, so the later call wins, and false in either removes the
// frame.
template <class Basis>
CFarbTextControl<Basis>& CFarbTextControl<Basis>::SetSunken(bool on)
{
    if (auto* f = qobject_cast<QFrame*>(this->GetWidget())) f->setFrameStyle(on ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    return *this;
}

template <class Basis>
CFarbTextControl<Basis>& CFarbTextControl<Basis>::SetBorder(bool on)
{
    if (auto* f = qobject_cast<QFrame*>(this->GetWidget())) f->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    return *this;
}

// The two members above are defined here and not in the header, so other files can link them only
// for the bases listed; a new base needs its own line.
template class CFarbTextControl<CStatic>;
template class CFarbTextControl<CButton>;

// ---- CMyStatic ----

CMyStatic& CMyStatic::SetLink(bool link)
{
    m_bLink = link;
    return *this;
}

// Changes the pointer only; whether a click opens anything depends on SetLink.
CMyStatic& CMyStatic::SetLinkCursor(bool handCursor)
{
    if (QWidget* w = GetWidget()) {
        if (handCursor) w->setCursor(Qt::PointingHandCursor);
        else w->unsetCursor();
    }
    return *this;
}

bool CMyStatic::OnLButtonDown()
{
    const CString text = GetWindowText();
    if (!m_bLink || !IstWebAdresse(text)) return false;
    // An empty opener may have been installed, and calling an empty std::function would throw.
    return Oeffner() && Oeffner()(text.str());
}

bool CMyStatic::WidgetEvent(QEvent* event)
{
    // The result is dropped, so the label still receives the press.
    if (event->type() == QEvent::MouseButtonPress) OnLButtonDown();
    return false;
}

// ---- CMyEdit ----

CMyEdit::CMyEdit() : m_crBk(GetSysColor(COLOR_WINDOW)), m_crText(GetSysColor(COLOR_WINDOWTEXT)) {}

CMyEdit::~CMyEdit() = default;

void CMyEdit::Anwenden()
{
    QWidget* w = GetWidget();
    if (!w) return;
    QPalette pal = w->palette();
    // Input fields paint with the Base and Text roles, unlike the labels above with Window and
    // WindowText.
    pal.setColor(QPalette::Base, Farbe(m_crBk));
    pal.setColor(QPalette::Text, Farbe(m_crText));
    w->setPalette(pal);
    if (m_pFont) w->setFont(platform::ToQFont(*m_pFont, w));
    w->update();
}

COLORREF CMyEdit::SetBkColor(COLORREF c)
{
    const COLORREF alt = m_crBk;
    m_crBk = c;
    Anwenden();
    return alt;
}

COLORREF CMyEdit::SetTextColor(COLORREF c)
{
    const COLORREF alt = m_crText;
    m_crText = c;
    Anwenden();
    return alt;
}

// Keeps its own copy, so the caller's FontSpec may go away. Null leaves the present font alone.
void CMyEdit::setFont(const FontSpec* font)
{
    if (!font) return;
    m_pFont = std::make_unique<FontSpec>(*font);
    m_pFont->face = m_pFont->face.Left(31);
    Anwenden();
}

// The pitch and family argument has no effect; the face is cut to length in the other overload.
void CMyEdit::setFont(int height, unsigned char, const CString& face)
{
    FontSpec f;
    f.height = height;
    f.weight = 400;
    f.face = face;
    setFont(&f);
}

// Takes ownership: the mask must come from new and must not be deleted by the caller. The former
// mask is deleted, and null removes the filter.
void CMyEdit::setCustomMask(CEditMask* mask) { m_pMask.reset(mask); }

// Copies the look only. The mask has a single owner and stays with its edit, as does the menu id.
// If the other edit has no font set, this one keeps its own.
CMyEdit& CMyEdit::operator=(const CMyEdit& other)
{
    if (this == &other || (GetWidget() && GetWidget() == other.GetWidget())) return *this;
    m_crBk = other.m_crBk;
    m_crText = other.m_crText;
    if (other.m_pFont) m_pFont = std::make_unique<FontSpec>(*other.m_pFont);
    Anwenden();
    return *this;
}

bool CMyEdit::OnChar(unsigned ch)
{
    if (m_pMask && !m_pMask->Erlaubt(ch)) {
        MessageBeep(0);
        return false;
    }
    return true;
}

bool CMyEdit::WidgetEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const unsigned ch = ZeichenVon(static_cast<QKeyEvent*>(event));
    // Control characters such as Backspace (8) or Enter (13), and the 0 for keys without a
    // character, skip the filter, so editing keys work under any mask.
    return ch >= ' ' && !OnChar(ch);
}

// ---- CMyColorButton ----

bool CMyColorButton::Attach(UINT id, CDialogWnd* parent, COLORREF background, COLORREF text, COLORREF disabledText, UINT bevel)
{
    if (!SubclassDlgItem(id, parent)) return false;
    m_crBk = background;
    m_crText = text;
    m_crDisabled = disabledText;
    m_uBevel = bevel;
    Invalidate();
    return true;
}

// Positive widths look raised, negative ones sunken by swapping the two colours, and 0 gives no
// rings. For w = 3 the light greys are 255, 223, 213 and the dark ones 127, 85, 63 from the
// outside in.
std::vector<CMyColorButton::Ring> CMyColorButton::BevelFarben(int w)
{
    std::vector<Ring> ringe;
    const int n = std::abs(w);
    if (n < 1) return ringe;
    for (int i = 0; i < n; ++i) {
        COLORREF hell = 0;
        COLORREF dunkel = 0;
        if (n == 1) {
            hell = RGB(255, 255, 255);
            dunkel = RGB(128, 128, 128);
        } else {
            const int h = 63 / (i + 1) + 192;
            const int d = 255 / (i + 2);
            hell = RGB(h, h, h);
            dunkel = RGB(d, d, d);
        }
        Ring r = w > 0 ? Ring{hell, dunkel} : Ring{dunkel, hell};
        // The innermost ring of a sunken bevel gets a nearly black lower right edge: for w = -2 it
        // is 85 above and 1 below instead of 223.
        if (w < 0 && n >= 2 && i == n - 1) r.untenRechts = RGB(1, 1, 1);
        ringe.push_back(r);
    }
    return ringe;
}

void CMyColorButton::DrawItem(CDC& dc, const CRect& rect, bool focus, bool pressed, bool disabled) const
{
    const CString text = GetWindowText().Left(512);
    auto zeichne = [&](int breite, COLORREF textFarbe) {
        dc.FillSolidRect(rect, m_crBk);
        CRect r = rect;
        for (const Ring& ring : BevelFarben(breite)) {
            CPen oben(PS_SOLID, 1, ring.obenLinks);
            CPen unten(PS_SOLID, 1, ring.untenRechts);
            CPen* alt = dc.SelectObject(&oben);
            dc.MoveTo(r.left, r.top);
            dc.LineTo(r.right, r.top);
            dc.MoveTo(r.left, r.top);
            dc.LineTo(r.left, r.bottom);
            dc.SelectObject(&unten);
            // Right and bottom of the rectangle lie just outside it, so the last pixel row and
            // column are at minus 1.
            dc.MoveTo(r.left, r.bottom - 1);
            dc.LineTo(r.right, r.bottom - 1);
            dc.MoveTo(r.right - 1, r.top);
            dc.LineTo(r.right - 1, r.bottom);
            // The pens die at the end of this pass of the loop, so the former pen must be back in
            // the device context first.
            dc.SelectObject(alt);
            r.left += 1, r.top += 1, r.right -= 1, r.bottom -= 1;
        }
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(textFarbe);
        CRect t = rect;
        dc.DrawText(text, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    const int bevel = static_cast<int>(m_uBevel);
    zeichne(bevel, disabled ? m_crDisabled : m_crText);
    if (focus) {
        CRect fokus(rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4);
        // The pressed look appears only together with the focus. This second pass starts by
        // filling the whole rectangle and so covers the first one, bevel included.
        if (pressed) zeichne(-1, m_crText);
        dc.SetBkMode(TRANSPARENT);
        CPen punkte(PS_DOT, 1, RGB(0, 0, 0));
        CPen* alt = dc.SelectObject(&punkte);
        CPoint rahmen[5] = {{fokus.left, fokus.top}, {fokus.right, fokus.top}, {fokus.right, fokus.bottom},
                            {fokus.left, fokus.bottom}, {fokus.left, fokus.top}};
        dc.Polyline(rahmen, 5);
        dc.SelectObject(alt);
    }
}

bool CMyColorButton::WidgetEvent(QEvent* event)
{
    if (event->type() != QEvent::Paint) return false;
    auto* knopf = qobject_cast<QAbstractButton*>(GetWidget());
    if (!knopf) return false;
    QPainter painter(knopf);
    CQtDC dc(painter);
    DrawItem(dc, CRect(0, 0, knopf->width(), knopf->height()), knopf->hasFocus(), knopf->isDown(), !knopf->isEnabled());
    // The button is fully drawn; true keeps Qt from painting its own look over it.
    return true;
}

// ---- CSXButton ----

bool CSXButton::ladeBild(UINT id, int cx, int cy)
{
    // Nothing is stored until the image is found and decoded, so a failure keeps the former image
    // and size. The icon is set only on an attached button, so attach before loading.
    const platform::ImageResource* bild = platform::FindImage(id);
    if (!bild) return false;
    QPixmap p;
    if (!p.loadFromData(bild->data, static_cast<uint>(bild->size))) return false;
    m_cx = cx;
    m_cy = cy;
    m_bImage = true;
    if (auto* knopf = qobject_cast<QAbstractButton*>(GetWidget())) {
        // Scaled to exactly cx by cy, without keeping the proportions.
        knopf->setIcon(QIcon(p.scaled(cx, cy)));
        knopf->setIconSize(QSize(cx, cy));
    }
    return true;
}

bool CSXButton::SetIcon(UINT id, int cx, int cy) { return ladeBild(id, cx, cy); }

bool CSXButton::SetBitmap(UINT id, int cx, int cy) { return ladeBild(id, cx, cy); }

bool CSXButton::SetMaskedBitmap(UINT id, int cx, int cy, COLORREF) { return ladeBild(id, cx, cy); }

void CSXButton::SetColorTab(COLORREF color)
{
    m_bColorTab = true;
    m_crTab = color;
    Invalidate();
}

bool CSXButton::SetDefaultButton(bool on)
{
    const bool alt = m_bDefault;
    m_bDefault = on;
    if (auto* knopf = qobject_cast<QPushButton*>(GetWidget())) knopf->setDefault(on);
    return alt;
}

int CSXButton::SetImageOffset(int offset)
{
    const int alt = m_iBildAbstand;
    m_iBildAbstand = offset;
    // Offsets switch both image and text to automatic layout, while SetImagePos and SetTextPos
    // switch both to fixed positions; the last call decides.
    m_bAuto = true;
    Invalidate();
    return alt;
}

int CSXButton::SetTextOffset(int offset)
{
    const int alt = m_iTextAbstand;
    m_iTextAbstand = offset;
    m_bAuto = true;
    Invalidate();
    return alt;
}

CPoint CSXButton::SetImagePos(CPoint pos)
{
    const CPoint alt = m_ptBild;
    m_ptBild = pos;
    m_bAuto = false;
    Invalidate();
    return alt;
}

CPoint CSXButton::SetTextPos(CPoint pos)
{
    const CPoint alt = m_ptText;
    m_ptText = pos;
    m_bAuto = false;
    Invalidate();
    return alt;
}

// Example with the default offsets: client 100 x 30, image 16 x 16, text 40 x 12. The image goes
// to (4, 7); 100 - 8 - 16 - 4 - 40 leaves 32, half of it is 16, so the text starts at x = 16 + 28
// = 44 and y = 9 - 1 = 8.
CSXButton::Layout CSXButton::Anordnung(CSize client, CSize textGroesse, bool hatText, bool gedrueckt) const
{
    Layout l;
    const int versatz = gedrueckt ? 1 : 0;
    auto mitte = [](int ganz, int teil) { return (ganz - teil) / 2; };
    if (m_bAuto) {
        l.bild = hatText ? CPoint(m_iBildAbstand, mitte(client.cy, m_cy)) : CPoint(mitte(client.cx, m_cx), mitte(client.cy, m_cy));
        if (m_bImage) {
            // Text too wide for the rest starts right beside the image and runs out to the right,
            // never over the image.
            const int frei = std::max(0, (client.cx - m_iTextAbstand - m_cx - m_iBildAbstand - textGroesse.cx) / 2);
            l.text.x = frei + m_iTextAbstand + m_cx + m_iBildAbstand;
        } else {
            l.text.x = mitte(client.cx, textGroesse.cx);
        }
        l.text.y = mitte(client.cy, textGroesse.cy) - 1;
    } else {
        // In fixed layout a negative coordinate, the initial value, centres on that axis alone.
        l.bild = CPoint(m_ptBild.x < 0 ? mitte(client.cx, m_cx) : m_ptBild.x, m_ptBild.y < 0 ? mitte(client.cy, m_cy) : m_ptBild.y);
        l.text = CPoint(m_ptText.x < 0 ? mitte(client.cx, textGroesse.cx) : m_ptText.x,
                        m_ptText.y < 0 ? mitte(client.cy, textGroesse.cy) : m_ptText.y);
    }
    // A pressed button shifts image and text by one pixel; the focus frame stays put.
    l.bild.x += versatz, l.bild.y += versatz;
    l.text.x += versatz, l.text.y += versatz;
    const int kleiner = std::min(client.cx, client.cy);
    // Small buttons get a narrower margin so the frame keeps some area: a side of 8 gives 2.
    const int rand = kleiner < 16 ? kleiner / 4 : 3;
    l.fokus = CRect(rand, rand, client.cx - rand, client.cy - rand);
    return l;
}

// ---- CParsedEdit ----

void CParsedEdit::OnControl()
{
    // Packs the message as Win32 does for control notices: code in the high word, control id in
    // the low word, window handle in lParam.
    if (CWnd* eltern = GetParent())
        eltern->SendMessage(WM_COMMAND, (static_cast<WPARAM>(m_iCode & 0xFFFF) << 16) | (GetDlgCtrlID() & 0xFFFF),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

void CParsedEdit::OnVScroll(int code)
{
    if (code != SB_LINEUP && code != SB_LINEDOWN) return;
    SetFocus();
    const CString text = GetWindowText();
    char* ende = nullptr;
    const long wert = std::strtol(text.c_str(), &ende, 10);
    // The whole text must be a number: "12" steps to 13, while "12a" or an empty field counts as
    // none.
    const bool zahl = ende && ende != text.c_str() && *ende == '\0';
    const long neu = wert + (code == SB_LINEUP ? 1 : -1);
    // Outside 0 to 32767 the text stays unchanged and the parent is told instead, for example on
    // stepping down from 0.
    if (zahl && neu >= 0 && neu <= 32767) {
        CString s;
        s.Format("%ld", neu);
        SetWindowText(s);
    } else {
        OnControl();
    }
    // Selects everything, so the next typed digit replaces the value.
    SetSel(0, -1);
}

bool CParsedEdit::OnChar(unsigned ch)
{
    if (ch != 15) return true;
    // Posted, not sent, so the dialog handles it after this key event has finished.
    if (CWnd* eltern = GetParent()) eltern->PostMessage(WM_USER + 11, 15, 0);
    return false;
}

void CParsedEdit::OnSysCommand(int command)
{
    if (command != 27) return;
    // The code stays set afterwards, for GetControlCode and for later notices from OnControl.
    m_iCode = 27;
    OnControl();
}

bool CParsedEdit::WidgetEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // 15 is the control character of Ctrl+O; passing it to OnChar keeps the decision in one place.
    if (key->key() == Qt::Key_O && (key->modifiers() & Qt::ControlModifier)) return !OnChar(15);
    if (key->key() == Qt::Key_Up) {
        OnVScroll(SB_LINEUP);
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        OnVScroll(SB_LINEDOWN);
        return true;
    }
    return false;
}
