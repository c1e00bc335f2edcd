/*
 * Leads the user through the planning steps and offers a chooser for the element type. Each button
 * handler here first tests the mark of the step before it, does its work, sets its own mark and
 * ends with Fertig(). The marks live in the planning document, which Marken() hands to the base.
 * The chooser returns an index into kTypen, and ElementCode turns it into the code that is
 * inserted.
 */
#include "app/StepByStepDialog.h"

#include "app/PelvarDoc.h"
#include "app/Symbole.h"
#include "framework/MainFrameBasis.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include "ui_ElementTypDialog.h"

#include <QPushButton>

namespace {

// Button, element code, picture beside the button.
constexpr int kTypen[14][3] = {{24096, 133, 11618}, {24097, 135, 24530}, {24098, 136, 24531}, {24099, 128, 24532},
                               {24101, 129, 24533}, {24100, 131, 24534}, {24102, 130, 11619}, {24103, 134, 19729},
                               {24104, 141, 19731}, {24105, 153, 19728}, {24106, 139, 19730}, {24107, 138, 19727},
                               {24108, 140, 24562}, {24109, 143, 24563}};

} // namespace

CElementTypDialog::CElementTypDialog(CWnd* parent)
    : CDialog(IDD_ELEMENTTYP, parent), ui_(std::make_unique<Ui::ElementTypDialog>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    // A button missing from the form is skipped. The handler captures the row index by value,
    // since the loop variable is gone when the click comes.
    for (int i = 0; i < 14; ++i)
        if (auto* b = qobject_cast<QPushButton*>(GetDlgItem(kTypen[i][0]))) {
            b->setIcon(WahlSymbol(static_cast<UINT>(kTypen[i][2])));
            b->setIconSize(QSize(32, 32));
            QObject::connect(b, &QPushButton::clicked, GetDialog(), [this, i] { Waehle(i); });
        }
    QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { EndDialog(IDCANCEL); });
}

CElementTypDialog::~CElementTypDialog() = default;

// Accepts an index outside the table, so the chooser's -1 for a cancelled dialog can be passed
// straight in; 0 gives 133, the code of the first row.
int CElementTypDialog::ElementCode(int index) { return index >= 0 && index < 14 ? kTypen[index][1] : -1; }

int CElementTypDialog::Knopf(int index) { return index >= 0 && index < 14 ? kTypen[index][0] : 0; }

UINT CElementTypDialog::Bild(int index) { return index >= 0 && index < 14 ? static_cast<UINT>(kTypen[index][2]) : 0u; }

void CElementTypDialog::Waehle(int index)
{
    // Stored before the dialog ends, because the caller reads it as soon as DoModal returns IDOK.
    m_iTyp = index;
    EndDialog(IDOK);
}

CStepByStepDialog::CStepByStepDialog(CWnd* frame, CDocumentBasis* doc) : CStepByStepDialogBasis(frame, doc)
{
    // Held as a replaceable function, so OnButtonMassnahmen can run without showing the dialog.
    m_waehleTyp = [this] {
        CElementTypDialog dialog(m_pFrame);
        return dialog.DoModal() == IDOK ? dialog.m_iTyp : -1;
    };
}

bool CStepByStepDialog::OnInitDialog()
{
    // The base runs first, so the texts set below are the last ones written.
    CStepByStepDialogBasis::OnInitDialog();
    // The program's own wording of three steps.
    SetDlgItemText(24083, UxString(19239u));
    SetDlgItemText(24081, UxString(19241u));
    SetDlgItemText(24079, UxString(19240u));
    return true;
}

int* CStepByStepDialog::Marken()
{
    // Null for a document of another class; otherwise the pointer leads into the document's own
    // array and is valid only as long as the document.
    auto* doc = dynamic_cast<CPelvarDoc*>(m_pDoc);
    return doc ? doc->m_iMarken.data() : nullptr;
}

void CStepByStepDialog::OnButtonRegenspende()
{
    if (!Marke(Projekt)) {
        AfxMessageBox(IDS_ZUERST_PROJEKT, MB_OK | MB_ICONINFORMATION);
        return;
    }
    Bearbeite(98);
    SetzeMarke(Wasserbilanz);
    // The undeveloped site's shares go into the area type of undeveloped land.
    CTarveloObjekt* system = m_pDoc ? m_pDoc->GetTarveloObjekt() : nullptr;
    // Read after the editing above, so the shares just entered are the ones copied. The area
    // type's own mark is passed back unchanged.
    if (system && system->AbflBildParamDurchListe && system->pBemessungsregen) {
        if (auto* p = dynamic_cast<CAbflBildParamBasis*>(system->AbflBildParamDurchListe->find(UxString(2545u)))) {
            const CBemessungsregen* r = system->pBemessungsregen;
            p->setWBProz(r->ProzVerd, r->ProzQab, r->ProzVers, p->getWBMarke());
        }
    }
    Fertig();
}

void CStepByStepDialog::OnButtonFlaeche()
{
    if (!Marke(Wasserbilanz)) {
        AfxMessageBox("Sie sollten zuerst die Wasserbilanz im unbebauten Zustand eingeben", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // At least one area is inserted before the question comes, and the step is marked from the
    // first one on.
    do {
        Einfuegen(122);
        SetzeMarke(Flaechen);
        UpdateData(false);
    } while (AfxMessageBox(IDS_WEITERE_FLAECHE, MB_YESNO | MB_ICONQUESTION) == IDYES);
    Fertig();
}

void CStepByStepDialog::OnButtonMassnahmen()
{
    if (!Marke(Flaechen)) {
        AfxMessageBox(IDS_ZUERST_FLAECHE, MB_OK | MB_ICONINFORMATION);
        return;
    }
    do {
        const int code = CElementTypDialog::ElementCode(m_waehleTyp ? m_waehleTyp() : -1);
        // A cancelled choice inserts nothing, but the question for another element still follows.
        if (code >= 0) Einfuegen(static_cast<UINT>(code));
    } while (AfxMessageBox("Möchten Sie ein weiteres Bewirtschaftungsmaßnahme hinzufügen?", MB_YESNO | MB_ICONQUESTION) ==
             IDYES);
    SetzeMarke(Massnahmen);
    Fertig();
}

void CStepByStepDialog::OnButtonBericht()
{
    if (!Marke(Massnahmen)) {
        AfxMessageBox(IDS_ZUERST_ELEMENT, MB_OK | MB_ICONINFORMATION);
        return;
    }
    Speichern();
    Berichtsdialog();
    SetzeMarke(Bericht);
    Fertig();
}

void CStepByStepDialog::Berichtsdialog()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pFrame)) frame->SendCommand(ID_BERICHT_DIALOG);
}
