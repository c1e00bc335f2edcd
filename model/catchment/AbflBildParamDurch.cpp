/*
 * Computes, step by step, how rain on pervious ground splits into wetting, infiltration,
 * depression storage and net rain, and also keeps the set's records, database fields and table
 * cells. A run needs InitSimulation for the per-minute rates and a starting capacity from Init2 or
 * LoescheErgebnisse; AbflWirksNieder then handles each step and SimEnde closes the balance. Within
 * a step the methods read the state at its start and write the Neu members, which are taken over
 * at the very end. The soil class is held by name and looked up in Zuordnen, while the run uses
 * only the set's own four Horton values.
 */
#include "model/catchment/AbflBildParamDurch.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "platform/Number.h"
#include "model/rain/KlassenBild.h"

#include <cmath>

// The schema number does not tell archive layouts apart; Serialize asks fVersionsNummerDatei_g for
// that.
IMPLEMENT_SERIAL(CAbflBildParamDurch, CAbflBildParamBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CAbflBildParamDurch)

using abp::Text;

// The header gives the Horton values and the soil pointer no initial values, so a constructor has
// to run Init1 before anything reads them.
CAbflBildParamDurch::CAbflBildParamDurch() : CAbflBildParamBasis()
{
    CAbflBildParamDurch::Init1();
}

CAbflBildParamDurch::CAbflBildParamDurch(CTarveloObjekt* model, UxString name) : CAbflBildParamBasis(model, name)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamDurchListe, this);
    CAbflBildParamDurch::Init1();
}

// Delegates first, so the set is already listed and holds the Init1 defaults. Without a soil class
// those Horton defaults stay.
CAbflBildParamDurch::CAbflBildParamDurch(CTarveloObjekt* model, UxString name, double psiA, double psiE,
                                         double vMuld, double vBen, CBodenKlasse* boden)
    : CAbflBildParamDurch(model, name)
{
    setParameter(psiA, psiE, vMuld, vBen);
    if (boden) {
        // The soil class is borrowed: the set keeps the pointer but does not delete it.
        pBodenKlasse = boden;
        NAMEBODEN = boden->getName();
        setHorton(boden->getFiNull(), boden->getFiEnd(), boden->getKRueck(), boden->getKD());
    }
    CAbflBildParamBasis::Neu();
    // Named again after Neu, so the caller's name stands whatever Neu leaves there.
    setName(name);
}

CAbflBildParamDurch::CAbflBildParamDurch(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CAbflBildParamBasis(model)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamDurchListe, this);
    // Init1 has to come before the record is read, otherwise it would overwrite the values just
    // read with defaults.
    CAbflBildParamDurch::Init1();
    LeseSatzImKonstruktor(*this, in, format, version);
}

// Only flag 0 enters the copy in the model's list; with another flag it stays a working copy
// outside it. The values are copied after Init1, which would otherwise reset them.
CAbflBildParamDurch::CAbflBildParamDurch(CTarveloObjekt* model, CAbflBildParamDurch* quelle, int flag)
    : CAbflBildParamBasis(model, quelle, flag)
{
    if (pTarveloObjekt && flag == 0)
        abp::Eintragen(pTarveloObjekt->AbflBildParamDurchListe, this);
    CAbflBildParamDurch::Init1();
    CAbflBildParamDurch::operator=(quelle);
    bIntern = 1; // Init1 cleared the copy's mark
}

// Runs for copies that were not entered in the list as well, so Austragen has to cope with a
// missing entry.
CAbflBildParamDurch::~CAbflBildParamDurch()
{
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamDurchListe, this);
}

void CAbflBildParamDurch::Init1()
{
    CAbflBildParamBasis::Init1();
    sTypName = Text(2801);
    sKurzName = Text(4001);
    iTyp = 8020;
    iImageID = 110;
    pBodenKlasse = nullptr;
    NAMEBODEN = Text(3035);
    PSINULL = 0.0;
    PSIE = 0.3;
    VMULD = 4.0;
    VBEN = 5.0;
    FINULL = 1.0;
    FIE = 0.048;
    KRUECK = 72.0;
    KD = 0.432;
    fKapazitaet = fKapazitaetNeu = 1.0;
    fZeitKapazitaet = fKapazitaetVolumen = fKapazitaetRest = fVersickert = fSickerSchritt = 0.0;
    fRateB = fZeitC = fRateA = fKapazitaetZeit = 0.0;
    fKDMinute = KRUECK / 1440.0;
    fKRMinute = KD / 1440.0;
    fMuldFuell = fMuldFuellNeu = 0.0;
    ProzVerd = 8.0;
    ProzVers = 80.0;
    ProzQab = 12.0;
    iWBMarke = 0;
    BerechneKoeffizienten();
}

void CAbflBildParamDurch::Init2()
{
    CAbflBildParamBasis::Init2();
    // Starts with the full capacity of dry soil. It has to follow any change of FINULL, because
    // the running capacity is a separate value.
    fKapazitaet = fKapazitaetNeu = FINULL;
}

// Copies neither the soil pointer, which Zuordnen finds again from NAMEBODEN, nor the running
// capacity and per-minute rates. A null source or the set itself changes nothing.
CAbflBildParamDurch& CAbflBildParamDurch::operator=(CAbflBildParamDurch* q)
{
    if (!q || q == this)
        return *this;
    FINULL = q->FINULL;
    FIE = q->FIE;
    KRUECK = q->KRUECK;
    KD = q->KD;
    NAMEBODEN = q->NAMEBODEN;
    CAbflBildParamBasis::operator=(static_cast<CAbflBildParamBasis*>(q));
    return *this;
}

void CAbflBildParamDurch::Kopiere(CObjekt* quelle)
{
    // A source that is not of this object's class or derived from it is ignored without a message.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CAbflBildParamDurch*>(quelle));
}

// Changes the parameters only. The rates follow at the next InitSimulation, the starting capacity
// at the next Init2 or LoescheErgebnisse.
void CAbflBildParamDurch::setHorton(double fiNull, double fiEnd, double kRueck, double kd)
{
    FINULL = fiNull;
    FIE = fiEnd;
    KRUECK = kRueck;
    KD = kd;
}

void CAbflBildParamDurch::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbflBildParamBasis::EinfuegeInListe(model);
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamDurchListe, this);
}

void CAbflBildParamDurch::LoescheAusListe()
{
    CAbflBildParamBasis::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamDurchListe, this);
}

void CAbflBildParamDurch::Zuordnen()
{
    CAbflBildParamBasis::Zuordnen();
    // Cleared first, so a name that is no longer found leaves null and not a stale pointer. The
    // set's Horton values are not refreshed from the class found.
    pBodenKlasse = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->BodenKlasseListe)
        pBodenKlasse = dynamic_cast<CBodenKlasse*>(pTarveloObjekt->BodenKlasseListe->find(NAMEBODEN));
}

// ---- Run ----

void CAbflBildParamDurch::InitSimulation()
{
    CAbflBildParamBasis::InitSimulation();
    // From daily to per-minute rates. KRUECK drives the decay during rain and KD the recovery in
    // dry weather: the defaults give 72 / 1440 = 0.05 and 0.432 / 1440 = 0.0003 per minute.
    fKDMinute = KRUECK * (1.0 / 1440.0);
    fKRMinute = KD * (1.0 / 1440.0);
}

void CAbflBildParamDurch::LoescheErgebnisse()
{
    CAbflBildParamBasis::LoescheErgebnisse();
    fSumSicker = 0.0;
    fSickerSchritt = 0.0;
    fKapazitaet = fKapazitaetNeu = FINULL;
}

void CAbflBildParamDurch::AbflWirksNieder(double N, double E, double f)
{
    const double dt = Zeitschritt();
    const double kd = fKDMinute;
    const double kr = fKRMinute;
    const double f0 = FINULL;
    const double fc = FIE;
    const double F = fKapazitaet;
    fRegen = N;
    fVerdunstung = E;
    fVerdFaktor = f;
    fSumRegenBrutto += N;
    fRegenNetto = 0.0;
    fVorlaufBrutto += N;
    if (N <= 0.0) {
        VerdunstungBenetzung(E);
        // d is the gap to the full capacity, and recovery leaves exp(-x) of it. With FINULL 1, F
        // 0.79, dt 5, kr 0.0003 and f 1, x is 0.0015 and the capacity rises to about 0.7903.
        const double d = f0 - F;
        const double x = dt * kr * f;
        fKapazitaetNeu = f0 - AbpExp(-x) * d;
        // The potential infiltration of the step; without recovery its limit.
        if (std::fabs(x) < 1e-12)
            fKapazitaetVolumen = dt * (f0 + d);
        else
            fKapazitaetVolumen = dt * f0 + (1.0 - AbpExp(-x)) * d / (f * kr);
        // The filling is a share of VMULD: 0.5 with VMULD 4 means 2 mm. Evaporation draws on it
        // first, and infiltration gets only what is left in xe.
        double xe = fMuldFuell * AbpExp(-fK * E);
        fSumVMuld += (fMuldFuell - xe) * VMULD;
        // A nearly empty depression storage drains at once; its water infiltrates as the rest does.
        fMuldFuellNeu = fMuldFuell < 0.01 ? 0.0 : AbpExp(-fK * fKapazitaetVolumen) * xe;
        fSickerSchritt = (xe - fMuldFuellNeu) * PSIE * VMULD;
        fSumSicker += fSickerSchritt;
    } else {
        if (BEREIGNIS)
            VerdunstungVorEreignis(E);
        // neff is the rain left after wetting; only this part is set against the infiltration
        // capacity.
        double neff = Benetzung(N);
        // The Horton curve integrated over the step; without decay its limit dt * F.
        if (kd == 0.0)
            fKapazitaetVolumen = dt * F;
        else
            fKapazitaetVolumen = dt * fc + ((F - fc) / kd) * (1.0 - AbpExp(-dt * kd));
        // When both are equal the other branch runs with an excess of 0.
        if (fKapazitaetVolumen > neff)
            NiKleinerFi(neff);
        else
            NiGroesserFi(neff);
        fSumRegenNetto += fRegenNetto;
        fVorlaufNetto += fRegenNetto;
    }
    // Taken over only now, because the calculations above need the values from the start of the
    // step.
    fMuldFuell = fMuldFuellNeu;
    fBenetz = fBenetzNeu;
    fKapazitaet = fKapazitaetNeu;
}

// The soil takes its full volume and the excess goes to the depression storage, which returns the
// net rain. With F 1, FIE 0.048, decay 0.05 and dt 5 the volume is about 4.45 mm; of neff 6 about
// 1.55 mm is excess, and the capacity falls to about 0.79.
void CAbflBildParamDurch::NiGroesserFi(double neff)
{
    const double dt = Zeitschritt();
    double R = neff - fKapazitaetVolumen;
    fRegenNetto = MuldenFuellung(R);
    fSickerSchritt = PSIE * fKapazitaetVolumen;
    fSumSicker += fSickerSchritt;
    fKapazitaetNeu = AbpExp(-dt * fKDMinute) * (fKapazitaet - FIE) + FIE;
}

// All the rain infiltrates and the unused capacity drains the depression storage. The capacity
// decays only for as long as this water needs to soak in, then recovers for the rest of the step.
void CAbflBildParamDurch::NiKleinerFi(double neff)
{
    const double dt = Zeitschritt();
    const double F = fKapazitaet;
    fKapazitaetRest = fKapazitaetVolumen - neff;
    fMuldFuellNeu = AbpExp(-fK * fKapazitaetRest) * fMuldFuell;
    fVersickert = (fMuldFuell - fMuldFuellNeu) * VMULD + neff;
    fRegenNetto = 0.0;
    // Replaces the Horton curve by a straight line from F to fRateA with the same volume over the
    // step. F 1, dt 5 and volume 4.45 give an end rate of about 0.78 and a slope of about -0.044
    // per minute.
    fRateA = 2.0 * fKapazitaetVolumen / dt - F;
    fRateB = (fRateA - F) / dt;
    if (std::fabs(fRateB) < 1e-12) {
        // A constant rate: the volume takes V / F.
        fZeitC = 0.0;
        fZeitKapazitaet = F > 0.0 ? fVersickert / F : 0.0;
    } else {
        // Solves F * t + fRateB * t² / 2 = fVersickert for t. With a falling rate this is the
        // smaller root: 2 mm in the example above take about 2.1 of the 5 minutes.
        fZeitC = -F / fRateB;
        double diskriminante = fZeitC * fZeitC + 2.0 * fVersickert / fRateB;
        fZeitKapazitaet = fZeitC - std::sqrt(diskriminante > 0.0 ? diskriminante : 0.0);
    }
    // Keeps the remaining recovery time from going negative.
    if (fZeitKapazitaet > dt)
        fZeitKapazitaet = dt;
    // The rate on the straight line at that time, about 0.91 in the example. With no time used the
    // capacity is still F, and the division by zero is avoided.
    fKapazitaetZeit = fZeitKapazitaet == 0.0 ? F : 2.0 * fVersickert / fZeitKapazitaet - F;
    fKapazitaetNeu = FINULL - AbpExp(-(dt - fZeitKapazitaet) * fKRMinute * fVerdFaktor) * (FINULL - fKapazitaetZeit);
    // Only the share PSIE counts as infiltration; the remainder has no sum of its own and ends up
    // in fSumVDauer in SimEnde.
    fSickerSchritt = PSIE * fVersickert;
    fSumSicker += fSickerSchritt;
}

// fSumVDauer is whatever the other sums leave of the rain, so fFehlerAbs comes out as zero apart
// from rounding. A run without rain gets a relative error of 0 and no division by zero.
void CAbflBildParamDurch::SimEnde()
{
    // The permanent loss first: the balance error is taken with it.
    fSumVDauer = fSumRegenBrutto - fSumRegenNetto - fSumVBen - fSumVMuld - fSumSicker - fBenetzNeu;
    fSumVerdunstung = fSumVBen + fSumVMuld + fSumVDauer;
    fEndVolumen = fBenetzNeu;
    bErgebnisse = 1;
    fFehlerAbs = fSumRegenBrutto - fSumRegenNetto - fSumVBen - fSumVMuld - fSumVDauer - fSumSicker - fEndVolumen;
    fFehlerProz = fSumRegenBrutto > 0.0 ? fFehlerAbs / fSumRegenBrutto : 0.0;
}

int CAbflBildParamDurch::CheckData(int a)
{
    CAbflBildParamBasis::CheckData(a);
    return 1;
}

// ---- Records ----

void CAbflBildParamDurch::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    // The order of the headings has to match the order of the values in SchreibeObjekt and
    // LeseObjekt.
    SchreibeSatzKopf(out, modus, [&] {
        for (UINT id : {1641u, 1640u, 1738u, 1712u, 1569u})
            out << Text(id);
    });
    // Marks the heading as written, so the sets that follow add only their values.
    bAusgabeKopf = 0;
}

void CAbflBildParamDurch::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeSatz(out, [&] {
        out << FINULL;
        out << FIE;
        out << KRUECK;
        out << KD;
        out << NAMEBODEN;
    });
}

// A failure among the set's own fields is reported and the appendix skipped; fields read before it
// keep their new values. The last two calls run in either case, so the coefficients match what the
// set now holds.
void CAbflBildParamDurch::LeseObjekt(UxCSVInput& in, double)
{
    if (LeseBasisTeil(in)) {
        bool ok = true;
        try {
            in >> &FINULL;
            in >> &FIE;
            in >> &KRUECK;
            in >> &KD;
            in >> NAMEBODEN;
        } catch (UxCSVInput::Failure&) {
            LeseFehler(in);
            ok = false;
        }
        if (ok)
            LeseAnhang(in);
    }
    StoffRWNachLesen(sName);
    BerechneKoeffizienten();
}

// This record has a number where the other has the soil name. It is read only to move past it, and
// NAMEBODEN stays as it was.
void CAbflBildParamDurch::LeseZuzerObjekt(UxCSVInput& in, double)
{
    int verworfen = 0;
    LeseZuzerSatz(in, [&] {
        in >> &FINULL;
        in >> &FIE;
        in >> &KRUECK;
        in >> &KD;
        in >> &verworfen;
    });
}

// Reading has to mirror writing field by field, including the version test for fSumSicker; a
// difference would shift everything that follows in the archive. The soil pointer is not stored.
void CAbflBildParamDurch::Serialize(CArchive& ar)
{
    CAbflBildParamBasis::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(NAMEBODEN);
        ar << FINULL << FIE << KRUECK << KD;
        if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.519))
            ar << fSumSicker;
        return;
    }
    CString boden;
    ar >> boden;
    NAMEBODEN = boden;
    ar >> FINULL >> FIE >> KRUECK >> KD;
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.519))
        ar >> fSumSicker;
}

// The order fixes the positions used by SchreibeDBFelder and LeseDBFelder: the fields of CObjekt,
// six of this class, then those of the base. A new field has to be added in all three and the
// offset of 6 raised.
void CAbflBildParamDurch::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("NAMEBODEN", DBFELD_TEXT, 40);
    for (const char* n : {"FINULL", "FIE", "KRUECK", "KD"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Untertabelle_ABP", DBFELD_INT, 10);
    CAbflBildParamBasis::ErzeugeDBFelder(liste);
}

int CAbflBildParamDurch::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("NAMEBODEN"), NAMEBODEN, n + 1);
        liste->SetValue(UxString("FINULL"), FINULL, n + 2);
        liste->SetValue(UxString("FIE"), FIE, n + 3);
        liste->SetValue(UxString("KRUECK"), KRUECK, n + 4);
        liste->SetValue(UxString("KD"), KD, n + 5);
        liste->SetValue(UxString("Untertabelle_ABP"), 2806, n + 6);
    }
    return CAbflBildParamBasis::SchreibeDBFelder(liste, n + 6);
}

int CAbflBildParamDurch::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        liste->GetValue(UxString("NAMEBODEN"), NAMEBODEN, n + 1);
        liste->GetValue(UxString("FINULL"), FINULL, n + 2);
        liste->GetValue(UxString("FIE"), FIE, n + 3);
        liste->GetValue(UxString("KRUECK"), KRUECK, n + 4);
        liste->GetValue(UxString("KD"), KD, n + 5);
    }
    // Moves on by six although five values are read, because Untertabelle_ABP takes a place too.
    return CAbflBildParamBasis::LeseDBFelder(liste, n + 6);
}

// ---- Tables ----

int CAbflBildParamDurch::GetTabellenTyp(int tabelle)
{
    return TabellenTypEigene(tabelle);
}

UxString CAbflBildParamDurch::GetTabellenText(int tabelle, int spalte)
{
    int typ = GetTabellenTyp(tabelle);
    UxString text;
    if (BilanzTabellenText(typ, spalte, text))
        return text;
    if (typ == 0) {
        // The index is the column number; the leading 0.0 only fills the place of the name.
        // SetTabellenText and InitTabellen use the same column order, so the three have to change
        // together.
        double werte[] = {0.0, VBEN, VMULD, PSINULL, PSIE, FINULL, FIE, KRUECK, KD};
        if (spalte == 0)
            return sName;
        if (spalte >= 1 && spalte <= 8)
            return abp::Zahl("%7.3lf", werte[spalte]);
        if (spalte == 9)
            return NAMEBODEN;
        return Text(1161);
    }
    return CAbflBildParamBasis::GetTabellenText(tabelle, spalte);
}

int CAbflBildParamDurch::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // The null entry stands for the name column, which has no number behind it; column 9 is the
    // soil name.
    return SetzeDatenZelle(text, tabelle, spalte, {nullptr, &VBEN, &VMULD, &PSINULL, &PSIE, &FINULL, &FIE, &KRUECK, &KD},
                           9, &NAMEBODEN);
}

void CAbflBildParamDurch::InitTabellen()
{
    // The tables are shared by all sets of the class and built once; later calls return here.
    if (pListenInfo)
        return;
    auto daten = [](CListenInfo* info, int tabelle) {
        info->InitTabellenFelder(tabelle, 10, 7000, 0, 1);
        CFeldInfo felder[] = {{150, 0, 1121, 1094, 1}, {80, 1, 1938, 1774, 1}, {80, 1, 1946, 1774, 1},
                              {60, 1, 1821, 7920, 1},  {60, 1, 1822, 7920, 1}, {60, 1, 1641, 7922, 1},
                              {60, 1, 1640, 7922, 1},  {60, 1, 1738, 7923, 1}, {60, 1, 1712, 7923, 1},
                              {60, 0, 1569, 1094, 0}};
        for (int c = 0; c < 10; ++c)
            info->SetTabellenFelder(tabelle, c, felder[c]);
    };
    InitEigeneTabellen(pListenInfo, pDBFeldListe, "CAbflBildParamDurch", 2801, 2552, 8022, 22, daten, ErzeugeDBFelder);
}

CDib* CAbflBildParamDurch::GetBitmapEinzel() KLASSEN_BILD(9034)

CDib* CAbflBildParamDurch::GetBitmapGruppe() KLASSEN_BILD(9047)
