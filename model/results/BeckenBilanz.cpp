/*
 * Gathers the surcharged steps of a basin into one open event and, after the run, turns the kept
 * events into two design results. Einstau raises the maxima and adds up the volumes step by step;
 * closing the event fixes its stored plus overflow volume, by which it can be ranked. Statistik
 * needs the finished list: it has the base number the events and give them frequencies, then
 * interpolates between neighbours. The result stays in the balance and is also handed to the
 * basin.
 */
#include "model/results/BeckenBilanz.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_EREIGNIS(CBeckenEreignis)
IMPLEMENT_SERIAL(CBeckenBilanz, CBilanz, 1)

// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCBeckenBilanz = CObjekt::MerkeTabellenZeiger(&CBeckenBilanz::pListenInfo, nullptr);

// ---------------------------------------------------------------------------------------
// Event

std::span<const CBeckenEreignis::Mass> CBeckenEreignis::Masse()
{
    using E = CBeckenEreignis;
    static constexpr Mass masse[] = {&E::fMaxQueb, &E::fSumQueb, &E::fMaxWasserstand, &E::fMaxEinstauVolumen,
                                     &E::fMaxEinstauQueb, &E::fSumQzu, &E::fSumQab, &E::fMaxQzu,
                                     &E::fMaxQab, &E::fTVorh, &E::fNVorh};
    return masse;
}

CBeckenEreignis& CBeckenEreignis::operator=(CBeckenEreignis* quelle)
{
    return Uebernimm(quelle, &CBeckenEreignis::fTVorh);
}

// An unknown criterion returns false and leaves `wert` untouched; CBilanz::AddEreignis then
// appends the event at the tail while there is room. Criterion 0 reads a value set when the event
// closes, so an event must be closed before it is ranked.
bool CBeckenEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = fMaxEinstauQueb; return true;
    case 1: wert = fMaxWasserstand; return true;
    case 2: wert = fMaxQueb; return true;
    case 3: wert = fMaxQab; return true;
    default: return false;
    }
}

UxString CBeckenEreignis::GetTabellenText(int spalte)
{
    using E = CBeckenEreignis;
    // The eleven entries run in the same order as the last eleven of the fifteen columns in
    // SetTabellenFelder; a column moved there has to move here too.
    static constexpr SSpalte werte[] = {
        {&E::fMaxWasserstand}, {&E::fMaxEinstauVolumen}, {&E::fMaxQzu, 1000.0}, {&E::fMaxQab, 1000.0},
        {&E::fMaxQueb, 1000.0}, {&E::fSumQzu}, {&E::fSumQab}, {&E::fSumQueb}, {&E::fMaxEinstauQueb},
        {&E::fNVorh}, {&E::fTVorh}};
    return SpaltenText(spalte, werte);
}

void CBeckenEreignis::SchreibeObjekt(UxCSVOutput& out, int modus) { SchreibeZeile(out, modus, CsvWerte()); }

void CBeckenEreignis::Serialize(CArchive& ar)
{
    using E = CBeckenEreignis;
    CEreignis::Serialize(ar);
    // The order is the file format, so new measures go behind the old ones under a version check
    // of their own.
    SerializeMasse(ar, {&E::fMaxWasserstand, &E::fMaxEinstauVolumen, &E::fMaxQzu, &E::fMaxQueb, &E::fSumQzu,
                        &E::fSumQab, &E::fSumQueb, &E::fNVorh});
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.315)) SerializeMasse(ar, {&E::fMaxQab});
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.74)) SerializeMasse(ar, {&E::fTVorh});
    // The stored plus overflow volume is not in the file; it is rebuilt here, after both of its
    // parts have been read.
    if (ar.IsLoading()) fMaxEinstauQueb = Volumen();
}

// ---------------------------------------------------------------------------------------
// Balance

CBeckenBilanz::CBeckenBilanz() { CBeckenBilanz::Init1(); }

CBeckenBilanz::CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken)
    : TEinstauBilanz(model, becken)
{
    CBeckenBilanz::Init1();
}

CBeckenBilanz::CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken, int n)
    : CBeckenBilanz(model, becken)
{
    // Has to follow the delegated constructor, because CBilanz::Init1 sets the limit to 25.
    SetMaxAnzahlEreignisse(n);
}

void CBeckenBilanz::Einstau(const SEinstauSchritt& s)
{
    const int dt = Zeitschritt();
    OeffneEreignis();
    CBeckenEreignis* akt = GetAktEreignis();
    const double qzu = s.fQzu;
    const double qab = s.fQab;
    akt->setMaxWasserstand(s.fWasserstand);
    akt->setMaxEinstauVolumen(s.fVolumen);
    akt->setMaxQab(qab);
    akt->setMaxQzu(qzu);
    // Minutes times 60 times m³/s gives m³: a 5-minute step at 0.2 m³/s adds 60 m³. Without a
    // model the step length is 0 and the sums do not grow.
    akt->setSumQab(dt * 60.0 * qab);
    akt->setSumQzu(dt * 60.0 * qzu);
    const double queb = s.fQueb;
    // Dry steps leave the overflow sum at 0, which is why both statistics can take a sum above 0
    // as the sign for the overflow icon.
    if (queb > 0.0) {
        ZaehleUeberlauf(dt);
        akt->setMaxQueb(queb);
        akt->setSumQueb(dt * 60.0 * queb);
    }
}

void CBeckenBilanz::SchrittAdressen(const void* (&a)[kSchrittAdressen]) const
{
    const auto* akt = static_cast<const CBeckenEreignis*>(pAktEreignis);
    a[0] = this;
    a[1] = &iEinstauStatus;
    // Not the event's first line: only opening and closing it read that.
    a[2] = akt ? &akt->fMaxWasserstand : nullptr;
    a[3] = akt ? &akt->fMaxQueb : nullptr;
}

void CBeckenBilanz::EreignisAbschliessen()
{
    CUeberlaufBilanz::EreignisAbschliessen();
    CBeckenEreignis* akt = GetAktEreignis();
    // Peak storage plus the whole overflow: 120 m³ stored at most and 30 m³ spilled give 150 m³.
    akt->setMaxEinstauQueb(akt->fMaxEinstauVolumen + akt->fSumQueb);
}

// Needs neither period nor owner: the numbers simply follow the list order, and the frequencies
// stay as they were read.
void CBeckenBilanz::Statistik_2()
{
    int k = 1;
    for (CEreignis* e : cEinstauListe) {
        e->SetNummer(k++);
        if (static_cast<CBeckenEreignis*>(e)->fSumQueb > 0.0) e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
    }
}

void CBeckenBilanz::Statistik()
{
    // On false the earlier results stay, here and in the basin. Past this line the list has at
    // least one event, so the accesses to first and last below are valid.
    if (!Wiederkehrzeiten(cEinstauListe)) return;
    for (CEreignis* e : cEinstauListe)
        if (static_cast<CBeckenEreignis*>(e)->fSumQueb > 0.0) e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
    if (!pEigner) return;

    auto ereignis = [this](int i) { return static_cast<CBeckenEreignis*>(cEinstauListe.GetAt(i)); };
    const int L = cEinstauListe.GetCount();
    // Frequency rises along the list, so F is the rarest event and Z the most frequent. The
    // interpolation also takes volume as falling from F to Z, the order criterion 0 gives.
    CBeckenEreignis* F = ereignis(0);
    CBeckenEreignis* Z = ereignis(L - 1);
    SBeckenStatistik s;

    // Volume and overflow peak for the design frequency. Beyond the kept range the
    // overflow peak is the one of the event whose volume is taken.
    const double nd = pEigner->getBilanzNBem();
    if (nd < F->fNVorh) {
        s.fVolumenErf = F->Volumen();
        s.fQuebBem = F->fMaxQueb;
        s.iVolumenErfGrenze = 1;
    } else if (nd > Z->fNVorh) {
        s.fVolumenErf = Z->Volumen();
        s.fQuebBem = Z->fMaxQueb;
        s.iVolumenErfGrenze = -1;
    } else {
        s.iVolumenErfGrenze = 0;
        // Preset for a design frequency equal to that of Z, which the strict comparison in the
        // loop does not find.
        s.fVolumenErf = Z->Volumen();
        s.fQuebBem = Z->fMaxQueb;
        for (int i = 1; i < L; ++i) {
            CBeckenEreignis* p = ereignis(i - 1);
            CBeckenEreignis* e = ereignis(i);
            if (nd < e->fNVorh) {
                // The earlier tests failed, so nd is at least p's frequency and below e's, and the
                // divisor is positive. With 500 m³ at 0.1/a, 300 m³ at 0.3/a and nd = 0.2/a the
                // share is 0.5 and the volume 400 m³.
                const double anteil = (nd - p->fNVorh) / (e->fNVorh - p->fNVorh);
                s.fVolumenErf = p->Volumen() + anteil * (e->Volumen() - p->Volumen());
                s.fQuebBem = p->fMaxQueb + anteil * (e->fMaxQueb - p->fMaxQueb);
                break;
            }
        }
    }

    // Frequency reached by the usable volume.
    const double vb = pEigner->getBilanzUStauVol();
    // A usable volume above that of F is exceeded more rarely than the kept events can tell: F's
    // frequency is reported, with -1 saying that the true one lies below it.
    if (F->Volumen() < vb) {
        s.NVorh = F->fNVorh;
        s.iNVorhGrenze = -1;
    } else if (vb < Z->Volumen()) {
        s.NVorh = Z->fNVorh;
        s.iNVorhGrenze = 1;
    } else {
        s.iNVorhGrenze = 0;
        s.NVorh = Z->fNVorh;
        for (int i = 1; i < L; ++i) {
            CBeckenEreignis* p = ereignis(i - 1);
            CBeckenEreignis* e = ereignis(i);
            if (e->Volumen() < vb) {
                // Here e's volume is below vb and p's is not, so the divisor cannot be 0, even
                // among events of equal volume. With 500 m³ at 0.1/a, 300 m³ at 0.3/a and vb = 450
                // m³ the result is 0.15/a.
                s.NVorh = p->fNVorh + (vb - p->Volumen()) * (e->fNVorh - p->fNVorh) / (e->Volumen() - p->Volumen());
                break;
            }
        }
    }
    cStatistik = s;
    pEigner->setBilanzStatistik(s);
}

void CBeckenBilanz::SchreibeEinstau(UxCSVOutput& out)
{
    SchreibeEinstauZeilen(out, "BECKEN_EINSTAU",
                          [](CEreignis& e) { return static_cast<CBeckenEreignis&>(e).CsvWerte(); });
}

void CBeckenBilanz::InitTabellen()
{
    InitEreignisTabelle(pListenInfo, 2809, 1016, 8063, "CBeckenBilanz", 15, &SetTabellenFelder);
}

void CBeckenBilanz::SetTabellenFelder(int t, CListenInfo* info)
{
    // The last value of an entry decides whether the column is shown at first; the three sums and
    // the return period start hidden. The number of entries has to agree with the 15 passed here
    // and in InitTabellen.
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1},  {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {80, 1, 1599, 1754, 1},  {80, 1, 1605, 1756, 1},  {70, 1, 1604, 1752, 1}, {70, 1, 1602, 1752, 1},
        {70, 1, 1603, 1752, 1},  {70, 1, 1611, 1756, 0},  {70, 1, 1610, 1756, 0}, {70, 1, 1613, 1756, 0},
        {70, 1, 1612, 1756, 1},  {60, 1, 1609, 1779, 1},  {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 15);
}
