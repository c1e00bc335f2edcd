// Hydrograph files of the flow elements: the three formats against golden files, the
// output interval, threshold and window, units, pollutant and temperature companions.
#include "FlowTestElemente.h"
#include "FlowTestSupport.h"

#include "base/UxCSV.h"
#include "base/UxTime.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/AbfDok.h"
#include "model/flow/ExternerZufluss.h"
#include "model/flow/Trockenwetter.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/quality/StoffG.h"
#include "model/rain/ErgebnisZeitreihe.h"
#include "platform/Number.h"

#include <cstdlib>
#include <functional>

namespace {

std::vector<std::string> Zeilen(const std::string& text)
{
    std::vector<std::string> z;
    size_t a = 0;
    while (a < text.size()) {
        size_t e = text.find("\r\n", a);
        if (e == std::string::npos) {
            z.push_back(text.substr(a));
            break;
        }
        z.push_back(text.substr(a, e - a));
        a = e + 2;
    }
    return z;
}

// Fields of a CSV line written with '.' as decimal character.
std::vector<std::string> Felder(const std::string& zeile)
{
    std::vector<std::string> f;
    size_t a = 0;
    for (size_t e; (e = zeile.find(';', a)) != std::string::npos; a = e + 1)
        f.push_back(zeile.substr(a, e - a));
    return f;
}

class FlowGanglinie : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        dezimal = platform::DecimalChar();
        platform::SetDecimalChar('.');
        SetzeAusgabeOrdner(dir.string());
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
        model.iAnzStoffe = 0;
    }
    void TearDown() override
    {
        SetzeAusgabeOrdner("");
        platform::SetDecimalChar(dezimal);
        FlowKnotenTest::TearDown();
    }
    // The container's clock at step i of a run that starts on `beginn`.
    void Uhr(const UxDate& beginn, int i)
    {
        const int minuten = i * model.iZeitschrittMin;
        model.datAktuell = beginn + minuten / 1440;
        model.zeitAktuell = UxTime(minuten % 1440 / 60, minuten % 60, 0, 0);
        model.dtAktuell = UxDateTime(model.datAktuell);
        model.dtAktuell.SetTime(model.zeitAktuell);
        model.iZeitschritt = i;
    }
    static void Fenster(CAbfluss& e, const UxDate& von, const UxDate& bis)
    {
        e.dtAusgabeBeginn = UxDateTime(von);
        e.dtAusgabeBeginn.SetTime(UxTime(0, 0, 0, 0));
        e.dtAusgabeEnde = UxDateTime(bis);
        e.dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
    }
    // The element writes flows `q` step by step from 1 January 2000 00:00.
    std::vector<std::string> Lauf(CAbfluss& e, const std::vector<double>& q, std::vector<double*> frachten = {})
    {
        e.InitSimulation();
        for (size_t i = 0; i < q.size(); ++i) {
            Uhr(UxDate(1, 1, 2000), static_cast<int>(i));
            e.AbflussGanglinie(q[i], i < frachten.size() ? frachten[i] : nullptr, 10.0 + static_cast<double>(i));
        }
        e.SimEnde();
        return Zeilen(Lies(Datei(static_cast<const char*>(UxString(e.cAusgabeDatei)))));
    }
    CTestElement* Element(const char* datei, int format, int einheit)
    {
        auto* e = new CTestElement(&model, "E");
        e->cAusgabeDatei = UxFilename(datei);
        e->iAusgabeFormat = format;
        e->iAusgabeEinheit = einheit;
        e->bAusgabe = 1;
        Fenster(*e, UxDate(1, 1, 2000), UxDate(1, 1, 2000));
        return e;
    }

    CTarveloObjekt model;
    char dezimal = '.';
};

// A documentation point runs 2 days at 5 minutes; its step writes the hydrograph.
struct SGolden {
    const char* datei;
    int format;
    int einheit;
    char dezimal;
};

class FlowGanglinieGolden : public FlowGanglinie, public ::testing::WithParamInterface<SGolden> {};

TEST_P(FlowGanglinieGolden, TwoDaysAtFiveMinutesMatchTheGoldenFile)
{
    const SGolden& p = GetParam();
    platform::SetDecimalChar(p.dezimal);
    auto* ziel = new CTestElement(&model, "Ziel");
    auto* dok = new CAbfDok(&model, UxString("Pegel1"));
    dok->setNameZiel(UxString("Ziel"));
    dok->Zuordnen();
    dok->cAusgabeDatei = UxFilename(p.datei);
    dok->iAusgabeFormat = p.format;
    dok->iAusgabeEinheit = p.einheit;
    Fenster(*dok, UxDate(31, 12, 1999), UxDate(1, 1, 2000));
    dok->InitSimulation();
    for (int i = 0; i < 576; ++i) {
        Uhr(UxDate(31, 12, 1999), i);
        dok->setQzu((i % 48) * 0.00025);
        dok->Abfluss();
        ziel->Abfluss();
    }
    dok->SimEnde();
    const std::string soll = Lies(std::string(KALVENA_FIXTURES) + "/flow/" + p.datei);
    ASSERT_FALSE(soll.empty());
    const std::string ist = Lies(Datei(p.datei));
    EXPECT_EQ(Zeilen(ist).size(), Zeilen(soll).size());
    EXPECT_EQ(ist, soll);
}

INSTANTIATE_TEST_SUITE_P(FlowFormate, FlowGanglinieGolden,
                         ::testing::Values(SGolden{"ganglinie_m3s.csv", 0, 1, ','},
                                           SGolden{"ganglinie_ls.uvf", 1, 0, '.'},
                                           SGolden{"ganglinie_ls.gln", 2, 0, '.'}));

// Interval, whole intervals, threshold and window on the CSV table (m³/s).
struct SIntervall {
    const char* fall;
    int intervall;
    int nurEnde;
    double schwelle;
    int fensterVon, fensterBis; // steps of the window, both included
    std::vector<double> q;
    std::vector<std::pair<int, double>> zeilen; // step of each line and its value
};

TEST_F(FlowGanglinie, IntervalThresholdAndWindowDecideTheLines)
{
    const std::vector<SIntervall> faelle = {
        {"every step inside the window", 1, 0, -1.0, 2, 3, {1, 2, 3, 4, 5}, {{2, 3}, {3, 4}}},
        // A line within an interval carries the mean of the steps summed so far.
        {"partial lines are means", 3, 0, -1.0, 0, 99, {3, 6, 9, 1, 1}, {{0, 3}, {1, 4.5}, {2, 6}, {3, 1}, {4, 1}}},
        {"whole intervals only", 3, 1, -1.0, 0, 99, {3, 6, 9, 1, 1, 1}, {{2, 6}, {5, 1}}},
        {"threshold on the flow", 1, 0, 1.0, 0, 99, {0.5, 2, 1, 0.5}, {{1, 2}}},
        // The threshold is a flow: an interval of mean 1.25 m³/s passes 1.0 m³/s.
        {"threshold of whole intervals", 2, 1, 1.0, 0, 99, {0.5, 2, 0.5, 0.5}, {{1, 1.25}}},
        {"interval ends outside the window", 2, 1, -1.0, 2, 2, {1, 1, 2, 4, 5, 5}, {}},
    };
    for (const SIntervall& f : faelle) {
        SCOPED_TRACE(f.fall);
        CTestElement* e = Element("intervall.csv", 0, 1);
        e->iAusgabeIntervall = f.intervall;
        e->bAusgabeNurIntervallEnde = f.nurEnde;
        e->fAusgabeSchwelle = f.schwelle;
        auto zeit = [](int i) {
            UxDateTime t{UxDate(1, 1, 2000)};
            t.SetTime(UxTime(i * 5 / 60, i * 5 % 60, 0, 0));
            return t;
        };
        e->dtAusgabeBeginn = zeit(f.fensterVon);
        e->dtAusgabeEnde = zeit(f.fensterBis);
        std::vector<std::string> z = Lauf(*e, f.q);
        ASSERT_EQ(z.size(), f.zeilen.size() + 2);
        for (size_t k = 0; k < f.zeilen.size(); ++k) {
            std::vector<std::string> felder = Felder(z[k + 2]);
            ASSERT_EQ(felder.size(), 2u) << z[k + 2];
            char stempel[32];
            std::snprintf(stempel, sizeof stempel, "\"01.01.2000 00:%02d:00\"", f.zeilen[k].first * 5);
            EXPECT_EQ(felder[0], stempel);
            EXPECT_NEAR(std::atof(felder[1].c_str()), f.zeilen[k].second, 1e-12) << z[k + 2];
        }
        delete e;
    }
}

TEST_F(FlowGanglinie, UnitsOfTheFlowColumn)
{
    struct SFall {
        const char* fall;
        int einheit;
        double flaeche;
        const char* titel;
        double wert;
    };
    // 0.01 m³/s for 300 s over 2 ha is 3 m³ on 20000 m²: 0.15 mm. Without an area there
    // is no depth: 0, never an infinite value.
    const SFall faelle[] = {
        {"l/s", 0, 0.0, "\"Qab [l/s]\"", 10.0},
        {"m3/s", 1, 0.0, "\"Qab [m\xb3/s]\"", 0.01},
        {"mm", 2, 2.0, "\"Qab [mm]\"", 0.15},
        {"mm without area", 2, 0.0, "\"Qab [mm]\"", 0.0},
        {"water level", 3, 0.0, "\"Qab [m\xb3/s]\"", 0.01},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.fall);
        CTestElement* e = Element("einheit.csv", 0, f.einheit);
        e->setFlaecheRekursiv(f.flaeche);
        std::vector<std::string> z = Lauf(*e, {0.01});
        ASSERT_EQ(z.size(), 3u);
        EXPECT_EQ(Felder(z[1]).at(1), f.titel);
        EXPECT_NEAR(std::atof(Felder(z[2]).at(1).c_str()), f.wert, 1e-12);
        delete e;
    }
}

TEST_F(FlowGanglinie, UvfLinesAndHeader)
{
    struct SFall {
        double wert;
        const char* zeile;
    };
    const SFall faelle[] = {
        {0.5, "0403050705  0.500000"},
        {12.5, "0403050705    12.500"},
        {1.0, "0403050705     1.000"},
        {-2.0, "0403050705 -2.000000"},
    };
    CTestElement* e = Element("zeile.uvf", 1, 1);
    for (const SFall& f : faelle) {
        {
            UxCSVOutput out(Datei("zeile.uvf").c_str(), 0, 0, ' ', 0, ';', '.');
            UxDateTime t{UxDate(5, 3, 2004)};
            t.SetTime(UxTime(7, 5, 0, 0));
            e->SchreibeZeileUVF(out, t, f.wert);
            // The date-time goes back to its ordinary text form.
            EXPECT_EQ(std::string(static_cast<UxString>(t).c_str()), "05.03.2004 07:05");
        }
        EXPECT_EQ(Lies(Datei("zeile.uvf")), std::string(f.zeile) + "\r\n");
    }
    // Water level names its quantity and unit.
    e->iAusgabeEinheit = 3;
    e->dtAusgabeEnde = UxDateTime(UxDate(2, 1, 2001));
    e->dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
    e->dtAusgabeBeginn = UxDateTime(UxDate(30, 12, 1999));
    std::vector<std::string> z = Lauf(*e, {});
    ASSERT_GE(z.size(), 4u);
    EXPECT_EQ(z[1], "WASSERSTAND     [m]           1900 2000");
    EXPECT_EQ(z[3], "99123000000101022355[ZEIT]         ");
    delete e;
}

TEST_F(FlowGanglinie, WaveFileAnnouncesTheValuesOfTheWindow)
{
    struct SFall {
        int minuten;
        int intervall;
        int tage;
        const char* anzahl;
        const char* dt;
    };
    // Steps longer than an hour still give their number of values.
    const SFall faelle[] = {
        {5, 1, 2, "576", "dt=5 min"},
        {15, 4, 1, "24", "dt=60 min"},
        {120, 1, 1, "12", "dt=120 min"},
        {90, 1, 3, "48", "dt=90 min"},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        model.iZeitschrittMin = f.minuten;
        model.iZeitschrittSek = f.minuten * 60;
        CTestElement* e = Element("welle.gln", 2, 1);
        e->iAusgabeIntervall = f.intervall;
        Fenster(*e, UxDate(1, 1, 2000), UxDate(f.tage, 1, 2000));
        std::vector<std::string> z = Lauf(*e, {});
        ASSERT_EQ(z.size(), 2u);
        EXPECT_NE(z[0].find(f.dt), std::string::npos) << z[0];
        EXPECT_EQ(z[1], f.anzahl);
        delete e;
    }
}

// Three pollutants whose names begin alike each get a file of their own.
TEST_F(FlowGanglinie, PollutantFilesAreOnePerPollutant)
{
    auto* stoffe = new CStoffG(&model, UxString("Stoffe"));
    model.pStoffG = stoffe;
    model.iAnzStoffe = 3;
    stoffe->setNameKonz(0, UxString("NH4-N"));
    stoffe->setNameKonz(1, UxString("NH4"));
    stoffe->setNameKonz(2, UxString("NO3/N"));
    double f0[3] = {0.001, 0.002, -0.003};
    double f1[3] = {0.003, 0.004, 0.005};

    struct SFall {
        int format;
        int konz;
        const char* endung;
    };
    for (const SFall& f : {SFall{1, 0, ".uvf"}, SFall{2, 0, ".gln"}, SFall{1, 1, ".uvf"}}) {
        SCOPED_TRACE(f.endung);
        CTestElement* e = Element((std::string("stoff") + f.endung).c_str(), f.format, 0);
        e->bAusgabeFracht = 1;
        e->bAusgabeKonz = f.konz;
        Lauf(*e, {0.5, 0.0}, {f0, f1});
        const char* namen[3] = {"stoff_NH4-N", "stoff_NH4", "stoff_NO3_N"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(std::string(static_cast<const char*>(UxString(e->StoffDatei(i)))),
                      std::string(namen[i]) + f.endung);
            std::vector<std::string> z = Zeilen(Lies(Datei((std::string(namen[i]) + f.endung).c_str())));
            ASSERT_FALSE(z.empty()) << namen[i];
            const size_t kopf = f.format == 1 ? 4 : 2;
            ASSERT_EQ(z.size(), kopf + 2) << namen[i];
            // Loads in g/s (l/s selected), negative ones as 0; concentrations in mg/l, 0
            // without flow.
            const double erwartet0 = std::max(0.0, f.konz ? f0[i] / 0.5 * 1000.0 : f0[i] * 1000.0);
            const double erwartet1 = f.konz ? 0.0 : f1[i] * 1000.0;
            const size_t spalte = 10;
            EXPECT_NEAR(std::atof(z[kopf].substr(spalte).c_str()), erwartet0, 1e-3) << z[kopf];
            EXPECT_NEAR(std::atof(z[kopf + 1].substr(spalte).c_str()), erwartet1, 1e-3) << z[kopf + 1];
            if (f.format == 1)
                EXPECT_EQ(z[1], f.konz ? "KONZ            [mg/l]        2000 2000" : "FRACHT          [g/s]         2000 2000");
            else
                EXPECT_NE(z[0].find(f.konz ? "KONZ            [mg/l]" : "FRACHT          [g/s]"), std::string::npos);
        }
        delete e;
    }
}

TEST_F(FlowGanglinie, CsvPollutantColumnsNameLoadsOrConcentrations)
{
    auto* stoffe = new CStoffG(&model, UxString("Stoffe"));
    model.pStoffG = stoffe;
    model.iAnzStoffe = 2;
    stoffe->setNameKonz(0, UxString("CSB"));
    stoffe->setNameKonz(1, UxString("AFS"));
    double f0[2] = {0.001, 0.004};
    for (int konz : {0, 1}) {
        SCOPED_TRACE(konz);
        CTestElement* e = Element("stoffe.csv", 0, 1);
        e->bAusgabeFracht = 1;
        e->bAusgabeKonz = konz;
        std::vector<std::string> z = Lauf(*e, {0.5, 0.0}, {f0, f0});
        ASSERT_EQ(z.size(), 4u);
        std::vector<std::string> titel = Felder(z[1]);
        ASSERT_EQ(titel.size(), 4u);
        EXPECT_EQ(titel[2], konz ? "\"CSB-Konz  [mg/l]\"" : "\"CSB-Fracht  [kg/s]\"");
        std::vector<std::string> mitFluss = Felder(z[2]);
        std::vector<std::string> ohneFluss = Felder(z[3]);
        ASSERT_EQ(mitFluss.size(), 4u);
        ASSERT_EQ(ohneFluss.size(), 4u);
        EXPECT_NEAR(std::atof(mitFluss[3].c_str()), konz ? 8.0 : 0.004, 1e-12);
        // Concentration of a step without flow: the integer 0.
        EXPECT_EQ(ohneFluss[3], konz ? "0" : "0.004");
        delete e;
    }
}

// The steps of the element classes that write hydrographs write one line per step.
TEST_F(FlowGanglinie, StepsOfTheSourcesAndCatchmentsWriteTheirLines)
{
    struct SKlasse {
        const char* name;
        std::function<CAbfluss*()> neu;
        std::function<void(CAbfluss*)> schritt;
        double wert;
    };
    const SKlasse klassen[] = {
        {"external inflow",
         [&] {
             auto* e = new CExternerZufluss(&model, UxString("EZ"));
             e->iZuflussTyp = CExternerZufluss::KONSTANT;
             e->fZuflussKonst = 0.004;
             return e;
         },
         [](CAbfluss* e) { e->Abfluss(); }, 0.004},
        {"dry-weather flow",
         [&] {
             auto* e = new CTrockenwetter(&model, UxString("TW"));
             e->fQs24 = 0.002;
             e->fQf24 = 0.001;
             return e;
         },
         [](CAbfluss* e) { e->Abfluss(); }, 0.003},
        {"catchment",
         [&] {
             auto* e = new CGebiet(&model, UxString("Geb"));
             e->SetAbflusskonzTyp(0);
             return e;
         },
         [](CAbfluss* e) {
             e->setQzu(0.25);
             e->Abfluss();
         },
         0.25},
    };
    for (const SKlasse& k : klassen) {
        SCOPED_TRACE(k.name);
        CAbfluss* e = k.neu();
        e->bAusgabe = 1;
        e->iAusgabeFormat = 0;
        e->iAusgabeEinheit = 1;
        e->cAusgabeDatei = UxFilename("quelle.csv");
        Fenster(*e, UxDate(1, 1, 2000), UxDate(1, 1, 2000));
        e->InitSimulation();
        for (int i = 0; i < 2; ++i) {
            Uhr(UxDate(1, 1, 2000), i);
            k.schritt(e);
        }
        e->SimEnde();
        std::vector<std::string> z = Zeilen(Lies(Datei("quelle.csv")));
        ASSERT_EQ(z.size(), 4u);
        EXPECT_NEAR(std::atof(Felder(z[3]).at(1).c_str()), k.wert, 1e-12) << z[3];
        delete e;
    }
}

// Every flow element, not only a stream, starts its result series with its run, closes them
// at the run's end, gives a copy series of its own and deletes them with itself.
TEST_F(FlowGanglinie, ResultSeriesGoWithEveryFlowElement)
{
    auto* d = new CAbfDok(&model, UxString("D1"));
    d->cAusgabeDatei = UxFilename("d1.csv");
    Fenster(*d, UxDate(1, 1, 2000), UxDate(1, 1, 2000));
    CErgebnisZeitreihe* r = d->NeueErgebnisZeitreihe(UxString("Q"), UxString("m3/s"));
    ASSERT_EQ(d->aErgebnisZeitreihen.size(), 1u);
    EXPECT_FALSE(model.Objektliste->Contains(r)) << "owned by the element alone";
    ASSERT_EQ(model.ErgebnisZeitreihenListe->GetCount(), 1);

    d->InitSimulation();
    Uhr(UxDate(1, 1, 2000), 1);
    r->SchreibeWert(0.5);
    d->SimEnde();
    Uhr(UxDate(1, 1, 2000), 2);
    r->SchreibeWert(0.25); // closed with the element
    std::vector<std::string> z = Zeilen(Lies(Datei("D1_Q.uvf")));
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[0], "*Z");
    EXPECT_EQ(z[3], "00010100000001012355[ZEIT]         ");
    EXPECT_EQ(z[4], "0001010005  0.500000");

    auto* k = new CAbfDok(&model, d);
    ASSERT_EQ(k->aErgebnisZeitreihen.size(), 1u);
    EXPECT_NE(k->aErgebnisZeitreihen[0], r);
    EXPECT_EQ(k->aErgebnisZeitreihen[0]->getElement(), k);
    EXPECT_EQ(k->aErgebnisZeitreihen[0]->getReihenName(), r->getReihenName());
    delete d;
    EXPECT_EQ(model.ErgebnisZeitreihenListe->GetCount(), 0);

    // The copy still runs after its source is gone, with the source's period.
    std::filesystem::remove(Datei("D1_Q.uvf"));
    k->InitSimulation();
    Uhr(UxDate(1, 1, 2000), 3);
    k->aErgebnisZeitreihen[0]->SchreibeWert(2.0);
    k->SimEnde();
    z = Zeilen(Lies(Datei("D1_Q.uvf")));
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[4], "0001010015     2.000");
    delete k;
}

// With the temperature model the CSV table gets a column and the UVF file a companion;
// both carry the interval's mean temperature.
TEST_F(FlowGanglinie, TemperatureColumnAndFile)
{
    const int guete = CTarveloObjekt::bTovraGuete;
    const int temp = CTarveloObjekt::bTemp;
    CTarveloObjekt::bTovraGuete = 1;
    CTestElement* e = Element("warm.csv", 0, 1);
    e->iAusgabeIntervall = 2;
    e->bAusgabeNurIntervallEnde = 1;
    std::vector<std::string> z = Lauf(*e, {1.0, 1.0});
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(Felder(z[1]).back(), "\"Temperatur\"");
    EXPECT_EQ(Felder(z[2]).back(), "10.5");

    e->cAusgabeDatei = UxFilename("warm.uvf");
    e->iAusgabeFormat = 1;
    Lauf(*e, {1.0, 1.0});
    std::vector<std::string> t = Zeilen(Lies(Datei("warm_Temp.uvf")));
    CTarveloObjekt::bTovraGuete = guete;
    CTarveloObjekt::bTemp = temp;
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1], std::string(15, ' ') + " Temperatur    2000 2000");
    EXPECT_EQ(t[4], "0001010005    10.500");
    delete e;
}

TEST_F(FlowGanglinie, RunsWithoutOutputOpenNothing)
{
    struct SFall {
        const char* fall;
        int ausgabe;
        const char* datei;
        int serie;
        int lauf;
    };
    const SFall faelle[] = {
        {"output off", 0, "aus.csv", 0, 0},
        {"no file name", 1, "", 0, 0},
        {"later run of a series", 1, "serie.csv", 1, 1},
    };
    model.pAllgemein = new CAllgemein(&model, UxString("Allgemein"));
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.fall);
        model.pAllgemein->bSerienlauf = f.serie;
        model.iSerienLauf = f.lauf;
        CTestElement* e = Element(f.datei, 0, 1);
        e->bAusgabe = f.ausgabe;
        EXPECT_NO_THROW(Lauf(*e, {1.0, 2.0}));
        EXPECT_TRUE(std::filesystem::is_empty(dir));
        delete e;
    }
    // The first run of the series writes.
    model.pAllgemein->bSerienlauf = 1;
    model.iSerienLauf = 0;
    CTestElement* e = Element("serie.csv", 0, 1);
    EXPECT_EQ(Lauf(*e, {1.0, 2.0}).size(), 4u);
    delete e;
}

TEST_F(FlowGanglinie, FilesThatCannotBeWrittenAreReported)
{
    std::filesystem::create_directories(dir / "belegt.csv");
    CTestElement* e = Element("belegt.csv", 0, 1);
    try {
        e->InitSimulation();
        FAIL() << "no failure reported";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_SCHREIBEN);
    }
    // A name leaving the output folder is refused the same way.
    e->cAusgabeDatei = UxFilename("../draussen.csv");
    EXPECT_THROW(e->InitSimulation(), CFehler);
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "draussen.csv"));
    delete e;
}

} // namespace
