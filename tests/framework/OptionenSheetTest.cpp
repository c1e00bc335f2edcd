// The options sheet: program options, the table layout page and its class tree.
#include "framework/DocumentBasis.h"
#include "framework/OptionenSheet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

// Runs a test as the given host program and puts the former one back at the end of the scope. The
// table descriptions depend on the host number, so both directions set the number first and
// rebuild the tables afterwards. Pointers to tables are fetched only while a Host is in place.
struct Host {
    explicit Host(int h) : alt(iCallingProgramm_g)
    {
        iCallingProgramm_g = h;
        CTarveloObjekt::InitTabellen();
    }
    ~Host()
    {
        iCallingProgramm_g = alt;
        CTarveloObjekt::InitTabellen();
    }
    int alt;
};

// Grabs the window into a PNG in the build folder, replacing one of the same name. The folder is
// created first because saving an image does not create it. Failures are recorded with EXPECT, so
// the calling test goes on to its own checks.
void Bildschirmfoto(CDialogWnd& fenster, const char* name)
{
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    const QImage bild = fenster.Grab();
    EXPECT_FALSE(bild.isNull());
    EXPECT_TRUE(bild.save(dir + u"/"_s + QString::fromLatin1(name) + u".png"_s));
}

// A missing control and a control that is no button both end as null from the cast, and the
// failure names the id.
QAbstractButton* Knopf(CDialogWnd& seite, int id)
{
    auto* knopf = qobject_cast<QAbstractButton*>(seite.GetDlgItem(id));
    EXPECT_NE(knopf, nullptr) << id;
    return knopf;
}

// Returns table t of the class, or null for a class without list information. The result is the
// shared description and no copy: a flag changed through it holds for every user of the table
// until the tables are reset.
CTabellenInfo* Tabelle(const char* klasse, int t = 0)
{
    CListenInfo* info = CTarveloObjekt::GetListenInfo(klasse);
    return info ? info->GetTabellenInfo(t) : nullptr;
}

// The group names the tree shows below its root, in order.
std::vector<CString> Gruppen(CMyListTreeCtrl& baum)
{
    // Follows the siblings of the first child only, so tables below a node are not collected. A
    // root without children gives an empty list.
    std::vector<CString> namen;
    for (CTreeCursor c = baum.GetRoot().GetChild(); c.IsValid(); c = c.GetNextSibling()) namen.push_back(c.GetText());
    return namen;
}

// Group names are compared as text because a tree node offers its caption, while the list
// information offers only a string id.
CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

} // namespace

TEST(OptionenSheet, ProgramOptionsGoBackOnOkOnlyAndStepByStepChecksTheHints)
{
    ScopedFakeUi ui;
    Host host(6);
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    doc.m_bStepByStepAuto = 0;
    doc.m_bPropertyDialogAuto = 1;
    doc.m_bViewerAuto = 1;
    doc.m_viewerPath = UxFilename("/usr/bin/betrachter");
    model->bPlanungshinweise = 0;

    // Cancel comes first: it has to leave the document untouched, so the OK pass starts from the
    // same values set above. Each pass builds its own sheet.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        COptionenPropSheetBasis sheet(0, nullptr, 0, &doc);
        ASSERT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.GetPage(0), &sheet.m_pageProjekt);
        EXPECT_EQ(sheet.GetPage(1), &sheet.m_pageTabellen);
        EXPECT_EQ(sheet.GetDlgItem(12321), nullptr); // no Apply button
        // Loads the document's values into the pages. The later edits stay in the pages until OK
        // carries them back.
        sheet.CopyFromSystem();
        ASSERT_TRUE(sheet.SetActivePage(0));
        CProjektOptionen& seite = sheet.m_pageProjekt;
        EXPECT_TRUE(seite.IsDlgItemEnabled(10083));
        EXPECT_FALSE(Knopf(seite, 10083)->isChecked());
        EXPECT_TRUE(Knopf(seite, 10082)->isChecked());
        EXPECT_FALSE(Knopf(seite, 10033)->isChecked());
        // The report viewer's settings pass through the page unseen.
        EXPECT_FALSE(seite.GetDlgItem(10064)->isVisibleTo(seite.GetWidget()));
        EXPECT_EQ(seite.GetDlgItemText(10064), CString("/usr/bin/betrachter"));

        // Checking 10083 also checks 10033, which was off. This link works in one direction only.
        Knopf(seite, 10083)->click();
        EXPECT_TRUE(Knopf(seite, 10033)->isChecked());
        EXPECT_TRUE(seite.IsModified());
        // Unchecking step-by-step leaves the hints as they are.
        Knopf(seite, 10083)->click();
        EXPECT_TRUE(Knopf(seite, 10033)->isChecked());
        // The third click leaves 10083 checked, and the next one turns 10082 off. Both now differ
        // from the document, so the two ways of closing give different results.
        Knopf(seite, 10083)->click();
        Knopf(seite, 10082)->click();
        if (ok) Bildschirmfoto(sheet, "optionen_projekt");
        if (ok) sheet.PressOK();
        else sheet.PressCancel();
        EXPECT_EQ(sheet.GetResult(), ok ? IDOK : IDCANCEL);
        // After OK the values are 1, 0 and 1; after Cancel they are still the 0, 1 and 0 from the
        // start. m_bViewerAuto is 1 both times since nothing on the page changed it.
        EXPECT_EQ(doc.m_bStepByStepAuto, ok ? 1 : 0);
        EXPECT_EQ(doc.m_bPropertyDialogAuto, ok ? 0 : 1);
        EXPECT_EQ(model->bPlanungshinweise, ok ? 1 : 0);
        EXPECT_EQ(doc.m_bViewerAuto, 1);
    }
}

TEST(OptionenSheet, ViewerSearchOffersProgramFilesAndTakesTheChosenPath)
{
    ScopedFakeUi ui;
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    COptionenPropSheetBasis sheet(0, nullptr, 0, &doc);
    sheet.CopyFromSystem();
    ASSERT_TRUE(sheet.SetActivePage(0));
    QString filter;
    // Answers the file dialog without showing it, and takes the filter from the dialog object
    // because it is gone once OnFilesearch returns.
    CFileDialog::SetAnswer([&](const CFileDialog& d) {
        filter = d.QtFilter();
        return CString("/opt/viewer/zeige");
    });
    sheet.m_pageProjekt.OnFilesearch();
    // The answer refers to the local filter variable, so it must be removed before the test ends
    // and before another dialog could call it.
    CFileDialog::SetAnswer({});
    EXPECT_TRUE(filter.startsWith(u"Programme (*.exe)"_s)) << filter.toStdString();
    EXPECT_EQ(sheet.m_pageProjekt.GetDlgItemText(10064), CString("/opt/viewer/zeige"));
    sheet.PressOK();
    EXPECT_EQ(CString(doc.m_viewerPath), CString("/opt/viewer/zeige"));
}

TEST(OptionenSheet, ColumnTogglesChangeTheLayoutAtOnceAndSurviveCancel)
{
    ScopedFakeUi ui;
    Host host(6);
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTabellenInfo* tabelle = Tabelle("CMulde");
    ASSERT_NE(tabelle, nullptr);
    ASSERT_GT(tabelle->GetSpalten(), 2);
    // Taken from the table instead of assumed, so the checks hold whether the field is shown by
    // default or not.
    const int vorher = tabelle->Feld(1).bAnzeigen;
    {
        COptionenPropSheetBasis sheet(0, nullptr, 1, &doc);
        // The table is chosen before the page is filled and activated, so that the field list and
        // the tree selection start on it.
        sheet.m_pageTabellen.SetAktuelleTabelle(tabelle);
        sheet.CopyFromSystem();
        ASSERT_TRUE(sheet.SetActivePage(1));
        CFeldListe& felder = sheet.m_pageTabellen.Felder();
        EXPECT_EQ(felder.GetItemCount(), tabelle->GetSpalten());
        EXPECT_EQ(felder.GetColumnCount(), 2);
        // A row's number is the field's index in the table, and column 0 holds the field's title.
        EXPECT_EQ(felder.GetItemText(1, 0), tabelle->Feld(1).sTitel);
        EXPECT_EQ(felder.GetImageID(1), vorher ? 1 : 0);
        // The tree shows the table chosen.
        EXPECT_EQ(reinterpret_cast<CTabellenInfo*>(sheet.m_pageTabellen.Baum().GetSelectedItem().GetData()), tabelle);

        // A click beside the check image changes nothing.
        EXPECT_EQ(felder.CheckItem(1, LVHT_ONITEMLABEL), 0);
        EXPECT_EQ(tabelle->Feld(1).bAnzeigen, vorher);
        // Only a hit on the check image toggles. The return value 1 reports the change, and the
        // flag in the shared table and the image in the row change together.
        EXPECT_EQ(felder.CheckItem(1, LVHT_ONITEMICON), 1);
        EXPECT_EQ(tabelle->Feld(1).bAnzeigen, vorher ? 0 : 1);
        EXPECT_EQ(felder.GetImageID(1), vorher ? 0 : 1);
        Bildschirmfoto(sheet, "optionen_tabellen");
        sheet.PressCancel();
    }
    // Cancel does not bring the column back, because the toggle wrote to the shared table directly
    // and not to a copy held by the sheet.
    EXPECT_EQ(tabelle->Feld(1).bAnzeigen, vorher ? 0 : 1);
    // Restores the default layout, which also keeps this change from reaching the tests that
    // follow.
    CTarveloObjekt::ResetTabellen();
    EXPECT_EQ(tabelle->Feld(1).bAnzeigen, vorher);
}

TEST(OptionenSheet, ResetAsksAndThenRestoresEveryTable)
{
    ScopedFakeUi ui;
    Host host(6);
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTabellenInfo* gezeigt = Tabelle("CMulde");
    // A second table that the page does not show, to prove that the reset reaches beyond the one
    // on display.
    CTabellenInfo* andere = Tabelle("CRigole");
    ASSERT_NE(gezeigt, nullptr);
    ASSERT_NE(andere, nullptr);
    const int a = gezeigt->Feld(1).bAnzeigen;
    const int b = andere->Feld(1).bAnzeigen;
    // Both flags are turned away from their defaults. Otherwise the reset would have nothing to
    // restore and the checks would pass without it.
    gezeigt->Feld(1).bAnzeigen = !a;
    andere->Feld(1).bAnzeigen = !b;

    COptionenPropSheetBasis sheet(0, nullptr, 1, &doc);
    sheet.m_pageTabellen.SetAktuelleTabelle(gezeigt);
    sheet.CopyFromSystem();
    ASSERT_TRUE(sheet.SetActivePage(1));
    // Queued before the click, because the question is asked and answered while the click is being
    // handled. No leaves both tables as they are.
    ui.QueueMessageBoxAnswer(IDNO, "Tabellen gehen verloren");
    Knopf(sheet.m_pageTabellen, 10105)->click();
    EXPECT_EQ(gezeigt->Feld(1).bAnzeigen, !a);
    EXPECT_EQ(andere->Feld(1).bAnzeigen, !b);

    ui.QueueMessageBoxAnswer(IDYES, "Tabellen gehen verloren");
    Knopf(sheet.m_pageTabellen, 10105)->click();
    EXPECT_EQ(gezeigt->Feld(1).bAnzeigen, a);
    EXPECT_EQ(andere->Feld(1).bAnzeigen, b);
    // The visible list is refreshed too, not only the table behind it.
    EXPECT_EQ(sheet.m_pageTabellen.Felder().GetImageID(1), a ? 1 : 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(OptionenSheet, ClassTreeShowsEachGroupOnceAndOmitsTwoGroupsInThisProgram)
{
    ScopedFakeUi ui;
    const CString durchlauf = Text(IDS_GRUPPE_DURCHLAUFBECKEN);
    const CString naModell = Text(IDS_GRUPPE_NA_MODELL);
    ASSERT_FALSE(durchlauf.IsEmpty());
    // Host 6 leaves the two groups out, and host 2 is the counterpart that shows whatever its
    // classes have.
    for (int h : {6, 2}) {
        SCOPED_TRACE(h);
        Host host(h);
        CMyListTreeCtrl baum;
        baum.Fill(CTarveloObjekt::ListInfoListe, 1);
        const std::vector<CString> gruppen = Gruppen(baum);
        ASSERT_FALSE(gruppen.empty());
        // Compares each pair once, so a group that is listed twice fails even when the two entries
        // are not neighbours.
        for (size_t i = 0; i < gruppen.size(); ++i)
            for (size_t j = i + 1; j < gruppen.size(); ++j) EXPECT_NE(gruppen[i], gruppen[j]);
        // Which of the two groups the host's classes have at all.
        bool hatDurchlauf = false, hatNA = false;
        // The list may contain empty entries, which is why info is tested before its group is
        // read.
        for (CListenInfo* info : CTarveloObjekt::ListInfoListe) {
            hatDurchlauf |= info && Text(info->GetGruppenNameID()) == durchlauf;
            hatNA |= info && Text(info->GetGruppenNameID()) == naModell;
        }
        const bool zeigtDurchlauf = std::find(gruppen.begin(), gruppen.end(), durchlauf) != gruppen.end();
        const bool zeigtNA = std::find(gruppen.begin(), gruppen.end(), naModell) != gruppen.end();
        if (h == 6) {
            EXPECT_FALSE(zeigtDurchlauf);
            EXPECT_FALSE(zeigtNA);
            // At least one of the two groups must exist among the classes of host 6, or its
            // absence from the tree would prove nothing.
            EXPECT_TRUE(hatDurchlauf || hatNA);
        } else {
            EXPECT_EQ(zeigtDurchlauf, hatDurchlauf);
            EXPECT_EQ(zeigtNA, hatNA);
        }
        // Display mode: a class node has its tables below it; report mode: none.
        CTreeCursor klasse = baum.GetRoot().GetChild();
        EXPECT_TRUE(klasse.HasChildren());
        // Filling again replaces the old nodes: the groups come out the same and not doubled. The
        // first child is fetched anew afterwards, since the cursor from before belongs to the
        // earlier filling.
        baum.Fill(CTarveloObjekt::ListInfoListe, 0);
        EXPECT_EQ(Gruppen(baum), gruppen);
        EXPECT_FALSE(baum.GetRoot().GetChild().HasChildren());
    }
}

TEST(OptionenSheet, SelectingAClassEmptiesTheColumnsAndATableFillsThem)
{
    ScopedFakeUi ui;
    Host host(6);
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    COptionenPropSheetBasis sheet(0, nullptr, 1, &doc);
    sheet.CopyFromSystem();
    ASSERT_TRUE(sheet.SetActivePage(1));
    CAnzeigeTabelleOptionen& seite = sheet.m_pageTabellen;
    // No table was chosen beforehand, so the column list starts empty.
    EXPECT_EQ(seite.Felder().GetItemCount(), 0);
    CTreeCursor klasse = seite.Baum().GetRoot().GetChild();
    ASSERT_TRUE(klasse.IsValid());
    CTreeCursor tabelle = klasse.GetChild();
    ASSERT_TRUE(tabelle.IsValid());
    seite.Baum().setCurrentItem(tabelle);
    // A table node carries the address of its table description as its data. The page must report
    // this very object as its current table.
    auto* t = reinterpret_cast<CTabellenInfo*>(tabelle.GetData());
    EXPECT_EQ(seite.GetAktuelleTabelle(), t);
    EXPECT_EQ(seite.Felder().GetItemCount(), t->GetSpalten());
    // Going back to the class node clears the rows left by the table.
    seite.Baum().setCurrentItem(klasse);
    EXPECT_EQ(seite.Felder().GetItemCount(), 0);
}

TEST(OptionenSheet, ReportTablePageListsTheClassReportTablesAndTogglesTheirFlag)
{
    ScopedFakeUi ui;
    Host host(6);
    CBerichtOptionen2 seite;
    CListenInfo* info = CTarveloObjekt::GetListenInfo("CMulde");
    ASSERT_NE(info, nullptr);
    // The class is set before InitDialog, because the rows are expected as soon as the page is
    // initialised.
    seite.SetAktuelleListe(info);
    seite.InitDialog();
    CTabellenListe& liste = seite.Tabellen();
    ASSERT_GT(liste.GetItemCount(), 0);
    // Row 0 of the list belongs to report table 0 of the class, so the click below must change
    // this object's flag.
    CTabellenInfo* bericht = info->GetBerichtInfo(0);
    ASSERT_NE(bericht, nullptr);
    const int vorher = bericht->bBericht;
    EXPECT_EQ(liste.CheckItem(0, LVHT_ONITEMICON), 1);
    EXPECT_EQ(bericht->bBericht, vorher ? 0 : 1);
    EXPECT_EQ(liste.GetImageID(0), vorher ? 0 : 1);
    // The reset covers the report flags as well as the column flags, and leaves the defaults for
    // later tests.
    CTarveloObjekt::ResetTabellen();
    EXPECT_EQ(bericht->bBericht, vorher);
}

TEST(OptionenSheet, ALayoutWrittenAndReadBackGivesTheSameTables)
{
    ScopedFakeUi ui;
    Host host(6);
    CTabellenInfo* tabelle = Tabelle("CMulde");
    ASSERT_NE(tabelle, nullptr);
    const int vorher = tabelle->Feld(2).bAnzeigen;
    CFeldListe felder;
    felder.Fill(tabelle);
    ASSERT_EQ(felder.CheckItem(2, LVHT_ONITEMICON), 1);
    ASSERT_TRUE(CDocumentBasis::SchreibeTabellen());
    // Back to the defaults between writing and reading. Without this step the last check would
    // pass even if reading did nothing.
    CTarveloObjekt::ResetTabellen();
    ASSERT_EQ(tabelle->Feld(2).bAnzeigen, vorher);
    EXPECT_TRUE(CDocumentBasis::LeseTabellen());
    EXPECT_EQ(tabelle->Feld(2).bAnzeigen, vorher ? 0 : 1);
    CTarveloObjekt::ResetTabellen();
    std::error_code ec;
    // The error code overload does not throw, so a failed removal does not end the test.
    std::filesystem::remove(CDocumentBasis::TabellenDatei(), ec);
}
