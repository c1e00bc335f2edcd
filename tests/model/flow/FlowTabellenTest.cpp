// Display tables of the flow element base: the design host's water-balance tables, the
// simulation hosts' tables with the output edits, the per-pollutant column families, and
// the tables of the documentation point, the dry-weather flow and the external inflow.
#include "FlowTestElemente.h"
#include "FlowTestSupport.h"
#include "NeuesLayout.h"

#include "model/flow/AbfDok.h"
#include "model/flow/ExternerZufluss.h"
#include "model/flow/Trockenwetter.h"
#include "model/objects/ListenInfo.h"
#include "model/results/AbflussBilanz.h"

#include <string>
#include <vector>

namespace {

// An element whose run sums a test can set.
class CTabellenElement : public CTestElement {
public:
    using CTestElement::CTestElement;
    // Entry i of both vectors belongs to pollutant i + 1, so their length should match the count
    // given to InitFracht. Setting bErgebnis last marks the sums as results, which ends the
    // placeholder texts.
    void SetzeLauf(double zu, double ab, const std::vector<double>& fzu, const std::vector<double>& fab)
    {
        fSumZulauf = zu;
        fSumAblauf = ab;
        pSumFZulauf = fzu;
        pSumFAblauf = fab;
        bErgebnis = 1;
    }
};

// Tests that leave iCallingProgramm_g alone work with the design host's tables; those for a
// simulation host set it before they read cells or build a layout.
class FlowTabellen : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
    }
    CTarveloObjekt model;
};

TEST_F(FlowTabellen, WaterBalanceTablesOfTheDesignHost)
{
    CTestElement e(&model, "M1");
    e.setNameZiel(UxString("GW"));
    e.setQzuWB(1000.0);
    e.setWBProz(10.0, 40.0, 20.0); // evaporated, passed on, infiltrated
    e.setFlaecheRekursiv(0.5);
    struct Zelle {
        int tabelle, spalte;
        const char* text;
    };
    // Table 0 holds volumes, table 1 depths, table 2 percentages. The inflow of 1000 m³ on 0.5 ha,
    // or 5000 m², is 0.2 m, shown as 200 mm; 10 % evaporation is 100 m³ or 20 mm. The columns run
    // evaporated, infiltrated, passed on, while setWBProz takes the last two the other way round,
    // so 200 stands before 400. The final rows pin the out-of-range answers: column -1 gives an
    // empty text in the volume table but " 0" in the depth table.
    const Zelle zellen[] = {
        {0, 0, "M1"},         {0, 1, "GW"},         {0, 2, "    5000.0"}, {0, 3, "    1000.0"},
        {0, 4, "     100.0"}, {0, 5, "     200.0"}, {0, 6, "     400.0"}, {1, 2, "      5000"},
        {1, 3, "       200"}, {1, 4, "        20"}, {1, 5, "        40"}, {1, 6, "        80"},
        {2, 1, "GW"},         {2, 2, "    5000.0"}, {2, 3, "     100.0"}, {2, 4, "      10.0"},
        {2, 5, "      20.0"}, {2, 6, "      40.0"}, {0, -1, ""},          {1, -1, " 0"},
        {2, 7, ""},           {3, 0, ""},
    };
    for (const Zelle& z : zellen)
        EXPECT_EQ(e.GetTabellenText(z.tabelle, z.spalte), z.text) << z.tabelle << "/" << z.spalte;

    // A depth is volume divided by area, so a zero area must not reach the division. Columns 2 to
    // 6 of the depth table fall back to " 0", while names and volumes are unaffected.
    e.setFlaecheRekursiv(0.0);
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(e.GetTabellenText(1, c), " 0") << "no area, no depth: column " << c;
    EXPECT_EQ(e.GetTabellenText(1, 0), "M1");
    EXPECT_EQ(e.GetTabellenText(1, 1), "GW") << "the target stays named without an area";
    EXPECT_EQ(e.GetTabellenText(0, 3), "    1000.0") << "the volume table needs no area";
}

TEST_F(FlowTabellen, WaterBalanceAreaByElementType)
{
    struct Fall {
        int typ;
        double eigen, wb, oberhalb;
        double flaeche; // ha
    };
    // The areas in each row are chosen so that a wrong rule gives another sum: the first would
    // give 1.2 if the area above were added, the last 0.3 if the element's own water-balance area
    // were.
    const Fall faelle[] = {
        {TYP_FLAECHE, 0.3, 0.0, 0.9, 0.3},                 // a connected area: its own area alone
        {TYP_GRUENDACH, 0.0, 0.01, 0.09, 0.1},             // a green roof: its roof and the area above
        {TYP_FLAECHENVERSICKERUNG, 0.0, 0.02, 0.08, 0.1},  // area infiltration likewise
        {TYP_ABFLUSS, 0.0, 0.05, 0.25, 0.25},              // any other element: the area above
    };
    for (const Fall& f : faelle) {
        CTestElement e(&model, "E", f.typ);
        e.fEigeneFlaeche = f.eigen;
        e.fWBFlaeche = f.wb;
        e.setFlaecheRekursiv(f.oberhalb);
        // A tolerance is needed because 0.01 + 0.09 in floating point need not equal 0.1 exactly.
        EXPECT_NEAR(e.getWBFlaecheGesamt(), f.flaeche, 1e-12) << f.typ;
        char text[32];
        // Column 2 shows square metres, so hectares are multiplied by 10000: 0.1 ha becomes
        // 1000.0, right-aligned in ten characters.
        std::snprintf(text, sizeof text, "%10.1f", f.flaeche * 10000.0);
        EXPECT_EQ(e.GetTabellenText(0, 2), text) << f.typ;
    }
}

TEST_F(FlowTabellen, DesignHostDescriptorsHeadEveryShareInTheTablesUnit)
{
    CListenInfo* info = NeuesLayout<CAbfluss>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 3);
    // The new layout is also the one found under the class name, so a lookup by name now leads to
    // it.
    EXPECT_EQ(CTarveloObjekt::GetListenInfo("CAbfluss"), info);
    const char* einheit[3] = {"[m³]", "[mm]", "[%]"};
    for (int t = 0; t < 3; ++t) {
        CTabellenInfo* tab = info->GetTabellenInfo(t);
        ASSERT_EQ(tab->GetSpalten(), 7);
        // The three table names have consecutive numbers, 2541 to 2543; the cast makes UxString
        // take the sum as a UINT.
        EXPECT_EQ(tab->GetName(), UxString(static_cast<UINT>(2541 + t)));
        for (int c = 3; c <= 6; ++c)
            EXPECT_EQ(tab->Feld(c).sEinheit, einheit[t]) << t << "/" << c;
        // The area column keeps its own unit in all three tables, even where the shares are depths
        // or percentages.
        EXPECT_EQ(tab->Feld(2).sEinheit, "[m²]");
        EXPECT_EQ(info->GetBerichtInfo(t)->Feld(3).sEinheit, einheit[t]) << "the report set alike";
    }
}

TEST_F(FlowTabellen, DesignHostRefusesEveryEdit)
{
    CTestElement e(&model, "E1");
    const UxString typ = e.getTypName();
    // "GLN" is a text that the output table of a simulation host accepts as a format, so an edit
    // that slipped through would show in iAusgabeFormat. The columns run past the seven that
    // exist, to cover refusal there as well.
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(e.SetTabellenText(UxString("GLN"), t, c), 0) << t << "/" << c;
    EXPECT_EQ(e.getName(), "E1");
    EXPECT_EQ(e.getTypName(), typ);
    EXPECT_EQ(e.iAusgabeFormat, 0);
}

TEST_F(FlowTabellen, OutputTableEditsOfTheSimulationHosts)
{
    iCallingProgramm_g = 2;
    CTestElement ziel(&model, "B");
    // The link from A must exist before B is renamed, since the test checks that the rename
    // reaches elements in the same model that point to the old name.
    CTestElement quelle(&model, "A");
    quelle.setNameZiel(UxString("B"));
    const UxString typ = ziel.getTypName();

    // SetTabellenText returns 1 for an accepted edit and 0 for a refused one. Here 2 is the output
    // table and column 0 the name; a blank name is refused.
    EXPECT_EQ(ziel.SetTabellenText(UxString("B2"), 2, 0), 1);
    EXPECT_EQ(ziel.getName(), "B2");
    EXPECT_EQ(quelle.getNameZiel(), "B2") << "a rename moves the links";
    EXPECT_EQ(ziel.SetTabellenText(UxString(" "), 2, 0), 0);
    EXPECT_EQ(ziel.SetTabellenText(UxString("MULDE"), 2, 1), 0) << "the record keyword stays";
    EXPECT_EQ(ziel.getTypName(), typ);
    EXPECT_EQ(ziel.SetTabellenText(UxString("B3"), 0, 0), 0) << "only the output table takes edits";

    // feld points at the member of ziel that the edit concerns, so one loop can check the return
    // value and the stored value together.
    struct Edit {
        int spalte;
        const char* text;
        int ergebnis;
        int* feld;
        int wert;
    };
    int& format = ziel.iAusgabeFormat;
    int& einheit = ziel.iAusgabeEinheit;
    int& intervall = ziel.iAusgabeIntervall;
    // The rows run in order on the same element and build on one another. Formats are
    // case-sensitive: "GLN" stores 2, but "gln" falls back to 0. An unknown unit gives 1. For the
    // interval, "abc" and "0" are answered with 1 although the stored 5 stays. Column 10 lies past
    // the editable ones and returns 0. "UVF" comes last among the formats because the read-back
    // after the loop expects it.
    const Edit edits[] = {
        {6, "GLN", 1, &format, 2}, {6, "gln", 1, &format, 0},   {6, "UVF", 1, &format, 1},
        {7, "mm", 1, &einheit, 2}, {7, "x", 1, &einheit, 1},    {7, "l/s", 1, &einheit, 0},
        {9, "5", 1, &intervall, 5}, {9, "abc", 1, &intervall, 5}, {9, "0", 1, &intervall, 5},
        {2, "Ja", 1, &ziel.bAusgabe, 1}, {8, "Ja", 1, &ziel.bAusgabeNurIntervallEnde, 1},
        {10, "1", 0, &intervall, 5},
    };
    for (const Edit& e : edits) {
        EXPECT_EQ(ziel.SetTabellenText(UxString(e.text), 2, e.spalte), e.ergebnis) << e.spalte << " " << e.text;
        EXPECT_EQ(*e.feld, e.wert) << e.spalte << " " << e.text;
    }
    EXPECT_EQ(ziel.GetTabellenText(2, 6), "UVF");
    EXPECT_EQ(ziel.GetTabellenText(2, 9), "  5");
    // The date and the file name are read back through the same column, which checks that storing
    // and formatting agree.
    EXPECT_EQ(ziel.SetTabellenText(UxString("03.04.2001 12:15"), 2, 3), 1);
    EXPECT_EQ(ziel.GetTabellenText(2, 3), "03.04.2001 12:15");
    EXPECT_EQ(ziel.SetTabellenText(UxString("b.csv"), 2, 5), 1);
    EXPECT_EQ(ziel.GetTabellenText(2, 5), "b.csv");
}

TEST_F(FlowTabellen, BalanceTableByHostWithPlaceholderAndYearlyUnits)
{
    model.iAnzStoffe = 1;
    CTabellenElement e(&model, "E1");
    e.InitFracht(1);
    e.setFlaeche(0.25);
    // The area is no run result and shows at once as 2500 m², while the inflow in column 4 waits
    // for bErgebnis.
    for (int host : {2, 4}) {
        iCallingProgramm_g = host;
        SCOPED_TRACE(host);
        EXPECT_EQ(e.GetTabellenText(3, 2), "   2500");
        EXPECT_EQ(e.GetTabellenText(3, 4), model.cNichtBerechnet) << "no results yet";
    }
    e.SetzeLauf(100.0, 80.0, {1.0}, {0.5});
    // Mode 0 leaves the sums undivided, so 100 and 80 appear as they were set. Host 4 puts the
    // dry-weather inflow into column 5, which moves the outflow to column 6.
    model.SetzeWasserbilanzFaktor(0);
    iCallingProgramm_g = 2;
    EXPECT_EQ(e.GetTabellenText(3, 4), " 100.00");
    EXPECT_EQ(e.GetTabellenText(3, 5), "  80.00") << "host 2 has no dry-weather column";
    iCallingProgramm_g = 4;
    EXPECT_EQ(e.GetTabellenText(3, 5), "   0.00") << "dry-weather inflow";
    EXPECT_EQ(e.GetTabellenText(3, 6), "  80.00");

    // Per year: the summed volumes are divided by the years and headed [m³/a].
    model.fSimJahre = 2.0;
    // The years are set before this call. With two years, the inflow of 100 m³ becomes 50.00 m³/a.
    model.SetzeWasserbilanzFaktor(1);
    CListenInfo* info = NeuesLayout<CAbfluss>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 6);
    // InitAnzeige takes no layout argument and works on the one in the class static, so the new
    // layout is put there for the call. The old pointer goes back straight afterwards, so that
    // later tests do not see headings made for this model.
    CListenInfo* alt = CAbfluss::pListenInfo;
    CAbfluss::pListenInfo = info;
    e.InitAnzeige(3, &model);
    CAbfluss::pListenInfo = alt;
    EXPECT_EQ(e.GetTabellenText(3, 4), "  50.00");
    CTabellenInfo* bilanz = info->GetTabellenInfo(3);
    // Columns are numbered 0 to 18, so this ASSERT covers the highest Feld index used below.
    ASSERT_EQ(bilanz->GetSpalten(), 19);
    EXPECT_EQ(bilanz->Feld(4).sEinheit, "[m³/a]");
    EXPECT_EQ(bilanz->Feld(10).sEinheit, "[m³/a]") << "withdrawal";
    EXPECT_EQ(bilanz->Feld(11).sEinheit, "[m³]") << "the initial volume is not summed";
    EXPECT_EQ(bilanz->Feld(18).sEinheit, "[%]");
}

TEST_F(FlowTabellen, PollutantColumnsFollowTheModel)
{
    iCallingProgramm_g = 4;
    // The model's pollutant count, the InitFracht argument and the vector lengths all have to be
    // 3. The third load is tiny on purpose, for the small-value formats at the end, and the zero
    // outflow volume tests the concentration without a divisor.
    model.iAnzStoffe = 3;
    CTabellenElement e(&model, "E1");
    e.InitFracht(3);
    e.SetzeLauf(10.0, 0.0, {2.0, 0.5, 0.00005}, {1.0, 0.0, 0.0});
    model.SetzeWasserbilanzFaktor(0);

    CListenInfo* info = NeuesLayout<CAbfluss>();
    ASSERT_NE(info, nullptr);
    CListenInfo* alt = CAbfluss::pListenInfo;
    CAbfluss::pListenInfo = info;
    // Table 4 holds the loads and table 5 the concentrations; each needs its own call to fit its
    // columns to the model's three pollutants.
    e.InitAnzeige(4, &model);
    e.InitAnzeige(5, &model);
    CAbfluss::pListenInfo = alt;
    CTabellenInfo* fracht = info->GetTabellenInfo(4);
    // The layout has room for 24 pollutants: one name column plus 24 times 4. The model only
    // decides how many are visible.
    ASSERT_EQ(fracht->GetSpalten(), 97);
    int sichtbar = 0;
    // Adds up the 0 or 1 flags. Three pollutants give 1 + 3 * 4 = 13 visible columns, with indexes
    // 0 to 12, so column 13 is the first hidden one.
    for (int c = 0; c < 97; ++c)
        sichtbar += fracht->Feld(c).bAnzeigen;
    EXPECT_EQ(sichtbar, 13) << "the name and four per pollutant";
    EXPECT_EQ(fracht->Feld(13).bAnzeigen, 0);
    EXPECT_EQ(fracht->Feld(1).sTitel, "Fzu,S1");
    EXPECT_EQ(fracht->Feld(4).sTitel, "Fsik,S1");
    EXPECT_EQ(info->GetTabellenInfo(5)->Feld(6).sTitel, "cab,S2");
    EXPECT_EQ(info->GetTabellenInfo(5)->Feld(6).sEinheit, "[mg/l]");

    struct Zelle {
        int tabelle, spalte;
        const char* text;
    };
    // Pollutant k, counted from 0, starts at column 1 + 4 * k, so column 5 is the inflow load of
    // S2. Column 13 would belong to a fourth pollutant and is empty. For concentrations, 2 kg in
    // 10 m³ is 0.2 kg/m³, which is 200 mg/l.
    const Zelle zellen[] = {
        {4, 1, "   2.00"}, {4, 2, "   1.00"}, {4, 5, "   0.50"}, {4, 13, ""}, {4, -1, ""},
        {5, 1, " 200.00"}, // 2 kg in 10 m³
        {5, 2, "   0.00"}, // no outflow volume
        {4, 0, "E1"},
    };
    for (const Zelle& z : zellen)
        EXPECT_EQ(e.GetTabellenText(z.tabelle, z.spalte), z.text) << z.tabelle << "/" << z.spalte;

    // The two-column family: more decimals for small values.
    EXPECT_EQ(e.GetTabellenTextFrachtBasis(3, 0), "   0.50");
    // Here each pollutant takes two columns, so column 5 is the inflow of S3 and column 7 already
    // lies past the last one. The second argument selects the concentration with 1 and the load
    // with 0. As a load, 0.00005 is too small to print and shows as a bare 0.
    EXPECT_EQ(e.GetTabellenTextFrachtBasis(5, 1), " 0.0050") << "0.00005 kg in 10 m³ are 0.005 mg/l";
    EXPECT_EQ(e.GetTabellenTextFrachtBasis(5, 0), "      0");
    EXPECT_EQ(e.GetTabellenTextFrachtBasis(7, 0), "");
    // Replaces the loads to reach the middle precision: 0.05 gets three decimals, where 0.5 had
    // two and 0.005 had four.
    e.SetzeLauf(10.0, 0.0, {0.05, 0.0, 0.0}, {0.0, 0.0, 0.0});
    EXPECT_EQ(e.GetTabellenTextFrachtBasis(1, 0), "  0.050");
}

TEST_F(FlowTabellen, DocumentationPointTablesBySimulationHost)
{
    struct Fall {
        int host;
        int tabellen;
        int anteileIndex, anteileSpalten;
        UINT statistikName;
    };
    // The table of shares is the last one in both hosts, at index 5 of 6 or 7 of 8. Host 2 has one
    // pair of columns after the first, 1 + 2 = 3; host 4 has ten, 1 + 10 * 2 = 21.
    const Fall faelle[] = {{2, 6, 5, 3, 7028}, {4, 8, 7, 21, 7003}};
    for (const Fall& f : faelle) {
        iCallingProgramm_g = f.host;
        SCOPED_TRACE(f.host);
        CListenInfo* info = NeuesLayout<CAbfDok>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetAnzahlTabellen(), f.tabellen);
        EXPECT_EQ(info->GetTabellenInfo(2)->GetName(), UxString(f.statistikName));
        CTabellenInfo* anteile = info->GetTabellenInfo(f.anteileIndex);
        ASSERT_EQ(anteile->GetSpalten(), f.anteileSpalten);
        EXPECT_EQ(anteile->Feld(1).sTitel, f.host == 2 ? "Spende q" : "Spende q1");
        // Reading the last column by the count checks that the pairs end where they should: index
        // 2 in host 2, index 20 with number 10 in host 4.
        EXPECT_EQ(anteile->Feld(anteile->GetSpalten() - 1).sTitel, f.host == 2 ? "Anteil Q" : "Anteil Q10");
    }
    iCallingProgramm_g = 6;
    EXPECT_EQ(NeuesLayout<CAbfDok>(), nullptr) << "the design host builds no tables for it";
}

TEST_F(FlowTabellen, DocumentationPointStatisticsSharesAndRename)
{
    iCallingProgramm_g = 4;
    CAbfDok dok(&model, UxString("Dok"));
    CTestElement oben(&model, "Oben");
    // Linked before the rename further down, which has to carry this target along.
    oben.setNameZiel(UxString("Dok"));
    dok.setFlaecheRekursiv(0.2);
    EXPECT_EQ(dok.GetTabellenText(2, 1), "   2000");
    EXPECT_EQ(dok.GetTabellenText(2, 4), "    0.0");
    // Only the ranking criterion changes between the two reads of column 4, so the switch from a
    // number to "n. b." comes from it alone.
    dok.iKriterium = 2;
    EXPECT_EQ(dok.GetTabellenText(2, 4), "n. b.") << "flood values only for events ranked by peak inflow";

    std::vector<std::vector<UxString>> zeilen;
    dok.ShowData(zeilen);
    ASSERT_EQ(zeilen.size(), 10u);
    EXPECT_EQ(zeilen[3][1], "  1.00");
    EXPECT_EQ(zeilen[3][2], "n. b.") << "no shares before a run";
    // The flag alone is enough: the sums are still zero, so the share changes from "n. b." to
    // 0.00. The rows are cleared first so that the check reads only the second call's output.
    dok.bErgebnis = 1;
    zeilen.clear();
    dok.ShowData(zeilen);
    EXPECT_EQ(zeilen[3][2], "  0.00");

    // For the documentation point the name is edited in table 0, while the plain element above
    // refuses an edit there and takes it in table 2.
    EXPECT_EQ(dok.SetTabellenText(UxString("Dok2"), 0, 0), 1);
    EXPECT_EQ(oben.getNameZiel(), "Dok2");
    EXPECT_EQ(dok.GetTabellenText(3, 3), "   0.00") << "with results the balance shows its sums";
}

TEST_F(FlowTabellen, DryWeatherAndInflowTablesShowLoadsAndThePlaceholder)
{
    model.iAnzStoffe = 1;
    CTrockenwetter tw(&model, UxString("TW"));
    CExternerZufluss ez(&model, UxString("EZ"));
    // The casts give the braced list a single element type, so that both node types go through the
    // same checks.
    for (CAbfluss* e : {static_cast<CAbfluss*>(&tw), static_cast<CAbfluss*>(&ez)}) {
        SCOPED_TRACE(e->getName().c_str());
        EXPECT_EQ(e->GetTabellenText(1, 1), model.cNichtBerechnet);
        // The order matters: the placeholder is checked before the flag is set. Afterwards the
        // volume sum shows as 0.00, while the concentration is a bare 0, as there is no volume to
        // divide by.
        e->bErgebnis = 1;
        EXPECT_EQ(e->GetTabellenText(1, 1), "   0.00");
        EXPECT_EQ(e->GetTabellenText(2, 0), e->getName());
        EXPECT_EQ(e->GetTabellenText(3, 1), "      0") << "no load, no concentration";
        EXPECT_EQ(e->GetTabellenText(4, 0), "");
    }
    // The layout is built for the host the fixture leaves in place. Its four tables have indexes 0
    // to 3, which is why table 4 gave an empty text above.
    CListenInfo* info = NeuesLayout<CTrockenwetter>();
    ASSERT_EQ(info->GetAnzahlTabellen(), 4);
    EXPECT_EQ(info->GetTabellenInfo(3)->GetSpalten(), 49);
    EXPECT_EQ(info->GetTabellenInfo(0)->Feld(6).sEinheit, "[l/(E·d)]") << "consumption per inhabitant and day";

    for (int host : {4, 2}) {
        iCallingProgramm_g = host;
        CListenInfo* z = NeuesLayout<CExternerZufluss>();
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->GetAnzahlTabellen(), host == 4 ? 4 : 2);
        // Every host keeps its defaults: a reset restores the width.
        z->GetTabellenInfo(0)->Feld(0).iBreite = 7;
        // The width was just overwritten with 7, so getting 120 back proves that the reset uses
        // stored defaults. Running it for both hosts covers the four-table and the two-table
        // layout.
        CObjekt::ResetTabellen(z);
        EXPECT_EQ(z->GetTabellenInfo(0)->Feld(0).iBreite, 120) << host;
    }
}

} // namespace
