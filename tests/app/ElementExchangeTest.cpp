#include "app/MainFrm.h"
#include "tests/common/Dezimal.h"
#include "TestProgramm.h"
#include "tests/common/Host.h"
#include "tests/common/JaAlleSkript.h"
#include "tests/common/TempDir.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "base/UxCSV.h"
#include "framework/DateiDaneben.h"
#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/container/Anfuegen.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Teich.h"
#include "app/PelvarPropertySheet.h"
#include "model/retention/MRFlaeche.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>
#include <map>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

struct Programm {
    Programm()
    {
        app = std::make_unique<CPelvarApp>();
        app->m_bSplash = false;
        app->SetCommandLine({});
        started = app->InitInstance();
        // The questions of the model come from the test, and none goes to a dialog afterwards.
        SetJaAlleFrage(nullptr);
        skript.emplace();
        if (started) doc()->m_bPropertyDialogAuto = 0;
    }
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    CPelvarTreeView* tree() const { return dynamic_cast<CPelvarTreeView*>(frame()->GetTreeView()); }
    CPelvarListView* list() const { return dynamic_cast<CPelvarListView*>(frame()->GetListView()); }
    CTarveloObjekt* model() const { return doc()->GetTarveloObjekt(); }
    // A new element by its command; the element made.
    CObjekt* neu(UINT befehl, const char* liste)
    {
        frame()->SendCommand(befehl);
        return model()->GetListe(UxString(liste))->GetTail();
    }
    void markiere(std::vector<CObjekt*> objekte)
    {
        list()->GetMarkierteObjekte().RemoveAll();
        for (CObjekt* o : objekte) list()->GetMarkierteObjekte().AddTail(o);
    }
    std::unique_ptr<CPelvarApp> app;
    bool started = false;

    std::optional<testhilfe::JaAlleSkript> skript;
    static inline std::deque<int>& antworten = testhilfe::JaAlleSkript::antworten;
    static inline std::vector<CString>& fragen = testhilfe::JaAlleSkript::fragen;
};

using testhilfe::TempDir;

std::string lies(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void schreibe(const std::string& pfad, const std::string& bytes) { std::ofstream(pfad, std::ios::binary) << bytes; }

// The file dialogs answer with the path; their settings are kept for the test.
struct DateiAntwort {
    explicit DateiAntwort(std::string pfad)
    {
        CFileDialog::SetAnswer([this, pfad](const CFileDialog& d) {
            ++aufrufe;
            ext = d.DefaultExt();
            filter = d.QtFilter();
            name = d.InitialName();
            return CString(pfad.c_str());
        });
    }
    ~DateiAntwort() { CFileDialog::SetAnswer(nullptr); }
    int aufrufe = 0;
    CString ext, name;
    QString filter;
};

size_t vorkommen(const std::string& text, const std::string& wort)
{
    size_t n = 0;
    for (size_t p = text.find(wort); p != std::string::npos; p = text.find(wort, p + 1)) ++n;
    return n;
}

} // namespace

TEST(ElementExchange, TheElementFileHoldsVersionCountPollutantsAndEachClassOnceAndReadsBack)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    CObjekt* m1 = p.neu(19708, "MuldeListe");
    CObjekt* m2 = p.neu(19708, "MuldeListe");
    CObjekt* r1 = p.neu(19712, "RigoleListe");
    const CString n1 = m1->getName(), n2 = m2->getName(), n3 = r1->getName();
    p.doc()->m_iExportFormat = 0;

    // Nothing marked: no dialog, no file.
    {
        DateiAntwort antwort(dir.file("leer.qxe"));
        p.list()->GetMarkierteObjekte().RemoveAll();
        p.tree()->ExportObjekt();
        EXPECT_EQ(antwort.aufrufe, 0);
    }
    const std::string qxe = dir.file("drei.qxe");
    {
        DateiAntwort antwort(qxe);
        p.markiere({m1, m2, r1});
        p.tree()->ExportObjekt();
        EXPECT_EQ(antwort.ext, CString("qxe"));
        EXPECT_EQ(antwort.name, CString("*.qxe"));
        EXPECT_EQ(antwort.filter, u"Element-Datei (*.qxe)"_s);
    }
    const std::string bytes = lies(qxe);
    ASSERT_GT(bytes.size(), 16u);
    double version = 0;
    int32_t anzahl = 0, stoffe = 0;
    std::memcpy(&version, bytes.data(), 8);
    std::memcpy(&anzahl, bytes.data() + 8, 4);
    std::memcpy(&stoffe, bytes.data() + 12, 4);
    EXPECT_DOUBLE_EQ(version, p.model()->fVersion);
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(stoffe, p.model()->iAnzStoffe);
    // The first object is a new class record: 0xFFFF, schema, name length, name.
    EXPECT_EQ(bytes.substr(16, 2), std::string("\xFF\xFF", 2));
    EXPECT_EQ(bytes.substr(20, 2), std::string("\x06\x00", 2));
    EXPECT_EQ(bytes.substr(22, 6), "CMulde");
    EXPECT_EQ(vorkommen(bytes, "CMulde"), 1u);
    EXPECT_EQ(vorkommen(bytes, "CRigole"), 1u);
    EXPECT_FALSE(fs::exists(qxe + ".~" + std::to_string(getpid())));

    // Gone from the model, then read back: three elements with their names.
    for (const CString& n : {n1, n2, n3}) p.tree()->DeleteObjekt(n, 0);
    ASSERT_EQ(p.model()->Objektliste->find(n1), nullptr);
    p.doc()->SetModifiedFlag(false);
    {
        DateiAntwort antwort(qxe);
        ui.QueueMessageBoxAnswer(IDOK, "Neu hinzugekommene Elemente: 3");
        p.frame()->SendCommand(ID_ELEMENT_IMPORT);
        EXPECT_EQ(antwort.aufrufe, 1);
        EXPECT_EQ(antwort.filter, u"Element-Datei (*.qxe);;CSV-Datei (*.csv)"_s);
    }
    for (const CString& n : {n1, n2, n3}) {
        EXPECT_NE(p.model()->Objektliste->find(n), nullptr) << n.str();
        EXPECT_TRUE(p.tree()->FindeKnoten(n).IsValid()) << n.str();
    }
    EXPECT_EQ(p.model()->MuldeListe->GetCount(), 2);
    EXPECT_TRUE(p.doc()->IsModified());

    // Read again while the names are taken by elements the model has changed since: the model
    // asks, and "Nein" keeps what is there.
    for (const CString& n : {n1, n2, n3}) p.model()->Objektliste->find(n)->setKommentar(UxString("ge\xe4ndert"));
    Programm::antworten = {IDNEIN, IDNEIN, IDNEIN};
    ui.QueueMessageBoxAnswer(IDOK, "Ge\xe4nderte Elemente des Modells: 0");
    EXPECT_FALSE(p.tree()->LeseElementDatei(CString(qxe.c_str())) && p.model()->MuldeListe->GetCount() != 2);
    EXPECT_EQ(Programm::fragen.size(), 3u);
    EXPECT_NE(Programm::fragen.front().Find("gleichnamiges Objekt"), -1) << Programm::fragen.front().str();
    EXPECT_EQ(p.model()->MuldeListe->GetCount(), 2);
    EXPECT_EQ(p.model()->RigoleListe->GetCount(), 1);

    // Cancelling the open dialog changes nothing.
    p.doc()->SetModifiedFlag(false);
    {
        DateiAntwort antwort("");
        p.tree()->ImportObjekt();
        EXPECT_EQ(antwort.aufrufe, 1);
    }
    EXPECT_FALSE(p.doc()->IsModified());
}

TEST(ElementExchange, AFileCutInTheMiddleChangesNothingAndAnOldFileHoldsOneElement)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    CObjekt* m1 = p.neu(19708, "MuldeListe");
    CObjekt* r1 = p.neu(19712, "RigoleListe");
    const CString n1 = m1->getName(), n2 = r1->getName();
    const std::string qxe = dir.file("zwei.qxe");
    ASSERT_TRUE(CTreeViewBasis::SchreibeElementDatei(p.model(), CString(qxe.c_str()), {m1, r1}));
    p.tree()->DeleteObjekt(n1, 0);
    p.tree()->DeleteObjekt(n2, 0);
    const int anzahl = p.model()->Objektliste->GetCount();
    p.doc()->SetModifiedFlag(false);

    const std::string ganz = lies(qxe);
    const std::string halb = dir.file("halb.qxe");
    schreibe(halb, ganz.substr(0, ganz.size() * 2 / 3));
    ui.QueueMessageBoxAnswer(IDOK, "halb.qxe");
    EXPECT_FALSE(p.tree()->LeseElementDatei(CString(halb.c_str())));
    EXPECT_EQ(p.model()->Objektliste->GetCount(), anzahl);
    EXPECT_EQ(p.model()->Objektliste->find(n1), nullptr);
    EXPECT_FALSE(p.doc()->IsModified());

    const int vorher = p.model()->Objektliste->GetCount();

    // A file of a version before the count field: version, pollutants, one element.
    CObjekt* alt = p.neu(19708, "MuldeListe");
    const CString altName = alt->getName();
    const std::string altDatei = dir.file("alt.qxe");
    {
        const double v = fVersionsNummerDatei_g;
        const int erw = iErweiterungDatei_g;
        fVersionsNummerDatei_g = 3.75;
        iErweiterungDatei_g = 0;
        CFile file;
        ASSERT_TRUE(file.Open(altDatei.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        ar << 3.75 << 0 << static_cast<CObject*>(alt);
        ar.Close();
        file.Close();
        fVersionsNummerDatei_g = v;
        iErweiterungDatei_g = erw;
    }
    p.tree()->DeleteObjekt(altName, 0);
    ASSERT_EQ(p.model()->Objektliste->GetCount(), vorher);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    EXPECT_TRUE(p.tree()->LeseElementDatei(CString(altDatei.c_str())));
    EXPECT_EQ(p.model()->Objektliste->GetCount(), vorher + 1);
    EXPECT_NE(p.model()->MuldeListe->find(altName), nullptr);

    // An extension of neither kind reads nothing and changes nothing.
    p.doc()->SetModifiedFlag(false);
    const std::string txt = dir.file("x.txt");
    schreibe(txt, ganz);
    EXPECT_FALSE(p.tree()->LeseElementDatei(CString(txt.c_str())));
    EXPECT_FALSE(p.doc()->IsModified());
}

TEST(ElementExchange, TheCsvFileHasItsHeaderAndATitleLinePerRunOfOneKindAndReadsBack)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    CObjekt* m1 = p.neu(19708, "MuldeListe");
    CObjekt* m2 = p.neu(19708, "MuldeListe");
    CObjekt* r1 = p.neu(19712, "RigoleListe");
    const CString n1 = m1->getName(), n2 = m2->getName(), n3 = r1->getName();
    const std::string csv = dir.file("drei.csv");
    p.doc()->m_iExportFormat = 1;
    {
        DateiAntwort antwort(csv);
        p.markiere({m1, m2, r1});
        p.tree()->ExportObjekt();
        EXPECT_EQ(antwort.ext, CString("csv"));
        EXPECT_EQ(antwort.filter, u"CSV-Datei (*.csv)"_s);
    }
    const std::string text = lies(csv);
    std::vector<std::string> zeilen;
    for (size_t a = 0, e; a < text.size(); a = e + 2) {
        e = text.find("\r\n", a);
        ASSERT_NE(e, std::string::npos) << "CR LF line ends";
        zeilen.push_back(text.substr(a, e - a));
    }
    ASSERT_EQ(zeilen.size(), 6u) << text;
    EXPECT_EQ(zeilen[0].rfind("Kalresa;SYSTEM;", 0), 0u) << zeilen[0];
    EXPECT_EQ(zeilen[0].substr(zeilen[0].size() - 3), ";3;") << zeilen[0];
    EXPECT_EQ(zeilen[1].rfind("REM_", 0), 0u) << zeilen[1];
    EXPECT_NE(zeilen[2].find(n1.str()), std::string::npos);
    EXPECT_NE(zeilen[3].rfind("REM_", 0), 0u) << "no title line before the second swale";
    EXPECT_NE(zeilen[3].find(n2.str()), std::string::npos);
    EXPECT_EQ(zeilen[4].rfind("REM_", 0), 0u) << zeilen[4];
    EXPECT_NE(zeilen[4], zeilen[1]);
    EXPECT_NE(zeilen[5].find(n3.str()), std::string::npos);
    for (const std::string& z : zeilen) EXPECT_EQ(z.back(), ';') << z;

    for (const CString& n : {n1, n2, n3}) p.tree()->DeleteObjekt(n, 0);
    const int anzahl = p.model()->Objektliste->GetCount();
    ui.QueueMessageBoxAnswer(IDOK, "Neu hinzugekommene Elemente: 3");
    EXPECT_TRUE(p.tree()->LeseElementDatei(CString(csv.c_str())));
    EXPECT_EQ(p.model()->Objektliste->GetCount(), anzahl + 3);
    for (const CString& n : {n1, n2, n3}) EXPECT_NE(p.model()->Objektliste->find(n), nullptr) << n.str();

    // Broken headers: 5077, 5076, 5073; the model stays as it is.
    struct Fall {
        const char* kopf;
        const char* meldung;
    };
    const Fall faelle[] = {{"Falsch;SYSTEM;3.7;1;", "Header der Kalresa-CSV-Datei ist nicht korrekt!"},
                           {"Kalresa;ANDERS;3.7;1;", "Header der Kalresa-CSV-Datei ist nicht korrekt!"},
                           {"Kalresa;SYSTEM;2.5;1;", "Versionsnummer der Datei ist fehlerhaft!"},
                           {"Kalresa;SYSTEM;99;1;", "Versionsnummer der Datei ist neuer als die Programms!"}};
    const std::string rest = text.substr(text.find("\r\n") + 2);
    p.doc()->SetModifiedFlag(false);
    for (const Fall& f : faelle) {
        const std::string datei = dir.file("kopf.csv");
        schreibe(datei, std::string(f.kopf) + "\r\n" + rest);
        ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        EXPECT_FALSE(p.tree()->LeseElementDatei(CString(datei.c_str()))) << f.kopf;
        EXPECT_EQ(p.model()->Objektliste->GetCount(), anzahl + 3) << f.kopf;
    }
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_FALSE(p.doc()->IsModified());

    // A file cut in the middle of a record: nothing of it joins the model.
    for (const CString& n : {n1, n2, n3}) p.tree()->DeleteObjekt(n, 0);
    const std::string halb = dir.file("halb.csv");
    schreibe(halb, text.substr(0, text.rfind(n3.str()) + n3.GetLength() + 2));
    {
        ScopedFakeUi boxen;
        for (int i = 0; i < 8; ++i) boxen.QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(p.tree()->LeseElementDatei(CString(halb.c_str())));
        EXPECT_GT(boxen.CallsOf(UiCall::Kind::MessageBox).size(), 0u);
    }
    EXPECT_EQ(p.model()->Objektliste->GetCount(), anzahl);
    EXPECT_EQ(p.model()->Objektliste->find(n1), nullptr);
}

TEST(ElementExchange, TheTableDeletesItsSelectedRowsFromTheLastAndExportsThem)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    std::vector<CString> namen;
    for (int i = 0; i < 5; ++i) namen.push_back(p.neu(19708, "MuldeListe")->getName());
    // The swales' table.
    UxString gruppe("Mulden");
    p.doc()->ChangeItem(0, 42, 42, gruppe);
    p.list()->ShowData(0);
    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    ASSERT_EQ(tabelle.GetItemCount(), 5);

    // No row selected: the Delete key does nothing.
    tabelle.clearSelection();
    p.list()->OnElementLoeschen();
    EXPECT_TRUE(Programm::fragen.empty());

    // Two rows exported as CSV: those two swales.
    tabelle.selectAll();
    tabelle.clearSelection();
    for (int r : {1, 3}) tabelle.selectionModel()->select(tabelle.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const std::string csv = dir.file("zwei.csv");
    {
        DateiAntwort antwort(csv);
        p.list()->OnCmdMsg(ID_ELEMENT_EXPORT_CSV, nullptr);
    }
    EXPECT_EQ(p.doc()->m_iExportFormat, 1);
    const std::string text = lies(csv);
    EXPECT_NE(text.find(";2;\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(tabelle.GetItemText(1, 0).str()), std::string::npos);
    EXPECT_NE(text.find(tabelle.GetItemText(3, 0).str()), std::string::npos);
    EXPECT_EQ(text.find(tabelle.GetItemText(0, 0).str() + ";"), std::string::npos);

    // All rows: "Nein" at the last keeps it, "Ja, alle" at the one before deletes it and the rest.
    tabelle.selectAll();
    std::vector<CString> zeilen;
    for (int r = 0; r < 5; ++r) zeilen.push_back(tabelle.GetItemText(r, 0));
    Programm::antworten = {IDNEIN, IDJAALLE};
    p.list()->OnCmdMsg(ID_ELEMENT_LOESCHEN, nullptr);
    ASSERT_EQ(Programm::fragen.size(), 2u);
    EXPECT_EQ(Programm::fragen[0], CString("Soll das Element ") + zeilen[4] + " wirklich gelöscht werden?");
    EXPECT_NE(Programm::fragen[1].Find(zeilen[3]), -1);
    EXPECT_EQ(p.model()->MuldeListe->GetCount(), 1);
    EXPECT_NE(p.model()->MuldeListe->find(zeilen[4]), nullptr);

    // "Abbrechen" keeps the asked one and all before it.
    for (int i = 0; i < 2; ++i) p.neu(19708, "MuldeListe");
    p.doc()->ChangeItem(0, 42, 42, gruppe);
    p.list()->ShowData(0);
    tabelle.selectAll();
    Programm::fragen.clear();
    Programm::antworten = {IDJA, IDABBRECHEN};
    p.list()->OnElementLoeschen();
    EXPECT_EQ(Programm::fragen.size(), 2u);
    EXPECT_EQ(p.model()->MuldeListe->GetCount(), 2);
}

TEST(ElementExchange, TheDesignOfAllFacilitiesAndTheRtfReportAreOnMenuAndToolbar)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    for (UINT id : {11712u, 19715u}) {
        EXPECT_NE(p.frame()->FindCommandAction(id), nullptr) << id;
        CCmdUI zustand(id);
        p.frame()->OnCmdMsg(id, &zustand);
        EXPECT_NE(zustand.Enabled(), std::optional<bool>(false)) << id;
    }
    // The project-level records open in the property sheet with their names.
    CTarveloObjekt* model = p.model();
    p.frame()->SendCommand(ID_PROJECT_FIRMENDATEN);
    EXPECT_EQ(p.doc()->GetSelectedTyp(), model->Objektliste->find(p.doc()->GetSelectedName())->GetImageID());
    EXPECT_TRUE(p.frame()->ZeigtImSheet(p.doc()->GetSelectedName()));
    p.frame()->SendCommand(ID_EDIT_REGEN);
    ASSERT_NE(model->pBemessungsregen, nullptr);
    EXPECT_EQ(p.doc()->GetSelectedName(), model->pBemessungsregen->getName());
    EXPECT_TRUE(p.frame()->ZeigtImSheet(p.doc()->GetSelectedName()));
    p.frame()->HideModelessPropSheet();
}

// The element file keeps its pollutant count as the layout gives it, and the revision of the
// fields appended to the records behind the elements. Files of earlier versions of this
// program carried the revision in the high half of the pollutant count: both read back with
// the appended fields (a swale's design rain and required volume), a file of the original
// layout without them.
TEST(ElementExchange, TheElementFilesRevisionStandsBehindTheElementsAndOldFilesStillRead)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.frame()->GetWidget()->resize(1280, 800);
    TempDir dir;
    auto* mulde = dynamic_cast<CMulde*>(p.neu(19708, "MuldeListe"));
    ASSERT_NE(mulde, nullptr);
    ASSERT_FALSE(mulde->bVordimGueltig);
    ASSERT_FALSE(mulde->bErgebnis);
    mulde->fDauerMass = 45.0;
    mulde->fRegenspendeMass = 123.4;
    mulde->fVolumenErf = 12.34;
    const CString name = mulde->getName();
    const int stoffe = p.model()->iAnzStoffe;
    p.tree()->PopulateTree();
    QApplication::processEvents();

    // Written from the tree's element as the user exports it.
    const std::string neu = dir.file("neu.qxe");
    {
        DateiAntwort antwort(neu);
        testapp::KlickImBaum(p.frame(), ToQString(name));
        EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_EXPORT_BIN));
        EXPECT_EQ(antwort.aufrufe, 1);
    }
    const std::string bytes = lies(neu);
    ASSERT_GT(bytes.size(), 28u);
    int32_t feld = -1;
    std::memcpy(&feld, bytes.data() + 12, 4);
    EXPECT_EQ(feld, stoffe);
    int32_t revision = -1;
    std::memcpy(&revision, bytes.data() + bytes.size() - 12, 4);
    EXPECT_EQ(revision, ERWEITERUNG_AKTUELL);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "ERWEITRG");

    // The same swale as an earlier version of this program wrote it, and as the original
    // layout holds it.
    auto schreibeVon = [&](const std::string& pfad, int erweiterung, int stoffFeld) {
        const double v = fVersionsNummerDatei_g;
        const int erw = iErweiterungDatei_g;
        fVersionsNummerDatei_g = p.model()->fVersion;
        iErweiterungDatei_g = erweiterung;
        CFile file;
        ASSERT_TRUE(file.Open(pfad.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        ar << p.model()->fVersion << 1 << stoffFeld << static_cast<CObject*>(mulde);
        ar.Close();
        file.Close();
        fVersionsNummerDatei_g = v;
        iErweiterungDatei_g = erw;
    };
    const std::string alt = dir.file("alt.qxe");
    schreibeVon(alt, ERWEITERUNG_AKTUELL, stoffe | (ERWEITERUNG_AKTUELL << 16));
    const std::string original = dir.file("original.qxe");
    schreibeVon(original, 0, stoffe);
    p.tree()->DeleteObjekt(name, 0);
    ASSERT_EQ(p.model()->MuldeListe->GetCount(), 0);

    struct Fall {
        std::string datei;
        bool mitAnhang;
    };
    for (const Fall& fall : {Fall{neu, true}, Fall{alt, true}, Fall{original, false}}) {
        {
            DateiAntwort antwort(fall.datei);
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
            EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_IMPORT)) << fall.datei;
        }
        auto* gelesen = dynamic_cast<CMulde*>(p.model()->MuldeListe->find(name));
        ASSERT_NE(gelesen, nullptr) << fall.datei;
        EXPECT_EQ(gelesen->fDauerMass == 45.0, fall.mitAnhang) << fall.datei;
        EXPECT_EQ(gelesen->fRegenspendeMass == 123.4, fall.mitAnhang) << fall.datei;
        EXPECT_EQ(gelesen->fVolumenErf == 12.34, fall.mitAnhang) << fall.datei;
        EXPECT_EQ(p.model()->iAnzStoffe, stoffe);
        p.tree()->DeleteObjekt(name, 0);
        ASSERT_EQ(p.model()->MuldeListe->GetCount(), 0);
    }
    EXPECT_TRUE(ui.Failures().empty());
}

// A file of a whole model handed to the element import (a user who takes "Importieren…" for
// the model's import): one message says what the file is and which command reads it, and
// the model stays as it was, not marked as changed.
TEST(ElementExchange, AWholeModelHandedToTheElementImportIsNamedAndChangesNothing)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    CTarveloObjekt* m = p.model();
    auto* mulde = new CMulde(m, UxString("Mulde Hof"));
    mulde->setNameZiel(m->pNirvana->getName());
    for (int i = 0; i < 30; ++i) {
        auto* dach = new CMRFlaeche(m, UxString(("Dach " + std::to_string(i + 1)).c_str()));
        dach->setNameZiel(mulde->getName());
        dach->setNameABP("Steildach");
        dach->setFlaeche(0.01);
    }
    m->InitBestand();
    p.tree()->PopulateTree();
    const std::string wb = dir.file("wasserbilanz.csv"), qxd = dir.file("modell.qxd"), qxs = dir.file("modell.qxs"),
                      allgemein = dir.file("allgemein.csv");
    ASSERT_TRUE(p.doc()->ExportCsv(CString(wb.c_str())));
    ASSERT_TRUE(p.doc()->OnSaveDocument(qxd.c_str()));
    ASSERT_TRUE(p.doc()->ExportArchiv(CString(qxs.c_str())));
    {
        // The same model as a program of the family writes its system file.
        testhilfe::Host andere(2);
        ASSERT_TRUE(SchreibeCsvDaneben(CString(allgemein.c_str()), [&](UxCSVOutput& out) { m->SchreibeObjekt(out); }));
    }
    // Also under a name the import takes for an element file.
    const std::string alsElement = dir.file("modell.qxe");
    schreibe(alsElement, lies(qxd));
    const int objekte = m->Objektliste->GetCount();
    struct Fall {
        std::string datei;
        const char* art;
        const char* befehl;
    };
    const Fall faelle[] = {
        {wb, "die Wasserbilanz-CSV-Datei eines ganzen Modells", "Datei \x9b Import \x9b CSV-Format"},
        {qxd, "sondern ein ganzes Modell.", "Datei \x9b \xd6" "ffnen"},
        {alsElement, "sondern ein ganzes Modell.", "Datei \x9b \xd6" "ffnen"},
        {qxs, "die Systemdatei eines ganzen Modells im Kalresa-Format", "liest dieses Programm nicht"},
        {allgemein, "die CSV-Systemdatei eines ganzen Modells", "liest dieses Programm nicht"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        p.doc()->SetModifiedFlag(false);
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDOK, fall.art);
        {
            DateiAntwort antwort(fall.datei);
            EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_IMPORT));
        }
        const auto boxen = ui.CallsOf(UiCall::Kind::MessageBox);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_NE(boxen[0].text.str().find(fall.befehl), std::string::npos) << boxen[0].text.str();
        EXPECT_NE(boxen[0].text.str().find("Es wurde nichts eingelesen."), std::string::npos) << boxen[0].text.str();
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(m->Objektliste->GetCount(), objekte);
        EXPECT_FALSE(p.doc()->IsModified());
        EXPECT_FALSE(p.frame()->GetWidget()->windowTitle().contains(u"(ge\u00e4ndert)"_s));
    }
    // The commands the messages name read the files: the document opens, the water-balance
    // file is imported.
    ASSERT_NE(p.app->OpenDocumentFile(qxd.c_str()), nullptr);
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 30);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    EXPECT_TRUE(p.doc()->ImportCsv(CString(wb.c_str())));
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 30);
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// The fields of a title line and its data line, caption by caption; a caption that stands
// twice keeps its last value.
std::map<std::string, std::string> Spalten(const std::string& titel, const std::string& daten)
{
    auto teile = [](const std::string& z) {
        std::vector<std::string> t(1);
        for (char c : z) {
            if (c == ';') t.emplace_back();
            else t.back() += c;
        }
        if (!z.empty() && z.back() == ';') t.pop_back();
        return t;
    };
    const std::vector<std::string> k = teile(titel), w = teile(daten);
    EXPECT_EQ(k.size(), w.size()) << titel << "\n" << daten;
    std::map<std::string, std::string> m;
    for (size_t i = 0; i < k.size() && i < w.size(); ++i) m[k[i]] = w[i];
    return m;
}

// A cistern for irrigation, made by its command.
CBrauchwasserSpeicher* Bewaesserung(Programm& p)
{
    auto* z = dynamic_cast<CBrauchwasserSpeicher*>(p.neu(19714, "BrauchwasserSpeicherListe"));
    if (z) {
        z->iReserve = 1;
        z->setWBProz(0.0, 69.0, 31.0);
    }
    return z;
}

// The lines of a file written with CR LF.
std::vector<std::string> Zeilen(const std::string& text)
{
    std::vector<std::string> z;
    for (size_t a = 0, e; a < text.size(); a = e + 2) {
        e = text.find("\r\n", a);
        if (e == std::string::npos) break;
        z.push_back(text.substr(a, e - a));
    }
    return z;
}

} // namespace

// A cistern for irrigation goes out through the tree's element CSV, is deleted and comes back
// for irrigation with its shares, as the element file and save/open keep it; the file is read
// back into the model that still holds the cistern as it is without a question.
TEST(ElementExchange, TheCsvFileKeepsACisternsUseAndSharesAndAnUnchangedElementComesInWithoutAQuestion)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.frame()->GetWidget()->resize(1280, 800);
    TempDir dir;
    auto* zisterne = dynamic_cast<CBrauchwasserSpeicher*>(p.neu(19714, "BrauchwasserSpeicherListe"));
    ASSERT_NE(zisterne, nullptr);
    const CString name = zisterne->getName();
    p.tree()->PopulateTree();
    QApplication::processEvents();

    // Irrigation, chosen on its sheet.
    {
        UxString n = name;
        p.frame()->OpenPropertyDialog(p.model(), 133, n);
        QApplication::processEvents();
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        ASSERT_NE(sheet, nullptr);
        auto* bewaesserung = sheet->GetDialog()->findChild<QRadioButton*>(u"id19666"_s);
        ASSERT_NE(bewaesserung, nullptr);
        bewaesserung->click();
        EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
        p.frame()->HideModelessPropSheet();
        QApplication::processEvents();
    }
    ASSERT_EQ(zisterne->iReserve, 1);
    ASSERT_DOUBLE_EQ(zisterne->getProzVers(), 31.0);

    const std::string csv = dir.file("zisterne.csv");
    {
        DateiAntwort antwort(csv);
        testapp::KlickImBaum(p.frame(), ToQString(name));
        EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_EXPORT_CSV));
        EXPECT_EQ(antwort.aufrufe, 1);
    }

    // Read back while the model holds it as the file does: no question, nothing changed.
    Programm::fragen.clear();
    {
        DateiAntwort antwort(csv);
        ui.QueueMessageBoxAnswer(IDOK, "Ge\xe4nderte Elemente des Modells: 0\nNeu hinzugekommene Elemente: 0");
        EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_IMPORT));
    }
    EXPECT_TRUE(Programm::fragen.empty()) << Programm::fragen.front().str();
    EXPECT_EQ(p.model()->BrauchwasserSpeicherListe->GetCount(), 1);

    // Deleted and read back: the same use and shares, and the same balance of the site.
    p.model()->bWBBerechnet = 0;
    p.model()->BerechnenWB();
    const double entnahme = zisterne->getProzVers() * zisterne->getQzuWB();
    p.tree()->DeleteObjekt(name, 0);
    ASSERT_EQ(p.model()->BrauchwasserSpeicherListe->GetCount(), 0);
    {
        DateiAntwort antwort(csv);
        ui.QueueMessageBoxAnswer(IDOK, "Neu hinzugekommene Elemente: 1");
        EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_IMPORT));
    }
    auto* gelesen = dynamic_cast<CBrauchwasserSpeicher*>(p.model()->BrauchwasserSpeicherListe->find(name));
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->iReserve, 1);
    EXPECT_DOUBLE_EQ(gelesen->getProzVerd(), 0.0);
    EXPECT_DOUBLE_EQ(gelesen->getProzVers(), 31.0);
    EXPECT_DOUBLE_EQ(gelesen->getProzQab(), 69.0);
    p.model()->bWBBerechnet = 0;
    p.model()->BerechnenWB();
    EXPECT_DOUBLE_EQ(gelesen->getProzVers() * gelesen->getQzuWB(), entnahme);
    // Its sheet shows irrigation.
    {
        UxString n = name;
        p.frame()->OpenPropertyDialog(p.model(), 133, n);
        QApplication::processEvents();
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        ASSERT_NE(sheet, nullptr);
        auto* bewaesserung = sheet->GetDialog()->findChild<QRadioButton*>(u"id19666"_s);
        ASSERT_NE(bewaesserung, nullptr);
        EXPECT_TRUE(bewaesserung->isChecked());
        p.frame()->HideModelessPropSheet();
    }
    EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// Every caption of a record names the value under it: a shaft's safety factor, filter layer
// and diameter, and the cistern's values behind its record, each under its own caption.
TEST(ElementExchange, EveryCaptionOfTheElementCsvNamesItsValue)
{
    testhilfe::Dezimal punkt{'.'};
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    auto* schacht = dynamic_cast<CSchachtVersickerung*>(p.neu(19713, "SchachtVersickerungListe"));
    CBrauchwasserSpeicher* zisterne = Bewaesserung(p);
    ASSERT_NE(schacht, nullptr);
    ASSERT_NE(zisterne, nullptr);
    schacht->fFZ = 1.37;
    schacht->fDFilter = 0.43;
    schacht->fDSand = 0.21;
    schacht->iDNSchacht = 1500;
    schacht->fReserve = 0.77;
    zisterne->fUeberlaufhoehe = 1.63;
    const std::string csv = dir.file("zwei.csv");
    {
        DateiAntwort antwort(csv);
        p.markiere({schacht, zisterne});
        p.doc()->m_iExportFormat = 1;
        p.tree()->ExportObjekt();
    }
    const std::vector<std::string> zeilen = Zeilen(lies(csv));
    ASSERT_EQ(zeilen.size(), 5u) << lies(csv);
    const auto s = Spalten(zeilen[1], zeilen[2]);
    const auto z = Spalten(zeilen[3], zeilen[4]);
    struct Fall {
        const std::map<std::string, std::string>& satz;
        const char* titel;
        const char* wert;
    };
    const Fall faelle[] = {
        {s, "fZ", "1.37"},
        {s, "Filterschicht [m]", "0.43"},
        {s, "Sand-/Kiesschicht [m]", "0.21"},
        {s, "DN [mm]", "1500"},
        {s, "Tiefenlage Zulauf [m]", "0.77"},
        {z, "Nutzung (0 Haushalt, 1 Bew\xe4sserung)", "1"},
        {z, "Entnahme [%]", "31."},
        {z, "Abfluss [%]", "69."},
        {z, "\xdc" "berlaufh\xf6he [m]", "1.63"},
    };
    for (const Fall& f : faelle) {
        auto it = f.satz.find(f.titel);
        ASSERT_NE(it, f.satz.end()) << f.titel;
        EXPECT_EQ(it->second, f.wert) << f.titel;
    }
    // The captions the family's files carried over other values are gone.
    for (const char* falsch : {"r15,1", "Fugenanteil", "Bodenart"})
        EXPECT_EQ(s.count(falsch), 0u) << falsch;
    EXPECT_TRUE(ui.Failures().empty());
}

// Kinds whose record the import does not make again (bases that leave keyword and line end
// to the kinds built on them, tanks that come back as basins, the dummy node) are named and
// no file is written.
TEST(ElementExchange, TheCsvExportNamesAKindTheImportWouldNotReadAndWritesNothing)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    for (const char* klasse : {"CBodenSpeicher", "CSpeicher", "CKlaerBecken", "CTransportBasis", "CRueVerzweigung",
                               "CAbfluss", "CDurchlaufbecken", "CFangbecken", "CAbflussDummy"}) {
        SCOPED_TRACE(klasse);
        const CRuntimeClass* k = CRuntimeClass::FromName(klasse);
        ASSERT_NE(k, nullptr);
        auto* o = dynamic_cast<CObjekt*>(k->CreateObject());
        ASSERT_NE(o, nullptr);
        UxString name = UxString("Basis ") + klasse;
        o->setName(name);
        o->EinfuegeInListe(p.model());
        o->Init2();
        const std::string csv = dir.file("basis.csv");
        {
            DateiAntwort antwort(csv);
            ui.QueueMessageBoxAnswer(IDOK, "Das Element " + name.str() + " (" + klasse + ") kann in diesem Format nicht gespeichert werden");
            p.markiere({o});
            p.doc()->m_iExportFormat = 1;
            p.tree()->ExportObjekt();
        }
        EXPECT_FALSE(fs::exists(csv));
        EXPECT_EQ(ui.PendingAnswers(), 0);
        p.list()->GetMarkierteObjekte().RemoveAll();
        o->LoescheAusListe();
        delete o;
    }
    EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
}

// A file's element whose name the model gives an element of another kind is no overwrite:
// the model's element stays as it is, nothing asks, and the closing message names both kinds.
TEST(ElementExchange, AnElementOfAnotherKindUnderANameTheModelHoldsIsRefusedByName)
{
    for (int format : {0, 1}) {
        SCOPED_TRACE(format);
        ScopedFakeUi ui;
        Programm p;
        ASSERT_TRUE(p.started);
        TempDir dir;
        // The file: a swale "Mulde 1", written by the tree of another model.
        CObjekt* mulde = p.neu(19708, "MuldeListe");
        UxString name("Mulde 1");
        mulde->setName(name);
        const std::string datei = dir.file(format == 0 ? "mulde.qxe" : "mulde.csv");
        {
            DateiAntwort antwort(datei);
            p.markiere({mulde});
            p.doc()->m_iExportFormat = format;
            p.tree()->ExportObjekt();
        }
        p.tree()->DeleteObjekt(name, 0);
        // The model holds a pond of that name.
        auto* teich = new CTeich(p.model(), name);
        teich->Neu();
        teich->setKommentar(UxString("Teich des Modells"));
        const std::string vorher = anfuegen::Archiv(teich);
        Programm::fragen.clear();
        {
            DateiAntwort antwort(datei);
            ui.QueueMessageBoxAnswer(IDOK, "Nicht eingelesen, weil das Modell ein Element gleichen Namens anderer Art enth\xe4lt: Mulde 1 (Mulde; im Modell: Teich)");
            p.frame()->SendCommand(ID_ELEMENT_IMPORT);
        }
        EXPECT_TRUE(Programm::fragen.empty()) << Programm::fragen.front().str();
        EXPECT_EQ(p.model()->MuldeListe->GetCount(), 0);
        EXPECT_EQ(p.model()->Objektliste->find(name), teich);
        EXPECT_EQ(anfuegen::Archiv(teich), vorher);
        int gleichnamig = 0;
        for (CObjekt* o : *p.model()->Objektliste) gleichnamig += o->getName() == name;
        EXPECT_EQ(gleichnamig, 1);
        EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
}

// The values behind a record are checked as the pages check them: a file that holds one the
// element cannot take is refused naming the field and its line, and the model stays as it is.
// A file of the original layout, without them, still reads: the element has its kind's.
TEST(ElementExchange, AValueBehindARecordTheElementCannotTakeRefusesTheFileAndAnOldFileStillReads)
{
    testhilfe::Dezimal punkt{'.'};
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    CBrauchwasserSpeicher* zisterne = Bewaesserung(p);
    ASSERT_NE(zisterne, nullptr);
    const CString name = zisterne->getName();
    const std::string csv = dir.file("zisterne.csv");
    ASSERT_TRUE(CTreeViewBasis::SchreibeElementCsv(p.model(), CString(csv.c_str()), {zisterne}));
    p.tree()->DeleteObjekt(name, 0);
    const std::vector<std::string> zeilen = Zeilen(lies(csv));
    ASSERT_EQ(zeilen.size(), 3u);
    // The value under a caption replaced.
    auto teile = [](const std::string& z) {
        std::vector<std::string> t(1);
        for (char c : z) {
            if (c == ';') t.emplace_back();
            else t.back() += c;
        }
        return t;
    };
    auto mit = [&](const std::string& titel, const std::string& wert) {
        const std::vector<std::string> k = teile(zeilen[1]);
        std::vector<std::string> w = teile(zeilen[2]);
        for (size_t i = 0; i < k.size() && i < w.size(); ++i)
            if (k[i] == titel) w[i] = wert;
        std::string daten;
        for (size_t i = 0; i + 1 < w.size(); ++i) daten += w[i] + ";";
        return zeilen[0] + "\r\n" + zeilen[1] + "\r\n" + daten + "\r\n";
    };
    struct Fall {
        const char* titel;
        const char* wert;
    };
    const Fall faelle[] = {{"Abfluss [%]", "150"},
                           {"Abfluss [%]", "70"},
                           {"Entnahme [%]", "-1"},
                           {"Entnahme [%]", "viel"},
                           {"Nutzung (0 Haushalt, 1 Bew\xe4sserung)", "2"},
                           {"Nutzung (0 Haushalt, 1 Bew\xe4sserung)", "0.5"},
                           {"\xdc" "berlaufh\xf6he [m]", "1e300"},
                           {"Wasserbilanz in mm (0 nein, 1 ja)", "3"}};
    const int anzahl = p.model()->Objektliste->GetCount();
    p.doc()->SetModifiedFlag(false);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.titel) + " = " + f.wert);
        const std::string datei = dir.file("falsch.csv");
        schreibe(datei, mit(f.titel, f.wert));
        ScopedFakeUi boxen;
        for (int i = 0; i < 4; ++i) boxen.QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(p.tree()->LeseElementDatei(CString(datei.c_str())));
        std::string gezeigt;
        for (const UiCall& c : boxen.CallsOf(UiCall::Kind::MessageBox)) gezeigt += c.text.str() + "\n";
        EXPECT_NE(gezeigt.find(f.titel), std::string::npos) << gezeigt;
        EXPECT_NE(gezeigt.find("in Zeile 3"), std::string::npos) << gezeigt;
        EXPECT_EQ(p.model()->Objektliste->GetCount(), anzahl);
        EXPECT_FALSE(p.doc()->IsModified());
    }

    // The layout alone: the lines cut behind the withdrawal's fields.
    std::string alt;
    for (const std::string& z : zeilen) {
        const size_t hinten = z.find("Verdunstung [%]") != std::string::npos ? z.find("Verdunstung [%]") : std::string::npos;
        alt += (hinten != std::string::npos ? z.substr(0, hinten) : z) + "\r\n";
    }
    {
        // The data line is cut at the same field as its titles.
        std::vector<std::string> t = Zeilen(alt);
        const size_t felder = static_cast<size_t>(std::count(t[1].begin(), t[1].end(), ';'));
        size_t ende = 0;
        for (size_t n = 0; n < felder; ++n) ende = t[2].find(';', ende) + 1;
        alt = t[0] + "\r\n" + t[1] + "\r\n" + t[2].substr(0, ende) + "\r\n";
    }
    const std::string datei = dir.file("alt.csv");
    schreibe(datei, alt);
    ui.QueueMessageBoxAnswer(IDOK, "Neu hinzugekommene Elemente: 1");
    EXPECT_TRUE(p.tree()->LeseElementDatei(CString(datei.c_str())));
    auto* gelesen = dynamic_cast<CBrauchwasserSpeicher*>(p.model()->BrauchwasserSpeicherListe->find(name));
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->iReserve, 0);
    EXPECT_DOUBLE_EQ(gelesen->getProzVers(), 88.0);
    EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
}
