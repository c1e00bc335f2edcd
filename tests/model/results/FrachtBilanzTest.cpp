#include "ResultsTestSupport.h"

#include "base/UxCSV.h"
#include "model/flow/Nirvana.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/results/FrachtBilanz.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/WasserBilanz.h"
#include "platform/File.h"

#include <cstring>
#include <memory>
#include <vector>

using resultstest::ResultsTest;

namespace {

// A flow element with load sums of a run and the parts the load balance asks for.
template <class Basis>
struct TFracht : Basis, CFrachtBilanzTeile {
    static double W(const std::vector<double>& v, int i) { return i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0.0; }
    double getSumFzu(int i) override { return W(zu, i); }
    double getSumFab(int i) override { return W(ab, i); }
    double getAnfangsFracht(int i) override { return W(anf, i); }
    double getEndFracht(int i) override { return W(ende, i); }
    double getFlaeche() override { return flaeche; }
    int getABPTyp() override { return abp; }
    CAbfluss* getFrachtOberflaeche() override { return oberflaeche; }
    CAbfluss* getFrachtBodenspeicher() override { return boden; }
    CAbfluss* getFrachtMulde() override { return mulde; }
    double getFrachtEntfernt(int i) override { return W(weg, i); }

    std::vector<double> zu, ab, anf, ende, weg;
    CAbfluss* oberflaeche = nullptr;
    CAbfluss* boden = nullptr;
    CAbfluss* mulde = nullptr;
    double flaeche = 0.0;
    int abp = 0;
};
using Element = TFracht<CAbfluss>;
using Auslass = TFracht<CNirvana>;

class ResultsFracht : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        stoffe.setNameKonz(0, "CSB");
        stoffe.setNameKonz(1, "N");
        stoffe.setNameKonz(2, "P");
        model.pStoffG = &stoffe;
        model.iAnzStoffe = 2;
        model.pNirvana = &auslass;
    }
    void TearDown() override
    {
        for (auto& [liste, e] : eingetragen) model.GetListe(liste)->remove(e);
        model.pNirvana = nullptr;
        model.pStoffG = nullptr;
        ResultsTest::TearDown();
    }
    // A new element entered into the named lists.
    Element& Neu(std::initializer_list<const char*> listen)
    {
        elemente.push_back(std::make_unique<Element>());
        Element& e = *elemente.back();
        for (const char* l : listen) {
            model.GetListe(l)->AddTail(&e);
            eingetragen.emplace_back(l, &e);
        }
        return e;
    }
    // The model of the load-balance example: every kind of element the balance reads.
    void Beispiel()
    {
        Element& a1 = Neu({"AbflussListe", "FlaecheListe"});
        a1.ab = {10, 1};
        a1.oberflaeche = &a1;
        a1.flaeche = 1.0;
        a1.abp = TYP_ABP_UNDURCH;
        Element& dachFlaeche = Neu({});
        dachFlaeche.ab = {4, 0.4};
        Element& dachBoden = Neu({});
        dachBoden.zu = {2};
        dachBoden.ab = {1.5};
        Element& dach = Neu({"AbflussListe", "GruendachListe"});
        dach.oberflaeche = &dachFlaeche;
        dach.boden = &dachBoden;
        Neu({"TrockenwetterListe"}).ab = {5, 0.5};
        Neu({"ExtZuflussListe"}).ab = {3};
        auslass.zu = {12, 1.2};
        Element& gw = Neu({"Grundwasserliste"});
        gw.setZiel(&auslass);
        gw.zu = {1};
        gw.ab = {0.8};
        Element& fg = Neu({"FliessgewaesserListe"});
        fg.setZiel(&auslass);
        fg.zu = {6, 0.6};
        fg.ab = {5.5, 0.5};
        // A stream that does not drain to the outlet still retains load.
        Element& fg2 = Neu({"FliessgewaesserListe"});
        fg2.setZiel(&fg);
        fg2.zu = {2};
        fg2.ab = {1};
        Element& k1 = Neu({"KlaeranlageListe"});
        k1.zu = {4};
        k1.ab = {3};
        Element& k2 = Neu({"KlaeranlageListe"});
        k2.zu = {2};
        k2.ab = {0.5};
        Neu({"BrauchwasserSpeicherListe"}).ab = {0.7};
        Element& rohr = Neu({"RohrleitungListe"});
        rohr.zu = {1};
        rohr.ab = {0.9};
        Element& gebiet = Neu({"GebietListe"});
        gebiet.zu = {3};
        gebiet.ab = {2.5};
        Element& becken = Neu({"BeckenListe"});
        becken.anf = {0.3};
        becken.ende = {0.6};
        becken.weg = {0.2};
        Element& muldeBoden = Neu({});
        muldeBoden.zu = {1};
        muldeBoden.ab = {0.25};
        Element& mulde = Neu({});
        mulde.anf = {0.1};
        mulde.ende = {0.4};
        mulde.boden = &muldeBoden;
        Neu({"MuldenRigolenElementListe"}).mulde = &mulde;
    }

    CStoffG stoffe;
    Auslass auslass;
    std::vector<std::unique_ptr<Element>> elemente;
    std::vector<std::pair<const char*, CObjekt*>> eingetragen;
};

} // namespace

TEST_F(ResultsFracht, BalanceOfEveryKindOfElement)
{
    Beispiel();
    CFrachtBilanz fb(&model, "FB");
    fb.InitSimulation();
    fb.SimEnde();
    fb.Berechne();
    ASSERT_EQ(fb.Anzahl(), 2);
    EXPECT_DOUBLE_EQ(fb.FrachtRW[0], 14.0);
    EXPECT_DOUBLE_EQ(fb.FrachtTW[0], 5.0);
    EXPECT_DOUBLE_EQ(fb.FraZuExt[0], 3.0);
    EXPECT_DOUBLE_EQ(fb.FrachtZU[0], 22.0);
    EXPECT_DOUBLE_EQ(fb.FrachtAB[0], 12.0);
    EXPECT_DOUBLE_EQ(fb.Frachtgrw[0], 1.0);
    EXPECT_DOUBLE_EQ(fb.FraZUgew[0], 6.0);
    // Two plants: inflow and inflow less outflow of both.
    EXPECT_DOUBLE_EQ(fb.FraZuKlaer[0], 6.0);
    EXPECT_DOUBLE_EQ(fb.FraRuKlaer[0], 2.5);
    EXPECT_DOUBLE_EQ(fb.FrachtEnt[0], 0.7);
    EXPECT_DOUBLE_EQ(fb.FraRuGewaesser[0], 1.6);
    EXPECT_DOUBLE_EQ(fb.FraRuGebiet[0], 0.5);
    EXPECT_DOUBLE_EQ(fb.FrachtAnf[0], 0.4);
    EXPECT_DOUBLE_EQ(fb.FrachtEnde[0], 4.75);
    // inflow - outlet - withdrawn - retained in plants + stored at the start - at the end
    EXPECT_DOUBLE_EQ(fb.Fehler[0], 22.0 - 12.0 - 0.7 - 2.5 + 0.4 - 4.75);
    EXPECT_DOUBLE_EQ(fb.FehlerProz[0], fb.Fehler[0] / 22.0 * 100.0);
    EXPECT_DOUBLE_EQ(fb.FrachtZU[1], 1.9);
    EXPECT_DOUBLE_EQ(fb.FrachtEnde[1], 0.1);
    EXPECT_DOUBLE_EQ(fb.Fehler[1], 1.9 - 1.2 - 0.1);

    // Computing again gives the same balance.
    fb.Berechne();
    EXPECT_DOUBLE_EQ(fb.FrachtEnde[0], 4.75);
    EXPECT_DOUBLE_EQ(fb.FrachtZU[0], 22.0);

    // Without a finished run the balance stays zero.
    fb.LoescheErgebnisse();
    fb.Berechne();
    EXPECT_EQ(fb.FrachtZU[0], 0.0);
    EXPECT_EQ(fb.FraRuKlaer[0], 0.0);
}

TEST_F(ResultsFracht, AreaSums)
{
    struct Flaeche {
        double ha;
        int typ;
    };
    for (Flaeche f : {Flaeche{1.0, 8010}, Flaeche{0.5, 8020}, Flaeche{0.25, 8025}, Flaeche{0.125, 8476},
                      Flaeche{0.3, 8027}, Flaeche{0.1, 9999}}) {
        Element& e = Neu({"FlaecheListe"});
        e.flaeche = f.ha;
        e.abp = f.typ;
    }
    CFrachtBilanz fb(&model, "FB");
    for (int i = 0; i < 2; ++i) {
        fb.BerechneFlaechen();
        EXPECT_NEAR(fb.fFlaecheGesamt, 22750.0, 1e-9);
        EXPECT_NEAR(fb.fFlaecheUndurch, 10000.0, 1e-9);
        EXPECT_NEAR(fb.fFlaecheDurch, 5000.0, 1e-9);
        EXPECT_NEAR(fb.fFlaecheNatur, 3750.0, 1e-9);
        EXPECT_NEAR(fb.fFlaecheSicker, 3000.0, 1e-9);
    }
}

// Every array keeps its own length: a new pollutant count resizes all of them.
TEST_F(ResultsFracht, ArraysFollowThePollutantCount)
{
    auto* fb = new CFrachtBilanz(&model, "FB");
    fb->EinfuegeInListe(&model);
    EXPECT_EQ(model.pFrachtBilanz, fb);
    EXPECT_EQ(model.GetEinzelsatz("CFrachtBilanz"), fb);
    fb->FrachtTW[1] = 7.0;
    fb->FraRuGebiet[1] = 2.0;

    CStoffG::SetzeAnzahlStoffe(&model, 5);
    EXPECT_EQ(fb->Anzahl(), 5);
    for (auto* feld : {&fb->FrachtTW, &fb->FraRuGebiet, &fb->FraZuExt, &fb->FehlerProz}) {
        ASSERT_EQ(feld->size(), 5u);
        for (double w : *feld) EXPECT_EQ(w, 0.0);
    }
    model.iAnzStoffe = 1;
    fb->InitSimulation();
    EXPECT_EQ(fb->FraRuGewaesser.size(), 1u);
    EXPECT_EQ(fb->Fehler.size(), 1u);
    model.iAnzStoffe = 0;
    fb->InitSimulation();
    EXPECT_EQ(fb->Anzahl(), 0);
    fb->SimEnde();
    fb->Berechne();
    std::vector<std::vector<UxString>> zeilen;
    fb->ShowData(zeilen);
    EXPECT_EQ(zeilen[0][1], "");

    fb->LoescheAusListe();
    delete fb;
    EXPECT_EQ(model.pFrachtBilanz, nullptr);
    CStoffG::SetzeAnzahlStoffe(nullptr, 0);
}

TEST_F(ResultsFracht, DisplayRowsTotalsAndPerYear)
{
    Beispiel();
    CFrachtBilanz fb(&model, "FB");
    std::vector<std::vector<UxString>> zeilen;
    fb.InitSimulation();
    fb.ShowData(zeilen);
    ASSERT_EQ(zeilen.size(), 13u);
    EXPECT_EQ(zeilen[0][0], "Fracht im Trockenwetterabfluss");
    EXPECT_EQ(zeilen[12][0], "Fehler");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(zeilen[5][static_cast<size_t>(c)], "n. b.");
    EXPECT_EQ(zeilen[5][4], "");

    fb.SimEnde();
    fb.Berechne();
    fb.ShowData(zeilen);
    EXPECT_EQ(zeilen[0][1], "   5.000");
    EXPECT_EQ(zeilen[0][2], " 22.73");
    EXPECT_EQ(zeilen[0][3], "  5.00"); // 1 ha impervious
    EXPECT_EQ(zeilen[2][1], "   3.000");
    EXPECT_EQ(zeilen[3][2], "100.00");
    EXPECT_EQ(zeilen[5][1], "   6.000");
    EXPECT_EQ(zeilen[6][1], "   2.500");
    EXPECT_EQ(zeilen[12][1], "   2.450");
    EXPECT_EQ(zeilen[12][2], " 11.14");
    EXPECT_EQ(zeilen[12][3], " 11.14");
    EXPECT_EQ(zeilen[4][4], "   1.200");

    // Per year over ten simulated years: a tenth, and the units per year.
    model.fSimJahre = 10.0;
    model.SetzeWasserbilanzFaktor(1);
    fb.ShowData(zeilen);
    EXPECT_EQ(zeilen[0][1], "   0.500");
    EXPECT_EQ(zeilen[0][2], " 22.73");
    EXPECT_EQ(zeilen[0][3], "  0.50");
    fb.InitAnzeige(0, &model);
    CTabellenInfo* t = CFrachtBilanz::pListenInfo->GetTabellenInfo(0);
    ASSERT_EQ(t->GetSpalten(), CFrachtBilanz::kSpalten);
    EXPECT_EQ(t->Feld(1).sTitel, "CSB,abs.");
    EXPECT_EQ(t->Feld(1).sEinheit, "[kg/a]");
    EXPECT_EQ(t->Feld(3).sText, "CSB,spez. [kg/(ha a)]");
    EXPECT_EQ(t->Feld(5).sText, "N,proz. [%]");
    EXPECT_EQ(t->Feld(7).bAnzeigen, 0);
    EXPECT_TRUE(t->Feld(72).sTitel.IsEmpty());
    model.SetzeWasserbilanzFaktor(0);
    fb.InitAnzeige(0, &model);
    EXPECT_EQ(t->Feld(1).sEinheit, "[kg]");
    EXPECT_EQ(t->Feld(6).sEinheit, "[kg/ha]");
}

// No inflow load: 0.00 in every percentage cell; no impervious area: no division by it.
TEST_F(ResultsFracht, NoInflowAndNoImperviousArea)
{
    Element& f = Neu({"FlaecheListe"});
    f.flaeche = 2.0;
    f.abp = TYP_ABP_DURCH;
    auslass.zu = {0.5};
    CFrachtBilanz fb(&model, "FB");
    fb.InitSimulation();
    fb.SimEnde();
    fb.Berechne();
    std::vector<std::vector<UxString>> zeilen;
    fb.ShowData(zeilen);
    for (const auto& z : zeilen) {
        EXPECT_EQ(z[2], "  0.00") << z[0].str();
        EXPECT_EQ(z[3], "  0.00") << z[0].str();
    }
    EXPECT_EQ(zeilen[4][1], "   0.500");
    EXPECT_EQ(fb.FehlerProz[0], 0.0);
}

TEST_F(ResultsFracht, DatabaseFieldsPerPollutant)
{
    Beispiel();
    model.iAnzStoffe = 3;
    CFrachtBilanz fb(&model, "FB");
    fb.InitSimulation();
    fb.SimEnde();
    fb.Berechne();
    CDBFeldListe* liste = CFrachtBilanz::pDBFeldListe;
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(fb.SchreibeDBFelder(liste, 0), 42);
    UxString name;
    double wert = 0.0;
    liste->GetValue(UxString("Fracht"), name, 15);
    EXPECT_EQ(name, "N");
    liste->GetValue(UxString("FraZuExt"), wert, 4);
    EXPECT_DOUBLE_EQ(wert, 3.0);
    liste->GetValue(UxString("Fehler"), wert, 14);
    EXPECT_DOUBLE_EQ(wert, fb.Fehler[0]);
    iCallingProgramm_g = 8;
    EXPECT_EQ(fb.SchreibeDBFelder(liste, 28), 42);
    iCallingProgramm_g = 6;
}

TEST_F(ResultsFracht, ArchiveLayoutsByVersion)
{
    CFrachtBilanz fb(&model, "FB");
    fb.InitSimulation();
    fb.SimEnde();
    fb.fFlaecheUndurch = 1234.0;
    for (int i = 0; i < 2; ++i) {
        fb.FrachtTW[i] = 1.0 + i;
        fb.FehlerProz[i] = 9.0 + i;
        fb.FraZuKlaer[i] = 5.0 + i;
        fb.FraZuExt[i] = 7.0 + i;
    }
    struct Fall {
        double version;
        bool berechnet, klaer, ext;
    };
    iAnzahlStoffe_g = 2;
    for (Fall f : {Fall{3.761, true, true, true}, Fall{3.73, true, true, false}, Fall{3.7, true, false, false},
                   Fall{3.505, false, false, false}}) {
        SCOPED_TRACE(f.version);
        fVersionsNummerDatei_g = f.version;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            fb.Serialize(ar);
        }
        std::vector<BYTE> bytes = datei.Detach();
        if (!f.berechnet) {
            // Written as the old program did: no flag, no count.
            const size_t pos = 8 + 1 + 2 + 1 + 5 * 8;
            bytes.erase(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + 8));
        }
        CMemFile lesen(bytes);
        CArchive ar(&lesen, CArchive::load);
        CFrachtBilanz g(&model, "G");
        g.Serialize(ar);
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        ASSERT_EQ(g.Anzahl(), 2);
        EXPECT_EQ(g.isBerechnet(), f.berechnet ? 1 : 0);
        EXPECT_DOUBLE_EQ(g.fFlaecheUndurch, 1234.0);
        EXPECT_DOUBLE_EQ(g.FrachtTW[1], 2.0);
        EXPECT_DOUBLE_EQ(g.FehlerProz[1], 10.0);
        EXPECT_DOUBLE_EQ(g.FraZuKlaer[1], f.klaer ? 6.0 : 0.0);
        EXPECT_DOUBLE_EQ(g.FraZuExt[1], f.ext ? 8.0 : 0.0);
    }
    iAnzahlStoffe_g = 0;
}

// A count the pollutant slots cannot hold is refused, in both layouts.
TEST_F(ResultsFracht, ArchiveCountBeyondTheSlotsIsRefused)
{
    CFrachtBilanz fb(&model, "FB");
    fVersionsNummerDatei_g = 3.761;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        fb.Serialize(ar);
    }
    std::vector<BYTE> bytes = datei.Detach();
    const size_t pos = 8 + 1 + 2 + 1 + 5 * 8 + 4;
    for (int n : {25, -1, 0x7FFFFFFF}) {
        SCOPED_TRACE(n);
        std::memcpy(&bytes[pos], &n, 4);
        CMemFile lesen(bytes);
        CArchive ar(&lesen, CArchive::load);
        CFrachtBilanz g(&model, "G");
        EXPECT_THROW(g.Serialize(ar), CArchiveException);
    }
    fVersionsNummerDatei_g = 3.505;
    iAnzahlStoffe_g = 40;
    CMemFile alt(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(pos - 4)));
    CArchive ar(&alt, CArchive::load);
    CFrachtBilanz g(&model, "G");
    EXPECT_THROW(g.Serialize(ar), CArchiveException);
    iAnzahlStoffe_g = 0;
}

TEST_F(ResultsFracht, CsvRecordRoundTrip)
{
    Beispiel();
    CFrachtBilanz fb(&model, "FB");
    fb.InitSimulation();
    fb.SimEnde();
    fb.Berechne();
    std::string pfad = Datei("fbilanz.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        fb.SetAusgabeKopf(1);
        fb.SchreibeObjekt(out, 0);
    }
    std::string text = Lies(pfad);
    EXPECT_EQ(text.substr(0, 12), "REM_FBILANZ;");
    const size_t zeile2 = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(zeile2, 11), "FBILANZ;FB;");

    UxCSVInput in(pfad.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    in.nextline();
    UxString schluessel;
    in >> schluessel;
    CFrachtBilanz g(&model, in, 0, 3.761);
    EXPECT_EQ(model.pFrachtBilanz, &g);
    EXPECT_EQ(g.getName(), "FB");
    EXPECT_EQ(g.isBerechnet(), 1);
    ASSERT_EQ(g.Anzahl(), 2);
    EXPECT_DOUBLE_EQ(g.FraRuKlaer[0], 2.5);
    EXPECT_DOUBLE_EQ(g.FraZUgew[0], 6.0);
    EXPECT_DOUBLE_EQ(g.FehlerProz[0], fb.FehlerProz[0]);
    EXPECT_DOUBLE_EQ(g.FrachtTW[1], 0.5);
    // The two loads the original record leaves out come back from behind it.
    EXPECT_DOUBLE_EQ(g.FraZuKlaer[0], 6.0);
    EXPECT_DOUBLE_EQ(g.FraZuExt[0], 3.0);

    // A record of the original layout ends after the flag: those two stay 0.
    std::string alt = "FBILANZ;Alt;;";
    for (int i = 1; i <= 24; ++i) alt += std::to_string(i) + ";";
    {
        std::ofstream datei(pfad, std::ios::binary);
        datei << alt << "1;\r\n";
    }
    UxCSVInput in2(pfad.c_str(), 0, 1, 0, ';', '.');
    in2.nextline();
    in2 >> schluessel;
    const size_t meldungen = ui.Calls().size();
    CFrachtBilanz h(&model, in2, 0, 3.761);
    EXPECT_EQ(ui.Calls().size(), meldungen) << "no read error for the original layout";
    EXPECT_EQ(h.isBerechnet(), 1);
    EXPECT_DOUBLE_EQ(h.FrachtTW[0], 1.0);
    EXPECT_DOUBLE_EQ(h.FehlerProz[1], 24.0);
    EXPECT_DOUBLE_EQ(h.FraZuKlaer[0], 0.0);
    EXPECT_DOUBLE_EQ(h.FraZuExt[1], 0.0);
}

// A single record that goes takes itself out of the model, but only while it is the model's
// own: a second one of its kind that a reader made and dropped (the first one put back)
// leaves the first in place.
template <class T>
class ResultsEinzelsatz : public ResultsTest {};
using EinzelsatzArten = ::testing::Types<CFrachtBilanz, CWasserBilanz, CMassenErmittlung>;
TYPED_TEST_SUITE(ResultsEinzelsatz, EinzelsatzArten);

TYPED_TEST(ResultsEinzelsatz, LeavesTheModelOnlyWhileItIsTheModelsOwn)
{
    CTarveloObjekt& model = this->model;
    const char* klasse = TypeParam::GetThisClass()->m_lpszClassName;
    auto* eigen = new TypeParam(&model, UxString("A"));
    eigen->EinfuegeInListe(&model);
    ASSERT_EQ(model.GetEinzelsatz(klasse), eigen);

    auto* verworfen = new TypeParam(&model, UxString("B"));
    verworfen->EinfuegeInListe(&model);
    ASSERT_EQ(model.GetEinzelsatz(klasse), verworfen);
    verworfen->LoescheAusListe();
    model.SetzeEinzelsatz(klasse, eigen);
    delete verworfen;
    EXPECT_EQ(model.GetEinzelsatz(klasse), eigen);

    auto* ohneModell = new TypeParam();
    delete ohneModell;
    EXPECT_EQ(model.GetEinzelsatz(klasse), eigen);

    eigen->LoescheAusListe();
    delete eigen;
    EXPECT_EQ(model.GetEinzelsatz(klasse), nullptr);
}
