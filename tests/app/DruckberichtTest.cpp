// The report dialog: the report database written fresh into the user's data folder, the
// report opened in the print preview, and its refusals (database in use, engine errors,
// missing or broken report definition); the PDF of a model read back with pdftotext.
#include "app/DruckberichtDialog.h"
#include "TestProgramm.h"
#include "framework/KreisGrafik.h"
#include "app/PelvarListView.h"
#include "tests/common/BerichtSeiten.h"
#include "tests/common/Dezimal.h"
#include "tests/common/Programm.h"
#include "tests/common/TempDir.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Bemessungseingaben.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/objects/RtfFile.h"
#include "model/objects/TextElement.h"
#include "model/results/MassenText.h"
#include "model/rain/Bemessungsregen.h"
#include "model/flow/Entnahme.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dao.h"
#include "platform/Number.h"
#include "platform/File.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/Wnd.h"
#include "platform/ui/BerichtVorschau.h"
#include "platform/ui/Druckbericht.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressBar>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::ScopedFakeUi;
using platform::UiCall;
using namespace Qt::StringLiterals;

namespace {

using testhilfe::TempDir;

using Programm = testapp::EigenesProgramm;

// A plot with three connected areas on two runoff-parameter sets, two swales and a trench,
// designed, with the precipitation and the undeveloped site's balance.
void fuelle(CTarveloObjekt* m)
{
    m->pProjektdaten->sProjekt = "Neubau Halle 3";
    m->pProjektdaten->sAuftraggeber = "Stadt M\xfchlbach";
    m->pFirmendaten->sFirma = "Ingenieurb\xfcro S\xfc" "d";
    ASSERT_NE(m->pBemessungsregen, nullptr);
    m->pBemessungsregen->NBrutto = 780.0;
    m->pBemessungsregen->ProzVerd = 55.0;
    m->pBemessungsregen->ProzVers = 30.0;
    m->pBemessungsregen->ProzQab = 15.0;
    const UxString auslass = m->pNirvana->getName();
    auto* b = new CMulde(m, "Mulde Ost");
    b->setNameZiel(auslass);
    auto* a = new CMulde(m, "Mulde West");
    a->setNameZiel("Mulde Ost");
    auto* r = new CRigole(m, "Rigole Hof");
    r->setNameZiel(auslass);
    r->bHinweisVernetzt = 0;
    auto* hof = new CMRFlaeche(m, "Hof & <Garten>"); // shown as written, never as markup
    hof->setNameZiel("Rigole Hof");
    hof->setNameABP("Plaster");
    hof->setFlaeche(0.12);
    auto* dach = new CMRFlaeche(m, "Dach Nord");
    dach->setNameZiel("Mulde West");
    dach->setNameABP("Steildach");
    dach->setFlaeche(0.08);
    auto* platz = new CMRFlaeche(m, "Parkplatz");
    platz->setNameZiel("Mulde Ost");
    platz->setNameABP("Steildach");
    platz->setFlaeche(0.05);
    auto* titel = new CMassenTextTitel(m, 171, 1, 0, "Erdarbeiten");
    titel->strOrdnungszahl = "01";
    titel->strKurztext = "Erdarbeiten";
    auto* aushub = new CMassenTextAllg(m, 172, 1, 1, "Aushub Mulden");
    aushub->strOrdnungszahl = "01.0010";
    aushub->strKurztext = "Boden der Mulden ausheben";
    aushub->strEinheit = "m\xb3";
    aushub->fGewaehlt = 42.5;
    m->InitBestand();
    m->bPlanungshinweise = 0;
    m->Vordimensionierung(nullptr, 0, 0);
}

long zeilen(const CString& pfad, const char* tabelle)
{
    CDaoDatabase db;
    db.Open(pfad, 0, 1);
    CDaoTableDef td(&db);
    td.Open(tabelle);
    const long n = td.GetRecordCount();
    td.Close();
    db.Close();
    return n;
}

bool hatTabelle(const CString& pfad, const char* tabelle)
{
    CDaoDatabase db;
    db.Open(pfad, 0, 1);
    CDaoTableDefInfo info;
    bool da = true;
    try {
        db.GetTableDefInfo(tabelle, info);
    } catch (const CDaoException&) {
        da = false;
    }
    db.Close();
    return da;
}

std::vector<CString> boxen(const platform::FakeUiServices& ui)
{
    std::vector<CString> texte;
    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) texte.push_back(c.text);
    return texte;
}

using testhilfe::Ausgabe;

// A number as the report shows it, with the decimal character given.
QString zahlText(double x, int stellen, char dezimal)
{
    // A report shows no "-0,00".
    if (std::abs(x) < 0.5 * std::pow(10.0, -stellen)) x = 0.0;
    return QString::number(x, 'f', stellen).replace(u'.', QChar::fromLatin1(dezimal));
}

} // namespace

TEST(Druckbericht, TheMenuCommandWritesAFreshDatabaseInTheUsersDataFolderEveryTime)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    const CString datei = CDruckberichtDialog::BerichtDatenbank();
    const fs::path pfad = platform::NativePath(static_cast<const char*>(datei));
    EXPECT_EQ(pfad.string().rfind(p.daten.path.string() + "/", 0), 0u) << pfad;
    EXPECT_EQ(pfad.filename(), "WB-RPT.sqlite");
    // What an earlier opening left behind must not reach the report.
    fs::create_directories(pfad.parent_path());
    {
        CDaoDatabase alt;
        alt.Create(datei);
        CDaoTableDef td(&alt);
        td.Create("ALT");
        td.CreateField("X", dbLong, 4);
        td.Append();
        alt.Close();
    }

    int geoeffnet = 0;
    auto oeffne = [&] {
        bool gesehen = false, maximiert = false, vorschau = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w) return;
            gesehen = true;
            maximiert = w->isMaximized();
            auto* v = w->findChild<CBerichtVorschau*>();
            vorschau = v && v->isVisible() && v->pageCount() >= 1;
            if (geoeffnet++ == 0) w->grab().save(QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_dialog.png"_s);
            w->reject();
        });
        p.frame()->SendCommand(ID_BERICHT_DIALOG);
        EXPECT_TRUE(gesehen);
        EXPECT_TRUE(maximiert);
        EXPECT_TRUE(vorschau);
    };
    oeffne();
    EXPECT_TRUE(boxen(ui).empty());
    ASSERT_TRUE(fs::exists(pfad));
    EXPECT_FALSE(hatTabelle(datei, "ALT"));
    const long elemente = zeilen(datei, "ABFLUSS");
    EXPECT_EQ(zeilen(datei, "BEMESSUNG"), 3);
    for (const char* t : {"FIRMA", "PROJEKT", "REGENSP", "WBILANZ", "Grafik_Data", "MASSEN"}) EXPECT_TRUE(hatTabelle(datei, t)) << t;

    // The next opening writes the model as it is now.
    auto* neu = new CMulde(p.model(), "Mulde Nord");
    neu->setNameZiel(p.model()->pNirvana->getName());
    p.model()->InitBestand();
    oeffne();
    EXPECT_EQ(zeilen(datei, "ABFLUSS"), elemente + 1);
    EXPECT_EQ(zeilen(datei, "BEMESSUNG"), 4);
    EXPECT_TRUE(boxen(ui).empty());
    // Nothing was written beside the program.
    EXPECT_FALSE(fs::exists(fs::path(QCoreApplication::applicationDirPath().toStdString()) / "WB-RPT.sqlite"));
    EXPECT_FALSE(fs::exists(fs::path(QCoreApplication::applicationDirPath().toStdString()) / "WB-RPT.mdb"));
}

// The guide's last step runs the same command.
TEST(Druckbericht, TheGuidesReportStepOpensTheReport)
{
    struct Leitfaden : CStepByStepDialog {
        using CStepByStepDialog::CStepByStepDialog;
        void Speichern() override {}
    };
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    Leitfaden guide(p.frame(), p.doc());
    ASSERT_TRUE(guide.Create(p.frame()));
    guide.SetzeMarke(CStepByStepDialogBasis::Massnahmen);
    bool vorschau = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        auto* v = w->findChild<CBerichtVorschau*>();
        vorschau = v && v->isVisible() && v->pageCount() >= 1;
        w->reject();
    });
    guide.OnButtonBericht();
    EXPECT_TRUE(vorschau);
    EXPECT_TRUE(boxen(ui).empty());
    EXPECT_TRUE(fs::exists(platform::NativePath(static_cast<const char*>(CDruckberichtDialog::BerichtDatenbank()))));
}

// A long report opens with the pages in view drawn, not all of them; End, as the window system
// delivers it to the focused window, brings its last pages into view and draws them.
TEST(Druckbericht, ThePreviewDrawsThePagesInViewAndThoseScrolledTo)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    CTarveloObjekt* m = p.model();
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        auto* mulde = new CMulde(m, UxString(("Mulde " + n).c_str()));
        mulde->setNameZiel(m->pNirvana->getName());
        auto* dach = new CMRFlaeche(m, UxString(("Dach " + n).c_str()));
        dach->setNameZiel(mulde->getName());
        dach->setNameABP("Steildach");
        dach->setFlaeche(0.02);
    }
    m->InitBestand();
    m->Vordimensionierung(nullptr, 0, 0);
    TempDir dir;
    CDruckberichtDialog dialog(nullptr, CString(dir.file("WB-RPT.mdb").c_str()), m);
    int seiten = 0, beimOeffnen = -1, amEnde = -1;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        seiten = dialog.Viewer()->pageCount();
        beimOeffnen = dialog.Bericht()->GezeichneteSeiten();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (QWidget* fokus = QApplication::focusWidget()) QTest::keyClick(fokus, Qt::Key_End);
        QApplication::processEvents();
        w->grab().save(QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_vorschau_ende.png"_s);
        amEnde = dialog.Bericht()->GezeichneteSeiten();
        w->reject();
    });
    dialog.DoModal();
    EXPECT_GE(seiten, 15);
    EXPECT_GE(beimOeffnen, 1);
    EXPECT_LE(beimOeffnen, 3) << "of " << seiten << " pages";
    EXPECT_GT(amEnde, beimOeffnen) << "the last page was not drawn when it came into view";
    EXPECT_LE(amEnde, beimOeffnen + 3);
    EXPECT_TRUE(boxen(ui).empty());
}

// The template's buttons hide while the report shows; the viewer's own button closes it.
TEST(Druckbericht, TheShownReportClosesFromItsViewer)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    TempDir dir;
    CDruckberichtDialog dialog(nullptr, CString(dir.file("WB-RPT.mdb").c_str()), p.model());
    bool sichtbar = false, vonSelbst = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        EXPECT_EQ(w->windowTitle(), u"Bericht erstellen"_s);
        EXPECT_FALSE(w->findChild<QWidget*>(u"id2"_s)->isVisible());
        auto* knopf = w->findChild<QAbstractButton*>(u"viewer2284222"_s);
        sichtbar = knopf && knopf->isVisible() && knopf->isEnabled();
        if (sichtbar) QTest::mouseClick(knopf, Qt::LeftButton);
        // A dialog the button left open is closed all the same.
        QTimer::singleShot(5000, w, [&vonSelbst, w] {
            vonSelbst = true;
            w->reject();
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(sichtbar);
    EXPECT_FALSE(vonSelbst);
    EXPECT_TRUE(boxen(ui).empty());
}

// The opening holds the event loop: its progress is drawn in the main window's status bar as
// it goes, and a PDF's in the viewer's own bar; neither stays behind.
TEST(Druckbericht, OpeningAndPdfShowTheirProgress)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    ui.SetMainWindow(p.frame());
    p.frame()->GetWidget()->show();
    QApplication::processEvents();
    fuelle(p.model());
    TempDir dir;

    struct Zuschauer : QObject {
        std::vector<int> prozente, balken;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::Paint) return false;
            if (auto* l = qobject_cast<QLabel*>(o); l && qobject_cast<QStatusBar*>(l->parentWidget()) && l->text().endsWith(u'%'))
                prozente.push_back(l->text().chopped(1).toInt());
            else if (auto* b = qobject_cast<QProgressBar*>(o); b && b->objectName() == u"viewerFortschritt"_s && b->isVisible())
                balken.push_back(b->value());
            return false;
        }
    } zuschauer;
    qApp->installEventFilter(&zuschauer);
    const std::string pdf = dir.file("bericht.pdf");
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(pdf.c_str()); });
    bool balkenVersteckt = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        // The bar is drawn on a window on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->findChild<QAbstractButton*>(u"viewer2284211"_s), Qt::LeftButton);
        balkenVersteckt = w->findChild<QProgressBar*>(u"viewerFortschritt"_s)->isHidden();
        w->reject();
    });
    p.frame()->SendCommand(ID_BERICHT_DIALOG);
    CFileDialog::SetAnswer(nullptr);
    qApp->removeEventFilter(&zuschauer);

    ASSERT_GE(zuschauer.prozente.size(), 3u);
    EXPECT_TRUE(std::is_sorted(zuschauer.prozente.begin(), zuschauer.prozente.end()));
    EXPECT_GE(zuschauer.prozente.back(), 70);
    // Nothing says any more that the report opens.
    QApplication::processEvents();
    for (QLabel* l : p.frame()->GetWidget()->findChildren<QLabel*>())
        if (qobject_cast<QStatusBar*>(l->parentWidget())) {
            EXPECT_FALSE(l->text().endsWith(u'%')) << l->text().toStdString();
        }
    ASSERT_FALSE(zuschauer.balken.empty());
    EXPECT_EQ(zuschauer.balken.back(), 100);
    EXPECT_TRUE(balkenVersteckt);
    EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0u, 1000u);
    EXPECT_TRUE(boxen(ui).empty());
}

TEST(Druckbericht, RefusalsShowTheirMessageAndOpenNoReport)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    TempDir dir;

    // Without the report definition: message 19238 with its path, after the database was written.
    {
        const CString db(dir.file("ohne.mdb").c_str());
        CDruckberichtDialog dialog(nullptr, db, p.model());
        dialog.m_strDefinition = CString(dir.file("fehlt/Kalvena-Bericht.html").c_str());
        ui.QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(dialog.BerichtSichtbar());
        const auto texte = boxen(ui);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0], CString("Die Datei ") + dialog.m_strDefinition + " ist nicht vorhanden !");
        EXPECT_TRUE(fs::exists(dir.file("ohne.sqlite")));
        ui.ClearCalls();
    }

    // The database held open by another program: its real name, and nothing written.
    {
        const std::string echt = dir.file("offen.sqlite");
        CDaoDatabase fremd;
        fremd.Create(echt.c_str());
        CDaoTableDef td(&fremd);
        td.Create("FREMD");
        td.CreateField("X", dbLong, 4);
        td.Append();
        fremd.Close();
        fremd.Open(echt.c_str());
        CDaoRecordset rs(&fremd);
        rs.Open(dbOpenTable, "FREMD");
        rs.AddNew();
        rs.SetFieldValue("X", COleVariant(1));
        rs.Update(); // an open write holds the file

        CDruckberichtDialog dialog(nullptr, CString(dir.file("offen.mdb").c_str()), p.model());
        ui.QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(dialog.BerichtSichtbar());
        const auto texte = boxen(ui);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0], CString("Bitte schlie\xdf" "en Sie die Datenbank '") + echt.c_str() + "' zuerst!");
        rs.Close();
        fremd.Close();
        EXPECT_TRUE(hatTabelle(echt.c_str(), "FREMD"));
        EXPECT_FALSE(hatTabelle(echt.c_str(), "ABFLUSS"));
        ui.ClearCalls();
    }

    // Errors of the database engine: shown with the file, no report, no half-written file.
    {
        std::ofstream(dir.file("kein_ordner")) << "x";
        const std::string db = dir.file("kein_ordner/WB-RPT.mdb");
        CDruckberichtDialog dialog(nullptr, CString(db.c_str()), p.model());
        ui.QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(dialog.BerichtSichtbar());
        const auto texte = boxen(ui);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_NE(texte[0].Find(dir.file("kein_ordner/WB-RPT.sqlite").c_str()), -1) << texte[0].str();
        ui.ClearCalls();
    }

    // A broken definition: a query the engine refuses, one that would change the database,
    // a layout that does not parse. Each is shown; the database stays as written.
    struct Fall {
        const char* name;
        const char* definition;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"unknown table", R"(<script type="application/sql" id="x">SELECT * FROM GIBTESNICHT</script><p>{{#x}}{{/x}}</p>)",
         "GIBTESNICHT"},
        {"writing query", R"(<script type="application/sql" id="x">DELETE FROM ABFLUSS</script><p>{{#x}}{{/x}}</p>)",
         "read-only"},
        {"bad layout", R"(<script type="application/sql" id="x">SELECT Name FROM ABFLUSS</script><p>{{#x}}</p>)", "x"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string definition = dir.file(("def" + std::to_string(n) + ".html").c_str());
        std::ofstream(definition) << f.definition;
        const std::string db = dir.file(("kaputt" + std::to_string(n++) + ".mdb").c_str());
        CDruckberichtDialog dialog(nullptr, CString(db.c_str()), p.model());
        dialog.m_strDefinition = CString(definition.c_str());
        ui.QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(dialog.BerichtSichtbar());
        const auto texte = boxen(ui);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_NE(texte[0].Find(f.meldung), -1) << texte[0].str();
        CString sqlite = CDaoDatabase::WritablePath(db.c_str());
        EXPECT_GT(zeilen(sqlite, "ABFLUSS"), 3);
        ui.ClearCalls();
    }
}

TEST(Druckbericht, ATypedPathReachesTheDatabaseLayerAsItIs)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    TempDir dir;
    CDruckberichtDialog dialog(nullptr, CString(dir.file("erst.mdb").c_str()), p.model());
    dialog.InitDialog();
    ASSERT_TRUE(dialog.BerichtSichtbar());
    // A name that a connection text would have read as further settings.
    const std::string seltsam = dir.file("a;Data File=b';x\".mdb");
    ASSERT_EQ(dialog.SchreibeDatenbank(CString(seltsam.c_str())), CDruckberichtDialog::EDatenbank::Geschrieben);
    dialog.SetDlgItemText(IDC_BERICHT_PFAD, CString(("  " + seltsam + " ").c_str()));
    dialog.OnZeigeBericht();
    EXPECT_TRUE(boxen(ui).empty());
    EXPECT_TRUE(dialog.BerichtSichtbar());
    EXPECT_EQ(dialog.m_strPfad, CString(seltsam.c_str()));
    EXPECT_TRUE(dialog.Bericht()->Html().contains(u"Mulde Ost"));
    EXPECT_FALSE(fs::exists(dir.path / "b';x\".sqlite"));

    // "Speichern": the model into a database the user names, which the path edit then shows.
    const std::string gewaehlt = dir.file("gespeichert.mdb");
    CFileDialog::SetAnswer([&](const CFileDialog& d) {
        EXPECT_FALSE(d.IsOpenDialog());
        return CString(gewaehlt.c_str());
    });
    dialog.OnSpeichern();
    CFileDialog::SetAnswer(nullptr);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_BERICHT_PFAD), CString(dir.file("gespeichert.sqlite").c_str()));
    EXPECT_EQ(zeilen(CString(dir.file("gespeichert.sqlite").c_str()), "BEMESSUNG"), 3);
    EXPECT_TRUE(boxen(ui).empty());

    // The viewer's PDF command writes the file the user names.
    const std::string pdf = dir.file("aus dem viewer.pdf");
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(pdf.c_str()); });
    dialog.OnPdf();
    CFileDialog::SetAnswer(nullptr);
    EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0u, 1000u);

    // A path with no database: message 19238 with it, the shown report stays.
    dialog.SetDlgItemText(IDC_BERICHT_PFAD, CString(dir.file("nichts.mdb").c_str()));
    ui.QueueMessageBoxAnswer(IDOK);
    dialog.OnZeigeBericht();
    const auto texte = boxen(ui);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0], CString("Die Datei ") + dir.file("nichts.mdb").c_str() + " ist nicht vorhanden !");

    // A character no path of the program can hold: named as such, not read as another file.
    auto* feld = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_BERICHT_PFAD));
    ASSERT_NE(feld, nullptr);
    feld->setText(QString::fromStdString(dir.file("")) + u"\u03a9.sqlite"_s);
    ui.ClearCalls();
    ui.QueueMessageBoxAnswer(IDOK);
    dialog.OnZeigeBericht();
    const auto zeichen = ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(zeichen.size(), 1u);
    EXPECT_EQ(QString::fromStdString(zeichen[0].textUtf8).count(u'\u03a9'), 1) << zeichen[0].textUtf8;
    EXPECT_LT(zeichen[0].text.Find("nicht vorhanden"), 0) << zeichen[0].textUtf8;
    EXPECT_EQ(feld->selectedText(), u"\u03a9"_s);
    EXPECT_TRUE(dialog.BerichtSichtbar());
}

// "Speichern" to a name of an Access file and then "OK", clicked as a user does: the report
// shows the database just written, not an older file of the chosen name, and the path field
// names the file written.
TEST(Druckbericht, OkAfterSavingShowsTheDatabaseJustWritten)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    TempDir dir;
    const std::string gewaehlt = dir.file("x.mdb");
    {
        // An older report database under the chosen name, of the model before its last swale.
        CDruckberichtDialog alt(nullptr, CString(dir.file("alt.mdb").c_str()), p.model());
        ASSERT_EQ(alt.SchreibeDatenbank(CString(dir.file("alt.mdb").c_str())), CDruckberichtDialog::EDatenbank::Geschrieben);
        fs::rename(dir.file("alt.sqlite"), gewaehlt);
    }
    auto* nord = new CMulde(p.model(), "Mulde Nord");
    nord->setNameZiel(p.model()->pNirvana->getName());
    p.model()->InitBestand();

    CDruckberichtDialog dialog(nullptr, CString(dir.file("erst.mdb").c_str()), p.model());
    QPointer<QDialog> fenster = dialog.GetDialog();
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    auto klicke = [&](const QString& name) {
        auto* knopf = fenster->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(knopf && knopf->isVisible()) << name.toStdString();
        QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
        QApplication::processEvents();
    };
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(gewaehlt.c_str()); });
    klicke(u"id19511"_s);
    CFileDialog::SetAnswer(nullptr);
    EXPECT_EQ(fenster->findChild<QLineEdit*>(u"id22006"_s)->text().toStdString(), dir.file("x.sqlite"));
    klicke(u"id23364"_s);
    EXPECT_TRUE(boxen(ui).empty());
    ASSERT_TRUE(dialog.BerichtSichtbar());
    EXPECT_TRUE(dialog.Bericht()->Html().contains(u"Mulde Nord"_s)) << "the report read the older file";
    EXPECT_EQ(dialog.m_strPfad, CString(dir.file("x.sqlite").c_str()));
    if (fenster) fenster->hide();
}

TEST(Druckbericht, ThePdfShowsTheProjectElementsDesignVolumesAndBalance)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    // The numbers of the report follow the program's decimal character, whichever it is.
    for (const char dezimal : {',', '.'}) {
        SCOPED_TRACE(std::string("decimal character ") + dezimal);
        testhilfe::Dezimal zeichen(dezimal);
        TempDir dir;
        const CString db(dir.file("WB-RPT.mdb").c_str());
        CDruckberichtDialog dialog(nullptr, db, p.model());
        dialog.InitDialog();
        ASSERT_TRUE(dialog.BerichtSichtbar());
        // Nothing on its pages broken, alone or cut in two: the heading of the facilities, after
        // the table of area types, falls across the first page's end.
        for (const std::string& f : testhilfe::Fehler(*dialog.Bericht()->Dokument())) ADD_FAILURE() << f;
        const std::string pdf = dir.file("bericht.pdf");
        ASSERT_TRUE(dialog.SpeicherePdf(CString(pdf.c_str())));
        EXPECT_TRUE(boxen(ui).empty());

        const QString text = Ausgabe(u"pdftotext"_s, {u"-layout"_s, QString::fromStdString(pdf), u"-"_s});
        ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
        EXPECT_TRUE(text.contains(u"Neubau Halle 3")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Ingenieurbüro Süd"));
        EXPECT_EQ(text.count(u"3 Maßnahmen und Bemessung"_s), 1) << "the heading on two pages";
        int massnahmen = 0;
        for (CObjekt* o : *p.model()->AbflussListe) {
            const QString name = ToQString(o->getName());
            if (name == u"Auslass" || name == u"Grundwasser") continue;
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
            if (auto* b = dynamic_cast<CBecken*>(o)) {
                ++massnahmen;
                EXPECT_GT(b->getVolumen(), 0.0) << name.toStdString() << " was designed";
                const QString volumen = zahlText(b->getVolumen(), 2, dezimal);
                EXPECT_TRUE(text.contains(volumen)) << name.toStdString() << " " << volumen.toStdString();
            }
        }
        EXPECT_EQ(massnahmen, 3);
        // The bill of quantities with its title and item; the item number is an ordinal.
        EXPECT_TRUE(text.contains(u"Erdarbeiten"));
        const QString menge = u"42"_s + QRegularExpression::escape(QString(QChar::fromLatin1(dezimal))) + u"50"_s;
        EXPECT_TRUE(text.contains(QRegularExpression(u"01\\.0010\\s+Boden der Mulden ausheben\\s+"_s + menge + u"\\s+m³"_s)))
            << text.toStdString();
        // The balance's shares as the database holds them.
        CDaoDatabase daten;
        daten.Open(db, 0, 1);
        const auto bilanz = daten.Query("SELECT unbebaut, bebaut, Differenz FROM Grafik_Data");
        daten.Close();
        ASSERT_EQ(bilanz.size(), 3u);
        double summe = 0.0;
        for (const auto& zeile : bilanz)
            for (COleVariant v : zeile) {
                v.ChangeType(VT_R8);
                summe += std::abs(v.dblVal);
                EXPECT_TRUE(text.contains(zahlText(v.dblVal, 2, dezimal))) << v.dblVal;
            }
        EXPECT_GT(summe, 100.0) << "the model has a water balance";
        // The developed site's shares are those of the balance: evaporation, infiltration and
        // runoff of the precipitation, together all of it.
        double bebaut = 0.0;
        for (const auto& zeile : bilanz) {
            COleVariant v = zeile[1];
            v.ChangeType(VT_R8);
            bebaut += v.dblVal;
        }
        EXPECT_NEAR(bebaut, 100.0, 0.01);
        // A number a query formats itself: the yard's 1200 m² with one decimal.
        EXPECT_TRUE(text.contains(zahlText(1200.0, 1, dezimal))) << text.toStdString();
        EXPECT_FALSE(text.contains(zahlText(1200.0, 1, dezimal == ',' ? '.' : ',')));
        if (dezimal != ',') continue;

        // The report and its first page as a user sees them.
        fs::copy_file(pdf, fs::path(KALVENA_BUILD_DIR) / "druckbericht.pdf", fs::copy_options::overwrite_existing);
        const QString png = QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_seite1"_s;
        Ausgabe(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-singlefile"_s,
                                QString::fromStdString(pdf), png});
        const QImage seite(png + u".png"_s);
        ASSERT_FALSE(seite.isNull());
        EXPECT_LT(seite.width(), seite.height()) << "A4 portrait";
    }
}

// "Als PDF speichern" and a print to a file propose the model's folder and name, as the
// document's other exports do, not a folder of the program or the home folder.
TEST(Druckbericht, PdfAndPrintProposeTheModelsFolderAndName)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    fuelle(p.model());
    TempDir dir;
    const std::string plan = dir.file("Plan Nord.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(plan.c_str()));
    p.doc()->SetPathName(plan.c_str(), false);
    const CString soll(dir.file("Plan Nord.pdf").c_str());

    CString vorgeschlagen;
    QString druckDatei;
    bool gesehen = false, druckGesehen = false;
    CFileDialog::SetAnswer([&](const CFileDialog& d) {
        vorgeschlagen = d.InitialName();
        return CString();
    });
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        gesehen = true;
        w->findChild<QAbstractButton*>(u"viewer2284211"_s)->click();
        QTimer::singleShot(0, [&] {
            auto* druck = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!druck) return;
            druckGesehen = true;
            if (auto* feld = druck->findChild<QLineEdit*>(u"filename"_s)) druckDatei = feld->text();
            druck->reject();
        });
        w->findChild<QAbstractButton*>(u"viewer2284210"_s)->click();
        w->reject();
    });
    p.frame()->SendCommand(ID_BERICHT_DIALOG);
    CFileDialog::SetAnswer(nullptr);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(vorgeschlagen, soll);
    EXPECT_TRUE(druckGesehen);
    EXPECT_EQ(druckDatei, ToQString(soll));
    EXPECT_FALSE(fs::exists(dir.file("Plan Nord.pdf"))) << "both were cancelled";
    EXPECT_TRUE(boxen(ui).empty());
}

// The design table: the connected impervious area the design sized for, the sizes the
// facilities have (a shaft is round, an area infiltration an area) and a mark on a facility
// that holds less than its design asks for.
TEST(Druckbericht, TheDesignTableShowsTheImperviousAreaTheRealSizesAndWhatIsTooSmall)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* m = p.model();
    const UxString auslass = m->pNirvana->getName();
    auto* mulde = new CMulde(m, "Mulde");
    mulde->Neu();
    mulde->setNameZiel(auslass);
    auto* dach = new CMRFlaeche(m, "Dach");
    dach->setNameZiel("Mulde");
    dach->setNameABP("Flachdach");
    dach->setFlaeche(0.02);
    for (CAbfluss* e : {static_cast<CAbfluss*>(new CSchachtVersickerung(m, "Schacht")),
                        static_cast<CAbfluss*>(new CFlaechenVersickerung(m, "FLV"))}) {
        e->Neu();
        e->setNameZiel(auslass);
    }
    m->InitBestand();
    // A design of the swale as it stands that asks for 5 m³ more than it holds.
    mulde->bVordimGueltig = 1;
    mulde->fVolumenBem = mulde->getVolumen() + 5.0;
    mulde->MerkeEntwurf();
    TempDir dir;
    const CString pfad(dir.file("bemessung.mdb").c_str());
    CDruckberichtDialog dialog(nullptr, pfad, m);
    dialog.InitDialog();
    ASSERT_TRUE(dialog.BerichtSichtbar());
    EXPECT_TRUE(boxen(ui).empty());

    CDaoDatabase db;
    db.Open(CDaoDatabase::WritablePath(pfad), 0, 1);
    const auto zeilen = db.Query("SELECT Name, Au, Laenge, Breite, Tiefe, Flaeche, ZuKlein FROM BEMESSUNG ORDER BY Name");
    // The marks and the note, as the window shows them: the shaft that nothing reaches and
    // the area infiltration whose joints cannot take the rain say why.
    const auto marken = db.Query("SELECT Name, Marke, Hinweis FROM BEMESSUNG ORDER BY Name");
    db.Close();
    ASSERT_EQ(marken.size(), 3u);
    const std::vector<SBemessungsZeile> tabelle = Bemessungstabelle(m);
    for (const auto& z : marken) {
        auto it = std::find_if(tabelle.begin(), tabelle.end(), [&](const SBemessungsZeile& t) { return CString(t.sName) == z[0].ToString(); });
        ASSERT_NE(it, tabelle.end());
        EXPECT_EQ(z[1].ToString(), CString(it->sMarke)) << z[0].ToString().str();
        EXPECT_EQ(z[2].ToString(), CString(it->sHinweis)) << z[0].ToString().str();
    }
    EXPECT_EQ(marken[0][1].ToString(), CString("!"));
    EXPECT_GE(marken[0][2].ToString().Find("Die Sickerleistung von Element FLV ist nicht ausreichend"), 0);
    EXPECT_EQ(marken[1][1].ToString(), CString("*"));
    EXPECT_EQ(marken[2][1].ToString(), CString("!"));
    EXPECT_GE(marken[2][2].ToString().Find("Keine Fläche an Element Schacht (direkt) angeschlossen!"), 0);
    ASSERT_EQ(zeilen.size(), 3u);
    auto zahl = [](COleVariant v) {
        if (v.IsNull()) return std::nan("");
        v.ChangeType(VT_R8);
        return v.dblVal;
    };
    struct Soll {
        const char* name;
        double au, laenge, breite, tiefe, flaeche;
        bool zuKlein;
    };
    const Soll soll[] = {
        {"FLV", 0.0, NAN, NAN, NAN, 100.0, false},
        {"Mulde", 0.9 * 200.0, mulde->fLaenge, mulde->fBreite, mulde->fTiefe, mulde->fBeckenFlaeche, true},
        {"Schacht", 0.0, NAN, NAN, 1.0, 0.25 * 3.14159265358979, false},
    };
    auto gleich = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : std::abs(a - b) < 1e-9; };
    for (size_t i = 0; i < 3; ++i) {
        const auto& z = zeilen[i];
        const Soll& s = soll[i];
        EXPECT_EQ(z[0].ToString(), CString(s.name));
        EXPECT_TRUE(gleich(zahl(z[1]), s.au)) << s.name << " Au " << zahl(z[1]);
        EXPECT_TRUE(gleich(zahl(z[2]), s.laenge)) << s.name;
        EXPECT_TRUE(gleich(zahl(z[3]), s.breite)) << s.name;
        EXPECT_TRUE(gleich(zahl(z[4]), s.tiefe)) << s.name;
        EXPECT_TRUE(gleich(zahl(z[5]), s.flaeche)) << s.name << " " << zahl(z[5]);
        EXPECT_EQ(zahl(z[6]) != 0.0, s.zuKlein) << s.name;
    }
    const QString html = dialog.Bericht()->Html();
    EXPECT_TRUE(html.contains(u"<td>Mulde *</td>"_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"* Die Anlage ist kleiner, als die Bemessung verlangt"_s));
    EXPECT_FALSE(html.contains(u"<td>Schacht *</td>"_s));
    EXPECT_TRUE(html.contains(u"davon Flächenversickerung und Gründach"_s));
    // As a user sees it.
    EXPECT_TRUE(dialog.SpeicherePdf(CString(KALVENA_BUILD_DIR "/druckbericht_bemessung.pdf")));
}

namespace {

// The boxes of a design run belong to the design: here each is answered as a user who reads
// it and goes on; the report shows what the run left. Boxes a test queues answers for go
// through the fake as usual.
struct DerEntwurfSprichtFuerSich : platform::ScopedFakeUi {
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        if (PendingAnswers() > 0) return ScopedFakeUi::MessageBox(r);
        return platform::CautiousAnswer(r.style);
    }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& r) override
    {
        if (PendingAnswers() > 0) return ScopedFakeUi::HintBox(r);
        return {platform::CautiousAnswer(r.style), r.dontShowAgain};
    }
};

// Longer than the 80 characters a line of the project record's database field holds.
const char* const kTitel = "Vier Reihenhäuser Kassel-Wilhelmshöhe, Am Hang 2–8: Bewirtschaftung des Niederschlagswassers "
                           "von Dächern, Zufahrt und Gärten";

// The plot of four terraced houses: two roofs to a cistern whose overflow goes to a trench,
// two roofs to a swale-trench element that throttles to a retention basin, the drive to an
// area infiltration whose joints cannot take the rain, the gardens to the outlet; the site's
// kf 2·10⁻⁵ m/s, n = 0.2, a KOSTRA cell; designed, then the trench cut to half its length.
void reihenhaeuser(CTarveloObjekt* m)
{
    m->pProjektdaten->sProjekt = kTitel;
    m->pProjektdaten->sAuftraggeber = "Bauherrengemeinschaft Am Hang";
    m->pFirmendaten->sFirma = "Ingenieurbüro Süd";
    CBemessungsregen* regen = m->pBemessungsregen;
    regen->SetRegenTyp(BR_STATISTIK);
    regen->SetKostraZelle(35, 10);
    regen->GetKostraDaten();
    regen->NBrutto = 720.0;
    regen->ProzVerd = 60.0;
    regen->ProzVers = 32.0;
    regen->ProzQab = 8.0;
    const UxString auslass = m->pNirvana->getName();
    auto anlage = [&](auto* e, const char* ziel) {
        e->Neu();
        e->setNameZiel(ziel ? UxString(ziel) : auslass);
        e->fNBem = 0.2;
        return e;
    };
    auto* rhb = anlage(new CRHB(m, "RHB Hof"), nullptr);
    auto* rigole = anlage(new CRigole(m, "Rigole Garten"), nullptr);
    auto* zisterne = anlage(new CBrauchwasserSpeicher(m, "Zisterne"), "Rigole Garten");
    auto* mre = anlage(new CMuldenRigolenElement(m, "MRE Hof"), nullptr);
    mre->setNameZielDrossel(rhb->getName());
    // The hint on networked facilities asks once per run; it is not the report's business.
    mre->bHinweisVernetzt = 0;
    rigole->bHinweisVernetzt = 0;
    auto* flv = anlage(new CFlaechenVersickerung(m, "FLV Zufahrt"), nullptr);
    for (CSickerBecken* b : {static_cast<CSickerBecken*>(rigole), static_cast<CSickerBecken*>(mre),
                             static_cast<CSickerBecken*>(mre->GetMulde()), static_cast<CSickerBecken*>(flv)})
        b->setKfWert(2e-5);
    flv->fFugenanteil = 10.0;
    zisterne->fNJahr = 720.0;
    zisterne->fPsiM = 0.85;
    zisterne->GetEntnahme()->fBedarfRW = 80.0;
    const std::pair<const char*, const char*> daecher[] = {
        {"Dach 1", "Zisterne"}, {"Dach 2", "Zisterne"}, {"Dach 3", "MRE Hof"}, {"Dach 4", "MRE Hof"}};
    for (const auto& [name, ziel] : daecher) {
        auto* dach = new CMRFlaeche(m, name);
        dach->setNameABP("Steildach");
        dach->setFlaeche(0.0062);
        dach->setNameZiel(ziel);
    }
    auto* zufahrt = new CMRFlaeche(m, "Zufahrt und Wege");
    zufahrt->setNameABP("Plaster");
    zufahrt->setFlaeche(0.022);
    zufahrt->setNameZiel("FLV Zufahrt");
    auto* gaerten = new CMRFlaeche(m, "Gärten");
    gaerten->setNameABP("unbebaute Fläche");
    gaerten->setFlaeche(0.04);
    gaerten->setNameZiel(auslass);
    m->InitBestand();
    m->bPlanungshinweise = 0;
    m->Vordimensionierung(nullptr, 0, 0);
    // Built shorter than designed: the design table marks the design as older than the
    // trench's length.
    rigole->fLaenge *= 0.5;
    rigole->BerechneVolumenEtc();
    m->BerechnenWB();
}

// The text as one line: blanks, line ends and page breaks between words become one blank;
// the font's ligatures, which pdftotext gives as characters of their own, their letters.
QString eineZeile(QString text)
{
    text.replace(QChar(0xFB00), u"ff"_s).replace(QChar(0xFB01), u"fi"_s).replace(QChar(0xFB02), u"fl"_s);
    text.replace(QChar(0xFB03), u"ffi"_s).replace(QChar(0xFB04), u"ffl"_s);
    return text.simplified();
}

QString zahl(double x, const char* muster) { return ToQString(CString(platform::FormatDouble(muster, x))); }

// Where the pieces stand one after the other in `text` from `ab` on, before `bis`: the end of
// the last, or -1 (naming the piece not found in `fehlt`).
qsizetype folge(const QString& text, qsizetype ab, qsizetype bis, const QStringList& teile, QString& fehlt)
{
    for (const QString& t : teile) {
        const qsizetype i = text.indexOf(t, ab);
        if (i < 0 || (bis >= 0 && i + t.size() > bis)) {
            fehlt = t;
            return -1;
        }
        ab = i + t.size();
    }
    return ab;
}

// The kf of a design input as the report writes it: mantissa, "·10", exponent above.
QStringList kf(double wert)
{
    if (std::isnan(wert)) return {u"–"_s};
    const int exponent = static_cast<int>(std::floor(std::log10(wert) + 1e-9));
    return {zahl(wert / std::pow(10.0, exponent), "%.1f") + u"·10"_s, QString::number(exponent)};
}

QStringList mass(double wert, const char* muster) { return {std::isnan(wert) ? u"–"_s : zahl(wert, muster)}; }

} // namespace

// The report an authority checks: the design rain with its depths and intensities, each
// facility's design inputs, the two parts of a swale-trench element, the marks of the design
// table with their reasons, the project's title whole; read back from the PDF.
TEST(Druckbericht, ThePdfCarriesTheRainEachFacilitysInputsAndMarksAndTheWholeTitle)
{
    DerEntwurfSprichtFuerSich ui;
    Programm p;
    ASSERT_TRUE(p.started);
    testhilfe::Dezimal komma(',');
    CTarveloObjekt* m = p.model();
    reihenhaeuser(m);
    ASSERT_GT(CString(kTitel).GetLength(), 80);

    TempDir dir;
    CDruckberichtDialog dialog(nullptr, CString(dir.file("WB-RPT.mdb").c_str()), m);
    dialog.InitDialog();
    ASSERT_TRUE(dialog.BerichtSichtbar());
    const std::string pdf = dir.file("reihenhaeuser.pdf");
    ASSERT_TRUE(dialog.SpeicherePdf(CString(pdf.c_str())));
    const QString roh = Ausgabe(u"pdftotext"_s, {u"-raw"_s, QString::fromStdString(pdf), u"-"_s});
    ASSERT_FALSE(roh.isEmpty()) << "pdftotext gave nothing";
    const QString text = eineZeile(roh);
    QString fehlt;

    // The title whole, the database's field cuts it.
    EXPECT_TRUE(text.contains(eineZeile(ToQString(CString(kTitel))))) << text.toStdString();

    // The rain: the cell, and per duration the depths and intensities of every return period.
    EXPECT_TRUE(text.contains(u"KOSTRA-Rasterfeld Spalte 35, Zeile 10"_s));
    CBemessungsregen* regen = m->pBemessungsregen;
    const qsizetype hoehen = text.indexOf(u"Regenhöhen"_s);
    const qsizetype spenden = text.indexOf(u"Regenspenden"_s, hoehen);
    const qsizetype flaechen = text.indexOf(u"2 Angeschlossene Flächen"_s, spenden);
    ASSERT_TRUE(hoehen >= 0 && spenden > hoehen && flaechen > spenden) << text.toStdString();
    for (const double D : {5.0, 60.0, 720.0}) {
        QStringList h{QString::number(D, 'f', 0)}, r{QString::number(D, 'f', 0)};
        for (const double T : {1.0, 2.0, 5.0, 10.0, 25.0, 100.0}) {
            const double spende = regen->GetRegenspende(D, 1.0 / T);
            h << zahl(spende * D * 0.006, "%.1f");
            r << zahl(spende, "%.1f");
        }
        EXPECT_GE(folge(text, hoehen, spenden, h, fehlt), 0) << "depths of " << D << " min: " << fehlt.toStdString();
        EXPECT_GE(folge(text, spenden, flaechen, r, fehlt), 0) << "intensities of " << D << " min: " << fehlt.toStdString();
    }

    // Every facility's inputs in its row; a few as the engineer typed them.
    const qsizetype eingaben = text.indexOf(u"Eingangswerte der Bemessung"_s);
    const qsizetype teile = text.indexOf(u"Maße der beiden Teile"_s, eingaben);
    ASSERT_TRUE(eingaben >= 0 && teile > eingaben);
    const std::vector<SBemessungsEingaben> zeilen = Bemessungseingaben(m);
    ASSERT_EQ(zeilen.size(), 5u);
    for (const SBemessungsEingaben& e : zeilen) {
        const QString name = ToQString(CString(e.sName));
        SCOPED_TRACE(name.toStdString());
        // The name stands in its row after the table's head.
        const qsizetype zeile = text.indexOf(name + u' ', text.indexOf(u"weitere Eingangswerte"_s, eingaben));
        ASSERT_GT(zeile, eingaben);
        QStringList werte = kf(e.fKf);
        werte << mass(e.fN, "%.2f");
        if (e.fN > 0) werte << u"(T = "_s + zahl(1.0 / e.fN, "%.0f") + u" a)"_s;
        werte << mass(e.fFZ, "%.2f") << mass(e.fDrossel, "%.2f");
        if (!std::isnan(e.fDrosselSpende)) werte << u"("_s + zahl(e.fDrosselSpende, "%.1f") + u")"_s;
        werte << (e.sFuellung.IsEmpty() ? u"–"_s : ToQString(CString(e.sFuellung))) << mass(e.fSpeicherKoeff, "%.2f")
              << mass(e.fErsatzSpeicherKoeff, "%.2f")
              << (e.sWeitere.IsEmpty() ? u"–"_s : eineZeile(ToQString(CString(e.sWeitere))));
        EXPECT_GE(folge(text, zeile + name.size(), teile, werte, fehlt), 0) << fehlt.toStdString();
    }
    // As the engineer typed them.
    EXPECT_GE(folge(text, eingaben, teile, {u"Rigole Garten"_s, u"2,0·10"_s, u"-5"_s, u"0,20"_s, u"(T = 5 a)"_s}, fehlt), 0)
        << fehlt.toStdString();
    for (const char* getippt : {"Jahresniederschlag 720 mm/a, Abflussbeiwert 0,85, Ertrag 75,9 m³/a", "Fugenanteil 10,0 %",
                                "Kies (16/32) 0,35"})
        EXPECT_TRUE(text.contains(ToQString(CString(getippt)))) << getippt;

    // Both parts of the swale-trench element with their own sizes.
    const qsizetype werteTabelle = text.indexOf(u"Bemessungswerte:"_s, teile);
    ASSERT_GT(werteTabelle, teile);
    const auto mre = std::find_if(zeilen.begin(), zeilen.end(), [](const SBemessungsEingaben& e) { return e.sName == "MRE Hof"; });
    ASSERT_NE(mre, zeilen.end());
    ASSERT_EQ(mre->teile.size(), 2u);
    qsizetype ab = teile;
    for (const SBemessungsTeil& t : mre->teile) {
        QStringList werte{u"MRE Hof"_s, ToQString(CString(t.sTeil))};
        werte << mass(t.groesse.fLaenge, "%.2f") << mass(t.groesse.fBreite, "%.2f") << mass(t.groesse.fTiefe, "%.2f")
              << mass(t.groesse.fFlaeche, "%.1f") << kf(t.fKf) << mass(t.fVolumenErf, "%.2f") << zahl(t.fVolumen, "%.2f");
        ab = folge(text, ab, werteTabelle, werte, fehlt);
        EXPECT_GE(ab, 0) << ToQString(CString(t.sTeil)).toStdString() << ": " << fehlt.toStdString();
        if (ab < 0) ab = teile;
    }

    // The marks as the window's design table shows them, and their reasons.
    int markiert = 0;
    const qsizetype hinweise = text.indexOf(u"Hinweise zur Bemessung"_s, werteTabelle);
    ASSERT_GT(hinweise, werteTabelle);
    for (const SBemessungsZeile& z : Bemessungstabelle(m)) {
        const std::vector<CString> fenster = CPelvarListView::BemessungsTexte(z);
        const QString name = ToQString(fenster[0]);
        const QString marke = ToQString(fenster[1]);
        SCOPED_TRACE(name.toStdString());
        if (marke.isEmpty()) continue;
        ++markiert;
        EXPECT_GE(folge(text, werteTabelle, hinweise, {name + u' ' + marke}, fehlt), 0);
        EXPECT_GE(folge(text, hinweise, -1,
                        {name, marke, eineZeile(ToQString(fenster.back()))}, fehlt), 0)
            << fehlt.toStdString();
    }
    EXPECT_GE(markiert, 1) << "the shortened trench";
    EXPECT_TRUE(text.contains(u"Rigole Garten ?"_s));
    EXPECT_TRUE(text.contains(u"Die Bemessung von Rigole Garten ist älter als seine Eingaben (seitdem geändert: Länge)"_s))
        << text.toStdString();

    // The balance chart is printed, whatever the layout did to the headings above it.
    EXPECT_TRUE(Ausgabe(u"pdfimages"_s, {u"-list"_s, QString::fromStdString(pdf)}).contains(u" image "_s));

    // The pages as a reviewer sees them.
    fs::copy_file(pdf, fs::path(KALVENA_BUILD_DIR) / "druckbericht_reihenhaeuser.pdf", fs::copy_options::overwrite_existing);
    Ausgabe(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, QString::fromStdString(pdf),
                            QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_reihenhaeuser"_s});
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_reihenhaeuser-1.png"_s));
}

namespace {

// A commercial yard in Hannover: the hall roof to a retention basin, the office roof to two
// shafts, the yard to a soil filter basin that drains to the retention basin, pervious pavers
// as an area infiltration; the site's kf 5·10⁻⁶ m/s; designed.
void gewerbehof(CTarveloObjekt* m)
{
    m->pProjektdaten->sProjekt = "Gewerbehof Hannover-Linden, Halle und B\xfcro\r\nEntw\xe4sserung der Dach- und Hoffl\xe4" "chen";
    m->pFirmendaten->sFirma = "Ingenieurb\xfcro Nord";
    CBemessungsregen* regen = m->pBemessungsregen;
    regen->SetRegenTyp(BR_STATISTIK);
    regen->SetKostraZelle(33, 36);
    regen->GetKostraDaten();
    regen->NBrutto = 650.0;
    regen->ProzVerd = 55.0;
    regen->ProzVers = 35.0;
    regen->ProzQab = 10.0;
    const UxString auslass = m->pNirvana->getName();
    auto anlage = [&](auto* e, const char* ziel) {
        e->Neu();
        e->setNameZiel(ziel ? UxString(ziel) : auslass);
        return e;
    };
    anlage(new CRHB(m, "RHB Halle"), nullptr);
    auto* filter = anlage(new CBodenfilterbecken(m, "RBF Hof"), "RHB Halle");
    auto* sv1 = anlage(new CSchachtVersickerung(m, "Schacht 1"), nullptr);
    auto* sv2 = anlage(new CSchachtVersickerung(m, "Schacht 2"), nullptr);
    auto* flv = anlage(new CFlaechenVersickerung(m, "Pflaster Stellpl\xe4tze"), nullptr);
    flv->SetWBFlaecheHa(0.04);
    for (CSickerBecken* b : {static_cast<CSickerBecken*>(sv1), static_cast<CSickerBecken*>(sv2),
                             static_cast<CSickerBecken*>(flv)})
        b->setKfWert(5e-6);
    filter->bHinweisVernetzt = 0;
    const std::tuple<const char*, const char*, double, const char*> flaechen[] = {
        {"Hallendach", "Flachdach", 0.18, "RHB Halle"},
        {"B\xfcrodach Nord", "Steildach", 0.015, "Schacht 1"},
        {"B\xfcrodach S\xfc" "d", "Steildach", 0.015, "Schacht 2"},
        {"Hof", "Asphalt, fugenloser Beton", 0.12, "RBF Hof"},
    };
    for (const auto& [name, art, ha, ziel] : flaechen) {
        auto* f = new CMRFlaeche(m, name);
        f->setNameABP(art);
        f->setFlaeche(ha);
        f->setNameZiel(ziel);
    }
    m->InitBestand();
    m->bPlanungshinweise = 0;
    m->Vordimensionierung(nullptr, 0, 0);
    m->BerechnenWB();
}

// The text of one page of a PDF as laid out, with non-breaking blanks as blanks.
QString seitenText(const std::string& pdf, int seite)
{
    const QString n = QString::number(seite);
    QString text = Ausgabe(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, n, u"-l"_s, n, QString::fromStdString(pdf), u"-"_s});
    text.replace(QChar(0xA0), u' ').replace(QChar(0xFB00), u"ff"_s).replace(QChar(0xFB01), u"fi"_s);
    return text.replace(QChar(0xFB02), u"fl"_s).replace(QChar(0xFB03), u"ffi"_s).replace(QChar(0xFB04), u"ffl"_s);
}

} // namespace

TEST(Druckbericht, EveryPageSaysWhatItBelongsToAndNothingStandsApartFromWhatItLeadsInto)
{
    DerEntwurfSprichtFuerSich ui;
    Programm p;
    ASSERT_TRUE(p.started);
    testhilfe::Dezimal komma(',');
    CTarveloObjekt* m = p.model();
    gewerbehof(m);

    TempDir dir;
    CDruckberichtDialog dialog(nullptr, CString(dir.file("WB-RPT.mdb").c_str()), m);
    dialog.InitDialog();
    ASSERT_TRUE(dialog.BerichtSichtbar());
    const std::string pdf = dir.file("gewerbehof.pdf");
    ASSERT_TRUE(dialog.SpeicherePdf(CString(pdf.c_str())));
    const int seiten = dialog.Bericht()->Seiten();
    ASSERT_GE(seiten, 3);
    const QString stand = u"Stand "_s + QDate::currentDate().toString(u"dd.MM.yyyy"_s);

    QStringList text;
    for (int s = 1; s <= seiten; ++s) {
        text << seitenText(pdf, s);
        SCOPED_TRACE(s);
        const QString& seite = text.back();
        EXPECT_TRUE(seite.contains(u"Seite %1 von %2"_s.arg(s).arg(seiten))) << seite.toStdString();
        if (s == 1) continue;
        // The running head: the project and the report's date.
        EXPECT_TRUE(seite.contains(u"Gewerbehof Hannover-Linden"_s)) << seite.toStdString();
        EXPECT_TRUE(seite.contains(stand)) << seite.toStdString();
    }
    const QString alles = text.join(u'\n');

    // A frequency's return period stands on one line.
    EXPECT_TRUE(alles.contains(u"(T = 5 a)"_s)) << alles.toStdString();

    // The notes' heading, their table's head and its first row whole stand on one page.
    QString erste;
    for (const SBemessungsZeile& z : Bemessungstabelle(m))
        if (const std::vector<CString> fenster = CPelvarListView::BemessungsTexte(z); erste.isEmpty() && !fenster.back().IsEmpty())
            erste = ToQString(fenster[0]);
    ASSERT_FALSE(erste.isEmpty());
    const QRegularExpression hinweise(u"Hinweise zur Bemessung:\\s*\\n\\s*Maßnahme\\s+Kennzeichen\\s+Hinweis\\s*\\n\\s*"_s
                                      + QRegularExpression::escape(erste) + u"(\\s|$)"_s);
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [&](const QString& t) { return t.contains(hinweise); }))
        << alles.toStdString();

    // The soil filter basin under its own kind, with its own parts.
    EXPECT_TRUE(alles.contains(QRegularExpression(u"RBF Hof\\s+Bodenfilterbecken"_s))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QRegularExpression(u"RBF Hof\\s+Retentionsraum"_s))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QRegularExpression(u"RBF Hof\\s+Speicher"_s))) << alles.toStdString();
    EXPECT_FALSE(alles.contains(QRegularExpression(u"RBF Hof\\s+(Mulden-Rigolen-Element|Mulde|Rigole)\\b"_s)));

    // The pages as a reviewer sees them.
    fs::copy_file(pdf, fs::path(KALVENA_BUILD_DIR) / "druckbericht_gewerbehof.pdf", fs::copy_options::overwrite_existing);
    Ausgabe(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, QString::fromStdString(pdf),
                            QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_gewerbehof"_s});
}

TEST(Druckbericht, TheReportsBalanceChartNamesItsBarsAndSeriesInWords)
{
    const double bebaut[4] = {20.0, 30.0, 50.0, 100.0};
    const double unbebaut[4] = {55.0, 35.0, 10.0, 100.0};
    const double tiefen[4] = {130.0, 195.0, 325.0, 650.0};
    CKreisGrafik grafik(nullptr, 3, tiefen, bebaut, unbebaut);
    CDruckberichtDialog::BeschrifteBilanzGrafik(grafik);
    grafik.InitDialog();
    CRecordingDC dc;
    grafik.Draw2(&dc);
    QStringList texte;
    for (const auto& r : dc.RecordsOf(CDC::Op::TextOut)) texte << ToQString(r.call.text);
    EXPECT_TRUE(texte.contains(u"Differenz (bebaut – unbebaut)"_s)) << texte.join(u" | "_s).toStdString();
    for (const QString& reihe : {u"unbebaut"_s, u"bebaut"_s, u"Differenz"_s}) EXPECT_TRUE(texte.contains(reihe)) << reihe.toStdString();
    EXPECT_FALSE(texte.join(u' ').contains(u"defferenz"_s));
}

// A remark is typed into the project's sheet: with "⁻⁵" it is refused where it was typed and
// nothing of it is lost; written with "·", "²" and "³" it goes unchanged into the model, the
// saved file, the printed report and the RTF report.
TEST(Druckbericht, ARemarkTheModelCannotKeepIsRefusedAndOneWithMiddleDotAndSquaresSurvivesEveryFile)
{
    DerEntwurfSprichtFuerSich ui;
    Programm p;
    ASSERT_TRUE(p.started);
    testhilfe::Dezimal komma(',');
    reihenhaeuser(p.model());
    TempDir dir;

    p.frame()->SendCommand(ID_PROJECT_PROJEKTDATEN);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    // The sheet deletes itself once it is closed: it and its controls are held by guarded
    // pointers and asked only while they live.
    QPointer<QDialog> blatt;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible() && d->findChild<QPlainTextEdit*>(u"id10046"_s)) blatt = d;
    ASSERT_FALSE(blatt.isNull()) << "no sheet of the project data";
    QPointer<QPlainTextEdit> anmerkung = blatt->findChild<QPlainTextEdit*>(u"id10046"_s);
    QPointer<QAbstractButton> ok = blatt->findChild<QAbstractButton*>(u"id10069"_s);
    ASSERT_FALSE(anmerkung.isNull());
    ASSERT_FALSE(ok.isNull());
    // Key by key as a user types, characters beyond the keyboard's letters too.
    auto tippe = [&](const QString& text) {
        anmerkung->setFocus();
        anmerkung->selectAll();
        QTest::keyClick(anmerkung, Qt::Key_Delete);
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(anmerkung, &druck);
            QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(anmerkung, &los);
        }
    };

    const QString verloren = u"kf = 2,0·10⁻⁵ m/s"_s;
    tippe(verloren);
    ASSERT_EQ(anmerkung->toPlainText(), verloren);
    ui.QueueMessageBoxAnswer(IDOK, "U+207B, U+2075");
    QTest::mouseClick(ok, Qt::LeftButton);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ui.PendingAnswers(), 0) << "the refusal was shown";
    ASSERT_FALSE(blatt.isNull()) << "the sheet stays with the field";
    EXPECT_TRUE(blatt->isVisible()) << "the sheet stays with the field";
    EXPECT_EQ(anmerkung->toPlainText(), verloren);
    const QString erstes = u"⁻"_s;
    EXPECT_EQ(anmerkung->textCursor().selectedText(), erstes);
    EXPECT_EQ(CString(p.model()->pProjektdaten->sAnmerkungen), CString(""));

    const QString bleibt = u"kf = 2,0·10-5 m/s; A = 12 m², V = 3 m³"_s;
    const CString gespeichert("kf = 2,0\xb7" "10-5 m/s; A = 12 m\xb2, V = 3 m\xb3");
    tippe(bleibt);
    QTest::mouseClick(ok, Qt::LeftButton);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_TRUE(blatt.isNull() || !blatt->isVisible()) << "the sheet closed";
    EXPECT_EQ(CString(p.model()->pProjektdaten->sAnmerkungen), gespeichert);

    // Saved and opened again.
    const std::string qxd = dir.file("reihenhaeuser.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(qxd.c_str()));
    ASSERT_TRUE(p.doc()->OnOpenDocument(qxd.c_str()));
    CTarveloObjekt* m = p.model();
    EXPECT_EQ(CString(m->pProjektdaten->sAnmerkungen), gespeichert);

    // The printed report.
    CDruckberichtDialog dialog(nullptr, CString(dir.file("WB-RPT.mdb").c_str()), m);
    dialog.InitDialog();
    ASSERT_TRUE(dialog.BerichtSichtbar());
    const std::string pdf = dir.file("bericht.pdf");
    ASSERT_TRUE(dialog.SpeicherePdf(CString(pdf.c_str())));
    const QString text = eineZeile(Ausgabe(u"pdftotext"_s, {u"-raw"_s, QString::fromStdString(pdf), u"-"_s}));
    EXPECT_TRUE(text.contains(bleibt)) << text.toStdString();

    // The RTF report: the code page's bytes as the format writes them.
    UxString rtfName(dir.file("bericht.rtf").c_str());
    {
        CRtfFile rtf(rtfName);
        ASSERT_EQ(rtf.OeffneDatei(), 1);
        m->SchreibeBericht(&rtf);
        rtf.SchliesseDatei();
    }
    std::ifstream in(rtfName.str(), std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_NE(rtf.find("kf = 2,0\\'b710-5 m/s; A = 12 m\\'b2, V = 3 m\\'b3"), std::string::npos);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}
