#include "model/objects/RtfTabelle.h"
#include "platform/Number.h"

namespace {

// Text width of the page in twips.
constexpr int textBreite_g = 9355;

} // namespace

CRtfTabellenElement& CRtfTabellenElement::operator=(const CRtfTabellenElement& other)
{
    if (this != &other && GetDim() > 0 && GetDim() == other.GetDim()) m_Zellen = other.m_Zellen;
    return *this;
}

int CRtfTabellenElement::Init(int n)
{
    m_Zellen.assign(n > 0 ? static_cast<size_t>(n) : 0, SZellAttribute());
    return 1;
}

SZellAttribute CRtfTabellenElement::GetAttr(int i) const
{
    return Innen(i) ? m_Zellen[static_cast<size_t>(i)] : SZellAttribute();
}

SZellAttribute& CRtfTabellenElement::operator[](int i)
{
    if (Innen(i)) return m_Zellen[static_cast<size_t>(i)];
    m_Ausserhalb = SZellAttribute();
    return m_Ausserhalb;
}

void CRtfTabellenElement::Set(int i, SZellAttribute& a)
{
    if (Innen(i)) m_Zellen[static_cast<size_t>(i)] = a;
}

CRtfTabelle::CRtfTabelle(CRtfFile* datei) : CRtfText(datei) {}

CRtfTabelle::CRtfTabelle(CRtfFile* datei, int zeilen, int spalten) : CRtfText(datei)
{
    init(zeilen, spalten);
}

CRtfTabelle::CRtfTabelle(CRtfFile* datei, const CRtfTabelle& other) : CRtfText(datei)
{
    m_Zeilen = other.m_Zeilen;
    m_nZeilen = other.m_nZeilen;
    m_nSpalten = other.m_nSpalten;
}

CRtfTabelle& CRtfTabelle::operator=(const CRtfTabelle& other)
{
    if (this != &other && m_nZeilen == other.m_nZeilen && m_nSpalten == other.m_nSpalten) m_Zeilen = other.m_Zeilen;
    return *this;
}

int CRtfTabelle::init(int zeilen, int spalten)
{
    m_nZeilen = zeilen > 0 ? zeilen : 0;
    m_nSpalten = spalten > 0 ? spalten : 0;
    m_Zeilen.assign(static_cast<size_t>(m_nZeilen), CRtfTabellenElement());
    for (CRtfTabellenElement& z : m_Zeilen) z.Init(m_nSpalten);
    m_Kanten.assign(static_cast<size_t>(m_nSpalten), 0);
    return 1;
}

int CRtfTabelle::SetZellenText(UxString text, int zeile, int spalte)
{
    if (!Innen(zeile, spalte)) return 0;
    m_Zeilen[static_cast<size_t>(zeile)][spalte].Text = text;
    return 1;
}

int CRtfTabelle::SetZellenText(UINT id, int zeile, int spalte)
{
    UxString s;
    s.LoadString(id);
    return SetZellenText(s, zeile, spalte);
}

int CRtfTabelle::SetZellenText(double wert, UxString format, int zeile, int spalte)
{
    UxString s;
    s = UxString(platform::FormatDouble(format.c_str(), wert));
    return SetZellenText(s, zeile, spalte);
}

int CRtfTabelle::SetZellenAttr(SZellAttribute& a, int zeile, int spalte)
{
    if (!Innen(zeile, spalte)) return 0;
    SZellAttribute& z = m_Zeilen[static_cast<size_t>(zeile)][spalte];
    z.nRahmen = a.nRahmen;
    z.nSchatten = a.nSchatten;
    z.nFarbe = a.nFarbe;
    z.nTyp = a.nTyp;
    z.nArt = a.nArt;
    z.nGrad = a.nGrad;
    z.nAusrichtung = a.nAusrichtung;
    return 1;
}

SZellAttribute CRtfTabelle::Get(int zeile, int spalte) const
{
    return Innen(zeile, spalte) ? m_Zeilen[static_cast<size_t>(zeile)].GetAttr(spalte) : SZellAttribute();
}

UxString CRtfTabelle::GetZellenText(int zeile, int spalte) const
{
    return Get(zeile, spalte).Text;
}

void CRtfTabelle::SetSpaltenBreite(int spalte, int breite)
{
    if (Innen(0, spalte)) m_Zeilen[0][spalte].nBreite = breite;
}

int CRtfTabelle::GetSpaltenBreite(int spalte) const
{
    return Get(0, spalte).nBreite;
}

void CRtfTabelle::SetZeilenHoehe(int zeile, int hoehe)
{
    if (Innen(zeile, 0)) m_Zeilen[static_cast<size_t>(zeile)][0].nHoehe = hoehe;
}

UxString CRtfTabelle::GetZeilenHoehe(int zeile) const
{
    int h = Get(zeile, 0).nHoehe;
    if (h >= 10 && h <= 100 && h % 10 == 0) {
        UxString s;
        s.Format("\\trrh%d", 280 + 28 * (h / 10));
        return s;
    }
    return "\\trrh280";
}

void CRtfTabelle::BerechnePosAllerZellen(int spalten)
{
    // The edges are sized by the table, whatever its number of columns.
    if (spalten > m_nSpalten) spalten = m_nSpalten;
    if (spalten < 0) spalten = 0;
    m_Kanten.assign(static_cast<size_t>(m_nSpalten), 0);
    std::vector<double> gewicht(static_cast<size_t>(spalten));
    double summe = 0;
    for (int c = 0; c < spalten; ++c) {
        double g = 1.0 + GetSpaltenBreite(c) / 100.0;
        gewicht[static_cast<size_t>(c)] = g > 0 ? g : 0;
        summe += gewicht[static_cast<size_t>(c)];
    }
    if (summe <= 0) {
        // Only widths of -100 or less: share the width equally rather than divide by zero.
        for (double& g : gewicht) g = 1;
        summe = spalten;
    }
    int kante = 0;
    for (int c = 0; c < spalten; ++c) {
        kante += static_cast<int>(textBreite_g * gewicht[static_cast<size_t>(c)] / summe);
        m_Kanten[static_cast<size_t>(c)] = kante;
    }
}

UxString CRtfTabelle::GetCellPos(int spalte)
{
    int kante = spalte >= 0 && spalte < static_cast<int>(m_Kanten.size()) ? m_Kanten[static_cast<size_t>(spalte)] : 0;
    m_Pos.Format("%d", kante);
    return m_Pos;
}

void CRtfTabelle::SchreibeElement(int zeile, int spalte)
{
    m_Text += GetZeilenHoehe(zeile);
    m_Text += "\\cellx";
    m_Text += GetCellPos(spalte);
}

UxString CRtfTabelle::GetZellenRahmen(int zeile, int spalte)
{
    const char* art;
    switch (Get(zeile, spalte).nRahmen) {
    case 1: art = "\\brdrdb"; break;
    case 2: art = "\\brdrsh"; break;
    case 3: art = "\\brdremboss"; break;
    default: art = "\\brdrs"; break;
    }
    for (const char* seite : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
        m_Text += seite;
        m_Text += art;
    }
    return m_Text;
}

UxString CRtfTabelle::GetZellenHFarbe(int zeile, int spalte)
{
    int s = Get(zeile, spalte).nSchatten;
    if (s >= 1 && s <= 4) {
        UxString w;
        w.Format("\\clcbpat15\\clshdng%d", s * 1000);
        m_Text += w;
    }
    return m_Text;
}

UxString CRtfTabelle::GetTextGrad(int zeile, int spalte) const
{
    static const int grad[] = {16, 18, 20, 22, 24, 28, 32, 36, 40, 48};
    int g = Get(zeile, spalte).nGrad;
    UxString s;
    s.Format("\\fs%d\n", g >= 0 && g <= 9 ? grad[g] : 20);
    return s;
}

UxString CRtfTabelle::GetTextArt(int zeile, int spalte) const
{
    static const char* const art[] = {"\\f0\n", "\\f1\n", "\\f2\n", "\\f3\n", "\\f67\n", "\\f59\n"};
    int a = Get(zeile, spalte).nArt;
    return a >= 0 && a <= 5 ? art[a] : "";
}

UxString CRtfTabelle::GetTextTyp(int zeile, int spalte) const
{
    static const char* const typ[] = {"", "\\b\n", "\\i\n", "\\ul\n"};
    int t = Get(zeile, spalte).nTyp;
    return t >= 1 && t <= 3 ? typ[t] : "";
}

UxString CRtfTabelle::GetTextEndTyp(int zeile, int spalte) const
{
    static const char* const typ[] = {"", "\\b0\n", "\\i0\n", "\\ul0\n"};
    int t = Get(zeile, spalte).nTyp;
    return t >= 1 && t <= 3 ? typ[t] : "";
}

UxString CRtfTabelle::GetTextFarbe(int zeile, int spalte) const
{
    static const char* const farbe[] = {"\\cf0", "\\cf2", "\\cf6", "\\cf5", "\\cf1", "\\cf7", "\\cf9", "\\cf3"};
    int f = Get(zeile, spalte).nFarbe;
    return f >= 1 && f <= 7 ? farbe[f] : "\\cf0";
}

UxString CRtfTabelle::GetTextPos(int zeile, int spalte) const
{
    static const char* const pos[] = {"\\ql", "\\qc", "\\qr"};
    int p = Get(zeile, spalte).nAusrichtung;
    return p >= 0 && p <= 2 ? pos[p] : "";
}

void CRtfTabelle::SchreibeStartSequenz()
{
    m_Text += "{\\pard\\trowd";
    m_Text += "\\trqc\\trgaph108\\trrh280\\trleft36";
}

void CRtfTabelle::SchreibeStartZeilenSequenz()
{
    m_Text += "\\pard\\trowd";
    m_Text += "\\trqc\\trgaph108\\trrh280\\trleft36";
}

void CRtfTabelle::SchreibeZellen(int spalten, int zeile)
{
    for (int c = 0; c < spalten; ++c) {
        m_Text += "\\pard\\intbl ";
        m_Text += GetTextGrad(zeile, c);
        m_Text += GetTextFarbe(zeile, c);
        m_Text += GetTextArt(zeile, c);
        m_Text += GetTextTyp(zeile, c);
        AppendText(GetZellenText(zeile, c));
        m_Text += GetTextEndTyp(zeile, c);
        m_Text += GetTextPos(zeile, c);
        m_Text += "\\cell";
    }
    m_Text += "\\pard\\intbl\\row";
}

void CRtfTabelle::SchreibeEndZeilenSequenz(int spalten, int zeile)
{
    SchreibeZellen(spalten, zeile);
    Schreibe();
}

void CRtfTabelle::SchreibeEndSequenz(int spalten, int zeile)
{
    SchreibeZellen(spalten, zeile);
    m_Text += "}\\pard";
    Schreibe();
}

void CRtfTabelle::SchreibeTabelle(int zeilen, int spalten)
{
    // Never past the grid, whatever the caller asks for.
    if (zeilen > m_nZeilen) zeilen = m_nZeilen;
    if (spalten > m_nSpalten) spalten = m_nSpalten;
    if (zeilen <= 0 || spalten <= 0) return;
    BerechnePosAllerZellen(m_nSpalten);
    SchreibeStartSequenz();
    for (int r = 0; r < zeilen; ++r) {
        if (r > 0) SchreibeStartZeilenSequenz();
        if (r < 2) m_Text += "\\trhdr";
        for (int c = 0; c < spalten; ++c) {
            GetZellenRahmen(r, c);
            GetZellenHFarbe(r, c);
            SchreibeElement(r, c);
        }
        if (r < zeilen - 1)
            SchreibeEndZeilenSequenz(spalten, r);
        else
            SchreibeEndSequenz(spalten, r);
    }
}
