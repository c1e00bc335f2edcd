// The swale: life cycle, geometry and curves, links and the run.
#include "model/infiltration/Mulde.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/VolumenFunktionen.h"
#include "model/retention/MRFlaeche.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CMulde, CVerdunstSickerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CMulde)

CDib* CMulde::pBitmapEinzel = nullptr;
CDib* CMulde::pBitmapGruppe = nullptr;

namespace {

// The pit volume; a pit whose slopes cross above the bottom keeps the plain formula's value,
// so that a geometry being edited never stops a load or a redraw.
double Prisma(double a, double b, double h, double m)
{
    // Validity is tested first, so fPrismatoidVolumen is called just for pits whose slopes do not
    // cross above the bottom.
    if (fPrismatoidSohleGueltig(a, b, h, m))
        return fPrismatoidVolumen(a, b, h, m);
    // Both opposite sides lean in by h·m, so t is what a length or width loses between top and
    // bottom.
    const double t = 2.0 * h * m;
    // This is the prismatoid rule with top, middle and bottom areas multiplied out. For a = 10, b
    // = 2.5, h = 0.3, m = 2.5: t = 1.5 and 0.05 · (27 · 1 + 28.5 · 2.5) = 4.9125 m³.
    return h / 6.0 * ((3.0 * a - 2.0 * t) * (b - t) + (3.0 * a - t) * b);
}

} // namespace

// ---- Construction ----

void CMulde::Konstruiere()
{
    // Gives the geometry fields defined values before anything computes with them; Init1 then
    // overwrites the slope and the ratio.
    fPrismaVolumen = 0.0;
    fAsAred = 0.1;
    fNeigung = 2.0;
    fSohlLaenge = fSohlBreite = fSohlFlaeche = 0.0;
}

// Without a model the swale enters no list but still gets its defaults. Init1 resets dimensions
// and results, so this has to run before any record or source is read in.
void CMulde::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->MuldeListe)
        model->MuldeListe->AddTail(this);
    CMulde::Init1();
}

CMulde::CMulde() : TBodenTeil()
{
    Konstruiere();
    CMulde::Init1();
    NeuerBodenSpeicher(1);
}

// Leaves pBodenSpeicher unset and raises the flag, which keeps EinfuegeInListe from making a
// storage that the record would replace.
CMulde::CMulde(TeilAusSatz) : TBodenTeil()
{
    Konstruiere();
    CMulde::Init1();
    bBodenAusSatz = true;
}

// Closes the deferred construction: the flag is lowered in either case, and a storage is made just
// where the record brought none.
void CMulde::TeilOhneSatz()
{
    bBodenAusSatz = false;
    if (!pBodenSpeicher) {
        SetzeBodenSpeicher(new CBodenSpeicher());
        pBodenSpeicher->SetTarveloObjekt(pTarveloObjekt);
    }
}

CMulde::CMulde(CTarveloObjekt* model, UxString name) : TBodenTeil(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
    NeuerBodenSpeicher(1);
    InitFelder();
    CVerdunstSickerBecken::InitKennlinien();
}

CMulde::CMulde(CTarveloObjekt* model, CMulde* quelle) : TBodenTeil(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    NeuerBodenSpeicher(1);
    // The soil storage already exists at this point. A null source makes the assignment return at
    // once, and the swale keeps the defaults of Init1.
    operator=(quelle);
    CVerdunstSickerBecken::InitKennlinien();
}

CMulde::CMulde(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : TBodenTeil(model)
{
    Konstruiere();
    KonstruiereModell(model);
    CVerdunstSickerBecken::InitKennlinien();
    // Taken before reading, because the record can change sName; a storage made afterwards still
    // gets the name it would have had earlier.
    const UxString name = sName;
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
    // The record brings its soil storage. One that fails early, or a ZUZER record, has the
    // storage made as before the record was read: made first, it would only be replaced.
    if (!pBodenSpeicher)
        NeuerBodenSpeicher(1, name);
}

CMulde::CMulde(CTarveloObjekt* model, UxFortranInput& in) : TBodenTeil(model)
{
    Konstruiere();
    KonstruiereModell(model);
    NeuerBodenSpeicher(1);
    LeseFortranObjekt(in);
}

CMulde::~CMulde()
{
    if (pTarveloObjekt && pTarveloObjekt->MuldeListe)
        pTarveloObjekt->MuldeListe->remove(this);
}

void CMulde::LoescheOberflaecheAusListe()
{
    if (pOberflaeche)
        pOberflaeche->LoescheAusListe();
}

// Sets the defaults, two of them equal to the depth or not depending on the basis. Without Pelvar
// the slopes take 2 · 0.3 · 2.5 = 1.5 m off each side, leaving a bottom of 8.5 by 1.0 m; with it,
// 1.2 m, leaving 8.8 by 0.8 m.
void CMulde::Init1()
{
    const bool pelvar = CTarveloObjekt::IsPelvarBasis() != 0;
    sTypName = UxString(2851u);
    sKurzName = UxString(4048u);
    iTyp = TYP_MULDE;
    iImageID = 128;
    sEigentuemer = UxString(2851u);
    fLaenge = 10.0;
    fBreite = pelvar ? 2.0 : 2.5;
    fTiefe = 0.3;
    fUeberlaufhoehe = pelvar ? 0.3 : 0.25;
    fNeigung = pelvar ? 2.0 : 2.5;
    fMaxQuebBem = 0.0;
    bMaxQuebAuto = 1;
    fNBem = 1.0;
    fKfWert = 1e-5;
    sNameBodenKlasse = UxString(3031u);
    fAsAred = 0.1;
    // The swale-trench design reads it even when the swale's own design ended early.
    fPrismaVolumen = 0.0;
    ProzQab = 0.0;
    ProzVerd = 14.0;
    ProzVers = 86.0;
    fReserviert1 = 0.0;
    fReserviert2 = 0.0;
    // Has to follow the dimensions, slope and kf above, since areas, volumes and infiltration rate
    // are derived from them.
    BerechneVolumenEtc();
    LoescheErgebnisse();
}

void CMulde::Init2()
{
    // On this basis the swale fills to its rim: the overflow height follows the depth, whatever
    // was entered or read, before the base class initialises.
    if (CTarveloObjekt::IsPelvarBasis())
        fUeberlaufhoehe = fTiefe;
    CVerdunstSickerBecken::Init2();
    InitTeile2();
}

void CMulde::Neu()
{
    CVerdunstSickerBecken::Neu();
    if (pBodenSpeicher) {
        pBodenSpeicher->Neu();
        // The storage is named after its swale, so "M1" gives "BS_M1". KennlinienAufbauen builds
        // the same name, and the two must stay alike.
        UxString name = UxString("BS_") + sName;
        pBodenSpeicher->Umbenennen(name);
    }
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

// ---- Copying and lists ----

CVerdunstSickerBecken& CMulde::operator=(CVerdunstSickerBecken* quelle)
{
    // A source that is a swale takes the full copy; any other basin, or null, goes to the base
    // class, which knows nothing of slope or soil storage.
    if (auto* m = dynamic_cast<CMulde*>(quelle))
        return operator=(m);
    return CVerdunstSickerBecken::operator=(quelle);
}

CMulde& CMulde::operator=(CMulde* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fNeigung = quelle->fNeigung;
    // The design page shows and takes the ratio As/Ared: the sheet's working copy and its
    // copy back carry it.
    fAsAred = quelle->fAsAred;
    KopiereTeile(*quelle);
    CVerdunstSickerBecken::operator=(static_cast<CVerdunstSickerBecken*>(quelle));
    return *this;
}

void CMulde::Kopiere(CObjekt* quelle)
{
    // The source must be of this object's runtime class or derived from it, which is what makes
    // the static_cast below valid.
    if (!quelle || !quelle->IsKindOf(GetRuntimeClass()))
        return;
    // A missing storage is made before copying, then taken out of the lists again because it
    // belongs to the swale.
    if (!pBodenSpeicher) {
        NeuerBodenSpeicher(1);
        pBodenSpeicher->Init2();
        pBodenSpeicher->LoescheAusListe();
    }
    operator=(static_cast<CMulde*>(quelle));
}

void CMulde::EinfuegeInListe(CTarveloObjekt* model)
{
    CVerdunstSickerBecken::EinfuegeInListe(model);
    if (model && model->MuldeListe)
        model->MuldeListe->AddTail(this);
    if (!pBodenSpeicher && !bBodenAusSatz) // else LeseObjekt makes it next
        SetzeBodenSpeicher(new CBodenSpeicher());
    // The swale owns its soil storage and surface: they know the model but stand in none
    // of its lists, so the model never deletes or writes them a second time.
    TeileAnModell(model);
}

// Parts follow the swale to the new model, so that they do not keep pointing at the former one.
void CMulde::SetTarveloObjekt(CTarveloObjekt* model)
{
    CVerdunstSickerBecken::SetTarveloObjekt(model);
    TeileAnModell(model);
}

void CMulde::LoescheAusListe()
{
    CVerdunstSickerBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->MuldeListe)
        pTarveloObjekt->MuldeListe->remove(this);
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheAusListe();
}

// ---- Geometry and curves ----

double CMulde::FlaecheBeiHoehe(double h) const
{
    // At height h the water is r longer and r wider than the bottom, and (L + r)(B + r) is
    // expanded here. With a bottom of 8.5 by 1.0 m and h = 0.3, m = 2.5: 8.5 + 1.5 · 11 = 25 m²,
    // the top of 10 by 2.5 m.
    const double r = 2.0 * h * fNeigung;
    return fSohlFlaeche + r * (r + fSohlBreite + fSohlLaenge);
}

// Derives everything that depends on the dimensions, and must run after each change of them. The
// bottom comes first, because FlaecheBeiHoehe and both curve builders read it.
void CMulde::BerechneVolumenEtc()
{
    const double m = fNeigung;
    const double e = 2.0 * fTiefe * m;
    fSohlLaenge = fLaenge - e;
    fSohlBreite = fBreite - e;
    fSohlFlaeche = fSohlLaenge * fSohlBreite;
    fBeckenFlaeche = fLaenge * fBreite;
    if (bKLVolAuto) {
        // The water surface at the overflow height is smaller than the top by e2. With depth 0.3,
        // overflow 0.25 and slope 2.5, e2 = 0.25, so the stored prism starts from 9.75 by 2.25 m.
        const double e2 = 2.0 * (fTiefe - fUeberlaufhoehe) * m;
        fSpeicherVolumen = Prisma(fLaenge - e2, fBreite - e2, fUeberlaufhoehe, m);
        fAusbauVolumen = Prisma(fLaenge, fBreite, fTiefe, m);
    } else if (pKLVolumen) {
        fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
        fAusbauVolumen = pKLVolumen->AuswerteX(fTiefe);
    }
    if (bKLSickAuto) {
        fSickerFlaeche = FlaecheBeiHoehe(fTiefe);
        fSickerFlaeche05 = FlaecheBeiHoehe(fTiefe * 0.5);
    } else if (pKLSicker) {
        fSickerFlaeche = std::max(0.0, pKLSicker->getMaxWert()); // an empty curve has none
        fSickerFlaeche05 = pKLSicker->AuswerteX(fTiefe * 0.5);
    }
    // Half of kf is applied to the full infiltration area: 25 m² at 1e-5 m/s gives 1.25e-4 m³/s.
    fSickerRate = fSickerFlaeche * fKfWert * 0.5;
    // A dimension adapted after the design must not show the old geometry's emptying time.
    if (bVordimGueltig)
        fEntleerungszeit = Entleerungszeit(nullptr);
    // The factor turns square metres into hectares, so a top of 25 m² becomes 0.0025.
    if (pOberflaeche)
        pOberflaeche->setFlaeche(fBeckenFlaeche * 0.0001);
    // Comes last, so the storage adapts to the finished geometry.
    if (pBodenSpeicher)
        pBodenSpeicher->AnpassenAnMulde(this);
}

void CMulde::BerechneVolumenKennlinie()
{
    if (!pKLVolumen)
        return;
    const double m = fNeigung;
    auto volumen = [&](double h) {
        // The integral of FlaecheBeiHoehe from 0 to h, so the curve agrees with Prisma: the
        // default swale without Pelvar gives 4.9125 m³ at 0.3 m both ways.
        return h * (fSohlFlaeche + m * h * (fSohlLaenge + fSohlBreite) + 4.0 / 3.0 * m * m * h * h);
    };
    double x[10], y[10];
    // Nine points in steps of an eighth of the depth, bottom and rim included; the tenth lies at
    // twice the depth.
    for (int i = 0; i <= 8; ++i) {
        x[i] = fTiefe * i / 8.0;
        y[i] = volumen(x[i]);
    }
    // Above the top the same slopes go on.
    x[9] = 2.0 * fTiefe;
    y[9] = volumen(x[9]);
    pKLVolumen->UebertrageFeld(10, x, y);
}

void CMulde::BerechneSickerKennlinie()
{
    if (!pKLSicker)
        return;
    double x[10], y[10];
    for (int i = 0; i <= 8; ++i) {
        x[i] = fTiefe * i / 8.0;
        y[i] = FlaecheBeiHoehe(x[i]);
    }
    x[9] = 2.0 * fTiefe;
    // Unlike the volume, the infiltration area stops growing at the rim: the last point repeats
    // the value at full depth.
    y[9] = FlaecheBeiHoehe(fTiefe);
    pKLSicker->UebertrageFeld(10, x, y);
}

double CMulde::BerechneMaxUeberlauf()
{
    // In automatic mode the reduced area's figure is taken over as the flow; without one, a
    // thousandth of the top area stands in, 0.025 for 25 m². A value set by hand is left alone.
    if (bMaxQuebAuto)
        fMaxQuebBem = fFlaecheRed > 0.0 ? fFlaecheRed : fBeckenFlaeche * 0.001;
    return fMaxQuebBem;
}

void CMulde::BerechneQuebKennlinie()
{
    // Called ahead of the null test, so fMaxQuebBem is refreshed even when there is no curve to
    // fill.
    BerechneMaxUeberlauf();
    if (!pKLQueb)
        return;
    const double Q = fMaxQuebBem;
    const double d = fTiefe;
    double x[4], y[4] = {0.0, 0.0, Q, Q};
    // Overflow starts at the overflow height and reaches Q at the rim: for 0.25 and 0.3 the points
    // are 0, 0.25, 0.3 and 0.6.
    if (fUeberlaufhoehe < d) {
        x[0] = 0.0;
        x[1] = fUeberlaufhoehe;
        x[2] = d;
        x[3] = 2.0 * d;
    } else {
        // An overflow height at or above the rim leaves no room for the rise, so it starts at the
        // rim and takes 0.1 m more. A depth of 0.3 gives 0, 0.3, 0.4 and 0.7, which keeps the
        // heights increasing.
        x[0] = 0.0;
        x[1] = d;
        x[2] = d + 0.1;
        x[3] = 2.0 * d + 0.1;
    }
    pKLQueb->UebertrageFeld(4, x, y);
}

void CMulde::KennlinienAufbauen()
{
    CVerdunstSickerBecken::KennlinienAufbauen();
    if (!pBodenSpeicher)
        return;
    UxString name = UxString("BS_") + sName;
    pBodenSpeicher->setName(name);
    // The storage needs the swale's current size before its own curves are built.
    pBodenSpeicher->AnpassenAnMulde(this);
    pBodenSpeicher->KennlinienAufbauen();
}

void CMulde::KennlinienZuordnen()
{
    CVerdunstSickerBecken::KennlinienZuordnen();
    // The base class has just linked the curves, so the area is read again from the one now in
    // place.
    if (!bKLSickAuto && pKLSicker)
        fSickerFlaeche = std::max(0.0, pKLSicker->getMaxWert()); // an empty curve has none
    BodenKennlinienZuordnen();
}

// ---- Links ----

void CMulde::Zuordnen()
{
    // The parts are linked first, then the evaporation name is taken over, and it must be set
    // before the base class links by name.
    OrdneTeileZu();
    // The swale evaporates with its soil body's series.
    if (pBodenSpeicher)
        sNameVerdunstung = pBodenSpeicher->getNameVerdunstung();
    CVerdunstSickerBecken::Zuordnen();
}

void CMulde::setNameZiel(UxString name)
{
    CVerdunstSickerBecken::setNameZiel(name);
    BodenZiel(name);
}

void CMulde::setNameZielQueb(UxString name)
{
    CVerdunstSickerBecken::setNameZielQueb(name);
    // The storage is linked again once the new overflow target's name is stored in the swale.
    if (pBodenSpeicher)
        pBodenSpeicher->Zuordnen();
}

// ---- Run ----

void CMulde::GibAbflussWeiter()
{
    GibAbflussAnBoden(true);
}

void CMulde::Fracht()
{
    // The load takes the same way as the water: into the soil body, or straight to the target if
    // there is none.
    FrachtAnBoden(pBodenSpeicher ? static_cast<CAbfluss*>(pBodenSpeicher) : pZiel);
}

void CMulde::SetAusgabe(int flag)
{
    CVerdunstSickerBecken::SetAusgabe(flag);
    // The storage stands in none of the model's lists, so the swale passes output settings down
    // itself.
    if (pBodenSpeicher)
        pBodenSpeicher->SetAusgabe(flag);
}

void CMulde::SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall)
{
    CVerdunstSickerBecken::SetAusgabeZeitraum(beginn, ende, mitteln, intervall);
    if (pBodenSpeicher)
        pBodenSpeicher->SetAusgabeZeitraum(beginn, ende, mitteln, intervall);
}

void CMulde::LoescheErgebnisseLZS()
{
    CVerdunstSickerBecken::LoescheErgebnisseLZS();
    LoescheTeileLZS();
}

void CMulde::LoescheErgebnisseVorDim()
{
    CVerdunstSickerBecken::LoescheErgebnisseVorDim();
    // The design sets this volume, so it is cleared along with the other design results.
    fPrismaVolumen = 0.0;
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheErgebnisseVorDim();
}

double CMulde::getSumVerdunstung()
{
    // Evaporation from the open water and from the soil body are added; each keeps its own sum.
    return fSumVerdunstung + (pBodenSpeicher ? pBodenSpeicher->getVerdunstVolumen() : 0.0);
}

double CMulde::getSumSicker()
{
    // What left the soil body, not what entered it.
    return pBodenSpeicher ? pBodenSpeicher->getSumQab() : 0.0;
}

void CMulde::SchreibeTest(UxCSVOutput& out)
{
    SchreibeTest1(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CMulde::GetMassenDaten(SMassenElement& e)
{
    e.name = sName;
    e.nurMulde = true;
    e.Lm = fLaenge;
    e.Wm = fBreite;
    e.Dm = fTiefe;
    // Without a storage, Db keeps whatever the caller put there.
    if (CBodenSpeicher* b = GetBodenSpeicher())
        e.Db = b->fTiefe;
}

// Problems found here are reported by throwing; the return value is 1 on every path. Outside the
// Tarv basis just the base class's check applies.
int CMulde::CheckData(int code)
{
    CVerdunstSickerBecken::CheckData(code);
    if (!CTarveloObjekt::IsTarvBasis())
        return 1;
    if (!pBodenSpeicher)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5060u, sName);
    pBodenSpeicher->CheckData(code);
    const double version = fVersionsNummerDatei_g;
    // Files before 3.6 must have a surface. From 3.6 on it is optional, but one that exists is
    // still checked.
    if (version < 3.6) {
        if (!pOberflaeche)
            throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5118u, sName);
        pOberflaeche->CheckData(code);
    } else if (pOberflaeche) {
        pOberflaeche->CheckData(code);
    }
    return 1;
}
