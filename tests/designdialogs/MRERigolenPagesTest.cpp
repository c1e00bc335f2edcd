// The swale-trench element's pages: the type and its shares, the soils of both parts, the
// design of either part with its questions on leaving, the results and the target tree.
#include "designdialogs/MRERigolenPages.h"
#include "designdialogs/MuldenPages.h"
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/KleineDialoge.h"
#include "designdialogs/VordimAnzeige.h"

#include "base/ui/DDX.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/GraphView.h"

#include <QDir>
#include <QImage>
#include <QLabel>

#include "AnlagenTestModell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using anlagen::Dezimal;
using anlagen::Host;

// The pages are shot at the size the sheet gives them.
void Bild(CDialogWnd& seite, const char* name)
{
    seite.GetWidget()->resize(460, 480);
    anlagen::Bildschirmfoto(seite, name);
}

// Trims the padding a field may carry, so the tests compare the bare text.
std::string Text(CDialogWnd& seite, int id) { return std::string(CString(seite.GetDlgItemText(id)).Trim()); }

// An inflow area of fixed size whose reduced area equals its full area, so all of its rain counts
// as runoff. The fixture gives it 0.05 ha, which is 500 m².
struct CTestFlaeche : CAbfluss {
    CTestFlaeche(CTarveloObjekt* m, double ha) : CAbfluss(m, UxString("F")), fHa(ha) { iTyp = TYP_FLAECHE; }
    int getABPTyp() override { return TYP_ABP_UNDURCH; }
    double getFlaeche() override { return fHa; }
    double getFlaecheRed() override { return fHa; }
    double fHa;
};

// The design page with both of its dialog hooks overridden, so no modal window opens in a test.
// Each warning text and each chart's curve count is kept in call order, and IDOK is returned as if
// the user had closed the window.
class VordimSeite : public CMREVordimPage {
public:
    std::vector<std::string> warnungen;
    std::vector<int> kurven;

protected:
    int ZeigeWarnung(CWarnungTarvelo& d) override
    {
        warnungen.emplace_back(d.m_strWarnung.c_str());
        return IDOK;
    }
    int ZeigeGrafik(CStatistikGrafikDialog& d) override
    {
        // The dialog is initialised by hand because it is not run modally here; the curves are
        // counted after that.
        d.InitDialog();
        kurven.push_back(d.GetView()->GetGraphCount());
        return IDOK;
    }
};

// The names below a tree node, in order.
std::vector<std::string> Kinder(CTreeCursor knoten)
{
    std::vector<std::string> r;
    // Direct children only, not their own children; a group without any gives an empty list.
    for (CTreeCursor c = knoten.GetChild(); c; c = c.GetNextSibling()) r.emplace_back(c.GetText().c_str());
    return r;
}

// One swale-trench element MR1 with a 20 m by 4 m swale, fed by `flaeche`, under a Reinhold rain.
// Each test gets a fresh model and may change the element freely.
class MRE : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRigoleBasis::InitFuellkoerper();
        model.InitNirvanaEtc();
        auto* regen = new CBemessungsregen(&model, UxString("BR"));
        model.pBemessungsregen = regen;
        regen->SetRegenTyp(BR_REINHOLD);
        regen->SetRegenspende(UxString("Testort"), 120.0);
        mr = new CMuldenRigolenElement(&model, UxString("MR1"));
        mr->AddVorgaenger(&flaeche);
        // The two parts get different kf values, 1e-5 for the trench and 1e-4 for the swale, so a
        // write to the wrong part shows.
        mr->setKfWert(1e-5);
        CMulde* m = mr->GetMulde();
        m->setKfWert(1e-4);
        m->fLaenge = 20.0;
        m->fBreite = 4.0;
        // Comes last, because the recompute works from the inflow, soils and dimensions set above.
        mr->BerechneVolumenEtc();
    }

    // Members are built in the order they are declared: the host, number format and fake UI exist
    // before the model, and the model before `flaeche`, which takes its address.
    Host host{6};
    Dezimal dezimal;
    ScopedFakeUi ui;
    CTarveloObjekt model;
    CTestFlaeche flaeche{&model, 0.05};
    CMuldenRigolenElement* mr = nullptr;
};

} // namespace

// The page writes type and shares straight into the element, so the test reads them from `mr`
// after each choice.
TEST_F(MRE, TypeSetsTheWaterBalanceShares)
{
    mr->iMRTyp = 1;
    CMRENamePage p;
    p.SetSystem(&model);
    p.SetObjekt(mr);
    p.InitDialog();
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(p.GetDlgItem(24066))->isChecked());
    EXPECT_EQ(p.GetPageChanged(), 1) << "changed from the start";
    EXPECT_EQ(Text(p, 10058), "MR1");
    // The three shares of a row add up to 100. `verd` stays at 7 and the other 93 is what the type
    // divides: all to `vers` for type 0, 57 and 36 for type 1, all to `qab` for type 2.
    struct Fall {
        int typ;
        double verd, vers, qab;
    };
    for (const Fall& f : {Fall{0, 7, 93, 0}, Fall{1, 7, 57, 36}, Fall{2, 7, 0, 93}}) {
        // Calls the handler directly instead of clicking a button; it has to update the element
        // without an UpdateData.
        p.OnTyp(f.typ);
        EXPECT_EQ(mr->iMRTyp, f.typ);
        EXPECT_DOUBLE_EQ(mr->getProzVerd(), f.verd) << f.typ;
        EXPECT_DOUBLE_EQ(mr->getProzVers(), f.vers) << f.typ;
        EXPECT_DOUBLE_EQ(mr->getProzQab(), f.qab) << f.typ;
    }
    // The loop ended with type 2, so its button must be checked although nothing clicked it.
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(p.GetDlgItem(24098))->isChecked());
    // Any other type has the shares of the system.
    mr->iMRTyp = 7;
    // Type 7 is none of the three choices. WBProz leaves the number as it is and gives a `qab` of
    // 36, the same as type 1.
    p.WBProz();
    EXPECT_EQ(mr->iMRTyp, 7);
    EXPECT_DOUBLE_EQ(mr->getProzQab(), 36.0);
    p.SetDlgItemText(10048, CString("Hof"));
    // The comment, unlike the type, reaches the element only with this transfer from the controls.
    p.UpdateData(true);
    EXPECT_EQ(mr->getKommentar(), UxString("Hof"));
    Bild(p, "mre_name");
}

TEST_F(MRE, SoilsOfBothPartsTakeTheClassOnTheUsersChoiceOnly)
{
    // The pointer is kept to compare kf values later. The tests below pick the classes by position
    // in the tree, Sand first and Schluff second, so the order of creation matters.
    auto* sand = new CBodenKlasse(&model, UxString("Sand"), 0);
    new CBodenKlasse(&model, UxString("Schluff"), 6);
    model.bPlanungshinweise = 1;
    CMRESickerPage p;
    p.SetSystem(&model);
    p.SetObjekt(mr);
    p.InitDialog();
    EXPECT_EQ(p.GetMulde(), mr->GetMulde());
    EXPECT_DOUBLE_EQ(mr->GetMulde()->getKfWert(), 1e-4) << "filling the trees chose nothing";
    // Selecting by code runs the page's selection handling, as the checks that follow find the
    // class name and kf already stored with no further call.
    p.BaumMulde()->SelectItem(p.BaumMulde()->GetRootItem().GetChild());
    EXPECT_EQ(mr->GetMulde()->sNameBodenKlasse, UxString("Sand"));
    EXPECT_DOUBLE_EQ(mr->GetMulde()->getKfWert(), sand->getKf());
    EXPECT_EQ(p.GetDlgItemText(19541), DDXZahlText(sand->getKf(), "SCIENTIFIC"));
    EXPECT_DOUBLE_EQ(mr->getKfWert(), 1e-5) << "the trench keeps its own";
    // The trench's soil is stored in the element itself, the swale's in GetMulde(). The second
    // child under the root is Schluff.
    p.BaumRigole()->SelectItem(p.BaumRigole()->GetRootItem().GetChild().GetNextSibling());
    EXPECT_EQ(mr->sNameBodenKlasse, UxString("Schluff"));
    EXPECT_EQ(p.GetPageChanged(), 1);

    // A swale kf of 5e-7 gives the hint only while hints are on.
    mr->GetMulde()->setKfWert(5e-7);
    // Puts the trench back to 1e-5 after the choice of Schluff, so the hint can only concern the
    // swale.
    mr->setKfWert(1e-5);
    // One answer is queued for two CheckPage calls, and zero pending at the end shows that the
    // hint came. Both calls return 1: the hint informs but does not keep the user on the page.
    ui.QueueHintBoxAnswer(IDOK, false, "Kf-Wert der Mulde");
    EXPECT_EQ(p.CheckPage(), 1);
    model.bPlanungshinweise = 0;
    EXPECT_EQ(p.CheckPage(), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    Bild(p, "mre_sicker");
}

TEST_F(MRE, DesignAdaptsTheChosenPartAndAsksOnLeaving)
{
    VordimSeite v;
    v.SetObjekt(mr);
    v.InitDialog();
    v.UpdatePage();
    // The chart buttons and the emptying time's label as the program has them.
    EXPECT_EQ(CString(v.GetDlgItemText(15557)), CString("Grafik_M"));
    EXPECT_EQ(CString(v.GetDlgItemText(15558)), CString("Grafik_R"));
    QString entleerung;
    // The label is found through the control it is buddy to. If no label has that buddy, the text
    // stays empty and the comparison fails.
    for (QLabel* l : v.GetWidget()->findChildren<QLabel*>())
        if (l->buddy() == v.GetDlgItem(19583)) entleerung = l->text();
    EXPECT_EQ(entleerung.toStdString(), "vorh. Entleerungszeit\n(Rigole)");
    CMulde* m = mr->GetMulde();
    // Without a required swale volume there is no design to adapt, so the test stops here.
    ASSERT_GT(m->fVolumenErf, 0.0);
    EXPECT_EQ(v.GetTeil(), 0);
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), m->fLaenge);
    // The chart buttons of the two parts.
    EXPECT_EQ(CString(v.GetDlgItemText(15557)), CString("Grafik_M"));
    EXPECT_EQ(CString(v.GetDlgItemText(15558)), CString("Grafik_R"));

    // The swale's length as typed.
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), 20.0);
    // Field 19618 holds the required value. OnAnpassen takes what stands in the field, so a typed
    // 15.00 replaces the computed length and goes into the swale.
    v.SetDlgItemText(19618, CString("15.00"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(m->fLaenge, 15.0);
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), 15.0);

    // The trench's width: existing is the trench's, required its own design's.
    v.OnRadioRigole();
    EXPECT_EQ(v.GetTeil(), 1);
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), mr->fLaenge) << "the dimension chosen stays";
    // Dimensions are numbered 0 for length, 1 for width and 2 for depth or height, the same for
    // both parts.
    v.WertAnpassen(1);
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), mr->fBreite);
    v.SetDlgItemText(19618, CString("1.40"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(mr->fBreite, 1.40);
    // A width too narrow for the pipe: the trench's width hint runs with the adapting.
    model.bPlanungshinweise = 1;
    mr->setDurchmesser(500);
    // The hint is acknowledged with OK and the width of 0.60 is set all the same; it does not veto
    // the change.
    ui.QueueHintBoxAnswer(IDOK, false, "Mindestüberdeckung mit Kies");
    v.SetDlgItemText(19618, CString("0.60"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(mr->fBreite, 0.60);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    model.bPlanungshinweise = 0;
    // Without the pipe and with hints off, the later adaptations bring up no box that has no
    // answer queued.
    mr->setDurchmesser(0);
    v.SetDlgItemText(19618, CString("1.40"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(m->fLaenge, 15.0) << "the swale stays";
    // The trench's height with its overflow; 0 (none found) leaves it.
    v.WertAnpassen(2);
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), mr->fTiefe);
    const double t = mr->fTiefe;
    v.SetDlgItemText(19618, CString("0"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(mr->fTiefe, t);
    // The distance from the overflow to the top. Changing the height must keep it, so at 0.80 the
    // overflow height becomes 0.80 less this distance.
    const double freibord = mr->fTiefe - mr->fUeberlaufhoehe;
    v.SetDlgItemText(19618, CString("0.80"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(mr->fTiefe, 0.80);
    EXPECT_NEAR(mr->fTiefe - mr->fUeberlaufhoehe, freibord, 1e-12);
    EXPECT_EQ(v.GetPageChanged(), 1);

    // Leaving: the swale's question first, then the trench's.
    m->fSpeicherVolumen = 10.0;
    // The volumes are set by hand so that only one part is off at a time. Here the swale stores
    // 10.0 against 9.8 required, which is enough to raise the question, while the trench matches
    // exactly.
    m->fVolumenErf = 9.8;
    mr->fSpeicherVolumen = 10.0;
    mr->fVolumenErf = 10.0;
    ui.QueueMessageBoxAnswer(IDNO, "Volumen der Mulde weicht deutlich");
    // Answering No makes CheckPage return 0, which keeps the user on the page; Yes, further down,
    // returns 1 with the same deviation.
    EXPECT_EQ(v.CheckPage(), 0);
    m->fVolumenErf = 10.0;
    mr->fVolumenErf = 9.8;
    ui.QueueMessageBoxAnswer(IDNO, "Volumen der Rigole weicht deutlich");
    EXPECT_EQ(v.CheckPage(), 0);
    ui.QueueMessageBoxAnswer(IDYES, "Volumen der Rigole weicht deutlich");
    EXPECT_EQ(v.CheckPage(), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // Colours of each part; no required trench volume turns its texts red.
    mr->fVolumenErf = 0.0;
    v.SetColor();
    // The swale stores exactly the 10.0 it requires, so its text is green whatever the trench's
    // state.
    EXPECT_EQ(v.m_editVorhMulde.textColor(), vordim::kGruen);
    EXPECT_EQ(v.m_editVorhRigole.textColor(), vordim::kRot);
    EXPECT_EQ(v.m_editErfRigole.textColor(), vordim::kRot);

    v.UpdatePage();
    v.OnEStauGraf();
    v.OnEStauGraf2();
    // One entry for each chart button in the order pressed, recorded by the ZeigeGrafik override;
    // each chart has two curves.
    EXPECT_EQ(v.kurven, (std::vector<int>{2, 2}));
    Bild(v, "mre_vordim");
}

TEST_F(MRE, OnePressOfAdaptingGivesEitherPartTheSizeTheRunGivesIt)
{
    // The swale's own top counts in its design, and the trench holds what the swale's prism
    // does not: the design of each part depends on the part's own size.
    VordimSeite v;
    v.SetObjekt(mr);
    v.InitDialog();
    v.UpdatePage();
    CMulde* m = mr->GetMulde();
    ASSERT_EQ(v.GetTeil(), 0);
    ASSERT_EQ(v.GetDimension(), 0);
    ASSERT_GT(v.GetErforderlich(), 0.0);
    // Read before the press, because OnAnpassen changes the swale and with it what the page shows
    // as required.
    const double einmal = v.GetErforderlich();
    v.OnAnpassen();
    const double mulde = m->fLaenge;
    // The field shows two decimals, so a value that passes through it can differ by up to half a
    // centimetre.
    EXPECT_NEAR(mulde, einmal, 0.005) << "what the page showed as required is what it set";
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), mulde);
    EXPECT_EQ(v.m_editVorhWert.textColor(), vordim::kGruen);
    // The run keeps the swale the page gave and sizes the trench below it.
    CTarveloObjekt::BemesseElement(mr, 0, 0);
    EXPECT_NEAR(m->fLaenge, mulde, 0.005) << "page and run give the swale one size";
    // The trench length the run found is the reference for the page, so it is taken before the
    // page touches the trench.
    const double rigole = mr->fLaenge;

    // The trench typed shorter, then adapted on the page with one press: the run's length.
    v.OnRadioRigole();
    v.SetDlgItemText(19618, CString("3.00"));
    v.OnAnpassen();
    ASSERT_DOUBLE_EQ(mr->fLaenge, 3.0);
    // The first press took over the typed 3.00 and refreshed the page, so the field now holds the
    // computed requirement and the second press sets that.
    v.OnAnpassen();
    EXPECT_NEAR(mr->fLaenge, rigole, 0.005) << "page and run give the trench one size";
    EXPECT_NEAR(m->fLaenge, mulde, 0.005);

    // Adapting the trench leaves a swale typed shorter as typed.
    v.OnRadioMulde();
    v.SetDlgItemText(19618, CString("6.00"));
    v.OnAnpassen();
    ASSERT_DOUBLE_EQ(m->fLaenge, 6.0);
    v.OnRadioRigole();
    v.OnAnpassen();
    // The trench is designed for the swale as it stands; the swale must not be brought back to its
    // own required length on the way.
    EXPECT_DOUBLE_EQ(m->fLaenge, 6.0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(MRE, TargetTreeListsTheOthersAndTheOutletButNeverTheElementItself)
{
    // The design hosts set the target here (the water-balance program on its target page).
    Host andere(1);
    // Creating the elements with the model is enough for the tree to list them, but it must happen
    // before InitDialog, which fills the tree.
    new CMuldenRigolenElement(&model, UxString("MR2"));
    new CRigole(&model, UxString("R1"));
    new CRigole(&model, UxString("R2"));
    mr->setNameZielDrossel(UxString("R2"));
    CMREZielPage p;
    p.SetSystem(&model);
    p.SetObjekt(mr);
    p.InitDialog();
    CMRZielTreeCtrl* baum = p.Baum();
    // MR1 is in the model too but is missing from the list, since an element cannot be its own
    // target.
    EXPECT_EQ(Kinder(baum->m_mre), (std::vector<std::string>{"MR2"}));
    EXPECT_EQ(Kinder(baum->m_rigolen), (std::vector<std::string>{"R1", "R2"}));
    ASSERT_NE(model.pNirvana, nullptr);
    EXPECT_EQ(Kinder(baum->m_root).back(), std::string(model.pNirvana->getName().c_str()));
    EXPECT_EQ(Text(p, 10059), "R2");
    // Filling the tree and showing the present target R2 does not count as a change by the user.
    EXPECT_EQ(p.GetPageChanged(), 0);

    // The group node is no target; a trench is, and it becomes the throttle target.
    baum->SelectItem(baum->m_rigolen);
    EXPECT_EQ(mr->getNameZielDrossel(), UxString("R2"));
    baum->SelectItem(baum->m_rigolen.GetChild());
    EXPECT_EQ(mr->getNameZielDrossel(), UxString("R1"));
    EXPECT_EQ(Text(p, 10059), "R1");
    EXPECT_EQ(p.GetPageChanged(), 1);
    Bild(p, "mre_ziel");

    // Another kind of element: its outflow target.
    CMulde mulde(&model, UxString("M9"));
    CMREZielPage q;
    q.SetSystem(&model);
    q.SetObjekt(&mulde);
    q.InitDialog();
    q.Baum()->SelectItem(q.Baum()->m_mre.GetChild());
    // For a plain swale the choice goes into getNameZiel, whereas for the swale-trench element
    // above it went into getNameZielDrossel.
    EXPECT_EQ(mulde.getNameZiel(), mr->getName());
    // MR1 is listed this time because the page now edits M9; what is left out depends on the
    // page's own element.
    EXPECT_EQ(Kinder(q.Baum()->m_mre), (std::vector<std::string>{"MR1", "MR2"}));
}

TEST_F(MRE, ResultsOfTheTrenchWithTheElementsNameAndTheSwalesArea)
{
    // Stored in seconds and shown in hours: 36000 / 3600 gives the 10.0 expected in field 19526.
    mr->fEntleerungszeit = 36000.0;
    mr->fVolumenBem = 6.0;
    // The volume of 6.0 over the swale's area of 0.1 gives the 60.00 expected in field 19579.
    mr->GetMulde()->setFlaeche(0.1);
    mr->bVordimGueltig = 1;
    // Recorded after all values are in place; the page is then expected to show these figures and
    // not a newly computed design.
    mr->MerkeEntwurf();
    CMRERigolenErgebnisPage e;
    e.SetObjekt(mr);
    e.InitDialog();
    EXPECT_EQ(Text(e, 10058), "MR1") << "the element's name, not its swale's";
    EXPECT_EQ(Text(e, 19526), "10.0");
    EXPECT_EQ(Text(e, 19579), "60.00");
    Bild(e, "mre_ergebnis");
}

TEST_F(MRE, SheetsShowTheNamePageInTheWaterBalanceHostAndEveryPageElsewhere)
{
    {
        // The inner block destroys the sheet without applying it, before the host changes, so the
        // check after it sees what a cancelled sheet leaves in the model.
        CFakeWnd fenster;
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, 131, UxString("MR1"));
        auto* kopie = dynamic_cast<CMuldenRigolenElement*>(sheet->GetKopie(CPelvarPropertySheetBasis::MuldenRigolenElement));
        ASSERT_NE(kopie, nullptr);
        EXPECT_EQ(sheet->GetPage(0), &sheet->m_pageMREName);
        EXPECT_EQ(sheet->m_pageMREName.GetObjekt(), kopie);
        EXPECT_GT(sheet->GetPageIndex(&sheet->m_pageMREVordim), sheet->GetPageIndex(&sheet->m_pageAngeFlaechen))
            << "the design pages follow the water balance's";
        EXPECT_EQ(sheet->m_pageMREVordim.GetObjekt(), kopie);
        // The geometry page works on the swale inside the copy but also knows the element around
        // it, from which it takes the name it shows.
        EXPECT_EQ(sheet->m_pageMuldenGeometrie.GetObjekt(), kopie->GetMulde());
        EXPECT_EQ(sheet->m_pageMuldenGeometrie.GetMRElement(), kopie);
        EXPECT_EQ(sheet->m_pageMRERigolenErgebnis.GetObjekt(), kopie);
        ASSERT_TRUE(sheet->SetActivePage(0));
        sheet->m_pageMREName.OnTyp(2);
        EXPECT_DOUBLE_EQ(kopie->getProzQab(), 93.0);
        Bild(sheet->m_pageMREName, "mre_name_sheet");
    }
    EXPECT_NE(mr->iMRTyp, 2) << "the cancelled sheet wrote nothing back";

    Host andere(1);
    CFakeWnd fenster;
    auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
    sheet->Create(&fenster);
    sheet->Fuelle(&model, 131, UxString("MR1"));
    auto* kopie = dynamic_cast<CMuldenRigolenElement*>(sheet->GetKopie(CPelvarPropertySheetBasis::MuldenRigolenElement));
    ASSERT_NE(kopie, nullptr);
    // The position is looked up because the set and order of pages depend on the host; a negative
    // index would mean the page is not in this sheet.
    const int geometrie = sheet->GetPageIndex(&sheet->m_pageMuldenGeometrie);
    ASSERT_GE(geometrie, 0);
    ASSERT_TRUE(sheet->SetActivePage(geometrie));
    EXPECT_EQ(Text(sheet->m_pageMuldenGeometrie, 10058), "MR1");
    sheet->m_pageMuldenGeometrie.SetDlgItemText(19544, CString("25.00"));
    // The typed text is taken over when the field loses focus, so the handler is called by hand.
    // The 25 m go to the copy's swale while the model keeps its 20 m.
    sheet->m_pageMuldenGeometrie.OnKillfocusLaenge();
    EXPECT_DOUBLE_EQ(kopie->GetMulde()->fLaenge, 25.0);
    EXPECT_DOUBLE_EQ(mr->GetMulde()->fLaenge, 20.0);
    Bild(sheet->m_pageMuldenGeometrie, "mre_mulden_geometrie");
}

// No page gets a SetObjekt call, so each one has to cope with having no element, both in the
// common page calls and in its own handlers.
TEST(SeitenOhneElement, EveryPageWithoutAnElementExchangesNothingAndComputesNothing)
{
    ScopedFakeUi ui;
    CMuldenGeometriePage mg;
    CMuldenVordimPage mv;
    CRigolenGeometriePage rg;
    CRigolenDrosselPage rd;
    CRigolenErgebnisPage re;
    CRigolenVordimPage rv;
    CMRENamePage mn;
    CMRESickerPage ms;
    CMREVordimPage md;
    CMRERigolenErgebnisPage me;
    CMREZielPage mz;
    // The element type is spelled out because the pages are of different classes, and a braced
    // list of their addresses has no common type to deduce.
    for (CMyPropertyPage* p : std::initializer_list<CMyPropertyPage*>{&mg, &mv, &rg, &rd, &re, &rv, &mn, &ms, &md, &me,
                                                                      &mz}) {
        p->InitDialog();
        p->UpdatePage();
        EXPECT_TRUE(p->UpdateData(true));
        EXPECT_EQ(p->CheckPage(), 1);
    }
    mg.OnKillfocusTiefe();
    mg.BerechneVolumenEtc();
    mv.OnAnpassen();
    mv.OnEStauGraf();
    rg.OnSelchangeComboSptyp();
    rg.OnButtonSpelement();
    rd.OnSelchangeComboDn();
    rd.OnCheckDrosAuto();
    rv.OnAnpassen();
    rv.OnEStauGraf();
    mn.OnTyp(2);
    md.OnAnpassen();
    // This is the page class itself, without the overrides of VordimSeite, so the handler has to
    // return before it reaches a chart dialog.
    md.OnEStauGraf2();
    mz.OnSelchangedTreeZiel();
    EXPECT_TRUE(ui.Calls().empty());
}
