// The storage tank base: life cycle, throttle and weir, curves, the step shared by the
// first-flush and through-flow tanks, the end-of-run statistics.
#include "model/network/Speicher.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/results/BeckenBilanz.h"
#include "model/treatment/Klaeranlage.h"

#include <algorithm>
#include <cmath>

// Routes water, pollutant loads and heat through a tank one time step at a time. Geometry and
// throttle settings are first turned into level curves: the volumes and the throttle flow must be
// computed before the curves that use them. SpeicherSchritt turns inflow and old content into a
// water level, reads volume and outflows from the curves and hands the flows to the targets. It
// calls Fracht before it resets the inflow, because SpeicherFracht still needs the step's flows
// and the old volume. SimEnde turns the collected sums into concentrations, a mixing ratio and the
// overflow share.
IMPLEMENT_SERIAL(CSpeicher, CBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CSpeicher)

namespace {

// The literal the orifice and outflow formulas use, not full double precision.
constexpr double kPi = 3.14159265358979;

// The number of points is taken from x, so y must have at least as many values. Without a curve
// object nothing happens.
void SetzeKurve(CKennlinie* k, const std::vector<double>& x, const std::vector<double>& y)
{
    if (k)
        k->UebertrageFeld(static_cast<int>(x.size()), x.data(), y.data());
}

// A zero or negative divisor gives 0, so an area or a rain volume of 0 yields a plain 0 in the
// results instead of infinity.
double Teile(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

// A tank throttles towards the model's treatment plant, in every host that has one.
void ZielKlaeranlage(CSpeicher& s, CTarveloObjekt* model)
{
    if (model && model->pKlaeranlage) {
        s.setZiel(model->pKlaeranlage);
        s.setNameZiel(model->pKlaeranlage->getName());
    }
}

} // namespace

// ---- Construction ----

void CSpeicher::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->SpeicherListe)
        model->SpeicherListe->AddTail(this);
}


CSpeicher::CSpeicher() : CBecken()
{
    pStoffG = nullptr;
    CSpeicher::Init1();
}

CSpeicher::CSpeicher(CTarveloObjekt* model) : CBecken(model)
{
    pStoffG = nullptr;
    KonstruiereModell(model);
    // Init1 sets defaults only. This constructor, like the default one, does not call
    // InitKennlinien, while the named and the copying constructor do.
    CSpeicher::Init1();
    ZielKlaeranlage(*this, model);
}

CSpeicher::CSpeicher(CTarveloObjekt* model, UxString name) : CBecken(model, name)
{
    pStoffG = nullptr;
    KonstruiereModell(model);
    CSpeicher::Init1();
    InitKennlinien();
    ZielKlaeranlage(*this, model);
}

CSpeicher::CSpeicher(CTarveloObjekt* model, CSpeicher* quelle) : CBecken(model, quelle)
{
    pStoffG = nullptr;
    KonstruiereModell(model);
    CSpeicher::Init1();
    InitKennlinien();
    // Runs after Init1 because the assignment takes over settings, not this class's results, which
    // keep their start values. A null source returns at once and leaves a tank with defaults.
    CSpeicher::operator=(quelle);
}

CSpeicher::~CSpeicher()
{
    // Takes the tank out of the model's list, which would otherwise keep a pointer to a destroyed
    // object.
    if (pTarveloObjekt && pTarveloObjekt->SpeicherListe)
        pTarveloObjekt->SpeicherListe->remove(this);
}

void CSpeicher::Init1()
{
    fSpende = 0.01;
    fKonst = 0.0;
    fNennwert = 100.0;
    fDrosselBeiwert = 0.8;
    fXQs = 2.0;
    iDrosTyp = 0;
    pStoffG = nullptr;
    sZuzerText1.Empty();
    sZuzerText2.Empty();
    iZuzerWert = 0;
    for (double& w : fZuzerWerte)
        w = 0.0;
    fMaxQuebBem = 0.0;
    fUebLaenge = 5.0;
    fUebBeiwert = 0.65;
    fArchivWert = 0.0;
    fKlaerUebExport = 0.0;
    fQabSpeicher = fZuUeberschuss = fZuSpeicher = fUebSpeicher = 0.0;
    fAnteilKlaer = 0.0;
    // The content counts as pure dry-weather water at the start. With an old volume of 0 this
    // share has no weight in the first mixing.
    fAnteilTW = 1.0;
    fVolTWZu = fVolTWUeb = fVolFMDZu = 0.0;
    fQzuTW = fQzuFMD = 0.0;
    fE0 = 0.0;
    fKonzCSBRW = 0.0;
    // Needs fUebLaenge and fUebBeiwert, set above. With the automatic weir and the defaults 5 m
    // and 0.65, the head of 0.6 m gives about 4.46 m³/s.
    BerechneMaxUeberlauf();
    fKonzCSBTW = 0.0;
    fMischVerh = 0.0;
}

void CSpeicher::Init2()
{
    CBecken::Init2();
    fE0 = Teile(fSumUeberlauf, fSumRW);
}

int CSpeicher::CheckData(int code)
{
    CBecken::CheckData(code);
    return 1;
}

void CSpeicher::EinfuegeInListe(CTarveloObjekt* model)
{
    CBecken::EinfuegeInListe(model);
    // The constructors that take a model may already have entered the tank, so the test keeps it
    // from being listed twice.
    if (pTarveloObjekt && pTarveloObjekt->SpeicherListe && !pTarveloObjekt->SpeicherListe->Contains(this))
        pTarveloObjekt->SpeicherListe->AddTail(this);
}

void CSpeicher::LoescheAusListe()
{
    CBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->SpeicherListe)
        pTarveloObjekt->SpeicherListe->remove(this);
}

// Sends an assignment through a basin pointer to the tank version when the source really is a
// tank. A null or other source gets the basin's assignment.
CBecken& CSpeicher::operator=(CBecken* quelle)
{
    if (auto* s = dynamic_cast<CSpeicher*>(quelle))
        return operator=(s);
    return CBecken::operator=(quelle);
}

CSpeicher& CSpeicher::operator=(CSpeicher* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    iDrosTyp = quelle->iDrosTyp;
    fSpende = quelle->fSpende;
    fKonst = quelle->fKonst;
    fUebLaenge = quelle->fUebLaenge;
    fUebBeiwert = quelle->fUebBeiwert;
    fNennwert = quelle->fNennwert;
    fDrosselBeiwert = quelle->fDrosselBeiwert;
    sZuzerText2 = quelle->sZuzerText2;
    fXQs = quelle->fXQs;
    // The cast picks the basin overload and the qualified name switches off virtual dispatch. A
    // plain call would land in the overload above, which calls this one again, without end.
    CBecken::operator=(static_cast<CBecken*>(quelle));
    return *this;
}

void CSpeicher::Kopiere(CObjekt* quelle)
{
    // The source must be of this object's actual class or derived from it. A tank of a sibling
    // class is ignored without a message.
    if (quelle && quelle != this && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CSpeicher*>(quelle));
}

// ---- Throttle, weir and curves ----

void CSpeicher::BerechneMaxDrossel()
{
    // iDrosTyp names the setting that is given, and the others follow from it. Type 0 with 0.01
    // m³/(s·ha) and 5 ha gives fKonst 0.05; with Qs and Qf of 0.01 each, x is (0.05 - 0.01) / 0.01
    // = 4. Type 3 goes the other way: x = 2 gives 2 · 0.01 + 0.01 = 0.03. An unknown type changes
    // nothing.
    const double Au = fFlaecheRed;
    double Qs = 0.0, Qf = 0.0;
    if (iDrosTyp >= 0 && iDrosTyp <= 3) {
        Qs = BerechneQtwOberhalb(sName, 4);
        Qf = BerechneQtwOberhalb(sName, 1);
    }
    // Reads fKonst at the time of the call, so each case must set fKonst before it calls x().
    // Without dry-weather flow x is 0; it turns negative when fKonst lies below Qf.
    auto x = [&] { return Qs > 0.0 ? (fKonst - Qf) / Qs : 0.0; };
    switch (iDrosTyp) {
    case 0:
        fKonst = fSpende * Au;
        fXQs = x();
        break;
    case 1:
        fSpende = Teile(fKonst, Au);
        fXQs = x();
        break;
    case 2: {
        const double d = fNennwert * 0.001;
        // Orifice flow with the velocity sqrt(2·g·h) at the overflow height. A nominal 100 mm,
        // coefficient 0.8 and 2 m of water give 0.8 · 0.00785 m² · 6.26 m/s, about 0.039 m³/s.
        fKonst = std::sqrt(9.81 * fUeberlaufhoehe + 9.81 * fUeberlaufhoehe) * fDrosselBeiwert * d * d * kPi * 0.25;
        fSpende = Teile(fKonst, Au);
        fXQs = x();
        break;
    }
    case 3:
        fKonst = fXQs * Qs + Qf;
        fSpende = Teile(fKonst, Au);
        break;
    default:
        break;
    }
}

void CSpeicher::BerechneVolumenEtc()
{
    fBeckenFlaeche = fLaenge * fBreite;
    BerechneMaxDrossel();
    // The automatic case multiplies heights by the floor area, so the area must be current.
    // Otherwise the volumes are read from the given curve, and a curve without points leaves both
    // as they are.
    if (bKLVolAuto) {
        fAusbauVolumen = fTiefe * fBeckenFlaeche;
        fSpeicherVolumen = fUeberlaufhoehe * fBeckenFlaeche;
    } else if (pKLVolumen && pKLVolumen->getAnzahlKennlPunkte() > 0) {
        fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
        fAusbauVolumen = pKLVolumen->AuswerteX(fTiefe);
    }
    fGOKSohle = fGOK - fSohlhoehe;
}

void CSpeicher::BerechneVolumenKennlinie()
{
    // A straight line from the empty tank to the full depth, so fAusbauVolumen must be computed
    // before this runs.
    SetzeKurve(pKLVolumen, {0.0, fTiefe}, {0.0, fAusbauVolumen});
}

void CSpeicher::BerechneQabKennlinie()
{
    const double hs = fUeberlaufhoehe;
    switch (iDrosTyp) {
    case 0:
    case 1:
    case 3:
        SetzeKurve(pKLQab, {0.0, hs}, {fKonst, fKonst});
        break;
    case 2: {
        const double d = fNennwert * 0.001;
        const double Ao = d * d * kPi * 0.25 * fDrosselBeiwert;
        std::vector<double> x, y;
        // The points lie closer together near the floor, where the square root rises most steeply.
        // A quarter of the height already gives half the full flow, as sqrt(0.25) = 0.5. The last
        // point equals the fKonst that BerechneMaxDrossel computes for the orifice.
        for (double c : {0.0, 0.075, 0.15, 0.25, 0.35, 0.5, 0.65, 0.8, 1.0}) {
            x.push_back(hs * c);
            y.push_back(Ao * std::sqrt((9.81 + 9.81) * hs * c));
        }
        SetzeKurve(pKLQab, x, y);
        break;
    }
    default:
        break;
    }
}

void CSpeicher::BerechneQuebKennlinie()
{
    // With the automatic weir the flow is 0 up to the crest and follows the weir formula above it.
    // The last head, 0.6 m, is the one BerechneMaxUeberlauf uses, so the curve ends at the same
    // maximum. Keep both in step.
    if (bMaxQuebAuto) {
        const double hs = fUeberlaufhoehe;
        std::vector<double> x{0.0, hs}, y{0.0, 0.0};
        for (double dh : {0.03, 0.06, 0.1, 0.15, 0.2, 0.3, 0.6}) {
            x.push_back(hs + dh);
            y.push_back(BerechneWehrUeberlauf(dh, fUebBeiwert, fUebLaenge));
        }
        SetzeKurve(pKLQueb, x, y);
        return;
    }
    const double T = fTiefe;
    // With a given maximum the overflow starts at the full depth T, not at the overflow height,
    // and reaches fMaxQuebBem within 1 cm.
    SetzeKurve(pKLQueb, {0.0, T, T + 0.01, T + 0.3}, {0.0, 0.0, fMaxQuebBem, fMaxQuebBem});
}

// Computes 2/3 · mu · b · sqrt(2g) · h^1.5. A head of 0.1 m with mu 0.65 and a crest of 5 m gives
// about 0.30 m³/s. The head must not be negative, or the root yields no number.
double CSpeicher::BerechneWehrUeberlauf(double h, double mu, double b)
{
    return std::sqrt(h * h * h) * std::sqrt(19.62) * mu * b * 0.6666666666666666;
}

double CSpeicher::BerechneMaxUeberlauf()
{
    if (bMaxQuebAuto)
        fMaxQuebBem = BerechneWehrUeberlauf(0.6, fUebBeiwert, fUebLaenge);
    return fMaxQuebBem;
}

double CSpeicher::getVolumenMax()
{
    if (!pKLVolumen || pKLVolumen->getAnzahlKennlPunkte() == 0)
        return 0.0;
    return std::max(pKLVolumen->getYMax(), 0.0);
}

double CSpeicher::getQabDrosselMax()
{
    if (!pKLQab || pKLQab->getAnzahlKennlPunkte() == 0)
        return 0.0;
    return std::max(pKLQab->getYMax(), 0.0);
}

double CSpeicher::fktAktWertZfkt()
{
    return Zeitschritt() * fQzu + fVolumenAlt;
}

double CSpeicher::fktQsumSonder()
{
    // The same balance as fktAktWertZfkt, as a flow: 30 m³ of old content over 300 s plus 0.1 m³/s
    // of inflow is 0.2 m³/s.
    return fVolumenAlt / Zeitschritt() + fQzu;
}

// Splits the emptying flow fQLeer in the ratio of the throttle curve's lowest flow to
// fBasisAbfluesse. Without a positive base flow the throttle takes the whole, and
// fktQabBeckenSonder gives 0 to match. SpeicherSchritt sets fQLeer when the tank runs empty.
double CSpeicher::fktQabDrosselSonder()
{
    if (fBasisAbfluesse > 0.0 && pKLQab && pKLQab->getAnzahlKennlPunkte() > 0)
        return pKLQab->getYMin() * fQLeer / fBasisAbfluesse;
    return fBasisAbfluesse > 0.0 ? 0.0 : fQLeer;
}

double CSpeicher::fktQabBeckenSonder()
{
    if (fBasisAbfluesse > 0.0 && pKLQueb && pKLQueb->getAnzahlKennlPunkte() > 0)
        return pKLQueb->getYMin() * fQLeer / fBasisAbfluesse;
    return 0.0;
}

// ---- Step ----

void CSpeicher::SpeicherSchritt(const SKlaer* klaer)
{
    // The curves are used below without null tests of their own, so this call has to stay ahead of
    // them.
    PruefeSchrittKennlinien();
    const double dt = Zeitschritt();
    const int dtm = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : static_cast<int>(dt / 60.0);
    const double qzu = fQzu;
    if (qzu > fMaxZulauf)
        fMaxZulauf = qzu;
    // What the step has to distribute: old content plus inflow, in m³. The Z curve is read
    // backwards from this volume to the water level at the end of the step.
    const double S = dt * qzu + fVolumenAlt;
    fZWert = S;
    if (S > 0.0)
        fAnteilTW = (fAnteilTW * fVolumenAlt + dt * fQzuTW) / S;
    const double h = pKLZ->AuswerteY(S);
    fWasserstand = h;
    double qk = 0.0;
    if (h > 0.0) {
        fVolumen = pKLVolumen->AuswerteX(h);
        fQab = pKLQab->AuswerteX(h);
        fQueb = pKLQueb->AuswerteX(h);
        if (klaer && klaer->kurve)
            qk = klaer->kurve->AuswerteX(h);
        // The balance counts the clarified overflow as overflow (event, maximum, volume);
        // its minutes without weir overflow are not overflow minutes.
        const double queb = fQueb;
        fQueb = queb + qk;
        BilanzEinstau();
        fQueb = queb;
        if (klaer && qk > 0.0) {
            if (klaer->minuten)
                *klaer->minuten += dtm;
            if (queb <= 0.0 && pBeckenBilanz) {
                const unsigned int m = pBeckenBilanz->getUeberlaufMinuten();
                const unsigned int d = static_cast<unsigned int>(dtm);
                // The counter is unsigned, so a smaller count is set to 0 instead of wrapping
                // round to a huge number.
                pBeckenBilanz->setUeberlaufMinuten(m > d ? m - d : 0u);
            }
        }
    } else {
        fWasserstand = 0.0;
        fVolumen = 0.0;
        // No water is left standing, so old content and inflow both leave within this step. The
        // shares split that flow among the outlets; without base flows the throttle takes it
        // whole.
        fQLeer = fVolumenAlt / dt + qzu;
        if (fBasisAbfluesse > 0.0) {
            fQab = fAnteilLeerQab * fQLeer;
            fQueb = fAnteilLeerQueb * fQLeer;
            qk = klaer ? fAnteilKlaer * fQLeer : 0.0;
        } else {
            fQab = fQLeer;
            fQueb = 0.0;
        }
        if (pBeckenBilanz)
            pBeckenBilanz->EinstauEnde(iKriterium);
    }
    if (klaer && klaer->q)
        *klaer->q = qk;

    // A missing target (which the check reports before a run) gets nothing.
    struct Ausgang {
        CAbfluss* ziel;
        double q;
    };
    const Ausgang ausgaenge[] = {{pZiel, fQab}, {pZielQueb, fQueb}, {klaer ? klaer->ziel : nullptr, qk}};
    for (const Ausgang& a : ausgaenge)
        if (a.ziel)
            a.ziel->setQzu(a.q);
    for (const Ausgang& a : ausgaenge) {
        if (!a.ziel)
            continue;
        const double tw = fAnteilTW * a.q;
        // The extraneous part keeps the ratio it had to the dry-weather part in this step's
        // inflow. A dry-weather outflow of 0.035 with inflows of 0.02 and 0.05 passes on 0.014.
        // Without dry-weather inflow nothing is passed on.
        const double fmd = fQzuTW > 0.0 ? tw * fQzuFMD / fQzuTW : 0.0;
        a.ziel->setQzuTW(tw);
        a.ziel->setQzuFMD(fmd);
    }
    if (!pFrachtZu.empty())
        Fracht();

    fSumZulauf += dt * qzu;
    fSumAblauf += dt * fQab;
    fSumUeberlauf += dt * fQueb;
    if (klaer && klaer->volumen)
        *klaer->volumen += dt * qk;
    fVolTWUeb += dt * fAnteilTW * fQueb;
    fVolTWZu += dt * fQzuTW;
    fVolFMDZu += dt * fQzuFMD;
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    if (fQueb > fMaxUeberlauf)
        fMaxUeberlauf = fQueb;
    // The setters add to these two values, so several sources can feed one tank. They must be 0
    // again before the next step's inflow arrives.
    fQzuTW = fQzuFMD = 0.0;
    fQzu = 0.0;
    // Only now may the old volume be replaced: the mixing, the emptying flow and the load step all
    // needed the value from the start of the step.
    fVolumenAlt = fVolumen;
    if (bAusgabe)
        SchreibeGanglinie();
}

double CSpeicher::AbgesetzterAnteil(int i, double qA, double tr, bool mitFlaeche)
{
    if (!bAbsetzen || !pStoffAbsetz)
        return 0.0;
    CKennlinie* kurve = pStoffAbsetz->GetKennlinie(i);
    if (!kurve || kurve->getAnzahlKennlPunkte() == 0)
        return 0.0;
    switch (pStoffAbsetz->GetKennlinienTyp(i)) {
    case 0:
        // Without a floor area the caller passes a loading of 0 that means nothing, so a loading
        // curve settles nothing. A retention curve still works.
        return mitFlaeche ? kurve->AuswerteX(qA) : 0.0;
    case 1:
        return kurve->AuswerteX(tr);
    default:
        return 0.0;
    }
}

void CSpeicher::SpeicherFracht(bool neben, SKlaerFracht* klaer)
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Zeitschritt();
    const double V = fVolumen;
    const double V0 = fVolumenAlt;
    const double qzu = fQzu;
    const double qab = fQab;
    const double queb = fQueb;
    const double qk = klaer ? klaer->q : 0.0;
    std::vector<double>* fk = klaer ? klaer->fracht : nullptr;
    // The smallest size bounds the loop, so these arrays need no tests inside it. pKonz and the
    // sums are not part of it and are tested one by one.
    size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pFrachtUeb.size(), pKonzBecken.size(), pKonzAlt.size()});
    if (fk)
        n = std::min(n, fk->size());
    const bool temp = CTarveloObjekt::IsTovraTemp();
    double wk = 0.0;
    // Without inflow there is no temperature, and -777 marks that. As long as the outflows are not
    // negative, the marker is multiplied by an inflow of 0 in the mixing below and has no effect.
    const double tzu = qzu > 0.0 ? fWzu / qzu : -777.0;
    if (temp)
        fTemp = tzu;

    if (fWasserstand <= 0.0) {
        // The tank ran empty: what it held and what came in leaves with the flows, in
        // their proportion.
        const double qs = fQLeer;
        auto anteil = [qs](double q) { return qs > 0.0 ? q / qs : 0.0; };
        // If nothing flows at all, the whole load is still booked to the throttle, so none of it
        // is lost.
        const double aAb = qs > 0.0 ? anteil(qab) : 1.0, aUeb = anteil(queb), aK = anteil(qk);
        for (size_t i = 0; i < n; ++i) {
            const double czu = qzu > 0.0 ? pFrachtZu[i] / qzu : 0.0;
            if (i < pKonz.size())
                pKonz[i] = czu;
            // Load per second from the old content and the inflow together: a concentration of 2
            // in 30 m³ over 300 s is 0.2, plus an incoming 0.1 makes 0.3.
            const double L = V0 > 0.0 ? pKonzAlt[i] * V0 / dt + pFrachtZu[i] : pFrachtZu[i];
            pFrachtAb[i] = aAb * L;
            pFrachtUeb[i] = aUeb * L;
            if (fk)
                (*fk)[i] = aK * L;
            pKonzBecken[i] = 0.0;
            pKonzAlt[i] = 0.0;
        }
        fQabSpeicher = fZuUeberschuss = fZuSpeicher = fUebSpeicher = 0.0;
        if (temp) {
            const double H = V0 > 0.0 ? fTempAlt * V0 / dt + fWzu : fWzu;
            fTempBecken = 0.0;
            fWab = aAb * H;
            fWUeb = aUeb * H;
            wk = aK * H;
            fTempAlt = 0.0;
        }
    } else {
        double a, s, zuAb, zuUeb;
        // In the main line the throttle draws from the tank alone. In the side line the inflow
        // serves the throttle first and only the surplus reaches the tank. Side line with inflow
        // 0.5, throttle 0.1 and overflow 0.3: a = 0, surplus 0.4, s = 0.1.
        if (!neben) {
            a = std::max(qab, 0.0);
            fZuUeberschuss = 0.0;
            s = qzu - queb;
        } else {
            a = std::max(qab - qzu, 0.0);
            fZuUeberschuss = std::max(qzu - qab, 0.0);
            s = fZuUeberschuss - queb;
        }
        double e = 0.0;
        // The overflow exceeds the inflow available for it, so the rest comes out of storage. It
        // is kept as a negative flow, which is why e is subtracted below.
        if (s < 0.0) {
            e = s;
            s = 0.0;
        }
        zuUeb = (neben ? fZuUeberschuss : qzu) - s;
        zuAb = neben ? qab - a : 0.0;
        fQabSpeicher = a;
        fZuSpeicher = s;
        fUebSpeicher = e;
        // End volume plus what left storage during the step, which by the water balance is the old
        // volume plus the stored inflow. It is the volume in which the old load and the new load
        // mix.
        const double vmix = V + dt * (a + qk - e);

        // Settling: the first-flush tank settles its overflow, the through-flow tank its
        // clarified overflow; without a surface there is no surface loading.
        const double qSetz = klaer ? qk : queb;
        const bool setzen = qSetz > 0.0 && bAbsetzen && pStoffAbsetz;
        double qA = 0.0, tr = 0.0;
        const bool mitFlaeche = fBeckenFlaeche > 0.0;
        if (qSetz > 0.0 && (klaer || setzen)) {
            const double q = qSetz + qab;
            // Surface loading in m/h and retention in hours: 0.1 m³/s over 100 m² is 3.6 m/h, and
            // 180 m³ at that flow stay 0.5 h.
            qA = mitFlaeche ? q / fBeckenFlaeche * 3600.0 : 0.0;
            tr = q > 0.0 ? V / q / 3600.0 : 0.0;
            SetzeAbsetzWerte(qA, tr);
        }
        for (size_t i = 0; i < n; ++i) {
            const double czu = qzu > 0.0 ? pFrachtZu[i] / qzu : 0.0;
            if (i < pKonz.size())
                pKonz[i] = czu;
            // Full mixing: 100 m³ at concentration 2 plus 300 s of 0.5 m³/s at concentration 5, in
            // 250 m³, gives (200 + 750) / 250 = 3.8.
            const double c = vmix == 0.0 ? 0.0 : (pKonzAlt[i] * V0 + dt * czu * s) / vmix;
            pFrachtUeb[i] = -e * c + zuUeb * czu;
            double fki = c * qk;
            pFrachtAb[i] = c * a + zuAb * czu;
            if (setzen) {
                const double eta = AbgesetzterAnteil(static_cast<int>(i), qA, tr, mitFlaeche);
                if (klaer) {
                    // What settles leaves through the throttle, so the total load stays the same.
                    // The throttle's gain is booked before the overflow is reduced, because both
                    // lines use the unreduced load.
                    pFrachtAb[i] += eta * fki;
                    fki -= eta * fki;
                } else {
                    pFrachtAb[i] += eta * pFrachtUeb[i];
                    pFrachtUeb[i] -= eta * pFrachtUeb[i];
                }
            }
            if (fk)
                (*fk)[i] = fki;
            pKonzBecken[i] = c;
            pKonzAlt[i] = c;
        }
        if (temp) {
            // A mixed volume of 0 while water stands cannot carry a temperature.
            const double T = vmix != 0.0 ? (V0 * fTempAlt + dt * tzu * s) / vmix : 0.0;
            fTempBecken = T;
            fTempAlt = T;
            fWab = T * a + zuAb * tzu;
            fWUeb = -e * T + zuUeb * tzu;
            wk = qk * T;
        }
    }

    for (size_t i = 0; i < n; ++i) {
        if (i < pSumFZulauf.size())
            pSumFZulauf[i] += dt * pFrachtZu[i];
        if (i < pSumFAblauf.size())
            pSumFAblauf[i] += dt * pFrachtAb[i];
        if (i < pSumFUeberlauf.size())
            pSumFUeberlauf[i] += dt * pFrachtUeb[i];
        if (klaer && klaer->summe && fk && i < klaer->summe->size())
            (*klaer->summe)[i] += dt * (*fk)[i];
    }
    if (temp) {
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
        fSumWUeberlauf += dt * fWUeb;
        if (klaer && klaer->waermeSumme)
            *klaer->waermeSumme += dt * wk;
    }
    if (klaer && klaer->waerme)
        *klaer->waerme = wk;
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    if (pZielQueb)
        pZielQueb->setFracht(pFrachtUeb.data(), fWUeb);
    if (klaer && klaer->ziel && fk)
        klaer->ziel->setFracht(fk->data(), wk);
    // Stays last, since the sums and the hand-over to the targets still read this step's loads.
    FrachtInit();
}

void CSpeicher::SimEnde()
{
    CBecken::SimEnde();
    // A pollutant set of the tank itself goes before the model's. Without a set, or without the
    // wanted pollutant in it, the concentrations and the dry-weather sum are left alone.
    CStoffG* stoffe = pStoffG ? pStoffG : (pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr);
    int csb = -1;
    if (stoffe) {
        const UxString name(4037u);
        for (int i = 0; i < stoffe->getAnzahlStoffe(); ++i)
            if (stoffe->getNameKonz(i) == name) {
                csb = i;
                break;
            }
    }
    if (csb >= 0) {
        const size_t i = static_cast<size_t>(csb);
        const double fTW = i < pSumFQzuTW.size() ? pSumFQzuTW[i] : 0.0;
        const double fRW = i < pSumFQzuRW.size() ? pSumFQzuRW[i] : 0.0;
        // A quotient without divisor has no value; it is marked, not computed.
        fKonzCSBTW = fSumTW > 0.0 ? fTW / fSumTW : KEIN_WERT;
        fKonzCSBRW = fSumRW > 0.0 ? fRW / fSumRW : KEIN_WERT;
        // The divisions above still needed the basin's own sum. From here on fSumTW holds the
        // tank's dry-weather volume, the value Serialize relies on when it restores fVolTWZu.
        fSumTW = fVolTWZu;
        fSumFMD = fVolFMDZu;
        const double vUeb = fSumUeberlauf + KlaerVolumen();
        const double fUeb = (i < pSumFUeberlauf.size() ? pSumFUeberlauf[i] : 0.0) + KlaerFrachtSumme(csb);
        double mix = KEIN_WERT;
        if (vUeb > 0.0 && fKonzCSBTW != KEIN_WERT && fKonzCSBRW != KEIN_WERT) {
            const double cue = fUeb / vUeb;
            // Parts of rain water per part of dry-weather water in the overflow. With 600 in dry
            // weather, 100 in rain and 200 in the overflow the ratio is 400 / 100 = 4; check: (600
            // + 4 · 100) / 5 = 200.
            mix = (fKonzCSBTW - cue) / (cue - fKonzCSBRW);
        }
        fMischVerh = mix;
    }
    // Written as a negated comparison so that it also catches a result that is not a number. Equal
    // overflow and rain concentrations divide by 0 and are caught here too.
    if (!(fMischVerh > 0.0) || !std::isfinite(fMischVerh))
        fMischVerh = KEIN_WERT;
    fSumRW = fSumZulauf - fVolTWZu;
    fE0 = Teile(fSumUeberlauf, fSumRW);
}

double CSpeicher::SimTage() const
{
    if (!pTarveloObjekt)
        return 0.0;
    const long a = pTarveloObjekt->cBeginn.GetDate().numberofdays();
    const long e = pTarveloObjekt->cEnde.GetDate().numberofdays();
    // Both the first and the last day count, so a run within a single day has length 1. An end
    // before the start gives 0, which callers must not divide by.
    return e < a ? 0.0 : static_cast<double>(e - a + 1);
}

bool CSpeicher::StoffAnzahlGueltig(int n)
{
    return n >= 0 && n <= MAX_STOFFE;
}

void CSpeicher::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CBecken::KodeFelder(felder);
    // The limits match the throttle types the switches above handle. A value outside them would
    // leave throttle flow and outflow curve unchanged.
    felder.push_back({"DROSTYP", &iDrosTyp, 0, 3});
}
