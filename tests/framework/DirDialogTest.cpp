// The folder chooser: the root, completion of folder names, the open button's checks and
// the question whether to create a missing folder.
#include "framework/DirDialog.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

// A scratch folder for one test. Process id and counter make the name unique, so parallel runs and
// several objects in one process do not meet. The names are chosen for the completion test: "Pro"
// fits two folders, "Re" fits one folder and one file, and "dat" fits only a file.
struct Ordner {
    fs::path dir = fs::temp_directory_path() / ("frameko-ordner-" + std::to_string(getpid()) + "-" + std::to_string(zaehler++));
    Ordner()
    {
        for (const char* d : {"Projekte", "Proben", "Regen"}) fs::create_directories(dir / d);
        std::ofstream(dir / "Regendaten.txt") << "x";
        std::ofstream(dir / "daten.txt") << "x";
    }
    ~Ordner()
    {
        // The locked folder gets its rights back first, or a test that took them away could leave
        // something that cannot be removed. Both calls take an error code because "gesperrt" is
        // missing in most tests and an exception must not leave a destructor.
        std::error_code ec;
        fs::permissions(dir / "gesperrt", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // Without a name the result ends in a slash, because appending an empty path adds a separator.
    // The tests therefore pass it through cleanPath before they compare or append anything.
    QString q(const char* name = "") const { return QString::fromStdString((dir / name).string()); }
    static inline int zaehler = 0;
};

// Types the text into the field as the user would: the change notification follows.
void Tippe(CDirDialog& d, const QString& text, bool loesch = false)
{
    // In Qt, setText does not send the signal for edits by the user, so OnTextEdited is called by
    // hand. The flag loesch tells it that the edit was a deletion.
    d.Feld()->setText(text);
    d.Feld()->setCursorPosition(static_cast<int>(text.size()));
    d.OnTextEdited(loesch);
}

// A key pressed and let go where the focus is.
void Taste(QWidget* w, int key)
{
    // sendEvent delivers at once and does not take ownership, so both events can live on the
    // stack. The widget is addressed directly, whatever has the keyboard focus on the desktop.
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &los);
}

} // namespace

TEST(DirDialog, StartsInTheGivenFolderAndTheRootStandsForADriveRoot)
{
    ScopedFakeUi ui;
    Ordner o;
    const CString start = FromQString(o.q());
    CDirDialog dialog(start);
    dialog.InitDialog();
    // The field and GetPath show the folder with exactly one slash at the end, while Ordner()
    // returns it without one. The root is the exception, since there the slash is the whole name.
    EXPECT_EQ(dialog.Feld()->text(), QDir::cleanPath(o.q()) + u'/');
    EXPECT_EQ(dialog.GetPath(), FromQString(QDir::cleanPath(o.q()) + u'/'));
    EXPECT_EQ(dialog.GetFilter(), CString("Nur Ordner anzeigen|.|Alle Dateien (*.*)|*.*||"));
    // The folder list fills in the background.
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.Grab().save(dir + u"/ordnerwahl.png"_s));

    Tippe(dialog, u"/"_s);
    EXPECT_EQ(dialog.Ordner(), u"/"_s);
    EXPECT_EQ(dialog.GetPath(), CString("/"));
    // A typed folder ending in '/' is gone to at once.
    Tippe(dialog, QDir::cleanPath(o.q("Regen")) + u'/');
    EXPECT_EQ(dialog.Ordner(), QDir::cleanPath(o.q("Regen")));

    // A filter of the caller's own replaces the entry for all files, but the entry that shows only
    // folders stays in front of it.
    CDirDialog mitFilter(start, "Texte|*.txt||");
    EXPECT_EQ(mitFilter.GetFilter(), CString("Nur Ordner anzeigen|.|Texte|*.txt||"));
}

TEST(DirDialog, CompletesAFolderNameOnlyWhenExactlyOneFolderMatches)
{
    ScopedFakeUi ui;
    Ordner o;
    CDirDialog dialog(FromQString(o.q()));
    dialog.InitDialog();
    const QString basis = QDir::cleanPath(o.q()) + u'/';
    // "Re" matches the folder "Regen" and a file: the one folder counts.
    Tippe(dialog, basis + u"Re"_s);
    EXPECT_EQ(dialog.Feld()->text(), basis + u"Regen"_s);
    // The added part stays selected, so the next key typed replaces it. Here "Re" was typed and
    // "gen" was added.
    EXPECT_EQ(dialog.Feld()->selectedText(), u"gen"_s);
    // Two folders begin with "Pro".
    Tippe(dialog, basis + u"Pro"_s);
    EXPECT_EQ(dialog.Feld()->text(), basis + u"Pro"_s);
    // Backspace completes nothing; neither does a different case.
    Tippe(dialog, basis + u"Reg"_s, true);
    EXPECT_EQ(dialog.Feld()->text(), basis + u"Reg"_s);
    Tippe(dialog, basis + u"reg"_s);
    EXPECT_EQ(dialog.Feld()->text(), basis + u"reg"_s);
    // Relative to the folder shown.
    EXPECT_EQ(CDirDialog::Vervollstaendigung(u"Proj"_s, o.q()), u"ekte"_s);
    // "dat" fits only daten.txt, and files are never offered, so nothing is added.
    EXPECT_EQ(CDirDialog::Vervollstaendigung(u"dat"_s, o.q()), QString());
}

TEST(DirDialog, OpenTakesAFolderRefusesAFileAndAsksBeforeCreating)
{
    ScopedFakeUi ui;
    Ordner o;
    CDirDialog dialog(FromQString(o.q()));
    dialog.InitDialog();

    dialog.Feld()->setText(o.q("daten.txt"));
    // The answer has to be queued before OnOpen, because the message box opens and is answered
    // inside that call.
    ui.QueueMessageBoxAnswer(IDOK, "This is a file not a directory.");
    EXPECT_FALSE(dialog.OnOpen());
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(dialog.GetFocusCtrl(), dialog.Feld());

    // A relative name counts from the folder shown, so this means neu/unter below the scratch
    // folder. After No nothing may be created, not even the upper level.
    dialog.Feld()->setText(u"neu/unter"_s);
    ui.QueueMessageBoxAnswer(IDNO, "This folder does not exist.");
    EXPECT_FALSE(dialog.OnOpen());
    EXPECT_FALSE(fs::exists(o.dir / "neu"));
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(dialog.GetFocusCtrl(), dialog.Feld());

    // The field is not filled again: the refused attempt left its text in place, and the second
    // OnOpen works on it. This time both missing levels are created in one go.
    ui.QueueMessageBoxAnswer(IDYES, "Do you want to create it?");
    EXPECT_TRUE(dialog.OnOpen());
    EXPECT_TRUE(fs::is_directory(o.dir / "neu" / "unter"));
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(dialog.GetPath(), FromQString(QDir::cleanPath(o.q("neu/unter")) + u'/'));
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(DirDialog, AFolderThatCannotBeCreatedIsReported)
{
    ScopedFakeUi ui;
    Ordner o;
    {
        // Below a file: the last failure text, the dialog stays open.
        CDirDialog dialog(FromQString(o.q()));
        dialog.InitDialog();
        // daten.txt is a file, so nothing can be created below it, whatever rights the user has.
        // This half of the test therefore runs for root as well.
        dialog.Feld()->setText(u"daten.txt/neu"_s);
        ui.QueueMessageBoxAnswer(IDYES, "Do you want to create it?");
        ui.QueueMessageBoxAnswer(IDOK, "You do not have permission\nto create this folder.");
        EXPECT_FALSE(dialog.OnOpen());
        EXPECT_EQ(dialog.GetResult(), 0);
        // The second attempt in the same dialog goes through OnEnter and expects a different
        // wording from the first, so the order of the two attempts matters.
        dialog.Feld()->setText(u"daten.txt/neu"_s);
        ui.QueueMessageBoxAnswer(IDYES, "Do you want to create it?");
        ui.QueueMessageBoxAnswer(IDOK, "You do not have permission or\notherwise cannot create this folder.");
        dialog.OnEnter();
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
    // Root is not held back by the permission bits, so the folder would be created and the checks
    // below would fail. The checks above have already run by now.
    if (geteuid() == 0) GTEST_SKIP() << "root may create folders anywhere";
    fs::create_directories(o.dir / "gesperrt");
    // Read and execute without write: the folder can be entered and listed, but nothing can be
    // created in it. The destructor of Ordner restores the rights.
    fs::permissions(o.dir / "gesperrt", fs::perms::owner_read | fs::perms::owner_exec);
    CDirDialog dialog(FromQString(o.q()));
    dialog.InitDialog();
    dialog.Feld()->setText(u"gesperrt/neu"_s);
    ui.QueueMessageBoxAnswer(IDYES, "Do you want to create it?");
    ui.QueueMessageBoxAnswer(IDOK, "You do not have permission");
    EXPECT_FALSE(dialog.OnOpen());
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(DirDialog, EnterGoesIntoAnExistingFolderAndEndsTheFieldWithASlash)
{
    ScopedFakeUi ui;
    Ordner o;
    CDirDialog dialog(FromQString(o.q()));
    dialog.InitDialog();
    const QString ziel = QDir::cleanPath(o.q("Projekte"));
    dialog.Feld()->setText(ziel);
    // Enter only moves into an existing folder; the result stays 0, so the dialog is still open.
    // OnOpen is the call that ends it with IDOK.
    dialog.OnEnter();
    EXPECT_EQ(dialog.Ordner(), ziel);
    EXPECT_EQ(dialog.Feld()->text(), ziel + u'/');
    EXPECT_EQ(dialog.GetResult(), 0);
}

TEST(DirDialog, KeysInTheFolderListMoveThroughFoldersAndEscapeEndsTheDialog)
{
    ScopedFakeUi ui;
    Ordner o;
    CDirDialog dialog(FromQString(o.q()));
    dialog.InitDialog();
    dialog.GetDialog()->show();
    QElapsedTimer uhr;
    uhr.start();
    // The list is found by the object name it has inside the Qt file dialog. If that name does not
    // fit, the test stops here instead of using a null pointer.
    auto* liste = dialog.Dateien()->findChild<QAbstractItemView*>(u"listView"_s);
    ASSERT_NE(liste, nullptr);
    const QString ziel = QDir::cleanPath(o.q("Projekte"));
    QModelIndex eintrag;
    // The model is filled in the background, so events are processed until the entry turns up, for
    // at most three seconds. The root index is read afresh on each round because it can change
    // while the folder loads.
    while (uhr.elapsed() < 3000 && !eintrag.isValid()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int i = 0; liste->model() && i < liste->model()->rowCount(liste->rootIndex()); ++i) {
            const QModelIndex m = liste->model()->index(i, 0, liste->rootIndex());
            if (m.data().toString() == u"Projekte"_s) eintrag = m;
        }
    }
    ASSERT_TRUE(eintrag.isValid());
    liste->setFocus();
    // The key works on the current entry, so this has to be set before Enter is sent.
    liste->setCurrentIndex(eintrag);

    // Enter on a folder goes into it; the dialog stays open and its list stays on show.
    Taste(liste, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Ordner(), ziel);
    EXPECT_EQ(dialog.Feld()->text(), ziel + u'/');
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_TRUE(dialog.Dateien()->isVisible());

    // Escape in the list ends the dialog as Cancel does, not the list alone.
    liste->setFocus();
    Taste(liste, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
}
