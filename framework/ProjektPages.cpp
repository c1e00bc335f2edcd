/*
 * Binds the text fields of two record pages to data objects the pages do not own, and sets up a
 * third page with no fields to exchange. The sheet hands over a record through SetDaten; from then
 * on DoDataExchange moves text between the controls and that record in either direction. Finishing
 * a wizard runs this exchange first, and a failure keeps the wizard open.
 */
#include "framework/ProjektPages.h"

#include "base/ui/DDX.h"
#include "model/objects/TextElement.h"

#include "ui_FirmaPage.h"
#include "ui_NoselectionPage.h"
#include "ui_ProjektPage.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>

CProjektPage::CProjektPage() : CMyPropertyPage(IDD_PROJEKT_PAGE), ui_(std::make_unique<Ui::ProjektPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_iActivationMode = 3;
    // These are the ids DoDataExchange binds; a new field needs an entry in both places, or typing
    // in it goes unreported.
    for (int id : {10066, 10001, 10046}) MeldeAenderungen(id);
}

CProjektPage::~CProjektPage() = default;

void CProjektPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // Until SetDaten has supplied a record there is nothing to bind, so the controls keep their
    // text.
    if (!m_pDaten) return;
    DDX_Text(pDX, 10066, m_pDaten->sProjekt);
    DDX_Text(pDX, 10001, m_pDaten->sAuftraggeber);
    DDX_Text(pDX, 10046, m_pDaten->sAnmerkungen);
}

bool CProjektPage::OnWizardFinish()
{
    // The sheet's CopyToSystem skips the exchange in wizard mode, so the typed text has to reach
    // the record here.
    if (!UpdateData(true)) return false;
    return CMyPropertyPage::OnWizardFinish();
}

CFirmaPage::CFirmaPage() : CMyPropertyPage(IDD_FIRMA_PAGE), ui_(std::make_unique<Ui::FirmaPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_iActivationMode = 3;
    for (int id : {10005, 10085, 10063, 10087, 10030, 10002}) MeldeAenderungen(id);
    // The firm's name has three lines (the report's three name fields): all three on show.
    QPlainTextEdit* name = ui_->id10005;
    // Doubled for top and bottom; a fractional margin is rounded up so that the third line is not
    // clipped.
    const int rand = 2 * (name->frameWidth() + qCeil(name->document()->documentMargin()));
    // With a line spacing of 16, frame 1 and margin 4: 48 + 10 + 2 = 60 pixels.
    name->setMinimumHeight(3 * name->fontMetrics().lineSpacing() + rand + 2);
}

CFirmaPage::~CFirmaPage() = default;

void CFirmaPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pDaten) return;
    DDX_Text(pDX, 10005, m_pDaten->sFirma);
    DDX_Text(pDX, 10085, m_pDaten->sStrasse);
    DDX_Text(pDX, 10063, m_pDaten->sOrt);
    DDX_Text(pDX, 10087, m_pDaten->sTelefon);
    DDX_Text(pDX, 10030, m_pDaten->sFax);
    DDX_Text(pDX, 10002, m_pDaten->sBearbeiter);
}

bool CFirmaPage::OnWizardFinish()
{
    if (!UpdateData(true)) return false;
    return CMyPropertyPage::OnWizardFinish();
}

CNoselectionPage::CNoselectionPage() : CMyPropertyPage(IDD_NOSELECTION_PAGE), ui_(std::make_unique<Ui::NoselectionPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_iActivationMode = 3;
}

CNoselectionPage::~CNoselectionPage() = default;
