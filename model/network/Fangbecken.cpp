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
#include "model/objects/InModellListe.h"

// Both forms name CFangbecken as their runtime base, although in C++ they derive from the template
// TSpeicherForm. IsKindOf in Kopiere therefore sees them as first-flush tanks.
IMPLEMENT_SERIAL(CFangbecken, CSpeicher, 1)
IMPLEMENT_OBJEKT_STATICS(CFangbecken)
IMPLEMENT_SERIAL(CFBH, CFangbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CFBH)
IMPLEMENT_SERIAL(CFBN, CFangbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CFBN)


// ---- CFangbecken ----

void CFangbecken::KonstruiereModell(CTarveloObjekt* model)
{
    // Each constructor that gets a model comes through here, so tanks of either form stand
    // together in FangbeckenListe. The destructor takes them out again.
    modellliste::Eintragen(this, model, &CTarveloObjekt::FangbeckenListe);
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
    // The record is read last, so its values replace those of the set-up before it.
    knoten::LeseSatz(*this, in, format, version);
}

CFangbecken::CFangbecken(CTarveloObjekt* model, CFangbecken* quelle) : CSpeicher(model, quelle)
{
    KonstruiereModell(model);
    CFangbecken::operator=(quelle);
}

CFangbecken::~CFangbecken()
{
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FangbeckenListe);
}

CSpeicher& CFangbecken::operator=(CSpeicher* quelle)
{
    // A source known only as a storage tank is examined at run time. If it is no first-flush tank,
    // just the CSpeicher part is copied.
    if (auto* f = dynamic_cast<CFangbecken*>(quelle))
        return operator=(f);
    return CSpeicher::operator=(quelle);
}

CFangbecken& CFangbecken::operator=(CFangbecken* quelle)
{
    // The class name in the call matters: without it the overload above would find a CFangbecken
    // again and come back here without end.
    if (quelle)
        CSpeicher::operator=(static_cast<CSpeicher*>(quelle));
    return *this;
}

void CFangbecken::Kopiere(CObjekt* quelle)
{
    // GetRuntimeClass is that of the object itself, so a CFBH takes over another CFBH but not a
    // CFBN.
    if (quelle && quelle != this && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CFangbecken*>(quelle));
}

void CFangbecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CSpeicher::EinfuegeInListe(model);
    // The list is reached through pTarveloObjekt and not through the argument, so the pointer has
    // to name the target model by now.
    modellliste::Eintragen(this, pTarveloObjekt, &CTarveloObjekt::FangbeckenListe);
}

void CFangbecken::LoescheAusListe()
{
    CSpeicher::LoescheAusListe();
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::FangbeckenListe);
}

void CFangbecken::Init2()
{
    CSpeicher::Init2();
    InitKennlinien();
}

void CFangbecken::InitSimulation()
{
    // The call names CBecken directly, so an override of this step in CSpeicher would not run for
    // these tanks.
    CBecken::InitSimulation();
    // The run start clears the outlets' shares of an emptying step; the storage function
    // brings them back.
    if (pKLZ)
        BerechneZFunktion();
    // A repeated run must not start from the values the last one left.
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
    // The base's return value is dropped, so an error reaches the caller only as an exception.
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
    // The empty callable adds nothing of its own to the common tank record.
    SchreibeTankSatz(out, [] {});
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
    // The order object, geometry, tank fixes the field positions. The writer and the reader below
    // count them in the same order.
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
    // k is the last position used, hence the increment before each value. If the object part ends
    // at 4, the length goes to 5, the volume to 9, and 9 is returned; without a list 4 + 5 gives
    // the same, so later positions stay right.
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
    // The geometry part runs first, and its last position is the start of the tank's part.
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

// ---- CFBH, CFBN ----

void CFBH::Init1()
{
    // The keyword set here is the one LeseDBFelderGeometrie keeps when a record is read.
    // FormEinrichten calls this before it makes the curves.
    sTypName = UxString(2822u);
    sKurzName = UxString(4019u);
    iTyp = TYP_FBH;
    iImageID = 145;
}

void CFBN::Init1()
{
    sTypName = UxString(2823u);
    sKurzName = UxString(4020u);
    iTyp = TYP_FBN;
    iImageID = 146;
}
