// What the type of a swale-trench element decides for its design: the unnetworked element has
// no outlet, so its trench is designed without the throttle its fields hold, the report lists
// none, and a trench that cannot drain without it fails its check.
#include "../container/JedeAntwortUi.h"
#include "../objects/ModellGlobale.h"
#include "model/infiltration/Abflusswege.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Bemessungseingaben.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class InfiltrationMRETyp : public ::testing::Test {
protected:
    void SetUp() override
    {
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
        model = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
        model->pBemessungsregen->SetRegenTyp(0);
        model->pBemessungsregen->SetRegenspende(UxString("Dresden"), 113.0);
    }

    // The trial's element: a 4,000 m² roof on it, so that its preset throttle of
    // 10 l/(s·ha) is 4 l/s, in soil of kf 1e-8 m/s.
    CMuldenRigolenElement* Element(int typ, const char* name = "MRE1", double m2 = 4000.0)
    {
        auto* e = new CMuldenRigolenElement(model.get(), UxString(name));
        e->Neu();
        e->SetMRTyp(typ);
        e->setKfWert(1e-8);
        auto* dach = new CMRFlaeche(model.get(), UxString((std::string("Dach") + name).c_str()));
        dach->Neu();
        dach->setFlaeche(m2 * 1e-4);
        dach->setNameABP(UxString(3023u));
        dach->setNameZiel(e->getName());
        return e;
    }

    // Its design as the pass makes it: the checks are reported, the design stands.
    static void Bemesse(CBecken* b)
    {
        try {
            b->Vordimensionierung();
        } catch (CFehler&) {
        }
    }

    SBemessungsZeile Zeile(const char* name)
    {
        for (SBemessungsZeile& z : Bemessungstabelle(model.get()))
            if (z.sName == name)
                return z;
        ADD_FAILURE() << "no row " << name;
        return {};
    }

    SBemessungsEingaben Eingaben(const char* name)
    {
        for (SBemessungsEingaben& e : Bemessungseingaben(model.get()))
            if (e.sName == name)
                return e;
        ADD_FAILURE() << "no inputs " << name;
        return {};
    }

    ModellGlobale globale;
    JedeAntwortUi ui;
    std::unique_ptr<CTarveloObjekt> model;
};

TEST_F(InfiltrationMRETyp, TheUnnetworkedElementIsDesignedWithoutAThrottleAndFailsWhenItCannotDrain)
{
    CMuldenRigolenElement* ohne = Element(0, "MRE1");
    CMuldenRigolenElement* mit = Element(1, "MRE2");
    model->InitBestand();
    ASSERT_NEAR(ohne->fMaxQDrossel, 0.004, 1e-12) << "the field keeps the preset throttle";
    ASSERT_NEAR(mit->fMaxQDrossel, 0.004, 1e-12);
    Bemesse(ohne);
    Bemesse(mit);

    // Without a throttle the trench empties through kf 1e-8 m/s alone: far beyond 24 h.
    const SBemessungsZeile o = Zeile("MRE1");
    const double sicker = (ohne->fBreite + ohne->fUeberlaufhoehe * 0.5) * 1e-8 * ohne->fLaenge * 0.5;
    EXPECT_NEAR(ohne->fEntleerungszeit, ohne->fSpeicherVolumen / sicker, 1e-6 * ohne->fEntleerungszeit);
    EXPECT_GT(o.fEntleerung, 24.0);
    EXPECT_NE(o.sMarke.Find("!"), -1) << o.sMarke.str();
    EXPECT_NE(o.sHinweis.Find("Entleerungszeit f\xfcr die Rigole von MRE1"), -1) << o.sHinweis.str();
    // The networked system drains through its throttle, as before.
    const SBemessungsZeile m = Zeile("MRE2");
    EXPECT_LT(m.fEntleerung, 24.0);
    EXPECT_EQ(m.sMarke.Find("!"), -1) << m.sMarke.str();
    // Without the throttle the trench must hold more of the rain.
    EXPECT_GT(ohne->fVolumenBem, mit->fVolumenBem);

    // The report lists the throttle the design took: none for the unnetworked element.
    const SBemessungsEingaben eo = Eingaben("MRE1");
    EXPECT_TRUE(std::isnan(eo.fDrossel)) << eo.fDrossel;
    EXPECT_TRUE(std::isnan(eo.fDrosselSpende));
    EXPECT_NE(eo.sWeitere.Find("ohne Drossel (unvernetzt)"), -1) << eo.sWeitere.str();
    const SBemessungsEingaben em = Eingaben("MRE2");
    EXPECT_NEAR(em.fDrossel, 4.0, 1e-9);
    EXPECT_NEAR(em.fDrosselSpende, 10.0, 1e-9);

    // The chart of the trench is the design's: at the governing duration its volume.
    double d[80], v[80], r[80];
    const int n = ohne->EStauVerh2(d, v, r, ohne->GetMulde()->fPrismaVolumen);
    int k = 0;
    while (k < n && d[k] != ohne->fDauerMass)
        ++k;
    ASSERT_LT(k, n);
    EXPECT_NEAR(v[k], ohne->fVolumenBem, 0.01);
}

TEST_F(InfiltrationMRETyp, AChangeOfTypeMakesTheDesignOutOfDate)
{
    CMuldenRigolenElement* e = Element(1);
    model->InitBestand();
    Bemesse(e);
    ASSERT_EQ(e->EntwurfsStand(), CBecken::EEntwurf::Aktuell);
    e->SetMRTyp(2);
    EXPECT_EQ(e->EntwurfsStand(), CBecken::EEntwurf::Aktuell) << "the sealed system keeps its throttle";
    e->SetMRTyp(0);
    std::vector<UxString> geaendert;
    EXPECT_EQ(e->EntwurfsStand(&geaendert), CBecken::EEntwurf::Veraltet);
    ASSERT_EQ(geaendert.size(), 1u);
    EXPECT_EQ(geaendert[0], UxString("Drossel"));
}

TEST_F(InfiltrationMRETyp, AnUnnetworkedElementPassesNoThrottleOnAndOneFedByThrottlesItCannotPassOnFails)
{
    // A trench throttling 5 l/s into an unnetworked element whose soil takes less.
    CMuldenRigolenElement* unten = Element(0, "MRE1", 200.0);
    auto* oben = new CRigole(model.get(), UxString("R1"));
    oben->Neu();
    oben->bGebietsDrosselAuto = 0;
    oben->fMaxQDrossel = 0.005;
    Verknuepfe(oben, unten->getName());
    auto* dach = new CMRFlaeche(model.get(), UxString("DachR1"));
    dach->Neu();
    dach->setFlaeche(0.05);
    dach->setNameABP(UxString(3023u));
    dach->setNameZiel(oben->getName());
    CMuldenRigolenElement* system = Element(1, "MRE2", 200.0);
    model->InitBestand();
    ASSERT_NEAR(unten->BerechneDrosselOberhalb(unten->getName()), 0.005, 1e-12);
    // What a facility below counts of it: its own throttle, which it has not.
    EXPECT_DOUBLE_EQ(unten->BerechneDrosselRigole(UxString()), 0.0);
    EXPECT_NEAR(system->BerechneDrosselRigole(UxString()), 0.0002, 1e-12);

    Bemesse(unten);
    const SBemessungsZeile z = Zeile("MRE1");
    EXPECT_NE(z.sMarke.Find("!"), -1) << z.sMarke.str();
    EXPECT_NE(z.sHinweis.Find("Keine Entleerung f\xfcr die Rigole von MRE1"), -1) << z.sHinweis.str();
}

} // namespace
