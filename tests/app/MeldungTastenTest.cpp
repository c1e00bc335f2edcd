// After a message a sheet shows, the sheet has the keys again: its window is the active one,
// the focus is in the field the message is about, its text marked, and what the user types
// next lands there. The boxes are the program's own (no stand-in answers them); they are
// closed with the keys, and the keys typed afterwards go to the window the window system
// gives them to. These tests also run under a real window manager (ctest label
// "fenstermanager"), where the window manager decides which window is active after a box.
#include "FensterTasten.h"
#include "app/PelvarApp.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/Gruendach.h"
#include "platform/ui/QtText.h"
#include "platform/ui/QtUiServices.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

using namespace fenstertasten;

namespace {

// The box that comes up while `was` runs: seen once it has the keys, its text kept, and
// answered with a key as the user does (Return: its default button, Escape: the cautious one).
struct Box {
    QString text;
    QString vor; // the window it stood in front of
    bool gesehen = false;
    bool reiterStimmte = true; // the row of tabs showed the page on show behind it
};

QPointer<QDialog> blatt_;

Box Antworte(Qt::Key taste, const std::function<void()>& was, const char* foto = nullptr)
{
    Box box;
    QTimer uhr;
    uhr.setInterval(10);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto* w = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!w || box.gesehen || !w->isVisible()) return;
        box.gesehen = true;
        uhr.stop();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w, kFrist)) << "the box has no keys";
        box.text = w->text();
        if (auto* reiter = blatt_ ? blatt_->findChild<QTabWidget*>() : nullptr) {
            // The raised tab is the page whose fields stand below it.
            int sichtbar = -1;
            for (int i = 0; i < reiter->count(); ++i)
                if (reiter->widget(i)->isVisible()) sichtbar = i;
            box.reiterStimmte = reiter->tabBar()->currentIndex() == sichtbar;
        }
        if (QWidget* eltern = w->parentWidget()) box.vor = eltern->window()->windowTitle();
        if (foto) {
            // What the user sees with the box open, on the screen as the window manager shows it,
            // once the windows behind it have painted.
            QTest::qWait(300);
            QPixmap bild = w->screen()->grabWindow(0);
            if (!bild.isNull() && QGuiApplication::platformName() == u"xcb"_s) {
                const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
                QDir().mkpath(dir);
                bild.save(dir + u"/"_s + QString::fromLatin1(foto) + u".png"_s);
            }
        }
        QTest::keyClick(w->windowHandle(), taste);
    });
    uhr.start();
    was();
    uhr.stop();
    // A box that no key closed must not hold the test.
    if (auto* w = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) w->reject();
    Warte();
    return box;
}

// The sheet has the keys back with the focus in `feld` and its whole text marked.
::testing::AssertionResult HatDieTasten(QDialog* blatt, QLineEdit* feld)
{
    if (!blatt || !feld) return ::testing::AssertionFailure() << "no sheet or field";
    if (!WirdAktiv(blatt)) {
        QWidget* aktiv = QApplication::activeWindow();
        return ::testing::AssertionFailure() << "the active window is "
                                             << (aktiv ? aktiv->windowTitle().toStdString() : std::string("none"))
                                             << ", not the sheet";
    }
    if (QApplication::focusWidget() != feld)
        return ::testing::AssertionFailure() << "the focus is in "
                                             << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    if (feld->selectedText() != feld->text())
        return ::testing::AssertionFailure() << "marked \"" << feld->selectedText().toStdString() << "\" of \""
                                             << feld->text().toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace

// The green roof's area "6x0", a click on the tab "Verknüpfung": the refusal, OK, and "600"
// typed lands in the field; the roof takes 600 m².
TEST(MeldungTasten, AfterTheRefusalOfAFieldTheSheetHasTheKeysAndTheFieldTakesWhatIsTyped)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    auto* dach = dynamic_cast<CGruendach*>(p.tree()->InsertObjekt(134, UxString("?")));
    ASSERT_NE(dach, nullptr);
    dach->SetWBFlaecheHa(0.01);
    testapp::DoppelklickImBaum(p, ToQString(dach->getName()));
    QPointer<QDialog> blatt = Blatt(p);
    ASSERT_NE(blatt, nullptr);
    QPointer<QLineEdit> flaeche = Sichtbar<QLineEdit>(blatt, 19532);
    ASSERT_NE(flaeche, nullptr);
    const QString seite = AktiverReiter(blatt);
    ASSERT_NO_FATAL_FAILURE(Tippe(flaeche, u"6x0"_s));

    blatt_ = blatt;
    const Box box = Antworte(Qt::Key_Return, [&] { KlickeReiter(blatt, u"Verknüpfung"_s); }, "meldung-gruendach-flaeche");
    EXPECT_TRUE(box.reiterStimmte) << "behind the message the row of tabs showed another tab than the page on show";
    ASSERT_TRUE(box.gesehen) << "no message; field \"" << flaeche->text().toStdString() << "\", tab "
                             << AktiverReiter(blatt).toStdString() << " of " << seite.toStdString();
    EXPECT_EQ(box.text, u"Bitte geben Sie eine Zahl ein!"_s);
    EXPECT_EQ(box.vor, blatt->windowTitle()) << "the box stands in front of another window than the sheet";
    ASSERT_TRUE(blatt);
    EXPECT_EQ(AktiverReiter(blatt), seite);
    EXPECT_TRUE(HatDieTasten(blatt, flaeche));

    Tasten(u"600"_s);
    EXPECT_EQ(flaeche->text(), u"600"_s);
    KlickeReiter(blatt, u"Verknüpfung"_s);
    EXPECT_EQ(AktiverReiter(blatt), u"Verknüpfung"_s);
    Klicke(blatt, ID_SHEET_OK);
    EXPECT_NEAR(dach->GetWBFlaecheHa(), 0.06, 1e-12);
}

namespace {

// Whether the program has taken in the focus-in that a request of that number gave the window.
struct FokusGesehen : QAbstractNativeEventFilter {
    xcb_window_t fenster = XCB_NONE;
    std::optional<uint16_t> nummer;
    bool gesehen = false;
    bool nativeEventFilter(const QByteArray& typ, void* msg, qintptr*) override
    {
        auto* e = static_cast<xcb_generic_event_t*>(msg);
        if (typ == "xcb_generic_event_t" && e->response_type == XCB_FOCUS_IN
            && reinterpret_cast<xcb_focus_in_event_t*>(e)->event == fenster && e->sequence == nummer)
            gesehen = true;
        return false;
    }
};

// While `oeffne` runs, the modal window it opens has the keyboard; then the window system
// hands it to the window `hinten` that the modal window blocks, as a busy window manager does
// with an activation it acts on late, and the modal window is closed with Return. The window
// manager, busy, acts on nothing more until the program has said which window has the keys:
// whether `hinten` has them.
::testing::AssertionResult HatDieTastenNachModal(QWidget* hinten, const std::function<void()>& oeffne)
{
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    FokusGesehen fokus;
    fokus.fenster = static_cast<xcb_window_t>(hinten->windowHandle()->winId());
    qApp->installNativeEventFilter(&fokus);
    bool gesehen = false;
    bool verlegt = false;
    bool gegriffen = false;
    const auto loslassen = qScopeGuard([&] {
        qApp->removeNativeEventFilter(&fokus);
        if (gegriffen) xcb_ungrab_server(c);
        xcb_flush(c);
    });
    QTimer uhr;
    uhr.setInterval(10);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || gesehen || !modal->isVisible()) return;
        gesehen = true;
        uhr.stop();
        // Only a window on the screen can have the keyboard.
        if (!QTest::qWaitForWindowExposed(modal, kFrist)) return;
        gegriffen = true;
        xcb_grab_server(c);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(modal->windowHandle()->winId()), XCB_CURRENT_TIME);
        fokus.nummer = static_cast<uint16_t>(xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, fokus.fenster, XCB_CURRENT_TIME).sequence);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        verlegt = QTest::qWaitFor([&] { return fokus.gesehen; }, kFrist);
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
    });
    uhr.start();
    oeffne();
    uhr.stop();
    if (!gesehen) return ::testing::AssertionFailure() << "no modal window";
    if (!verlegt) return ::testing::AssertionFailure() << "the window system reported no focus on the window behind";
    if (Tastaturfenster() != hinten->windowHandle())
        return ::testing::AssertionFailure() << "the keyboard is not the window's: " << Tastaturstand();
    return ::testing::AssertionSuccess();
}

} // namespace

// The refusal of a field in front of the sheet, and the program's own about window in front of
// the main window: once the modal window is gone, the window that holds the keyboard is the
// active one, and what the user types lands in it.
TEST(MeldungTasten, AKeyboardHandedToTheWindowBehindAModalWindowIsThatWindowsOnceItIsGone)
{
    if (QGuiApplication::platformName() != u"xcb"_s) GTEST_SKIP() << "the window system's focus needs a window manager";
    {
        SCOPED_TRACE("refusal in front of the sheet");
        MitBoxen m;
        testapp::Programm& p = m.p;
        ASSERT_TRUE(p.started);
        ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
        auto* dach = dynamic_cast<CGruendach*>(p.tree()->InsertObjekt(134, UxString("?")));
        ASSERT_NE(dach, nullptr);
        dach->SetWBFlaecheHa(0.01);
        testapp::DoppelklickImBaum(p, ToQString(dach->getName()));
        QPointer<QDialog> blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        QPointer<QLineEdit> flaeche = Sichtbar<QLineEdit>(blatt, 19532);
        ASSERT_NE(flaeche, nullptr);
        ASSERT_NO_FATAL_FAILURE(Tippe(flaeche, u"6x0"_s));
        ASSERT_TRUE(HatDieTastenNachModal(blatt, [&] { KlickeReiter(blatt, u"Verknüpfung"_s); }));
        Tasten(u"600"_s);
        EXPECT_EQ(flaeche->text(), u"600"_s);
    }
    {
        SCOPED_TRACE("about window in front of the main window");
        MitBoxen m;
        testapp::Programm& p = m.p;
        ASSERT_TRUE(p.started);
        ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
        QWidget* haupt = p.frame()->GetWidget();
        ASSERT_TRUE(Beruhigt(haupt));
        ASSERT_TRUE(HatDieTastenNachModal(haupt, [&] { p.app->OnCmdMsg(ID_APP_ABOUT_PELVAR, nullptr); }));
    }
}

// The undeveloped site's shares add up to 90 %: Apply brings the sum's message; after OK the
// share typed last has the keys, and the mended share is taken.
TEST(MeldungTasten, AfterTheSumOfTheSharesTheSheetHasTheKeysInTheShare)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    QPointer<QDialog> blatt = RegenBlatt(p);
    ASSERT_NE(blatt, nullptr);
    ASSERT_NE(ZeigeSeite(blatt, 19237), nullptr);
    if (auto* prozent = Sichtbar<QRadioButton>(blatt, 22111)) QTest::mouseClick(prozent, Qt::LeftButton);
    Warte();
    for (auto [id, text] : {std::pair{19237, u"50"_s}, {19238, u"30"_s}, {19239, u"10"_s}})
        ASSERT_NO_FATAL_FAILURE(Tippe(Sichtbar<QLineEdit>(blatt, id), text));
    QPointer<QLineEdit> abfluss = Sichtbar<QLineEdit>(blatt, 19239);

    const Box box = Antworte(Qt::Key_Return, [&] { Klicke(blatt, ID_SHEET_UEBERNEHMEN); }, "meldung-wasserbilanz-summe");
    ASSERT_TRUE(box.gesehen) << "no message";
    EXPECT_TRUE(box.text.contains(u"kleiner als 100%"_s)) << box.text.toStdString();
    EXPECT_EQ(box.vor, blatt->windowTitle());
    EXPECT_TRUE(HatDieTasten(blatt, abfluss));

    Tasten(u"20"_s);
    EXPECT_EQ(abfluss->text(), u"20"_s);
    Klicke(blatt, ID_SHEET_UEBERNEHMEN);
    CBemessungsregen* regen = p.model()->pBemessungsregen;
    EXPECT_DOUBLE_EQ(regen->ProzQab, 20.0);
    EXPECT_DOUBLE_EQ(regen->ProzVerd + regen->ProzVers + regen->ProzQab, 100.0);
}

// The swale-trench element's design page: its swale holds clearly more than it needs, and
// leaving the page asks whether that is meant; "Nein" (Escape) keeps the page, and the field
// the user was in has the keys.
TEST(MeldungTasten, AfterTheVolumeQuestionOfTheSwaleTrenchElementItsPageHasTheKeys)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    auto* element = dynamic_cast<CMuldenRigolenElement*>(p.tree()->InsertObjekt(131, UxString("?")));
    ASSERT_NE(element, nullptr);
    testapp::DoppelklickImBaum(p, ToQString(element->getName()));
    QPointer<QDialog> blatt = Blatt(p);
    ASSERT_NE(blatt, nullptr);
    auto* reiter = blatt->findChild<QTabWidget*>();
    ASSERT_NE(reiter, nullptr);
    QLineEdit* haeufigkeit = nullptr;
    {
        // The design page designs when shown; what it reports on the new element is answered.
        QTimer boxen;
        QObject::connect(&boxen, &QTimer::timeout, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
        });
        boxen.start(20);
        haeufigkeit = qobject_cast<QLineEdit*>(ZeigeSeite(blatt, 19549));
    }
    ASSERT_NE(haeufigkeit, nullptr) << "no design page";
    const QString seite = AktiverReiter(blatt);
    // The working copy's swale holds twice what it needs.
    auto* kopie = dynamic_cast<CMuldenRigolenElement*>(
        p.frame()->GetPropertySheet()->GetKopie(CPelvarPropertySheetBasis::MuldenRigolenElement));
    ASSERT_NE(kopie, nullptr);
    kopie->GetMulde()->fVolumenErf = 5.0;
    kopie->GetMulde()->fSpeicherVolumen = 10.0;
    kopie->fVolumenErf = 0.0;
    // The user in the swale's frequency, its value typed as it stands.
    ASSERT_NO_FATAL_FAILURE(Tippe(haeufigkeit, haeufigkeit->text()));

    const Box box = Antworte(Qt::Key_Escape, [&] { KlickeReiter(blatt, reiter->tabText(0).remove(u'&')); },
                             "meldung-mulden-rigolen-volumen");
    ASSERT_TRUE(box.gesehen) << "no question";
    EXPECT_TRUE(box.text.contains(u"Volumen der Mulde weicht deutlich"_s)) << box.text.toStdString();
    EXPECT_EQ(box.vor, blatt->windowTitle());
    EXPECT_EQ(AktiverReiter(blatt), seite);
    EXPECT_TRUE(HatDieTasten(blatt, haeufigkeit));
    Tasten(u"2"_s);
    EXPECT_EQ(haeufigkeit->text(), u"2"_s);
}

namespace {

// The sheet confirmed by a click on OK or by Enter in the field.
void Bestaetige(QDialog* blatt, bool enter)
{
    if (enter) Taste(Qt::Key_Return);
    else Klicke(blatt, ID_SHEET_OK);
}

} // namespace

// A swale's name with a character the model's files cannot hold, and OK or Enter: the message
// that names it comes once, no question follows, and the sheet stays open with the keys in the name.
TEST(MeldungTasten, ACharacterTheFilesCannotHoldIsNamedOnceWhenTheSheetIsConfirmed)
{
    // OK, Enter, and a click on another tab.
    for (int weg : {0, 1, 2}) {
        const bool enter = weg == 1;
        SCOPED_TRACE(weg == 2 ? "another tab" : enter ? "Enter" : "OK");
        MitBoxen m;
        testapp::Programm& p = m.p;
        ASSERT_TRUE(p.started);
        ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
        auto* mulde = p.tree()->InsertObjekt(128, UxString("?"));
        ASSERT_NE(mulde, nullptr);
        const QString alt = ToQString(mulde->getName());
        testapp::DoppelklickImBaum(p, alt);
        QPointer<QDialog> blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        QPointer<QLineEdit> name = Sichtbar<QLineEdit>(blatt, 10058);
        ASSERT_NE(name, nullptr);
        ASSERT_NO_FATAL_FAILURE(Tippe(name, u"M"_s));
        Zeichen(u"\u03a9"_s);
        const QString seite = AktiverReiter(blatt);
        const QStringList texte = Texte(JedeBox([&] {
            if (weg < 2) return Bestaetige(blatt, enter);
            auto* reiter = blatt->findChild<QTabWidget*>();
            KlickeReiter(blatt, reiter->tabText(reiter->currentIndex() == 0 ? 1 : 0).remove(u'&'));
        }));
        ASSERT_FALSE(texte.isEmpty()) << "no message";
        EXPECT_EQ(texte.size(), 1) << texte.join(u" | "_s).toStdString();
        EXPECT_TRUE(texte.front().contains(u"U+03A9"_s)) << texte.front().toStdString();
        EXPECT_EQ(AktiverReiter(blatt), seite);
        ASSERT_TRUE(blatt && blatt->isVisible());
        EXPECT_EQ(name->text(), u"M\u03a9"_s);
        // Nothing is taken: the swale keeps its name.
        EXPECT_EQ(ToQString(mulde->getName()), alt);
        // The keys are back in the name, the character the message names marked.
        EXPECT_TRUE(WirdAktiv(blatt));
        EXPECT_EQ(QApplication::focusWidget(), name.data());
        EXPECT_EQ(name->selectedText(), u"\u03a9"_s);
    }
}

// A share on "Wasserbilanz" the field refuses, then OK or Enter: the refusal is the only
// message, the sheet stays open with the share marked, and the element keeps its share.
TEST(MeldungTasten, ARefusedShareKeepsTheSheetOpenOnOkAndEnter)
{
    // Every element kind whose sheet has the page with the shares.
    for (int typ : {128, 129, 130, 131, 133, 134, 135, 136, 138, 139, 140, 141, 143, 153})
        for (bool enter : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "kind " << typ << (enter ? ", Enter" : ", OK"));
            MitBoxen m;
            testapp::Programm& p = m.p;
            ASSERT_TRUE(p.started);
            ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
            auto* element = dynamic_cast<CAbfluss*>(p.tree()->InsertObjekt(typ, UxString("?")));
            ASSERT_NE(element, nullptr);
            const double vorher = element->getProzVerd();
            testapp::DoppelklickImBaum(p, ToQString(element->getName()));
            QPointer<QDialog> blatt = Blatt(p);
            ASSERT_NE(blatt, nullptr);
            QPointer<QLineEdit> anteil = qobject_cast<QLineEdit*>(ZeigeSeite(blatt, 19637));
            ASSERT_NE(anteil, nullptr);
            ASSERT_EQ(AktiverReiter(blatt), u"Wasserbilanz"_s);
            ASSERT_NO_FATAL_FAILURE(Tippe(anteil, u"6x0"_s));

            const QStringList texte = Texte(JedeBox([&] { Bestaetige(blatt, enter); }));
            if (!blatt || !blatt->isVisible()) {
                ADD_FAILURE() << "the sheet closed; boxes: " << texte.join(u" | "_s).toStdString();
                continue;
            }
            EXPECT_EQ(texte, QStringList{u"Bitte geben Sie eine Zahl ein!"_s});
            EXPECT_EQ(AktiverReiter(blatt), u"Wasserbilanz"_s);
            EXPECT_TRUE(HatDieTasten(blatt, anteil));
            EXPECT_EQ(element->getProzVerd(), vorher);
        }
}
