// Results of a run of a flow element: set-up, deletion, completion at the run's end, the
// output settings and the diagnostic line.
#include "model/flow/Abfluss.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/ErgebnisZeitreihe.h"
#include "model/results/AbflussBilanz.h"

namespace {

// Catchment and the sewer elements: their dry-weather and rain shares are collected from
// the sources upstream at the end of a run.
bool SammeltHerkunft(int typ)
{
    switch (typ) {
    case TYP_GEBIET:
    case 8300:
    case 8310:
    case 8320:
    case 8330:
    case 8340:
    case 8350:
    case 8360:
    case 8370:
        return true;
    default:
        return false;
    }
}

// Keeps the nesting counter right on every return; a ring of links ends at the limit.
class CSchachtel {
public:
    CSchachtel() { ++CAbfluss::iSchachtelTiefe; }
    ~CSchachtel() { --CAbfluss::iSchachtelTiefe; }
    // A copy would count down in its destructor without having counted up.
    CSchachtel(const CSchachtel&) = delete;
    CSchachtel& operator=(const CSchachtel&) = delete;
    // The counter already includes the current call, so MAX_SCHACHTELTIEFE nested calls still do
    // their work and the next one returns.
    bool Zutief() const { return CAbfluss::iSchachtelTiefe > MAX_SCHACHTELTIEFE; }
};

} // namespace

// ---- Run ----

void CAbfluss::InitSimulation()
{
    CKoorObjekt::InitSimulation();
    if (iCallingProgramm_g != 8 && pTarveloObjekt)
        InitFracht(pTarveloObjekt->iAnzStoffe);
    LoescheErgebnisseLZS();
    // SchreibeKopf multiplies the time step by this interval, so the correction has to come first;
    // with 0 a wave file would announce no values.
    if (iAusgabeIntervall < 1)
        iAusgabeIntervall = 1;
    // A wave file states its number of values in the header, so a line must not be dropped for low
    // flow. The comparison is strict: a threshold of 0 would suppress steps without runoff.
    if (iAusgabeFormat == 2)
        fAusgabeSchwelle = -1.0;
    SchreibeKopf();
    // Needed although Ganglinie() starts the sums itself: an object left from an earlier run keeps
    // its old sums and unit factor until this call.
    GanglinieStart();
    SetAusgabeUmfang(iAusgabeUmfang);
    for (CErgebnisZeitreihe* r : aErgebnisZeitreihen)
        r->InitSimulation();
}

void CAbfluss::SimEnde()
{
    bErgebnis = 1;
    if (SammeltHerkunft(iTyp)) {
        fSumTW = getSumQzuTW();
        fSumRW = getSumQzuRW();
        if (!pSumFQzuTW.empty() && !pSumFQzuRW.empty()) {
            const int n = static_cast<int>(std::min(pSumFQzuTW.size(), pSumFQzuRW.size()));
            for (int i = 0; i < n; ++i) {
                // The walk hands one array from element to element to gather a sum in slot i;
                // without the reset the values of an earlier run would be counted again.
                pSumFQzuTW[static_cast<size_t>(i)] = 0.0;
                pSumFQzuRW[static_cast<size_t>(i)] = 0.0;
                getSumFQzuTW(pSumFQzuTW.data(), i);
                getSumFQzuRW(pSumFQzuRW.data(), i);
            }
        }
    }
    Schliessen();
    for (CErgebnisZeitreihe* r : aErgebnisZeitreihen)
        r->Schliessen();
    Fehler();
}

void CAbfluss::LoescheErgebnisse()
{
    LoescheErgebnisseLZS();
}

// The load sums are zeroed in place and keep their length. bErgebnis goes to 0 here and back to 1
// in SimEnde, which marks the span without finished results.
void CAbfluss::LoescheErgebnisseLZS()
{
    fQzu = fQab = 0.0;
    fSumZulauf = fSumAblauf = 0.0;
    fMaxZulauf = fMaxAblauf = 0.0;
    fFehlerAbs = fFehlerProz = 0.0;
    fSumTW = fSumFMD = fSumRW = 0.0;
    fSumWZulauf = fSumWAblauf = 0.0;
    fTemp = fWzu = fWab = 0.0;
    if (pTarveloObjekt)
        for (std::vector<double>* f : {&pSumFZulauf, &pSumFAblauf})
            for (double& v : *f)
                v = 0.0;
    bErgebnis = 0;
}

// A flag of 0 spares the element the walk starts from; those downstream are cleared in either
// case, since the call passes 1 on. In a ring the elements are cleared repeatedly until the depth
// limit ends the walk.
void CAbfluss::LoescheErgebnisseRekursiv(int flag)
{
    CSchachtel tiefe;
    if (tiefe.Zutief())
        return;
    if (flag)
        LoescheErgebnisse();
    if (pZiel)
        pZiel->LoescheErgebnisseRekursiv(1);
}

// ---- Output settings ----

void CAbfluss::SetAusgabeUmfang(int n)
{
    iAusgabeUmfang = n;
    if (pAbflussBilanz)
        pAbflussBilanz->SetMaxAnzahlEreignisse(n);
}

void CAbfluss::SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int nurIntervallEnde,
                                  int intervall)
{
    dtAusgabeBeginn = beginn;
    dtAusgabeEnde = ende;
    bAusgabeNurIntervallEnde = nurIntervallEnde;
    iAusgabeIntervall = intervall;
}

void CAbfluss::SetAusgabePfad(UxString pfad)
{
    if (cAusgabeDatei.IsEmpty())
        return;
    CString ordner = pfad;
    ordner.Trim();
    // newPath gets the folder with a closing separator: D:\Lauf becomes D:\Lauf\, while a folder
    // ending in / stays as it is. A blank path is passed on empty.
    if (!ordner.IsEmpty() && ordner[ordner.GetLength() - 1] != '\\' && ordner[ordner.GetLength() - 1] != '/')
        ordner += '\\';
    cAusgabeDatei.newPath(ordner);
}

UxString CAbfluss::GetAusgabeDatei()
{
    return UxString(cAusgabeDatei);
}

// ---- Shares of the sources upstream ----

// The sum of one share over the predecessors, bounded in depth against rings of links.
double CAbfluss::SummeVorgaenger(double (CAbfluss::*anteil)())
{
    CSchachtel tiefe;
    double summe = 0.0;
    if (tiefe.Zutief() || !pVorgaenger)
        return summe;
    // The element adds nothing of its own, and without predecessors the result is 0. The call
    // through the member pointer follows an override where the getter is virtual, so a source can
    // put in its own value there.
    for (CObjekt* o : *pVorgaenger)
        if (auto* a = dynamic_cast<CAbfluss*>(o))
            summe += (a->*anteil)();
    return summe;
}

double CAbfluss::getSumQzuTW() { return SummeVorgaenger(&CAbfluss::getSumQzuTW); }

double CAbfluss::getSumQzuRW() { return SummeVorgaenger(&CAbfluss::getSumQzuRW); }

double CAbfluss::getSumQzuFMD() { return SummeVorgaenger(&CAbfluss::getSumQzuFMD); }

void CAbfluss::getSumFQzuTW(double* pFracht, int i)
{
    CSchachtel tiefe;
    if (tiefe.Zutief() || !pVorgaenger)
        return;
    for (CObjekt* o : *pVorgaenger)
        if (auto* a = dynamic_cast<CAbfluss*>(o))
            a->getSumFQzuTW(pFracht, i);
}

void CAbfluss::getSumFQzuRW(double* pFracht, int i)
{
    CSchachtel tiefe;
    if (tiefe.Zutief() || !pVorgaenger)
        return;
    for (CObjekt* o : *pVorgaenger)
        if (auto* a = dynamic_cast<CAbfluss*>(o))
            a->getSumFQzuRW(pFracht, i);
}

// ---- Diagnostic dump ----

void CAbfluss::SchreibeTest(UxCSVOutput& out)
{
    // SchreibeTest1 leaves its last line open; the line end is set here.
    SchreibeTest1(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAbfluss::SchreibeTest1(UxCSVOutput& out)
{
    CKoorObjekt::SchreibeTest1(out);
    const UxString keinNachfolger("kein1.Nachfolger!");
    try {
        // Without a model the mode counts as 0. Mode 2 gives the predecessors numbered from 1, one
        // to a line, then the successor on a line of its own.
        switch (pTarveloObjekt ? pTarveloObjekt->iTestModus : 0) {
        case 0:
            out << sNameZiel;
            break;
        case 1:
            out << (pZiel ? pZiel->getName() : keinNachfolger);
            break;
        case 2: {
            int k = 0;
            if (pVorgaenger)
                for (CObjekt* o : *pVorgaenger)
                    if (auto* a = dynamic_cast<CAbfluss*>(o)) {
                        out.nextline();
                        out << ++k << UxString(".Vorgaenger:") << a->getName();
                    }
            out.nextline();
            if (pZiel)
                out << UxString("1.Nachgaenger:") << pZiel->getName();
            else
                out << keinNachfolger;
            break;
        }
        default:
            break;
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}
