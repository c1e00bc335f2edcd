#include "app/MainFrm.h"
#include "tests/common/TempDir.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Dao.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"
#include "tests/common/SatzBedingungen.h"
#include "tests/common/SchreibBedingungen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

using testhilfe::TempDir;

struct Programm {
    TempDir profil;
    std::unique_ptr<CPelvarApp> app;
    bool started = false;
    Programm()
    {
        platform::SetProfilePath(profil.path / "Kalvena.ini");
        app = std::make_unique<CPelvarApp>();
        app->m_bSplash = false;
        app->SetCommandLine({});
        started = app->InitInstance();
    }
    ~Programm()
    {
        app.reset();
        platform::SetProfilePath({});
    }
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    CTarveloObjekt* model() const { return doc()->GetTarveloObjekt(); }

    void fuelle()
    {
        CTarveloObjekt* m = model();
        auto* mulde = new CMulde(m, "Mulde A");
        mulde->setNameZiel(m->pNirvana->getName());
        auto* dach = new CMRFlaeche(m, "Dach");
        dach->setNameZiel("Mulde A");
        m->InitBestand();
        dynamic_cast<CPelvarTreeView*>(frame()->GetTreeView())->PopulateTree();
    }

    // The export through the menu command, the dialog answering `path`.
    void exportiere(const std::string& path)
    {
        CFileDialog::SetAnswer([&](const CFileDialog& dialog) {
            EXPECT_FALSE(dialog.IsOpenDialog());
            return CString(path.c_str());
        });
        frame()->SendCommand(ID_DATEI_EXPORT_ACCESS);
        CFileDialog::SetAnswer(nullptr);
    }
};

std::string inhalt(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

long abflussZeilen(const std::string& path)
{
    CDaoDatabase db;
    db.Open(path.c_str(), 0, 1);
    CDaoTableDef tabelle(&db);
    tabelle.Open("ABFLUSS");
    const long n = tabelle.GetRecordCount();
    tabelle.Close();
    db.Close();
    return n;
}

// Files beside the target other than the target itself.
int fremdeDateien(const fs::path& dir, const fs::path& ziel)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path() != ziel) ++n;
    return n;
}

} // namespace

TEST(AccessExport, WritesTheTablesAndASecondExportReplacesTheFile)
{
    ScopedFakeUi ui;
    TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    p.fuelle();
    const std::string gewaehlt = dir.file("modell.mdb");
    const std::string datei = dir.file("modell.sqlite");

    p.exportiere(gewaehlt);
    ASSERT_TRUE(fs::exists(datei));
    EXPECT_FALSE(fs::exists(gewaehlt));
    const long vorher = abflussZeilen(datei);
    EXPECT_GE(vorher, 2);
    {
        CDaoDatabase db;
        db.Open(datei.c_str(), 0, 1);
        CDaoTableDefInfo info;
        for (const char* name : {"FIRMA", "PROJEKT", "ABFLUSS"}) {
            SCOPED_TRACE(name);
            EXPECT_NO_THROW(db.GetTableDefInfo(name, info));
        }
        db.Close();
    }

    // One more element: the file now holds the new model, and only that file is left.
    auto* zweite = new CMulde(p.model(), "Mulde B");
    zweite->setNameZiel(p.model()->pNirvana->getName());
    p.model()->InitBestand();
    p.exportiere(gewaehlt);
    EXPECT_EQ(abflussZeilen(datei), vorher + 1);
    EXPECT_EQ(fremdeDateien(dir.path, datei), 0);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(AccessExport, CancelledDialogWritesNothing)
{
    ScopedFakeUi ui;
    TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    CFileDialog::SetAnswer([](const CFileDialog&) { return CString(); });
    p.frame()->SendCommand(ID_DATEI_EXPORT_ACCESS);
    CFileDialog::SetAnswer(nullptr);
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
}

struct FehlFall {
    const char* name;
    const char* gewaehlt;   // relative to the test folder
    const char* datei;      // the file the layer writes for it
    std::function<void(const TempDir&)> vorbereiten;
    bool dateigrenze;       // writing stops at a small file size
};

TEST(AccessExport, FailedExportKeepsTheOldFileAndNamesIt)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.fuelle();

    const FehlFall faelle[] = {
        // The database file cannot be written whole.
        {"volle Platte", "modell.mdb", "modell.sqlite", nullptr, true},
        // The folder is a file: nothing can be created in it.
        {"kein Ordner", "datei/modell.mdb", "datei/modell.sqlite",
         [](const TempDir& d) { std::ofstream(d.file("datei")) << "kein Ordner"; }, false},
        // A folder in the way cannot be replaced.
        {"Ordner im Weg", "besetzt.mdb", "besetzt.sqlite",
         [](const TempDir& d) {
             fs::create_directories(d.path / "besetzt.sqlite");
             std::ofstream(d.file("besetzt.sqlite/inhalt")) << "x";
         },
         false},
    };
    for (const FehlFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TempDir dir;
        const std::string gewaehlt = dir.file(f.gewaehlt);
        const std::string datei = dir.file(f.datei);
        if (f.vorbereiten) f.vorbereiten(dir);
        std::string alt;
        if (f.dateigrenze) {
            p.exportiere(gewaehlt);
            ASSERT_TRUE(fs::is_regular_file(datei));
            alt = inhalt(datei);
            ASSERT_FALSE(alt.empty());
        }
        const auto vorher = fs::is_directory(datei) ? -1 : static_cast<long>(alt.size());
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDOK);

        rlimit grenze{};
        getrlimit(RLIMIT_FSIZE, &grenze);
        const rlimit alteGrenze = grenze;
        auto* alterSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (f.dateigrenze) {
            grenze.rlim_cur = 2048;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
        }
        p.exportiere(gewaehlt);
        setrlimit(RLIMIT_FSIZE, &alteGrenze);
        std::signal(SIGXFSZ, alterSignal);

        const auto calls = ui.CallsOf(UiCall::Kind::MessageBox);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].text.Find(datei.c_str()), -1) << static_cast<const char*>(calls[0].text);
        EXPECT_TRUE(ui.Failures().empty());
        if (f.dateigrenze) {
            EXPECT_EQ(inhalt(datei), alt);
            EXPECT_EQ(static_cast<long>(fs::file_size(datei)), vorher);
            EXPECT_EQ(fremdeDateien(dir.path, datei), 0);
        } else if (vorher == -1) {
            EXPECT_TRUE(fs::is_directory(datei));
            EXPECT_EQ(fremdeDateien(dir.path, datei), 0);
        } else {
            EXPECT_FALSE(fs::exists(datei));
        }
    }
}

namespace {

// Every box, answered as a user who reads it: OK.
class Boxen : public platform::FakeUiServices {
public:
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        texte.push_back(r.text.str());
        return IDOK;
    }
    // The boxes other than the export's note of completion.
    std::string Fehler() const
    {
        std::string f;
        for (const std::string& t : texte)
            if (t.find("abgeschlossen") == std::string::npos) f += t + "\n";
        return f;
    }
    std::vector<std::string> texte;
};

// The export into `datei` through the window's writer: its message when it reported a failure
// (then nothing may count as written), nothing when it reported success (then no error box).
std::optional<std::string> Ausfuhr(Programm& p, const std::string& datei)
{
    Boxen boxen;
    platform::ScopedUiServices aktiv(boxen);
    p.frame()->GetStatusBar().SetPaneText(0, "bereit");
    const bool geschrieben = p.frame()->ExportAccess(CString(datei.c_str()));
    const std::string status = p.frame()->GetStatusBar().GetPaneText(0).str();
    if (geschrieben) {
        EXPECT_EQ(boxen.Fehler(), "");
        EXPECT_NE(status.find("geschrieben"), std::string::npos) << status;
        return std::nullopt;
    }
    EXPECT_EQ(status.find("geschrieben"), std::string::npos) << status;
    for (const std::string& t : boxen.texte)
        EXPECT_EQ(t.find("abgeschlossen"), std::string::npos) << t;
    EXPECT_NE(boxen.Fehler().find(datei), std::string::npos) << boxen.Fehler();
    return boxen.Fehler();
}

} // namespace

// Each call of the export's file operations fails in turn (an I/O error, a full disk, a disk
// that has gone): the export says so with the file and the system's reason and the old file
// stays as it was, or it says nothing and the new file stands whole.
TEST(AccessExport, EveryCallOfTheExportIsCheckedAndTheOldFileStaysUnlessTheNewOneIsWhole)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    const std::string datei = dir.file("modell.sqlite");
    ASSERT_FALSE(Ausfuhr(p, datei));
    const std::string alt = inhalt(datei);
    p.fuelle();
    auto vorbereiten = [&] {
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        std::ofstream(datei, std::ios::binary) << alt;
    };
    const testhilfe::SatzBilanz b =
        testhilfe::PruefeSatz(dir.path, vorbereiten, [&] { return Ausfuhr(p, datei); }, {"modell.sqlite"});
    std::cout << b.aufrufe << " calls; of the failures made at them " << b.gemeldet << " reported, " << b.ganz
              << " left the whole new file\n";
    EXPECT_GT(b.gemeldet, 0);
}

// A file-size limit at any size the new file passes is a full disk: said so, the old file kept.
TEST(AccessExport, AFileSizeLimitAnywhereInTheFileIsAFullDiskAndKeepsTheOldFile)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    const std::string datei = dir.file("modell.sqlite");
    ASSERT_FALSE(Ausfuhr(p, datei));
    const std::string alt = inhalt(datei);
    p.fuelle();
    ASSERT_FALSE(Ausfuhr(p, datei));
    const auto groesse = static_cast<rlim_t>(fs::file_size(datei));
    const std::string voll = platform::DateiFehlerGrund(EFBIG).str();
    int faelle = 0;
    for (rlim_t grenze = 0; grenze < groesse; grenze += 1024, ++faelle) {
        SCOPED_TRACE("limit " + std::to_string(grenze) + " of " + std::to_string(groesse) + " bytes");
        std::ofstream(datei, std::ios::binary | std::ios::trunc) << alt;
        std::optional<std::string> meldung;
        {
            testhilfe::Dateigrenze begrenzt(grenze);
            ASSERT_TRUE(begrenzt.gesetzt);
            meldung = Ausfuhr(p, datei);
        }
        ASSERT_TRUE(meldung) << "written whole under the limit";
        EXPECT_NE(meldung->find(voll), std::string::npos) << *meldung;
        EXPECT_EQ(inhalt(datei), alt);
        EXPECT_EQ(fremdeDateien(dir.path, datei), 0);
    }
    std::cout << faelle << " limits up to " << groesse << " bytes\n";
}
