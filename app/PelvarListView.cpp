#include "app/PelvarListView.h"

#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/results/WasserBilanz.h"
#include "platform/Number.h"

#include <cmath>

namespace {

// Caption (string id), width and alignment of the design table's columns.
struct BemessungsSpalte {
    UINT text;
    int breite;
    int ausrichtung;
};
// The marks stand in a column of their own beside the name, which stays the element's name
// for the selection and the sheet.
constexpr BemessungsSpalte kBemessungsSpalten[] = {
    {24661, 170, 0}, {0, 30, 2},     {24662, 80, 1}, {24663, 70, 1}, {24664, 70, 1}, {24665, 70, 1}, {24666, 90, 1},
    {24667, 80, 1},  {24668, 80, 1}, {24669, 70, 1}, {24670, 90, 1}, {24671, 70, 1}, {24672, 420, 0},
};

CString Zahl(const char* format, double wert)
{
    return CString(platform::FormatDouble(format, wert));
}

// A dimension or value the facility does not have, or a design figure of inputs that changed.
CString Mass(const char* format, double wert)
{
    return std::isnan(wert) ? CString("–") : Zahl(format, wert);
}

CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

} // namespace

CPelvarListView::CPelvarListView() = default;

CPelvarListView::~CPelvarListView() = default;

const char* CPelvarListView::ListenName(int code)
{
    switch (code) {
    case 22:
    case 110: return "AbflBildParamDurchListe";
    case 42:
    case 128: return "MuldeListe";
    case 47:
    case 133: return "BrauchwasserSpeicherListe";
    case 48:
    case 134: return "GruendachListe";
    case 49:
    case 135: return "FlaechenVersickerungListe";
    case 50:
    case 136: return "SchachtVersickerungListe";
    case 53:
    case 138: return "RHBListe";
    case 54:
    case 139: return "BodenfilterbeckenListe";
    case 55:
    case 140: return "RKBListe";
    case 56:
    case 141: return "RohrleitungListe";
    case 61:
    case 143: return "DBHListe";
    case 72:
    case 153: return "FliessgewaesserListe";
    default: return CPelvarListViewBasis::ListenName(code);
    }
}

CObjektListe* CPelvarListView::GetListTyp()
{
    CDocumentBasis* doc = GetDocument();
    if (!doc) return nullptr;
    if (doc->GetSelectedTyp() == kBemessungCode) {
        // The table holds rows of no one list.
        m_pListe = nullptr;
        return nullptr;
    }
    // The program chooses by the selected element's code, so that a row clicked in the list
    // keeps its class's list; a row of a kind it does not know leaves the choice to the
    // library's view, which goes by the tree's group.
    const char* name = ListenName(doc->GetSelectedTyp());
    return name ? WaehleListe(name) : CPelvarListViewBasis::GetListTyp();
}

void CPelvarListView::ShowData(int flag) { CPelvarListViewBasis::ShowData(flag); }

void CPelvarListView::ShowDataVirtual(CDocumentBasis* document)
{
    if (!document) return;
    switch (document->GetSelectedTyp()) {
    case 0: EraseList(); break;
    case 168:
        ShowWasserBilanz();
        break;
    case kBemessungCode: ShowBemessung(); break;
    default: CPelvarListViewBasis::ShowDataVirtual(document); break;
    }
}

void CPelvarListView::ShowWasserBilanz()
{
    EraseList();
    m_pListe = nullptr;
    CWasserBilanz* bilanz = m_pSystem ? m_pSystem->pWasserBilanz : nullptr;
    if (!bilanz || !CWasserBilanz::pListenInfo) return;
    bilanz->InitAnzeige(0, m_pSystem);
    m_pTabelle = CWasserBilanz::pListenInfo->GetTabellenInfo(0);
    m_pFelder = m_pTabelle ? m_pTabelle->GetFeldInfo() : nullptr;
    m_pSpalten = m_pTabelle ? m_pTabelle->GetSpaltenInfo() : nullptr;
    m_nFelder = m_pTabelle ? m_pTabelle->GetSpalten() : 0;
    ShowSpalten(m_pTabelle);
    // A fresh yearly balance of the developed site, row by row as text.
    std::vector<SWBListenZeile> zeilen;
    bilanz->ShowDataPelvar(zeilen);
    CListCtrlEx& liste = GetListCtrl();
    const int spalten = liste.GetColumnCount();
    for (int r = 0; r < static_cast<int>(zeilen.size()); ++r) {
        const SWBListenZeile& z = zeilen[static_cast<size_t>(r)];
        liste.AddItem(r, 0, static_cast<const char*>(z.cText[0]), z.iImage);
        for (int c = 1; c < spalten && c < 4; ++c) liste.AddItem(r, c, static_cast<const char*>(z.cText[c]));
    }
}

std::vector<CString> CPelvarListView::BemessungsTexte(const SBemessungsZeile& z)
{
    const CBecken::SGroesse& g = z.groesse;
    return {CString(z.sName),
            CString(z.sMarke),
            Zahl("%.1f", z.fAu),
            Mass("%.2f", g.fLaenge),
            Mass("%.2f", g.fBreite),
            Mass("%.2f", g.fTiefe),
            Mass("%.1f", g.fFlaeche),
            Mass("%.2f", z.fVolumenErf),
            Mass("%.2f", z.fVolumen),
            Mass("%.0f", z.fDauer),
            Mass("%.1f", z.fRegenspende),
            Mass("%.1f", z.fEntleerung),
            CString(z.sHinweis)};
}

void CPelvarListView::ShowBemessung()
{
    EraseList();
    m_pListe = nullptr;
    if (!m_pSystem) return;
    constexpr int n = static_cast<int>(std::size(kBemessungsSpalten));
    if (!m_bemessung) {
        m_bemessung = std::make_unique<CTabellenInfo>(n, IDS_BEMESSUNG, 0, 0);
        for (int i = 0; i < n; ++i) {
            CFeldInfo& f = m_bemessung->Feld(i);
            f.iBreite = kBemessungsSpalten[i].breite;
            f.iAusrichtung = kBemessungsSpalten[i].ausrichtung;
            f.sText = f.sTitel = kBemessungsSpalten[i].text ? Text(kBemessungsSpalten[i].text) : CString();
            f.bAnzeigen = 1;
        }
    }
    m_pTabelle = m_bemessung.get();
    m_pFelder = m_pTabelle->GetFeldInfo();
    m_pSpalten = m_pTabelle->GetSpaltenInfo();
    m_nFelder = m_pTabelle->GetSpalten();
    ShowSpalten(m_pTabelle);
    CListCtrlEx& liste = GetListCtrl();
    const std::vector<SBemessungsZeile> zeilen = Bemessungstabelle(m_pSystem);
    for (int r = 0; r < static_cast<int>(zeilen.size()); ++r) {
        const SBemessungsZeile& z = zeilen[static_cast<size_t>(r)];
        const std::vector<CString> texte = BemessungsTexte(z);
        liste.AddItem(r, 0, static_cast<const char*>(texte[0]), z.pBecken ? z.pBecken->GetImageID() : -1);
        for (int c = 1; c < n && c < static_cast<int>(texte.size()); ++c)
            liste.AddItem(r, c, static_cast<const char*>(texte[static_cast<size_t>(c)]));
    }
}
