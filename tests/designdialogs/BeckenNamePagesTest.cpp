// The name pages of retention basins and green roofs: the construction type presets the
// water-balance shares, and the roof area is shown and taken in m² or ha.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/retention/Gruendach.h"
#include "model/retention/RHB.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <QDir>
#include <QImage>
#include <QRadioButton>

#include "AnlagenTestModell.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

using anlagen::Dezimal;
using anlagen::Host;

// Clicks through the name pages of a retention basin and a green roof and checks what reaches the
// element behind them. The fixture holds a model with basin R1 and roof G1, and Sheet fills a
// property sheet whose pages work on a copy. The type tests click a button, read the copy and look
// at the model's element after OnApplyBtnClicked. The area test does without a sheet and binds a
// page straight to the model's roof, so an accepted entry changes the model at once.
std::string Text(CDialogWnd& d, int id) { return CString(d.GetDlgItemText(id)).Trim().str(); }

// The cast gives null for a control of another kind, and the callers dereference the result, so
// the id must be that of a radio button.
QRadioButton* Radio(CDialogWnd& d, int id) { return qobject_cast<QRadioButton*>(d.GetDlgItem(id)); }


// The shares expected in percent after a click on button knopf; each row used here sums to 100,
// such as 3 + 0 + 97.
struct Anteile {
    int knopf;
    double verd, vers, qab;
};

// The click runs the page's handler before it returns, so the copy can be read right after it.
// kopie must be the object the page edits, which the tests assert first.
void PruefeAnteile(CDialogWnd& p, CAbfluss* kopie, const Anteile& a)
{
    Radio(p, a.knopf)->click();
    EXPECT_TRUE(Radio(p, a.knopf)->isChecked()) << a.knopf;
    EXPECT_DOUBLE_EQ(kopie->getProzVerd(), a.verd) << a.knopf;
    EXPECT_DOUBLE_EQ(kopie->getProzVers(), a.vers) << a.knopf;
    EXPECT_DOUBLE_EQ(kopie->getProzQab(), a.qab) << a.knopf;
}

class BeckenName : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.InitNirvanaEtc();
        rhb = new CRHB(&model, UxString("R1"));
        dach = new CGruendach(&model, UxString("G1"));
        model.Zuordnen();
    }

    // The code and the name together pick the element: 138 with R1 the basin, 134 with G1 the
    // roof. The fixture's window is the parent, so the sheet must not outlive the fixture.
    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, code, UxString(name));
        return sheet;
    }

    // Members are built in this order and destroyed in reverse, so host, decimal point and fake UI
    // are in place before the window and the model exist and stay until both are gone.
    Host host{6};
    Dezimal dezimal;
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CRHB* rhb = nullptr;
    CGruendach* dach = nullptr;
};

} // namespace

TEST_F(BeckenName, RetentionBasinTypePresetsTheShares)
{
    // Set before the sheet takes its copy, so the page opens on 19664 and the first click on 19663
    // is a real change.
    rhb->iBeckenTyp = 1;
    auto sheet = Sheet(138, "R1");
    CRHBNamePage& p = sheet->m_pageRHBName;
    p.InitDialog();
    auto* kopie = dynamic_cast<CRHB*>(sheet->GetKopie(CPelvarPropertySheetBasis::RHB));
    ASSERT_NE(kopie, nullptr);
    ASSERT_EQ(p.GetObjekt(), kopie);
    EXPECT_FALSE(Radio(p, 19663)->isChecked());
    EXPECT_TRUE(Radio(p, 19664)->isChecked());
    EXPECT_EQ(Text(p, 10058), "R1");

    PruefeAnteile(p, kopie, {19663, 3, 0, 97});
    EXPECT_EQ(kopie->iBeckenTyp, 0);
    PruefeAnteile(p, kopie, {19664, 0, 0, 100});
    EXPECT_EQ(kopie->iBeckenTyp, 1);
    // Going back to the first type shows that the preset is written at each change of type, and
    // leaves type 0 for the apply step.
    PruefeAnteile(p, kopie, {19663, 3, 0, 97});
    EXPECT_EQ(p.GetPageChanged(), 1);

    // The shares sum to 100 and pass the sheet's check.
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    // rhb is the model's own basin; it still had type 1 before, so 0, 3 and 97 can only have come
    // over from the copy.
    EXPECT_EQ(rhb->iBeckenTyp, 0);
    EXPECT_DOUBLE_EQ(rhb->getProzVerd(), 3.0);
    EXPECT_DOUBLE_EQ(rhb->getProzQab(), 97.0);

    // A type without a button checks neither and keeps the shares.
    kopie->iBeckenTyp = 7;
    // These shares match neither preset. getProzQab returns the second argument, so it must stay
    // 50, where a preset would have made it 97 or 100.
    kopie->setWBProz(20.0, 50.0, 30.0);
    CRHBNamePage q;
    q.SetObjekt(kopie);
    q.InitDialog();
    EXPECT_FALSE(Radio(q, 19663)->isChecked());
    EXPECT_FALSE(Radio(q, 19664)->isChecked());
    // Called directly, because with type 7 no button click leads here.
    q.WBProz_RHB();
    EXPECT_DOUBLE_EQ(kopie->getProzQab(), 50.0);
    anlagen::Bildschirmfoto(p, "rhb_bezeichnung");
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(BeckenName, GreenRoofTypePresetsTheSharesAndApplyTakesThemOver)
{
    auto sheet = Sheet(134, "G1");
    CGDachNamePage& p = sheet->m_pageGDachName;
    p.InitDialog();
    auto* kopie = dynamic_cast<CGruendach*>(sheet->GetKopie(CPelvarPropertySheetBasis::Gruendach));
    ASSERT_NE(kopie, nullptr);
    ASSERT_EQ(p.GetObjekt(), kopie);
    EXPECT_TRUE(Radio(p, 19667)->isChecked());

    PruefeAnteile(p, kopie, {19668, 70, 0, 30});
    EXPECT_EQ(kopie->iTypGruendach, 1);
    PruefeAnteile(p, kopie, {19667, 33, 0, 67});
    EXPECT_EQ(kopie->iTypGruendach, 0);
    // Ends on the type the roof did not start with, so that the apply step has something to carry
    // over.
    PruefeAnteile(p, kopie, {19668, 70, 0, 30});
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(dach->iTypGruendach, 1);
    EXPECT_DOUBLE_EQ(dach->getProzVerd(), 70.0);
    EXPECT_DOUBLE_EQ(dach->getProzQab(), 30.0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(BeckenName, RoofAreaInSquareMetresOrHectares)
{
    // Driven on its own, on the model's roof.
    CGDachNamePage p;
    p.SetSystem(&model);
    p.SetObjekt(dach);
    p.InitDialog();
    struct Fall {
        double ha;
        const char* m2;
        const char* hektar;
    };
    // One hectare is 10000 m², so 0.045 ha must read 450 and 0.125 ha must read 1250.
    for (const Fall& f : {Fall{0.045, "450", "0.045"}, Fall{0.125, "1250", "0.125"}}) {
        // The area is written past the page; the click on the unit button brings it into the
        // field.
        dach->fFlaecheWB = f.ha;
        Radio(p, 19601)->click();
        EXPECT_EQ(Text(p, 19532), f.m2);
        EXPECT_EQ(Text(p, 19599), "m²");
        EXPECT_TRUE(Radio(p, 19601)->isChecked());
        Radio(p, 19600)->click();
        EXPECT_EQ(dach->iEinheitFlaeche, 1);
        EXPECT_EQ(Text(p, 19532), f.hektar);
        EXPECT_EQ(Text(p, 19599), "ha");
        EXPECT_DOUBLE_EQ(dach->fFlaecheWB, f.ha);
    }

    struct Eingabe {
        int einheit;
        const char* text;
        const char* meldung;
        double ha;
    };
    // The rows run in order on the same roof. 12000 m² is stored as 1.2 ha after a message, and
    // 20000 ha is also taken after one. The last two rows are refused, so the area stays 20000 ha,
    // which the field then shows in m² as 200000000.
    const Eingabe eingaben[] = {
        {0, "450", nullptr, 0.045},
        {0, "12000", "größer als im allgemeinen üblich", 1.2},
        {1, "0.125", nullptr, 0.125},
        {1, "20000", "größer als im allgemeinen üblich", 20000.0},
        {1, "1000000", "zu gro", 20000.0},
        {0, "-5", "zu klein", 20000.0},
    };
    for (const Eingabe& e : eingaben) {
        dach->iEinheitFlaeche = e.einheit;
        p.UpdatePage();
        // Queued beforehand, because the box is answered while the check runs; no pending answer
        // afterwards shows that it did appear.
        if (e.meldung) ui.QueueMessageBoxAnswer(IDOK, e.meldung);
        p.SetDlgItemText(19532, CString(e.text));
        p.GotoDlgCtrl(p.GetDlgItem(19532));
        p.KillFocusCheck();
        EXPECT_NEAR(dach->fFlaecheWB, e.ha, 1e-12) << e.text;
        EXPECT_EQ(ui.PendingAnswers(), 0) << e.text;
    }
    // A refused entry shows the area kept.
    EXPECT_EQ(Text(p, 19532), "200000000");
    dach->iEinheitFlaeche = 0;
    dach->fFlaecheWB = 0.045;
    p.UpdatePage();
    anlagen::Bildschirmfoto(p, "gruendach_abmessungen");
    EXPECT_TRUE(ui.Failures().empty());
}
