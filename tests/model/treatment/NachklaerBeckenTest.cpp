// The secondary clarifier: defaults, surface loading, separation of the solids, the
// controlled withdrawal, the initial sludge, its archive and its CSV record.
#include "TreatmentTestSupport.h"

#include "model/rain/Kennlinie.h"
#include "model/treatment/NachklaerBecken.h"

namespace {

using TreatmentNachklaer = TreatmentTest;

// Runs CNachklaerBecken through its calculation and its file formats, each case on a fresh model
// from Modell() with inflow and loads fed in by hand. A step has a fixed order: setQzu gives the
// flow, setFracht the loads where a case needs them, and Abfluss then splits both into outflow,
// return flow and withdrawal, which the getters report. InitSimulation has to come before the
// first step. The switches iASMModellTyp and bKlaer are static, so a case that depends on them
// sets them itself. The other cases check the starting state, the archive, the CSV record and the
// table cells.
TEST_F(TreatmentNachklaer, DefaultsAndTheSurfaceLoading)
{
    auto m = Modell();
    auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
    n->Neu();
    n->BerechneVolumenEtc();
    EXPECT_EQ(n->fVolumen, 300.0);
    EXPECT_NEAR(n->fQabzugMax, 50.0 / 3600.0, 1e-15) << "50 m³/h";
    EXPECT_EQ(n->iRuecklaufTyp, 1);
    EXPECT_EQ(n->fRuecklaufFaktor, 0.8);
    EXPECT_EQ(n->pKLEta->AuswerteX(0.36), 0.05);
    n->InitSimulation();
    // Both steps get the same inflow. 0.01 m³/s is 36 m³/h, so the fQA of 0.36 expected below
    // corresponds to 100 m² of surface when the loading is counted in m/h.
    for (int s = 0; s < 2; ++s) {
        n->setQzu(0.01);
        n->Abfluss();
    }
    EXPECT_NEAR(n->fQA, 0.36, 1e-12);
    EXPECT_EQ(n->getQrueck(), 0.0) << "without a return target no return flow";
    // The limit of 50 m³/h is about 0.0139 m³/s and lies above the inflow, so the inflow of 0.01
    // is what bounds the withdrawal.
    EXPECT_NEAR(n->getQabzug(), 0.01, 1e-15) << "the withdrawal takes no more than flows in";
}

// One step is run with bKlaer off and on. The mixed pollutants must split alike in both passes;
// the ASM1 states are checked only in the second.
TEST_F(TreatmentNachklaer, HoldsBack95PercentOfTheSolids)
{
    for (int klaer : {0, 1}) {
        SCOPED_TRACE(klaer);
        CTarveloObjekt::iASMModellTyp = 1;
        auto m = Modell();
        CTarveloObjekt::bKlaer = klaer;
        auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
        auto* bb = new CKlaerBecken(m.get(), UxString("BB"));
        n->Zuordnen();
        n->KennlinienAufbauen();
        n->setZiel(m->pNirvana);
        n->setZielQrueck(bb);
        n->fVolumen = 0.0;
        n->fQabzugMax = 0.001;
        n->InitSimulation();
        // The return flow of 8 l/s used below is 0.8 times these 0.01 m³/s, so the target needs
        // its inflow before the clarifier's Abfluss runs.
        bb->fQzuOhneRuecklauf = 0.01;
        std::vector<double> last = {0.004, 0.0004, 0.0001, 0.003};
        CZustandASM1 z;
        z.SS = 0.001, z.XS = 0.002, z.XI = 0.001, z.XBH = 0.003, z.SNH = 0.0002;
        n->setQzu(0.01);
        // The qualified call hands the mixed loads to the base class version directly. The
        // three-argument form in the next line then brings the ASM1 state and passes nullptr
        // because it has no mixed loads to add.
        n->CAbfluss::setFracht(last.data(), 0.0);
        n->setFracht(nullptr, 0.0, &z);
        n->Abfluss();
        // V = 0: the basin holds what flowed in; 95 % of every pollutant's outflow share is
        // held back and split between return flow (8 l/s) and withdrawal (1 l/s).
        const double ab = 0.01 - 0.008 - 0.001;
        // 0.003 kg/s in 0.01 m³/s give 0.3 kg/m³, and ab leaves 0.001 m³/s of outflow.
        const double c = 0.003 / 0.01;
        EXPECT_NEAR(n->getFrachtAb(3), c * ab * 0.05, 1e-15);
        // The return takes its own water at the full concentration plus 8/9 of what is held back:
        // 0.0024 + 0.000285 * 8/9 = 0.0026533. The withdrawal gets 0.0003 + 0.000285 / 9 =
        // 0.0003317 and the outflow 0.000015, which together are the 0.003 that came in.
        EXPECT_NEAR(n->pFrachtRueck[3], c * ab * 0.95 * 8.0 / 9.0 + c * 0.008, 1e-15);
        EXPECT_NEAR(n->pFrachtAbzug[3], c * ab * 0.95 / 9.0 + c * 0.001, 1e-15);
        if (klaer) {
            CZustandASM1* fab = n->pZustandFrachtAb();
            // The particulate XS is cut to 5 % in the outflow, 0.2 * 0.001 * 0.05 = 0.00001, while
            // the dissolved SS in the next check keeps its full share of 0.0001.
            EXPECT_NEAR(fab->XS, 0.002 / 0.01 * ab * 0.05, 1e-15);
            EXPECT_NEAR(fab->SS, 0.001 / 0.01 * ab, 1e-15) << "solubles pass";
            const double summe = fab->GetSummeCSBTotal() + n->pZustandFrachtRueck()->GetSummeCSBTotal() +
                                 n->pZustandFrachtAbzug()->GetSummeCSBTotal();
            EXPECT_NEAR(summe, z.GetSummeCSBTotal(), 1e-15) << "nothing is lost";
            EXPECT_GT(bb->pZustandFrachtZu()->XS, 0.0) << "the return target gets the sludge";
            EXPECT_NEAR(bb->getFrachtZu(3), n->pFrachtRueck[3], 1e-15);
        } else {
            // With bKlaer off the target receives the whole 0.003 although getFrachtAb(3) reports
            // 0.000015, so the two must not be taken for the same quantity.
            EXPECT_NEAR(m->pNirvana->getFrachtZu(3), 0.003, 1e-15) << "downstream sees the inflow";
        }
    }
}

TEST_F(TreatmentNachklaer, ControlledWithdrawalStaysWithinTheInflow)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
    n->setZiel(m->pNirvana);
    n->iAbzugTyp = 1;
    n->InitSimulation();
    // The inflow's solids below the set point: the controller pulls hard, the bound holds.
    n->cRegelParameter.fWert[3] = 1000.0;
    n->setQzu(0.01);
    n->Abfluss();
    // An exact comparison is possible because the withdrawal is set to the bound itself. It takes
    // the whole inflow here, and the next two checks make sure that return flow and outflow do not
    // turn negative for it.
    EXPECT_EQ(n->getQabzug(), 0.01);
    EXPECT_GE(n->getQrueck(), 0.0);
    EXPECT_GE(n->getQab(), 0.0);
    // At the set point only the integral acts.
    n->cRegelParameter.fWert[3] = 0.05649718;
    // The integral carries over from step to step, so what the first step left in it would still
    // drive a withdrawal here.
    n->fRegelIntegral = 0.0;
    // Clearing has to come before XI is set, or it would wipe the value again.
    n->pZustandZu()->LoescheErgebnisse();
    n->pZustandZu()->XI = 3.5 / 1.1;
    // The inflow is large so that the bound cannot be the reason for a withdrawal of zero; it has
    // to come from the controller.
    n->setQzu(1.0);
    n->Abfluss();
    EXPECT_EQ(n->getQabzug(), 0.0);
}

TEST_F(TreatmentNachklaer, StartsWithItsSludge)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    TW(*m, {600, 60, 10, 200});
    auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
    // LoescheErgebnisse alone fills the starting state, without InitSimulation. The temperature is
    // 20 even though the dry-weather set above has 12, so the basin does not take it from there.
    n->LoescheErgebnisse();
    const CZustandASM1* z = n->pZustandAlt();
    EXPECT_EQ(z->XI, 5.0);
    EXPECT_EQ(z->XBH, 2.0);
    EXPECT_EQ(z->SALK, 7.0);
    EXPECT_EQ(z->SO, 0.0);
    EXPECT_EQ(n->fTempAlt, 20.0);
    // The current state is filled as well as the old one.
    EXPECT_EQ(n->pZustand()->XP, 0.5);
}

TEST_F(TreatmentNachklaer, ArchiveFieldsComeByTheirThresholds)
{
    auto m = Modell();
    auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
    n->fOberflaeche = 250.0;
    n->fTiefe = 4.0;
    // This and the following fields depend on the version. Their values differ from the defaults,
    // so a field that was read can be told from one that was left alone.
    n->iAbzugTyp = 1;
    n->fEtaKonst = 0.07;
    n->cRegelParameter.fWert[4] = 4.2;
    n->bKLEtaAuto = 0;
    const double x[2] = {0.0, 2.0}, y[2] = {0.1, 0.2};
    n->pKLEta->UebertrageFeld(2, x, y);
    // Each row gives what a record of version v brings back. At 3.419 all four are defaults, 3.42
    // adds iAbzugTyp and fEtaKonst, 3.421 the automatic flag with its curve, and 3.424 the set
    // point fWert[4].
    struct Fall {
        double v;
        int abzug;
        double eta, soll;
        int autom;
    } faelle[] = {
        {3.419, 0, 0.05, 3.5, 1},
        {3.42, 1, 0.07, 3.5, 1},
        {3.421, 1, 0.07, 3.5, 0},
        {3.424, 1, 0.07, 4.2, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        const std::vector<BYTE> b = Archiviere(*n, f.v);
        auto* c = new CNachklaerBecken(m.get(), UxString("C"));
        // Writing and reading use the same version, and LiesArchiv also checks that no byte is
        // left over. A threshold changed on one side alone would therefore show up here.
        LiesArchiv(*c, b, f.v);
        EXPECT_EQ(c->fOberflaeche, 250.0);
        EXPECT_EQ(c->fTiefe, 4.0);
        EXPECT_EQ(c->iAbzugTyp, f.abzug);
        EXPECT_EQ(c->fEtaKonst, f.eta);
        EXPECT_EQ(c->cRegelParameter.fWert[4], f.soll);
        EXPECT_EQ(c->bKLEtaAuto, f.autom);
        if (!f.autom) {
            EXPECT_EQ(c->pKLEta->AuswerteX(2.0), 0.2);
        }
    }
}

TEST_F(TreatmentNachklaer, StandaloneRecordIsFramed)
{
    auto m = Modell();
    auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
    n->Neu();
    n->fOberflaeche = 120.0;
    n->iAbzugTyp = 1;
    n->cRegelParameter.fWert[1] = 250.0;
    const std::string datei = (dir / "nkb.csv").string();
    {
        // The inner block closes the file before it is read back.
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        n->SetAusgabeKopf(1);
        n->SchreibeObjekt(out, 0);
        // The second record shows that the header is written once and that writing does not alter
        // the basin.
        n->SchreibeObjekt(out, 0);
    }
    const std::vector<std::string> zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 3u) << "header and one line per record";
    EXPECT_EQ(zeilen[0].rfind("REM_NKBECKEN;", 0), 0u);
    EXPECT_EQ(zeilen[1].rfind("NKBECKEN;NKB;", 0), 0u);
    EXPECT_EQ(zeilen[1], zeilen[2]);
    // A second model keeps the original NKB out of the lookup at the end.
    auto anderes = Modell();
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // The two calls pass the header, and reading the word after them takes the record type, so the
    // constructor starts at the name.
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    auto* c = new CNachklaerBecken(anderes.get(), in, 0, 5.0);
    EXPECT_EQ(c->getName(), "NKB");
    EXPECT_EQ(c->fOberflaeche, 120.0);
    EXPECT_EQ(c->iAbzugTyp, 1);
    EXPECT_EQ(c->cRegelParameter.fWert[1], 250.0);
    EXPECT_EQ(anderes->NachklaerBeckenListe->find(UxString("NKB")), c);
}

TEST_F(TreatmentNachklaer, ABasinDownstreamGetsTheClarifiedState)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    CTarveloObjekt::bKlaer = 1;
    auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
    auto* weiter = new CKlaerBecken(m.get(), UxString("W"));
    n->Zuordnen();
    n->KennlinienAufbauen();
    n->setZiel(weiter);
    // The limit is below the inflow, so 0.009 m³/s are left to flow out. A limit above 0.01 would
    // leave the next basin nothing.
    n->fQabzugMax = 0.001;
    n->InitSimulation();
    CZustandASM1 z;
    z.SS = 0.001, z.XS = 0.002;
    n->setQzu(0.01);
    n->setFracht(nullptr, 0.0, &z);
    n->Abfluss();
    EXPECT_NEAR(weiter->pZustandFrachtZu()->GetSummeCSBTotal(), n->pZustandFrachtAb()->GetSummeCSBTotal(), 1e-18);
    // Without this check the comparison above would also hold if both sums were zero.
    EXPECT_GT(weiter->pZustandFrachtZu()->SS, 0.0);
    EXPECT_NEAR(weiter->getFrachtZu(0), n->getFrachtAb(0), 1e-18);
}

TEST_F(TreatmentNachklaer, TableCellsFollowTheirColumns)
{
    // The switch is static and outlives the test, so it is put back at the end. The checks are
    // EXPECTs, which do not return early.
    const int vorher = CTarveloObjekt::bTovraKlaer;
    CTarveloObjekt::bTovraKlaer = 1;
    CNachklaerBecken::InitTabellen();
    auto m = Modell();
    auto* n = new CNachklaerBecken(m.get(), UxString("NKB"));
    n->Neu();
    n->setGKK(2500.5, 5600.25);
    n->InitSimulation();
    for (int s = 0; s < 2; ++s) {
        n->setQzu(0.02);
        n->Abfluss();
    }
    const std::string nb(m->cNichtBerechnet.c_str());
    EXPECT_EQ(n->GetTabellenText(1, 3), nb) << "no results before the run's end";
    n->SimEnde();
    const auto zahl = [](const char* format, double w) { return std::string(platform::FormatDouble(format, w)); };
    // The sums are expected times fWBFaktor, the balance error without it. No target is set in
    // this test, yet the target column must name the model's sink.
    const struct {
        int tabelle, spalte;
        std::string text;
    } zellen[] = {
        {0, 0, "NKB"},
        {0, 1, std::string(m->pNirvana->getName().c_str())},
        {0, 2, zahl("%7.2lf", 2500.5)},
        {0, 3, zahl("%7.2lf", 5600.25)},
        {1, 0, "NKB"},
        {1, 3, zahl("%7.2lf", n->getSumZulauf() * m->fWBFaktor)},
        {1, 4, zahl("%7.2lf", n->getSumAblauf() * m->fWBFaktor)},
        {1, 5, zahl("%7.2lf", 20.0)},
        {1, 7, zahl("%7.2lf", n->getFehlerAbs())},
    };
    for (const auto& z : zellen) {
        SCOPED_TRACE(std::to_string(z.tabelle) + "/" + std::to_string(z.spalte));
        EXPECT_EQ(std::string(n->GetTabellenText(z.tabelle, z.spalte).c_str()), z.text);
    }
    EXPECT_GT(n->getSumZulauf(), 0.0);
    CTarveloObjekt::bTovraKlaer = vorher;
}

} // namespace
