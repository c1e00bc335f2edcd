/*
 * Keeps the parameters of a rainfall loss model with a wetting store and a depression store, runs
 * the steps that turn rain into effective rain, and moves the parameters between CSV, Fortran,
 * archive, database and table cells. Whichever way PSINULL or VMULD arrive, BerechneKoeffizienten
 * must follow, because the store equations use only the derived fK. A run starts with
 * InitSimulation, which clears stores and sums; the step methods then read the old store levels,
 * write the "Neu" levels and book losses, and SimEnde closes the balance. The host program, asked
 * through IsTarvBasis, IsPelvarBasis and iCallingProgramm_g, decides which fields and tables
 * exist, so writers, readers and captions branch alike.
 */
#include "model/catchment/AbflBildParamBasis.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"
#include "platform/UiServices.h"
#include "model/rain/KlassenBild.h"
#include "model/rain/RegenMD.h"

#include <cmath>

// MFC refuses an object whose stored schema number differs from this one, so fields added over
// time are gated by the file version in Serialize instead.
IMPLEMENT_SERIAL(CAbflBildParamBasis, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CAbflBildParamBasis)

double AbpExp(double x)
{
    // The power of e, not of a rounded e: a tenth of the cost and the true function.
    return std::exp(x);
}

namespace abp {

UxString Text(UINT id)
{
    return UxString(id);
}

// The format string must suit a double, since the value is passed on as one.
UxString Zahl(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert));
}

// A null list is ignored and an object already listed is not added twice, so constructors and
// EinfuegeInListe may both call this for the same object.
void Eintragen(CObjektListe* liste, CObjekt* o)
{
    if (liste && !liste->Contains(o))
        liste->AddTail(o);
}

void Austragen(CObjektListe* liste, CObjekt* o)
{
    if (liste)
        liste->remove(o);
}

// Reads one field from the tail of a record. False means the record has ended or the field is no
// number, and wert then keeps its old value; an empty field counts as a given 0.0.
bool LeseOptional(UxCSVInput& in, double& wert)
{
    UxString feld;
    try {
        in >> feld;
    } catch (UxCSVInput::Failure&) {
        return false; // the record ends: a file of the original layout
    }
    feld.Trim();
    if (feld.IsEmpty()) {
        wert = 0.0;
        return true;
    }
    // Both decimal signs are accepted: "0,35" becomes "0.35" before it is parsed with a point.
    std::string s = feld.str();
    for (char& c : s)
        if (c == ',')
            c = '.';
    std::optional<double> v = platform::ParseDouble(s, '.');
    if (!v)
        return false;
    wert = *v;
    return true;
}

} // namespace abp

using abp::Text;

// ---- Construction ----

CAbflBildParamBasis::CAbflBildParamBasis() : CObjekt()
{
    // Leeren comes first because Init1 leaves several members alone, among them the Proz shares,
    // pTemperatur and the pre-run sums. InitFracht comes last because Init1 clears the load
    // vectors it sizes.
    Leeren();
    CAbflBildParamBasis::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

// Enters the new object in the model's parameter list; without a model it stays unlisted and gets
// empty load vectors.
CAbflBildParamBasis::CAbflBildParamBasis(CTarveloObjekt* model) : CObjekt(model)
{
    Leeren();
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamListe, this);
    CAbflBildParamBasis::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

CAbflBildParamBasis::CAbflBildParamBasis(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    Leeren();
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamListe, this);
    CAbflBildParamBasis::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

// Makes the internal copy used alongside its source. Flag 0 also lists it among the ordinary
// parameters, another flag takes it out of Objektliste; either way it joins the internal list.
CAbflBildParamBasis::CAbflBildParamBasis(CTarveloObjekt* model, CAbflBildParamBasis* quelle, int flag)
    : CObjekt(model, static_cast<CObjekt*>(quelle))
{
    Leeren();
    if (pTarveloObjekt) {
        if (flag == 0) {
            abp::Eintragen(pTarveloObjekt->AbflBildParamListe, this);
        } else {
            abp::Austragen(pTarveloObjekt->Objektliste, this);
        }
        abp::Eintragen(pTarveloObjekt->AbflBildParamListeIntern, this);
    }
    // Init1 zeroes the coefficients and bIntern, so the source may only be copied after it, and
    // bIntern can only be set at the very end.
    CAbflBildParamBasis::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    CAbflBildParamBasis::operator=(quelle);
    bIntern = 1;
}

// The lists hold plain pointers, so the object must leave them before its memory goes. The soil,
// rain and evaporation objects it points to are not deleted here.
CAbflBildParamBasis::~CAbflBildParamBasis()
{
    if (pTarveloObjekt) {
        abp::Austragen(pTarveloObjekt->AbflBildParamListe, this);
        // A copy that leaves before the container empties its internal list must not stay in it.
        abp::Austragen(pTarveloObjekt->AbflBildParamListeIntern, this);
    }
}

// Gives the scalar members and pointers a defined value before anything else in a constructor can
// read them. The scale starts at 1.0, not 0.0, as its neutral value.
void CAbflBildParamBasis::Leeren()
{
    ProzQab = ProzVerd = ProzVers = 0.0;
    iWBMarke = 0;
    PSINULL = PSIE = VMULD = VBEN = 0.0;
    fSkalierung = 1.0;
    fMuldFuellNeu = fMuldFuell = fVerdunstung = fVerdFaktor = fBenetzNeu = fBenetz = 0.0;
    fSumRegenBrutto = fSumRegenNetto = fSumVMuld = fSumVBen = fSumVDauer = 0.0;
    fK = fRegen = fRegenNetto = fSumSicker = fSumVerdunstung = 0.0;
    fAnfangsVolumen = fEndVolumen = fFehlerAbs = fFehlerProz = 0.0;
    BEREIGNIS = 0;
    pRegenMD = nullptr;
    pVerdunstung = nullptr;
    pBoden = nullptr;
    pTemperatur = nullptr;
    bIntern = bInternBenoetigt = bErgebnisse = 0;
    fVorlaufNetto = fVorlaufBrutto = 0.0;
}

// Resets parameters, sums and links to those of an empty object. It empties the load vectors
// altogether, so InitFracht has to run again before they are indexed by pollutant.
void CAbflBildParamBasis::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2806);
    PSINULL = PSIE = VMULD = VBEN = 0.0;
    fMuldFuellNeu = fMuldFuell = fBenetzNeu = fBenetz = 0.0;
    fVerdunstung = fVerdFaktor = 0.0;
    fSumRegenBrutto = fSumRegenNetto = fSumVBen = fSumVMuld = fSumVDauer = fSumSicker = fSumVerdunstung = 0.0;
    fSkalierung = 1.0;
    sNameVerdunstung.Empty();
    cFrachtZu.clear();
    cFrachtAb.clear();
    pRegenMD = nullptr;
    pVerdunstung = nullptr;
    pBoden = nullptr;
    BEREIGNIS = 0;
    bIntern = 0;
    bErgebnisse = 0;
    cJahrBrutto.clear();
    cJahrNetto.clear();
    BerechneKoeffizienten();
}

// Recomputes fK at the end, so it fits whatever coefficients the steps before it left.
void CAbflBildParamBasis::Init2()
{
    CObjekt::Init2();
    InitFelder();
    BerechneKoeffizienten();
}

// Sizes both load vectors to n zeros; a zero or negative n gives empty vectors instead of a huge
// size after the cast.
void CAbflBildParamBasis::InitFracht(int n)
{
    cFrachtZu.assign(n > 0 ? static_cast<size_t>(n) : 0, 0.0);
    cFrachtAb.assign(n > 0 ? static_cast<size_t>(n) : 0, 0.0);
}

// ---- Copying and lists ----

CAbflBildParamBasis& CAbflBildParamBasis::operator=(CAbflBildParamBasis* q)
{
    // Copying from null or from itself changes nothing.
    if (!q || q == this)
        return *this;
    // Parameters and names are taken over, but not the results or the links to rain and
    // evaporation. CheckData demands those two links of an internal copy, so they must be set
    // separately.
    sNameVerdunstung = q->sNameVerdunstung;
    // The pollutant parameter goes with the copy whatever file is being read.
    sNameStoffRW = q->sNameStoffRW;
    PSINULL = q->PSINULL;
    PSIE = q->PSIE;
    VMULD = q->VMULD;
    VBEN = q->VBEN;
    // The pointer is shared with the source, not cloned.
    pBoden = q->pBoden;
    sNameBoden = q->sNameBoden;
    ProzQab = q->ProzQab;
    ProzVerd = q->ProzVerd;
    ProzVers = q->ProzVers;
    iWBMarke = q->iWBMarke;
    BEREIGNIS = q->BEREIGNIS;
    fSkalierung = q->fSkalierung;
    // fK is derived afresh from the copied PSINULL and VMULD rather than copied.
    BerechneKoeffizienten();
    CObjekt::operator=(static_cast<CObjekt*>(q));
    return *this;
}

// A source of another class still passes on its CObjekt part; only the model parameters are left
// as they were.
CObjekt& CAbflBildParamBasis::operator=(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<CAbflBildParamBasis*>(quelle))
        return CAbflBildParamBasis::operator=(q);
    return CObjekt::operator=(quelle);
}

// GetRuntimeClass is virtual, so the source must be of this object's actual class or derived from
// it. Other sources, and null, are silently ignored.
void CAbflBildParamBasis::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CAbflBildParamBasis*>(quelle));
}

// Goes by the pTarveloObjekt member after the base call, not by the argument, so the object lands
// in the list of the model it is attached to.
void CAbflBildParamBasis::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamListe, this);
}

// Removes it from the ordinary list only; membership in the internal list lasts until the
// destructor.
void CAbflBildParamBasis::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamListe, this);
}

void CAbflBildParamBasis::BezuegeAktualisieren(UxString name)
{
    // The connected areas take the new name once they are in the model.
    setName(name);
}

// A new object starts with the first evaporation series of the model as its default; if the model
// has none, the name stays as it is.
void CAbflBildParamBasis::Neu()
{
    CObjekt::Neu();
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe && !pTarveloObjekt->VerdunstungListe->IsEmpty())
        sNameVerdunstung = pTarveloObjekt->VerdunstungListe->GetHead()->getName();
}

// ---- Coefficients and shares ----

void CAbflBildParamBasis::BerechneKoeffizienten()
{
    // fK is the filling rate of the depression store. With PSINULL 0.2 and VMULD 2.0 it is 0.8 /
    // 2.0 = 0.4. A store of zero size gets 0.0, which avoids the division and makes the store
    // equations leave the fill unchanged.
    fK = VMULD == 0.0 ? 0.0 : (1.0 - PSINULL) / VMULD;
}

// The three shares are percentages, as the balance tables multiply them by 0.01. They have no part
// in fK.
void CAbflBildParamBasis::setWBProz(double verd, double qab, double vers, int marke)
{
    ProzVerd = verd;
    ProzQab = qab;
    ProzVers = vers;
    iWBMarke = marke;
}

// Sets the four coefficients together and brings fK up to date, which writing the members directly
// would not do.
void CAbflBildParamBasis::setParameter(double psiA, double psiE, double vMuld, double vBen)
{
    PSINULL = psiA;
    PSIE = psiE;
    VMULD = vMuld;
    VBEN = vBen;
    BerechneKoeffizienten();
}

// ---- The store model ----

void CAbflBildParamBasis::AbflWirksNieder(double, double, double) {}

// Evaporation E empties the wetting store, but never below zero, and only what was really there is
// booked as loss: 0.5 stored and E 0.8 leave 0.0 and add 0.5. fBenetz itself is not changed.
void CAbflBildParamBasis::VerdunstungBenetzung(double E)
{
    fBenetzNeu = fBenetz - E;
    if (fBenetzNeu < 0.0)
        fBenetzNeu = 0.0;
    fSumVBen += fBenetz - fBenetzNeu;
}

// The fill is a fraction of VMULD and decays exponentially, so it never drops below zero. With fK
// 0.4, VMULD 2.0, fill 0.5 and E 1.0 the new fill is 0.5 * exp(-0.4) = 0.335, and about 0.33 is
// added to the sum as (0.5 - 0.335) * 2.0.
void CAbflBildParamBasis::VerdunstungMulde(double E)
{
    fMuldFuellNeu = fMuldFuell * AbpExp(-fK * E);
    fSumVMuld += (fMuldFuell - fMuldFuellNeu) * VMULD;
}

// Fills the wetting store up to VBEN and returns the rain left over. With VBEN 0.5, 0.3 stored and
// N 1.0, the store takes 0.2 and 0.8 is returned. The result is meant as input in the same unit as
// N.
double CAbflBildParamBasis::Benetzung(double N)
{
    if (fBenetz < VBEN) {
        fBenetzNeu = N + fBenetz;
        if (fBenetzNeu > VBEN)
            fBenetzNeu = VBEN;
        double neff = N - (fBenetzNeu - fBenetz);
        // When the store swallows all the rain, the subtraction can leave a tiny rounding residue,
        // even a negative one; it is cut to zero so that it does not count as rain.
        return neff < 1e-7 ? 0.0 : neff;
    }
    // A full store passes the rain on unchanged, yet the new level must still be set, or a value
    // from an earlier step would remain.
    fBenetzNeu = fBenetz;
    return N;
}

// The empty part of the store shrinks exponentially with R, so the fill approaches 1.0 without
// passing it. From an empty store with fK 0.4, VMULD 2.0, PSIE 0.9 and R 1.0, the fill becomes
// 0.330, which holds 0.659; the remaining 0.341 times 0.9 gives 0.307.
double CAbflBildParamBasis::MuldenFuellung(double R)
{
    fMuldFuellNeu = 1.0 - (1.0 - fMuldFuell) * AbpExp(-fK * R);
    // For a small R on an empty store the bracket comes to about PSINULL * R, which is why fK
    // contains 1 - PSINULL. With VMULD 0.0 it is simply R.
    return (R - (fMuldFuellNeu - fMuldFuell) * VMULD) * PSIE;
}

// ---- Run ----

void CAbflBildParamBasis::InitSimulation()
{
    CObjekt::InitSimulation();
    // Under host 8 the load vectors keep their size and contents from before the run.
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    // Derives fK again, since coefficients may have been changed without it since the last run.
    BerechneKoeffizienten();
    LoescheErgebnisse();
    fAnfangsVolumen = 0.0;
    fVorlaufNetto = 0.0;
    fVorlaufBrutto = 0.0;
    // Must run per simulation, as the number of yearly slots depends on the model's start and end
    // dates.
    InitVorlauf();
}

// Empties stores and balance sums and withdraws bErgebnisse, so that the results table shows its
// "not calculated" text until SimEnde.
void CAbflBildParamBasis::LoescheErgebnisse()
{
    fMuldFuell = fMuldFuellNeu = 0.0;
    fBenetz = fBenetzNeu = 0.0;
    fSumRegenBrutto = fSumRegenNetto = 0.0;
    fSumVBen = fSumVMuld = fSumVDauer = 0.0;
    fRegen = fRegenNetto = 0.0;
    bErgebnisse = 0;
}

// The end volume must be set before Fehler, which subtracts it. It holds the water left in the
// wetting store, taken from the level of the last step.
void CAbflBildParamBasis::SimEnde()
{
    fEndVolumen = fBenetzNeu;
    bErgebnisse = 1;
    Fehler();
}

// What remains of the gross rain after net rain, losses and end volume is the balance error.
// fFehlerProz is a fraction, not a percentage; the table multiplies it by 100. Without rain it is
// 0.0, which avoids a division by zero.
void CAbflBildParamBasis::Fehler()
{
    fFehlerAbs = fSumRegenBrutto - fSumRegenNetto - fSumVBen - fSumVMuld - fSumVDauer - fEndVolumen;
    fFehlerProz = fSumRegenBrutto > 0.0 ? fFehlerAbs / fSumRegenBrutto : 0.0;
}

// Falls back to 5 when the object belongs to no model.
int CAbflBildParamBasis::Zeitschritt() const
{
    return pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 5;
}

// Counts calendar years touched, both ends included: a run from 2001 to 2003 gives 3, even if it
// starts late in 2001. An end before the start gives 0, which keeps the cast to size_t in
// InitVorlauf valid.
int CAbflBildParamBasis::AnzahlSimJahre() const
{
    if (!pTarveloObjekt)
        return 0;
    int n = pTarveloObjekt->cEnde.year() - pTarveloObjekt->cBeginn.year() + 1;
    return n > 0 ? n : 0;
}

// ---- Pre-run record ----

void CAbflBildParamBasis::InitVorlauf()
{
    // One slot per simulated year, preset to 500.0, the same value LeseVorlauf falls back to for
    // an unusable sum.
    int n = AnzahlSimJahre();
    cJahrBrutto.assign(static_cast<size_t>(n), 500.0);
    cJahrNetto.assign(static_cast<size_t>(n), 500.0);
}

// Stores the running pre-run sums under year index i, counted from 0; an index outside the
// simulated years is ignored.
void CAbflBildParamBasis::SetzeVorlaufJahr(int i)
{
    if (i < 0 || i >= static_cast<int>(cJahrNetto.size()))
        return;
    cJahrNetto[static_cast<size_t>(i)] = fVorlaufNetto;
    cJahrBrutto[static_cast<size_t>(i)] = fVorlaufBrutto;
}

// Writes one pre-run record, dated with the year before the current date, or 0 without a date. The
// gross value is the running sum, while the net value comes from slot i and is 0.0 if that slot
// does not exist.
void CAbflBildParamBasis::SchreibeVorlauf(UxCSVOutput& out, int p, int q, int i)
{
    int jahr = 0;
    if (pTarveloObjekt && pTarveloObjekt->pAktDatum && pTarveloObjekt->pAktDatum->year() > 0)
        jahr = pTarveloObjekt->pAktDatum->year() - 1;
    double netto = (i >= 0 && i < static_cast<int>(cJahrNetto.size())) ? cJahrNetto[static_cast<size_t>(i)] : 0.0;
    try {
        out << "ABFUN_VORLAUF";
        out << sNameIntern;
        out << jahr;
        out << p;
        out << q;
        out << fVorlaufBrutto;
        out << netto;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The running sums start again from zero after the record, also when writing it failed.
    fVorlaufNetto = 0.0;
    fVorlaufBrutto = 0.0;
}

// Starts at the year, so the keyword and the name that SchreibeVorlauf puts before it must already
// have been consumed. The values are held in locals, so a broken record leaves the yearly slots
// untouched.
void CAbflBildParamBasis::LeseVorlauf(UxCSVInput& in)
{
    int jahr = 0, p = 0, q = 0;
    double brutto = 0.0, netto = 0.0;
    try {
        in >> &jahr;
        in >> &p;
        in >> &q;
        in >> &brutto;
        in >> &netto;
        in.nextline();
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    // The slot is the distance to the model's first year: a record for 2003 in a run starting in
    // 2001 goes to slot 2. Years outside the run are dropped, and p must be positive as it is the
    // divisor below.
    int erstes = pTarveloObjekt ? pTarveloObjekt->cBeginn.year() : 0;
    int index = jahr - erstes;
    if (p <= 0 || index < 0 || index >= static_cast<int>(cJahrNetto.size()))
        return;
    // Written as a negated comparison so that NaN is rejected along with zero and negative sums;
    // the user is told and 500.0 is used.
    auto setze = [](double& ziel, double wert) {
        // A sum that overflowed the scaling to the whole year is no rain sum either.
        if (!(wert > 0.0) || !std::isfinite(wert)) {
            AfxMessageBox(Text(5147), MB_OK | MB_ICONINFORMATION);
            wert = 500.0;
        }
        ziel = wert;
    };
    // Scales the sum from p to q: 200.0 with p 100 and q 365 becomes 730.0. The product is formed
    // in double, so no integer division takes place.
    setze(cJahrBrutto[static_cast<size_t>(index)], q * brutto / p);
    setze(cJahrNetto[static_cast<size_t>(index)], q * netto / p);
}

// ---- Check ----

int CAbflBildParamBasis::CheckData(int a)
{
    CObjekt::CheckData(a);
    // Only internal copies need their rain and evaporation links, and not under the Pelvar host; a
    // missing link aborts the check with an exception naming the object.
    if (!CTarveloObjekt::IsPelvarBasis() && bIntern) {
        if (!pRegenMD)
            throw CFehler(static_cast<UINT>(a), FEHLER_MODELL, 5005, sName);
        if (!pVerdunstung)
            throw CFehler(static_cast<UINT>(a), FEHLER_MODELL, 5006, sName);
    }
    // This is a question rather than an error: OK raises PSIE to 1.0, any other answer keeps it.
    // fK does not depend on PSIE and needs no update.
    if (CTarveloObjekt::bNatur && PSIE < 1.0 && pTarveloObjekt && pTarveloObjekt->bPlanungshinweise) {
        platform::HintBoxRequest r;
        r.templateId = 9601;
        r.textId = 5523;
        r.text = Text(5523);
        r.style = MB_OKCANCEL;
        r.owner = AfxGetMainWnd();
        platform::HintBoxResult antwort = platform::ShowHintBox(r);
        // Turns the hints off for the whole model, independently of the answer given.
        if (antwort.dontShowAgain)
            pTarveloObjekt->bPlanungshinweise = 0;
        if (antwort.answer == IDOK)
            PSIE = 1.0;
    }
    return 1;
}

// ---- CSV records ----

void CAbflBildParamBasis::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    CObjekt::SchreibeObjektKopf(out, modus);
    // One caption over each value the base writes: the planning hosts' record holds PSIE alone.
    try {
        // The captions must stay in the order in which SchreibeBasisTeil writes the values: three
        // names, VBEN, VMULD, PSINULL, PSIE, event flag.
        if (CTarveloObjekt::IsTarvBasis()) {
            for (UINT id : {1788u, 1791u, 1879u, 1938u, 1946u, 1821u, 1822u})
                out << Text(id);
            out << UxString("Ereignis");
        } else {
            out << Text(1822u);
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Captions for the tail values of SchreibeAnhang, in the same order. The Tarv host has these
// values in the base part already and gets no tail.
void CAbflBildParamBasis::SchreibeAnhangKopf(UxCSVOutput& out)
{
    if (CTarveloObjekt::IsTarvBasis())
        return;
    try {
        out << Text(1821u) << Text(1946u) << Text(1938u) << UxString("Ereignis");
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// LeseBasisTeil reads these fields back in the same order, so a change here needs the same change
// there and in the caption row.
void CAbflBildParamBasis::SchreibeBasisTeil(UxCSVOutput& out)
{
    CObjekt::SchreibeObjekt(out, 0);
    try {
        if (CTarveloObjekt::IsTarvBasis()) {
            out << sNameVerdunstung;
            out << sNameRS;
            out << sNameStoffRW;
            out << VBEN;
            out << VMULD;
            out << PSINULL;
            out << PSIE;
            out << BEREIGNIS;
        } else {
            out << PSIE;
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// The planning hosts' record carries only PSIE of the coefficients; the others follow at
// the end of the record so that readers of the original layout still find theirs.
void CAbflBildParamBasis::SchreibeAnhang(UxCSVOutput& out)
{
    if (CTarveloObjekt::IsTarvBasis())
        return;
    try {
        out << PSINULL;
        out << VMULD;
        out << VBEN;
        out << BEREIGNIS;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAbflBildParamBasis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    // The caption row is written once, ahead of the first record, and the flag is then cleared.
    if (bAusgabeKopf) {
        SchreibeSatzKopf(out, modus, {});
        SetAusgabeKopf(0);
    }
    SchreibeSatz(out, {});
}

// Builds the caption row in the sequence SchreibeSatz uses for values: base part, the caller's own
// columns, tail. An empty function means no own columns.
void CAbflBildParamBasis::SchreibeSatzKopf(UxCSVOutput& out, int modus, const std::function<void()>& spalten)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The qualified call pins this class's base captions, so an override cannot add its columns
    // here a second time besides those from spalten.
    CAbflBildParamBasis::SchreibeObjektKopf(out, modus);
    try {
        if (spalten)
            spalten();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeAnhangKopf(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Writes a full record, with the caller's own fields between base part and tail. Each part catches
// its own write failure and reports it through SchreibFehler.
void CAbflBildParamBasis::SchreibeSatz(UxCSVOutput& out, const std::function<void()>& eigene)
{
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeBasisTeil(out);
    if (eigene) {
        try {
            eigene();
        } catch (UxCSVOutput::Failure&) {
            SchreibFehler(out);
        }
    }
    SchreibeAnhang(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// The coefficients come in another order here than in the normal record: PSINULL, PSIE, VMULD,
// VBEN. Fields of the caller follow through weitere, inside the same failure handling.
void CAbflBildParamBasis::LeseZuzerSatz(UxCSVInput& in, const std::function<void()>& weitere)
{
    try {
        in >> sName;
        in >> &PSINULL;
        in >> &PSIE;
        in >> &VMULD;
        in >> &VBEN;
        if (weitere)
            weitere();
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // This record carries no pollutant parameter, so its name is derived: "A" gives "STOFFRW_A".
    sNameStoffRW = UxString("STOFFRW_") + sName;
    BerechneKoeffizienten();
}

// Reads a fixed-column line: a 40-character name, then VBEN, PSINULL, PSIE and VMULD, 6 characters
// wide each, with one character between columns that is read and dropped. The trimmed name is
// returned, not stored, and fK is not renewed, so both are left to the caller.
UxString CAbflBildParamBasis::LeseFortranSatz(UxFortranInput& in)
{
    UxString name;
    char c = 0;
    try {
        in.readftn(name, 40);
        in.readftn(c);
        in.readftn(&VBEN, 6, 0);
        in.readftn(c);
        in.readftn(&PSINULL, 6, 0);
        in.readftn(c);
        in.readftn(&PSIE, 6, 0);
        in.readftn(c);
        in.readftn(&VMULD, 6, 0);
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064, static_cast<int>(in.lineNumber()));
    }
    name.Trim();
    return name;
}

bool CAbflBildParamBasis::LeseBasisTeil(UxCSVInput& in)
{
    bool ok = true;
    // Set to true only once the name field has really been read, so a record that breaks off
    // earlier still gets the derived name.
    bStoffRWGelesen = false;
    try {
        in >> sName;
        in >> sKommentar;
        // Line breaks in the comment are held as ",_" in the record and restored here.
        sKommentar.Replace(",_", "\n");
        if (CTarveloObjekt::IsTarvBasis()) {
            in >> sNameVerdunstung;
            in >> sNameRS;
            in >> sNameStoffRW;
            bStoffRWGelesen = true;
            in >> &VBEN;
            in >> &VMULD;
            in >> &PSINULL;
            in >> &PSIE;
            in >> &BEREIGNIS;
        } else {
            in >> &PSIE;
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        ok = false;
    }
    // Has to follow the reading of sName, from which the default name is built.
    StoffRWNachLesen(UxString("STOFFRW_") + sName);
    BerechneKoeffizienten();
    return ok;
}

// Takes the default only if the record had no pollutant field; a field that was present but empty
// stays empty.
void CAbflBildParamBasis::StoffRWNachLesen(const UxString& vorgabe)
{
    if (!bStoffRWGelesen)
        sNameStoffRW = vorgabe;
}

void CAbflBildParamBasis::LeseAnhang(UxCSVInput& in)
{
    if (CTarveloObjekt::IsTarvBasis())
        return;
    double psiA = PSINULL, vMuld = VMULD, vBen = VBEN, ereignis = BEREIGNIS;
    if (!abp::LeseOptional(in, psiA))
        return;
    PSINULL = psiA;
    if (abp::LeseOptional(in, vMuld)) {
        VMULD = vMuld;
        if (abp::LeseOptional(in, vBen)) {
            VBEN = vBen;
            if (abp::LeseOptional(in, ereignis))
                BEREIGNIS = ereignis != 0.0 ? 1 : 0;
        }
    }
    BerechneKoeffizienten();
}

void CAbflBildParamBasis::LeseObjekt(UxCSVInput& in, double)
{
    // After a failed base part the position in the record is unknown, so the tail is not
    // attempted.
    if (LeseBasisTeil(in))
        LeseAnhang(in);
    BerechneKoeffizienten();
}

// Lays out a subtable row: the CObjekt fields, the marker column, then the fields of
// ErzeugeDBFelder, which begin with the CObjekt fields again. The write and read methods below
// count through the same layout.
void CAbflBildParamBasis::ErzeugeDBFelderUntertabelle(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_ABP", DBFELD_INT, 10);
    CAbflBildParamBasis::ErzeugeDBFelder(liste);
}

// n is the number of the last field used, so the marker goes to n + 1 and the remaining fields
// follow it. A null list writes nothing but still advances the count.
int CAbflBildParamBasis::SchreibeDBFelderUntertabelle(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (liste)
        liste->SetValue(UxString("Untertabelle_ABP"), 2806, n + 1);
    return CAbflBildParamBasis::SchreibeDBFelder(liste, n + 1);
}

int CAbflBildParamBasis::LeseDBFelderUntertabelle(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    // The extra 1 steps over the marker column, whose value is not needed.
    return CAbflBildParamBasis::LeseDBFelder(liste, n + 1);
}

// ---- Archive ----

void CAbflBildParamBasis::Serialize(CArchive& ar)
{
    // An archive has no field names, so the two branches must match in order, type and version
    // conditions. A new field belongs at the end of both, behind a check of the file version.
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << PSINULL << PSIE << VMULD << VBEN << fSumRegenBrutto << fSumRegenNetto;
        // Two places in the layout without a member behind them; the loading branch reads them
        // into leer to stay in step.
        ar << 0.0 << 0.0;
        ar << fSumVBen << fSumVMuld;
        ar << BEREIGNIS;
        ar << static_cast<const CString&>(sNameRS) << static_cast<const CString&>(sNameVerdunstung)
           << static_cast<const CString&>(sNameStoffRW);
        if (CheckVersionsNummer(v, 3.005))
            ar << bErgebnisse;
        if (CheckVersionsNummer(v, 3.519))
            ar << fSumVDauer << fSkalierung;
        if (CheckVersionsNummer(v, 3.603))
            ar << fAnfangsVolumen << fEndVolumen;
        if (v > 3.754)
            ar << ProzVerd << ProzVers << ProzQab;
        return;
    }
    double leer = 0.0;
    // The strings are stored in CString form, so they are read into CString temporaries and then
    // assigned.
    CString rs, verd, stoff;
    ar >> PSINULL >> PSIE >> VMULD >> VBEN >> fSumRegenBrutto >> fSumRegenNetto;
    ar >> leer >> leer;
    ar >> fSumVBen >> fSumVMuld;
    ar >> BEREIGNIS;
    ar >> rs >> verd >> stoff;
    sNameRS = rs;
    sNameVerdunstung = verd;
    sNameStoffRW = stoff;
    if (CheckVersionsNummer(v, 3.005))
        ar >> bErgebnisse;
    if (CheckVersionsNummer(v, 3.519))
        ar >> fSumVDauer >> fSkalierung;
    if (CheckVersionsNummer(v, 3.603))
        ar >> fAnfangsVolumen >> fEndVolumen;
    if (v > 3.754)
        ar >> ProzVerd >> ProzVers >> ProzQab;
    if (v > 3.477)
        fSkalierung = 1.0;
    // fK is not part of the archive and has to be derived from the loaded values.
    BerechneKoeffizienten();
}

// ---- Database fields ----

void CAbflBildParamBasis::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    // Host 6 works with the three balance shares instead of the coefficients, so its table has 3
    // fields here and the others 5. SchreibeDBFelder and LeseDBFelder number the fields in this
    // order.
    if (iCallingProgramm_g == 6) {
        liste->AddFeld("ProzVerd", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("ProzVers", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("ProzQab", DBFELD_DOUBLE, 10, 3);
    } else {
        liste->AddFeld("PSINULL", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("PSIE", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("VMULD", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("VBEN", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("BEREIGNIS", DBFELD_BOOL, 1);
    }
}

int CAbflBildParamBasis::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    // Even without a list the count moves on by the number of fields, so a caller that numbers on
    // from the result stays correct.
    if (!liste)
        return n + (iCallingProgramm_g == 6 ? 3 : 5);
    if (iCallingProgramm_g == 6) {
        liste->SetValue(UxString("ProzVerd"), ProzVerd, n + 1);
        liste->SetValue(UxString("ProzVers"), ProzVers, n + 2);
        liste->SetValue(UxString("ProzQab"), ProzQab, n + 3);
        return n + 3;
    }
    liste->SetValue(UxString("PSINULL"), PSINULL, n + 1);
    liste->SetValue(UxString("PSIE"), PSIE, n + 2);
    liste->SetValue(UxString("VMULD"), VMULD, n + 3);
    liste->SetValue(UxString("VBEN"), VBEN, n + 4);
    liste->SetValue(UxString("BEREIGNIS"), BEREIGNIS != 0, n + 5);
    return n + 5;
}

// Host 6 reads back the shares it writes; the others the coefficients.
int CAbflBildParamBasis::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n + (iCallingProgramm_g == 6 ? 3 : 5);
    if (iCallingProgramm_g == 6) {
        liste->GetValue(UxString("ProzVerd"), ProzVerd, n + 1);
        liste->GetValue(UxString("ProzVers"), ProzVers, n + 2);
        liste->GetValue(UxString("ProzQab"), ProzQab, n + 3);
        BerechneKoeffizienten();
        return n + 3;
    }
    liste->GetValue(UxString("PSINULL"), PSINULL, n + 1);
    liste->GetValue(UxString("PSIE"), PSIE, n + 2);
    liste->GetValue(UxString("VMULD"), VMULD, n + 3);
    liste->GetValue(UxString("VBEN"), VBEN, n + 4);
    liste->GetValueb(UxString("BEREIGNIS"), BEREIGNIS, n + 5);
    BerechneKoeffizienten();
    return n + 5;
}

// ---- Tables ----

int CAbflBildParamBasis::GetTabellenTyp(int tabelle)
{
    // Translates a table index into a content type, 0 for parameters and 1 for the rain balance;
    // -1 means the host has no such table. Hosts other than Pelvar and Tarv get the index back
    // unchanged.
    if (CTarveloObjekt::IsPelvarBasis())
        return tabelle == 0 ? 0 : -1;
    if (CTarveloObjekt::IsTarvBasis())
        return (tabelle == 0 || tabelle == 1) ? tabelle : -1;
    return tabelle;
}

UxString CAbflBildParamBasis::GetTabellenText(int tabelle, int spalte)
{
    int typ = GetTabellenTyp(tabelle);
    if (CTarveloObjekt::IsPelvarBasis()) {
        if (typ != 0)
            return UxString();
        switch (spalte) {
        case 0:
            return sName;
        case 1:
            return abp::Zahl("%7.2lf", PSIE);
        case 2: {
            UxString k = sKommentar;
            // A table cell has one line, so a "\r\n" in the comment turns into ", ".
            k.Replace('\r', ',');
            k.Replace('\n', ' ');
            return k;
        }
        default:
            return Text(1161);
        }
    }
    if (typ == 0) {
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameIntern;
        case 2: return abp::Zahl("%7.2lf", VBEN);
        case 3: return abp::Zahl("%7.2lf", VMULD);
        case 4: return abp::Zahl("%7.2lf", PSINULL);
        case 5: return abp::Zahl("%7.2lf", PSIE);
        case 6: return sNameRS;
        case 7: return sNameKBZ;
        case 8: return sNameVerdunstung;
        case 9: return sNameStoffRW;
        default: return Text(1161);
        }
    }
    if (typ == 1) {
        if (spalte == 0)
            return sName;
        // The range check protects the index into the array of 11 values below.
        if (spalte < 0 || spalte > 10)
            return Text(1161);
        if (!bErgebnisse)
            return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : Text(1802);
        double f = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        // The position in the array is the column number, in the order of the balance columns set
        // up in InitTabellen. Entry 0 only fills the place of the name column.
        double werte[] = {0.0, fSumRegenBrutto, fSumRegenNetto, fSumVMuld, fSumVBen, fSumVDauer,
                          fSumVBen + fSumVMuld + fSumVDauer, getSumSicker(), fEndVolumen, fFehlerAbs,
                          fFehlerProz * 100.0};
        return abp::Zahl("%7.2lf", werte[spalte] * f);
    }
    return UxString();
}

// Returns 1 if the cell was taken over and 0 if it was refused, in which case nothing changes.
// Only the parameter table can be edited, and not under the Pelvar host.
int CAbflBildParamBasis::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (CTarveloObjekt::IsPelvarBasis() || GetTabellenTyp(tabelle) != 0)
        return 0;
    if (spalte == 0) {
        setName(text);
        return 1;
    }
    // Indexed by column; columns 0 and 1 have no number behind them, and the check below keeps
    // them from being dereferenced.
    double* ziel[] = {nullptr, nullptr, &VBEN, &VMULD, &PSINULL, &PSIE};
    if (spalte < 2 || spalte > 5)
        return 0;
    std::optional<double> v = platform::ParseDouble(text.str());
    if (!v)
        return 0;
    *ziel[spalte] = *v;
    BerechneKoeffizienten();
    return 1;
}

// Under the Pelvar host the two tables are balances: index 0 becomes type 2 in millimetres, index
// 1 type 3 in percent, as BilanzTabellenText expects them.
int CAbflBildParamBasis::TabellenTypEigene(int tabelle)
{
    if (CTarveloObjekt::IsPelvarBasis())
        return tabelle == 0 ? 2 : tabelle == 1 ? 3 : -1;
    return CAbflBildParamBasis::GetTabellenTyp(tabelle);
}

// Returns false for other types and leaves text alone, so the caller can fill the cell itself.
bool CAbflBildParamBasis::BilanzTabellenText(int typ, int spalte, UxString& text)
{
    if (typ == 2)
        text = GetTabellenTextWMMM(spalte);
    else if (typ == 3)
        text = GetTabellenTextWMPROZ(spalte);
    else
        return false;
    return true;
}

// The columns must stay in the order that SetzeKennwertSpalten defines.
UxString CAbflBildParamBasis::KennwertText(int spalte)
{
    switch (spalte) {
    case 0: return sName;
    case 1: return abp::Zahl("%7.2lf", VBEN);
    case 2: return abp::Zahl("%7.2lf", VMULD);
    case 3: return abp::Zahl("%7.2lf", PSINULL);
    case 4: return abp::Zahl("%7.2lf", PSIE);
    case 5: return sNameRS;
    case 6: return sNameVerdunstung;
    case 7: return sNameStoffRW;
    default: return Text(1161);
    }
}

void CAbflBildParamBasis::SetzeKennwertSpalten(CListenInfo* info, int tabelle)
{
    info->InitTabellenFelder(tabelle, 8, 7000, 0, 1);
    CFeldInfo daten[] = {{150, 0, 1121, 1094, 1}, {80, 1, 1938, 1774, 1},  {80, 1, 1946, 1774, 1},
                         {80, 1, 1821, 7920, 1},  {80, 1, 1822, 7920, 1},  {120, 0, 1791, 1094, 0},
                         {120, 0, 1788, 1094, 0}, {120, 0, 1879, 1094, 0}};
    for (int c = 0; c < 8; ++c)
        info->SetTabellenFelder(tabelle, c, daten[c]);
}

// zahlen is indexed by column, with entry 0 unused because column 0 is the name; a null entry
// marks a column that cannot be edited. Input that is no number is refused and the old value kept.
int CAbflBildParamBasis::SetzeDatenZelle(UxString text, int tabelle, int spalte, std::initializer_list<double*> zahlen,
                                         int textSpalte, UxString* textZiel)
{
    if (CTarveloObjekt::IsPelvarBasis() || GetTabellenTyp(tabelle) != 0)
        return 0;
    if (spalte == 0) {
        setName(text);
        return 1;
    }
    if (spalte == textSpalte && textZiel) {
        *textZiel = text;
        return 1;
    }
    if (spalte < 1 || spalte >= static_cast<int>(zahlen.size()))
        return 0;
    double* ziel = zahlen.begin()[spalte];
    std::optional<double> v = platform::ParseDouble(text.Trim().str());
    if (!ziel || !v)
        return 0;
    *ziel = *v;
    BerechneKoeffizienten();
    return 1;
}

// Creates the table and database descriptions for a class and hands them back through info and db.
// Pelvar gets the two balance tables in the order TabellenTypEigene assumes; the other hosts get a
// single table filled by daten.
void CAbflBildParamBasis::InitEigeneTabellen(CListenInfo*& info, CDBFeldListe*& db, const char* klasse, UINT typ,
                                             UINT gruppe, UINT plural, int listenTyp, void (*daten)(CListenInfo*, int),
                                             void (*erzeuge)(CDBFeldListe*))
{
    if (CTarveloObjekt::IsPelvarBasis()) {
        info = new CListenInfo(2, typ, gruppe, plural, listenTyp, 1);
        SetTabellenFelderWBMM(info, 0);
        SetTabellenFelderWBPROZ(info, 1);
    } else {
        info = new CListenInfo(1, typ, gruppe, plural, listenTyp, 1);
        daten(info, 0);
    }
    info->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    db = new CDBFeldListe(typ, listenTyp);
    CTarveloObjekt::ListDBListe.push_back(db);
    erzeuge(db);
}

// Adjusts the units of the rain and store columns to the model's balance period. It needs the
// descriptions from InitTabellen and applies to the balance table only.
void CAbflBildParamBasis::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model || GetTabellenTyp(tabelle) != 1 || CTarveloObjekt::IsPelvarBasis())
        return;
    for (int c = 1; c <= 4; ++c)
        pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum, 1);
}

// The four value columns match the entries 1 to 4 in GetTabellenTextWMMM.
void CAbflBildParamBasis::SetTabellenFelderWBMM(CListenInfo* info, int t)
{
    info->InitTabellenFelder(t, 5, 7912, 2, 1);
    CFeldInfo name(120, 0, 1121, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    UINT titel[] = {7904, 1788, 7914, 7915};
    for (int c = 0; c < 4; ++c) {
        CFeldInfo f(120, 1, titel[c], 1774, 1);
        info->SetTabellenFelder(t, c + 1, f);
    }
}

void CAbflBildParamBasis::SetTabellenFelderWBPROZ(CListenInfo* info, int t)
{
    info->InitTabellenFelder(t, 5, 7913, 3, 1);
    CFeldInfo name(120, 0, 1121, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    UINT titel[] = {7904, 1788, 7914, 7915};
    for (int c = 0; c < 4; ++c) {
        CFeldInfo f(120, 1, titel[c], 7926, 1);
        info->SetTabellenFelder(t, c + 1, f);
    }
}

// Turns the percentages into depths of the yearly rain: with 800 and ProzVerd 12 the cell shows
// 96. Without a model the rain, and so each depth, is 0.
UxString CAbflBildParamBasis::GetTabellenTextWMMM(int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte < 0)
        return UxString(" 0");
    const double hN = pTarveloObjekt ? pTarveloObjekt->GetJahresNiederschlag() : 0.0;
    double werte[] = {0.0, hN, hN * ProzVerd * 0.01, hN * ProzVers * 0.01, hN * ProzQab * 0.01};
    if (spalte > 4)
        return Text(1161);
    return abp::Zahl("%10.0lf", werte[spalte]);
}

// The rain column is the reference for the others and therefore fixed at 100.
UxString CAbflBildParamBasis::GetTabellenTextWMPROZ(int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte < 0)
        return UxString(" 0.0");
    double werte[] = {0.0, 100.0, ProzVerd, ProzVers, ProzQab};
    if (spalte > 4)
        return Text(1161);
    return abp::Zahl("%10.1lf", werte[spalte]);
}

// Does its work once, as later calls find pListenInfo set; the host in force at the first call
// thus decides the layout.
void CAbflBildParamBasis::InitTabellen()
{
    if (pListenInfo)
        return;
    if (CTarveloObjekt::IsPelvarBasis()) {
        pListenInfo = new CListenInfo(1, 2806, 1007, 8021, 20, 1);
        pListenInfo->InitTabellenFelder(0, 3, 7000, 0, 1);
        CFeldInfo name(150, 0, 1121, 1094, 1);
        CFeldInfo psiE(80, 1, 1822, 7920, 1);
        CFeldInfo kommentar(300, 0, 1730, 1094, 1);
        pListenInfo->SetTabellenFelder(0, 0, name);
        pListenInfo->SetTabellenFelder(0, 1, psiE);
        pListenInfo->SetTabellenFelder(0, 2, kommentar);
    } else {
        pListenInfo = new CListenInfo(2, 2806, 1007, 8021, 20, 1);
        pListenInfo->InitTabellenFelder(0, 10, 7000, 0, 1);
        // Ten columns in the order of the type 0 cells in GetTabellenText; SetTabellenText relies
        // on columns 2 to 5 being the coefficients.
        CFeldInfo daten[] = {
            {150, 0, 1121, 1094, 1}, {100, 0, 7901, 1094, 0}, {80, 1, 1938, 1774, 1}, {80, 1, 1946, 1774, 1},
            {80, 1, 1821, 7920, 1},  {80, 1, 1822, 7920, 1},  {120, 0, 1791, 1094, 1}, {120, 0, 7902, 1094, 0},
            {120, 0, 1788, 1094, 0}, {120, 0, 1879, 1094, 0}};
        for (int c = 0; c < 10; ++c)
            pListenInfo->SetTabellenFelder(0, c, daten[c]);
        pListenInfo->InitTabellenFelder(1, 11, 7903, 1, 1);
        CFeldInfo bilanz[] = {
            {150, 0, 1121, 1094, 1}, {100, 1, 7904, 1774, 1}, {100, 1, 7905, 1774, 1}, {100, 1, 1946, 1774, 1},
            {100, 1, 1938, 1774, 1}, {100, 1, 7906, 1774, 1}, {100, 1, 7907, 1774, 1}, {100, 1, 7908, 1774, 1},
            {100, 1, 7909, 1774, 0}, {100, 1, 7910, 1774, 0}, {100, 1, 7911, 7921, 0}};
        for (int c = 0; c < 11; ++c)
            pListenInfo->SetTabellenFelder(1, c, bilanz[c]);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbflBildParamBasis");
    pDBFeldListe = new CDBFeldListe(2806, 20);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Takes the names from the linked rain object; without a link the present names are kept.
void CAbflBildParamBasis::KBZ()
{
    if (!pRegenMD)
        return;
    sNameKBZ = pRegenMD->getKBZ();
    sNameRS = pRegenMD->getName();
}

CDib* CAbflBildParamBasis::GetBitmapEinzel() KLASSEN_BILD(9151)

CDib* CAbflBildParamBasis::GetBitmapGruppe() KLASSEN_BILD(9047)
