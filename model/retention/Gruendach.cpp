// The green roof: life cycle, the two layers, curves and the run.
#include "model/retention/Gruendach.h"

#include "model/catchment/AbflBildParamUndurch.h"
#include "model/flow/KnotenHilfen.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RetentionHilfen.h"

// Models a green roof as two stacked storages: an own vegetation layer, pBodenSpeicher, above a
// drainage layer that is the roof object itself. In each step the vegetation layer receives the
// whole inflow and runs first, and its seepage becomes the inflow of the drainage layer. Water
// evaporating from the drainage layer goes back up as capillary rise, so evaporation is counted in
// the vegetation layer alone and the error is balanced over both. Layer and optional surface stay
// out of the model's lists, which is why the roof must name, link, size and check them itself.
// Sizes have to be computed before the curves, which are built from them.
IMPLEMENT_SERIAL(CGruendach, CVerdunstBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CGruendach)

CDib* CGruendach::pBitmapEinzel = nullptr;
CDib* CGruendach::pBitmapGruppe = nullptr;
int CGruendach::iHostcodeDatei = -1;

namespace {

// Appended to the roof's name: a roof called Dach has a layer called Dach_GD. The constructors
// start with the prefix GD_ instead, until NameSchicht runs.
const char* const kEndungSchicht = "_GD";

} // namespace

// ---- Construction ----

void CGruendach::Konstruiere()
{
    fSumKapAufstieg = 0.0;
}

void CGruendach::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->GruendachListe)
        model->GruendachListe->AddTail(this);
    // The defaults come first. The qualified calls name the class whose version is meant, without
    // virtual dispatch.
    CGruendach::Init1();
    CBecken::InitKennlinien();
    CVerdunstBecken::InitKennlinien();
}

// The callers keep the result in pBodenSpeicher. Depth and overflow height are both 0.06, so a new
// layer overflows at its upper edge.
CBodenSpeicher* CGruendach::NeueSchicht(const UxString& name)
{
    auto* s = new CBodenSpeicher(pTarveloObjekt, name, 3);
    // Only the roof steps, checks and writes its layer.
    s->LoescheAusListe();
    s->fTiefe = 0.06;
    s->fUeberlaufhoehe = 0.06;
    s->fKfWert = 0.001;
    return s;
}

CGruendach::CGruendach() : TBodenTeil()
{
    Konstruiere();
    CGruendach::Init1();
    // A bare layer without model or name; this is the constructor that serialization needs to
    // create the object before its data is read.
    pBodenSpeicher = new CBodenSpeicher();
}

CGruendach::CGruendach(CTarveloObjekt* model, UxString name) : TBodenTeil(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
    pBodenSpeicher = NeueSchicht(UxString("GD_") + sName);
    fKfWertVS = 0.001;
}

CGruendach::CGruendach(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : TBodenTeil(model)
{
    Konstruiere();
    KonstruiereModell(model);
    // Unlike the other constructors, this one creates no layer itself before reading.
    // EinfuegeInListe, Neu and Kopiere make one if it is still absent.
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

CGruendach::CGruendach(CTarveloObjekt* model, CGruendach* quelle) : TBodenTeil(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    // The copy's own layer: a layer object is never shared.
    pBodenSpeicher = NeueSchicht(UxString("GD_") + sName);
    // Has to follow NeueSchicht, because the assignment copies layer values only when both roofs
    // already have a layer.
    operator=(quelle);
}

CGruendach::~CGruendach()
{
    // Without this the model's list would keep a pointer to a destroyed roof.
    if (pTarveloObjekt && pTarveloObjekt->GruendachListe)
        pTarveloObjekt->GruendachListe->remove(this);
}

void CGruendach::Init1()
{
    sTypName = UxString(2835u);
    sKurzName = UxString(4031u);
    iTyp = TYP_GRUENDACH;
    iImageID = 134;
    bDrosAuto = 1;
    GebDros = 0.1;
    // Only a starting value: while bDrosAuto is set, BerechneVolumenEtc replaces it by the value
    // derived from GebDros and the area.
    MaxDros = 0.0;
    fPorenanteil = 0.4;
    fSumKapAufstieg = 0.0;
    fKfWertVS = 0.001;
    iTypGruendach = 0;
    fFlaecheWB = 0.01;
    iEinheitFlaeche = 0;
    fTiefe = 0.06;
    fDauerstau = 0.04;
    fUeberlaufhoehe = 0.06;
    // The area defaults describe one roof and belong together: 10 by 10 gives 100 m², which is the
    // 0.01 ha in fFlaecheWB.
    fBeckenFlaeche = 100.0;
    fLaenge = fBreite = 10.0;
    fNBem = 0.2;
    // The three shares add up to 100.
    setWBProz(33.0, 67.0, 0.0);
    fReserviert1 = 50.0;
    fReserviert2 = 17.0;
    fSumZulauf = fSumAblauf = fSumUeberlauf = 0.0;
    bVerdunstung = 0;
}

// The layer's name follows the roof's only when this runs, so it is called again wherever curves
// are built or assigned.
void CGruendach::NameSchicht()
{
    if (!pBodenSpeicher)
        return;
    UxString name = sName + kEndungSchicht;
    pBodenSpeicher->setName(name);
}

// ---- Copying and lists ----

CVerdunstBecken& CGruendach::operator=(CVerdunstBecken* quelle)
{
    // Decides by the real type of the source, so a roof passed as a plain basin is still copied
    // with its layers. Any other basin, and null, goes to the base assignment.
    if (auto* g = dynamic_cast<CGruendach*>(quelle))
        return operator=(g);
    return CVerdunstBecken::operator=(quelle);
}

CGruendach& CGruendach::operator=(CGruendach* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fNBem = quelle->fNBem;
    fPorenanteil = quelle->fPorenanteil;
    bDrosAuto = quelle->bDrosAuto;
    GebDros = quelle->GebDros;
    MaxDros = quelle->MaxDros;
    fDauerstau = quelle->fDauerstau;
    fKfWertVS = quelle->fKfWertVS;
    if (pBodenSpeicher && quelle->pBodenSpeicher) {
        // Saved beforehand because the assignment brings the source's values into the layer, and
        // two roofs must not end up with layers of the same name.
        const UxString name = pBodenSpeicher->getName();
        *pBodenSpeicher = quelle->pBodenSpeicher;
        // The values are the source's, the layer and its links stay this roof's.
        UxString n = name;
        pBodenSpeicher->setName(n);
        pBodenSpeicher->setZiel(this);
        pBodenSpeicher->setZielQueb(this);
        pBodenSpeicher->setNameZiel(sName);
        pBodenSpeicher->setNameZielQueb(sName);
    }
    if (quelle->pOberflaeche) {
        // The surface is optional: it is created only when the source has one, and an existing
        // surface stays when the source has none.
        if (!pOberflaeche) {
            pOberflaeche = new CMRFlaeche(pTarveloObjekt, UxString("OF"));
            pOberflaeche->LoescheAusListe();
        }
        *pOberflaeche = quelle->pOberflaeche;
        // Linked to this roof's layer after the copy, so the surface does not drain into the
        // source's.
        pOberflaeche->setZiel(pBodenSpeicher);
    }
    iTypGruendach = quelle->iTypGruendach;
    iEinheitFlaeche = quelle->iEinheitFlaeche;
    fFlaecheWB = quelle->fFlaecheWB;
    // The qualified call goes straight to the base version; an unqualified one could dispatch back
    // to this class.
    CVerdunstBecken::operator=(static_cast<CVerdunstBecken*>(quelle));
    return *this;
}

void CGruendach::Kopiere(CObjekt* quelle)
{
    auto* g = dynamic_cast<CGruendach*>(quelle);
    if (!g)
        return;
    // Created before the assignment, which would otherwise skip the layer's values. A source that
    // is not a green roof changes nothing.
    if (!pBodenSpeicher)
        pBodenSpeicher = NeueSchicht(sName + kEndungSchicht);
    operator=(g);
}

void CGruendach::EinfuegeInListe(CTarveloObjekt* model)
{
    CVerdunstBecken::EinfuegeInListe(model);
    if (model && model->GruendachListe)
        model->GruendachListe->AddTail(this);
    // The layers belong to the roof: they learn the model but join none of its lists.
    if (!pBodenSpeicher)
        pBodenSpeicher = NeueSchicht(sName + kEndungSchicht);
    // Comes after the layer is ensured, so that a layer created just now learns the model too.
    TeileAnModell(model);
}

void CGruendach::LoescheAusListe()
{
    CVerdunstBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->GruendachListe)
        pTarveloObjekt->GruendachListe->remove(this);
}

void CGruendach::LoescheVerbindungen()
{
    CVerdunstBecken::LoescheVerbindungen();
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheVerbindungen();
    if (pOberflaeche)
        pOberflaeche->LoescheVerbindungen();
}

// ---- Set-up ----

void CGruendach::Init2()
{
    CVerdunstBecken::Init2();
    for (CObjekt* o : {static_cast<CObjekt*>(pBodenSpeicher), static_cast<CObjekt*>(pOberflaeche)}) {
        if (!o)
            continue;
        o->SetTarveloObjekt(pTarveloObjekt);
        o->Init2();
        // Last in the loop, so that a part which joined a list during its set-up does not stay
        // there and get stepped a second time by the model.
        o->LoescheAusListe();
    }
}

void CGruendach::Neu()
{
    CVerdunstBecken::Neu();
    if (!pBodenSpeicher)
        pBodenSpeicher = NeueSchicht(sName + kEndungSchicht);
    NameSchicht();
    pBodenSpeicher->Neu();
    // Named again because the layer's own Neu has run in between.
    NameSchicht();
    pBodenSpeicher->setNameZiel(sName);
    pBodenSpeicher->setNameZielQueb(sName);
    pBodenSpeicher->setZiel(this);
    pBodenSpeicher->setZielQueb(this);
    // The volumes come before the curves: this step also sets MaxDros, which the outflow curve
    // reads.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

void CGruendach::Zuordnen()
{
    if (pBodenSpeicher) {
        // What the vegetation layer cannot take runs off over the roof to where the roof
        // drains, past the drainage layer; what seeps through it fills the drainage layer.
        // Every model the container sets up, new or loaded, is linked so.
        pBodenSpeicher->setNameZiel(sNameZiel);
        // Both names point to the roof's target only while the layer resolves its links.
        // Afterwards setZiel turns the seepage back to the roof, and the overflow link keeps the
        // target found here.
        pBodenSpeicher->setNameZielQueb(sNameZiel);
        pBodenSpeicher->Zuordnen();
        pBodenSpeicher->setZiel(this);
        // The layer's record keeps the roof's name, as sizing it sets: the same record after
        // every set-up.
        pBodenSpeicher->setNameZiel(sName);
        pBodenSpeicher->setNameZielQueb(sName);
        // Taken over before the base class resolves its own links at the end, so both layers use
        // the same evaporation.
        setNameVerdunstung(pBodenSpeicher->getNameVerdunstung());
    }
    if (pOberflaeche) {
        pOberflaeche->Zuordnen();
        if (pBodenSpeicher) {
            pOberflaeche->setNameZiel(pBodenSpeicher->getName());
            pOberflaeche->setZiel(pBodenSpeicher);
        }
    }
    CVerdunstBecken::Zuordnen();
}

void CGruendach::BerechneVolumenEtc()
{
    if (pBodenSpeicher)
        pBodenSpeicher->BerechneVolumenEtc();
    if (bKLVolAuto) {
        // With automatic curves the volumes are plain depth times area: 0.06 on 100 m² gives 6.
        // Otherwise they are read from the volume curve at the same heights.
        fAusbauVolumen = fTiefe * fBeckenFlaeche;
        fSpeicherVolumen = fUeberlaufhoehe * fBeckenFlaeche;
    } else if (pKLVolumen) {
        fAusbauVolumen = pKLVolumen->AuswerteX(fTiefe);
        fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
    }
    if (pOberflaeche)
        pOberflaeche->setFlaeche(fBeckenFlaeche * 0.0001);
    if (pBodenSpeicher) {
        pBodenSpeicher->AnpassenAnGruendach(this);
        // The layer covers the roof's area as entered, whatever length and width say.
        pBodenSpeicher->setSickerflaeche(fBeckenFlaeche);
        // The automatic overflow limit grows with the area: 100 m² gives 0.003. A limit entered by
        // hand is left alone.
        if (pBodenSpeicher->bMaxQuebAuto)
            pBodenSpeicher->fMaxQuebBem = fBeckenFlaeche * 0.00003;
        // The second pass is needed because area and overflow limit have changed since the first
        // one at the top.
        pBodenSpeicher->BerechneVolumenEtc();
        pBodenSpeicher->setZiel(this);
    }
    if (bDrosAuto)
        BerechneMaxDrossel();
}

void CGruendach::BerechneMaxDrossel()
{
    // The throttle rate applies per hectare and the area is in m²: 0.1 on 100 m² gives 0.001.
    MaxDros = GebDros * fBeckenFlaeche * 0.0001;
}

double CGruendach::BerechneMaxUeberlauf()
{
    // In automatic mode the limit is the roof's area in hectares plus the reduced area draining to
    // it: 100 m² and 0.02 ha give 0.03. Otherwise the entered value is returned.
    if (bMaxQuebAuto)
        fMaxQuebBem = fBeckenFlaeche * 0.0001 + fFlaecheRed;
    return fMaxQuebBem;
}

void CGruendach::BerechneFlaechenOberhalb(UxString name)
{
    CVerdunstBecken::BerechneFlaechenOberhalb(name);
    // The roof's own area is added on top of the base result and before the values go to the
    // layer, so both layers carry the same total.
    fFlaecheRedRekursiv += fBeckenFlaeche * 0.0001;
    if (!pBodenSpeicher)
        return;
    pBodenSpeicher->setFlaeche(fFlaeche);
    pBodenSpeicher->setFlaecheRekursiv(fFlaecheRekursiv);
    pBodenSpeicher->setFlaecheRed(fFlaecheRed);
    pBodenSpeicher->setFlaecheRedRekursiv(fFlaecheRedRekursiv);
}

void CGruendach::SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall)
{
    // Calls CBecken directly; the layer gets the same period and interval, so the output of both
    // layers covers the same times.
    CBecken::SetAusgabeZeitraum(beginn, ende, mitteln, intervall);
    if (pBodenSpeicher)
        pBodenSpeicher->SetAusgabeZeitraum(beginn, ende, mitteln, intervall);
}

void CGruendach::SetAusgabe(int an)
{
    CBecken::SetAusgabe(an);
    if (pBodenSpeicher)
        pBodenSpeicher->SetAusgabe(an);
}

UxString CGruendach::BemessungsGrundlage()
{
    using knoten::Zahl;
    // Area in hectares, shown in m²: 0.01 becomes 100.0.
    return MeldungMit(IDS_GRUENDACH_GRUNDLAGE, {sName, Zahl("%.1f", fFlaecheWB * 10000.0), Zahl("%.1f", ProzVerd),
                                                 Zahl("%.1f", ProzVers), Zahl("%.1f", ProzQab)});
}

void CGruendach::LoescheErgebnisseVorDim()
{
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheErgebnisseVorDim();
}

// ---- Curves ----

void CGruendach::KennlinienAufbauen()
{
    NameSchicht();
    // The roof's fKfWertVS is the leading value and overwrites the layer's own before any curve is
    // built.
    if (pBodenSpeicher)
        pBodenSpeicher->setKfWert(fKfWertVS);
    CVerdunstBecken::KennlinienAufbauen();
    if (pBodenSpeicher) {
        // Repeats the sizing from BerechneVolumenEtc, because the layer's curves below are built
        // from these sizes and must match the roof's current area.
        pBodenSpeicher->AnpassenAnGruendach(this);
        pBodenSpeicher->setSickerflaeche(fBeckenFlaeche);
        if (pBodenSpeicher->bMaxQuebAuto)
            pBodenSpeicher->fMaxQuebBem = fBeckenFlaeche * 0.00003;
        pBodenSpeicher->BerechneVolumenEtc();
        pBodenSpeicher->setZiel(this);
        pBodenSpeicher->KennlinienAufbauen();
    }
    BerechneWasserflaeche();
}

void CGruendach::KennlinienZuordnen()
{
    CVerdunstBecken::KennlinienZuordnen();
    NameSchicht();
    if (pBodenSpeicher)
        pBodenSpeicher->KennlinienZuordnen();
}

void CGruendach::BerechneVolumenKennlinie()
{
    const double T = fTiefe;
    // Only the pores hold water: 0.4 of 100 m² at a depth of 0.06 gives 2.4 at the upper end.
    SetzeSteigendeKurve(pKLVolumen, {{0.0, 0.0}, {T, fPorenanteil * fBeckenFlaeche * T}});
}

void CGruendach::BerechneQabKennlinie()
{
    const double T = fTiefe;
    const double M = MaxDros;
    const double H = fDauerstau;
    // Nothing drains up to the permanent storage level. With H 0.04, T 0.06 and M 0.001 the points
    // are 0.04 with 0, 0.041 with 0.0005, 0.06 with 0.001, and the same value up to 0.12. The
    // 0.001 offset keeps the jump to half the throttle from being vertical. Without permanent
    // storage the curve starts at half the throttle.
    if (H > 0.0)
        SetzeSteigendeKurve(pKLQab, {{0.0, 0.0}, {H, 0.0}, {H + 0.001, 0.5 * M}, {T, M}, {2.0 * T, M}});
    else
        SetzeSteigendeKurve(pKLQab, {{0.0, 0.5 * M}, {T, M}, {2.0 * T, M}});
}

void CGruendach::BerechneQuebKennlinie()
{
    // Called first because it may replace fMaxQuebBem, which is the last point of the curve. With
    // a depth of 0.06 the overflow starts there and reaches the limit at 0.12.
    BerechneMaxUeberlauf();
    const double T = fTiefe;
    SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {T, 0.0}, {2.0 * T, fMaxQuebBem}});
}

void CGruendach::BerechneWasserflaeche()
{
    // The evaporating area grows evenly with the level: at half the depth, 0.03 of 0.06, half of
    // 100 m² counts.
    SetzeSteigendeKurve(pKLWasser, {{0.0, 0.0}, {fTiefe, fBeckenFlaeche}});
}

// ---- Step ----

void CGruendach::InitSimulation()
{
    fSumZulauf = fSumAblauf = fSumUeberlauf = fSumKapAufstieg = 0.0;
    TBodenTeil::InitSimulation();
}

// Limits the drainage layer's evaporation to what the vegetation layer has left of its potential
// in this step, so that layer must have run before. Without evaporation data or a water area curve
// the result is 0.
double CGruendach::BerechneVerdunstung()
{
    fVerdunstungSchritt = 0.0;
    if (!pVerdunstung || !pKLWasser)
        return 0.0;
    // Evaporation comes in mm: 2 mm over 50 m² of water area is 0.1 m³.
    const double e = pVerdunstung->getAktuelleVerdunstung() * 0.001;
    const double offen = pKLWasser->AuswerteX(fWasserstand) * e;
    double rest = offen;
    if (pBodenSpeicher)
        rest = pBodenSpeicher->getPotVerdunstung() - pBodenSpeicher->getVerdunstungSchritt();
    if (rest < 0.0)
        rest = 0.0;
    // The smaller value wins: with 0.1 possible from the area, and 0.2 potential of which the
    // layer took 0.15, 0.05 remains.
    fVerdunstungSchritt = offen < rest ? offen : rest;
    return fVerdunstungSchritt;
}

void CGruendach::Abfluss()
{
    PruefeSchrittKennlinien();

    if (pBodenSpeicher) {
        const double q = fQzu;
        // Cleared before the layer runs, because its seepage is delivered into this inflow; the
        // original water would otherwise count twice.
        fQzu = 0.0;
        pBodenSpeicher->setQzu(q);
        // Empty when no pollutants are carried. The load is handed over before FrachtInit, so it
        // travels with the water through the vegetation layer.
        if (!pFrachtZu.empty()) {
            pBodenSpeicher->setFracht(pFrachtZu.data(), fWzu);
            FrachtInit();
        }
        // Its drainage and overflow come back as this layer's inflow.
        pBodenSpeicher->Abfluss();
    }
    CVerdunstBecken::Abfluss();
}

double CGruendach::EntnehmeVerdunstung()
{
    const double e = CVerdunstBecken::EntnehmeVerdunstung();
    // The volume taken in the step is turned into a rate: 0.3 in a step of 300 gives 0.001. The
    // layer holds it as rise still under way, which Fehler takes into account.
    if (pBodenSpeicher)
        pBodenSpeicher->setKapillarerAufstieg(e / Zeitschritt());
    return e;
}

void CGruendach::BilanzSchritt(bool gefuellt, double h)
{
    if (!pBeckenBilanz)
        return;
    // Water up to the permanent storage level is normal and counts as no event: with 0.04, a level
    // of 0.05 is recorded and 0.04 ends a running event.
    if (gefuellt && h > fDauerstau)
        BilanzEinstau();
    else
        pBeckenBilanz->EinstauEnde(iKriterium);
}

void CGruendach::SummiereSchritt(double verdunstung, double)
{
    // Water leaving the drainage layer is booked as capillary rise, not as evaporation, because it
    // evaporates through the vegetation layer.
    fSumKapAufstieg += verdunstung;
    fVerdunstungSchritt = verdunstung;
}

void CGruendach::Fehler()
{
    if (!pBodenSpeicher) {
        CVerdunstBecken::Fehler();
        return;
    }
    CBodenSpeicher* s = pBodenSpeicher;
    // Balances both layers as one body. With a layer start of 1, inflow 100, outflow 60, overflow
    // 5, evaporation 30 and a layer end of 5, 1 is left. If the drainage layer went from 0 to 0.5
    // and 0.5 is still rising, the error is 0.
    double fehler = s->getAnfangsVolumen() + s->getSumQzu() - fSumAblauf - fSumUeberlauf - s->getSumVerdunstung() -
                    s->getEndVolumen();
    // Overflow delivered to the roof is already part of the roof's own sums; only overflow that
    // goes elsewhere has left the body and is subtracted.
    if (s->getZielQueb() != this)
        fehler -= s->getSumUeberlauf();
    // The drainage layer's own start, and the last step's rise still on its way up.
    fehler += fAnfangsVolumen - fVolumen - s->getKapillarAktuell() * Zeitschritt();
    fFehlerAbs = fehler;
    // Related to the layer's inflow, the only water entering from outside; without inflow the
    // relative error is 0.
    fFehlerProz = s->getSumQzu() > 0.0 ? fFehlerAbs / s->getSumQzu() : 0.0;
}

void CGruendach::LoescheErgebnisse()
{
    TBodenTeil::LoescheErgebnisse();
    fSumKapAufstieg = 0.0;
}

double CGruendach::getSumVerdunstung()
{
    // The drainage layer's share has gone up as rise and would be counted twice if it were added
    // here.
    return pBodenSpeicher ? pBodenSpeicher->getSumVerdunstung() : 0.0;
}

// ---- Check ----

int CGruendach::CheckData(int code)
{
    // Problems are reported by throwing CFehler, so 1 is returned only when the checks have
    // passed.
    CVerdunstBecken::CheckData(code);
    if (!pBodenSpeicher)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5062u, sName);
    pBodenSpeicher->CheckData(code);
    // Files older than version 3.6 must bring a surface; for newer ones it is neither required nor
    // checked.
    if (fVersionsNummerDatei_g < 3.6) {
        if (!pOberflaeche)
            throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5118u, sName);
        pOberflaeche->CheckData(code);
    }
    return 1;
}

void CGruendach::KodeFelder(std::vector<SKodeFeld>& felder)
{
    TBodenTeil<CVerdunstBecken>::KodeFelder(felder);
    // The entries hold the addresses of this roof's members, so the list must not be used after
    // the roof is gone.
    felder.push_back({"iTypGruendach", &iTypGruendach, 0, 1});
    felder.push_back({"iEinheitFlaeche", &iEinheitFlaeche, 0, 1});
}
