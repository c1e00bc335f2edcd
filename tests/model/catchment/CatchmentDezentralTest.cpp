// The decentralised parameter set: its own chain of facilities, their wiring by the flags,
// the step and the balance over a year; the decentralised catchment's links and records.
#include "../flow/FlowTestSupport.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/DezRWBGebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbflussDummy.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/BrauchwasserSpeicher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds a model with a step of 5 minutes to the flow fixture. The base SetUp runs first, and the
// step is set in minutes and in seconds, which have to agree.
class CatchmentDezentral : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
    }

    // Looks through the lists in which a facility of the chain could be registered, skipping those
    // the model does not have. False means that none of them holds the object.
    bool InEinerListe(CObjekt* o) const
    {
        for (CObjektListe* l : {model.Objektliste, model.AbflussListe, model.MuldeListe, model.RigoleListe,
                                model.RohrleitungListe, model.BrauchwasserSpeicherListe, model.TransportBasisListe})
            if (l && l->Contains(o))
                return true;
        return false;
    }

    CTarveloObjekt model;
};

TEST_F(CatchmentDezentral, DefaultChainIsSwaleThenTrench)
{
    // No flag is touched, so everything below describes a set as its constructor leaves it: swale
    // and trench in use, cistern and pipe present as objects but outside the chain.
    CAbflBildParamDezRWB s(&model, UxString("D1"));
    // The set is entered twice, as a decentralised one and among the impervious sets.
    EXPECT_TRUE(model.AbflBildParamDezentralListe->Contains(&s));
    EXPECT_TRUE(model.AbflBildParamUndurchListe->Contains(&s));
    EXPECT_EQ(s.isTypeOf(), TYP_ABP_DEZRWB);
    EXPECT_DOUBLE_EQ(s.EinFl, 0.01);
    EXPECT_EQ(s.getMulde()->getName(), "MULDE_D1");
    EXPECT_EQ(s.getRigole()->getName(), "RIGOLE_D1");
    EXPECT_EQ(s.getLeitung()->getName(), "LEITUNG_D1");
    EXPECT_EQ(s.getZisterne()->getName(), "BW_D1");
    EXPECT_EQ(s.getAuslass()->getName(), "AuslassDummy");
    // The parts are reached through their set alone. In the model's lists they would look like
    // facilities of their own.
    for (CObjekt* e : {static_cast<CObjekt*>(s.getMulde()), static_cast<CObjekt*>(s.getRigole()),
                       static_cast<CObjekt*>(s.getLeitung()), static_cast<CObjekt*>(s.getZisterne()),
                       static_cast<CObjekt*>(s.getZulauf()), static_cast<CObjekt*>(s.getGrundwasser()),
                       static_cast<CObjekt*>(s.getAuslass())})
        EXPECT_FALSE(InEinerListe(e)) << e->getName().c_str();
    EXPECT_FALSE(InEinerListe(s.getMulde()->GetBodenSpeicher()));

    // The links come into being here, from the flags; the constructor has only created and named
    // the parts.
    s.Zuordnen();
    EXPECT_EQ(s.getZulauf()->getAbfluss(), s.getMulde());
    EXPECT_EQ(s.getMulde()->getAbfluss(), s.getRigole());
    EXPECT_EQ(s.getMulde()->getNameNachUeber(), "RIGOLE_D1");
    // The trench has two ways out: getAbfluss leads to the groundwater, while the two target names
    // lead to the outlet, or to the pipe once that takes part.
    EXPECT_EQ(s.getRigole()->getAbfluss(), s.getGrundwasser());
    EXPECT_EQ(s.getRigole()->getNameNachUeber(), "AuslassDummy");
    EXPECT_EQ(s.getRigole()->getNameZielDrossel(), "AuslassDummy");
    EXPECT_EQ(s.getLeitung()->getAbfluss(), nullptr) << "the pipe takes no part";
    EXPECT_EQ(s.getAuslass()->getAbfluss(), nullptr);
}

TEST_F(CatchmentDezentral, FlagsDecideTheChain)
{
    CAbflBildParamDezRWB s(&model, UxString("D"));
    // With all four on, the water runs from Zulauf through cistern, swale, trench and pipe to the
    // outlet. The trench still keeps the groundwater as its Abfluss and names the pipe for its
    // other two targets.
    s.HasZT = s.HasMU = s.HasRL = s.HasLT = 1;
    s.Zuordnen();
    EXPECT_EQ(s.getZulauf()->getAbfluss(), s.getZisterne());
    EXPECT_EQ(s.getZisterne()->getAbfluss(), s.getMulde());
    EXPECT_EQ(s.getZisterne()->getNameNachUeber(), "MULDE_D");
    EXPECT_EQ(s.getMulde()->getAbfluss(), s.getRigole());
    EXPECT_EQ(s.getRigole()->getAbfluss(), s.getGrundwasser());
    EXPECT_EQ(s.getRigole()->getNameNachUeber(), "LEITUNG_D");
    EXPECT_EQ(s.getRigole()->getNameZielDrossel(), "LEITUNG_D");
    EXPECT_EQ(s.getLeitung()->getAbfluss(), s.getAuslass());

    // Nothing takes part: no target, no water at the outlet.
    s.HasZT = s.HasMU = s.HasRL = s.HasLT = 0;
    // The second call works on a chain that is already linked, so it also has to clear the old
    // link of Zulauf and not just set new ones.
    s.Zuordnen();
    EXPECT_EQ(s.getZulauf()->getAbfluss(), nullptr);
    s.InitSimulation();
    for (int i = 0; i < 20; ++i)
        s.AbflWirksNieder(2.0, 0.0, 1.0);
    // 40 mm of rain have fallen by now, yet net rain and seepage stay at 0 because no part takes
    // the water on.
    EXPECT_DOUBLE_EQ(s.getRegenNetto(), 0.0);
    s.SimEnde();
    EXPECT_DOUBLE_EQ(s.getSumRegenNetto(), 0.0);
    EXPECT_DOUBLE_EQ(s.getSumSicker(), 0.0);
}

TEST_F(CatchmentDezentral, AYearOfRainBalancesInMillimetres)
{
    CAbflBildParamDezRWB s(&model, UxString("D"));
    // Brings the pipe in between trench and outlet, so the run covers a longer chain than the
    // default one.
    s.HasLT = 1;
    s.EinFl = 0.05;
    s.Zuordnen();
    // Comes after Zuordnen, so that the run starts on the finished chain.
    s.InitSimulation();
    // A shower of an hour every fourth day, heavier every month, over a year of 5-minute steps.
    const int schritte = 365 * 288;
    double brutto = 0.0, netto = 0.0, sicker = 0.0;
    for (int i = 0; i < schritte; ++i) {
        const int tag = i / 288, stunde = (i % 288) / 12;
        double N = 0.0;
        // Hour 14 has 12 steps: 48 mm on days divisible by 32, otherwise 7.2 mm. With 12 heavy and
        // 80 light showers the year brings 1152 mm.
        if (tag % 4 == 0 && stunde == 14)
            N = tag % 32 == 0 ? 4.0 : 0.6;
        brutto += N;
        s.AbflWirksNieder(N, 0.0, 1.0);
        // Both sums are gathered outside the set, step by step, to be held against the totals it
        // keeps itself.
        netto += s.getRegenNetto();
        sicker += s.getVSicker();
    }
    s.SimEnde();
    EXPECT_NEAR(s.getSumRegenBrutto(), brutto, 1e-9);
    EXPECT_GT(sicker, 0.0);
    EXPECT_NEAR(s.getSumSicker(), sicker, 1e-6);
    EXPECT_NEAR(s.getSumRegenNetto(), netto, 1e-6);
    // Runoff and seepage must stay below the rain, as part of it is lost or still stored at the
    // end; the check after this one closes the balance with those parts.
    EXPECT_LT(s.getSumRegenNetto() + s.getSumSicker(), brutto);
    EXPECT_NEAR(s.getFehlerAbs(), 0.0, 1e-6 * brutto) << "what fell is what left, was lost or is kept";
}

TEST_F(CatchmentDezentral, CsvAndArchiveRoundTrips)
{
    CAbflBildParamDezRWB s(&model, UxString("D2"));
    s.EinFl = 0.2;
    // All three flags are set against their defaults, so a reader that skipped them would be
    // caught.
    s.HasZT = 1;
    s.HasLT = 1;
    s.HasMU = 0;
    s.setParameter(0.3, 0.7, 1.5, 0.4);
    const std::string datei = Datei("d.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        s.SchreibeObjektKopf(out, 0);
        s.SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.find("REM_"), std::string::npos);
    // rfind from position 0 only matches at the very start, so the record is the first thing in
    // the file and no header line precedes it.
    EXPECT_EQ(text.rfind("ABPDEZRW;D2;", 0), 0u);
    {
        // A separate model, so that the set read back does not meet the D2 still registered in the
        // first one.
        CTarveloObjekt anderes;
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        UxString wort;
        in >> wort;
        CAbflBildParamDezRWB g(&anderes, in, 0, 3.761);
        EXPECT_EQ(g.getName(), "D2");
        EXPECT_DOUBLE_EQ(g.EinFl, 0.2);
        EXPECT_EQ(g.HasZT, 1);
        EXPECT_EQ(g.HasMU, 0);
        EXPECT_EQ(g.HasLT, 1);
        EXPECT_DOUBLE_EQ(g.getPsiA(), 0.3);
        EXPECT_DOUBLE_EQ(g.getPsiE(), 0.7);
        // The parts take their names from the set's name as read, so this also shows that they
        // were named after the record was parsed.
        EXPECT_EQ(g.getMulde()->getName(), "MULDE_D2");
    }
    // The original line holds the name alone.
    Schreibe(datei, "ABPDEZRW;D3\r\n");
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        UxString wort;
        in >> wort;
        CAbflBildParamDezRWB g(&model, in, 0, 3.761);
        EXPECT_EQ(g.getName(), "D3");
        // With no fields after the name, the flags and EinFl keep the values of a new set.
        EXPECT_EQ(g.HasMU, 1);
        EXPECT_DOUBLE_EQ(g.EinFl, 0.01);
    }

    // The swale is switched off in this set, yet its length has to come through: the archive
    // carries the parts whatever the flags say.
    s.getMulde()->fLaenge = 12.5;
    const auto bytes = Archiviere(s, 3.761);
    CAbflBildParamDezRWB g;
    LiesArchiv(g, bytes, 3.761);
    EXPECT_EQ(g.getName(), "D2");
    EXPECT_DOUBLE_EQ(g.EinFl, 0.2);
    EXPECT_EQ(g.HasZT, 1);
    EXPECT_EQ(g.HasMU, 0);
    EXPECT_DOUBLE_EQ(g.getMulde()->fLaenge, 12.5);
    EXPECT_EQ(g.getMulde()->getName(), "MULDE_D2");
    // The set was read without a model and joins one only here; its parts must stay out of the
    // lists on this path too.
    g.EinfuegeInListe(&model);
    EXPECT_FALSE(InEinerListe(g.getMulde()));
    g.Zuordnen();
    EXPECT_EQ(g.getZisterne()->getAbfluss(), g.getRigole()) << "no swale: the cistern feeds the trench";
    EXPECT_EQ(g.getRigole()->getNameZielDrossel(), "LEITUNG_D2");
    // Takes the set out of the model's lists again before the local object ends.
    g.LoescheAusListe();
}

TEST_F(CatchmentDezentral, CatchmentLinksAndRecords)
{
    CAbflBildParamDezRWB satz(&model, UxString("P"));
    // Found later by its name "Z", which the records use for the target and for the second
    // element.
    auto* ziel = new CAbfluss(&model, UxString("Z"));
    CDezRWBGebiet g(&model, UxString("G"));
    EXPECT_TRUE(model.DezRWBGebietListe->Contains(&g));
    EXPECT_EQ(g.GetAnzahlEigeneFracht(), 0) << "no pollutants, no load array";
    const std::string datei = Datei("g.csv");
    // The lines start with the name, since the constructor expects the keyword to be gone already.
    // G1 has an unknown second element X and G2 an unknown set nix, so each record tests one link
    // that cannot be resolved.
    Schreibe(datei, "G1;Z;X;P;2.5;10;20\r\nG2;Z;Z;nix;0;0;0\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    CDezRWBGebiet a(&model, in, 0, 3.761);
    in.nextline();
    CDezRWBGebiet b(&model, in, 0, 3.761);
    // Reading stores names only; Zuordnen looks them up in the model. An unknown name leaves a
    // null link and raises no message box.
    a.Zuordnen();
    b.Zuordnen();
    EXPECT_EQ(a.getAbfluss(), ziel);
    EXPECT_EQ(a.getParameter(), &satz);
    EXPECT_EQ(a.getElement2(), nullptr);
    EXPECT_DOUBLE_EQ(a.getWert(), 2.5);
    EXPECT_EQ(b.getParameter(), nullptr) << "an unknown set leaves the link empty";
    EXPECT_EQ(b.getElement2(), ziel);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    EXPECT_EQ(a.GetTabellenText(0, 0), "G1");
    EXPECT_EQ(a.GetTabellenText(0, 3), "Unbekannt");

    // Its step does nothing: no water passes.
    a.setQzu(1.0);
    a.Abfluss();
    EXPECT_DOUBLE_EQ(ziel->getQzu(), 0.0);

    const std::string aus = Datei("g2.csv");
    {
        UxCSVOutput out(aus.c_str(), 0, 0, 0, 1, 0, '.');
        a.SchreibeObjektKopf(out, 0);
        a.SchreibeObjekt(out, 0);
    }
    // Unlike the input lines, the written record begins with its keyword and ends with a
    // separator, and whole numbers keep their decimal point. The unresolved X is written back as
    // read.
    EXPECT_EQ(Lies(aus), "GEBDEZRW;G1;Z;X;P;2.5;10.;20.;\r\n");

    // Our own archives keep the links; the original layout holds the flow element alone.
    const auto bytes = Archiviere(a, 3.761);
    CDezRWBGebiet r;
    LiesArchiv(r, bytes, 3.761);
    // r has no model to look anything up in, so the links are compared by name.
    EXPECT_EQ(r.getName(), "G1");
    EXPECT_EQ(r.getNameZiel(), "Z");
    EXPECT_EQ(r.getNameParameter(), "P");
    EXPECT_EQ(r.getNameElement2(), "X");
    EXPECT_DOUBLE_EQ(r.getWert(), 2.5);
    // The additional 0 selects the original layout and has to be the same for writing and reading,
    // otherwise the reader would expect links that the bytes do not hold.
    const auto alt = Archiviere(a, 3.761, 0);
    CDezRWBGebiet o;
    LiesArchiv(o, alt, 3.761, 0);
    EXPECT_EQ(o.getNameZiel(), "Z");
    EXPECT_EQ(o.getNameParameter(), "");

    CTarveloObjekt mitStoffen;
    // Set before the catchment is created, whose load array takes its size from the number of
    // pollutants.
    mitStoffen.iAnzStoffe = 3;
    CDezRWBGebiet c(&mitStoffen, UxString("C"));
    EXPECT_EQ(c.GetAnzahlEigeneFracht(), 3);
}

} // namespace
