// The rainwater settling tank: life cycle, box geometry, throttle, curves, load step,
// records and tables.
#include "model/network/RegenKlaerBecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/network/Rohrleitung.h"
#include "model/network/Speicher.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"
#include "model/rain/Kennlinie.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/RetentionHilfen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Models a basin with a throttled outlet and an overflow, and carries its pollutant loads through
// each time step. BerechneVolumenEtc() derives the volumes and the throttle flow, and the curve
// methods build height curves for volume, throttle and overflow from them. Fracht() takes flows
// and volumes that are already set for the step, mixes the loads, settles part of the overflow
// load and hands the rest to the two targets. The archive, CSV and database methods each keep a
// field order of their own, which writer and reader must share. The global iCallingProgramm_g
// decides which tables, fields and steps exist.
IMPLEMENT_SERIAL(CRegenKlaerBecken, CBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CRegenKlaerBecken)

CDib* CRegenKlaerBecken::pBitmapEinzel = nullptr;
CDib* CRegenKlaerBecken::pBitmapGruppe = nullptr;

// ---- Construction ----

void CRegenKlaerBecken::KonstruiereModell(CTarveloObjekt* model)
{
    // Contains() keeps the tank from being listed twice when the list already holds it by the time
    // this runs.
    if (model && model->RKBListe && !model->RKBListe->Contains(this))
        model->RKBListe->AddTail(this);
    // Defaults come before anything else: the reading and copying constructors overwrite them
    // afterwards, so a later call would wipe what was read or copied.
    CRegenKlaerBecken::Init1();
    InitFracht(model ? model->iAnzStoffe : 0);
}

CRegenKlaerBecken::CRegenKlaerBecken() : CBecken()
{
    // No model is known here, so the number of pollutants comes from AnzahlStoffeLesen(). A count
    // that is not valid gives empty load arrays; Serialize() checks the count again and refuses it
    // with an exception.
    CRegenKlaerBecken::Init1();
    const int n = AnzahlStoffeLesen();
    InitFracht(CSpeicher::StoffAnzahlGueltig(n) ? n : 0);
}

CRegenKlaerBecken::CRegenKlaerBecken(CTarveloObjekt* model) : CBecken(model)
{
    KonstruiereModell(model);
}

CRegenKlaerBecken::CRegenKlaerBecken(CTarveloObjekt* model, UxString name) : CBecken(model, name)
{
    KonstruiereModell(model);
}

CRegenKlaerBecken::CRegenKlaerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CBecken(model)
{
    // Must precede the reading below. A short CSV line leaves the throttle values at the defaults
    // set here.
    KonstruiereModell(model);
    if (format == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
}

CRegenKlaerBecken::CRegenKlaerBecken(CTarveloObjekt* model, CRegenKlaerBecken* quelle) : CBecken(model, quelle)
{
    KonstruiereModell(model);
    // The shared construction has just reset the fields to their defaults, so the source's values
    // are assigned once more, now with the throttle.
    CRegenKlaerBecken::operator=(quelle);
}

CRegenKlaerBecken::~CRegenKlaerBecken()
{
    // Takes the pointer out of the model's list, which would otherwise still point to the
    // destroyed tank.
    if (pTarveloObjekt && pTarveloObjekt->RKBListe)
        pTarveloObjekt->RKBListe->remove(this);
}

void CRegenKlaerBecken::Init1()
{
    sTypName = UxString(2862u);
    sKurzName = UxString(4058u);
    iTyp = TYP_RKB;
    iImageID = 140;
    // With the switch on, the specific throttle rate qDrossel is the input and QDrossel follows
    // from it in BerechneMaxDrossel(); with it off, QDrossel is the input.
    qDrosAuto = 1;
    qDrossel = 0.01;
    QDrossel = 0.0;
    MinQdr = 0.0;
    fReserve = 0.0;
    setWBProz(0.0, 100.0, 0.0);
    fReserviert1 = 90.0;
    fReserviert2 = 10.0;
}

// Sizes both load arrays to n zeros. A count of zero or less leaves them empty.
void CRegenKlaerBecken::InitFracht(int n)
{
    for (std::vector<double>* f : {&pFrachtWerte, &pFrachtWerteSumme}) {
        // Swapping with a temporary gives the old memory back, which clear() would not do.
        std::vector<double>().swap(*f);
        if (n > 0)
            f->assign(static_cast<size_t>(n), 0.0);
    }
}

void CRegenKlaerBecken::InitFrachtVirtuell(int n)
{
    // The basin resizes its own arrays first; the tank's two must follow with the same n, since
    // they are indexed by the same pollutants.
    CBecken::InitFrachtVirtuell(n);
    InitFracht(n);
}

void CRegenKlaerBecken::InitSimulation()
{
    CBecken::InitSimulation();
    // The run start clears the outlets' shares of an emptying step; the storage function
    // brings them back.
    if (pKLZ)
        BerechneZFunktion();
    // Under program 8 Fracht() returns at once, so the arrays are left as they are. Otherwise they
    // are zeroed for the run; without a model their present size is kept.
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : static_cast<int>(pFrachtWerte.size()));
}

CBecken& CRegenKlaerBecken::operator=(CBecken* quelle)
{
    // Assignment through a basin pointer: a source that is a tank goes to the full overload below,
    // any other basin gives just its basin part and the throttle fields stay.
    if (auto* r = dynamic_cast<CRegenKlaerBecken*>(quelle))
        return operator=(r);
    return CBecken::operator=(quelle);
}

CRegenKlaerBecken& CRegenKlaerBecken::operator=(CRegenKlaerBecken* quelle)
{
    // A null source and self-assignment change nothing.
    if (!quelle || quelle == this)
        return *this;
    // The qualified name runs the basin's own assignment. An unqualified call could come back
    // through the overload above and recurse without end.
    CBecken::operator=(static_cast<CBecken*>(quelle));
    qDrosAuto = quelle->qDrosAuto;
    qDrossel = quelle->qDrossel;
    QDrossel = quelle->QDrossel;
    // The outflow of the empty tank too: a copy throttles as its source does.
    MinQdr = quelle->MinQdr;
    return *this;
}

void CRegenKlaerBecken::Kopiere(CObjekt* quelle)
{
    // A source of another type is ignored, with no partial copy.
    if (auto* r = dynamic_cast<CRegenKlaerBecken*>(quelle))
        operator=(r);
}

void CRegenKlaerBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CBecken::EinfuegeInListe(model);
    // Checks the model the tank holds after the basin's insertion, not the parameter, and adds the
    // tank only if it is not listed yet.
    if (pTarveloObjekt && pTarveloObjekt->RKBListe && !pTarveloObjekt->RKBListe->Contains(this))
        pTarveloObjekt->RKBListe->AddTail(this);
}

void CRegenKlaerBecken::LoescheAusListe()
{
    CBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RKBListe)
        pTarveloObjekt->RKBListe->remove(this);
}

void CRegenKlaerBecken::Neu()
{
    CBecken::Neu();
    // The volumes and throttle flow have to be known before the curves are built, because the
    // curve points use them.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

int CRegenKlaerBecken::CheckData(int code)
{
    // The basin's check runs, but its result does not reach the caller, who gets 1 in each case.
    CBecken::CheckData(code);
    return 1;
}

void CRegenKlaerBecken::LoescheErgebnisse()
{
    CBecken::LoescheErgebnisse();
    if (!pTarveloObjekt)
        return;
    // Zeroes the values in place and keeps the array sizes, unlike InitFracht(), which allocates
    // anew.
    for (std::vector<double>* f : {&pFrachtWerte, &pFrachtWerteSumme})
        for (double& w : *f)
            w = 0.0;
}

// ---- Geometry, throttle and curves ----

void CRegenKlaerBecken::BerechneVolumenEtc()
{
    // The area is taken from the box even where the volumes come from a curve. Fracht() needs it
    // for the surface load.
    fBeckenFlaeche = fBreite * fLaenge;
    // Box volumes: 4 m by 9 m gives 36 m²; with a depth of 2 m and the overflow at 1.5 m the full
    // volume is 72 m³ and the storage volume 54 m³.
    if (bKLVolAuto) {
        fAusbauVolumen = fBeckenFlaeche * fTiefe;
        fSpeicherVolumen = fBeckenFlaeche * fUeberlaufhoehe;
    } else if (pKLVolumen && pKLVolumen->getAnzahlKennlPunkte() > 0) {
        // With a given volume curve both volumes are read from it at the overflow height and at
        // the full depth. With the switch off and no curve points, the volumes keep their earlier
        // values.
        fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
        fAusbauVolumen = pKLVolumen->AuswerteX(fTiefe);
    }
    BerechneMaxDrossel();
}

// Keeps the specific and the absolute throttle flow in step; qDrosAuto says which of the two is
// the input.
void CRegenKlaerBecken::BerechneMaxDrossel()
{
    const double Au = fFlaecheRed;
    if (qDrosAuto) {
        // A rate of 0.01 m³/(s·ha) on 2 ha of reduced area gives 0.02 m³/s. The flow of the empty
        // tank is set to the same value, so the throttle curve becomes a flat line.
        QDrossel = qDrossel * Au;
        MinQdr = QDrossel;
    } else {
        // The opposite direction: 0.03 m³/s on 2 ha gives 0.015 m³/(s·ha). Without area the rate
        // is 0 instead of a division by zero. MinQdr is not touched here and stays an input of its
        // own.
        qDrossel = Au > 0.0 ? QDrossel / Au : 0.0;
    }
}

// Finds the overflow at full depth, the top value of the overflow curve. With the automatic switch
// off, the entered value is returned unchanged.
double CRegenKlaerBecken::BerechneMaxUeberlauf()
{
    if (!bMaxQuebAuto)
        return fMaxQuebBem;
    if (!pZiel) {
        fMaxQuebBem = 0.0;
    } else if (auto* rohr = pZiel->isTypeOf() == TYP_TRANSPORT ? dynamic_cast<CRohrleitung*>(pZiel.get()) : nullptr) {
        const double A = rohr->GetQuerschnitt(rohr->GetDN());
        // Outlet formula with 19.62 as twice the gravity 9.81 and 1.05 times the depth as head.
        // For a depth of 2 m and a pipe section of 0.5 m² this is 0.7 · 0.5 · √41.2, about 2.25
        // m³/s; a throttle flow of 0.02 m³/s leaves about 2.23. QDrossel must therefore be up to
        // date before this call.
        fMaxQuebBem = 0.7 * A * std::sqrt(fTiefe * 1.05 * 19.62) - QDrossel;
    } else {
        // Other targets take the number of the reduced area as the flow, which amounts to 1 m³/s
        // per hectare.
        fMaxQuebBem = fFlaecheRed;
    }
    // A small pipe can carry less than the throttle flow; the difference is then cut to 0 so the
    // overflow curve cannot fall below zero.
    if (fMaxQuebBem < 0.0)
        fMaxQuebBem = 0.0;
    return fMaxQuebBem;
}

void CRegenKlaerBecken::BerechneVolumenKennlinie()
{
    // A straight line from empty to the full volume, as fits a box with vertical walls.
    SetzeSteigendeKurve(pKLVolumen, {{0.0, 0.0}, {fTiefe, fAusbauVolumen}});
}

void CRegenKlaerBecken::BerechneQabKennlinie()
{
    // The outflow rises from MinQdr in the empty tank to QDrossel at full depth and stays there up
    // to twice the depth, so a level above the rim still finds a value on the curve.
    SetzeSteigendeKurve(pKLQab, {{0.0, MinQdr}, {fTiefe, QDrossel}, {2.0 * fTiefe, QDrossel}});
}

void CRegenKlaerBecken::BerechneQuebKennlinie()
{
    const double Q = BerechneMaxUeberlauf();
    const double T = fTiefe, hs = fUeberlaufhoehe;
    // With an overflow at 1.5 m in a tank 2 m deep the points are 0 up to 1.5 m, Q at 2 m and Q at
    // 4 m.
    if (hs < T)
        SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {hs, 0.0}, {T, Q}, {2.0 * T, Q}});
    else
        SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {T, 0.0}, {T + 0.1, Q}, {2.0 * T + 0.1, Q}});
}

void CRegenKlaerBecken::Vordimensionierung()
{
    // The tank has nothing to design: no volume is claimed, and its design step is done.
    fVolumenErf = 0.0;
    fVolumenBem = 0.0;
    bVordimGueltig = 1;
    if (pTarveloObjekt)
        pTarveloObjekt->bVordimensioniert = 1;
}

// ---- Load step ----

void CRegenKlaerBecken::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Zeitschritt();
    const double V = fVolumen, V0 = fVolumenAlt, qzu = fQzu;
    // The shortest of the six arrays sets the loop length, so one index is valid in all of them.
    // Arrays outside this list are checked where they are used.
    const size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pFrachtUeb.size(), pKonzBecken.size(),
                               pKonzAlt.size(), pAbgesetzt.size()});
    if (V <= 0.0) {
        // The tank ran empty: what it held and what came in leaves with the flows.
        const double qs = fQab + fQueb;
        // Loads are split in proportion to the flows: 0.03 m³/s throttle and 0.01 m³/s overflow
        // give 0.75 and 0.25. With no outflow at all the whole load goes to the throttle side, so
        // no mass is lost.
        const double aAb = qs > 0.0 ? fQab / qs : 1.0, aUeb = qs > 0.0 ? fQueb / qs : 0.0;
        for (size_t i = 0; i < n; ++i) {
            if (i < pKonz.size())
                pKonz[i] = qzu > 0.0 ? pFrachtZu[i] / qzu : 0.0;
            // The mass left from the step before is turned into a rate by dt and added to the
            // inflow load. At 2 kg/m³ in 6 m³ and a step of 300 s that is 0.04 kg/s on top of the
            // inflow.
            const double L = V0 > 0.0 ? pKonzAlt[i] * V0 / dt + pFrachtZu[i] : pFrachtZu[i];
            pFrachtAb[i] = aAb * L;
            pFrachtUeb[i] = aUeb * L;
            // An empty tank holds no mass. Zeroing the old concentration too keeps the next step
            // from counting the load that has just left.
            pKonzBecken[i] = 0.0;
            pKonzAlt[i] = 0.0;
        }
    } else {
        const double qo = std::max(fQab + fQueb, 0.0);
        // The volume that shares the mass of the step: what flows out during dt plus what remains.
        // It is above zero in this branch, since V is and qo is not negative.
        const double D = dt * qo + V;
        for (size_t i = 0; i < n; ++i) {
            const double cz = qzu > 0.0 ? pFrachtZu[i] / qzu : 0.0;
            if (i < pKonz.size())
                pKonz[i] = cz;
            // Full mixing, with outflow and remaining content at the same new concentration. Take
            // 100 m³ at 2 kg/m³, an inflow of 0.1 m³/s at 1 kg/m³ over 300 s, 0.04 m³/s leaving
            // and 118 m³ remaining: (200 + 30) / (12 + 118) is about 1.77 kg/m³.
            const double c = (pKonzAlt[i] * V0 + dt * cz * qzu) / D;
            pFrachtUeb[i] = c * fQueb;
            pFrachtAb[i] = c * fQab;
            // The settled part of the overflow load stays in the tank as sediment.
            if (fQueb > 0.0 && bAbsetzen && pStoffAbsetz) {
                // Stays 0, and nothing settles, if the pollutant has no curve, its curve has no
                // points or its type is neither 0 nor 1.
                double eta = 0.0;
                const double q = fQab + fQueb;
                CKennlinie* kurve = pStoffAbsetz->GetKennlinie(static_cast<int>(i));
                const int typ = pStoffAbsetz->GetKennlinienTyp(static_cast<int>(i));
                // Type 0 reads the efficiency over the surface load in m/h: 0.02 m³/s on 36 m² is
                // 2 m/h. Type 1 reads it over the detention time in hours: 72 m³ at 0.02 m³/s is 1
                // h.
                if (kurve && kurve->getAnzahlKennlPunkte() > 0 && typ == 0 && fBeckenFlaeche > 0.0)
                    eta = kurve->AuswerteX(q / fBeckenFlaeche * 3600.0);
                else if (kurve && kurve->getAnzahlKennlPunkte() > 0 && typ == 1)
                    eta = kurve->AuswerteX(V / q / 3600.0);
                const double r = eta * pFrachtUeb[i];
                pFrachtUeb[i] -= r;
                pAbgesetzt[i] += r;
            }
            pKonzBecken[i] = c;
            // This becomes the starting concentration of the next step, paired there with
            // fVolumenAlt.
            pKonzAlt[i] = c;
        }
    }
    // The run totals take load rate times step length. They come after settling, so the overflow
    // total holds just what really leaves over the weir.
    for (size_t i = 0; i < n; ++i) {
        if (i < pSumFZulauf.size())
            pSumFZulauf[i] += dt * pFrachtZu[i];
        if (i < pSumFAblauf.size())
            pSumFAblauf[i] += dt * pFrachtAb[i];
        if (i < pSumFUeberlauf.size())
            pSumFUeberlauf[i] += dt * pFrachtUeb[i];
    }
    for (size_t i = 0; i < std::min(pFrachtWerte.size(), pFrachtWerteSumme.size()); ++i)
        pFrachtWerteSumme[i] += dt * pFrachtWerte[i];
    // The throttle load goes to the main target, the overflow load to the overflow target; a
    // missing target is skipped, though its load is already in the totals.
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), 0.0);
    if (pZielQueb)
        pZielQueb->setFracht(pFrachtUeb.data(), 0.0);
    // Stays last: the totals and both targets need the loads of this step before the arrays are
    // prepared for the next one.
    FrachtInit();
}

// ---- Archive ----

void CRegenKlaerBecken::Serialize(CArchive& ar)
{
    CBecken::Serialize(ar);
    // For a file version that fails this check the record ends with the basin's part. The test
    // applies to writing and reading alike, which keeps both the same length.
    if (!CheckVersionsNummer(fVersionsNummerDatei_g, 3.405))
        return;
    if (ar.IsStoring()) {
        const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : static_cast<int>(pFrachtWerte.size());
        // The order here has MinQdr before QDrossel, the reverse of the CSV record. The number of
        // load values is not written with them, so the reader must get the same count from
        // elsewhere.
        ar << qDrosAuto << qDrossel << MinQdr << QDrossel;
        for (int i = 0; i < n; ++i)
            ar << Wert(pFrachtWerte, i);
        return;
    }
    const int n = AnzahlStoffeLesen();
    // Refused before any sizing or reading, because the count drives both the allocation and the
    // loop below. The message names the tank.
    if (!CSpeicher::StoffAnzahlGueltig(n)) {
        UxString text(8401u);
        text.Replace("%1", sName);
        throw CArchiveException(CArchiveException::generic, CString(), text);
    }
    // Makes the arrays fit the count, so that each index of the read loop exists.
    if (static_cast<int>(pFrachtWerte.size()) != n)
        InitFracht(n);
    ar >> qDrosAuto >> qDrossel >> MinQdr >> QDrossel;
    for (int i = 0; i < n; ++i)
        ar >> pFrachtWerte[static_cast<size_t>(i)];
}

// ---- CSV record ----

void CRegenKlaerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The basin's titles stand between the keyword and the throttle titles, the same sequence in
    // which SchreibeObjekt() writes the values. A write failure is reported and the next part is
    // still tried.
    CBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString("qDrosAuto") << UxString("qDrossel [m³/(s·ha)]") << UxString("QDrossel [m³/s]")
            << UxString("Min. Qdr [m³/s]");
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Marks the header as written, so the following records go out without one.
    bAusgabeKopf = 0;
}

void CRegenKlaerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    // The basin's record, which the reader of the keyword reads back, and the throttle
    // behind it.
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CBecken::SchreibeObjekt(out, 0);
    try {
        // This order is what LeseObjekt() expects: switch, rate, maximum, minimum.
        out << qDrosAuto << qDrossel << QDrossel << MinQdr;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRegenKlaerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    // The error count is remembered to tell whether the basin's part failed. After a new error the
    // position in the line cannot be relied on, and the throttle fields are not read.
    const int fehler = iAnzahlLeseFehler;
    CBecken::LeseObjekt(in, version);
    if (iAnzahlLeseFehler != fehler)
        return;
    // Lines written by the original end with the basin's record.
    UxString feld;
    // Read into a buffer and taken over together. If the line stops after three numbers, or one
    // field is no number, all four members keep their old values instead of a mixture.
    double w[4] = {static_cast<double>(qDrosAuto), qDrossel, QDrossel, MinQdr};
    for (double& wert : w)
        if (!knoten::NaechstesFeld(in, feld) || !knoten::AlsZahl(feld, wert))
            return;
    qDrosAuto = w[0] != 0.0 ? 1 : 0;
    qDrossel = w[1];
    QDrossel = w[2];
    MinQdr = w[3];
}

// ---- Database fields ----

void CRegenKlaerBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    // The order of the fields here is the order of positions in SchreibeDBFelder() and
    // LeseDBFelder(); a field added in one place has to be added in all three.
    if (!liste)
        return;
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Ziel Dros", DBFELD_TEXT, 40);
    liste->AddTail(new CDBFeldInfo(1671u, DBFELD_BOOL, 1, 0));
    liste->AddTail(new CDBFeldInfo(1670u, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(1721u, DBFELD_BOOL, 1, 0));
    liste->AddFeld("maxDrossel", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Laenge", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1573u, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(1918u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("Flaeche", DBFELD_DOUBLE, 15, 3);
    liste->AddFeld("Ueb hoehe", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1947u, DBFELD_DOUBLE, 10, 3));
    for (const char* n : {"vorh Vol", "MaxQdr", "MinQdr"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Untertabelle_BECKEN", DBFELD_INT, 10, 0);
    CBecken::ErzeugeDBFelder(liste);
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8) {
        liste->AddFeld("Untertabelle_FBILANZ", DBFELD_INT, 10, 0);
        liste->AddTail(new CDBFeldInfo(1122u, DBFELD_TEXT, 30, 0));
        liste->AddFeld("Name", DBFELD_TEXT, 40);
        const UINT praefix[] = {1667, 1662, 0, 0, 2033, 2027};
        const char* const literal[] = {nullptr, nullptr, "Fueb,", "Fklaer,", nullptr, nullptr};
        // Six load columns per pollutant, numbered from 1. A prefix number of 0 means the literal
        // text is used, so the third column of pollutant 2 is named "Fueb,2".
        for (int i = 1; i <= MAX_STOFFE; ++i)
            for (int k = 0; k < 6; ++k) {
                char nummer[8];
                std::snprintf(nummer, sizeof nummer, "%d", i);
                const UxString p = praefix[k] ? UxString(praefix[k]) : UxString(literal[k]);
                liste->AddTail(new CDBFeldInfo(p + nummer, DBFELD_DOUBLE, 10, 3));
            }
    }
    CObjekt::ErzeugeAusG(liste);
}

int CRegenKlaerBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // Program 6 has the short record of the flow element, as in ErzeugeDBFelder() and
    // LeseDBFelder().
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    int k = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return k;
    // Each call moves k on by one, so k is the position written last, and the basin's fields
    // follow on from it.
    auto D = [&](const char* name, double w) { liste->SetValue(UxString(name), w, ++k); };
    liste->SetValue(UxString("Ziel Dros"), sNameZiel, ++k);
    liste->SetValue(1671u, qDrosAuto != 0, ++k);
    // Throttle values are stored times 1000, so 0.02 m³/s becomes 20 l/s. The later fields
    // "MaxQdr" and "MinQdr" hold m³/s without the factor.
    liste->SetValue(1670u, qDrossel * 1000.0, ++k);
    liste->SetValue(1721u, bKLQabAuto != 0, ++k);
    D("maxDrossel", QDrossel * 1000.0);
    D("Laenge", fLaenge);
    liste->SetValue(1573u, fBreite, ++k);
    liste->SetValue(1918u, fTiefe, ++k);
    D("Flaeche", fBeckenFlaeche);
    D("Ueb hoehe", fUeberlaufhoehe);
    liste->SetValue(1947u, fAusbauVolumen, ++k);
    D("vorh Vol", fSpeicherVolumen);
    D("MaxQdr", QDrossel);
    D("MinQdr", MinQdr);
    liste->SetValue(UxString("Untertabelle_BECKEN"), 2808, ++k);
    k = CBecken::SchreibeDBFelder(liste, k);
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7) {
        liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, ++k);
        liste->SetValue(1122u, sTypName, ++k);
        liste->SetValue(UxString("Name"), sName, ++k);
        const UINT praefix[] = {1667, 1662, 0, 0, 2033, 2027};
        const char* const literal[] = {nullptr, nullptr, "Fueb,", "Fklaer,", nullptr, nullptr};
        for (int i = 1; i <= MAX_STOFFE; ++i)
            for (int j = 0; j < 6; ++j) {
                char nummer[8];
                std::snprintf(nummer, sizeof nummer, "%d", i);
                const UxString p = praefix[j] ? UxString(praefix[j]) : UxString(literal[j]);
                // Names count pollutants from 1, the totals from 0. The last three columns are
                // written as 0.
                const double w[] = {getSumFZulauf(i - 1), getSumFAblauf(i - 1), getSumFUeberlauf(i - 1), 0.0, 0.0, 0.0};
                liste->SetValue(p + nummer, w[j], ++k);
            }
    } else if (iCallingProgramm_g == 8) {
        liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, ++k);
        // Only the table marker is filled here. With it the block is 147 positions long, the same
        // length that LeseDBFelder() steps over.
        k += 146;
    }
    return knoten::SchreibeAusgabeFelder(*this, liste, k);
}

int CRegenKlaerBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // Read as written: the main program's record is the flow element's.
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    const UxString typ = sTypName;
    int k = CObjekt::LeseDBFelder(liste, n);
    if (!liste) {
        sTypName = typ;
        return k;
    }
    // Starts from the present values in l/s; the division by 1000 below brings them back to m³/s.
    double q = qDrossel * 1000.0, qmax = QDrossel * 1000.0;
    liste->GetValue(UxString("Ziel Dros"), sNameZiel, k + 1);
    liste->GetValueb(1671u, qDrosAuto, k + 2);
    liste->GetValue(1670u, q, k + 3);
    liste->GetValueb(1721u, bKLQabAuto, k + 4);
    liste->GetValue(UxString("maxDrossel"), qmax, k + 5);
    qDrossel = q / 1000.0;
    QDrossel = qmax / 1000.0;
    liste->GetValue(UxString("Laenge"), fLaenge, k + 6);
    liste->GetValue(1573u, fBreite, k + 7);
    liste->GetValue(1918u, fTiefe, k + 8);
    liste->GetValue(UxString("Flaeche"), fBeckenFlaeche, k + 9);
    liste->GetValue(UxString("Ueb hoehe"), fUeberlaufhoehe, k + 10);
    liste->GetValue(1947u, fAusbauVolumen, k + 11);
    liste->GetValue(UxString("vorh Vol"), fSpeicherVolumen, k + 12);
    // Reads the maximum flow a second time, now in m³/s, into the member that "maxDrossel" has
    // already set, so this later field has the last word.
    liste->GetValue(UxString("MaxQdr"), QDrossel, k + 13);
    liste->GetValue(UxString("MinQdr"), MinQdr, k + 14);
    // Fourteen fields were read above; the fifteenth position is the marker of the basin's
    // sub-table, which is passed over.
    k = CBecken::LeseDBFelder(liste, k + 15);
    // The load balance holds results, not input, so its 147 positions are skipped without reading.
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8)
        k += 147;
    // The keyword belongs to the class; a "Typ" naming another is not taken.
    sTypName = typ;
    return knoten::LeseAusgabeFelder(*this, liste, k);
}

int CRegenKlaerBecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CRegenKlaerBecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// ---- Tables ----

void CRegenKlaerBecken::InitTabellen()
{
    // The table description is shared by all tanks and built once; further calls return here.
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9120);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9121);
    }
    // Program 6 gets three water balance tables, the others nine. The table numbers used below are
    // the ones GetTabellenTyp() and GetTabellenText() switch on, and the column order must match
    // the cells there.
    if (iCallingProgramm_g == 6) {
        pListenInfo = new CListenInfo(3, 2862, 1133, 8067, 55, 1);
        SetzeWasserbilanzTabellen(pListenInfo, 0);
    } else {
        pListenInfo = new CListenInfo(9, 2862, 1133, 8067, 55, 1);
        const UINT NAME = 1780, LEER = 1094;
        // The column count is taken from the list itself, so the announced number and the columns
        // set cannot differ.
        auto tabelle = [](CListenInfo* info, int t, UINT titel, int typ, std::initializer_list<CFeldInfo> s) {
            info->InitTabellenFelder(t, static_cast<int>(s.size()), titel, typ, 1);
            int c = 0;
            for (CFeldInfo f : s)
                info->SetTabellenFelder(t, c++, f);
        };
        tabelle(pListenInfo, 0, 7001, 0,
                {{100, 0, NAME, LEER, 1}, {80, 1, 1739, 1754, 1}, {80, 1, 1573, 1754, 1}, {80, 1, 1918, 1754, 1},
                 {80, 1, 1936, 1754, 0}, {80, 1, 1648, 1755, 1}, {80, 1, 1947, 1756, 1}, {80, 1, 1948, 1756, 0},
                 {80, 2, 1729, 1709, 1}});
        tabelle(pListenInfo, 1, 7018, 0,
                {{100, 0, NAME, LEER, 1}, {100, 0, 1980, LEER, 1}, {80, 2, 1671, 1709, 1}, {80, 1, 1670, 1753, 1},
                 {80, 2, 1721, 1709, 1}, {80, 1, 1825, 1752, 1}});
        tabelle(pListenInfo, 2, 7005, 0,
                {{100, 0, NAME, LEER, 1}, {100, 0, 1981, LEER, 1}, {80, 1, 1918, 1754, 0}, {90, 1, 1936, 1754, 1},
                 {80, 1, 1947, 1756, 0}, {80, 1, 1948, 1756, 1}, {80, 2, 1770, 1709, 1}, {80, 1, 1769, 1752, 1},
                 {80, 2, 1725, 1709, 1}});
        tabelle(pListenInfo, 3, 7002, 1,
                {{100, 0, NAME, LEER, 1}, {80, 1, 1528, 1755, 1}, {80, 1, 1948, 1756, 1}, {80, 1, 19303, 1756, 1}});
        tabelle(pListenInfo, 4, 7003, 2,
                {{100, 0, NAME, LEER, 1}, {80, 1, 1528, 1755, 1}, {80, 1, 1548, 1755, 0}, {80, 1, 1798, 1876, 1},
                 {80, 1, 1580, 1816, 1}, {80, 1, 19304, 1876, 1}, {100, 1, 1613, 1756, 1}, {80, 1, 1768, 1752, 0},
                 {80, 1, 1765, 1752, 0}, {80, 1, 1767, 1752, 0}});
        tabelle(pListenInfo, 5, 7006, 3,
                {{120, 0, NAME, LEER, 1}, {80, 1, 1528, 1755, 1}, {80, 1, 1548, 1755, 0}, {100, 1, 1983, 1756, 1},
                 {100, 1, 1514, 1756, 1}, {100, 1, 1613, 1756, 1}, {80, 1, 1768, 1752, 0}, {80, 1, 1765, 1752, 0},
                 {80, 1, 1767, 1752, 0}, {80, 1, 1637, 1756, 0}, {80, 1, 1638, 1816, 0}});
        CBecken::SetTabellenFelderFrachtN(pListenInfo, 6, 3, 7016, 4);
        CBecken::SetTabellenFelderFrachtN(pListenInfo, 7, 3, 7020, 5);
        pListenInfo->InitTabellenFelder(8, 15, 7007, 7, 1);
        CBeckenBilanz::SetTabellenFelder(8, pListenInfo);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRegenKlaerBecken");
    pDBFeldListe = new CDBFeldListe(2862, 55);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    // Filled last, since the list must exist first; the field set depends on the calling program
    // at this moment.
    ErzeugeDBFelder(pDBFeldListe);
}

int CRegenKlaerBecken::GetTabellenTyp(int tabelle)
{
    // Limits the table number to those the program has and answers -1 beyond them. Program 6
    // shifts its numbers 0 to 2 into the range of the water balance tables.
    switch (iCallingProgramm_g) {
    case 6:
        return tabelle >= 0 && tabelle <= 2 ? TABELLE_WB_M3 + tabelle : -1;
    case 2:
        return tabelle >= 0 && tabelle <= 5 ? tabelle : -1;
    case 4:
    case 7:
    case 8:
        return tabelle >= 0 && tabelle <= 8 ? tabelle : -1;
    default:
        return tabelle;
    }
}

CEreignisListe* CRegenKlaerBecken::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, tabelle == 8);
}

void CRegenKlaerBecken::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    // The tables of program 6 need no adjustment. For the others the units and pollutant names
    // depend on the loaded model, so they are set at display time and not in InitTabellen().
    if (!pListenInfo || !model || iCallingProgramm_g == 6)
        return;
    switch (GetTabellenTyp(tabelle)) {
    case 5:
        for (int c = 3; c <= 6; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    case 6:
        CBecken::SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 0);
        break;
    case 7:
        CBecken::SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

UxString CRegenKlaerBecken::GetTabellenText(int tabelle, int spalte)
{
    if (iCallingProgramm_g == 6)
        return WasserbilanzText(this, GetTabellenTyp(tabelle), spalte, fFlaeche * 10000.0);
    if (spalte == 0)
        return sName;
    auto Z = [](double w, const char* f = "%7.2lf") { return knoten::Zahl(f, w); };
    // Scales the water sums of table 5; without a model they are shown unscaled.
    const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    switch (tabelle) {
    case 0: {
        // The leading 0 fills the place of the name column, so the column number is also the
        // index.
        const double w[] = {0, fLaenge, fBreite, fTiefe, fUeberlaufhoehe, fBeckenFlaeche, fAusbauVolumen,
                            fSpeicherVolumen};
        if (spalte >= 1 && spalte <= 7)
            return Z(w[spalte]);
        return spalte == 8 ? knoten::JaNein(bKLVolAuto) : UxString();
    }
    case 1:
        switch (spalte) {
        case 1: return sNameZiel;
        case 2: return knoten::JaNein(qDrosAuto);
        case 3: return Z(qDrossel * 1000.0);
        case 4: return knoten::JaNein(bKLQabAuto);
        case 5: return Z(QDrossel * 1000.0);
        default: return UxString();
        }
    case 2:
        return UeberlaufZelle(spalte);
    case 3:
        switch (spalte) {
        // Areas are held in hectares and shown in m²: 1.5 becomes 15000.
        case 1: return Z(fFlaeche * 10000.0, "%7.0lf");
        case 2: return Z(fSpeicherVolumen);
        case 3: return Z(fVolumenBem);
        default: return UxString();
        }
    case 4:
    case 5:
        // From column 3 on the cells are results. Before a run they show a fixed text, while the
        // name and both areas are always available.
        if (spalte >= 3 && !bErgebnis)
            return UxString(1802u);
        if (tabelle == 4) {
            switch (spalte) {
            case 1: return Z(fFlaeche * 10000.0, "%7.0lf");
            case 2: return Z(fFlaecheRed * 10000.0, "%7.0lf");
            case 3:
                return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlEinstau()) : 0);
            case 4: {
                double tage = 0.0;
                if (pTarveloObjekt) {
                    const long a = pTarveloObjekt->cBeginn.GetDate().numberofdays();
                    const long e = pTarveloObjekt->cEnde.GetDate().numberofdays();
                    // Both end days count, so 1 to 31 January is 31 days. An end before the
                    // beginning gives 0 days, and the cell then shows 0 instead of dividing by it.
                    tage = e < a ? 0.0 : static_cast<double>(e - a + 1);
                }
                const double minuten = pBeckenBilanz ? pBeckenBilanz->getEinstauMinuten() : 0.0;
                // Share of the period with water in the tank, in percent: 446.4 minutes are 0.31
                // days, which in 31 days is 1 %.
                return Z(tage > 0.0 ? minuten * (1.0 / 1440.0) / tage * 100.0 : 0.0);
            }
            case 5:
                return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlUeberlauf()) : 0);
            case 6: return Z(fSumUeberlauf);
            case 7: return Z(getMaxZulauf());
            case 8: return Z(getMaxAblauf());
            case 9: return Z(getMaxUeberlauf());
            default: return UxString();
            }
        }
        switch (spalte) {
        case 1: return Z(fFlaeche * 10000.0, "%7.0lf");
        case 2: return Z(fFlaecheRed * 10000.0, "%7.0lf");
        case 3: return Z(fSumZulauf * wb);
        case 4: return Z(fSumAblauf * wb);
        case 5: return Z(fSumUeberlauf * wb);
        case 6: return Z(getMaxZulauf());
        case 7: return Z(getMaxAblauf());
        case 8: return Z(getMaxUeberlauf());
        case 9: return Z(getFehlerAbs());
        case 10: return Z(getFehlerProz() * 100.0);
        default: return UxString();
        }
    case 6:
        return GetTabellenTextFracht(spalte, 0);
    case 7:
        return GetTabellenTextFracht(spalte, 1);
    default:
        // Table 8 ends here as well; its rows come from the event list that GetAktiveEinzelListe()
        // supplies.
        return UxString();
    }
}
