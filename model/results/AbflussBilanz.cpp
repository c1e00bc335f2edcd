/*
 * Collects an owner's inflow and outflow event by event and derives flood peaks for given return
 * periods. Einstau feeds the flows of one step into the current event. Statistik later calls
 * Wiederkehrzeiten on the event list, reads each event's frequency fNVorh and interpolates the
 * peak inflow for the periods in fTHQ. The flood values are cleared first, so zeros stand where
 * none could be calculated.
 */
#include "model/results/AbflussBilanz.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_EREIGNIS(CAbflussEreignis)
IMPLEMENT_SERIAL(CAbflussBilanz, CBilanz, 1)

// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCAbflussBilanz = CObjekt::MerkeTabellenZeiger(&CAbflussBilanz::pListenInfo, nullptr);

// ---------------------------------------------------------------------------------------
// Event

std::span<const CAbflussEreignis::Mass> CAbflussEreignis::Masse()
{
    using E = CAbflussEreignis;
    static constexpr Mass masse[] = {&E::fSumQzu, &E::fSumQab, &E::fMaxQzu, &E::fMaxQab, &E::fTVorh, &E::fNVorh};
    return masse;
}

bool CAbflussEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = static_cast<double>(iDauer); return true;
    case 1: wert = fMaxQzu; return true;
    case 2: wert = fSumQzu; return true;
    default: return false;
    }
}

UxString CAbflussEreignis::GetTabellenText(int spalte)
{
    using E = CAbflussEreignis;
    static constexpr SSpalte werte[] = {{&E::fMaxQzu, 1000.0}, {&E::fMaxQab, 1000.0}, {&E::fSumQzu},
                                        {&E::fSumQab},         {&E::fNVorh},          {&E::fTVorh}};
    return SpaltenText(spalte, werte);
}

void CAbflussEreignis::Serialize(CArchive& ar)
{
    using E = CAbflussEreignis;
    CEreignis::Serialize(ar);
    SerializeMasse(ar, {&E::fMaxQzu, &E::fMaxQab, &E::fSumQzu, &E::fSumQab, &E::fNVorh, &E::fTVorh});
}

// ---------------------------------------------------------------------------------------
// Balance

CAbflussBilanz::CAbflussBilanz() { CAbflussBilanz::Init1(); }

CAbflussBilanz::CAbflussBilanz(CTarveloObjekt* model, CBilanzEigner* abfluss)
    : TEinstauBilanz(model, abfluss)
{
    CAbflussBilanz::Init1();
}

CAbflussBilanz::CAbflussBilanz(CTarveloObjekt* model, CBilanzEigner* abfluss, int n) : CAbflussBilanz(model, abfluss)
{
    SetMaxAnzahlEreignisse(n);
}

void CAbflussBilanz::Init1()
{
    InitEreignisse();
    // Zero ends the list: Statistik stops at the first period that is not above 0, so periods must
    // be filled in from the front without gaps.
    static const double perioden[ANZAHL_HQ] = {0.5, 1.0, 2.0, 5.0, 10.0, 25.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < ANZAHL_HQ; ++i) fTHQ[i] = perioden[i];
    HQLoeschen();
}

void CAbflussBilanz::HQLoeschen()
{
    for (int i = 0; i < ANZAHL_HQ; ++i) {
        fHQ[i] = 0.0;
        iHQGrenze[i] = 0;
    }
}

void CAbflussBilanz::LoescheErgebnisse()
{
    CEinstauBilanz::LoescheErgebnisse();
    // Flood values of an earlier run would stand beside the new run's events.
    HQLoeschen();
}

void CAbflussBilanz::Einstau()
{
    if (!pEigner) return;
    const int dt = Zeitschritt();
    OeffneEreignis();
    CAbflussEreignis* akt = GetAktEreignis();
    const double qzu = pEigner->getBilanzQzu();
    const double qab = pEigner->getBilanzQab();
    akt->setMaxQab(qab);
    akt->setMaxQzu(qzu);
    // The flows are per second and dt is in minutes: a flow of 0.2 over a 5-minute step gives 5 *
    // 0.2 * 60 = 60.
    akt->setSumQab(dt * qab * 60.0);
    akt->setSumQzu(dt * qzu * 60.0);
}

void CAbflussBilanz::Statistik()
{
    // Values that are not computed now would belong to other events or another criterion.
    HQLoeschen();
    if (!Wiederkehrzeiten(cEinstauListe)) return;
    // The interpolation below is over peak inflow, criterion 1. Ranked by duration or volume, the
    // peaks need not fall as the frequency rises, so the values stay zero.
    if (!pEigner || pEigner->getBilanzSortKrit() != 1) return;

    auto ereignis = [this](int i) { return static_cast<CAbflussEreignis*>(cEinstauListe.GetAt(i)); };
    const int L = cEinstauListe.GetCount();
    CAbflussEreignis* F = ereignis(0);
    CAbflussEreignis* Z = ereignis(L - 1);
    for (int j = 0; j < ANZAHL_HQ && fTHQ[j] > 0.0; ++j) {
        const double T = fTHQ[j];
        const double x = 1.0 / T;
        // The first event is the rarest and the last the most frequent. Nothing is extrapolated: a
        // period beyond either end takes that event's peak, flagged 1 if it is too long and -1 if
        // too short.
        if (T > 1.0 / F->fNVorh) {
            fHQ[j] = F->fMaxQzu;
            iHQGrenze[j] = 1;
        } else if (T < 1.0 / Z->fNVorh) {
            fHQ[j] = Z->fMaxQzu;
            iHQGrenze[j] = -1;
        } else {
            iHQGrenze[j] = 0;
            // This stands when x equals the last frequency, for then the loop finds no event with
            // a larger one.
            fHQ[j] = Z->fMaxQzu;
            for (int i = 1; i < L; ++i) {
                CAbflussEreignis* p = ereignis(i - 1);
                CAbflussEreignis* e = ereignis(i);
                if (x < e->fNVorh) {
                    // With frequencies 0.1, 0.5 and 2 and peaks 8, 5 and 3, a period of 1 gives x
                    // = 1, between the last two: 5 + (1 - 0.5) * (3 - 5) / (2 - 0.5) = 4.33.
                    fHQ[j] = p->fMaxQzu + (x - p->fNVorh) * (e->fMaxQzu - p->fMaxQzu) / (e->fNVorh - p->fNVorh);
                    break;
                }
            }
        }
    }
}

// Takes a frequency and not a period, so 0.5 asks for two years, and sets no limit flag. The
// events must already be ranked and carry fNVorh. The two guards cover a single event; in the loop
// n is at least p->fNVorh, so the divisor is above zero.
double CAbflussBilanz::HQStatistik(double n)
{
    if (cEinstauListe.IsEmpty()) return 0.0;
    auto ereignis = [this](int i) { return static_cast<CAbflussEreignis*>(cEinstauListe.GetAt(i)); };
    const int L = cEinstauListe.GetCount();
    CAbflussEreignis* F = ereignis(0);
    CAbflussEreignis* Z = ereignis(L - 1);
    if (n < F->fNVorh) return F->fMaxQzu;
    if (n >= Z->fNVorh) return Z->fMaxQzu;
    for (int i = 1; i < L; ++i) {
        CAbflussEreignis* p = ereignis(i - 1);
        CAbflussEreignis* e = ereignis(i);
        if (n < e->fNVorh) return p->fMaxQzu + (n - p->fNVorh) * (e->fMaxQzu - p->fMaxQzu) / (e->fNVorh - p->fNVorh);
    }
    return Z->fMaxQzu;
}

void CAbflussBilanz::SchreibeObjekt(UxCSVOutput& out, int)
{
    try {
        out << iAnzahlEinstau << iEinstauMinuten / 1440.0;
    } catch (UxCSVOutput::Failure&) {
        CEreignis::SchreibFehler(out);
    }
    // Writing the balance also recalculates the flood values, after its own two fields are out.
    Statistik();
}

void CAbflussBilanz::SchreibeEinstau(UxCSVOutput& out)
{
    SchreibeEinstauZeilen(out, "Abfluss_EINSTAU", [](CEreignis& o) {
        auto& e = static_cast<CAbflussEreignis&>(o);
        return std::vector<double>{e.fMaxQzu, e.fSumQzu, e.fSumQab, e.fNVorh, e.fTVorh};
    });
}

void CAbflussBilanz::InitTabellen()
{
    InitEreignisTabelle(pListenInfo, 2803, 1003, 8062, "CAbflussBilanz", 10, &SetTabellenFelder);
}

void CAbflussBilanz::SetTabellenFelder(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {70, 1, 1604, 1752, 1}, {70, 1, 1602, 1752, 1},  {70, 1, 1611, 1756, 0}, {70, 1, 1610, 1756, 0},
        {60, 1, 1609, 1779, 1}, {60, 1, 1614, 2068, 0},
    };
    // The 10 must match the entries above and the count given in InitTabellen.
    SetzeSpalten(info, t, spalten, 10);
}
