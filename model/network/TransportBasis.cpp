/*
 * Routes water, pollutant loads and heat along a reach so that they leave it delayed. The geometry
 * yields area, hydraulic radius and discharge curves; from these follow the values of the full
 * section, the flow time and the storages, and from those the size of the ring or cascade buffers.
 * Set-up must keep this order, because each stage reads the one before. In each step Abfluss
 * computes the outflow from the buffers, hands it to the target, lets Fracht move the loads by the
 * same rule, books sums and events, and finally clears the inflow for the next step.
 */
#include "model/network/TransportBasis.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/results/AbflussBilanz.h"

#include <algorithm>
#include <cmath>

// Archives create the object through the default constructor before its data is read, so that
// constructor must leave a usable element without a model.
IMPLEMENT_SERIAL(CTransportBasis, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CTransportBasis)

namespace {

// The cascade's recession uses this constant raised by the power function.
constexpr double kE = 2.71828182845905;

// The transport element's event balance learns of it through this adapter.
class CTransportEigner : public CBilanzEigner {
public:
    explicit CTransportEigner(CTransportBasis* p) : pT(p) {}
    UxString getBilanzName() override { return pT->getName(); }
    UxString getBilanzTypName() override { return pT->getTypName(); }
    double getBilanzQzu() override { return pT->getQzu(); }
    double getBilanzQab() override { return pT->getQab(); }
    int getBilanzSortKrit() override { return pT->iKriterium; }

private:
    // Plain back pointer: the element owns the adapter through pEigner, so the adapter does not
    // outlive it.
    CTransportBasis* pT;
};

// Puts the newest value in front and drops the oldest: {3, 2, 1} with 4 becomes {4, 3, 2}. The
// loop runs from the back because a forward loop would copy the first value into every place. The
// empty case must leave early, since size() - 1 would wrap around to a huge unsigned index.
void Verschiebe(std::vector<double>& h, double neu)
{
    if (h.empty())
        return;
    for (size_t i = h.size() - 1; i > 0; --i)
        h[i] = h[i - 1];
    h[0] = neu;
}

} // namespace

double TransportMinuten(double sekunden)
{
    const double m = sekunden / 60.0;
    // Written as a negated comparison so that a NaN also ends here and gives 0, as zero and
    // negative times do. 100 s are 1.67 minutes and give 2.
    if (!(m > 0.0))
        return 0.0;
    if (m > TRANSPORT_MAX_MINUTEN)
        return TRANSPORT_MAX_MINUTEN;
    return iRound(m);
}

// ---- Construction ----

void CTransportBasis::Konstruiere()
{
    sNameKLRh.Empty();
    sNameKLAh.Empty();
    sNameKLQh.Empty();
}

// Creates no curves, so BerechneVolumenEtc returns at once. The cascade is then built from the
// defaults n = 1 and K = 0, which pass the inflow on unchanged one step later.
CTransportBasis::CTransportBasis() : CAbfluss()
{
    Konstruiere();
    CTransportBasis::Init1();
    InitTransportFracht(iAnzahlStoffe_g);
}

CTransportBasis::CTransportBasis(CTarveloObjekt* model) : CAbfluss(model)
{
    Konstruiere();
    if (model && model->TransportBasisListe)
        model->TransportBasisListe->AddTail(this);
    // Init1 sets the balance pointer to null, so it has to come before InitFliesszeitFeld, which
    // creates the balance; in the other order the new balance would be lost.
    CTransportBasis::Init1();
    InitFliesszeitFeld();
    InitKennlinien();
    InitTransportFracht(model ? model->iAnzStoffe : 0);
}

CTransportBasis::CTransportBasis(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Konstruiere();
    if (model && model->TransportBasisListe)
        model->TransportBasisListe->AddTail(this);
    CTransportBasis::Init1();
    InitFliesszeitFeld();
    InitKennlinien();
    InitTransportFracht(model ? model->iAnzStoffe : 0);
}

CTransportBasis::CTransportBasis(CTarveloObjekt* model, CTransportBasis* quelle) : CAbfluss(model, quelle)
{
    Konstruiere();
    if (model && model->TransportBasisListe)
        model->TransportBasisListe->AddTail(this);
    CTransportBasis::Init1();
    // The copied curve modes must be in place before InitKennlinien, which decides by them which
    // curves to create.
    operator=(quelle);
    InitFliesszeitFeld();
    InitKennlinien();
    InitTransportFracht(model ? model->iAnzStoffe : 0);
}

CTransportBasis::CTransportBasis(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CAbfluss(model)
{
    Konstruiere();
    if (model && model->TransportBasisListe)
        model->TransportBasisListe->AddTail(this);
    CTransportBasis::Init1();
    InitKennlinien();
    InitTransportFracht(model ? model->iAnzStoffe : 0);
    // Kind 1 hands the record to the flow element's reader, any other kind to the transport
    // reader. Reading comes after Init1 so that the defaults do not overwrite values from the
    // record.
    if (art == 1)
        CAbfluss::LeseZuzerObjekt(in, version);
    else
        CTransportBasis::LeseObjekt(in, version);
}

CTransportBasis::~CTransportBasis()
{
    if (pTarveloObjekt && pTarveloObjekt->TransportBasisListe)
        pTarveloObjekt->TransportBasisListe->remove(this);
    FreigebenKennlinien();
    // The balance goes first while the adapter it was given still exists; pEigner is released
    // after this body.
    delete pAbflussBilanz;
    pAbflussBilanz = nullptr;
}

// Takes each curve out of the model's list before deleting it, or the list would keep a dangling
// pointer. The loop runs over the addresses of the members so that they really become null and a
// second call does nothing.
void CTransportBasis::FreigebenKennlinien()
{
    for (CKennlinie** k : {&pKLRh, &pKLAh, &pKLQh}) {
        if (*k && pTarveloObjekt)
            (*k)->LoescheAusListe(pTarveloObjekt);
        delete *k;
        *k = nullptr;
    }
}

// Creates the adapter on first use and returns the same one afterwards, so the repeated calls from
// InitFliesszeitFeld give the balance an unchanged address.
CBilanzEigner* CTransportBasis::Eigner()
{
    if (!pEigner)
        pEigner = std::make_unique<CTransportEigner>(this);
    return pEigner.get();
}

void CTransportBasis::Init1()
{
    sTypName = UxString(2880u);
    sKurzName = UxString(4074u);
    iTyp = TYP_TRANSPORT;
    iImageID = 141;
    pAbflussBilanz = nullptr;
    fQab = 0.0;
    iLeitungsTyp = TRANSPORT_KASKADE;
    fGefaelle = 0.01;
    fQuerschnittVoll = 0.0;
    fLaengeGezeichnet = 0.0;
    fLaenge = 50.0;
    bFliesszeitAuto = 1;
    bQVorhAuto = 1;
    bRetentionAuto = 1;
    fSohleOben = 0.5;
    fSohleUnten = 0.0;
    fGOKOben = 0.5;
    fGOKUnten = 0.0;
    fEndeRechts = fEndeHoch = 0.0;
    fSohlbreite = 2.0;
    fProfilTiefe = 1.5;
    fBoeschung = 3.0;
    // With the defaults 2 + 2 * 3 * 1.5 = 11 m; BerechneVolumenEtc applies the same formula again
    // after the geometry changes.
    fSpiegelbreite = fSohlbreite + 2.0 * fBoeschung * fProfilTiefe;
    fKSt = 50.0;
    fFliesszeitMin = 0.0;
    fFliesszeit = 100.0;
    fQVoll = 0.0;
    fVVoll = 0.0;
    fVmin = 0.1;
    fQVorh = 0.0;
    iKLRhModus = iKLAhModus = iKLQhModus = 1;
    iAnzSpeicher = 1;
    fSpeicherKonst = 0.0;
    iReserviert2 = 0;
    iZellenAnzahl = 0;
    fRezession = 1.0;
    fQabTW = fQzuTW = fQzuFMD = fQabFMD = 0.0;
    bRetentionErsatz = 0;
}

void CTransportBasis::Init2()
{
    CAbfluss::Init2();
    InitFliesszeitFeld();
    InitKennlinien();
    InitTransportFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

// Chooses by the real type of the source: a transport element is copied in full, any other object
// only as far as the flow element's own assignment goes.
CObjekt& CTransportBasis::operator=(CObjekt* quelle)
{
    if (auto* t = dynamic_cast<CTransportBasis*>(quelle))
        return operator=(t);
    return CAbfluss::operator=(quelle);
}

// Copies the input values, not the derived ones: full area, discharge and velocity, drawn length
// and routing buffers come from InitTransportFracht, which should follow when the copy is to be
// run. A null source or the element itself changes nothing.
CTransportBasis& CTransportBasis::operator=(CTransportBasis* q)
{
    if (!q || q == this)
        return *this;
    bFliesszeitAuto = q->bFliesszeitAuto;
    bRetentionAuto = q->bRetentionAuto;
    fSohleOben = q->fSohleOben;
    fSohleUnten = q->fSohleUnten;
    fLaenge = q->fLaenge;
    fEndeRechts = q->fEndeRechts;
    fEndeHoch = q->fEndeHoch;
    fSohlbreite = q->fSohlbreite;
    fProfilTiefe = q->fProfilTiefe;
    fBoeschung = q->fBoeschung;
    fKSt = q->fKSt;
    fGefaelle = q->fGefaelle;
    fFliesszeit = q->fFliesszeit;
    fVmin = q->fVmin;
    fQVorh = q->fQVorh;
    bQVorhAuto = q->bQVorhAuto;
    sNameKLRh = q->sNameKLRh;
    sNameKLAh = q->sNameKLAh;
    sNameKLQh = q->sNameKLQh;
    iKLRhModus = q->iKLRhModus;
    iKLAhModus = q->iKLAhModus;
    iKLQhModus = q->iKLQhModus;
    iLeitungsTyp = q->iLeitungsTyp;
    iAnzSpeicher = q->iAnzSpeicher;
    fSpeicherKonst = q->fSpeicherKonst;
    iReserviert2 = q->iReserviert2;
    // The content is copied between two existing curves and the pointers stay as they are, so each
    // element keeps and deletes its own curve objects. Where one side has no curve, nothing is
    // copied.
    if (pKLRh && q->pKLRh)
        *pKLRh = q->pKLRh;
    if (pKLAh && q->pKLAh)
        *pKLAh = q->pKLAh;
    if (pKLQh && q->pKLQh)
        *pKLQh = q->pKLQh;
    if (pAbflussBilanz && q->pAbflussBilanz)
        *pAbflussBilanz = q->pAbflussBilanz;
    CAbfluss::operator=(static_cast<CAbfluss*>(q));
    return *this;
}

void CTransportBasis::Kopiere(CObjekt* quelle)
{
    // The test uses the runtime class of this object, not CTransportBasis: a source of a sibling
    // class is ignored without a message, which makes the static cast valid.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CTransportBasis*>(quelle));
}

void CTransportBasis::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    if (model && model->TransportBasisListe)
        model->TransportBasisListe->AddTail(this);
}

void CTransportBasis::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->TransportBasisListe)
        pTarveloObjekt->TransportBasisListe->remove(this);
}

void CTransportBasis::Neu()
{
    CAbfluss::Neu();
    // Read after the base call, so that the curve names carry the name the element has by then.
    UxString n = sName;
    sNameKLRh = n + "_KLRH";
    sNameKLAh = n + "_KLAH";
    sNameKLQh = n + "_KLQH";
    if (pKLRh)
        pKLRh->setName(sNameKLRh);
    if (pKLAh)
        pKLAh->setName(sNameKLAh);
    if (pKLQh)
        pKLQh->setName(sNameKLQh);
    KennlinienAufbauen();
}

// Throws at the first finding and returns 1 when there is none. All three curves must exist,
// whatever their mode. The warning about the replaced storage constant stands last, because thrown
// earlier it would hide the errors that follow it.
int CTransportBasis::CheckData(int code)
{
    CAbfluss::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    for (CKennlinie* k : {pKLRh, pKLAh, pKLQh}) {
        if (!k)
            throw CFehler(c, FEHLER_MODELL, 5009u, sName);
        k->CheckData(code, 1, 1);
    }
    // The flow-dependent translation moves cells by the velocity in the full section.
    if (iLeitungsTyp == TRANSPORT_DRUCK && (!(fQuerschnittVoll > 0.0) || !(fVmin > 0.0)))
        throw CFehler(c, FEHLER_MODELL, 5986u, sName);
    if (iLeitungsTyp == TRANSPORT_KASKADE && bRetentionAuto && bRetentionErsatz)
        throw CFehler(c, FEHLER_WARNUNG, 5987u, sName);
    return 1;
}

// The suffixes must stay the same here, in Neu, in KennlinieAnlegen and in KennlinienZuordnen,
// which finds curves in the register by exactly these names.
void CTransportBasis::Umbenennen(UxString& name)
{
    CObjekt::Umbenennen(name);
    sNameKLRh = name + "_KLRH";
    sNameKLAh = name + "_KLAH";
    sNameKLQh = name + "_KLQH";
    if (pKLRh)
        pKLRh->setName(sNameKLRh);
    if (pKLAh)
        pKLAh->setName(sNameKLAh);
    if (pKLQh)
        pKLQh->setName(sNameKLQh);
}

void CTransportBasis::setGKK(double rechts, double hoch)
{
    // A new element is drawn as a vertical line of 5 map units around the point.
    fRechts = rechts;
    fHoch = hoch + 2.5;
    fEndeRechts = rechts;
    fEndeHoch = hoch - 2.5;
}

void CTransportBasis::SetzeOrt(double rechts, double hoch)
{
    // The end moves by the distance from the old start, so it has to be shifted before the start
    // is overwritten. From (10, 20) to (13, 20), an end at (10, 15) goes to (13, 15).
    fEndeRechts += rechts - fRechts;
    fEndeHoch += hoch - fHoch;
    fRechts = rechts;
    fHoch = hoch;
}

// ---- Curves ----

void CTransportBasis::KennlinieAnlegen(int modus, UxString& name, CKennlinie*& kl, const char* suffix, int art)
{
    if (modus != 0) {
        if (!kl) {
            UxString n = sName;
            n.Trim();
            name = n + suffix;
            kl = new CKennlinie(name, art);
        }
    } else {
        name = sName + suffix;
    }
}

void CTransportBasis::InitKennlinien()
{
    KennlinieAnlegen(iKLRhModus, sNameKLRh, pKLRh, "_KLRH", 11);
    KennlinieAnlegen(iKLAhModus, sNameKLAh, pKLAh, "_KLAH", 12);
    KennlinieAnlegen(iKLQhModus, sNameKLQh, pKLQh, "_KLQH", 13);
}

// Serves the curves of mode 0. A register entry with the expected name passes its content to the
// element's own curve, then leaves the register and is deleted; EintragenKennlinie puts the
// element's curve into the register.
void CTransportBasis::KennlinienZuordnen()
{
    sNameKLRh = sName + "_KLRH";
    sNameKLAh = sName + "_KLAH";
    sNameKLQh = sName + "_KLQH";
    if (!pTarveloObjekt || !pTarveloObjekt->KennlinieListe)
        return;
    struct Slot {
        int modus;
        const UxString* name;
        CKennlinie** kurve;
    };
    const Slot slots[3] = {{iKLRhModus, &sNameKLRh, &pKLRh}, {iKLAhModus, &sNameKLAh, &pKLAh},
                           {iKLQhModus, &sNameKLQh, &pKLQh}};
    // Curves made from the geometry count as done from the start, so the loop below looks only for
    // those of mode 0.
    bool erledigt[3];
    for (int i = 0; i < 3; ++i)
        erledigt[i] = slots[i].modus != 0;
    // Curves made from the geometry take none from the register: no copy of it.
    if (erledigt[0] && erledigt[1] && erledigt[2])
        return;
    CKennlinienListe* liste = pTarveloObjekt->KennlinieListe;
    // The loop takes entries out of the register, so it walks a copy of the pointers; iterating
    // the list itself would continue from a removed entry.
    std::vector<CKennlinie*> kurven(liste->begin(), liste->end());
    for (CKennlinie* k : kurven) {
        if (erledigt[0] && erledigt[1] && erledigt[2])
            break;
        for (int i = 0; i < 3; ++i) {
            if (erledigt[i] || k->getName() != *slots[i].name)
                continue;
            if (!*slots[i].kurve)
                *slots[i].kurve = new CKennlinie(k);
            else
                **slots[i].kurve = k;
            (*slots[i].kurve)->setName(*slots[i].name);
            erledigt[i] = true;
            k->LoescheAusListe(pTarveloObjekt);
            delete k;
            // The entry no longer exists, so it must not be compared with the remaining slots.
            break;
        }
    }
}

// Q(h) has to be last: its points are computed by GetKapazitaet from the R(h) and A(h) curves as
// they stand at that moment, whether computed here or supplied.
void CTransportBasis::KennlinienAufbauen()
{
    if (iKLRhModus != 0)
        BerechneRhKennlinie();
    if (iKLAhModus != 0)
        BerechneAhKennlinie();
    if (iKLQhModus != 0)
        BerechneQhKennlinie();
}

void CTransportBasis::EintragenKennlinie()
{
    if (!pTarveloObjekt)
        return;
    // Only supplied curves belong in the register; those computed from the geometry stay private
    // to the element.
    for (auto [modus, k] : {std::pair{iKLRhModus, pKLRh}, std::pair{iKLAhModus, pKLAh}, std::pair{iKLQhModus, pKLQh}})
        if (modus == 0 && k)
            k->EinfuegeInListe(pTarveloObjekt);
}

// Nine depths in steps of an eighth from the bottom to the full profile, and a tenth at twice the
// depth so that the curves reach above it. A depth of 1.5 m gives 0, 0.1875, 0.375 and so on to
// 1.5, then 3.0. The point count of 10 is repeated in the three curve methods.
void CTransportBasis::HoehenProfil(double h[10]) const
{
    for (int i = 0; i <= 8; ++i)
        h[i] = i * fProfilTiefe / 8.0;
    h[9] = 2.0 * fProfilTiefe;
}

void CTransportBasis::BerechneAhKennlinie()
{
    if (!pKLAh)
        return;
    double h[10], a[10];
    HoehenProfil(h);
    for (int i = 0; i < 10; ++i)
        a[i] = (fSohlbreite + fBoeschung * h[i]) * h[i];
    pKLAh->UebertrageFeld(10, h, a);
}

void CTransportBasis::BerechneRhKennlinie()
{
    if (!pKLRh)
        return;
    double h[10], r[10];
    HoehenProfil(h);
    for (int i = 0; i < 10; ++i) {
        const double a = (fSohlbreite + fBoeschung * h[i]) * h[i];
        // Wetted perimeter: the bed plus two sloping banks. For b = 2, m = 3 and h = 1.5 it is
        // about 11.49 m, so R is 9.75 / 11.49 = 0.85 m. With no bed width it is zero at h = 0,
        // where the next line avoids the division.
        const double p = fSohlbreite + 2.0 * h[i] * std::sqrt(1.0 + fBoeschung * fBoeschung);
        r[i] = p > 0.0 ? a / p : 0.0;
    }
    pKLRh->UebertrageFeld(10, h, r);
}

void CTransportBasis::BerechneQhKennlinie()
{
    if (!pKLQh)
        return;
    double h[10], q[10];
    HoehenProfil(h);
    for (int i = 0; i < 10; ++i)
        q[i] = GetKapazitaet(h[i], fGefaelle);
    pKLQh->UebertrageFeld(10, h, q);
}

// ---- Hydraulics ----

double CTransportBasis::GetQuerschnitt(double h)
{
    return pKLAh ? pKLAh->AuswerteX(h) : 0.0;
}

// Manning-Strickler discharge, Q = kSt * R^(2/3) * sqrt(J) * A. With R = 0.849 m, A = 9.75 m², kSt
// = 50 and J = 0.01 the velocity is about 4.48 m/s and Q about 43.7 m³/s. A slope or radius that
// is not positive gives 0, which keeps the root and the power from returning NaN.
double CTransportBasis::GetKapazitaet(double h, double J)
{
    if (J <= 0.0)
        return 0.0;
    const double R = pKLRh ? pKLRh->AuswerteX(h) : 0.0;
    const double A = pKLAh ? pKLAh->AuswerteX(h) : 0.0;
    if (R <= 0.0)
        return 0.0;
    return fKSt * std::pow(R, 0.6666666666666666) * std::sqrt(J) * A;
}

// Sets only the drawn length in map units. The hydraulics use fLaenge, which is an input and does
// not follow the drawing.
void CTransportBasis::BerechneLaenge()
{
    // Only a named target moves the end; without one the end drawn by the user stays.
    if (pZiel && !sNameZiel.IsEmpty()) {
        if (auto* k = dynamic_cast<CKoorObjekt*>(pZiel.get())) {
            fEndeRechts = k->getGKKRechts();
            fEndeHoch = k->getGKKHoch();
        }
    }
    const double dx = fEndeRechts - fRechts, dy = fEndeHoch - fHoch;
    fLaengeGezeichnet = std::sqrt(dx * dx + dy * dy);
}

// Splits the reach into n storages of characteristic length X, where Y is the storage constant of
// one such length in seconds. For dh = 3.395 m, J = 0.01, v * a = 43.7 m³/s and a length of 500 m,
// X is 135.8 m, Y is 22.9 s, n is floor(3.68) = 3 and K is about 0.47 minutes.
void CTransportBasis::AutoRetention(double dh, double v, double a, double J)
{
    // Without a slope, velocity, area or hydraulic diameter the storage constant is not
    // finite: the shortest cascade stands in and the check warns.
    if (!(dh > 0.0) || !(v > 0.0) || !(a > 0.0) || !(J > 0.0) || !(fLaenge > 0.0)) {
        iAnzSpeicher = 1;
        fSpeicherKonst = 0.01;
        bRetentionErsatz = 1;
        iReserviert2 = 0;
        return;
    }
    bRetentionErsatz = 0;
    const double X = 0.4 * dh / J;
    const double Y = 0.64 * X * dh * dh / (v * a);
    const double n = std::floor(fLaenge / X);
    // Limited while still a double, because converting a value beyond the int range is undefined.
    // A reach shorter than X would give 0 storages and is raised to 1.
    iAnzSpeicher = static_cast<int>(std::clamp(n, 1.0, static_cast<double>(TRANSPORT_MAX_SPEICHER)));
    // K is scaled to the real length of one storage, L / n, so n * K stays the same total whatever
    // the rounding and the limit did to n. Dividing by 60 turns seconds into minutes.
    fSpeicherKonst = Y * (fLaenge / iAnzSpeicher) / X / 60.0;
    if (fSpeicherKonst < 0.01)
        fSpeicherKonst = 0.01;
    iReserviert2 = 0;
}

void CTransportBasis::BerechneVolumenEtc()
{
    // Without an area curve nothing can be derived, and the values keep their former state.
    if (!pKLAh)
        return;
    // The values below are read from the curves of the profile: those built from the
    // geometry are built first, so that the values do not depend on whether the model was
    // completed once (after a read) or twice.
    CTransportBasis::KennlinienAufbauen();
    BerechneLaenge();
    fSpiegelbreite = fSohlbreite + 2.0 * fBoeschung * fProfilTiefe;
    // The order matters: the full velocity needs area and discharge, and the automatic flow time
    // needs the velocity. Without a velocity both the velocity and the automatic time are 0
    // instead of a division by zero.
    fQuerschnittVoll = GetQuerschnitt(fProfilTiefe);
    fQVoll = GetKapazitaet(fProfilTiefe, fGefaelle);
    fVVoll = fQuerschnittVoll > 0.0 ? fQVoll / fQuerschnittVoll : 0.0;
    if (bFliesszeitAuto)
        fFliesszeit = fVVoll > 0.0 ? fLaenge / fVVoll : 0.0;
    if (bQVorhAuto && !bErgebnis)
        fQVorh = BerechneDrosselOberhalb(sName);
    fFliesszeitMin = TransportMinuten(fFliesszeit);
    // Cleared before the modes are told apart, so that a fallback from an earlier automatic
    // cascade does not linger after a change to another mode or to storages set by hand.
    bRetentionErsatz = 0;
    switch (iLeitungsTyp) {
    case TRANSPORT_KASKADE:
        if (bRetentionAuto)
            AutoRetention(4.0 * (pKLRh ? pKLRh->AuswerteX(fProfilTiefe) : 0.0), fVVoll, fQuerschnittVoll, fGefaelle);
        break;
    case TRANSPORT_DRUCK:
        if (fVmin > 0.0)
            fFliesszeit = fLaenge / fVmin;
        iAnzSpeicher = 0;
        fSpeicherKonst = 0.0;
        break;
    default:
        iAnzSpeicher = 0;
        fSpeicherKonst = 0.0;
        break;
    }
}

// ---- Routing set-up ----

double CTransportBasis::BinoKoeff(const unsigned int& n, const unsigned int& k)
{
    // Besides being the value by definition, this keeps the unsigned n - k below from wrapping
    // around.
    if (k > n)
        return 0.0;
    double b = 1.0;
    // Multiplying before dividing keeps each intermediate value a whole number: binom(4, 2) runs 1
    // * 3 / 1 = 3, then 3 * 4 / 2 = 6.
    for (unsigned int i = 1; i <= k; ++i)
        b = b * static_cast<double>(n - k + i) / static_cast<double>(i);
    return std::round(b);
}

// Sizes the buffers of the current mode and fills them with zeros, so water still on its way is
// lost; call it before a run or after the mode or size has changed. Without a valid time step in
// the model it uses 5 minutes.
void CTransportBasis::InitFliesszeitFeld()
{
    const int dtMin = pTarveloObjekt && pTarveloObjekt->iZeitschrittMin > 0 ? pTarveloObjekt->iZeitschrittMin : 5;
    if (iLeitungsTyp == TRANSPORT_KASKADE) {
        // The cascade's weights are defined for 1 to 8 storages.
        iAnzSpeicher = std::clamp(iAnzSpeicher, 1, TRANSPORT_MAX_SPEICHER);
        const int n = iAnzSpeicher;
        // Share of a storage's content that remains after one step; K = 0 means that nothing
        // remains and avoids the division.
        fRezession = fSpeicherKonst > 0.0 ? std::pow(kE, -static_cast<double>(dtMin) / fSpeicherKonst) : 0.0;
        const double r = fRezession;
        // Scales the inflow weights so that they and the outflow weights sum to 1, which lets a
        // steady inflow come out unchanged. For n = 2 and r = 0.5, c is 0.125, the inflow weights
        // are 0.125 and 0.125 and the outflow weights 1.0 and -0.25.
        const double c = std::pow(1.0 - r, static_cast<double>(n)) / std::pow(2.0, static_cast<double>(n - 1));
        fKoeffAb.assign(static_cast<size_t>(n), 0.0);
        fKoeffZu.assign(static_cast<size_t>(n), 0.0);
        for (int i = 1; i <= n; ++i) {
            const unsigned un = static_cast<unsigned>(n), ui = static_cast<unsigned>(i);
            const unsigned un1 = un - 1, ui1 = ui - 1;
            fKoeffAb[static_cast<size_t>(i - 1)] =
                (i % 2 == 1 ? 1.0 : -1.0) * std::pow(r, static_cast<double>(i)) * BinoKoeff(un, ui);
            fKoeffZu[static_cast<size_t>(i - 1)] = c * BinoKoeff(un1, ui1);
        }
        for (std::vector<double>* h : {&fHistZu, &fHistAb, &fHistZuTW, &fHistAbTW})
            h->assign(static_cast<size_t>(n), 0.0);
    } else {
        // Minutes from a file may be anything: the ring stays within its limit.
        const double minuten = fFliesszeitMin > 0.0 ? std::min(fFliesszeitMin, TRANSPORT_MAX_MINUTEN) : 0.0;
        const int t = static_cast<int>(minuten);
        const int q = t / dtMin, m = t % dtMin, h = dtMin / 2;
        // Rounds the flow time to whole steps: with 5-minute steps 13 minutes give 3 cells and 12
        // minutes give 2. At least one cell remains, so the shortest delay is one step.
        int N = m > h ? q + 1 : q;
        if (N < 1)
            N = 1;
        iZellenAnzahl = N;
        fZellen.assign(static_cast<size_t>(N), 0.0);
        fZellenTW.assign(static_cast<size_t>(N), 0.0);
        // One past the last cell, because the step moves the position back before it uses a cell.
        iZellenPos = N;
    }
    const int ereignisse = pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 30;
    if (!pAbflussBilanz) {
        pAbflussBilanz = new CAbflussBilanz(pTarveloObjekt, Eigner(), ereignisse);
    } else {
        // The existing balance is kept and only tied again to its owner and the model's list, so
        // repeated calls do not create a second one.
        pAbflussBilanz->setAbfluss(Eigner());
        pAbflussBilanz->EinfuegeInListe(pTarveloObjekt);
    }
}

int CTransportBasis::FrachtKanaele() const
{
    return static_cast<int>(pFrachtZu.size()) + 1;
}

// Derives the hydraulics first, since they can change the number of storages and the flow time,
// then sizes the water buffers, then gives the load buffers the same length. A negative count is
// treated as 0, which still leaves the heat channel.
void CTransportBasis::InitTransportFracht(int n)
{
    fFrachtZellen.clear();
    fFrachtHistZu.clear();
    fFrachtHistAb.clear();
    BerechneVolumenEtc();
    // The buffers follow the ring or cascade of the values just derived.
    InitFliesszeitFeld();
    if (n < 0)
        n = 0;
    // One channel per pollutant and the heat last.
    const size_t kanaele = static_cast<size_t>(n) + 1;
    if (iLeitungsTyp == TRANSPORT_KASKADE) {
        const size_t s = static_cast<size_t>(std::max(iAnzSpeicher, 0));
        fFrachtHistZu.assign(kanaele, std::vector<double>(s, 0.0));
        fFrachtHistAb.assign(kanaele, std::vector<double>(s, 0.0));
    } else {
        fFrachtZellen.assign(kanaele, std::vector<double>(static_cast<size_t>(std::max(iZellenAnzahl, 0)), 0.0));
    }
}

void CTransportBasis::InitFrachtVirtuell(int n)
{
    CAbfluss::InitFrachtVirtuell(n);
    InitTransportFracht(n);
}

void CTransportBasis::InitSimulation()
{
    CAbfluss::InitSimulation();
    // Fracht does nothing under program code 8, so the load buffers are not needed there and only
    // the water buffers are reset.
    if (iCallingProgramm_g != 8)
        InitTransportFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    else
        InitFliesszeitFeld();
    fQzuTW = fQzuFMD = fQabFMD = fQabTW = 0.0;
}

void CTransportBasis::SimEnde()
{
    CAbfluss::SimEnde();
    if (pAbflussBilanz) {
        // A run can stop while an event is still open, so it is closed before the statistics are
        // made.
        pAbflussBilanz->EinstauEnde(iKriterium);
        pAbflussBilanz->Statistik();
    }
}

void CTransportBasis::LoescheErgebnisseLZS()
{
    CAbfluss::LoescheErgebnisseLZS();
    // Set to zero in place: the buffers keep the lengths Fracht expects.
    for (auto* f : {&fFrachtZellen, &fFrachtHistZu, &fFrachtHistAb})
        for (auto& z : *f)
            std::fill(z.begin(), z.end(), 0.0);
    if (pAbflussBilanz)
        pAbflussBilanz->LoescheErgebnisse();
}

double CTransportBasis::getInhalt() const
{
    if (iLeitungsTyp == TRANSPORT_KASKADE)
        return fSumZulauf - fSumAblauf;
    double q = 0.0;
    for (double z : fZellen)
        q += z;
    // The cells hold flows, not volumes: 0.2 and 0.1 m³/s with a step of 300 s are 90 m³.
    return q * Zeitschritt();
}

double CTransportBasis::getFrachtInhalt(int i) const
{
    if (iLeitungsTyp == TRANSPORT_KASKADE)
        return Wert(pSumFZulauf, i) - Wert(pSumFAblauf, i);
    if (i < 0 || static_cast<size_t>(i) >= fFrachtZellen.size())
        return 0.0;
    double f = 0.0;
    for (double z : fFrachtZellen[static_cast<size_t>(i)])
        f += z;
    return f * Zeitschritt();
}

// ---- Step ----

void CTransportBasis::TrageAus(int k, double& q, double& qtw)
{
    const int N = iZellenAnzahl;
    for (int j = 0; j < k; ++j) {
        int c = iZellenPos + j;
        if (c >= N)
            c -= N;
        q += fZellen[static_cast<size_t>(c)];
        qtw += fZellenTW[static_cast<size_t>(c)];
        fZellen[static_cast<size_t>(c)] = 0.0;
        fZellenTW[static_cast<size_t>(c)] = 0.0;
    }
}

void CTransportBasis::Abfluss()
{
    const double dt = Zeitschritt();
    const bool frachten = !pFrachtZu.empty();
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    const bool translation = iLeitungsTyp != TRANSPORT_KASKADE;
    // If mode or size changed since the set-up, the indices and weights below would not match the
    // buffers, so they are rebuilt empty.
    if (translation && (iZellenAnzahl < 1 || static_cast<int>(fZellen.size()) != iZellenAnzahl))
        InitFliesszeitFeld();
    if (!translation && fHistZu.size() != static_cast<size_t>(std::clamp(iAnzSpeicher, 1, TRANSPORT_MAX_SPEICHER)))
        InitFliesszeitFeld();

    if (iLeitungsTyp == TRANSPORT_TRANSLATION) {
        const int N = iZellenAnzahl;
        // The position walks backwards around the ring. With N = 3 the cells are used in the order
        // 2, 1, 0, 2, so a cell is read again three steps after it was filled.
        if (iZellenPos <= 0)
            iZellenPos = N;
        --iZellenPos;
        const size_t c = static_cast<size_t>(iZellenPos);
        // Read before the new inflow is stored in the same cell further down; the other order
        // would let the inflow leave without delay.
        fQab = fZellen[c];
        fQabTW = fZellenTW[c];
        if (pZiel)
            pZiel->setQzu(fQab);
        // Scaled by the ratio of dry-weather outflow to inflow, and 0 without such an inflow to
        // avoid dividing by zero.
        fQabFMD = fQzuTW > 0.0 ? fQzuFMD * fQabTW / fQzuTW : 0.0;
        if (fQab > fMaxAblauf)
            fMaxAblauf = fQab;
        if (pZiel) {
            pZiel->setQzuTW(fQabTW);
            pZiel->setQzuFMD(fQabFMD);
        }
        if (frachten)
            Fracht();
        fZellen[c] = fQzu;
        fZellenTW[c] = fQzuTW;
        fSumZulauf += dt * fQzu;
        fSumAblauf += dt * fQab;
        if (pAbflussBilanz) {
            // An event lasts while the inflow exceeds one percent of the highest outflow so far:
            // after a peak of 2 m³/s it ends at 0.02 m³/s or less. The cascade tests its outflow
            // instead.
            if (0.01 * fMaxAblauf < fQzu)
                pAbflussBilanz->Einstau();
            else
                pAbflussBilanz->EinstauEnde(iKriterium);
        }
    } else if (iLeitungsTyp == TRANSPORT_KASKADE) {
        const size_t n = fHistZu.size();
        fQab = 0.0;
        // The histories still end with the previous step, so the present inflow takes effect in
        // the next step at the earliest. They are shifted only after the sums.
        for (size_t i = 0; i < n; ++i)
            fQab += fKoeffZu[i] * fHistZu[i] + fKoeffAb[i] * fHistAb[i];
        const bool tw = pTarveloObjekt && pTarveloObjekt->TrockenwetterListe &&
                        pTarveloObjekt->TrockenwetterListe->GetCount() > 0;
        if (tw) {
            fQabTW = 0.0;
            for (size_t i = 0; i < n; ++i)
                fQabTW += fKoeffZu[i] * fHistZuTW[i] + fKoeffAb[i] * fHistAbTW[i];
        }
        if (pZiel) {
            pZiel->setQzu(fQab);
            if (frachten)
                Fracht();
        }
        Verschiebe(fHistZu, fQzu);
        Verschiebe(fHistAb, fQab);
        if (tw) {
            Verschiebe(fHistZuTW, fQzuTW);
            Verschiebe(fHistAbTW, fQabTW);
            fQabFMD = fQzuTW > 0.0 ? fQzuFMD * fQabTW / fQzuTW : 0.0;
            if (pZiel) {
                pZiel->setQzuTW(fQabTW);
                pZiel->setQzuFMD(fQabFMD);
            }
        }
        fSumZulauf += dt * fQzu;
        fSumAblauf += dt * fQab;
        if (fQab > fMaxAblauf)
            fMaxAblauf = fQab;
        if (pAbflussBilanz) {
            if (0.01 * fMaxAblauf < fQab)
                pAbflussBilanz->Einstau();
            else
                pAbflussBilanz->EinstauEnde(iKriterium);
        }
    } else {
        const int N = iZellenAnzahl;
        const double v = fQuerschnittVoll > 0.0 ? fQzu / fQuerschnittVoll : 0.0;
        int k = 0;
        // Cells to move: none without inflow, so the water stands; one below fVmin; otherwise the
        // rounded ratio, where 0.34 / 0.1 gives 3. The ratio is compared with N before rounding,
        // so a huge value does not reach iRound.
        if (v > 0.0)
            k = !(fVmin > 0.0) || v < fVmin ? 1 : v / fVmin >= N ? N : iRound(v / fVmin);
        // More cells than the ring holds would leave it: the whole ring leaves at most.
        k = std::min(k, N);
        // Kept for Fracht, which has to empty the same cells as the water.
        iGenommen = k;
        fQab = 0.0;
        fQabTW = 0.0;
        // Moves back by k with wrap-around: with 4 cells, position 1 and k = 2 give 3, and cells 3
        // and 0, the oldest, leave. A fresh ring starts at N, which with k = 0 needs the
        // correction below to become 0.
        iZellenPos = iZellenPos < k ? iZellenPos + N - k : iZellenPos - k;
        if (iZellenPos >= N)
            iZellenPos -= N;
        TrageAus(k, fQab, fQabTW);
        if (pZiel)
            pZiel->setQzu(fQab);
        if (fQab > fMaxAblauf)
            fMaxAblauf = fQab;
        // Added, not stored: with no cell taken the cell still holds an earlier inflow.
        fZellen[static_cast<size_t>(iZellenPos)] += fQzu;
        fZellenTW[static_cast<size_t>(iZellenPos)] += fQzuTW;
        fSumZulauf += dt * fQzu;
        fSumAblauf += dt * fQab;
        fQabFMD = fQzuTW > 0.0 ? fQzuFMD * fQabTW / fQzuTW : 0.0;
        if (pZiel) {
            pZiel->setQzuTW(fQabTW);
            pZiel->setQzuFMD(fQabFMD);
        }
        if (frachten)
            Fracht();
        if (pAbflussBilanz) {
            if (0.01 * fMaxAblauf < fQzu)
                pAbflussBilanz->Einstau();
            else
                pAbflussBilanz->EinstauEnde(iKriterium);
        }
    }

    if (bAusgabe) {
        if (bAusgabeZulauf) {
            AbflussGanglinie(fQzu, pFrachtZu.empty() ? nullptr : pFrachtZu.data(), fTemp);
        } else {
            // -777 marks a temperature that cannot be formed because no water flows.
            const double tab = fQab > 0.0 ? fWab / fQab : -777.0;
            AbflussGanglinie(fQab, pFrachtAb.empty() ? nullptr : pFrachtAb.data(), tab);
        }
    }
    // Must follow the output, which still reads the loads and flows of this step. Dry-weather
    // inflows are added up by their setters, so without the reset the next step would start with
    // the old sum.
    FrachtInit();
    fQzu = fQzuTW = fQzuFMD = 0.0;
}

// Moves the loads with the position, cell count and weights Abfluss has just set, so it relies on
// being called from there, after the outflow is known and before the inflow is cleared.
void CTransportBasis::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Zeitschritt();
    const bool temp = CTarveloObjekt::IsTovraTemp() != 0;
    // The smallest of the four sizes, so that no pollutant is read or written beyond a shorter
    // array.
    const size_t p = std::min({pFrachtZu.size(), pFrachtAb.size(), pSumFZulauf.size(), pSumFAblauf.size()});
    const size_t waerme = p;  // the heat channel
    auto zu = [&](size_t i) { return i == waerme ? fWzu : pFrachtZu[i]; };
    std::vector<double> aus(p + 1, 0.0);

    if (iLeitungsTyp == TRANSPORT_KASKADE) {
        // With too few channels the step leaves loads and sums untouched; InitTransportFracht has
        // to be called with the right number of pollutants.
        if (fFrachtHistZu.size() < p + 1 || fFrachtHistAb.size() < p + 1)
            return;
        for (size_t i = 0; i <= p; ++i) {
            const std::vector<double>& hz = fFrachtHistZu[i];
            const std::vector<double>& ha = fFrachtHistAb[i];
            const size_t n = std::min({hz.size(), ha.size(), fKoeffZu.size(), fKoeffAb.size()});
            for (size_t j = 0; j < n; ++j)
                aus[i] += fKoeffAb[j] * ha[j] + fKoeffZu[j] * hz[j];
        }
        for (size_t i = 0; i <= p; ++i) {
            Verschiebe(fFrachtHistZu[i], zu(i));
            Verschiebe(fFrachtHistAb[i], aus[i]);
        }
    } else {
        if (fFrachtZellen.size() < p + 1)
            return;
        const int N = iZellenAnzahl;
        for (size_t i = 0; i <= p; ++i) {
            std::vector<double>& z = fFrachtZellen[i];
            if (static_cast<int>(z.size()) != N)
                z.assign(static_cast<size_t>(N), 0.0);
            if (iLeitungsTyp == TRANSPORT_TRANSLATION) {
                aus[i] = z[static_cast<size_t>(iZellenPos)];
                z[static_cast<size_t>(iZellenPos)] = zu(i);
            } else {
                // The loads leave with the cells the water left, the inflow's load joins
                // the cell the inflow went to.
                for (int j = 0; j < iGenommen; ++j) {
                    int c = iZellenPos + j;
                    if (c >= N)
                        c -= N;
                    aus[i] += z[static_cast<size_t>(c)];
                    z[static_cast<size_t>(c)] = 0.0;
                }
                z[static_cast<size_t>(iZellenPos)] += zu(i);
            }
        }
    }
    for (size_t i = 0; i < p; ++i) {
        pFrachtAb[i] = aus[i];
        if (i < pKonz.size())
            pKonz[i] = fQab > 0.0 ? aus[i] / fQab : 0.0;
        // Sums grow by load times step length, as the water sums do, so getFrachtInhalt can take
        // their difference as the content of the cascade.
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
    }
    // Heat passes through the buffers in any case, but is handed on only when temperature is
    // computed; otherwise the target receives 0.
    fWab = temp ? aus[waerme] : 0.0;
    if (temp) {
        fTemp = fQzu > 0.0 ? fWzu / fQzu : -777.0;
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
    }
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
}

void CTransportBasis::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CAbfluss::KodeFelder(felder);
    // The limits 0 and 2 are the first and last routing mode and must follow the TRANSPORT_
    // constants if a mode is added.
    felder.push_back({"Leitungtyp", &iLeitungsTyp, 0, 2});
}
