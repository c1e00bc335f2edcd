// The swale-trench element: the owned swale's name and links, the step through swale and
// trench, the bedding layer and its hints, the series design, matching dimensions, the CSV
// line, archives and the water-balance type.
#include "MuldeTestSupport.h"

#include "base/UxCSV.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "platform/File.h"

#include <cmath>

namespace {

using InfiltrationMuldenRigolen = MuldeTest;

// Records the trench design it is asked for instead of running it.
class CTestMRE : public CMuldenRigolenElement {
public:
    CTestMRE(CTarveloObjekt* model, const char* name) : CMuldenRigolenElement(model, UxString(name)) {}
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

std::vector<CObjektListe*> Listen(CTarveloObjekt& m)
{
    return {m.Objektliste, m.AbflussListe, m.BeckenListe, m.SickerBeckenListe, m.VerdunstSickerBeckenListe,
            m.MuldeListe, m.BodenSpeicherListe};
}

bool IrgendwoGelistet(CTarveloObjekt& m, const CObjekt* o)
{
    for (CObjektListe* l : Listen(m))
        if (InListe(l, o))
            return true;
    return false;
}

TEST_F(InfiltrationMuldenRigolen, SwaleNamedAfterTheElementAndOutsideTheLists)
{
    CMuldenRigolenElement e(&model, UxString("MR1"));
    ASSERT_NE(e.GetMulde(), nullptr);
    EXPECT_TRUE(InListe(model.MuldenRigolenElementListe, &e));
    EXPECT_TRUE(InListe(model.MRBasisListe, &e));
    EXPECT_EQ(e.GetMulde()->getName().Left(6), "MULDE_");
    EXPECT_FALSE(IrgendwoGelistet(model, e.GetMulde()));
    e.Neu();
    EXPECT_EQ(e.GetMulde()->getName(), "MR1_MULDE");
    EXPECT_EQ(e.GetMulde()->getNameZielQueb(), "MR1");
    EXPECT_EQ(e.GetMulde()->getZielQueb(), &e);
    EXPECT_EQ(e.GetMulde()->getAbfluss(), &e);

    UxString neu("MR2");
    e.setName(neu);
    EXPECT_EQ(e.getName(), "MR2");
    EXPECT_EQ(e.GetMulde()->getName(), "MR2_MULDE");
    EXPECT_EQ(e.GetMulde()->getNameZielQueb(), "MR2") << "the overflow target follows the rename";
    e.GetMulde()->setNameZielQueb(UxString("ANDERS"));
    UxString drei("MR3");
    e.setName(drei);
    EXPECT_EQ(e.GetMulde()->getNameZielQueb(), "ANDERS") << "a target the user set stays";

    e.Init2();
    EXPECT_EQ(e.GetMulde()->getNameZielQueb(), "MR3") << "host 6 wires the swale's overflow to the element";
    EXPECT_FALSE(IrgendwoGelistet(model, e.GetMulde()));
    for (double v : {e.getSumRegenBrutto(), e.getSumRegenNetto(), e.getSumVMuld(), e.getSumVBen(), e.getOberflaeche()})
        EXPECT_EQ(v, 0.0);
}

TEST_F(InfiltrationMuldenRigolen, StepRunsSwaleThenTrenchAndSurvivesLinkRemoval)
{
    CAbfluss gw(&model, UxString("GW"));
    CMuldenRigolenElement e(&model, UxString("MR1"));
    e.Neu();
    e.setNameZiel(UxString("GW"));
    e.Zuordnen();
    e.KennlinienAufbauen();
    e.InitSimulation();
    CMulde* m = e.GetMulde();
    const double dt = 300.0;
    CBodenSpeicher* b = m->GetBodenSpeicher();
    for (int i = 0; i < 24; ++i) {
        e.setQzu(0.02);
        e.Abfluss();
        // Whatever the swale (through its soil body) and its overflow passed on in this step
        // the trench has taken in the same step.
        EXPECT_NEAR(e.getSumZulauf(), b->getSumQab() + m->getSumUeberlauf(), 1e-9) << i;
    }
    EXPECT_NEAR(m->getSumZulauf(), 24 * 0.02 * dt, 1e-9) << "the element's inflow entered the swale";
    EXPECT_GT(e.getSumZulauf(), 0.0);
    EXPECT_DOUBLE_EQ(e.getQzu(), 0.0);

    // Deleting a linked element clears links only; the owned swale stays usable.
    e.LoescheVerbindungen();
    ASSERT_EQ(e.GetMulde(), m);
    e.Zuordnen();
    e.setQzu(0.001);
    EXPECT_NO_THROW(e.Abfluss());
    EXPECT_NO_THROW(e.getSumVerdunstung());
}

TEST_F(InfiltrationMuldenRigolen, BeddingLayerAndItsHints)
{
    CMuldenRigolenElement e(&model, UxString("MR1"));
    CMulde* m = e.GetMulde();
    CBodenSpeicher* b = m->GetBodenSpeicher();
    ASSERT_NE(b, nullptr);
    // Ground 100, swale 0.3 deep, soil 0.3, trench 1.0: the base at 98.4 leaves nothing.
    m->fGOK = 100.0;
    m->fTiefe = 0.3;
    b->fTiefe = 0.3;
    e.fTiefe = 1.0;
    e.fGOK = 100.0;
    for (auto [sohle, erwartet] : {std::pair{98.4 - 0.0004, 0.0}, std::pair{98.4 + 0.0009, 0.0},
                                   std::pair{98.45, -0.05}, std::pair{98.2, 0.2}}) {
        // The trench derives its base level from its cover.
        e.fUeberdeckung = e.fGOK - sohle - e.fTiefe;
        e.BerechneVolumenEtc();
        ASSERT_NEAR(e.fSohlhoehe, sohle, 1e-9);
        // BerechneVolumenEtc of the swale may settle the soil depth: compare with what it left.
        const double roh = m->fGOK - sohle - e.fTiefe - m->fTiefe - b->fTiefe;
        EXPECT_NEAR(e.fSauberkeitsschicht, std::fabs(roh) < 0.001 ? 0.0 : roh, 1e-12) << sohle;
        EXPECT_NEAR(e.fSauberkeitsschicht, erwartet, 1e-9) << sohle;
    }

    struct Fall {
        double dicke;
        int hinweise;
        double danach; // after answering "Ja"
    };
    for (const Fall& f : {Fall{-0.01, 1, 0.1}, Fall{0.0, 0, 0.0}, Fall{0.5, 0, 0.5}, Fall{0.51, 1, 0.1},
                          Fall{-0.2, 1, 0.1}}) {
        ui.ClearCalls();
        for (int i = 0; i < f.hinweise; ++i)
            ui.QueueHintBoxAnswer(IDOK, false, "Sauberkeitsschicht");
        e.fSauberkeitsschicht = f.dicke;
        EXPECT_EQ(e.CheckSauberkeitsschicht(0), 1);
        const auto boxen = ui.CallsOf(platform::UiCall::Kind::HintBox);
        EXPECT_EQ(static_cast<int>(boxen.size()), f.hinweise) << f.dicke;
        if (!boxen.empty()) {
            EXPECT_NE(std::string(boxen[0].text.c_str()).find("MR1"), std::string::npos);
        }
        EXPECT_DOUBLE_EQ(e.fSauberkeitsschicht, f.danach) << f.dicke;
    }
    // "Nein" keeps the value; "don't show again" silences the next element.
    ui.ClearCalls();
    ui.QueueHintBoxAnswer(IDCANCEL, true);
    e.fSauberkeitsschicht = -0.3;
    e.CheckSauberkeitsschicht(0);
    EXPECT_DOUBLE_EQ(e.fSauberkeitsschicht, -0.3);
    EXPECT_EQ(model.bPlanungshinweise, 0);
    e.CheckSauberkeitsschicht(0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::HintBox).size(), 1u);
}

TEST_F(InfiltrationMuldenRigolen, SeriesDesign)
{
    {
        // A swale design that finds no prism skips the trench.
        model.pBemessungsregen = nullptr;
        CTestMRE e(&model, "MR1");
        e.fVolumenBem = 12.0;
        e.Vordimensionierung();
        EXPECT_TRUE(e.aufrufe.empty());
        EXPECT_DOUBLE_EQ(e.fVolumenErf, 12.0);
        e.fVolumenBem = -1.0;
        e.Vordimensionierung();
        EXPECT_DOUBLE_EQ(e.fVolumenErf, 0.0);
        model.pBemessungsregen = regen;
    }
    CTestMRE e(&model, "MR1");
    e.Neu();
    e.Vordimensionierung();
    const double prisma = e.GetMulde()->fPrismaVolumen;
    ASSERT_GT(prisma, 0.0);
    ASSERT_EQ(e.aufrufe.size(), 1u);
    EXPECT_DOUBLE_EQ(e.aufrufe[0], prisma) << "the trench holds what the swale's prism does not";
    EXPECT_DOUBLE_EQ(e.fVolumenErf, 30.0);

    e.bFehler = true;
    e.fErgebnis = 7.0;
    EXPECT_THROW(e.Vordimensionierung(), CFehler);
    EXPECT_DOUBLE_EQ(e.fVolumenErf, 7.0) << "a failed trench design still sets the required volume";
}

TEST_F(InfiltrationMuldenRigolen, ATrenchWhoseShaftFillsTheFirstTrialLengthTakesWhatTheSwaleLeaves)
{
    CMuldenRigolenElement e(&model, UxString("MR1"));
    e.Neu();
    SchachtUeberZehnMeter(e);
    ASSERT_EQ(e.BerechneErsatzSpeicherkoeffizient(10.0), 0.0);
    UxString hinweis8463(8463u);
    hinweis8463.Replace("%1", e.getName());
    try {
        e.Vordimensionierung();
    } catch (CFehler& f) {
        EXPECT_NE(f.getText(), hinweis8463);
    }
    const double prisma = e.GetMulde()->fPrismaVolumen;
    ASSERT_GT(prisma, 0.0);
    EXPECT_GT(e.fVolumenBem, 0.0);
    EXPECT_DOUBLE_EQ(e.fVolumenErf, e.fVolumenBem);
    // The model's design rain is of the statistics kind: durations up to 720 minutes.
    PruefeDiagramm(e, prisma, 720.0, 78);
}

TEST_F(InfiltrationMuldenRigolen, MatchingDimensions)
{
    CMuldenRigolenElement e(&model, UxString("MR1"));
    CMulde* m = e.GetMulde();
    m->fTiefe = 0.3;
    m->fNeigung = 2.0;
    e.fLaenge = 20.0;
    e.fBreite = 1.0;
    e.AbmessungenAnpassen(8450);
    EXPECT_DOUBLE_EQ(m->fSohlLaenge, 20.0);
    EXPECT_DOUBLE_EQ(m->fSohlBreite, 1.0);
    EXPECT_DOUBLE_EQ(m->fLaenge, 21.2);
    EXPECT_DOUBLE_EQ(m->fBreite, 2.2);
    m->fSohlLaenge = 15.0;
    m->fSohlBreite = 3.0;
    e.AbmessungenAnpassen(0);
    e.AbmessungenAnpassen(8452);
    EXPECT_DOUBLE_EQ(e.fLaenge, 20.0) << "other codes change nothing";
    EXPECT_DOUBLE_EQ(m->fLaenge, 21.2);
    e.AbmessungenAnpassen(8440);
    EXPECT_DOUBLE_EQ(e.fLaenge, 15.0);
    EXPECT_DOUBLE_EQ(e.fBreite, 3.0);
}

TEST_F(InfiltrationMuldenRigolen, TakeOffReadsTheSwaleAboveTheTrench)
{
    CMuldenRigolenElement e(&model, UxString("MR1"));
    CMulde* m = e.GetMulde();
    m->fLaenge = 21.2;
    m->fBreite = 2.2;
    m->fTiefe = 0.3;
    ASSERT_NE(m->GetBodenSpeicher(), nullptr);
    m->GetBodenSpeicher()->fTiefe = 0.25;
    e.fSauberkeitsschicht = 0.1;
    SMassenElement daten;
    static_cast<CMassenQuelle&>(e).GetMassenDaten(daten);
    EXPECT_TRUE(daten.mulde);
    EXPECT_DOUBLE_EQ(daten.L, e.fLaenge) << "the trench's own quantities come first";
    EXPECT_DOUBLE_EQ(daten.Lm, 21.2);
    EXPECT_DOUBLE_EQ(daten.Wm, 2.2);
    EXPECT_DOUBLE_EQ(daten.Dm, 0.3);
    EXPECT_DOUBLE_EQ(daten.Db, 0.25);
    EXPECT_DOUBLE_EQ(daten.bed, 0.1);
}

TEST_F(InfiltrationMuldenRigolen, CsvLineRoundTrip)
{
    const std::string datei = (dir / "mr.csv").string();
    CMuldenRigolenElement a(&model, UxString("MR1"));
    a.Neu();
    a.fLaenge = 17.0;
    a.GetMulde()->fNeigung = 3.0;
    a.GetMulde()->fSohlLaenge = 11.0;
    a.GetMulde()->GetBodenSpeicher()->fNFK = 0.22;
    CMuldenRigolenElement::bAusgabeKopf = 1;
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(Felder(zeilen[0]).size(), Felder(zeilen[1]).size());
    const auto felder = Felder(zeilen[1]);
    EXPECT_NE(felder[0].find("ROZOVAVE"), std::string::npos);
    EXPECT_NE(felder[1].find("MR1"), std::string::npos);
    EXPECT_EQ(zeilen[1].find("ROZOVAVE", 10), std::string::npos) << "the keyword once";

    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    UxString kennung;
    in >> kennung;
    in.nextline();
    in >> kennung;
    CMuldenRigolenElement c(&model, in, 0, 3.761);
    EXPECT_EQ(ui.Calls().size(), 0u);
    EXPECT_EQ(c.getName(), "MR1");
    EXPECT_DOUBLE_EQ(c.fLaenge, 17.0);
    ASSERT_NE(c.GetMulde(), nullptr);
    EXPECT_EQ(c.GetMulde()->getName(), "MR1_MULDE") << "the swale takes the name of its part of the line";
    EXPECT_DOUBLE_EQ(c.GetMulde()->fNeigung, 3.0);
    EXPECT_DOUBLE_EQ(c.GetMulde()->fSohlLaenge, 11.0);
    EXPECT_DOUBLE_EQ(c.GetMulde()->GetBodenSpeicher()->fNFK, 0.22);
    EXPECT_FALSE(IrgendwoGelistet(model, c.GetMulde()));
}

std::vector<BYTE> Archiviere(CMuldenRigolenElement& e, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        e.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

TEST_F(InfiltrationMuldenRigolen, ArchivesAndTheType)
{
    model.iAnzStoffe = 0;
    CBecken::iAnzStoffeDatei = 0;
    CMuldenRigolenElement a(&model, UxString("MR1"));
    a.Neu();
    a.fLaenge = 17.0;
    a.fSpeicherKoeff = 0.33;
    a.fNBem = 0.5;
    a.GetMulde()->fNeigung = 3.0;
    a.SetMRTyp(2);
    struct Fall {
        double version;
        int typ;
    };
    for (const Fall& f : {Fall{3.302, 1}, Fall{3.303, 1}, Fall{3.756, 1}, Fall{3.757, 2}, Fall{3.761, 2}}) {
        const auto bytes = Archiviere(a, f.version);
        CMuldenRigolenElement b;
        CMemFile quelle(bytes);
        CArchive ar(&quelle, CArchive::load);
        b.Serialize(ar);
        EXPECT_EQ(quelle.GetPosition(), bytes.size()) << "read whole at " << f.version;
        EXPECT_EQ(b.getName(), "MR1") << f.version;
        EXPECT_DOUBLE_EQ(b.fLaenge, 17.0) << f.version;
        EXPECT_DOUBLE_EQ(b.fSpeicherKoeff, 0.33) << "trench values at " << f.version;
        EXPECT_DOUBLE_EQ(b.fNBem, 0.5);
        ASSERT_NE(b.GetMulde(), nullptr);
        EXPECT_DOUBLE_EQ(b.GetMulde()->fNeigung, 3.0);
        EXPECT_EQ(b.iMRTyp, f.typ) << f.version;
    }
    EXPECT_EQ(Archiviere(a, 3.757).size(), Archiviere(a, 3.756).size() + 4);
}

TEST_F(InfiltrationMuldenRigolen, TypeSetsTheWaterBalanceShares)
{
    CMuldenRigolenElement e(&model, UxString("MR1"));
    EXPECT_EQ(e.iMRTyp, 1);
    struct Fall {
        int typ;
        double qab, verd, vers;
    };
    for (const Fall& f : {Fall{0, 0, 7, 93}, Fall{1, 36, 7, 57}, Fall{2, 93, 7, 0}}) {
        e.SetMRTyp(f.typ);
        EXPECT_EQ(e.iMRTyp, f.typ);
        EXPECT_DOUBLE_EQ(e.getProzQab(), f.qab) << f.typ;
        EXPECT_DOUBLE_EQ(e.getProzVerd(), f.verd);
        EXPECT_DOUBLE_EQ(e.getProzVers(), f.vers);
    }
    CMuldenRigolenElement kopie(&model, &e);
    EXPECT_EQ(kopie.iMRTyp, 2);
    ASSERT_NE(kopie.GetMulde(), nullptr);
    EXPECT_NE(kopie.GetMulde(), e.GetMulde()) << "a copy owns its own swale";
    CMulde fremd(&model, UxString("M"));
    e.fLaenge = 9.0;
    e.Kopiere(&fremd);
    EXPECT_DOUBLE_EQ(e.fLaenge, 9.0) << "another class changes nothing";
}

TEST_F(InfiltrationMuldenRigolen, WaterBalanceTablesAndDatabaseOfTheDesignHost)
{
    CMuldenRigolenElement::InitTabellen();
    CListenInfo* info = CMuldenRigolenElement::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 3);
    CMuldenRigolenElement e(&model, UxString("MR1"));
    EXPECT_EQ(e.GetTabellenTyp(0), 12);
    EXPECT_EQ(e.GetTabellenTyp(2), 14);
    EXPECT_EQ(e.GetTabellenTyp(3), -1);
    e.setNameZiel(UxString("GW"));
    e.setFlaecheRekursiv(0.1);
    e.setQzuWB(500.0);
    EXPECT_EQ(e.GetTabellenText(0, 0), "MR1");
    EXPECT_EQ(e.GetTabellenText(0, 2), "    1000.0");
    EXPECT_EQ(e.GetTabellenText(2, 5), "      57.0") << "infiltration share of the system type";
    EXPECT_EQ(e.SetTabellenText(UxString("X"), 0, 0), 0);

    CDBFeldListe liste(2852, 45);
    CMuldenRigolenElement::ErzeugeDBFelder(&liste);
    CDBFeldListe abfluss(2802, 39);
    CAbfluss::ErzeugeDBFelder(&abfluss);
    EXPECT_EQ(liste.GetCount(), abfluss.GetCount()) << "host 6: the flow element's record alone";
}

TEST_F(InfiltrationMuldenRigolen, CheckWithoutSwale)
{
    CAbfluss gw(&model, UxString("GW"));
    const std::string datei = (dir / "z.csv").string();
    {
        std::ofstream out(datei, std::ios::binary);
        out << "\"MR_Z\";\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    CMRBasisElement z(&model, in, 1, 3.761);
    ASSERT_EQ(z.GetMulde(), nullptr) << "a ZUZER record gives no swale";
    UxString name("MR_Z");
    z.CAbfluss::setName(name);
    CMuldenRigolenElement e(&model, UxString("MR1"));
    e.Neu();
    for (CMRBasisElement* x : {static_cast<CMRBasisElement*>(&e), &z}) {
        x->setNameZiel(UxString("GW"));
        x->setNameZielDrossel(UxString("GW"));
        x->setNameZielQueb(UxString("GW"));
        x->CRigoleBasis::Zuordnen();
        x->setZiel(&gw);
        x->setZielDrossel(&gw);
        x->setZielQueb(&gw);
        x->CRigoleBasis::KennlinienAufbauen();
    }
    model.bPlanungshinweise = 0;
    std::string ohne;
    try {
        z.CheckData(0);
    } catch (CFehler& f) {
        ohne = f.getText().c_str();
    }
    EXPECT_NE(ohne.find("keine Mulde"), std::string::npos) << ohne;
    EXPECT_NE(ohne.find("MR_Z"), std::string::npos);
    // The same set-up with a swale passes the trench's checks and the swale's.
    e.GetMulde()->Zuordnen();
    try {
        e.CheckData(0);
    } catch (CFehler& f) {
        EXPECT_EQ(std::string(f.getText().c_str()).find("keine Mulde"), std::string::npos);
    }
}

} // namespace

// The other design hosts show swale and trench in six tables; the swale's columns are the
// owned swale's values, the designs' results wait for the design.
TEST_F(InfiltrationMuldenRigolen, SixTablesOfTheOtherDesignHosts)
{
    CTarveloObjekt::InitTabellen();
    iCallingProgramm_g = 3;
    CTarveloObjekt::InitTabellen();
    CListenInfo* info = CMuldenRigolenElement::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 6);
    const std::pair<int, const char*> titel[] = {{10, "Muldenabmessungen"},     {9, "Rigolenabmessungen"},
                                                 {10, "Versickerung"},          {10, "Versickerrohr"},
                                                 {9, "Muldendimensionierung"}, {9, "Rigolendimensionierung"}};
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(info->GetTabellenInfo(t)->GetName().str(), titel[t].second) << t;
        EXPECT_EQ(info->GetTabellenInfo(t)->GetSpalten(), titel[t].first) << t;
    }

    CMuldenRigolenElement e(&model, UxString("MR1"));
    e.Neu();
    CMulde* m = e.GetMulde();
    ASSERT_NE(m, nullptr);
    const int typen[] = {0, 1, 2, 3, 5, 6, -1};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(e.GetTabellenTyp(t), typen[t]) << t;
    m->fLaenge = 12.5;
    m->fNeigung = 2.0;
    e.fLaenge = 20.0;
    e.iDN = 150;
    e.fGebietsDrossel = 0.002;
    e.setFlaecheRed(0.25);
    EXPECT_EQ(e.GetTabellenText(0, 0), "MR1");
    EXPECT_EQ(Getrimmt(e.GetTabellenText(0, 1)), "12.50") << "the swale's length";
    EXPECT_EQ(Getrimmt(e.GetTabellenText(0, 5)), "2.0");
    EXPECT_EQ(Getrimmt(e.GetTabellenText(1, 1)), "20.00") << "the trench's length";
    EXPECT_EQ(Getrimmt(e.GetTabellenText(3, 1)), "150");
    EXPECT_EQ(Getrimmt(e.GetTabellenText(3, 8)), "2.00") << "l/(s ha)";
    EXPECT_EQ(Getrimmt(e.GetTabellenText(4, 2)), "2500");
    e.bVordimGueltig = 0;
    EXPECT_EQ(Getrimmt(e.GetTabellenText(4, 5)), Getrimmt(model.cNichtBerechnet));
    EXPECT_EQ(Getrimmt(e.GetTabellenText(5, 8)), Getrimmt(model.cNichtBerechnet));
    e.bVordimGueltig = 1;
    e.fVolumenBem = 7.5;
    m->fVolumenBem = 3.25;
    EXPECT_EQ(Getrimmt(e.GetTabellenText(4, 5)), "3.25") << "the swale's design";
    EXPECT_EQ(Getrimmt(e.GetTabellenText(5, 5)), "7.50") << "the trench's design";
    EXPECT_EQ(Getrimmt(e.GetTabellenText(6, 1)), "");
    EXPECT_EQ(e.SetTabellenText(UxString("9"), 0, 1), 0);
    EXPECT_EQ(e.GetIcon(), 9322u);
    EXPECT_NE(static_cast<const void*>(e.GetBitmapEinzel()), nullptr);

    // The simulation hosts name ten tables.
    iCallingProgramm_g = 2;
    CTarveloObjekt::InitTabellen();
    ASSERT_NE(CMuldenRigolenElement::pListenInfo, nullptr);
    EXPECT_EQ(CMuldenRigolenElement::pListenInfo->GetAnzahlTabellen(), 10);
    EXPECT_EQ(e.GetEinzelAnzeige(9), 1);

    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
}
