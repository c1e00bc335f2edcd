// The dialog and page base (field checks, wizard buttons and finish, Ctrl+Enter, tooltips,
// enabling) and the name, project, firm and no-selection pages.
#include "tests/common/Dezimal.h"
#include "framework/DocumentBasis.h"
#include "framework/MyDialog.h"
#include "framework/PropertySheetBasis.h"
#include "model/catchment/Grundwasser.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/rain/RegenMD.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"
#include "tests/common/Host.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace platform;
using namespace Qt::Literals::StringLiterals;

namespace {

using testhilfe::Host;

using testhilfe::Dezimal;

// The ASSERT leaves only this helper when the control is no line edit; the calling test records
// the failure and goes on.
void Setze(QWidget* control, const char* text)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->setText(ToQString(CString(text)));
}

// For the multi-line fields. Selecting everything first makes the inserted text replace the old
// content instead of being added at the cursor.
void Schreibe(QWidget* control, const char* text)
{
    auto* edit = qobject_cast<QPlainTextEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->insertPlainText(ToQString(CString(text)));
}

// Saves a screenshot of the page into the build folder for people to look at.
void Bildschirmfoto(CDialogWnd& seite, const char* name)
{
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    const QImage bild = seite.Grab();
    EXPECT_FALSE(bild.isNull());
    EXPECT_TRUE(bild.save(dir + u"/"_s + QString::fromLatin1(name) + u".png"_s));
}

// A page with three percentage fields and a combo box, as the water-balance pages have.
class TestSeite : public CMyPropertyPage {
public:
    // Builds the controls as children of the page's widget, which therefore deletes them. The
    // object name made from the id is what lets GetDlgItem find a field by its number.
    explicit TestSeite(const char* caption)
    {
        auto* layout = new QGridLayout(GetWidget());
        // The first two groups of three hold the shares that the wizard finish adds up. The last
        // group belongs to the tooltip test.
        for (int id : {19637, 19638, 19639, 19237, 19238, 19239, 11539, 11541, 11543}) {
            auto* e = new QLineEdit(GetWidget());
            e->setObjectName(DlgItemName(id));
            layout->addWidget(e);
        }
        combo = new QComboBox(GetWidget());
        // An editable combo box has a line edit of its own, which the Toggle test looks at
        // separately.
        combo->setEditable(true);
        layout->addWidget(combo);
        // The caption is more than a label: the wizard finish chooses by it which fields it adds
        // up, if any.
        SetWindowText(caption);
    }
    // Lets a test refuse the page through pageOk without having to enter a wrong value.
    int CheckPage() override { return pageOk; }
    QComboBox* combo;
    int pageOk = 1;
};

} // namespace

TEST(Pages, WizardButtonsFollowTheActivationMode)
{
    ScopedFakeUi ui;
    CPropertySheet sheet;
    sheet.SetWizardMode();
    TestSeite seite("Seite");
    sheet.AddPage(&seite);
    // A first page has no way back, a last one finishes instead of going on, and mode 3 is a
    // single page with Finish alone. A mode outside 0 to 3, here 7, gets the buttons of a middle
    // page.
    const struct {
        int modus;
        UINT knoepfe;
    } faelle[] = {{0, PSWIZB_NEXT},
                  {1, PSWIZB_BACK | PSWIZB_NEXT},
                  {2, PSWIZB_BACK | PSWIZB_FINISH},
                  {3, PSWIZB_FINISH},
                  {7, PSWIZB_BACK | PSWIZB_NEXT}};
    for (const auto& f : faelle) {
        // Without the wizard flag nothing is posted.
        seite.SetWizard(0);
        seite.SetActivationMode(f.modus);
        seite.ActivateMode();
        EXPECT_EQ(PostedMessageCount(), 0);
        seite.SetWizard(1);
        seite.ActivateMode();
        // The buttons are set by a posted message. Until it is dispatched the sheet still has the
        // buttons of the previous case.
        ASSERT_EQ(DispatchPostedMessages(), 1);
        EXPECT_EQ(sheet.GetWizardButtons(), f.knoepfe) << f.modus;
    }
}

TEST(Pages, WizardFinishChecksTheSumOfTheThreeShares)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    // Sums within 0.1 of 100 pass, the limits included: 30+30+39.9 = 99.9 and 30+30+40.1 = 100.1
    // are accepted, while 99.89 and 100.11 are refused. meldung is part of the expected message,
    // or null where no message may appear.
    const struct {
        const char* seite;
        int ids[3];
        const char* werte[3];
        bool fertig;
        const char* meldung;
    } faelle[] = {
        {"Wasserbilanz", {19637, 19638, 19639}, {"30", "30", "39.9"}, true, nullptr},
        {"Wasserbilanz", {19637, 19638, 19639}, {"30", "30", "40.1"}, true, nullptr},
        {"Wasserbilanz", {19637, 19638, 19639}, {"30", "30", "39.89"}, false, "kleiner als 100%"},
        {"Wasserbilanz", {19637, 19638, 19639}, {"30", "30", "40.11"}, false, "größer als 100%"},
        {"Wasserbilanz unbebaut", {19237, 19238, 19239}, {"30", "30", "40.11"}, false, "größer als 100%"},
        // The undeveloped site's shares must reach 100 % too.
        {"Wasserbilanz unbebaut", {19237, 19238, 19239}, {"30", "30", "39.8"}, false, "kleiner als 100%"},
        {"Wasserbilanz unbebaut", {19237, 19238, 19239}, {"30", "30", "40"}, true, nullptr},
        // Other pages finish without looking at the fields.
        {"Andere", {19637, 19638, 19639}, {"1", "1", "1"}, true, nullptr},
    };
    for (const auto& f : faelle) {
        TestSeite seite(f.seite);
        for (int i = 0; i < 3; ++i) Setze(seite.GetDlgItem(f.ids[i]), f.werte[i]);
        // The answer has to be waiting before the finish is called, because the message box takes
        // it during that call.
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        EXPECT_EQ(seite.OnWizardFinish(), f.fertig) << f.seite << " " << f.werte[2];
    }
    TestSeite seite("Wasserbilanz");
    // 3 x 33.34 = 100.02 lies within the tolerance, so the refusal below can only come from the
    // page check.
    for (int id : {19637, 19638, 19639}) Setze(seite.GetDlgItem(id), "33.34");
    seite.pageOk = 0;
    EXPECT_FALSE(seite.OnWizardFinish());
    EXPECT_TRUE(ui.Failures().empty());
    // An answer left over would mean that a refused case never showed its message.
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(Pages, NumericChecksRefuseAndRestoreAndKeepTheSheetFromApplying)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    // Host 2 shows the coordinate fields on the basin page, whereas host 6 hides them.
    Host host(2);
    CTarveloObjekt model;
    // The water balance that Apply runs says when a model of this host has no rain gauge.
    new CRegenMD(&model, UxString("R1"));
    auto* mulde = new CMulde(&model, UxString("M1"));
    mulde->setGKK(100.0, 200.0);
    CFakeWnd fenster;
    CPropertySheetBasis sheet(&fenster);
    sheet.Create(&fenster);
    // Type and name together choose the object, and the type also decides which page becomes
    // active.
    sheet.Fuelle(&model, 128, UxString("M1"));
    auto* seite = dynamic_cast<CBeckenNamePage*>(sheet.GetActivePage());
    ASSERT_NE(seite, nullptr);
    // The page edits a copy. mulde itself keeps its values until Apply writes them, which the
    // checks further down rely on.
    auto* kopie = dynamic_cast<CKoorObjekt*>(seite->GetObjekt());
    ASSERT_NE(kopie, nullptr);
    EXPECT_FALSE(seite->GetDlgItem(10049)->isHidden());

    double x = kopie->getGKKRechts();
    // Set by hand so that the next checks can tell whether CheckDouble leaves the flag alone or
    // clears it.
    sheet.SetDatenGeaendert(1);
    Setze(seite->GetDlgItem(10049), "99900000000");
    // 99900000000 is exactly the upper limit 9.99e10, and the limit itself is still allowed. The
    // value reaches x and the changed flag stays set.
    EXPECT_EQ(seite->CheckDouble(10049, x, -9.99e10, 9.99e10, -9.99e10, 9.99e10), 1);
    EXPECT_EQ(x, 9.99e10);
    EXPECT_EQ(sheet.GetDatenGeaendert(), 1);

    x = 100.0;
    Setze(seite->GetDlgItem(10049), "99900000001");
    ui.QueueMessageBoxAnswer(IDOK, "Der eingegebene Wert ist zu groß!");
    // One above the limit is refused: x keeps 100.0, the changed flag is cleared and the focus
    // goes back to the field.
    EXPECT_EQ(seite->CheckDouble(10049, x, -9.99e10, 9.99e10, -9.99e10, 9.99e10), 0);
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(sheet.GetDatenGeaendert(), 0);
    EXPECT_EQ(seite->GetFocusCtrl(), seite->GetDlgItem(10049));

    // The page's own exchange refuses it too, so Apply writes nothing.
    ui.QueueMessageBoxAnswer(IDOK, "zu groß");
    EXPECT_EQ(sheet.OnApplyBtnClicked(), 0);
    EXPECT_EQ(mulde->getGKKRechts(), 100.0);
    // The lower limit is inclusive too. With a valid value in the field the same Apply now
    // succeeds and mulde takes the new coordinate.
    Setze(seite->GetDlgItem(10049), "-99900000000");
    ASSERT_EQ(sheet.OnApplyBtnClicked(), 1);
    EXPECT_EQ(mulde->getGKKRechts(), -9.99e10);

    int n = 5;
    Setze(seite->GetDlgItem(10049), "abc");
    ui.QueueMessageBoxAnswer(IDOK, "Bitte geben Sie eine Zahl ein!");
    // Text that is no number gets a message of its own and leaves n at 5.
    EXPECT_EQ(seite->CheckInt(10049, n, 0, 10, 0, 10), 0);
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(ui.Failures().empty());
    Bildschirmfoto(*seite, "page-name-becken-host2");
}

TEST(Pages, CtrlEnterConfirmsTheObjectSheetOnlyWhenApplyWorks)
{
    ScopedFakeUi ui;
    Host host(6);
    CTarveloObjekt model;
    auto* mulde = new CMulde(&model, UxString("M1"));
    // Exists only to occupy the name M2 for the refused rename below.
    new CMulde(&model, UxString("M2"));
    CFakeWnd fenster;
    CPropertySheetBasis sheet(&fenster);
    sheet.Create(&fenster);
    sheet.Fuelle(&model, 128, UxString("M1"));
    auto* seite = dynamic_cast<CMyPropertyPage*>(sheet.GetActivePage());
    ASSERT_NE(seite, nullptr);
    // The sheet must be visible first, since its closing is recognised by IsWindowVisible().
    sheet.ShowWindow(true);

    // Ctrl, then a letter, then Enter: no shortcut.
    EXPECT_FALSE(seite->PreTranslateKeyDown(VK_CONTROL));
    // The letter cancels the remembered Ctrl, so the Enter that follows is an ordinary one and is
    // passed on.
    EXPECT_FALSE(seite->PreTranslateKeyDown('A'));
    EXPECT_FALSE(seite->PreTranslateKeyDown(VK_RETURN));

    // A refused name: the sheet stays open.
    Setze(seite->GetDlgItem(10058), "M2");
    ui.QueueMessageBoxAnswer(IDOK, "Name ist schon vergeben!");
    seite->PreTranslateKeyDown(VK_CONTROL);
    // Enter counts as handled although Apply refused the name; the return value does not tell
    // whether the sheet was closed.
    EXPECT_TRUE(seite->PreTranslateKeyDown(VK_RETURN));
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_EQ(CString(mulde->getName()), CString("M1"));

    // Ctrl, Shift, Enter through the sheet's key handling: applied and closed.
    Setze(seite->GetDlgItem(10058), "M3");
    // These go to the name field as real key events, so the path from the widget to the page is
    // covered as well. Shift between Ctrl and Enter does not cancel the shortcut, unlike the
    // letter above.
    for (int key : {Qt::Key_Control, Qt::Key_Shift}) {
        QKeyEvent taste(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(seite->GetDlgItem(10058), &taste);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(seite->GetDlgItem(10058), &enter);
    EXPECT_EQ(CString(mulde->getName()), CString("M3"));
    EXPECT_FALSE(sheet.IsWindowVisible());

    // On a wizard page, or in a sheet that is no object sheet, it is passed on.
    seite->SetWizard(1);
    seite->PreTranslateKeyDown(VK_CONTROL);
    EXPECT_FALSE(seite->PreTranslateKeyDown(VK_RETURN));
    CPropertySheet andere;
    TestSeite fremd("Optionen");
    andere.AddPage(&fremd);
    fremd.PreTranslateKeyDown(VK_CONTROL);
    EXPECT_FALSE(fremd.PreTranslateKeyDown(VK_RETURN));
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(Pages, TooltipsTakeTheStringsOfTheirRange)
{
    ScopedFakeUi ui;
    // Only controls that exist on the page count: of 11539 to 11543 it has three. A range whose
    // first id lies above its last gives no tools but leaves the tooltips active. A first id of 0
    // switches them off, and so does the range from 50001, which matches nothing on the page.
    const struct {
        unsigned first, last;
        int tools;
        bool aktiv;
    } faelle[] = {{11539, 11543, 3, true}, {11505, 11503, 0, true}, {0, 11543, 0, false}, {50001, 50010, 0, false}};
    for (const auto& f : faelle) {
        TestSeite seite("Seite");
        seite.SetToolTipRange(f.first, f.last);
        // The tools are created here from the range, so the range has to be set before.
        seite.InitDialog();
        EXPECT_EQ(seite.GetToolTip().GetToolCount(), f.tools) << f.first;
        EXPECT_EQ(seite.GetToolTip().IsActive(), f.aktiv) << f.first;
    }
    TestSeite seite("Seite");
    seite.SetToolTipRange(11539, 11543);
    seite.InitDialog();
    EXPECT_EQ(seite.GetDlgItem(11541)->toolTip(), u"Übernehmen"_s);
}

TEST(Pages, ToggleEnablesEditsAndLocksComboLists)
{
    TestSeite seite("Seite");
    CComboBox combo;
    combo.Attach(seite.combo);
    // The first argument locks or releases the control, and the third chooses how it is locked: 0
    // disables it, 1 makes it read-only.
    CFeldPruefung::Toggle(1, combo, 0);
    EXPECT_FALSE(seite.combo->isEnabled());
    EXPECT_FALSE(seite.combo->lineEdit()->isEnabled());
    CFeldPruefung::Toggle(0, combo, 0);
    // Releasing gives back the text field only. The drop-down list stays locked, which
    // IstListeGesperrt reports.
    EXPECT_TRUE(seite.combo->lineEdit()->isEnabled());
    EXPECT_TRUE(CFeldPruefung::IstListeGesperrt(combo));
    CFeldPruefung::Toggle(1, combo, 1);
    // Read-only keeps the field enabled, so its text can still be selected and copied.
    EXPECT_TRUE(seite.combo->lineEdit()->isReadOnly());
    EXPECT_TRUE(seite.combo->lineEdit()->isEnabled());

    CEdit edit;
    // Binds edit to the page's line edit 19637, so the calls below act on that widget.
    ASSERT_TRUE(edit.SubclassDlgItem(19637, &seite));
    CFeldPruefung::Toggle(1, edit, 1);
    EXPECT_TRUE(edit.IsReadOnly());
    EXPECT_TRUE(edit.IsWindowEnabled());
    // Moves from read-only straight to disabled, without a release in between.
    CFeldPruefung::Toggle(1, edit, 0);
    EXPECT_FALSE(edit.IsWindowEnabled());
    CFeldPruefung::Toggle(0, edit);
    EXPECT_TRUE(edit.IsWindowEnabled());
}

TEST(Pages, DialogChecksReportTheirRealResult)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CMyDialog dlg;
    auto* layout = new QGridLayout(dlg.GetDialog());
    auto* feld = new QLineEdit(dlg.GetDialog());
    // This dialog gets its only field by hand. The name makes it reachable under id 500, and the
    // field then serves for a number, a date and a name in turn.
    feld->setObjectName(DlgItemName(500));
    layout->addWidget(feld);
    double wert = 1.0;
    feld->setText(u"20"_s);
    ui.QueueMessageBoxAnswer(IDOK, "zu groß");
    // 20 lies above the limit of 10, so the check returns 0 and wert keeps 1.0.
    EXPECT_EQ(dlg.CheckDouble(500, wert, 0.0, 10.0, 0.0, 10.0), 0);
    EXPECT_EQ(wert, 1.0);
    // The form is right but the day does not exist. 28.02.2020 has the same form and passes, so it
    // is the calendar that decides.
    feld->setText(u"31.02.2020"_s);
    ui.QueueMessageBoxAnswer(IDOK, "Datum ist nicht gültig!");
    EXPECT_EQ(dlg.CheckDatum(500, UxDate()), 0);
    feld->setText(u"28.02.2020"_s);
    EXPECT_EQ(dlg.CheckDatum(500, UxDate()), 1);
    CTarveloObjekt model;
    auto* a = new CMulde(&model, UxString("A"));
    new CMulde(&model, UxString("B"));
    feld->setText(u"B"_s);
    ui.QueueMessageBoxAnswer(IDOK, "Name ist schon vergeben!");
    // a is handed over as the object to be named. B belongs to the other basin and is refused, so
    // a keeps its name.
    EXPECT_EQ(dlg.CheckName(500, model.Objektliste, a), 0);
    feld->setText(u"C"_s);
    // CheckName does more than check: an accepted name is written to the object at once.
    EXPECT_EQ(dlg.CheckName(500, model.Objektliste, a), 1);
    EXPECT_EQ(CString(a->getName()), CString("C"));
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(Pages, NamePagesHideCoordinatesInThisProgramAndGroundwaterKeepsItsName)
{
    ScopedFakeUi ui;
    Host host(6);
    CTarveloObjekt model;
    auto* grundwasser = new CGrundwasser(&model, UxString("Grundwasser"));
    CNamePage seite;
    // Model and object are set before InitDialog, which fills the fields from them.
    seite.SetSystem(&model);
    seite.SetObjekt(grundwasser);
    seite.InitDialog();
    for (int id : {10049, 10051, 22072, 11506, 11503, 10053, 10052, 10050, 22073, 22074})
        EXPECT_TRUE(seite.GetDlgItem(id)->isHidden()) << id;
    EXPECT_FALSE(seite.GetDlgItem(10058)->isHidden());
    EXPECT_EQ(seite.GetDlgItemText(10058), CString("Grundwasser"));
    // Caption and labels come from the string table.
    EXPECT_EQ(CString(seite.GetTitle()), CString("Bezeichnung"));
    EXPECT_EQ(seite.GetDlgItemText(11505), CString("&Name"));
    EXPECT_EQ(seite.GetDlgItemText(22073), CString("Höhe"));
    EXPECT_EQ(seite.GetDlgItemText(10050), CString(" m"));
    Bildschirmfoto(seite, "page-name");

    seite.SetDlgItemText(10058, "Anders");
    // The groundwater's name is fixed. Leaving the field returns 1 and shows no message, but puts
    // the old name back into the field and leaves the object unchanged.
    EXPECT_EQ(seite.OnKillfocusName(), 1);
    EXPECT_EQ(seite.GetDlgItemText(10058), CString("Grundwasser"));
    EXPECT_EQ(CString(grundwasser->getName()), CString("Grundwasser"));

    // Another object may take the name while it is free.
    delete grundwasser;
    auto* mulde = new CMulde(&model, UxString("M1"));
    seite.SetObjekt(mulde);
    // The page is already initialised, so the new object's values must be loaded explicitly.
    // Otherwise the fields would still show the groundwater.
    seite.UpdatePage();
    seite.SetDlgItemText(10058, "Grundwasser");
    EXPECT_EQ(seite.OnKillfocusName(), 1);
    // Used without a sheet, the page works on the object it was given, so the new name arrives
    // when the field loses the focus.
    EXPECT_EQ(CString(mulde->getName()), CString("Grundwasser"));

    // Without an object the page exchanges nothing.
    CObjektNamePage leer;
    // Both directions succeed with no object set, and the name field stays empty.
    EXPECT_TRUE(leer.UpdateData(false));
    EXPECT_TRUE(leer.UpdateData(true));
    EXPECT_EQ(leer.GetDlgItemText(10058), CString(""));
    Bildschirmfoto(leer, "page-objektname");
    CBeckenNamePage becken;
    becken.InitDialog();
    EXPECT_TRUE(becken.GetDlgItem(10049)->isHidden());
    Bildschirmfoto(becken, "page-name-becken");
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(Pages, ProjectAndFirmDataRoundTripThroughTheSheetAndTheSavedModel)
{
    ScopedFakeUi ui;
    Host host(6);
    // The process number keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("frameko-seiten-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string pfad = (dir / "projekt.qxd").string();
    {
        CDocumentBasis doc;
        ASSERT_TRUE(doc.OnNewDocument());
        CTarveloObjekt* model = doc.GetTarveloObjekt();
        ASSERT_NE(model->pProjektdaten, nullptr);
        ASSERT_NE(model->pFirmendaten, nullptr);
        CFakeWnd fenster;
        CPropertySheetBasis sheet(&fenster);
        sheet.Create(&fenster);

        sheet.Fuelle(model, TYP_PROJEKTDATEN, UxString("Projektdaten"));
        EXPECT_EQ(CString(sheet.GetWindowText()), CString("Eigenschaften Projektdaten"));
        auto* projekt = dynamic_cast<CProjektPage*>(sheet.GetActivePage());
        ASSERT_NE(projekt, nullptr);
        // Filling the page must not count as a change by the user; only the typing below enables
        // Apply.
        EXPECT_FALSE(sheet.IsApplyEnabled());
        Schreibe(projekt->GetDlgItem(10066), "Neubau Kita\nBauabschnitt 2");
        EXPECT_TRUE(sheet.IsApplyEnabled());
        Schreibe(projekt->GetDlgItem(10001), "Stadt Musterstadt");
        Schreibe(projekt->GetDlgItem(10046), "Zeile 1\nZeile 2\nZeile 3");
        // Nothing reaches the model before Apply.
        EXPECT_EQ(CString(model->pProjektdaten->sProjekt), CString(""));
        ASSERT_EQ(sheet.OnApplyBtnClicked(), 1);
        // Line breaks entered as \n are stored in the model as \r\n.
        EXPECT_EQ(CString(model->pProjektdaten->sProjekt), CString("Neubau Kita\r\nBauabschnitt 2"));
        EXPECT_EQ(CString(model->pProjektdaten->sAnmerkungen), CString("Zeile 1\r\nZeile 2\r\nZeile 3"));
        Bildschirmfoto(*projekt, "page-projekt");

        sheet.Fuelle(model, TYP_FIRMENDATEN, UxString("Firmendaten"));
        auto* firma = dynamic_cast<CFirmaPage*>(sheet.GetActivePage());
        ASSERT_NE(firma, nullptr);
        Schreibe(firma->GetDlgItem(10005), "Ingenieurbüro Wasser\nAbteilung Planung");
        Setze(firma->GetDlgItem(10085), "Hauptstraße 1");
        Setze(firma->GetDlgItem(10063), "12345 Musterstadt");
        Setze(firma->GetDlgItem(10087), "0123 456");
        Setze(firma->GetDlgItem(10030), "0123 457");
        Setze(firma->GetDlgItem(10002), "A. Muster");
        // Escape with changes asks; Yes applies.
        ui.QueueMessageBoxAnswer(IDYES, "Möchten Sie die Änderungen speichern?");
        // Yes saves through the same path as Apply, so the firm's data are in the model without
        // OnApplyBtnClicked being called.
        EXPECT_EQ(sheet.ProcessWMKeydownMessage(VK_ESCAPE), 1);
        EXPECT_EQ(CString(model->pFirmendaten->sStrasse), CString("Hauptstraße 1"));
        EXPECT_EQ(CString(model->pFirmendaten->sFirma), CString("Ingenieurbüro Wasser\r\nAbteilung Planung"));
        Bildschirmfoto(*firma, "page-firma");

        // No page belongs to type 7, so the sheet falls back to the page for no selection.
        sheet.Fuelle(model, 7, UxString("Gruppe"));
        EXPECT_NE(dynamic_cast<CNoselectionPage*>(sheet.GetActivePage()), nullptr);
        Bildschirmfoto(*sheet.GetActivePage(), "page-keine-auswahl");
        ASSERT_TRUE(doc.OnSaveDocument(pfad.c_str()));
    }
    // The first document has gone with its block, so everything checked from here on can only come
    // from the file.
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnOpenDocument(pfad.c_str()));
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    EXPECT_EQ(CString(model->pProjektdaten->sProjekt), CString("Neubau Kita\r\nBauabschnitt 2"));
    EXPECT_EQ(CString(model->pProjektdaten->sAuftraggeber), CString("Stadt Musterstadt"));
    EXPECT_EQ(CString(model->pProjektdaten->sAnmerkungen), CString("Zeile 1\r\nZeile 2\r\nZeile 3"));
    EXPECT_EQ(CString(model->pFirmendaten->sFirma), CString("Ingenieurbüro Wasser\r\nAbteilung Planung"));
    EXPECT_EQ(CString(model->pFirmendaten->sOrt), CString("12345 Musterstadt"));
    EXPECT_EQ(CString(model->pFirmendaten->sBearbeiter), CString("A. Muster"));
    std::error_code ec;
    // Removes the folder with its content and does not throw if that fails.
    std::filesystem::remove_all(dir, ec);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(Pages, AModelessDialogDeletesItselfWhenClosed)
{
    // There is no matching delete: with the modeless flag set, the dialog frees itself after
    // closing.
    auto* dlg = new CMyDialog();
    dlg->SetModelessFlag(true);
    ASSERT_TRUE(dlg->Create());
    // The QPointer turns null when the QDialog is destroyed, so the deletion can be observed
    // without touching freed memory.
    QPointer<QDialog> fenster = dlg->GetDialog();
    dlg->OnCancel();
    // The deletion is deferred until events are processed, so the window still exists right after
    // OnCancel. After processEvents dlg must not be used again.
    EXPECT_FALSE(fenster.isNull());
    QApplication::processEvents();
    EXPECT_TRUE(fenster.isNull());
}

TEST(Pages, AWizardSheetRunsItsPagesAndFinishes)
{
    ScopedFakeUi ui;
    Host host(6);
    CTarveloObjekt model;
    auto* mulde = new CMulde(&model, UxString("M1"));
    CFakeWnd fenster;
    // The second argument makes it a wizard, and the sheet passes that on to its pages, as the
    // check of GetWizard() shows.
    CPropertySheetBasis sheet(&fenster, 1);
    EXPECT_TRUE(sheet.IsWizard());
    // The three calls build on one another: the pages are created, filled from the model, and then
    // the page for the type is brought to the front.
    sheet.CreatePropertySheet(&model, 128, UxString("M1"));
    sheet.CopyFromSystem(128, UxString("M1"));
    sheet.SetActivePropertyPage(128);
    auto* seite = dynamic_cast<CMyPropertyPage*>(sheet.GetActivePage());
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(seite->GetWizard(), 1);
    // The wizard buttons arrive by posted message, so they can be read only after this.
    DispatchPostedMessages();
    // The name page is a first page.
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_NEXT);
    // A wizard page changes data without touching Apply.
    seite->SetDlgItemText(10058, "M5");
    seite->DataChanged();
    EXPECT_FALSE(sheet.IsApplyEnabled());
    // The field loses the focus to the Finish button.
    ASSERT_NE(dynamic_cast<CNamePageBasis*>(seite), nullptr);
    // The name is accepted, but into the page's copy. The basin in the model is still called M1
    // until CopyToSystem.
    EXPECT_EQ(dynamic_cast<CNamePageBasis*>(seite)->OnKillfocusName(), 1);
    EXPECT_EQ(CString(mulde->getName()), CString("M1"));
    EXPECT_TRUE(sheet.PressFinish());
    EXPECT_EQ(sheet.GetResult(), ID_WIZFINISH);
    // Finishing ends the wizard with ID_WIZFINISH. The model is then written by this separate
    // call, which returns 1 on success.
    ASSERT_EQ(sheet.CopyToSystem(), 1);
    EXPECT_EQ(CString(mulde->getName()), CString("M5"));
    EXPECT_TRUE(ui.Failures().empty());
}
