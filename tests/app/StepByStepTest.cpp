// The program's step-by-step guide: the order of its steps, the element-type chooser, and a
// screenshot of the guide after each step.
#include "app/StepByStepDialog.h"
#include "TestProgramm.h"
#include "tests/common/TempDir.h"

#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/DruckberichtDialog.h"
#include "app/PelvarDoc.h"
#include "framework/DocumentBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dao.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWindow>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace platform;

namespace {

// The guide on show beside the work: over neither the main window's menu bar nor its tree.
::testing::AssertionResult nebenDerArbeit(CMainFrame* frame)
{
    QWidget* guide = frame->GetStepByStepDialog()->GetDialog();
    if (!guide->isVisible()) return ::testing::AssertionFailure() << "the guide is not on show";
    auto* haupt = frame->GetWidget();
    // frameGeometry counts the title bar and borders and is in screen coordinates, so the menu bar
    // and the tree are mapped to the screen as well before the rectangles are compared.
    const QRect g = guide->frameGeometry();
    // The cast gives both entries of the braced list one type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(haupt->menuBar()), frame->GetTreeView()->GetWidget()})
        if (g.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
            return ::testing::AssertionFailure() << "the guide covers " << w->metaObject()->className();
    return ::testing::AssertionSuccess();
}

// Stands in for the real guide: the step handlers of the base class run unchanged, but the calls
// by which they open an editor, insert an element, save or make a report end here and are
// recorded. That tests the order of the steps without any wizard.
class Guide : public CStepByStepDialog {
public:
    using CStepByStepDialog::CStepByStepDialog;
    // Record codes in the order in which the steps asked for their editors; the first three steps
    // give 93, 94, 98.
    std::vector<int> bearbeitet;
    // Codes of the elements the steps wanted to insert, repeats included: four areas leave 122
    // four times.
    std::vector<UINT> eingefuegt;
    int berichte = 0;

protected:
    void Bearbeite(int code) override { bearbeitet.push_back(code); }
    // Returns null because no element is made. The steps must cope with that: they go on to the
    // question about a further element, and the areas and measures are still marked as done.
    CObjekt* Einfuegen(UINT code) override
    {
        eingefuegt.push_back(code);
        return nullptr;
    }
    // Empty, so that whatever a step saves through this call is left out of these tests.
    void Speichern() override {}
    void Berichtsdialog() override { ++berichte; }
};

// The guide without the program around it: a fake window as its frame and a document of its own,
// both new for each test, so the step marks start at zero.
class StepByStep : public ::testing::Test {
protected:
    // The constructor of the guide takes only the pointers; its window is made here, and the tests
    // need it to read texts, find controls and take pictures.
    void SetUp() override { guide.Create(&frame); }
    // The folder is made first because saving an image does not create missing folders. A failed
    // save fails the test but does not end it.
    void Foto(const char* name)
    {
        const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(guide.Grab().save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png")));
    }
    // The order of these members matters. The fake user interface is in place before the others
    // are built and goes last; the guide holds pointers to frame and doc, so it is declared after
    // them and destroyed before them.
    ScopedFakeUi ui;
    CFakeWnd frame;
    CPelvarDoc doc;
    Guide guide{&frame, &doc};
};

} // namespace

TEST(StepByStepChooser, ButtonsGiveTheElementCodes)
{
    // Each row is a button's id and the element code it must lead to; the row number is the type
    // index the chooser stores. The ids do not run in step with the index: row 4 is button 24101
    // with code 129, and row 5 is button 24100 with code 131.
    const int erwartet[14][2] = {{24096, 133}, {24097, 135}, {24098, 136}, {24099, 128}, {24101, 129},
                                 {24100, 131}, {24102, 130}, {24103, 134}, {24104, 141}, {24105, 153},
                                 {24106, 139}, {24107, 138}, {24108, 140}, {24109, 143}};
    ScopedFakeUi ui;
    for (int i = 0; i < 14; ++i) {
        // A new chooser for each button, since a click ends the dialog with IDOK, and the type has
        // to start from -1 to show that the click set it.
        CElementTypDialog dialog;
        EXPECT_EQ(dialog.m_iTyp, -1);
        auto* knopf = qobject_cast<QPushButton*>(dialog.GetDlgItem(erwartet[i][0]));
        ASSERT_NE(knopf, nullptr) << erwartet[i][0];
        knopf->click();
        EXPECT_EQ(dialog.m_iTyp, i);
        EXPECT_EQ(dialog.GetResult(), IDOK);
        EXPECT_EQ(CElementTypDialog::ElementCode(i), erwartet[i][1]);
    }
    // The index of a chooser left without a choice maps to -1, which is not an element code, so a
    // caller can tell that nothing is to be inserted.
    EXPECT_EQ(CElementTypDialog::ElementCode(-1), -1);
}

TEST_F(StepByStep, StepsOutOfOrderAreRefusedWithTheirMessages)
{
    // Each answer is queued together with a part of the message it belongs to, and before the
    // handler that brings the message up. With no mark set, each of these four steps meets its own
    // refusal.
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten zuerst die Projektdaten eingeben (Arbeitsschritt 2).");
    guide.OnButtonRegenspende();
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten zuerst die Wasserbilanz im unbebauten Zustand eingeben");
    guide.OnButtonFlaeche();
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten zuerst eine Fläche hinzufügen (Arbeitsschritt 4).");
    guide.OnButtonMassnahmen();
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten mindestens ein Element eingegeben haben (Arbeitsschritt 5).");
    guide.OnButtonBericht();
    EXPECT_TRUE(guide.bearbeitet.empty());
    EXPECT_TRUE(guide.eingefuegt.empty());
    EXPECT_EQ(guide.berichte, 0);
    // A refused step leaves no mark. If it did, the next step would find its precondition met and
    // the order of the guide would be lost.
    EXPECT_EQ(doc.m_iMarken, (std::array<int, 7>{}));
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(StepByStep, TheSixStepsLeadThroughANewModel)
{
    EXPECT_EQ(CString(guide.GetDlgItemText(24079)), CString("Eingabe von Flächengrößen und Flächennutzungen"));
    Foto("guide_0_start");
    // The steps run in the guide's order on one document, because each mark opens the way for a
    // later step: without the project mark the water balance would be refused, and without the
    // water balance the areas.
    guide.OnButtonFirma();
    Foto("guide_1_firma");
    guide.OnButtonProjekt();
    Foto("guide_2_projekt");
    guide.OnButtonRegenspende();
    Foto("guide_3_wasserbilanz");
    EXPECT_EQ(guide.bearbeitet, (std::vector<int>{93, 94, 98}));

    // Yes three times: four areas.
    for (int antwort : {IDYES, IDYES, IDYES, IDNO}) ui.QueueMessageBoxAnswer(antwort, "weitere Fläche");
    // An area is inserted before the question is asked, so three times Yes and one No give 1 + 3 =
    // 4 insertions.
    guide.OnButtonFlaeche();
    EXPECT_EQ(guide.eingefuegt, (std::vector<UINT>(4, 122)));
    Foto("guide_4_flaechen");

    // A swale, then the chooser cancelled (nothing inserted, the question still comes).
    std::vector<int> wahl{3, -1};
    // Takes the place of the modal chooser and hands out the prepared choices one by one. It may
    // be called twice at most, as front() needs a vector that is not empty; the answers Yes and No
    // queued below end the step after the second call.
    guide.m_waehleTyp = [&] {
        const int w = wahl.front();
        wahl.erase(wahl.begin());
        return w;
    };
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDNO, "Bewirtschaftungsmaßnahme");
    guide.OnButtonMassnahmen();
    // Four areas and one swale make five. The cancelled choice of -1 adds nothing, and index 3 has
    // become code 128.
    EXPECT_EQ(guide.eingefuegt.size(), 5u);
    EXPECT_EQ(guide.eingefuegt.back(), 128u);
    Foto("guide_5_massnahmen");

    guide.OnButtonBericht();
    EXPECT_EQ(guide.berichte, 1);
    Foto("guide_6_bericht");
    // Report, company, areas, bill, measures, project, water balance: the report step marks too.
    EXPECT_EQ(doc.m_iMarken, (std::array<int, 7>{1, 1, 1, 0, 1, 1, 1}));
    // The box shows that a step is done. A click would untick an ordinary check box; here the tick
    // has to stand afterwards.
    auto* box = qobject_cast<QCheckBox*>(guide.GetDlgItem(24023));
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(StepByStepProgram, TheMenuCommandOpensTheGuideAndEachRecordStepItsWizard)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    CPelvarDoc* doc = p.doc();
    ASSERT_TRUE(frame && doc);
    // Both flags are cleared first, so that the values of 1 found after the command can only have
    // been set by it.
    doc->m_bStepByStepAuto = 0;
    doc->GetTarveloObjekt()->bPlanungshinweise = 0;
    ASSERT_TRUE(frame->SendCommand(19724));
    EXPECT_EQ(doc->m_bStepByStepAuto, 1);
    // The guide's planning hints come with it.
    EXPECT_EQ(doc->GetTarveloObjekt()->bPlanungshinweise, 1);
    CStepByStepDialog* guide = frame->GetStepByStepDialog();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->GetDialog()->isVisible());
    EXPECT_TRUE(nebenDerArbeit(frame));

    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    // The editor of a step is the modal wizard of the record; it is photographed and closed.
    auto schritt = [&](const char* name, const char* titel, void (CStepByStepDialog::*knopf)()) {
        bool gesehen = false;
        // The timer is armed before the step is called, because the call does not return while the
        // wizard is open. The wizard's own event loop fires the timer, and the code in it then
        // acts on the open window.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr) << name;
            gesehen = true;
            const QImage bild = w->grab().toImage();
            EXPECT_TRUE(bild.save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png")));
            // More than three child widgets means that the wizard came up with contents and not as
            // a bare frame.
            EXPECT_GT(w->findChildren<QWidget*>().size(), 3) << titel;
            // Ends the wizard's event loop; without this the call of the step would not come back
            // and the test would hang.
            qobject_cast<QDialog*>(w)->reject();
        });
        (guide->*knopf)();
        // The flag is set from inside the modal window alone, so it also shows that the step
        // opened one.
        EXPECT_TRUE(gesehen) << name;
        EXPECT_TRUE(guide->Grab().save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral("_guide.png")));
    };
    schritt("programm_schritt_1", "Firmendaten", &CStepByStepDialog::OnButtonFirma);
    schritt("programm_schritt_2", "Projektdaten", &CStepByStepDialog::OnButtonProjekt);
    schritt("programm_schritt_3", "Bemessungsregen", &CStepByStepDialog::OnButtonRegenspende);
    // The marks for company, project and water balance are set although all three wizards were
    // rejected: a step counts as done once its editor has been opened, not when data was saved.
    EXPECT_EQ(doc->m_iMarken, (std::array<int, 7>{0, 1, 0, 0, 0, 1, 1}));

    // Areas and measures: each new element's wizard is finished, so the element stays.
    CTarveloObjekt* model = doc->GetTarveloObjekt();
    // With this flag set, a newly inserted element brings up its wizard, which the two steps below
    // rely on.
    doc->m_bPropertyDialogAuto = 1;
    auto fertig = [&](const char* name) {
        bool gesehen = false;
        QTimer::singleShot(0, [&, name] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            gesehen = true;
            EXPECT_TRUE(w->grab().toImage().save(dir + QStringLiteral("/") + QString::fromLatin1(name) +
                                                 QStringLiteral(".png")));
            // The text is compared with the ampersand in it, since text() returns the mnemonic
            // marker too. Hidden buttons are passed over, as findChildren lists them as well.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isVisible() && b->text() == QStringLiteral("Fe&rtig stellen")) b->click();
        });
        return [&gesehen] { return gesehen; };
    };
    const int flaechen = model->FlaecheListe->GetCount();
    ui.QueueMessageBoxAnswer(IDNO);
    auto flaecheGesehen = fertig("programm_schritt_4");
    guide->OnButtonFlaeche();
    EXPECT_TRUE(flaecheGesehen());
    EXPECT_EQ(model->FlaecheListe->GetCount(), flaechen + 1);

    const int mulden = model->MuldeListe->GetCount();
    // The chooser's swale.
    int index = -1;
    // Looks the swale up by its code instead of fixing the index here; with the present table the
    // loop finds index 3.
    for (int i = 0; i < 14; ++i)
        if (CElementTypDialog::ElementCode(i) == 128) index = i;
    ASSERT_GE(index, 0);
    guide->m_waehleTyp = [index] { return index; };
    // A swale without areas: finished all the same.
    ui.QueueMessageBoxAnswer(IDYES, "Die angeschlossene Fl\xe4" "che ist Null!");
    // This second answer is for the question about a further measure, after the message about the
    // missing area. The literal above is split behind \xe4 because a hex escape takes in all hex
    // digits that follow, and the c of the next syllable is one.
    ui.QueueMessageBoxAnswer(IDNO);
    auto muldeGesehen = fertig("programm_schritt_5");
    guide->OnButtonMassnahmen();
    EXPECT_TRUE(muldeGesehen());
    EXPECT_EQ(model->MuldeListe->GetCount(), mulden + 1);
    EXPECT_EQ(doc->m_iMarken[2], 1) << "areas";
    EXPECT_EQ(doc->m_iMarken[4], 1) << "measures";
    EXPECT_TRUE(guide->Grab().save(dir + QStringLiteral("/programm_schritt_5_guide.png")));
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(StepByStepProgram, ACancelledWizardLeavesNoElementInTheModelAndHasNoWayBackFromItsFirstPage)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    CPelvarDoc* doc = p.doc();
    ASSERT_TRUE(frame && doc);
    doc->m_bPropertyDialogAuto = 1;
    CTarveloObjekt* model = doc->GetTarveloObjekt();
    // Counted before the insertion, so the test does not depend on what a new model already holds.
    const int vorher = model->Objektliste->GetCount();
    const int klassen = model->BodenKlasseListe->GetCount();
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            gesehen = true;
            w->reject();
        }
    });
    auto* baum = dynamic_cast<CTreeViewBasis*>(frame->GetTreeView());
    ASSERT_NE(baum, nullptr);
    // The call returns after the wizard has closed. Null tells the caller that the element was
    // dropped, and the unchanged counts below show that it is neither in the general list nor in
    // the list of its own kind.
    EXPECT_EQ(baum->InsertObjekt(101, UxString("?")), nullptr);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(model->Objektliste->GetCount(), vorher);
    EXPECT_EQ(model->BodenKlasseListe->GetCount(), klassen);

    // An area infiltration through the menu: its wizard has no way back from its first page
    // and is left with "Abbrechen".
    const int versickerungen = model->FlaechenVersickerungListe->GetCount();
    gesehen = false;
    // Whether the back button was enabled, first on the opening page and then after one step
    // forward. It stays empty if the wizard or its buttons are not found, and then the comparison
    // below fails.
    std::vector<bool> zurueck;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        gesehen = true;
        auto knopf = [w](const char* name) {
            for (QPushButton* b : w->findChildren<QPushButton*>(QString::fromLatin1(name)))
                if (b->isVisible()) return b;
            return static_cast<QPushButton*>(nullptr);
        };
        // Posted messages are delivered before the buttons are read, so that a button state set by
        // such a message has taken effect. The same is done after the page is turned.
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        QPushButton* back = knopf("id12323");
        QPushButton* abbrechen = knopf("id2");
        // The wizard is closed even when a button is missing; a plain return would leave the modal
        // loop running.
        if (!back || !abbrechen) return w->reject();
        zurueck.push_back(back->isEnabled());
        knopf("id12324")->click();
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        zurueck.push_back(back->isEnabled());
        EXPECT_EQ(abbrechen->text(), QStringLiteral("Abbrechen"));
        abbrechen->click();
    });
    ASSERT_TRUE(frame->SendCommand(19705));
    EXPECT_TRUE(gesehen);
    // Disabled on the first page, enabled on the second. The second value shows that the button
    // works at all, so the first one says something about the page.
    EXPECT_EQ(zurueck, (std::vector<bool>{false, true}));
    EXPECT_EQ(model->FlaechenVersickerungListe->GetCount(), versickerungen);

    // Finished, the element stays.
    QTimer::singleShot(0, [&] {
        for (QPushButton* b : QApplication::activeModalWidget()->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == QStringLiteral("Fe&rtig stellen")) b->click();
    });
    // The same insertion as the cancelled one above, this time finished: now the element is
    // returned and its list grows by one.
    EXPECT_NE(baum->InsertObjekt(101, UxString("?")), nullptr);
    EXPECT_EQ(model->BodenKlasseListe->GetCount(), klassen + 1);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(StepByStepProgram, ANewDocumentOpensTheGuideUnlessItWasSwitchedOff)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    CPelvarDoc* doc = p.doc();
    ASSERT_TRUE(frame && doc);
    doc->m_bStepByStepAuto = 1;
    ASSERT_TRUE(frame->SendCommand(57600));
    ASSERT_NE(frame->GetStepByStepDialog(), nullptr);
    EXPECT_TRUE(frame->GetStepByStepDialog()->GetDialog()->isVisible());

    // Ticked and closed: the next new document comes without the guide.
    auto* box = qobject_cast<QCheckBox*>(frame->GetStepByStepDialog()->GetDlgItem(24016));
    // setChecked changes the box without closing the guide; it is OnOK that carries the tick over
    // into the document's flag.
    box->setChecked(true);
    frame->GetStepByStepDialog()->OnOK();
    EXPECT_EQ(doc->m_bStepByStepAuto, 0);
    ASSERT_TRUE(frame->SendCommand(57600));
    // The guide's object outlives the closing of its window, so it is the visibility that is asked
    // and not whether the pointer is null.
    EXPECT_FALSE(frame->GetStepByStepDialog()->GetDialog()->isVisible());
    // The menu command brings it back and switches it on again.
    ASSERT_TRUE(frame->SendCommand(19724));
    EXPECT_TRUE(frame->GetStepByStepDialog()->GetDialog()->isVisible());
    EXPECT_EQ(doc->m_bStepByStepAuto, 1);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(StepByStepProgram, UnsavedInputOfTheOpenSheetIsOfferedBeforeAWizardStarts)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    CPelvarDoc* doc = p.doc();
    ASSERT_TRUE(frame && doc);
    frame->OpenPropertyDialog(doc->GetTarveloObjekt(), 94, UxString("Projektdaten"));
    QPlainTextEdit* feld = nullptr;
    // The sheet is looked up among all widgets of the application by type and title, and its first
    // multi-line field is taken.
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible() && w->windowTitle().contains(QStringLiteral("Projektdaten")))
            for (QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
                if (!feld) feld = e;
    ASSERT_NE(feld, nullptr);
    feld->insertPlainText(QStringLiteral("Neubaugebiet"));

    // No discards the input and lets the wizard start; the timer below then rejects the wizard,
    // which is why StartPropertyDialog gives false.
    ui.QueueMessageBoxAnswer(IDNO, "Möchten Sie die Änderungen speichern?");
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
    UxString name;
    EXPECT_FALSE(frame->StartPropertyDialog(93, nullptr, name));
    // No answer left over means that the question about saving was in fact asked.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// Whether the guide is on show in front of the main window, owned by it as a transient
// window, beside the work, with the keyboard left to the main window.
::testing::AssertionResult vorn(CMainFrame* frame)
{
    // What the event loop does between the user's actions.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    CStepByStepDialog* guide = frame->GetStepByStepDialog();
    if (!guide || !guide->GetDialog()->isVisible()) return ::testing::AssertionFailure() << "the guide is not on show";
    // A widget has a window handle only after its native window has been made, so both handles are
    // checked before the owner is compared.
    QWindow* eigen = guide->GetDialog()->windowHandle();
    QWindow* haupt = frame->GetWidget()->windowHandle();
    if (!eigen || !haupt || eigen->transientParent() != haupt)
        return ::testing::AssertionFailure() << "the guide is not owned by the main window";
    if (auto beiseite = nebenDerArbeit(frame); !beiseite) return beiseite;
    // Showing the guide must not take the keyboard away: the main window has to remain the active
    // one.
    if (QApplication::activeWindow() != frame->GetWidget())
        return ::testing::AssertionFailure() << "the active window is "
                                             << (QApplication::activeWindow() ? "another" : "none");
    return ::testing::AssertionSuccess();
}

// The main window with the guide at its place in front of it, as the screen shows them.
QImage bildschirm(CMainFrame* frame)
{
    QWidget* haupt = frame->GetWidget();
    QWidget* guide = frame->GetStepByStepDialog()->GetDialog();
    // The picture covers the united frames of both windows, so a guide that reaches beyond the
    // main window is not cut off.
    return testapp::VorDemHauptfenster(haupt, guide, haupt->frameGeometry().united(guide->frameGeometry()));
}

} // namespace

TEST(StepByStepProgram, TheGuideStaysInFrontOfTheMainWindow)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    CPelvarDoc* doc = p.doc();
    ASSERT_TRUE(frame && doc);
    QWidget* haupt = frame->GetWidget();
    haupt->resize(1000, 700);
    haupt->move(40, 30);
    // At start: shown once the main window is, and in front of it.
    ASSERT_TRUE(doc->m_bStepByStepAuto);
    EXPECT_TRUE(vorn(frame));
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(bildschirm(frame).save(dir + QStringLiteral("/guide-vor-dem-hauptfenster.png")));

    // The user works in the main window; "Neu" and the menu command bring the guide back beside it.
    for (UINT befehl : {57600u, 19724u}) {
        haupt->activateWindow();
        // Activation is carried out by the window system after the call has returned, so it is
        // waited for, up to two seconds. Otherwise the check of the active window could look too
        // early.
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt, 2000));
        ASSERT_TRUE(frame->SendCommand(befehl)) << befehl;
        QApplication::processEvents();
        EXPECT_TRUE(vorn(frame)) << befehl;
    }
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// Types into the fields of the modal wizard that a step opens, as a user does, and finishes it.
struct Eingabe {
    // The field's number; the widget is found by the object name made from it, such as id10085 for
    // 10085.
    int feld;
    // The text to type, in UTF-8, or null for a button or box that is to be clicked.
    const char* text;
};

// Both arguments are captured by reference and used when the timer fires, so they must live until
// the wizard has closed. The flag is set when the finish button is reached and stays false if a
// field is not found.
void imAssistenten(const std::vector<Eingabe>& eingaben, bool& fertig)
{
    QTimer::singleShot(0, [&eingaben, &fertig] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        auto knopf = [w](int id) {
            for (QPushButton* b : w->findChildren<QPushButton*>(QStringLiteral("id%1").arg(id)))
                if (b->isVisible()) return b;
            return static_cast<QPushButton*>(nullptr);
        };
        for (const Eingabe& e : eingaben) {
            platform::DispatchPostedMessages();
            // The field is on this page or on one of the next ones.
            QWidget* feld = nullptr;
            // Looks on the open page and turns to the next one if the field is not there; 0x3024
            // is 12324, the next button. After five misses it gives up. Pages are turned forwards
            // only, so the entries must be listed in the order of the wizard's pages.
            for (int seite = 0; seite < 5 && !feld; ++seite) {
                for (QWidget* f : w->findChildren<QWidget*>(QStringLiteral("id%1").arg(e.feld)))
                    if (f->isVisible()) feld = f;
                if (!feld && knopf(0x3024)) knopf(0x3024)->click();
            }
            // A field that cannot be found closes the wizard with the flag still false, and the
            // caller's assertion then names the step.
            if (!feld) return w->reject();
            feld->setFocus();
            if (!e.text) {
                // A choice: clicked.
                if (auto* b = qobject_cast<QAbstractButton*>(feld)) b->click();
                continue;
            }
            // What the field held is replaced, as a user selects it and types.
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(feld, QString::fromUtf8(e.text));
        }
        platform::DispatchPostedMessages();
        // Walks through the remaining pages until the finish button shows. It also stops when
        // there is no next button to press.
        while (!knopf(ID_WIZFINISH) && knopf(0x3024)) {
            knopf(0x3024)->click();
            platform::DispatchPostedMessages();
        }
        if (QPushButton* f = knopf(ID_WIZFINISH)) {
            fertig = true;
            f->click();
        }
        // If the wizard is still open after the click, it is rejected so that the test cannot
        // hang. The flag is already true in that case; the document's changed state tells whether
        // the data arrived.
        if (QApplication::activeModalWidget() == w) w->reject();
    });
}

} // namespace

TEST(StepByStepProgram, DataEnteredThroughTheGuideMarksTheDocumentChanged)
{
    struct Fall {
        const char* schritt;
        int knopf;
        std::vector<Eingabe> eingaben;
    };
    // The last two cases use the same button and differ in their fields. Both enter shares of 55 +
    // 30 + 15 = 100, and the entries with null are clicked.
    const std::vector<Fall> faelle = {
        {"Firmendaten", 24010, {{10085, "Hafenstrasse 12"}}},
        {"Projektdaten", 24014, {{10066, "Neubaugebiet Am Hang"}, {10001, "Stadt"}}},
        // The shares in percent, which must add up to 100.
        {"Wasserbilanz unbebaut", 24015, {{22111, nullptr}, {22081, "812"}, {19237, "55"}, {19238, "30"}, {19239, "15"}}},
        {"Bemessungsregen", 24015, {{22111, nullptr}, {19237, "55"}, {19238, "30"}, {19239, "15"}, {10092, nullptr}}},
    };
    for (const Fall& fall : faelle) {
        ScopedFakeUi ui;
        testapp::Programm p;
        ASSERT_TRUE(p.started);
        CMainFrame* frame = p.frame();
        CPelvarDoc* doc = p.doc();
        ASSERT_TRUE(frame && doc);
        CStepByStepDialog* guide = frame->GetStepByStepDialog();
        ASSERT_NE(guide, nullptr);
        // The steps before this one are done.
        doc->m_iMarken.fill(0);
        // The water balance step is refused without this mark; the company and project steps do
        // not need it.
        doc->m_iMarken[CStepByStepDialogBasis::Projekt] = 1;
        // Cleared after the marks were written, so that a changed document further down is the
        // work of the wizard.
        doc->SetModifiedFlag(false);
        const QString titel = frame->GetWidget()->windowTitle();
        EXPECT_FALSE(titel.contains(QStringLiteral("(geändert)"))) << fall.schritt;

        bool fertig = false;
        imAssistenten(fall.eingaben, fertig);
        auto* knopf = qobject_cast<QPushButton*>(guide->GetDlgItem(fall.knopf));
        ASSERT_NE(knopf, nullptr);
        knopf->click();
        ASSERT_TRUE(fertig) << fall.schritt;
        EXPECT_TRUE(doc->IsModified()) << fall.schritt;
        EXPECT_TRUE(frame->GetWidget()->windowTitle().endsWith(QStringLiteral("(geändert)"))) << fall.schritt;

        // "Beenden" asks before the input is lost; Cancel keeps the program open.
        ui.QueueMessageBoxAnswer(IDCANCEL, "speichern?");
        frame->SendCommand(ID_APP_EXIT);
        // Lets anything the exit command has posted run now, before the test looks whether the
        // question came and the window is still there.
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        EXPECT_EQ(ui.PendingAnswers(), 0) << fall.schritt;
        EXPECT_TRUE(frame->GetWidget()->isVisible()) << fall.schritt;
        doc->SetModifiedFlag(false);
        EXPECT_TRUE(ui.Failures().empty()) << fall.schritt;
    }
}

// A report made sets the guide's report tick, a change of the document that a save keeps, so
// that the tick is there when the model is opened again; a report cancelled or refused ticks
// nothing.
TEST(StepByStepProgram, AReportMadeTicksTheGuideAndTheTickSurvivesSaveAndReopen)
{
    ScopedFakeUi ui;
    testhilfe::TempDir dir;
    // The starter is shared by all documents, so it is replaced for the whole test: it reports
    // success and starts no program for the finished report.
    CDocumentBasis::SetProgrammStarter([](const std::vector<std::string>&) { return true; });
    // Resets the starter in its destructor, so it is put back even when a failed assertion leaves
    // the test early.
    struct Zurueck {
        ~Zurueck() { CDocumentBasis::SetProgrammStarter(nullptr); }
    } zurueck;
    struct Fall {
        const char* was;
        UINT befehl;
        // What the user does in the window that comes up (none: no window comes up); whether
        // a report was made.
        std::function<void(QDialog*)> tue;
        bool bericht;
    };
    const std::string rtf = dir.file("bericht.rtf");
    const std::vector<Fall> faelle = {
        {"RTF-Bericht erstellen", ID_BERICHT_SAVE,
         [&](QDialog* w) {
             auto* pfad = w->findChild<QLineEdit*>(QStringLiteral("id10008"));
             auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("id1"));
             ASSERT_TRUE(pfad && ok);
             pfad->setText(QString::fromStdString(rtf));
             ok->click();
         },
         true},
        {"RTF-Bericht abgebrochen", ID_BERICHT_SAVE, [](QDialog* w) { w->reject(); }, false},
        {"Bericht erstellen", ID_BERICHT_DIALOG, [](QDialog* w) { w->reject(); }, true},
        // The report's database held by another program: refused with a message.
        {"Bericht verweigert", ID_BERICHT_DIALOG, nullptr, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // A data folder of the case's own: the report's database is written anew in it.
        testapp::EigeneDaten daten;
        testapp::Programm p;
        ASSERT_TRUE(p.started);
        CPelvarDoc* doc = p.doc();
        const std::string pfad = dir.file("modell.qxd");
        ASSERT_TRUE(doc->OnSaveDocument(pfad.c_str()));
        // Saving first gives the model a file, and with the flag cleared any change found later
        // comes from the report.
        doc->SetModifiedFlag(false);
        ASSERT_EQ(doc->m_iMarken[CStepByStepDialogBasis::Bericht], 0);
        // Filled in the refused case alone. The recordset refers to the database, so it is
        // declared second and destroyed first.
        std::optional<CDaoDatabase> fremd;
        std::optional<CDaoRecordset> schreibt;
        // An empty function marks the case in which no window may come up; the report's database
        // is then created and held open before the command runs.
        if (!fall.tue) {
            const CString datei = CDaoDatabase::WritablePath(CDruckberichtDialog::BerichtDatenbank());
            std::filesystem::create_directories(std::filesystem::path(platform::NativePath(static_cast<const char*>(datei))).parent_path());
            fremd.emplace();
            fremd->Create(datei);
            CDaoTableDef td(&*fremd);
            td.Create("FREMD");
            td.CreateField("X", dbLong, 4);
            td.Append();
            fremd->Close();
            fremd->Open(datei);
            // An open write holds the file.
            schreibt.emplace(&*fremd);
            schreibt->Open(dbOpenTable, "FREMD");
            schreibt->AddNew();
            schreibt->SetFieldValue("X", COleVariant(1));
            schreibt->Update();
            ui.QueueMessageBoxAnswer(IDOK, "zuerst!");
        }
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w) return;
            gesehen = true;
            if (fall.tue) fall.tue(w);
            else w->reject();
        });
        ASSERT_TRUE(p.frame()->SendCommand(fall.befehl));
        EXPECT_EQ(gesehen, fall.tue != nullptr);
        if (schreibt) {
            schreibt->Close();
            fremd->Close();
        }
        EXPECT_EQ(ui.PendingAnswers(), 0);
        // Closing the report window in the third case does not take the tick back, whereas
        // rejecting the file dialog in the second case leaves none.
        EXPECT_EQ(doc->m_iMarken[CStepByStepDialogBasis::Bericht], fall.bericht ? 1 : 0);
        EXPECT_EQ(doc->IsModified(), fall.bericht);
        ASSERT_TRUE(doc->OnSaveDocument(pfad.c_str()));
        // Opening the saved file again loads the model anew, so the mark read next comes from the
        // file. The test goes on using the same document pointer, which relies on the program
        // keeping its one document object.
        ASSERT_NE(p.app->OpenDocumentFile(pfad.c_str()), nullptr);
        EXPECT_EQ(doc->m_iMarken[CStepByStepDialogBasis::Bericht], fall.bericht ? 1 : 0);
        ASSERT_TRUE(p.frame()->SendCommand(19724));
        auto* haken = qobject_cast<QCheckBox*>(p.frame()->GetStepByStepDialog()->GetDlgItem(24017));
        ASSERT_NE(haken, nullptr);
        EXPECT_EQ(haken->isChecked(), fall.bericht);
        EXPECT_TRUE(ui.Failures().empty());
    }
}
