/*
 * Shows where an element's outflow goes and lets the user pick another target. A pick runs from
 * the tree's selection signal to OnSelchangedTreeZiel, which follows the chain of targets in the
 * model and then either refuses the pick or links the element and reports the change. UpdatePage
 * works the other way and rebuilds tree, fields and outflow text from m_pObjekt. Filling the tree
 * can raise the same signal, so m_bFuellen marks that time and the handler ignores it. SetObjekt
 * has to come before the page opens, since without an element the page stays empty.
 */
#include "framework/ZielPage.h"

#include "base/ui/DDX.h"
#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Abflusswege.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/Global.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/treatment/Klaeranlage.h"
#include "platform/UiServices.h"
#include "model/objects/ObjektListe.h"
#include "platform/ui/QtText.h"

#include "ui_ZielPage.h"

#include <QTreeWidget>

#include <set>

namespace {

constexpr int TYP_AUSLASS = 8002;
constexpr int TYP_ANGESCHL_FLAECHE = 8240;

// A text other than 0 wins; the literal counts only when text is 0.
struct Gruppe {
    unsigned text; // string id; 0 for a literal
    const char* literal;
    int bild;
};

// In the order of creation.
constexpr Gruppe kGruppen[14] = {
    {1176, nullptr, 47}, {1053, nullptr, 49}, {1140, nullptr, 50}, {1066, nullptr, 48}, {1111, nullptr, 42},
    {1069, nullptr, 44}, {1132, nullptr, 43}, {1112, nullptr, 45}, {0, "Kanalisation", 56}, {0, "Graben", 72},
    {1131, nullptr, 54}, {1130, nullptr, 53}, {1134, nullptr, 55}, {0, "Regenüberlaufbecken", 61},
};

UxString Weg(UINT id, const UxString& ziel)
{
    UxString text(id);
    text.Replace("%1", ziel.c_str());
    return text;
}

// Two outflows to one element share a line.
void Wege(std::vector<UxString>& zeilen, UINT beide, UINT erster, const UxString& zielErster, UINT zweiter,
          const UxString& zielZweiter)
{
    // With both targets "A" one line built from beide results; with "A" and "B" there are two,
    // erster before zweiter. Two empty names are equal too and give the shared line without a
    // name.
    if (zielErster == zielZweiter) {
        zeilen.push_back(Weg(beide, zielErster));
    } else {
        zeilen.push_back(Weg(erster, zielErster));
        zeilen.push_back(Weg(zweiter, zielZweiter));
    }
}

// Which of the element's outflows goes where, one line each.
UxString AbflussWege(CAbfluss* element)
{
    // The empty text clears the field when the page has no element.
    if (!element) return UxString();
    std::vector<UxString> zeilen;
    const UxString ziel = element->getNameZiel();
    auto* rigole = dynamic_cast<CRigoleBasis*>(element);
    auto* becken = dynamic_cast<CBecken*>(element);
    // Outside IsPelvarBasis a CRigoleBasis falls through to the later branches and gets the single
    // line at the end unless it also matches one of them.
    if (rigole && CTarveloObjekt::IsPelvarBasis()) {
        // The overflow follows the throttle target there.
        Wege(zeilen, rigole->HatDrossel() ? 11627 : 11631, 11628, ziel, rigole->HatDrossel() ? 11629 : 11630,
             rigole->getNameZielDrossel());
        zeilen.emplace_back(11632);
    } else if (dynamic_cast<CBrauchwasserSpeicher*>(element) && iCallingProgramm_g == 6) {
        zeilen.push_back(Weg(11631, ziel));
    } else if (becken) {
        Wege(zeilen, 11631, 11628, ziel, 11630, becken->getNameZielQueb());
    } else {
        zeilen.push_back(Weg(11628, ziel));
    }
    // 11626 is the string id of the heading here and also the id of the control that takes the
    // finished text.
    UxString text(11626);
    for (const UxString& z : zeilen) text += "\n" + z;
    return text;
}

// Indexes into m_gruppe, so order and count must match kGruppen: Kanal is 8 as "Kanalisation" is,
// RUEB is 13 as the last entry. An entry moved in one list only would put elements under the wrong
// heading.
enum { Zisternen, FV, SV, Gruendaecher, Mulden, Sorvan, Rigolen, MRE, Kanal, Graben, Bodenfilter, RHB, RKB, RUEB };

} // namespace

// The root and all groups are created even without a model; they just stay empty then.
void CAbflussTreeCtrl::PopulateTree(CTarveloObjekt* model, UxString eigenerName, UxString ziel, UxString modellName)
{
    DeleteAllItems();
    m_root = InsertItem(UxString(1004), 39, 39);
    SetItemBold(m_root, 0);
    for (int i = 0; i < 14; ++i) {
        const Gruppe& g = kGruppen[i];
        m_gruppe[i] = m_root.AddTail(g.text ? UxString(g.text) : UxString(g.literal), g.bild);
        SetItemBold(m_gruppe[i], 0);
    }
    if (model) {
        // Leaf image: the element code, or the element's own image where kinds share a group.
        auto fuelle = [&](CObjektListe* liste, int gruppe, int bild) {
            // A null list leaves its group empty.
            if (!liste) return;
            for (CObjekt* o : *liste)
                if (o && o->getName() != eigenerName && (modellName.IsEmpty() || o->getName() != modellName))
                    m_gruppe[gruppe].AddTail(o->getName(), bild ? bild : o->GetImageID());
        };
        fuelle(model->GruendachListe, Gruendaecher, 134);
        fuelle(model->FlaechenVersickerungListe, FV, 135);
        fuelle(model->MuldeListe, Mulden, 128);
        fuelle(model->SchachtVersickerungListe, SV, 136);
        fuelle(model->RigoleListe, Rigolen, 129);
        fuelle(model->SorvanListe, Sorvan, 130);
        fuelle(model->MuldenRigolenElementListe, MRE, 131);
        fuelle(model->BrauchwasserSpeicherListe, Zisternen, 133);
        fuelle(model->RHBListe, RHB, 138);
        fuelle(model->RohrleitungListe, Kanal, 141);
        fuelle(model->BodenfilterbeckenListe, Bodenfilter, 0);
        fuelle(model->RKBListe, RKB, 0);
        fuelle(model->DurchlaufbeckenListe, RUEB, 0);
        fuelle(model->FliessgewaesserListe, Graben, 153);
        if (model->pNirvana) m_root.AddTail(model->pNirvana->getName(), 154);
        // The single plant hangs directly under the root, and only while the list is absent or
        // holds at most one entry; with two entries it is not offered.
        if (!CTarveloObjekt::bKlaer && model->pKlaeranlage &&
            (!model->KlaeranlageListe || model->KlaeranlageListe->GetCount() <= 1))
            m_root.AddTail(model->pKlaeranlage->getName(), 163);
    }
    // Marking comes after the filling, because the leaf of the target has to exist by then.
    m_strSelected = ziel;
    MarkSelected(m_root, ziel);
    m_root.Expand(TVE_EXPAND);
    m_gruppe[Sorvan].Expand(TVE_EXPAND);
    m_gruppe[Rigolen].Expand(TVE_EXPAND);
    m_gruppe[MRE].Expand(TVE_EXPAND);
    viewport()->update();
}

// The fixed leaf images of PopulateTree, such as 128, 141 or 163, all fall in the accepted codes,
// while the images of root and groups (39 to 72) do not. A new leaf image needs its code added
// here.
int CAbflussTreeCtrl::CheckSelection(int code)
{
    if (code == 46 || code == 121 || code == 122) return 1;
    if ((code >= 128 && code <= 131) || (code >= 133 && code <= 136) || (code >= 138 && code <= 150) ||
        (code >= 152 && code <= 155) || (code >= 163 && code <= 167))
        return 1;
    return 0;
}

// ---- CZielPage ----

CZielPage::CZielPage() : CMyPropertyPage(IDD_ZIEL_PAGE), ui_(std::make_unique<Ui::ZielPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    // Needs setupUi first, which creates the tree. Qt raises this signal for selections made by
    // code as well as by the user.
    QObject::connect(ui_->id10091, &QTreeWidget::itemSelectionChanged, GetWidget(), [this] { OnSelchangedTreeZiel(); });
}

// Defined here because the unique_ptr needs the complete Ui::ZielPage to delete it.
CZielPage::~CZielPage() = default;

CAbflussTreeCtrl* CZielPage::Baum() const { return ui_->id10091; }

void CZielPage::SetObjekt(CObjekt* objekt)
{
    m_pObjekt = dynamic_cast<CAbfluss*>(objekt);
    // Overwrites the model name, so SetElementName has to be called after SetObjekt.
    m_strElementName = m_pObjekt ? m_pObjekt->getName() : UxString();
}

// The fields are exchanged with local copies, so saving the page never writes name or target into
// the element; the target changes through the tree alone.
void CZielPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    UxString name = m_pObjekt->getName();
    UxString ziel = m_pObjekt->getNameZiel();
    DDX_Text(pDX, 10058, name);
    DDX_Text(pDX, 10059, ziel);
}

bool CZielPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    const int typ = m_pObjekt ? m_pObjekt->isTypeOf() : 0;
    if (typ == TYP_ANGESCHL_FLAECHE) ShowDlgItem(22107, false);
    // For this type the tree is disabled and gets no image list, yet UpdatePage still fills it.
    if (typ == TYP_AUSLASS) {
        EnableDlgItem(10091, false);
    } else if (CDocumentBasis* doc = Baum()->GetDocument()) {
        Baum()->SetImageList(doc->GetImageList());
    }
    UpdatePage();
    return true;
}

void CZielPage::UpdatePage()
{
    m_bFuellen = 1;
    Baum()->PopulateTree(m_pSystem, m_pObjekt ? m_pObjekt->getName() : UxString(),
                         m_pObjekt ? m_pObjekt->getNameZiel() : UxString(), m_strElementName);
    m_bFuellen = 0;
    UpdateData(false);
    SetDlgItemText(11626, AbflussWege(m_pObjekt));
}

// For element A and the chain C to B to A, picking C visits C, then B, then meets A and answers
// true. The picked name itself is tested first, so the element's own name also counts.
bool CZielPage::LiegtOberhalb(const UxString& ziel) const
{
    if (!m_pObjekt || !m_pSystem || !m_pSystem->AbflussListe) return false;
    const UxString eigener = m_pObjekt->getName();
    std::set<std::string> besucht;
    UxString name = ziel;
    // Follow the chain of targets in the model; a loop elsewhere ends the walk.
    while (!name.IsEmpty() && besucht.insert(std::string(name.c_str())).second) {
        if (name == eigener || (!m_strElementName.IsEmpty() && name == m_strElementName)) return true;
        // Looked up in the model, not in the working copy; a name that is unknown or no CAbfluss
        // ends the chain with false.
        auto* element = dynamic_cast<CAbfluss*>(m_pSystem->AbflussListe->find(name));
        if (!element) return false;
        name = element->getNameZiel();
    }
    return false;
}

void CZielPage::OnSelchangedTreeZiel()
{
    if (m_bFuellen || !m_pObjekt) return;
    CAbflussTreeCtrl* baum = Baum();
    UxString ziel = m_pObjekt->getNameZiel();
    if (!baum->Selection(ziel, 1)) return;
    // Checked before anything is written, so the element still holds its old target and UpdatePage
    // can mark it again.
    if (LiegtOberhalb(ziel)) {
        AfxMessageBox(IDS_ZIEL_KREISLAUF, MB_OK | MB_ICONEXCLAMATION);
        // Back to the target the copy still has.
        UpdatePage();
        return;
    }
    Verknuepfe(m_pObjekt, ziel);
    // Only the texts need refreshing, as the tree already shows the pick.
    SetDlgItemText(10059, ziel);
    SetDlgItemText(11626, AbflussWege(m_pObjekt));
    if (auto* gebiet = dynamic_cast<CGebiet*>(m_pObjekt);
        gebiet && AfxMessageBox(IDS_ZIEL_ALLE_KOMPONENTEN, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        gebiet->NAMINTER = ziel;
        gebiet->NAMDINTER = ziel;
        gebiet->NAMNATUR = ziel;
        gebiet->NAMBASIS = ziel;
    }
    // Reported last so that the component targets set above are included.
    DataChanged();
}
