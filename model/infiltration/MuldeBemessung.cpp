// The swale's design after DWA-A 138: the balanced volume per design-rain duration, the
// design, the design chart and the dimension that holds the required volume.
#include "model/infiltration/Mulde.h"

#include "model/container/TarveloObjekt.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/VolumenFunktionen.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDauerMin = 5.0;
constexpr double kDauerMaxStatistik = 720.0;
constexpr double kDauerMaxSonst = 150.0;
constexpr int kMaxIterationen = 10000;

bool Statistik(CBemessungsregen* regen)
{
    return regen && regen->GetRegenTyp() == BR_STATISTIK;
}

} // namespace

CBemessungsregen* CMulde::BemessungsRegen() const
{
    return pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
}

double CMulde::Regenspende(CBemessungsregen* regen, double dauer)
{
    return regen ? regen->GetRegenspende(dauer, fNBem) : 0.0;
}

double CMulde::BreiteUeberlauf() const
{
    return fBreite - 2.0 * (fTiefe - fUeberlaufhoehe) * fNeigung;
}

double CMulde::LaengeUeberlauf() const
{
    return fLaenge - 2.0 * (fTiefe - fUeberlaufhoehe) * fNeigung;
}

double CMulde::AngeschlosseneFlaeche()
{
    // Directly above and through other elements (a swale-trench element's swale: its
    // element's).
    double a = (getFlaecheRed() + getFlaecheRedIndirekt()) * 10000.0;
    // Rain on the swale itself counts as inflow.
    if (CTarveloObjekt::IsPelvarBasis())
        a += fLaenge * fBreite;
    return a;
}

void CMulde::Meldung(UINT id, UINT stil) const
{
    AfxMessageBox(MeldungMitName(id), stil);
}

UxString CMulde::MeldungMitName(UINT id) const
{
    return pTraeger ? pTraeger->MuldenMeldung(id) : CBecken::MeldungMitName(id);
}

CMulde::SBilanz CMulde::BilanzVolumen(double dauer)
{
    BerechneVolumenEtc();
    return BilanzVolumen(dauer, BemessungsRegen(), AngeschlosseneFlaeche());
}

CMulde::SBilanz CMulde::BilanzVolumen(double D, CBemessungsregen* regen, double A)
{
    SBilanz b;
    const double h = fUeberlaufhoehe;
    const double m = fNeigung;
    const double Wh = BreiteUeberlauf();
    const double Wb = fSohlBreite;
    const double kf = fKfWert;
    b.fRegenspende = Regenspende(regen, D);
    const double zufluss = b.fRegenspende * D * A * 6e-6;

    // The bottom length grows in steps of 10 m while the storage is too small; each
    // overshoot goes back and tries a tenth of the step, down to a millimetre.
    static const double kSchritte[] = {10.0, 1.0, 0.1, 0.01, 0.001};
    constexpr int kLetzter = 4;
    double x = 0.0;
    int stufe = 0;
    for (int n = 0; n < kMaxIterationen;) {
        const double x1 = x + kSchritte[stufe];
        const double Lt = x1 + 2.0 * h * m;
        const double V = fPrismatoidVolumen(Lt, Wh, h, m);
        const double Am = (Lt * Wh + x1 * Wb) * 0.5;
        const double R = (zufluss - Am * kf * D * 30.0) * fFZ - V;
        b.fVolumen = V;
        b.fSohlLaenge = x1;
        b.fMittelFlaeche = Am;
        b.iSchritte = ++n;
        if (R > 0.0) {
            x = x1;
        } else {
            if (stufe == kLetzter)
                break;
            ++stufe;
        }
        if (std::fabs(R) <= 1e-6)
            break;
    }
    return b;
}

void CMulde::Vordimensionierung()
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    BerechneVolumenEtc();
    const double A = AngeschlosseneFlaeche();
    if (A <= 0.0)
        return;
    CBemessungsregen* regen = BemessungsRegen();
    if (!regen)
        return;
    const bool statistik = Statistik(regen);
    if (statistik)
        regen->StarkregenStatistik();
    const double dMax = statistik ? kDauerMaxStatistik : kDauerMaxSonst;

    double volumen = 0.0;
    double dauer = fDauerMass;
    double spende = fRegenspendeMass;
    const bool rechnen = fBreite > 0.0 && fUeberlaufhoehe > 0.0 && fKfWert > 0.0;
    if (rechnen) {
        for (double D = kDauerMin; D <= dMax; D += 1.0) {
            const SBilanz b = BilanzVolumen(D, regen, A);
            // Equal volumes go to the longer duration.
            if (b.fVolumen >= volumen) {
                volumen = b.fVolumen;
                dauer = D;
                spende = b.fRegenspende;
            }
        }
    }
    fVolumenBem = AufrundenHundertstel(volumen);
    fVolumenErf = fVolumenBem;
    fDauerMass = dauer;
    fRegenspendeMass = spende;
    bVordimGueltig = 1;
    MerkeEntwurf();
    if (pTarveloObjekt)
        pTarveloObjekt->bVordimensioniert = 1;

    fEntleerungszeit = Entleerungszeit(&fPrismaVolumen);

    // The hints come after the results are stored; the design stands either way.
    for (UINT hinweis : BemessungsHinweise())
        Meldung(hinweis, MB_OK);
}

void CMulde::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CBecken::EntwurfsEingaben(e);
    e.push_back({"kf", fKfWert});
    e.push_back({"B\xf6schungsneigung", fNeigung});
}

void CMulde::EigeneEntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    for (const SEntwurfsEingabe& w : std::initializer_list<SEntwurfsEingabe>{
             {"n", fNBem}, {"f_Z", fFZ}, {"kf", fKfWert}, {"B\xf6schungsneigung", fNeigung}, {"L\xe4nge", fLaenge},
             {"Breite", fBreite}, {"Tiefe", fTiefe}, {"\xdc" "berlaufh\xf6he", fUeberlaufhoehe}})
        e.push_back(w);
}

std::vector<UxString> CMulde::BemessungsFehler()
{
    // The design returns without a word where these fail.
    if (!(AngeschlosseneFlaeche() > 0.0))
        return {MeldungMitName(5130u)};
    return RegenUndMassFehler();
}

std::vector<UINT> CMulde::BemessungsHinweise()
{
    std::vector<UINT> hinweise;
    if (!bVordimGueltig)
        return hinweise;
    const double dMax = Statistik(BemessungsRegen()) ? kDauerMaxStatistik : kDauerMaxSonst;
    const bool gerechnet = fBreite > 0.0 && fUeberlaufhoehe > 0.0 && fKfWert > 0.0;
    if (gerechnet && fDauerMass >= dMax)
        hinweise.push_back(5527u);
    if (fEntleerungszeit / 3600.0 > 24.0)
        hinweise.push_back(5526u);
    return hinweise;
}

double CMulde::Entleerungszeit(double* prisma) const
{
    const double Lh = LaengeUeberlauf();
    const double Wh = BreiteUeberlauf();
    const double h = fUeberlaufhoehe;
    const double m = fNeigung;
    // A geometry whose slopes cross has no prism to empty.
    const double V = fPrismatoidSohleGueltig(Lh, Wh, h, m) ? fPrismatoidVolumen(Lh, Wh, h, m) : 0.0;
    if (prisma)
        *prisma = V;
    const double qs = (Lh * Wh + fSohlLaenge * fSohlBreite) * 0.5 * fKfWert * 0.5;
    return qs > 0.0 ? V / qs : 0.0;
}

int CMulde::EStauVerh(double* dauern, double* volumina, double* spenden, int kapazitaet)
{
    if (!dauern || !volumina || !spenden || kapazitaet < 1)
        return 0;
    CBemessungsregen* regen = BemessungsRegen();
    const bool statistik = Statistik(regen);
    if (statistik)
        regen->StarkregenStatistik();
    const double S = statistik ? 10.0 : 5.0;
    const int N = statistik ? 71 : 29;

    BerechneVolumenEtc();
    const double h = fUeberlaufhoehe;
    const double m = fNeigung;
    const double Wh = BreiteUeberlauf();
    // Also refused: a bottom narrower than nothing, where the slopes cross.
    if (h <= 0.0 || Wh <= 0.0 || Wh - h * m <= 0.0 || Wh - 2.0 * h * m < 0.0) {
        Meldung(5125u, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    BerechneVolumenEtc();
    const double A = AngeschlosseneFlaeche();
    if (A <= 0.0) {
        dauern[0] = volumina[0] = spenden[0] = 0.0;
        return 1;
    }

    auto punkt = [&](int i, double D) {
        // Points beyond the caller's buffers are not computed.
        if (i >= kapazitaet)
            return;
        const SBilanz b = BilanzVolumen(D, regen, A);
        dauern[i] = D;
        volumina[i] = b.fVolumen > 0.0 ? b.fVolumen : 0.0;
        spenden[i] = b.fRegenspende;
    };
    const double Dg = fDauerMass;
    double D = 0.0;
    int k = 0;
    bool block = false;
    for (int i = 0; i <= N; ++i) {
        D += S;
        if (!block && D >= Dg - 4.0) {
            // Seven one-minute points around the governing duration.
            const double D0 = Dg > 4.0 ? Dg - 4.0 : 0.0;
            for (int j = 0; j < 7; ++j)
                punkt(i + j, D0 + 1.0 + j);
            k = 6;
            block = true;
            D = std::floor((D0 + 7.0) / S) * S;
        } else {
            punkt(i + k, D);
        }
    }
    return std::min(N + 1 + k, kapazitaet);
}

double CMulde::WertAnpassen(int iWert)
{
    const double V = fVolumenErf;
    const double h = fUeberlaufhoehe;
    const double m = fNeigung;
    const double c = fTiefe - fUeberlaufhoehe;
    double wert = 0.0;
    UINT fehler = 0;
    switch (iWert) {
    case 0:
    case 1: {
        // The side solved for and the side kept, both at the overflow height.
        const double fest = (iWert == 0 ? fBreite : fLaenge) - 2.0 * c * m;
        fehler = iWert == 0 ? 5125u : 5124u;
        if (h <= 0.0 || fest <= 0.0 || fest - h * m <= 0.0)
            break;
        const double gesucht = ((4.0 * h * m - 3.0 * fest) * h * h * m - 3.0 * V) / (-3.0 * h * (fest - h * m));
        // A side shorter than both slopes has no bottom; that volume cannot be held.
        if (!std::isfinite(gesucht) || gesucht - 2.0 * h * m < 0.0 || fest - 2.0 * h * m < 0.0)
            break;
        wert = gesucht + 2.0 * c * m;
        fehler = 0;
        break;
    }
    case 2: {
        fehler = 5123u;
        const double Lh = LaengeUeberlauf();
        const double Wh = BreiteUeberlauf();
        double x = h;
        for (int i = 0; i < 10; ++i) {
            // A step may pass below the bottom or beyond where the slopes meet; the formula
            // holds there too and leads the next step back.
            const double sohle = (Lh - 2.0 * x * m) * (Wh - 2.0 * x * m);
            if (!(sohle != 0.0) || !std::isfinite(sohle))
                break;
            const double x1 = x - (fPrismatoidFormel(Lh, Wh, x, m) - V) / sohle;
            if (!std::isfinite(x1))
                break;
            if (std::fabs(x1 - x) < 0.001) {
                // Only a height that leaves the swale a bottom holds the volume.
                if (x1 >= 0.0 && fPrismatoidSohleGueltig(Lh, Wh, x1, m)) {
                    wert = x1 + c;
                    fehler = 0;
                }
                break;
            }
            x = x1;
        }
        break;
    }
    default:
        return 0.0;
    }
    if (fehler) {
        Meldung(fehler, MB_OK | MB_ICONEXCLAMATION);
        wert = 0.0;
    }
    return AufrundenHundertstel(wert);
}

bool CMulde::SeitenBereich(const CBecken* teil, int i, SBereich& b) const
{
    if (teil != this)
        return false;
    switch (i) {
    case 0: b = {0.0, 9999.0, 1.0, 999.0}; return true;
    case 1: b = {0.0, 9999.0, 1.0, 999.0, true}; return true;
    case 2: b = {0.0, 9999.0, 0.1, 0.5, true}; return true;
    default: return false;
    }
}
