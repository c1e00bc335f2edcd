#include "app/PelvarListView.h"

#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/results/WasserBilanz.h"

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
    // The program chooses by the selected element's code, so that a row clicked in the list
    // keeps its class's list; the library's view chooses by the tree's group.
    const char* name = ListenName(doc->GetSelectedTyp());
    return name ? WaehleListe(name) : CListViewBasis::GetListTyp();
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
