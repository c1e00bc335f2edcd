// The connected-areas page with its area tree and the connection dialog: what drains into a
// facility, its total, and connecting and disconnecting that reach the model only on Apply.
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "framework/FlaechenVerbindung.h"

#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "tests/common/Host.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using testhilfe::Host;

// Reads one level: the texts of the direct children in sibling order, so a comparison checks both
// which entries stand there and their order. An item without children gives an empty vector.
std::vector<std::string> Kinder(CTreeCursor item)
{
    std::vector<std::string> r;
    for (CTreeCursor c = item.GetChild(); c.IsValid(); c = c.GetNextSibling()) r.push_back(c.GetText().str());
    return r;
}

// The fixture's network before each test: F1 and F2 drain into M1, F4 into M2, F5 into FV1 and F3
// straight into the outlet. Tests open a sheet on one facility, work on its area page and then
// compare the page's tree and total with the targets the model still holds.
class Flaechen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: Auslass() reads the outlet's name through pNirvana, and the
        // facilities and areas below need that name as their target.
        model.InitNirvanaEtc();
        new CAbflBildParamUndurch(&model, UxString("Dach"));
        new CAbflBildParamDurch(&model, UxString("Rasen"));
        m1 = Mulde("M1");
        m2 = Mulde("M2");
        fv = new CFlaechenVersickerung(&model, UxString("FV1"));
        fv->SetWBFlaecheHa(0.05);
        fv->setWBProz(10.0, 0.0, 90.0);
        fv->setNameZiel(Auslass());
        f1 = Flaeche("F1", 0.1, "Dach", "M1");
        f2 = Flaeche("F2", 0.1, "Dach", "M1");
        // The temporary string behind c_str() lives until the call has returned, and Flaeche makes
        // its own UxString of it, so the pointer does not dangle.
        f3 = Flaeche("F3", 0.25, "Rasen", Auslass().c_str());
        f4 = Flaeche("F4", 0.1, "Dach", "M2");
        f5 = Flaeche("F5", 0.1, "Dach", "FV1");
        // Targets are set by name; these two calls turn the names into links and then into the
        // lists of predecessors. A test that changes a target name directly has to repeat both in
        // this order before it opens a sheet.
        model.Zuordnen();
        model.SetzeVorgaenger(0);
    }

    UxString Auslass() { return model.pNirvana->getName(); }

    CMulde* Mulde(const char* name)
    {
        auto* m = new CMulde(&model, UxString(name));
        m->setWBProz(20.0, 0.0, 80.0);
        m->setNameZiel(Auslass());
        return m;
    }

    CMRFlaeche* Flaeche(const char* name, double ha, const char* abp, const char* ziel)
    {
        auto* f = new CMRFlaeche(&model, UxString(name));
        f->setFlaeche(ha);
        f->setNameABP(UxString(abp));
        f->setNameZiel(UxString(ziel));
        return f;
    }

    // Opens the sheet for one element without showing it. The code picks the kind of facility (128
    // swale, 129 trench, 135 area infiltration) and must fit the named element. Nothing is shown
    // here, so the area page is initialised and updated by hand after Fuelle; its tree and total
    // can then be read at once.
    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, code, UxString(name));
        CAngeFlaechenPage& p = sheet->m_pageAngeFlaechen;
        p.InitDialog();
        p.UpdatePage();
        return sheet;
    }

    // Members are built in this order and destroyed in reverse, so the program number and the fake
    // services are in place before the model exists and outlast it. The element pointers below are
    // plain references for the tests, which never delete them.
    Host host{6};
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CMulde* m1 = nullptr;
    CMulde* m2 = nullptr;
    CFlaechenVersickerung* fv = nullptr;
    CMRFlaeche *f1 = nullptr, *f2 = nullptr, *f3 = nullptr, *f4 = nullptr, *f5 = nullptr;
};

} // namespace

TEST_F(Flaechen, TreeAndTotalsOfTheConnectedAreas)
{
    auto sheet = Sheet(128, "M1");
    CAngeFlaechenPage& p = sheet->m_pageAngeFlaechen;
    CTreeCursor root = p.Baum()->GetRootItem();
    EXPECT_EQ(root.GetText().str(), "Flächen");
    EXPECT_EQ(Kinder(root), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(root.GetChild().GetImageID(), 33);
    // Areas are entered in hectares and totalled in square metres: (0.1 + 0.1) ha * 10000 = 2000.
    EXPECT_DOUBLE_EQ(p.GetGesamt(), 2000.0);
    EXPECT_EQ(CString(p.GetDlgItemText(19581)).Trim(), CString("2000"));

    // An area infiltration adds its own area: 0.05 ha own and 0.1 ha connected.
    auto fvSheet = Sheet(135, "FV1");
    EXPECT_DOUBLE_EQ(fvSheet->m_pageAngeFlaechen.GetGesamt(), 1500.0);
    // Sizes change here but no target, so the links need no renewal. A second sheet is filled to
    // read the new values: (0.1 + 0.4) ha gives 5000.
    fv->SetWBFlaecheHa(0.1);
    f5->setFlaeche(0.4);
    auto fvSheet2 = Sheet(135, "FV1");
    EXPECT_DOUBLE_EQ(fvSheet2->m_pageAngeFlaechen.GetGesamt(), 5000.0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Flaechen, OnlyThisProgramCountsTheOwnAreaAndHidesTheReducedArea)
{
    // 0.05 ha own area and 0.1 ha connected (F5); every other program shows the connected
    // areas alone, with their reduced sum beside them, and marks each with the area's image.
    for (int h = 1; h <= 8; ++h) {
        // Stands in for the fixture's host 6 during one pass. Declared before the sheet, it is
        // destroyed after it, so the sheet lives under one program number from start to end.
        Host programm(h);
        auto sheet = Sheet(135, "FV1");
        CAngeFlaechenPage& p = sheet->m_pageAngeFlaechen;
        const bool wb = h == 6;
        EXPECT_DOUBLE_EQ(p.GetGesamt(), wb ? 1500.0 : 1000.0) << h;
        EXPECT_EQ(CString(p.GetDlgItemText(19581)).Trim(), CString(wb ? "1500" : "1000")) << h;
        for (int id : {19677, 19678, 19679, 19582}) EXPECT_EQ(p.GetDlgItem(id)->isHidden(), wb) << h << " " << id;
        // The reduced area is computed and written to its field in program 6 too; there the
        // controls are merely hidden.
        EXPECT_GT(p.GetReduziert(), 0.0) << h;
        EXPECT_EQ(CString(p.GetDlgItemText(19582)).Trim(), CString(platform::FormatDouble("%7.0lf", p.GetReduziert()).c_str()).Trim())
            << h;
        CTreeCursor kind = p.Baum()->GetRootItem().GetChild();
        ASSERT_TRUE(kind.IsValid()) << h;
        EXPECT_EQ(kind.GetText().str(), "F5") << h;
        EXPECT_EQ(kind.GetImageID(), wb ? 33 : 122) << h;
    }
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Flaechen, DialogOffersOnlyAreasNotYetDrainingHereByKind)
{
    // Opened for M1, so F1 and F2 are missing from the lists. F4 and F5 are offered although they
    // already drain into another facility.
    CFlaechenVerbindung dialog(nullptr, &model, m1);
    dialog.InitDialog();
    CFlaechenVerbindungTreeCtrl* b = dialog.Baum();
    EXPECT_EQ(Kinder(b->GetRootItem()), (std::vector<std::string>{"Undurchl. Flächen", "Durchl. Flächen"}));
    EXPECT_EQ(Kinder(b->m_undurch), (std::vector<std::string>{"F4", "F5"}));
    EXPECT_EQ(Kinder(b->m_durch), std::vector<std::string>{"F3"});
    EXPECT_EQ(b->m_durch.GetChild().GetImageID(), 123);

    // A double click on a group ends the dialog without an area.
    b->SelectItem(b->m_durch);
    dialog.OnDblclkTreeFlaechen();
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(dialog.GetGewaehlt(), nullptr);
    // The choice follows the tree's selection: the same dialog now returns F3 without a further
    // double click.
    b->SelectItem(b->m_durch.GetChild());
    EXPECT_EQ(dialog.GetGewaehlt(), f3);

    // No model: an empty tree.
    CFlaechenVerbindung leer(nullptr, nullptr, m1);
    leer.InitDialog();
    EXPECT_FALSE(leer.Baum()->GetRootItem().IsValid());
}

TEST_F(Flaechen, ConnectAndDisconnectReachTheModelOnlyOnApply)
{
    auto sheet = Sheet(128, "M1");
    CAngeFlaechenPage& p = sheet->m_pageAngeFlaechen;
    // F3 drains into the outlet: taken without a question.
    EXPECT_EQ(p.Verbinde(f3), 1);
    // F4 drains into M2: asked first; No leaves everything as it was.
    ui.QueueMessageBoxAnswer(IDNO, "bereits ein Ziel");
    EXPECT_EQ(p.Verbinde(f4), 0);
    ui.QueueMessageBoxAnswer(IDYES, "bereits ein Ziel");
    EXPECT_EQ(p.Verbinde(f4), 1);
    // F1 goes to the outlet.
    p.Baum()->SelectItem(p.Baum()->GetRootItem().GetChild());
    ui.QueueMessageBoxAnswer(IDYES, "wirklich löschen");
    EXPECT_EQ(p.OnDelete(), 1);
    EXPECT_EQ(Kinder(p.Baum()->GetRootItem()), (std::vector<std::string>{"F2", "F3", "F4"}));
    // F2, F3 and F4 remain: 0.1 + 0.25 + 0.1 = 0.45 ha, or 4500. The page counts its pending
    // changes while the model still has the old targets.
    EXPECT_DOUBLE_EQ(p.GetGesamt(), 4500.0);
    EXPECT_EQ(p.GetPageChanged(), 1);

    // Nothing in the model yet.
    EXPECT_EQ(f1->getNameZiel().str(), "M1");
    EXPECT_EQ(f3->getNameZiel(), Auslass());
    EXPECT_EQ(f4->getNameZiel().str(), "M2");

    // Apply has to move three things together for each area: the target's name, the link to the
    // target and the predecessor lists on both sides. F4 is checked for all of them, including its
    // removal from M2.
    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(f1->getNameZiel(), Auslass());
    EXPECT_EQ(f1->getAbfluss(), static_cast<CAbfluss*>(model.pNirvana));
    EXPECT_EQ(f3->getNameZiel().str(), "M1");
    EXPECT_EQ(f4->getNameZiel().str(), "M1");
    EXPECT_EQ(f4->getAbfluss(), static_cast<CAbfluss*>(m1));
    // An assertion, because the next line dereferences the list.
    ASSERT_NE(m1->GetVorgaenger(), nullptr);
    EXPECT_EQ(m1->GetVorgaenger()->find(UxString("F4")), f4);
    EXPECT_FALSE(m2->IstVorgaenger(f4));
    EXPECT_FALSE(p.HatAenderungen());
    // Zero means that each of the three queued answers was used, so the questions really came.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Flaechen, CancelLeavesEveryLinkAsItWas)
{
    auto sheet = Sheet(128, "M1");
    CAngeFlaechenPage& p = sheet->m_pageAngeFlaechen;
    ui.QueueMessageBoxAnswer(IDYES, "bereits ein Ziel");
    ASSERT_EQ(p.Verbinde(f4), 1);
    sheet->OnCancelBtnClicked();
    // The next element's copy-in drops what was kept for the former one.
    sheet->Fuelle(&model, 128, UxString("M2"));
    EXPECT_FALSE(sheet->m_pageAngeFlaechen.HatAenderungen());
    EXPECT_EQ(f4->getNameZiel().str(), "M2");
    EXPECT_EQ(f4->getAbfluss(), static_cast<CAbfluss*>(m2));
    // Applying the sheet now filled for M2 must not carry out the connection of F4 to M1 that was
    // cancelled before.
    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(f4->getNameZiel().str(), "M2");
    EXPECT_EQ(f1->getNameZiel().str(), "M1");
}

TEST_F(Flaechen, AZeroReducedAreaAsksUnlessTheElementReceivesRainItself)
{
    // Both areas of M1 go to the outlet, which leaves the swale with a connected area of zero.
    f1->setNameZiel(Auslass());
    f2->setNameZiel(Auslass());
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    auto sheet = Sheet(128, "M1");
    // The return value decides about closing: 0 after No keeps the sheet open, 1 after Yes lets it
    // go on.
    ui.QueueMessageBoxAnswer(IDNO, "Fläche ist Null");
    EXPECT_EQ(sheet->m_pageAngeFlaechen.CheckBeimSchliessen(), 0);
    ui.QueueMessageBoxAnswer(IDYES, "Fläche ist Null");
    EXPECT_EQ(sheet->m_pageAngeFlaechen.CheckBeimSchliessen(), 1);
    // The pipe's variant never asks.
    CAngeFlaechen2Page zwei;
    zwei.SetSystem(&model);
    zwei.SetObjekt(m2);
    EXPECT_EQ(zwei.CheckBeimSchliessen(), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    auto mit = Sheet(128, "M2");
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // Saving an image does not create missing folders, so the path is made first; an existing one
    // is no error.
    QDir().mkpath(dir);
    EXPECT_TRUE(mit->m_pageAngeFlaechen.Grab().save(dir + QStringLiteral("/angeschlossene_flaechen.png")));
    CFlaechenVerbindung dialog(nullptr, &model, m1);
    dialog.InitDialog();
    EXPECT_TRUE(dialog.Grab().save(dir + QStringLiteral("/flaeche_anschliessen.png")));
}

TEST_F(Flaechen, AFacilityWhoseAreasDrainThroughACisternIsNotAskedAboutAZeroArea)
{
    // A trench fed only by a cistern's overflow: the roof behind the cistern drains into it.
    auto* z = new CBrauchwasserSpeicher(&model, UxString("Z1"));
    z->Neu();
    // R1 does not exist yet. That is allowed, since the name is resolved only by Zuordnen below,
    // after the trench has been created.
    z->setNameZiel(UxString("R1"));
    auto* r = new CRigole(&model, UxString("R1"));
    r->Neu();
    r->setNameZiel(Auslass());
    // The chain is F6 to Z1 to R1 to the outlet: no area names the trench as its own target, yet
    // water from a roof reaches it.
    CMRFlaeche* dach = Flaeche("F6", 0.0124, "Dach", "Z1");
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    {
        auto sheet = Sheet(129, "R1");
        EXPECT_EQ(sheet->m_pageAngeFlaechen.CheckBeimSchliessen(), 1);
        // Has to be checked before the second half, which raises a message box of its own and
        // would leave a recorded call.
        EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    }
    // With the roof elsewhere nothing reaches it: the question comes.
    dach->setNameZiel(Auslass());
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    auto sheet = Sheet(129, "R1");
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and the c of "che" is one.
    ui.QueueMessageBoxAnswer(IDNO, "Die angeschlossene Fl\xe4" "che ist Null!");
    EXPECT_EQ(sheet->m_pageAngeFlaechen.CheckBeimSchliessen(), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(Flaechen, AFacilityWithoutAreasIsAskedAboutWhenTheSheetClosesNotOnATabChange)
{
    f1->setNameZiel(Auslass());
    f2->setNameZiel(Auslass());
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    auto sheet = Sheet(128, "M1");
    sheet->ShowWindow(true);
    auto* reiter = sheet->GetDialog()->findChild<QTabWidget*>();
    ASSERT_NE(reiter, nullptr);
    const int flaechen = sheet->GetPageIndex(&sheet->m_pageAngeFlaechen);
    ASSERT_GE(flaechen, 0);
    // The user looks at every page: no question.
    for (int i = 0; i < reiter->count(); ++i) reiter->setCurrentIndex(i);
    // Goes to the area page and leaves it again explicitly, whatever tab the loop ended on. The
    // page left for is tab 0, or tab 1 if the area page itself is tab 0.
    reiter->setCurrentIndex(flaechen);
    reiter->setCurrentIndex(flaechen == 0 ? 1 : 0);
    EXPECT_EQ(sheet->GetActiveIndex(), flaechen == 0 ? 1 : 0);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());

    // OK from another page asks; No keeps the sheet open on the area page.
    auto* ok = sheet->GetDialog()->findChild<QPushButton*>(DlgItemName(ID_SHEET_OK));
    ASSERT_NE(ok, nullptr);
    ui.QueueMessageBoxAnswer(IDNO, "Die angeschlossene Fläche ist Null!");
    ok->click();
    // The sheet's own index and the tab widget's are both checked, since the switch back to the
    // area page comes from the program and the two must stay in step.
    EXPECT_EQ(sheet->GetActiveIndex(), flaechen);
    EXPECT_EQ(reiter->currentIndex(), flaechen);
    // Yes applies.
    ui.QueueMessageBoxAnswer(IDYES, "Die angeschlossene Fläche ist Null!");
    ok->click();
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Flaechen, AnAppliedConnectionIsKeptInTheSavedModel)
{
    auto sheet = Sheet(128, "M1");
    ASSERT_EQ(sheet->m_pageAngeFlaechen.Verbinde(f3), 1);
    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const UxString pfad(dir.filePath(QStringLiteral("modell.qxs")).toStdString());
    ASSERT_EQ(model.SpeichereDatei(pfad), 1);
    // The loaded model is a separate object owned here, so the F3 found in it is not the fixture's
    // f3 and its target can only come from the file.
    std::unique_ptr<CTarveloObjekt> wieder(CTarveloObjekt::LeseDatei(pfad, nullptr));
    ASSERT_NE(wieder, nullptr);
    // A missing area and an object of another type both give null here, so the one assertion below
    // covers both.
    auto* f = dynamic_cast<CMRFlaeche*>(wieder->FlaecheListe->find(UxString("F3")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getNameZiel().str(), "M1");
    EXPECT_TRUE(ui.Failures().empty());
}
