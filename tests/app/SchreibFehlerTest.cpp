// Every command of the window that writes a file, run against a target that cannot take it:
// a folder in its place, a file or folder nothing may change, a disk that fills up, and a
// model whose own writer stops part way. The old file stays as it was, nothing is left beside
// it, one message names the file and why, and nothing counts as done.
#include "app/DruckberichtDialog.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "TestProgramm.h"
#include "designdialogs/MainFramePelvarBasis.h"
#include "designdialogs/PelvarDocBasis.h"
#include "framework/DocumentBasis.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/TextElement.h"
#include "model/results/MassenText.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"
#include "tests/common/Host.h"
#include "tests/common/SchreibBedingungen.h"
#include "tests/common/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using testhilfe::Stand;
using testhilfe::TempDir;

namespace {

// Answers every box as a user who reads it: yes to a question, OK to a message; keeps them.
class Zuschauer : public platform::FakeUiServices {
public:
    Zuschauer() : vorher_(platform::SetUiServices(this)) {}
    ~Zuschauer() override { platform::SetUiServices(vorher_); }
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        boxen.push_back(r);
        const UINT typ = r.style & MB_TYPEMASK;
        return typ == MB_YESNO || typ == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    // The boxes that tell of something, not those that ask.
    std::vector<platform::MessageBoxRequest> Meldungen() const
    {
        std::vector<platform::MessageBoxRequest> m;
        for (const auto& b : boxen) {
            const UINT typ = b.style & MB_TYPEMASK;
            if (typ != MB_YESNO && typ != MB_YESNOCANCEL) m.push_back(b);
        }
        return m;
    }
    std::vector<platform::MessageBoxRequest> boxen;

private:
    platform::UiServices* vorher_;
};

// The program with folders of its own; the viewer it would start is noted instead.
struct Fenster : testapp::EigenesProgramm {
    std::vector<std::vector<std::string>> gestartet;
    Fenster()
    {
        CDocumentBasis::SetProgrammStarter([this](const std::vector<std::string>& a) {
            gestartet.push_back(a);
            return true;
        });
    }
    ~Fenster() { CDocumentBasis::SetProgrammStarter({}); }
};

// A plot with areas, two swales, a trench and a bill: every export has something to write.
void fuelle(const Fenster& f)
{
    CTarveloObjekt* m = f.model();
    m->pProjektdaten->sProjekt = "Neubau Halle 3";
    m->pFirmendaten->sFirma = "Ingenieurb\xfcro S\xfc" "d";
    const UxString auslass = m->pNirvana->getName();
    auto* b = new CMulde(m, "Mulde B");
    b->setNameZiel(auslass);
    auto* a = new CMulde(m, "Mulde A");
    a->setNameZiel("Mulde B");
    auto* r = new CRigole(m, "Rigole 1");
    r->setNameZiel(auslass);
    for (const char* name : {"Hof", "Dach Nord", "Dach S\xfc" "d"}) {
        auto* fl = new CMRFlaeche(m, name);
        fl->setNameZiel("Mulde A");
    }
    new CAbflBildParamUndurch(m, "Pflaster Hof");
    m->MassenTextListe->LoescheListe();
    new CMassenTextTitel(m, 1, 1, -1, UxString("Erdarbeiten"));
    for (int i = 1; i <= 12; ++i) {
        auto* p = new CMassenTextAllg(m, 0, 1, i, UxString(("Position " + std::to_string(i)).c_str()));
        p->SetUnit(UxString("[m\xb3]"));
        p->strLangtext = UxString("Boden l\xf6sen, laden und abfahren");
        p->fGewaehlt = 10.0 * i;
    }
    m->InitBestand();
    dynamic_cast<CPelvarTreeView*>(f.frame()->GetTreeView())->PopulateTree();
}

// Every file dialog answers with `pfad` while it lives.
struct DateiAntwort {
    explicit DateiAntwort(const std::string& pfad)
    {
        CFileDialog::SetAnswer([pfad](const CFileDialog&) { return CString(pfad.c_str()); });
    }
    ~DateiAntwort() { CFileDialog::SetAnswer(nullptr); }
};

// Runs `inDemDialog` on the next modal dialog when it is up, then closes it.
void ImModalenDialog(std::function<void(QDialog*)> inDemDialog)
{
    QTimer::singleShot(0, [inDemDialog] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        inDemDialog(w);
        if (w->isVisible()) w->reject();
    });
}

enum class Bedingung { Frei, Ordner, Unveraenderlich, GesperrterOrdner, Voll, Speicherfehler };

const char* Name(Bedingung b)
{
    switch (b) {
    case Bedingung::Frei: return "frei";
    case Bedingung::Ordner: return "Ordner an seiner Stelle";
    case Bedingung::Unveraenderlich: return "unveraenderliche Datei";
    case Bedingung::GesperrterOrdner: return "unveraenderlicher Ordner";
    case Bedingung::Voll: return "volle Platte";
    case Bedingung::Speicherfehler: return "Speicherfehler des Modells";
    }
    return "";
}

// What the message must say of each condition, besides the file's path.
const char* Grund(Bedingung b)
{
    switch (b) {
    case Bedingung::Ordner: return "Ordner";
    case Bedingung::Unveraenderlich:
    case Bedingung::GesperrterOrdner: return "verweigert";
    case Bedingung::Voll: return "voll";
    case Bedingung::Speicherfehler: return "Max. 24 Stoffparameter erlaubt!";
    default: return "";
    }
}

// The disk fills up from the step that writes the file on, not while the program gets there.
struct Grenze {
    rlim_t bytes = 0; // none
    std::unique_ptr<testhilfe::Dateigrenze> aktiv;
    void An()
    {
        if (bytes) aktiv = std::make_unique<testhilfe::Dateigrenze>(bytes);
    }
};

struct Befehl {
    const char* name;
    const char* datei;          // the name of the file the command writes
    bool speicherfehler;        // the model's stop in its archive reaches this file
    // Runs the command as the user does, the file dialogs answering `pfad`; `grenze` goes on
    // where the writing starts.
    std::function<void(Fenster&, const std::string& pfad, Grenze& grenze)> aufruf;
    // The file, where the program names it itself.
    std::function<fs::path()> eigenesZiel = {};
};

void Sende(Fenster& f, UINT id, Grenze& grenze)
{
    grenze.An();
    f.frame()->SendCommand(id);
}

void Exportiere(Fenster& f, UINT id, const std::string& pfad, Grenze& grenze)
{
    DateiAntwort antwort(pfad);
    Sende(f, id, grenze);
}

const std::vector<Befehl>& Befehle()
{
    static const std::vector<Befehl> befehle = {
        {"Speichern", "plan.qxd", true,
         [](Fenster& f, const std::string& pfad, Grenze& g) {
             UxFilename name(CString(pfad.c_str()));
             f.doc()->SetPathName(name);
             f.doc()->SetModifiedFlag(true);
             Sende(f, ID_FILE_SAVE, g);
         }},
        {"Speichern unter", "plan.qxd", true, [](Fenster& f, const std::string& pfad, Grenze& g) { Exportiere(f, ID_FILE_SAVE_AS, pfad, g); }},
        {"Modell als CSV (Wasserbilanz)", "plan.csv", false,
         [](Fenster& f, const std::string& pfad, Grenze& g) { Exportiere(f, ID_DATEI_EXPORT_CSV, pfad, g); }},
        {"Modell als CSV (allgemein)", "plan.csv", false,
         [](Fenster& f, const std::string& pfad, Grenze& g) {
             testhilfe::Host host(2);
             Exportiere(f, ID_DATEI_EXPORT_CSV, pfad, g);
         }},
        {"Systemdatei", "plan.qxs", true, [](Fenster& f, const std::string& pfad, Grenze& g) { Exportiere(f, ID_DATEI_EXPORT_ARCHIV, pfad, g); }},
        {"LV als CSV", "plan_LV.csv", false,
         [](Fenster& f, const std::string& pfad, Grenze& g) { Exportiere(f, ID_DATEI_EXPORT_LV_CSV, pfad, g); }},
        {"LV als GAEB", "plan.d81", false, [](Fenster& f, const std::string& pfad, Grenze& g) { Exportiere(f, ID_DATEI_EXPORT_LV_GAEB, pfad, g); }},
        {"Datenbank", "plan.sqlite", false, [](Fenster& f, const std::string& pfad, Grenze& g) { Exportiere(f, ID_DATEI_EXPORT_ACCESS, pfad, g); }},
        {"Element-Datei", "mulde.qxe", false,
         [](Fenster& f, const std::string& pfad, Grenze& g) {
             testapp::KlickImBaum(f.frame(), u"Mulde A"_s);
             Exportiere(f, ID_ELEMENT_EXPORT_BIN, pfad, g);
         }},
        {"Element als CSV", "mulde.csv", false,
         [](Fenster& f, const std::string& pfad, Grenze& g) {
             testapp::KlickImBaum(f.frame(), u"Mulde A"_s);
             Exportiere(f, ID_ELEMENT_EXPORT_CSV, pfad, g);
         }},
        {"RTF-Bericht", "bericht.rtf", false,
         [](Fenster& f, const std::string& pfad, Grenze& g) {
             // The report's dialog takes the file's name typed in.
             ImModalenDialog([pfad](QDialog* w) {
                 auto* feld = w->findChild<QLineEdit*>(u"id10008"_s);
                 ASSERT_NE(feld, nullptr);
                 feld->setText(QString::fromStdString(pfad));
                 QTest::mouseClick(w->findChild<QAbstractButton*>(u"id1"_s), Qt::LeftButton);
             });
             Sende(f, ID_BERICHT_SAVE, g);
         }},
        {"PDF des Berichts", "bericht.pdf", false,
         [](Fenster& f, const std::string& pfad, Grenze& g) {
             ImModalenDialog([pfad, &g](QDialog* w) {
                 DateiAntwort antwort(pfad);
                 g.An();
                 QTest::mouseClick(w->findChild<QAbstractButton*>(u"viewer2284211"_s), Qt::LeftButton);
             });
             f.frame()->SendCommand(ID_BERICHT_DIALOG);
         }},
        {"Berichtsdatenbank", "WB-RPT.sqlite", false,
         [](Fenster& f, const std::string&, Grenze& g) {
             ImModalenDialog([](QDialog*) {});
             Sende(f, ID_BERICHT_DIALOG, g);
         },
         [] { return fs::path(platform::NativePath(static_cast<const char*>(CDruckberichtDialog::BerichtDatenbank()))); }},
    };
    return befehle;
}

std::string MarkenText(const std::array<int, 7>& m)
{
    std::string s;
    for (int v : m) s += std::to_string(v);
    return s;
}

// One command against one condition.
void Pruefe(Fenster& f, Zuschauer& ui, const Befehl& b, Bedingung bedingung)
{
    TempDir dir;
    const fs::path ziel = b.eigenesZiel ? b.eigenesZiel() : dir.path / "ablage" / b.datei;
    const fs::path ablage = ziel.parent_path();
    const fs::path wurzel = b.eigenesZiel ? ablage.parent_path() : dir.path;
    fs::create_directories(ablage);
    if (bedingung == Bedingung::Ordner) {
        fs::create_directories(ziel);
        std::ofstream(ziel / "darin.txt") << "bleibt";
    } else if (bedingung != Bedingung::Frei) {
        std::ofstream(ziel, std::ios::binary) << "alter Inhalt, den nichts ersetzen darf";
    }
    std::unique_ptr<testhilfe::Unveraenderlich> sperre;
    if (bedingung == Bedingung::Unveraenderlich || bedingung == Bedingung::GesperrterOrdner) {
        sperre = std::make_unique<testhilfe::Unveraenderlich>(bedingung == Bedingung::Unveraenderlich ? ziel : ablage);
        ASSERT_TRUE(sperre->gesetzt);
    }
    const int stoffe = f.model()->iAnzStoffe;
    if (bedingung == Bedingung::Speicherfehler) f.model()->iAnzStoffe = 25;

    const auto vorher = Stand(wurzel);
    f.doc()->SetModifiedFlag(true);
    const CString pfadVorher = f.doc()->GetPathName();
    const auto markenVorher = f.doc()->m_iMarken;
    f.frame()->GetStatusBar().SetPaneText(0, "bereit");
    f.gestartet.clear();
    ui.boxen.clear();
    {
        Grenze grenze;
        if (bedingung == Bedingung::Voll) grenze.bytes = 300;
        b.aufruf(f, ziel.string(), grenze);
    }
    QApplication::processEvents();
    f.model()->iAnzStoffe = stoffe;
    const auto meldungen = ui.Meldungen();
    std::string gezeigt;
    for (const auto& m : meldungen) gezeigt += "[" + m.text.str() + "] ";

    if (bedingung == Bedingung::Frei) {
        // The command writes at all: the cases below do not pass for want of a write.
        EXPECT_TRUE(fs::is_regular_file(ziel) && fs::file_size(ziel) > 0) << gezeigt;
        EXPECT_TRUE(meldungen.empty()) << gezeigt;
        return;
    }
    sperre.reset();
    EXPECT_EQ(Stand(wurzel), vorher) << "the folder changed";
    ASSERT_EQ(meldungen.size(), 1u) << gezeigt;
    const std::string text = meldungen.front().text.str();
    EXPECT_NE(text.find(ziel.string()), std::string::npos) << text;
    // The user chose the file; the one written beside it is no name to show.
    EXPECT_EQ(text.find(ziel.string() + ".~"), std::string::npos) << text;
    EXPECT_NE(text.find(Grund(bedingung)), std::string::npos) << text;
    EXPECT_TRUE(f.doc()->IsModified());
    if (std::string(b.name) != "Speichern") {
        EXPECT_EQ(f.doc()->GetPathName(), pfadVorher);
    }
    // The report's dialog showed its report; the failure was the PDF's alone.
    auto markenErwartet = markenVorher;
    if (std::string(b.name) == "PDF des Berichts") markenErwartet[CStepByStepDialogBasis::Bericht] = 1;
    EXPECT_EQ(MarkenText(f.doc()->m_iMarken), MarkenText(markenErwartet));
    const std::string status = f.frame()->GetStatusBar().GetPaneText(0).str();
    EXPECT_EQ(status.find("geschrieben"), std::string::npos) << status;
    EXPECT_EQ(status.find("gespeichert"), std::string::npos) << status;
    EXPECT_TRUE(f.gestartet.empty()) << "a viewer was started";
}

// Each command under one condition, each in a program of its own.
void PruefeAlle(Bedingung bedingung)
{
    for (const Befehl& b : Befehle()) {
        if (bedingung == Bedingung::Speicherfehler && !b.speicherfehler) continue;
        SCOPED_TRACE(std::string(b.name) + " / " + Name(bedingung));
        Zuschauer ui;
        Fenster f;
        ASSERT_TRUE(f.started);
        f.doc()->m_bPropertyDialogAuto = 0;
        fuelle(f);
        Pruefe(f, ui, b, bedingung);
    }
}

} // namespace

TEST(SchreibFehler, EveryCommandWritesItsFileWhereNothingStandsInTheWay) { PruefeAlle(Bedingung::Frei); }

TEST(SchreibFehler, AFolderInTheTargetsPlaceStaysAndIsNamed) { PruefeAlle(Bedingung::Ordner); }

TEST(SchreibFehler, AnImmutableTargetStaysAsItWas)
{
    if (!testhilfe::UnveraenderlichMoeglich()) GTEST_SKIP() << "the file system or the process's rights allow no immutable file";
    PruefeAlle(Bedingung::Unveraenderlich);
}

TEST(SchreibFehler, AFolderNothingMayBeCreatedInKeepsTheOldFile)
{
    if (!testhilfe::UnveraenderlichMoeglich()) GTEST_SKIP() << "the file system or the process's rights allow no immutable folder";
    PruefeAlle(Bedingung::GesperrterOrdner);
}

TEST(SchreibFehler, AFullDiskLeavesTheOldFile) { PruefeAlle(Bedingung::Voll); }

TEST(SchreibFehler, AModelWhoseStoreStopsReplacesNoFile) { PruefeAlle(Bedingung::Speicherfehler); }
