/*
 * Keeps the largest events of a long simulation in ranked order, derives their return periods and
 * puts them out as report table or text. An event is stamped from the model's clock, then
 * AddEreignis enters a copy into the list; after the run Wiederkehrzeiten works from the position
 * in that list, so the ranking has to be complete by then. The output methods use the current list
 * instead, a pointer the owner sets before a view or report asks for it.
 */
#include "model/results/Bilanz.h"
#include "model/results/BrauchwasserBilanz.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/RtfTabelle.h"
#include "model/results/AbflussBilanz.h"
#include "model/results/BeckenBilanz.h"
#include "model/results/Ereignis.h"
#include "model/results/FrachtBilanz.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "model/results/GueteBilanz.h"
#include "model/results/WasserBilanz.h"
#include "model/results/RegenBilanz.h"
#include "model/results/RueBilanz.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CBilanz, CObject, 1)

SimZeitraumLeser CBilanz::pSimZeitraumLeser = nullptr;

namespace {

// The default source of the period; on false both dates keep the caller's values.
bool ModellZeitraum(CTarveloObjekt* model, UxDate& beginn, UxDate& ende)
{
    if (!model || !model->pAllgemein) return false;
    beginn = model->pAllgemein->getSimDatBeginn();
    ende = model->pAllgemein->getSimDatEnde();
    return true;
}

} // namespace

CBilanz::CBilanz() { CBilanz::Init1(); }

CBilanz::CBilanz(CTarveloObjekt* model)
{
    CBilanz::Init1();
    pTarveloObjekt = model;
}

// Puts the limit back to 25, so a limit of one's own has to be set afterwards. Model, active flag
// and table choice are not touched.
void CBilanz::Init1()
{
    pEreignisListe = nullptr;
    iMaxAnzahlEreignisse = 25;
}

void CBilanz::Init2()
{
    if (!pEreignisListe) return;
    for (CEreignis* e : *pEreignisListe) e->Init2();
}

void CBilanz::EinfuegeInListe(CTarveloObjekt* model)
{
    pTarveloObjekt = model;
    if (!pEreignisListe) return;
    for (CEreignis* e : *pEreignisListe) e->EinfuegeInListe(model);
}

unsigned int CBilanz::SetAktiveTabelle(unsigned int i)
{
    // The list belonged to the table shown before; until the owner sets one again, the report has
    // no event rows and the text is empty.
    pEreignisListe = nullptr;
    iAktiveTabelle = i;
    return i;
}

// The index is used as it stands, so SetAktiveTabelle has to be given one that lies within the
// table array.
CTabellenInfo* CBilanz::GetTabellenInfo()
{
    return pTabellenInfo ? &pTabellenInfo[iAktiveTabelle] : nullptr;
}

void CBilanz::ResetTabellen(CTabellenInfo* info, int n)
{
    if (!info) return;
    for (int i = 0; i < n; ++i) info[i].ResetTabelle();
}

void CBilanz::SchreibeProfileTabellen(CArchive& ar, unsigned int nameID, CTabellenInfo* info, int n)
{
    if (!info) return;
    UxString name;
    name.LoadString(nameID);
    for (int i = 0; i < n; ++i) info[i].SchreibeProfile(ar, name);
}

// Reads the tables in the same order in which SchreibeProfileTabellen writes them; name and count
// have to agree between the two.
void CBilanz::LeseProfileTabellen(CArchive& ar, unsigned int nameID, CTabellenInfo* info, int n)
{
    if (!info) return;
    UxString name;
    name.LoadString(nameID);
    for (int i = 0; i < n; ++i) info[i].LeseProfile(ar, name);
}

int CBilanz::Zeitschritt() const { return pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 0; }

// Without a model, date or time the event keeps the begin it had.
void CBilanz::SetzeBeginn(CEreignis& e) const
{
    if (pTarveloObjekt && pTarveloObjekt->pAktDatum && pTarveloObjekt->pAktZeit) {
        // The open event: set and measured at every event, copied only into the kept list.
        e.HalteZeitenOffen();
        e.SetBeginn(*pTarveloObjekt->pAktDatum, *pTarveloObjekt->pAktZeit);
    }
}

void CBilanz::SetzeEnde(CEreignis& e) const
{
    if (pTarveloObjekt && pTarveloObjekt->pAktDatum && pTarveloObjekt->pAktZeit)
        e.SetEnde(*pTarveloObjekt->pAktDatum, *pTarveloObjekt->pAktZeit);
}

int CBilanz::SimJahre() const
{
    UxDate beginn(1, 1, 1970), ende(1, 1, 1970);
    const SimZeitraumLeser leser = pSimZeitraumLeser ? pSimZeitraumLeser : &ModellZeitraum;
    if (!pTarveloObjekt || !leser(pTarveloObjekt, beginn, ende)) return 0;
    // Counts calendar years, not elapsed time: November 1990 to October 1999 gives 10. A period
    // whose end year lies before its first year gives 0, like an unknown one.
    int jahre = ende.year() - beginn.year() + 1;
    return jahre > 0 ? jahre : 0;
}

double CBilanz::Wiederkehrzeit(int L, int M, int k)
{
    // Falls as k grows: for 10 events in 10 years the first gets 17 years and the tenth 1.0625. L
    // and k start at 1; with k = 0 the result would be negative.
    return ((L + 0.2) / (k - 0.4)) * M / L;
}

void CBilanz::AddEreignis(CEreignisListe& liste, CEreignis& e, int kriterium)
{
    const int c = liste.GetCount();
    double neu = 0.0;
    const bool bewertet = e.Kriterium(kriterium, neu);
    // Ranked by this criterion alone, the list falls from its head (measures that are not
    // numbers aside); a full one then takes no event that does not outrank its last, which
    // almost no event does in a long run.
    const bool gerankt = bewertet && (c == 0 || liste.GetRangKriterium() == kriterium);
    // An event without a measure, or one ranked by another criterion, marks the list as mixed.
    // From then on the shortcut over the last event is off and each rated event walks the list.
    const int danach = gerankt ? kriterium : CEreignisListe::kGemischt;
    // Ranked, the list holds no measure below its last: an event that does not outrank the
    // last needs no walk through the list to find its place.
    const bool hinten = c == 0 || (gerankt && liste.Mass(c - 1, kriterium) >= neu);
    // An event that enters stands for a moment beside all kept ones (with none to keep, the
    // one largest).
    const std::size_t hoechstens = std::max(iMaxAnzahlEreignisse, 1u) + std::size_t{1};
    if (bewertet && !hinten) {
        for (int i = 0; i < c; ++i) {
            // Stops at the first strictly smaller measure: into 9, 7, 7, 4 a new 7 goes before the
            // 4, and with a limit of 4 that 4 then drops out.
            if (liste.Mass(i, kriterium) < neu) {
                liste.PlatzFuerEines(hoechstens);
                liste.InsertBefore(i, e.Kopie());
                // Inserting before removing also serves a limit of 0: the list briefly holds two
                // events and keeps the larger one.
                if (static_cast<unsigned int>(liste.GetCount()) > iMaxAnzahlEreignisse) liste.RemoveTail();
                liste.SetRangKriterium(danach);
                return;
            }
        }
    }
    // The first event always enters: a balance set to keep none keeps its largest.
    if (c == 0 || static_cast<unsigned int>(c) < iMaxAnzahlEreignisse) {
        liste.PlatzFuerEines(hoechstens);
        liste.AddTail(e.Kopie());
        liste.SetRangKriterium(danach);
    }
}

bool CBilanz::Wiederkehrzeiten(CEreignisListe& liste)
{
    if (liste.IsEmpty()) return false;
    const int M = SimJahre();
    if (M <= 0) return false;
    // L is the number of kept events, not of all that occurred, so the limit on the list enters
    // the return periods.
    const int L = liste.GetCount();
    int k = 1;
    for (CEreignis* e : liste) {
        double t = Wiederkehrzeit(L, M, k);
        e->SetNummer(k);
        // t is above 0 because k starts at 1, so the frequency is finite. Two events in 5 years
        // get about 9.17 and 3.44 years, that is 0.109 and 0.291 per year.
        e->SetVorh(t, 1.0 / t);
        ++k;
    }
    return true;
}

namespace {

// The shown columns of the first display table, in column order.
std::vector<int> GezeigteSpalten(CListenInfo* info, CTabellenInfo*& tabelle)
{
    std::vector<int> spalten;
    tabelle = info ? info->GetTabellenInfo(0) : nullptr;
    if (!tabelle) return spalten;
    CFeldInfo* felder = tabelle->GetFeldInfo();
    int* index = tabelle->GetSpaltenInfo();
    int n = 0;
    for (int c = 0; c < tabelle->GetSpalten(); ++c) {
        if (!felder[c].bAnzeigen) continue;
        // Also rewrites the table's own map from shown position to column: with columns 0, 2 and 3
        // shown, position 1 leads to column 2.
        index[n++] = c;
        spalten.push_back(c);
    }
    return spalten;
}

} // namespace

int CBilanz::SchreibeEreignisBericht(CRtfFile* datei, CListenInfo* info, CBilanzEigner* eigner)
{
    // 0 means nothing was written. The later return of 1 also covers a section that has a heading
    // but no table.
    if (!bAktiv || !datei) return 0;

    ++datei->m_nUnterAbschnitt;
    UxString kopf;
    kopf.Format("%d.%d.%d", datei->m_nKapitel, datei->m_nAbschnitt, datei->m_nUnterAbschnitt);
    if (eigner) kopf += " " + eigner->getBilanzTypName() + " " + eigner->getBilanzName();
    CRtfText text(datei);
    text.SchreibeUebText(kopf, 3);
    text.NeueZeile();

    CTabellenInfo* tabelleInfo = nullptr;
    std::vector<int> spalten = GezeigteSpalten(info, tabelleInfo);
    // Without shown columns there is no table and no mean width.
    if (spalten.empty()) return 1;
    CFeldInfo* felder = tabelleInfo->GetFeldInfo();
    long summe = 0;
    for (int c : spalten) summe += felder[c].iBreite;
    const int n = static_cast<int>(spalten.size());
    // Whole-number mean, against which each width becomes a percentage: widths 45, 70 and 80 have
    // the mean 65, and the first column gets 69. A mean of 0 would divide by zero, hence the fixed
    // 100 further down.
    const long mittel = summe / n;

    const int ereignisse = pEreignisListe ? pEreignisListe->GetCount() : 0;
    // Two rows more than events, for titles and units; the event rows therefore start at 2.
    const int zeilen = ereignisse + 2;
    auto tabelle = std::make_unique<CRtfTabelle>(datei, zeilen, n);
    SZellAttribute kopfZelle;
    kopfZelle.nSchatten = 1;
    kopfZelle.nTyp = 1;
    kopfZelle.nAusrichtung = 1;
    for (int i = 0; i < n; ++i) {
        int c = spalten[static_cast<size_t>(i)];
        tabelle->SetZellenText(CObjekt::GetSpaltenTextBericht(felder, c), 0, i);
        tabelle->SetZellenText(CObjekt::GetEinheitenText(felder, c), 1, i);
        tabelle->SetZellenAttr(kopfZelle, 0, i);
        tabelle->SetZellenAttr(kopfZelle, 1, i);
        tabelle->SetSpaltenBreite(i, mittel > 0 ? static_cast<int>(100 * felder[c].iBreite / mittel) : 100);

        SZellAttribute wert;
        // The column's 0 left, 1 right, 2 centred; the cell's 0 left, 1 centred, 2 right.
        wert.nAusrichtung = felder[c].iAusrichtung == 1 ? 2 : felder[c].iAusrichtung == 2 ? 1 : 0;
        int r = 2;
        if (pEreignisListe) {
            for (CEreignis* e : *pEreignisListe) {
                tabelle->SetZellenText(e->GetTabellenText(c), r, i);
                tabelle->SetZellenAttr(wert, r, i);
                ++r;
            }
        }
    }
    tabelle->SchreibeTabelle(zeilen, n);
    return 1;
}

UxString CBilanz::EreignisTabellenText(CListenInfo* info)
{
    CTabellenInfo* tabelle = nullptr;
    std::vector<int> spalten = GezeigteSpalten(info, tabelle);
    UxString text;
    if (!pEreignisListe) return text;
    for (CEreignis* e : *pEreignisListe) {
        // Each cell is followed by a tab, the last one too. There is no title line, and with no
        // shown columns an event still leaves an empty line.
        for (int c : spalten) text += e->GetTabellenText(c) + "\t";
        text += "\n";
    }
    return text;
}

void CBilanz::SetzeSpalten(CListenInfo* info, int t, const SSpalte* spalten, int n)
{
    if (!info) return;
    // The position in the array is the column number, so n must not exceed the array's length and
    // reordering entries reorders the table.
    for (int c = 0; c < n; ++c) {
        const SSpalte& s = spalten[c];
        CFeldInfo f(s.breite, s.ausrichtung, s.titel, s.einheit, s.anzeigen);
        info->SetTabellenFelder(t, c, f);
    }
}

// Each class fills its own description; a new balance class with a display table needs its call
// here to be set up with the others.
void ResultsInitTabellen()
{
    CBeckenBilanz::InitTabellen();
    CAbflussBilanz::InitTabellen();
    CRueBilanz::InitTabellen();
    CRegenBilanz::InitTabellen();
    CGueteBilanz::InitTabellen();
    CFrachtBilanz::InitTabellen();
    CMassenTextTitel::InitTabellen();
    CMassenTextAllg::InitTabellen();
    CMassenTextFormteil::InitTabellen();
    CMassenTextSchacht::InitTabellen();
    CMassenErmittlung::InitTabellen();
    CWasserBilanz::InitTabellen();
    CBrauchwasserBilanz::InitTabellen();
}
