// The first-flush tanks: life cycle, run set-up and records of the base, and the main-line
// and side-line forms.
#include "model/network/Fangbecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/results/BeckenBilanz.h"

IMPLEMENT_SERIAL(CFangbecken, CSpeicher, 1)
IMPLEMENT_OBJEKT_STATICS(CFangbecken)
IMPLEMENT_SERIAL(CFBH, CFangbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CFBH)
IMPLEMENT_SERIAL(CFBN, CFangbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CFBN)

CDib* CFBH::pBitmapEinzel = nullptr;
CDib* CFBH::pBitmapGruppe = nullptr;
CDib* CFBN::pBitmapEinzel = nullptr;
CDib* CFBN::pBitmapGruppe = nullptr;

// ---- CFangbecken ----

void CFangbecken::KonstruiereModell(CTarveloObjekt* model)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FangbeckenListe);
}

CFangbecken::CFangbecken() : CSpeicher()
{
}

CFangbecken::CFangbecken(CTarveloObjekt* model) : CSpeicher(model)
{
    KonstruiereModell(model);
}

CFangbecken::CFangbecken(CTarveloObjekt* model, UxString name) : CSpeicher(model, name)
{
    KonstruiereModell(model);
}

CFangbecken::CFangbecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CSpeicher(model)
{
    KonstruiereModell(model);
    InitKennlinien();
    knoten::LeseSatz(*this, in, format, version);
}

CFangbecken::CFangbecken(CTarveloObjekt* model, CFangbecken* quelle) : CSpeicher(model, quelle)
{
    KonstruiereModell(model);
    CFangbecken::operator=(quelle);
}

CFangbecken::~CFangbecken()
{
    knoten::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FangbeckenListe);
}

CSpeicher& CFangbecken::operator=(CSpeicher* quelle)
{
    if (auto* f = dynamic_cast<CFangbecken*>(quelle))
        return operator=(f);
    return CSpeicher::operator=(quelle);
}

CFangbecken& CFangbecken::operator=(CFangbecken* quelle)
{
    if (quelle)
        CSpeicher::operator=(static_cast<CSpeicher*>(quelle));
    return *this;
}

void CFangbecken::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle != this && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CFangbecken*>(quelle));
}

void CFangbecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CSpeicher::EinfuegeInListe(model);
    knoten::Eintragen(this, pTarveloObjekt, &CTarveloObjekt::FangbeckenListe);
}

void CFangbecken::LoescheAusListe()
{
    CSpeicher::LoescheAusListe();
    knoten::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FangbeckenListe);
}

void CFangbecken::Init2()
{
    CSpeicher::Init2();
    InitKennlinien();
}

void CFangbecken::InitSimulation()
{
    CBecken::InitSimulation();
    // The run start clears the outlets' shares of an emptying step; the storage function
    // brings them back.
    if (pKLZ)
        BerechneZFunktion();
    fAnteilTW = 1.0;
    fVolTWZu = fVolTWUeb = fVolFMDZu = 0.0;
    fQzuTW = fQzuFMD = 0.0;
}

void CFangbecken::Zuordnen()
{
    CBecken::Zuordnen();
    pStoffG = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
}

void CFangbecken::Neu()
{
    CSpeicher::Neu();
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

int CFangbecken::CheckData(int code)
{
    CSpeicher::CheckData(code);
    return 1;
}

// ---- CSV record ----

void CFangbecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfZeile(out);
}

void CFangbecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (KopfFlag())
        SchreibeObjektKopf(out, 0);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CSpeicher::SchreibeObjekt(out, 0);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// ---- Outside model's record ----

void CFangbecken::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    LeseZuzerSatz(in, version, false, nullptr, nullptr);
    ZuzerUmsetzen(false);
}

// ---- Database fields ----

void CFangbecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Laenge", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1573u, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(1918u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("Flaeche", DBFELD_DOUBLE, 15, 3);
    liste->AddTail(new CDBFeldInfo(1947u, DBFELD_DOUBLE, 15, 3));
    CSpeicher::ErzeugeDBFelder(liste);
}

int CFangbecken::SchreibeDBFelderGeometrie(CDBFeldListe* liste, int n)
{
    int k = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return k + 5;
    liste->SetValue(UxString("Laenge"), fLaenge, ++k);
    liste->SetValue(1573u, fBreite, ++k);
    liste->SetValue(1918u, fTiefe, ++k);
    liste->SetValue(UxString("Flaeche"), fBeckenFlaeche, ++k);
    liste->SetValue(1947u, fAusbauVolumen, ++k);
    return k;
}

int CFangbecken::LeseDBFelderGeometrie(CDBFeldListe* liste, int n)
{
    // The keyword is the class's: a "Typ" field naming another is not taken.
    const UxString typ = sTypName;
    int k = CObjekt::LeseDBFelder(liste, n);
    sTypName = typ;
    if (!liste)
        return k + 5;
    liste->GetValue(UxString("Laenge"), fLaenge, ++k);
    liste->GetValue(1573u, fBreite, ++k);
    liste->GetValue(1918u, fTiefe, ++k);
    liste->GetValue(UxString("Flaeche"), fBeckenFlaeche, ++k);
    liste->GetValue(1947u, fAusbauVolumen, ++k);
    return k;
}

int CFangbecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return CSpeicher::SchreibeDBFelder(liste, SchreibeDBFelderGeometrie(liste, n));
}

int CFangbecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CSpeicher::LeseDBFelder(liste, LeseDBFelderGeometrie(liste, n));
}

int CFangbecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CFangbecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// ---- CFBH ----

CFBH::CFBH() : CFangbecken()
{
    CFBH::Init1();
}

CFBH::CFBH(CTarveloObjekt* model) : CFangbecken(model)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FBHListe);
    CFBH::Init1();
    InitKennlinien();
}

CFBH::CFBH(CTarveloObjekt* model, UxString name) : CFangbecken(model, name)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FBHListe);
    CFBH::Init1();
    InitKennlinien();
}

CFBH::CFBH(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CFangbecken(model)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FBHListe);
    CFBH::Init1();
    InitKennlinien();
    knoten::LeseSatz(*this, in, format, version);
}

CFBH::CFBH(CTarveloObjekt* model, CFBH* quelle) : CFangbecken(model, quelle)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FBHListe);
    CFBH::Init1();
    InitKennlinien();
    CFBH::operator=(quelle);
}

CFBH::~CFBH()
{
    knoten::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FBHListe);
}

void CFBH::Init1()
{
    sTypName = UxString(2822u);
    sKurzName = UxString(4019u);
    iTyp = TYP_FBH;
    iImageID = 145;
}

void CFBH::Init2()
{
    CFangbecken::Init2();
}

CFangbecken& CFBH::operator=(CFangbecken* quelle)
{
    if (auto* f = dynamic_cast<CFBH*>(quelle))
        return operator=(f);
    return CFangbecken::operator=(quelle);
}

CFBH& CFBH::operator=(CFBH* quelle)
{
    if (quelle)
        CFangbecken::operator=(static_cast<CFangbecken*>(quelle));
    return *this;
}

void CFBH::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle != this && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CFBH*>(quelle));
}

void CFBH::EinfuegeInListe(CTarveloObjekt* model)
{
    CFangbecken::EinfuegeInListe(model);
    knoten::Eintragen(this, pTarveloObjekt, &CTarveloObjekt::FBHListe);
}

void CFBH::LoescheAusListe()
{
    CFangbecken::LoescheAusListe();
    knoten::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FBHListe);
}

int CFBH::CheckData(int code)
{
    CFangbecken::CheckData(code);
    return 1;
}

CEreignisListe* CFBH::GetAktiveEinzelListe(int tabelle)
{
    return CSpeicher::GetAktiveEinzelListe(tabelle);
}

void CFBH::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    CFangbecken::InitAnzeige(pListenInfo, tabelle, model);
}

// ---- CFBN ----

CFBN::CFBN() : CFangbecken()
{
    CFBN::Init1();
}

CFBN::CFBN(CTarveloObjekt* model, UxString name) : CFangbecken(model, name)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FBNListe);
    CFBN::Init1();
    InitKennlinien();
}

CFBN::CFBN(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CFangbecken(model)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FBNListe);
    CFBN::Init1();
    InitKennlinien();
    knoten::LeseSatz(*this, in, format, version);
}

CFBN::CFBN(CTarveloObjekt* model, CFBN* quelle) : CFangbecken(model, quelle)
{
    knoten::Eintragen(this, model, &CTarveloObjekt::FBNListe);
    CFBN::Init1();
    InitKennlinien();
    CFBN::operator=(quelle);
}

CFBN::~CFBN()
{
    knoten::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FBNListe);
}

void CFBN::Init1()
{
    sTypName = UxString(2823u);
    sKurzName = UxString(4020u);
    iTyp = TYP_FBN;
    iImageID = 146;
}

void CFBN::Init2()
{
    CFangbecken::Init2();
}

CFangbecken& CFBN::operator=(CFangbecken* quelle)
{
    if (auto* f = dynamic_cast<CFBN*>(quelle))
        return operator=(f);
    return CFangbecken::operator=(quelle);
}

CFBN& CFBN::operator=(CFBN* quelle)
{
    if (quelle)
        CFangbecken::operator=(static_cast<CFangbecken*>(quelle));
    return *this;
}

void CFBN::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle != this && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CFBN*>(quelle));
}

void CFBN::EinfuegeInListe(CTarveloObjekt* model)
{
    CFangbecken::EinfuegeInListe(model);
    knoten::Eintragen(this, pTarveloObjekt, &CTarveloObjekt::FBNListe);
}

void CFBN::LoescheAusListe()
{
    CFangbecken::LoescheAusListe();
    knoten::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FBNListe);
}

int CFBN::CheckData(int code)
{
    CFangbecken::CheckData(code);
    return 1;
}

CEreignisListe* CFBN::GetAktiveEinzelListe(int tabelle)
{
    return CSpeicher::GetAktiveEinzelListe(tabelle);
}

void CFBN::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    CFangbecken::InitAnzeige(pListenInfo, tabelle, model);
}
