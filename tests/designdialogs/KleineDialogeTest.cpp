// The design library's options sheet, about box with the trick button, and the warning,
// file and export dialogs.
#include "designdialogs/AboutTarveloDlg.h"
#include "designdialogs/KleineDialoge.h"
#include "designdialogs/OptionenPropSheet.h"
#include "framework/DocumentBasis.h"
#include "framework/MyControls.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"
#include "tests/common/Host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

using testhilfe::Host;

// Writes the picture as PNG into the build tree and creates the folder if needed. An empty picture
// or a failed save fails the test.
void Bildschirmfoto(const QImage& bild, const char* name)
{
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_FALSE(bild.isNull());
    EXPECT_TRUE(bild.save(dir + u"/"_s + QString::fromLatin1(name) + u".png"_s));
}

// Looks a button up by its control id. The cast also gives null if the id belongs to another kind
// of control; EXPECT only records that and the null is returned, so ids passed here must name
// buttons.
QAbstractButton* Knopf(CDialogWnd& d, int id)
{
    auto* k = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
    EXPECT_NE(k, nullptr) << id;
    return k;
}

// Closes the next modal window once it is up and tells its caption.
struct ModalSchliesser {
    QString titel;
    int offen = 0;
    // Construct it before the call that opens the window: that call blocks, and the timer fires
    // inside the window's own event loop. The timer holds this pointer, so the object must outlive
    // the closing.
    ModalSchliesser()
    {
        QTimer::singleShot(50, [this] { schliesse(); });
    }
    void schliesse()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            // No modal window is up yet, so it looks again 20 ms later and repeats that until one
            // appears.
            QTimer::singleShot(20, [this] { schliesse(); });
            return;
        }
        ++offen;
        // Read before close, because closing may already destroy the window.
        titel = w->windowTitle();
        w->close();
    }
};

int Boxen(const platform::FakeUiServices& ui, UINT id)
{
    int n = 0;
    // The comparison adds 1 for a box with this id and 0 for any other.
    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) n += c.id == id;
    return n;
}

} // namespace

// Under host 6 the sheet has two pages. The report page still exists as a member but is not added,
// hence the index -1, and its flag in the model keeps the 0 set here.
TEST(DesignOptionen, ThisProgramShowsNoReportPageAndOkStillWritesTheOptions)
{
    ScopedFakeUi ui;
    Host host(6);
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    model->bBerichtLeereTabellen = 0;
    doc.m_bStepByStepAuto = 0;
    COptionenPropSheet sheet(0, nullptr, 0, &doc);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetPageIndex(&sheet.m_pageBericht1), -1);
    sheet.CopyFromSystem();
    ASSERT_TRUE(sheet.SetActivePage(0));
    // The click turns the step-by-step option from 0 to 1; it reaches the document through PressOK
    // and CopyToSystem.
    Knopf(sheet.m_pageProjekt, 10083)->click();
    sheet.PressOK();
    sheet.CopyToSystem();
    EXPECT_EQ(doc.m_bStepByStepAuto, 1);
    EXPECT_EQ(model->bPlanungshinweise, 1);
    EXPECT_EQ(model->bBerichtLeereTabellen, 0);
    Bildschirmfoto(sheet.Grab(), "design_optionen");
}

TEST(DesignOptionen, OtherHostsGetTheReportPageWhoseFlagsGoToTheModel)
{
    ScopedFakeUi ui;
    Host host(1);
    CDocumentBasis doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    // The three flags start as 1, 0, 0, so a page that mixed them up or ignored the model would
    // show wrong check marks.
    model->bBerichtMassenermittlung = 1;
    model->bBerichtSortiert = 0;
    model->bBerichtLeereTabellen = 0;
    {
        COptionenPropSheet sheet(0, nullptr, 0, &doc);
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPageIndex(&sheet.m_pageBericht1), 2);
        sheet.CopyFromSystem();
        ASSERT_TRUE(sheet.SetActivePage(2));
        CBerichtOptionen1& seite = sheet.m_pageBericht1;
        EXPECT_TRUE(Knopf(seite, 19515)->isChecked());
        EXPECT_FALSE(Knopf(seite, 19517)->isChecked());
        // The only flag changed by hand: it goes from 0 to 1 and marks the page as modified.
        Knopf(seite, 19514)->click();
        EXPECT_TRUE(seite.IsModified());
        Bildschirmfoto(sheet.Grab(), "design_optionen_bericht");
        // PressOK already writes the clicked flag into the model, before CopyToSystem is called.
        sheet.PressOK();
        EXPECT_EQ(model->bBerichtLeereTabellen, 1);
        // The flags not clicked are written too.
        model->bBerichtMassenermittlung = 0;
        // The model now holds the opposite of what the page shows for the two flags not clicked,
        // so getting 1 and 0 back proves that CopyToSystem writes them all.
        model->bBerichtSortiert = 1;
        sheet.CopyToSystem();
        EXPECT_EQ(model->bBerichtMassenermittlung, 1);
        EXPECT_EQ(model->bBerichtSortiert, 0);
        EXPECT_EQ(model->bBerichtLeereTabellen, 1);
    }
    {
        // Cancel stores nothing; a page without a model leaves its flags.
        COptionenPropSheet sheet(0, nullptr, 0, &doc);
        sheet.CopyFromSystem();
        ASSERT_TRUE(sheet.SetActivePage(2));
        // This would turn the flag from 1 to 0 if Cancel stored it.
        Knopf(sheet.m_pageBericht1, 19515)->click();
        sheet.PressCancel();
        EXPECT_EQ(model->bBerichtMassenermittlung, 1);
    }
    // This page was never given a model, so copying in either direction must leave its own flag at
    // 1.
    CBerichtOptionen1 ohne;
    ohne.m_bMassen = 1;
    ohne.CopyFromSystem();
    ohne.CopyToSystem();
    EXPECT_EQ(ohne.m_bMassen, 1);
}

TEST(DesignTrickButton, EscapesTwentyFiveTimesThenInvitesAndStartsAgain)
{
    ScopedFakeUi ui;
    // The counter is static and shared by all trick buttons, so it is set to zero before and after
    // the test to keep the tests independent of their order.
    CTrickButton::iCalls = 0;
    QWidget fenster;
    fenster.resize(400, 300);
    auto* knopf = new QPushButton(u"Bitte drücken!"_s, &fenster);
    knopf->setGeometry(150, 120, 90, 30);
    CTrickButton trick;
    trick.Attach(knopf, IDC_TRICKBUTTON);
    // With the pointer on the centre the button stays.
    trick.OnMouseMove(0, QPoint(45, 15));
    // The button is 90 by 30, so (45, 15) is its centre. The move has no direction to flee in, yet
    // it counts as the first of the 25.
    EXPECT_EQ(knopf->pos(), QPoint(150, 120));
    // The rest of the first 25 flights, also through a second button of another box.
    QWidget zweitesFenster;
    zweitesFenster.resize(400, 300);
    auto* zweiter = new QPushButton(&zweitesFenster);
    zweiter->setGeometry(150, 120, 90, 30);
    CTrickButton trick2;
    trick2.Attach(zweiter, IDC_TRICKBUTTON);
    // 24 further moves complete the 25, odd ones on the second button and even ones on the first.
    // (80, 25) lies off the centre, so the button has to move each time.
    for (int i = 1; i < 25; ++i) {
        const QPoint vorher = (i % 2 ? zweiter : knopf)->pos();
        (i % 2 ? trick2 : trick).OnMouseMove(0, QPoint(80, 25));
        EXPECT_NE((i % 2 ? zweiter : knopf)->pos(), vorher) << i;
    }
    EXPECT_EQ(Boxen(ui, IDS_SPASS_BEI_SEITE), 0);
    const QPoint stand = knopf->pos();
    // The 26th move shows the box instead of moving the button and sets the counter back to zero;
    // the move after it makes the button flee again.
    ui.QueueMessageBoxAnswer(IDOK, "Spaß bei Seite!");
    trick.OnMouseMove(0, QPoint(80, 25));
    EXPECT_EQ(knopf->pos(), stand);
    EXPECT_EQ(Boxen(ui, IDS_SPASS_BEI_SEITE), 1);
    EXPECT_EQ(CTrickButton::iCalls, 0);
    trick.OnMouseMove(0, QPoint(80, 25));
    EXPECT_NE(knopf->pos(), stand);
    CTrickButton::iCalls = 0;
}

TEST(DesignTrickButton, JumpsAwayFromThePointerOnTheSideWithRoom)
{
    ScopedFakeUi ui;
    CTrickButton::iCalls = 0;
    QWidget fenster;
    fenster.resize(400, 300);
    auto* knopf = new QPushButton(&fenster);
    CTrickButton trick;
    trick.Attach(knopf, IDC_TRICKBUTTON);
    // Positions are in the window, which is 400 by 300, and maus is relative to the button. In the
    // first case the left side would need x = 80 - 10 - 90 = -20, so the button goes right to 90.
    // In the fourth, the right side would end at 325 + 90 = 415, beyond 400, so it goes left to
    // 215. In the last, upwards would give y = 28 - 10 - 30 = -12, so it goes down to 38.
    const struct {
        QRect start;
        QPoint maus; // in the button
        QPoint ziel;
    } faelle[] = {
        // At the left edge, pointer right of the centre: no room on the left, so right of it.
        {{0, 120, 90, 30}, {80, 15}, {80 + 10, 120}},
        // Room on the left: the right edge 10 left of the pointer.
        {{200, 120, 90, 30}, {80, 15}, {200 + 80 - 10 - 90, 120}},
        // Pointer left of the centre: to its right.
        {{200, 120, 90, 30}, {5, 15}, {205 + 10, 120}},
        // At the right edge, pointer left of the centre: no room on the right, so left of it.
        {{310, 120, 90, 30}, {5, 15}, {315 - 10 - 90, 120}},
        // Below the centre, at the top: downwards.
        {{200, 0, 90, 30}, {45, 28}, {200, 28 + 10}},
    };
    for (const auto& f : faelle) {
        knopf->setGeometry(f.start);
        // Five moves from a counter of zero stay below the 25, so no message box interrupts them.
        trick.OnMouseMove(0, f.maus);
        EXPECT_EQ(knopf->pos(), f.ziel) << f.start.x() << "," << f.start.y();
    }
    CTrickButton::iCalls = 0;
}

TEST(DesignAbout, ShowsTheCreditsOverTheBackgroundAndCatchesTheTrickButtonClick)
{
    ScopedFakeUi ui;
    Host host(6);
    CAboutTarveloDlg about;
    // The background follows the host in force: host 6 gives this picture, while the second
    // dialog, built under host 2 at the end, gets another.
    EXPECT_EQ(about.GetBkBitmap(), IDB_KALVE_HINTERGRUND);
    about.InitDialog();
    EXPECT_EQ(about.GetWindowText(), CString("Info über Kalve"));
    EXPECT_TRUE(about.Credits().IsScrolling());
    EXPECT_EQ(about.Credits().GetColor(CCreditStatic::NORMAL_TEXT_COLOR), RGB(1, 1, 1));
    EXPECT_EQ(about.GetDlgItemText(IDC_WWW_RNQ), CString(CAboutTarveloDlg::kWebAdresse));
    // The timer handler is called directly, so the credits scroll 200 steps without waiting for
    // real time.
    for (int i = 0; i < 200; ++i) about.Credits().OnTimer(ID_CREDITS_TIMER);
    const QImage bild = about.Credits().Bild();
    // The background picture shows where nothing is written.
    EXPECT_NE(bild.pixel(2, 2), QColor(0, 0, 0).rgb());
    Bildschirmfoto(about.Grab(), "about_tarvelo");

    ui.QueueMessageBoxAnswer(IDOK, "Das hat leider zu lange gedauert");
    // Calls the click handler itself, since the button would flee from a real pointer.
    about.OnTrickbutton();
    EXPECT_EQ(ui.PendingAnswers(), 0);

    Host anderer(2);
    CAboutTarveloDlg tarvelo;
    EXPECT_EQ(tarvelo.GetBkBitmap(), IDB_TARVELO_HINTERGRUND);
    EXPECT_EQ(CAboutTarveloDlg::MailBetreff(), CString(" Version   0.000, Anfrage Tarvelo"));
}

TEST(DesignAbout, TheWebButtonReportsABrowserThatDidNotStart)
{
    ScopedFakeUi ui;
    std::string geoeffnet;
    // The link opener is shared by the whole program. The former one is kept and put back at the
    // end, as this lambda refers to a local string that is gone after the test.
    LinkOeffner alt = SetLinkOeffner([&](const std::string& adresse) {
        geoeffnet = adresse;
        return false;
    });
    CAboutTarveloDlg about;
    ui.QueueMessageBoxAnswer(IDOK, "Browser konnte nicht gestartet werden");
    about.OnWwwRnq();
    EXPECT_EQ(geoeffnet, CAboutTarveloDlg::kWebAdresse);
    // Now the opener reports success, and no answer is queued because no message is expected.
    SetLinkOeffner([&](const std::string&) { return true; });
    about.OnWwwRnq();
    SetLinkOeffner(alt);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(DesignDialoge, WarningShowsItsTextAndOpensTheAboutBox)
{
    ScopedFakeUi ui;
    CWarnungTarvelo warnung(nullptr, "Die Versickerungsfläche ist zu klein.");
    warnung.InitDialog();
    EXPECT_EQ(warnung.GetDlgItemText(10099), CString("Die Versickerungsfläche ist zu klein."));
    EXPECT_EQ(warnung.GetWindowText(), CString("Warnung"));
    Bildschirmfoto(warnung.Grab(), "warnung_tarvelo");
    // Must stand before the click, which returns only after the about box has been closed.
    ModalSchliesser schliesser;
    Knopf(warnung, IDC_INFO_KALRESA)->click();
    EXPECT_EQ(schliesser.offen, 1);
    EXPECT_EQ(schliesser.titel, u"Info über Kalve"_s);
}

TEST(DesignDialoge, FileDialogCarriesTheInfoLineWhoseButtonOpensTheAboutBox)
{
    ScopedFakeUi ui;
    CTarveloFileDialog datei(false, "csv", "system.csv", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV-Dateien|*.csv||");
    EXPECT_EQ(datei.m_title, CString("Tarvelo-Systemdatei speichern"));
    QWidget halter;
    QWidget* zeile = datei.ErstelleErweiterung(&halter);
    // The controls of the extra line are found by the object name that DlgItemName forms from
    // their id.
    auto* text = zeile->findChild<QLabel*>(DlgItemName(10046));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), u"Weitere Informationen zu Kalresa:"_s);
    auto* knopf = zeile->findChild<QPushButton*>(DlgItemName(IDC_KALRESA_INFO));
    ASSERT_NE(knopf, nullptr);
    ModalSchliesser schliesser;
    knopf->click();
    EXPECT_EQ(schliesser.offen, 1);
    EXPECT_EQ(schliesser.titel, u"Info über Kalve"_s);
    // Answered by the test's hook, it is the platform's file dialog.
    CFileDialog::SetAnswer([](const CFileDialog&) { return CString("/tmp/system.csv"); });
    EXPECT_EQ(datei.DoModal(), IDOK);
    // The hook is set on the class and not on this dialog, so it is removed again for later tests.
    // The chosen path stays in the dialog.
    CFileDialog::SetAnswer({});
    EXPECT_EQ(datei.GetPathName(), CString("/tmp/system.csv"));
}

TEST(DesignDialoge, ExportChoiceEndsOnlyWithCancel)
{
    ScopedFakeUi ui;
    CExportLVDlg dialog;
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetWindowText(), CString("Export LV"));
    Bildschirmfoto(dialog.Grab(), "export_lv");
    // Neither export button may end the dialog: the result stays 0 until Cancel sets it.
    Knopf(dialog, 19631)->click();
    Knopf(dialog, 19632)->click();
    EXPECT_EQ(dialog.GetResult(), 0);
    Knopf(dialog, IDCANCEL)->click();
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
}
