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

#include <filesystem>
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

// Makes the record of the catchment current by comparing values; the input database is
// not changed (no index is made in it). False when there is none.
bool SucheGebiet(CDaoRecordset& rs, const UxString& gebiet)
{
    if (rs.GetRecordCount() == 0)
        return false;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        COleVariant v = rs.GetFieldValue(kSchluessel);
        if (!v.IsNull() && v.ToString().Trim().CompareNoCase(CString(gebiet).Trim()) == 0)
            return true;
    }
    return false;
}

double AlsZahl(const COleVariant& v)
{
    if (v.IsNull())
        return 0.0;
    COleVariant w = v;
    w.ChangeType(VT_R8);
    return w.dblVal;
}

UxString GebietVon(CTarveloObjekt* model)
{
    return model ? model->cSewsysGebiet : UxString();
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
    bool offen = false;
    try {
        CDaoRecordset rs(db);
        rs.Open(dbOpenTable, CString(cTabelle), dbReadOnly);
        offen = true;
        if (!SucheGebiet(rs, GebietVon(pTarveloObjekt))) {
            Meldung(5133);
            return 0;
        }
        COleVariant einheit = rs.GetFieldValue("Units");
        UxString e(einheit.ToString().Trim());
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
            Meldung(5136);
            return 0;
        }
        int n = pStoffG ? pStoffG->getAnzahlStoffe() : 0;
        std::array<double, MAX_STOFFE> werte = fWert;
        for (int i = 0; i < n && i < MAX_STOFFE; ++i)
            werte[static_cast<size_t>(i)] = AlsZahl(rs.GetFieldValue(CString(pStoffG->getNameKonz(i)))) * faktor * extra;
        fWert = werte;
        cEinheit = e;
        fEinheitFaktor = faktor;
        rs.Close();
    } catch (const CDaoException&) {
        Meldung(offen ? 5134 : 5132);
        return 0;
    }
    return 1;
}

int CStoffG::LeseSewsys(CDaoDatabase* db)
{
    std::vector<UxString> namen;
    bool offen = false;
    try {
        CDaoRecordset rs(db);
        rs.Open(dbOpenTable, "SUBSTANCES", dbReadOnly);
        offen = true;
        if (rs.GetRecordCount() == 0) {
            Meldung(5133);
            return 0;
        }
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            UxString s(rs.GetFieldValue("SUBSTANCES").ToString().Trim());
            if (s != "H2O")
                namen.push_back(s);
        }
        rs.Close();
    } catch (const CDaoException&) {
        Meldung(offen ? 5134 : 5132);
        return 0;
    }
    if (namen.size() > static_cast<size_t>(MAX_STOFFE)) {
        Meldung(5135);
        return 0;
    }
    iAnzahlStoffe = static_cast<int>(namen.size());
    for (size_t i = 0; i < namen.size(); ++i)
        cStoffName[i] = namen[i];

    int ok = 1;
    for (int i : {0, 4, 7, 5, 3, 8, 9, 2, 1, 6}) {
        CStoffSewsysParameterSet& s = cSewsysSet[static_cast<size_t>(i)];
        s.SetBesitzer(this, pTarveloObjekt);
        // The table of each set is fixed by its role.
        s.cTabelle = kTabellen[i];
        if (!s.LeseSewsys(db))
            ok = 0;
    }

    offen = false;
    try {
        CDaoRecordset rs(db);
        rs.Open(dbOpenTable, "CONSTANTS", dbReadOnly);
        offen = true;
        if (!SucheGebiet(rs, pTarveloObjekt ? pTarveloObjekt->cSewsysGebiet : UxString())) {
            Meldung(5133);
            return 0;
        }
        double w[5];
        const char* felder[5] = {"TYRE MATERIAL (tons/year)", "ROAD MATERIAL (tons/year)", "ROAD KM (vehicle_km/year)",
                                 "% of heavy vehicles", "POLLUTANT CONTRIBUTION OF HEAVY VEHICLES"};
        for (int k = 0; k < 5; ++k)
            w[k] = AlsZahl(rs.GetFieldValue(felder[k]));
        fReifenmaterial = w[0];
        fStrassenmaterial = w[1];
        fFahrleistung = w[2];
        fAnteilSchwerverkehr = w[3];
        fBeitragSchwerverkehr = w[4];
        rs.Close();
    } catch (const CDaoException&) {
        Meldung(offen ? 5134 : 5132);
        return 0;
    }
    return ok;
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
