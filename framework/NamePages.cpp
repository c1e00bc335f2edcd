#include "framework/NamePages.h"

#include "base/ui/DDX.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/ui/QtText.h"

#include "ui_BeckenNamePage.h"
#include "ui_NamePage.h"
#include "ui_ObjektNamePage.h"

namespace {

CObjektListe* AlleObjekte(CTarveloObjekt* system) { return system ? system->Objektliste : nullptr; }

// Coordinates and height: easting, northing, height of a flow element.
void KoordinatenAustausch(CDataExchange* pDX, CKoorObjekt* objekt, bool hoehe)
{
    double rechts = objekt->getGKKRechts();
    double hoch = objekt->getGKKHoch();
    DDX_Text(pDX, 10049, rechts, "%8.3lf");
    DDX_Text(pDX, 10051, hoch, "%8.3lf");
    if (pDX->m_bSaveAndValidate) {
        DDV_MyMinMaxDouble(pDX, rechts, -kKoordinatenGrenze, kKoordinatenGrenze, -kKoordinatenGrenze, kKoordinatenGrenze);
        DDV_MyMinMaxDouble(pDX, hoch, -kKoordinatenGrenze, kKoordinatenGrenze, -kKoordinatenGrenze, kKoordinatenGrenze);
        // The page shows the object's point; a line keeps its length and direction.
        if (rechts != objekt->getGKKRechts() || hoch != objekt->getGKKHoch()) objekt->SetzeOrt(rechts, hoch);
    }
    auto* abfluss = dynamic_cast<CAbfluss*>(objekt);
    if (hoehe && abfluss) {
        DDX_Text(pDX, 22072, abfluss->fKoordZ, "%8.3lf");
        DDV_MyMinMaxDouble(pDX, abfluss->fKoordZ, -kKoordinatenGrenze, kKoordinatenGrenze, -kKoordinatenGrenze,
                           kKoordinatenGrenze);
    }
}

} // namespace

CNamePageBasis::CNamePageBasis(UINT templateId) : CMyPropertyPage(templateId) { m_iActivationMode = 0; }

void CNamePageBasis::Verbinde(bool koordinaten, bool hoehe)
{
    MeldeAenderungen(10058);
    MeldeAenderungen(10048);
    OnKillFocus(10058, [this] { OnKillfocusName(); });
    if (koordinaten) {
        for (int id : {10049, 10051}) MeldeAenderungen(id);
        OnKillFocus(10049, [this] {
            if (auto* k = dynamic_cast<CKoorObjekt*>(m_pObjekt)) {
                double x = k->getGKKRechts();
                if (CheckDouble(10049, x, -kKoordinatenGrenze, kKoordinatenGrenze, -kKoordinatenGrenze, kKoordinatenGrenze))
                    k->SetzeOrt(x, k->getGKKHoch());
            }
        });
        OnKillFocus(10051, [this] {
            if (auto* k = dynamic_cast<CKoorObjekt*>(m_pObjekt)) {
                double y = k->getGKKHoch();
                if (CheckDouble(10051, y, -kKoordinatenGrenze, kKoordinatenGrenze, -kKoordinatenGrenze, kKoordinatenGrenze))
                    k->SetzeOrt(k->getGKKRechts(), y);
            }
        });
    }
    if (hoehe) {
        MeldeAenderungen(22072);
        OnKillFocus(22072, [this] {
            if (auto* a = dynamic_cast<CAbfluss*>(m_pObjekt))
                CheckDouble(22072, a->fKoordZ, -kKoordinatenGrenze, kKoordinatenGrenze, -kKoordinatenGrenze, kKoordinatenGrenze);
        });
    }
}

void CNamePageBasis::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    if (pDX->m_bSaveAndValidate) {
        // A new name goes only through its check, so no refused name reaches the copy.
        pDX->PrepareEditCtrl(10058);
        if (!EingabeHaltbar(GetDlgItem(10058))) pDX->Fail();
        UxString name = GetDlgItemText(10058);
        name.Trim();
        if (name != m_pObjekt->getName() && !OnKillfocusName()) pDX->Fail();
    } else {
        UxString name = m_pObjekt->getName();
        DDX_Text(pDX, 10058, name);
    }
    UxString kommentar = m_pObjekt->getKommentar();
    DDX_Text(pDX, 10048, kommentar);
    if (pDX->m_bSaveAndValidate) m_pObjekt->setKommentar(kommentar);
}

int CNamePageBasis::OnKillfocusName() { return CheckName(10058, AlleObjekte(m_pSystem), m_pObjekt); }

// ---- CObjektNamePage ----

CObjektNamePage::CObjektNamePage() : CNamePageBasis(IDD_OBJEKT_NAME_PAGE), ui_(std::make_unique<Ui::ObjektNamePage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    Verbinde(false, false);
}

CObjektNamePage::~CObjektNamePage() = default;

// ---- CNamePage ----

CNamePage::CNamePage() : CNamePageBasis(IDD_NAME_PAGE), ui_(std::make_unique<Ui::NamePage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    SetToolTipRange(11505, 11503);
    Verbinde(true, true);
}

CNamePage::~CNamePage() = default;

void CNamePage::SetObjekt(CKoorObjekt* objekt) { m_pObjekt = objekt; }

bool CNamePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (CTarveloObjekt::IsPelvarBasis())
        for (int id : {10049, 10051, 22072, 11506, 11503, 10053, 10052, 10050, 22073, 22074}) ShowDlgItem(id, false);
    UpdatePage();
    return true;
}

void CNamePage::DoDataExchange(CDataExchange* pDX)
{
    CNamePageBasis::DoDataExchange(pDX);
    if (auto* k = dynamic_cast<CKoorObjekt*>(m_pObjekt); k && !CTarveloObjekt::IsPelvarBasis())
        KoordinatenAustausch(pDX, k, true);
}

int CNamePage::OnKillfocusName()
{
    if (!m_pObjekt) return 0;
    const UxString grundwasser(IDS_GRUNDWASSER);
    if (!grundwasser.IsEmpty() && m_pObjekt->getName() == grundwasser) SetDlgItemText(10058, grundwasser);
    return CNamePageBasis::OnKillfocusName();
}

// ---- CBeckenNamePage ----

CBeckenNamePage::CBeckenNamePage() : CNamePageBasis(IDD_BECKEN_NAME_PAGE), ui_(std::make_unique<Ui::BeckenNamePage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    SetToolTipRange(11505, 11503);
    Verbinde(true, false);
}

CBeckenNamePage::~CBeckenNamePage() = default;

void CBeckenNamePage::SetObjekt(CKoorObjekt* objekt) { m_pObjekt = objekt; }

bool CBeckenNamePage::OnInitDialog()
{
    m_txtHochM.SubclassDlgItem(10052, this);
    m_txtRechtsM.SubclassDlgItem(10050, this);
    m_txtRechts.SubclassDlgItem(11506, this);
    m_txtHoch.SubclassDlgItem(11503, this);
    m_grpKoordinaten.SubclassDlgItem(10053, this);
    m_edtHoch.SubclassDlgItem(10051, this);
    m_edtRechts.SubclassDlgItem(10049, this);
    CMyPropertyPage::OnInitDialog();
    if (CTarveloObjekt::IsPelvarBasis())
        for (CControlWnd* c : std::initializer_list<CControlWnd*>{&m_txtHochM, &m_txtRechtsM, &m_txtRechts, &m_txtHoch,
                                                                &m_grpKoordinaten, &m_edtHoch, &m_edtRechts})
            c->ShowWindow(false);
    UpdatePage();
    return true;
}

void CBeckenNamePage::DoDataExchange(CDataExchange* pDX)
{
    CNamePageBasis::DoDataExchange(pDX);
    if (auto* k = dynamic_cast<CKoorObjekt*>(m_pObjekt); k && !CTarveloObjekt::IsPelvarBasis())
        KoordinatenAustausch(pDX, k, false);
}
