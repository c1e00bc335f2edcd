// A retention basin behind a throttled trench counts that trench's throttle where it drains
// into the basin, and only then; fed by throttles alone it shows that it has nothing to store,
// or that it never empties, never a design of 0 min. In the yearly water balance a throttle
// that no share carries on is said beside the element's outflow and in its note.
#include "../container/JedeAntwortUi.h"
#include "../objects/ModellGlobale.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Abflusswege.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "tests/common/Dezimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

class RHBDrosselnOben : public ::testing::Test {
public:
    // The cases build on the fixture.
    void SetUp() override
    {
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
        model = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
        model->pBemessungsregen->SetRegenTyp(0);
        model->pBemessungsregen->SetRegenspende(UxString("Ort"), 113.0);
        model->pBemessungsregen->NBrutto = 680.0;
        rhb = new CRHB(model.get(), UxString("RHB1"));
        rhb->Neu();
        rigole = new CRigole(model.get(), UxString("Rigole1"));
        rigole->Neu();
        Flaeche("Schulhof", 0.18, rigole);
    }

    CMRFlaeche* Flaeche(const char* name, double ha, CAbfluss* ziel)
    {
        auto* f = new CMRFlaeche(model.get(), UxString(name));
        f->Neu();
        f->setFlaeche(ha);
        f->setNameABP(UxString(3000u)); // asphalt, psi 0.9
        f->setNameZiel(ziel->getName());
        return f;
    }

    // As the target page links an element of the trench family.
    static void Verknuepfe(CRigoleBasis* r, CAbfluss* ziel) { ::Verknuepfe(r, ziel->getName()); }

    SBemessungsZeile Zeile(const char* name)
    {
        for (const SBemessungsZeile& z : Bemessungstabelle(model.get()))
            if (z.sName == UxString(name)) return z;
        ADD_FAILURE() << "no row " << name;
        return {};
    }

    testhilfe::Dezimal dezimal{','};
    ModellGlobale globale;
    JedeAntwortUi ui;
    std::unique_ptr<CTarveloObjekt> model;
    CRHB* rhb = nullptr;
    CRigole* rigole = nullptr;
};

} // namespace

TEST_F(RHBDrosselnOben, ABasinFedByThrottlesShowsWhatItHasToStoreAndWhyNotAsIfDesigned)
{
    struct Fall {
        const char* name;
        std::function<void(RHBDrosselnOben&)> aufbau;
        double qOben;       // l/s
        bool bemessen;      // D, r and t_E of a design
        const char* marke;
        const char* hinweis; // a part of the note
    };
    const Fall faelle[] = {
        {"the trench's throttle and overflow to the basin, nothing else",
         [](RHBDrosselnOben& t) { Verknuepfe(t.rigole, t.rhb); }, 1.8, false, "#",
         "nur das Wasser der Drosseln oberhalb (1,80 l/s), nicht mehr, als seine Drossel abgibt (1,80 l/s)"},
        {"a throttle of 3 l/s set on the trench, more than the basin's",
         [](RHBDrosselnOben& t) {
             Verknuepfe(t.rigole, t.rhb);
             t.rigole->bGebietsDrosselAuto = 0;
             t.rigole->fMaxQDrossel = 0.003;
         },
         3.0, false, "! #", "mehr Wasser (3,00 l/s), als seine Drossel abgibt (1,80 l/s)"},
        {"the trench and a yard of its own",
         [](RHBDrosselnOben& t) {
             Verknuepfe(t.rigole, t.rhb);
             t.Flaeche("Hof", 0.5, t.rhb);
         },
         1.8, true, "#", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        f.aufbau(*this);
        model->InitBestand();
        model->Vordimensionierung(nullptr, 0, 0);
        EXPECT_NEAR(rhb->BerechneDrosselOberhalb(rhb->getName()) * 1000.0, f.qOben, 1e-9);
        const SBemessungsZeile z = Zeile("RHB1");
        EXPECT_EQ(z.sMarke, UxString(f.marke)) << z.sHinweis.str();
        EXPECT_EQ(!std::isnan(z.fDauer), f.bemessen) << z.fDauer;
        EXPECT_EQ(!std::isnan(z.fRegenspende), f.bemessen) << z.fRegenspende;
        EXPECT_EQ(!std::isnan(z.fEntleerung), f.bemessen) << z.fEntleerung;
        if (f.bemessen) {
            EXPECT_GT(z.fDauer, 0.0);
            EXPECT_GT(z.fRegenspende, 0.0);
            EXPECT_GT(z.fVolumenErf, 0.0);
        }
        if (f.hinweis) {
            EXPECT_GE(z.sHinweis.Find(f.hinweis), 0) << z.sHinweis.str();
        }
        EXPECT_LT(z.sHinweis.Find("0 min"), 0) << z.sHinweis.str();
    }
}

TEST_F(RHBDrosselnOben, AThrottleNoShareCarriesOnIsSaidBesideTheOutflowAndInTheNote)
{
    auto* mre = new CMuldenRigolenElement(model.get(), UxString("MRE1"));
    mre->Neu();
    auto* sorvan = new CSorvan(model.get(), UxString("Sorvan1"));
    sorvan->Neu();
    Flaeche("Dach", 0.3, sorvan);
    Flaeche("Weg", 0.1, mre);
    if (mre->GetWBTypNummer() == 0) mre->SetWBTypNummer(1); // a type with its throttle
    sorvan->bGebietsDrosselAuto = 0;
    sorvan->fMaxQDrossel = 0.003;
    CRigoleBasis* elemente[] = {rigole, mre, sorvan};
    for (CRigoleBasis* e : elemente) {
        SCOPED_TRACE(e->getName().str());
        Verknuepfe(e, rhb);
        e->setWBProz(5.0, 0.0, 95.0);
    }
    model->InitBestand();
    model->BerechnenWB();
    for (CRigoleBasis* e : elemente) {
        SCOPED_TRACE(e->getName().str());
        ASSERT_GT(e->getQzuWB(), 0.0);
        const double A = e->getWBFlaecheGesamt() * 10000.0;
        EXPECT_NE(e->GetTabellenTextWMM3(6, A).Find("ohne Drossel"), -1) << e->GetTabellenTextWMM3(6, A).str();
        EXPECT_NE(e->GetTabellenTextWMPROZ(6, A).Find("ohne Drossel"), -1);
        const std::string hinweis = DrosselBilanzHinweis(e).str();
        EXPECT_NE(hinweis.find("au\xdf" "er Acht"), std::string::npos) << hinweis;
        EXPECT_NE(hinweis.find("an RHB1"), std::string::npos) << hinweis;
    }
    // The basin receives what the shares carry on, and nothing is said once a share does.
    EXPECT_EQ(rhb->getQzuWB(), 0.0);
    for (CRigoleBasis* e : elemente) e->setWBProz(5.0, 40.0, 55.0);
    model->BerechnenWB();
    double weiter = 0.0;
    for (CRigoleBasis* e : elemente) {
        weiter += e->getQzuWB() * 0.4;
        EXPECT_TRUE(DrosselBilanzHinweis(e).IsEmpty());
        EXPECT_EQ(e->GetTabellenTextWMM3(6, 1.0).Find("ohne Drossel"), -1);
    }
    EXPECT_NEAR(rhb->getQzuWB(), weiter, 1e-9);
}
