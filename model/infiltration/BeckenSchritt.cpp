// The basin's run: set-up, routing step, loads, end of the run, results and the
// hydrograph output.
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenBericht.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "platform/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

// Routes water, loads and heat through a basin step by step and writes its hydrograph. Abfluss
// turns inflow and old volume into a water level by way of curves, reads drain and overflow from
// it, passes both on with their loads and adds up the sums. SchrittEnde then makes the new volume
// the old one and clears the inflow, so whatever reads either must run before it. InitSimulation
// precedes the steps; SimEnde follows them, fixes the end volume and lets Fehler close the water
// balance. SchreibeKopf opens the output file that SchreibeGanglinie fills.
int CBecken::AnzahlStoffeModell() const
{
    return pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : static_cast<int>(pKonzBecken.size());
}

// A negative iAnzStoffeDatei means that no count is set there; the global count then applies, held
// at 0 or above.
int CBecken::AnzahlStoffeLesen()
{
    return iAnzStoffeDatei >= 0 ? iAnzStoffeDatei : std::max(iAnzahlStoffe_g, 0);
}

// Joins the model's separate date and time of day; without a model object the result is a
// default-constructed UxDateTime.
UxDateTime CBecken::AktuelleZeit() const
{
    if (!pTarveloObjekt)
        return UxDateTime();
    UxDateTime jetzt{pTarveloObjekt->datAktuell};
    jetzt.SetTime(pTarveloObjekt->zeitAktuell);
    return jetzt;
}

void CBecken::InitSimulation()
{
    CAbfluss::InitSimulation();
    // Fracht leaves at once for the same value 8, so the two conditions have to change together.
    if (iCallingProgramm_g != 8)
        InitFracht(AnzahlStoffeModell());
    fAusgWasserstand = fAusgTemp = 0.0;
    iAusgZaehler = 0;
    // Comes after InitFracht so that the output buffer takes the size pKonzBecken has for this
    // run.
    pAusgKonz.assign(pKonzBecken.size(), 0.0);
}

// Goes on behind the entries already in the field. The first null ends them, so the unused rest of
// the field must be null on entry.
CSchrittZeilen::CSchrittZeilen(CAbfluss::SchrittAdressFeld& a) : cFeld(a)
{
    while (iAnzahl < CAbfluss::kSchrittAdressen && cFeld[iAnzahl])
        ++iAnzahl;
}

// Keeps one address per 64-byte block: 130 and 190 both fall in block 2 and give one entry, while
// 192 opens block 3. Null and whatever no longer fits are dropped silently.
void CSchrittZeilen::Hinzu(const void* p)
{
    if (!p || iAnzahl >= CAbfluss::kSchrittAdressen)
        return;
    const auto zeile = reinterpret_cast<std::uintptr_t>(p) / 64;
    for (int i = 0; i < iAnzahl; ++i)
        if (reinterpret_cast<std::uintptr_t>(cFeld[i]) / 64 == zeile)
            return;
    cFeld[iAnzahl++] = p;
}

void CSchrittZeilen::Hinzu(const CKennlinie* k)
{
    if (!k)
        return;
    const void* a[CKennlinie::kSchrittAdressen];
    k->SchrittAdressen(a);
    Hinzu(a);
}

// Finds the target's inflow by distance: if qzu lies 200 bytes into selbst, the address 200 bytes
// into ziel is noted. Nothing is read from the target, and qzu must point into selbst.
void CSchrittZeilen::Zufluss(const CAbfluss* ziel, const CAbfluss* selbst, const double* qzu)
{
    // Every flow element keeps its inflow at the same place of its flow-element part.
    if (ziel)
        Hinzu(reinterpret_cast<const char*>(ziel) +
              (reinterpret_cast<const char*>(qzu) - reinterpret_cast<const char*>(selbst)));
}

// The base class fills the field first, since CSchrittZeilen counts its entries on construction. A
// full field drops later addresses, so the order of the calls is their priority.
void CBecken::SchrittAdressen(SchrittAdressFeld& a) const
{
    CAbfluss::SchrittAdressen(a);
    CSchrittZeilen z(a);
    z.Hinzu(&pKLVolumen);
    z.Hinzu(&fBasisAbfluesse);
    z.Hinzu(pKLZ);
    if (pBeckenBilanz) {
        const void* b[CBeckenBilanz::kSchrittAdressen];
        pBeckenBilanz->SchrittAdressen(b);
        z.Hinzu(b);
    }
    z.Zufluss(pZielQueb, this, &fQzu);
    z.Hinzu(pKLVolumen);
    z.Hinzu(pKLQab);
    z.Hinzu(pKLQueb);
}

// One step, solved without iteration: inflow volume plus old volume gives z, pKLZ gives the level
// for z, and the other curves give volume, drain and overflow for that level. The inflow must have
// been handed over by then, because SchrittEnde clears it.
void CBecken::Abfluss()
{
    // A step without its curves would read through null pointers; the check run reports
    // them, and the step refuses in the same words.
    PruefeSchrittKennlinien();

    const double dt = Zeitschritt();
    const double qzu = fQzu;
    if (qzu > fMaxZulauf)
        fMaxZulauf = qzu;
    const double qextra = ZusatzZufluss();
    const double z = dt * (qzu + qextra) + fVolumenAlt;
    fZWert = z;
    // Reads the curve backwards, from z to the level; the curves below are read forwards, from the
    // level.
    const double h = pKLZ->AuswerteY(z);
    fWasserstand = h;
    double E = 0.0;
    if (h > 0.0) {
        fVolumen = pKLVolumen->AuswerteX(h);
        // Needs the new fVolumen. Drain and overflow still follow from h, the level before
        // evaporation.
        E = EntnehmeVerdunstung();
        fQab = pKLQab->AuswerteX(h);
        fQueb = pKLQueb->AuswerteX(h);
        BilanzSchritt(true, h);
    } else {
        fWasserstand = 0.0;
        fVolumen = 0.0;
        // The extra inflow passes through an empty basin with the rest, so that no water is lost.
        fQLeer = fVolumenAlt / dt + qzu + qextra;
        // Example with dt = 300, old volume 30 and inflow 0.05: fQLeer is 30 / 300 + 0.05 = 0.15,
        // and shares of 0.8 and 0.2 give 0.12 and 0.03. The shares must add up to 1 for the water
        // to balance.
        fQab = fQLeer * fAnteilLeerQab;
        fQueb = fQLeer * fAnteilLeerQueb;
        BilanzSchritt(false, h);
    }
    // Has to stay ahead of SchrittEnde: the load calculation still needs this step's inflow and
    // the old volume.
    GibAbflussWeiter();
    fSumZulauf += dt * qzu;
    fSumAblauf += dt * fQab;
    fSumUeberlauf += dt * fQueb;
    SummiereSchritt(E, dt);
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    if (fQueb > fMaxUeberlauf)
        fMaxUeberlauf = fQueb;
    SchrittEnde();
}

// Takes no more than is there and returns what was really taken: a demand of 50 on a volume of 30
// returns 30 and leaves 0. A volume of 0 sends FrachtBasis into its branch for an empty basin.
double CBecken::VerdunstungEntnehmen(double e)
{
    if (e <= fVolumen) {
        fVolumen -= e;
        return e;
    }
    e = fVolumen;
    fVolumen = 0.0;
    return e;
}

void CBecken::BilanzSchritt(bool gefuellt, double)
{
    if (!pBeckenBilanz)
        return;
    if (gefuellt)
        BilanzEinstau();
    else
        pBeckenBilanz->EinstauEnde(iKriterium);
}

// Reads the members rather than arguments, so level, volume and both outflows of the step must be
// set before the call.
void CBecken::BilanzEinstau()
{
    if (pBeckenBilanz)
        pBeckenBilanz->Einstau(
            {.fQzu = fQzu, .fQab = fQab, .fWasserstand = fWasserstand, .fVolumen = fVolumen, .fQueb = fQueb});
}

void CBecken::GibAbflussWeiter()
{
    GibAblauf(fQab);
    if (pZielQueb)
        pZielQueb->setQzu(fQueb);
    if (!pFrachtZu.empty())
        Fracht();
}

void CBecken::GibAblauf(double q)
{
    if (pZiel)
        pZiel->setQzu(q);
}

// Last action of a step. fVolumen becomes the starting volume of the next one, and the output
// reads the finished level and concentrations.
void CBecken::SchrittEnde()
{
    fVolumenAlt = fVolumen;
    fQzu = 0.0;
    if (bAusgabe)
        SchreibeGanglinie();
}

void CBecken::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    // Computes the outgoing loads as well as summing them, so it must run before they are passed
    // on.
    SummiereFracht();
    // A basin of type TYP_ZISTERNE hands no load to pZiel; its overflow load is still passed on.
    if (iTyp != TYP_ZISTERNE && pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    if (pZielQueb)
        pZielQueb->setFracht(pFrachtUeb.data(), fWUeb);
    FrachtInit();
}

// Loads are rates, so each is multiplied by dt to add up as mass. The size checks let vectors that
// were not set up stay out of the sums.
void CBecken::SummiereFracht()
{
    FrachtBasis();
    const double dt = Zeitschritt();
    for (size_t i = 0; i < pFrachtZu.size(); ++i) {
        if (i < pSumFZulauf.size())
            pSumFZulauf[i] += dt * pFrachtZu[i];
        if (i < pSumFAblauf.size() && i < pFrachtAb.size())
            pSumFAblauf[i] += dt * pFrachtAb[i];
        if (i < pSumFUeberlauf.size() && i < pFrachtUeb.size())
            pSumFUeberlauf[i] += dt * pFrachtUeb[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
        fSumWUeberlauf += dt * fWUeb;
    }
}

// Treats the basin as fully mixed: what was stored and what came in share one concentration, which
// also leaves with both outflows. The load of an outflow is concentration times flow, and heat is
// handled the same way with temperature in place of concentration.
void CBecken::FrachtBasis()
{
    const double dt = Zeitschritt();
    const double V = fVolumen;
    const double Vp = fVolumenAlt;
    const double qzu = fQzu;
    // The shortest vector sets the count, so no index below runs past an end.
    const size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pFrachtUeb.size(), pKonzBecken.size(),
                               pKonzAlt.size(), pAbgesetzt.size()});
    double W = 0.0;
    if (V > 0.0) {
        const double qout = std::max(fQab + fQueb, 0.0);
        // The water the mass is spread over: what left during the step plus what remains. It is
        // above 0 here because V is, which makes the division below possible.
        W = dt * qout + V;
        for (size_t i = 0; i < n; ++i) {
            const double cin = qzu > 0.0 ? pFrachtZu[i] / qzu : 0.0;
            if (i < pKonz.size())
                pKonz[i] = cin;
            // Example with dt = 100, inflow 2 at concentration 10, old volume 100 at 4, and W =
            // 300: (100 * 10 * 2 + 4 * 100) / 300 = 8.
            const double c = (dt * cin * qzu + pKonzAlt[i] * Vp) / W;
            pKonzBecken[i] = c;
            if (fQueb > 0.0) {
                pFrachtUeb[i] = c * fQueb;
                pFrachtAb[i] = c * fQab;
                if (bAbsetzen && pStoffAbsetz) {
                    // Drain and overflow together load the settling, but only the overflow load is
                    // reduced by it. Since fQueb is above 0 in this branch, q can serve as a
                    // divisor.
                    const double q = fQab + fQueb;
                    double eta = 0.0;
                    CKennlinie* kurve = pStoffAbsetz->GetKennlinie(static_cast<int>(i));
                    const int typ = pStoffAbsetz->GetKennlinienTyp(static_cast<int>(i));
                    // Without a surface there is no surface loading, and a curve kind other
                    // than loading (0) or residence time (1) has no meaning: no settling.
                    if (kurve && typ == 0 && fBeckenFlaeche > 0.0)
                        eta = kurve->AuswerteX(q / fBeckenFlaeche * 3600.0);
                    else if (kurve && typ == 1)
                        eta = kurve->AuswerteX(V / q / 3600.0);
                    const double vorher = pFrachtUeb[i];
                    pFrachtUeb[i] = vorher * (1.0 - eta);
                    // Adds up a rate without dt; SimEnde multiplies the total by dt once.
                    pAbgesetzt[i] += eta * vorher;
                }
            } else {
                pFrachtAb[i] = c * fQab;
                pFrachtUeb[i] = 0.0;
            }
            pKonzAlt[i] = c;
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            const double cin = qzu > 0.0 ? pFrachtZu[i] / qzu : 0.0;
            if (i < pKonz.size())
                pKonz[i] = cin;
            pKonzBecken[i] = cin;
            // The stored mass leaves within this one step, so it is divided by dt to become a
            // rate: 4 * 100 / 50 = 8, plus the incoming load.
            pFrachtAb[i] = Vp > 0.0 ? pKonzAlt[i] * Vp / dt + pFrachtZu[i] : pFrachtZu[i];
            pFrachtUeb[i] = 0.0;
            pKonzAlt[i] = cin;
        }
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        // With an inflow of 0 the value -777 has no effect, because the mix below multiplies it by
        // qzu.
        const double tzu = qzu > 0.0 ? fWzu / qzu : -777.0;
        if (V > 0.0) {
            fTempBecken = (dt * qzu * tzu + Vp * fTempAlt) / W;
            fWab = fTempBecken * fQab;
            fWUeb = fQueb > 0.0 ? fTempBecken * fQueb : 0.0;
        } else {
            fTempBecken = 0.0;
            fWab = Vp > 0.0 ? fTempAlt * Vp / dt + fWzu : fWzu;
            fWUeb = 0.0;
        }
        fTempAlt = fTempBecken;
    }
}

// Meant to run once per run: a second call would multiply pAbgesetzt by dt again. Without
// pBeckenBilanz neither the end volume nor the end loads are set here.
void CBecken::SimEnde()
{
    CAbfluss::SimEnde();
    if (pBeckenBilanz) {
        fEndVolumen = fVolumen;
        const double dt = Zeitschritt();
        for (size_t i = 0; i < pKonzBecken.size(); ++i) {
            if (i < pEndFracht.size())
                pEndFracht[i] = pKonzBecken[i] * fEndVolumen;
            if (i < pAbgesetzt.size())
                pAbgesetzt[i] *= dt;
        }
        // A basin that still holds water has had no EinstauEnde from BilanzSchritt since it
        // filled, so the call is made here, ahead of the statistics.
        pBeckenBilanz->EinstauEnde(iKriterium);
        pBeckenBilanz->Statistik();
        Schliessen();
    }
    TeileSimEnde();
    // The flow element's balance ran before the end volume, and its parts' ends, were known.
    Fehler();
}

void CBecken::LoescheErgebnisse()
{
    LoescheErgebnisseVorDim();
    LoescheErgebnisseLZS();
}

void CBecken::LoescheErgebnisseLZS()
{
    CAbfluss::LoescheErgebnisseLZS();
    fWasserstand = fQueb = fZWert = fBasisAbfluesse = fQLeer = 0.0;
    fSumUeberlauf = fMaxUeberlauf = 0.0;
    fWUeb = fSumWUeberlauf = 0.0;
    fVolumenErf = fNVorh = 0.0;
    if (pBeckenBilanz)
        pBeckenBilanz->LoescheErgebnisse();
    // Sets the values to 0 in place, so the vectors keep their size for the next run.
    for (std::vector<double>* f : {&pSumFUeberlauf, &pAbgesetzt})
        for (double& v : *f)
            v = 0.0;
}

void CBecken::LoescheErgebnisseRekursiv(int flag)
{
    // Guards a loop of overflow links, which the predecessor check does not see.
    if (iSchachtelTiefe > MAX_SCHACHTELTIEFE)
        return;
    ++iSchachtelTiefe;
    CAbfluss::LoescheErgebnisseRekursiv(flag);
    if (pZielQueb)
        pZielQueb->LoescheErgebnisseRekursiv(1);
    // Undoes the count on the way back, so that it measures nesting depth and not the number of
    // calls.
    --iSchachtelTiefe;
}

// Start volume plus inflow, less both outflows and the end volume: 10 + 100 - 80 - 15 - 12 = 3. A
// positive result is water unaccounted for. fFehlerProz is a share of the inflow, here 3 / 100 =
// 0.03, and 0 when nothing flowed in.
void CBecken::Fehler()
{
    fFehlerAbs = fAnfangsVolumen + fSumZulauf - fSumAblauf - fSumUeberlauf - fEndVolumen;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

// ---- Hydrograph output ----

bool CBecken::AusgabeUVF() const
{
    // The ending alone selects the layout, and only in all lower or all upper case; a name ending
    // in .Uvf gets the CSV layout.
    const UxString s = cAusgabeDatei;
    if (s.GetLength() < 4)
        return false;
    const CString endung = s.Right(4);
    return endung == ".uvf" || endung == ".UVF";
}

void CBecken::SetAusgabeUmfang(int n)
{
    iAusgabeUmfang = n;
    if (pBeckenBilanz)
        pBeckenBilanz->SetMaxAnzahlEreignisse(n);
}

void CBecken::SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall)
{
    dtAusgabeBeginn = beginn;
    dtAusgabeEnde = ende;
    bAusgabeNurIntervallEnde = mitteln;
    // Keeps the interval at 1 or more, since the averaging divides by it.
    iAusgabeIntervall = intervall > 0 ? intervall : 1;
}

namespace {

// Two-digit year, month, day, hour and minute as the fixed-column layout wants them.
std::string Ziffern(const UxDateTime& dt, bool mitZeit)
{
    // 7 March 2005, 14:30 becomes 0503071430, or 050307 without the time.
    char puffer[32];
    if (mitZeit)
        std::snprintf(puffer, sizeof puffer, "%02d%02d%02d%02d%02d", dt.year() % 100, dt.month(), dt.day(),
                      dt.hour(), dt.minute());
    else
        std::snprintf(puffer, sizeof puffer, "%02d%02d%02d", dt.year() % 100, dt.month(), dt.day());
    return puffer;
}

// The data lines carry two-digit years, so the header has to supply the century: 1998 gives 1900
// and 2005 gives 2000.
int Jahrhundert(int jahr)
{
    return jahr < 2000 ? 1900 : 2000;
}

} // namespace

// Writes four lines whose fields are placed by width, not by separator; a changed width moves
// every field after it.
void CBecken::SchreibeKopfUVF()
{
    char zeile[128];
    auto schreibe = [this](const std::string& text) {
        *pAusgabe << text.c_str();
        pAusgabe->nextline();
    };
    schreibe("*Z");
    std::snprintf(zeile, sizeof zeile, "%-15s%-15s%4d %4d", "WASSERSTAND", " [m]", Jahrhundert(dtAusgabeBeginn.year()),
                  Jahrhundert(dtAusgabeEnde.year()));
    schreibe(zeile);
    const std::string name = sName.c_str();
    std::snprintf(zeile, sizeof zeile, "%-15s%10d%10d%10.3lf", name.c_str(), 0, 0, 0.0);
    schreibe(zeile);
    // Start and end follow each other without a gap, ten digits each: 1 May 2004, 06:00 is
    // 0405010600.
    std::snprintf(zeile, sizeof zeile, "%s%02d%02d%s%02d%02d%-15s", Ziffern(dtAusgabeBeginn, false).c_str(),
                  dtAusgabeBeginn.hour(), dtAusgabeBeginn.minute(), Ziffern(dtAusgabeEnde, false).c_str(),
                  dtAusgabeEnde.hour(), dtAusgabeEnde.minute(), "[ZEIT]");
    schreibe(zeile);
}

// Small values get more decimals in the same ten columns: 0.25 is written as 0.250000 and 12.5 as
// 12.500, both padded on the left.
void CBecken::SchreibeZeileUVF(double wert)
{
    char zeile[64];
    std::snprintf(zeile, sizeof zeile, wert < 1.0 ? "%s%10.6lf" : "%s%10.3lf", Ziffern(AktuelleZeit(), true).c_str(),
                  wert);
    // printf formatting follows the locale and may put a comma; this layout uses the point.
    for (char* p = zeile; *p; ++p)
        if (*p == ',')
            *p = '.';
    *pAusgabe << zeile;
    pAusgabe->nextline();
}

void CBecken::SchreibeKopf()
{
    // A run of a series after the first goes on writing the files the first one opened.
    if (pTarveloObjekt && pTarveloObjekt->pAllgemein && pTarveloObjekt->pAllgemein->bSerienlauf &&
        pTarveloObjekt->iSerienLauf != 0)
        return;
    if (!bAusgabe)
        return;
    GibLaufDateienAuf();
    const std::string pfad = AusgabePfad(pTarveloObjekt, cAusgabeDatei);
    const bool uvf = AusgabeUVF();
    if (uvf)
        pAusgabe = std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 0, ' ', 0, ';', '.');
    else
        pAusgabe = std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 1, ' ', 1, ';', platform::DecimalChar());
    try {
        if (!pAusgabe->is_open())
            throw UxCSVOutput::Failure();
        if (uvf) {
            SchreibeKopfUVF();
            return;
        }
        *pAusgabe << sName;
        pAusgabe->nextline();
        *pAusgabe << UxString(7500u) << UxString(7503u) + " " + UxString(1754u);
        CStoffG* stoffe = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
        // One column per substance, even if its name is empty. The count must match pKonzBecken,
        // because SchreibeGanglinie writes one value per entry of it.
        for (int i = 0; i < AnzahlStoffeModell(); ++i) {
            UxString name = stoffe ? stoffe->getNameKonz(i) : UxString();
            *pAusgabe << name + "-" + UxString(7505u) + " " + UxString(1771u);
        }
        if (CTarveloObjekt::IsTovraTemp())
            *pAusgabe << UxString(7504u);
        pAusgabe->nextline();
    } catch (UxCSVOutput::Failure&) {
        // The error number is fetched first, since reset destroys the object that holds it.
        const int fehlerNr = pAusgabe->FehlerNr();
        pAusgabe.reset();
        UxString name = cAusgabeDatei;
        throw ::SchreibFehler(name, fehlerNr);
    }
}

// Runs once per step. When averaging, it sums k steps and writes the mean at the last of them:
// levels 0.2, 0.4 and 0.6 with k = 3 give 1.2 / 3 = 0.4. Otherwise the buffers hold the current
// step, and each step that reaches the threshold inside the output period is written, whatever k
// is.
void CBecken::SchreibeGanglinie()
{
    const int k = iAusgabeIntervall > 0 ? iAusgabeIntervall : 1;
    const bool mitteln = bAusgabeNurIntervallEnde != 0;
    ++iAusgZaehler;
    const double L = Zeitschritt() * k * fAusgabeSchwelle;
    if (pAusgKonz.size() != pKonzBecken.size())
        pAusgKonz.assign(pKonzBecken.size(), 0.0);
    if (mitteln) {
        fAusgWasserstand += fWasserstand;
        for (size_t i = 0; i < pAusgKonz.size(); ++i)
            pAusgKonz[i] += pKonzBecken[i];
        fAusgTemp += fTempBecken;
    } else {
        fAusgWasserstand = fWasserstand;
        for (size_t i = 0; i < pAusgKonz.size(); ++i)
            pAusgKonz[i] = pKonzBecken[i];
        fAusgTemp = fTempBecken;
    }
    const bool voll = iAusgZaehler >= k;
    if (pAusgabe && bAusgabe) {
        const bool faellig = mitteln ? (voll && fAusgWasserstand >= L) : fAusgWasserstand >= fAusgabeSchwelle;
        const UxDateTime jetzt = AktuelleZeit();
        // A mean carries the time of its interval's last step, and only that time is tested
        // against the period.
        if (faellig && jetzt >= dtAusgabeBeginn && jetzt <= dtAusgabeEnde) {
            const double teiler = mitteln ? k : 1.0;
            try {
                if (AusgabeUVF()) {
                    SchreibeZeileUVF(fAusgWasserstand / teiler);
                } else {
                    UxDate d = pTarveloObjekt->datAktuell;
                    UxTime t = pTarveloObjekt->zeitAktuell;
                    *pAusgabe << static_cast<UxString>(d) + " " + static_cast<UxString>(t);
                    *pAusgabe << fAusgWasserstand / teiler;
                    for (double c : pAusgKonz)
                        *pAusgabe << c * 1000.0 / teiler;
                    if (CTarveloObjekt::IsTovraTemp())
                        *pAusgabe << fAusgTemp / teiler;
                    pAusgabe->nextline();
                }
            } catch (UxCSVOutput::Failure&) {
                throw ::SchreibFehler(*pAusgabe);
            }
        }
    }
    // Clears the sums even if nothing was written, so a skipped interval does not leak into the
    // next mean.
    if (voll) {
        iAusgZaehler = 0;
        fAusgWasserstand = fAusgTemp = 0.0;
        for (double& c : pAusgKonz)
            c = 0.0;
    }
}

void CBecken::Schliessen()
{
    SchliesseLaufDatei(pAusgabe);
}

void CBecken::SchreibeEinstau(UxCSVOutput& out)
{
    if (pBeckenBilanz)
        pBeckenBilanz->SchreibeEinstau(out);
}

// SchreibeTest1 leaves its last row open; the row is ended here.
void CBecken::SchreibeTest(UxCSVOutput& out)
{
    SchreibeTest1(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBecken::SchreibeTest1(UxCSVOutput& out)
{
    CAbfluss::SchreibeTest1(out);
    try {
        // At level 0 or below the target's stored name joins the current row; above that a new row
        // names the linked object itself.
        const int stufe = pTarveloObjekt ? pTarveloObjekt->iTestModus : 0;
        if (stufe <= 0) {
            out << sNameZielQueb;
            return;
        }
        out.nextline();
        if (pZielQueb)
            out << UxString("2. Nachgaenger:") + pZielQueb->getName();
        else
            out << "kein 2. Nachfolger!";
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBecken::PruefeSchrittKennlinien()
{
    // A step without its curves would hand on water it cannot account for: refuse it.
    if (!pKLVolumen)
        throw CFehler(0, FEHLER_MODELL, 5009, sName);
    if (!pKLQab)
        throw CFehler(0, FEHLER_MODELL, 5011, sName);
    if (!pKLQueb)
        throw CFehler(0, FEHLER_MODELL, 5010, sName);
    // Built only after the three given curves are known to exist, so Abfluss can use all four
    // unchecked. A pKLZ that already exists is kept as it is.
    if (!pKLZ)
        BerechneZFunktion();
}
