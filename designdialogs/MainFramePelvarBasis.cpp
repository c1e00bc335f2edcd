/*
 * Leads the user through the steps of a project in a small guide window and supplies the frame
 * that opens it. A click runs a step's handler, which may first check the mark of an earlier step,
 * then works through the frame, its tree view or the document, sets its own mark and ends in
 * Fertig. The marks are ints held by the document and the seven step boxes only mirror them, so
 * hiding the window loses no progress. The frame builds the guide once and afterwards shows the
 * same window again.
 */
#include "designdialogs/MainFramePelvarBasis.h"

#include "designdialogs/PelvarDocBasis.h"
#include "framework/DocumentBasis.h"
#include "framework/TreeViewBasis.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include "ui_StepByStepDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace {

// Pairs a check box id with the index of its mark in the document. Box 24023, for instance, shows
// marken[4]; reordering the enum would make marks already set stand for other steps.
constexpr int kKaesten[7][2] = {{24017, CStepByStepDialogBasis::Bericht},  {24018, CStepByStepDialogBasis::Firma},
                                {24019, CStepByStepDialogBasis::Flaechen}, {24021, CStepByStepDialogBasis::LV},
                                {24023, CStepByStepDialogBasis::Massnahmen}, {24024, CStepByStepDialogBasis::Projekt},
                                {24025, CStepByStepDialogBasis::Wasserbilanz}};

} // namespace

CStepByStepDialogBasis::CStepByStepDialogBasis(CWnd* frame, CDocumentBasis* doc)
    : CMyDialog(IDD_STEPBYSTEP, frame), m_pFrame(frame), m_pDoc(doc), ui_(std::make_unique<Ui::StepByStepDialog>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    // The member pointer is called through this, so a derived guide's override of a virtual step
    // handler is the one that runs.
    auto knopf = [this](QPushButton* b, void (CStepByStepDialogBasis::*f)()) {
        QObject::connect(b, &QPushButton::clicked, GetDialog(), [this, f] { (this->*f)(); });
    };
    knopf(ui_->id24010, &CStepByStepDialogBasis::OnButtonFirma);
    knopf(ui_->id24014, &CStepByStepDialogBasis::OnButtonProjekt);
    knopf(ui_->id24015, &CStepByStepDialogBasis::OnButtonRegenspende);
    knopf(ui_->id24011, &CStepByStepDialogBasis::OnButtonFlaeche);
    knopf(ui_->id24013, &CStepByStepDialogBasis::OnButtonMassnahmen);
    knopf(ui_->id24009, &CStepByStepDialogBasis::OnButtonBericht);
    knopf(ui_->id24012, &CStepByStepDialogBasis::OnButtonLv);
    knopf(ui_->id1, &CStepByStepDialogBasis::OnOK);
    // Qt emits clicked for the user's click but not for setChecked, so OnCheck can put the box
    // back to its mark without triggering itself again.
    for (const auto& k : kKaesten)
        if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(k[0])))
            QObject::connect(box, &QCheckBox::clicked, GetDialog(), [this] { OnCheck(); });
    // The bill step is part of the form but not offered.
    for (int id : {24012, 24080, 24021}) ShowDlgItem(id, false);
}

CStepByStepDialogBasis::~CStepByStepDialogBasis() = default;

bool CStepByStepDialogBasis::Create(CWnd* frame)
{
    m_pFrame = frame;
    const bool ok = CDialog::Create();
    InitDialog();
    return ok;
}

bool CStepByStepDialogBasis::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    QFont titel(QStringLiteral("Arial"), 16);
    titel.setItalic(true);
    titel.setBold(true);
    ui_->id24084->setFont(titel);
    // Light yellow.
    GetDialog()->setStyleSheet(QStringLiteral("QDialog, QCheckBox { background-color: #FFFFCC; }"));
    UpdateData(false);
    return true;
}

// Null for a document that is not a CPelvarDocBasis: Marke then reads 0 and SetzeMarke writes
// nothing, so steps that depend on an earlier mark stay refused.
int* CStepByStepDialogBasis::Marken()
{
    auto* doc = dynamic_cast<CPelvarDocBasis*>(m_pDoc);
    return doc ? doc->m_iMarken.data() : nullptr;
}

void CStepByStepDialogBasis::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    int* marken = Marken();
    for (const auto& k : kKaesten) {
        auto* box = qobject_cast<QCheckBox*>(GetDlgItem(k[0]));
        if (!box) continue;
        // The marks are set by the steps only.
        if (!pDX->m_bSaveAndValidate) box->setChecked(marken && marken[k[1]] != 0);
    }
    // The setting is the inverse of the box: a ticked box saves 0, and a stored 0 shows the box
    // ticked.
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(24016)); box && m_pDoc) {
        if (pDX->m_bSaveAndValidate) m_pDoc->m_bStepByStepAuto = box->isChecked() ? 0 : 1;
        else box->setChecked(m_pDoc->m_bStepByStepAuto == 0);
    }
}

// Hides the window instead of ending the dialog, because the frame keeps the object and shows it
// again later.
void CStepByStepDialogBasis::OnOK()
{
    UpdateData(true);
    GetDialog()->hide();
}

UxString CStepByStepDialogBasis::EigenerText(UINT id)
{
    const char* eigen = platform::FindString("pagrena", id);
    return eigen ? UxString(eigen) : UxString(id);
}

// The boxes are refreshed even while the guide is hidden; only a visible guide is brought forward.
void CStepByStepDialogBasis::Fertig()
{
    UpdateData(false);
    if (GetDialog() && GetDialog()->isVisible()) {
        GetDialog()->raise();
        GetDialog()->activateWindow();
    }
}

void CStepByStepDialogBasis::Bearbeite(int code)
{
    UxString leer;
    if (auto* frame = dynamic_cast<CMainFrameBasis*>(m_pFrame)) frame->StartPropertyDialog(static_cast<UINT>(code), nullptr, leer);
}

CObjekt* CStepByStepDialogBasis::Einfuegen(UINT code)
{
    auto* frame = dynamic_cast<CMainFrameBasis*>(m_pFrame);
    auto* baum = frame ? dynamic_cast<CTreeViewBasis*>(frame->GetTreeView()) : nullptr;
    return baum ? baum->InsertObjekt(code, UxString("?")) : nullptr;
}

// Saves only a document that has no path yet; one that has a path is left as it is.
void CStepByStepDialogBasis::Speichern()
{
    if (m_pDoc && m_pDoc->GetPathName().IsEmpty()) m_pDoc->DoSave(nullptr);
}

void CStepByStepDialogBasis::Bericht_()
{
    if (auto* doc = dynamic_cast<CPelvarDocBasis*>(m_pDoc)) doc->OnBerichtSave();
}

void CStepByStepDialogBasis::OnButtonFirma()
{
    Bearbeite(93);
    SetzeMarke(Firma);
    Fertig();
}

void CStepByStepDialogBasis::OnButtonProjekt()
{
    Bearbeite(94);
    SetzeMarke(Projekt);
    Fertig();
}

// Needs the Projekt mark and sets Wasserbilanz, the mark that OnButtonFlaeche checks in turn.
void CStepByStepDialogBasis::OnButtonRegenspende()
{
    if (!Marke(Projekt)) {
        AfxMessageBox(EigenerText(IDS_ZUERST_PROJEKT), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Bearbeite(98);
    SetzeMarke(Wasserbilanz);
    Fertig();
}

void CStepByStepDialogBasis::OnButtonFlaeche()
{
    if (!Marke(Wasserbilanz)) {
        AfxMessageBox(EigenerText(IDS_ZUERST_REGENSPENDE), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_pFrame) return;
    // One area is inserted before the first question, so answering yes, yes, no calls Einfuegen
    // three times. The mark is shown before each question.
    do {
        Einfuegen(122);
        SetzeMarke(Flaechen);
        UpdateData(false);
    } while (AfxMessageBox(EigenerText(IDS_WEITERE_FLAECHE), MB_YESNO | MB_ICONQUESTION) == IDYES);
    Fertig();
}

void CStepByStepDialogBasis::OnButtonLv()
{
    if (!Marke(Massnahmen)) {
        AfxMessageBox(EigenerText(IDS_ZUERST_ELEMENT), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_pFrame) return;
    UINT frage = IDS_WEITERE_LV_POSITION;
    // Here the question comes first, so a no at once inserts nothing; the step is marked after the
    // loop even then.
    while (AfxMessageBox(EigenerText(frage), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        Einfuegen(172);
        SetzeMarke(LV);
        UpdateData(false);
        frage = IDS_NOCH_EINE_LV_POSITION;
    }
    SetzeMarke(LV);
    Fertig();
}

// OnButtonMassnahmen is empty in this class, so the mark checked here has to come from an override
// or from the document. Speichern runs before the report is written, so that a new document gets
// the chance of a path first.
void CStepByStepDialogBasis::OnButtonBericht()
{
    if (!Marke(Massnahmen)) {
        AfxMessageBox(EigenerText(IDS_ZUERST_ELEMENT), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_pFrame) return;
    Speichern();
    Bericht_();
    SetzeMarke(Bericht);
    Fertig();
}

CMainFramePelvarBasis::CMainFramePelvarBasis() = default;

CMainFramePelvarBasis::~CMainFramePelvarBasis() = default;

int CMainFramePelvarBasis::CreateToolbars()
{
    CMainFrameBasis::CreateToolbars();
    return 0;
}

int CMainFramePelvarBasis::LoadToolbarState()
{
    CMainFrameBasis::LoadToolbarState();
    return 0;
}

int CMainFramePelvarBasis::SaveToolbarState()
{
    CMainFrameBasis::SaveToolbarState();
    return 0;
}

std::unique_ptr<CStepByStepDialogBasis> CMainFramePelvarBasis::NeuerGuide()
{
    return std::make_unique<CStepByStepDialogBasis>(this, dynamic_cast<CDocumentBasis*>(GetActiveDocument()));
}

// A NeuerGuide that returns null leaves the frame without a guide, and the next call tries again.
// OnShowWindow reloads the boxes, since the marks may have changed while the window was hidden.
void CMainFramePelvarBasis::StartStepByStepDialog()
{
    if (!m_pStepByStep) {
        m_pStepByStep = NeuerGuide();
        if (!m_pStepByStep) return;
        m_pStepByStep->Create(this);
    }
    m_pStepByStep->GetDialog()->move(10, 10);
    m_pStepByStep->GetDialog()->show();
    m_pStepByStep->OnShowWindow();
}
