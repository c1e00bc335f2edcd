#include "base/ui/DDX.h"

#include "platform/Number.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxAnzeige = 20;

bool IstLeer(std::string_view t) { return t.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

std::string_view OhneRandLeerzeichen(std::string_view t)
{
    const auto a = t.find_first_not_of(" \t\r\n\v\f");
    if (a == std::string_view::npos) return {};
    const auto e = t.find_last_not_of(" \t\r\n\v\f");
    return t.substr(a, e - a + 1);
}

bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// A number read from typed text: its value and the text that shows it in the program's own
// way (its decimal character, no grouping), so that the field shows what was read.
struct Gelesen {
    double wert;
    std::string text;
};

// The whole text as one number written with `dezimal` before the decimals and `gruppe`
// between groups of three digits of the integer part ("-1.234.567,25", "12,5", ",5", "2e-5").
std::optional<Gelesen> LiesNachSchreibweise(std::string_view t, char dezimal, char gruppe)
{
    std::string s;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') s += '-';
        ++i;
    }
    // The integer part: digits, or groups of three after a first group of one to three.
    std::size_t ziffern = 0;
    std::size_t gruppeLaenge = 0;
    bool gruppiert = false;
    for (; i < t.size(); ++i) {
        if (Ziffer(t[i])) {
            s += t[i];
            ++ziffern;
            ++gruppeLaenge;
        } else if (t[i] == gruppe) {
            if (gruppeLaenge == 0 || (!gruppiert && gruppeLaenge > 3) || (gruppiert && gruppeLaenge != 3))
                return std::nullopt;
            gruppiert = true;
            gruppeLaenge = 0;
        } else {
            break;
        }
    }
    if (gruppiert && gruppeLaenge != 3) return std::nullopt;
    if (ziffern == 0) s += '0';
    if (i < t.size() && t[i] == dezimal) {
        s += '.';
        for (++i; i < t.size() && Ziffer(t[i]); ++i) {
            s += t[i];
            ++ziffern;
        }
    }
    if (ziffern == 0) return std::nullopt;
    // No one groups the digits of a mantissa: "1.234E-5" is read with its decimal point.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        if (gruppiert) return std::nullopt;
        s += 'E';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) s += t[i++];
        const std::size_t anfang = i;
        for (; i < t.size() && Ziffer(t[i]); ++i) s += t[i];
        if (i == anfang) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double v = 0.0;
    auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (fehler != std::errc() || ende != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    for (char& c : s)
        if (c == '.') c = platform::DecimalChar();
    return Gelesen{v, s};
}

// A point and a comma are both read as the decimal mark, whatever the program's own: one of
// them alone is the decimal mark ("0.125", "2,5"); one that comes several times groups
// thousands ("1.234.567"); with both, the last is the decimal mark and the other groups
// ("1.234,5", "1,234.5").
std::optional<Gelesen> LiesGetippt(std::string_view text)
{
    const std::string_view t = OhneRandLeerzeichen(text);
    if (t.empty()) return std::nullopt;
    const std::string_view mantisse = t.substr(0, t.find_first_of("eE"));
    const auto punkt = mantisse.rfind('.');
    const auto komma = mantisse.rfind(',');
    if (punkt == std::string_view::npos && komma == std::string_view::npos) return LiesNachSchreibweise(t, '.', ',');
    if (punkt != std::string_view::npos && komma != std::string_view::npos)
        return punkt > komma ? LiesNachSchreibweise(t, '.', ',') : LiesNachSchreibweise(t, ',', '.');
    const char zeichen = punkt != std::string_view::npos ? '.' : ',';
    const char anderes = zeichen == '.' ? ',' : '.';
    if (mantisse.find(zeichen) == mantisse.rfind(zeichen)) return LiesNachSchreibweise(t, zeichen, anderes);
    return LiesNachSchreibweise(t, anderes, zeichen);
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

// A number a control shows stands for the value it was shown for, not for its rounded
// digits, so that a text read back as it was shown gives the value whole (a share of 59.7222 %
// shown as "59.7" stays 59.7222 %).
void ZeigeZahl(QWidget* c, double value, const UxString& format) { SetControlNumber(c, DDXZahlText(value, format), value); }

// A control's text on save; false when the dialog has no such control. Text the model's
// code page cannot hold fails the exchange, the control keeping it.
bool Lies(CDataExchange* pDX, int id, CString& text)
{
    QWidget* c = pDX->PrepareEditCtrl(id);
    if (!c) return false;
    if (!EingabeHaltbar(c)) pDX->Fail();
    text = ControlText(c);
    return true;
}

// A text that is no number: the message, the control shows the value kept, and the exchange
// fails.
template <class Zeigen>
void KeineZahl(CDataExchange* pDX, Zeigen zeigeBehalten)
{
    AfxMessageBox(IDS_KEINE_ZAHL, MB_OK | MB_ICONEXCLAMATION);
    zeigeBehalten();
    pDX->Fail();
}

void SpeichereDouble(CDataExchange* pDX, int id, double& value, const UxString& format)
{
    QWidget* c = pDX->PrepareEditCtrl(id);
    if (!c) return;
    if (ControlNumber(c, value)) return;
    if (!EingabeHaltbar(c)) pDX->Fail();
    const CString text = ControlText(c);
    if (IstLeer(text.str())) return;
    const std::optional<Gelesen> gelesen = LiesGetippt(text.str());
    if (!gelesen) KeineZahl(pDX, [&] { ZeigeZahl(c, value, format); });
    value = gelesen->wert;
    if (CString(gelesen->text) != text) SetControlNumber(c, CString(gelesen->text), value);
}

void SpeichereInt(CDataExchange* pDX, int id, int& value, const CString& behalten)
{
    CString text;
    if (!Lies(pDX, id, text)) return;
    int v = value;
    if (DDXLiesInt(text, v) == DDXLesen::KeineZahl) KeineZahl(pDX, [&] { Zeige(pDX, id, behalten); });
    value = v;
    CString gezeigt;
    gezeigt.Format("%d", value);
    if (!text.IsEmpty() && gezeigt != text) Zeige(pDX, id, gezeigt);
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
    if (format == kFlaecheM2 || format == kFlaecheHa) {
        const bool m2 = format == kFlaecheM2;
        const std::size_t mindestens = m2 ? 0 : 3;
        std::string s = platform::FormatDouble(m2 ? "%.2f" : "%.6f", value);
        const auto komma = s.find(platform::DecimalChar());
        if (komma != std::string::npos) {
            while (s.size() > komma + 1 + mindestens && s.back() == '0') s.pop_back();
            if (s.size() == komma + 1) s.pop_back();
        }
        if (s == "-0") s.assign(1, '0');
        return Anzeige(CString(s));
    }
    std::string s = platform::FormatDouble(format.c_str(), value);
    // A value that rounds to nothing shows no sign: "-0,00" would read as a negative result.
    const auto minus = s.find('-');
    const auto mantisseEnde = s.find_first_of("eE");
    if (minus != std::string::npos && s.find_first_not_of(" ") == minus
        && s.find_first_of("123456789") >= std::min(mantisseEnde, s.size()))
        s.erase(minus, 1);
    return Anzeige(CString(s));
}

CString DDXZahlText(int value, const UxString& format)
{
    CString s;
    s.Format(format.c_str(), value);
    return Anzeige(s);
}

std::optional<double> DDXLiesZahl(std::string_view text)
{
    if (const std::optional<Gelesen> g = LiesGetippt(text)) return g->wert;
    return std::nullopt;
}

DDXLesen DDXLiesDouble(const CString& text, double& value)
{
    const std::string t = text.str();
    if (IstLeer(t)) return DDXLesen::Leer;
    const std::optional<double> v = DDXLiesZahl(t);
    if (!v) return DDXLesen::KeineZahl;
    value = *v;
    return DDXLesen::Zahl;
}

DDXLesen DDXLiesInt(const CString& text, int& value)
{
    const std::string t = text.str();
    if (t.empty()) return DDXLesen::Leer;
    if (IstLeer(t)) {
        value = 0;
        return DDXLesen::Zahl;
    }
    const std::optional<double> v = DDXLiesZahl(t);
    // A whole number only: 12.5 in a count is refused, not cut to 12.
    if (!v || *v != std::floor(*v) || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return DDXLesen::KeineZahl;
    value = static_cast<int>(*v);
    return DDXLesen::Zahl;
}

void DDX_Text(CDataExchange* pDX, int id, double& value, const UxString& format)
{
    if (pDX->m_bSaveAndValidate) SpeichereDouble(pDX, id, value, format);
    else if (QWidget* c = pDX->PrepareEditCtrl(id)) ZeigeZahl(c, value, format);
}

void DDXZeigeZahl(CDialogWnd& dialog, int id, double value, const UxString& format)
{
    if (QWidget* c = dialog.GetDlgItem(id)) ZeigeZahl(c, value, format);
}

std::optional<double> DDXZahl(const CDialogWnd& dialog, int id)
{
    const QWidget* c = dialog.GetDlgItem(id);
    if (!c) return std::nullopt;
    double v = 0.0;
    if (ControlNumber(c, v) || DDXLiesDouble(ControlText(c), v) == DDXLesen::Zahl) return v;
    return std::nullopt;
}

void DDX_Text(CDataExchange* pDX, int id, int& value, const UxString& format)
{
    if (pDX->m_bSaveAndValidate) SpeichereInt(pDX, id, value, DDXZahlText(value, format));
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
    CString s;
    s.Format("%d", value);
    if (s.GetLength() > kMaxAnzeige) s = s.Left(kMaxAnzeige);
    if (pDX->m_bSaveAndValidate) {
        SpeichereInt(pDX, id, value, s);
        return;
    }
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
