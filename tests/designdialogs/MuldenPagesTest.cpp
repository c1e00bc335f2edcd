// The swale's geometry and design pages: the field limits, the overflow height that follows
// the depth, adapting a dimension, the colours at the tolerance and the design chart.
#include "designdialogs/MuldenPages.h"
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "designdialogs/VordimAnzeige.h"

#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/GraphView.h"

#include <QDir>
#include <QImage>

#include "AnlagenTestModell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

using anlagen::Dezimal;
using anlagen::Host;


std::string Text(CDialogWnd& seite, int id) { return std::string(CString(seite.GetDlgItemText(id)).Trim()); }

class VordimSeite : public CMuldenVordimPage {
public:
    std::function<void(CStatistikGrafikDialog&)> grafik;
    int grafiken = 0;

protected:
    int ZeigeGrafik(CStatistikGrafikDialog& d) override
    {
        ++grafiken;
        if (grafik) grafik(d);
        return IDOK;
    }
};

class Mulden : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.pBemessungsregen = new CBemessungsregen(&model, UxString("Regen"));
        mulde = new CMulde(&model, UxString("M1"));
        mulde->fLaenge = 12.0;
        mulde->fBreite = 3.0;
        mulde->fTiefe = 0.30;
        mulde->fUeberlaufhoehe = 0.25;
        mulde->fNeigung = 2.0;
        mulde->fNBem = 0.2;
        mulde->fFZ = 1.2;
        mulde->setKfWert(5e-5);
        mulde->setFlaecheRed(0.05);
        mulde->BerechneVolumenEtc();
    }

    Host host{6};
    Dezimal dezimal;
    ScopedFakeUi ui;
    CTarveloObjekt model;
    CMulde* mulde = nullptr;
};

} // namespace

TEST_F(Mulden, FieldLimitsRefuseOutsideTheRangeAndAskOutsideTheUsualOne)
{
    CMuldenGeometriePage g;
    g.SetObjekt(mulde);
    g.InitDialog();
    VordimSeite v;
    v.SetObjekt(mulde);
    v.InitDialog();
    struct Fall {
        CDialogWnd* seite;
        int id;
        std::function<void()> pruefe;
        double* feld;
        const char* zuGross;   // above the maximum
        const char* unueblich; // inside the range, outside the usual one
        const char* ueblich;   // taken without a question
        double erwartet;       // the field after the usual entry
    };
    const Fall faelle[] = {
        {&g, 19544, [&] { g.OnKillfocusLaenge(); }, &mulde->fLaenge, "10000", "0.5", "15", 15.0},
        {&g, 19510, [&] { g.OnKillfocusBreite(); }, &mulde->fBreite, "10000", "1000", "4", 4.0},
        {&g, 19554, [&] { g.OnKillfocusNeigung(); }, &mulde->fNeigung, "10000", "25", "3", 3.0},
        {&g, 19585, [&] { g.OnKillfocusTiefe(); }, &mulde->fTiefe, "10000", "0.05", "0.35", 0.35},
        {&v, 19548, [&] { v.OnKillfocusN(); }, &mulde->fNBem, "10000", "20", "0.5", 0.5},
        {&v, 19534, [&] { v.OnKillfocusFz(); }, &mulde->fFZ, "10000", "1.5", "1.1", 1.1},
    };
    for (const Fall& f : faelle) {
        const double alt = *f.feld;
        f.seite->SetDlgItemText(f.id, CString(f.zuGross));
        ui.QueueMessageBoxAnswer(IDOK, "zu gro");
        f.pruefe();
        EXPECT_DOUBLE_EQ(*f.feld, alt) << f.id;
        f.seite->SetDlgItemText(f.id, CString(f.unueblich));
        ui.QueueMessageBoxAnswer(IDCANCEL, "im allgemeinen üblich");
        f.pruefe();
        EXPECT_DOUBLE_EQ(*f.feld, alt) << f.id << " refused on Cancel";
        f.seite->SetDlgItemText(f.id, CString(f.ueblich));
        f.pruefe();
        EXPECT_DOUBLE_EQ(*f.feld, f.erwartet) << f.id;
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.id;
    }
    // As/Ared in percent: 1000 is too large, 12.5 is stored as a ratio at the next transfer.
    const double ratio = mulde->fAsAred;
    v.SetDlgItemText(19507, CString("1000"));
    ui.QueueMessageBoxAnswer(IDOK, "zu gro");
    v.OnKillfocusAsared();
    EXPECT_DOUBLE_EQ(mulde->fAsAred, ratio);
    v.SetDlgItemText(19507, CString("12.5"));
    v.OnKillfocusAsared();
    v.UpdateData(true);
    EXPECT_DOUBLE_EQ(mulde->fAsAred, 0.125);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(Mulden, GeometryRecomputesAndTheOverflowHeightFollowsTheDepth)
{
    CMuldenGeometriePage g;
    g.SetObjekt(mulde);
    g.InitDialog();
    EXPECT_EQ(Text(g, 10058), "M1");
    EXPECT_EQ(Text(g, 19574), "10.80") << "12 m less twice 0.30 m x 2";
    g.SetDlgItemText(19585, CString("0.40"));
    g.OnKillfocusTiefe();
    EXPECT_DOUBLE_EQ(mulde->fTiefe, 0.40);
    EXPECT_NEAR(mulde->fUeberlaufhoehe, 0.35, 1e-12);
    EXPECT_EQ(Text(g, 19574), "10.40");
    EXPECT_EQ(Text(g, 19532), "36.00");
    // The same depth again moves nothing.
    g.OnKillfocusTiefe();
    EXPECT_NEAR(mulde->fUeberlaufhoehe, 0.35, 1e-12);
    anlagen::Bildschirmfoto(g, "mulden_geometrie");

    // The swale of a swale-trench element: the element's name, and its results go on a change.
    CMuldenRigolenElement mr(&model, UxString("MR1"));
    CMuldenGeometriePage teil;
    teil.SetObjekt(&mr);
    EXPECT_EQ(teil.GetObjekt(), mr.GetMulde());
    teil.InitDialog();
    EXPECT_EQ(Text(teil, 10058), "MR1");
    mr.fVolumenErf = 5.0;
    teil.DataChanged();
    EXPECT_EQ(teil.GetPageChanged(), 1);
}

TEST_F(Mulden, AdaptingWritesTheRequiredValueTurnsGreenAndSkipsNoneFound)
{
    VordimSeite v;
    v.SetObjekt(mulde);
    v.InitDialog();
    v.UpdatePage();
    ASSERT_GT(mulde->fVolumenErf, 0.0);
    EXPECT_EQ(v.GetDimension(), 0);
    EXPECT_DOUBLE_EQ(v.GetVorhanden(), 12.0);
    ASSERT_GT(v.GetErforderlich(), 0.0);
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(mulde->fLaenge, v.GetVorhanden());
    EXPECT_EQ(v.m_editVorhWert.textColor(), vordim::kGruen);
    EXPECT_EQ(v.m_editErfWert.textColor(), vordim::kBlau);
    EXPECT_EQ(v.GetPageChanged(), 1);
    // The swale's own top counts in its design: the page's length is the one the run keeps.
    const double laenge = mulde->fLaenge;
    CTarveloObjekt::BemesseElement(mulde, 0, 0);
    EXPECT_NEAR(mulde->fLaenge, laenge, 0.005) << "the page and the run give one design";

    // The depth as typed: the overflow height moves with it.
    v.WertAnpassen(2);
    EXPECT_EQ(v.GetDimension(), 2);
    const double freibord = mulde->fTiefe - mulde->fUeberlaufhoehe;
    v.SetDlgItemText(19618, CString("0.42"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(mulde->fTiefe, 0.42);
    EXPECT_NEAR(mulde->fTiefe - mulde->fUeberlaufhoehe, freibord, 1e-12);
    EXPECT_EQ(Text(v, 19617), "0.42");

    // A required value of 0 (none found) leaves the dimension.
    v.SetDlgItemText(19618, CString("0"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(mulde->fTiefe, 0.42);
    anlagen::Bildschirmfoto(v, "mulden_vordim");
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Mulden, ExistingVolumeGreenBelowTheToleranceRedAbove)
{
    VordimSeite v;
    v.SetObjekt(mulde);
    v.InitDialog();
    mulde->fSpeicherVolumen = 10.0;
    for (auto [erf, farbe] : {std::pair{10.01, vordim::kGruen}, std::pair{10.03, vordim::kRot}}) {
        mulde->fVolumenErf = erf;
        v.SetColor();
        EXPECT_EQ(v.m_editVorhVolumen.textColor(), farbe) << erf;
        EXPECT_EQ(v.m_editVorhVolumen.bkColor(), vordim::kGrau);
        EXPECT_EQ(v.m_editErfVolumen.textColor(), vordim::kBlau);
    }
}

TEST_F(Mulden, NewFrequencyDesignsAgainTheSameFactorDoesNot)
{
    VordimSeite v;
    v.SetObjekt(mulde);
    v.InitDialog();
    v.UpdatePage();
    const double erf = mulde->fVolumenErf;
    v.SetDlgItemText(19548, CString("0.1"));
    v.OnKillfocusN();
    EXPECT_GT(mulde->fVolumenErf, erf) << "a rarer overflow needs more storage";
    // The factor unchanged: no new design, so a marker in the results stays.
    mulde->fDauerMass = 999.0;
    v.SetDlgItemText(19534, CString("1.20"));
    v.OnKillfocusFz();
    EXPECT_DOUBLE_EQ(mulde->fDauerMass, 999.0);
    // An input change clears the design results.
    v.DataChanged();
    EXPECT_NE(mulde->fDauerMass, 999.0);
}

TEST_F(Mulden, DesignChartShowsStorageAndIntensityOverTheDuration)
{
    VordimSeite v;
    v.SetObjekt(mulde);
    v.InitDialog();
    v.UpdatePage();
    int kurven = 0;
    double x0 = -1, x1 = 0, y0 = -1, y1 = 0;
    std::string titel;
    v.grafik = [&](CStatistikGrafikDialog& d) {
        d.InitDialog();
        CGraphView* g = d.GetView();
        kurven = g->GetGraphCount();
        g->GetWorld(x0, x1, y0, y1);
        titel = std::string(d.GetWindowText());
        anlagen::Bildschirmfoto(d, "mulden_grafik");
    };
    v.OnEStauGraf();
    EXPECT_EQ(v.grafiken, 1);
    EXPECT_EQ(kurven, 2);
    EXPECT_EQ(titel, "Einstauverhalten");
    EXPECT_DOUBLE_EQ(x0, 0.0);
    EXPECT_GT(x1, 100.0);
    EXPECT_GT(y1, 0.0);
}

// A new swale under a 0.06 ha roof (runoff coefficient 0.85: 0.051 ha reduced), with a
// Reinhold rain of r15,1 = 120 and n = 20, needs 1.48 m³: the depth search steps below the
// bottom from the preset 0.3 m and comes back to 0.09 m; designed again at that depth, less.
TEST_F(Mulden, TheDepthOfASwaleThatNeedsFarLessThanItsPresetHoldsIsOffered)
{
    model.pBemessungsregen->SetRegenTyp(BR_REINHOLD);
    model.pBemessungsregen->SetRegenspende(UxString("Testort"), 120.0);
    auto* neu = new CMulde(&model, UxString("M2"));
    neu->Neu();
    neu->fNBem = 20.0;
    neu->setFlaecheRed(0.051);
    neu->BerechneVolumenEtc();
    VordimSeite v;
    v.SetObjekt(neu);
    v.InitDialog();
    v.UpdatePage();
    EXPECT_EQ(Text(v, 19605), "1.48");
    EXPECT_NEAR(neu->WertAnpassen(2), 0.09, 1e-9);
    v.WertAnpassen(2);
    EXPECT_EQ(Text(v, 19617), "0.30");
    // The page offers what "Anpassen" sets: the shallower swale designed again at its depth.
    const std::string angeboten = Text(v, 19618);
    EXPECT_GT(v.GetErforderlich(), 0.0);
    EXPECT_LT(v.GetErforderlich(), 0.09);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty()) << "no message where the depth is found";
    anlagen::Bildschirmfoto(v, "mulden_vordim_tiefe");
    v.OnAnpassen();
    EXPECT_EQ(Text(v, 19617), angeboten);
    EXPECT_EQ(Text(v, 19618), angeboten);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Mulden, InASheetThePagesEditTheWorkingCopyOnly)
{
    Host andere(1);
    CFakeWnd fenster;
    auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
    sheet->Create(&fenster);
    sheet->Fuelle(&model, 128, UxString("M1"));
    auto* kopie = dynamic_cast<CMulde*>(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden));
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(sheet->m_pageMuldenGeometrie.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageMuldenVordim.GetObjekt(), kopie);
    const int vordim = sheet->GetPageIndex(&sheet->m_pageMuldenVordim);
    ASSERT_GE(vordim, 0);
    ASSERT_TRUE(sheet->SetActivePage(vordim));
    EXPECT_GT(kopie->fVolumenErf, 0.0);
    sheet->m_pageMuldenVordim.OnAnpassen();
    EXPECT_NE(kopie->fLaenge, 12.0);
    EXPECT_DOUBLE_EQ(mulde->fLaenge, 12.0) << "nothing reaches the model before Apply";
    anlagen::Bildschirmfoto(sheet->m_pageMuldenVordim, "mulden_vordim_sheet");
}
