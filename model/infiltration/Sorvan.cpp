// The prefabricated swale-trench element: parts list, geometry, records and tables.
#include "model/infiltration/Sorvan.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/RetentionHilfen.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CSorvan, CMRBasisElement, 1)
IMPLEMENT_OBJEKT_STATICS(CSorvan)

CDib* CSorvan::pBitmapEinzel = nullptr;
CDib* CSorvan::pBitmapGruppe = nullptr;

namespace {

// The values run without a gap in the order of the tables, since GetTabellenTyp computes a type as
// WB_M3 plus the table index: index 2 gives 14, which is WB_PROZ.
enum EWasserbilanz { WB_M3 = 12, WB_MM = 13, WB_PROZ = 14 };

} // namespace

// ---- Construction ----

void CSorvan::Teile()
{
    bSLinks = 1;
    bSRechts = 1;
    iMitTeil = 1;
    iRlTyp = 1;
    iZuTyp = 0;
    iGlTyp = 0;
}

// MFC creates the object through this constructor when it loads an archive. No model is known
// here, so the element joins no list; EinfuegeInListe can do that later.
CSorvan::CSorvan() : CMRBasisElement()
{
    Teile();
    CSorvan::Init1();
}

CSorvan::CSorvan(CTarveloObjekt* model, UxString name) : CMRBasisElement(model)
{
    Teile();
    sName = name;
    if (model && model->SorvanListe)
        model->SorvanListe->AddTail(this);
    CSorvan::Init1();
}

// Init1 has to run before the record is read: it sets percentages and parts to their defaults and
// would otherwise wipe what the record gave.
CSorvan::CSorvan(CTarveloObjekt* model, UxCSVInput& in, int art, double version) : CMRBasisElement(model)
{
    Teile();
    if (model && model->SorvanListe)
        model->SorvanListe->AddTail(this);
    CSorvan::Init1();
    try {
        if (art == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

// Init1 sets percentages and parts to the defaults whatever the base constructor took from quelle,
// so the assignment must come last.
CSorvan::CSorvan(CTarveloObjekt* model, CSorvan* quelle) : CMRBasisElement(model, quelle)
{
    Teile();
    if (model && model->SorvanListe)
        model->SorvanListe->AddTail(this);
    CSorvan::Init1();
    operator=(quelle);
}

CSorvan::~CSorvan()
{
    // The list holds bare pointers; an element that went without leaving it would stay behind as a
    // dangling entry.
    if (pTarveloObjekt && pTarveloObjekt->SorvanListe)
        pTarveloObjekt->SorvanListe->remove(this);
}

void CSorvan::Init1()
{
    sTypName = UxString(2837u);
    sKurzName = UxString(4033u);
    iTyp = TYP_SORVAN;
    iImageID = 130;
    ProzQab = 0.0;
    ProzVerd = 5.0;
    ProzVers = 95.0;
    fReserviert1 = 0.0;
    fReserviert2 = 0.0;
    // A later call of Init1 on an element in use therefore also puts its parts list back to the
    // default.
    Teile();
}

void CSorvan::Neu()
{
    CMRBasisElement::Neu();
    BerechneVolumenEtc();
    KennlinienAufbauen();
    pMulde->fNBem = 3.0;
    CRigolenFuellkoerper& modul = Fuellkoerper();
    modul.fBreite = 0.8;
    modul.fLaenge = 0.8;
    modul.fHoehe = 0.6;
    modul.fSpeicherKoeff = 0.96;
    modul.iArt = 0;
    // The module must be filled in first, because its sizes are read here. With the parts from
    // Teile the bed becomes 2.0 + 2 * 1.7 = 5.4 m long; the double row has 10 blocks and so a
    // trench 10 * 0.8 / 2 = 4.0 m long, 1.6 m wide and 0.6 m deep.
    SetMuldenParameter();
    // The parts' geometry, not the base's defaults, is what a reloaded element computes with.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

double CSorvan::BettLaenge(int mitte) const
{
    // A negative count (which the dialogs do not let through) counts as none: the swale
    // would otherwise come out shorter than its end parts, or of negative length.
    double laenge = fMittelteilLaenge * std::max(mitte, 0);
    if (bSLinks)
        laenge += fEndteilLaenge;
    if (bSRechts)
        laenge += fEndteilLaenge;
    return laenge;
}

// Zero and one middle part give the same count, 5 blocks in a single row or 10 in a double one.
// Each further part adds 2 or 4: three middle parts make 9 or 18 blocks.
int CSorvan::BloeckeFuer(int mitte) const
{
    const int k = mitte > 1 ? mitte - 1 : 0;
    return iRlTyp == 0 ? 2 * k + 5 : 4 * k + 10;
}

double CSorvan::RigolenLaenge(int mitte) const
{
    if (!ReihenGebenRigole())
        return NAN;
    const double modul = GetFuellkoerper().fLaenge;
    // A double row lays its blocks side by side in pairs, so only half of them count for the
    // length. Three middle parts with 0.8 m modules give 7.2 m either way: 9 * 0.8 or 18 * 0.8 /
    // 2.
    return iRlTyp == 0 ? BloeckeFuer(mitte) * modul : BloeckeFuer(mitte) * modul * 0.5;
}

// Both lengths never shrink as n grows, so the first n that passes is the fewest. With both end
// parts, a double row and 0.8 m modules, a bed of 7.0 m is reached at n = 2 (7.4 m), but a trench
// of 6.0 m only at n = 3 (7.2 m after 5.6 m), so the result is 3.
int CSorvan::MittelteileFuer(double bett, double rigole) const
{
    // Lengths are compared as the pages show them, to the centimetre.
    const auto reicht = [](double hat, double soll) { return !(soll > 0.0) || hat >= soll - 0.005; };
    // The trench is tested only where the rows set its length. RigolenLaenge gives NAN otherwise,
    // which fails the comparison with a positive length at every n and would drive the count to
    // the maximum.
    for (int n = 0; n < iMittelteileHoechstens; ++n)
        if (reicht(BettLaenge(n), bett) && (!ReihenGebenRigole() || reicht(RigolenLaenge(n), rigole)))
            return n;
    return iMittelteileHoechstens;
}

void CSorvan::SetMuldenParameter()
{
    if (!pMulde)
        return;
    const int mitte = iMitTeil > 0 ? iMitTeil : 0;
    pMulde->fLaenge = BettLaenge(mitte);
    pMulde->fBreite = fMuldenBreite;
    pMulde->fTiefe = fMuldenTiefe;
    pMulde->fNeigung = 0.0;
    // The design hosts store up to the top, as loading sets it: the parts give the depth.
    const bool bisObenkante = CTarveloObjekt::IsPelvarBasis() != 0;
    if (bisObenkante)
        pMulde->fUeberlaufhoehe = pMulde->fTiefe;

    // With any other row type only the bed has been set by now; module count and trench sizes stay
    // as they were.
    if (!ReihenGebenRigole())
        return;
    const CRigolenFuellkoerper& modul = GetFuellkoerper();
    iAnzahlModule = BloeckeFuer(mitte);
    fLaenge = RigolenLaenge(mitte);
    fBreite = iRlTyp == 0 ? modul.fBreite : 2.0 * modul.fBreite;
    fTiefe = modul.fHoehe;
    if (bisObenkante)
        fUeberlaufhoehe = fTiefe;
    fSpeicherKoeff = modul.fSpeicherKoeff;
}

void CSorvan::WertAnpassen(int iModus, int iWert)
{
    // Only the length (iWert 0) in modes 0 and 1 is adapted in whole parts; everything else, and
    // an element without a swale, goes to the base.
    if (iWert != 0 || !pMulde || (iModus != 0 && iModus != 1)) {
        CMRBasisElement::WertAnpassen(iModus, iWert);
        return;
    }
    // Mode 1 only fills in missing lengths. One zero length is enough to go on, and the new count
    // then changes bed and trench together.
    if (iModus == 1 && pMulde->fLaenge != 0.0 && fLaenge != 0.0)
        return;
    // What each part needs; a part whose design gives no length asks for none.
    const double bett = pMulde->fVolumenErf > 0.0 ? MuldeTeil()->WertAnpassen(0) : 0.0;
    const double rigole = ReihenGebenRigole() && fVolumenErf > 0.0 ? CRigoleBasis::WertAnpassen(0) : 0.0;
    // Written as negated comparisons so that a NAN length also counts as no demand. Without a
    // demand the parts list stays untouched.
    if (!(bett > 0.0) && !(rigole > 0.0))
        return;
    iMitTeil = MittelteileFuer(bett, rigole);
    SetMuldenParameter();
    // SetMuldenParameter changes only the sizes, so the volumes have to be computed again after
    // it.
    BerechneVolumenEtc();
    // Rows that leave the trench to the user: its length as any trench's.
    if (!ReihenGebenRigole())
        CBecken::WertAnpassen(iModus, 0);
}

// ---- Copying and lists ----

CMRBasisElement& CSorvan::operator=(CMRBasisElement* quelle)
{
    // Assignment through a base pointer still copies the parts when the source really is a
    // CSorvan; any other source gives only its base fields.
    if (auto* s = dynamic_cast<CSorvan*>(quelle))
        return operator=(s);
    return CMRBasisElement::operator=(quelle);
}

CSorvan& CSorvan::operator=(CSorvan* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    bSLinks = quelle->bSLinks;
    bSRechts = quelle->bSRechts;
    iMitTeil = quelle->iMitTeil;
    iRlTyp = quelle->iRlTyp;
    iZuTyp = quelle->iZuTyp;
    iGlTyp = quelle->iGlTyp;
    // The qualified name matters: an unqualified call with this pointer type would land in the
    // override above, which leads straight back here without end.
    CMRBasisElement::operator=(static_cast<CMRBasisElement*>(quelle));
    return *this;
}

void CSorvan::Kopiere(CObjekt* quelle)
{
    // GetRuntimeClass is that of the target, so a source of another kind is ignored and the cast
    // below holds.
    if (!quelle || !quelle->IsKindOf(GetRuntimeClass()))
        return;
    operator=(static_cast<CSorvan*>(quelle));
}

void CSorvan::EinfuegeInListe(CTarveloObjekt* model)
{
    CMRBasisElement::EinfuegeInListe(model);
    if (model && model->SorvanListe)
        model->SorvanListe->AddTail(this);
}

void CSorvan::LoescheAusListe()
{
    CMRBasisElement::LoescheAusListe();
    // Removal goes through pTarveloObjekt, not through a parameter, so the element must still
    // point to the model whose list holds it.
    if (pTarveloObjekt && pTarveloObjekt->SorvanListe)
        pTarveloObjekt->SorvanListe->remove(this);
}

// ---- Records ----

void CSorvan::Serialize(CArchive& ar)
{
    CMRBasisElement::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    // The parts came with 3.524, the row layout after 3.55; older files keep the defaults.
    if (v > 3.523) {
        if (ar.IsStoring())
            ar << bSLinks << bSRechts << iMitTeil << iZuTyp << iGlTyp;
        else
            ar >> bSLinks >> bSRechts >> iMitTeil >> iZuTyp >> iGlTyp;
    }
    // The row layout forms a block of its own behind the other parts, so a file from between the
    // two versions is read without it and iRlTyp keeps its value. The same tests govern storing,
    // which keeps both directions in step.
    if (CheckVersionsNummer(v, 3.55)) {
        if (ar.IsStoring())
            ar << iRlTyp;
        else
            ar >> iRlTyp;
    }
}

void CSorvan::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfMitSchluessel(out, 2837u, bAusgabeKopf);
}

void CSorvan::SchreibeObjekt(UxCSVOutput& out, int)
{
    SchreibeSatzMitSchluessel(out, 2837u, bAusgabeKopf);
}

void CSorvan::LeseObjekt(UxCSVInput& in, double version)
{
    // A bad line is shown here; the element keeps what was read before it.
    try {
        CMRBasisElement::LeseObjekt(in, version);
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CSorvan::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Host 6 uses the flow element's fields alone; SchreibeDBFelder and LeseDBFelder branch on the
    // same value.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    // The order here fixes the positions: the six parts follow the fields of CObjekt and stand
    // before those of the base. A new part field needs the same place in the write and read
    // methods, and the offset m + 6 handed to the base must grow with it.
    liste->AddFeld("SLinks", DBFELD_BOOL, 1, 0);
    liste->AddFeld("SRechts", DBFELD_BOOL, 1, 0);
    liste->AddFeld("MitTeil", DBFELD_INT, 3, 0);
    liste->AddFeld("ZuTyp", DBFELD_INT, 3, 0);
    liste->AddFeld("GlTyp", DBFELD_INT, 3, 0);
    liste->AddFeld("RlTyp", DBFELD_INT, 3, 0);
    CMRBasisElement::ErzeugeDBFelder(liste);
}

int CSorvan::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    // The return value is the last position used. If CObjekt ends at 4, SLinks goes to 5, RlTyp to
    // 10, and the base continues after 10.
    const int m = CObjekt::SchreibeDBFelder(liste, n);
    liste->SetValue(UxString("SLinks"), bSLinks != 0, m + 1);
    liste->SetValue(UxString("SRechts"), bSRechts != 0, m + 2);
    liste->SetValue(UxString("MitTeil"), iMitTeil, m + 3);
    liste->SetValue(UxString("ZuTyp"), iZuTyp, m + 4);
    liste->SetValue(UxString("GlTyp"), iGlTyp, m + 5);
    liste->SetValue(UxString("RlTyp"), iRlTyp, m + 6);
    return CMRBasisElement::SchreibeDBFelder(liste, m + 6);
}

int CSorvan::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    if (!liste)
        return n;
    const int m = CObjekt::LeseDBFelder(liste, n);
    liste->GetValueb(UxString("SLinks"), bSLinks, m + 1);
    liste->GetValueb(UxString("SRechts"), bSRechts, m + 2);
    liste->GetValue(UxString("MitTeil"), iMitTeil, m + 3);
    liste->GetValue(UxString("ZuTyp"), iZuTyp, m + 4);
    liste->GetValue(UxString("GlTyp"), iGlTyp, m + 5);
    liste->GetValue(UxString("RlTyp"), iRlTyp, m + 6);
    return CMRBasisElement::LeseDBFelder(liste, m + 6);
}

// ---- Tables ----

void CSorvan::InitTabellen()
{
    // The tables are shared by the class, so a second call must not build and register them again.
    if (pListenInfo)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9084);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9085);
    const int h = iCallingProgramm_g;
    // The same split of hosts into 1, 3 and 5, then 6, then the rest returns in GetTabellenTyp,
    // InitAnzeige and GetTabellenText. All four must agree, or a table would be filled by the
    // wrong text method.
    if (h == 1 || h == 3 || h == 5) {
        pListenInfo = new CListenInfo(6, 2837, 1069, 8056, 44, 1);
        SetzeTabellenMR(pListenInfo, 7406, 7407);
    } else if (h == 6) {
        pListenInfo = new CListenInfo(3, 2837, 1069, 8056, 44, 1);
        SetzeWasserbilanzTabellen(pListenInfo, 0);
    } else {
        pListenInfo = BaueTabellenSim(SimTabellenMR(h, 7406, 7407), 2837, 1069, 8056, 44);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CSorvan");
    pDBFeldListe = new CDBFeldListe(2837, 44);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CSorvan::GetTabellenTyp(int tabelle)
{
    const int h = iCallingProgramm_g;
    if (h == 1 || h == 3 || h == 5)
        return GetTabellenTypMR(tabelle);
    if (h != 6)
        return GetTabellenTypSim(tabelle);
    return tabelle >= 0 && tabelle <= 2 ? WB_M3 + tabelle : -1;
}

// InitTabellen is static and cannot call this method, so it repeats the call with the same two
// numbers; change them together.
std::vector<CMRBasisElement::SimTabelle> CSorvan::SimTabellen() const
{
    // The bed in place of the swale.
    return SimTabellenMR(iCallingProgramm_g, 7406, 7407);
}

void CSorvan::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    const int h = iCallingProgramm_g;
    if (h != 1 && h != 3 && h != 5 && h != 6)
        InitAnzeigeSim(pListenInfo, tabelle, model);
}

UxString CSorvan::GetTabellenText(int tabelle, int spalte)
{
    const int h = iCallingProgramm_g;
    if (h == 1 || h == 3 || h == 5)
        return GetTabellenTextMR(GetTabellenTyp(tabelle), spalte);
    if (h != 6)
        return GetTabellenTextSim(tabelle, spalte);
    const int typ = GetTabellenTyp(tabelle);
    // An index outside 0 to 2 arrives here as -1 and gives an empty cell.
    if (typ < WB_M3 || typ > WB_PROZ)
        return UxString();
    // The flow element's cells: the [mm] table names the target also without an area.
    const double A = getWBFlaecheGesamt() * 10000.0;
    if (typ == WB_M3)
        return GetTabellenTextWMM3(spalte, A);
    return typ == WB_MM ? GetTabellenTextWMMM(spalte, A) : GetTabellenTextWMPROZ(spalte, A);
}
