// The model's exchange with Access databases and dBase tables.
#include "model/container/TarveloObjekt.h"
#include "model/catchment/Gebiet.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Allgemein.h"
#include "model/objects/TextElement.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/Dao.h"
#include "platform/DBDatei.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "model/objects/JaAlleFrage.h"
#include "tests/common/SchreibBedingungen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Writes a model to an Access database or to a directory of dBase tables and reads it back,
// checking what survives, what is replaced and what a refused import leaves alone. Most tests
// export from one model and import into a second one, zweites, whose start values differ so that a
// kept value can be told from a read one. The host number, the decimal character and
// bDAODatabaseExist are globals, which the fixture puts back or resets. The host has to be set
// before the tables are initialised, and each expected message box needs its answer queued before
// the call that shows it.
class ContainerDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        dezimal = platform::DecimalChar();
        iCallingProgramm_g = 6;
        // Called after the host number is set, because the choice of tables depends on the host. A
        // test that changes the host can need to build them again.
        CTarveloObjekt::InitTabellen();
        // Process number and test name make the directory unique, so test processes running side
        // by side do not meet in one place.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-db-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        platform::SetDecimalChar(dezimal);
        // The tests set this to 0 for a new database and to 1 for an existing one; the next test
        // must not inherit the 1.
        bDAODatabaseExist = 0;
        // Removing entries needs write permission on the directory itself, so it is granted again
        // before remove_all.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }

    static std::set<std::string> Tabellen(CDaoDatabase& db)
    {
        std::set<std::string> t;
        for (int i = 0; i < db.GetTableDefCount(); ++i) {
            CDaoTableDefInfo info;
            db.GetTableDefInfo(i, info);
            t.insert(info.m_strName.str());
        }
        return t;
    }
    // Reads the field from the first row of the table. Null becomes an empty string, and a table
    // without rows gives "<no row>", so the two cases cannot be confused in a comparison.
    static std::string Feld(CDaoDatabase& db, const char* tabelle, const char* feld)
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, tabelle);
        if (rs.GetRecordCount() == 0)
            return "<no row>";
        rs.MoveFirst();
        COleVariant v = rs.GetFieldValue(feld);
        return v.IsNull() ? std::string() : v.ToString().str();
    }
    static long Zeilen(CDaoDatabase& db, const char* tabelle)
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, tabelle);
        return rs.GetRecordCount();
    }
    // The tables a list's field list names: its own and its sub-tables.
    static void UnterTabellen(CDBFeldListe* liste, std::set<std::string>& t)
    {
        // Null is accepted because the caller passes null when the model has no design rain.
        if (!liste)
            return;
        // Adds the names of the sub-tables and not the list's own table, which is why the caller
        // starts with a set that already holds the main tables.
        for (const auto& f : *liste)
            if (f->isUntertabelle())
                t.insert(f->GetUntertabelle().str());
    }

    int host = 6;
    char dezimal = '.';
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerDatabase, HostSixExportWritesItsTablesAndARepeatReplacesTheRows)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    ASSERT_GT(model.AbflBildParamUndurchListe->GetCount(), 0);
    CObjekt* abp = model.AbflBildParamUndurchListe->GetHead();
    // The apostrophe tests the quoting: the name is used later to find the object's row in the
    // sub-table.
    UxString quote("Dach O'Hara");
    abp->setName(quote);
    abp->setKommentar(UxString("Kommentar; \"zitiert\""));
    std::string pfad = (dir / "bericht.mdb").string();
    ASSERT_NE(model.pFirmendaten, nullptr);
    ASSERT_NE(model.pProjektdaten, nullptr);
    // Multi-line texts as typed (CR LF) and as read from a CSV file (bare LF).
    model.pProjektdaten->sProjekt = UxString("A\r\nB\r\nC\r\nD");
    model.pProjektdaten->sAuftraggeber = UxString("Ab\nCd");
    model.pProjektdaten->sAnmerkungen = UxString("nur eine Zeile");
    model.pFirmendaten->sFirma = UxString("Planungsb\xFCro\r\nNord");
    // The literal is split because a hex escape takes all the hex digits that follow, and the "e"
    // would become part of it. Before letters such as "r" no split is needed.
    model.pFirmendaten->sStrasse = UxString("Hauptstra\xDF" "e 1");
    model.pFirmendaten->sOrt = UxString("Halle");
    // 23 characters. The field holds 20, so the last three digits are cut and "0345
    // 123456789012345" comes back.
    model.pFirmendaten->sTelefon = UxString("0345 123456789012345678"); // longer than its field
    model.pFirmendaten->sFax = UxString("0345 2");
    model.pFirmendaten->sBearbeiter = UxString("M. Muster");

    {
        CDaoDatabase db;
        db.Create(pfad.c_str());
        // 0 goes with the database just created; the second block opens the same file and sets 1.
        bDAODatabaseExist = 0;
        // No box answer is queued: under host 6 this export ends without a message, while under
        // host 2 the tests expect one for a database.
        EXPECT_EQ(model.SchreibeDAO(&db), 1);
        std::set<std::string> erwartet = {"FIRMA",   "PROJEKT", "REGENSP",    "ABPUND",
                                          "ABPDURCH", "ABFLUSS", "Grafik_Data", "WBILANZ"};
        // and the sub-tables the lists' field lists name
        UnterTabellen(model.AbflBildParamUndurchListe->GetExportFeldListe(2805), erwartet);
        UnterTabellen(model.AbflBildParamDurchListe->GetExportFeldListe(2801), erwartet);
        UnterTabellen(model.AbflussListe->GetExportFeldListe(2802), erwartet);
        UnterTabellen(model.pBemessungsregen ? model.pBemessungsregen->GetDBFeldListe() : nullptr, erwartet);
        std::set<std::string> ist = Tabellen(db);
        // Compared in both directions, so a failure names the table that is missing or the one
        // that is too many.
        for (const std::string& t : ist)
            EXPECT_TRUE(erwartet.count(t)) << "unexpected table " << t;
        for (const std::string& t : erwartet)
            EXPECT_TRUE(ist.count(t)) << "missing table " << t;
        EXPECT_EQ(Zeilen(db, "Grafik_Data"), 3);
        EXPECT_EQ(Zeilen(db, "FIRMA"), 1);
        EXPECT_EQ(Zeilen(db, "PROJEKT"), 1);
        // Each multi-line text in three fields: first line, second line, the rest.
        const std::pair<const char*, std::string> projekt[] = {
            {"Projbez", "A"},   {"PName2", "B"}, {"PName3", "C\r\nD"},          {"AuftraGeb", "Ab"},
            {"AName2", "Cd"},   {"AName3", ""},  {"Anmerk", "nur eine Zeile"}, {"Info2", ""},
            {"Info3", ""}};
        for (const auto& [feld, wert] : projekt)
            EXPECT_EQ(Feld(db, "PROJEKT", feld), wert) << feld;
        const std::pair<const char*, std::string> firma[] = {
            {"Firma", "Planungsb\xFC" "ro"}, {"FName2", "Nord"},          {"FName3", ""},
            {"Strasse", "Hauptstra\xDF" "e 1"}, {"Ort", "Halle"},         {"Telnum", "0345 123456789012345"},
            {"FaxNr", "0345 2"},              {"Bearbeiter", "M. Muster"}};
        for (const auto& [feld, wert] : firma)
            EXPECT_EQ(Feld(db, "FIRMA", feld), wert) << feld;
        EXPECT_EQ(Zeilen(db, "ABPUND"), model.AbflBildParamUndurchListe->GetCount());
        db.Close();
    }
    {
        CDaoDatabase db;
        db.Open(pfad.c_str());
        bDAODatabaseExist = 1;
        // The same model goes into the same file again. Rows that were appended and not replaced
        // would double the counts below.
        EXPECT_EQ(model.SchreibeDAO(&db), 1);
        EXPECT_EQ(Zeilen(db, "Grafik_Data"), 3);
        EXPECT_EQ(Zeilen(db, "ABPUND"), model.AbflBildParamUndurchListe->GetCount()) << "a repeat leaves no duplicates";
        EXPECT_EQ(Zeilen(db, "FIRMA"), 1);
        EXPECT_EQ(Zeilen(db, "PROJEKT"), 1);
        // Both parameter lists write their shared part into ABP, so its rows are the sum of the
        // two lists. The table is tested only when the field lists have led to its creation.
        if (Tabellen(db).count("ABP")) {
            EXPECT_EQ(Zeilen(db, "ABP"), model.AbflBildParamUndurchListe->GetCount() +
                                             model.AbflBildParamDurchListe->GetCount());
        }
        db.Close();
    }
    {
        // The rows come back into a model; the quoted name finds its own sub-table row.
        CTarveloObjekt zweites(nullptr, "Neu", 0.0);
        CDaoDatabase db;
        // Opened shared (0) and read-only (1), which is enough for an import.
        db.Open(pfad.c_str(), 0, 1);
        // Reads one list alone, with the same table number 2805 that its export field list was
        // asked for above.
        EXPECT_EQ(zweites.AbflBildParamUndurchListe->LeseDAO(&db, 2805), 1);
        CObjekt* gelesen = zweites.AbflBildParamUndurchListe->find(quote);
        ASSERT_NE(gelesen, nullptr);
        EXPECT_EQ(gelesen->getKommentar().str(), "Kommentar; \"zitiert\"");
        db.Close();
    }
    {
        // Company and project come back into a fresh model, line breaks as typed.
        CTarveloObjekt zweites(nullptr, "Neu", 0.0);
        ASSERT_NE(zweites.pFirmendaten, nullptr);
        ASSERT_NE(zweites.pProjektdaten, nullptr);
        // An old value in the target, so that the expected name can only come from the database.
        zweites.pFirmendaten->sFirma = UxString("alt");
        CDaoDatabase db;
        db.Open(pfad.c_str(), 0, 1);
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        EXPECT_EQ(zweites.LeseDAO(&db), 1);
        db.Close();
        const CProjektdaten& p = *zweites.pProjektdaten;
        EXPECT_EQ(p.sProjekt.str(), "A\r\nB\r\nC\r\nD");
        // The break went in as a bare line feed and comes back as CR LF, because joining the
        // fields writes its own line break.
        EXPECT_EQ(p.sAuftraggeber.str(), "Ab\r\nCd") << "a bare line feed loses no character";
        EXPECT_EQ(p.sAnmerkungen.str(), "nur eine Zeile");
        const CFirmendaten& f = *zweites.pFirmendaten;
        EXPECT_EQ(f.sFirma.str(), "Planungsb\xFC" "ro\r\nNord");
        EXPECT_EQ(f.sStrasse.str(), "Hauptstra\xDF" "e 1");
        EXPECT_EQ(f.sOrt.str(), "Halle");
        EXPECT_EQ(f.sTelefon.str(), "0345 123456789012345");
        EXPECT_EQ(f.sFax.str(), "0345 2");
        EXPECT_EQ(f.sBearbeiter.str(), "M. Muster");
    }
}

TEST_F(ContainerDatabase, SplitAndJoinOfMultiLineTexts)
{
    struct Fall {
        const char* text;
        const char* zeilen[3];
        const char* zurueck;
    };
    // Each row gives the text, its three parts and the text joined again. With "\r\nX" the first
    // part is empty and the join still writes the break in front of X; three empty parts join to
    // an empty text without stray breaks.
    const Fall faelle[] = {
        {"A\r\nB\r\nC\r\nD", {"A", "B", "C\r\nD"}, "A\r\nB\r\nC\r\nD"},
        {"Ab\nCd", {"Ab", "Cd", ""}, "Ab\r\nCd"},
        {"\nX", {"\nX", "", ""}, "\nX"}, // a leading line feed is no split
        {"\r\nX", {"", "X", ""}, "\r\nX"},
        {"", {"", "", ""}, ""},
    };
    for (const Fall& f : faelle) {
        UxString z[3];
        TeileDreiZeilen(UxString(f.text), z);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(z[i].str(), f.zeilen[i]) << f.text << " line " << i;
        EXPECT_EQ(VerbindeDreiZeilen(z).str(), f.zurueck) << f.text;
    }
    // An empty second line does not swallow the third.
    UxString z[3] = {UxString("Projbez"), UxString(""), UxString("X")};
    // The empty middle part is left out together with its break, so three parts come back as two
    // lines. An empty second line is therefore not restored.
    EXPECT_EQ(VerbindeDreiZeilen(z).str(), "Projbez\r\nX");
}

TEST_F(ContainerDatabase, DBaseCarriesGeneralSettingsCompanyAndProjectBack)
{
    // The general settings have their table in the simulation hosts; host 2 clears the
    // module switches on reading.
    iCallingProgramm_g = 2;
    // SetUp built the tables under host 6, so the table of the general settings has to be built
    // again for host 2.
    CAllgemein::InitTabellen();
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    ASSERT_NE(model.pAllgemein, nullptr);
    CAllgemein& a = *model.pAllgemein;
    model.iZeitschrittMin = 15;
    // The arguments are day, month and year, as the checks after the import show.
    a.datBeginn = UxDate(1, 7, 2001);
    a.datEnde = UxDate(30, 6, 2002);
    a.sRechenlauf = UxString("Lauf 7");
    a.fKAFaktor = 3.5;
    a.bSerienlauf = 1;
    a.sAusgabeDatei = UxString("C:\\erg\\lauf.erg");
    a.fVorlaufzeit = 12.0;
    model.iWBZeitraum = 1;
    model.iAnzGebRS = 3;
    model.iAnzGebVS = 2;
    model.fGebIVD = 2.25;
    model.DrawFL = 0;
    model.DrawSik = 1;
    model.sSewsysNA = UxString("NA1");
    model.cLayer = {UxString("Kataster"), UxString("Luftbild"), UxString("Gew\xE4sser")};
    // The number of layers is kept apart from the vector, so both are set here and both are
    // compared after the import.
    model.iAnzLayer = 3;
    // The fractions .125, .5, .25 and .75 are exact in binary, so a comparison after the trip
    // through the table shows a loss of digits and not mere rounding.
    model.fLeft = 4512345.125;
    model.fRight = 4513345.5;
    model.fBottom = 5712345.25;
    model.fTop = 5713345.75;
    model.pFirmendaten->sFirma = UxString("B\xFC" "ro\r\nS\xFC" "d");
    model.pFirmendaten->sBearbeiter = UxString("K. Beispiel");
    model.pProjektdaten->sProjekt = UxString("Baugebiet\r\nWest");
    model.pProjektdaten->sAnmerkungen = UxString("eins\r\nzwei\r\ndrei\r\nvier");
    // bNatur is shared by all models. Its value is saved here, set to 1 for the export and put
    // back once the import's result has been copied.
    int natur = CTarveloObjekt::bNatur;
    CTarveloObjekt::bNatur = 1;

    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(dir.string().c_str())), 1);
    for (const char* t : {"SIMPARAM.dbf", "FIRMA.dbf", "PROJEKT.dbf"})
        EXPECT_TRUE(std::filesystem::exists(dir / t)) << t;
    {
        DBDatei t(CString((dir / "SIMPARAM.dbf").string().c_str()));
        t.Open(CString((dir / "SIMPARAM.dbf").string().c_str()), 0);
        ASSERT_EQ(t.AnzahlSaetze(), 1u);
        // Records are counted from 1, columns from 0.
        t.DBRead(1);
        // Hides the outer natur, which still holds the saved switch. It starts as false, so only
        // the table can turn it to true.
        bool natur = false;
        t.Get(16, natur); // "Natur", the 17th column
        EXPECT_TRUE(natur) << "the table carries the switch";
        t.Close();
    }

    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    EXPECT_EQ(zweites.LeseDBaseDateien(UxString(dir.string().c_str())), 1);
    // Copied before the switch is restored, since the import writes to the shared member and not
    // to a field of zweites.
    int naturGelesen = CTarveloObjekt::bNatur;
    CTarveloObjekt::bNatur = natur;

    ASSERT_NE(zweites.pAllgemein, nullptr);
    const CAllgemein& b = *zweites.pAllgemein;
    EXPECT_EQ(zweites.iZeitschrittMin, 15);
    EXPECT_EQ(b.datBeginn.day(), 1);
    EXPECT_EQ(b.datBeginn.month(), 7);
    EXPECT_EQ(b.datBeginn.year(), 2001);
    EXPECT_EQ(b.datEnde.day(), 30);
    EXPECT_EQ(b.datEnde.month(), 6);
    EXPECT_EQ(b.datEnde.year(), 2002);
    EXPECT_EQ(b.sRechenlauf.str(), "Lauf 7");
    EXPECT_DOUBLE_EQ(b.fKAFaktor, 3.5);
    EXPECT_EQ(b.bSerienlauf, 1);
    EXPECT_EQ(b.sAusgabeDatei.str(), "C:\\erg\\lauf.erg");
    EXPECT_DOUBLE_EQ(b.fVorlaufzeit, 12.0);
    EXPECT_EQ(zweites.iWBZeitraum, 1);
    EXPECT_EQ(zweites.iAnzGebRS, 3);
    EXPECT_EQ(zweites.iAnzGebVS, 2);
    EXPECT_DOUBLE_EQ(zweites.fGebIVD, 2.25);
    EXPECT_EQ(zweites.DrawFL, 0);
    EXPECT_EQ(zweites.DrawSik, 1);
    EXPECT_EQ(naturGelesen, 0) << "host 2 clears the module switches";
    EXPECT_EQ(zweites.sSewsysNA.str(), "NA1");
    ASSERT_EQ(zweites.iAnzLayer, 3);
    ASSERT_EQ(zweites.cLayer.size(), 3u);
    EXPECT_EQ(zweites.cLayer[2].str(), "Gew\xE4sser");
    EXPECT_DOUBLE_EQ(zweites.fLeft, 4512345.125);
    EXPECT_DOUBLE_EQ(zweites.fRight, 4513345.5);
    EXPECT_DOUBLE_EQ(zweites.fBottom, 5712345.25);
    EXPECT_DOUBLE_EQ(zweites.fTop, 5713345.75);
    EXPECT_EQ(zweites.pFirmendaten->sFirma.str(), "B\xFCro\r\nS\xFC" "d");
    EXPECT_EQ(zweites.pFirmendaten->sBearbeiter.str(), "K. Beispiel");
    EXPECT_EQ(zweites.pProjektdaten->sProjekt.str(), "Baugebiet\r\nWest");
    EXPECT_EQ(zweites.pProjektdaten->sAnmerkungen.str(), "eins\r\nzwei\r\ndrei\r\nvier");
}

TEST_F(ContainerDatabase, DBaseExportWritesPointNumbersAndReadsBack)
{
    // The comma is set to show that the files do not follow it; TearDown puts the old character
    // back.
    platform::SetDecimalChar(',');
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    CObjekt* abp = model.AbflBildParamUndurchListe->GetHead();
    ASSERT_NE(abp, nullptr);
    abp->setKommentar(UxString("Gr\xFCndach-Kommentar"));
    std::string verzeichnis = dir.string();

    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(verzeichnis.c_str())), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "ABPUND.dbf"));
    EXPECT_TRUE(std::filesystem::exists(dir / "JGFAKTOR.dbf"));

    // Main table: base columns first, one record per object.
    DBDatei t(CString((dir / "ABPUND.dbf").string().c_str()));
    t.Open(CString((dir / "ABPUND.dbf").string().c_str()), 0);
    EXPECT_EQ(t.AnzahlSaetze(), static_cast<unsigned long>(model.AbflBildParamUndurchListe->GetCount()));
    t.DBRead(1);
    CString s;
    // Column 1 is the second one and holds the name.
    t.Get(1, s);
    EXPECT_EQ(s.str(), abp->getName().str());
    t.Close();

    // Numbers in the files use the point whatever the program's decimal character.
    std::ifstream in(dir / "JGFAKTOR.dbf", std::ios::binary);
    std::stringstream inhalt;
    inhalt << in.rdbuf();
    EXPECT_NE(inhalt.str().find('.'), std::string::npos);
    // The export must not leave the program's own decimal character changed, whatever it uses
    // while writing.
    EXPECT_EQ(platform::DecimalChar(), ',');

    // A second export replaces the sub-table files instead of appending to them.
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    // Lets the second export replace the existing files without asking about each one.
    model.bAlleUeberschreiben = 1;
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(verzeichnis.c_str())), 1);
    if (std::filesystem::exists(dir / "ABP.dbf")) {
        DBDatei abpDatei(CString((dir / "ABP.dbf").string().c_str()));
        abpDatei.Open(CString((dir / "ABP.dbf").string().c_str()), 0);
        EXPECT_EQ(abpDatei.AnzahlSaetze(), static_cast<unsigned long>(model.AbflBildParamUndurchListe->GetCount() +
                                                                      model.AbflBildParamDurchListe->GetCount()));
        abpDatei.Close();
    }

    // The tables read back into another model reproduce the objects.
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    CObjekt* ziel = zweites.AbflBildParamUndurchListe->find(abp->getName());
    ASSERT_NE(ziel, nullptr);
    // The target already has an object of this name. Its comment is changed first, so the expected
    // text must come from the file.
    ziel->setKommentar(UxString("anders"));
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    EXPECT_EQ(zweites.LeseDBaseDateien(UxString(verzeichnis.c_str())), 1);
    CObjekt* gelesen = zweites.AbflBildParamUndurchListe->find(abp->getName());
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->getKommentar().str(), "Gr\xFCndach-Kommentar");
    // Equal counts show that a row whose name is known updates its object and does not add a
    // second one.
    EXPECT_EQ(zweites.AbflBildParamUndurchListe->GetCount(), model.AbflBildParamUndurchListe->GetCount());
}

// The overwrite questions of a dBase set written over an older one: a table the user keeps
// stays as it was while the others are replaced, and a cancel at any question leaves every old
// table as it was, also those whose question was answered yes before.
std::vector<std::string> gefragt;
// Parts of a question's text that choose its answer; null switches the choice off. They keep their
// values between calls, so the test resets them itself.
const char* abbrechenBei = nullptr;
const char* behaltenBei = nullptr;
// Takes the place of the dialog that asks before a table is overwritten. It records each question,
// looks for the cancel text first and for the keep text second, and answers yes to the rest.
int FrageNachDatei(const CString& frage, CWnd*)
{
    gefragt.push_back(frage.str());
    if (abbrechenBei && frage.str().find(abbrechenBei) != std::string::npos) return IDABBRECHEN;
    if (behaltenBei && frage.str().find(behaltenBei) != std::string::npos) return IDNEIN;
    return IDJA;
}

TEST_F(ContainerDatabase, AnOldSetKeepsTheTablesTheUserKeeps)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    const UxString verzeichnis(dir.string().c_str());
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(verzeichnis), 1);
    // Snapshot of the directory by file name. Comparing it later shows changed contents as well as
    // files added or removed.
    const auto alt = testhilfe::Stand(dir);
    ASSERT_TRUE(alt.count("FIRMA.dbf") && alt.count("PROJEKT.dbf"));
    // Both records change, so a table written again differs from its old file and one that was
    // kept does not.
    model.pFirmendaten->sFirma = UxString("Anders GmbH");
    model.pProjektdaten->sProjekt = UxString("Anderes Projekt");
    // The previous function is kept and put back at the end, because the question hook is global.
    const JaAlleFrageFunktion vorher = SetJaAlleFrage(&FrageNachDatei);

    // Yes to the firm's table, cancel at the project's, which comes after it.
    gefragt.clear();
    abbrechenBei = "PROJEKT.dbf";
    EXPECT_EQ(model.SchreibeDBaseDateien(verzeichnis), 0);
    // Includes FIRMA.dbf, for which the answer was yes. A yes may therefore not change an old
    // table for good until the last question has been answered.
    EXPECT_EQ(testhilfe::Stand(dir), alt);
    ASSERT_FALSE(gefragt.empty());
    // The cancelled question is the last one recorded: nothing more is asked after a cancel.
    EXPECT_NE(gefragt.back().find("PROJEKT.dbf"), std::string::npos) << gefragt.back();
    EXPECT_TRUE(std::any_of(gefragt.begin(), gefragt.end(), [](const std::string& f) {
        return f.find("FIRMA.dbf") != std::string::npos;
    })) << "the firm's table was asked for before";

    // No to the project's table: it stays, the firm's is the new one.
    gefragt.clear();
    abbrechenBei = nullptr;
    behaltenBei = "PROJEKT.dbf";
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    EXPECT_EQ(model.SchreibeDBaseDateien(verzeichnis), 1);
    const auto neu = testhilfe::Stand(dir);
    // The kept table is compared by its contents, not just by its presence. The firm's table must
    // differ, or the export would have written nothing.
    EXPECT_EQ(neu.at("PROJEKT.dbf"), alt.at("PROJEKT.dbf"));
    EXPECT_NE(neu.at("FIRMA.dbf"), alt.at("FIRMA.dbf"));
    EXPECT_EQ(neu.size(), alt.size()) << "nothing was left beside the tables";
    behaltenBei = nullptr;
    SetJaAlleFrage(vorher);
}

TEST_F(ContainerDatabase, CleanUpStopsAtALockedFile)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    UxString verzeichnis(dir.string().c_str());
    EXPECT_EQ(model.DBFLoeschen(verzeichnis), 1) << "nothing to remove, nothing shown";

    for (const char* n : {"FIRMA.dbf", "GEBIET.dbf", "AUSLASS.dbf"})
        std::ofstream(dir / n) << "x";
    // On POSIX systems a file's own read-only mode does not prevent its removal; the directory's
    // mode decides that. The refusal expected below therefore has to come from a test of the file
    // itself.
    std::filesystem::permissions(dir / "GEBIET.dbf", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    ui.QueueMessageBoxAnswer(IDOK, "GEBIET.dbf verweigert!");
    // The run goes FIRMA, GEBIET, AUSLASS. It ends at the locked file and does not bring back what
    // it has already removed.
    EXPECT_EQ(model.DBFLoeschen(verzeichnis), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "FIRMA.dbf"));
    EXPECT_TRUE(std::filesystem::exists(dir / "AUSLASS.dbf")) << "later files stay";
}

TEST_F(ContainerDatabase, DBaseImportReadsTheTablesInItsOwnOrder)
{
    // The import takes the areas before the catchments and the cisterns before the other
    // facilities, whatever order the export wrote them in. A set without the table of places,
    // which would restore the writer's order, leaves the objects in the order they were read.
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    // Created in exactly the reverse of the order expected after the import, so an import that
    // kept the writer's order would give the opposite list.
    new CGruendach(&model, UxString("T-Dach"));
    new CSchachtVersickerung(&model, UxString("T-Schacht"));
    new CFlaechenVersickerung(&model, UxString("T-FLV"));
    new CBrauchwasserSpeicher(&model, UxString("T-Zisterne"));
    new CGebiet(&model, UxString("T-Gebiet"));
    new CMRFlaeche(&model, UxString("T-Flaeche"));
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(dir.string().c_str())), 1);
    ASSERT_TRUE(std::filesystem::remove(dir / "KOOROBJEKT.dbf"));

    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(zweites.LeseDBaseDateien(UxString(dir.string().c_str())), 1);
    std::vector<std::string> reihenfolge;
    for (CObjekt* o : *zweites.Objektliste)
        if (o->getName().str().rfind("T-", 0) == 0)
            reihenfolge.push_back(o->getName().str());
    EXPECT_EQ(reihenfolge, (std::vector<std::string>{"T-Flaeche", "T-Gebiet", "T-Zisterne", "T-FLV", "T-Schacht",
                                                     "T-Dach"}));
}

// A swale's row in a sub-table of the database is its first row of its name (in any case) that
// is of its kind or of none; rows of another kind under its name, and later rows, are passed
// over, and the rows' order is not the main table's.
TEST_F(ContainerDatabase, ASubTableRowIsTheFirstOfItsOwnersNameAndKindInAnyOrder)
{
    iCallingProgramm_g = 2;
    // Built again because the seepage sub-table is needed as host 2 defines it, while SetUp
    // prepared host 6.
    CTarveloObjekt::InitTabellen();
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    for (const char* name : {"Mulde A", "Mulde B"}) {
        auto* m = new CMulde(&model, UxString(name));
        m->Init2();
    }
    model.InitBestand();
    const std::string pfad = (dir / "modell.sqlite").string();
    {
        CDaoDatabase db;
        db.Create(pfad.c_str());
        bDAODatabaseExist = 0;
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
        ASSERT_EQ(model.SchreibeDAO(&db), 1);
        // The seepage sub-table written anew from the first swale's row: kf is kept in 1e-6 m/s.
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, "SICKERBK");
        ASSERT_EQ(rs.GetRecordCount(), 2);
        rs.MoveFirst();
        // Keeps all the fields of one genuine row. The new rows start from this copy, so they
        // differ just in kind, name and kf.
        std::vector<COleVariant> vorlage;
        for (short i = 0; i < rs.GetFieldCount(); ++i) vorlage.push_back(rs.GetFieldValue(i));
        while (rs.GetRecordCount() > 0) {
            // After a deletion there is no valid current row, so the cursor is placed anew each
            // time.
            rs.MoveFirst();
            rs.Delete();
        }
        const struct {
            const char* typ;
            const char* name;
            double kf;
        } zeilen[] = {{"RIGOLE", "Mulde A", 99.0}, {"MULDE", "mulde b", 44.0}, {nullptr, "Mulde A", 33.0}, {"MULDE", "Mulde A", 77.0}};
        // For Mulde A the row with 99 is of another kind and is passed over, 33 has no kind and is
        // taken, and 77 comes too late. For Mulde B "mulde b" with 44 matches although the case
        // differs and it stands before A's row.
        for (const auto& z : zeilen) {
            rs.AddNew();
            for (short i = 0; i < rs.GetFieldCount(); ++i) rs.SetFieldValue(i, vorlage[static_cast<size_t>(i)]);
            // An empty variant leaves the field without a value, which makes the row one of no
            // kind. This has to follow the copying above, which would otherwise put the template's
            // kind back.
            rs.SetFieldValue("Typ", z.typ ? COleVariant(CString(z.typ)) : COleVariant());
            rs.SetFieldValue("Name", COleVariant(CString(z.name)));
            rs.SetFieldValue("KfWert", COleVariant(z.kf));
            rs.Update();
        }
        rs.Close();
        db.Close();
    }
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    CDaoDatabase db;
    db.Open(pfad.c_str(), 0, 1);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(zweites.LeseDAO(&db), 1);
    db.Close();
    auto* a = dynamic_cast<CMulde*>(zweites.MuldeListe->find(UxString("Mulde A")));
    auto* b = dynamic_cast<CMulde*>(zweites.MuldeListe->find(UxString("Mulde B")));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // 33 in the table, in units of 1e-6, becomes 33e-6 in the model.
    EXPECT_DOUBLE_EQ(a->fKfWert, 33e-6) << "the first row of its name and of no kind";
    EXPECT_DOUBLE_EQ(b->fKfWert, 44e-6) << "its name in another case";
}

TEST_F(ContainerDatabase, MissingTableStopsTheImportAndKeepsTheModel)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(dir.string().c_str())), 1);
    // Contrast with KOOROBJEKT.dbf, whose absence the import accepts: this table is required.
    std::filesystem::remove(dir / "ABPDURCH.dbf");

    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    CObjekt* abp = zweites.AbflBildParamUndurchListe->GetHead();
    // ABPUND.dbf is present and holds a row for this object. If the import applied tables one by
    // one, this comment could be lost before the missing file is noticed.
    abp->setKommentar(UxString("bleibt"));
    int vorher = zweites.Objektliste->GetCount();
    ui.QueueMessageBoxAnswer(IDOK, "ABPDURCH.dbf konnte nicht gefunden werden!");
    // The one queued answer belongs to the error; a message that the import is finished would be
    // an unexpected box.
    EXPECT_EQ(zweites.LeseDBaseDateien(UxString(dir.string().c_str())), 0);
    EXPECT_EQ(abp->getKommentar().str(), "bleibt");
    EXPECT_EQ(zweites.Objektliste->GetCount(), vorher);
}

} // namespace

namespace {

// The time step is multiplied into seconds and steps per run: a table's step out of range
// is a read error that names the file and the row, and the model keeps its settings.
TEST_F(ContainerDatabase, ATimeStepOutOfRangeIsRefusedWithItsFileAndRow)
{
    iCallingProgramm_g = 2;
    struct Fall {
        int schritt;
        bool gut;
    } faelle[] = {{0, true}, {1440, true}, {1441, false}, {-1, false}, {32767, false}};
    for (const Fall& f : faelle) {
        for (const bool dbase : {true, false}) {
            SCOPED_TRACE(std::to_string(f.schritt) + (dbase ? " dBase" : " Access"));
            ui.ClearCalls();
            // Each case has its own folder, so an export does not meet the files of the case
            // before and ask about overwriting them.
            const std::filesystem::path ordner = dir / (std::to_string(f.schritt) + (dbase ? "-dbf" : "-dao"));
            std::filesystem::create_directories(ordner);
            const std::string db = (ordner / "modell.sqlite").string();
            {
                CTarveloObjekt model(nullptr, "Neu", 0.0);
                // The export writes the value as it is, even out of range; the refusal belongs to
                // the reading side.
                model.iZeitschrittMin = f.schritt;
                model.pAllgemein->sRechenlauf = UxString("Lauf B");
                ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
                if (dbase) {
                    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(ordner.string().c_str())), 1);
                } else {
                    CDaoDatabase d;
                    d.Create(db.c_str());
                    bDAODatabaseExist = 0;
                    ASSERT_EQ(model.SchreibeDAO(&d), 1);
                    d.Close();
                }
            }
            // Drops the box of the export, so that the import's box is the only one counted below.
            ui.ClearCalls();
            CTarveloObjekt zweites(nullptr, "Neu", 0.0);
            // Values that differ from the written ones. If the step is refused, both must remain,
            // which shows that the whole record is turned down and not just the one field.
            zweites.iZeitschrittMin = 15;
            zweites.pAllgemein->sRechenlauf = UxString("Lauf A");
            // The table's keyword means nothing to the user: the record's kind and name stand beside it.
            const std::string wer = "Simulationsparameter \x84Simulationsparameter\x93";
            // A dBase table is a file of its own, so its path is enough. In a database the path is
            // the same for all tables, so the table's name is added in the brackets.
            const std::string datei =
                dbase ? (ordner / "SIMPARAM.dbf").string() + " (" + wer + ")" : db + " (SIMPARAM, " + wer + ")";
            if (f.gut)
                ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
            if (!f.gut)
                ui.QueueMessageBoxAnswer(IDOK, datei + " in Zeile 1\nIntervall: " + std::to_string(f.schritt));
            int ok = 0;
            if (dbase) {
                ok = zweites.LeseDBaseDateien(UxString(ordner.string().c_str()));
            } else {
                CDaoDatabase d;
                d.Open(db.c_str(), 0, 1);
                ok = zweites.LeseDAO(&d);
                d.Close();
            }
            // Checked inside the loop as well as in TearDown, so that a missing box is reported
            // with the trace of its case.
            EXPECT_EQ(ui.PendingAnswers(), 0);
            EXPECT_EQ(ok, f.gut ? 1 : 0);
            EXPECT_EQ(zweites.iZeitschrittMin, f.gut ? f.schritt : 15);
            EXPECT_EQ(zweites.pAllgemein->sRechenlauf.str(), f.gut ? "Lauf B" : "Lauf A");
            if (!f.gut) {
                const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
                ASSERT_EQ(boxen.size(), 1u);
                // Found at position 0, so the message has to begin with this text.
                EXPECT_EQ(boxen[0].text.str().rfind("Fehler beim Lesen von Datei: ", 0), 0u) << boxen[0].text.str();
            }
        }
    }
}

TEST_F(ContainerDatabase, ARowOfAnUnknownKindIsRefusedWithItsNameAndKeyword)
{
    // The water-balance rows of host 6 name an element kind by a keyword; one that no reader
    // knows is refused with the row's own name beside the keyword, and the model stays.
    const std::string pfad = (dir / "modell.mdb").string();
    {
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        auto* m = new CMulde(&model, UxString("Mulde1"));
        m->Neu();
        CDaoDatabase db;
        db.Create(pfad.c_str());
        // The file was created just now, so the export has to treat its tables as new.
        bDAODatabaseExist = 0;
        ASSERT_EQ(model.SchreibeDAO(&db), 1);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, "ABFLUSS");
        long zeile = 0, gefunden = 0;
        // Walks the rows and counts from 1, the way the error message counts them. The position is
        // looked up because other elements have rows in this table too.
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            ++zeile;
            if (rs.GetFieldValue("Name").ToString().str() == "Mulde1") {
                // Edit() opens the current row for changes and Update() stores it. Without both
                // calls the new keyword would not reach the table.
                rs.Edit();
                rs.SetFieldValue("Typ", "JAHRGNG");
                rs.Update();
                gefunden = zeile;
            }
        }
        rs.Close();
        db.Close();
        ASSERT_GT(gefunden, 0);
        // Queued inside this block, where the row number found above is still known; the import
        // that shows the box follows after it.
        ui.QueueMessageBoxAnswer(IDOK, "(ABFLUSS) in Zeile " + std::to_string(gefunden) +
                                           ": \x84Mulde1\x93 (JAHRGNG)");
    }
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    // Taken before the import, because a new model may already contain flow elements of its own.
    const int vorher = zweites.AbflussListe->GetCount();
    CDaoDatabase db;
    db.Open(pfad.c_str(), 0, 1);
    EXPECT_EQ(zweites.LeseDAO(&db), 0);
    db.Close();
    EXPECT_EQ(zweites.AbflussListe->GetCount(), vorher) << "the model is left as it was";
    // Not even the refused row's element may be left behind under its name.
    EXPECT_EQ(zweites.AbflussListe->find(UxString("Mulde1")), nullptr);
}

} // namespace
