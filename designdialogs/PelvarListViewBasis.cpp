/*
 * Shows the model list that belongs to the group selected in the tree and refills it after menu
 * commands. GetListTyp turns the document's selection code into a list name, and WaehleListe looks
 * that name up in the model and keeps the result as the view's current list. Right clicks first
 * move the document's selection to the row hit, then hand over to the framework for the menu.
 */
#include "designdialogs/PelvarListViewBasis.h"

#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"

#include <QCursor>
#include <QMenu>

CPelvarListViewBasis::CPelvarListViewBasis()
{
    // The table menu's commands, its options among them, end in a refill.
    OnCommandRange(11741, 11753, [this](UINT id) { OnPopupCommand(id); });
}

// Group codes and element codes lead to the same list: 43 and 129 both give "RigoleListe".
const char* CPelvarListViewBasis::ListenName(int code)
{
    switch (code) {
    case 7: return "BemessungsregenListe";
    case 12:
    case 101: return "BodenKlasseListe";
    case 20:
    case 21:
    case 109: return "AbflBildParamUndurchListe";
    case 33:
    case 122:
    case 123: return "FlaecheListe";
    case 38:
    case 121: return "GebietListe";
    case 39: return "AbflussListe";
    case 43:
    case 129: return "RigoleListe";
    case 44:
    case 130: return "SorvanListe";
    case 45:
    case 131: return "MuldenRigolenElementListe";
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

CObjektListe* CPelvarListViewBasis::GetListTyp()
{
    CDocumentBasis* doc = GetDocument();
    if (!doc) return nullptr;
    const char* name = ListenName(doc->GetListTyp());
    return name ? WaehleListe(name) : CListViewBasis::GetListTyp();
}

CObjektListe* CPelvarListViewBasis::WaehleListe(const char* name)
{
    CDocumentBasis* doc = GetDocument();
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    // Without a document or model the current list becomes null, so the view does not hold on to a
    // former model's list.
    m_pListe = system ? system->GetListe(UxString(name)) : nullptr;
    return m_pListe;
}

void CPelvarListViewBasis::ShowData(int flag) { CListViewBasis::ShowData(flag); }

void CPelvarListViewBasis::ShowDataVirtual(CDocumentBasis* doc) { CListViewBasis::ShowDataVirtual(doc); }

void CPelvarListViewBasis::OnRightClick(QPoint point)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc || !m_list) return;
    const int row = m_list->HitTest(point);
    // A click beside the rows gives a negative row and leaves the selection as it is.
    if (row >= 0) {
        UxString name = GetSelectedName(row);
        doc->ChangeItem(1, -1, m_list->GetImageID(row), name);
    }
    // Under a group the framework's right click follows: the open sheet shows the row too, and
    // the menu of the item's kind opens.
    if (doc->GetListTyp() != 0) CListViewBasis::OnRightClick(point);
}

void CPelvarListViewBasis::DoPopupMenuListe(UINT id)
{
    auto menu = BaueMenuListe(id);
    // If no menu could be built, nothing happens, not even a refill.
    if (menu && !menu->exec(QCursor::pos())) OnPopupCommand(0);
}

void CPelvarListViewBasis::OnPopupCommand(UINT id)
{
    if (id != 0) CListViewBasis::OnPopupCommand(id);
    ShowData(1);
}
