// A planning job end to end through the main window, as a user does it: the guide's steps,
// the menu and toolbar commands, the modal dialogs answered by finding their controls.
// Each step leaves a screenshot (screenshots/walk-NN-<step>.png).
#include "app/MainFrm.h"
#include "tests/common/Dezimal.h"
#include "tests/common/JaAlleSkript.h"
#include "tests/common/TempDir.h"
#include "TestProgramm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "model/objects/ui/ListCtrlEx.h"
#include "app/PelvarPropertySheet.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "designdialogs/PelvarDocBasis.h"
#include "framework/DocumentBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/SickerBecken.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/results/MassenText.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/results/WasserBilanz.h"
#include "platform/FakeUiServices.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/GaebReader.h"
#include "platform/Profile.h"
#include "platform/ui/BerichtVorschau.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QTextEdit>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

using testhilfe::TempDir;

using testapp::EigeneDaten;

struct Programm : EigeneDaten, testapp::Programm {
    QMainWindow* window() const { return frame()->GetWidget(); }
};

QString name(const CObjekt* o) { return o ? ToQString(o->getName()) : QString(); }

// What a reopened model must hold as it was saved: each element's kind, name, targets, area,
// design dimensions and volume. The elements are sorted: reading orders them by flow afresh,
// and an element with nothing above it may then come first.
QStringList modellBild(CTarveloObjekt* m)
{
    QStringList bild;
    if (!m || !m->AbflussListe) return bild;
    for (CObjekt* o : *m->AbflussListe) {
        auto* a = dynamic_cast<CAbfluss*>(o);
        if (!a) continue;
        QString z = u"%1 | %2 | %3 | %4 | %5"_s.arg(QString::fromLatin1(o->GetRuntimeClass()->m_lpszClassName), name(o),
                                                     ToQString(a->getNameZiel()), ToQString(a->getNameNachUeber()))
                        .arg(a->getFlaeche(), 0, 'g', 12);
        if (auto* b = dynamic_cast<CBecken*>(o))
            z += u" | %1 x %2 x %3 | %4"_s.arg(b->fLaenge, 0, 'g', 12).arg(b->fBreite, 0, 'g', 12).arg(b->fTiefe, 0, 'g', 12)
                     .arg(b->getVolumen(), 0, 'g', 12);
        bild << z;
    }
    bild.sort();
    if (m->MassenTextListe)
        for (CObjekt* o : *m->MassenTextListe)
            if (auto* t = dynamic_cast<CMassenTextTitel*>(o)) {
                auto* a = dynamic_cast<CMassenTextAllg*>(o);
                bild << u"%1,%2 | %3 | %4"_s.arg(t->iTitel).arg(t->iPos).arg(name(o)).arg(a ? a->fGewaehlt : 0.0);
            }
    return bild;
}

// What a saved plan must hold when it is opened again: each element's targets (outflow,
// overflow, throttle), its shares and yearly inflow of the balance, and each facility's size,
// soil, design and marks as the design table has them.
QStringList planBild(CTarveloObjekt* m)
{
    QStringList bild;
    if (!m || !m->AbflussListe) return bild;
    m->BerechnenWB();
    auto z = [](double v) { return QString::number(v, 'g', 10); };
    for (CObjekt* o : *m->AbflussListe) {
        auto* a = dynamic_cast<CAbfluss*>(o);
        if (!a) continue;
        QString zeile = u"%1 | %2 -> %3 | %4"_s.arg(QString::fromLatin1(o->GetRuntimeClass()->m_lpszClassName), name(o),
                                                    ToQString(a->getNameZiel()), ToQString(a->getNameNachUeber()));
        if (auto* r = dynamic_cast<CRigoleBasis*>(o)) zeile += u" | Drossel "_s + ToQString(r->getNameZielDrossel());
        zeile += u" | Anteile %1/%2/%3 | Zufluss %4"_s.arg(z(a->getProzVerd()), z(a->getProzVers()), z(a->getProzQab()),
                                                         z(a->getQzuWB()));
        if (auto* s = dynamic_cast<CSickerBecken*>(o)) zeile += u" | kf "_s + z(s->getKfWert());
        bild << zeile;
    }
    for (const SBemessungsZeile& b : Bemessungstabelle(m)) {
        QStringList texte;
        for (const CString& t : CPelvarListView::BemessungsTexte(b)) texte << ToQString(t);
        bild << texte.join(u" | "_s);
    }
    bild.sort();
    return bild;
}

// ---- Modal dialogs ----

// Waits, inside the event loops, for a modal dialog holding a control of the given object
// name and hands it to `tun`. Each wait has a timer of its own, so a handler may open the
// next dialog (a nested wait) and wait for it in its turn; a wait that follows another
// starts looking when that one is done, and never takes a dialog handled before. A dialog
// that never comes, or one that a handler leaves open, is closed after the deadline.
class Erwartung {
public:
    Erwartung(QString merkmal, std::function<void(QDialog*)> tun, const char* wozu, const Erwartung* nach = nullptr)
        : merkmal_(std::move(merkmal)), tun_(std::move(tun)), wozu_(wozu), nach_(nach)
    {
        uhr_.start();
        timer_ = new QTimer;
        timer_->setInterval(0);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] { pruefe(); });
        timer_->start();
    }
    ~Erwartung()
    {
        delete timer_.data();
        EXPECT_TRUE(erledigt_) << wozu_ << ": no dialog with " << merkmal_.toStdString();
    }
    bool erledigt() const { return erledigt_; }

private:
    void pruefe()
    {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool dran = !nach_ || nach_->erledigt_;
        if (dran && w && w->isVisible() && !behandelt().contains(w) && w->findChild<QObject*>(merkmal_)) {
            timer_->stop();
            behandelt().append(w);
            // An exception must not cross Qt's event loop: it is reported and the dialog closed.
            try {
                tun_(w);
            } catch (const std::exception& e) {
                ADD_FAILURE() << wozu_ << ": " << e.what();
                if (w->isVisible()) w->reject();
            }
            erledigt_ = true;
            return;
        }
        if (uhr_.elapsed() > 30000) {
            timer_->stop();
            erledigt_ = true;
            ADD_FAILURE() << wozu_ << ": waited in vain for " << merkmal_.toStdString();
            if (w) w->reject();
        }
    }
    static QList<QPointer<QDialog>>& behandelt()
    {
        static QList<QPointer<QDialog>> liste;
        liste.removeAll(QPointer<QDialog>());
        return liste;
    }
    QString merkmal_;
    std::function<void(QDialog*)> tun_;
    const char* wozu_;
    const Erwartung* nach_;
    QPointer<QTimer> timer_;
    QElapsedTimer uhr_;
    bool erledigt_ = false;
};

// Dialogs expected one after the other.
class Drehbuch {
public:
    Drehbuch& dann(QString merkmal, std::function<void(QDialog*)> tun, const char* wozu)
    {
        const Erwartung* vorher = schritte_.empty() ? nullptr : schritte_.back().get();
        schritte_.push_back(std::make_unique<Erwartung>(std::move(merkmal), std::move(tun), wozu, vorher));
        return *this;
    }

private:
    std::vector<std::unique_ptr<Erwartung>> schritte_;
};

template <class T = QWidget>
T* ctrl(QWidget* w, int id)
{
    // The visible one first: pages that are not on show may hold a control of the same id.
    const QString n = u"id"_s + QString::number(id);
    T* erster = nullptr;
    for (T* c : w->findChildren<T*>(n)) {
        if (c->isVisible()) return c;
        if (!erster) erster = c;
    }
    return erster;
}

// Key presses of the characters, umlauts included.
void tasten(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &los);
    }
}

// Typed as a user types: the old text selected and replaced, then the field left.
void tippe(QWidget* feld, const QString& text)
{
    ASSERT_NE(feld, nullptr);
    if (auto* e = qobject_cast<QLineEdit*>(feld)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        tasten(e, text);
        emit e->editingFinished();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(feld)) {
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Delete);
        tasten(p, text);
    } else {
        FAIL() << "no text field: " << feld->objectName().toStdString();
    }
}

void klick(QAbstractButton* knopf)
{
    ASSERT_NE(knopf, nullptr);
    ASSERT_TRUE(knopf->isVisible()) << knopf->objectName().toStdString();
    ASSERT_TRUE(knopf->isEnabled()) << knopf->objectName().toStdString() << " " << knopf->text().toStdString();
    // A radio button or check box takes clicks on its mark and text only, not on the empty
    // rest of a wide row.
    const bool mitMarke = qobject_cast<QRadioButton*>(knopf) || qobject_cast<QCheckBox*>(knopf);
    QTest::mouseClick(knopf, Qt::LeftButton, {}, mitMarke ? QPoint(8, knopf->height() / 2) : QPoint());
}

// The wizard's buttons.
constexpr int kWeiter = 0x3024;
constexpr int kFertig = 0x3025;

// Picks the item of that text in a tree control, as a click on it does.
bool waehleImBaum(QTreeWidget* baum, const QString& text)
{
    if (!baum) return false;
    const auto treffer = baum->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (treffer.isEmpty()) return false;
    QTreeWidgetItem* item = treffer.first();
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    baum->scrollToItem(item);
    const QRect r = baum->visualItemRect(item);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, r.center());
    return baum->currentItem() == item;
}

QStringList baumTexte(QTreeWidget* baum)
{
    QStringList t;
    std::function<void(QTreeWidgetItem*)> gehe = [&](QTreeWidgetItem* i) {
        t << i->text(0);
        for (int k = 0; k < i->childCount(); ++k) gehe(i->child(k));
    };
    for (int k = 0; k < baum->topLevelItemCount(); ++k) gehe(baum->topLevelItem(k));
    return t;
}

// ---- Commands ----

// A menu command as the user gives it: the menu opens (its items are updated), the item
// must be enabled, and is chosen.
bool befehl(const Programm& p, UINT id)
{
    QAction* action = p.window()->findChild<QAction*>(QString::number(id));
    if (!action) {
        ADD_FAILURE() << "no command " << id;
        return false;
    }
    for (QMenu* menu : p.window()->menuBar()->findChildren<QMenu*>())
        if (menu->actions().contains(action)) emit menu->aboutToShow();
    if (!action->isEnabled()) {
        ADD_FAILURE() << "command " << id << " (" << action->text().toStdString() << ") is disabled";
        return false;
    }
    action->trigger();
    QApplication::processEvents();
    return true;
}

// ---- The record of the walk ----

class Planungsgang : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.started);
        // The messages to the main window reach it, as in the program.
        ui.SetMainWindow(p.frame());
        p.window()->resize(1200, 760);
        p.window()->show();
        QApplication::processEvents();
    }
    void TearDown() override { CFileDialog::SetAnswer(nullptr); }

    void foto(int nr, const char* schritt, QWidget* w = nullptr)
    {
        const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
        QDir().mkpath(dir);
        QApplication::processEvents();
        const QString datei = dir + u"/walk-%1-%2.png"_s.arg(nr, 2, 10, QChar(u'0')).arg(QString::fromLatin1(schritt));
        EXPECT_TRUE((w ? w : p.window())->grab().save(datei)) << datei.toStdString();
    }

    CStepByStepDialog* guide() const { return p.frame()->GetStepByStepDialog(); }

    // The modeless element sheet that a menu command opens, known by a control of its page.
    QDialog* blatt(UINT befehlId, int id)
    {
        if (!befehl(p, befehlId)) return nullptr;
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible() && ctrl(d, id)) return d;
        return nullptr;
    }
    // OK of a modeless sheet; it closes by its own message, and deletes itself.
    static void blattOk(QPointer<QDialog> sheet)
    {
        klick(ctrl<QAbstractButton>(sheet, 10069));
        platform::DispatchPostedMessages();
        QApplication::processEvents();
    }
    QAbstractButton* guideKnopf(int id) const
    {
        return guide() ? qobject_cast<QAbstractButton*>(guide()->GetDlgItem(id)) : nullptr;
    }

    // The tree's node of that text, selected as a click does; the table then shows its group.
    QTreeWidgetItem* zeigeImBaum(const QString& text)
    {
        CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
        if (!waehleImBaum(&baum, text)) return nullptr;
        QApplication::processEvents();
        return baum.currentItem();
    }
    // The table's rows: each row's cells joined by " | ".
    QStringList tabelle()
    {
        QStringList zeilen;
        CListCtrlEx& t = p.list()->GetListCtrl();
        for (int i = 0; i < t.GetItemCount(); ++i) {
            QStringList zellen;
            for (int k = 0; k < t.model()->columnCount(); ++k) zellen << ToQString(t.GetItemText(i, k));
            zeilen << zellen.join(u" | "_s);
        }
        return zeilen;
    }

    // One wizard page after the other: `seite` fills the page on show; then "Weiter", and
    // "Fertig stellen" on the last. Pages after those given are passed as they are.
    static void assistent(QDialog* w, const std::vector<std::function<void(QDialog*)>>& seiten)
    {
        for (std::size_t i = 0; i < seiten.size(); ++i) {
            if (seiten[i]) seiten[i](w);
            QApplication::processEvents();
            if (i + 1 < seiten.size()) klick(ctrl<QAbstractButton>(w, kWeiter));
        }
        for (int n = 0; n < 20; ++n) {
            platform::DispatchPostedMessages();
            QApplication::processEvents();
            auto* weiter = ctrl<QAbstractButton>(w, kWeiter);
            if (!weiter || !weiter->isVisible() || !weiter->isEnabled()) break;
            klick(weiter);
        }
        klick(ctrl<QAbstractButton>(w, kFertig));
    }

    // The guide's first two steps: the firm and the project typed into their dialogs.
    void firmaUndProjekt()
    {
        {
            Erwartung firma(u"id10005"_s, [](QDialog* w) {
                tippe(ctrl(w, 10005), u"Ingenieurbüro Süd"_s);
                tippe(ctrl(w, 10085), u"Hauptstraße 5"_s);
                tippe(ctrl(w, 10063), u"12345 Mühlbach"_s);
                tippe(ctrl(w, 10002), u"A. Planer"_s);
                klick(ctrl<QAbstractButton>(w, kFertig));
            }, "firm data");
            klick(guideKnopf(24010));
        }
        EXPECT_EQ(ToQString(p.model()->pFirmendaten->sFirma), u"Ingenieurbüro Süd"_s);
        {
            Erwartung projekt(u"id10066"_s, [](QDialog* w) {
                tippe(ctrl(w, 10066), u"Neubau Halle 3"_s);
                tippe(ctrl(w, 10001), u"Stadt Mühlbach"_s);
                klick(ctrl<QAbstractButton>(w, kFertig));
            }, "project data");
            klick(guideKnopf(24014));
        }
        EXPECT_EQ(ToQString(p.model()->pProjektdaten->sProjekt), u"Neubau Halle 3"_s);
        EXPECT_EQ(ToQString(p.model()->pProjektdaten->sAuftraggeber), u"Stadt Mühlbach"_s);
    }

    // The guide's third step: precipitation and the undeveloped site's shares; then the design
    // rain page beside them, which `regen` may fill.
    void bilanzUnbebaut(const std::function<void(QDialog*)>& regen = nullptr)
    {
        Erwartung bilanz(u"id19237"_s, [&](QDialog* w) {
            assistent(w, {[](QDialog* w) {
                              tippe(ctrl(w, 22081), u"780"_s);
                              klick(ctrl<QRadioButton>(w, 22111)); // shares in percent
                              tippe(ctrl(w, 19237), u"55"_s);
                              tippe(ctrl(w, 19238), u"30"_s);
                              tippe(ctrl(w, 19239), u"15"_s);
                          },
                          regen});
        }, "undeveloped balance");
        klick(guideKnopf(24015));
    }

    // "Alle Systemelemente neu dimensionieren": every dimension may change, run to the end;
    // the dimension to adapt chosen by its button (10074 "Länge", 10073 "Breite", 10075 "Tiefe").
    void dimensioniere(int abmessung = 10074)
    {
        Erwartung vordim(u"id10081"_s, [abmessung](QDialog* w) {
            klick(ctrl<QAbstractButton>(w, 10070));
            klick(ctrl<QAbstractButton>(w, abmessung));
            klick(ctrl<QAbstractButton>(w, 10081));
            auto* fortschritt = ctrl<QProgressBar>(w, 10065);
            ASSERT_NE(fortschritt, nullptr);
            EXPECT_EQ(fortschritt->value(), fortschritt->maximum());
            klick(ctrl<QAbstractButton>(w, 10009));
        }, "pre-dimensioning");
        befehl(p, 19715);
    }

    // The results' total water balance, opened by a double click: its shares add up to 100 %.
    void gesamtbilanz(int foto_nr)
    {
        testapp::DoppelklickImBaum(p, u"Gesamtwasserbilanz"_s);
        if (::testing::Test::HasFatalFailure()) return;
        QPointer<QDialog> sheet = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible() && d->findChild<QWidget*>(u"id19247"_s)) sheet = d;
        ASSERT_NE(sheet, nullptr) << "no sheet with the total water balance";
        auto zahl = [&](int id) { return ctrl<QLineEdit>(sheet, id)->text().trimmed().replace(u',', u'.').toDouble(); };
        std::cout << "balance: " << zahl(19237) << " / " << zahl(19238) << " / " << zahl(19239) << " / " << zahl(19240)
                  << "\n";
        EXPECT_NEAR(zahl(19240), 100.0, 0.05);
        EXPECT_NEAR(zahl(19237) + zahl(19238) + zahl(19239), 100.0, 0.15);
        if (foto_nr >= 0) {
            sheet->resize(560, 520);
            foto(foto_nr, "gesamtbilanz", sheet);
        }
        klick(ctrl<QAbstractButton>(sheet, 10068));
        QApplication::processEvents();
    }

    // The RTF report into the typed file; the viewer is asked to show it.
    void rtfBericht(const std::string& rtf, std::initializer_list<const char*> namen, bool mitFoto = false)
    {
        std::vector<std::string> viewer;
        CDocumentBasis::SetProgrammStarter([&](const std::vector<std::string>& a) {
            viewer = a;
            return true;
        });
        {
            Erwartung bericht(u"id10008"_s, [&](QDialog* w) {
                tippe(ctrl(w, 10008), QString::fromStdString(rtf));
                if (mitFoto) foto(6, "rtf-bericht", w);
                klick(ctrl<QAbstractButton>(w, 1));
            }, "RTF report");
            befehl(p, 11712);
        }
        CDocumentBasis::SetProgrammStarter(nullptr);
        std::ifstream in(rtf, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.rfind("{\\rtf", 0), 0u);
        for (const char* n : namen) EXPECT_NE(text.find(n), std::string::npos) << n;
        ASSERT_FALSE(viewer.empty()) << "the viewer was not started";
        EXPECT_EQ(viewer.back(), rtf);
    }

    // The bill of quantities as a GAEB file, named in the file dialog, that reads back with
    // its positions; the positions' quantities.
    std::map<std::string, double> gaeb(const std::string& d81, bool mitFoto = false)
    {
        {
            Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, d81, mitFoto ? "gaeb-datei" : nullptr); },
                            "GAEB file");
            befehl(p, 19719);
        }
        std::map<std::string, double> mengen;
        platform::GaebReader leser;
        EXPECT_TRUE(leser.Open(d81.c_str())) << leser.Error();
        platform::GaebHeader kopf;
        EXPECT_TRUE(leser.ReadHeader(kopf));
        for (platform::GaebRecord r; leser.NextRecord(r);)
            if (r.kind == platform::GaebPositionRecord) mengen[r.itemNumber] = r.quantity;
        EXPECT_FALSE(mengen.empty());
        return mengen;
    }

    // The model saved in `qxd` closed by "Neu" and opened again through the menu.
    void neuUndWiederOeffnen(const Programm& p, const std::string& qxd)
    {
        ASSERT_TRUE(fs::exists(qxd));
        befehl(p, ID_FILE_NEW);
        EXPECT_EQ(p.model()->BeckenListe->GetCount(), 0);
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, qxd); }, "open");
        befehl(p, ID_FILE_OPEN);
    }

    // Qt's file dialog answered as a user does: the name typed, then its accept button.
    void dateiWaehlen(QDialog* w, const std::string& pfad, const char* fotoName = nullptr)
    {
        auto* name = w->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(name, nullptr);
        // The field has the focus as where the user clicked: the dialog follows what is typed
        // into it only then.
        w->activateWindow();
        QTest::mouseClick(name, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(name->hasFocus());
        tippe(name, QString::fromStdString(pfad));
        // The completions offered while typing close as Escape closes them; a click would only
        // close them, not reach the button.
        QApplication::processEvents();
        if (QWidget* liste = QApplication::activePopupWidget()) QTest::keyClick(liste, Qt::Key_Escape);
        if (fotoName) foto(6, fotoName, w);
        auto* knoepfe = w->findChild<QDialogButtonBox*>(u"buttonBox"_s);
        ASSERT_NE(knoepfe, nullptr);
        QAbstractButton* ok = nullptr;
        for (QAbstractButton* b : knoepfe->buttons())
            if (knoepfe->buttonRole(b) == QDialogButtonBox::AcceptRole) ok = b;
        klick(ok);
    }

    // The element's modeless sheet, opened by a double click on its node in the tree.
    QDialog* elementBlatt(const QString& name)
    {
        QTreeWidgetItem* knoten = zeigeImBaum(name);
        if (!knoten) return nullptr;
        CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
        QTest::mouseDClick(baum.viewport(), Qt::LeftButton, {}, baum.visualItemRect(knoten).center());
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible() && d->findChild<QTabWidget*>() && ctrl(d, 10069))
                return d;
        return nullptr;
    }
    // The sheet's page that holds the control, brought to the front by a click on its tab.
    static QWidget* zeigeSeite(QDialog* sheet, int id)
    {
        auto* reiter = sheet ? sheet->findChild<QTabWidget*>() : nullptr;
        if (!reiter) return nullptr;
        const QString n = u"id"_s + QString::number(id);
        for (int i = 0; i < reiter->count(); ++i) {
            if (!reiter->widget(i)->findChild<QWidget*>(n)) continue;
            const QPoint mitte = reiter->tabBar()->tabRect(i).center();
            // A tab scrolled out of the bar is reached as the bar's arrows reach it.
            if (reiter->tabBar()->rect().contains(mitte)) QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, mitte);
            else reiter->setCurrentIndex(i);
            QApplication::processEvents();
            return reiter->currentIndex() == i ? reiter->widget(i) : nullptr;
        }
        return nullptr;
    }

    // The area wizard: name, size in m², area type.
    static std::function<void(QDialog*)> flaechenAssistent(const QString& name, const QString& m2, const QString& typ)
    {
        return [=](QDialog* w) {
            assistent(w, {[=](QDialog* w) {
                              tippe(ctrl(w, 10058), name);
                              klick(ctrl<QRadioButton>(w, 19601));
                              tippe(ctrl(w, 19532), m2);
                              EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(w, 19589), typ)) << typ.toStdString();
                          },
                          nullptr});
        };
    }

    // A facility's wizard: name, the areas connected to it, the element it drains into.
    static std::function<void(QDialog*)> elementAssistent(const QString& name, const QStringList& flaechen,
                                                          const QString& ziel)
    {
        return [=](QDialog* w) {
            assistent(w, {[=](QDialog* w) { tippe(ctrl(w, 10058), name); },
                          [=](QDialog* w) {
                              for (const QString& f : flaechen) {
                                  Erwartung verbinden(u"id10088"_s, [=](QDialog* v) {
                                      EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(v, 10088), f)) << f.toStdString();
                                      klick(ctrl<QAbstractButton>(v, 1));
                                  }, "connect an area");
                                  klick(ctrl<QAbstractButton>(w, 19501));
                              }
                          },
                          [=](QDialog* w) {
                              if (!ziel.isEmpty()) {
                                  EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(w, 10091), ziel)) << ziel.toStdString();
                              }
                          },
                          nullptr});
        };
    }

    // A button of the element-type chooser.
    static std::function<void(QDialog*)> typKnopf(int knopf)
    {
        return [knopf](QDialog* w) { klick(ctrl<QAbstractButton>(w, knopf)); };
    }

    ScopedFakeUi ui;
    TempDir dir;
    Programm p;
};

} // namespace

TEST_F(Planungsgang, ANewModelThroughTheGuidesStepsToTheReports)
{
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m, nullptr);
    // A new model opens the guide.
    ASSERT_NE(guide(), nullptr);
    ASSERT_TRUE(guide()->GetDialog()->isVisible());
    foto(0, "start");

    firmaUndProjekt();
    foto(1, "firma-projekt");

    // ---- 2. The undeveloped water balance ----
    bilanzUnbebaut();
    ASSERT_NE(m->pBemessungsregen, nullptr);
    EXPECT_DOUBLE_EQ(m->pBemessungsregen->NBrutto, 780.0);
    EXPECT_DOUBLE_EQ(m->pBemessungsregen->ProzVerd, 55.0);
    EXPECT_DOUBLE_EQ(m->pBemessungsregen->ProzVers, 30.0);
    EXPECT_DOUBLE_EQ(m->pBemessungsregen->ProzQab, 15.0);
    foto(2, "wasserbilanz-unbebaut");

    // ---- 3. Two areas, a trench and a swale, connected ----
    ui.QueueMessageBoxAnswer(IDYES, "Möchten Sie eine weitere Fläche hinzufügen?");
    ui.QueueMessageBoxAnswer(IDNO, "Möchten Sie eine weitere Fläche hinzufügen?");
    {
        Drehbuch d;
        d.dann(u"id19589"_s, flaechenAssistent(u"Dach"_s, u"2000"_s, u"Steildach"_s), "roof")
            .dann(u"id19589"_s, flaechenAssistent(u"Hof"_s, u"500"_s, u"Plaster"_s), "yard");
        klick(guideKnopf(24011));
    }
    auto* dach = dynamic_cast<CMRFlaeche*>(m->FlaecheListe->find(UxString("Dach")));
    auto* hof = dynamic_cast<CMRFlaeche*>(m->FlaecheListe->find(UxString("Hof")));
    ASSERT_NE(dach, nullptr);
    ASSERT_NE(hof, nullptr);
    EXPECT_NEAR(dach->getFlaeche(), 0.2, 1e-9);
    EXPECT_NEAR(hof->getFlaeche(), 0.05, 1e-9);

    // The measures: the trench first (the yard drains to it, it to the outlet), then the
    // swale (the roof drains to it, its overflow to the trench).
    ui.QueueMessageBoxAnswer(IDYES, "Möchten Sie ein weiteres Bewirtschaftungsmaßnahme hinzufügen?");
    ui.QueueMessageBoxAnswer(IDNO, "Möchten Sie ein weiteres Bewirtschaftungsmaßnahme hinzufügen?");
    {
        Drehbuch d;
        d.dann(u"id24101"_s, typKnopf(24101), "chooser: trench")
            .dann(u"id10091"_s, elementAssistent(u"Rigole Hof"_s, {u"Hof"_s}, name(m->pNirvana)), "trench")
            .dann(u"id24099"_s, typKnopf(24099), "chooser: swale")
            .dann(u"id10091"_s, elementAssistent(u"Mulde Dach"_s, {u"Dach"_s}, u"Rigole Hof"_s), "swale");
        klick(guideKnopf(24013));
    }
    auto* rigole = dynamic_cast<CRigole*>(m->BeckenListe->find(UxString("Rigole Hof")));
    auto* mulde = dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("Mulde Dach")));
    ASSERT_NE(rigole, nullptr);
    ASSERT_NE(mulde, nullptr);
    EXPECT_EQ(ToQString(dach->getNameZiel()), u"Mulde Dach"_s);
    EXPECT_EQ(ToQString(hof->getNameZiel()), u"Rigole Hof"_s);
    EXPECT_EQ(ToQString(mulde->getNameZiel()), u"Rigole Hof"_s);
    // A trench's own target is its seepage; what leaves it goes to the outlet.
    EXPECT_EQ(ToQString(rigole->getNameNachUeber()), name(m->pNirvana));
    EXPECT_EQ(p.doc()->m_iMarken[4], 1);

    // The window shows them: the tree holds all four, the table the areas with their sizes.
    p.tree()->GetTreeCtrl().expandAll();
    const QStringList knoten = baumTexte(&p.tree()->GetTreeCtrl());
    for (const QString& n : {u"Dach"_s, u"Hof"_s, u"Rigole Hof"_s, u"Mulde Dach"_s})
        EXPECT_TRUE(knoten.contains(n)) << n.toStdString();
    foto(3, "flaechen-anlagen");
    for (const QString& z : tabelle()) std::cout << z.toStdString() << "\n";
    EXPECT_TRUE(ui.Failures().empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
    if (HasFatalFailure() || HasFailure()) return;

    // ---- 4. Every element designed ----
    // The yard's trench lies in the default tight soil (kf 1e-6 m/s); its throttle lets out
    // 10 l/(s·ha) of the yard and of the roof whose swale overflows into it, so it empties
    // within a day and the run shows no box.
    EXPECT_NEAR(rigole->getDrosselAbfluss(), 0.01 * 0.25, 1e-12);
    dimensioniere();
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_GT(mulde->getVolumen(), 0.0);
    EXPECT_GT(rigole->getVolumen(), 0.0);
    foto(4, "dimensioniert");

    // ---- 5. The total water balance ----
    gesamtbilanz(5);

    // ---- 6. Reports, the bill of quantities, saved, closed and opened again ----
    rtfBericht(dir.file("bericht.rtf"), {"Dach", "Hof", "Rigole Hof", "Mulde Dach", "Neubau Halle 3"}, true);

    // The guide's report step: the model has no file yet, so it is saved under a name first;
    // then the printable report, saved as PDF from its viewer, and closed.
    const std::string qxd = dir.file("planung.qxd");
    const std::string pdf = dir.file("bericht.pdf");
    {
        Drehbuch d;
        d.dann(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, qxd, "speichern-unter"); }, "save as")
            .dann(u"viewer2284211"_s, [&](QDialog* w) {
                auto* vorschau = w->findChild<CBerichtVorschau*>();
                ASSERT_NE(vorschau, nullptr);
                EXPECT_GE(vorschau->pageCount(), 1);
                foto(6, "druckbericht", w);
                {
                    Erwartung datei(u"fileNameEdit"_s, [&](QDialog* f) { dateiWaehlen(f, pdf, "pdf-datei"); }, "PDF file");
                    klick(w->findChild<QAbstractButton*>(u"viewer2284211"_s));
                }
                klick(w->findChild<QAbstractButton*>(u"viewer2284222"_s));
            }, "printable report");
        klick(guideKnopf(24009));
    }
    ASSERT_TRUE(fs::exists(qxd));
    EXPECT_EQ(p.doc()->GetPathName(), CString(qxd.c_str()));
    {
        std::ifstream in(pdf, std::ios::binary);
        std::string kopf(5, '\0');
        in.read(kopf.data(), 5);
        EXPECT_EQ(kopf, "%PDF-");
        EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0u, 1000u);
    }

    // The bill as GAEB. Its records are the model's own here, as a bill read from a file
    // leaves them (the bill made in the tree is the planning job's walk); the tree shows them.
    new CMassenTextTitel(m, 1, 1, -1, UxString("Erdarbeiten"));
    auto* aushub = new CMassenTextAllg(m, 43, 1, 1, UxString("Boden der Mulde ausheben"));
    aushub->SetUnit(UxString("[m\xb3]"));
    aushub->fGewaehlt = 4.5;
    auto* kies = new CMassenTextAllg(m, 43, 1, 2, UxString("Rigole mit Kies verf\xfcllen"));
    kies->SetUnit(UxString("[m\xb3]"));
    kies->fGewaehlt = 10.25;
    p.tree()->PopulateTree();
    p.doc()->SetModifiedFlag(true);
    const auto mengen = gaeb(dir.file("planung.d81"), true);
    EXPECT_EQ(mengen, (std::map<std::string, double>{{"010001", 4.5}, {"010002", 10.25}}));

    // Saved, closed (a new model takes its place), opened again through the File menu.
    const QStringList gespeichert = modellBild(m);
    ASSERT_GE(gespeichert.size(), 4);
    befehl(p, ID_FILE_SAVE);
    EXPECT_FALSE(p.doc()->IsModified());
    const QStringList baumVorher = baumTexte(&p.tree()->GetTreeCtrl());
    befehl(p, ID_FILE_NEW);
    EXPECT_EQ(p.model()->BeckenListe->GetCount(), 0);
    {
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, qxd, "oeffnen"); }, "open");
        befehl(p, ID_FILE_OPEN);
    }
    EXPECT_EQ(p.doc()->GetPathName(), CString(qxd.c_str()));
    for (const QString& z : gespeichert) std::cout << "saved: " << z.toStdString() << "\n";
    EXPECT_EQ(modellBild(p.model()), gespeichert);
    EXPECT_EQ(ToQString(p.model()->pProjektdaten->sProjekt), u"Neubau Halle 3"_s);
    p.tree()->GetTreeCtrl().expandAll();
    EXPECT_EQ(baumTexte(&p.tree()->GetTreeCtrl()), baumVorher);
    foto(6, "wieder-geoeffnet");

    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) std::cout << "box: " << c.text.str() << "\n";
    EXPECT_TRUE(ui.Failures().empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
}


namespace {

// Watches for progress while an action runs: a progress bar with some progress, or the status
// bar's percentage, drawn. Paint events reach the filter also when the work repaints without
// returning to the event loop.
class FortschrittsWaechter : public QObject {
public:
    FortschrittsWaechter() { qApp->installEventFilter(this); }
    ~FortschrittsWaechter() override { qApp->removeEventFilter(this); }
    bool gesehen = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (gesehen || e->type() != QEvent::Paint) return false;
        if (auto* b = qobject_cast<QProgressBar*>(o); b && b->isVisible() && b->value() > b->minimum())
            gesehen = true;
        else if (auto* l = qobject_cast<QLabel*>(o); l && l->isVisible() && qobject_cast<QStatusBar*>(l->parentWidget()) &&
                                                    l->text().endsWith(u'%'))
            gesehen = true;
        return false;
    }
};

// Areas, swales and trenches: each trench drains to the outlet, each swale overflows into its
// trench, the areas drain by turns into a swale and a trench. Written by the program's own
// document, as a user's earlier session would have left it.
void schreibeGrossesModell(const std::string& datei, int paare, int flaechen)
{
    CPelvarDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* m = doc.GetTarveloObjekt();
    const UxString auslass = m->pNirvana->getName();
    for (int i = 0; i < paare; ++i) {
        char rigole[32], mulde[32];
        std::snprintf(rigole, sizeof rigole, "Rigole %03d", i + 1);
        std::snprintf(mulde, sizeof mulde, "Mulde %03d", i + 1);
        auto* r = new CRigole(m, UxString(rigole));
        r->setNameZiel(auslass);
        // A soil that takes the water: in the default tight soil every trench would stop the
        // run with its emptying time.
        r->fKfWert = 5e-5;
        auto* s = new CMulde(m, UxString(mulde));
        s->setNameZiel(UxString(rigole));
    }
    for (int i = 0; i < flaechen; ++i) {
        char name[32], ziel[32];
        std::snprintf(name, sizeof name, "Fl\xe4" "che %03d", i + 1);
        std::snprintf(ziel, sizeof ziel, i % 2 ? "Rigole %03d" : "Mulde %03d", (i / 2) % paare + 1);
        auto* f = new CMRFlaeche(m, UxString(name));
        f->setNameABP(UxString(i % 2 ? "Plaster" : "Steildach"));
        f->setFlaeche(0.01 * (2 + i % 9));
        f->setNameZiel(UxString(ziel));
    }
    // A bill of five titles with twenty items each, as the user wrote it.
    for (int t = 1; t <= 5; ++t) {
        new CMassenTextTitel(m, 1, t, -1, UxString(("Titel " + std::to_string(t)).c_str()));
        for (int i = 1; i <= 20; ++i) {
            auto* a = new CMassenTextAllg(m, 43, t, i, UxString(("Position " + std::to_string(t) + "." + std::to_string(i)).c_str()));
            a->SetUnit(UxString("[m\xb3]"));
            a->fGewaehlt = t * 100 + i;
        }
    }
    m->InitBestand();
    ASSERT_TRUE(doc.OnSaveDocument(datei.c_str()));
}

} // namespace

TEST_F(Planungsgang, TwoHundredElementsInUnderAMinuteWithProgressForLongActions)
{
    const std::string vorlage = dir.file("gross.qxd");
    schreibeGrossesModell(vorlage, 50, 100);
    ASSERT_FALSE(HasFatalFailure());

    struct Messwert {
        std::string aktion;
        qint64 ms;
        bool fortschritt;
    };
    std::vector<Messwert> messwerte;
    QElapsedTimer gesamt;
    gesamt.start();
    auto messe = [&](const char* aktion, const std::function<void()>& tun) {
        FortschrittsWaechter waechter;
        QElapsedTimer uhr;
        uhr.start();
        tun();
        QApplication::processEvents();
        messwerte.push_back({aktion, uhr.elapsed(), waechter.gesehen});
    };
    auto oeffne = [&](const std::string& datei) {
        Erwartung dialog(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, datei); }, "open");
        befehl(p, ID_FILE_OPEN);
    };

    messe("open", [&] { oeffne(vorlage); });
    ASSERT_EQ(p.model()->FlaecheListe->GetCount(), 100);
    ASSERT_EQ(p.model()->MuldeListe->GetCount() + p.model()->RigoleListe->GetCount(), 100);
    messe("guide", [&] { befehl(p, 19724); });
    ASSERT_NE(guide(), nullptr);
    messe("firm and project", [&] { firmaUndProjekt(); });
    messe("undeveloped balance", [&] { bilanzUnbebaut(); });
    messe("areas table", [&] {
        ASSERT_NE(zeigeImBaum(ToQString(UxString(1048u))), nullptr);
        EXPECT_EQ(tabelle().size(), 100);
    });
    // The guide turned the planning hints on: each trench that gets water from a swale would say
    // that its design is only a first one. The run asks nothing and names those trenches, summed
    // up, in its one message at its end; their rows' notes carry the hint.
    const size_t boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox).size();
    ui.QueueMessageBoxAnswer(IDOK, "Anlagen bemessen");
    messe("design all", [&] { dimensioniere(); });
    ASSERT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), boxen + 1) << "no box per trench";
    const QString meldung = ToQString(ui.CallsOf(platform::UiCall::Kind::MessageBox).back().text);
    EXPECT_TRUE(meldung.contains(u"hat 100 Anlagen bemessen"_s)) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(u"Anlagen (50): Rigole 001"_s)) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(u"… und 38 weitere"_s)) << meldung.toStdString();
    int entworfen = 0;
    for (CObjekt* o : *p.model()->BeckenListe)
        if (auto* b = dynamic_cast<CBecken*>(o); b && b->getVolumen() > 0.0) ++entworfen;
    EXPECT_EQ(entworfen, 100);
    messe("total balance", [&] { gesamtbilanz(-1); });
    messe("rtf report", [&] { rtfBericht(dir.file("gross.rtf"), {"Mulde 050", "Rigole 050", "Fl\\'e4che 100"}); });
    const std::string pdf = dir.file("gross.pdf");
    // The report's opening up to its first page on show, then its PDF, each measured alone.
    {
        auto oeffnen = std::make_unique<FortschrittsWaechter>();
        QElapsedTimer uhr;
        uhr.start();
        Erwartung druck(u"viewer2284211"_s, [&](QDialog* w) {
            QApplication::processEvents();
            messwerte.push_back({"printable report", uhr.elapsed(), oeffnen->gesehen});
            oeffnen.reset();
            messe("report as PDF", [&] {
                Erwartung datei(u"fileNameEdit"_s, [&](QDialog* f) { dateiWaehlen(f, pdf); }, "PDF file");
                klick(w->findChild<QAbstractButton*>(u"viewer2284211"_s));
            });
            klick(w->findChild<QAbstractButton*>(u"viewer2284222"_s));
        }, "printable report");
        befehl(p, 44028);
    }
    EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0u, 1000u);
    messe("gaeb", [&] {
        const auto mengen = gaeb(dir.file("gross.d81"));
        EXPECT_EQ(mengen.size(), 100u);
        EXPECT_EQ(mengen.count("050020") ? mengen.at("050020") : 0.0, 520.0);
    });
    const std::string qxd = dir.file("gross-2.qxd");
    messe("save as", [&] {
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, qxd); }, "save as");
        befehl(p, ID_FILE_SAVE_AS);
    });
    EXPECT_TRUE(fs::exists(qxd));
    const QStringList gespeichert = modellBild(p.model());
    messe("close", [&] { befehl(p, ID_FILE_NEW); });
    messe("reopen", [&] { oeffne(qxd); });
    EXPECT_EQ(modellBild(p.model()), gespeichert);
    const qint64 dauer = gesamt.elapsed();

    std::cout << "walk-200: action               ms  progress\n";
    for (const Messwert& w : messwerte) {
        std::printf("walk-200: %-20s %6lld  %s\n", w.aktion.c_str(), static_cast<long long>(w.ms), w.fortschritt ? "yes" : "-");
        if (w.ms > 1000) {
            EXPECT_TRUE(w.fortschritt) << w.aktion << " took " << w.ms << " ms without showing progress";
        }
    }
    std::printf("walk-200: total %lld ms\n", static_cast<long long>(dauer));
    std::fflush(stdout);
    EXPECT_LT(dauer, 60000);
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

bool istEingabe(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w) ||
           qobject_cast<QRadioButton*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// The controls Tab reaches from the dialog's first focus, in the order it reaches them; a line
// edit inside a combo box stands for its box.
std::vector<QWidget*> tabFolge(QDialog* w)
{
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    // A dialog that gave none of its controls the focus starts at the first of its chain.
    if (!QApplication::focusWidget() || !w->isAncestorOf(QApplication::focusWidget()))
        for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
            if (n->isVisible() && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)) {
                n->setFocus(Qt::TabFocusReason);
                break;
            }
    std::vector<QWidget*> folge;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 80 && QApplication::focusWidget(); ++i) {
        QWidget* f = QApplication::focusWidget();
        // Focus that leaves the dialog ends the walk: that is a fault of its own.
        if (!w->isAncestorOf(f)) {
            ADD_FAILURE() << "Tab left the dialog for " << f->objectName().toStdString();
            break;
        }
        if (auto* box = qobject_cast<QComboBox*>(f->parentWidget()); box && box->lineEdit() == f) f = box;
        if (i > 0 && f == start) break;
        folge.push_back(f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return folge;
}

// What is wrong with the Tab order of the dialog's visible input controls: one unreachable,
// or one reached before another that stands above it, or left of it on the same line.
QStringList tabFehler(QDialog* w)
{
    const std::vector<QWidget*> folge = tabFolge(w);
    QStringList fehler;
    auto erreicht = [&](QWidget* c) {
        if (std::find(folge.begin(), folge.end(), c) != folge.end()) return true;
        // Of radio buttons that exclude each other, Tab reaches one; the arrows the others.
        if (auto* r = qobject_cast<QRadioButton*>(c); r && r->autoExclusive())
            for (QWidget* f : folge)
                if (qobject_cast<QRadioButton*>(f) && f->parentWidget() == c->parentWidget()) return true;
        return false;
    };
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!istEingabe(c) || !c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus)) continue;
        if (qobject_cast<QComboBox*>(c->parentWidget())) continue;
        if (!erreicht(c)) fehler << u"unreachable: "_s + c->objectName();
    }
    // Controls in different groups are read group by group: the groups' places count.
    auto platz = [w](QWidget* c, QWidget* anderer) {
        auto gruppe = [w](QWidget* x) -> QWidget* {
            for (QWidget* g = x->parentWidget(); g && g != w; g = g->parentWidget())
                if (qobject_cast<QGroupBox*>(g)) return g;
            return nullptr;
        };
        QWidget* g = gruppe(c);
        QWidget* h = gruppe(anderer);
        QWidget* stelle = g && h && g != h ? g : c;
        return QRect(stelle->mapTo(w, QPoint()), stelle->size());
    };
    std::vector<QWidget*> eingaben;
    for (QWidget* c : folge)
        if (istEingabe(c)) eingaben.push_back(c);
    // The cycle goes back to the top once; any other step back is out of order.
    QStringList zurueck;
    for (std::size_t i = 0; i < eingaben.size() && eingaben.size() > 1; ++i) {
        QWidget* a = eingaben[i];
        QWidget* b = eingaben[(i + 1) % eingaben.size()];
        const QRect ra = platz(a, b), rb = platz(b, a);
        const bool darueber = rb.bottom() < ra.top();
        const bool links = rb.top() <= ra.bottom() && ra.top() <= rb.bottom() && rb.right() < ra.left();
        if (darueber || links) zurueck << u"%1 after %2"_s.arg(b->objectName(), a->objectName());
    }
    if (zurueck.size() > 1) fehler << zurueck;
    return fehler;
}

} // namespace

TEST_F(Planungsgang, TabMovesThroughEachDialogsInputsInReadingOrder)
{
    struct Fall {
        const char* dialog;
        QString merkmal;
        std::function<void()> oeffne;
        int seiten; // wizard pages, walked with "Weiter"
    };
    auto massnahme = [&](int knopf) {
        // Walking the pages asks nothing about the areas; that comes when the wizard is finished.
        return [&, knopf] {
            ui.QueueMessageBoxAnswer(IDNO, "Möchten Sie ein weiteres Bewirtschaftungsmaßnahme hinzufügen?");
            Erwartung typ(u"id24101"_s, [knopf](QDialog* w) { klick(ctrl<QAbstractButton>(w, knopf)); }, "chooser");
            klick(guideKnopf(24013));
        };
    };
    ui.QueueMessageBoxAnswer(IDNO, "Möchten Sie eine weitere Fläche hinzufügen?");
    const Fall faelle[] = {
        {"firm", u"id10005"_s, [&] { klick(guideKnopf(24010)); }, 1},
        {"project", u"id10066"_s, [&] { klick(guideKnopf(24014)); }, 1},
        {"undeveloped balance", u"id19237"_s, [&] { klick(guideKnopf(24015)); }, 2},
        {"area", u"id19589"_s, [&] { klick(guideKnopf(24011)); }, 2},
        {"swale", u"id10091"_s, massnahme(24099), 3},
        {"trench", u"id10091"_s, massnahme(24101), 3},
        {"RTF report", u"id10008"_s, [&] { befehl(p, 11712); }, 1},
        {"save", u"fileNameEdit"_s, [&] { befehl(p, ID_FILE_SAVE_AS); }, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dialog);
        QStringList fehler;
        {
            Erwartung dialog(f.merkmal, [&](QDialog* w) {
                for (int s = 0; s < f.seiten; ++s) {
                    if (s > 0) klick(ctrl<QAbstractButton>(w, kWeiter));
                    QApplication::processEvents();
                    for (const QString& e : tabFehler(w)) fehler << u"page %1: %2"_s.arg(s + 1).arg(e);
                }
                w->reject();
            }, f.dialog);
            f.oeffne();
        }
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u"\n"_s).toStdString();
    }
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

namespace {

// The report's text without what changes from run to run: the date of the day and the
// numbers of the bookmarks, which count on through the reports of a session.
std::string ohneDatum(std::string text)
{
    static const std::regex datum(R"(\d{1,2}\.\d{1,2}\.\d{4})");
    static const std::regex marke(R"(bkm\d+)");
    return std::regex_replace(std::regex_replace(text, datum, "<Datum>"), marke, "bkm");
}

std::string lies(const std::string& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The designed volume of each basin of the model, by name.
std::map<std::string, double> volumen(CTarveloObjekt* m)
{
    std::map<std::string, double> v;
    for (CObjekt* o : *m->BeckenListe)
        if (auto* b = dynamic_cast<CBecken*>(o)) v[ToQString(b->getName()).toStdString()] = b->getVolumen();
    return v;
}

} // namespace

TEST_F(Planungsgang, ADesignRainOfItsOwnABillMadeInTheTreeAndAReportThatSurvivesSaveAndOpen)
{
    // A user with the German decimal comma.
    testhilfe::Dezimal komma(',');
    // ---- A new model; firm and project through the menus ----
    befehl(p, ID_FILE_NEW);
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m, nullptr);
    QPointer<QDialog> sheet = blatt(11758, 10005);
    ASSERT_NE(sheet, nullptr) << "no sheet of the firm data";
    tippe(ctrl(sheet, 10005), u"Ingenieurbüro Süd"_s);
    blattOk(sheet);
    sheet = blatt(11759, 10066);
    ASSERT_NE(sheet, nullptr) << "no sheet of the project data";
    tippe(ctrl(sheet, 10066), u"Wohnhof Lindenweg"_s);
    blattOk(sheet);

    // ---- The design rain: a KOSTRA cell on the design-rain sheet beside the balance ----
    const double h15Vorgabe = m->pBemessungsregen->GetHoehe(0);
    sheet = blatt(ID_EDIT_REGEN, 10092);
    ASSERT_NE(sheet, nullptr) << "no sheet with the design rain";
    auto* reiter = sheet->findChild<QTabWidget*>();
    ASSERT_NE(reiter, nullptr);
    ASSERT_EQ(reiter->count(), 2);
    EXPECT_EQ(reiter->tabText(0), u"Wasserbilanz unbebaut"_s);
    EXPECT_EQ(reiter->tabText(1), u"Bemessungsregen"_s);
    tippe(ctrl(sheet, 22081), u"780"_s);
    klick(ctrl<QRadioButton>(sheet, 22111));
    tippe(ctrl(sheet, 19237), u"55"_s);
    tippe(ctrl(sheet, 19238), u"30"_s);
    tippe(ctrl(sheet, 19239), u"15"_s);
    QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(1).center());
    QApplication::processEvents();
    klick(ctrl<QRadioButton>(sheet, 10092));
    // The column first: the cell between, without data, is said and kept.
    ui.QueueMessageBoxAnswer(IDOK, "Datengebiets");
    tippe(ctrl(sheet, 10054), u"35"_s);
    tippe(ctrl(sheet, 10055), u"10"_s);
    QApplication::processEvents();
    sheet->resize(620, 560);
    foto(10, "bemessungsregen", sheet);
    blattOk(sheet);
    CBemessungsregen* regen = m->pBemessungsregen;
    EXPECT_EQ(regen->GetRegenTyp(), BR_STATISTIK);
    EXPECT_EQ(regen->GetKostraX(), 35);
    EXPECT_EQ(regen->GetKostraY(), 10);
    EXPECT_NE(regen->GetHoehe(0), h15Vorgabe);
    EXPECT_DOUBLE_EQ(regen->NBrutto, 780.0);
    // Entered through the menus, the guide's first three steps are done.
    EXPECT_EQ(p.doc()->m_iMarken[CStepByStepDialogBasis::Firma], 1);
    EXPECT_EQ(p.doc()->m_iMarken[CStepByStepDialogBasis::Projekt], 1);
    EXPECT_EQ(p.doc()->m_iMarken[CStepByStepDialogBasis::Wasserbilanz], 1);

    // ---- Two roofs and a yard through the guide; a trench, then a swale that drains into it ----
    ui.QueueMessageBoxAnswer(IDYES, "weitere Fläche");
    ui.QueueMessageBoxAnswer(IDYES, "weitere Fläche");
    ui.QueueMessageBoxAnswer(IDNO, "weitere Fläche");
    {
        Drehbuch d;
        d.dann(u"id19589"_s, flaechenAssistent(u"Dach Nord"_s, u"300"_s, u"Steildach"_s), "roof north")
            .dann(u"id19589"_s, flaechenAssistent(u"Dach Süd"_s, u"250"_s, u"Steildach"_s), "roof south")
            .dann(u"id19589"_s, flaechenAssistent(u"Hof"_s, u"120"_s, u"Plaster"_s), "yard");
        klick(guideKnopf(24011));
    }
    ASSERT_EQ(m->FlaecheListe->GetCount(), 3);
    // The trench gets its water from the swale alone.
    ui.QueueMessageBoxAnswer(IDYES, "angeschlossene Fläche ist Null");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDNO, "Bewirtschaftungsmaßnahme");
    {
        Drehbuch d;
        d.dann(u"id24101"_s, typKnopf(24101), "chooser: trench")
            .dann(u"id10091"_s, elementAssistent(u"Rigole"_s, {}, name(m->pNirvana)), "trench")
            .dann(u"id24099"_s, typKnopf(24099), "chooser: swale")
            .dann(u"id10091"_s,
                  elementAssistent(u"Mulde"_s, {u"Dach Nord"_s, u"Dach Süd"_s, u"Hof"_s}, u"Rigole"_s), "swale");
        klick(guideKnopf(24013));
    }
    auto* mulde = dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("Mulde")));
    auto* rigole = dynamic_cast<CRigole*>(m->BeckenListe->find(UxString("Rigole")));
    ASSERT_NE(mulde, nullptr);
    ASSERT_NE(rigole, nullptr);
    EXPECT_EQ(ToQString(mulde->getNameZiel()), u"Rigole"_s);
    // The table shows the swale's inflow as soon as its wizard is done.
    ASSERT_NE(zeigeImBaum(u"Mulden"_s), nullptr);
    const QStringList mulden = tabelle();
    ASSERT_EQ(mulden.size(), 1);
    std::cout << "swale row: " << mulden.first().toStdString() << "\n";
    CListCtrlEx& liste = p.list()->GetListCtrl();
    int zulauf = -1;
    for (int c = 0; c < liste.GetColumnCount(); ++c)
        if (ToQString(liste.GetColumnText(c)).startsWith(u"Zufluss"_s)) zulauf = c;
    ASSERT_GE(zulauf, 0);
    EXPECT_GT(ToQString(liste.GetItemText(0, zulauf)).trimmed().replace(u',', u'.').toDouble(), 100.0);
    // The table's choice names its table whole.
    for (QComboBox* c : p.window()->findChildren<QComboBox*>()) {
        if (c->isVisible() && c->currentText().startsWith(u"Wasserbilanz im"_s)) {
            EXPECT_GT(c->width(), c->fontMetrics().horizontalAdvance(c->currentText()) + 20) << "choice cut";
        }
    }

    // ---- Every element designed: from the rain chosen, not the preset one ----
    // The trench, fed by the swale's overflow alone, lets out 10 l/(s·ha) of the areas behind
    // the swale through its throttle: its design runs through without a box.
    EXPECT_NEAR(rigole->getDrosselAbfluss(), 0.01 * rigole->getFlaecheZulauf(), 1e-12);
    EXPECT_GT(rigole->getFlaecheZulauf(), 0.0);
    dimensioniere();
    const std::map<std::string, double> entwurf = volumen(m);
    EXPECT_GT(entwurf.at("Mulde"), 0.0);
    EXPECT_GT(entwurf.at("Rigole"), 0.0);
    foto(11, "kostra-entwurf");

    // ---- The bill built in the tree: a title, an item and a shaft, edited on their pages ----
    ui.QueueMessageBoxAnswer(IDNO, "Massenermittlung neu berechnet");
    ASSERT_NE(zeigeImBaum(u"Massenermittlung"_s), nullptr);
    {
        Erwartung titel(u"id24065"_s, [](QDialog* w) {
            tippe(ctrl(w, 10058), u"Erdarbeiten"_s);
            klick(ctrl<QAbstractButton>(w, kFertig));
        }, "new title");
        QTest::keyClick(&p.tree()->GetTreeCtrl(), Qt::Key_Insert);
    }
    ASSERT_NE(zeigeImBaum(u"Erdarbeiten"_s), nullptr);
    {
        Erwartung posten(u"id24055"_s, [](QDialog* w) {
            assistent(w, {[](QDialog* w) {
                              tippe(ctrl(w, 10058), u"Mulde ausheben"_s);
                              auto* einheit = ctrl<QComboBox>(w, 24035);
                              ASSERT_NE(einheit, nullptr);
                              einheit->setCurrentIndex(einheit->findText(u"[m³]"_s));
                              tippe(ctrl(w, 24055), u"12,5"_s);
                          },
                          [](QDialog* w) { tippe(ctrl(w, 24051), u"Boden der Mulde ausheben und laden."_s); }});
        }, "new item");
        befehl(p, ID_MASSEN_NEU_POSITION);
    }
    {
        Erwartung schacht(u"id24030"_s, [](QDialog* w) {
            assistent(w, {[](QDialog* w) { tippe(ctrl(w, 24055), u"2"_s); },
                          [](QDialog* w) {
                              auto* typ = ctrl<QComboBox>(w, 24030);
                              ASSERT_NE(typ, nullptr);
                              typ->setCurrentIndex(typ->findText(u"DN 1000"_s));
                          },
                          nullptr});
        }, "new shaft");
        befehl(p, ID_MASSEN_NEU_SCHACHT);
    }
    std::vector<CMassenTextTitel*> lv;
    for (CObjekt* o : *m->MassenTextListe) lv.push_back(dynamic_cast<CMassenTextTitel*>(o));
    ASSERT_EQ(lv.size(), 3u);
    EXPECT_EQ(ToQString(lv[0]->getName()), u"Erdarbeiten"_s);
    EXPECT_EQ(lv[0]->GetPos(), -1);
    auto* posten = dynamic_cast<CMassenTextAllg*>(lv[1]);
    auto* schacht = dynamic_cast<CMassenTextSchacht*>(lv[2]);
    ASSERT_NE(posten, nullptr);
    ASSERT_NE(schacht, nullptr);
    EXPECT_EQ(ToQString(posten->getName()), u"Mulde ausheben"_s);
    EXPECT_EQ(ToQString(posten->strEinheit), u"[m³]"_s);
    EXPECT_DOUBLE_EQ(posten->fGewaehlt, 12.5);
    EXPECT_EQ(ToQString(posten->strLangtext), u"Boden der Mulde ausheben und laden."_s);
    EXPECT_EQ(schacht->GetTitel(), 1);
    EXPECT_EQ(schacht->GetPos(), 2);
    EXPECT_DOUBLE_EQ(schacht->fGewaehlt, 2.0);
    EXPECT_EQ(ToQString(schacht->strAuswahl4), u"DN 1000"_s);
    // The item's quantity changed on its page in the element sheet.
    {
        QTreeWidgetItem* knoten = zeigeImBaum(u"Mulde ausheben"_s);
        ASSERT_NE(knoten, nullptr);
        CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
        QTest::mouseDClick(baum.viewport(), Qt::LeftButton, {}, baum.visualItemRect(knoten).center());
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        QPointer<QDialog> blatt = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible() && ctrl<QLineEdit>(d, 24055) &&
                                                     ctrl<QLineEdit>(d, 24055)->isVisible())
                blatt = d;
        ASSERT_NE(blatt, nullptr) << "no sheet of the item";
        tippe(ctrl(blatt, 24055), u"14,75"_s);
        blattOk(blatt);
    }
    EXPECT_DOUBLE_EQ(posten->fGewaehlt, 14.75);
    p.tree()->GetTreeCtrl().expandAll();
    const QStringList baum = baumTexte(&p.tree()->GetTreeCtrl());
    const qsizetype gruppe = baum.indexOf(u"Massenermittlung"_s);
    ASSERT_GE(gruppe, 0);
    EXPECT_EQ(baum.mid(gruppe, 4),
              (QStringList{u"Massenermittlung"_s, u"Erdarbeiten"_s, u"Mulde ausheben"_s, ToQString(schacht->getName())}));
    foto(12, "massenermittlung-im-baum");

    // ---- The bill as GAEB and as CSV: the records made ----
    const auto mengen = gaeb(dir.file("lindenweg.d81"));
    EXPECT_EQ(mengen, (std::map<std::string, double>{{"010001", 14.75}, {"010002", 2.0}}));
    const std::string lvCsv = dir.file("lindenweg_LV.csv");
    {
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, lvCsv); }, "bill CSV");
        befehl(p, ID_DATEI_EXPORT_LV_CSV);
    }
    const std::string csv = lies(lvCsv);
    EXPECT_NE(csv.find("CMassenTextTitel;1;Erdarbeiten;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("CMassenTextAllg;1,1;Mulde ausheben;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("CMassenTextSchacht;1,2;"), std::string::npos) << csv;

    // ---- The report names the rain used; saved, closed, opened: the same report ----
    const std::string vorher = dir.file("vorher.rtf");
    rtfBericht(vorher, {"Mulde", "Rigole", "Dach Nord", "Rasterfeld Spalte 35, Zeile 10"});
    const std::string qxd = dir.file("lindenweg.qxd");
    {
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) {
            // The proposal is the model's name, without the marker of a changed model.
            EXPECT_EQ(w->findChild<QLineEdit*>(u"fileNameEdit"_s)->text(), u"Unbekannt.qxd"_s);
            dateiWaehlen(w, qxd);
        }, "save as");
        befehl(p, ID_FILE_SAVE_AS);
    }
    neuUndWiederOeffnen(p, qxd);
    if (HasFatalFailure()) return;
    m = p.model();
    EXPECT_EQ(volumen(m), entwurf);
    const std::string nachher = dir.file("nachher.rtf");
    rtfBericht(nachher, {"Mulde", "Rigole", "Dach Nord", "Rasterfeld Spalte 35, Zeile 10"});
    EXPECT_EQ(ohneDatum(lies(nachher)), ohneDatum(lies(vorher)));

    // ---- The same model with the preset rain gives other designs ----
    {
        CPelvarDoc vergleich;
        ASSERT_TRUE(vergleich.OnOpenDocument(qxd.c_str()));
        CTarveloObjekt* v = vergleich.GetTarveloObjekt();
        v->bPlanungshinweise = 0;
        CBemessungsregen vorgabe;
        CBemessungsregen* r = v->pBemessungsregen;
        r->SetRegenTyp(vorgabe.GetRegenTyp());
        r->SetKostraZelle(vorgabe.GetKostraX(), vorgabe.GetKostraY());
        r->SetTStuetz(vorgabe.GetTStuetz());
        for (int i = 0; i < BR_ANZ_HOEHEN; ++i) r->SetHoehe(i, vorgabe.GetHoehe(i));
        v->Vordimensionierung(nullptr, 0, 0);
        const std::map<std::string, double> preset = volumen(v);
        std::cout << "swale " << entwurf.at("Mulde") << " m3 from cell (35, 10), " << preset.at("Mulde")
                  << " m3 from the preset rain\n";
        EXPECT_GT(std::abs(preset.at("Mulde") - entwurf.at("Mulde")), 0.1);
    }
    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) std::cout << "box: " << c.text.str() << "\n";
    EXPECT_TRUE(ui.Failures().empty());
}


namespace {

// The design values of every facility: sizes, required and held volume, governing rain and
// emptying time, as the design table has them.
std::map<std::string, std::vector<double>> entwurfswerte(CTarveloObjekt* m)
{
    std::map<std::string, std::vector<double>> w;
    for (const SBemessungsZeile& b : Bemessungstabelle(m)) {
        const CBecken::SGroesse& g = b.groesse;
        w[ToQString(b.sName).toStdString()] = {g.fLaenge, g.fBreite, g.fTiefe,  g.fFlaeche,   b.fVolumenErf,
                                               b.fVolumen, b.fDauer,  b.fEntleerung, b.fAu};
    }
    return w;
}

// Equal within the tolerance; a dimension the facility lacks on both sides.
void gleicheEntwuerfe(const std::map<std::string, std::vector<double>>& a,
                      const std::map<std::string, std::vector<double>>& b, double toleranz, const char* wozu)
{
    ASSERT_EQ(a.size(), b.size()) << wozu;
    for (const auto& [name, werte] : a) {
        ASSERT_TRUE(b.count(name)) << wozu << ": " << name;
        const std::vector<double>& andere = b.at(name);
        for (std::size_t i = 0; i < werte.size(); ++i) {
            if (std::isnan(werte[i]) || std::isnan(andere[i])) {
                EXPECT_EQ(std::isnan(werte[i]), std::isnan(andere[i])) << wozu << ": " << name << " value " << i;
                continue;
            }
            EXPECT_NEAR(werte[i], andere[i], toleranz) << wozu << ": " << name << " value " << i;
        }
    }
}

} // namespace

TEST_F(Planungsgang, ADesignSignedInTheWindowAreasThroughACisternSwaleAndTrenchAGreenRoofToAShaft)
{
    // The program writes a decimal point; the user types the German way as well.
    testhilfe::Dezimal punkt('.');
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(guide(), nullptr);
    firmaUndProjekt();
    bilanzUnbebaut();

    // ---- A roof to the cistern, a yard to the swale ----
    ui.QueueMessageBoxAnswer(IDYES, "weitere Fläche");
    ui.QueueMessageBoxAnswer(IDNO, "weitere Fläche");
    {
        Drehbuch d;
        d.dann(u"id19589"_s, flaechenAssistent(u"Dach"_s, u"140"_s, u"Steildach"_s), "roof")
            .dann(u"id19589"_s, flaechenAssistent(u"Hof"_s, u"60"_s, u"Plaster"_s), "yard");
        klick(guideKnopf(24011));
    }
    ASSERT_EQ(m->FlaecheListe->GetCount(), 2);

    // ---- Downstream first: the trench, the swale into it, the cistern into the swale; the
    // shaft, the green roof into it ----
    auto gruendach = [](QDialog* w) {
        assistent(w, {[](QDialog* w) {
                          tippe(ctrl(w, 10058), u"Gründach Garage"_s);
                          klick(ctrl<QRadioButton>(w, 19601));
                          tippe(ctrl(w, 19532), u"30"_s);
                      },
                      nullptr,
                      [](QDialog* w) { EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(w, 10091), u"Schacht"_s)); }});
    };
    ui.QueueMessageBoxAnswer(IDYES, "angeschlossene Fläche ist Null");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDYES, "angeschlossene Fläche ist Null");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDNO, "Bewirtschaftungsmaßnahme");
    {
        Drehbuch d;
        d.dann(u"id24101"_s, typKnopf(24101), "chooser: trench")
            .dann(u"id10091"_s, elementAssistent(u"Rigole"_s, {}, name(m->pNirvana)), "trench")
            .dann(u"id24099"_s, typKnopf(24099), "chooser: swale")
            .dann(u"id10091"_s, elementAssistent(u"Mulde"_s, {u"Hof"_s}, u"Rigole"_s), "swale")
            .dann(u"id24096"_s, typKnopf(24096), "chooser: cistern")
            .dann(u"id10091"_s, elementAssistent(u"Zisterne"_s, {u"Dach"_s}, u"Mulde"_s), "cistern")
            .dann(u"id24098"_s, typKnopf(24098), "chooser: shaft")
            .dann(u"id10091"_s, elementAssistent(u"Schacht"_s, {}, name(m->pNirvana)), "shaft")
            .dann(u"id24103"_s, typKnopf(24103), "chooser: green roof")
            .dann(u"id10091"_s, gruendach, "green roof");
        klick(guideKnopf(24013));
    }
    auto* rigole = dynamic_cast<CRigole*>(m->BeckenListe->find(UxString("Rigole")));
    auto* mulde = dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("Mulde")));
    auto* zisterne = dynamic_cast<CBrauchwasserSpeicher*>(m->BeckenListe->find(UxString("Zisterne")));
    auto* schacht = dynamic_cast<CSchachtVersickerung*>(m->BeckenListe->find(UxString("Schacht")));
    auto* dach = dynamic_cast<CGruendach*>(m->BeckenListe->find(UxString("Gr\xfcndach Garage")));
    ASSERT_TRUE(rigole && mulde && zisterne && schacht && dach);
    EXPECT_EQ(ToQString(zisterne->getNameZiel()), u"Mulde"_s);
    EXPECT_EQ(ToQString(mulde->getNameZiel()), u"Rigole"_s);
    EXPECT_EQ(ToQString(dach->getNameZiel()), u"Schacht"_s);
    EXPECT_NEAR(dach->fFlaecheWB, 0.003, 1e-12);
    if (HasFatalFailure()) return;

    // ---- The swale's soil: kf typed with a decimal comma on its seepage page ----
    {
        QPointer<QDialog> sheet = elementBlatt(u"Mulde"_s);
        ASSERT_NE(sheet, nullptr) << "no sheet of the swale";
        sheet->resize(760, 600);
        ASSERT_NE(zeigeSeite(sheet, 19590), nullptr) << "no seepage page in the swale's sheet";
        tippe(ctrl(sheet, 19540), u"5,0E-05"_s);
        foto(20, "host6-mulde-boden", sheet);
        blattOk(sheet);
    }
    EXPECT_DOUBLE_EQ(mulde->getKfWert(), 5e-5);

    // ---- Every facility designed from its own design page: its length (the shaft's depth)
    // adapted, then OK ----
    {
        QPointer<QDialog> sheet = elementBlatt(u"Zisterne"_s);
        ASSERT_NE(sheet, nullptr) << "no sheet of the cistern";
        sheet->resize(760, 600);
        ASSERT_NE(zeigeSeite(sheet, 19530), nullptr) << "no use page in the cistern's sheet";
        // Four people; no garden watered from it.
        tippe(ctrl(sheet, 19530), u"4"_s);
        tippe(ctrl(sheet, 19502), u"0"_s);
        blattOk(sheet);
    }
    struct Entwurf {
        const char* element;
        const char* foto;
        // The check of its design that fails, which the design page shows when it designs on
        // showing and again on adapting; none for a design that passes.
        QString warnung;
    };
    // The trench stays on the soil a new trench has; its throttle lets out 10 l/(s·ha) of
    // the areas behind the cistern and the swale, and its design passes.
    int nr = 21;
    for (const Entwurf& e : {Entwurf{"Zisterne", "host6-zisterne-dimensionierung", {}},
                             Entwurf{"Mulde", "host6-mulde-dimensionierung", {}},
                             Entwurf{"Rigole", "host6-rigole-dimensionierung", {}},
                             Entwurf{"Schacht", "host6-schacht-dimensionierung", {}}}) {
        QPointer<QDialog> sheet = elementBlatt(QString::fromLatin1(e.element));
        ASSERT_NE(sheet, nullptr) << "no sheet of " << e.element;
        sheet->resize(760, 600);
        auto warnung = [&e](QDialog* w) {
            auto* text = w->findChild<QLabel*>(u"id10099"_s);
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->text().simplified().contains(e.warnung))
                << text->text().toStdString();
            klick(ctrl<QAbstractButton>(w, 1));
        };
        std::optional<Erwartung> beimZeigen, beimAnpassen;
        if (!e.warnung.isEmpty()) {
            beimZeigen.emplace(u"id10099"_s, warnung, "the design's check on showing");
            beimAnpassen.emplace(u"id10099"_s, warnung, "the design's check on adapting", &*beimZeigen);
        }
        ASSERT_NE(zeigeSeite(sheet, 19504), nullptr) << "no design page in the sheet of " << e.element;
        QApplication::processEvents();
        klick(ctrl<QAbstractButton>(sheet, 19504));
        QApplication::processEvents();
        foto(nr++, e.foto, sheet);
        // The trench and the shaft take no area directly, but the roofs behind the swale and
        // the green roof reach them: closing their sheets asks nothing.
        blattOk(sheet);
        EXPECT_EQ(ui.PendingAnswers(), 0) << e.element;
    }
    // The other pages of a sheet show the design: the trench's results, the swale's geometry.
    {
        QPointer<QDialog> sheet = elementBlatt(u"Rigole"_s);
        ASSERT_NE(sheet, nullptr);
        sheet->resize(760, 600);
        ASSERT_NE(zeigeSeite(sheet, 19566), nullptr) << "no results page in the trench's sheet";
        EXPECT_NEAR(ctrl<QLineEdit>(sheet, 19566)->text().trimmed().toDouble(), rigole->fDauerMass, 0.05);
        // Its specific values relate to the 185 m² its design counted (through the swale).
        EXPECT_NEAR(ctrl<QLineEdit>(sheet, 19579)->text().trimmed().toDouble(), rigole->fVolumenBem / 0.0185, 0.01);
        EXPECT_NEAR(ctrl<QLineEdit>(sheet, 19578)->text().trimmed().toDouble(), rigole->fGrundflaeche / 0.0185 * 0.01, 0.05);
        foto(nr++, "host6-rigole-ergebnisse", sheet);
        ASSERT_NE(zeigeSeite(sheet, 19544), nullptr);
        EXPECT_NEAR(ctrl<QLineEdit>(sheet, 19544)->text().trimmed().toDouble(), rigole->fLaenge, 0.005);
        foto(nr++, "host6-rigole-geometrie", sheet);
        klick(ctrl<QAbstractButton>(sheet, 10068));
        platform::DispatchPostedMessages();
        QApplication::processEvents();
    }
    for (CBecken* b : std::initializer_list<CBecken*>{zisterne, mulde, rigole, schacht})
        EXPECT_EQ(b->IstZuKlein(), 0) << b->getName().str();
    const auto seitenEntwurf = entwurfswerte(m);
    for (const auto& [n, w] : seitenEntwurf)
        std::cout << "page design " << n << ": L " << w[0] << " V " << w[5] << " Verf " << w[4] << " Au " << w[8] << "\n";

    // ---- The design table in the window: every facility with its design ----
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr) << "no design table in the tree";
    QStringList zeilen = tabelle();
    ASSERT_EQ(zeilen.size(), m->BeckenListe->GetCount());
    for (const QString& z : zeilen) std::cout << "design row: " << z.toStdString() << "\n";
    for (const SBemessungsZeile& b : Bemessungstabelle(m)) {
        QStringList texte;
        for (const CString& t : CPelvarListView::BemessungsTexte(b)) texte << ToQString(t);
        EXPECT_TRUE(zeilen.contains(texte.join(u" | "_s))) << texte.join(u" | "_s).toStdString();
    }
    foto(nr++, "bemessungstabelle");

    // ---- "Alle Elemente anpassen" twice: the same design as the pages made, both times ----
    dimensioniere();
    const auto erster = entwurfswerte(m);
    // The designs round to hundredths.
    gleicheEntwuerfe(seitenEntwurf, erster, 0.005, "designed on the pages, then by the run");
    dimensioniere();
    gleicheEntwuerfe(erster, entwurfswerte(m), 0.0, "the second run");
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr);
    EXPECT_EQ(tabelle().join(u"\n"_s).toStdString(), zeilen.join(u"\n"_s).toStdString()) << "the table shows the same design";

    // ---- The trench shortened on its geometry page and designed without adapting: marked ----
    {
        QPointer<QDialog> sheet = elementBlatt(u"Rigole"_s);
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(zeigeSeite(sheet, 19544), nullptr);
        tippe(ctrl(sheet, 19544), u"1,5"_s);
        blattOk(sheet);
    }
    EXPECT_DOUBLE_EQ(rigole->fLaenge, 1.5);
    {
        Erwartung vordim(u"id10081"_s, [](QDialog* w) {
            klick(ctrl<QRadioButton>(w, 10071));
            klick(ctrl<QAbstractButton>(w, 10081));
            klick(ctrl<QAbstractButton>(w, 10009));
        }, "design without adapting");
        befehl(p, 19715);
    }
    EXPECT_EQ(rigole->IstZuKlein(), 1);
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr);
    zeilen = tabelle();
    bool markiert = false;
    for (const QString& z : zeilen) {
        const QStringList zellen = z.split(u" | "_s);
        if (zellen.value(0) != u"Rigole"_s) continue;
        markiert = zellen.value(1).contains(u'*') && zellen.last().contains(u"kleiner, als die Bemessung verlangt"_s);
    }
    EXPECT_TRUE(markiert) << zeilen.join(u"\n"_s).toStdString();
    // A failed check of a design stands beside its facility with the check's own text.
    for (const SBemessungsZeile& b : Bemessungstabelle(m))
        for (const UxString& h : b.hinweise) {
            QString text = ToQString(h);
            text.replace(u"\n\n"_s, u" "_s).replace(u'\n', u' ');
            bool steht = false;
            for (const QString& z : zeilen)
                if (z.startsWith(ToQString(b.sName) + u" | "_s) && z.contains(u"!"_s) && z.contains(text.trimmed())) steht = true;
            EXPECT_TRUE(steht) << text.toStdString();
        }
    foto(nr++, "bemessungstabelle-zu-klein");

    // ---- Saved, closed and opened: the same targets, designs and balance ----
    const QStringList gespeichert = planBild(m);
    ASSERT_GE(gespeichert.size(), 8);
    const std::string qxd = dir.file("entwurf.qxd");
    {
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, qxd); }, "save as");
        befehl(p, ID_FILE_SAVE_AS);
    }
    neuUndWiederOeffnen(p, qxd);
    if (HasFatalFailure()) return;
    m = p.model();
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr);
    EXPECT_EQ(tabelle(), zeilen) << "the design table after opening";
    const QStringList geoeffnet = planBild(m);
    for (const QString& z : gespeichert)
        if (!geoeffnet.contains(z)) std::cout << "lost: " << z.toStdString() << "\n";
    EXPECT_EQ(geoeffnet, gespeichert);
    gesamtbilanz(-1);

    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) std::cout << "box: " << c.text.str() << "\n";
    EXPECT_TRUE(ui.Failures().empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(Planungsgang, TheDesignTableMarksTheFailingAndTheUnthrottledFacilitiesWithTheirReasons)
{
    // The terraced houses' plot: two roofs to a cistern overflowing into a trench, two roofs
    // to a swale-trench element throttled into a retention basin, the drive to an area
    // infiltration in soil of kf 2e-5 m/s, a yard to a basin whose throttle was typed as 0.
    CTarveloObjekt* m = p.model();
    auto neu = [&](CAbfluss* e, const UxString& ziel) {
        e->Neu();
        e->setNameZiel(ziel);
        return e;
    };
    const UxString auslass = m->pNirvana->getName();
    auto* rigole = dynamic_cast<CRigole*>(neu(new CRigole(m, "Rigole"), auslass));
    auto* zisterne = dynamic_cast<CBrauchwasserSpeicher*>(neu(new CBrauchwasserSpeicher(m, "Zisterne"), "Rigole"));
    auto* rhb = dynamic_cast<CRHB*>(neu(new CRHB(m, "RHB"), auslass));
    auto* mr = dynamic_cast<CMuldenRigolenElement*>(neu(new CMuldenRigolenElement(m, "MRE"), auslass));
    mr->setNameZielDrossel("RHB");
    mr->bHinweisVernetzt = 0;
    auto* flv = dynamic_cast<CFlaechenVersickerung*>(neu(new CFlaechenVersickerung(m, "Zufahrt FLV"), auslass));
    auto* rhbHof = dynamic_cast<CRHB*>(neu(new CRHB(m, "RHB Hof"), auslass));
    rhbHof->GEBDROSAUT = 0;
    rhbHof->MaxQdr = rhbHof->MinQdr = 0.0;
    ASSERT_TRUE(rigole && zisterne && rhb && mr && flv && rhbHof);
    // Two people's toilets and washing: a demand the roofs' yield meets.
    CEntnahme& entnahme = *zisterne->GetEntnahme();
    entnahme.bAuto = 0;
    entnahme.fEntnahmeHaushalt = 100.0;
    entnahme.fEntnahmeGarten = 0.0;
    for (CSickerBecken* s : std::initializer_list<CSickerBecken*>{rigole, mr, flv}) s->fKfWert = 2e-5;
    struct Flaeche {
        const char* name;
        double m2;
        const char* ziel;
    };
    for (const Flaeche& f : {Flaeche{"Dach 1", 62.0, "Zisterne"}, Flaeche{"Dach 2", 62.0, "Zisterne"},
                             Flaeche{"Dach 3", 62.0, "MRE"}, Flaeche{"Dach 4", 62.0, "MRE"},
                             Flaeche{"Zufahrt", 220.0, "Zufahrt FLV"}, Flaeche{"Hof", 300.0, "RHB Hof"}}) {
        auto* a = new CMRFlaeche(m, f.name);
        a->Neu();
        a->setNameABP("Steildach");
        a->setFlaeche(f.m2 * 1e-4);
        a->setNameZiel(f.ziel);
    }
    m->InitBestand();
    m->BerechnenWB();
    p.doc()->UpdateAllViews(nullptr);
    // One message at the run's end: the basin without an outflow keeps its size, and the run
    // says why, beside the area infiltration's reason.
    const size_t boxen = ui.CallsOf(UiCall::Kind::MessageBox).size();
    ui.QueueMessageBoxAnswer(IDOK, "Die Sickerleistung von Element Zufahrt FLV ist nicht ausreichend");
    m->Vordimensionierung(nullptr, 0, 0);
    m->BerechnenWB();
    ASSERT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), boxen + 1);
    EXPECT_NE(ui.CallsOf(UiCall::Kind::MessageBox).back().text.Find("Element RHB Hof hat keinen Abfluss"), -1)
        << ui.CallsOf(UiCall::Kind::MessageBox).back().text.str();

    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr) << "no design table in the tree";
    const QStringList zeilen = tabelle();
    for (const QString& z : zeilen) std::cout << "design row: " << z.toStdString() << "\n";
    auto zeile = [&](const QString& name) {
        for (const QString& z : zeilen)
            if (z.startsWith(name + u" | "_s)) return z.split(u" | "_s);
        ADD_FAILURE() << "no row " << name.toStdString();
        return QStringList();
    };
    // Name, mark, ..., note.
    const QStringList flvZeile = zeile(u"Zufahrt FLV"_s);
    EXPECT_EQ(flvZeile.value(1), u"!"_s);
    EXPECT_TRUE(flvZeile.last().contains(u"Die Sickerleistung von Element Zufahrt FLV ist nicht ausreichend um den Bemessungsregen zu versickern."_s))
        << flvZeile.last().toStdString();
    const QStringList hofZeile = zeile(u"RHB Hof"_s);
    EXPECT_EQ(hofZeile.value(1), u"! #"_s) << "its design rests on presets besides";
    EXPECT_TRUE(hofZeile.last().contains(u"Element RHB Hof hat keinen Abfluss"_s)) << hofZeile.last().toStdString();
    // The trench behind the cistern and the basin behind the element's throttle let out what
    // reaches them: no mark; the trench counts the cistern's roofs.
    for (const QString& n : {u"Rigole"_s, u"RHB"_s, u"MRE"_s})
        EXPECT_FALSE(zeile(n).value(1).contains(u'!')) << n.toStdString() << ": " << zeile(n).last().toStdString();
    EXPECT_NEAR(zeile(u"Rigole"_s).value(2).replace(u',', u'.').toDouble(), 124.0, 1e-9);
    EXPECT_GT(rhb->MaxQdr, 0.0);
    // The cistern's note says what its design rests on.
    EXPECT_TRUE(zeile(u"Zisterne"_s).last().contains(u"Bemessungsgrundlage der Zisterne: RW-Ertrag"_s))
        << zeile(u"Zisterne"_s).last().toStdString();
    foto(40, "bemessungstabelle-marken");

    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) std::cout << "box: " << c.text.str() << "\n";
    EXPECT_TRUE(ui.Failures().empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

namespace {

// Every warning window of a design (the checks it fails) answered OK as it shows, its text kept.
class Warnungen : public QObject {
public:
    Warnungen()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* text = w && w->isVisible() ? w->findChild<QLabel*>(u"id10099"_s) : nullptr;
            if (!text) return;
            texte << text->text().simplified();
            w->accept();
        });
        timer_.start();
    }
    QStringList texte;

private:
    QTimer timer_;
};

// A number as the window shows it, with either decimal character.
double zahl(const QString& text) { return text.trimmed().replace(u',', u'.').toDouble(); }

QString programmAusgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(Planungsgang, FourTerracedHousesDesignedMarkedPrintedAndOpenedAgainAsTyped)
{
    // A German user: decimal commas everywhere.
    testhilfe::Dezimal komma(',');
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(guide(), nullptr);
    firmaUndProjekt();

    // ---- The project's whole title and a remark, on its sheet ----
    const QString titel = u"Reihenhauszeile Kassel, Am Lindenhof 2–8: Bewirtschaftung des Niederschlagswassers"_s;
    const QString anmerkung = u"Baugrund: kf = 2,0·10^-5 m/s laut Gutachten; die Gärten entwässern oberflächig."_s;
    {
        QPointer<QDialog> sheet = blatt(11759, 10066);
        ASSERT_NE(sheet, nullptr) << "no sheet of the project data";
        tippe(ctrl(sheet, 10066), titel);
        tippe(ctrl(sheet, 10046), anmerkung);
        blattOk(sheet);
    }
    EXPECT_EQ(ToQString(m->pProjektdaten->sProjekt), titel);
    EXPECT_EQ(ToQString(m->pProjektdaten->sAnmerkungen), anmerkung);

    // ---- The undeveloped site: 720 mm as 430 / 230 / 60 mm ----
    {
        Erwartung bilanz(u"id19237"_s, [&](QDialog* w) {
            assistent(w, {[](QDialog* w) {
                              tippe(ctrl(w, 22081), u"720"_s);
                              klick(ctrl<QRadioButton>(w, 22110)); // depths in mm
                              tippe(ctrl(w, 19242), u"430"_s);
                              tippe(ctrl(w, 19244), u"230"_s);
                              tippe(ctrl(w, 19245), u"60"_s);
                          },
                          nullptr});
        }, "undeveloped balance");
        klick(guideKnopf(24015));
    }
    ASSERT_NE(m->pBemessungsregen, nullptr);
    EXPECT_DOUBLE_EQ(m->pBemessungsregen->NBrutto, 720.0);

    // ---- Four roofs, the drive and footpaths, the gardens ----
    const QStringList daecher{u"Dach Haus 1"_s, u"Dach Haus 2"_s, u"Dach Haus 3"_s, u"Dach Haus 4"_s};
    for (int i = 0; i < 5; ++i) ui.QueueMessageBoxAnswer(IDYES, "weitere Fläche");
    ui.QueueMessageBoxAnswer(IDNO, "weitere Fläche");
    {
        Drehbuch d;
        for (const QString& dach : daecher) d.dann(u"id19589"_s, flaechenAssistent(dach, u"62"_s, u"Steildach"_s), "roof");
        d.dann(u"id19589"_s, flaechenAssistent(u"Zufahrt und Wege"_s, u"220"_s, u"Plaster"_s), "drive")
            .dann(u"id19589"_s, flaechenAssistent(u"Gärten"_s, u"600"_s, u"unbebaute Fläche"_s), "gardens");
        klick(guideKnopf(24011));
    }
    ASSERT_EQ(m->FlaecheListe->GetCount(), 6);
    if (HasFatalFailure()) return;

    // ---- Downstream first: the trench, the cistern above it; the basin, the swale-trench
    // element above it; the area infiltration under the drive ----
    const QString auslass = name(m->pNirvana);
    // The area infiltration's first page holds its own area beside its name.
    auto flaechenVersickerung = [&](QDialog* w) {
        klick(ctrl<QRadioButton>(w, 19601));
        tippe(ctrl(w, 19532), u"220"_s);
        elementAssistent(u"Flächenversickerung Zufahrt"_s, {u"Zufahrt und Wege"_s}, auslass)(w);
    };
    ui.QueueMessageBoxAnswer(IDYES, "angeschlossene Fläche ist Null");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDYES, "angeschlossene Fläche ist Null");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDNO, "Bewirtschaftungsmaßnahme");
    {
        Drehbuch d;
        d.dann(u"id24101"_s, typKnopf(24101), "chooser: trench")
            .dann(u"id10091"_s, elementAssistent(u"Rigole"_s, {}, auslass), "trench")
            .dann(u"id24096"_s, typKnopf(24096), "chooser: cistern")
            .dann(u"id10091"_s, elementAssistent(u"Zisterne"_s, {daecher[0], daecher[1]}, u"Rigole"_s), "cistern")
            .dann(u"id24107"_s, typKnopf(24107), "chooser: basin")
            .dann(u"id10091"_s, elementAssistent(u"RHB"_s, {}, auslass), "basin")
            .dann(u"id24100"_s, typKnopf(24100), "chooser: swale-trench element")
            .dann(u"id10091"_s, elementAssistent(u"Mulden-Rigole"_s, {daecher[2], daecher[3]}, u"RHB"_s), "swale-trench")
            .dann(u"id24097"_s, typKnopf(24097), "chooser: area infiltration")
            .dann(u"id10091"_s, flaechenVersickerung, "area infiltration");
        klick(guideKnopf(24013));
    }
    auto* rigole = dynamic_cast<CRigole*>(m->BeckenListe->find(UxString("Rigole")));
    auto* zisterne = dynamic_cast<CBrauchwasserSpeicher*>(m->BeckenListe->find(UxString("Zisterne")));
    auto* rhb = dynamic_cast<CRHB*>(m->BeckenListe->find(UxString("RHB")));
    auto* mre = dynamic_cast<CMuldenRigolenElement*>(m->BeckenListe->find(UxString("Mulden-Rigole")));
    auto* fv = dynamic_cast<CFlaechenVersickerung*>(m->BeckenListe->find(UxString("Fl\xe4" "chenversickerung Zufahrt")));
    ASSERT_TRUE(rigole && zisterne && rhb && mre && fv);
    EXPECT_EQ(ToQString(zisterne->getNameZiel()), u"Rigole"_s);
    EXPECT_EQ(ToQString(mre->getNameZiel()), u"RHB"_s);
    auto* gaerten = dynamic_cast<CMRFlaeche*>(m->FlaecheListe->find(UxString("G\xe4rten")));
    ASSERT_NE(gaerten, nullptr);
    EXPECT_EQ(ToQString(gaerten->getNameZiel()), auslass) << "the gardens drain to the outlet";
    EXPECT_NEAR(fv->getFlaeche(), 0.022, 1e-9);
    if (HasFatalFailure()) return;

    // ---- The site's kf on every seepage page, n = 0.2 on every design page ----
    Warnungen warnungen;
    int nr = 40;
    struct Eingabe {
        int id;
        QString text;
    };
    auto fuelleBlatt = [&](const QString& element, const std::vector<Eingabe>& eingaben) -> QDialog* {
        QPointer<QDialog> sheet = elementBlatt(element);
        if (!sheet) return nullptr;
        for (const Eingabe& e : eingaben) {
            EXPECT_NE(zeigeSeite(sheet, e.id), nullptr) << element.toStdString() << ": no page with " << e.id;
            tippe(ctrl(sheet, e.id), e.text);
        }
        return sheet;
    };
    const QString kf = u"2,0E-05"_s, n = u"0,2"_s;
    // A sheet closed with OK; what closing asks ("Möchten Sie die Eingabe trotzdem beenden?")
    // is answered "Ja", and its questions are given back.
    auto schliesse = [&](QPointer<QDialog> sheet) {
        QStringList fragen;
        ScopedFakeUi antworten;
        antworten.SetMainWindow(p.frame());
        for (int i = 0; i < 3; ++i) antworten.QueueMessageBoxAnswer(IDYES);
        blattOk(sheet);
        for (const UiCall& c : antworten.CallsOf(UiCall::Kind::MessageBox)) fragen << ToQString(c.text).simplified();
        return fragen;
    };
    // The cistern serves the toilets of the two houses on its roofs; no garden is watered from it.
    {
        QPointer<QDialog> sheet = fuelleBlatt(u"Zisterne"_s, {{19530, u"6"_s}, {19502, u"0"_s}});
        ASSERT_NE(sheet, nullptr) << "no sheet of the cistern";
        blattOk(sheet);
    }
    // The trench gets its water from the cistern's overflow alone: closing its sheet must not
    // say that no area reaches it.
    {
        QPointer<QDialog> sheet = fuelleBlatt(u"Rigole"_s, {{19540, kf}, {19548, n}});
        ASSERT_NE(sheet, nullptr) << "no sheet of the trench";
        foto(nr++, "kassel-rigole", sheet);
        const QStringList fragen = schliesse(sheet);
        std::cout << "closing the trench's sheet: " << fragen.join(u" / "_s).toStdString() << "\n";
        EXPECT_FALSE(fragen.join(u" "_s).contains(u"angeschlossene Fläche ist Null"_s)) << "the trench has the cistern's roofs";
    }
    // The area infiltration's design page designs on showing: its seepage cannot take the rain.
    ui.QueueMessageBoxAnswer(IDOK, "Die Sickerleistung von Element Fl\xe4" "chenversickerung Zufahrt ist nicht ausreichend");
    {
        QPointer<QDialog> sheet = fuelleBlatt(u"Flächenversickerung Zufahrt"_s, {{19540, kf}, {19533, u"10"_s}, {19548, n}});
        ASSERT_NE(sheet, nullptr) << "no sheet of the area infiltration";
        foto(nr++, "kassel-flaechenversickerung", sheet);
        blattOk(sheet);
    }
    EXPECT_DOUBLE_EQ(fv->getKfWert(), 2e-5);

    // The swale-trench element: its swale adapted with one press of "Anpassen".
    double mulde = 0.0;
    {
        QPointer<QDialog> sheet = fuelleBlatt(u"Mulden-Rigole"_s, {{19541, kf}, {19542, kf}, {19549, n}, {19550, n}});
        ASSERT_NE(sheet, nullptr) << "no sheet of the swale-trench element";
        klick(ctrl<QRadioButton>(sheet, 19561));
        klick(ctrl<QRadioButton>(sheet, 10074));
        const double vorher = zahl(ctrl<QLineEdit>(sheet, 19617)->text());
        klick(ctrl<QAbstractButton>(sheet, 19504));
        QApplication::processEvents();
        mulde = zahl(ctrl<QLineEdit>(sheet, 19617)->text());
        std::cout << "swale adapted once: " << vorher << " -> " << mulde << " m, required "
                  << ctrl<QLineEdit>(sheet, 19618)->text().toStdString() << " m\n";
        EXPECT_NEAR(zahl(ctrl<QLineEdit>(sheet, 19618)->text()), mulde, 0.005) << "adapted once, the swale is as required";
        foto(nr++, "kassel-mulden-rigole", sheet);
        std::cout << "closing the swale-trench element's sheet: " << schliesse(sheet).join(u" / "_s).toStdString() << "\n";
    }
    EXPECT_NEAR(mre->GetMulde()->fLaenge, mulde, 0.005);
    EXPECT_DOUBLE_EQ(rigole->getKfWert(), 2e-5);

    // ---- "Alle Systemelemente neu dimensionieren": the run names the failing design ----
    ui.QueueMessageBoxAnswer(IDOK, "Die Sickerleistung von Element Fl\xe4" "chenversickerung Zufahrt ist nicht ausreichend");
    dimensioniere();
    for (const QString& w : warnungen.texte) std::cout << "warning: " << w.toStdString() << "\n";
    EXPECT_NEAR(mre->GetMulde()->fLaenge, mulde, 0.005) << "one press of Anpassen gives the run's swale";

    // ---- The design table: the failing and the unthrottled facilities marked with reasons ----
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr) << "no design table in the tree";
    const QStringList zeilen = tabelle();
    for (const QString& z : zeilen) std::cout << "design row: " << z.toStdString() << "\n";
    auto zeile = [&](const QString& element) {
        for (const QString& z : zeilen)
            if (z.startsWith(element + u" | "_s)) return z;
        return QString();
    };
    const QString fvZeile = zeile(u"Flächenversickerung Zufahrt"_s);
    EXPECT_TRUE(fvZeile.contains(u'!') && fvZeile.contains(u"Sickerleistung"_s)) << fvZeile.toStdString();
    std::cout << "basin throttle " << rhb->MaxQdr * 1000.0 << " l/s\n";
    EXPECT_GT(rhb->MaxQdr, 0.0) << "the basin's automatic throttle comes from the area its design counts";
    for (const SBemessungsZeile& b : Bemessungstabelle(m))
        if (b.pBecken == rhb && b.fAu > 0.0 && rhb->MaxQdr <= 0.0) {
            EXPECT_TRUE(zeile(u"RHB"_s).contains(u'!')) << "water reaches the basin and none leaves it";
        }
    // The trench behind the cistern: the 124 m² of the roofs above it in its design.
    for (const SBemessungsZeile& b : Bemessungstabelle(m))
        if (b.pBecken == rigole) {
            EXPECT_NEAR(b.fAu, 124.0, 0.05);
        }
    foto(nr++, "kassel-bemessungstabelle");

    // ---- The trench's water-balance tables show the same area ----
    ASSERT_NE(zeigeImBaum(ToQString(UxString(1132u))), nullptr) << "no group of trenches";
    for (const QString& art : {u"Wasserbilanz im [m³]"_s, u"Wasserbilanz im [mm]"_s}) {
        QComboBox* wahl = nullptr;
        for (QComboBox* c : p.window()->findChildren<QComboBox*>())
            if (c->isVisible() && c->findText(art) >= 0) wahl = c;
        ASSERT_NE(wahl, nullptr) << art.toStdString();
        wahl->setCurrentIndex(wahl->findText(art));
        emit wahl->activated(wahl->currentIndex());
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        CListCtrlEx& liste = p.list()->GetListCtrl();
        int ages = -1;
        QStringList spalten;
        for (int c = 0; c < liste.GetColumnCount(); ++c) {
            spalten << ToQString(liste.GetColumnText(c));
            if (spalten.last().startsWith(u"Ages"_s) && !spalten.last().contains(u"direkt"_s)) ages = c;
        }
        ASSERT_GE(ages, 0) << art.toStdString() << ": " << spalten.join(u" | "_s).toStdString();
        for (const QString& z : tabelle()) std::cout << art.toStdString() << ": " << z.toStdString() << "\n";
        ASSERT_GE(liste.GetItemCount(), 1);
        EXPECT_NEAR(zahl(ToQString(liste.GetItemText(0, ages))), 124.0, 0.05) << art.toStdString();
    }

    // ---- The print report as PDF: the rain, each facility's inputs and marks, the title ----
    const std::string pdf = dir.file("kassel.pdf");
    {
        Erwartung druck(u"viewer2284211"_s, [&](QDialog* w) {
            {
                Erwartung datei(u"fileNameEdit"_s, [&](QDialog* f) { dateiWaehlen(f, pdf); }, "PDF file");
                klick(w->findChild<QAbstractButton*>(u"viewer2284211"_s));
            }
            klick(w->findChild<QAbstractButton*>(u"viewer2284222"_s));
        }, "printable report");
        befehl(p, 44028);
    }
    ASSERT_TRUE(fs::exists(pdf));
    const QString bericht = programmAusgabe(u"pdftotext"_s, {u"-layout"_s, QString::fromStdString(pdf), u"-"_s});
    const QString fliesstext = QString(bericht).simplified();
    EXPECT_TRUE(fliesstext.contains(titel)) << "the title whole";
    EXPECT_TRUE(bericht.contains(u"Bemessungsregen"_s));
    for (const char* e : {"Rigole", "Zisterne", "RHB", "Mulden-Rigole", "Fl\xe4" "chenversickerung Zufahrt"})
        EXPECT_TRUE(bericht.contains(ToQString(UxString(e)))) << e;
    EXPECT_TRUE(bericht.contains(u"Sickerleistung"_s)) << "the area infiltration's reason";
    // The site's kf for the trench, both parts of the swale-trench element and the area
    // infiltration, written as a power of ten or with an exponent.
    static const QRegularExpression kfText(u"2,0\\s*(·\\s*10\\s*[-⁻−]\\s*[5⁵]|E-0?5)"_s);
    EXPECT_GE(bericht.count(kfText), 4) << "the site's kf for each seepage";
    fs::copy_file(pdf, fs::path(KALVENA_BUILD_DIR) / "walk-kassel-bericht.pdf", fs::copy_options::overwrite_existing);
    const QString seiten = QStringLiteral(KALVENA_BUILD_DIR "/screenshots/walk-kassel-bericht");
    QDir().mkpath(QStringLiteral(KALVENA_BUILD_DIR "/screenshots"));
    programmAusgabe(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, QString::fromStdString(pdf), seiten});
    EXPECT_FALSE(QImage(seiten + u"-1.png"_s).isNull()) << "no image of the report's first page";

    // ---- Saved, "Neu", opened again: what was typed, and every balance closed ----
    const std::string qxd = dir.file("kassel.qxd");
    {
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, qxd); }, "save as");
        befehl(p, ID_FILE_SAVE_AS);
    }
    neuUndWiederOeffnen(p, qxd);
    if (HasFatalFailure()) return;
    m = p.model();
    EXPECT_EQ(ToQString(m->pProjektdaten->sProjekt), titel);
    EXPECT_EQ(ToQString(m->pProjektdaten->sAnmerkungen), anmerkung);
    CBemessungsregen* regen = m->pBemessungsregen;
    EXPECT_EQ(regen->NBrutto, 720.0);
    EXPECT_NEAR(regen->NBrutto * regen->ProzVerd * 0.01, 430.0, 1e-9);
    EXPECT_NEAR(regen->NBrutto * regen->ProzVers * 0.01, 230.0, 1e-9);
    EXPECT_NEAR(regen->NBrutto * regen->ProzQab * 0.01, 60.0, 1e-9);
    CWasserBilanz* wb = m->pWasserBilanz;
    ASSERT_NE(wb, nullptr);
    m->BerechnenWB();
    wb->BerechneWBPelvar();
    double verdunstung = 0.0, versickerung = 0.0;
    for (CObjekt* o : *m->AbflussListe) {
        auto* a = dynamic_cast<CAbfluss*>(o);
        const int typ = a ? a->isTypeOf() : 0;
        if (!a || typ == TYP_NIRVANA || typ == TYP_GRUNDWASSER) continue;
        const double q = a->getQzuWB();
        const double verd = q * a->getProzVerd() * 0.01, vers = q * a->getProzVers() * 0.01;
        std::cout << "balance " << a->getName().str() << ": in " << q << " evaporated " << verd << " infiltrated " << vers
                  << " passed on " << q * a->getProzQab() * 0.01 << " m3/a\n";
        EXPECT_NEAR(verd + vers + q * a->getProzQab() * 0.01, q, 0.05) << a->getName().str() << " closes";
        verdunstung += verd;
        versickerung += vers;
    }
    EXPECT_NEAR(wb->VerdDezSys, verdunstung, 0.05);
    EXPECT_NEAR(wb->VersObfl, versickerung, 0.05);
    EXPECT_NEAR(wb->AblaufSys, m->pNirvana->getQzuWB(), 0.05) << "the site's runoff is what reaches the outlet";
    gesamtbilanz(-1);

    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) std::cout << "box: " << c.text.str() << "\n";
    EXPECT_TRUE(ui.Failures().empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(Planungsgang, AYardInHannoverItsPresetsMarkedItsFilterBasinDesignedAndBothShaftsEndingAlike)
{
    // A German user: decimal commas everywhere.
    testhilfe::Dezimal komma(',');
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(guide(), nullptr);
    firmaUndProjekt();
    {
        QDialog* sheet = blatt(11759, 10066);
        ASSERT_NE(sheet, nullptr) << "no sheet of the project data";
        tippe(ctrl(sheet, 10066), u"Gewerbehof Hannover: Halle, Bürogebäude und Hof"_s);
        blattOk(sheet);
    }
    bilanzUnbebaut();

    // ---- The hall roof, the office roof's two halves, the yard ----
    for (int i = 0; i < 3; ++i) ui.QueueMessageBoxAnswer(IDYES, "weitere Fläche");
    ui.QueueMessageBoxAnswer(IDNO, "weitere Fläche");
    {
        Drehbuch d;
        d.dann(u"id19589"_s, flaechenAssistent(u"Hallendach"_s, u"1800"_s, u"Flachdach"_s), "hall roof")
            .dann(u"id19589"_s, flaechenAssistent(u"Bürodach Ost"_s, u"150"_s, u"Steildach"_s), "office roof east")
            .dann(u"id19589"_s, flaechenAssistent(u"Bürodach West"_s, u"150"_s, u"Steildach"_s), "office roof west")
            .dann(u"id19589"_s, flaechenAssistent(u"Hof"_s, u"1200"_s, u"Asphalt, fugenloser Beton"_s), "yard");
        klick(guideKnopf(24011));
    }
    ASSERT_EQ(m->FlaecheListe->GetCount(), 4);
    if (HasFatalFailure()) return;

    // ---- Downstream first: the basin, the filter basin into it, the two shafts, the pervious
    // pavers as an area infiltration of their own 400 m² ----
    const QString auslass = name(m->pNirvana);
    auto pflaster = [&](QDialog* w) {
        klick(ctrl<QRadioButton>(w, 19601));
        tippe(ctrl(w, 19532), u"400"_s);
        elementAssistent(u"Stellplätze"_s, {}, auslass)(w);
    };
    for (int i = 0; i < 4; ++i) ui.QueueMessageBoxAnswer(IDYES, "Bewirtschaftungsmaßnahme");
    ui.QueueMessageBoxAnswer(IDNO, "Bewirtschaftungsmaßnahme");
    {
        Drehbuch d;
        d.dann(u"id24107"_s, typKnopf(24107), "chooser: basin")
            .dann(u"id10091"_s, elementAssistent(u"RHB"_s, {u"Hallendach"_s}, auslass), "basin")
            .dann(u"id24106"_s, typKnopf(24106), "chooser: soil filter basin")
            .dann(u"id10091"_s, elementAssistent(u"Bodenfilterbecken Hof"_s, {u"Hof"_s}, u"RHB"_s), "soil filter basin")
            .dann(u"id24098"_s, typKnopf(24098), "chooser: shaft 1")
            .dann(u"id10091"_s, elementAssistent(u"Schacht 1"_s, {u"Bürodach Ost"_s}, auslass), "shaft 1")
            .dann(u"id24098"_s, typKnopf(24098), "chooser: shaft 2")
            .dann(u"id10091"_s, elementAssistent(u"Schacht 2"_s, {u"Bürodach West"_s}, auslass), "shaft 2")
            .dann(u"id24097"_s, typKnopf(24097), "chooser: area infiltration")
            .dann(u"id10091"_s, pflaster, "area infiltration");
        klick(guideKnopf(24013));
    }
    auto* rhb = dynamic_cast<CRHB*>(m->BeckenListe->find(UxString("RHB")));
    auto* filter = dynamic_cast<CBodenfilterbecken*>(m->BeckenListe->find(UxString("Bodenfilterbecken Hof")));
    auto* schacht1 = dynamic_cast<CSchachtVersickerung*>(m->BeckenListe->find(UxString("Schacht 1")));
    auto* schacht2 = dynamic_cast<CSchachtVersickerung*>(m->BeckenListe->find(UxString("Schacht 2")));
    auto* fv = dynamic_cast<CFlaechenVersickerung*>(m->BeckenListe->find(UxString("Stellpl\xe4tze")));
    ASSERT_TRUE(rhb && filter && schacht1 && schacht2 && fv);
    EXPECT_EQ(ToQString(filter->getNameZiel()), u"RHB"_s);
    EXPECT_NEAR(fv->fBeckenFlaeche, 0.04, 1e-9);
    if (HasFatalFailure()) return;

    // ---- The sheets of the basin and the filter basin: no page sets their design ----
    int nr = 60;
    for (const QString& n : {u"RHB"_s, u"Bodenfilterbecken Hof"_s}) {
        QDialog* sheet = elementBlatt(n);
        ASSERT_NE(sheet, nullptr) << "no sheet of " << n.toStdString();
        QStringList reiter;
        auto* tabs = sheet->findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i) reiter << tabs->tabText(i);
        std::cout << n.toStdString() << ": pages " << reiter.join(u" | "_s).toStdString() << "\n";
        EXPECT_EQ(reiter, (QStringList{u"Bezeichnung"_s, u"Flächen"_s, u"Verknüpfung"_s, u"Wasserbilanz"_s}));
        foto(nr++, n == u"RHB"_s ? "hannover-rhb-blatt" : "hannover-bodenfilter-blatt", sheet);
        klick(ctrl<QAbstractButton>(sheet, 10068));
        platform::DispatchPostedMessages();
        QApplication::processEvents();
    }

    // ---- The site's kf on the seepage pages; shaft 1 adapted on its design page ----
    Warnungen warnungen;
    const QString kf = u"5,0E-06"_s;
    auto boden = [&](const QString& element) {
        QDialog* sheet = elementBlatt(element);
        if (!sheet) return sheet;
        EXPECT_NE(zeigeSeite(sheet, 19540), nullptr) << element.toStdString() << ": no seepage page";
        tippe(ctrl(sheet, 19540), kf);
        return sheet;
    };
    // The design page designs on showing and again on "Anpassen": its check fails each time.
    auto entleerung = [&](const char* schacht) {
        for (int i = 0; i < 2; ++i)
            ui.QueueMessageBoxAnswer(IDOK, std::string("Entleerungszeit f\xfcr Element ") + schacht + " ist gr\xf6\xdf" "er als 24 h");
    };
    entleerung("Schacht 1");
    {
        QDialog* sheet = boden(u"Schacht 1"_s);
        ASSERT_NE(sheet, nullptr);
        sheet->resize(760, 600);
        ASSERT_NE(zeigeSeite(sheet, 19504), nullptr) << "no design page in the shaft's sheet";
        QApplication::processEvents();
        klick(ctrl<QAbstractButton>(sheet, 19504));
        QApplication::processEvents();
        foto(nr++, "hannover-schacht1-angepasst", sheet);
        blattOk(sheet);
    }
    const double tiefeSeite = schacht1->fTiefe;
    std::cout << "shaft 1 adapted on its page: " << tiefeSeite << " m\n";
    EXPECT_GT(tiefeSeite, 1.0);
    for (const QString& n : {u"Schacht 2"_s, u"Stellplätze"_s}) {
        QDialog* sheet = boden(n);
        ASSERT_NE(sheet, nullptr) << n.toStdString();
        blattOk(sheet);
    }
    for (CSickerBecken* s : std::initializer_list<CSickerBecken*>{schacht1, schacht2, fv})
        EXPECT_DOUBLE_EQ(s->getKfWert(), 5e-6) << s->getName().str();
    EXPECT_DOUBLE_EQ(schacht2->fTiefe, 1.0);

    // ---- "Alle Systemelemente neu dimensionieren": every element, the depth ----
    const double unterVorher = filter->fTiefe;
    warnungen.texte.clear();
    // Both shafts empty in more than a day and the pavers cannot take the rain: each says so in
    // the run's one message at its end, answered OK.
    auto dimensioniereTiefe = [&] {
        const size_t boxen = ui.CallsOf(UiCall::Kind::MessageBox).size();
        ui.QueueMessageBoxAnswer(IDOK, "Entleerungszeit f\xfcr Element Schacht 1");
        Erwartung vordim(u"id10081"_s, [](QDialog* w) {
            klick(ctrl<QAbstractButton>(w, 10070));
            klick(ctrl<QAbstractButton>(w, 10075));
            klick(ctrl<QAbstractButton>(w, 10081));
            auto* fortschritt = ctrl<QProgressBar>(w, 10065);
            ASSERT_NE(fortschritt, nullptr);
            EXPECT_EQ(fortschritt->value(), fortschritt->maximum());
            klick(ctrl<QAbstractButton>(w, 10009));
        }, "pre-dimensioning by depth");
        befehl(p, 19715);
        ASSERT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), boxen + 1);
        const CString meldung = ui.CallsOf(UiCall::Kind::MessageBox).back().text;
        for (const char* text : {"Entleerungszeit f\xfcr Element Schacht 2", "Die Sickerleistung von Element Stellpl\xe4tze"})
            EXPECT_NE(meldung.Find(text), -1) << meldung.str();
    };
    dimensioniereTiefe();
    QStringList meldungen = warnungen.texte;
    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) meldungen << ToQString(c.text).simplified();
    for (const QString& t : meldungen) std::cout << "shown: " << t.toStdString() << "\n";
    for (const QString& t : meldungen) {
        // What the run says of the filter basin names its parts as the user knows them.
        EXPECT_FALSE(t.contains(u"Kein Speicherraum"_s) || t.contains(u"Rigolenkörper"_s) || t.contains(u"_MULDE"_s))
            << t.toStdString();
    }
    EXPECT_TRUE(std::any_of(meldungen.begin(), meldungen.end(), [](const QString& t) {
        return t.contains(u"Entleerungszeit für Element Schacht 2"_s) && t.contains(u"Schacht 2 wurde nicht angepasst"_s);
    })) << "the run says it leaves shaft 2 as it is";

    // The filter basin: designed without a failure, its parts of sound size.
    CMulde* raum = filter->GetMulde();
    std::cout << "filter basin: retention space " << raum->fLaenge << " x " << raum->fBreite << " x " << raum->fTiefe
              << " m, storage under the filter " << filter->fLaenge << " x " << filter->fBreite << " x " << filter->fTiefe
              << " m (before " << unterVorher << " m)\n";
    EXPECT_GT(raum->fTiefe, 0.0);
    EXPECT_GT(raum->getVolumen(), 0.0);
    EXPECT_GE(filter->fTiefe, filter->fDNAussen + 0.2 - 1e-9) << "the drain pipe in its gravel";
    EXPECT_GT(filter->CRigoleBasis::getVolumen(), 0.0);
    EXPECT_EQ(filter->IstZuKlein(), 0);
    // Shaft 1 keeps what its page gave it; shaft 2, whose design fails its check, is left.
    EXPECT_NEAR(schacht1->fTiefe, tiefeSeite, 1e-9);
    EXPECT_DOUBLE_EQ(schacht2->fTiefe, 1.0);

    // ---- The design table: the presets named and marked, shaft 2 says why it is small ----
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr) << "no design table in the tree";
    QStringList zeilen = tabelle();
    for (const QString& z : zeilen) std::cout << "design row: " << z.toStdString() << "\n";
    auto zeile = [&](const QString& name) {
        for (const QString& z : zeilen)
            if (z.startsWith(name + u" | "_s)) return z.split(u" | "_s);
        ADD_FAILURE() << "no row " << name.toStdString();
        return QStringList();
    };
    const QStringList rhbZeile = zeile(u"RHB"_s);
    EXPECT_TRUE(rhbZeile.value(1).contains(u'#')) << rhbZeile.value(1).toStdString();
    for (const QString& wert : {u"# Vorgabewerte von RHB, in diesem Programm nicht einstellbar: Bemessung nach DWA-A 117"_s,
                                u"Regenhäufigkeit n = 1,00 1/a (T = 1 a)"_s, u"Zuschlagsfaktor fZ = 1,20"_s,
                                u"Fließzeit 15 min"_s, u"Drosselabfluss 3,00 l/s"_s, u"Einzugsfläche 3000,0 m²"_s})
        EXPECT_TRUE(rhbZeile.last().contains(wert)) << wert.toStdString() << " in " << rhbZeile.last().toStdString();
    const QStringList filterZeile = zeile(u"Bodenfilterbecken Hof"_s);
    EXPECT_EQ(filterZeile.value(1), u"#"_s) << "designed, not too small, on presets: " << filterZeile.last().toStdString();
    for (const QString& wert : {u"# Vorgabewerte von Bodenfilterbecken Hof, in diesem Programm nicht einstellbar: Retentionsraum"_s,
                                u"kf des Bodenfilters 1,0E-05 m/s"_s, u"Speicher unter dem Filter"_s,
                                u"Dränrohr DN 200"_s, u"Drosselabfluss"_s})
        EXPECT_TRUE(filterZeile.last().contains(wert)) << wert.toStdString() << " in " << filterZeile.last().toStdString();
    const QStringList schacht2Zeile = zeile(u"Schacht 2"_s);
    EXPECT_EQ(schacht2Zeile.value(1), u"* !"_s);
    EXPECT_TRUE(schacht2Zeile.last().contains(
        u"„Alle Systemelemente neu dimensionieren“ passt Schacht 2 nicht an, solange die Bemessung diese Prüfung nicht besteht"_s))
        << schacht2Zeile.last().toStdString();
    for (const QString& n : {u"Schacht 1"_s, u"Schacht 2"_s, u"Stellplätze"_s})
        EXPECT_FALSE(zeile(n).value(1).contains(u'#')) << n.toStdString() << ": its inputs stand on its pages";
    foto(nr++, "hannover-bemessungstabelle");
    // The notes stand right of the figures: the table scrolled to them.
    QScrollBar* quer = p.list()->GetListCtrl().horizontalScrollBar();
    quer->setValue(quer->maximum());
    foto(nr++, "hannover-bemessungstabelle-hinweise");
    quer->setValue(0);

    // ---- The print report as PDF: the rows with their presets, marks and notes ----
    const std::string pdf = dir.file("hannover.pdf");
    {
        Erwartung druck(u"viewer2284211"_s, [&](QDialog* w) {
            {
                Erwartung datei(u"fileNameEdit"_s, [&](QDialog* f) { dateiWaehlen(f, pdf); }, "PDF file");
                klick(w->findChild<QAbstractButton*>(u"viewer2284211"_s));
            }
            klick(w->findChild<QAbstractButton*>(u"viewer2284222"_s));
        }, "printable report");
        befehl(p, 44028);
    }
    ASSERT_TRUE(fs::exists(pdf));
    // The PDF's font joins "fi" and "fl" into one glyph.
    const QString bericht = programmAusgabe(u"pdftotext"_s, {QString::fromStdString(pdf), u"-"_s})
                                .replace(u"\uFB01"_s, u"fi"_s)
                                .replace(u"\uFB02"_s, u"fl"_s)
                                .replace(u"\uFB03"_s, u"ffi"_s)
                                .simplified();
    // Marked in the inputs' table and the design values' table, the legend says what "#" is.
    EXPECT_GE(bericht.count(u"RHB #"_s), 2) << bericht.toStdString();
    EXPECT_GE(bericht.count(u"Bodenfilterbecken Hof #"_s), 2);
    EXPECT_TRUE(bericht.contains(u"# bemessen mit Vorgabewerten des Elements, die in diesem Programm nicht einstellbar sind"_s));
    // The notes name each preset; a line break may fall anywhere between two words.
    QString ohneUmbruch = bericht;
    ohneUmbruch.remove(u'-');
    for (const QString& wert : {u"Vorgabewerte von RHB, in diesem Programm nicht einstellbar"_s,
                                u"Vorgabewerte von Bodenfilterbecken Hof, in diesem Programm nicht einstellbar"_s,
                                u"Regenhäufigkeit n = 1,00 1/a (T = 1 a)"_s, u"Fließzeit 15 min"_s,
                                u"Drosselabfluss 3,00 l/s"_s, u"Speicher unter dem Filter"_s, u"passt Schacht 2 nicht an"_s}) {
        QString w = wert;
        EXPECT_TRUE(ohneUmbruch.contains(w.remove(u'-'))) << wert.toStdString();
    }
    fs::copy_file(pdf, fs::path(KALVENA_BUILD_DIR) / "walk-hannover-bericht.pdf", fs::copy_options::overwrite_existing);
    const QString seiten = QStringLiteral(KALVENA_BUILD_DIR "/screenshots/walk-hannover-bericht");
    QDir().mkpath(QStringLiteral(KALVENA_BUILD_DIR "/screenshots"));
    programmAusgabe(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, QString::fromStdString(pdf), seiten});
    EXPECT_FALSE(QImage(seiten + u"-1.png"_s).isNull()) << "no image of the report's first page";

    // ---- Shaft 2 as its note says: "Anpassen" on its page; it ends as shaft 1 did ----
    entleerung("Schacht 2");
    {
        QDialog* sheet = elementBlatt(u"Schacht 2"_s);
        ASSERT_NE(sheet, nullptr);
        sheet->resize(760, 600);
        ASSERT_NE(zeigeSeite(sheet, 19504), nullptr);
        QApplication::processEvents();
        klick(ctrl<QAbstractButton>(sheet, 19504));
        QApplication::processEvents();
        blattOk(sheet);
    }
    EXPECT_NEAR(schacht2->fTiefe, tiefeSeite, 1e-9) << "the same inputs, the same depth";
    dimensioniereTiefe();
    EXPECT_NEAR(schacht1->fTiefe, tiefeSeite, 1e-9);
    EXPECT_NEAR(schacht2->fTiefe, tiefeSeite, 1e-9) << "the run keeps what the page adapted";
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr);
    zeilen = tabelle();
    // Sizes, volumes, rain, emptying time, and the note but for the name it gives.
    QStringList zwei = zeile(u"Schacht 2"_s), eins = zeile(u"Schacht 1"_s);
    zwei.last().replace(u"Schacht 2"_s, u"Schacht 1"_s);
    EXPECT_EQ(zwei.mid(1).join(u" | "_s).toStdString(), eins.mid(1).join(u" | "_s).toStdString()) << "both shafts end alike";
    EXPECT_FALSE(zeile(u"Schacht 2"_s).value(1).contains(u'*'));

    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) std::cout << "box: " << c.text.str() << "\n";
    EXPECT_TRUE(ui.Failures().empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

namespace {

// Every box of a walk answered as a user who goes on does (Yes, OK), but the questions given
// answers of their own, in turn; a question whose answers are used up is answered No. Every
// text is kept.
class Antworten : public platform::FakeUiServices {
public:
    void antworte(const char* teil, std::vector<int> folge) { eigene_[teil] = std::deque<int>(folge.begin(), folge.end()); }
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        texte << ToQString(r.text).simplified();
        for (auto& [teil, folge] : eigene_)
            if (r.text.str().find(teil) != std::string::npos) {
                if (folge.empty()) return IDNO;
                const int a = folge.front();
                folge.pop_front();
                return a;
            }
        switch (r.style & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
        }
    }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& r) override
    {
        texte << ToQString(r.text).simplified();
        return {IDOK, false};
    }
    QStringList texte;

private:
    std::map<std::string, std::deque<int>> eigene_;
};

// A key as the window system delivers it: to the window that has the keyboard (an open list
// holds it), through the program's event filters and shortcuts.
void TasteVomFenstersystem(Qt::Key taste)
{
    QWindow* ziel = QGuiApplication::focusWindow();
    if (QWidget* liste = QApplication::activePopupWidget()) ziel = liste->windowHandle();
    if (!ziel) return;
    QTest::keyClick(ziel, taste);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
}

struct Masse {
    double laenge = 0.0, breite = 0.0, tiefe = 0.0;
    bool operator==(const Masse&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Masse& m)
{
    return o << m.laenge << " x " << m.breite << " x " << m.tiefe;
}

// A facility's dimensions and those of its parts, by name ("MRE 2", "MRE 2: Mulde").
std::map<std::string, Masse> masse(CTarveloObjekt* m)
{
    std::map<std::string, Masse> r;
    for (CObjekt* o : *m->BeckenListe) {
        auto* b = dynamic_cast<CBecken*>(o);
        if (!b) continue;
        r[b->getName().str()] = {b->fLaenge, b->fBreite, b->fTiefe};
        if (auto* mr = dynamic_cast<CMRBasisElement*>(o); mr && mr->GetMulde()) {
            CMulde* mu = mr->GetMulde();
            r[b->getName().str() + ": Mulde"] = {mu->fLaenge, mu->fBreite, mu->fTiefe};
        }
    }
    return r;
}

} // namespace

// The housing estate of the sixth trial: twelve pitched roofs of 120 m², six into cisterns
// for watering the gardens whose overflow goes to a swale, six into a second swale; a street
// of 2,400 m² into a chain of three swale-trench elements, each throttled into the next; 3,000
// m² of green. The design rain by Reinhold is chosen on a new model's sheet before the balance.
class Wohngebiet : public Planungsgang {
protected:
    void SetUp() override
    {
        Planungsgang::SetUp();
        antworten.SetMainWindow(p.frame());
    }

    // What the walk saw on its way, for the cases to judge.
    struct Gesehen {
        bool neuOhneFrage = false;     // OK on a new model's untouched balance: no box
        bool neuZu = false;            // and the sheet closed
        bool regenOhneFrage = false;   // Reinhold chosen before the balance: no box
        bool regenZu = false;
        int ortsBreite = 0;            // the guide's town list: its entries' width
        int ortsText = 0;              // and the widest town's name
        QString asAredWieder;          // the swale's As/Ared typed 17, as its page shows it again
        QString asAredNachNein;        // 15 typed on it, the other swale chosen with "Nein"
        double asAredGaerten = 0.0, asAredDaecher = 0.0;
    } gesehen;

    CBemessungsregen* regen() const { return p.model()->pBemessungsregen; }

    // The walk up to the designs: the design rain first, firm and project, the balance, the
    // areas and the measures through the guide, each swale's As/Ared on its design page.
    void baue()
    {
        CTarveloObjekt* m = p.model();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(guide(), nullptr);
        int nr = 80;

        // ---- A new model's "Wasserbilanz unbebaut": OK without a change ----
        {
            QPointer<QDialog> sheet = blatt(ID_EDIT_REGEN, 19237);
            ASSERT_NE(sheet, nullptr) << "no sheet of the undeveloped balance";
            foto(nr++, "wohngebiet-bilanz-neu", sheet);
            const auto vorher = antworten.texte.size();
            blattOk(sheet);
            gesehen.neuOhneFrage = antworten.texte.size() == vorher;
            gesehen.neuZu = !sheet || !sheet->isVisible();
            if (sheet && sheet->isVisible()) klick(ctrl<QAbstractButton>(sheet, 10068));
            platform::DispatchPostedMessages();
            QApplication::processEvents();
        }
        // ---- The design rain by Reinhold, a place of its own with r15,1 = 100, before the balance ----
        {
            QPointer<QDialog> sheet = blatt(ID_EDIT_REGEN, 19237);
            ASSERT_NE(sheet, nullptr);
            ASSERT_NE(zeigeSeite(sheet, 10094), nullptr) << "no design rain page beside the balance";
            klick(ctrl<QRadioButton>(sheet, 10094));
            auto* orte = ctrl<QComboBox>(sheet, 10006);
            ASSERT_TRUE(orte && orte->lineEdit());
            tippe(orte->lineEdit(), u"Kassel, Baugebiet Nord"_s);
            tippe(ctrl(sheet, 10077), u"100"_s);
            foto(nr++, "wohngebiet-bemessungsregen", sheet);
            const auto vorher = antworten.texte.size();
            blattOk(sheet);
            gesehen.regenOhneFrage = antworten.texte.size() == vorher;
            gesehen.regenZu = !sheet || !sheet->isVisible();
            if (sheet && sheet->isVisible()) klick(ctrl<QAbstractButton>(sheet, 10068));
            platform::DispatchPostedMessages();
            QApplication::processEvents();
        }

        firmaUndProjekt();

        // ---- The guide's balance: 700 mm, 60 / 35 / 5 %; the design rain page beside it ----
        {
            Erwartung bilanz(u"id19237"_s, [&](QDialog* w) {
                assistent(w, {[](QDialog* w) {
                                  tippe(ctrl(w, 22081), u"700"_s);
                                  klick(ctrl<QRadioButton>(w, 22111));
                                  tippe(ctrl(w, 19237), u"60"_s);
                                  tippe(ctrl(w, 19238), u"35"_s);
                                  tippe(ctrl(w, 19239), u"5"_s);
                              },
                              [&](QDialog* w) {
                                  // The town list opened, its field as narrow as the page's
                                  // layout may make it in a small window: each town's name whole.
                                  auto* orte = ctrl<QComboBox>(w, 10006);
                                  ASSERT_NE(orte, nullptr);
                                  w->resize(w->minimumSizeHint());
                                  QApplication::processEvents();
                                  foto(nr++, "wohngebiet-guide-bemessungsregen", w);
                                  // A layout narrows a field to its own minimum width where it
                                  // has one, else to its minimum size hint.
                                  const int breit = orte->width();
                                  orte->setFixedWidth(orte->minimumWidth() > 0 ? orte->minimumWidth()
                                                                               : orte->minimumSizeHint().width());
                                  QApplication::processEvents();
                                  orte->setFocus(Qt::MouseFocusReason);
                                  orte->showPopup();
                                  QApplication::processEvents();
                                  QAbstractItemView* liste = orte->view();
                                  const QFontMetrics fm(liste->font());
                                  for (int i = 0; i < orte->count(); ++i) {
                                      gesehen.ortsText = std::max(gesehen.ortsText, fm.horizontalAdvance(orte->itemText(i)));
                                      const int breite = liste->visualRect(orte->model()->index(i, 0)).width();
                                      gesehen.ortsBreite = i == 0 ? breite : std::min(gesehen.ortsBreite, breite);
                                  }
                                  if (QWidget* popup = QApplication::activePopupWidget()) {
                                      const QString datei = QStringLiteral(KALVENA_BUILD_DIR "/screenshots/walk-%1-wohngebiet-guide-ortsliste.png").arg(nr++);
                                      popup->grab().save(datei);
                                  }
                                  TasteVomFenstersystem(Qt::Key_Escape);
                                  if (QApplication::activePopupWidget()) orte->hidePopup();
                                  orte->setMinimumWidth(0);
                                  orte->setMaximumWidth(QWIDGETSIZE_MAX);
                                  orte->resize(breit, orte->height());
                              }});
            }, "undeveloped balance");
            klick(guideKnopf(24015));
        }

        // ---- The areas: twelve roofs, the street, the green ----
        QStringList daecher;
        for (int i = 1; i <= 12; ++i) daecher << u"Dach %1"_s.arg(i);
        antworten.antworte("weitere Fl\xe4" "che", std::vector<int>(13, IDYES));
        {
            Drehbuch d;
            for (const QString& dach : daecher) d.dann(u"id19589"_s, flaechenAssistent(dach, u"120"_s, u"Steildach"_s), "roof");
            d.dann(u"id19589"_s, flaechenAssistent(u"Straße"_s, u"2400"_s, u"Asphalt, fugenloser Beton"_s), "street")
                .dann(u"id19589"_s, flaechenAssistent(u"Grünflächen"_s, u"3000"_s, u"unbebaute Fläche"_s), "green");
            klick(guideKnopf(24011));
        }
        ASSERT_EQ(m->FlaecheListe->GetCount(), 14);
        if (HasFatalFailure()) return;

        // ---- The measures, downstream first ----
        const QString auslass = name(m->pNirvana);
        // A swale-trench element: 30 m of swale and trench, its throttle into the next.
        auto mre = [&](const QString& n, const QStringList& flaechen, const QString& ziel, const QString& drossel) {
            return [=](QDialog* w) {
                assistent(w, {[=](QDialog* w) { tippe(ctrl(w, 10058), n); },
                              [=](QDialog* w) {
                                  for (const QString& f : flaechen) {
                                      Erwartung verbinden(u"id10088"_s, [=](QDialog* v) {
                                          EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(v, 10088), f)) << f.toStdString();
                                          klick(ctrl<QAbstractButton>(v, 1));
                                      }, "connect an area");
                                      klick(ctrl<QAbstractButton>(w, 19501));
                                  }
                              },
                              [=](QDialog* w) { EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(w, 10091), ziel)) << ziel.toStdString(); },
                              nullptr,
                              [](QDialog* w) { tippe(ctrl(w, 19544), u"30"_s); },
                              [](QDialog* w) { tippe(ctrl(w, 19544), u"30"_s); },
                              nullptr,
                              [=](QDialog* w) {
                                  if (auto* auto_ = ctrl<QCheckBox>(w, 19513); auto_ && auto_->isChecked()) klick(auto_);
                                  tippe(ctrl(w, 19557), drossel);
                              }});
            };
        };
        // A cistern whose water waters the garden; its overflow into the swale of the gardens.
        auto zisterne = [&](const QString& n, const QString& dach) {
            return [=](QDialog* w) {
                assistent(w, {[=](QDialog* w) {
                                  tippe(ctrl(w, 10058), n);
                                  klick(ctrl<QRadioButton>(w, 19666));
                              },
                              [=](QDialog* w) {
                                  Erwartung verbinden(u"id10088"_s, [=](QDialog* v) {
                                      EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(v, 10088), dach)) << dach.toStdString();
                                      klick(ctrl<QAbstractButton>(v, 1));
                                  }, "connect a roof");
                                  klick(ctrl<QAbstractButton>(w, 19501));
                              },
                              [=](QDialog* w) { EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(w, 10091), u"Mulde Gärten"_s)); },
                              nullptr});
            };
        };
        antworten.antworte("Bewirtschaftungsma\xdfnahme", std::vector<int>(10, IDYES));
        {
            Drehbuch d;
            d.dann(u"id24100"_s, typKnopf(24100), "chooser: MRE 3")
                .dann(u"id10091"_s, mre(u"MRE 3"_s, {}, auslass, u"2"_s), "MRE 3")
                .dann(u"id24100"_s, typKnopf(24100), "chooser: MRE 2")
                .dann(u"id10091"_s, mre(u"MRE 2"_s, {}, u"MRE 3"_s, u"1"_s), "MRE 2")
                .dann(u"id24100"_s, typKnopf(24100), "chooser: MRE 1")
                .dann(u"id10091"_s, mre(u"MRE 1"_s, {u"Straße"_s}, u"MRE 2"_s, u"1"_s), "MRE 1")
                .dann(u"id24099"_s, typKnopf(24099), "chooser: swale of the gardens")
                .dann(u"id10091"_s, elementAssistent(u"Mulde Gärten"_s, {}, auslass), "swale of the gardens")
                .dann(u"id24099"_s, typKnopf(24099), "chooser: swale of the roofs")
                .dann(u"id10091"_s, elementAssistent(u"Mulde Dächer"_s, daecher.mid(6), auslass), "swale of the roofs");
            for (int i = 1; i <= 6; ++i)
                d.dann(u"id24096"_s, typKnopf(24096), "chooser: cistern")
                    .dann(u"id10091"_s, zisterne(u"Zisterne %1"_s.arg(i), daecher[i - 1]), "cistern");
            klick(guideKnopf(24013));
        }
        ASSERT_EQ(m->BeckenListe->GetCount(), 11);
        for (const char* n : {"MRE 1", "MRE 2", "MRE 3"})
            ASSERT_NE(dynamic_cast<CMuldenRigolenElement*>(m->BeckenListe->find(UxString(n))), nullptr) << n;
        foto(nr++, "wohngebiet-elemente");
        if (HasFatalFailure()) return;

        // ---- As/Ared of the swales on their design pages ----
        {
            QPointer<QDialog> sheet = elementBlatt(u"Mulde Gärten"_s);
            ASSERT_NE(sheet, nullptr);
            ASSERT_NE(zeigeSeite(sheet, 19507), nullptr) << "no design page in the swale's sheet";
            tippe(ctrl(sheet, 19507), u"17"_s);
            blattOk(sheet);
        }
        {
            QPointer<QDialog> sheet = elementBlatt(u"Mulde Gärten"_s);
            ASSERT_NE(sheet, nullptr);
            ASSERT_NE(zeigeSeite(sheet, 19507), nullptr);
            gesehen.asAredWieder = ctrl<QLineEdit>(sheet, 19507)->text().trimmed();
            foto(nr++, "wohngebiet-mulde-gaerten", sheet);
            tippe(ctrl(sheet, 19507), u"15"_s);
            antworten.antworte("nderungen speichern", {IDNO});
            sheet = elementBlatt(u"Mulde Dächer"_s);
            ASSERT_NE(sheet, nullptr);
            ASSERT_NE(zeigeSeite(sheet, 19507), nullptr);
            EXPECT_EQ(ctrl<QLineEdit>(sheet, 10058)->text(), u"Mulde Dächer"_s);
            gesehen.asAredNachNein = ctrl<QLineEdit>(sheet, 19507)->text().trimmed();
            klick(ctrl<QAbstractButton>(sheet, 10068));
            platform::DispatchPostedMessages();
            QApplication::processEvents();
        }
        gesehen.asAredGaerten = dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("Mulde G\xe4rten")))->fAsAred;
        gesehen.asAredDaecher = dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("Mulde D\xe4" "cher")))->fAsAred;
    }

    // "Alle Systemelemente neu dimensionieren" with every warning answered; the texts shown.
    QStringList dimensioniereAlle(int abmessung = 10074)
    {
        const auto vorher = antworten.texte.size();
        Warnungen warnungen;
        dimensioniere(abmessung);
        QStringList texte = antworten.texte.mid(static_cast<int>(vorher));
        texte << warnungen.texte;
        return texte;
    }

    // The design table's rows by name, each as its cells.
    std::map<QString, QStringList> bemessungstabelle()
    {
        std::map<QString, QStringList> zeilen;
        if (!zeigeImBaum(u"Bemessung"_s)) {
            ADD_FAILURE() << "no design table in the tree";
            return zeilen;
        }
        for (const QString& z : tabelle()) {
            std::cout << "design row: " << z.toStdString() << "\n";
            const QStringList zellen = z.split(u" | "_s);
            zeilen[zellen.value(0)] = zellen;
        }
        return zeilen;
    }

    // The print report saved as PDF from its viewer; its text, pages parted by form feeds.
    QString pdfBericht(const std::string& pdf, const char* bilder = nullptr)
    {
        {
            Erwartung druck(u"viewer2284211"_s, [&](QDialog* w) {
                {
                    Erwartung datei(u"fileNameEdit"_s, [&](QDialog* f) { dateiWaehlen(f, pdf); }, "PDF file");
                    klick(w->findChild<QAbstractButton*>(u"viewer2284211"_s));
                }
                klick(w->findChild<QAbstractButton*>(u"viewer2284222"_s));
            }, "printable report");
            befehl(p, 44028);
        }
        if (!fs::exists(pdf)) {
            ADD_FAILURE() << "no PDF";
            return {};
        }
        if (bilder) {
            const QString seiten = QStringLiteral(KALVENA_BUILD_DIR "/screenshots/") + QString::fromLatin1(bilder);
            programmAusgabe(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, QString::fromStdString(pdf), seiten});
        }
        return programmAusgabe(u"pdftotext"_s, {u"-layout"_s, QString::fromStdString(pdf), u"-"_s})
            .replace(u"\uFB01"_s, u"fi"_s)
            .replace(u"\uFB02"_s, u"fl"_s);
    }

    // "Datei › Exportieren › CSV-Format", then "Datei › Import › CSV-Format" of that file; the
    // model then holds as many basins again.
    void csvHinUndZurueck(const std::string& csv, int becken = 11)
    {
        {
            Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, csv); }, "CSV export");
            befehl(p, ID_DATEI_EXPORT_CSV);
        }
        ASSERT_TRUE(fs::exists(csv));
        {
            Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, csv); }, "CSV import");
            befehl(p, ID_DATEI_IMPORT_CSV);
        }
        ASSERT_NE(p.model(), nullptr);
        EXPECT_EQ(p.model()->BeckenListe->GetCount(), becken);
    }

    testhilfe::Dezimal komma{','};
    Antworten antworten;
    platform::ScopedUiServices ueberDemSkript{antworten};
};

TEST_F(Wohngebiet, TheDesignRainSetFirstEachSwalesAsAredAndAReportThatKeepsItsSectionsAndDashes)
{
    baue();
    if (HasFatalFailure()) return;

    // ---- The design rain chosen on a new model's sheet, before the balance ----
    EXPECT_TRUE(gesehen.neuOhneFrage && gesehen.neuZu) << "OK on a new model's untouched balance";
    EXPECT_TRUE(gesehen.regenOhneFrage && gesehen.regenZu) << "Reinhold chosen before the balance";
    ASSERT_NE(regen(), nullptr);
    EXPECT_EQ(regen()->GetRegenTyp(), BR_REINHOLD);
    ASSERT_NE(regen()->GetAuswahl(), nullptr);
    EXPECT_DOUBLE_EQ(regen()->GetAuswahl()->fR151, 100.0);
    EXPECT_DOUBLE_EQ(regen()->NBrutto, 700.0);
    EXPECT_DOUBLE_EQ(regen()->ProzVerd + regen()->ProzVers + regen()->ProzQab, 100.0);

    // ---- Each swale's As/Ared as its design page took it ----
    EXPECT_EQ(gesehen.asAredWieder, u"17,0"_s) << "As/Ared typed and applied, shown again";
    EXPECT_DOUBLE_EQ(gesehen.asAredGaerten, 0.17);
    EXPECT_EQ(gesehen.asAredNachNein, u"10,0"_s) << "the other swale's own As/Ared after Nein";
    EXPECT_DOUBLE_EQ(gesehen.asAredDaecher, 0.1);

    // ---- The guide's town list shows each town whole ----
    EXPECT_GE(gesehen.ortsBreite, gesehen.ortsText + 8)
        << "a town's name cut in the guide's list: entries " << gesehen.ortsBreite << " px, widest town " << gesehen.ortsText << " px";

    // ---- Designed, printed ----
    dimensioniereAlle();
    bemessungstabelle();
    const QString bericht = pdfBericht(dir.file("wohngebiet.pdf"), "walk-wohngebiet-bericht");
    fs::copy_file(dir.file("wohngebiet.pdf"), fs::path(KALVENA_BUILD_DIR) / "walk-wohngebiet-bericht.pdf",
                  fs::copy_options::overwrite_existing);
    const QStringList seiten = bericht.split(u'\f');
    // "4 Wasserbilanz" once, on the page of what it leads into.
    int wo = -1, wieOft = 0;
    for (int s = 0; s < seiten.size(); ++s)
        if (seiten[s].contains(u"4 Wasserbilanz"_s)) {
            ++wieOft;
            if (wo < 0) wo = s;
        }
    EXPECT_EQ(wieOft, 1) << "the heading on more than one page";
    ASSERT_GE(wo, 0);
    const QString nachUeberschrift = seiten[wo].mid(seiten[wo].indexOf(u"4 Wasserbilanz"_s));
    EXPECT_TRUE(nachUeberschrift.contains(u"Gesamtfläche"_s)) << "\"4 Wasserbilanz\" alone at the foot of page " << wo + 1;
    // The cisterns' rows of the design values: "–" for the duration, the rain and the emptying
    // time a cistern's design does not have.
    const QString werte = bericht.mid(bericht.indexOf(u"Bemessungswerte:"_s));
    int zisternen = 0;
    for (const QString& zeile : werte.split(u'\n')) {
        const QStringList zellen = zeile.simplified().split(u' ');
        if (zellen.size() < 4 || zellen[0] != u"Zisterne"_s) continue;
        ++zisternen;
        EXPECT_EQ(zellen.mid(zellen.size() - 3), (QStringList{u"–"_s, u"–"_s, u"–"_s})) << zeile.toStdString();
        if (zisternen == 6) break;
    }
    EXPECT_EQ(zisternen, 6);
    EXPECT_TRUE(ui.Failures().empty());
}

// The facilities the pass marks "!" keep every dimension, and the note says so; the figures
// the row shows belong to the part its note speaks of, or the row names the part.
TEST_F(Wohngebiet, TheDesignPassKeepsTheDimensionsOfEveryFacilityWhoseCheckFails)
{
    baue();
    if (HasFatalFailure()) return;
    const std::map<std::string, Masse> vorher = masse(p.model());
    dimensioniereAlle();
    const std::map<std::string, Masse> nachher = masse(p.model());
    auto zeilen = bemessungstabelle();
    int markiert = 0;
    for (const auto& [name, zellen] : zeilen) {
        if (!zellen.value(1).contains(u'!')) continue;
        ++markiert;
        const std::string n = name.toStdString();
        for (const auto& [teil, mass] : vorher)
            if (teil == n || teil.rfind(n + ":", 0) == 0) {
                EXPECT_EQ(nachher.at(teil), mass) << teil << " changed though its check failed";
            }
        EXPECT_TRUE(zellen.last().contains(u"passt %1 nicht an"_s.arg(name))) << n << ": " << zellen.last().toStdString();
        // A swale-trench element's row: the duration in the D column is the trench's where the
        // row says its figures are the trench's, and the note gives the swale's; else it is the
        // swale's where the note speaks of the swale.
        auto* mre = dynamic_cast<CMuldenRigolenElement*>(p.model()->BeckenListe->find(UxString(name.toLatin1().constData())));
        if (mre) {
            const QString d = zellen.value(9);
            const QString note = zellen.last();
            const double mulde = std::round(mre->GetMulde()->fDauerMass);
            if (note.contains(u"Die Werte der Zeile gelten für die Rigole von %1"_s.arg(name))) {
                EXPECT_EQ(zahl(d), std::round(mre->fDauerMass)) << n << ": D " << d.toStdString() << ", the trench's " << mre->fDauerMass;
                EXPECT_TRUE(note.contains(u"für die Mulde von %1 gelten"_s.arg(name)) && note.contains(u"D %1 min"_s.arg(mulde)))
                    << n << ": " << note.toStdString();
            } else if (note.contains(u"Mulde von %1"_s.arg(name))) {
                EXPECT_EQ(zahl(d), mulde) << n << ": D " << d.toStdString() << ", the swale's " << mre->GetMulde()->fDauerMass;
            }
        }
    }
    EXPECT_GE(markiert, 1);
    for (const char* n : {"MRE 2", "MRE 3"}) {
        EXPECT_DOUBLE_EQ(nachher.at(n).laenge, 30.0) << n;
        EXPECT_DOUBLE_EQ(nachher.at(std::string(n) + ": Mulde").laenge, 30.0) << n;
    }
    // A second pass changes nothing of them either.
    dimensioniereAlle();
    for (const char* n : {"MRE 2", "MRE 3"}) EXPECT_EQ(masse(p.model()).at(n), nachher.at(n)) << n;
}

// No box, warning, design note or report line names a part by its internal name.
TEST_F(Wohngebiet, NoMessageOrReportLineNamesAnInternalPart)
{
    baue();
    if (HasFatalFailure()) return;
    QStringList texte = dimensioniereAlle();
    for (const auto& [name, zellen] : bemessungstabelle()) texte << zellen.last();
    texte << pdfBericht(dir.file("namen.pdf"));
    // The names of the parts the elements own, which the user never typed.
    QStringList intern = {u"_MULDE"_s, u"_RIGOLE"_s, u"_Kopie"_s};
    for (CObjekt* o : *p.model()->BeckenListe) {
        if (auto* mr = dynamic_cast<CMRBasisElement*>(o); mr && mr->GetMulde()) intern << ToQString(mr->GetMulde()->getName());
        if (auto* mu = dynamic_cast<CMulde*>(o); mu && mu->GetBodenSpeicher()) intern << ToQString(mu->GetBodenSpeicher()->getName());
    }
    for (const QString& t : texte) {
        for (const QString& n : intern)
            EXPECT_FALSE(t.contains(n)) << "\"" << n.toStdString() << "\" in: " << t.left(300).toStdString();
        // The user named the cisterns "Zisterne 1" …: a text says the kind once.
        EXPECT_FALSE(t.contains(u"Zisterne Zisterne"_s)) << t.left(300).toStdString();
    }
}

// After the water-balance CSV there and back the design stands on what it stood on: each area
// type's runoff coefficients, each facility's connected area, the design rain.
TEST_F(Wohngebiet, TheWaterBalanceCsvThereAndBackKeepsTheDesignBasis)
{
    baue();
    if (HasFatalFailure()) return;
    dimensioniereAlle();
    auto grundlage = [&] {
        std::map<std::string, double> g;
        CTarveloObjekt* m = p.model();
        for (CObjekt* o : *m->AbflBildParamListe)
            if (auto* a = dynamic_cast<CAbflBildParamBasis*>(o)) {
                g["Psi " + o->getName().str()] = a->getPsiE();
                g["Psi0 " + o->getName().str()] = a->getPsiA();
            }
        for (CObjekt* o : *m->BeckenListe)
            if (auto* b = dynamic_cast<CBecken*>(o)) g["Au " + o->getName().str()] = b->BemessungsFlaecheAu();
        CBemessungsregen* r = m->pBemessungsregen;
        g["Regentyp"] = r ? r->GetRegenTyp() : -1;
        g["r15,1"] = r && r->GetAuswahl() ? r->GetAuswahl()->fR151 : -1.0;
        g["NBrutto"] = r ? r->NBrutto : -1.0;
        return g;
    };
    const auto vorher = grundlage();
    csvHinUndZurueck(dir.file("austausch.csv"));
    const auto nachher = grundlage();
    for (const auto& [was, wert] : vorher) {
        auto it = nachher.find(was);
        ASSERT_NE(it, nachher.end()) << was;
        EXPECT_NEAR(it->second, wert, 1e-9) << was;
    }
    ASSERT_NE(regen(), nullptr);
    ASSERT_NE(regen()->GetAuswahl(), nullptr);
    EXPECT_EQ(ToQString(regen()->GetAuswahl()->sOrt), u"Kassel, Baugebiet Nord"_s);
}

// The seventh trial's primary school in Würzburg, as the guide leaves it: the school's 900 m²
// extensive green roof to a retention basin, the gym's roof in two halves of 300 m² to two
// shafts of 1 m, the yard's 1,800 m² in two halves to an area infiltration with open joints and
// to a swale, the shelter's roof to a trench, the caretaker's roof to a cistern overflowing into
// the swale, 2,500 m² of green. Design rain by Reinhold, r15,1 = 120.
class Schule : public Wohngebiet {
protected:
    void baueSchule()
    {
        CTarveloObjekt* m = p.model();
        m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m->pBemessungsregen->SetRegenspende(UxString("W\xfcrzburg"), 120.0);
        const UxString auslass = m->pNirvana->getName();
        auto neu = [&](CAbfluss* e, const char* ziel) {
            e->Neu();
            e->setNameZiel(ziel ? UxString(ziel) : auslass);
            return e;
        };
        neu(new CRHB(m, "RHB Schule"), nullptr);
        dynamic_cast<CGruendach*>(neu(new CGruendach(m, "Schuldach"), "RHB Schule"))->SetWBFlaecheHa(0.09);
        neu(new CSchachtVersickerung(m, "Schacht 1"), nullptr);
        neu(new CSchachtVersickerung(m, "Schacht 2"), nullptr);
        dynamic_cast<CFlaechenVersickerung*>(neu(new CFlaechenVersickerung(m, "Hof FLV"), nullptr))->fFugenanteil = 50.0;
        neu(new CMulde(m, "Mulde Hof"), nullptr);
        neu(new CRigole(m, "Rigole Unterstand"), nullptr);
        auto* z = dynamic_cast<CBrauchwasserSpeicher*>(neu(new CBrauchwasserSpeicher(m, "Zisterne Hausmeister"), "Mulde Hof"));
        z->GetEntnahme()->bAuto = 0;
        z->GetEntnahme()->fEntnahmeHaushalt = 150.0;
        z->GetEntnahme()->fEntnahmeGarten = 0.0;
        struct Flaeche {
            const char* name;
            double m2;
            const char* typ;
            const char* ziel;
        };
        for (const Flaeche& f : {Flaeche{"Turnhalle Nord", 300.0, "Steildach", "Schacht 1"},
                                 Flaeche{"Turnhalle S\xfc" "d", 300.0, "Steildach", "Schacht 2"},
                                 Flaeche{"Hof 1", 900.0, "Asphalt, fugenloser Beton", "Hof FLV"},
                                 Flaeche{"Hof 2", 900.0, "Asphalt, fugenloser Beton", "Mulde Hof"},
                                 Flaeche{"Unterstand", 120.0, "Steildach", "Rigole Unterstand"},
                                 Flaeche{"Hausmeister", 100.0, "Steildach", "Zisterne Hausmeister"},
                                 Flaeche{"Gr\xfcnfl\xe4" "chen", 2500.0, "unbebaute Fl\xe4" "che", nullptr}}) {
            auto* a = new CMRFlaeche(m, f.name);
            a->Neu();
            a->setNameABP(UxString(f.typ));
            a->setFlaeche(f.m2 * 1e-4);
            a->setNameZiel(f.ziel ? UxString(f.ziel) : auslass);
        }
        m->InitBestand();
        m->BerechnenWB();
        p.tree()->PopulateTree();
        p.doc()->UpdateAllViews(nullptr);
        QApplication::processEvents();
    }

    // The element's sheet opened from the tree, each field typed on its page, closed with OK.
    void tippeImBlatt(const QString& element, std::initializer_list<std::pair<int, QString>> eingaben)
    {
        QPointer<QDialog> sheet = elementBlatt(element);
        ASSERT_NE(sheet, nullptr) << element.toStdString();
        for (const auto& [id, text] : eingaben) {
            ASSERT_NE(zeigeSeite(sheet, id), nullptr) << element.toStdString() << ": no page with " << id;
            tippe(ctrl(sheet, id), text);
        }
        blattOk(sheet);
        EXPECT_TRUE(!sheet || !sheet->isVisible()) << element.toStdString() << ": the sheet stayed open";
    }

    // The row of the facility as the window shows it.
    QStringList zeile(const QString& name)
    {
        auto zeilen = bemessungstabelle();
        auto it = zeilen.find(name);
        if (it == zeilen.end()) {
            ADD_FAILURE() << "no row " << name.toStdString();
            return {};
        }
        return it->second;
    }

    CBecken* becken(const char* name) const { return dynamic_cast<CBecken*>(p.model()->BeckenListe->find(UxString(name))); }

    // Columns of the design table.
    enum Spalte { kName, kMarke, kAu, kL, kB, kT, kFlaeche, kVerf, kV, kD, kR, kTE, kHinweis };
};

// An area infiltration whose kf the user sets too low and back: the row never shows zeros or
// an old design as if designed, in the window and in the report.
TEST_F(Schule, AnAreaInfiltrationsRowShowsTheDesignOfItsKfOrTheMarkNeverZeros)
{
    baueSchule();
    dimensioniereAlle();
    QStringList z = zeile(u"Hof FLV"_s);
    ASSERT_EQ(z.size(), kHinweis + 1);
    EXPECT_EQ(z[kMarke], u""_s) << z[kHinweis].toStdString();
    EXPECT_GT(zahl(z[kR]), 0.0);
    // Its design asks for an area: no volume, no emptying time, the area in the note.
    EXPECT_EQ(z[kVerf], u"–"_s);
    EXPECT_EQ(z[kTE], u"–"_s);
    EXPECT_TRUE(z[kHinweis].contains(u"Die Bemessung von Hof FLV verlangt eine versickernde Fläche von"_s))
        << z[kHinweis].toStdString();

    // kf 1e-5: the joints cannot take the rain, and the run says so.
    tippeImBlatt(u"Hof FLV"_s, {{19540, u"1,0E-05"_s}});
    const QStringList lauf = dimensioniereAlle();
    EXPECT_TRUE(lauf.join(u" "_s).contains(u"Die Sickerleistung von Element Hof FLV ist nicht ausreichend"_s))
        << lauf.join(u" / "_s).toStdString();
    EXPECT_EQ(zeile(u"Hof FLV"_s).value(kMarke), u"!"_s);

    // kf back to 1e-4: until a design is made, the row has the mark and no figures of one.
    tippeImBlatt(u"Hof FLV"_s, {{19540, u"1,0E-04"_s}});
    z = zeile(u"Hof FLV"_s);
    EXPECT_EQ(z[kMarke], u"?"_s) << z.join(u" | "_s).toStdString();
    for (Spalte s : {kVerf, kD, kR, kTE}) EXPECT_EQ(z[s], u"–"_s) << "column " << s << ": " << z.join(u" | "_s).toStdString();
    EXPECT_TRUE(z[kHinweis].contains(u"Hof FLV hat keine Bemessung zu seinen jetzigen Eingaben"_s)) << z[kHinweis].toStdString();
    foto(90, "schule-bemessung-veraltet");

    // The report the same: its row with the mark and dashes (an area infiltration stores no
    // volume either), its note among the hints.
    const QString bericht = pdfBericht(dir.file("schule.pdf"), "walk-schule-bericht");
    const QRegularExpression flv(u"Hof FLV \\?((\\s+–){3})\\s+[0-9.,]+(\\s+–){5}"_s);
    EXPECT_TRUE(flv.match(bericht).hasMatch()) << bericht.toStdString();
    EXPECT_TRUE(QString(bericht).simplified().contains(u"Hof FLV hat keine Bemessung zu seinen jetzigen Eingaben"_s));

    // The next run designs it again.
    dimensioniereAlle();
    z = zeile(u"Hof FLV"_s);
    EXPECT_EQ(z[kMarke], u""_s) << z[kHinweis].toStdString();
    EXPECT_GT(zahl(z[kR]), 0.0);
}

// The caretaker's cistern made 2.50 m deeper with its overflow kept: a depth below that
// freeboard is refused on its pages, with a message, and its overflow never leaves the tank.
TEST_F(Schule, ACisternsDepthBelowItsFreeboardIsRefusedOnItsPagesAndItsOverflowStaysInside)
{
    baueSchule();
    auto* z = dynamic_cast<CBrauchwasserSpeicher*>(becken("Zisterne Hausmeister"));
    ASSERT_NE(z, nullptr);
    QPointer<QDialog> sheet = elementBlatt(u"Zisterne Hausmeister"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(zeigeSeite(sheet, 19585), nullptr) << "no geometry page";
    // "Soll die Überlaufhöhe der neuen Tiefe angepaßt werden?": first "Nein", then "Ja".
    antworten.antworte("der neuen Tiefe angepa", {IDNO, IDYES});
    tippe(ctrl(sheet, 19585), u"4,5"_s);
    const auto vorher = antworten.texte.size();
    tippe(ctrl(sheet, 19585), u"0,3"_s);
    QStringList gesagt = antworten.texte.mid(static_cast<int>(vorher));
    EXPECT_TRUE(gesagt.join(u" "_s).contains(u"Die Tiefe 0,30 m ist nicht größer als der Freibord über der Überlaufhöhe (2,50 m)"_s))
        << gesagt.join(u" / "_s).toStdString();
    EXPECT_EQ(zahl(ctrl<QLineEdit>(sheet, 19585)->text()), 4.5) << "the field shows the depth kept";
    foto(91, "schule-zisterne-tiefe", sheet);

    // Its design page: "Tiefe" and "Anpassen", the depth its design asks for being less than
    // the freeboard.
    ASSERT_NE(zeigeSeite(sheet, 19504), nullptr) << "no design page";
    klick(ctrl<QRadioButton>(sheet, 10075));
    const double erforderlich = zahl(ctrl<QLineEdit>(sheet, 19618)->text());
    ASSERT_GT(erforderlich, 0.0);
    ASSERT_LT(erforderlich, 2.5) << "the case shows nothing";
    const auto davor = antworten.texte.size();
    klick(ctrl<QAbstractButton>(sheet, 19504));
    gesagt = antworten.texte.mid(static_cast<int>(davor));
    EXPECT_TRUE(gesagt.join(u" "_s).contains(u"ist nicht größer als der Freibord über der Überlaufhöhe (2,50 m)"_s))
        << gesagt.join(u" / "_s).toStdString();
    EXPECT_EQ(zahl(ctrl<QLineEdit>(sheet, 19617)->text()), 4.5);
    foto(92, "schule-zisterne-anpassen", sheet);
    blattOk(sheet);
    EXPECT_DOUBLE_EQ(z->fTiefe, 4.5);
    EXPECT_DOUBLE_EQ(z->fUeberlaufhoehe, 2.0);
}

// The gym's two shafts of 1 m: a shaft's dimension is its depth, which the run adapts whichever
// dimension is chosen; a facility the run cannot adapt is named at its end, with the reason.
TEST_F(Schule, TheRunAdaptsEachShaftsDepthWhicheverDimensionIsChosenAndNamesWhatItLeftTooSmall)
{
    baueSchule();
    std::map<std::string, double> tiefe;
    for (int abmessung : {10075, 10074, 10073}) {
        SCOPED_TRACE(abmessung);
        for (const char* n : {"Schacht 1", "Schacht 2"}) {
            becken(n)->fTiefe = becken(n)->fUeberlaufhoehe = 1.0;
            becken(n)->BerechneVolumenEtc();
        }
        // The run's end names no shaft among what it left too small.
        const QStringList lauf = dimensioniereAlle(abmessung);
        EXPECT_FALSE(lauf.join(u" "_s).contains(u"Schacht 1 wurde nicht angepasst"_s)) << lauf.join(u" / "_s).toStdString();
        for (const char* n : {"Schacht 1", "Schacht 2"}) {
            const QStringList z = zeile(QString::fromLatin1(n));
            EXPECT_EQ(z.value(kMarke), u""_s) << n << ": " << z.value(kHinweis).toStdString();
            EXPECT_GT(becken(n)->fTiefe, 1.0) << n;
            if (abmessung == 10075) {
                tiefe[n] = becken(n)->fTiefe;
            } else {
                EXPECT_DOUBLE_EQ(becken(n)->fTiefe, tiefe[n]) << n << " as by \"Tiefe\"";
            }
        }
    }
    // The caretaker's cistern overflowing at its bottom: its design gives no length.
    auto* z = becken("Zisterne Hausmeister");
    z->fTiefe = 0.3;
    z->fUeberlaufhoehe = 0.0;
    z->BerechneVolumenEtc();
    const QStringList lauf = dimensioniereAlle(10074);
    const QString alles = lauf.join(u" "_s);
    EXPECT_TRUE(alles.contains(u"nicht so angepasst, dass sie fassen, was ihre Bemessung verlangt"_s)) << alles.toStdString();
    EXPECT_TRUE(alles.contains(u"Zisterne Hausmeister wurde nicht angepasst: die Bemessung gibt für die Länge keinen Wert"_s))
        << alles.toStdString();
    const QStringList zz = zeile(u"Zisterne Hausmeister"_s);
    EXPECT_EQ(zz.value(kMarke), u"*"_s);
    EXPECT_TRUE(zz.value(kHinweis).contains(u"die Bemessung gibt für die Länge keinen Wert"_s)) << zz.value(kHinweis).toStdString();
}

// The design table's hints are read in the window: a cut hint shows whole where the pointer
// rests on it, and the column widens by its edge and stays wide.
TEST_F(Schule, EachRowsHintCanBeReadInTheDesignTable)
{
    baueSchule();
    dimensioniereAlle();
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr);
    CListCtrlEx& t = p.list()->GetListCtrl();
    const int spalte = t.model()->columnCount() - 1;
    ASSERT_EQ(spalte, kHinweis);
    int zeileRhb = -1;
    for (int i = 0; i < t.GetItemCount(); ++i)
        if (ToQString(t.GetItemText(i, 0)) == u"RHB Schule"_s) zeileRhb = i;
    ASSERT_GE(zeileRhb, 0);
    const QString hinweis = ToQString(t.GetItemText(zeileRhb, spalte));
    ASSERT_TRUE(hinweis.startsWith(u"# Vorgabewerte von RHB Schule"_s)) << hinweis.toStdString();
    t.scrollTo(t.model()->index(zeileRhb, spalte));
    QApplication::processEvents();
    QRect zelle = t.visualRect(t.model()->index(zeileRhb, spalte));
    ASSERT_LT(zelle.width(), t.fontMetrics().horizontalAdvance(hinweis)) << "the hint fits: the case shows nothing";

    // The pointer resting on the cut hint.
    QHelpEvent hilfe(QEvent::ToolTip, zelle.center(), t.viewport()->mapToGlobal(zelle.center()));
    QApplication::sendEvent(t.viewport(), &hilfe);
    QApplication::processEvents();
    EXPECT_TRUE(QToolTip::isVisible());
    QTextDocument tipp;
    tipp.setHtml(QToolTip::text());
    EXPECT_EQ(tipp.toPlainText(), hinweis);
    foto(93, "schule-hinweis-tooltip");
    QToolTip::hideText();

    // The column's right edge dragged 400 pixels to the right.
    QHeaderView* kopf = t.header();
    const int breit = kopf->sectionSize(spalte);
    const int rand = kopf->sectionViewportPosition(spalte) + breit - 1;
    const int mitte = kopf->height() / 2;
    QTest::mousePress(kopf->viewport(), Qt::LeftButton, {}, QPoint(rand, mitte));
    QTest::mouseMove(kopf->viewport(), QPoint(rand + 200, mitte));
    QTest::mouseMove(kopf->viewport(), QPoint(rand + 400, mitte));
    QTest::mouseRelease(kopf->viewport(), Qt::LeftButton, {}, QPoint(rand + 400, mitte));
    QApplication::processEvents();
    EXPECT_GE(kopf->sectionSize(spalte), breit + 350);
    // Another table and back, and the model's change drawn again: it stays as wide.
    ASSERT_NE(zeigeImBaum(u"Gesamtwasserbilanz"_s), nullptr);
    ASSERT_NE(zeigeImBaum(u"Bemessung"_s), nullptr);
    p.doc()->UpdateAllViews(nullptr);
    QApplication::processEvents();
    EXPECT_GE(t.header()->sectionSize(spalte), breit + 350);
    foto(94, "schule-hinweis-breit");
}

// The green roof's row says what it holds: no design and no volume this program sets.
TEST_F(Schule, TheGreenRoofsRowShowsNoVolumeNoProgramSetsAndSaysWhy)
{
    baueSchule();
    dimensioniereAlle();
    const QStringList z = zeile(u"Schuldach"_s);
    ASSERT_EQ(z.size(), kHinweis + 1);
    EXPECT_EQ(zahl(z[kFlaeche]), 900.0);
    for (Spalte s : {kVerf, kV, kD, kR, kTE}) EXPECT_EQ(z[s], u"–"_s) << "column " << s << ": " << z.join(u" | "_s).toStdString();
    EXPECT_EQ(z[kMarke], u""_s);
    EXPECT_TRUE(z[kHinweis].contains(u"Schuldach wird nicht bemessen"_s)) << z[kHinweis].toStdString();
    const QString bericht = pdfBericht(dir.file("gruendach.pdf"));
    EXPECT_TRUE(QRegularExpression(u"Schuldach(\\s+–){3}\\s+900,0(\\s+–){5}"_s).match(bericht).hasMatch()) << bericht.toStdString();
}

// Every kind of input a design reads, changed where a user changes it: on a facility's pages,
// on the design rain's sheet, in the tree, by a file read in. Afterwards each row whose design
// read it shows the design of its inputs as they are or the mark "?" with no figure of the old
// one, in the window as in the report; a change made on a design page designs anew.
TEST_F(Schule, AfterAnInputChangesOnAPageInTheTreeOrByAFileNoRowShowsTheOldDesign)
{
    baueSchule();
    struct Fall {
        const char* was;
        std::function<void()> tue;
        QStringList alt;  // rows whose design no longer holds
        QStringList neu;  // rows the change designed anew
    };
    const QStringList regen = {u"RHB Schule"_s, u"Schacht 1"_s, u"Schacht 2"_s, u"Hof FLV"_s, u"Mulde Hof"_s,
                               u"Rigole Unterstand"_s};
    const std::vector<Fall> faelle = {
        {"the swale's kf on its seepage page", [&] { tippeImBlatt(u"Mulde Hof"_s, {{19540, u"2,0E-05"_s}}); },
         {u"Mulde Hof"_s}, {}},
        {"the trench's throttle on its throttle page",
         [&] {
             QPointer<QDialog> sheet = elementBlatt(u"Rigole Unterstand"_s);
             ASSERT_NE(sheet, nullptr);
             ASSERT_NE(zeigeSeite(sheet, 19557), nullptr);
             if (auto* selbst = ctrl<QCheckBox>(sheet, 19513); selbst && selbst->isChecked()) klick(selbst);
             tippe(ctrl(sheet, 19557), u"2"_s);
             blattOk(sheet);
             // Its results page, opened again, shows no figure of the design before.
             sheet = elementBlatt(u"Rigole Unterstand"_s);
             ASSERT_NE(sheet, nullptr);
             ASSERT_NE(zeigeSeite(sheet, 19526), nullptr) << "no results page";
             for (int id : {19580, 19579, 10077, 19566, 19526})
                 EXPECT_EQ(ctrl<QLineEdit>(sheet, id)->text().trimmed(), u"–"_s) << "results page, field " << id;
             EXPECT_GT(zahl(ctrl<QLineEdit>(sheet, 19508)->text()), 0.0) << "its own volume stands";
             klick(ctrl<QAbstractButton>(sheet, 10068));
             platform::DispatchPostedMessages();
             QApplication::processEvents();
         },
         {u"Rigole Unterstand"_s}, {}},
        {"n on the swale's design page, which designs", [&] { tippeImBlatt(u"Mulde Hof"_s, {{19548, u"0,1"_s}}); }, {},
         {u"Mulde Hof"_s}},
        {"the design rain's r15,1 on its sheet",
         [&] {
             QPointer<QDialog> sheet = blatt(ID_EDIT_REGEN, 19237);
             ASSERT_NE(sheet, nullptr);
             ASSERT_NE(zeigeSeite(sheet, 10077), nullptr);
             // A place of its own with r15,1 = 140.
             auto* orte = ctrl<QComboBox>(sheet, 10006);
             ASSERT_TRUE(orte && orte->lineEdit());
             tippe(orte->lineEdit(), u"Würzburg, Hubland"_s);
             tippe(ctrl(sheet, 10077), u"140"_s);
             blattOk(sheet);
             ASSERT_DOUBLE_EQ(p.model()->pBemessungsregen->GetR151(), 140.0);
             // The command shows the undeveloped balance's table while the tree keeps its node:
             // the design table is chosen anew from another node.
             ASSERT_NE(zeigeImBaum(u"Gesamtwasserbilanz"_s), nullptr);
         },
         regen, {}},
        {"the yard's second half linked to the trench on its target page",
         [&] {
             QPointer<QDialog> sheet = elementBlatt(u"Hof 2"_s);
             ASSERT_NE(sheet, nullptr);
             ASSERT_NE(zeigeSeite(sheet, 10091), nullptr);
             ASSERT_TRUE(waehleImBaum(ctrl<QTreeWidget>(sheet, 10091), u"Rigole Unterstand"_s));
             blattOk(sheet);
         },
         {u"Mulde Hof"_s, u"Rigole Unterstand"_s}, {}},
        {"the shelter's roof deleted in the tree",
         [&] {
             ASSERT_NE(zeigeImBaum(u"Unterstand"_s), nullptr);
             QTest::keyClick(&p.tree()->GetTreeCtrl(), Qt::Key_Delete);
             platform::DispatchPostedMessages();
             QApplication::processEvents();
             ASSERT_EQ(p.model()->FlaecheListe->find(UxString("Unterstand")), nullptr);
         },
         {u"Rigole Unterstand"_s}, {}},
        {"the caretaker's withdrawal on the cistern's use page",
         [&] { tippeImBlatt(u"Zisterne Hausmeister"_s, {{19528, u"300"_s}}); }, {u"Zisterne Hausmeister"_s}, {}},
        {"a shaft read from an element file over the model's",
         [&] {
             CTarveloObjekt anderes(nullptr, UxString("anderes"), 0.0);
             auto* s = new CSchachtVersickerung(&anderes, UxString("Schacht 1"));
             s->Neu();
             s->iDNSchacht = 1500;
             s->setDurchmesser(1500);
             const std::string qxe = dir.file("schacht.qxe");
             ASSERT_TRUE(CTreeViewBasis::SchreibeElementDatei(&anderes, CString(qxe.c_str()), {s}));
             testhilfe::JaAlleSkript skript;
             testhilfe::JaAlleSkript::antworten = {IDJA};
             EXPECT_TRUE(p.tree()->LeseElementDatei(CString(qxe.c_str())));
             EXPECT_EQ(dynamic_cast<CSchachtVersickerung*>(becken("Schacht 1"))->iDNSchacht, 1500);
         },
         {u"Schacht 1"_s}, {}},
        {"the water-balance CSV there and back, which holds no design",
         [&] { csvHinUndZurueck(dir.file("schule.csv"), 8); },
         regen + QStringList{u"Zisterne Hausmeister"_s}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::cout << "---- " << f.was << "\n";
        dimensioniereAlle();
        auto vorher = bemessungstabelle();
        f.tue();
        if (HasFatalFailure()) return;
        auto nachher = bemessungstabelle();
        for (const QString& n : f.alt) {
            const QStringList& z = nachher[n];
            ASSERT_EQ(z.size(), kHinweis + 1) << n.toStdString();
            // A design that can run again is marked "?"; one that cannot says why with "!".
            EXPECT_TRUE(z[kMarke].contains(u'?') || z[kMarke].contains(u'!')) << n.toStdString() << ": " << z.join(u" | "_s).toStdString();
            for (Spalte s : {kVerf, kD, kR, kTE})
                EXPECT_EQ(z[s], u"–"_s) << n.toStdString() << " column " << s << ": " << z.join(u" | "_s).toStdString();
            EXPECT_FALSE(z[kMarke].contains(u'*')) << n.toStdString();
        }
        for (const QString& n : f.neu) {
            const QStringList& z = nachher[n];
            ASSERT_EQ(z.size(), kHinweis + 1) << n.toStdString();
            EXPECT_FALSE(z[kMarke].contains(u'?')) << n.toStdString();
            EXPECT_NE(z[kVerf], vorher[n].value(kVerf)) << n.toStdString() << ": the design of the new n";
        }
        // Rows the change did not touch keep their design.
        for (const auto& [n, z] : nachher) {
            if (!f.alt.contains(n) && !f.neu.contains(n) && vorher.count(n)) {
                EXPECT_FALSE(z[kMarke].contains(u'?')) << n.toStdString() << ": " << z.join(u" | "_s).toStdString();
            }
        }
    }
    // The report of the last state: the rows with the mark and dashes.
    const QString bericht = pdfBericht(dir.file("schule-csv.pdf"));
    for (const QString& n : regen)
        EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(n) + u" [?!]"_s).match(bericht).hasMatch()) << n.toStdString();
    dimensioniereAlle();
    for (const auto& [n, z] : bemessungstabelle()) EXPECT_FALSE(z.value(kMarke).contains(u'?')) << n.toStdString();
}

// An element file written before the designs kept what they were made with holds each design
// without its inputs. Read in through the tree's "Importieren…", the facilities it brings show
// their designs as the same model opened from a file of that time does; a facility the model
// keeps (not in the file, or kept with "Nein") keeps its mark.
TEST_F(Schule, TheFacilitiesAnOlderElementFileBringsShowTheirDesignsAndTheOthersKeepTheirMark)
{
    baueSchule();
    dimensioniereAlle();
    const auto entworfen = bemessungstabelle();
    for (const QString& n : {u"Schacht 1"_s, u"Mulde Hof"_s})
        ASSERT_EQ(entworfen.at(n).value(kMarke), u""_s) << n.toStdString();
    // The file as the program wrote it then: each record by its own writer, of revision 3.
    const std::string alt = dir.file("schule-alt.qxe");
    {
        CTarveloObjekt* m = p.model();
        std::vector<CObjekt*> elemente;
        for (const char* n : {"Turnhalle Nord", "Schacht 1", "Mulde Hof", "Schacht 2", "RHB Schule"})
            elemente.push_back(m->Objektliste->find(UxString(n)));
        const double version = fVersionsNummerDatei_g;
        const int revision = iErweiterungDatei_g;
        fVersionsNummerDatei_g = m->fVersion;
        iErweiterungDatei_g = ERWEITERUNG_ENTWURFSEINGABEN - 1;
        CFile file;
        ASSERT_TRUE(file.Open(alt.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        ar << m->fVersion << static_cast<int>(elemente.size()) << m->iAnzStoffe;
        for (CObjekt* o : elemente) ar << static_cast<CObject*>(o);
        ar << iErweiterungDatei_g;
        ar.Write("ERWEITRG", 8);
        ar.Close();
        file.Close();
        fVersionsNummerDatei_g = version;
        iErweiterungDatei_g = revision;
    }
    // Since then: three facilities' kf changed on their pages, the gym's north roof and its
    // shaft deleted in the tree.
    for (const QString& n : {u"Mulde Hof"_s, u"Schacht 2"_s, u"Rigole Unterstand"_s})
        tippeImBlatt(n, {{19540, u"2,0E-05"_s}});
    for (const QString& n : {u"Turnhalle Nord"_s, u"Schacht 1"_s}) {
        ASSERT_NE(zeigeImBaum(n), nullptr) << n.toStdString();
        QTest::keyClick(&p.tree()->GetTreeCtrl(), Qt::Key_Delete);
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        ASSERT_EQ(p.model()->Objektliste->find(FromQString(n)), nullptr) << n.toStdString();
    }
    auto vorher = bemessungstabelle();
    for (const QString& n : {u"Mulde Hof"_s, u"Schacht 2"_s, u"Rigole Unterstand"_s})
        ASSERT_EQ(vorher[n].value(kMarke), u"?"_s) << n.toStdString();

    // The file read in: the swale taken from it ("Ja"), the second shaft kept ("Nein"); the
    // retention basin, as the model holds it, comes in without a question.
    {
        testhilfe::JaAlleSkript skript;
        testhilfe::JaAlleSkript::antworten = {IDJA, IDNEIN};
        Erwartung datei(u"fileNameEdit"_s, [&](QDialog* w) { dateiWaehlen(w, alt); }, "element import");
        EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_IMPORT));
        QStringList fragen;
        for (const CString& f : testhilfe::JaAlleSkript::fragen) fragen << ToQString(f);
        ASSERT_EQ(fragen.size(), 2) << fragen.join(u" / "_s).toStdString();
        EXPECT_TRUE(fragen[0].contains(u"Mulde Hof"_s)) << fragen[0].toStdString();
        EXPECT_TRUE(fragen[1].contains(u"Schacht 2"_s)) << fragen[1].toStdString();
    }
    EXPECT_TRUE(antworten.texte.join(u" "_s).contains(u"Geänderte Elemente des Modells: 1 Neu hinzugekommene Elemente: 2"_s))
        << antworten.texte.join(u" / "_s).toStdString();
    ASSERT_NE(p.model()->Objektliste->find(UxString("Schacht 1")), nullptr);
    ASSERT_NE(p.model()->FlaecheListe->find(UxString("Turnhalle Nord")), nullptr);
    auto nachher = bemessungstabelle();
    // The design the file holds; the note of a run (the column last) comes only with the files
    // that keep it.
    for (const QString& n : {u"Schacht 1"_s, u"Mulde Hof"_s}) {
        EXPECT_EQ(nachher[n].mid(0, nachher[n].size() - 1).join(u" | "_s).toStdString(),
                  entworfen.at(n).mid(0, entworfen.at(n).size() - 1).join(u" | "_s).toStdString())
            << n.toStdString() << ": not the design the file holds";
    }
    for (const QString& n : {u"Schacht 2"_s, u"Rigole Unterstand"_s})
        EXPECT_EQ(nachher[n].join(u" | "_s).toStdString(), vorher[n].join(u" | "_s).toStdString())
            << n.toStdString() << ": the model's facility changed";
    for (const auto& [n, z] : nachher)
        if (!vorher.count(n) && n != u"Schacht 1"_s) ADD_FAILURE() << "a row more: " << n.toStdString();
    foto(95, "schule-alte-elementdatei");
}

// The school yard of 1,800 m² into a trench with its automatic throttle, and a retention basin
// without an area of its own. The trench linked to the basin on its sheet's "Verknüpfung" page
// drains there through its throttle and overflow, and the page says which outflow goes where;
// the basin, fed by that throttle alone, shows that and why it has nothing to store. A link an
// older file made, the throttle still to the outlet, is shown as it is and not counted at the
// basin, until the page links it again.
TEST_F(Schule, ATrenchLinkedOnItsPageDrainsThereThroughItsThrottleAndTheBasinSaysWhatReachesIt)
{
    CTarveloObjekt* m = p.model();
    m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
    m->pBemessungsregen->SetRegenspende(UxString("Augsburg"), 120.0);
    const QString auslass = name(m->pNirvana);
    auto* rhb = new CRHB(m, "RHB1");
    rhb->Neu();
    rhb->setNameZiel(m->pNirvana->getName());
    auto* rigole = new CRigole(m, "Rigole Schulhof");
    rigole->Neu();
    rigole->setNameNachSicker(m->pNirvana->getName());
    auto* hof = new CMRFlaeche(m, "Schulhof");
    hof->Neu();
    hof->setNameABP(UxString("Asphalt, fugenloser Beton"));
    hof->setFlaeche(0.18);
    hof->setNameZiel(rigole->getName());
    m->InitBestand();
    m->BerechnenWB();
    p.tree()->PopulateTree();
    p.doc()->UpdateAllViews(nullptr);
    QApplication::processEvents();
    ASSERT_EQ(rigole->bGebietsDrosselAuto, 1);

    // What the target page's label says, as the sheet of the trench shows it.
    auto wege = [&](const std::function<void(QDialog*)>& tun) {
        QPointer<QDialog> sheet = elementBlatt(u"Rigole Schulhof"_s);
        if (!sheet) {
            ADD_FAILURE() << "no sheet of the trench";
            return QString();
        }
        sheet->resize(760, 600);
        if (!zeigeSeite(sheet, 10091)) {
            ADD_FAILURE() << "no target page in the trench's sheet";
            return QString();
        }
        EXPECT_EQ(ctrl<QLabel>(sheet, 11622)->text(), u"Angeschlossen an"_s);
        EXPECT_EQ(ctrl<QGroupBox>(sheet, 11623)->title(), u"Aus&wahl Ziel"_s);
        const QString vorher = ctrl<QLabel>(sheet, 11626)->text();
        if (tun) tun(sheet);
        const QString text = ctrl<QLabel>(sheet, 11626)->text();
        blattOk(sheet);
        EXPECT_TRUE(!sheet || !sheet->isVisible()) << "the trench's sheet stayed open";
        return tun ? text : vorher;
    };

    // ---- Linked by a click on the basin in the page's tree ----
    const QString neu = wege([&](QDialog* sheet) {
        EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(sheet, 10091), u"RHB1"_s));
        QApplication::processEvents();
        foto(95, "schule-rigole-ziel-rhb", sheet);
    });
    EXPECT_TRUE(neu.contains(u"Abfluss, Drossel und Überlauf: RHB1"_s)) << neu.toStdString();
    EXPECT_TRUE(neu.contains(u"Versickerung: in den Untergrund"_s)) << neu.toStdString();
    EXPECT_EQ(ToQString(rigole->getNameZiel()), u"RHB1"_s);
    EXPECT_EQ(ToQString(rigole->getNameZielDrossel()), u"RHB1"_s);
    EXPECT_EQ(ToQString(rigole->getNameNachUeber()), u"RHB1"_s);

    dimensioniereAlle();
    EXPECT_NEAR(rigole->BemessungsDrossel() * 1000.0, 1.8, 1e-9);
    QStringList z = zeile(u"RHB1"_s);
    ASSERT_EQ(z.size(), kHinweis + 1);
    // What reaches the basin is the trench's throttle, no more than its own lets go.
    for (Spalte s : {kD, kR, kTE}) EXPECT_EQ(z[s], u"–"_s) << "column " << s << ": " << z.join(u" | "_s).toStdString();
    EXPECT_TRUE(z[kHinweis].contains(u"gelangt nur das Wasser der Drosseln oberhalb (1,80 l/s), nicht mehr, als seine "
                                     u"Drossel abgibt (1,80 l/s)"_s))
        << z[kHinweis].toStdString();
    // The trench counts the yard.
    EXPECT_EQ(zeile(u"Rigole Schulhof"_s).value(kAu), u"1620,0"_s);
    foto(96, "schule-rhb-hinter-rigole");

    // ---- An older file's link: the trench's target the basin, its throttle the outlet ----
    rigole->setNameZielDrossel(m->pNirvana->getName());
    m->InitBestand();
    p.doc()->UpdateAllViews(nullptr);
    QApplication::processEvents();
    const QString alt = wege(nullptr);
    EXPECT_TRUE(alt.contains(u"Abfluss: RHB1"_s)) << alt.toStdString();
    EXPECT_TRUE(alt.contains(u"Drossel und Überlauf: "_s + auslass)) << alt.toStdString();
    dimensioniereAlle();
    z = zeile(u"RHB1"_s);
    ASSERT_EQ(z.size(), kHinweis + 1);
    for (Spalte s : {kD, kR, kTE}) EXPECT_EQ(z[s], u"–"_s) << "column " << s << ": " << z.join(u" | "_s).toStdString();
    EXPECT_EQ(z[kAu], u"0,0"_s);
    EXPECT_FALSE(z[kHinweis].contains(u"Drosseln oberhalb"_s)) << z[kHinweis].toStdString();
    EXPECT_TRUE(z[kHinweis].contains(u"Keine Fläche an Element RHB1"_s)) << z[kHinweis].toStdString();

    // ---- The page links it again: throttle and overflow follow ----
    const QString wieder = wege([&](QDialog* sheet) {
        EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(sheet, 10091), auslass));
        EXPECT_TRUE(waehleImBaum(ctrl<QTreeWidget>(sheet, 10091), u"RHB1"_s));
        QApplication::processEvents();
    });
    EXPECT_TRUE(wieder.contains(u"Abfluss, Drossel und Überlauf: RHB1"_s)) << wieder.toStdString();
    EXPECT_EQ(ToQString(rigole->getNameZielDrossel()), u"RHB1"_s);
}
