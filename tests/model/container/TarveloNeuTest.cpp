// Default content of a new model: soil classes, parameter sets, load patterns and the rain
// gauge; generators that run again add only what is missing.
#include "../objects/ModellGlobale.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/Gebiet.h"
#include "model/network/Fliessgewaesser.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "base/UxCSV.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Names come back in list order, so a comparison with an expected vector checks content, order and
// duplicates at once: an object standing in the list twice gives its name twice.
std::vector<std::string> Namen(const CObjektListe* liste)
{
    std::vector<std::string> n;
    for (CObjekt* o : *liste)
        n.push_back(o->getName().str());
    return n;
}

// Looks an object up by name and casts it to the wanted type. The result is null both when no
// object has that name and when the object found is of another type, so a caller that uses it
// without a check relies on the default content being there.
template <class T>
T* Hole(const CObjektListe* liste, const char* name)
{
    return dynamic_cast<T*>(liste->find(UxString(name)));
}

// Tests of the default content share this fixture because the host number and bGuete are
// process-wide: whatever a test sets there would otherwise reach the next one. Host 6 is the
// starting point; a test for another host sets iCallingProgramm_g before it builds its model,
// since construction already acts on it.
class ContainerDefaults : public ::testing::Test {
protected:
    // Both values are saved before the host is changed. bGuete is saved but not set, so a test
    // that depends on its value has to set it itself.
    void SetUp() override
    {
        host = iCallingProgramm_g;
        guete = CTarveloObjekt::bGuete;
        iCallingProgramm_g = 6;
    }
    // Runs after a failed ASSERT too, which is why tests here can change the host several times
    // without putting it back.
    void TearDown() override
    {
        iCallingProgramm_g = host;
        CTarveloObjekt::bGuete = guete;
    }

    // Factor of a load pattern on a day of 2023 (a common year) at an hour, hourly steps.
    static double Faktor(CTarveloObjekt& m, CGanglinie* g, const UxDate& tag, int stunde)
    {
        // The model's clock has to be set first, because the pattern belongs to the model and is
        // evaluated for its current day and hour. The year and day parts are worked out next, then
        // Gang, and the factor is read last; reading it earlier would give the result of the
        // previous call.
        m.datAktuell = tag;
        m.zeitAktuell = UxTime(stunde, 0, 0, 0);
        g->FaktorJahresgang();
        g->FaktorTagesgang();
        g->Gang();
        return g->getFaktorGang();
    }

    // The initial values are only placeholders until SetUp overwrites them with the real ones.
    int host = 6;
    int guete = 0;
    // A new model of a quality host sets the pollutant count.
    ModellGlobale globale;
    // Being a member, it stands in for the user interface from before SetUp until after TearDown,
    // so models built in the test body find it in place.
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerDefaults, NewHostSixModelHoldsTheSoilClassesParameterSetsAndRainGauge)
{
    // This constructor fills the model with its default content. The one without arguments, used
    // further down, leaves the lists empty, which lets a test call a single generator on its own.
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    EXPECT_EQ(Namen(model.BodenKlasseListe),
              (std::vector<std::string>{"Sand", "Feinsand", "schluffiger Sand", "schluffiger Ton", "toniger Schluff",
                                        "Mutterboden", "Bodenfilter"}));
    EXPECT_EQ(Namen(model.AbflBildParamUndurchListe),
              (std::vector<std::string>{"Steildach", "Flachdach", "Gründach", "Asphalt, fugenloser Beton", "Plaster"}));
    EXPECT_EQ(Namen(model.AbflBildParamDurchListe),
              (std::vector<std::string>{"durchl. Plaster", "wassergeb. Deckschicht", "unbebaute Fläche"}));

    // The fields follow the order of the getters checked in the loop below. The three shares verd,
    // qab and vers are percentages: they add up to 100 in each row but the last, for example 8 +
    // 12 + 80 for "durchl. Plaster", while "unbebaute Fläche" has 0 in all three.
    struct Satz {
        const char* name;
        double psiA, psiE, vMuld, vBen, verd, qab, vers;
        int marke;
    };
    const Satz saetze[] = {
        {"Steildach", 1.0, 1.0, 0, 0, 15, 85, 0, 0},
        {"Flachdach", 0.9, 0.9, 0, 0, 25, 75, 0, 0},
        {"Gründach", 0.5, 0.5, 0, 0, 60, 40, 0, 0},
        {"Asphalt, fugenloser Beton", 0.9, 0.9, 0, 0, 15, 85, 0, 0},
        {"Plaster", 0.75, 0.75, 0, 0, 30, 70, 0, 0},
        {"durchl. Plaster", 0, 0.3, 3.0, 2.0, 8, 12, 80, 0},
        {"wassergeb. Deckschicht", 0, 0.3, 3.0, 2.0, 30, 50, 20, 1},
        {"unbebaute Fläche", 0, 0.3, 3.0, 2.0, 0, 0, 0, 0},
    };
    // Fetched once so that the pervious sets can be compared by pointer: they must refer to the
    // model's own "Sand" object, not to another one with the same values.
    CObjekt* sand = model.BodenKlasseListe->find(UxString("Sand"));
    for (const Satz& s : saetze) {
        SCOPED_TRACE(s.name);
        // The search goes through the list of all objects, which shows that the sets are
        // registered there as well as in their own lists. The common base class lets one loop read
        // both kinds.
        auto* p = dynamic_cast<CAbflBildParamBasis*>(model.Objektliste->find(UxString(s.name)));
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->getPsiA(), s.psiA);
        EXPECT_DOUBLE_EQ(p->getPsiE(), s.psiE);
        EXPECT_DOUBLE_EQ(p->getVMuld(), s.vMuld);
        EXPECT_DOUBLE_EQ(p->getVBen(), s.vBen);
        EXPECT_DOUBLE_EQ(p->getProzVerd(), s.verd);
        EXPECT_DOUBLE_EQ(p->getProzQab(), s.qab);
        EXPECT_DOUBLE_EQ(p->getProzVers(), s.vers);
        EXPECT_EQ(p->getWBMarke(), s.marke);
        // The cast gives null for the five impervious sets, so the soil class is checked just for
        // the three pervious ones.
        if (auto* d = dynamic_cast<CAbflBildParamDurch*>(p)) {
            EXPECT_EQ(d->getBodenKlasse(), sand);
        }
    }
    UxString kommentar = model.AbflBildParamUndurchListe->find(UxString("Plaster"))->getKommentar();
    // rfind with start position 0 can match at the very beginning only, so this is a test for the
    // prefix, and the rest of the text stays free.
    EXPECT_EQ(kommentar.str().rfind("nach DWA Pelvar:", 0), 0u) << kommentar.str();
    EXPECT_NE(kommentar.str().find("\nfür Straßen, Wege, Plätze (flach): 0.75"), std::string::npos);
    EXPECT_EQ(model.AbflBildParamUndurchListe->find(UxString("Flachdach"))->getKommentar(), "");

    ASSERT_EQ(Namen(model.RegenMDListe), (std::vector<std::string>{"RS"}));
    EXPECT_NE(dynamic_cast<CRegenMD*>(model.RegenMDListe->GetHead()), nullptr);
    EXPECT_TRUE(model.Objektliste->Contains(model.RegenMDListe->GetHead()));
    ASSERT_EQ(Namen(model.VerdunstungListe), (std::vector<std::string>{"Verdunstung"}));
    EXPECT_NE(dynamic_cast<CVerdunstung*>(model.VerdunstungListe->GetHead()), nullptr);
    ASSERT_EQ(Namen(model.TemperaturListe), (std::vector<std::string>{"Temperatur"}));
    EXPECT_NE(dynamic_cast<CTemperatur*>(model.TemperaturListe->GetHead()), nullptr);
    EXPECT_EQ(CTarveloObjekt::bGuete, 0);

    // Running the content generators again on the filled model adds nothing.
    int vorher = model.Objektliste->GetCount();
    model.Neu();
    EXPECT_EQ(model.Objektliste->GetCount(), vorher);
    EXPECT_EQ(model.RegenMDListe->GetCount(), 1);
    EXPECT_EQ(model.VerdunstungListe->GetCount(), 1);
    EXPECT_EQ(model.TemperaturListe->GetCount(), 1);
}

TEST_F(ContainerDefaults, NewModelHoldsTheNamedPatternsOfTheTables)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    EXPECT_EQ(Namen(model.TagesgangListe),
              (std::vector<std::string>{"TG konst.", "TG-DWA >250 Tsd EW", "TG-DWA 50-250 Tsd EW", "TG-DWA 10-50 Tsd EW",
                                        "TG-DWA 5-10 Tsd EW", "TG-DWA 0-5 Tsd EW", "TG-Gewerbe 6-18 Uhr"}));
    EXPECT_EQ(Namen(model.WochengangListe),
              (std::vector<std::string>{"WG konst.", "WG-DWA >250 Tsd EW", "WG-DWA 50-250 Tsd EW", "WG-DWA 10-50 Tsd EW",
                                        "WG-DWA 5-10 Tsd EW", "WG-DWA 0-5 Tsd EW", "WG-Gewerbe 6-18 Uhr"}));
    EXPECT_EQ(Namen(model.JahresgangListe), (std::vector<std::string>{"JG konst.", "JG Temp.", "Jahresgang_Nutzung",
                                                                      "Jahresgang_Bewässerung"}));
    EXPECT_EQ(Namen(model.GanglinieListe),
              (std::vector<std::string>{"GL konst.", "Ganglinie_Nutzung", "Ganglinie_Bewässerung", "GL-DWA >250 Tsd EW",
                                        "GL-DWA 50-250 Tsd EW", "GL-DWA 10-50 Tsd EW", "GL-DWA 5-10 Tsd EW",
                                        "GL-DWA 0-5 Tsd EW", "GL-Gewerbe 6-18 Uhr", "GL Temp."}));

    // Every day pattern averages 1 over the day.
    for (CObjekt* o : *model.TagesgangListe) {
        // The static cast relies on this list holding day patterns alone. An average of 1 means
        // that the 24 hourly factors add up to 24; a pattern with 2.0 in twelve hours and 0 in the
        // others gives 12 * 2.0 = 24. A pattern with another sum would change the daily volume and
        // not just its distribution.
        auto* t = static_cast<CTagesgang*>(o);
        double summe = 0.0;
        for (unsigned h = 0; h < 24; ++h)
            summe += t->getTGang(h);
        EXPECT_NEAR(summe, 24.0, 1e-9) << t->getName().str();
    }

    // Components by name, as the table combines them.
    struct Verbund {
        // Names are compared, not only objects, because a pattern keeps the names of its
        // components beside the pointers. A row gives a week pattern or a day pattern next to the
        // year pattern.
        const char* gang;
        const char* jahr;
        const char* woche;
        const char* tag;
    };
    const Verbund verbunde[] = {
        {"GL konst.", "JG konst.", "WG konst.", ""},
        {"Ganglinie_Nutzung", "Jahresgang_Nutzung", "WG konst.", ""},
        {"Ganglinie_Bewässerung", "Jahresgang_Bewässerung", "", "TG konst."},
        {"GL-DWA 10-50 Tsd EW", "JG konst.", "WG-DWA 10-50 Tsd EW", ""},
        {"GL-Gewerbe 6-18 Uhr", "JG konst.", "WG-Gewerbe 6-18 Uhr", ""},
        {"GL Temp.", "JG Temp.", "WG konst.", ""},
    };
    for (const Verbund& v : verbunde) {
        SCOPED_TRACE(v.gang);
        auto* g = Hole<CGanglinie>(model.GanglinieListe, v.gang);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getNameJahresgang(), v.jahr);
        EXPECT_EQ(g->getNameWochengang(), v.woche);
        EXPECT_EQ(g->getNameTagesgang(), v.tag);
        // The expected flag is derived from the row: 1 if the week name has a first character,
        // otherwise 0. A new row therefore needs no column of its own for it.
        EXPECT_EQ(g->getWochenFlag(), v.woche[0] ? 1 : 0);
        // The name alone would not show that the link is resolved, so the pointer must also be the
        // very object in the year pattern list.
        EXPECT_EQ(g->getJahresgangObjekt(), Hole<CJahresgang>(model.JahresgangListe, v.jahr));
    }
    auto* woche = Hole<CWochengang>(model.WochengangListe, "WG-DWA 0-5 Tsd EW");
    // Working day, Saturday and Sunday share one day pattern. The load therefore has the same
    // shape on each day of the week, which the test over the whole year depends on.
    EXPECT_EQ(woche->getNameTagesgangWerktag(), "TG-DWA 0-5 Tsd EW");
    EXPECT_EQ(woche->getNameTagesgangSamstag(), "TG-DWA 0-5 Tsd EW");
    EXPECT_EQ(woche->getNameTagesgangSonntag(), "TG-DWA 0-5 Tsd EW");

    auto* temp = Hole<CJahresgang>(model.JahresgangListe, "JG Temp.");
    // 1 + 7/9 is about 1.7778. The tolerance of 1e-4 also accepts a factor stored with four
    // decimals.
    EXPECT_NEAR(temp->MaxJFaktor(), 1.0 + 7.0 / 9.0, 1e-4);
    auto* nutzung = Hole<CJahresgang>(model.JahresgangListe, "Jahresgang_Nutzung");
    // Days are counted from 0 for 1 January of a common year. Index 181 is 1 July and 211 is 31
    // July, so the factor is 0 throughout July; 180 and 212 are the neighbouring days on either
    // side, 0 and 364 the ends of the year.
    for (int d : {0, 180, 212, 364})
        EXPECT_DOUBLE_EQ(nutzung->getJahresgang(d), 1.0) << d;
    for (int d : {181, 200, 211})
        EXPECT_DOUBLE_EQ(nutzung->getJahresgang(d), 0.0) << d;
}

TEST_F(ContainerDefaults, LoadPatternFactorsOverTheYear)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    // The step length is set before InitSimulation runs on the week patterns, and both come before
    // the first factor is asked for.
    model.iZeitschrittMin = 60;
    for (CObjekt* o : *model.WochengangListe)
        o->InitSimulation();
    auto* dwa = Hole<CGanglinie>(model.GanglinieListe, "GL-DWA 0-5 Tsd EW");
    auto* gewerbe = Hole<CGanglinie>(model.GanglinieListe, "GL-Gewerbe 6-18 Uhr");
    const UxDate neujahr(1, 1, 2023);
    // Running through the whole year covers each weekday and month, so a weekend or a month change
    // that altered the factor would show. ASSERT ends the test at the first wrong day instead of
    // reporting the same fault up to 365 times.
    for (int d = 0; d < 365; ++d) {
        UxDate tag = neujahr + d;
        ASSERT_DOUBLE_EQ(Faktor(model, dwa, tag, 12), 3.0) << d;
        ASSERT_DOUBLE_EQ(Faktor(model, dwa, tag, 0), 0.0) << d;
        ASSERT_DOUBLE_EQ(Faktor(model, gewerbe, tag, 6), 2.0) << d;
        ASSERT_DOUBLE_EQ(Faktor(model, gewerbe, tag, 18), 0.0) << d;
    }
    auto* bewaesserung = Hole<CGanglinie>(model.GanglinieListe, "Ganglinie_Bewässerung");
    // The irrigation season takes in both its end days, 30 June and 30 September, and each is
    // tested with the day just outside it. The hour may differ between the calls, 12 or 3, because
    // this pattern uses the constant day pattern.
    EXPECT_DOUBLE_EQ(Faktor(model, bewaesserung, UxDate(29, 6, 2023), 12), 0.0);
    EXPECT_DOUBLE_EQ(Faktor(model, bewaesserung, UxDate(30, 6, 2023), 12), 1.0);
    EXPECT_DOUBLE_EQ(Faktor(model, bewaesserung, UxDate(30, 9, 2023), 3), 1.0);
    EXPECT_DOUBLE_EQ(Faktor(model, bewaesserung, UxDate(1, 10, 2023), 3), 0.0);
}

TEST_F(ContainerDefaults, GeneratorsKeepExistingObjectsAndAddWhatIsMissing)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    auto* tag = Hole<CTagesgang>(model.TagesgangListe, "TG-DWA 5-10 Tsd EW");
    // A changed value marks the object: a generator that wrote its table into an existing day
    // pattern would remove the 5.0.
    tag->setTGang(0, 5.0);
    auto* woche = Hole<CWochengang>(model.WochengangListe, "WG-DWA 5-10 Tsd EW");
    // Taken out of the lists before it is deleted, so that no list keeps a pointer to freed memory
    // and the generator no longer finds the name.
    woche->LoescheAusListe();
    delete woche;
    auto* plaster = Hole<CAbflBildParamUndurch>(model.AbflBildParamUndurchListe, "Plaster");
    plaster->setParameter(0.6, 0.6, 1.0, 0.5);
    plaster->setWBProz(1, 2, 97, 0);
    plaster->setKommentar(UxString("eigener"));
    auto* nutzung = Hole<CJahresgang>(model.JahresgangListe, "Jahresgang_Nutzung");
    nutzung->setJahresgang(190, 0.25);
    // Counted after the deletion, so exactly one more object is expected once the week pattern has
    // been made again.
    int vorher = model.Objektliste->GetCount();

    model.NeuGang();
    model.NeuABP();
    model.NeuBodenKlasse();

    EXPECT_EQ(model.Objektliste->GetCount(), vorher + 1) << "only the deleted week pattern is back";
    // The pointer is compared because a replacement with the same name would also pass a search by
    // name.
    EXPECT_EQ(Hole<CTagesgang>(model.TagesgangListe, "TG-DWA 5-10 Tsd EW"), tag);
    EXPECT_DOUBLE_EQ(tag->getTGang(0), 5.0);
    auto* neu = Hole<CWochengang>(model.WochengangListe, "WG-DWA 5-10 Tsd EW");
    ASSERT_NE(neu, nullptr);
    // The object made again goes to the end of the list, although it was fifth of seven in a new
    // model. Code that needs a certain pattern must look for its name and not its position.
    EXPECT_EQ(Namen(model.WochengangListe).back(), "WG-DWA 5-10 Tsd EW");
    EXPECT_EQ(neu->getNameTagesgangWerktag(), "TG-DWA 5-10 Tsd EW");
    EXPECT_EQ(plaster->getPsiA(), 0.6);
    EXPECT_EQ(plaster->getVMuld(), 1.0);
    EXPECT_EQ(plaster->getProzVers(), 97);
    EXPECT_EQ(plaster->getKommentar(), "eigener");
    EXPECT_DOUBLE_EQ(nutzung->getJahresgang(190), 0.25) << "an existing year pattern keeps its factors";
}

TEST_F(ContainerDefaults, PerviousSetsWithoutSandHaveNoSoilClass)
{
    // An empty model with no soil classes: NeuABP still makes its eight sets but neither creates
    // "Sand" nor fails without it. Soil classes must therefore be generated before the parameter
    // sets if the pervious ones are to be linked.
    CTarveloObjekt model;
    model.NeuABP();
    EXPECT_EQ(model.AbflBildParamUndurchListe->GetCount(), 5);
    ASSERT_EQ(model.AbflBildParamDurchListe->GetCount(), 3);
    for (CObjekt* o : *model.AbflBildParamDurchListe)
        EXPECT_EQ(static_cast<CAbflBildParamDurch*>(o)->getBodenKlasse(), nullptr) << o->getName().str();
    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 0);
}

TEST_F(ContainerDefaults, ExistingRainGaugeIsTheOnlyOne)
{
    CTarveloObjekt model;
    // The constructor registers the gauge with the model, which is why the pointer is not kept.
    // Its name differs from the default "RS" on purpose: the presence of a gauge is what stops the
    // default one, not its name. The soil classes are still added.
    new CRegenMD(&model, UxString("Station"));
    model.Neu();
    EXPECT_EQ(Namen(model.RegenMDListe), (std::vector<std::string>{"Station"}));
    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 7);
}

TEST_F(ContainerDefaults, PollutantRecordsWithoutTemperaturePatternGetTheDefault)
{
    CTarveloObjekt model;
    // The cast gives the null argument the type of a week pattern, so that overload resolution
    // takes the constructor for that type. Three states of a record follow: pointer and name set,
    // name alone set, and neither set. The last is tried with all three record classes.
    auto* eigen = new CGanglinie(&model, UxString("Eigen"), nullptr, static_cast<CWochengang*>(nullptr));
    auto* mit = new CStoffRW(&model, UxString("RW mit"));
    mit->pTempGanglinie = eigen;
    mit->cNameTempGanglinie = eigen->getName();
    auto* benannt = new CStoffRW(&model, UxString("RW benannt"));
    benannt->cNameTempGanglinie = "Eigen";
    auto* ohne = new CStoffRW(&model, UxString("RW ohne"));
    auto* tw = new CStoffTW(&model, UxString("TW ohne"), 0);
    auto* gw = new CStoffGW(&model, UxString("GW ohne"));

    model.NeuGang();
    auto* temp = Hole<CGanglinie>(model.GanglinieListe, "GL Temp.");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(mit->pTempGanglinie, eigen);
    EXPECT_EQ(mit->cNameTempGanglinie, "Eigen");
    EXPECT_EQ(benannt->pTempGanglinie, nullptr) << "a name still to be resolved is kept";
    EXPECT_EQ(benannt->cNameTempGanglinie, "Eigen");
    // Pointer and name must both be filled in, as a record with just one of them would be half
    // linked.
    for (CGanglinie* g : {ohne->pTempGanglinie, tw->pTempGanglinie, gw->pTempGanglinie})
        EXPECT_EQ(g, temp);
    for (const UxString& n : {ohne->cNameTempGanglinie, tw->cNameTempGanglinie, gw->cNameTempGanglinie})
        EXPECT_EQ(n, "GL Temp.");
}

TEST_F(ContainerDefaults, StandardConcentrationsAreRestored)
{
    // Host and bGuete are set before the model is built, so that its construction already sees
    // them. The fixture puts both back.
    iCallingProgramm_g = 7;
    CTarveloObjekt::bGuete = 0;
    CTarveloObjekt model;
    auto* g = new CStoffG(&model, UxString("Stoffparameter"));
    model.SetzeEinzelsatz(g);
    const char* namen[] = {"CSB", "N", "P"};
    for (int i = 0; i < 3; ++i)
        g->setNameKonz(i, namen[i]);
    g->SetAnzahlStoffe(3);
    auto* rw = new CStoffRW(&model, UxString("R"));
    auto* tw = new CStoffTW(&model, UxString("T"), 0);
    auto* gw = new CStoffGW(&model, UxString("G"), 0);
    for (int i = 0; i < 3; ++i) {
        // 999.0 differs from each expected standard value, so an entry that was left untouched
        // shows up in the checks.
        rw->setKonzRW(i, 999.0);
        tw->fKonz[static_cast<size_t>(i)] = 999.0;
        gw->fKonz[static_cast<size_t>(i)] = 999.0;
    }
    model.SetzeStandardKonzentrationen();
    // Rain water has values of its own, while the T and G records are checked against the same
    // second row: the first pollutant becomes 107 in R but 600 in both T and G.
    const double erwartetRW[] = {107, 5, 1.2};
    const double erwartetTW[] = {600, 60, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(rw->getKonzRW(i), erwartetRW[i]) << namen[i];
        EXPECT_DOUBLE_EQ(tw->getKonz(i), erwartetTW[i]) << namen[i];
        EXPECT_DOUBLE_EQ(gw->getKonz(i), erwartetTW[i]) << namen[i];
    }
}

TEST_F(ContainerDefaults, HostTwoPatternsWithRangesAndWorkingWeek)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt model;
    // An existing year pattern of a default name takes the table's factors.
    auto* kurz = new CJahresgang(&model, UxString("JG Bewässerung kurz"));
    // Day 10 lies outside the range of this pattern, days 151 to 272. The 3.0 must therefore turn
    // into 0, which shows that the days outside the range are written too and not just those
    // inside it.
    kurz->setJahresgang(10, 3.0);
    model.NeuGang2();

    EXPECT_EQ(Namen(model.TagesgangListe), (std::vector<std::string>{"TG konst."}));
    EXPECT_EQ(Namen(model.WochengangListe), (std::vector<std::string>{"WG konst.", "WG_Mo-Fr"}));
    EXPECT_EQ(Namen(model.JahresgangListe),
              (std::vector<std::string>{"JG Bewässerung kurz", "JG konst.", "JG Bewässerung lang",
                                        "JG Bewässerung mittel", "JG Schule Gesamt", "JG Schule Sommer",
                                        "JG Schule Winter"}));
    EXPECT_EQ(model.GanglinieListe->GetCount(), 9);

    struct Tag {
        const char* jahr;
        int tag;
        double faktor;
    };
    // Each range is tested on both sides of its edges. For "JG Bewässerung mittel" the factor is
    // 1.0 from day 151 (1 June) to 242 (31 August), 0.5 from 105 (16 April) to 150 and from 243 to
    // 287 (15 October), and 0 before and after. An error of one day at an edge makes a row fail.
    const Tag tage[] = {
        {"JG Bewässerung mittel", 151, 1.0}, {"JG Bewässerung mittel", 242, 1.0},
        {"JG Bewässerung mittel", 105, 0.5}, {"JG Bewässerung mittel", 150, 0.5},
        {"JG Bewässerung mittel", 243, 0.5}, {"JG Bewässerung mittel", 287, 0.5},
        {"JG Bewässerung mittel", 104, 0.0}, {"JG Bewässerung mittel", 288, 0.0},
        {"JG Bewässerung kurz", 10, 0.0},    {"JG Bewässerung kurz", 151, 1.0},
        {"JG Bewässerung kurz", 272, 1.0},   {"JG Bewässerung kurz", 273, 0.0},
        {"JG Bewässerung lang", 105, 1.0},   {"JG Bewässerung lang", 104, 0.0},
        {"JG Schule Gesamt", 5, 0.0},        {"JG Schule Gesamt", 6, 1.0},
        {"JG Schule Gesamt", 196, 0.0},      {"JG Schule Gesamt", 247, 1.0},
        {"JG Schule Gesamt", 354, 0.0},      {"JG Schule Sommer", 195, 1.0},
        {"JG Schule Sommer", 196, 0.0},      {"JG Schule Sommer", 246, 0.0},
        {"JG Schule Winter", 353, 1.0},      {"JG Schule Winter", 354, 0.0},
        {"JG konst.", 200, 1.0},
    };
    for (const Tag& t : tage) {
        auto* j = Hole<CJahresgang>(model.JahresgangListe, t.jahr);
        ASSERT_NE(j, nullptr) << t.jahr;
        EXPECT_DOUBLE_EQ(j->getJahresgang(t.tag), t.faktor) << t.jahr << " day " << t.tag;
    }
    // Its factors were replaced, but the object is the same, so pointers held elsewhere stay
    // valid.
    EXPECT_EQ(Hole<CJahresgang>(model.JahresgangListe, "JG Bewässerung kurz"), kurz);
    // Months are counted from 1 but the values within a month from 0, so this reads the first day
    // of June: 31 + 28 + 31 + 30 + 31 = 151 days come before it.
    EXPECT_DOUBLE_EQ(kurz->getMonat(6)->getWert(0), 1.0) << "the months follow the year (1 June is day 151)";

    auto* moFr = Hole<CWochengang>(model.WochengangListe, "WG_Mo-Fr");
    // The free weekend comes from the week pattern. The school and office patterns below combine
    // it with a year pattern, which then has to describe just the holidays or stay constant.
    EXPECT_DOUBLE_EQ(moFr->getTagesFaktor(CWochengang::WERKTAG), 1.0);
    EXPECT_DOUBLE_EQ(moFr->getTagesFaktor(CWochengang::SAMSTAG), 0.0);
    EXPECT_DOUBLE_EQ(moFr->getTagesFaktor(CWochengang::SONNTAG), 0.0);
    auto* schule = Hole<CGanglinie>(model.GanglinieListe, "Ganglinie Schule Gesamt");
    ASSERT_NE(schule, nullptr);
    EXPECT_EQ(schule->getNameJahresgang(), "JG Schule Gesamt");
    EXPECT_EQ(schule->getNameWochengang(), "WG_Mo-Fr");
    auto* buero = Hole<CGanglinie>(model.GanglinieListe, "Ganglinie Büro");
    ASSERT_NE(buero, nullptr);
    EXPECT_EQ(buero->getNameJahresgang(), "JG konst.");
    EXPECT_EQ(buero->getNameWochengang(), "WG_Mo-Fr");
    EXPECT_EQ(Hole<CGanglinie>(model.GanglinieListe, "GL konst.")->getNameWochengang(), "WG konst.");

    // A second run keeps every pattern and writes the weekend factors again.
    moFr->setTagesFaktor(CWochengang::SAMSTAG, 0.7);
    model.NeuGang2();
    EXPECT_EQ(model.GanglinieListe->GetCount(), 9);
    EXPECT_EQ(model.WochengangListe->GetCount(), 2);
    EXPECT_DOUBLE_EQ(moFr->getTagesFaktor(CWochengang::SAMSTAG), 0.0);
}

} // namespace

namespace {

TEST_F(ContainerDefaults, OlderHostTwoModelsGetTheirPatternsAtSetUp)
{
    iCallingProgramm_g = 2;
    // The fixture does not restore the file version, so the test does it in its last line. Only
    // EXPECT is used here: a failing ASSERT would leave the function early and pass the changed
    // version on to later tests.
    const double version = fVersionsNummerDatei_g;
    CTarveloObjekt model;
    fVersionsNummerDatei_g = 3.714;
    model.Init3();
    EXPECT_EQ(model.GanglinieListe->GetCount(), 0) << "a model of 3.714 has them";
    // The same model can be used again because the first Init3 added nothing. Just the version has
    // changed, so the nine patterns are due to it alone.
    fVersionsNummerDatei_g = 3.7;
    model.Init3();
    EXPECT_EQ(model.GanglinieListe->GetCount(), 9);
    EXPECT_NE(model.WochengangListe->find(UxString("WG_Mo-Fr")), nullptr);
    // The version stays at 3.7 while the host changes, so an empty list here can come from the
    // host condition only.
    iCallingProgramm_g = 6;
    CTarveloObjekt andere;
    andere.Init3();
    EXPECT_EQ(andere.GanglinieListe->GetCount(), 0) << "only host 2";
    fVersionsNummerDatei_g = version;
}

TEST_F(ContainerDefaults, SimulationHostsStartWithACatchmentIntoTheStream)
{
    for (int h = 1; h <= 8; ++h) {
        SCOPED_TRACE("host " + std::to_string(h));
        iCallingProgramm_g = h;
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        // Expected for hosts 2, 4, 7 and 8. The other four must have an empty catchment list, and
        // the loop goes on to the next host for them before anything is read through the null
        // pointer.
        const bool simulation = h == 2 || h == 4 || h == 7 || h == 8;
        auto* gebiet = Hole<CGebiet>(model.GebietListe, "GEBIET");
        EXPECT_EQ(gebiet != nullptr, simulation);
        EXPECT_EQ(model.GebietListe->GetCount(), simulation ? 1 : 0);
        if (!gebiet)
            continue;
        ASSERT_NE(model.pFliessgewaesser, nullptr);
        // The outflow is checked as pointer and as name, because the name is what a later name
        // resolution starts from.
        EXPECT_EQ(gebiet->getAbfluss(), model.pFliessgewaesser);
        EXPECT_EQ(gebiet->getNameZiel(), model.pFliessgewaesser->getName());
        ASSERT_FALSE(model.VerdunstungListe->IsEmpty());
        EXPECT_EQ(gebiet->getNameVerdunstung(0), model.VerdunstungListe->GetHead()->getName());
    }
}

TEST_F(ContainerDefaults, HostTwoSetUpAddsTheCatchmentAndFillsEmptyGaugeNames)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt model;
    // The objects are made by hand because this constructor adds no defaults. Two gauges are
    // needed to see which one fills an empty name: it is the first in the list, RS1.
    auto* strom = new CFliessgewaesser(&model, UxString("Bach"));
    new CRegenMD(&model, UxString("RS1"));
    new CRegenMD(&model, UxString("RS2"));
    new CVerdunstung(&model, UxString("V1"));
    auto* alt = new CGebiet(&model, UxString("G1"));
    auto* benannt = new CGebiet(&model, UxString("G2"));
    // This catchment has its own gauge and a factor other than 1, so overwriting either of them
    // would be noticed.
    benannt->setNameRS(0, UxString("RS2"));
    benannt->setRSFaktor(0, 0.5);
    model.Init3();
    auto* gebiet = Hole<CGebiet>(model.GebietListe, "GEBIET");
    ASSERT_NE(gebiet, nullptr);
    EXPECT_EQ(model.pFliessgewaesser, strom);
    EXPECT_EQ(gebiet->getAbfluss(), strom);
    EXPECT_EQ(gebiet->getNameZiel(), "Bach") << "kept through the next name resolution";
    EXPECT_DOUBLE_EQ(gebiet->KINTER, 360.0);
    EXPECT_DOUBLE_EQ(gebiet->KBASIS, 2880.0);
    // An older catchment without names and the one just added must end up alike, with the first
    // gauge, the first evaporation series and factors of 1.
    for (CGebiet* g : {alt, gebiet}) {
        EXPECT_EQ(g->getNameRS(0), "RS1");
        EXPECT_DOUBLE_EQ(g->getRSFaktor(0), 1.0);
        EXPECT_EQ(g->getNameVerdunstung(0), "V1");
        EXPECT_DOUBLE_EQ(g->getVerdFaktor(0), 1.0);
    }
    EXPECT_EQ(benannt->getNameRS(0), "RS2") << "a named gauge stays";
    EXPECT_DOUBLE_EQ(benannt->getRSFaktor(0), 0.5);
    // The count stays at three, G1, G2 and "GEBIET", so Init3 can run repeatedly on the same
    // model.
    model.Init3();
    EXPECT_EQ(model.GebietListe->GetCount(), 3) << "no second default catchment";

    iCallingProgramm_g = 6;
    CTarveloObjekt planung;
    planung.Init3();
    EXPECT_EQ(planung.GebietListe->GetCount(), 0) << "only host 2";
}

} // namespace


namespace {

TEST_F(ContainerDefaults, SoilModelHostsStartWithOneSoilColumn)
{
    // The soil column belongs to hosts 4 and 8 only, although hosts 2 and 7 also start with a
    // catchment. The two conditions are separate.
    for (int h : {1, 2, 3, 4, 6, 7, 8}) {
        iCallingProgramm_g = h;
        CTarveloObjekt model;
        model.NeuBodenKlasse();
        const bool erwartet = h == 4 || h == 8;
        EXPECT_EQ(model.BodenListe->find(UxString("Boden1")) != nullptr, erwartet) << h;
        // A second call adds no second column.
        model.NeuBodenKlasse();
        EXPECT_EQ(model.BodenListe->GetCount(), erwartet ? 1 : 0) << h;
    }
}

// The default soil column goes out with a new model of the soil-model hosts and comes back
// from the general system file and the archive with its record, without a message.
TEST_F(ContainerDefaults, DefaultSoilColumnComesBackFromTheSystemFileAndTheArchive)
{
    namespace fs = std::filesystem;
    // The folder and the decimal character go back whatever the test ends with.
    struct Ordner {
        // The process number keeps test processes that run at the same time out of each other's
        // folder. Since such a number can come up again, the constructor first clears whatever is
        // left there.
        fs::path dir = fs::temp_directory_path() / ("kalvena-boden-" + std::to_string(getpid()));
        // Read as a member initialiser, and so before the constructor body switches to the point.
        // The destructor can then put the former character back.
        char dezimal = platform::DecimalChar();
        Ordner()
        {
            fs::remove_all(dir);
            fs::create_directories(dir);
            platform::SetDecimalChar('.');
        }
        // remove_all is given an error code so that it reports a failure there instead of
        // throwing; an exception leaving a destructor would end the process.
        ~Ordner()
        {
            platform::SetDecimalChar(dezimal);
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } ordner;
    const fs::path& dir = ordner.dir;
    // Returns the record of one object as the writer puts it into a file, so that two objects can
    // be compared field by field as text. The inner block closes the writer before the file is
    // read, otherwise buffered output could be absent. Binary mode keeps the line ends as they
    // are.
    auto satz = [&](CObjekt* o) {
        const fs::path p = dir / "satz.csv";
        {
            UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
            o->SetAusgabeKopf(0);
            o->SchreibeObjekt(out, 0);
        }
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (int h : {4, 8}) {
        SCOPED_TRACE(h);
        iCallingProgramm_g = h;
        // Hides the fixture's member of the same name. A new one for each host starts with no
        // recorded calls, so a message from the first pass cannot count against the second.
        platform::ScopedFakeUi ui;
        CTarveloObjekt a(nullptr, UxString("Neu"), 0.0);
        CObjekt* boden = a.BodenListe->find(UxString("Boden1"));
        ASSERT_NE(boden, nullptr);
        const std::string vorher = satz(boden);
        EXPECT_EQ(vorher.rfind("BODEN;Boden1;", 0), 0u) << vorher;

        const fs::path csv = dir / "modell.csv";
        {
            // The block ends the writer's life before the reader below opens the same file.
            UxCSVOutput out(csv.c_str(), 0, 0, 0, 1, ';', 0);
            ASSERT_EQ(a.SchreibeObjekt(out), 1);
        }
        UxCSVInput in(csv.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt b(nullptr, in, 0.0, 0);
        EXPECT_EQ(b.bLeseFehler, 0);
        // The text after << is evaluated only if the check fails, that is, when there is at least
        // one call. front() is therefore not reached on an empty list.
        EXPECT_TRUE(ui.Calls().empty()) << ui.Calls().front().text.str();
        // Exactly one column: the record is read, and no default column is added beside it.
        EXPECT_EQ(b.BodenListe->GetCount(), 1);
        CObjekt* zurueck = b.BodenListe->find(UxString("Boden1"));
        ASSERT_NE(zurueck, nullptr);
        EXPECT_EQ(satz(zurueck), vorher);

        const fs::path qxd = dir / "modell.qxd";
        ASSERT_EQ(a.SpeichereDatei(UxString(qxd.c_str())), 1);
        // LeseDatei returns a plain pointer that the caller has to delete; the unique_ptr does so
        // even when an ASSERT below ends the test.
        std::unique_ptr<CTarveloObjekt> c(CTarveloObjekt::LeseDatei(UxString(qxd.c_str()), nullptr));
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(ui.Calls().empty()) << ui.Calls().front().text.str();
        EXPECT_EQ(c->BodenListe->GetCount(), 1);
        CObjekt* gelesen = c->BodenListe->find(UxString("Boden1"));
        ASSERT_NE(gelesen, nullptr);
        EXPECT_EQ(satz(gelesen), vorher);
    }
}

} // namespace
