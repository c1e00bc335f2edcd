// A facility's sheet in the water-balance program: its design pages follow the pages of its
// water balance, design with the areas the sheet connected before the model knows of them,
// show what a design on one page changed on the others, and the link page only shows the
// target that the target page sets.
#include "designdialogs/MRERigolenPages.h"
#include "designdialogs/MuldenPages.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "model/flow/Nirvana.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/ObjektListe.h"

#include "AnlagenTestModell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

using anlagen::Host;

class AnlagenBlatt : public anlagen::Modell {
protected:
    void SetUp() override
    {
        anlagen::Modell::SetUp();
        model.bPlanungshinweise = 0;
    }

    CMulde* Mulde(const char* name)
    {
        auto* m = new CMulde(&model, UxString(name));
        m->Neu();
        m->fLaenge = 12.0;
        m->fBreite = 3.0;
        m->fTiefe = 0.30;
        m->fUeberlaufhoehe = 0.25;
        m->fNeigung = 2.0;
        m->setKfWert(5e-5);
        m->setZiel(model.pNirvana);
        m->setNameZiel(model.pNirvana->getName());
        m->BerechneVolumenEtc();
        return m;
    }

    static bool Zeige(CPelvarPropertySheetBasis& sheet, CPropertyPage* seite)
    {
        const int i = sheet.GetPageIndex(seite);
        return i >= 0 && sheet.SetActivePage(i);
    }

    // The user clicks into the box or field of the shown sheet, types over its entry and
    // leaves it with Tab.
    static void Tippe(CPelvarPropertySheetBasis& sheet, CDialogWnd& seite, int id, const char* text)
    {
        QWidget* fenster = sheet.GetDialog();
        fenster->show();
        for (int i = 0; i < 20 && QApplication::activeWindow() != fenster; ++i) {
            fenster->activateWindow();
            QTest::qWait(20);
        }
        ASSERT_EQ(QApplication::activeWindow(), fenster);
        QWidget* box = seite.GetDlgItem(id);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box->hasFocus());
        if (auto* liste = qobject_cast<QComboBox*>(box)) liste->lineEdit()->selectAll();
        else if (auto* feld = qobject_cast<QLineEdit*>(box)) feld->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    Host host{6};
};

} // namespace

TEST_F(AnlagenBlatt, TheDesignPageDesignsWithTheAreasTheSheetConnectedAndTheModelTakesThemOnApply)
{
    CMulde* mulde = Mulde("M1");
    CMRFlaeche* dach = Flaeche("Dach1", 0.05, "Auslass");
    dach->setNameZiel(model.pNirvana->getName());
    Verknuepfe();
    auto sheet = Sheet(128, "M1");
    auto* kopie = dynamic_cast<CMulde*>(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden));
    ASSERT_NE(kopie, nullptr);

    // The roof connected on the areas page, not applied.
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageAngeFlaechen));
    EXPECT_EQ(sheet->m_pageAngeFlaechen.Verbinde(dach), 1);
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageMuldenVordim));
    EXPECT_NEAR(kopie->getFlaecheRed(), dach->getFlaecheRed(), 1e-12) << "the copy designs with the roof";
    EXPECT_GT(dach->getFlaecheRed(), 0.0);
    const double volumen = kopie->fVolumenErf;
    EXPECT_GT(volumen, 0.0);
    // The model keeps its links until Apply.
    EXPECT_EQ(dach->getNameZiel(), model.pNirvana->getName());
    EXPECT_FALSE(mulde->IstVorgaenger(dach));
    EXPECT_DOUBLE_EQ(mulde->getFlaecheRed(), 0.0);

    // The depth adapted on the design page stands on the geometry page at once. (The depth
    // leaves the swale's top, which drains into it, as it was.)
    sheet->m_pageMuldenVordim.WertAnpassen(2);
    sheet->m_pageMuldenVordim.OnAnpassen();
    const double tiefe = kopie->fTiefe;
    EXPECT_NE(tiefe, 0.30);
    EXPECT_DOUBLE_EQ(kopie->fLaenge, 12.0);
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageMuldenGeometrie));
    EXPECT_EQ(anlagen::Text(sheet->m_pageMuldenGeometrie, 19585), CString(platform::FormatDouble("%.2f", tiefe).c_str()));

    // Applied: the roof drains to the swale, which holds the page's design; designed again on
    // the model's links, it asks for the same volume.
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(dach->getNameZiel(), UxString("M1"));
    EXPECT_DOUBLE_EQ(mulde->fTiefe, tiefe);
    const double erforderlich = mulde->fVolumenErf;
    Verknuepfe();
    mulde->Vordimensionierung();
    EXPECT_NEAR(mulde->fVolumenErf, erforderlich, 1e-9);
    EXPECT_EQ(mulde->IstZuKlein(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(AnlagenBlatt, ADesignOnTheSheetLeavesTheModelsLinksAsTheyWere)
{
    CMulde* mulde = Mulde("M1");
    CMulde* zweite = Mulde("M2");
    CMRFlaeche* dach = Flaeche("Dach1", 0.2, "M2");
    CMRFlaeche* hof = Flaeche("Hof", 0.05, "M1");
    Verknuepfe();
    const double vorher = zweite->getFlaecheRed();
    ASSERT_GT(vorher, 0.0);
    auto sheet = Sheet(128, "M1");
    auto* kopie = dynamic_cast<CMulde*>(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden));
    ASSERT_NE(kopie, nullptr);
    // The roof moved from M2 to this swale and the yard sent to the outlet, on the page only.
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageAngeFlaechen));
    ui.QueueMessageBoxAnswer(IDYES, "");
    EXPECT_EQ(sheet->m_pageAngeFlaechen.Verbinde(dach), 1);
    EXPECT_EQ(sheet->m_pageAngeFlaechen.GetObjekt(), kopie);
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageMuldenVordim));
    EXPECT_NEAR(kopie->getFlaecheRed(), dach->getFlaecheRed() + hof->getFlaecheRed(), 1e-12);
    EXPECT_EQ(dach->getNameZiel(), UxString("M2"));
    EXPECT_EQ(hof->getNameZiel(), UxString("M1"));
    EXPECT_DOUBLE_EQ(zweite->getFlaecheRed(), vorher);
    EXPECT_TRUE(zweite->IstVorgaenger(dach));
    EXPECT_TRUE(mulde->IstVorgaenger(hof));
    EXPECT_FALSE(mulde->IstVorgaenger(dach));
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(AnlagenBlatt, TheLinkPageShowsTheTargetTheTargetPageSetsAndSetsNone)
{
    auto* rigole = new CRigole(&model, UxString("R1"));
    rigole->Neu();
    auto* zweite = new CRigole(&model, UxString("R2"));
    zweite->Neu();
    Verknuepfe();
    auto sheet = Sheet(129, "R1");
    auto* kopie = dynamic_cast<CRigole*>(sheet->GetKopie(CPelvarPropertySheetBasis::Rigole));
    ASSERT_NE(kopie, nullptr);
    kopie->setNameNachSicker(UxString("R2"));
    CMREZielPage& link = sheet->m_pageMREZiel;
    ASSERT_TRUE(Zeige(*sheet, &link));
    EXPECT_EQ(anlagen::Text(link, 10059), CString("R2"));
    EXPECT_FALSE(link.Baum()->isEnabled());
    const UxString drossel = kopie->getNameZielDrossel();
    // A selection that reached the tree anyway changes nothing.
    link.Baum()->setEnabled(true);
    const auto treffer = link.Baum()->findItems(QStringLiteral("R2"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(treffer.isEmpty());
    link.Baum()->setCurrentItem(treffer.first());
    EXPECT_EQ(kopie->getNameZielDrossel(), drossel);
    EXPECT_EQ(kopie->getNameZiel(), UxString("R2"));
    EXPECT_EQ(link.GetPageChanged(), 0);
    anlagen::Bildschirmfoto(link, "host6_rigole_verknuepfung");
}

TEST_F(AnlagenBlatt, ASizeAdaptedOnTheDesignPageStandsOnTheGeometryPagesShownAfter)
{
    auto* mr = new CMuldenRigolenElement(&model, UxString("MR1"));
    mr->Neu();
    Flaeche("Dach1", 0.02, "MR1");
    Verknuepfe();
    auto sheet = Sheet(131, "MR1");
    auto* kopie = dynamic_cast<CMuldenRigolenElement*>(sheet->GetKopie(CPelvarPropertySheetBasis::MuldenRigolenElement));
    ASSERT_NE(kopie, nullptr);
    auto klicke = [](CDialogWnd& seite, int id) { qobject_cast<QAbstractButton*>(seite.GetDlgItem(id))->click(); };
    // Both geometry pages seen first, so that their fields hold the old sizes.
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageRigolenGeometrie));
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageMuldenGeometrie));
    const CString alt = CString(sheet->m_pageRigolenGeometrie.GetDlgItemText(19544)).Trim();
    ASSERT_NE(alt, CString("31.00"));

    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageMREVordim));
    CMREVordimPage& vordim = sheet->m_pageMREVordim;
    klicke(vordim, 19562);  // "Rigole"
    klicke(vordim, 10074);  // "Länge"
    vordim.SetDlgItemText(19618, CString("31.004"));
    klicke(vordim, 19504);  // "Anpassen"
    ASSERT_DOUBLE_EQ(kopie->fLaenge, 31.004);
    klicke(vordim, 19561);  // "Mulde"
    vordim.SetDlgItemText(19618, CString("17.00"));
    klicke(vordim, 19504);
    ASSERT_DOUBLE_EQ(kopie->GetMulde()->fLaenge, 17.0);

    // The design page asks on leaving whether the volumes may differ from the design's.
    while (ui.PendingAnswers() < 2) ui.QueueMessageBoxAnswer(IDYES, "weicht deutlich");
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageRigolenGeometrie));
    // Shown to the centimetre, kept as it is.
    EXPECT_DOUBLE_EQ(kopie->fLaenge, 31.004);
    EXPECT_EQ(CString(sheet->m_pageRigolenGeometrie.GetDlgItemText(19544)).Trim(), CString("31.00"));
    ASSERT_TRUE(Zeige(*sheet, &sheet->m_pageMuldenGeometrie));
    EXPECT_DOUBLE_EQ(kopie->GetMulde()->fLaenge, 17.0);
    EXPECT_EQ(CString(sheet->m_pageMuldenGeometrie.GetDlgItemText(19544)).Trim(), CString("17.00"));
    // Leaving a page takes its focused field as it shows it.
    EXPECT_NEAR(kopie->fLaenge, 31.0, 0.005);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(AnlagenBlatt, ADiameterTypedIntoItsListIsCheckedAndTakenWhenTheUserLeavesTheBox)
{
    auto* rigole = new CRigole(&model, UxString("R1"));
    rigole->Neu();
    auto* schacht = new CSchachtVersickerung(&model, UxString("S1"));
    schacht->Neu();
    Verknuepfe();

    // The trench's pipe: a DN of the user's own sets the diameters that follow from it and
    // leaves them editable; one beyond the largest pipe is refused.
    auto sheet = Sheet(129, "R1");
    auto* kopie = dynamic_cast<CRigoleBasis*>(sheet->GetKopie(CPelvarPropertySheetBasis::Rigole));
    ASSERT_NE(kopie, nullptr);
    CRigolenDrosselPage& rohr = sheet->m_pageRigolenDrossel;
    ASSERT_TRUE(Zeige(*sheet, &rohr));
    struct Fall {
        int box;
        const char* eingabe;
        const char* meldung;
        int dn;
        double innen, schacht;
    };
    const double schachtVorher = kopie->fSchachtDurchmesser;
    const Fall faelle[] = {{19518, "450", nullptr, 450, 0.45, schachtVorher},
                           {19518, "5000", "zu gro", 450, 0.45, schachtVorher},
                           {19520, "6000", "zu gro", 450, 0.45, schachtVorher},
                           {19520, "600", nullptr, 450, 0.45, 0.6}};
    for (const Fall& f : faelle) {
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        Tippe(*sheet, rohr, f.box, f.eingabe);
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.eingabe;
        EXPECT_EQ(kopie->iDN, f.dn) << f.eingabe;
        EXPECT_DOUBLE_EQ(kopie->fDNInnen, f.innen) << f.eingabe;
        EXPECT_DOUBLE_EQ(kopie->fSchachtDurchmesser, f.schacht) << f.eingabe;
        EXPECT_FALSE(anlagen::NurLesen(rohr, 19524)) << f.eingabe;
        EXPECT_EQ(anlagen::Text(rohr, 19524), CString("450")) << f.eingabe;
    }
    // The distribution shafts' effective height takes 1 to 2.5 m only.
    ui.QueueMessageBoxAnswer(IDOK, "zu klein");
    Tippe(*sheet, rohr, 19570, "0.8");
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_DOUBLE_EQ(kopie->fSchachtHoehe, 1.0);
    Tippe(*sheet, rohr, 19570, "2.4");
    EXPECT_DOUBLE_EQ(kopie->fSchachtHoehe, 2.4);
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_DOUBLE_EQ(rigole->fSchachtHoehe, 2.4);
    EXPECT_EQ(rigole->iDN, 450);
    EXPECT_DOUBLE_EQ(rigole->fDNInnen, 0.45);
    EXPECT_DOUBLE_EQ(rigole->fSchachtDurchmesser, 0.6);
    sheet.reset();

    // The shaft: a typed DN of 900 gives 0.90 m inside, 1.08 m outside, editable, and the
    // model has it after Apply.
    auto blatt = Sheet(136, "S1");
    CSVDatenPage& daten = blatt->m_pageSVDaten;
    ASSERT_TRUE(Zeige(*blatt, &daten));
    Tippe(*blatt, daten, 19518, "900");
    EXPECT_EQ(anlagen::Text(daten, 19524), CString("900"));
    EXPECT_EQ(anlagen::Text(daten, 19523), CString("1080"));
    EXPECT_FALSE(anlagen::NurLesen(daten, 19524));
    EXPECT_EQ(blatt->OnApplyBtnClicked(), 1);
    EXPECT_DOUBLE_EQ(schacht->fDInnen, 0.9);
    EXPECT_DOUBLE_EQ(schacht->fDAussen, 1.08);
    blatt.reset();
    // Opened again, the shaft's own DN leaves its diameters to be typed.
    blatt = Sheet(136, "S1");
    ASSERT_TRUE(Zeige(*blatt, &blatt->m_pageSVDaten));
    EXPECT_FALSE(anlagen::NurLesen(blatt->m_pageSVDaten, 19524));
    EXPECT_FALSE(anlagen::NurLesen(blatt->m_pageSVDaten, 19523));
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(AnlagenBlatt, TheJointShareOfAreaInfiltrationIsTakenWithoutAQuestion)
{
    auto* fv = new CFlaechenVersickerung(&model, UxString("FV1"));
    fv->Neu();
    Verknuepfe();
    auto sheet = Sheet(135, "FV1");
    auto* kopie = dynamic_cast<CFlaechenVersickerung*>(sheet->GetKopie(CPelvarPropertySheetBasis::FV));
    ASSERT_NE(kopie, nullptr);
    CFVSickerPage& seite = sheet->m_pageFVSicker;
    ASSERT_TRUE(Zeige(*sheet, &seite));
    for (const char* anteil : {"60", "0.5", "100"}) {
        Tippe(*sheet, seite, 19533, anteil);
        EXPECT_DOUBLE_EQ(kopie->fFugenanteil, std::atof(anteil)) << anteil;
    }
    // No share of the area beyond all of it.
    ui.QueueMessageBoxAnswer(IDOK, "zu gro");
    Tippe(*sheet, seite, 19533, "150");
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_DOUBLE_EQ(kopie->fFugenanteil, 100.0);
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_DOUBLE_EQ(fv->fFugenanteil, 100.0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(AnlagenBlatt, AValueTheDesignCannotUseIsRefusedWhereItIsTypedAndTheFieldShowsTheValueKept)
{
    // A facility of each kind with a roof draining into it, so that its design pages design.
    Mulde("M1");
    auto* rigole = new CRigole(&model, UxString("R1"));
    rigole->Neu();
    rigole->setKfWert(5e-5);
    (new CMuldenRigolenElement(&model, UxString("MR1")))->Neu();
    (new CSorvan(&model, UxString("SO1")))->Neu();
    auto* fv = new CFlaechenVersickerung(&model, UxString("FV1"));
    fv->Neu();
    fv->setKfWert(1e-3);
    fv->iTypAnzeige = 0;
    auto* schacht = new CSchachtVersickerung(&model, UxString("S1"));
    schacht->Neu();
    schacht->setKfWert(5e-5);
    // A DN of the user's own: the diameters are typed.
    schacht->iDNSchacht = 900;
    schacht->setDurchmesser(900);
    for (const char* ziel : {"M1", "R1", "MR1", "SO1", "FV1", "S1"})
        Flaeche((std::string("Dach_") + ziel).c_str(), 0.02, ziel);
    Verknuepfe();

    // A design's warning would wait for the user: closed, and counted as a fault.
    int warnungen = 0;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++warnungen;
            d->reject();
        }
    });
    wache.start(50);

    using Blatt = CPelvarPropertySheetBasis;
    struct Fall {
        int code;
        const char* name;
        CMyPropertyPage& (*seite)(Blatt&);
        int id;
        const char* eingabe;
        double (*wert)(Blatt&);
        // NAN: refused; otherwise the value taken (a 0 whose meaning the design knows, or a
        // value in range).
        double genommen;
    };
    const double weg = NAN;
#define SEITE(m) [](Blatt& b) -> CMyPropertyPage& { return b.m; }
#define WERT(T, art, ausdruck)                                                                                         \
    [](Blatt& b) {                                                                                                     \
        auto* e = dynamic_cast<T*>(b.GetKopie(Blatt::art));                                                           \
        return e ? (ausdruck) : -1.0;                                                                                  \
    }
    const Fall faelle[] = {
        // The swale: n, fz, width, depth, kf.
        {128, "M1", SEITE(m_pageMuldenVordim), 19548, "0", WERT(CMulde, Mulden, e->fNBem), weg},
        {128, "M1", SEITE(m_pageMuldenVordim), 19534, "0", WERT(CMulde, Mulden, e->fFZ), weg},
        {128, "M1", SEITE(m_pageMuldenGeometrie), 19510, "0", WERT(CMulde, Mulden, e->fBreite), weg},
        {128, "M1", SEITE(m_pageMuldenGeometrie), 19585, "0", WERT(CMulde, Mulden, e->fTiefe), weg},
        {128, "M1", SEITE(m_pageSicker), 19540, "0", WERT(CMulde, Mulden, e->getKfWert()), weg},
        {128, "M1", SEITE(m_pageSicker), 19540, "-1E-05", WERT(CMulde, Mulden, e->getKfWert()), weg},
        // The trench: n, fz, width, height, kf; its length may be 0 (the design finds it).
        {129, "R1", SEITE(m_pageRigolenVordim), 19548, "0", WERT(CRigoleBasis, Rigole, e->fNBem), weg},
        {129, "R1", SEITE(m_pageRigolenVordim), 19534, "0", WERT(CRigoleBasis, Rigole, e->fFZ), weg},
        {129, "R1", SEITE(m_pageRigolenGeometrie), 19510, "0", WERT(CRigoleBasis, Rigole, e->fBreite), weg},
        {129, "R1", SEITE(m_pageRigolenGeometrie), 19585, "0", WERT(CRigoleBasis, Rigole, e->fTiefe), weg},
        {129, "R1", SEITE(m_pageSicker), 19540, "0", WERT(CRigoleBasis, Rigole, e->getKfWert()), weg},
        {129, "R1", SEITE(m_pageRigolenVordim), 19548, "0,5", WERT(CRigoleBasis, Rigole, e->fNBem), 0.5},
        {129, "R1", SEITE(m_pageRigolenGeometrie), 19544, "0", WERT(CRigoleBasis, Rigole, e->fLaenge), 0.0},
        // The swale-trench element: both n, fz, both kf.
        {131, "MR1", SEITE(m_pageMREVordim), 19549, "0", WERT(CMRBasisElement, MuldenRigolenElement, e->GetMulde()->fNBem), weg},
        {131, "MR1", SEITE(m_pageMREVordim), 19550, "0", WERT(CMRBasisElement, MuldenRigolenElement, e->fNBem), weg},
        {131, "MR1", SEITE(m_pageMREVordim), 19534, "0", WERT(CMRBasisElement, MuldenRigolenElement, e->fFZ), weg},
        {131, "MR1", SEITE(m_pageMRESicker), 19541, "0", WERT(CMRBasisElement, MuldenRigolenElement, e->GetMulde()->getKfWert()), weg},
        {131, "MR1", SEITE(m_pageMRESicker), 19542, "0", WERT(CMRBasisElement, MuldenRigolenElement, e->getKfWert()), weg},
        {131, "MR1", SEITE(m_pageMRESicker), 19542, "2,0E-05", WERT(CMRBasisElement, MuldenRigolenElement, e->getKfWert()), 2e-5},
        // The Sorvan element: both n, fz, the bed's and the trench's width and depth.
        {130, "SO1", SEITE(m_pageSorvanVordim), 19549, "0", WERT(CMRBasisElement, Sorvan, e->GetMulde()->fNBem), weg},
        {130, "SO1", SEITE(m_pageSorvanVordim), 19550, "0", WERT(CMRBasisElement, Sorvan, e->fNBem), weg},
        {130, "SO1", SEITE(m_pageSorvanVordim), 19534, "0", WERT(CMRBasisElement, Sorvan, e->fFZ), weg},
        {130, "SO1", SEITE(m_pageTiefbeetGeometrie), 19510, "0", WERT(CMRBasisElement, Sorvan, e->GetMulde()->fBreite), weg},
        {130, "SO1", SEITE(m_pageTiefbeetGeometrie), 19585, "0", WERT(CMRBasisElement, Sorvan, e->GetMulde()->fTiefe), weg},
        {130, "SO1", SEITE(m_pageSorvanRigolenGeometrie), 19510, "0", WERT(CMRBasisElement, Sorvan, e->fBreite), weg},
        {130, "SO1", SEITE(m_pageSorvanRigolenGeometrie), 19585, "0", WERT(CMRBasisElement, Sorvan, e->fTiefe), weg},
        // The area infiltration: its own area, kf, joints, n and the rain's duration.
        {135, "FV1", SEITE(m_pageFVDaten), 19532, "0", WERT(CFlaechenVersickerung, FV, e->fBeckenFlaeche), weg},
        {135, "FV1", SEITE(m_pageFVSicker), 19540, "0", WERT(CFlaechenVersickerung, FV, e->getKfWert()), weg},
        {135, "FV1", SEITE(m_pageFVSicker), 19533, "0", WERT(CFlaechenVersickerung, FV, e->fFugenanteil), weg},
        {135, "FV1", SEITE(m_pageFVVordim), 19548, "0", WERT(CFlaechenVersickerung, FV, e->fNBem), weg},
        {135, "FV1", SEITE(m_pageFVVordim), 19587, "0", WERT(CFlaechenVersickerung, FV, e->fDauerMass), weg},
        {135, "FV1", SEITE(m_pageFVDaten), 19532, "220", WERT(CFlaechenVersickerung, FV, e->fBeckenFlaeche), 0.022},
        // The shaft: its DN and diameters, n, fz, kf; its storage height may be 0 (the design
        // finds it).
        {136, "S1", SEITE(m_pageSVDaten), 19518, "0", WERT(CSchachtVersickerung, SV, e->fDInnen), weg},
        {136, "S1", SEITE(m_pageSVDaten), 19524, "0", WERT(CSchachtVersickerung, SV, e->fDInnen), weg},
        {136, "S1", SEITE(m_pageSVDaten), 19523, "0", WERT(CSchachtVersickerung, SV, e->fDAussen), weg},
        {136, "S1", SEITE(m_pageSVVordim), 19548, "0", WERT(CSchachtVersickerung, SV, e->fNBem), weg},
        {136, "S1", SEITE(m_pageSVVordim), 19534, "0", WERT(CSchachtVersickerung, SV, e->fFZ), weg},
        {136, "S1", SEITE(m_pageSicker), 19540, "0", WERT(CSchachtVersickerung, SV, e->getKfWert()), weg},
        {136, "S1", SEITE(m_pageSVDaten), 19585, "0", WERT(CSchachtVersickerung, SV, e->fTiefe), 0.0},
    };
#undef SEITE
#undef WERT
    for (const Fall& f : faelle) {
        const std::string fall = std::string(f.name) + " " + std::to_string(f.id) + " \"" + f.eingabe + "\"";
        auto sheet = Sheet(f.code, f.name);
        CMyPropertyPage& seite = f.seite(*sheet);
        ASSERT_TRUE(Zeige(*sheet, &seite)) << fall;
        const double vorher = f.wert(*sheet);
        const CString textVorher = anlagen::Text(seite, f.id);
        const bool abgelehnt = std::isnan(f.genommen);
        if (abgelehnt) ui.QueueMessageBoxAnswer(IDOK, "zu klein");
        Tippe(*sheet, seite, f.id, f.eingabe);
        EXPECT_EQ(ui.PendingAnswers(), 0) << fall << (abgelehnt ? ": refused with a message" : ": taken without one");
        if (abgelehnt) {
            EXPECT_DOUBLE_EQ(f.wert(*sheet), vorher) << fall << ": the value kept";
            EXPECT_EQ(anlagen::Text(seite, f.id), textVorher) << fall << ": and shown";
            // Two of them as the user sees them after the message.
            if (f.code == 129 && f.id == 19548) anlagen::Bildschirmfoto(seite, "rigole_n_abgelehnt");
            if (f.code == 135 && f.id == 19532) anlagen::Bildschirmfoto(seite, "fv_flaeche_abgelehnt");
        } else {
            EXPECT_NEAR(f.wert(*sheet), f.genommen, 1e-12) << fall;
        }
        ASSERT_EQ(ui.PendingAnswers(), 0) << fall;
    }
    EXPECT_EQ(warnungen, 0);
    EXPECT_TRUE(ui.Failures().empty());
}
