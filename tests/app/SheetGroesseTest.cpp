// An element sheet opens large enough to show every tab of its pages, within the screen.
// ctest runs this a second time on a screen of 1400 x 900 (tests/CMakeLists.txt); each run
// keeps a picture of the sheets (screenshots/sheet-<code>-<screen>.png).
#include "TestProgramm.h"
#include "app/PelvarPropertySheet.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

TEST(SheetGroesse, AnElementSheetShowsEveryTabWithinTheScreen)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    QMainWindow* haupt = p.frame()->GetWidget();
    QScreen* schirm = haupt->screen();
    ASSERT_NE(schirm, nullptr);
    const QRect platz = schirm->availableGeometry();
    haupt->setGeometry(platz.adjusted(0, 0, -platz.width() / 4, -platz.height() / 5));
    haupt->show();
    // Elements with many pages: a trench and a swale-trench element.
    p.doc()->m_bPropertyDialogAuto = 0;
    for (UINT befehl : {19712u, 19709u}) ASSERT_TRUE(p.frame()->SendCommand(befehl));

    const QString ordner = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(ordner);
    const QString groesse = QString::number(platz.width()) + u'x' + QString::number(platz.height());
    for (int code : {129, 131}) {
        SCOPED_TRACE(code);
        CObjekt* element = nullptr;
        for (CObjekt* o : *p.model()->Objektliste)
            if (o->GetImageID() == code) element = o;
        ASSERT_NE(element, nullptr);
        // The sheet opened first for the project data, then filled with the element: it grows.
        UxString projekt("Projektdaten");
        p.frame()->OpenPropertyDialog(p.model(), 94, projekt);
        QApplication::processEvents();
        UxString name = element->getName();
        p.doc()->ChangeItem(1, -1, code, name);
        p.frame()->OpenPropertyDialog(p.model(), code, name);
        QApplication::processEvents();
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        ASSERT_NE(sheet, nullptr);
        QPointer<QDialog> fenster = sheet->GetDialog();
        ASSERT_TRUE(fenster->isVisible());
        auto* reiter = fenster->findChild<QTabWidget*>();
        ASSERT_NE(reiter, nullptr);
        QTabBar* leiste = reiter->tabBar();
        ASSERT_GE(leiste->count(), 4);

        EXPECT_TRUE(platz.contains(fenster->frameGeometry())) << fenster->frameGeometry().width() << " x "
                                                              << fenster->frameGeometry().height();
        // The width of all tabs side by side.
        const int breit = leiste->sizeHint().width();
        const int rand = fenster->frameGeometry().width() - leiste->width();
        if (breit + rand <= platz.width()) {
            // Every tab is whole in the row, and the row has no scroll arrows.
            for (int i = 0; i < leiste->count(); ++i)
                EXPECT_TRUE(leiste->rect().contains(leiste->tabRect(i))) << leiste->tabText(i).toStdString();
            for (QToolButton* pfeil : leiste->findChildren<QToolButton*>()) EXPECT_FALSE(pfeil->isVisible());
        } else {
            // The screen is too narrow for the row: the sheet takes the screen's width.
            EXPECT_EQ(fenster->frameGeometry().width(), platz.width());
        }
        // The screen as a user sees it: the main window with the sheet in front of it.
        EXPECT_TRUE(testapp::VorDemHauptfenster(haupt, fenster, schirm->geometry())
                        .save(ordner + u"/sheet-"_s + QString::number(code) + u'-' + groesse + u".png"_s));
        p.frame()->HideModelessPropSheet();
        QApplication::processEvents();
    }
    EXPECT_TRUE(ui.Failures().empty());
}
