#include "model/catchment/AbflBildParamUndurch.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "platform/Number.h"
#include "model/rain/KlassenBild.h"

#include <vector>

IMPLEMENT_SERIAL(CAbflBildParamUndurch, CAbflBildParamBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CAbflBildParamUndurch)
IMPLEMENT_SERIAL(CAbflBildParamSicker, CAbflBildParamUndurch, 1)
IMPLEMENT_OBJEKT_STATICS(CAbflBildParamSicker)

using abp::Text;

// ---- Impervious set ----

CAbflBildParamUndurch::CAbflBildParamUndurch() : CAbflBildParamBasis()
{
    CAbflBildParamUndurch::Init1();
}

CAbflBildParamUndurch::CAbflBildParamUndurch(CTarveloObjekt* model, UxString name) : CAbflBildParamBasis(model, name)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    CAbflBildParamUndurch::Init1();
}

CAbflBildParamUndurch::CAbflBildParamUndurch(CTarveloObjekt* model) : CAbflBildParamBasis(model)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    CAbflBildParamUndurch::Init1();
}

CAbflBildParamUndurch::CAbflBildParamUndurch(CTarveloObjekt* model, UxString name, double psiA, double psiE,
                                             double vMuld, double vBen)
    : CAbflBildParamUndurch(model, name)
{
    setParameter(psiA, psiE, vMuld, vBen);
    CAbflBildParamBasis::Neu();
    setName(name);
}

CAbflBildParamUndurch::CAbflBildParamUndurch(CTarveloObjekt* model, UxString name, double psi)
    : CAbflBildParamUndurch(model, name)
{
    setParameter(psi, psi, 0.0, 0.0);
    CAbflBildParamBasis::Neu();
    setName(name);
}

CAbflBildParamUndurch::CAbflBildParamUndurch(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CAbflBildParamBasis(model)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    CAbflBildParamUndurch::Init1();
    LeseSatzImKonstruktor(*this, in, format, version);
    PruefeSickerSatz();
}

CAbflBildParamUndurch::CAbflBildParamUndurch(CTarveloObjekt* model, UxFortranInput& in) : CAbflBildParamBasis(model)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    CAbflBildParamUndurch::Init1();
    LeseFortranObjekt(in);
}

CAbflBildParamUndurch::CAbflBildParamUndurch(CTarveloObjekt* model, CAbflBildParamUndurch* quelle, int flag)
    : CAbflBildParamBasis(model, quelle, flag)
{
    if (pTarveloObjekt && flag == 0)
        abp::Eintragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    CAbflBildParamUndurch::Init1();
    CAbflBildParamUndurch::operator=(quelle);
    bIntern = 1; // Init1 cleared the copy's mark
}

CAbflBildParamUndurch::~CAbflBildParamUndurch()
{
    if (!pTarveloObjekt)
        return;
    VergissSickerSatz();
    abp::Austragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    // The pollutant record named after the set belongs to the model's set alone: a working
    // or page copy of the same name leaves it, and so does a set while another set of that
    // name stays in the model.
    CObjektListe* stoffe = pTarveloObjekt->StoffRWListe;
    // A closing model deletes the records with every other object: looking for them here
    // would walk all sets and records once per set.
    if (!stoffe || bIntern || pTarveloObjekt->bAbbau)
        return;
    if (pTarveloObjekt->AbflBildParamListe)
        for (CObjekt* o : *pTarveloObjekt->AbflBildParamListe)
            if (o != this && o->getName() == sName)
                return;
    std::vector<CObjekt*> weg;
    for (CObjekt* o : *stoffe)
        if (o->getName() == sName)
            weg.push_back(o);
    for (CObjekt* o : weg) {
        stoffe->remove(o);
        delete o;
    }
}

void CAbflBildParamUndurch::Init1()
{
    CAbflBildParamBasis::Init1();
    sTypName = Text(2805);
    sKurzName = Text(4004);
    iTyp = 8010;
    iImageID = 109;
    PSINULL = 0.25;
    PSIE = 0.85;
    VMULD = 1.8;
    VBEN = 2.0;
    ProzVerd = 15.0;
    ProzVers = 0.0;
    ProzQab = 85.0;
    iWBMarke = 0;
    BerechneKoeffizienten();
}

void CAbflBildParamUndurch::Init2()
{
    CAbflBildParamBasis::Init2();
    PruefeSickerSatz();
}

CAbflBildParamUndurch& CAbflBildParamUndurch::operator=(CAbflBildParamUndurch* quelle)
{
    CAbflBildParamBasis::operator=(static_cast<CAbflBildParamBasis*>(quelle));
    return *this;
}

// The set of that name is the model's set of infiltration surfaces, of whichever of the two
// classes it was made: a file may hold it as an impervious set.
void CAbflBildParamUndurch::PruefeSickerSatz()
{
    if (pTarveloObjekt && !bIntern && sName == Text(3024))
        pTarveloObjekt->pAbflBildParamSicker = this;
}

void CAbflBildParamUndurch::VergissSickerSatz()
{
    if (pTarveloObjekt && pTarveloObjekt->pAbflBildParamSicker == this)
        pTarveloObjekt->pAbflBildParamSicker = nullptr;
}

void CAbflBildParamUndurch::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbflBildParamBasis::EinfuegeInListe(model);
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    PruefeSickerSatz();
}

void CAbflBildParamUndurch::LoescheAusListe()
{
    VergissSickerSatz();
    CAbflBildParamBasis::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
}

// ---- Step and balance ----

void CAbflBildParamUndurch::AbflWirksNieder(double N, double E, double)
{
    fRegen = N;
    fVerdunstung = E;
    fRegenNetto = 0.0;
    fSumRegenBrutto += N;
    fVorlaufBrutto += N;
    if (N <= 0.0) {
        VerdunstungBenetzung(E);
        VerdunstungMulde(E);
    } else {
        if (BEREIGNIS)
            VerdunstungVorEreignis(E);
        double neff = Benetzung(N);
        fRegenNetto = MuldenFuellung(neff);
        fSumRegenNetto += fRegenNetto;
        fVorlaufNetto += fRegenNetto;
    }
    fBenetz = fBenetzNeu;
    fMuldFuell = fMuldFuellNeu;
}

void CAbflBildParamUndurch::SimEnde()
{
    fSumVDauer = fSumRegenBrutto - fSumRegenNetto - fSumVBen - fSumVMuld - fBenetzNeu;
    fSumVerdunstung = fSumVBen + fSumVMuld + fSumVDauer;
    fEndVolumen = fBenetzNeu;
    bErgebnisse = 1;
    Fehler();
}

int CAbflBildParamUndurch::CheckData(int a)
{
    CAbflBildParamBasis::CheckData(a);
    return 1;
}

// ---- Records ----

void CAbflBildParamUndurch::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeSatzKopf(out, modus, {});
    KopfFlag() = 0;
}

void CAbflBildParamUndurch::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (KopfFlag())
        SchreibeObjektKopf(out, modus);
    SchreibeSatz(out, {});
}

void CAbflBildParamUndurch::LeseObjekt(UxCSVInput& in, double)
{
    if (LeseBasisTeil(in))
        LeseAnhang(in);
    StoffRWNachLesen(sName);
    BerechneKoeffizienten();
}

void CAbflBildParamUndurch::LeseZuzerObjekt(UxCSVInput& in, double)
{
    LeseZuzerSatz(in, {});
}

int CAbflBildParamUndurch::LeseFortranObjekt(UxFortranInput& in)
{
    UxString name = LeseFortranSatz(in);
    struct Ersatz {
        const char* fremd;
        UINT id;
    };
    static const Ersatz kErsatz[] = {{"geneigte Dachflaechen", 3019},
                                     {"flache Dachflaechen", 3003},
                                     {"Hof- und Wegflaechen", 3007},
                                     {"Stra\xdf" "enflaechen", 3020},
                                     {"", 3014}};
    for (const Ersatz& e : kErsatz)
        if (name == e.fremd) {
            name = Text(e.id);
            break;
        }
    setName(name);
    BerechneKoeffizienten();
    return 0;
}

void CAbflBildParamUndurch::ErzeugeDBFelder(CDBFeldListe* liste)
{
    ErzeugeDBFelderUntertabelle(liste);
}

int CAbflBildParamUndurch::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return SchreibeDBFelderUntertabelle(liste, n);
}

int CAbflBildParamUndurch::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return LeseDBFelderUntertabelle(liste, n);
}

// ---- Tables ----

int CAbflBildParamUndurch::GetTabellenTyp(int tabelle)
{
    return TabellenTypEigene(tabelle);
}

UxString CAbflBildParamUndurch::GetTabellenText(int tabelle, int spalte)
{
    int typ = GetTabellenTyp(tabelle);
    UxString text;
    if (BilanzTabellenText(typ, spalte, text))
        return text;
    if (typ == 0)
        return KennwertText(spalte);
    return CAbflBildParamBasis::GetTabellenText(tabelle, spalte);
}

int CAbflBildParamUndurch::SetTabellenText(UxString text, int tabelle, int spalte)
{
    return SetzeDatenZelle(text, tabelle, spalte, {nullptr, &VBEN, &VMULD, &PSINULL, &PSIE});
}

void CAbflBildParamUndurch::InitTabellen()
{
    if (pListenInfo)
        return;
    InitEigeneTabellen(pListenInfo, pDBFeldListe, "CAbflBildParamUndurch", 2805, 2553, 8050, 21, SetzeKennwertSpalten,
                       ErzeugeDBFelder);
    CAbflBildParamSicker::pListenInfo = pListenInfo;
    CAbflBildParamSicker::pDBFeldListe = pDBFeldListe;
}

// ---- Infiltration set ----

CAbflBildParamSicker::CAbflBildParamSicker() : CAbflBildParamUndurch()
{
    CAbflBildParamSicker::Init1();
}

CAbflBildParamSicker::CAbflBildParamSicker(CTarveloObjekt* model, UxString name) : CAbflBildParamUndurch(model, name)
{
    if (pTarveloObjekt) {
        abp::Eintragen(pTarveloObjekt->AbflBildParamSickerListe, this);
        abp::Austragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    }
    CAbflBildParamSicker::Init1();
}

CAbflBildParamSicker::CAbflBildParamSicker(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CAbflBildParamUndurch(model)
{
    if (pTarveloObjekt) {
        abp::Eintragen(pTarveloObjekt->AbflBildParamSickerListe, this);
        abp::Austragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    }
    CAbflBildParamSicker::Init1();
    LeseSatzImKonstruktor(*this, in, format, version);
    PruefeSickerSatz();
}

CAbflBildParamSicker::CAbflBildParamSicker(CTarveloObjekt* model, CAbflBildParamSicker* quelle, int flag)
    : CAbflBildParamUndurch(model, quelle, flag)
{
    if (pTarveloObjekt) {
        if (flag == 0)
            abp::Eintragen(pTarveloObjekt->AbflBildParamSickerListe, this);
        abp::Austragen(pTarveloObjekt->AbflBildParamUndurchListe, this);
    }
    CAbflBildParamSicker::Init1();
    CAbflBildParamSicker::operator=(quelle);
    bIntern = 1;
}

CAbflBildParamSicker::~CAbflBildParamSicker()
{
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamSickerListe, this);
}

void CAbflBildParamSicker::Init1()
{
    CAbflBildParamUndurch::Init1();
    sTypName = Text(2979);
    iTyp = 8027;
    iImageID = 111;
    PSINULL = 1.0;
    PSIE = 1.0;
    VMULD = 0.0;
    VBEN = 1.0;
    BerechneKoeffizienten();
}

CAbflBildParamSicker& CAbflBildParamSicker::operator=(CAbflBildParamSicker* quelle)
{
    CAbflBildParamUndurch::operator=(static_cast<CAbflBildParamUndurch*>(quelle));
    return *this;
}

// An infiltration set stands in its own list, not among the impervious sets to choose.
void CAbflBildParamSicker::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbflBildParamBasis::EinfuegeInListe(model);
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamSickerListe, this);
    PruefeSickerSatz();
}

void CAbflBildParamSicker::LoescheAusListe()
{
    VergissSickerSatz();
    CAbflBildParamBasis::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamSickerListe, this);
}

CDib* CAbflBildParamUndurch::GetBitmapEinzel() KLASSEN_BILD(9151)

CDib* CAbflBildParamUndurch::GetBitmapGruppe() KLASSEN_BILD(9047)
