// The object property sheet on a small model: a swale with its own surface, an area and a
// catchment draining to it, a trench that throttles into it.
#include "framework/BemessungsregenPage.h"
#include "framework/PropertySheetBasis.h"
#include "framework/WBRegenPages.h"

#include "framework/DocumentBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"
#include "tests/common/Host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace platform;
using namespace Qt::Literals::StringLiterals;

namespace {

// Types into a line edit as a user would: the field is emptied, then each character is a key.
void Tippe(QWidget* control, const char* text)
{
    // A failed ASSERT leaves only this helper, not the calling test, so on a wrong control the
    // test goes on with the field untouched.
    auto* edit = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->del();
    // An empty text sends no key at all, so the field simply stays empty. That is how the test for
    // empty names gets its input.
    for (QChar c : ToQString(CString(text))) {
        // The key code is 0 because the line edit inserts the event's text, not its code; this way
        // characters without a key code of their own work too. sendEvent delivers at once, so the
        // whole text is in the field on return.
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &taste);
    }
}

using testhilfe::Host;

// GoogleTest builds a new fixture for each test, so a rename in one test can't reach the next. The
// raw pointers are only handles for the checks; the fixture does not delete the objects.
class Modell : public ::testing::Test {
protected:
    void SetUp() override
    {
        sicker = new CAbflBildParamSicker(&model, UxString("Sicker"));
        mulde = new CMulde(&model, UxString("M1"));
        // 20 by 5 metres is 100 m², which the surface holds as 0.01 ha after a rename is applied.
        mulde->fLaenge = 20.0;
        mulde->fBreite = 5.0;
        oberflaeche = new CMRFlaeche(&model, UxString("M1_OF"));
        // The objects refer to each other by name at this point. A rename therefore has to change
        // each stored name, not just the swale's own.
        oberflaeche->setNameABP("Sicker");
        oberflaeche->setNameZiel("M1");
        flaeche = new CMRFlaeche(&model, UxString("F2"));
        flaeche->setNameZiel("M1");
        gebiet = new CGebiet(&model, UxString("G1"));
        gebiet->setNameZiel("M1");
        rigole = new CRigole(&model, UxString("R1"));
        // The trench names the swale in two separate fields, and the rename test checks both.
        rigole->setNameZielDrossel("M1");
        rigole->setNameSE("M1");
        // Resolving comes last because it turns the names set above into links between objects; a
        // name set afterwards would not be linked yet. Tests that add surfaces or areas of their
        // own call it again.
        model.Zuordnen();
        model.SetzeVorgaenger(0);
    }

    // The sheet filled for an object, as the main frame fills it.
    std::unique_ptr<CPropertySheetBasis> Sheet(int typ, const char* name)
    {
        // The sheet is created before it is filled. It is a local of the test, so it goes before
        // the fixture's window and model, which it points to.
        auto sheet = std::make_unique<CPropertySheetBasis>(&fenster);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, typ, UxString(name));
        return sheet;
    }

    // No working copy in any list of the model.
    void KeineKopieInListen(const CPropertySheetBasis& sheet)
    {
        // An entry of the list table may be null and is skipped.
        for (CObjektListe* liste : model.GetListen()) {
            if (!liste) continue;
            for (CObjekt* o : *liste) {
                // Two checks per object: the address finds the copy the sheet holds now, the name
                // suffix finds a copy left behind by an earlier fill.
                EXPECT_NE(o, sheet.GetObjektKopie()) << liste->GetName().c_str();
                EXPECT_LT(o->getName().Find("_Kopie"), 0) << liste->GetName().c_str();
            }
        }
    }

    // The name a posted message stands for, as the main window takes it.
    static CString Gemeldet(std::uintptr_t key)
    {
        // Looking a name up also takes it, so a second call with the same key gives "(kein Name)".
        // Read each key once per test, unless the second read is the point.
        const std::optional<UxString> name = CPropertySheetBasis::GemeldeterName(key);
        return name ? CString(*name) : CString("(kein Name)");
    }

    // Filters the recorded posts by message number, in the order they were made. They pile up from
    // the start of the test or the last ClearCalls, so the expected counts are running totals. The
    // result holds copies and stays valid after ClearCalls.
    std::vector<UiCall> Gepostet(UINT message) const
    {
        std::vector<UiCall> r;
        for (const UiCall& c : ui.CallsOf(UiCall::Kind::PostMessage))
            if (c.message == message) r.push_back(c);
        return r;
    }

    // Members are built from top to bottom and destroyed in reverse, so the host and the fake UI
    // exist before the window and the model and outlast them. Keep this order when adding members.
    Host host{6};
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CAbflBildParamSicker* sicker = nullptr;
    CMulde* mulde = nullptr;
    CMRFlaeche* oberflaeche = nullptr;
    CMRFlaeche* flaeche = nullptr;
    CGebiet* gebiet = nullptr;
    CRigole* rigole = nullptr;
};

} // namespace

using PropertySheet = Modell;

TEST_F(PropertySheet, RenamingASwaleOnApplyReachesEveryReferenceAndItsSurface)
{
    auto sheet = Sheet(128, "M1");
    auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    ASSERT_NE(seite, nullptr);
    ASSERT_NE(seite->GetObjekt(), nullptr);
    // The page edits a working copy and not the model's swale, which is what lets Cancel drop the
    // changes.
    EXPECT_NE(seite->GetObjekt(), mulde);
    EXPECT_EQ(CString(seite->GetDlgItemText(10058)), CString("M1"));
    EXPECT_EQ(CString(sheet->GetWindowText()), CString("Eigenschaften"));
    KeineKopieInListen(*sheet);

    // Typing alone turns Apply on and marks the data as changed; the name is not checked until the
    // field loses focus.
    Tippe(seite->GetDlgItem(10058), "Mulde Nord");
    EXPECT_TRUE(sheet->IsApplyEnabled());
    EXPECT_EQ(sheet->GetDatenGeaendert(), 1);
    // Typing moves no focus in the test, so the handler is called by hand. It returns 1 if it
    // takes the name and 0 if it refuses it.
    EXPECT_EQ(seite->OnKillfocusName(), 1);
    // Only the working copy has the new name until Apply.
    EXPECT_EQ(CString(mulde->getName()), CString("M1"));
    EXPECT_EQ(CString(flaeche->getNameZiel()), CString("M1"));

    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(CString(mulde->getName()), CString("Mulde Nord"));
    // The lookup by the new name must give the same object as before: Apply writes into the
    // existing swale and does not put a new one in its place.
    EXPECT_EQ(model.Objektliste->find(UxString("Mulde Nord")), mulde);
    EXPECT_EQ(CString(flaeche->getNameZiel()), CString("Mulde Nord"));
    EXPECT_EQ(CString(gebiet->getNameZiel()), CString("Mulde Nord"));
    EXPECT_EQ(CString(rigole->getNameZielDrossel()), CString("Mulde Nord"));
    EXPECT_EQ(CString(rigole->getNameSE()), CString("Mulde Nord"));
    // The surface is named after its swale with "_OF" added, so it is renamed along with it:
    // "M1_OF" becomes "Mulde Nord_OF".
    EXPECT_EQ(CString(oberflaeche->getName()), CString("Mulde Nord_OF"));
    EXPECT_EQ(CString(oberflaeche->getNameZiel()), CString("Mulde Nord"));
    // Length times width in m², times 0.0001 for hectares: 20 * 5 * 0.0001 = 0.01. The test never
    // sets the surface's area itself, so the value must come from Apply.
    EXPECT_NEAR(oberflaeche->getFlaeche(), 20.0 * 5.0 * 0.0001, 1e-12);
    EXPECT_FALSE(sheet->IsApplyEnabled());
    // One Apply posts one message, however many references it changed.
    ASSERT_EQ(Gepostet(WM_USER + 6).size(), 1u);
    EXPECT_EQ(Gemeldet(Gepostet(WM_USER + 6)[0].lParam), CString("Mulde Nord"));
    KeineKopieInListen(*sheet);

    // OK with nothing changed still applies, then tells the main window it is done.
    ASSERT_TRUE(sheet->OnOkBtnClicked());
    // Two in total: one from Apply above and one from OK. The closing message WM_USER + 5 comes
    // from OK alone.
    EXPECT_EQ(Gepostet(WM_USER + 6).size(), 2u);
    EXPECT_EQ(Gepostet(WM_USER + 5).size(), 1u);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(PropertySheet, APostedMessageCarriesItsNamesAfterTheSheetHasGone)
{
    auto sheet = Sheet(128, "M1");
    auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    ASSERT_NE(seite, nullptr);
    Tippe(seite->GetDlgItem(10058), "Mulde Nord");
    EXPECT_EQ(seite->OnKillfocusName(), 1);
    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    ASSERT_EQ(Gepostet(WM_USER + 6).size(), 1u);
    // Copied out of the record before the sheet goes; the call itself carries only the keys, not
    // the texts.
    const UiCall angewendet = Gepostet(WM_USER + 6)[0];
    // A posted message is handled later, perhaps after the sheet is destroyed. The names must
    // therefore be kept outside the sheet, and reading them after this reset proves it.
    sheet.reset();
    // wParam stands for the name before Apply, lParam for the name after it.
    EXPECT_EQ(Gemeldet(angewendet.wParam), CString("M1"));
    EXPECT_EQ(Gemeldet(angewendet.lParam), CString("Mulde Nord"));
    // A name is taken once; 0 and unknown keys stand for none.
    for (LPARAM key : {angewendet.lParam, LPARAM{0}, LPARAM{-1}})
        EXPECT_FALSE(CPropertySheetBasis::GemeldeterName(static_cast<WPARAM>(key)).has_value()) << key;
}

TEST_F(PropertySheet, ASurfaceNameThatIsTakenGetsANumber)
{
    // Takes the name that the swale's surface would get from the rename to "M2".
    new CMRFlaeche(&model, UxString("M2_OF"));
    auto sheet = Sheet(128, "M1");
    auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    Tippe(seite->GetDlgItem(10058), "M2");
    // The focus handler is not called here: Apply reads the name field itself, so a name typed
    // just before the click is not lost.
    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    // "M2_OF" is in use, so the number 2 is added and the surface becomes "M2_OF2". The swale's
    // own rename still goes through.
    EXPECT_EQ(CString(oberflaeche->getName()), CString("M2_OF2"));
}

TEST_F(PropertySheet, NamesMustBeNewAndNotEmptyComparedExactly)
{
    auto sheet = Sheet(128, "M1");
    auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    CObjekt* kopie = seite->GetObjekt();

    // "R1" is the trench, so a name must be unused across kinds of objects and not only among
    // swales.
    Tippe(seite->GetDlgItem(10058), "R1");
    // The answer must be queued before the call that opens the box, since the box is answered
    // inside that call. The text ties the answer to the expected message.
    ui.QueueMessageBoxAnswer(IDOK, "Name ist schon vergeben!");
    EXPECT_EQ(seite->OnKillfocusName(), 0);
    EXPECT_EQ(CString(kopie->getName()), CString("M1"));
    // Typing had marked the data as changed; refusing the name takes the mark back, and the copy
    // keeps "M1".
    EXPECT_EQ(sheet->GetDatenGeaendert(), 0);
    // Applying with the refused name in the field writes nothing.
    ui.QueueMessageBoxAnswer(IDOK, "Name ist schon vergeben!");
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 0);
    EXPECT_EQ(CString(mulde->getName()), CString("M1"));

    Tippe(seite->GetDlgItem(10058), "");
    ui.QueueMessageBoxAnswer(IDOK, "Name darf nicht leer sein!");
    EXPECT_EQ(seite->OnKillfocusName(), 0);

    // The unchanged name and one that differs only by case are fine.
    ui.ClearCalls();
    Tippe(seite->GetDlgItem(10058), "M1");
    EXPECT_EQ(seite->OnKillfocusName(), 1);
    // Accepting the name the object already has does not count as a rename, even though the field
    // was retyped.
    EXPECT_EQ(sheet->GetNameGeaendert(), 0);
    Tippe(seite->GetDlgItem(10058), "r1");
    EXPECT_EQ(seite->OnKillfocusName(), 1);
    // Names are compared with case, so "r1" does not clash with the trench "R1".
    EXPECT_EQ(CString(kopie->getName()), CString("r1"));
    EXPECT_EQ(sheet->GetNameGeaendert(), 1);
    // Back to the object's own name: the model object itself is no conflict.
    Tippe(seite->GetDlgItem(10058), "M1");
    EXPECT_EQ(seite->OnKillfocusName(), 1);
    // The calls were cleared after the refusals, so this covers only the three accepted names. The
    // next line checks that both kinds of refusal used up their queued answers.
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(PropertySheet, CancelAndEscapeLeaveTheModelAsItWas)
{
    struct Fall {
        const char* name;
        bool tippen;
        int antwort; // 0: no question expected
        bool angewendet;
    };
    // The cases share one model and build on each other: the first leaves "M1", the second makes
    // it "M1x", and the third starts from "M1x". That is why the sheet is opened by the swale's
    // current name.
    const Fall faelle[] = {
        {"Escape with changes, No", true, IDNO, false},
        {"Escape with changes, Yes", true, IDYES, true},
        {"Escape without changes", false, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears the posts of the case before, so that the counts below hold for this case alone.
        ui.ClearCalls();
        auto sheet = Sheet(128, mulde->getName().c_str());
        auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
        // Kept as a copy, because the Yes case changes the swale's name before the comparison.
        const CString vorher = mulde->getName();
        const CString neu = vorher + "x";
        if (f.tippen) {
            Tippe(seite->GetDlgItem(10058), neu.c_str());
            seite->OnKillfocusName();
        }
        if (f.antwort) ui.QueueMessageBoxAnswer(f.antwort, "Möchten Sie die Änderungen speichern?");
        // Escape returns 1 as handled in all three cases, whatever the answer to the question was.
        EXPECT_EQ(sheet->ProcessWMKeydownMessage(VK_ESCAPE), 1);
        EXPECT_EQ(CString(mulde->getName()), f.angewendet ? neu : vorher);
        // Closing is reported once in each case; WM_USER + 6 is posted only when something was
        // applied.
        ASSERT_EQ(Gepostet(WM_USER + 5).size(), 1u);
        const UiCall tschuess = Gepostet(WM_USER + 5)[0];
        EXPECT_EQ(Gemeldet(tschuess.wParam), vorher);
        // The tree selects what the model now holds.
        EXPECT_EQ(Gemeldet(tschuess.lParam), CString(mulde->getName()));
        EXPECT_EQ(Gepostet(WM_USER + 6).size(), f.angewendet ? 1u : 0u);
        KeineKopieInListen(*sheet);
    }
    // After the Yes case the draining area must point to "M1x" as well, so saving by way of Escape
    // updates references just as Apply does.
    EXPECT_EQ(CString(flaeche->getNameZiel()), CString(mulde->getName()));
    EXPECT_TRUE(ui.Failures().empty());
    auto sheet = Sheet(128, mulde->getName().c_str());
    // Return 0 means the key was not handled here.
    EXPECT_EQ(sheet->ProcessWMKeydownMessage(VK_RETURN), 0);
    EXPECT_EQ(sheet->ProcessWMKeydownMessage('A'), 0);
}

TEST_F(PropertySheet, TheLastPageIsRememberedPerElementCode)
{
    // A sheet with two pages for swales.
    struct ZweiSeiten : CPropertySheetBasis {
        using CPropertySheetBasis::CPropertySheetBasis;
        void CreatePages(int typ, UxString name) override
        {
            // The base class adds its own page first, so the extra page lands at index 1.
            CPropertySheetBasis::CreatePages(typ, name);
            if (typ == 128) MyAddPage(&zweite, m_pSystem, 0);
        }
        CNoselectionPage zweite;
    };
    ZweiSeiten sheet(&fenster);
    sheet.Create(&fenster);
    sheet.Fuelle(&model, 128, UxString("M1"));
    ASSERT_EQ(sheet.GetPageCount(), 2);
    ASSERT_TRUE(sheet.SetActivePage(1));
    sheet.Fuelle(&model, 128, UxString("M1"));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // Another element code starts at its first page; the index 1 chosen for swales is not carried
    // over.
    sheet.Fuelle(&model, 94, UxString("Projektdaten"));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.Fuelle(&model, 128, UxString("M1"));
    // The second page was remembered only as long as the fills kept the same code. After a fill
    // with another code in between, the swale sheet opens at its first page again.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    KeineKopieInListen(sheet);
}

TEST_F(PropertySheet, TheUndevelopedSharesMustAddUpTo100Percent)
{
    auto* regen = new CBemessungsregen(&model, UxString("Regen"));
    model.pBemessungsregen = regen;
    // Starts at 90% in total, values that none of the cases type, so an accepted case shows as a
    // real change.
    regen->ProzVerd = regen->ProzVers = regen->ProzQab = 30.0;
    auto sheet = Sheet(98, "Regen");
    ASSERT_NE(sheet->GetRegenKopie(), nullptr);
    EXPECT_EQ(CString(sheet->GetWindowText()), CString("Eigenschaften Bemessungsregen"));
    struct Fall {
        double qab;
        bool angenommen;
        const char* meldung;
    };
    // With 40 + 40 the totals are 100.3, 100.2, 100.1, 99.9 and 99.8. A deviation of 0.1 is
    // accepted and one of 0.2 is refused, in both directions.
    const Fall faelle[] = {{20.3, false, "größer als 100%"}, {20.2, false, "größer als 100%"}, {20.1, true, nullptr},
                           {19.9, true, nullptr},            {19.8, false, "kleiner als 100%"}};
    // The design rain's sheet shows the undeveloped water balance and, beside it, the design
    // rain page, both on its working copy.
    ASSERT_EQ(sheet->GetPageCount(), 2);
    ASSERT_EQ(sheet->GetPage(0), sheet->m_pageWBRegen2.get());
    ASSERT_EQ(sheet->GetPage(1), sheet->m_pageBemessungsregen.get());
    EXPECT_EQ(sheet->m_pageWBRegen2->GetRegen(), sheet->GetRegenKopie());
    EXPECT_EQ(sheet->m_pageBemessungsregen->GetRegen(), sheet->GetRegenKopie());
    CWBRegen2& seite = *sheet->m_pageWBRegen2;
    for (const Fall& f : faelle) {
        CString qab;
        qab.Format("%.1f", f.qab);
        // All three shares are written again in each round, so no case depends on what the one
        // before left in the fields.
        seite.SetDlgItemText(19237, "40");
        seite.SetDlgItemText(19238, "40");
        seite.SetDlgItemText(19239, qab);
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        EXPECT_EQ(sheet->OnApplyBtnClicked(), f.angenommen ? 1 : 0) << f.qab;
        EXPECT_EQ(regen->ProzQab, f.angenommen ? f.qab : regen->ProzQab) << f.qab;
    }
    // 19.9 was the last accepted value; the refused 19.8 after it must not have reached the model.
    EXPECT_DOUBLE_EQ(regen->ProzQab, 19.9);
    EXPECT_TRUE(ui.Failures().empty());
    KeineKopieInListen(*sheet);
}

// A new model's record has no shares yet: its sheet applies untouched, and the design rain
// can be chosen before the balance is typed. Shares once typed are checked as before.
TEST_F(PropertySheet, ANewModelsUntouchedBalanceAppliesAndItsDesignRainCanBeChosenFirst)
{
    auto* regen = new CBemessungsregen(&model, UxString("Regen"));
    model.pBemessungsregen = regen;
    // A sum of 0 is not 100 either, yet an untouched record must pass. This line makes sure the
    // test really starts from that state.
    ASSERT_EQ(regen->ProzVerd + regen->ProzVers + regen->ProzQab, 0.0) << "a new model's record";
    // The record must not start as Reinhold, or the check after OK would prove nothing.
    ASSERT_NE(regen->GetRegenTyp(), BR_REINHOLD);
    {
        auto sheet = Sheet(98, "Regen");
        EXPECT_EQ(sheet->OnOkBtnClicked(), true) << "OK without a change";
    }
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());

    // Reinhold and a place on the design rain's page, then OK.
    auto sheet = Sheet(98, "Regen");
    // Index 1 is the design rain page; the water balance is at index 0 and stays untouched.
    ASSERT_TRUE(sheet->SetActivePage(1));
    CBemessungsregenPage& seite = *sheet->m_pageBemessungsregen;
    auto* reinhold = qobject_cast<QAbstractButton*>(seite.GetDlgItem(10094));
    ASSERT_NE(reinhold, nullptr);
    reinhold->click();
    auto* orte = qobject_cast<QComboBox*>(seite.GetDlgItem(10006));
    ASSERT_NE(orte, nullptr);
    const int kassel = orte->findText(u"Kassel"_s);
    ASSERT_GE(kassel, 0);
    orte->setCurrentIndex(kassel);
    // Qt sends activated only when the user picks an entry, not for setCurrentIndex, so the signal
    // is sent by hand for the page to notice the choice.
    emit orte->activated(kassel);
    EXPECT_EQ(sheet->OnOkBtnClicked(), true);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_EQ(regen->GetRegenTyp(), BR_REINHOLD);
    ASSERT_NE(regen->GetAuswahl(), nullptr);
    EXPECT_EQ(CString(regen->GetAuswahl()->sOrt), CString("Kassel"));

    // Shares typed later must add up.
    sheet = Sheet(98, "Regen");
    // Taken from the new sheet; the pages of the sheet before it went with that sheet.
    CWBRegen2& bilanz = *sheet->m_pageWBRegen2;
    // 60 + 35 + 0 = 95, which is refused. Once shares are typed, the exception for an empty record
    // no longer holds.
    bilanz.SetDlgItemText(19237, "60");
    bilanz.SetDlgItemText(19238, "35");
    bilanz.SetDlgItemText(19239, "0");
    ui.QueueMessageBoxAnswer(IDOK, "kleiner als 100%");
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 0);
    // The refusal is complete: the 60 in the first field was not written either.
    EXPECT_EQ(regen->ProzVerd, 0.0);
    // Only the missing share is typed. The other two are still in the fields after the refusal, so
    // the sum is now 60 + 35 + 5 = 100.
    bilanz.SetDlgItemText(19239, "5");
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(regen->ProzVerd + regen->ProzVers + regen->ProzQab, 100.0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(PropertySheet, AGreenRoofsSurfaceTakesItsAreaInHectares)
{
    auto* dach = new CGruendach(&model, UxString("D1"));
    // The roof's area is already in hectares and goes to its surface as it is. The factor 0.0001
    // used for swales would make it 0.000005.
    dach->fFlaecheWB = 0.05;
    auto* dachflaeche = new CMRFlaeche(&model, UxString("D1_OF"));
    dachflaeche->setNameABP("Sicker");
    dachflaeche->setNameZiel("D1");
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    // Whichever code a sheet gives green roofs, their name page does the same.
    struct Sheet134 : CPropertySheetBasis {
        using CPropertySheetBasis::CPropertySheetBasis;
        // Answers yes for every code, so the page does not depend on which codes the base class
        // gives a name page.
        bool HatNamensSeite(int) const override { return true; }
    };
    auto sheet = std::make_unique<Sheet134>(&fenster);
    sheet->Create(&fenster);
    sheet->Fuelle(&model, 134, UxString("D1"));
    auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    ASSERT_NE(seite, nullptr);
    Tippe(seite->GetDlgItem(10058), "Dach");
    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(CString(dachflaeche->getName()), CString("Dach_OF"));
    EXPECT_DOUBLE_EQ(dachflaeche->getFlaeche(), 0.05);
}

TEST_F(PropertySheet, RenamesCarryCurveNamesAndTheSwalePartsSurfaceArea)
{
    auto* stoffe = new CStoffG(&model, UxString("Stoffe"));
    model.pStoffG = stoffe;
    // The number of substances is set before the name, so that index 0 exists when it is named.
    CStoffG::SetzeAnzahlStoffe(&model, 1);
    stoffe->setNameKonz(0, UxString("CSB"));
    auto* boden = new CBoden(&model, UxString("B1"));
    auto* absetz = new CStoffAbsetz(&model, UxString("A1"));
    struct Fall {
        int code;
        const char* alt;
        const char* neu;
        // A function and not a value, because the table is built before the rename and the curve
        // name must be read after it.
        std::function<std::vector<CString>()> kurven; // the curve names after the rename
        std::vector<CString> erwartet;
    };
    // Each curve is named after its owner plus a fixed ending or, for A1, the substance name:
    // "Absetz" and "CSB" give "Absetz_CSB". Renaming the owner must rename the curve too.
    const Fall kurvenFaelle[] = {
        {102, "B1", "Lehm", [&] { return std::vector<CString>{CString(boden->getSchicht(0)->getInfilKennlinie()->getName())}; },
         {"Lehm_S1_INFIL"}},
        {119, "A1", "Absetz", [&] { return std::vector<CString>{CString(absetz->GetKennlinie(0)->getName())}; },
         {"Absetz_CSB"}},
        {121, "G1", "Gebiet Nord", [&] { return std::vector<CString>{CString(gebiet->getZFL()->getName())}; },
         {"Gebiet Nord_KLZFL"}},
    };
    // Any code is given its name page here, as the program's sheet does for these kinds.
    struct MitNamensSeite : CPropertySheetBasis {
        using CPropertySheetBasis::CPropertySheetBasis;
        bool HatNamensSeite(int) const override { return true; }
    };
    // An ASSERT in here ends only the lambda; the checks after the call still run and then report
    // the old names.
    auto umbenennen = [&](int code, const char* alt, const char* neu) {
        auto sheet = std::make_unique<MitNamensSeite>(&fenster);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, code, UxString(alt));
        auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
        ASSERT_NE(seite, nullptr);
        Tippe(seite->GetDlgItem(10058), neu);
        ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    };
    for (const Fall& f : kurvenFaelle) {
        SCOPED_TRACE(f.code);
        umbenennen(f.code, f.alt, f.neu);
        EXPECT_NE(model.Objektliste->find(UxString(f.neu)), nullptr);
        EXPECT_EQ(f.kurven(), f.erwartet);
    }

    // The swale-trench elements' surfaces take the name and the area of the swale part.
    struct Teil {
        int code;
        CMRBasisElement* element;
        int typ;
    };
    const Teil teile[] = {{131, new CMuldenRigolenElement(&model, UxString("E1")), 8452},
                          {130, new CSorvan(&model, UxString("E2")), 8451},
                          {139, new CBodenfilterbecken(&model, UxString("E3")), 8477}};
    std::vector<CMRFlaeche*> flaechen;
    for (const Teil& t : teile) {
        ASSERT_NE(t.element->GetMulde(), nullptr);
        // The last digit of the code gives each element its own length: 13 m for 131, 12 m for 130
        // and 21 m for 139. An area taken from the wrong element would show.
        t.element->GetMulde()->fLaenge = 12.0 + t.code % 10;
        t.element->GetMulde()->fBreite = 3.0;
        auto* of = new CMRFlaeche(&model, t.element->getName() + UxString("_OF"));
        of->setNameABP("Sicker");
        of->setNameZiel(t.element->getName());
        flaechen.push_back(of);
    }
    // The new surfaces were made after the fixture's own resolving, so they are linked to their
    // elements here, before any rename.
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    for (size_t i = 0; i < std::size(teile); ++i) {
        const Teil& t = teile[i];
        SCOPED_TRACE(t.code);
        ASSERT_EQ(t.element->isTypeOf(), t.typ);
        const std::string neu = "Anlage " + std::to_string(i + 1);
        umbenennen(t.code, t.element->getName().c_str(), neu.c_str());
        EXPECT_EQ(CString(flaechen[i]->getName()), CString((neu + "_OF").c_str()));
        // With a width of 3 m the areas are 39, 36 and 63 m², so 0.0039, 0.0036 and 0.0063 ha.
        EXPECT_NEAR(flaechen[i]->getFlaeche(), (12.0 + t.code % 10) * 3.0 * 0.0001, 1e-12);
    }
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(PropertySheet, ARenamedAreaTypeStaysTheTypeOfEveryAreaThatHasIt)
{
    struct Fall {
        int code;
        CAbflBildParamBasis* typ;
        const char* neu;
    };
    // The second new name contains a comma and a space, which must come through the rename
    // unchanged.
    const Fall faelle[] = {{109, new CAbflBildParamUndurch(&model, UxString("Dach")), "Steildach"},
                           {110, new CAbflBildParamDurch(&model, UxString("Rasen")), "Rasen, gepflegt"}};
    struct MitNamensSeite : CPropertySheetBasis {
        using CPropertySheetBasis::CPropertySheetBasis;
        bool HatNamensSeite(int) const override { return true; }
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        // A copy of the old name, which is still needed to make the areas and fill the sheet.
        const UxString alt = f.typ->getName();
        std::vector<CMRFlaeche*> flaechen;
        // Two areas share the type, so a rename that updates only the first one found would fail.
        for (const char* name : {"A", "B"}) {
            auto* fl = new CMRFlaeche(&model, alt + UxString(name));
            fl->setNameABP(alt);
            fl->setNameZiel("M1");
            flaechen.push_back(fl);
        }
        model.Zuordnen();
        // Makes sure the link exists before the rename; otherwise the checks below would say
        // nothing about keeping it.
        for (CMRFlaeche* fl : flaechen) ASSERT_EQ(fl->getAbflBildParamBasis(), f.typ);

        auto sheet = std::make_unique<MitNamensSeite>(&fenster);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, f.code, alt);
        auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
        ASSERT_NE(seite, nullptr);
        Tippe(seite->GetDlgItem(10058), f.neu);
        ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);

        EXPECT_EQ(CString(f.typ->getName()), CString(f.neu));
        for (CMRFlaeche* fl : flaechen) {
            // The area keeps its type under the new name, now and when names are resolved again
            // (after a file is read).
            EXPECT_EQ(fl->getAbflBildParamBasis(), f.typ) << fl->getName().c_str();
            EXPECT_EQ(CString(fl->getNameABP()), CString(f.neu)) << fl->getName().c_str();
            // Resolving looks the type up by the stored name. If the area still had the old name,
            // the link would look right until this call and be lost after it.
            fl->Zuordnen();
            EXPECT_EQ(fl->getAbflBildParamBasis(), f.typ) << fl->getName().c_str();
        }
    }
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(PropertySheet, SavingOnRefillAppliesWholly)
{
    auto sheet = Sheet(128, "M1");
    auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    Tippe(seite->GetDlgItem(10058), "M9");
    seite->OnKillfocusName();
    ui.QueueMessageBoxAnswer(IDYES, "Möchten Sie die Änderungen speichern?");
    // Filling with another object asks about the open changes first. Yes must do everything Apply
    // does: references, surface name and the posted message.
    sheet->Fuelle(&model, 128, UxString("R1"));
    EXPECT_EQ(CString(mulde->getName()), CString("M9"));
    EXPECT_EQ(CString(flaeche->getNameZiel()), CString("M9"));
    EXPECT_EQ(CString(oberflaeche->getName()), CString("M9_OF"));
    EXPECT_EQ(Gepostet(WM_USER + 6).size(), 1u);
    // The sheet now shows the other object; No on the next refill writes nothing.
    seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    // The page is fetched again after the refill, because the sheet may have set up its pages anew
    // for the other object.
    EXPECT_EQ(CString(seite->GetDlgItemText(10058)), CString("R1"));
    Tippe(seite->GetDlgItem(10058), "R9");
    seite->OnKillfocusName();
    ui.QueueMessageBoxAnswer(IDNO, "Möchten Sie die Änderungen speichern?");
    // The swale is opened as "M9", the name it got from the first refill.
    sheet->Fuelle(&model, 128, UxString("M9"));
    EXPECT_EQ(CString(rigole->getName()), CString("R1"));
    EXPECT_TRUE(ui.Failures().empty());
    KeineKopieInListen(*sheet);
}

TEST_F(PropertySheet, APageThatWritesBackAtOnceAppliesWithoutTheButton)
{
    auto sheet = Sheet(128, "M1");
    auto* seite = dynamic_cast<CNamePageBasis*>(sheet->GetActivePage());
    seite->SetDlgItemText(10048, "Neu bepflanzt");
    // Setting the text from code is not typing, so the page is told of the change by hand.
    seite->DataChanged();
    EXPECT_TRUE(sheet->IsApplyEnabled());
    // Writes the change through to the model without a click on Apply, and leaves the sheet as it
    // is after one: button off, nothing marked as changed.
    seite->DataUpdate();
    EXPECT_FALSE(sheet->IsApplyEnabled());
    EXPECT_EQ(sheet->GetDatenGeaendert(), 0);
    EXPECT_EQ(CString(mulde->getKommentar()), CString("Neu bepflanzt"));
}
