/*
 * Models a stream reach: a transport element that can also check its water quality. In each load
 * step the transport part runs first, then concentrations and load sums follow, and with bBWKM3
 * set the oxygen sag, pH and ammonia are computed and written to five result series. The same
 * switch decides whether the series and the three quality balances exist; Zuordnen, InitFelder and
 * the run start bring them into line with it. The check needs the pollutant indexes that Zuordnen
 * looks up. The remaining code stores the reach in archives, CSV and database records and fills
 * its tables.
 */
#include "model/network/Fliessgewaesser.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/network/WBAnteile.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/ErgebnisZeitreihe.h"
#include "model/rain/Kennlinie.h"
#include "model/results/AbflussBilanz.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(C9ErMatrix, CObject, 1)
IMPLEMENT_SERIAL(CFliessgewaesser, CTransportBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CFliessgewaesser)

using knoten::Text;
using knoten::Zahl;

// ---- Nine-class matrix ----

C9ErMatrix::C9ErMatrix()
{
    Init();
}

// Zeroes the nine values but gives the four parameters start values other than zero.
// Set9erMatrixWerte relies on this when it calls Init and then fills in the nine values alone.
int C9ErMatrix::Init()
{
    for (auto& zeile : fWert)
        for (double& w : zeile)
            w = 0.0;
    fParameter[0] = 1.0;
    fParameter[1] = 6.0;
    fParameter[2] = 0.5;
    fParameter[3] = 4.0;
    iMarke = 0;
    return 0;
}

// Takes a pointer but copies the contents, so an assignment is written with the address of the
// other matrix. Null and self-assignment change nothing.
void C9ErMatrix::operator=(C9ErMatrix* quelle)
{
    if (!quelle || quelle == this)
        return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            fWert[i][j] = quelle->fWert[i][j];
    for (int i = 0; i < 4; ++i)
        fParameter[i] = quelle->fParameter[i];
    iMarke = quelle->iMarke;
}

// The record is the nine values row by row, then the four parameters. iMarke is not part of it and
// keeps the value it had before reading.
void C9ErMatrix::Serialize(CArchive& ar)
{
    for (auto& zeile : fWert)
        for (double& w : zeile) {
            if (ar.IsStoring())
                ar << w;
            else
                ar >> w;
        }
    for (double& p : fParameter) {
        if (ar.IsStoring())
            ar << p;
        else
            ar >> p;
    }
}

// ---- Stream reach ----

namespace {

constexpr double K1 = 0.03; // degradation rate of the oxygen sag, 1/h
const char* const kReihen[5] = {"Q", "O2", "AFS", "NH3-N", "T"};
// The degree unit is split into two literals because C is a hex digit and would otherwise be read
// as part of the escape.
const char* const kEinheiten[5] = {"m3/s", "mg/l", "mg/l", "mg/l", "\xb0" "C"};
// Position of each series of kReihen in the slots REIHE_Q .. REIHE_NH3.
constexpr int kSlot[5] = {CFliessgewaesser::REIHE_Q, CFliessgewaesser::REIHE_O2, CFliessgewaesser::REIHE_AFS,
                          CFliessgewaesser::REIHE_NH3, CFliessgewaesser::REIHE_T};
// Text numbers of the pollutant names, in the order of the slots of iStoff. Zuordnen looks the
// pollutants up by them, and CheckData names a missing one with the same entry.
const UINT kStoffText[5] = {4091, 4092, 4090, 4093, 4094};

} // namespace

// Has to run first in each constructor: InitFelder and GueteBilanzen test the balance pointers,
// which must be null by then. An index of -1 stands for no pollutant or no series.
void CFliessgewaesser::Konstruiere()
{
    for (CGueteBilanz*& b : pGueteBilanz)
        b = nullptr;
    iStoff.fill(-1);
    iReihe.fill(-1);
    fReserve = 0.0;
    iSchrittZaehler = 0;
}

// Without a model there is no list to enter, and the number of pollutants comes from the global
// count.
CFliessgewaesser::CFliessgewaesser() : CTransportBasis()
{
    Konstruiere();
    CFliessgewaesser::Init1();
    InitFracht(iAnzahlStoffe_g);
}

CFliessgewaesser::CFliessgewaesser(CTarveloObjekt* model, UxString name) : CTransportBasis(model, name)
{
    Konstruiere();
    Listen(model, true);
    // Init1 turns the check off, so the InitFelder that follows makes neither series nor balances.
    CFliessgewaesser::Init1();
    InitFelder();
}

CFliessgewaesser::CFliessgewaesser(CTarveloObjekt* model, UxCSVInput& in, int, double version)
    : CTransportBasis(model)
{
    Konstruiere();
    // In the stream list and, as every other reach, among the natural elements.
    Listen(model, true);
    CFliessgewaesser::Init1();
    InitFelder();
    // The record comes after the defaults of Init1, so that its values are the ones that stay.
    LeseObjekt(in, version);
}

CFliessgewaesser::CFliessgewaesser(CTarveloObjekt* model, CFliessgewaesser* quelle) : CTransportBasis(model, quelle)
{
    Konstruiere();
    Listen(model, true);
    CFliessgewaesser::Init1();
    InitFelder();
    InitFracht(model ? model->iAnzStoffe : 0);
    // The assignment comes last because it takes over the source's switch. If the source has the
    // check, it calls InitFelder again and this time the series and balances are made.
    operator=(quelle);
}

CFliessgewaesser::~CFliessgewaesser()
{
    LoescheReihen();
    // The reach owns its three balances; operator= copies their contents and never the pointers,
    // so no other reach deletes them as well.
    for (CGueteBilanz*& b : pGueteBilanz) {
        delete b;
        b = nullptr;
    }
    if (!pTarveloObjekt)
        return;
    for (CObjektListe* l : {pTarveloObjekt->FliessgewaesserListe, pTarveloObjekt->NaturListe})
        if (l)
            l->remove(this);
    // The model's current reach passes to the first reach left.
    if (pTarveloObjekt->pFliessgewaesser == this) {
        CFliessgewaesser* naechster = nullptr;
        if (pTarveloObjekt->FliessgewaesserListe)
            for (CObjekt* o : *pTarveloObjekt->FliessgewaesserListe)
                if (o != this && (naechster = dynamic_cast<CFliessgewaesser*>(o)))
                    break;
        // If no other reach is left this becomes null, so the model does not keep a pointer to a
        // deleted object.
        pTarveloObjekt->pFliessgewaesser = naechster;
    }
}

// Enters the reach in the stream list and, with natur, among the natural elements. A missing model
// or list is skipped.
void CFliessgewaesser::Listen(CTarveloObjekt* model, bool natur)
{
    if (!model)
        return;
    if (model->FliessgewaesserListe)
        model->FliessgewaesserListe->AddTail(this);
    if (natur && model->NaturListe)
        model->NaturListe->AddTail(this);
}

void CFliessgewaesser::operator=(CFliessgewaesser* quelle)
{
    if (!quelle || quelle == this)
        return;
    // The cast selects the transport element's overload and leaves the stream's own values to the
    // lines below.
    CTransportBasis::operator=(static_cast<CTransportBasis*>(quelle));
    bBWKM3 = quelle->bBWKM3;
    fReserve = quelle->fReserve;
    // The flow element copied the series; their slots go with them.
    iReihe = quelle->iReihe;
    for (int i = 0; i < 5; ++i) {
        iPruefParameter[i] = quelle->iPruefParameter[i];
        fPruefWert[i] = quelle->fPruefWert[i];
    }
    // A copy with the check has its balances to take over the other's results.
    if (bBWKM3)
        InitFelder();
    for (int i = 0; i < 3; ++i) {
        // The matrix assignment takes a pointer, so this copies the values. A balance is copied
        // only where both reaches have one.
        cMatrix[i] = &quelle->cMatrix[i];
        if (pGueteBilanz[i] && quelle->pGueteBilanz[i])
            *pGueteBilanz[i] = quelle->pGueteBilanz[i];
    }
}

void CFliessgewaesser::Kopiere(CObjekt* quelle)
{
    // The source must be of this object's runtime class or derived from it; anything else is
    // ignored.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CFliessgewaesser*>(quelle));
}

void CFliessgewaesser::EinfuegeInListe(CTarveloObjekt* model)
{
    CTransportBasis::EinfuegeInListe(model);
    Listen(model, true);
    // The reach inserted last becomes the model's current one.
    if (model)
        model->pFliessgewaesser = this;
}

void CFliessgewaesser::LoescheAusListe()
{
    CTransportBasis::LoescheAusListe();
    if (!pTarveloObjekt)
        return;
    for (CObjektListe* l : {pTarveloObjekt->FliessgewaesserListe, pTarveloObjekt->NaturListe})
        if (l)
            l->remove(this);
}

void CFliessgewaesser::Init1()
{
    // Runs for each new reach, but the tables are shared: InitTabellen returns at once when they
    // already exist.
    InitTabellen();
    sTypName = Text(2830);
    sKurzName = Text(4027);
    iTyp = TYP_FLIESSGEWAESSER;
    iImageID = 153;
    // The check is off until a record, a copy or the user turns it on, so no series or balances
    // are made yet.
    bBWKM3 = 0;
    for (int i = 0; i < 5; ++i) {
        iPruefParameter[i] = 1;
        fPruefWert[i] = 0.0;
    }
    iAnzahlGueteEreignisse = 100;
    // Quality events are ranked by their largest step value.
    iGueteKriterium = 1;
    ProzQab = 100.0;
    ProzVerd = 0.0;
    ProzVers = 0.0;
    fReserviert1 = 0.0;
    fReserviert2 = 0.0;
    iReserviert = 1;
    fK2 = fH = fV = fA = fBSB = fTc = fDc = fO2Min = fPH = fNH3 = 0.0;
}

void CFliessgewaesser::Init2()
{
    CTransportBasis::Init2();
    InitFelder();
    // Serialize reads the matrices under the same version test. A file that fails it brought none,
    // so the standard values are set here.
    if (!CheckVersionsNummer(fVersionsNummerDatei_g, 3.704))
        Set9erMatrixWerte();
}

void CFliessgewaesser::Neu()
{
    CTransportBasis::Neu();
    if (pTarveloObjekt)
        if (CAbfluss* senke = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CNirvana"))) {
            // Pointer and name of the target are set together so that they agree. If the model has
            // no such element, the reach stays without this target.
            setZiel(senke);
            setNameZiel(senke->getName());
        }
    Set9erMatrixWerte();
}

// Fills the first two matrices only and leaves the third as it is. Init resets the parameters as
// well, so changed parameters of these two are lost. Both tables are symmetric;
// cMatrix[1].fWert[0][2] and fWert[2][0], for example, are both 0.1.
void CFliessgewaesser::Set9erMatrixWerte()
{
    const double erste[3][3] = {{2.5, 3.0, 4.0}, {3.0, 4.0, 5.0}, {4.0, 5.0, 6.0}};
    const double zweite[3][3] = {{0.2, 0.15, 0.1}, {0.15, 0.1, 0.05}, {0.1, 0.05, 0.02}};
    for (int m = 0; m < 2; ++m) {
        cMatrix[m].Init();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                cMatrix[m].fWert[i][j] = m == 0 ? erste[i][j] : zweite[i][j];
    }
}

void CFliessgewaesser::Zuordnen()
{
    CTransportBasis::Zuordnen();
    if (CTarveloObjekt::bGuete && pTarveloObjekt) {
        CStoffG* stoffe = pTarveloObjekt->pStoffG;
        if (!stoffe)
            return;
        // A pollutant that is not found gets a negative index. Konz then gives no value for it,
        // and CheckData reports it if the check is on.
        for (int s = 0; s < 5; ++s)
            iStoff[static_cast<size_t>(s)] = stoffe->getIndex(kStoffText[s]);
        // Two pollutants have a second, fixed name that is tried when the one from the text table
        // is not found.
        if (iStoff[NH4N] < 0)
            iStoff[NH4N] = stoffe->getIndex(UxString("NH4-N"));
        if (iStoff[AFS] < 0)
            iStoff[AFS] = stoffe->getIndex(UxString("AFS"));
    }
    Reihen();
    GueteBilanzen();
}

// Returns 1 when nothing is missing and throws otherwise, so a caller learns of the first missing
// pollutant only. A reach without the check needs none of them.
int CFliessgewaesser::CheckData(int code)
{
    CTransportBasis::CheckData(code);
    if (!bBWKM3)
        return 1;
    const UINT c = static_cast<UINT>(code);
    // Without a pollutant definition the first pollutant the check needs is missing.
    const bool ohneStoffe = !pTarveloObjekt || !pTarveloObjekt->pStoffG;
    for (int s = 0; s < 5; ++s)
        if (ohneStoffe || iStoff[static_cast<size_t>(s)] < 0) {
            // The message ends where the pollutant's name follows.
            UxString text = Text(1009) + Text(kStoffText[s]);
            throw CFehler(c, FEHLER_MODELL, text);
        }
    return 1;
}

// Makes the series fit the switch and returns how many were made, 5 or 0. Repeated calls do no
// harm: five existing series are kept and only their slots are set again.
int CFliessgewaesser::Reihen()
{
    if (!bBWKM3) {
        LoescheReihen();
        return 0;
    }
    if (aErgebnisZeitreihen.size() == 5) {
        // Series copied from another reach come in the order they were made.
        for (int i = 0; i < 5; ++i)
            iReihe[static_cast<size_t>(kSlot[i])] = i;
        return 0;
    }
    LoescheReihen();
    for (int i = 0; i < 5; ++i) {
        // The length before the new series is added is the index it will get, so this line has to
        // stay ahead of the call below.
        iReihe[static_cast<size_t>(kSlot[i])] = static_cast<int>(aErgebnisZeitreihen.size());
        NeueErgebnisZeitreihe(UxString(kReihen[i]), UxString(kEinheiten[i]));
    }
    return 5;
}

void CFliessgewaesser::LoescheReihen()
{
    LoescheErgebnisZeitreihen();
    // The slots are reset with the series, otherwise GetReihe would go on using indexes of series
    // that are gone.
    iReihe.fill(-1);
}

// art is a slot number, not a position in the list of series. An unknown slot, an unset one or an
// index past the end gives null, which GueteBWKM3 skips.
CErgebnisZeitreihe* CFliessgewaesser::GetReihe(int art) const
{
    if (art < 0 || art >= 5)
        return nullptr;
    const int i = iReihe[static_cast<size_t>(art)];
    return i >= 0 && i < static_cast<int>(aErgebnisZeitreihen.size()) ? aErgebnisZeitreihen[static_cast<size_t>(i)]
                                                                       : nullptr;
}

void CFliessgewaesser::InitFelder()
{
    Reihen();
    // The quality balances belong to the check: a reach without it has none. Those a file
    // brought stay, as the results of the run it holds.
    if (!bBWKM3) {
        GueteBilanzen();
        return;
    }
    // Balances already there, such as those from a file, are tied to this reach and model, and
    // their statistics are worked out again. GueteBilanzen then adds the missing ones, which get
    // both in their constructor.
    for (CGueteBilanz* b : pGueteBilanz) {
        if (!b)
            continue;
        b->setFliessgewaesser(this);
        b->EinfuegeInListe(pTarveloObjekt);
        b->Statistik();
    }
    GueteBilanzen();
}

// There are three cases. With the check on, missing balances are made and existing ones kept. With
// it off they are deleted, unless they came from a file as results, in which case they stay.
void CFliessgewaesser::GueteBilanzen()
{
    if (!bBWKM3) {
        if (bBilanzenAusDatei)
            return;
        for (CGueteBilanz*& b : pGueteBilanz) {
            delete b;
            b = nullptr;
        }
        return;
    }
    // From here on the balances belong to the check, so switching it off later deletes them even
    // if they once came from a file.
    bBilanzenAusDatei = false;
    const int n = pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 30;
    for (CGueteBilanz*& b : pGueteBilanz)
        if (!b)
            b = new CGueteBilanz(pTarveloObjekt, this, n);
}

void CFliessgewaesser::InitFracht(int n)
{
    // The swap gives the memory back, which clearing the vector would not have to do. With n zero
    // or negative the array stays empty, and Fracht then sums nothing.
    std::vector<double>().swap(pSumFracht);
    if (n > 0)
        pSumFracht.assign(static_cast<size_t>(n), 0.0);
}

void CFliessgewaesser::InitFrachtVirtuell(int n)
{
    CTransportBasis::InitFrachtVirtuell(n);
    InitFracht(n);
}

void CFliessgewaesser::InitSimulation()
{
    // The series have to exist before the base call, which starts them.
    InitFelder();
    CTransportBasis::InitSimulation();
    // Under program 8 Fracht returns at once, so the sums are left as they are instead of being
    // zeroed with nothing to refill them.
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    iSchrittZaehler = 0;
    if (pTarveloObjekt && pTarveloObjekt->pAllgemein) {
        dtAusgabeBeginn = UxDateTime(pTarveloObjekt->pAllgemein->getSimDatBeginn());
        // The output period is widened to whole days. A run from the 10th at 14:20 to the 12th at
        // 06:00 gives the 10th at 00:00 to the 12th at 23:55.
        dtAusgabeBeginn.SetTime(UxTime(0, 0, 0, 0));
        dtAusgabeEnde = UxDateTime(pTarveloObjekt->pAllgemein->getSimDatEnde());
        dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
    }
    // The flow element started the series before the period above was set; their headers
    // carry the whole run, so they start again.
    for (CErgebnisZeitreihe* r : aErgebnisZeitreihen)
        r->InitSimulation();
}

void CFliessgewaesser::SimEnde()
{
    CTransportBasis::SimEnde();
    for (CGueteBilanz* b : pGueteBilanz) {
        // With the check on, GueteBilanzen makes all three, so a missing first one means that
        // there are none.
        if (!b)
            break;
        // The event still open is closed before the statistics are worked out, so that it is
        // counted in them.
        b->EreignisEnde(iGueteKriterium);
        b->Statistik();
    }
}

void CFliessgewaesser::LoescheErgebnisseLZS()
{
    // The transport part clears its routing loads and the flow event balance as well.
    CTransportBasis::LoescheErgebnisseLZS();
    for (CGueteBilanz* b : pGueteBilanz)
        if (b)
            b->LoescheErgebnisse();
    // Only the values go to zero; the length stays, and a following step can add to the array at
    // once.
    std::fill(pSumFracht.begin(), pSumFracht.end(), 0.0);
}

void CFliessgewaesser::SetAusgabeUmfang(int n)
{
    CTransportBasis::SetAusgabeUmfang(n);
    // The quality balances take their own event limit and not n, which goes to the transport part
    // alone.
    for (CGueteBilanz* b : pGueteBilanz)
        if (b)
            b->SetMaxAnzahlEreignisse(iAnzahlGueteEreignisse);
}

// Derives the three curve names from the reach's name, so sName must already hold the new one:
// "Bach" gives "Bach_KLRH". The stored names change even where a curve does not exist.
void CFliessgewaesser::UmbenennenKL()
{
    const UxString n = sName;
    sNameKLRh = n + "_KLRH";
    sNameKLAh = n + "_KLAH";
    sNameKLQh = n + "_KLQH";
    if (pKLRh)
        pKLRh->setName(sNameKLRh);
    if (pKLAh)
        pKLAh->setName(sNameKLAh);
    if (pKLQh)
        pKLQh->setName(sNameKLQh);
}

int CFliessgewaesser::GetDraw()
{
    return pTarveloObjekt ? pTarveloObjekt->DrawNatur : 1;
}

// ---- Step ----

void CFliessgewaesser::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    // The inflow is read before the transport step, so the concentrations below refer to this
    // value even if that step changes fQzu.
    const double q = fQzu;
    CTransportBasis::Fracht();
    const double dt = Zeitschritt();
    // The shorter of the two arrays sets the limit, so that a differing number of pollutants does
    // not lead past the end of either.
    const size_t n = std::min(pFrachtZu.size(), pSumFracht.size());
    for (size_t i = 0; i < n; ++i) {
        // The concentration is load over flow in kg/m³: 0.02 kg/s in 0.5 m³/s gives 0.04, which is
        // 40 mg/l. Without flow it is set to 0 to avoid the division.
        if (i < pKonz.size())
            pKonz[i] = q > 0.0 ? pFrachtZu[i] / q : 0.0;
        // The load is a rate and becomes an amount only with the length of the step.
        pSumFracht[i] += dt * pFrachtZu[i];
    }
    // Has to come after the loop: in a step without flow the check marks the AFS entry of pKonz as
    // having no value, and the loop would overwrite the mark with 0.
    if (bBWKM3)
        GueteBWKM3();
}

// Gives the inflow concentration of a pollutant slot. It returns false and leaves c untouched if
// the pollutant is not defined, lies outside the load array or there is no flow.
bool CFliessgewaesser::Konz(int stoff, double q, double& c) const
{
    const int i = iStoff[static_cast<size_t>(stoff)];
    if (i < 0 || static_cast<size_t>(i) >= pFrachtZu.size() || !(q > 0.0))
        return false;
    c = pFrachtZu[static_cast<size_t>(i)] / q;
    return true;
}

void CFliessgewaesser::GueteBWKM3()
{
    ++iSchrittZaehler;
    double q = fQzu;
    double cAFS = KEIN_GUETEWERT;
    // Up to 1e-6 m³/s the reach counts as dry. The flow is written as 0 and the quality values as
    // KEIN_GUETEWERT, because concentrations from so small a flow would mean nothing.
    if (q <= 1e-6) {
        q = 0.0;
        fDc = fO2Min = fPH = fNH3 = KEIN_GUETEWERT;
        fPruefWert[1] = KEIN_GUETEWERT;
        fTemp = KEIN_GUETEWERT;
        const int afs = iStoff[AFS];
        if (afs >= 0 && static_cast<size_t>(afs) < pKonz.size())
            pKonz[static_cast<size_t>(afs)] = KEIN_GUETEWERT;
    } else {
        // The flow gives the depth, the depth gives the area, and flow over area gives the
        // velocity. Without pKLQh the depth is 0, fK2 becomes 0 as well, and the sag below is
        // marked as undefined.
        fH = pKLQh ? pKLQh->AuswerteY(q) : 0.0;
        fA = pKLAh ? pKLAh->AuswerteX(fH) : 0.0;
        fV = fA > 0.0 ? q / fA : 0.0;
        // The division by 24 turns a daily rate into 1/h, the unit of K1. With a velocity of 0.5,
        // fKSt of 40 and a depth of 1 the bracket is 0.5 * 4 + 0.5 = 2.5, and fK2 is about 0.104.
        // The guards prevent divisions by zero.
        fK2 = fH > 0.0 && fKSt > 0.0 ? (fV * (40.0 / fKSt + 3.0) / fH + 0.5) / (24.0 * fH) : 0.0;
        double c = 0.0;
        // The factor 1000 turns kg/m³ into mg/l, here and for the other pollutants below.
        fBSB = Konz(BSB, q, c) ? c * 1000.0 : KEIN_GUETEWERT;
        // The sag is undefined without re-aeration; at k2 = k1 its limit holds.
        if (!(fK2 > 0.0) || fBSB == KEIN_GUETEWERT) {
            fTc = fDc = fO2Min = KEIN_GUETEWERT;
        } else {
            // Time until the deficit is greatest, in hours. For fK2 = 0.104 it is about 16.8, and
            // with fBSB = 10 the deficit becomes about 1.74 and the minimum oxygen 7.36 mg/l. If
            // fK2 is below K1, numerator and denominator are both negative and the time stays
            // positive.
            fTc = std::fabs(fK2 - K1) < 1e-12 ? 1.0 / K1 : std::log(fK2 / K1) / (fK2 - K1);
            fDc = K1 / fK2 * fBSB * std::exp(-K1 * fTc);
            fO2Min = 9.1 - fDc;
        }
        double ct = 0.0, alk = 0.0;
        fPH = KEIN_GUETEWERT;
        if (Konz(CT, q, ct) && Konz(ALK, q, alk)) {
            const double ph = getPHWert(ct * 1000.0, alk * 1000.0);
            // A result of 0 from getPHWert counts as no pH, and then no ammonia is computed
            // either.
            if (ph != 0.0)
                fPH = ph;
        }
        double nh4 = 0.0;
        fNH3 = KEIN_GUETEWERT;
        // No temperature, no ammonia.
        if (fTemp != KEIN_GUETEWERT && fPH != KEIN_GUETEWERT && Konz(NH4N, q, nh4)) {
            const double pKa = 0.09018 + 2729.92 / (fTemp + 273.2);
            // Share of the ammonium present as ammonia, which grows with pH and temperature. At 20
            // °C pKa is about 9.40; with pH 8 the divisor is 1 + 10^1.40, about 26.2, so 1 mg/l
            // gives 0.038 mg/l.
            fNH3 = nh4 * 1000.0 / (1.0 + std::pow(10.0, pKa - fPH));
        }
        if (Konz(AFS, q, c))
            cAFS = c * 1000.0;
    }
    // The order is that of the slots, with the temperature second, and not that of kReihen, where
    // it is last. Dry steps write their marks too, so the series get a value in each step.
    const double werte[5] = {q, fTemp, cAFS, fO2Min, fNH3};
    for (int art = 0; art < 5; ++art)
        if (CErgebnisZeitreihe* r = GetReihe(art))
            r->SchreibeWert(werte[art]);
}

// ---- Records ----

void CFliessgewaesser::Serialize(CArchive& ar)
{
    const double v = fVersionsNummerDatei_g;
    // The oldest records hold a stream reach as a plain flow element. The same test applies to
    // writing, so the file's version number decides the layout in both directions.
    if (!CheckVersionsNummer(v, 3.699)) {
        CAbfluss::Serialize(ar);
        return;
    }
    CTransportBasis::Serialize(ar);
    if (ar.IsStoring()) {
        ar << fReserve;
        for (int p : iPruefParameter)
            ar << p;
        for (double w : fPruefWert)
            ar << w;
        if (CheckVersionsNummer(v, 3.705) && bErgebnis) {
            // Without the check a reach holds none: three null objects, but for the results
            // of a file it keeps.
            if (bBWKM3)
                GueteBilanzen();
            // Three objects are written in either case, null ones included, because the reader
            // expects exactly three.
            for (CGueteBilanz* b : pGueteBilanz)
                ar.WriteObject(bBWKM3 || bBilanzenAusDatei ? b : nullptr);
        }
    } else {
        ar >> fReserve;
        for (int& p : iPruefParameter)
            ar >> p;
        for (double& w : fPruefWert)
            ar >> w;
        if (CheckVersionsNummer(v, 3.705) && bErgebnis)
            for (CGueteBilanz*& eigene : pGueteBilanz) {
                // A balance from the file replaces the reach's own, which is deleted first. A null
                // object leaves the own one in place.
                if (CGueteBilanz* b = ReadOwned<CGueteBilanz>(ar)) {
                    delete eigene;
                    eigene = b;
                }
                if (eigene)
                    eigene->setFliessgewaesser(this);
            }
    }
    if (CheckVersionsNummer(v, 3.704))
        for (C9ErMatrix& m : cMatrix)
            m.Serialize(ar);
    // The original record leaves out the check's switch: a reach read back lost its check.
    if (DateiHatErweiterung()) {
        if (ar.IsStoring())
            ar << bBWKM3;
        else
            ar >> bBWKM3;
    }
    // Can only be decided once the switch has been read. It marks balances that came without the
    // check, so that GueteBilanzen does not delete them as left over.
    if (!ar.IsStoring())
        bBilanzenAusDatei = !bBWKM3 && (pGueteBilanz[0] || pGueteBilanz[1] || pGueteBilanz[2]);
}

void CFliessgewaesser::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The base writer works with the transport element's own header flag. It is put back
    // afterwards, so that writing a stream header does not decide whether transport elements get
    // theirs.
    const int transport = CTransportBasis::bAusgabeKopf;
    CTransportBasis::SchreibeObjektKopf(out, 0);
    CTransportBasis::bAusgabeKopf = transport;
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Marks the header as written; SchreibeObjekt tests this flag, so the reaches that follow
    // write only their data.
    bAusgabeKopf = 0;
}

void CFliessgewaesser::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The columns alone: the transport element's writer would put its own header first.
    SchreibeTransportSpalten(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CFliessgewaesser::LeseObjekt(UxCSVInput& in, double version)
{
    CTransportBasis::LeseObjekt(in, version);
}

namespace {
// The null entry stands for the field whose name comes from text 2464. Creating, writing and
// reading all run through this array, and the value arrays in the writer and the reader must keep
// its order.
const char* const kDoubleFelder[8] = {"Laenge", "Tiefe", "KB", "Gefaelle", "SBreite", nullptr, "Ages", "Aund"};
const char* const kBoolFelder[4] = {"BWKM3", "RhAuto", "QhAuto", "AhAuto"};
} // namespace

void CFliessgewaesser::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Program 6 keeps only the flow element's record. The writer and the reader branch in the same
    // way, and the three have to agree.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    for (const char* n : kDoubleFelder) {
        if (n)
            liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
        else
            liste->AddTail(new CDBFeldInfo(2464u, DBFELD_DOUBLE, 10, 3));
    }
    liste->AddFeld("RetKstAuto", DBFELD_BOOL, 1);
    liste->AddFeld("Anz_Sp", DBFELD_INT, 10, 3);
    liste->AddFeld("SKonst", DBFELD_DOUBLE, 10, 3);
    for (const char* n : kBoolFelder)
        liste->AddFeld(n, DBFELD_BOOL, 1);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

// p is the last position of the object's fields. The eight numbers follow at p + 1 to p + 8, three
// retention values to p + 11, four switches to p + 15 and the sub-table entry at p + 16; with p =
// 4 the switch BWKM3 is at 16. The positions are counted the same way without a list.
int CFliessgewaesser::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        const double werte[8] = {fLaenge, fProfilTiefe, fKSt, fGefaelle, fSohlbreite, fBoeschung,
                                 fFlaecheRekursiv, fFlaecheRedRekursiv};
        for (int i = 0; i < 8; ++i) {
            if (kDoubleFelder[i])
                liste->SetValue(UxString(kDoubleFelder[i]), werte[i], p + 1 + i);
            else
                liste->SetValue(2464u, werte[i], p + 1 + i);
        }
        liste->SetValue(UxString("RetKstAuto"), bRetentionAuto != 0, p + 9);
        liste->SetValue(UxString("Anz_Sp"), iAnzSpeicher, p + 10);
        liste->SetValue(UxString("SKonst"), fSpeicherKonst, p + 11);
        // The order is that of kBoolFelder, where Qh comes before Ah. Of the three curve modes
        // only zero or not zero is stored.
        const int flags[4] = {bBWKM3, iKLRhModus, iKLQhModus, iKLAhModus};
        for (int i = 0; i < 4; ++i)
            liste->SetValue(UxString(kBoolFelder[i]), flags[i] != 0, p + 12 + i);
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, p + 16);
    }
    const int q = CAbfluss::SchreibeDBFelder(liste, p + 16);
    return knoten::SchreibeAusgabeFelder(*this, liste, q);
}

int CFliessgewaesser::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // The design host writes the flow element's record; reading it as the stream record would
    // take values from the wrong places.
    if (iCallingProgramm_g == 6)
        return LeseAbflussMitAnteilen(*this, liste, n);
    // The keyword belongs to the class. It is put back after each of the two base readers, so that
    // a type name in the record cannot replace it.
    const UxString schluessel = sTypName;
    const int p = CObjekt::LeseDBFelder(liste, n);
    sTypName = schluessel;
    if (liste) {
        double* werte[8] = {&fLaenge, &fProfilTiefe, &fKSt, &fGefaelle, &fSohlbreite, &fBoeschung,
                            &fFlaecheRekursiv, &fFlaecheRedRekursiv};
        for (int i = 0; i < 8; ++i) {
            if (kDoubleFelder[i])
                liste->GetValue(UxString(kDoubleFelder[i]), *werte[i], p + 1 + i);
            else
                liste->GetValue(2464u, *werte[i], p + 1 + i);
        }
        liste->GetValueb(UxString("RetKstAuto"), bRetentionAuto, p + 9);
        liste->GetValue(UxString("Anz_Sp"), iAnzSpeicher, p + 10);
        liste->GetValue(UxString("SKonst"), fSpeicherKonst, p + 11);
        int* flags[4] = {&bBWKM3, &iKLRhModus, &iKLQhModus, &iKLAhModus};
        for (int i = 0; i < 4; ++i)
            liste->GetValueb(UxString(kBoolFelder[i]), *flags[i], p + 12 + i);
    }
    // The sub-table entry at p + 16 is not read, only passed over; the flow element's fields start
    // behind it.
    const int q = CAbfluss::LeseDBFelder(liste, p + 16);
    sTypName = schluessel;
    return knoten::LeseAusgabeFelder(*this, liste, q);
}

// ---- Tables ----

void CFliessgewaesser::InitTabellen()
{
    // The tables and the field list are shared by the reaches and built once, for the program
    // running at that moment.
    if (pListenInfo)
        return;
    const int host = iCallingProgramm_g;
    if (host == 6) {
        pListenInfo = new CListenInfo(3, 2830, 2554, 8017, 153, 1);
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CFliessgewaesser");
        pListenInfo->InitTabellenFelder(0, 7, 2541, 0, 1);
        SetTabellenFelderWBM3(pListenInfo, 0);
        pListenInfo->InitTabellenFelder(1, 7, 2542, 0, 1);
        SetTabellenFelderWBMM(pListenInfo, 1);
        pListenInfo->InitTabellenFelder(2, 7, 2543, 0, 1);
        SetTabellenFelderWBPROZ(pListenInfo, 2);
    } else {
        const bool tovra = CTarveloObjekt::IsTovra() != 0;
        pListenInfo = new CListenInfo(tovra ? 7 : 3, 2830, 1055, 8017, 153, 1);
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CFliessgewaesser");
        const CFeldInfo daten[19] = {
            {120, 0, 1780, 1094, 1},  {120, 0, 1792, 1094, 1},  {120, 0, 1739, 1754, 1}, {120, 0, 1573, 1754, 1},
            {120, 0, 1918, 1754, 1},  {120, 0, 29401, 2149, 1}, {120, 0, 29402, 1094, 1}, {120, 0, 29403, 1094, 1},
            {100, 0, 1501, 1709, 1},  {100, 0, 1503, 1094, 0},  {100, 0, 1502, 1094, 0},  {200, 0, 1504, 1094, 0},
            {120, 0, 2005, 1094, 0},  {120, 0, 2006, 1094, 0},  {120, 0, 2007, 1709, 0},  {120, 2, 2008, 1094, 0},
            {120, 1, 1506, 1094, 0},  {120, 0, 6309, 1709, 0},  {120, 0, 6310, 1709, 0}};
        // Only program 4 gets the full input table; the others show its first two columns, name
        // and target.
        const int spalten = host == 4 ? 19 : 2;
        pListenInfo->InitTabellenFelder(0, spalten, 7000, 0, 1);
        for (int c = 0; c < spalten; ++c) {
            // The array is constant, so each entry is handed over as a copy that can be changed.
            CFeldInfo f = daten[c];
            pListenInfo->SetTabellenFelder(0, c, f);
        }
        const CFeldInfo hydraulik[9] = {{100, 0, 1780, 1094, 1}, {100, 0, 1979, 1094, 1}, {80, 1, 1739, 1754, 1},
                                        {80, 1, 1743, 1816, 1},  {80, 1, 1741, 1773, 1},  {80, 1, 5990, 1777, 1},
                                        {80, 1, 6302, 1876, 1},  {80, 1, 6303, 1773, 1},  {80, 1, 6306, 1709, 1}};
        pListenInfo->InitTabellenFelder(1, 9, 7410, 0, 1);
        for (int c = 0; c < 9; ++c) {
            CFeldInfo f = hydraulik[c];
            pListenInfo->SetTabellenFelder(1, c, f);
        }
        const CFeldInfo bilanz[7] = {{100, 0, 1780, 1094, 1}, {100, 1, 1528, 1755, 1}, {100, 1, 1548, 1755, 0},
                                     {100, 1, 1983, 1756, 1}, {100, 1, 1514, 1756, 1}, {80, 1, 1768, 1752, 0},
                                     {80, 1, 1765, 1752, 0}};
        pListenInfo->InitTabellenFelder(2, 7, 7006, 3, 1);
        for (int c = 0; c < 7; ++c) {
            CFeldInfo f = bilanz[c];
            pListenInfo->SetTabellenFelder(2, c, f);
        }
        if (tovra) {
            pListenInfo->InitTabellenFelder(3, 49, 7016, 4, 1);
            SetTabellenFelderFrachtBasis(pListenInfo, 3);
            pListenInfo->InitTabellenFelder(4, 49, 7020, 5, 1);
            SetTabellenFelderFrachtBasis(pListenInfo, 4);
            std::vector<CFeldInfo> lzs = {{100, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 0}, {80, 1, 1548, 1755, 1},
                                          {100, 1, 5992, 1752, 1}};
            // These six columns and the four above make up the ten declared below; a change to one
            // count needs the other.
            for (UINT id = 6961; id <= 6966; ++id)
                lzs.push_back({80, 1, id, 1752, 1});
            pListenInfo->InitTabellenFelder(5, 10, 7003, 2, 1);
            for (int c = 0; c < 10; ++c)
                pListenInfo->SetTabellenFelder(5, c, lzs[static_cast<size_t>(c)]);
            pListenInfo->InitTabellenFelder(6, 10, 7024, 7, 1);
            CAbflussBilanz::SetTabellenFelder(6, pListenInfo);
        }
    }
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2830, 153);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Maps a table's position to its kind, which selects the text in GetTabellenText. In program 6 the
// positions 0 to 2 become 12 to 14; elsewhere position and kind are equal. Program 2 knows only
// the first three, and -1 stands for no such table.
int CFliessgewaesser::GetTabellenTyp(int tabelle)
{
    switch (iCallingProgramm_g) {
    case 6: return tabelle >= 0 && tabelle <= 2 ? 12 + tabelle : -1;
    case 2: return tabelle >= 0 && tabelle <= 2 ? tabelle : -1;
    case 4:
    case 7:
    case 8: return tabelle >= 0 && tabelle <= 6 ? tabelle : -1;
    default: return -1;
    }
}

void CFliessgewaesser::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model)
        return;
    if (iCallingProgramm_g == 6)
        return;
    if (tabelle == 2) {
        // The two volume columns change their unit with the model's balance period, so the
        // headings are set again at each display.
        for (int c = 3; c <= 4; ++c)
            pListenInfo->SetTabellenFeldUnitWB(2, c, model->iWBZeitraum == 1, 0);
    } else if (tabelle == 3 || tabelle == 4) {
        SetTabellenFeldNameFrachtBasis(pListenInfo, tabelle, model, tabelle == 4);
    }
}

CEreignisListe* CFliessgewaesser::GetAktiveEinzelListe(int tabelle)
{
    if (iCallingProgramm_g == 6)
        return nullptr;
    const int typ = GetTabellenTyp(tabelle);
    if (typ >= 9 && typ <= 11 && pGueteBilanz[typ - 9])
        return pGueteBilanz[typ - 9]->ZeigeListe(pGueteBilanz[typ - 9]->GetEreignisse());
    if (pGueteBilanz[0])
        pGueteBilanz[0]->ZeigeListe(nullptr);
    // Table 6 is the reach's flow events, which the transport element's balance keeps.
    return CTransportBasis::GetAktiveEinzelListe(tabelle);
}

UxString CFliessgewaesser::GetTabellenText(int tabelle, int spalte)
{
    // The area is kept in hectares and shown in square metres.
    const double flaeche = fFlaecheRekursiv * 10000.0;
    if (iCallingProgramm_g == 6) {
        switch (GetTabellenTyp(tabelle)) {
        case 12: return GetTabellenTextWMM3(spalte, flaeche);
        case 13: return GetTabellenTextWMMM(spalte, flaeche);
        case 14: return GetTabellenTextWMPROZ(spalte, flaeche);
        default: return UxString();
        }
    }
    const UxString nb = pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : Text(1802);
    switch (GetTabellenTyp(tabelle)) {
    case 0:
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return Zahl("%7.2lf", fLaenge);
        case 3: return Zahl("%7.2lf", fSohlbreite);
        case 4: return Zahl("%7.2lf", fProfilTiefe);
        // The slope is shown per thousand here but in percent in the hydraulics table: 0.002
        // appears as 2.00 here and as 0.20 there.
        case 5: return Zahl("%7.2lf", fGefaelle * 1000.0);
        case 6: return Zahl("%7.2lf", fBoeschung);
        case 7: return Zahl("%7.2lf", fKSt);
        case 8: return knoten::JaNein(bAusgabe);
        case 9: return knoten::DatumZeitText(dtAusgabeBeginn);
        case 10: return knoten::DatumZeitText(dtAusgabeEnde);
        case 11: return UxString(cAusgabeDatei);
        case 12: return knoten::Ganz("%d", iAusgabeFormat);
        case 13: return knoten::Ganz("%d", iAusgabeEinheit);
        case 14: return knoten::JaNein(bAusgabeNurIntervallEnde);
        case 15: return knoten::Ganz("%d", iAusgabeIntervall);
        case 16: return Zahl("%7.2lf", fAusgabeSchwelle);
        case 17: return knoten::JaNein(bAusgabeFracht);
        case 18: return knoten::JaNein(bAusgabeKonz);
        default: return UxString();
        }
    case 1:
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return Zahl("%7.2lf", fLaenge);
        case 3: return Zahl("%7.2lf", fGefaelle * 100.0);
        case 4: return Zahl("%7.2lf", fFliesszeit / 60.0);
        case 5: return Zahl("%7.2lf", fVVoll);
        case 6: return knoten::Ganz("%d", iAnzSpeicher);
        case 7: return Zahl("%7.2lf", fSpeicherKonst);
        case 8: return knoten::JaNein(bRetentionAuto);
        default: return UxString();
        }
    case 2: {
        // Name and areas are input and can be shown at any time; from column 3 on the values are
        // results and need a finished run.
        if (spalte >= 3 && !bErgebnis)
            return nb;
        // The factor applies to the two volume sums and not to the peak flows; without a model it
        // is 1.
        const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        switch (spalte) {
        case 0: return sName;
        case 1: return Zahl("%7.0lf", fFlaecheRekursiv * 10000.0);
        case 2: return Zahl("%7.0lf", fFlaecheRedRekursiv * 10000.0);
        case 3: return Zahl("%7.2lf", F * fSumZulauf);
        case 4: return Zahl("%7.2lf", F * fSumAblauf);
        case 5: return Zahl("%7.2lf", getMaxZulauf());
        case 6: return Zahl("%7.2lf", getMaxAblauf());
        default: return UxString();
        }
    }
    case 3:
    case 4:
        return GetTabellenTextFrachtBasis(spalte, tabelle == 4);
    case 6:
        return spalte == 0 ? sName : UxString();
    default:
        return spalte == 0 ? sName : UxString();
    }
}

int CFliessgewaesser::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // Only the input table can be edited. The return value is 1 if the text was taken and 0 if the
    // column is not editable or the text is no number.
    if (GetTabellenTyp(tabelle) != 0)
        return 0;
    switch (spalte) {
    case 0: sName = text; return 1;
    // Only the target's name changes here; the pointer to the target element is not touched.
    case 1: sNameZiel = text; return 1;
    case 2: return knoten::AlsZahl(text, fLaenge) ? 1 : 0;
    case 3: return knoten::AlsZahl(text, fSohlbreite) ? 1 : 0;
    case 4: return knoten::AlsZahl(text, fProfilTiefe) ? 1 : 0;
    case 6: return knoten::AlsZahl(text, fBoeschung) ? 1 : 0;
    case 7: return knoten::AlsZahl(text, fKSt) ? 1 : 0;
    default: return 0;
    }
}
