// The connected area in the long-time run: start, rain, step, end, error balance and the
// rainwater loads.
#include "model/retention/MRFlaeche.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Landnutzung.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Jahresgang.h"
#include "model/results/AbflussBilanz.h"

#include <cmath>

namespace {

// What the pollutant-load database model reads from the pollutant definition and the area's
// pollutant set.
struct SSewsysWerte {
    bool bDatenbank = false;
    std::array<double, MAX_STOFFE> fRegenKonz{};
    std::array<double, 6> fJahresMenge{};
    double fR = 0.0;
    double fF = 0.0;
    double fSplit = 0.0;
    double fReifen1 = 0.0, fReifen2 = 0.0;
    double fStrasse1 = 0.0, fStrasse2 = 0.0;
};

// Collects the values in one place and leaves zeros where the model, its pollutant definition or
// the area's set is absent, so callers need no null checks of their own.
SSewsysWerte Werte(CTarveloObjekt* m, CStoffRW* s)
{
    SSewsysWerte w;
    if (s) {
        w.fSplit = s->fAnteilSchwerverkehr;
        w.fJahresMenge = s->getSewsysJahresMengen();
        w.fR = s->getSewsysBezugswert();
        w.fF = s->getSewsysVerkehrsfaktor();
    }
    if (m && m->pStoffG) {
        CStoffG* g = m->pStoffG;
        w.bDatenbank = g->HatSewsysParameter() != 0;
        for (int i = 0; i < MAX_STOFFE; ++i)
            w.fRegenKonz[static_cast<size_t>(i)] = g->getKonzRegen(i);
        w.fReifen1 = g->fPKWReifen;
        w.fReifen2 = g->fLKWReifen;
        w.fStrasse1 = g->fPKWStrasse;
        w.fStrasse2 = g->fLKWStrasse;
    }
    return w;
}

// Gives 0 for a divisor that is zero, negative or not a number, so a year without rain or a
// missing reference value yields no load instead of an infinite one.
double Teile(double z, double n)
{
    return n > 0.0 ? z / n : 0.0;
}

// Year index of the run: years since the first simulated year.
int JahrIndex(CTarveloObjekt* m)
{
    if (!m)
        return 0;
    int i = m->datAktuell.year() - m->cBeginn.GetDate().year();
    return i > 0 ? i : 0;
}

// An index outside the yearly values gives 0, which Teile then turns into a zero concentration.
double JahresWert(const std::vector<double>& v, int i)
{
    return (i >= 0 && static_cast<size_t>(i) < v.size()) ? v[static_cast<size_t>(i)] : 0.0;
}

} // namespace

// Advances one pollutant store by a step: the supply R comes in, decay and the share w of the old
// content go out. The amount washed off is returned. It is cut back where the step would take more
// than there is: X = 10, R = 0, decay 0.001, w = 0.95 and dt = 300 give 10 - 3 - 9.5 = -2.5, so
// 7.0 is washed off and X ends at 0.
double SewsysSpeicherSchritt(double& X, double& summe, double R, double w, double abbauKoeff, double dt)
{
    double k = X * abbauKoeff;
    double wash = w * X;
    X = X + (R - k) * dt - wash;
    if (X < 0.0) {
        wash += X;
        X = 0.0;
        // Decay alone has used up the store, so nothing is left to wash off.
        if (wash < 0.0) {
            k += wash;
            wash = 0.0;
        }
    }
    summe += k;
    return wash;
}

// Returns the new sealing factor, where 1 means unsealed. Without rain it recovers slowly up to 1:
// 288 steps of dt = 300 raise it by about one percent. With rain it can only fall, because the
// smaller of the old and the new value is taken. For r = 0.8, j = 0.65 and m = 0.2, h is 0.54 and
// g is 0.5, which gives 0.8 * 1.04 * 0.5 + 0.2 = 0.616.
double CMRFlaeche::Verschlaemmung(double f, double r, double dt, double j, double m)
{
    if (!(r > 0.0)) {
        f *= 1.0 + dt * 1.1574074074074073e-7;
        return f > 1.0 ? 1.0 : f;
    }
    double g = j > 0.3 ? (j - 0.3) / 0.7 : 0.0;
    double i = r * 12.0;
    // Full weight up to i = 5, then a straight fall that reaches zero at i = 15.
    double h = i <= 5.0 ? 1.0 : (i < 15.0 ? 1.0 - (i - 5.0) * 0.1 : 0.0);
    double v = (1.0 - m) * (h + g) * 0.5 + m;
    return v < f ? v : f;
}

// ---- Start of a run ----

void CMRFlaeche::InitSimulation()
{
    Infiltra = 0.0;
    VMPabf = 0.0;
    fVerschlFaktor = 1.0;
    CAbfluss::InitSimulation();
    // Loads and yearly rates work with square metres, so the value is derived anew from the
    // hectares at each start.
    fFlaecheM2 = FLAECHE * 10000.0;
    fAnzahlEinheiten = 0.0;
    Anteile();
    if (HASABKOP) {
        // A decentralised set stands for unit elements of its unit area each.
        if (auto* d = dynamic_cast<CAbflBildParamDezRWB*>(pABPAbkoppel)) {
            const double e = d->getEinheitsFlaeche();
            fAnzahlEinheiten = e > 0.0 ? FLAECHE * GRADABKOP / e : 0.0;
        } else {
            fAnzahlEinheiten = GRADABKOP;
        }
    }
    if (URBAN == 1 && pTarveloObjekt && pTarveloObjekt->BodenListe) {
        // The matches are gathered first, so that the loop over BodenListe is over before new
        // soils are constructed with the same model.
        std::vector<CBoden*> gleichnamig;
        for (CObjekt* o : *pTarveloObjekt->BodenListe)
            if (auto* b = dynamic_cast<CBoden*>(o); b && b->getName() == Boden)
                gleichnamig.push_back(b);
        for (CBoden* b : gleichnamig) {
            UxString name = sName + "_BDI_" + b->getName();
            // The area runs on its own copy of the soil, so its land use and water contents do not
            // mix with those of other areas that name the same soil. The name is set again after
            // Kopiere so that it holds whatever the copy brings along. If several soils share the
            // name, the last copy is the one used.
            auto* privat = new CBoden(pTarveloObjekt, name);
            privat->Kopiere(b);
            privat->setName(name);
            if (auto* l = dynamic_cast<CLandnutzung*>(pAbflBildParam)) {
                privat->setLandnutzung(l);
                privat->setNameLandnutzung(l->getName());
            }
            pBoden = privat;
        }
    }
    // A trace of a run that did not end is no result: it goes unclosed.
    pTraceDatei.reset();
    // A host's run of the flows alone keeps the fields and arrays as they are and writes no
    // trace.
    if (pTarveloObjekt && pTarveloObjekt->bNurAbfluss)
        return;
    InitFelder();
    if (CTarveloObjekt::bSewsys) {
        // One value per pollutant in each of six fields. The first three are the stores; -9999
        // marks them as not yet filled, which FrachtSewsys detects in its first step. The last
        // three are sums and start at zero.
        int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0;
        for (int k = 0; k < 6; ++k)
            pSewsysFelder[static_cast<size_t>(k)].assign(static_cast<size_t>(n > 0 ? n : 0), k < 3 ? -9999.0 : 0.0);
    }
    if (iTrace) {
        std::string pfad = AusgabePfad(pTarveloObjekt, strTraceDatei);
        pTraceDatei = std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 0, ' ', 0, ';', '.');
        if (!pTraceDatei->is_open())
            throw ::SchreibFehler(*pTraceDatei);
        std::string kopf = std::string(" Datum  Zeit  ") + "RegenBlastung " + "oberfl. Abfluss ";
        // One column per soil layer, counted on the soil chosen above. SchreibeTrace writes its
        // values in the same order, so both must be changed together.
        int n = pBoden ? pBoden->getAnzBodenschichten() : 0;
        for (int i = 1; i <= n; ++i)
            kopf += "BF_Scht" + std::to_string(i);
        kopf += std::string(" direkt.Inf. ") + " Interflow " + " Versickerung " + " Verdunsung " + " Infiltration " +
                " VMPabfluss " + " Verschl.Faktor \r\n";
        SchreibeLaufText(*pTraceDatei, kopf);
    }
}

// ---- The step ----

void CMRFlaeche::Niederschlag()
{
    // Fetches the rain of the step and hands it to the parameter sets. It has to run before
    // Abfluss reads their net rain and seepage. Without a catchment, rain and evaporation are
    // zero; calling program 2 falls back to the first catchment of the model.
    CGebiet* g = pGebiet;
    if (!g && iCallingProgramm_g == 2 && pTarveloObjekt && pTarveloObjekt->GebietListe)
        g = dynamic_cast<CGebiet*>(pTarveloObjekt->GebietListe->GetHead());
    double N = 0.0, E = 0.0, f = 0.0;
    if (g) {
        N = g->GetRegenBrutto();
        E = g->getVerdunstungAktuell();
        f = g->getVerdunstungFaktor();
    }
    if (!(f > 0.0))
        f = 0.01;
    fRegenSchritt = N;
    fQab = fQzu;
    // One millimetre on one hectare is 10 m³, and division by the step makes it a flow: 0.6 mm on
    // 2 ha in 300 s give 0.04 m³/s. The rain is added to whatever inflow has already gathered in
    // fQzu.
    fQzu += N * fFlaecheAnschluss * 10.0 / Zeitschritt();
    // The largest inflow includes the rain of this step.
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    if (pAbflBildParam)
        pAbflBildParam->AbflWirksNieder(N, E, f);
    if (HASABKOP && pABPAbkoppel)
        pABPAbkoppel->AbflWirksNieder(N, E, f);
}

void CMRFlaeche::SchrittAdressen(SchrittAdressFeld& a) const
{
    // The base class fills its slots first; 6 to 8 are then set here and those from 9 on are
    // handed out in turn. Without a catchment slot 8 keeps what the base class left there.
    CAbfluss::SchrittAdressen(a);
    a[6] = &pAbflBildParam;
    a[7] = &iTrace;
    if (pGebiet)
        a[8] = pGebiet->NiederschlagDaten();
    int i = 9;
    // A set's step fields span a few lines: one address in each. The step reaches them
    // through a virtual call, which first reads the set's first line.
    const auto satz = [&](const CAbflBildParamBasis* p) {
        if (!p)
            return;
        const char* anfang = static_cast<const char*>(p->SchrittDatenAnfang());
        const char* ende = static_cast<const char*>(p->SchrittDatenEnde());
        if (i < kSchrittAdressen)
            a[i++] = p;
        // Stops one slot early so that the end address still fits. A set of 200 bytes yields the
        // offsets 0, 64, 128 and 192 and then its end.
        for (const char* z = anfang; z < ende && i < kSchrittAdressen - 1; z += 64)
            a[i++] = z;
        if (i < kSchrittAdressen)
            a[i++] = ende;
    };
    // The connected set goes first: if the slots run out, it is the disconnected one that is cut
    // short.
    satz(pAbflBildParam);
    if (HASABKOP)
        satz(pABPAbkoppel);
}

void CMRFlaeche::Abfluss()
{
    // Rain comes first, since everything below is computed from the net values it leaves in the
    // parameter sets. The step then works out the runoff, passes the flows to the targets, adds up
    // the sums, and at last does the trace, the loads and the output.
    Niederschlag();
    const double dt = Zeitschritt();
    const double r = pAbflBildParam ? pAbflBildParam->getRegenNetto() : 0.0;
    double oberfl = r, sicker = 0.0, inter = 0.0, dinf = 0.0, verd = 0.0;
    double inf = 0.0, vmp = 0.0;
    double qInter = 0.0, qDInter = 0.0;
    if (URBAN == 1) {
        // Only a land use carries the sealing, macropore and cover values; a natural set runs
        // the soil without them.
        auto* l = dynamic_cast<CLandnutzung*>(pAbflBildParam);
        // Without sealing the factor is put back to 1 in each step, so no earlier value lives on.
        if (!l || !l->BVerschl) {
            fVerschlFaktor = 1.0;
        } else {
            double j = 0.0;
            if (CJahresgang* jg = l->getJGBedeckung())
                j = jg->getJahresgang();
            double oben = 0.0;
            if (pBoden && pBoden->getSchicht(0))
                oben = pBoden->getSchicht(0)->getMaxVerschl();
            fVerschlFaktor = Verschlaemmung(fVerschlFaktor, r, dt, j, l->MaxVerschl * oben);
        }
        // On a natural area the surface runoff comes from the soil, not directly from the net
        // rain. An area without a soil therefore yields no runoff, seepage or interflow of its
        // own.
        oberfl = 0.0;
        if (pBoden) {
            double et = l ? l->GetRestVerdunstung() : 0.0;
            double vmpAn = l ? static_cast<double>(l->BVMacro) : 0.0;
            double vmpRate = l ? l->MaxVMacro : 0.0;
            // Splits the net rain into runoff, interflow, seepage and direct infiltration, which
            // come back through the arguments. The remaining evaporation goes in as et and is read
            // back as the step's evaporation. Infiltration and macropore flow have to be fetched
            // from the soil afterwards.
            pBoden->BerechneBodenwasserhaushalt(r, et, oberfl, inter, sicker, dinf, vmpAn, vmpRate, fVerschlFaktor);
            verd = et;
            inf = pBoden->getInfiltration();
            vmp = pBoden->getMakroporen();
        }
        qInter = inter * fFlaecheAnschluss * 10.0 / dt;
        qDInter = dinf * fFlaecheAnschluss * 10.0 / dt;
        Infiltra += inf * fFlaecheAnschluss * 10.0;
        VMPabf += vmp * fFlaecheAnschluss * 10.0;
    } else {
        sicker = pAbflBildParam ? pAbflBildParam->getVSicker() : 0.0;
    }
    // Replaces the value Niederschlag put into fQab. The depth belongs to the connected share; the
    // disconnected share adds its own runoff and seepage below through its own set.
    fQab = oberfl * fFlaecheAnschluss * 10.0 / dt;
    double qSicker = sicker * fFlaecheAnschluss * 10.0 / dt;
    if (HASABKOP && pABPAbkoppel) {
        fQab += pABPAbkoppel->getRegenNetto() * fFlaecheAbkoppel * 10.0 / dt;
        qSicker += pABPAbkoppel->getVSicker() * fFlaecheAbkoppel * 10.0 / dt;
    }
    fSumAblauf += dt * fQab;
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    if (pAbflussBilanz) {
        if (fQab > 0.0)
            pAbflussBilanz->Einstau();
        else
            pAbflussBilanz->EinstauEnde(iKriterium);
    }
    // Only a natural area draining to a catchment reports its runoff as natural inflow; in the
    // other cases it counts as ordinary runoff.
    if (pZiel) {
        if (URBAN == 1 && pZiel->isTypeOf() == TYP_GEBIET)
            pZiel->setQzuNatur(fQab);
        else
            pZiel->setQzuRunoff(fQab);
    }
    // Seepage and interflow are passed on in the natural modes only and not for calling program 2.
    // The sums further down are kept either way, so the balance does not depend on a target.
    if ((CTarveloObjekt::bNatur || CTarveloObjekt::bTovraNatur) && iCallingProgramm_g != 2 && pZielQsicker) {
        if (URBAN == 1) {
            pZielQsicker->setQzuDInterflow(qDInter);
            pZielQsicker->setQzuBaseflow(qSicker);
            pZielQsicker->setQzuInterflow(qInter);
        } else {
            pZielQsicker->setQzuBaseflow(qSicker);
        }
    }
    // fQzu holds the rain of the connected share only. That of the disconnected share is added as
    // a volume, hence without dt; leaving it out would make its seepage appear as a balance error.
    fSumZulauf += dt * fQzu;
    if (HASABKOP)
        fSumZulauf += fRegenSchritt * fFlaecheAbkoppel * 10.0;
    Vsicker += dt * qSicker;
    QabInter += dt * qInter;
    QabDInter += dt * qDInter;
    // A host's run of the flows alone reads the step's flows after it: they stay, and
    // nothing but the flows is done.
    if (pTarveloObjekt && pTarveloObjekt->bNurAbfluss)
        return;
    if (iTrace && pTraceDatei)
        SchreibeTrace(fRegenSchritt, oberfl, dinf, inter, sicker, verd, inf, vmp);
    // The loads are built from fQab and fQzu, so this must come before both are cleared. Natural
    // areas carry none.
    if (URBAN != 1 && GetAnzahlStoffe() > 0)
        Fracht();
    // After the load step, so that the loads are those of this step.
    if (bAusgabe)
        AbflussGanglinie(fQab, pFrachtAb.empty() ? nullptr : pFrachtAb.data(), fTemp);
    // Niederschlag adds to fQzu, so the inflow has to be back at zero before the next step.
    fQzu = 0.0;
    fQab = 0.0;
}

void CMRFlaeche::SchreibeTrace(double regen, double oberfl, double dinf, double inter, double sicker, double verd,
                               double inf, double vmp)
{
    UxDate d = pTarveloObjekt ? pTarveloObjekt->datAktuell : UxDate();
    UxTime t = pTarveloObjekt ? pTarveloObjekt->zeitAktuell : UxTime();
    char feld[64];
    std::snprintf(feld, sizeof feld, "%4d%2d%2d", d.year(), d.month(), d.day());
    // Skips the century: 3 July 2004 is formatted as "2004 7 3" and written as "04 7 3".
    std::string zeile = feld + 2;
    std::snprintf(feld, sizeof feld, "%2d%2d%s%10.5f", t.hour(), t.minute(), "  ", regen);
    zeile += feld;
    auto wert = [&](double w) {
        std::snprintf(feld, sizeof feld, "%10.5f%s", w, "  ");
        zeile += feld;
    };
    wert(oberfl);
    // An area without a soil has no layers to show.
    int n = pBoden ? pBoden->getAnzBodenschichten() : 0;
    for (int i = 0; i < n; ++i) {
        CBodenSchicht* s = pBoden->getSchicht(i);
        // A missing layer is written as zero so that the columns behind it keep their places.
        wert(s ? s->getWassergehalt() * 1000.0 : 0.0);
    }
    for (double w : {dinf, inter, sicker, verd, inf, vmp, fVerschlFaktor})
        wert(w);
    SchreibeLaufText(*pTraceDatei, zeile + "\r\n");
}

void CMRFlaeche::SchliesseTrace()
{
    SchliesseLaufDatei(pTraceDatei);
}

// ---- End of a run ----

void CMRFlaeche::SimEnde()
{
    getSumRegenNetto();
    getSumRegenBrutto();
    getSumVBen();
    getSumVMuld();
    getSumVDauer();
    getSumSicker();
    getSumVerdunstung();
    getAnfangsVolumen();
    getEndVolumen();
    CAbfluss::SimEnde();
    bErgebnis = 1;
    if (pAbflussBilanz) {
        // Closes an event still open at the last step before the statistics are formed.
        pAbflussBilanz->EinstauEnde(iKriterium);
        pAbflussBilanz->Statistik();
    }
    // Every area that opened a trace closes it.
    SchliesseTrace();
}

void CMRFlaeche::Fehler()
{
    // What is left of the initial volume and inflow after the outflows and the final volume; zero
    // means a closed balance. The relative error is a fraction of the inflow: 5 m³ out of 1000 m³
    // give 0.005. Without inflow it is zero.
    fFehlerAbs = AnfVol + fSumZulauf - fSumAblauf - Vsicker - QabInter - QabDInter - Vverdunst - RestVol;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

void CMRFlaeche::LoescheErgebnisseLZS()
{
    CAbfluss::LoescheErgebnisseLZS();
    if (pAbflussBilanz)
        pAbflussBilanz->LoescheErgebnisse();
    Nnetto = Nbrutto = Vben = Vmuld = VDauer = Vsicker = Vverdunst = 0.0;
    QabInter = QabDInter = 0.0;
    Reifenmaterial = Strassenmaterial = Verkehrsbelastung = 0.0;
}

// ---- Loads ----

double CMRFlaeche::SewsysTraffic(double flaecheM2) const
{
    // Derives the traffic from the first yearly amount, the area and the reference value of the
    // pollutant set. A reference that is not positive yields zero. KonzRW uses it when no traffic
    // was given.
    SSewsysWerte w = Werte(pTarveloObjekt, pStoffRW);
    return Teile(w.fJahresMenge[0] * flaecheM2 * 0.01, w.fR) * 0.001 * w.fF;
}

// Sets the rainwater concentrations according to the control value of the pollutant set. In case 0
// they are taken as given, in case 1 they are spread over the year's gross rain, and in case 2
// they come from the rain's own content, while the surface sources become the rates FrachtSewsys
// works with. Other control values leave the concentrations as they are.
void CMRFlaeche::KonzRW()
{
    if (!pStoffRW || !pAbflBildParam)
        return;
    CTarveloObjekt* m = pTarveloObjekt;
    int n = static_cast<int>(pKonzRW.size());
    int jahr = JahrIndex(m);
    switch (pStoffRW->getSteuer()) {
    case 0:
        for (int i = 0; i < n; ++i)
            pKonzRW[static_cast<size_t>(i)] = pStoffRW->getKonzRW(i);
        break;
    case 1: {
        double y = JahresWert(pAbflBildParam->getJahrBrutto(), jahr);
        // A value of 5 with 800 of gross rain in the year becomes 0.625; a year without rain gives
        // zero.
        for (int i = 0; i < n; ++i)
            pKonzRW[static_cast<size_t>(i)] = Teile(pStoffRW->getKonzRW(i), y) * 100.0;
        break;
    }
    case 2: {
        SSewsysWerte w = Werte(m, pStoffRW);
        double y = JahresWert(pAbflBildParam->getJahrNetto(), jahr);
        for (int i = 0; i < n; ++i)
            pKonzRW[static_cast<size_t>(i)] =
                w.bDatenbank && i < MAX_STOFFE ? Teile(w.fRegenKonz[static_cast<size_t>(i)], y) : 0.0;
        double A = fFlaecheM2;
        double D = m ? m->datAktuell.daysInYear() : 365.0;
        double S = m && m->iSchritteProTag > 0 ? m->iSchritteProTag : 288.0;
        double dt = Zeitschritt();
        // Breaks a yearly amount down to days, steps and seconds. An amount of 100 on 10000 m²
        // gives 10000 / 365 / 288 / 300 * 0.001, about 3.2e-7.
        for (int k = 0; k < 6; ++k)
            fRateQuelle[static_cast<size_t>(k)] = Teile(Teile(Teile(w.fJahresMenge[static_cast<size_t>(k)] * A * 0.01, D), S), dt) * 0.001;
        // A traffic value that was given is kept; only without one is it derived from the area.
        if (!BTraffic)
            Traffic = SewsysTraffic(A);
        double p = w.fSplit;
        fRateVerkehr = Traffic / S / dt * 0.001;
        // p is the share of heavy traffic in percent: with p = 10 and a traffic of 1000, 900 count
        // with the first coefficient and 100 with the second.
        fRateReifen = ((100.0 - p) * Traffic * 0.01 * w.fReifen1 + p * Traffic * 0.01 * w.fReifen2) / S / dt;
        fRateStrasse = ((100.0 - p) * Traffic * 0.01 * w.fStrasse1 + p * Traffic * 0.01 * w.fStrasse2) / S / dt;
        break;
    }
    default:
        break;
    }
    // Comes after the switch because the second substance is computed from the concentration just
    // set for the first one and the pH value. Both indices must lie inside the array.
    if (CTarveloObjekt::bGuete && iStoffIndex2 >= 0 && iStoffIndex2 < n && iStoffIndex1 >= 0 && iStoffIndex1 < n)
        pKonzRW[static_cast<size_t>(iStoffIndex2)] =
            getKonzKarbonat(pStoffRW->getPHWert(), pKonzRW[static_cast<size_t>(iStoffIndex1)]);
}

void CMRFlaeche::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Zeitschritt();
    // The shortest of the four arrays sets the limit, so none is read or written past its end.
    size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pSumFZulauf.size(), pSumFAblauf.size()});
    if (CTarveloObjekt::bSewsys) {
        FrachtSewsys();
    } else {
        for (size_t i = 0; i < n; ++i) {
            double k = i < pKonzRW.size() ? pKonzRW[i] : 0.0;
            // Outside the database model nothing is stored on the surface, so the load leaves in
            // the step in which it arrives.
            pFrachtZu[i] = pFrachtAb[i] = k * fQab * 0.001;
        }
    }
    // The loads are rates, so the sums take them times the step length.
    for (size_t i = 0; i < n; ++i) {
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        fTemp = pStoffRW ? pStoffRW->getTemp() : 0.0;
        fWzu = fWab = fTemp * fQab;
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
    }
    if (pZiel)
        pZiel->setFrachtRunoff(pFrachtAb.data(), fWab);
    FrachtInit();
}

void CMRFlaeche::FrachtSewsys()
{
    // Pollutants build up on the surface in three stores and are washed off with the runoff. The
    // twelve sources are grouped into supplies R1, R2 and R3, each feeding its own store, while
    // the load of the rain itself passes straight through.
    const double dt = Zeitschritt();
    Reifenmaterial += dt * fRateReifen;
    Strassenmaterial += dt * fRateStrasse;
    Verkehrsbelastung += dt * fRateVerkehr;
    CStoffG* g = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
    size_t n = std::min(pFrachtZu.size(), pFrachtAb.size());
    // Fields that are too short are extended with the same start values InitSimulation uses: the
    // marker for the three stores, zero for the three sums.
    for (auto& f : pSewsysFelder)
        if (f.size() < n)
            f.resize(n, &f < &pSewsysFelder[3] ? -9999.0 : 0.0);
    // Source sets 1..6 and 8..13 in member order, each with its rate.
    static const int kSet[12] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
    // Runs parallel to kSet, which leaves out set 7: position 5 is set 6 and takes fRateQuelle[5].
    // A change to one table needs the same change in the other.
    const double rate[12] = {fRateReifen,   fRateStrasse,  fRateVerkehr,  fRateVerkehr,
                             fRateQuelle[0], fRateQuelle[5], fRateVerkehr, fRateVerkehr,
                             fRateQuelle[1], fRateQuelle[3], fRateQuelle[4], fRateQuelle[2]};
    const double W1 = g ? g->fFaktorStrasse : 0.0;
    const double W2 = g ? g->fFaktorDach : 0.0;
    const double W6 = g ? g->fFaktorZinkStrasse : 0.0;
    const double tage = g ? g->fAnfangsTage : 0.0;
    // The coefficients are given per minute; the definition derives the step's wash-off
    // (dt x coefficient / 60) and the decay per second at run start.
    const double abspuel = g ? g->fAbtragSchritt : 0.0;
    const double abbau = g ? g->fAbnahmeSek : 0.0;
    // Wash-off needs the connected share; a fully disconnected area washes nothing off.
    const double w = fFlaecheAnschluss > 0.0 ? 1.0 - std::exp(-0.1 * abspuel * fQab / fFlaecheAnschluss) : 0.0;
    for (size_t i = 0; i < n; ++i) {
        double d = (i < pKonzRW.size() ? pKonzRW[i] : 0.0) * fQzu;
        double s[12];
        for (int k = 0; k < 12; ++k) {
            double wert = 0.0;
            if (g) {
                CStoffSewsysParameterSet* set = g->GetSewsysSet(kSet[k]);
                if (set && set->bAktiv && i < set->fWert.size())
                    wert = set->fWert[i];
            }
            s[k] = wert * rate[k];
        }
        double R1 = (s[5] * W6 + s[0] + s[1] + s[2] + s[3] + s[4] + s[6] + s[7]) * W1;
        double R2 = s[10] * W2 + s[9] * W2 + s[8];
        double R3 = s[11];
        if (g && g->bSewsysAusgabe) {
            // Uses the same factors as R1 to R3, so the twelve shares add up to the total supply.
            // A factor changed there must be changed here as well.
            double anteil[12] = {s[0] * W1, s[1] * W1, s[2] * W1, s[3] * W1, s[4] * W1, s[5] * W6 * W1,
                                 s[6] * W1, s[7] * W1, s[8],      s[9] * W2, s[10] * W2, s[11]};
            for (int k = 0; k < 12; ++k)
                if (CStoffSewsysParameterSet* set = g->GetSewsysSet(kSet[k]); set && i < set->fErgebnis.size())
                    set->fErgebnis[i] += dt * anteil[k];
        }
        // The first field belongs to store 2 and the second to store 1; the sums in fields 3 and 4
        // follow the same order.
        double& X2 = pSewsysFelder[0][i];
        double& X1 = pSewsysFelder[1][i];
        double& X3 = pSewsysFelder[2][i];
        // The marker is still there in the first step. The stores then start with what gathers in
        // the given number of days: a supply of 1e-6 over 5 days gives 0.432.
        if (X2 < -9990.0 || X1 < -9990.0 || X3 < -9990.0) {
            X2 = R2 * tage * 86400.0;
            X1 = R1 * tage * 86400.0;
            X3 = R3 * tage * 86400.0;
        }
        double wash = SewsysSpeicherSchritt(X2, pSewsysFelder[3][i], R2, w, abbau, dt);
        wash += SewsysSpeicherSchritt(X1, pSewsysFelder[4][i], R1, w, abbau, dt);
        wash += SewsysSpeicherSchritt(X3, pSewsysFelder[5][i], R3, w, abbau, dt);
        pFrachtZu[i] = R1 + R2 + R3 + d;
        // The stores return an amount per step, which division by dt turns back into a rate. The
        // load of the rain leaves only when there is runoff to carry it.
        pFrachtAb[i] = wash / dt + (fQab > 0.0 ? d : 0.0);
    }
}
