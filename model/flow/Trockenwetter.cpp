/*
 * Feeds dry-weather flow and its loads into a target element. The flow has two parts: Qs24,
 * derived from inhabitants and water consumption and varied by a daily pattern, and the constant
 * Qf24, each with its own concentration set. Names come in from an archive, CSV line, database
 * record or table cell; Zuordnen turns them into pointers, and BerechneVolumenEtc then derives the
 * flows. For a run, CheckData relies on those pointers, InitSimulation sizes the arrays, Abfluss
 * and Fracht work step by step, and SimEnde closes the balance. Flows are held in m³/s, while the
 * tables and the outside format use l/s.
 */
#include "model/flow/Trockenwetter.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/objects/SatzImKonstruktor.h"
#include "platform/Number.h"
#include "model/objects/InModellListe.h"

#include <algorithm>
#include <cstdio>

using knoten::Text;

IMPLEMENT_SERIAL(CTrockenwetter, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CTrockenwetter)

using knoten::Zahl;

namespace {

// Litres per day into m³/s.
constexpr double L_PRO_TAG_IN_M3S = 1.1574074074074074e-08;

} // namespace

CTrockenwetter::CTrockenwetter() : CAbfluss()
{
    CTrockenwetter::Init1();
}

CTrockenwetter::CTrockenwetter(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Listen(model);
    CTrockenwetter::Init1();
}

CTrockenwetter::CTrockenwetter(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CAbfluss(model)
{
    Listen(model);
    CTrockenwetter::Init1();
    // Read after Init1, so that fields the record does not carry keep their defaults.
    LeseSatzImKonstruktor(*this, in, format, version);
}

CTrockenwetter::CTrockenwetter(CTarveloObjekt* model, CTrockenwetter* quelle) : CAbfluss(model, quelle)
{
    Listen(model);
    CTrockenwetter::Init1();
    // Copied after Init1, which would otherwise overwrite the copied values with defaults.
    operator=(quelle);
}

CTrockenwetter::~CTrockenwetter()
{
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::TrockenwetterListe);
}

void CTrockenwetter::Listen(CTarveloObjekt* model)
{
    modellliste::Eintragen(this, model, &CTarveloObjekt::TrockenwetterListe);
}

// Starts with the area, the inhabitants and Qs24 all set to be derived automatically. The slot
// indices begin at -1, which the concentration code and the check both take as no slot found.
void CTrockenwetter::Init1()
{
    // The model's table set-up does not know this class: its descriptors are made here.
    InitTabellen();
    sTypName = Text(2877);
    sKurzName = Text(4071);
    iTyp = TYP_TROCKENWETTER;
    iImageID = 103;
    bAusgabeZulauf = 0;
    fQf24 = fQs24 = 0.0;
    fWasserverbrauch = 130.0;
    fEinwohner = 0.0;
    fFlaecheGebiet = 0.0;
    fEinwohnerDichte = 50.0;
    fQAktuell = fQt24 = fQrT24 = fQtx = fQsx = fQm = fX = 0.0;
    fFWZuschlag = 0.0;
    bEwAuto = bWvAuto = bFlaecheAuto = 1;
    iFWTyp = 0;
    fKapazKlaeranl = 2.0;
    // This factor stays in force as long as the element has no pattern, so Qs24 then runs evenly.
    fFaktorGang = 1.0;
    iSteuerStoffgroesse = 0;
    pGebiet = nullptr;
    pStoffTW = pStoffTWFremd = nullptr;
    iIndexAlk = iIndexCt = -1;
    bLageVomGebiet = 0;
    CObjektMitGanglinie::Init1();
}

// Takes over the names of the concentration sets but not the pointers pStoffTW and pStoffTWFremd
// or the slot indices. Zuordnen has to run on the copy before these are used.
CTrockenwetter& CTrockenwetter::operator=(CTrockenwetter* q)
{
    if (!q || q == this)
        return *this;
    fX = q->fX;
    fQm = q->fQm;
    fQAktuell = q->fQAktuell;
    fQs24 = q->fQs24;
    fQt24 = q->fQt24;
    fQf24 = q->fQf24;
    fQsx = q->fQsx;
    fQtx = q->fQtx;
    fQrT24 = q->fQrT24;
    fEinwohner = q->fEinwohner;
    fWasserverbrauch = q->fWasserverbrauch;
    fFlaecheGebiet = q->fFlaecheGebiet;
    fEinwohnerDichte = q->fEinwohnerDichte;
    fFWZuschlag = q->fFWZuschlag;
    bEwAuto = q->bEwAuto;
    bWvAuto = q->bWvAuto;
    bFlaecheAuto = q->bFlaecheAuto;
    iFWTyp = q->iFWTyp;
    iSteuerStoffgroesse = q->iSteuerStoffgroesse;
    sNameGebiet = q->sNameGebiet;
    sBeschreibung = q->sBeschreibung;
    sNameStoffTW = q->sNameStoffTW;
    sNameStoffTWFremd = q->sNameStoffTWFremd;
    CAbfluss::operator=(static_cast<CAbfluss*>(q));
    CObjektMitGanglinie::operator=(static_cast<CObjektMitGanglinie*>(q));
    return *this;
}

void CTrockenwetter::Kopiere(CObjekt* quelle)
{
    // The cast below is valid only for an object of this class or one derived from it; anything
    // else, null included, is ignored.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CTrockenwetter*>(quelle));
}

void CTrockenwetter::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    Listen(model);
}

void CTrockenwetter::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::TrockenwetterListe);
}

int CTrockenwetter::GetDraw()
{
    return pTarveloObjekt ? pTarveloObjekt->DrawTW : 1;
}

void CTrockenwetter::Neu()
{
    CAbfluss::Neu();
    if (!pTarveloObjekt)
        return;
    CObjektListe* gebiete = pTarveloObjekt->GebietListe;
    // A new element drains into the first entry of the area list. If that entry is no flow
    // element, the cast leaves the target null.
    if (gebiete && !gebiete->IsEmpty())
        pZiel = dynamic_cast<CAbfluss*>(gebiete->GetHead());
    if (pZiel)
        sNameZiel = pZiel->getName();
    CObjektListe* tw = pTarveloObjekt->StoffTWListe;
    if (tw && !tw->IsEmpty()) {
        // Both flow parts start with the last set in the list, and their names are stored as well
        // because Zuordnen looks the sets up by name.
        pStoffTW = pStoffTWFremd = static_cast<CStoffTW*>(tw->GetTail());
        if (pStoffTW) {
            sNameStoffTW = pStoffTW->getName();
            sNameStoffTWFremd = pStoffTWFremd->getName();
        }
    }
    CObjektMitGanglinie::Neu(pTarveloObjekt);
    // While dry-weather elements are not drawn, a new one must not stay in the list of objects
    // with coordinates.
    if (!pTarveloObjekt->DrawTW && pTarveloObjekt->KoorObjektListe)
        pTarveloObjekt->KoorObjektListe->remove(this);
}

// Replaces the pointers by what the names resolve to now, so it has to run again after a name has
// changed. If the water-quality module is on and the model has no pollutants, it stops before the
// position and the base class are handled.
void CTrockenwetter::Zuordnen()
{
    if (!pTarveloObjekt)
        return;
    // A pattern name that no longer resolves leaves no pointer behind.
    CObjektMitGanglinie::Zuordnen(pTarveloObjekt);
    CObjektListe* tw = pTarveloObjekt->StoffTWListe;
    pStoffTW = tw ? static_cast<CStoffTW*>(tw->find(sNameStoffTW)) : nullptr;
    pStoffTWFremd = tw ? static_cast<CStoffTW*>(tw->find(sNameStoffTWFremd)) : nullptr;
    if (!knoten::TWIndizes(pTarveloObjekt, iIndexAlk, iIndexCt))
        return;
    if (bLageVomGebiet) {
        // The position is taken over once: clearing the mark first keeps later calls from moving
        // the element back to its area. The mark is used up even if the area is not found.
        bLageVomGebiet = 0;
        if (CObjektListe* gebiete = pTarveloObjekt->GebietListe)
            if (auto* g = dynamic_cast<CKoorObjekt*>(gebiete->find(sNameGebiet)))
                setGKK(g->getGKKRechts(), g->getGKKHoch());
    }
    CAbfluss::Zuordnen();
}

// Derives the flows in order, each step using the one before. Density 50 on an area of 10 gives
// 500 inhabitants; at 130 litres a day that is 65 m³ a day, or about 0.00075 m³/s for Qs24. A
// value whose automatic flag is 0 is left as entered and feeds the later steps.
void CTrockenwetter::BerechneVolumenEtc()
{
    if (!pTarveloObjekt)
        return;
    // The target and the pattern are read below, so the names must be resolved first.
    Zuordnen();
    if (bFlaecheAuto && pZiel)
        fFlaecheGebiet = pZiel->getFlaeche();
    if (bEwAuto)
        fEinwohner = fEinwohnerDichte * fFlaecheGebiet;
    if (bWvAuto)
        fQs24 = fEinwohner * fWasserverbrauch * L_PRO_TAG_IN_M3S;
    // For type 0 the allowance is a percentage of Qs24: 50 adds half of it. For other types it is
    // a flow in l/s, so 2 becomes 0.002 m³/s. Qs24 must be final by now.
    fQf24 = iFWTyp == 0 ? fFWZuschlag * fQs24 * 0.01 : fFWZuschlag * 0.001;
    fQt24 = fQs24 + fQf24;
    if (CGanglinie* g = getGang()) {
        // The pattern's largest factor m sets the peak: m = 1.5 gives fX = 16, and Qs24 * 24 / 16
        // is 1.5 times Qs24. If m is 0, an fX set earlier still applies; if that is 0 too, fQsx
        // stays as it was.
        const double m = g->getMaxFaktorGang();
        if (m != 0.0)
            fX = 24.0 / m;
        if (fX != 0.0)
            fQsx = fQs24 * 24.0 / fX;
    }
    fQtx = fQf24 + fQsx;
    // Only the peak of the varying part is multiplied; Qf24 enters once. With the default 2.0 this
    // is twice fQsx plus Qf24.
    fQm = fKapazKlaeranl * fQsx + fQf24;
}

// Expects Zuordnen to have run, because it judges the pointers and slot indices found there.
// Failures are thrown as CFehler with the caller's code; the one silent end is the return of 0
// when the water-quality module is on without pollutants.
int CTrockenwetter::CheckData(int code)
{
    CAbfluss::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    // Only these two kinds of element may receive dry-weather flow.
    if (!pZiel || (pZiel->isTypeOf() != TYP_GEBIET && pZiel->isTypeOf() != TYP_ABFDOK))
        throw CFehler(c, FEHLER_MODELL, 5159u, sName);
    // Concentration sets are required in these two hosts alone; elsewhere an element may run
    // without them.
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7) {
        if (!pStoffTW || !pStoffTWFremd)
            throw CFehler(c, FEHLER_MODELL, 5114u, sName);
        if (!knoten::PruefeTWIndizes(pTarveloObjekt, c, iIndexAlk, iIndexCt))
            return 0;
    }
    CObjektMitGanglinie::CheckData(code, sName);
    return 1;
}

// Returns flows in m³/s by selector 0 to 6; an unknown selector gives 0.
double CTrockenwetter::getQtwWert(int art)
{
    switch (art) {
    case 0: return fQs24;
    case 1: return fQf24;
    case 2: return fQt24;
    case 3: return fQrT24;
    case 4: return fQsx;
    case 5: return fQtx;
    case 6: return fQm;
    default: return 0.0;
    }
}

// ---- Step ----

void CTrockenwetter::InitSimulation()
{
    CAbfluss::InitSimulation();
    if (iCallingProgramm_g == 8)
        return;
    // Emptied first, so that no size or value from an earlier run survives when the model has no
    // pollutants now.
    pKonzFremd.clear();
    const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0;
    if (n > 0)
        pKonzFremd.assign(static_cast<size_t>(n), 0.0);
}

void CTrockenwetter::Abfluss()
{
    if (CGanglinie* g = getGang())
        fFaktorGang = g->getFaktorGang();
    // The pattern varies Qs24 alone. A factor of 1.5 with Qs24 = 0.002 and Qf24 = 0.001 gives
    // 0.004 m³/s.
    fQAktuell = fFaktorGang * fQs24 + fQf24;
    // The check refuses a run without a target; a step without one passes nothing on.
    if (pZiel) {
        pZiel->setQzuTW0(fQAktuell);
        pZiel->setQzuFMD0(fQf24);
    }
    // Must run before the hydrograph is written, because Fracht sets the loads and the temperature
    // that go out with this step's flow.
    if (!pFrachtZu.empty())
        Fracht();
    if (bAusgabe)
        AbflussGanglinie(fQAktuell, pFrachtAb.empty() ? nullptr : pFrachtAb.data(), fTemp);
    fSumAblauf += Zeitschritt() * fQAktuell;
}

void CTrockenwetter::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Zeitschritt();
    // The factor 0.001 is put on the flows, so it applies once to each product of flow and
    // concentration below.
    const double qs = fFaktorGang * fQs24 * 0.001;
    const double qf = fQf24 * 0.001;
    const size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pKonz.size(), pSumFZulauf.size(), pSumFAblauf.size()});
    // Both sets are evaluated anew in each step; a missing set counts as concentration 0.
    std::vector<double> konz(n, 0.0);
    knoten::TWKonzentrationen(*this, konz.data(), n, pStoffTW, iIndexAlk, iIndexCt);
    // The arrays can be shorter than the pollutant count used in InitSimulation. The buffer has to
    // hold exactly the n entries written and read here.
    if (pKonzFremd.size() != n)
        pKonzFremd.assign(n, 0.0);
    knoten::TWKonzentrationen(*this, pKonzFremd.data(), n, pStoffTWFremd, iIndexAlk, iIndexCt);
    for (size_t i = 0; i < n; ++i) {
        pKonz[i] = konz[i];
        // Mixes by load. With flows 0.003 and 0.001 and concentrations 300 and 50, the parts are
        // 0.0009 and 0.00005, together 0.00095. Nothing is held back, so the outgoing load equals
        // the incoming one.
        pFrachtZu[i] = qs * pKonz[i] + qf * pKonzFremd[i];
        pFrachtAb[i] = pFrachtZu[i];
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        const double ts = pStoffTW ? pStoffTW->getTemp() : 0.0;
        const double tf = pStoffTWFremd ? pStoffTWFremd->getTemp() : 0.0;
        const double q = fFaktorGang * fQs24;
        // Heat is temperature times flow, so fTemp becomes the flow-weighted mean: 0.003 at 18
        // degrees and 0.001 at 10 degrees give 0.064 / 0.004 = 16. Without flow it is set to -777.
        fWzu = ts * q + tf * fQf24;
        fWab = fWzu;
        fTemp = q + fQf24 > 0.0 ? fWzu / (q + fQf24) : -777.0;
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWzu;
    }
    if (pZiel)
        pZiel->setFracht(pFrachtZu.data(), fWab);
    FrachtInit();
}

// Adds to the caller's entry instead of setting it, so the loads of several elements can be
// collected in one array. That array must reach at least to index i; an index outside this
// element's own slots adds nothing.
void CTrockenwetter::getSumFQzuTW(double* summen, int i)
{
    if (summen && i >= 0 && static_cast<size_t>(i) < pSumFZulauf.size())
        summen[i] += pSumFZulauf[static_cast<size_t>(i)];
}

void CTrockenwetter::Fehler()
{
    fFehlerAbs = 0.0;
    fFehlerProz = 0.0;
}

void CTrockenwetter::SimEnde()
{
    CAbfluss::SimEnde();
    // The steps sum up only the outflow. Copying it after the base class has finished makes the
    // element's balance close, in line with the zero errors that Fehler sets.
    fSumZulauf = fSumAblauf;
    Fehler();
}

// ---- Archive and CSV ----

void CTrockenwetter::Serialize(CArchive& ar)
{
    // Fields must be stored and loaded in the same order, since the archive carries no names. A
    // new field belongs at the end, with a version test on loading so that older files can still
    // be read.
    CAbfluss::Serialize(ar);
    if (ar.IsStoring()) {
        ar << fX << fQm << fQAktuell << fQs24 << fQt24 << fQf24 << fQsx << fQtx << fQrT24 << fEinwohner
           << fWasserverbrauch << fFlaecheGebiet << fEinwohnerDichte << fFWZuschlag;
        ar << static_cast<int>(iSteuerStoffgroesse) << bEwAuto << bWvAuto << iFWTyp;
        ar << static_cast<const CString&>(sNameGebiet) << static_cast<const CString&>(sBeschreibung)
           << static_cast<const CString&>(sNameLink) << static_cast<const CString&>(sNameStoffTW);
        ar << static_cast<const CString&>(sNameStoffTWFremd);
        ar << bFlaecheAuto;
        return;
    }
    const double v = fVersionsNummerDatei_g;
    int steuer = 0;
    ar >> fX >> fQm >> fQAktuell >> fQs24 >> fQt24 >> fQf24 >> fQsx >> fQtx >> fQrT24 >> fEinwohner >>
        fWasserverbrauch >> fFlaecheGebiet >> fEinwohnerDichte >> fFWZuschlag;
    ar >> steuer >> bEwAuto >> bWvAuto >> iFWTyp;
    iSteuerStoffgroesse = static_cast<unsigned>(steuer);
    CString gebiet, beschreibung, gang, stoff;
    ar >> gebiet >> beschreibung >> gang >> stoff;
    sNameGebiet = gebiet;
    sBeschreibung = beschreibung;
    sNameLink = gang;
    sNameStoffTW = stoff;
    // Files up to version 3.737 hold a single concentration set. Using it for Qf24 as well gives
    // both parts the same concentrations.
    if (v > 3.737) {
        CString fremd;
        ar >> fremd;
        sNameStoffTWFremd = fremd;
    } else {
        sNameStoffTWFremd = sNameStoffTW;
    }
    if (CheckVersionsNummer(v, 3.31))
        ar >> bFlaecheAuto;
}

void CTrockenwetter::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out);
    CAbfluss::SchreibeObjektKopf(out, 0);
    try {
        // Twenty titles in the order in which SchreibeObjekt writes its values. Literals such as
        // "Fl\xe4" "che" are split because the c would otherwise count as another hexadecimal
        // digit of the escape.
        for (const char* c : {"Gebiet", "Ganglinie", "Stoffe TW", "Qs24 [m\xb3/s]", "Qf24 [m\xb3/s]",
                              "Wasserverbrauch", "Einwohner", "Fl\xe4" "che", "Einwohnerdichte", "FW-Zuschlag",
                              "EW auto", "WV auto", "FW-Typ", "Fl\xe4" "che auto", "frei", "frei", "frei",
                              "Stoffe FW", "Beschreibung", "Steuerung Stoffgr\xf6\xdf" "e"})
            out << c;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeZeilenEnde(out);
    // Cleared so that SchreibeObjekt does not put the titles above the next record again.
    bAusgabeKopf = 0;
}

void CTrockenwetter::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeSatzAnfang(out);
    CAbfluss::SchreibeObjekt(out, 0);
    try {
        out << sNameGebiet << sNameLink << sNameStoffTW;
        out << fQs24 << fQf24 << fWasserverbrauch << fEinwohner << fFlaecheGebiet << fEinwohnerDichte << fFWZuschlag;
        out << bEwAuto << bWvAuto << iFWTyp << bFlaecheAuto;
        // Three zeros hold the places titled "frei"; LeseObjekt reads them into a variable that it
        // drops.
        out << 0u << 0u << 0u;
        // What the original line leaves out.
        out << sNameStoffTWFremd << sBeschreibung << iSteuerStoffgroesse;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Reads in two stages: first the fields a line must have, where a failure is reported, then an
// optional tail of three fields. A line ending before the tail is valid and leaves those three
// members unchanged.
void CTrockenwetter::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    try {
        unsigned reserve = 0;
        in >> sNameGebiet >> sNameLink >> sNameStoffTW;
        in >> &fQs24 >> &fQf24 >> &fWasserverbrauch >> &fEinwohner >> &fFlaecheGebiet >> &fEinwohnerDichte >>
            &fFWZuschlag;
        in >> &bEwAuto >> &bWvAuto >> &iFWTyp >> &bFlaecheAuto;
        in >> &reserve >> &reserve >> &reserve;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    UxString fremd;
    if (!knoten::NaechstesFeld(in, fremd))
        return;
    // The tail goes into local variables and is taken over only when it was read completely, so a
    // broken one changes none of the three members.
    UxString beschreibung = sBeschreibung;
    unsigned steuer = iSteuerStoffgroesse;
    try {
        in >> beschreibung >> &steuer;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    sNameStoffTWFremd = fremd;
    sBeschreibung = beschreibung;
    iSteuerStoffgroesse = steuer;
}

// Turns the outside record's l/s into m³/s and rebuilds the allowance so that BerechneVolumenEtc
// arrives at the same Qf24. With qs = 4, qf = 1 and type 0 it becomes 25 percent, and 25 percent
// of 0.004 is 0.001 m³/s again. If qs is 0 the percentage is set to 0 to avoid the division.
void CTrockenwetter::LeseZuzerObjekt(UxCSVInput& in, double)
{
    double qs = 0.0, qf = 0.0; // l/s
    try {
        UxString gang;
        in >> sName >> sBeschreibung >> sNameGebiet >> gang;
        sNameLink = gang;
        in >> &qs >> &qf >> &fWasserverbrauch >> &fEinwohner >> &fFlaecheGebiet >> &fEinwohnerDichte;
        in >> &bWvAuto >> &iFWTyp >> &bEwAuto;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // The allowance is a flow, or Qf24 as a percentage of Qs24.
    if (iFWTyp != 0)
        fFWZuschlag = qf;
    else
        fFWZuschlag = qs > 0.0 ? qf / qs * 100.0 : 0.0;
    fQs24 = qs * 0.001;
    fQf24 = qf * 0.001;
    fQt24 = (qs + qf) * 0.001;
    // The area named in the record is also the target.
    sNameZiel = sNameGebiet;
    // Zuordnen looks for these composed names: element "A" with pattern "B" needs a set
    // "STOFFTW_A" and a pattern "GL_B" in the model.
    sNameStoffTW = UxString("STOFFTW_") + sName;
    sNameLink = UxString("GL_") + sNameLink;
    // The fields read here include no coordinates, so Zuordnen is asked to fetch them from the
    // area.
    bLageVomGebiet = 1;
}

// ---- Database ----

namespace {
// The order of these names fixes the record positions. The value arrays in SchreibeDBFelder and
// LeseDBFelder must list their members in the same order.
const char* const kDoubleFelder[14] = {"X",  "QM", "QT",        "QS24",      "QT24", "QF24",  "QSX",
                                       "QTX", "QRT24", "EW", "VERBRAUCH", "GEBFLAECH", "EWHA", "FWPROZ"};
// "BFWPROZ" carries iFWTyp, which is reduced on writing to whether it differs from 0.
const char* const kBoolFelder[4] = {"STEUEW", "STEUVERB", "BFWPROZ", "BFLAUTO"};
const char* const kTextFelder[5] = {"NAMGEBIET", "BESCHREIB", "NAMTWGANG", "NAMSTOFFTW", "NAMSTTWfmd"};
} // namespace

void CTrockenwetter::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    for (const char* n : kDoubleFelder)
        liste->AddFeld(n, DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("STEUSTOFF", DBFELD_INT, 5);
    for (const char* n : kBoolFelder)
        liste->AddFeld(n, DBFELD_BOOL, 1);
    for (const char* n : kTextFelder)
        liste->AddFeld(n, DBFELD_TEXT, 40);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

// Behind the object's own fields, at p, come fourteen numbers (p + 1 to p + 14), the control value
// (p + 15), four flags (from p + 16), five texts (from p + 20) and the marker at p + 25. The base
// class continues from there. A null list skips the values of this class, but the position still
// moves on.
int CTrockenwetter::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        const double werte[14] = {fX,  fQm,   fQAktuell,  fQs24,       fQt24,          fQf24,           fQsx,
                                  fQtx, fQrT24, fEinwohner, fWasserverbrauch, fFlaecheGebiet, fEinwohnerDichte, fFWZuschlag};
        for (int i = 0; i < 14; ++i)
            liste->SetValue(UxString(kDoubleFelder[i]), werte[i], p + 1 + i);
        liste->SetValue(UxString("STEUSTOFF"), static_cast<int>(iSteuerStoffgroesse), p + 15);
        const int flags[4] = {bEwAuto, bWvAuto, iFWTyp, bFlaecheAuto};
        for (int i = 0; i < 4; ++i)
            liste->SetValue(UxString(kBoolFelder[i]), flags[i] != 0, p + 16 + i);
        const UxString texte[5] = {sNameGebiet, sBeschreibung, sNameLink, sNameStoffTW, sNameStoffTWFremd};
        for (int i = 0; i < 5; ++i)
            liste->SetValue(UxString(kTextFelder[i]), texte[i], p + 20 + i);
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, p + 25);
    }
    const int q = CAbfluss::SchreibeDBFelder(liste, p + 25);
    return knoten::SchreibeAusgabeFelder(*this, liste, q);
}

int CTrockenwetter::LeseDBFelder(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        double* werte[14] = {&fX,  &fQm,   &fQAktuell,  &fQs24,       &fQt24,          &fQf24,           &fQsx,
                             &fQtx, &fQrT24, &fEinwohner, &fWasserverbrauch, &fFlaecheGebiet, &fEinwohnerDichte, &fFWZuschlag};
        for (int i = 0; i < 14; ++i)
            liste->GetValue(UxString(kDoubleFelder[i]), *werte[i], p + 1 + i);
        // Starts from the present value, so it stays if GetValue does not change the variable.
        int steuer = static_cast<int>(iSteuerStoffgroesse);
        liste->GetValue(UxString("STEUSTOFF"), steuer, p + 15);
        // The member is unsigned: a negative number would turn into a huge one, so it is cut to 0.
        iSteuerStoffgroesse = static_cast<unsigned>(std::max(0, steuer));
        int* flags[4] = {&bEwAuto, &bWvAuto, &iFWTyp, &bFlaecheAuto};
        for (int i = 0; i < 4; ++i)
            liste->GetValueb(UxString(kBoolFelder[i]), *flags[i], p + 16 + i);
        UxString* texte[5] = {&sNameGebiet, &sBeschreibung, &sNameLink, &sNameStoffTW, &sNameStoffTWFremd};
        for (int i = 0; i < 5; ++i)
            liste->GetValue(UxString(kTextFelder[i]), *texte[i], p + 20 + i);
    }
    // The start position must equal the one used in SchreibeDBFelder; both pass over the marker at
    // p + 25.
    const int q = CAbfluss::LeseDBFelder(liste, p + 25);
    return knoten::LeseAusgabeFelder(*this, liste, q);
}

// ---- Tables ----

namespace {
// One column of the data table. The members are not in the order of CFeldInfo's arguments, where
// the format comes second.
struct Spalte {
    int breite;
    UINT titel;
    UINT einheit;
    int format;
    int anzeigen;
};
} // namespace

void CTrockenwetter::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(4, 2877, 1156, 8043, 14, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CTrockenwetter");
    // Consumption in litres per inhabitant and day, the allowance in % or l/s by its kind.
    const Spalte daten[19] = {{120, 1780, 1094, 0, 1}, {120, 1979, 1094, 0, 1}, {120, 1927, 1094, 0, 1},
                              {80, 1921, 1094, 1, 0},  {80, 1923, 1094, 1, 0},  {80, 1922, 1709, 2, 0},
                              {80, 1933, 3925, 1, 0},  {80, 1934, 1709, 2, 0},  {80, 1932, 1752, 1, 1},
                              {80, 1925, 1709, 2, 0},  {80, 1926, 1816, 1, 1},  {80, 1928, 1752, 1, 1},
                              {80, 1930, 1752, 1, 1},  {80, 1931, 1752, 1, 1},  {80, 1929, 1752, 1, 1},
                              {80, 1879, 1094, 1, 1},  {80, 2903, 1094, 1, 1},  {80, 1507, 1754, 1, 0},
                              {80, 1508, 1754, 1, 0}};
    const bool ohneStoffe = iCallingProgramm_g == 8;
    // Host 8 leaves out the two concentration set columns, 15 and 16, hence 17 instead of 19.
    const int spalten = ohneStoffe ? 17 : 19;
    pListenInfo->InitTabellenFelder(0, spalten, 7000, 0, 1);
    int c = 0;
    for (int i = 0; i < 19; ++i) {
        // Skipped columns do not advance c, so the coordinate columns 17 and 18 move up to 15 and
        // 16. GetTabellenText and SetTabellenText undo this shift.
        if (ohneStoffe && (i == 15 || i == 16))
            continue;
        CFeldInfo f(daten[i].breite, daten[i].format, daten[i].titel, daten[i].einheit, daten[i].anzeigen);
        pListenInfo->SetTabellenFelder(0, c++, f);
    }
    knoten::ZuflussTabellen(pListenInfo, true);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2877, 14);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CTrockenwetter::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    knoten::ZuflussInitAnzeige(pListenInfo, tabelle, model);
}

UxString CTrockenwetter::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle == 1)
        return knoten::ZuflussBilanzText(*this, spalte);
    if (tabelle == 2 || tabelle == 3)
        return GetTabellenTextFrachtBasis(spalte, tabelle == 3);
    if (tabelle != 0)
        return UxString();
    const bool ohneStoffe = iCallingProgramm_g == 8;
    // Back to the full numbering: in host 8 the visible column 15 is the first coordinate, case
    // 17.
    if (ohneStoffe && spalte >= 15)
        spalte += 2;
    UxString ja;
    switch (spalte) {
    case 0: return sName;
    case 1: return sNameZiel;
    case 2: return sNameLink;
    case 3: return Zahl("%7.2lf", fEinwohner);
    case 4: return Zahl("%7.2lf", fEinwohnerDichte);
    case 5: ja.BoolFormat(bEwAuto); return ja;
    case 6: return Zahl("%7.1lf", fWasserverbrauch);
    case 7: ja.BoolFormat(bWvAuto); return ja;
    // Shown in l/s: 0.004 m³/s appears as 4.00.
    case 8: return Zahl("%7.2lf", fQt24 * 1000.0);
    case 9: {
        char puffer[16];
        std::snprintf(puffer, sizeof puffer, "%7d", iFWTyp);
        return UxString(puffer);
    }
    case 10: return Zahl("%7.2lf", fFWZuschlag);
    case 11: return Zahl("%7.2lf", fQf24 * 1000.0);
    case 12: return Zahl("%7.2lf", fQs24 * 1000.0);
    case 13: return Zahl("%7.2lf", fQsx * 1000.0);
    case 14: return Zahl("%7.2lf", fQm * 1000.0);
    case 15: return sNameStoffTW;
    case 16: return sNameStoffTWFremd;
    case 17: return Zahl("%7.2lf", getGKKRechts());
    case 18: return Zahl("%7.2lf", getGKKHoch());
    default: return Text(1161);
    }
}

// Takes an edited cell of the data table. The result 0 means the cell cannot be set, as for the
// derived columns 13 and 14. Names are only stored here; the pointers behind them follow with the
// next Zuordnen.
int CTrockenwetter::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return 0;
    const bool ohneStoffe = iCallingProgramm_g == 8;
    if (ohneStoffe && spalte >= 15)
        spalte += 2;
    double d = 0.0;
    switch (spalte) {
    case 0: sName = text; return 1;
    case 1: sNameZiel = text; return 1;
    case 2: sNameLink = text; return 1;
    case 15: sNameStoffTW = text; return 1;
    case 16: sNameStoffTWFremd = text; return 1;
    // Text that is no number leaves the member as it was, and the result is still 1. This holds
    // for the numeric columns except the coordinates.
    case 3: knoten::AlsZahl(text, fEinwohner); return 1;
    case 4: knoten::AlsZahl(text, fEinwohnerDichte); return 1;
    case 6: knoten::AlsZahl(text, fWasserverbrauch); return 1;
    case 10: knoten::AlsZahl(text, fFWZuschlag); return 1;
    case 5: knoten::AlsGanzzahl(text, bEwAuto); return 1;
    case 7: knoten::AlsGanzzahl(text, bWvAuto); return 1;
    case 9: knoten::AlsGanzzahl(text, iFWTyp); return 1;
    // Entered in l/s and stored in m³/s. BerechneVolumenEtc recomputes Qt24 and Qf24 whenever it
    // runs, and Qs24 while bWvAuto is set, so an entry in columns 8, 11 or 12 may be replaced.
    case 8:
        if (knoten::AlsZahl(text, d))
            fQt24 = d * 0.001;
        return 1;
    case 11:
        if (knoten::AlsZahl(text, d))
            fQf24 = d * 0.001;
        return 1;
    case 12:
        if (knoten::AlsZahl(text, d))
            fQs24 = d * 0.001;
        return 1;
    case 17:
    case 18: {
        if (!knoten::AlsZahl(text, d))
            return 0;
        // setGKK takes both coordinates, so the one not edited is passed back unchanged.
        if (spalte == 17)
            setGKK(d, getGKKHoch());
        else
            setGKK(getGKKRechts(), d);
        return 1;
    }
    default: return 0;
    }
}

int CTrockenwetter::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CTrockenwetter::SchreibeShape(CMoRecordset& rs, int neu)
{
    // The shape record carries just the element's name, so the table must have been described by
    // SchreibeShapeKopf.
    return knoten::NamensShape(sName, rs, neu);
}
