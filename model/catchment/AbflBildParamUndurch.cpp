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
#include "platform/Number.h"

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
    try {
        if (format == 1)
            CAbflBildParamUndurch::LeseZuzerObjekt(in, version);
        else
            CAbflBildParamUndurch::LeseObjekt(in, version);
        PruefeSickerSatz();
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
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

void CAbflBildParamUndurch::PruefeSickerSatz()
{
    if (!pTarveloObjekt || sName != Text(3024))
        return;
    if (auto* sicker = dynamic_cast<CAbflBildParamSicker*>(this))
        pTarveloObjekt->pABPSicker = sicker;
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
        if (BEREIGNIS) {
            VerdunstungBenetzung(E);
            VerdunstungMulde(E);
            fBenetz = fBenetzNeu;
            fMuldFuell = fMuldFuellNeu;
        }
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
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CAbflBildParamBasis::SchreibeObjektKopf(out, modus);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    KopfFlag() = 0;
}

void CAbflBildParamUndurch::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (KopfFlag())
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeBasisTeil(out);
    SchreibeAnhang(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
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
    try {
        in >> sName;
        in >> &PSINULL;
        in >> &PSIE;
        in >> &VMULD;
        in >> &VBEN;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sNameStoffRW = UxString("STOFFRW_") + sName;
    BerechneKoeffizienten();
}

int CAbflBildParamUndurch::LeseFortranObjekt(UxFortranInput& in)
{
    UxString name;
    char c = 0;
    try {
        in.readftn(name, 40);
        in.readftn(c);
        in.readftn(&VBEN, 6, 0);
        in.readftn(c);
        in.readftn(&PSINULL, 6, 0);
        in.readftn(c);
        in.readftn(&PSIE, 6, 0);
        in.readftn(c);
        in.readftn(&VMULD, 6, 0);
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064, static_cast<int>(in.lineNumber()));
    }
    name.Trim();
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
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_ABP", DBFELD_INT, 10);
    CAbflBildParamBasis::ErzeugeDBFelder(liste);
}

int CAbflBildParamUndurch::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (liste)
        liste->SetValue(UxString("Untertabelle_ABP"), 2806, n + 1);
    return CAbflBildParamBasis::SchreibeDBFelder(liste, n + 1);
}

int CAbflBildParamUndurch::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    return CAbflBildParamBasis::LeseDBFelder(liste, n + 1);
}

// ---- Tables ----

int CAbflBildParamUndurch::GetTabellenTyp(int tabelle)
{
    if (CTarveloObjekt::IsPelvarBasis())
        return tabelle == 0 ? 2 : tabelle == 1 ? 3 : -1;
    return CAbflBildParamBasis::GetTabellenTyp(tabelle);
}

UxString CAbflBildParamUndurch::GetTabellenText(int tabelle, int spalte)
{
    int typ = GetTabellenTyp(tabelle);
    if (typ == 2)
        return GetTabellenTextWMMM(spalte);
    if (typ == 3)
        return GetTabellenTextWMPROZ(spalte);
    if (typ == 0) {
        switch (spalte) {
        case 0: return sName;
        case 1: return abp::Zahl("%7.2lf", VBEN);
        case 2: return abp::Zahl("%7.2lf", VMULD);
        case 3: return abp::Zahl("%7.2lf", PSINULL);
        case 4: return abp::Zahl("%7.2lf", PSIE);
        case 5: return sNameRS;
        case 6: return sNameVerdunstung;
        case 7: return sNameStoffRW;
        default: return Text(1161);
        }
    }
    return CAbflBildParamBasis::GetTabellenText(tabelle, spalte);
}

int CAbflBildParamUndurch::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (CTarveloObjekt::IsPelvarBasis() || GetTabellenTyp(tabelle) != 0)
        return 0;
    if (spalte == 0) {
        setName(text);
        return 1;
    }
    double* ziel[] = {nullptr, &VBEN, &VMULD, &PSINULL, &PSIE};
    if (spalte < 1 || spalte > 4)
        return 0;
    std::optional<double> v = platform::ParseDouble(text.Trim().str());
    if (!v)
        return 0;
    *ziel[spalte] = *v;
    BerechneKoeffizienten();
    return 1;
}

void CAbflBildParamUndurch::InitTabellen()
{
    if (pListenInfo)
        return;
    if (CTarveloObjekt::IsPelvarBasis()) {
        pListenInfo = new CListenInfo(2, 2805, 2553, 8050, 21, 1);
        SetTabellenFelderWBMM(pListenInfo, 0);
        SetTabellenFelderWBPROZ(pListenInfo, 1);
    } else {
        pListenInfo = new CListenInfo(1, 2805, 2553, 8050, 21, 1);
        pListenInfo->InitTabellenFelder(0, 8, 7000, 0, 1);
        CFeldInfo daten[] = {{150, 0, 1121, 1094, 1}, {80, 1, 1938, 1774, 1},  {80, 1, 1946, 1774, 1},
                             {80, 1, 1821, 7920, 1},  {80, 1, 1822, 7920, 1},  {120, 0, 1791, 1094, 0},
                             {120, 0, 1788, 1094, 0}, {120, 0, 1879, 1094, 0}};
        for (int c = 0; c < 8; ++c)
            pListenInfo->SetTabellenFelder(0, c, daten[c]);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbflBildParamUndurch");
    pDBFeldListe = new CDBFeldListe(2805, 21);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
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
    try {
        if (format == 1)
            CAbflBildParamUndurch::LeseZuzerObjekt(in, version);
        else
            CAbflBildParamUndurch::LeseObjekt(in, version);
        PruefeSickerSatz();
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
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
    CAbflBildParamBasis::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamSickerListe, this);
}
