// The activated-sludge tank: its ASM1 step, load step, records and tables.
#include "model/treatment/BelebungsBecken.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/TreatmentHilfen.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CBelebungsBecken, CKlaerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CBelebungsBecken)

using treatment::Text;

namespace {

enum { SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK, QL, N = CZustandASM1::ANZAHL };

// Components kept in their own units (mg/l, mmol/l) in every state.
bool Eigen(int k)
{
    return k == SO || k == SALK;
}

double Monod(double s, double k)
{
    return s > 0.0 ? s / (s + k) : 0.0;
}

const double kParameterVorgabe[CBelebungsBecken::ANZAHL_PARAMETER] = {
    0.67, 0.24, 0.086, 0.06, 0.08, 20.0, 0.2, 0.5, 0.8, 0.4, 1.0, 0.4,
    0.1, 0.25, 0.2, 0.65, 0.1, 6.0, 0.62, 0.15, 3.0, 0.03, 0.95, 0.08};

} // namespace

CBelebungsBecken::CBelebungsBecken()
{
    InitTabellen();
    CBelebungsBecken::Init1();
}

CBelebungsBecken::CBelebungsBecken(CTarveloObjekt* model) : TElementForm(model)
{
    Einrichten();
}

CBelebungsBecken::CBelebungsBecken(CTarveloObjekt* model, UxString name) : TElementForm(model, name)
{
    Einrichten();
}

CBelebungsBecken::CBelebungsBecken(CTarveloObjekt* model, UxCSVInput& in, int, double version) : CBelebungsBecken(model)
{
    CBelebungsBecken::LeseObjekt(in, version);
}

CBelebungsBecken::CBelebungsBecken(CTarveloObjekt* model, CBelebungsBecken* quelle) : TElementForm(model, quelle)
{
    Einrichten();
    CBelebungsBecken::operator=(quelle);
}

CBelebungsBecken::~CBelebungsBecken() = default;

void CBelebungsBecken::Einrichten()
{
    InitTabellen();
    CBelebungsBecken::Init1();
}

double* CBelebungsBecken::Parameter(int i)
{
    double* const p[ANZAHL_PARAMETER] = {&fYH,    &fYA,       &fiXB,        &fiXP,  &ffP,   &fKS,
                                         &fKOH,   &fKNO,      &fEtaG,       &fEtaH, &fKNH,  &fKOA,
                                         &fKALKH, &fKALKA,    &fKAnaerob,   &fEtaAnaerob, &fKNHH, &fMueH,
                                         &fbH,    &fbA,       &fkh,         &fKX,   &fMueA, &fka};
    return i >= 0 && i < ANZAHL_PARAMETER ? p[i] : nullptr;
}

void CBelebungsBecken::ResetASM1Param()
{
    for (int i = 0; i < ANZAHL_PARAMETER; ++i)
        *Parameter(i) = kParameterVorgabe[i];
}

void CBelebungsBecken::SetASM1Param(CBelebungsBecken* o)
{
    if (!o || o == this)
        return;
    for (int i = 0; i < ANZAHL_PARAMETER; ++i)
        *Parameter(i) = *o->Parameter(i);
}

void CBelebungsBecken::Init1()
{
    sTypName = Text(2810);
    sKurzName = Text(4008);
    iTyp = TYP_BELEBUNGSBECKEN;
    iImageID = 165;
    // A new tank is an aerated zone with a constant air flow.
    iBiozellenTyp = 2;
    iBBWert1 = iBBWert2 = 0;
    iLuftModus = 0;
    fEinblastiefe = 4.0;
    fSauerstoffEintrag = 16.0;
    fLuftmenge = 20000.0;
    fSauerstoffSoll = 2.0;
    fAlpha = 1.0;
    const double regel[5] = {20000.0, 250000.0, 780000.0, 18000.0, fSauerstoffSoll};
    std::copy(std::begin(regel), std::end(regel), cRegelParameter.fWert);
    fRegelIntegral = 0.0;
    ResetASM1Param();
    LoescheErgebnisse();
}

CBelebungsBecken& CBelebungsBecken::operator=(CBelebungsBecken* o)
{
    if (!o || o == this)
        return *this;
    cAusgabeDatei = o->cAusgabeDatei;
    dtAusgabeBeginn = o->dtAusgabeBeginn;
    dtAusgabeEnde = o->dtAusgabeEnde;
    fAusgabeSchwelle = o->fAusgabeSchwelle;
    bAusgabe = o->bAusgabe;
    fEinblastiefe = o->fEinblastiefe;
    iBiozellenTyp = o->iBiozellenTyp;
    iBBWert1 = o->iBBWert1;
    iBBWert2 = o->iBBWert2;
    iLuftModus = o->iLuftModus;
    fAlpha = o->fAlpha;
    fLuftmenge = o->fLuftmenge;
    fSauerstoffEintrag = o->fSauerstoffEintrag;
    fSauerstoffSoll = o->fSauerstoffSoll;
    cRegelParameter = &o->cRegelParameter;
    SetASM1Param(o);
    CKlaerBecken::operator=(static_cast<CKlaerBecken*>(o));
    return *this;
}

void CBelebungsBecken::InitSimulation()
{
    CKlaerBecken::InitSimulation();
    fRegelIntegral = 0.0;
}

void CBelebungsBecken::LoescheErgebnisseLZS()
{
    CKlaerBecken::LoescheErgebnisseLZS();
    fQab = 0.0;
    bJ = bLU = false;
    fTeilschritt = 0.0;
    iTeilschritte = iVerworfen = iMaxTeilschritte = iAmAnschlag = 0;
    iSumTeilschritte = 0;
    cSumUmsatz.LoescheErgebnisse();
    fSumBelueftung = fSumN2 = fSumNitratWachstum = 0.0;
    // SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK.
    StartZustand({0.04, 0.05, 0.8, 0.09, 0.5, 0.04, 0.5, 2.0, 0.01, 0.01, 0.001, 0.001, 7.0});
}

int CBelebungsBecken::CheckData(int code)
{
    CKlaerBecken::CheckData(code);
    return 1;
}

void CBelebungsBecken::BerechneQrueckKennlinie()
{
    if (!pKLRueck)
        pKLRueck = new CKennlinie(cNameKLRueck, 9);
    const double x[3] = {0.0, 1.0, 2.0}, y[3] = {0.0, 0.0, 0.0};
    pKLRueck->UebertrageFeld(3, x, y);
}

// ---- Step ----

double CBelebungsBecken::Sauerstoffsaettigung(double T)
{
    return 13.89 - 0.3825 * T + 0.007311 * T * T - 6.588e-5 * T * T * T;
}

CBelebungsBecken::Kinetik CBelebungsBecken::BerechneKinetik(double L) const
{
    const double T = fTempKB;
    const double D = 20.0 - T;
    const double t1 = std::exp(-0.069 * D), t2 = std::exp(-0.11 * D), t3 = std::exp(-0.098 * D);
    Kinetik k{fMueH * t1, fka * t1, fbH * t2, fkh * t2, fKX * t2, fMueA * t3, fbA * t3};
    if (iBiozellenTyp >= 2) {
        const double cs = Sauerstoffsaettigung(T);
        const double e = iBiozellenTyp == 4 ? 100.0 * cs / (std::pow(1.02, 10.0 - T) * fEinblastiefe * 9.0)
                                            : fSauerstoffEintrag;
        if (cs > 0.0 && fVolumen > 0.0 && std::isfinite(e)) {
            k.fCs = cs;
            k.fBelueftung = fEinblastiefe * L * e * fAlpha / fVolumen / cs;
        }
    }
    return k;
}

namespace {

// The unknowns of the step (every component but the air flow) and, behind the components'
// rates, the rates the balance needs.
constexpr int M = QL;
enum { R_OTR = M, R_N2, R_NWACHS, P };
static_assert(M == CBelebungsBecken::UNBEKANNTE && P == CBelebungsBecken::RATEN);

// COD of nitrate and the COD that denitrification to N2 removes per g N, as the matrix has
// them; N2 holds the difference.
constexpr double kCSBNitrat = 4.57;
constexpr double kCSBDeni = 2.86;

// Below this content [g N/m³] a nitrogen source of growth counts as short; a common
// half-saturation of heterotrophs for ammonium.
constexpr double kStickstoffKnapp = 0.01;

// How much of its share a nitrogen source can give: all of it down to kStickstoffKnapp, then
// falling smoothly (the slope continuous) to nothing at zero.
double Verfuegbar(double s)
{
    if (s >= kStickstoffKnapp)
        return 1.0;
    if (!(s > 0.0))
        return 0.0;
    const double u = s / kStickstoffKnapp;
    return u * (2.0 - u);
}

} // namespace

void CBelebungsBecken::Raten(const Kinetik& k, const double* B, double* R, double* rate, double* otr) const
{
    const double fOH = Monod(B[SO], fKOH), fOA = Monod(B[SO], fKOA), fS = Monod(B[SS], fKS);
    const double fNHA = Monod(B[SNH], fKNH), fNO = Monod(B[SNO], fKNO), fAH = Monod(B[SALK], fKALKH);
    const double fAA = Monod(B[SALK], fKALKA);
    // Shares of the growth nitrogen taken from ammonium and from nitrate; with no ammonium
    // left all of it from nitrate, and none from nitrate where the model has no nitrate share.
    double fNHH = Monod(B[SNH], fKNHH);
    double gNO = B[SNH] > 0.0 ? fKNHH / (B[SNH] + fKNHH) : (fKNHH > 0.0 ? 1.0 : 0.0);
    const double xbh = std::max(B[XBH], 0.0), xba = std::max(B[XBA], 0.0);
    double r[8];
    r[0] = k.muH * fS * fOH * fAH * xbh;
    r[1] = k.muH * fS * (1.0 - fOH) * fNO * fEtaG * fAH * xbh;
    // A source running short gives less: nitrate's missing share falls to ammonium, and
    // growth slows by what neither can give. Where both suffice, the rates are untouched.
    const double vNH = Verfuegbar(B[SNH]), vNO = Verfuegbar(B[SNO]);
    if (vNH < 1.0 || vNO < 1.0) {
        const double ausNO = gNO * vNO;
        const double ausNH = (fNHH + gNO * (1.0 - vNO)) * vNH;
        const double phi = ausNH + ausNO;
        fNHH = phi > 0.0 ? ausNH / phi : 0.0;
        gNO = phi > 0.0 ? ausNO / phi : 0.0;
        r[0] *= phi;
        r[1] *= phi;
    }
    r[2] = k.muA * fNHA * fOA * fAA * xba;
    r[3] = k.bH * xbh;
    r[4] = k.bA * xba;
    r[5] = k.ka * std::max(B[SND], 0.0) * xbh;
    double hyd = 0.0;
    if (xbh > 0.0 && B[XS] > 0.0) {
        const double q = B[XS] / xbh;
        const double nenner = std::max(B[SNO], 0.0) + std::max(B[SO], 0.0) + fKAnaerob;
        hyd = k.kh * q / (k.KX + q) * (fOH + fEtaH * (1.0 - fOH) * fNO + fEtaAnaerob * fKAnaerob / nenner) * xbh;
    }
    r[6] = hyd;
    r[7] = B[XS] > 0.0 ? hyd * std::max(B[XND], 0.0) / B[XS] : 0.0;
    const double o = k.fBelueftung * (k.fCs - B[SO]);
    const double YH = fYH, YA = fYA, iXB = fiXB, iXP = fiXP, fP = ffP;
    R[SI] = 0.0;
    R[SS] = -(r[0] + r[1]) / YH + r[6];
    R[XI] = 0.0;
    R[XS] = (1.0 - fP) * (r[3] + r[4]) - r[6];
    R[XBH] = r[0] + r[1] - r[3];
    R[XBA] = r[2] - r[4];
    R[XP] = fP * (r[3] + r[4]);
    R[SO] = (YH - 1.0) / YH * r[0] + (YA - kCSBNitrat) / YA * r[2] + o;
    R[SNO] = ((YH - 1.0) / (kCSBDeni * YH) - gNO * iXB) * r[1] - gNO * iXB * r[0] + r[2] / YA;
    R[SNH] = -fNHH * iXB * r[0] - fNHH * iXB * r[1] - (iXB + 1.0 / YA) * r[2] + r[5];
    R[SND] = -r[5] + r[7];
    R[XND] = (iXB - fP * iXP) * (r[3] + r[4]) - r[7];
    // All growth nitrogen is charged to alkalinity as ammonium, also the share taken
    // from nitrate: the model's alkalinity row as it stands.
    R[SALK] = -iXB / 14.0 * r[0] + ((1.0 - YH) / (40.04 * YH) - iXB / 14.0) * r[1] -
              (iXB / 14.0 + 1.0 / (7.0 * YA)) * r[2] + r[5] / 14.0;
    R[R_OTR] = o;
    R[R_N2] = (1.0 - YH) / (kCSBDeni * YH) * r[1];
    R[R_NWACHS] = gNO * iXB * (r[0] + r[1]);
    if (rate)
        std::copy(std::begin(r), std::end(r), rate);
    if (otr)
        *otr = o;
}

void CBelebungsBecken::Ableitungen(const double* A, const double* B, double* d, double L)
{
    double R[P];
    Raten(BerechneKinetik(L), B, R, fRate, &fOTR);
    const double qin = fQzu * 86400.0, qout = Abgang() * 86400.0;
    const double einsV = fVolumen > 0.0 ? 1.0 / fVolumen : 0.0;
    for (int k = 0; k < M; ++k)
        d[k] = R[k] + (qin * A[k] - qout * B[k]) * einsV;
    d[QL] = 0.0;
}

double CBelebungsBecken::UmsatzCSB() const
{
    return -(cSumUmsatz.SO * 0.001 + kCSBNitrat * cSumUmsatz.SNO + (kCSBNitrat - kCSBDeni) * fSumN2);
}

double CBelebungsBecken::CSBNitratWachstum() const
{
    return kCSBNitrat * fSumNitratWachstum;
}

namespace {

using Matrix = double[M][M];

// LU decomposition with row pivoting in place; false when the matrix is singular.
bool Zerlege(Matrix& J, int* piv)
{
    for (int c = 0; c < M; ++c) {
        int p = c;
        for (int i = c + 1; i < M; ++i)
            if (std::fabs(J[i][c]) > std::fabs(J[p][c]))
                p = i;
        if (!(std::fabs(J[p][c]) > 0.0) || !std::isfinite(J[p][c]))
            return false;
        piv[c] = p;
        if (p != c)
            for (int j = 0; j < M; ++j)
                std::swap(J[p][j], J[c][j]);
        for (int i = c + 1; i < M; ++i) {
            const double f = J[i][c] /= J[c][c];
            if (f != 0.0)
                for (int j = c + 1; j < M; ++j)
                    J[i][j] -= f * J[c][j];
        }
    }
    return true;
}

void Loese(const Matrix& J, const int* piv, double* x)
{
    for (int c = 0; c < M; ++c) {
        std::swap(x[c], x[piv[c]]);
        for (int i = c + 1; i < M; ++i)
            x[i] -= J[i][c] * x[c];
    }
    for (int c = M - 1; c >= 0; --c) {
        for (int j = c + 1; j < M; ++j)
            x[c] -= J[c][j] * x[j];
        x[c] /= J[c][c];
    }
}

// The method: ROS2, second order for any approximation of the Jacobian and L-stable, with a
// stability function positive on the whole negative axis, so a component decaying fast
// towards zero is not thrown below it; the embedded first-order solution measures the error.
const double kGamma = 1.0 + 1.0 / std::sqrt(2.0);
// Local error allowed in a sub-step: relative, and absolute [g/m³, mg/l, mmol/l].
constexpr double kRelTol = 1e-3;
constexpr double kAbsTol = 1e-3;
// Sub-steps of one model step at most: the last takes the rest.
constexpr int kMaxTeilschritte = 500;

} // namespace

void CBelebungsBecken::Integriere(const Kinetik& kin, const double* zufuhr, const double* anstieg, double verd,
                                  double tau, double* x, double* mittel, double* umsatz)
{
    // The content x with two kinds of riders that do not act back on it: S its integral over
    // time, U that of the rates. Both follow from the same stages and the same Jacobian as x,
    // so the step keeps every linear balance of x, S and U to rounding: what came in equals
    // what is held plus what left (verd · S) plus what the processes made (U).
    // At the contents the sub-steps start from, the process rates are kept: the last is the
    // end content's.
    auto f = [&](double zeit, const double* y, double* R, double* fx, bool merke = false) {
        if (merke)
            Raten(kin, y, R, fRate, &fOTR);
        else
            Raten(kin, y, R);
        const double dz = zeit - 0.5 * tau;
        for (int k = 0; k < M; ++k)
            fx[k] = zufuhr[k] + anstieg[k] * dz - verd * y[k] + R[k];
    };
    double S[M] = {}, U[P] = {};
    double R0[P], f0[M];
    double t = 0.0;
    f(t, x, R0, f0, true);
    double h = fTeilschritt > 0.0 ? std::min(fTeilschritt, tau) : tau;
    iTeilschritte = iVerworfen = 0;
    bool frisch = false;
    while (t < tau) {
        // The last sub-step ends the model step; a rest shorter than a sub-step is shared by two.
        // At the limit of sub-steps the rest goes in one, whatever its error.
        const double rest = tau - t;
        const bool anschlag = iTeilschritte + 1 >= kMaxTeilschritte;
        const bool letzter = anschlag || h >= 0.999999 * rest;
        const double hs = letzter ? rest : (2.0 * h > rest ? 0.5 * rest : h);
        if (!bJ) {
            for (int j = 0; j < M; ++j) {
                double y[M], Ry[P];
                std::copy(x, x + M, y);
                // Upwards, where every switching function is defined.
                const double d = 1e-7 * std::max(std::fabs(x[j]), 1e-3);
                y[j] += d;
                Raten(kin, y, Ry);
                for (int i = 0; i < P; ++i)
                    fJ[i][j] = (Ry[i] - R0[i]) / d;
            }
            bJ = frisch = true;
            bLU = false;
        }
        const double gh = kGamma * hs;
        if (!bLU || fLUh != hs || fLUverd != verd) {
            for (int i = 0; i < M; ++i)
                for (int j = 0; j < M; ++j)
                    fLU[i][j] = -gh * fJ[i][j] + (i == j ? 1.0 + gh * verd : 0.0);
            bLU = Zerlege(fLU, iPivot);
            fLUh = hs;
            fLUverd = verd;
        }
        bool gut = bLU;
        double k1[M], k2[M], y2[M], R2[P], f2[M], xn[M], s1[M], s2[M], fehler = 0.0;
        if (gut) {
            // The inflow's change over time enters as the time derivative of the stages.
            for (int k = 0; k < M; ++k)
                k1[k] = f0[k] + gh * anstieg[k];
            Loese(fLU, iPivot, k1);
            for (int k = 0; k < M; ++k)
                y2[k] = x[k] + hs * k1[k];
            f(t + hs, y2, R2, f2);
            for (int k = 0; k < M; ++k)
                k2[k] = f2[k] - 2.0 * k1[k] - gh * anstieg[k];
            Loese(fLU, iPivot, k2);
            for (int k = 0; k < M; ++k) {
                xn[k] = x[k] + hs * (1.5 * k1[k] + 0.5 * k2[k]);
                // The rider S: the content's mean over the sub-step is 1.5·s1 + 0.5·s2.
                s1[k] = x[k] + gh * k1[k];
                s2[k] = y2[k] - 2.0 * s1[k] + gh * k2[k];
                const double e = 0.5 * hs * std::fabs(k1[k] + k2[k]);
                const double skala = kAbsTol + kRelTol * std::max(std::fabs(x[k]), std::fabs(xn[k]));
                fehler = std::max(fehler, e / skala);
                // A content or a mean outflow below zero is a sub-step too long, whatever the
                // estimate says.
                if (!(xn[k] >= 0.0) || !(1.5 * s1[k] + 0.5 * s2[k] >= 0.0))
                    gut = false;
            }
            gut = gut && std::isfinite(fehler) && fehler <= 1.0;
        }
        ++iTeilschritte;
        if (anschlag && !bLU) {
            // No matrix even for the rest: the content stays as it is.
            ++iAmAnschlag;
            for (int k = 0; k < M; ++k)
                S[k] += hs * x[k];
            break;
        }
        if (gut || anschlag) {
            // The riders' stages: the block rows of the system's matrix beneath x.
            double g1[P], g2[P];
            for (int i = 0; i < P; ++i) {
                double a = 0.0, b = 0.0;
                for (int j = 0; j < M; ++j) {
                    a += fJ[i][j] * k1[j];
                    b += fJ[i][j] * k2[j];
                }
                g1[i] = R0[i] + gh * a;
                g2[i] = R2[i] - 2.0 * g1[i] + gh * b;
                U[i] += hs * (1.5 * g1[i] + 0.5 * g2[i]);
            }
            for (int k = 0; k < M; ++k)
                S[k] += hs * (1.5 * s1[k] + 0.5 * s2[k]);
            if (anschlag) {
                ++iAmAnschlag;
                for (int k = 0; k < M; ++k)
                    if (!(xn[k] >= 0.0))
                        xn[k] = 0.0;
            }
            std::copy(xn, xn + M, x);
            t = letzter ? tau : t + hs;
            f(t, x, R0, f0, true);
            frisch = false;
            const double vorschlag = h;
            h = hs * std::clamp(0.9 / std::sqrt(std::max(fehler, 1e-12)), 0.2, 5.0);
            // A last sub-step cut short says little about the next step's length.
            if (letzter)
                fTeilschritt = hs < vorschlag ? std::max(h, vorschlag) : h;
        } else {
            ++iVerworfen;
            // A Jacobian from an earlier content may be what failed: a fresh one first.
            if (!frisch)
                bJ = false;
            else
                h = hs * (std::isfinite(fehler) && bLU ? std::clamp(0.9 / std::sqrt(fehler), 0.1, 0.5) : 0.1);
        }
    }
    iSumTeilschritte += iTeilschritte;
    iMaxTeilschritte = std::max(iMaxTeilschritte, iTeilschritte);
    for (int k = 0; k < M; ++k)
        mittel[k] = S[k] / tau;
    std::copy(U, U + P, umsatz);
}

void CBelebungsBecken::BerechneASM1()
{
    CZustandASM1* zu = pZustandZu();
    CZustandASM1* z = pZustand();
    CZustandASM1* ab = pZustandAb();
    if (!zu || !z || !ab)
        return;
    double A[N], x[N];
    for (int k = 0; k < N; ++k) {
        A[k] = zu->GetZustand(k) * (Eigen(k) ? 1.0 : 1000.0);
        x[k] = z->GetZustand(k) * (Eigen(k) ? 1.0 : 1000.0);
    }
    switch (iLuftModus) {
    case 0:
        fLuft = fLuftmenge;
        break;
    case 1:
        fLuft = Regel(cRegelParameter, fRegelIntegral, x[SO]);
        break;
    default:
        fLuft = x[QL];
        break;
    }
    const Kinetik kin = BerechneKinetik(fLuft);
    const double tau = Dt() / 86400.0;
    const double qin = fQzu * 86400.0, qout = Abgang() * 86400.0;
    double mittel[M], anfang[M];
    std::copy(x, x + M, anfang);
    if (fVolumen > 0.0 && tau > 0.0) {
        double zufuhr[M], anstieg[M], umsatz[P];
        for (int k = 0; k < M; ++k) {
            zufuhr[k] = qin * A[k] / fVolumen;
            // How the inflow changes per day, at most what keeps it from turning negative at
            // either end of the step.
            const double a = fQzu > 0.0 ? cFrachtZuAnstieg[k] / fQzu * (Eigen(k) ? 1.0 : 1000.0) * 86400.0 : 0.0;
            const double grenze = 2.0 * zufuhr[k] / tau;
            anstieg[k] = std::clamp(qin * a / fVolumen, -grenze, grenze);
        }
        // The rates change with the air flow and the temperature: a Jacobian of the last step's
        // serves while the method keeps its order, and is renewed when a sub-step fails.
        Integriere(kin, zufuhr, anstieg, qout / fVolumen, tau, x, mittel, umsatz);
        for (int k = 0; k < M; ++k)
            cSumUmsatz[k] += (k == SO ? umsatz[k] - umsatz[R_OTR] : umsatz[k]) * fVolumen * (Eigen(k) ? 1.0 : 0.001);
        fSumBelueftung += umsatz[R_OTR] * fVolumen;
        fSumN2 += umsatz[R_N2] * fVolumen * 0.001;
        fSumNitratWachstum += umsatz[R_NWACHS] * fVolumen * 0.001;
    } else {
        // Without volume the tank converts nothing and passes its inflow on.
        if (qout > 0.0)
            for (int k = 0; k < M; ++k)
                x[k] = qin * A[k] / qout;
        std::copy(x, x + M, mittel);
        iTeilschritte = iVerworfen = 0;
        double R[P];
        Raten(kin, x, R, fRate, &fOTR);
    }
    double anstieg[M];
    for (int k = 0; k < M; ++k) {
        (*z)[k] = x[k] / (Eigen(k) ? 1.0 : 1000.0);
        (*ab)[k] = mittel[k] / (Eigen(k) ? 1.0 : 1000.0);
        anstieg[k] = Dt() > 0 ? (x[k] - anfang[k]) / (Eigen(k) ? 1.0 : 1000.0) / Dt() : 0.0;
    }
    GibAnstiegWeiter(anstieg);
}

void CBelebungsBecken::GibAnstiegWeiter(const double* anstieg)
{
    auto gib = [&](CAbfluss* ziel, double q) {
        auto* b = dynamic_cast<CBelebungsBecken*>(ziel);
        if (!b || q <= 0.0)
            return;
        CZustandASM1 a;
        for (int k = 0; k < M; ++k)
            a[k] = anstieg[k] * q;
        b->setFrachtAnstieg(a);
    };
    gib(pZiel, fQab);
    gib(pZielQrueck, fQrueck);
    gib(pZielQabzug, fQabzug);
}

void CBelebungsBecken::setFrachtAnstieg(const CZustandASM1& anstieg)
{
    for (int k = 0; k < CZustandASM1::ANZAHL; ++k)
        cFrachtZuAnstieg[k] += anstieg.GetZustand(k);
}

void CBelebungsBecken::FrachtInit()
{
    CKlaerBecken::FrachtInit();
    cFrachtZuAnstieg.LoescheErgebnisse();
}

void CBelebungsBecken::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    FrachtStandard();
    if (!MitKlaer() || !HatZustaende()) {
        if (pZiel)
            pZiel->setFracht(pFrachtZu.data(), fWzu);
        FrachtInit();
        return;
    }
    CZustandASM1* z = pZustand();
    CZustandASM1* ab = pZustandAb();
    Konzentration(pZustandZu(), pZustandFrachtZu(), fQzu);
    *z = pZustandAlt();
    *ab = z;
    BerechneASM1();
    *pZustandAlt() = z;
    // What left in the step, by every path, left with the step's mean content.
    *pZustandRueck() = ab;
    *pZustandAbzug() = ab;
    Last(pZustandFrachtAb(), ab, fQab);
    Last(pZustandFrachtRueck(), ab, fQrueck);
    Last(pZustandFrachtAbzug(), ab, fQabzug);
    GibZustaendeWeiter();
    FrachtInit();
}

// ---- Records ----

void CBelebungsBecken::Serialize(CArchive& ar)
{
    CKlaerBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    if (ar.IsStoring()) {
        for (int i = 0; i < ANZAHL_PARAMETER; ++i)
            ar << *Parameter(i);
        if (ab(3.423)) {
            ar << iBiozellenTyp << iBBWert1 << iBBWert2 << iLuftModus << fLuftmenge << fSauerstoffSoll;
            ar.WriteObject(&cRegelParameter);
        }
        if (ab(3.424))
            ar << fAlpha;
        if (ab(3.425))
            ar << fSauerstoffEintrag;
        if (ab(3.426))
            ar << fEinblastiefe;
        return;
    }
    for (int i = 0; i < ANZAHL_PARAMETER; ++i)
        ar >> *Parameter(i);
    if (ab(3.423)) {
        ar >> iBiozellenTyp >> iBBWert1 >> iBBWert2 >> iLuftModus >> fLuftmenge >> fSauerstoffSoll;
        LeseRegelung(ar, cRegelParameter);
    }
    if (ab(3.424))
        ar >> fAlpha;
    if (ab(3.425))
        ar >> fSauerstoffEintrag;
    if (ab(3.426))
        ar >> fEinblastiefe;
}

void CBelebungsBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << (UxString("REM_") + Text(2810));
        CKlaerBecken::SchreibeObjektKopf(out, 0);
        // The record writes the basin's output fields twice.
        SchreibeFelderKopf(out);
        for (const char* k : {"Zone", "Wert1", "Wert2", "LuftModus", "Einblastiefe", "O2Eintrag", "Luftmenge",
                              "O2Soll", "RegelMin", "RegelMax", "RegelKi", "RegelKp", "RegelSoll", "Alpha"})
            out << UxString(k);
        SchreibeParameterKoepfe(out);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CBelebungsBecken::SchreibeParameterKoepfe(UxCSVOutput& out)
{
    for (const char* k : {"YH", "YA", "iXB", "iXP", "fP", "KS", "KOH", "KNO", "EtaG", "EtaH", "KNH", "KOA", "KALKH",
                          "KALKA", "KAnaerob", "EtaAnaerob", "KNHH", "MueH", "bH", "bA", "kh", "KX", "MueA", "ka"})
        out << UxString(k);
}

void CBelebungsBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << Text(2810);
        CKlaerBecken::SchreibeObjekt(out, 0);
        SchreibeFelder(out);
        // The tank's own members, which the original line leaves out.
        out << iBiozellenTyp << iBBWert1 << iBBWert2 << iLuftModus << fEinblastiefe << fSauerstoffEintrag
            << fLuftmenge << fSauerstoffSoll;
        for (double w : cRegelParameter.fWert)
            out << w;
        out << fAlpha;
        for (int i = 0; i < ANZAHL_PARAMETER; ++i)
            out << *Parameter(i);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBelebungsBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CKlaerBecken::LeseObjekt(in, version);
    LeseFelder(in);
    UxString erstes;
    int zone = iBiozellenTyp;
    if (!knoten::NaechstesFeld(in, erstes) || !knoten::AlsGanzzahl(erstes, zone))
        return;
    int w1 = 0, w2 = 0, luft = 0;
    double tiefe = 0, eintrag = 0, menge = 0, soll = 0, alpha = 0;
    double regel[5];
    double param[ANZAHL_PARAMETER];
    in >> &w1 >> &w2 >> &luft >> &tiefe >> &eintrag >> &menge >> &soll;
    for (double& w : regel)
        in >> &w;
    in >> &alpha;
    for (double& p : param)
        in >> &p;
    iBiozellenTyp = zone;
    iBBWert1 = w1;
    iBBWert2 = w2;
    iLuftModus = luft;
    fEinblastiefe = tiefe;
    fSauerstoffEintrag = eintrag;
    fLuftmenge = menge;
    fSauerstoffSoll = soll;
    std::copy(std::begin(regel), std::end(regel), cRegelParameter.fWert);
    fAlpha = alpha;
    for (int i = 0; i < ANZAHL_PARAMETER; ++i)
        *Parameter(i) = param[i];
}

// ---- Tables ----

void CBelebungsBecken::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(2, 2810, 1017, 8017, 79, 0);
    pListenInfo->InitTabellenFelder(0, 4, 7000, 0, 1);
    pListenInfo->InitTabellenFelder(1, 7, 7006, 3, 1);
    treatment::SetzeSpalten(pListenInfo, {
        {0, 0, 120, 0, 1509, 1094, 1}, {0, 1, 120, 0, 1510, 1094, 1}, {0, 2, 100, 1, 1507, 1754, 1},
        {0, 3, 100, 1, 1508, 1754, 1}, {1, 0, 100, 0, 1780, 1094, 1}, {1, 1, 100, 1, 1983, 1756, 1},
        {1, 2, 100, 1, 1514, 1756, 1}, {1, 3, 80, 1, 1768, 1752, 0},  {1, 4, 80, 1, 1765, 1752, 0},
        {1, 5, 80, 1, 1637, 1756, 0},  {1, 6, 80, 1, 1638, 1752, 0},
    });
    pDBFeldListe = treatment::Registriere(pListenInfo, "CBelebungsBecken", 2810, 79);
    ErzeugeDBFelder(pDBFeldListe);
}

int CBelebungsBecken::GetTabellenTyp(int i)
{
    return CTarveloObjekt::bTovraKlaer && i >= 0 && i <= 5 ? i : -1;
}

void CBelebungsBecken::InitAnzeige(int i, CTarveloObjekt* model)
{
    if (GetTabellenTyp(i) != 1) {
        CKlaerBecken::InitAnzeige(i, model);
        return;
    }
    // The volume columns of the water balance.
    if (pListenInfo)
        for (int c : {1, 2})
            pListenInfo->SetTabellenFeldUnitWB(1, c, model ? model->iWBZeitraum : 0, 0);
}

UxString CBelebungsBecken::GetTabellenText(int t, int spalte)
{
    // The cells follow the columns the two tables are built with.
    switch (GetTabellenTyp(t)) {
    case 0:
        return NamensZelle(spalte, true);
    case 1:
        if (spalte >= 1 && spalte <= 6 && !bErgebnis)
            return NichtBerechnet();
        return BilanzZelle(spalte, false);
    default:
        return UxString();
    }
}

int CBelebungsBecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CBelebungsBecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}
