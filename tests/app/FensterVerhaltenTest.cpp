// How the windows behave beside each other: sheets and dialogs open wholly on the screen, the
// step-by-step guide stands beside the work and leaves the main window its keys, and Escape
// in an open drop-down list closes only the list.
#include "TestProgramm.h"
#include "app/MainFrm.h"
#include "app/PelvarDoc.h"
#include "app/StepByStepDialog.h"
#include "model/rain/Bemessungsregen.h"
#include "framework/PropertySheetBasis.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/FileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

QRect schirm(QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s->availableGeometry();
}

// The visible sheet of the main window (modeless), or the modal window on show.
QDialog* offenesFenster(CMainFrame* frame)
{
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) return modal;
    for (QDialog* d : frame->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible() && d != frame->GetStepByStepDialog()->GetDialog()) return d;
    return nullptr;
}

::testing::AssertionResult ganzAufDemSchirm(QWidget* w)
{
    if (!w) return ::testing::AssertionFailure() << "no window";
    const QRect platz = schirm(w);
    const QRect rahmen = w->frameGeometry();
    if (platz.contains(rahmen)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "window " << rahmen.x() << "," << rahmen.y() << " " << rahmen.width() << "x"
                                         << rahmen.height() << " outside the screen " << platz.width() << "x"
                                         << platz.height();
}

QPushButton* sichtbarerKnopf(QWidget* w, int id)
{
    for (QPushButton* b : w->findChildren<QPushButton*>(u"id%1"_s.arg(id)))
        if (b->isVisible()) return b;
    return nullptr;
}

} // namespace

TEST(FensterVerhalten, SheetsAndDialogsOpenWhollyOnTheScreen)
{
    struct Fall {
        const char* fenster;
        std::function<void(CMainFrame*)> oeffne; // returns once the window is closed or shown
        bool modal;
    };
    // A small sheet first: the design rain's sheet reuses its window and grows.
    const std::vector<Fall> faelle = {
        {"project data, then the design rain",
         [](CMainFrame* f) {
             f->SendCommand(11759);
             f->SendCommand(11715);
         },
         false},
        {"options", [](CMainFrame* f) { f->SendCommand(11760); }, true},
        {"design rain wizard of the guide", [](CMainFrame* f) { f->GetStepByStepDialog()->OnButtonRegenspende(); }, true},
    };
    for (const Fall& fall : faelle) {
        ScopedFakeUi ui;
        testapp::Programm p;
        ASSERT_TRUE(p.started);
        CMainFrame* frame = p.frame();
        p.doc()->m_iMarken[CStepByStepDialogBasis::Projekt] = 1;
        // The main window low on the screen: a sheet centred on it would hang below the edge.
        QWidget* haupt = frame->GetWidget();
        const QRect platz = schirm(haupt);
        haupt->setGeometry(platz.left() + 40, platz.top() + platz.height() / 2, platz.width() - 80, platz.height() / 2 - 20);
        QApplication::processEvents();

        bool gesehen = false;
        if (fall.modal)
            QTimer::singleShot(0, [&] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w) return;
                gesehen = true;
                QApplication::processEvents();
                EXPECT_TRUE(ganzAufDemSchirm(w)) << fall.fenster;
                qobject_cast<QDialog*>(w)->reject();
            });
        fall.oeffne(frame);
        if (!fall.modal) {
            QApplication::processEvents();
            QDialog* sheet = offenesFenster(frame);
            ASSERT_NE(sheet, nullptr) << fall.fenster;
            gesehen = true;
            EXPECT_TRUE(ganzAufDemSchirm(sheet)) << fall.fenster;
            // Its buttons are within reach.
            QPushButton* ok = sichtbarerKnopf(sheet, ID_SHEET_OK);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(platz.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << fall.fenster;
        }
        EXPECT_TRUE(gesehen) << fall.fenster;
    }
}

TEST(FensterVerhalten, AfterNewTheGuideStandsBesideTheWorkAndLeavesTheMainWindowItsKeys)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    CPelvarDoc* doc = p.doc();
    doc->m_bStepByStepAuto = 1;
    QMainWindow* haupt = frame->GetWidget();
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);

    struct Fall {
        const char* schirm;
        QRect hauptfenster; // relative to the screen's available area
    };
    const QRect platz = schirm(haupt);
    const std::vector<Fall> faelle = {
        {"room beside", QRect(10, 10, 320, platz.height() - 40)},
        {"no room beside", QRect(0, 0, platz.width(), platz.height())},
    };
    for (const Fall& fall : faelle) {
        haupt->setGeometry(fall.hauptfenster.translated(platz.topLeft()));
        haupt->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt, 2000));
        ASSERT_TRUE(frame->SendCommand(ID_FILE_NEW));
        // What the event loop does before the user's next key.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QDialog* guide = frame->GetStepByStepDialog()->GetDialog();
        ASSERT_TRUE(guide->isVisible()) << fall.schirm;

        // Not over the menu bar, not over the tree, on the screen.
        const QRect g = guide->frameGeometry();
        QWidget* menue = haupt->menuBar();
        QWidget* baum = frame->GetTreeView()->GetWidget();
        EXPECT_FALSE(g.intersects(QRect(menue->mapToGlobal(QPoint(0, 0)), menue->size()))) << fall.schirm;
        EXPECT_FALSE(g.intersects(QRect(baum->mapToGlobal(QPoint(0, 0)), baum->size()))) << fall.schirm;
        EXPECT_TRUE(ganzAufDemSchirm(guide)) << fall.schirm;

        // The guide and the main window as the screen shows them.
        const QRect rahmen = haupt->frameGeometry().united(g);
        QImage bild(rahmen.size(), QImage::Format_RGB32);
        bild.fill(Qt::darkGray);
        QPainter maler(&bild);
        maler.drawPixmap(haupt->geometry().topLeft() - rahmen.topLeft(), haupt->grab());
        maler.drawPixmap(guide->geometry().topLeft() - rahmen.topLeft(), guide->grab());
        maler.end();
        EXPECT_TRUE(bild.save(dir + u"/guide-neben-dem-hauptfenster-"_s + QString::number(&fall - faelle.data()) + u".png"_s));

        // The keyboard stayed with the main window: Ctrl+O asks for a file, a typed 4
        // starts no step of the guide.
        EXPECT_EQ(QApplication::activeWindow(), haupt) << fall.schirm;
        int gefragt = 0;
        CFileDialog::SetAnswer([&](const CFileDialog&) {
            ++gefragt;
            return CString();
        });
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : haupt, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(gefragt, 1) << fall.schirm;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : haupt, Qt::Key_4);
        EXPECT_EQ(doc->m_iMarken[CStepByStepDialogBasis::Flaechen], 0) << fall.schirm;
        EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty()) << fall.schirm;

        // Where the user clicked into the guide, Ctrl+O still reaches the main window.
        guide->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(guide, 2000));
        QTest::keyClick(guide, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(gefragt, 2) << fall.schirm;
        CFileDialog::SetAnswer(nullptr);
    }
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// The keyboard back with the window an open list belonged to, as the window system gives it
// back when the list closes (the offscreen platform leaves it with the main window).
void TastaturZurueck(QWidget* fenster)
{
    if (!fenster) return;
    fenster->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(fenster, 2000));
}

// A key as the window system delivers it: to the window that has the keyboard (an open list
// grabs it; no window below a modal one has it), through the application's event filters and
// shortcuts, then to the widget Qt routes it to.
void TasteVomFenstersystem(Qt::Key taste)
{
    QWidget* fenster = QApplication::activePopupWidget();
    if (!fenster) fenster = QApplication::activeModalWidget();
    if (!fenster) fenster = QApplication::activeWindow();
    QWindow* ziel = fenster ? fenster->windowHandle() : QGuiApplication::focusWindow();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClick(ziel, taste);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
}

// The town list of the design rain by Reinhold on the page that holds it, chosen and opened as
// a click on its arrow opens it.
QComboBox* OeffneOrtsliste(QWidget* fenster)
{
    auto* reinhold = fenster->findChild<QAbstractButton*>(u"id10094"_s);
    if (!reinhold || !reinhold->isVisible()) return nullptr;
    reinhold->click();
    auto* orte = fenster->findChild<QComboBox*>(u"id10006"_s);
    if (!orte || !orte->isEnabled() || orte->count() < 2) return nullptr;
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster, 2000)) return nullptr;
    orte->setFocus(Qt::MouseFocusReason);
    orte->showPopup();
    QApplication::processEvents();
    return QApplication::activePopupWidget() ? orte : nullptr;
}

} // namespace

TEST(FensterVerhalten, EscapeInAnOpenDropDownListClosesOnlyTheList)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    // The design rain's sheet: the Reinhold method, which offers the town list.
    ASSERT_TRUE(frame->SendCommand(11715));
    QApplication::processEvents();
    QPointer<QDialog> sheet = offenesFenster(frame);
    ASSERT_NE(sheet, nullptr);
    auto* reiter = sheet->findChild<QTabWidget*>();
    ASSERT_NE(reiter, nullptr);
    QComboBox* orte = nullptr;
    for (int i = 0; i < reiter->count() && !orte; ++i) {
        reiter->setCurrentIndex(i);
        orte = OeffneOrtsliste(sheet);
    }
    ASSERT_NE(orte, nullptr);

    TasteVomFenstersystem(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(sheet && sheet->isVisible()) << "Escape in the list closed the sheet";
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());

    // Escape in the sheet itself still offers to save the changed input.
    TastaturZurueck(sheet);
    ui.QueueMessageBoxAnswer(IDNO, "Möchten Sie die Änderungen speichern?");
    TasteVomFenstersystem(Qt::Key_Escape);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(!sheet || !sheet->isVisible());
    EXPECT_TRUE(ui.Failures().empty());
}

// The guide's third step: the balance typed, "Weiter" to the design rain, Reinhold, the town
// list opened and closed with Escape. The wizard stays; Escape in it asks before the typed
// entries go, and "Ja" keeps them.
TEST(FensterVerhalten, EscapeInTheGuidesTownListKeepsTheWizardAndItsEntries)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    frame->GetWidget()->show();
    CPelvarDoc* doc = p.doc();
    doc->m_iMarken[CStepByStepDialogBasis::Projekt] = 1;
    bool listeZu = false, assistentDa = false, gefragt = false;
    // A wizard that a failed step leaves open is closed, so that the test ends.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
    notbremse.start(30000);
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        auto feld = [&](int id) { return w->findChild<QLineEdit*>(u"id%1"_s.arg(id)); };
        // The shares in percent.
        if (auto* prozent = w->findChild<QAbstractButton*>(u"id22111"_s)) prozent->click();
        for (auto [id, text] : {std::pair{22081, u"700"_s}, {19237, u"60"_s}, {19238, u"35"_s}, {19239, u"5"_s}}) {
            QLineEdit* e = feld(id);
            ASSERT_NE(e, nullptr) << id;
            e->setFocus(Qt::MouseFocusReason);
            e->selectAll();
            QTest::keyClicks(e, text);
            QTest::keyClick(e, Qt::Key_Tab);
        }
        auto* weiter = w->findChild<QAbstractButton*>(u"id%1"_s.arg(0x3024));
        ASSERT_TRUE(weiter && weiter->isVisible());
        weiter->click();
        QApplication::processEvents();
        QPointer<QDialog> assistent = w;
        ASSERT_NE(OeffneOrtsliste(w), nullptr);
        TasteVomFenstersystem(Qt::Key_Escape);
        listeZu = QApplication::activePopupWidget() == nullptr;
        assistentDa = assistent && assistent->isVisible();
        if (!assistentDa) return;
        TastaturZurueck(assistent);
        ui.QueueMessageBoxAnswer(IDYES, "Möchten Sie die Änderungen speichern?");
        TasteVomFenstersystem(Qt::Key_Escape);
        gefragt = ui.PendingAnswers() == 0;
        if (assistent && assistent->isVisible()) assistent->reject();
    });
    frame->GetStepByStepDialog()->OnButtonRegenspende();
    EXPECT_TRUE(listeZu);
    EXPECT_TRUE(assistentDa) << "Escape in the list closed the wizard";
    EXPECT_TRUE(gefragt) << "Escape in the wizard dropped the entries without a question";
    CBemessungsregen* regen = p.model()->pBemessungsregen;
    ASSERT_NE(regen, nullptr);
    EXPECT_DOUBLE_EQ(regen->NBrutto, 700.0);
    EXPECT_DOUBLE_EQ(regen->ProzVerd, 60.0);
    EXPECT_EQ(regen->GetRegenTyp(), BR_REINHOLD);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(FensterVerhalten, EscapeInTheMainWindowClosesTheOpenSheetAndThePaneMessageActivatesIt)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    QMainWindow* haupt = frame->GetWidget();
    haupt->show();
    QWidget* baum = frame->GetTreeView()->GetWidget();

    // The design rain's sheet from its menu command, then back to the tree.
    ASSERT_TRUE(frame->SendCommand(11715));
    QApplication::processEvents();
    QPointer<QDialog> sheet = offenesFenster(frame);
    ASSERT_NE(sheet, nullptr);

    // The pane message 2 brings the sheet to the front.
    haupt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(haupt, 2000));
    ASSERT_EQ(QApplication::activeWindow(), haupt);
    frame->SendMessage(WM_USER + 10, 2, 0);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), sheet.data());
    EXPECT_EQ(frame->GetActivePane(), 2);

    haupt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(haupt, 2000));
    baum->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), baum);

    // Other keys stay with the tree; Escape closes the unchanged sheet without a question.
    QTest::keyClick(baum, Qt::Key_Down);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    ASSERT_TRUE(sheet && sheet->isVisible());
    QTest::keyClick(baum, Qt::Key_Escape);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_TRUE(!sheet || !sheet->isVisible());
    EXPECT_EQ(frame->GetModelessSheet(), nullptr);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());

    // With no sheet open Escape in the tree does nothing.
    QTest::keyClick(baum, Qt::Key_Escape);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(FensterVerhalten, ARightClickOnABarOffersToCustomiseTheBars)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    QMainWindow* haupt = frame->GetWidget();
    haupt->show();
    QApplication::processEvents();
    ASSERT_FALSE(frame->GetToolBars().empty());

    struct Klick {
        const char* wo;
        QWidget* leiste;
    };
    for (const Klick& k : {Klick{"toolbar", frame->GetToolBars().front()->GetWidget()}, Klick{"menu bar", haupt->menuBar()}}) {
        ASSERT_NE(k.leiste, nullptr) << k.wo;
        QStringList eintraege;
        QString angepasst;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
            QDir().mkpath(dir);
            EXPECT_TRUE(menu->grab().save(dir + u"/leisten-kontextmenue-"_s + QString::fromLatin1(k.wo).replace(u' ', u'-') + u".png"_s));
            QAction* anpassen = nullptr;
            for (QAction* a : menu->actions()) {
                eintraege << a->text();
                if (a->text() == u"&Anpassen..."_s) anpassen = a;
            }
            menu->close();
            if (!anpassen) return;
            // The customising dialog is modal: note it and leave it.
            QTimer::singleShot(0, [&] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    angepasst = d->windowTitle();
                    d->reject();
                }
            });
            anpassen->trigger();
        });
        // A point of the bar where none of its buttons is.
        const QPoint punkt(k.leiste->width() - 2, k.leiste->height() / 2);
        QContextMenuEvent klick(QContextMenuEvent::Mouse, punkt, k.leiste->mapToGlobal(punkt));
        QApplication::sendEvent(k.leiste, &klick);
        QApplication::processEvents();
        EXPECT_EQ(eintraege, QStringList{u"&Anpassen..."_s}) << k.wo;
        EXPECT_EQ(angepasst, u"Anpassen"_s) << k.wo;
    }
    EXPECT_TRUE(ui.Failures().empty());
}
