// The trench's pages: fill and storage modules, pipe and throttle, results, design and the
// question on leaving it; "Details..." keeps the module sizes in the element's own record.
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/KleineDialoge.h"
#include "designdialogs/VordimAnzeige.h"

#include "base/ui/DDX.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/GraphView.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>

#include "AnlagenTestModell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;

namespace {

using anlagen::Dezimal;
using anlagen::Host;


std::string Text(CDialogWnd& seite, int id) { return std::string(CString(seite.GetDlgItemText(id)).Trim()); }

bool Aktiv(CDialogWnd& seite, int id) { return seite.GetDlgItem(id)->isEnabled(); }

bool NurLesen(CDialogWnd& seite, int id) { return qobject_cast<QLineEdit*>(seite.GetDlgItem(id))->isReadOnly(); }

std::vector<int> Liste(CNumberComboBox& combo)
{
    std::vector<int> r;
    for (int i = 0; i < combo.GetCount(); ++i) r.push_back(std::atoi(CString(combo.GetLBText(i)).Trim()));
    return r;
}

// A connected area with a chosen reduced area.
struct CTestFlaeche : CAbfluss {
    CTestFlaeche(CTarveloObjekt* m, double ha) : CAbfluss(m, UxString("F")), fHa(ha) { iTyp = TYP_FLAECHE; }
    int getABPTyp() override { return TYP_ABP_UNDURCH; }
    double getFlaeche() override { return fHa; }
    double getFlaecheRed() override { return fHa; }
    double fHa;
};

class VordimSeite : public CRigolenVordimPage {
public:
    std::vector<std::string> warnungen;
    int grafikKurven = -1;

protected:
    int ZeigeWarnung(CWarnungTarvelo& d) override
    {
        warnungen.emplace_back(d.m_strWarnung.c_str());
        return IDOK;
    }
    int ZeigeGrafik(CStatistikGrafikDialog& d) override
    {
        d.InitDialog();
        grafikKurven = d.GetView()->GetGraphCount();
        return IDOK;
    }
};

class Rigolen : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRigoleBasis::InitFuellkoerper();
        // The planning hints have their own tests in the model.
        model.bPlanungshinweise = 0;
        auto* regen = new CBemessungsregen(&model, UxString("BR"));
        model.pBemessungsregen = regen;
        regen->SetRegenTyp(BR_REINHOLD);
        regen->SetRegenspende(UxString("Testort"), 120.0);
        rigole = new CRigole(&model, UxString("R1"));
        rigole->AddVorgaenger(&flaeche);
        rigole->fKfWert = 5e-5;
        rigole->bGebietsDrosselAuto = 0;
        rigole->fMaxQDrossel = 0.001;
        rigole->setDurchmesser(0);
        rigole->BerechneVolumenEtc();
    }

    Host host{6};
    Dezimal dezimal;
    ScopedFakeUi ui;
    CTarveloObjekt model;
    CTestFlaeche flaeche{&model, 0.2};
    CRigole* rigole = nullptr;
};

} // namespace

TEST_F(Rigolen, FillChoiceTogglesModulesAndCoefficientOnBothPages)
{
    CRigolenGeometriePage g;
    g.SetObjekt(rigole);
    g.InitDialog();
    ASSERT_EQ(g.m_comboSptyp.GetCount(), CRigoleBasis::iAnzahlFuellkoerper);
    EXPECT_EQ(g.m_comboSptyp.GetCurSel(), rigole->iFuellkoerper);
    EXPECT_FALSE(Aktiv(g, 19626));
    EXPECT_FALSE(Aktiv(g, 19594));
    EXPECT_TRUE(Aktiv(g, 19573));

    g.m_comboSptyp.SetCurSel(FUELLKOERPER_SPEICHERELEMENT);
    g.OnSelchangeComboSptyp();
    EXPECT_EQ(rigole->iFuellkoerper, FUELLKOERPER_SPEICHERELEMENT);
    EXPECT_EQ(rigole->GetFuellkoerper().iArt, FUELLKOERPER_MODUL);
    EXPECT_TRUE(Aktiv(g, 19626));
    EXPECT_TRUE(Aktiv(g, 19594));
    EXPECT_FALSE(Aktiv(g, 19573));
    EXPECT_EQ(g.GetPageChanged(), 1);

    // The pipe page: modules carry no pipe and no shafts.
    rigole->iAnzahlStraenge = 2;
    rigole->bSchaechteZaehlen = 1;
    CRigolenDrosselPage d;
    d.SetObjekt(rigole);
    d.InitDialog();
    d.OnSetActive();
    EXPECT_EQ(rigole->iAnzahlStraenge, 0);
    EXPECT_EQ(rigole->bSchaechteZaehlen, 0);
    for (int id : {19516, 19505, 19570, 19520, 19524, 19523, 19518, 19506}) EXPECT_FALSE(Aktiv(d, id)) << id;

    g.m_comboSptyp.SetCurSel(0);
    g.OnSelchangeComboSptyp();
    EXPECT_FALSE(Aktiv(g, 19626));
    EXPECT_TRUE(Aktiv(g, 19573));
    d.OnSetActive();
    for (int id : {19516, 19505, 19570, 19520, 19524, 19523, 19518, 19506}) EXPECT_TRUE(Aktiv(d, id)) << id;
    anlagen::Bildschirmfoto(g, "rigolen_geometrie");
}

TEST_F(Rigolen, HeightAndCoverGiveTheBottomLevelAndDepth)
{
    rigole->fGOK = 100.0;
    rigole->fUeberdeckung = 0.30;
    CRigolenGeometriePage g;
    g.SetObjekt(rigole);
    g.InitDialog();
    g.SetDlgItemText(19585, CString("1.20"));
    g.OnKillfocusTiefe();
    EXPECT_DOUBLE_EQ(rigole->fTiefe, 1.20);
    EXPECT_DOUBLE_EQ(rigole->fUeberlaufhoehe, 1.20);
    EXPECT_NEAR(rigole->fSohlhoehe, 98.50, 1e-9);
    g.SetDlgItemText(19598, CString("0.30"));
    g.OnKillfocusUeberdeckung();
    EXPECT_NEAR(rigole->fGOKSohle, 1.50, 1e-9);
    EXPECT_EQ(Text(g, 19575), "1.50");

    // 60 % stands only when confirmed.
    g.SetDlgItemText(19573, CString("60"));
    ui.QueueMessageBoxAnswer(IDCANCEL, "größer als im allgemeinen üblich");
    const double sk = rigole->fSpeicherKoeff;
    g.OnKillfocusSk();
    EXPECT_DOUBLE_EQ(rigole->fSpeicherKoeff, sk);
    g.SetDlgItemText(19573, CString("60"));
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    g.OnKillfocusSk();
    EXPECT_DOUBLE_EQ(rigole->fSpeicherKoeff, 0.60);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(Rigolen, PipeListsDiametersStrandsAndTheShaftHeight)
{
    CRigolenDrosselPage d;
    d.SetObjekt(rigole);
    d.InitDialog();
    d.OnSetActive();
    EXPECT_EQ(Liste(d.m_comboDN), (std::vector<int>{200, 355, 500, 630, 800, 1000, 1200}));
    EXPECT_EQ(Liste(d.m_comboSchachtDN), (std::vector<int>{0, 400, 500, 800, 1000}));

    // DN 500 from the list: one strand, the table's diameters, read-only.
    rigole->iAnzahlStraenge = 0;
    d.UpdateData(false);
    d.m_comboDN.SetCurSel(2);
    d.OnSelchangeComboDn();
    EXPECT_EQ(rigole->iDN, 500);
    EXPECT_EQ(rigole->iAnzahlStraenge, 1);
    EXPECT_DOUBLE_EQ(rigole->fDNAussen, 0.5);
    EXPECT_EQ(Text(d, 19523), "500");
    EXPECT_TRUE(NurLesen(d, 19524));
    EXPECT_TRUE(NurLesen(d, 19523));
    // A typed DN of 450: editable diameters, and it joins the list.
    d.m_comboDN.SetWindowText(CString("450"));
    d.OnKillfocusComboDn();
    EXPECT_EQ(rigole->iDN, 450);
    EXPECT_FALSE(NurLesen(d, 19524));
    EXPECT_EQ(Liste(d.m_comboDN), (std::vector<int>{200, 355, 450, 500, 630, 800, 1000, 1200}));
    // Diameters typed over the nominal one's stay when the user passes through the DN box again.
    d.SetDlgItemText(19524, CString("460"));
    d.OnKillfocusDnInnen();
    d.SetDlgItemText(19523, CString("520"));
    d.OnKillfocusDnAussen();
    d.OnKillfocusComboDn();
    EXPECT_EQ(rigole->iDN, 450);
    EXPECT_NEAR(rigole->fDNInnen, 0.46, 1e-12);
    EXPECT_NEAR(rigole->fDNAussen, 0.52, 1e-12);
    EXPECT_EQ(Text(d, 19524), "460");

    // The effective shaft height: taken from 1 to 2.5 m without a question, refused outside.
    struct Hoehe {
        const char* text;
        const char* meldung;
        double danach;
    };
    for (const Hoehe& h : {Hoehe{"1.5", nullptr, 1.5}, Hoehe{"0.8", "zu klein", 1.5}, Hoehe{"0", "zu klein", 1.5},
                           Hoehe{"2.6", "zu gro", 1.5}, Hoehe{"2.5", nullptr, 2.5}, Hoehe{"1", nullptr, 1.0}}) {
        d.SetDlgItemText(19570, CString(h.text));
        if (h.meldung) ui.QueueMessageBoxAnswer(IDOK, h.meldung);
        d.OnKillfocusSchachthoehe();
        EXPECT_DOUBLE_EQ(rigole->fSchachtHoehe, h.danach) << h.text;
        EXPECT_EQ(ui.PendingAnswers(), 0) << h.text;
    }

    // Automatic throttle: the maximum from the rate, its field off.
    rigole->fGebietsDrossel = 0.01;
    rigole->setFlaeche(0.2);
    d.SetDlgItemText(19525, CString("10.00"));
    qobject_cast<QAbstractButton*>(d.GetDlgItem(19513))->setChecked(true);
    d.OnCheckDrosAuto();
    EXPECT_NEAR(rigole->fMaxQDrossel, 0.002, 1e-12);
    EXPECT_FALSE(Aktiv(d, 19557));
    EXPECT_TRUE(Aktiv(d, 19525));
    anlagen::Bildschirmfoto(d, "rigolen_drossel");
}

TEST_F(Rigolen, ResultsShowHoursAndSpecificFigures)
{
    rigole->fEntleerungszeit = 36000.0;
    rigole->fVolumenBem = 12.0;
    rigole->fGrundflaeche = 40.0;
    rigole->setFlaeche(0.2);
    // A design of the trench as it stands.
    rigole->bVordimGueltig = 1;
    rigole->MerkeEntwurf();
    CRigolenErgebnisPage e;
    e.SetObjekt(rigole);
    e.InitDialog();
    e.UpdateData(false);
    EXPECT_EQ(Text(e, 19526), "10.0");
    EXPECT_EQ(Text(e, 19579), "60.00");
    EXPECT_EQ(Text(e, 19578), "2.0");
    // In the design host the figures relate to the area the design counted (the 0.2 ha that
    // drain into the trench), whatever the element's own figure says; elsewhere to that figure.
    rigole->setFlaeche(0.0);
    e.UpdateData(false);
    EXPECT_EQ(Text(e, 19579), "60.00");
    {
        Host andere{1};
        e.UpdateData(false);
        EXPECT_EQ(Text(e, 19579), "0.00");
    }
    anlagen::Bildschirmfoto(e, "rigolen_ergebnis");
    // Its kf changed since: the design's figures are not shown as if they held.
    rigole->fKfWert *= 0.5;
    e.UpdateData(false);
    for (int id : {19580, 19579, 10077, 19566, 19526})
        EXPECT_EQ(Text(e, id), "\x96") << id;
    EXPECT_EQ(Text(e, 19536), "40.0") << "its own size stands";
}

TEST_F(Rigolen, DesignCountsModulesAdaptsOnlyAPositiveValueAndAsksOnLeaving)
{
    VordimSeite v;
    v.SetObjekt(rigole);
    v.InitDialog();
    v.UpdatePage();
    ASSERT_GT(rigole->fVolumenErf, 0.0);
    ASSERT_GT(v.GetErforderlich(), 0.0);
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(rigole->fLaenge, v.GetVorhanden());
    EXPECT_EQ(v.m_editVorhWert.textColor(), vordim::kGruen);
    EXPECT_EQ(rigole->iAnzahlModule, 0) << "a gravel fill has no modules";

    // A required value of 0 changes no dimension.
    const double b = rigole->fBreite;
    v.WertAnpassen(1);
    v.SetDlgItemText(19618, CString("0"));
    v.OnAnpassen();
    EXPECT_DOUBLE_EQ(rigole->fBreite, b);

    // 10 x 1.2 x 0.66 m with modules of 0.8 x 1.2 x 0.66 m: 1 across, 8 along, 1 high.
    rigole->SetFuellkoerper(FUELLKOERPER_SPEICHERELEMENT);
    CRigolenFuellkoerper& f = rigole->Fuellkoerper();
    f.fBreite = 0.8;
    f.fLaenge = 1.2;
    f.fHoehe = 0.66;
    rigole->fLaenge = 10.0;
    rigole->fBreite = 1.2;
    rigole->fTiefe = 0.66;
    v.WertAnpassen(0);
    EXPECT_EQ(rigole->iAnzahlModule, 8);

    // Without modules, a required volume 3 % above the existing asks; No stays.
    rigole->SetFuellkoerper(0);
    rigole->iAnzahlModule = 0;
    rigole->fSpeicherVolumen = 10.0;
    rigole->fVolumenErf = 10.3;
    ui.QueueMessageBoxAnswer(IDNO, "Das vorhandene Volumen der Rigole weicht deutlich");
    EXPECT_EQ(v.CheckPage(), 0);
    ui.QueueMessageBoxAnswer(IDYES, "Das vorhandene Volumen der Rigole weicht deutlich");
    EXPECT_EQ(v.CheckPage(), 1);
    rigole->fVolumenErf = 10.05;
    EXPECT_EQ(v.CheckPage(), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // No required volume: all four texts red.
    rigole->fVolumenErf = 0.0;
    v.SetColor();
    for (CMyEdit* e : {&v.m_editVorhWert, &v.m_editErfWert, &v.m_editVorhVolumen, &v.m_editErfVolumen})
        EXPECT_EQ(e->textColor(), vordim::kRot);

    v.UpdatePage();
    v.OnEStauGraf();
    EXPECT_EQ(v.grafikKurven, 2);
    anlagen::Bildschirmfoto(v, "rigolen_vordim");
}

TEST_F(Rigolen, DesignFailureIsShownInTheWarningOnceAndThePageStaysUsable)
{
    // No connected area: the design refuses.
    rigole->RemoveVorgaenger(&flaeche);
    VordimSeite v;
    v.SetObjekt(rigole);
    v.InitDialog();
    v.UpdatePage();
    ASSERT_EQ(v.warnungen.size(), 1u);
    v.OnAnpassen();
    v.OnAnpassen();
    EXPECT_EQ(v.warnungen.size(), 2u) << "the first adapt after a refresh warns, the next not";
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Rigolen, DetailsOnACancelledWorkingCopyLeaveTheFillTableAndTheModel)
{
    Host andere(1);
    const CRigolenFuellkoerper tabelle = CRigoleBasis::FuellkoerperTyp(FUELLKOERPER_SPEICHERELEMENT);
    rigole->SetFuellkoerper(FUELLKOERPER_SPEICHERELEMENT);
    const CRigolenFuellkoerper eigener = rigole->GetFuellkoerper();
    CFakeWnd fenster;
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, 129, UxString("R1"));
        auto* kopie = dynamic_cast<CRigoleBasis*>(sheet->GetKopie(CPelvarPropertySheetBasis::Rigole));
        ASSERT_NE(kopie, nullptr);
        CRigolenGeometriePage& g = sheet->m_pageRigolenGeometrie;
        EXPECT_EQ(g.GetObjekt(), kopie);
        EXPECT_EQ(sheet->m_pageRigolenDrossel.GetObjekt(), kopie);
        EXPECT_EQ(sheet->m_pageRigolenVordim.GetObjekt(), kopie);
        EXPECT_EQ(sheet->m_pageRigolenErgebnis.GetObjekt(), kopie);
        ASSERT_TRUE(sheet->SetActivePage(sheet->GetPageIndex(&g)));
        // Entering the page recomputes from what it shows: the copy's own values.
        EXPECT_DOUBLE_EQ(kopie->fLaenge, rigole->fLaenge);
        EXPECT_DOUBLE_EQ(kopie->fBreite, rigole->fBreite);
        EXPECT_EQ(Text(g, 19544), "10.00");
        anlagen::Bildschirmfoto(g, "rigolen_geometrie_sheet");
        g.m_fnSpeicherelement = [](CSpeicherelementDialog& d) {
            d.InitDialog();
            EXPECT_EQ(d.m_editLaenge.bkColor(), RGB(220, 220, 219));
            d.SetDlgItemText(19510, CString("0.80"));
            d.SetDlgItemText(19544, CString("1.20"));
            d.SetDlgItemText(19585, CString("0.66"));
            anlagen::Bildschirmfoto(d, "speicherelement");
            d.OnOK();
            return d.GetResult();
        };
        g.OnButtonSpelement();
        EXPECT_DOUBLE_EQ(kopie->GetFuellkoerper().fBreite, 0.80);
        EXPECT_DOUBLE_EQ(kopie->GetFuellkoerper().fLaenge, 1.20);
        EXPECT_DOUBLE_EQ(kopie->GetFuellkoerper().fHoehe, 0.66);
        // A recompute keeps the element's own sizes.
        g.BerechneVolumenEtc();
        EXPECT_DOUBLE_EQ(kopie->GetFuellkoerper().fBreite, 0.80);
        EXPECT_EQ(g.GetPageChanged(), 1);
        // Cancelled: the sheet goes without Apply.
    }
    const CRigolenFuellkoerper& nachher = CRigoleBasis::FuellkoerperTyp(FUELLKOERPER_SPEICHERELEMENT);
    EXPECT_DOUBLE_EQ(nachher.fBreite, tabelle.fBreite);
    EXPECT_DOUBLE_EQ(nachher.fLaenge, tabelle.fLaenge);
    EXPECT_DOUBLE_EQ(nachher.fHoehe, tabelle.fHoehe);
    EXPECT_DOUBLE_EQ(rigole->GetFuellkoerper().fBreite, eigener.fBreite);
    EXPECT_DOUBLE_EQ(rigole->GetFuellkoerper().fLaenge, eigener.fLaenge);
    // A new trench still starts from the table's sizes.
    CRigole neu(&model, UxString("R2"));
    neu.SetFuellkoerper(FUELLKOERPER_SPEICHERELEMENT);
    EXPECT_DOUBLE_EQ(neu.GetFuellkoerper().fBreite, tabelle.fBreite);
}

// "Anpassen" rounds a trench's length, width and height up to the centimetre the page shows,
// as the swale's does: the trench adapted holds its volume. Several areas, so that some
// exact lengths lie below the middle of their centimetre; the help says so.
TEST_F(Rigolen, AdaptingRoundsUpToTheCentimetreSoTheTrenchHoldsItsVolume)
{
    for (double ha : {0.2, 0.31, 0.47, 0.5389}) {
        flaeche.fHa = ha;
        rigole->fLaenge = 10.0;
        rigole->BerechneVolumenEtc();
        VordimSeite p;
        p.SetObjekt(rigole);
        p.InitDialog();
        p.UpdatePage();
        ASSERT_GT(rigole->fVolumenErf, 0.0);
        for (int i : {0, 1, 2}) {
            const double wert = rigole->WertAnpassen(i);
            EXPECT_NEAR(wert * 100.0, std::round(wert * 100.0), 1e-6) << ha << " ha, dimension " << i << ": " << wert;
        }
        p.OnAnpassen();
        p.UpdatePage();
        EXPECT_GE(rigole->fSpeicherVolumen, rigole->fVolumenErf - 1e-9) << ha << " ha: " << rigole->fLaenge << " m";
        EXPECT_EQ(rigole->IstZuKlein(), 0) << ha << " ha";
    }
    std::ifstream hilfe(std::string(KALVENA_SOURCE_DIR) + "/resources/help/rigole.htm");
    const std::string seite((std::istreambuf_iterator<char>(hilfe)), std::istreambuf_iterator<char>());
    const size_t anpassen = seite.find("<li>Anpassen:");
    ASSERT_NE(anpassen, std::string::npos);
    EXPECT_NE(seite.substr(anpassen, seite.find("</li>", anpassen) - anpassen).find("auf 1 cm aufgerundet"), std::string::npos);
    EXPECT_TRUE(ui.Failures().empty());
}

// A module count typed on the geometry page is taken as the length that many modules make
// at the trench's width and height, or refused where they cannot fill its section; the
// recompute never puts another count in its place.
TEST_F(Rigolen, ATypedModuleCountIsTakenAsTheLengthItMakesOrRefused)
{
    CRigolenGeometriePage g;
    g.SetObjekt(rigole);
    g.InitDialog();
    g.m_comboSptyp.SetCurSel(FUELLKOERPER_SPEICHERELEMENT);
    g.OnSelchangeComboSptyp();
    const CRigolenFuellkoerper& f = rigole->GetFuellkoerper();
    const int quer = rigole->ModuleImQuerschnitt();
    // A count within the usual range, and one more, that the page takes without asking.
    const int laengs = 49 / quer;
    ASSERT_GT(quer, 1);
    ASSERT_GE(laengs, 2);
    ASSERT_NE(rigole->iAnzahlModule, quer * laengs);

    const int genommen = quer * laengs;
    g.SetDlgItemText(19594, CString(std::to_string(genommen).c_str()));
    g.OnKillfocusAnzspelemente();
    EXPECT_EQ(rigole->iAnzahlModule, genommen);
    EXPECT_NEAR(rigole->fLaenge, laengs * f.fLaenge, 1e-9);
    EXPECT_EQ(Text(g, 19594), std::to_string(genommen));
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());

    const double laenge = rigole->fLaenge;
    ui.QueueMessageBoxAnswer(IDOK, "nicht aus " + std::to_string(genommen + 1) + " Modulen");
    g.SetDlgItemText(19594, CString(std::to_string(genommen + 1).c_str()));
    g.OnKillfocusAnzspelemente();
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(rigole->iAnzahlModule, genommen);
    EXPECT_DOUBLE_EQ(rigole->fLaenge, laenge);
    EXPECT_EQ(Text(g, 19594), std::to_string(genommen));
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}
