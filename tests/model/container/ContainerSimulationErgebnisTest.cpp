// Result files of the whole model and the pre-run file.
#include "ContainerSimulationHilfen.h"

#include "model/catchment/Gebiet.h"
#include "model/quality/StoffKonz.h"

using sim_test::ContainerSimulation;
using sim_test::CProbeSatz;

namespace {

// A catchment whose outflow is set by the test.
class CFesterAbfluss : public CGebiet {
public:
    CFesterAbfluss(CTarveloObjekt* model, const char* name, double q) : CGebiet(model, UxString(name)), fWert(q) {}
    void Abfluss() override {}
    double getQabAktuell() override { return fWert; }
    double fWert;
};

class ContainerErgebnis : public ContainerSimulation {};
class ContainerVorlauf : public ContainerSimulation {};

} // namespace

TEST(ContainerErgebnisZeile, ValueAndDateColumns)
{
    const std::pair<double, const char*> werte[] = {
        {1.0, "     1.000"}, {0.5, "  0.500000"}, {0.0, "  0.000000"}, {-2.0, " -2.000000"},
        {12.5, "    12.500"}, {0.999999, "  0.999999"},
    };
    platform::SetDecimalChar(',');
    for (auto [wert, text] : werte)
        EXPECT_EQ(std::string(CTarveloObjekt::UVFWert(wert).c_str()), text) << wert;
    platform::SetDecimalChar('.');
    EXPECT_EQ(std::string(CTarveloObjekt::UVFStempel(UxDate(5, 3, 2004), UxTime(7, 5, 0, 0)).c_str()), "04 3 5 7 5");
    EXPECT_EQ(std::string(CTarveloObjekt::UVFStempel(UxDate(31, 12, 1999), UxTime(23, 55, 0, 0)).c_str()),
              "9912312355");
}

TEST_F(ContainerErgebnis, HeaderCenturiesAndPeriod)
{
    struct Fall {
        UxDate von;
        UxDate bis;
        int schritt;
        const char* zeile2;
        const char* zeile4;
    };
    const Fall faelle[] = {
        {UxDate(5, 3, 1995), UxDate(31, 12, 1998), 5, "ABFLUSS         [m\xb3/s]        1900 1900",
         "95 3 500009812312355[ZEIT]"},
        {UxDate(1, 1, 2000), UxDate(2, 1, 2000), 60, "ABFLUSS         [m\xb3/s]        2000 2000",
         "00 1 1000000 1 22300[ZEIT]"},
        {UxDate(1, 1, 1999), UxDate(31, 12, 2001), 15, "ABFLUSS         [m\xb3/s]        1900 2000",
         "99 1 100000112312345[ZEIT]"},
    };
    for (const Fall& f : faelle) {
        Zeitraum(f.von, f.bis, f.schritt);
        model->iZeitschrittMin = f.schritt;
        const std::filesystem::path p = dir / "kopf.uvf";
        {
            UxCSVOutput out(p.string().c_str(), 0, 0, 0, 0, 0, '.');
            model->SchreibeKopf(&out, CString("QabUrban (m3/s)"));
        }
        const std::string erwartet = std::string("*Z\r\n") + f.zeile2 +
                                     "\r\nQabUrban (m3/s)         0         0     0.000\r\n" + f.zeile4 + "\r\n";
        EXPECT_EQ(sim_test::Lies(p), erwartet);
    }
}

TEST_F(ContainerErgebnis, UrbanSeriesHoldsTheSummedFlows)
{
    Zeitraum(UxDate(1, 1, 1971), UxDate(1, 1, 1971), 60);
    allgemein->bAusgabeQUrban = 1;
    allgemein->sAusgabeDatei = "ergebnis\\lauf.txt";
    std::filesystem::create_directories(dir / "ergebnis");
    new CFesterAbfluss(model.get(), "G1", 0.75);
    new CFesterAbfluss(model.get(), "G2", 0.5);
    Lauf();
    std::vector<std::string> dateien;
    for (const auto& e : std::filesystem::directory_iterator(dir / "ergebnis"))
        dateien.push_back(e.path().filename().string());
    EXPECT_EQ(dateien, std::vector<std::string>{"QUrban.uvf"});
    std::string erwartet = "*Z\r\nABFLUSS         [m\xb3/s]        1900 1900\r\n"
                           "QabUrban (m3/s)         0         0     0.000\r\n"
                           "71 1 1000071 1 12300[ZEIT]\r\n";
    for (int h = 0; h < 24; ++h) {
        char zeile[32];
        std::snprintf(zeile, sizeof zeile, "71 1 1%2d 0     1.250\r\n", h);
        erwartet += zeile;
    }
    EXPECT_EQ(sim_test::Lies(dir / "ergebnis" / "QUrban.uvf"), erwartet);
    EXPECT_EQ(model->pAusgabeQUrban, nullptr);
}

TEST_F(ContainerVorlauf, WhenTheRunNeedsIt)
{
    struct Fall {
        int sewsys;
        std::vector<int> steuer;
        int noetig;
    };
    const Fall faelle[] = {{0, {}, 0}, {0, {0, 2}, 0}, {0, {0, 1}, 1}, {1, {}, 1}};
    const int vorher = CTarveloObjekt::bSewsys;
    for (const Fall& f : faelle) {
        CTarveloObjekt m;
        CTarveloObjekt::bSewsys = f.sewsys;
        int i = 0;
        for (int s : f.steuer)
            (new CStoffRW(&m, UxString(("RW" + std::to_string(i++)).c_str())))->setSteuer(s);
        EXPECT_EQ(m.VorlaufNotwendig(), f.noetig) << f.sewsys << " " << f.steuer.size();
    }
    CTarveloObjekt::bSewsys = vorher;
}

TEST_F(ContainerVorlauf, DayCountsAreTheDaysSimulated)
{
    // From 1 January 1971 to 30 June 1973; the probe set sums one unit per day simulated.
    Zeitraum(UxDate(1, 1, 1971), UxDate(30, 6, 1973));
    auto* satz = new CProbeSatz(model.get(), "S", nullptr);
    const std::filesystem::path vlf = dir / "modell.vlf";
    EXPECT_EQ(std::string(model->VorlaufDatei().c_str()), vlf.string());
    model->InitVorlauf(new UxCSVOutput(vlf.string().c_str(), 0, 0, 0, 1, 0, 0));
    for (int t = 0; t < model->iAnzTage; ++t)
        model->Vorlauf();
    model->VorlaufEnde();
    EXPECT_EQ(model->pVorlaufAusgabe, nullptr);
    EXPECT_EQ(sim_test::Lies(vlf), "Kalve VORLAUF;\r\nVERSION;3.761;\r\nDATASET;3;\r\n"
                                   "ABFUN_VORLAUF;S;1971;365;365;365.;182.5;\r\n"
                                   "ABFUN_VORLAUF;S;1972;366;366;366.;183.;\r\n"
                                   "ABFUN_VORLAUF;S;1973;181;365;181.;90.5;\r\n");

    // Read back, each year's sums scaled to the whole year.
    UxCSVInput in(vlf.string().c_str(), 0, 1, 0, 0, 0);
    EXPECT_EQ(model->VorlaufLesen(&in), 1);
    ASSERT_EQ(satz->getJahrBrutto().size(), 3u);
    EXPECT_DOUBLE_EQ(satz->getJahrBrutto()[0], 365.0);
    EXPECT_DOUBLE_EQ(satz->getJahrBrutto()[1], 366.0);
    EXPECT_DOUBLE_EQ(satz->getJahrBrutto()[2], 365.0);
    EXPECT_EQ(model->VorlaufLoeschen(), 1);
    EXPECT_FALSE(std::filesystem::exists(vlf));
    EXPECT_EQ(model->VorlaufLoeschen(), 1);
}

// A record whose sums scaled to the whole year are no positive finite number (a sum that
// overflows the scaling, a negative one) gives the message and the default of 500.
TEST_F(ContainerVorlauf, ASumThatIsNoRainSumTakesTheDefault)
{
    Zeitraum(UxDate(1, 1, 1971), UxDate(31, 12, 1971));
    model->InitZeit();
    auto* satz = new CProbeSatz(model.get(), "S", nullptr);
    struct Fall {
        const char* brutto;
        const char* netto;
        double erwartetBrutto;
        double erwartetNetto;
        int meldungen;
    };
    // 365 days of a year of 366 simulated: the sums are scaled by 366/365.
    const double k = 366.0 / 365.0;
    const Fall faelle[] = {
        {"700", "350", 700.0 * k, 350.0 * k, 0},
        {"1e308", "350", 500.0, 350.0 * k, 1},
        {"700", "-1e308", 700.0 * k, 500.0, 1},
        {"1e308", "1e308", 500.0, 500.0, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.brutto) + " " + f.netto);
        satz->InitVorlauf();
        const std::filesystem::path p = dir / "summe.vlf";
        std::ofstream(p, std::ios::binary) << "Kalve VORLAUF;\r\nVERSION;3.761;\r\nDATASET;1;\r\n"
                                           << "ABFUN_VORLAUF;S;1971;365;366;" << f.brutto << ";" << f.netto
                                           << ";\r\n";
        for (int i = 0; i < f.meldungen; ++i)
            ui.QueueMessageBoxAnswer(IDOK, "may not be less than zero");
        UxCSVInput in(p.string().c_str(), 0, 1, 0, 0, 0);
        EXPECT_EQ(model->VorlaufLesen(&in), 1);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        ASSERT_EQ(satz->getJahrBrutto().size(), 1u);
        EXPECT_DOUBLE_EQ(satz->getJahrBrutto()[0], f.erwartetBrutto);
        EXPECT_DOUBLE_EQ(satz->getJahrNetto()[0], f.erwartetNetto);
    }
}

TEST_F(ContainerVorlauf, HeaderChecks)
{
    Zeitraum(UxDate(1, 1, 1971), UxDate(31, 12, 1973));
    model->InitZeit();
    auto* satz = new CProbeSatz(model.get(), "S", nullptr);
    satz->InitVorlauf();
    const std::string vorlage = sim_test::Lies(std::filesystem::path(KALVENA_FIXTURES) / "simulation" / "vorlauf.vlf");
    struct Fall {
        const char* alt;
        const char* neu;
        int ergebnis;
        UINT meldung;
    };
    const Fall faelle[] = {
        {"", "", 1, 0},
        {"Kalve VORLAUF", "KALVE VORLAUF", 1, 0},
        {"Kalve VORLAUF", "Kalve Vorlauf", 0, 0},
        {"3.761", "3.76105", 1, 0},
        {"3.761", "3.7612", 0, 5148},
        {"DATASET;3", "DATASET;4", 0, 5149},
        {"VERSION;3.761", "VERSION;x", 0, 0},
    };
    for (const Fall& f : faelle) {
        std::string text = vorlage;
        if (*f.alt)
            text.replace(text.find(f.alt), std::string(f.alt).size(), f.neu);
        const std::filesystem::path p = dir / "fall.vlf";
        std::ofstream(p, std::ios::binary) << text;
        if (f.meldung)
            ui.QueueMessageBoxAnswer(IDOK);
        const std::size_t boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox).size();
        UxCSVInput in(p.string().c_str(), 0, 1, 0, 0, 0);
        EXPECT_EQ(model->VorlaufLesen(&in), f.ergebnis) << f.neu;
        const auto calls = ui.CallsOf(platform::UiCall::Kind::MessageBox);
        if (f.meldung) {
            ASSERT_EQ(calls.size(), boxen + 1) << f.neu;
            EXPECT_NE(calls.back().style & MB_ICONWARNING, 0u);
            EXPECT_EQ(calls.back().id, f.meldung);
        } else {
            EXPECT_EQ(calls.size(), boxen) << f.neu;
        }
    }
    // The record of an unknown set is skipped; both records of "S" were taken, scaled.
    EXPECT_DOUBLE_EQ(satz->getJahrBrutto()[0], 700.0);
    EXPECT_DOUBLE_EQ(satz->getJahrNetto()[1], 300.0);
    EXPECT_DOUBLE_EQ(satz->getJahrBrutto()[2], 500.0);
}
