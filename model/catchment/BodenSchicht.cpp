#include "model/catchment/BodenSchicht.h"

#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/Boden.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/KennlinienListe.h"
#include "platform/UiServices.h"

#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CBodenSchicht, CBodenKlasse, 1)

namespace {
// The iteration of a step stops when the estimate moves by less than this share of itself.
constexpr double kToleranz = 0.0005;
constexpr int kMaxDurchgaenge = 100;

// Outflows limited to the store empty it up to rounding; that rest is no water.
double KeinRundungsRest(double w)
{
    return w < 0.0 && w > -1e-9 ? 0.0 : w;
}

// Change of the estimate relative to the estimate; an estimate of 0 is not refined.
double RelativerFehler(double neu, double alt)
{
    return alt > 0.0 ? std::fabs(neu - alt) / alt : 0.0;
}
} // namespace

CBodenSchicht::CBodenSchicht() : CBodenKlasse()
{
    CBodenSchicht::Init1();
}

CBodenSchicht::CBodenSchicht(CTarveloObjekt* model, CBoden* boden, int index, UxString name)
    : CBodenKlasse(model, name)
{
    // A layer belongs to its column, not to the model's lists.
    CBodenKlasse::LoescheAusListe();
    CBodenSchicht::Init1();
    pBoden = boden;
    iIndex = index;
}

CBodenSchicht::~CBodenSchicht()
{
    // User curves entered into the model's curve register leave it with the layer.
    if (pTarveloObjekt) {
        cVol.LoescheAusListe(pTarveloObjekt);
        cInfil.LoescheAusListe(pTarveloObjekt);
        cExfil.LoescheAusListe(pTarveloObjekt);
        cInter.LoescheAusListe(pTarveloObjekt);
    }
}

void CBodenSchicht::Init1()
{
    sTypName = abp::Text(2893);
    sKurzName = abp::Text(4084);
    iTyp = 8482;
    iImageID = 102;
    Dicke = 1.0;
    fUnten = 0.0;
    fETAnteil = 0.0;
    max_HMP = 1.5;
    bEndInf = 1;
    VAuto = InfAuto = EAuto = IAuto = 1;
    fWasser = fWGVorher = fWG = 0.0;
    fUeberschuss = fInterflow = fET = fPerkolation = 0.0;
    AnfWG = 0.1225;
    BS = UxString();
    pBodenKlasse = nullptr;
    pBoden = nullptr;
    iIndex = 0;
}

CBodenKlasse& CBodenSchicht::operator=(CBodenKlasse* klasse)
{
    if (!klasse || klasse == this)
        return *this;
    CBodenKlasse::operator=(klasse);
    BS = klasse->getName();
    return *this;
}

CBodenSchicht& CBodenSchicht::operator=(CBodenSchicht* s)
{
    if (!s || s == this)
        return *this;
    CBodenKlasse::operator=(static_cast<CBodenKlasse*>(s));
    Dicke = s->Dicke;
    max_HMP = s->max_HMP;
    bEndInf = s->bEndInf;
    cVol.operator=(&s->cVol);
    cInfil.operator=(&s->cInfil);
    cExfil.operator=(&s->cExfil);
    cInter.operator=(&s->cInter);
    VAuto = s->VAuto;
    InfAuto = s->InfAuto;
    EAuto = s->EAuto;
    IAuto = s->IAuto;
    BS = s->BS;
    iIndex = s->iIndex;
    AnfWG = s->AnfWG;
    return *this;
}

CObjekt& CBodenSchicht::operator=(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CBodenSchicht*>(quelle))
        return operator=(s);
    return CBodenKlasse::operator=(quelle);
}

void CBodenSchicht::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CBodenSchicht*>(quelle));
}

void CBodenSchicht::Zuordnen()
{
    if (!pTarveloObjekt || !pTarveloObjekt->BodenKlasseListe)
        return;
    for (CObjekt* o : *pTarveloObjekt->BodenKlasseListe) {
        auto* k = dynamic_cast<CBodenKlasse*>(o);
        if (k && k != this && k->getName() == BS) {
            pBodenKlasse = k;
            operator=(k);
            return;
        }
    }
}

// ---- Curves ----

int CBodenSchicht::ModellTyp() const
{
    return pBoden ? pBoden->getModellTyp() : 2;
}

int CBodenSchicht::MtxFlow() const
{
    return pBoden ? pBoden->getMtxFlow() : 1;
}

int CBodenSchicht::HatInterflow() const
{
    int m = MtxFlow();
    return m == 1 || (m == 0 && iIndex == 0);
}

int CBodenSchicht::IstWurzelSchicht() const
{
    return pBoden && pBoden->getWurzelSchicht() == iIndex;
}

int CBodenSchicht::HMPAn() const
{
    return pBoden && pBoden->getHMP();
}

double CBodenSchicht::Dt() const
{
    int min = (pTarveloObjekt && pTarveloObjekt->iZeitschrittMin > 0) ? pTarveloObjekt->iZeitschrittMin : 5;
    return min / 60.0;
}

void CBodenSchicht::KennlinienAufbauen()
{
    if (VAuto)
        BerechnePorenVolumenKennlinie();
    if (InfAuto)
        BerechneInfiltrationKennlinie();
    if (EAuto)
        BerechneExfiltrationKennlinie();
    if (IAuto)
        BerechneInterflowKennlinie();
}

void CBodenSchicht::BerechnePorenVolumenKennlinie()
{
    const double x[5] = {0.0, WP, FK, GPV, 1.0};
    const double y[5] = {0.0, 1000.0 * Dicke * WP, 1000.0 * Dicke * FK, 1000.0 * Dicke * GPV, 1000.0 * Dicke};
    cVol.UebertrageFeld(5, x, y);
}

void CBodenSchicht::BerechneInfiltrationKennlinie()
{
    double kfh = Kf * 3600000.0;
    int mode = ModellTyp();
    if (mode == 1 || mode == 2) {
        double d = GPV - FK;
        const double x[8] = {0.0, WP, WP + 0.7 * (FK - WP), FK, FK + 0.4 * d, FK + 0.7 * d, GPV, 1.0};
        double y[8];
        y[0] = y[1] = MaxInfilt;
        for (int i = 2; i < 6; ++i) {
            double r = (GPV - WP) != 0.0 ? (GPV - x[i]) / (GPV - WP) : 0.0;
            double p = r > 0.0 ? std::pow(r, 1.4) : 0.0;
            y[i] = bEndInf ? (MaxInfilt - kfh) * p : kfh + (MaxInfilt - kfh) * p;
        }
        y[6] = y[7] = bEndInf ? 0.0 : kfh;
        cInfil.UebertrageFeld(8, x, y);
    } else {
        const double x[4] = {0.0, WP, GPV, 1.0};
        const double y[4] = {MaxInfilt, MaxInfilt, 0.0, 0.0};
        cInfil.UebertrageFeld(4, x, y);
    }
}

void CBodenSchicht::BerechneExfiltrationKennlinie()
{
    double kfh = Kf * 3600000.0;
    int mode = ModellTyp();
    if (mode == 1 || mode == 2) {
        double d = GPV - FK;
        double t0 = WP + 0.7 * nFK;
        const double x[7] = {0.0, t0, FK, FK + 0.4 * d, FK + 0.7 * d, GPV, 1.0};
        double y[7] = {0.0, 0.0, 0.0, 0.0, 0.0, kfh, kfh};
        for (int i = 2; i < 5; ++i) {
            double r = (GPV - t0) != 0.0 ? (x[i] - t0) / (GPV - t0) : 0.0;
            y[i] = kfh * r * r * r;
        }
        cExfil.UebertrageFeld(7, x, y);
    } else {
        const double x[4] = {0.0, FK, GPV, 1.0};
        const double y[4] = {0.0, 0.0, kfh, kfh};
        cExfil.UebertrageFeld(4, x, y);
    }
}

void CBodenSchicht::BerechneInterflowKennlinie()
{
    int m = MtxFlow();
    if (m == 2 || (m == 0 && iIndex != 0)) {
        cInter.LoescheWerte();
        return;
    }
    double kfh = Kf * 3600000.0;
    double d = GPV - FK;
    double a = FK + 0.4 * d;
    double b = FK + 0.7 * d;
    double r = (GPV - a) != 0.0 ? (b - a) / (GPV - a) : 0.0;
    const double x[5] = {0.0, a, b, GPV, 1.0};
    const double y[5] = {0.0, 0.0, kfh * r * r * r, kfh, kfh};
    cInter.UebertrageFeld(5, x, y);
}

void CBodenSchicht::BenenneKennlinien(const UxString& basis)
{
    cInfil.setName(basis + UxString("_INFIL"));
    cExfil.setName(basis + UxString("_EXFIL"));
    cInter.setName(basis + UxString("_INTER"));
    cVol.setName(basis + UxString("_VOL"));
}

void CBodenSchicht::EintragenKennlinie()
{
    if (!pTarveloObjekt)
        return;
    if (!VAuto)
        cVol.EinfuegeInListe(pTarveloObjekt);
    if (!EAuto)
        cExfil.EinfuegeInListe(pTarveloObjekt);
    if (!InfAuto)
        cInfil.EinfuegeInListe(pTarveloObjekt);
    if (!IAuto)
        cInter.EinfuegeInListe(pTarveloObjekt);
}

void CBodenSchicht::KennlinienZuordnen2(CString spalte, int index)
{
    if (!pTarveloObjekt || !pTarveloObjekt->KennlinieListe)
        return;
    UxString basis = UxString(spalte) + UxString("_S") + UxString(std::to_string(index + 1).c_str());
    struct Ziel {
        CKennlinie* kl;
        const char* endung;
        bool fertig;
    } ziele[4] = {{&cVol, "_VOL", VAuto != 0},
                  {&cExfil, "_EXFIL", EAuto != 0},
                  {&cInfil, "_INFIL", InfAuto != 0 || index != 0},
                  {&cInter, "_INTER", IAuto != 0}};
    // Curves made from the layer take none from the register: no copy of it.
    if (ziele[0].fertig && ziele[1].fertig && ziele[2].fertig && ziele[3].fertig)
        return;
    CKennlinienListe* liste = pTarveloObjekt->KennlinieListe;
    std::vector<CKennlinie*> kopie(liste->begin(), liste->end());
    for (CKennlinie* k : kopie) {
        for (Ziel& z : ziele) {
            if (z.fertig)
                continue;
            if (k->getName() == basis + UxString(z.endung)) {
                z.kl->KopiereWerte(k);
                k->LoescheAusListe(pTarveloObjekt);
                delete k;
                z.fertig = true;
                break;
            }
        }
        if (ziele[0].fertig && ziele[1].fertig && ziele[2].fertig && ziele[3].fertig)
            break;
    }
}

// ---- Roots and evapotranspiration ----

double CBodenSchicht::getPVEvapo(double z) const
{
    double b = fUnten;
    double t = b - Dicke;
    if (b < z)
        return (GPV - WP) * Dicke;
    if (t > z)
        return 0.0;
    return (FK - WP) * (z - t);
}

double CBodenSchicht::BerechneEvapotranspiration(double theta, double ETp) const
{
    if (theta <= WP)
        return 0.0;
    if (theta <= FK)
        return (FK - WP) > 0.0 ? (theta - WP) * fETAnteil * ETp / (FK - WP) : fETAnteil * ETp;
    return fETAnteil * ETp;
}

// ---- Step ----

void CBodenSchicht::InitSimulation()
{
    CObjekt::InitSimulation();
    fUeberschuss = 0.0;
    fWG = AnfWG;
    fWGVorher = AnfWG;
    fWasser = cVol.AuswerteX(fWG);
}

void CBodenSchicht::BegrenzeAbfluesse(double vorrat, bool mitX)
{
    double abfluss = fInterflow + fET + (mitX ? fPerkolation : 0.0);
    if (vorrat < 0.0)
        vorrat = 0.0;
    if (abfluss <= vorrat || abfluss <= 0.0)
        return;
    double f = vorrat / abfluss;
    fInterflow *= f;
    fET *= f;
    if (mitX)
        fPerkolation *= f;
}

void CBodenSchicht::BerechneBodenwasserhaushalt(double q, double ETp, double& hmp, double& inf, double& vmp,
                                                int vmpOn, double vmpRate, double f)
{
    const bool oben = iIndex == 0;
    const bool wurzel = IstWurzelSchicht();
    const int wurzelSchicht = pBoden ? pBoden->getWurzelSchicht() : 0;
    const double dt = Dt();
    const double vmax = getVmax();
    fUeberschuss = fInterflow = fET = fPerkolation = 0.0;
    const double e0 = vmp;
    const double ts = fWG;
    double te = ts;
    // The first bound is the water content itself: the estimate is refined only while its
    // relative error keeps falling below it.
    double p = ts;
    double tn = ts;
    for (int durchgang = 0; durchgang < kMaxDurchgaenge; ++durchgang) {
        double W = cVol.AuswerteX(ts);
        double c = oben ? cInfil.AuswerteX(te) * dt * f : 10000.0;
        if (c < 0.0)
            c = 0.0;
        inf = std::min(q, c);
        double R = q - inf;
        if (oben && vmpOn) {
            double m = std::min(dt * vmpRate * f, R);
            if (m < 0.0)
                m = 0.0;
            R -= m;
            vmp += m;
        }
        if (oben && HMPAn()) {
            double s = std::min(dt * max_HMP, R);
            if (s < 0.0)
                s = 0.0;
            hmp = s;
            R -= s;
        }
        fInterflow = HatInterflow() ? cInter.AuswerteX(te) * dt : 0.0;
        fPerkolation = cExfil.AuswerteX(te) * dt;
        fET = BerechneEvapotranspiration(te, ETp);
        double zu = inf + ((wurzel && vmpOn) ? vmp : 0.0);
        // Outflows never take more than the layer holds.
        BegrenzeAbfluesse(W + zu, true);
        W = KeinRundungsRest(W + zu - fInterflow - fPerkolation - fET);
        if (W > vmax) {
            double x = W - vmax;
            if (oben && vmpOn && wurzelSchicht > 0) {
                double t = x + vmp;
                vmp = t;
                double cap = dt * vmpRate * f;
                if (t > cap) {
                    R += t - cap;
                    vmp = cap;
                }
            } else {
                R += x;
            }
            if (oben && vmpOn && wurzelSchicht == 0) {
                vmp -= x;
                if (vmp < 0.0) {
                    inf += vmp;
                    vmp = 0.0;
                }
            } else {
                inf -= x;
            }
            W = vmax;
        }
        fWasser = W;
        fUeberschuss = R;
        tn = cVol.AuswerteY(W);
        double tm = (tn + ts) / 2.0;
        const double err = RelativerFehler(tm, te);
        if (err > kToleranz && err < p) {
            p = err;
            vmp = e0;
            te = tm;
            continue;
        }
        break;
    }
    fWGVorher = ts;
    fWG = tn;
}

void CBodenSchicht::KorrigierenBodenwasserhaushalt(double q, double ETp, double& hmp, double& inf, double f,
                                                   double& vmp, int vmpOn)
{
    const bool oben = iIndex == 0;
    const bool wurzel = IstWurzelSchicht();
    const double dt = Dt();
    const double vmax = getVmax();
    fUeberschuss = fInterflow = fET = 0.0;
    const double ts = fWGVorher;
    fWG = ts;
    double te = ts;
    double p = ts;
    double tn = ts;
    double xLetzt = 0.0;
    for (int durchgang = 0; durchgang < kMaxDurchgaenge; ++durchgang) {
        double W = cVol.AuswerteX(ts);
        double c = oben ? cInfil.AuswerteX(te) * dt * f : 10000.0;
        if (c < 0.0)
            c = 0.0;
        inf = std::min(q, c);
        double R = oben ? q - inf - vmp : q - inf;
        if (oben && HMPAn()) {
            double s = std::min(dt * max_HMP, R);
            if (s < 0.0)
                s = 0.0;
            hmp = s;
            R -= s;
        }
        fInterflow = HatInterflow() ? cInter.AuswerteX(te) * dt : 0.0;
        fET = BerechneEvapotranspiration(te, ETp);
        double zu = inf + ((wurzel && vmpOn) ? vmp : 0.0);
        // The percolation is fixed by the layer below; only interflow and evapotranspiration
        // give way.
        BegrenzeAbfluesse(W + zu - fPerkolation, false);
        W = KeinRundungsRest(W + zu - fInterflow - fPerkolation - fET);
        xLetzt = 0.0;
        if (W > vmax) {
            double x = W - vmax;
            xLetzt = x;
            R += x;
            if (oben && vmpOn) {
                if (x > vmp)
                    inf -= x - vmp;
            } else if (oben) {
                inf -= x;
            }
            W = vmax;
        }
        fWasser = W;
        fUeberschuss = R;
        tn = cVol.AuswerteY(W);
        double tm = (tn + ts) / 2.0;
        const double err = RelativerFehler(tm, te);
        if (err > kToleranz && err < p) {
            p = err;
            te = tm;
            continue;
        }
        break;
    }
    fWGVorher = ts;
    fWG = tn;
    if (oben && vmpOn) {
        vmp -= xLetzt;
        if (vmp < 0.0)
            vmp = 0.0;
    }
}

// ---- Checks and records ----

UxString CBodenSchicht::PruefText() const
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%2d", iIndex + 1);
    UxString spalte = pBoden ? pBoden->getName() : UxString();
    return spalte + UxString(" das Schicht:") + UxString(puffer);
}

void CBodenSchicht::MeldeKurzeKennlinie(const CKennlinie& k, UINT meldung, const UxString& text)
{
    // A user curve that stops short of saturation is still used: the user is told, and the
    // checks after it go on.
    if (k.getAnzahlKennlPunkte() == 0 || !(k.getXMax() < 1.0))
        return;
    CString t = UxString(meldung);
    t.Replace("%1", text);
    AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
}

int CBodenSchicht::CheckData(int a)
{
    CBodenKlasse::CheckData(a);
    UxString text = PruefText();
    MeldeKurzeKennlinie(cVol, 2148, text);
    MeldeKurzeKennlinie(cExfil, 2147, text);
    return 1;
}

void CBodenSchicht::Serialize(CArchive& ar)
{
    CBodenKlasse::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << Dicke << max_HMP << VAuto << InfAuto << EAuto << IAuto << BS;
        if (CheckVersionsNummer(v, 3.709))
            ar << AnfWG;
        if (CheckVersionsNummer(v, 3.725))
            ar << bEndInf;
    } else {
        ar >> Dicke >> max_HMP >> VAuto >> InfAuto >> EAuto >> IAuto >> BS;
        if (CheckVersionsNummer(v, 3.709))
            ar >> AnfWG;
        if (CheckVersionsNummer(v, 3.725))
            ar >> bEndInf;
    }
    cVol.Serialize(ar);
    cInfil.Serialize(ar);
    cExfil.Serialize(ar);
    cInter.Serialize(ar);
}
