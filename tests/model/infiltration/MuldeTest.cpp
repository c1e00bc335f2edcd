// The swale: defaults and geometry, curves, the soil storage it owns in every case, copies,
// the step through the soil body and the checks.
#include "MuldeTestSupport.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"

#include <cmath>

namespace {

using InfiltrationMulde = MuldeTest;

std::vector<CObjektListe*> Listen(CTarveloObjekt& m)
{
    return {m.Objektliste, m.AbflussListe, m.BeckenListe, m.SickerBeckenListe, m.VerdunstSickerBeckenListe,
            m.BodenSpeicherListe, m.MuldeListe, m.FlaecheListe};
}

bool InIrgendeinerListe(CTarveloObjekt& m, const CObjekt* o)
{
    for (CObjektListe* l : Listen(m))
        if (InListe(l, o))
            return true;
    return false;
}

TEST_F(InfiltrationMulde, NewSwaleDefaultsAndGeometry)
{
    CMulde m(&model, UxString("M1"));
    EXPECT_DOUBLE_EQ(m.fLaenge, 10.0);
    EXPECT_DOUBLE_EQ(m.fBreite, 2.0);
    EXPECT_DOUBLE_EQ(m.fTiefe, 0.3);
    EXPECT_DOUBLE_EQ(m.fUeberlaufhoehe, 0.3);
    EXPECT_DOUBLE_EQ(m.fNeigung, 2.0);
    EXPECT_DOUBLE_EQ(m.getKfWert(), 1e-5);
    EXPECT_EQ(m.sNameBodenKlasse, "Mutterboden");
    EXPECT_DOUBLE_EQ(m.fNBem, 1.0);
    EXPECT_DOUBLE_EQ(m.getProzQab(), 0.0);
    EXPECT_DOUBLE_EQ(m.getProzVerd(), 14.0);
    EXPECT_DOUBLE_EQ(m.getProzVers(), 86.0);
    EXPECT_EQ(m.isTypeOf(), TYP_MULDE);
    EXPECT_DOUBLE_EQ(m.fPrismaVolumen, 0.0) << "the swale-trench design reads it before any design";

    EXPECT_NEAR(m.fSohlLaenge, 8.8, 1e-12);
    EXPECT_NEAR(m.fSohlBreite, 0.8, 1e-12);
    EXPECT_NEAR(m.fSohlFlaeche, 7.04, 1e-12);
    EXPECT_DOUBLE_EQ(m.fBeckenFlaeche, 20.0);
    EXPECT_NEAR(m.fAusbauVolumen, 3.984, 1e-12);
    EXPECT_DOUBLE_EQ(m.fAusbauVolumen, fPrismatoidVolumen(10, 2, 0.3, 2));
    EXPECT_NEAR(m.fSpeicherVolumen, 3.984, 1e-12);
    EXPECT_NEAR(m.fSickerFlaeche, 20.0, 1e-12);
    EXPECT_NEAR(m.fSickerRate, 1e-4, 1e-16);

    m.KennlinienAufbauen();
    EXPECT_NEAR(m.getKennlinieVolumen()->AuswerteX(0.3), 3.984, 1e-12);
    EXPECT_EQ(m.getKennlinieVolumen()->getAnzahlKennlPunkte(), 10);
    EXPECT_NEAR(m.getKennlinieSicker()->AuswerteX(0.3), 20.0, 1e-12);
    EXPECT_NEAR(m.getKennlinieSicker()->AuswerteX(0.6), 20.0, 1e-12) << "constant above the top";
    EXPECT_NEAR(m.getKennlinieQab()->AuswerteX(0.3), 1e-4, 1e-16);

    CBodenSpeicher* b = m.GetBodenSpeicher();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getName(), "BS_M1") << "renamed when the curves are built";
    EXPECT_NEAR(b->fSickerFlaeche, 20.0, 1e-12);
    EXPECT_DOUBLE_EQ(b->getKFWert(), 1e-5);
    EXPECT_FALSE(InIrgendeinerListe(model, b));
    EXPECT_TRUE(InListe(model.MuldeListe, &m));
    EXPECT_TRUE(InListe(model.BeckenListe, &m));
}

TEST_F(InfiltrationMulde, SoilStorageNamedAfterTheSwaleAndOutsideTheLists)
{
    CMulde m(&model, UxString("M1"));
    EXPECT_EQ(m.GetBodenSpeicher()->getName(), "BS_M_M1");
    EXPECT_EQ(m.GetEigeneFlaeche(), nullptr);
    m.Init2();
    EXPECT_FALSE(InIrgendeinerListe(model, m.GetBodenSpeicher()));
    // Entering the swale (as the file readers do) leaves its soil storage out of the lists:
    // the model would delete and write it a second time.
    m.LoescheAusListe();
    EXPECT_FALSE(InListe(model.MuldeListe, &m));
    m.EinfuegeInListe(&model);
    EXPECT_TRUE(InListe(model.MuldeListe, &m));
    EXPECT_FALSE(InIrgendeinerListe(model, m.GetBodenSpeicher()));
    EXPECT_EQ(m.GetBodenSpeicher()->GetTarveloObjekt(), &model);
    m.Init2();
    EXPECT_FALSE(InIrgendeinerListe(model, m.GetBodenSpeicher()));
}

TEST_F(InfiltrationMulde, OverflowCurveAndDesignMaximum)
{
    CMulde m(&model, UxString("M1"));
    struct Fall {
        double ared, q;
    };
    for (const Fall& f : {Fall{0.0, 0.02}, Fall{0.5, 0.5}}) {
        m.setFlaecheRed(f.ared);
        m.KennlinienAufbauen();
        EXPECT_DOUBLE_EQ(m.fMaxQuebBem, f.q) << f.ared;
        const CKennlinie* k = m.getKennlinieQueb();
        ASSERT_EQ(k->getAnzahlKennlPunkte(), 4);
        const double x[] = {0.0, 0.3, 0.4, 0.7};
        const double y[] = {0.0, 0.0, f.q, f.q};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(k->getXWert(i), x[i], 1e-12);
            EXPECT_DOUBLE_EQ(k->getYWert(i), y[i]);
        }
    }
    // A sill below the top: the overflow rises from the sill to the top.
    m.fUeberlaufhoehe = 0.2;
    m.KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(m.getKennlinieQueb()->getXWert(1), 0.2);
    EXPECT_DOUBLE_EQ(m.getKennlinieQueb()->getXWert(2), 0.3);
    m.bMaxQuebAuto = 0;
    m.fMaxQuebBem = 0.123;
    m.setFlaecheRed(2.0);
    EXPECT_DOUBLE_EQ(m.BerechneMaxUeberlauf(), 0.123) << "a value the user entered stays";
}

TEST_F(InfiltrationMulde, CopyHasItsOwnSoilStorageAndNoSurface)
{
    CMulde a(&model, UxString("A"));
    a.fNeigung = 3.0;
    a.fLaenge = 12.0;
    a.GetBodenSpeicher()->fNFK = 0.27;
    a.GetBodenSpeicher()->fTiefe = 0.45;
    CMulde b(&model, &a);
    EXPECT_DOUBLE_EQ(b.fNeigung, 3.0);
    EXPECT_DOUBLE_EQ(b.fLaenge, 12.0);
    ASSERT_NE(b.GetBodenSpeicher(), nullptr);
    EXPECT_NE(b.GetBodenSpeicher(), a.GetBodenSpeicher());
    EXPECT_DOUBLE_EQ(b.GetBodenSpeicher()->fNFK, 0.27);
    EXPECT_DOUBLE_EQ(b.GetBodenSpeicher()->fTiefe, 0.45);
    EXPECT_EQ(b.GetEigeneFlaeche(), nullptr);
    EXPECT_FALSE(InIrgendeinerListe(model, b.GetBodenSpeicher()));

    CMulde c(&model, UxString("C"));
    c.Kopiere(&a);
    EXPECT_DOUBLE_EQ(c.fNeigung, 3.0);
    EXPECT_DOUBLE_EQ(c.GetBodenSpeicher()->fNFK, 0.27);
    CTestBecken fremd(&model, "X");
    fremd.fLaenge = 99.0;
    c.Kopiere(&fremd);
    EXPECT_DOUBLE_EQ(c.fLaenge, 12.0) << "another class copies nothing";
}

TEST_F(InfiltrationMulde, StepHandsTheInfiltrationToTheSoilBodyAtOnce)
{
    CAbfluss gw(&model, UxString("GW"));
    CAbfluss ueb(&model, UxString("UEB"));
    CMulde m(&model, UxString("M1"));
    m.setNameZiel(UxString("GW"));
    m.setNameZielQueb(UxString("UEB"));
    m.Zuordnen();
    m.KennlinienAufbauen();
    m.InitSimulation();
    CBodenSpeicher* b = m.GetBodenSpeicher();
    EXPECT_EQ(b->getNameZiel(), "GW");
    EXPECT_EQ(b->getNameZielQueb(), "GW");
    EXPECT_EQ(b->getAbfluss(), &gw);

    double zuGW = 0.0;
    for (int i = 0; i < 12; ++i) {
        m.setQzu(0.0005);
        m.Abfluss();
        zuGW += gw.getQzu();
        // The soil body stepped inside the swale's step: its seepage reached the target.
        EXPECT_DOUBLE_EQ(gw.getQzu(), b->getQab()) << i;
        gw.setQzu(-gw.getQzu());
    }
    const double dt = 300.0;
    EXPECT_GT(m.CSickerBecken::getSumSicker(), 0.0) << "the swale infiltrated";
    EXPECT_NEAR(b->getSumZulauf(), m.CSickerBecken::getSumSicker(), 1e-12)
        << "what left the swale entered the soil body in the same steps";
    EXPECT_DOUBLE_EQ(m.getSumSicker(), b->getSumQab()) << "seepage is what left the soil body";
    EXPECT_NEAR(m.getSumSicker(), zuGW * dt, 1e-9);
    EXPECT_DOUBLE_EQ(ueb.getQzu(), 0.0) << "no overflow below the sill";
    EXPECT_DOUBLE_EQ(m.getSumUeberlauf(), 0.0);

    m.setQzu(0.05);
    m.Abfluss();
    EXPECT_GT(m.getQueb(), 0.0);
    EXPECT_DOUBLE_EQ(ueb.getQzu(), m.getQueb()) << "the overflow goes to its own target";
    EXPECT_DOUBLE_EQ(m.getSumUeberlauf(), m.getQueb() * dt);
}

TEST_F(InfiltrationMulde, EveryConstructorGivesASoilStorage)
{
    const std::string datei = (dir / "m.csv").string();
    {
        std::ofstream out(datei, std::ios::binary);
        out << "\"M_Z\";\r\n";
        out << "\"M_K\";\"\";10;\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    CMulde zuzer(&model, in, 1, 3.761);
    EXPECT_EQ(zuzer.getName(), "M_Z");
    in.nextline();
    // The record breaks inside the basin's fields: every level reports its own failure.
    for (int i = 0; i < 8; ++i)
        ui.QueueMessageBoxAnswer(IDOK);
    CMulde kaputt(&model, in, 0, 3.761);
    ui.ClearCalls();
    CMulde leer;
    for (CMulde* m : {&zuzer, &kaputt, &leer}) {
        ASSERT_NE(m->GetBodenSpeicher(), nullptr) << m->getName().c_str();
        EXPECT_FALSE(InIrgendeinerListe(model, m->GetBodenSpeicher()));
    }
    // What reached the soil storage without a presence test now runs.
    CAbfluss gw(&model, UxString("GW"));
    zuzer.setNameZiel(UxString("GW"));
    EXPECT_EQ(zuzer.GetBodenSpeicher()->getAbfluss(), &gw);
    zuzer.KennlinienAufbauen();
    zuzer.InitSimulation();
    zuzer.setQzu(0.001);
    zuzer.Abfluss();
    EXPECT_GT(zuzer.GetBodenSpeicher()->getSumZulauf(), 0.0);
}

TEST_F(InfiltrationMulde, ChecksOfTheDesignHost)
{
    CMulde m(&model, UxString("M1"));
    m.KennlinienAufbauen();
    CAbfluss gw(&model, UxString("GW"));
    m.setNameZiel(UxString("GW"));
    m.setNameZielQueb(UxString("GW"));
    m.Zuordnen();
    try {
        EXPECT_EQ(m.CheckData(0), 1) << "host 6: no own surface is needed";
    } catch (CFehler& e) {
        FAIL() << e.getText().c_str();
    }
}

} // namespace
