// The trench's design after DWA-A 138, its design chart, the adaptation of one dimension
// and its planning hints.
#include "model/infiltration/RigoleBasis.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxIterationen = 10000;
// The planning hint's gravel around the pipe: 10 cm on each side.
constexpr double kKiesUmRohr = 0.2;

} // namespace

double CRigoleBasis::Regenspende(CBemessungsregen* regen, double dauer)
{
    return regen->GetRegenspende(dauer, fNBem);
}

double CRigoleBasis::LaengenSuche(double D, double r, double Au, double Qup, double V0, bool& ohneSpeicher)
{
    static const double schritte[] = {10.0, 1.0, 0.1, 0.01, 0.001};
    const double W = fBreite;
    const double h = fUeberlaufhoehe;
    const double Vin = r * D * Au * 0.000006;
    const double Vdr = D * (BemessungsDrossel() - Qup) * 60.0;
    double x = 0.0;
    int stufe = 0;
    int iterationen = 0;
    int versuche = 0;
    double VS = 0.0;
    double Vreq = 0.0;
    ohneSpeicher = true;
    for (;;) {
        x += schritte[stufe];
        const double s = BerechneErsatzSpeicherkoeffizient(x);
        bool ende = false;
        if (s > 0.0) {
            ohneSpeicher = false;
            VS = h * W * s * x;
            const double Vinf = (W + h * 0.5) * fKfWert * x * D * 30.0;
            Vreq = (Vin - Vinf - Vdr) * fFZ - V0;
            if (Vreq - VS <= 0.0) {
                if (stufe == 4) {
                    ende = true;
                } else {
                    x -= schritte[stufe];
                    ++stufe;
                }
            }
            ++iterationen;
        }
        // Lengths without storage count as trials too: pipes or shafts that fill the body
        // at every length would otherwise keep the search going for ever. They are no
        // answer, though: the volumes still stand at their start (or at a shorter length),
        // and a shaft longer than the first trial would end the search with nothing.
        ++versuche;
        if (ende || (s > 0.0 && std::fabs(Vreq - VS) <= 0.000001) || iterationen >= kMaxIterationen ||
            versuche >= kMaxIterationen)
            break;
    }
    // The original kept VS of the previous duration when no length had storage.
    BerechneErsatzSpeicherkoeffizient(fLaenge);
    return ohneSpeicher ? 0.0 : VS;
}

void CRigoleBasis::Vordimensionierung()
{
    Bemessung(0.0);
}

void CRigoleBasis::Vordimensionierung2(double V0)
{
    Bemessung(V0);
}

void CRigoleBasis::Bemessung(double V0)
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    BerechneVolumenEtc();
    const double Au = BerechneFlaecheOberhalbRigole(sName, 1) * 10000.0;
    // Refused only when nothing reaches the trench: neither an area nor the throttle of a
    // trench above it.
    const double Qup = BerechneDrosselOberhalb(sName);
    if (Au <= 0.0 && Qup <= 0.0)
        throw Warnung(5130u);
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    if (!regen)
        throw Warnung(8464u);
    fDNAussen = fDNInnen + 2.0 * fWandstaerke;
    const bool statistik = regen->GetRegenTyp() == BR_STATISTIK;
    if (statistik)
        regen->StarkregenStatistik();
    const int Dmax = statistik ? 720 : 150;

    double V = 0.0;
    bool ohneSpeicher = false;
    if (fBreite > 0.0 && fUeberlaufhoehe > 0.0 && fErsatzSpeicherKoeff > 0.0 && fKfWert > 0.0) {
        for (int D = 5; D <= Dmax; ++D) {
            const double r = Regenspende(regen, D);
            bool leer = false;
            const double VS = LaengenSuche(D, r, Au, Qup, V0, leer);
            ohneSpeicher = ohneSpeicher || leer;
            if (VS > V) {
                V = VS;
                fDauerMass = D;
                fRegenspendeMass = r;
            }
        }
    } else if (fBreite > 0.0 && fUeberlaufhoehe > 0.0 && fKfWert > 0.0) {
        ohneSpeicher = true;
    }
    if (ohneSpeicher)
        V = 0.0;
    V = AufrundenHundertstel(V);
    fVolumenBem = V;
    fVolumenErf = V;
    bVordimGueltig = 1;
    if (pTarveloObjekt)
        pTarveloObjekt->bVordimensioniert = 1;

    const double Vst = fUeberlaufhoehe * fBreite * fLaenge * BerechneErsatzSpeicherkoeffizient(fLaenge);
    const double Qout = LeerungsAbfluss(Qup);
    fEntleerungszeit = Qout > 0.0 ? Vst / Qout : 0.0;
    BerechneVolumenEtc();
    MerkeEntwurf();

    if (ohneSpeicher)
        throw Warnung(8463u);
    if (!CTarveloObjekt::IsPelvarBasis())
        return;
    const std::vector<UINT> hinweise = CRigoleBasis::BemessungsHinweise();
    if (!hinweise.empty())
        throw Warnung(hinweise.front());
    CAbfluss* auslass = pTarveloObjekt ? dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CNirvana")) : nullptr;
    if ((pZielDrossel != auslass || Qup > 0.0) && bHinweisVernetzt) {
        bHinweisVernetzt = 0;
        throw CFehler(0, FEHLER_WARNUNG, 5520u, sName);
    }
}

void CRigoleBasis::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CSickerBecken::EntwurfsEingaben(e);
    e.push_back({"Drossel oberhalb", BerechneDrosselOberhalb(sName)});
    // The throttle as the user gives it: per hectare of what reaches the trench, or in all;
    // an element without an outlet is designed without it.
    e.push_back({"Drossel", HatDrossel() ? static_cast<double>(bGebietsDrosselAuto) : -1.0});
    e.push_back({"Drossel", !HatDrossel() ? 0.0 : bGebietsDrosselAuto ? fGebietsDrossel : fMaxQDrossel});
    for (const SEntwurfsEingabe& w : std::initializer_list<SEntwurfsEingabe>{
             {"F\xfcllung", static_cast<double>(iFuellkoerper)},
             {"Speicherkoeffizient", fSpeicherKoeff},
             {"Rohre", static_cast<double>(iAnzahlStraenge)},
             {"Rohre", static_cast<double>(iDN)},
             {"Rohre", fDNInnen},
             {"Rohre", fWandstaerke},
             {"Sch\xe4" "chte", static_cast<double>(iAnzahlSchaechte)},
             {"Sch\xe4" "chte", fSchachtDurchmesser},
             {"Sch\xe4" "chte", static_cast<double>(bSchaechteZaehlen)}})
        e.push_back(w);
}

std::vector<UxString> CRigoleBasis::BemessungsFehler()
{
    // In the order the design meets them: nothing reaching the trench, the rain, then what
    // its storage search needs (without it the design stores a volume of 0).
    if (!(BerechneFlaecheOberhalbRigole(sName, 1) > 0.0) && !(BerechneDrosselOberhalb(sName) > 0.0))
        return {MeldungMitName(5130u)};
    std::vector<UxString> fehler = RegenUndMassFehler();
    if (!fehler.empty())
        return fehler;
    if (!(fErsatzSpeicherKoeff > 0.0))
        return {MeldungMitName(8463u)};
    return {};
}

double CRigoleBasis::LeerungsAbfluss(double Qup) const
{
    return (fBreite + fUeberlaufhoehe * 0.5) * fKfWert * fLaenge * 0.5 + BemessungsDrossel() - Qup;
}

std::vector<UINT> CRigoleBasis::BemessungsHinweise()
{
    if (!CTarveloObjekt::IsPelvarBasis())
        return {};
    std::vector<UINT> hinweise = DauerUndEntleerungsHinweise();
    // Seepage and throttle that give no more than the throttles above bring: the trench
    // never empties, and its emptying time of 0 would pass for one at once.
    if (bVordimGueltig && fSpeicherVolumen > 0.0 && !(LeerungsAbfluss(BerechneDrosselOberhalb(sName)) > 0.0))
        hinweise.push_back(IDS_LEERT_SICH_NICHT);
    return hinweise;
}

int CRigoleBasis::DiagrammRaster(double massDauer, bool statistik, const std::function<void(double)>& punkt)
{
    const double schritt = statistik ? 10.0 : 5.0;
    const int N = statistik ? 71 : 29;
    double D = 0.0;
    int k = 0;
    bool fein = false;
    for (int i = 0; i <= N; ++i) {
        D += schritt;
        if (!fein && D >= massDauer - 4.0) {
            const double s = massDauer > 4.0 ? massDauer - 4.0 : 0.0;
            for (int j = 1; j <= 7; ++j) {
                punkt(s + j);
                ++k;
            }
            fein = true;
            D = std::floor((s + 7.0) / schritt) * schritt;
        } else {
            punkt(D);
            ++k;
        }
    }
    return k;
}

int CRigoleBasis::Diagramm(double* dauern, double* volumen, double* regenspenden, double V0, int kapazitaet)
{
    if (!dauern || !volumen || !regenspenden || kapazitaet < 1)
        return 0;
    BerechneVolumenEtc();
    const double Au = BerechneFlaecheOberhalbRigole(sName, 1) * 10000.0;
    const double Qup = BerechneDrosselOberhalb(sName);
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    // The chart has nothing to show where the design has nothing to size: a trench fed only
    // by the throttle of a trench above it is designed, and charted, all the same.
    if ((Au <= 0.0 && Qup <= 0.0) || !regen) {
        dauern[0] = volumen[0] = regenspenden[0] = 0.0;
        return 1;
    }
    fDNAussen = fDNInnen + 2.0 * fWandstaerke;
    const bool statistik = regen->GetRegenTyp() == BR_STATISTIK;
    if (statistik)
        regen->StarkregenStatistik();
    int k = 0;
    DiagrammRaster(fDauerMass, statistik, [&](double D) {
        // Points beyond the caller's buffers are not computed.
        if (k >= kapazitaet)
            return;
        const double r = Regenspende(regen, D);
        bool leer = false;
        const double VS = LaengenSuche(D, r, Au, Qup, V0, leer);
        dauern[k] = D;
        regenspenden[k] = r;
        volumen[k] = VS > 0.0 ? VS : 0.0;
        ++k;
    });
    return k;
}

int CRigoleBasis::EStauVerh(double* dauern, double* volumen, double* regenspenden, int kapazitaet)
{
    return Diagramm(dauern, volumen, regenspenden, 0.0, kapazitaet);
}

int CRigoleBasis::EStauVerh2(double* dauern, double* volumen, double* regenspenden, double V0, int kapazitaet)
{
    return Diagramm(dauern, volumen, regenspenden, V0, kapazitaet);
}

double CRigoleBasis::WertAnpassen(int iWert)
{
    const double V = fVolumenErf;
    const double s = BerechneErsatzSpeicherkoeffizient(fLaenge);
    const double h = fUeberlaufhoehe;
    double ergebnis = 0.0;
    double modul = 0.0;
    UINT meldung = 0;
    switch (iWert) {
    case 0:
        if (V > 0.0 && fBreite > 0.0 && h > 0.0 && s > 0.0)
            ergebnis = V / fBreite / h / s;
        else
            meldung = 5125;
        modul = cFuellkoerper.fLaenge;
        break;
    case 1:
        if (fLaenge > 0.0 && h > 0.0 && s > 0.0)
            ergebnis = V / fLaenge / h / s;
        else
            meldung = 5124;
        modul = cFuellkoerper.fBreite;
        break;
    case 2:
        if (fLaenge > 0.0 && fBreite > 0.0 && s > 0.0)
            ergebnis = V / fBreite / fLaenge / s;
        else
            meldung = 5123;
        modul = cFuellkoerper.fHoehe;
        break;
    default:
        return -1.0;
    }
    if (meldung) {
        AfxMessageBox(MeldungMitName(meldung).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0.0;
    }
    // Never lower or narrower than its pipe with the gravel cover the planning hint asks
    // for: below that the storage formula gives a body the pipe does not fit in, and a
    // small volume one with no storage at all, whose next design fails.
    if (iWert != 0 && iAnzahlStraenge > 0 && fDNAussen > 0.0)
        ergebnis = std::max(ergebnis, fDNAussen + kKiesUmRohr);
    if (iCallingProgramm_g == 3 && iFuellkoerper > 0 && cFuellkoerper.HatModule() && modul > 0.0)
        ergebnis = fRound(ergebnis, modul, 1);
    // Up to the centimetre the pages show: a value rounded to the nearest would hold less.
    return AufrundenHundertstel(ergebnis);
}

// ---- Planning hints ----

bool CRigoleBasis::Planungshinweis(UINT vorlage, UINT textId)
{
    if (!pTarveloObjekt || !pTarveloObjekt->bPlanungshinweise)
        return false;
    platform::HintBoxRequest r;
    r.templateId = vorlage;
    r.textId = textId;
    r.text = UxString(textId);
    r.owner = AfxGetMainWnd();
    r.caption = "Planungshinweis";
    r.checkText = "Planungshinweise nicht mehr anzeigen";
    r.iconId = 10501;
    if (vorlage == 9601) {
        r.style = MB_OKCANCEL;
        r.okText = "&Ja";
        r.cancelText = "&Nein";
    } else {
        r.style = MB_OK;
        r.okText = "&OK";
    }
    const platform::HintBoxResult antwort = platform::ShowHintBox(r);
    if (antwort.dontShowAgain)
        pTarveloObjekt->bPlanungshinweise = 0;
    return vorlage == 9601 && antwort.answer == IDOK;
}

int CRigoleBasis::CheckTiefe(int)
{
    if (fTiefe - fDNAussen < kKiesUmRohr)
        Planungshinweis(9600, 5513);
    return 1;
}

int CRigoleBasis::CheckBreite(int)
{
    if (iCallingProgramm_g == 3) {
        if (fBreite > 1.2 && fBreite <= 2.4 && iAnzahlStraenge < 2) {
            if (Planungshinweis(9601, 5509))
                iAnzahlStraenge = 2;
        } else if (fBreite > 2.4 && fBreite <= 3.0 && iAnzahlStraenge < 3) {
            if (Planungshinweis(9601, 5510))
                iAnzahlStraenge = 3;
        } else if (fBreite > 3.0) {
            Planungshinweis(9600, 5511);
        } else if (fBreite < 0.6) {
            Planungshinweis(9600, 5513);
        }
    }
    if (fBreite - fDNAussen < kKiesUmRohr)
        Planungshinweis(9600, 5513);
    return 1;
}

int CRigoleBasis::CheckLaenge(int)
{
    if (fLaenge > 50.0 && CheckAnzahlSchaechte(fLaenge) == 0)
        Planungshinweis(9600, 5515);
    return 1;
}

bool CRigoleBasis::SeitenBereich(const CBecken* teil, int i, SBereich& b) const
{
    if (teil != this)
        return false;
    switch (i) {
    case 0: b = {0.0, 99999.0, 0.0, 9999.0}; return true;
    case 1: b = {0.0, 99999.0, 0.0, 9999.0, true}; return true;
    case 2: b = {0.0, 9999.0, 0.0, 10.0, true}; return true;
    default: return false;
    }
}
