// The water balance and the pollutant-load balance of a run over the model's real elements:
// areas on a rain gauge, a swale, a swale-trench element, a cistern that tops its demand up
// with drinking water, a rainwater settling tank, groundwater, streams, a treatment plant,
// dry weather and an external inflow.
#include "../container/ContainerSimulationHilfen.h"

#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/flow/Entnahme.h"
#include "model/flow/ExternerZufluss.h"
#include "model/flow/Nirvana.h"
#include "model/flow/Trockenwetter.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Kennlinie.h"
#include "model/results/FrachtBilanz.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/treatment/Klaeranlage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class ResultsBilanzLauf : public sim_test::ContainerSimulation {
protected:
    void SetUp() override
    {
        ContainerSimulation::SetUp();
        natur = CTarveloObjekt::bNatur;
        CTarveloObjekt::bNatur = 0;
        Zeitraum(UxDate(1, 1, 1971), UxDate(31, 12, 1971));
        sim_test::SchreibeStarkregen(dir / "stark.dat");
        regen->cDateiname = UxFilename((dir / "stark.dat").string().c_str());
        regen->LeseKopf();
        auto* g = new CStoffG(model.get(), UxString("Stoffe"));
        model->pStoffG = g;
        CStoffG::SetzeAnzahlStoffe(model.get(), 2);
        g->setNameKonz(0, UxString("CSB"));
        g->setNameKonz(1, UxString("AFS"));
        wb = new CWasserBilanz(model.get(), UxString("Wasserbilanz"));
        wb->EinfuegeInListe(model.get());
        fb = new CFrachtBilanz(model.get(), UxString("Frachtbilanz"));
        fb->EinfuegeInListe(model.get());
    }
    void TearDown() override
    {
        CTarveloObjekt::bNatur = natur;
        ContainerSimulation::TearDown();
        CStoffG::SetzeAnzahlStoffe(nullptr, 0);
    }
    CMRFlaeche* Flaeche(const char* name, double ha, const char* satz, const char* ziel)
    {
        auto* f = new CMRFlaeche(model.get(), UxString(name));
        f->setFlaeche(ha);
        f->setNameABP(UxString(satz));
        f->setNameGebiet(UxString("G"));
        f->setNameStoffRW(UxString("RW"));
        f->setNameZiel(UxString(ziel));
        f->HASABKOP = 0;
        flaechen.push_back(f);
        return f;
    }
    CFliessgewaesser* Bach(const char* name, const char* ziel)
    {
        auto* b = new CFliessgewaesser(model.get(), UxString(name));
        b->iLeitungsTyp = TRANSPORT_TRANSLATION;
        b->bFliesszeitAuto = 0;
        b->fFliesszeit = 900.0;
        b->setNameZiel(UxString(ziel));
        return b;
    }
    void Modell()
    {
        auslass = new CNirvana(model.get(), UxString("Auslass"));
        model->pNirvana = auslass;
        gebiet = new CGebiet(model.get(), UxString("G"));
        gebiet->setNameRS(0, regen->getName());
        gebiet->setRSFaktor(0, 1.0);
        gebiet->setNameZiel(UxString("KA"));
        new CAbflBildParamUndurch(model.get(), UxString("Dach"), 0.25, 0.9, 1.8, 2.0);
        new CAbflBildParamSicker(model.get(), UxString("Sicker"));
        new CAbflBildParamDurch(model.get(), UxString("Rasen"));
        auto* rw = new CStoffRW(model.get(), UxString("RW"));
        rw->setSteuer(0);
        rw->setKonzRW(0, 80.0);
        rw->setKonzRW(1, 60.0);
        auto* twKonz = new CStoffTW(model.get(), UxString("TWK"), 0);
        twKonz->setKonz(0, 600.0);
        twKonz->setKonz(1, 300.0);
        Flaeche("Dach1", 0.05, "Dach", "Mulde");
        Flaeche("Dach2", 0.05, "Dach", "MRE");
        Flaeche("Dach3", 0.02, "Dach", "Zisterne");
        Flaeche("Hof", 0.5, "Dach", "RKB");
        Flaeche("Sik", 0.04, "Sicker", "Auslass");
        Flaeche("Garten", 0.1, "Rasen", "Auslass");
        Flaeche("Dach4", 0.03, "Dach", "GD");
        Flaeche("Weg", 0.03, "Dach", "FV");
        gruendach = new CGruendach(model.get(), UxString("GD"));
        gruendach->Neu();
        gruendach->setNameZiel(UxString("Auslass"));
        gruendach->setNameZielQueb(UxString("Auslass"));
        fv = new CFlaechenVersickerung(model.get(), UxString("FV"));
        fv->Neu();
        fv->setNameZiel(UxString("Auslass"));
        fv->setNameZielQueb(UxString("Auslass"));
        mulde = new CMulde(model.get(), UxString("Mulde"));
        mulde->Neu();
        mulde->setNameZiel(UxString("Auslass"));
        mulde->setNameZielQueb(UxString("Auslass"));
        grundwasser = new CGrundwasser(model.get(), UxString("GW"));
        grundwasser->Neu();
        grundwasser->setNameZiel(UxString("Auslass"));
        mre = new CMuldenRigolenElement(model.get(), UxString("MRE"));
        mre->Neu();
        mre->setNameNachSicker(UxString("GW"));
        mre->setNameZielDrossel(UxString("Auslass"));
        mre->setNameZielQueb(UxString("Auslass"));
        zisterne = new CBrauchwasserSpeicher(model.get(), UxString("Zisterne"));
        zisterne->iForm = ZISTERNE_KUBISCH;
        zisterne->Neu();
        zisterne->setNameZielQueb(UxString("Auslass"));
        CEntnahme* e = zisterne->GetEntnahme();
        e->bAuto = 0;
        e->fEntnahmeHaushalt = 600.0;
        e->fEntnahmeGarten = 0.0;
        auto* absetz = new CStoffAbsetz(model.get(), UxString("Absetzen"));
        for (int i = 0; i < 2; ++i) {
            absetz->GetKennlinie(i)->UebertrageFeld(2, std::vector<double>{0.0, 1000.0}.data(),
                                                    std::vector<double>{0.3, 0.3}.data());
            absetz->SetKennlinienTyp(i, 1);
        }
        rkb = new CRegenKlaerBecken(model.get(), UxString("RKB"));
        rkb->fLaenge = 4.0;
        rkb->fBreite = 2.0;
        rkb->fTiefe = 1.0;
        rkb->fUeberlaufhoehe = 1.0;
        rkb->qDrosAuto = 0;
        rkb->QDrossel = 0.0005;
        rkb->bAbsetzen = 1;
        rkb->sNameStoffAbsetz = UxString("Absetzen");
        rkb->setNameZiel(UxString("Bach2"));
        rkb->setNameZielQueb(UxString("Bach1"));
        bach1 = Bach("Bach1", "Bach2");
        bach2 = Bach("Bach2", "Auslass");
        klaeranlage = new CKlaeranlage(model.get(), UxString("KA"));
        klaeranlage->Neu();
        klaeranlage->setNameZiel(UxString("Bach1"));
        auto* tw = new CTrockenwetter(model.get(), UxString("TW"));
        tw->bEwAuto = 0;
        tw->fEinwohner = 20.0;
        tw->sNameStoffTW = UxString("TWK");
        tw->setNameZiel(UxString("G"));
        auto* ext = new CExternerZufluss(model.get(), UxString("Ext"));
        ext->iZuflussTyp = CExternerZufluss::KONSTANT;
        ext->fZuflussKonst = 0.0002;
        ext->setNameStoffTW(UxString("TWK"));
        ext->setNameZiel(UxString("Auslass"));
    }

    int natur = 0;
    CWasserBilanz* wb = nullptr;
    CFrachtBilanz* fb = nullptr;
    CNirvana* auslass = nullptr;
    CGebiet* gebiet = nullptr;
    CMulde* mulde = nullptr;
    CMuldenRigolenElement* mre = nullptr;
    CGrundwasser* grundwasser = nullptr;
    CBrauchwasserSpeicher* zisterne = nullptr;
    CRegenKlaerBecken* rkb = nullptr;
    CFliessgewaesser* bach1 = nullptr;
    CFliessgewaesser* bach2 = nullptr;
    CKlaeranlage* klaeranlage = nullptr;
    CGruendach* gruendach = nullptr;
    CFlaechenVersickerung* fv = nullptr;
    std::vector<CMRFlaeche*> flaechen;
};

} // namespace

// What came in left at the outlet, evaporated, infiltrated, was withdrawn or stayed: the run's
// water balance closes over the real elements, and it counts the drinking water the cistern
// took when the rain did not meet its household's demand.
TEST_F(ResultsBilanzLauf, TheWaterBalanceClosesAndCountsTheCisternsDrinkingWaterTopUp)
{
    Modell();
    Lauf();
    ASSERT_EQ(wb->isBerechnet(), 1);
    // 0.6 m³ a day are more than 200 m² of roof yield.
    ASSERT_GT(zisterne->getSumTWZugabe(), 1.0);
    EXPECT_DOUBLE_EQ(wb->TWZugabe, zisterne->getSumTWZugabe());
    ASSERT_GT(zisterne->getSumEntnahme(), 1.0);
    EXPECT_DOUBLE_EQ(wb->Entnahme, zisterne->getSumEntnahme());
    for (double teil : {wb->Nbrutto, wb->Nnetto, wb->VerdObfl, wb->VersObfl, wb->VersDezSys, wb->TWzufluss,
                        wb->ExtZufluss, wb->AblaufSys, wb->AnfVolSys, wb->RestvolSys})
        EXPECT_GT(teil, 0.0);
    EXPECT_NEAR(wb->Nbrutto, 864.0 * 0.82 * 10.0, 1e-6) << "24 storms of 36 mm on 0.82 ha";
    EXPECT_NEAR(wb->ExtZufluss, 0.0002 * 365 * 86400.0, 1e-6);
    EXPECT_DOUBLE_EQ(wb->AblaufSys, auslass->getSumZulauf());
    EXPECT_LT(std::fabs(wb->Fehler), 1e-9 * wb->ZulaufSys) << wb->Fehler << " of " << wb->ZulaufSys;
    EXPECT_DOUBLE_EQ(wb->FehlerProz, wb->Fehler / wb->ZulaufSys * 100.0);
    EXPECT_NEAR(wb->GesFlaeche, 8200.0, 1e-9);
    EXPECT_NEAR(wb->SikFlache, 400.0, 1e-9);
    EXPECT_NEAR(wb->DurFlaeche, 1000.0, 1e-9);

    // The general list shows the top-up the run gave.
    std::vector<SWBListenZeile> zeilen;
    wb->ShowData(zeilen);
    const UxString zugabe(1935u);
    const auto zeile =
        std::find_if(zeilen.begin(), zeilen.end(), [&](const SWBListenZeile& z) { return z.cText[0] == zugabe; });
    ASSERT_NE(zeile, zeilen.end());
    EXPECT_EQ(std::string(zeile->cText[1].c_str()), platform::FormatDouble("%8.3lf", zisterne->getSumTWZugabe()));

    // With the natural-state module the surface infiltration stays in the system.
    const double zulauf = wb->ZulaufSys, fehler = wb->Fehler, versObfl = wb->VersObfl;
    CTarveloObjekt::bNatur = 1;
    wb->Berechne();
    EXPECT_NEAR(wb->ZulaufSys, zulauf + versObfl, 1e-9);
    EXPECT_NEAR(wb->Fehler, fehler + versObfl, 1e-9);
    EXPECT_DOUBLE_EQ(wb->TWZugabe, zisterne->getSumTWZugabe());
}

// Streams, groundwater and treatment plants are reported beside the water balance and take no
// part in its error; computing again counts nothing twice.
TEST_F(ResultsBilanzLauf, StreamsGroundwaterAndPlantsStandBesideTheWaterBalance)
{
    Modell();
    Lauf();
    ASSERT_GT(bach1->getSumZulauf() - bach1->getSumAblauf(), 0.0);
    ASSERT_GT(grundwasser->getSumZulauf(), 0.0);
    ASSERT_GT(klaeranlage->getSumZulauf(), 0.0);
    struct Fall {
        int host;
        bool klaer;
    };
    for (Fall f : {Fall{2, false}, Fall{4, true}}) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        wb->Berechne();
        wb->Berechne();
        // The lower stream reaches the outlet with all it took in, the upper one keeps what
        // it has not passed on.
        EXPECT_NEAR(wb->ZuflussGew, bach2->getSumZulauf() + bach1->getSumZulauf() - bach1->getSumAblauf(), 1e-9);
        EXPECT_DOUBLE_EQ(wb->AblaufGW, grundwasser->getSumZulauf());
        EXPECT_DOUBLE_EQ(wb->ZuflussKA, f.klaer ? klaeranlage->getSumZulauf() : 0.0);
        EXPECT_LT(std::fabs(wb->Fehler), 1e-9 * wb->ZulaufSys);
    }
}

// The loads the areas wash off, the soil stores of the swale, the swale-trench element, the
// green roof and the area infiltration keep, and what settles in the settling tank: every
// pollutant's balance closes over the real elements.
TEST_F(ResultsBilanzLauf, TheLoadBalanceClosesOverEveryKindOfElement)
{
    Modell();
    Lauf();
    ASSERT_EQ(fb->isBerechnet(), 1);
    ASSERT_EQ(fb->Anzahl(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        double abgewaschen = 0.0;
        for (CMRFlaeche* f : flaechen) abgewaschen += f->getSumFab(i);
        ASSERT_GT(abgewaschen, 0.0);
        EXPECT_NEAR(fb->FrachtRW[i], abgewaschen, 1e-9 * abgewaschen);
        EXPECT_GT(fb->FrachtTW[i], 0.0);
        EXPECT_GT(fb->FraZuExt[i], 0.0);
        EXPECT_NEAR(fb->FrachtZU[i], fb->FrachtRW[i] + fb->FrachtTW[i] + fb->FraZuExt[i], 1e-9);
        EXPECT_DOUBLE_EQ(fb->FrachtAB[i], auslass->getSumFzu(i));
        EXPECT_DOUBLE_EQ(fb->FrachtEnt[i], zisterne->getSumFab(i));
        EXPECT_DOUBLE_EQ(fb->FraZuKlaer[i], klaeranlage->getSumFzu(i));
        EXPECT_DOUBLE_EQ(fb->FraRuKlaer[i], klaeranlage->getSumFzu(i) - klaeranlage->getSumFab(i));
        EXPECT_DOUBLE_EQ(fb->Frachtgrw[i], grundwasser->getSumFzu(i));
        EXPECT_DOUBLE_EQ(fb->FraZUgew[i], bach2->getSumFzu(i));
        // What the owned parts keep is no small share: without one of them the balance would
        // not close.
        for (CAbfluss* boden : {static_cast<CAbfluss*>(mulde->GetBodenSpeicher()),
                                static_cast<CAbfluss*>(mre->GetMulde()->GetBodenSpeicher()),
                                static_cast<CAbfluss*>(gruendach->GetBodenSpeicher()),
                                static_cast<CAbfluss*>(fv->GetBodenSpeicher())})
            EXPECT_GT(boden->getSumFzu(i) - boden->getSumFab(i), 1e-3 * fb->FrachtZU[i]) << boden->getName().c_str();
        EXPECT_GT(rkb->getAbgesetzt(i), 1e-3 * fb->FrachtZU[i]);
        EXPECT_LT(std::fabs(fb->Fehler[i]), 1e-9 * fb->FrachtZU[i]) << fb->Fehler[i] << " of " << fb->FrachtZU[i];
    }
}

// A green roof whose substrate lets almost nothing through: its vegetation layer overflows.
// What runs off over it leaves the layer as its seepage does: the load balance counts it
// where it arrives, not also as kept in the layer.
TEST_F(ResultsBilanzLauf, TheLoadBalanceClosesWhenASoilStoreOverflows)
{
    Modell();
    gruendach->fKfWertVS = 1e-7;
    Lauf();
    ASSERT_EQ(fb->isBerechnet(), 1);
    CBodenSpeicher* schicht = gruendach->GetBodenSpeicher();
    ASSERT_GT(schicht->getSumUeberlauf(), 1.0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(schicht->getSumFUeberlauf(i), 1e-3 * fb->FrachtZU[i]);
        EXPECT_LT(std::fabs(fb->Fehler[i]), 1e-9 * fb->FrachtZU[i]) << fb->Fehler[i] << " of " << fb->FrachtZU[i];
    }
    EXPECT_LT(std::fabs(wb->Fehler), 1e-9 * wb->ZulaufSys);
}
