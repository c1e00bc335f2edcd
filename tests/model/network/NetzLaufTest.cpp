// Runs of the model with an overflow, a divider and a stream reach: water and every load
// arrive where they were sent, and the reach's check writes its series.
#include "../container/ContainerSimulationHilfen.h"
#include "NetzHilfen.h"

#include "model/flow/Nirvana.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Verzweigung.h"
#include "model/quality/StoffG.h"
#include "model/rain/ErgebnisZeitreihe.h"
#include "model/rain/Kennlinie.h"

#include <cmath>

namespace {

// A sewer inflow: dry weather all along, a storm every afternoon of the first 20 days.
class CZulauf : public netz_test::CQuelle {
public:
    // summeF needs one slot per concentration, because CQuelle::Abfluss indexes it with the
    // positions of konz and checks no size.
    CZulauf(CTarveloObjekt* m, const std::vector<double>& c) : CQuelle(m, "Zulauf")
    {
        konz = c;
        summeF.assign(c.size(), 0.0);
    }
    // The flow of the step is derived from the model's current date and hour. The base step comes
    // last, since it sends whatever q, tw and fmd hold at that moment.
    void Abfluss() override
    {
        CTarveloObjekt* m = GetTarveloObjekt();
        const int tag = m->datAktuell.day();
        const int stunde = m->zeitAktuell.hour();
        // Dry weather stops after day 25, which leaves five days for the network to run empty.
        tw = tag <= 25 ? 0.01 : 0.0;
        fmd = tw * 0.3;
        q = tw;
        // The storm grows by the hour and varies with the day. Day 1 at 15:00 adds 0.05 * 2 * 2 =
        // 0.2 to the dry 0.01. The weakest case, 14:00 on a day divisible by 3, totals 0.06 and
        // stays below the throttle flow of 0.08 set in Netz; the other storm hours exceed it.
        if (tag <= 20 && stunde >= 14 && stunde < 18)
            q += 0.05 * (1 + (stunde - 14)) * (1 + tag % 3);
        CQuelle::Abfluss();
        // The exact comparison with zero works because q is assigned from the literal 0.0 on these
        // days and nothing is added to it.
        if (tag > 25 && q == 0.0)
            ++leereSchritte;
    }
    int leereSchritte = 0;
};

// Fixture for whole runs on one network: the inflow enters the overflow RUE, whose throttled part
// goes to the divider Teiler and whose spill goes to the reach Bach. The divider sends its branch
// to Bach too and the rest to Auslass, where the reach also ends. A test sets the period, calls
// Netz, adjusts elements and then calls Lauf; the pointers below are valid once Netz has run.
class NetworkRueLauf : public sim_test::ContainerSimulation {
protected:
    // Sets up the pollutants before the elements, then links the elements by name. Targets are
    // therefore created or named in any order, and the pointers are resolved later.
    void Netz(const std::vector<const char*>& stoffe)
    {
        auto* g = new CStoffG(model.get(), UxString("Stoffe"));
        model->pStoffG = g;
        // The count is set before the names, which go into the slots by index.
        CStoffG::SetzeAnzahlStoffe(model.get(), static_cast<int>(stoffe.size()));
        for (size_t i = 0; i < stoffe.size(); ++i)
            g->setNameKonz(static_cast<int>(i), UxString(stoffe[i]));
        auslass = new CNirvana(model.get(), UxString("Auslass"));
        fg = new CFliessgewaesser(model.get(), UxString("Bach"));
        // The travel time is given by hand: 900 s, or three steps of 300 s.
        fg->iLeitungsTyp = TRANSPORT_TRANSLATION;
        fg->bFliesszeitAuto = 0;
        fg->fFliesszeit = 900.0;
        fg->setNameZiel(UxString("Auslass"));
        vz = new CVerzweigung(model.get(), UxString("Teiler"));
        vz->fAnteilAbzweig = 0.3;
        vz->setNameZiel(UxString("Auslass"));
        vz->setNameZielQueb(UxString("Bach"));
        rue = new CRegenueberlauf(model.get(), UxString("RUE"));
        rue->iDrosselTyp = 1;
        rue->fQDrossel = 0.08;
        rue->setNameZiel(UxString("Teiler"));
        rue->setNameZielQueb(UxString("Bach"));
        // The values belong to positions, not to pollutant names: the second one, 0.2, serves AFS
        // in the list of two and BSB in the list of six. The resize cuts the list to the
        // pollutants of the test and would fill up with zeros beyond six.
        std::vector<double> c = {0.6, 0.2, 0.02, 0.15, 0.003, 0.0045};
        c.resize(stoffe.size());
        zulauf = new CZulauf(model.get(), c);
        zulauf->setNameZiel(UxString("RUE"));
    }
    // The tolerance is relative above 1 and absolute below: an expected 50000 may be off by 5e-5,
    // an expected 0.5 by 1e-9.
    static void Gleich(double soll, double ist, const char* was)
    {
        EXPECT_LE(std::fabs(soll - ist), 1e-9 * std::max(1.0, std::fabs(soll))) << was << ": " << soll << " / " << ist;
    }
    CNirvana* auslass = nullptr;
    CFliessgewaesser* fg = nullptr;
    CVerzweigung* vz = nullptr;
    CRegenueberlauf* rue = nullptr;
    CZulauf* zulauf = nullptr;
};

// Follows the water and then each load from element to element, so the label of the first failing
// line tells where the balance breaks.
TEST_F(NetworkRueLauf, ThirtyDaysCloseWaterAndEveryLoad)
{
    Zeitraum(UxDate(1, 6, 1971), UxDate(30, 6, 1971));
    Netz({"CSB", "AFS"});
    Lauf();
    ASSERT_EQ(model->iAnzTage, 30);
    // The source adds up what it sends by itself, which gives a reference independent of the
    // balances kept by the network elements.
    const double zu = zulauf->summeQ;
    ASSERT_GT(zu, 0.0);
    Gleich(zu, rue->getSumZulauf(), "overflow inflow");
    Gleich(rue->getSumZulauf(), rue->getSumAblauf() + rue->getSumUeberlauf(), "overflow split");
    EXPECT_GT(rue->getSumUeberlauf(), 0.0);
    Gleich(rue->getSumAblauf(), vz->getSumZulauf(), "divider inflow");
    Gleich(vz->getSumZulauf(), vz->getSumAblauf() + vz->getSumUeberlauf(), "divider split");
    // The reach is fed from two places, the spill of the overflow and the branch of the divider.
    Gleich(rue->getSumUeberlauf() + vz->getSumUeberlauf(), fg->getSumZulauf(), "reach inflow");
    // Inflow and outflow agree only when no water is left in the reach. Five days without inflow
    // are ample for a travel time of 900 s.
    Gleich(fg->getSumZulauf(), fg->getSumAblauf(), "reach empty at the end");
    Gleich(zu, auslass->getSumZulauf(), "all water at the outlet");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const double f = zulauf->summeF[static_cast<size_t>(i)];
        ASSERT_GT(f, 0.0);
        Gleich(f, rue->getSumFZulauf(i), "overflow load in");
        Gleich(f, rue->getSumFAblauf(i) + rue->getSumFUeberlauf(i), "overflow load split");
        Gleich(rue->getSumFAblauf(i), vz->getSumFZulauf(i), "divider load in");
        Gleich(vz->getSumFZulauf(i), vz->getSumFAblauf(i) + vz->getSumFUeberlauf(i), "divider load split");
        Gleich(rue->getSumFUeberlauf(i) + vz->getSumFUeberlauf(i), fg->getSumFZulauf(i), "reach load in");
        Gleich(fg->getSumFZulauf(i), fg->getSumFAblauf(i), "reach load out");
        Gleich(f, auslass->getSumFZulauf(i), "all load at the outlet");
    }
    // The inflow stopped on day 26: nothing left over comes out afterwards.
    EXPECT_GT(zulauf->leereSchritte, 1000);
    EXPECT_DOUBLE_EQ(rue->getSumTW() + rue->getSumRW(), rue->getSumZulauf());
    // The 25 dry-weather days give 25 * 86400 * 0.01 = 21600 m³; storm water is not part of tw and
    // must not show up here.
    Gleich(rue->getSumTWVolumen(), 25 * 86400 * 0.01, "dry-weather volume");
    EXPECT_GT(rue->GetRueBilanz()->getAnzahlUeberlauf(), 0u);
    EXPECT_GT(rue->getMischverh(), 0.0);
    // The divider reports no mixing ratio, although water does leave through its branch.
    EXPECT_DOUBLE_EQ(vz->getMischverh(), KEIN_WERT_DB);
    EXPECT_EQ(vz->GetTabellenText(2, 4), UxString("  30.00"));
}

TEST_F(NetworkRueLauf, ResultsTravelThroughTheModelArchive)
{
    Zeitraum(UxDate(1, 6, 1971), UxDate(3, 6, 1971));
    Netz({"CSB", "AFS"});
    fg->Neu();
    // The outflow name is set again after Neu, so that the reach ends at Auslass whatever Neu
    // leaves in that field.
    fg->setNameZiel(UxString("Auslass"));
    fg->bBWKM3 = 1;
    Lauf();
    const std::string eins = (dir / "eins.qxd").string();
    ASSERT_EQ(model->SpeichereDatei(eins.c_str()), 1);
    platform::CFakeWnd fenster;
    // The loaded model belongs to the caller, and the unique_ptr deletes it at the end of the
    // test.
    std::unique_ptr<CTarveloObjekt> b(CTarveloObjekt::LeseDatei(eins.c_str(), &fenster));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bLeseFehler, 0);
    auto* r = dynamic_cast<CRegenueberlauf*>(b->RegenueberlaufListe->find("RUE"));
    auto* v = dynamic_cast<CVerzweigung*>(b->VerzweigungListe->find("Teiler"));
    auto* f = dynamic_cast<CFliessgewaesser*>(b->FliessgewaesserListe->find("Bach"));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(f, nullptr);
    // Results are compared without a wider tolerance, since the archive must return the stored
    // doubles and not rounded text.
    EXPECT_DOUBLE_EQ(r->getSumUeberlauf(), rue->getSumUeberlauf());
    EXPECT_DOUBLE_EQ(r->getSumFUeberlauf(1), rue->getSumFUeberlauf(1));
    EXPECT_DOUBLE_EQ(r->getMischverh(), rue->getMischverh());
    EXPECT_EQ(r->GetRueBilanz()->getAnzahlUeberlauf(), rue->GetRueBilanz()->getAnzahlUeberlauf());
    // Both pointers come from the loaded model, so this also shows that the link does not lead
    // back into the old one.
    EXPECT_EQ(r->getZielQueb(), f) << "names are resolved after loading";
    EXPECT_DOUBLE_EQ(v->fAnteilAbzweig, 0.3);
    EXPECT_EQ(f->IsBWKM3(), 1);
    // The test never sets this coefficient; it is part of the reach's own setup and has to survive
    // saving and loading.
    EXPECT_DOUBLE_EQ(f->cMatrix[1].fWert[2][2], 0.02);
    ASSERT_NE(f->GetGueteBilanz(2), nullptr);
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(NetworkRueLauf, ShortRunOfTheCheckWritesItsSeries)
{
    // The switch is static and so applies to every model in the process, not just to this one. It
    // is set before the network is built and run.
    CTarveloObjekt::bGuete = 1;
    Zeitraum(UxDate(1, 6, 1971), UxDate(2, 6, 1971));
    // The order matters, because Netz hands out its six concentrations by position: CSB gets 0.6
    // and Ct, the last, 0.0045.
    Netz({"CSB", "BSB", "NH4-N", "AFS", "Alk", "Ct"});
    fg->bBWKM3 = 1;
    fg->Neu();
    fg->setNameZiel(UxString("Auslass"));
    Lauf();
    ASSERT_EQ(fg->GetAnzahlReihen(), 5);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(fg->GetGueteBilanz(i), nullptr);
    EXPECT_DOUBLE_EQ(fg->cMatrix[0].fWert[1][2], 5.0);
    EXPECT_EQ(model->ErgebnisZeitreihenListe->GetCount(), 5);
    // The series are kept in the list of result series and stay out of the general object list.
    EXPECT_FALSE(model->Objektliste->Contains(fg->GetReihe(CFliessgewaesser::REIHE_O2)));
    const std::string o2 = sim_test::Lies(dir / "Bach_O2.uvf");
    const std::string q = sim_test::Lies(dir / "Bach_Q.uvf");
    ASSERT_FALSE(o2.empty());
    // Four header lines, then one line per step of the two days.
    auto zeilen = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    EXPECT_EQ(zeilen(q), 4 + 2 * 288);
    EXPECT_EQ(zeilen(o2), 4 + 2 * 288);
    // Before the first storm reaches the reach there is no flow: no oxygen value.
    EXPECT_NE(o2.find("-777.000"), std::string::npos) << o2.substr(0, 400);
    EXPECT_NE(fg->fO2Min, 0.0);
    // Deleting the reach by hand tests its destructor while the model still lives; the pointer is
    // cleared because the fixture keeps it.
    delete fg;
    fg = nullptr;
    EXPECT_EQ(model->ErgebnisZeitreihenListe->GetCount(), 0) << "the reach's series go with it";
}

} // namespace

namespace {

// Fixture for text files without a simulation run. The directory name holds just the process id,
// which suffices because the tests of one process follow one another and TearDown removes the
// directory each time.
class NetworkRueDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("kalvena-netz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Writes the bytes unchanged in binary mode, so line ends and single-byte umlauts reach the
    // reader as given. The temporary stream closes with its statement, and the file is complete
    // before the path is returned.
    std::string Datei(const char* name, const std::string& inhalt)
    {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << inhalt;
        return p.string();
    }
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

TEST_F(NetworkRueDatei, OutsideSystemFileMakesOverflowsAndDividers)
{
    CTarveloObjekt m;
    // The reader asks one question, which is answered with No; the empty queue after the call
    // proves that it was asked.
    ui.QueueMessageBoxAnswer(IDNO);
    // The overflow names T1 before the record of T1 has been read, so the reader has to accept
    // target names that do not exist yet.
    const std::string pfad = Datei("zuzer.csv", "ITWH ZUZER\r\n"
                                                "VERSION;;5.0\r\n"
                                                "RUE;U1;T1;[Fliessgewaesser];30;1.1;1;2;0\r\n"
                                                "VERZWEIGUNG;T1;[Zulauf Kl\xe4ranlage];U1;0;0;3;4;1\r\n");
    UxCSVInput in(pfad.c_str(), 0, 0, 0, ';', '.');
    EXPECT_EQ(m.LeseZuzerDatei(in), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    auto* rue = dynamic_cast<CRegenueberlauf*>(m.RegenueberlaufListe->find("U1"));
    auto* vz = dynamic_cast<CVerzweigung*>(m.VerzweigungListe->find("T1"));
    ASSERT_NE(rue, nullptr);
    ASSERT_NE(vz, nullptr);
    EXPECT_EQ(m.RueVerzweigungListe->GetCount(), 2);
    // The file gives 30 l/s, the model keeps m³/s: 30 / 1000 = 0.03.
    EXPECT_DOUBLE_EQ(rue->fQDrossel, 0.03);
    // The last field of a record works the other way round from iKLAuto: 0 in the overflow's
    // record gives 1, and 1 in the divider's gives 0.
    EXPECT_EQ(rue->iKLAuto, 1);
    EXPECT_EQ(vz->iKLAuto, 0);
    EXPECT_EQ(vz->getNameZielQueb(), "U1");
    EXPECT_TRUE(m.AbflussListe->Contains(rue));
}

TEST_F(NetworkRueDatei, SystemFileRecordsComeBackAsTheirClasses)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt m;
    auto* rue = new CRegenueberlauf(&m, UxString("U1"));
    rue->iDrosselTyp = 1;
    rue->fQDrossel = 0.04;
    auto* vz = new CVerzweigung(&m, UxString("T1"));
    vz->fAnteilAbzweig = 0.2;
    auto* fg = new CFliessgewaesser(&m, UxString("Bach"));
    fg->fLaenge = 222.0;
    rue->setNameZiel(UxString("T1"));
    rue->setNameZielQueb(UxString("Bach"));
    vz->setNameZiel(UxString("Bach"));
    vz->setNameZielQueb(UxString("Bach"));
    const std::string pfad = (dir / "modell.csv").string();
    {
        // The block ends the writer's life, so the file is closed before it is opened for reading.
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, 0, '.');
        m.SchreibeObjekt(out);
    }
    CTarveloObjekt n;
    UxCSVInput in(pfad.c_str(), 0, 1, 0, 0, 0);
    EXPECT_EQ(n.LeseObjekt(in, 9.9), 1);
    auto* r2 = dynamic_cast<CRegenueberlauf*>(n.RegenueberlaufListe->find("U1"));
    auto* v2 = dynamic_cast<CVerzweigung*>(n.VerzweigungListe->find("T1"));
    auto* f2 = dynamic_cast<CFliessgewaesser*>(n.FliessgewaesserListe->find("Bach"));
    // A record read as another class would fail here, because the cast then gives null.
    ASSERT_NE(r2, nullptr);
    ASSERT_NE(v2, nullptr);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(r2->iDrosselTyp, 1);
    EXPECT_DOUBLE_EQ(r2->fQDrossel, 0.04);
    EXPECT_EQ(r2->getNameZielQueb(), "Bach");
    EXPECT_DOUBLE_EQ(v2->fAnteilAbzweig, 0.2);
    EXPECT_DOUBLE_EQ(f2->fLaenge, 222.0);
    EXPECT_TRUE(ui.Calls().empty());
}

} // namespace

namespace {

TEST_F(NetworkRueDatei, DesignHostKeepsItsDitchInTheWaterBalanceLayout)
{
    iCallingProgramm_g = 6;
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    auto* fg = new CFliessgewaesser(&m, UxString("Graben 1"));
    fg->Neu();
    ASSERT_NE(fg->getAbfluss(), nullptr);
    const std::string pfad = (dir / "wb.csv").string();
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, 0, '.');
        m.SchreibeObjekt(out);
    }
    const std::string text = sim_test::Lies(pfad);
    EXPECT_NE(text.find("FLIESS"), std::string::npos) << text;
    CTarveloObjekt n(nullptr, "Neu", 0.0);
    UxCSVInput in(pfad.c_str(), 0, 1, 0, 0, 0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    // The return value is not looked at; finding the ditch in the new model is the proof that the
    // import worked.
    n.LeseObjektWB(in, 9.9);
    auto* gelesen = dynamic_cast<CFliessgewaesser*>(n.FliessgewaesserListe->find("Graben 1"));
    ASSERT_NE(gelesen, nullptr) << text;
    // The expected name is taken from the original and not from a literal, since this test sets no
    // target itself.
    EXPECT_EQ(gelesen->getNameZiel(), fg->getNameZiel());
    EXPECT_DOUBLE_EQ(gelesen->getProzQab(), 100.0);
}

} // namespace
