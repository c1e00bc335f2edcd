// The soil filter basin: defaults, the filter throttle, the overflow rule, its design
// sequence, records and tables.
#include "model/infiltration/Bodenfilterbecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/retention/RetentionHilfen.h"

#include <algorithm>

// Puts a soil filter together from the swale-trench base: the owned swale is the upper storage,
// the element's own dimensions are the lower one. Each constructor sets the presets through Init1
// before a record or a source element may replace them, and the model constructors also enter the
// element in the model's list. The design works from top to bottom: inflow, swale, then the lower
// storage with the swale's prism volume. Throttle and overflow limits are derived from areas that
// must be up to date. The host number in iCallingProgramm_g decides the table layout, and the
// table methods branch on it alike.
IMPLEMENT_SERIAL(CBodenfilterbecken, CMRBasisElement, 1)
IMPLEMENT_OBJEKT_STATICS(CBodenfilterbecken)

CDib* CBodenfilterbecken::pBitmapEinzel = nullptr;
CDib* CBodenfilterbecken::pBitmapGruppe = nullptr;

namespace {

// The values must stay consecutive, because GetTabellenTyp adds the table index to WB_M3: table 0
// gives 11, table 1 gives 12 and table 2 gives 13.
enum EWasserbilanz { WB_M3 = 11, WB_MM = 12, WB_PROZ = 13 };

} // namespace

// ---- Construction ----

CBodenfilterbecken::CBodenfilterbecken() : CMRBasisElement()
{
    CBodenfilterbecken::Init1();
}

CBodenfilterbecken::CBodenfilterbecken(CTarveloObjekt* model, UxString name) : CMRBasisElement(model)
{
    sName = name;
    if (model && model->BodenfilterbeckenListe)
        model->BodenfilterbeckenListe->AddTail(this);
    CBodenfilterbecken::Init1();
}

CBodenfilterbecken::CBodenfilterbecken(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CMRBasisElement(model)
{
    if (model && model->BodenfilterbeckenListe)
        model->BodenfilterbeckenListe->AddTail(this);
    // The presets go in before the record is read, so a value the record does not set keeps its
    // preset. With kind 1 nothing is read and all presets stay.
    CBodenfilterbecken::Init1();
    try {
        if (art == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CBodenfilterbecken::CBodenfilterbecken(CTarveloObjekt* model, CBodenfilterbecken* quelle)
    : CMRBasisElement(model, quelle)
{
    if (model && model->BodenfilterbeckenListe)
        model->BodenfilterbeckenListe->AddTail(this);
    CBodenfilterbecken::Init1();
    // The assignment has to follow Init1, or the presets would overwrite what it copies.
    operator=(quelle);
}

CBodenfilterbecken::~CBodenfilterbecken()
{
    // The list holds a bare pointer to this element, which would dangle after destruction if it
    // stayed there.
    if (pTarveloObjekt && pTarveloObjekt->BodenfilterbeckenListe)
        pTarveloObjekt->BodenfilterbeckenListe->remove(this);
}

// Sets the values in which this element differs and does not call the base version, so base fields
// not named here keep what they had.
void CBodenfilterbecken::Init1()
{
    sTypName = UxString(2879u);
    sKurzName = UxString(4083u);
    iTyp = TYP_BODENFILTERBECKEN;
    iImageID = 139;
    fNBem = 0.2;
    fSauberkeitsschicht = 0.0;
    // The three shares add up to 100 percent (97 + 3 + 0), and the two reserved values below add
    // up to ProzQab (80 + 17 = 97). Change them together.
    ProzQab = 97.0;
    ProzVerd = 3.0;
    ProzVers = 0.0;
    fReserviert1 = 80.0;
    fReserviert2 = 17.0;
}

void CBodenfilterbecken::Neu()
{
    CMRBasisElement::Neu();
    // Made new again, the swale takes the host's default overflow; its outflow is the basin.
    pMulde->Neu();
    // Name and pointer are set as a pair, so that the link is the same whether it is followed
    // directly or resolved again by name.
    pMulde->setNameZiel(sName);
    pMulde->setZiel(this);
    if (pTarveloObjekt)
        if (auto* vorfluter = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CFliessgewaesser"))) {
            // If the model has a receiving stream, it replaces the default overflow target;
            // otherwise the one from the swale's own Neu stays.
            pMulde->setNameZielQueb(vorfluter->getName());
            pMulde->setZielQueb(vorfluter);
        }

    CMulde& m = *pMulde;
    m.fTiefe = 1.0;
    m.fUeberlaufhoehe = 0.8;
    m.fNeigung = 1.5;
    m.fLaenge = 10.0;
    m.fBreite = 10.0;
    m.fKfWert = 1e-5;
    m.sNameBodenKlasse = UxString(3152u);
    // The filter gets the same 10 by 10 footprint as the swale, because the throttle multiplies
    // the filter's kf by the swale's area. A footprint changed in one place must be changed in
    // both.
    if (CBodenSpeicher* filter = m.GetBodenSpeicher()) {
        filter->fTiefe = 1.0;
        filter->fUeberlaufhoehe = 0.8;
        filter->fLaenge = 10.0;
        filter->fBreite = 10.0;
    }
    fLaenge = 10.0;
    fBreite = 10.0;
    // The lower storage overflows at its top, and its kf is 10000 times smaller than the swale's
    // (1e-9 against 1e-5), which is what keeps seepage negligible.
    fTiefe = 0.5;
    fUeberlaufhoehe = 0.5;
    fKfWert = 1e-9;
    sNameBodenKlasse = UxString(3038u);
    // The design hosts let the swale overflow into the basin and store up to its top, as
    // loading sets it: a new basin is designed as it reads back.
    if (CTarveloObjekt::IsPelvarBasis()) {
        // This raises the overflow level from 0.8 to the full depth of 1.0 and replaces the stream
        // as overflow target, so it has to come after the general defaults and before the volumes
        // are computed.
        m.fUeberlaufhoehe = m.fTiefe;
        m.setNameZielQueb(sName);
        m.setZielQueb(this);
    }
    // Volumes come after the last change of geometry, and the curves after the volumes.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

// ---- Copying and lists ----

CMRBasisElement& CBodenfilterbecken::operator=(CMRBasisElement* quelle)
{
    // Sends a base pointer to the typed overload when the source really is a soil filter. Another
    // type, or null, fails the cast and goes to the base assignment.
    if (auto* b = dynamic_cast<CBodenfilterbecken*>(quelle))
        return operator=(b);
    return CMRBasisElement::operator=(quelle);
}

CBodenfilterbecken& CBodenfilterbecken::operator=(CBodenfilterbecken* quelle)
{
    // The qualified name switches off virtual dispatch. A plain call with a base pointer would
    // reach the overload above, which calls this one again without end.
    CMRBasisElement::operator=(static_cast<CMRBasisElement*>(quelle));
    return *this;
}

void CBodenfilterbecken::Kopiere(CObjekt* quelle)
{
    // A null source or one of a foreign class is ignored silently. The check also makes the static
    // cast below valid.
    if (!quelle || !quelle->IsKindOf(GetRuntimeClass()))
        return;
    operator=(static_cast<CBodenfilterbecken*>(quelle));
}

void CBodenfilterbecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CMRBasisElement::EinfuegeInListe(model);
    if (model && model->BodenfilterbeckenListe)
        model->BodenfilterbeckenListe->AddTail(this);
}

void CBodenfilterbecken::LoescheAusListe()
{
    CMRBasisElement::LoescheAusListe();
    // The element sits in the base's lists and in this type's own list, so both removals are
    // needed. The reading constructor relies on this when a record fails.
    if (pTarveloObjekt && pTarveloObjekt->BodenfilterbeckenListe)
        pTarveloObjekt->BodenfilterbeckenListe->remove(this);
}

// ---- Targets ----

void CBodenfilterbecken::setZielQueb(CAbfluss* ziel)
{
    // The basin keeps no overflow target here; without a swale the call has no effect.
    if (pMulde)
        pMulde->setZielQueb(ziel);
}

double CBodenfilterbecken::getSumZulauf()
{
    return pMulde ? pMulde->getSumZulauf() : fSumZulauf;
}

// ---- Throttle and overflow ----

void CBodenfilterbecken::BerechneMaxDrossel()
{
    // With an entered throttle, or without a swale, fMaxQDrossel keeps its present value.
    if (!bGebietsDrosselAuto || !pMulde)
        return;
    CBodenSpeicher* filter = pMulde->GetBodenSpeicher();
    // A swale without a filter storage yields kf 0 and so a throttle of 0. With kf 1e-5 and 100 m²
    // the result is 0.001 m³/s.
    const double kf = filter ? filter->getKFWert() : 0.0;
    fMaxQDrossel = kf * pMulde->fBeckenFlaeche;
}

void CBodenfilterbecken::BerechneDrosselKennlinie()
{
    // The maximum is refreshed before the curve is tested, so fMaxQDrossel is current even when
    // there is no curve to fill.
    BerechneMaxDrossel();
    if (!pKLDrossel)
        return;
    // Two points with equal flow make a flat line: at depth 0.5 and 0.001 m³/s they are (0, 0.001)
    // and (0.5, 0.001). The throttle thus has its full value at level 0 too.
    const double x[] = {0.0, fTiefe};
    const double y[] = {fMaxQDrossel, fMaxQDrossel};
    pKLDrossel->UebertrageFeld(2, x, y);
}

double CBodenfilterbecken::BerechneMaxUeberlauf()
{
    // The clamp corrects the stored field itself, so a negative entry is lost. In automatic mode
    // the value is then replaced anyway: 100 m² give 1.0.
    if (fMaxQuebBem < 0.0)
        fMaxQuebBem = 0.0;
    if (bMaxQuebAuto)
        fMaxQuebBem = fBeckenFlaeche * 0.01;
    return fMaxQuebBem;
}

// ---- Design ----

void CBodenfilterbecken::Vordimensionierung()
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    ZulaufBestimmen();
    MuldeTeil()->Vordimensionierung();
    // The trench is designed whatever the swale holds. A negative required volume would
    // make the adaptation of a dimension fail, so it counts as none.
    try {
        // The swale's prism volume is read after the swale's own design has run, which is why the
        // two steps cannot change places.
        Vordimensionierung2(pMulde->fPrismaVolumen);
    } catch (CFehler&) {
        // The clamp is needed on the failing path as well, since the error is passed on and the
        // line after the block is not reached. A computed volume of -3 is stored as 0.
        fVolumenErf = std::max(fVolumenBem, 0.0);
        throw;
    }
    fVolumenErf = std::max(fVolumenBem, 0.0);
}

UxString CBodenfilterbecken::BemessungsVorgaben()
{
    using knoten::Zahl;
    if (!pMulde)
        return UxString();
    const CMulde& m = *pMulde;
    const CBodenSpeicher* filter = m.GetBodenSpeicher();
    auto wiederkehr = [](double n) { return n > 0.0 ? Zahl("%.0f", 1.0 / n) : UxString("-"); };
    // The throttle as its design takes it.
    const double kfFilter = filter ? filter->getKFWert() : 0.0;
    // The flow is worked out here instead of being read from fMaxQDrossel, because in automatic
    // mode that field is only as fresh as the last BerechneMaxDrossel. Nothing is stored by this
    // text.
    const double Q = bGebietsDrosselAuto ? kfFilter * m.fBeckenFlaeche : fMaxQDrossel;
    const UxString regel = bGebietsDrosselAuto ? MeldungMit(IDS_BODENFILTER_DROSSEL, {Zahl("%.1E", kfFilter),
                                                                                    Zahl("%.1f", m.fBeckenFlaeche)})
                                               : UxString();
    // The values fill the message by position: swale, filter depth, lower storage, throttle. A
    // frequency of 0.2 appears with its return period 5, one of 0 or less with a dash, which
    // avoids dividing by zero. The flow is multiplied by 1000 to show l/s.
    return VorgabenText(MeldungMit(
        IDS_VORGABEN_BODENFILTER,
        {Zahl("%.2f", m.fNBem), wiederkehr(m.fNBem), Zahl("%.2f", m.fFZ), Zahl("%.1f", m.fNeigung),
         Zahl("%.1E", m.fKfWert), Zahl("%.2f", filter ? filter->fTiefe : 0.0), Zahl("%.2f", fNBem), wiederkehr(fNBem),
         Zahl("%.2f", fFZ), Zahl("%.2f", fSpeicherKoeff), Zahl("%.0f", iDN), Zahl("%.1E", fKfWert),
         Zahl("%.2f", Q * 1000.0), regel}));
}

UxString CBodenfilterbecken::MeldungMitName(UINT id) const
{
    // One message gets this element's own wording with its name filled in; other numbers are left
    // to the base.
    if (id == 8463u)
        return MeldungMit(IDS_BODENFILTER_KEIN_SPEICHER, {sName});
    return CMRBasisElement::MeldungMitName(id);
}

// ---- Records ----

void CBodenfilterbecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // Header and record must be written under the same key, 2879, which is also the text number of
    // the type name.
    SchreibeKopfMitSchluessel(out, 2879u, bAusgabeKopf);
}

void CBodenfilterbecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    SchreibeSatzMitSchluessel(out, 2879u, bAusgabeKopf);
}

void CBodenfilterbecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    // Creating, writing and reading the fields all go to the base's element versions, so this
    // class adds no database column of its own.
    ErzeugeDBFelderElement(liste);
}

int CBodenfilterbecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return SchreibeDBFelderElement(liste, n);
}

int CBodenfilterbecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return LeseDBFelderElement(liste, n);
}

// ---- Tables ----

void CBodenfilterbecken::InitTabellen()
{
    // The tables are static and shared by all soil filters, so a second call must not build and
    // register them again.
    if (pListenInfo)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9168);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9169);
    const int h = iCallingProgramm_g;
    // These four hosts get three water-balance tables. The same host test stands in InitAnzeige
    // and GetTabellenText and has to be changed there too.
    if (h == 1 || h == 3 || h == 5 || h == 6) {
        pListenInfo = new CListenInfo(3, 2879, 1131, 8076, 54, 1);
        SetzeWasserbilanzTabellen(pListenInfo, 0);
    } else {
        pListenInfo = BaueTabellenSim(SimTabellenBFB(h), 2879, 1131, 8076, 54);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBodenfilterbecken");
    pDBFeldListe = new CDBFeldListe(2879, 139);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

std::vector<CMRBasisElement::SimTabelle> CBodenfilterbecken::SimTabellenBFB(int host)
{
    // The swale-trench base's layouts: the retention space is the swale, the filter takes the
    // trench's dimensions, its one design the columns of the base's designs. The load tables
    // stand before the events, whose type stays 10 in every simulation host.
    std::vector<SimTabelle> v = {{7408, 13, 0, SIM_MULDE}, {7409, 10, 1, SIM_SONST}, {7008, 8, 2, SIM_SONST},
                                 {7018, 10, 3, SIM_SONST}, {7005, 9, 4, SIM_SONST},  {7002, 9, 5, SIM_SONST},
                                 {7003, 10, 6, SIM_SONST}, {7006, 21, 7, SIM_BILANZ}};
    // Only these hosts show pollutants. The two extra tables move the event table from index 8 to
    // index 10.
    if (host == 4 || host == 7 || host == 8) {
        v.push_back({7016, 0, 8, SIM_FRACHT});
        v.push_back({7020, 0, 9, SIM_KONZ});
    }
    v.push_back({7007, 15, 10, SIM_EREIGNIS});
    return v;
}

std::vector<CMRBasisElement::SimTabelle> CBodenfilterbecken::SimTabellen() const
{
    return SimTabellenBFB(iCallingProgramm_g);
}

int CBodenfilterbecken::GetTabellenTyp(int tabelle)
{
    const int h = iCallingProgramm_g;
    // These hosts have no table type here, so GetTabellenText returns empty cells for them.
    if (h == 1 || h == 3 || h == 5)
        return -1;
    if (h != 6)
        return GetTabellenTypSim(tabelle);
    return tabelle >= 0 && tabelle <= 2 ? WB_M3 + tabelle : -1;
}

void CBodenfilterbecken::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    const int h = iCallingProgramm_g;
    if (h != 1 && h != 3 && h != 5 && h != 6)
        InitAnzeigeSim(pListenInfo, tabelle, model);
}

UxString CBodenfilterbecken::GetTabellenText(int tabelle, int spalte)
{
    const int h = iCallingProgramm_g;
    if (h != 1 && h != 3 && h != 5 && h != 6)
        return GetTabellenTextSim(tabelle, spalte);
    const int typ = GetTabellenTyp(tabelle);
    // Catches the -1 of hosts without types and of indices outside 0 to 2.
    if (typ < WB_M3 || typ > WB_PROZ)
        return UxString();
    // The flow element's cells: the [mm] table names the target also without an area.
    const double A = getWBFlaecheGesamt() * 10000.0;
    if (typ == WB_M3)
        return GetTabellenTextWMM3(spalte, A);
    return typ == WB_MM ? GetTabellenTextWMMM(spalte, A) : GetTabellenTextWMPROZ(spalte, A);
}
