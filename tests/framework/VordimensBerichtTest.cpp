#include "framework/BerichtDialog.h"
#include "tests/common/TempDir.h"
#include "framework/DocumentBasis.h"
#include "framework/VordimensDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>
#include <QPointer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

using testhilfe::TempDir;

// Acts on the first modal dialog that opens, from inside its event loop; a dialog the action
// leaves open is closed after a while, so that a wrong action fails instead of hanging.
class WennModalOffen {
public:
    explicit WennModalOffen(std::function<void(QWidget*)> tun) : tun_(std::move(tun))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(5);
    }
    bool Getan() const { return getan_; }

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (!getan_) {
            getan_ = true;
            frist_ = QDeadlineTimer(5000);
            // An exception (a box nobody expected) must not cross Qt's event loop: it fails the
            // test and closes the dialog.
            try {
                tun_(modal);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                if (auto* d = qobject_cast<QDialog*>(modal)) d->done(-1);
            }
        } else if (frist_.hasExpired()) {
            ADD_FAILURE() << "the dialog stayed open";
            if (auto* d = qobject_cast<QDialog*>(modal)) d->done(-1);
        }
    }
    std::function<void(QWidget*)> tun_;
    QTimer timer_;
    bool getan_ = false;
    QDeadlineTimer frist_;
};

void Bildschirmfoto(CDialogWnd& dialog, const char* name)
{
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    const QImage bild = dialog.Grab();
    EXPECT_FALSE(bild.isNull());
    EXPECT_TRUE(bild.save(dir + u"/"_s + QString::fromLatin1(name) + u".png"_s));
}

// A facility whose design counts its runs and answers `fWert` for every dimension.
class CProbeBecken : public CBecken {
public:
    CProbeBecken(CTarveloObjekt* model, const char* name)
    {
        UxString n(name);
        setName(n);
        EinfuegeInListe(model);
    }
    using CBecken::WertAnpassen;
    double WertAnpassen(int) override { return fWert; }
    void Vordimensionierung() override
    {
        ++iDesigns;
        if (bWirft) throw std::runtime_error("kein Speicher");
    }
    double fWert = 5.0;
    int iDesigns = 0;
    bool bWirft = false;
};

// The dialog marks this document, not the main frame's.
class TestVordimens : public CVordimensDialog {
public:
    TestVordimens(CTarveloObjekt* system, CDocumentBasis* doc) : CVordimensDialog(system), doc_(doc) {}
    LRESULT OnVordimInProgress(WPARAM percent, LPARAM l) override
    {
        prozente.push_back(static_cast<int>(percent));
        if (stoppNach >= 0 && static_cast<int>(prozente.size()) == stoppNach + 1) OnStop();
        return CVordimensDialog::OnVordimInProgress(percent, l);
    }
    std::vector<int> prozente;
    int stoppNach = -1;  // "Abbruch" when the message before this element comes

protected:
    CDocumentBasis* Dokument() const override { return doc_; }

private:
    CDocumentBasis* doc_;
};

struct HostSechs {
    int vorher = iCallingProgramm_g;
    HostSechs() { iCallingProgramm_g = 6; }
    ~HostSechs() { iCallingProgramm_g = vorher; }
};

bool Markiert(CDialogWnd& d, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
    return b && b->isChecked();
}

} // namespace

TEST(VordimensDialog, OverwritingNothingDisablesTheDimensionsAndTheOtherModesEnableThem)
{
    ScopedFakeUi ui;
    CTarveloObjekt model;
    CVordimensDialog dialog(&model);
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetWindowText(), CString("Vordimensionierung"));
    EXPECT_TRUE(Markiert(dialog, 10071));
    EXPECT_TRUE(Markiert(dialog, 10074));
    EXPECT_EQ(dialog.m_iMode, 2);
    EXPECT_EQ(dialog.m_iWhich, 0);
    EXPECT_FALSE(dialog.IsDlgItemEnabled(10009));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(10084));
    struct Fall {
        std::function<void()> wahl;
        int modus;
        int knopf;
        bool abmessungen;
    };
    const Fall faelle[] = {
        {[&] { dialog.OnAlleAnpassen(); }, 0, 10070, true},
        {[&] { dialog.OnNichtUeberschreiben(); }, 2, 10071, false},
        {[&] { dialog.OnNullAnpassen(); }, 1, 10072, true},
    };
    for (const Fall& f : faelle) {
        f.wahl();
        EXPECT_EQ(dialog.m_iMode, f.modus);
        EXPECT_EQ(dialog.m_iAnpassen, f.modus);
        EXPECT_TRUE(Markiert(dialog, f.knopf));
        for (int id : {10074, 10073, 10075}) EXPECT_EQ(dialog.IsDlgItemEnabled(id), f.abmessungen) << id << " " << f.modus;
    }
    dialog.OnTiefe();
    EXPECT_EQ(dialog.m_iWhich, 2);
    EXPECT_TRUE(Markiert(dialog, 10075));
    EXPECT_FALSE(Markiert(dialog, 10074));
    // A click on the form's radio button goes to the same handler.
    qobject_cast<QRadioButton*>(dialog.GetDlgItem(10073))->click();
    EXPECT_EQ(dialog.m_iWhich, 1);
    Bildschirmfoto(dialog, "vordimensionierung");
}

TEST(VordimensDialog, ARunThatChangesDimensionsMarksTheDocumentAndOneThatChangesNothingDoesNot)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    std::vector<CProbeBecken*> becken;
    for (const char* n : {"A", "B", "C"}) becken.push_back(new CProbeBecken(model, n));
    for (CProbeBecken* b : becken) b->fWert = b->fBreite + 3.0;
    const double breite = becken[0]->fBreite;

    TestVordimens dialog(model, &doc);
    dialog.InitDialog();
    // The defaults overwrite nothing: the designs run, the dimensions stay.
    dialog.OnStart();
    EXPECT_EQ(dialog.GetProgress(), 100);
    EXPECT_EQ(dialog.prozente, (std::vector<int>{0, 33, 66, 100}));
    for (CProbeBecken* b : becken) EXPECT_EQ(b->iDesigns, 1);
    EXPECT_FALSE(dialog.HatGeaendert());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetMassenNeu(), 0);
    EXPECT_FALSE(dialog.IsDlgItemEnabled(10084));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(10009));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(10081));

    dialog.OnAlleAnpassen();
    dialog.OnBreite();
    dialog.OnStart();
    // An adapted size is designed again, without boxes, until it repeats (at the new width
    // it does), then the run's own design: three more.
    for (CProbeBecken* b : becken) {
        EXPECT_EQ(b->iDesigns, 4);
        EXPECT_DOUBLE_EQ(b->fBreite, breite + 3.0);
    }
    EXPECT_TRUE(dialog.HatGeaendert());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetMassenNeu(), 1);
    EXPECT_EQ(model->bVordimensioniert, 1);

    // "Fertig" after a whole run: the run's result, not a cancel.
    dialog.OnDone();
    EXPECT_EQ(dialog.GetResult(), IDOK);
}

TEST(VordimensDialog, AbbruchAfterTheFirstOfThreeElementsLeavesTheOtherTwoUndesigned)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    std::vector<CProbeBecken*> becken;
    for (const char* n : {"A", "B", "C"}) becken.push_back(new CProbeBecken(model, n));
    for (CProbeBecken* b : becken) b->fWert = b->fLaenge + 7.0;
    const double laenge = becken[1]->fLaenge;
    TestVordimens dialog(model, &doc);
    dialog.InitDialog();
    dialog.OnAlleAnpassen();
    dialog.stoppNach = 1;
    // The run says once, at its end, that it was stopped and how far it came.
    ui.QueueMessageBoxAnswer(IDOK, "1 von 3 Anlagen sind bemessen");
    dialog.OnStart();
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_TRUE(dialog.WurdeAbgebrochen());
    EXPECT_EQ(dialog.prozente, (std::vector<int>{0, 33}));
    // Designed until its adapted size repeats, then once more as the run's own design.
    EXPECT_EQ(becken[0]->iDesigns, 3);
    EXPECT_DOUBLE_EQ(becken[0]->fLaenge, laenge + 7.0);
    for (int i : {1, 2}) {
        EXPECT_EQ(becken[static_cast<size_t>(i)]->iDesigns, 0);
        EXPECT_DOUBLE_EQ(becken[static_cast<size_t>(i)]->fLaenge, laenge);
    }
    EXPECT_EQ(model->bVordimensioniert, 0);
    // The element designed before the stop did change.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(dialog.IsDlgItemEnabled(10081));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(10009));
    // Escape after a stopped run: cancelled.
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
}

TEST(VordimensDialog, AbbruchClickedWhileTheDialogRunsStopsItAndTheModelWithoutFacilitiesReaches100)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    {
        // No facility: the bar still reaches its end.
        TestVordimens leer(model, &doc);
        leer.InitDialog();
        leer.OnStart();
        EXPECT_EQ(leer.GetProgress(), 100);
        EXPECT_EQ(leer.prozente, std::vector<int>{100});
    }
    std::vector<CProbeBecken*> becken;
    for (const char* n : {"A", "B", "C"}) becken.push_back(new CProbeBecken(model, n));
    TestVordimens dialog(model, &doc);
    // The run starts from the shown dialog; its "Abbruch" button is pressed as the first
    // progress arrives, which the dialog lets through between two elements.
    WennModalOffen start([](QWidget* w) { w->findChild<QPushButton*>(u"id10081"_s)->click(); });
    bool geklickt = false;
    QTimer abbruch;
    QObject::connect(&abbruch, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && !geklickt && !dialog.prozente.empty()) {
            geklickt = true;
            w->findChild<QPushButton*>(u"id10084"_s)->click();
        }
        if (w && geklickt && !dialog.IsRunning()) w->findChild<QPushButton*>(u"id10009"_s)->click();
    });
    abbruch.start(0);
    dialog.stoppNach = -1;
    ui.QueueMessageBoxAnswer(IDOK, "wurde abgebrochen");
    const int ergebnis = dialog.DoModal();
    EXPECT_TRUE(start.Getan());
    EXPECT_TRUE(geklickt);
    EXPECT_EQ(ui.PendingAnswers(), 0) << "the run's closing message";
    EXPECT_EQ(ergebnis, IDCANCEL);
    EXPECT_TRUE(dialog.WurdeAbgebrochen());
    EXPECT_LT(becken[2]->iDesigns, 1);
}

TEST(VordimensDialog, ARunEndedByAnExceptionLeavesTheDialogStoppedSoThatItClosesAndStartsAgain)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    std::vector<CProbeBecken*> becken;
    for (const char* n : {"A", "B", "C"}) becken.push_back(new CProbeBecken(model, n));
    becken[1]->bWirft = true;
    const double laenge = becken[0]->fLaenge;
    becken[0]->fWert = laenge + 7.0;
    TestVordimens dialog(model, &doc);
    // The run starts from the shown dialog; what escapes it is caught where the click is
    // made, and the dialog is closed as a user would, by Escape.
    QPointer<QDialog> fenster;
    bool geworfen = false;
    bool laeuftDanach = true;
    WennModalOffen start([&](QWidget* w) {
        fenster = qobject_cast<QDialog*>(w);
        // "Alle Elemente anpassen", the length: the first facility changes before the fault.
        w->findChild<QAbstractButton*>(u"id10070"_s)->click();
        w->findChild<QAbstractButton*>(u"id10074"_s)->click();
        try {
            w->findChild<QPushButton*>(u"id10081"_s)->click();
        } catch (const std::runtime_error&) {
            geworfen = true;
        }
        laeuftDanach = dialog.IsRunning();
        if (fenster) QTest::keyClick(fenster, Qt::Key_Escape);
    });
    const int ergebnis = dialog.DoModal();
    EXPECT_TRUE(start.Getan());
    EXPECT_TRUE(geworfen);
    EXPECT_FALSE(laeuftDanach);
    EXPECT_EQ(ergebnis, IDCANCEL);
    EXPECT_TRUE(dialog.WurdeAbgebrochen());
    EXPECT_EQ(model->bVordimensioniert, 0);
    EXPECT_EQ(becken[2]->iDesigns, 0);
    // What the run changed before the fault is not kept in silence.
    EXPECT_DOUBLE_EQ(becken[0]->fLaenge, laenge + 7.0);
    EXPECT_TRUE(doc.IsModified());
    // Started again without the fault, the run goes to its end.
    becken[1]->bWirft = false;
    TestVordimens wieder(model, &doc);
    wieder.InitDialog();
    wieder.OnStart();
    EXPECT_EQ(wieder.GetProgress(), 100);
    EXPECT_FALSE(wieder.WurdeAbgebrochen());
    EXPECT_GE(becken[2]->iDesigns, 1);
}

// ---- Report ----

TEST(BerichtDialog, ProposalViewerCommandLineAndTheDialogsChoices)
{
    ScopedFakeUi ui;
    TempDir dir;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // A model without a file: no program, no folder used yet: the user's home folder.
    EXPECT_EQ(doc.BerichtVorschlag(), FromQString(QDir::home().filePath(u"Unbekannt.rtf"_s)));
    const std::string pfad = dir.file("x.qxd");
    ASSERT_TRUE(doc.OnSaveDocument(pfad.c_str()));
    doc.SetPathName(pfad.c_str(), false);
    EXPECT_EQ(doc.BerichtVorschlag(), CString(dir.file("x.rtf").c_str()));

    // Both paths quoted: blanks in them do not split them.
    EXPECT_EQ(CDocumentBasis::ViewerBefehlszeile(CString("/opt/mein viewer/bin/lesen"), CString("/tmp/a b/x.rtf")),
              CString("\"/opt/mein viewer/bin/lesen\" \"/tmp/a b/x.rtf\""));
    EXPECT_EQ(CDocumentBasis::ViewerArgumente(CString("/opt/mein viewer/bin/lesen"), CString("/tmp/a b/x.rtf")),
              (std::vector<std::string>{"/opt/mein viewer/bin/lesen", "/tmp/a b/x.rtf"}));
    // Without a viewer of its own the desktop opens the report; a relative name is made whole.
    const auto ohne = CDocumentBasis::ViewerArgumente(CString(), CString("b.rtf"));
    ASSERT_EQ(ohne.size(), 2u);
    EXPECT_EQ(ohne[0], "xdg-open");
    EXPECT_EQ(ohne[1], (fs::current_path() / "b.rtf").string());

    // A viewer that does not start: message 11515 with its path.
    doc.m_viewerPath = UxFilename(CString("/nicht/da/viewer"));
    CDocumentBasis::SetProgrammStarter([](const std::vector<std::string>&) { return false; });
    ui.QueueMessageBoxAnswer(IDOK, "/nicht/da/viewer");
    EXPECT_FALSE(doc.StarteViewer(CString("x.rtf")));
    CDocumentBasis::SetProgrammStarter(nullptr);
    ASSERT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox)[0].text,
              CString("Viewer konnte unter dem angegebenen Pfad\n/nicht/da/viewer\nnicht gefunden werden!. Bitte überprüfen "
                      "Sie die Einstellung!"));

    // The dialog: cancel keeps the document's settings, a chosen file included.
    doc.m_reportFile = UxFilename(CString("alt.rtf"));
    doc.m_bViewerAuto = 1;
    {
        CBerichtDialog dialog(&doc, doc.GetTarveloObjekt());
        dialog.InitDialog();
        EXPECT_EQ(ControlText(dialog.GetDlgItem(10097)), CString("/nicht/da/viewer"));
        EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.GetDlgItem(10097))->isReadOnly());
        // The options sheet opens from the report dialog, on the page of the report's tables.
        EXPECT_TRUE(dialog.IsDlgItemEnabled(10062));
        QString seite;
        {
            WennModalOffen optionen([&](QWidget* w) {
                if (auto* tabs = w->findChild<QTabWidget*>()) seite = tabs->tabText(tabs->currentIndex());
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->isVisible() && b->text() == u"Abbrechen"_s) b->click();
            });
            qobject_cast<QPushButton*>(dialog.GetDlgItem(10062))->click();
            EXPECT_TRUE(optionen.Getan());
        }
        EXPECT_EQ(seite, u"Bericht(1)"_s);
        CFileDialog::SetAnswer([&](const CFileDialog& d) {
            EXPECT_EQ(d.DefaultExt(), CString("rtf"));
            EXPECT_EQ(d.QtFilter(), u"RTF-Bericht (*.rtf)"_s);
            return CString(dir.file("neu.rtf").c_str());
        });
        dialog.OnFilesearch();
        CFileDialog::SetAnswer(nullptr);
        EXPECT_EQ(ControlText(dialog.GetDlgItem(10008)), CString(dir.file("neu.rtf").c_str()));
        Bildschirmfoto(dialog, "bericht");
        dialog.OnCancel();
    }
    EXPECT_EQ(doc.m_reportFile, UxFilename(CString("alt.rtf")));
    {
        CBerichtDialog dialog(&doc, doc.GetTarveloObjekt());
        dialog.InitDialog();
        qobject_cast<QCheckBox*>(dialog.GetDlgItem(10098))->setChecked(false);
        SetControlText(dialog.GetDlgItem(10008), CString(dir.file("bericht.rtf").c_str()));
        dialog.OnOK();
        EXPECT_EQ(dialog.GetResult(), IDOK);
    }
    EXPECT_EQ(doc.m_bViewerAuto, 0);
    EXPECT_EQ(doc.m_reportFile, UxFilename(CString(dir.file("bericht.rtf").c_str())));
    EXPECT_EQ(doc.m_viewerPath, UxFilename(CString("/nicht/da/viewer")));
}

TEST(BerichtDialog, OptionsTakenWithOkFromTheReportDialogMarkTheDocumentChanged)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    struct Fall {
        const char* knopf;
        bool geaendert;
    };
    // The options hold settings of the model (the planning hints): after OK the model must be
    // saved like any other change; Cancel leaves the document as it was.
    for (const Fall f : {Fall{"Abbrechen", false}, Fall{"OK", true}}) {
        doc.SetModifiedFlag(false);
        CBerichtDialog dialog(&doc, doc.GetTarveloObjekt());
        dialog.InitDialog();
        {
            WennModalOffen optionen([&](QWidget* w) {
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->isVisible() && b->text() == QString::fromUtf8(f.knopf)) {
                        b->click();
                        return;
                    }
            });
            qobject_cast<QPushButton*>(dialog.GetDlgItem(10062))->click();
            EXPECT_TRUE(optionen.Getan()) << f.knopf;
        }
        EXPECT_EQ(doc.IsModified(), f.geaendert) << f.knopf;
        dialog.OnCancel();
        // Cancelling the report afterwards does not take the mark back.
        EXPECT_EQ(doc.IsModified(), f.geaendert) << f.knopf;
    }
}

TEST(BerichtDialog, WithoutAModelTheReportAsksForAProject)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ui.QueueMessageBoxAnswer(IDOK, "Bitte legen Sie zuerst ein neues Projekt an");
    doc.OnBerichtSave();
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
}

TEST(BerichtDialog, TheReportIsWrittenOpenedInTheViewerAndReadsAsTextWithTheElementNames)
{
    ScopedFakeUi ui;
    HostSechs host;
    TempDir dir;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    auto* rigole = new CRigole();
    UxString name("RigoleOstgarten");
    rigole->setName(name);
    rigole->EinfuegeInListe(model);
    rigole->Init2();
    const std::string qxd = dir.file("projekt mit blank.qxd");
    doc.SetPathName(qxd.c_str(), false);
    doc.m_viewerPath = UxFilename(CString("/opt/viewer"));
    doc.m_bViewerAuto = 1;
    std::vector<std::vector<std::string>> gestartet;
    CDocumentBasis::SetProgrammStarter([&](const std::vector<std::string>& a) {
        gestartet.push_back(a);
        return true;
    });
    WennModalOffen bestaetigen([](QWidget* w) { w->findChild<QPushButton*>(u"id1"_s)->click(); });
    doc.OnBerichtSave();
    CDocumentBasis::SetProgrammStarter(nullptr);
    EXPECT_TRUE(bestaetigen.Getan());
    const std::string rtf = dir.file("projekt mit blank.rtf");
    ASSERT_TRUE(fs::exists(rtf));
    ASSERT_EQ(gestartet.size(), 1u);
    EXPECT_EQ(gestartet[0], (std::vector<std::string>{"/opt/viewer", rtf}));
    // Writing the report does not change the model.
    EXPECT_FALSE(doc.IsModified());

    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        GTEST_SKIP() << "soffice is not on PATH: the RTF report is not converted to text";
    QProcess soffice;
    const QString profil = QUrl::fromLocalFile(QString::fromStdString(dir.file("profil"))).toString();
    soffice.start(u"soffice"_s, {u"-env:UserInstallation="_s + profil, u"--headless"_s, u"--convert-to"_s,
                                  u"txt:Text (encoded):UTF8"_s, u"--outdir"_s, QString::fromStdString(dir.path.string()),
                                  QString::fromStdString(rtf)});
    ASSERT_TRUE(soffice.waitForFinished(180000)) << soffice.errorString().toStdString();
    QFile text(QString::fromStdString(dir.file("projekt mit blank.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << soffice.readAllStandardError().toStdString();
    const QString inhalt = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(inhalt.contains(u"RigoleOstgarten"_s)) << inhalt.left(2000).toStdString();
}

TEST(BerichtDialog, AFolderThatDoesNotExistIsNamedWhileTheDialogStaysOpen)
{
    ScopedFakeUi ui;
    HostSechs host;
    TempDir dir;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetPathName(dir.file("projekt.qxd").c_str(), false);
    doc.m_bViewerAuto = 0;
    const std::string ordner = dir.file("fehlt");
    const std::string falsch = ordner + "/bericht.rtf";
    const std::string richtig = dir.file("bericht.rtf");
    ui.QueueMessageBoxAnswer(IDOK, "Der Ordner " + ordner + " ist nicht vorhanden.");
    // OK with a file in a folder that is not there: the dialog says so and stays, the name
    // marked; a name in a folder that is there is taken.
    bool offen = false, markiert = false;
    WennModalOffen bestaetigen([&](QWidget* w) {
        auto* datei = w->findChild<QLineEdit*>(u"id10008"_s);
        datei->setText(QString::fromStdString(falsch));
        w->findChild<QPushButton*>(u"id1"_s)->click();
        offen = w->isVisible();
        markiert = w->focusWidget() == datei && datei->selectedText() == datei->text();
        datei->setText(QString::fromStdString(richtig));
        w->findChild<QPushButton*>(u"id1"_s)->click();
    });
    doc.OnBerichtSave();
    EXPECT_TRUE(bestaetigen.Getan());
    EXPECT_TRUE(offen) << "the dialog closed";
    EXPECT_TRUE(markiert);
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(fs::exists(richtig));
    EXPECT_FALSE(fs::exists(ordner));
}

TEST(DocumentBefehle, TheItemKindOfTheSelectionEnablesTheElementCommands)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    struct Fall {
        int code;
        int art;
        bool eigenschaften, duplizieren, loeschen;
    };
    // Group node, element, project-level record, quantity title, anything else.
    const Fall faelle[] = {{42, 0, false, false, false},
                           {128, 1, true, true, true},
                           {93, 2, true, false, false},
                           {87, 3, true, false, false},
                           {3, 4, false, false, false}};
    auto enabled = [&](UINT id) {
        CCmdUI zustand(id);
        EXPECT_TRUE(doc.OnCmdMsg(id, &zustand)) << id;
        return zustand.Enabled().value_or(true);
    };
    for (const Fall& f : faelle) {
        doc.SetSelectedTyp(f.code);
        doc.SetItemTyp();
        EXPECT_EQ(doc.GetItemTyp(), f.art) << f.code;
        EXPECT_EQ(enabled(ID_ELEMENT_EIGENSCHAFTEN), f.eigenschaften) << f.code;
        EXPECT_EQ(enabled(ID_ELEMENT_KOPIEREN), f.duplizieren) << f.code;
        EXPECT_EQ(enabled(ID_ELEMENT_LOESCHEN), f.loeschen) << f.code;
        // The export commands are never greyed.
        EXPECT_TRUE(enabled(ID_ELEMENT_EXPORT_BIN)) << f.code;
        EXPECT_TRUE(enabled(ID_ELEMENT_EXPORT_CSV)) << f.code;
    }
}
