// The cistern pages: the use type presets the shares, the demand follows persons and garden,
// the depth moves the overflow height on request, and the design page sizes the storage from
// the yearly yield and demand and fits one dimension to it.
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "designdialogs/VordimAnzeige.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include "AnlagenTestModell.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

using anlagen::Dezimal;
using anlagen::Host;

// Blanks around the text are trimmed, so the comparisons depend only on the value shown.
std::string Text(CDialogWnd& d, int id) { return CString(d.GetDlgItemText(id)).Trim().str(); }

QRadioButton* Radio(CDialogWnd& d, int id) { return qobject_cast<QRadioButton*>(d.GetDlgItem(id)); }

// Types into a field and leaves it.
void Eingabe(CMyPropertyPage& p, int id, const char* text)
{
    // Setting the text alone does not run the field's check. The field is made the current one,
    // and KillFocusCheck is called directly, so no shown or active window is needed. Any message
    // box this raises must have its answer queued before the call.
    p.SetDlgItemText(id, CString(text));
    p.GotoDlgCtrl(p.GetDlgItem(id));
    p.KillFocusCheck();
}


// A cistern whose design fails after it has begun to write its results.
class CFehlerZisterne : public CBrauchwasserSpeicher {
public:
    using CBrauchwasserSpeicher::CBrauchwasserSpeicher;
    void Vordimensionierung() override
    {
        // Until the switch is set this is an ordinary cistern, so a test can first obtain a good
        // design and then compare it with the state after a failure.
        if (!bScheitern) {
            CBrauchwasserSpeicher::Vordimensionierung();
            return;
        }
        // 999 is a value no design here produces. If it is still found after the exception, the
        // page has not restored the earlier results.
        fVolumenErf = fVolumenBem = 999.0;
        UxString text("Bemessung nicht möglich");
        throw CFehler(0, FEHLER_MODELL, text);
    }
    bool bScheitern = false;
};

// Gives each test a fresh model with one cistern named Z1. Some tests drive a page directly on
// that cistern, others go through a sheet, whose pages work on a copy.
class Zisterne : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The basic setup of the model comes before the first object, and Zuordnen follows once
        // the cistern exists.
        model.InitNirvanaEtc();
        z = new CBrauchwasserSpeicher(&model, UxString("Z1"));
        model.Zuordnen();
    }

    // Opens a sheet on the object given by code and name. The sheet holds pointers to the
    // fixture's window and model, so it must end before they do; as a local of the test it does.
    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, code, UxString(name));
        return sheet;
    }

    // Yearly yield 1000 mm x 0.001 x 0.5 x 0.02 ha x 10000 = 100 m³.
    static void Ertrag100(CBrauchwasserSpeicher& c)
    {
        c.fNJahr = 1000.0;
        c.fPsiM = 0.5;
        c.setFlaeche(0.02);
    }

    // Typed withdrawals that make a demand of 100 m³ a year, set by the cistern's own computation.
    static void Bedarf100(CBrauchwasserSpeicher& c)
    {
        CEntnahme& e = *c.GetEntnahme();
        // Off, so that BerechneVolumenEtc keeps the typed withdrawals instead of working them out
        // from persons and garden.
        e.bAuto = 0;
        // The withdrawal is per day in litres and the demand per year in m³, hence the factor
        // 0.365: about 273.97 x 0.365 = 100.
        e.fEntnahmeHaushalt = 100.0 / 0.365;
        e.fEntnahmeGarten = 0.0;
        c.BerechneVolumenEtc();
    }

    Dezimal dezimal;
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CBrauchwasserSpeicher* z = nullptr;
};

} // namespace

TEST_F(Zisterne, UseTypePresetsTheSharesOfTheCopyAndApplyTakesThemOver)
{
    // The host is chosen before the sheet is built and lasts until the end of the test.
    Host host(6);
    auto sheet = Sheet(133, "Z1");
    CZistNamePage& p = sheet->m_pageZistName;
    p.InitDialog();
    auto* kopie = dynamic_cast<CBrauchwasserSpeicher*>(sheet->GetKopie(CPelvarPropertySheetBasis::Zisternen));
    // The checks below compare copy and model, so they mean nothing unless the sheet really has a
    // cistern copy.
    ASSERT_NE(kopie, nullptr);
    ASSERT_EQ(p.GetObjekt(), kopie);
    EXPECT_TRUE(Radio(p, 19665)->isChecked());
    EXPECT_FALSE(Radio(p, 19666)->isChecked());
    EXPECT_EQ(Text(p, 10058), "Z1");

    struct Fall {
        int knopf;
        double verd, vers, qab;
    };
    // The first button is already checked at the start, so the run begins with the other one,
    // returns and changes again. It ends on 31 / 69, which differs from the model's 88 and makes
    // Apply visible.
    for (const Fall& f : {Fall{19666, 0, 31, 69}, Fall{19665, 0, 88, 12}, Fall{19666, 0, 31, 69}}) {
        Radio(p, f.knopf)->click();
        EXPECT_DOUBLE_EQ(kopie->getProzVerd(), f.verd) << f.knopf;
        EXPECT_DOUBLE_EQ(kopie->getProzVers(), f.vers) << f.knopf;
        EXPECT_DOUBLE_EQ(kopie->getProzQab(), f.qab) << f.knopf;
        EXPECT_EQ(CZistNamePage::Nutzung(kopie), f.knopf == 19666 ? 1 : 0);
    }
    EXPECT_EQ(p.GetPageChanged(), 1);
    // The model keeps its own until Apply, which the share check lets through.
    EXPECT_DOUBLE_EQ(z->getProzVers(), 88.0);
    // The shares 0 + 31 + 69 add up to 100, so Apply returns 1 and writes the copy to the model.
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_DOUBLE_EQ(z->getProzVers(), 31.0);
    EXPECT_DOUBLE_EQ(z->getProzQab(), 69.0);
    EXPECT_EQ(CZistNamePage::Nutzung(z), 1);

    // The water-balance page calls the infiltration share what it is for a cistern.
    sheet->m_pageAbflussWB.OnSetActive();
    EXPECT_EQ(Text(sheet->m_pageAbflussWB, 19662), "Entnahme");

    // A type without a button checks neither and leaves the shares.
    kopie->iReserve = 5;
    kopie->setWBProz(10.0, 80.0, 10.0);
    // A second page outside the sheet: its InitDialog reads the unknown type 5 afresh, while p
    // still has the button of the last click.
    CZistNamePage q;
    q.SetObjekt(kopie);
    q.InitDialog();
    EXPECT_FALSE(Radio(q, 19665)->isChecked());
    EXPECT_FALSE(Radio(q, 19666)->isChecked());
    // Called directly, the preset finds no shares for type 5 and keeps the 80 set above.
    q.WBProz_Zisterne();
    EXPECT_DOUBLE_EQ(kopie->getProzQab(), 80.0);
    // The page shares the copy with q, so this click gives it a known type again before the
    // picture is taken.
    Radio(p, 19666)->click();
    anlagen::Bildschirmfoto(p, "zisterne_bezeichnung");
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Zisterne, DemandFollowsPersonsAndGardenWhileAutomatic)
{
    // Driven on its own, on the model's cistern.
    CZisternenNutzungPage p;
    // Without a sheet the test supplies model and object itself, and does so before InitDialog
    // fills the fields.
    p.SetSystem(&model);
    p.SetObjekt(z);
    ASSERT_EQ(p.GetEntnahme(), z->GetEntnahme());
    p.InitDialog();
    EXPECT_TRUE(qobject_cast<QCheckBox*>(p.GetDlgItem(19527))->isChecked());
    // While the automatic is on, both withdrawals are results and their fields are locked.
    EXPECT_FALSE(p.IsDlgItemEnabled(19528));
    EXPECT_FALSE(p.IsDlgItemEnabled(15127));

    // Household: 4 persons x (24 + 12 + 0) = 144 per day. Garden: 1.5 x 100 = 150 per day.
    // Together 294 x 0.365 = 107.31 m³ a year.
    Eingabe(p, 19530, "4");
    Eingabe(p, 15566, "24");
    Eingabe(p, 15565, "12");
    Eingabe(p, 15568, "0");
    Eingabe(p, 15567, "1.5");
    Eingabe(p, 19502, "100");
    CEntnahme& e = *z->GetEntnahme();
    EXPECT_EQ(Text(p, 19528), "144.00");
    EXPECT_EQ(Text(p, 15127), "150.00");
    // The object keeps the full value; only the field rounds it to 107.3.
    EXPECT_NEAR(e.fBedarfRW, 107.31, 1e-6);
    EXPECT_EQ(Text(p, 19509), "107.3");

    Eingabe(p, 19502, "200");
    EXPECT_EQ(Text(p, 15127), "300.00");
    EXPECT_NEAR(e.fBedarfRW, (144.0 + 300.0) * 0.365, 1e-6);

    // Limits: above the usual 99 persons after the question; a negative count refused.
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    // A value outside the usual range is reported and still kept. The -1 below is refused instead:
    // the object stays at 120 and the field shows that number again.
    Eingabe(p, 19530, "120");
    EXPECT_DOUBLE_EQ(e.fPersonen, 120.0);
    ui.QueueMessageBoxAnswer(IDOK, "zu klein");
    Eingabe(p, 19530, "-1");
    EXPECT_DOUBLE_EQ(e.fPersonen, 120.0);
    EXPECT_EQ(Text(p, 19530), "120.0");
    // Back to four persons, so the household withdrawal is 144 again before the automatic goes
    // off.
    Eingabe(p, 19530, "4");

    // Switched off, the withdrawals are typed and the demand follows them.
    qobject_cast<QCheckBox*>(p.GetDlgItem(19527))->click();
    EXPECT_EQ(e.bAuto, 0);
    EXPECT_TRUE(p.IsDlgItemEnabled(19528));
    EXPECT_TRUE(p.IsDlgItemEnabled(15127));
    // Only the household value is typed; the garden keeps the 300 computed last, so the demand
    // becomes 500 x 0.365 = 182.5.
    Eingabe(p, 19528, "200");
    EXPECT_DOUBLE_EQ(e.fEntnahmeHaushalt, 200.0);
    EXPECT_NEAR(e.fBedarfRW, 500.0 * 0.365, 1e-6);
    EXPECT_EQ(Text(p, 19509), "182.5");
    // With the automatic off the new count leaves the typed 200 alone. It is remembered all the
    // same and shows once the automatic returns: 6 x 36 = 216.
    Eingabe(p, 19530, "6");
    EXPECT_DOUBLE_EQ(e.fEntnahmeHaushalt, 200.0);
    // Back on, the computed values return.
    qobject_cast<QCheckBox*>(p.GetDlgItem(19527))->click();
    EXPECT_EQ(Text(p, 19528), "216.00");
    EXPECT_FALSE(p.IsDlgItemEnabled(19528));
    EXPECT_EQ(ui.PendingAnswers(), 0);
    anlagen::Bildschirmfoto(p, "zisterne_nutzung");
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Zisterne, DepthMovesTheOverflowOnlyWhenAskedAndWarnsWhenItIsAboveIt)
{
    CZisternenGeometriePage p;
    p.SetSystem(&model);
    p.SetObjekt(z);
    p.InitDialog();
    z->fLaenge = 3.0;
    z->fBreite = 2.0;
    struct Fall {
        double tiefe, ueberlauf;
        const char* neu;
        int antwort;
        bool meldung;
        double ueberlaufDanach;
    };
    // Yes moves the overflow by the change in depth: 1.8 + 0.5 = 2.3, or 1.5 - 1.0 = 0.5. No
    // leaves it, and the second message comes only if it then lies above the new depth, as with
    // 2.8 over 2.5.
    const Fall faelle[] = {
        {2.0, 1.8, "2.5", IDYES, false, 2.3},
        {2.0, 1.5, "2.5", IDYES, false, 2.0},
        {3.0, 2.8, "2.5", IDNO, true, 2.8},
        {2.0, 1.5, "1.0", IDNO, true, 1.5},
        {2.0, 1.5, "1.0", IDYES, false, 0.5},
    };
    for (const Fall& f : faelle) {
        z->fTiefe = f.tiefe;
        z->fUeberlaufhoehe = f.ueberlauf;
        // The values were written past the page, so it has to show them before the new depth is
        // typed against them.
        p.UpdatePage();
        ui.QueueMessageBoxAnswer(f.antwort, "Freibord wird dabei beibehalten");
        // Answers are used in the order they were queued: first the question about the overflow,
        // then the warning.
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, "Überlaufhöhe ist größer als die Tiefe");
        Eingabe(p, 19585, f.neu);
        EXPECT_NEAR(z->fUeberlaufhoehe, f.ueberlaufDanach, 1e-9) << f.tiefe << " -> " << f.neu;
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.tiefe << " -> " << f.neu;
    }
    // The same depth asks nothing.
    Eingabe(p, 19585, "1.00");
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // Base area and volume follow; a refused length changes nothing and is shown again.
    z->fTiefe = 2.0;
    // 4 x 2 = 8 m² of base and, with the depth of 2 set just before, 16 m³.
    Eingabe(p, 19544, "4");
    EXPECT_EQ(Text(p, 19536), "8.00");
    EXPECT_EQ(Text(p, 19580), "16.00");
    ui.QueueMessageBoxAnswer(IDOK, "zu gro");
    Eingabe(p, 19544, "12000");
    EXPECT_DOUBLE_EQ(z->fLaenge, 4.0);
    EXPECT_EQ(Text(p, 19544), "4.00");
    // The volume follows from the three dimensions, so it cannot be typed.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(p.GetDlgItem(19580))->isReadOnly());
    EXPECT_EQ(ui.PendingAnswers(), 0);
    anlagen::Bildschirmfoto(p, "zisterne_abmessungen");
    EXPECT_TRUE(ui.Failures().empty());

    // A page that was given no object refuses to initialise instead of working on a null pointer.
    CZisternenGeometriePage ohne;
    EXPECT_FALSE(ohne.OnInitDialog());
}

TEST_F(Zisterne, RequiredVolumeFollowsTheRatioOfYieldAndDemand)
{
    // The yield stays at 100 m³ throughout and only the demand changes from case to case.
    Ertrag100(*z);
    CZisternenVordimPage p;
    p.SetSystem(&model);
    p.SetObjekt(z);
    p.InitDialog();
    struct Fall {
        double bedarf;
        const char* volumen;
        bool meldung;
    };
    // Yield over demand is 1, 0.4, 2.5 and 0.875 in turn. At 0.4 the yield is too small, so a
    // message appears and the volume is 0. The last demand is written as a quotient to hit its
    // ratio.
    const Fall faelle[] = {
        {100.0, "5.00", false}, {250.0, "0.00", true}, {40.0, "3.00", false}, {100.0 / 0.875, "4.00", false}};
    for (const Fall& f : faelle) {
        // Written straight into the withdrawal, past its own computation; OnVordim works with the
        // demand it finds there.
        z->GetEntnahme()->fBedarfRW = f.bedarf;
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, "RW-Ertrag ist zu gering");
        p.OnVordim();
        EXPECT_EQ(Text(p, 19605), f.volumen) << f.bedarf;
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.bedarf;
    }
    EXPECT_EQ(model.bVordimensioniert, 1);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Zisterne, PrecipitationAndRunoffCoefficientRanges)
{
    CZisternenVordimPage p;
    p.SetSystem(&model);
    p.SetObjekt(z);
    p.InitDialog();
    struct Fall {
        int id;
        const char* text;
        const char* meldung;
        double danach;
    };
    // The order matters, because a refused value leaves the one of the case before: 12000 keeps
    // 2500 and 1.2 keeps 0.05. The ends of the usual ranges, 400 and 2000 or 0.1 and 0.9, pass
    // without a message; beyond them a value is reported but kept.
    const Fall faelle[] = {
        {19555, "400", nullptr, 400.0},
        {19555, "2000", nullptr, 2000.0},
        {19555, "300", "kleiner als im allgemeinen üblich", 300.0},
        {19555, "2500", "größer als im allgemeinen üblich", 2500.0},
        {19555, "12000", "zu gro", 2500.0},
        {19500, "0.1", nullptr, 0.1},
        {19500, "0.9", nullptr, 0.9},
        {19500, "0.95", "größer als im allgemeinen üblich", 0.95},
        {19500, "0.05", "kleiner als im allgemeinen üblich", 0.05},
        {19500, "1.2", "zu gro", 0.05},
    };
    for (const Fall& f : faelle) {
        // Cases without a text queue nothing, as they must pass without a message box.
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        Eingabe(p, f.id, f.text);
        EXPECT_DOUBLE_EQ(f.id == 19555 ? z->fNJahr : z->fPsiM, f.danach) << f.text;
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.text;
    }
    // A refused value is shown as kept.
    EXPECT_EQ(Text(p, 19500), "0.05");
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Zisterne, ARunoffCoefficientStaysAsTypedThroughTheExchangesOfThePage)
{
    CZisternenVordimPage p;
    p.SetSystem(&model);
    p.SetObjekt(z);
    p.InitDialog();
    // Comma and point are both accepted as the decimal sign. The third character tells the two
    // cases apart, 6 for the first and 8 for the second.
    for (const char* getippt : {"0,6", "0.85"}) {
        Eingabe(p, 19500, getippt);
        const double wert = getippt[2] == '6' ? 0.6 : 0.85;
        EXPECT_DOUBLE_EQ(z->fPsiM, wert) << getippt;
        // Shown again and read back, as every activation and Apply do.
        p.UpdateData(false);
        EXPECT_EQ(Text(p, 19500), getippt[2] == '6' ? "0.60" : "0.85");
        // Reading back parses the text just shown. Two decimals are enough for both values, so the
        // exchange must not shift them.
        ASSERT_TRUE(p.UpdateData(true));
        EXPECT_DOUBLE_EQ(z->fPsiM, wert) << getippt;
    }
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/zisterne_abflussbeiwert.png")));
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Zisterne, AdaptingTakesTheRequiredValueAndKeepsTheFreeboard)
{
    // The inputs are set in full before the page opens: yield, dimensions, overflow and finally
    // the demand, whose computation also uses the cistern as it stands.
    Ertrag100(*z);
    z->fLaenge = 2.0;
    z->fBreite = 1.0;
    z->fTiefe = 2.0;
    z->fUeberlaufhoehe = 1.8;
    Bedarf100(*z);
    CZisternenVordimPage p;
    p.SetSystem(&model);
    p.SetObjekt(z);
    p.InitDialog();
    p.OnVordim();
    // 5 m³ over 1 m width and 1.8 m up to the overflow.
    EXPECT_EQ(Text(p, 19618), "2.78");
    EXPECT_EQ(Text(p, 19617), "2.00");
    // Both lag behind: 2.00 m of length against 2.78, and 2 x 1 x 1.8 = 3.6 m³ against 5.
    EXPECT_EQ(p.m_edtVorhWert.textColor(), vordim::kRot);
    EXPECT_EQ(p.m_edtErfWert.textColor(), vordim::kBlau);
    EXPECT_EQ(p.m_edtVorhVolumen.textColor(), vordim::kRot);
    EXPECT_EQ(p.m_edtVorhWert.bkColor(), vordim::kGrau);

    p.OnAnpassen();
    // Adapting takes the unrounded 2.777..., not the 2.78 on the screen. That is why existing and
    // required value can be compared for equality next.
    EXPECT_NEAR(z->fLaenge, 5.0 / 1.8, 1e-9);
    EXPECT_DOUBLE_EQ(p.GetVorhanden(), p.GetErforderlich());
    EXPECT_EQ(Text(p, 19617), "2.78");
    EXPECT_EQ(p.m_edtVorhWert.textColor(), vordim::kGruen);
    EXPECT_EQ(p.m_edtVorhVolumen.textColor(), vordim::kGruen);
    EXPECT_EQ(Text(p, 19608), "5.00");
    EXPECT_EQ(p.GetPageChanged(), 1);

    // The depth: 5 m³ over 2.78 m² of base; the overflow keeps its 0.2 m below the top.
    Radio(p, 10075)->click();
    EXPECT_EQ(p.GetDimension(), 2);
    const double tiefe = p.GetErforderlich();
    // Required are 5 / 2.777... = 1.8 m of depth. Adapting lowers the depth from 2.0 to 1.8 and
    // the overflow from 1.8 to 1.6, which keeps the 0.2 between them.
    EXPECT_NEAR(tiefe, 5.0 / (1.0 * 5.0 / 1.8), 1e-9);
    p.OnAnpassen();
    EXPECT_NEAR(z->fTiefe, tiefe, 1e-9);
    EXPECT_NEAR(z->fUeberlaufhoehe, tiefe - 0.2, 1e-9);

    // A yield too small for the demand gives no volume, and adapting then keeps the depth.
    z->GetEntnahme()->fBedarfRW = 250.0;
    // A demand of 250 puts the ratio at 0.4, which the design answers with this message and no
    // volume.
    ui.QueueMessageBoxAnswer(IDOK, "RW-Ertrag ist zu gering");
    p.OnVordim();
    EXPECT_DOUBLE_EQ(p.GetErforderlich(), 0.0);
    // A required value of 0 means "none found", so the depth must not be set to it.
    p.OnAnpassen();
    EXPECT_NEAR(z->fTiefe, tiefe, 1e-9);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // The demand goes back to 100, so the picture shows a valid design.
    z->GetEntnahme()->fBedarfRW = 100.0;
    p.OnVordim();
    anlagen::Bildschirmfoto(p, "zisterne_dimensionierung");
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Zisterne, AFailingDesignShowsItsMessageAndChangesNothing)
{
    // Uses its own cistern Z2 next to the fixture's Z1, because the failure sits in the overridden
    // design.
    auto* f = new CFehlerZisterne(&model, UxString("Z2"));
    Ertrag100(*f);
    f->fUeberlaufhoehe = 1.0;
    Bedarf100(*f);
    CZisternenVordimPage p;
    p.SetSystem(&model);
    p.SetObjekt(f);
    p.InitDialog();
    p.OnVordim();
    // The later comparisons need a successful design to fall back on, so the test stops here if
    // there is none.
    ASSERT_EQ(Text(p, 19605), "5.00");
    // The texts are kept as shown, which also proves that the failed run does not clear or repaint
    // them with other values.
    const std::string vorher[] = {Text(p, 19605), Text(p, 19617), Text(p, 19618)};
    const double laenge = f->fLaenge;

    f->bScheitern = true;
    ui.QueueMessageBoxAnswer(IDOK, "Bemessung nicht möglich");
    // The design overwrites both volumes with 999 and throws. The page catches the error, shows
    // its text and puts the 5.0 back.
    p.OnVordim();
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_DOUBLE_EQ(f->fVolumenErf, 5.0);
    EXPECT_DOUBLE_EQ(f->fVolumenBem, 5.0);
    EXPECT_EQ(Text(p, 19605), vorher[0]);
    EXPECT_EQ(Text(p, 19617), vorher[1]);
    EXPECT_EQ(Text(p, 19618), vorher[2]);
    EXPECT_DOUBLE_EQ(f->fLaenge, laenge);

    // Entering the page designs as well; its failure leaves the page usable.
    ui.QueueMessageBoxAnswer(IDOK, "Bemessung nicht möglich");
    // Activation runs the design once more, so the message comes a second time. Returning true
    // lets the page open in spite of it.
    EXPECT_TRUE(p.OnSetActive());
    EXPECT_EQ(Text(p, 19618), vorher[2]);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Zisterne, OtherHostsShowAllFourPagesOnTheWorkingCopy)
{
    Host host(1);
    Ertrag100(*z);
    Bedarf100(*z);
    auto sheet = Sheet(133, "Z1");
    auto* kopie = dynamic_cast<CBrauchwasserSpeicher*>(sheet->GetKopie(CPelvarPropertySheetBasis::Zisternen));
    ASSERT_NE(kopie, nullptr);
    // The pages must hold the same copy, or a change on one would be missing on the others and get
    // lost on Apply.
    EXPECT_EQ(sheet->m_pageZisternenGeometrie.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageZisternenNutzung.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageZisternenNutzung.GetEntnahme(), kopie->GetEntnahme());
    EXPECT_EQ(sheet->m_pageZisternenVordim.GetObjekt(), kopie);
    ASSERT_EQ(sheet->GetPageCount(), 5);

    // Entering the design page designs the copy; the model's cistern keeps its state.
    kopie->setFlaeche(0.02);
    // The area was set on the copy itself, because the design page reads its yield from there; the
    // dependent values are then recomputed.
    kopie->BerechneVolumenEtc();
    CZisternenVordimPage& v = sheet->m_pageZisternenVordim;
    v.InitDialog();
    EXPECT_TRUE(v.OnSetActive());
    EXPECT_EQ(Text(v, 19605), "5.00");
    // Activating the page has designed the copy only, so the model's cistern is still without a
    // valid design.
    EXPECT_EQ(z->bVordimGueltig, 0);
    v.OnAnpassen();
    // The copy's length becomes 2.5 while the model keeps 2.0 until Apply.
    EXPECT_NEAR(kopie->fLaenge, 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(z->fLaenge, 2.0);

    // A changed input clears the copy's design.
    Eingabe(v, 19500, "0.6");
    v.DataChanged();
    // The valid flag belongs to the old coefficient, so the copy may no longer count as designed.
    EXPECT_EQ(kopie->bVordimGueltig, 0);

    // The dimension and use pages edit the same copy.
    CZisternenGeometriePage& g = sheet->m_pageZisternenGeometrie;
    g.InitDialog();
    // The page is initialised only now and already shows the length the design page has adapted.
    EXPECT_EQ(Text(g, 19544), "2.50");
    Eingabe(g, 19510, "1.5");
    EXPECT_DOUBLE_EQ(kopie->fBreite, 1.5);
    // 2.5 x 1.5 = 3.75 m².
    EXPECT_EQ(Text(g, 19536), "3.75");
    CZisternenNutzungPage& n = sheet->m_pageZisternenNutzung;
    n.InitDialog();
    // The demand was typed with the automatic off. The copy took that over, so the withdrawals can
    // be edited.
    EXPECT_TRUE(n.IsDlgItemEnabled(19528));
    Eingabe(n, 15127, "100");
    EXPECT_DOUBLE_EQ(kopie->GetEntnahme()->fEntnahmeGarten, 100.0);
    EXPECT_DOUBLE_EQ(z->GetEntnahme()->fEntnahmeGarten, 0.0);

    // One Apply carries over what three pages have changed: length, width, coefficient and garden
    // withdrawal.
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_NEAR(z->fLaenge, 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(z->fBreite, 1.5);
    EXPECT_DOUBLE_EQ(z->fPsiM, 0.6);
    EXPECT_DOUBLE_EQ(z->GetEntnahme()->fEntnahmeGarten, 100.0);

    // Pages count from zero, so this is the last of the five. The sheet is shown before its
    // picture is taken.
    sheet->SetActivePage(4);
    sheet->ShowWindow(true);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(sheet->GetDialog()->grab().toImage().save(dir + QStringLiteral("/zisterne_sheet.png")));
    EXPECT_TRUE(ui.Failures().empty());
}
