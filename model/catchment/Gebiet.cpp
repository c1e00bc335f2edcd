/*
 * Carries a catchment through a simulation: it weights the rain and evaporation of nearby
 * stations, can send the rain through a snow cover, and routes surface flow, natural flow, direct
 * interflow, interflow and base flow to their targets. Zuordnen turns stored names into pointers,
 * CheckData then stops on gaps, and InitSimulation computes the coefficients and clears the stores
 * that Abfluss relies on. During a step the inflows gather in the fQzu fields; Abfluss routes
 * them, hands the results on and sets the inflows back to zero. SimEnde closes the statistics and
 * the text files and empties the routing arrays, so another run has to begin with InitSimulation.
 */
#include "model/catchment/Gebiet.h"

#include "base/UxCSV.h"
#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/GebietIntern.h"
#include "model/catchment/Grundwasser.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"
#include "model/rain/KennlinienListe.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/results/AbflussBilanz.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

IMPLEMENT_SERIAL(CGebiet, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CGebiet)

using abp::Text;

namespace {
const char* const kZFLEndung = "_KLZFL";

// Lets the balance ask for the name, flows and sort key of the catchment through a narrow
// interface. The bare pointer stays valid because the catchment owns this adapter through pEigner.
class CGebietEigner : public CBilanzEigner {
public:
    explicit CGebietEigner(CGebiet* g) : pGebiet(g) {}
    UxString getBilanzName() override { return pGebiet->getName(); }
    UxString getBilanzTypName() override { return pGebiet->getTypName(); }
    double getBilanzQzu() override { return pGebiet->getQzu(); }
    double getBilanzQab() override { return pGebiet->getQab(); }
    int getBilanzSortKrit() override { return pGebiet->iKriterium; }

private:
    CGebiet* pGebiet;
};
} // namespace

CBilanzEigner* CGebiet::Eigner()
{
    // Made at the first request and kept, so that the balance can hold one address for as long as
    // the catchment lives.
    if (!pEigner)
        pEigner = std::make_unique<CGebietEigner>(this);
    return pEigner.get();
}

// ---- Construction ----

void CGebiet::Leeren()
{
    // InitFelder takes a pZFL that is not null for an existing curve and only renames it, so the
    // pointer has to be null before the first call.
    pZFL = nullptr;
    pRegenDatei.reset();
    pVerdDatei.reset();
}

void CGebiet::Registriere()
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->GebietListe, this);
}

CGebiet::CGebiet() : CAbfluss()
{
    Leeren();
    CGebiet::Init1();
    InitFelder();
}

CGebiet::CGebiet(CTarveloObjekt* model) : CAbfluss(model)
{
    Leeren();
    Registriere();
    CGebiet::Init1();
    InitFelder();
}

CGebiet::CGebiet(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Leeren();
    Registriere();
    CGebiet::Init1();
    InitFelder();
}

CGebiet::CGebiet(CTarveloObjekt* model, CGebiet* quelle) : CAbfluss(model, static_cast<CAbfluss*>(quelle))
{
    Leeren();
    Registriere();
    CGebiet::Init1();
    InitFelder();
    // The copy comes last: it fills the curve and the balance only where both sides have one, and
    // InitFelder has just created them here.
    CGebiet::operator=(quelle);
}

CGebiet::CGebiet(CTarveloObjekt* model, UxCSVInput& in, int modus, double version) : CAbfluss(model)
{
    Leeren();
    Registriere();
    CGebiet::Init1();
    InitFelder();
    try {
        if (modus == 1)
            CGebiet::LeseZuzerObjekt(in, version);
        else
            CGebiet::LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CGebiet::~CGebiet()
{
    // EintragenKennlinie may have put the curve into the model's list, so it leaves the list
    // before it is deleted; otherwise the list would keep a dangling pointer.
    if (pZFL && pTarveloObjekt)
        pZFL->LoescheAusListe(pTarveloObjekt);
    delete pZFL;
    pZFL = nullptr;
    delete pAbflussBilanz;
    pAbflussBilanz = nullptr;
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->GebietListe, this);
}

void CGebiet::Init1()
{
    CAbfluss::Init1();
    sTypName = Text(2834);
    sKurzName = Text(4030);
    iTyp = TYP_GEBIET;
    iImageID = 121;
    fRegenBrutto = 0.0;
    fQabTW = fQabFMD = 0.0;
    pZielNatur = pZielBasis = pZielDInter = pZielInter = nullptr;
    NAMNATUR = NAMBASIS = NAMDINTER = NAMINTER = UxString();
    fQabNatur = fQabInter = fQabDInter = fQabBasis = 0.0;
    // MAXANZRS and iAnzVerd are the numbers of slots in use for rain and evaporation. Loops over
    // them also stop at MAX_SLOTS, because the arrays hold no more.
    MAXANZRS = 1;
    iAnzVerd = 1;
    for (int i = 0; i < MAX_SLOTS; ++i) {
        NAMERS[i] = UxString();
        pRegen[i] = nullptr;
        RSFAKTOR[i] = 0.0;
        fRSDistanz[i] = 0.0;
        NAMEVERD[i] = UxString();
        pVerd[i] = nullptr;
        VERDFAK[i] = 0.0;
        fVerdDistanz[i] = 0.0;
    }
    bRegenDatei = bVerdDatei = 0;
    fVerdunstung = fVerdunstungFaktor = 0.0;
    pTemperatur = nullptr;
    NameTemp = UxString();
    iAlt = 0;
    iSteuer = 0;
    iSteuerKopie = 0;
    K = 0.0;
    TFKANAL = 5.0;
    TFOBERFL = 5.0;
    NEIGKL = 1.0;
    SPEICHAUTO = 1;
    ISPEICHER = 3;
    ISTEUER = 1;
    ISTEUER_DI = ISTEUER_NT = 3;
    // The other storage constants are multiples of this one, in hours as InitAbflussFeld uses
    // them: 4 gives 40 for interflow, 24 for direct interflow and 800 for base flow.
    KNATUR = 4.0;
    KINTER = 10.0 * KNATUR;
    KDINTER = 6.0 * KNATUR;
    KBASIS = 200.0 * KNATUR;
    SUMQZUINT = SUMQABINT = SUMQZUDINT = SUMQABDINT = SUMQZUNAT = SUMQABNAT = SUMQZUBAS = SUMQABBAS = 0.0;
    fC1Inter = fC2Inter = fLastInter = fC1DInter = fC2DInter = fLastDInter = 0.0;
    fC1Natur = fC2Natur = fLastNatur = fC1Basis = fC2Basis = fLastBasis = 0.0;
    fQzuInter = fQzuDInter = fQzuNatur = fQzuBasis = 0.0;
    fQzuTW = fQzuFMD = fQzuTW0 = fQzuFMD0 = 0.0;
    BSchnee = 0;
    Schnee_R1 = Schnee_R2 = 0.25;
    fSchneeW = fSchneeD = fSchneeAbgabe = 0.0;
    fNaturFlaeche = 0.0;
    EichFak = 1.0;
    sRegenDatei = sVerdDatei = UxString();
}

void CGebiet::Init2()
{
    CAbfluss::Init2();
    // Brings the number of reservoirs into the range 1 to 5, but not symmetrically: 7 becomes 5,
    // while 0 becomes 4 and not 1.
    if (ISPEICHER > 5)
        ISPEICHER = 5;
    if (ISPEICHER < 1)
        ISPEICHER = 4;
    InitFelder();
    // Written as a negated comparison so that a NaN takes the fallback too. The fallbacks are in
    // hours: 360 is 15 days, and 2880 below is 120 days.
    if (!(KINTER > 0.0))
        KINTER = 360.0;
    if (!(KBASIS > 0.0))
        KBASIS = 2880.0;
}

void CGebiet::InitFelder()
{
    // May be called repeatedly: what is missing is created, what exists is bound and named again.
    // Without a model no balance is created, but one already present still gets its owner.
    if (pTarveloObjekt) {
        if (!pAbflussBilanz) {
            pAbflussBilanz = new CAbflussBilanz(pTarveloObjekt, Eigner(), pTarveloObjekt->iMaxAnzahlEreignisse);
        } else {
            BilanzBinden();
            // Renumbers events read from a file.
            pAbflussBilanz->Statistik();
        }
    } else if (pAbflussBilanz) {
        BilanzBinden();
    }
    // The name of the curve is the catchment's name plus a fixed ending. KennlinienZuordnen
    // searches by exactly this name, so the two must not drift apart.
    if (!pZFL)
        pZFL = new CKennlinie(sName + UxString(kZFLEndung), KL_DIVERSE);
    else
        pZFL->setName(sName + UxString(kZFLEndung));
}

void CGebiet::BilanzBinden()
{
    pAbflussBilanz->setAbfluss(Eigner());
    if (pTarveloObjekt)
        pAbflussBilanz->EinfuegeInListe(pTarveloObjekt);
}

void CGebiet::UmbenennenKL()
{
    // Needed after each change of sName, because the curve holds its own copy of the combined
    // name.
    if (pZFL)
        pZFL->setName(sName + UxString(kZFLEndung));
}

CGebiet& CGebiet::operator=(CGebiet* q)
{
    if (!q || q == this)
        return *this;
    // For the stations and the side targets only the names are copied. The pointers of this object
    // stay as they were, so Zuordnen has to run before they are used.
    cUmriss = q->cUmriss;
    MAXANZRS = q->MAXANZRS;
    iAnzVerd = q->iAnzVerd;
    bRegenDatei = q->bRegenDatei;
    bVerdDatei = q->bVerdDatei;
    iAlt = q->iAlt;
    sRegenDatei = q->sRegenDatei;
    sVerdDatei = q->sVerdDatei;
    for (int i = 0; i < MAX_SLOTS; ++i) {
        NAMERS[i] = q->NAMERS[i];
        RSFAKTOR[i] = q->RSFAKTOR[i];
        fRSDistanz[i] = q->fRSDistanz[i];
        NAMEVERD[i] = q->NAMEVERD[i];
        VERDFAK[i] = q->VERDFAK[i];
        fVerdDistanz[i] = q->fVerdDistanz[i];
    }
    NameTemp = q->NameTemp;
    BSchnee = q->BSchnee;
    Schnee_R1 = q->Schnee_R1;
    Schnee_R2 = q->Schnee_R2;
    K = q->K;
    TFKANAL = q->TFKANAL;
    TFOBERFL = q->TFOBERFL;
    NEIGKL = q->NEIGKL;
    SPEICHAUTO = q->SPEICHAUTO;
    ISPEICHER = q->ISPEICHER;
    ISTEUER = q->ISTEUER;
    ISTEUER_DI = q->ISTEUER_DI;
    ISTEUER_NT = q->ISTEUER_NT;
    KINTER = q->KINTER;
    NAMINTER = q->NAMINTER;
    KDINTER = q->KDINTER;
    NAMDINTER = q->NAMDINTER;
    KNATUR = q->KNATUR;
    NAMNATUR = q->NAMNATUR;
    KBASIS = q->KBASIS;
    NAMBASIS = q->NAMBASIS;
    fRechts = q->fRechts;
    fHoch = q->fHoch;
    fHoehe = q->fHoehe;
    if (pZFL && q->pZFL)
        pZFL->KopiereWerte(q->pZFL);
    if (pAbflussBilanz && q->pAbflussBilanz)
        *pAbflussBilanz = q->pAbflussBilanz;
    CAbfluss::operator=(static_cast<CAbfluss*>(q));
    return *this;
}

CAbfluss& CGebiet::operator=(CAbfluss* quelle)
{
    // Decided by the real type of the source: a catchment gives all its values, another flow
    // element only those of the common base class.
    if (auto* q = dynamic_cast<CGebiet*>(quelle))
        return operator=(q);
    return CAbfluss::operator=(quelle);
}

void CGebiet::Kopiere(CObjekt* quelle)
{
    // A source of another type is passed over without a message.
    if (auto* q = dynamic_cast<CGebiet*>(quelle))
        operator=(q);
}

void CGebiet::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    Registriere();
    if (pAbflussBilanz)
        BilanzBinden();
}

void CGebiet::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->GebietListe, this);
}

void CGebiet::Neu()
{
    CAbfluss::Neu();
    NeueWerte();
}

void CGebiet::NeueWerte()
{
    CTarveloObjekt* m = pTarveloObjekt;
    if (m && m->RegenMDListe && !m->RegenMDListe->IsEmpty()) {
        auto* r = dynamic_cast<CRegenMD*>(m->RegenMDListe->GetTail());
        // Every slot gets the last station of the list, but only slot 0 gets the weight 1. With
        // the zeros from Init1 in the others the weights add up to 1, as CheckData demands,
        // however many slots are in use.
        for (int i = 0; i < MAX_SLOTS; ++i) {
            pRegen[i] = r;
            NAMERS[i] = m->RegenMDListe->GetTail()->getName();
        }
        RSFAKTOR[0] = 1.0;
    }
    if (m && m->VerdunstungListe && !m->VerdunstungListe->IsEmpty()) {
        CObjekt* v = m->VerdunstungListe->GetTail();
        for (int i = 0; i < MAX_SLOTS; ++i) {
            pVerd[i] = dynamic_cast<CVerdunstung*>(v);
            NAMEVERD[i] = v->getName();
        }
        VERDFAK[0] = 1.0;
    }
    if (m && m->TemperaturListe && !m->TemperaturListe->IsEmpty()) {
        CObjekt* t = m->TemperaturListe->GetTail();
        pTemperatur = dynamic_cast<CTemperatur*>(t);
        NameTemp = t->getName();
    }
    InitFelder();
    // The default time-area curve, with times in minutes: after 15 minutes 70 percent of the area
    // contributes, after 30 minutes all of it.
    const double x[3] = {0.0, 15.0, 30.0};
    const double y[3] = {0.0, 0.7, 1.0};
    pZFL->UebertrageFeld(3, x, y);
    KINTER = KNATUR * 10.0;
    KBASIS = KNATUR * 200.0;
    if (m) {
        // With a receiving water in the model all four side flows go there. As the names are then
        // filled, the groundwater default in Zuordnen no longer applies to a new catchment.
        if (CAbfluss* fg = m->GetAbflussEinzelsatz("CFliessgewaesser")) {
            pZielInter = pZielBasis = pZielDInter = pZielNatur = fg;
            NAMINTER = NAMBASIS = NAMDINTER = NAMNATUR = fg->getName();
        }
    }
    static const char* const kEndung[3] = {".csv", ".uvf", ".gln"};
    if (iAusgabeFormat >= 0 && iAusgabeFormat <= 2)
        cAusgabeDatei = UxFilename((sName + UxString(kEndung[iAusgabeFormat])).str().c_str());
}

void CGebiet::BerechneVolumenEtc()
{
    // The mean storage time in minutes, shared among the reservoirs: (5 + 5) * 0.75 / 3 gives 2.5.
    // The test for 0 prevents a division by zero, and with SPEICHAUTO off the entered K stays.
    if (SPEICHAUTO && ISPEICHER != 0)
        K = (TFOBERFL + TFKANAL) * 0.75 / ISPEICHER;
}

double CGebiet::GetFliesszeit()
{
    // Converts minutes to seconds: 5 + 5 gives 600.
    return (TFOBERFL + TFKANAL) * 60.0;
}

void CGebiet::BerechnenAN()
{
    // Starts from zero, so that repeated calls do not add up. The result decides whether CheckData
    // examines the natural flows and whether Abfluss routes them.
    fNaturFlaeche = 0.0;
    if (!pVorgaenger)
        return;
    for (CObjekt* o : *pVorgaenger) {
        auto* a = dynamic_cast<CAbfluss*>(o);
        // A connected area with a natural surface: its parameter set is natural or a land use.
        if (a && a->isTypeOf() == TYP_FLAECHE && (a->getABPTyp() == 8025 || a->getABPTyp() == 8476))
            fNaturFlaeche += a->getFlaeche();
    }
}

CAbfluss* CGebiet::SucheAbfluss(const UxString& name) const
{
    if (!pTarveloObjekt || !pTarveloObjekt->AbflussListe || name.IsEmpty())
        return nullptr;
    return dynamic_cast<CAbfluss*>(pTarveloObjekt->AbflussListe->find(name));
}

bool CGebiet::HatNebenziel(Nebenziel art) const
{
    return art == Nebenziel::Basisabfluss || art == Nebenziel::Interflow || art == Nebenziel::Direktinterflow ||
           art == Nebenziel::Natur;
}

UxString CGebiet::getNebenziel(Nebenziel art) const
{
    switch (art) {
    case Nebenziel::Basisabfluss: return NAMBASIS;
    case Nebenziel::Interflow: return NAMINTER;
    case Nebenziel::Direktinterflow: return NAMDINTER;
    case Nebenziel::Natur: return NAMNATUR;
    default: return UxString();
    }
}

void CGebiet::setNebenziel(Nebenziel art, const UxString& name)
{
    switch (art) {
    case Nebenziel::Basisabfluss: NAMBASIS = name; break;
    case Nebenziel::Interflow: NAMINTER = name; break;
    case Nebenziel::Direktinterflow: NAMDINTER = name; break;
    case Nebenziel::Natur: NAMNATUR = name; break;
    default: break;
    }
}

void CGebiet::Zuordnen()
{
    CAbfluss::Zuordnen();
    BerechnenAN();
    CTarveloObjekt* m = pTarveloObjekt;
    if (!m)
        return;
    if (m->TrockenwetterListe)
        for (CObjekt* o : *m->TrockenwetterListe) {
            auto* tw = dynamic_cast<CAbfluss*>(o);
            // The first entry that names this catchment is linked and the search ends, so further
            // entries with the same catchment name stay as they are.
            if (tw && tw->getNameGebiet() == sName) {
                tw->setGebiet(this);
                break;
            }
        }
    // A name that is not found leaves a null pointer, which CheckData turns into an error for the
    // slots in use. Rain is resolved only for those slots, evaporation for all of them.
    for (int i = 0; i < MAXANZRS && i < MAX_SLOTS; ++i)
        pRegen[i] = m->RegenMDListe ? dynamic_cast<CRegenMD*>(m->RegenMDListe->find(NAMERS[i])) : nullptr;
    for (int i = 0; i < MAX_SLOTS; ++i)
        pVerd[i] = m->VerdunstungListe ? dynamic_cast<CVerdunstung*>(m->VerdunstungListe->find(NAMEVERD[i])) : nullptr;
    pTemperatur = m->TemperaturListe ? dynamic_cast<CTemperatur*>(m->TemperaturListe->find(NameTemp)) : nullptr;
    if (CTarveloObjekt::bNatur) {
        CAbfluss* fg = m->GetAbflussEinzelsatz("CFliessgewaesser");
        CAbfluss* gw = m->pGrundwasser;
        // Empty names get a default by the kind of flow: natural flow and direct interflow go to
        // the receiving water, interflow and base flow to the groundwater. The default is written
        // into the name field, so from then on it counts like an entered name.
        if (NAMDINTER.IsEmpty() && fg)
            NAMDINTER = fg->getName();
        pZielDInter = SucheAbfluss(NAMDINTER);
        if (NAMNATUR.IsEmpty() && fg)
            NAMNATUR = fg->getName();
        pZielNatur = SucheAbfluss(NAMNATUR);
        if (NAMINTER.IsEmpty() && gw)
            NAMINTER = gw->getName();
        pZielInter = SucheAbfluss(NAMINTER);
        if (NAMBASIS.IsEmpty() && gw)
            NAMBASIS = gw->getName();
        pZielBasis = SucheAbfluss(NAMBASIS);
    }
    // Reset first, so that a change of the output format leaves no link to a wave file used
    // before.
    pWellendatei = nullptr;
    if (bAusgabe && iAusgabeFormat == AUSGABE_WELLENDATEI && m->WellendateiListe)
        pWellendatei = dynamic_cast<CWellendatei*>(m->WellendateiListe->find(UxString(cAusgabeDatei)));
}

void CGebiet::InkrementWellendatei()
{
    // The returned column is used for the heading in SetzeSchachtWellendatei and for the values in
    // Abfluss, so this call has to come before both.
    if (pWellendatei)
        iWellenSpalte = pWellendatei->InkrementAnzahl();
}

void CGebiet::SetzeSchachtWellendatei()
{
    if (pWellendatei)
        pWellendatei->AusgabeKopf(iWellenSpalte, sNameSchacht);
}

void CGebiet::KennlinienZuordnen()
{
    if (!pTarveloObjekt || !pTarveloObjekt->KennlinieListe)
        return;
    CKennlinie* k = pTarveloObjekt->KennlinieListe->find(sName + UxString(kZFLEndung));
    // After EintragenKennlinie the list may hold the catchment's own curve. Without the second
    // test it would be copied onto itself and then deleted while still in use.
    if (!k || k == pZFL)
        return;
    InitFelder();
    pZFL->KopiereWerte(k);
    // The values now live in the own curve, so the one from the list is taken out and then
    // deleted, in this order.
    k->LoescheAusListe(pTarveloObjekt);
    delete k;
}

void CGebiet::EintragenKennlinie()
{
    if (pZFL && pTarveloObjekt)
        pZFL->EinfuegeInListe(pTarveloObjekt);
}

void CGebiet::BezuegeAktualisieren(UxString neuerName)
{
    CAbfluss::BezuegeAktualisieren(neuerName);
    if (!pTarveloObjekt || !pTarveloObjekt->FlaecheListe)
        return;
    for (CObjekt* o : *pTarveloObjekt->FlaecheListe) {
        auto* f = dynamic_cast<CAbfluss*>(o);
        // The areas are found by the present name, so this has to run while sName still holds the
        // old one.
        if (f && f->getNameGebiet() == sName)
            f->setNameGebiet(neuerName);
    }
}

int CGebiet::CheckData(int a)
{
    CAbfluss::CheckData(a);
    const UINT code = static_cast<UINT>(a);
    CTarveloObjekt* m = pTarveloObjekt;
    double summe = 0.0;
    for (int i = 0; i < MAXANZRS && i < MAX_SLOTS; ++i) {
        // The name is looked up again besides the pointer test, so a station that has left the
        // list since Zuordnen is noticed although pRegen is still set.
        if (!pRegen[i] || NAMERS[i].IsEmpty() || !m || !m->RegenMDListe || !m->RegenMDListe->find(NAMERS[i]))
            throw CFehler(code, FEHLER_MODELL, 5040, sName);
        summe += RSFAKTOR[i];
    }
    // The weights may miss 1 only by rounding: three times 0.333333 passes, three times 0.33 gives
    // 0.99 and stops the check.
    if (std::fabs(summe - 1.0) > 1e-5)
        throw CFehler(code, FEHLER_MODELL, 5041, sName);
    summe = 0.0;
    for (int i = 0; i < iAnzVerd && i < MAX_SLOTS; ++i) {
        if (!pVerd[i] || NAMEVERD[i].IsEmpty() || !m || !m->VerdunstungListe ||
            !m->VerdunstungListe->find(NAMEVERD[i]))
            throw CFehler(code, FEHLER_MODELL, 5039, sName);
        summe += VERDFAK[i];
    }
    if (std::fabs(summe - 1.0) > 1e-5)
        throw CFehler(code, FEHLER_MODELL, 5041, sName);
    if (BSchnee && !pTemperatur)
        throw CFehler(code, FEHLER_MODELL, 5158, sName);
    if (ISPEICHER > 5)
        throw CFehler(code, FEHLER_MODELL, 5042, sName);
    if (CTarveloObjekt::bNatur) {
        // The constants and targets of these three flows matter only with a natural area, since
        // Abfluss routes them only then.
        if (fNaturFlaeche > 0.0) {
            int n = pZFL ? pZFL->getAnzahlKennlPunkte() : 0;
            if (!pZFL) {
                UxString t("ZFLKennlinie nicht abgelegt");
                gebiet::Meldung(t.str());
            } else if (n == 0 || pZFL->getYWert(n - 1) < 0.999) {
                double last = n > 0 ? pZFL->getYWert(n - 1) * 100.0 : 0.0;
                UxString t = UxString("letzte Anteil der Flächen von ZFLKennlinie bei ") + sName + UxString(":") +
                             gebiet::Format("%6.3lf", last);
                gebiet::Meldung(t.str());
            }
            if (KNATUR <= 0.0)
                throw CFehler(code, FEHLER_MODELL, 5156, sName);
            if (!pZielNatur)
                throw CFehler(code, FEHLER_MODELL, 5154, sName);
            if (KDINTER <= 0.0)
                throw CFehler(code, FEHLER_MODELL, 5157, sName);
            if (!pZielDInter)
                throw CFehler(code, FEHLER_MODELL, 5155, sName);
            if (KINTER <= 0.0)
                throw CFehler(code, FEHLER_MODELL, 5043, sName);
            if (!pZielInter)
                throw CFehler(code, FEHLER_MODELL, 5045, sName);
        }
        // Stands outside the test for natural area because Abfluss routes base flow in every
        // catchment once bNatur is set.
        if (KBASIS <= 0.0)
            throw CFehler(code, FEHLER_MODELL, 5044, sName);
        if (!pZielBasis)
            throw CFehler(code, FEHLER_MODELL, 5046, sName);
    }
    if (bAusgabe && iAusgabeFormat == AUSGABE_WELLENDATEI && !pWellendatei)
        throw CFehler(code, FEHLER_MODELL, 5002, sName);
    return 1;
}

void CGebiet::LoescheErgebnisse()
{
    CAbfluss::LoescheErgebnisse();
    LoescheErgebnisseLZS();
}

void CGebiet::LoescheErgebnisseLZS()
{
    CAbfluss::LoescheErgebnisseLZS();
    SUMQZUINT = SUMQABINT = SUMQZUDINT = SUMQABDINT = SUMQZUNAT = SUMQABNAT = SUMQZUBAS = SUMQABBAS = 0.0;
    if (pAbflussBilanz)
        pAbflussBilanz->LoescheErgebnisse();
}

double CGebiet::getEndVolumen()
{
    // The water still stored is the inflow minus the outflow of the five flow paths. It comes from
    // the sums and not from the routing arrays, so it can still be asked for after SimEnde has
    // emptied them.
    return (fSumZulauf - fSumAblauf) + (SUMQZUNAT - SUMQABNAT) + (SUMQZUDINT - SUMQABDINT) +
           (SUMQZUINT - SUMQABINT) + (SUMQZUBAS - SUMQABBAS);
}

// ---- Areal rain, evaporation and snow ----

std::vector<double> CGebiet::IDWGewichte(const std::vector<double>& d, double p)
{
    // Weights fall with the distance to the power p and add up to 1: distances of 1000 and 2000
    // with p = 2 give 0.8 and 0.2.
    std::vector<double> w(d.size(), 0.0);
    size_t null = 0;
    for (double x : d)
        if (x <= 0.0)
            ++null;
    // A station at the place itself would divide by zero. Such stations take the whole weight in
    // equal parts, two of them 0.5 each, and the others get 0.
    if (null > 0) {
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i] <= 0.0)
                w[i] = 1.0 / static_cast<double>(null);
        return w;
    }
    double s = 0.0;
    for (size_t i = 0; i < d.size(); ++i) {
        w[i] = 1.0 / std::pow(d[i], p);
        s += w[i];
    }
    for (double& x : w)
        x = s > 0.0 ? x / s : 0.0;
    return w;
}

namespace {
// Fills slots 0 .. n - 1 with the nearest stations of the list, nearest first.
template <class T>
void Naechste(CObjektListe* liste, double x, double y, int n, UxString* namen, T** zeiger, double* distanz,
              double* gewicht, double p)
{
    if (n > CGebiet::MAX_SLOTS)
        n = CGebiet::MAX_SLOTS;
    // A value larger than any real distance marks a slot as free, so the first stations always
    // find a place and the count below can tell used slots from empty ones.
    for (int i = 0; i < n; ++i)
        distanz[i] = 9.9e99;
    if (liste)
        for (CObjekt* o : *liste) {
            auto* k = dynamic_cast<CKoorObjekt*>(o);
            if (!k)
                continue;
            double dx = k->getGKKRechts() - x, dy = k->getGKKHoch() - y;
            double d = std::sqrt(dx * dx + dy * dy);
            int slot = -1;
            // The slots stay sorted by distance. The strict comparison puts a station behind an
            // earlier one at the same distance.
            for (int i = 0; i < n; ++i)
                if (distanz[i] > d) {
                    slot = i;
                    break;
                }
            if (slot < 0)
                continue;
            // Moves from the back so that no entry is overwritten before it has been copied. With
            // two slots at 100 and 300, a station at 200 gives 100 and 200, and the farthest drops
            // out.
            for (int i = n - 1; i > slot; --i) {
                zeiger[i] = zeiger[i - 1];
                namen[i] = namen[i - 1];
                distanz[i] = distanz[i - 1];
            }
            zeiger[slot] = dynamic_cast<T*>(o);
            namen[slot] = o->getName();
            distanz[slot] = d;
        }
    int benutzt = 0;
    while (benutzt < n && distanz[benutzt] < 9.9e99)
        ++benutzt;
    std::vector<double> d(distanz, distanz + benutzt);
    std::vector<double> w = CGebiet::IDWGewichte(d, p);
    // Runs over all slots and not just n, so that weights from an earlier, larger selection become
    // 0.
    for (int i = 0; i < CGebiet::MAX_SLOTS; ++i)
        gewicht[i] = i < benutzt ? w[static_cast<size_t>(i)] : 0.0;
}
} // namespace

void CGebiet::GebietsniederschlagVorbereiten()
{
    if (!pTarveloObjekt)
        return;
    double p = pTarveloObjekt->fGebIVD;
    // Overwrites names, pointers, distances and weights of the used slots, so entered stations are
    // replaced. The number of rain stations is the catchment's own, that of the evaporation
    // stations comes from the model.
    Naechste(pTarveloObjekt->RegenMDListe, fRechts, fHoch, MAXANZRS, NAMERS, pRegen, fRSDistanz, RSFAKTOR, p);
    iAnzVerd = pTarveloObjekt->iAnzGebVS;
    Naechste(pTarveloObjekt->VerdunstungListe, fRechts, fHoch, iAnzVerd, NAMEVERD, pVerd, fVerdDistanz, VERDFAK, p);
}

double CGebiet::RegenBrutto(int slot)
{
    if (!pRegen[slot] || !pTarveloObjekt)
        return 0.0;
    unsigned schritt = static_cast<unsigned>(pTarveloObjekt->iIntervallNr);
    return pRegen[slot]->getRegenBrutto(schritt);
}

void CGebiet::Gebietsniederschlag()
{
    double P = 0.0;
    for (int i = 0; i < MAXANZRS && i < MAX_SLOTS; ++i)
        P += RegenBrutto(i) * RSFAKTOR[i];
    // The factor acts on the rain before the snow cover, so it also scales what is stored as snow
    // and melts later.
    P *= EichFak;
    if (BSchnee) {
        NiederNachSchnee(P);
        // With snow switched on, the water leaving the cover takes the place of the rain in
        // everything that follows.
        P = fSchneeAbgabe;
    }
    fRegenBrutto = P;
    fVerdunstung = fVerdunstungFaktor = 0.0;
    for (int i = 0; i < iAnzVerd && i < MAX_SLOTS; ++i) {
        if (!pVerd[i])
            continue;
        fVerdunstung += pVerd[i]->getAktuelleVerdunstung() * VERDFAK[i];
        fVerdunstungFaktor += pVerd[i]->getCHh() * VERDFAK[i];
    }
    if (pTarveloObjekt && (pRegenDatei || pVerdDatei)) {
        UxDate datum = pTarveloObjekt->pAktDatum ? *pTarveloObjekt->pAktDatum : pTarveloObjekt->datAktuell;
        UxTime zeit = pTarveloObjekt->pAktZeit ? *pTarveloObjekt->pAktZeit : pTarveloObjekt->zeitAktuell;
        if (pRegenDatei)
            SchreibeLaufText(*pRegenDatei, Dateizeile(datum, zeit, fRegenBrutto));
        if (pVerdDatei)
            SchreibeLaufText(*pVerdDatei, Dateizeile(datum, zeit, fVerdunstung));
    }
}

std::string CGebiet::Dateizeile(const UxDate& datum, const UxTime& zeit, double wert)
{
    char d[32];
    // The blanks from padding become zeros further down, and the first two digits of the year are
    // cut off. The time 7:04 becomes " 7 4  " and then "070400", so the two trailing blanks serve
    // as seconds.
    std::snprintf(d, sizeof d, "%4d%2d%2d", datum.year() % 10000, datum.month() % 100, datum.day() % 100);
    char t[32];
    std::snprintf(t, sizeof t, "%2d%2d%s", zeit.hour() % 100, zeit.minute() % 100, "  ");
    std::string dt = std::string(d).substr(2) + t;
    std::replace(dt.begin(), dt.end(), ' ', '0');
    // Added after the replacement, so that the padding in front of the number stays blank.
    return dt + gebiet::Format("%10.5lf", wert).str() + "\r\n";
}

void CGebiet::NiederNachSchnee(double P)
{
    if (!pTemperatur) {
        // Without a temperature the snow model has nothing to work with: rain stays rain.
        fSchneeAbgabe = P;
        return;
    }
    double T = pTemperatur->getAktuelleTemperatur();
    const double hoehe = pTemperatur->fHoeheStation;
    // Air cools with height: a catchment 100 m above the station is taken as 0.66 degrees colder.
    // A station height of -900 or less switches the correction off.
    if (hoehe > -900.0)
        T -= (fHoehe - hoehe) * 0.0066;
    NiederNachSchnee(P, T);
}

void CGebiet::NiederNachSchnee(double P, double T)
{
    fSchneeAbgabe = 0.0;
    const double dtMin = Dt();
    const double h = dtMin / 60.0;
    // Turns the depth of the step into an hourly rate, as all rates below are per hour and h is
    // the step in hours.
    const double i = P / dtMin * 60.0;
    // The melt rate rises with temperature and, in warm air, with the rain; in the cold the
    // formula turns negative and is cut to 0.
    double M = (0.0125 * i + Schnee_R2) * T + Schnee_R1;
    if (M < 0.0)
        M = 0.0;
    double S = 0.0;
    // At -1 degree and below all precipitation is snow, from 0 upwards none. Between them the
    // share is linear: at -0.25 degrees a quarter of it.
    if (T <= -1.0)
        S = i;
    else if (T < 0.0)
        S = -T * i;
    const double N = S - M;
    const double A = N * 10.0 * 0.6580357142857143;
    const double B = N * 10.0 * 1.474 - i * 4.74;
    double& W = fSchneeW;
    double& D = fSchneeD;
    double t = 0.0;
    if (!(W <= 0.0 && N <= 0.0)) {
        auto bruch = [&]() {
            // The time until W reaches 0.4 of D, from W + t * i = 0.4 * (D + t * B). With a
            // denominator of 0 the gap never changes, so the whole step is used.
            double nenner = 0.4 * B - i;
            return nenner != 0.0 ? (W - 0.4 * D) / nenner : h;
        };
        if (N < 0.0)
            t = bruch();
        else if (i > 0.4 * B && W == 0.0)
            t = 0.0;
        else if (B * W >= i * D)
            t = h;
        else if (i > 0.4 * B)
            t = bruch();
        else
            t = 0.4 * D < W ? 0.0 : h;
        // The crossing may lie beyond the step or in the past; the time has to stay between 0 and
        // h.
        if (t > h)
            t = h;
        if (t < 0.0)
            t = 0.0;
        // Up to the time t the cover holds everything that falls, so W grows by the full
        // precipitation.
        W += t * i;
        D += t * B;
    }
    double r = h - t;
    if (D != 0.0) {
        // The threshold was not reached within the step: nothing leaves the cover, and the release
        // stays 0.
        if (r <= 0.0)
            return;
        if (W > 0.0 && W / D >= 0.4) {
            double t2 = r;
            // A negative A empties the cover, and -W / A is the time that takes: W = 1 and A = -4
            // give 0.25 hours. If it is shorter than the rest of the step, the release ends there.
            if (A != 0.0 && -W / A >= 0.0 && -W / A <= r)
                t2 = -W / A;
            fSchneeAbgabe = (i - A) * t2;
            r -= t2;
            W += A * t2;
            if (W < 0.0) {
                // A small negative remainder is taken back from the release, so that no water is
                // made out of nothing.
                fSchneeAbgabe += W;
                W = 0.0;
            }
            // 2.5 is 1 / 0.4: a cover that gives off water stays right at the threshold, and an
            // empty one gets D = 0.
            D = 2.5 * W;
        }
    }
    // In the time that is left the rain passes without being held. Storage change and release
    // together thus equal P.
    if (r > 0.0)
        fSchneeAbgabe += r * i;
}

void CGebiet::DateienOeffnen()
{
    // A file of a run that did not end is no result: it goes unclosed.
    pRegenDatei.reset();
    pVerdDatei.reset();
    // A file that cannot be written is said, and the run goes on without it.
    auto oeffne = [&](const UxString& name, const char* endung) -> std::unique_ptr<UxCSVDatei> {
        UxString n = name.IsEmpty() ? sName + UxString(endung) : name;
        try {
            auto f = std::make_unique<UxCSVDatei>(AusgabePfad(pTarveloObjekt, n).c_str(), 0, 0, ' ', 0, ';', '.');
            if (!f->is_open())
                throw ::SchreibFehler(n, f->FehlerNr());
            std::string kopf = Text(7500).str() + "  " + Text(1089).str() + "      " + Text(1795).str() + Text(1774).str();
            SchreibeLaufText(*f, kopf + "\r\n");
            return f;
        } catch (CFehler& fehler) {
            fehler.Behandlung();
            return nullptr;
        }
    };
    if (bRegenDatei)
        pRegenDatei = oeffne(sRegenDatei, "_Gebietsniederschlag.txt");
    if (bVerdDatei)
        pVerdDatei = oeffne(sVerdDatei, "_Gebietsverdunstung.txt");
}

void CGebiet::DateienSchliessen()
{
    // Errors are gathered, so that trouble with the first file does not keep the second one from
    // being closed; only then are they thrown.
    CFehlerSammlung fehler;
    SchliesseLaufDatei(pRegenDatei, fehler);
    SchliesseLaufDatei(pVerdDatei, fehler);
    fehler.Wirf();
}

// ---- Routing ----

double CGebiet::Dt() const
{
    // The step in minutes. The fallback of 5 also guards the divisions by the step in the snow and
    // routing code.
    return (pTarveloObjekt && pTarveloObjekt->iZeitschrittMin > 0) ? pTarveloObjekt->iZeitschrittMin : 5.0;
}

void CGebiet::InitSimulation()
{
    fSchneeW = fSchneeD = fSchneeAbgabe = 0.0;
    fQzuNatur = fQzuInter = fQzuDInter = fQzuBasis = 0.0;
    fQzuTW = fQzuFMD = fQzuTW0 = fQzuFMD0 = 0.0;
    fQabNatur = fQabInter = fQabDInter = fQabBasis = 0.0;
    fQabTW = fQabFMD = 0.0;
    // InitFracht sizes this field only when it is empty, so it is cleared to follow the present
    // number of substances.
    cFrachtFeld.clear();
    CAbfluss::InitSimulation();
    InitAbflussFeld();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    DateienOeffnen();
}

double CGebiet::BinoKoeff(const unsigned& n, const unsigned& k)
{
    if (k > n)
        return 0.0;
    // Numerator and k! are multiplied up separately, and the division comes out even: n = 5, k = 2
    // gives 20 / 2 = 10. With at most 5 reservoirs the products stay far inside 32 bits.
    uint32_t z = 1, f = 1;
    for (unsigned i = 0; i < k; ++i) {
        z *= n - i;
        f *= i + 1;
    }
    return static_cast<double>(z / f);
}

void CGebiet::InitAbflussFeld()
{
    const double dt = Dt();
    if (ISTEUER == 1) {
        const size_t n = ISPEICHER > 0 ? static_cast<size_t>(ISPEICHER) : 0;
        // One block for four runs of n values. The coefficients fill the second half, a1 from 2n
        // and a2 from 3n; the first half starts at zero.
        cKaskade.assign(4 * n, 0.0);
        YT.assign(n, 0.0);
        XT.assign(n, 0.0);
        YH.assign(n, 0.0);
        XH.assign(n, 0.0);
        cFrachtFeld.assign(pTarveloObjekt ? static_cast<size_t>(std::max(0, pTarveloObjekt->iAnzStoffe)) : 0, 0.0);
        // The share a single reservoir keeps over one step. The loop turns it into a recursion for
        // n equal reservoirs: for n = 3, a1 is 3a, -3a², a³ and a2 is F times 1, 2, 1. The factor
        // F makes a steady inflow come out at its full size.
        const double a = K > 0.0 ? std::exp(-dt / K) : 0.0;
        const double F = std::pow(1.0 - a, static_cast<double>(n)) / std::pow(2.0, static_cast<double>(n) - 1.0);
        double* a1 = cKaskade.data() + 2 * n;
        double* a2 = cKaskade.data() + 3 * n;
        for (unsigned i = 1; i <= n; ++i) {
            double s = (i % 2 == 1) ? 1.0 : -1.0;
            a1[i - 1] = s * BinoKoeff(static_cast<unsigned>(n), i) * std::pow(a, i);
            a2[i - 1] = F * BinoKoeff(static_cast<unsigned>(n - 1), i - 1);
        }
    }
    auto laenge = [&]() {
        double d = 0.0;
        if (pZFL) {
            int np = pZFL->getAnzahlKennlPunkte();
            double letzte = np > 0 ? pZFL->getYWert(np - 1) : 0.0;
            for (int k = 0; k < np; ++k) {
                // Shares count against the last one: the curve ends at the whole area.
                double y = letzte > 0.0 ? pZFL->getYWert(k) / letzte : pZFL->getYWert(k);
                if (y > 1.0 + 1e-12)
                    break;
                d = pZFL->getXWert(k);
            }
        }
        // One ordinate for each step from time 0 to the end of the curve: 30 minutes at a step of
        // 15 give 3.
        return static_cast<size_t>(std::ceil(d / dt)) + 1;
    };
    cZFLNatur.clear();
    cZFLDInter.clear();
    size_t L = 0;
    // Only modes 2 and 3 use the curve. In the others the vector stays empty, which AbflussZFL
    // takes as a sign to pass the inflow through.
    if (ISTEUER_NT == 2 || ISTEUER_NT == 3) {
        L = laenge();
        cZFLNatur.assign(L, 0.0);
    }
    if (ISTEUER_DI == 2 || ISTEUER_DI == 3) {
        if (L == 0)
            L = laenge();
        cZFLDInter.assign(L, 0.0);
    }
    auto koeff = [&](double k, double& c1, double& c2, double& last) {
        // k is in hours and dt in minutes, hence the 60. With k = 4 and dt = 5, c1 is about 0.979
        // and c2 about 0.021; as they add up to 1, no water is lost. A k of 0 or less passes the
        // inflow on at once.
        c1 = k > 0.0 ? std::exp(-dt / (60.0 * k)) : 0.0;
        c2 = 1.0 - c1;
        last = 0.0;
    };
    koeff(KDINTER, fC1DInter, fC2DInter, fLastDInter);
    koeff(KNATUR, fC1Natur, fC2Natur, fLastNatur);
    koeff(KINTER, fC1Inter, fC2Inter, fLastInter);
    koeff(KBASIS, fC1Basis, fC2Basis, fLastBasis);
}

namespace {
double Kaskade(std::span<const double> a1, std::span<const double> a2, std::span<double> y, std::span<double> x,
               double qin)
{
    // The outflow is built from earlier steps alone: qin is stored after the sum and first counts
    // in the next step. Without reservoirs the inflow passes straight through.
    size_t n = std::min({a1.size(), a2.size(), y.size(), x.size()});
    if (n == 0)
        return qin;
    double q = 0.0;
    for (size_t i = 0; i < n; ++i)
        q += a1[i] * y[i] + a2[i] * x[i];
    // Shifts from the oldest end, so that each value is moved before its place is overwritten.
    for (size_t i = n - 1; i > 0; --i) {
        y[i] = y[i - 1];
        x[i] = x[i - 1];
    }
    x[0] = qin;
    y[0] = q;
    return q;
}
} // namespace

void CGebiet::SchrittAdressen(SchrittAdressFeld& a) const
{
    CAbfluss::SchrittAdressen(a);
    a[6] = &ISTEUER;
    // The last element may only be asked for when the vector is not empty, which it is outside
    // mode 1.
    if (!cKaskade.empty()) {
        a[7] = cKaskade.data();
        a[8] = cKaskade.data() + cKaskade.size() / 2;
        a[9] = &cKaskade.back();
    }
    // The routing fields span a few lines: one address in each.
    const char* anfang = reinterpret_cast<const char*>(&fQzuInter);
    const char* ende = reinterpret_cast<const char*>(&fNaturFlaeche);
    int i = 10;
    for (const char* p = anfang; p < ende && i < kSchrittAdressen - 1; p += 64)
        a[i++] = p;
    a[i] = ende - 1;
}

double CGebiet::AbflussSpeicherkaskade(double Qin)
{
    return Kaskade(A1(), A2(), Y(), X(), Qin);
}

double CGebiet::AbflussTWSpeicherkaskade(double Qin)
{
    // Uses the coefficients of the main cascade but its own past values, since dry weather flow is
    // tracked as a part of the total and must not disturb its history.
    return Kaskade(A1(), A2(), YT, XT, Qin);
}

double CGebiet::AbflussEinzelSpeicher(double Qin, double c1, double c2, double& last)
{
    // One linear reservoir: the outflow lies between the last outflow and the inflow. With c1 =
    // 0.979, a last value of 10 and no inflow it falls to 9.79.
    double out = c1 * last + c2 * Qin;
    last = out;
    return out;
}

double CGebiet::AbflussZFL(double Qin, std::vector<double>& pending)
{
    // pending[k] holds the water due k steps from now, from all earlier inflows together.
    const size_t L = pending.size();
    if (L == 0 || !pZFL)
        return Qin;
    const double dt = Dt();
    int np = pZFL->getAnzahlKennlPunkte();
    double letzte = np > 0 ? pZFL->getYWert(np - 1) : 0.0;
    double prev = 0.0;
    // Each inflow is spread by the growth of the curve between two ordinates. The default curve at
    // a step of 15 minutes turns 10 into 0, 7 and 3.
    for (size_t k = 0; k < L; ++k) {
        double f = pZFL->AuswerteX(static_cast<double>(k) * dt);
        if (letzte > 0.0)
            f /= letzte;
        // The last ordinate lets out what is left, so that no water stays behind.
        if (f > 1.0 || k == L - 1)
            f = 1.0;
        pending[k] += (f - prev) * Qin;
        prev = f;
    }
    double out = pending[0];
    // Moves the schedule on by one step; the freed last place has to be 0, or its water would be
    // counted again.
    for (size_t k = 0; k + 1 < L; ++k)
        pending[k] = pending[k + 1];
    pending[L - 1] = 0.0;
    return out;
}

void CGebiet::ZielGeben(CAbfluss* ziel, double q, int art)
{
    if (!ziel)
        return;
    auto* g = dynamic_cast<CGebiet*>(ziel);
    // A catchment with natural area takes the flow into the matching path, other targets as plain
    // inflow. Base flow (art 3) is accepted by any catchment, since it is routed there even
    // without natural area.
    bool natur = g && (art == 3 || g->getNaturFlaeche() > 0.0001);
    if (!g || !natur) {
        ziel->setQzu(q);
        return;
    }
    switch (art) {
    case 0: ziel->setQzuNatur(q); break;
    case 1: ziel->setQzuDInterflow(q); break;
    case 2: ziel->setQzuInterflow(q); break;
    default: ziel->setQzuBaseflow(q); break;
    }
}

void CGebiet::Abfluss()
{
    const double dts = Zeitschritt();
    // The dry weather inflow is part of the total, so it joins fQzu before the maximum, the sum
    // and the routing use it.
    fQzu += fQzuTW0;
    double gesamt = fQzu + fQzuBasis + fQzuDInter + fQzuInter + fQzuNatur;
    if (gesamt > fMaxZulauf)
        fMaxZulauf = gesamt;
    fQzuTW += fQzuTW0;
    fQzuFMD += fQzuFMD0;
    fSumZulauf += dts * fQzu;
    if (ISTEUER == 0) {
        fQab = fQzu;
        fQabTW = fQzuTW;
        fQabFMD = fQzuFMD;
    } else if (ISTEUER == 1) {
        fQab = AbflussSpeicherkaskade(fQzu);
        // Without dry weather elements the second cascade is saved, and both parts keep the 0 from
        // InitSimulation.
        if (pTarveloObjekt && pTarveloObjekt->TrockenwetterListe && !pTarveloObjekt->TrockenwetterListe->IsEmpty()) {
            fQabTW = AbflussTWSpeicherkaskade(fQzuTW);
            // This part is not routed itself but keeps its share of the dry weather flow: 4 of 10
            // coming in give 3.2 of 8 going out. Without inflow the share is undefined and set to
            // 0.
            fQabFMD = fQzuTW > 0.0 ? fQabTW * fQzuFMD / fQzuTW : 0.0;
        }
    }
    if (CTarveloObjekt::bNatur) {
        // Modes for the natural paths: 0 passes on, 1 is a single reservoir, 2 the time-area
        // curve, 3 the reservoir followed by the curve. Any other value gives 0.
        auto komponente = [&](int steuer, double qin, double& c1, double& c2, double& last,
                              std::vector<double>& pending) {
            switch (steuer) {
            case 0: return qin;
            case 1: return AbflussEinzelSpeicher(qin, c1, c2, last);
            case 2: return AbflussZFL(qin, pending);
            case 3: return AbflussZFL(AbflussEinzelSpeicher(qin, c1, c2, last), pending);
            default: return 0.0;
            }
        };
        if (fNaturFlaeche > 0.0) {
            SUMQZUNAT += dts * fQzuNatur;
            fQabNatur = komponente(ISTEUER_NT, fQzuNatur, fC1Natur, fC2Natur, fLastNatur, cZFLNatur);
            SUMQABNAT += dts * fQabNatur;
            ZielGeben(pZielNatur, fQabNatur, 0);
            SUMQZUDINT += dts * fQzuDInter;
            fQabDInter = komponente(ISTEUER_DI, fQzuDInter, fC1DInter, fC2DInter, fLastDInter, cZFLDInter);
            SUMQABDINT += dts * fQabDInter;
            ZielGeben(pZielDInter, fQabDInter, 1);
            SUMQZUINT += dts * fQzuInter;
            fQabInter = AbflussEinzelSpeicher(fQzuInter, fC1Inter, fC2Inter, fLastInter);
            SUMQABINT += dts * fQabInter;
            ZielGeben(pZielInter, fQabInter, 2);
        }
        SUMQZUBAS += dts * fQzuBasis;
        fQabBasis = AbflussEinzelSpeicher(fQzuBasis, fC1Basis, fC2Basis, fLastBasis);
        SUMQABBAS += dts * fQabBasis;
        ZielGeben(pZielBasis, fQabBasis, 3);
    }
    if (pZiel) {
        pZiel->setQzu(fQab);
        pZiel->setQzuTW(fQabTW);
        pZiel->setQzuFMD(fQabFMD);
    }
    // Has to follow the routing, since the temperature is heat divided by fQab, and to precede the
    // output, which writes the loads and fTemp.
    if (!pFrachtZu.empty())
        Fracht();
    double ab = fQabBasis + fQabDInter + fQabInter + fQab + fQabNatur;
    if (bAusgabe) {
        if (iAusgabeFormat != AUSGABE_WELLENDATEI)
            AbflussGanglinie(ab, pFrachtAb.empty() ? nullptr : pFrachtAb.data(), fTemp);
        else if (pWellendatei)
            pWellendatei->AusgabeWert(iWellenSpalte, ab);
    }
    fSumAblauf += dts * fQab;
    if (ab > fMaxAblauf)
        fMaxAblauf = ab;
    // The natural flow joins only after fSumAblauf has been updated. It already has its own sums,
    // and getEndVolumen would otherwise count it twice.
    fQzu += fQzuNatur;
    fQab += fQabNatur;
    if (pAbflussBilanz) {
        // An event runs while water flows in; the first step without inflow ends it.
        if (fQzu > 0.0)
            pAbflussBilanz->Einstau();
        else
            pAbflussBilanz->EinstauEnde(iKriterium);
    }
    // Only the inflows are cleared, so that the next step collects from zero. The outflows stay
    // readable until they are computed again.
    fQzu = 0.0;
    fQzuNatur = fQzuDInter = fQzuInter = fQzuBasis = 0.0;
    fQzuTW = fQzuFMD = fQzuTW0 = fQzuFMD0 = 0.0;
}

void CGebiet::InitFracht(int n)
{
    if (n <= 0)
        return;
    if (cFrachtFeld.empty())
        cFrachtFeld.assign(static_cast<size_t>(n), 0.0);
    if (ISTEUER == 1) {
        size_t m = ISPEICHER > 0 ? static_cast<size_t>(ISPEICHER) : 0;
        // Existing past values are kept when the number of substances fits. A change in the number
        // of reservoirs therefore takes effect only after LoescheArray has emptied the fields.
        if (YF.size() != static_cast<size_t>(n))
            YF.assign(static_cast<size_t>(n), std::vector<double>(m, 0.0));
        if (XF.size() != static_cast<size_t>(n))
            XF.assign(static_cast<size_t>(n), std::vector<double>(m, 0.0));
    }
}

void CGebiet::FrachtSpeicherkaskade(double* Fzu, double* Fab, double waermeZu, double& waermeAb)
{
    size_t n = std::min(YF.size(), XF.size());
    n = std::min(n, pFrachtZu.size());
    // Loads run through the same coefficients as the water, each substance with its own past
    // values, so that load and flow are delayed alike.
    for (size_t j = 0; j < n; ++j)
        Fab[j] = Kaskade(A1(), A2(), YF[j], XF[j], Fzu[j]);
    if (CTarveloObjekt::IsTovraTemp()) {
        waermeAb = Kaskade(A1(), A2(), YH, XH, waermeZu);
        // Without outflow there is nothing to divide by, and -777.0 is set in place of a
        // temperature.
        fTemp = fQab > 0.0 ? waermeAb / fQab : -777.0;
    }
}

void CGebiet::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dts = Zeitschritt();
    size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pSumFZulauf.size(), pSumFAblauf.size()});
    // If the load fields do not cover all substances, the loads pass through unrouted, just as in
    // the mode without a cascade.
    if (ISTEUER == 1 && YF.size() >= n && XF.size() >= n) {
        FrachtSpeicherkaskade(pFrachtZu.data(), pFrachtAb.data(), fWzu, fWab);
    } else {
        for (size_t j = 0; j < n; ++j)
            pFrachtAb[j] = pFrachtZu[j];
        if (CTarveloObjekt::IsTovraTemp()) {
            fWab = fWzu;
            fTemp = fQab > 0.0 ? fWzu / fQab : -777.0;
        }
    }
    for (size_t j = 0; j < n; ++j) {
        pSumFZulauf[j] += dts * pFrachtZu[j];
        pSumFAblauf[j] += dts * pFrachtAb[j];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        fSumWZulauf += dts * fWzu;
        fSumWAblauf += dts * fWab;
    }
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    FrachtInit();
}

void CGebiet::SimEnde()
{
    CAbfluss::SimEnde();
    if (pAbflussBilanz) {
        // An event still running at the end of the simulation is closed first, so that the
        // statistics include it.
        pAbflussBilanz->EinstauEnde(iKriterium);
        pAbflussBilanz->Statistik();
    }
    LoescheArray();
    // Comes last because it can throw; the statistics and the arrays are then already dealt with.
    DateienSchliessen();
}

void CGebiet::LoescheArray()
{
    cKaskade.clear();
    for (std::vector<double>* v : {&YT, &XT, &YH, &XH, &cZFLNatur, &cZFLDInter, &cFrachtFeld})
        v->clear();
    YF.clear();
    XF.clear();
}

// ---- Time-area curves of "ZFL.txt" ----

int CGebiet::ReadZFL()
{
    UxString ordner;
    if (pTarveloObjekt)
        ordner = pTarveloObjekt->cDatei.GetPath();
    return ReadZFL(ordner.str() + "ZFL.txt");
}

int CGebiet::ReadZFL(const std::string& datei)
{
    // Opened as binary, so the carriage return is removed by hand below. The curve is replaced
    // only at the very end, so each return of 0 leaves the old one untouched.
    std::ifstream in(datei, std::ios::binary);
    if (!in) {
        gebiet::Meldung("ZFLKennlinien-Datei: " + datei + " kann nicht öffnet !!!");
        return 0;
    }
    const std::string fehlt = "ZFL Kennlinie für die Gebiet: " + sName.str() + " ist nicht vorhand !!!";
    // A last line without its line end was cut: the file is not read at all. Other programs
    // end their files so with the "ZFL" that closes the last block: that line is whole.
    bool abgeschnitten = false;
    auto zeile = [&](std::string& z) {
        if (!std::getline(in, z))
            return false;
        if (!z.empty() && z.back() == '\r')
            z.pop_back();
        // After a successful getline, eof is set only when the line ended without a line feed;
        // this is how a cut line is recognised.
        if (in.eof() && z != "ZFL") {
            abgeschnitten = true;
            return false;
        }
        return true;
    };
    auto geschnitten = [&] {
        gebiet::Meldung("ZFL.txt: " + datei + ": die Datei endet mitten in der letzten Zeile");
        return 0;
    };
    std::string z;
    bool gefunden = false;
    while (zeile(z)) {
        // The head line of a block carries the name in its first ten characters, padding removed;
        // what follows in the line is ignored.
        UxString kopf(z.substr(0, 10));
        if (kopf.Trim() == sName) {
            gefunden = true;
            break;
        }
    }
    if (abgeschnitten)
        return geschnitten();
    // The line after the head is read but not used; the points begin below it.
    if (!gefunden || !zeile(z)) {
        if (abgeschnitten)
            return geschnitten();
        gebiet::Meldung(fehlt);
        return 0;
    }
    std::vector<double> xs, ys;
    bool zuViele = false;
    while (zeile(z)) {
        if (z.compare(0, 3, "ZFL") == 0)
            break;
        if (UxString(z).Trim().IsEmpty())
            continue;
        if (xs.size() >= static_cast<size_t>(CKennlinie::MAX_PUNKTE)) {
            zuViele = true;
            break;
        }
        // Fixed columns: five characters for the time, the rest for the share. The time is
        // multiplied by 60 to give the curve its minutes, so 0.5 becomes 30.
        std::optional<double> t = gebiet::ParseZahl(UxString(z.substr(0, 5)));
        std::optional<double> a = gebiet::ParseZahl(UxString(z.size() > 5 ? z.substr(5) : std::string()));
        if (!t || !a) {
            gebiet::Meldung("ZFL.txt: " + sName.str() + ": " + z);
            return 0;
        }
        xs.push_back(*t * 60.0);
        ys.push_back(*a);
    }
    if (abgeschnitten)
        return geschnitten();
    if (zuViele) {
        gebiet::Meldung("ZFL.txt: " + sName.str() + ": mehr als 80 Punkte");
        return 0;
    }
    if (xs.size() < 2) {
        gebiet::Meldung(fehlt);
        return 0;
    }
    double letzte = ys.back();
    if (!(letzte > 0.0)) {
        gebiet::Meldung("ZFL.txt: " + sName.str() + ": letzter Anteil 0");
        return 0;
    }
    // Relates the shares to the last one, so percentages work as well as fractions: 0, 70, 100
    // becomes 0, 0.7, 1. The test above rules out a division by zero.
    for (double& y : ys)
        y /= letzte;
    InitFelder();
    pZFL->UebertrageFeld(static_cast<int>(xs.size()), xs.data(), ys.data());
    return 1;
}

void CGebiet::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CAbfluss::KodeFelder(felder);
    // The limits match the modes Abfluss knows: 0 and 1 for the surface flow, 0 to 3 for the two
    // natural paths. A new mode has to be added in both places.
    felder.push_back({"ISTEUER", &ISTEUER, 0, 1});
    felder.push_back({"ISTEUER_DI", &ISTEUER_DI, 0, 3});
    felder.push_back({"ISTEUER_NT", &ISTEUER_NT, 0, 3});
}
