// The through-flow tanks: the clarified overflow (curve, storage function, target, results),
// life cycle and records of the base, and the main-line and side-line forms.
#include "model/network/Durchlaufbecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "model/quality/StoffAbsetz.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/results/BeckenBilanz.h"
#include "model/objects/InModellListe.h"

#include <algorithm>

// Gives a storage tank a third outlet beside outflow and overflow, with its own curve, target,
// volume, heat and loads. The curve is filled when the curves are built and then enters the
// storage function together with the other two outlets. In a step FormSchritt and then FormFracht
// hand this class's fields to the base's routines, which work on them through pointers.
// InitSimulation clears the step statistics, SimEnde turns them into means, and Fehler closes the
// balance. The tank owns its curve but only refers to its target, which is stored by name and
// found again by Zuordnen.
IMPLEMENT_SERIAL(CDurchlaufbecken, CSpeicher, 1)
IMPLEMENT_OBJEKT_STATICS(CDurchlaufbecken)
IMPLEMENT_SERIAL(CDBH, CDurchlaufbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CDBH)
IMPLEMENT_SERIAL(CDBN, CDurchlaufbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CDBN)


namespace {

const char* const kEndungKlaer = "_KLKLAER";

// Works on a copy, so the element's own name keeps its blanks.
UxString Getrimmt(UxString s)
{
    s.Trim();
    return s;
}

// A missing or empty curve counts as 0, so the sums and shares built from it need no checks of
// their own.
double YMin(CKennlinie* k)
{
    return k && k->getAnzahlKennlPunkte() > 0 ? k->getYMin() : 0.0;
}

} // namespace

// ---- Construction ----

void CDurchlaufbecken::Konstruiere()
{
    // Has to run before everything else in the constructors: InitKennlinienKlaer and the
    // assignment test pKLKlaer to decide whether a curve exists.
    pKLKlaer = nullptr;
    pZielKlaer = nullptr;
}

void CDurchlaufbecken::KonstruiereModell(CTarveloObjekt* model)
{
    modellliste::Eintragen(this, model, &CTarveloObjekt::DurchlaufbeckenListe);
    // Init1 switches the automatic curve on, and InitKennlinienKlaer creates a curve only then, so
    // the order matters.
    CDurchlaufbecken::Init1();
    InitFracht(model ? model->iAnzStoffe : 0);
    InitKennlinienKlaer();
}

CDurchlaufbecken::CDurchlaufbecken() : CSpeicher()
{
    Konstruiere();
    CDurchlaufbecken::Init1();
    // Without a model the number of substances comes from AnzahlStoffeLesen; an invalid number
    // leaves the load vectors empty. No curve is made here.
    const int n = AnzahlStoffeLesen();
    InitFracht(StoffAnzahlGueltig(n) ? n : 0);
}

CDurchlaufbecken::CDurchlaufbecken(CTarveloObjekt* model) : CSpeicher(model)
{
    Konstruiere();
    KonstruiereModell(model);
}

CDurchlaufbecken::CDurchlaufbecken(CTarveloObjekt* model, UxString name) : CSpeicher(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
}

CDurchlaufbecken::CDurchlaufbecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CSpeicher(model)
{
    Konstruiere();
    KonstruiereModell(model);
    // Read last, so that the record's values replace the defaults just set.
    knoten::LeseSatz(*this, in, format, version);
}

CDurchlaufbecken::CDurchlaufbecken(CTarveloObjekt* model, CDurchlaufbecken* quelle) : CSpeicher(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    // KonstruiereModell has just put defaults into this class's fields, so the assignment has to
    // come after it.
    CDurchlaufbecken::operator=(quelle);
}

CDurchlaufbecken::~CDurchlaufbecken()
{
    delete pKLKlaer;
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::DurchlaufbeckenListe);
}

void CDurchlaufbecken::Init1()
{
    fKlaerVolumen = fSumWKlaer = 0.0;
    iKlaerMinuten = 0;
    sNameZielKlaer.Empty();
    pZielKlaer = nullptr;
    fMaxKlaer = 0.0;
    fUebHoeheKopie = 0.0;
    fKlaerLaenge = 2.0;
    fKlaerBeiwert = 0.65;
    bKKUeAuto = 1;
    bMaxKUeAuto = 1;
    // Needs the length, the coefficient and the automatic flag set above; it replaces the 0 given
    // to fMaxKlaer.
    BerechneMaxKlaerUeberlauf();
    // By default the crest lies at the tank's depth.
    fKlaerHoehe = fTiefe;
    fQklaer = fWKlaer = 0.0;
    fQA = fQASumme = fTD = fTDSumme = 0.0;
    iKlaerSchritte = 0;
    pStoffAbsetz = nullptr;
    bAbsetzen = 1;
}

void CDurchlaufbecken::InitFracht(int n)
{
    for (std::vector<double>* f : {&pSumFKlaer, &pFrachtKlaer}) {
        // Swapping with an empty vector also gives the memory back, which clear() need not do.
        // With n of 0 or less the vectors stay empty.
        std::vector<double>().swap(*f);
        if (n > 0)
            f->assign(static_cast<size_t>(n), 0.0);
    }
}

void CDurchlaufbecken::InitFrachtVirtuell(int n)
{
    CSpeicher::InitFrachtVirtuell(n);
    InitFracht(n);
}

void CDurchlaufbecken::Init2()
{
    CSpeicher::Init2();
    InitKennlinienKlaer();
    // The share of fSumRW that left over both overflows: (30 + 20) / 200 gives 0.25. Without a
    // positive fSumRW it is 0.
    fE0 = fSumRW > 0.0 ? (fKlaerVolumen + fSumUeberlauf) / fSumRW : 0.0;
}

void CDurchlaufbecken::InitSimulation()
{
    CBecken::InitSimulation();
    // The run start clears the outlets' shares of an emptying step; the storage function
    // brings them back.
    if (pKLZ)
        BerechneZFunktion();
    // Under host 8 the load vectors keep size and contents. Otherwise they are zeroed, with the
    // model's number of substances or, without a model, their present length.
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : static_cast<int>(pSumFKlaer.size()));
    fQASumme = fTDSumme = 0.0;
    fAnteilTW = 1.0;
    fVolTWZu = fVolTWUeb = fVolFMDZu = 0.0;
    fQzuTW = fQzuFMD = 0.0;
    iKlaerSchritte = 0;
    iKlaerMinuten = 0;
}

void CDurchlaufbecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CSpeicher::EinfuegeInListe(model);
    modellliste::Eintragen(this, pTarveloObjekt, &CTarveloObjekt::DurchlaufbeckenListe);
}

void CDurchlaufbecken::LoescheAusListe()
{
    CSpeicher::LoescheAusListe();
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::DurchlaufbeckenListe);
}

void CDurchlaufbecken::LoescheVerbindungen()
{
    CSpeicher::LoescheVerbindungen();
    pZielKlaer = nullptr;
}

CSpeicher& CDurchlaufbecken::operator=(CSpeicher* quelle)
{
    // A source of this family is copied in full, any other tank only in its storage part.
    if (auto* d = dynamic_cast<CDurchlaufbecken*>(quelle))
        return operator=(d);
    return CSpeicher::operator=(quelle);
}

CDurchlaufbecken& CDurchlaufbecken::operator=(CDurchlaufbecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    // Three cases: with two curves the source's is assigned into the own one, with only a source
    // curve a new one is made, and without a source curve the own one stays. The pointer itself is
    // never shared, since both destructors delete.
    if (pKLKlaer && quelle->pKLKlaer)
        *pKLKlaer = quelle->pKLKlaer;
    else if (quelle->pKLKlaer)
        pKLKlaer = new CKennlinie(quelle->pKLKlaer);
    // The target is not owned, so both tanks may point to the same one.
    pZielKlaer = quelle->pZielKlaer;
    sNameZielKlaer = quelle->sNameZielKlaer;
    bKKUeAuto = quelle->bKKUeAuto;
    fKlaerVolumen = quelle->fKlaerVolumen;
    fSumWKlaer = quelle->fSumWKlaer;
    fMaxKlaer = quelle->fMaxKlaer;
    bMaxKUeAuto = quelle->bMaxKUeAuto;
    fUebHoeheKopie = quelle->fUebHoeheKopie;
    fKlaerLaenge = quelle->fKlaerLaenge;
    fKlaerBeiwert = quelle->fKlaerBeiwert;
    fKlaerHoehe = quelle->fKlaerHoehe;
    // The qualified name matters: an unqualified call with a CSpeicher pointer would pick the
    // overload above, which leads back here without end.
    CSpeicher::operator=(static_cast<CSpeicher*>(quelle));
    return *this;
}

void CDurchlaufbecken::Kopiere(CObjekt* quelle)
{
    // The check uses the runtime class of this object, so a CDBH takes nothing from a CDBN
    // although both share this base.
    if (quelle && quelle != this && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CDurchlaufbecken*>(quelle));
}

void CDurchlaufbecken::Zuordnen()
{
    CBecken::Zuordnen();
    // Cleared first, so that a name that is not found leaves no old target behind; CheckData then
    // reports 5017.
    pZielKlaer = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->AbflussListe)
        pZielKlaer = dynamic_cast<CAbfluss*>(pTarveloObjekt->AbflussListe->find(sNameZielKlaer));
    pStoffG = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
    KennlinienAufbauen();
}

void CDurchlaufbecken::Neu()
{
    CSpeicher::Neu();
    sNameKLKlaer = Getrimmt(sName) + kEndungKlaer;
    if (pKLKlaer)
        pKLKlaer->setName(sNameKLKlaer);
    pZielKlaer = nullptr;
    sNameZielKlaer.Empty();
    if (pTarveloObjekt) {
        // Pointer and name are set together, because Zuordnen later looks the target up by its
        // name alone.
        if (CAbfluss* strom = pTarveloObjekt->GetAbflussEinzelsatz("CFliessgewaesser")) {
            pZielKlaer = strom;
            sNameZielKlaer = strom->getName();
        }
        if (pTarveloObjekt->StoffAbsetzListe && pTarveloObjekt->StoffAbsetzListe->GetCount() > 0) {
            // The first entry of the list serves as the default.
            pStoffAbsetz = dynamic_cast<CStoffAbsetz*>(pTarveloObjekt->StoffAbsetzListe->GetHead());
            if (pStoffAbsetz)
                sNameStoffAbsetz = pStoffAbsetz->getName();
        }
    }
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

void CDurchlaufbecken::Umbenennen(UxString& name)
{
    CSpeicher::Umbenennen(name);
    sNameKLKlaer = Getrimmt(sName) + kEndungKlaer;
    if (pKLKlaer)
        pKLKlaer->setName(sNameKLKlaer);
}

// Problems leave as exceptions, so a return always means 1. The curve is tested for null before
// its own check is called on it.
int CDurchlaufbecken::CheckData(int code)
{
    CSpeicher::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    if (!pKLKlaer)
        throw CFehler(c, FEHLER_MODELL, 5009, sName);
    pKLKlaer->CheckData(code, 1, 1);
    if (!pZielKlaer)
        throw CFehler(c, FEHLER_MODELL, 5017, sName);
    return 1;
}

void CDurchlaufbecken::BerechneVolumenEtc()
{
    // Taken before the base calculates, so the copy holds the height as it was on entry.
    fUebHoeheKopie = fUeberlaufhoehe;
    CSpeicher::BerechneVolumenEtc();
}

// ---- Clarified overflow curve and storage function ----

void CDurchlaufbecken::setKennlinieKlaer(CKennlinie* k)
{
    // The tank takes over ownership of k and deletes its former curve. Setting the same curve
    // again must not delete it, and null just removes the old one.
    if (k != pKLKlaer)
        delete pKLKlaer;
    pKLKlaer = k;
}

void CDurchlaufbecken::InitKennlinienKlaer()
{
    sNameKLKlaer = Getrimmt(sName) + kEndungKlaer;
    // With the automatic off no curve is made here; it then comes from the archive or, through
    // KennlinienZuordnen, from the model's list.
    if (bKKUeAuto && !pKLKlaer)
        pKLKlaer = new CKennlinie(sNameKLKlaer, KL_QABKLAER);
    if (pKLKlaer)
        pKLKlaer->setName(sNameKLKlaer);
}

double CDurchlaufbecken::BerechneMaxKlaerUeberlauf()
{
    // The head of 0.6 is also the last one in the automatic curve, so the maximum matches that
    // curve's end. With the automatic off the entered value stays.
    if (bMaxKUeAuto)
        fMaxKlaer = BerechneWehrUeberlauf(0.6, fKlaerBeiwert, fKlaerLaenge);
    return fMaxKlaer;
}

void CDurchlaufbecken::BerechneQklaerKennlinie()
{
    if (!pKLKlaer)
        pKLKlaer = new CKennlinie(Getrimmt(sName) + kEndungKlaer, KL_QABKLAER);
    std::vector<double> x, y;
    if (bMaxKUeAuto) {
        // No flow up to the crest, then seven weir points above it. A crest at 2.0 gives levels 0,
        // 2.0, 2.03, 2.06, 2.1, 2.15, 2.2, 2.3 and 2.6, nine points in all.
        const double hk = fKlaerHoehe;
        x = {0.0, hk};
        y = {0.0, 0.0};
        for (double dh : {0.03, 0.06, 0.1, 0.15, 0.2, 0.3, 0.6}) {
            x.push_back(hk + dh);
            y.push_back(BerechneWehrUeberlauf(dh, fKlaerBeiwert, fKlaerLaenge));
        }
    } else {
        // With an entered maximum the curve starts at the tank's depth, not at the crest, and
        // jumps almost at once: depth 2.5 gives no flow at 2.5, the maximum at 2.51 and the same
        // at 2.8.
        const double T = fTiefe;
        x = {0.0, T, T + 0.01, T + 0.3};
        y = {0.0, 0.0, fMaxKlaer, fMaxKlaer};
    }
    pKLKlaer->UebertrageFeld(static_cast<int>(x.size()), x.data(), y.data());
}

void CDurchlaufbecken::KennlinienAufbauen()
{
    // Filled before the base builds its curves, so that whatever is derived there from this one
    // sees the new points. A curve that is not automatic keeps its points.
    if (bKKUeAuto)
        BerechneQklaerKennlinie();
    CSpeicher::KennlinienAufbauen();
    sNameKLKlaer = Getrimmt(sName) + kEndungKlaer;
    if (pKLKlaer)
        pKLKlaer->setName(sNameKLKlaer);
}

void CDurchlaufbecken::BerechneZFunktion()
{
    if (!pKLZ) {
        sNameKLZ = Getrimmt(sName) + "_KLZ";
        pKLZ = new CKennlinie(sNameKLZ, KL_DIVERSE);
    }
    // Stands in for any missing curve, so that the combinations always get an object.
    CKennlinie leer(UxString("Leer"), KL_DIVERSE);
    CKennlinie temp1(UxString("Temp1"), KL_DIVERSE);
    CKennlinie temp2(UxString("Temp2"), KL_DIVERSE);
    // The three outlets are joined in two stages because a combination takes two curves; the last
    // one joins the total with the volume curve, using the time step as factor.
    temp1.LineareKombination(pKLQab ? pKLQab : &leer, pKLQueb ? pKLQueb : &leer, 1.0, 0.0);
    temp2.LineareKombination(&temp1, pKLKlaer ? pKLKlaer : &leer, 1.0, 0.0);
    pKLZ->LineareKombination(pKLVolumen ? pKLVolumen : &leer, &temp2, static_cast<double>(Zeitschritt()), 0.0);
    const double mAb = YMin(pKLQab), mUeb = YMin(pKLQueb), mK = YMin(pKLKlaer);
    fBasisAbfluesse = mK + mUeb + mAb;
    // The shares split the flow at the curves' lowest values. Minima of 0.01 for the outflow, 0
    // for the overflow and 0.03 for the clarified overflow give a base of 0.04 and shares of 0.25,
    // 0 and 0.75. Without a base flow everything goes to the outflow, so the shares add up to 1
    // either way.
    if (fBasisAbfluesse > 0.0) {
        fAnteilLeerQab = mAb / fBasisAbfluesse;
        fAnteilLeerQueb = mUeb / fBasisAbfluesse;
        fAnteilKlaer = mK / fBasisAbfluesse;
    } else {
        fAnteilLeerQab = 1.0;
        fAnteilLeerQueb = 0.0;
        fAnteilKlaer = 0.0;
    }
}

double CDurchlaufbecken::getVolumenMax()
{
    // With one of the three curves missing the answer is 0 and the base is not asked.
    if (!pKLVolumen || !pKLQueb || !pKLKlaer)
        return 0.0;
    return CSpeicher::getVolumenMax();
}

double CDurchlaufbecken::getQklaerMax()
{
    if (!pKLKlaer || pKLKlaer->getAnzahlKennlPunkte() == 0)
        return 0.0;
    return std::max(pKLKlaer->getYMax(), 0.0);
}

double CDurchlaufbecken::fktQklaerSonder()
{
    // Splits fQLeer in proportion to the lowest flow. With a minimum of 0.03, a base of 0.04 and
    // fQLeer of 0.02 it gives 0.015. BerechneZFunktion has to have set the base flow.
    return fBasisAbfluesse > 0.0 ? YMin(pKLKlaer) * fQLeer / fBasisAbfluesse : 0.0;
}

void CDurchlaufbecken::KennlinienZuordnen()
{
    CSpeicher::KennlinienZuordnen();
    // An automatic curve is calculated and needs no search in the model's list.
    if (bKKUeAuto)
        return;
    sNameKLKlaer = Getrimmt(sName) + kEndungKlaer;
    if (pTarveloObjekt && pTarveloObjekt->KennlinieListe) {
        CKennlinienListe* liste = pTarveloObjekt->KennlinieListe;
        CKennlinie* gefunden = nullptr;
        for (CKennlinie* k : *liste)
            if (k->getName() == sNameKLKlaer) {
                gefunden = k;
                // The search ends before the list is changed, since removing an entry inside the
                // loop would disturb the iteration.
                break;
            }
        if (gefunden) {
            if (!pKLKlaer)
                pKLKlaer = new CKennlinie(gefunden);
            pKLKlaer->KopiereWerte(gefunden);
            // The tank keeps its own curve with the values, so the entry leaves the list and is
            // deleted. It has to leave first, or the list would hold a pointer to a deleted curve.
            gefunden->LoescheAusListe(pTarveloObjekt);
            delete gefunden;
        }
    }
    if (pKLKlaer)
        pKLKlaer->setName(sNameKLKlaer);
}

void CDurchlaufbecken::EintragenKennlinie()
{
    CSpeicher::EintragenKennlinie();
    // The counterpart of KennlinienZuordnen: the list gets entered curves only, as automatic ones
    // can be calculated again at any time.
    if (pTarveloObjekt && !bKKUeAuto && pKLKlaer)
        pKLKlaer->EinfuegeInListe(pTarveloObjekt);
}

// ---- Step ----

void CDurchlaufbecken::SetzeAbsetzWerte(double qA, double tr)
{
    fQA = qA;
    fTD = tr;
    // The sums and the counter belong together, because SimEnde divides one by the other: values
    // of 4 and 6 give 10 over 2 steps, a mean of 5.
    fQASumme += qA;
    fTDSumme += tr;
    ++iKlaerSchritte;
}

void CDurchlaufbecken::FormSchritt()
{
    // The structure holds addresses, so flow, minutes and volume can be updated directly in this
    // tank's fields.
    SKlaer k;
    k.kurve = pKLKlaer;
    k.ziel = pZielKlaer;
    k.q = &fQklaer;
    k.minuten = &iKlaerMinuten;
    k.volumen = &fKlaerVolumen;
    SpeicherSchritt(&k);
}

void CDurchlaufbecken::FormFracht(bool neben)
{
    SKlaerFracht k;
    // The flow goes in by value here, so FormSchritt has to have set fQklaer for the step before.
    k.q = fQklaer;
    k.fracht = &pFrachtKlaer;
    k.summe = &pSumFKlaer;
    k.waerme = &fWKlaer;
    k.waermeSumme = &fSumWKlaer;
    k.ziel = pZielKlaer;
    SpeicherFracht(neben, &k);
}

void CDurchlaufbecken::SimEnde()
{
    CSpeicher::SimEnde();
    fE0 = fSumRW > 0.0 ? (fKlaerVolumen + fSumUeberlauf) / fSumRW : 0.0;
    // Means over no step with clarified overflow have no value.
    if (iKlaerSchritte > 0) {
        // From here on both fields hold means instead of sums. A second call without
        // InitSimulation in between would divide them again.
        fQASumme /= iKlaerSchritte;
        fTDSumme /= iKlaerSchritte;
    } else {
        fQASumme = fTDSumme = KEIN_WERT;
    }
}

void CDurchlaufbecken::Fehler()
{
    // Start 5, inflow 100, outflow 60, overflow 10, clarified overflow 20 and end 12 leave 3, a
    // relative error of 0.03.
    fFehlerAbs = fAnfangsVolumen + fSumZulauf - fSumAblauf - fSumUeberlauf - fKlaerVolumen - fEndVolumen;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

void CDurchlaufbecken::LoescheErgebnisseLZS()
{
    CSpeicher::LoescheErgebnisseLZS();
    fAnteilKlaer = 0.0;
    fKlaerVolumen = fSumWKlaer = 0.0;
    if (pTarveloObjekt)
        for (double& v : pSumFKlaer)
            v = 0.0;
}

// ---- Archive ----

void CDurchlaufbecken::Serialize(CArchive& ar)
{
    CSpeicher::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    // Each block depends on the file version, when storing as well as when loading. Both branches
    // must keep the same conditions in the same order, which does not follow the version numbers:
    // 3.418 stands before 3.319.
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    if (ar.IsStoring()) {
        const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : static_cast<int>(pSumFKlaer.size());
        if (ab(3.317)) {
            ar << static_cast<const CString&>(sNameZielKlaer);
            ar << bKKUeAuto << fKlaerVolumen << fMaxKlaer << bMaxKUeAuto << fUebHoeheKopie << fKlaerLaenge
               << fKlaerBeiwert;
            // Only an entered curve is stored. The flag is written before it, so loading knows
            // whether a curve follows.
            if (!bKKUeAuto)
                ar << static_cast<const CObject*>(pKLKlaer);
        }
        if (ab(3.418))
            ar << fSumWKlaer;
        if (ab(3.319))
            for (int i = 0; i < n; ++i)
                ar << Wert(pSumFKlaer, i);
        if (ab(3.324))
            ar << fQASumme << fTDSumme;
        if (ab(3.735))
            ar << fKlaerHoehe;
        if (ab(3.741))
            ar << iKlaerMinuten;
        return;
    }
    const int n = AnzahlStoffeLesen();
    // Checked before the number is used to size the vector; an invalid one ends the loading with
    // an archive exception.
    if (!StoffAnzahlGueltig(n)) {
        UxString text(8401u);
        text.Replace("%1", sName);
        throw CArchiveException(CArchiveException::generic, CString(), text);
    }
    // The loading loop below indexes without a check, so the vector must have exactly n entries by
    // then.
    if (static_cast<int>(pSumFKlaer.size()) != n)
        InitFracht(n);
    if (ab(3.317)) {
        CString s;
        ar >> s;
        sNameZielKlaer = s;
        ar >> bKKUeAuto >> fKlaerVolumen >> fMaxKlaer >> bMaxKUeAuto >> fUebHoeheKopie >> fKlaerLaenge >>
            fKlaerBeiwert;
        if (!bKKUeAuto) {
            // The setter deletes the curve held so far and takes over the one just read.
            setKennlinieKlaer(ReadOwned<CKennlinie>(ar));
        }
    }
    if (ab(3.418))
        ar >> fSumWKlaer;
    if (ab(3.319))
        for (int i = 0; i < n; ++i)
            ar >> pSumFKlaer[static_cast<size_t>(i)];
    if (ab(3.324))
        ar >> fQASumme >> fTDSumme;
    if (ab(3.735))
        ar >> fKlaerHoehe;
    else
        fKlaerHoehe = fUeberlaufhoehe;
    if (ab(3.741))
        ar >> iKlaerMinuten;
    else
        iKlaerMinuten = 0;
}

// ---- CSV record ----

void CDurchlaufbecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfZeile(out, [&] {
        // Eleven titles in the order in which SchreibeObjekt writes its values; a new column has
        // to go into both.
        for (const char* titel : {"Ziel Klärüberlauf", "KKUe auto", "Klärvolumen", "Q_KUe", "Q_KUe auto", "Überlaufhöhe",
                                  "KUe Länge", "KUe Beiwert", "QA Summe", "TD Summe", "KUe hoehe"})
            out << UxString(titel);
    });
}

void CDurchlaufbecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    SchreibeTankSatz(out, [&] {
        out << sNameZielKlaer << bKKUeAuto << fKlaerVolumen << fMaxKlaer << bMaxKUeAuto << fUebHoeheKopie
            << fKlaerLaenge << fKlaerBeiwert << fQASumme << fTDSumme;
        // The crest of the clarified overflow behind the original record, which lost it.
        out << fKlaerHoehe;
    });
}

void CDurchlaufbecken::LeseObjekt(UxCSVInput& in, double version)
{
    const int fehler = iAnzahlLeseFehler;
    CSpeicher::LeseObjekt(in, version);
    // A read error in the base shows only in the counter. Going on after one would take this
    // class's values from the wrong columns.
    if (iAnzahlLeseFehler != fehler)
        return;
    try {
        in >> sNameZielKlaer >> &bKKUeAuto >> &fKlaerVolumen >> &fMaxKlaer >> &bMaxKUeAuto >> &fUebHoeheKopie >>
            &fKlaerLaenge >> &fKlaerBeiwert >> &fQASumme >> &fTDSumme;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    // Lines of the original layout end here: the crest then lies at the depth.
    UxString hk;
    double wert = 0.0;
    if (knoten::NaechstesFeld(in, hk) && knoten::AlsZahl(hk, wert))
        fKlaerHoehe = wert;
    else
        fKlaerHoehe = fTiefe;
    // Name and automatic flag may have changed with the record, so the curve is created or renamed
    // to suit.
    InitKennlinienKlaer();
}

void CDurchlaufbecken::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    // The array carries the present values in and the read ones out, so a value that is not
    // replaced comes back unchanged. The flag travels as a number, and anything but 0 turns it on.
    double kw[5] = {fKlaerLaenge, fKlaerBeiwert, fZuzerKlaer, fUebHoeheKopie, static_cast<double>(bKKUeAuto)};
    LeseZuzerSatz(in, version, true, kw, &iZuzerKlaer);
    fKlaerLaenge = kw[0];
    fKlaerBeiwert = kw[1];
    fZuzerKlaer = kw[2];
    fUebHoeheKopie = kw[3];
    bKKUeAuto = kw[4] != 0.0 ? 1 : 0;
    // Needs the values written back to the fields above, so it cannot move ahead of them.
    ZuzerUmsetzen(true);
    InitKennlinienKlaer();
}

// ---- Database fields ----

void CDurchlaufbecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Host 6 has its own record. Creating, writing and reading test for it alike, since the three
    // must agree on the layout.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    // Five geometry fields, seven of the clarified overflow and the initial volume make the 13
    // positions that writing and reading count between the object's fields and the base's.
    liste->AddFeld("Laenge", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1573u, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(1918u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("Flaeche", DBFELD_DOUBLE, 15, 3);
    liste->AddTail(new CDBFeldInfo(1947u, DBFELD_DOUBLE, 15, 3));
    ErzeugeKlaerDBFelder(liste);
    liste->AddFeld("AnfVol", DBFELD_DOUBLE, 10, 3);
    CSpeicher::ErzeugeDBFelder(liste);
}

void CDurchlaufbecken::ErzeugeKlaerDBFelder(CDBFeldListe* liste)
{
    liste->AddFeld("Ziel KUe", DBFELD_TEXT, 40, 0);
    for (const char* n : {"KUe Laenge", "KUe hoehe", "Q_KUe", "KUe bwert"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("KKUe_Auto", DBFELD_BOOL, 1, 0);
    liste->AddFeld("MaxKUeAuto", DBFELD_BOOL, 1, 0);
}

void CDurchlaufbecken::SchreibeKlaerDBFelder(CDBFeldListe* liste, int k)
{
    if (!liste)
        return;
    liste->SetValue(UxString("Ziel KUe"), sNameZielKlaer, k + 1);
    liste->SetValue(UxString("KUe Laenge"), fKlaerLaenge, k + 2);
    liste->SetValue(UxString("KUe hoehe"), fKlaerHoehe, k + 3);
    // The table holds the flow times 1000: 0.25 is written as 250, and reading multiplies by
    // 0.001.
    liste->SetValue(UxString("Q_KUe"), fMaxKlaer * 1000.0, k + 4);
    liste->SetValue(UxString("KUe bwert"), fKlaerBeiwert, k + 5);
    liste->SetValue(UxString("KKUe_Auto"), bKKUeAuto != 0, k + 6);
    liste->SetValue(UxString("MaxKUeAuto"), bMaxKUeAuto != 0, k + 7);
}

void CDurchlaufbecken::LeseKlaerDBFelder(CDBFeldListe* liste, int k)
{
    if (!liste)
        return;
    // Filled with the present value first, so the conversion back below gives the old flow if no
    // new one is delivered.
    double qk = fMaxKlaer * 1000.0;
    liste->GetValue(UxString("Ziel KUe"), sNameZielKlaer, k + 1);
    liste->GetValue(UxString("KUe Laenge"), fKlaerLaenge, k + 2);
    liste->GetValue(UxString("KUe hoehe"), fKlaerHoehe, k + 3);
    liste->GetValue(UxString("Q_KUe"), qk, k + 4);
    liste->GetValue(UxString("KUe bwert"), fKlaerBeiwert, k + 5);
    liste->GetValueb(UxString("KKUe_Auto"), bKKUeAuto, k + 6);
    liste->GetValueb(UxString("MaxKUeAuto"), bMaxKUeAuto, k + 7);
    fMaxKlaer = qk * 0.001;
}

int CDurchlaufbecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    int k = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("Laenge"), fLaenge, ++k);
        liste->SetValue(1573u, fBreite, ++k);
        liste->SetValue(1918u, fTiefe, ++k);
        liste->SetValue(UxString("Flaeche"), fBeckenFlaeche, ++k);
        liste->SetValue(1947u, fAusbauVolumen, ++k);
        SchreibeKlaerDBFelder(liste, k);
        // The helper gets k by value and uses k + 1 to k + 7, so the position has to be moved on
        // here.
        k += 7;
        liste->SetValue(UxString("AnfVol"), fAnfangsVolumen, ++k);
    } else {
        // Without a list nothing is written, yet the count has to move by the same 5 + 7 + 1
        // positions.
        k += 13;
    }
    // Set before the base writes its fields, so that the current volume is there by then.
    fKlaerUebExport = fKlaerVolumen;
    return CSpeicher::SchreibeDBFelder(liste, k);
}

int CDurchlaufbecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    // The object's fields may bring another type name along; the one set by the tank's class is
    // kept.
    const UxString typ = sTypName;
    int k = CObjekt::LeseDBFelder(liste, n);
    sTypName = typ;
    if (!liste)
        return k;
    liste->GetValue(UxString("Laenge"), fLaenge, k + 1);
    liste->GetValue(1573u, fBreite, k + 2);
    liste->GetValue(1918u, fTiefe, k + 3);
    liste->GetValue(UxString("Flaeche"), fBeckenFlaeche, k + 4);
    liste->GetValue(1947u, fAusbauVolumen, k + 5);
    LeseKlaerDBFelder(liste, k + 5);
    // Position 13 follows the five geometry and seven clarified overflow fields; the base goes on
    // from there.
    liste->GetValue(UxString("AnfVol"), fAnfangsVolumen, k + 13);
    return CSpeicher::LeseDBFelder(liste, k + 13);
}

int CDurchlaufbecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CDurchlaufbecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// ---- Drawing and map ----

void CDurchlaufbecken::DrawVerbindung(CDC* dc, CSysVarGrafik* grafik)
{
    CSpeicher::DrawVerbindung(dc, grafik);
    // A clarified target equal to the main target gets no arrow of its own, as it would join the
    // same two points.
    if (!dc || !grafik || !pZielKlaer || pZielKlaer == pZiel || !pZielKlaer->GetDraw() || !pTarveloObjekt ||
        !pTarveloObjekt->DrawUeb)
        return;
    CPoint von = cPlanPunkt;
    CPoint nach = pZielKlaer->cPlanPunkt;
    DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], 0, grafik->cFarbeUeberlauf);
}

void CDurchlaufbecken::DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik)
{
    CSpeicher::DrawVerbindung(hdc, map, grafik);
    // The map form also wants this tank itself to be drawn, and it joins the icon points instead
    // of the plan points.
    if (!hdc || !grafik || !GetDraw() || !pZielKlaer || pZielKlaer == pZiel || !pZielKlaer->GetDraw() ||
        !pTarveloObjekt || !pTarveloObjekt->DrawUeb)
        return;
    CPoint von = cIconPunkt;
    CPoint nach = pZielKlaer->cIconPunkt;
    DrawPfeil(hdc, von, nach, grafik->fZahl[0], grafik->fZahl[1], PS_SOLID, grafik->cFarbeUeberlauf);
}

void CDurchlaufbecken::DrawTrackerVerbindung(CDC* dc)
{
    CSpeicher::DrawTrackerVerbindung(dc);
    if (!dc || !pZielKlaer || !pZielKlaer->GetDraw() || !pTarveloObjekt || !pTarveloObjekt->DrawUeb)
        return;
    dc->MoveTo(cPlanPunkt);
    dc->LineTo(pZielKlaer->cPlanPunkt.x, pZielKlaer->cPlanPunkt.y);
}

void CDurchlaufbecken::VBDTabelle(CMoRecordset& rs)
{
    CSpeicher::VBDTabelle(rs);
    // Without a clarified target there is no second connection to write; the base's is already
    // done.
    if (!pZielKlaer || !pTarveloObjekt)
        return;
    pTarveloObjekt->SchreibeShape2(sName, CString("ZielQklaer"), rs, fRechts, fHoch, pZielKlaer->getGKKRechts(),
                                   pZielKlaer->getGKKHoch());
}

// ---- CDBH, CDBN ----

void CDBH::Init1()
{
    sTypName = UxString(2817u);
    sKurzName = UxString(4014u);
    // Repeated for the kind, so the crest follows the depth as it stands now. The general defaults
    // are not set here but by the base class's constructor.
    fKlaerHoehe = fTiefe;
    iTyp = TYP_DBH;
    iImageID = 143;
    setWBProz(0.0, 100.0, 0.0);
    fReserviert1 = 80.0;
    fReserviert2 = 20.0;
}

void CDBN::Init1()
{
    sTypName = UxString(2818u);
    sKurzName = UxString(4015u);
    // Like the main-line form, but without percentages and reserve values, which stay as the base
    // classes left them.
    fKlaerHoehe = fTiefe;
    iTyp = TYP_DBN;
    iImageID = 144;
}
