// The CSV system file: header checks, keyword dispatch and round trips of the general
// layout; the water-balance layout against a golden file and read back whole.
#include "DateiTestElemente.h"

#include "model/catchment/AbflBildParamUndurch.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Allgemein.h"
#include "model/quality/StoffG.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Gives the file's bytes as one string, so callers can compare whole files or search them for a
// record. A file that cannot be opened gives an empty string and no exception.
std::string Lies(const std::filesystem::path& p)
{
    // Binary mode keeps the "\r\n" line ends, which several tests search for or compare.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Shared ground of the tests: a test lays down a CSV text with Datei() or writes a model with
// Schreibe(), reads it through UxCSVInput into a second model and checks objects and messages. The
// host number and the decimal character are global, so SetUp() saves them and TearDown() puts them
// back; a test may therefore change iCallingProgramm_g in its body. Message boxes go to the fake:
// a test queues an answer with a piece of the expected text before it reads, and PendingAnswers()
// of 0 afterwards shows that the message came.
class ContainerCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Paired with EntferneTestWB() in TearDown(). While registered, MULDE records are read as
        // CTestMuldeWB and GRUENDACH records as CTestGruendach, the types the casts below ask for.
        RegistriereTestWB();
        host = iCallingProgramm_g;
        // With 6 a model is written in the water-balance layout. Tests of the general layout
        // switch to 2 or 4 before they write.
        iCallingProgramm_g = 6;
        dezimal = platform::DecimalChar();
        // Numbers in the expected texts are written with a point, so the result must not hang on
        // the locale of the machine.
        platform::SetDecimalChar('.');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id together with the test's name keeps tests that run side by side out of
        // each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-csv-" + std::to_string(getpid()) + "-" + info->name());
        // Process ids come round again: a directory left by a run that broke off must not lend its
        // files to this one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        EntferneTestWB();
        iCallingProgramm_g = host;
        platform::SetDecimalChar(dezimal);
        // With the error code a failed removal does not throw out of TearDown().
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path Datei(const std::string& name, const std::string& inhalt)
    {
        std::filesystem::path p = dir / name;
        // The temporary stream is closed at the end of this statement, so the content is complete
        // on disk before the path is handed to a reader.
        std::ofstream(p, std::ios::binary) << inhalt;
        return p;
    }

    // The writer lives only in this function: it is destroyed on return, before the caller opens
    // the same file to read or compare it.
    void Schreibe(CTarveloObjekt& m, const std::filesystem::path& p)
    {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        m.SchreibeObjekt(out);
    }

    std::unique_ptr<CTarveloObjekt> Modell() { return BeispielModell(); }

    int host = 6;
    char dezimal = '.';
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

// ---- General layout ----

struct KopfFall {
    // The header line without its line end; the test adds "\r\n".
    const char* kopf;
    int fehlerText; // 0: accepted
};

TEST_F(ContainerCsv, HeaderOfTheGeneralLayoutIsCheckedWhateverItsWord)
{
    const KopfFall faelle[] = {
        {"Kalresa;SYSTEM;3.0;", 0},
        {"Kalresa;SYSTEM;2.99;", 5076},
        {"Kalresa;SYSTEM;3.76105;", 0},
        {"Kalresa;SYSTEM;3.7612;", 5073},
        {"Kalresa;SYSTEM;3,5;", 0},
        {"kalresa;SYSTEM;3.5;", 5077},
        {"Kalresa;System;3.5;", 5077},
        {"Kalresa;SYSTEMS;3.5;", 5077},
        {"Kalvena;SYSTEM;3.9;", 5073},
        {"TARVELO 4.0 SYSTEM;", 0},
        {"TARVELO 4.0 SYSTEM;SYSTEM;2.5;", 5076},
        {"Irgendwas;SYSTEM;3.5;", 5077},
    };
    for (const KopfFall& f : faelle) {
        SCOPED_TRACE(f.kopf);
        CTarveloObjekt m(nullptr, "Neu", 0.0);
        std::filesystem::path p = Datei("kopf.csv", std::string(f.kopf) + "\r\n");
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        // A new model already has settings records of its own, so the count is compared with the
        // one before reading and not with 0.
        int anzahl = m.Objektliste->GetCount();
        try {
            EXPECT_EQ(m.LeseObjekt(in, m.fVersion), 1);
            // Reached only when nothing was thrown: a header that should be refused but is read
            // fails here.
            EXPECT_EQ(f.fehlerText, 0);
        } catch (CFehler& e) {
            UxString erwartet;
            // The expected text comes from the same string resource by its number, so the test
            // holds the error's identity and not its wording.
            erwartet.LoadString(static_cast<UINT>(f.fehlerText));
            EXPECT_EQ(e.getText(), erwartet);
            // A wrong word and a wrong version differ in type too: 8 for 5077, 1 for 5073 and
            // 5076.
            EXPECT_EQ(e.getTyp(), f.fehlerText == 5077 ? 8u : 1u);
        }
        EXPECT_EQ(m.Objektliste->GetCount(), anzahl) << "a header alone builds nothing";
    }
}

// Without a header line the error is thrown out of LeseObjekt(); it is not a message box with
// reading carried on, as it is for a bad record further down.
TEST_F(ContainerCsv, EmptyFileIsAReadErrorOfLineOne)
{
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    std::filesystem::path p = Datei("leer.csv", "");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    try {
        m.LeseObjekt(in, m.fVersion);
        FAIL() << "an empty file is read";
    } catch (CFehler& e) {
        EXPECT_EQ(e.getTyp(), FEHLER_LESEN);
        EXPECT_NE(std::string(e.getText()).find("in Zeile 1"), std::string::npos) << e.getText();
    }
}

TEST_F(ContainerCsv, RecordLinesRemarksBlankLinesAndWrongKeywords)
{
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    // Line 4 holds a keyword in the wrong case, line 6 is blank.
    std::filesystem::path p = Datei("satz.csv", "Kalresa;SYSTEM;3.761;\r\n"
                                                "REM_MULDE;Name;\r\n"
                                                "MULDE;M1;;1;2;Auslass;1;2;0.25;-1;;\r\n"
                                                "mulde;M2;;1;2;Auslass;1;2;0.5;-1;;\r\n"
                                                "STOFFPAR;egal;\r\n"
                                                "\r\n"
                                                "REM_;\r\n"
                                                "MULDE;M3;;1;2;Auslass;1;2;0,75;-1;;\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 4");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    // A wrong keyword does not make the whole read fail: the result is still 1.
    EXPECT_EQ(m.LeseObjekt(in, m.fVersion), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0) << "the wrong keyword is shown with its line";
    ASSERT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    std::string text = ui.CallsOf(platform::UiCall::Kind::MessageBox).front().text.str();
    EXPECT_NE(text.find("Falsches Schl"), std::string::npos) << text;
    auto* m1 = dynamic_cast<CTestMuldeWB*>(m.Objektliste->find("M1"));
    auto* m3 = dynamic_cast<CTestMuldeWB*>(m.Objektliste->find("M3"));
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m3, nullptr) << "records after a blank line are read";
    EXPECT_EQ(m.Objektliste->find("M2"), nullptr);
    EXPECT_DOUBLE_EQ(m1->fFlaecheHa, 0.25);
    EXPECT_DOUBLE_EQ(m3->fFlaecheHa, 0.75) << "a decimal comma is read as well";
    EXPECT_EQ(m3->getNameZiel(), "Auslass");
}

TEST_F(ContainerCsv, BadRecordLeavesNoObjectAndSettingsRecordsReplaceTheirPredecessor)
{
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    // Shows that the model has a settings record before anything is read; only then does the count
    // of 1 at the end prove a replacement.
    CObjekt* allgemein = m.GetEinzelsatz("CAllgemein");
    ASSERT_NE(allgemein, nullptr);
    std::filesystem::path p = Datei("schlecht.csv", "Kalresa;SYSTEM;3.761;\r\n"
                                                    "MULDE;Kurz;;1;2;Auslass;1;2;kein;-1;;\r\n"
                                                    "ALLGEMEIN;9;01.01.1990;31.12.1999;Lauf A;;\r\n"
                                                    "PROJEKT;Halle,_Nord;Stadt;;\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 2");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    m.LeseObjekt(in, m.fVersion);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u) << "ALLGEMEIN is no wrong keyword later";
    EXPECT_EQ(m.Objektliste->find("Kurz"), nullptr) << "the object of a bad line is dropped";
    auto* neu = dynamic_cast<CAllgemein*>(m.GetEinzelsatz("CAllgemein"));
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->sRechenlauf, "Lauf A");
    // The 9 of the record also has to reach the model's own time step, not just the new settings
    // object.
    EXPECT_EQ(m.iZeitschrittMin, 9);
    // Counted over the whole object list, because GetEinzelsatz() hands out one record and would
    // not show a second one left beside it.
    int allgemeine = 0, projekte = 0;
    for (CObjekt* o : *m.Objektliste) {
        allgemeine += dynamic_cast<CAllgemein*>(o) != nullptr;
        projekte += dynamic_cast<CProjektdaten*>(o) != nullptr;
    }
    EXPECT_EQ(allgemeine, 1) << "the record read replaces the one the model had";
    EXPECT_EQ(projekte, 1);
    // In the file ",_" stands for a line break: "Halle,_Nord" comes back as two lines.
    EXPECT_EQ(m.pProjektdaten->sProjekt, "Halle\r\nNord");
}

TEST_F(ContainerCsv, GeneralLayoutRoundTripsAndKeepsTheComputationOrder)
{
    // Must be set before writing: with the fixture's 6 the same model would go out in the
    // water-balance layout.
    iCallingProgramm_g = 2;
    auto a = Modell();
    // A copy of the pointers in their order. Comparing it after the write shows that the list was
    // neither reordered nor refilled with other objects.
    std::vector<CObjekt*> reihenfolge(a->AbflussListe->begin(), a->AbflussListe->end());
    std::filesystem::path eins = dir / "eins.csv", zwei = dir / "zwei.csv";
    Schreibe(*a, eins);
    EXPECT_EQ(std::vector<CObjekt*>(a->AbflussListe->begin(), a->AbflussListe->end()), reihenfolge);
    std::string text = Lies(eins);
    // rfind() from position 0 can match only at the very start, so this asks whether the file
    // begins with the header.
    EXPECT_EQ(text.rfind("Kalresa;SYSTEM;3.761;\r\n", 0), 0u) << text.substr(0, 40);

    UxCSVInput in(eins.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt b(nullptr, in, 0.0, 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 0u);
    Schreibe(b, zwei);
    // Read back, the model writes the same file again; only what the classes derive on
    // set-up (parameter sets name their own pollutant set) differs from the first file.
    std::filesystem::path drei = dir / "drei.csv";
    {
        UxCSVInput in2(zwei.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt c(nullptr, in2, 0.0, 0);
        Schreibe(c, drei);
    }
    EXPECT_EQ(Lies(drei), Lies(zwei));
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 0u);
    auto* dach = dynamic_cast<CTestGruendach*>(b.Objektliste->find("Gr\xfcndach 1"));
    ASSERT_NE(dach, nullptr);
    EXPECT_DOUBLE_EQ(dach->fFlaecheHa, 0.01234567);
    // The literal is split because 'd' is a hex digit: written in one piece, "\xfcd" would be read
    // as a single escape.
    EXPECT_EQ(b.pFirmendaten->sFirma, "Ingenieurb\xfcro S\xfc" "d");
    EXPECT_EQ(b.pProjektdaten->sProjekt, "Neubau\r\nHalle 3");
    EXPECT_NE(text.find("MULDE;Mulde B;;0.;0.;Auslass;"), std::string::npos) << "target and position twice";
}

// A basin's overflow target behind its record of the design hosts' layout is a name like any
// other: one that holds the separator or a quote comes back whole, and so do the fields after it.
TEST_F(ContainerCsv, AnOverflowTargetWithASemicolonOrAQuoteComesBackWhole)
{
    // The program's own swale, not the stand-in the other tests read (set up again for the next).
    EntferneTestWB();
    iCallingProgramm_g = 1;
    CTarveloObjekt::InitTabellen();
    // Holds the separator and the quote at once: written bare, the name would break into two
    // fields.
    const UxString ziel("Mulde;\"Nord\"");
    std::filesystem::path p = dir / "ziel.csv";
    {
        CTarveloObjekt a(nullptr, "Neu", 0.0);
        // Both swales belong to the model passed to the constructor, which deletes them; the test
        // keeps only a pointer to work with.
        auto* mulde = new CMulde(&a, UxString("Mulde 1"));
        mulde->fAsAred = 0.15;
        // The overflow target is held by name, so this second swale gives the name an object to
        // point to.
        new CMulde(&a, ziel);
        mulde->setNebenziel(CAbfluss::Nebenziel::Ueberlauf, ziel);
        Schreibe(a, p);
    }
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt b(nullptr, in, 0.0, 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 0u);
    auto* mulde = dynamic_cast<CMulde*>(b.Objektliste->find("Mulde 1"));
    ASSERT_NE(mulde, nullptr);
    EXPECT_EQ(mulde->getNebenziel(CAbfluss::Nebenziel::Ueberlauf), ziel) << Lies(p);
    // If the target had been split at its semicolon, the fields behind it would have moved on by
    // one.
    EXPECT_DOUBLE_EQ(mulde->fAsAred, 0.15);
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
}

TEST_F(ContainerCsv, CurvesOfTheGeneralLayoutComeBackInTheCurveRegister)
{
    iCallingProgramm_g = 2;
    std::filesystem::path p = dir / "kurven.csv";
    {
        // A new model is written only to get a complete, valid file that the curve's line can be
        // appended to.
        CTarveloObjekt a(nullptr, "Neu", 0.0);
        Schreibe(a, p);
    }
    // A curve no element of the file takes stays in the register.
    std::ofstream(p, std::ios::binary | std::ios::app) << "KENNLALLG;Drossel 1;0;3;0.;0.;1.;4.;2.5;9.;\r\n";
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt b(nullptr, in, 0.0, 0);
    // Behind the name stand a 0, the number of points and then the points as x;y pairs: 0/0, 1/4
    // and 2.5/9. Points are counted from 0, so index 2 is the third one.
    CKennlinie* k = b.KennlinieListe->find("Drossel 1");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getAnzahlKennlPunkte(), 3);
    EXPECT_DOUBLE_EQ(k->getXWert(2), 2.5);
    EXPECT_DOUBLE_EQ(k->getYWert(2), 9.0);
}

// ---- Water-balance layout ----

TEST_F(ContainerCsv, WaterBalanceExportEqualsTheGoldenFile)
{
    auto m = Modell();
    std::vector<CObjekt*> reihenfolge(m->AbflussListe->begin(), m->AbflussListe->end());
    std::filesystem::path p = dir / "wb.csv";
    Schreibe(*m, p);
    std::filesystem::path golden = std::filesystem::path(KALVENA_FIXTURES) / "container" / "wasserbilanz.csv";
    EXPECT_EQ(Lies(p), Lies(golden));
    EXPECT_EQ(std::vector<CObjekt*>(m->AbflussListe->begin(), m->AbflussListe->end()), reihenfolge)
        << "writing leaves the computation order";
}

// The same model is written twice, once with a decimal point and once with a comma, and both files
// must give the same values.
TEST_F(ContainerCsv, WaterBalanceLayoutIsReadBackWhole)
{
    auto a = Modell();
    std::filesystem::path p = dir / "wb.csv";
    Schreibe(*a, p);
    platform::SetDecimalChar(',');
    std::filesystem::path komma = dir / "wb-komma.csv";
    Schreibe(*a, komma);
    // Set back before reading: the comma file is then read under a point, as on a machine with
    // another setting than the writer's.
    platform::SetDecimalChar('.');
    for (const auto& datei : {p, komma}) {
        SCOPED_TRACE(datei.filename().string());
        UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
        // One message names what the layout does not hold of the area and the measures.
        ui.QueueMessageBoxAnswer(IDOK, "Fl\xe4" "chen (1)");
        CTarveloObjekt b(nullptr, in, 0.0, 0);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(b.pProjektdaten->sProjekt, "Neubau\r\nHalle 3");
        EXPECT_EQ(b.pProjektdaten->sAuftraggeber, "Stadt M\xfchlbach");
        EXPECT_EQ(b.pFirmendaten->sFirma, "Ingenieurb\xfcro S\xfc" "d");
        EXPECT_EQ(b.pFirmendaten->sBearbeiter, "K. Muster");
        EXPECT_DOUBLE_EQ(b.pBemessungsregen->NBrutto, 812.5);
        EXPECT_DOUBLE_EQ(b.pBemessungsregen->ProzVers, 30.25);
        // Compared with the model written and not with a fixed number, so the test does not depend
        // on how many parameter sets the example has.
        ASSERT_EQ(b.AbflBildParamUndurchListe->GetCount(), a->AbflBildParamUndurchListe->GetCount());
        auto* pa = dynamic_cast<CAbflBildParamBasis*>(a->AbflBildParamUndurchListe->GetHead());
        auto* pb = dynamic_cast<CAbflBildParamBasis*>(b.AbflBildParamUndurchListe->GetHead());
        EXPECT_EQ(pb->getName(), pa->getName());
        EXPECT_DOUBLE_EQ(pb->getProzQab(), pa->getProzQab());
        auto* f = dynamic_cast<CTestFlaeche*>(b.Objektliste->find("Hof"));
        ASSERT_NE(f, nullptr);
        EXPECT_DOUBLE_EQ(f->fFlaecheHa, 1.5);
        // The area refers to its parameter set by name; the name has to match the set that was
        // read back above.
        EXPECT_EQ(f->sParameter, pa->getName());
        EXPECT_EQ(f->getNameZiel(), "Mulde A");
        auto* dach = dynamic_cast<CTestGruendach*>(b.Objektliste->find("Gr\xfcndach 1"));
        ASSERT_NE(dach, nullptr);
        EXPECT_EQ(dach->iTypNummer, 3);
        // This layout holds the roof's area in square metres: 0.01234567 ha becomes 123.4567 and
        // is divided by 10000 again. The last bits may differ after that, hence a tolerance and
        // not an exact comparison.
        EXPECT_NEAR(dach->fFlaecheHa, 0.01234567, 1e-12) << "the area keeps its decimals";
        auto* mulde = dynamic_cast<CTestMuldeWB*>(b.Objektliste->find("Mulde A"));
        ASSERT_NE(mulde, nullptr);
        // The three shares add up to 100 and are all different, so two columns exchanged between
        // writer and reader would be noticed.
        EXPECT_DOUBLE_EQ(mulde->getProzVerd(), 15.0);
        EXPECT_DOUBLE_EQ(mulde->getProzQab(), 25.0);
        EXPECT_DOUBLE_EQ(mulde->getProzVers(), 60.0);
        EXPECT_EQ(mulde->getNameZiel(), "Mulde B");
    }
}

TEST_F(ContainerCsv, ACisternKeepsItsUseTypeThroughTheWaterBalanceLayout)
{
    // Written behind the shares, so the layout's own fields stand where they stood.
    auto a = Modell();
    auto* z = new CBrauchwasserSpeicher(a.get(), UxString("Zisterne 1"));
    // Differs from the default of 0 that a line without this field gives, so a lost field cannot
    // pass unnoticed.
    z->iReserve = 1;
    z->setWBProz(0.0, 31.0, 69.0); // evaporation, outflow, use: an irrigation cistern's
    const std::filesystem::path p = dir / "wb.csv";
    Schreibe(*a, p);
    EXPECT_NE(Lies(p).find(";ZISTERNE;Zisterne 1;"), std::string::npos);
    // The file's order is not that of setWBProz(): the shares 0, 31, 69 are written as 0, 69, 31,
    // and the use type 1 follows as the last field.
    EXPECT_NE(Lies(p).find(";0.;69.;31.;1;\r\n"), std::string::npos) << Lies(p);
    {
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        ui.QueueMessageBoxAnswer(IDOK, "Zisterne (1)");
        CTarveloObjekt b(nullptr, in, 0.0, 0);
        // The message about what the layout does not hold is a notice; it does not count as a read
        // error.
        EXPECT_EQ(b.bLeseFehler, 0);
        auto* zb = dynamic_cast<CBrauchwasserSpeicher*>(b.Objektliste->find("Zisterne 1"));
        ASSERT_NE(zb, nullptr);
        EXPECT_EQ(zb->iReserve, 1);
        EXPECT_DOUBLE_EQ(zb->getProzVers(), 69.0);
        EXPECT_DOUBLE_EQ(zb->getProzQab(), 31.0);
    }

    // A file of the layout alone keeps the default use type; a use type that is no number
    // is a bad line.
    const std::filesystem::path alt = Datei("alt.csv", "Kalvena;SYSTEM;3.761;\r\n"
                                                      "----------------------------------------;\r\n"
                                                      "REM_Ma\xdfnahmen;ObjektTyp;\r\n"
                                                      ";ZISTERNE;Z2;Auslass;;;0.;69.;31.;\r\n"
                                                      ";ZISTERNE;Z3;Auslass;;;0.;69.;31.;x;\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 5");
    UxCSVInput in(alt.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt b(nullptr, in, 0.0, 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    auto* z2 = dynamic_cast<CBrauchwasserSpeicher*>(b.Objektliste->find("Z2"));
    ASSERT_NE(z2, nullptr);
    // Z2 ends after its shares: the missing field is no error and leaves the use type at 0.
    EXPECT_EQ(z2->iReserve, 0);
    EXPECT_DOUBLE_EQ(z2->getProzQab(), 31.0);
    EXPECT_EQ(b.Objektliste->find("Z3"), nullptr);
}

TEST_F(ContainerCsv, WaterBalanceBadLineGivesOneMessageAndNoObjectDuplicateNamesAreRenamed)
{
    std::filesystem::path p = Datei("wb.csv", "Kalvena;SYSTEM;3.761;\r\n"
                                              "----------------------------------------;\r\n"
                                              "REM_Ma\xdfnahmen;ObjektTyp;\r\n"
                                              ";MULDE;Mulde A;Auslass;;;10;20;70;\r\n"
                                              ";MULDE;Mulde A;Auslass;;;10;20;70;\r\n"
                                              ";MULDE;Kaputt;\r\n"
                                              ";UNBEKANNT;x;\r\n"
                                              ";GRUENDACH;G; Auslass; 2;     150;1;2;97;\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 6");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 7");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    // Bad lines do not throw out of the reading constructor: the model is there with its good
    // records, and bLeseFehler tells that something was refused.
    CTarveloObjekt m(nullptr, in, 0.0, 0);
    EXPECT_EQ(ui.PendingAnswers(), 0) << "the bad line and the unknown keyword are shown with their lines";
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 2u);
    EXPECT_EQ(m.bLeseFehler, 1);
    int mulden = 0;
    for (CObjekt* o : *m.Objektliste)
        mulden += dynamic_cast<CTestMuldeWB*>(o) != nullptr;
    EXPECT_EQ(mulden, 2) << "the bad line leaves no swale behind";
    EXPECT_NE(m.Objektliste->find("Mulde A"), nullptr);
    EXPECT_NE(m.Objektliste->find("Mulde A (2)"), nullptr) << "a name read twice is made unique";
    EXPECT_EQ(m.Objektliste->find("Mulde1"), nullptr);
    auto* g = dynamic_cast<CTestGruendach*>(m.Objektliste->find("G"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->iTypNummer, 2) << "a type written as \" 2\" reads as 2";
    // The 150 in the file is in square metres: 150 / 10000 = 0.015 ha. The blanks in front of it
    // do no harm.
    EXPECT_DOUBLE_EQ(g->fFlaecheHa, 0.015);
}

} // namespace

// A quote that opens the trench's throttle target and is not closed took the overflow
// target behind it into that name: the line is refused, naming it. A quote closed within
// its field keeps the separator it holds.
TEST_F(ContainerCsv, AQuoteLeftOpenIsRefusedAtItsLineAndTakesNoTargetBehindIt)
{
    std::filesystem::path p = Datei("wb.csv", "Kalvena;SYSTEM;3.761;\r\n"
                                              "----------------------------------------;\r\n"
                                              "REM_Ma\xdfnahmen;ObjektTyp;\r\n"
                                              ";RIGOLE;Rigole 1;Auslass;;;0.;100.;0.;\"Mulde B;Rigole 2;\r\n"
                                              ";RIGOLE;\"Rigole;2\";Auslass;;;0.;100.;0.;\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "in Zeile 4");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt m(nullptr, in, 0.0, 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(m.bLeseFehler, 1);
    EXPECT_EQ(m.Objektliste->find("Rigole 1"), nullptr);
    // The line after the refused one is read normally, so the open quote does not reach past its
    // own line. The quotes around the name are removed and the semicolon inside stays.
    EXPECT_NE(m.Objektliste->find("Rigole;2"), nullptr);
}

TEST_F(ContainerCsv, ATrenchTakesItsCurveFromTheFileAndTheModelFreesItOnce)
{
    iCallingProgramm_g = 2;
    std::filesystem::path p = dir / "rigole.csv";
    {
        CTarveloObjekt a(nullptr, "Neu", 0.0);
        auto* r = new CRigole(&a, UxString("R1"));
        r->bKLDrosselAuto = 0;
        const double x[3] = {0.0, 0.5, 1.0}, y[3] = {0.0, 0.002, 0.003};
        // The curve bears the trench's name in front, "R1_KLDROS", and it is under this name that
        // it is looked for in the file below.
        r->setKennlinieDrossel(new CKennlinie("R1_KLDROS", 0, 3, x, y));
        // Collects the elements' curves in the model's register before the write, so that the file
        // gets its KENNLALLG record.
        a.KennlinienAufbauen();
        Schreibe(a, p);
        EXPECT_EQ(a.KennlinieListe->GetCount(), 0) << "the register held references for the write only";
    }
    // The writer collects the elements' own curves; the reader hands each to its element,
    // which takes it out of the register: the model must not free it a second time.
    std::string text = Lies(p);
    ASSERT_NE(text.find("KENNLALLG;R1_KLDROS;0;3;"), std::string::npos) << text;
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    auto b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
    auto* r = dynamic_cast<CRigole*>(b->Objektliste->find("R1"));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->getKennlinieDrossel(), nullptr);
    EXPECT_EQ(r->getKennlinieDrossel()->getAnzahlKennlPunkte(), 3);
    EXPECT_DOUBLE_EQ(r->getKennlinieDrossel()->getYWert(2), 0.003);
    // The curve now belongs to the trench. One still listed here would have a second owner in the
    // model.
    EXPECT_TRUE(b->cEigeneKennlinien.empty());
    // The model is destroyed inside the test body on purpose: a curve freed twice would show at
    // this point.
    b.reset();
}

TEST_F(ContainerCsv, ARecordWhoseConstructorFailsLeavesNoEntryInItsList)
{
    // Both records are read by constructors that enter the model's lists first.
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    // Taken before reading, because a new model's lists need not be empty.
    const int absetz = m.StoffAbsetzListe->GetCount(), gaenge = m.GanglinieListe->GetCount();
    const int objekte = m.Objektliste->GetCount();
    std::filesystem::path p = Datei("kaputt.csv", "Kalresa;SYSTEM;3.761;\r\n"
                                                  "ABSETZ;keine Zahl;\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 2");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    m.LeseObjekt(in, m.fVersion);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // When a constructor throws, the destructor of its own class does not run. An entry made
    // before the failing field must therefore be taken back on the way out, or the list would keep
    // a pointer to an object that no longer exists.
    EXPECT_EQ(m.StoffAbsetzListe->GetCount(), absetz);
    EXPECT_EQ(m.GanglinieListe->GetCount(), gaenge);
    EXPECT_EQ(m.Objektliste->GetCount(), objekte);
}

namespace {

// Copies the names in slot order, as many as the definition counts. Being copies, they can be
// compared later even if the definition has been changed or replaced meanwhile.
std::vector<std::string> Stoffnamen(const CStoffG& g)
{
    std::vector<std::string> n;
    for (int i = 0; i < g.getAnzahlStoffe(); ++i)
        n.push_back(g.getNameKonz(i).str());
    return n;
}

} // namespace

TEST_F(ContainerCsv, PollutantDefinitionComesBackFromTheGeneralLayout)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt a(nullptr, "Neu", 0.0);
    ASSERT_NE(a.pStoffG, nullptr);
    const char* const namen[] = {"CSB", "N", "P", "Zn"};
    for (int i = 0; i < 4; ++i)
        a.pStoffG->setNameKonz(i, namen[i]);
    // The count decides how many slots are names; Stoffnamen() reads no further than this.
    a.pStoffG->SetAnzahlStoffe(4);
    const std::filesystem::path p = dir / "stoffe.csv";
    Schreibe(a, p);
    // The leading line feed makes sure that the keyword opens a line and is not part of another
    // field.
    ASSERT_NE(Lies(p).find("\nSTOFFPAR;"), std::string::npos) << Lies(p);

    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt b(nullptr, in, 0.0, 0);
    // The text behind << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.Calls().empty()) << ui.Calls().front().text.str();
    ASSERT_NE(b.pStoffG, nullptr);
    EXPECT_EQ(Stoffnamen(*b.pStoffG), (std::vector<std::string>{"CSB", "N", "P", "Zn"}));
    int definitionen = 0;
    for (CObjekt* o : *b.Objektliste)
        definitionen += dynamic_cast<CStoffG*>(o) != nullptr;
    EXPECT_EQ(definitionen, 1) << "the definition read replaces the new model's own";
}

// A source parameter set's line shares the keyword and is passed over; a line that is
// neither record is a read error of its line and the definition before it stays.
TEST_F(ContainerCsv, PollutantLinesAreToldApartAndABadOneKeepsTheDefinition)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    CStoffG* vorher = m.pStoffG;
    ASSERT_NE(vorher, nullptr);
    // The pointer shows whether the definition was exchanged, the copied names whether it was
    // altered in place; both are compared after the read.
    const std::vector<std::string> namenVorher = Stoffnamen(*vorher);
    const std::filesystem::path p = Datei("stoffpar.csv", "Kalresa;SYSTEM;3.761;\r\n"
                                                          "STOFFPAR;Reifenabrieb;;\r\n"
                                                          "STOFFPAR;Stoffparameter;;CSB;Zn;\r\n"
                                                          "STOFFPAR;Dachflaechen\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 3");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    EXPECT_EQ(m.LeseObjekt(in, m.fVersion), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0) << "the bad line is reported with its number";
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(m.pStoffG, vorher);
    EXPECT_EQ(Stoffnamen(*m.pStoffG), namenVorher);
    EXPECT_EQ(m.iAnzStoffe, static_cast<int>(namenVorher.size()));
}

// The definition has 24 slots: a 25th name is refused with the reason, and the model keeps
// its definition; empty fields behind the 24th are no names.
TEST_F(ContainerCsv, ADefinitionOfMoreThan24PollutantsIsRefusedWithTheReason)
{
    iCallingProgramm_g = 4;
    struct Fall {
        int namen;
        // Put behind the last name: ";;" adds two empty fields after the 24th, which must not be
        // taken for a 25th name.
        const char* anhang;
        bool gut;
    } faelle[] = {{24, ";;", true}, {25, "", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.namen);
        // The fake lives as long as the whole test; the calls of an earlier round must not enter
        // the count of this one.
        ui.ClearCalls();
        CTarveloObjekt m(nullptr, "Neu", 0.0);
        CStoffG* vorher = m.pStoffG;
        ASSERT_NE(vorher, nullptr);
        const std::vector<std::string> namenVorher = Stoffnamen(*vorher);
        // The number of pollutants is also kept outside the model. A refused line must leave that
        // global alone, or it would no longer match the definition that was kept.
        const int global = iAnzahlStoffe_g;
        // The third field stays empty and the names start at the fourth:
        // "STOFFPAR;Stoffparameter;;S1;S2" and so on.
        std::string zeile = "STOFFPAR;Stoffparameter;";
        std::vector<std::string> namen;
        for (int i = 1; i <= f.namen; ++i) {
            namen.push_back("S" + std::to_string(i));
            zeile += ";" + namen.back();
        }
        const std::filesystem::path p =
            Datei("stoffe.csv", "Kalresa;SYSTEM;3.761;\r\n" + zeile + f.anhang + "\r\n");
        // Queued for the refused case only, as an answer nobody fetches would leave
        // PendingAnswers() at 1.
        if (!f.gut)
            ui.QueueMessageBoxAnswer(IDOK, "Max. 24 Stoffparameter erlaubt!");
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        EXPECT_EQ(m.LeseObjekt(in, m.fVersion), 1);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), f.gut ? 0u : 1u);
        // LeseObjekt() returns 1 in both cases; the refusal can be told from this flag.
        EXPECT_EQ(m.bLeseFehler, f.gut ? 0 : 1);
        ASSERT_NE(m.pStoffG, nullptr);
        if (f.gut) {
            EXPECT_EQ(Stoffnamen(*m.pStoffG), namen);
            EXPECT_EQ(m.iAnzStoffe, 24);
        } else {
            EXPECT_EQ(m.pStoffG, vorher);
            EXPECT_EQ(Stoffnamen(*m.pStoffG), namenVorher);
            EXPECT_EQ(m.iAnzStoffe, static_cast<int>(namenVorher.size()));
            EXPECT_EQ(iAnzahlStoffe_g, global);
        }
    }
}

// The time step is multiplied into seconds and steps per run: a settings line whose step
// is out of range is refused with its line and the model keeps its own settings.
TEST_F(ContainerCsv, ATimeStepOutOfRangeIsRefusedWithItsLine)
{
    iCallingProgramm_g = 4;
    struct Fall {
        const char* schritt;
        bool gut;
    } faelle[] = {{"0", true}, {"1440", true}, {"1441", false}, {"-1", false}, {"2147483647", false}};
    // Both ends of the range are tried with their neighbours: 0 and 1440 pass, -1 and 1441 do not.
    // The largest int would already overflow when multiplied by 60 for seconds.
    for (const Fall& f : faelle) {
        // Both keywords carry the same settings record, so the limit must hold for each: five
        // steps by two words give ten rounds.
        for (const char* wort : {"ALLGEMEIN", "SIMPARAM"}) {
            SCOPED_TRACE(std::string(wort) + " " + f.schritt);
            ui.ClearCalls();
            CTarveloObjekt m(nullptr, "Neu", 0.0);
            // 15 is none of the steps tried, so both a step taken over and one kept can be
            // recognised.
            m.iZeitschrittMin = 15;
            CObjekt* vorher = m.GetEinzelsatz("CAllgemein");
            const std::filesystem::path p =
                Datei("schritt.csv", std::string("Kalresa;SYSTEM;3.761;\r\n") + wort + ";" + f.schritt +
                                         ";01.01.1990;31.12.1999;Lauf B;;\r\n");
            // The expected piece names the file as well as the line.
            if (!f.gut)
                ui.QueueMessageBoxAnswer(IDOK, "schritt.csv in Zeile 2");
            UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
            m.LeseObjekt(in, m.fVersion);
            EXPECT_EQ(ui.PendingAnswers(), 0);
            EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), f.gut ? 0u : 1u);
            if (f.gut) {
                EXPECT_EQ(m.iZeitschrittMin, std::stoi(f.schritt));
                continue;
            }
            EXPECT_EQ(m.iZeitschrittMin, 15);
            EXPECT_EQ(m.GetEinzelsatz("CAllgemein"), vorher);
            // The line is refused as a whole: its run name must not get through when its time step
            // does not.
            EXPECT_NE(m.pAllgemein->sRechenlauf, "Lauf B");
        }
    }
}

// A whole number of a record read as a number (a soil class's fleece flag) that no int
// holds is a bad line, not a cast: the record is dropped with its line.
TEST_F(ContainerCsv, AWholeNumberNoIntHoldsIsABadLine)
{
    iCallingProgramm_g = 4;
    // 1e300 and -3e9 are proper numbers beyond the range of int, and "inf" is read as a
    // floating-point value too. Converting such a value to int is undefined in C++, so the range
    // has to be checked first.
    for (const char* vliess : {"1e300", "-3e9", "inf"}) {
        SCOPED_TRACE(vliess);
        ui.ClearCalls();
        CTarveloObjekt m(nullptr, "Neu", 0.0);
        const int vorher = m.BodenKlasseListe->GetCount();
        // Both forms of the record are tried: the flag is the fifth field of the short "Sand" line
        // and the tenth of the long "Kies" line.
        const std::filesystem::path p =
            Datei("boden.csv", std::string("Kalresa;SYSTEM;3.761;\r\nBODENART;Sand;;150;") + vliess + ";\r\n"
                               "BODENART;Kies;;0.2;0.5;1.2;0.06;70;0.5;" + vliess + ";0.11;0.3;0.42;1;1;\r\n");
        // One answer for each line: the first bad record must not end the reading before the
        // second is reported.
        ui.QueueMessageBoxAnswer(IDOK, "boden.csv in Zeile 2");
        ui.QueueMessageBoxAnswer(IDOK, "boden.csv in Zeile 3");
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        m.LeseObjekt(in, m.fVersion);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(m.BodenKlasseListe->GetCount(), vorher);
    }
}
