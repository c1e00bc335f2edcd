/*
 * Splits the inflow of a flow element between its normal target and a second target for the
 * overflow, using a curve that gives the overflow for each inflow. Zuordnen turns the stored
 * target name into a pointer, the curve methods build the curve or fetch it from the model, and
 * CheckData rejects an element that lacks either. In a run, InitSimulation resets the state,
 * Aufteilen divides each step and calls Fracht for the loads, and SimEnde derives means and event
 * statistics from the sums. The remaining methods carry settings and sums into archives, text
 * records, database blocks, list tables and drawings. The database and table methods address their
 * columns by position, so creating, writing and reading code must keep the same order.
 */
#include "model/network/RueVerzweigung.h"

#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"

#include <algorithm>
#include <string>

// The schema number stays at 1; differences between file versions are handled in Serialize through
// the file's version number.
IMPLEMENT_SERIAL(CRueVerzweigung, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CRueVerzweigung)

using knoten::Text;
using knoten::Zahl;

namespace {

// Upper limit of substances in tables and database blocks. The load tables are declared with 73
// columns, which is 1 + 3 * 24, and the load balance block has six fields per substance, so a new
// limit changes both layouts.
constexpr int MAX_STOFF_SPALTEN = 24;

// Works on its own copy, so an element's name keeps its blanks while the curve name derived from
// it does not.
UxString Getrimmt(UxString s)
{
    s.TrimLeft();
    s.TrimRight();
    return s;
}

int StoffAnzahl(CTarveloObjekt* model)
{
    return model ? std::min(model->iAnzStoffe, MAX_STOFF_SPALTEN) : 0;
}

} // namespace

void CRueVerzweigung::Konstruiere()
{
    // The pointers must be null before anything else runs: InitFelder and InitKennlinien test them
    // to decide whether to create an object, and the destructor deletes two of them.
    pKLQueb = nullptr;
    pRueBilanz = nullptr;
    pZielQueb = nullptr;
    iKLAuto = 1;
    fQzuTW = fQzuFMD = fQueb = fSumQzuTW = fSumQzuFMD = fQabTW = fQabFMD = fSumQuebTW = 0.0;
    fQuebAlt = fErgebnis = fKzTW = fKzRW = fMischverh = fSumQueb = fMaxQueb = 0.0;
    fSumWUeberlauf = fWUeb = 0.0;
}

// The constructor the runtime class uses when an archive creates the object. There is no model
// yet, so the element joins no list, has neither balance nor curve, and sizes its loads by the
// global substance count.
CRueVerzweigung::CRueVerzweigung() : CAbfluss()
{
    Konstruiere();
    CRueVerzweigung::Init1();
    InitFracht(iAnzahlStoffe_g);
}

CRueVerzweigung::CRueVerzweigung(CTarveloObjekt* model) : CAbfluss(model)
{
    Konstruiere();
    Listen(model);
    // Init1 is virtual, but inside a constructor a derived override is not reached; the qualified
    // name makes this visible. Derived classes have to run their own Init1.
    CRueVerzweigung::Init1();
    InitFracht(model ? model->iAnzStoffe : 0);
    InitFelder();
    InitKennlinien();
    ModellZiel();
}

CRueVerzweigung::CRueVerzweigung(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Konstruiere();
    Listen(model);
    CRueVerzweigung::Init1();
    InitFracht(model ? model->iAnzStoffe : 0);
    InitFelder();
    InitKennlinien();
    ModellZiel();
}

// Creates the balance and lists first and assigns last, because operator= copies the balance only
// if both elements already have one.
CRueVerzweigung::CRueVerzweigung(CTarveloObjekt* model, CRueVerzweigung* quelle) : CAbfluss(model, quelle)
{
    Konstruiere();
    Listen(model);
    CRueVerzweigung::Init1();
    InitFracht(model ? model->iAnzStoffe : 0);
    InitFelder();
    InitKennlinien();
    // A copy keeps the source's targets rather than the model's default.
    CRueVerzweigung::operator=(quelle);
}

CRueVerzweigung::~CRueVerzweigung()
{
    // The element owns its curve and its balance. The two targets belong to the model and are left
    // alone. Leaving the model's list keeps it from holding a pointer to a deleted element.
    delete pKLQueb;
    delete pRueBilanz;
    if (pTarveloObjekt && pTarveloObjekt->RueVerzweigungListe)
        pTarveloObjekt->RueVerzweigungListe->remove(this);
}

void CRueVerzweigung::Listen(CTarveloObjekt* model)
{
    if (model && model->RueVerzweigungListe)
        model->RueVerzweigungListe->AddTail(this);
}

void CRueVerzweigung::ModellZiel()
{
    // The host's default target of new elements, when the model has one.
    CAbfluss* alt = pZiel;
    // Cleared so that the tests below can tell whether HostZiel has set a target. The order is the
    // host's choice, then the model's CNirvana element for the hosts that IsPelvarBasis covers,
    // and last the target the element had before.
    pZiel = nullptr;
    HostZiel();
    if (!pZiel && pTarveloObjekt && CTarveloObjekt::IsPelvarBasis())
        if (CAbfluss* n = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CNirvana"))) {
            pZiel = n;
            sNameZiel = n->getName();
        }
    if (!pZiel)
        pZiel = alt;
}

// Copies settings, curve and balance from another element. The overflow target is taken over by
// name only; pZielQueb stays as it was until Zuordnen looks the name up.
void CRueVerzweigung::operator=(CRueVerzweigung* quelle)
{
    if (!quelle || quelle == this)
        return;
    iKLAuto = quelle->iKLAuto;
    sNameZielQueb = quelle->sNameZielQueb;
    sNameKLQueb = quelle->sNameKLQueb;
    // The curve is copied and not shared, since each element deletes its own. If the source has
    // none, an existing curve here is kept.
    if (pKLQueb && quelle->pKLQueb)
        *pKLQueb = quelle->pKLQueb;
    else if (!pKLQueb && quelle->pKLQueb)
        pKLQueb = new CKennlinie(quelle->pKLQueb);
    if (pRueBilanz && quelle->pRueBilanz)
        *pRueBilanz = quelle->pRueBilanz;
    CAbfluss::operator=(static_cast<CAbfluss*>(quelle));
}

void CRueVerzweigung::Kopiere(CObjekt* quelle)
{
    // GetRuntimeClass gives the actual class of this object, so a source of a sibling class is
    // ignored and the cast is made only for the same class or one derived from it.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CRueVerzweigung*>(quelle));
}

// An element is held in several lists: those of the base class, the list of this kind, and the one
// its balance enters itself into. LoescheAusListe takes the element out of the first two.
void CRueVerzweigung::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    Listen(model);
    if (pRueBilanz)
        pRueBilanz->EinfuegeInListe(model);
}

void CRueVerzweigung::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RueVerzweigungListe)
        pTarveloObjekt->RueVerzweigungListe->remove(this);
}

void CRueVerzweigung::Init1()
{
    // Decides with which criterion EinstauEnde is called on the balance, both during the steps and
    // at the end of the run.
    iKriterium = 2;
    iKLAuto = 1;
    sNameZielQueb.Empty();
    sNameKLQueb.Empty();
    pZielQueb = nullptr;
    fQuebAlt = fKzTW = fKzRW = fMischverh = 0.0;
}

void CRueVerzweigung::Init2()
{
    CAbfluss::Init2();
    InitFelder();
    InitKennlinien();
}

void CRueVerzweigung::InitFelder()
{
    // Number of events the balance can hold, from the model or 30 without one.
    const int n = pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 30;
    if (!pRueBilanz) {
        pRueBilanz = new CRueBilanz(pTarveloObjekt, this, n);
        return;
    }
    // The balance already exists, for instance after being read from an archive. It is tied to
    // this element and model again and its statistics are worked out anew from its events.
    pRueBilanz->setRue(this);
    pRueBilanz->EinfuegeInListe(pTarveloObjekt);
    pRueBilanz->Statistik();
}

void CRueVerzweigung::InitFracht(int n)
{
    for (std::vector<double>* f : {&pFrachtUeb, &pSumFUeberlauf}) {
        // Swapping with an empty vector gives the memory back, which clear alone would not do. For
        // n below 1 both vectors stay empty, and the loop in Fracht then runs zero times.
        std::vector<double>().swap(*f);
        if (n >= 1)
            f->assign(static_cast<size_t>(n), 0.0);
    }
}

void CRueVerzweigung::InitFrachtVirtuell(int n)
{
    CAbfluss::InitFrachtVirtuell(n);
    InitFracht(n);
}

// Sets the curve's name and creates the curve if needed. With automatic mode off only the name is
// formed, because the curve is expected from the model's list; in automatic mode a missing curve
// is created. An element named R1 gets R1_KLAB.
void CRueVerzweigung::InitKennlinien()
{
    const UxString basis = Getrimmt(sName);
    if (!iKLAuto) {
        sNameKLQueb = basis + "_KLAB";
    } else if (!pKLQueb) {
        sNameKLQueb = basis + "_KLAB";
        pKLQueb = new CKennlinie(sNameKLQueb, 1);
    }
    if (pKLQueb)
        pKLQueb->setName(sNameKLQueb);
}

void CRueVerzweigung::InitSimulation()
{
    fQzuTW = fQzuFMD = 0.0;
    fSumQzuTW = fSumQzuFMD = fSumQuebTW = 0.0;
    CAbfluss::InitSimulation();
    // Host 8 keeps its load vectors as they are; Fracht does nothing for this host either.
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

void CRueVerzweigung::Neu()
{
    CAbfluss::Neu();
    sNameKLQueb = Getrimmt(sName) + "_KLQUEB";
    if (pKLQueb)
        pKLQueb->setName(sNameKLQueb);
    // The model keeps no default overflow target of its own.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

void CRueVerzweigung::Zuordnen()
{
    CAbfluss::Zuordnen();
    // Reset first, so that a name that is empty or no longer found ends in a null target, which
    // CheckData reports, and not in a pointer from an earlier lookup.
    pZielQueb = nullptr;
    if (!pTarveloObjekt || !pTarveloObjekt->AbflussListe || sNameZielQueb.IsEmpty())
        return;
    // The first of equal names; byte-wise, so names differing in case do not match.
    for (CObjekt* o : *pTarveloObjekt->AbflussListe)
        if (o && o->getName() == sNameZielQueb)
            if (auto* a = dynamic_cast<CAbfluss*>(o)) {
                pZielQueb = a;
                return;
            }
}

// Registers this element with its overflow target as an upstream one. Zuordnen has to run before,
// otherwise the pointer is null and nothing is registered.
void CRueVerzweigung::SetzeVorgaengerQueb()
{
    if (pZielQueb)
        pZielQueb->AddVorgaengerQueb(this);
}

// Throws on the first problem and returns 1 only when all checks pass. A missing curve is reported
// before the curve itself is checked, and a missing overflow target last.
int CRueVerzweigung::CheckData(int code)
{
    CAbfluss::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    if (!pKLQueb)
        throw CFehler(c, FEHLER_MODELL, 5011, sName);
    pKLQueb->CheckData(code, 1, 1);
    if (!pZielQueb)
        throw CFehler(c, FEHLER_MODELL, 5014, sName);
    return 1;
}

void CRueVerzweigung::KennlinienAufbauen()
{
    // A curve supplied by the user must not be overwritten, so only automatic mode computes one.
    // The derived classes provide the calculation.
    if (iKLAuto)
        BerechneQuebKennlinie();
}

void CRueVerzweigung::KennlinienZuordnen()
{
    // Only for curves that are not automatic: the element takes its curve out of the model's list,
    // where it is found by name.
    if (iKLAuto || !pTarveloObjekt || !pTarveloObjekt->KennlinieListe)
        return;
    sNameKLQueb = Getrimmt(sName) + "_KLAB";
    CKennlinienListe* liste = pTarveloObjekt->KennlinieListe;
    CKennlinie* treffer = nullptr;
    for (CKennlinie* k : *liste)
        if (k && k->getName() == sNameKLQueb) {
            treffer = k;
            break;
        }
    if (!treffer)
        return;
    if (!pKLQueb)
        pKLQueb = new CKennlinie(treffer);
    *pKLQueb = treffer;
    pKLQueb->setName(sNameKLQueb);
    // The element now has its own copy, so the list's curve is removed and then deleted, in this
    // order, or the list would keep a dangling pointer. The search loop has already ended, so
    // changing the list does not disturb it.
    treffer->LoescheAusListe(pTarveloObjekt);
    delete treffer;
}

void CRueVerzweigung::EintragenKennlinie()
{
    // The way back from KennlinienZuordnen: it enters the element's own curve into the model's
    // list. Automatic curves stay out, as they can be computed again.
    if (!iKLAuto && pKLQueb && pTarveloObjekt)
        pKLQueb->EinfuegeInListe(pTarveloObjekt);
}

// ---- Step ----

void CRueVerzweigung::Aufteilen(bool twUeberlauf)
{
    // Divides one time step. With an inflow of 10 and a curve value of 4, 6 goes on to the normal
    // target and 4 to the overflow. A dry-weather part of 5 is split in the same ratio into 3 and
    // 2. twUeberlauf decides whether the overflowing dry-weather part is added to the sum that
    // SimEnde uses for the mixing ratio.
    const double dt = Zeitschritt();
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    // Without inflow there is nothing to divide, and the ratios below would divide by zero. A
    // running overflow event is told that the overflow has ended.
    if (fQzu <= 0.0) {
        if (pRueBilanz)
            pRueBilanz->EinstauEnde(iKriterium);
        // Components and loads that came without flow would pile up and leave later as a
        // spike: they end with the step.
        fQzu = fQzuTW = fQzuFMD = 0.0;
        FrachtInit();
        return;
    }
    fQueb = pKLQueb ? pKLQueb->AuswerteX(fQzu) : 0.0;
    // Whatever the curve returns, the overflow stays between 0 and the inflow, so the outflow
    // cannot become negative. The upper bound is above 0 here because of the return above, as
    // std::clamp needs.
    fQueb = std::clamp(fQueb, 0.0, fQzu);
    fQab = fQzu - fQueb;
    fQabTW = fQab * fQzuTW / fQzu;
    // Keeps the ratio of fQzuFMD to fQzuTW in both branches: with 2 in a dry-weather inflow of 5
    // and 3 going on, 1.2 goes on and 0.8 overflows.
    fQabFMD = fQzuTW > 0.0 ? fQabTW * fQzuFMD / fQzuTW : 0.0;
    fSumQzuTW += dt * fQzuTW;
    fSumQzuFMD += dt * fQzuFMD;
    if (pRueBilanz) {
        if (fQueb > 0.0)
            pRueBilanz->Einstau();
        else
            pRueBilanz->EinstauEnde(iKriterium);
    }
    if (pZiel) {
        pZiel->setQzu(fQab);
        pZiel->setQzuTW(fQabTW);
        pZiel->setQzuFMD(fQabFMD);
    }
    if (pZielQueb) {
        pZielQueb->setQzu(fQueb);
        pZielQueb->setQzuTW(fQzuTW - fQabTW);
        pZielQueb->setQzuFMD(fQzuFMD - fQabFMD);
    }
    if (twUeberlauf)
        fSumQuebTW += dt * (fQzuTW - fQabTW);
    // Has to run while fQzu and fQab still hold this step's values, as the loads are divided in
    // the ratio of the two. They are cleared at the end of the step.
    if (!pFrachtZu.empty())
        Fracht();
    fSumZulauf += dt * fQzu;
    fSumAblauf += dt * fQab;
    fQuebAlt = fQueb;
    fSumQueb += dt * fQueb;
    // The sums have been taken and the targets served, so the flows start the next step at zero.
    fQab = fQzu = fQueb = fQzuTW = fQzuFMD = 0.0;
}

void CRueVerzweigung::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Zeitschritt();
    // The loop is bounded by the shortest vector, so vectors of different length are not read past
    // their end. An element whose vectors are empty divides no loads.
    const size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pSumFZulauf.size(), pSumFAblauf.size(),
                               pFrachtUeb.size(), pSumFUeberlauf.size()});
    const double anteil = fQzu > 0.0 ? fQab / fQzu : 0.0;
    for (size_t i = 0; i < n; ++i) {
        pFrachtAb[i] = pFrachtZu[i] * anteil;
        // Taken as the remainder and not through a second ratio, so both parts add up to the
        // inflow. A load of 20 with an outflow share of 0.6 gives 12 and 8.
        pFrachtUeb[i] = pFrachtZu[i] - pFrachtAb[i];
        if (i < pKonz.size())
            pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
        pSumFUeberlauf[i] += dt * pFrachtUeb[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        // The temperature is that of the mixed inflow and applies to both branches. -777 marks a
        // step without flow. The overflow again gets the remainder, so no heat is lost in the
        // split.
        fTemp = fQzu > 0.0 ? fWzu / fQzu : -777.0;
        fWab = fQzu > 0.0 ? fTemp * fQab : 0.0;
        fWUeb = fWzu - fWab;
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
        fSumWUeberlauf += dt * fWUeb;
    }
    // The targets get a pointer into this element's vector, which is set to zero right after. They
    // have to take the values during the call.
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    if (pZielQueb)
        pZielQueb->setFracht(pFrachtUeb.data(), fWUeb);
    std::fill(pFrachtAb.begin(), pFrachtAb.end(), 0.0);
    std::fill(pFrachtUeb.begin(), pFrachtUeb.end(), 0.0);
    FrachtInit();
}

void CRueVerzweigung::SimEnde()
{
    CAbfluss::SimEnde();
    if (pTarveloObjekt && pTarveloObjekt->pStoffG) {
        const UxString csb = Text(4037);
        // Bounded by both the model and the substance list. The loop ends at the first substance
        // whose name equals the looked-up text; if there is none, both means keep their values.
        const int n = std::min(pTarveloObjekt->iAnzStoffe, pTarveloObjekt->pStoffG->getAnzahlStoffe());
        for (int i = 0; i < n; ++i)
            if (pTarveloObjekt->pStoffG->getNameKonz(i) == csb) {
                // Upstream sums without volume have no mean.
                fKzTW = fSumTW > 0.0 ? Wert(pSumFQzuTW, i) / fSumTW : KEIN_WERT_DB;
                fKzRW = fSumRW > 0.0 ? Wert(pSumFQzuRW, i) / fSumRW : KEIN_WERT_DB;
                break;
            }
    }
    // Ratio of the remaining overflow to its dry-weather part: 100 overflowed with 20 dry weather
    // gives 4. Without dry-weather overflow, or with a ratio that is not positive, the marker for
    // a missing value stays.
    fMischverh = KEIN_WERT_DB;
    if (fSumQuebTW > 0.0) {
        const double m = (fSumQueb - fSumQuebTW) / fSumQuebTW;
        if (m > 0.0)
            fMischverh = m;
    }
    fSumTW = fSumQzuTW;
    fSumFMD = fSumQzuFMD;
    // What is not dry weather counts as rain: a total inflow of 500 with 300 dry weather leaves
    // 200. Serialize forms the same difference when reading.
    fSumRW = fSumZulauf - fSumQzuTW;
    if (pRueBilanz) {
        // An overflow may still be running when the simulation stops. The event is closed first so
        // that the statistics include it.
        pRueBilanz->EinstauEnde(iKriterium);
        pRueBilanz->Statistik();
    }
}

void CRueVerzweigung::Fehler()
{
    // What came in but neither went on nor overflowed. For 1000 in, 700 on and 290 over, the error
    // is 10 and the relative value 0.01, a fraction and not a percentage; without inflow it is 0.
    fFehlerAbs = fSumZulauf - fSumAblauf - fSumQueb;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

void CRueVerzweigung::LoescheErgebnisse()
{
    LoescheErgebnisseLZS();
}

void CRueVerzweigung::LoescheErgebnisseLZS()
{
    CAbfluss::LoescheErgebnisseLZS();
    fQab = fQueb = fSumQueb = fMaxQueb = fSumWUeberlauf = 0.0;
    fErgebnis = 0.0;
    if (pRueBilanz)
        pRueBilanz->LoescheErgebnisse();
    // Sets the sums to zero but keeps the vector's length, which Fracht needs for its loop.
    if (pTarveloObjekt)
        std::fill(pSumFUeberlauf.begin(), pSumFUeberlauf.end(), 0.0);
}

void CRueVerzweigung::SetAusgabeUmfang(int n)
{
    CAbfluss::SetAusgabeUmfang(n);
    if (pRueBilanz)
        pRueBilanz->SetMaxAnzahlEreignisse(n);
}

// Percentage of the water that left through the overflow: 290 over and 710 on give 29. With no
// volume the result is false and e0 is left untouched, so callers must test it; the table then
// shows the text for missing results and the database the marker value.
bool CRueVerzweigung::Entlastungsrate(double& e0) const
{
    const double summe = fSumQueb + fSumAblauf;
    if (summe <= 0.0)
        return false;
    e0 = fSumQueb / summe * 100.0;
    return true;
}

unsigned CRueVerzweigung::SimTage() const
{
    // Gives 0 without a model or its general data, so a caller must test the result before
    // dividing by it.
    return pTarveloObjekt && pTarveloObjekt->pAllgemein ? pTarveloObjekt->pAllgemein->BerechneSimDauerTage() : 0u;
}

// ---- Records ----

void CRueVerzweigung::Serialize(CArchive& ar)
{
    CAbfluss::Serialize(ar);
    // The same version number steers writing and reading. The reading half must take the fields in
    // exactly the written order and behind the same version tests, or everything after the first
    // difference is misread. New fields belong at the end behind a higher version.
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << iKLAuto << static_cast<const CString&>(sNameZielQueb) << fSumQueb << bErgebnis;
        if (bErgebnis) {
            // The result flag has just been written, and the reader expects a balance after it. A
            // missing one is therefore created before it is stored.
            if (!pRueBilanz)
                InitFelder();
            ar.WriteObject(pRueBilanz);
        }
        if (iKLAuto == 0)
            ar.WriteObject(pKLQueb);
        if (CheckVersionsNummer(v, 3.325)) {
            // The number of substances is not stored with the values. The reader takes it from the
            // global count, which must already be set for the file being read.
            const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g;
            for (int i = 0; i < n; ++i)
                ar << Wert(pSumFUeberlauf, i);
        }
        if (CheckVersionsNummer(v, 3.701))
            ar << fSumWUeberlauf;
        if (CheckVersionsNummer(v, 3.727))
            ar << fMischverh << fKzTW;
        if (CheckVersionsNummer(v, 3.728))
            ar << fKzRW;
        return;
    }
    CString ziel;
    int ergebnis = 0;
    ar >> iKLAuto >> ziel >> fSumQueb >> ergebnis;
    sNameZielQueb = ziel;
    bErgebnis = ergebnis;
    if (ergebnis) {
        // The old balance is deleted only once a new one has been read, so a null result leaves
        // the present one in place. The curve below is handled in the same way.
        if (CRueBilanz* b = ReadOwned<CRueBilanz>(ar)) {
            delete pRueBilanz;
            pRueBilanz = b;
        }
        // The balance refers back to its element, so the one just read has to be pointed at this
        // object.
        if (pRueBilanz)
            pRueBilanz->setRue(this);
    }
    if (iKLAuto == 0) {
        if (CKennlinie* k = ReadOwned<CKennlinie>(ar)) {
            delete pKLQueb;
            pKLQueb = k;
        }
    }
    if (CheckVersionsNummer(v, 3.325)) {
        const int n = std::clamp(iAnzahlStoffe_g, 0, MAX_STOFF_SPALTEN);
        pSumFUeberlauf.assign(static_cast<size_t>(n), 0.0);
        pFrachtUeb.assign(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            ar >> pSumFUeberlauf[static_cast<size_t>(i)];
    }
    if (CheckVersionsNummer(v, 3.701))
        ar >> fSumWUeberlauf;
    if (CheckVersionsNummer(v, 3.727))
        ar >> fMischverh >> fKzTW;
    if (CheckVersionsNummer(v, 3.728))
        ar >> fKzRW;
    // These sums are not in this class's part of the archive. SimEnde had set fSumTW and fSumFMD
    // equal to them, so they can be recovered from the base class's values.
    fSumQzuTW = fSumTW;
    fSumQzuFMD = fSumFMD;
    fSumRW = fSumZulauf - fSumTW;
}

void CRueVerzweigung::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeTitel(out, "frei", "frei");
    // Cleared after writing, so that SchreibeObjekt puts the titles above the first record only.
    bAusgabeKopf = 0;
}

// The record is not the flow element's: name, both targets, two values, the place, the curve mode.
void CRueVerzweigung::SchreibeTitel(UxCSVOutput& out, const char* a, const char* b)
{
    try {
        // The literal is split because a hex escape takes in all hex digits that follow: without
        // the break the b and e of the word would become part of the character code.
        out << "Name d.Elementes" << "Name d. Ziels" << "Ziel \xdc" "berlauf" << a << b << Text(1507) << Text(1508)
            << "KL auto";
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRueVerzweigung::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        // The columns must follow the order of SchreibeTitel. The two zeros fill the ones this
        // class titles "frei".
        out << sName << sNameZiel << sNameZielQueb << 0.0 << 0.0 << fRechts << fHoch << iKLAuto;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRueVerzweigung::LeseObjekt(UxCSVInput& in, double)
{
    try {
        double frei = 0.0;
        in >> sName >> sNameZiel >> sNameZielQueb;
        in >> &frei >> &frei >> &frei >> &frei >> &iKLAuto;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CRueVerzweigung::SchreibeKopfZeile(UxCSVOutput& out, const char* a, const char* b,
                                       std::initializer_list<const char*> weitere)
{
    // Header line for the derived classes: the common beginning, the shared titles with two chosen
    // by the class, then its additional ones. Their order must match what the class writes after
    // SchreibeSatzAnfang.
    SchreibeKopfAnfang(out, nullptr);
    SchreibeTitel(out, a, b);
    try {
        for (const char* t : weitere)
            out << t;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The flag is the derived class's own.
    SetAusgabeKopf(0);
}

void CRueVerzweigung::SchreibeSatzAnfang(UxCSVOutput& out, double a, double b)
{
    // Writes the type word and the nine columns shared by the derived classes. A write failure is
    // not caught here and reaches the caller, who has the rest of the record to write and must
    // handle it.
    out << sTypName << sName << sNameZiel << sNameZielQueb << a << b << fRechts << fHoch << iKLAuto;
}

// Counterpart of SchreibeSatzAnfang without the type word, which must have been read before. On
// false the caller should not read on; fields read before the failure keep their new values.
bool CRueVerzweigung::LeseSatzAnfang(UxCSVInput& in, double& a, double& b)
{
    try {
        in >> sName >> sNameZiel >> sNameZielQueb >> &a >> &b >> &fRechts >> &fHoch >> &iKLAuto;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return false;
    }
    return true;
}

void CRueVerzweigung::ZuzerUmsetzen(int kurve)
{
    // Curve code 0 means the curve is computed; any other code means it is supplied and will be
    // looked up by name. The element's own name must already have been read, as the curve name is
    // built from it.
    iKLAuto = kurve == 0 ? 1 : 0;
    sNameKLQueb = sName + "_KLAB";
    // The outside file's treatment-plant inlet is the model's sink.
    const UxString auslass = knoten::Auslass(pTarveloObjekt);
    knoten::ZuzerZiel(sNameZiel, auslass);
    knoten::ZuzerZiel(sNameZielQueb, auslass);
}

void CRueVerzweigung::ErzeugeDBFelder(CDBFeldListe* liste)
{
    CAbfluss::ErzeugeDBFelder(liste);
}

// ---- Database blocks ----

namespace {

UxString FrachtFeld(const UxString& titel, int k)
{
    // The substance number, counted from 1, completes the field name: "Fueb," and 3 give "Fueb,3".
    // Creating and writing both build the names here, so they agree.
    return titel + UxString(std::to_string(k).c_str());
}

} // namespace

void CRueVerzweigung::ErzeugeDBFelderFlaeche(CDBFeldListe* liste)
{
    // Twelve fields, whose order fixes the offsets p to p + 11 used by SchreibeDBFelderFlaeche and
    // LeseDBFelderFlaeche. A field inserted here shifts all later offsets in both.
    liste->AddFeld("Untertabelle_MWFLAECHE", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(1528u, DBFELD_DOUBLE, 15, 5));
    liste->AddTail(new CDBFeldInfo(1548u, DBFELD_DOUBLE, 15, 5));
    liste->AddFeld("Ages(dkt)", DBFELD_DOUBLE, 15, 5);
    liste->AddFeld("Ared(dkt)", DBFELD_DOUBLE, 15, 5);
    liste->AddFeld("spez Fla", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("spez Vol", DBFELD_DOUBLE, 10, 3);
    for (const char* n : {"Antl_Un", "Antl_du", "Antl_Na"})
        liste->AddFeld(n, DBFELD_DOUBLE, 15, 5);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
}

void CRueVerzweigung::ErzeugeDBFelderErgebnisse(CDBFeldListe* liste)
{
    // A block of 21 fields. SchreibeDBFelderErgebnisse fills the first twelve, offsets 0 to 11;
    // the nine after KlaerUeb are not set by it.
    liste->AddFeld("Untertabelle_MWERGEBNISSE", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(1798u, DBFELD_INT, 15, 0));
    liste->AddTail(new CDBFeldInfo(1580u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("NUeber", DBFELD_INT, 15);
    liste->AddFeld("Ueblauf", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(2001u, DBFELD_DOUBLE, 10, 3));
    for (UINT id : {1983u, 1999u, 2000u, 1514u})
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("KlaerUeb", DBFELD_DOUBLE, 10, 3);
    for (UINT id : {2076u, 2080u, 2077u, 2078u, 2079u})
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 10, 3));
    for (const char* n : {"KUebDauer", "Mischverh", "KzTW_F,1", "KzRW_F,1"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
}

void CRueVerzweigung::ErzeugeDBFelderFBilanz(CDBFeldListe* liste)
{
    liste->AddFeld("Untertabelle_FBILANZ", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1122u, DBFELD_TEXT, 30, 0));
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    const UxString titel[6] = {Text(1667), Text(1662), UxString("Fueb,"), UxString("Fklaer,"), Text(2033),
                               Text(2027)};
    // Six fields for each of the 24 possible substances, however many the model has, so the block
    // always has 3 + 144 = 147 fields and the position of whatever follows does not depend on the
    // model.
    for (int k = 1; k <= MAX_STOFF_SPALTEN; ++k)
        for (const UxString& t : titel)
            liste->AddTail(new CDBFeldInfo(FrachtFeld(t, k), DBFELD_DOUBLE, 10, 3));
}

void CRueVerzweigung::SchreibeDBFelderFlaeche(CDBFeldListe* liste, int p)
{
    liste->SetValue(UxString("Untertabelle_MWFLAECHE"), 8801, p);
    liste->SetValue(1780u, sName, p + 1);
    liste->SetValue(1528u, fFlaecheRekursiv, p + 2);
    liste->SetValue(1548u, fFlaecheRedRekursiv, p + 3);
    liste->SetValue(UxString("Ages(dkt)"), fFlaeche, p + 4);
    liste->SetValue(UxString("Ared(dkt)"), fFlaecheRed, p + 5);
    liste->SetValue(UxString("spez Fla"), KEIN_WERT_DB, p + 6);
    liste->SetValue(UxString("spez Vol"), KEIN_WERT_DB, p + 7);
    // The model returns the shares in the order du, un, na, while the fields run un, du, na.
    // Without a model they are written as 0.
    double du = 0.0, un = 0.0, na = 0.0, red = 0.0;
    if (pTarveloObjekt)
        pTarveloObjekt->AngeschlFL(this, du, un, na, red);
    liste->SetValue(UxString("Antl_Un"), un, p + 8);
    liste->SetValue(UxString("Antl_du"), du, p + 9);
    liste->SetValue(UxString("Antl_Na"), na, p + 10);
    liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, p + 11);
}

void CRueVerzweigung::LeseDBFelderFlaeche(CDBFeldListe* liste, int p)
{
    // Reads back the name and the four areas only. The connected shares are worked out by the
    // model at writing time and are not taken from the database.
    liste->GetValue(1780u, sName, p + 1);
    liste->GetValue(1528u, fFlaecheRekursiv, p + 2);
    liste->GetValue(1548u, fFlaecheRedRekursiv, p + 3);
    liste->GetValue(UxString("Ages(dkt)"), fFlaeche, p + 4);
    liste->GetValue(UxString("Ared(dkt)"), fFlaecheRed, p + 5);
}

void CRueVerzweigung::SchreibeDBFelderErgebnisse(CDBFeldListe* liste, int p, int anzahlUeberlauf)
{
    liste->SetValue(UxString("Untertabelle_MWERGEBNISSE"), 2899, p);
    liste->SetValue(1780u, sName, p + 1);
    liste->SetValue(1798u, static_cast<int>(KEIN_WERT_DB), p + 2);
    liste->SetValue(1580u, KEIN_WERT_DB, p + 3);
    liste->SetValue(UxString("NUeber"), anzahlUeberlauf, p + 4);
    liste->SetValue(UxString("Ueblauf"), fSumQueb, p + 5);
    double e0 = 0.0;
    // The condition is evaluated first and fills e0, so the value is valid when it is used. A run
    // without volume stores the marker for a missing value.
    liste->SetValue(2001u, Entlastungsrate(e0) ? e0 : KEIN_WERT_DB, p + 6);
    liste->SetValue(1983u, fSumZulauf, p + 7);
    liste->SetValue(1999u, fSumQzuTW, p + 8);
    liste->SetValue(2000u, fSumRW, p + 9);
    liste->SetValue(1514u, fSumAblauf, p + 10);
    liste->SetValue(UxString("KlaerUeb"), 0.0, p + 11);
}

void CRueVerzweigung::SchreibeDBFelderFBilanz(CDBFeldListe* liste, int p, bool werte)
{
    liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, p);
    // The block's marker is written even without values, so the block can still be recognised in
    // the record.
    if (!werte)
        return;
    liste->SetValue(1122u, sTypName, p + 1);
    liste->SetValue(1780u, sName, p + 2);
    const int n = std::min(GetAnzahlStoffe(), MAX_STOFF_SPALTEN);
    for (int i = 0; i < n; ++i) {
        // Start of the substance's group of six. For the first substance the values go to p + 3 to
        // p + 5, for the second to p + 9 to p + 11; the last three fields of each group are not
        // set here.
        const int s = p + 2 + 6 * i;
        liste->SetValue(FrachtFeld(Text(1667), i + 1), Wert(pSumFZulauf, i), s + 1);
        liste->SetValue(FrachtFeld(Text(1662), i + 1), Wert(pSumFAblauf, i), s + 2);
        liste->SetValue(FrachtFeld(UxString("Fueb,"), i + 1), Wert(pSumFUeberlauf, i), s + 3);
    }
}

void CRueVerzweigung::LeseDBFelderFBilanz(CDBFeldListe* liste, int p)
{
    // The record's type word is the class's own; another word would change the class.
    UxString typ;
    liste->GetValue(1122u, typ, p + 1);
    liste->GetValue(1780u, sName, p + 2);
}

// ---- Tables ----

UxString CRueVerzweigung::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : Text(1161);
}

void CRueVerzweigung::SetzeTabelle(CListenInfo* info, int t, UINT id, int typ, const std::vector<CFeldInfo>& felder)
{
    // The table's width is set before its columns are filled, and it comes from the list itself,
    // so the two cannot disagree.
    info->InitTabellenFelder(t, static_cast<int>(felder.size()), id, typ, 1);
    for (size_t c = 0; c < felder.size(); ++c) {
        CFeldInfo f = felder[c];
        info->SetTabellenFelder(t, static_cast<int>(c), f);
    }
}

void CRueVerzweigung::FlaechenTabelle(CListenInfo* info)
{
    info->InitTabellenFelder(1, 5, 7033, 1, 1);
    InitTabelleFlaeche(info, 1, 1);
}

void CRueVerzweigung::FrachtUndEreignisTabellen(CListenInfo* info)
{
    // 73 columns are the name and three values for each of 24 substances. The event table stands
    // at position 6 although its kind is 7; the display methods of the derived classes test the
    // position.
    info->InitTabellenFelder(4, 73, 7016, 4, 1);
    SetTabellenFelderFracht(info, 4);
    info->InitTabellenFelder(5, 73, 7020, 5, 1);
    SetTabellenFelderFracht(info, 5);
    info->InitTabellenFelder(6, 12, 7022, 7, 1);
    CRueBilanz::SetTabellenFelder(6, info);
}

// Builds the seven tables and the field list of one derived class. Both references are that
// class's own pointers, and a set `info` ends a second call. What differs between the classes
// comes in through `art`: identifiers, additional columns, the choice of balance columns and the
// function that creates the database fields.
void CRueVerzweigung::RueTabellen(CListenInfo*& info, CDBFeldListe*& felder, const Tabellenart& art)
{
    if (info)
        return;
    info = new CListenInfo(7, art.typ, art.gruppe, 8017, art.listenTyp, 1);
    CTarveloObjekt::RegistriereListenInfo(info, art.klasse);
    std::vector<CFeldInfo> stamm = {
        {100, 0, 1780, 1094, 1}, {100, 0, 1980, 1094, 1}, {100, 0, 1981, 1094, 1}, {80, 1, 1721, 1709, 1}};
    // The class's own columns follow the four shared ones. TabellenTextGemeinsam answers for 0 to
    // 3 and returns false from 4 on, which leaves those texts to the class. The result table
    // further down is built the same way.
    stamm.insert(stamm.end(), art.stamm.begin(), art.stamm.end());
    SetzeTabelle(info, 0, 7000, 0, stamm);
    FlaechenTabelle(info);
    std::vector<CFeldInfo> ergebnis = {
        {100, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 1}, {80, 1, 1548, 1755, 0}, {80, 1, 1806, 1876, 1}};
    ergebnis.insert(ergebnis.end(), art.ergebnis.begin(), art.ergebnis.end());
    SetzeTabelle(info, 2, 7003, 2, ergebnis);
    // All 14 balance columns; a column's index here is its case number in BilanzText. art.bilanz
    // picks from them, so its entries must lie between 0 and 13, as they are not checked. The same
    // selection has to be passed to TabellenTextGemeinsam, or titles and values drift apart.
    static const CFeldInfo bilanzFelder[] = {
        {120, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 1},  {80, 1, 1548, 1755, 0}, {100, 1, 1983, 1756, 1},
        {100, 1, 1514, 1756, 1}, {80, 1, 1999, 1756, 1},  {80, 1, 2000, 1756, 1}, {100, 1, 1539, 1756, 1},
        {80, 1, 1618, 1816, 1},  {80, 1, 1768, 1752, 0},  {80, 1, 1765, 1752, 0}, {80, 1, 1767, 1752, 0},
        {80, 1, 1637, 1756, 0},  {80, 1, 1638, 1752, 0}};
    std::vector<CFeldInfo> bilanz;
    for (int c : art.bilanz)
        bilanz.push_back(bilanzFelder[c]);
    SetzeTabelle(info, 3, 7006, 3, bilanz);
    FrachtUndEreignisTabellen(info);
    info->SetOrgTabellen();
    felder = new CDBFeldListe(art.typ, art.listenTyp);
    CTarveloObjekt::ListDBListe.push_back(felder);
    art.erzeuge(felder);
}

UxString CRueVerzweigung::NichtBerechnet() const
{
    return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : knoten::Text(1802);
}

// Text of a balance column, where `spalte` is the index in the full set of 14 and not the position
// on the screen. The volumes in 3 to 7 are scaled by the model's balance factor; peaks and errors
// are not.
UxString CRueVerzweigung::BilanzText(int spalte, double flaeche, double flaecheRed)
{
    if (spalte >= 2 && !bErgebnis)
        return NichtBerechnet();
    const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    auto zahl = [](double w, const char* f = "%7.2lf") { return knoten::Zahl(f, w); };
    switch (spalte) {
    case 0: return sName;
    case 1: return zahl(flaeche * 10000.0, "%7.0lf");
    case 2: return zahl(flaecheRed * 10000.0, "%7.0lf");
    case 3: return zahl(F * fSumZulauf);
    case 4: return zahl(F * fSumAblauf);
    case 5: return zahl(F * fSumQzuTW);
    case 6: return zahl(F * fSumRW);
    case 7: return zahl(F * fSumQueb);
    case 8: {
        double e0 = 0.0;
        return Entlastungsrate(e0) ? zahl(e0) : NichtBerechnet();
    }
    case 9: return zahl(getMaxZulauf());
    case 10: return zahl(getMaxAblauf());
    case 11: return zahl(getMaxUeberlauf());
    case 12: return zahl(getFehlerAbs());
    case 13: return zahl(getFehlerProz());
    default: return UxString();
    }
}

void CRueVerzweigung::InitAnzeigeTabellen(CListenInfo* info, int tabelle, CTarveloObjekt* model, int letzteWB)
{
    if (!info || !model)
        return;
    if (tabelle == 3) {
        // Columns 3 to letzteWB, the last included, are the volumes whose unit depends on the
        // balance period. The limit is a parameter because the derived classes show different
        // selections.
        for (int c = 3; c <= letzteWB; ++c)
            info->SetTabellenFeldUnitWB(3, c, model->iWBZeitraum == 1, 0);
    } else if (tabelle == 4 || tabelle == 5) {
        SetTabellenFeldNameFracht(info, tabelle, model, tabelle == 5);
    }
}

// Answers for the columns the derived classes have in common. True means `text` has been set;
// false leaves it untouched and the class must supply the column itself.
bool CRueVerzweigung::TabellenTextGemeinsam(int tabelle, int spalte, UxString& text, double flaeche,
                                            double flaecheRed, std::span<const int> bilanz)
{
    switch (tabelle) {
    case 0:
        switch (spalte) {
        case 0: text = sName; return true;
        case 1: text = sNameZiel; return true;
        case 2: text = sNameZielQueb; return true;
        case 3: text = knoten::JaNein(iKLAuto); return true;
        default: return false;
        }
    case 1:
        text = GetTabellenTextFlaeche(1, spalte, 1);
        return true;
    case 2:
        if (spalte >= 3 && !bErgebnis) {
            text = NichtBerechnet();
            return true;
        }
        switch (spalte) {
        case 0: text = sName; return true;
        case 1: text = knoten::Zahl("%7.0lf", flaeche * 10000.0); return true;
        case 2: text = knoten::Zahl("%7.0lf", flaecheRed * 10000.0); return true;
        case 3:
            text = knoten::Ganz("%5d", pRueBilanz ? static_cast<int>(pRueBilanz->getAnzahlUeberlauf()) : 0);
            return true;
        default: return false;
        }
    case 3: {
        // Columns past the shown ones keep their distance to the overflow's last.
        const int n = static_cast<int>(bilanz.size());
        // Translates the shown position into the index BilanzText expects. With nine columns
        // shown, position 8 uses the ninth entry, while position 9 becomes 9 + 14 - 9 = 14, past
        // the last known column. A position beyond the selection thus cannot show a column that
        // was left out.
        const int c = spalte < 0 ? spalte : spalte < n ? bilanz[static_cast<size_t>(spalte)] : spalte + 14 - n;
        text = BilanzText(c, flaeche, flaecheRed);
        return true;
    }
    case 4:
    case 5:
        text = GetTabellenTextFracht(spalte, tabelle == 5);
        return true;
    case 6:
        text = spalte == 0 ? sName : UxString();
        return true;
    default:
        return false;
    }
}

void CRueVerzweigung::SetTabellenFelderFracht(CListenInfo* info, int tabelle, int)
{
    if (!info)
        return;
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(tabelle, 0, name);
    CFeldInfo fracht(90, 1, 1661, 1716, 1);
    // All 72 value columns start with the same title and unit. The real ones depend on the model
    // and are set by SetTabellenFeldNameFracht when the table is displayed.
    for (int c = 1; c <= 3 * MAX_STOFF_SPALTEN; ++c)
        info->SetTabellenFelder(tabelle, c, fracht);
}

void CRueVerzweigung::SetTabellenFeldNameFracht(CListenInfo* info, int tabelle, CTarveloObjekt* model, int konz)
{
    if (!info)
        return;
    static const UINT fracht[3] = {1667, 1662, 1666};
    static const UINT konzentration[3] = {1737, 1732, 1736};
    const UINT* titel = konz ? konzentration : fracht;
    const UINT einheit = konz ? 1771 : (model && model->iWBZeitraum != 0 ? 1717 : 1716);
    const int n = StoffAnzahl(model);
    // Runs over all 24 groups and not just the model's substances, so groups beyond them get an
    // empty name and do not keep one from a model shown earlier.
    for (int i = 0; i < MAX_STOFF_SPALTEN; ++i) {
        UxString stoff;
        // Reached only with a model, because n is 0 without one. If the model has no substance
        // list, the names are S1, S2 and so on.
        if (i < n)
            stoff = model->pStoffG ? model->pStoffG->getNameKonz(i) : UxString(("S" + std::to_string(i + 1)).c_str());
        for (int j = 0; j < 3; ++j)
            info->SetTabellenFeldNameFracht(tabelle, 3 * i + 1 + j, titel[j], stoff, einheit);
    }
}

UxString CRueVerzweigung::GetTabellenTextFracht(int spalte, int konz)
{
    if (spalte < 0)
        return UxString();
    if (spalte == 0)
        return sName;
    if (spalte > 3 * StoffAnzahl(pTarveloObjekt))
        return UxString();
    // Undoes the column numbering 3 * i + 1 + k. Column 5 gives substance 1 and value 1, the
    // outflow of the second substance.
    const int i = (spalte - 1) / 3;
    const int k = (spalte - 1) % 3;
    const double last[3] = {getSumFZulauf(i), getSumFAblauf(i), getSumFUeberlauf(i)};
    if (!konz) {
        const double f = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        return Zahl("%7.2lf", last[k] * f);
    }
    const double volumen[3] = {fSumZulauf, fSumAblauf, fSumQueb};
    // Mean concentration as load over the volume of the same branch, so k indexes both arrays
    // alike. A load of 0.5 in a volume of 10 gives 50; an empty branch shows 0 and avoids the
    // division.
    return Zahl("%7.2lf", volumen[k] > 0.0 ? last[k] / volumen[k] * 1000.0 : 0.0);
}

// ---- Drawing ----

CRect CRueVerzweigung::GetInvalidateIconRect()
{
    CRect r = CAbfluss::GetInvalidateIconRect();
    if (pZielQueb) {
        CRect u;
        // The enclosing rectangle of both icons also covers the straight line between them, so the
        // connection to the overflow target is redrawn when the element moves.
        u.UnionRect(r, pZielQueb->cIconRect);
        return u;
    }
    return r;
}

void CRueVerzweigung::DrawVerbindung(CDC* dc, CSysVarGrafik* grafik)
{
    CAbfluss::DrawVerbindung(dc, grafik);
    // No second arrow if the overflow goes to the normal target, since it would run between the
    // same two points. Hidden targets are skipped, and DrawUeb turns the overflow arrows off for
    // the whole model.
    if (!dc || !grafik || !pZielQueb || pZielQueb == pZiel || !pZielQueb->GetDraw() || !pTarveloObjekt ||
        !pTarveloObjekt->DrawUeb)
        return;
    CPoint von = cPlanPunkt;
    CPoint nach = pZielQueb->cPlanPunkt;
    DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], PS_SOLID, grafik->cFarbeUeberlauf);
}

void CRueVerzweigung::DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik)
{
    CAbfluss::DrawVerbindung(hdc, map, grafik);
    if (!hdc || !grafik || !pZielQueb || pZielQueb == pZiel || !pZielQueb->GetDraw() || !pTarveloObjekt ||
        !pTarveloObjekt->DrawUeb)
        return;
    // The variant with a map takes the icon points of both elements; the one without uses their
    // plan points. Conditions and line style are the same and should be changed together.
    CPoint von = cIconPunkt;
    CPoint nach = pZielQueb->cIconPunkt;
    DrawPfeil(hdc, von, nach, grafik->fZahl[0], grafik->fZahl[1], PS_SOLID, grafik->cFarbeUeberlauf);
}

void CRueVerzweigung::DrawTrackerVerbindung(CDC* hdc)
{
    CAbfluss::DrawTrackerVerbindung(hdc);
    if (!hdc || !pZielQueb || !pZielQueb->GetDraw() || !pTarveloObjekt || !pTarveloObjekt->DrawUeb)
        return;
    // Draws a plain line with the pen currently selected in the device context, unlike the arrows,
    // which set their own style and colour.
    hdc->MoveTo(cIconPunkt);
    hdc->LineTo(pZielQueb->cIconPunkt.x, pZielQueb->cIconPunkt.y);
}

void CRueVerzweigung::VBDTabelle(CMoRecordset& rs)
{
    if (!pZielQueb || !pTarveloObjekt)
        return;
    // Writes the overflow connection as a line from this element's place to the target's. The word
    // "ZielQueb" marks its kind in the record. Without a resolved target no record is written, so
    // Zuordnen must have run.
    pTarveloObjekt->SchreibeShape2(sName, CString("ZielQueb"), rs, fRechts, fHoch, pZielQueb->getGKKRechts(),
                                   pZielQueb->getGKKHoch());
}
