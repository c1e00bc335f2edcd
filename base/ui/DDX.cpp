#include "base/ui/DDX.h"

#include "platform/Number.h"
#include "platform/UiServices.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QWidget>

#include <charconv>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxAnzeige = 20;
constexpr int kMaxLesen = 18;

bool IstLeer(std::string_view t) { return t.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

std::string_view OhneFuehrendeLeerzeichen(std::string_view t)
{
    const auto p = t.find_first_not_of(" \t\r\n\v\f");
    return p == std::string_view::npos ? std::string_view() : t.substr(p);
}

// The number at the start of t as "%lf" reads it; false when none begins there.
bool LiesDoublePrefix(std::string_view t, double& value)
{
    std::string s(OhneFuehrendeLeerzeichen(t));
    std::size_t start = 0;
    if (!s.empty() && s[0] == '+') start = 1;
    const std::size_t ziffer = start + (s.size() > start && s[start] == '-' ? 1 : 0);
    if (ziffer >= s.size()) return false;
    const char c = s[ziffer];
    if (!(c >= '0' && c <= '9') && c != '.') return false;
    double v = 0.0;
    auto [ende, fehler] = std::from_chars(s.data() + start, s.data() + s.size(), v);
    if (fehler != std::errc() || ende == s.data() + start) return false;
    value = v;
    return true;
}

CString Anzeige(CString text)
{
    text.Trim();
    if (text.GetLength() > kMaxAnzeige) text = text.Left(kMaxAnzeige);
    return text;
}

void Zeige(CDataExchange* pDX, int id, const CString& text)
{
    if (QWidget* c = pDX->PrepareEditCtrl(id)) SetControlText(c, text);
}

// A control's text on save; false when the dialog has no such control.
bool Lies(CDataExchange* pDX, int id, CString& text)
{
    QWidget* c = pDX->PrepareEditCtrl(id);
    if (!c) return false;
    text = ControlText(c);
    return true;
}

void KeineZahl(CDataExchange* pDX)
{
    AfxMessageBox(IDS_KEINE_ZAHL, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

void SpeichereDouble(CDataExchange* pDX, int id, double& value)
{
    CString text;
    if (!Lies(pDX, id, text)) return;
    double v = value;
    if (DDXLiesDouble(text, v) == DDXLesen::KeineZahl) KeineZahl(pDX);
    value = v;
}

void SpeichereInt(CDataExchange* pDX, int id, int& value)
{
    CString text;
    if (!Lies(pDX, id, text)) return;
    int v = value;
    if (DDXLiesInt(text, v) == DDXLesen::KeineZahl) KeineZahl(pDX);
    value = v;
}

template <class T>
int MinMax(CDataExchange* pDX, T value, T min, T max, T warnMin, T warnMax)
{
    if (!pDX || !pDX->m_bSaveAndValidate) return 1;
    UINT id = 0;
    UINT style = MB_ICONEXCLAMATION;
    if (value < min) id = IDS_WERT_ZU_KLEIN;
    else if (value > max) id = IDS_WERT_ZU_GROSS;
    else if (value < warnMin) id = IDS_WERT_UNUEBLICH_KLEIN, style = MB_ICONINFORMATION;
    else if (value > warnMax) id = IDS_WERT_UNUEBLICH_GROSS, style = MB_ICONINFORMATION;
    if (id == 0) return 1;
    UxString text(id);
    MyDDVErrorMessage(pDX, text, style);
    return 1;
}

} // namespace

CString DDXZahlText(double value, const UxString& format)
{
    if (format == "SCIENTIFIC") {
        UxString s;
        s.DoubleFormat(value);
        s.Replace('.', platform::DecimalChar());
        return Anzeige(s);
    }
    return Anzeige(CString(platform::FormatDouble(format.c_str(), value)));
}

CString DDXZahlText(int value, const UxString& format)
{
    CString s;
    s.Format(format.c_str(), value);
    return Anzeige(s);
}

DDXLesen DDXLiesDouble(const CString& text, double& value)
{
    std::string t = text.Left(kMaxLesen).str();
    if (IstLeer(t)) return DDXLesen::Leer;
    if (platform::DecimalChar() == ',') {
        // Either character marks the decimals then; the first one found counts.
        const auto p = t.find_first_of(".,");
        if (p != std::string::npos) t[p] = '.';
    }
    return LiesDoublePrefix(t, value) ? DDXLesen::Zahl : DDXLesen::KeineZahl;
}

DDXLesen DDXLiesInt(const CString& text, int& value)
{
    std::string t = text.Left(kMaxLesen).str();
    if (t.empty()) return DDXLesen::Leer;
    std::string_view v = OhneFuehrendeLeerzeichen(t);
    if (v.empty()) {
        value = 0;
        return DDXLesen::Zahl;
    }
    if (v[0] == '+') v.remove_prefix(1);
    int n = 0;
    auto [ende, fehler] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (fehler != std::errc() || ende == v.data()) return DDXLesen::KeineZahl;
    value = n;
    return DDXLesen::Zahl;
}

void DDX_Text(CDataExchange* pDX, int id, double& value, const UxString& format)
{
    if (pDX->m_bSaveAndValidate) SpeichereDouble(pDX, id, value);
    else Zeige(pDX, id, DDXZahlText(value, format));
}

void DDX_Text(CDataExchange* pDX, int id, int& value, const UxString& format)
{
    if (pDX->m_bSaveAndValidate) SpeichereInt(pDX, id, value);
    else Zeige(pDX, id, DDXZahlText(value, format));
}

void DDX_Text(CDataExchange* pDX, int id, UxString& value)
{
    if (!pDX->m_bSaveAndValidate) {
        Zeige(pDX, id, value);
        return;
    }
    CString text;
    if (!Lies(pDX, id, text)) return;
    value = text;
    value.Trim();
}

void DDX_CBString(CDataExchange* pDX, int id, double& value, const UxString& format)
{
    DDX_Text(pDX, id, value, format);
}

void DDX_CBString(CDataExchange* pDX, int id, int& value, const UxString&)
{
    if (pDX->m_bSaveAndValidate) {
        SpeichereInt(pDX, id, value);
        return;
    }
    CString s;
    s.Format("%d", value);
    if (s.GetLength() > kMaxAnzeige) s = s.Left(kMaxAnzeige);
    Zeige(pDX, id, s);
}

int DDV_MyMinMaxDouble(CDataExchange* pDX, double value, double min, double max, double warnMin, double warnMax)
{
    return MinMax(pDX, value, min, max, warnMin, warnMax);
}

int DDV_MyMinMaxInt(CDataExchange* pDX, int value, int min, int max, int warnMin, int warnMax)
{
    return MinMax(pDX, value, min, max, warnMin, warnMax);
}

void MyDDVErrorMessage(CDataExchange* pDX, UxString& text, UINT style)
{
    if (!pDX || !pDX->m_bSaveAndValidate) return;
    if ((style & MB_ICONMASK) == MB_ICONEXCLAMATION) {
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        text.Empty();
        pDX->Fail();
    }
    const int antwort = AfxMessageBox(text.c_str(), MB_OKCANCEL | (style & MB_ICONMASK));
    text.Empty();
    if (antwort != IDOK) pDX->Fail();
}

int MinMaxDouble(double value, double min, double max, double warnMin, double warnMax)
{
    return min <= value && value <= max && warnMin <= value && value <= warnMax ? 1 : 0;
}

int MinMaxInt(int value, int min, int max, int warnMin, int warnMax)
{
    return min <= value && value <= max && warnMin <= value && value <= warnMax ? 1 : 0;
}

void SetCursorToCenter(QWidget* window)
{
    if (!window) return;
    const QRect r = window->frameGeometry();
    QCursor::setPos((r.left() + r.right() + 1) / 2, (r.top() + r.bottom() + 1) / 2);
}
