/*
 * Shows the elements that drain into one CAbfluss as a tree below a single root. UpdatePage merges
 * the object's two predecessor lists into a temporary one, rebuilds the tree from it and reloads
 * the name field; OnInitDialog sets the tree's images and then takes the same path.
 */
#include "framework/VorgaengerPage.h"

#include "base/ui/DDX.h"
#include "framework/DocumentBasis.h"
#include "model/flow/Abfluss.h"
#include "model/objects/ObjektListe.h"

#include "ui_VorgaengerPage.h"

namespace {
constexpr int TYP_ZISTERNE = 8510;
}

void CVorgaengerTreeCtrl::PopulateTree(CTarveloObjekt*, CObjektListe* liste)
{
    DeleteAllItems();
    m_root = InsertItem(UxString(1004), 39, 39);
    SetItemBold(m_root, 0);
    if (liste)
        for (CObjekt* o : *liste)
            if (o) m_root.AddTail(o->getName(), o->GetImageID());
    m_root.Expand(TVE_EXPAND);
    viewport()->update();
}

CVorgaengerPage::CVorgaengerPage() : CMyPropertyPage(IDD_VORGAENGER_PAGE), ui_(std::make_unique<Ui::VorgaengerPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
}

CVorgaengerPage::~CVorgaengerPage() = default;

CVorgaengerTreeCtrl* CVorgaengerPage::Baum() const { return ui_->id10089; }

// Any object that is not a CAbfluss leaves the pointer null; the exchange and UpdatePage then
// return early and the tree keeps its content.
void CVorgaengerPage::SetObjekt(CObjekt* objekt) { m_pObjekt = dynamic_cast<CAbfluss*>(objekt); }

void CVorgaengerPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    // A local copy is exchanged, so text read back on saving never reaches the object.
    UxString name = m_pObjekt->getName();
    DDX_Text(pDX, 10058, name);
}

bool CVorgaengerPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    ShowDlgItem(10090, false);
    ShowDlgItem(22103, false);
    UpdatePage();
    return true;
}

void CVorgaengerPage::UpdatePage()
{
    if (!m_pObjekt) return;
    // Refers to the model's elements and owns none of them.
    CObjektListe liste;
    if (CObjektListe* v = m_pObjekt->GetVorgaenger())
        for (CObjekt* o : *v)
            if (auto* a = dynamic_cast<CAbfluss*>(o); a && a->isTypeOf() != TYP_ZISTERNE) liste.AddTail(o);
    // The type filter above does not apply to this list, and an element found in both lists
    // appears twice.
    if (CObjektListe* q = m_pObjekt->GetVorgaengerQueb())
        for (CObjekt* o : *q)
            if (o) liste.AddTail(o);
    Baum()->PopulateTree(m_pSystem, &liste);
    liste.RemoveAll();
    UpdateData(false);
}
