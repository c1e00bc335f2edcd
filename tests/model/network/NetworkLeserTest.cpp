// The model's readers make pipes, collectors and the decentralised elements from their
// keywords: the outside system file, the CSV system file and the archive.
#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/DezRWBGebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test gets its own directory for the files it reads and writes, and a fake user interface
// that records message boxes.
class NetworkLeser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests running in parallel out of each other's files.
        dir = fs::temp_directory_path() /
              ("kalvena-netz-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // Runs after a failed ASSERT as well, so no directory is left behind by a failing test.
    void TearDown() override { fs::remove_all(dir); }
    fs::path Datei(const std::string& name, const std::string& inhalt)
    {
        fs::path p = dir / name;
        // Binary mode keeps the \r\n line ends as given. The temporary stream closes at the end of
        // the statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << inhalt;
        return p;
    }

    fs::path dir;
    platform::ScopedFakeUi ui;
};

// Gives null for an entry that is not a pipe, so callers assert on the result before they use it.
CRohrleitung* Rohr(CTarveloObjekt& m, const char* name)
{
    return dynamic_cast<CRohrleitung*>(m.RohrleitungListe->find(name));
}

TEST_F(NetworkLeser, OutsideSystemFileKeywords)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt m;
    // The reader asks one question, answered No here. No pending answer afterwards shows that it
    // was asked, and a count of one box shows that no other message came up.
    ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet mit Abflusskonzentration");
    // One record per keyword. TRS and VERBINDUNG become translation pipes, RTS a cascade; the RTS
    // record ends with two more fields than the other two.
    fs::path p = Datei("z.csv", "ITWH ZUZER 6.2;Test\r\n"
                                "VERSION;ZUZER;6.2.1\r\n"
                                "TRS;T1;[Fliessgewaesser];3;300;0.5;200;1.5;0;1.;0.;1;2;3;4;0;0\r\n"
                                "RTS;R1;T1;4;250;1;150;2;0;9.;8.;1;2;3;4;1;1;3;5\r\n"
                                "VERBINDUNG;V1;R1;2;200;0.2;100;1.5;0;1.;0.;1;2;3;4;0;0\r\n"
                                "DEZRWBGEB;G1\r\n"
                                "DEZRWBABP;D1\r\n");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', '.');
    EXPECT_EQ(m.LeseZuzerDatei(in), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u) << "every record is known";
    ASSERT_NE(Rohr(m, "T1"), nullptr);
    ASSERT_NE(Rohr(m, "R1"), nullptr);
    ASSERT_NE(Rohr(m, "V1"), nullptr);
    EXPECT_EQ(Rohr(m, "T1")->iLeitungsTyp, TRANSPORT_TRANSLATION);
    EXPECT_EQ(Rohr(m, "R1")->iLeitungsTyp, TRANSPORT_KASKADE);
    EXPECT_EQ(Rohr(m, "V1")->iLeitungsTyp, TRANSPORT_TRANSLATION);
    EXPECT_EQ(Rohr(m, "R1")->iAnzSpeicher, 3);
    EXPECT_DOUBLE_EQ(Rohr(m, "V1")->fDN, 0.2);
    // The bracketed target in the file comes back without brackets and with ß and ä as single
    // Latin-1 bytes.
    EXPECT_EQ(Rohr(m, "T1")->getNameZiel(), "Flie\xdfgew\xe4sser");
    EXPECT_NE(m.DezRWBGebietListe->find("G1"), nullptr);
    auto* d = dynamic_cast<CAbflBildParamDezRWB*>(m.AbflBildParamDezentralListe->find("D1"));
    ASSERT_NE(d, nullptr);
    // The parameter set has a swale of its own, named MULDE_ plus its own name. It stays out of
    // the model's swale list, so code that walks that list does not meet it.
    EXPECT_EQ(d->getMulde()->getName(), "MULDE_D1");
    EXPECT_FALSE(m.MuldeListe->Contains(d->getMulde()));
}

// Values are set on one model, written, and read into a second, empty one.
TEST_F(NetworkLeser, CsvSystemFileRoundTrip)
{
    iCallingProgramm_g = 4;
    fs::path p = dir / "m.csv";
    {
        // The block ends the stream and the writing model before reading starts, so the file is
        // closed and the values checked below come from it.
        CTarveloObjekt m;
        auto* l = new CRohrleitung(&m, UxString("L1"));
        l->fDN = 0.45;
        l->iLeitungsTyp = TRANSPORT_DRUCK;
        auto* s = new CRetentionssammler();
        UxString sn("S1");
        s->setName(sn);
        s->EinfuegeInListe(&m);
        s->iLeitungsTyp = TRANSPORT_KASKADE;
        auto* d = new CAbflBildParamDezRWB(&m, UxString("D1"));
        d->EinFl = 0.3;
        d->HasLT = 1;
        auto* g = new CDezRWBGebiet(&m, UxString("G1"));
        g->setNameZiel(UxString("L1"));
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        m.SchreibeObjekt(out);
    }
    CTarveloObjekt r;
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    EXPECT_EQ(r.LeseObjekt(in, r.fVersion), 1);
    // The reader reports problems through message boxes, so each box becomes a failure that shows
    // its text. The test still goes on to the checks below.
    for (const auto& c : ui.CallsOf(platform::UiCall::Kind::MessageBox))
        ADD_FAILURE() << c.text.c_str();
    ASSERT_NE(Rohr(r, "L1"), nullptr);
    EXPECT_DOUBLE_EQ(Rohr(r, "L1")->fDN, 0.45);
    EXPECT_EQ(Rohr(r, "L1")->iLeitungsTyp, TRANSPORT_DRUCK);
    ASSERT_NE(Rohr(r, "S1"), nullptr) << "the collector comes back as a pipe of its routing";
    EXPECT_EQ(Rohr(r, "S1")->iLeitungsTyp, TRANSPORT_KASKADE);
    auto* d = dynamic_cast<CAbflBildParamDezRWB*>(r.AbflBildParamDezentralListe->find("D1"));
    ASSERT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(d->EinFl, 0.3);
    EXPECT_EQ(d->HasLT, 1);
    auto* g = dynamic_cast<CDezRWBGebiet*>(r.DezRWBGebietListe->find("G1"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getNameZiel(), "L1");
}

} // namespace
