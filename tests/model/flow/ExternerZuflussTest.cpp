// External inflow: the kinds of inflow, the step's sums, the checks and the records.
#include "FlowTestElemente.h"
#include "FlowTestSupport.h"

#include "base/UxCSV.h"
#include "model/flow/ExternerZufluss.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Zeitreihe.h"

#include <algorithm>

namespace {

// Checks CExternerZufluss, which feeds a constant, a constant times a pattern factor, or a time
// series into a target element. The fixture builds a model with one target and one inflow that
// know each other by name only. A test sets kind and names, calls Zuordnen to turn the names into
// links, and then either runs steps through Laufe or asks CheckData, which throws CFehler when
// something needed is absent. The remaining tests send the record through archive, CSV and
// database fields and compare what comes back.
class TestReihe : public CZeitreihe {
public:
    TestReihe(CTarveloObjekt* model, const char* name, std::vector<double> werte) : CZeitreihe(model, UxString(name), 0)
    {
        // The values go straight into the series, one for each step that Laufe runs, so no series
        // file is needed.
        fTageswerte = std::move(werte);
    }
};

// Holds the model, the target and the inflow under test. SetUp leaves the names unresolved, so a
// test has to call Zuordnen itself once its own names are set.
class FlowExtZufluss : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        // The step length is kept in two fields that have to agree: 300 seconds are 5 minutes.
        model.iZeitschrittSek = 300;
        model.iZeitschrittMin = 5;
        ziel = new CTestElement(&model, "Ziel");
        ez = new CExternerZufluss(&model, UxString("EZ"));
        ez->setNameZiel(UxString("Ziel"));
    }
    // Runs n steps; the target clears its inflow as a receiver does.
    std::vector<double> Laufe(int n)
    {
        std::vector<double> beimZiel;
        for (int i = 0; i < n; ++i) {
            // The interval number picks the value of a time series, so it has to be set before
            // Abfluss.
            model.iIntervallNr = i;
            ez->Abfluss();
            // The inflow is read between the two Abfluss calls: before the first it has not
            // arrived, and after the second the target has cleared it.
            beimZiel.push_back(ziel->getQzu());
            ziel->Abfluss();
        }
        return beimZiel;
    }
    // Builds a pattern whose factor is the same at any time: 1.0 for each of the 365 days and
    // faktor for each of the 24 hours. Results therefore don't depend on the model's date.
    // Zuordnen finds it under the name Muster, so it has to exist before that call.
    CGanglinie* Muster(double faktor)
    {
        auto* jahr = new CJahresgang(&model, UxString("J"));
        for (int d = 0; d < 365; ++d)
            jahr->setJahresgang(d, 1.0);
        double stunden[24];
        std::fill(std::begin(stunden), std::end(stunden), faktor);
        auto* tag = new CTagesgang(&model, UxString("T"), stunden);
        auto* gang = new CGanglinie(&model, UxString("Muster"), jahr, tag);
        // The yearly and daily factors are prepared first, then Gang is called on the finished
        // pattern.
        gang->FaktorJahresgang();
        gang->FaktorTagesgang();
        gang->Gang();
        return gang;
    }
    CTarveloObjekt model;
    CTestElement* ziel = nullptr;
    CExternerZufluss* ez = nullptr;
};

TEST_F(FlowExtZufluss, KindsOfInflow)
{
    Muster(1.5);
    new TestReihe(&model, "Reihe", {0.01, 0.02, -0.5});
    // One kind of inflow with its constant, its link names and the flow expected at the target in
    // each of three steps. The name fehlt matches no pattern in the model.
    struct Fall {
        const char* name;
        int typ;
        double konst;
        const char* gang;
        const char* reihe;
        std::vector<double> erwartet;
    };
    const Fall faelle[] = {
        {"constant", 0, 0.05, "", "", {0.05, 0.05, 0.05}},
        {"negative constant feeds nothing", 0, -0.2, "", "", {0.0, 0.0, 0.0}},
        {"constant times the pattern factor", 2, 0.1, "Muster", "", {0.15, 0.15, 0.15}},
        {"pattern kind without a pattern: the constant", 2, 0.1, "fehlt", "", {0.1, 0.1, 0.1}},
        {"time series", 1, 9.0, "", "Reihe", {0.01, 0.02, 0.0}},
        {"an unknown kind acts as the time series", 5, 9.0, "", "Reihe", {0.01, 0.02, 0.0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CExternerZufluss element(&model, UxString("Fall"));
        element.setNameZiel(UxString("Ziel"));
        // Laufe works on ez, so the member is pointed at this case's own element for the run.
        ez = &element;
        ez->iZuflussTyp = f.typ;
        ez->fZuflussKonst = f.konst;
        ez->setNameGang(f.gang);
        ez->setNameZeitreihe(f.reihe);
        ez->Zuordnen();
        const auto q = Laufe(3);
        double summe = 0.0, max = 0.0;
        for (size_t i = 0; i < q.size(); ++i) {
            EXPECT_NEAR(q[i], f.erwartet[i], 1e-12) << "step " << i;
            // The volume is flow times 300 seconds, and the maximum is reported as 1000 times the
            // flow. For the series 0.01, 0.02, -0.5 the last step counts as 0, which gives 300 *
            // 0.03 = 9 and a maximum of 20.
            summe += 300.0 * f.erwartet[i];
            max = std::max(max, f.erwartet[i]);
        }
        EXPECT_NEAR(ez->getSumEZ(), summe, 1e-12);
        EXPECT_NEAR(ez->getMaxAblauf(), 1000.0 * max, 1e-9);
        // The element is destroyed at the end of this pass, so the member must not go on pointing
        // at it.
        ez = nullptr;
    }
}

TEST_F(FlowExtZufluss, RunSumsAndBalance)
{
    ez->iZuflussTyp = 0;
    ez->fZuflussKonst = 0.05;
    ez->Zuordnen();
    Laufe(4);
    // Four steps of 0.05 over 300 seconds make 60, and the target has to have received the same
    // 60.
    EXPECT_NEAR(ez->getSumEZ(), 0.05 * 300 * 4, 1e-9);
    EXPECT_NEAR(ziel->getSumZulauf(), 0.05 * 300 * 4, 1e-9);
    // The balance is read only after SimEnde. An external inflow has no element above it, so its
    // inflow sum is expected to equal its outflow sum, leaving no error.
    ez->SimEnde();
    EXPECT_DOUBLE_EQ(ez->getSumZulauf(), ez->getSumAblauf());
    EXPECT_DOUBLE_EQ(ez->getFehlerAbs(), 0.0);
    EXPECT_DOUBLE_EQ(ez->getFehlerProz(), 0.0);
    EXPECT_DOUBLE_EQ(ez->getMaxZulauf(), 50.0);
    EXPECT_DOUBLE_EQ(ez->getMaxAblauf(), 50.0);
}

TEST_F(FlowExtZufluss, ChecksOfTheLinks)
{
    ez->Zuordnen();
    ez->iZuflussTyp = 1;
    ez->setNameZeitreihe("Reihe");
    ez->Zuordnen();
    // Caught by hand instead of with EXPECT_THROW, because the message has to name the element
    // concerned.
    try {
        ez->CheckData(0);
        FAIL() << "a series kind without a series passed the check";
    } catch (CFehler& f) {
        EXPECT_NE(f.getText().Find("EZ"), -1) << f.getText().c_str();
    }
    new TestReihe(&model, "Reihe", {});
    ez->Zuordnen();
    // A series without values passes: the check asks for the link, not for its content.
    EXPECT_EQ(ez->CheckData(0), 1);
    ez->iZuflussTyp = 2;
    ez->setNameGang("Muster");
    // A missing pattern is refused here, although the run itself would fall back to the constant,
    // as KindsOfInflow shows.
    EXPECT_THROW(ez->CheckData(0), CFehler);
    Muster(1.0);
    ez->Zuordnen();
    EXPECT_EQ(ez->CheckData(0), 1);
    // Hosts 4 and 7 need the pollutant record.
    iCallingProgramm_g = 4;
    // The same links passed just before, so the exception comes from the changed host number
    // alone.
    EXPECT_THROW(ez->CheckData(0), CFehler);
}

TEST_F(FlowExtZufluss, ArchiveKeepsEverythingAndPatternFromVersion3752)
{
    ez->iZuflussTyp = 2;
    ez->fZuflussKonst = 0.25;
    ez->setNameStoffTW("TW1");
    ez->setNameGang("Muster");
    ez->setNameZeitreihe("Reihe");
    const auto bytes = Archiviere(*ez, 3.761);
    CExternerZufluss r;
    LiesArchiv(r, bytes, 3.761);
    EXPECT_EQ(r.getName(), "EZ");
    EXPECT_EQ(r.iZuflussTyp, 2);
    EXPECT_DOUBLE_EQ(r.fZuflussKonst, 0.25);
    EXPECT_EQ(r.getNameStoffTW(), "TW1");
    EXPECT_EQ(r.getNameGang(), "Muster");
    EXPECT_EQ(r.getNameZeitreihe(), "Reihe");

    // 3.751 ends before the pattern name.
    std::vector<BYTE> alt = Archiviere(*ez, 3.751);
    // The seven bytes are the pattern name at the end of the record: one length byte and the six
    // characters of Muster. Another name in this test needs another count.
    alt.resize(alt.size() - 7);
    CExternerZufluss a;
    LiesArchiv(a, alt, 3.751);
    EXPECT_EQ(a.getNameGang(), "");
    EXPECT_DOUBLE_EQ(a.fZuflussKonst, 0.25);
}

TEST_F(FlowExtZufluss, CsvKeepsKindConstantAndLinks)
{
    // Kind 0 differs from the default of 1, so a reader that skipped the field would be noticed.
    ez->iZuflussTyp = 0;
    ez->fZuflussKonst = 0.125;
    ez->setNameStoffTW("TW1");
    ez->setNameGang("Muster");
    ez->setNameZeitreihe("Reihe");
    const std::string datei = Datei("ez.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        CExternerZufluss::bAusgabeKopf = 1;
        ez->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.rfind("REM_EXTZUFLUSS;", 0), 0u) << text;
    EXPECT_NE(text.find(";TW1;0;0.125;Reihe;Muster;\r\n"), std::string::npos) << text;

    CTarveloObjekt anderes;
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        // The first nextline takes the REM heading, the second the record. The keyword is then
        // read separately, because the constructor expects to start at the name.
        in.nextline();
        UxString typ;
        in >> typ;
        CExternerZufluss r(&anderes, in, 0, 3.761);
        EXPECT_EQ(r.getName(), "EZ");
        EXPECT_EQ(r.getNameStoffTW(), "TW1");
        EXPECT_EQ(r.iZuflussTyp, 0);
        EXPECT_DOUBLE_EQ(r.fZuflussKonst, 0.125);
        EXPECT_EQ(r.getNameZeitreihe(), "Reihe");
        EXPECT_EQ(r.getNameGang(), "Muster");
        EXPECT_TRUE(anderes.ExtZuflussListe->Contains(&r));
    }
    // A line of the original layout ends after the pollutant record: the rest keep their defaults.
    const std::string zeile = text.substr(text.find("\r\n") + 2);
    // Cuts the line in front of the kind, so it ends with TW1 and a closing separator. No heading
    // is written this time, hence the single nextline below.
    Schreibe(datei, zeile.substr(0, zeile.find(";0;0.125;")) + ";\r\n");
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        UxString typ;
        in >> typ;
        CExternerZufluss r(&anderes, in, 0, 3.761);
        EXPECT_EQ(r.getNameStoffTW(), "TW1");
        EXPECT_EQ(r.iZuflussTyp, 1);
        EXPECT_DOUBLE_EQ(r.fZuflussKonst, 0.0);
        EXPECT_EQ(r.getNameGang(), "");
    }
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(FlowExtZufluss, DatabaseRecordAndDefaultLayoutsKept)
{
    // The first element made the class's descriptors.
    ASSERT_NE(CExternerZufluss::pListenInfo, nullptr);
    ASSERT_NE(CExternerZufluss::pDBFeldListe, nullptr);
    ez->iZuflussTyp = 2;
    ez->fZuflussKonst = 0.5;
    ez->setNameGang("Muster");
    ez->setNameZeitreihe("Reihe");
    ez->setNameStoffTW("TW1");
    const auto felder = DBFelder<CExternerZufluss>();
    const int ende = ez->SchreibeDBFelder(felder.get(), 0);
    EXPECT_GT(ende, 9);
    CExternerZufluss r;
    // The exact count is left open, but reader and writer have to stop at the same index.
    EXPECT_EQ(r.LeseDBFelder(felder.get(), 0), ende);
    EXPECT_EQ(r.iZuflussTyp, 2);
    EXPECT_DOUBLE_EQ(r.fZuflussKonst, 0.5);
    EXPECT_EQ(r.getNameGang(), "Muster");
    EXPECT_EQ(r.getNameZeitreihe(), "Reihe");
    EXPECT_EQ(r.getNameStoffTW(), "TW1");
    // A reset restores the defaults under any host.
    CListenInfo* info = CExternerZufluss::pListenInfo;
    // Hides field 1 of table 0. The descriptor belongs to the class and not to one element, so the
    // reset below also undoes the change for whatever uses it later.
    info->SetTabellenAnzeige(0, 1, 0);
    ASSERT_EQ(info->GetTabellenInfo(0)->GetFeldInfo()[1].bAnzeigen, 0);
    CObjekt::ResetTabellen(info);
    EXPECT_EQ(info->GetTabellenInfo(0)->GetFeldInfo()[1].bAnzeigen, 1);
}

} // namespace

// With the water-quality module the inflow needs the slots of alkalinity and carbonate among
// the model's pollutants before its links are checked.
TEST_F(FlowExtZufluss, QualityNeedsTheAlkalinityAndCarbonateSlots)
{
    // bGuete is shared by all models. The destructor puts the old value back however the test
    // ends, so later tests don't run with the quality module switched on.
    struct Guete {
        int alt = CTarveloObjekt::bGuete;
        Guete() { CTarveloObjekt::bGuete = 1; }
        ~Guete() { CTarveloObjekt::bGuete = alt; }
    } guete;
    ez->iZuflussTyp = 1;
    // No series has this name, so CheckData throws in every case, and the text of the message
    // tells how far the check got.
    ez->setNameZeitreihe("fehlt");
    auto* stoffe = new CStoffG(&model, UxString("Stoffparameter"));
    model.SetzeEinzelsatz(stoffe);
    // The names in the pollutant slots and the text the message must contain. With CSB alone ALK
    // is reported; adding the name 4093 moves the complaint on to CT, and adding 4094 as well lets
    // the check reach the links. The last case puts 4094 first, so the slots need no fixed order.
    struct Fall {
        std::vector<UxString> namen;
        const char* fehlt; // nullptr: the check goes on to the links
    } faelle[] = {
        {{UxString("CSB")}, "ALK"},
        {{UxString("CSB"), UxString(4093u)}, "CT"},
        {{UxString(4094u), UxString("CSB"), UxString(4093u)}, nullptr},
    };
    for (const Fall& f : faelle) {
        for (int i = 0; i < static_cast<int>(f.namen.size()); ++i)
            stoffe->setNameKonz(i, f.namen[static_cast<size_t>(i)]);
        // The count limits the slots in use to this case's names; the same record is refilled from
        // slot 0 each time.
        stoffe->SetAnzahlStoffe(static_cast<int>(f.namen.size()));
        ez->Zuordnen();
        try {
            ez->CheckData(0);
            FAIL() << "the check passed without a series";
        } catch (CFehler& fehler) {
            // Without a missing pollutant the message is the one about the links, recognised by
            // the element's name EZ.
            EXPECT_NE(fehler.getText().Find(f.fehlt ? f.fehlt : "EZ"), -1) << fehler.getText().c_str();
        }
    }
}
