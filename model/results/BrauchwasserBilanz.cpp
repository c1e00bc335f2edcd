/*
 * Follows one cistern through a simulation run, turning its step values into overflow and emptying
 * events and its running totals into yearly and optimisation records. A step opens an event or
 * adds to the open one; when the condition ends, the event gets its end date and duration, a copy
 * goes into the ranked list, and the open object is reset for the next one. The two status flags
 * carry the open or closed state between steps. Yearly records hold cumulative totals until
 * JAumrechnen turns them into values per year. The same records then supply the table cells, the
 * CSV lines and the archive, where the file version decides which values are present.
 */
#include "model/results/BrauchwasserBilanz.h"
#include "platform/Number.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_EREIGNIS(CUeberlaufEreignis)
IMPLEMENT_EREIGNIS(CEntleerungEreignis)
IMPLEMENT_EREIGNIS(CJahresAusgabe)
IMPLEMENT_EREIGNIS(COptimierung)
IMPLEMENT_SERIAL(CBrauchwasserBilanz, CBilanz, 1)

int CBrauchwasserBilanz::bAusgabeKopf = 1;
// Shared by all cistern balances; null until InitTabellen builds the descriptions.
CListenInfo* CBrauchwasserBilanz::pListenInfo = nullptr;
// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCBrauchwasserBilanz = CObjekt::MerkeTabellenZeiger(&CBrauchwasserBilanz::pListenInfo, nullptr);

namespace {

// Pads to seven characters with two decimals, so 75 becomes "75.00" behind two spaces.
UxString Zahl(double v) { return UxString(platform::FormatDouble("%7.2lf", v)); }

// Events after this version carry their full set of values.
constexpr double VERSION_VOLLE_EREIGNISSE = 3.003;

} // namespace

// ---------------------------------------------------------------------------------------
// Overflow event

std::span<const CUeberlaufEreignis::Mass> CUeberlaufEreignis::Masse()
{
    using E = CUeberlaufEreignis;
    // Static, so the returned span stays valid after the call.
    static constexpr Mass masse[] = {&E::fMaxQueb,        &E::fSumQueb, &E::fMaxWasserstand, &E::fMaxEinstauVolumen,
                                     &E::fMaxEinstauQueb, &E::fSumQzu,  &E::fMaxQzu,         &E::fTVorh,
                                     &E::fNVorh};
    return masse;
}

UxString CUeberlaufEreignis::GetTabellenText(int spalte)
{
    using E = CUeberlaufEreignis;
    // The order must follow the value columns set in SetTabellenFelderUeberlauf, which come after
    // its four leading columns. The two flow peaks are held in m³/s and carry the factor 1000 for
    // l/s: 0.0025 stands for 2.5 l/s.
    static constexpr SSpalte werte[] = {{&E::fMaxWasserstand}, {&E::fMaxEinstauVolumen}, {&E::fMaxQzu, 1000.0},
                                        {&E::fMaxQueb, 1000.0}, {&E::fSumQzu},           {&E::fSumQueb},
                                        {&E::fMaxEinstauQueb}, {&E::fNVorh},             {&E::fTVorh}};
    return SpaltenText(spalte, werte, true);
}

void CUeberlaufEreignis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    SchreibeZeile(out, modus, {fMaxQueb}, "Max. Ueberlauf:");
}

void CUeberlaufEreignis::Serialize(CArchive& ar)
{
    using E = CUeberlaufEreignis;
    CEreignis::Serialize(ar);
    // The order of the members here is the file layout and does not follow Masse(). Older files
    // hold just these two values, so the version check has to come before the rest is touched.
    SerializeMasse(ar, {&E::fMaxQueb, &E::fSumQueb});
    if (!CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_VOLLE_EREIGNISSE))
        return;
    SerializeMasse(ar, {&E::fMaxWasserstand, &E::fMaxEinstauVolumen, &E::fMaxEinstauQueb, &E::fSumQzu, &E::fMaxQzu,
                        &E::fTVorh, &E::fNVorh});
    // Replaces the value just read by the sum that AddUeberlaufEreignis also forms, so that a
    // loaded event agrees with its own parts.
    if (ar.IsLoading())
        fMaxEinstauQueb = fSumQueb + fMaxEinstauVolumen;
}

// ---------------------------------------------------------------------------------------
// Emptying event

std::span<const CEntleerungEreignis::Mass> CEntleerungEreignis::Masse()
{
    using E = CEntleerungEreignis;
    static constexpr Mass masse[] = {&E::fMinWasserstand, &E::fSumTWZugabe, &E::fSumQzu,
                                     &E::fMaxQzu,         &E::fTVorh,       &E::fNVorh};
    return masse;
}

void CEntleerungEreignis::Clear()
{
    // The base reset runs first, so that the start value set below is the one that stands.
    // setMinWasserstand only ever lowers the level; starting from 0, it would not record any
    // positive level.
    TEreignis::Clear();
    fMinWasserstand = MIN_WASSERSTAND_LEER;
}

bool CEntleerungEreignis::Kriterium(int, double& wert) const
{
    // The stored duration may be stale; compare what the dates say.
    wert = DauerDerDaten();
    return true;
}

UxString CEntleerungEreignis::GetTabellenText(int spalte)
{
    using E = CEntleerungEreignis;
    // Same order as the six value columns in SetTabellenFelderEntleerung; just the inflow peak is
    // scaled to l/s.
    static constexpr SSpalte werte[] = {{&E::fMinWasserstand}, {&E::fSumTWZugabe}, {&E::fMaxQzu, 1000.0},
                                        {&E::fSumQzu},         {&E::fNVorh},       {&E::fTVorh}};
    return SpaltenText(spalte, werte, true);
}

void CEntleerungEreignis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    SchreibeZeile(out, modus, {fMinWasserstand}, "Min. Wasserstand:");
}

void CEntleerungEreignis::Serialize(CArchive& ar)
{
    using E = CEntleerungEreignis;
    CEreignis::Serialize(ar);
    // Level and top-up are in files of every version, the other four values in newer ones. A new
    // value needs its own version check after these, or older files would be read out of step.
    SerializeMasse(ar, {&E::fMinWasserstand, &E::fSumTWZugabe});
    if (CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_VOLLE_EREIGNISSE))
        SerializeMasse(ar, {&E::fSumQzu, &E::fMaxQzu, &E::fTVorh, &E::fNVorh});
}

// ---------------------------------------------------------------------------------------
// Balance

CBrauchwasserBilanz::CBrauchwasserBilanz() { CBrauchwasserBilanz::Init1(); }

CBrauchwasserBilanz::CBrauchwasserBilanz(CTarveloObjekt* model, CBrauchwasserBilanzEigner* speicher, int n)
    : CBilanz(model), pBrauchwasserSpeicher(speicher)
{
    // Init1 sets both list limits to 30, so the limits from n have to be assigned after it. A
    // negative n gives 0 for the two event lists.
    CBrauchwasserBilanz::Init1();
    SetMaxAnzahlEreignisse(n);
    iMaxAnzahlUeberlauf = iMaxAnzahlEntleerung = n < 0 ? 0 : n;
}

CBrauchwasserBilanz::~CBrauchwasserBilanz()
{
    // These lists and open records belong to the balance. pEreignisListe merely points at one of
    // the lists, and the cistern in pBrauchwasserSpeicher is not owned, so neither is deleted
    // here.
    delete pUeberlaufListe;
    delete pEntleerungListe;
    delete pAktUeberlauf;
    delete pAktEntleerung;
    delete pJahresAusgabeListe;
    delete pOptimierungListe;
    delete pAktJahresAusgabe;
    delete pAktOptimierung;
}

// Serves both the constructors and a later re-initialisation, hence the deletes before the
// allocations; on the first call the pointers are still null. Pointers to the lists or open
// records obtained earlier are invalid afterwards.
void CBrauchwasserBilanz::Init1()
{
    iAnzahlEntleerung = iAnzahlUeberlauf = iEntleerungMinuten = iUeberlaufMinuten = 0;
    iEntleerungStatus = iUeberlaufStatus = 0;
    bAktiv = 1;
    iMaxAnzahlUeberlauf = iMaxAnzahlEntleerung = 30;
    delete pEntleerungListe;
    delete pUeberlaufListe;
    delete pJahresAusgabeListe;
    delete pOptimierungListe;
    pEntleerungListe = new CEreignisListe;
    pUeberlaufListe = new CEreignisListe;
    pJahresAusgabeListe = new CEreignisListe;
    pOptimierungListe = new CEreignisListe;
    NeueAktuelle();
    delete pAktOptimierung;
    pAktOptimierung = new COptimierung(pTarveloObjekt);
    // The old target has just been deleted, so the current list must be set again; overflow is the
    // default.
    pEreignisListe = pUeberlaufListe;
}

// Replaces the open overflow, emptying and yearly records. The optimisation record is left out,
// and callers that need a fresh one replace it themselves.
void CBrauchwasserBilanz::NeueAktuelle()
{
    delete pAktUeberlauf;
    delete pAktEntleerung;
    delete pAktJahresAusgabe;
    pAktUeberlauf = new CUeberlaufEreignis(pTarveloObjekt);
    pAktEntleerung = new CEntleerungEreignis(pTarveloObjekt);
    pAktJahresAusgabe = new CJahresAusgabe(pTarveloObjekt);
}

unsigned int CBrauchwasserBilanz::SetAktiveTabelle(unsigned int typ)
{
    // The order must match the table numbers used in InitTabellen. Type 8, for example, gives
    // index 2: the yearly list and table 2.
    CEreignisListe* listen[] = {pUeberlaufListe, pEntleerungListe, pJahresAusgabeListe, pOptimierungListe};
    if (typ >= 6 && typ <= 9) {
        pEreignisListe = listen[typ - 6];
        iAktiveTabelle = typ - 6;
    } else {
        iAktiveTabelle = 0;
    }
    return iAktiveTabelle;
}

void CBrauchwasserBilanz::InitTabellen()
{
    // The descriptions are static, so they are built once and not per balance; a non-null pointer
    // means they exist.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(4, 2816, 8017, 8017, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBrauchwasserBilanz");
    // The second argument is the number of columns and must equal the count passed to SetzeSpalten
    // for that table: 13, 10, 9 and 7.
    pListenInfo->InitTabellenFelder(0, 13, 1616, 7, 1);
    pListenInfo->InitTabellenFelder(1, 10, 1598, 7, 1);
    pListenInfo->InitTabellenFelder(2, 9, 2228, 7, 1);
    pListenInfo->InitTabellenFelder(3, 7, 2230, 7, 1);
    SetTabellenFelderUeberlauf(0, pListenInfo);
    SetTabellenFelderEntleerung(1, pListenInfo);
    SetTabellenFelderJahresAusgabe(2, pListenInfo);
    SetTabellenFelderOptimierung(3, pListenInfo);
    pListenInfo->SetOrgTabellen();
}

void CBrauchwasserBilanz::SetTabellenFelderUeberlauf(int t, CListenInfo* info)
{
    // Four leading columns, then the nine values in the order of
    // CUeberlaufEreignis::GetTabellenText. Inserting or moving a column means changing that array
    // and both column counts as well.
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {80, 1, 1599, 1754, 1}, {80, 1, 1605, 1756, 1},  {70, 1, 1604, 1752, 1}, {70, 1, 1603, 1752, 1},
        {70, 1, 1611, 1756, 0}, {70, 1, 1613, 1756, 0},  {70, 1, 1612, 1756, 1}, {60, 1, 1609, 1779, 1},
        {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 13);
}

void CBrauchwasserBilanz::SetTabellenFelderEntleerung(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {70, 1, 1606, 1754, 0}, {70, 1, 1615, 1756, 1},  {70, 1, 1604, 1752, 1}, {70, 1, 1611, 1756, 0},
        {60, 1, 1609, 1779, 1}, {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 10);
}

void CBrauchwasserBilanz::SetTabellenFelderJahresAusgabe(int t, CListenInfo* info)
{
    // Starts with the second leading column of the event tables, as yearly records have no first
    // one; CJahresAusgabe::GetTabellenText makes up for this shift.
    static const SSpalte spalten[] = {
        {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 0}, {50, 1, 1597, 1773, 0},
        {70, 1, 1983, 1756, 1},  {70, 1, 1539, 1756, 1}, {100, 1, 1853, 1756, 1},
        {100, 1, 1935, 1756, 1}, {80, 1, 1583, 1816, 1}, {80, 1, 2229, 1816, 1},
    };
    SetzeSpalten(info, t, spalten, 9);
}

void CBrauchwasserBilanz::SetTabellenFelderOptimierung(int t, CListenInfo* info)
{
    // The capacity, then the six columns of SummenSpalte in its order.
    static const SSpalte spalten[] = {
        {45, 1, 1947, 1756, 1},  {70, 1, 1983, 1756, 1}, {70, 1, 1539, 1756, 1}, {100, 1, 1853, 1756, 1},
        {100, 1, 1935, 1756, 1}, {80, 1, 1583, 1816, 1}, {80, 1, 2229, 1816, 1},
    };
    SetzeSpalten(info, t, spalten, 7);
}

// Both event lists go through the one limit of the base class, iMaxAnzahlEreignisse. The list's
// own limit is put there for the call and the former value restored afterwards.
void CBrauchwasserBilanz::Einreihen(CEreignisListe& liste, CEreignis& e, int n)
{
    const unsigned int alt = iMaxAnzahlEreignisse;
    // Without the check a negative n would wrap to a huge unsigned limit instead of 0.
    iMaxAnzahlEreignisse = n < 0 ? 0u : static_cast<unsigned int>(n);
    CBilanz::AddEreignis(liste, e, 0);
    iMaxAnzahlEreignisse = alt;
}

// True only on the step that opens the event, which lets Ueberlauf and Entleerung count an event
// once however many steps it lasts: three steps in a row give true, false, false. If a host has
// already set the status to 1, neither the begin is set nor the event counted.
bool CBrauchwasserBilanz::Oeffne(int& status, CEreignis& akt)
{
    if (status != 0)
        return false;
    status = 1;
    SetzeBeginn(akt);
    return true;
}

// May be called on every step without an event, since a closed status returns at once. The end
// must be set before BerechneDauer, which needs it for the duration.
bool CBrauchwasserBilanz::Schliesse(int& status, CEreignis& akt)
{
    if (status == 0)
        return false;
    status = 0;
    SetzeEnde(akt);
    akt.BerechneDauer();
    return true;
}

void CBrauchwasserBilanz::Ueberlauf()
{
    if (!pBrauchwasserSpeicher)
        return;
    if (Oeffne(iUeberlaufStatus, *pAktUeberlauf))
        ++iAnzahlUeberlauf;
    // The time step is in minutes and the flows are in m³/s. A 5-minute step has 300 s, so an
    // inflow of 0.002 m³/s adds 0.6 m³.
    const double sekunden = Zeitschritt() * 60.0;
    const double qzu = pBrauchwasserSpeicher->getZistQzu();
    const double queb = pBrauchwasserSpeicher->getZistQueb();
    // The setters accumulate: setMax... keeps the larger value and setSum... adds. They must
    // therefore run once per step, or the sums count a step twice.
    pAktUeberlauf->setMaxWasserstand(pBrauchwasserSpeicher->getZistWasserstand());
    pAktUeberlauf->setMaxEinstauVolumen(pBrauchwasserSpeicher->getZistVolumenNeu());
    pAktUeberlauf->setMaxQzu(qzu);
    pAktUeberlauf->setSumQzu(sekunden * qzu);
    pAktUeberlauf->setMaxQueb(queb);
    pAktUeberlauf->setSumQueb(sekunden * queb);
}

void CBrauchwasserBilanz::UeberlaufEnde()
{
    if (!Schliesse(iUeberlaufStatus, *pAktUeberlauf))
        return;
    // Duration and copy are taken before Clear wipes the event. The cast drops any fraction of the
    // duration.
    iUeberlaufMinuten += static_cast<int>(pAktUeberlauf->getDauer());
    AddUeberlaufEreignis();
    pAktUeberlauf->Clear();
}

void CBrauchwasserBilanz::AddUeberlaufEreignis()
{
    // The kept copy carries stored plus spilled volume; the open event is cleared after.
    const double einstau = pAktUeberlauf->fMaxEinstauQueb;
    // With a peak store of 5 m³ and 3 m³ spilled the copy carries 8 m³. The old value is put back
    // below, so the open event is unchanged for a caller that does not clear it.
    pAktUeberlauf->fMaxEinstauQueb = pAktUeberlauf->fMaxEinstauVolumen + pAktUeberlauf->fSumQueb;
    Einreihen(*pUeberlaufListe, *pAktUeberlauf, iMaxAnzahlUeberlauf);
    pAktUeberlauf->fMaxEinstauQueb = einstau;
}

void CBrauchwasserBilanz::Entleerung()
{
    if (!pBrauchwasserSpeicher)
        return;
    if (Oeffne(iEntleerungStatus, *pAktEntleerung))
        ++iAnzahlEntleerung;
    EntleerungSchritt();
}

// Shared by Entleerung and Bilanziere. It does not test pBrauchwasserSpeicher, so the caller must
// have done so.
void CBrauchwasserBilanz::EntleerungSchritt()
{
    const double qzu = pBrauchwasserSpeicher->getZistQzu();
    pAktEntleerung->setMinWasserstand(pBrauchwasserSpeicher->getZistWasserstand());
    // The top-up is already a volume for the step and is added as it is, while the inflow is a
    // rate and needs the seconds.
    pAktEntleerung->setSumTWZugabe(pBrauchwasserSpeicher->getZistTWZugabe());
    pAktEntleerung->setMaxQzu(qzu);
    pAktEntleerung->setSumQzu(Zeitschritt() * 60.0 * qzu);
}

void CBrauchwasserBilanz::EntleerungEnde()
{
    if (!Schliesse(iEntleerungStatus, *pAktEntleerung))
        return;
    // As with the overflow, the event must be evaluated and entered before it is cleared.
    iEntleerungMinuten += static_cast<int>(pAktEntleerung->getDauer());
    AddEntleerungEreignis();
    pAktEntleerung->Clear();
}

void CBrauchwasserBilanz::AddEntleerungEreignis() { Einreihen(*pEntleerungListe, *pAktEntleerung, iMaxAnzahlEntleerung); }

void CBrauchwasserBilanz::Statistik()
{
    // Icons are set only if Wiederkehrzeiten reports success, and then just for events with some
    // top-up, or some spilled volume in the second list. The casts rely on each list holding a
    // single event type.
    if (Wiederkehrzeiten(*pEntleerungListe))
        for (CEreignis* e : *pEntleerungListe)
            if (static_cast<CEntleerungEreignis*>(e)->fSumTWZugabe > 0.0)
                e->SetImage(EREIGNIS_IMAGE_ENTLEERUNG);
    if (Wiederkehrzeiten(*pUeberlaufListe))
        for (CEreignis* e : *pUeberlaufListe)
            if (static_cast<CUeberlaufEreignis*>(e)->fSumQueb > 0.0)
                e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
}

// Empties the lists but keeps the list objects, so pEreignisListe stays valid. The optimisation
// list is left alone, because its records span several runs; LoescheOptListe empties it.
void CBrauchwasserBilanz::LoescheErgebnisse()
{
    pEntleerungListe->RemoveAll();
    pUeberlaufListe->RemoveAll();
    pJahresAusgabeListe->RemoveAll();
    delete pAktOptimierung;
    // A new object and not Clear, since Clear would keep the capacity.
    pAktOptimierung = new COptimierung(pTarveloObjekt);
    iAnzahlEntleerung = iAnzahlUeberlauf = iEntleerungMinuten = iUeberlaufMinuten = 0;
    iEntleerungStatus = iUeberlaufStatus = 0;
    NeueAktuelle();
}

void CBrauchwasserBilanz::Bilanziere()
{
    // Counts an event when it closes and keeps no minutes, unlike the cistern's own steps;
    // a closed event is replaced by a new one instead of cleared.
    if (!pBrauchwasserSpeicher)
        return;
    const double sekunden = Zeitschritt() * 60.0;
    const double qzu = pBrauchwasserSpeicher->getZistQzu();
    // A level equal to the permanent level still counts as empty; the event closes once the level
    // is above it.
    if (pBrauchwasserSpeicher->getZistWasserstand() > pBrauchwasserSpeicher->getZistHDauer()) {
        if (Schliesse(iEntleerungStatus, *pAktEntleerung)) {
            ++iAnzahlEntleerung;
            AddEntleerungEreignis();
            // The list holds its own copy, so the closed event can go. Pointers from
            // GetAktEntleerung do not survive this step; GetAktUeberlauf is affected in the same
            // way below.
            delete pAktEntleerung;
            pAktEntleerung = new CEntleerungEreignis(pTarveloObjekt);
        }
    } else {
        Oeffne(iEntleerungStatus, *pAktEntleerung);
        EntleerungSchritt();
    }
    const double queb = pBrauchwasserSpeicher->getZistQueb();
    if (queb <= 0.0) {
        if (Schliesse(iUeberlaufStatus, *pAktUeberlauf)) {
            ++iAnzahlUeberlauf;
            AddUeberlaufEreignis();
            delete pAktUeberlauf;
            pAktUeberlauf = new CUeberlaufEreignis(pTarveloObjekt);
        }
    } else {
        Oeffne(iUeberlaufStatus, *pAktUeberlauf);
        pAktUeberlauf->setMaxQueb(queb);
        pAktUeberlauf->setSumQueb(sekunden * queb);
        pAktUeberlauf->setMaxQzu(qzu);
        pAktUeberlauf->setSumQzu(sekunden * qzu);
    }
}

void CBrauchwasserBilanz::Serialize(CArchive& ar)
{
    // Reading and writing must keep the same sequence: base data, emptying list, overflow list,
    // the two record lists if the version has them, then the counters. Open events, their status
    // and the cistern pointer are not stored, so the owner must call setSpeicher after a load.
    CBilanz::Serialize(ar);
    if (ar.IsLoading()) {
        // Cleared first, so that loading replaces the present events and does not append to them.
        pEntleerungListe->RemoveAll();
        pUeberlaufListe->RemoveAll();
    }
    pEntleerungListe->Serialize(ar, RUNTIME_CLASS(CEntleerungEreignis));
    pUeberlaufListe->Serialize(ar, RUNTIME_CLASS(CUeberlaufEreignis));
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.745)) {
        if (ar.IsLoading()) {
            pJahresAusgabeListe->RemoveAll();
            pOptimierungListe->RemoveAll();
        }
        pJahresAusgabeListe->Serialize(ar, RUNTIME_CLASS(CJahresAusgabe));
        pOptimierungListe->Serialize(ar, RUNTIME_CLASS(COptimierung));
    }
    if (ar.IsStoring()) {
        ar << iMaxAnzahlEntleerung << iMaxAnzahlUeberlauf << bAktiv << iAnzahlEntleerung << iEntleerungMinuten
           << iAnzahlUeberlauf << iUeberlaufMinuten;
        return;
    }
    ar >> iMaxAnzahlEntleerung >> iMaxAnzahlUeberlauf >> bAktiv >> iAnzahlEntleerung >> iEntleerungMinuten >>
        iAnzahlUeberlauf >> iUeberlaufMinuten;
}

// ---------------------------------------------------------------------------------------
// Yearly and optimisation records

bool Deckungsgrad(double entnahme, double twZugabe, double& prozent)
{
    // The demand is withdrawal plus top-up: 30 m³ withdrawn and 10 m³ topped up give 30 / 40 = 75
    // %. When the demand is 0, prozent keeps the caller's value.
    const double bedarf = twZugabe + entnahme;
    if (bedarf == 0.0)
        return false;
    prozent = entnahme / bedarf * 100.0;
    return true;
}

bool RWAusnutzung(double zulauf, double ueberlauf, double& prozent)
{
    if (zulauf == 0.0)
        return false;
    // 100 m³ of inflow with 25 m³ spilled gives 75 %. The result turns negative if more spills
    // than flowed in: 10 in and 12 out give -20 %.
    prozent = (zulauf - ueberlauf) / zulauf * 100.0;
    return true;
}

namespace {

UxString Deckung(double entnahme, double twZugabe)
{
    double p = 0.0;
    return Deckungsgrad(entnahme, twZugabe, p) ? Zahl(p) : UxString();
}

UxString Ausnutzung(double zulauf, double ueberlauf)
{
    double p = 0.0;
    return RWAusnutzung(zulauf, ueberlauf, p) ? Zahl(p) : UxString();
}

// Must stay equal to the version tested in CBrauchwasserBilanz::Serialize. That test decides
// whether the record lists are in the file, this one whether their records carry values.
constexpr double VERSION_ERGEBNISSATZ = 3.745;

} // namespace

// Overwrites the sums with the cistern's running totals and adds nothing. A yearly record
// therefore first holds everything since the start of the run.
void CZisternenSummen::SummenVon(CBrauchwasserBilanzEigner& speicher)
{
    fSumZulauf = speicher.getZistSumZulauf();
    fSumUeberlauf = speicher.getZistSumUeberlauf();
    fSumEntnahme = speicher.getZistSumEntnahme();
    fSumTWZugabe = speicher.getZistSumTWZugabe();
}

// Counts from the first sum, so callers subtract their own leading columns. Coverage and use are
// computed from the sums on each call, and after JAumrechnen they refer to the single year without
// further work.
UxString CZisternenSummen::SummenSpalte(int i) const
{
    switch (i) {
    case 0: return Zahl(fSumZulauf);
    case 1: return Zahl(fSumUeberlauf);
    case 2: return Zahl(fSumEntnahme);
    case 3: return Zahl(fSumTWZugabe);
    case 4: return Deckung(fSumEntnahme, fSumTWZugabe);
    case 5: return Ausnutzung(fSumZulauf, fSumUeberlauf);
    default: return UxString();
    }
}

std::span<const CJahresAusgabe::Mass> CJahresAusgabe::Masse()
{
    using E = CJahresAusgabe;
    static constexpr Mass masse[] = {&E::fSumZulauf,    &E::fSumTWZugabe, &E::fSumEntnahme,
                                     &E::fSumUeberlauf, &E::fReserve1,    &E::fReserve2};
    return masse;
}

UxString CJahresAusgabe::GetTabellenText(int spalte)
{
    switch (spalte) {
    case 0:
    case 1:
    // The first three cells are the leading columns 1 to 3 of the event tables, hence the + 1;
    // column 3 is the first sum.
    case 2: return KopfSpalte(spalte + 1, true);
    default: return SummenSpalte(spalte - 3);
    }
}

void CJahresAusgabe::SchreibeObjekt(UxCSVOutput& out, int modus) { SchreibeZeile(out, modus, {fSumZulauf}, "Zulauf:"); }

void CJahresAusgabe::Serialize(CArchive& ar)
{
    using E = CJahresAusgabe;
    CEreignis::Serialize(ar);
    // The file order has overflow before withdrawal, unlike Masse(); the reserves are stored too,
    // although no table column shows them.
    if (CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_ERGEBNISSATZ))
        SerializeMasse(ar, {&E::fSumZulauf, &E::fSumTWZugabe, &E::fSumUeberlauf, &E::fSumEntnahme, &E::fReserve1,
                            &E::fReserve2});
}

std::span<const COptimierung::Mass> COptimierung::Masse()
{
    using E = COptimierung;
    static constexpr Mass masse[] = {&E::fSumZulauf, &E::fSumTWZugabe, &E::fVolumen, &E::fSumEntnahme,
                                     &E::fSumUeberlauf};
    return masse;
}

UxString COptimierung::GetTabellenText(int spalte)
{
    // The capacity takes the first column and shifts the rest by one, so column 5 shows
    // SummenSpalte(4), the coverage.
    return spalte == 0 ? Zahl(fVolumen) : SummenSpalte(spalte - 1);
}

void COptimierung::SchreibeObjekt(UxCSVOutput& out, int modus) { SchreibeZeile(out, modus, {fVolumen}, "Volumen:"); }

void COptimierung::Serialize(CArchive& ar)
{
    using E = COptimierung;
    CEreignis::Serialize(ar);
    if (CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_ERGEBNISSATZ))
        SerializeMasse(ar, {&E::fVolumen, &E::fSumZulauf, &E::fSumTWZugabe, &E::fSumUeberlauf, &E::fSumEntnahme});
}

void CBrauchwasserBilanz::JahresAusgabe() { SetzeBeginn(*pAktJahresAusgabe); }

// Completes the year begun by JahresAusgabe. Without a cistern the record is still added, with the
// sums it already has. The copy must be made before Clear resets them for the next year.
void CBrauchwasserBilanz::JahresAusgabeEnde()
{
    SetzeEnde(*pAktJahresAusgabe);
    pAktJahresAusgabe->BerechneDauer();
    if (pBrauchwasserSpeicher)
        pAktJahresAusgabe->SummenVon(*pBrauchwasserSpeicher);
    AddJahresAusgabe();
    pAktJahresAusgabe->Clear();
}

// The list gets its own copy, which leaves the open record free for reuse. Appending at the tail
// keeps the years in time order, as JAumrechnen requires, and no limit applies.
void CBrauchwasserBilanz::AddJahresAusgabe() { pJahresAusgabeListe->AddTail(pAktJahresAusgabe->Kopie()); }

// Subtracts from each year the record before it; the first year stays as it is. Cumulative inflows
// of 100, 250 and 330 become 100, 150 and 80. Call it once per finished run: a second pass would
// subtract again and give 100, 50 and -70.
void CBrauchwasserBilanz::JAumrechnen()
{
    // Backwards, so that each subtraction still sees the cumulative values before it.
    for (int i = pJahresAusgabeListe->GetCount() - 1; i >= 1; --i) {
        auto* j = static_cast<CJahresAusgabe*>(pJahresAusgabeListe->GetAt(i));
        auto* v = static_cast<CJahresAusgabe*>(pJahresAusgabeListe->GetAt(i - 1));
        j->fSumZulauf -= v->fSumZulauf;
        j->fSumUeberlauf -= v->fSumUeberlauf;
        j->fSumEntnahme -= v->fSumEntnahme;
        j->fSumTWZugabe -= v->fSumTWZugabe;
    }
}

void CBrauchwasserBilanz::OptimierungEnde()
{
    // Without a cistern the record is added with its present values. The capacity survives the
    // Clear below and is overwritten at the end of the next run.
    if (pBrauchwasserSpeicher) {
        pAktOptimierung->fVolumen = pBrauchwasserSpeicher->getZistKapazitaet();
        pAktOptimierung->SummenVon(*pBrauchwasserSpeicher);
    }
    AddOptimierung();
    pAktOptimierung->Clear();
}

void CBrauchwasserBilanz::AddOptimierung() { pOptimierungListe->AddTail(pAktOptimierung->Kopie()); }

void CBrauchwasserBilanz::LoescheOptListe() { pOptimierungListe->RemoveAll(); }

// ---------------------------------------------------------------------------------------
// CSV export

void CBrauchwasserBilanz::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << "";
    } catch (UxCSVOutput::Failure&) {
        CEreignis::SchreibFehler(out);
    }
}

void CBrauchwasserBilanz::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    const UxString name = pBrauchwasserSpeicher ? pBrauchwasserSpeicher->getZistName() : UxString();
    // Writes one list, with keine as the text for an empty one. Failures are caught around the
    // individual writes, so that SchreibFehler is called where they occur.
    auto liste = [&](CEreignisListe& l, const char* keine) {
        try {
            if (l.IsEmpty()) {
                out << name << keine;
                out.nextline();
                return;
            }
        } catch (UxCSVOutput::Failure&) {
            // Control then goes on to the loop, which has nothing to do if the list is empty.
            CEreignis::SchreibFehler(out);
        }
        int i = 0;
        for (CEreignis* e : l) {
            try {
                // Just the start of the line: the event adds its own values behind name and index,
                // so there is no nextline here. The index starts at 0 for each list.
                out << name << i++;
            } catch (UxCSVOutput::Failure&) {
                CEreignis::SchreibFehler(out);
            }
            e->SchreibeObjekt(out, modus);
        }
    };
    // Emptying events come before overflow events, the same order as in Serialize.
    liste(*pEntleerungListe, "Keine Entleerung-Ereignisse");
    liste(*pUeberlaufListe, "Keine Ueberlauf-Ereignisse");
}
