// The retention basin: life cycle, geometry, throttle, overflow, curves and its design after
// DWA-A 117.
#include "model/retention/RHB.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/Abflusswege.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/VolumenFunktionen.h"
#include "model/retention/RetentionHilfen.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRHB, CVerdunstBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CRHB)

CDib* CRHB::pBitmapEinzel = nullptr;
CDib* CRHB::pBitmapGruppe = nullptr;

// ---- Construction ----

void CRHB::KonstruiereModell(CTarveloObjekt* model)
{
    // A basin without a model gets its default values but enters no list.
    if (model && model->RHBListe)
        model->RHBListe->AddTail(this);
    CRHB::Init1();
}

CRHB::CRHB() : CVerdunstBecken()
{
    CRHB::Init1();
}

CRHB::CRHB(CTarveloObjekt* model) : CVerdunstBecken(model)
{
    KonstruiereModell(model);
    CVerdunstBecken::InitKennlinien();
}

CRHB::CRHB(CTarveloObjekt* model, UxString name) : CVerdunstBecken(model, name)
{
    KonstruiereModell(model);
    CVerdunstBecken::InitKennlinien();
}

// The defaults are set before reading, so whatever the reader does not supply keeps them. Format 1
// has its own reader; any other number goes through LeseObjekt.
CRHB::CRHB(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CVerdunstBecken(model)
{
    KonstruiereModell(model);
    CVerdunstBecken::InitKennlinien();
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CRHB::CRHB(CTarveloObjekt* model, CRHB* quelle) : CVerdunstBecken(model, quelle)
{
    KonstruiereModell(model);
    operator=(quelle);
}

CRHB::~CRHB()
{
    // Leaves the model's list so that no pointer to the destroyed basin stays behind.
    if (pTarveloObjekt && pTarveloObjekt->RHBListe)
        pTarveloObjekt->RHBListe->remove(this);
}

void CRHB::Init1()
{
    sTypName = UxString(2860u);
    sKurzName = UxString(4056u);
    fLaenge = fBreite = 10.0;
    fTiefe = 1.0;
    fAusbauVolumen = 0.0;
    fNBem = 1.0;
    Slaenge = Sbreite = Sflaeche = 0.0;
    NEIGUNG = 0.0;
    GEBDROSAUT = 1;
    GEBDROS = 0.01;
    MaxQdr = MinQdr = 0.0;
    TF = 15.0;
    BR = 0.0;
    iBeckenTyp = 0;
    fEntleerungszeit = 0.0;
    bVerdunstung = 0;
    setWBProz(3.0, 97.0, 0.0);
    iTyp = TYP_RHB;
    iImageID = 138;
    LoescheErgebnisse();
}

CVerdunstBecken& CRHB::operator=(CVerdunstBecken* quelle)
{
    // Assignment through the base class still copies the whole basin when the source is one; from
    // another kind of source only the common part is taken.
    if (auto* r = dynamic_cast<CRHB*>(quelle))
        return operator=(r);
    return CVerdunstBecken::operator=(quelle);
}

CRHB& CRHB::operator=(CRHB* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    Slaenge = quelle->Slaenge;
    Sbreite = quelle->Sbreite;
    Sflaeche = quelle->Sflaeche;
    NEIGUNG = quelle->NEIGUNG;
    GEBDROSAUT = quelle->GEBDROSAUT;
    GEBDROS = quelle->GEBDROS;
    MaxQdr = quelle->MaxQdr;
    MinQdr = quelle->MinQdr;
    TF = quelle->TF;
    BR = quelle->BR;
    iBeckenTyp = quelle->iBeckenTyp;
    // The qualified call is needed: unqualified, the cast pointer would select the overload above,
    // which comes straight back here without end.
    CVerdunstBecken::operator=(static_cast<CVerdunstBecken*>(quelle));
    fEntleerungszeit = quelle->fEntleerungszeit;
    return *this;
}

void CRHB::Kopiere(CObjekt* quelle)
{
    if (auto* r = dynamic_cast<CRHB*>(quelle))
        operator=(r);
}

void CRHB::EinfuegeInListe(CTarveloObjekt* model)
{
    CVerdunstBecken::EinfuegeInListe(model);
    if (model && model->RHBListe)
        model->RHBListe->AddTail(this);
}

void CRHB::LoescheAusListe()
{
    CVerdunstBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RHBListe)
        pTarveloObjekt->RHBListe->remove(this);
}

void CRHB::Neu()
{
    CVerdunstBecken::Neu();
    // The volumes come first, because the curves are built from the bottom sides, the full volume
    // and the throttle computed there.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

// Rejects a basin whose slopes leave no bottom and one with evaporation switched on but no
// evaporation assigned. Both are raised as model errors that name the basin.
int CRHB::CheckData(int code)
{
    CBecken::CheckData(code);
    if (!GeometrieGueltig())
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5974u, sName);
    if (bVerdunstung && !pVerdunstung)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5117u, sName);
    return 1;
}

// ---- Geometry, throttle and overflow ----

bool CRHB::GeometrieGueltig() const
{
    // The slopes take 2 * depth * NEIGUNG off each side, and a bottom must remain. A basin 10 long
    // and 1 deep with a slope of 2 keeps 6; with a slope of 5 nothing is left and it is invalid.
    const double rand = 2.0 * fTiefe * NEIGUNG;
    return NEIGUNG >= 0.0 && fTiefe >= 0.0 && fLaenge - rand > 0.0 && fBreite - rand > 0.0;
}

// Derives surface, bottom, volumes and throttle from the entered dimensions. Other methods read
// these results, so it has to run after each change of geometry and before the curves or the
// design.
void CRHB::BerechneVolumenEtc()
{
    const double L = fLaenge, B = fBreite, T = fTiefe, m = NEIGUNG, h = fUeberlaufhoehe;
    fBeckenFlaeche = L * B;
    const bool gueltig = GeometrieGueltig();
    if (gueltig) {
        Slaenge = L - 2.0 * T * m;
        Sbreite = B - 2.0 * T * m;
    } else {
        Slaenge = Sbreite = 0.0;
    }
    Sflaeche = Slaenge * Sbreite;
    if (bKLVolAuto) {
        fSpeicherVolumen = fAusbauVolumen = 0.0;
        if (gueltig) {
            try {
                // Distance from the rim to the water's edge at overflow height, both sides
                // together: for a depth of 1, an overflow at 0.8 and a slope of 2 it is 0.8, so a
                // length of 10 shrinks to 9.2.
                const double rand = 2.0 * m * (T - h);
                fSpeicherVolumen = fPrismatoidVolumen(L - rand, B - rand, h, m);
                fAusbauVolumen = fPrismatoidVolumen(L, B, T, m);
            } catch (CFehler&) {
                // An overflow height outside the basin stores nothing below it.
            }
        }
    } else if (pKLVolumen) {
        // With a volume curve given by the user, the volumes are read from it at the overflow
        // height and at full depth.
        fSpeicherVolumen = pKLVolumen->AuswerteX(h);
        fAusbauVolumen = pKLVolumen->AuswerteX(T);
    }
    BerechneMaxDrossel();
}

void CRHB::BerechneMaxDrossel()
{
    // Per hectare of every area whose water reaches the basin: one fed only through the
    // throttle of a facility above it lets that water out too.
    const double flaeche = getFlaecheZulauf();
    // One side is derived from the other: automatically, 0.01 per hectare on 5 ha gives 0.05 for
    // both limits; otherwise the limits stand and the yield per hectare follows from the upper
    // one, or is zero without an area.
    if (GEBDROSAUT)
        MaxQdr = MinQdr = GEBDROS * flaeche;
    else
        GEBDROS = flaeche > 0.0 ? MaxQdr / flaeche : 0.0;
}

// Returns the largest overflow and keeps it in fMaxQuebBem. A value set by hand is returned
// unchanged, and a basin without a target has no overflow.
double CRHB::BerechneMaxUeberlauf()
{
    if (!bMaxQuebAuto)
        return fMaxQuebBem;
    if (!pZiel) {
        fMaxQuebBem = 0.0;
        return 0.0;
    }
    if (auto* rohr = pZiel->isTypeOf() == TYP_TRANSPORT ? dynamic_cast<CRohrleitung*>(pZiel.get()) : nullptr) {
        const double A = rohr->GetQuerschnitt(rohr->GetDN());
        // What the full pipe can take under the head of the filled basin, less the throttle flow
        // that uses it too. For A = 0.2, a depth of 1 and a throttle of 0.05 this is 0.635 - 0.05
        // = 0.585. A throttle above the pipe's capacity would make it negative, which is caught
        // below.
        fMaxQuebBem = 0.7 * A * std::sqrt(19.62 * 1.05 * fTiefe) - MaxQdr;
    } else {
        // 1 m³/s per hectare of every connected impervious area whose water can arrive, also
        // through the facilities above it: a basin fed only through them must overflow too.
        fMaxQuebBem = getFlaecheRedZulauf();
    }
    if (fMaxQuebBem < 0.0)
        fMaxQuebBem = 0.0;
    return fMaxQuebBem;
}

void CRHB::BerechneVolumenKennlinie()
{
    const double T = fTiefe, m = NEIGUNG;
    if (!GeometrieGueltig()) {
        SetzeSteigendeKurve(pKLVolumen, {{0.0, 0.0}, {T, 0.0}});
        return;
    }
    // With vertical walls the volume grows in proportion to the depth, so two points are enough.
    if (m <= 0.0) {
        SetzeSteigendeKurve(pKLVolumen, {{0.0, 0.0}, {T, fAusbauVolumen}});
        return;
    }
    // Volume up to depth z, counted from the bottom, as the integral of the area widening with the
    // slope. A bottom of 6 by 6 with a slope of 2 holds 36 + 24 + 5.33 = 65.33 at z = 1.
    auto V = [&](double z) { return Sflaeche * z + (Slaenge + Sbreite) * m * z * z + 4.0 / 3.0 * m * m * z * z * z; };
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i <= 8; ++i)
        p.emplace_back(T * i / 8.0, V(T * i / 8.0));
    // One more point above the rim, so that the curve also covers levels beyond the full depth.
    p.emplace_back(2.0 * T, V(2.0 * T));
    SetzeSteigendeKurve(pKLVolumen, p);
}

void CRHB::BerechneQabKennlinie()
{
    const double T = fTiefe;
    // The throttle rises in a straight line from the lower to the upper limit at full depth and
    // stays constant above it.
    SetzeSteigendeKurve(pKLQab, {{0.0, MinQdr}, {T, MaxQdr}, {2.0 * T, MaxQdr}});
}

void CRHB::BerechneQuebKennlinie()
{
    BerechneMaxUeberlauf();
    const double T = fTiefe, h = fUeberlaufhoehe, Q = fMaxQuebBem;
    // An overflow below the rim reaches its full flow at the rim. One at or above the rim starts
    // at the rim itself and gets 0.1 of extra height to rise, since two points at the same depth
    // would make a vertical step.
    if (h < T)
        SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {h, 0.0}, {T, Q}, {2.0 * T, Q}});
    else
        SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {T, 0.0}, {T + 0.1, Q}, {2.0 * T + 0.1, Q}});
}

// ---- Design ----

double CRHB::BerechneFA(double n, double tf, double q)
{
    // Regression for the reduction factor, kept in fFA for the volume formulas. With q = 0 X is 1
    // and the result is 1 for any n, and with n = 1 the result is X itself.
    const double X = 1.0 - q * q * q * (1.0e-10 * tf * tf * tf - 8.0e-9 * tf * tf + 1.0e-8 * tf) +
                     q * q * (1.6e-8 * tf * tf * tf - 9.15e-7 * tf * tf + 1.14e-6 * tf) +
                     q * (1.8e-7 * tf * tf * tf - 1.25e-5 * tf * tf + 1.56e-5 * tf);
    fFA = X * (0.6134 * n + 0.3866) - (0.6134 * n - 0.6134);
    return fFA;
}

double CRHB::Au()
{
    return fFlaecheRed + fFlaecheRedIndirekt;
}

// Mean throttle flow less what the throttles above deliver, per hectare of connected area: (0.02 -
// 0.005) * 1000 / 3 ha = 5 l/(s·ha). It turns negative when more arrives from above than is let
// out, which enlarges the volume; without an area it is zero.
double CRHB::DrosselSpende()
{
    const double Qo = BerechneDrosselOberhalb(sName);
    const double Qm = (MinQdr + MaxQdr) * 0.5;
    const double au = Au();
    return au > 0.0 ? (Qm - Qo) * 1000.0 / au : 0.0;
}

namespace {

// The design rain's intensity, or nothing where it has none.
bool Regenspende(CBemessungsregen* regen, double D, double n, double& r)
{
    try {
        r = regen->GetRegenspende(D, n);
        return std::isfinite(r);
    } catch (CFehler&) {
        return false;
    }
}

// Statistics rain: its fit, and the longer durations.
bool Statistik(CBemessungsregen* regen)
{
    // Tells whether the rain is of the statistics type, which opens the longer durations. A failed
    // fit does not change the answer.
    if (!regen || regen->GetRegenTyp() != BR_STATISTIK)
        return false;
    try {
        regen->StarkregenStatistik();
    } catch (CFehler&) {
        // Depths without a fit keep the fit they had.
    }
    return true;
}

} // namespace

void CRHB::Vordimensionierung()
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    // Brings the throttle up to date, since DrosselSpende and the emptying time below read it.
    BerechneVolumenEtc();
    // A basin that nothing drains into needs no volume; the user is told why. Trenches
    // above it deliver their throttle, which the method takes per hectare of the area.
    const double au = Au();
    if (!(au > 0.0) && !(BerechneDrosselOberhalb(sName) > 0.0))
        throw CFehler(0, FEHLER_WARNUNG, 5130u, sName);
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    const int Dmax = Statistik(regen) ? 720 : 150;
    fVolumen = 0.0;
    const double q = DrosselSpende();
    // The worksheet reads fA with the same throttle yield per hectare of Au as the volume;
    // the regression holds for q >= 0.
    BerechneFA(fNBem, TF, std::max(q, 0.0));
    double vmax = 0.0, dauer = 0.0, spende = 0.0;
    if (regen && au > 0.0) {
        // Tries each whole minute and keeps the largest volume. The search ends at the first
        // duration without an intensity; of equal volumes the shorter duration stands.
        for (int D = 5; D <= Dmax; ++D) {
            double r = 0.0;
            if (!Regenspende(regen, D, fNBem, r))
                break;
            // Volume per hectare: 0.06 turns litres per second over D minutes into cubic metres.
            // With r = 120, q = 5, fFA = 1, fFZ = 1.2 and D = 15 it is 124.2 m³/ha.
            const double V = (r - q) * fFA * fFZ * D * 0.06;
            if (V > vmax) {
                vmax = V;
                spende = r;
                dauer = D;
            }
        }
    }
    // No positive volume: no governing rain either, not the one of an earlier design.
    fDauerMass = dauer;
    fRegenspendeMass = spende;
    const double V = au > 0.0 ? au * vmax : 0.0;
    bVordimGueltig = 1;
    MerkeEntwurf();
    fVolumenErf = V;
    fVolumenBem = V;
    // In hours: 180 m³ through a throttle of 0.05 m³/s take one hour.
    fEntleerungszeit = MaxQdr > 0.0 ? V / (3600.0 * MaxQdr) : 0.0;
    if (pTarveloObjekt)
        pTarveloObjekt->bVordimensioniert = 1;
}

void CRHB::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CBecken::EntwurfsEingaben(e);
    e.push_back({"Drossel oberhalb", BerechneDrosselOberhalb(sName)});
    e.push_back({"Drossel", static_cast<double>(GEBDROSAUT)});
    // Records only the throttle value that was entered. In automatic mode the yield per hectare
    // takes both places, because the limits are then derived from it; the number of entries stays
    // the same.
    e.push_back({"Drossel", GEBDROSAUT ? GEBDROS : MaxQdr});
    e.push_back({"Drossel", GEBDROSAUT ? GEBDROS : MinQdr});
    e.push_back({"Flie\xdfzeit", TF});
}

std::vector<UxString> CRHB::BemessungsFehler()
{
    // The checks run from the basic to the particular and stop at the first that fails: something
    // must drain in, the rain must be usable, the throttle must let water out.
    if (!(Au() > 0.0) && !(BerechneDrosselOberhalb(sName) > 0.0))
        return {MeldungMitName(5130u)};
    std::vector<UxString> fehler = RegenFehler();
    if (!fehler.empty())
        return fehler;
    const double Qmax = DrosselMax();
    if (!(Qmax > 0.0))
        return {MeldungMitName(IDS_KEIN_ABFLUSS)};
    // Fed by throttles alone, more than its own throttle lets go: it never empties.
    const double Qo = BerechneDrosselOberhalb(sName);
    // The small margin keeps two equal throttles from being reported because of rounding.
    if (!(Au() > 0.0) && Qo > Qmax * (1.0 + 1e-9))
        return {MeldungMit(IDS_RHB_DROSSELN_UEBER, {sName, knoten::Zahl("%.2f", Qo * 1000.0),
                                                    knoten::Zahl("%.2f", Qmax * 1000.0)})};
    return {};
}

UxString CRHB::BemessungsVorgaben()
{
    using knoten::Zahl;
    const double Qmax = DrosselMax();
    const UxString regel =
        GEBDROSAUT ? MeldungMit(IDS_VORGABEN_SELBSTTAETIG, {Zahl("%.1f", GEBDROS * 1000.0),
                                                            Zahl("%.1f", getFlaecheZulauf() * 10000.0)})
                   : UxString();
    // The return period is the reciprocal of the frequency: 0.2 per year is shown as 5.
    const UxString T = fNBem > 0.0 ? Zahl("%.0f", 1.0 / fNBem) : UxString("-");
    return VorgabenText(MeldungMit(IDS_VORGABEN_RHB,
                                   {Zahl("%.2f", fNBem), T, Zahl("%.2f", fFZ), Zahl("%.0f", TF), Zahl("%.2f", Qmax * 1000.0),
                                    regel, Zahl("%.1f", NEIGUNG), Zahl("%.2f", fTiefe - fUeberlaufhoehe)}));
}

// Fills the caller's arrays with durations and the volume each needs, and returns their number.
// The arrays must have room for 78 values with statistics rain and 36 otherwise: one of the N + 1
// passes is replaced by seven finer ones. It expects fDauerMass from an earlier
// Vordimensionierung.
int CRHB::EStauVerh(double* dauer, double* volumen)
{
    if (!dauer || !volumen)
        return 0;
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    const bool statistik = Statistik(regen);
    const double delta = statistik ? 10.0 : 5.0;
    const int N = statistik ? 71 : 29;
    BerechneVolumenEtc();
    const double q = DrosselSpende();
    BerechneFA(fNBem, TF, std::max(q, 0.0));

    // Total volume for one duration; without an intensity, or where the throttle outweighs the
    // rain, it is zero.
    auto Volumen = [&](double D) {
        double r = 0.0;
        if (!regen || !Regenspende(regen, D, fNBem, r))
            return 0.0;
        const double v = (r - q) * fFA * fFZ * D * 0.06;
        return v > 0.0 ? v * Au() : 0.0;
    };
    int n = 0;
    double D = 0.0;
    bool verfeinert = false;
    for (int pass = 0; pass <= N; ++pass) {
        D += delta;
        // Around the governing duration the grid is refined to single minutes. For 45 minutes and
        // a step of 5 it gives 42 to 48; D is then set back to 45 so that the next pass goes on
        // with 50. This happens once.
        if (!verfeinert && D >= fDauerMass - 4.0) {
            verfeinert = true;
            const double D0 = fDauerMass > 4.0 ? fDauerMass - 4.0 : 0.0;
            for (int k = 1; k <= 7; ++k)
                dauer[n++] = D0 + k;
            D = (std::floor((D0 + 7.0) / delta) + 1.0) * delta - delta;
            continue;
        }
        dauer[n++] = D;
    }
    for (int i = 0; i < n; ++i)
        volumen[i] = Volumen(dauer[i]);
    return n;
}

namespace {

void Meldung(UINT id, const UxString& name)
{
    UxString text(id);
    text.Replace("%1", name.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

} // namespace

// Finds the length (0), width (1) or depth (2) that gives the design volume while the other
// dimensions stay. A return of 0 means that there is no solution; for these three cases the user
// has then been told.
double CRHB::WertAnpassen(int iWert)
{
    const double V = fVolumenBem, h = fUeberlaufhoehe, T = fTiefe, m = NEIGUNG;
    const double rand = 2.0 * m * (T - h);
    switch (iWert) {
    case 0:
    case 1: {
        const double andere = (iWert == 0 ? fBreite : fLaenge) - rand;
        if (h <= 0.0 || andere <= 0.0 || andere - h * m <= 0.0) {
            Meldung(iWert == 0 ? 5125u : 5124u, sName);
            return 0.0;
        }
        // The volume formula solved for the side at overflow level, after which rand leads back to
        // the rim. With V = 65.33, h = T = 1, a slope of 2 and the other side 10, it is (65.33 +
        // 20 - 5.33) / 8 = 10.
        const double seite = (V / h + h * m * andere - 4.0 / 3.0 * h * h * m * m) / (andere - h * m);
        return seite + rand;
    }
    case 2: {
        // The height between overflow and rim is kept; only the water depth is sought, and f is
        // added back at the end.
        const double f = T - h;
        const double Lh = fLaenge - 2.0 * m * f;
        const double Bh = fBreite - 2.0 * m * f;
        double z = h;
        for (int i = 0; i < 10; ++i) {
            // A step from a preset above the answer may pass below the bottom; the formula
            // holds there too and leads the next step back.
            const double F = fPrismatoidFormel(Lh, Bh, z, m) - V;
            // With the water surface fixed, a deeper basin gains volume at the rate of its bottom
            // area, which is the slope Newton's method needs here. Once it is no longer positive
            // the search ends with the message.
            const double ableitung = (Lh - 2.0 * z * m) * (Bh - 2.0 * z * m);
            if (!(ableitung > 0.0))
                break;
            const double neu = z - F / ableitung;
            if (std::fabs(neu - z) < 0.001) {
                // The iteration may settle on a depth at which the slopes have already met; such a
                // result is refused.
                if (neu < 0.0 || !fPrismatoidSohleGueltig(Lh, Bh, neu, m))
                    break;
                return neu + f;
            }
            z = neu;
        }
        Meldung(5123u, sName);
        return 0.0;
    }
    default:
        return 0.0;
    }
}

void CRHB::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CVerdunstBecken::KodeFelder(felder);
    felder.push_back({"iBeckenTyp", &iBeckenTyp, 0, 1});
}
