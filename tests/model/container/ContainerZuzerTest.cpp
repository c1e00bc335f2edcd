// The outside sewer program's system file read into a model.
#include "JedeAntwortUi.h"
#include "base/UxCSV.h"
#include "base/UxTime.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const char* name) { return std::string(KALVENA_FIXTURES) + "/zuzer/" + name; }

UxCSVInput Oeffne(const std::string& pfad) { return UxCSVInput(pfad.c_str(), 0, 0, 0, ';', '.'); }

class ContainerZuzer : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
    }
    void TearDown() override { iCallingProgramm_g = host; }
    std::string Temp(const std::string& inhalt)
    {
        datei = fs::temp_directory_path() /
                ("kalvena-zuzer-" + std::to_string(getpid()) + "-" + std::to_string(++n) + ".csv");
        std::ofstream(datei, std::ios::binary) << inhalt;
        dateien.push_back(datei);
        return datei.string();
    }
    ~ContainerZuzer() override
    {
        std::error_code ec;
        for (const fs::path& d : dateien)
            fs::remove(d, ec);
    }

    int host = 6;
    int n = 0;
    fs::path datei;
    std::vector<fs::path> dateien;
    platform::ScopedFakeUi ui;
};

CMRFlaeche* Flaeche(CTarveloObjekt& m, const char* name)
{
    return dynamic_cast<CMRFlaeche*>(m.FlaecheListe->find(name));
}

TEST_F(ContainerZuzer, RecordsBecomeObjectsOfTheirKeywords)
{
    CTarveloObjekt m;
    ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet mit Abflusskonzentration");
    // A3 has letters for its area; KURVE and QXD;ALLGEMEIN are no keywords of the file.
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 9");
    ui.QueueMessageBoxAnswer(IDOK, "Falsches Schl\xfcsselwort in der CSV-Datei in Zeile 12");
    ui.QueueMessageBoxAnswer(IDOK, "Falsches Schl\xfcsselwort in der CSV-Datei in Zeile 13");
    UxCSVInput in = Oeffne(Fixture("system.csv"));
    EXPECT_EQ(m.LeseZuzerDatei(in), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 4u);
    EXPECT_EQ(m.bTeilgebietJeFlaeche, 0);

    // The settings stand before the version record and are read in the layout it names.
    ASSERT_NE(m.pAllgemein, nullptr);
    EXPECT_EQ(m.iZeitschrittMin, 10);
    EXPECT_EQ(m.pAllgemein->getSimDatBeginn(), UxDate(1, 1, 2001));
    EXPECT_EQ(m.pAllgemein->getSimDatEnde(), UxDate(31, 12, 2002));
    EXPECT_EQ(m.pAllgemein->sRechenlauf, "Lauf A");
    EXPECT_EQ(m.pAllgemein->VerdunstungBeiEreignis(), 1);

    // Impervious and natural sets both become impervious sets.
    for (const char* name : {"Dach", "Wiese"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(dynamic_cast<CAbflBildParamUndurch*>(m.AbflBildParamUndurchListe->find(name)), nullptr);
    }
    EXPECT_DOUBLE_EQ(dynamic_cast<CAbflBildParamBasis*>(m.AbflBildParamUndurchListe->find("Wiese"))->getPsiA(), 0.2);

    // With or without a prefix word an area is an area; the areas after a bad line are read.
    ASSERT_NE(Flaeche(m, "A1"), nullptr);
    ASSERT_NE(Flaeche(m, "A2"), nullptr);
    ASSERT_NE(Flaeche(m, "A4"), nullptr);
    EXPECT_DOUBLE_EQ(Flaeche(m, "A1")->getFlaeche(), 0.5);
    EXPECT_EQ(Flaeche(m, "A1")->getNameZiel(), "Nord");
    EXPECT_EQ(Flaeche(m, "A2")->getNameZiel(), "Sued");
    // A refused line is done with: the keyword-like fields after it create nothing.
    EXPECT_EQ(Flaeche(m, "A5"), nullptr);
    EXPECT_EQ(m.GebietListe->GetCount(), 0);

    ASSERT_EQ(m.KennlinieListe->GetCount(), 1);
    // A volume curve is named after its element with the volume ending.
    CKennlinie* k = m.KennlinieListe->find("Kurve1_KLVOL");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getAnzahlKennlPunkte(), 2);
    // The empty line ends the file.
    EXPECT_EQ(m.AbflBildParamUndurchListe->find("NachLeerzeile"), nullptr);
}

TEST_F(ContainerZuzer, WithACatchmentPerAreaEachAreaDrainsThroughItsOwn)
{
    CTarveloObjekt m;
    ui.QueueMessageBoxAnswer(IDYES, "Teilgebiet");
    for (int i = 0; i < 3; ++i)
        ui.QueueMessageBoxAnswer(IDOK);
    UxCSVInput in = Oeffne(Fixture("system.csv"));
    m.LeseZuzerDatei(in);
    EXPECT_EQ(m.bTeilgebietJeFlaeche, 1);
    for (auto [flaeche, ziel] : {std::pair{"A1", "Nord"}, {"A2", "Sued"}, {"A4", "Nord"}}) {
        SCOPED_TRACE(flaeche);
        ASSERT_NE(Flaeche(m, flaeche), nullptr);
        const std::string geb = std::string(flaeche) + "_geb";
        EXPECT_EQ(Flaeche(m, flaeche)->getNameZiel(), geb.c_str());
        auto* g = dynamic_cast<CGebiet*>(m.GebietListe->find(geb.c_str()));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getNameZiel(), ziel);
    }
}

TEST_F(ContainerZuzer, TheHeaderDecidesBeforeAnythingIsCreated)
{
    struct Fall {
        const char* kopf;
        bool gut;
    } faelle[] = {
        {"ITWH ZUZER", true},     {"ITWH ZUZER 6;x", true}, {"ITWH ZUZERxyz", true},
        {"itwh zuzer 6", false},  {"ITWH-ZUZER 6", false},  {"ITWH ZUZE", false},
        {"x;ITWH ZUZER", false},  {"", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kopf);
        CTarveloObjekt m;
        const int vorher = m.Objektliste->GetCount();
        ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
        UxCSVInput in = Oeffne(Temp(std::string(f.kopf) + "\r\nABFUN;Dach;0.9;0.1;0.5;0.3\r\n"));
        if (f.gut) {
            // Without a version record the older layout is read, and the user is told.
            ui.QueueMessageBoxAnswer(IDOK, "keine g\xfcltige Versionsangabe");
            EXPECT_EQ(m.LeseZuzerDatei(in), 1);
            EXPECT_NE(m.AbflBildParamUndurchListe->find("Dach"), nullptr);
        } else {
            try {
                m.LeseZuzerDatei(in);
                ADD_FAILURE() << "accepted";
            } catch (CFehler& e) {
                EXPECT_EQ(std::string(e.getText().c_str()), "Header der Kalresa-CSV-Datei ist nicht korrekt!");
                EXPECT_EQ(e.getTyp(), 8u);
            }
            EXPECT_EQ(m.Objektliste->GetCount(), vorher);
        }
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }

    // A header alone: the question, no hint on the version, no object.
    CTarveloObjekt m;
    const int vorher = m.Objektliste->GetCount();
    ui.ClearCalls();
    ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
    UxCSVInput in = Oeffne(Temp("ITWH ZUZER\r\n"));
    EXPECT_EQ(m.LeseZuzerDatei(in), 1);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(m.Objektliste->GetCount(), vorher);
}

// A settings line whose time step is out of range is refused with its line; the model
// keeps its settings and its step.
TEST_F(ContainerZuzer, ATimeStepOutOfRangeLeavesTheSettingsAsTheyWere)
{
    for (const char* schritt : {"1441", "-5", "2147483647"}) {
        SCOPED_TRACE(schritt);
        CTarveloObjekt m(nullptr, "Neu", 0.0);
        m.iZeitschrittMin = 15;
        CAllgemein* vorher = m.pAllgemein;
        ASSERT_NE(vorher, nullptr);
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
        ui.QueueMessageBoxAnswer(IDOK, "in Zeile 3");
        UxCSVInput in = Oeffne(Temp(std::string("ITWH ZUZER\r\nVERSION;;5.0\r\nALLGEMEIN;") + schritt +
                                    ";1;01.01.1990;31.12.1990;0;0;x;0;Lauf B;;0;0\r\n"));
        EXPECT_EQ(m.LeseZuzerDatei(in), 1);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(m.iZeitschrittMin, 15);
        EXPECT_EQ(m.pAllgemein, vorher);
        EXPECT_EQ(m.GetEinzelsatz("CAllgemein"), vorher);
    }
}

TEST_F(ContainerZuzer, VersionTextsCompareTheirPartsAsNumbers)
{
    struct Fall {
        const char* text;
        bool gut;
        double version;
    } faelle[] = {
        {"6.2.1", true, 6.21}, {"7.1", true, 7.1},   {"6.0.0", true, 6.0}, {"6.0", true, 6.0},
        {"6", true, 6.0},      {" 5.9 ", true, 5.9}, {"6.12", true, 6.9},  {"", false, 0.0},
        {"6..1", false, 0.0},  {"6.x", false, 0.0},  {"1.2.3.4", false, 0.0}, {"-6.0", false, 0.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        double v = -1.0;
        EXPECT_EQ(CTarveloObjekt::ZuzerVersion(f.text, v), f.gut);
        if (f.gut) {
            EXPECT_NEAR(v, f.version, 1e-12);
        }
    }

    // A file without a version record reads its records in the older layout: an area of
    // version 5 has neither the leading empty field nor the kind.
    CTarveloObjekt m;
    ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
    ui.QueueMessageBoxAnswer(IDOK, "Version 5.0");
    UxCSVInput in = Oeffne(Fixture("ohneversion.csv"));
    m.LeseZuzerDatei(in);
    ASSERT_NE(Flaeche(m, "B1"), nullptr);
    EXPECT_DOUBLE_EQ(Flaeche(m, "B1")->getFlaeche(), 0.3);
    EXPECT_EQ(Flaeche(m, "B1")->getNameZiel(), "Ost");
}

// A documentation point of the file writes its hydrograph over the period of the file's
// settings, wherever the settings record stands; the model's clock is not set while it reads.
TEST_F(ContainerZuzer, ADocumentationPointTakesThePeriodOfTheFilesSettings)
{
    for (const char* reihenfolge : {"vorher", "nachher"}) {
        SCOPED_TRACE(reihenfolge);
        const std::string allgemein = "ALLGEMEIN;5;1;01.01.1990;31.12.1995;0;0;x;0;Lauf B;;0;0\r\n";
        const std::string punkt = "ABFDOK;P1;Auslass\r\n";
        const bool vorher = std::string(reihenfolge) == "vorher";
        CTarveloObjekt m;
        ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
        UxCSVInput in = Oeffne(Temp("ITWH ZUZER\r\nVERSION;;5.0\r\n" + (vorher ? allgemein + punkt : punkt + allgemein)));
        EXPECT_EQ(m.LeseZuzerDatei(in), 1);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        auto* p = dynamic_cast<CAbfDok*>(m.AbfDokListe->find(UxString("P1")));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->dtAusgabeBeginn.GetDate(), UxDate(1, 1, 1990));
        EXPECT_EQ(p->dtAusgabeBeginn.GetTime(), UxTime(0, 0, 0, 0));
        EXPECT_EQ(p->dtAusgabeEnde.GetDate(), UxDate(31, 12, 1995));
        EXPECT_EQ(p->dtAusgabeEnde.GetTime(), UxTime(23, 55, 0, 0));
    }
}

TEST_F(ContainerZuzer, AnAreaWhoseRoutingForItsCatchmentIsNoneOfTheCodesIsRefusedNamingIt)
{
    // The first parameter of an area is its catchment's surface routing: 0 or 1.
    CTarveloObjekt m;
    ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
    ui.QueueMessageBoxAnswer(IDOK, "\x84" "A1\x93: ISTEUER = 2 ist nicht zul\xe4ssig");
    UxCSVInput in = Oeffne(Temp("ITWH ZUZER 6.2;Test\r\n"
                                "FLAECHE;;A1;erste;Dach;Nord;0.5;1;0;2;2.0;5.0;3.0;4.0;6\r\n"
                                "FLAECHE;;A2;zweite;Dach;Nord;0.5;1;0;1;2.0;5.0;3.0;4.0;6\r\n"
                                "VERSION;ZUZER;6.2.1\r\n"));
    EXPECT_EQ(m.LeseZuzerDatei(in), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(Flaeche(m, "A1"), nullptr);
    ASSERT_NE(Flaeche(m, "A2"), nullptr);
    EXPECT_EQ(Flaeche(m, "A2")->iZuzerParam1, 1);
}

TEST_F(ContainerZuzer, TheOpeningConstructorReadsKindOne)
{
    CTarveloObjekt::LeseFunktion vorher = CTarveloObjekt::SetzeLeser(
        CTarveloObjekt::LeserZuzer, [](CTarveloObjekt& m, UxCSVInput& in, double) { return m.LeseZuzerDatei(in); });
    ui.QueueMessageBoxAnswer(IDYES, "Teilgebiet");
    for (int i = 0; i < 3; ++i)
        ui.QueueMessageBoxAnswer(IDOK);
    platform::CFakeWnd fenster;
    UxCSVInput in = Oeffne(Fixture("system.csv"));
    CTarveloObjekt m(&fenster, in, 0.0, 1);
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserZuzer, vorher);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // The catchment between area and target is linked by the completion of the model.
    auto* a1 = Flaeche(m, "A1");
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(a1->getAbfluss(), nullptr);
    EXPECT_EQ(a1->getAbfluss()->getName(), "A1_geb");
    bool fertig = false;
    for (auto& msg : fenster.MessagesOf(WM_USER + 100))
        fertig = fertig || msg.wParam == 6007u;
    EXPECT_TRUE(fertig);
}

// The outside file's treatment-plant inlet is the model's outlet for every record that names
// it, the outlet the set-up makes when the file opens a new model, and the outlet of a model
// the file is read into, stream or no stream; the through-flow tank takes the outlet's
// default name. The stream's placeholder is the stream.
TEST_F(ContainerZuzer, TheTreatmentPlantInletOfEveryRecordIsTheModelsOutlet)
{
    const std::string zulauf = "[Zulauf Kl\xe4ranlage]";
    struct Fall {
        const char* name;
        std::string zeile;
        bool auslassName; // the outlet's default name, whatever the outlet is called
        bool ueberlauf;   // its overflow goes to the stream
    };
    const Fall faelle[] = {
        {"Z9", "TRS;Z9;" + zulauf + ";4;250;1;150;2;0;9.;8.;1;2;3;4;1;0", false, false},
        {"Z8", "RTS;Z8;" + zulauf + ";4;250;1;150;2;0;9.;8.;1;2;3;4;1;1;3;5", false, false},
        {"Z7", "VERBINDUNG;Z7;" + zulauf + ";4;250;1;150;2;0;9.;8.;1;2;3;4;1;0", false, false},
        {"G2", "GEBIET;G2;" + zulauf + ";RS2;7;1;2;0;0", false, false},
        {"F1", "FBH;F1;" + zulauf + ";[Fliessgewaesser];7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;"
               "50;300;0.7;0;2.5;6;0.6;0;0;0;0;0;1;0;1;0;0;0;0", false, true},
        {"S1", "SKOE;S1;" + zulauf + ";[Fliessgewaesser];7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;"
               "50;300;0.7;0;2.5;6;0.6;0;0;0;0;0;1;0;1;0;0;0;0", false, true},
        {"D1", "DBH;D1;" + zulauf + ";[Fliessgewaesser];7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;"
               "50;300;0.7;3;2.5;6;0.6;1.5;0.7;9;4;0;1;0;1;0;1;0;0", true, true},
        {"U5", "RUE;U5;" + zulauf + ";[Fliessgewaesser];1;2;3;4;5;t;1;2;3;4;5;t;3;4;0;0;0.6;25;0;0;1;"
               "1;2;3;4;5;6;0;0;0;0;0;1;0;0;0", false, true},
        {"T1", "VERZWEIGUNG;T1;" + zulauf + ";[Fliessgewaesser];0;0;3;4;1", false, true},
        {"P1", "ABFDOK;P1;" + zulauf, false, false},
    };
    std::string datei = "ITWH ZUZER 6.2;Test\r\nVERSION;ZUZER;6.2.1\r\n";
    for (const Fall& f : faelle)
        datei += f.zeile + "\r\n";
    const std::string pfad = Temp(datei);
    const UxString strom(3042u), auslass(3106u);
    for (int host : {2, 4, 8}) {
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        // A new model: the targets are the outlet its set-up makes, and its stream.
        {
            SCOPED_TRACE("new model, host " + std::to_string(host));
            JedeAntwortUi antworten;
            UxCSVInput in = Oeffne(pfad);
            CTarveloObjekt m(nullptr, in, 0.0, 1);
            ASSERT_NE(m.pNirvana, nullptr);
            ASSERT_EQ(m.pNirvana->getName(), auslass);
            for (const Fall& f : faelle) {
                SCOPED_TRACE(f.name);
                auto* e = dynamic_cast<CAbfluss*>(m.Objektliste->find(UxString(f.name)));
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->getNameZiel(), auslass);
                EXPECT_EQ(e->getAbfluss(), static_cast<CAbfluss*>(m.pNirvana));
                if (f.ueberlauf) {
                    EXPECT_EQ(e->getNameNachUeber(), strom);
                }
            }
        }
        // Read into a model with a stream and an outlet of another name.
        {
            SCOPED_TRACE("into a model, host " + std::to_string(host));
            JedeAntwortUi antworten;
            CTarveloObjekt m(nullptr, UxString("Plan"), 0.0);
            ASSERT_NE(m.GetEinzelsatz("CFliessgewaesser"), nullptr);
            ASSERT_NE(m.pNirvana, nullptr);
            UxString ablauf("Ablauf");
            m.pNirvana->setName(ablauf);
            UxCSVInput in = Oeffne(pfad);
            ASSERT_EQ(m.LeseZuzerDatei(in), 1);
            for (const Fall& f : faelle) {
                SCOPED_TRACE(f.name);
                auto* e = dynamic_cast<CAbfluss*>(m.Objektliste->find(UxString(f.name)));
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->getNameZiel(), f.auslassName ? auslass : UxString("Ablauf"));
            }
        }
    }
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
}

} // namespace
