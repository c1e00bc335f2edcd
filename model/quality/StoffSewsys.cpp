// The pollutant-load database: pollutants, source parameter sets and traffic constants, and
// the result file of the sets after a run.
#include "base/UxCSV.h"
#include "base/UxFilename.h"
#include "model/container/TarveloObjekt.h"
#include "model/quality/StoffG.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

void Meldung(UINT id)
{
    AfxMessageBox(Text(id), MB_OK | MB_ICONINFORMATION);
}

const char kSchluessel[] = "Area-Catchment";

const char* const kTabellen[10] = {"WET DEPOSITION", "TYRES",          "ROAD MATERIAL", "EXHAUSTS",
                                   "BRAKE WEAR",     "DRY DEPOSITION", "ZINC SURFACES", "COPPER SURFACES",
                                   "OIL DISCHARGE",  "CATALYST"};

// A field without a value: its record (counted from 1 in the table's order) and its name.
struct Leerstelle {
    long zeile = 0;
    UxString feld;
};

// Thrown by a read that meets a field without a value.
struct OhneWert {};

// Makes the record of the catchment current by comparing values; the input database is
// not changed (no index is made in it). False when there is none; `zeile` is its record.
bool SucheGebiet(CDaoRecordset& rs, const UxString& gebiet, long& zeile)
{
    zeile = 0;
    if (rs.GetRecordCount() == 0)
        return false;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        ++zeile;
        COleVariant v = rs.GetFieldValue(kSchluessel);
        if (!v.IsNull() && v.ToString().Trim().CompareNoCase(CString(gebiet).Trim()) == 0)
            return true;
    }
    return false;
}

// A field left empty is no value: neither the source nor the constants say that it is 0,
// and a missing road length would make the traffic factors infinite. The database is
// refused, naming the record and the field.
COleVariant Wert(CDaoRecordset& rs, const UxString& feld, long zeile, Leerstelle& leer)
{
    COleVariant v = rs.GetFieldValue(CString(feld));
    if (v.IsNull()) {
        leer.zeile = zeile;
        leer.feld = feld;
        throw OhneWert{};
    }
    return v;
}

double AlsZahl(const COleVariant& v)
{
    COleVariant w = v;
    w.ChangeType(VT_R8);
    return w.dblVal;
}

UxString GebietVon(CTarveloObjekt* model)
{
    return model ? model->cSewsysGebiet : UxString();
}

UxString Ersetzt(UINT id, const UxString& a, const UxString& b = UxString(), const UxString& c = UxString())
{
    UxString t = Text(id);
    t.Replace("%1", a);
    t.Replace("%2", b);
    t.Replace("%3", c);
    return t;
}

// Why a table gave nothing.
enum class Grund { keiner, oeffnen, leer, gebiet, lesen, einheit, zuViele, ohneWert };

// The record of one source table for the catchment: its unit and, converted by it, a value
// per pollutant named.
struct Quelle {
    std::array<double, MAX_STOFFE> wert{};
    UxString einheit;
    double faktor = 1e-6;
};

Grund LiesQuelle(CDaoDatabase* db, const UxString& tabelle, const UxString& gebiet,
                 const std::vector<UxString>& stoffe, Quelle& q, Leerstelle& leer)
{
    bool offen = false;
    try {
        CDaoRecordset rs(db);
        rs.Open(dbOpenTable, CString(tabelle), dbReadOnly);
        offen = true;
        long zeile = 0;
        if (!SucheGebiet(rs, gebiet, zeile))
            return Grund::gebiet;
        UxString e(Wert(rs, UxString("Units"), zeile, leer).ToString().Trim());
        double faktor = 0.0;
        double extra = 1.0;
        if (e == "ppm" || e.Left(5) == "ug/km" || e.Left(5) == "ug/m2")
            faktor = 1e-6;
        else if (e.Left(5) == "mg/m2")
            faktor = 0.001;
        else if (e.Left(4) == "g/m2") {
            faktor = 0.001;
            extra = 1000.0;
            e = "mg/m2";
        } else {
            // Values of an unknown unit would enter the loads at an unknown scale.
            q.einheit = e;
            return Grund::einheit;
        }
        for (size_t i = 0; i < stoffe.size() && i < static_cast<size_t>(MAX_STOFFE); ++i)
            q.wert[i] = AlsZahl(Wert(rs, stoffe[i], zeile, leer)) * faktor * extra;
        q.einheit = e;
        q.faktor = faktor;
        rs.Close();
    } catch (const OhneWert&) {
        return Grund::ohneWert;
    } catch (const CDaoException&) {
        return offen ? Grund::lesen : Grund::oeffnen;
    }
    return Grund::keiner;
}

Grund LiesStoffe(CDaoDatabase* db, std::vector<UxString>& namen, Leerstelle& leer)
{
    bool offen = false;
    try {
        CDaoRecordset rs(db);
        rs.Open(dbOpenTable, "SUBSTANCES", dbReadOnly);
        offen = true;
        if (rs.GetRecordCount() == 0)
            return Grund::leer;
        long zeile = 0;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            UxString s(Wert(rs, UxString("SUBSTANCES"), ++zeile, leer).ToString().Trim());
            if (s != "H2O")
                namen.push_back(s);
        }
        rs.Close();
    } catch (const OhneWert&) {
        return Grund::ohneWert;
    } catch (const CDaoException&) {
        return offen ? Grund::lesen : Grund::oeffnen;
    }
    return namen.size() > static_cast<size_t>(MAX_STOFFE) ? Grund::zuViele : Grund::keiner;
}

const char* const kKonstanten[5] = {"TYRE MATERIAL (tons/year)", "ROAD MATERIAL (tons/year)",
                                     "ROAD KM (vehicle_km/year)", "% of heavy vehicles",
                                     "POLLUTANT CONTRIBUTION OF HEAVY VEHICLES"};

Grund LiesKonstanten(CDaoDatabase* db, const UxString& gebiet, std::array<double, 5>& w, Leerstelle& leer)
{
    bool offen = false;
    try {
        CDaoRecordset rs(db);
        rs.Open(dbOpenTable, "CONSTANTS", dbReadOnly);
        offen = true;
        long zeile = 0;
        if (!SucheGebiet(rs, gebiet, zeile))
            return Grund::gebiet;
        for (size_t k = 0; k < w.size(); ++k)
            w[k] = AlsZahl(Wert(rs, UxString(kKonstanten[k]), zeile, leer));
        rs.Close();
    } catch (const OhneWert&) {
        return Grund::ohneWert;
    } catch (const CDaoException&) {
        return offen ? Grund::lesen : Grund::oeffnen;
    }
    return Grund::keiner;
}

// What the user is told of a table that gave nothing; the tables without the catchment are
// told together.
void Melde(Grund g, const UxString& tabelle, const Quelle* q, const Leerstelle& leer, std::vector<UxString>& gruende,
           std::vector<UxString>& ohneGebiet)
{
    switch (g) {
    case Grund::keiner: return;
    case Grund::oeffnen: gruende.push_back(Ersetzt(6038, tabelle)); return;
    case Grund::leer: gruende.push_back(Ersetzt(6039, tabelle)); return;
    case Grund::gebiet: ohneGebiet.push_back(UxString("\"") + tabelle + UxString("\"")); return;
    case Grund::lesen: gruende.push_back(Ersetzt(6040, tabelle)); return;
    case Grund::einheit: gruende.push_back(Ersetzt(6041, tabelle, q ? q->einheit : UxString())); return;
    case Grund::zuViele: gruende.push_back(Ersetzt(6042, tabelle)); return;
    case Grund::ohneWert:
        gruende.push_back(Ersetzt(6044, tabelle, UxString(std::to_string(leer.zeile).c_str()), leer.feld));
        return;
    }
}

} // namespace

void DaoIndexAnlegen(CDaoTableDef* tabelle, const UxString& feld)
{
    for (int i = 0; i < tabelle->GetIndexCount(); ++i) {
        CDaoIndexInfo info;
        tabelle->GetIndexInfo(i, info, AFX_DAO_ALL_INFO);
        for (int k = 0; k < info.m_nFields; ++k)
            if (info.m_pFieldInfos[k].m_strName == CString(feld))
                return;
    }
    CDaoIndexFieldInfo f;
    f.m_strName = CString(feld);
    f.m_bDescending = 1;
    CDaoIndexInfo info;
    info.m_strName = "index";
    info.m_pFieldInfos = &f;
    info.m_nFields = 1;
    tabelle->CreateIndex(info);
}

int CStoffSewsysParameterSet::LeseSewsys(CDaoDatabase* db)
{
    std::vector<UxString> stoffe;
    for (int i = 0; pStoffG && i < pStoffG->getAnzahlStoffe() && i < MAX_STOFFE; ++i)
        stoffe.push_back(pStoffG->getNameKonz(i));
    Quelle q;
    q.wert = fWert;
    Leerstelle leer;
    switch (LiesQuelle(db, cTabelle, GebietVon(pTarveloObjekt), stoffe, q, leer)) {
    case Grund::keiner: break;
    case Grund::gebiet: Meldung(5133); return 0;
    case Grund::einheit: Meldung(5136); return 0;
    case Grund::oeffnen: Meldung(5132); return 0;
    case Grund::ohneWert:
        AfxMessageBox(Ersetzt(6044, cTabelle, UxString(std::to_string(leer.zeile).c_str()), leer.feld),
                      MB_OK | MB_ICONINFORMATION);
        return 0;
    default: Meldung(5134); return 0;
    }
    fWert = q.wert;
    cEinheit = q.einheit;
    fEinheitFaktor = q.faktor;
    return 1;
}

int CStoffG::LeseSewsys(CDaoDatabase* db)
{
    if (!db)
        return 0;
    // Everything is read before anything is taken: a database that lacks a part leaves the
    // definition, the model and the library-wide count as they were, with one message that
    // says what was missing.
    const UxString gebiet = GebietVon(pTarveloObjekt);
    std::vector<UxString> gruende, ohneGebiet;
    std::vector<UxString> namen;
    Leerstelle leer;
    Melde(LiesStoffe(db, namen, leer), UxString("SUBSTANCES"), nullptr, leer, gruende, ohneGebiet);
    std::array<Quelle, 10> quellen;
    std::array<double, 5> konstanten{};
    if (gruende.empty()) {
        for (int i : {0, 4, 7, 5, 3, 8, 9, 2, 1, 6}) {
            Quelle& q = quellen[static_cast<size_t>(i)];
            q.wert = cSewsysSet[static_cast<size_t>(i)].fWert;
            const UxString tabelle(kTabellen[i]);
            Melde(LiesQuelle(db, tabelle, gebiet, namen, q, leer), tabelle, &q, leer, gruende, ohneGebiet);
        }
        Melde(LiesKonstanten(db, gebiet, konstanten, leer), UxString("CONSTANTS"), nullptr, leer, gruende, ohneGebiet);
    }
    if (!gruende.empty() || !ohneGebiet.empty()) {
        if (!ohneGebiet.empty()) {
            UxString liste;
            for (const UxString& t : ohneGebiet)
                liste += (liste.IsEmpty() ? UxString() : UxString(", ")) + t;
            gruende.push_back(Ersetzt(6043, gebiet, liste));
        }
        UxString alle;
        for (const UxString& g : gruende)
            alle += (alle.IsEmpty() ? UxString() : UxString("\n")) + g;
        AfxMessageBox(Ersetzt(6037, UxString(db->GetName()), alle), MB_OK | MB_ICONINFORMATION);
        return 0;
    }

    for (size_t i = 0; i < namen.size(); ++i)
        cStoffName[i] = namen[i];
    // The definition's, the model's and the library-wide count, and every object's arrays.
    SetAnzahlStoffe(static_cast<int>(namen.size()));
    for (size_t i = 0; i < quellen.size(); ++i) {
        CStoffSewsysParameterSet& s = cSewsysSet[i];
        s.SetBesitzer(this, pTarveloObjekt);
        // The table of each set is fixed by its role.
        s.cTabelle = kTabellen[i];
        s.fWert = quellen[i].wert;
        s.cEinheit = quellen[i].einheit;
        s.fEinheitFaktor = quellen[i].faktor;
    }
    fReifenmaterial = konstanten[0];
    fStrassenmaterial = konstanten[1];
    fFahrleistung = konstanten[2];
    fAnteilSchwerverkehr = konstanten[3];
    fBeitragSchwerverkehr = konstanten[4];
    return 1;
}

void CStoffSewsysParameterSet::SchreibeSewsysKopf(UxCSVOutput& out)
{
    out << Text(1148) << Text(1937);
    int n = pStoffG ? pStoffG->getAnzahlStoffe() : 0;
    for (int i = 0; i < n; ++i)
        out << pStoffG->getNameKonz(i);
    out.nextline();
}

void CStoffSewsysParameterSet::SchreibeSewsys(UxCSVOutput& out)
{
    out << sName << Text(1716);
    int n = pStoffG ? pStoffG->getAnzahlStoffe() : 0;
    for (int i = 0; i < n && i < MAX_STOFFE; ++i)
        out << fErgebnis[static_cast<size_t>(i)];
    out.nextline();
}

void CStoffG::SimEnde()
{
    CObjekt::SimEnde();
    if (!CTarveloObjekt::bSewsys || !bSewsysAusgabe || !pTarveloObjekt)
        return;
    // Beside the model file, its name part followed by "_SEWSYS".
    std::filesystem::path p(platform::NativePath(pTarveloObjekt->cDatei.str()));
    p.replace_filename(p.stem().string() + "_SEWSYS.csv");
    UxString datei(CString::FromUtf8(p.string()));
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) {
        UxString frage = UxString("Die Datei ") + datei + UxString(" existiert bereits!\nMöchten Sie die Datei überschreiben?");
        if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        std::filesystem::remove(p, ec);
    }
    try {
        UxCSVOutput out(p.string().c_str(), 1, 1, ' ', 1, ';', platform::DecimalChar());
        cSewsysSet[0].SchreibeSewsysKopf(out);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13})
            cSewsysSet[static_cast<size_t>(i)].SchreibeSewsys(out);
        out.close();
    } catch (UxCSVOutput::Failure&) {
        UxString t = UxString("Fehler beim Schreiben von Datei: ") + datei;
        AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
    }
}
