/*
 * Builds small object lists with invented tables, lets SchreibeListenBericht write them as RTF
 * into a temporary folder and checks the text that comes out. CBerichtObjekt supplies predictable
 * cell texts and records requests for its single list. A test calls Tabellen, then Tabelle for the
 * tables it needs, then Liste, because the list is built on the column data made before it.
 * Geschrieben closes the file and returns what the report added, and Zeilen splits that into rows
 * and cells. The chapter and section counters live in the CRtfFile, so tests preset them to see
 * them counted on or restarted.
 */
#include "model/objects/ListenBericht.h"

#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "RtfTestSupport.h"

#include <map>
#include <regex>
#include <utility>
#include <vector>

using rtftest::Count;
using rtftest::GroupsBalanced;
using rtftest::ReadAll;

namespace {

// An object with fixed table texts "<name>/<column>", a type code and a table it shows
// object by object.
class CBerichtObjekt : public CObjekt {
public:
    CBerichtObjekt(const char* name, int typ = TYP_OBJEKT, int becken = 0) : becken_(becken)
    {
        sName = name;
        iTyp = typ;
    }
    UxString GetTabellenText(int tabelle, int spalte) override
    {
        // Asks with count first because operator[] would insert an empty text for a missing key.
        // Without an entry, column 2 of "Dach" gives "Dach/2", whatever the table.
        if (texte.count({tabelle, spalte})) return texte[{tabelle, spalte}];
        UxString s;
        s.Format("%s/%d", sName.c_str(), spalte);
        return s;
    }
    // The initial -1 matches no table, so the object appears as an ordinary row until a test names
    // the table to be shown object by object.
    int GetEinzelAnzeige(int tabelle) override { return tabelle == einzelTabelle ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        aktiveEinzel.push_back(tabelle);
        return nullptr;
    }
    int isBecken() override { return becken_; }

    std::map<std::pair<int, int>, UxString> texte;
    int einzelTabelle = -1;
    std::vector<int> aktiveEinzel;

private:
    int becken_;
};

// One column as a test describes it: ausrichtung is 0 for left, 1 for right and 2 for centred,
// breite counts in relation to the other shown columns, and anzeigen 0 hides the column.
struct Spalte {
    const char* titel;
    const char* einheit;
    int breite;
    int ausrichtung;
    int anzeigen;
};

class ObjectsListenBericht : public rtftest::TempFolder {
protected:
    void SetUp() override
    {
        // The base class has to run first, since dir is used right after it.
        rtftest::TempFolder::SetUp();
        name = (dir / "liste.rtf").string().c_str();
        datei = std::make_unique<CRtfFile>(name);
        ASSERT_EQ(datei->OeffneDatei(), 1);
        // The opened file already begins with the prolog, whose text is kept as a fixture; its
        // length tells Geschrieben where the report starts.
        prologLaenge = ReadAll(KALVENA_FIXTURES "/objects/rtf_prolog.rtf").size();
        kopfZelle.nTyp = 1;
        kopfZelle.nSchatten = 1;
        // The settings hold pointers to the fixture's own records, so a test can see what the
        // report leaves in wertZelle.
        einstellungen.pKopfZelle = &kopfZelle;
        einstellungen.pWertZelle = &wertZelle;
    }
    std::string Geschrieben()
    {
        // Closing completes the file, and the 6 bytes at its end are cut off together with the
        // prolog, so a report that wrote nothing gives an empty string. The check allows a call
        // after the file was closed.
        if (datei->IsOpen()) datei->SchliesseDatei();
        std::string all = ReadAll(name.str());
        return all.substr(prologLaenge, all.size() - prologLaenge - 6);
    }
    // A list of "Objekte" (string 8017) whose tables are named "Daten" (string 7000).
    void Tabellen(int anzahl)
    {
        // Tables start without columns until Tabelle fills them. Call this before Liste, which
        // hands info to the new list.
        info = std::make_unique<CListenInfo>(anzahl, 4052, 4052, 8017, 1, 1);
        for (int t = 0; t < anzahl; ++t) info->InitTabellenFelder(t, 0, 7000, 0, 1);
    }
    void Tabelle(int t, int typ, int bericht, const std::vector<Spalte>& spalten)
    {
        // Sets the number of columns before Feld is used on them. With bericht 0 the table is left
        // out of the report; typ can tie it to a switch in the settings, as typ 3 does with
        // bWasserbilanz.
        info->InitTabellenFelder(t, static_cast<int>(spalten.size()), 7000, typ, bericht);
        for (size_t c = 0; c < spalten.size(); ++c) {
            for (CTabellenInfo* ti : {info->GetTabellenInfo(t), info->GetBerichtInfo(t)}) {
                CFeldInfo& f = ti->Feld(static_cast<int>(c));
                f.sTitel = spalten[c].titel;
                f.sEinheit = spalten[c].einheit;
                f.iBreite = spalten[c].breite;
                f.iAusrichtung = spalten[c].ausrichtung;
            }
            // The report shows what the screen shows.
            info->GetTabellenInfo(t)->Feld(static_cast<int>(c)).bAnzeigen = spalten[c].anzeigen;
            // With the opposite value here, a report that read this flag instead of the screen's
            // would show the wrong columns and fail the tests.
            info->GetBerichtInfo(t)->Feld(static_cast<int>(c)).bAnzeigen = !spalten[c].anzeigen;
        }
    }
    // Replaces the list of an earlier call, so a reference obtained before must not be used any
    // more. The objects belong to the test and are handed over by address.
    CObjektListe& Liste(std::vector<CBerichtObjekt*> objekte)
    {
        liste = std::make_unique<CObjektListe>(nullptr, "TestListe", info.get(), nullptr);
        for (CBerichtObjekt* o : objekte) liste->AddTail(o);
        return *liste;
    }
    // Rows of the written tables: each a list of cell texts.
    static std::vector<std::vector<std::string>> Zeilen(const std::string& rtf)
    {
        // Starts with one open row, and a row mark opens the next, so one row is left over at the
        // end and dropped. Text without a table gives no rows.
        std::vector<std::vector<std::string>> zeilen(1);
        // The first alternative matches a cell, the second the end of a row. Group 1 takes up
        // formatting words such as \fs16 and \cf0, and group 2 is the bare text before the
        // alignment word, without a closing \b0.
        std::regex zelle("\\\\pard\\\\intbl ((?:\\\\(?!cell|pard|row)[a-z]+[0-9]*\\n?)*) ?(.*?)(?:\\\\b0\\n)?\\\\q[lcr]\\\\cell|\\\\pard\\\\intbl\\\\row");
        for (std::sregex_iterator it(rtf.begin(), rtf.end(), zelle), end; it != end; ++it) {
            if ((*it)[0].str() == "\\pard\\intbl\\row")
                zeilen.emplace_back();
            else
                zeilen.back().push_back((*it)[2]);
        }
        zeilen.pop_back();
        return zeilen;
    }

    platform::ScopedFakeUi ui;
    UxString name;
    std::unique_ptr<CRtfFile> datei;
    size_t prologLaenge = 0;
    SZellAttribute kopfZelle, wertZelle;
    SListenBerichtEinstellungen einstellungen;
    std::unique_ptr<CListenInfo> info;
    std::unique_ptr<CObjektListe> liste;
};

// The umlaut and the raised 2 are single bytes, e4 and b2, which the report must write as \'e4 and
// \'b2. The literal is split after \xe4 because the following c is a hex digit and would be drawn
// into the escape.
const std::vector<Spalte> vierSpalten = {
    {"Name", "", 100, 0, 1}, {"Fl\xe4" "che", "[m\xb2]", 100, 1, 1}, {"Typ", "", 100, 2, 1}, {"Datei", "", 100, 0, 1}};

TEST_F(ObjectsListenBericht, EmptyListWritesItsChapterOnlyWhenEmptyTablesAreSwitchedOn)
{
    Tabellen(1);
    Tabelle(0, 0, 1, vierSpalten);
    CObjektListe& l = Liste({});
    // From 2 the counter must stay put while the switch is off and go to 3 when it is on. The
    // result differs as well, 0 against 1.
    datei->m_nKapitel = 2;

    einstellungen.bLeereTabellen = 0;
    EXPECT_EQ(SchreibeListenBericht(l, datei.get(), einstellungen), 0);
    EXPECT_EQ(datei->m_nKapitel, 2);

    einstellungen.bLeereTabellen = 1;
    EXPECT_EQ(SchreibeListenBericht(l, datei.get(), einstellungen), 1);
    EXPECT_EQ(datei->m_nKapitel, 3);
    std::string rtf = Geschrieben();
    EXPECT_EQ(Count(rtf, "{\\*\\bkmkstart"), 1) << "nothing was written while the switch was off";
    EXPECT_NE(rtf.find("}3. Objekte{\\*\\bkmkend"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\rtf1\\ansi \\f0\n\\fs20\n\\cf0\nKeine Objekte vorhanden.}\n\\par\n"), std::string::npos) << rtf;
    EXPECT_EQ(Count(rtf, "\\trowd"), 0);
}

// The result is 1 although nothing is written, unlike the 0 for an empty list with its switch off.
// Table 1 is made active beforehand to show that the function leaves that choice as it found it.
TEST_F(ObjectsListenBericht, ListWithoutReportedTableWritesNothing)
{
    Tabellen(2);
    Tabelle(0, 0, 0, vierSpalten);
    Tabelle(1, 0, 0, vierSpalten);
    CBerichtObjekt a("A");
    CObjektListe& l = Liste({&a});
    l.SetAktiveTabelle(1u, 1);
    EXPECT_EQ(SchreibeListenBericht(l, datei.get(), einstellungen), 1);
    EXPECT_EQ(l.GetAktiveTabelle(), 1);
    EXPECT_EQ(datei->m_nKapitel, 0);
    EXPECT_EQ(Geschrieben(), "");
}

TEST_F(ObjectsListenBericht, TableHasHeaderRowsAndARowPerObject)
{
    Tabellen(1);
    Tabelle(0, 0, 1, vierSpalten);
    CBerichtObjekt a("Dach"), b("Hof"), c("Stra\xdf" "e");
    // A backslash begins a control word in RTF; the path is expected with forward slashes.
    c.texte[{0, 3}] = "C:\\Daten\\regen.csv";
    CObjektListe& l = Liste({&a, &b, &c});
    ASSERT_EQ(SchreibeListenBericht(l, datei.get(), einstellungen), 1);
    std::string rtf = Geschrieben();
    EXPECT_EQ(Count(rtf, "{\\*\\bkmkstart"), 1) << "one table: no section heading";
    EXPECT_NE(rtf.find("}1. Objekte{\\*\\bkmkend"), std::string::npos);
    auto zeilen = Zeilen(rtf);
    ASSERT_EQ(zeilen.size(), 5u) << rtf;
    EXPECT_EQ(zeilen[0], (std::vector<std::string>{"Name", "Fl\\'e4che", "Typ", "Datei"}));
    EXPECT_EQ(zeilen[1], (std::vector<std::string>{"", "[m\\'b2]", "", ""}));
    EXPECT_EQ(zeilen[2], (std::vector<std::string>{"Dach/0", "Dach/1", "Dach/2", "Dach/3"}));
    EXPECT_EQ(zeilen[4], (std::vector<std::string>{"Stra\\'dfe/0", "Stra\\'dfe/1", "Stra\\'dfe/2", "C:/Daten/regen.csv"}));
    // Titles and units make two header rows, and three objects follow: 5 rows of 4 columns give 20
    // cell borders, and 2 * 4 = 8 cells belong to the header.
    EXPECT_EQ(Count(rtf, "\\trhdr"), 2);
    EXPECT_EQ(Count(rtf, "\\cellx"), 20);
    // Header cells take the model's header record, value cells the value record with the
    // column's alignment: text left, numbers right, centred.
    EXPECT_EQ(Count(rtf, "\\b\n"), 8);
    EXPECT_EQ(Count(rtf, "\\clshdng1000"), 8);
    EXPECT_NE(rtf.find("Dach/0\\ql\\cell\\pard\\intbl \\fs16\n\\cf0\\f0\nDach/1\\qr\\cell\\pard\\intbl \\fs16\n\\cf0\\f0\nDach/2\\qc"),
              std::string::npos);
    EXPECT_EQ(wertZelle.nAusrichtung, 0) << "the record keeps the alignment of the last column";
    EXPECT_TRUE(GroupsBalanced(rtf));
}

TEST_F(ObjectsListenBericht, HiddenColumnsAreLeftOutAndWidthsAreRelative)
{
    Tabellen(1);
    Tabelle(0, 0, 1, {{"A", "", 10, 0, 1}, {"B", "", 20, 0, 0}, {"C", "", 30, 1, 1}});
    CBerichtObjekt a("X");
    CObjektListe& l = Liste({&a});
    ASSERT_EQ(SchreibeListenBericht(l, datei.get(), einstellungen), 1);
    std::string rtf = Geschrieben();
    auto zeilen = Zeilen(rtf);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], (std::vector<std::string>{"A", "C"}));
    // GetSpaltenInfo maps a shown position to the table's column. B is hidden, so position 1
    // stands for column 2 and the text is X/2, not X/1.
    EXPECT_EQ(zeilen[2], (std::vector<std::string>{"X/0", "X/2"}));
    EXPECT_NE(rtf.find("X/2\\qr\\cell"), std::string::npos);
    // Shown widths 10 and 30: average 20, relative 50 and 150, weights 1.5 and 2.5.
    EXPECT_EQ(l.GetBerichtInfo(0)->GetSpaltenInfo()[1], 2);
    // The borders agree with a total of 9355: 9355 * 1.5 / 4 = 3508.1 and 9355 * 2.5 / 4 = 5846.9.
    // Widths are cut to integers before they are added, so the last border is 3508 + 5846 = 9354.
    EXPECT_NE(rtf.find("\\cellx3508"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx9354"), std::string::npos);

    // Widths 10, 20 and 30 all shown: 50, 100 and 150.
    Tabelle(0, 0, 1, {{"A", "", 10, 0, 1}, {"B", "", 20, 0, 1}, {"C", "", 30, 1, 1}});
    CRtfFile zweite(name);
    // Geschrieben has closed the first file of this name, but it still exists, so opening it again
    // asks a question. The answer must be queued before OeffneDatei.
    ui.QueueMessageBoxAnswer(IDYES);
    ASSERT_EQ(zweite.OeffneDatei(), 1);
    SchreibeListenBericht(Liste({&a}), &zweite, einstellungen);
    zweite.SchliesseDatei();
    std::string rtf2 = ReadAll(name.str());
    // Weights 1.5, 2 and 2.5 out of 6 give widths of 2338, 3118 and 3897, hence borders at 2338,
    // 5456 and 9353. The last one differs from the 9354 above through rounding down three widths
    // instead of two.
    EXPECT_NE(rtf2.find("\\cellx2338"), std::string::npos);
    EXPECT_NE(rtf2.find("\\cellx5456"), std::string::npos);
    EXPECT_NE(rtf2.find("\\cellx9353"), std::string::npos);
}

// Tables 0 and 1 get no heading and use up no number, so tables 2, 3 and 4 become 5.1 to 5.3.
// Table 4 keeps its heading although none of its columns is shown.
TEST_F(ObjectsListenBericht, SectionsAreNumberedOverTheTablesWritten)
{
    Tabellen(5);
    Tabelle(0, 3, 1, vierSpalten); // water balance, switched off
    Tabelle(1, 0, 0, vierSpalten); // not reported
    Tabelle(2, 0, 1, vierSpalten);
    Tabelle(3, 7, 1, vierSpalten); // storage events, switched on
    Tabelle(4, 0, 1, {{"leer", "", 100, 0, 0}}); // nothing shown
    einstellungen.bWasserbilanz = 0;
    CBerichtObjekt a("A");
    CObjektListe& l = Liste({&a});
    l.SetAktiveTabelle(1u, 1);
    datei->m_nKapitel = 4;
    // The leftover 9 shows that sections start again with a new chapter: three headings leave the
    // counter at 3.
    datei->m_nAbschnitt = 9;
    ASSERT_EQ(SchreibeListenBericht(l, datei.get(), einstellungen), 1);
    EXPECT_EQ(l.GetAktiveTabelle(), 1);
    EXPECT_EQ(datei->m_nKapitel, 5);
    EXPECT_EQ(datei->m_nAbschnitt, 3);
    std::string rtf = Geschrieben();
    // Captures the heading text between the start and the end of its bookmark.
    std::regex kopf("bkm[0-9]+\\}([^{]*)\\{\\\\\\*\\\\bkmkend");
    std::vector<std::string> koepfe;
    for (std::sregex_iterator it(rtf.begin(), rtf.end(), kopf), end; it != end; ++it) koepfe.push_back((*it)[1]);
    EXPECT_EQ(koepfe, (std::vector<std::string>{"5. Objekte", "5.1 Daten", "5.2 Daten", "5.3 Daten"}));
    EXPECT_EQ(Zeilen(rtf).size(), 6u) << "two tables of three rows; none for the table without shown columns";
    EXPECT_TRUE(GroupsBalanced(rtf));
}

TEST_F(ObjectsListenBericht, TablesShownObjectByObjectLetTheObjectsWriteTheirBalances)
{
    Tabellen(2);
    Tabelle(0, 0, 1, vierSpalten);
    Tabelle(1, 0, 1, vierSpalten);
    // Z has its own type and is a basin as well, yet gets Zisterne, so the type goes before
    // isBecken. B gets Becken through isBecken, F and G share Abfluss, and X fits no case and is
    // passed over.
    CBerichtObjekt zisterne("Z", TYP_ZISTERNE, 1), becken("B", 8410, 1), flaeche("F", TYP_ANGESCHLOSSENE_FLAECHE),
        gebiet("G", TYP_EINZUGSGEBIET), regen("R", TYP_REGENSCHREIBER), anderes("X", 8440);
    std::vector<CBerichtObjekt*> alle = {&zisterne, &becken, &flaeche, &gebiet, &regen, &anderes};
    for (CBerichtObjekt* o : alle) o->einzelTabelle = 1;
    CObjektListe& l = Liste(alle);
    datei->m_nUnterAbschnitt = 7;
    std::vector<std::pair<std::string, EBilanz>> aufrufe;
    // Notes name and kind in the order of the calls and writes nothing into the file, so the row
    // count at the end comes from table 0 alone.
    BilanzSchreiber bilanzen = [&](CObjekt* o, EBilanz art, CRtfFile* d, int t) {
        EXPECT_EQ(d, datei.get());
        EXPECT_EQ(t, 1);
        aufrufe.emplace_back(o->getName().str(), art);
    };
    ASSERT_EQ(SchreibeListenBericht(l, datei.get(), einstellungen, bilanzen), 1);
    EXPECT_EQ(datei->m_nUnterAbschnitt, 0);
    EXPECT_EQ(aufrufe, (std::vector<std::pair<std::string, EBilanz>>{
                           {"Z", EBilanz::Zisterne}, {"B", EBilanz::Becken}, {"F", EBilanz::Abfluss},
                           {"G", EBilanz::Abfluss}, {"R", EBilanz::Regen}}));
    // The object is asked once, for table 1. X, which has no balance, is not asked at all.
    EXPECT_EQ(zisterne.aktiveEinzel, std::vector<int>{1});
    EXPECT_TRUE(anderes.aktiveEinzel.empty());
    std::string rtf = Geschrieben();
    // Two header rows and six objects make the 8 rows.
    EXPECT_EQ(Zeilen(rtf).size(), 8u) << "table 0 as a table, table 1 by the objects";
}

} // namespace
