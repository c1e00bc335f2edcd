// The shaft's pages: the nominal diameter chosen or typed, the filter type with its sand
// layer, the storage height's limits, and the design that adapts z; the soil page's hint.
#include "AnlagenTestModell.h"

#include "model/infiltration/SchachtVersickerung.h"

#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>

#include <string>
#include <vector>

using namespace anlagen;
using namespace Qt::StringLiterals;
using platform::UiCall;

namespace {

// Fixture for the shaft tests: one shaft SV1 of 1000 mm with a kf of 1e-4 and one roof draining
// into it, so a design finds both soil and inflow. Tests that need a failing or empty case take
// one of these away or add a further shaft.
class SV : public Modell {
protected:
    void SetUp() override
    {
        // The override replaces the base's SetUp, and the framework calls just this one, so the
        // base has to be run by hand before the model is used.
        Modell::SetUp();
        sv = new CSchachtVersickerung(&model, UxString("SV1"));
        sv->setDurchmesser(1000);
        sv->setKfWert(1e-4);
        // The roof names its target by text. The linking therefore comes after both elements
        // exist, and the area and volume calculations come after the linking.
        Flaeche("Dach1", 0.01, "SV1");
        Verknuepfe();
        sv->BerechneFlaechenOberhalb(sv->getName());
        sv->BerechneVolumenEtc();
    }

    // The tests run in host 1 by default. One that needs the larger page set declares its own
    // Host(6) on top of this one.
    Host host{1};
    CSchachtVersickerung* sv = nullptr;
};

// Returns the entries trimmed and in the order of the box, so one comparison checks content,
// sorting and absence of duplicates.
std::vector<std::string> Liste(CNumberComboBox& combo)
{
    std::vector<std::string> r;
    for (int i = 0; i < combo.GetCount(); ++i) r.push_back(CString(combo.GetLBText(i)).Trim().str());
    return r;
}

// Stands in for the page so that the graph opens no dialog: the call is counted, a caption is kept
// for the test, and IDOK is returned as if the user had closed it.
struct Vordim : CSVVordimPage {
    int ZeigeGrafik(CStatistikGrafikDialog& grafik) override
    {
        ++gezeigt;
        ordinate = grafik.GetCaption(8).str();
        return IDOK;
    }
    int gezeigt = 0;
    std::string ordinate;
};

} // namespace

// Typing and choosing are separate paths. OnEditchangeComboDn marks the text as typed, and only
// then does leaving the box take it over. SetWindowText alone does not set the mark, so the test
// calls the handler itself wherever it plays a user typing.
TEST_F(SV, NominalDiameterFromTheListOrTypedSetsTheDiameters)
{
    CSVDatenPage p;
    p.SetSystem(&model);
    p.SetObjekt(sv);
    p.InitDialog();
    EXPECT_EQ(Liste(p.m_comboDN), (std::vector<std::string>{"800", "1000", "1200", "1500"}));
    EXPECT_EQ(CString(p.m_comboDN.GetWindowText()).Trim(), CString("1000"));
    // The fields show millimetres while the record holds metres: 1000 here is 1.0 in fDInnen.
    EXPECT_EQ(Text(p, 19524), CString("1000"));
    EXPECT_EQ(Text(p, 19523), CString("1200"));
    EXPECT_TRUE(NurLesen(p, 19524));
    EXPECT_TRUE(NurLesen(p, 19523));

    // Index 2 of 800, 1000, 1200, 1500 is the 1200 shaft. Its outer diameter of 1450 is the
    // shaft's own value, not 1.2 times the inner one, which would be 1440.
    p.m_comboDN.SetCurSel(2);
    p.OnSelchangeComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(sv->fDInnen, 1.2);
    EXPECT_DOUBLE_EQ(sv->fDAussen, 1.45);
    EXPECT_EQ(sv->iDNSchacht, 1200);
    EXPECT_TRUE(NurLesen(p, 19524));
    EXPECT_EQ(Text(p, 19523), CString("1450"));
    EXPECT_EQ(p.GetPageChanged(), 1);

    // Leaving the box without typing never validates what it shows.
    p.m_comboDN.SetWindowText(CString("abc"));
    p.OnKillfocusComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(sv->fDInnen, 1.2);
    EXPECT_TRUE(ui.Calls().empty());

    // For a diameter outside the list the expected outer one is 1.2 times the inner: 900 gives
    // 1080. Both fields open for editing, since no standard shaft fixes them.
    p.m_comboDN.SetWindowText(CString("900"));
    p.OnEditchangeComboDn();
    EXPECT_TRUE(p.GetDNGetippt());
    p.OnKillfocusComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(sv->fDInnen, 0.9);
    EXPECT_DOUBLE_EQ(sv->fDAussen, 1.08);
    EXPECT_EQ(sv->iDNSchacht, 900);
    EXPECT_EQ(Text(p, 19524), CString("900"));
    EXPECT_EQ(Text(p, 19523), CString("1080"));
    EXPECT_FALSE(NurLesen(p, 19524));
    EXPECT_FALSE(NurLesen(p, 19523));
    // Back to a standard shaft from the list: its diameters, locked again.
    p.m_comboDN.SetCurSel(1);
    // Index 1 still means 1000 here. The typed 900 joins the list only when the page is refreshed;
    // after that, index 1 would be 900.
    p.OnSelchangeComboSchachtdurchmesser();
    EXPECT_EQ(Text(p, 19524), CString("1000"));
    EXPECT_EQ(Text(p, 19523), CString("1200"));
    EXPECT_TRUE(NurLesen(p, 19524));
    EXPECT_TRUE(NurLesen(p, 19523));
    p.m_comboDN.SetWindowText(CString("900"));
    p.OnEditchangeComboDn();
    p.OnKillfocusComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(sv->fDInnen, 0.9);
    // The typing was taken over: leaving again is no new entry.
    EXPECT_FALSE(p.GetDNGetippt());
    // The same 6000 that is questioned below is ignored here without a message, because no typing
    // was marked.
    p.m_comboDN.SetWindowText(CString("6000"));
    p.OnKillfocusComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(sv->fDInnen, 0.9);

    // Typed beyond the usual 5000 mm: asked; beyond 10000: refused.
    p.m_comboDN.SetWindowText(CString("6000"));
    p.OnEditchangeComboDn();
    // Answers are queued before the handler runs, as the message box is answered inside it. Cancel
    // leaves the record at 0.9.
    ui.QueueMessageBoxAnswer(IDCANCEL, "größer als im allgemeinen üblich");
    p.OnKillfocusComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(sv->fDInnen, 0.9);
    p.m_comboDN.SetWindowText(CString("12000"));
    p.OnEditchangeComboDn();
    ui.QueueMessageBoxAnswer(IDOK, "zu groß");
    p.OnKillfocusComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(sv->fDInnen, 0.9);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // Opened again, the typed diameter joins the list in its place.
    p.UpdatePage();
    EXPECT_EQ(Liste(p.m_comboDN), (std::vector<std::string>{"800", "900", "1000", "1200", "1500"}));
    EXPECT_EQ(CString(p.m_comboDN.GetWindowText()).Trim(), CString("900"));
    EXPECT_TRUE(ui.Failures().empty());
}

// The 950 is typed for SV1, but the box is never left before the page changes to SV2. The typing
// mark must not survive that change, or leaving the box would write 0.95 into the second shaft.
TEST_F(SV, TypingIntoOneShaftsBoxIsNotTakenForAnother)
{
    auto* zweiter = new CSchachtVersickerung(&model, UxString("SV2"));
    zweiter->setDurchmesser(800);
    CSVDatenPage p;
    p.SetSystem(&model);
    p.SetObjekt(sv);
    p.InitDialog();
    p.m_comboDN.SetWindowText(CString("950"));
    p.OnEditchangeComboDn();
    p.SetObjekt(zweiter);
    p.UpdatePage();
    p.OnKillfocusComboSchachtdurchmesser();
    EXPECT_DOUBLE_EQ(zweiter->fDInnen, 0.8);
    EXPECT_EQ(CString(p.m_comboDN.GetWindowText()).Trim(), CString("800"));
}

TEST_F(SV, FilterTypeAClearsTheSandLayerAndTypeBRestoresTheLastOne)
{
    ASSERT_EQ(sv->iSchachtTyp, 0);
    CSVDatenPage p;
    p.SetSystem(&model);
    p.SetObjekt(sv);
    p.InitDialog();
    EXPECT_TRUE(NurLesen(p, 19568));
    p.OnTypB();
    EXPECT_EQ(sv->iSchachtTyp, 1);
    // With no earlier layer to restore, type B starts at 0.5 m.
    EXPECT_DOUBLE_EQ(sv->fDSand, 0.5);
    EXPECT_FALSE(NurLesen(p, 19568));
    p.SetDlgItemText(19568, CString("0.30"));
    p.OnKillfocusSandschicht();
    p.OnTypA();
    EXPECT_EQ(sv->iSchachtTyp, 0);
    EXPECT_DOUBLE_EQ(sv->fDSand, 0.0);
    EXPECT_TRUE(NurLesen(p, 19568));
    EXPECT_EQ(Text(p, 19568), CString("0.00"));
    p.OnTypB();
    // The 0.30 entered before the change to type A comes back. The zero that type A wrote is not
    // remembered as the last layer.
    EXPECT_DOUBLE_EQ(sv->fDSand, 0.3);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(p.GetDlgItem(19597))->isChecked());

    // A storage height over 2 m is asked; the inlet depth is the record's further value.
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19585, CString("2.50"));
    p.OnKillfocusTiefe();
    EXPECT_DOUBLE_EQ(sv->fTiefe, 2.5);
    // The base area of the 1.0 m shaft times the height: 0.785 x 2.5 = 1.963 m³. The 0.30 m sand
    // layer does not enter into it.
    EXPECT_NEAR(sv->fSpeicherVolumen, 3.14159265358979 / 4 * 2.5, 1e-9);
    ui.QueueMessageBoxAnswer(IDCANCEL, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19585, CString("3.00"));
    p.OnKillfocusTiefe();
    EXPECT_DOUBLE_EQ(sv->fTiefe, 2.5);
    EXPECT_EQ(Text(p, 19585), CString("2.50"));
    p.SetDlgItemText(19586, CString("1.20"));
    p.OnKillfocusTiefezulauf();
    EXPECT_DOUBLE_EQ(sv->fReserve, 1.2);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
    Bildschirmfoto(p, "sv_abmessungen");
}

// UpdatePage runs the design and fills the required height; OnAnpassen then writes the height into
// the shaft and recomputes its volume.
TEST_F(SV, AdaptingWritesTheRequiredHeightAndNothingWhenNoneWasFound)
{
    Vordim p;
    p.SetSystem(&model);
    p.SetObjekt(sv);
    p.InitDialog();
    p.UpdatePage();
    ASSERT_GT(sv->fVolumenBem, 0.0);
    // The volume comes from the design, so the expected text is built with the page's format
    // instead of a fixed number.
    EXPECT_EQ(Text(p, 19605), DDXZahlText(sv->fVolumenBem, "%8.2lf"));
    EXPECT_GT(p.GetErforderlich(), 0.0);
    EXPECT_DOUBLE_EQ(p.GetVorhanden(), 1.0);
    EXPECT_EQ(Text(p, 19617), CString("1.00"));
    EXPECT_EQ(p.m_editErforderlich.textColor(), vordim::kBlau);

    // A typed required depth is what "Anpassen" writes.
    p.SetDlgItemText(19618, CString("1.35"));
    p.OnAnpassen();
    EXPECT_DOUBLE_EQ(sv->fTiefe, 1.35);
    EXPECT_DOUBLE_EQ(p.GetVorhanden(), 1.35);
    EXPECT_NEAR(sv->fSpeicherVolumen, 3.14159265358979 / 4 * 1.35, 1e-9);
    EXPECT_EQ(p.GetPageChanged(), 1);

    // Pressed again without a typed entry: the height ends at the page's own required value, and
    // the existing height and volume both turn green.
    p.OnAnpassen();
    EXPECT_DOUBLE_EQ(sv->fTiefe, p.GetErforderlich());
    EXPECT_EQ(p.m_editVorhanden.textColor(), vordim::kGruen);
    EXPECT_EQ(p.m_editVolumen.textColor(), vordim::kGruen);
    Bildschirmfoto(p, "sv_dimensionierung");

    // Without kf the design fails: the message, every value red, and adapting changes nothing.
    const double z = sv->fTiefe;
    // A fresh page is needed because p already counts as changed, and the check below expects 0
    // after an adapt that did nothing.
    Vordim q;
    q.SetSystem(&model);
    q.SetObjekt(sv);
    q.InitDialog();
    // kf is cleared after InitDialog, so the failure and its single message belong to the
    // UpdatePage that follows.
    sv->setKfWert(0.0);
    ui.QueueMessageBoxAnswer(IDOK);
    q.UpdatePage();
    EXPECT_DOUBLE_EQ(q.GetErforderlich(), 0.0);
    EXPECT_EQ(q.m_editVorhanden.textColor(), vordim::kRot);
    EXPECT_EQ(q.m_editVolumenErf.textColor(), vordim::kRot);
    q.OnAnpassen();
    EXPECT_DOUBLE_EQ(sv->fTiefe, z);
    EXPECT_EQ(q.GetPageChanged(), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(SV, ColoursAtTheTwoHundredthsToleranceAndCheckedFrequencyAndFactor)
{
    Vordim p;
    p.SetSystem(&model);
    p.SetObjekt(sv);
    p.InitDialog();
    p.UpdatePage();
    const double erf = sv->fVolumenBem;
    // Base area of the 1.0 m shaft. Dividing a wanted volume by it gives the height that holds
    // exactly that volume.
    const double ai = 3.14159265358979 / 4;
    struct Fall {
        double z;
        COLORREF farbe;
    };
    // Volume short by less than 0.02 m³: green.
    const Fall faelle[] = {{(erf - 0.019) / ai, vordim::kGruen}, {(erf - 0.021) / ai, vordim::kRot}};
    // The height is set directly and only the colours are renewed, without a new design, so the
    // required volume stays at erf. If erf were 1.500, then 1.481 would be green and 1.479 red.
    for (const Fall& f : faelle) {
        sv->fTiefe = f.z;
        sv->BerechneVolumenEtc();
        p.SetColor();
        EXPECT_EQ(p.m_editVolumen.textColor(), f.farbe) << f.z;
    }

    const double vorher = sv->fVolumenBem;
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19534, CString("1.50"));
    p.OnKillfocusFz();
    EXPECT_DOUBLE_EQ(sv->fFZ, 1.5);
    // Confirming the factor also runs the design again: the required volume has grown without a
    // call to UpdatePage.
    EXPECT_GT(sv->fVolumenBem, vorher);
    ui.QueueMessageBoxAnswer(IDCANCEL, "kleiner als im allgemeinen üblich");
    p.SetDlgItemText(19534, CString("0.80"));
    p.OnKillfocusFz();
    EXPECT_DOUBLE_EQ(sv->fFZ, 1.5);
    EXPECT_EQ(Text(p, 19534), CString("1.50"));
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19548, CString("20"));
    p.OnKillfocusN();
    EXPECT_DOUBLE_EQ(sv->fNBem, 20.0);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    p.OnEStauGraf();
    EXPECT_EQ(p.gezeigt, 1);
    EXPECT_EQ(p.ordinate, std::string("Volumen ( m³)/[l/(s ha)]"));
    EXPECT_TRUE(ui.Failures().empty());
}

// The pages all work on one copy of the shaft, and the model's shaft changes only on Apply.
TEST_F(SV, SheetHandsTheCopyToTheShaftAndSoilPagesWithTheKfHint)
{
    // The hint expected below depends on the planning hints being switched on.
    model.bPlanungshinweise = 1;
    {
        auto sheet = Sheet(136, "SV1");
        auto* kopie = dynamic_cast<CSchachtVersickerung*>(sheet->GetKopie(CPelvarPropertySheetBasis::SV));
        ASSERT_NE(kopie, nullptr);
        EXPECT_EQ(sheet->m_pageSVDaten.GetObjekt(), kopie);
        EXPECT_EQ(sheet->m_pageSVVordim.GetObjekt(), kopie);
        EXPECT_EQ(sheet->m_pageSicker.GetObjekt(), kopie);
        ASSERT_EQ(sheet->GetPageCount(), 5);
        EXPECT_EQ(sheet->GetPage(2), &sheet->m_pageSVDaten);
        EXPECT_EQ(sheet->GetPage(3), &sheet->m_pageSicker);
        EXPECT_EQ(sheet->GetPage(4), &sheet->m_pageSVVordim);

        sheet->SetActivePage(2);
        sheet->m_pageSVDaten.m_comboDN.SetCurSel(0);
        sheet->m_pageSVDaten.OnSelchangeComboSchachtdurchmesser();
        EXPECT_DOUBLE_EQ(kopie->fDInnen, 0.8);
        // The model's shaft keeps 1.0 m while the copy already has 0.8 m.
        EXPECT_DOUBLE_EQ(sv->fDInnen, 1.0);
        Bildschirmfoto(*sheet, "sv_sheet");

        // A kf below 1e-6 m/s gives the planning hint when the soil page is left.
        kopie->setKfWert(5e-7);
        ui.QueueHintBoxAnswer(IDOK, false, "des Schachts");
        EXPECT_EQ(sheet->m_pageSicker.CheckPage(), 1);
        EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
        // Apply writes into the existing shaft, so the fixture's pointer sees the new diameter.
        EXPECT_DOUBLE_EQ(sv->fDInnen, 0.8);
        EXPECT_EQ(sv->iDNSchacht, 800);
    }
    // The host is set before the sheet is built, because it decides the page set: five pages in
    // host 1, seven in host 6. The first sheet is gone by then, its block having ended.
    Host sechs(6);
    auto sheet = Sheet(136, "SV1");
    // The water balance's pages, then the shaft's data, its soil and its design.
    ASSERT_EQ(sheet->GetPageCount(), 7);
    EXPECT_EQ(sheet->GetPage(2), &sheet->m_pageZiel);
    EXPECT_EQ(sheet->GetPage(4), &sheet->m_pageSVDaten);
    EXPECT_EQ(sheet->GetPage(5), &sheet->m_pageSicker);
    EXPECT_EQ(sheet->GetPage(6), &sheet->m_pageSVVordim);
    EXPECT_EQ(sheet->m_pageSVVordim.GetObjekt(), sheet->GetKopie(CPelvarPropertySheetBasis::SV));
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(SV, ANewShaftsPagesShowNoNegativeZeroBeforeTheFirstDesign)
{
    Host sechs(6);
    model.bPlanungshinweise = 0;
    // One shaft nothing reaches yet, one under a roof.
    for (const char* name : {"SV2", "SV3"}) {
        SCOPED_TRACE(name);
        auto* neu = new CSchachtVersickerung(&model, UxString(name));
        neu->Neu();
        // Only SV2 has no area, so only it gets an answer for that message. The literal is split
        // after \xe4 because the c that follows is a hex digit and would be read as part of the
        // escape.
        if (std::string(name) == "SV3") Flaeche("Dach3", 0.03, name);
        else ui.QueueMessageBoxAnswer(IDOK, "Keine Fl\xe4" "che an Element SV2");
        Verknuepfe();
        auto sheet = Sheet(136, name);
        // Matches a minus followed by nothing but zeros and separators: "-0.00" and "-0,0" match,
        // "-0.05" does not.
        const QRegularExpression negativeNull(uR"(^\s*-[0.,]*$)"_s);
        for (int seite = 0; seite < sheet->GetPageCount(); ++seite) {
            ASSERT_TRUE(sheet->SetActivePage(seite));
            // The search is recursive, so the line edits inside editable combo boxes are checked
            // too.
            for (const QLineEdit* feld : sheet->GetPage(seite)->GetWidget()->findChildren<QLineEdit*>())
                EXPECT_FALSE(negativeNull.match(feld->text()).hasMatch())
                    << "page " << seite << ", " << feld->objectName().toStdString() << ": " << feld->text().toStdString();
        }
        Bildschirmfoto(*sheet, (std::string("sv_neu_") + name).c_str());
    }
    EXPECT_EQ(ui.PendingAnswers(), 0);
}
