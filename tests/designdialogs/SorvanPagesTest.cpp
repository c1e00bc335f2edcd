// The Sorvan element's pages: the bed's parts and the layout question, the block trench with
// its rows, limits and block record, and the design of both parts with the leave-page check.
#include "AnlagenTestModell.h"

#include "model/infiltration/Mulde.h"
#include "model/infiltration/RigolenFuellkoerper.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Fehler.h"

#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <string>
#include <vector>

using namespace anlagen;
using platform::UiCall;

namespace {

const char* const kFrage = "Möchten Sie die Abmessungen anpassen?";

class Sorvan : public Modell {
protected:
    void SetUp() override
    {
        Modell::SetUp();
        model.bPlanungshinweise = 0;
        s = new CSorvan(&model, UxString("S1"));
        s->Neu();
        s->fGOK = 100.0;
        s->setKfWert(1e-5);
        bett = s->GetMulde();
        bett->setKfWert(1e-5);
        Flaeche("Dach1", 0.02, "S1");
        Verknuepfe();
        s->BerechneVolumenEtc();
    }

    void Klicke(CDialogWnd& p, int id, bool an)
    {
        auto* box = qobject_cast<QCheckBox*>(p.GetDlgItem(id));
        ASSERT_NE(box, nullptr);
        box->setChecked(an);
    }

    Host host{1};
    CSorvan* s = nullptr;
    CMulde* bett = nullptr;
};

struct Vordim : CSorvanVordimPage {
    int ZeigeGrafik(CStatistikGrafikDialog& grafik) override
    {
        ++grafiken;
        zweiKurven = zweiKurven && grafik.IsZweiKurven();
        return IDOK;
    }
    void ZeigeWarnung(const CString& text) override { warnungen.push_back(text.str()); }
    int grafiken = 0;
    bool zweiKurven = true;
    std::vector<std::string> warnungen;
};

} // namespace

TEST_F(Sorvan, BedFollowsItsPartsOnlyWhenTheUserWantsIt)
{
    s->iMitTeil = 2;
    s->bSLinks = 0;
    s->bSRechts = 0;
    CTiefbeetGeometriePage p;
    p.SetSystem(&model);
    p.SetObjekt(s);
    EXPECT_EQ(p.GetMulde(), bett);
    p.InitDialog();
    p.UpdateData(false);
    EXPECT_EQ(Text(p, 10058), CString("S1"));
    EXPECT_EQ(Text(p, 19545), CString("2"));
    // The page shows the element in section.
    auto* bild = qobject_cast<QLabel*>(p.GetDlgItem(19400));
    ASSERT_NE(bild, nullptr);
    EXPECT_FALSE(bild->pixmap().isNull());

    // Right end part with two middle parts: 2 x 2 m + 1.7 m.
    Klicke(p, 19628, true);
    ui.QueueMessageBoxAnswer(IDYES, kFrage);
    p.OnSeiterechts();
    EXPECT_EQ(s->bSRechts, 1);
    EXPECT_NEAR(bett->fLaenge, 5.70, 1e-12);
    EXPECT_DOUBLE_EQ(bett->fBreite, 1.50);
    EXPECT_DOUBLE_EQ(bett->fTiefe, 0.25);
    EXPECT_EQ(Text(p, 19544), CString("5.70"));
    EXPECT_EQ(Text(p, 19532), DDXZahlText(bett->fBeckenFlaeche, "%7.2lf"));
    EXPECT_NEAR(bett->fBeckenFlaeche, 5.70 * 1.50, 1e-9);
    EXPECT_EQ(p.GetPageChanged(), 1);

    // No: the typed width stays, the flag is stored.
    p.SetDlgItemText(19510, CString("2.00"));
    p.OnKillfocusBreite();
    Klicke(p, 19629, true);
    ui.QueueMessageBoxAnswer(IDNO, kFrage);
    p.OnSeitelinks();
    EXPECT_EQ(s->bSLinks, 1);
    EXPECT_DOUBLE_EQ(bett->fBreite, 2.0);
    EXPECT_NEAR(bett->fLaenge, 5.70, 1e-12);

    p.SetDlgItemText(19545, CString("3"));
    ui.QueueMessageBoxAnswer(IDYES, kFrage);
    p.OnKillfocusAnzmitte();
    EXPECT_NEAR(bett->fLaenge, 3 * 2.0 + 2 * 1.7, 1e-12);
    // Leaving the count unchanged asks nothing.
    p.OnKillfocusAnzmitte();
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    ui.QueueMessageBoxAnswer(IDNO, kFrage);
    p.SetDlgItemText(19545, CString("15"));
    p.OnKillfocusAnzmitte();
    EXPECT_EQ(s->iMitTeil, 15);
    EXPECT_NEAR(bett->fLaenge, 9.40, 1e-12);

    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19585, CString("0.60"));
    p.OnKillfocusTiefe();
    EXPECT_DOUBLE_EQ(bett->fTiefe, 0.6);
    // An unusual length not kept: nothing recomputed, the length shown again.
    ui.QueueMessageBoxAnswer(IDCANCEL, "kleiner als im allgemeinen üblich");
    p.SetDlgItemText(19544, CString("0.50"));
    p.OnKillfocusLaenge();
    EXPECT_NEAR(bett->fLaenge, 9.40, 1e-12);
    EXPECT_EQ(Text(p, 19544), CString("9.40"));
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
    Bildschirmfoto(p, "sorvan_tiefbeet");
}

TEST_F(Sorvan, TrenchRowsLimitsAndTheBlockRecord)
{
    CSorvanRigolenGeometriePage p;
    p.SetSystem(&model);
    p.SetObjekt(s);
    p.InitDialog();
    ASSERT_EQ(s->iRlTyp, 1);
    EXPECT_FALSE(p.IsDlgItemEnabled(19594));

    ui.QueueMessageBoxAnswer(IDYES, kFrage);
    p.OnEinreihig();
    EXPECT_EQ(s->iRlTyp, 0);
    EXPECT_EQ(s->iAnzahlModule, 5);
    EXPECT_DOUBLE_EQ(s->fBreite, 0.8);
    EXPECT_NEAR(s->fLaenge, 4.0, 1e-12);
    EXPECT_EQ(Text(p, 19594), CString("5"));
    EXPECT_FALSE(p.IsDlgItemEnabled(19594));

    p.SetDlgItemText(19510, CString("1.23"));
    p.OnKillfocusBreite();
    ui.QueueMessageBoxAnswer(IDNO, kFrage);
    p.OnZweireihig();
    EXPECT_EQ(s->iRlTyp, 1);
    EXPECT_DOUBLE_EQ(s->fBreite, 1.23);
    EXPECT_FALSE(p.IsDlgItemEnabled(19594));
    EXPECT_EQ(p.GetPageChanged(), 1);

    // 95 % is usual for blocks; 98 % is asked.
    p.SetDlgItemText(19573, CString("95"));
    p.OnKillfocusSk();
    EXPECT_DOUBLE_EQ(s->fSpeicherKoeff, 0.95);
    EXPECT_TRUE(ui.Calls().size() == 2u);
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    p.SetDlgItemText(19573, CString("98"));
    p.OnKillfocusSk();
    EXPECT_DOUBLE_EQ(s->fSpeicherKoeff, 0.98);
    EXPECT_EQ(Text(p, 19573), CString("98"));

    // The entered bottom depth stands: the cover takes the rest above the trench.
    p.SetDlgItemText(19585, CString("0.60"));
    p.OnKillfocusTiefe();
    p.SetDlgItemText(19575, CString("1.50"));
    p.OnKillfocusSohltiefe();
    EXPECT_NEAR(s->fUeberdeckung, 0.9, 1e-12);
    EXPECT_NEAR(s->fSohlhoehe, 98.5, 1e-12);
    EXPECT_EQ(Text(p, 19575), CString("1.50"));

    Klicke(p, 19513, true);
    p.OnCheckDrosAuto();
    EXPECT_EQ(s->bGebietsDrosselAuto, 1);
    EXPECT_FALSE(p.IsDlgItemEnabled(19557));
    EXPECT_TRUE(p.IsDlgItemEnabled(19525));
    Klicke(p, 19513, false);
    p.OnCheckDrosAuto();
    EXPECT_TRUE(p.IsDlgItemEnabled(19557));
    EXPECT_FALSE(p.IsDlgItemEnabled(19525));
    EXPECT_EQ(ui.PendingAnswers(), 0);
    Bildschirmfoto(p, "sorvan_rigole");

    // "Details..." shows the block with every field locked; OK keeps the record.
    const CRigolenFuellkoerper vorher = s->GetFuellkoerper();
    std::vector<std::string> gezeigt;
    bool gesperrt = true;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        for (int id : {19544, 19510, 19585, 19573}) {
            QWidget* feld = FindDlgItem(dialog, id);
            if (!feld) continue;
            gesperrt = gesperrt && !feld->isEnabled();
            gezeigt.push_back(ControlText(feld).Trim().str());
        }
        const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
        QDir().mkpath(dir);
        dialog->grab().save(dir + QStringLiteral("/sorvan_block.png"));
        if (auto* ok = qobject_cast<QPushButton*>(FindDlgItem(dialog, 1))) ok->click();
    });
    p.OnButtonSpelement();
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"0.80", "0.80", "0.60", "96"}));
    EXPECT_TRUE(gesperrt);
    EXPECT_DOUBLE_EQ(s->GetFuellkoerper().fBreite, vorher.fBreite);
    EXPECT_DOUBLE_EQ(s->GetFuellkoerper().fHoehe, vorher.fHoehe);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Sorvan, DesignAdaptsTheChosenPartAndAsksWhenAVolumeDeviates)
{
    Vordim p;
    p.SetSystem(&model);
    p.SetObjekt(s);
    EXPECT_EQ(p.GetMulde(), bett);
    p.InitDialog();
    p.UpdatePage();
    EXPECT_TRUE(p.warnungen.empty());
    ASSERT_GT(bett->fVolumenErf, 0.0);
    EXPECT_EQ(Text(p, 19606), DDXZahlText(bett->fVolumenErf, "%8.2lf"));
    EXPECT_EQ(p.m_editErfMulde.textColor(), vordim::kBlau);

    // The bed's width, chosen with its button: the volumes are judged, the values are not.
    qobject_cast<QRadioButton*>(p.GetDlgItem(10073))->click();
    EXPECT_EQ(p.m_editVorhanden.textColor(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(p.m_editErforderlich.textColor(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(p.GetTeil(), 0);
    EXPECT_DOUBLE_EQ(p.GetVorhanden(), bett->fBreite);
    ASSERT_GT(p.GetErforderlich(), 0.0);
    p.OnAnpassen();
    // The bed's size moves its design: adapted until the required width is the width.
    const double breite = bett->fBreite;
    EXPECT_NEAR(p.GetErforderlich(), breite, 0.005);
    EXPECT_DOUBLE_EQ(p.GetVorhanden(), breite);
    EXPECT_EQ(p.m_editVolumenMulde.textColor(), vordim::kGruen);
    EXPECT_EQ(p.m_editVorhanden.textColor(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(p.GetPageChanged(), 1);

    // The trench's length, then its height shown as the existing value.
    p.OnRadioRigole();
    p.OnRadioLaenge();
    EXPECT_EQ(p.GetTeil(), 1);
    EXPECT_DOUBLE_EQ(p.GetVorhanden(), s->fLaenge);
    const double laenge = p.GetErforderlich();
    ASSERT_GT(laenge, 0.0);
    p.OnAnpassen();
    // As shown, to the centimetre.
    EXPECT_NEAR(s->fLaenge, laenge, 0.005);
    // The length is made of whole parts, which give the bed their own width again.
    EXPECT_DOUBLE_EQ(bett->fBreite, CSorvan::fMuldenBreite);
    EXPECT_NEAR(bett->fLaenge, s->BettLaenge(s->iMitTeil), 1e-9);
    p.OnRadioTiefe();
    EXPECT_DOUBLE_EQ(p.GetVorhanden(), s->fTiefe);
    // Part and dimension are chosen apart.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(p.GetDlgItem(19562))->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(p.GetDlgItem(10075))->isChecked());
    EXPECT_EQ(Text(p, 19617), DDXZahlText(s->fTiefe, "%8.2lf"));

    // A required value of none leaves the part as it is.
    const double hoehe = s->fTiefe;
    p.SetDlgItemText(19618, CString("0"));
    p.OnAnpassen();
    EXPECT_DOUBLE_EQ(s->fTiefe, hoehe);
    Bildschirmfoto(p, "sorvan_dimensionierung");

    p.OnEStauGraf();
    p.OnEStauGraf2();
    EXPECT_EQ(p.grafiken, 2);
    EXPECT_TRUE(p.zweiKurven);

    // Within 1 % nothing is asked; beyond it for either part, No keeps the page.
    bett->fVolumenErf = bett->fSpeicherVolumen * 1.005;
    s->fVolumenErf = s->fSpeicherVolumen;
    EXPECT_EQ(p.CheckPage(), 1);
    bett->fVolumenErf = bett->fSpeicherVolumen * 1.05;
    ui.QueueMessageBoxAnswer(IDNO, "Volumen der Mulde weicht deutlich");
    EXPECT_EQ(p.CheckPage(), 0);
    s->fVolumenErf = s->fSpeicherVolumen * 0.98;
    ui.QueueMessageBoxAnswer(IDYES, "Volumen der Mulde weicht deutlich");
    ui.QueueMessageBoxAnswer(IDNO, "Volumen der Rigole weicht deutlich");
    EXPECT_EQ(p.CheckPage(), 0);
    ui.QueueMessageBoxAnswer(IDYES, "Volumen der Mulde");
    ui.QueueMessageBoxAnswer(IDYES, "Volumen der Rigole");
    EXPECT_EQ(p.CheckPage(), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // A design error goes to the warning dialog and the page stays usable.
    model.pBemessungsregen = nullptr;
    p.UpdatePage();
    EXPECT_FALSE(p.warnungen.empty());
    model.pBemessungsregen = regen;
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Sorvan, SheetHandsElementAndBedToThePagesAndHostSixShowsTheTargetTree)
{
    auto* zweiter = new CSorvan(&model, UxString("S2"));
    zweiter->Neu();
    Verknuepfe();
    {
        auto sheet = Sheet(130, "S1");
        auto* kopie = dynamic_cast<CSorvan*>(sheet->GetKopie(CPelvarPropertySheetBasis::Sorvan));
        ASSERT_NE(kopie, nullptr);
        ASSERT_EQ(sheet->GetPageCount(), 6);
        EXPECT_EQ(sheet->GetPage(2), &sheet->m_pageTiefbeetGeometrie);
        EXPECT_EQ(sheet->GetPage(3), &sheet->m_pageSorvanRigolenGeometrie);
        EXPECT_EQ(sheet->GetPage(5), &sheet->m_pageSorvanVordim);
        EXPECT_EQ(sheet->m_pageTiefbeetGeometrie.GetElement(), kopie);
        EXPECT_EQ(sheet->m_pageTiefbeetGeometrie.GetMulde(), kopie->GetMulde());
        EXPECT_EQ(sheet->m_pageSorvanRigolenGeometrie.GetElement(), kopie);
        EXPECT_EQ(sheet->m_pageSorvanVordim.GetMulde(), kopie->GetMulde());

        sheet->SetActivePage(2);
        CTiefbeetGeometriePage& bettSeite = sheet->m_pageTiefbeetGeometrie;
        Klicke(bettSeite, 19628, false);
        ui.QueueMessageBoxAnswer(IDYES, kFrage);
        bettSeite.OnSeiterechts();
        EXPECT_NEAR(kopie->GetMulde()->fLaenge, 2.0 + 1.7, 1e-12);
        EXPECT_NEAR(bett->fLaenge, 2.0 + 2 * 1.7, 1e-12);
        Bildschirmfoto(*sheet, "sorvan_sheet");
        EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
        EXPECT_EQ(s->bSRechts, 0);
        EXPECT_NEAR(s->GetMulde()->fLaenge, 3.7, 1e-12);
    }
    Host sechs(6);
    auto sheet = Sheet(130, "S1");
    // The water balance's pages, then the bed, the trench, the soil and the design.
    ASSERT_EQ(sheet->GetPageCount(), 8);
    EXPECT_EQ(sheet->GetPage(7), &sheet->m_pageSorvanVordim);
    EXPECT_EQ(sheet->GetPage(2), &sheet->m_pageZiel);
    sheet->SetActivePage(2);
    std::vector<std::string> ziele;
    for (QTreeWidgetItemIterator it(sheet->m_pageZiel.Baum()); *it; ++it)
        ziele.push_back(CString(FromQString((*it)->text(0))).str());
    EXPECT_NE(std::find(ziele.begin(), ziele.end(), "S2"), ziele.end());
    EXPECT_EQ(std::find(ziele.begin(), ziele.end(), "S1"), ziele.end());
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Sorvan, OnePressOfAdaptingGivesEitherPartTheSizeTheRunGivesIt)
{
    // In the water-balance program the bed's own top counts in its design.
    Host sechs(6);
    Vordim p;
    p.SetSystem(&model);
    p.SetObjekt(s);
    p.InitDialog();
    p.UpdatePage();
    ASSERT_EQ(p.GetTeil(), 0);
    const double gezeigt = p.GetErforderlich();
    ASSERT_GT(gezeigt, 0.0);
    p.OnAnpassen();
    const double bettLaenge = bett->fLaenge;
    EXPECT_NEAR(bettLaenge, gezeigt, 0.005) << "what the page showed as required is what it set";
    EXPECT_NEAR(p.GetErforderlich(), bettLaenge, 0.005);
    CTarveloObjekt::BemesseElement(s, 0, 0);
    EXPECT_NEAR(bett->fLaenge, bettLaenge, 0.005) << "page and run give the bed one size";
    const double rigole = s->fLaenge;

    // The trench typed shorter is made of whole parts; adapted with one press, the run's
    // length again.
    p.OnRadioRigole();
    p.SetDlgItemText(19618, CString("3.00"));
    p.OnAnpassen();
    EXPECT_EQ(s->iMitTeil, 0);
    EXPECT_DOUBLE_EQ(s->fLaenge, s->RigolenLaenge(0));
    EXPECT_DOUBLE_EQ(bett->fLaenge, s->BettLaenge(0));
    p.OnAnpassen();
    EXPECT_NEAR(s->fLaenge, rigole, 0.005);
    EXPECT_NEAR(bett->fLaenge, bettLaenge, 0.005);
    EXPECT_TRUE(ui.Failures().empty());
}

// The trial's element: the wizard's parts (one middle part, two rows, 10 blocks) under
// 3,000 m² of flat roof, adapted in length by the run and by "Anpassen". Whatever adapts it
// adapts whole parts: the counts its pages show make the lengths they show, and the lengths
// hold what the parts' designs ask for.
TEST_F(Sorvan, WhateverAdaptsItsLengthAdaptsWholePartsWhoseCountsMakeTheLengthsShown)
{
    Host sechs(6);
    Flaeche("Dach2", 0.28, "S1");
    Verknuepfe();
    ASSERT_EQ(s->iMitTeil, 1);
    ASSERT_EQ(s->iAnzahlModule, 10);
    const auto teileMachenLaengen = [&](const char* nach) {
        const int n = s->iMitTeil;
        EXPECT_NEAR(bett->fLaenge, s->BettLaenge(n), 1e-9) << nach;
        EXPECT_NEAR(s->fLaenge, s->RigolenLaenge(n), 1e-9) << nach;
        EXPECT_EQ(s->iAnzahlModule, s->BloeckeFuer(n)) << nach;
        // And the lengths hold what the designs ask for: one part fewer would not.
        try {
            s->Vordimensionierung();
        } catch (CFehler&) {
            // A hint on its network; the design stands.
        }
        EXPECT_EQ(s->IstZuKlein(), 0) << nach;
        EXPECT_TRUE(bett->fLaenge >= bett->WertAnpassen(0) - 0.005 && s->fLaenge >= s->WertAnpassen(0) - 0.005) << nach;
        EXPECT_TRUE(s->BettLaenge(n - 1) < bett->WertAnpassen(0) - 0.005 || s->RigolenLaenge(n - 1) < s->WertAnpassen(0) - 0.005)
            << nach;
        // The pages show the counts beside the lengths.
        CTiefbeetGeometriePage tb;
        tb.SetSystem(&model);
        tb.SetObjekt(s);
        tb.InitDialog();
        EXPECT_EQ(Text(tb, 19545), DDXZahlText(n, "%3d").Trim()) << nach;
        EXPECT_EQ(Text(tb, 19544), DDXZahlText(s->BettLaenge(n), "%7.2lf").Trim()) << nach;
        CSorvanRigolenGeometriePage rg;
        rg.SetSystem(&model);
        rg.SetObjekt(s);
        rg.InitDialog();
        EXPECT_EQ(Text(rg, 19594), DDXZahlText(s->BloeckeFuer(n), "%4d").Trim()) << nach;
        EXPECT_EQ(Text(rg, 19544), DDXZahlText(s->RigolenLaenge(n), "%7.2lf").Trim()) << nach;
    };

    // "Alle Elemente anpassen", "Länge".
    CTarveloObjekt::BemesseElement(s, 0, 0);
    EXPECT_GT(s->iMitTeil, 1);
    teileMachenLaengen("after the run");
    const int lauf = s->iMitTeil;

    // "Anpassen" on the design page, from the wizard's parts again, for either part: the page
    // shows the bed's or the trench's length of the count it then sets, the run's count.
    for (int teil : {0, 1}) {
        s->iMitTeil = 1;
        s->SetMuldenParameter();
        s->BerechneVolumenEtc();
        Vordim p;
        p.SetSystem(&model);
        p.SetObjekt(s);
        p.InitDialog();
        p.UpdatePage();
        if (teil == 1) p.OnRadioRigole();
        p.OnRadioLaenge();
        const double gezeigt = p.GetErforderlich();
        p.OnAnpassen();
        EXPECT_EQ(s->iMitTeil, lauf) << "part " << teil;
        EXPECT_NEAR(teil == 0 ? bett->fLaenge : s->fLaenge, gezeigt, 0.005) << "part " << teil;
        EXPECT_NEAR(p.GetVorhanden(), p.GetErforderlich(), 0.005) << "part " << teil;
        teileMachenLaengen(teil == 0 ? "after Anpassen of the bed" : "after Anpassen of the trench");
    }
    EXPECT_TRUE(ui.Failures().empty());
}
