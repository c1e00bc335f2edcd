#include "model/objects/RtfText.h"
#include "platform/Number.h"

#include <cctype>

namespace {

const char* const grad_g[] = {"\\fs16", "\\fs18", "\\fs20", "\\fs22", "\\fs24",
                              "\\fs28", "\\fs32", "\\fs36", "\\fs40", "\\fs48"};
const char* const art_g[] = {"\\f0", "\\f1", "\\f2", "\\f3", "\\f67", "\\f59", "\\f66"};
const char* const typ_g[] = {"", "\\b", "\\i", "\\ul", "\\b\\i", "\\b\\ul", "\\i\\ul", "\\b\\i\\ul"};
const char* const endTyp_g[] = {"", "\\b0", "\\i0", "\\ul0", "\\i0\\b0", "\\ul0\\b0", "\\ul0\\i0", "\\ul0\\i0\\b0"};
const char* const farbe_g[] = {"\\cf0", "\\cf2", "\\cf6", "\\cf5", "\\cf1", "\\cf7", "\\cf9", "\\cf3"};

template <size_t N>
const char* Wort(const char* const (&tabelle)[N], int i, const char* sonst)
{
    return i >= 0 && i < static_cast<int>(N) ? tabelle[i] : sonst;
}

// A word and its line feed; an empty word writes nothing at all.
void Anhaengen(UxString& ziel, const char* wort)
{
    if (*wort) {
        ziel += wort;
        ziel += '\n';
    }
}

const char* const ebene1_g = "\\pard\\plain\\s1\\sb240\\sa60\\keepn\\widctlpar\\b\\f0\\fs24\\lang1031\\kerning28 ";
const char* const ebene2_g = "\\pard\\plain\\s2\\sb240\\sa60\\keepn\\widctlpar\\b\\f0\\fs22\\lang1031 ";
const char* const ebene3_g = "\\pard\\plain\\s3\\sb240\\sa60\\keepn\\widctlpar\\b\\f0\\fs20\\lang1031 ";
const char* const textEbene_g = "\\pard\\plain\\widctlpar\\f4\\fs20\\lang1031 ";

const char* const leer1_g = "\\pard\\plain\\s1\\sb240\\sa20\\keepn\\widctlpar\\b\\f5\\fs24\\lang1031\\kerning28 ";
const char* const leer2_g = "\\pard\\plain\\s2\\sb20\\sa20\\keepn\\widctlpar\\b\\i\\f5\\fs22\\lang1031 ";
const char* const leer3_g = "\\pard\\plain\\s3\\sb20\\sa20\\keepn\\widctlpar\\f5\\fs20\\lang1031 ";

// A 27 by 1 picture, 8 bits per pixel: a grey ramp.
UxString BildDaten()
{
    static const char* const hex = "0123456789abcdef";
    UxString s;
    for (int i = 0; i < 116; ++i) {
        unsigned v = static_cast<unsigned>(i * 2) & 0xFF;
        s += hex[v >> 4];
        s += hex[v & 0xF];
    }
    return s;
}

// The pending text ends in a control word (a backslash, letters, maybe a number) that the
// next character could lengthen.
bool EndetMitSteuerwort(const UxString& s)
{
    int i = s.GetLength() - 1;
    while (i >= 0 && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-')) --i;
    int buchstaben = i;
    while (i >= 0 && std::isalpha(static_cast<unsigned char>(s[i]))) --i;
    if (i < 0 || i == buchstaben || s[i] != '\\') return false;
    // An escaped backslash ("\\") starts no control word.
    int strich = 0;
    while (i >= 0 && s[i] == '\\') ++strich, --i;
    return strich % 2 == 1;
}

} // namespace

CRtfText::CRtfText(CRtfFile* datei) : m_pDatei(datei) {}

UxString CRtfText::GetGrad()
{
    Anhaengen(m_Text, Wort(grad_g, m_nGrad, "\\fs20"));
    return m_Text;
}

UxString CRtfText::GetArt()
{
    Anhaengen(m_Text, Wort(art_g, m_nArt, ""));
    return m_Text;
}

UxString CRtfText::GetFarbe()
{
    Anhaengen(m_Text, Wort(farbe_g, m_nFarbe, "\\cf0"));
    return m_Text;
}

UxString CRtfText::GetTyp()
{
    Anhaengen(m_Text, Wort(typ_g, m_nTyp, ""));
    return m_Text;
}

UxString CRtfText::GetEndTyp()
{
    Anhaengen(m_Text, Wort(endTyp_g, m_nTyp, ""));
    return m_Text;
}

UxString CRtfText::Maskiere(const UxString& text)
{
    static const char* const hex = "0123456789abcdef";
    UxString s;
    for (int i = 0; i < text.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '{' || c == '}') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c > 127) {
            s += "\\'";
            s += hex[c >> 4];
            s += hex[c & 0xF];
        } else {
            s += static_cast<char>(c);
        }
    }
    return s;
}

void CRtfText::AppendText(const UxString& text)
{
    if (text.IsEmpty()) return;
    if (EndetMitSteuerwort(m_Text)) m_Text += ' ';
    m_Text += Maskiere(text);
}

void CRtfText::Schreibe()
{
    if (m_pDatei) m_pDatei->Schreibe(m_Text);
    m_Text.Empty();
}

void CRtfText::SchreibeText(UxString& text)
{
    m_Text += "{\\rtf1\\ansi ";
    GetArt();
    GetGrad();
    GetFarbe();
    GetTyp();
    AppendText(text);
    m_Text += "}\n";
    Schreibe();
}

void CRtfText::SchreibeTextZeilen(UxString& text)
{
    for (int p = text.Find('\n'); p >= 0; p = text.Find('\n')) {
        // Only the carriage return of a CR LF pair goes; a bare line feed keeps its line whole.
        int laenge = p > 0 && text[p - 1] == '\r' ? p - 1 : p;
        UxString zeile = text.Left(laenge);
        text = text.Mid(p + 1);
        SchreibeText(zeile);
        NeueZeile();
    }
    SchreibeText(text);
    NeueZeile();
}

void CRtfText::SchreibeText(UINT label, int tabs, UxString& wert)
{
    SetTab(1500);
    UxString s;
    s.LoadString(label);
    SchreibeText(s);
    Tab(tabs);
    UxString w = wert;
    w.Replace('\n', ',');
    SchreibeText(w);
    NeueZeile();
}

void CRtfText::SchreibeText(UINT label, int tabs, double wert, UxString format)
{
    UxString w;
    w = UxString(platform::FormatDouble(format.IsEmpty() ? "%8.3lf" : format.c_str(), wert));
    SchreibeText(label, tabs, w);
}

void CRtfText::SchreibeUebText(UxString& text, int ebene)
{
    m_Text += "{\\rtf1\\ansi";
    switch (ebene) {
    case 0: m_Text += textEbene_g; m_Text += ebene1_g; break;
    case 1: m_Text += ebene1_g; break;
    case 2: m_Text += ebene2_g; break;
    case 3: m_Text += ebene3_g; break;
    default: break;
    }
    UxString n;
    n.Format("%d", m_pDatei ? m_pDatei->m_nLesezeichen : 0);
    m_Text += "{\\*\\bkmkstart bkm" + n + "}";
    AppendText(text);
    m_Text += "{\\*\\bkmkend bkm" + n + "}";
    m_Text += "\\par}\\pard";
    Schreibe();
    if (m_pDatei)
        ++m_pDatei->m_nLesezeichen;
}

void CRtfText::Ueberschrift(int ebene)
{
    m_Text += "{\\rtf1\\ansi";
    switch (ebene) {
    case 0: m_Text += textEbene_g; m_Text += leer1_g; break;
    case 1: m_Text += leer1_g; break;
    case 2: m_Text += leer2_g; break;
    case 3: m_Text += leer3_g; break;
    default: break;
    }
    m_Text += "}";
    Schreibe();
}

void CRtfText::SchreibeInhVerz(UxString text, int ebene)
{
    if (ebene >= 1 && ebene <= 3) {
        static const char* const einzug[] = {"\\pard\\plain\\sa100", "\\pard\\plain\\li200\\sa100",
                                             "\\pard\\plain\\li400\\sa100"};
        m_Text += einzug[ebene - 1];
        m_Text += "\\tqr\\tldot\\tx9345\\adjustright";
        m_Text += ebene == 1 ? "\\fs20\\lang1024\\cgrid" : "\\fs20\\lang1031\\cgrid";
        m_Text += "{\\f11\\lang1024\\cgrid0";
        AppendText(text);
        m_Text += "{\\lang1024 \\tab }";
        UxString m;
        m.Format("%d", m_pDatei ? m_pDatei->m_nVerzeichnis : 0);
        m_Text += "{\\field{\\*\\fldinst {\\lang1024  PAGEREF ";
        m_Text += "bkm" + m;
        m_Text += "\\h }";
        m_Text += "{\\lang1024 {\\*\\datafield }}}";
        m_Text += ebene == 1 ? "{\\fldrslt{\\lang1024 1}}}{\\lang1024 " : "{\\fldrslt {\\lang1024 1}}}{\\lang1024 ";
        m_Text += "\\par }}\\pard";
        if (m_pDatei)
            ++m_pDatei->m_nVerzeichnis;
    }
    Schreibe();
}

void CRtfText::NeueZeile()
{
    m_Text += "\\par\n";
    Schreibe();
}

void CRtfText::SetTab(int position)
{
    UxString p;
    p.Format("%d", position);
    m_Text += "\\pard\\plain\\nowidctlpar\\tx" + p + "\\adjustright";
    Schreibe();
}

void CRtfText::Tab(int anzahl)
{
    m_Text += "{";
    for (int i = 0; i < anzahl; ++i) m_Text += "\\tab";
    m_Text += "}";
    Schreibe();
}

void CRtfText::Linie(int breite, int farbe)
{
    m_Text += "{\\*\\do\\dobxcolumn\\dobypara\\dodhgt12288";
    m_Text += "\\dpline\\dpptx0\\dppty0\\dpptx9355\\dppty0\\dpx0\\dpy0";
    m_Text += "\\dpxsize9355\\dpysize1\\dplinesolid";
    switch (farbe) {
    case 1: m_Text += "\\dplinecor255\\dplinecog0\\dplinecob0"; break;
    case 3: m_Text += "\\dplinecor0\\dplinecog255\\dplinecob0"; break;
    case 4: m_Text += "\\dplinecor0\\dplinecog0\\dplinecob255"; break;
    default: m_Text += "\\dplinecor0\\dplinecog0\\dplinecob0"; break;
    }
    m_Text += breite == 2 ? "\\dplinew40" : breite == 3 ? "\\dplinew60" : "\\dplinew20";
    m_Text += "}\\par\n";
    Schreibe();
}

void CRtfText::SeitenZahl()
{
    m_Text += "\\tqr\\tx9345";
    m_Text += "\\tab";
    m_Text += " ";
    UxString s;
    s.LoadString(2184);
    AppendText(s);
    m_Text += " {\\field";
    m_Text += "{\\*\\fldinst PAGE \\* MERGEFORMAT}{\\fldrslt{\\lang1024 1}}}";
    m_Text += " ";
    s.LoadString(2185);
    AppendText(s);
    m_Text += " {\\field";
    m_Text += "{\\*\\fldinst NUMPAGES \\* MERGEFORMAT}{\\fldrslt{\\lang1024 1}}}";
    Schreibe();
}

void CRtfText::Datum()
{
    m_Text += "\\tqr\\tx9345\\adjustright";
    m_Text += "\\tab";
    m_Text += "{\\field";
    m_Text += "{\\*\\fldinst { DATE  \\* MERGEFORMAT }}{\\fldrslt {\\lang1024 1}}}";
    Schreibe();
}

void CRtfText::Bitmap()
{
    UxString leer(' ', 47u);
    m_Text += leer;
    m_Text += leer;
    m_Text += leer;
    m_Text += "{\\pict\\wbitmap0\\picw27\\pich1\\wbmbitspixel8\\wbmplanes1\\wbmwidthbytes22";
    m_Text += "\\picwgoal505\\pichgoal221\\picscalex172\\picscaley172";
    // The blank ends the last control word; the picture data would otherwise extend its number.
    m_Text += ' ';
    m_Text += BildDaten();
    m_Text += "}\\par\n";
    Schreibe();
}

void CRtfHeader::StartHeader()
{
    m_Text += "{\\header";
    m_Text += "\\pard\\plain";
}

void CRtfHeader::SchreibeHeaderText(UxString& text)
{
    GetGrad();
    GetArt();
    GetFarbe();
    GetTyp();
    AppendText(text);
}

void CRtfHeader::StopHeader()
{
    m_Text += "\\par\n}";
    Schreibe();
}

void CRtfFooter::StartFooter()
{
    m_Text += "{\\footer";
    m_Text += "\\pard\\plain";
}

void CRtfFooter::SchreibeFooterText(UxString& text)
{
    GetGrad();
    GetArt();
    GetFarbe();
    GetTyp();
    AppendText(text);
}

void CRtfFooter::StopFooter()
{
    m_Text += "\\par\n}";
    Schreibe();
}
