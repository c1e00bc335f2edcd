/*
 * Shows how an element's yearly inflow splits into evaporation, infiltration and runoff, as
 * volumes or depths. The sheet edits m_pObjekt, while the inflow comes from the element of the
 * same sheet in the model, found by name. BerechneBilanz lends the sheet's entries to the model,
 * runs its balance, keeps inflow and area, and then restores the model. OnSetActive does this
 * before WBRechnung turns the two figures into the fields, so later edits of a share or the unit
 * need no new model run.
 */
#include "designdialogs/AbflussWBPage.h"

#include "base/ui/DDX.h"
#include "designdialogs/AngeFlaechenPage.h"
#include "framework/KreisGrafik.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Abflusswege.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include "ui_WasserbilanzPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>

namespace {
// These types get special treatment: the first three carry an area size of their own that the
// sheet can change, and the last labels its infiltration share as withdrawal.
constexpr int TYP_AREA = 8240;
constexpr int TYP_GDACH = 8453;
constexpr int TYP_FV = 8454;
constexpr int TYP_BW_SPEICHER = 8510;
const char* const kEntnahme = "Entnahme";

UxString Zahl(const char* format, double wert)
{
    // Shown to the user: with the program's decimal character.
    return UxString(platform::FormatDouble(format, wert));
}
} // namespace

CAbflussWBPage::CAbflussWBPage() : CMyPropertyPage(IDD_WASSERBILANZ_PAGE), ui_(std::make_unique<Ui::WasserbilanzPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    for (int id : {19639, 19637, 19638}) MeldeAenderungen(id);
    OnKillFocus(19639, [this] {
        if (m_pObjekt) {
            double w = m_pObjekt->getProzQab();
            Pruefe(19639, w);
            // The arguments run evaporation, runoff, infiltration. Each of the three handlers
            // replaces its own share and passes the other two on as they are.
            m_pObjekt->setWBProz(m_pObjekt->getProzVerd(), w, m_pObjekt->getProzVers());
        }
        // Called even without an object, since WBRechnung makes that test itself.
        ProzAktuell(2);
    });
    OnKillFocus(19637, [this] {
        if (m_pObjekt) {
            double w = m_pObjekt->getProzVerd();
            Pruefe(19637, w);
            m_pObjekt->setWBProz(w, m_pObjekt->getProzQab(), m_pObjekt->getProzVers());
        }
        ProzAktuell(0);
    });
    OnKillFocus(19638, [this] {
        if (m_pObjekt) {
            double w = m_pObjekt->getProzVers();
            Pruefe(19638, w);
            m_pObjekt->setWBProz(m_pObjekt->getProzVerd(), m_pObjekt->getProzQab(), w);
        }
        ProzAktuell(1);
    });
    QObject::connect(ui_->id19243, &QCheckBox::clicked, GetWidget(), [this] { OnInMM(); });
    QObject::connect(ui_->id19669, &QPushButton::clicked, GetWidget(), [this] { OnGrafik(); });
    // A cistern's withdrawal above its demand, and a throttle the shares leave out, are said
    // under the figures.
    m_pHinweis = new QLabel(GetWidget());
    m_pHinweis->setObjectName(QStringLiteral("entnahmeHinweis"));
    m_pHinweis->setWordWrap(true);
    // The label belongs to its Qt parent, which deletes it. It stays hidden until WBRechnung has a
    // text for it.
    m_pHinweis->hide();
    ui_->seite->addWidget(m_pHinweis);
}

CAbflussWBPage::~CAbflussWBPage() = default;

void CAbflussWBPage::SetObjekt(CObjekt* objekt)
{
    m_pObjekt = dynamic_cast<CAbfluss*>(objekt);
    // The element found for the previous object no longer applies; OnInitDialog and BerechneBilanz
    // look it up again.
    m_pModell = nullptr;
}

// The usual range equals the permitted one here, so no value within the limits counts as unusual.
void CAbflussWBPage::Pruefe(int id, double& wert) { CheckDouble(id, wert, 0.0, 99999.0, 0.0, 99999.0); }

CAbfluss* CAbflussWBPage::SucheModellElement() const
{
    // Returns null without a model, list or name. The lookup uses the stored element name and not
    // the name of the edited object.
    if (!m_pSystem || !m_pSystem->AbflussListe || m_strElementName.IsEmpty()) return nullptr;
    return dynamic_cast<CAbfluss*>(m_pSystem->AbflussListe->find(m_strElementName));
}

void CAbflussWBPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pObjekt->getName();
        DDX_Text(pDX, 10058, name);
    }
    // Set in both directions, because the flag lives in the object and OnInMM alone changes it.
    ui_->id19243->setChecked(m_pObjekt->iWBinMM != 0);
}

bool CAbflussWBPage::OnInitDialog()
{
    // The page's own texts stay without tooltips.
    CDialogWnd::OnInitDialog();
    m_pModell = SucheModellElement();
    const int typ = m_pObjekt ? m_pObjekt->isTypeOf() : 0;
    const bool flaeche = typ == TYP_AREA;
    // An area's shares belong to its parameter set.
    for (int id : {19648, 19650, 19638, 19639, 19637})
        if (auto* e = qobject_cast<QLineEdit*>(GetDlgItem(id))) e->setReadOnly(flaeche);
    if (flaeche) ShowDlgItem(19660, false);
    const UxString versickerung = UxString(1924504), versickerung2 = UxString(1924513);
    SetDlgItemText(19661, typ == TYP_BW_SPEICHER ? UxString(kEntnahme) : versickerung);
    SetDlgItemText(19662, typ == TYP_BW_SPEICHER ? UxString(kEntnahme) : versickerung2);
    return true;
}

void CAbflussWBPage::BerechneBilanz()
{
    // Looked up afresh on each run, and the results are cleared first, so a missing element leaves
    // zeros and not the figures of an earlier one.
    m_pModell = SucheModellElement();
    m_fZufluss = m_fFlaeche = 0.0;
    if (!m_pModell || !m_pObjekt || !m_pSystem) return;
    CTarveloObjekt& model = *m_pSystem;

    // The links as the model has them, and the model element's own entries.
    std::vector<std::pair<CMRFlaeche*, UxString>> ziele;
    // Keeps a copy of each area's target name, from which the links are restored at the end.
    if (model.FlaecheListe)
        for (CObjekt* o : *model.FlaecheListe)
            if (auto* f = dynamic_cast<CMRFlaeche*>(o)) ziele.emplace_back(f, f->getNameZiel());
    auto* modellFlaeche = dynamic_cast<CMRFlaeche*>(m_pModell);
    auto* kopieFlaeche = dynamic_cast<CMRFlaeche*>(m_pObjekt);
    // Type and size have to be noted before the sheet's entries overwrite them below.
    const UxString altABP = modellFlaeche ? modellFlaeche->getNameABP() : UxString();
    const double altGroesse = m_pModell->GetWBFlaecheHa();

    // The sheet's entries: the kept area connections, the area's type and size, the own area.
    CAngeFlaechenPage* seite = nullptr;
    // Picks the connection page that edits this same object. Without one the areas keep the
    // targets the model has.
    for (CAngeFlaechenPage* s : m_flaechenSeiten)
        if (s && s->GetObjekt() == m_pObjekt) seite = s;
    if (seite)
        for (auto& [f, ziel] : ziele) f->setNameZiel(seite->Ziel(f));
    if (modellFlaeche && kopieFlaeche) {
        // The type is lent to the model's area by name, and the copy takes over the shares of that
        // parameter set if the list has it.
        modellFlaeche->setNameABP(kopieFlaeche->getNameABP());
        // The copy shows the shares of its parameter set.
        if (auto* abp = model.AbflBildParamListe
                            ? dynamic_cast<CAbflBildParamBasis*>(model.AbflBildParamListe->find(kopieFlaeche->getNameABP()))
                            : nullptr)
            m_pObjekt->setWBProz(abp->getProzVerd(), abp->getProzQab(), abp->getProzVers());
    }
    const int typ = m_pObjekt->isTypeOf();
    // Only these types have an own size to lend; the same condition guards the restoring step
    // below.
    if (typ == TYP_AREA || typ == TYP_GDACH || typ == TYP_FV) m_pModell->SetWBFlaecheHa(m_pObjekt->GetWBFlaecheHa());

    model.BerechnenWB();
    // Must be read before the second run, which works out the inflow again from the restored
    // model.
    m_fZufluss = m_pModell->getQzuWB();
    // The area chosen here later divides volumes into depths: an area uses its own size, a basin
    // in program 6 the whole area draining to it, and other elements their connected area, plus
    // the own area for the two types with one.
    if (typ == TYP_AREA) m_fFlaeche = m_pObjekt->GetWBFlaecheHa();
    else if (m_pModell->isBecken() && iCallingProgramm_g == 6) {
        // A facility's depths go over every area whose water reaches it, as its tables'
        // do; a green roof's or area infiltration's own area is the sheet's.
        m_fFlaeche = m_pModell->getWBFlaecheGesamt();
    } else {
        m_fFlaeche = m_pModell->getFlaeche();
        if (typ == TYP_GDACH || typ == TYP_FV) m_fFlaeche += m_pObjekt->GetWBFlaecheHa();
    }

    // Everything back as the model has it, and its own balance again.
    for (auto& [f, ziel] : ziele) f->setNameZiel(ziel);
    if (modellFlaeche) modellFlaeche->setNameABP(altABP);
    if (typ == TYP_AREA || typ == TYP_GDACH || typ == TYP_FV) m_pModell->SetWBFlaecheHa(altGroesse);
    // Without this second run the model would hold its old entries but the balance figures of the
    // sheet's unsaved ones.
    model.BerechnenWB();
}

bool CAbflussWBPage::OnSetActive()
{
    // Repeated on each activation, because connections, type or size may have changed on other
    // pages in the meantime.
    BerechneBilanz();
    if (m_pObjekt) {
        // A share left as shown keeps its decimals when its field is checked.
        DDXZeigeZahl(*this, 19639, m_pObjekt->getProzQab(), "%7.1lf");
        DDXZeigeZahl(*this, 19637, m_pObjekt->getProzVerd(), "%7.1lf");
        DDXZeigeZahl(*this, 19638, m_pObjekt->getProzVers(), "%7.1lf");
    }
    ProzAktuell(0);
    return CMyPropertyPage::OnSetActive();
}

// The number of the changed share is not needed, as the whole balance is worked out again.
void CAbflussWBPage::ProzAktuell(int) { WBRechnung(); }

void CAbflussWBPage::WBRechnung()
{
    // Leaves the figures on the page untouched when there is nothing to calculate from.
    if (!m_pModell || !m_pObjekt) return;
    Werte w;
    const double V = m_fZufluss;
    w.zufluss = V;
    w.verdunstung = V * m_pObjekt->getProzVerd() * 0.01;
    w.versickerung = V * m_pObjekt->getProzVers() * 0.01;
    w.abfluss = V * m_pObjekt->getProzQab() * 0.01;
    w.prozSumme = m_pObjekt->getProzVers() + m_pObjekt->getProzVerd() + m_pObjekt->getProzQab();
    w.summe = w.abfluss + w.versickerung + w.verdunstung;
    // 1 mm over 1 ha is 10 m³.
    const double A = m_fFlaeche * 10.0;
    // With 0.2 ha, A is 2, and 800 m³ become 400 mm. An area of 0 keeps volumes and avoids a
    // division by zero.
    w.mm = m_pObjekt->iWBinMM != 0 && A > 0.0;
    // The share sum is left out, being a percentage and not a volume.
    if (w.mm)
        for (double* x : {&w.zufluss, &w.verdunstung, &w.versickerung, &w.abfluss, &w.summe}) *x /= A;
    m_werte = w;
    // Without an area the flag asks for depths in vain: volumes are shown, and named so.
    const char* format = w.mm ? "%7.0lf" : "%7.1lf";
    const UxString einheit(w.mm ? IDS_EINHEIT_MM : IDS_EINHEIT_M3);
    const std::pair<int, double> felder[] = {{19247, w.zufluss},   {19242, w.verdunstung}, {19244, w.versickerung},
                                             {19245, w.abfluss},   {19640, w.prozSumme},   {19246, w.summe}};
    for (const auto& [id, wert] : felder) SetDlgItemText(id, Zahl(format, wert));
    // The unit labels have consecutive ids, so a control numbered within this range would be
    // overwritten with the unit.
    for (int id = 19252; id <= 19258; ++id) SetDlgItemText(id, einheit);
    const auto* zisterne = dynamic_cast<const CBrauchwasserSpeicher*>(m_pObjekt);
    // The hint is given the inflow as a volume, whichever unit the fields show.
    const UxString hinweis = zisterne ? zisterne->EntnahmeHinweis(V) : DrosselBilanzHinweis(m_pObjekt);
    m_pHinweis->setText(ToQString(hinweis));
    m_pHinweis->setVisible(!hinweis.IsEmpty());
    UpdateData(false);
}

void CAbflussWBPage::OnInMM()
{
    if (!m_pObjekt) return;
    m_pObjekt->iWBinMM = m_pObjekt->iWBinMM == 0 ? 1 : 0;
    // The stored volume and area are enough for the other unit, so the model is not calculated
    // again.
    WBRechnung();
    DataChanged();
}

int CAbflussWBPage::ZeigeGrafik(CKreisGrafik& grafik) { return grafik.DoModal(); }

void CAbflussWBPage::OnGrafik()
{
    if (!m_pModell || !m_pObjekt) return;
    const double V = m_fZufluss;
    // Worked out from the volume again instead of taken from m_werte, which may hold depths; the
    // chart therefore gets volumes in either setting.
    const double werte[4] = {V * m_pObjekt->getProzVerd() * 0.01, V * m_pObjekt->getProzVers() * 0.01,
                             V * m_pObjekt->getProzQab() * 0.01, V};
    const double prozent[4] = {m_pObjekt->getProzVerd(), m_pObjekt->getProzVers(), m_pObjekt->getProzQab(), 100.0};
    CKreisGrafik grafik(this, 3, werte, prozent);
    const bool zisterne = m_pObjekt->isTypeOf() == TYP_BW_SPEICHER;
    // The second label follows the element type, matching the wording OnInitDialog gives the
    // fields of a cistern.
    grafik.arrBeschriftung = {UxString("Verdunstung"), UxString(zisterne ? kEntnahme : "Versickerung"),
                              UxString("Abfluss"),     UxString("Abfl. Drossel"),
                              UxString("Abfl. Überlauf"), UxString("Zufluss")};
    grafik.strTitel = m_pModell->getName();
    grafik.iDiagrammTyp = m_pObjekt->isTypeOf() != TYP_AREA ? 1 : 0;
    ZeigeGrafik(grafik);
}
