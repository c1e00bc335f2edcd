// The soil filter basin: the new basin, the filter throttle and its flat curve, the overflow
// rule, the overflow target that goes to the swale, its design sequence, records and tables.
#include "MuldeTestSupport.h"

#include "base/UxCSV.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "platform/File.h"

namespace {

using InfiltrationBodenfilter = MuldeTest;

// Records the trench design it is asked for instead of running it.
class CTestBFB : public CBodenfilterbecken {
public:
    CTestBFB(CTarveloObjekt* model, const char* name) : CBodenfilterbecken(model, UxString(name)) {}
    void Vordimensionierung2(double V0) override
    {
        aufrufe.push_back(V0);
        fVolumenBem = fErgebnis;
        if (bFehler)
            throw CFehler(0, FEHLER_MODELL, 5505u, sName);
    }
    std::vector<double> aufrufe;
    double fErgebnis = 30.0;
    bool bFehler = false;
};

TEST_F(InfiltrationBodenfilter, NewBasin)
{
    CNirvana auslass(&model, UxString("Auslass"));
    model.SetzeEinzelsatz(&auslass);
    CBodenfilterbecken f(&model, UxString("F1"));
    EXPECT_TRUE(InListe(model.BodenfilterbeckenListe, &f));
    EXPECT_TRUE(InListe(model.MRBasisListe, &f));
    EXPECT_EQ(f.isTypeOf(), 8477);
    EXPECT_EQ(f.getTypName(), "RBF");
    EXPECT_DOUBLE_EQ(f.getProzQab(), 97.0);
    EXPECT_DOUBLE_EQ(f.getProzVerd(), 3.0);
    EXPECT_DOUBLE_EQ(f.getProzVers(), 0.0);
    EXPECT_DOUBLE_EQ(f.fNBem, 0.2);

    f.Neu();
    CMulde* m = f.GetMulde();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getName(), "F1_MULDE");
    EXPECT_DOUBLE_EQ(m->fLaenge, 10.0);
    EXPECT_DOUBLE_EQ(m->fBreite, 10.0);
    EXPECT_DOUBLE_EQ(m->fTiefe, 1.0);
    EXPECT_DOUBLE_EQ(m->fUeberlaufhoehe, 1.0) << "the design host stores up to the top, as after loading";
    EXPECT_DOUBLE_EQ(m->fNeigung, 1.5);
    EXPECT_DOUBLE_EQ(m->fKfWert, 1e-5);
    EXPECT_EQ(m->sNameBodenKlasse, "Bodenfilter");
    CBodenSpeicher* filter = m->GetBodenSpeicher();
    ASSERT_NE(filter, nullptr);
    EXPECT_DOUBLE_EQ(filter->fLaenge, 10.0);
    EXPECT_DOUBLE_EQ(filter->fBreite, 10.0);
    EXPECT_DOUBLE_EQ(filter->fTiefe, 1.0);
    EXPECT_DOUBLE_EQ(f.fLaenge, 10.0);
    EXPECT_DOUBLE_EQ(f.fBreite, 10.0);
    EXPECT_DOUBLE_EQ(f.fTiefe, 0.5);
    EXPECT_DOUBLE_EQ(f.fUeberlaufhoehe, 0.5);
    EXPECT_DOUBLE_EQ(f.fKfWert, 1e-9);
    EXPECT_EQ(f.sNameBodenKlasse, "toniger Schluff");
    EXPECT_EQ(m->getNameZiel(), "F1");
    EXPECT_EQ(m->getAbfluss(), &f);
    // The design host's swale overflows into the basin itself from the start, as loading
    // sets it up; a reopened model is the one that was designed.
    EXPECT_EQ(m->getZielQueb(), &f);
    EXPECT_EQ(m->getNameZielQueb(), "F1");
    f.Init2();
    EXPECT_EQ(m->getNameZielQueb(), "F1");
    EXPECT_DOUBLE_EQ(m->fUeberlaufhoehe, 1.0);

    // The simulation hosts keep the freeboard, and a receiving stream of the model takes the
    // swale's overflow.
    iCallingProgramm_g = 4;
    CBodenfilterbecken s(&model, UxString("F3"));
    s.Neu();
    EXPECT_DOUBLE_EQ(s.GetMulde()->fUeberlaufhoehe, 0.8);
    CAbfluss strom(&model, UxString("Bach"));
    model.SetzeEinzelsatz("CFliessgewaesser", &strom);
    CBodenfilterbecken g(&model, UxString("F2"));
    g.Neu();
    EXPECT_EQ(g.GetMulde()->getZielQueb(), &strom);
    EXPECT_EQ(g.GetMulde()->getNameZielQueb(), "Bach");
    model.SetzeEinzelsatz("CFliessgewaesser", nullptr);
    model.SetzeEinzelsatz("CNirvana", nullptr);
}

TEST_F(InfiltrationBodenfilter, ThrottleFollowsTheFilter)
{
    CBodenfilterbecken f(&model, UxString("F1"));
    f.Neu();
    ASSERT_EQ(f.bGebietsDrosselAuto, 1);
    ASSERT_NE(f.getKennlinieDrossel(), nullptr);
    // 100 m² of filter with kf 1e-5 m/s.
    EXPECT_NEAR(f.fMaxQDrossel, 0.001, 1e-15);
    CKennlinie* k = f.getKennlinieDrossel();
    ASSERT_EQ(k->getAnzahlKennlPunkte(), 2);
    EXPECT_DOUBLE_EQ(k->getXWert(0), 0.0);
    EXPECT_DOUBLE_EQ(k->getXWert(1), 0.5);
    for (double h : {0.0, 0.25, 0.5})
        EXPECT_NEAR(k->AuswerteX(h), 0.001, 1e-15) << "the same outflow at " << h;

    f.GetMulde()->fKfWert = 2e-5;
    f.BerechneVolumenEtc();
    EXPECT_NEAR(f.fMaxQDrossel, 0.002, 1e-15) << "the filter's kf follows the swale's";

    // Entered by hand, the flow stays and the curve is flat at it.
    f.bGebietsDrosselAuto = 0;
    f.fMaxQDrossel = 0.004;
    f.fGebietsDrossel = 0.123;
    f.BerechneVolumenEtc();
    f.KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(f.fMaxQDrossel, 0.004);
    EXPECT_DOUBLE_EQ(f.fGebietsDrossel, 0.123);
    EXPECT_DOUBLE_EQ(k->AuswerteX(0.0), 0.004);
    EXPECT_DOUBLE_EQ(k->AuswerteX(0.5), 0.004);
}

TEST_F(InfiltrationBodenfilter, MaximumOverflow)
{
    struct Fall {
        int automatisch;
        double eingegeben, laenge, erwartet;
    };
    CBodenfilterbecken f(&model, UxString("F1"));
    f.Neu();
    for (const Fall& c : {Fall{1, -3.0, 10.0, 1.0}, Fall{0, -3.0, 10.0, 0.0}, Fall{0, 0.2, 10.0, 0.2},
                          Fall{1, 5.0, 20.0, 2.0}}) {
        f.fLaenge = c.laenge;
        f.BerechneVolumenEtc();
        f.bMaxQuebAuto = c.automatisch;
        f.fMaxQuebBem = c.eingegeben;
        EXPECT_DOUBLE_EQ(f.BerechneMaxUeberlauf(), c.erwartet) << c.automatisch << " " << c.eingegeben;
        EXPECT_DOUBLE_EQ(f.fMaxQuebBem, c.erwartet);
    }
}

TEST_F(InfiltrationBodenfilter, OverflowTargetGoesToTheSwaleAndLinksGoWithoutIt)
{
    CAbfluss gw(&model, UxString("GW"));
    CAbfluss x(&model, UxString("X"));
    CBodenfilterbecken f(&model, UxString("F1"));
    f.Neu();
    CMulde* m = f.GetMulde();
    const UxString vorher = f.getNameZielQueb();
    const CAbfluss* vorherZiel = f.getZielQueb();
    f.setNameZielQueb(UxString("X"));
    EXPECT_EQ(f.getNameZielQueb(), vorher) << "a name changes nothing";
    EXPECT_NE(m->getNameZielQueb(), "X");
    f.setZielQueb(&x);
    EXPECT_EQ(m->getZielQueb(), &x);
    EXPECT_EQ(f.getZielQueb(), vorherZiel) << "the element's own overflow stays";

    // The element's inflow is counted where it enters: in the swale.
    m->setZielQueb(&f);
    f.setNameZiel(UxString("GW"));
    f.Zuordnen();
    f.KennlinienAufbauen();
    f.InitSimulation();
    for (int i = 0; i < 3; ++i) {
        f.setQzu(0.01);
        f.Abfluss();
    }
    EXPECT_NEAR(f.getSumZulauf(), 3 * 0.01 * 300.0, 1e-9);
    EXPECT_DOUBLE_EQ(f.getSumZulauf(), m->getSumZulauf());

    // Deleting a linked element clears links only; the owned swale stays in use.
    f.LoescheVerbindungen();
    ASSERT_EQ(f.GetMulde(), m);
    f.Zuordnen();
    f.setQzu(0.001);
    EXPECT_NO_THROW(f.Abfluss());
}

TEST_F(InfiltrationBodenfilter, DesignSequence)
{
    {
        // Without design rain the swale finds no prism; the trench is designed all the same.
        model.pBemessungsregen = nullptr;
        CTestBFB f(&model, "F1");
        f.Neu();
        f.fErgebnis = -0.5;
        f.Vordimensionierung();
        EXPECT_DOUBLE_EQ(f.GetMulde()->fPrismaVolumen, 0.0);
        ASSERT_EQ(f.aufrufe.size(), 1u);
        EXPECT_DOUBLE_EQ(f.aufrufe[0], 0.0);
        EXPECT_DOUBLE_EQ(f.fVolumenBem, -0.5);
        EXPECT_DOUBLE_EQ(f.fVolumenErf, 0.0) << "a negative design volume is no requirement";
        // Nor does it collapse a dimension when the container adapts one; the retention space
        // and the storage under the filter say that they find no length, each by its name.
        ui.QueueMessageBoxAnswer(IDOK, "L\xe4nge f\xfcr den Retentionsraum von Bodenfilterbecken F1");
        ui.QueueMessageBoxAnswer(IDOK, "L\xe4nge f\xfcr den Speicher unter dem Filter von Bodenfilterbecken F1");
        f.WertAnpassen(0, 0);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_DOUBLE_EQ(f.fLaenge, 10.0);
        model.pBemessungsregen = regen;
    }
    CTestBFB f(&model, "F1");
    f.Neu();
    // The filter drains too slowly for the longest design rain and empties in more than a
    // day; the design of its retention space says both each time and goes on.
    for (int i = 0; i < 6; ++i)
        ui.QueueMessageBoxAnswer(IDOK, "den Retentionsraum von Bodenfilterbecken F1");
    f.Vordimensionierung();
    const double prisma = f.GetMulde()->fPrismaVolumen;
    ASSERT_GT(prisma, 0.0);
    ASSERT_EQ(f.aufrufe.size(), 1u);
    EXPECT_DOUBLE_EQ(f.aufrufe[0], prisma);
    EXPECT_DOUBLE_EQ(f.fVolumenErf, 30.0);

    f.bFehler = true;
    f.fErgebnis = 7.0;
    EXPECT_THROW(f.Vordimensionierung(), CFehler);
    EXPECT_DOUBLE_EQ(f.fVolumenErf, 7.0) << "a failed trench design still sets the required volume";
    f.fErgebnis = -2.0;
    EXPECT_THROW(f.Vordimensionierung(), CFehler);
    EXPECT_DOUBLE_EQ(f.fVolumenErf, 0.0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(InfiltrationBodenfilter, CsvLineAndArchive)
{
    model.iAnzStoffe = 0;
    CBecken::iAnzStoffeDatei = 0;
    const std::string datei = (dir / "f.csv").string();
    CBodenfilterbecken a(&model, UxString("F1"));
    a.Neu();
    a.fMaxQDrossel = 0.0025;
    a.bGebietsDrosselAuto = 0;
    a.GetMulde()->fNeigung = 2.5;
    CBodenfilterbecken::bAusgabeKopf = 1;
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(Felder(zeilen[0])[0].find("REM_RBF"), 1u);
    EXPECT_EQ(Felder(zeilen[0]).size(), Felder(zeilen[1]).size());
    EXPECT_EQ(Felder(zeilen[1])[0], "\"RBF\"");

    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    UxString kennung;
    in >> kennung;
    in.nextline();
    in >> kennung;
    CBodenfilterbecken c(&model, in, 0, 3.761);
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_TRUE(InListe(model.BodenfilterbeckenListe, &c));
    EXPECT_EQ(c.getName(), "F1");
    EXPECT_DOUBLE_EQ(c.fMaxQDrossel, 0.0025);
    ASSERT_NE(c.GetMulde(), nullptr);
    EXPECT_EQ(c.GetMulde()->getName(), "F1_MULDE");
    EXPECT_DOUBLE_EQ(c.GetMulde()->fNeigung, 2.5);
    UxCSVInput zuzer(datei.c_str(), 0, 1, ' ', ';', '.');
    CBodenfilterbecken z(&model, zuzer, 1, 3.761);
    EXPECT_NE(z.GetMulde(), nullptr) << "a ZUZER record reads nothing, the swale is there";

    fVersionsNummerDatei_g = 3.761;
    CMemFile speicher;
    {
        CArchive ar(&speicher, CArchive::store);
        a.Serialize(ar);
        ar.Close();
    }
    const auto bytes = speicher.Detach();
    CBodenfilterbecken b;
    CMemFile quelle(bytes);
    CArchive ar(&quelle, CArchive::load);
    b.Serialize(ar);
    EXPECT_EQ(quelle.GetPosition(), bytes.size());
    EXPECT_EQ(b.getName(), "F1");
    EXPECT_DOUBLE_EQ(b.fMaxQDrossel, 0.0025);
    ASSERT_NE(b.GetMulde(), nullptr);
    EXPECT_DOUBLE_EQ(b.GetMulde()->fNeigung, 2.5);
}

TEST_F(InfiltrationBodenfilter, WaterBalanceTablesAndDatabaseOfTheDesignHost)
{
    CBodenfilterbecken::InitTabellen();
    ASSERT_NE(CBodenfilterbecken::pListenInfo, nullptr);
    EXPECT_EQ(CBodenfilterbecken::pListenInfo->GetAnzahlTabellen(), 3);
    CBodenfilterbecken f(&model, UxString("F1"));
    f.setNameZiel(UxString("GW"));
    f.setFlaecheRekursiv(0.1);
    f.setQzuWB(500.0);
    for (auto [tabelle, typ] : {std::pair{0, 11}, std::pair{1, 12}, std::pair{2, 13}, std::pair{3, -1}})
        EXPECT_EQ(f.GetTabellenTyp(tabelle), typ) << tabelle;
    EXPECT_EQ(f.GetTabellenText(0, 0), "F1");
    EXPECT_EQ(f.GetTabellenText(0, 6), "     485.0") << "97 % of the inflow runs off";
    EXPECT_EQ(f.GetTabellenText(1, 2), "      1000");
    EXPECT_EQ(f.GetTabellenText(3, 0), "");
    EXPECT_EQ(f.GetEinzelAnzeige(0), 0);

    CDBFeldListe liste(2879, 139);
    CBodenfilterbecken::ErzeugeDBFelder(&liste);
    CDBFeldListe abfluss(2802, 39);
    CAbfluss::ErzeugeDBFelder(&abfluss);
    EXPECT_EQ(liste.GetCount(), abfluss.GetCount()) << "host 6: the flow element's record alone";
}

// The simulation hosts show the basin in nine tables, eleven with the loads: the retention
// space with the swale's values, the loads named after the model's pollutants, the events
// of this basin alone.
TEST_F(InfiltrationBodenfilter, TheSimulationHostsShowTheRetentionSpaceTheLoadsAndTheEvents)
{
    // The design host's tables again afterwards, whatever happens here.
    struct Host6 {
        ~Host6()
        {
            iCallingProgramm_g = 6;
            CTarveloObjekt::InitTabellen();
        }
    } host6;
    model.iAnzStoffe = 1;
    for (int host : {2, 4}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        CListenInfo* info = CBodenfilterbecken::pListenInfo;
        ASSERT_NE(info, nullptr);
        const int n = host == 4 ? 11 : 9;
        ASSERT_EQ(info->GetAnzahlTabellen(), n);
        CBodenfilterbecken f(&model, UxString("F1"));
        f.Neu();
        for (int t = 0; t < n; ++t) {
            // The load tables leave the name column to the view.
            const bool fracht = host == 4 && (t == 8 || t == 9);
            EXPECT_EQ(f.GetTabellenText(t, 0), fracht ? "" : "F1") << t;
            EXPECT_EQ(f.GetEinzelAnzeige(t), t == n - 1 ? 1 : 0) << t;
        }
        EXPECT_EQ(f.GetTabellenTyp(n), -1);
        EXPECT_EQ(Getrimmt(f.GetTabellenText(0, 1)), "10.00") << "the swale's length";
        EXPECT_EQ(Getrimmt(f.GetTabellenText(0, 7)), "0.80") << "its overflow height";
        EXPECT_EQ(f.GetTabellenText(0, 14), "");
        if (host == 4) {
            f.InitAnzeige(8, &model);
            f.InitAnzeige(9, &model);
            EXPECT_EQ(std::string(info->GetTabellenInfo(8)->GetFeldInfo()[1].sTitel.c_str()), "Fzu,S1");
            EXPECT_EQ(std::string(info->GetTabellenInfo(9)->GetFeldInfo()[1].sTitel.c_str()), "czu,S1");
            EXPECT_EQ(Getrimmt(f.GetTabellenText(8, 1)), "0.00") << "no load before a run";
        }
    }
}

} // namespace
