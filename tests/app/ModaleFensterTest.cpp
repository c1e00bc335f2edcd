// Every modal window the program opens stands in front of the window it blocks, as the window
// manager is told through its owner, and has the keys: one that opens without an owner may be
// placed behind the main window, which then no longer reacts.
#include "TestProgramm.h"
#include "tests/common/TempDir.h"

#include "app/DruckberichtDialog.h"
#include "app/StepByStepDialog.h"
#include "framework/DocumentBasis.h"
#include "framework/FortschrittDialog.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using testapp::Programm;
using testhilfe::TempDir;

namespace {

// What the modal windows that came up showed: each window's class, the window it stood in
// front of, and whether it had the keys.
struct Modal {
    QString art;  // class, name and title
    QString vor;  // the window it stands in front of, named so; empty: none
    bool aktiv = false;
};

// Looks, while a command runs, at each modal window that comes up, once, and closes it unless
// asked to leave it.
class Wache : public QObject {
public:
    std::function<bool(QWidget*)> offenLassen = [](QWidget*) { return false; };
    std::vector<Modal> gesehen;

    explicit Wache(QWidget* haupt) : haupt_(haupt)
    {
        uhr_.setInterval(5);
        connect(&uhr_, &QTimer::timeout, this, [this] { sieh(); });
        uhr_.start();
    }

private:
    static QString Art(const QWidget* w)
    {
        return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u" \u201e"_s + w->windowTitle()
               + u"\u201c"_s;
    }

    void sieh()
    {
        QWidget* w = QApplication::activeModalWidget();
        // A step's progress goes when the step ends; its dialog is looked at where it stays
        // long enough (the large plan's report).
        if (!w || !w->isVisible() || bekannt_.contains(QPointer<QWidget>(w)) || w->objectName() == u"FortschrittDialog"_s) return;
        // The window system delivers the activation after the window is shown.
        QApplication::processEvents();
        if (QApplication::activeModalWidget() != w) return;
        bekannt_ << QPointer<QWidget>(w);
        Modal m;
        m.art = Art(w);
        const QWindow* vor = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        if (vor && haupt_->windowHandle() == vor) m.vor = u"Hauptfenster"_s;
        for (const QPointer<QWidget>& f : bekannt_)
            if (vor && f && f->windowHandle() == vor) m.vor = Art(f);
        m.aktiv = QApplication::activeWindow() == w;
        gesehen.push_back(m);
        if (offenLassen(w)) return;
        if (auto* d = qobject_cast<QDialog*>(w)) QTimer::singleShot(0, d, [d] { d->reject(); });
    }

    QWidget* haupt_;
    QTimer uhr_;
    QList<QPointer<QWidget>> bekannt_;
};

using testapp::EigenesProfil;

void Fuelle(CTarveloObjekt* m)
{
    auto* mulde = new CMulde(m, UxString("Mulde 1"));
    mulde->setNameZiel(m->pNirvana->getName());
    auto* dach = new CMRFlaeche(m, UxString("Dach 1"));
    dach->setNameZiel(mulde->getName());
    dach->setNameABP("Steildach");
    dach->setFlaeche(0.02);
    m->InitBestand();
}

} // namespace

TEST(ModaleFenster, EachStandsInFrontOfTheWindowItBlocksAndHasTheKeys)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    testapp::EigeneDaten daten;
    Programm p;
    ASSERT_TRUE(p.started);
    ui.SetMainWindow(p.frame());
    QWidget* haupt = p.frame()->GetWidget();
    haupt->resize(1000, 700);
    haupt->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt));
    Fuelle(p.model());
    p.tree()->PopulateTree();
    p.doc()->m_bPropertyDialogAuto = 1;
    // The progress dialog comes up at the step's first report.
    const int verzoegerung = CFortschrittDialog::Verzoegerung();
    CFortschrittDialog::SetzeVerzoegerung(0);
    struct Zurueck {
        int v;
        ~Zurueck() { CFortschrittDialog::SetzeVerzoegerung(v); }
    } zurueck{verzoegerung};

    struct Fall {
        const char* was;
        std::function<void()> befehl;
        // The windows that come up, in order, each with the window it stands in front of.
        std::vector<std::pair<QString, QString>> erwartet;
        std::function<bool(QWidget*)> offenLassen = [](QWidget*) { return false; };
    };
    const auto befehl = [&](UINT id) { return [&p, id] { p.frame()->SendCommand(id); }; };
    const QString haupt_ = u"Hauptfenster"_s;
    const QString bericht = u"DruckberichtDialog"_s;
    const std::vector<Fall> faelle = {
        {"Bericht erstellen", befehl(ID_BERICHT_DIALOG), {{bericht, haupt_}}},
        // The report's PDF: the file dialog in front of the report, which blocks the main window.
        {"Als PDF speichern",
         befehl(ID_BERICHT_DIALOG),
         {{bericht, haupt_}, {u"QFileDialog"_s, bericht}},
         [](QWidget* w) {
             auto* pdf = w->findChild<QAbstractButton*>(u"viewer2284211"_s);
             if (!pdf) return false;
             QTimer::singleShot(0, w, [w, pdf] {
                 pdf->click();
                 qobject_cast<QDialog*>(w)->reject();
             });
             return true;
         }},
        {"RTF-Bericht erstellen", befehl(ID_BERICHT_SAVE), {{u"BerichtDialog"_s, haupt_}}},
        {"Alle Systemelemente neu dimensionieren", befehl(19715), {{u"VordimensDialog"_s, haupt_}}},
        {"Importieren", befehl(ID_ELEMENT_IMPORT), {{u"QFileDialog"_s, haupt_}}},
        {"Optionen", befehl(11760), {{u"\u201eOptionen\u201c"_s, haupt_}}},
        {"Neue Mulde", befehl(19708), {{u"QDialog"_s, haupt_}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        haupt->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt));
        Wache wache(haupt);
        wache.offenLassen = fall.offenLassen;
        fall.befehl();
        QApplication::processEvents();
        QStringList arten;
        for (const Modal& m : wache.gesehen) arten << m.art + u" vor "_s + m.vor;
        ASSERT_EQ(wache.gesehen.size(), fall.erwartet.size()) << arten.join(u", "_s).toStdString();
        for (size_t i = 0; i < fall.erwartet.size(); ++i) {
            const Modal& m = wache.gesehen[i];
            SCOPED_TRACE(m.art.toStdString());
            EXPECT_TRUE(m.art.contains(fall.erwartet[i].first)) << m.art.toStdString();
            EXPECT_FALSE(m.vor.isEmpty()) << "it stands in front of no window";
            EXPECT_TRUE(m.vor.contains(fall.erwartet[i].second)) << m.vor.toStdString();
            EXPECT_TRUE(m.aktiv) << "it does not have the keys";
        }
    }
    EXPECT_TRUE(ui.Failures().empty());
}
