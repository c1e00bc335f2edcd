// The green roof's records (CSV, archive, database fields) and its tables.
#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "model/objects/ListenInfo.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RetentionHilfen.h"
#include "platform/MoData.h"

#include <algorithm>
#include <cstdio>

// ---- CSV record ----

void CGruendach::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjektKopf(out, modus);
    // The roof's own values and its layer's, as SchreibeObjekt writes them.
    try {
        // The four captions stand in the order in which SchreibeObjekt writes the values and
        // LeseObjekt reads them: fNBem, bDrosAuto, GebDros, MaxDros. A value added to one of the
        // three places has to be added to the others at the same position.
        out << UxString(1793u) << UxString("Drossel auto") << UxString("Gebietsdrossel [m³/(s·ha)]")
            << UxString("max. Drossel [m³/s]");
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The layer's captions continue the same row, so nextline comes only after them. The layer
    // gets modus 0 whatever the roof was called with, and SchreibeObjekt does the same, which
    // keeps captions and values aligned.
    if (pBodenSpeicher)
        pBodenSpeicher->SchreibeObjektKopf(out, 0);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CGruendach::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    // The heading goes out ahead of the record while bAusgabeKopf is set; SchreibeObjektKopf
    // clears the flag as its last step.
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjekt(out, modus);
    try {
        out << fNBem << bDrosAuto << GebDros << MaxDros;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Without a layer the row ends after MaxDros, just as the heading does.
    if (pBodenSpeicher)
        pBodenSpeicher->SchreibeObjekt(out, 0);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Reads the row in the order SchreibeObjekt wrote it: the basin's fields, the four roof values,
// then the layer's record from the rest of the same row.
void CGruendach::LeseObjekt(UxCSVInput& in, double version)
{
    CVerdunstBecken::LeseObjekt(in, version);
    try {
        in >> &fNBem >> &bDrosAuto >> &GebDros >> &MaxDros;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // A roof read again keeps its layer and surface objects and refills them.
    if (!pBodenSpeicher) {
        // The layer is taken off the model's lists right after construction; left there, it would
        // be stepped and written a second time beside the roof.
        pBodenSpeicher = new CBodenSpeicher(pTarveloObjekt, UxString("GD"), 3);
        pBodenSpeicher->LoescheAusListe();
    }
    if (!pOberflaeche) {
        pOberflaeche = new CMRFlaeche(pTarveloObjekt, UxString("OF"));
        pOberflaeche->LoescheAusListe();
    } else {
        // A surface that is kept gets its fixed name back; nothing else of it is touched, since
        // the row holds no surface values.
        UxString n("OF");
        pOberflaeche->setName(n);
    }
    // This has to follow the four roof values, because the layer goes on reading where they end.
    pBodenSpeicher->LeseObjekt(in, version);
    // The layer takes the roof's name at the next curve build; until then it is "GD".
    UxString n("GD");
    pBodenSpeicher->setName(n);
}

// ---- Archive ----

void CGruendach::Serialize(CArchive& ar)
{
    CVerdunstBecken::Serialize(ar);
    SerializeBlock(ar);
}

// One method serves both directions, and the order of the fields is the file format. The version
// flags are worked out once from the file's version number, so storing and loading agree on which
// optional parts exist.
void CGruendach::SerializeBlock(CArchive& ar)
{
    const double v = fVersionsNummerDatei_g;
    // The surface belongs to a limited span of versions: CheckVersionsNummer judges the lower end
    // at 3.548, and the strict comparison leaves 3.76 itself outside.
    const bool mitFlaeche = v < 3.76 && CheckVersionsNummer(v, 3.548);
    const bool mitKf = CheckVersionsNummer(v, 3.711) != 0;
    const bool mitSummen = CheckVersionsNummer(v, 3.715) != 0;
    if (ar.IsStoring()) {
        // The constant 0.0 holds the place of a double that loading reads into reserviert and
        // drops. Without it the fields behind it would shift by eight bytes.
        ar << fNBem << 0.0 << bDrosAuto << GebDros << MaxDros;
        // Stored as an object pointer, so a roof without a layer writes a null object; loading
        // then keeps the layer the roof already has.
        ar << static_cast<const CObject*>(pBodenSpeicher);
        if (mitFlaeche)
            ar << static_cast<const CObject*>(pOberflaeche);
        if (mitKf)
            ar << fKfWertVS;
        if (mitSummen)
            ar << fSumZulauf << fSumAblauf << fSumKapAufstieg << fSumUeberlauf;
        // Our files carry the main program's block whoever writes them.
        ar << iTypGruendach << iEinheitFlaeche << fFlaecheWB;
        return;
    }
    double reserviert = 0.0;
    ar >> fNBem >> reserviert >> bDrosAuto >> GebDros >> MaxDros;
    // The object read belongs to the roof from here on. The old layer is deleted only when a new
    // one has arrived, so a null object in the file does not leave the roof without its layer.
    // Pointers to the old layer held elsewhere are dead afterwards.
    CBodenSpeicher* schicht = ReadOwned<CBodenSpeicher>(ar);
    if (schicht) {
        delete pBodenSpeicher;
        pBodenSpeicher = schicht;
    }
    if (mitFlaeche) {
        CMRFlaeche* flaeche = ReadOwned<CMRFlaeche>(ar);
        if (flaeche) {
            delete pOberflaeche;
            pOberflaeche = flaeche;
        }
    } else if (v < 3.76 && !pOberflaeche) {
        // Files older than the surface's own record hold none to read, so the roof makes an empty
        // one. From version 3.76 on none is made and the pointer stays as it was.
        pOberflaeche = new CMRFlaeche(pTarveloObjekt, UxString("OF"));
        pOberflaeche->LoescheAusListe();
    }
    // Files without the value get 0.001 m/s.
    if (mitKf)
        ar >> fKfWertVS;
    else
        fKfWertVS = 0.001;
    // The order is inflow, outflow, capillary rise, overflow. If the file has no sums, the members
    // keep what they held before loading.
    if (mitSummen)
        ar >> fSumZulauf >> fSumAblauf >> fSumKapAufstieg >> fSumUeberlauf;
    // Files of the original program hold this block when the main program wrote them,
    // whichever program reads them.
    const int schreiber = iHostcodeDatei >= 0 ? iHostcodeDatei : iHostcodeDatei_g;
    // With iHostcodeDatei = -1 the global code decides; with 4 the block counts as absent even if
    // the global code is 6, unless the file has the extension. Reading a block that is not there
    // would consume the bytes of whatever follows the roof. When it is skipped, type, unit and
    // area keep their values.
    if (DateiHatErweiterung() || schreiber == 6)
        ar >> iTypGruendach >> iEinheitFlaeche >> fFlaecheWB;
}

// ---- Database fields ----

namespace {

// One database field as AddFeld takes it: name, type, width and decimals.
struct SDBFeld {
    const char* name;
    int typ;
    int breite;
    int nachkomma;
};

// The roof's own fields of the simulation hosts, behind the base object's.
constexpr SDBFeld DB_FELDER[] = {
    {"GEBDROSAUT", DBFELD_BOOL, 1, 0},   {"GEBDROS", DBFELD_DOUBLE, 10, 3},    {"MAXDROS", DBFELD_DOUBLE, 10, 3},
    {"Verdunst", DBFELD_DOUBLE, 15, 6},  {"Vol_VS", DBFELD_DOUBLE, 15, 6},     {"Vol_VS_Nutz", DBFELD_DOUBLE, 15, 6},
    {"Vol_DS", DBFELD_DOUBLE, 15, 6},    {"Vol_DS_Nutz", DBFELD_DOUBLE, 15, 6}, {"Qsick", DBFELD_DOUBLE, 15, 6},
    {"Dicke", DBFELD_DOUBLE, 15, 6},     {"Anstau", DBFELD_DOUBLE, 15, 6},     {"Qzu_VS", DBFELD_DOUBLE, 15, 6},
    {"KLVolAut", DBFELD_BOOL, 1, 0},     {"NamKLVol", DBFELD_TEXT, 40, 0},     {"KLQuebAut", DBFELD_BOOL, 1, 0},
    {"NamKLQueb", DBFELD_TEXT, 40, 0},   {"NameQueb", DBFELD_TEXT, 40, 0},     {"Hueber", DBFELD_DOUBLE, 10, 3},
    {"MaxUebAut", DBFELD_BOOL, 1, 0},    {"MaxUeb", DBFELD_DOUBLE, 10, 3},     {"SumQueb", DBFELD_DOUBLE, 10, 3},
};
// There are 21 entries. SchreibeDBFelder and LeseDBFelder address them by fixed places k + 1 to k
// + 21 in table order, so an entry inserted in the middle means renumbering both.
constexpr int DB_ANZAHL = static_cast<int>(sizeof(DB_FELDER) / sizeof(DB_FELDER[0]));

// The load block: inflow, outflow, overflow, treated, seeped and stored load per pollutant slot.
constexpr int LAST_FELDER = 6;
// The 3 stands for Untertabelle_FBILANZ, Typ and Name. The block has this length however many
// pollutants the model uses; with 2 slots, for example, it would be 3 + 6 * 2 = 15 places.
constexpr int LAST_BLOCK = 3 + LAST_FELDER * MAX_STOFFE;

// The vegetation layer's rows are found by the roof's name; its own name comes back after.
class CSchichtName {
public:
    // Lends the layer another name for the lifetime of this object. The destructor puts the old
    // one back, also when the scope is left by an exception. A null layer is allowed and makes
    // both steps do nothing.
    CSchichtName(CBodenSpeicher* schicht, const UxString& name) : pSchicht(schicht)
    {
        if (!pSchicht)
            return;
        sEigener = pSchicht->getName();
        UxString n = name;
        pSchicht->setName(n);
    }
    ~CSchichtName()
    {
        if (pSchicht)
            pSchicht->setName(sEigener);
    }
    // A copy would restore the name when it is destroyed, while the first object still relies on
    // the borrowed one.
    CSchichtName(const CSchichtName&) = delete;
    CSchichtName& operator=(const CSchichtName&) = delete;

private:
    // Not owned; the layer has to outlive this object.
    CBodenSpeicher* pSchicht;
    UxString sEigener;
};

} // namespace

// Lays down the field order that SchreibeDBFelder and LeseDBFelder walk through by position: base
// object, the roof's 21 fields, soil tables, load block, output settings. A change of order here
// has to be repeated in both.
void CGruendach::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    for (const SDBFeld& f : DB_FELDER)
        liste->AddFeld(f.name, f.typ, f.breite, f.nachkomma);
    CSickerBecken::ErzeugeBodenTabellen(liste);
    liste->AddFeld("Untertabelle_FBILANZ", DBFELD_INT, 10, 0);
    liste->AddFeld("Typ", DBFELD_TEXT, 30, 0);
    liste->AddFeld("Name", DBFELD_TEXT, 40, 0);
    // Pollutants are numbered from 1 in the field names, and the six loads of one pollutant lie
    // side by side.
    for (int i = 1; i <= MAX_STOFFE; ++i)
        for (int f = 0; f < LAST_FELDER; ++f)
            liste->AddFeld(knoten::LastFeldName(f, i).c_str(), DBFELD_DOUBLE, 10, 3);
    CObjekt::ErzeugeAusG(liste);
}

// Here k is the last place already used, so the next field goes to k + 1. Each part moves k on and
// hands it to the next; the return value is the last place of the whole record.
int CGruendach::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    int k = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return k;
    CBodenSpeicher* vs = pBodenSpeicher;
    // Infiltration in l/s; the roof keeps m³/s.
    const double werte[] = {GebDros,
                            MaxDros,
                            vs ? vs->getVerdunstVolumen() : 0.0,
                            vs ? vs->fAusbauVolumen : 0.0,
                            vs ? vs->fSpeicherVolumen : 0.0,
                            fAusbauVolumen,
                            fSpeicherVolumen,
                            vs ? vs->fSickerRate * 1000.0 : 0.0,
                            fTiefe,
                            fDauerstau,
                            vs ? vs->getSumZulauf() : 0.0};
    liste->SetValue(UxString(DB_FELDER[0].name), bDrosAuto != 0, k + 1);
    // The values match entries 1 to 11 of DB_FELDER. For i = 0 that is GEBDROS at k + 2, for i =
    // 10 it is Qzu_VS at k + 12, directly before KLVolAut at k + 13.
    for (int i = 0; i < 11; ++i)
        liste->SetValue(UxString(DB_FELDER[i + 1].name), werte[i], k + 2 + i);
    liste->SetValue(UxString("KLVolAut"), bKLVolAuto != 0, k + 13);
    liste->SetValue(UxString("NamKLVol"), sNameKLVol, k + 14);
    liste->SetValue(UxString("KLQuebAut"), bKLQuebAuto != 0, k + 15);
    liste->SetValue(UxString("NamKLQueb"), sNameKLQueb, k + 16);
    liste->SetValue(UxString("NameQueb"), sNameZielQueb, k + 17);
    liste->SetValue(UxString("Hueber"), fUeberlaufhoehe, k + 18);
    liste->SetValue(UxString("MaxUebAut"), bMaxQuebAuto != 0, k + 19);
    liste->SetValue(UxString("MaxUeb"), fMaxQuebBem, k + 20);
    liste->SetValue(UxString("SumQueb"), fSumUeberlauf, k + 21);
    k += DB_ANZAHL;
    liste->SetValue(UxString("Untertabelle_BODENSP"), 2813, k + 1);
    k += 1;
    // Every roof has its vegetation layer; without one the sub-tables' places are unknown.
    if (!vs)
        return k;
    {
        // The scope ends before the basin part, so the layer has its own name again by then.
        CSchichtName name(vs, sName);
        k = vs->SchreibeDBFelder(liste, k);
        liste->SetValue(UxString("Untertabelle_SICKERBK"), 2866, k + 1);
        const int sicker = k + 1;
        // The qualified call bypasses the virtual override and writes just the infiltration part
        // of the layer. It starts behind the place sicker, so its Typ lands at sicker + 1 and is
        // replaced with the roof's type afterwards.
        k = vs->CSickerBecken::SchreibeDBFelder(liste, sicker);
        // The infiltration row belongs to the roof: it is found by the roof's type and name.
        liste->SetValue(UxString("Typ"), sTypName, sicker + 1);
    }
    liste->SetValue(UxString("Untertabelle_BECKEN"), 2808, k + 1);
    // This is the roof's own basin part, the drainage layer; k + 1 steps over the
    // Untertabelle_BECKEN field.
    k = CBecken::SchreibeDBFelder(liste, k + 1);
    liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, k + 1);
    liste->SetValue(UxString("Typ"), sTypName, k + 2);
    liste->SetValue(UxString("Name"), sName, k + 3);
    // The clamp keeps the loop inside the block's MAX_STOFFE slots; a negative count writes no
    // loads.
    const int stoffe = std::clamp(AnzahlStoffeModell(), 0, MAX_STOFFE);
    for (int i = 0; i < stoffe; ++i) {
        // The layers' loads together: what reached the roof, left it, spilled, seeped through
        // the vegetation layer and stayed in it.
        const double werte[LAST_FELDER] = {vs ? vs->getSumFZulauf(i) : getSumFZulauf(i), getSumFAblauf(i),
                                           getSumFUeberlauf(i) + (vs ? vs->getSumFUeberlauf(i) : 0.0), 0.0,
                                           vs ? vs->getSumFAblauf(i) : 0.0,
                                           vs ? vs->getEndFracht(i) - vs->getAnfangsFracht(i) : 0.0};
        // For the second pollutant (i = 1) and its overflow (f = 2) the place is k + 4 + 6 + 2 = k
        // + 12.
        for (int f = 0; f < LAST_FELDER; ++f)
            liste->SetValue(knoten::LastFeldName(f, i + 1), werte[f], k + 4 + LAST_FELDER * i + f);
    }
    // Moves on by the full block, including slots not written, so the output settings start at the
    // same place for every number of pollutants.
    k += LAST_BLOCK;
    return CObjekt::SchreibeAusG(liste, k, sName, UxString(cAusgabeDatei), knoten::DatumText(dtAusgabeBeginn),
                                 knoten::ZeitText(dtAusgabeBeginn), knoten::DatumText(dtAusgabeEnde), knoten::ZeitText(dtAusgabeEnde),
                                 fAusgabeSchwelle, bAusgabe, iAusgabeIntervall, bAusgabeNurIntervallEnde, bAusgabeWelle,
                                 sNameSchacht, iAusgabeFormat, iAusgabeEinheit);
}

// Walks the same places as SchreibeDBFelder; both must advance k by the same amounts.
int CGruendach::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    int k = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return k;
    // By name whatever the host: a field the list lacks leaves its value as it was.
    liste->GetValueb(UxString("GEBDROSAUT"), bDrosAuto, k + 1);
    liste->GetValue(UxString("GEBDROS"), GebDros, k + 2);
    liste->GetValue(UxString("MAXDROS"), MaxDros, k + 3);
    // Places k + 4 to k + 6, k + 12 and k + 21 are passed over here: the layer's evaporation, its
    // two volumes, its inflow and the roof's overflow sum are written but not taken back at this
    // point.
    liste->GetValue(UxString("Vol_DS"), fAusbauVolumen, k + 7);
    liste->GetValue(UxString("Vol_DS_Nutz"), fSpeicherVolumen, k + 8);
    liste->GetValue(UxString("Dicke"), fTiefe, k + 10);
    liste->GetValue(UxString("Anstau"), fDauerstau, k + 11);
    liste->GetValueb(UxString("KLVolAut"), bKLVolAuto, k + 13);
    liste->GetValue(UxString("NamKLVol"), sNameKLVol, k + 14);
    liste->GetValueb(UxString("KLQuebAut"), bKLQuebAuto, k + 15);
    liste->GetValue(UxString("NamKLQueb"), sNameKLQueb, k + 16);
    liste->GetValue(UxString("NameQueb"), sNameZielQueb, k + 17);
    liste->GetValue(UxString("Hueber"), fUeberlaufhoehe, k + 18);
    liste->GetValueb(UxString("MaxUebAut"), bMaxQuebAuto, k + 19);
    liste->GetValue(UxString("MaxUeb"), fMaxQuebBem, k + 20);
    CBodenSpeicher* vs = pBodenSpeicher;
    if (vs) {
        // Preset from the present rate, so a missing field leaves it practically unchanged. The
        // list holds l/s: 0.0025 m³/s becomes 2.5, and the factor 0.001 turns it back.
        double qsick = vs->fSickerRate * 1000.0;
        liste->GetValue(UxString("Qsick"), qsick, k + 9);
        vs->fSickerRate = qsick * 0.001;
    }
    // The extra place is Untertabelle_BODENSP.
    k += DB_ANZAHL + 1;
    if (!vs)
        return k;
    {
        CSchichtName name(vs, sName);
        k = vs->LeseDBFelder(liste, k);
        // The infiltration sub-table: target, soil, curve and the kf value in 1e-6 m/s, which
        // is the roof's as well.
        const double kfVorher = vs->fKfWert;
        // The row carries the roof's type (it is found by it); the layer keeps its own, and
        // the record read stays as it was.
        const int typPos = k + 2;
        UxString typRoh;
        // The type must be fetched before the next line overwrites it, since it is put back from
        // this copy.
        liste->GetValue(UxString("Typ"), typRoh, typPos);
        liste->SetValue(UxString("Typ"), vs->getTypName(), typPos);
        k = vs->CSickerBecken::LeseDBFelder(liste, k + 1);
        liste->SetValue(UxString("Typ"), typRoh, typPos);
        if (vs->fKfWert != kfVorher)
            fKfWertVS = vs->fKfWert;
    }
    k = CBecken::LeseDBFelder(liste, k + 1);
    // The loads are results and are not read; the jump brings k to the output settings.
    k += LAST_BLOCK;
    // The locals start with the present settings, so what the list lacks stays as it is. The name
    // is read into a local as well and does not rename the roof.
    UxString name = sName, datei = UxString(cAusgabeDatei);
    UxString d1 = knoten::DatumText(dtAusgabeBeginn), z1 = knoten::ZeitText(dtAusgabeBeginn);
    UxString d2 = knoten::DatumText(dtAusgabeEnde), z2 = knoten::ZeitText(dtAusgabeEnde);
    k = CObjekt::LeseAusG(liste, k, name, datei, d1, z1, d2, z2, fAusgabeSchwelle, bAusgabe, iAusgabeIntervall,
                          bAusgabeNurIntervallEnde, bAusgabeWelle, sNameSchacht, iAusgabeFormat,
                          iAusgabeEinheit);
    cAusgabeDatei = UxFilename(datei);
    // Date and time are taken over as a pair; an empty date leaves the old moment standing, even
    // if a time was read.
    if (!d1.IsEmpty())
        dtAusgabeBeginn = knoten::DatumZeit(d1, z1);
    if (!d2.IsEmpty())
        dtAusgabeEnde = knoten::DatumZeit(d2, z2);
    return k;
}

// ---- Map layer ----

int CGruendach::SchreibeShapeKopf(CMoTableDesc& desc)
{
    CAbfluss::SchreibeShapeKopf(desc);
    // The count before extension is also the index of the first new field. With 12 fields from the
    // flow element, bDrosAuto gets 12, GebDros 13 and MaxDros 14, and the count becomes 15.
    const short n = desc.GetFieldCount();
    desc.SetFieldCount(static_cast<short>(n + 3));
    desc.SetFieldName(n, "bDrosAuto");
    desc.SetFieldType(n, MoFieldBoolean);
    for (short i = 1; i <= 2; ++i) {
        desc.SetFieldName(static_cast<short>(n + i), i == 1 ? "GebDros" : "MaxDros");
        desc.SetFieldType(static_cast<short>(n + i), MoFieldDouble);
        desc.SetFieldLength(static_cast<short>(n + i), 8);
        desc.SetFieldPrecision(static_cast<short>(n + i), 3);
    }
    return 1;
}

int CGruendach::SchreibeShape(CMoRecordset& rs, int neu)
{
    // A roof without a place has no record; the flow element says so.
    if (CMoPoint(fRechts, fHoch).IsNull())
        return 0;
    if (neu)
        rs.AddNew();
    // The record was already added above if it was needed, so the base is called with 0 and does
    // not add a second one.
    CAbfluss::SchreibeShape(rs, 0);
    CMoFields felder = rs.GetFields();
    SetValue(felder, "bDrosAuto", bDrosAuto != 0 ? 1 : 0);
    SetValue(felder, "GebDros", GebDros);
    SetValue(felder, "MaxDros", MaxDros);
    // Comes after the last SetValue, because Update is what stores the edited record.
    rs.Update();
    return 1;
}
