// The outside rainfall-runoff program's system description read into a model.
#include "base/UxCSV.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloNasim.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kSystem = std::string(KALVENA_FIXTURES) + "/nasim/system.txt";

UxCSVInput Oeffne(const std::string& pfad) { return UxCSVInput(pfad.c_str(), 0, 0, 0, ';', '.'); }

class ContainerNasim : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        if (!datei.empty())
            fs::remove(datei);
    }
    std::string Temp(const std::string& inhalt)
    {
        datei = fs::temp_directory_path() / ("kalvena-nasim-" + std::to_string(getpid()) + ".txt");
        std::ofstream(datei, std::ios::binary) << inhalt;
        return datei.string();
    }
    int host = 6;
    fs::path datei;
    platform::ScopedFakeUi ui;
};

CAbfluss* Element(CObjektListe* liste, const char* name) { return dynamic_cast<CAbfluss*>(liste->find(name)); }

TEST_F(ContainerNasim, BlocksWordsAndTheLinksOfTheSystemElements)
{
    CTarveloObjekt m;
    const int boeden = m.BodenKlasseListe->GetCount();
    ui.QueueMessageBoxAnswer(IDOK, "4 Elemente ohne Ziel wurden an \"Auslass\" angeschlossen.");
    UxCSVInput in = Oeffne(kSystem);
    EXPECT_EQ(m.LeseNasimDatei(in), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_GT(m.BodenKlasseListe->GetCount(), boeden) << "the default soil classes come first";
    EXPECT_EQ(m.DrawBZ, 1);

    // The system element "SE 1" has the short name S: its first catchment is S, the areas of
    // that catchment (the sealed part too) drain into S, its pipe is R_S and takes S's water.
    CAbfluss* s = Element(m.GebietListe, "S");
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(dynamic_cast<CGebiet*>(s)->KINTER, 12.5);
    EXPECT_EQ(m.GebietListe->find("T1"), nullptr);
    for (const char* f : {"F1", "F1_Vers"}) {
        SCOPED_TRACE(f);
        CAbfluss* a = Element(m.FlaecheListe, f);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getNameZiel(), "S");
        EXPECT_EQ(a->getNameGebiet(), "S");
    }
    EXPECT_DOUBLE_EQ(Element(m.FlaecheListe, "F1")->getFlaeche(), 0.6);
    CAbfluss* rs = Element(m.RohrleitungListe, "R_S");
    ASSERT_NE(rs, nullptr);
    EXPECT_DOUBLE_EQ(dynamic_cast<CRohrleitung*>(rs)->fLaenge, 120.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<CRohrleitung*>(rs)->fDN, 0.4);
    EXPECT_EQ(s->getNameZiel(), "R_S");
    // The link of the elements leads from SE 1's pipe to SE 2's, whose short name keeps no dot.
    ASSERT_NE(Element(m.RohrleitungListe, "R_N,20"), nullptr);
    EXPECT_EQ(rs->getNameZiel(), "R_N,20");

    // Only the first catchment of an element is linked; what drains nowhere drains into the
    // outlet (the model of this host has no stream).
    CAbfluss* t2 = Element(m.GebietListe, "T2");
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->getNameSE(), "SE 1");
    for (CAbfluss* a : {t2, Element(m.RohrleitungListe, "R_N,20"), Element(m.FlaecheListe, "\"Fl\xe4" "che Zwei\""),
                        Element(m.FlaecheListe, "F3")}) {
        ASSERT_NE(a, nullptr);
        SCOPED_TRACE(a->getName().c_str());
        EXPECT_EQ(a->getNameZiel(), "Auslass");
    }
    // ") " does not end a block: F5 is part of F3's. The empty line ends the data.
    EXPECT_EQ(m.FlaecheListe->find("F5"), nullptr);
    EXPECT_EQ(m.FlaecheListe->find("F4"), nullptr);
    EXPECT_EQ(m.FlaecheListe->GetCount(), 4);
    EXPECT_EQ(m.GebietListe->GetCount(), 2);
    EXPECT_EQ(m.RohrleitungListe->GetCount(), 2);
}

TEST_F(ContainerNasim, TheOpeningConstructorReportsAFailedImport)
{
    CTarveloObjekt::LeseFunktion vorher = CTarveloObjekt::SetzeLeser(
        CTarveloObjekt::LeserNasim, [](CTarveloObjekt& m, UxCSVInput& in, double) { return m.LeseNasimDatei(in); });
    struct Fall {
        const char* was;
        std::string inhalt;
        bool gut;
    } faelle[] = {
        {"complete", "kopf\r\n( TG T1\r\n)\r\n( Kreiskanal K1\r\n)\r\n( TEVonSE ( te K1 ) ( cont E )\r\n)\r\n"
                     "( TGVonSE ( tg T1 ) ( cont E )\r\n)\r\n( IntSE E ( name_kurz S )\r\n)\r\n", true},
        {"an object block without its name", "kopf\r\n( TG T1\r\n)\r\n( Efl\r\n)\r\n( TG T2\r\n)\r\n", false},
        // A name would end at the zero byte.
        {"a name holding a zero byte", std::string("kopf\r\n( TG T1\r\n)\r\n( Efl Mul\0de1\r\n)\r\n", 36), false},
        // The quote would take the area's size into its name.
        {"a name with a quote it does not close", "kopf\r\n( TG T1\r\n)\r\n( Efl Mu;\"de1\r\n( groesse 10000 )\r\n)\r\n",
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        platform::CFakeWnd fenster;
        if (f.gut)
            ui.QueueMessageBoxAnswer(IDOK, "1 Elemente ohne Ziel");
        else
            ui.QueueMessageBoxAnswer(IDOK, "in Zeile 4");
        UxCSVInput in = Oeffne(Temp(f.inhalt));
        CTarveloObjekt m(&fenster, in, 0.0, 2);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        bool fertig = false, fortschritt = false;
        for (auto& msg : fenster.MessagesOf(WM_USER + 100)) {
            fertig = fertig || msg.wParam == 6007u;
            fortschritt = fortschritt || msg.wParam == 6011u;
        }
        EXPECT_EQ(fertig, f.gut);
        EXPECT_TRUE(fortschritt);
        if (f.gut) {
            // The catchment S drains through the pipe R_S into the outlet, linked by pointer.
            CAbfluss* s = Element(m.GebietListe, "S");
            ASSERT_NE(s, nullptr);
            ASSERT_NE(s->getAbfluss(), nullptr);
            EXPECT_EQ(s->getAbfluss()->getName(), "R_S");
            ASSERT_NE(s->getAbfluss()->getAbfluss(), nullptr);
            EXPECT_EQ(s->getAbfluss()->getAbfluss(), m.GetEinzelsatz("CNirvana"));
        }
    }
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserNasim, vorher);

    // A file that could not be opened is no empty system.
    CTarveloObjekt m;
    const int vorherAnzahl = m.Objektliste->GetCount();
    UxCSVInput zu = Oeffne((fs::temp_directory_path() / "kalvena-nasim-fehlt.txt").string());
    EXPECT_THROW(m.LeseNasimDatei(zu), CFehler);
    EXPECT_EQ(m.Objektliste->GetCount(), vorherAnzahl);
}

// An area named with a ';' or with quotes keeps its values, its sealed part and its link: the
// objects' readers take their words with ';' between, and the relations name an object
// without its quotes (the name's ';' dropped the size and the sealed part; an area or a
// catchment named in quotes was never found by its relations, so it lost its target).
TEST_F(ContainerNasim, NamesWithASemicolonOrQuotesKeepTheirValuesAndLinks)
{
    const struct {
        const char* flaeche;
        const char* gebiet;
    } faelle[] = {{"Mu;de1", "T1"}, {"\"Mu\"de1", "T1"}, {"\"Mu de1\"", "T1"}, {"F1", "\"T 1\""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.flaeche) + " " + f.gebiet);
        const std::string efl = f.flaeche, tg = f.gebiet;
        const std::string text = "kopf\r\n( Efl " + efl + "\r\n( groesse 10000 )\r\n( anteil_versiegelung 0.5 )\r\n"
                                 "( korr_anteil_versiegelung 0.8 )\r\n)\r\n( TG " + tg + "\r\n( ret_intflow 12.5 )\r\n)\r\n"
                                 "( EflVonTG\r\n( efl " + efl + " )\r\n( cont " + tg + " )\r\n)\r\n"
                                 "( TGVonSE\r\n( tg " + tg + " )\r\n( cont SE1 )\r\n)\r\n( IntSE SE1\r\n( name_kurz S )\r\n)\r\n";
        CTarveloObjekt m;
        // The catchment S alone drains nowhere.
        ui.QueueMessageBoxAnswer(IDOK, "1 Elemente ohne Ziel");
        UxCSVInput in = Oeffne(Temp(text));
        EXPECT_EQ(m.LeseNasimDatei(in), 1);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        CAbfluss* s = Element(m.GebietListe, "S");
        ASSERT_NE(s, nullptr);
        EXPECT_DOUBLE_EQ(dynamic_cast<CGebiet*>(s)->KINTER, 12.5);
        const std::pair<std::string, double> teile[] = {{efl, 0.6}, {efl + "_Vers", 0.4}};
        for (const auto& [name, ha] : teile) {
            SCOPED_TRACE(name);
            CAbfluss* a = Element(m.FlaecheListe, name.c_str());
            ASSERT_NE(a, nullptr);
            EXPECT_DOUBLE_EQ(a->getFlaeche(), ha);
            EXPECT_EQ(a->getNameZiel(), "S");
        }
        EXPECT_EQ(m.FlaecheListe->GetCount(), 2);
    }
}

// A ';' in a value of an object's block would move every key and value behind it: the file is
// refused naming the line and the word.
TEST_F(ContainerNasim, ASemicolonInAValueIsRefusedNamingItsLineAndWord)
{
    CTarveloObjekt m;
    UxCSVInput in = Oeffne(Temp("kopf\r\n( TG T1\r\n)\r\n( Efl F1\r\n( groesse 10;000 )\r\n)\r\n"));
    ui.QueueMessageBoxAnswer(IDOK, (datei.string() + " in Zeile 5: das Wort \"10;000\" enth\xe4lt ein Semikolon").c_str());
    try {
        m.LeseNasimDatei(in);
        ADD_FAILURE() << "read";
    } catch (CFehler& f) {
        f.Behandlung();
    }
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(m.FlaecheListe->find(UxString("F1")), nullptr);
}

} // namespace

// The relation and link records read their key/value words, quotes dropped, as the linking
// at the end of the import needs them.
TEST(ContainerNasimSaetze, RecordsTakeTheirKeysAndDropTheQuotes)
{
    // "( EflVonTG ( efl "Hof 1" ) ( cont SE7 ) ( xyz 3 ) )" from word 3 on.
    const std::vector<std::string> b = {"(", "EflVonTG", "(", "efl", "\"Hof 1\"", ")", "(", "cont", "SE7", ")",
                                        "(", "xyz", "3", ")"};
    CNasimBeziehung r(2);
    r.LeseNasim(b, 2);
    EXPECT_EQ(r.iArt, 2);
    EXPECT_EQ(r.sErster.str(), "Hof 1");
    EXPECT_EQ(r.sZweiter.str(), "SE7");

    const std::vector<std::string> v = {"(", "SEAbflZufl", "(", "zufluss", "SE1", ")", "(", "abfluss", "\"SE 2\"", ")"};
    CNasimAbflZufl l;
    l.LeseNasim(v, 2);
    EXPECT_EQ(l.sZufluss.str(), "SE1");
    EXPECT_EQ(l.sAbfluss.str(), "SE 2");

    const std::vector<std::string> e = {"(", "IntSE", "SE1", "(", "name_kurz", "\"A.1#\"", ")"};
    CNasimIntSE se(UxString("SE1"));
    se.LeseNasim(e, 3);
    EXPECT_EQ(se.sKurz.str(), "A,10") << "a short name keeps no dots";
}
