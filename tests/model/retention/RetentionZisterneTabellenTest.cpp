// The cistern in the list views and the drawing: table layouts by host, the main program's
// water-balance cells, the balance's result lists and the one drawn link.
#include "../infiltration/BeckenTestSupport.h"
#include "../objects/RtfTestSupport.h"

#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/objects/SysVarGrafik.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Teich.h"
#include "platform/Dc.h"
#include "platform/MapControl.h"

#include <memory>
#include <vector>

namespace {

class RetentionZisterneTabellen : public BeckenTest {
protected:
    void TearDown() override
    {
        CBrauchwasserSpeicher::pListenInfo = altesLayout;
        BeckenTest::TearDown();
    }
    // A fresh layout for host h; the one of the program run comes back at the end.
    CListenInfo* Layout(int h)
    {
        iCallingProgramm_g = h;
        CBrauchwasserSpeicher::pListenInfo = nullptr;
        CBrauchwasserSpeicher::InitTabellen();
        return CBrauchwasserSpeicher::pListenInfo;
    }
    std::unique_ptr<CBrauchwasserSpeicher> Neu(const char* name = "Z")
    {
        return std::make_unique<CBrauchwasserSpeicher>(&model, UxString(name));
    }
    // The column's caption: title and unit.
    static std::string Titel(CListenInfo* info, int t, int c)
    {
        return info->GetTabellenInfo(t)->GetFeldInfo()[c].sText.c_str();
    }
    CListenInfo* altesLayout = CBrauchwasserSpeicher::pListenInfo;
};

struct Unsichtbar : CAbfluss {
    using CAbfluss::CAbfluss;
    int GetDraw() override { return 0; }
};

} // namespace

TEST_F(RetentionZisterneTabellen, TablesAndTheirTypesFollowTheHost)
{
    auto z = Neu();
    struct Fall {
        int host;
        int tabellen;
        std::vector<int> typen; // of table indices 0 .. 13
        const char* erste;      // titles of the first and the last table
        const char* letzte;
    };
    const Fall faelle[] = {
        {6, 3, {13, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "Wasserbilanz im [m³]", "Wasserbilanz im [%]"},
        {1, 3, {0, 1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "Abmessungen", "Vordimensionierung"},
        {4, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1}, "Abmessungen", "Konzentrationen"},
        {2, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1}, "Abmessungen", "Konzentrationen"},
    };
    for (const Fall& f : faelle) {
        CListenInfo* info = Layout(f.host);
        ASSERT_NE(info, nullptr) << f.host;
        ASSERT_EQ(info->GetAnzahlTabellen(), f.tabellen) << f.host;
        EXPECT_EQ(info->GetTabellenInfo(0)->GetName(), UxString(f.erste)) << f.host;
        EXPECT_EQ(info->GetTabellenInfo(f.tabellen - 1)->GetName(), UxString(f.letzte)) << f.host;
        for (int t = 0; t < 14; ++t)
            EXPECT_EQ(z->GetTabellenTyp(t), f.typen[static_cast<size_t>(t)]) << f.host << " table " << t;
    }

    // The main program: seven columns each; the withdrawal in column 5; the inflow stays in
    // mm in the % table.
    CListenInfo* info = Layout(6);
    for (int t = 0; t < 3; ++t) {
        ASSERT_EQ(info->GetTabellenInfo(t)->GetSpalten(), 7) << t;
        EXPECT_EQ(Titel(info, t, 5).rfind("Entnahme", 0), 0u) << Titel(info, t, 5);
    }
    EXPECT_NE(Titel(info, 2, 3).find("[mm]"), std::string::npos) << Titel(info, 2, 3);
    EXPECT_NE(Titel(info, 2, 4).find("[%]"), std::string::npos) << Titel(info, 2, 4);
    EXPECT_NE(Titel(info, 0, 6).find("[m³]"), std::string::npos) << Titel(info, 0, 6);

    // The simulation hosts: the result lists carry the balance's columns, the loads three
    // columns per pollutant slot, named after the model's pollutants when shown.
    info = Layout(4);
    const int spalten[] = {13, 10, 9, 7};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(info->GetTabellenInfo(6 + i)->GetSpalten(), spalten[i]) << 6 + i;
    ASSERT_EQ(info->GetTabellenInfo(11)->GetSpalten(), 1 + 3 * MAX_STOFFE);
    CBrauchwasserSpeicher::pListenInfo = info;
    model.iAnzStoffe = 1;
    const std::string vorher = Titel(info, 11, 1);
    z->InitAnzeige(11, &model);
    EXPECT_NE(Titel(info, 11, 1), vorher);
    EXPECT_NE(Titel(info, 11, 1).find("S1"), std::string::npos) << Titel(info, 11, 1);
    model.iAnzStoffe = 0;
}

TEST_F(RetentionZisterneTabellen, MainProgramShowsTheWaterBalanceAndTakesNoEdits)
{
    auto z = Neu();
    new CNirvana(&model);
    z->setNameZiel("Auslass");
    z->setFlaecheRekursiv(0.05); // 500 m² above the cistern
    z->setQzuWB(200.0);
    z->setWBProz(0.0, 12.0, 88.0);
    // A demand that takes the whole withdrawal the shares book: the cells show figures only.
    z->GetEntnahme()->fBedarfRW = 180.0;
    struct Fall {
        int tabelle, spalte;
        const char* text;
    };
    const Fall faelle[] = {
        {0, 0, "Z"},          {0, 1, "Auslass"},    {0, 2, "     500.0"}, {0, 3, "     200.0"},
        {0, 4, "       0.0"}, {0, 5, "     176.0"}, {0, 6, "      24.0"}, {1, 2, "       500"},
        {1, 3, "       400"}, {1, 5, "       352"}, {1, 6, "        48"}, {2, 3, "     100.0"},
        {2, 5, "      88.0"}, {2, 6, "      12.0"}, {3, 0, ""},           {0, 7, ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(std::string(z->GetTabellenText(f.tabelle, f.spalte).c_str()), f.text)
            << f.tabelle << "/" << f.spalte;
        EXPECT_EQ(z->SetTabellenText(UxString("1"), f.tabelle, f.spalte), 0) << f.tabelle << "/" << f.spalte;
    }
    // Nothing above it: the mm table has no area to divide by.
    z->setFlaecheRekursiv(0.0);
    EXPECT_EQ(std::string(z->GetTabellenText(1, 3).c_str()), " 0");
}

TEST_F(RetentionZisterneTabellen, ResultListsAreTheBalancesAndTheReportWritesTheChosenOne)
{
    auto z = Neu();
    CBrauchwasserBilanz* b = z->GetBilanz();
    ASSERT_NE(b, nullptr);
    z->bOptimierung = 1;
    b->OptimierungEnde();
    b->OptimierungEnde();

    struct Fall {
        int typ;
        int einzel;
        CEreignisListe* liste;
    };
    const Fall faelle[] = {
        {5, 0, nullptr},
        {6, 1, b->GetUeberlaufListe()},
        {7, 1, b->GetEntleerungListe()},
        {8, 1, b->GetJahresAusgabeListe()},
        {9, 1, b->GetOptimierungListe()},
        {10, 0, nullptr},
    };
    for (const Fall& f : faelle) {
        b->setEreignisListe(b->GetUeberlaufListe());
        EXPECT_EQ(z->GetEinzelAnzeige(f.typ), f.einzel) << f.typ;
        EXPECT_EQ(z->GetAktiveEinzelListe(f.typ), f.liste) << f.typ;
        EXPECT_EQ(b->GetEreignisListe(), f.liste) << f.typ;
    }

    // The report section of the optimisation runs: two header rows and one row per run.
    CBrauchwasserBilanz::InitTabellen();
    const std::string pfad = (dir / "zisterne.rtf").string();
    UxString name = pfad.c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    datei.m_nKapitel = 2;
    datei.m_nAbschnitt = 1;
    b->setEreignisListe(b->GetUeberlaufListe());
    EXPECT_EQ(z->SchreibeBilanzBericht(&datei, 9), 1);
    datei.SchliesseDatei();
    const std::string rtf = Lies(pfad);
    EXPECT_EQ(rtftest::Count(rtf, "2.1.1 ZISTERNE Z"), 1);
    EXPECT_EQ(rtftest::Count(rtf, "\\row"), 4);
    EXPECT_EQ(rtftest::Count(rtf, "\\cellx"), 4 * 7);
}

TEST_F(RetentionZisterneTabellen, OnlyTheLinkToTheOverflowTargetIsDrawn)
{
    auto z = Neu();
    auto* nirvana = new CNirvana(&model);
    nirvana->cPlanPunkt = CPoint(200, 200);
    nirvana->cIconPunkt = CPoint(200, 200);
    CAbfluss ziel(&model, UxString("T"));
    ziel.cPlanPunkt = CPoint(100, 10);
    ziel.cIconPunkt = CPoint(50, 5);
    Unsichtbar versteckt(&model, UxString("V"));
    z->cPlanPunkt = CPoint(10, 10);
    z->cIconPunkt = CPoint(5, 5);
    z->setZiel(nirvana);
    CSysVarGrafik grafik;
    CMap1 map;
    grafik.cFarbeAbfluss = RGB(1, 2, 3);

    struct Fall {
        CAbfluss* ueberlauf;
        int zeichneVerbindungen;
        bool pfeil;
    };
    const Fall faelle[] = {
        {nullptr, 1, false},    // the outlet alone is never drawn
        {&ziel, 1, true},
        {&ziel, 0, false},      // the model draws no links
        {&versteckt, 1, false}, // the target is not drawn
    };
    for (const Fall& f : faelle) {
        z->setZielQueb(f.ueberlauf);
        model.DrawZiel = f.zeichneVerbindungen;
        CRecordingDC fenster, karte, gummiband;
        z->DrawVerbindung(&fenster, &grafik);
        z->DrawVerbindung(&karte, map, &grafik);
        z->DrawTrackerVerbindung(&gummiband);
        const auto linien = fenster.RecordsOf(CDC::Op::Line);
        EXPECT_EQ(!linien.empty(), f.pfeil) << fenster.Describe();
        EXPECT_EQ(karte.Records().empty(), !f.pfeil) << karte.Describe();
        EXPECT_EQ(gummiband.Records().size(), f.pfeil ? 1u : 0u) << gummiband.Describe();
        if (!f.pfeil)
            continue;
        EXPECT_EQ(linien[0].call.points.front(), CPoint(10, 10));
        EXPECT_EQ(linien[0].call.points.back(), CPoint(100, 10));
        EXPECT_EQ(linien[0].state.pen.color, RGB(1, 2, 3));
        EXPECT_EQ(gummiband.Records()[0].call.points.back(), CPoint(50, 5));
    }
}

namespace {

// A cistern whose inflow load a test sets.
struct LastZisterne : CBrauchwasserSpeicher {
    LastZisterne(CTarveloObjekt* model, const char* name) : CBrauchwasserSpeicher(model, UxString(name)) {}
    void Zulauflast(double v) { pSumFZulauf.assign(MAX_STOFFE, 0.0), pSumFZulauf[0] = v; }
};

// 1-based position of the first field of that name behind position ab; 0 when none.
int Position(CDBFeldListe& l, const char* name, int ab = 0)
{
    for (int p = ab + 1; p <= l.GetCount(); ++p)
        if (l.GetFeld(p)->sName == UxString(name))
            return p;
    return 0;
}

} // namespace

TEST_F(RetentionZisterneTabellen, DatabaseRecordCarriesTheLoadBlockOfThePollutantHosts)
{
    struct Fall {
        int host;
        bool block;     // the load block is declared
        bool werte;     // and written with its values
        bool ausgabe;   // the output settings close the record
    };
    const Fall faelle[] = {
        {6, false, false, false},
        {2, false, false, true},
        {4, true, true, true},
        {7, true, true, true},
        {8, true, false, true},
    };
    for (const Fall& f : faelle) {
        iCallingProgramm_g = f.host;
        model.iAnzStoffe = 1;
        LastZisterne a(&model, "A");
        a.Zulauflast(12.5);
        a.bAusgabe = 1;
        a.cAusgabeDatei = UxFilename("zisterne.txt");
        CDBFeldListe liste(2815, 47);
        CBrauchwasserSpeicher::ErzeugeDBFelder(&liste);
        const int marke = Position(liste, "Untertabelle_FBILANZ");
        EXPECT_EQ(marke != 0, f.block) << f.host;
        EXPECT_EQ(Position(liste, "Untertabelle_AUSGABE") != 0, f.ausgabe) << f.host;
        if (f.host == 6)
            continue;
        // Every field is written, and the writer ends where the list ends.
        EXPECT_EQ(a.SchreibeDBFelder(&liste, 0), liste.GetCount()) << f.host;
        if (f.block) {
            EXPECT_EQ(liste.GetFeld(marke)->iWert, 2832) << f.host;
            EXPECT_EQ(Position(liste, "Fakk,24", marke) - marke, 2 + 6 * MAX_STOFFE) << f.host;
            const int fzu = Position(liste, "Fzu,1", marke);
            ASSERT_GT(fzu, 0);
            EXPECT_DOUBLE_EQ(liste.GetFeld(fzu)->fWert, f.werte ? 12.5 : 0.0) << f.host;
            EXPECT_EQ(liste.GetFeld(marke + 2)->sWert, UxString(f.werte ? "A" : "")) << f.host;
        }
        // Read back, the record gives the name and the output settings.
        CBrauchwasserSpeicher b(&model, UxString("B"));
        EXPECT_EQ(b.LeseDBFelder(&liste, 0), liste.GetCount()) << f.host;
        EXPECT_EQ(b.getName(), UxString("A")) << f.host;
        EXPECT_EQ(b.bAusgabe, 1) << f.host;
        EXPECT_EQ(std::string(UxString(b.cAusgabeDatei).c_str()), "zisterne.txt") << f.host;
    }
    model.iAnzStoffe = 0;
}

TEST_F(RetentionZisterneTabellen, ThreeYearsGiveThreeRowsOfTheYearlyTableSummingToTheRun)
{
    CBrauchwasserBilanz::InitTabellen();
    CBilanz::SetSimZeitraumLeser([](CTarveloObjekt*, UxDate& b, UxDate& e) {
        b = UxDate(1, 1, 1960);
        e = UxDate(31, 12, 1962);
        return true;
    });
    // Daily steps; the inflow differs by year, the demand takes part of it.
    model.iZeitschrittSek = 86400;
    model.iZeitschrittMin = 1440;
    auto z = Neu();
    CTeich ueberlauf(&model, UxString("T"));
    z->setZielQueb(&ueberlauf);
    z->GetEntnahme()->bAuto = 0;
    z->GetEntnahme()->fEntnahmeHaushalt = 300.0;
    z->GetEntnahme()->fEntnahmeGarten = 0.0;
    z->KennlinienAufbauen();
    z->LoescheErgebnisseLZS();
    model.datAktuell.set(1, 1, 1960);
    model.zeitAktuell.set(0, 0, 0, 0);
    z->InitSimulation();
    const double zulauf[3] = {1e-5, 3e-5, 2e-5}; // m³/s
    double jahre[3] = {};
    while (model.datAktuell.year() <= 1962) {
        const int j = model.datAktuell.year() - 1960;
        z->setQzu(zulauf[j]);
        z->Abfluss();
        jahre[j] += zulauf[j] * 86400.0;
        UxDate morgen = model.datAktuell + 1;
        if (morgen.year() != model.datAktuell.year() && morgen.year() <= 1962) {
            // The change of year as the run makes it.
            z->GetBilanz()->JahresAusgabeEnde();
            model.datAktuell = morgen;
            z->GetBilanz()->JahresAusgabe();
        } else if (morgen.year() > 1962) {
            break;
        } else {
            model.datAktuell = morgen;
        }
    }
    model.fSimJahre = 3.0;
    z->SimEnde();
    model.fSimJahre = 0.0;
    CBilanz::SetSimZeitraumLeser(nullptr);

    CEreignisListe* liste = z->GetAktiveEinzelListe(8);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->GetCount(), 3);
    double summe = 0.0;
    for (int j = 0; j < 3; ++j) {
        auto* jahr = static_cast<CJahresAusgabe*>(liste->GetAt(j));
        EXPECT_EQ(jahr->GetDatumBeginn().year(), 1960 + j);
        EXPECT_NEAR(jahr->fSumZulauf, jahre[j], 1e-9) << 1960 + j;
        summe += jahr->fSumZulauf;
    }
    EXPECT_NEAR(summe, z->getSumZulauf(), 1e-9);
    // The table shows one row per year.
    EXPECT_EQ(rtftest::Count(z->GetBilanz()->GetTabellenEinzelText().c_str(), "\n"), 3);
}

namespace {

std::string Text(CBrauchwasserSpeicher& z, int t, int c)
{
    UxString s = z.GetTabellenText(t, c);
    s.Trim();
    return s.c_str();
}

// Outside the main program the dimensions and the withdrawal are shown and take input; the
// other tables show the design, the run and the cost comparison, results only once computed.
TEST_F(RetentionZisterneTabellen, OtherHostsShowAndTakeDimensionsAndWithdrawal)
{
    CListenInfo* info = Layout(2);
    auto z = Neu();
    EXPECT_EQ(Titel(info, 0, 2), "Länge [m]");
    EXPECT_EQ(Titel(info, 1, 1), "Pers.zahl. [-]");
    EXPECT_EQ(Titel(info, 10, 15), "Am Zeit [-]");
    z->iForm = ZISTERNE_KUBISCH;
    z->BerechneVolumenEtc();
    EXPECT_EQ(Text(*z, 0, 1), "kubisch");
    EXPECT_EQ(Text(*z, 0, 2), "2.00");

    struct Eingabe {
        int tabelle, spalte;
        const char* text;
        int ergebnis;
    };
    const Eingabe eingaben[] = {
        {0, 1, "zylindrisch", 1}, {0, 2, "1.5", 1}, {0, 4, "3", 1}, {0, 3, "abc", 0}, {0, 1, "rund", 0},
        {0, 6, "9", 0},           {1, 1, "5", 1},   {1, 7, "Nein", 0}, {1, 8, "99", 0}, {1, 11, "Haus", 1},
        {1, 12, "Garten", 1},     {2, 1, "U", 0},   {3, 2, "700", 0},
    };
    for (const Eingabe& e : eingaben)
        EXPECT_EQ(z->SetTabellenText(UxString(e.text), e.tabelle, e.spalte), e.ergebnis)
            << e.tabelle << "/" << e.spalte << " " << e.text;
    EXPECT_EQ(z->iForm, 0);
    EXPECT_DOUBLE_EQ(z->fDurchmesser, 1.5);
    EXPECT_EQ(Text(*z, 0, 2), "1.50") << "the diameter of a cylindrical tank";
    EXPECT_EQ(Text(*z, 0, 6), "1.77") << "the plan area follows";
    EXPECT_EQ(Text(*z, 0, 7), "5.30");
    EXPECT_EQ(Text(*z, 1, 1), "5");
    EXPECT_EQ(Text(*z, 1, 8), "160.00") << "(22 + 10) l/d for each of 5 persons";
    EXPECT_EQ(z->getNameGang(), UxString("Haus"));
    EXPECT_EQ(z->bGang, 1);
    EXPECT_EQ(z->GetEntnahme()->sNameGangGarten, UxString("Garten"));

    // Design and run results only once computed.
    EXPECT_EQ(Text(*z, 3, 6), "n. b.");
    EXPECT_EQ(Text(*z, 4, 3), "n. b.");
    EXPECT_EQ(Text(*z, 10, 1), "4000.00");
    EXPECT_EQ(Text(*z, 10, 15), "n. b.");
    ui.QueueMessageBoxAnswer(IDOK); // no connected area: no yield
    z->Vordimensionierung();
    EXPECT_EQ(Text(*z, 3, 6), "0.00");
    z->bErgebnis = 1;
    EXPECT_EQ(Text(*z, 10, 15), "-") << "never amortised";

    // The main program's tables take no input.
    Layout(6);
    EXPECT_EQ(z->SetTabellenText(UxString("3"), 0, 2), 0);
}

} // namespace
