// Models read from the older fixed-column parameter and data files.
#include "base/UxFortran.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Splits at line feeds and drops the carriage return, so tests edit bare lines and Schreibe puts
// the CRLF back. Cases address lines by fixed index and columns by offset, so a changed layout of
// the fixtures breaks them.
std::vector<std::string> Zeilen(const char* datei)
{
    std::ifstream f(std::string(KALVENA_FIXTURES) + "/legacy/" + datei, std::ios::binary);
    std::vector<std::string> z;
    for (std::string s; std::getline(f, s);) {
        // Left in place, the carriage return would be written twice by Schreibe and would count as
        // a column of the record.
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        z.push_back(s);
    }
    return z;
}

// Index of the first line that starts with `anfang` at or after `ab`.
size_t Zeile(const std::vector<std::string>& z, const std::string& anfang, size_t ab = 0)
{
    // With start position 0, rfind can only match at the very beginning, which makes this a plain
    // prefix test.
    for (size_t i = ab; i < z.size(); ++i)
        if (z[i].rfind(anfang, 0) == 0)
            return i;
    // ADD_FAILURE marks the test as failed but lets it run on, so the caller still needs some
    // index back.
    ADD_FAILURE() << "no line " << anfang;
    return 0;
}

// Each test gets fresh copies of both fixtures in memory, changes single lines, and has Lese write
// them out and build a model from them. The fixtures on disk stay untouched.
class ContainerFestFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The calling program is a global that outlives the test, so its value is kept here and
        // put back in TearDown.
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders.
        ordner = fs::temp_directory_path() / ("kalvena-fest-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers of an aborted run are removed first.
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        param = Zeilen("param.dat");
        daten = Zeilen("daten.dat");
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fs::remove_all(ordner);
    }
    // Binary mode and the string's own length put every byte into the file as it stands, including
    // the zero bytes that some failure cases plant in a line.
    void Schreibe(const char* name, const std::vector<std::string>& z)
    {
        std::ofstream f(ordner / name, std::ios::binary);
        for (const std::string& s : z)
            f << s << "\r\n";
    }
    // Writes both files and reads the model from them.
    std::unique_ptr<CTarveloObjekt> Lese()
    {
        // Both files must be there before the constructor runs, because reading happens inside it
        // and the input object ends with this function.
        Schreibe("param.dat", param);
        Schreibe("daten.dat", daten);
        UxFortranInput in((ordner / "param.dat").string().c_str());
        return std::make_unique<CTarveloObjekt>(&fenster, in, 0.0);
    }
    // A file set read whole: its gauge, set up as a model opened from its archive sets it up,
    // says once that the rain file the parameter file names is not there.
    std::unique_ptr<CTarveloObjekt> LeseGanz()
    {
        // The answer must be queued before Lese, as the box appears during construction. The
        // literal is split because a hex escape takes in all hex digits that follow, and "ff"
        // would become part of \xf6.
        ui.QueueMessageBoxAnswer(IDOK, "Regenschreiberdatei konnte nicht ge\xf6" "ffnet werden!");
        auto m = Lese();
        // No answer left over and exactly one box together rule out both a missing message and a
        // second one.
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
        return m;
    }
    // Completion shows only as a message to the window, so the recorded ones are searched for the
    // one with wParam 6007.
    bool Fertig() const
    {
        for (auto& m : fenster.MessagesOf(WM_USER + 100))
            if (m.wParam == 6007u)
                return true;
        return false;
    }

    int host = 6;
    fs::path ordner;
    std::vector<std::string> param, daten;
    platform::ScopedFakeUi ui;
    // The model keeps a pointer to this window, so it must outlive the model. Tests hold their
    // model in a local variable, which ends before the fixture does.
    platform::CFakeWnd fenster;
};

TEST_F(ContainerFestFormat, BothFilesBuildTheTrenchesSwalesAndPipes)
{
    auto m = LeseGanz();
    EXPECT_TRUE(Fertig());
    EXPECT_DOUBLE_EQ(m->fVersionParameterDatei, 2.1);
    EXPECT_DOUBLE_EQ(m->fVersionDatenDatei, 2.1);
    EXPECT_EQ(m->iMaxAnzahlEreignisse, 25);
    EXPECT_EQ(m->RegenMDListe->GetCount(), 1);

    ASSERT_NE(m->pAllgemein, nullptr);
    EXPECT_EQ(m->pAllgemein->getSimDatBeginn(), UxDate(1, 1, 1990));
    EXPECT_EQ(m->pAllgemein->getSimDatEnde(), UxDate(31, 12, 1991));
    EXPECT_EQ(m->iZeitschrittMin, 5);
    EXPECT_EQ(m->iEinstellung, 1);
    EXPECT_EQ(m->pAllgemein->sRechenlauf, "Testlauf");
    EXPECT_EQ(m->pAllgemein->sRechenlauf2, "Zweiter Lauf");

    EXPECT_DOUBLE_EQ(m->fMuldeAsAred, 0.15);
    EXPECT_DOUBLE_EQ(m->fMuldeAsAred2, 90.0);
    EXPECT_DOUBLE_EQ(m->fMuldeNBem, 2.0);
    EXPECT_DOUBLE_EQ(m->fRigoleNBem, 0.5);

    // The parameter sets take the surface names of this system; the soil class its presets.
    EXPECT_NE(m->AbflBildParamUndurchListe->find("Schr\xe4gdach"), nullptr);
    // Split for the same reason as above: the "c" of "chen" is a hex digit.
    EXPECT_NE(m->AbflBildParamUndurchListe->find("Hof/Wegefl\xe4" "chen"), nullptr);
    EXPECT_NE(m->BodenKlasseListe->find("Sand"), nullptr);

    // Objects are found under a prefix plus the name in the record: R_, M_ or V_. The cast also
    // gives null for an object of another type, so the asserts below check presence and type at
    // once.
    auto* rigole = dynamic_cast<CRigole*>(m->RigoleListe->find("R_Rig1"));
    auto* mulde = dynamic_cast<CMulde*>(m->MuldeListe->find("M_Mulde 3"));
    auto* leitung = dynamic_cast<CRohrleitung*>(m->RohrleitungListe->find("V_Ltg1"));
    ASSERT_NE(rigole, nullptr);
    ASSERT_NE(mulde, nullptr);
    ASSERT_NE(leitung, nullptr);
    EXPECT_DOUBLE_EQ(rigole->fLaenge, 20.0);
    EXPECT_DOUBLE_EQ(rigole->fNBem, 0.5) << "the trenches take the preset of the data file";
    EXPECT_DOUBLE_EQ(mulde->fNBem, 2.0);
    EXPECT_EQ(mulde->getNameZiel(), "R_Rig1");
    // The pipe hangs below the trench named in its record and takes over its throttle and overflow.
    EXPECT_EQ(rigole->getNameZielDrossel(), "V_Ltg1");
    EXPECT_EQ(rigole->getNameZielQueb(), "V_Ltg1");
    EXPECT_EQ(leitung->getNameZiel(), "R_Ende");
    EXPECT_DOUBLE_EQ(leitung->fDN, 0.3);
    EXPECT_DOUBLE_EQ(leitung->fKB, 0.0015);
    EXPECT_DOUBLE_EQ(leitung->fLaenge, 100.0);
    EXPECT_DOUBLE_EQ(leitung->fSohleOben, 10.0);
    EXPECT_DOUBLE_EQ(leitung->fSohleUnten, 9.5);
    EXPECT_DOUBLE_EQ(leitung->fFliesszeit, 60.0);

    // The presets are in no list: the trench's stays with the model, the swale's is gone.
    ASSERT_NE(m->pRigoleVorbelegung, nullptr);
    EXPECT_EQ(m->pRigoleVorbelegung->getName(), "Rigolenvorbelegung");
    for (CObjekt* o : *m->Objektliste) {
        // The trench preset can be compared by pointer; for the swale preset no pointer is left,
        // so its name has to do.
        EXPECT_NE(o, static_cast<CObjekt*>(m->pRigoleVorbelegung));
        EXPECT_NE(o->getName(), "Muldenvorbelegung");
    }
    EXPECT_NE(m->GetEinzelsatz("CGrundwasser"), nullptr);
    EXPECT_NE(m->GetEinzelsatz("CNirvana"), nullptr);
}

TEST_F(ContainerFestFormat, BlankNamesAndTargetsAndAMissingEndLine)
{
    // A pipe record of ten blank target columns drains off the model, an empty line is no
    // record, and the last section may end with the file.
    const size_t ltg = Zeile(daten, "Ltg1");
    // Ten characters replace ten, so the columns behind the target keep their place. This must
    // come before the insert, after which ltg is the index of the empty line.
    daten[ltg].replace(22, 10, std::string(10, ' '));
    daten.insert(daten.begin() + static_cast<long>(ltg), "");
    // Takes off the end line, so the file stops right after its last section.
    daten.pop_back();
    auto m = LeseGanz();
    EXPECT_TRUE(Fertig());
    auto* leitung = dynamic_cast<CRohrleitung*>(m->RohrleitungListe->find("V_Ltg1"));
    ASSERT_NE(leitung, nullptr);
    // A count of one shows that the empty line did not become a second pipe.
    EXPECT_EQ(m->RohrleitungListe->GetCount(), 1);
    // What drains off the model goes to the stream the reader creates.
    ASSERT_NE(m->GetEinzelsatz("CFliessgewaesser"), nullptr);
    EXPECT_EQ(leitung->getNameZiel(), m->GetEinzelsatz("CFliessgewaesser")->getName());
}

TEST_F(ContainerFestFormat, LeadingBlanksOfANameGoBeforeThePrefix)
{
    // The search text includes the length column, which picks the trench's own record and not
    // another line beginning with Rig1.
    const size_t rig = Zeile(daten, "Rig1        20.00");
    // Two blanks, four letters and four blanks again make ten characters, so 20.00 still starts at
    // column 12.
    daten[rig].replace(0, 10, "  Rig1    ");
    auto m = LeseGanz();
    EXPECT_NE(m->RigoleListe->find("R_Rig1"), nullptr);
    EXPECT_EQ(m->RigoleListe->find("R_  Rig1"), nullptr);
}

TEST_F(ContainerFestFormat, AFailedReadLeavesAnEmptyCompletedModel)
{
    struct Fall {
        const char* was;
        void (*aendern)(std::vector<std::string>& param, std::vector<std::string>& daten);
        const char* meldung;
    };
    const Fall faelle[] = {
        {"parameter file before 2.0", [](auto& p, auto&) { p[1] = "1.9"; },
         "Dateiformate vor Version 2.0 werden nicht unterst\xfctzt!"},
        {"data file before 2.0", [](auto&, auto& d) { d[1] = "1.9"; },
         "Dateiformate vor Version 2.0 werden nicht unterst\xfctzt!"},
        {"versions differ", [](auto&, auto& d) { d[1] = "2.2"; },
         "Dateiformate der Parameter- und der Systemdatei stimmen nicht ueberein!"},
        {"data file missing", [](auto& p, auto&) { p[6] = "  fehlt.dat  "; },
         "Kalresa-System-Datei fehlt.dat nicht gefunden!"},
        {"letters in the number of soil classes", [](auto&, auto& d) { d[12] = " x"; },
         "Lesefehler in der Kalresa-System-Datei in Zeile 13"},
        {"letters in a swale's areas", [](auto&, auto& d) { d[Zeile(d, "Mulde 3", Zeile(d, "Mulde 3") + 3)][20] = 'x'; },
         "Zeile 26"},
        {"a bad overflow kind", [](auto&, auto& d) { d[Zeile(d, "Mulde 3")][33] = 'X'; }, "berlauftyp"},
        // The name would end at the zero byte.
        {"a zero byte in a swale's name", [](auto&, auto& d) { d[Zeile(d, "Mulde 3")][3] = '\0'; }, "Zeile 23"},
        {"a zero byte in the second run title", [](auto&, auto& d) { d[3][4] = '\0'; }, "Zeile 4"},
        {"a sign in the number of parameter sets", [](auto&, auto& d) { d[9] = "-1"; }, "Zeile 10"},
        {"a time step below zero", [](auto& p, auto&) { p[9] = "01.01.1990 31.12.1991 -5"; },
         "Lesefehler in der Kalresa-System-Datei in Zeile 10"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The case before has altered both vectors, so each one starts again from the fixtures.
        param = Zeilen("param.dat");
        daten = Zeilen("daten.dat");
        f.aendern(param, daten);
        // Calls and messages add up over the loop; without clearing, the count of one box would
        // fail from the second case on.
        ui.ClearCalls();
        fenster.ClearMessages();
        ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        // Lese is used and not LeseGanz, because the only box expected here is the one for the
        // failed read, not the one about the rain file.
        auto m = Lese();
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_FALSE(Fertig()) << "a failed read is not reported as done";
        // Nothing of either file stays; the model is completed as a new one would be.
        EXPECT_EQ(m->RegenMDListe->GetCount(), 0);
        EXPECT_EQ(m->AbflBildParamUndurchListe->find("Schr\xe4gdach"), nullptr);
        EXPECT_EQ(m->RigoleListe->GetCount(), 0);
        EXPECT_EQ(m->MuldeListe->GetCount(), 0);
        EXPECT_EQ(m->RohrleitungListe->GetCount(), 0);
        EXPECT_EQ(m->FlaecheListe->GetCount(), 0);
        EXPECT_EQ(m->pRigoleVorbelegung, nullptr);
        // The fixtures hold 1 here and 0.15 for fMuldeAsAred, so 0 and 0.1 show that values
        // already read do not survive the failure.
        EXPECT_EQ(m->iEinstellung, 0);
        EXPECT_DOUBLE_EQ(m->fVersionDatenDatei, 0.0);
        EXPECT_DOUBLE_EQ(m->fMuldeAsAred, 0.1);
        EXPECT_NE(m->GetEinzelsatz("CAllgemein"), nullptr);
        EXPECT_NE(m->GetEinzelsatz("CNirvana"), nullptr);
        EXPECT_EQ(m->pNotifyWnd, &fenster);
    }
}

} // namespace
