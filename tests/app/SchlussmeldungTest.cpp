// The closing message of "Alle Systemelemente neu dimensionieren" over 2,000 failing swales, as
// the program's own box shows it: on the screen it is shown on, its OK button on that screen
// too, and its text read to the end by scrolling where the text is taller than the screen.
// The screen as the user sees it lands in build/screenshots (ctest runs it once more on a
// screen of 1400 x 900).
#include "TestProgramm.h"

#include "framework/VordimensDialog.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/UiServices.h"
#include "platform/ui/QtUiServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the box looked like while it was open.
struct Gesehen {
    bool offen = false;
    QRect box, frei, ok;
    QString text;
    bool okSichtbar = false;
    bool rollt = false;        // the text is in a scrolled view
    bool bisZumEnde = false;   // scrolled to its end, the view shows the text's last line
    QImage bild;
};

void Sieh(QMessageBox* box, Gesehen& g, QWidget* haupt)
{
    g.offen = true;
    g.text = box->text();
    g.box = box->frameGeometry();
    g.frei = box->screen()->availableGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    g.okSichtbar = ok && ok->isVisible();
    if (ok) g.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    if (auto* rolle = box->findChild<QScrollArea*>()) {
        g.rollt = true;
        QScrollBar* balken = rolle->verticalScrollBar();
        balken->setValue(balken->maximum());
        auto* text = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
        const QRect sichtbar = rolle->viewport()->rect().translated(0, balken->value());
        g.bisZumEnde = text && text->geometry().bottom() <= sichtbar.bottom() + 1 && balken->maximum() > 0;
        balken->setValue(0);
    }
    // The screen as the user sees it: the main window and the box where they stand.
    QImage bild(box->screen()->geometry().size(), QImage::Format_RGB32);
    bild.fill(QColor(70, 90, 110));
    QPainter maler(&bild);
    maler.drawPixmap(haupt->geometry().topLeft() - box->screen()->geometry().topLeft(), haupt->grab());
    maler.drawPixmap(box->geometry().topLeft() - box->screen()->geometry().topLeft(), box->grab());
    maler.end();
    g.bild = bild;
}

} // namespace

TEST(Schlussmeldung, TwoThousandFailingSwalesGiveOneMessageThatFitsTheScreenWithItsButton)
{
    platform::QtUiServices ui;
    platform::ScopedUiServices aktiv{ui};
    testapp::EigenesProfil profil;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    ui.SetMainWindow(p.frame(), p.frame()->GetWidget());
    QWidget* haupt = p.frame()->GetWidget();
    const QRect frei = haupt->screen()->availableGeometry();
    haupt->setGeometry(frei.adjusted(20, 40, -20, -20));
    haupt->show();
    QApplication::processEvents();

    CTarveloObjekt* m = p.model();
    for (int i = 1; i <= 2000; ++i) {
        const std::string nr = std::to_string(i);
        auto* b = new CMulde(m, UxString(("Mulde " + nr).c_str()));
        b->Neu();
        b->setKfWert(1e-6);
        auto* f = new CMRFlaeche(m, UxString(("Dach " + nr).c_str()));
        f->Neu();
        f->setFlaeche(0.01);
        f->setNameABP(UxString(3003u));
        f->setNameZiel(b->getName());
    }
    m->InitBestand();

    Gesehen g;
    int boxen = 0;
    bool gestartet = false;
    // The run goes inside the click of one timer's slot: the box is seen by another.
    QTimer boxUhr;
    boxUhr.setInterval(5);
    QObject::connect(&boxUhr, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("gesehen").toBool()) return;
        box->setProperty("gesehen", true);
        if (++boxen == 1) Sieh(box, g, haupt);
        QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
    });
    QTimer uhr;
    uhr.setInterval(5);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !dialog->findChild<QAbstractButton*>(u"id10081"_s)) return;
        if (gestartet) {
            if (auto* fertig = dialog->findChild<QAbstractButton*>(u"id10009"_s); fertig && fertig->isEnabled()) fertig->click();
            return;
        }
        gestartet = true;
        dialog->findChild<QAbstractButton*>(u"id10070"_s)->click();
        // The run goes inside this click, its closing message at its end.
        dialog->findChild<QAbstractButton*>(u"id10081"_s)->click();
    });
    uhr.start();
    boxUhr.start();
    p.frame()->SendCommand(ID_PROJEKT_DIM_NEU);
    QApplication::processEvents();
    uhr.stop();
    boxUhr.stop();

    ASSERT_TRUE(gestartet);
    ASSERT_EQ(boxen, 1) << "one message, at the end of the run";
    ASSERT_TRUE(g.offen);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    g.bild.save(dir + u"/schlussmeldung-%1x%2.png"_s.arg(g.frei.width()).arg(g.frei.height()));
    SCOPED_TRACE(QString(u"box %1,%2 %3x%4 on a screen of %5x%6"_s)
                     .arg(g.box.x()).arg(g.box.y()).arg(g.box.width()).arg(g.box.height())
                     .arg(g.frei.width()).arg(g.frei.height()).toStdString());
    EXPECT_TRUE(g.frei.contains(g.box)) << "the box is not on its screen";
    EXPECT_TRUE(g.okSichtbar);
    EXPECT_TRUE(g.frei.contains(g.ok)) << "its OK button is not on the screen";
    EXPECT_TRUE(g.text.contains(u"Anlagen (2000): Mulde 1, Mulde 2"_s)) << g.text.toStdString();
    // Too tall for the screen, the text scrolls to its last line.
    if (g.rollt) {
        EXPECT_TRUE(g.bisZumEnde);
    }
}
