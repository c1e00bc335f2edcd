// The bill of quantities going out as CSV and as a GAEB file, and coming back in.
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "TestProgramm.h"
#include "designdialogs/LvAustausch.h"
#include "designdialogs/PelvarDocBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "platform/FakeUiServices.h"
#include "platform/GaebReader.h"
#include "platform/ui/FileDialog.h"
#include "tests/common/Dezimal.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

std::string Words(std::size_t length)
{
    std::string text;
    for (int i = 0; text.size() < length; ++i) {
        if (!text.empty()) text += ' ';
        text += std::string(static_cast<std::size_t>(2 + i % 7), static_cast<char>('a' + i % 26));
    }
    text.resize(length);
    while (text.back() == ' ') text.back() = 'z';
    return text;
}

const std::string kLangText200 = Words(200);

// Everything of a bill record that the CSV carries.
std::string Beschreibe(CObjekt* o)
{
    auto* t = dynamic_cast<CMassenTextTitel*>(o);
    if (!t) return "kein Satz";
    std::ostringstream s;
    s << t->GetRuntimeClass()->m_lpszClassName << " " << t->iTitel << "," << t->iPos << " [" << t->getName().c_str()
      << "]";
    if (auto* a = dynamic_cast<CMassenTextAllg*>(t))
        s << " [" << a->strLangtext.c_str() << "] [" << a->strEinheit.c_str() << "] " << a->fBerechnet << " "
          << a->fGewaehlt << " " << a->bBerechnet;
    return s.str();
}

std::vector<std::string> Bill(CObjektListe* liste)
{
    std::vector<std::string> r;
    for (CObjekt* o : *liste) r.push_back(Beschreibe(o));
    return r;
}

CMassenTextAllg* Item(CMassenTextAllg* a, const char* einheit, const std::string& lang, double berechnet, double gewaehlt)
{
    a->SetUnit(UxString(einheit));
    a->strLangtext = UxString(lang.c_str());
    a->fBerechnet = berechnet;
    a->fGewaehlt = gewaehlt;
    a->bBerechnet = 1;
    return a;
}

// Two titles and one record of each item class; texts with the characters the CSV and the
// GAEB records must carry through.
void FuelleBill(CTarveloObjekt* model)
{
    model->MassenTextListe->LoescheListe();
    new CMassenTextTitel(model, 1, 1, -1, UxString("Erdarbeiten"));
    Item(new CMassenTextAllg(model, 0, 1, 1, UxString("Baugrube ausheben")), "[m³]", "A\r\n\r\nB", 12.5, 13.25);
    new CMassenTextTitel(model, 1, 2, -1, UxString("Schächte und Rinnen"));
    Item(new CMassenTextAllg(model, 0, 2, 15, UxString("Boden; \"lösen\"")), "[Stck.]",
         "Komma, Unterstrich_ und ,_ und ,\\ ende;\r\n" + kLangText200, 4, 5);
    Item(new CMassenTextFormteil(model, 2, 2, 16, UxString("Bogen")), "[m²]", "Bogen aus PP", 0, 2.5);
    Item(new CMassenTextSchacht(model, 3, 2, 17, UxString("Schacht")), "[h]", "Fertigteilschacht DN 1000", 1, 2);
}

std::string Lies(const std::string& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Zeilen(const std::string& text)
{
    std::vector<std::string> r;
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        r.push_back(z);
    }
    return r;
}

std::string Verbunden(const std::vector<std::string>& zeilen)
{
    std::string r;
    for (const auto& z : zeilen) r += (r.empty() ? "" : " ") + z;
    return r;
}

class BillExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner = fs::temp_directory_path() / ("kalvena-lv-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        doc.OnNewDocument();
        ASSERT_NE(doc.GetTarveloObjekt(), nullptr);
        FuelleBill(doc.GetTarveloObjekt());
    }
    void TearDown() override
    {
        CFileDialog::SetAnswer({});
        fs::remove_all(ordner);
    }
    std::string datei(const char* name) const { return (ordner / name).string(); }
    std::vector<std::string> Inhalt() const
    {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(ordner)) r.push_back(e.path().filename().string());
        return r;
    }
    ScopedFakeUi ui;
    CPelvarDoc doc;
    fs::path ordner;
};

} // namespace

TEST_F(BillExchange, CsvLinesAndTheirRoundTripThroughTheLibraryImport)
{
    CObjektListe* lv = doc.GetTarveloObjekt()->MassenTextListe;
    const auto vorher = Bill(lv);
    ASSERT_EQ(vorher.size(), 6u);
    for (bool geaendert : {true, false}) {
        doc.SetModifiedFlag(geaendert);
        ASSERT_TRUE(doc.ExportLvCsv(CString(datei("lv.csv").c_str())));
        // Nothing was saved: the flag stays.
        EXPECT_EQ(doc.IsModified(), geaendert);
    }
    const auto zeilen = Zeilen(Lies(datei("lv.csv")));
    ASSERT_EQ(zeilen.size(), 7u);
    // The header names every column the lines carry: the class first, the six columns of
    // the bill's layout, then what stands behind them.
    EXPECT_EQ(zeilen[0], "Typ;Position;Kurztitel;Langtext;Einheit;Berechnet;Gew\xe4hlt;Berechnet ja/nein;Positionsart;"
                         "Auswahl 1;Auswahl 2;Auswahl 3;Auswahl 4;ohne Drossel;Anschluss 1;Anschluss 2;Anschluss 3;"
                         "Anschluss 4;Anschluss 5;Anschluss 6;Anschluss 7;Anschluss 8;Anschluss 9;"
                         "Anschluss Transportrohr;");
    EXPECT_EQ(zeilen[1], "CMassenTextTitel;1;Erdarbeiten;");
    EXPECT_EQ(zeilen[2].rfind("CMassenTextAllg;1,1;Baugrube ausheben;A,_,_B;[m\xb3];", 0), 0u) << zeilen[2];
    EXPECT_EQ(zeilen[4].rfind("CMassenTextAllg;2,15;\"Boden; \"\"l\xf6sen\"\"\";", 0), 0u) << zeilen[4];
    for (const auto& z : zeilen) EXPECT_EQ(z.back(), ';') << z;

    // The library's import reads back the same records in the same order.
    CPelvarDocBasis basis;
    basis.OnNewDocument();
    ASSERT_TRUE(basis.ImportLvCsv(CString(datei("lv.csv").c_str())));
    EXPECT_EQ(Bill(basis.GetTarveloObjekt()->MassenTextListe), vorher);

    // A bill without an item, empty or with a title alone, is not written: the user is told.
    lv->LoescheListe();
    for (bool mitTitel : {false, true}) {
        if (mitTitel) new CMassenTextTitel(doc.GetTarveloObjekt(), 43, 1, -1, UxString("Erdarbeiten"));
        for (const char* name : {"leer.csv", "leer.d81"}) {
            ui.QueueMessageBoxAnswer(IDOK, "keine Position");
            const CString ziel(datei(name).c_str());
            EXPECT_FALSE(std::string(name) == "leer.csv" ? doc.ExportLvCsv(ziel) : doc.ExportLvGaeb(ziel)) << name;
            EXPECT_FALSE(fs::exists(datei(name))) << name;
        }
    }
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// A bill CSV written before its header named every column (six names over lines of the
// class, the number, the texts, the quantities and the flag) reads back whole.
TEST_F(BillExchange, AnOldCsvWithTheSixColumnHeaderReadsBack)
{
    const std::string datei = this->datei("alt.csv");
    std::ofstream(datei, std::ios::binary) << "Position;Kurztitel;Langtext;Einheit;Berechnet;Gew\xe4hlt;\r\n"
                                              "CMassenTextTitel;1;Erdarbeiten;\r\n"
                                              "CMassenTextAllg;1,1;Baugrube ausheben;A,_B;[m\xb3];  12,50;  13,25;1;\r\n"
                                              "CMassenTextSchacht;1,2;Schacht;;[Stck.];    0;    2;0;\r\n";
    CPelvarDocBasis basis;
    basis.OnNewDocument();
    ASSERT_TRUE(basis.ImportLvCsv(CString(datei.c_str())));
    EXPECT_EQ(Bill(basis.GetTarveloObjekt()->MassenTextListe),
              (std::vector<std::string>{"CMassenTextTitel 1,-1 [Erdarbeiten]",
                                        "CMassenTextAllg 1,1 [Baugrube ausheben] [A\r\nB] [[m\xb3]] 12.5 13.25 1",
                                        "CMassenTextSchacht 1,2 [Schacht] [] [[Stck.]] 0 2 0"}));
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// The fields of a CSV line, a separator inside quotes kept in its field.
std::vector<std::string> Felder(const std::string& zeile)
{
    std::vector<std::string> f(1);
    bool zitat = false;
    for (char c : zeile) {
        if (c == '"') zitat = !zitat;
        if (c == ';' && !zitat) f.emplace_back();
        else f.back() += c;
    }
    return f;
}

// The bill as written, and as a file of the six-column header whose lines end after the
// flag (a title line after its name).
std::vector<std::pair<const char*, std::string>> BeideKoepfe(const std::string& geschrieben)
{
    std::string alt = "Position;Kurztitel;Langtext;Einheit;Berechnet;Gew\xe4hlt;\r\n";
    const auto zeilen = Zeilen(geschrieben);
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const auto f = Felder(zeilen[i]);
        const std::size_t n = f[0] == "CMassenTextTitel" ? 3 : 8;
        for (std::size_t k = 0; k < n; ++k) alt += f[k] + ";";
        alt += "\r\n";
    }
    return {{"every column named", geschrieben}, {"six-column header", alt}};
}

} // namespace

// A bill file cut behind any byte: where the cut falls behind a line end, the file holds
// whole records and is read as the bill of those (a header alone holds no bill and is
// refused); anywhere else the cut line is refused by its number, and the bill stays.
TEST_F(BillExchange, EveryCutOfAWrittenBillIsRefusedAtItsLineOrReadsAsTheRecordsBeforeIt)
{
    const std::vector<std::string> vorher = Bill(doc.GetTarveloObjekt()->MassenTextListe);
    ASSERT_TRUE(doc.ExportLvCsv(CString(datei("lv.csv").c_str())));
    CPelvarDocBasis basis;
    basis.OnNewDocument();
    FuelleBill(basis.GetTarveloObjekt());
    for (const auto& [was, ganz] : BeideKoepfe(Lies(datei("lv.csv")))) {
        SCOPED_TRACE(was);
        ASSERT_EQ(Zeilen(ganz).size(), vorher.size() + 1);
        for (std::size_t n = 1; n < ganz.size(); ++n) {
            const std::string teil = ganz.substr(0, n);
            SCOPED_TRACE("cut behind byte " + std::to_string(n) + ": ..." + teil.substr(teil.size() - std::min<std::size_t>(teil.size(), 12)));
            std::ofstream(datei("teil.csv"), std::ios::binary | std::ios::trunc) << teil;
            const long zeilen = std::count(teil.begin(), teil.end(), '\n');
            const bool ganzeZeilen = teil.back() == '\n';
            if (ganzeZeilen && zeilen > 1) {
                ASSERT_TRUE(basis.ImportLvCsv(CString(datei("teil.csv").c_str())));
                EXPECT_EQ(Bill(basis.GetTarveloObjekt()->MassenTextListe),
                          std::vector<std::string>(vorher.begin(), vorher.begin() + (zeilen - 1)));
                FuelleBill(basis.GetTarveloObjekt());
                continue;
            }
            ui.QueueMessageBoxAnswer(IDOK, ganzeZeilen ? "teil.csv" : "teil.csv in Zeile " + std::to_string(zeilen + 1));
            EXPECT_FALSE(basis.ImportLvCsv(CString(datei("teil.csv").c_str())));
            EXPECT_EQ(ui.PendingAnswers(), 0);
            EXPECT_EQ(Bill(basis.GetTarveloObjekt()->MassenTextListe), vorher);
        }
    }
    EXPECT_TRUE(ui.Failures().empty());
}

// A record that lacks fields, in a whole file, is refused by its line under either header, and
// the bill stays. Under the header that names every column each line carries its class's.
TEST_F(BillExchange, ARecordLackingFieldsIsRefusedNamingItsLineAndTheBillStays)
{
    const std::string neu = "Typ;Position;Kurztitel;Langtext;Einheit;Berechnet;Gew\xe4hlt;Berechnet ja/nein;"
                            "Positionsart;Auswahl 1;Auswahl 2;Auswahl 3;Auswahl 4;\r\n";
    const std::string alt = "Position;Kurztitel;Langtext;Einheit;Berechnet;Gew\xe4hlt;\r\n";
    const std::string titel = "CMassenTextTitel;1;Erdarbeiten;\r\n";
    const std::string allg = "CMassenTextAllg;1,1;Aushub;A;[m\xb3];  1,00;  2,00;1;";
    const std::string danach = "CMassenTextAllg;1,2;Abfuhr;B;[m\xb3];  1,00;  2,00;1;\r\n";
    struct Fall {
        const char* was;
        std::string text;
    };
    const Fall faelle[] = {
        {"an item without its kind", neu + titel + allg + "\r\n" + danach},
        {"a moulded part with two of its selections", neu + titel + "CMassenTextFormteil;1,1;Bogen;;[Stck.];  1;  1;1;2;DN 200;45\xb0;\r\n" + danach},
        {"an item without its flag, old header", alt + titel + "CMassenTextAllg;1,1;Aushub;A;[m\xb3];  1,00;  2,00;\r\n" + danach},
        {"a title without its name", alt + titel + "CMassenTextTitel;2;\r\n" + danach},
        {"a moulded part with a kind and no selection, old header", alt + titel + "CMassenTextFormteil;1,1;Bogen;;[Stck.];  1;  1;1;2;\r\n" + danach},
        {"a name with a zero byte", alt + titel + std::string("CMassenTextAllg;1,1;Aus\0hub;A;[m\xb3];  1,00;  2,00;1;\r\n", 53) + danach},
    };
    CPelvarDocBasis basis;
    basis.OnNewDocument();
    FuelleBill(basis.GetTarveloObjekt());
    const std::vector<std::string> vorher = Bill(basis.GetTarveloObjekt()->MassenTextListe);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::ofstream(datei("fehlt.csv"), std::ios::binary | std::ios::trunc) << f.text;
        ui.QueueMessageBoxAnswer(IDOK, "fehlt.csv in Zeile 3");
        EXPECT_FALSE(basis.ImportLvCsv(CString(datei("fehlt.csv").c_str())));
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(Bill(basis.GetTarveloObjekt()->MassenTextListe), vorher);
    }
    // The same lines whole are read; so is an item of the old layout that ends after its flag
    // and one of the new that carries its kind, each with an empty line before the next.
    for (const std::string& text : {alt + titel + allg + "\r\n\r\n" + danach, neu + titel + allg + "0;\r\n;;\r\n" + danach.substr(0, danach.size() - 2) + "0;\r\n"}) {
        std::ofstream(datei("ganz.csv"), std::ios::binary | std::ios::trunc) << text;
        ASSERT_TRUE(basis.ImportLvCsv(CString(datei("ganz.csv").c_str()))) << text;
        EXPECT_EQ(Bill(basis.GetTarveloObjekt()->MassenTextListe),
                  (std::vector<std::string>{"CMassenTextTitel 1,-1 [Erdarbeiten]", "CMassenTextAllg 1,1 [Aushub] [A] [[m\xb3]] 1 2 1",
                                            "CMassenTextAllg 1,2 [Abfuhr] [B] [[m\xb3]] 1 2 1"}));
        FuelleBill(basis.GetTarveloObjekt());
    }
    EXPECT_TRUE(ui.Failures().empty());
}

// The CSV of the bill writes its quantities with the program's decimal character and its
// item numbers as title and position joined by a comma, whichever the decimal character; the
// library's import reads both back.
TEST_F(BillExchange, TheCsvRoundTripHoldsUnderEitherDecimalCharacter)
{
    const auto vorher = Bill(doc.GetTarveloObjekt()->MassenTextListe);
    for (const char dezimal : {',', '.'}) {
        SCOPED_TRACE(std::string("decimal character ") + dezimal);
        testhilfe::Dezimal zeichen(dezimal);
        ASSERT_TRUE(doc.ExportLvCsv(CString(datei("lv.csv").c_str())));
        const auto zeilen = Zeilen(Lies(datei("lv.csv")));
        ASSERT_EQ(zeilen.size(), 7u);
        const std::string d = std::string("[") + dezimal + "]";
        EXPECT_TRUE(std::regex_search(zeilen[2], std::regex("^CMassenTextAllg;1,1;.*; *12" + d + "50; *13" + d + "25;1;")))
            << zeilen[2];
        EXPECT_EQ(zeilen[5].rfind("CMassenTextFormteil;2,16;", 0), 0u) << zeilen[5];

        CPelvarDocBasis basis;
        basis.OnNewDocument();
        ASSERT_TRUE(basis.ImportLvCsv(CString(datei("lv.csv").c_str())));
        EXPECT_EQ(Bill(basis.GetTarveloObjekt()->MassenTextListe), vorher);
    }
}

TEST(BillExchangeUnits, UnitsAsGaebPositionsHoldThem)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"[m²]", "m2"}, {"[m³]", "m3"}, {"[Stck.]", "Stck"}, {"[h]", "h"}, {"", ""}, {"[Stunden]", "Stun"}};
    for (auto [einheit, gaeb] : faelle) EXPECT_EQ(GaebEinheit(CString(einheit)), CString(gaeb)) << einheit;
}

TEST_F(BillExchange, GaebFileReadsBackWithItsNumbersUnitsAndTexts)
{
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.ExportLvGaeb(CString(datei("lv.d81").c_str())));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"lv.d81"});

    platform::GaebReader leser;
    ASSERT_TRUE(leser.Open(datei("lv.d81").c_str())) << leser.Error();
    platform::GaebHeader kopf;
    ASSERT_TRUE(leser.ReadHeader(kopf));
    std::vector<platform::GaebRecord> saetze;
    for (platform::GaebRecord s; leser.NextRecord(s);) saetze.push_back(s);

    // Every record of the bill, in its order: number, short text, quantity, unit, long text.
    CObjektListe* lv = doc.GetTarveloObjekt()->MassenTextListe;
    ASSERT_EQ(saetze.size(), static_cast<std::size_t>(lv->GetCount()));
    std::size_t i = 0;
    for (CObjekt* o : *lv) {
        auto* t = dynamic_cast<CMassenTextTitel*>(o);
        const auto& s = saetze[i++];
        SCOPED_TRACE(Beschreibe(t));
        char nummer[16];
        if (t->iPos == -1) std::snprintf(nummer, sizeof nummer, "%02d", t->iTitel);
        else std::snprintf(nummer, sizeof nummer, "%02d%04d", t->iTitel, t->iPos);
        EXPECT_EQ(s.itemNumber, nummer);
        // Fixed columns keep no trailing blanks.
        std::string kurz = t->getName().c_str();
        while (!kurz.empty() && kurz.back() == ' ') kurz.pop_back();
        EXPECT_EQ(Verbunden(s.shortText), kurz);
        auto* a = dynamic_cast<CMassenTextAllg*>(t);
        EXPECT_EQ(s.kind, a ? platform::GaebPositionRecord : platform::GaebTitleRecord);
        if (!a) continue;
        EXPECT_DOUBLE_EQ(s.quantity, a->fGewaehlt);
        EXPECT_EQ(s.unit, std::string(GaebEinheit(a->strEinheit).c_str()));
        std::vector<std::string> lang;
        for (const auto& z : Zeilen(a->strLangtext.c_str()))
            if (!z.empty()) lang.push_back(z);
        EXPECT_EQ(Verbunden(s.longText), Verbunden(lang));
        for (const auto& z : s.longText) EXPECT_LE(z.size(), 70u);
    }
    // A, an empty line and B are the two lines A and B; 200 characters take several lines.
    EXPECT_EQ(saetze[1].longText, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(saetze[1].unit, "m3");
    EXPECT_EQ(saetze[3].itemNumber, "020015");
    EXPECT_EQ(saetze[3].unit, "Stck");
    EXPECT_GE(saetze[3].longText.size(), 4u);

    // Read by their columns: the record of position 15 of title 2.
    std::string position;
    for (const auto& z : Zeilen(Lies(datei("lv.d81")))) {
        EXPECT_EQ(z.size(), 80u) << z;
        if (z.rfind("21020015", 0) == 0) position = z;
    }
    ASSERT_FALSE(position.empty());
    EXPECT_EQ(position.substr(23, 15), "00000005000Stck");
}

// What a tender needs beyond the items: the project the bill belongs to, and the connections
// counted on a shaft's page.
TEST_F(BillExchange, TheGaebFileNamesTheProjectAndTheConnectionsOfAShaft)
{
    CTarveloObjekt* m = doc.GetTarveloObjekt();
    ASSERT_NE(m->pProjektdaten, nullptr);
    m->pProjektdaten->sProjekt = UxString("Wohnhaus M\xfcller\r\nGarten");
    new CMassenTextTitel(m, 1, 3, -1, UxString("Sch\xe4" "chte"));
    // A shaft of the user's own: no template takes its counts.
    auto* eigen = new CMassenTextSchacht(m, 43, 3, 1, UxString("Schacht DN 400"), 1881u);
    Item(eigen, "[Stck.]", "Schacht aus PE", 1, 1);
    eigen->iAnschluss[0] = 2; // Pelvar PE DN 200
    eigen->iAnschluss[3] = 1; // KORTUSA PE DN 150
    // An object shaft whose template takes them.
    auto* objekt = new CMassenTextSchacht(m, 11, 3, 2, UxString("Objektschacht DN 500"), 1881u);
    Item(objekt, "[Stck.]", "", 1, 1);
    objekt->strLangtextVorlage = UxString("Objektschacht, Anschl\xfcsse %2 und %3");
    objekt->iAnschluss[0] = 2;
    objekt->iAnschluss[1] = 1;
    objekt->SetLangText();

    ASSERT_TRUE(doc.ExportLvGaeb(CString(datei("lv.d81").c_str())));
    platform::GaebReader leser;
    ASSERT_TRUE(leser.Open(datei("lv.d81").c_str())) << leser.Error();
    platform::GaebHeader kopf;
    ASSERT_TRUE(leser.ReadHeader(kopf));
    EXPECT_EQ(kopf.project, "Wohnhaus M\xfcller, Garten");
    std::map<std::string, std::vector<std::string>> lang;
    for (platform::GaebRecord s; leser.NextRecord(s);) lang[s.itemNumber] = s.longText;
    EXPECT_EQ(lang["030001"], (std::vector<std::string>{"Schacht aus PE", "Anschluss: 2 Stck. Pelvar PE DN 200",
                                                        "Anschluss: 1 Stck. KORTUSA PE DN 150"}));
    EXPECT_EQ(lang["030002"], std::vector<std::string>{"Objektschacht, Anschl\xfcsse 2 und 1"});
    // The records themselves keep their texts.
    EXPECT_EQ(eigen->strLangtext, UxString("Schacht aus PE"));

    // A model without a project designation writes no record for it.
    m->pProjektdaten->sProjekt = UxString();
    ASSERT_TRUE(doc.ExportLvGaeb(CString(datei("ohne.d81").c_str())));
    const auto zeilen = Zeilen(Lies(datei("ohne.d81")));
    ASSERT_GE(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1].substr(0, 2), "11");
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
}

// A position nobody gave a long text, whether the standard bill or the user made it, has none:
// no placeholder goes into the table, the bill CSV or the GAEB file as if it were the text.
TEST_F(BillExchange, APositionWithoutALongTextWritesNone)
{
    CTarveloObjekt* m = doc.GetTarveloObjekt();
    m->MassenTextListe->LoescheListe();
    {
        // The standard bill, as the take-off makes it; no template file lies beside the model.
        const int host = iCallingProgramm_g;
        iCallingProgramm_g = 3;
        m->pMassenErmittlung->Neu();
        iCallingProgramm_g = host;
    }
    // The user's own records, as the tree makes them.
    new CMassenTextTitel(m, 43, 9, -1, UxString("Eigenes"));
    new CMassenTextAllg(m, 43, 9, 1, UxString("Position 1"));
    new CMassenTextFormteil(m, 43, 9, 2, UxString("Formteil 1"), 1881u, UxString(), UxString(), UxString(), UxString());
    new CMassenTextSchacht(m, 43, 9, 3, UxString("Schacht 1"), 1881u);
    int posten = 0;
    for (CObjekt* o : *m->MassenTextListe)
        if (auto* a = dynamic_cast<CMassenTextAllg*>(o)) {
            ++posten;
            EXPECT_EQ(a->strLangtext, UxString()) << Beschreibe(a);
            EXPECT_EQ(a->GetTabellenText(0, 5).Trim(), UxString()) << Beschreibe(a);
        }
    ASSERT_GT(posten, 4);

    ASSERT_TRUE(doc.ExportLvGaeb(CString(datei("lv.d81").c_str())));
    platform::GaebReader leser;
    ASSERT_TRUE(leser.Open(datei("lv.d81").c_str())) << leser.Error();
    platform::GaebHeader kopf;
    ASSERT_TRUE(leser.ReadHeader(kopf));
    int saetze = 0;
    for (platform::GaebRecord s; leser.NextRecord(s);) {
        ++saetze;
        for (const auto& z : s.longText) EXPECT_EQ(z.find("Unbekannt"), std::string::npos) << s.itemNumber << ": " << z;
    }
    EXPECT_EQ(saetze, m->MassenTextListe->GetCount());
    ASSERT_TRUE(doc.ExportLvCsv(CString(datei("lv.csv").c_str())));
    EXPECT_EQ(Lies(datei("lv.csv")).find("Unbekannt"), std::string::npos);
}

TEST_F(BillExchange, CommandsProposeTheirNamesAndExtensions)
{
    UxFilename plan(datei("Plan.qxd").c_str());
    doc.SetPathName(plan);
    std::vector<std::pair<CString, CString>> gefragt;
    CFileDialog::SetAnswer([&](const CFileDialog& d) {
        gefragt.emplace_back(d.InitialName(), d.DefaultExt());
        return CString(datei(d.DefaultExt() == CString("csv") ? "aus.csv" : "aus.d81").c_str());
    });
    doc.OnCmdMsg(ID_DATEI_EXPORT_LV_CSV, nullptr);
    doc.OnCmdMsg(ID_DATEI_EXPORT_LV_GAEB, nullptr);
    ASSERT_EQ(gefragt.size(), 2u);
    EXPECT_EQ(gefragt[0].first, CString(datei("Plan_LV.csv").c_str()));
    EXPECT_EQ(gefragt[0].second, CString("csv"));
    EXPECT_EQ(gefragt[1].first, CString(datei("Plan.d81").c_str()));
    EXPECT_EQ(gefragt[1].second, CString("d81"));
    EXPECT_TRUE(fs::exists(datei("aus.csv")));
    EXPECT_TRUE(fs::exists(datei("aus.d81")));

    // The read goes through the file and leaves the bill as it was.
    const auto vorher = Bill(doc.GetTarveloObjekt()->MassenTextListe);
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(datei("aus.d81").c_str()); });
    doc.OnCmdMsg(ID_DATEI_IMPORT_LV_GAEB, nullptr);
    EXPECT_EQ(Bill(doc.GetTarveloObjekt()->MassenTextListe), vorher);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    ui.QueueMessageBoxAnswer(IDOK, "fehlt.d81");
    EXPECT_FALSE(doc.ImportLvGaeb(CString(datei("fehlt.d81").c_str())));
    // A file that is there but no bill says what is wrong with it.
    std::ofstream(datei("brief.d81"), std::ios::binary) << "Lieber Kunde,\r\n";
    ui.QueueMessageBoxAnswer(IDOK, "keine GAEB-Datei");
    EXPECT_FALSE(doc.ImportLvGaeb(CString(datei("brief.d81").c_str())));
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(BillExchange, AGaebExportThatFailsSaysWhyAndLeavesTheOldFile)
{
    std::ofstream(datei("lv.d81"), std::ios::binary) << "alt";
    // Title 100 has no place in the two digits of the title number.
    new CMassenTextTitel(doc.GetTarveloObjekt(), 1, 100, -1, UxString("Zu weit"));
    ui.QueueMessageBoxAnswer(IDOK, "\"100\"");
    EXPECT_FALSE(doc.ExportLvGaeb(CString(datei("lv.d81").c_str())));
    EXPECT_EQ(Lies(datei("lv.d81")), "alt");
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"lv.d81"});

    // A folder that is not there: said, not passed over.
    ui.QueueMessageBoxAnswer(IDOK, "fehlt/lv.d81");
    EXPECT_FALSE(doc.ExportLvGaeb(CString(datei("fehlt/lv.d81").c_str())));
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// A file system of 16 KiB cannot take a bill of a few hundred items.
TEST_F(BillExchange, ExportsToAFullDiskSayItAndLeaveNoFile)
{
    const fs::path klein = ordner / "klein";
    fs::create_directories(klein);
    if (::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no small file system to fill: mounting a tmpfs needs root";
    struct Aushaengen {
        fs::path p;
        ~Aushaengen() { ::umount(p.c_str()); }
    } aushaengen{klein};

    CTarveloObjekt* model = doc.GetTarveloObjekt();
    for (int i = 1; i <= 300; ++i)
        Item(new CMassenTextAllg(model, 0, 3, i, UxString(("Position " + std::to_string(i)).c_str())), "[m]",
             Words(120), 1, i);
    for (const char* name : {"lv.csv", "lv.d81"}) {
        SCOPED_TRACE(name);
        const std::string ziel = (klein / name).string();
        ui.QueueMessageBoxAnswer(IDOK, ziel);
        const bool ok = std::string(name) == "lv.csv" ? doc.ExportLvCsv(CString(ziel.c_str()))
                                                      : doc.ExportLvGaeb(CString(ziel.c_str()));
        EXPECT_FALSE(ok);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        // The box names the file the user chose, not the temporary one beside it.
        const auto boxen = ui.CallsOf(UiCall::Kind::MessageBox);
        ASSERT_FALSE(boxen.empty());
        EXPECT_EQ(boxen.back().text.str().find(".~"), std::string::npos) << boxen.back().text.str();
        for (const auto& e : fs::directory_iterator(klein)) ADD_FAILURE() << "left behind: " << e.path();
    }
}

TEST(BillExchangeMenu, BothExportsAreOnTheExportMenuAndEnabled)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    ASSERT_NE(frame, nullptr);
    for (UINT id : {ID_DATEI_EXPORT_LV_CSV, ID_DATEI_EXPORT_LV_GAEB}) {
        EXPECT_NE(frame->FindCommandAction(id), nullptr) << id;
        CCmdUI zustand(id);
        ASSERT_TRUE(frame->OnCmdMsg(id, &zustand)) << id;
        EXPECT_EQ(zustand.Enabled(), std::optional<bool>(true)) << id;
    }
}

TEST(BillExchangeMenu, RecomputingTheBillIsOnTheProjectMenuAndFillsTheQuantitiesOfTheFacilities)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    p.frame()->SendCommand(19712);
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m->RigoleListe, nullptr);
    ASSERT_EQ(m->RigoleListe->GetCount(), 1);
    ASSERT_NE(m->pMassenErmittlung, nullptr);
    {
        // A bill whose standard items are linked to the take-off, as the planning host makes it.
        const int host = iCallingProgramm_g;
        iCallingProgramm_g = 3;
        m->pMassenErmittlung->Neu();
        iCallingProgramm_g = host;
    }
    auto berechnet = [&] {
        double summe = 0.0;
        for (CObjekt* o : *m->MassenTextListe)
            if (auto* a = dynamic_cast<CMassenTextAllg*>(o)) summe += a->fBerechnet;
        return summe;
    };
    ASSERT_EQ(berechnet(), 0.0);
    p.doc()->SetMassenNeu();
    p.doc()->SetModifiedFlag(false);

    p.frame()->UpdateCommandUI();
    QAction* befehl = p.frame()->FindCommandAction(ID_PROJEKT_MASSEN_NEU);
    ASSERT_NE(befehl, nullptr);
    EXPECT_TRUE(befehl->isEnabled());
    bool imProjektMenue = false;
    for (QObject* o : befehl->associatedObjects())
        if (auto* menue = qobject_cast<QMenu*>(o); menue && menue->title() == u"&Projekt") imProjektMenue = true;
    EXPECT_TRUE(imProjektMenue);

    ui.QueueMessageBoxAnswer(IDYES, "aufgerundet");
    befehl->trigger();
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_GT(berechnet(), 0.0);
    EXPECT_EQ(p.doc()->GetMassenNeu(), 0);
    EXPECT_TRUE(p.doc()->IsModified());
    EXPECT_TRUE(ui.Failures().empty());
}
