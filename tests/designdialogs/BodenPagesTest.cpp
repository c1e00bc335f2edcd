// The soil class page (kf proposals, cm/d) and the facilities' soil page (kf taken from a
// class, the planning hint of the facility's own type).
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "base/ui/DDX.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"
#include "tests/common/Host.h"

#include <QComboBox>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using testhilfe::Host;

// Checks the kf value on the soil class page and on the soil page of the facilities. The pages are
// bound straight to objects of the fixture's model, without a sheet, so a choice or entry shows in
// the object at once. Dezimal sets the decimal point for a test and restores the old character
// afterwards, because the tests compare and enter texts such as 86.40 and 1.5. Messages and hints
// go to the fake UI, which gets its answers before the call that raises them.
struct Dezimal {
    Dezimal() : alt(DecimalChar()) { SetDecimalChar('.'); }
    ~Dezimal() { SetDecimalChar(alt); }
    char alt;
};

// Reads the entries back as numbers in list order, so a comparison covers values, order and
// duplicates but not the number format.
std::vector<double> Liste(CNumberComboBox& combo)
{
    std::vector<double> r;
    for (int i = 0; i < combo.GetCount(); ++i) {
        double w = 0.0;
        DDXLiesDouble(combo.GetLBText(i), w);
        r.push_back(w);
    }
    return r;
}

class Boden : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Row 6 of the design program's classes: kf 5e-7 with the proposals 5e-7 ... 1e-5.
        klasse = new CBodenKlasse(&model, UxString("Schluff"), 6);
        // Created after Schluff; the tree test relies on Sand being the second class under the
        // root.
        sand = new CBodenKlasse(&model, UxString("Sand"), 0);
        // Switches the planning hints on; the hint test expects this to become 0 once the user
        // ticks them away.
        model.bPlanungshinweise = 1;
    }

    Host host{6};
    Dezimal dezimal;
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CBodenKlasse* klasse = nullptr;
    CBodenKlasse* sand = nullptr;
};

} // namespace

TEST_F(Boden, KfProposalsSortedOnceWithTheClassValueAndCentimetresPerDay)
{
    CBodenartPage p;
    p.SetSystem(&model);
    p.SetObjekt(klasse);
    // This value is already among the proposals, so the list filled by InitDialog must still show
    // it once.
    klasse->setKf(1e-5);
    p.InitDialog();
    EXPECT_EQ(Liste(p.m_comboKf), (std::vector<double>{5e-7, 1e-6, 5e-6, 1e-5}));
    // Field 19539 shows kf in cm/d: 1 m/s is 100 cm times 86400 s, or 8640000 cm/d, so 1e-5 gives
    // 86.40.
    EXPECT_EQ(CString(p.GetDlgItemText(19539)).Trim(), CString("86.40"));
    klasse->setKf(1e-6);
    // The class was changed past the page, so the page has to be told to show it.
    p.UpdatePage();
    EXPECT_EQ(CString(p.GetDlgItemText(19539)).Trim(), CString("8.64"));

    // A typed value joins the list when the field is left; 1.5 m/s is refused.
    p.m_comboKf.SetWindowText(DDXZahlText(2e-5, "SCIENTIFIC"));
    // The handler for leaving the field is called directly. 2e-5 is larger than the other entries
    // and so goes to the end of the list, and 2e-5 times 8640000 gives 172.80.
    p.OnKillfocusComboKf();
    EXPECT_DOUBLE_EQ(klasse->getKf(), 2e-5);
    EXPECT_EQ(Liste(p.m_comboKf), (std::vector<double>{5e-7, 1e-6, 5e-6, 1e-5, 2e-5}));
    EXPECT_EQ(CString(p.GetDlgItemText(19539)).Trim(), CString("172.80"));
    // The refusal opens a message, so its answer must be waiting; the class then keeps 2e-5.
    ui.QueueMessageBoxAnswer(IDOK, "zu gro");
    p.m_comboKf.SetWindowText(CString("1.5"));
    p.OnKillfocusComboKf();
    EXPECT_DOUBLE_EQ(klasse->getKf(), 2e-5);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/bodenart.png")));
}

TEST_F(Boden, SoilPageTakesTheClassKfOnlyOnTheUsersChoice)
{
    auto* m = new CMulde(&model, UxString("M1"));
    // A kf of the facility's own, with no class chosen, shows whether merely opening the page
    // would overwrite it.
    m->setKfWert(3e-6);
    CSickerPage p;
    p.SetSystem(&model);
    p.SetObjekt(m);
    p.InitDialog();
    EXPECT_DOUBLE_EQ(m->getKfWert(), 3e-6);
    EXPECT_EQ(p.GetPageChanged(), 0);
    CTreeCursor root = p.Baum()->GetRootItem();
    EXPECT_EQ(root.GetText().str(), "Bodenarten");
    // Selecting the node is enough to take over the name and the kf of the class; the first
    // child's sibling is Sand.
    p.Baum()->SelectItem(root.GetChild().GetNextSibling());
    EXPECT_EQ(m->sNameBodenKlasse.str(), "Sand");
    EXPECT_DOUBLE_EQ(m->getKfWert(), sand->getKf());
    EXPECT_EQ(p.GetPageChanged(), 1);
    // The root changes nothing.
    p.Baum()->SelectItem(root);
    EXPECT_EQ(m->sNameBodenKlasse.str(), "Sand");

    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/sicker.png")));
}

TEST_F(Boden, PlanningHintBelowOneMicrometrePerSecondInTheTextOfTheOwnType)
{
    struct Fall {
        CSickerBecken* becken;
        const char* text;
    };
    // The three types go through the same base pointer, so the differing hint texts must come from
    // the objects themselves.
    const Fall faelle[] = {{new CMulde(&model, UxString("M1")), "der Mulde"},
                           {new CRigole(&model, UxString("R1")), "der Rigole"},
                           {new CSchachtVersickerung(&model, UxString("S1")), "des Schachts"}};
    for (const Fall& f : faelle) {
        CSickerPage p;
        p.SetSystem(&model);
        p.SetObjekt(f.becken);
        // Exactly 1e-6 gives no hint while 9e-7 does: the limit itself is still accepted.
        f.becken->setKfWert(1e-6);
        EXPECT_EQ(p.CheckPage(), 1);
        EXPECT_TRUE(ui.CallsOf(UiCall::Kind::HintBox).empty()) << f.text;
        f.becken->setKfWert(9e-7);
        // The second argument is the tick for not showing the hint again. CheckPage returns 1 with
        // the hint as well, so the hint does not hold the user on the page.
        ui.QueueHintBoxAnswer(IDOK, false, f.text);
        EXPECT_EQ(p.CheckPage(), 1);
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.text;
        // Drops the recorded calls, so that the next round's test for no hint does not see this
        // one.
        ui.ClearCalls();
    }
    // Ticked "do not show again": no further hint.
    CSickerPage p;
    p.SetSystem(&model);
    // This object still has the 9e-7 from the loop, so a hint is due without setting kf again.
    p.SetObjekt(faelle[0].becken);
    ui.QueueHintBoxAnswer(IDOK, true, "der Mulde");
    p.CheckPage();
    EXPECT_EQ(model.bPlanungshinweise, 0);
    p.CheckPage();
    // The loop cleared its calls, so the one counted here is from the first CheckPage; the second
    // stayed silent.
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::HintBox).size(), 1u);
    EXPECT_TRUE(ui.Failures().empty());
}
