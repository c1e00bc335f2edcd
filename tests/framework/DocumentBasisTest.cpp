/*
 * Runs the document through creating, changing, saving and opening, and checks the title, the
 * files on disk and the message boxes that follow. Smaller tests cover element codes, profile
 * settings, window placement, help pages and file filters. Message boxes go to a fake user
 * interface, so an answer is queued before the call that opens the box. Files are written to a
 * temporary folder, but the profile, the host code and the pollutant count belong to the whole
 * process. A test therefore sets the values it needs itself, and the host code is put back after
 * use.
 */
#include "framework/AppBasis.h"
#include "tests/common/TempDir.h"
#include "framework/DocumentBasis.h"
#include "framework/MainFrameBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

using testhilfe::TempDir;

void writeFile(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the function returns. Binary mode keeps them unchanged, which matters for the
    // patched model files.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(DocumentBasis, TitleIsUnbekanntThenPathAndMarksChanges)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_NE(doc.GetTarveloObjekt(), nullptr);
    EXPECT_EQ(CString(doc.GetTitle()), CString("Unbekannt"));
    doc.SetModifiedFlag(true);
    EXPECT_EQ(CString(doc.GetTitle()), CString("Unbekannt (geändert)"));

    TempDir dir;
    const std::string path = dir.file("projekt.qxd");
    // Saving does three things that show up in the title: it takes over the path, clears the
    // change flag and so drops the suffix. The next change puts the suffix behind the path.
    ASSERT_TRUE(doc.DoSave(path.c_str()));
    EXPECT_EQ(CString(doc.GetTitle()), CString(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag(true);
    EXPECT_EQ(CString(doc.GetTitle()), CString(path.c_str()) + " (geändert)");
}

TEST(DocumentBasis, SaveWritesTheModelAndLeavesNoTemporaryFile)
{
    ScopedFakeUi ui;
    TempDir dir;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string path = dir.file("a.qxd");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const std::string bytes = readFile(path);
    // A class record of the container opens the file.
    EXPECT_NE(bytes.find("CTarveloObjekt"), std::string::npos);
    // One entry in the folder means the document file alone, so whatever was used for writing is
    // gone again.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    EXPECT_EQ(CString(doc.GetTarveloObjekt()->cDatei), CString(path.c_str()));

    // A second document reads the file, so nothing still held in memory by the first can make the
    // test pass.
    CDocumentBasis other;
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    EXPECT_NE(other.GetTarveloObjekt(), nullptr);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
}

TEST(DocumentBasis, FailedSaveKeepsWhatWasThere)
{
    ScopedFakeUi ui;
    TempDir dir;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The target is a folder with a file in it: the rename fails, the folder stays as it was.
    const std::string target = dir.file("belegt");
    fs::create_directories(target);
    writeFile(target + "/inhalt.txt", "alt");
    ui.QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(doc.OnSaveDocument(target.c_str()));
    EXPECT_EQ(readFile(target + "/inhalt.txt"), "alt");
    // The one entry is the target folder itself. The new bytes must not stay behind beside it when
    // the rename fails.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
}

TEST(DocumentBasis, OpeningMakesABackupAndReportsABrokenFileOnce)
{
    ScopedFakeUi ui;
    TempDir dir;
    const std::string path = dir.file("kaputt.qxd");
    // The length is given because the bytes contain zeros; without it the string would end after
    // the third byte.
    writeFile(path, std::string("\xff\xff\x01\x00\x40\x00", 6)); // a class tag whose name runs past the end
    // An older backup is already there, so the comparison below also proves that it is
    // overwritten. The backup is made even though reading then fails, and it holds the same bytes
    // as the broken file.
    writeFile(dir.file("kaputt.~wb"), "older backup");
    CDocumentBasis doc;
    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen von Datei: ");
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(readFile(dir.file("kaputt.~wb")), readFile(path));
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
    // Nothing of the broken file is kept: the document holds a new empty model without a path.
    ASSERT_NE(doc.GetTarveloObjekt(), nullptr);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
}

TEST(DocumentBasis, AFileOfMoreThan24PollutantsIsRefusedWithTheReasonAndTheOpenModelStays)
{
    ScopedFakeUi ui;
    TempDir dir;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string offen = dir.file("offen.qxd");
    ASSERT_TRUE(doc.OnSaveDocument(offen.c_str()));
    ASSERT_TRUE(doc.OnOpenDocument(offen.c_str()));
    // Taken only after the opening, since this is the model that the refused file must leave in
    // place.
    CTarveloObjekt* modell = doc.GetTarveloObjekt();
    ASSERT_NE(modell, nullptr);
    // The new object enters itself in the model's list, where it is found by name below. It is not
    // in any file, so finding the same pointer later proves that the model was kept and not read
    // again.
    auto* rigole = new CRigole(modell, UxString("R1"));
    doc.SetModifiedFlag(true);
    const int stoffe = modell->iAnzStoffe;
    const int objekte = modell->Objektliste->GetCount();
    // The pollutant count also exists as a global. A refused file must not change it either, or it
    // would no longer fit the model that stays open.
    const int global = iAnzahlStoffe_g;

    // The model's pollutant count stands behind the class tag, the version, the host code
    // and the time step.
    std::string bytes = readFile(offen);
    // The offset is 20 + 8 + 4 + 4 + 4 = 40. The check that four zero bytes stand there stops the
    // test if the file layout has moved, before a wrong place is patched. With the lowest byte
    // first, writing 25 into byte 40 makes the count 25, one more than allowed.
    const size_t stelle = 20 + 8 + 4 + 4 + 4;
    ASSERT_EQ(bytes.substr(stelle, 4), std::string(4, '\0'));
    bytes[stelle] = 25;
    const std::string datei = dir.file("fuenfundzwanzig.qxd");
    writeFile(datei, bytes);
    // Earlier calls are dropped so that the count of one box below refers to this opening alone.
    ui.ClearCalls();
    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen von Datei: ");
    EXPECT_FALSE(doc.OnOpenDocument(datei.c_str()));
    const auto boxen = ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_NE(std::string(boxen[0].text.str()).find("Max. 24 Stoffparameter erlaubt!"), std::string::npos)
        << boxen[0].text.str();
    EXPECT_EQ(doc.GetTarveloObjekt(), modell);
    EXPECT_EQ(modell->Objektliste->find(UxString("R1")), rigole);
    EXPECT_EQ(modell->Objektliste->GetCount(), objekte);
    EXPECT_EQ(modell->iAnzStoffe, stoffe);
    EXPECT_EQ(iAnzahlStoffe_g, global);
    // The change made before the attempt is still unsaved, so the flag has to survive as well.
    EXPECT_TRUE(doc.IsModified());
}

TEST(DocumentBasis, MissingFileIsReportedAndMakesNoBackup)
{
    ScopedFakeUi ui;
    TempDir dir;
    CDocumentBasis doc;
    ui.QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(doc.OnOpenDocument(dir.file("fehlt.qxd").c_str()));
    EXPECT_FALSE(fs::exists(dir.file("fehlt.~wb")));
}

TEST(DocumentBasis, TakeOffAsksOnceAndNoKeepsTheChosenQuantities)
{
    ScopedFakeUi ui;
    // The host code is global. It is put back only after the inner block has ended, so the
    // document is also destroyed under the code it was created with.
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 3; // the standard bill exists in this host only
    {
        CDocumentBasis doc;
        ASSERT_TRUE(doc.OnNewDocument());
        CTarveloObjekt* model = doc.GetTarveloObjekt();
        ASSERT_NE(model->pMassenErmittlung, nullptr);
        auto* r = new CRigole(model, UxString("R1"));
        r->fLaenge = 10;
        r->fBreite = 2;
        r->fTiefe = 0.5;
        r->fUeberdeckung = 0.8;
        // The cast gives null if the entry is of another kind, and the check after it stops the
        // test before the pointer is used.
        auto* aushub = dynamic_cast<CMassenTextAllg*>(model->pMassenErmittlung->GetLink(1));
        ASSERT_NE(aushub, nullptr);
        // Marks the quantities as out of date. MassenBerechnung asks only while this mark is set
        // and clears it even when the answer is No, which is why the second call below stays
        // silent.
        doc.SetMassenNeu();
        doc.SetSelectedTyp(86);

        // No: the computed quantity follows the model, the user's choice stays.
        aushub->fGewaehlt = 40;
        ui.QueueMessageBoxAnswer(IDNO, "Massenermittlung");
        doc.MassenBerechnung();
        EXPECT_GT(aushub->fBerechnet, 0.0);
        EXPECT_EQ(aushub->fGewaehlt, 40);
        EXPECT_EQ(doc.GetMassenNeu(), 0);
        doc.MassenBerechnung(); // nothing changed since: no second question
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);

        // Yes: the chosen quantity becomes the rounded computed one.
        doc.SetMassenNeu();
        ui.QueueMessageBoxAnswer(IDYES, "Massenermittlung");
        doc.MassenBerechnung();
        // Rounding goes upwards, so the chosen quantity may lie above the computed one but not
        // below it.
        EXPECT_GE(aushub->fGewaehlt, aushub->fBerechnet);
        EXPECT_NE(aushub->fGewaehlt, 40);
    }
    iCallingProgramm_g = host;
}

TEST(DocumentBasis, ItemKindsOfElementCodes)
{
    // Pairs of element code and expected kind. The code is added to the failure text, since the
    // loop would otherwise not show which pair failed.
    const std::pair<int, int> cases[] = {{7, 0},   {89, 0},  {50, 1},  {101, 1}, {176, 1}, {92, 2},  {93, 2},
                                         {94, 2},  {87, 3},  {171, 3}, {0, 4},   {3, 4},   {123, 4}, {249, 4}};
    for (auto [code, kind] : cases) EXPECT_EQ(CDocumentBasis::ItemTypVon(code), kind) << code;
}

TEST(DocumentBasis, ChangeItemWithoutListKeepsTheListAndComparesNames)
{
    CDocumentBasis doc;
    UxString mulde("Mulde1");
    doc.ChangeItem(4, 33, 128, mulde);
    EXPECT_EQ(doc.GetListTyp(), 33);
    EXPECT_EQ(doc.GetSelectedTyp(), 128);
    EXPECT_EQ(doc.GetItemTyp(), 1);
    UxString gruppe("Flächen");
    // A list of -1 leaves 33 in place. Only the selection moves, from code 128 to 33, and with it
    // the item kind changes from 1 to 0.
    doc.ChangeItem(4, -1, 33, gruppe);
    EXPECT_EQ(doc.GetListTyp(), 33);
    EXPECT_EQ(doc.GetItemTyp(), 0);
    EXPECT_EQ(CString(doc.GetSelectedName()), CString("Flächen"));
}

TEST(DocumentBasis, ProfileSettingsAreReadAsFlagsAndWrittenBack)
{
    auto& profile = platform::AppProfile();
    // The 7 shows that a stored number is reduced to a flag: it is read as 1 and also written back
    // as 1.
    profile.WriteProfileInt("StepByStep", "StartAuto", 7);
    profile.WriteProfileInt("StartPropertyDialog", "StartAuto", 0);
    {
        // The settings are read when the document is created and written when it is destroyed, so
        // the block has to end before the profile is checked.
        CDocumentBasis doc;
        EXPECT_EQ(doc.m_bStepByStepAuto, 1);
        EXPECT_EQ(doc.m_bPropertyDialogAuto, 0);
        doc.m_bViewerAuto = 0;
    }
    EXPECT_EQ(profile.GetProfileInt("StepByStep", "StartAuto", -1), 1);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(profile.GetProfileInt("Viewer", "StartAuto", -1), 0);
}

TEST(MainFrameBasis, WindowPlacementNeedsTenNumbers)
{
    auto& profile = platform::AppProfile();
    WINDOWPLACEMENT wp;
    // The order is flags, show command, two positions of two numbers each, then left, top, right
    // and bottom. So top is the eighth number, 30, and right the ninth, 720. With the last number
    // missing, nothing is accepted.
    profile.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,20,30,720,520");
    ASSERT_TRUE(CMainFrameBasis::ReadWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, 1u);
    EXPECT_EQ(wp.rcNormalPosition.top, 30);
    EXPECT_EQ(wp.rcNormalPosition.right, 720);
    profile.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,20,30,720");
    EXPECT_FALSE(CMainFrameBasis::ReadWindowPlacement(&wp));
    profile.WriteProfileString("Settings", "WindowPos", "");
    EXPECT_FALSE(CMainFrameBasis::ReadWindowPlacement(&wp));

    // Only the flags, the command and the rectangle are set anew. The flag has the value 2, so the
    // text starts with "2,3", and the four -1 in the middle are the same as in the line read
    // first.
    wp.flags = WPF_RESTORETOMAXIMIZED;
    wp.showCmd = 3;
    wp.rcNormalPosition = CRect(5, 6, 700, 500);
    CMainFrameBasis::WriteWindowPlacement(&wp);
    EXPECT_EQ(CString(profile.GetProfileString("Settings", "WindowPos", "")), CString("2,3,-1,-1,-1,-1,5,6,700,500"));
}

TEST(AppBasis, HelpPagesLieInTheHelpFolderBesideTheProgram)
{
    // Only the folder of the help file counts; its name is dropped and the page is looked up under
    // help beside it.
    EXPECT_EQ(CAppBasis::HilfeSeite("/opt/kalvena/pelvar.chm", "::/html/pelvar/start.htm"),
              CString("/opt/kalvena/help/html/pelvar/start.htm"));
    // Steps upwards are cut off at the help folder, so a page name cannot lead out of it: the two
    // ".." vanish and the rest is appended below help.
    EXPECT_EQ(CAppBasis::HilfeSeite("/opt/kalvena/pelvar.chm", "::/../../etc/passwd"),
              CString("/opt/kalvena/help/etc/passwd"));
}

TEST(FileDialog, FiltersListFilesEvenWithoutWildcards)
{
    // The text is a row of name and pattern pairs. A bare "mdb" or ".rtf" becomes a wildcard
    // pattern, and a semicolon becomes a space. The pattern is added in brackets unless the name
    // already ends with it. "*.*" becomes "*", because Qt would otherwise leave out names without
    // a dot, so the brackets in that name no longer match and a second pair follows.
    const std::pair<const char*, const char*> cases[] = {
        {"Kalvena Dateien (*.qxd)|*.qxd|Alle Dateien (*.*)|*.*||", "Kalvena Dateien (*.qxd);;Alle Dateien (*.*) (*)"},
        {"MSAccess-Datei|mdb|", "MSAccess-Datei (*.mdb)"},
        {"RTF-Dateien|.rtf|", "RTF-Dateien (*.rtf)"},
        {"CSV|*.csv;*.txt||", "CSV (*.csv *.txt)"},
    };
    for (auto [original, qt] : cases) EXPECT_EQ(CFileDialog::QtFilter(original).toStdString(), qt) << original;
}

namespace {

class TestApp : public CAppBasis {
public:
    void GetRegistryPfad(CString& pfad) override { pfad = "SOFTWARE\\Test\\"; }
};

} // namespace

TEST(AppBasis, InitTakesTheHelpFileWhateverTheCaseOfItsExtension)
{
    // Each spelling gets a fresh application object, since Init changes the path in place. The
    // program folder taken from it keeps its slash at the end.
    for (const char* name : {"/opt/k/pelvar.hlp", "/opt/k/pelvar.HLP", "/opt/k/pelvar.Hlp"}) {
        TestApp app;
        app.m_pszHelpFilePath = name;
        ASSERT_TRUE(app.Init());
        EXPECT_EQ(app.m_pszHelpFilePath, CString("/opt/k/pelvar.chm")) << name;
        EXPECT_EQ(CString(app.m_strProgrammDir), CString("/opt/k/"));
    }
}

TEST(AppBasis, MissingHelpSaysWhereItWasLookedFor)
{
    ScopedFakeUi ui;
    TestApp app;
    app.m_pszHelpFilePath = "/nirgends/pelvar.chm";
    // The box has to name the full path of the page that was looked for, built from the folder of
    // the help file and not from its name.
    ui.QueueMessageBoxAnswer(IDOK, "/nirgends/help/html/frameko/start.htm");
    app.WinHelp(0, HELP_FINDER);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // Other help commands do nothing.
    app.WinHelp(0, 3);
    // The count is still one, so the second command opened no box.
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
}
