/*
 * Shows the model's areas that do not yet lie above a facility, sorted under two headings by kind,
 * and keeps the one the user picks. The dialog hands model, facility and an optional set of names
 * to the tree, which fills itself once when the dialog opens. A selection stores the area's name,
 * and Waehle looks that name up in the model, so the result points to an area the dialog does not
 * own. A double click picks and closes in one go.
 */
#include "framework/FlaechenVerbindung.h"

#include "framework/DocumentBasis.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/UiServices.h"

#include "ui_FlaechenVerbindung.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr unsigned TYP_ANGESCHL_FLAECHE = 8240;
constexpr int ABP_UNDURCH = 8010;
constexpr int ABP_DURCH = 8020;

// The kind of the area's runoff-parameter set.
int Art(CMRFlaeche* f)
{
    // A parameter set assigned to the area decides by its own type; the type stored in the area
    // counts only when there is none.
    if (CAbflBildParamBasis* p = f->getAbflBildParamBasis()) return p->isTypeOf();
    return f->getABPTyp();
}
} // namespace

CFlaechenVerbindungTreeCtrl::CFlaechenVerbindungTreeCtrl(QWidget* parent)
    : CMyTreeCtrl(parent), m_pOberhalb(std::make_unique<CObjektListe>())
{
    // No popup for new elements here.
    m_onRightClick = [](QPoint) {};
}

CFlaechenVerbindungTreeCtrl::~CFlaechenVerbindungTreeCtrl()
{
    // Refers to the model's areas, owns none.
    m_pOberhalb->RemoveAll();
}

void CFlaechenVerbindungTreeCtrl::PopulateTree(CTarveloObjekt* model, CAbfluss* facility,
                                               const std::set<std::string>* oberhalb)
{
    DeleteAllItems();
    // The old cursors point to items just deleted. Without a model they stay empty, and so does
    // the tree.
    m_root = m_undurch = m_durch = CTreeCursor();
    if (!model) return;
    m_pOberhalb->RemoveAll();
    // With a set of names the model is not asked, and GetOberhalb returns an empty list. Without
    // set and facility nothing is left out.
    if (facility && !oberhalb) facility->ErmittleTypOberhalb(m_pOberhalb.get(), TYP_ANGESCHL_FLAECHE, facility->getName(), 0);
    m_root = InsertItem(UxString(1048), 33, 33);
    m_undurch = m_root.AddTail(UxString(1051), 34);
    m_durch = m_root.AddTail(UxString(1049), 35);
    for (CTreeCursor c : {m_root, m_undurch, m_durch}) SetItemBold(c, 0);
    if (model->FlaecheListe)
        for (CObjekt* o : *model->FlaecheListe) {
            auto* f = dynamic_cast<CMRFlaeche*>(o);
            if (!f) continue;
            // Areas are compared by name. With A, B and C in the model and B in the set, A and C
            // are offered. An empty set still replaces the model's links.
            const bool drin = oberhalb ? oberhalb->count(f->getName().str()) > 0 : m_pOberhalb->find(f->getName()) != nullptr;
            if (drin) continue;
            const int art = Art(f);
            // Areas of any other kind are not shown. CheckSelection accepts the codes 122 and 123
            // but not the headings' 33 to 35.
            if (art == ABP_UNDURCH) m_undurch.AddTail(f->getName(), 122);
            else if (art == ABP_DURCH) m_durch.AddTail(f->getName(), 123);
        }
    m_root.Expand(TVE_EXPAND);
    m_undurch.Expand(TVE_EXPAND);
    m_durch.Expand(TVE_EXPAND);
    viewport()->update();
}

CFlaechenVerbindung::CFlaechenVerbindung(CWnd* parent, CTarveloObjekt* model, CAbfluss* facility)
    : CDialog(IDD_FLAECHEN_VERBINDUNG, parent), ui_(std::make_unique<Ui::FlaechenVerbindung>()), m_pSystem(model),
      m_pFacility(facility)
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { OnCancel(); });
    QObject::connect(ui_->id10088, &QTreeWidget::itemSelectionChanged, GetDialog(),
                     [this] { OnSelchangedTreeFlaechen(); });
    QObject::connect(ui_->id10088, &QTreeWidget::itemDoubleClicked, GetDialog(), [this] { OnDblclkTreeFlaechen(); });
}

CFlaechenVerbindung::~CFlaechenVerbindung() = default;

CFlaechenVerbindungTreeCtrl* CFlaechenVerbindung::Baum() const { return ui_->id10088; }

bool CFlaechenVerbindung::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    // Filling the tree can change its selection; the flag keeps OnSelchangedTreeFlaechen from
    // taking that for a choice.
    m_bFuellen = 1;
    // m_bOberhalb tells an empty set from none given, so SetOberhalb has to be called before the
    // dialog opens.
    Baum()->PopulateTree(m_pSystem, m_pFacility, m_bOberhalb ? &m_oberhalb : nullptr);
    m_bFuellen = 0;
    return true;
}

void CFlaechenVerbindung::Waehle()
{
    // If the name finds no area the choice becomes null; without a model or area list the earlier
    // choice stays.
    if (m_pSystem && m_pSystem->FlaecheListe)
        m_pGewaehlt = dynamic_cast<CMRFlaeche*>(m_pSystem->FlaecheListe->find(m_strName));
}

void CFlaechenVerbindung::OnSelchangedTreeFlaechen()
{
    if (m_bFuellen) return;
    if (Baum()->Selection(m_strName, 1)) Waehle();
}

void CFlaechenVerbindung::OnDblclkTreeFlaechen()
{
    if (Baum()->Selection(m_strName, 0)) Waehle();
    // Closes with OK even when the double click hit no area, so the caller has to test GetGewaehlt
    // for null.
    EndDialog(IDOK);
}
