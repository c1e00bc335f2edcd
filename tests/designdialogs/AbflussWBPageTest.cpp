// The element water-balance page: amounts in m³ and mm from a balance computed with the
// sheet's entries, while the model keeps its own links and values.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "tests/common/Dezimal.h"
#include "tests/common/Host.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace platform;

namespace {

using testhilfe::Host;

// Checks the water-balance page of swales, trenches, cisterns, green roofs and areas against
// amounts worked out by hand. SetUp builds two roof areas, one draining to a swale, and computes
// the model's balance; a test then opens a sheet on an element and activates its page, which
// computes a balance of its own from the sheet's entries. Volume in m³ is hectares times
// millimetres times 10, and the depth in mm divides by the area again. Values set on the sheet's
// copy count only after the next OnSetActive, and the model's objects must come out unchanged.
class Wasserbilanz : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, since pNirvana, whose name serves as a target below, is used right after
        // it.
        model.InitNirvanaEtc();
        // Without a design rain the model's own yearly precipitation counts.
        model.fJahresNiederschlag = 600.0;
        dach = new CAbflBildParamUndurch(&model, UxString("Dach"));
        // The arguments are evaporation, runoff and infiltration: the roof passes on its whole
        // rain, which keeps the expected inflows simple.
        dach->setWBProz(0.0, 100.0, 0.0, 0);
        auto* rasen = new CAbflBildParamDurch(&model, UxString("Rasen"));
        rasen->setWBProz(30.0, 20.0, 50.0, 0);
        m1 = new CMulde(&model, UxString("M1"));
        m1->setWBProz(10.0, 10.0, 80.0);
        m1->setNameZiel(model.pNirvana->getName());
        f1 = Flaeche("F1", 0.2, "Dach", "M1");
        f2 = Flaeche("F2", 0.1, "Dach", model.pNirvana->getName().c_str());
        // Links are set by name and resolved by Zuordnen; the predecessors and then the balance
        // follow, once the links stand.
        model.Zuordnen();
        model.SetzeVorgaenger(0);
        model.BerechnenWB();
    }

    // Sets type and target by name only. The area is linked when Zuordnen runs, so a test that
    // adds one has to call it again.
    CMRFlaeche* Flaeche(const char* name, double ha, const char* abp, const char* ziel)
    {
        auto* f = new CMRFlaeche(&model, UxString(name));
        f->setFlaeche(ha);
        f->setNameABP(UxString(abp));
        f->setNameZiel(UxString(ziel));
        return f;
    }

    // The code must fit the kind of the named element; the tests pass 128 for the swale, 129 for
    // the trench, 133 for the cistern, 134 for the green roof and 122 for an area.
    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, code, UxString(name));
        return sheet;
    }

    Host host{6};
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CAbflBildParamUndurch* dach = nullptr;
    CMulde* m1 = nullptr;
    CMRFlaeche* f1 = nullptr;
    CMRFlaeche* f2 = nullptr;
};

// The order is inflow, evaporation, infiltration, runoff, sum of percent, sum of amounts.
// Infiltration stands before runoff here, the other way round than in setWBProz.
void ErwarteWerte(const CAbflussWBPage::Werte& w, double q, double e, double i, double r, double sp, double s)
{
    EXPECT_NEAR(w.zufluss, q, 1e-9);
    EXPECT_NEAR(w.verdunstung, e, 1e-9);
    EXPECT_NEAR(w.versickerung, i, 1e-9);
    EXPECT_NEAR(w.abfluss, r, 1e-9);
    EXPECT_NEAR(w.prozSumme, sp, 1e-9);
    EXPECT_NEAR(w.summe, s, 1e-9);
}

} // namespace

TEST_F(Wasserbilanz, SwaleInCubicMetresAndInMillimetresOverItsArea)
{
    auto sheet = Sheet(128, "M1");
    CAbflussWBPage& p = sheet->m_pageAbflussWB;
    // Activating the page is what computes and shows the balance; GetWerte is read after it.
    p.OnSetActive();
    // 0.2 ha under 600 mm, all passed on: 1200 m³.
    ErwarteWerte(p.GetWerte(), 1200.0, 120.0, 960.0, 120.0, 100.0, 1200.0);
    EXPECT_EQ(CString(p.GetDlgItemText(19244)).Trim(), CString("960.0"));
    EXPECT_EQ(CString(p.GetDlgItemText(19252)), CString("[m³]"));
    // The notes of the throttle and overflow rows go with those rows.
    for (int id : {19659, 19660}) {
        ASSERT_NE(p.GetDlgItem(id), nullptr) << id;
        EXPECT_TRUE(p.GetDlgItem(id)->isHidden()) << id;
    }
    // Divides by the connected roof: 1200 m³ / (0.2 ha × 10) = 600 mm. The percentages keep their
    // sum of 100.
    p.OnInMM();
    EXPECT_TRUE(p.GetWerte().mm);
    ErwarteWerte(p.GetWerte(), 600.0, 60.0, 480.0, 60.0, 100.0, 600.0);
    EXPECT_EQ(CString(p.GetDlgItemText(19247)).Trim(), CString("600"));
    EXPECT_EQ(CString(p.GetDlgItemText(19258)), CString("[mm]"));
    // The choice of unit is stored with the element, so switching it counts as a change.
    EXPECT_EQ(p.GetPageChanged(), 1);

    // 1000 m³ on 0.5 ha with 10/60/30.
    model.fJahresNiederschlag = 200.0;
    f1->setFlaeche(0.5);
    auto* kopie = p.GetObjekt();
    // Evaporation 10, runoff 30, infiltration 60: of 1000 m³ that makes 100, 300 and 600.
    kopie->setWBProz(10.0, 30.0, 60.0);
    // The switch above left the copy in mm; without this reset the page would open in mm and the
    // next OnInMM would not lead there.
    kopie->iWBinMM = 0;
    p.OnSetActive();
    ErwarteWerte(p.GetWerte(), 1000.0, 100.0, 600.0, 300.0, 100.0, 1000.0);
    p.OnInMM();
    ErwarteWerte(p.GetWerte(), 200.0, 20.0, 120.0, 60.0, 100.0, 200.0);

    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/wasserbilanz_element.png")));
}

TEST_F(Wasserbilanz, ATrenchBehindACisternShowsDepthsOverTheRoofBehindTheCistern)
{
    auto* z = new CBrauchwasserSpeicher(&model, UxString("Z1"));
    z->Neu();
    // R1 does not exist yet. A name is enough here, as Zuordnen runs after both elements are made.
    z->setNameZiel(UxString("R1"));
    auto* r = new CRigole(&model, UxString("R1"));
    r->Neu();
    Flaeche("F3", 0.0124, "Dach", "Z1");
    // The new elements are not part of the balance from SetUp, so the three steps are run again.
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    model.BerechnenWB();
    auto sheet = Sheet(129, "R1");
    CAbflussWBPage& p = sheet->m_pageAbflussWB;
    p.OnSetActive();
    // 124 m² under 600 mm into the cistern, its 12 % outflow into the trench.
    const double zufluss = 0.0124 * 600.0 * 10.0 * 0.12;
    // 0.0124 ha × 600 mm × 10 = 74.4 m³ on the roof, and 12 % of that is 8.928 m³.
    EXPECT_NEAR(p.GetWerte().zufluss, zufluss, 1e-9);
    p.OnInMM();
    ASSERT_TRUE(p.GetWerte().mm) << "the trench has the cistern's roof";
    // The trench has no area connected directly, so the roof behind the cistern is the divisor:
    // 8.928 / 0.124 = 72 mm, which is 12 % of the 600 mm.
    EXPECT_NEAR(p.GetWerte().zufluss, zufluss / (0.0124 * 10.0), 1e-9);
    EXPECT_EQ(CString(p.GetDlgItemText(19258)), CString("[mm]"));
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/wasserbilanz_rigole_hinter_zisterne.png")));
}

TEST_F(Wasserbilanz, GreenRoofDividesByItsOwnAreaAndNoAreaShowsVolumes)
{
    auto* g = new CGruendach(&model, UxString("G1"));
    // No other area drains to the green roof; its own 0.1 ha both collects the rain and serves as
    // divisor.
    g->SetWBFlaecheHa(0.1);
    g->setWBProz(50.0, 50.0, 0.0);
    g->setNameZiel(model.pNirvana->getName());
    auto sheet = Sheet(134, "G1");
    CAbflussWBPage& p = sheet->m_pageAbflussWB;
    // Set on the copy before activation, so the page opens in mm without a click.
    p.GetObjekt()->iWBinMM = 1;
    p.OnSetActive();
    // 600 m³ over 0.1 ha × 10 = 1.0.
    EXPECT_TRUE(p.GetWerte().mm);
    EXPECT_NEAR(p.GetWerte().zufluss, 600.0, 1e-9);

    // A swale with nothing connected: the flag is set, the values stay volumes.
    f1->setNameZiel(model.pNirvana->getName());
    // Resolves the changed target, after which the swale has lost its only area.
    model.Zuordnen();
    auto mulde = Sheet(128, "M1");
    mulde->m_pageAbflussWB.GetObjekt()->iWBinMM = 1;
    mulde->m_pageAbflussWB.OnSetActive();
    // With no area there is nothing to divide by, so the values report volumes although the flag
    // asks for mm.
    EXPECT_FALSE(mulde->m_pageAbflussWB.GetWerte().mm);
    EXPECT_NEAR(mulde->m_pageAbflussWB.GetWerte().zufluss, 0.0, 1e-9);

    // Ticking "spezifische Werte in mm" there: volumes in their format, labelled as volumes.
    CAbflussWBPage& leer = mulde->m_pageAbflussWB;
    // Starts from volumes so that the click ticks the box instead of clearing it.
    leer.GetObjekt()->iWBinMM = 0;
    leer.OnSetActive();
    auto* box = qobject_cast<QAbstractButton*>(leer.GetDlgItem(19243));
    ASSERT_NE(box, nullptr);
    // Goes through the button itself, and so also checks that it is connected to the page.
    box->click();
    EXPECT_EQ(leer.GetObjekt()->iWBinMM, 1);
    EXPECT_FALSE(leer.GetWerte().mm);
    for (int id = 19252; id <= 19258; ++id) EXPECT_EQ(CString(leer.GetDlgItemText(id)), CString("[m³]")) << id;
    // Volumes are shown with one place and depths as whole numbers, so "0.0" shows that the volume
    // format was used.
    EXPECT_EQ(CString(leer.GetDlgItemText(19247)).Trim(), CString("0.0"));
}

TEST_F(Wasserbilanz, ActivationUsesTheSheetsEntriesAndLeavesTheModelAsItWas)
{
    auto sheet = Sheet(128, "M1");
    // F2 connected on the areas page, not applied; the swale renamed on its name page.
    ASSERT_EQ(sheet->m_pageAngeFlaechen.Verbinde(f2), 1);
    UxString neu("M1 neu");
    // The areas still name "M1" as their target. The page's balance has to keep them connected to
    // the renamed copy all the same.
    sheet->m_pageAbflussWB.GetObjekt()->setName(neu);
    CAbflussWBPage& p = sheet->m_pageAbflussWB;
    p.OnSetActive();
    // Both areas count: (0.2 + 0.1) ha × 600 mm × 10 = 1800 m³. Leaving out the unapplied
    // connection would give 1200.
    EXPECT_NEAR(p.GetWerte().zufluss, 1800.0, 1e-9);
    // The model: links, names and its own balance unchanged.
    EXPECT_EQ(f1->getNameZiel().str(), "M1");
    EXPECT_EQ(f2->getNameZiel(), model.pNirvana->getName());
    EXPECT_EQ(m1->getName().str(), "M1");
    // Still the result computed in SetUp; the page's own computation must not leave its 1800 here.
    EXPECT_NEAR(m1->getQzuWB(), 1200.0, 1e-9);
    sheet->OnCancelBtnClicked();
    EXPECT_EQ(f1->getNameZiel().str(), "M1");
    // Compares the resolved link as well, since a name can be right while the pointer still leads
    // to the swale.
    EXPECT_EQ(f2->getAbfluss(), static_cast<CAbfluss*>(model.pNirvana));
}

TEST_F(Wasserbilanz, AreaShowsItsParameterSetsSharesReadOnlyWithoutTouchingTheModelArea)
{
    auto sheet = Sheet(122, "F1");
    CAbflussWBPage& p = sheet->m_pageAbflussWB;
    // Another area type chosen on the area data page, not applied.
    auto* kopie = dynamic_cast<CMRFlaeche*>(p.GetObjekt());
    ASSERT_NE(kopie, nullptr);
    // Only the name is changed. Activation has to fetch the shares of Rasen: 50 % infiltration of
    // 1200 m³ is 600.
    kopie->setNameABP(UxString("Rasen"));
    p.OnSetActive();
    EXPECT_NEAR(kopie->getProzVers(), 50.0, 1e-9);
    EXPECT_NEAR(p.GetWerte().zufluss, 1200.0, 1e-9);
    EXPECT_NEAR(p.GetWerte().versickerung, 600.0, 1e-9);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(p.GetDlgItem(19639))->isReadOnly());
    EXPECT_EQ(f1->getNameABP().str(), "Dach");
    // The model's area still has the runoff share of Dach; Rasen would give 20.
    EXPECT_NEAR(f1->getProzQab(), 100.0, 1e-9);

    // Shares and amounts read with the program's decimal character.
    for (const char dezimal : {'.', ','}) {
        {
            testhilfe::Dezimal zeichen(dezimal);
            // The texts are written during activation, so the character needs to hold just for
            // this call and the fields can be read after the block.
            p.OnSetActive();
        }
        const std::string komma(1, dezimal);
        EXPECT_EQ(CString(p.GetDlgItemText(19638)).Trim().str(), "50" + komma + "0");
        EXPECT_EQ(CString(p.GetDlgItemText(19244)).Trim().str(), "600" + komma + "0");
    }
}

TEST_F(Wasserbilanz, CisternLabelsReadWithdrawal)
{
    auto* z = new CBrauchwasserSpeicher(&model, UxString("Z1"));
    z->setNameZiel(model.pNirvana->getName());
    auto sheet = Sheet(133, "Z1");
    CAbflussWBPage& p = sheet->m_pageAbflussWB;
    p.OnSetActive();
    EXPECT_EQ(CString(p.GetDlgItemText(19661)), CString("Entnahme"));
    EXPECT_EQ(CString(p.GetDlgItemText(19662)), CString("Entnahme"));
    // A swale's page next to the cistern's shows that the wording depends on the element and does
    // not carry over to another sheet.
    auto mulde = Sheet(128, "M1");
    mulde->m_pageAbflussWB.OnSetActive();
    EXPECT_EQ(CString(mulde->m_pageAbflussWB.GetDlgItemText(19662)), CString("Versickerung"));
}
