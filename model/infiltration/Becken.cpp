/*
 * Sets up, links, copies and sizes a storage basin. The constructors enter it in the model's basin
 * list and give it a balance, load arrays and its automatic curves. Links are held as names as
 * well as pointers, so Zuordnen and KennlinienZuordnen have to run once the model's lists are
 * filled. KennlinienAufbauen then makes the automatic curves from the geometry and combines them
 * into the storage function, and for that the dimensions must be final. The design half keeps the
 * input values a design was made with and compares them later with the current ones, to tell a
 * current design from an outdated one.
 */
#include "model/infiltration/Becken.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"

#include <algorithm>
#include <cmath>
#include <string>

// The archive creates the object through the default constructor and checks the schema number 1 on
// reading; another number here makes existing archives unreadable.
IMPLEMENT_SERIAL(CBecken, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CBecken)

int CBecken::iAnzStoffeDatei = -1;

namespace {

// These endings tie a curve to its basin: KennlinienZuordnen finds a curve in the model's register
// by basin name plus ending. Changing one cuts off the curves stored under the old name.
const char* const kEndungVol = "_KLVOL";
const char* const kEndungQab = "_KLAB";
const char* const kEndungQueb = "_KLUEB";
const char* const kEndungZ = "_KLZ";

// Works on its own copy, so the caller's name keeps its blanks.
UxString Getrimmt(UxString s)
{
    s.Trim();
    return s;
}

} // namespace

// ---- Construction ----

void CBecken::Konstruiere()
{
    // The raw pointers must be null before anything else runs, because InitFelder and
    // InitKennlinien create an object only where they find null.
    pZielQueb = nullptr;
    pKLVolumen = pKLQab = pKLQueb = pKLZ = nullptr;
    pBeckenBilanz = nullptr;
    pStoffAbsetz = nullptr;
}

void CBecken::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->BeckenListe)
        model->BeckenListe->AddTail(this);
    // Init1 has to come before InitKennlinien: it sets the automatic flags to 1, and only a curve
    // with that flag is created there. During construction these calls reach the basin's own
    // versions, not those of a derived class.
    Init1();
    InitFelder();
    InitFracht(model ? model->iAnzStoffe : 0);
    InitKennlinien();
}

// Leaves the basin without balance and curves, as it has no model yet. The load arrays take the
// count read from the file's header; while that is still -1 they stay empty.
CBecken::CBecken() : CAbfluss()
{
    Konstruiere();
    Init1();
    InitFracht(iAnzStoffeDatei > 0 ? iAnzStoffeDatei : 0);
}

CBecken::CBecken(CTarveloObjekt* model) : CAbfluss(model)
{
    Konstruiere();
    KonstruiereModell(model);
}

CBecken::CBecken(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
}

CBecken::CBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CAbfluss(model)
{
    Konstruiere();
    KonstruiereModell(model);
    // The object is already in the model's lists at this point, so a record that fails to read has
    // to take it out again before the exception goes on.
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

CBecken::CBecken(CTarveloObjekt* model, CBecken* quelle) : CAbfluss(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    // KonstruiereModell has just made the three automatic curves and the balance, which the
    // assignment needs: it copies their contents only where both sides have them.
    operator=(quelle);
}

// The basin owns its four curves and its balance. The overflow target and the settling set belong
// to others and are left alone.
CBecken::~CBecken()
{
    delete pKLVolumen;
    delete pKLQab;
    delete pKLQueb;
    delete pKLZ;
    delete pBeckenBilanz;
    if (pTarveloObjekt && pTarveloObjekt->BeckenListe)
        pTarveloObjekt->BeckenListe->remove(this);
}

// Resets values but leaves the curves and the balance in place, so it can run on a basin in use.
// The default heights agree with each other: ground 200.0 less bottom 199.0 gives 1.0, the default
// depth.
void CBecken::Init1()
{
    CAbfluss::Init1();
    iTyp = TYP_GRUPPE_BECKEN;
    sTypName = UxString(2808u);
    sKurzName = UxString(4007u);
    iKriterium = 0;
    fQzu = 0.0;
    bAusgabe = 0;
    GibLaufDateienAuf();
    bAusgabeNurIntervallEnde = 0;
    iAusgabeIntervall = 1;
    fAusgabeSchwelle = -0.001;

    pZielQueb = nullptr;
    sNameZielQueb.Empty();
    bKLVolAuto = bKLQabAuto = bKLQuebAuto = 1;
    sNameKLVol.Empty();
    sNameKLQab.Empty();
    sNameKLQueb.Empty();
    sNameKLZ.Empty();
    fAnfangsVolumen = fEndVolumen = fVolumen = fVolumenAlt = 0.0;
    fWasserstand = fTrennkriterium = fQueb = fZWert = fBasisAbfluesse = 0.0;
    fAnteilLeerQab = 1.0;
    fAnteilLeerQueb = 0.0;
    fQLeer = fSumUeberlauf = fMaxUeberlauf = 0.0;
    fSumWUeberlauf = fWUeb = fTempBecken = fTempAlt = 0.0;
    bAbsetzen = 0;
    pStoffAbsetz = nullptr;
    sNameStoffAbsetz.Empty();
    fLaenge = 5.0;
    fBreite = 5.0;
    fTiefe = 1.0;
    fBeckenFlaeche = 0.0;
    fDurchmesser = 2.0;
    fAusbauVolumen = fSpeicherVolumen = fKLMaxVolumen = 0.0;
    fUeberlaufhoehe = fTiefe;
    fMaxQuebBem = 0.0;
    fDauerstau = 0.0;
    bMaxQuebAuto = 1;
    fGOK = 200.0;
    fSohlhoehe = fGOK - 1.0;
    fGOKSohle = fGOK - fSohlhoehe;
    fNBem = 1.0;
    fVolumenErf = fNVorh = fStatistikWert = 0.0;
    iNVorhGrenze = iVolumenErfGrenze = 0;
    iForm = 1;
    bVordimGueltig = 0;
    fVolumenBem = fDauerMass = fVorDimReserve = fRegenspendeMass = fEntleerungszeit = 0.0;
    fFZ = 1.2;
    fFA = 1.0;
    bHinweisVernetzt = 1;
    fAusgWasserstand = fAusgTemp = 0.0;
    iAusgZaehler = 0;
    LoescheErgebnisse();
}

void CBecken::InitFelder()
{
    // The event count, 25 without a model, is passed only when the balance is created. Later calls
    // keep the balance and attach it again to this basin and its model.
    const int n = pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 25;
    if (!pBeckenBilanz) {
        pBeckenBilanz = new CBeckenBilanz(pTarveloObjekt, this, n);
        return;
    }
    pBeckenBilanz->setBecken(this);
    pBeckenBilanz->EinfuegeInListe(pTarveloObjekt);
    pBeckenBilanz->Statistik_2();
}

void CBecken::InitFracht(int n)
{
    for (std::vector<double>* f : {&pFrachtUeb, &pSumFUeberlauf, &pKonzBecken, &pKonzAlt, &pAbgesetzt}) {
        // Swapping with an empty vector also gives back the memory, which clear() would not do.
        // The five arrays thus have the same length, and a count of 0 or less leaves them empty.
        std::vector<double>().swap(*f);
        if (n > 0)
            f->assign(static_cast<size_t>(n), 0.0);
    }
}

void CBecken::InitFrachtVirtuell(int n)
{
    CAbfluss::InitFrachtVirtuell(n);
    InitFracht(n);
}

void CBecken::Init2()
{
    CAbfluss::Init2();
    InitFelder();
    InitKennlinien();
    if (pBeckenBilanz)
        pBeckenBilanz->Init2();
}

void CBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    if (model && model->BeckenListe)
        model->BeckenListe->AddTail(this);
}

void CBecken::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->BeckenListe)
        pTarveloObjekt->BeckenListe->remove(this);
}

void CBecken::LoescheVerbindungen()
{
    CAbfluss::LoescheVerbindungen();
    // The target's name stays, so Zuordnen can find the link again.
    pZielQueb = nullptr;
}

void CBecken::Neu()
{
    CAbfluss::Neu();
    KennlinienNamen();
    if (pTarveloObjekt) {
        CAbfluss* ziel = nullptr;
        if (auto* s = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CFliessgewaesser")))
            ziel = s;
        // In the design hosts CNirvana takes precedence over CFliessgewaesser. If neither is
        // there, the overflow target stays as it was.
        if (CTarveloObjekt::IsPelvarBasis())
            if (auto* n = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CNirvana")))
                ziel = n;
        if (ziel) {
            pZielQueb = ziel;
            sNameZielQueb = ziel->getName();
        }
    }
    KennlinienAufbauen();
    cAusgabeDatei.newName(sName);
    cAusgabeDatei.newExtension(".csv");
    if (pTarveloObjekt) {
        dtAusgabeBeginn = UxDateTime(pTarveloObjekt->cBeginn.GetDate());
        dtAusgabeEnde = UxDateTime(pTarveloObjekt->cEnde.GetDate());
        // The end has to reach late into the last day, as the date alone would drop that day's
        // values.
        dtAusgabeEnde.SetTime(UxTime("23:55", 0));
    }
}

CAbfluss& CBecken::operator=(CAbfluss* quelle)
{
    // A basin handed over as a plain flow element is sent to the fuller assignment; any other flow
    // element supplies just the base fields.
    if (auto* b = dynamic_cast<CBecken*>(quelle))
        return operator=(b);
    return CAbfluss::operator=(quelle);
}

CBecken& CBecken::operator=(CBecken* quelle)
{
    // Null and self-assignment change nothing.
    if (!quelle || quelle == this)
        return *this;
    pZielQueb = quelle->pZielQueb;
    fLaenge = quelle->fLaenge;
    fBreite = quelle->fBreite;
    fDurchmesser = quelle->fDurchmesser;
    iForm = quelle->iForm;
    bKLVolAuto = quelle->bKLVolAuto;
    bKLQabAuto = quelle->bKLQabAuto;
    bKLQuebAuto = quelle->bKLQuebAuto;
    sNameZielQueb = quelle->sNameZielQueb;
    sNameKLVol = quelle->sNameKLVol;
    sNameKLQab = quelle->sNameKLQab;
    sNameKLQueb = quelle->sNameKLQueb;
    sNameKLZ = quelle->sNameKLZ;
    // Copies the curve's contents, not its pointer, since each basin deletes its own curves. The
    // storage function pKLZ is not copied; BerechneZFunktion makes it anew from the three curves.
    if (pKLVolumen && quelle->pKLVolumen)
        *pKLVolumen = quelle->pKLVolumen;
    if (pKLQab && quelle->pKLQab)
        *pKLQab = quelle->pKLQab;
    if (pKLQueb && quelle->pKLQueb)
        *pKLQueb = quelle->pKLQueb;
    fAnfangsVolumen = quelle->fAnfangsVolumen;
    fEndVolumen = quelle->fEndVolumen;
    fGOK = quelle->fGOK;
    fSohlhoehe = quelle->fSohlhoehe;
    fGOKSohle = quelle->fGOKSohle;
    fTiefe = quelle->fTiefe;
    fDauerstau = quelle->fDauerstau;
    fBeckenFlaeche = quelle->fBeckenFlaeche;
    fAusbauVolumen = quelle->fAusbauVolumen;
    fSpeicherVolumen = quelle->fSpeicherVolumen;
    fKLMaxVolumen = quelle->fKLMaxVolumen;
    fUeberlaufhoehe = quelle->fUeberlaufhoehe;
    fMaxQuebBem = quelle->fMaxQuebBem;
    bMaxQuebAuto = quelle->bMaxQuebAuto;
    fVolumenErf = quelle->fVolumenErf;
    fNBem = quelle->fNBem;
    fVolumenBem = quelle->fVolumenBem;
    fDauerMass = quelle->fDauerMass;
    fRegenspendeMass = quelle->fRegenspendeMass;
    fEntleerungszeit = quelle->fEntleerungszeit;
    fFZ = quelle->fFZ;
    fFA = quelle->fFA;
    sNameStoffAbsetz = quelle->sNameStoffAbsetz;
    bAbsetzen = quelle->bAbsetzen;
    // Both basins may point to the same settling set, because neither of them deletes it.
    pStoffAbsetz = quelle->pStoffAbsetz;
    bVordimGueltig = quelle->bVordimGueltig;
    cEntwurfsEingaben = quelle->cEntwurfsEingaben;
    bEntwurfOhneEingaben = quelle->bEntwurfOhneEingaben;
    sLaufHinweis = quelle->sLaufHinweis;
    bLaufNichtErreicht = quelle->bLaufNichtErreicht;
    if (pBeckenBilanz && quelle->pBeckenBilanz)
        *pBeckenBilanz = quelle->pBeckenBilanz;
    cAusgabeDatei = quelle->cAusgabeDatei;
    dtAusgabeBeginn = quelle->dtAusgabeBeginn;
    dtAusgabeEnde = quelle->dtAusgabeEnde;
    fAusgabeSchwelle = quelle->fAusgabeSchwelle;
    bAusgabe = quelle->bAusgabe;
    iAusgabeIntervall = quelle->iAusgabeIntervall;
    bAusgabeNurIntervallEnde = quelle->bAusgabeNurIntervallEnde;
    // The call must name the base class. A virtual call would come back through the overload for
    // flow elements to this method and never end.
    CAbfluss::operator=(static_cast<CAbfluss*>(quelle));
    return *this;
}

void CBecken::Kopiere(CObjekt* quelle)
{
    // Takes a source of this object's own class or one derived from it; anything else is ignored
    // without a message.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CBecken*>(quelle));
}

void CBecken::Umbenennen(UxString& name)
{
    CObjekt::Umbenennen(name);
    // Curve names are built from the basin's name and must follow it, or the register lookup by
    // name would miss them.
    KennlinienNamen();
}

int CBecken::setNameNachUeber(UxString name)
{
    sNameZielQueb = name;
    return 1;
}

int CBecken::setNameNachAblauf(UxString name)
{
    return CAbfluss::setNameNachAblauf(name);
}

void CBecken::SetzeVorgaengerQueb()
{
    if (pZielQueb)
        pZielQueb->AddVorgaengerQueb(this);
}

// Turns the stored names into pointers. Each pointer is cleared first, so a name that finds
// nothing ends as null rather than as the former link.
void CBecken::Zuordnen()
{
    CAbfluss::Zuordnen();
    pZielQueb = nullptr;
    if (!pTarveloObjekt)
        return;
    // In the design hosts no page names a basin's overflow: one read from a file whose record
    // holds none overflows to the outlet, as a new one does.
    if (sNameZielQueb.IsEmpty() && CTarveloObjekt::IsPelvarBasis())
        if (auto* n = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CNirvana")))
            sNameZielQueb = n->getName();
    // No name links nothing: without a walk of every flow element for each basin.
    if (pTarveloObjekt->AbflussListe && !sNameZielQueb.IsEmpty())
        pZielQueb = dynamic_cast<CAbfluss*>(pTarveloObjekt->AbflussListe->find(sNameZielQueb));
    // A name that matches nothing must not keep a link to a set that may be gone.
    pStoffAbsetz = nullptr;
    if (pTarveloObjekt->StoffAbsetzListe && !sNameStoffAbsetz.IsEmpty())
        pStoffAbsetz = dynamic_cast<CStoffAbsetz*>(pTarveloObjekt->StoffAbsetzListe->find(sNameStoffAbsetz));
}

void CBecken::setMaxQueb(double q)
{
    // Keeps the running maximum in m³/s; getMaxUeberlauf multiplies it by 1000, so 0.012 is shown
    // as 12 l/s.
    if (q > fMaxUeberlauf)
        fMaxUeberlauf = q;
}

void CBecken::setBilanzStatistik(const SBeckenStatistik& s)
{
    fVolumenErf = s.fVolumenErf;
    fNVorh = s.NVorh;
    fStatistikWert = s.fQuebBem;
    iVolumenErfGrenze = s.iVolumenErfGrenze;
    iNVorhGrenze = s.iNVorhGrenze;
}

// ---- Curves ----

void CBecken::KennlinienNamen()
{
    // A basin named "B1 " gets "B1_KLVOL", "B1_KLAB" and "B1_KLUEB". The name of the storage
    // function is set elsewhere, in InitKennlinien and BerechneZFunktion.
    const UxString basis = Getrimmt(sName);
    sNameKLVol = basis + kEndungVol;
    sNameKLQab = basis + kEndungQab;
    sNameKLQueb = basis + kEndungQueb;
    if (pKLVolumen)
        pKLVolumen->setName(sNameKLVol);
    if (pKLQab)
        pKLQab->setName(sNameKLQab);
    if (pKLQueb)
        pKLQueb->setName(sNameKLQueb);
}

void CBecken::setKennlinieVolumen(CKennlinie* k)
{
    // Setting the curve it already has must not delete it. Null is accepted and leaves the basin
    // without this curve.
    if (k != pKLVolumen)
        delete pKLVolumen;
    pKLVolumen = k;
}

void CBecken::setKennlinieQab(CKennlinie* k)
{
    if (k != pKLQab)
        delete pKLQab;
    pKLQab = k;
}

void CBecken::setKennlinieQueb(CKennlinie* k)
{
    if (k != pKLQueb)
        delete pKLQueb;
    pKLQueb = k;
}

void CBecken::InitKennlinien()
{
    struct Rolle {
        int auto_;
        UxString* name;
        CKennlinie** kurve;
        const char* endung;
        int art;
    };
    // The table holds addresses of the members, so the one loop below writes names and curves
    // straight into the basin.
    const Rolle rollen[] = {{bKLVolAuto, &sNameKLVol, &pKLVolumen, kEndungVol, KL_VOLUMEN},
                            {bKLQabAuto, &sNameKLQab, &pKLQab, kEndungQab, KL_QABDROSSEL},
                            {bKLQuebAuto, &sNameKLQueb, &pKLQueb, kEndungQueb, KL_QABUEBER}};
    const UxString basis = Getrimmt(sName);
    for (const Rolle& r : rollen) {
        *r.name = basis + r.endung;
        // A curve that is not automatic is not created here; it comes from the register in
        // KennlinienZuordnen. If it already exists, it is still renamed.
        if (r.auto_ && !*r.kurve)
            *r.kurve = new CKennlinie(*r.name, r.art);
        if (*r.kurve)
            (*r.kurve)->setName(*r.name);
    }
    sNameKLZ = basis + kEndungZ;
    if (!pKLZ)
        pKLZ = new CKennlinie(sNameKLZ, KL_DIVERSE);
    pKLZ->setName(sNameKLZ);
}

// Moves the curves that are not automatic out of the model's register into the basin. A role whose
// name is not found keeps the curve it had, or none.
void CBecken::KennlinienZuordnen()
{
    KennlinienNamen();
    if (!pTarveloObjekt || !pTarveloObjekt->KennlinieListe)
        return;
    CKennlinienListe* liste = pTarveloObjekt->KennlinieListe;
    struct Rolle {
        int auto_;
        const UxString* name;
        CKennlinie** kurve;
    };
    const Rolle rollen[] = {{bKLVolAuto, &sNameKLVol, &pKLVolumen},
                            {bKLQabAuto, &sNameKLQab, &pKLQab},
                            {bKLQuebAuto, &sNameKLQueb, &pKLQueb}};
    bool erledigt[3] = {false, false, false};
    // Curves made from the geometry take none from the register: no copy of it, which a
    // model holds a few of per element.
    if (bKLVolAuto && bKLQabAuto && bKLQuebAuto)
        return;
    // Walks a copy of the pointers, because taking a curve out of the register changes the list
    // during the loop.
    std::vector<CKennlinie*> kurven(liste->begin(), liste->end());
    for (CKennlinie* k : kurven) {
        const UxString name = k->getName();
        bool genommen = false;
        for (int i = 0; i < 3; ++i) {
            const Rolle& r = rollen[i];
            if (r.auto_) {
                erledigt[i] = true;
                continue;
            }
            // One register curve serves at most one role, since it is deleted once taken.
            if (genommen || name != *r.name)
                continue;
            if (!*r.kurve)
                *r.kurve = new CKennlinie(k);
            (*r.kurve)->KopiereWerte(k);
            (*r.kurve)->setName(*r.name);
            genommen = true;
            erledigt[i] = true;
        }
        if (genommen) {
            // The values are copied by now. The register has to let go of the curve before the
            // delete, or it would hold a dangling pointer.
            k->LoescheAusListe(pTarveloObjekt);
            delete k;
        }
        if (erledigt[0] && erledigt[1] && erledigt[2])
            break;
    }
}

// Counterpart of KennlinienZuordnen. Automatic curves stay out of the register, as
// KennlinienAufbauen makes them again from the geometry.
void CBecken::EintragenKennlinie()
{
    if (!pTarveloObjekt)
        return;
    if (!bKLVolAuto && pKLVolumen)
        pKLVolumen->EinfuegeInListe(pTarveloObjekt);
    if (!bKLQabAuto && pKLQab)
        pKLQab->EinfuegeInListe(pTarveloObjekt);
    if (!bKLQuebAuto && pKLQueb)
        pKLQueb->EinfuegeInListe(pTarveloObjekt);
}

void CBecken::KennlinienAufbauen()
{
    if (bKLVolAuto)
        BerechneVolumenKennlinie();
    if (bKLQabAuto)
        BerechneQabKennlinie();
    if (bKLQuebAuto)
        BerechneQuebKennlinie();
    // Must follow the three curves it combines, and runs even when none of them is automatic.
    BerechneZFunktion();
    // Rebuilding the curves puts the basin back to its initial volume, so a filling reached in a
    // run is lost.
    fVolumen = fVolumenAlt = fAnfangsVolumen;
    if (pKLVolumen) {
        // The curves have the level as x: AuswerteX takes a level and gives the volume or flow,
        // AuswerteY goes back from a volume to its level.
        fWasserstand = pKLVolumen->AuswerteY(fAnfangsVolumen);
        fKLMaxVolumen = std::max(0.0, pKLVolumen->getMaxWert()); // an empty curve has none
    }
    KennlinienNamen();
}

void CBecken::BerechneZFunktion()
{
    if (!pKLZ) {
        sNameKLZ = Getrimmt(sName) + kEndungZ;
        pKLZ = new CKennlinie(sNameKLZ, KL_DIVERSE);
    }
    // An empty curve takes the place of a missing one, so the combination can run for a basin
    // without throttle or overflow.
    CKennlinie leer(UxString("Leer"), KL_DIVERSE);
    CKennlinie temp(UxString("Temp"), KL_DIVERSE);
    temp.LineareKombination(pKLQab ? pKLQab : &leer, pKLQueb ? pKLQueb : &leer, 1.0, 0.0);
    // The time step goes into the storage function, which therefore has to be built again when the
    // step changes.
    pKLZ->LineareKombination(pKLVolumen ? pKLVolumen : &leer, &temp, static_cast<double>(Zeitschritt()), 0.0);

    const double q1 = pKLQab && pKLQab->getAnzahlKennlPunkte() > 0 ? pKLQab->getYMin() : 0.0;
    const double q2 = pKLQueb && pKLQueb->getAnzahlKennlPunkte() > 0 ? pKLQueb->getYMin() : 0.0;
    fBasisAbfluesse = q1 + q2;
    // Splits the basic outflow by the curves' minima: 0.002 and 0.001 give shares of 2/3 and 1/3.
    // With no basic outflow everything counts as throttle outflow, which also avoids dividing by
    // 0.
    if (fBasisAbfluesse > 0.0) {
        fAnteilLeerQab = q1 / fBasisAbfluesse;
        fAnteilLeerQueb = q2 / fBasisAbfluesse;
    } else {
        fAnteilLeerQab = 1.0;
        fAnteilLeerQueb = 0.0;
    }
    BerechneTrennkriterium();
}

void CBecken::BerechneTrennkriterium()
{
    if (!pKLQab)
        return;
    const int n = pKLQab->getAnzahlKennlPunkte();
    // A throttle that already runs at level 0 has no threshold, and a curve of fewer than two
    // points has no segment to look at.
    if (n < 2 || pKLQab->AuswerteX(0.0) > 0.0) {
        fTrennkriterium = 0.0;
        return;
    }
    for (int i = 1; i < n; ++i) {
        if (pKLQab->getYWert(i) > 0.0) {
            const double h0 = pKLQab->getXWert(i - 1);
            const double h1 = pKLQab->getXWert(i);
            // The result is a flow, not a level: the throttle's flow a tenth of the way into the
            // first segment that ends above 0. With levels 0.2 and 0.7 it is read at 0.25.
            fTrennkriterium = pKLQab->AuswerteX(h0 + 0.1 * (h1 - h0));
            return;
        }
    }
}

void CBecken::BerechneVolumenEtc()
{
    fBeckenFlaeche = fBreite * fLaenge;
    // Automatic volumes are those of a box: the defaults 5 x 5 x 1 give 25 m³. With a given curve
    // they are read from it, and without that curve they stay as they were.
    if (bKLVolAuto) {
        fAusbauVolumen = fBeckenFlaeche * fTiefe;
        fSpeicherVolumen = fBeckenFlaeche * fUeberlaufhoehe;
    } else if (pKLVolumen) {
        fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
        fAusbauVolumen = pKLVolumen->AuswerteX(fTiefe);
    }
    fGOKSohle = fGOK - fSohlhoehe;
}

// ---- Design ----

double CBecken::AufrundenHundertstel(double x)
{
    // The small deduction absorbs floating point noise: 0.07 * 100 comes out just above 7 and
    // would round up to 0.08. A real excess still counts, so 1.231 becomes 1.24.
    return std::ceil(x * 100.0 - 1e-9) * 0.01;
}

void CBecken::LoescheErgebnisseVorDim()
{
    bVordimGueltig = 0;
    fVolumenBem = fDauerMass = fVorDimReserve = fRegenspendeMass = 0.0;
    // Without stored inputs EntwurfsStand answers Keiner.
    cEntwurfsEingaben.clear();
}

// The order matters, because MerkeEntwurf keeps the bare values and EntwurfsStand compares them by
// position. Adding or moving an entry makes designs stored before it look outdated.
void CBecken::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    e.push_back({"A_u", BemessungsFlaecheAu()});
    if (HatRegenBemessung()) {
        CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
        // A missing design rain is entered as NaN, which the comparison treats as equal to another
        // NaN. Adding or removing the rain thus shows up as a change.
        for (double w : regen ? regen->Abdruck() : std::vector<double>{NAN})
            e.push_back({"Bemessungsregen", w});
        e.push_back({"n", fNBem});
        e.push_back({"f_Z", fFZ});
    }
    e.push_back({"L\xe4nge", fLaenge});
    e.push_back({"Breite", fBreite});
    e.push_back({"Tiefe", fTiefe});
    // The literal is split because the b after \xdc would otherwise be read as a further hex
    // digit.
    e.push_back({"\xdc" "berlaufh\xf6he", fUeberlaufhoehe});
}

void CBecken::MerkeEntwurf()
{
    std::vector<SEntwurfsEingabe> e;
    EntwurfsEingaben(e);
    cEntwurfsEingaben.clear();
    for (const SEntwurfsEingabe& w : e)
        cEntwurfsEingaben.push_back(w.fWert);
}

void CBecken::UebernimmAltenEntwurf()
{
    if (!bEntwurfOhneEingaben)
        return;
    // Cleared even when there is no valid design, so the takeover happens once and a later change
    // of inputs is noticed.
    bEntwurfOhneEingaben = false;
    if (bVordimGueltig)
        MerkeEntwurf();
}

CBecken::EEntwurf CBecken::EntwurfsStand(std::vector<UxString>* geaendert)
{
    if (!HatBemessung() || !bVordimGueltig || cEntwurfsEingaben.empty())
        return EEntwurf::Keiner;
    std::vector<SEntwurfsEingabe> jetzt;
    EntwurfsEingaben(jetzt);
    // Sums of areas come out in another order when the links are walked anew.
    auto gleich = [](double a, double b) {
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && std::isnan(b);
        // Relative tolerance with a floor of 1: areas near 10000 may differ by 0.00001, values
        // below 1 by 1e-9.
        return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
    };
    // A different number of inputs is enough to make the design outdated, even if no name can be
    // given for it.
    bool aktuell = jetzt.size() == cEntwurfsEingaben.size();
    for (size_t i = 0; i < jetzt.size(); ++i) {
        if (i < cEntwurfsEingaben.size() && gleich(jetzt[i].fWert, cEntwurfsEingaben[i]))
            continue;
        aktuell = false;
        const UxString name(jetzt[i].sName);
        // The design rain contributes several values under one name, which should be listed once.
        if (geaendert && std::find(geaendert->begin(), geaendert->end(), name) == geaendert->end())
            geaendert->push_back(name);
    }
    return aktuell ? EEntwurf::Aktuell : EEntwurf::Veraltet;
}

CBecken::SGroesse CBecken::GetGroesse()
{
    return {fLaenge, fBreite, fTiefe, fBeckenFlaeche};
}

std::vector<UxString> CBecken::BemessungsHinweisTexte()
{
    std::vector<UxString> texte;
    for (UINT id : BemessungsHinweise())
        texte.push_back(MeldungMitName(id));
    return texte;
}

UxString CBecken::MeldungMitName(UINT id) const
{
    UxString text(id);
    text.Replace("%1", sName);
    return text;
}

CFehler CBecken::Warnung(UINT id) const
{
    UxString text = MeldungMitName(id);
    return CFehler(0, FEHLER_WARNUNG, text);
}

UxString CBecken::MeldungMit(UINT id, const std::vector<UxString>& werte)
{
    UxString text(id);
    // From the last: "%1" would take the start of "%10".
    for (size_t i = werte.size(); i > 0; --i)
        text.Replace(("%" + std::to_string(i)).c_str(), werte[i - 1]);
    return text;
}

UxString CBecken::VorgabenText(const UxString& liste) const
{
    return MeldungMit(IDS_VORGABEN, {sName, liste});
}

// Tries one intensity at the basin's own frequency; an empty answer means the rain is usable. An
// error thrown on the way is returned as its text instead of passed on.
std::vector<UxString> CBecken::RegenFehler()
{
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    if (!regen)
        return {MeldungMitName(IDS_KEIN_BEMESSUNGSREGEN)};
    try {
        // Rain given by statistics needs its fit before an intensity can be asked for.
        if (regen->GetRegenTyp() == BR_STATISTIK)
            regen->StarkregenStatistik();
        const double r = regen->GetRegenspende(15.0, fNBem);
        if (std::isfinite(r) && r > 0.0)
            return {};
    } catch (CFehler& f) {
        return {UxString(f.getText())};
    }
    return {MeldungMitName(IDS_KEINE_REGENSPENDE)};
}

// Half a hundredth is tolerated: with 12.40 required, 12.396 is enough and 12.39 is too small.
int CBecken::IstZuKlein()
{
    // Designs and their adaptations round to hundredths.
    return bVordimGueltig && getVolumen() < fVolumenBem - 0.005 ? 1 : 0;
}

int CBecken::SBereich::Urteil(double x) const
{
    // Both limits themselves are accepted, except that bUeberNull refuses 0 even where fMin is 0.
    if (x < fMin || x > fMax || (bUeberNull && x <= 0.0))
        return 2;
    return x < fUeblichMin || x > fUeblichMax ? 1 : 0;
}

bool CBecken::SeitenBereich(const CBecken*, int, SBereich&) const
{
    // The plain basin has no page for its sizes, so SeitenFelder adds no field until a derived
    // kind answers true.
    return false;
}

void CBecken::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CAbfluss::KodeFelder(felder);
    static const char* const namen[4] = {"L\xe4nge", "Breite", "Tiefe", "Fl\xe4" "che"};
    SeitenFelder(this, namen, felder);
}

void CBecken::SeitenFelder(CBecken* teil, const char* const (&namen)[4], std::vector<SKodeFeld>& felder)
{
    // The order must match the names passed in and the numbering of Abmessung. The fields keep
    // these addresses, so they point into the part itself.
    double* werte[4] = {&teil->fLaenge, &teil->fBreite, &teil->fTiefe, &teil->fBeckenFlaeche};
    for (int i = 0; i < 4; ++i) {
        SBereich b{};
        if (!SeitenBereich(teil, i, b))
            continue;
        // The area is kept in ha, its page shows m².
        const double faktor = i == 3 ? 0.0001 : 1.0;
        // The lower limit is pulled down to 0 so that an unset size is accepted. A page range of
        // 100 to 50000 m² becomes 0 to 5 ha.
        SKodeFeld f(namen[i], werte[i], std::min(b.fMin, 0.0) * faktor, b.fMax * faktor);
        f.bEntwurf = true;
        felder.push_back(f);
    }
}

double CBecken::Abmessung(int i) const
{
    switch (i) {
    case 0: return fLaenge;
    case 1: return fBreite;
    case 2: return fTiefe;
    case 3: return fBeckenFlaeche * 10000.0; // an area infiltration keeps it in ha
    default: return NAN;
    }
}

// The new value comes from the one-argument overload, which a derived kind supplies.
// AngepassteAbmessung may redirect the request first; an index without a case here, such as 3,
// changes nothing.
void CBecken::WertAnpassen(int iModus, int iWert)
{
    if (iModus != 0 && iModus != 1)
        return;
    iWert = AngepassteAbmessung(iWert);
    // A design that failed or a facility without a design answers no positive value; the
    // dimension then stays as it is rather than collapsing to 0.
    auto gueltig = [](double r) { return std::isfinite(r) && r > 0.0; };
    switch (iWert) {
    case 0: {
        if (iModus == 1 && fLaenge != 0.0)
            return;
        const double r = WertAnpassen(0);
        if (!gueltig(r))
            return;
        fLaenge = r;
        // Volumes depend on the dimension and must follow at once, since IstZuKlein compares them
        // with the design.
        BerechneVolumenEtc();
        break;
    }
    case 1: {
        if (iModus == 1 && fBreite != 0.0)
            return;
        const double r = WertAnpassen(1);
        if (!gueltig(r))
            return;
        fBreite = r;
        BerechneVolumenEtc();
        break;
    }
    case 2: {
        if (iModus == 1 && fTiefe != 0.0)
            return;
        // The freeboard is kept and has to be taken before the depth changes. Depth 1.0 with
        // overflow at 0.8 leaves 0.2, so a new depth of 1.5 puts the overflow at 1.3.
        const double d = fTiefe - fUeberlaufhoehe;
        const double r = WertAnpassen(2);
        // The overflow stays above the bottom: a facility holds water below it.
        if (!gueltig(r) || r - d <= 0.0)
            return;
        fUeberlaufhoehe = r - d;
        fTiefe = r;
        BerechneVolumenEtc();
        break;
    }
    default:
        break;
    }
}

std::vector<UINT> CBecken::DauerUndEntleerungsHinweise() const
{
    std::vector<UINT> hinweise;
    if (!bVordimGueltig)
        return hinweise;
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    const int Dmax = regen && regen->GetRegenTyp() == BR_STATISTIK ? 720 : 150;
    // Reaching the limit already counts: a governing duration of exactly 720 with statistical rain
    // gives the hint, since a longer one could not have been found.
    if (fDauerMass >= Dmax)
        hinweise.push_back(5519u);
    // Seconds to hours: 90000 s is 25 h and gives the hint, exactly 24 h does not.
    if (fEntleerungszeit / 3600.0 > 24.0)
        hinweise.push_back(5518u);
    return hinweise;
}
