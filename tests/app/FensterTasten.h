#pragma once
// Keys and clicks as the window system delivers them: keys go to the window that has the
// keyboard (the window manager's choice, where there is one), clicks to the control.
#include "TestProgramm.h"
#include "app/PelvarPropertySheet.h"
#include "app/StepByStepDialog.h"
#include "framework/DocumentBasis.h"
#include "framework/PropertySheetBasis.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/ui/QtUiServices.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fenstertasten {

// The last focus reports of the window system and what the program made of them, for a test
// that found no window with the keyboard.
struct FokusVerlauf : QAbstractNativeEventFilter {
    std::deque<std::string> zeilen;
    QElapsedTimer uhr;
    static std::string Name(QWindow* w)
    {
        return w ? "0x" + QString::number(w->winId(), 16).toStdString() + " \"" + w->title().toStdString() + "\"" : std::string("none");
    }
    void Merke(const std::string& was)
    {
        zeilen.push_back(std::to_string(uhr.elapsed()) + " ms " + was + " | program: " + Name(QGuiApplication::focusWindow())
                         + ", modal " + Name(QGuiApplication::modalWindow()));
        if (zeilen.size() > 24) zeilen.pop_front();
    }
    bool nativeEventFilter(const QByteArray& typ, void* msg, qintptr*) override
    {
        auto* e = static_cast<xcb_generic_event_t*>(msg);
        const int art = e->response_type & ~0x80;
        if (typ != "xcb_generic_event_t" || (art != XCB_FOCUS_IN && art != XCB_FOCUS_OUT)) return false;
        auto* f = reinterpret_cast<xcb_focus_in_event_t*>(e);
        Merke(std::string(art == XCB_FOCUS_IN ? "FocusIn 0x" : "FocusOut 0x") + QString::number(f->event, 16).toStdString() + " detail "
              + std::to_string(f->detail) + ((e->response_type & 0x80) ? " (sent)" : ""));
        return false;
    }
    static FokusVerlauf& Ein()
    {
        static FokusVerlauf* verlauf = [] {
            auto* v = new FokusVerlauf;
            v->uhr.start();
            qApp->installNativeEventFilter(v);
            QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [v](QWindow* w) { v->Merke("focus window " + Name(w)); });
            return v;
        }();
        return *verlauf;
    }
};

// The program with the real boxes of the user interface.
struct MitBoxen {
    platform::QtUiServices ui;
    platform::ScopedUiServices aktiv{ui};
    // Closing the program at the end asks about the open sheet's input: not saved.
    QTimer ende;
    testapp::Programm p;
    MitBoxen() { FokusVerlauf::Ein(); }
    ~MitBoxen()
    {
        QObject::connect(&ende, &QTimer::timeout, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
        });
        ende.start(20);
    }
};

inline void Warte()
{
    platform::DispatchPostedMessages();
    QApplication::processEvents();
}

// The visible control of that id in the window.
template <class T = QWidget>
T* Sichtbar(QWidget* fenster, int id)
{
    if (!fenster) return nullptr;
    for (T* w : fenster->findChildren<T*>(DlgItemName(id)))
        if (w->isVisible()) return w;
    return nullptr;
}

// The longest a test waits for the window system to report what it waits for (a window
// active, the keyboard somewhere, a click's focus). The report ends the wait; only a window
// system that never sends it costs the whole time, so this is no measure of speed: a window
// manager starved by a full machine answers late, never wrongly.
inline constexpr int kFrist = 120000;

// Waits until the window is the active one, as the window system reports it.
inline bool WirdAktiv(QWidget* fenster)
{
    return QTest::qWaitFor([&] { return fenster && QApplication::activeWindow() == fenster->window(); }, kFrist);
}

// Waits until the window is the active one and stays so for a moment: the window manager
// answers activations one after the other.
inline bool Beruhigt(QWidget* fenster)
{
    for (int versuch = 0; versuch < 20; ++versuch) {
        if (QApplication::activeWindow() != fenster) {
            fenster->activateWindow();
            if (!WirdAktiv(fenster)) return false;
        }
        QTest::qWait(50);
        if (QApplication::activeWindow() == fenster) return true;
    }
    return false;
}

// The window that has the keyboard; a window manager may hand it on through "none" for a
// moment after a window closed, a long one on a machine busy with other tests.
inline QWindow* Tastaturfenster()
{
    return QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, kFrist) ? QGuiApplication::focusWindow()
                                                                                              : nullptr;
}

// Where the keyboard is, as the window system and the program see it: for a test that found
// no window with the keyboard.
inline std::string Tastaturstand()
{
    std::string s;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        if (auto* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
            s += "X focus 0x" + QString::number(f->focus, 16).toStdString() + ";";
            std::free(f);
        }
    }
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible())
            s += " [0x" + QString::number(w->winId(), 16).toStdString() + " \"" + w->title().toStdString() + "\""
                 + (w->isActive() ? " active" : "") + (w->modality() != Qt::NonModal ? " modal" : "") + "]";
    QWindow* m = QGuiApplication::modalWindow();
    s += "; modal: " + (m ? m->title().toStdString() : std::string("none"));
    for (const std::string& z : FokusVerlauf::Ein().zeilen) s += "\n  " + z;
    return s;
}

// A key to the window that has the keyboard, wherever the window system gave it.
inline void Taste(Qt::Key taste, Qt::KeyboardModifiers mod = {})
{
    QWindow* ziel = Tastaturfenster();
    ASSERT_NE(ziel, nullptr) << "no window has the keyboard: " << Tastaturstand();
    QTest::keyClick(ziel, taste, mod);
    Warte();
}

// Characters typed, each to the window that has the keyboard.
inline void Tasten(const QString& text)
{
    for (QChar c : text) {
        QWindow* ziel = Tastaturfenster();
        ASSERT_NE(ziel, nullptr) << "no window has the keyboard: " << Tastaturstand();
        QTest::keyClick(ziel, c.toLatin1());
    }
    Warte();
}

// A character typed as the window system delivers it, also one no Latin-1 key gives.
inline void Zeichen(const QString& text)
{
    for (QChar c : text) {
        QWindow* ziel = Tastaturfenster();
        ASSERT_NE(ziel, nullptr) << "no window has the keyboard: " << Tastaturstand();
        if (c.unicode() < 0x80) QTest::keyClick(ziel, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    Warte();
}

// The line a user types into: a line edit or an editable list's edit part; nullptr for
// anything else and for a line that only shows.
inline QLineEdit* Zeile(QWidget* feld)
{
    if (auto* liste = qobject_cast<QComboBox*>(feld)) return liste->isEditable() ? liste->lineEdit() : nullptr;
    auto* zeile = qobject_cast<QLineEdit*>(feld);
    return zeile && !zeile->isReadOnly() ? zeile : nullptr;
}

// A box that came up, as the user saw it.
struct Meldung {
    QString text;
    bool frage = false;       // it asked: Ja / Nein
    bool wertFrage = false;   // it asked OK / Abbrechen, as about an unusual value
    bool hatteTasten = true;  // it was the active window
    QString vor;              // the title of the window it stood in front of
};

// Every box that comes up while `was` runs, each answered with a key once it has the keyboard,
// as a user answers what was shown (Return: its default button, Escape: "Nein" or the
// cautious one). A box answered before the window manager gave it the keyboard would leave
// the keyboard nowhere: the window system then hands it to the window below while the box
// still blocks it, the toolkit passes it on to the box, and the box is gone; the window
// system reports no change after that, so no window has the keys. Another modal window that comes up is
// listed with its title in brackets and closed. A box that comes again and again is rejected
// after the fourth, so that it cannot hold the test.
// With `foto`, the screen with the first box open is saved under that name in build/screenshots
// when a window manager shows it (xcb).
inline std::vector<Meldung> JedeBox(const std::function<void()>& was, Qt::Key antwort = Qt::Key_Return,
                                    const char* foto = nullptr)
{
    std::vector<Meldung> boxen;
    QTimer uhr;
    uhr.setInterval(5);
    QPointer<QWidget> letzte;
    QWidget* vorher = QApplication::activeModalWidget();
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == vorher || w == letzte || !w->isVisible()) return;
        letzte = w;
        Meldung m;
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            m.text = u'[' + w->windowTitle() + u']';
            boxen.push_back(m);
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        m.text = box->text();
        m.wertFrage = box->standardButtons().testFlag(QMessageBox::Cancel);
        m.frage = box->standardButtons().testFlag(QMessageBox::No);
        m.hatteTasten = QTest::qWaitForWindowActive(box, kFrist);
        if (QWidget* eltern = box->parentWidget()) m.vor = eltern->window()->windowTitle();
        boxen.push_back(m);
        if (foto && boxen.size() == 1 && QGuiApplication::platformName() == QStringLiteral("xcb")) {
            // Once the windows behind it have painted.
            QTest::qWait(300);
            const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
            QDir().mkpath(dir);
            box->screen()->grabWindow(0).save(dir + u'/' + QString::fromLatin1(foto) + QStringLiteral(".png"));
        }
        // Answered once this step is done: a box that comes up while the answer is handled is
        // then seen and answered too.
        QTimer::singleShot(0, box, [box, antwort, viele = boxen.size() > 4] {
            if (viele) box->reject();
            else QTest::keyClick(box->windowHandle(), antwort);
        });
    });
    uhr.start();
    was();
    QTest::qWait(20);
    Warte();
    uhr.stop();
    return boxen;
}

inline QStringList Texte(const std::vector<Meldung>& boxen)
{
    QStringList texte;
    for (const Meldung& m : boxen) texte << m.text;
    return texte;
}

// A click into the field (the edit part of an editable list), all of its text marked and the
// new text typed over it.
inline void Tippe(QWidget* feld, const QString& text)
{
    ASSERT_NE(feld, nullptr);
    if (auto* liste = qobject_cast<QComboBox*>(feld); liste && liste->lineEdit()) feld = liste->lineEdit();
    QWidget* fenster = feld->window();
    // The window the user clicks into becomes the active one; under a window manager a window
    // just opened may take a moment, and the one below may have its turn first.
    ASSERT_TRUE(Beruhigt(fenster)) << "the window does not become active";
    QTest::mouseClick(feld, Qt::LeftButton, {}, feld->rect().center());
    // An editable list's edit part hands the focus to its box.
    QWidget* fokus = feld->focusProxy() ? feld->focusProxy() : feld;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == fokus; }, kFrist));
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tasten(text);
}

// The text typed, then Tab to leave the field.
inline void TippeUndTab(QWidget* feld, const QString& text)
{
    Tippe(feld, text);
    Taste(Qt::Key_Tab);
}

// The number a field shows, with either decimal sign.
inline double Zahl(QWidget* feld)
{
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(feld)) text = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(feld)) text = c->currentText();
    bool ok = false;
    const double wert = text.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? wert : -1e300;
}

inline void KlickeReiter(QDialog* blatt, const QString& titel)
{
    auto* reiter = blatt ? blatt->findChild<QTabWidget*>() : nullptr;
    ASSERT_NE(reiter, nullptr);
    QTabBar* leiste = reiter->tabBar();
    for (int i = 0; i < leiste->count(); ++i)
        if (leiste->tabText(i).remove(u'&') == titel) {
            QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(i).center());
            Warte();
            return;
        }
    FAIL() << "no tab " << titel.toStdString();
}

inline QString AktiverReiter(QDialog* blatt)
{
    auto* reiter = blatt ? blatt->findChild<QTabWidget*>() : nullptr;
    return reiter ? reiter->tabText(reiter->currentIndex()).remove(u'&') : QString();
}

// The page of the sheet that holds the control, brought to the front by a click on its tab;
// the control, or nullptr.
inline QWidget* ZeigeSeite(QDialog* blatt, int id)
{
    auto* reiter = blatt ? blatt->findChild<QTabWidget*>() : nullptr;
    if (!reiter) return nullptr;
    for (int i = 0; i < reiter->count(); ++i) {
        if (!reiter->widget(i)->findChild<QWidget*>(DlgItemName(id))) continue;
        if (reiter->currentIndex() != i) {
            QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
            Warte();
        }
        return Sichtbar(blatt, id);
    }
    return nullptr;
}

inline void Klicke(QWidget* fenster, int id)
{
    auto* knopf = Sichtbar<QAbstractButton>(fenster, id);
    ASSERT_NE(knopf, nullptr) << id;
    QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
    Warte();
}

// The ways a user leaves a field or a window.
enum class Weg { Tab, Reiter, Uebernehmen, OK, Weiter, Enter, Abbruch, Escape };

inline QString WegName(Weg w)
{
    switch (w) {
    case Weg::Tab: return QStringLiteral("Tab");
    case Weg::Reiter: return QStringLiteral("other tab");
    case Weg::Uebernehmen: return QStringLiteral("Übernehmen");
    case Weg::OK: return QStringLiteral("OK");
    case Weg::Weiter: return QStringLiteral("Weiter >");
    case Weg::Enter: return QStringLiteral("Enter");
    case Weg::Abbruch: return QStringLiteral("Abbruch");
    case Weg::Escape: return QStringLiteral("Escape");
    }
    return {};
}

// The open object sheet of the main window, or nullptr.
inline QDialog* Blatt(const testapp::Programm& p)
{
    CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
    return sheet && sheet->IsWindowVisible() ? sheet->GetDialog() : nullptr;
}

// The main window on show and active, the guide closed, no wizard for new elements.
inline void Vorbereite(testapp::Programm& p)
{
    p.doc()->m_bPropertyDialogAuto = 0;
    Warte();
    if (QDialog* guide = p.frame()->GetStepByStepDialog()->GetDialog()) guide->hide();
    p.frame()->GetWidget()->show();
    p.frame()->GetWidget()->activateWindow();
    ASSERT_TRUE(WirdAktiv(p.frame()->GetWidget()));
}

// The sheet of the design rain and the undeveloped site ("Wasserbilanz unbebaut").
inline QDialog* RegenBlatt(testapp::Programm& p)
{
    if (!p.frame()->SendCommand(ID_EDIT_REGEN)) return nullptr;
    Warte();
    if (QDialog* d = Blatt(p)) return d;
    for (QDialog* d : p.frame()->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible() && d->findChild<QWidget*>(DlgItemName(19237))) return d;
    return nullptr;
}

// The kinds of object sheet: every element kind's, and the design rain's and undeveloped site's.
struct Blattart {
    const char* wort;
    int code; // the element kind; 0: the sheet of the design rain and the undeveloped site
};

inline constexpr Blattart kArten[] = {
    {"AreaTypePaved", 109}, {"AreaTypePervious", 110}, {"Area", 122},           {"Swale", 128},
    {"Trench", 129},        {"Sorvan", 130},           {"SwaleTrench", 131},    {"Cistern", 133},
    {"GreenRoof", 134},     {"AreaInfiltration", 135}, {"Shaft", 136},          {"RetentionBasin", 138},
    {"SoilFilterBasin", 139}, {"SettlingTank", 140},   {"Sewer", 141},          {"OverflowBasin", 143},
    {"Ditch", 153},         {"SoilClass", 101},        {"DesignRain", 0}};

inline void PrintTo(const Blattart& art, std::ostream* os) { *os << art.wort; }

// The object as its file would hold it: what a sheet took shows here.
inline std::vector<BYTE> Abbild(CObject* objekt)
{
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        objekt->Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

} // namespace fenstertasten
