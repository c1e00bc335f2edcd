// The soil storage: life cycle, adaptation to its owner, curves and the run.
#include "model/infiltration/BodenSpeicher.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"

#include <algorithm>
#include <array>
#include <string>

IMPLEMENT_SERIAL(CBodenSpeicher, CVerdunstSickerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CBodenSpeicher)

CDib* CBodenSpeicher::pBitmapEinzel = nullptr;
CDib* CBodenSpeicher::pBitmapGruppe = nullptr;

namespace {

// Does nothing without a model or its list, so a storage may exist outside any model. The entry is
// a bare pointer, which the destructor and LoescheAusListe take out again.
void InListe(CTarveloObjekt* model, CObjekt* o)
{
    if (model && model->BodenSpeicherListe)
        model->BodenSpeicherListe->AddTail(o);
}

// The number of substances comes from the model, or without one from the static iAnzStoffeDatei,
// where a negative count becomes 0. The model's own number passes unchecked; InitFracht and
// AnzahlStoffeKopie clamp it to 0..MAX_SLOTS.
int StoffeModell(const CTarveloObjekt* model)
{
    return model ? model->iAnzStoffe : (CBecken::iAnzStoffeDatei > 0 ? CBecken::iAnzStoffeDatei : 0);
}

} // namespace

// ---- Construction ----

void CBodenSpeicher::Konstruiere()
{
    bEigen = 0;
    fKapillar = fKapillarVolumen = fVerdunstVolumen = fPotVerdunstung = 0.0;
}

CBodenSpeicher::CBodenSpeicher() : CVerdunstSickerBecken()
{
    Konstruiere();
    CBodenSpeicher::Init1();
    bEigen = 0;
    InitFracht(StoffeModell(nullptr));
    CBodenSpeicher::InitKennlinien();
}

CBodenSpeicher::CBodenSpeicher(CTarveloObjekt* model, UxString name, int iEigen)
    : CVerdunstSickerBecken(model, name)
{
    Konstruiere();
    InListe(model, this);
    CBodenSpeicher::Init1();
    InitFracht(StoffeModell(model));
    CBodenSpeicher::InitKennlinien();
    bEigen = iEigen;
}

// The storage enters the list and gets its defaults, load arrays and curves before the read, so
// the reader overwrites a complete object.
CBodenSpeicher::CBodenSpeicher(CTarveloObjekt* model, UxCSVInput& in, int format, double version, int)
    : CVerdunstSickerBecken(model)
{
    Konstruiere();
    InListe(model, this);
    CBodenSpeicher::Init1();
    InitFracht(StoffeModell(model));
    CBodenSpeicher::InitKennlinien();
    bEigen = 0;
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

// Unlike the constructor above, this one reads first: Init1 has just emptied pKLKonz, so the read
// starts without concentration curves, and load arrays and curves follow it.
CBodenSpeicher::CBodenSpeicher(CTarveloObjekt* model, UxFortranInput& in, int) : CVerdunstSickerBecken(model)
{
    Konstruiere();
    InListe(model, this);
    CBodenSpeicher::Init1();
    bEigen = 0;
    LeseFortranObjekt(in);
    InitFracht(StoffeModell(model));
    CBodenSpeicher::InitKennlinien();
}

// The curves must exist before the assignment at the end, which copies curve points only where
// both storages have a curve.
CBodenSpeicher::CBodenSpeicher(CTarveloObjekt* model, CBodenSpeicher* quelle, int)
    : CVerdunstSickerBecken(model, quelle)
{
    Konstruiere();
    InListe(model, this);
    CBodenSpeicher::Init1();
    bEigen = 0;
    InitFracht(StoffeModell(model));
    CBodenSpeicher::InitKennlinien();
    operator=(quelle);
}

CBodenSpeicher::~CBodenSpeicher()
{
    if (pTarveloObjekt && pTarveloObjekt->BodenSpeicherListe)
        pTarveloObjekt->BodenSpeicherListe->remove(this);
}

void CBodenSpeicher::Init1()
{
    sTypName = UxString(2813u);
    sKurzName = UxString(4011u);
    iTyp = TYP_BODENSPEICHER;
    iImageID = 132;
    fTiefe = 0.3;
    // Agrees with the other defaults: 20 % of 20 * 0.3 * 0.2 = 1.2 gives 0.24. Whoever changes one
    // of them must change this too.
    fAnfangsVolumen = 0.24;
    fMaxQuebBem = 0.0;
    fSumZulauf = fSumAblauf = fSumUeberlauf = 0.0;
    fSickerFlaeche = 20.0;
    fNFK = 0.2;
    fPotVerdunstung = 0.0;
    fKapillar = fKapillarVolumen = 0.0;
    iBodenart = 4;
    fVerdunstVolumen = 0.0;
    iZusatz = 0;
    fAnfangsFuellung = 20.0;
    fWGrad.fill(0.0);
    fKonzMin.fill(0.0);
    bKonzKonst.fill(0);
    bKLKonzAuto.fill(0);
    // Drops the curves altogether; InitKennlinien has to run afterwards, as it does in each
    // constructor, or getKennlinieKonz returns null.
    for (auto& k : pKLKonz)
        k.reset();
}

void CBodenSpeicher::Init2()
{
    CVerdunstSickerBecken::Init2();
    CBodenSpeicher::InitKennlinien();
    // The initial filling is a percentage of the usable pore volume, hence the factor 0.01.
    fAnfangsVolumen = fAnfangsFuellung * fNFK * fSickerFlaeche * fTiefe * 0.01;
}

// Starts both arrays again at zero, so the retained load summed so far is lost. The upper limit
// matches the fixed per-substance arrays that Fracht indexes alongside.
void CBodenSpeicher::InitFracht(int n)
{
    n = std::clamp(n, 0, MAX_SLOTS);
    pRueckhaltRate.assign(static_cast<size_t>(n), 0.0);
    pRueckhalt.assign(static_cast<size_t>(n), 0.0);
}

void CBodenSpeicher::InitFrachtVirtuell(int n)
{
    CVerdunstSickerBecken::InitFrachtVirtuell(n);
    InitFracht(n);
}

void CBodenSpeicher::InitKennlinien()
{
    // Each storage names its curves whenever it is made or set up, a large model's tens of
    // thousands of them: the endings are made once, and one name is cut back and grown again.
    static const std::array<std::string, MAX_SLOTS> endungen = [] {
        std::array<std::string, MAX_SLOTS> e;
        for (int i = 0; i < MAX_SLOTS; ++i)
            e[static_cast<size_t>(i)] = "_KLK" + std::to_string(i);
        return e;
    }();
    UxString name = sName;
    const int basis = name.GetLength();
    for (int i = 0; i < MAX_SLOTS; ++i) {
        const std::string& endung = endungen[static_cast<size_t>(i)];
        auto& kurve = pKLKonz[static_cast<size_t>(i)];
        // Only a missing curve is created; an existing one keeps its points and is merely renamed.
        // The empty name passed here is provisional, as setName follows below.
        if (!kurve) {
            UxString neu;
            kurve.reset(NeueKennlinie(neu, endung.c_str(), KL_FAKTOR));
        }
        // Cuts the name back to the storage's own before the next ending: "B1_KLK0" becomes "B1",
        // then "B1_KLK1".
        name.Delete(basis, name.GetLength() - basis);
        name += endung.c_str();
        kurve->setName(name);
    }
}

// The storage keeps ownership of the curve. An index outside 0..MAX_SLOTS-1 gives null, so callers
// have to check.
CKennlinie* CBodenSpeicher::getKennlinieKonz(int i) const
{
    return i >= 0 && i < MAX_SLOTS ? pKLKonz[static_cast<size_t>(i)].get() : nullptr;
}

void CBodenSpeicher::Neu()
{
    CVerdunstSickerBecken::Neu();
    CStoffG* stoffe = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
    if (!stoffe)
        return;
    const int n = std::clamp(pTarveloObjekt->iAnzStoffe, 0, MAX_SLOTS);
    // Cleared first, so that substances missing from the table below end with no retention and no
    // minimum.
    for (int i = 0; i < n; ++i)
        fWGrad[static_cast<size_t>(i)] = fKonzMin[static_cast<size_t>(i)] = 0.0;
    struct Vorgabe {
        const char* name;
        double wgrad;
        double konzMin;
    };
    // Retention as a fraction and the minimum concentration, which Fracht scales by 0.001. CSB
    // with 0.85 passes on 15 % of the basin's concentration, but not below 0.01 unless the basin
    // itself holds less.
    static const Vorgabe vorgaben[] = {{"CSB", 0.85, 10.0}, {"AFS", 0.9, 20.0}, {"N", 0.5, 1.0}, {"P", 0.3, 1.0}};
    for (const Vorgabe& v : vorgaben) {
        const int i = stoffe->getIndex(UxString(v.name));
        if (i < 0 || i >= MAX_SLOTS)
            continue;
        fWGrad[static_cast<size_t>(i)] = v.wgrad;
        fKonzMin[static_cast<size_t>(i)] = v.konzMin;
    }
}

// With the default sizes the layer measures 20 * 0.3 = 6, its pores hold 6 * 0.2 = 1.2 and the 20
// % filling is 0.24. These are stored results: call it again after changing area, depth, pore
// share or filling.
void CBodenSpeicher::BerechneVolumenEtc()
{
    fAnfangsVolumen = fAnfangsFuellung * fSickerFlaeche * fTiefe * fNFK * 0.01;
    fAusbauVolumen = fSickerFlaeche * fTiefe;
    fSpeicherVolumen = fSickerFlaeche * fTiefe * fNFK;
}

// ---- Copying and lists ----

int CBodenSpeicher::AnzahlStoffeKopie() const
{
    return std::clamp(StoffeModell(pTarveloObjekt), 0, MAX_SLOTS);
}

// Picks the copy by the source's real type: another soil storage is copied in full, anything else,
// null included, goes to the base class's assignment.
CVerdunstSickerBecken& CBodenSpeicher::operator=(CVerdunstSickerBecken* quelle)
{
    if (auto* b = dynamic_cast<CBodenSpeicher*>(quelle))
        return operator=(b);
    return CVerdunstSickerBecken::operator=(quelle);
}

CBodenSpeicher& CBodenSpeicher::operator=(CBodenSpeicher* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fSickerFlaeche = quelle->fSickerFlaeche;
    fTiefe = quelle->fTiefe;
    fNFK = quelle->fNFK;
    iBodenart = quelle->iBodenart;
    fAnfangsFuellung = quelle->fAnfangsFuellung;
    iZusatz = quelle->iZusatz;
    const int n = AnzahlStoffeKopie();
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        fWGrad[k] = quelle->fWGrad[k];
        fKonzMin[k] = quelle->fKonzMin[k];
        bKonzKonst[k] = quelle->bKonzKonst[k];
        bKLKonzAuto[k] = quelle->bKLKonzAuto[k];
        // Copies the points, not the pointer, so each storage goes on owning its curves.
        if (pKLKonz[k] && quelle->pKLKonz[k])
            pKLKonz[k]->KopiereWerte(quelle->pKLKonz[k].get());
    }
    // The class name is needed: a plain operator= with this argument would choose the overload
    // above, which casts back and calls this one again without end.
    CVerdunstSickerBecken::operator=(static_cast<CVerdunstSickerBecken*>(quelle));
    return *this;
}

void CBodenSpeicher::Kopiere(CObjekt* quelle)
{
    // Tests the source against this object's own run-time class, which makes the cast valid; a
    // source of another kind is ignored silently.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CBodenSpeicher*>(quelle));
}

void CBodenSpeicher::EinfuegeInListe(CTarveloObjekt* model)
{
    CVerdunstSickerBecken::EinfuegeInListe(model);
    InListe(model, this);
}

void CBodenSpeicher::LoescheAusListe()
{
    CVerdunstSickerBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->BodenSpeicherListe)
        pTarveloObjekt->BodenSpeicherListe->remove(this);
}

// ---- Adaptation to the owner ----

void CBodenSpeicher::AnpassenAnMulde(CSickerBecken* mulde)
{
    // Takes only soil conductivity and area from the owner; depth and pore share remain the
    // storage's own. The volumes are recomputed even without an owner.
    if (mulde) {
        fKfWert = mulde->fKfWert;
        fSickerFlaeche = mulde->fSickerFlaeche;
    }
    BerechneVolumenEtc();
}

void CBodenSpeicher::AnpassenAnFV(CSickerBecken* fv)
{
    AnpassenAnMulde(fv);
}

void CBodenSpeicher::AnpassenAnGruendach(CBecken* dach)
{
    if (dach) {
        setZiel(dach);
        setNameZiel(dach->getName());
        setZiel(dach);
        setNameZielQueb(dach->getName());
        fSickerFlaeche = dach->fLaenge * dach->fBreite;
        // An automatic overflow limit grows with the roof: 10 by 10 gives 100 * 0.00003 = 0.003.
        // The overflow curve takes it up only when BerechneQuebKennlinie runs again.
        if (bMaxQuebAuto)
            fMaxQuebBem = fSickerFlaeche * 0.00003;
    }
    BerechneVolumenEtc();
}

// ---- Curves ----

void CBodenSpeicher::KennlinienAufbauen()
{
    // The curves are drawn from depth and area as they stand, so an adaptation to the owner has to
    // come first.
    CVerdunstSickerBecken::KennlinienAufbauen();
    BerechneAblaufkonzKennlinien();
    BerechneWasserflaeche();
}

namespace {

void SetzePunkte(CKennlinie* k, std::initializer_list<std::pair<double, double>> punkte)
{
    if (!k)
        return;
    // Room for eight points, and the loop does not check it; the longest list in use has five.
    double x[8], y[8];
    int n = 0;
    for (const auto& [a, b] : punkte) {
        x[n] = a;
        y[n] = b;
        ++n;
    }
    k->UebertrageFeld(n, x, y);
}

} // namespace

void CBodenSpeicher::BerechneVolumenKennlinie()
{
    const double T = fTiefe;
    const double v = fSickerFlaeche * T * fNFK;
    SetzePunkte(pKLVolumen, {{0.0, 0.0}, {T, v}});
    fSpeicherVolumen = v;
}

void CBodenSpeicher::BerechneSickerKennlinie()
{
    const double T = fTiefe;
    const double A = fSickerFlaeche;
    // No seepage up to half the depth, then a steep start and a rise to the full area at
    // saturation. With T = 0.3 and A = 20: 0 up to 0.15, 4 at 0.153, 20 from 0.3 on.
    SetzePunkte(pKLSicker, {{0.0, 0.0}, {0.5 * T, 0.0}, {0.51 * T, 0.2 * A}, {T, A}, {2.0 * T, A}});
}

void CBodenSpeicher::BerechneWasserflaeche()
{
    const double T = fTiefe;
    const double A = fSickerFlaeche;
    // The area that evaporates: none below a fifth of the depth, all of it from 0.7 of the depth.
    // BerechneVerdunstung reads it at the current water level.
    SetzePunkte(pKLWasser, {{0.0, 0.0}, {0.2 * T, 0.0}, {0.7 * T, A}, {T, A}, {2.0 * T, A}});
}

void CBodenSpeicher::BerechneQuebKennlinie()
{
    const double T = fTiefe;
    const double Q = fMaxQuebBem;
    // Overflow starts only above the full layer and reaches its maximum 0.1 higher. With
    // fMaxQuebBem at its default of 0 the curve stays at zero.
    SetzePunkte(pKLQueb, {{0.0, 0.0}, {T, 0.0}, {T + 0.1, Q}, {2.0 * T + 0.1, Q}});
}

void CBodenSpeicher::BerechneAblaufkonzKennlinien()
{
    // Only curves marked automatic are reset to the constant factor 1; the others keep their
    // points.
    for (int i = 0; i < MAX_SLOTS; ++i)
        if (bKLKonzAuto[static_cast<size_t>(i)])
            SetzePunkte(pKLKonz[static_cast<size_t>(i)].get(), {{0.0, 1.0}, {1.0, 1.0}});
}

// ---- Step ----

double CBodenSpeicher::BerechneVerdunstung()
{
    if (!pVerdunstung || !pKLWasser) {
        fVerdunstungSchritt = fPotVerdunstung = 0.0;
        return 0.0;
    }
    // The factor turns mm into m. For 3 mm on 20 m² the potential evaporation is 0.06 m³ whatever
    // the filling, while the actual one is 0 at a level of 0.2 * T or less.
    const double d = pVerdunstung->getAktuelleVerdunstung() * 0.001;
    const double E = pKLWasser->AuswerteX(fWasserstand) * d;
    fVerdunstungSchritt = E;
    fPotVerdunstung = d * fSickerFlaeche;
    return E;
}

void CBodenSpeicher::SchrittAdressen(SchrittAdressFeld& a) const
{
    CVerdunstSickerBecken::SchrittAdressen(a);
    CSchrittZeilen z(a);
    z.Hinzu(&fSickerFlaeche);
    z.Hinzu(&fPotVerdunstung);
    z.Hinzu(&fVerdunstVolumen);
}

void CBodenSpeicher::GibAblauf(double q)
{
    if (!pZiel)
        return;
    // In this mode the outflow reaches a catchment as baseflow instead of ordinary inflow. Without
    // a target it is handed to nobody.
    if (CTarveloObjekt::bNatur && iCallingProgramm_g != 2 && pZiel->isTypeOf() == TYP_GEBIET)
        pZiel->setQzuBaseflow(q);
    else
        pZiel->setQzu(q);
}

void CBodenSpeicher::SummiereSchritt(double verdunstung, double dt)
{
    fVerdunstVolumen += verdunstung;
    fVerdunstungSchritt = verdunstung;
    // The capillary rise is a rate and needs the time step, whereas the evaporation above arrives
    // as the step's volume. The rate is then cleared, so a step that sets none adds nothing.
    fKapillarVolumen += fKapillar * dt;
    fKapillar = 0.0;
}

void CBodenSpeicher::InitSimulation()
{
    fVerdunstVolumen = 0.0;
    CVerdunstSickerBecken::InitSimulation();
    // Fracht returns at once under the same program number, so the load arrays are not needed
    // there.
    if (iCallingProgramm_g != 8)
        InitFracht(AnzahlStoffeModell());
}

void CBodenSpeicher::LoescheErgebnisse()
{
    CVerdunstSickerBecken::LoescheErgebnisse();
    fKapillarVolumen = 0.0;
    std::fill(pRueckhalt.begin(), pRueckhalt.end(), 0.0);
}

void CBodenSpeicher::Fehler()
{
    // Water balance: start 0.24 + inflow 10 + capillary 0.5 - outflow 7 - overflow 1 - evaporation
    // 2 - end 0.7 leaves 0.04. A positive rest is water not accounted for.
    fFehlerAbs = fAnfangsVolumen + fSumZulauf + fKapillarVolumen - fSumAblauf - fSumUeberlauf - fVerdunstVolumen -
                 fEndVolumen;
    // Kept as a fraction of the inflow, 0.004 in that example; a run without inflow gives 0
    // instead of a division by zero.
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

void CBodenSpeicher::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    FrachtBasis();
    const double dt = Zeitschritt();
    // The shortest array sets the count, so none is read past its end; the retention arrays are
    // then grown with zeros, keeping their sums.
    const size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pKonzBecken.size(), static_cast<size_t>(MAX_SLOTS)});
    if (pRueckhaltRate.size() < n)
        pRueckhaltRate.resize(n, 0.0);
    if (pRueckhalt.size() < n)
        pRueckhalt.resize(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        // With a minimum of 0.01 and 85 % retention, a basin at 0.1 passes on 0.015, one at 0.02
        // is lifted from 0.003 to 0.01. With bKonzKonst set, the minimum itself is the outflow
        // concentration.
        double c = fKonzMin[i] * 0.001;
        if (!bKonzKonst[i])
            c = std::max(c, (1.0 - fWGrad[i]) * pKonzBecken[i]);
        // The layer cannot hand on more than the basin holds: a minimum above the basin's
        // concentration would create load and make the retained load negative.
        c = std::min(c, std::max(pKonzBecken[i], 0.0));
        // Outflow load and retained load together always make up the basin's concentration times
        // fQab, so a change to one must keep the other in step.
        pFrachtAb[i] = c * fQab;
        pRueckhaltRate[i] = (pKonzBecken[i] - c) * fQab;
        if (i < pSumFZulauf.size())
            pSumFZulauf[i] += dt * pFrachtZu[i];
        if (i < pSumFAblauf.size())
            pSumFAblauf[i] += dt * pFrachtAb[i];
        pRueckhalt[i] += dt * pRueckhaltRate[i];
        if (i < pSumFUeberlauf.size() && i < pFrachtUeb.size())
            pSumFUeberlauf[i] += dt * pFrachtUeb[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
        fSumWUeberlauf += dt * fWUeb;
    }
    // Outflow and overflow may have different targets, each getting its own loads and heat. Both
    // are served before FrachtInit runs.
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    if (pZielQueb)
        pZielQueb->setFracht(pFrachtUeb.data(), fWUeb);
    FrachtInit();
}

int CBodenSpeicher::CheckData(int code)
{
    // The base class's checks run, but their result is not passed on: the caller gets 1 in every
    // case.
    CVerdunstSickerBecken::CheckData(code);
    return 1;
}
