// A large model opened or imported through the menu shows its progress in a dialog that
// repaints while the work holds the event loop; its "Abbrechen" leaves the model that was open.
#include "TestProgramm.h"
#include "tests/common/TempDir.h"
#include "app/DruckberichtDialog.h"
#include "app/StepByStepDialog.h"
#include "app/PelvarDoc.h"
#include "base/UxCSV.h"
#include "framework/DateiDaneben.h"
#include "framework/FortschrittDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using testapp::Programm;
using testhilfe::TempDir;

namespace {

using testapp::EigenesProfil;

// The dialog comes up at the step's first report, not after the usual delay.
struct OhneVerzoegerung {
    int vorher = CFortschrittDialog::Verzoegerung();
    OhneVerzoegerung() { CFortschrittDialog::SetzeVerzoegerung(0); }
    ~OhneVerzoegerung() { CFortschrittDialog::SetzeVerzoegerung(vorher); }
};

// Swales with three areas each: 2,000 elements unless told.
void Gross(CTarveloObjekt* m, int elemente = 2000)
{
    for (int i = 0; i < elemente / 4; ++i) {
        const std::string n = std::to_string(i + 1);
        auto* mulde = new CMulde(m, UxString(("Mulde " + n).c_str()));
        mulde->setNameZiel(m->pNirvana->getName());
        for (int k = 0; k < 3; ++k) {
            auto* flaeche = new CMRFlaeche(m, UxString(("Dach " + n + "-" + std::to_string(k + 1)).c_str()));
            flaeche->setNameZiel(mulde->getName());
            flaeche->setNameABP("Steildach");
            flaeche->setFlaeche(0.01);
        }
    }
    m->InitBestand();
}

// Watches the progress dialog: that it came up with the step's name, each paint and the bar's
// value then, and, when asked, clicks "Abbrechen" as soon as it is on screen.
struct Beobachter : QObject {
    bool abbrechen = false;
    QPointer<QDialog> dialog;
    QString schritt;
    int gemalt = 0;
    int gemaltUnter100 = 0;
    bool geklickt = false;
    QString bild; // the dialog's picture in the build folder, when named
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o)->window();
        if (w->objectName() != u"FortschrittDialog"_s) return false;
        dialog = qobject_cast<QDialog*>(w);
        if (o != w) return false;
        ++gemalt;
        if (auto* schrittText = w->findChild<QLabel*>(u"schritt"_s)) schritt = schrittText->text();
        if (!bild.isEmpty() && gemalt == 1)
            QTimer::singleShot(0, w, [w, pfad = bild] {
                QDir().mkpath(QStringLiteral(KALVENA_BUILD_DIR "/screenshots"));
                w->grab().save(QStringLiteral(KALVENA_BUILD_DIR "/screenshots/") + pfad);
            });
        if (auto* balken = w->findChild<QProgressBar*>(u"balken"_s); balken && balken->value() < 100) ++gemaltUnter100;
        if (abbrechen && !geklickt) {
            auto* knopf = w->findChild<QAbstractButton*>(u"id2"_s);
            if (knopf && knopf->isVisible()) {
                // As a user's click comes: once the loop runs again.
                QTimer::singleShot(0, knopf, [this, knopf] {
                    geklickt = true;
                    QTest::mouseClick(knopf, Qt::LeftButton);
                });
                abbrechen = false;
            }
        }
        return false;
    }
};

// The small model that is open when the large one is opened or imported.
CTarveloObjekt* KleinesModell(Programm& p)
{
    p.frame()->SendCommand(ID_FILE_NEW);
    CTarveloObjekt* m = p.model();
    auto* flaeche = new CMRFlaeche(m, UxString("Hof"));
    flaeche->setNameZiel(m->pNirvana->getName());
    flaeche->setNameABP("Steildach");
    m->pProjektdaten->sProjekt = "Kleiner Hof";
    m->InitBestand();
    p.tree()->PopulateTree();
    return m;
}

} // namespace

TEST(Fortschritt, OpeningALargeModelShowsItsProgressAndCancelKeepsTheModelThatWasOpen)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    OhneVerzoegerung sofort;
    TempDir dir;
    const std::string gross = dir.file("gross.qxd");
    Programm p;
    ASSERT_TRUE(p.started);
    // The model's progress goes to the program's main window, as it does outside the tests.
    ui.SetMainWindow(p.frame());
    p.frame()->GetWidget()->resize(1100, 720);
    p.frame()->GetWidget()->show();
    Gross(p.model());
    ASSERT_TRUE(p.doc()->OnSaveDocument(gross.c_str()));
    CTarveloObjekt* klein = KleinesModell(p);
    ASSERT_EQ(klein->FlaecheListe->GetCount(), 1);

    Beobachter beobachter;
    beobachter.abbrechen = true;
    beobachter.bild = u"fortschritt-oeffnen.png"_s;
    qApp->installEventFilter(&beobachter);
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(gross.c_str()); });
    p.frame()->SendCommand(ID_FILE_OPEN);
    CFileDialog::SetAnswer({});
    qApp->removeEventFilter(&beobachter);
    QApplication::processEvents();

    EXPECT_EQ(beobachter.schritt, u"Öffnen des Modells gross.qxd"_s);
    EXPECT_GE(beobachter.gemaltUnter100, 1) << "the dialog was not painted while the file was read";
    EXPECT_TRUE(beobachter.geklickt);
    EXPECT_EQ(beobachter.dialog, nullptr) << "the dialog stays after the step";
    // The model that was open stays, with its tree and without a word about the file.
    EXPECT_EQ(p.model(), klein);
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 1);
    EXPECT_EQ(p.model()->pProjektdaten->sProjekt, CString("Kleiner Hof"));
    EXPECT_TRUE(p.doc()->GetPathName().IsEmpty());
    EXPECT_EQ(p.tree()->GetTreeCtrl().findItems(u"Hof"_s, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_TRUE(p.tree()->GetTreeCtrl().findItems(u"Dach 1-1"_s, Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());

    // Not stopped, the model opens, and the dialog showed how far it was.
    Beobachter ohne;
    qApp->installEventFilter(&ohne);
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(gross.c_str()); });
    p.frame()->SendCommand(ID_FILE_OPEN);
    CFileDialog::SetAnswer({});
    qApp->removeEventFilter(&ohne);
    EXPECT_GE(ohne.gemaltUnter100, 1);
    ASSERT_NE(p.model(), nullptr);
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 1500);
    EXPECT_EQ(p.doc()->GetPathName(), CString(gross.c_str()));
    EXPECT_EQ(p.tree()->GetTreeCtrl().findItems(u"Dach 1-1"_s, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_TRUE(ui.Failures().empty());
}

// A model reports each object it reads: the bar takes a new percent only when the dialog is
// drawn, not at each report, or a large model would spend its time drawing the bar.
TEST(Fortschritt, ReportsBetweenTwoPaintsOfTheDialogDoNotDrawTheBar)
{
    struct Abstand {
        int vorher = CFortschrittDialog::Zeichenabstand();
        Abstand() { CFortschrittDialog::SetzeZeichenabstand(3600 * 1000); }
        ~Abstand() { CFortschrittDialog::SetzeZeichenabstand(vorher); }
    } stunde;
    struct BalkenZaehler : QObject {
        int gemalt = 0;
        int wert = -1;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && o->objectName() == u"balken"_s) {
                ++gemalt;
                wert = static_cast<QProgressBar*>(o)->value();
            }
            return false;
        }
    };
    for (const auto abbruch : {CFortschrittDialog::EAbbruch::Nie, CFortschrittDialog::EAbbruch::Sofort}) {
        SCOPED_TRACE(abbruch == CFortschrittDialog::EAbbruch::Nie ? "cannot stop" : "stops at once");
        OhneVerzoegerung sofort;
        QWidget fenster;
        fenster.show();
        BalkenZaehler zaehler;
        qApp->installEventFilter(&zaehler);
        {
            CFortschrittDialog fortschritt(CString("Öffnen des Modells gross.qxd"), abbruch, &fenster);
            for (int prozent = 0; prozent <= 100; ++prozent) fortschritt.Melde(prozent, CString("Einlesen"));
            ASSERT_NE(fortschritt.Fenster(), nullptr);
            QApplication::processEvents();
        }
        qApp->removeEventFilter(&zaehler);
        // Drawn when it came up, with what was reported then; once more at most for the
        // window system's own paint of a new window.
        EXPECT_GE(zaehler.gemalt, 1);
        EXPECT_LE(zaehler.gemalt, 2);
        EXPECT_EQ(zaehler.wert, 0);
    }
}

TEST(Fortschritt, CancellingTheImportOfALargeCsvKeepsTheModelThatWasOpen)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    OhneVerzoegerung sofort;
    TempDir dir;
    const std::string csv = dir.file("gross.csv");
    {
        CTarveloObjekt m(nullptr, UxString("Tarveloobjekt"), 0.0);
        Gross(&m);
        ASSERT_TRUE(SchreibeCsvDaneben(CString(csv.c_str()), [&](UxCSVOutput& out) { m.SchreibeObjekt(out); }));
    }
    Programm p;
    ASSERT_TRUE(p.started);
    ui.SetMainWindow(p.frame());
    p.frame()->GetWidget()->show();
    CTarveloObjekt* klein = KleinesModell(p);

    Beobachter beobachter;
    beobachter.abbrechen = true;
    qApp->installEventFilter(&beobachter);
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(csv.c_str()); });
    p.frame()->SendCommand(ID_DATEI_IMPORT_CSV);
    CFileDialog::SetAnswer({});
    qApp->removeEventFilter(&beobachter);

    EXPECT_EQ(beobachter.schritt, u"Import der CSV-Datei gross.csv"_s);
    EXPECT_GE(beobachter.gemaltUnter100, 1);
    EXPECT_TRUE(beobachter.geklickt);
    EXPECT_EQ(p.model(), klein);
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 1);
    EXPECT_EQ(p.model()->pProjektdaten->sProjekt, CString("Kleiner Hof"));
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// The paints of the main window and of the progress dialog while a step runs, with the bar's
// value at each; both windows are asked to repaint every 20 ms, as when another window passes
// over them.
struct Maler : QObject {
    QWidget* haupt = nullptr;
    QElapsedTimer uhr;
    std::vector<qint64> hauptGemalt, dialogGemalt;
    std::vector<std::pair<qint64, int>> balken;
    QTimer anstoss;
    QPointer<QDialog> dialog;
    // The bar's value from which "Abbrechen" is clicked (-1: never); when it was (ms from the
    // start), and when the dialog had heard it.
    int klickAb = -1;
    bool vorHaupt = false, aktiv = false;
    qint64 geklickt = -1, gehoert = -1;

    explicit Maler(QWidget* h) : haupt(h)
    {
        uhr.start();
        anstoss.setInterval(20);
        QObject::connect(&anstoss, &QTimer::timeout, this, [this] {
            haupt->update();
            if (dialog) dialog->update();
            if (klickAb >= 0 && geklickt < 0 && dialog) {
                auto* knopf = dialog->findChild<QAbstractButton*>(u"id2"_s);
                auto* bar = dialog->findChild<QProgressBar*>(u"balken"_s);
                if (knopf && knopf->isVisible() && knopf->isEnabled() && bar && bar->value() >= klickAb) {
                    geklickt = uhr.elapsed();
                    QTest::mouseClick(knopf, Qt::LeftButton);
                }
            }
            if (geklickt >= 0 && gehoert < 0 && dialog) {
                auto* knopf = dialog->findChild<QAbstractButton*>(u"id2"_s);
                if (knopf && !knopf->isEnabled()) gehoert = uhr.elapsed();
            }
        });
        anstoss.start();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (w == haupt) hauptGemalt.push_back(uhr.elapsed());
        if (w->objectName() == u"FortschrittDialog"_s && w->isWindow()) {
            dialog = qobject_cast<QDialog*>(w);
            // The window it stands in front of, as the window manager is told, and the keys,
            // which the window system hands over soon after it is shown.
            const QWindow* fenster = w->windowHandle();
            if (dialogGemalt.empty()) vorHaupt = fenster && fenster->transientParent() == haupt->windowHandle();
            aktiv = aktiv || QApplication::activeWindow() == w;
            dialogGemalt.push_back(uhr.elapsed());
            if (auto* b = w->findChild<QProgressBar*>(u"balken"_s)) balken.emplace_back(uhr.elapsed(), b->value());
        }
        return false;
    }
};

// The longest time between two of the moments, and from `von` to the first and from the last
// to `bis`.
qint64 LaengsteLuecke(const std::vector<qint64>& zeiten, qint64 von, qint64 bis)
{
    qint64 luecke = 0, vorher = von;
    for (qint64 t : zeiten) {
        if (t < von || t > bis) continue;
        luecke = std::max(luecke, t - vorher);
        vorher = t;
    }
    return std::max(luecke, bis - vorher);
}

} // namespace

// A large plan's report is long work of the toolkit, which lays its pages out. While it runs,
// the progress dialog and the main window behind it repaint, the bar moves, and "Abbrechen"
// stops it.
TEST(Fortschritt, TheReportOfALargePlanKeepsTheWindowsPaintingAndStopsWhenTheUserSaysSo)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    testapp::EigeneDaten daten;
    OhneVerzoegerung sofort;
    Programm p;
    ASSERT_TRUE(p.started);
    ui.SetMainWindow(p.frame());
    QWidget* haupt = p.frame()->GetWidget();
    haupt->resize(1100, 720);
    haupt->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt));
    Gross(p.model(), 4000);
    p.model()->Vordimensionierung(nullptr, 0, 0);
    p.tree()->PopulateTree();

    // Up to the report on show, which is then closed.
    qint64 bericht = -1;
    Maler maler(haupt);
    QTimer sieh;
    QObject::connect(&sieh, &QTimer::timeout, &sieh, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w || bericht >= 0 || !w->findChild<QWidget*>(u"id22066"_s) || !w->findChild<QWidget*>(u"id22066"_s)->isVisible()) return;
        bericht = maler.uhr.elapsed();
        w->reject();
    });
    sieh.start(10);
    qApp->installEventFilter(&maler);
    maler.uhr.restart();
    p.frame()->SendCommand(ID_BERICHT_DIALOG);
    qApp->removeEventFilter(&maler);
    ASSERT_GT(bericht, 0) << "the report did not come up";
    const qint64 schritt = bericht;
    std::printf("the report's step took %lld ms\n", static_cast<long long>(schritt));
    ASSERT_FALSE(maler.dialogGemalt.empty()) << "the progress dialog did not come up";
    EXPECT_TRUE(maler.vorHaupt) << "the progress dialog stands in front of no window";
    EXPECT_TRUE(maler.aktiv) << "the progress dialog does not have the keys";
    // Each window repainted all through the step, not only now and then.
    const qint64 luecke = LaengsteLuecke(maler.hauptGemalt, 0, schritt);
    EXPECT_LT(luecke, schritt / 4) << "the main window did not repaint for " << luecke << " of " << schritt << " ms";
    const qint64 dialogLuecke = LaengsteLuecke(maler.dialogGemalt, maler.dialogGemalt.front(), schritt);
    EXPECT_LT(dialogLuecke, schritt / 4) << "the progress dialog did not repaint for " << dialogLuecke << " of " << schritt << " ms";
    // The bar moved on through the step and never back.
    qint64 stand = 0, seit = maler.balken.front().first;
    int wert = maler.balken.front().second;
    for (const auto& [t, w] : maler.balken) {
        EXPECT_GE(w, wert) << "at " << t << " ms";
        if (w != wert) {
            stand = std::max(stand, t - seit);
            seit = t;
            wert = w;
        }
    }
    stand = std::max(stand, schritt - seit);
    EXPECT_LT(stand, schritt / 2) << "the bar stood still for " << stand << " of " << schritt << " ms";

    // "Abbrechen" clicked while the pages are laid out: the dialog hears it at once, and the step
    // ends soon after without a report.
    bericht = -1;
    Maler abbruch(haupt);
    // Halfway through the pages' layout, which takes the bar from 25 to 95 %.
    abbruch.klickAb = 60;
    qApp->installEventFilter(&abbruch);
    abbruch.uhr.restart();
    p.frame()->SendCommand(ID_BERICHT_DIALOG);
    const qint64 ende = abbruch.uhr.elapsed();
    qApp->removeEventFilter(&abbruch);
    EXPECT_EQ(bericht, -1) << "the report came up all the same";
    ASSERT_GE(abbruch.geklickt, 0);
    ASSERT_GE(abbruch.gehoert, 0) << "the dialog did not hear the click";
    EXPECT_LT(abbruch.gehoert - abbruch.geklickt, schritt / 10);
    EXPECT_LT(ende - abbruch.geklickt, schritt / 2) << "the step went on for " << ende - abbruch.geklickt << " ms";
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(ui.Failures().empty());
}
