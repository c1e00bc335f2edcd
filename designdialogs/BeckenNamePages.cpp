/*
 * Runs the name pages of a CRHB and a CGruendach element, where a pair of radio buttons picks the
 * construction type. SetObjekt casts and stores the element, DoDataExchange shows its state, and
 * changes come back through the click and focus handlers. Picking a type stores it, presets the
 * three water-balance shares and then reports the change through DataChanged. The roof's area
 * stays in ha in the element; m² exists just for display and input.
 */
#include "designdialogs/BeckenNamePages.h"

#include "base/ui/DDX.h"
#include "model/retention/Gruendach.h"
#include "model/retention/RHB.h"

#include "ui_GDachNamePage.h"
#include "ui_RHBNamePage.h"

#include <QRadioButton>

namespace {

// wert is the index of the button to check: 0 the first, 1 the second. Any other number, such as
// -1 for no element, clears both.
void SetzeRadio(QRadioButton* erster, QRadioButton* zweiter, int wert)
{
    int i = 0;
    for (QRadioButton* k : {erster, zweiter}) {
        // Neither for a value without a button.
        k->setAutoExclusive(false);
        // Qt does not let the checked button of an exclusive group be unchecked, hence the switch
        // around this line. setChecked emits no clicked signal, so the type handlers do not run
        // from here.
        k->setChecked(i++ == wert);
        k->setAutoExclusive(true);
    }
}

} // namespace

// ---- CRHBNamePage ----

CRHBNamePage::CRHBNamePage() : CNamePageBasis(IDD_RHB_NAME_PAGE), ui_(std::make_unique<Ui::RHBNamePage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    SetToolTipRange(11503, 11505);
    Verbinde(false, false);
    QObject::connect(ui_->id19663, &QRadioButton::clicked, GetWidget(), [this] { OnTypErde(); });
    QObject::connect(ui_->id19664, &QRadioButton::clicked, GetWidget(), [this] { OnTypBeton(); });
}

CRHBNamePage::~CRHBNamePage() = default;

void CRHBNamePage::SetObjekt(CObjekt* objekt)
{
    // An object of another class, or null, becomes null here, and the base receives that same
    // null. The methods below test m_pRHB before using it.
    m_pRHB = dynamic_cast<CRHB*>(objekt);
    CNamePageBasis::SetObjekt(m_pRHB);
}

// The type goes to the buttons only; the way back is Typ, at the click.
void CRHBNamePage::DoDataExchange(CDataExchange* pDX)
{
    CNamePageBasis::DoDataExchange(pDX);
    // The type of the basin shown, also when the sheet turns to another one.
    if (!pDX->m_bSaveAndValidate) SetzeRadio(ui_->id19663, ui_->id19664, m_pRHB ? m_pRHB->iBeckenTyp : -1);
}

bool CRHBNamePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    UpdatePage();
    return true;
}

void CRHBNamePage::Typ(int typ)
{
    SetzeRadio(ui_->id19663, ui_->id19664, typ);
    if (!m_pRHB) return;
    // The type must be stored before WBProz_RHB, which reads it from the element to choose the
    // shares.
    m_pRHB->iBeckenTyp = typ;
    WBProz_RHB();
    DataChanged();
}

void CRHBNamePage::OnTypErde() { Typ(0); }
void CRHBNamePage::OnTypBeton() { Typ(1); }

void CRHBNamePage::WBProz_RHB()
{
    if (!m_pRHB) return;
    // Evaporation, outflow, infiltration.
    switch (m_pRHB->iBeckenTyp) {
    // The three shares add up to 100, here 3 + 97 + 0.
    case 0: m_pRHB->setWBProz(3.0, 97.0, 0.0); break;
    case 1: m_pRHB->setWBProz(0.0, 100.0, 0.0); break;
    default: break;
    }
}

// ---- CGDachNamePage ----

CGDachNamePage::CGDachNamePage() : CNamePageBasis(IDD_GDACH_NAME_PAGE), ui_(std::make_unique<Ui::GDachNamePage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    SetToolTipRange(11503, 11505);
    Verbinde(false, false);
    MeldeAenderungen(19532);
    OnKillFocus(19532, [this] { OnKillfocusFlaeche(); });
    QObject::connect(ui_->id19667, &QRadioButton::clicked, GetWidget(), [this] { OnTypExt(); });
    QObject::connect(ui_->id19668, &QRadioButton::clicked, GetWidget(), [this] { OnTypInt(); });
    QObject::connect(ui_->id19601, &QRadioButton::clicked, GetWidget(), [this] { OnUnitM2(); });
    QObject::connect(ui_->id19600, &QRadioButton::clicked, GetWidget(), [this] { OnUnitHa(); });
}

CGDachNamePage::~CGDachNamePage() = default;

void CGDachNamePage::SetObjekt(CObjekt* objekt)
{
    m_pGDach = dynamic_cast<CGruendach*>(objekt);
    CNamePageBasis::SetObjekt(m_pGDach);
}

// Fills the controls from the element. iEinheitFlaeche 0 shows m², any other value ha.
void CGDachNamePage::DoDataExchange(CDataExchange* pDX)
{
    CNamePageBasis::DoDataExchange(pDX);
    if (!m_pGDach) return;
    // The area goes in only through its check.
    if (pDX->m_bSaveAndValidate) return;
    SetzeRadio(ui_->id19667, ui_->id19668, m_pGDach->iTypGruendach);
    SetzeRadio(ui_->id19601, ui_->id19600, m_pGDach->iEinheitFlaeche);
    if (m_pGDach->iEinheitFlaeche == 0) {
        // An area of 0.05 ha shows as 500 m²; the copy leaves the element's value untouched.
        double m2 = m_pGDach->fFlaecheWB * 10000.0;
        DDX_Text(pDX, 19532, m2, kFlaecheM2);
        m_strEinheit = "m²";
    } else {
        DDX_Text(pDX, 19532, m_pGDach->fFlaecheWB, kFlaecheHa);
        m_strEinheit = "ha";
    }
    SetDlgItemText(19599, m_strEinheit);
}

bool CGDachNamePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // Without an element DoDataExchange returns before it reaches the buttons, so the type is
    // cleared here.
    if (!m_pGDach) SetzeRadio(ui_->id19667, ui_->id19668, -1);
    UpdatePage();
    return true;
}

void CGDachNamePage::Typ(int typ)
{
    SetzeRadio(ui_->id19667, ui_->id19668, typ);
    if (!m_pGDach) return;
    m_pGDach->iTypGruendach = typ;
    WBProz_GD();
    DataChanged();
}

void CGDachNamePage::OnTypExt() { Typ(0); }
void CGDachNamePage::OnTypInt() { Typ(1); }

void CGDachNamePage::WBProz_GD()
{
    if (!m_pGDach) return;
    // Evaporation, outflow, infiltration.
    switch (m_pGDach->iTypGruendach) {
    case 0: m_pGDach->setWBProz(33.0, 67.0, 0.0); break;
    case 1: m_pGDach->setWBProz(70.0, 30.0, 0.0); break;
    default: break;
    }
}

// Changes the unit shown, not the area: 0.05 ha stays stored while the field turns from 500 to
// 0.05.
void CGDachNamePage::Einheit(int einheit)
{
    if (!m_pGDach) return;
    m_pGDach->iEinheitFlaeche = einheit;
    DataChanged();
    UpdatePage();
}

void CGDachNamePage::OnUnitM2() { Einheit(0); }
void CGDachNamePage::OnUnitHa() { Einheit(1); }

void CGDachNamePage::OnKillfocusFlaeche()
{
    if (!m_pGDach) return;
    // The same limits on the value as shown, in either unit.
    const bool m2 = m_pGDach->iEinheitFlaeche == 0;
    // x starts as the stored area in the shown unit and is converted back after the check: 500
    // typed in m² is stored as 500 * 0.0001 = 0.05 ha.
    double x = m2 ? m_pGDach->fFlaecheWB * 10000.0 : m_pGDach->fFlaecheWB;
    if (CheckDouble(19532, x, 0.0, 999999.0, 0.0, 10000.0)) m_pGDach->fFlaecheWB = m2 ? x * 0.0001 : x;
    // A refused entry shows the value kept.
    else UpdatePage();
}
