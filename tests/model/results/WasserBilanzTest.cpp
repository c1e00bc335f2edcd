// The system water balance: area totals, the planning year's balance over the network's yearly
// pass (with an area infiltration and a whole site), the run balance before a run, the CSV,
// archive and database records, the two lists and the report section.
#include "ResultsTestSupport.h"

#include "../objects/RtfTestSupport.h"
#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/catchment/Landnutzung.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/RtfTabelle.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "platform/File.h"

#include <cmath>
#include <string>
#include <vector>

using resultstest::ResultsTest;

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

class ResultsWasserTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        host = iCallingProgramm_g;
        natur = CTarveloObjekt::bNatur;
        iCallingProgramm_g = 6;
        CTarveloObjekt::bNatur = 0;
        model.cNichtBerechnet = "n. b.";
        model.iWBZeitraum = 0;
        model.fWBFaktor = 1.0;
        wb = new CWasserBilanz(&model, "Wasserbilanz");
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        CTarveloObjekt::bNatur = natur;
        ResultsTest::TearDown();
    }

    // ---- Planning site ----
    CBemessungsregen* Regen(double mm)
    {
        auto* r = new CBemessungsregen(&model, "Regenspende");
        r->NBrutto = mm;
        model.SetzeEinzelsatz(r);
        return r;
    }
    CNirvana* Auslass()
    {
        auto* a = new CNirvana(&model, "Auslass");
        model.SetzeEinzelsatz(a);
        return a;
    }
    template <class Satz>
    Satz* Parameter(const char* name, double verd, double qab, double vers, double psiE = 1.0)
    {
        auto* s = new Satz(&model, UxString(name));
        s->setWBProz(verd, qab, vers, 0);
        s->setParameter(psiE, psiE, 0.0, 0.0);
        return s;
    }
    CMRFlaeche* Flaeche(const char* name, double ha, const char* satz, const char* ziel)
    {
        auto* f = new CMRFlaeche(&model, UxString(name));
        f->setFlaeche(ha);
        f->setNameABP(satz);
        f->setNameZiel(ziel);
        return f;
    }
    CMulde* Mulde(const char* name, double verd, double qab, double vers, const char* ziel)
    {
        auto* m = new CMulde(&model, UxString(name));
        m->setWBProz(verd, qab, vers);
        m->setNameZiel(ziel);
        return m;
    }
    // An area infiltration or a green roof, which takes the rain on its own surface.
    template <class Anlage>
    Anlage* MitFlaeche(const char* name, double ha)
    {
        auto* a = new Anlage(&model, UxString(name));
        a->SetWBFlaecheHa(ha);
        return a;
    }
    // The planning list's order of calls.
    void Planung()
    {
        wb->BerechneFlaechen();
        model.BerechnenWB();
        wb->BerechneWBPelvar();
    }

    int host = 0;
    int natur = 0;
    CWasserBilanz* wb = nullptr;
};

// ======================= Areas and the planning year =======================

using ResultsWasserPlanung = ResultsWasserTest;

TEST_F(ResultsWasserPlanung, NewModelOfThePlanningHostHoldsARealWaterBalance)
{
    platform::CFakeWnd fenster;
    CTarveloObjekt neu(&fenster, "Neu", 3.761);
    auto* w = dynamic_cast<CWasserBilanz*>(neu.GetEinzelsatz("CWasserBilanz"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(neu.pWasserBilanz, w);
    EXPECT_EQ(w->getName(), "Wasserbilanz");
    EXPECT_EQ(w->isTypeOf(), 8750);
    EXPECT_EQ(w->GetImageID(), 168);
    EXPECT_EQ(w->getTypName(), "WBILANZ");
}

TEST_F(ResultsWasserPlanung, SixHundredMillimetresOnOneHectareAreSixThousandCubicMetres)
{
    Regen(600.0);
    CNirvana* auslass = Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 0.0, 100.0, 0.0);
    Flaeche("A1", 1.0, "Dach", "Auslass");
    Planung();
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 10000.0);
    EXPECT_DOUBLE_EQ(wb->UndFlaeche, 10000.0);
    EXPECT_DOUBLE_EQ(wb->Nbrutto, 6000.0);
    EXPECT_DOUBLE_EQ(wb->ZulaufSys, 6000.0);
    EXPECT_DOUBLE_EQ(wb->AblaufSys, 6000.0);
    EXPECT_DOUBLE_EQ(wb->VerdDezSys, 0.0);
    EXPECT_DOUBLE_EQ(wb->VersObfl, 0.0);
    EXPECT_DOUBLE_EQ(auslass->getQzuWB(), 6000.0) << "the runoff is what reached the outlet";
    EXPECT_EQ(wb->isBerechnet(), 1);
}

TEST_F(ResultsWasserPlanung, AreaKindsAreSummedAndOnlySealedKindsAddToAu)
{
    Regen(600.0);
    Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 10.0, 90.0, 0.0, 0.9);
    Parameter<CAbflBildParamDurch>("Rasen", 40.0, 20.0, 40.0, 0.2);
    Parameter<CAbflBildParamDurch>("Abgekoppelt", 40.0, 20.0, 40.0, 0.5);
    Parameter<CAbflBildParamNatuerlich>("Wald", 60.0, 0.0, 40.0, 0.3);
    Parameter<CAbflBildParamSicker>("Sicker", 0.0, 100.0, 0.0, 0.7);
    Flaeche("Und", 1.0, "Dach", "Auslass");
    CMRFlaeche* dur = Flaeche("Dur", 0.5, "Rasen", "Auslass");
    dur->HASABKOP = 1;
    dur->GRADABKOP = 0.4;
    dur->setNameABPAbkoppel("Abgekoppelt");
    Flaeche("Nat", 0.3, "Wald", "Auslass");
    Flaeche("Sik", 0.1, "Sicker", "Auslass");
    model.Zuordnen();
    wb->BerechneFlaechen();
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 19000.0);
    EXPECT_DOUBLE_EQ(wb->UndFlaeche, 10000.0);
    EXPECT_DOUBLE_EQ(wb->DurFlaeche, 5000.0);
    EXPECT_DOUBLE_EQ(wb->NatFlaeche, 3000.0);
    EXPECT_DOUBLE_EQ(wb->SikFlache, 1000.0);
    // 0.9 × 1 ha + 0.2 × 0.3 ha connected + 0.5 × 0.2 ha disconnected; natural and
    // infiltrating areas add nothing.
    EXPECT_NEAR(wb->Au, (0.9 * 1.0 + 0.2 * 0.3 + 0.5 * 0.2) * 10000.0, 1e-6);

    // A land-use set counts as natural area too.
    new CLandnutzung(&model, "Acker");
    Flaeche("Land", 0.2, "Acker", "Auslass");
    model.Zuordnen();
    wb->BerechneFlaechen();
    EXPECT_DOUBLE_EQ(wb->NatFlaeche, 5000.0);
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 21000.0);

    // The planning balance adds the own surfaces of area infiltrations and green roofs to the
    // total, and so to the rain, never to the sealed or pervious areas.
    MitFlaeche<CFlaechenVersickerung>("FV", 0.05);
    MitFlaeche<CGruendach>("GD", 0.15);
    Planung();
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 23000.0);
    EXPECT_NEAR(wb->Nbrutto, 600.0 * 2.3 * 10.0, 1e-6);
    EXPECT_DOUBLE_EQ(wb->UndFlaeche, 10000.0);
    EXPECT_DOUBLE_EQ(wb->DurFlaeche, 5000.0);
}

TEST_F(ResultsWasserPlanung, RepeatedBalancesKeepTheTotalArea)
{
    Regen(500.0);
    Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 10.0, 90.0, 0.0);
    Flaeche("A", 0.4, "Dach", "Auslass");
    MitFlaeche<CGruendach>("GD", 0.1);
    Planung();
    const double ges = wb->GesFlaeche, regen = wb->Nbrutto, ablauf = wb->AblaufSys;
    EXPECT_DOUBLE_EQ(ges, 5000.0);
    // Without the area pass in between, as a database write after a list would run it.
    wb->BerechneWBPelvar();
    wb->BerechneWBPelvar();
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, ges);
    EXPECT_DOUBLE_EQ(wb->Nbrutto, regen);
    EXPECT_DOUBLE_EQ(wb->AblaufSys, ablauf);
}

TEST_F(ResultsWasserPlanung, AreaWithoutParameterSetCountsItsAreaOnly)
{
    Regen(600.0);
    CNirvana* auslass = Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 20.0, 80.0, 0.0, 0.9);
    Flaeche("Mit", 1.0, "Dach", "Auslass");
    CMRFlaeche* ohne = Flaeche("Ohne", 0.5, "fehlt", "Auslass");
    ohne->HASABKOP = 1;
    ohne->GRADABKOP = 0.5;
    ohne->setNameABPAbkoppel("fehlt auch");
    Planung();
    ASSERT_EQ(ohne->getAbflBildParamBasis(), nullptr);
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 15000.0);
    EXPECT_DOUBLE_EQ(wb->UndFlaeche, 15000.0) << "its own kind code stands";
    EXPECT_NEAR(wb->Au, 0.9 * 10000.0, 1e-9) << "no runoff coefficient without a set";
    EXPECT_DOUBLE_EQ(wb->Nbrutto, 9000.0);
    EXPECT_DOUBLE_EQ(wb->VerdDezSys, 0.2 * 6000.0);
    // Its rain has no shares: it is runoff of the balance, though the pass sent it nowhere.
    EXPECT_DOUBLE_EQ(wb->AblaufSys, 9000.0 - 1200.0);
    EXPECT_DOUBLE_EQ(auslass->getQzuWB(), 4800.0);
}

TEST_F(ResultsWasserPlanung, InfiltratingAreasAndFacilitiesCountAsTheDecentralisedPart)
{
    Regen(600.0);
    Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 10.0, 90.0, 0.0);
    Parameter<CAbflBildParamSicker>("Sicker", 20.0, 30.0, 50.0);
    Flaeche("Dach", 1.0, "Dach", "Mulde");
    Flaeche("Sik", 0.5, "Sicker", "Rohr");
    Mulde("Mulde", 5.0, 15.0, 80.0, "Rohr");
    // Elements the planning balance passes by, whatever their shares: a pipe in the flow
    // path, a catchment and a groundwater element.
    auto* rohr = new CRohrleitung(&model, UxString("Rohr"));
    rohr->setWBProz(50.0, 50.0, 0.0);
    rohr->setNameZiel("Auslass");
    (new CGebiet(&model, UxString("G")))->setWBProz(50.0, 0.0, 50.0);
    (new CGrundwasser(&model, UxString("GW")))->setWBProz(50.0, 0.0, 50.0);
    Planung();
    const double dachQ = 6000.0, muldeQ = 0.9 * dachQ, sikQ = 3000.0;
    EXPECT_NEAR(rohr->getQzuWB(), 0.15 * muldeQ + 0.3 * sikQ, 1e-9);
    // The surfaces: the roof only.
    EXPECT_NEAR(wb->VerdObfl, 0.1 * dachQ, 1e-9);
    // The facilities: the swale and the infiltrating area.
    EXPECT_NEAR(wb->VersDezSys, 0.8 * muldeQ + 0.5 * sikQ, 1e-9);
    EXPECT_NEAR(wb->VerdDezSys, 0.1 * dachQ + 0.05 * muldeQ + 0.2 * sikQ, 1e-9);
    EXPECT_NEAR(wb->VersObfl, 0.8 * muldeQ + 0.5 * sikQ, 1e-9);
    EXPECT_NEAR(wb->SikFlache, 5000.0, 1e-9);
    EXPECT_NEAR(wb->Au, 10000.0, 1e-9) << "an infiltrating area is no sealed area";
}

TEST_F(ResultsWasserPlanung, AreaInfiltrationReceivesTheRainOnItsOwnSurface)
{
    Regen(600.0);
    CNirvana* auslass = Auslass();
    Parameter<CAbflBildParamUndurch>("Hof", 10.0, 90.0, 0.0);
    Flaeche("Hof", 0.2, "Hof", "FV");
    // The shares of a new area infiltration: 3 % passed on, 33 % evaporated, 64 % infiltrated.
    auto* fv = MitFlaeche<CFlaechenVersickerung>("FV", 0.1);
    fv->setWBProz(33.0, 3.0, 64.0);
    fv->setNameZiel("Auslass");
    Planung();
    const double zuFV = 0.9 * 0.2 * 6000.0 + 0.1 * 6000.0;
    EXPECT_NEAR(fv->getQzuWB(), zuFV, 1e-9) << "the yard's runoff and the rain on the paving";
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 3000.0);
    EXPECT_NEAR(wb->Nbrutto, 1800.0, 1e-9);
    EXPECT_NEAR(wb->VerdDezSys, 0.1 * 1200.0 + 0.33 * zuFV, 1e-9);
    EXPECT_NEAR(wb->VersObfl, 0.64 * zuFV, 1e-9);
    EXPECT_NEAR(wb->AblaufSys, 0.03 * zuFV, 1e-9);
    EXPECT_NEAR(auslass->getQzuWB(), wb->AblaufSys, 1e-9) << "the runoff of the balance reached the outlet";

    // An element that reports no own surface to the pass adds no rain to the balance either:
    // the rain counted and the rain shared out come from the same area.
    auto* stumm = MitFlaeche<CFlaechenVersickerung>("FV2", 0.0);
    stumm->setWBProz(33.0, 3.0, 64.0);
    stumm->setNameZiel("Auslass");
    Planung();
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 3000.0);
    EXPECT_NEAR(auslass->getQzuWB(), wb->AblaufSys, 1e-9);
}

TEST_F(ResultsWasserPlanung, RealAreaInfiltrationBalancesTheRainOnItsSurface)
{
    Regen(600.0);
    CNirvana* auslass = Auslass();
    auto* fv = new CFlaechenVersickerung(&model, UxString("FV"));
    fv->fBeckenFlaeche = 0.1;
    fv->setWBProz(33.0, 3.0, 64.0);
    fv->setNameZiel("Auslass");
    Planung();
    EXPECT_NEAR(fv->getQzuWB(), 0.1 * 6000.0, 1e-9) << "the rain on its own surface";
    EXPECT_NEAR(wb->Nbrutto, 600.0, 1e-9);
    EXPECT_NEAR(wb->AblaufSys + wb->VerdDezSys + wb->VersObfl, wb->Nbrutto, 1e-6);
    EXPECT_NEAR(auslass->getQzuWB(), wb->AblaufSys, 1e-9);
}

// Roof and pavement drain into a swale, the swale into a trench, the trench to the outlet.
void PruefeGelaende(CWasserBilanz& wb, CNirvana& auslass, double regen)
{
    EXPECT_NEAR(wb.GesFlaeche, 5000.0, 1e-9);
    EXPECT_NEAR(wb.Nbrutto, regen, 1e-9);
    const double summe = wb.AblaufSys + wb.VerdDezSys + wb.VersObfl;
    EXPECT_NEAR(summe, wb.Nbrutto, 0.001 * wb.Nbrutto);
    // The runoff of the balance is the water that reached the outlet through the network.
    EXPECT_NEAR(wb.AblaufSys, auslass.getQzuWB(), 0.001 * wb.Nbrutto);
    for (double teil : {wb.AblaufSys, wb.VerdDezSys, wb.VersObfl}) EXPECT_GT(teil, 0.0);
    EXPECT_NEAR(wb.VerdDezSys * 100.0 / wb.ZulaufSys + wb.VersObfl * 100.0 / wb.ZulaufSys +
                    wb.AblaufSys * 100.0 / wb.ZulaufSys,
                100.0, 0.1);
}

TEST_F(ResultsWasserPlanung, SiteOfRoofPavementSwaleAndTrenchBalancesItsRain)
{
    Regen(750.0);
    CNirvana* auslass = Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 10.0, 90.0, 0.0, 0.9);
    Parameter<CAbflBildParamDurch>("Pflaster", 30.0, 50.0, 20.0, 0.5);
    Flaeche("Dach", 0.3, "Dach", "Mulde");
    Flaeche("Pflaster", 0.2, "Pflaster", "Rigole");
    auto* mulde = new CMulde(&model, "Mulde");
    mulde->setNameZiel("Rigole");
    auto* rigole = new CRigole(&model, "Rigole");
    // A trench's flow target is named as its seepage target; the yearly pass follows it.
    rigole->setNameNachSicker("Auslass");
    // The trench passes a share on to the outlet.
    rigole->setWBProz(0.0, 10.0, 90.0);
    const double dachQ = 2250.0, pflasterQ = 1500.0;
    struct Fall {
        double verd, qab, vers; // of the swale; first its own defaults
    };
    for (Fall f : {Fall{mulde->getProzVerd(), mulde->getProzQab(), mulde->getProzVers()}, Fall{10.0, 20.0, 70.0}}) {
        SCOPED_TRACE(f.qab);
        mulde->setWBProz(f.verd, f.qab, f.vers);
        Planung();
        PruefeGelaende(*wb, *auslass, 750.0 * 0.5 * 10.0);
        const double zuMulde = 0.9 * dachQ;
        const double zuRigole = 0.5 * pflasterQ + f.qab * 0.01 * zuMulde;
        EXPECT_NEAR(mulde->getQzuWB(), zuMulde, 1e-9);
        EXPECT_NEAR(rigole->getQzuWB(), zuRigole, 1e-9);
        EXPECT_NEAR(wb->AblaufSys, 0.1 * zuRigole, 1e-9);
        EXPECT_NEAR(wb->VersObfl, 0.2 * pflasterQ + f.vers * 0.01 * zuMulde + 0.9 * zuRigole, 1e-9);
        EXPECT_NEAR(wb->VerdDezSys, 0.1 * dachQ + 0.3 * pflasterQ + f.verd * 0.01 * zuMulde, 1e-9);
    }
}

// ======================= The run's closed balance =======================

class ResultsWasserLauf : public ResultsWasserTest {
protected:
    void SetUp() override
    {
        ResultsWasserTest::SetUp();
        iCallingProgramm_g = 2;
    }
};

TEST_F(ResultsWasserLauf, BalanceBeforeARunComputesAreasOnly)
{
    auto* a = new CMRFlaeche(&model, UxString("A"));
    a->setFlaeche(1.0);
    a->setAbflBildParamBasis(Parameter<CAbflBildParamUndurch>("Dach", 0.0, 100.0, 0.0, 0.9));
    auto* s = new CMRFlaeche(&model, UxString("S"));
    s->setFlaeche(0.2);
    s->setAbflBildParamBasis(Parameter<CAbflBildParamSicker>("Sicker", 0.0, 100.0, 0.0, 0.2));
    wb->AblaufSys = 5.0;
    wb->Entnahme = 3.0;
    wb->TWZugabe = 2.0;
    wb->Fehler = 7.0;
    wb->Nbrutto = 9.0;
    wb->Berechne();
    for (double v : {wb->Nbrutto, wb->Nnetto, wb->VerdObfl, wb->VersObfl, wb->VersDezSys, wb->TWzufluss,
                     wb->VerdDezSys, wb->ExtZufluss})
        EXPECT_DOUBLE_EQ(v, 0.0);
    EXPECT_DOUBLE_EQ(wb->AblaufSys, 5.0);
    EXPECT_DOUBLE_EQ(wb->Entnahme, 3.0);
    EXPECT_DOUBLE_EQ(wb->TWZugabe, 2.0);
    EXPECT_DOUBLE_EQ(wb->Fehler, 7.0);
    EXPECT_DOUBLE_EQ(wb->GesFlaeche, 12000.0);
    EXPECT_DOUBLE_EQ(wb->SikFlache, 2000.0);
    EXPECT_DOUBLE_EQ(wb->Au, 9000.0);
}

TEST_F(ResultsWasserLauf, ModelWithoutElementsBalancesToZero)
{
    wb->InitSimulation();
    wb->SimEnde();
    wb->Berechne();
    for (double v : {wb->GesFlaeche, wb->Nbrutto, wb->ZulaufSys, wb->AblaufSys, wb->Fehler, wb->FehlerProz})
        EXPECT_DOUBLE_EQ(v, 0.0);
    EXPECT_EQ(wb->isBerechnet(), 1);
}

// ======================= Files =======================

using ResultsWasserDateien = ResultsWasserTest;

// Every field with its own value, so that a field read into the wrong place shows.
void Fuelle(CWasserBilanz& w)
{
    double v = 1.0;
    for (double* f : {&w.GesFlaeche, &w.Au,         &w.UndFlaeche, &w.DurFlaeche, &w.NatFlaeche, &w.SikFlache,
                      &w.Nbrutto,    &w.Nnetto,     &w.VerdObfl,   &w.VersObfl,   &w.VersDezSys, &w.TWzufluss,
                      &w.ExtZufluss, &w.TWZugabe,   &w.ZulaufSys,  &w.AblaufSys,  &w.ZuflussGew, &w.AblaufGW,
                      &w.ZuflussKA,  &w.VerdDezSys, &w.Entnahme,   &w.AnfVolSys,  &w.RestvolSys, &w.Fehler,
                      &w.FehlerProz})
        *f = (v += 1.25);
    w.bBerechnet = 1;
}

std::vector<std::string> Felder(const std::string& zeile)
{
    std::vector<std::string> v(1);
    for (char c : zeile) {
        if (c == ';')
            v.emplace_back();
        else
            v.back() += c;
    }
    // The writer closes every field, the last one too.
    if (v.size() > 1 && v.back().empty()) v.pop_back();
    return v;
}

TEST_F(ResultsWasserDateien, PlanningRecordEndsWithTheThreeShares)
{
    wb->GesFlaeche = 10000.0;
    wb->UndFlaeche = 6000.0;
    wb->DurFlaeche = 4000.0;
    wb->Nbrutto = wb->ZulaufSys = 6000.0;
    wb->VerdDezSys = 1200.0;
    wb->VersObfl = 1800.0;
    wb->AblaufSys = 3000.0;
    std::string pfad = Datei("planung.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        wb->SetAusgabeKopf(1);
        wb->SchreibeObjekt(out, 0);
        // Without inflow the record is an empty line.
        wb->ZulaufSys = 0.0;
        wb->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(pfad);
    const size_t z1 = text.find("\r\n");
    ASSERT_NE(z1, std::string::npos);
    const auto satz = Felder(text.substr(0, z1));
    ASSERT_EQ(satz.size(), 7u) << "no header, keyword or name in the planning host";
    const double soll[] = {10000.0, 6000.0, 4000.0, 6000.0, 20.0, 30.0, 50.0};
    for (size_t i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(std::stod(satz[i]), soll[i]) << i;
    EXPECT_EQ(Felder(text.substr(z1 + 2, text.size() - z1 - 4)), std::vector<std::string>{""});
    EXPECT_EQ(text.find("\r\n", z1 + 2), text.size() - 2) << "two lines";
}

TEST_F(ResultsWasserDateien, GeneralRecordHasOneCaptionPerOriginalValueAndReadsBackWhole)
{
    iCallingProgramm_g = 2;
    Fuelle(*wb);
    std::string pfad = Datei("wbilanz.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        wb->SetAusgabeKopf(1);
        wb->SchreibeObjekt(out, 0);
        wb->SchreibeObjekt(out, 0); // the header only once
    }
    const std::string text = Lies(pfad);
    const size_t z1 = text.find("\r\n"), z2 = text.find("\r\n", z1 + 2);
    ASSERT_NE(z2, std::string::npos);
    const auto kopf = Felder(text.substr(0, z1));
    const auto satz = Felder(text.substr(z1 + 2, z2 - z1 - 2));
    // The original layout's 20 fields, each under its caption, then the values the original
    // left out and the computed flag.
    ASSERT_EQ(kopf.size(), 20u);
    ASSERT_EQ(satz.size(), 29u);
    EXPECT_EQ(kopf[0], "REM_WBILANZ");
    EXPECT_EQ(satz[0], "WBILANZ");
    EXPECT_EQ(satz[1], "Wasserbilanz");
    EXPECT_EQ(text.find("REM_", z1), std::string::npos);
    // Each caption names the value below it.
    const std::pair<UINT, double> spalten[] = {
        {1956, wb->GesFlaeche}, {1959, wb->UndFlaeche}, {1955, wb->DurFlaeche}, {1958, wb->NatFlaeche},
        {1957, wb->SikFlache},  {1961, wb->Nbrutto},    {1962, wb->Nnetto},     {1963, wb->VerdObfl},
        {1971, wb->ZulaufSys},  {1964, wb->AblaufSys},  {1954, wb->AblaufGW},   {1967, wb->ZuflussKA},
        {1970, wb->VerdDezSys}, {1966, wb->Entnahme},   {1972, wb->AnfVolSys},  {1973, wb->RestvolSys},
        {1960, wb->Fehler}};
    for (size_t i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kopf[3 + i], std::string(Text(spalten[i].first).c_str()));
        EXPECT_DOUBLE_EQ(std::stod(satz[3 + i]), spalten[i].second);
    }
    EXPECT_EQ(kopf[4], std::string("Undurchl\xE4ssige Fl\xE4" "che ")) << "with its trailing blank";

    UxCSVInput in(pfad.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    in.nextline();
    UxString schluessel;
    in >> schluessel;
    EXPECT_EQ(schluessel, "WBILANZ");
    auto* g = new CWasserBilanz(&model, in, 0, 3.761);
    EXPECT_EQ(model.pWasserBilanz, g);
    EXPECT_EQ(g->getName(), "Wasserbilanz");
    const double gelesen[] = {g->GesFlaeche, g->UndFlaeche, g->DurFlaeche, g->NatFlaeche, g->SikFlache,
                              g->Nbrutto,    g->Nnetto,     g->VerdObfl,   g->ZulaufSys,  g->AblaufSys,
                              g->AblaufGW,   g->ZuflussKA,  g->VerdDezSys, g->Entnahme,   g->AnfVolSys,
                              g->RestvolSys, g->Fehler};
    for (size_t i = 0; i < 17; ++i) EXPECT_DOUBLE_EQ(gelesen[i], spalten[i].second) << i;
    const std::pair<double, double> angehaengt[] = {
        {g->VersObfl, wb->VersObfl},     {g->VersDezSys, wb->VersDezSys}, {g->TWzufluss, wb->TWzufluss},
        {g->ExtZufluss, wb->ExtZufluss}, {g->TWZugabe, wb->TWZugabe},     {g->ZuflussGew, wb->ZuflussGew},
        {g->Au, wb->Au},                 {g->FehlerProz, wb->FehlerProz}};
    for (const auto& [ist, soll] : angehaengt)
        EXPECT_DOUBLE_EQ(ist, soll);
    EXPECT_EQ(g->isBerechnet(), 1);

    // A ZUZER record reads nothing and keeps the name of the reader.
    UxCSVInput zuzer(pfad.c_str(), 0, 1, 0, ';', '.');
    auto* z = new CWasserBilanz(&model, zuzer, 1, 3.761);
    EXPECT_EQ(z->getName(), "WasserBilanz");
    EXPECT_DOUBLE_EQ(z->GesFlaeche, 0.0);
    EXPECT_EQ(model.pWasserBilanz, z);
}

TEST_F(ResultsWasserDateien, RecordOfTheOriginalLayoutLoadsAsNotComputed)
{
    std::string pfad = Datei("original.csv");
    {
        std::ofstream f(pfad, std::ios::binary);
        f << "WBILANZ;WB;;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;\r\n";
    }
    UxCSVInput in(pfad.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    UxString schluessel;
    in >> schluessel;
    auto* g = new CWasserBilanz(&model, in, 0, 3.761);
    EXPECT_TRUE(ui.Calls().empty()) << "no read error shown";
    EXPECT_DOUBLE_EQ(g->GesFlaeche, 1.0);
    EXPECT_DOUBLE_EQ(g->Fehler, 17.0);
    EXPECT_DOUBLE_EQ(g->VersObfl, 0.0);
    EXPECT_DOUBLE_EQ(g->Au, 0.0);
    EXPECT_EQ(g->isBerechnet(), 0);
}

TEST_F(ResultsWasserDateien, ArchiveFieldsFollowTheFileVersion)
{
    Fuelle(*wb);
    struct Fall {
        double version;
        int doubles; // of the record behind the base part
        bool tw, vers, entnahme, versDez, au, ext;
    };
    const Fall faelle[] = {
        {3.0, 16, false, false, false, false, false, false},   {3.4, 19, true, false, true, false, false, false},
        {3.7, 21, true, true, true, false, false, false},      {3.715, 21, true, true, true, false, false, false},
        {3.716, 22, true, true, true, true, false, false},     {3.73, 23, true, true, true, true, true, false},
        {3.761, 25, true, true, true, true, true, true},
    };
    const size_t basis = 8 + 1 + std::string("Wasserbilanz").size() + 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        fVersionsNummerDatei_g = f.version;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            wb->Serialize(ar);
        }
        std::vector<BYTE> bytes = datei.Detach();
        EXPECT_EQ(bytes.size(), basis + 8u * static_cast<size_t>(f.doubles) + 4u);
        CMemFile lesen(bytes);
        CArchive ar(&lesen, CArchive::load);
        CWasserBilanz g(&model, "G");
        g.VersDezSys = g.ExtZufluss = g.TWZugabe = 99.0;
        g.Serialize(ar);
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        EXPECT_EQ(g.getName(), "Wasserbilanz");
        EXPECT_DOUBLE_EQ(g.GesFlaeche, wb->GesFlaeche);
        EXPECT_DOUBLE_EQ(g.Nnetto, wb->Nnetto);
        EXPECT_DOUBLE_EQ(g.AblaufGW, wb->AblaufGW);
        EXPECT_DOUBLE_EQ(g.FehlerProz, wb->FehlerProz);
        EXPECT_EQ(g.isBerechnet(), 1);
        EXPECT_DOUBLE_EQ(g.TWzufluss, f.tw ? wb->TWzufluss : 0.0);
        EXPECT_DOUBLE_EQ(g.ZuflussGew, f.tw ? wb->ZuflussGew : 0.0);
        EXPECT_DOUBLE_EQ(g.ZuflussKA, f.version > 3.4041 ? wb->ZuflussKA : 0.0);
        EXPECT_DOUBLE_EQ(g.VersObfl, f.vers ? wb->VersObfl : 0.0);
        EXPECT_DOUBLE_EQ(g.Entnahme, f.entnahme ? wb->Entnahme : 0.0);
        EXPECT_DOUBLE_EQ(g.VersDezSys, f.versDez ? wb->VersDezSys : 0.0);
        EXPECT_DOUBLE_EQ(g.Au, f.au ? wb->Au : 0.0);
        EXPECT_DOUBLE_EQ(g.ExtZufluss, f.ext ? wb->ExtZufluss : 0.0);
        EXPECT_DOUBLE_EQ(g.TWZugabe, f.ext ? wb->TWZugabe : 0.0);
    }
}

TEST_F(ResultsWasserDateien, DatabaseRecordOfEachHost)
{
    struct Fall {
        int host;
        std::vector<std::string> namen;
    };
    const Fall faelle[] = {
        {6, {"GesFlaeche", "UndFlaeche", "DurFlaeche", "NBrutto", "Verdunst", "Vers", "Abfluss"}},
        {2, {"GesFlaeche", "UndFlaeche", "DurFlaeche", "NatFlaeche", "SikFlache", "Nbrutto",
             "VerdObfl",   "VersObfl",   "Nnetto",     "TWzufluss",  "ExtZufluss", "ZulaufSys",
             "AblaufSys",  "ZuflussKA",  "ZuflussGew", "VersDezSys", "VerdDezSys", "Entnahme",
             "TWZugabe",   "AnfVolSys",  "RestvolSys", "Fehler",     "Au"}},
    };
    Regen(600.0);
    Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 20.0, 50.0, 30.0);
    Flaeche("A", 1.0, "Dach", "Auslass");
    model.BerechnenWB();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        CDBFeldListe liste(2886, 168);
        liste.AddFeld("Davor", DBFELD_DOUBLE, 10, 3);
        liste.AddFeld("Davor2", DBFELD_DOUBLE, 10, 3);
        CWasserBilanz::ErzeugeDBFelder(&liste);
        ASSERT_EQ(liste.GetCount(), 2 + static_cast<int>(f.namen.size()));
        for (size_t k = 0; k < f.namen.size(); ++k) {
            CDBFeldInfo* feld = liste.GetFeld(3 + static_cast<int>(k));
            EXPECT_EQ(std::string(feld->sName.c_str()), f.namen[k]);
            EXPECT_EQ(feld->iTyp, DBFELD_DOUBLE);
            EXPECT_EQ(feld->iBreite, 10);
            EXPECT_EQ(feld->iNachkomma, 3);
        }
        EXPECT_EQ(wb->SchreibeDBFelder(&liste, 2), 2 + static_cast<int>(f.namen.size()));
        EXPECT_EQ(wb->LeseDBFelder(&liste, 2), 2);
        double wert = -1.0;
        liste.GetValue(UxString("GesFlaeche"), wert, 3);
        EXPECT_DOUBLE_EQ(wert, 10000.0);
        if (f.host == 6) {
            // The planning host computes the year before it writes it: 20 % evaporated, 30 %
            // infiltrated, 50 % runoff of 6000 m³, at positions n + 4 to n + 7.
            const double soll[] = {6000.0, 1200.0, 1800.0, 3000.0};
            for (int k = 0; k < 4; ++k) {
                liste.GetValue(UxString(f.namen[static_cast<size_t>(3 + k)].c_str()), wert, 6 + k);
                EXPECT_DOUBLE_EQ(wert, soll[k]) << f.namen[static_cast<size_t>(3 + k)];
            }
        } else {
            liste.GetValue(UxString("Au"), wert, 25);
            EXPECT_DOUBLE_EQ(wert, wb->Au);
            liste.GetValue(UxString("Nbrutto"), wert, 8);
            EXPECT_DOUBLE_EQ(wert, wb->Nbrutto) << "the other hosts write without computing";
        }
    }
}

// ======================= Lists =======================

using ResultsWasserListen = ResultsWasserTest;

std::vector<std::string> Zeile(const SWBListenZeile& z)
{
    return {z.cText[0].c_str(), z.cText[1].c_str(), z.cText[2].c_str(), z.cText[3].c_str()};
}

TEST_F(ResultsWasserListen, PlanningListShowsAFreshYear)
{
    Regen(600.0);
    Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 20.0, 50.0, 30.0);
    Flaeche("A", 1.0, "Dach", "Auslass");
    // Left over from before: the list computes anew.
    wb->GesFlaeche = 123.0;
    wb->Nbrutto = 1.0;
    std::vector<SWBListenZeile> z;
    for (int zeitraum : {0, 1}) {
        SCOPED_TRACE(zeitraum);
        model.iWBZeitraum = zeitraum;
        model.fWBFaktor = zeitraum ? 0.1 : 1.0;
        wb->InitAnzeige(0, &model);
        wb->ShowDataPelvar(z);
        ASSERT_EQ(z.size(), 8u);
        const std::vector<std::vector<std::string>> soll = {
            {"Gesamtfl\xE4" "che", "   10000 m\xB2", "", " 100.0"},
            {"Undurchl\xE4ssige Fl\xE4" "che ", "   10000 m\xB2", "", " 100.0"},
            {"Durchl\xE4ssige Fl\xE4" "che", "       0 m\xB2", "", "   0.0"},
            {" ", "", "", ""},
            {"Niederschlag", "  6000.0", "  600", " 100.0"},
            {"Verdunstung", "  1200.0", "  120", "  20.0"},
            {"Versickerung (plus Entnahme)", "  1800.0", "  180", "  30.0"},
            {"Abfluss", "  3000.0", "  300", "  50.0"},
        };
        for (size_t r = 0; r < soll.size(); ++r) {
            EXPECT_EQ(Zeile(z[r]), soll[r]) << r;
            EXPECT_EQ(z[r].iImage, r == 3 ? -1 : 168) << r;
        }
        CTabellenInfo* t = CWasserBilanz::pListenInfo->GetTabellenInfo(0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Feld(1).sEinheit, zeitraum ? "[m\xB3/a]" : "[m\xB3]");
        EXPECT_EQ(t->Feld(2).sEinheit, zeitraum ? "[mm/a]" : "[mm]");
        EXPECT_EQ(CWasserBilanz::pListenInfo->GetBerichtInfo(0)->Feld(2).sEinheit, zeitraum ? "[mm/a]" : "[mm]");
    }
}

TEST_F(ResultsWasserListen, PlanningListGivesTheFacilitySurfacesInTheTotalARowOfTheirOwn)
{
    // 670 m² of roofs and yard, 100 m² of area infiltration and 100 m² of green roof.
    Regen(800.0);
    Auslass();
    Parameter<CAbflBildParamUndurch>("Dach", 20.0, 50.0, 30.0);
    Flaeche("A", 0.067, "Dach", "Auslass");
    MitFlaeche<CFlaechenVersickerung>("FV", 0.01);
    MitFlaeche<CGruendach>("GD", 0.01);
    std::vector<SWBListenZeile> z;
    wb->ShowDataPelvar(z);
    ASSERT_EQ(z.size(), 9u);
    EXPECT_EQ(Zeile(z[0]), (std::vector<std::string>{"Gesamtfl\xE4" "che", "     870 m\xB2", "", " 100.0"}));
    EXPECT_EQ(Zeile(z[1])[1], "     670 m\xB2");
    EXPECT_EQ(Zeile(z[2])[1], "       0 m\xB2");
    EXPECT_EQ(Zeile(z[3]), (std::vector<std::string>{"Fl\xE4" "chenversickerung und Gr\xFCndach", "     200 m\xB2", "",
                                                     "  23.0"}));
    EXPECT_EQ(Zeile(z[4]), (std::vector<std::string>{" ", "", "", ""}));
    EXPECT_EQ(Zeile(z[5])[1], "   696.0") << "the rain falls on all of it";
}

TEST_F(ResultsWasserListen, PlanningListOfAModelWithoutAreasShowsZeros)
{
    std::vector<SWBListenZeile> z;
    wb->ShowDataPelvar(z);
    ASSERT_EQ(z.size(), 8u);
    for (int r : {0, 1, 2}) EXPECT_EQ(Zeile(z[static_cast<size_t>(r)])[3], "  0.00") << r;
    EXPECT_EQ(Zeile(z[0])[1], "       0 m\xB2");
    EXPECT_EQ(Zeile(z[3]), (std::vector<std::string>{" ", "", "", ""}));
    for (int r = 4; r < 8; ++r) {
        const auto zeile = Zeile(z[static_cast<size_t>(r)]);
        EXPECT_EQ(zeile[1], "     0.0") << r;
        EXPECT_EQ(zeile[2], "    0") << r;
        EXPECT_EQ(zeile[3], "   0.0") << r;
    }
}

TEST_F(ResultsWasserListen, GeneralListBeforeAndAfterARun)
{
    iCallingProgramm_g = 2;
    Parameter<CAbflBildParamUndurch>("Dach", 0.0, 100.0, 0.0, 0.8);
    auto* a = new CMRFlaeche(&model, "A");
    a->setFlaeche(1.0);
    a->setNameABP("Dach");
    model.Zuordnen();
    std::vector<SWBListenZeile> z;
    wb->ShowData(z);
    ASSERT_EQ(z.size(), 22u);
    EXPECT_EQ(Zeile(z[0]), (std::vector<std::string>{"Gesamtfl\xE4" "che", "   10000", "", "100.00"}));
    EXPECT_EQ(Zeile(z[5]), (std::vector<std::string>{"Au", "    8000", "", " 80.00"}));
    EXPECT_EQ(Zeile(z[21])[0], "Fehler");
    for (size_t r = 6; r < z.size(); ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(Zeile(z[r])[static_cast<size_t>(c)], "n. b.") << r;

    // A run of ten years shown per year: volumes and depths a tenth, shares unchanged.
    wb->bBerechnet = 1;
    wb->Nbrutto = 10000.0;
    wb->Nnetto = wb->ZulaufSys = 8000.0;
    wb->AblaufSys = 6000.0;
    wb->Fehler = 40.0;
    wb->FehlerProz = 0.5;
    model.fSimJahre = 10.0;
    for (int zeitraum : {0, 1}) {
        SCOPED_TRACE(zeitraum);
        model.SetzeWasserbilanzFaktor(zeitraum);
        wb->ShowData(z);
        ASSERT_EQ(z.size(), 22u);
        EXPECT_EQ(Zeile(z[6]), (std::vector<std::string>{" ", "", "", ""}));
        EXPECT_EQ(z[6].iImage, -1);
        EXPECT_EQ(Zeile(z[7]), (std::vector<std::string>{"Brutto-Niederschlag", zeitraum ? "1000.000" : "10000.000",
                                                         zeitraum ? "  100" : " 1000", "125.00"}));
        EXPECT_EQ(Zeile(z[12]), (std::vector<std::string>{"Zulauf System", zeitraum ? " 800.000" : "8000.000",
                                                          zeitraum ? "   80" : "  800", "100.00"}));
        EXPECT_EQ(Zeile(z[13])[3], " 75.00");
        EXPECT_EQ(Zeile(z[21])[3], "  0.50") << "the error row shows the relative error";
    }

    // Without inflow no share, without area no depth.
    wb->ZulaufSys = 0.0;
    a->setFlaeche(0.0);
    wb->ShowData(z);
    for (size_t r = 7; r < z.size(); ++r) {
        EXPECT_EQ(Zeile(z[r])[3], "  0.00") << r;
        EXPECT_EQ(Zeile(z[r])[2], "    0") << r;
    }
    EXPECT_EQ(Zeile(z[1])[3], "  0.00");
}

TEST_F(ResultsWasserListen, HostsWithTreatmentPlantsShowTwoMoreRows)
{
    iCallingProgramm_g = 4;
    wb->bBerechnet = 1;
    wb->TWzufluss = 11.0;
    wb->ZuflussKA = 22.0;
    std::vector<SWBListenZeile> z;
    wb->ShowData(z);
    ASSERT_EQ(z.size(), 24u);
    EXPECT_EQ(Zeile(z[11])[0], "Trockenwetterzufluss");
    EXPECT_EQ(Zeile(z[11])[1], "  11.000");
    EXPECT_EQ(Zeile(z[14])[0], "Ablauf aus dem System");
    EXPECT_EQ(Zeile(z[15])[0], "Ablauf aus dem System (Zufluss Kl\xE4ranlage)") << "after the outflow in the list";
    EXPECT_EQ(Zeile(z[15])[1], "  22.000");
    EXPECT_EQ(Zeile(z[23])[0], "Fehler");
}

TEST_F(ResultsWasserListen, TableTextAndDescription)
{
    EXPECT_EQ(wb->GetTabellenText(0, 0), "Wasserbilanz");
    EXPECT_EQ(wb->GetTabellenText(0, 2), "Unbekannt");
    EXPECT_EQ(wb->GetEinzelAnzeige(0), 0);
    CListenInfo* info = CTarveloObjekt::GetListenInfo("CWasserBilanz");
    ASSERT_EQ(info, CWasserBilanz::pListenInfo);
    CTabellenInfo* t = info->GetTabellenInfo(0);
    ASSERT_EQ(t->GetSpalten(), 4);
    const char* titel[] = {"Feld", "Absolut", "In mm", "Prozentual"};
    const int breite[] = {220, 100, 100, 100};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(t->Feld(c).sTitel, titel[c]);
        EXPECT_EQ(t->Feld(c).iBreite, breite[c]);
    }
}

// ======================= Report =======================

using ResultsWasserBericht = ResultsWasserTest;

TEST_F(ResultsWasserBericht, SectionIsNumberedAfterTheChaptersBeforeIt)
{
    iCallingProgramm_g = 2;
    model.SetzeBerichtZellen();
    UxString name = Datei("bericht.rtf").c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    datei.m_nKapitel = 3;
    EXPECT_EQ(wb->SchreibeBericht(&datei), 1);
    EXPECT_EQ(datei.m_nKapitel, 4);
    EXPECT_EQ(wb->SchreibeBerichtKopf(&datei), 1);
    datei.SchliesseDatei();
    const std::string rtf = Lies(Datei("bericht.rtf"));
    EXPECT_TRUE(rtftest::GroupsBalanced(rtf));
    EXPECT_EQ(rtftest::Count(rtf, "4. Wasserbilanz"), 1);
    EXPECT_EQ(rtftest::Count(rtf, "\\row"), CWasserBilanz::kBerichtZeilen);
    EXPECT_EQ(rtftest::Count(rtf, "n. b."), 17 * 3) << "rows 8 to 24 before any run";
}

TEST_F(ResultsWasserBericht, TableRowsAndSharesOfTheSystemInflow)
{
    iCallingProgramm_g = 2;
    model.SetzeBerichtZellen();
    wb->bBerechnet = 1;
    wb->ExtZufluss = wb->ZulaufSys = 200.0;
    wb->AblaufSys = 150.0;
    wb->Entnahme = 20.0;
    wb->TWZugabe = 2.0;
    wb->Fehler = 1.0;
    wb->FehlerProz = 0.5;
    CRtfTabelle t(nullptr, CWasserBilanz::kBerichtZeilen, CWasserBilanz::kBerichtSpalten);
    wb->FuelleBerichtTabelle(t);
    auto zelle = [&](int r, int c) { return std::string(t.GetZellenText(r, c).c_str()); };
    EXPECT_EQ(zelle(0, 0), "Feld");
    EXPECT_EQ(zelle(0, 2), "In mm");
    EXPECT_EQ(zelle(1, 1), "[m\xB3]/[m\xB2]");
    EXPECT_EQ(zelle(2, 0), "Gesamtfl\xE4" "che");
    EXPECT_EQ(zelle(7, 0), " ");
    const char* labels[] = {"Brutto-Niederschlag", "Verdunstung an der Oberfl\xE4" "che",
                            "Versickerung an der Oberfl\xE4" "che", "Netto-Niederschlag", "Externer Zufluss",
                            "Zulauf System", "Ablauf aus dem System",
                            "\xDC" "berlauf/Direkte Einleitungen (Zufluss Flie\xDF" "gew\xE4sser)",
                            "Versickerung aus dem dezentralen System", "Verdunstung aus dem dezentralen System",
                            "Entnahme aus dem System", "TWZugabe", "Anfangsvolumen im System",
                            "Restvolumen im System", "Fehler"};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(zelle(8 + i, 0), labels[i]) << i;
    EXPECT_EQ(zelle(23, 0), "");
    // No net rain, but external inflow: the shares are those of the system inflow.
    EXPECT_EQ(zelle(13, 3), "100.00");
    EXPECT_EQ(zelle(14, 1), " 150.000");
    EXPECT_EQ(zelle(14, 3), " 75.00");
    EXPECT_EQ(zelle(12, 3), "100.00");
    EXPECT_EQ(zelle(18, 1), "  20.000");
    EXPECT_EQ(zelle(18, 3), "") << "withdrawal is no share of the inflow";
    EXPECT_EQ(zelle(19, 3), "");
    EXPECT_EQ(zelle(22, 3), "  0.50");
    EXPECT_EQ(t.Get(0, 1).nAusrichtung, model.cKopfZelle.nAusrichtung);
    EXPECT_EQ(t.Get(9, 0).nAusrichtung, 0);
    EXPECT_EQ(t.Get(9, 2).nAusrichtung, 2);
    EXPECT_EQ(t.GetSpaltenBreite(0), 300);
    EXPECT_EQ(t.GetSpaltenBreite(3), 50);

    // Without any inflow the share column shows 0.
    wb->ZulaufSys = 0.0;
    CRtfTabelle t2(nullptr, CWasserBilanz::kBerichtZeilen, CWasserBilanz::kBerichtSpalten);
    wb->FuelleBerichtTabelle(t2);
    EXPECT_EQ(std::string(t2.GetZellenText(14, 3).c_str()), "  0.00");
    EXPECT_EQ(std::string(t2.GetZellenText(22, 3).c_str()), "  0.00");

    // The plant's inflow stands before the outflow in the report, with the dry-weather row.
    iCallingProgramm_g = 4;
    model.iWBZeitraum = 1;
    CRtfTabelle t3(nullptr, CWasserBilanz::kBerichtZeilen, CWasserBilanz::kBerichtSpalten);
    wb->FuelleBerichtTabelle(t3);
    EXPECT_EQ(std::string(t3.GetZellenText(12, 0).c_str()), "Trockenwetterzufluss");
    EXPECT_EQ(std::string(t3.GetZellenText(15, 0).c_str()), "Ablauf aus dem System (Zufluss Kl\xE4ranlage)");
    EXPECT_EQ(std::string(t3.GetZellenText(16, 0).c_str()), "Ablauf aus dem System");
    EXPECT_EQ(std::string(t3.GetZellenText(24, 0).c_str()), "Fehler");
    EXPECT_EQ(std::string(t3.GetZellenText(0, 2).c_str()), "In mm/a");
    EXPECT_EQ(std::string(t3.GetZellenText(1, 2).c_str()), "[mm/a]");
}

}  // namespace
