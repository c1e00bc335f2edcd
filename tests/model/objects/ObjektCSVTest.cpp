/*
 * Pins the CSV side of the model objects: the exact text they write, what they read back, and how
 * failures surface. A UxCSVOutput or UxCSVInput is opened on a scratch file and handed to
 * SchreibeObjekt, LeseObjekt or SchreibeTest. A reader must be moved to its record first, and a
 * writer must be gone before the file is compared. Read failures end in a message box, write
 * failures in a thrown CFehler.
 */
#include "TestMulde.h"

#include "model/objects/Fehler.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string Lies(const std::string& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ObjectsCSV : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's directory.
        // Within one process the name repeats, which works because TearDown removes the directory
        // after each test.
        dir = std::filesystem::temp_directory_path() / ("kalvena-objects-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "modell.csv").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    platform::FakeUiServices ui;
    // Declared after ui, so it is destroyed first and never refers to a fake that is already gone.
    platform::ScopedUiServices scoped{ui};
    std::filesystem::path dir;
    std::string datei;
};

TEST_F(ObjectsCSV, BaseFieldsWithLineBreaks)
{
    CTestMulde a(nullptr, "M1"), b(nullptr, "M2");
    a.setKommentar("a\r\nb");
    a.fTiefe = 0.25;
    {
        // The inner block destroys the writer before the file is read back.
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        a.SetAusgabeKopf(1);
        a.SchreibeObjekt(out, 0);
        b.SchreibeObjekt(out, 0);
    }
    // The header appears once although two records are written. A depth of 0.25 prints as "0.25",
    // zero as "0." with nothing behind the point.
    EXPECT_EQ(Lies(datei), "REM_MULDE;Name d.Elementes;Kommentar;Tiefe [m];\r\n"
                           "MULDE;M1;a,_b;0.25;\r\n"
                           "MULDE;M2;;0.;\r\n");

    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // Two steps pass the header and reach the M1 record. The keyword MULDE is then taken by hand,
    // since LeseObjekt starts at the name.
    in.nextline();
    in.nextline();
    UxString typ;
    in >> typ;
    CTestMulde c;
    c.LeseObjekt(in, 3.761);
    EXPECT_EQ(c.getName(), "M1");
    EXPECT_EQ(c.getKommentar(), "a\nb");
}

TEST_F(ObjectsCSV, ACommentReadBackIsWrittenTheSameAgain)
{
    // A comment read from the file holds bare line feeds; written again, it must not
    // lose its line breaks.
    struct Fall {
        const char* kommentar;
        // The field as it must stand in the file: a line feed becomes ",_", a lone carriage return
        // only ",". That is why "a\rb" comes back as "a,b" and not as two lines.
        const char* feld;
        const char* gelesen;
    } faelle[] = {
        {"a\r\nb", "a,_b", "a\nb"},
        {"a\nb", "a,_b", "a\nb"},
        {"a\r\n\r\nb", "a,_,_b", "a\n\nb"},
        {"a\rb", "a,b", "a,b"},
    };
    for (const Fall& f : faelle) {
        std::string text;
        UxString kommentar = f.kommentar;
        // Round 0 writes the original comment, round 1 the one just read. "a\r\nb" gives "a,_b",
        // reads as "a\nb", and must give "a,_b" again.
        for (int runde = 0; runde < 2; ++runde) {
            CTestMulde a(nullptr, "M1");
            a.setKommentar(kommentar);
            {
                UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
                a.SetAusgabeKopf(1);
                a.SchreibeObjekt(out, 0);
            }
            text = Lies(datei);
            EXPECT_NE(text.find(std::string("MULDE;M1;") + f.feld + ";"), std::string::npos)
                << f.kommentar << " round " << runde << ": " << text;
            UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
            in.nextline();
            in.nextline();
            UxString typ;
            in >> typ;
            CTestMulde b;
            b.LeseObjekt(in, 3.761);
            EXPECT_EQ(b.getKommentar(), f.gelesen) << f.kommentar << " round " << runde;
            kommentar = b.getKommentar();
        }
    }
}

TEST_F(ObjectsCSV, ReadFailureIsShownAndReadingGoesOn)
{
    {
        std::ofstream f(datei, std::ios::binary);
        // The record holds a name and no second field, so the name is still taken before the
        // comment fails.
        f << "REM;\r\nNurName\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    in.nextline();
    ui.QueueMessageBoxAnswer(IDOK, " in Zeile 2");
    CObjekt o;
    o.LeseObjekt(in, 3.761);
    EXPECT_EQ(o.getName(), "NurName");
    auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 1u);
    // The box names the file, the line, the field and what was wrong with it.
    EXPECT_EQ(boxen[0].text, CString("Fehler beim Lesen von Datei: ") + datei.c_str() +
                                 " in Zeile 2\nFeld 2: die Zeile endet vor diesem Feld.");
    EXPECT_EQ(boxen[0].style, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(ObjectsCSV, WriteFailureRaisesTypeSix)
{
    // The directory "fehlt" is not created, so the file cannot be opened. The writer's constructor
    // stays outside the try because the error is expected from SchreibeObjekt.
    std::string gesperrt = (dir / "fehlt" / "x.csv").string();
    UxCSVOutput out(gesperrt.c_str(), 0, 0, 0, 1, 0, '.');
    CObjekt o;
    try {
        o.SchreibeObjekt(out, 0);
        FAIL() << "no error raised";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), 6u);
        EXPECT_EQ(f.getText(), gesperrt.c_str());
    }
}

TEST_F(ObjectsCSV, TestDumpOfAList)
{
    CTarveloObjekt model;
    new CTestMulde(&model, "A");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        model.Objektliste->SchreibeTest(out);
    }
    // One name line follows per object, so a second object would change both the count and the
    // tail.
    EXPECT_EQ(Lies(datei), std::string(45, '*') + ";\r\nName der Liste;\r\nObjektliste;\r\n"
                               "Anzahl der Listenelemente:;\r\n1;\r\n" + std::string(35, '-') + ";\r\nA;\r\n;\r\n");
}

} // namespace
