// The treatment plant: its black-box removal, the fractionation into ASM1 states, its
// checks, the load patterns, its archive branches and its CSV record.
#include "TreatmentTestSupport.h"

#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/Klaeranlage.h"

#include <algorithm>
#include <iterator>

namespace {

using TreatmentKlaeranlage = TreatmentTest;

// Makes a named load pattern whose factor is the same at all times: the year carries the factor on
// its 365 days and the 24 hours are 1.0, so 1.2 * 1.0 stays 1.2. The plant finds it by name, so
// the caller need not keep the pointer.
CGanglinie* Muster(CTarveloObjekt& m, const char* name, double faktor)
{
    auto* jahr = new CJahresgang(&m, UxString((std::string(name) + "J").c_str()));
    for (int d = 0; d < 365; ++d)
        jahr->setJahresgang(d, faktor);
    double stunden[24];
    std::fill(std::begin(stunden), std::end(stunden), 1.0);
    auto* tag = new CTagesgang(&m, UxString((std::string(name) + "T").c_str()), stunden);
    auto* gang = new CGanglinie(&m, UxString(name), jahr, tag);
    gang->FaktorJahresgang();
    gang->FaktorTagesgang();
    // Combines the year and day factors set by the two calls before it, so it has to come last.
    gang->Gang();
    return gang;
}

struct WirkungsFall {
    const char* name;
    double czu;          // COD inflow concentration
    int konstant;
    double muster;       // 0: no pattern
    double cab;
};

TEST_F(TreatmentKlaeranlage, EfficiencyMinimumConstantAndPattern)
{
    // The COD efficiency is 0.95 and the minimum 0.02. Inflow 0.5 leaves 0.5 * 0.05 = 0.025; 0.3
    // would leave 0.015 and is raised to 0.02. The pattern multiplies afterwards: 0.025 * 1.2 =
    // 0.03 and 0.02 * 1.2 = 0.024.
    const WirkungsFall faelle[] = {
        {"efficiency", 0.5, 0, 0, 0.025},
        {"raised to the minimum", 0.3, 0, 0, 0.02},
        {"constant even without inflow", 0.0, 1, 0, 0.02},
        {"pattern factor", 0.5, 0, 1.2, 0.03},
        {"pattern factor on the constant", 0.5, 1, 1.2, 0.024},
    };
    for (const WirkungsFall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto m = Modell();
        auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
        ka->Neu();
        ka->Zuordnen();
        ka->KennlinienAufbauen();
        ka->bAbKonzKonst[0] = f.konstant;
        if (f.muster > 0) {
            // Makes sure the pattern really delivers its factor, so a wrong outflow below points
            // to the plant.
            ASSERT_EQ(Muster(*m, "GL", f.muster)->getFaktorGang(), f.muster);
            ka->cNameGanglinie[0] = "GL";
            // The pattern's name was set after the first Zuordnen, so it has to be looked up
            // again.
            ka->Zuordnen();
        }
        ka->InitSimulation();
        // The case without COD has no water either. It shows that the constant concentration is
        // reported even then, while the load, 0.02 * 0, stays zero.
        const double q = f.czu > 0 ? 0.1 : 0.0;
        std::vector<double> last = {f.czu * q, 0.05 * q, 0.01 * q, 0.2 * q};
        ka->setQzu(q);
        ka->CAbfluss::setFracht(last.data(), 0.0);
        ka->Abfluss();
        EXPECT_NEAR(ka->getKonzAb(0), f.cab, 1e-15);
        // 0.2 at an efficiency of 0.9 leaves 0.02. The COD settings of the case must not reach the
        // other pollutants.
        EXPECT_NEAR(ka->getKonzAb(3), f.czu > 0 ? 0.2 * 0.1 : 0.0, 1e-15) << "other pollutants lose 90 %";
        EXPECT_NEAR(m->pNirvana->getFrachtZu(0), f.cab * q, 1e-15);
    }
}

TEST_F(TreatmentKlaeranlage, TemperaturePassesThrough)
{
    // Set before the model is built; the ASSERT makes sure temperature is really being simulated,
    // or the test would prove nothing.
    CTarveloObjekt::bTovraGuete = 1;
    auto m = Modell();
    ASSERT_EQ(CTarveloObjekt::IsTovraTemp(), 1);
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    ka->Neu();
    ka->KennlinienAufbauen();
    ka->InitSimulation();
    ka->setQzu(0.1);
    std::vector<double> last(4, 0.0);
    // The second argument is the heat load. It has to arrive unchanged, without the removal the
    // pollutants undergo.
    ka->CAbfluss::setFracht(last.data(), 1.5);
    ka->Abfluss();
    EXPECT_EQ(m->pNirvana->getWzu(), 1.5);
}

TEST_F(TreatmentKlaeranlage, TreatmentFlagSplitsCodAndNitrogenIntoStates)
{
    auto m = Modell();
    CTarveloObjekt::bKlaer = 1;
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    auto* vkb = new CKlaerBecken(m.get(), UxString("VKB"));
    ka->Neu();
    ka->Zuordnen();
    // Replaces the default target, so the states can be followed into a basin that has states
    // itself.
    ka->setZiel(vkb);
    ka->KennlinienAufbauen();
    ka->InitSimulation();
    std::vector<double> last = {0.6 * 0.1, 0.06 * 0.1, 0.01 * 0.1, 0.2 * 0.1};
    ka->setQzu(0.1);
    ka->CAbfluss::setFracht(last.data(), 0.0);
    ka->Abfluss();
    CZustandASM1* ab = ka->pZustandFrachtAb();
    // The fractions have to add up to the load that came in: 0.6 * 0.1 = 0.06 for COD and 0.006
    // for nitrogen. A fraction left out would lose mass here.
    EXPECT_NEAR(ab->GetSummeCSBTotal(), 0.06, 1e-15);
    EXPECT_NEAR(ab->GetSummeNTotal(), 0.006, 1e-15);
    EXPECT_NEAR(ka->getFrachtAb(0), 0.06, 1e-15);
    // With the flag the plant removes nothing: phosphorus leaves with its full 0.01 * 0.1 = 0.001
    // and not with a tenth of it.
    EXPECT_NEAR(vkb->getFrachtZu(2), 0.001, 1e-15) << "the other pollutants pass mixed";
    EXPECT_NEAR(vkb->pZustandFrachtZu()->GetSummeCSBTotal(), 0.06, 1e-15) << "the next basin gets the state";
    // A load of 0.06 over one step of 300 s makes 18.
    EXPECT_NEAR(ka->getSumFab(0), 0.06 * 300.0, 1e-12);
}

TEST_F(TreatmentKlaeranlage, CheckWantsTheFractionsToAddUpToOne)
{
    auto m = Modell();
    CTarveloObjekt::bKlaer = 1;
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    ka->Neu();
    ka->Zuordnen();
    ka->KennlinienAufbauen();
    ka->bKlaerModul = 1;
    EXPECT_EQ(ka->CheckData(0), 1);
    // Raises the sum of the COD fractions to 1.05, so the XS of a new plant is 0.45.
    ka->cFraktionierung.XS = 0.5;
    try {
        ka->CheckData(0);
        FAIL() << "fractions of 1.05 pass";
    } catch (CFehler& f) {
        EXPECT_STREQ(f.getText().c_str(), "Summe der CSB-Fraktionen in Element KA ist ungleich 100%");
    }
    delete ka->pKLQ;
    ka->pKLQ = nullptr;
    EXPECT_THROW(ka->CheckData(0), CFehler);
}

TEST_F(TreatmentKlaeranlage, PatternThatNoLongerMatchesIsDropped)
{
    auto m = Modell();
    Muster(*m, "A", 1.2);
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    ka->cNameGanglinie[1] = "A";
    ka->Zuordnen();
    EXPECT_NE(ka->pGanglinie[1], nullptr);
    // No pattern of this name exists. Zuordnen has to clear the pointer, otherwise the plant would
    // go on using the pattern it found before.
    ka->cNameGanglinie[1] = "B";
    ka->Zuordnen();
    EXPECT_EQ(ka->pGanglinie[1], nullptr);
    EXPECT_EQ(m->pKlaeranlage, ka) << "a new plant is the model's plant";
}

TEST_F(TreatmentKlaeranlage, ArchiveBranchesByVersion)
{
    auto m = Modell();
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    ka->Neu();
    // The values set here differ from what a new plant holds, so the table can tell a field that
    // was read from one that kept its default.
    ka->fVolumen = 42.0;
    ka->bKLQAuto = 0;
    ka->fWirkungsgrad[2] = 0.5;
    ka->cNameGanglinie[2] = "Muster";
    const double x[2] = {0.0, 1.0}, y[2] = {2.0, 2.0};
    ka->pKLK[2]->UebertrageFeld(2, x, y);
    ka->cFraktionierung.XS = 0.4;
    // Expected values by file version: 3.4 holds none of these fields, 3.41 adds the volume and
    // the flag of the flow curve, 3.5 the fractions, 3.54 the efficiencies. A field a version
    // lacks keeps the value the reading plant had.
    struct Fall {
        double v;
        double volumen, wirkung, xs;
        int qAuto;
    } faelle[] = {
        {3.4, 0.0, 0.9, 0.0, 1},
        {3.41, 42.0, 0.9, 0.0, 0},
        {3.5, 42.0, 0.9, 0.4, 0},
        {3.54, 42.0, 0.5, 0.4, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        const std::vector<BYTE> b = Archiviere(*ka, f.v);
        auto* c = new CKlaeranlage(m.get(), UxString("C"));
        // Gives the volume a known start, because the 3.4 record leaves it untouched.
        c->fVolumen = 0.0;
        LiesArchiv(*c, b, f.v);
        EXPECT_EQ(c->fVolumen, f.volumen);
        EXPECT_EQ(c->fWirkungsgrad[2], f.wirkung);
        EXPECT_EQ(c->cFraktionierung.XS, f.xs);
        EXPECT_EQ(c->bKLQAuto, f.qAuto);
        // Compared with a value just below 3.54, so the test does not hang on an exact match of
        // doubles.
        if (f.v > 3.539) {
            EXPECT_EQ(c->cNameGanglinie[2], "Muster");
            // The curve was written flat at 2.0, so reading it at 0.5 gives 2.0 again.
            EXPECT_EQ(c->pKLK[2]->AuswerteX(0.5), 2.0);
        }
        delete c;
    }
}

TEST_F(TreatmentKlaeranlage, CsvRecordHoldsTheBasinFields)
{
    auto m = Modell();
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    ka->Neu();
    ka->fVolumen = 7.5;
    ka->fWirkungsgrad[3] = 0.42;
    ka->cNameGanglinie[1] = "GL konst.";
    ka->cFraktionierung.XS = 0.4;
    const std::string datei = (dir / "ka.csv").string();
    {
        // The block ends the life of the output object, so the file is closed before it is read.
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        ka->SetAusgabeKopf(1);
        ka->SchreibeObjekt(out, 0);
    }
    const std::vector<std::string> zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].rfind("REM_KLAERANL;", 0), 0u);
    EXPECT_EQ(zeilen[1].rfind("KLAERANL;KA;", 0), 0u);
    auto anderes = Modell();
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // The first call loads the header line, the second the record. The key word is then taken off,
    // because the constructor reads on from the name.
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    auto* c = new CKlaeranlage(anderes.get(), in, 0, 5.0);
    EXPECT_EQ(c->fVolumen, 7.5);
    EXPECT_EQ(c->fWirkungsgrad[3], 0.42);
    // Not set above, so this is the COD default after its way through the file.
    EXPECT_EQ(c->fWirkungsgrad[0], 0.95);
    EXPECT_EQ(c->cNameGanglinie[1], "GL konst.");
    EXPECT_EQ(c->cFraktionierung.XS, 0.4);
    EXPECT_EQ(c->cFraktionierung.SALK, 8.0);
    // A line of the original layout ends after the basin's fields: the defaults stay.
    const std::string satz = zeilen[1];
    size_t ende = satz.size();
    // Counts 36 separators back from the end, 1 + 13 + 1 + 20 + 1. The number has to follow the
    // record: if fields are added after the basin's own, it must grow or the cut lands in the
    // wrong place.
    for (int i = 0; i < 1 + 13 + 1 + 4 * 5 + 1; ++i)
        ende = satz.rfind(';', ende - 1);
    // The unnamed stream closes the file at the end of the statement. Binary mode keeps the line
    // ending exactly as written.
    std::ofstream(datei, std::ios::binary) << satz.substr(0, ende + 1) << "\r\n";
    UxCSVInput alt(datei.c_str(), 0, 1, 0, 0, 0);
    alt.nextline();
    alt >> wort;
    auto* d = new CKlaeranlage(anderes.get(), alt, 0, 5.0);
    EXPECT_EQ(d->fVolumen, 7.5);
    EXPECT_EQ(d->fWirkungsgrad[3], 0.9);
    // The shorter record is accepted without a message to the user.
    EXPECT_EQ(ui.Calls().size(), 0u);
    EXPECT_EQ(c->getNameZiel(), ka->getNameZiel());
    EXPECT_EQ(anderes->pKlaeranlage, d) << "the plant read last is the model's";
}

TEST_F(TreatmentKlaeranlage, ARecordThatBreaksOffLeavesTheModelsPlantsAsTheyWere)
{
    auto m = Modell();
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    ka->Neu();
    const std::string datei = (dir / "ka.csv").string();
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        ka->SetAusgabeKopf(1);
        ka->SchreibeObjekt(out, 0);
    }
    const std::string satz = Zeilen(Lies(datei))[1];
    // The name and two of the basin's fields.
    std::size_t ende = 0;
    // The four separators stand after the key word, the name and the two fields, so the
    // constructor gets well into the basin's part before the record ends.
    for (int i = 0; i < 4; ++i)
        ende = satz.find(';', ende + 1);
    std::ofstream(datei, std::ios::binary) << satz.substr(0, ende + 1) << "\r\n";
    auto anderes = Modell();
    auto* da = new CKlaeranlage(anderes.get(), UxString("KA da"));
    // A copy of the list's entries, taken with one plant in place, so order and number can both be
    // compared after the failed read.
    const std::vector<CObjekt*> vorher(anderes->KlaeranlageListe->begin(), anderes->KlaeranlageListe->end());
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    UxString wort;
    in >> wort;
    // When a constructor throws, its finished base parts are destroyed and the memory is released.
    // The plant must also be out of the model's list by then, or a dangling pointer would stay
    // behind.
    EXPECT_ANY_THROW(new CKlaeranlage(anderes.get(), in, 0, 5.0));
    EXPECT_EQ(std::vector<CObjekt*>(anderes->KlaeranlageListe->begin(), anderes->KlaeranlageListe->end()), vorher);
    // A new plant normally becomes the model's plant, so a failed one has to leave this pointer on
    // the plant that was there before.
    EXPECT_EQ(anderes->pKlaeranlage, da);
}

} // namespace
