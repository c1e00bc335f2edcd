// The area-type pages: shares over the yearly precipitation, and the area data page with its
// size in m² or ha and the area type chosen from the tree.
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "base/ui/DDX.h"

#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "tests/common/Dezimal.h"
#include "platform/Number.h"
#include "tests/common/Host.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using testhilfe::Host;

using testhilfe::Dezimal;

// Works the area-type and area pages as a user would: type into a control by its number, leave the
// field, then read the field and the object behind it. The fixture builds a small model and Sheet
// opens a property sheet on one of its objects. Entries made through a sheet are expected in its
// working copy while the model's object keeps its values; a page made without a sheet is given the
// model's object and changes it directly. An expected message is queued before the step that
// raises it, and PendingAnswers at 0 afterwards shows that it came.
std::vector<std::string> Kinder(CTreeCursor item)
{
    std::vector<std::string> r;
    for (CTreeCursor c = item.GetChild(); c.IsValid(); c = c.GetNextSibling()) r.push_back(c.GetText().str());
    return r;
}

std::string Text(CDialogWnd& d, int id) { return CString(d.GetDlgItemText(id)).Trim().str(); }

class Flaechentyp : public ::testing::Test {
protected:
    // The area names its type by text, so Zuordnen comes last, when both exist, and turns names
    // into links. The fixture keeps plain pointers to the objects and deletes none of them.
    void SetUp() override
    {
        model.fJahresNiederschlag = 800.0;
        dach = new CAbflBildParamUndurch(&model, UxString("Dach"));
        // Evaporation, runoff and infiltration in percent, in this order: of 800 mm they make 240,
        // 480 and 80.
        dach->setWBProz(30.0, 60.0, 10.0, 0);
        rasen = new CAbflBildParamDurch(&model, UxString("Rasen"));
        // There to be left out: the tree of the area page is expected to offer Dach and Rasen but
        // not this natural type.
        new CAbflBildParamNatuerlich(&model, UxString("Wald"));
        flaeche = new CMRFlaeche(&model, UxString("F1"));
        flaeche->setFlaeche(0.25);
        flaeche->setNameABP(UxString("Dach"));
        model.Zuordnen();
    }

    // Code and name together pick the object: the tests here pass 109 with a parameter set's name
    // and 122 with an area's. Create comes before Fuelle, and the sheet is given the fixture's
    // window and model by pointer, so it must go before they do.
    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, code, UxString(name));
        return sheet;
    }

    // Members are built in this order and destroyed in reverse, so the host and the fake user
    // interface are there before the window and the model and outlast them.
    Host host{6};
    Dezimal dezimal;
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CAbflBildParamUndurch* dach = nullptr;
    CAbflBildParamDurch* rasen = nullptr;
    CMRFlaeche* flaeche = nullptr;
};

} // namespace

TEST_F(Flaechentyp, SharesOverTheYearlyPrecipitation)
{
    auto sheet = Sheet(109, "Dach");
    CABPWBPage& p = sheet->m_pageABPWB;
    p.InitDialog();
    const CABPWBPage::Werte& w = p.GetWerte();
    EXPECT_DOUBLE_EQ(w.n, 800.0);
    EXPECT_DOUBLE_EQ(w.verdunstung, 240.0);
    EXPECT_DOUBLE_EQ(w.versickerung, 80.0);
    EXPECT_DOUBLE_EQ(w.abfluss, 480.0);
    EXPECT_DOUBLE_EQ(w.prozSumme, 100.0);
    EXPECT_DOUBLE_EQ(w.summe, 800.0);
    EXPECT_EQ(Text(p, 19245), "480");
    EXPECT_EQ(Text(p, 19246), "800");
    // The note on the sum stays; the one on throttle and overflow, which a set has not, goes.
    EXPECT_FALSE(p.GetDlgItem(19659)->isHidden());
    EXPECT_TRUE(p.GetDlgItem(19660)->isHidden());

    // A typed share goes into the working copy and is shown with one place.
    auto* kopie = static_cast<CAbflBildParamBasis*>(sheet->GetKopie(CPelvarPropertySheetBasis::ABP));
    // Setting the text alone is not an entry; moving the focus there and running the focus check
    // is. Only the display is rounded: the field reads 12.3 while the copy holds 12.345.
    p.SetDlgItemText(19637, CString("12.345"));
    p.GotoDlgCtrl(p.GetDlgItem(19637));
    p.KillFocusCheck();
    EXPECT_EQ(Text(p, 19637), "12.3");
    EXPECT_NEAR(kopie->getProzVerd(), 12.345, 1e-9);
    EXPECT_DOUBLE_EQ(dach->getProzVerd(), 30.0);
    // Out of 0 to 9999: refused, the copy keeps its share.
    ui.QueueMessageBoxAnswer(IDOK, "zu gro");
    p.SetDlgItemText(19639, CString("12000"));
    p.GotoDlgCtrl(p.GetDlgItem(19639));
    p.KillFocusCheck();
    EXPECT_DOUBLE_EQ(kopie->getProzQab(), 60.0);
    // Zero pending answers prove that the refusal was shown, not just that the value stayed.
    EXPECT_EQ(ui.PendingAnswers(), 0);

    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/flaechentyp_wasserbilanz.png")));
}

TEST_F(Flaechentyp, AreaSizeInSquareMetresOrHectares)
{
    auto sheet = Sheet(122, "F1");
    CFlaechenABPPage& p = sheet->m_pageFlaechenABP;
    p.InitDialog();
    auto* kopie = p.GetObjekt();
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(Text(p, 19532), "2500");
    EXPECT_EQ(Text(p, 19599), "m²");
    // The unit changes the display, not the area: 0.25 ha reads as 2500 in m² and as 0.250, with
    // three places, in ha.
    p.OnUnitHa();
    EXPECT_EQ(Text(p, 19532), "0.250");
    EXPECT_EQ(Text(p, 19599), "ha");
    // Back to m², since the numbers typed next are square metres.
    p.OnUnitM2();

    // 12000 m² is above the usual 10000: kept after the question.
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19532, CString("12000"));
    p.OnKillfocusFlaeche();
    // The object holds hectares whatever unit is shown: 12000 / 10000 = 1.2.
    EXPECT_DOUBLE_EQ(kopie->getFlaeche(), 1.2);
    // Below the usual limit, so no answer is queued; the field then shows 1200 m² as 0.120 ha.
    p.SetDlgItemText(19532, CString("1200"));
    p.OnKillfocusFlaeche();
    p.OnUnitHa();
    EXPECT_EQ(Text(p, 19532), "0.120");
    EXPECT_DOUBLE_EQ(kopie->getFlaeche(), 0.12);
    EXPECT_DOUBLE_EQ(flaeche->getFlaeche(), 0.25);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Flaechentyp, AnAreaTypedTheGermanWayIsTakenWholeAndATextThatIsNoNumberLeavesIt)
{
    auto sheet = Sheet(122, "F1");
    CFlaechenABPPage& p = sheet->m_pageFlaechenABP;
    p.InitDialog();
    auto* kopie = p.GetObjekt();
    ASSERT_NE(kopie, nullptr);
    // One typed text under one decimal character, with the area and the message it must lead to.
    struct Fall {
        char dezimal;
        const char* text;
        double m2;       // the area then, m²
        const char* box; // the message shown, or none
    };
    // The order of the rows matters: the last two are refused and must leave the 2.0 m² of the row
    // before them.
    const Fall faelle[] = {
        {'.', "45,5", 45.5, nullptr},
        {'.', "45.5", 45.5, nullptr},
        {'.', "1.234,5", 1234.5, nullptr},
        {',', "1.234,5", 1234.5, nullptr},
        {',', "45,5", 45.5, nullptr},
        {',', "1.000", 1.0, nullptr}, // a point alone is the decimal mark, as the field then shows
        {',', "1.234", 1.234, nullptr},
        {'.', "1.234", 1.234, nullptr},
        {',', "2.000", 2.0, nullptr},
        {'.', "45,5 m²", 2.0, "Bitte geben Sie eine Zahl ein!"},
        {'.', "12,3,4", 2.0, "Bitte geben Sie eine Zahl ein!"},
    };
    for (const Fall& f : faelle) {
        Dezimal d;
        // Set before the text is typed, so that reading the entry and rewriting the field both
        // happen under this row's character.
        platform::SetDecimalChar(f.dezimal);
        if (f.box) ui.QueueMessageBoxAnswer(IDOK, f.box);
        p.SetDlgItemText(19532, CString(f.text));
        p.OnKillfocusFlaeche();
        // Back from hectares: "1.234,5" is stored as 0.12345 ha and compared as 1234.5 m². The way
        // through hectares can cost the last digits, hence the tolerance.
        EXPECT_NEAR(kopie->getFlaeche() * 10000.0, f.m2, 1e-9) << f.text << " under " << f.dezimal;
        // The field reads as what the area holds: nothing typed stays behind unread.
        const std::optional<double> gezeigt = DDXLiesZahl(Text(p, 19532));
        // A field still holding unreadable text, such as "12,3,4", would give no value, and the
        // next line must not dereference that.
        ASSERT_TRUE(gezeigt.has_value()) << f.text;
        EXPECT_NEAR(*gezeigt, f.m2, 1e-9) << f.text;
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.text;
    }
    EXPECT_DOUBLE_EQ(flaeche->getFlaeche(), 0.25) << "the model's area waits for Apply";
    // Shown again and read back, the area keeps its decimals.
    p.SetDlgItemText(19532, CString("45.5"));
    p.OnKillfocusFlaeche();
    // false writes the object into the fields, true reads the fields back. The round trip would
    // show an area cut to whole square metres on display.
    p.UpdateData(false);
    EXPECT_EQ(Text(p, 19532), "45.5");
    ASSERT_TRUE(p.UpdateData(true));
    EXPECT_NEAR(kopie->getFlaeche() * 10000.0, 45.5, 1e-9);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Flaechentyp, TreeOffersPavedAndPerviousTypesAndLinksTheChosenOne)
{
    auto sheet = Sheet(122, "F1");
    CFlaechenABPPage& p = sheet->m_pageFlaechenABP;
    p.InitDialog();
    CTreeCursor root = p.Baum()->GetRootItem();
    EXPECT_EQ(root.GetText().str(), "Flächentyp");
    EXPECT_EQ(Kinder(root), (std::vector<std::string>{"Dach", "Rasen"}));
    EXPECT_EQ(p.Baum()->GetSelectedItem().GetText().str(), "Dach");
    // The type selected while the page is set up is not a change by the user and must not mark the
    // page as changed.
    EXPECT_EQ(p.GetPageChanged(), 0);

    // The root chooses no type: nothing has changed.
    p.Baum()->SelectItem(root);
    EXPECT_EQ(p.GetObjekt()->getNameABP().str(), "Dach");
    EXPECT_EQ(p.GetPageChanged(), 0);
    // The second child is Rasen, by the order checked above.
    p.Baum()->SelectItem(root.GetChild().GetNextSibling());
    EXPECT_EQ(p.GetObjekt()->getNameABP().str(), "Rasen");
    // The link itself has to follow, not only the name, and it points to the model's own parameter
    // set.
    EXPECT_EQ(p.GetObjekt()->getAbflBildParamBasis(), rasen);
    EXPECT_EQ(Text(p, 19552), "Rasen");
    EXPECT_EQ(flaeche->getNameABP().str(), "Dach");
    // The chosen type's peak runoff coefficient, with the program's decimal character.
    std::string psi = Text(p, 19556);
    // The position found is used as an index further down, so a text without a point has to end
    // the test here.
    ASSERT_NE(psi.find('.'), std::string::npos) << psi;
    {
        Dezimal komma(',');
        // The coefficient is written when a type is selected. Going to Dach and back to Rasen has
        // it written again, now with the comma.
        p.Baum()->SelectItem(root.GetChild());
        p.Baum()->SelectItem(root.GetChild().GetNextSibling());
        psi[psi.find('.')] = ',';
        EXPECT_EQ(Text(p, 19556), psi);
    }

    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/flaeche_eingabedaten.png")));
}

TEST_F(Flaechentyp, PeakRunoffCoefficientLimits)
{
    // Used without a sheet and handed the model's own set, so the accepted entries show up in
    // `dach` at once.
    CABPNamePage p;
    p.SetSystem(&model);
    p.SetObjekt(dach);
    p.InitDialog();
    p.UpdatePage();
    struct Fall {
        const char* text;
        int antwort;
        const char* meldung;
        double danach;
    };
    // The rows build on each other: 0.25 is unusual but kept once the question is answered, and
    // 1.1 is refused, which leaves the 0.25 of the row before.
    const Fall faelle[] = {{"1.0", 0, nullptr, 1.0},
                           {"0.25", IDOK, "kleiner als im allgemeinen üblich", 0.25},
                           {"1.1", IDOK, "zu gro", 0.25}};
    for (const Fall& f : faelle) {
        if (f.meldung) ui.QueueMessageBoxAnswer(f.antwort, f.meldung);
        p.SetDlgItemText(19556, CString(f.text));
        p.OnKillfocusPsiend();
        EXPECT_DOUBLE_EQ(dach->getPsiE(), f.danach) << f.text;
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.text;
    }
}

TEST_F(Flaechentyp, SoilPageOfAPerviousSetCopiesHortonValuesOnlyOnTheUsersChoice)
{
    // Made before the pages, because InitDialog fills their trees from the model.
    auto* boden = new CBodenKlasse(&model, UxString("Sand"), 0);
    // Without a set, as the sheet leaves it: the tree is filled, nothing else happens.
    CABPBodenPage ohne;
    ohne.SetSystem(&model);
    ohne.InitDialog();
    ohne.Baum()->SelectItem(ohne.Baum()->GetRootItem().GetChild());
    EXPECT_EQ(ohne.GetPageChanged(), 0);

    // The same odd value four times, so a copy of the soil's values would be noticed.
    rasen->setHorton(9.0, 9.0, 9.0, 9.0);
    CABPBodenPage p;
    p.SetSystem(&model);
    p.SetObjekt(rasen);
    p.InitDialog();
    // Opening the page on a set must not overwrite its values; the copy comes with the selection
    // in the next step.
    EXPECT_DOUBLE_EQ(rasen->getFiNull(), 9.0);
    p.Baum()->SelectItem(p.Baum()->GetRootItem().GetChild());
    EXPECT_EQ(rasen->getNameBodenKlasse().str(), "Sand");
    EXPECT_DOUBLE_EQ(rasen->getFiNull(), boden->getFiNull());
    EXPECT_DOUBLE_EQ(rasen->getKD(), boden->getKD());
    EXPECT_EQ(p.GetPageChanged(), 1);

    // The decline during rain (KRueck) under "Rückgangskonst.", the recovery (KD) under
    // "Regenerationskonst.": each shown in its field and each typed value kept in its own.
    rasen->setHorton(0.5, 0.05, 3.0, 0.25);
    // The third Horton value is the decline and the fourth the recovery, so the two fields must
    // read 3.000 and 0.250. Swapped fields would show here.
    p.UpdateData(false);
    EXPECT_EQ(CString(p.GetDlgItemText(15185)).Trim(), CString("3.000"));
    EXPECT_EQ(CString(p.GetDlgItemText(15180)).Trim(), CString("0.250"));
    // Both constants are checked after each entry. The second row expects the 6.0 left by the
    // first, so an entry that landed in the other field or overwrote it would fail.
    const struct {
        int id;
        const char* text;
        double kRueck, kd;
    } faelle[] = {
        // A decay constant of 6 is above the usual 5, a regeneration constant of 150 above 100:
        // each asked, kept.
        {15185, "6", 6.0, 0.25},
        {15180, "150", 6.0, 150.0},
    };
    for (const auto& f : faelle) {
        ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
        p.SetDlgItemText(f.id, CString(f.text));
        p.GotoDlgCtrl(p.GetDlgItem(f.id));
        p.KillFocusCheck();
        EXPECT_DOUBLE_EQ(rasen->getKRueck(), f.kRueck) << f.id;
        EXPECT_DOUBLE_EQ(rasen->getKD(), f.kd) << f.id;
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.id;
    }
}
