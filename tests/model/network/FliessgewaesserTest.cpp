// The stream reach: the water-quality check, matrices, balances, records and tables by host.
#include "../flow/FlowTestSupport.h"
#include "NetzHilfen.h"

#include "base/UxCSV.h"
#include "model/network/Fliessgewaesser.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/ErgebnisZeitreihe.h"
#include "model/rain/Kennlinie.h"

#include <algorithm>
#include <cmath>
#include <string>

using netz_test::CEmpfaenger;

namespace {

class NetworkFliess : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        model.iZeitschrittSek = 300;
        model.iZeitschrittMin = 5;
        ziel = new CEmpfaenger(&model, "Ziel");
        fg = new CFliessgewaesser(&model, UxString("FG1"));
        fg->setNameZiel(UxString("Ziel"));
    }
    // Pollutants BSB, NH4-N, AFS, Alk, Ct (and CSB first) and the check on; Q(h) = 2 h and
    // A(h) = 4 h, so that 1 m³/s flows 0.5 m deep at 0.5 m/s.
    void Guete()
    {
        CTarveloObjekt::bGuete = 1;
        stoffe = new CStoffG(&model, UxString("Stoffe"));
        model.pStoffG = stoffe;
        CStoffG::SetzeAnzahlStoffe(&model, 6);
        const char* namen[6] = {"CSB", "BSB", "NH4-N", "AFS", "Alk", "Ct"};
        for (int i = 0; i < 6; ++i)
            stoffe->setNameKonz(i, UxString(namen[i]));
        fg->bBWKM3 = 1;
        fg->iLeitungsTyp = TRANSPORT_TRANSLATION;
        fg->fKSt = 40.0;
        fg->iKLQhModus = fg->iKLAhModus = 0;
        fg->Zuordnen();
        for (int art = 0; art < 5; ++art)
            fg->GetReihe(art)->setAusgabe(0);
        const double h[2] = {0.0, 1.0}, q[2] = {0.0, 2.0}, a[2] = {0.0, 4.0};
        fg->InitSimulation();
        fg->getKennlinieQh()->UebertrageFeld(2, h, q);
        fg->getKennlinieAh()->UebertrageFeld(2, h, a);
        ziel->anzahl = 6;
    }
    // One step of inflow q with the concentrations c [mg/l] of the six pollutants.
    void Schritt(double q, const double (&c)[6])
    {
        double f[6];
        for (int i = 0; i < 6; ++i)
            f[i] = c[i] * 0.001 * q;
        fg->setQzu(q);
        fg->setFracht(f, 0.0);
        fg->Abfluss();
    }
    CTarveloObjekt model;
    CEmpfaenger* ziel = nullptr;
    CFliessgewaesser* fg = nullptr;
    CStoffG* stoffe = nullptr;
};

TEST_F(NetworkFliess, DefaultsListsAndTheCurrentReach)
{
    EXPECT_EQ(fg->isTypeOf(), TYP_FLIESSGEWAESSER);
    EXPECT_EQ(fg->getTypName(), "FLIESS");
    EXPECT_EQ(fg->IsBWKM3(), 0);
    EXPECT_EQ(fg->iPruefParameter[4], 1);
    EXPECT_DOUBLE_EQ(fg->getProzQab(), 100.0);
    EXPECT_EQ(fg->GetAnzahlReihen(), 0) << "no series while the check is off";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fg->GetGueteBilanz(i), nullptr) << "no quality balances while the check is off";
    EXPECT_TRUE(model.FliessgewaesserListe->Contains(fg));
    EXPECT_TRUE(model.NaturListe->Contains(fg));

    // The named constructor does not make the reach current; entering it does.
    auto* zweiter = new CFliessgewaesser(&model, UxString("FG2"));
    model.pFliessgewaesser = nullptr;
    fg->LoescheAusListe();
    EXPECT_FALSE(model.FliessgewaesserListe->Contains(fg));
    fg->EinfuegeInListe(&model);
    EXPECT_EQ(model.pFliessgewaesser, fg);
    delete fg;
    fg = nullptr;
    EXPECT_EQ(model.pFliessgewaesser, zweiter) << "the current reach passes on";
    delete zweiter;
    EXPECT_EQ(model.pFliessgewaesser, nullptr);
}

TEST_F(NetworkFliess, MatricesDefaultsCopyAndArchive)
{
    C9ErMatrix leer;
    EXPECT_DOUBLE_EQ(leer.fWert[1][1], 0.0);
    EXPECT_DOUBLE_EQ(leer.fParameter[1], 6.0);
    fg->Neu();
    EXPECT_DOUBLE_EQ(fg->cMatrix[0].fWert[0][0], 2.5);
    EXPECT_DOUBLE_EQ(fg->cMatrix[0].fWert[2][2], 6.0);
    EXPECT_DOUBLE_EQ(fg->cMatrix[1].fWert[0][1], 0.15);
    EXPECT_DOUBLE_EQ(fg->cMatrix[1].fWert[2][2], 0.02);
    EXPECT_DOUBLE_EQ(fg->cMatrix[2].fWert[0][0], 0.0);
    fg->cMatrix[0].iMarke = 7;
    C9ErMatrix kopie;
    kopie = &fg->cMatrix[0];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(kopie.fWert[i][j], fg->cMatrix[0].fWert[i][j]);
    EXPECT_EQ(kopie.iMarke, 7);
    EXPECT_DOUBLE_EQ(kopie.fParameter[3], 4.0);

    fg->cMatrix[2].fWert[1][2] = 9.5;
    fg->fPruefWert[3] = 1.25;
    fg->iPruefParameter[0] = 3;
    fg->fKSt = 33.0;
    fg->bBWKM3 = 1;
    const auto bytes = Archiviere(*fg, 3.761);
    CFliessgewaesser r;
    LiesArchiv(r, bytes, 3.761);
    EXPECT_DOUBLE_EQ(r.cMatrix[2].fWert[1][2], 9.5);
    EXPECT_DOUBLE_EQ(r.cMatrix[0].fWert[0][0], 2.5);
    EXPECT_EQ(r.cMatrix[0].iMarke, 0) << "the marker is not archived";
    EXPECT_DOUBLE_EQ(r.fPruefWert[3], 1.25);
    EXPECT_EQ(r.iPruefParameter[0], 3);
    EXPECT_DOUBLE_EQ(r.fKSt, 33.0);
    EXPECT_EQ(r.IsBWKM3(), 1) << "our files keep the check switched on";
    CFliessgewaesser original;
    LiesArchiv(original, Archiviere(*fg, 3.761, 0), 3.761, 0);
    EXPECT_EQ(original.IsBWKM3(), 0) << "the original layout has no switch";

    // A file of 3.699 carries only the flow element; the matrices come from the set-up.
    CFliessgewaesser alt(&model, UxString("Alt"));
    LiesArchiv(alt, Archiviere(*fg, 3.699), 3.699);
    alt.Init2();
    EXPECT_DOUBLE_EQ(alt.cMatrix[1].fWert[1][1], 0.1);
    EXPECT_EQ(alt.IsBWKM3(), 0);
}

// The three quality balances are the check's: a reach keeps them only while the check is on,
// writes three null objects without them, and still reads the files that hold them.
TEST_F(NetworkFliess, QualityBalancesGoWithTheCheck)
{
    auto balancen = [](const CFliessgewaesser& f) {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += f.GetGueteBilanz(i) != nullptr;
        return n;
    };
    fg->Neu();
    fg->Init2();
    fg->InitSimulation();
    fg->SimEnde();
    ASSERT_EQ(fg->bErgebnis, 1);
    EXPECT_EQ(balancen(*fg), 0) << "set up and run without the check";
    // Version 3.706 writes the balances of a reach that holds results: here three null objects.
    const auto ohne = Archiviere(*fg, 3.706);
    fg->bErgebnis = 0;
    EXPECT_EQ(Archiviere(*fg, 3.706).size() + 3 * sizeof(WORD), ohne.size());
    fg->bErgebnis = 1;
    EXPECT_EQ(balancen(*fg), 0) << "writing makes none";
    CFliessgewaesser gelesen(&model, UxString("G"));
    LiesArchiv(gelesen, ohne, 3.706);
    gelesen.Init2();
    EXPECT_EQ(balancen(gelesen), 0);
    // A reach of a file before the reach had its own fields: none either.
    CFliessgewaesser alt(&model, UxString("Alt"));
    LiesArchiv(alt, Archiviere(*fg, 3.699), 3.699);
    alt.Init2();
    EXPECT_EQ(balancen(alt), 0);

    // Switched on, the set-up makes them, a copy carries them, and the file keeps them.
    fg->bBWKM3 = 1;
    fg->Init2();
    ASSERT_EQ(balancen(*fg), 3);
    CFliessgewaesser kopie(&model, fg);
    EXPECT_EQ(balancen(kopie), 3);
    const auto mit = Archiviere(*fg, 3.706);
    CFliessgewaesser r(&model, UxString("R"));
    LiesArchiv(r, mit, 3.706);
    EXPECT_EQ(r.IsBWKM3(), 1);
    EXPECT_EQ(balancen(r), 3);

    // Files that hold balances of a reach without the check (the original layout keeps no
    // switch; our earlier files wrote them always) load whole and keep them as their results.
    CFliessgewaesser original(&model, UxString("O"));
    LiesArchiv(original, Archiviere(*fg, 3.706, 0), 3.706, 0);
    EXPECT_EQ(original.IsBWKM3(), 0);
    EXPECT_EQ(balancen(original), 3);
    // An earlier file of ours: the balances and behind them the switch, off.
    std::vector<BYTE> frueheDatei = Archiviere(*fg, 3.706);
    std::fill(frueheDatei.end() - sizeof(int), frueheDatei.end(), BYTE{0});
    fg->bBWKM3 = 0;
    CFliessgewaesser frueher(&model, UxString("F"));
    LiesArchiv(frueher, frueheDatei, 3.706);
    EXPECT_EQ(frueher.IsBWKM3(), 0);
    EXPECT_EQ(balancen(frueher), 3);
    frueher.Init2();
    EXPECT_EQ(balancen(frueher), 3);
    // Written again, they stay the file's results.
    CFliessgewaesser wieder(&model, UxString("W"));
    LiesArchiv(wieder, Archiviere(frueher, 3.706), 3.706);
    EXPECT_EQ(balancen(wieder), 3);
}

TEST_F(NetworkFliess, WorkedExampleOfTheCheck)
{
    Guete();
    CTarveloObjekt::bTovraGuete = 1; // carries the heat, so the water has a temperature
    ASSERT_EQ(fg->GetStoffIndex(CFliessgewaesser::BSB), 1);
    ASSERT_EQ(fg->GetStoffIndex(CFliessgewaesser::CT), 5);
    // BOD 10 mg/l; Ct = 1.5 Alk.
    double f[6] = {0.0, 0.010, 0.001, 0.02, 0.002, 0.003};
    fg->setQzu(1.0);
    fg->setFracht(f, 20.0);
    fg->Abfluss();
    EXPECT_NEAR(fg->fH, 0.5, 1e-12);
    EXPECT_NEAR(fg->fV, 0.5, 1e-12);
    EXPECT_NEAR(fg->fK2, 0.375, 1e-12);
    EXPECT_NEAR(fg->fTc, 7.321, 5e-4);
    EXPECT_NEAR(fg->fDc, 0.642, 5e-4);
    EXPECT_NEAR(fg->fO2Min, 8.458, 5e-4);
    EXPECT_NEAR(fg->fPH, 6.601, 5e-4);
    const double pKa = 0.09018 + 2729.92 / 293.2;
    EXPECT_NEAR(pKa, 9.401, 5e-4);
    EXPECT_NEAR(fg->fNH3, 1.0 / (1.0 + std::pow(10.0, pKa - fg->fPH)), 1e-12);

    // Ct = 2 Alk gives 6.3; at pH 7.5 and 20 °C 1 mg/l ammonium gives 0.0124 mg/l ammonia.
    double g[6] = {0.0, 0.010, 0.001, 0.02, 0.002, 0.004};
    fg->setQzu(1.0);
    fg->setFracht(g, 20.0);
    fg->Abfluss();
    EXPECT_NEAR(fg->fPH, 6.3, 1e-12);
    EXPECT_NEAR(1.0 / (1.0 + std::pow(10.0, pKa - 7.5)), 0.0124, 5e-5);
    EXPECT_NEAR(fg->getSumFracht(1), 2 * 300 * 0.010, 1e-12);
}

TEST_F(NetworkFliess, NoFlowNoReaerationAndTheLimit)
{
    Guete();
    const double c[6] = {100, 10, 1, 20, 2, 3};
    // 1e-6 m³/s counts as no flow.
    Schritt(1e-6, c);
    EXPECT_DOUBLE_EQ(fg->fO2Min, KEIN_GUETEWERT);
    EXPECT_DOUBLE_EQ(fg->fNH3, KEIN_GUETEWERT);
    EXPECT_DOUBLE_EQ(fg->fPH, KEIN_GUETEWERT);
    EXPECT_DOUBLE_EQ(fg->fPruefWert[1], KEIN_GUETEWERT);
    EXPECT_DOUBLE_EQ(fg->getTemp(), KEIN_GUETEWERT);
    EXPECT_DOUBLE_EQ(fg->getKonz(3), KEIN_GUETEWERT);

    // Without temperature there is no ammonia; the oxygen is still computed.
    Schritt(1.0, c);
    EXPECT_DOUBLE_EQ(fg->fNH3, KEIN_GUETEWERT);
    EXPECT_NEAR(fg->fO2Min, 8.458, 5e-4);

    // A flat area curve: no velocity, k2 = 0.5 / (24 h).
    const double h[2] = {0.0, 1.0}, a[2] = {0.0, 0.0};
    fg->getKennlinieAh()->UebertrageFeld(2, h, a);
    Schritt(1.0, c);
    EXPECT_DOUBLE_EQ(fg->fV, 0.0);
    EXPECT_NEAR(fg->fK2, 0.5 / (24.0 * 0.5), 1e-12);

    // k2 = k1: the sag's limit t = 1/k1.
    const double q[2] = {0.0, 2.0};
    const double hoch = 0.5 / (24.0 * 0.03);
    const double h2[2] = {0.0, hoch};
    fg->getKennlinieQh()->UebertrageFeld(2, h2, q);
    Schritt(2.0, c);
    EXPECT_NEAR(fg->fK2, 0.03, 1e-12);
    EXPECT_NEAR(fg->fTc, 1.0 / 0.03, 1e-9);
    EXPECT_NEAR(fg->fDc, 10.0 * std::exp(-1.0), 1e-9);
    EXPECT_TRUE(std::isfinite(fg->fO2Min));

    // No depth: the sag has no value.
    const double q0[2] = {0.0, 0.0}, hq[2] = {0.0, 1.0};
    fg->getKennlinieQh()->UebertrageFeld(2, hq, q0);
    Schritt(1.0, c);
    EXPECT_DOUBLE_EQ(fg->fK2, 0.0);
    EXPECT_DOUBLE_EQ(fg->fO2Min, KEIN_GUETEWERT);
}

TEST_F(NetworkFliess, CheckNamesTheFirstMissingPollutant)
{
    fg->bBWKM3 = 1;
    fg->iLeitungsTyp = TRANSPORT_TRANSLATION;
    fg->Zuordnen();
    fg->BerechneVolumenEtc();
    fg->KennlinienAufbauen();
    auto text = [&]() -> std::string {
        try {
            fg->CheckData(0);
        } catch (CFehler& f) {
            return std::string(f.getText());
        }
        return {};
    };
    // No pollutant definition at all: a message, not a silent 0.
    EXPECT_NE(text().find("Gew\xe4sserg"), std::string::npos);
    EXPECT_NE(text().find("BSB"), std::string::npos);
    CTarveloObjekt::bGuete = 1;
    stoffe = new CStoffG(&model, UxString("Stoffe"));
    model.pStoffG = stoffe;
    CStoffG::SetzeAnzahlStoffe(&model, 3);
    stoffe->setNameKonz(0, UxString("BSB"));
    stoffe->setNameKonz(1, UxString("AFS"));
    stoffe->setNameKonz(2, UxString("Alk"));
    fg->Zuordnen();
    const std::string t = text();
    EXPECT_NE(t.find("NH4-N"), std::string::npos) << t;
    fg->bBWKM3 = 0;
    EXPECT_EQ(fg->CheckData(0), 1);
}

TEST_F(NetworkFliess, TablesAndFieldsByHost)
{
    struct Fall {
        int host;
        int tabellen;
        int datenSpalten;
    };
    for (const Fall f : {Fall{6, 3, 7}, Fall{4, 7, 19}, Fall{7, 7, 2}, Fall{8, 7, 2}, Fall{1, 3, 2}, Fall{2, 3, 2},
                         Fall{5, 3, 2}}) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        CTarveloObjekt::InitTabellen();
        CListenInfo* info = CFliessgewaesser::pListenInfo;
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetAnzahlTabellen(), f.tabellen);
        EXPECT_EQ(info->GetTabellenInfo(0)->GetSpalten(), f.datenSpalten);
        CDBFeldListe eigene(2830, 153), abfluss(2830, 153);
        CFliessgewaesser::ErzeugeDBFelder(&eigene);
        CAbfluss::ErzeugeDBFelder(&abfluss);
        if (f.host == 6) {
            EXPECT_EQ(info->GetTabellenInfo(0)->GetName(), UxString("Wasserbilanz im [m") + "\xb3]");
            EXPECT_EQ(eigene.GetCount(), abfluss.GetCount());
            EXPECT_EQ(fg->GetTabellenTyp(1), 13);
            EXPECT_EQ(fg->SetTabellenText(UxString("x"), 0, 0), 0);
            EXPECT_EQ(fg->GetAktiveEinzelListe(0), nullptr);
        } else {
            EXPECT_GT(eigene.GetCount(), abfluss.GetCount());
        }
        EXPECT_EQ(fg->GetEinzelAnzeige(6), 1);
        // The record the host writes is the one it reads.
        fg->fLaenge = 123.0;
        fg->bBWKM3 = 1;
        const int ende = fg->SchreibeDBFelder(&eigene, 0);
        EXPECT_EQ(ende, eigene.GetCount());
        CFliessgewaesser r(&model, UxString("R"));
        EXPECT_EQ(r.LeseDBFelder(&eigene, 0), ende);
        EXPECT_EQ(r.getNameZiel(), "Ziel");
        if (f.host != 6) {
            EXPECT_DOUBLE_EQ(r.fLaenge, 123.0);
            EXPECT_EQ(r.IsBWKM3(), 1);
        }
        fg->bBWKM3 = 0;
    }
}

TEST_F(NetworkFliess, CsvRecordAndItsHeader)
{
    fg->fLaenge = 75.0;
    const std::string datei = Datei("fg.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        CFliessgewaesser::bAusgabeKopf = 1;
        CTransportBasis::bAusgabeKopf = 1;
        fg->SchreibeObjekt(out, 0);
        fg->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.rfind("REM_FLIESS;", 0), 0u) << text;
    EXPECT_EQ(text.find("REM_", 1), std::string::npos) << "one header line only: " << text;
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    in.nextline();
    UxString typ;
    in >> typ;
    EXPECT_EQ(typ, "FLIESS");
    CTarveloObjekt anderes;
    CFliessgewaesser r(&anderes, in, 0, 3.761);
    EXPECT_EQ(r.getName(), "FG1");
    EXPECT_EQ(r.getNameZiel(), "Ziel");
    EXPECT_DOUBLE_EQ(r.fLaenge, 75.0);
    EXPECT_TRUE(anderes.FliessgewaesserListe->Contains(&r));
    EXPECT_TRUE(ui.Calls().empty());
}

} // namespace

namespace {

// The bytes of the reach's record behind the transport element's, at version v.
size_t HinterTransport(CFliessgewaesser& fg, double v, int erweiterung)
{
    fVersionsNummerDatei_g = v;
    iErweiterungDatei_g = erweiterung;
    CMemFile ganz, transport;
    {
        CArchive ar(&ganz, CArchive::store);
        fg.Serialize(ar);
        ar.Close();
    }
    {
        CArchive ar(&transport, CArchive::store);
        fg.CTransportBasis::Serialize(ar);
        ar.Close();
    }
    return ganz.Detach().size() - transport.Detach().size();
}

} // namespace

// With the check on, the quality balances stand from the name resolution on; with it off, the
// record behind the transport element's holds the layout's null objects: 386 bytes at version
// 3.706 with the results of a run (the reserved value, five parameters, five values, three
// null objects, three matrices), and the switch behind them where the file keeps it.
TEST_F(NetworkFliess, TheQualityBalancesStandFromTheNameResolutionOnWhileTheCheckIsOn)
{
    fg->Neu();
    fg->Init2();
    fg->InitSimulation();
    fg->SimEnde();
    ASSERT_EQ(fg->bErgebnis, 1);
    EXPECT_EQ(HinterTransport(*fg, 3.706, 0), 386u);
    EXPECT_EQ(HinterTransport(*fg, 3.706, ERWEITERUNG_AKTUELL), 386u + sizeof(int));

    fg->bBWKM3 = 1;
    model.Zuordnen();
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(fg->GetGueteBilanz(i), nullptr) << i;
    const size_t mit = HinterTransport(*fg, 3.706, 0);
    EXPECT_GT(mit, 386u) << "the balances themselves";
    // Switched off, the reach writes what a reach without the check writes, and its balances
    // go with the next name resolution.
    fg->bBWKM3 = 0;
    EXPECT_EQ(HinterTransport(*fg, 3.706, 0), 386u);
    EXPECT_EQ(HinterTransport(*fg, 3.706, ERWEITERUNG_AKTUELL), 386u + sizeof(int));
    model.Zuordnen();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fg->GetGueteBilanz(i), nullptr) << i;
}
