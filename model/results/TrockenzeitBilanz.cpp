/*
 * Cuts a time series into events separated by dry spells and keeps them as a ranked list. Oeffne
 * starts an event on a wet step and restarts the dry time; EreignisEnde counts the dry minutes
 * and, like SimEnde, closes the event through Schliesse, which rates it and hands it to the list.
 * A single object, pAktEreignis, gathers one event after another, so a derived class must supply
 * it before the first step. Status, dry minutes and the clock of the last wet step carry over
 * between calls, so steps must come in time order. Tables, report and files then read the list.
 */
#include "model/results/TrockenzeitBilanz.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/rain/VolumenFunktionen.h"

#include <utility>

IMPLEMENT_DYNAMIC(CTrockenzeitEreignis, CEreignis)
IMPLEMENT_DYNAMIC(CTrockenzeitBilanz, CBilanz)

namespace {

// mm per minute in l/(s·ha)
constexpr double kMMProMinute = 166.66666666666666;
// mm per hour in l/(s·ha)
constexpr double kMMProStunde = 2.7777777777777777;

// The owner as the event report sees it.
struct BerichtEigner : CBilanzEigner {
    BerichtEigner(UxString n, UxString t) : name(std::move(n)), typ(std::move(t)) {}
    UxString getBilanzName() override { return name; }
    UxString getBilanzTypName() override { return typ; }
    double getBilanzQzu() override { return 0.0; }
    double getBilanzQab() override { return 0.0; }
    int getBilanzSortKrit() override { return 0; }
    UxString name;
    UxString typ;
};

} // namespace

// Integer division truncates towards zero, so a negative remainder is lifted by one day and the
// day count lowered. For 00:30 and -240 minutes the total is -210: tage is 0, the remainder
// becomes 1230 and tage -1, which gives 20:30 on the day before. The seconds are kept.
void VerschiebeMinuten(UxDate& datum, UxTime& zeit, long minuten)
{
    long gesamt = zeit.hour() * 60L + zeit.minute() + minuten;
    long tage = gesamt / 1440;
    gesamt %= 1440;
    if (gesamt < 0) {
        gesamt += 1440;
        --tage;
    }
    if (tage != 0) datum = datum + tage;
    zeit.set(static_cast<int>(gesamt / 60), static_cast<int>(gesamt % 60), zeit.second(), 0);
}

// ---------------------------------------------------------------------------------------
// Event

CTrockenzeitEreignis::CTrockenzeitEreignis() { CTrockenzeitEreignis::Init1(); }

CTrockenzeitEreignis::CTrockenzeitEreignis(CTarveloObjekt* model) : CEreignis(model), pTarveloObjekt(model)
{
    CTrockenzeitEreignis::Init1();
}

void CTrockenzeitEreignis::Init1()
{
    CEreignis::Init1();
    CTrockenzeitEreignis::Clear();
    iDauer = 0;
}

// Dates and iDauer stay as they are; closing an event sets its end and works out the duration
// again.
void CTrockenzeitEreignis::Clear() { fSumHN = fMaxIntensitaet = fMittlereIntensitaet = fTVorh = fNVorh = 0.0; }

CEreignis& CTrockenzeitEreignis::operator=(CEreignis* quelle)
{
    // The cast picks the overload for this class, which is virtual, so a derived event copies its
    // own fields too. Any other source, null included, goes to the base assignment.
    if (auto* t = dynamic_cast<CTrockenzeitEreignis*>(quelle)) return operator=(t);
    return CEreignis::operator=(quelle);
}

CTrockenzeitEreignis& CTrockenzeitEreignis::operator=(CTrockenzeitEreignis* quelle)
{
    if (!quelle || quelle == this) return *this;
    fSumHN = quelle->fSumHN;
    fMaxIntensitaet = quelle->fMaxIntensitaet;
    fMittlereIntensitaet = quelle->fMittlereIntensitaet;
    fTVorh = quelle->fTVorh;
    fNVorh = quelle->fNVorh;
    CEreignis::operator=(static_cast<CEreignis*>(quelle));
    return *this;
}

// The duration must be brought up to date first because it is the divisor. A depth of 12 mm in 60
// minutes gives 12 / 60 * 166.67 = 33.3 l/(s·ha).
void CTrockenzeitEreignis::BerechneMittlereIntensitaet()
{
    BerechneDauer();
    fMittlereIntensitaet = iDauer == 0 ? 0.0 : fSumHN / iDauer * kMMProMinute;
}

UxString CTrockenzeitEreignis::GetTabellenText(int spalte)
{
    UxString s;
    auto zahl = [&s](double v) { s = UxString(platform::FormatDouble("%7.2lf", v)); };
    switch (spalte) {
    case 0: s.Format("%3d", iNummer); break;
    case 1: s = static_cast<UxString>(GetDatumBeginn()); break;
    case 2: s = static_cast<UxString>(GetZeitBeginn()); break;
    case 3: s.Format("%7d", iDauer); break;
    case 4: {
        // The largest step depth as an intensity over its step; without a step length
        // there is none to show.
        const int dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 0;
        // A largest step of 2 mm at a step length of 5 minutes is 24 mm/h, shown as 66.67
        // l/(s·ha).
        zahl(dt > 0 ? fMaxIntensitaet * 60.0 / dt * kMMProStunde : 0.0);
        break;
    }
    case 5: zahl(fMittlereIntensitaet); break;
    case 6: zahl(fSumHN); break;
    case 7: zahl(fNVorh); break;
    case 8: zahl(fTVorh); break;
    default: break;
    }
    return s;
}

void CTrockenzeitEreignis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        out << fMaxIntensitaet << fMittlereIntensitaet << fSumHN << fNVorh << fTVorh;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CTrockenzeitEreignis::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    // The file version decides for both directions whether the mean is in the record. When it is
    // absent on loading it is worked out, which is possible only after the depth has been read.
    const bool mitMittel = CheckVersionsNummer(fVersionsNummerDatei_g, 3.408);
    if (ar.IsStoring()) {
        ar << fMaxIntensitaet << fSumHN << fNVorh << fTVorh;
        if (mitMittel) ar << fMittlereIntensitaet;
        return;
    }
    ar >> fMaxIntensitaet >> fSumHN >> fNVorh >> fTVorh;
    if (mitMittel)
        ar >> fMittlereIntensitaet;
    else
        BerechneMittlereIntensitaet();
}

// ---------------------------------------------------------------------------------------
// Balance

CTrockenzeitBilanz::~CTrockenzeitBilanz() { delete pAktEreignis; }

// Takes ownership of neu and deletes the event held so far, so neu must not be that same object.
// The minimum dry time returns to 240 minutes, which discards a value set earlier.
void CTrockenzeitBilanz::Init1Mit(CTrockenzeitEreignis* neu)
{
    bAktiv = 1;
    iAnzahlEreignisse = iNiederschlagMinuten = iTrockenMinuten = 0;
    iEreignisStatus = 0;
    delete pAktEreignis;
    pAktEreignis = neu;
    cEreignisse.RemoveAll();
    iMinTrockenzeit = 240;
}

void CTrockenzeitBilanz::Init2()
{
    pEreignisListe = &cEreignisse;
    CBilanz::Init2();
}

void CTrockenzeitBilanz::EinfuegeInListe(CTarveloObjekt* model)
{
    CBilanz::EinfuegeInListe(model);
    if (pAktEreignis) pAktEreignis->EinfuegeInListe(model);
}

unsigned int CTrockenzeitBilanz::SetAktiveTabelle(unsigned int i)
{
    iAktiveTabelle = i;
    pEreignisListe = &cEreignisse;
    return i;
}

// Takes over settings and the running dry time; the event list, the counters and the open event of
// the source are not copied.
void CTrockenzeitBilanz::Kopiere(const CTrockenzeitBilanz& quelle)
{
    iMaxAnzahlEreignisse = quelle.iMaxAnzahlEreignisse;
    bAktiv = quelle.bAktiv;
    iTrockenMinuten = quelle.iTrockenMinuten;
    iMinTrockenzeit = quelle.iMinTrockenzeit;
}

void CTrockenzeitBilanz::Oeffne()
{
    // With the status already 1 a wet step neither counts nor dates a new event; it just restarts
    // the dry time and moves the clock of the last wet step on.
    if (iEreignisStatus == 0) {
        iEreignisStatus = 1;
        ++iAnzahlEreignisse;
        SetzeBeginn(*pAktEreignis);
    }
    iTrockenMinuten = 0;
    if (pTarveloObjekt && pTarveloObjekt->pAktDatum && pTarveloObjekt->pAktZeit) {
        cLetzterDatum = *pTarveloObjekt->pAktDatum;
        cLetzteZeit = *pTarveloObjekt->pAktZeit;
    }
}

// The order matters: the end date gives the duration, the duration gives the mean intensity and
// the wet minutes, and the finished event must reach the list before Clear empties it for the next
// one.
void CTrockenzeitBilanz::Schliesse(int kriterium, const UxDate& datum, const UxTime& zeit)
{
    iEreignisStatus = 0;
    pAktEreignis->SetEnde(datum, zeit);
    pAktEreignis->BerechneMittlereIntensitaet();
    iNiederschlagMinuten += static_cast<int>(pAktEreignis->getDauer());
    AddEreignis(kriterium);
    pAktEreignis->Clear();
}

void CTrockenzeitBilanz::EreignisEnde(int kriterium)
{
    // The test sees the dry time before this step is added. With 5-minute steps and a minimum of
    // 240, the 49th dry step finds 240 and keeps the event open; the 50th finds 245 and closes it,
    // dated 245 minutes back to the start of the first dry step.
    if (iEreignisStatus == 1 && iTrockenMinuten > iMinTrockenzeit && pTarveloObjekt && pTarveloObjekt->pAktDatum &&
        pTarveloObjekt->pAktZeit) {
        UxDate datum = *pTarveloObjekt->pAktDatum;
        UxTime zeit = *pTarveloObjekt->pAktZeit;
        VerschiebeMinuten(datum, zeit, -static_cast<long>(iTrockenMinuten));
        Schliesse(kriterium, datum, zeit);
    }
    iTrockenMinuten += Zeitschritt();
}

void CTrockenzeitBilanz::SimEnde(int kriterium)
{
    if (iEreignisStatus == 1) {
        // The end of the last wet step is where a dry spell would have put the end.
        UxDate datum = cLetzterDatum;
        UxTime zeit = cLetzteZeit;
        VerschiebeMinuten(datum, zeit, Zeitschritt());
        Schliesse(kriterium, datum, zeit);
    }
    Statistik();
}

void CTrockenzeitBilanz::AddEreignis(int kriterium) { CBilanz::AddEreignis(cEreignisse, *pAktEreignis, kriterium); }

void CTrockenzeitBilanz::Statistik() { Wiederkehrzeiten(cEreignisse); }

// Unlike Init1Mit this keeps the minimum dry time and the active flag, so a new run starts with
// the same settings.
void CTrockenzeitBilanz::LoescheErgebnisse()
{
    cEreignisse.RemoveAll();
    iAnzahlEreignisse = iNiederschlagMinuten = 0;
    iEreignisStatus = 0;
    iTrockenMinuten = 0;
    delete pAktEreignis;
    pAktEreignis = NeuesEreignis();
}

void CTrockenzeitBilanz::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << "";
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CTrockenzeitBilanz::SchreibeObjekt(UxCSVOutput& out, int)
{
    try {
        // Minutes become days here: 720 event minutes are written as 0.5.
        out << static_cast<unsigned int>(iAnzahlEreignisse) << iNiederschlagMinuten / 1440.0;
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
    Statistik();
}

void CTrockenzeitBilanz::SchreibeEreignis(UxCSVOutput& out)
{
    UxString name = EignerName();
    try {
        for (CEreignis* e : cEreignisse) {
            out << Schluesselwort() << name;
            e->SchreibeObjekt(out, 0);
        }
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

int CTrockenzeitBilanz::SchreibeBericht(CRtfFile* datei)
{
    BerichtEigner eigner(EignerName(), EignerTypName());
    return SchreibeEreignisBericht(datei, ListenInfo(), &eigner);
}

UxString CTrockenzeitBilanz::GetTabellenEinzelText()
{
    // The active list is switched for the length of the call and put back, so the table on display
    // is not disturbed.
    CEreignisListe* aktuell = pEreignisListe;
    pEreignisListe = &cEreignisse;
    UxString text = EreignisTabellenText(ListenInfo());
    pEreignisListe = aktuell;
    return text;
}

void CTrockenzeitBilanz::Serialize(CArchive& ar)
{
    CBilanz::Serialize(ar);
    if (ar.IsLoading()) cEreignisse.RemoveAll();
    // The list needs the class of its elements, which is taken from the current event;
    // pAktEreignis must therefore exist before loading as well as before storing.
    cEreignisse.Serialize(ar, pAktEreignis->GetRuntimeClass());
    pEreignisListe = &cEreignisse;
    if (ar.IsStoring()) {
        ar << iMaxAnzahlEreignisse << bAktiv << iAnzahlEreignisse << iNiederschlagMinuten << iMinTrockenzeit;
        return;
    }
    ar >> iMaxAnzahlEreignisse >> bAktiv >> iAnzahlEreignisse >> iNiederschlagMinuten >> iMinTrockenzeit;
}

void CTrockenzeitBilanz::SetzeEreignisSpalten(int t, CListenInfo* info)
{
    // The order must match the cases 0 to 8 in GetTabellenText, and the count passed below must
    // match the rows here.
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1},
        {50, 1, 1597, 1773, 1}, {70, 1, 1601, 1829, 1},  {70, 1, 1607, 1829, 1},
        {70, 1, 1600, 1774, 1}, {60, 1, 1609, 1779, 1},  {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 9);
}
