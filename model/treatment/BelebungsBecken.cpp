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
    bDR = bLU = false;
}

void CBelebungsBecken::LoescheErgebnisseLZS()
{
    CKlaerBecken::LoescheErgebnisseLZS();
    fQab = 0.0;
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

void CBelebungsBecken::Reaktionen(const Kinetik& k, const double* B, double* R, double* rate, double* otr) const
{
    const double fOH = Monod(B[SO], fKOH), fOA = Monod(B[SO], fKOA), fS = Monod(B[SS], fKS);
    const double fNHA = Monod(B[SNH], fKNH), fNO = Monod(B[SNO], fKNO), fAH = Monod(B[SALK], fKALKH);
    const double fAA = Monod(B[SALK], fKALKA), fNHH = Monod(B[SNH], fKNHH);
    // Nitrogen of growth from nitrate; with no ammonium at all, all of it.
    const double gNO = B[SNH] > 0.0 ? fKNHH / (B[SNH] + fKNHH) : 1.0;
    const double xbh = std::max(B[XBH], 0.0), xba = std::max(B[XBA], 0.0);
    double r[8];
    r[0] = k.muH * fS * fOH * fAH * xbh;
    r[1] = k.muH * fS * (1.0 - fOH) * fNO * fEtaG * fAH * xbh;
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
    R[SO] = (YH - 1.0) / YH * r[0] + (YA - 4.57) / YA * r[2] + o;
    R[SNO] = ((YH - 1.0) / (2.86 * YH) - gNO * iXB) * r[1] - gNO * iXB * r[0] + r[2] / YA;
    R[SNH] = -fNHH * iXB * r[0] - fNHH * iXB * r[1] - (iXB + 1.0 / YA) * r[2] + r[5];
    R[SND] = -r[5] + r[7];
    R[XND] = (iXB - fP * iXP) * (r[3] + r[4]) - r[7];
    // All growth nitrogen is charged to alkalinity as ammonium, also the share taken
    // from nitrate: the model's alkalinity row as it stands.
    R[SALK] = -iXB / 14.0 * r[0] + ((1.0 - YH) / (40.04 * YH) - iXB / 14.0) * r[1] -
              (iXB / 14.0 + 1.0 / (7.0 * YA)) * r[2] + r[5] / 14.0;
    R[QL] = 0.0;
    if (rate)
        std::copy(std::begin(r), std::end(r), rate);
    if (otr)
        *otr = o;
}

void CBelebungsBecken::Ableitungen(const double* A, const double* B, double* d, double L)
{
    Reaktionen(BerechneKinetik(L), B, d, fRate, &fOTR);
    const double qin = fQzu * 86400.0, qout = Abgang() * 86400.0;
    const double einsV = fVolumen > 0.0 ? 1.0 / fVolumen : 0.0;
    for (int k = 0; k < N; ++k)
        d[k] += (qin * A[k] - qout * B[k]) * einsV;
    d[QL] = 0.0;
}

namespace {

// The unknowns of the implicit step: every component but the air flow.
constexpr int M = QL;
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

// Newton iterations of one step at most; a step takes one to a few.
constexpr int kMaxIterationen = 60;
// Size of a Newton update that counts as converged, relative to the component or to
// 1 g/m³ where it is smaller; and the content [g/m³] below which a component counts as
// exhausted.
constexpr double kToleranz = 1e-12;
constexpr double kSkala = 1.0;
constexpr double kErschoepft = 1e-9;

} // namespace

void CBelebungsBecken::LoeseImplizit(const Kinetik& kin, const double* b, double a, double tau, double* x, double* R)
{
    bool konvergiert = false;
    double fehlerAlt = HUGE_VAL;
    iIterationen = 0;
    for (;;) {
        Reaktionen(kin, x, R, fRate, &fOTR);
        if (konvergiert || iIterationen >= kMaxIterationen)
            return;
        if (!bDR) {
            // Forward differences: upwards, where every switching function is defined.
            for (int j = 0; j < M; ++j) {
                double y[N], Ry[N];
                std::copy(x, x + N, y);
                const double h = 1e-7 * std::max(std::fabs(x[j]), 1e-3);
                y[j] += h;
                Reaktionen(kin, y, Ry);
                for (int i = 0; i < M; ++i)
                    fDR[i][j] = (Ry[i] - R[i]) / h;
            }
            bDR = true;
            bLU = false;
        }
        // The matrix of an earlier a serves too: a changes with the flows, slowly, and the
        // residual is always the true one.
        if (!bLU || fLUtau != tau) {
            for (int i = 0; i < M; ++i)
                for (int j = 0; j < M; ++j)
                    fLU[i][j] = -tau * fDR[i][j] + (i == j ? a : 0.0);
            bLU = Zerlege(fLU, iPivot);
            fLUtau = tau;
            if (!bLU) {
                bDR = false;
                return;
            }
        }
        double g[M];
        for (int k = 0; k < M; ++k)
            g[k] = b[k] + tau * R[k] - a * x[k];
        Loese(fLU, iPivot, g);
        double fehler = 0.0;
        bool begrenzt = false;
        for (int k = 0; k < M; ++k) {
            if (!std::isfinite(g[k])) {
                bDR = false;
                return;
            }
        }
        for (int k = 0; k < M; ++k) {
            const double neu = x[k] + g[k];
            if (neu >= 0.0) {
                fehler = std::max(fehler, std::fabs(g[k]) / std::max(x[k], kSkala));
                x[k] = neu;
            } else if (x[k] > kErschoepft) {
                // An update through zero goes nine tenths of the way there instead.
                x[k] *= 0.1;
                begrenzt = true;
            } else {
                // Nothing left: the component stays at zero, even where the rates would
                // draw on more of it than there is.
                x[k] = 0.0;
            }
        }
        ++iIterationen;
        konvergiert = fehler <= kToleranz && !begrenzt;
        // Slow convergence: the matrix no longer fits; a fresh one next time.
        if (fehler > 0.25 * fehlerAlt || iIterationen > 4)
            bDR = false;
        fehlerAlt = fehler;
    }
}

void CBelebungsBecken::BerechneASM1()
{
    CZustandASM1* zu = pZustandZu();
    CZustandASM1* z = pZustand();
    if (!zu || !z)
        return;
    double A[N], x[N], R[N];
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
    if (fVolumen > 0.0) {
        // V·(x − B) = τ·(Qin·A − Qout·x) + V·τ·R(x), divided by V, the content B as start.
        double b[M];
        for (int k = 0; k < M; ++k)
            b[k] = x[k] + tau * qin * A[k] / fVolumen;
        LoeseImplizit(kin, b, 1.0 + tau * qout / fVolumen, tau, x, R);
    } else {
        // Without volume the tank converts nothing and passes its inflow on.
        if (qout > 0.0)
            for (int k = 0; k < M; ++k)
                x[k] = qin * A[k] / qout;
        Reaktionen(kin, x, R, fRate, &fOTR);
        iIterationen = 0;
    }
    for (int k = 0; k < QL; ++k)
        (*z)[k] = x[k] / (Eigen(k) ? 1.0 : 1000.0);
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
    Konzentration(pZustandZu(), pZustandFrachtZu(), fQzu);
    *z = pZustandAlt();
    BerechneASM1();
    *pZustandAlt() = z;
    *pZustandAb() = z;
    // Return flow and withdrawal carry the tank's content.
    *pZustandRueck() = z;
    *pZustandAbzug() = z;
    Last(pZustandFrachtAb(), z, fQab);
    Last(pZustandFrachtRueck(), z, fQrueck);
    Last(pZustandFrachtAbzug(), z, fQabzug);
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
        out << UxString();
        for (const char* k : {"Zone", "Wert1", "Wert2", "LuftModus", "Einblastiefe", "O2Eintrag", "Luftmenge",
                              "O2Soll", "RegelMin", "RegelMax", "RegelKi", "RegelKp", "RegelSoll", "Alpha"})
            out << UxString(k);
        for (const char* k : {"YH", "YA", "iXB", "iXP", "fP", "KS", "KOH", "KNO", "EtaG", "EtaH", "KNH", "KOA",
                              "KALKH", "KALKA", "KAnaerob", "EtaAnaerob", "KNHH", "MueH", "bH", "bA", "kh", "KX",
                              "MueA", "ka"})
            out << UxString(k);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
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
    if (pListenInfo)
        for (int c = 2; c <= 5; ++c)
            pListenInfo->SetTabellenFeldUnitWB(1, c, model ? model->iWBZeitraum : 0, 0);
}

UxString CBelebungsBecken::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte == 1)
        return knoten::Zahl("%7.0lf", getFlaeche() * 10000.0);
    return UxString();
}

int CBelebungsBecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CBelebungsBecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}
