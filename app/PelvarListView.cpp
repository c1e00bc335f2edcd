#include "app/PelvarListView.h"

#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/results/WasserBilanz.h"

const char* CPelvarListView::ListenName(int code)
{
    switch (code) {
    case 7: return "BemessungsregenListe";
    case 12:
    case 101: return "BodenKlasseListe";
    case 20:
    case 21:
    case 109: return "AbflBildParamUndurchListe";
    case 22:
    case 110: return "AbflBildParamDurchListe";
    case 33:
    case 122:
    case 123: return "FlaecheListe";
    case 38:
    case 121: return "GebietListe";
    case 39: return "AbflussListe";
    case 42:
    case 128: return "MuldeListe";
    case 43:
    case 129: return "RigoleListe";
    case 44:
    case 130: return "SorvanListe";
    case 45:
    case 131: return "MuldenRigolenElementListe";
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
    case 86:
    case 87:
    case 88:
    case 171:
    case 172:
    case 173:
    case 174: return "MassenTextListe";
    default: return nullptr;
    }
}

CObjektListe* CPelvarListView::GetListTyp()
{
    CDocumentBasis* doc = GetDocument();
    if (!doc) return nullptr;
    const char* name = ListenName(doc->GetSelectedTyp());
    if (!name) return CListViewBasis::GetListTyp();
    CTarveloObjekt* system = doc->GetTarveloObjekt();
    m_pListe = system ? system->GetListe(UxString(name)) : nullptr;
    return m_pListe;
}

void CPelvarListView::ShowData(int flag) { CListViewBasis::ShowData(flag); }

void CPelvarListView::ShowDataVirtual(CDocumentBasis* document)
{
    if (!document) return;
    switch (document->GetSelectedTyp()) {
    case 0: EraseList(); break;
    case 168:
        ShowWasserBilanz();
        break;
    default: CListViewBasis::ShowDataVirtual(document); break;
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
