// Concentration sets of rainwater, dry-weather flow and groundwater: defaults by host, the
// step's concentrations, derived shares, lists, checks and their records.
#include "QualityTestSupport.h"

#include "base/UxCSV.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Zeitreihe.h"

#include <cstdio>

namespace {

using QualityStoffKonz = QualityTest;

// A series with the values of one day in place, as the run's day reading leaves them.
class TagesReihe : public CZeitreihe {
public:
    // Fills the day's values directly, so no series file has to be read. The vector is taken by
    // value and moved in, which leaves the caller's copy available for comparison.
    TagesReihe(CTarveloObjekt* model, const char* name, std::vector<double> werte)
        : CZeitreihe(model, UxString(name), 0)
    {
        fTageswerte = std::move(werte);
    }
};

// Installs a definition with exactly the given names. Neu is not called, so the module flags have
// no influence on the list. The count comes last and tells the sets and readers how many slots are
// in use.
CStoffG* Definition(CTarveloObjekt& model, std::vector<const char*> namen)
{
    auto* g = new CStoffG(&model, UxString("Stoffparameter"));
    model.SetzeEinzelsatz(g);
    for (int i = 0; i < static_cast<int>(namen.size()); ++i)
        g->setNameKonz(i, namen[static_cast<size_t>(i)]);
    g->SetAnzahlStoffe(static_cast<int>(namen.size()));
    return g;
}

TEST_F(QualityStoffKonz, DefaultsComeOnlyInTheSimulationHosts)
{
    // Host 6 gets zeros and a pH of 7.3 even with the water-quality flag on. Host 4 without the
    // flag fills just CSB, N and P, and host 7 with it fills the remaining four too. Groundwater
    // shares the dry-weather values for the first three but has its own for the others.
    struct Fall {
        int host, guete;
        std::vector<double> rw, tw, gw; // by slot of CSB, N, P, BSB, NH4-N, AFS, Alk
        double phRW, phTW, phGW;
    } faelle[] = {
        {6, 1, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 7.3, 7.3, 7.3},
        {4, 0, {107, 5, 1.2, 0, 0, 0, 0}, {600, 60, 10, 0, 0, 0, 0}, {600, 60, 10, 0, 0, 0, 0}, 7.4, 7.4, 7.0},
        {7, 1, {107, 5, 1.2, 20, 5, 160, 3}, {600, 60, 10, 400, 71, 500, 3}, {600, 60, 10, 5, 0.3, 15, 2}, 7.4, 7.4,
         7.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        CTarveloObjekt::bGuete = f.guete;
        CTarveloObjekt model;
        // The order of the names fixes the slots by which the expected vectors are indexed. The
        // definition has to be in the model before Neu looks for pollutants to fill.
        Definition(model, {"CSB", "N", "P", "BSB", "NH4-N", "AFS", "Alk"});
        auto* rw = new CStoffRW(&model, UxString("R"));
        auto* tw = new CStoffTW(&model, UxString("T"), 0);
        auto* gw = new CStoffGW(&model, UxString("G"), 0);
        // The casts give the list one element type; Neu is then called through the common base.
        for (CObjekt* o : {static_cast<CObjekt*>(rw), static_cast<CObjekt*>(tw), static_cast<CObjekt*>(gw)})
            o->Neu();
        for (int i = 0; i < 7; ++i) {
            EXPECT_DOUBLE_EQ(rw->getKonzRW(i), f.rw[static_cast<size_t>(i)]) << "slot " << i;
            EXPECT_DOUBLE_EQ(tw->getKonz(i), f.tw[static_cast<size_t>(i)]) << "slot " << i;
            EXPECT_DOUBLE_EQ(gw->getKonz(i), f.gw[static_cast<size_t>(i)]) << "slot " << i;
        }
        EXPECT_EQ(rw->getPHWert(), f.phRW);
        EXPECT_EQ(tw->getPHWert(), f.phTW);
        EXPECT_EQ(gw->getPHWert(), f.phGW);
        // Slot 23 lies far beyond the seven in use, so the constant pattern is preset there too,
        // and in host 6 as well.
        EXPECT_EQ(tw->getNameTWGang(23), "GL konst.");
        EXPECT_EQ(gw->IsGewaesser(), 1);
        EXPECT_EQ(tw->IsGewaesser(), 0);
    }
}

TEST_F(QualityStoffKonz, StepConcentrationIsThePatternFactorTimesTheBaseValue)
{
    CTarveloObjekt model;
    Definition(model, {"CSB", "N"});
    auto* jahr = new CJahresgang(&model, UxString("J"));
    // The same factor on each day makes the result independent of the simulated date, and the
    // equal hourly values below do the same for the time of day.
    for (int d = 0; d < 365; ++d)
        jahr->setJahresgang(d, 2.0);
    double stunden[24];
    std::fill(std::begin(stunden), std::end(stunden), 1.5);
    auto* tag = new CTagesgang(&model, UxString("T"), stunden);
    auto* gang = new CGanglinie(&model, UxString("Muster"), jahr, tag);
    // The order matters: the factor of the year and that of the day are determined first, then
    // Gang combines them, here 2.0 * 1.5 = 3.0. StoffKonz relies on this product being up to date.
    gang->FaktorJahresgang();
    gang->FaktorTagesgang();
    gang->Gang();
    ASSERT_DOUBLE_EQ(gang->getFaktorGang(), 3.0);

    auto* tw = new CStoffTW(&model, UxString("TW"), 0);
    tw->setKonz(0, 600.0);
    tw->setKonz(1, 60.0);
    tw->setNameTWGang(0, "Muster");
    tw->setNameTWGang(1, "gibt es nicht");
    // Turns the pattern names into pointers. It has to run after the names are set and before
    // StoffKonz, which works with the pointers. An unknown name is no error here and just gives
    // null.
    tw->Zuordnen();
    EXPECT_EQ(tw->getTWGang(0), gang);
    EXPECT_EQ(tw->getTWGang(1), nullptr);
    // Slot 0 becomes 600 * 3.0 = 1800. A null pattern counts as factor 1, so slot 1 keeps its 60.
    // The base values are not overwritten, so the step can be repeated without the factor piling
    // up.
    tw->StoffKonz();
    EXPECT_DOUBLE_EQ(tw->getKonzTW(0), 1800.0);
    EXPECT_DOUBLE_EQ(tw->getKonzTW(1), 60.0) << "no pattern: the base value";

    // The temperature follows its pattern with the temperature module.
    CTarveloObjekt::bTovraGuete = 1;
    // A changed name takes effect with the next Zuordnen, hence the second call. The temperature
    // is then the mean times the pattern, 10 * 3.0 = 30.
    tw->cNameTempGanglinie = "Muster";
    tw->fTempMittel = 10.0;
    tw->Zuordnen();
    tw->StoffKonz();
    EXPECT_DOUBLE_EQ(tw->getTemp(), 30.0);
}

TEST_F(QualityStoffKonz, TemperatureFromASeriesIsTheValueOfTheStep)
{
    CTarveloObjekt::bTovraGuete = 1;
    CTarveloObjekt model;
    Definition(model, {"CSB"});
    const std::vector<double> werte = {4.0, 6.5, 9.0};
    // The pointer is not kept: the constructor enters the series in the model, where Zuordnen
    // finds it by its name.
    new TagesReihe(&model, "Temp", werte);
    // A generic lambda, so that the rainwater and the dry-weather set go through the same steps.
    auto pruefe = [&](auto* satz) {
        SCOPED_TRACE(satz->getName().c_str());
        // 0 selects the series as the source of the temperature, 1 the pattern.
        satz->bTempGanglinie = 0;
        satz->cNameTempZeitreihe = "Temp";
        // Differs from the three series values, so falling back to the mean would be noticed.
        satz->fTempMittel = 10.0;
        satz->Zuordnen();
        // Steps out of order and ending at 0 show that the value is picked by the step number and
        // not by counting calls. Step 1 must give 6.5, the second entry, since steps count from 0.
        for (int schritt : {1, 2, 0}) {
            model.iIntervallNr = schritt;
            satz->StoffKonz();
            EXPECT_DOUBLE_EQ(satz->getTemp(), werte[static_cast<size_t>(schritt)]);
        }
    };
    pruefe(new CStoffRW(&model, UxString("RW")));
    pruefe(new CStoffTW(&model, UxString("TW"), 0));
}

TEST_F(QualityStoffKonz, DerivedSharesOfTheRainwaterSet)
{
    CTarveloObjekt model;
    auto* rw = new CStoffRW(&model, UxString("R"));
    rw->fAnteilStrasse = 30.0;
    rw->fAnteilDach = 30.0;
    // Set to 0 so that the 40 can come only from the calculation: what road and roof leave of 100
    // percent, 100 - 30 - 30.
    rw->fAnteilSonstige = 0.0;
    rw->BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(rw->fAnteilSonstige, 40.0);

    // A flat roof gives the plain share as a baseline: 5 percent of a roof share of 30 percent is
    // 5.0 * 30.0 * 0.01 = 1.5 percent of the total area.
    rw->fDachneigung = 0.0;
    rw->BerechneSewsysParameter();
    const double kupfer = rw->fKupferDach, zink = rw->fZinkDach;
    EXPECT_DOUBLE_EQ(kupfer, 5.0 * 30.0 * 0.01);
    // At 60 degrees the roof surface is twice its ground area, as 1 / cos(60°) = 2, and both metal
    // shares double. The comparison allows a tiny tolerance because the cosine is not exact in
    // floating point.
    rw->fDachneigung = 60.0;
    rw->BerechneSewsysParameter();
    EXPECT_NEAR(rw->fKupferDach, 2.0 * kupfer, 1e-12);
    EXPECT_NEAR(rw->fZinkDach, 2.0 * zink, 1e-12);
    // The road share is not affected by the slope still set to 60 degrees: 30.0 * 2.0 * 0.01 =
    // 0.6.
    EXPECT_DOUBLE_EQ(rw->fZinkStrasse, 30.0 * 2.0 * 0.01);

    // The control mode follows the pollutant-load database flag at run start.
    rw->setSteuer(2);
    // With the database flag off, the mode 2 set above falls back to 0. Switching the flag on
    // brings back 2 without another setSteuer, so the flag has the last word at each run start.
    rw->InitSimulation();
    EXPECT_EQ(rw->getSteuer(), 0);
    CTarveloObjekt::bSewsys = 1;
    rw->InitSimulation();
    EXPECT_EQ(rw->getSteuer(), 2);
}

TEST_F(QualityStoffKonz, SetsJoinAndLeaveTheirLists)
{
    CTarveloObjekt model;
    auto* rw = new CStoffRW(&model, UxString("R"));
    auto* gw = new CStoffGW(&model, UxString("G"), 0);
    EXPECT_TRUE(model.StoffRWListe->Contains(rw));
    EXPECT_TRUE(model.StoffGWListe->Contains(gw));
    // On construction a groundwater set joins its own list and not the dry-weather one, although
    // EinfuegeInListe below puts it into both.
    EXPECT_FALSE(model.StoffTWListe->Contains(gw));
    gw->LoescheAusListe();
    EXPECT_FALSE(model.StoffGWListe->Contains(gw));
    gw->EinfuegeInListe(&model);
    EXPECT_TRUE(model.StoffGWListe->Contains(gw));
    EXPECT_TRUE(model.StoffTWListe->Contains(gw)) << "inserting runs the dry-weather part first";
    EXPECT_EQ(model.Objektliste->find(UxString("G")), gw);

    // An owner that deletes its own set leaves nothing behind in the lists.
    delete rw;
    // At this point the set is in two typed lists and the object list. Its destructor must clear
    // them all, or the model would keep pointers to freed memory.
    delete gw;
    EXPECT_TRUE(model.StoffRWListe->IsEmpty());
    EXPECT_TRUE(model.StoffTWListe->IsEmpty());
    EXPECT_TRUE(model.StoffGWListe->IsEmpty());
    EXPECT_EQ(model.Objektliste->find(UxString("G")), nullptr);

    // The container's default sets of a simulation host.
    iCallingProgramm_g = 4;
    // Has to be on before the container is built: the definition then includes "BSB", and the
    // default set has a slot for its 400.
    CTarveloObjekt::bGuete = 1;
    CTarveloObjekt neu(nullptr, "Neu", 0.0);
    // Asserted, not just expected, because the next line reads the head of the list.
    ASSERT_EQ(neu.StoffRWListe->GetCount(), 1);
    EXPECT_EQ(neu.StoffRWListe->GetHead()->getName(), "StoffRW");
    ASSERT_EQ(neu.StoffGWListe->GetCount(), 1);
    EXPECT_EQ(neu.StoffGWListe->GetHead()->getName(), "PollutantRecWat");
    // find returns a base pointer. The cast gives null both when there is no such name and when
    // the object is of another class, and the assertion covers both.
    auto* tw = dynamic_cast<CStoffTW*>(neu.StoffTWListe->find(UxString("StoffTW")));
    ASSERT_NE(tw, nullptr);
    EXPECT_EQ(tw->getKonz(neu.pStoffG->getIndex(UxString("BSB"))), 400.0);
}

TEST_F(QualityStoffKonz, MissingTemperatureSourceIsReportedWithTheTemperatureModule)
{
    CTarveloObjekt model;
    auto* rw = new CStoffRW(&model, UxString("R"));
    auto* tw = new CStoffTW(&model, UxString("T"), 0);
    // Both sets are told to use a series that the model does not have.
    rw->bTempGanglinie = 0;
    rw->cNameTempZeitreihe = "weg";
    tw->bTempGanglinie = 0;
    tw->cNameTempZeitreihe = "weg";
    // The failed lookup just leaves a null pointer. Raising the error is left to CheckData, and
    // there it depends on the temperature flags.
    rw->Zuordnen();
    EXPECT_EQ(rw->getTempZeitreihe(), nullptr);
    EXPECT_EQ(rw->CheckData(0), 1) << "no check without the temperature module";
    CTarveloObjekt::bTovraKlaer = 1;
    // The texts name the kind of set as well as the object, so a user can tell which of two sets
    // with the same fault is meant.
    struct Fall {
        CObjekt* satz;
        const char* text;
    } faelle[] = {{rw, "Regenwasser R ist keine Temperatur-Zeitreihe"}, {tw, "Trockenwetter T ist keine Temperatur-Zeitreihe"}};
    for (const Fall& f : faelle) {
        try {
            f.satz->CheckData(0);
            ADD_FAILURE() << "nothing raised";
        } catch (CFehler& e) {
            EXPECT_NE(e.getText().Find(f.text), -1) << e.getText().str();
        }
    }
    // Switching to the pattern source does not get round the check, since the named pattern does
    // not exist either.
    rw->bTempGanglinie = 1;
    rw->cNameTempGanglinie = "auch weg";
    EXPECT_THROW(rw->CheckData(0), CFehler);
}

// ---- Records ----

TEST_F(QualityStoffKonz, ArchiveRoundTripsByVersion)
{
    CTarveloObjekt model;
    Definition(model, {"CSB", "N", "P"});
    auto* rw = new CStoffRW(&model, UxString("R"));
    auto* tw = new CStoffTW(&model, UxString("T"), 0);
    // Fills the slots beyond the three in use too, each with a value of its own: i + 1 for
    // rainwater, ten times that for dry weather. A record shifted by one slot, or read too far,
    // then shows up.
    for (int i = 0; i < MAX_STOFFE; ++i) {
        rw->setKonzRW(i, i + 1.0);
        tw->setKonz(i, 10.0 * (i + 1));
        tw->setNameTWGang(i, "GL" + std::to_string(i));
    }
    rw->fDachneigung = 45.0;
    rw->fStrassenbreite = 7.0;
    rw->bTempGanglinie = 0;
    rw->cNameTempZeitreihe = "Z";
    tw->bGewaesser = 1;
    tw->fPHWert = 6.5;

    // werte is the number of concentrations in the file; the flags say which later fields it
    // holds. Roof slope and pH are there at 3.70; road width, water body mark and pattern names by
    // 3.707; the temperature series by 3.761. A false flag means that the reader's default is
    // expected.
    struct Fall {
        double version;
        int werte;
        bool dach, breite, reihe, gewaesser, gangNamen;
    } faelle[] = {
        {3.5, 10, false, false, false, false, false},
        {3.70, 3, true, false, false, false, false},
        {3.707, 3, true, true, false, true, true},
        {3.761, 3, true, true, true, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        // A file of 3.5 holds 10 values whatever the model's count.
        iAnzahlStoffe_g = f.werte;
        // Without a model the writer takes the number of values from the global count set above,
        // which lets the 3.5 case write 10 although the model has 3.
        rw->SetTarveloObjekt(nullptr);
        tw->SetTarveloObjekt(nullptr);
        auto rwBytes = Archiviere(*rw, f.version);
        auto twBytes = Archiviere(*tw, f.version);
        // Attached again so that the sets belong to their model before the next pass and when it
        // is destroyed.
        rw->SetTarveloObjekt(&model);
        tw->SetTarveloObjekt(&model);
        // The reader sees a count of 3 in each case. For 3.5 it must still consume 10 values, or
        // the fields after them would be read from the wrong place.
        iAnzahlStoffe_g = 3;
        CStoffRW r;
        CStoffTW t;
        LiesArchiv(r, rwBytes, f.version);
        LiesArchiv(t, twBytes, f.version);
        EXPECT_EQ(r.getName(), "R");
        // Checks both sides of the boundary: with 10 values, slot 9 holds 10.0 and slot 10 is
        // still 0; with 3 values, slot 2 holds 3.0 and slot 3 is 0.
        EXPECT_EQ(r.getKonzRW(f.werte - 1), static_cast<double>(f.werte));
        EXPECT_EQ(r.getKonzRW(f.werte), 0.0);
        EXPECT_EQ(r.fDachneigung, f.dach ? 45.0 : 15.0);
        EXPECT_EQ(r.fStrassenbreite, f.breite ? 7.0 : 12.0);
        EXPECT_EQ(r.bTempGanglinie, f.reihe ? 0 : 1);
        EXPECT_EQ(r.cNameTempZeitreihe, f.reihe ? "Z" : "");
        EXPECT_EQ(t.getKonz(2), 30.0);
        EXPECT_EQ(t.getNameTWGang(2), f.gangNamen ? "GL2" : "GL konst.");
        EXPECT_EQ(t.IsGewaesser(), f.gewaesser ? 1 : 0);
        // The flag for the roof slope also serves for the pH, as both are missing at 3.5 and
        // present from 3.70 on.
        EXPECT_EQ(t.getPHWert(), f.dach ? 6.5 : 7.3);
    }
}

TEST_F(QualityStoffKonz, CSVRoundTripOfTheDryWeatherSet)
{
    CTarveloObjekt model;
    Definition(model, {"CSB", "N"});
    auto* tw = new CStoffTW(&model, UxString("T"), 0);
    tw->setKonz(0, 600.0);
    tw->setNameTWGang(0, "GL konst.");
    tw->iSteuer = 0;
    const std::string datei = Datei("tw.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        tw->SetAusgabeKopf(1);
        tw->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    // rfind with position 0 tests whether the text starts with the given string. After name and
    // mode, the record alternates value and pattern name; slot 1 shows "0." and an empty pattern,
    // since Neu was not called to preset one.
    EXPECT_EQ(text.rfind("REM_STOFFTW;\r\nSTOFFTW;T;0;600.;GL konst.;0.;;", 0), 0u) << text;

    CTarveloObjekt anderes;
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // One call for the header line and one for the record; the type word is removed before the
    // constructor takes over at the name.
    in.nextline();
    in.nextline();
    UxString typ;
    in >> typ;
    auto* gelesen = new CStoffTW(&anderes, in, 0, 3.761);
    EXPECT_EQ(gelesen->getName(), "T");
    EXPECT_EQ(gelesen->getKonz(0), 600.0);
    EXPECT_EQ(gelesen->getNameTWGang(0), "GL konst.");
    EXPECT_TRUE(anderes.StoffTWListe->Contains(gelesen));

    // ZUZER: one value and pattern per pollutant of the model, and the name prefix.
    Schreibe(datei, "R1;0;107;5;\r\n");
    CTarveloObjekt zuzer;
    // Must precede the reading: this form has no fixed number of columns, and the model's count of
    // 2 tells how many values follow name and mode. In "R1;0;107;5;" these are 107 and 5.
    Definition(zuzer, {"CSB", "N"});
    UxCSVInput z(datei.c_str(), 0, 1, 0, 0, 0);
    z.nextline();
    // The 1 selects the form without a type word. The name gets the class's keyword in front,
    // which keeps "R1" of one kind apart from an "R1" of another.
    auto* rw = new CStoffRW(&zuzer, z, 1, 3.761);
    EXPECT_EQ(rw->getName(), "STOFFRW_R1");
    EXPECT_EQ(rw->getKonzRW(1), 5.0);
}

TEST_F(QualityStoffKonz, DryWeatherAndGroundwaterSetsEachWriteTheirHeader)
{
    // As the model's writer does it: every class's flag set, then the records.
    for (bool grundwasserZuerst : {false, true}) {
        SCOPED_TRACE(grundwasserZuerst ? "groundwater first" : "dry weather first");
        CTarveloObjekt model;
        Definition(model, {"CSB"});
        auto* tw = new CStoffTW(&model, UxString("T"), 0);
        auto* gw = new CStoffGW(&model, UxString("G"), 0);
        const std::string datei = Datei("tw-gw.csv");
        {
            UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
            // Both requests are made before the first record is written. If the two classes shared
            // one flag, the first header written would use up the request of the other, in one
            // order or the other.
            tw->SetAusgabeKopf(1);
            gw->SetAusgabeKopf(1);
            if (grundwasserZuerst)
                gw->SchreibeObjekt(out, 0);
            tw->SchreibeObjekt(out, 0);
            if (!grundwasserZuerst)
                gw->SchreibeObjekt(out, 0);
        }
        const std::string text = Lies(datei);
        const size_t kopfTW = text.find("REM_STOFFTW;\r\n"), kopfGW = text.find("REM_STOFFGW;\r\n");
        ASSERT_NE(kopfTW, std::string::npos) << text;
        ASSERT_NE(kopfGW, std::string::npos) << text;
        // "STOFFTW;" also occurs inside the header word, but there a line end follows. Searching
        // with the object name finds the record itself.
        EXPECT_LT(kopfTW, text.find("STOFFTW;T;")) << text;
        EXPECT_LT(kopfGW, text.find("STOFFGW;G;")) << text;
        EXPECT_EQ(text.find("REM_STOFFTW", kopfTW + 1), std::string::npos) << "one header per class";
    }
}

TEST_F(QualityStoffKonz, CSVRecordOfTheRainwaterSetAndBrokenLines)
{
    CTarveloObjekt model;
    Definition(model, {"CSB", "N"});
    auto* rw = new CStoffRW(&model, UxString("R"));
    rw->iSteuer = 1;
    rw->setKonzRW(0, 107.0);
    // Lies beyond the two pollutants in use and must still be written: the CSV record holds all 24
    // slots, unlike the archive, which goes by the count.
    rw->setKonzRW(23, 2.5);
    const std::string datei = Datei("rw.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        // No header is requested here, so the file starts with the record, and the reader below
        // gets the type word without skipping a line.
        rw->SetAusgabeKopf(0);
        rw->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.rfind("STOFFRW;R;1;107.;0.;", 0), 0u) << text;
    // The line ends with slots 22 and 23, which shows that the value sits in the last column and
    // not directly behind the used ones.
    EXPECT_NE(text.find(";0.;2.5;\r\n"), std::string::npos) << text;

    CTarveloObjekt anderes;
    Definition(anderes, {"CSB", "N"});
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    UxString typ;
    in >> typ;
    auto* gelesen = new CStoffRW(&anderes, in, 0, 3.761);
    EXPECT_EQ(gelesen->getName(), "R");
    EXPECT_EQ(gelesen->getSteuer(), 1);
    EXPECT_EQ(gelesen->getKonzRW(0), 107.0);
    EXPECT_EQ(gelesen->getKonzRW(23), 2.5);

    // A line that ends early: one message, what was read stays; an outside model's dry-weather
    // line ends early in its patterns.
    Schreibe(datei, "STOFFRW;Kurz;0;50;\r\nT1;0;600;GL1;60\r\n");
    // Positioned on the first line by the first extraction; nextline further down then moves to
    // the second.
    UxCSVInput kurz(datei.c_str(), 0, 1, 0, 0, 0);
    kurz >> typ;
    // Each short line brings up one message, so an answer is queued for each of the two
    // constructors, just before it runs.
    ui.QueueMessageBoxAnswer(IDOK, "rw.csv");
    auto* abgebrochen = new CStoffRW(&anderes, kurz, 0, 3.761);
    EXPECT_EQ(abgebrochen->getName(), "Kurz");
    EXPECT_EQ(abgebrochen->getKonzRW(0), 50.0);
    kurz.nextline();
    ui.QueueMessageBoxAnswer(IDOK, "rw.csv");
    // This form has no type word. "T1;0;600;GL1;60" breaks off between the second value and its
    // pattern, so the 60 must be kept although the name that belongs to it is missing.
    auto* tw = new CStoffTW(&anderes, kurz, 1, 3.761);
    EXPECT_EQ(tw->getName(), "STOFFTW_T1");
    EXPECT_EQ(tw->getKonz(0), 600.0);
    EXPECT_EQ(tw->getNameTWGang(0), "GL1");
    EXPECT_EQ(tw->getKonz(1), 60.0);
}

TEST_F(QualityStoffKonz, RainwaterTableFollowsTheKindOfItsValues)
{
    // Creates the static table description. It is shared by all rainwater sets, so titles, units
    // and visible columns reflect the last InitAnzeige call and not a particular object.
    CStoffRW::InitTabellen();
    CTarveloObjekt model;
    Definition(model, {"CSB", "N"});
    auto* rw = new CStoffRW(&model, UxString("R"));
    rw->setKonzRW(0, 107.0);
    CTabellenInfo* t = CStoffRW::pListenInfo->GetTabellenInfo(0);
    ASSERT_NE(t, nullptr);

    struct Fall {
        int steuer;
        const char* einheit;
    };
    // Columns 2 and 3 belong to the two pollutants of the definition, and column 4 must be hidden.
    // The mode changes the unit but not the stored number.
    for (const Fall& f : {Fall{0, "[mg/l]"}, Fall{1, "[kg/(ha a)]"}}) {
        SCOPED_TRACE(f.steuer);
        rw->iSteuer = f.steuer;
        // Needed after each change of iSteuer, since the columns are rebuilt here and not when the
        // mode is set.
        rw->InitAnzeige(0, &model);
        EXPECT_EQ(t->Feld(2).sTitel, "cab,CSB");
        EXPECT_EQ(t->Feld(2).sEinheit, f.einheit);
        EXPECT_EQ(t->Feld(3).sEinheit, f.einheit);
        EXPECT_EQ(t->Feld(4).bAnzeigen, 0);
        EXPECT_EQ(rw->GetTabellenText(0, 2), " 107.00");
    }

    // The pollutant-load database mode shows the traffic and surface shares of the area.
    rw->iSteuer = 2;
    rw->fVerkehrsstaerke = 12000.0;
    rw->fDachneigung = 30.0;
    rw->InitAnzeige(0, &model);
    // Ties a column to its title, its unit and the member behind it. The member pointer lets one
    // loop compare the displayed text and check that an edit reaches the same field.
    const struct {
        int spalte;
        const char* titel;
        const char* einheit;
        double CStoffRW::*feld;
    } spalten[] = {
        {2, "Traffic Vol.", "(cars/day)", &CStoffRW::fVerkehrsstaerke},
        {3, "Part heavy traffic", "[%]", &CStoffRW::fAnteilSchwerverkehr},
        {4, "Part zinc area (road)", "[%]", &CStoffRW::fAnteilZinkStrasse},
        {5, "Part copper area (roof)", "[%]", &CStoffRW::fAnteilKupferDach},
        {6, "Part zinc area (roof)", "[%]", &CStoffRW::fAnteilZinkDach},
        {8, "Roof area", "[%]", &CStoffRW::fAnteilDach},
        {9, "Other area", "[%]", &CStoffRW::fAnteilSonstige},
        {10, "Roof slope", "[°]", &CStoffRW::fDachneigung},
    };
    for (const auto& c : spalten) {
        SCOPED_TRACE(c.spalte);
        EXPECT_EQ(t->Feld(c.spalte).sTitel, c.titel);
        EXPECT_EQ(t->Feld(c.spalte).sEinheit, c.einheit);
        EXPECT_EQ(t->Feld(c.spalte).bAnzeigen, 1);
        char text[32];
        // The width of 7 is a minimum: 12000.00 takes eight characters and is not cut.
        std::snprintf(text, sizeof text, "%7.2lf", rw->*c.feld);
        EXPECT_EQ(rw->GetTabellenText(0, c.spalte), text);
        // The edit comes after the text comparison because it replaces the field's value with
        // 12.5.
        EXPECT_EQ(rw->SetTabellenText(UxString("12.5"), 0, c.spalte), 1);
        EXPECT_EQ(rw->*c.feld, 12.5) << "the edit goes to the field the cell shows";
    }
    // The first and the last column behind the shares stand for the unused range, which must be
    // hidden in this mode.
    EXPECT_EQ(t->Feld(11).bAnzeigen, 0);
    EXPECT_EQ(t->Feld(25).bAnzeigen, 0);
    EXPECT_EQ(rw->GetTabellenText(0, 11), "");
    EXPECT_EQ(rw->GetTabellenText(0, 1), "Sewsys");
    // Columns 2 and up were edited in the database mode. The same columns show concentrations in
    // the other modes, so this confirms that the edits did not end up there.
    EXPECT_EQ(rw->getKonzRW(0), 107.0) << "the concentrations stay";

    // Back to concentrations: the pollutant columns return.
    rw->iSteuer = 0;
    // The shared table still has the share titles, so this call has to restore the pollutant
    // titles and hide the columns from 4 on again.
    rw->InitAnzeige(0, &model);
    EXPECT_EQ(t->Feld(2).sTitel, "cab,CSB");
    EXPECT_EQ(t->Feld(3).bAnzeigen, 1);
    EXPECT_EQ(t->Feld(10).bAnzeigen, 0);
}

TEST_F(QualityStoffKonz, DryWeatherAndGroundwaterHaveTheirOwnDatabaseTables)
{
    // The three classes each create their own field list. The groundwater class derives from the
    // dry-weather one but must not end up using its table.
    CStoffRW::InitTabellen();
    CStoffTW::InitTabellen();
    CStoffGW::InitTabellen();
    CTarveloObjekt model;
    auto* tw = new CStoffTW(&model, UxString("T"), 0);
    auto* gw = new CStoffGW(&model, UxString("G"), 0);
    ASSERT_NE(tw->GetDBFeldListe(), nullptr);
    ASSERT_NE(gw->GetDBFeldListe(), nullptr);
    EXPECT_EQ(tw->GetDBFeldListe()->GetTyp(), 29);
    EXPECT_EQ(gw->GetDBFeldListe()->GetTyp(), 30);
    EXPECT_EQ(gw->GetDBFeldListe()->GetName(), "STOFFGW");
    // Three common fields, then the mode and a value and a pattern name for each of the 24 slots:
    // 1 + 2 * 24 = 49.
    EXPECT_EQ(tw->GetDBFeldListe()->GetCount(), 3 + 49);

    CDBFeldListe* liste = gw->GetDBFeldListe();
    // The last slot is used for value and pattern, so a list that ended too early or mixed up the
    // pairs would lose them.
    gw->setKonz(23, 4.5);
    gw->setNameTWGang(23, "Tag");
    gw->iSteuer = 1;
    // Clears the shared list, so what is read back can come only from the write that follows.
    liste->ResetWerte();
    EXPECT_EQ(gw->SchreibeDBFelder(liste, 0), 52);
    // Has no model: the database record alone must be enough to fill the object.
    CStoffGW gelesen;
    EXPECT_EQ(gelesen.LeseDBFelder(liste, 0), 52);
    EXPECT_EQ(gelesen.getKonz(23), 4.5);
    EXPECT_EQ(gelesen.getNameTWGang(23), "Tag");
    EXPECT_EQ(gelesen.getSteuer(), 1);
    EXPECT_EQ(gelesen.getName(), "G");

    auto* rw = new CStoffRW(&model, UxString("R"));
    rw->setKonzRW(0, 107.0);
    CDBFeldListe* rl = rw->GetDBFeldListe();
    // The rainwater record has no pattern names, so 24 values and the mode follow the common
    // fields.
    ASSERT_EQ(rl->GetCount(), 3 + 25);
    EXPECT_EQ(rw->SchreibeDBFelder(rl, 0), 28);
    CStoffRW r2;
    r2.LeseDBFelder(rl, 0);
    EXPECT_EQ(r2.getKonzRW(0), 107.0);
}

} // namespace
