// "Alle Systemelemente neu dimensionieren" over many facilities whose designs fail, driven
// through the main window as a user gives it: the run asks nothing on its way and says at its
// end, once, what each facility reported; each row of the design table carries its mark and
// note; "Abbruch" stops it at any moment with the rest marked; the marks and notes come back
// after the model is saved and opened again.
#include "TestProgramm.h"

#include "framework/VordimensDialog.h"
#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/ui/ListCtrlEx.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;
using testapp::EigeneDaten;
using testapp::EigenesProfil;
using testapp::Programm;

namespace {

// The new object gets the model as its first argument and is initialised with Neu() before a
// caller sets any value, so values set afterwards stand on top of its defaults. No code here
// deletes the pointer it returns.
template <class T>
T* Element(CTarveloObjekt& m, const std::string& name)
{
    auto* e = new T(&m, UxString(name.c_str()));
    e->Neu();
    return e;
}

// Gives a facility its inflow: a roof of `m2` whose target is the facility, linked by name and not
// by pointer. The target must therefore have its name already and must not be null, as the else
// branch dereferences it.
void Dach(CTarveloObjekt& m, const std::string& name, double m2, CAbfluss* ziel)
{
    auto* f = Element<CMRFlaeche>(m, name);
    // The factor turns square metres into hectares: 100.0 is stored as 0.01.
    f->setFlaeche(m2 * 1e-4);
    f->setNameABP(UxString(3023u));
    // Where the cast succeeds, getName() is looked up starting in CRigoleBasis, otherwise in
    // CAbfluss; both branches hand over the target's name.
    if (auto* r = dynamic_cast<CRigoleBasis*>(ziel)) f->setNameZiel(r->getName());
    else f->setNameZiel(ziel->getName());
}

// Each kind failing its own way, with the words its reason gives.
struct Art {
    const char* name;
    // Builds one facility together with its roof under the given name. The settings inside decide
    // how the design fails, so they belong together with `grund`.
    std::function<CBecken*(CTarveloObjekt&, const std::string&)> baue;
    // A fragment of the note, searched for in the last cell of the facility's row; the rest of the
    // wording may differ.
    QString grund;
};

// Built on the first call and shared by reference afterwards. The tests take their expected totals
// from its size, so a new kind raises them by itself. "Mulde" has to stay the first entry, as the
// first test expects the message to begin with "Mulde 01, Mulde 02".
const std::vector<Art>& Arten()
{
    static const std::vector<Art> arten = {
        {"Mulde",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CMulde>(m, n);
             k->fKfWert = 1e-6;
             Dach(m, "Dach " + n, 100.0, k);
             return k;
         },
         u"Entleerungszeit"_s},
        {"Rigole",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CRigole>(m, n);
             k->bGebietsDrosselAuto = 0;
             k->fMaxQDrossel = 0.0;
             k->fKfWert = 1e-6;
             Dach(m, "Dach " + n, 150.0, k);
             return k;
         },
         u"Entleerungszeit"_s},
        {"MRE",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CMuldenRigolenElement>(m, n);
             // The value is set on the inner Mulde and not on the element, which is why the
             // expected note speaks of the "Mulde von" the element.
             k->GetMulde()->fKfWert = 1e-6;
             Dach(m, "Dach " + n, 150.0, k);
             return k;
         },
         u"Mulde von "_s},
        {"Sorvan",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CSorvan>(m, n);
             // Set on the inner part again, but here the note is expected to call it "Bett von".
             k->GetMulde()->fKfWert = 1e-6;
             Dach(m, "Dach " + n, 150.0, k);
             return k;
         },
         u"Bett von "_s},
        {"Bodenfilter",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CBodenfilterbecken>(m, n);
             k->iDN = 1000;
             // Passes the number just stored in iDN, so that both hold the same 1000.
             k->setDurchmesser(k->iDN);
             k->fBreite = 1.0;
             Dach(m, "Dach " + n, 150.0, k);
             return k;
         },
         u"Kein Speicherraum"_s},
        {"Schacht",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CSchachtVersickerung>(m, n);
             k->fKfWert = 5e-6;
             Dach(m, "Dach " + n, 150.0, k);
             return k;
         },
         u"Schacht"_s},
        {"FLV",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CFlaechenVersickerung>(m, n);
             k->fKfWert = 2e-5;
             Dach(m, "Zufahrt " + n, 220.0, k);
             return k;
         },
         u"Sickerleistung"_s},
        {"RHB",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CRHB>(m, n);
             // With the automatic setting off and both limits at 0.0 the basin is left without any
             // outflow, which is what its reason states.
             k->GEBDROSAUT = 0;
             k->MaxQdr = k->MinQdr = 0.0;
             Dach(m, "Dach " + n, 500.0, k);
             return k;
         },
         u"keinen Abfluss"_s},
        {"Zisterne",
         [](CTarveloObjekt& m, const std::string& n) {
             auto* k = Element<CBrauchwasserSpeicher>(m, n);
             // The automatic demand is switched off and a demand of 1000.0 set in its place,
             // against a roof of just 100 m².
             k->GetEntnahme()->bAuto = 0;
             k->GetEntnahme()->fEntnahmeHaushalt = 1000.0;
             Dach(m, "Dach " + n, 100.0, k);
             return k;
         },
         u"RW-Ertrag"_s},
    };
    return arten;
}

// `anzahl` facilities of each kind, "Mulde 01" to "Mulde 20", and shafts whose designs stand
// at a depth their page asks about.
void Fuelle(CTarveloObjekt& m, int anzahl, int tiefe)
{
    for (const Art& a : Arten())
        for (int i = 1; i <= anzahl; ++i) {
            // Two digits with a leading zero, "01" to "20", plus the terminator fit well within
            // the eight bytes. The first test rebuilds the same names with arg(i, 2, 10, '0'), so
            // both formats must change together.
            char n[8];
            std::snprintf(n, sizeof n, "%02d", i);
            a.baue(m, std::string(a.name) + " " + n);
        }
    for (int i = 1; i <= tiefe; ++i) {
        // These names carry no leading zero: "Tief 1", as the test looks them up with
        // QString::number. They are left out of the count of failing facilities, because what is
        // expected of them is a remark about their depth.
        auto* k = Element<CSchachtVersickerung>(m, "Tief " + std::to_string(i));
        k->fKfWert = 1e-4;
        Dach(m, "Halle " + std::to_string(i), 1200.0, k);
    }
    // Called once, after the last facility and roof have been added.
    m.InitBestand();
}

// The design table as the window shows it: name → cells.
std::map<QString, QStringList> Tabelle(const Programm& p)
{
    // The click brings the design table into the list view, so calling this changes what the
    // window shows; the list control is fetched after it.
    testapp::KlickImBaum(p.frame(), u"Bemessung"_s);
    std::map<QString, QStringList> zeilen;
    CListCtrlEx& t = p.list()->GetListCtrl();
    for (int i = 0; i < t.GetItemCount(); ++i) {
        QStringList zellen;
        for (int k = 0; k < t.model()->columnCount(); ++k) zellen << ToQString(t.GetItemText(i, k));
        // The name in the first cell is the key, so two rows with one name would collapse into
        // one. The tests compare the map's size with the number of facilities and would notice
        // that. Cell 1 holds the mark, the last cell the note.
        zeilen[zellen.value(0)] = zellen;
    }
    return zeilen;
}

// The dialog of the run, as the command opens it: "Alle Elemente anpassen", "Start"; `waehrend`
// looks at it while the run goes (from the run's own repaints); "Fertig" when it has ended.
struct Lauf {
    // May be left empty. It is called again at each tick of the observing timer while the run
    // goes, so a callback that wants to act once has to remember that it did.
    std::function<void(QDialog*)> waehrend;
    bool gestartet = false;
    bool beendet = false;
    // Stays at -1 if the dialog vanished before the boxes could be counted.
    int boxenWaehrend = -1;

    // SendCommand does not return while the dialog is open, so the dialog is worked from timers
    // that fire in its event loop: the first one finds it, clicks through the run and closes it,
    // and then SendCommand returns. A Lauf object serves for one run, since `gestartet` is not
    // reset.
    void operator()(const Programm& p, ScopedFakeUi& ui)
    {
        // Turns null by itself when the dialog is destroyed. Declared before the timers, it also
        // outlives them and the lambdas that refer to it.
        QPointer<QDialog> dialog;
        QTimer uhr;
        uhr.setInterval(1);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Other modal windows, recognised by the absence of the start button, are passed over
            // until the right dialog is up.
            if (gestartet || !w || !w->findChild<QAbstractButton*>(u"id10081"_s)) return;
            gestartet = true;
            dialog = w;
            // An exception (a box nobody expected) must not cross Qt's event loop.
            try {
                w->findChild<QAbstractButton*>(u"id10070"_s)->click();
                // The run goes inside this click.
                w->findChild<QAbstractButton*>(u"id10081"_s)->click();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            // If the dialog went away during the run, `beendet` stays false and the test's
            // ASSERT_TRUE reports it.
            if (!dialog) return;
            // Counted before the closing click, so that a message shown after the dialog closes
            // would be missing here though present in the total.
            boxenWaehrend = static_cast<int>(ui.CallsOf(UiCall::Kind::MessageBox).size());
            beendet = true;
            dialog->findChild<QAbstractButton*>(u"id10009"_s)->click();
        });
        // A timer does not fire again while its own slot runs: the run is watched by another.
        QTimer beobachter;
        beobachter.setInterval(1);
        QObject::connect(&beobachter, &QTimer::timeout, [&] {
            // Silent before the dialog is found, after the run has ended, and while another modal
            // window lies on top of it.
            if (dialog && !beendet && waehrend && QApplication::activeModalWidget() == dialog) waehrend(dialog);
        });
        uhr.start();
        beobachter.start();
        p.frame()->SendCommand(ID_PROJEKT_DIM_NEU);
        QApplication::processEvents();
    }
};

// The order of the members matters: the fake services, profile and data are set up before the
// program starts and are taken down after it has gone.
struct Fenster {
    ScopedFakeUi ui;
    EigenesProfil profil;
    EigeneDaten daten;
    Programm p;
    testhilfe::TempDir dir;

    Fenster()
    {
        ui.SetMainWindow(p.frame());
        p.frame()->GetWidget()->resize(1200, 760);
        p.frame()->GetWidget()->show();
        QApplication::processEvents();
    }
    // An ASSERT_EQ that fails in SpeichernUndOeffnen leaves that method before its own reset, so
    // the answer is cleared here as well.
    ~Fenster() { CFileDialog::SetAnswer(nullptr); }

    // "Speichern unter", "Neu", "Öffnen".
    void SpeichernUndOeffnen()
    {
        const std::string qxd = (dir.path / "lauf.qxd").string();
        // One answer serves both the save and the open dialog. The lambda holds `qxd` by
        // reference, so it must be withdrawn before this method returns.
        CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(qxd.c_str()); });
        p.frame()->SendCommand(ID_FILE_SAVE_AS);
        QApplication::processEvents();
        p.frame()->SendCommand(ID_FILE_NEW);
        QApplication::processEvents();
        // Proves that the model is empty before opening, so that whatever is found afterwards came
        // from the file.
        ASSERT_EQ(p.model()->BeckenListe->GetCount(), 0);
        p.frame()->SendCommand(ID_FILE_OPEN);
        QApplication::processEvents();
        CFileDialog::SetAnswer(nullptr);
    }
};

constexpr int kJeArt = 20;
constexpr int kTiefe = 3;

} // namespace

TEST(VordimLauf, OverFailingFacilitiesOfEveryKindItSaysOnceAtItsEndWhatEachReportedAndTheRowsKeepIt)
{
    Fenster f;
    ASSERT_TRUE(f.p.started);
    CTarveloObjekt* m = f.p.model();
    Fuelle(*m, kJeArt, kTiefe);
    const int n = m->BeckenListe->GetCount();
    // Nine kinds times 20 plus 3 shafts make 183. The equality also shows that roofs and the inner
    // parts of combined elements do not count as facilities of their own.
    ASSERT_EQ(n, static_cast<int>(Arten().size()) * kJeArt + kTiefe);

    f.ui.ClearCalls();
    // Enough answers for a box per facility, so that a run that asks on its way is counted.
    for (int i = 0; i <= n; ++i) f.ui.QueueMessageBoxAnswer(IDOK);
    Lauf lauf;
    lauf(f.p, f.ui);
    ASSERT_TRUE(lauf.beendet);
    const std::vector<UiCall> boxen = f.ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 1u) << "one message, at the end of the run";
    EXPECT_EQ(lauf.boxenWaehrend, 1) << "shown before the dialog closed, not after";
    const QString meldung = ToQString(boxen.front().text);
    // The failing facilities counted and the first named, in the run's order, and a word that
    // the table holds the rest.
    const int versagt = static_cast<int>(Arten().size()) * kJeArt;
    EXPECT_TRUE(meldung.contains(u"Anlagen (%1): Mulde 01, Mulde 02, "_s.arg(versagt))) << meldung.toStdString();
    // Twelve are named in the text and the others counted: 180 failing facilities give "… und 168
    // weitere".
    EXPECT_TRUE(meldung.contains(u"… und %1 weitere; die Spalte „Hinweis“"_s.arg(versagt - 12))) << meldung.toStdString();
    // The shafts' depths beyond what their page takes without asking.
    const QRegularExpression bereich(u"fragt bei einem Wert außerhalb von 0[,.]00 bis 2[,.]00 m nach"_s);
    for (int i = 1; i <= kTiefe; ++i) {
        const QString name = u"Tief "_s + QString::number(i);
        EXPECT_TRUE(meldung.contains(name)) << meldung.toStdString();
        auto* s = dynamic_cast<CSchachtVersickerung*>(m->Objektliste->find(UxString(name.toStdString().c_str())));
        ASSERT_NE(s, nullptr);
        // The design keeps the depth it found although it lies outside the range from 0 to 2 m;
        // the message asks for attention instead of the depth being cut to fit.
        EXPECT_GT(s->fTiefe, 2.0);
    }

    // Without a list the map stays empty and the size check below fails, in place of a null
    // pointer being followed.
    const std::map<QString, QStringList> vorher = f.p.list() ? Tabelle(f.p) : std::map<QString, QStringList>();
    ASSERT_EQ(static_cast<int>(vorher.size()), n);
    for (const Art& a : Arten())
        for (int i = 1; i <= kJeArt; ++i) {
            const QString name = QString::fromLatin1(a.name) + u" %1"_s.arg(i, 2, 10, QChar(u'0'));
            const QStringList z = vorher.at(name);
            SCOPED_TRACE(z.join(u" | "_s).toStdString());
            EXPECT_TRUE(z.value(1).contains(u'!'));
            EXPECT_TRUE(z.last().contains(a.grund));
            EXPECT_TRUE(z.last().contains(u"behält alle Abmessungen"_s));
        }
    for (int i = 1; i <= kTiefe; ++i) {
        const QStringList z = vorher.at(u"Tief "_s + QString::number(i));
        SCOPED_TRACE(z.join(u" | "_s).toStdString());
        EXPECT_TRUE(z.last().contains(bereich));
    }

    // From here on a box counts against the test: saving and opening have to pass without a
    // message.
    f.ui.ClearCalls();
    f.SpeichernUndOeffnen();
    ASSERT_EQ(f.p.model()->BeckenListe->GetCount(), n);
    const std::map<QString, QStringList> nachher = Tabelle(f.p);
    // Whole rows are compared, not just mark and note. A name missing after opening makes at()
    // throw, which fails the test too.
    for (const auto& [name, z] : vorher) EXPECT_EQ(nachher.at(name), z) << name.toStdString();
    EXPECT_TRUE(f.ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(f.ui.Failures().empty());
}

TEST(VordimLauf, AbbruchStopsTheRunBetweenTwoFacilitiesAndTheRestCarryTheirMarkAlsoAfterOpening)
{
    Fenster f;
    ASSERT_TRUE(f.p.started);
    CTarveloObjekt* m = f.p.model();
    // No deep shafts here, so a facility that the run reached must carry the "!" of a failed
    // design.
    Fuelle(*m, kJeArt, 0);
    const int n = m->BeckenListe->GetCount();
    std::vector<std::string> reihe;
    // The names are copied in list order before the run; the loop further down relies on this
    // being the order in which the run proceeds.
    for (CObjekt* o : *m->BeckenListe) reihe.push_back(o->getName().str());

    f.ui.ClearCalls();
    for (int i = 0; i <= n; ++i) f.ui.QueueMessageBoxAnswer(IDOK);
    Lauf lauf;
    bool geklickt = false;
    int stand = -1;
    lauf.waehrend = [&](QDialog* w) {
        auto* balken = w->findChild<QProgressBar*>(u"id10065"_s);
        if (geklickt || !balken || balken->value() < 40) return;
        // Set before the click, so that a further tick cannot click a second time.
        geklickt = true;
        stand = balken->value();
        auto* abbruch = w->findChild<QAbstractButton*>(u"id10084"_s);
        ASSERT_TRUE(abbruch && abbruch->isEnabled());
        abbruch->click();
    };
    lauf(f.p, f.ui);
    ASSERT_TRUE(geklickt) << "no moment to click";
    ASSERT_TRUE(lauf.beendet);
    // Shows that the click came while the run was still under way.
    EXPECT_LT(stand, 100);
    const std::vector<UiCall> boxen = f.ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 1u);
    const QString meldung = ToQString(boxen.front().text);
    EXPECT_TRUE(meldung.contains(u"wurde abgebrochen"_s)) << meldung.toStdString();
    // A run that was stopped must not leave the model flagged as dimensioned.
    EXPECT_EQ(m->bVordimensioniert, 0);

    // Designed up to the stop, marked after it.
    const std::map<QString, QStringList> vorher = Tabelle(f.p);
    ASSERT_EQ(static_cast<int>(vorher.size()), n);
    int erreicht = 0, nicht = 0;
    for (const std::string& name : reihe) {
        const QStringList z = vorher.at(QString::fromStdString(name));
        SCOPED_TRACE(z.join(u" | "_s).toStdString());
        const bool rest = z.last().contains(u"wurde abgebrochen, bevor er "_s + QString::fromStdString(name) + u" erreichte"_s);
        if (rest) {
            ++nicht;
            EXPECT_TRUE(z.value(1).contains(u'?'));
        } else {
            // Once one row says it was not reached, no later row may have been designed: the stop
            // divides the list into two unbroken parts.
            EXPECT_EQ(nicht, 0) << "a facility after the stop was designed";
            ++erreicht;
            EXPECT_TRUE(z.value(1).contains(u'!'));
        }
    }
    EXPECT_GT(erreicht, 0);
    EXPECT_GT(nicht, 0);
    // The message must agree with the table: with 75 rows reached, it would have to read "75 von
    // 180 Anlagen sind bemessen".
    EXPECT_TRUE(meldung.contains(u"%1 von %2 Anlagen sind bemessen"_s.arg(erreicht).arg(n))) << meldung.toStdString();

    f.ui.ClearCalls();
    f.SpeichernUndOeffnen();
    ASSERT_EQ(f.p.model()->BeckenListe->GetCount(), n);
    const std::map<QString, QStringList> nachher = Tabelle(f.p);
    for (const auto& [name, z] : vorher) EXPECT_EQ(nachher.at(name), z) << name.toStdString();
    EXPECT_TRUE(f.ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(f.ui.Failures().empty());
}

// Drives the dialog itself instead of using Lauf, which closes the dialog after a single run.
TEST(VordimLauf, AbbruchStopsASecondRunInTheSameDialogAsItStopsTheFirst)
{
    Fenster f;
    ASSERT_TRUE(f.p.started);
    CTarveloObjekt* m = f.p.model();
    Fuelle(*m, kJeArt, 0);
    f.ui.ClearCalls();
    for (int i = 0; i < 10; ++i) f.ui.QueueMessageBoxAnswer(IDOK);

    // "Start" twice in the dialog; in each run "Abbruch" once the bar passes 40 %.
    QPointer<QDialog> dialog;
    int laeufe = 0;
    std::vector<bool> abbruchAn, gestoppt;
    bool geklickt = false;
    QTimer uhr;
    uhr.setInterval(1);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A dialog already found also serves as the sign that the clicks have begun.
        if (dialog || !w || !w->findChild<QAbstractButton*>(u"id10081"_s)) return;
        dialog = w;
        w->findChild<QAbstractButton*>(u"id10070"_s)->click();
        for (laeufe = 1; laeufe <= 2 && dialog; ++laeufe) {
            // Arms the observer again for the coming run.
            geklickt = false;
            const size_t vorher = f.ui.CallsOf(UiCall::Kind::MessageBox).size();
            w->findChild<QAbstractButton*>(u"id10081"_s)->click();
            const auto boxen = f.ui.CallsOf(UiCall::Kind::MessageBox);
            // The message counts only if a box was added during this run; otherwise the text of
            // the first run could be taken for that of the second.
            gestoppt.push_back(boxen.size() > vorher && ToQString(boxen.back().text).contains(u"wurde abgebrochen"_s));
        }
        if (dialog) dialog->findChild<QAbstractButton*>(u"id10009"_s)->click();
    });
    QTimer beobachter;
    beobachter.setInterval(1);
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        if (!dialog || geklickt || QApplication::activeModalWidget() != dialog) return;
        auto* balken = dialog->findChild<QProgressBar*>(u"id10065"_s);
        // A full bar is passed over as well, since at 100 there is nothing left to stop.
        if (!balken || balken->value() < 40 || balken->value() >= 100) return;
        geklickt = true;
        auto* abbruch = dialog->findChild<QAbstractButton*>(u"id10084"_s);
        abbruchAn.push_back(abbruch && abbruch->isEnabled());
        // Sends a real mouse press and release to the widget, where the test above calls click().
        QTest::mouseClick(abbruch, Qt::LeftButton);
    });
    uhr.start();
    beobachter.start();
    f.p.frame()->SendCommand(ID_PROJEKT_DIM_NEU);
    QApplication::processEvents();
    ASSERT_TRUE(dialog.isNull() || !dialog->isVisible());
    // Comparing complete vectors checks the number of clicks too: a run without its click, or with
    // two, gives a different length.
    EXPECT_EQ(abbruchAn, (std::vector<bool>{true, true})) << "\"Abbruch\" enabled in each run";
    EXPECT_EQ(gestoppt, (std::vector<bool>{true, true})) << "each run stopped";
}
