/*
 * Tests the pollutant-load balance record: area sums, array lengths, the display table, database
 * fields, and reading back from archive and CSV. The fixture lends the model a pollutant object of
 * its own and sets two pollutants, and Fuelle brings a balance to the state after a finished run
 * with known loads. File version, pollutant count and host number are globals, so tests set them
 * just before the call that depends on them. A typed suite at the end checks, for three record
 * classes, how a single record enters and leaves the model.
 */
#include "ResultsTestSupport.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Landnutzung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/results/FrachtBilanz.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/MRFlaeche.h"
#include "platform/File.h"

#include <cstring>
#include <memory>
#include <vector>

using resultstest::ResultsTest;

namespace {

// Gives the model two pollutants, CSB and N, backed by a pollutant object that the fixture itself
// holds. The model only borrows the pointer.
class ResultsFracht : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        stoffe.setNameKonz(0, "CSB");
        stoffe.setNameKonz(1, "N");
        // A third name is set although the count is 2, so that a test can raise the count to 3 and
        // still have each pollutant named.
        stoffe.setNameKonz(2, "P");
        model.pStoffG = &stoffe;
        model.iAnzStoffe = 2;
    }
    void TearDown() override
    {
        // Taken back before the base class tears down, because stoffe is a member of this fixture
        // and dies before the base class part does.
        model.pStoffG = nullptr;
        ResultsTest::TearDown();
    }
    // A connected area of that size on a parameter set of that kind.
    template <class Satz>
    CMRFlaeche* Flaeche(const char* name, double ha)
    {
        auto* satz = new Satz(&model, UxString((std::string(name) + "_Satz").c_str()));
        auto* f = new CMRFlaeche(&model, UxString(name));
        // Areas go in as hectares while the balance sums square metres, so 1.0 here appears as
        // 10000 in fFlaecheUndurch.
        f->setFlaeche(ha);
        f->setAbflBildParamBasis(satz);
        return f;
    }
    // The balance of a finished run with every row of its own value: the loads of a model
    // of every kind of element on 1 ha of impervious area.
    static void Fuelle(CFrachtBilanz& fb)
    {
        // InitSimulation gives the arrays their length, and after SimEnde the display shows
        // numbers instead of "n. b.". Both run before the values are written, so neither can
        // overwrite them.
        fb.InitSimulation();
        fb.SimEnde();
        const std::pair<std::vector<double>*, std::vector<double>> werte[] = {
            {&fb.FrachtTW, {5.0, 0.5}},  {&fb.FrachtRW, {14.0, 1.4}},   {&fb.FraZuExt, {3.0, 0.0}},
            {&fb.FrachtZU, {22.0, 1.9}}, {&fb.FrachtAB, {12.0, 1.2}},   {&fb.Frachtgrw, {1.0, 0.0}},
            {&fb.FraZUgew, {6.0, 0.6}},  {&fb.FraZuKlaer, {6.0, 0.0}},  {&fb.FraRuKlaer, {2.5, 0.0}},
            {&fb.FrachtEnt, {0.7, 0.0}}, {&fb.FraRuGewaesser, {1.6, 0.1}}, {&fb.FraRuGebiet, {0.5, 0.0}},
            {&fb.FrachtAnf, {0.4, 0.0}}, {&fb.FrachtEnde, {4.75, 0.1}}};
        // Copying stops at the shorter of the two lengths, so a third pollutant keeps what
        // InitSimulation left in its slot.
        for (const auto& [feld, w] : werte)
            for (size_t i = 0; i < w.size() && i < feld->size(); ++i) (*feld)[i] = w[i];
        for (size_t i = 0; i < fb.Fehler.size(); ++i) {
            // For CSB this is 22 - 12 - 0.7 - 2.5 + 0.4 - 4.75 = 2.45, which is 11.14 percent of
            // the inflow of 22.
            fb.Fehler[i] = fb.FrachtZU[i] - fb.FrachtAB[i] - fb.FrachtEnt[i] - fb.FraRuKlaer[i] + fb.FrachtAnf[i] -
                           fb.FrachtEnde[i];
            fb.FehlerProz[i] = fb.FrachtZU[i] > 0.0 ? fb.Fehler[i] / fb.FrachtZU[i] * 100.0 : 0.0;
        }
    }

    CStoffG stoffe;
};

} // namespace

TEST_F(ResultsFracht, AreaSums)
{
    Flaeche<CAbflBildParamUndurch>("U", 1.0);
    Flaeche<CAbflBildParamDurch>("D", 0.5);
    Flaeche<CAbflBildParamNatuerlich>("N", 0.25);
    // Land use counts as natural area: 0.25 ha and 0.125 ha together give the 3750 expected below.
    Flaeche<CLandnutzung>("L", 0.125);
    Flaeche<CAbflBildParamSicker>("S", 0.3);
    // A decentralised set is none of the four kinds: its area counts in the total only.
    Flaeche<CAbflBildParamDezRWB>("Z", 0.1);
    CFrachtBilanz fb(&model, "FB");
    // The second pass must give the same sums, which holds only if BerechneFlaechen starts from
    // zero on each call.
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
    // Values other than 0 before the change show that the arrays are cleared as well as resized.
    fb->FrachtTW[1] = 7.0;
    fb->FraRuGebiet[1] = 2.0;

    CStoffG::SetzeAnzahlStoffe(&model, 5);
    EXPECT_EQ(fb->Anzahl(), 5);
    for (auto* feld : {&fb->FrachtTW, &fb->FraRuGebiet, &fb->FraZuExt, &fb->FehlerProz}) {
        ASSERT_EQ(feld->size(), 5u);
        for (double w : *feld) EXPECT_EQ(w, 0.0);
    }
    // A count written straight into the model reaches the arrays at the next InitSimulation.
    model.iAnzStoffe = 1;
    fb->InitSimulation();
    EXPECT_EQ(fb->FraRuGewaesser.size(), 1u);
    EXPECT_EQ(fb->Fehler.size(), 1u);
    // With no pollutants the arrays are empty, and ending the run, computing and displaying must
    // all cope with that.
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
    Flaeche<CAbflBildParamUndurch>("U", 1.0);
    CFrachtBilanz fb(&model, "FB");
    std::vector<std::vector<UxString>> zeilen;
    fb.InitSimulation();
    fb.ShowData(zeilen);
    // Column 0 holds the label, then each pollutant takes three cells: absolute, percent of the
    // inflow, and per hectare of impervious area. Column 1 is therefore the CSB load and column 4
    // the N load.
    ASSERT_EQ(zeilen.size(), 13u);
    EXPECT_EQ(zeilen[0][0], "Fracht im Trockenwetterabfluss");
    EXPECT_EQ(zeilen[12][0], "Fehler");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(zeilen[5][static_cast<size_t>(c)], "n. b.");
    EXPECT_EQ(zeilen[5][4], "");

    Fuelle(fb);
    fb.ShowData(zeilen);
    EXPECT_EQ(zeilen[0][1], "   5.000");
    // 5.0 of the inflow of 22.0 is 22.73 percent.
    EXPECT_EQ(zeilen[0][2], " 22.73");
    EXPECT_EQ(zeilen[0][3], "  5.00"); // 1 ha impervious
    EXPECT_EQ(zeilen[2][1], "   3.000");
    EXPECT_EQ(zeilen[3][2], "100.00");
    EXPECT_EQ(zeilen[5][1], "   6.000");
    EXPECT_EQ(zeilen[6][1], "   2.500");
    EXPECT_EQ(zeilen[12][1], "   2.450");
    EXPECT_EQ(zeilen[12][2], " 11.14");
    // The error row repeats its percentage in the third cell; per hectare it would read 2.45.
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
    // Two pollutants use columns 1 to 6, so column 7 is hidden. Column 72 would be the third cell
    // of pollutant 24 and has no title.
    EXPECT_EQ(t->Feld(7).bAnzeigen, 0);
    EXPECT_TRUE(t->Feld(72).sTitel.IsEmpty());
    // The headings are written by InitAnzeige, so it has to run again after the factor changes.
    model.SetzeWasserbilanzFaktor(0);
    fb.InitAnzeige(0, &model);
    EXPECT_EQ(t->Feld(1).sEinheit, "[kg]");
    EXPECT_EQ(t->Feld(6).sEinheit, "[kg/ha]");
}

// No inflow load: 0.00 in every percentage cell; no impervious area: no division by it.
TEST_F(ResultsFracht, NoInflowAndNoImperviousArea)
{
    Flaeche<CAbflBildParamDurch>("D", 2.0);
    CFrachtBilanz fb(&model, "FB");
    fb.InitSimulation();
    fb.SimEnde();
    fb.FrachtAB[0] = 0.5;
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
    model.iAnzStoffe = 3;
    CFrachtBilanz fb(&model, "FB");
    Fuelle(fb);
    CDBFeldListe* liste = CFrachtBilanz::pDBFeldListe;
    ASSERT_NE(liste, nullptr);
    // Each pollutant fills 14 fields, so three give 42. Field 1 is the name of the first and field
    // 15 the name of the second; fields 4 and 14 hold its external inflow and its error.
    EXPECT_EQ(fb.SchreibeDBFelder(liste, 0), 42);
    UxString name;
    double wert = 0.0;
    liste->GetValue(UxString("Fracht"), name, 15);
    EXPECT_EQ(name, "N");
    liste->GetValue(UxString("FraZuExt"), wert, 4);
    EXPECT_DOUBLE_EQ(wert, 3.0);
    liste->GetValue(UxString("Fehler"), wert, 14);
    EXPECT_DOUBLE_EQ(wert, fb.Fehler[0]);
    // For host 8 a start value of 28 still gives 42, not 28 + 42 = 70. The host number is global
    // and is set back afterwards.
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
    // A layout without a count of its own takes the number of pollutants from this global.
    iAnzahlStoffe_g = 2;
    // From case to case the layout loses something: first the external load, then the treatment
    // plant load as well, and last the flag and the count.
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
            // The eight bytes cut out are the flag and the count, four each, which stand right
            // behind the five area values.
            bytes.erase(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + 8));
        }
        CMemFile lesen(bytes);
        CArchive ar(&lesen, CArchive::load);
        CFrachtBilanz g(&model, "G");
        g.Serialize(ar);
        // Position and length agree only if the reader consumed exactly the fields that this
        // version contains.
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
    // Four bytes further than in the test above: this skips the flag and points at the count
    // itself.
    const size_t pos = 8 + 1 + 2 + 1 + 5 * 8 + 4;
    // 25 must already be refused, as must a negative count and one that would ask for a huge
    // allocation.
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
    // Cut right behind the areas, the data holds no count, so the global value of 40 is the one to
    // be refused.
    CMemFile alt(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(pos - 4)));
    CArchive ar(&alt, CArchive::load);
    CFrachtBilanz g(&model, "G");
    EXPECT_THROW(g.Serialize(ar), CArchiveException);
    iAnzahlStoffe_g = 0;
}

TEST_F(ResultsFracht, CsvRecordRoundTrip)
{
    CFrachtBilanz fb(&model, "FB");
    Fuelle(fb);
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
    // The first nextline reaches the header line and the second the record. The key is taken off
    // before the constructor runs, which goes on reading behind it.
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
    // 24 numbers are twelve loads for two pollutants. The first lands in FrachtTW[0] and the last
    // in FehlerProz[1].
    for (int i = 1; i <= 24; ++i) alt += std::to_string(i) + ";";
    {
        std::ofstream datei(pfad, std::ios::binary);
        datei << alt << "1;\r\n";
    }
    UxCSVInput in2(pfad.c_str(), 0, 1, 0, ';', '.');
    in2.nextline();
    in2 >> schluessel;
    // Read errors are reported through the user interface, so an unchanged number of calls means
    // that none was raised.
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
    // Entering a second record replaces the first as the model's own but does not delete it.
    verworfen->EinfuegeInListe(&model);
    ASSERT_EQ(model.GetEinzelsatz(klasse), verworfen);
    verworfen->LoescheAusListe();
    // The first record is put back before the second is deleted, so the destructor meets a model
    // whose record is no longer its own and must leave it alone.
    model.SetzeEinzelsatz(klasse, eigen);
    delete verworfen;
    EXPECT_EQ(model.GetEinzelsatz(klasse), eigen);

    // A record without a model must be destructible too, and must not disturb the one in place.
    auto* ohneModell = new TypeParam();
    delete ohneModell;
    EXPECT_EQ(model.GetEinzelsatz(klasse), eigen);

    eigen->LoescheAusListe();
    delete eigen;
    EXPECT_EQ(model.GetEinzelsatz(klasse), nullptr);
}
