// A model read from a system file is set up as one opened from its archive: its basins have
// their curves and parts, and the model runs its days and passes its data check.
#include "ContainerSimulationHilfen.h"

#include "JedeAntwortUi.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/rain/Kennlinie.h"
#include "model/retention/MRFlaeche.h"
#include "tests/common/Host.h"
#include "tests/common/TempDir.h"

#include <fstream>
#include <memory>
#include <string>

using sim_test::ContainerSimulation;

namespace {

// The basins of a plan and their areas: an area infiltration and a swale, each fed by an area
// (that takes its rain through `gebiet` where one is named).
void Anlagen(CTarveloObjekt& m, const char* gebiet = nullptr)
{
    auto* fd = new CFlaechenVersickerung(&m, UxString("FD"));
    fd->Neu();
    auto* mulde = new CMulde(&m, UxString("M1"));
    mulde->Neu();
    // All the rain runs off: a day of little rain reaches the basins.
    new CAbflBildParamUndurch(&m, UxString("Dach"), 1.0, 1.0, 0.0, 0.0);
    for (const char* ziel : {"FD", "M1"}) {
        auto* f = new CMRFlaeche(&m, UxString(std::string("A_") + ziel));
        f->setFlaeche(0.5);
        f->setNameABP(UxString("Dach"));
        f->setNameZiel(UxString(ziel));
        if (gebiet)
            f->setNameGebiet(UxString(gebiet));
        f->HASABKOP = 0;
    }
}

// Every basin of the model has the curves its run and its check read.
void HatKurven(CTarveloObjekt& m)
{
    for (const char* name : {"FD", "M1"}) {
        SCOPED_TRACE(name);
        auto* b = dynamic_cast<CBecken*>(m.Objektliste->find(UxString(name)));
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->getKennlinieVolumen(), nullptr);
        EXPECT_NE(b->getKennlinieQab(), nullptr);
        EXPECT_NE(b->getKennlinieQueb(), nullptr);
    }
    auto* fd = dynamic_cast<CFlaechenVersickerung*>(m.Objektliste->find(UxString("FD")));
    ASSERT_NE(fd, nullptr);
    ASSERT_NE(fd->GetBodenSpeicher(), nullptr);
    EXPECT_NE(fd->GetBodenSpeicher()->getKennlinieVolumen(), nullptr);
    // The soil store is stepped by its owner alone.
    EXPECT_FALSE(m.Objektliste->Contains(fd->GetBodenSpeicher()));
}

} // namespace

TEST_F(ContainerSimulation, BasinsReadFromTheGeneralCsvFileHaveTheirCurvesAndRunEveryStepOfTheDay)
{
    CTarveloObjekt::InitTabellen();
    Zeitraum(UxDate(2, 1, 1971), UxDate(2, 1, 1971));
    auto* senke = new CNirvana(model.get(), UxString("Auslass"));
    model->pNirvana = senke;
    auto* gebiet = new CGebiet(model.get(), UxString("G"));
    gebiet->setNameRS(0, regen->getName());
    gebiet->setRSFaktor(0, 1.0);
    gebiet->setNameZiel(senke->getName());
    Anlagen(*model, "G");
    model->InitBestand();
    Lauf();
    auto* vorher = dynamic_cast<CAbfluss*>(model->Objektliste->find(UxString("FD")));
    ASSERT_NE(vorher, nullptr);
    const double zulauf = vorher->getSumZulauf();
    ASSERT_GT(zulauf, 0.0) << "the rain of the day reaches the area infiltration";

    const std::filesystem::path datei = dir / "system.csv";
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', 0);
        ASSERT_EQ(model->SchreibeObjekt(out), 1);
    }
    UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt gelesen(nullptr, in, 0.0, 0);
    ASSERT_EQ(gelesen.bLeseFehler, 0);
    HatKurven(gelesen);

    gelesen.InitSimulation();
    for (int t = 0; t < gelesen.iAnzTage; ++t)
        gelesen.Sim();
    gelesen.SimEnde();
    EXPECT_EQ(gelesen.iZeitschritt, 288);
    auto* fd = dynamic_cast<CAbfluss*>(gelesen.Objektliste->find(UxString("FD")));
    ASSERT_NE(fd, nullptr);
    EXPECT_DOUBLE_EQ(fd->getSumZulauf(), zulauf);
}

TEST(ContainerReadSetUp, BasinsReadFromTheWaterBalanceCsvFileHaveTheirCurvesAndPassTheDataCheck)
{
    testhilfe::Host host(6);
    CTarveloObjekt::InitTabellen();
    platform::SetDecimalChar('.');
    testhilfe::TempDir tmp;
    const std::string datei = tmp.file("bilanz.csv");
    {
        JedeAntwortUi ui;
        CTarveloObjekt m(nullptr, UxString("Plan"), 0.0);
        Anlagen(m);
        m.InitBestand();
        ASSERT_EQ(m.CheckData(0, 0), 1) << (ui.texte.empty() ? "" : ui.texte.front());
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', 0);
        ASSERT_EQ(m.SchreibeObjekt(out), 1);
    }
    JedeAntwortUi ui;
    UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt gelesen(nullptr, in, 0.0, 0, CTarveloObjekt::HinweisSpaeter{});
    ASSERT_EQ(gelesen.bLeseFehler, 0);
    HatKurven(gelesen);
    EXPECT_EQ(gelesen.CheckData(0, 0), 1);
    EXPECT_TRUE(ui.texte.empty()) << ui.texte.front();
}

// A file that holds the infiltration-surface set as an impervious set gives the model that
// set once: read, opened from the archive or set up again, it is the model's set, and an area
// on it runs with its values.
TEST_F(ContainerSimulation, AnImperviousSetNamedAsTheInfiltrationSurfaceSetIsTheModelsOnlySuchSet)
{
    CTarveloObjekt::InitTabellen();
    Zeitraum(UxDate(2, 1, 1971), UxDate(2, 1, 1971));
    const UxString name(3024u);
    auto* senke = new CNirvana(model.get(), UxString("Auslass"));
    model->pNirvana = senke;
    new CAbflBildParamUndurch(model.get(), name, 1.0, 1.0, 0.0, 1.3);
    auto* f = new CMRFlaeche(model.get(), UxString("A"));
    f->setFlaeche(0.5);
    f->setNameABP(name);
    f->setNameZiel(senke->getName());
    f->HASABKOP = 0;
    const std::filesystem::path datei = dir / "system.csv";
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', 0);
        ASSERT_EQ(model->SchreibeObjekt(out), 1);
    }
    ASSERT_NE(sim_test::Lies(datei).find("ABPUND;" + name.str() + ";"), std::string::npos);

    auto EinSatz = [&](CTarveloObjekt& m) {
        int n = 0;
        for (CObjekt* o : *m.AbflBildParamListe)
            n += o->getName() == name;
        EXPECT_EQ(n, 1);
        ASSERT_NE(m.pAbflBildParamSicker, nullptr);
        EXPECT_EQ(m.pAbflBildParamSicker->getName(), name);
        EXPECT_DOUBLE_EQ(m.pAbflBildParamSicker->getVBen(), 1.3);
        // No impervious set to choose for an area.
        EXPECT_EQ(m.AbflBildParamUndurchListe->find(name), nullptr);
    };
    UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt gelesen(nullptr, in, 0.0, 0);
    ASSERT_EQ(gelesen.bLeseFehler, 0);
    EinSatz(gelesen);
    gelesen.InitSimulation();
    auto* a = dynamic_cast<CMRFlaeche*>(gelesen.FlaecheListe->find(UxString("A")));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->getAbflBildParamBasis(), nullptr);
    EXPECT_DOUBLE_EQ(a->getAbflBildParamBasis()->getVBen(), 1.3);
    for (int t = 0; t < gelesen.iAnzTage; ++t)
        gelesen.Sim();
    gelesen.SimEnde();

    // Opened from its archive the model keeps the one set.
    const std::string archiv = (dir / "modell.qxd").string();
    ASSERT_EQ(gelesen.SpeichereDatei(UxString(archiv.c_str())), 1);
    std::unique_ptr<CTarveloObjekt> geladen(CTarveloObjekt::LeseDatei(UxString(archiv.c_str()), nullptr));
    ASSERT_NE(geladen, nullptr);
    EinSatz(*geladen);

    // A set given that name and set up again becomes the model's set; one that leaves the
    // model is its set no longer.
    auto* anderer = new CAbflBildParamUndurch(geladen.get(), UxString("Anders"), 1.0, 1.0, 0.0, 0.7);
    UxString alt("Alt"), neu = name;
    geladen->pAbflBildParamSicker->setName(alt);
    anderer->setName(neu);
    anderer->Init2();
    EXPECT_EQ(geladen->pAbflBildParamSicker, anderer);
    anderer->LoescheAusListe();
    delete anderer;
    EXPECT_EQ(geladen->pAbflBildParamSicker, nullptr);
}

// What the outside system description leaves without a target drains into the stream, the
// one the set-up makes in the simulation hosts; a host without a stream sends it to the outlet.
TEST(ContainerReadSetUp, WhatTheSystemDescriptionLeavesWithoutATargetDrainsIntoTheStream)
{
    testhilfe::TempDir tmp;
    const std::string datei = tmp.file("system.txt");
    std::ofstream(datei, std::ios::binary) << "kopf\r\n( TG T1\r\n)\r\n";
    const CTarveloObjekt::LeseFunktion vorher = CTarveloObjekt::SetzeLeser(
        CTarveloObjekt::LeserNasim, [](CTarveloObjekt& m, UxCSVInput& in, double) { return m.LeseNasimDatei(in); });
    for (int h : {2, 4, 8, 6}) {
        SCOPED_TRACE("host " + std::to_string(h));
        testhilfe::Host host(h);
        CTarveloObjekt::InitTabellen();
        JedeAntwortUi ui;
        UxCSVInput in(datei.c_str(), 0, 0, 0, ';', '.');
        CTarveloObjekt m(nullptr, in, 0.0, 2);
        auto* t1 = dynamic_cast<CAbfluss*>(m.GebietListe->find(UxString("T1")));
        ASSERT_NE(t1, nullptr);
        CObjekt* ziel = m.GetEinzelsatz(h == 6 ? "CNirvana" : "CFliessgewaesser");
        ASSERT_NE(ziel, nullptr);
        EXPECT_EQ(t1->getNameZiel(), UxString(h == 6 ? 3106u : 3042u));
        EXPECT_EQ(t1->getAbfluss(), ziel);
        ASSERT_EQ(ui.texte.size(), 1u);
        EXPECT_NE(ui.texte.front().find(ziel->getName().str()), std::string::npos) << ui.texte.front();
    }
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserNasim, vorher);
}
