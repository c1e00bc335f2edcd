// Overflows, dividers and stream reaches through the model's dBase tables and back.
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Verzweigung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Builds a small network of an overflow, a divider, a stream reach and an outlet, exports it to
// dBase files and imports those into a second, empty model, where the values are compared. The
// fixture supplies a temporary directory and a fake user interface whose queued answers close the
// message boxes of export and import. Within a pass the host number is set first, then the tables
// are initialised, the model is built and written, and the files are read back.
class NetworkRueDatenbank : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep parallel test processes out of each other's directories.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-netzdb-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        // An answer left in the queue means that an expected message box never appeared.
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

TEST_F(NetworkRueDatenbank, TablesOfASimulationHostComeBack)
{
    for (int host : {7, 4}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        auto* auslass = new CNirvana(&model, UxString("Vorfluter"));
        auto* fg = new CFliessgewaesser(&model, UxString("Bach"));
        auto* vz = new CVerzweigung(&model, UxString("Teiler"));
        auto* rue = new CRegenueberlauf(&model, UxString("RUE 1"));
        for (CObjekt* o : {static_cast<CObjekt*>(auslass), static_cast<CObjekt*>(fg), static_cast<CObjekt*>(vz),
                           static_cast<CObjekt*>(rue)})
            o->Init2();
        // Type 1 takes the throttle flow as given; types 0 and 2 would derive it and overwrite the
        // 0.045.
        rue->iDrosselTyp = 1;
        rue->fQDrossel = 0.045;
        rue->fDrosselbeiwert = 1.2;
        rue->setNameNachAblauf(UxString("Teiler"));
        rue->setNameZielQueb(UxString("Bach"));
        vz->fAnteilAbzweig = 0.4;
        vz->setNameNachAblauf(UxString("Vorfluter"));
        vz->setNameZielQueb(UxString("Bach"));
        fg->fLaenge = 321.0;
        fg->bBWKM3 = 1;
        fg->setNameNachAblauf(UxString("Vorfluter"));
        model.InitBestand();

        // With a directory per host, the second pass cannot read tables left by the first.
        const std::filesystem::path ordner = dir / std::to_string(host);
        std::filesystem::create_directories(ordner);
        // The answer has to be queued first, because the box opens inside the export call.
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
        ASSERT_EQ(model.SchreibeDBaseDateien(UxString(ordner.string().c_str())), 1);
        EXPECT_TRUE(std::filesystem::exists(ordner / "RUE.dbf"));
        EXPECT_TRUE(std::filesystem::exists(ordner / "VERZW.dbf"));
        CTarveloObjekt zweites(nullptr, "Neu", 0.0);
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        ASSERT_EQ(zweites.LeseDBaseDateien(UxString(ordner.string().c_str())), 1);
        // The cast gives null for a missing element as well as for one of the wrong class, so the
        // assertions below cover both.
        auto* r = dynamic_cast<CRegenueberlauf*>(zweites.RegenueberlaufListe->find("RUE 1"));
        auto* v = dynamic_cast<CVerzweigung*>(zweites.VerzweigungListe->find("Teiler"));
        auto* f = dynamic_cast<CFliessgewaesser*>(zweites.FliessgewaesserListe->find("Bach"));
        ASSERT_NE(r, nullptr);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(r->iDrosselTyp, 1);
        EXPECT_NEAR(r->fDrosselbeiwert, 1.2, 1e-9);
        EXPECT_NEAR(r->fQDrossel, 0.045, 1e-9);
        EXPECT_EQ(r->getNameZielQueb(), "Bach");
        // The name set through setNameNachAblauf comes back through getNameZiel.
        EXPECT_EQ(r->getNameZiel(), "Teiler");
        EXPECT_EQ(r->getTypName(), "RUE");
        EXPECT_NEAR(v->fAnteilAbzweig, 0.4, 1e-9);
        EXPECT_EQ(v->getNameZielQueb(), "Bach");
        EXPECT_NEAR(f->fLaenge, 321.0, 1e-9);
        EXPECT_EQ(f->IsBWKM3(), 1);
        EXPECT_EQ(f->getNameZiel(), "Vorfluter");
    }
}

} // namespace
