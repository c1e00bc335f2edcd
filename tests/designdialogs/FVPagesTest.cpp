// The area infiltration's pages: the area in m² or ha, the kf value from a soil class and the
// checked joint share, and the design that adapts the area with its 1 m² tolerance.
#include "AnlagenTestModell.h"

#include "model/catchment/BodenKlasse.h"
#include "model/infiltration/FlaechenVersickerung.h"

#include <QRadioButton>
#include <QTreeWidget>

#include <string>
#include <vector>

using namespace anlagen;
using platform::UiCall;

namespace {

// Fixture with one area infiltration, FV1, and a roof that drains into it. The area is stored in
// hectares while the pages can show square metres, so the 0.015 set here appears as 150 m².
class FV : public Modell {
protected:
    void SetUp() override
    {
        Modell::SetUp();
        fv = new CFlaechenVersickerung(&model, UxString("FV1"));
        fv->fBeckenFlaeche = 0.015;
        fv->setKfWert(1e-3);
        fv->fFugenanteil = 20.0;
        // The roof names its target by text, so "FV1" must match the name given above. Linking
        // comes after both objects exist, and the upstream areas are added up only after linking.
        Flaeche("Dach1", 0.05, "FV1");
        Verknuepfe();
        fv->BerechneFlaechenOberhalb(fv->getName());
    }

    // A member is constructed before SetUp runs, so host 1 is in force for the model and every
    // page. The last test puts host 6 on top of it for its second half.
    Host host{1};
    CFlaechenVersickerung* fv = nullptr;
};

// Records the chart instead of showing it.
struct Vordim : CFVVordimPage {
    // Returning IDOK lets the page carry on as if the user had closed the chart, without a modal
    // window that would block the test.
    int ZeigeGrafik(CStatistikGrafikDialog& grafik) override
    {
        ++gezeigt;
        zweiKurven = grafik.IsZweiKurven();
        // Copied into a std::string, so the caption can still be compared after the page has
        // dropped its chart dialog.
        ordinate = grafik.GetCaption(8).str();
        return IDOK;
    }
    int gezeigt = 0;
    bool zweiKurven = false;
    std::string ordinate;
};

} // namespace

TEST_F(FV, AreaInSquareMetresOrHectaresWithTheSameLimitsInEither)
{
    CFVDatenPage p;
    p.SetSystem(&model);
    p.SetObjekt(fv);
    p.InitDialog();
    EXPECT_EQ(Text(p, 19532), CString("150"));
    EXPECT_EQ(Text(p, 19599), CString("m²"));
    EXPECT_EQ(Text(p, 10058), CString("FV1"));

    // Switching the unit converts only the text: the stored hectares stay at 0.015. The choice
    // itself is kept in the object as iTypAnzeige, and that alone marks the page as changed.
    p.OnUnitHa();
    EXPECT_EQ(Text(p, 19532), CString("0.015"));
    EXPECT_EQ(Text(p, 19599), CString("ha"));
    EXPECT_DOUBLE_EQ(fv->fBeckenFlaeche, 0.015);
    EXPECT_EQ(fv->iTypAnzeige, 1);
    EXPECT_EQ(p.GetPageChanged(), 1);

    // 20000 is unusual in either unit: kept after the question, refused on Cancel.
    p.SetDlgItemText(19532, CString("20000"));
    // The answer has to be queued before the handler runs, because the handler asks within the
    // call.
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.OnKillfocusFlaeche();
    EXPECT_DOUBLE_EQ(fv->fBeckenFlaeche, 20000.0);
    p.OnUnitM2();
    p.SetDlgItemText(19532, CString("20000"));
    ui.QueueMessageBoxAnswer(IDCANCEL, "größer als im allgemeinen üblich");
    p.OnKillfocusFlaeche();
    // In m² the typed 20000 would have been stored as 2 ha, so an unchanged 20000.0 proves that
    // Cancel dropped the input.
    EXPECT_DOUBLE_EQ(fv->fBeckenFlaeche, 20000.0);
    // An ordinary value needs no queued answer. 150 m² times 0.0001 gives 0.015 ha, compared with
    // a tolerance because of the conversion.
    p.SetDlgItemText(19532, CString("150"));
    p.OnKillfocusFlaeche();
    EXPECT_NEAR(fv->fBeckenFlaeche, 0.015, 1e-12);
    EXPECT_EQ(Text(p, 19532), CString("150"));
    // A negative area is refused even though the box is answered with OK, unlike the question
    // about a large area, where OK keeps the value.
    ui.QueueMessageBoxAnswer(IDOK, "zu klein");
    p.SetDlgItemText(19532, CString("-5"));
    p.OnKillfocusFlaeche();
    EXPECT_NEAR(fv->fBeckenFlaeche, 0.015, 1e-12);
    // Zero left over means each queued box really appeared; a handler that skipped its question
    // would leave an answer here.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
    Bildschirmfoto(p, "fv_daten");
}

TEST_F(FV, SoilClassOverwritesATypedKfAndTheJointShareIsChecked)
{
    // Both classes must exist before the page builds its tree. Their order matters too: Schluff is
    // later picked as the second child of the root.
    new CBodenKlasse(&model, UxString("Sand"), 0);
    auto* schluff = new CBodenKlasse(&model, UxString("Schluff"), 6);
    CFVSickerPage p;
    p.SetSystem(&model);
    p.SetObjekt(fv);
    p.InitDialog();
    EXPECT_EQ(Text(p, 19533), CString("20.0"));

    // Any kf is taken as typed.
    p.SetDlgItemText(19540, CString("3.0E-08"));
    p.OnKillfocusKfWert();
    EXPECT_DOUBLE_EQ(fv->getKfWert(), 3e-8);
    EXPECT_EQ(ui.Calls().size(), 0u);

    CTreeCursor root = p.Baum()->GetRootItem();
    // Selecting the node is enough to write the class name and its kf into the object and to
    // refresh the edit field, replacing the 3e-8 typed before.
    p.Baum()->SelectItem(root.GetChild().GetNextSibling());
    EXPECT_EQ(fv->sNameBodenKlasse.str(), "Schluff");
    EXPECT_DOUBLE_EQ(fv->getKfWert(), schluff->getKf());
    EXPECT_EQ(Text(p, 19540), DDXZahlText(schluff->getKf(), "SCIENTIFIC"));
    EXPECT_EQ(p.GetPageChanged(), 1);

    // One typed joint share: a null meldung means no box is expected and antwort is ignored;
    // danach is the stored value afterwards.
    struct Fall {
        const char* text;
        int antwort;
        const char* meldung;
        double danach;
    };
    // The rows build on each other. 150 is refused, so the 0.5 of the row before it remains, and
    // 100 is then accepted without a question, which makes the upper limit inclusive.
    const Fall faelle[] = {{"35", 0, nullptr, 35.0},
                           {"60", 0, nullptr, 60.0},
                           {"0.5", 0, nullptr, 0.5},
                           {"150", IDOK, "zu groß", 0.5},
                           {"100", 0, nullptr, 100.0}};
    for (const Fall& f : faelle) {
        if (f.meldung) ui.QueueMessageBoxAnswer(f.antwort, f.meldung);
        p.SetDlgItemText(19533, CString(f.text));
        p.OnKillfocusFugenbreite();
        EXPECT_DOUBLE_EQ(fv->fFugenanteil, f.danach) << f.text;
        // Checked in each pass, so a missing message is reported with the input that should have
        // caused it.
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.text;
    }
    EXPECT_TRUE(ui.Failures().empty());
    Bildschirmfoto(p, "fv_versickerung");
}

TEST_F(FV, ExistingAreaGreenWithinOneSquareMetreOfTheRequiredOne)
{
    Vordim p;
    p.SetSystem(&model);
    p.SetObjekt(fv);
    p.InitDialog();
    // UpdatePage runs the design and fills fFlaecheErf, so it has to come before the required area
    // is read.
    p.UpdatePage();
    // The roof drains into it, so its own area does not move its design.
    const double erforderlich = fv->fFlaecheErf;
    // The largest shortfall below is 2 m², so this keeps every existing area in the table clearly
    // positive.
    ASSERT_GT(erforderlich, 40.0);
    struct Fall {
        double fehlt; // required less existing, m²
        COLORREF vorhanden;
    };
    // Red only when the required area exceeds the existing one by more than 1 m².
    const Fall faelle[] = {{1.5, vordim::kRot},    {0.9, vordim::kGruen}, {0.99, vordim::kGruen},
                           {-30.0, vordim::kGruen}, {2.0, vordim::kRot},   {1.01, vordim::kRot}};
    for (const Fall& f : faelle) {
        // With a required area of 100 m², for example, a shortfall of 1.5 leaves 98.5 m², stored
        // as 0.00985 ha.
        fv->fBeckenFlaeche = (erforderlich - f.fehlt) * 0.0001;
        p.WertAnpassen(0);
        EXPECT_NEAR(p.GetVorhanden(), erforderlich - f.fehlt, 1e-9);
        EXPECT_NEAR(p.GetErforderlich(), erforderlich, 1e-9) << f.fehlt;
        // Both fields that show the existing area carry the same colour; 0.99 and 1.01 bracket the
        // 1 m² tolerance from either side.
        EXPECT_EQ(p.m_editFlaeche.textColor(), f.vorhanden) << f.fehlt;
        EXPECT_EQ(p.m_editVorhanden.textColor(), f.vorhanden) << f.fehlt;
        EXPECT_EQ(p.m_editErforderlich.textColor(), vordim::kBlau);
        EXPECT_EQ(p.m_editFlaeche.bkColor(), vordim::kGrau);
    }
    // None found beside an existing area: the required ones red.
    fv->fFlaecheErf = 0.0;
    // The existing area still comes from the last row, so only the required one is missing; zero
    // stands for a design without a result.
    p.WertAnpassen(0);
    EXPECT_EQ(p.m_editFlaecheErf.textColor(), vordim::kRot);
    EXPECT_EQ(p.m_editErforderlich.textColor(), vordim::kRot);
}

TEST_F(FV, AdaptingWritesTheRequiredAreaAndNothingWhenNoneWasFound)
{
    Vordim p;
    p.SetSystem(&model);
    p.SetObjekt(fv);
    p.InitDialog();
    p.UpdatePage();
    const double erforderlich = fv->fFlaecheErf;
    ASSERT_GT(erforderlich, 0.0);
    EXPECT_DOUBLE_EQ(p.GetErforderlich(), erforderlich);
    EXPECT_EQ(Text(p, 19605), DDXZahlText(erforderlich, "%8.1lf"));
    EXPECT_EQ(Text(p, 19608), CString("150.0"));

    // The required area as shown (to 0.1 m²) becomes the area.
    p.OnAnpassen();
    // Rounding to 0.1 m² is off by at most 0.05 m², which is 0.05e-4 ha, hence this tolerance.
    EXPECT_NEAR(fv->fBeckenFlaeche, erforderlich * 0.0001, 0.05e-4);
    EXPECT_NEAR(p.GetVorhanden(), p.GetErforderlich(), 0.05);
    EXPECT_EQ(p.m_editVorhanden.textColor(), vordim::kGruen);
    EXPECT_EQ(p.GetPageChanged(), 1);

    // A typed required value is taken as typed.
    p.SetDlgItemText(19618, CString("200.0"));
    p.OnAnpassen();
    // 200 m² times 0.0001 gives 0.02 ha, although the design had found another area.
    EXPECT_NEAR(fv->fBeckenFlaeche, 0.02, 1e-12);
    Bildschirmfoto(p, "fv_dimensionierung");

    // Without joints the design finds no area: the message, then adapting leaves the area.
    CFVVordimPage q;
    q.SetSystem(&model);
    q.SetObjekt(fv);
    q.InitDialog();
    // Set after InitDialog but before UpdatePage, which runs the design and raises the message, so
    // the answer must be queued by then.
    fv->fFugenanteil = 0.0;
    ui.QueueMessageBoxAnswer(IDOK);
    q.UpdatePage();
    EXPECT_DOUBLE_EQ(q.GetErforderlich(), 0.0);
    q.OnAnpassen();
    // Still the 0.02 from the first page: a required area of zero is never written, and the page
    // does not count as changed.
    EXPECT_NEAR(fv->fBeckenFlaeche, 0.02, 1e-12);
    EXPECT_EQ(q.GetPageChanged(), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(FV, UnusualFrequencyOrDurationIsAskedAndKeptValuesDesignAnew)
{
    Vordim p;
    p.SetSystem(&model);
    p.SetObjekt(fv);
    p.InitDialog();
    p.UpdatePage();
    // Kept to show that confirming the new duration runs the design again at once, without a
    // further UpdatePage.
    const double vorher = fv->fFlaecheErf;
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19587, CString("200"));
    p.OnKillfocusTm();
    EXPECT_DOUBLE_EQ(fv->fDauerMass, 200.0);
    EXPECT_NE(fv->fFlaecheErf, vorher);
    EXPECT_DOUBLE_EQ(p.GetErforderlich(), fv->fFlaecheErf);
    ui.QueueMessageBoxAnswer(IDCANCEL, "kleiner als im allgemeinen üblich");
    p.SetDlgItemText(19548, CString("0.01"));
    p.OnKillfocusN();
    // After Cancel the typed 0.01 is dropped and the frequency keeps the value it had.
    EXPECT_DOUBLE_EQ(fv->fNBem, 0.2);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // The chart goes through the overridden ZeigeGrafik, so it is recorded and no window opens.
    p.OnEStauGraf();
    EXPECT_EQ(p.gezeigt, 1);
    EXPECT_TRUE(p.zweiKurven);
    EXPECT_EQ(p.ordinate, std::string("Volumen ( m³)/[l/(s ha)]"));
}

// The design page is there under both hosts: at index 3 of four pages under host 1 and at index 5
// of six under host 6. The block ends the first sheet before the host changes.
TEST_F(FV, SheetHandsTheCopyToEveryPageAndShowsTheDesignOnlyOutsideHostSix)
{
    {
        auto sheet = Sheet(135, "FV1");
        auto* kopie = sheet->GetKopie(CPelvarPropertySheetBasis::FV);
        ASSERT_NE(kopie, nullptr);
        EXPECT_EQ(sheet->m_pageFVDaten.GetObjekt(), kopie);
        EXPECT_EQ(sheet->m_pageFVSicker.GetObjekt(), kopie);
        EXPECT_EQ(sheet->m_pageFVVordim.GetObjekt(), kopie);
        ASSERT_EQ(sheet->GetPageCount(), 4);
        EXPECT_EQ(sheet->GetPage(2), &sheet->m_pageFVSicker);
        EXPECT_EQ(sheet->GetPage(3), &sheet->m_pageFVVordim);

        // Adapting on the sheet's design page changes the copy, not the model, until Apply.
        CFVVordimPage& v = sheet->m_pageFVVordim;
        // The page works on the copy, and it is activated before the copy's required area is read
        // below.
        sheet->SetActivePage(3);
        auto* fvKopie = dynamic_cast<CFlaechenVersickerung*>(kopie);
        ASSERT_GT(fvKopie->fFlaecheErf, 0.0);
        v.OnAnpassen();
        EXPECT_NEAR(fvKopie->fBeckenFlaeche, fvKopie->fFlaecheErf * 0.0001, 0.05e-4);
        EXPECT_DOUBLE_EQ(fv->fBeckenFlaeche, 0.015);
        // Apply carries the copy's area into the model, which held 0.015 up to this call.
        EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
        EXPECT_NEAR(fv->fBeckenFlaeche, fvKopie->fBeckenFlaeche, 1e-12);
        Bildschirmfoto(*sheet, "fv_sheet");
    }
    // The host must be in place before the sheet is built, since the set of pages depends on it.
    Host sechs(6);
    auto sheet = Sheet(135, "FV1");
    // The water balance's pages, then the soil and the design.
    ASSERT_EQ(sheet->GetPageCount(), 6);
    EXPECT_EQ(sheet->GetPage(0), &sheet->m_pageFVDaten);
    EXPECT_EQ(sheet->GetPage(2), &sheet->m_pageZiel);
    EXPECT_EQ(sheet->GetPage(4), &sheet->m_pageFVSicker);
    EXPECT_EQ(sheet->GetPage(5), &sheet->m_pageFVVordim);
    EXPECT_EQ(sheet->m_pageFVVordim.GetObjekt(), sheet->GetKopie(CPelvarPropertySheetBasis::FV));
    EXPECT_TRUE(ui.Failures().empty());
}
