/*
 * Runs the whole program inside the test process and checks its main window as a user would meet
 * it: menus, toolbars, status panes, title, file commands, command line, panes and closing. A test
 * starts the program through a small fixture, sends commands or messages to the frame and reads
 * the result back from the widgets or the document. Message boxes and file dialogs are answered by
 * the test, so an answer has to be in place before the command that asks for it. The fakes and
 * temporary folders are declared before the program, so they outlive it when the locals are
 * destroyed in reverse order.
 */
#include "app/MainFrm.h"
#include "tests/common/TempDir.h"
#include "app/PelvarAboutDlg.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/retention/MRFlaeche.h"
#include "model/container/TarveloObjekt.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

// The program started as from the command line, without its splash picture.
struct Programm {
    // InitInstance runs last because the splash flag and the arguments have to be in place before
    // it. Its result is only kept in started; a test asserts it before it uses the accessors
    // below.
    explicit Programm(std::vector<std::string> args = {})
    {
        app = std::make_unique<CPelvarApp>();
        app->m_bSplash = false;
        app->SetCommandLine(std::move(args));
        started = app->InitInstance();
    }
    // Gives nullptr when there is no main window or when it is of another class, so a test that
    // needs a clear failure asserts the pointer first.
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    // Goes through frame() without a check and is valid only after a successful start.
    QString title() const { return frame()->GetWidget()->windowTitle(); }

    // The fixture owns the program: leaving the enclosing block ends it. Tests use this to have
    // one program gone before the next starts or before stored settings are read.
    std::unique_ptr<CPelvarApp> app;
    bool started = false;
};

using testhilfe::TempDir;

// The action texts keep the ampersand that marks the shortcut letter, which is why the expected
// titles are written with it.
QStringList menuTitles(QMainWindow* window)
{
    QStringList titles;
    for (QAction* action : window->menuBar()->actions()) titles << action->text();
    return titles;
}

// A null bar gives an empty list, so a missing toolbar fails the comparison of ids instead of
// being dereferenced here.
std::vector<UINT> buttons(CToolBar* bar)
{
    std::vector<UINT> ids = bar ? bar->GetButtons() : std::vector<UINT>{};
    return ids;
}

} // namespace

TEST(MainWindow, OpensWithItsMenusToolbarsAndStatusPanes)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    ASSERT_NE(frame, nullptr);
    QMainWindow* window = frame->GetWidget();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(menuTitles(window), (QStringList{u"&Datei"_s, u"&Ansicht"_s, u"&Projekt"_s, u"&Systemelemente"_s, u"&Hilfe"_s}));

    // The vectors are compared position by position, zeros included, so a moved button fails the
    // test as well as a missing one.
    const std::vector<UINT> haupt = {57600, 57601, 57603, 0, 44028, 11712, 0, 19715, 0, 57669};
    const std::vector<UINT> neu = {11715, 0, 19702, 19701, 19704, 0, 19714, 19705, 19713, 19708, 19709,
                                   19712, 19706, 0, 19731, 19728, 19730, 19727, 19729, 19732, 19726};
    const std::vector<UINT> ansicht = {11701, 0, 11709, 11708, 11707};
    const std::vector<UINT> bearbeiten = {11718, 11719, 11717};
    EXPECT_EQ(buttons(frame->GetToolBar(59412)), haupt);
    EXPECT_EQ(buttons(frame->GetToolBar(59413)), neu);
    EXPECT_EQ(buttons(frame->GetToolBar(59414)), ansicht);
    EXPECT_EQ(buttons(frame->GetToolBar(59415)), bearbeiten);
    EXPECT_EQ(frame->GetToolBars().size(), 4u);
    EXPECT_EQ(frame->GetToolBar(59412)->GetWindowText(), CString("Hauptmenü"));
    EXPECT_EQ(frame->GetToolBar(59413)->GetWindowText(), CString("Neue Elemente"));
    EXPECT_EQ(frame->GetToolBar(59414)->GetWindowText(), CString("Ansicht"));
    EXPECT_EQ(frame->GetToolBar(59415)->GetWindowText(), CString("Bearbeiten"));
    EXPECT_EQ(window->toolBarArea(frame->GetToolBar(59412)->GetWidget()), Qt::TopToolBarArea);
    EXPECT_EQ(window->toolBarArea(frame->GetToolBar(59413)->GetWidget()), Qt::LeftToolBarArea);
    EXPECT_EQ(window->toolBarArea(frame->GetToolBar(59414)->GetWidget()), Qt::TopToolBarArea);
    EXPECT_EQ(window->toolBarArea(frame->GetToolBar(59415)->GetWidget()), Qt::LeftToolBarArea);
    // The view toolbar stands left of the main toolbar.
    EXPECT_LT(frame->GetToolBar(59414)->GetWidget()->x(), frame->GetToolBar(59412)->GetWidget()->x());

    CStatusBar& status = frame->GetStatusBar();
    // Asserted, not merely expected, because the loop below reads six panes by index.
    ASSERT_EQ(status.GetCount(), 6);
    const UINT panes[] = {0, 11700, 11756, 59137, 59138, 59139};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(status.GetItemID(i), panes[i]);

    // Tree left, list right, the tree active.
    EXPECT_NE(frame->GetTreeView(), nullptr);
    EXPECT_NE(frame->GetListView(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), frame->GetTreeView());
    EXPECT_EQ(frame->GetSplitter().GetPane(0, 0), frame->GetTreeView());
    // The splitter gets its sizes from the layout, so the window is given a fixed size and the
    // pending events are handled before they are read. Of the 1000 pixels the tree pane must then
    // have 280.
    window->resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(frame->GetSplitter().GetWidget()->sizes().value(0), 280);
}

// The document's commands that stand in no menu say what they do where a command's prompt shows.
TEST(MainWindow, TheDocumentsCommandsOutsideTheMenuHaveTheirPrompts)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    const std::pair<UINT, QString> befehle[] = {{19717, u"Speichert die Systemdatei im Kalresa-Format"_s},
                                               {19718, u"Speichert die Massenermittlung im CSV-Format"_s},
                                               {19719, u"Speichert die Massenermittlung im GAEB-Format"_s}};
    for (const auto& [id, prompt] : befehle) {
        QAction* befehl = p.frame()->CommandAction(id);
        // Ends the test at the first command without an action, as the next line dereferences it;
        // the id in the message tells which of the three it was.
        ASSERT_NE(befehl, nullptr) << id;
        // Compared as std::string, which googletest prints as readable text when the prompts
        // differ.
        EXPECT_EQ(befehl->statusTip().toStdString(), prompt.toStdString()) << id;
    }
}

TEST(MainWindow, TitleShowsUnbekanntAndChanges)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    ASSERT_NE(p.doc(), nullptr);
    EXPECT_NE(p.doc()->GetTarveloObjekt(), nullptr);
    EXPECT_EQ(p.title(), u"Kalvena - Unbekannt"_s);
    // No events are processed between this call and the next check: the title has to follow the
    // flag within the call itself.
    p.doc()->SetModifiedFlag(true);
    EXPECT_EQ(p.title(), u"Kalvena - Unbekannt (geändert)"_s);

    // A screenshot for the eye, into the build folder.
    p.doc()->SetModifiedFlag(false);
    QMainWindow* window = p.frame()->GetWidget();
    window->resize(1024, 720);
    QApplication::processEvents();
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // QPixmap::save does not create folders, so the path is made first.
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().save(dir + u"/main-window-new.png"_s));
}

TEST(MainWindow, NewAsksToSaveAChangedModelAndSaveAsTakesThePath)
{
    ScopedFakeUi ui;
    TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    // Kept to compare addresses: after Cancel the document must still hold this very object, not
    // an equal new one.
    CTarveloObjekt* erstes = p.doc()->GetTarveloObjekt();
    p.doc()->SetModifiedFlag(true);

    // Cancel keeps everything.
    ui.QueueMessageBoxAnswer(IDCANCEL, "speichern?");
    // The question comes up while SendCommand runs, which is why its answer is queued beforehand
    // and the outcome can be checked on the next line.
    p.frame()->SendCommand(ID_FILE_NEW);
    EXPECT_EQ(p.doc()->GetTarveloObjekt(), erstes);
    EXPECT_TRUE(p.doc()->IsModified());

    // Yes saves under a chosen name first, then starts the new model.
    const std::string path = dir.file("projekt.qxd");
    // Plays the user in the file dialog. The dialog's kind and filter are checked in here because
    // the dialog is at hand only during the call.
    CFileDialog::SetAnswer([&](const CFileDialog& dialog) {
        EXPECT_FALSE(dialog.IsOpenDialog());
        EXPECT_EQ(dialog.QtFilter(), u"Kalvena Dateien (*.qxd);;Alle Dateien (*.*) (*)"_s);
        return CString(path.c_str());
    });
    ui.QueueMessageBoxAnswer(IDYES, "speichern?");
    p.frame()->SendCommand(ID_FILE_NEW);
    // The answer is set for the class, not for one dialog, and refers to locals of this test, so
    // it is taken back as soon as the command is done.
    CFileDialog::SetAnswer(nullptr);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(p.title(), u"Kalvena - Unbekannt"_s);
    // The title already belongs to the new model, so the path just saved is looked up in the
    // recent files. The count is asserted because the next line reads the first entry.
    ASSERT_EQ(p.app->GetRecentFileList()->GetCount(), 1);
    EXPECT_EQ((*p.app->GetRecentFileList())[0], CString(path.c_str()));
    // Nothing left over means that both queued answers were used: the cancelled and the confirmed
    // command each asked once.
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // Open through the dialog: the title is the full path.
    CFileDialog::SetAnswer([&](const CFileDialog& dialog) {
        EXPECT_TRUE(dialog.IsOpenDialog());
        return CString(path.c_str());
    });
    p.frame()->SendCommand(ID_FILE_OPEN);
    CFileDialog::SetAnswer(nullptr);
    EXPECT_EQ(p.title(), u"Kalvena - "_s + QString::fromStdString(path));
    // The ending is replaced, not appended: projekt.qxd goes with projekt.~wb.
    EXPECT_TRUE(fs::exists(dir.file("projekt.~wb")));
}

TEST(MainWindow, CommandLineOpensTheFileWhereverTheSwitchStands)
{
    ScopedFakeUi ui;
    TempDir dir;
    const std::string path = dir.file("modell.qxd");
    {
        // Writes the model through the document directly, without a dialog. The block ends this
        // program before the command lines are tried.
        Programm erst;
        ASSERT_TRUE(erst.started);
        ASSERT_TRUE(erst.doc()->OnSaveDocument(path.c_str()));
    }
    // The file alone, then with the switch after and before it, with slash and dash, in upper and
    // lower case. Each line gets a program of its own, which ends with its pass of the loop.
    const std::vector<std::vector<std::string>> lines = {
        {path}, {path, "/C"}, {"/C", path}, {"-c", path}, {path, "-C"}};
    for (const auto& line : lines) {
        Programm p(line);
        ASSERT_TRUE(p.started);
        // The first and last argument in the message identify the failing line; for the file alone
        // both are the path.
        EXPECT_EQ(p.doc()->GetPathName(), CString(path.c_str())) << line.front() << " " << line.back();
    }
    // The switch on its own must not be taken for a file name: the path stays empty and the title
    // is that of a new model.
    Programm ohne({"/C"});
    ASSERT_TRUE(ohne.started);
    EXPECT_TRUE(ohne.doc()->GetPathName().IsEmpty());
    EXPECT_EQ(ohne.title(), u"Kalvena - Unbekannt"_s);
}

// A second instance started with a model, as a double click on the file in the desktop starts
// it: its tree shows each node's picture at once, not only once it is built anew.
TEST(MainWindow, AModelOpenedFromTheCommandLineShowsTheTreesPicturesAtOnce)
{
    ScopedFakeUi ui;
    TempDir dir;
    const std::string path = dir.file("modell.qxd");
    // Stays alive while the second program starts below, so two instances exist side by side.
    Programm erst;
    ASSERT_TRUE(erst.started);
    CTarveloObjekt* m = erst.doc()->GetTarveloObjekt();
    auto* mulde = new CMulde(m, UxString("Mulde 1"));
    // Targets are set by name: Dach 1 points to Mulde 1, and Mulde 1 to the model's pNirvana. Each
    // target exists before its name is asked for, and InitBestand runs once the names are set,
    // before the model is saved.
    mulde->setNameZiel(m->pNirvana->getName());
    auto* dach = new CMRFlaeche(m, UxString("Dach 1"));
    dach->setNameZiel(mulde->getName());
    dach->setNameABP("Steildach");
    m->InitBestand();
    ASSERT_TRUE(erst.doc()->OnSaveDocument(path.c_str()));

    Programm zweit({path});
    ASSERT_TRUE(zweit.started);
    ASSERT_EQ(zweit.doc()->GetPathName(), CString(path.c_str()));
    auto* baum = dynamic_cast<CPelvarTreeView*>(zweit.frame()->GetTreeView());
    ASSERT_NE(baum, nullptr);
    // The nodes without a picture, as shown and as a tree built anew shows them.
    const auto ohneBild = [&] {
        QStringList ohne;
        int knoten = 0;
        for (QTreeWidgetItemIterator it(&baum->GetTreeCtrl()); *it; ++it, ++knoten)
            if ((*it)->icon(0).isNull()) ohne << (*it)->text(0);
        // Guards against a hollow pass: an empty tree would have no node without a picture either.
        // It is an EXPECT because googletest's ASSERT returns without a value and cannot stand in
        // a lambda that returns a list.
        EXPECT_GT(knoten, 10);
        return ohne;
    };
    // Has to be taken before PopulateTree below, which builds the tree anew and would hide
    // pictures missing after opening.
    const QStringList gezeigt = ohneBild();
    for (const QString& knoten : {u"Kalvena-Daten"_s, u"Mulde 1"_s, u"Dach 1"_s})
        EXPECT_FALSE(gezeigt.contains(knoten)) << knoten.toStdString() << " has no picture";
    baum->PopulateTree();
    // The lists are compared with each other and not with an empty one: a node that has no picture
    // even in a fresh tree is no failure here.
    EXPECT_EQ(gezeigt.join(u", "_s).toStdString(), ohneBild().join(u", "_s).toStdString());
}

TEST(MainWindow, AModelOpenedFromTheDesktopAndThroughItsPathIsOneRecentFile)
{
    ScopedFakeUi ui;
    TempDir dir;
    // Resolves symbolic links in the temporary folder. The program gets the folder from the
    // working directory, which the system reports resolved, so an unresolved path could differ in
    // text for the same file.
    const std::string path = fs::canonical(dir.path).string() + "/modell.qxd";
    {
        Programm erst;
        ASSERT_TRUE(erst.started);
        ASSERT_TRUE(erst.doc()->OnSaveDocument(path.c_str()));
    }
    // The desktop starts the program in the model's folder with the file's bare name.
    const fs::path vorher = fs::current_path();
    // The working directory belongs to the whole process. It is changed before the start so that
    // the bare name is found, and set back before the list is checked, whose entries must hold
    // without it.
    fs::current_path(dir.path);
    Programm p({"modell.qxd"});
    ASSERT_TRUE(p.started);
    // Opens the same file a second time, now by its full path; this must not add a second entry.
    ASSERT_NE(p.app->OpenDocumentFile(path.c_str()), nullptr);
    fs::current_path(vorher);
    const CRecentFileList* liste = p.app->GetRecentFileList();
    ASSERT_NE(liste, nullptr);
    ASSERT_GT(liste->GetCount(), 0);
    EXPECT_EQ((*liste)[0], CString(path.c_str()));
    int mal = 0;
    for (int i = 0; i < liste->GetCount(); ++i) {
        // A leading slash marks an absolute path, so an entry kept as the bare modell.qxd fails
        // here.
        EXPECT_EQ((*liste)[i][0], '/') << (*liste)[i].c_str();
        if ((*liste)[i] == CString(path.c_str())) ++mal;
    }
    // Counted over the whole list, since a duplicate could stand at any place behind the first
    // entry.
    EXPECT_EQ(mal, 1);
}

TEST(MainWindow, CommandLineSwitchIsSwallowed)
{
    CPelvarCommandLineInfo info;
    // The switch comes without its dash, marked as one by the second argument. One object takes
    // both calls, as in a real command line: after the switch the command is still to start a new
    // model, and only the file name turns it into opening.
    info.ParseParam("c", true, false);
    EXPECT_EQ(info.m_iSchalter, 1);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
    info.ParseParam("x.qxd", false, true);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(info.m_strFileName, CString("x.qxd"));
}

TEST(MainWindow, ProgressPanesFollowTheMessages)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    CStatusBar& status = frame->GetStatusBar();
    // Here the percentage is the last argument, 42, and the pane shows 42%.
    frame->SendMessage(WM_INPUT_IN_PROGRESS, 11528, 42);
    EXPECT_EQ(status.GetPaneText(1), CString("Unbekannt"));
    EXPECT_EQ(status.GetPaneText(2), CString("42%"));
    // Zero empties the pane instead of showing 0%, while 100 below stays on show.
    frame->SendMessage(WM_INPUT_IN_PROGRESS, 11528, 0);
    EXPECT_EQ(status.GetPaneText(2), CString(""));
    frame->SendMessage(WM_INPUT_IN_PROGRESS, 11528, 100);
    EXPECT_EQ(status.GetPaneText(2), CString("100%"));
    // This message carries its percentage in the first argument instead: 7 gives 7%.
    frame->SendMessage(WM_RECALC_IN_PROGRESS, 7, 0);
    EXPECT_EQ(status.GetPaneText(2), CString("7%"));
}

TEST(MainWindow, TableCommandsFollowTheActivePane)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    QAction* optionen = frame->FindCommandAction(11708);
    ASSERT_NE(optionen, nullptr);
    // The first argument picks the pane: 0 the tree, 1 the list.
    frame->SendMessage(WM_ACTIVATE_PANE, 0, 0);
    // The enabled state is brought up to date by an explicit call, so that the check does not
    // depend on when the program would do it by itself.
    frame->UpdateCommandUI();
    EXPECT_FALSE(optionen->isEnabled());
    EXPECT_EQ(frame->GetActiveView(), frame->GetTreeView());
    frame->SendMessage(WM_ACTIVATE_PANE, 1, 0);
    frame->UpdateCommandUI();
    EXPECT_TRUE(optionen->isEnabled());
    EXPECT_EQ(frame->GetActiveView(), frame->GetListView());
    // Commands without an update handler stay enabled.
    EXPECT_TRUE(frame->FindCommandAction(19708)->isEnabled());
}

namespace {

// A view that counts its notifications and then hands them to the base class, so it still behaves
// as an ordinary view in the pane.
class ZaehlView : public CView {
public:
    void OnInitialUpdate() override
    {
        ++initial;
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override
    {
        ++updates;
        CView::OnUpdate(sender, hint, pHint);
    }
    int initial = 0;
    int updates = 0;
};

} // namespace

TEST(MainWindow, ReplacingAPaneKeepsTheDocumentAndTheActiveView)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    // Both classes are set before the panes are replaced, as the new views are made from them.
    frame->m_listViewClass = ViewClass<ZaehlView>();
    frame->m_treeViewClass = ViewClass<ZaehlView>();
    CDocument* doc = p.doc();

    // The list pane is not active: the tree stays the active view.
    frame->SetListViewFromSplitter(true);
    auto* liste = dynamic_cast<ZaehlView*>(frame->GetListView());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->GetDocument(), doc);
    // A replaced view must get its initial update exactly once, although the document has long
    // been open.
    EXPECT_EQ(liste->initial, 1);
    EXPECT_EQ(frame->GetActiveView(), frame->GetTreeView());
    // Still two: the old list view has left the document. Had it stayed, there would be three.
    EXPECT_EQ(doc->GetViews().size(), 2u);

    // The tree pane is active: its replacement becomes the active view.
    frame->SetTreeViewFromSplitter(true);
    auto* baum = dynamic_cast<ZaehlView*>(frame->GetTreeView());
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(frame->GetActiveView(), baum);
    EXPECT_EQ(frame->GetSplitter().GetPane(0, 0), baum);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    EXPECT_EQ(p.doc(), doc);

    // Updates may already have been counted while the panes were replaced, so only the difference
    // counts.
    const int vorher = liste->updates;
    doc->UpdateAllViews(nullptr);
    // Exactly one more: a view registered twice with the document would be told twice.
    EXPECT_EQ(liste->updates, vorher + 1);
}

TEST(MainWindow, ClosingKeepsThePlacementAndAsksForChanges)
{
    ScopedFakeUi ui;
    {
        Programm p;
        ASSERT_TRUE(p.started);
        p.frame()->GetWidget()->showMaximized();
        QApplication::processEvents();
        p.doc()->SetModifiedFlag(true);
        ui.QueueMessageBoxAnswer(IDCANCEL, "speichern?");
        // QWidget::close returns false when the window refuses. After Cancel the window lives on,
        // so the same program can be closed again and asks anew.
        EXPECT_FALSE(p.frame()->GetWidget()->close());
        ui.QueueMessageBoxAnswer(IDNO, "speichern?");
        EXPECT_TRUE(p.frame()->GetWidget()->close());
    }
    WINDOWPLACEMENT wp;
    // Read after the program has ended, so the placement comes from what was stored and not from a
    // living window.
    ASSERT_TRUE(CMainFrameBasis::ReadWindowPlacement(&wp));
    // The window was maximized when it closed, and this flag is what keeps that for the next
    // start.
    EXPECT_EQ(wp.flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(MainWindow, AboutBoxNamesTheKostraDataSource)
{
    // The text comes from a static function, so neither the program nor the dialog is started.
    // Find gives the position of the match or -1, hence the comparison with 0.
    const CString credits = CPelvarAboutDlg::CreditsText();
    EXPECT_GE(credits.Find("Datenbasis: Deutscher Wetterdienst, KOSTRA-DWD-2010R"), 0);
    EXPECT_GE(credits.Find("Kalvena 2008"), 0);
}
