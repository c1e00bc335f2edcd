// The area infiltration: life cycle, curves, links, the run and the design.
#include "model/infiltration/FlaechenVersickerung.h"

#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/retention/MRFlaeche.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Derives storage volume, joint area, infiltration rate and curves from an area in hectares, and
// computes the area a design rain requires. BerechneVolumenEtc has to run after a change of area,
// depth, joints or kf, because curves, surface and soil storage take over its results. In a run,
// infiltrated water is handed to the owned soil storage before SchrittEnde clears the flows.
// Entwurf calculates the design without changing the element's fields: Vordimensionierung stores
// the result, BemessungsFehler only reports on it, and WertAnpassen makes it the element's area.
IMPLEMENT_SERIAL(CFlaechenVersickerung, CSickerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CFlaechenVersickerung)

CDib* CFlaechenVersickerung::pBitmapEinzel = nullptr;
CDib* CFlaechenVersickerung::pBitmapGruppe = nullptr;

namespace {

// Builds the soil storage's name from the element's, so "F1" owns "BS_F1". Neu and
// KennlinienAufbauen both use it, which keeps the two names in step.
UxString BodenName(const UxString& name)
{
    return UxString("BS_") + name;
}

} // namespace

// ---- Construction ----

void CFlaechenVersickerung::Konstruiere()
{
    fFugenanteil = 10.0;
    fFlaecheErf = 0.0;
    iTypAnzeige = 0;
}

// The part shared by the three constructors that get a model: enter the list if there is one, then
// set the presets. Reading or copying must come later, or Init1 would undo it.
void CFlaechenVersickerung::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->FlaechenVersickerungListe)
        model->FlaechenVersickerungListe->AddTail(this);
    CFlaechenVersickerung::Init1();
}

// Serialization creates objects through this constructor, so it works without a model and enters
// no list.
CFlaechenVersickerung::CFlaechenVersickerung() : TBodenTeil()
{
    Konstruiere();
    CFlaechenVersickerung::Init1();
    NeuerBodenSpeicher(2);
}

CFlaechenVersickerung::CFlaechenVersickerung(CTarveloObjekt* model, UxString name) : TBodenTeil(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
    NeuerBodenSpeicher(2);
    InitFelder();
    CSickerBecken::InitKennlinien();
}

CFlaechenVersickerung::CFlaechenVersickerung(CTarveloObjekt* model, CFlaechenVersickerung* quelle)
    : TBodenTeil(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    // The soil storage is created before the assignment so that the copied parts have a storage to
    // go to; Kopiere takes the same care.
    NeuerBodenSpeicher(2);
    operator=(quelle);
    CSickerBecken::InitKennlinien();
}

CFlaechenVersickerung::CFlaechenVersickerung(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : TBodenTeil(model)
{
    Konstruiere();
    KonstruiereModell(model);
    // The curves exist before the record is read. Unlike the other constructors, this one creates
    // no soil storage itself, which is one reason why the methods below test pBodenSpeicher.
    CSickerBecken::InitKennlinien();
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

CFlaechenVersickerung::~CFlaechenVersickerung()
{
    if (pTarveloObjekt && pTarveloObjekt->FlaechenVersickerungListe)
        pTarveloObjekt->FlaechenVersickerungListe->remove(this);
}

void CFlaechenVersickerung::Init1()
{
    sTypName = UxString(2831u);
    sKurzName = UxString(4028u);
    iTyp = TYP_FLAECHENVERSICKERUNG;
    iImageID = 135;
    // The sub-elements are the constructors' to clear: a second Init1 must not lose them.
    iTypAnzeige = 0;
    fFugenanteil = 10.0;
    fFlaecheErf = 0.0;
    // Depth and overflow level are equal, as BerechneVolumenEtc will enforce. With the area of
    // 0.01 ha (100 m²) the presets hold 0.5 m³.
    fTiefe = 0.005;
    fUeberlaufhoehe = 0.005;
    fBeckenFlaeche = 0.01;
    fQueb = 0.0;
    fMaxQuebBem = 0.0;
    bMaxQuebAuto = 1;
    fNBem = 0.2;
    fDauerMass = 15.0;
    fKfWert = 1e-4;
    fSickerRate = 0.0;
    sNameBodenKlasse = UxString(3032u);
    // The three shares add up to 100 (3 + 33 + 64), and the reserved pair adds up to ProzQab (0 +
    // 3).
    ProzQab = 3.0;
    ProzVerd = 33.0;
    ProzVers = 64.0;
    fReserviert1 = 0.0;
    fReserviert2 = 3.0;
    LoescheErgebnisse();
}

void CFlaechenVersickerung::Init2()
{
    CSickerBecken::Init2();
    InitTeile2();
}

void CFlaechenVersickerung::Neu()
{
    CSickerBecken::Neu();
    if (pBodenSpeicher) {
        // The storage is renamed after its own Neu, so that a name set there does not survive.
        pBodenSpeicher->Neu();
        UxString name = BodenName(sName);
        pBodenSpeicher->Umbenennen(name);
    }
    if (pOberflaeche)
        pOberflaeche->NeueWerte(1);
    // The order matters: this call sets the overflow level, which the curves built next use as
    // their upper end.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

// ---- Copying and lists ----

CSickerBecken& CFlaechenVersickerung::operator=(CSickerBecken* quelle)
{
    // A source of another type, or null, fails the cast and is left to the basin's assignment.
    if (auto* f = dynamic_cast<CFlaechenVersickerung*>(quelle))
        return operator=(f);
    return CSickerBecken::operator=(quelle);
}

CFlaechenVersickerung& CFlaechenVersickerung::operator=(CFlaechenVersickerung* quelle)
{
    // Null and self-assignment leave the element untouched.
    if (!quelle || quelle == this)
        return *this;
    fBeckenFlaeche = quelle->fBeckenFlaeche;
    fFugenanteil = quelle->fFugenanteil;
    fKfWert = quelle->fKfWert;
    fFlaecheErf = quelle->fFlaecheErf;
    fSickerRate = quelle->fSickerRate;
    iTypAnzeige = quelle->iTypAnzeige;
    sNameBodenKlasse = quelle->sNameBodenKlasse;
    KopiereTeile(*quelle);
    CSickerBecken::operator=(static_cast<CSickerBecken*>(quelle));
    // The basin's assignment takes the source's area as m² of length and width; ours is ha.
    fBeckenFlaeche = quelle->fBeckenFlaeche;
    return *this;
}

void CFlaechenVersickerung::Kopiere(CObjekt* quelle)
{
    if (!quelle || !quelle->IsKindOf(GetRuntimeClass()))
        return;
    // The target needs a soil storage of its own before the assignment copies the parts.
    if (!pBodenSpeicher)
        SetzeBodenSpeicher(new CBodenSpeicher());
    operator=(static_cast<CFlaechenVersickerung*>(quelle));
}

void CFlaechenVersickerung::EinfuegeInListe(CTarveloObjekt* model)
{
    CSickerBecken::EinfuegeInListe(model);
    if (model && model->FlaechenVersickerungListe)
        model->FlaechenVersickerungListe->AddTail(this);
    // An element that arrives without a soil storage gets one here, before its parts are attached
    // to the model.
    if (!pBodenSpeicher)
        SetzeBodenSpeicher(new CBodenSpeicher());
    // Owned, not listed: see the swale.
    TeileAnModell(model);
}

void CFlaechenVersickerung::LoescheAusListe()
{
    CSickerBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->FlaechenVersickerungListe)
        pTarveloObjekt->FlaechenVersickerungListe->remove(this);
    // The owned parts are taken out along with the element, so that no list goes on pointing to
    // parts of an element that has left.
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheAusListe();
    if (pOberflaeche)
        pOberflaeche->LoescheAusListe();
}

// ---- Curves ----

void CFlaechenVersickerung::BerechneVolumenEtc()
{
    // The surface overflows as soon as it is full. The overflow level is therefore derived, and a
    // different value entered for it is overwritten here.
    fUeberlaufhoehe = fTiefe;
    // Hectares times 10000 give m², so 0.005 m on 0.01 ha hold 0.5 m³. With an entered curve the
    // volume is read off at the full depth instead; without any curve the old value stays.
    if (bKLVolAuto)
        fSpeicherVolumen = fTiefe * fBeckenFlaeche * 10000.0;
    else if (pKLVolumen)
        fSpeicherVolumen = pKLVolumen->AuswerteX(fTiefe);
    // The factor 100 is 10000 m² per ha divided by 100 percent: 10 % joints on 0.01 ha are 10 m².
    // At kf 1e-4 the rate below becomes 0.001 m³/s.
    if (bKLSickAuto)
        fSickerFlaeche = fFugenanteil * fBeckenFlaeche * 100.0;
    else if (pKLSicker)
        fSickerFlaeche = std::max(0.0, pKLSicker->getMaxWert()); // an empty curve has none
    if (pOberflaeche)
        pOberflaeche->setFlaeche(fBeckenFlaeche);
    // The rate is the saturated capacity; the outflow curve infiltrates at half of it.
    fSickerRate = fSickerFlaeche * fKfWert;
    // The soil storage adapts itself to this element, so it comes last, when area, volume and rate
    // are final.
    if (pBodenSpeicher)
        pBodenSpeicher->AnpassenAnFV(this);
}

void CFlaechenVersickerung::BerechneVolumenKennlinie()
{
    if (!pKLVolumen)
        return;
    const double H = fUeberlaufhoehe;
    // The area does not change with depth, so the volume grows in a straight line and two points
    // are enough.
    double x[2] = {0.0, H}, y[2] = {0.0, fBeckenFlaeche * H * 10000.0};
    pKLVolumen->UebertrageFeld(2, x, y);
}

void CFlaechenVersickerung::BerechneSickerKennlinie()
{
    // The joint area is updated even when there is no curve to fill.
    fSickerFlaeche = fFugenanteil * fBeckenFlaeche * 100.0;
    if (!pKLSicker)
        return;
    // The same area at both ends means that the joints infiltrate over their full area at any
    // level.
    double x[2] = {0.0, fUeberlaufhoehe}, y[2] = {fSickerFlaeche, fSickerFlaeche};
    pKLSicker->UebertrageFeld(2, x, y);
}

double CFlaechenVersickerung::BerechneMaxUeberlauf()
{
    // The areas upstream are gathered anew first, because getFlaecheRed is read right after.
    BerechneFlaechenOberhalb(sName);
    // The limit is one flow unit per hectare of own and connected area: 0.01 ha plus 0.5 ha give
    // 0.51. An entered limit stays as it is.
    if (bMaxQuebAuto)
        fMaxQuebBem = fBeckenFlaeche + getFlaecheRed();
    return fMaxQuebBem;
}

void CFlaechenVersickerung::BerechneQuebKennlinie()
{
    BerechneMaxUeberlauf();
    if (!pKLQueb)
        return;
    const double H = fUeberlaufhoehe;
    const double Q = fMaxQuebBem;
    // No overflow up to H, then a rise to the full flow within 0.1 m, then a flat end. For H =
    // 0.005 the levels are 0, 0.005, 0.105 and 0.11. The ramp avoids a jump in the curve at H.
    double x[4] = {0.0, H, H + 0.1, 2.0 * H + 0.1}, y[4] = {0.0, 0.0, Q, Q};
    pKLQueb->UebertrageFeld(4, x, y);
}

void CFlaechenVersickerung::KennlinienAufbauen()
{
    if (pBodenSpeicher)
        {
        // The name is renewed on each build, so the storage follows an element that was renamed in
        // the meantime.
        UxString name = BodenName(sName);
        pBodenSpeicher->setName(name);
    }
    CSickerBecken::KennlinienAufbauen();
    if (!pBodenSpeicher)
        return;
    // The storage takes over this element's dimensions before it builds its own curves from them.
    pBodenSpeicher->AnpassenAnFV(this);
    pBodenSpeicher->KennlinienAufbauen();
}

void CFlaechenVersickerung::KennlinienZuordnen()
{
    CSickerBecken::KennlinienZuordnen();
    BodenKennlinienZuordnen();
}

// ---- Links ----

void CFlaechenVersickerung::Zuordnen()
{
    CSickerBecken::Zuordnen();
    OrdneTeileZu();
}

void CFlaechenVersickerung::setNameZiel(UxString name)
{
    CAbfluss::setNameZiel(name);
    // The soil storage drains to the same target, so it has to learn of a new name as well.
    BodenZiel(name);
}

void CFlaechenVersickerung::setNameZielQueb(UxString name)
{
    CBecken::setNameZielQueb(name);
    // A changed overflow name makes the soil storage resolve its links again.
    if (pBodenSpeicher)
        pBodenSpeicher->Zuordnen();
}

// ---- Run ----

void CFlaechenVersickerung::BilanzSchritt(bool gefuellt, double)
{
    // Without a balance object there are no surcharge events to keep.
    if (!pBeckenBilanz)
        return;
    if (gefuellt)
        BilanzEinstau();
    else
        pBeckenBilanz->EinstauEnde(2);
}

void CFlaechenVersickerung::GibAbflussWeiter()
{
    // Without a soil storage the infiltration leaves the model.
    GibAbflussAnBoden(false);
}

void CFlaechenVersickerung::SchrittEnde()
{
    // The volume is kept as the starting point of the next step. The flows may be cleared only
    // here, after they have been passed on.
    fVolumenAlt = fVolumen;
    fQueb = 0.0;
    fQzu = 0.0;
    fQab = 0.0;
}

void CFlaechenVersickerung::Fracht()
{
    FrachtAnBoden(pBodenSpeicher);
}

void CFlaechenVersickerung::LoescheErgebnisseLZS()
{
    CSickerBecken::LoescheErgebnisseLZS();
    LoescheTeileLZS();
}

CBecken::SGroesse CFlaechenVersickerung::GetGroesse()
{
    // NAN marks the sizes this element does not have; the area is converted, so 0.01 ha is given
    // as 100 m².
    return {NAN, NAN, NAN, fBeckenFlaeche * 10000.0};
}

int CFlaechenVersickerung::IstZuKlein()
{
    // Needs a valid design. The margin of 0.005 m² absorbs rounding: for 100 m², a required
    // 100.004 still fits and 100.006 does not.
    return bVordimGueltig && fFlaecheErf > fBeckenFlaeche * 10000.0 + 0.005 ? 1 : 0;
}

void CFlaechenVersickerung::LoescheErgebnisseVorDim()
{
    // The rain duration is an input, not a result, so it is saved across the base's clearing and
    // put back.
    const double D = fDauerMass;
    CSickerBecken::LoescheErgebnisseVorDim();
    fDauerMass = D;
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheErgebnisseVorDim();
}

double CFlaechenVersickerung::getSumVerdunstung()
{
    return pBodenSpeicher ? pBodenSpeicher->getVerdunstVolumen() : 0.0;
}

// ---- Design ----

CBemessungsregen* CFlaechenVersickerung::BemessungsRegen() const
{
    // Gives null without a model. Regenspende then returns 0 and StatistikModus false, so callers
    // need no test before using them.
    return pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
}

double CFlaechenVersickerung::Regenspende(CBemessungsregen* regen, double dauer)
{
    return regen ? regen->GetRegenspende(dauer, fNBem) : 0.0;
}

bool CFlaechenVersickerung::StatistikModus(CBemessungsregen* regen) const
{
    return regen && regen->GetRegenTyp() == BR_STATISTIK;
}

void CFlaechenVersickerung::Versagt()
{
    // Clearing the result keeps WertAnpassen from adopting the area of an earlier design, since it
    // ignores a value of 0.
    fFlaecheErf = 0.0;
    // A warning: the design run shows it and goes on with the next element.
    throw CFehler(0, FEHLER_WARNUNG, 5505u, sName);
}

CFlaechenVersickerung::SEntwurf CFlaechenVersickerung::Entwurf()
{
    SEntwurf e;
    CBemessungsregen* regen = BemessungsRegen();
    if (StatistikModus(regen) && regen)
        regen->StarkregenStatistik();
    // Any of these at zero makes a design impossible. bMitSpende is still false then, which tells
    // the caller that no rain was looked up.
    if (fKfWert == 0.0 || fDauerMass == 0.0 || fFugenanteil == 0.0)
        return e;
    e.fSpende = Regenspende(regen, fDauerMass);
    e.bMitSpende = true;
    // Joints that cannot take the rain also make the denominator zero or negative; test
    // before dividing.
    const double leistung = fFugenanteil * fKfWert * 50000.0;
    // The factor 50000 in the capacity combines half the kf value, percent to fraction, 10000 m²
    // per ha and 1000 l per m³. 10 % joints at kf 1e-4 take 50 l/(s·ha), so a rain of 50 or more
    // ends the design here.
    if (leistung <= e.fSpende)
        return e;
    const double Au = (getFlaecheRed() + getFlaecheRedIndirekt()) * 10000.0;
    // Follows from inflow equals infiltration, where rain falls on Au and on the area itself. With
    // capacity 50, rain 20 and Au 300 m² the result is 300 / (2.5 - 1) = 200 m²; both sides are
    // then 1 l/s.
    const double a = Au / (leistung / e.fSpende - 1.0);
    // Written as a negation so that NaN is rejected together with negative values.
    if (!(a >= 0.0))
        return e;
    // With nothing draining into it the formula would give 0, although the surface copes with its
    // own rain; its present area is taken as the answer.
    e.fFlaeche = Au < 1e-6 ? fBeckenFlaeche * 10000.0 : a;
    e.bGelungen = true;
    return e;
}

void CFlaechenVersickerung::Vordimensionierung()
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    const SEntwurf e = Entwurf();
    // The rain is stored even if the design fails, so it can still be shown.
    if (e.bMitSpende)
        fRegenspendeMass = e.fSpende;
    // Versagt throws, so the lines that mark the design as valid are reached after a success only.
    if (!e.bGelungen)
        Versagt();
    fFlaecheErf = e.fFlaeche;
    bVordimGueltig = 1;
    MerkeEntwurf();
    if (pTarveloObjekt)
        pTarveloObjekt->bVordimensioniert = 1;
}

UxString CFlaechenVersickerung::BemessungsErgebnis()
{
    return MeldungMit(IDS_FV_ERGEBNIS, {sName, knoten::Zahl("%.1f", fFlaecheErf)});
}

void CFlaechenVersickerung::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CSickerBecken::EntwurfsEingaben(e);
    // Its own area counts only where nothing drains into it; D is the user's.
    e.push_back({"Fl\xe4" "che", fBeckenFlaeche});
    // Entwurf reads both the joint share and the duration, so a design depends on them as much as
    // on the area.
    e.push_back({"Fugenanteil", fFugenanteil});
    e.push_back({"Regendauer", fDauerMass});
}

std::vector<UxString> CFlaechenVersickerung::BemessungsFehler()
{
    if (!BemessungsRegen())
        return {MeldungMitName(IDS_KEIN_BEMESSUNGSREGEN)};
    SEntwurf e;
    // Evaluating the rain may throw; here the error becomes a text in the list instead of leaving
    // the method.
    try {
        e = Entwurf();
    } catch (CFehler& f) {
        return {UxString(f.getText())};
    }
    // Tested before bGelungen, because a rain of 0 gives a required area of 0 or more and would
    // pass as a success. An empty list at the end means no fault.
    if (e.bMitSpende && !(std::isfinite(e.fSpende) && e.fSpende > 0.0))
        return {MeldungMitName(IDS_KEINE_REGENSPENDE)};
    if (!e.bGelungen)
        return {MeldungMitName(5505u)};
    return {};
}

int CFlaechenVersickerung::EStauVerh(double* dauern, double* flaechen, double* spenden)
{
    // All three buffers are required; 0 tells the caller that there is nothing to draw.
    if (!dauern || !flaechen || !spenden)
        return 0;
    const double A = fBeckenFlaeche * 10000.0;
    const double Au = (getFlaecheRed() + getFlaecheRedIndirekt()) * 10000.0;
    CBemessungsregen* regen = BemessungsRegen();
    const bool statistik = StatistikModus(regen);
    if (statistik && regen)
        regen->StarkregenStatistik();
    // Statistics cover durations from 10 to 720 in 72 steps, other rains from 5 to 150 in 30
    // steps. The buffers must hold at least 72 values.
    const double schritt = statistik ? 10.0 : 5.0;
    const int anzahl = statistik ? 72 : 30;
    const double leistung = fFugenanteil * fKfWert * 50000.0;
    for (int i = 1; i <= anzahl; ++i) {
        const double D = i * schritt;
        const double r = Regenspende(regen, D);
        double a = 0.0;
        // When the joints cannot take the rain no area would be enough, so the present area is
        // drawn. Equality goes the same way, since the formula would divide by zero.
        if (leistung < r)
            a = A;
        else if (leistung > r)
            a = Au / (leistung / r - 1.0);
        else
            a = A;
        // Turns NaN and negative results into 0 so that the chart gets plain numbers.
        if (!(a > 0.0))
            a = 0.0;
        dauern[i - 1] = D;
        flaechen[i - 1] = a;
        spenden[i - 1] = r;
    }
    return anzahl;
}

double CFlaechenVersickerung::WertAnpassen(int)
{
    return fFlaecheErf;
}

void CFlaechenVersickerung::WertAnpassen(int iModus, int)
{
    // Mode 0 adopts the design over any area, mode 1 only fills in an area that is still 0, and
    // other modes do nothing.
    if (iModus != 0 && iModus != 1)
        return;
    if (iModus == 1 && fBeckenFlaeche != 0.0)
        return;
    // A failed design leaves the area as it is.
    if (!(fFlaecheErf > 0.0) || !std::isfinite(fFlaecheErf))
        return;
    // The result is in m² and the field in ha: 200 m² become 0.02. Volume, joint area and soil
    // storage depend on it and are derived again at once.
    fBeckenFlaeche = fFlaecheErf * 0.0001;
    BerechneVolumenEtc();
}

void CFlaechenVersickerung::KodeFelder(std::vector<SKodeFeld>& felder)
{
    TBodenTeil<CSickerBecken>::KodeFelder(felder);
    // The permitted range 0 to 1 covers the two display units, m² and ha.
    felder.push_back({"TYPANZ", &iTypAnzeige, 0, 1});
}

bool CFlaechenVersickerung::SeitenBereich(const CBecken* teil, int i, SBereich& b) const
{
    // Only the element itself and its dimension 3 have a range here, the same index that
    // AngepassteAbmessung names.
    if (teil != this || i != 3)
        return false;
    // The page checks the figure it shows: m² or ha.
    const double m2 = iTypAnzeige == 0 ? 1.0 : 10000.0;
    b = {0.0, 999999.0 * m2, 0.0, 10000.0 * m2, true};
    return true;
}
