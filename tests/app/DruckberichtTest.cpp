// The report dialog: the report database written fresh into the user's data folder, the
// report opened in the print preview, and its refusals (database in use, engine errors,
// missing or broken report definition); the PDF of a model read back with pdftotext.
#include "app/DruckberichtDialog.h"
#include "tests/common/Dezimal.h"
#include "tests/common/TempDir.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/objects/TextElement.h"
#include "model/results/MassenText.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/Druckbericht.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressBar>
#include <QStatusBar>
#include <QPrintPreviewWidget>
#include <QProcess>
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

// The program with a profile and a data folder of its own.
struct Programm {
    TempDir profil;
    TempDir daten;
    QByteArray altesXdg = qgetenv("XDG_DATA_HOME");
    std::unique_ptr<CPelvarApp> app;
    bool started = false;
    Programm()
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(daten.path.string()));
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
        if (altesXdg.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", altesXdg);
    }
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    CTarveloObjekt* model() const { return doc()->GetTarveloObjekt(); }
};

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

QString befehl(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
            auto* v = w->findChild<QPrintPreviewWidget*>();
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
        auto* v = w->findChild<QPrintPreviewWidget*>();
        vorschau = v && v->isVisible() && v->pageCount() >= 1;
        w->reject();
    });
    guide.OnButtonBericht();
    EXPECT_TRUE(vorschau);
    EXPECT_TRUE(boxen(ui).empty());
    EXPECT_TRUE(fs::exists(platform::NativePath(static_cast<const char*>(CDruckberichtDialog::BerichtDatenbank()))));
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
    EXPECT_EQ(dialog.GetDlgItemText(IDC_BERICHT_PFAD), CString(gewaehlt.c_str()));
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
        const std::string pdf = dir.file("bericht.pdf");
        ASSERT_TRUE(dialog.SpeicherePdf(CString(pdf.c_str())));
        EXPECT_TRUE(boxen(ui).empty());

        const QString text = befehl(u"pdftotext"_s, {u"-layout"_s, QString::fromStdString(pdf), u"-"_s});
        ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
        EXPECT_TRUE(text.contains(u"Neubau Halle 3")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Ingenieurbüro Süd"));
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
        befehl(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-singlefile"_s,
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
    mulde->bVordimGueltig = 1;
    mulde->fVolumenBem = mulde->getVolumen() + 5.0;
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
