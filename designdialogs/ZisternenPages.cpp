/*
 * Edits one cistern through four pages that write straight into its fields and those of its
 * withdrawal record. On the dimension, demand and design pages, DoDataExchange formats the model's
 * numbers into the edits, while on saving it picks up just the check box or the radio buttons. A
 * typed number reaches the model in the kill-focus handler of its edit, after CheckDouble has
 * accepted it. The handler then recomputes and redraws, so the screen follows the model after a
 * refused entry too. The design page runs the storage design, sets one dimension beside its
 * required value and can take that value over.
 */
#include "designdialogs/ZisternenPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/VordimAnzeige.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/objects/Fehler.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "platform/UiServices.h"

#include "ui_ZistNamePage.h"
#include "ui_ZisternenGeometriePage.h"
#include "ui_ZisternenNutzungPage.h"
#include "ui_ZisternenVordimPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// Checks the button of the value, none for a value without one.
void SetzeRadio(std::initializer_list<QRadioButton*> knoepfe, int wert)
{
    // Buttons count from 0: a wert of 1 checks the second one, and -1 matches none.
    int i = 0;
    for (QRadioButton* k : knoepfe) {
        // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted
        // while the state is set. Otherwise a wert of -1 would leave the old button on.
        k->setAutoExclusive(false);
        k->setChecked(i++ == wert);
        k->setAutoExclusive(true);
    }
}

// Shown only: grey, not editable.
void Berechnet(QWidget* w)
{
    // Only a QLineEdit is changed; a widget of another class, or a null pointer, is passed over.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setReadOnly(true);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base,
                     QColor(GetRValue(vordim::kGrau), GetGValue(vordim::kGrau), GetBValue(vordim::kGrau)));
        w->setPalette(pal);
    }
}

} // namespace

// ---- CZistNamePage ----

CZistNamePage::CZistNamePage() : CNamePageBasis(IDD_ZIST_NAME_PAGE), ui_(std::make_unique<Ui::ZistNamePage>())
{
    // setupUi comes first, since it creates the buttons that are connected below.
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    SetToolTipRange(11503, 11505);
    Verbinde(false, false);
    // Connected to clicked, which setChecked does not emit. SetzeRadio can therefore show a use
    // type without running Typ and writing to the cistern.
    QObject::connect(ui_->id19665, &QRadioButton::clicked, GetWidget(), [this] { OnTypHaus(); });
    QObject::connect(ui_->id19666, &QRadioButton::clicked, GetWidget(), [this] { OnTypBewa(); });
}

CZistNamePage::~CZistNamePage() = default;

void CZistNamePage::SetObjekt(CObjekt* objekt)
{
    // An object of another class gives null, and the base class is then given null as well, so
    // both work on the same object.
    m_pZisterne = dynamic_cast<CBrauchwasserSpeicher*>(objekt);
    CNamePageBasis::SetObjekt(m_pZisterne);
}

// The cistern keeps its use type in its spare archived int, which it copies and no
// computation reads.
int CZistNamePage::Nutzung(const CBrauchwasserSpeicher* z) { return z ? z->iReserve : -1; }

void CZistNamePage::DoDataExchange(CDataExchange* pDX)
{
    CNamePageBasis::DoDataExchange(pDX);
    // The use of the cistern shown, also when the sheet turns to another one.
    if (!pDX->m_bSaveAndValidate) SetzeRadio({ui_->id19665, ui_->id19666}, Nutzung(m_pZisterne));
}

bool CZistNamePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    UpdatePage();
    return true;
}

// Takes over a use type the user clicked. The type is stored before WBProz_Zisterne runs, because
// that method reads it back through Nutzung to pick the shares; DataChanged follows once both are
// in the cistern.
void CZistNamePage::Typ(int typ)
{
    SetzeRadio({ui_->id19665, ui_->id19666}, typ);
    if (!m_pZisterne) return;
    m_pZisterne->iReserve = typ;
    WBProz_Zisterne();
    DataChanged();
}

void CZistNamePage::OnTypHaus() { Typ(0); }
void CZistNamePage::OnTypBewa() { Typ(1); }

void CZistNamePage::WBProz_Zisterne()
{
    if (!m_pZisterne) return;
    // Evaporation, outflow, withdrawal (the infiltration share).
    switch (Nutzung(m_pZisterne)) {
    // Each set adds up to 100: 0 + 12 + 88 here and 0 + 69 + 31 below. A change to one share needs
    // a matching change in another.
    case 0: m_pZisterne->setWBProz(0.0, 12.0, 88.0); break;
    case 1: m_pZisterne->setWBProz(0.0, 69.0, 31.0); break;
    default: break;
    }
}

// ---- CZisternenGeometriePage ----

CZisternenGeometriePage::CZisternenGeometriePage()
    : CMyPropertyPage(IDD_ZISTERNEN_GEOMETRIE_PAGE), ui_(std::make_unique<Ui::ZisternenGeometriePage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_edtBreite.SubclassDlgItem(19510, this);
    m_edtLaenge.SubclassDlgItem(19544, this);
    m_edtGrundflaeche.SubclassDlgItem(19536, this);
    m_edtVolumen.SubclassDlgItem(19580, this);
    // Area and volume have no kill-focus handler: they are shown from the model and not entered.
    Berechnet(m_edtGrundflaeche.GetWidget());
    Berechnet(m_edtVolumen.GetWidget());
    for (int id : {19544, 19510, 19585}) MeldeAenderungen(id);
    OnKillFocus(19544, [this] { OnKillfocusLaenge(); });
    OnKillFocus(19510, [this] { OnKillfocusBreite(); });
    OnKillFocus(19585, [this] { OnKillfocusTiefe(); });
}

CZisternenGeometriePage::~CZisternenGeometriePage() = default;

void CZisternenGeometriePage::SetObjekt(CObjekt* objekt) { m_pZisterne = dynamic_cast<CBrauchwasserSpeicher*>(objekt); }

void CZisternenGeometriePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The dimensions go in only through their checks.
    if (!m_pZisterne || pDX->m_bSaveAndValidate) return;
    UxString name = m_pZisterne->getName();
    DDX_Text(pDX, 10058, name);
    DDX_Text(pDX, 19510, m_pZisterne->fBreite, "%7.2lf");
    DDX_Text(pDX, 19544, m_pZisterne->fLaenge, "%7.2lf");
    DDX_Text(pDX, 19585, m_pZisterne->fTiefe, "%7.2lf");
    DDX_Text(pDX, 19580, m_pZisterne->fAusbauVolumen, "%7.2lf");
    DDX_Text(pDX, 19536, m_pZisterne->fBeckenFlaeche, "%7.2lf");
}

// Without a cistern the page returns false before it is filled.
bool CZisternenGeometriePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (!m_pZisterne) return false;
    ToggleInputData();
    UpdatePage();
    return true;
}

// Results held by the cistern no longer fit once a dimension has changed, so they are cleared
// together with the base class's handling.
void CZisternenGeometriePage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pZisterne) m_pZisterne->LoescheErgebnisse();
}

// Length, width and depth handlers end here whether or not the entry was taken. UpdateData(true)
// brings no dimension into the model, since DoDataExchange returns early when saving; the
// computation uses the fields the handlers have already written.
void CZisternenGeometriePage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pZisterne) {
        m_pZisterne->BerechneVolumenEtc();
        m_pZisterne->KennlinienAufbauen();
    }
    // Also puts a refused entry back to the value kept.
    UpdateData(false);
}

void CZisternenGeometriePage::Pruefe(int id, double& feld)
{
    if (!m_pZisterne) return;
    // CheckDouble works on a copy, so a refused entry cannot touch the cistern's field. With 4.00
    // stored and an entry refused, feld stays 4.00 and BerechneVolumenEtc writes 4.00 back into
    // the edit.
    double x = feld;
    if (CheckDouble(id, x, 0.0, 9999.0, 1.0, 999.0)) feld = x;
    BerechneVolumenEtc();
}

void CZisternenGeometriePage::OnKillfocusLaenge()
{
    if (m_pZisterne) Pruefe(19544, m_pZisterne->fLaenge);
}

void CZisternenGeometriePage::OnKillfocusBreite()
{
    if (m_pZisterne) Pruefe(19510, m_pZisterne->fBreite);
}

void CZisternenGeometriePage::OnKillfocusTiefe()
{
    if (!m_pZisterne) return;
    CBrauchwasserSpeicher& z = *m_pZisterne;
    // The old depth is needed twice: VerschiebeUeberlauf gets it together with the new one, and a
    // failed shift restores it.
    const double alt = z.fTiefe;
    double neu = alt;
    // An equal depth skips the overflow question, and so does a refused one; both still reach
    // BerechneVolumenEtc.
    if (CheckDouble(19585, neu, 0.0, 9999.0, 0.1, 999.0) && neu != alt) {
        // Stored before the question, so No keeps the new depth and does not call
        // VerschiebeUeberlauf. Take a depth going from 3.00 to 2.00 with the overflow at 2.50: on
        // No the depth stays 2.00, and 2.00 < 2.50 brings the second message. On Yes with a failed
        // shift the depth returns to 3.00 and the second message is skipped.
        z.fTiefe = neu;
        // A depth below the freeboard it is to keep is refused: the overflow would lie below
        // the bottom.
        if (AfxMessageBox(IDS_UEBERLAUF_ANPASSEN, MB_YESNO | MB_ICONQUESTION) == IDYES &&
            !vordim::VerschiebeUeberlauf(alt, neu, z.fUeberlaufhoehe))
            z.fTiefe = alt;
        else if (neu < z.fUeberlaufhoehe)
            AfxMessageBox(IDS_UEBERLAUF_ZU_HOCH, MB_OK | MB_ICONINFORMATION);
    }
    BerechneVolumenEtc();
}

// ---- CZisternenNutzungPage ----

CZisternenNutzungPage::CZisternenNutzungPage()
    : CMyPropertyPage(IDD_ZISTERNEN_NUTZUNG_PAGE), ui_(std::make_unique<Ui::ZisternenNutzungPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_chkAuto.SubclassDlgItem(19527, this);
    m_edtHaushalt.SubclassDlgItem(19528, this);
    m_edtGarten.SubclassDlgItem(15127, this);
    // 19509 shows fBedarfRW, for which this page has no input handler.
    Berechnet(GetDlgItem(19509));
    for (int id : {15566, 15565, 15568, 15567, 19530, 19502, 19528, 15127}) MeldeAenderungen(id);
    OnKillFocus(19530, [this] { OnKillfocusEw(); });
    OnKillFocus(15566, [this] { OnKillfocusToilette(); });
    OnKillFocus(15565, [this] { OnKillfocusWaschen(); });
    OnKillFocus(15567, [this] { OnKillfocusGarten(); });
    OnKillFocus(15568, [this] { OnKillfocusBEWA(); });
    OnKillFocus(19502, [this] { OnKillfocusAgarten(); });
    OnKillFocus(19528, [this] { OnKillfocusEntnahmeHaushalt(); });
    OnKillFocus(15127, [this] { OnKillfocusEntnahmeGarten(); });
    QObject::connect(ui_->id19527, &QCheckBox::clicked, GetWidget(), [this] { OnEntnahmeAuto(); });
}

CZisternenNutzungPage::~CZisternenNutzungPage() = default;

void CZisternenNutzungPage::SetObjekt(CObjekt* objekt)
{
    m_pZisterne = dynamic_cast<CBrauchwasserSpeicher*>(objekt);
    // Without a cistern the record is null too, which is what the kill-focus handlers test before
    // they touch a number.
    m_pEntnahme = m_pZisterne ? m_pZisterne->GetEntnahme() : nullptr;
}

void CZisternenNutzungPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pEntnahme) return;
    // The numbers go in only through their checks; the check box is read both ways.
    int automatisch = m_chkAuto.GetCheck();
    // Saving takes over the check box alone, and that is how a click gets into bAuto when
    // OnEntnahmeAuto calls UpdateData(true).
    if (pDX->m_bSaveAndValidate) {
        m_pEntnahme->bAuto = automatisch ? 1 : 0;
        return;
    }
    m_chkAuto.SetCheck(m_pEntnahme->bAuto ? 1 : 0);
    // The computed demands are fixed while the record computes them, for every cistern shown.
    Toggle();
    if (m_pZisterne) {
        UxString name = m_pZisterne->getName();
        DDX_Text(pDX, 10058, name);
    }
    CEntnahme& e = *m_pEntnahme;
    DDX_Text(pDX, 15567, e.fWbGarten, "%7.1lf");
    DDX_Text(pDX, 15566, e.fWbWC, "%7.1lf");
    DDX_Text(pDX, 15568, e.fEntnahmeZusatz, "%7.1lf");
    DDX_Text(pDX, 15565, e.fWbWaschm, "%7.1lf");
    DDX_Text(pDX, 19530, e.fPersonen, "%7.1lf");
    DDX_Text(pDX, 19502, e.fAGarten, "%7.1lf");
    DDX_Text(pDX, 19509, e.fBedarfRW, "%7.1lf");
    DDX_Text(pDX, 19528, e.fEntnahmeHaushalt, "%7.2lf");
    DDX_Text(pDX, 15127, e.fEntnahmeGarten, "%7.2lf");
}

bool CZisternenNutzungPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // An automatic record is computed before the page is filled, so the first display already has
    // the new figures.
    if (m_pEntnahme && m_pEntnahme->bAuto) m_pEntnahme->BerechneEntnahme();
    UpdatePage();
    Toggle();
    return true;
}

void CZisternenNutzungPage::Toggle()
{
    // The record's flag decides; the box counts only while there is no record. bAuto must
    // therefore be up to date before this is called.
    const int an = m_pEntnahme ? m_pEntnahme->bAuto : m_chkAuto.GetCheck();
    CFeldPruefung::Toggle(an, m_edtHaushalt);
    CFeldPruefung::Toggle(an, m_edtGarten);
}

void CZisternenNutzungPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pZisterne) m_pZisterne->LoescheErgebnisse();
}

// Recomputes the record after an input. The first UpdateData brings in the check box; the last one
// rewrites the numbers and so puts a refused entry back to the stored value.
void CZisternenNutzungPage::BerechneEntnahme()
{
    UpdateData(true);
    if (m_pEntnahme) m_pEntnahme->BerechneEntnahme();
    UpdateData(false);
}

void CZisternenNutzungPage::OnEntnahmeAuto()
{
    // Must come first: it carries the new tick into bAuto, which Toggle and the test below read.
    // Switching the box off skips the computation, so the last demands stay as they are.
    UpdateData(true);
    Toggle();
    if (m_pEntnahme && m_pEntnahme->bAuto) BerechneEntnahme();
    DataChanged();
}

// feld is written only when the check succeeds. The callers ignore the result, as they recompute
// and redraw in either case.
int CZisternenNutzungPage::Pruefe(int id, double& feld, double max, double warnMax)
{
    double x = feld;
    if (!CheckDouble(id, x, 0.0, max, 0.0, warnMax)) return 0;
    feld = x;
    return 1;
}

// The five handlers from here to OnKillfocusBEWA follow one pattern with the same limits, 9999 and
// 99. The record is tested first because one of its fields is passed on by reference.
void CZisternenNutzungPage::OnKillfocusEw()
{
    if (!m_pEntnahme) return;
    Pruefe(19530, m_pEntnahme->fPersonen, 9999.0, 99.0);
    BerechneEntnahme();
}

void CZisternenNutzungPage::OnKillfocusToilette()
{
    if (!m_pEntnahme) return;
    Pruefe(15566, m_pEntnahme->fWbWC, 9999.0, 99.0);
    BerechneEntnahme();
}

void CZisternenNutzungPage::OnKillfocusWaschen()
{
    if (!m_pEntnahme) return;
    Pruefe(15565, m_pEntnahme->fWbWaschm, 9999.0, 99.0);
    BerechneEntnahme();
}

void CZisternenNutzungPage::OnKillfocusGarten()
{
    if (!m_pEntnahme) return;
    Pruefe(15567, m_pEntnahme->fWbGarten, 9999.0, 99.0);
    BerechneEntnahme();
}

void CZisternenNutzungPage::OnKillfocusBEWA()
{
    if (!m_pEntnahme) return;
    Pruefe(15568, m_pEntnahme->fEntnahmeZusatz, 9999.0, 99.0);
    BerechneEntnahme();
}

void CZisternenNutzungPage::OnKillfocusAgarten()
{
    if (!m_pEntnahme) return;
    // fAGarten has a far wider limit than the inputs above, 9999999 against 9999.
    Pruefe(19502, m_pEntnahme->fAGarten, 9999999.0, 999.0);
    BerechneEntnahme();
}

// Calls the record's BerechneEntnahme directly and not the page's method, so the check box is not
// read first, and UpdatePage does the redraw. OnKillfocusEntnahmeGarten works the same way.
void CZisternenNutzungPage::OnKillfocusEntnahmeHaushalt()
{
    if (!m_pEntnahme) return;
    Pruefe(19528, m_pEntnahme->fEntnahmeHaushalt, 9999999.0, 9999.0);
    m_pEntnahme->BerechneEntnahme();
    UpdatePage();
}

void CZisternenNutzungPage::OnKillfocusEntnahmeGarten()
{
    if (!m_pEntnahme) return;
    Pruefe(15127, m_pEntnahme->fEntnahmeGarten, 9999999.0, 9999.0);
    m_pEntnahme->BerechneEntnahme();
    UpdatePage();
}

// ---- CZisternenVordimPage ----

CZisternenVordimPage::CZisternenVordimPage()
    : CMyPropertyPage(IDD_ZISTERNEN_VORDIM_PAGE), ui_(std::make_unique<Ui::ZisternenVordimPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_btnAnpassen.SubclassDlgItem(19504, this);
    m_edtVorhWert.SubclassDlgItem(19617, this);
    m_edtErfWert.SubclassDlgItem(19618, this);
    m_edtVorhVolumen.SubclassDlgItem(19608, this);
    m_edtErfVolumen.SubclassDlgItem(19605, this);
    // All four edits show results and take no typing. SetColor later passes the same four to
    // vordim::Faerbe.
    for (CMyEdit* e : {&m_edtVorhWert, &m_edtErfWert, &m_edtVorhVolumen, &m_edtErfVolumen}) {
        e->SetReadOnly(true);
        e->SetBkColor(vordim::kGrau);
    }
    for (int id : {19555, 19500}) MeldeAenderungen(id);
    OnKillFocus(19555, [this] { OnKillfocusNs(); });
    OnKillFocus(19500, [this] { OnKillfocusAbw(); });
    QObject::connect(ui_->id19611, &QPushButton::clicked, GetWidget(), [this] { OnVordim(); });
    QObject::connect(ui_->id19504, &QPushButton::clicked, GetWidget(), [this] { OnAnpassen(); });
    QObject::connect(ui_->id10074, &QRadioButton::clicked, GetWidget(), [this] { OnRadioLaenge(); });
    QObject::connect(ui_->id10073, &QRadioButton::clicked, GetWidget(), [this] { OnRadioBreite(); });
    QObject::connect(ui_->id10075, &QRadioButton::clicked, GetWidget(), [this] { OnRadioTiefe(); });
}

CZisternenVordimPage::~CZisternenVordimPage() = default;

void CZisternenVordimPage::SetObjekt(CObjekt* objekt) { m_pZisterne = dynamic_cast<CBrauchwasserSpeicher*>(objekt); }

void CZisternenVordimPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The position in this array is the dimension index that WertAnpassen takes: 0 length, 1
    // width, 2 depth. The control numbers run in a different order, so sorting them would swap
    // length and width.
    QRadioButton* knoepfe[] = {ui_->id10074, ui_->id10073, ui_->id10075};
    if (pDX->m_bSaveAndValidate) {
        // With no button checked, m_iRadio keeps its value. m_iDimension is not set here; the
        // radio click handlers do that through WertAnpassen.
        for (int i = 0; i < 3; ++i)
            if (knoepfe[i]->isChecked()) m_iRadio = i;
    } else {
        SetzeRadio({knoepfe[0], knoepfe[1], knoepfe[2]}, m_iRadio);
    }
    // Precipitation and coefficient go in only through their checks; the rest is shown.
    if (!m_pZisterne || pDX->m_bSaveAndValidate) return;
    UxString name = m_pZisterne->getName();
    DDX_Text(pDX, 10058, name);
    DDX_Text(pDX, 19555, m_pZisterne->fNJahr, "%7.1lf");
    // Two decimals: a coefficient shown with one would be read back rounded (0.85 as 0.9).
    DDX_Text(pDX, 19500, m_pZisterne->fPsiM, "%7.2lf");
    DDX_Text(pDX, 19617, m_fVorhanden, "%8.2lf");
    DDX_Text(pDX, 19618, m_fErforderlich, "%8.2lf");
    DDX_Text(pDX, 19605, m_pZisterne->fVolumenErf, "%8.2lf");
    DDX_Text(pDX, 19608, m_pZisterne->fSpeicherVolumen, "%8.2lf");
}

bool CZisternenVordimPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    m_iRadio = 0;
    // Starts with the length. Vordimensionierung is not called here but in OnSetActive.
    WertAnpassen(0);
    UpdateData(false);
    return true;
}

// Runs the model's design with a way back. Seven fields are copied beforehand and restored on a
// CFehler; any further field the design came to set would have to join both lists, or a failure
// would leave it changed.
bool CZisternenVordimPage::Vordimensionierung()
{
    if (!m_pZisterne) return false;
    CBrauchwasserSpeicher& z = *m_pZisterne;
    // What the design sets; a failure puts it back.
    const double erf = z.fVolumenErf, bem = z.fVolumenBem, ertrag = z.fErtrag;
    const double nVorh = z.fNVorh, statistik = z.fStatistikWert;
    const int gueltig = z.bVordimGueltig;
    // A copy by value: a reference would follow whatever the design does to the vector and leave
    // nothing to restore.
    const std::vector<double> eingaben = z.cEntwurfsEingaben;
    bool ok = true;
    vordim::ImBlatt(*this, [&] {
        try {
            z.Vordimensionierung();
        } catch (CFehler& fehler) {
            // The old values are back before Behandlung runs, so the error handling does not meet
            // a half-finished design.
            z.fVolumenErf = erf;
            z.fVolumenBem = bem;
            z.fErtrag = ertrag;
            z.fNVorh = nVorh;
            z.fStatistikWert = statistik;
            z.bVordimGueltig = gueltig;
            z.cEntwurfsEingaben = eingaben;
            fehler.Behandlung();
            ok = false;
        }
    });
    return ok;
}

// Designs again on each activation, since dimensions and demands may have been changed on other
// pages meanwhile. The result is not tested: after a failure the restored values are shown.
// Passing m_iDimension keeps the dimension chosen earlier.
bool CZisternenVordimPage::OnSetActive()
{
    Vordimensionierung();
    WertAnpassen(m_iDimension);
    return CMyPropertyPage::OnSetActive();
}

// Clears through LoescheErgebnisseVorDim, where the geometry and demand pages call
// LoescheErgebnisse.
void CZisternenVordimPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pZisterne) m_pZisterne->LoescheErgebnisseVorDim();
}

void CZisternenVordimPage::WertAnpassen(int which)
{
    // Stored without a range check. For a number outside 0 to 2, or without a cistern, the two
    // values and the radio index stay as they were, while colours and edits are still refreshed.
    m_iDimension = which;
    if (m_pZisterne && which >= 0 && which <= 2) {
        // Same order as the radio buttons: a which of 1 shows fBreite and asks the model for the
        // required value of dimension 1.
        const double werte[] = {m_pZisterne->fLaenge, m_pZisterne->fBreite, m_pZisterne->fTiefe};
        m_fVorhanden = werte[which];
        m_fErforderlich = m_pZisterne->WertAnpassen(which);
        m_iRadio = which;
    }
    SetColor();
    UpdateData(false);
}

// Compares the page's two dimension values and the model's two volumes, so it has to run after
// these are set. Without a cistern both volumes count as 0.
void CZisternenVordimPage::SetColor()
{
    const double vorhV = m_pZisterne ? m_pZisterne->fSpeicherVolumen : 0.0;
    const double erfV = m_pZisterne ? m_pZisterne->fVolumenErf : 0.0;
    vordim::Faerbe(&m_edtVorhWert, &m_edtErfWert, &m_edtVorhVolumen, &m_edtErfVolumen, m_fVorhanden, m_fErforderlich,
                   vorhV, erfV);
}

// Follows an entry of fNJahr or fPsiM. Vordimensionierung is not called; that is left to OnVordim,
// OnAnpassen or the next activation.
void CZisternenVordimPage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pZisterne) {
        m_pZisterne->BerechneVolumenEtc();
        m_pZisterne->KennlinienAufbauen();
    }
    UpdateData(false);
}

void CZisternenVordimPage::OnVordim()
{
    UpdateData(true);
    // A failed design ends the handler with the display as it was, whereas OnSetActive goes on and
    // redraws.
    if (!Vordimensionierung()) return;
    WertAnpassen(m_iDimension);
}

void CZisternenVordimPage::OnAnpassen()
{
    UpdateData(true);
    if (!m_pZisterne) return;
    CBrauchwasserSpeicher& z = *m_pZisterne;
    const double wert = m_fErforderlich;
    // No design (or none possible) gives no dimension to take.
    if (!std::isfinite(wert)) return;
    // One dimension is adapted per click. Depth goes through a helper of its own, which also gets
    // the overflow height.
    bool angepasst = false;
    switch (m_iDimension) {
    case 0: angepasst = vordim::Anpassen(wert, z.fLaenge); break;
    case 1: angepasst = vordim::Anpassen(wert, z.fBreite); break;
    case 2: angepasst = vordim::AnpassenTiefe(wert, z.fTiefe, z.fUeberlaufhoehe); break;
    default: break;
    }
    // If nothing was taken over, the recomputation and the change notice are both skipped.
    if (!angepasst) return;
    // The existing value now equals the required one: 4.00 against 5.20 becomes 5.20 in both
    // edits.
    m_fVorhanden = wert;
    z.BerechneVolumenEtc();
    Vordimensionierung();
    // The base class's version is called because the page's own DataChanged would run
    // LoescheErgebnisseVorDim and clear the design just made.
    CMyPropertyPage::DataChanged();
    SetColor();
    UpdateData(false);
}

void CZisternenVordimPage::OnKillfocusNs()
{
    if (!m_pZisterne) return;
    double x = m_pZisterne->fNJahr;
    // x starts as the stored value and is copied back only if accepted; BerechneVolumenEtc then
    // redraws what the cistern holds.
    if (CheckDouble(19555, x, 0.0, 9999.0, 400.0, 2000.0)) m_pZisterne->fNJahr = x;
    BerechneVolumenEtc();
}

void CZisternenVordimPage::OnKillfocusAbw()
{
    if (!m_pZisterne) return;
    double x = m_pZisterne->fPsiM;
    // The coefficient is limited to 0 to 1, with 0.1 to 0.9 as the narrower range: 0.95 lies
    // inside the first and outside the second.
    if (CheckDouble(19500, x, 0.0, 1.0, 0.1, 0.9)) m_pZisterne->fPsiM = x;
    BerechneVolumenEtc();
}
