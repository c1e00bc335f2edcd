/*
 * Drives the running program through saving, opening, refusing, exporting and importing model
 * files, and through storing its table layouts and last folder. Message boxes are answered from a
 * queue in the fake UI and file dialogs by a callback, so an answer has to be in place before the
 * call that brings up the box. Settings go to a profile in a temporary folder, set up before the
 * program starts and removed after it ends. The model and its tree are turned into lists of text,
 * which can still be compared when the model itself has been replaced.
 */
#include "TestProgramm.h"
#include "tests/common/TempDir.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "framework/DocumentBasis.h"
#include "model/catchment/AbflBildParamUndurch.h"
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

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

using testapp::Programm;

using testhilfe::TempDir;

// Every node of the tree with its depth, in order.
QStringList baum(CPelvarTreeView* tree)
{
    // The depth goes in front of the text as spaces, so a node two levels down starts with two of
    // them. Two lists are therefore equal only when texts, order and nesting all agree.
    QStringList zeilen;
    // A std::function rather than auto, because the lambda calls itself by name for the children.
    std::function<void(QTreeWidgetItem*, int)> gehe = [&](QTreeWidgetItem* item, int tiefe) {
        zeilen << QString(tiefe, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i) gehe(item->child(i), tiefe + 1);
    };
    CTreeCtrlEx& ctrl = tree->GetTreeCtrl();
    for (int i = 0; i < ctrl.topLevelItemCount(); ++i) gehe(ctrl.topLevelItem(i), 0);
    return zeilen;
}

// Areas and measures with their targets, the title data and a parameter set of its own.
void fuelleModell(const Programm& p, bool mitMulden = true)
{
    // The flow made here is Hof to Mulde A to Mulde B to the outlet, with Dach Nord going straight
    // to Mulde B. Without the Mulden both areas name the outlet. The objects made with new are not
    // kept here: they reach the model through the pointer handed to their constructors, and the
    // tests find them again in its lists.
    CTarveloObjekt* m = p.model();
    m->pProjektdaten->sProjekt = "Neubau Halle 3";
    m->pProjektdaten->sAuftraggeber = "Stadt M\xfchlbach";
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows: with the d attached it would be read as one value too large for a char. In the line
    // above, the h ends the escape by itself.
    m->pFirmendaten->sFirma = "Ingenieurb\xfcro S\xfc" "d";
    const UxString auslass = m->pNirvana->getName();
    if (mitMulden) {
        // Mulde B is made before Mulde A, so the name that A takes as its target already belongs
        // to an object.
        auto* b = new CMulde(m, "Mulde B");
        b->setNameZiel(auslass);
        auto* a = new CMulde(m, "Mulde A");
        a->setNameZiel("Mulde B");
    }
    auto* hof = new CMRFlaeche(m, "Hof");
    hof->setNameZiel(mitMulden ? UxString("Mulde A") : auslass);
    auto* dach = new CMRFlaeche(m, "Dach Nord");
    dach->setNameZiel(mitMulden ? UxString("Mulde B") : auslass);
    new CAbflBildParamUndurch(m, "Pflaster Hof");
    m->InitBestand();
    p.tree()->PopulateTree();
}

QStringList namen(CObjektListe* liste)
{
    // The order of the list is kept, so a comparison also checks the order. A null list gives an
    // empty result, just as a list without objects does. The names are bytes in Latin-1 and are
    // converted as such.
    QStringList n;
    if (liste)
        for (CObjekt* o : *liste) n << QString::fromLatin1(static_cast<const char*>(o->getName()));
    return n;
}

// The profile, the recent files and "tab.ini" of a test stay in its own folder.
struct EigenesProfil {
    TempDir dir;
    // Declared before the program in the tests, so it is destroyed after it and whatever the
    // program writes on ending still lands in this folder.
    EigenesProfil() { platform::SetProfilePath(dir.path / "Kalvena.ini"); }
    // The path is reset in the destructor's body, which runs before the member dir is destroyed,
    // so the profile does not point into a folder that is already gone.
    ~EigenesProfil() { platform::SetProfilePath({}); }
};

QStringList sortiert(QStringList l)
{
    // The list was passed by value, so sorting leaves the caller's order as it was.
    l.sort();
    return l;
}

int boxen(const platform::FakeUiServices& ui) { return static_cast<int>(ui.CallsOf(UiCall::Kind::MessageBox).size()); }

} // namespace

TEST(DocumentFile, SaveCloseAndOpenGiveTheSameTreeAndMarks)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    const std::string path = dir.file("modell.qxd");
    QStringList vorher;
    QStringList flaechen, massnahmen;
    {
        // The block ends this program before the second one starts, so what is compared further
        // down can only come from the file and from the text lists taken here.
        Programm p;
        ASSERT_TRUE(p.started);
        fuelleModell(p);
        vorher = baum(p.tree());
        flaechen = namen(p.model()->FlaecheListe);
        massnahmen = namen(p.model()->BeckenListe);
        // Marks the model does not give: the report's and the undeveloped balance's.
        p.doc()->m_iMarken = {1, 1, 1, 0, 1, 1, 0};
        ASSERT_TRUE(p.doc()->OnSaveDocument(path.c_str()));
        EXPECT_FALSE(p.doc()->IsModified());
    }
    // Two empty trees would be equal as well, so this makes sure that the comparison below has
    // nodes to compare.
    EXPECT_TRUE(vorher.join(u'\n').contains(u"Mulde A"_s));
    EXPECT_TRUE(vorher.join(u'\n').contains(u"Hof"_s));

    Programm p;
    ASSERT_TRUE(p.started);
    ASSERT_NE(p.app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(baum(p.tree()), vorher);
    EXPECT_EQ(namen(p.model()->FlaecheListe), flaechen);
    EXPECT_EQ(namen(p.model()->BeckenListe), massnahmen);
    EXPECT_EQ(p.model()->pProjektdaten->sProjekt, UxString("Neubau Halle 3"));
    EXPECT_EQ(p.doc()->m_iMarken, (std::array<int, 7>{1, 1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(p.doc()->GetPathName(), CString(path.c_str()));
    EXPECT_FALSE(p.doc()->IsModified());
    EXPECT_EQ(boxen(ui), 0);

    // The window with the opened model, for the eye.
    QMainWindow* window = p.frame()->GetWidget();
    // Done after the checks, for the picture alone.
    p.tree()->GetTreeCtrl().expandAll();
    window->resize(1100, 720);
    QApplication::processEvents();
    const QString shots = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // Makes the missing parent folders too and succeeds when the folder is already there. Saving
    // the picture would fail without the folder.
    QDir().mkpath(shots);
    EXPECT_TRUE(window->grab().save(shots + u"/main-window-opened.png"_s));
}

// The write in the loop looks at laenge alone: any length above zero takes that many bytes of the
// saved model, and inhalt is used only when the length is 0.
struct KaputtFall {
    const char* name;
    std::string inhalt;  // empty: the first bytes of a saved model
    size_t laenge;       // of the saved model; 0: all of `inhalt`
};

TEST(DocumentFile, BrokenFileShowsOneMessageWithItsPathAndKeepsTheOpenModel)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    const std::string gut = dir.file("gut.qxd");
    {
        // This program only produces the good file and has ended before its bytes are read.
        Programm p;
        ASSERT_TRUE(p.started);
        fuelleModell(p);
        ASSERT_TRUE(p.doc()->OnSaveDocument(gut.c_str()));
    }
    const auto groesse = fs::file_size(gut);
    std::string bytes(groesse, '\0');
    std::ifstream(gut, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(groesse));

    // Two of the lengths follow from the size of the saved model: with 1000 bytes the cuts would
    // come after 500 and after 992. Both stay below the full size, so the write never reads past
    // the end of bytes.
    const KaputtFall faelle[] = {
        {"text.qxd", "Das ist kein Modell\r\n", 0},
        {"leer.qxd", "", 0},
        {"kopf.qxd", "", 12},
        {"halb.qxd", "", groesse / 2},
        {"ohne-marken.qxd", "", groesse - 8},
    };
    // One program goes through all the cases, and each round opens the good file again first.
    Programm p;
    ASSERT_TRUE(p.started);
    for (const KaputtFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string path = dir.file(f.name);
        {
            // The inner block closes the stream, so the whole content is on disk before the
            // program opens the file.
            std::ofstream out(path, std::ios::binary);
            if (f.laenge) out.write(bytes.data(), static_cast<std::streamsize>(f.laenge));
            else out << f.inhalt;
        }
        // A model with a path and changes before: none of it may survive the failed read.
        ASSERT_NE(p.app->OpenDocumentFile(gut.c_str()), nullptr);
        ASSERT_EQ(namen(p.model()->BeckenListe).size(), 2);
        // Set after the good file was opened, so these marks belong to the open document and must
        // still be seven ones after the refusal.
        p.doc()->m_iMarken.fill(1);
        // Taken anew in each round, because opening the good file may have put another model in
        // place. The same pointer afterwards shows that the model was kept and not rebuilt with
        // equal content.
        CTarveloObjekt* vorher = p.model();
        const QStringList baumVorher = baum(p.tree());
        // Forgets the calls of earlier rounds, so the count of one below belongs to this file
        // alone.
        ui.ClearCalls();

        // Queued beforehand, since the box comes up while OpenDocumentFile is still running.
        ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen von Datei");
        EXPECT_EQ(p.app->OpenDocumentFile(path.c_str()), nullptr);
        const auto calls = ui.CallsOf(UiCall::Kind::MessageBox);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].text.Find(path.c_str()), -1) << static_cast<const char*>(calls[0].text);
        // The open model stays as it was, with its path, marks, tree and changes.
        ASSERT_EQ(p.model(), vorher);
        EXPECT_EQ(namen(p.model()->BeckenListe).size(), 2);
        EXPECT_EQ(namen(p.model()->FlaecheListe).size(), 2);
        EXPECT_EQ(p.doc()->GetPathName(), CString(gut.c_str()));
        EXPECT_EQ(p.doc()->m_iMarken, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(baum(p.tree()), baumVorher);
    }
}

TEST(DocumentFile, AfterAFileThatCannotBeReadTheWindowShowsTheModelItKeptAsBefore)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    const std::string gut = dir.file("gut.qxd");
    const std::string kaputt = dir.file("kaputt.qxd");
    // The unnamed stream is destroyed at the end of this statement, which closes the file and
    // writes it out.
    std::ofstream(kaputt, std::ios::binary) << "Das ist kein Modell\r\n";
    Programm p;
    ASSERT_TRUE(p.started);
    fuelleModell(p);
    // Saved and then opened, so the model that has to survive comes from a file and has a path.
    ASSERT_TRUE(p.doc()->OnSaveDocument(gut.c_str()));
    ASSERT_NE(p.app->OpenDocumentFile(gut.c_str()), nullptr);
    QMainWindow* fenster = p.frame()->GetWidget();
    fenster->resize(1100, 720);
    fenster->show();
    QApplication::processEvents();
    // The double click chooses the record and fills the table with it. The sheet is hidden again
    // so that only tree and table are left to compare.
    testapp::DoppelklickImBaum(p, u"Mulde A"_s);
    p.frame()->HideModelessPropSheet();
    QApplication::processEvents();

    // What the window shows: every node with its depth and whether it is open, the chosen one,
    // and the table's rows.
    auto ansicht = [&] {
        QStringList zeilen;
        CTreeCtrlEx& ctrl = p.tree()->GetTreeCtrl();
        std::function<void(QTreeWidgetItem*, int)> gehe = [&](QTreeWidgetItem* item, int tiefe) {
            // The signs come in a fixed order: open, chosen, hidden. A chosen node that is closed
            // reads "Mulde A *", an open one would read "Mulde A + *", and the check for "Mulde A
            // *" below relies on that.
            zeilen << QString(tiefe, u' ') + item->text(0) + (item->isExpanded() ? u" +"_s : QString())
                          + (item->isSelected() ? u" *"_s : QString()) + (item->isHidden() ? u" (verborgen)"_s : QString());
            for (int i = 0; i < item->childCount(); ++i) gehe(item->child(i), tiefe + 1);
        };
        for (int i = 0; i < ctrl.topLevelItemCount(); ++i) gehe(ctrl.topLevelItem(i), 0);
        // Only the first column is taken, one line for each row. The bar in front keeps table rows
        // apart from tree nodes of the same name.
        CListCtrlEx& liste = p.list()->GetListCtrl();
        for (int r = 0; r < liste.GetItemCount(); ++r) zeilen << u"| "_s + ToQString(liste.GetItemText(r, 0));
        return zeilen;
    };
    const QStringList vorher = ansicht();
    // Without a chosen node and a filled table the comparison after the failed read would prove
    // little, so the test stops here if either is missing.
    ASSERT_TRUE(vorher.join(u'\n').contains(u"Mulde A *"_s)) << vorher.join(u'\n').toStdString();
    ASSERT_TRUE(vorher.join(u'\n').contains(u"| Mulde A"_s)) << vorher.join(u'\n').toStdString();

    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen von Datei");
    EXPECT_EQ(p.app->OpenDocumentFile(kaputt.c_str()), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(ansicht().join(u'\n').toStdString(), vorher.join(u'\n').toStdString());
    // The document keeps the chosen name too, and it has to agree with what the tree shows.
    EXPECT_EQ(p.doc()->GetSelectedName(), UxString("Mulde A"));
    const QString shots = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(fenster->grab().save(shots + u"/main-window-nach-lesefehler.png"_s));
    // No answer left over means that the error box really came up and used the one queued.
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(DocumentFile, TheTitleRecordsTablesShowTheirFieldNamesWhole)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    Programm p;
    ASSERT_TRUE(p.started);
    QMainWindow* fenster = p.frame()->GetWidget();
    fenster->resize(1100, 720);
    fenster->show();
    QApplication::processEvents();
    const QString shots = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(shots);
    for (const QString& knoten : {u"Firmendaten"_s, u"Projektdaten"_s}) {
        CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
        // Without the recursive flag findItems looks at the top level only.
        const auto treffer = baum.findItems(knoten, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(treffer.isEmpty());
        // The click below goes to a point in the viewport, so the node has to be scrolled into
        // view first.
        baum.scrollToItem(treffer.first());
        QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, baum.visualItemRect(treffer.first()).center());
        // Messages the program posts to itself have a queue apart from Qt's events. Both are
        // emptied before the table is read.
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        CListCtrlEx& liste = p.list()->GetListCtrl();
        // A table with hardly any rows would make the width check meaningless. The cast in that
        // check is needed because sizeHintForColumn is public in QAbstractItemView but protected
        // in Qt's tree and table views; being virtual, it still runs the view's own version.
        ASSERT_GT(liste.GetItemCount(), 2) << knoten.toStdString();
        // Every name whole beside its image.
        EXPECT_GE(liste.GetColumnWidth(0), static_cast<QAbstractItemView&>(liste).sizeHintForColumn(0)) << knoten.toStdString();
        EXPECT_TRUE(fenster->grab().save(shots + u"/tabelle-"_s + knoten + u".png"_s));
    }
    p.frame()->HideModelessPropSheet();
}

TEST(DocumentFile, MissingFileKeepsTheModelAndNamesThePath)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelleModell(p);
    CTarveloObjekt* vorher = p.model();
    // The path is only named and no file is made there, so the open fails for want of a file.
    const std::string path = dir.file("fehlt.qxd");
    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen von Datei");
    EXPECT_EQ(p.app->OpenDocumentFile(path.c_str()), nullptr);
    const auto calls = ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].text.Find(path.c_str()), -1);
    EXPECT_EQ(p.model(), vorher);
}

// A file that hands one balance record to a stream reach and to an area: File > Open refuses
// it with one message that names the file and the record, and the open model stays.
TEST(DocumentFile, AFileThatHandsOneRecordToTwoElementsIsRefusedByFileOpen)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelleModell(p);
    CTarveloObjekt* vorher = p.model();
    const QStringList baumVorher = baum(p.tree());
    const std::string path =
        std::string(KALVENA_SHARED) + "/fixtures/hostile/archive-shared-record/two-owners-of-one-balance-record.qxd";
    ASSERT_TRUE(fs::exists(path));
    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen von Datei");
    // Stands in for the user's choice in the file dialog. It is taken away right after the
    // command, because it refers to a local variable and would otherwise outlive it.
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(path.c_str()); });
    p.frame()->SendCommand(ID_FILE_OPEN);
    CFileDialog::SetAnswer({});
    QApplication::processEvents();
    const auto calls = ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].text.Find(path.c_str()), -1) << static_cast<const char*>(calls[0].text);
    EXPECT_NE(calls[0].text.Find("CAbflussBilanz geh\xf6rt schon einem anderen Objekt der Datei"), -1)
        << static_cast<const char*>(calls[0].text);
    ASSERT_EQ(p.model(), vorher);
    EXPECT_EQ(baum(p.tree()), baumVorher);
    // The model was filled but never saved, so it had no path before, and the refused file must
    // not leave its own.
    EXPECT_TRUE(p.doc()->GetPathName().IsEmpty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(DocumentFile, CsvExportAndImportOfTheWaterBalanceLayoutRoundTrip)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    const std::string csv = dir.file("modell.csv");
    Programm p;
    ASSERT_TRUE(p.started);
    // Without the Mulden, both areas drain straight to the outlet.
    fuelleModell(p, false);
    CTarveloObjekt* m = p.model();
    // Names and texts are taken as copies, because the model they come from is replaced by the new
    // one and then by the import. For the same reason m is fetched again after the import.
    const QStringList flaechen = namen(m->FlaecheListe);
    const QStringList massnahmen = namen(m->BeckenListe);
    const QStringList saetze = namen(m->AbflBildParamListe);
    const UxString projekt = m->pProjektdaten->sProjekt;
    const UxString firma = m->pFirmendaten->sFirma;

    // The export leaves the flag alone: a changed model stays changed.
    p.doc()->SetModifiedFlag(true);
    CFileDialog::SetAnswer([&](const CFileDialog& dialog) {
        // The export has to ask with a save dialog; the import further down has to ask with an
        // open dialog.
        EXPECT_FALSE(dialog.IsOpenDialog());
        return CString(csv.c_str());
    });
    p.frame()->SendCommand(ID_DATEI_EXPORT_CSV);
    CFileDialog::SetAnswer(nullptr);
    ASSERT_TRUE(fs::exists(csv));
    EXPECT_TRUE(p.doc()->IsModified());
    EXPECT_EQ(boxen(ui), 0);

    // A new model, then the import through the menu command.
    p.doc()->SetModifiedFlag(false);
    // The flag was cleared just before, so the new model comes without the question that the end
    // of this test expects.
    p.app->OnFileNew();
    ASSERT_TRUE(namen(p.model()->BeckenListe).isEmpty());
    CFileDialog::SetAnswer([&](const CFileDialog& dialog) {
        EXPECT_TRUE(dialog.IsOpenDialog());
        return CString(csv.c_str());
    });
    // The one message: what the file does not hold of the areas and measures.
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    p.frame()->SendCommand(ID_DATEI_IMPORT_CSV);
    CFileDialog::SetAnswer(nullptr);
    m = p.model();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(namen(m->FlaecheListe), flaechen);
    EXPECT_EQ(namen(m->BeckenListe), massnahmen);
    // Sorted on both sides, so the parameter sets may come back in another order. Areas and
    // measures are compared in their order.
    EXPECT_EQ(sortiert(namen(m->AbflBildParamListe)), sortiert(saetze));
    EXPECT_EQ(m->pProjektdaten->sProjekt, projekt);
    EXPECT_EQ(m->pFirmendaten->sFirma, firma);
    EXPECT_TRUE(baum(p.tree()).join(u'\n').contains(u"Dach Nord"_s));
    // No path: a save asks for a name rather than writing over some file.
    EXPECT_TRUE(p.doc()->GetPathName().IsEmpty());
    EXPECT_EQ(boxen(ui), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // The model read is in no file of the program yet: closing it asks first.
    EXPECT_TRUE(p.doc()->IsModified());
    // The answer No drops the imported model. That it is used up shows the question was asked, and
    // the empty list shows the model is gone.
    ui.QueueMessageBoxAnswer(IDNO);
    p.app->OnFileNew();
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(namen(p.model()->BeckenListe).isEmpty());
}

TEST(DocumentFile, CsvImportOfABrokenFileKeepsTheCurrentModel)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelleModell(p);
    const std::string path = dir.file("modell.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(path.c_str()));
    // Gives the document a known path, so the check in the loop can tell a kept path from a lost
    // or replaced one.
    p.doc()->SetPathName(path.c_str());
    CTarveloObjekt* vorher = p.model();
    const QStringList baumVorher = baum(p.tree());

    const std::string csv = dir.file("kaputt.csv");
    {
        std::ofstream out(csv, std::ios::binary);
        out << "Irgendwas;SYSTEM;3.761;\r\n----\r\n;FLAECHE;Neu;Auslass;;1.;\r\n";
    }
    const std::string fehlt = dir.file("fehlt.csv");
    // The same demands hold for a file with unusable content and for one that does not exist.
    for (const std::string& datei : {csv, fehlt}) {
        SCOPED_TRACE(datei);
        ui.ClearCalls();
        // How many messages come is left open: up to four are answered, at least one is demanded,
        // and answers left over are not checked.
        for (int i = 0; i < 4; ++i) ui.QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(p.doc()->ImportCsv(datei.c_str()));
        EXPECT_GE(boxen(ui), 1);
        EXPECT_EQ(p.model(), vorher);
        EXPECT_EQ(p.doc()->GetPathName(), CString(path.c_str()));
        EXPECT_EQ(baum(p.tree()), baumVorher);
    }
}

TEST(DocumentFile, TableLayoutsLiveBesideTheProfileAndABrokenFileGivesTheDefaults)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    // From the defaults, as the program starts: an earlier test may have widened a column.
    CTarveloObjekt::ResetTabellen();
    const fs::path datei = CDocumentBasis::TabellenDatei();
    EXPECT_EQ(datei.parent_path(), platform::AppProfile().Path().parent_path());
    EXPECT_EQ(datei.filename(), "tab.ini");
    ASSERT_TRUE(CDocumentBasis::SchreibeTabellen());
    ASSERT_TRUE(fs::exists(datei));
    std::string gut;
    {
        std::ifstream in(datei, std::ios::binary);
        // The empty braces stand for the iterator that marks the end of the stream, so the whole
        // file is read byte for byte.
        gut.assign((std::istreambuf_iterator<char>(in)), {});
    }
    EXPECT_TRUE(CDocumentBasis::LeseTabellen());

    // Cut short: no half-read layouts, the ones written next are as before.
    {
        std::ofstream out(datei, std::ios::binary | std::ios::trunc);
        // Keeps the first third: of 900 bytes, 300 would remain.
        out.write(gut.data(), static_cast<std::streamsize>(gut.size() / 3));
    }
    // The result is not looked at. What counts is that the layouts written next equal the first
    // file byte for byte, which a half-read value would spoil.
    CDocumentBasis::LeseTabellen();
    ASSERT_TRUE(CDocumentBasis::SchreibeTabellen());
    std::string wieder;
    {
        std::ifstream in(datei, std::ios::binary);
        wieder.assign((std::istreambuf_iterator<char>(in)), {});
    }
    EXPECT_EQ(wieder, gut);

    // Older than the program: removed, the defaults stay.
    fs::last_write_time(datei, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 30));
    // The file was dated back by 24 * 365 * 30 = 262800 hours, about thirty years. Reading it has
    // to report failure and delete it, without a message.
    EXPECT_FALSE(CDocumentBasis::LeseTabellen());
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_EQ(boxen(ui), 0);
}

TEST(DocumentFile, TheLastFolderIsStoredReadableAndOfferedAfterARestart)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    // A folder whose name is no plain ASCII.
    const fs::path ordner = dir.path / "Planungen M\xc3\xbcller";
    fs::create_directories(ordner);
    // The path holds UTF-8 bytes. It goes through QString to become text in the program's own
    // encoding, in which the dialog's folder is compared below.
    const CString ordnerText = FromQString(QString::fromStdString(ordner.string()));
    {
        // The program has to end before the profile is read, so the block closes it.
        Programm p;
        ASSERT_TRUE(p.started);
        const std::string datei = (ordner / "hof.qxd").string();
        ASSERT_TRUE(p.doc()->OnSaveDocument(FromQString(QString::fromStdString(datei))));
    }
    // The program has ended: the profile names the folder in UTF-8, as it reads back.
    std::ifstream in(platform::AppProfile().Path(), std::ios::binary);
    const std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The folder is looked for with the same UTF-8 bytes as its path on disk, with a slash added
    // at its end.
    EXPECT_NE(ini.find("[Initial]\r\nDir=" + ordner.string() + "/\r\n"), std::string::npos) << ini;
    // Reads the profile from the file again, so the second program starts from what was stored and
    // not from values still in memory.
    platform::AppProfile().Reload();

    // Started again, the file dialogs begin there, and a new model's report is proposed there.
    Programm p;
    ASSERT_TRUE(p.started);
    CString begonnen;
    // Only notes the folder the dialog would begin in and gives back no path, so no file is
    // opened.
    CFileDialog::SetAnswer([&](const CFileDialog& dialog) {
        begonnen = dialog.m_initialDir;
        return CString();
    });
    p.app->OnFileOpen();
    CFileDialog::SetAnswer(nullptr);
    EXPECT_EQ(begonnen, ordnerText + "/");
    // A model without a path gets the name Unbekannt, put into the remembered folder.
    EXPECT_EQ(p.doc()->BerichtVorschlag(), ordnerText + "/Unbekannt.rtf");
    EXPECT_EQ(boxen(ui), 0);
}
