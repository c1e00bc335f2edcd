#include "model/retention/BrauchwasserSpeicher.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Kennlinie.h"
#include "platform/Clock.h"

#include <cmath>
#include <vector>

namespace {

// Litres per day to m³ per second.
constexpr double L_PRO_TAG_IN_M3_PRO_S = 1.1574074074074074e-8;

} // namespace

double CBrauchwasserSpeicher::BerechneEntnahme()
{
    if (!pEntnahme)
        return 0.0;
    fGangFaktor = pGang ? pGang->getFaktorGang() : 1.0;
    const double haushalt = pEntnahme->fEntnahmeHaushalt * fGangFaktor;
    fGangFaktor = pEntnahme->pGangGarten ? pEntnahme->pGangGarten->getFaktorGang() : 1.0;
    const double garten = pEntnahme->fEntnahmeGarten * fGangFaktor;
    return (haushalt + garten) * Zeitschritt() * L_PRO_TAG_IN_M3_PRO_S;
}

void CBrauchwasserSpeicher::InitSimulation()
{
    CBecken::InitSimulation();
    if (bJahresAusgabe && pBilanz)
        pBilanz->JahresAusgabe();
    iOptZaehler = 0;
    if (!bTrace)
        return;
    iTraceZaehler = 0;
    // A trace of a run that did not end is no result: it goes unclosed.
    pTraceDatei.reset();
    UxString name = dateiTrace;
    // The name comes from the model file: it stays inside the output folder.
    const std::string pfad = AusgabePfad(pTarveloObjekt, name);
    pTraceDatei = std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 0, ' ', 0, ';', '.');
    if (!pTraceDatei->is_open())
        throw ::SchreibFehler(name, pTraceDatei->FehlerNr());
    SchreibeLaufText(*pTraceDatei, "Datum   SumeQzu, SummeQueb,  SummeVerbrauch   SummeTWZugabe\r\n");
}

void CBrauchwasserSpeicher::SchreibeTrace()
{
    if (!pTraceDatei || !pTarveloObjekt)
        return;
    const UxString datum = static_cast<UxString>(pTarveloObjekt->datAktuell);
    char werte[96];
    std::snprintf(werte, sizeof werte, "     %10.3lf%10.3lf%10.3lf%10.3lf\r\n", fSumZulauf, fSumUeberlauf,
                  fSumEntnahme + fSumTWZugabe, fSumTWZugabe);
    SchreibeLaufText(*pTraceDatei, static_cast<const char*>(datum) + std::string(werte));
}

void CBrauchwasserSpeicher::SchliesseTrace()
{
    SchliesseLaufDatei(pTraceDatei);
}

void CBrauchwasserSpeicher::Abfluss()
{
    if (!pKLVolumen)
        throw CFehler(0, FEHLER_MODELL, 5009, sName);
    if (!pKLQueb)
        throw CFehler(0, FEHLER_MODELL, 5010, sName);
    if (!pKLZ)
        BerechneZFunktion();
    if (!pKLZ)
        throw CFehler(0, FEHLER_MODELL, 5009, sName);

    const double dt = Zeitschritt();
    const double E = BerechneEntnahme();
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    const double Z = dt * fQzu + (fVolumenAlt - E);
    fZWert = Z;
    const double h = pKLZ->AuswerteY(Z);
    fWasserstand = h;
    double D = E;
    if (!(h > 0.0)) {
        // The store cannot meet the demand: drinking water tops it up.
        fWasserstand = 0.0;
        fVolumen = 0.0;
        fQueb = 0.0;
        D = dt * fQzu + fVolumenAlt;
        fTWZugabe = E - D;
        if (pBilanz)
            pBilanz->Entleerung();
    } else {
        fVolumen = pKLVolumen->AuswerteX(h);
        fQueb = pKLQueb->AuswerteX(h);
        fTWZugabe = 0.0;
        if (pBilanz) {
            if (fQueb > 0.0)
                pBilanz->Ueberlauf();
            else
                pBilanz->UeberlaufEnde();
            pBilanz->EntleerungEnde();
        }
    }
    // The withdrawn water leaves the model; only the overflow goes on.
    if (pZielQueb)
        pZielQueb->setQzu(fQueb);
    if (!pFrachtZu.empty() && dt > 0.0) {
        fQab = D / dt;
        Fracht();
    }
    fSumZulauf += dt * fQzu;
    fSumUeberlauf += dt * fQueb;
    fSumEntnahme += D;
    fSumTWZugabe += fTWZugabe;
    if (fQueb > fMaxUeberlauf)
        fMaxUeberlauf = fQueb;
    fVolumenAlt = fVolumen;
    fQzu = 0.0;
    if (bOptimierung && fUeberlaufhoehe > 0.0)
        fFuellgrad = fWasserstand / fUeberlaufhoehe * 100.0;
    if (bAusgabe)
        SchreibeGanglinie();
    if (bTrace && pTarveloObjekt && pTarveloObjekt->iIntervallNr == pTarveloObjekt->iSchritteProTag - 1) {
        if (iTraceZaehler >= iTraceIntervall - 1) {
            SchreibeTrace();
            iTraceZaehler = 0;
        } else {
            ++iTraceZaehler;
        }
    }
}

double CBrauchwasserSpeicher::SimDauerJahre() const { return pTarveloObjekt ? pTarveloObjekt->fSimJahre : 0.0; }

void CBrauchwasserSpeicher::SimEnde()
{
    CBecken::SimEnde();
    bErgebnis = 1;
    fSumAblauf = fSumEntnahme;
    fFehlerAbs = (fSumZulauf - fSumUeberlauf - fSumEntnahme + fAnfangsVolumen) - fVolumen;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
    if (!pBilanz)
        return;
    pBilanz->UeberlaufEnde();
    pBilanz->EntleerungEnde();
    pBilanz->Statistik();
    if (bOptimierung && bKLVolAuto)
        pBilanz->OptimierungEnde();
    if (bJahresAusgabe) {
        pBilanz->JahresAusgabeEnde();
        pBilanz->JAumrechnen();
    }
    if (bTrace)
        SchliesseTrace();
    // Without a known period there are no yearly means to compare.
    const double Y = SimDauerJahre();
    if (Y > 0.0 && std::isfinite(Y)) {
        fTWEinsp = fSumEntnahme / Y;
        fWbrauch = (fSumTWZugabe + fSumEntnahme) / Y;
    } else {
        fTWEinsp = fWbrauch = 0.0;
    }
    Rechnung(0, nullptr);
}

void CBrauchwasserSpeicher::Rechnung(int modus, double** reihen, int laenge)
{
    fPKBZist = fPKBTW = 0.0;
    fAmZeit = -99.0;
    const int N = std::isfinite(fInvZeit) && fInvZeit > 0.0 ? static_cast<int>(std::min(fInvZeit, 10000.0)) : 0;
    std::vector<double> eigen1, eigen0;
    double* S1 = nullptr;
    double* S0 = nullptr;
    if (modus == 1) {
        // The caller's series must hold the whole period.
        if (!reihen || !reihen[0] || !reihen[1] || laenge < N)
            return;
        S1 = reihen[0];
        S0 = reihen[1];
    } else {
        eigen1.assign(static_cast<size_t>(N), 0.0);
        eigen0.assign(static_cast<size_t>(N), 0.0);
        S1 = eigen1.data();
        S0 = eigen0.data();
    }
    const int Y0 = platform::Now().year;
    const double C1 = (fWbrauch - fTWEinsp) * fTWPreis + fBKostenZ;
    const double C0 = fWbrauch * fTWPreis;
    // A service life of 0 (or less) buys once, at the start: fmod by 0 is undefined.
    auto faellig = [](int k, double nd) { return nd > 0.0 ? std::fmod(k, nd) <= 1e-10 : k == 0; };
    for (int k = 0; k < N; ++k) {
        const double g = std::pow(1.0 + fTWPst * 0.01, k);
        const double IZ = faellig(k, fNDZist) ? g * fInvZist : 0.0;
        const double IT = faellig(k, fNDTech) ? g * fInvTech : 0.0;
        const double d = 1.0 / std::pow(1.0 + fZins * 0.01, k);
        S1[k] = (g * fBKostenT + IT + g * C1 + IZ) * d;
        S0[k] = g * C0 * d;
        fPKBZist += S1[k];
        fPKBTW += S0[k];
        if (k > 0) {
            S1[k] += S1[k - 1];
            S0[k] += S0[k - 1];
            if (fAmZeit < 0.0 && S0[k] > S1[k])
                fAmZeit = Y0 + k;
        }
    }
}
