// The treatment basin's life cycle and its flow and load step.
#include "model/treatment/KlaerBecken.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/TreatmentHilfen.h"
#include "model/objects/InModellListe.h"

#include <algorithm>

// Runs one completely mixed basin through a simulation: construction and Init set it up, Zuordnen
// resolves pollutant slots and curve, CheckData refuses unusable settings, InitSimulation clears
// it. In each step Abfluss splits the collected inflow into withdrawal, return flow and outflow,
// passes the outflow and return flow on, and only then calls Fracht, because the loads are
// concentrations times those flows. Content travels from step to step in pKonzAlt, fTempAlt and
// the ALT state. With the treatment flag set, COD and N live in the ASM1 states and BerechneCSBN
// writes them back into the plain arrays.
IMPLEMENT_SERIAL(CKlaerBecken, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CKlaerBecken)

using treatment::Text;

namespace {
// Default name, lookup and renaming of the return curve all build on this one suffix; if they
// differed, a curve would no longer be found under its basin's name.
const char* const kEndungRueck = "_KLRUECK";
}

CKlaerBecken::CKlaerBecken() : CAbfluss()
{
    InitTabellen();
    CKlaerBecken::Init1();
    CKlaerBecken::InitFracht(iAnzahlStoffe_g);
}

CKlaerBecken::CKlaerBecken(CTarveloObjekt* model) : CAbfluss(model)
{
    KonstruiereModell(model);
}

CKlaerBecken::CKlaerBecken(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    KonstruiereModell(model);
}

CKlaerBecken::CKlaerBecken(CTarveloObjekt* model, UxCSVInput& in, int, double version) : CAbfluss(model)
{
    KonstruiereModell(model);
    CKlaerBecken::LeseObjekt(in, version);
}

CKlaerBecken::CKlaerBecken(CTarveloObjekt* model, CKlaerBecken* quelle) : CAbfluss(model, quelle)
{
    KonstruiereModell(model);
    CKlaerBecken::operator=(quelle);
}

// Shared by the constructors that take a model. Init1 has to come before InitFelder, since it sets
// the volume to 0 and InitFelder may then raise it to 0.1. The calls are qualified because a
// derived part does not exist yet at this point.
void CKlaerBecken::KonstruiereModell(CTarveloObjekt* model)
{
    InitTabellen();
    Listen(model);
    CKlaerBecken::Init1();
    CKlaerBecken::InitFelder();
    CKlaerBecken::InitFracht(model ? model->iAnzStoffe : iAnzahlStoffe_g);
    CKlaerBecken::InitKennlinien();
}

CKlaerBecken::~CKlaerBecken()
{
    treatment::LoescheKurve(pKLRueck);
    for (int i = 0; i < ANZAHL_ZUSTAENDE; ++i)
        SetzeZustand(i, nullptr);
    // Takes the basin out of the model's list before its memory goes, so that the list keeps no
    // dangling pointer.
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::KlaerBeckenListe);
}

void CKlaerBecken::Listen(CTarveloObjekt* model)
{
    modellliste::Eintragen(this, model, &CTarveloObjekt::KlaerBeckenListe);
}

void CKlaerBecken::Init1()
{
    // The flow-element part was set up by its own constructor.
    sTypName = Text(2808);
    sKurzName = Text(4007);
    iTyp = TYP_KLAERBECKEN;
    iImageID = 76;
    bKlaerModul = CTarveloObjekt::bTovraKlaer ? 1 : 0;
    fVolumen = 0.0;
    iRuecklaufTyp = 0;
    fRuecklaufFaktor = 0.0;
    fQrueckKonst = 0.0;
    fQabzugMax = 0.0;
    fQrueck = fQabzug = 0.0;
    fQzuAlt = fQabAlt = fQrueckAlt = fQabzugAlt = 0.0;
    fQzuRuecklauf = fQzuOhneRuecklauf = 0.0;
    bKLRueckAuto = 1;
    iAusgabeKonz = 1;
    iAusgabeSchritte = 1;
    bAusgabeMittel = 0;
    iAusgabeZaehler = 0;
    fAusgabeSchwelle = -0.001;
    bAusgabe = 0;
    pAusgabeKB.reset();
    LoescheErgebnisse();
}

void CKlaerBecken::Init2()
{
    CAbfluss::Init2();
    // The small volume of a basin without the treatment module is a default for new
    // basins; one read from a file keeps its own.
    const double volumen = fVolumen;
    // Replaces the whole set of states by new ones, so contents held before this call are lost.
    InitFelder();
    fVolumen = volumen;
    InitKennlinien();
}

// Copies settings; the flows, sums, concentrations and states declared in this class stay as they
// are. The curve's values are copied only if both basins hold a curve, and each basin keeps its
// own curve object.
CKlaerBecken& CKlaerBecken::operator=(CKlaerBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    bKlaerModul = quelle->bKlaerModul;
    fVolumen = quelle->fVolumen;
    cNameKLRueck = quelle->cNameKLRueck;
    if (pKLRueck && quelle->pKLRueck)
        *pKLRueck = quelle->pKLRueck;
    iRuecklaufTyp = quelle->iRuecklaufTyp;
    fRuecklaufFaktor = quelle->fRuecklaufFaktor;
    fQrueckKonst = quelle->fQrueckKonst;
    fQabzugMax = quelle->fQabzugMax;
    iAusgabeKonz = quelle->iAusgabeKonz;
    cAusgabeDatei = quelle->cAusgabeDatei;
    dtAusgabeBeginn = quelle->dtAusgabeBeginn;
    dtAusgabeEnde = quelle->dtAusgabeEnde;
    fAusgabeSchwelle = quelle->fAusgabeSchwelle;
    bAusgabe = quelle->bAusgabe;
    iAusgabeSchritte = quelle->iAusgabeSchritte;
    bAusgabeMittel = quelle->bAusgabeMittel;
    CAbfluss::operator=(static_cast<CAbfluss*>(quelle));
    return *this;
}

void CKlaerBecken::Kopiere(CObjekt* quelle)
{
    // The runtime check makes the cast below valid; an object of another kind, or null, leaves the
    // basin unchanged.
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CKlaerBecken)))
        operator=(static_cast<CKlaerBecken*>(quelle));
}

void CKlaerBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    Listen(model);
}

void CKlaerBecken::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::KlaerBeckenListe);
}

int CKlaerBecken::AnzahlStoffe() const
{
    const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g;
    // Bounded by the shorter of two arrays, so loops over the pollutants cannot run past them:
    // with 12 pollutants in the model but 10 slots in pKonzBecken the result is 10. A negative
    // count gives 0.
    return std::clamp(n, 0, static_cast<int>(std::min(pFrachtZu.size(), pKonzBecken.size())));
}

bool CKlaerBecken::MitKlaer()
{
    return CTarveloObjekt::bKlaer != 0;
}

double CKlaerBecken::getKonzCSB() const
{
    return Wert(pKonzBecken, iIndexCSB);
}

// ---- Arrays, states ----

void CKlaerBecken::InitFracht(int n)
{
    // Sizes and zeroes just the arrays added by this class, including the previous content
    // pKonzAlt. The inflow and outflow arrays belong to the base and are sized through
    // InitFrachtVirtuell.
    for (std::vector<double>* f : {&pFrachtRueck, &pSumFrachtRueck, &pFrachtAbzug, &pSumFrachtAbzug, &pKonzBecken,
                                   &pKonzAlt, &pKonzAb, &pKonzRueck, &pKonzAbzug})
        f->assign(static_cast<size_t>(std::max(n, 0)), 0.0);
}

void CKlaerBecken::InitFrachtVirtuell(int n)
{
    CAbfluss::InitFracht(n);
    InitFracht(n);
}

void CKlaerBecken::SetzeZustand(int i, CZustandASM1* z)
{
    // Setting the pointer already held must do nothing: reset would delete the object and keep its
    // address.
    auto& p = pZustaende[static_cast<size_t>(i)];
    if (p.get() == z)
        return;
    p.reset(z);
}

void CKlaerBecken::InitFelder()
{
    // States are created all together or not at all, which is why HatZustaende can look at the
    // content state alone.
    const bool mit = CTarveloObjekt::iASMModellTyp == 1 || CTarveloObjekt::bKlaer;
    for (int i = 0; i < ANZAHL_ZUSTAENDE; ++i)
        SetzeZustand(i, mit ? new CZustandASM1(this) : nullptr);
    if (!CTarveloObjekt::bKlaer)
        fVolumen = 0.1;
}

// ---- Curve ----

void CKlaerBecken::InitKennlinien()
{
    cNameKLRueck = treatment::Getrimmt(sName) + kEndungRueck;
    treatment::EigeneKurve(pKLRueck, bKLRueckAuto, cNameKLRueck, 9);
}

void CKlaerBecken::KennlinienAufbauen()
{
    if (bKLRueckAuto)
        BerechneQrueckKennlinie();
}

void CKlaerBecken::BerechneQrueckKennlinie()
{
    // Creates the curve on demand, so after this call there is one to evaluate, even if the basin
    // came without it.
    if (!pKLRueck)
        pKLRueck = new CKennlinie(cNameKLRueck, 9);
    treatment::Konstant(pKLRueck, 0.0, 1.0, 0.0);
}

void CKlaerBecken::KennlinienZuordnen()
{
    treatment::ZuordneKurve(pTarveloObjekt, bKLRueckAuto, cNameKLRueck, sName + kEndungRueck, pKLRueck);
}

void CKlaerBecken::EintragenKennlinie()
{
    treatment::TrageKurveEin(pTarveloObjekt, pKLRueck, bKLRueckAuto);
}

void CKlaerBecken::Umbenennen(UxString& name)
{
    CAbfluss::Umbenennen(name);
    treatment::BenenneKurve(pKLRueck, cNameKLRueck, name + kEndungRueck);
}

void CKlaerBecken::BenenneKurveNachName()
{
    treatment::BenenneKurve(pKLRueck, cNameKLRueck, sName + kEndungRueck);
}

void CKlaerBecken::Zuordnen()
{
    CAbfluss::Zuordnen();
    // Slots are looked up once here and used by index in each step. Without a pollutant set the
    // indices keep their value, initially -1, which CheckData reports when the treatment flag is
    // set.
    if (pTarveloObjekt && pTarveloObjekt->pStoffG) {
        iIndexCSB = pTarveloObjekt->pStoffG->getIndex(UxString("CSB"));
        iIndexN = pTarveloObjekt->pStoffG->getIndex(UxString("N"));
        iIndexP = pTarveloObjekt->pStoffG->getIndex(UxString("P"));
    }
}

void CKlaerBecken::Neu()
{
    CAbfluss::Neu();
    if (pTarveloObjekt && pTarveloObjekt->pNirvana) {
        pZiel = pTarveloObjekt->pNirvana;
        sNameZiel = pZiel->getName();
    }
    // The curve is named before it is built, because a curve created while building takes its name
    // from cNameKLRueck.
    BenenneKurveNachName();
    KennlinienAufbauen();
    cAusgabeDatei.newName(sName);
    cAusgabeDatei.newExtension(".csv");
    if (pTarveloObjekt && pTarveloObjekt->pAllgemein) {
        dtAusgabeBeginn = UxDateTime(pTarveloObjekt->pAllgemein->getSimDatBeginn());
        dtAusgabeEnde = UxDateTime(pTarveloObjekt->pAllgemein->getSimDatEnde());
        // The output period runs to 23:55 on the last simulated day instead of ending at that
        // day's start.
        dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
    }
}

void CKlaerBecken::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CAbfluss::KodeFelder(felder);
    // The range 0 to 2 matches the cases in Abfluss; another value would fall to the default there
    // and leave the return flow of the step before in place.
    felder.push_back({"iRuecklaufTyp", &iRuecklaufTyp, 0, 2});
    felder.push_back({"iAusgabeKonz", &iAusgabeKonz, 0, 4});
}

int CKlaerBecken::CheckData(int code)
{
    CAbfluss::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    // COD, N and P need a slot only under the treatment flag. The first one missing stops the
    // check: with COD found and iIndexN at -1, error 5008 names N.
    if (MitKlaer()) {
        if (!pTarveloObjekt || !pTarveloObjekt->pStoffG)
            throw CFehler(c, FEHLER_MODELL, 5008, UxString("CSB"));
        const struct {
            int index;
            const char* name;
        } stoffe[] = {{iIndexCSB, "CSB"}, {iIndexN, "N"}, {iIndexP, "P"}};
        for (const auto& s : stoffe)
            if (s.index < 0)
                throw CFehler(c, FEHLER_MODELL, 5008, UxString(s.name));
        treatment::PruefeKurve(pKLRueck, code, sName);
    }
    // A volume of 0 is accepted; the mixing then depends on the step's flow alone and yields 0
    // when nothing flows either.
    if (fVolumen < 0.0)
        throw CFehler(c, FEHLER_MODELL, 5013, sName);
    // A return flow by curve needs the curve, whatever the treatment flag.
    if (iRuecklaufTyp == 2 && !pKLRueck)
        throw CFehler(c, FEHLER_MODELL, 5009, sName);
    return 1;
}

// ---- Run ----

void CKlaerBecken::InitSimulation()
{
    // Calling program 8 skips the load step altogether, so its arrays are not reset here.
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g);
    fQzuAlt = fQabAlt = fQrueckAlt = fQabzugAlt = 0.0;
    fQabzug = 0.0;
    fQzuRuecklauf = 0.0;
    iAusgabeZaehler = 0;
    fAusQ.fill(0.0);
    fAusTemp = 0.0;
    fAusKonz.fill(0.0);
    if (Zustand(AUSGABE))
        Zustand(AUSGABE)->LoescheErgebnisse();
    // The base clears the results (which sets the initial state) and opens the hydrograph.
    CAbfluss::InitSimulation();
}

void CKlaerBecken::StartZustand(const double (&werte)[CZustandASM1::ANZAHL - 1])
{
    // The given values leave out the last slot of the state, which keeps what it holds. The copy
    // into the ALT state is what makes them count, since mixing starts from ALT and overwrites the
    // current content.
    CZustandASM1* z = pZustand();
    if (!z)
        return;
    for (int i = 0; i < CZustandASM1::ANZAHL - 1; ++i)
        (*z)[i] = werte[i];
    if (pZustandAlt())
        *pZustandAlt() = z;
    fTempKB = fTempAlt = 20.0;
}

void CKlaerBecken::LoescheErgebnisseLZS()
{
    CAbfluss::LoescheErgebnisseLZS();
    fQrueck = fSumQrueck = fSumQabzug = fMaxQrueck = 0.0;
    fQzuRuecklauf = 0.0;
    if (iCallingProgramm_g == 8)
        return;
    for (std::vector<double>* f : {&pSumFrachtRueck, &pSumFrachtAbzug, &pFrachtRueck, &pFrachtAbzug})
        std::fill(f->begin(), f->end(), 0.0);
    fSumWaermeRueck = fSumWaermeAbzug = 0.0;
    // ALT is spared because it is the start content and no result; the branches below clear it or
    // fill it from the dry-weather data.
    for (int i = 0; i < ANZAHL_ZUSTAENDE; ++i)
        if (i != ALT && Zustand(i))
            Zustand(i)->LoescheErgebnisse();
    if (!pTarveloObjekt) {
        if (pZustandAlt())
            pZustandAlt()->LoescheErgebnisse();
        return;
    }
    // The basin starts filled with dry-weather wastewater.
    CObjektListe* tw = pTarveloObjekt->StoffTWListe;
    // Only the first dry-weather record is used. An empty or absent list ends in a null pointer
    // here, and the basin then starts with zero concentrations.
    auto* d = dynamic_cast<CStoffTW*>(tw ? tw->GetHead() : nullptr);
    if (!d) {
        std::fill(pKonzAlt.begin(), pKonzAlt.end(), 0.0);
        if (pZustandAlt())
            pZustandAlt()->LoescheErgebnisse();
        return;
    }
    // The factor 0.001 turns mg/l into the kg/m³ the basin calculates with: 500 becomes 0.5.
    for (size_t i = 0; i < pKonzAlt.size(); ++i)
        pKonzAlt[i] = d->getKonz(static_cast<int>(i)) * 0.001;
    fTempAlt = d->getTemp();
    CStoffG* g = pTarveloObjekt->pStoffG;
    CKlaeranlage* anlage = pTarveloObjekt->pKlaeranlage;
    if (pZustandAlt() && anlage && g) {
        const double csb = d->getKonz(g->getIndex(UxString("CSB"))) * 0.001;
        const double n = d->getKonz(g->getIndex(UxString("N"))) * 0.001;
        CZustandASM1* z = pZustandAlt();
        // The fixed values must follow the split so that they hold whatever it produced. Growth in
        // ASM1 is proportional to the biomass present, so XBH and XBA must not start at zero.
        z->Fraktioniere(1000.0, csb, n, anlage->cFraktionierung);
        z->SO = 0.1;
        z->SALK = 8.0;
        z->XBA = 2e-05;
        z->XP = 2e-05;
        z->XBH = 0.12;
    }
}

void CKlaerBecken::SimEnde()
{
    CAbfluss::SimEnde();
}

void CKlaerBecken::Fehler()
{
    // No storage term is needed because the volume is constant. Inflow 100 with outflow 80, return
    // flow 15 and withdrawal 3 leaves 2, and the relative error is the fraction 0.02. The inflow
    // sum already contains the return flow received.
    fFehlerAbs = fSumZulauf - fSumAblauf - fSumQrueck - fSumQabzug;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

double CKlaerBecken::Regel(CRegelungsParameter& p, double& integral, double x)
{
    // The integral is kept in value times seconds, hence the division by 86400 for a gain per day.
    // Set point 2, x 1.5, a step of 300 s, an integral starting at 0, integral gain 86.4 and
    // proportional gain 1 give 150 · 86.4 / 86400 + 0.5 = 0.65. The upper bound is tested last and
    // wins if the bounds cross.
    const double e = p.fWert[4] - x;
    integral += Dt() * e;
    double u = integral * p.fWert[2] / 86400.0 + e * p.fWert[3];
    if (u <= p.fWert[0])
        u = p.fWert[0];
    if (u >= p.fWert[1])
        u = p.fWert[1];
    return u;
}

void CKlaerBecken::BerechneAbzug()
{
    // Runs after the return flow was added, so the limit is the total inflow; this keeps the
    // remainder in Abfluss from going negative.
    fQabzug = fQabzugMax <= fQzu ? fQabzugMax : fQzu;
}

void CKlaerBecken::Abfluss()
{
    // The inflow is noted before return flow joins it, because the proportional rule of another
    // basin refers to this raw value. Otherwise return flow would be multiplied by its own factor
    // again.
    fQzuOhneRuecklauf = fQzu;
    fQzu += fQzuRuecklauf;
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    BerechneAbzug();
    // Withdrawal has priority, then return flow, and the outflow gets what is left. Inflow 10,
    // largest withdrawal 1 and constant return flow 12 leave a remainder of 9, so 9 returns and
    // the outflow is 0.
    const double rest = fQzu - fQabzug;
    switch (iRuecklaufTyp) {
    case 0:
        fQrueck = fQrueckKonst <= rest ? fQrueckKonst : rest;
        break;
    case 1:
        if (pZielQrueck) {
            fQrueck = pZielQrueck->getQzuOhneRuecklauf() * fRuecklaufFaktor;
            if (fQrueck > rest)
                fQrueck = rest;
        }
        break;
    case 2:
        // Without its curve the rule returns nothing (the check reports it).
        fQrueck = pKLRueck ? pKLRueck->AuswerteX(fQzu) : 0.0;
        if (fQrueck > rest)
            fQrueck = rest;
        break;
    default:
        break;
    }
    fQab = fQzu - fQrueck - fQabzug;
    if (pZiel)
        pZiel->setQzu(fQab);
    // The target adds this to what it has collected, so several basins may return to one. If the
    // target has already run in this step, the water enters its next step.
    if (pZielQrueck)
        pZielQrueck->setQzuRuecklauf(fQrueck);
    if (!pFrachtZu.empty())
        Fracht();
    const double dt = Dt();
    fSumZulauf += dt * fQzu;
    fSumAblauf += dt * fQab;
    fSumQrueck += dt * fQrueck;
    fSumQabzug += dt * fQabzug;
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    if (fQrueck > fMaxQrueck)
        fMaxQrueck = fQrueck;
    // Written before the inflow is reset below, as the hydrograph needs the step's values.
    if (bAusgabe)
        SchreibeGanglinie();
    fQzuAlt = fQzu;
    fQabAlt = fQab;
    fQrueckAlt = fQrueck;
    fQabzugAlt = fQabzug;
    // Both inflows are emptied for the next step; return flow in particular is accumulated by its
    // setter and would otherwise count twice.
    fQzu = 0.0;
    fQzuRuecklauf = 0.0;
}

void CKlaerBecken::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    FrachtStandard();
}

void CKlaerBecken::FrachtInit()
{
    // Incoming state loads are added up by setFracht, so they have to be emptied before the
    // upstream elements deliver again.
    CAbfluss::FrachtInit();
    if (pZustandFrachtZu())
        pZustandFrachtZu()->LoescheErgebnisse();
}

void CKlaerBecken::setFracht(double* frachten, double waerme, CZustandBasis* zustand)
{
    CAbfluss::setFracht(frachten, waerme);
    if (zustand && pZustandFrachtZu())
        *pZustandFrachtZu() += zustand;
}

void CKlaerBecken::FrachtAnZiel(double* frachten, double waerme, CZustandBasis* zustand)
{
    if (!pZiel)
        return;
    // The cast relies on isKlaerBecken being true only for this class and its descendants. Other
    // targets get the plain loads without the ASM1 state.
    if (pZiel->isKlaerBecken())
        static_cast<CKlaerBecken*>(pZiel.get())->setFracht(frachten, waerme, zustand);
    else
        pZiel->setFracht(frachten, waerme);
}

void CKlaerBecken::Last(CZustandASM1* last, CZustandASM1* z, double q)
{
    *last = z;
    *last *= q;
}

void CKlaerBecken::Konzentration(CZustandASM1* konz, CZustandASM1* last, double q)
{
    if (q > 0.0) {
        *konz = last;
        *konz *= 1.0 / q;
    } else {
        konz->LoescheErgebnisse();
    }
}

void CKlaerBecken::MischeZustand(double S)
{
    CZustandASM1* zu = pZustandZu();
    CZustandASM1* z = pZustand();
    // Needs the states to exist; none is tested. Inflow concentrations are derived first, then old
    // content times volume plus inflow load is divided by S. No reaction happens here.
    Konzentration(zu, pZustandFrachtZu(), fQzu);
    if (S > 0.0) {
        *z = pZustandAlt();
        *z *= fVolumen;
        z->AddMult(zu, Dt() * fQzu);
        *z *= 1.0 / S;
    } else {
        z->LoescheErgebnisse();
    }
    *pZustandAlt() = z;
    Last(pZustandFrachtAb(), z, fQab);
}

void CKlaerBecken::GibZustaendeWeiter()
{
    const double dt = Dt();
    // The caller must have set the state loads of return flow and withdrawal; MischeZustand sets
    // only the outflow's. BerechneCSBN has to run before the loads are handed on, because the
    // arrays passed below get their COD and N from it.
    pZustandSumZu()->AddMult(pZustandFrachtZu(), dt);
    pZustandSumAb()->AddMult(pZustandFrachtAb(), dt);
    pZustandSumRueck()->AddMult(pZustandFrachtRueck(), dt);
    pZustandSumAbzug()->AddMult(pZustandFrachtAbzug(), dt);
    BerechneCSBN();
    FrachtAnZiel(pFrachtAb.data(), fWab, pZustandFrachtAb());
    if (pZielQrueck)
        pZielQrueck->setFracht(pFrachtRueck.data(), fWaermeRueck, pZustandFrachtRueck());
    if (pZielQabzug)
        pZielQabzug->setFracht(pFrachtAbzug.data(), fWaermeAbzug, pZustandFrachtAbzug());
}

void CKlaerBecken::Mische(double S)
{
    const double dt = Dt();
    const double V = fVolumen;
    const int n = AnzahlStoffe();
    const bool klaer = MitKlaer();
    for (int k = 0; k < n; ++k) {
        // These two slots are filled from the states by BerechneCSBN; mixing them here as well
        // would count their sums twice. P is mixed like any other pollutant.
        if (klaer && (k == iIndexCSB || k == iIndexN))
            continue;
        const size_t i = static_cast<size_t>(k);
        pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
        // Volume 1000 m³ at 2 with 30 m³ of inflow at 10 gives (2000 + 300) / 1030 = 2.23.
        // Outflow, return flow and withdrawal all leave with this new concentration, as the basin
        // is completely mixed.
        const double c = S > 0.0 ? (pKonzAlt[i] * V + dt * pKonz[i] * fQzu) / S : 0.0;
        pKonzBecken[i] = c;
        pFrachtAb[i] = c * fQab;
        pFrachtRueck[i] = c * fQrueck;
        pFrachtAbzug[i] = c * fQabzug;
        pKonzAlt[i] = pKonzAb[i] = pKonzRueck[i] = pKonzAbzug[i] = c;
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
        pSumFrachtRueck[i] += dt * pFrachtRueck[i];
        pSumFrachtAbzug[i] += dt * pFrachtAbzug[i];
    }
}

void CKlaerBecken::MischeTemperatur(double S, bool pruefeS)
{
    if (!CTarveloObjekt::IsTovraTemp())
        return;
    const double dt = Dt();
    // Without inflow -777 marks the inflow temperature as missing. It cannot disturb the mixture,
    // where it is multiplied by the zero inflow.
    const double tzu = fQzu > 0.0 ? fWzu / fQzu : -777.0;
    fTemp = tzu;
    // The clarifier's step leaves S untested; 0 is guarded all the same.
    (void)pruefeS;
    const double T = S > 0.0 ? (fTempAlt * fVolumen + dt * tzu * fQzu) / S : 0.0;
    fTempKB = T;
    fWab = fQab * T;
    fTempAlt = fTempAb = fTempRueck = fTempAbzug = T;
    fWaermeRueck = T * fQrueck;
    fWaermeAbzug = T * fQabzug;
    fSumWZulauf += dt * fWzu;
    fSumWAblauf += dt * fWab;
    fSumWaermeRueck += dt * fWaermeRueck;
    fSumWaermeAbzug += dt * fWaermeAbzug;
}

void CKlaerBecken::FrachtStandard()
{
    // S is the volume plus the water leaving in the step, so Abfluss must have set the flows.
    // Negative flows in total do not reduce it below the volume.
    const double S = fVolumen + Dt() * std::max(0.0, fQab + fQrueck + fQabzug);
    Mische(S);
    MischeTemperatur(S, true);
}

void CKlaerBecken::BerechneCSBN()
{
    if (!HatZustaende())
        return;
    auto setze = [this](int zustand, auto& f) {
        CZustandASM1* z = Zustand(zustand);
        // The index test covers a pollutant set without COD or N as well as arrays not yet sized;
        // such a slot is simply left out.
        if (iIndexCSB >= 0 && static_cast<size_t>(iIndexCSB) < f.size())
            f[static_cast<size_t>(iIndexCSB)] = z->GetSummeCSBTotal();
        if (iIndexN >= 0 && static_cast<size_t>(iIndexN) < f.size())
            f[static_cast<size_t>(iIndexN)] = z->GetSummeNTotal();
    };
    // Pairs each state with the array that mirrors it. The sums are overwritten from the summed
    // states, not added to. ALT has no partner, since COD and N of the previous content are
    // carried by the state itself.
    struct Paar {
        int zustand;
        std::vector<double>* feld;
    } paare[] = {{ZU, &pKonz},           {BECKEN, &pKonzBecken},
                 {AB, &pKonzAb},         {RUECK, &pKonzRueck},
                 {ABZUG, &pKonzAbzug},
                 {FRACHT_AB, &pFrachtAb}, {FRACHT_RUECK, &pFrachtRueck},
                 {FRACHT_ABZUG, &pFrachtAbzug}, {SUM_ZU, &pSumFZulauf},
                 {SUM_AB, &pSumFAblauf}, {SUM_RUECK, &pSumFrachtRueck},
                 {SUM_ABZUG, &pSumFrachtAbzug}};
    for (const Paar& p : paare)
        setze(p.zustand, *p.feld);
    setze(FRACHT_ZU, pFrachtZu);
}
