// Exchange of objects and lists with dBase tables and Access databases.
#include "model/objects/ObjektDatenbank.h"

#include "model/container/TarveloLeserIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/DBAbgleich.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/Kodes.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/LeseAbgleich.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

int bDAODatabaseExist = 0;

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

std::set<std::string> gExportTabellen;

// A record's reader refuses a value with an error of its own: shown with the file and the
// row it stands in.
[[noreturn]] void ZeilenFehler(const UxString& datei, long zeile, const CFehler& f)
{
    UxString text;
    text.Format("%s in Zeile %ld\n%s", static_cast<const char*>(datei), zeile, static_cast<const char*>(f.getText()));
    throw CFehler(0, FEHLER_LESEN, text);
}

// Type codes of the classes that the list exchanges leave out of some tables.
constexpr int kTypSKUE = 8350;
constexpr int kTypSKOE = 8320;
constexpr int kTypABPDezRWB = 8473;

// Sub-tables whose rows are found by the owner's name alone.
bool NurNachName(const CString& tabelle)
{
    static const char* const kNamen[] = {"AUSGABE", "DROUEBL", "AMORTISATION", "MWERGEBNISSE", "MWFLAECHE"};
    for (const char* n : kNamen)
        if (tabelle.CompareNoCase(n) == 0)
            return true;
    return false;
}

// One segment of a field list: the fields between two markers.
struct Segment {
    UxString name;
    int start = 1; // 1-based position of its first field
    int anzahl = 0;
    int marke = 0; // position of the marker that began it, 0 for the main table
};

std::vector<Segment> Segmente(CDBFeldListe* liste, const UxString& hauptname, bool kappen)
{
    std::vector<Segment> s;
    Segment akt;
    akt.name = hauptname;
    int n = liste ? liste->GetCount() : 0;
    for (int p = 1; p <= n + 1; ++p) {
        CDBFeldInfo* f = p <= n ? liste->GetFeld(p) : nullptr;
        if (p > n || f->isUntertabelle()) {
            akt.anzahl = p - akt.start;
            // The balance tables always take a fixed number of fields, whatever the segment.
            if (kappen && akt.name == "FBILANZ")
                akt.anzahl = std::min(146, n - akt.start + 1);
            else if (kappen && akt.name == "FBILANZ2")
                akt.anzahl = std::min(50, n - akt.start + 1);
            s.push_back(akt);
            if (p <= n) {
                akt = Segment();
                akt.name = f->GetUntertabelle();
                akt.start = p + 1;
                akt.marke = p;
            }
        }
    }
    return s;
}

UxString DBaseDatei(const UxString& verzeichnis, const UxString& tabelle)
{
    std::string d = verzeichnis.str();
    for (char& c : d)
        if (c == '\\')
            c = '/';
    if (!d.empty() && d.back() != '/')
        d += '/';
    return UxString((d + tabelle.str() + ".dbf").c_str());
}

bool Existiert(const UxString& datei)
{
    std::error_code ec;
    return std::filesystem::exists(platform::NativePath(datei.str()), ec);
}

char DBaseTyp(int typ)
{
    switch (typ) {
    case DBFELD_BOOL: return 'L';
    case DBFELD_INT:
    case DBFELD_DOUBLE: return 'N';
    case DBFELD_DATUM: return 'D';
    default: return 'C';
    }
}

void NichtGefunden(const UxString& datei)
{
    UxString t("Datei %1 konnte nicht gefunden werden!");
    t.Replace("%1", datei);
    AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
}

// The overwrite question of the table writers: true to write, false to skip; cancel raises.
bool Ueberschreiben(CTarveloObjekt* model, const UxString& datei)
{
    if (!Existiert(datei) || (model && model->bAlleUeberschreiben))
        return true;
    UxString frage("dBase-Datei %1 existiert bereits!\nMöchten Sie die Datei überschreiben?");
    frage.Replace("%1", datei);
    switch (JaAlleFrage(frage)) {
    case IDJA: return true;
    case IDJAALLE:
        if (model)
            model->bAlleUeberschreiben = 1;
        return true;
    case IDNEIN: return false;
    default: throw CFehler();
    }
}

std::unique_ptr<DBDatei> NeueTabelle(const UxString& datei)
{
    try {
        return std::make_unique<DBDatei>(CString(datei));
    } catch (const std::bad_alloc&) {
        UxString t("dBase-Datei %1 konnte nicht erstellt werden!");
        t.Replace("%1", datei);
        throw CFehler(0, 1, t);
    }
}

void ExportFortschritt(int n)
{
    // The status line alternates between the two texts so that progress is visible.
    if (platform::UiServices* ui = platform::GetUiServices())
        if (CWnd* w = ui->MainWindow())
            w->SendMessage(WM_USER + 100, (n % 2) ? 16102u : 16101u, 0);
}

// ---- Access values ----

// The placeholders for "no value" that the list rows leave empty: -99999 and its kin, and
// anything below -1e10.
bool IstPlatzhalter(double wert)
{
    if (wert < -1e10)
        return true;
    char text[400];
    std::snprintf(text, sizeof text, "%lf", wert);
    return std::strncmp(text, "-99999", 6) == 0;
}

// A number to fifteen significant digits: a value the element keeps in other units comes
// back from its conversion with its last bits changed, and would change again on every
// round trip.
double Gerundet(double wert)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", wert);
    return std::strtod(text, nullptr);
}

COleVariant Wert(const CDBFeldInfo& f, bool& leer, bool platzhalterLeer)
{
    leer = false;
    switch (f.iTyp) {
    case DBFELD_BOOL: return COleVariant(static_cast<short>(f.bWert ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
    case DBFELD_INT: return COleVariant(static_cast<long>(f.iWert));
    case DBFELD_DOUBLE:
        // A value that is no number has no form in the table.
        if (!std::isfinite(f.fWert) || (platzhalterLeer && IstPlatzhalter(f.fWert))) {
            leer = true;
            return COleVariant::Null();
        }
        return COleVariant(Gerundet(f.fWert));
    case DBFELD_DATUM: return COleVariant(COleDateTime(f.dWert.year(), f.dWert.month(), f.dWert.day(), 0, 0, 0));
    default:
        if (f.sWert.IsEmpty() || (platzhalterLeer && std::strncmp(f.sWert.c_str(), "-99999", 6) == 0)) {
            leer = true;
            return COleVariant::Null();
        }
        return COleVariant(CString(f.sWert));
    }
}

// Sets the fields of positions start..start+anzahl-1; a value the column refuses is
// collected and reported after the row was stored.
void SetzeWerte(CDaoRecordset* rs, CDBFeldListe* liste, int start, int anzahl, bool platzhalterLeer,
                CString& fehler)
{
    for (int p = start; p < start + anzahl; ++p) {
        CDBFeldInfo* f = liste->GetFeld(p);
        if (!f || f->isUntertabelle())
            continue;
        try {
            bool leer = false;
            COleVariant v = Wert(*f, leer, platzhalterLeer);
            if (leer)
                rs->SetFieldValueNull(CString(f->sName));
            else
                rs->SetFieldValue(CString(f->sName), v);
        } catch (const CDaoException& e) {
            if (fehler.IsEmpty())
                fehler = CString(f->sName) + ": " + e.m_pErrorInfo->m_strDescription;
        }
    }
}

// `platzhalterLeer`: the list and sub-table rows store placeholder numbers as NULL; the
// one-object tables keep them as written.
void NeueZeile(CDaoRecordset* rs, CDBFeldListe* liste, int start, int anzahl, bool platzhalterLeer)
{
    CString fehler;
    rs->AddNew();
    SetzeWerte(rs, liste, start, anzahl, platzhalterLeer, fehler);
    rs->Update();
    if (!fehler.IsEmpty())
        throw CDaoException(dao_error::kConversion, CString("Tabelle ") + rs->GetName() + ", " + fehler);
}

void LeseWert(CDBFeldInfo& f, const COleVariant& v)
{
    int i = f.iWert;
    f.ResetWert();
    f.iWert = i;
    f.bBelegt = true;
    switch (v.vt) {
    case VT_I2: f.iWert = v.iVal; break;
    case VT_I4: f.iWert = v.lVal; break;
    case VT_UI1: f.iWert = v.bVal; break;
    case VT_R8:
    case VT_CY: f.fWert = v.dblVal; break;
    case VT_R4: f.fWert = v.fltVal; break;
    case VT_BOOL: f.bWert = v.boolVal != 0; break;
    case VT_DATE: {
        COleDateTime d(v.date);
        f.dWert = UxDate(d.GetDay(), d.GetMonth(), d.GetYear());
        break;
    }
    case VT_BSTR: f.sWert = UxString(v.strVal); break;
    default: break;
    }
}

bool HatSpalte(const CDaoRecordset* rs, const UxString& name)
{
    for (short i = 0; i < rs->GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        rs->GetFieldInfo(i, info);
        if (info.m_strName.CompareNoCase(name.c_str()) == 0)
            return true;
    }
    return false;
}

// A table written before fields were appended behind its layout takes their columns.
void ErgaenzeAnhang(CDaoDatabase* db, const CString& tabelle, CDBFeldListe* liste, int start, int anzahl)
{
    CDaoTableDef td(db);
    td.Open(tabelle);
    for (int p = start; p < start + anzahl; ++p) {
        const CDBFeldInfo* f = liste->GetFeld(p);
        if (!f || !f->bAnhang)
            continue;
        bool da = false;
        for (short i = 0; i < td.GetFieldCount() && !da; ++i) {
            CDaoFieldInfo info;
            td.GetFieldInfo(i, info);
            da = info.m_strName.CompareNoCase(f->sName.c_str()) == 0;
        }
        if (!da)
            td.CreateField(CString(f->sName), static_cast<short>(f->iTyp), f->iTyp == DBFELD_TEXT ? f->iBreite : 0, 0);
    }
    td.Close();
}

// A field appended behind the original layout is read only where the table has it.
void LeseWerte(CDaoRecordset* rs, CDBFeldListe* liste, int start, int anzahl)
{
    for (int p = start; p < start + anzahl; ++p) {
        CDBFeldInfo* f = liste->GetFeld(p);
        if (!f || f->isUntertabelle() || (f->bAnhang && !HatSpalte(rs, f->sName)))
            continue;
        LeseWert(*f, rs->GetFieldValue(f->sName.c_str()));
    }
}

bool HatTabelle(CDaoDatabase* db, const CString& name)
{
    for (int i = 0; i < db->GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        db->GetTableDefInfo(i, info);
        if (info.m_strName.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

void LoescheZeilen(CDaoRecordset& rs)
{
    while (rs.GetRecordCount() > 0) {
        rs.MoveFirst();
        rs.Delete();
        rs.MoveNext();
    }
}

// Empties a table the first time the current export run writes it.
void LeereEinmal(CDaoDatabase* db, const CString& tabelle)
{
    if (!DBExportErstesMal(UxString(CString("mdb:") + tabelle)) || !HatTabelle(db, tabelle))
        return;
    CDaoTableDef td(db);
    td.Open(tabelle);
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    LoescheZeilen(rs);
    rs.Close();
    td.Close();
}

CObjekt* Arbeitsobjekt(const CRuntimeClass* klasse)
{
    if (!klasse)
        return nullptr;
    CObject* o = klasse->CreateObject();
    auto* obj = dynamic_cast<CObjekt*>(o);
    if (!obj)
        delete o;
    return obj;
}

// The key a sub-table record of an object of type `typ` carries in segment `segment`.
struct Schluessel {
    bool mulde = false;
    bool bodensp = false;
    UxString abfluss; // the key of the record's last "ABFLUSS" segment
    UxString operator()(const UxString& typ, const UxString& segment)
    {
        // The load balance of a flow element follows its "ABFLUSS" part and belongs to the
        // same element: a soil storage's row is found by its own key, not by its owner's.
        if (segment == "FBILANZ2" && !abfluss.IsEmpty())
            return abfluss;
        UxString k = Regel(typ, segment);
        if (segment == "ABFLUSS")
            abfluss = k;
        return k;
    }
    UxString Regel(const UxString& typ, const UxString& segment)
    {
        bool mr = typ == "ROZOVAVE" || typ == "RBF" || typ == "SORVAN" || typ == "ABPDEZRW";
        bool ml = typ == "MULDE" || typ == "FLV" || typ == "GRUENDACH";
        if (mr) {
            if (segment == "MULDE") {
                mulde = true;
                return typ;
            }
            if (!mulde)
                return typ;
            if (segment == "ABFLUSS") {
                if (!bodensp) {
                    bodensp = true;
                    return UxString("BODENSP");
                }
                return UxString("MULDE");
            }
            if (segment == "BODENSP")
                return UxString("BODENSP");
            return UxString("MULDE");
        }
        if (ml) {
            if (segment == "ABFLUSS" && !bodensp) {
                bodensp = true;
                return UxString("BODENSP");
            }
            if (segment == "BODENSP")
                return UxString("BODENSP");
        }
        return typ;
    }
};

// A record's name and type: the main segment's first fields of these names (the first
// two fields of nearly every table).
void NameUndTyp(CDBFeldListe* liste, const Segment& haupt, UxString& name, UxString& typ)
{
    bool mitName = false, mitTyp = false;
    for (int p = haupt.start; p < haupt.start + haupt.anzahl && !(mitName && mitTyp); ++p) {
        const CDBFeldInfo* f = liste->GetFeld(p);
        if (!mitName && f->sName == "Name") {
            name = f->sWert;
            mitName = true;
        } else if (!mitTyp && f->sName == "Typ") {
            typ = f->sWert;
            mitTyp = true;
        }
    }
}

bool IstOrteTabelle(const UxString& keyword)
{
    return keyword == "KOOROBJEKT";
}

// Fills the field list with an object's values. The table of places is shared by the objects
// of every class, so each fills it with its place, not with the fields of its own class. The
// flow elements' table of host 6 holds each element's water-balance record: a kind whose own
// record opens with a sub-table, or holds other fields in front of the flow element's, would
// leave its row without name or values.
void FuelleFelder(CObjekt* o, CDBFeldListe* liste, const UxString& keyword)
{
    if (IstOrteTabelle(keyword))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o)) {
            k->CKoorObjekt::SchreibeDBFelder(liste, 0);
            return;
        }
    if (iCallingProgramm_g == 6 && keyword == Text(2802))
        if (auto* a = dynamic_cast<CAbfluss*>(o)) {
            a->CAbfluss::SchreibeDBFelder(liste, 0);
            return;
        }
    o->SchreibeDBFelder(liste, 0);
}

// The objects of the file's records of one name that took their places already.
using OrteVergeben = std::unordered_map<std::string, std::unordered_set<const CKoorObjekt*>>;

// A row of the table of places gives the object of its name that place; no object is made.
// A name the lists held twice, in one table or in two, is the first element's and those of the
// elements that took second names: the row goes to the first of them not placed yet whose kind
// its type keyword is, or, for elements of one kind, in the order of the lists.
void NimmOrt(CObjektListe& objekte, CDBFeldListe* liste, CTarveloObjekt* model, OrteVergeben& vergeben)
{
    UxString name;
    UxString typ;
    double x = 0.0;
    double y = 0.0;
    liste->GetValue(UxString("Typ"), typ, 1);
    liste->GetValue(UxString("Name"), name, 2);
    liste->GetValue(UxString("X-Koor"), x, 3);
    liste->GetValue(UxString("Y-Koor"), y, 4);
    if (name.IsEmpty())
        return;
    std::vector<CKoorObjekt*> kandidaten;
    if (auto* k = dynamic_cast<CKoorObjekt*>(objekte.find(name)))
        kandidaten.push_back(k);
    if (model)
        for (const auto& [datei, zweit] : lesen::Doppelte(*model))
            if (datei == name.str())
                if (auto* k = dynamic_cast<CKoorObjekt*>(objekte.find(UxString(zweit.c_str()))))
                    kandidaten.push_back(k);
    auto& genommen = vergeben[name.str()];
    CKoorObjekt* k = nullptr;
    if (kandidaten.size() == 1) {
        k = genommen.empty() ? kandidaten.front() : nullptr;
    } else {
        for (CKoorObjekt* c : kandidaten)
            if (!genommen.count(c) && c->getTypName() == typ) {
                k = c;
                break;
            }
        std::string art;
        for (size_t i = 0; !k && i < kandidaten.size(); ++i)
            if (!genommen.count(kandidaten[i]) && lesen::GleicheArt(*kandidaten[i], typ, art))
                k = kandidaten[i];
    }
    if (!k)
        return;
    genommen.insert(k);
    // An object read over the model's keeps the model's place where the row holds it as
    // the table's decimals give it.
    CLeseAbgleich* abgleich = CLeseAbgleich::Von(model);
    if (auto* vorlage = dynamic_cast<CKoorObjekt*>(abgleich ? abgleich->VorlageVon(k) : nullptr)) {
        const CDBFeldInfo* fx = liste->GetFeld(3);
        const CDBFeldInfo* fy = liste->GetFeld(4);
        if (fx && fy && GleichImFeld(x, vorlage->getGKKRechts(), fx->iNachkomma) &&
            GleichImFeld(y, vorlage->getGKKHoch(), fy->iNachkomma)) {
            k->CKoorObjekt::setGKK(vorlage->getGKKRechts(), vorlage->getGKKHoch());
            return;
        }
        abgleich->Geaendert(k);
    }
    // The place the row holds is the object's own point, as the writer took it (a
    // transport element's setGKK would place a new one around it).
    k->CKoorObjekt::setGKK(x, y);
    if (model)
        for (CObjektListe* l : {model->Objektliste, model->KoorObjektListe, model->AbflussListe})
            if (l && l->Contains(k)) {
                l->remove(k);
                l->AddTail(k);
            }
}

// The model read for holds a single record of this class: the record read keeps its values
// where it holds them as the model has them.
void AbgleichEinzelsatz(CObjekt& satz, CDBFeldListe& liste)
{
    CLeseAbgleich* abgleich = CLeseAbgleich::Von(satz.GetTarveloObjekt());
    CObjekt* vorlage = abgleich ? abgleich->Einzelsatz(satz.GetRuntimeClass()->m_lpszClassName) : nullptr;
    if (!vorlage)
        return;
    std::unique_ptr<CDBFeldListe> eigene = LeereKopie(liste);
    vorlage->SchreibeDBFelder(eigene.get(), 0);
    abgleich->Ueber(&satz, vorlage);
    if (Abgleichen(liste, *eigene))
        abgleich->Geaendert(&satz);
}

} // namespace

void DBExportBeginnen()
{
    gExportTabellen.clear();
}

bool DBExportErstesMal(const UxString& tabelle)
{
    std::string k = tabelle.str();
    for (char& c : k)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return gExportTabellen.insert(k).second;
}

// ======================================================================================
// CObjekt: dBase
// ======================================================================================

int CObjekt::ErzeugeDBaseFelderBasis(DBDatei* tabelle, int n, const UxString& prefix)
{
    AddFeldNameDbase(tabelle, n, UxString("TYP"), prefix, DBFELD_TEXT, 40, 0);
    AddFeldNameDbase(tabelle, n + 1, UxString("NAME"), prefix, DBFELD_TEXT, 40, 0);
    AddFeldNameDbase(tabelle, n + 2, UxString("KOMMENT"), prefix, DBFELD_TEXT, 80, 0);
    return n + 3;
}

int CObjekt::SchreibeDBaseDateiBasis(DBDatei* tabelle, int n)
{
    tabelle->Set(n, CString(sTypName));
    tabelle->Set(n + 1, CString(sName));
    tabelle->Set(n + 2, CString(sKommentar));
    return n + 3;
}

int CObjekt::LeseDBaseDateiBasis(DBDatei* tabelle, int n)
{
    CString s;
    tabelle->Get(n, s);
    sTypName = UxString(s);
    tabelle->Get(n + 1, s);
    sName = UxString(s);
    tabelle->Get(n + 2, s);
    sKommentar = UxString(s);
    return n + 3;
}

void CObjekt::AddFeldNameDbase(DBDatei* tabelle, int index, const UxString& name, const UxString& prefix, int typ,
                               unsigned char breite, char nachkomma)
{
    // A dBase column name holds ten characters; a longer field name is cut as the format
    // stores it. Columns are read back by position, so the cut name only labels the column.
    UxString spalte = prefix + name;
    if (spalte.GetLength() > 10)
        spalte = spalte.Left(10);
    if (index >= 0 && index < 400)
        cFeldName[index] = spalte;
    char t = DBaseTyp(typ);
    int b = breite;
    int d = nachkomma;
    // Widths the format cannot hold are brought into its range.
    if (t == 'C') {
        b = std::clamp(b, 1, 254);
        d = 0;
    } else if (t == 'N') {
        b = std::clamp(b, 1, 20);
        if (d > b - 2)
            d = b > 2 ? b - 2 : 0;
        d = std::max(d, 0);
    }
    tabelle->AddFeld(CString(spalte), t, static_cast<unsigned char>(b), static_cast<char>(d));
}

void CObjekt::ErzeugeDBaseFelder(DBDatei* tabelle, CDBFeldListe* liste, const UxString& prefix)
{
    if (liste)
        ErzeugeDBaseFelder2(tabelle, liste, prefix, 1, liste->GetCount());
}

void CObjekt::ErzeugeDBaseFelder2(DBDatei* tabelle, CDBFeldListe* liste, const UxString& prefix, int start,
                                  int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        if (CDBFeldInfo* f = liste->GetFeld(start + i))
            AddFeldNameDbase(tabelle, i + 1, f->sName, prefix, f->iTyp,
                             static_cast<unsigned char>(std::clamp(f->iBreite, 0, 255)),
                             static_cast<char>(std::clamp(f->iNachkomma, 0, 127)));
}

void CObjekt::SchreibeDBaseDatei(DBDatei* tabelle, CDBFeldListe* liste)
{
    if (liste)
        SchreibeDBaseDatei2(tabelle, liste, 1, liste->GetCount());
}

void CObjekt::SchreibeDBaseDatei2(DBDatei* tabelle, CDBFeldListe* liste, int start, int anzahl)
{
    for (int c = 0; c < anzahl; ++c) {
        CDBFeldInfo* f = liste->GetFeld(start + c);
        if (!f)
            break;
        switch (f->iTyp) {
        case DBFELD_BOOL: tabelle->Set(c, f->bWert); break;
        case DBFELD_INT: tabelle->Set(c, f->iWert); break;
        case DBFELD_DOUBLE: tabelle->Set(c, f->fWert); break;
        case DBFELD_DATUM: tabelle->Set(c, ZuDBDatum(f->dWert)); break;
        case DBFELD_TEXT: tabelle->Set(c, CString(f->sWert)); break;
        default: break;
        }
    }
}

namespace {
bool LeseSpalte(DBDatei* tabelle, CDBFeldInfo* f, int c)
{
    f->bBelegt = true;
    switch (f->iTyp) {
    case DBFELD_BOOL: tabelle->Get(c, f->bWert); return true;
    case DBFELD_INT: tabelle->Get(c, f->iWert); return true;
    case DBFELD_DOUBLE: tabelle->Get(c, f->fWert); return true;
    case DBFELD_DATUM: {
        DBDatum d;
        tabelle->Get(c, d);
        f->dWert = AusDBDatum(d);
        return true;
    }
    case DBFELD_TEXT: {
        CString s;
        tabelle->Get(c, s);
        f->sWert = UxString(s);
        return true;
    }
    default: return false;
    }
}
} // namespace

void CObjekt::LeseDBaseDatei(DBDatei* tabelle, CDBFeldListe* liste)
{
    if (!liste)
        return;
    int c = 0;
    for (int p = 1; p <= liste->GetCount(); ++p)
        if (LeseSpalte(tabelle, liste->GetFeld(p), c))
            ++c;
}

void CObjekt::LeseDBaseDatei2(DBDatei* tabelle, CDBFeldListe* liste, int start, int anzahl)
{
    // The fields of the layout by position; those appended behind it by name, where the
    // table has them (a table of the layout has not).
    for (int c = 0; c < anzahl; ++c)
        if (CDBFeldInfo* f = liste->GetFeld(start + c)) {
            if (!f->bAnhang)
                LeseSpalte(tabelle, f, c);
            else if (const int spalte = tabelle->Spalte(CString(f->sName)); spalte >= 0)
                LeseSpalte(tabelle, f, spalte);
        }
}

unsigned long CObjekt::FindRec(const UxString& name, const UxString& typ, DBDatei* tabelle, CDBFeldListe* liste,
                               int start)
{
    unsigned long n = tabelle->AnzahlSaetze();
    for (unsigned long r = 1; r <= n; ++r) {
        tabelle->DBRead(r);
        // Each record is judged by its own keys alone.
        UxString t;
        UxString nm;
        for (int c = 0; c < 2; ++c) {
            CDBFeldInfo* f = liste->GetFeld(start + c);
            if (!f || f->iTyp != DBFELD_TEXT)
                continue;
            CString s;
            tabelle->Get(c, s);
            if (f->sName == "Typ")
                t = UxString(s);
            else if (f->sName == "Name")
                nm = UxString(s);
        }
        if (nm == name && (t.IsEmpty() || t == typ))
            return r;
    }
    return 0;
}

int CObjekt::LeseDBaseDatei3(const UxString& name, const UxString& typ, DBDatei* tabelle, CDBFeldListe* liste,
                             int start, int anzahl)
{
    if (FindRec(name, typ, tabelle, liste, start) == 0)
        return 0;
    LeseDBaseDatei2(tabelle, liste, start, anzahl);
    return 1;
}

int CObjekt::SchreibeDBase(const UxString& verzeichnis, UINT keywordId)
{
    UxString datei = DBaseDatei(verzeichnis, Text(keywordId));
    if (!Ueberschreiben(pTarveloObjekt, datei))
        return 0;
    CDBFeldListe* liste = GetDBFeldListe();
    if (!liste)
        return 0;
    std::unique_ptr<DBDatei> tabelle = NeueTabelle(datei);
    try {
        ErzeugeDBaseFelder(tabelle.get(), liste, UxString());
        tabelle->Create();
        tabelle->DBBlank();
        liste->ResetWerte();
        SchreibeDBFelder(liste, 0);
        SchreibeDBaseDatei(tabelle.get(), liste);
        tabelle->DBAppend();
        tabelle->Close();
    } catch (CDBFehler& e) {
        e.Behandlung();
        // Shown; the caller's export must not report completion.
        throw CFehler(0, 12);
    }
    return 1;
}

int CObjekt::LeseDBase(const UxString& verzeichnis, UINT keywordId)
{
    UxString keyword = Text(keywordId);
    UxString datei = DBaseDatei(verzeichnis, keyword);
    if (!Existiert(datei)) {
        NichtGefunden(datei);
        return 0;
    }
    CDBFeldListe* liste = GetDBFeldListe();
    if (!liste)
        return 0;
    std::unique_ptr<DBDatei> tabelle = NeueTabelle(datei);
    try {
        tabelle->Open(CString(datei), 0);
        if (tabelle->AnzahlSaetze() == 0) {
            tabelle->Close();
            return 0;
        }
        tabelle->DBRead(0);
        liste->ResetWerte();
        LeseDBaseDatei(tabelle.get(), liste);
        tabelle->Close();
    } catch (CDBFehler& e) {
        e.Behandlung();
        return 0;
    }
    AbgleichEinzelsatz(*this, *liste);
    // The records copy the list into themselves.
    try {
        LeseDBFelder(liste, 0);
        PruefeKodes(*this, FEHLER_LESEN, UxString(), 0, true);
    } catch (CFehler& f) {
        ZeilenFehler(datei + " (" + Bezeichnung() + ")", 1, f);
    }
    return 1;
}

// ======================================================================================
// CObjekt: Access
// ======================================================================================

void CObjekt::ErzeugeDAOFelder(CDaoTableDef* tabelle, CDBFeldListe* liste)
{
    for (int p = 1; p <= liste->GetCount(); ++p) {
        CDBFeldInfo* f = liste->GetFeld(p);
        if (f->isUntertabelle())
            continue;
        short typ = static_cast<short>(f->iTyp);
        long breite = typ == dbText ? std::clamp(f->iBreite, 1, 255) : f->iBreite;
        tabelle->CreateField(CString(f->sName), typ, breite, 0);
    }
    tabelle->Append();
}

void CObjekt::ErzeugeDAOFelder2(CDaoTableDef* tabelle, CDBFeldListe* liste, int start, int anzahl)
{
    for (int p = start; p < start + anzahl; ++p) {
        CDBFeldInfo* f = liste->GetFeld(p);
        if (!f || f->isUntertabelle())
            continue;
        short typ = static_cast<short>(f->iTyp);
        if (typ == dbInteger && f->iBreite > 10)
            typ = dbLong;
        long breite = typ == dbText ? std::clamp(f->iBreite, 1, 255) : f->iBreite;
        tabelle->CreateField(CString(f->sName), typ, breite, 0);
    }
    tabelle->Append();
}

void CObjekt::SchreibeDAORecord(CDaoRecordset* rs, CDBFeldListe* liste)
{
    NeueZeile(rs, liste, 1, liste->GetCount(), false);
}

void CObjekt::SchreibeDAORecord2(CDaoRecordset* rs, CDBFeldListe* liste, int start, int anzahl)
{
    NeueZeile(rs, liste, start, anzahl, true);
}

void CObjekt::SchreibeDAORecord3(CDaoRecordset* rs, CDBFeldListe* liste, int von, int bis)
{
    // Later blocks carry the same names, so the last block set wins each column.
    NeueZeile(rs, liste, 1, bis - von, true);
}

void CObjekt::LeseDAORecord(CDaoRecordset* rs, CDBFeldListe* liste)
{
    LeseWerte(rs, liste, 1, liste->GetCount());
}

void CObjekt::LeseDAORecord2(CDaoRecordset* rs, CDBFeldListe* liste, int start, int anzahl)
{
    LeseWerte(rs, liste, start, anzahl);
}

int CObjekt::SchreibeDAO(CDaoDatabase* db, UINT keywordId)
{
    CDBFeldListe* liste = GetDBFeldListe();
    if (!liste)
        return 0;
    CString tabelle(Text(keywordId));
    bool gesF = tabelle == "GesFBILANZ";
    CDaoTableDef td(db);
    if (HatTabelle(db, tabelle)) {
        td.Open(tabelle);
    } else {
        td.Create(tabelle, 65536);
        if (gesF)
            ErzeugeDAOFelder2(&td, liste, 1, std::min(14, liste->GetCount()));
        else
            ErzeugeDAOFelder(&td, liste);
    }
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenTable);
    // A table of one object holds this object alone.
    LoescheZeilen(rs);
    liste->ResetWerte();
    SchreibeDBFelder(liste, 0);
    if (gesF) {
        int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0;
        for (int r = 0; r < n; ++r)
            SchreibeDAORecord3(&rs, liste, 14 * r, 14 * n);
    } else {
        SchreibeDAORecord(&rs, liste);
    }
    rs.Close();
    td.Close();
    return 1;
}

int CObjekt::LeseDAO(CDaoDatabase* db, UINT keywordId)
{
    CDBFeldListe* liste = GetDBFeldListe();
    if (!liste)
        return 0;
    CDaoTableDef td(db);
    td.Open(CString(Text(keywordId)));
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenTable);
    int gelesen = 0;
    if (rs.GetRecordCount() > 0) {
        rs.MoveFirst();
        liste->ResetWerte();
        LeseDAORecord(&rs, liste);
        AbgleichEinzelsatz(*this, *liste);
        try {
            LeseDBFelder(liste, 0);
            PruefeKodes(*this, FEHLER_LESEN, UxString(), 0, true);
        } catch (CFehler& f) {
            ZeilenFehler(UxString(db->GetName() + " (" + Text(keywordId) + ", " + Bezeichnung() + ")"), 1, f);
        }
        gelesen = 1;
    }
    rs.Close();
    td.Close();
    return gelesen;
}

// ======================================================================================
// CObjektListe
// ======================================================================================

CDBFeldListe* CObjektListe::GetExportFeldListe(UINT keywordId)
{
    CDBFeldListe* liste = nullptr;
    if (CObjekt* o = Arbeitsobjekt(pKlasse)) {
        liste = o->GetDBFeldListe();
        delete o;
    }
    if (!liste || liste->GetNameID() != keywordId) {
        CDBFeldListe* gefunden = nullptr;
        for (CDBFeldListe* l : CTarveloObjekt::ListDBListe)
            if (l && l->GetNameID() == keywordId) {
                gefunden = l;
                break;
            }
        if (gefunden)
            liste = gefunden;
    }
    return liste;
}

int CObjektListe::SchreibeDBase1(const UxString& tabelle, const UxString& datei, CDBFeldListe* liste, int start,
                                 int anzahl, UINT keywordId)
{
    UxString keyword = Text(keywordId);
    bool haupt = tabelle == keyword;
    bool erstesMal = DBExportErstesMal(UxString(UxString("dbf:") + datei));
    // A file an earlier list of this run wrote as its sub-table is no old file to ask about.
    if (haupt && erstesMal && !Ueberschreiben(pTarveloObjekt, datei))
        return 1;
    std::unique_ptr<DBDatei> t = NeueTabelle(datei);
    // A file this run has not written yet is made anew; later lists append to it.
    if (!erstesMal && Existiert(datei)) {
        t->Open(CString(datei), 1);
    } else {
        CObjekt::ErzeugeDBaseFelder2(t.get(), liste, UxString(), start, anzahl);
        t->Create();
    }
    try {
        int i = 0;
        for (CObjekt* o : cListe) {
            ExportFortschritt(i++);
            if ((o->isTypeOf() == kTypSKUE && tabelle == "DURCHLAUFBECKEN") ||
                (o->isTypeOf() == kTypSKOE && tabelle == "FANGBECKEN"))
                continue;
            liste->ResetWerte();
            FuelleFelder(o, liste, keyword);
            t->DBBlank();
            CObjekt::SchreibeDBaseDatei2(t.get(), liste, start, anzahl);
            t->DBAppend();
        }
        t->Close();
    } catch (CDBFehler& e) {
        e.Behandlung();
        return 0;
    }
    return 1;
}

int CObjektListe::SchreibeDBase(const UxString& verzeichnis, UINT keywordId)
{
    CDBFeldListe* liste = GetExportFeldListe(keywordId);
    if (!liste)
        return 0;
    UxString keyword = Text(keywordId);
    bool ok = true;
    for (const Segment& s : Segmente(liste, keyword, false)) {
        if (s.anzahl <= 1)
            continue;
        if (!SchreibeDBase1(s.name, DBaseDatei(verzeichnis, s.name), liste, s.start, s.anzahl, keywordId))
            ok = false;
    }
    // The failure was shown; the caller's export must not report completion.
    if (!ok)
        throw CFehler(0, 12);
    return 1;
}

int CObjektListe::SchreibeDBase2(const UxString& verzeichnis, UINT keywordId)
{
    CDBFeldListe* liste = GetExportFeldListe(keywordId);
    if (!liste)
        return 0;
    UxString datei = DBaseDatei(verzeichnis, Text(keywordId));
    if (!Ueberschreiben(pTarveloObjekt, datei))
        return 0;
    std::unique_ptr<DBDatei> t = NeueTabelle(datei);
    try {
        CObjekt::ErzeugeDBaseFelder(t.get(), liste, UxString());
        t->Create();
        for (CObjekt* o : cListe) {
            liste->ResetWerte();
            o->SchreibeDBFelder(liste, 0);
            t->DBBlank();
            CObjekt::SchreibeDBaseDatei(t.get(), liste);
            t->DBAppend();
        }
        t->Close();
    } catch (CDBFehler& e) {
        e.Behandlung();
        return 0;
    }
    return 1;
}

namespace {

// The objects of a list being read, by name: a record replaces the object of its name the
// list held before the table was read (a default of the model) without a walk of the list per
// record. A record of a name an earlier record of the table had is another element: it takes
// a second name, and `Vorkommen` counts the records of each name for its sub-table rows.
class ListenNamen {
public:
    explicit ListenNamen(const CObjektListe& liste)
    {
        for (CObjekt* o : liste)
            namen_.try_emplace(o->getName().str(), o);
    }
    CObjekt* Nimm(const UxString& name)
    {
        auto it = namen_.find(name.str());
        if (it == namen_.end())
            return nullptr;
        CObjekt* o = it->second;
        namen_.erase(it);
        return o;
    }
    void Neu(CObjekt* o) { namen_.try_emplace(o->getName().str(), o); }
    // How many records of this name came before; counts this one.
    int Vorkommen(const UxString& name) { return gelesen_[name.str()]++; }

private:
    std::unordered_map<std::string, CObjekt*> namen_;
    std::unordered_map<std::string, int> gelesen_;
};

// Makes the object a record describes and enters it in the model; `vorkommen`: the records of
// its name the table held before it.
void ErzeugeAusSatz(ListenNamen& namen, CTarveloObjekt* model, const CRuntimeClass* klasse, CObjekt* arbeit,
                    CDBFeldListe* felder, const UxString& keyword, const UxString& satzName, const UxString& typ,
                    int vorkommen)
{
    // A name the table holds twice (or cut to one at its width), or that a record of another
    // table took, is two elements, not one read over the other.
    const bool zweit = model && (lesen::NameSchonGelesen(*model, satzName) || vorkommen > 0);
    const UxString name = zweit ? lesen::ZweitName(*model, satzName) : satzName;
    if (!zweit)
        if (CObjekt* alt = namen.Nimm(name)) {
            alt->LoescheAusListe();
            if (model && model->Objektliste)
                model->Objektliste->remove(alt);
            delete alt;
        }
    const CRuntimeClass* k = klasse;
    if (keyword == "DURCHLAUFBECKEN")
        k = CRuntimeClass::FromName(typ == "DBH" ? "CDBH" : "CDBN");
    else if (keyword == "FANGBECKEN")
        k = CRuntimeClass::FromName(typ == "FBH" ? "CFBH" : "CFBN");
    // The model read for holds an object of this name and kind: the record is read over a
    // copy of it, and only where it holds another value than the model's.
    CLeseAbgleich* abgleich = CLeseAbgleich::Von(model);
    if (CObjekt* vorlage = abgleich ? abgleich->Vorlage(name, k) : nullptr) {
        std::unique_ptr<CDBFeldListe> eigene = LeereKopie(*felder);
        FuelleFelder(vorlage, eigene.get(), keyword);
        const bool anders = Abgleichen(*felder, *eigene, true);
        // The objects the element makes of itself are appended behind the last one now.
        CObjektListe& alle = *model->Objektliste;
        const bool leer = alle.GetCount() == 0;
        const auto letztes = leer ? alle.end() : std::prev(alle.end());
        CObjekt* neu = Arbeitsobjekt(k);
        if (!neu)
            return;
        UxString n = name;
        neu->setName(n);
        neu->EinfuegeInListe(model);
        neu->Init2();
        neu->Kopiere(vorlage);
        if (anders)
            neu->LeseDBFelder(felder, 0);
        for (int p = 1; p <= felder->GetCount(); ++p)
            felder->GetFeld(p)->bUebergehen = false;
        neu->setName(n);
        namen.Neu(neu);
        abgleich->Ueber(neu, vorlage);
        abgleich->Gelesen(neu);
        // The parts the element made of itself go with it.
        for (auto it = leer ? alle.begin() : std::next(letztes); it != alle.end(); ++it)
            if (*it != neu) {
                abgleich->Ueber(*it, nullptr);
                if (anders)
                    abgleich->Geaendert(*it);
            }
        if (anders)
            abgleich->Geaendert(neu);
        PruefeKodes(*neu, FEHLER_LESEN, keyword, 0, true);
        if (typ == "JAHRGNG")
            model->cJahresgangNamen.push_back(name);
        return;
    }
    std::unique_ptr<CObjekt> temp;
    CObjekt* quelle = arbeit;
    if (k != klasse) {
        temp.reset(Arbeitsobjekt(k));
        quelle = temp.get();
    }
    if (!quelle)
        return;
    quelle->LeseDBFelder(felder, 0);
    UxString n = name;
    quelle->setName(n);
    CObjekt* neu = Arbeitsobjekt(k);
    if (!neu)
        return;
    neu->setName(n);
    neu->EinfuegeInListe(model);
    neu->Init2();
    neu->Kopiere(quelle);
    // The copy takes what an element's copy takes; the row holds more (design results,
    // sums): the element reads it itself as well.
    neu->LeseDBFelder(felder, 0);
    neu->setName(n);
    namen.Neu(neu);
    if (abgleich)
        abgleich->Gelesen(neu);
    PruefeKodes(*neu, FEHLER_LESEN, keyword, 0, true);
    if (model && typ == "JAHRGNG")
        model->cJahresgangNamen.push_back(name);
}

// A sub-table segment of a list being read: opened once, with the first record of each
// owner, so that every record of the main table finds its part without walking the file
// from its start (FindRec's match: the name, and the type or none).
class Untertabelle {
public:
    Untertabelle(const UxString& datei, CDBFeldListe* liste, int start) : t_(CString(datei))
    {
        t_.Open(CString(datei), 0);
        const CDBFeldInfo* f[2] = {liste->GetFeld(start), liste->GetFeld(start + 1)};
        const unsigned long n = t_.AnzahlSaetze();
        for (unsigned long r = 1; r <= n; ++r) {
            t_.DBRead(r);
            CString typ;
            CString name;
            for (int c = 0; c < 2; ++c) {
                if (!f[c] || f[c]->iTyp != DBFELD_TEXT)
                    continue;
                if (f[c]->sName == "Typ")
                    t_.Get(c, typ);
                else if (f[c]->sName == "Name")
                    t_.Get(c, name);
            }
            (typ.IsEmpty() ? ohneTyp_ : mitTyp_)[Schluessel(name.str(), typ.str())].push_back(r);
        }
    }
    Untertabelle(const Untertabelle&) = delete;
    Untertabelle& operator=(const Untertabelle&) = delete;

    // Reads the owner's record into the segment's fields; false (the fields as they were)
    // when it has none. The owner that is the `vorkommen`-th record of its name in the main
    // table takes the record of that place among those of its name, as the writer wrote them.
    bool Lese(const UxString& name, const UxString& typ, CDBFeldListe* liste, int start, int anzahl, int vorkommen)
    {
        std::vector<unsigned long> r;
        if (auto it = mitTyp_.find(Schluessel(name.str(), typ.str())); it != mitTyp_.end())
            r = it->second;
        if (auto it = ohneTyp_.find(Schluessel(name.str(), {})); it != ohneTyp_.end()) {
            r.insert(r.end(), it->second.begin(), it->second.end());
            std::sort(r.begin(), r.end());
        }
        if (r.empty())
            return false;
        t_.DBRead(r[static_cast<size_t>(vorkommen) < r.size() ? static_cast<size_t>(vorkommen) : 0]);
        CObjekt::LeseDBaseDatei2(&t_, liste, start, anzahl);
        return true;
    }

private:
    static std::string Schluessel(const std::string& name, const std::string& typ) { return name + '\0' + typ; }

    DBDatei t_;
    std::unordered_map<std::string, std::vector<unsigned long>> mitTyp_;
    std::unordered_map<std::string, std::vector<unsigned long>> ohneTyp_;
};

// A sub-table segment of a list being read from a database: opened once, with the rows of each
// name, so that every record of the main table finds its part without a pass over the table.
// Its match: the first row of the name (whatever its case) whose type is the owner's, empty or
// of no account in the table (NurNachName); a name is compared as a value, never as query text.
class DAOUntertabelle {
public:
    DAOUntertabelle(CDaoDatabase* db, const CString& tabelle) : td_(db), rs_(db)
    {
        td_.Open(tabelle);
        rs_.Open(&td_, dbOpenDynaset);
        nurName_ = NurNachName(rs_.GetName());
        if (rs_.GetRecordCount() == 0)
            return;
        long r = 0;
        for (rs_.MoveFirst(); !rs_.IsEOF(); rs_.MoveNext(), ++r) {
            const COleVariant n = rs_.GetFieldValue("Name");
            if (!n.IsNull())
                zeilen_[Klein(n.ToString())].push_back(r);
        }
    }
    ~DAOUntertabelle()
    {
        rs_.Close();
        td_.Close();
    }
    DAOUntertabelle(const DAOUntertabelle&) = delete;
    DAOUntertabelle& operator=(const DAOUntertabelle&) = delete;

    // Reads the owner's row into the segment's fields; false (the fields as they were) when
    // it has none. The owner that is the `vorkommen`-th row of its name in the main table takes
    // the row of that place among those that match it.
    bool Lese(const UxString& name, const UxString& typ, CDBFeldListe* liste, int start, int anzahl, int vorkommen)
    {
        auto it = zeilen_.find(Klein(CString(name)));
        if (it == zeilen_.end())
            return false;
        long erste = -1;
        for (long r : it->second) {
            rs_.SetAbsolutePosition(r);
            if (!nurName_) {
                // A row without a type is found by the name alone, as in a dBase sub-table (an
                // empty text is stored as NULL).
                const COleVariant t = rs_.GetFieldValue("Typ");
                if (!t.IsNull() && !t.ToString().IsEmpty() && t.ToString().CompareNoCase(CString(typ)) != 0)
                    continue;
            }
            if (erste < 0)
                erste = r;
            if (vorkommen-- > 0)
                continue;
            LeseWerte(&rs_, liste, start, anzahl);
            return true;
        }
        if (erste < 0)
            return false;
        rs_.SetAbsolutePosition(erste);
        LeseWerte(&rs_, liste, start, anzahl);
        return true;
    }

private:
    static std::string Klein(CString s)
    {
        s.MakeLower();
        return s.str();
    }

    CDaoTableDef td_;
    CDaoRecordset rs_;
    bool nurName_ = false;
    std::unordered_map<std::string, std::vector<long>> zeilen_;
};

} // namespace

namespace {

// For each model being read: the rows of each sub-table found by names alone, by the name they
// match (as the sub-table compares it), each with its owner in the order the writer wrote
// them: the owner's main table and its row there. Owners of one name in two tables share such
// a sub-table's rows of that name, which only the writer's order tells apart.
using NamensEigner = std::vector<std::pair<std::string, long>>;
using NamensZeilenJeModell = std::map<std::pair<std::string, std::string>, NamensEigner>;

std::unordered_map<const CTarveloObjekt*, NamensZeilenJeModell>& NamensZeilen()
{
    static std::unordered_map<const CTarveloObjekt*, NamensZeilenJeModell> z;
    return z;
}

std::string KleinText(CString s)
{
    s.MakeLower();
    return s.str();
}

// The place of the owner (main table `keyword`, its row `zeile`) among the rows of `name` in
// the sub-table `unter`, as the writer wrote them; `sonst` when the read was not ordered.
int StelleDesEigners(const CTarveloObjekt* m, const UxString& unter, const std::string& name, const UxString& keyword,
                     long zeile, int sonst)
{
    auto z = NamensZeilen().find(m);
    if (z == NamensZeilen().end())
        return sonst;
    auto it = z->second.find({KleinText(CString(unter)), name});
    if (it == z->second.end())
        return sonst;
    for (size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i].first == keyword.str() && it->second[i].second == zeile)
            return static_cast<int>(i);
    return sonst;
}

// The sub-tables found by names alone that the list's objects write rows into.
std::vector<UxString> NurNamenSegmente(const std::vector<Segment>& segmente, int mindestens)
{
    std::vector<UxString> v;
    for (size_t i = 1; i < segmente.size(); ++i)
        if (segmente[i].anzahl >= mindestens && NurNachName(CString(segmente[i].name)))
            v.push_back(segmente[i].name);
    return v;
}

} // namespace

void lesen::VergissNamensZeilen(const CTarveloObjekt& m)
{
    NamensZeilen().erase(&m);
}

void lesen::OrdneNamensZeilenDBase(const CTarveloObjekt& m, const UxString& verzeichnis,
                                   const std::vector<std::pair<CObjektListe*, UINT>>& schreibfolge)
{
    NamensZeilenJeModell& zeilen = NamensZeilen()[&m];
    zeilen.clear();
    for (const auto& [l, keywordId] : schreibfolge) {
        CDBFeldListe* liste = l ? l->GetExportFeldListe(keywordId) : nullptr;
        if (!liste)
            continue;
        const UxString keyword = Text(keywordId);
        const std::vector<Segment> segmente = Segmente(liste, keyword, false);
        if (segmente.empty() || segmente.front().anzahl <= 1)
            continue;
        const std::vector<UxString> unter = NurNamenSegmente(segmente, 2);
        const UxString datei = DBaseDatei(verzeichnis, keyword);
        if (unter.empty() || !Existiert(datei))
            continue;
        std::unique_ptr<DBDatei> t = NeueTabelle(datei);
        t->Open(CString(datei), 0);
        const unsigned long n = t->AnzahlSaetze();
        for (unsigned long r = 1; r <= n; ++r) {
            t->DBRead(r);
            liste->ResetWerte();
            CObjekt::LeseDBaseDatei2(t.get(), liste, segmente.front().start, segmente.front().anzahl);
            UxString name, typ;
            NameUndTyp(liste, segmente.front(), name, typ);
            for (const UxString& u : unter)
                zeilen[{KleinText(CString(u)), name.str()}].emplace_back(keyword.str(), static_cast<long>(r));
        }
        t->Close();
    }
}

void lesen::OrdneNamensZeilenDAO(const CTarveloObjekt& m, CDaoDatabase* db,
                                 const std::vector<std::pair<CObjektListe*, UINT>>& schreibfolge)
{
    NamensZeilenJeModell& zeilen = NamensZeilen()[&m];
    zeilen.clear();
    for (const auto& [l, keywordId] : schreibfolge) {
        CDBFeldListe* liste = l ? l->GetExportFeldListe(keywordId) : nullptr;
        if (!liste)
            continue;
        const UxString keyword = Text(keywordId);
        const std::vector<UxString> unter = NurNamenSegmente(Segmente(liste, keyword, true), 1);
        if (unter.empty() || !HatTabelle(db, CString(keyword)))
            continue;
        CDaoTableDef td(db);
        td.Open(CString(keyword));
        CDaoRecordset rs(db);
        rs.Open(&td, dbOpenTable);
        long r = 0;
        if (rs.GetRecordCount() > 0)
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext(), ++r) {
                const COleVariant n = rs.GetFieldValue("Name");
                const std::string name = n.IsNull() ? std::string() : KleinText(n.ToString());
                for (const UxString& u : unter)
                    zeilen[{KleinText(CString(u)), name}].emplace_back(keyword.str(), r);
            }
        rs.Close();
        td.Close();
    }
}

int CObjektListe::LeseDBase(const UxString& verzeichnis, UINT keywordId)
{
    // A list whose class the program lacks has no table to read.
    CDBFeldListe* liste = GetExportFeldListe(keywordId);
    if (!liste)
        return 1;
    UxString keyword = Text(keywordId);
    std::vector<Segment> segmente = Segmente(liste, keyword, false);
    // The writer makes no main table for a list whose own part has one field or none; its
    // objects cannot be told apart, so there is nothing to read and nothing is missing.
    if (segmente.empty() || segmente.front().anzahl <= 1)
        return 1;
    UxString datei = DBaseDatei(verzeichnis, keyword);
    if (!Existiert(datei)) {
        NichtGefunden(datei);
        return 0;
    }
    std::unique_ptr<CObjekt> arbeit(Arbeitsobjekt(pKlasse));
    std::unique_ptr<DBDatei> haupt = NeueTabelle(datei);
    // The table of places names objects already read: looked up by a table of names.
    std::optional<NamenIndex> orte;
    if (IstOrteTabelle(keyword))
        orte.emplace();
    // Opened at the first record that needs them, one per segment.
    std::vector<std::unique_ptr<Untertabelle>> unter(segmente.size());
    ListenNamen namen(*this);
    OrteVergeben ortNamen;
    try {
        haupt->Open(CString(datei), 0);
        unsigned long n = haupt->AnzahlSaetze();
        for (unsigned long r = 1; r <= n; ++r) {
            haupt->DBRead(r);
            liste->ResetWerte();
            if (IstOrteTabelle(keyword)) {
                CObjekt::LeseDBaseDatei2(haupt.get(), liste, 1, liste->GetCount());
                NimmOrt(*this, liste, pTarveloObjekt, ortNamen);
                continue;
            }
            UxString name;
            UxString typ;
            Schluessel schluessel;
            bool erstes = true;
            bool ueberspringen = false;
            int vorkommen = 0;
            for (size_t i = 0; i < segmente.size(); ++i) {
                const Segment& s = segmente[i];
                if (s.anzahl <= 1)
                    continue;
                if (erstes) {
                    erstes = false;
                    CObjekt::LeseDBaseDatei2(haupt.get(), liste, s.start, s.anzahl);
                    NameUndTyp(liste, s, name, typ);
                    if ((keyword == "MULDE" && typ != "MULDE") || (keyword == "RIGOLE" && typ != "RIGOLE")) {
                        ueberspringen = true;
                        break;
                    }
                    vorkommen = namen.Vorkommen(name);
                    continue;
                }
                if (!unter[i]) {
                    UxString unterDatei = DBaseDatei(verzeichnis, s.name);
                    if (!Existiert(unterDatei)) {
                        NichtGefunden(unterDatei);
                        haupt->Close();
                        return 0;
                    }
                    unter[i] = std::make_unique<Untertabelle>(unterDatei, liste, s.start);
                }
                const int stelle = NurNachName(CString(s.name))
                                       ? StelleDesEigners(pTarveloObjekt, s.name, name.str(), keyword, static_cast<long>(r), vorkommen)
                                       : vorkommen;
                unter[i]->Lese(name, schluessel(typ, s.name), liste, s.start, s.anzahl, stelle);
            }
            if (ueberspringen || !arbeit)
                continue;
            ErzeugeAusSatz(namen, pTarveloObjekt, pKlasse, arbeit.get(), liste, keyword, name, typ, vorkommen);
        }
        haupt->Close();
    } catch (CDBFehler& e) {
        e.Behandlung();
        return 0;
    }
    return 1;
}

int CObjektListe::SchreibeDAO2(CDaoDatabase* db, UINT keywordId)
{
    CDBFeldListe* liste = GetExportFeldListe(keywordId);
    if (!liste)
        return 0;
    UxString keyword = Text(keywordId);
    for (const Segment& s : Segmente(liste, keyword, true)) {
        if (s.anzahl < 1)
            continue;
        if (!HatTabelle(db, CString(s.name))) {
            CDaoTableDef td(db);
            td.Create(CString(s.name), 65536);
            CObjekt::ErzeugeDAOFelder2(&td, liste, s.start, s.anzahl);
            td.Close();
        } else {
            ErgaenzeAnhang(db, CString(s.name), liste, s.start, s.anzahl);
        }
        if (s.marke > 0 && HatTabelle(db, CString(keyword))) {
            CString rel = CString(keyword) + CString(s.name);
            try {
                db->CreateRelation(rel, CString(keyword), CString(s.name), dbRelationDontEnforce, "Name", "Name");
            } catch (const CDaoException&) {
                // The relation is there from an earlier list.
            }
        }
    }
    return 1;
}

int CObjektListe::SchreibeDAO(CDaoDatabase* db, UINT keywordId)
{
    CDBFeldListe* liste = GetExportFeldListe(keywordId);
    if (!liste)
        return 0;
    SchreibeDAO2(db, keywordId);
    UxString keyword = Text(keywordId);
    std::vector<Segment> segmente = Segmente(liste, keyword, true);
    for (const Segment& s : segmente)
        if (s.anzahl >= 1)
            LeereEinmal(db, CString(s.name));
    // Each segment's table is opened once for the list, when its first row comes: opened for
    // every object, the tables took most of a large model's writing. The rows are the same and
    // in the same order.
    std::vector<std::unique_ptr<CDaoTableDef>> tabellen(segmente.size());
    std::vector<std::unique_ptr<CDaoRecordset>> saetze(segmente.size());
    int i = 0;
    for (CObjekt* o : cListe) {
        ExportFortschritt(i++);
        int typ = o->isTypeOf();
        if ((typ == kTypSKUE && keyword == "DURCHLAUFBECKEN") || (typ == kTypSKOE && keyword == "FANGBECKEN") ||
            (typ == kTypABPDezRWB && keyword == "ABPUND"))
            continue;
        liste->ResetWerte();
        FuelleFelder(o, liste, keyword);
        for (size_t k = 0; k < segmente.size(); ++k) {
            const Segment& s = segmente[k];
            if (s.marke > 0) {
                CDBFeldInfo* m = liste->GetFeld(s.marke);
                if (m && m->iWert == 0)
                    break;
            }
            if (s.anzahl < 1)
                continue;
            if (!saetze[k]) {
                tabellen[k] = std::make_unique<CDaoTableDef>(db);
                tabellen[k]->Open(CString(s.name));
                saetze[k] = std::make_unique<CDaoRecordset>(db);
                saetze[k]->Open(tabellen[k].get(), dbOpenDynaset, dbAppendOnly);
            }
            CObjekt::SchreibeDAORecord2(saetze[k].get(), liste, s.start, s.anzahl);
        }
    }
    for (size_t k = 0; k < segmente.size(); ++k)
        if (saetze[k]) {
            saetze[k]->Close();
            tabellen[k]->Close();
        }
    return 1;
}

int CObjektListe::SchreibeREC(CDaoDatabase* db, CDBFeldListe* liste, int start, int anzahl, UINT keywordId)
{
    if (!liste)
        return 0;
    CString tabelle(Text(keywordId));
    CDaoTableDef td(db);
    if (!HatTabelle(db, tabelle)) {
        td.Create(tabelle, 65536);
        CObjekt::ErzeugeDAOFelder2(&td, liste, start, anzahl);
        td.Close();
    }
    td.Open(tabelle);
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset, dbAppendOnly);
    if (bDAODatabaseExist) {
        rs.Close();
        rs.Open(&td, dbOpenDynaset);
        LoescheZeilen(rs);
    }
    CObjekt::SchreibeDAORecord2(&rs, liste, start, anzahl);
    rs.Close();
    td.Close();
    return 1;
}

int CObjektListe::LeseDAO(CDaoDatabase* db, UINT keywordId)
{
    CDBFeldListe* liste = GetExportFeldListe(keywordId);
    if (!liste)
        return 0;
    UxString keyword = Text(keywordId);
    CDaoTableDef td(db);
    td.Open(CString(keyword));
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenTable);
    if (rs.GetRecordCount() == 0) {
        rs.Close();
        td.Close();
        return 1;
    }
    std::vector<Segment> segmente = Segmente(liste, keyword, true);
    std::unique_ptr<CObjekt> arbeit(Arbeitsobjekt(pKlasse));
    ListenNamen namen(*this);
    OrteVergeben ortNamen;
    std::optional<NamenIndex> orte;
    if (IstOrteTabelle(keyword))
        orte.emplace();
    // Opened at the first record that needs them, one per segment; a segment whose table the
    // database lacks is passed over.
    std::vector<std::unique_ptr<DAOUntertabelle>> unter(segmente.size());
    std::vector<char> fehlt(segmente.size(), 0);
    long zeile = -1;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        ++zeile;
        liste->ResetWerte();
        if (IstOrteTabelle(keyword)) {
            CObjekt::LeseDAORecord(&rs, liste);
            NimmOrt(*this, liste, pTarveloObjekt, ortNamen);
            continue;
        }
        UxString name;
        UxString typ;
        Schluessel schluessel;
        bool erstes = true;
        bool ueberspringen = false;
        int vorkommen = 0;
        for (size_t i = 0; i < segmente.size(); ++i) {
            const Segment& s = segmente[i];
            if (s.anzahl < 1)
                continue;
            if (erstes) {
                erstes = false;
                CObjekt::LeseDAORecord2(&rs, liste, s.start, s.anzahl);
                NameUndTyp(liste, s, name, typ);
                if ((keyword == "MULDE" && typ != "MULDE") || (keyword == "RIGOLE" && typ != "RIGOLE")) {
                    ueberspringen = true;
                    break;
                }
                vorkommen = namen.Vorkommen(name);
                continue;
            }
            if (!unter[i] && !fehlt[i]) {
                if (HatTabelle(db, CString(s.name)))
                    unter[i] = std::make_unique<DAOUntertabelle>(db, CString(s.name));
                else
                    fehlt[i] = 1;
            }
            if (fehlt[i])
                continue;
            const int stelle = NurNachName(CString(s.name))
                                   ? StelleDesEigners(pTarveloObjekt, s.name, KleinText(CString(name)), keyword, zeile, vorkommen)
                                   : vorkommen;
            unter[i]->Lese(name, schluessel(typ, s.name), liste, s.start, s.anzahl, stelle);
        }
        if (ueberspringen || !arbeit)
            continue;
        ErzeugeAusSatz(namen, pTarveloObjekt, pKlasse, arbeit.get(), liste, keyword, name, typ, vorkommen);
    }
    rs.Close();
    td.Close();
    return 1;
}
