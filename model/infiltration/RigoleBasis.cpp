// The trench base: construction, links, volumes, curves and the routing step.
#include "model/infiltration/RigoleBasis.h"

#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRigoleBasis, CSickerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CRigoleBasis)

const int CRigoleBasis::iDNFeld[CRigoleBasis::iAnzahlDNFelder] = {200, 355, 500, 630, 800, 1000, 1200};
const int CRigoleBasis::iSchachtDNFeld[CRigoleBasis::iAnzahlSchachtDNFelder] = {400, 500, 800, 1000, 0, 0};
// Indexed by iFuellkoerper. The rows are default-constructed until InitFuellkoerper has copied in
// the real ones.
CRigolenFuellkoerper CRigoleBasis::sFuellkoerper[CRigoleBasis::iAnzahlFuellkoerper];

namespace {

constexpr double kPi = 3.14159265358979;
const char* const kEndungDrossel = "_KLDRO";
const char* const kEndungDrosselS = "_KLDROS";

void InListe(CObjektListe* liste, CObjekt* o)
{
    if (liste)
        liste->AddTail(o);
}

// Fetches one of the model's single records by class name. The result is null without a model, or
// when the record is missing or no flow element, so callers have to test it.
CAbfluss* Einzelsatz(CTarveloObjekt* model, const char* klasse)
{
    return model ? dynamic_cast<CAbfluss*>(model->GetEinzelsatz(klasse)) : nullptr;
}

// The smallest flow on a curve; a missing or empty curve counts as 0. BerechneZFunktion takes this
// as the flow at an empty trench.
double MinimumOderNull(const CKennlinie* k)
{
    return k && k->getAnzahlKennlPunkte() > 0 ? k->getYMin() : 0.0;
}

} // namespace

// ---- Fill table ----

void CRigoleBasis::InitFuellkoerper()
{
    // The row order gives iFuellkoerper its meaning: 0 and 1 are bulk fills without module sizes,
    // 2 is the modular one. A row inserted in front would give stored indices another fill.
    const CRigolenFuellkoerper zeilen[iAnzahlFuellkoerper] = {
        CRigolenFuellkoerper(3122u, FUELLKOERPER_SCHUETTUNG, 0.0, 0.0, 0.6, 0.35),
        CRigolenFuellkoerper(3121u, FUELLKOERPER_SCHUETTUNG, 0.0, 0.0, 0.6, 0.45),
        CRigolenFuellkoerper(3117u, FUELLKOERPER_MODUL, 0.4, 0.8, 0.33, 0.95)};
    for (int i = 0; i < iAnzahlFuellkoerper; ++i)
        sFuellkoerper[i] = &zeilen[i];
}

const CRigolenFuellkoerper& CRigoleBasis::FuellkoerperTyp(int index)
{
    // A bad index falls back to row 0 here, while SetFuellkoerper ignores it and keeps the present
    // fill.
    if (index < 0 || index >= iAnzahlFuellkoerper)
        index = 0;
    return sFuellkoerper[index];
}

void CRigoleBasis::SetFuellkoerper(int index)
{
    if (index < 0 || index >= iAnzahlFuellkoerper)
        return;
    iFuellkoerper = index;
    cFuellkoerper = &FuellkoerperTyp(index);
}

// ---- Construction ----

void CRigoleBasis::Konstruiere()
{
    pZielDrossel = nullptr;
    // InitKennlinien creates a curve only while this is null, and the destructor deletes it, so it
    // needs a defined value before either can run.
    pKLDrossel = nullptr;
}

void CRigoleBasis::KonstruiereModell(CTarveloObjekt* model)
{
    InListe(model ? model->RigoleBasisListe : nullptr, this);
    // The defaults come first because InitKennlinien reads the automatic flag and the curve name
    // set there. The qualified names state that this class's versions run during construction.
    CRigoleBasis::Init1();
    CRigoleBasis::InitFracht(model ? model->iAnzStoffe : 0);
    CRigoleBasis::InitKennlinien();
}

CRigoleBasis::CRigoleBasis() : CSickerBecken()
{
    Konstruiere();
    CRigoleBasis::Init1();
    // Without a model the number of substances comes from the file; a negative count is taken as
    // none.
    CRigoleBasis::InitFracht(iAnzStoffeDatei > 0 ? iAnzStoffeDatei : 0);
}

CRigoleBasis::CRigoleBasis(CTarveloObjekt* model, UxString name) : CSickerBecken(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
}

CRigoleBasis::CRigoleBasis(CTarveloObjekt* model, CRigoleBasis* quelle) : CSickerBecken(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    // The trench already has its own throttle curve at this point, so the copy fills that curve
    // instead of sharing the source's.
    operator=(quelle);
}

CRigoleBasis::~CRigoleBasis()
{
    // The throttle curve belongs to this trench alone. Sharing the pointer between two trenches
    // would delete it twice.
    delete pKLDrossel;
    pKLDrossel = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->RigoleBasisListe)
        pTarveloObjekt->RigoleBasisListe->remove(this);
}

void CRigoleBasis::Init1()
{
    iTyp = TYP_RIGOLE;
    iImageID = 129;
    sTypName = UxString(2861u);
    sKurzName = UxString(4057u);

    sNameZielDrossel.Empty();
    pZielDrossel = nullptr;
    sNameKLDrossel.Empty();
    bKLDrosselAuto = 1;
    fQDrossel = fSumDrossel = fMaxDrossel = fAnteilLeerDrossel = 0.0;
    fSpeicherKoeff = 0.35;
    fDNInnen = 0.15;
    fWandstaerke = 0.015;
    fDNAussen = 0.18;
    fSohleDraen = 0.0;
    fMaxQDrossel = 0.0;
    fErsatzSpeicherKoeff = 0.0;
    bGebietsDrosselAuto = 1;
    fGebietsDrossel = 0.01;
    fGrundflaeche = 0.0;
    iAnzahlSchaechte = 1;
    iAnzahlStraenge = 1;
    fSchachtHoehe = 1.0;
    fSchachtDurchmesser = 0.5;
    iDN = 200;
    bSchaechteZaehlen = 0;
    fSchachtVolumen = 0.0;
    iFuellkoerper = 0;
    iAnzahlModule = 0;
    cFuellkoerper.Init();
    bStandardRohr = 1;
    fWDrossel = fSumWDrossel = 0.0;

    fLaenge = 10.0;
    fBreite = 2.0;
    fTiefe = 0.5;
    fUeberlaufhoehe = 0.5;
    fNBem = 0.2;
    bMaxQuebAuto = 1;
    fMaxQuebBem = 0.0;
    fKfWert = 1e-6;
    sNameBodenKlasse = UxString(3027u);
    // Host 3 starts from a narrower trench with a wider pipe, two shafts and a given throttle flow
    // instead of one derived from the area. The block has to stand before the levels and volumes,
    // which are computed from these values.
    if (iCallingProgramm_g == 3) {
        fBreite = 0.6;
        fTiefe = 0.6;
        fUeberlaufhoehe = 0.6;
        fKfWert = 5e-6;
        bGebietsDrosselAuto = 0;
        iAnzahlSchaechte = 2;
        fSchachtDurchmesser = 0.4;
        iDN = 355;
    }
    // Places the trench under a cover of 0.8 m. With ground level 100 and depth 0.5 the bottom
    // lies at 98.7, and the next line returns the cover: 100 - 98.7 - 0.5 = 0.8.
    fSohlhoehe = fGOK - fTiefe - 0.8;
    fUeberdeckung = fGOK - fSohlhoehe - fTiefe;
    CRigoleBasis::BerechneVolumenEtc();
    CRigoleBasis::LoescheErgebnisse();
}

void CRigoleBasis::InitFracht(int n)
{
    // Swapping with an empty vector gives the old memory back, so n = 0 leaves both arrays empty.
    // Fracht limits its loop to the shortest array and then handles no substance.
    std::vector<double>().swap(pFrachtDrossel);
    std::vector<double>().swap(pSumFDrossel);
    if (n > 0) {
        pFrachtDrossel.assign(static_cast<size_t>(n), 0.0);
        pSumFDrossel.assign(static_cast<size_t>(n), 0.0);
    }
}

void CRigoleBasis::InitFrachtVirtuell(int n)
{
    CSickerBecken::InitFrachtVirtuell(n);
    InitFracht(n);
}

void CRigoleBasis::Init2()
{
    CSickerBecken::Init2();
    CRigoleBasis::InitKennlinien();
    // The pipe a file holds stays, typed diameters too; the flag that locks them follows them.
    bStandardRohr = StandardRohr() ? 1 : 0;
    if (CTarveloObjekt::IsPelvarBasis()) {
        // The table's values replace only their own as a file rounded them.
        if (bStandardRohr)
            setDurchmesser(iDN);
        // In the design hosts throttle and overflow share one target, and the overflow edge sits
        // at the top of the trench; whatever the file says about either is replaced.
        sNameZielQueb = sNameZielDrossel;
        fUeberlaufhoehe = fTiefe;
    }
}

void CRigoleBasis::InitSimulation()
{
    // Calls the CBecken level directly instead of the immediate base. Host 8 keeps its load arrays
    // as they are, and Fracht returns at once there.
    CBecken::InitSimulation();
    if (iCallingProgramm_g != 8)
        InitFracht(AnzahlStoffeModell());
    fQDrossel = 0.0;
    fWDrossel = 0.0;
}

// Keeps the stored name and the curve's own name equal; without a curve the name alone is set.
void CRigoleBasis::DrosselKennlinienName(const char* endung)
{
    sNameKLDrossel = sName + endung;
    if (pKLDrossel)
        pKLDrossel->setName(sNameKLDrossel);
}

void CRigoleBasis::InitKennlinien()
{
    // An automatic throttle gets its curve once, and a repeated call finds it present. With a
    // user's curve just the expected name is formed here; the curve itself comes from
    // KennlinienZuordnen.
    if (bKLDrosselAuto && !pKLDrossel)
        pKLDrossel = NeueKennlinie(sNameKLDrossel, kEndungDrossel, KL_QABDROSSEL);
    else if (!bKLDrosselAuto)
        sNameKLDrossel = sName + kEndungDrossel;
    if (pKLDrossel)
        pKLDrossel->setName(sNameKLDrossel);
}

void CRigoleBasis::setKennlinieDrossel(CKennlinie* k)
{
    // The trench takes ownership of the curve passed in. Setting the same pointer again must not
    // delete it, and passing null drops the present curve.
    if (k != pKLDrossel)
        delete pKLDrossel;
    pKLDrossel = k;
}

void CRigoleBasis::Neu()
{
    // Seepage goes to the groundwater record, the throttle to the stream or to the CNirvana record
    // depending on the program. A record the model lacks leaves the earlier target in place.
    CSickerBecken::Neu();
    if (CAbfluss* gw = Einzelsatz(pTarveloObjekt, "CGrundwasser"))
        CAbfluss::setZiel(gw);
    if (pZiel)
        sNameZiel = pZiel->getName();
    CAbfluss* drossel = nullptr;
    if (CTarveloObjekt::IsTarvBasis())
        drossel = Einzelsatz(pTarveloObjekt, "CFliessgewaesser");
    else
        drossel = Einzelsatz(pTarveloObjekt, "CNirvana");
    if (drossel)
        pZielDrossel = drossel;
    // Goes through the setter because in the design hosts the overflow name has to follow the
    // throttle's.
    if (pZielDrossel)
        setNameZielDrossel(pZielDrossel->getName());
    if (CTarveloObjekt::IsPelvarBasis())
        setDurchmesser(iDN);
    // Volumes first: the curves are built from the area, storage coefficient and throttle flow
    // computed there.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

// ---- Copying and lists ----

CSickerBecken& CRigoleBasis::operator=(CSickerBecken* quelle)
{
    // Another trench is copied with its throttle, pipe and fill data; any other source, or null,
    // gets the base copy.
    if (auto* r = dynamic_cast<CRigoleBasis*>(quelle))
        return operator=(r);
    return CSickerBecken::operator=(quelle);
}

CRigoleBasis& CRigoleBasis::operator=(CRigoleBasis* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    pZielDrossel = quelle->pZielDrossel;
    sNameZielDrossel = quelle->sNameZielDrossel;
    bKLDrosselAuto = quelle->bKLDrosselAuto;
    // The outer diameter is not among the copied fields; BerechneVolumenEtc derives it again from
    // the inner diameter and the wall.
    fSpeicherKoeff = quelle->fSpeicherKoeff;
    fDNInnen = quelle->fDNInnen;
    fWandstaerke = quelle->fWandstaerke;
    fSohleDraen = quelle->fSohleDraen;
    fMaxQDrossel = quelle->fMaxQDrossel;
    fSumDrossel = quelle->fSumDrossel;
    bGebietsDrosselAuto = quelle->bGebietsDrosselAuto;
    fGebietsDrossel = quelle->fGebietsDrossel;
    fUeberdeckung = quelle->fUeberdeckung;
    iAnzahlSchaechte = quelle->iAnzahlSchaechte;
    iAnzahlStraenge = quelle->iAnzahlStraenge;
    fSchachtHoehe = quelle->fSchachtHoehe;
    fSchachtDurchmesser = quelle->fSchachtDurchmesser;
    iDN = quelle->iDN;
    bStandardRohr = quelle->bStandardRohr;
    bSchaechteZaehlen = quelle->bSchaechteZaehlen;
    iFuellkoerper = quelle->iFuellkoerper;
    iAnzahlModule = quelle->iAnzahlModule;
    cFuellkoerper = &quelle->cFuellkoerper;
    // Copies the curve's content, not the pointer, since each trench deletes its own curve. If
    // either side has none, the target keeps what it has.
    if (pKLDrossel && quelle->pKLDrossel)
        *pKLDrossel = quelle->pKLDrossel;
    CSickerBecken::operator=(static_cast<CSickerBecken*>(quelle));
    return *this;
}

void CRigoleBasis::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CRigoleBasis*>(quelle));
}

void CRigoleBasis::EinfuegeInListe(CTarveloObjekt* model)
{
    CSickerBecken::EinfuegeInListe(model);
    InListe(model ? model->RigoleBasisListe : nullptr, this);
}

void CRigoleBasis::LoescheAusListe()
{
    CSickerBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RigoleBasisListe)
        pTarveloObjekt->RigoleBasisListe->remove(this);
}

// ---- Targets and links ----

void CRigoleBasis::ZielUmbenennen(CAbfluss* ziel, const UxString& alt, const UxString& neu)
{
    // A trench's links stand in fields of their own: the flow element's target is its seepage
    // target, the throttle and the overflow have theirs. The base's name setters mean other
    // links here, so each link is set directly.
    auto trifft = [&](CAbfluss* zeiger, const UxString& name) {
        // A link matches by pointer or by its old name. The test for an empty old name matters:
        // without it, renaming an unnamed target would catch every link that has no name yet.
        return zeiger == ziel || (!alt.IsEmpty() && name == alt);
    };
    if (trifft(pZielDrossel, sNameZielDrossel)) {
        sNameZielDrossel = neu;
        pZielDrossel = ziel;
    }
    if (trifft(pZiel, sNameZiel)) {
        sNameZiel = neu;
        pZiel = ziel;
    }
    if (trifft(pZielQueb, sNameZielQueb)) {
        sNameZielQueb = neu;
        pZielQueb = ziel;
    }
    if (!alt.IsEmpty() && getNameGebiet() == alt)
        setNameGebiet(neu);
}

void CRigoleBasis::setNameZielDrossel(UxString name)
{
    sNameZielDrossel = name;
    // The design hosts have one outflow target, so the overflow takes the throttle's name.
    if (CTarveloObjekt::IsPelvarBasis())
        sNameZielQueb = name;
}

void CRigoleBasis::setNameZiel(UxString name)
{
    // The flow element's target is the seepage target, named through setNameNachSicker; in
    // the design hosts the outflow name given here is the overflow's.
    if (CTarveloObjekt::IsPelvarBasis())
        sNameZielQueb = name;
}

int CRigoleBasis::setNameNachAblauf(UxString name)
{
    setNameZielDrossel(name);
    return 1;
}

int CRigoleBasis::setNameNachSicker(UxString name)
{
    sNameZiel = name;
    return 1;
}

int CRigoleBasis::setNameNachUeber(UxString name)
{
    sNameZielQueb = name;
    return 1;
}

bool CRigoleBasis::HatNebenziel(Nebenziel art) const
{
    // In the design hosts the overflow is no link of its own, because its name follows the
    // throttle's.
    return art == Nebenziel::Drossel || (art == Nebenziel::Ueberlauf && !CTarveloObjekt::IsPelvarBasis());
}

UxString CRigoleBasis::getNebenziel(Nebenziel art) const
{
    return art == Nebenziel::Drossel ? sNameZielDrossel : CSickerBecken::getNebenziel(art);
}

void CRigoleBasis::setNebenziel(Nebenziel art, const UxString& name)
{
    if (art == Nebenziel::Drossel)
        setNameZielDrossel(name);
    else
        CSickerBecken::setNebenziel(art, name);
}

void CRigoleBasis::Zuordnen()
{
    CSickerBecken::Zuordnen();
    // Cleared before the lookup, so that a name no longer found leaves no pointer to an old
    // target.
    pZielDrossel = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->AbflussListe)
        pZielDrossel = dynamic_cast<CAbfluss*>(pTarveloObjekt->AbflussListe->find(sNameZielDrossel));
}

void CRigoleBasis::LoescheVerbindungen()
{
    CSickerBecken::LoescheVerbindungen();
    pZielDrossel = nullptr;
}

void CRigoleBasis::SetzeVorgaenger()
{
    // Host 6 orders the elements along the seepage target, the others along the throttle target.
    // One of the two is entered, and a missing target enters nothing.
    if (iCallingProgramm_g == 6) {
        if (pZiel)
            pZiel->AddVorgaenger(this);
    } else if (pZielDrossel) {
        pZielDrossel->AddVorgaenger(this);
    }
}

void CRigoleBasis::SetzeVorgaengerQueb()
{
    CSickerBecken::SetzeVorgaengerQueb();
    if (pZiel)
        pZiel->AddVorgaengerQueb(this);
}

void CRigoleBasis::Umbenennen(UxString& name)
{
    CSickerBecken::Umbenennen(name);
    DrosselKennlinienName(kEndungDrossel);
}

// ---- Results ----

void CRigoleBasis::LoescheErgebnisse()
{
    CSickerBecken::LoescheErgebnisse();
    LoescheErgebnisseVorDim();
    // Qualified because Init1 runs this during construction; it resets the throttle's sums and
    // peak along with the base's.
    CRigoleBasis::LoescheErgebnisseLZS();
}

void CRigoleBasis::LoescheErgebnisseLZS()
{
    CSickerBecken::LoescheErgebnisseLZS();
    fSumDrossel = fMaxDrossel = fSumWDrossel = 0.0;
    std::fill(pSumFDrossel.begin(), pSumFDrossel.end(), 0.0);
}

void CRigoleBasis::LoescheErgebnisseRekursiv(int flag)
{
    // Stops a chain of targets that is too long or closes on itself. The counter goes up just
    // around the descent to the throttle target and down again after it, so both lines have to
    // stay paired.
    if (iSchachtelTiefe > MAX_SCHACHTELTIEFE)
        return;
    CSickerBecken::LoescheErgebnisseRekursiv(flag);
    ++iSchachtelTiefe;
    if (pZielDrossel)
        pZielDrossel->LoescheErgebnisseRekursiv(1);
    --iSchachtelTiefe;
}

void CRigoleBasis::setMaxQdrossel(double q)
{
    if (q > fMaxDrossel)
        fMaxDrossel = q;
}

// ---- Pipes, shafts and fill ----

int CRigoleBasis::CheckAnzahlSchaechte(double laenge)
{
    const int vorher = iAnzahlSchaechte;
    // Host 3 derives the shafts from the length, with each limit belonging to the smaller count:
    // 30 m gives 1, 45 m gives 2, more than 200 m gives 6. Elsewhere the typed count stays. The
    // result is 1 when nothing changed.
    if (iCallingProgramm_g == 3) {
        if (laenge <= 30.0)
            iAnzahlSchaechte = 1;
        else if (laenge <= 50.0)
            iAnzahlSchaechte = 2;
        else if (laenge <= 100.0)
            iAnzahlSchaechte = 3;
        else if (laenge <= 150.0)
            iAnzahlSchaechte = 4;
        else if (laenge <= 200.0)
            iAnzahlSchaechte = 5;
        else
            iAnzahlSchaechte = 6;
    }
    return vorher == iAnzahlSchaechte ? 1 : 0;
}

namespace {

struct Rohr {
    int dn;
    double innen, wand, aussen;
};

// In each row the outer diameter equals the inner one plus two walls, as in 0.343 + 2 * 0.0285 =
// 0.4. A new row must keep this, because BerechneVolumenEtc recomputes the outer diameter that
// way.
const Rohr kRohre[] = {{200, 0.2, 0.015, 0.23},    {250, 0.245, 0.021, 0.287}, {300, 0.295, 0.025, 0.345},
                       {355, 0.35, 0.025, 0.4},    {400, 0.343, 0.0285, 0.4},  {500, 0.427, 0.0365, 0.5},
                       {630, 0.535, 0.0475, 0.63}, {800, 0.678, 0.061, 0.8},   {1000, 0.851, 0.0745, 1.0},
                       {1200, 1.03, 0.085, 1.2}};

const Rohr* TabellenRohr(int DN)
{
    for (const Rohr& r : kRohre)
        if (r.dn == DN)
            return &r;
    return nullptr;
}

// Within half a millimetre: the page shows whole ones, the database three decimals of a metre
// (0.0285 m comes back as 0.029 m).
bool GleichRohrmass(double a, double b)
{
    // The tiny addend lets a difference of exactly half a millimetre pass despite floating-point
    // rounding.
    return std::fabs(a - b) <= 0.0005 + 1e-9;
}

} // namespace

bool CRigoleBasis::StandardRohr() const
{
    // Inner diameter and wall both have to fit the row of the present DN; a DN outside the table
    // is not a standard pipe.
    const Rohr* r = TabellenRohr(iDN);
    return r && GleichRohrmass(fDNInnen, r->innen) && GleichRohrmass(fWandstaerke, r->wand);
}

int CRigoleBasis::DNDerDurchmesser(int sonst) const
{
    // Both sizes 0 mean no pipe, the counterpart of setDurchmesser(0).
    if (fDNInnen == 0.0 && fWandstaerke == 0.0)
        return 0;
    int naechster = -1;
    double abstand = 0.0;
    for (const Rohr& r : kRohre) {
        if (!GleichRohrmass(fDNInnen, r.innen) || !GleichRohrmass(fWandstaerke, r.wand))
            continue;
        // The present rows lie at least 7 mm apart in inner diameter, so one at most can fit; the
        // distance decides if closer rows are added.
        const double d = std::fabs(fDNInnen - r.innen) + std::fabs(fWandstaerke - r.wand);
        if (naechster < 0 || d < abstand) {
            naechster = r.dn;
            abstand = d;
        }
    }
    if (naechster >= 0)
        return naechster;
    // A DN outside the table: its inner diameter in millimetres, its wall 9 % of that. No
    // pipe is wider than 10 m: beyond, the millimetres would not fit the DN.
    if (!(fDNInnen > 0.0 && fDNInnen < 10.0))
        return sonst;
    // Inner 0.15 m with wall 0.0135 m gives DN 150, since 0.09 * 0.15 = 0.0135. A wall of 0.015 m
    // is 1.5 mm off and returns sonst. A listed DN is refused because setDurchmesser would replace
    // its sizes with the table's.
    const int dn = static_cast<int>(std::lround(fDNInnen * 1000.0));
    if (dn > 0 && !TabellenRohr(dn) && GleichRohrmass(fDNInnen, dn / 1000.0) &&
        GleichRohrmass(fWandstaerke, 0.09 * dn / 1000.0))
        return dn;
    return sonst;
}

// Sets the three diameters and the standard flag together. An unlisted DN gets a wall of 9 % of
// its inner diameter: 150 gives 0.15 inside, 0.0135 wall and 0.177 outside.
void CRigoleBasis::setDurchmesser(int DN)
{
    if (const Rohr* r = TabellenRohr(DN)) {
        fDNInnen = r->innen;
        fWandstaerke = r->wand;
        fDNAussen = r->aussen;
        bStandardRohr = 1;
        return;
    }
    bStandardRohr = 0;
    if (DN == 0) {
        fDNInnen = fWandstaerke = fDNAussen = 0.0;
        return;
    }
    fDNInnen = DN / 1000.0;
    fWandstaerke = 0.09 * fDNInnen;
    fDNAussen = fDNInnen + 2.0 * fWandstaerke;
}

void CRigoleBasis::GetMassenDaten(SMassenElement& e)
{
    e.name = sName;
    e.L = fLaenge;
    e.W = fBreite;
    e.D = fTiefe;
    e.V = fAusbauVolumen;
    e.hG = fGOK;
    e.hS = fSohlhoehe;
    e.d = fDNAussen;
    // From cubic metres to litres per second: 0.01 becomes 10.
    e.Q = fMaxQDrossel * 1000.0;
    e.nS = iAnzahlSchaechte;
    e.n = iAnzahlStraenge;
    e.dS = fSchachtDurchmesser;
    e.DN = iDN;
    e.k = iFuellkoerper;
    e.nK = iAnzahlModule;
    e.a = cFuellkoerper.fBreite;
    e.b = cFuellkoerper.fLaenge;
    e.c = cFuellkoerper.fHoehe;
}

namespace {
int GanzeModule(double wert, double modul)
{
    // The value is first rounded to the module size, so the quotient is meant to be whole. The
    // addend keeps a quotient such as 4.9999999999 from being cut to 4.
    return static_cast<int>(fRound(wert, modul, 1) / modul + 0.0000001);
}
} // namespace

int CRigoleBasis::ModuleImQuerschnitt() const
{
    if (iFuellkoerper <= 0 || !cFuellkoerper.HatModule())
        return 0;
    // Modules side by side times layers: a width of 2.0 with modules 0.4 wide and a depth of 0.66
    // with modules 0.33 high give 5 * 2 = 10.
    return GanzeModule(fBreite, cFuellkoerper.fBreite) * GanzeModule(fTiefe, cFuellkoerper.fHoehe);
}

// Multiplies the modules in the cross-section by those along L: 10 in the section and 8 m of
// modules 0.8 long give 100. Index 0 or a fill without module sizes gives 0.
int CRigoleBasis::ModuleFuer(double L) const
{
    return iFuellkoerper > 0 && cFuellkoerper.HatModule() ? ModuleImQuerschnitt() * GanzeModule(L, cFuellkoerper.fLaenge)
                                                          : 0;
}

// The share of the gross volume that can hold water, counting fill pores, shafts and the inside of
// the pipes. It also updates fSchachtVolumen and, as a rule, the module count, so a call with a
// trial length changes the trench.
double CRigoleBasis::BerechneErsatzSpeicherkoeffizient(double L)
{
    fSchachtVolumen = 0.0;
    if (bSchaechteZaehlen) {
        CheckAnzahlSchaechte(L);
        fSchachtVolumen = iAnzahlSchaechte * fSchachtHoehe * kPi * fSchachtDurchmesser * fSchachtDurchmesser * 0.25;
    }
    // Modules are counted only for a modular fill with sizes: a bulk fill has none. An element
    // whose parts give the count keeps it through every design that computes this share.
    if (!ZaehltModuleSelbst())
        iAnzahlModule = ModuleFuer(L);
    const double Vg = fUeberlaufhoehe * fBreite * L;
    const double rohre = kPi * 0.25 * iAnzahlStraenge * L;
    // What the shafts and the outer pipe section occupy holds no fill. With 2 m by 10 m, height
    // 0.5, pipe 0.15/0.18 and coefficient 0.35: (10 - 0.2545) * 0.35 = 3.411, and with the pipe's
    // inside 0.177 the share is 0.359.
    const double Vnet = (Vg - fSchachtVolumen - rohre * fDNAussen * fDNAussen) * fSpeicherKoeff;
    // Shafts and pipes larger than the trench leave no room for fill, so the share is 0; a trench
    // without volume returns the plain fill coefficient.
    if (Vnet < 0.0)
        return 0.0;
    if (Vg > 0.0)
        return (Vnet + fSchachtVolumen + rohre * fDNInnen * fDNInnen) / Vg;
    return fSpeicherKoeff;
}

// ---- Volumes and curves ----

void CRigoleBasis::BerechneVolumenEtc()
{
    fBeckenFlaeche = fBreite * fLaenge;
    fGrundflaeche = fBeckenFlaeche;
    fAusbauVolumen = fBeckenFlaeche * fTiefe;
    // Has to precede the storage share, which subtracts the outer pipe section.
    fDNAussen = fDNInnen + 2.0 * fWandstaerke;
    fErsatzSpeicherKoeff = BerechneErsatzSpeicherkoeffizient(fLaenge);
    // Storage counts up to the overflow edge: 0.5 * 20 * 0.359 gives 3.59. With a user's curve the
    // volume is read from it at the same height; without either, the old value stays.
    if (bKLVolAuto)
        fSpeicherVolumen = fUeberlaufhoehe * fBeckenFlaeche * fErsatzSpeicherKoeff;
    else if (pKLVolumen)
        fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
    BerechneMaxDrossel();
    if (bKLSickAuto) {
        // Bottom plus one long side at full depth: 0.5 * 10 + 20 = 25, and 22.5 at half depth.
        // BerechneSickerKennlinie uses the same areas.
        fSickerFlaeche = fTiefe * fLaenge + fBeckenFlaeche;
        fSickerFlaeche05 = fTiefe * fLaenge * 0.5 + fBeckenFlaeche;
    } else if (pKLSicker) {
        fSickerFlaeche = pKLSicker->AuswerteX(fTiefe);
        fSickerFlaeche05 = pKLSicker->AuswerteX(fTiefe * 0.5);
    }
    fSickerRate = fSickerFlaeche * fKfWert * 0.5;
    // Ground level and cover are the given values here and the bottom follows, so a deeper trench
    // moves its bottom down and keeps its cover.
    fSohlhoehe = fGOK - fUeberdeckung - fTiefe;
    fGOKSohle = fGOK - fSohlhoehe;
}

void CRigoleBasis::BerechneMaxDrossel()
{
    // Per hectare of every area whose water reaches the trench: one fed only through a
    // cistern's overflow or another trench's throttle lets that water out too.
    const double flaeche = getFlaecheZulauf();
    // One of the two values is given and the other follows: 0.01 per hectare on 0.5 ha gives
    // 0.005, and a given 0.005 leads back to 0.01. Without an area the division is skipped and the
    // rate is 0.
    if (bGebietsDrosselAuto)
        fMaxQDrossel = fGebietsDrossel * flaeche;
    else if (flaeche > 0.0)
        fGebietsDrossel = fMaxQDrossel / flaeche;
    else
        fGebietsDrossel = 0.0;
}

void CRigoleBasis::BerechneVolumenKennlinie()
{
    if (!pKLVolumen)
        return;
    fDNAussen = fDNInnen + 2.0 * fWandstaerke;
    // With the drain at the bottom, a straight line to the full volume is enough and uses the
    // averaged storage share.
    if (fSohleDraen == 0.0) {
        const double x[] = {0.0, fTiefe};
        const double y[] = {0.0, fErsatzSpeicherKoeff * fBeckenFlaeche * fTiefe};
        pKLVolumen->UebertrageFeld(2, x, y);
        return;
    }
    const double s = fSpeicherKoeff;
    const double A = fBeckenFlaeche;
    const double hD = fSohleDraen;
    const double Da = fDNAussen;
    const double Di = fDNInnen;
    const double V2 = hD * A * s;
    // The layer holding the pipe loses fill to the outer section and gains the inside. With A =
    // 20, s = 0.35, hD = 0.1 and pipe 0.15/0.18 in a 2 m by 10 m trench, V2 = 0.7, V3 = 2.05 and,
    // at depth 0.5, V4 = 3.59. The heights rise only while hD + Da stays below the depth.
    const double V3 = V2 + fLaenge * ((Da * fBreite - kPi / 4.0 * Da * Da) * s + kPi / 4.0 * Di * Di);
    const double V4 = V3 + (fTiefe - (Da + hD)) * A * s;
    const double x[] = {0.0, hD, Da + hD, fTiefe};
    const double y[] = {0.0, V2, V3, V4};
    pKLVolumen->UebertrageFeld(4, x, y);
}

void CRigoleBasis::BerechneSickerKennlinie()
{
    if (!pKLSicker)
        return;
    const double boden = fBreite * fLaenge;
    // Seepage area over water level: it grows from the bottom area to the value at full depth, 20
    // to 25 in a 2 m by 10 m trench 0.5 deep, and stays there. The point at twice the depth covers
    // levels above the top.
    const double x[] = {0.0, fTiefe, 2.0 * fTiefe};
    const double y[] = {boden, boden + fTiefe * fLaenge, boden + fTiefe * fLaenge};
    pKLSicker->UebertrageFeld(3, x, y);
}

void CRigoleBasis::BerechneDrosselKennlinie()
{
    if (!pKLDrossel)
        return;
    const double Q = fMaxQDrossel;
    if (fSohleDraen == 0.0) {
        const double x[] = {0.0, fTiefe, 2.0 * fTiefe};
        const double y[] = {0.0, Q, Q};
        pKLDrossel->UebertrageFeld(3, x, y);
        return;
    }
    // Water below the drain cannot reach it, so the flow stays 0 up to there, rises to Q at full
    // depth and then stays constant.
    const double x[] = {0.0, fSohleDraen, fTiefe, 2.0 * fTiefe};
    const double y[] = {0.0, 0.0, Q, Q};
    pKLDrossel->UebertrageFeld(4, x, y);
}

double CRigoleBasis::BerechneMaxUeberlauf()
{
    if (!bMaxQuebAuto)
        return fMaxQuebBem;
    // Without a seepage target the automatic overflow is 0.
    if (!pZiel) {
        fMaxQuebBem = 0.0;
        return fMaxQuebBem;
    }
    double A = kPi / 4.0 * fDNInnen * fDNInnen;
    // If the throttle drains into a pipe, that pipe's cross-section limits the flow instead of the
    // drain's.
    if (auto* rohr = dynamic_cast<CRohrleitung*>(pZielDrossel.get()))
        A = rohr->GetQuerschnitt(rohr->GetDN());
    // Outflow velocity from sqrt(2 g h), with 19.62 as 2 g, a head of 1.05 times the depth and a
    // factor of 0.7. For a 0.15 m pipe and depth 0.5 this gives 0.0397, less the throttle flow; a
    // negative remainder becomes 0.
    const double q = A * std::sqrt(1.05 * fTiefe * 19.62) * 0.7 - fMaxQDrossel;
    fMaxQuebBem = q < 0.0 ? 0.0 : q;
    return fMaxQuebBem;
}

void CRigoleBasis::BerechneQuebKennlinie()
{
    BerechneMaxUeberlauf();
    if (!pKLQueb)
        return;
    const double Qm = fMaxQuebBem;
    // An edge below the top lets the flow rise from the edge to full depth. An edge at the top
    // needs the extra point at 1.05 times the depth, because the curve cannot jump from 0 to Qm at
    // one height.
    if (fUeberlaufhoehe < fTiefe) {
        const double x[] = {0.0, fUeberlaufhoehe, fTiefe, 2.0 * fTiefe};
        const double y[] = {0.0, 0.0, Qm, Qm};
        pKLQueb->UebertrageFeld(4, x, y);
        return;
    }
    const double x[] = {0.0, fTiefe, 1.05 * fTiefe, 2.0 * fTiefe};
    const double y[] = {0.0, 0.0, Qm, Qm};
    pKLQueb->UebertrageFeld(4, x, y);
}

// Builds the curve by which Abfluss solves the step: for each level the stored volume plus what
// the outlets release in one time step. It depends on the volume and outlet curves and on the step
// length, so a change to any of them needs a rebuild.
void CRigoleBasis::BerechneZFunktion()
{
    if (!pKLZ)
        pKLZ = new CKennlinie(sName + "_KLZ", KL_DIVERSE);
    // Stands in for a missing curve, so the combinations below need no separate cases.
    CKennlinie leer(UxString("Leer"), KL_DIVERSE);
    CKennlinie temp1(UxString("Temp1"), KL_DIVERSE);
    temp1.LineareKombination(pKLQab ? pKLQab : &leer, pKLQueb ? pKLQueb : &leer, 1.0, 0.0);
    CKennlinie temp2(UxString("Temp2"), KL_DIVERSE);
    temp2.LineareKombination(&temp1, pKLDrossel ? pKLDrossel : &leer, 1.0, 0.0);
    pKLZ->LineareKombination(pKLVolumen ? pKLVolumen : &leer, &temp2, static_cast<double>(Zeitschritt()), 0.0);

    const double q1 = MinimumOderNull(pKLQab);
    const double q2 = MinimumOderNull(pKLQueb);
    const double q3 = MinimumOderNull(pKLDrossel);
    // The outlets' flows at an empty trench give the shares by which the last water is split:
    // 0.001 seepage and 0.003 throttle give 0.25 and 0.75. If none flows when empty, everything
    // goes to fQab, which keeps the shares adding up to 1.
    fBasisAbfluesse = q1 + q2 + q3;
    if (fBasisAbfluesse > 0.0) {
        fAnteilLeerQab = q1 / fBasisAbfluesse;
        fAnteilLeerQueb = q2 / fBasisAbfluesse;
        fAnteilLeerDrossel = q3 / fBasisAbfluesse;
    } else {
        fAnteilLeerQab = 1.0;
        fAnteilLeerQueb = 0.0;
        fAnteilLeerDrossel = 0.0;
    }
}

void CRigoleBasis::KennlinienAufbauen()
{
    if (bKLDrosselAuto)
        BerechneDrosselKennlinie();
    if (bMaxQuebAuto)
        BerechneMaxUeberlauf();
    CSickerBecken::KennlinienAufbauen();
    // Leaves the curve under the suffix that KennlinienZuordnen searches for; CRigole::Neu changes
    // it back afterwards.
    DrosselKennlinienName(kEndungDrosselS);
}

void CRigoleBasis::KennlinienZuordnen()
{
    CSickerBecken::KennlinienZuordnen();
    if (bKLDrosselAuto)
        return;
    sNameKLDrossel = sName + kEndungDrosselS;
    if (!pTarveloObjekt || !pTarveloObjekt->KennlinieListe)
        return;
    CKennlinie* gefunden = nullptr;
    for (CKennlinie* k : *pTarveloObjekt->KennlinieListe)
        if (k && k->getName() == sNameKLDrossel) {
            gefunden = k;
            // Leaving the loop here matters, because the found curve is taken out of this same
            // list below.
            break;
        }
    if (!gefunden)
        return;
    if (!pKLDrossel)
        pKLDrossel = new CKennlinie(gefunden);
    *pKLDrossel = gefunden;
    pKLDrossel->setName(sNameKLDrossel);
    // The content has been copied into the trench's own curve, so the list's one can be taken out
    // and deleted. Removing it from the list first keeps the list from holding a deleted pointer.
    gefunden->LoescheAusListe(pTarveloObjekt);
    delete gefunden;
}

void CRigoleBasis::EintragenKennlinie()
{
    CSickerBecken::EintragenKennlinie();
    if (!bKLDrosselAuto && pKLDrossel && pTarveloObjekt)
        pKLDrossel->EinfuegeInListe(pTarveloObjekt);
}

double CRigoleBasis::BerechneFlaecheOberhalbRigole(UxString, int red)
{
    // Everything that reaches the trench, through swales as through any other element; what
    // drains into trenches above it arrives as their throttle instead.
    return BerechneFlaecheZulauf(red, nullptr);
}

// ---- Step ----

void CRigoleBasis::SchrittAdressen(SchrittAdressFeld& a) const
{
    CSickerBecken::SchrittAdressen(a);
    CSchrittZeilen z(a);
    z.Hinzu(&pZielDrossel);
    z.Hinzu(&fAnteilLeerDrossel);
    z.Hinzu(pKLDrossel);
    z.Zufluss(pZielDrossel, this, &fQzu);
}

void CRigoleBasis::Abfluss()
{
    PruefeSchrittKennlinien();
    if (!pKLDrossel)
        throw CFehler(0, FEHLER_MODELL, 5016, sName);

    const double dt = Zeitschritt();
    const double qzu = fQzu;
    if (qzu > fMaxZulauf)
        fMaxZulauf = qzu;
    // The water balance of the step: stored volume plus inflow. With dt = 300, inflow 0.01 and 2
    // in store, z = 5; reading pKLZ backwards gives the level at which volume and outflow together
    // use up exactly this amount.
    const double z = dt * qzu + fVolumenAlt;
    fZWert = z;
    const double h = pKLZ->AuswerteY(z);
    fWasserstand = h;
    if (h > 0.0) {
        fVolumen = pKLVolumen->AuswerteX(h);
        fQab = pKLQab->AuswerteX(h);
        fQueb = pKLQueb->AuswerteX(h);
        fQDrossel = pKLDrossel->AuswerteX(h);
        BilanzEinstau();
    } else {
        fWasserstand = 0.0;
        fVolumen = 0.0;
        // The trench runs empty within the step, so the rest and the inflow leave together: 0.3 in
        // store, dt = 300 and inflow 0.001 give 0.002, split by the empty shares.
        fQLeer = fVolumenAlt / dt + qzu;
        fQab = fQLeer * fAnteilLeerQab;
        fQueb = fQLeer * fAnteilLeerQueb;
        fQDrossel = fQLeer * fAnteilLeerDrossel;
        if (pBeckenBilanz)
            pBeckenBilanz->EinstauEnde(iKriterium);
    }
    // Each outlet hands its water on only when its target exists: the check run reports a
    // missing one, a run without it must not read through null.
    if (pZiel) {
        if (CTarveloObjekt::bNatur && iCallingProgramm_g != 2 && pZiel->isTypeOf() == TYP_GEBIET)
            pZiel->setQzuBaseflow(fQab);
        else
            pZiel->setQzu(fQab);
    }
    if (pZielQueb)
        pZielQueb->setQzu(fQueb);
    if (pZielDrossel)
        pZielDrossel->setQzu(fQDrossel);
    // Has to run before the volume and inflow are carried over below, since the mixing needs the
    // old volume and this step's inflow.
    if (!pFrachtZu.empty())
        Fracht();
    fSumZulauf += dt * qzu;
    fSumAblauf += dt * fQab;
    fSumUeberlauf += dt * fQueb;
    fSumDrossel += dt * fQDrossel;
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    if (fQueb > fMaxUeberlauf)
        fMaxUeberlauf = fQueb;
    if (fQDrossel > fMaxDrossel)
        fMaxDrossel = fQDrossel;
    fVolumenAlt = fVolumen;
    // Cleared once the sums and loads have used it, ready for the next step's inflow.
    fQzu = 0.0;
    if (bAusgabe)
        SchreibeGanglinie();
}

void CRigoleBasis::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Zeitschritt();
    const double V = fVolumen;
    const double Vp = fVolumenAlt;
    const double qzu = fQzu;
    // The shortest array sets the limit, so arrays of different length cannot be overrun.
    const size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pFrachtUeb.size(), pKonzBecken.size(),
                               pKonzAlt.size(), pFrachtDrossel.size()});
    const bool temperatur = CTarveloObjekt::IsTovraTemp() != 0;
    if (V > 0.0) {
        // Everything the step's load is spread over: the water released plus the water left.
        const double W = dt * std::max(fQueb + fQDrossel + fQab, 0.0) + V;
        for (size_t i = 0; i < n; ++i) {
            const double cin = qzu > 0.0 ? pFrachtZu[i] / qzu : 0.0;
            if (i < pKonz.size())
                pKonz[i] = cin;
            // Full mixing of old content and inflow. An inflow of 0.01 with load 0.02 has
            // concentration 2; with dt = 300, old volume 2 at concentration 1 and W = 5, this is
            // (6 + 2) / 5 = 1.6, which the outlets and the remaining content share.
            const double c = (dt * cin * qzu + pKonzAlt[i] * Vp) / W;
            pKonzBecken[i] = c;
            pFrachtUeb[i] = fQueb > 0.0 ? c * fQueb : 0.0;
            pFrachtAb[i] = c * fQab;
            pFrachtDrossel[i] = c * fQDrossel;
            pKonzAlt[i] = c;
        }
        if (temperatur) {
            const double tzu = qzu > 0.0 ? fWzu / qzu : 0.0;
            fTemp = tzu;
            // Heat is mixed the same way as the substances, with temperature in place of
            // concentration.
            fTempBecken = (dt * tzu * qzu + Vp * fTempAlt) / W;
            fWab = fTempBecken * fQab;
            fWUeb = fQueb > 0.0 ? fTempBecken * fQueb : 0.0;
            fWDrossel = fTempBecken * fQDrossel;
            fTempAlt = fTempBecken;
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            // Nothing stays behind in an empty trench, so the remaining load, spread over the
            // step, joins the incoming one and leaves by the empty shares. Setting pKonzAlt to 0
            // starts the next filling without old load.
            const double M = pKonzAlt[i] * Vp / dt + pFrachtZu[i];
            pKonzBecken[i] = 0.0;
            pFrachtAb[i] = M * fAnteilLeerQab;
            pFrachtDrossel[i] = M * fAnteilLeerDrossel;
            pFrachtUeb[i] = 0.0;
            pKonzAlt[i] = 0.0;
        }
        if (temperatur) {
            // Without inflow there is no temperature to derive, so -777 is set instead.
            fTemp = qzu > 0.0 ? fWzu / qzu : -777.0;
            const double H = Vp * fTempAlt / dt + fWzu;
            fTempBecken = 0.0;
            fWUeb = 0.0;
            fTempAlt = 0.0;
            fWab = H * fAnteilLeerQab;
            fWDrossel = H * fAnteilLeerDrossel;
        }
    }
    for (size_t i = 0; i < pFrachtZu.size(); ++i) {
        // The sums are checked one by one because their lengths may differ from the inflow's.
        if (i < pSumFZulauf.size())
            pSumFZulauf[i] += dt * pFrachtZu[i];
        if (i < pSumFAblauf.size() && i < pFrachtAb.size())
            pSumFAblauf[i] += dt * pFrachtAb[i];
        if (i < pSumFUeberlauf.size() && i < pFrachtUeb.size())
            pSumFUeberlauf[i] += dt * pFrachtUeb[i];
        if (i < pSumFDrossel.size() && i < pFrachtDrossel.size())
            pSumFDrossel[i] += dt * pFrachtDrossel[i];
    }
    if (temperatur) {
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
        fSumWDrossel += dt * fWDrossel;
        fSumWUeberlauf += dt * fWUeb;
    }
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    if (pZielQueb)
        pZielQueb->setFracht(pFrachtUeb.data(), fWUeb);
    if (pZielDrossel)
        pZielDrossel->setFracht(pFrachtDrossel.data(), fWDrossel);
    FrachtInit();
}

void CRigoleBasis::Fehler()
{
    // What remains of the balance over the run: start volume 0, inflow 100, outlets 60, 5 and 30,
    // and 4 in store leave 1.
    fFehlerAbs = fAnfangsVolumen + fSumZulauf - fSumAblauf - fSumUeberlauf - fSumDrossel - fVolumen;
    // The remainder as a share of the inflow, 0.01 for 1 out of 100; without inflow it is 0.
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}
