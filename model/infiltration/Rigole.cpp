/*
 * Gives the placeable infiltration trench its identity on top of the trench base, which does the
 * hydraulics. A constructor enters the trench in the model's trench list, sets its defaults and
 * only then reads a record or copies a source, so that those values win. Writing runs from keyword
 * through the base's fields to the line end, with a caption line ahead of the first record. The
 * table layouts, bitmaps and fill table are shared by the class and have to be set up by
 * InitTabellen before a list view or a fill lookup uses them.
 */
#include "model/infiltration/Rigole.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/MoData.h"

IMPLEMENT_SERIAL(CRigole, CRigoleBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CRigole)

CDib* CRigole::pBitmapEinzel = nullptr;
// Shared by the trenches and null until InitTabellen has run.
CDib* CRigole::pBitmapGruppe = nullptr;

// Common entry point for the constructors and EinfuegeInListe. It does not check for an existing
// entry, so a trench should pass through it once per list.
void CRigole::Registriere(CTarveloObjekt* model)
{
    if (model && model->RigoleListe)
        model->RigoleListe->AddTail(this);
}

CRigole::CRigole() : CRigoleBasis()
{
    CRigole::Init1();
}

CRigole::CRigole(CTarveloObjekt* model) : CRigoleBasis(model, UxString())
{
    Registriere(model);
    CRigole::Init1();
}

CRigole::CRigole(CTarveloObjekt* model, UxString name) : CRigoleBasis(model, name)
{
    Registriere(model);
    CRigole::Init1();
}

// Registration comes before reading, so a failed read has to take the trench out again before the
// exception goes on. The defaults set by Init1 remain for whatever the record leaves out.
CRigole::CRigole(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CRigoleBasis(model, UxString())
{
    Registriere(model);
    CRigole::Init1();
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

CRigole::CRigole(CTarveloObjekt* model, UxFortranInput& in) : CRigoleBasis(model, UxString())
{
    Registriere(model);
    CRigole::Init1();
    LeseFortranObjekt(in);
}

CRigole::CRigole(CTarveloObjekt* model, CRigole* quelle) : CRigoleBasis(model, quelle)
{
    Registriere(model);
    CRigole::Init1();
    // Comes after Init1, whose defaults would otherwise overwrite the copied values.
    operator=(quelle);
}

CRigole::~CRigole()
{
    if (pTarveloObjekt && pTarveloObjekt->RigoleListe)
        pTarveloObjekt->RigoleListe->remove(this);
}

void CRigole::Init1()
{
    sTypName = UxString(2861u);
    sKurzName = UxString(4057u);
    iTyp = TYP_RIGOLE;
    iImageID = 129;
    // Everything that reaches a trench infiltrates.
    setWBProz(0.0, 0.0, 100.0);
    fReserviert1 = 0.0;
    fReserviert2 = 0.0;
}

// Sends a real trench to the overload below; null and other trench-based elements get the base
// copy.
CRigoleBasis& CRigole::operator=(CRigoleBasis* quelle)
{
    if (auto* r = dynamic_cast<CRigole*>(quelle))
        return operator=(r);
    return CRigoleBasis::operator=(quelle);
}

CRigole& CRigole::operator=(CRigole* quelle)
{
    // Qualified on purpose: a virtual call with the base pointer would return to the override
    // above and from there to this method endlessly. Null and self-assignment leave the trench
    // unchanged.
    if (quelle && quelle != this)
        CRigoleBasis::operator=(static_cast<CRigoleBasis*>(quelle));
    return *this;
}

void CRigole::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CRigole*>(quelle));
}

void CRigole::EinfuegeInListe(CTarveloObjekt* model)
{
    CRigoleBasis::EinfuegeInListe(model);
    Registriere(model);
}

void CRigole::LoescheAusListe()
{
    CRigoleBasis::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RigoleListe)
        pTarveloObjekt->RigoleListe->remove(this);
}

void CRigole::Neu()
{
    CRigoleBasis::Neu();
    // The base has just rebuilt the curves, and its KennlinienAufbauen ends by naming the throttle
    // curve with _KLDROS. This puts the plain suffix back: trench R1 has R1_KLDRO.
    DrosselKennlinienName("_KLDRO");
}

void CRigole::Umbenennen(UxString& name)
{
    CRigoleBasis::Umbenennen(name);
    // The curve name is built from sName, so the trench itself has to be renamed first.
    DrosselKennlinienName("_KLDRO");
}

// ---- CSV record ----

void CRigole::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // Keyword, base fields and line end are guarded separately: a failed keyword is reported
    // through SchreibFehler, and the base part is still attempted.
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CRigoleBasis::SchreibeObjektKopf(out, 0);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // SchreibeObjekt tests this flag, so the caption is written once; a new file needs the flag
    // set again beforehand.
    bAusgabeKopf = 0;
}

void CRigole::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CRigoleBasis::SchreibeObjekt(out, 0);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

int CRigole::SchreibeShapeKopf(CMoTableDesc& desc)
{
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "Name");
    desc.SetFieldType(0, MoFieldText);
    // Names get 16 characters in the shape table. SchreibeShape finds the field by the text
    // "Name", so both places must agree.
    desc.SetFieldLength(0, 16);
    return 1;
}

int CRigole::SchreibeShape(CMoRecordset& rs, int neu)
{
    // A non-zero neu opens a new record; with 0 the values go into the record the set currently
    // stands on.
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Name", sName.c_str());
    rs.Update();
    return 1;
}

void CRigole::VBDTabelle(CMoRecordset& rs)
{
    if (!pTarveloObjekt)
        return;
    // Each link runs from the trench's own coordinates to its target's; a missing target leaves no
    // record.
    if (pZielDrossel)
        pTarveloObjekt->SchreibeShape2(sName, CString("ZielDrossel"), rs, fRechts, fHoch, pZielDrossel->getGKKRechts(),
                                       pZielDrossel->getGKKHoch());
    if (pZielQueb)
        pTarveloObjekt->SchreibeShape2(sName, CString("ZielQueb"), rs, fRechts, fHoch, pZielQueb->getGKKRechts(),
                                       pZielQueb->getGKKHoch());
}

// ---- Database fields ----

void CRigole::ErzeugeDBFelder(CDBFeldListe* liste)
{
    CRigoleBasis::ErzeugeDBFelder(liste);
    // The host test, and the order of load block before output settings, must be the same in
    // creating, writing and reading, because the three share one running field position.
    if (!liste || iCallingProgramm_g == 6)
        return;
    knoten::ErzeugeLastFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

int CRigole::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CRigoleBasis::SchreibeDBFelder(liste, n);
    if (iCallingProgramm_g == 6)
        return n;
    // The throttle is the trench's outflow; nothing is treated in it.
    n = knoten::SchreibeLastFelder(*this, liste, n, AnzahlStoffeModell(), [this](int i) {
        // The last value is the change in stored load: 3 at the start and 5 at the end give 2.
        return knoten::LastSummen{getSumFZulauf(i), getSumFAblauf(i), getSumFUeberlauf(i), 0.0, getSumFSicker(i),
                                  getEndFracht(i) - getAnfangsFracht(i)};
    });
    return knoten::SchreibeAusgabeFelder(*this, liste, n);
}

int CRigole::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CRigoleBasis::LeseDBFelder(liste, n);
    if (iCallingProgramm_g == 6)
        return n;
    // The inner call runs first and returns the position of the output settings. It gets no
    // trench, so the load block is passed over without changing this object.
    return knoten::LeseAusgabeFelder(*this, liste, knoten::LeseLastFelder(liste, n));
}

// ---- Tables ----

void CRigole::InitTabellen()
{
    // The field list is created late in this function and serves as the mark that the setup has
    // been done.
    if (pDBFeldListe)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9118);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9119);
    // The plural name of the other design host (8051) names its own product line; this
    // program shows the plain one.
    pListenInfo = new CListenInfo(3, 2861, 1132, iCallingProgramm_g == 3 ? 8051 : 8081, 43, 1);
    // Types 10, 11 and 12 must match GetTabellenTyp, and the three fill calls below have to follow
    // the same table order.
    pListenInfo->InitTabellenFelder(0, 7, 2541, 10, 1);
    pListenInfo->InitTabellenFelder(1, 7, 2542, 11, 1);
    pListenInfo->InitTabellenFelder(2, 7, 2543, 12, 1);
    SetTabellenFelderWBM3(pListenInfo, 0);
    SetTabellenFelderWBMM(pListenInfo, 1);
    SetTabellenFelderWBPROZ(pListenInfo, 2);
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRigole");
    pDBFeldListe = new CDBFeldListe(2861, 43);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
    // Fills the shared fill table that FuellkoerperTyp and SetFuellkoerper read.
    InitFuellkoerper();
}

int CRigole::GetTabellenTyp(int tabelle)
{
    // Outside host 6 the trench has no table type, so GetTabellenText falls through to an empty
    // text.
    if (iCallingProgramm_g != 6)
        return -1;
    switch (tabelle) {
    case 0:
        return 10;
    case 1:
        return 11;
    case 2:
        return 12;
    default:
        return -1;
    }
}

UxString CRigole::GetTabellenText(int tabelle, int spalte)
{
    const double A = getWBFlaecheGesamt() * 10000.0;
    switch (GetTabellenTyp(tabelle)) {
    case 10:
        return GetTabellenTextWMM3(spalte, A);
    case 11:
        return GetTabellenTextWMMM(spalte, A);
    case 12:
        return GetTabellenTextWMPROZ(spalte, A);
    default:
        return UxString();
    }
}

int CRigole::SetTabellenText(UxString, int, int)
{
    // No trench cell can be edited; 0 reports the text as not taken.
    return 0;
}
