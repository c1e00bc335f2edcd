// Display tables of the groundwater element in every host, and the icons of the catchment,
// land use and groundwater objects.
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/catchment/Landnutzung.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Checks the groundwater element's list description against the global host number, and its cell
// texts against results set by hand. SetUp saves iCallingProgramm_g and selects host 6; TearDown
// puts the old number back even after a failed ASSERT. The table test sets the number anew for
// each case and then calls FrischesLayout, which builds a description for the number in force at
// that moment, so this order matters. The balance and icon tests stay in host 6.
class CatchmentGrundwasser : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        // A factor of 1 would hide a missing multiplication; with 2 the sums shown differ from
        // those stored.
        model.fWBFaktor = 2.0;
    }
    void TearDown() override { iCallingProgramm_g = host; }

    // A fresh list description for the host set; the one of the program run stays
    // registered under the class name.
    static CListenInfo* FrischesLayout()
    {
            CListenInfo* info = CGrundwasser::pListenInfo;
        CDBFeldListe* felder = CGrundwasser::pDBFeldListe;
        CListenInfo* registriert = CTarveloObjekt::GetListenInfo("CGrundwasser");
        // Both statics are set aside and cleared, so the pointer read after InitTabellen is a new
        // layout and not the one in use.
        CGrundwasser::pListenInfo = nullptr;
        CGrundwasser::pDBFeldListe = nullptr;
        CGrundwasser::InitTabellen();
        CListenInfo* neu = CGrundwasser::pListenInfo;
        // The fresh layout stays allocated: lists made from the registry may still point at it.
        if (registriert) {
            CTarveloObjekt::RegistriereListenInfo(registriert, "CGrundwasser");
            CTarveloObjekt::ListInfoListe.pop_back();
        }
        CGrundwasser::pListenInfo = info;
        CGrundwasser::pDBFeldListe = felder;
        return neu;
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    int host = 0;
};

class CLaufGrundwasser : public CGrundwasser {
public:
    using CGrundwasser::CGrundwasser;
    void Lauf(double zu, double ab)
    {
        fSumZulauf = zu;
        fSumAblauf = ab;
        fFlaecheRekursiv = 1.5;
        fFlaecheRedRekursiv = 0.25;
        // Without this flag the balance cells would still show cNichtBerechnet, as the test sees
        // before calling Lauf.
        bErgebnis = 1;
    }
};

TEST_F(CatchmentGrundwasser, TablesExistInEveryHostWithLoadsInThePollutantHosts)
{
    struct Fall {
        int host, tabellen;
    };
    for (Fall f : {Fall{6, 2}, Fall{1, 2}, Fall{2, 2}, Fall{4, 4}, Fall{7, 4}, Fall{8, 4}}) {
        iCallingProgramm_g = f.host;
        auto info = FrischesLayout();
        ASSERT_TRUE(info) << f.host;
        EXPECT_EQ(info->GetAnzahlTabellen(), f.tabellen) << f.host;
        EXPECT_EQ(info->GetGruppenNameID(), 1067u);
        EXPECT_EQ(info->GetTabellenInfo(0)->GetSpalten(), 2);
        CTabellenInfo* bilanz = info->GetTabellenInfo(1);
        ASSERT_EQ(bilanz->GetSpalten(), 5) << f.host;
        EXPECT_EQ(bilanz->Feld(1).nTitelID, 1528u);
        EXPECT_EQ(bilanz->Feld(2).bAnzeigen, 0);
        EXPECT_EQ(bilanz->Feld(4).nTitelID, 1514u);
        if (f.tabellen == 4) {
            EXPECT_EQ(info->GetTabellenInfo(2)->GetSpalten(), 49) << f.host;
        }
    }
}

TEST_F(CatchmentGrundwasser, BalanceCellsTakeTheWaterBalanceFactor)
{
    CLaufGrundwasser gw(&model, UxString("GW1"));
    gw.setNameZiel(UxString("Auslass"));
    EXPECT_EQ(gw.GetTabellenText(0, 1), UxString("Auslass"));
    EXPECT_EQ(gw.GetTabellenText(1, 3), model.cNichtBerechnet);
    gw.Lauf(10.0, 7.5);
    // The areas 1.5 and 0.25 appear times 10000, as 15000 and 2500; the sums 10.0 and 7.5 appear
    // times the factor 2, as 20.00 and 15.00. Numbers are right-aligned to seven characters.
    // Column 5 lies past the table's five columns, 0 to 4, and gives an empty text.
    const std::pair<int, const char*> zellen[] = {
        {0, "GW1"}, {1, "  15000"}, {2, "   2500"}, {3, "  20.00"}, {4, "  15.00"}, {5, ""},
    };
    for (const auto& [spalte, text] : zellen)
        EXPECT_EQ(std::string(gw.GetTabellenText(1, spalte).c_str()), text) << spalte;
}

TEST_F(CatchmentGrundwasser, IconsOfCatchmentLandUseAndGroundwater)
{
    CGrundwasser gw(&model, UxString("GW1"));
    CGebiet g(&model, UxString("G1"));
    CLandnutzung ln(&model, UxString("LN1"));
    EXPECT_EQ(gw.GetIcon(), 9316u);
    EXPECT_EQ(g.GetIcon(), 9314u);
    EXPECT_EQ(ln.GetIcon(), 9320u);
}

} // namespace
