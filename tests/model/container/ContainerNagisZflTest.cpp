// The catchments' time-area curves from a NAGIS text file.
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Punkt {
    double x, y;
};

class ContainerNagisZfl : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("kalvena-zfl-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "zfl.txt").string();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
    void Schreibe(const std::string& text) { std::ofstream(datei, std::ios::binary) << text; }
    // A catchment with a curve of its own, so that a change shows.
    static void Gebiet(CTarveloObjekt& m, const char* name)
    {
        auto* g = new CGebiet(&m, UxString(name));
        g->InitFelder();
        const double x[2] = {0.0, 99.0};
        const double y[2] = {0.0, 1.0};
        g->getZFL()->UebertrageFeld(2, x, y);
    }
    static std::vector<Punkt> Kurve(CTarveloObjekt& m, const char* name)
    {
        auto* g = dynamic_cast<CGebiet*>(m.GebietListe->find(UxString(name)));
        std::vector<Punkt> p;
        if (!g || !g->getZFL())
            return p;
        for (int i = 0; i < g->getZFL()->getAnzahlKennlPunkte(); ++i)
            p.push_back({g->getZFL()->getXWert(i), g->getZFL()->getYWert(i)});
        return p;
    }
    static void Erwarte(const std::vector<Punkt>& ist, const std::vector<Punkt>& soll, const char* was)
    {
        ASSERT_EQ(ist.size(), soll.size()) << was;
        for (size_t i = 0; i < ist.size(); ++i) {
            EXPECT_DOUBLE_EQ(ist[i].x, soll[i].x) << was << " point " << i;
            EXPECT_DOUBLE_EQ(ist[i].y, soll[i].y) << was << " point " << i;
        }
    }

    std::filesystem::path dir;
    std::string datei;
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerNagisZfl, BlocksGoToTheirCatchmentsByTheFirstSixCharacters)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    Gebiet(model, "TG1");
    Gebiet(model, "TG2345");
    // Comments, a block of a catchment the model lacks between two it has, a point marked
    // as none (9999.9), a name longer than six characters and CR LF line ends.
    Schreibe("$ NAGIS Zeitflaechen\r\n"
             "$ zweite Kommentarzeile\r\n"
             "ZFL\r\n"
             "TG2345XYZ Nordhang\r\n"
             "   t[h]     Anteil\r\n"
             "       0.0       0.0\r\n"
             "       0.5       2.0\r\n"
             "       1.0       4.0\r\n"
             "    9999.9       9.0\r\n"
             "ZFL\r\n"
             "FREMD \r\n"
             "kopf\r\n"
             "       0.0       0.0\r\n"
             "       2.0       7.0\r\n"
             "$ Kommentar zwischen den Bloecken\r\n"
             "ZFL\r\n"
             "TG1\r\n"
             "kopf\r\n"
             "      0.25       0.5\r\n"
             "      0.75         1\r\n");
    EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 1);
    Erwarte(Kurve(model, "TG2345"), {{0.0, 0.0}, {30.0, 0.5}, {60.0, 1.0}}, "TG2345");
    Erwarte(Kurve(model, "TG1"), {{15.0, 0.5}, {45.0, 1.0}}, "TG1");
    EXPECT_EQ(model.GebietListe->find(UxString("FREMD")), nullptr) << "no catchment is made for a stray block";
}

TEST_F(ContainerNagisZfl, FilesThatGiveNothing)
{
    struct Fall {
        const char* was;
        const char* text; // null: no file
    };
    const Fall faelle[] = {
        {"no file", nullptr},
        {"empty first line", "\r\nZFL\r\nTG1\r\nkopf\r\n 0.0 0.0\r\n"},
        {"no ZFL after the comments", "$ Kommentar\r\nTG1\r\n"},
        {"only comments", "$ a\r\n$ b\r\n"},
    };
    for (const Fall& f : faelle) {
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        Gebiet(model, "TG1");
        const std::vector<Punkt> vorher = Kurve(model, "TG1");
        std::filesystem::remove(datei);
        if (f.text)
            Schreibe(f.text);
        EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 0) << f.was;
        Erwarte(Kurve(model, "TG1"), vorher, f.was);
    }
    // A model without catchments reads nothing.
    CTarveloObjekt ohne(nullptr, "Neu", 0.0);
    ohne.GebietListe->LoescheListe();
    Schreibe("ZFL\r\nTG1\r\nkopf\r\n       1.0       1.0\r\n");
    EXPECT_EQ(ohne.LeseNagisZFL(UxString(datei.c_str())), 0);
}

TEST_F(ContainerNagisZfl, ABrokenPointLineIsReportedAndChangesNoCurve)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    Gebiet(model, "TG1");
    Gebiet(model, "TG2");
    const std::vector<Punkt> vorher = Kurve(model, "TG1");
    Schreibe("ZFL\nTG1\nkopf\n       1.0       1.0\nZFL\nTG2\nkopf\n       1.0      abc\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 8");
    EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 0);
    Erwarte(Kurve(model, "TG1"), vorher, "the block before the broken one is not taken either");
}

// A name line "TG", a zero byte, "2": the name would be cut to "TG", the block given to that
// catchment. The line is reported; no curve changes.
TEST_F(ContainerNagisZfl, ANameThatAZeroByteWouldCutIsReportedByItsLine)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    Gebiet(model, "TG1");
    Gebiet(model, "TG");
    const std::vector<Punkt> tg1 = Kurve(model, "TG1"), tg = Kurve(model, "TG");
    Schreibe("ZFL\nTG1\nkopf\n       1.0       1.0\n" + std::string("ZFL\nTG\0" "2\nkopf\n       1.0       1.0\n", 35));
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 6: die Zeile setzt sich hinter einem Nullzeichen fort");
    EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 0);
    Erwarte(Kurve(model, "TG1"), tg1, "TG1");
    Erwarte(Kurve(model, "TG"), tg, "TG");
}

// A file that ends inside a block's head, behind the "ZFL" line that opens a block, or with a
// block whose curve has not reached the whole area, was cut: a read error at its last line,
// and no curve changes. A block that reaches the whole area may end the file, and so may a
// last line "ZFL" without a line end behind a block, as other programs end their files.
TEST_F(ContainerNagisZfl, AFileThatEndsBeforeABlockIsWholeIsCut)
{
    std::string ganz = "ZFL\r\nTG1\r\nkopf\r\n";
    for (int i = 0; i <= 10; ++i) {
        char zeile[32];
        std::snprintf(zeile, sizeof zeile, "%10.1f%10.2f\r\n", 5.0 * i, 0.1 * i);
        ganz += zeile;
    }
    const std::string bis60 = ganz.substr(0, ganz.find("      35.0"));
    // More point lines than a curve holds: the file's curve reaches the whole area after
    // the points the curve takes.
    std::string lang = "ZFL\r\nTG1\r\nkopf\r\n";
    for (int i = 0; i < 100; ++i) {
        char zeile[32];
        std::snprintf(zeile, sizeof zeile, "%10.1f%10.2f\r\n", 1.0 * i, i / 99.0);
        lang += zeile;
    }
    struct Fall {
        const char* was;
        std::string text;
        const char* zeile; // null: the file is whole
    };
    const Fall faelle[] = {
        {"block ends with the file at 0.60", bis60,
         "Zeile 10: die Datei endet im Block TG1, bevor seine Kurve die ganze Fl\xE4"
         "che erreicht (letzter Anteil 0.60)"},
        {"block without a point", "ZFL\r\nTG1\r\nkopf\r\n", "Zeile 3: die Datei endet im Block TG1"},
        {"file ends after the name line", ganz + "ZFL\r\nTG2\r\n", "Zeile 16: die Datei endet im Kopf des Blocks TG2."},
        {"second block ends with the file before its end", ganz + "ZFL\r\nTG2\r\nkopf\r\n       0.0      0.00\r\n",
         "Zeile 18: die Datei endet im Block TG2"},
        {"one whole block", ganz, nullptr},
        // The closing line opens a block that the file does not hold.
        {"one whole block and a line that opens another", ganz + "ZFL\r\n",
         "Zeile 15: die Datei endet hinter der Zeile \"ZFL\""},
        {"a cut block closed by a comment", bis60 + "$ Ende\r\n", nullptr},
        {"one whole block and a last \"ZFL\" without its line end", ganz + "ZFL", nullptr},
        {"one whole block and a last \"ZFL\" without its line feed", ganz + "ZFL\r", nullptr},
        {"one whole block and a cut \"ZFL\"", ganz + "ZF", "Zeile 15: die Datei endet mitten in der Zeile"},
        {"a \"ZFL\" alone without its line end", "ZFL", "Zeile 1: die Datei endet hinter der Zeile \"ZFL\""},
        {"more points than the curve holds", lang, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        Gebiet(model, "TG1");
        Gebiet(model, "TG2");
        const std::vector<Punkt> tg1 = Kurve(model, "TG1"), tg2 = Kurve(model, "TG2");
        Schreibe(f.text);
        ui.ClearCalls();
        if (f.zeile) {
            ui.QueueMessageBoxAnswer(IDOK, f.zeile);
            EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 0);
            Erwarte(Kurve(model, "TG1"), tg1, "TG1");
            Erwarte(Kurve(model, "TG2"), tg2, "TG2");
        } else {
            EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 1);
            EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
            const std::vector<Punkt> k = Kurve(model, "TG1");
            ASSERT_FALSE(k.empty());
            EXPECT_DOUBLE_EQ(k.back().y, 1.0);
            Erwarte(Kurve(model, "TG2"), tg2, "TG2");
        }
    }
}

// A valid file of three blocks, cut behind every byte: a cut either ends where a valid file
// of the blocks before it may end, and reads as that file, or it is refused naming the line
// it ends in, with no curve changed. A cut just behind a "ZFL" that opens a block after
// another leaves the closing line of a file that ends without a line end: it reads as the
// blocks before it.
TEST_F(ContainerNagisZfl, EveryCutOfAValidFileIsRefusedAtItsLineOrReadsAsTheBlocksBeforeIt)
{
    const char* const namen[] = {"TG1", "TG2", "TG3"};
    std::string ganz;
    std::vector<size_t> bloecke, enden; // where each block ends; where a valid shorter file may end
    for (const char* name : namen) {
        if (!bloecke.empty()) {
            enden.push_back(ganz.size() + 3);
            enden.push_back(ganz.size() + 4);
        }
        ganz += std::string("ZFL\r\n") + name + "\r\nkopf\r\n";
        for (int i = 0; i <= 10; ++i) {
            char zeile[32];
            std::snprintf(zeile, sizeof zeile, "%10.1f%10.2f\r\n", 5.0 * i, 0.1 * i);
            ganz += zeile;
        }
        bloecke.push_back(ganz.size());
        enden.push_back(ganz.size());
        if (name == namen[1]) {
            ganz += "$ Kommentar\r\n";
            enden.push_back(ganz.size());
        }
    }
    // The curves the whole file gives.
    std::vector<std::vector<Punkt>> gelesen;
    {
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        for (const char* name : namen)
            Gebiet(model, name);
        Schreibe(ganz);
        ASSERT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 1);
        for (const char* name : namen)
            gelesen.push_back(Kurve(model, name));
        ASSERT_EQ(gelesen.back().size(), 11u);
    }
    int genommen = 0;
    for (size_t n = 1; n < ganz.size(); ++n) {
        const std::string teil = ganz.substr(0, n);
        SCOPED_TRACE("cut behind byte " + std::to_string(n) + ": ..." + teil.substr(teil.size() - std::min<size_t>(teil.size(), 12)));
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        std::vector<std::vector<Punkt>> vorher;
        for (const char* name : namen) {
            Gebiet(model, name);
            vorher.push_back(Kurve(model, name));
        }
        Schreibe(teil);
        ui.ClearCalls();
        if (std::find(enden.begin(), enden.end(), n) != enden.end()) {
            ++genommen;
            EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 1);
            EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
            for (size_t i = 0; i < 3; ++i)
                Erwarte(Kurve(model, namen[i]), bloecke[i] <= n ? gelesen[i] : vorher[i], namen[i]);
        } else {
            // The line the cut is in, or the one it ends behind.
            const long zeile = std::count(teil.begin(), teil.end(), '\n') + (teil.back() == '\n' ? 0 : 1);
            ui.QueueMessageBoxAnswer(IDOK, datei + ", Zeile " + std::to_string(zeile) + ": die Datei endet");
            EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 0);
            EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
            for (size_t i = 0; i < 3; ++i)
                Erwarte(Kurve(model, namen[i]), vorher[i], namen[i]);
        }
    }
    EXPECT_EQ(genommen, 7) << "behind the first block, behind the second and behind its comment, and behind the "
                              "\"ZFL\" and its carriage return that open the second and the third";
}

TEST_F(ContainerNagisZfl, MoreThanEightyPointsKeepTheFirstEighty)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    Gebiet(model, "TG1");
    std::string text = "ZFL\nTG1\nkopf\n";
    for (int i = 0; i < 100; ++i) {
        char zeile[32];
        std::snprintf(zeile, sizeof zeile, "%10.1f%10.1f\n", i * 1.0, i * 1.0);
        text += zeile;
    }
    Schreibe(text);
    EXPECT_EQ(model.LeseNagisZFL(UxString(datei.c_str())), 1);
    std::vector<Punkt> k = Kurve(model, "TG1");
    ASSERT_EQ(k.size(), 80u);
    EXPECT_DOUBLE_EQ(k.back().x, 79.0 * 60.0);
    EXPECT_DOUBLE_EQ(k.back().y, 1.0) << "normalised by the largest share taken";
}

} // namespace
