// The swale's tables in the simulation hosts: the dimensions are edited in the table, and
// the balance and load tables take their units and pollutant names at display time.
#include "MuldeTestSupport.h"

#include "model/objects/ListenInfo.h"

namespace {

class InfiltrationMuldeTabellen : public MuldeTest {
protected:
    // The tables built for another host go back to the host of the other tests.
    void TearDown() override
    {
        MuldeTest::TearDown();
        CTarveloObjekt::InitTabellen();
    }
};

TEST_F(InfiltrationMuldeTabellen, DimensionsEditableOnlyInTheSimulationHosts)
{
    for (int host = 1; host <= 8; ++host) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CMulde m(&model, UxString("M1"));
        const bool simulation = host == 2 || host == 4 || host == 7 || host == 8;
        const double laenge = m.fLaenge;
        EXPECT_EQ(m.SetTabellenText(UxString("12.5"), 0, 1), simulation ? 1 : 0);
        EXPECT_DOUBLE_EQ(m.fLaenge, simulation ? 12.5 : laenge);
        if (!simulation) {
            EXPECT_EQ(m.SetTabellenText(UxString("X"), 0, 0), 0);
            EXPECT_EQ(m.getName(), "M1");
            continue;
        }
        struct Zelle {
            int spalte;
            const char* text;
            int antwort;
            double CBecken::*feld;
            double wert;
        };
        const Zelle zellen[] = {{2, "3.25", 1, &CBecken::fBreite, 3.25},
                                {6, "0.4", 1, &CBecken::fTiefe, 0.4},
                                {7, "0.3", 1, &CBecken::fUeberlaufhoehe, 0.3},
                                {11, "8.5", 1, &CBecken::fSpeicherVolumen, 8.5},
                                {11, "viel", 0, &CBecken::fSpeicherVolumen, 8.5}};
        for (const Zelle& z : zellen) {
            EXPECT_EQ(m.SetTabellenText(UxString(z.text), 0, z.spalte), z.antwort) << z.spalte;
            EXPECT_DOUBLE_EQ(m.*z.feld, z.wert) << z.spalte;
        }
        EXPECT_EQ(m.SetTabellenText(UxString("2"), 0, 5), 1);
        EXPECT_DOUBLE_EQ(m.fNeigung, 2.0);
        m.bKLVolAuto = 0;
        EXPECT_EQ(m.SetTabellenText(UxString("Ja"), 0, 12), 1);
        EXPECT_EQ(m.bKLVolAuto, 1);
        EXPECT_EQ(m.SetTabellenText(UxString("vielleicht"), 0, 12), 1);
        EXPECT_EQ(m.bKLVolAuto, 1) << "another text changes nothing";
        EXPECT_EQ(m.SetTabellenText(UxString("Nein"), 0, 12), 1);
        EXPECT_EQ(m.bKLVolAuto, 0);
        EXPECT_EQ(m.SetTabellenText(UxString("Rigole"), 0, 13), 1);
        EXPECT_EQ(m.getNameZiel(), "Rigole");
        EXPECT_EQ(m.SetTabellenText(UxString("Kanal"), 0, 14), 1);
        EXPECT_EQ(m.getNameZielQueb(), "Kanal");
        EXPECT_EQ(m.SetTabellenText(UxString("Verdunstung 1"), 0, 15), 1);
        EXPECT_EQ(m.getNameVerdunstung(), "Verdunstung 1");
        EXPECT_EQ(m.SetTabellenText(UxString("M9"), 0, 0), 1);
        EXPECT_EQ(m.getName(), "M9");
        EXPECT_EQ(m.SetTabellenText(UxString("1"), 0, 16), 0);
        EXPECT_EQ(m.SetTabellenText(UxString("1"), 1, 1), 0) << "the other tables show results";
    }
}

TEST_F(InfiltrationMuldeTabellen, BalanceAndLoadTablesOfThePollutantHosts)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt::InitTabellen();
    model.iAnzStoffe = 1;
    model.iWBZeitraum = 1;
    CMulde m(&model, UxString("M1"));
    CListenInfo* info = CMulde::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 9);
    for (int t : {5, 7, 8})
        m.InitAnzeige(t, &model);
    auto titel = [&](int t, int c) { return info->GetTabellenInfo(t)->Feld(c).sTitel.str(); };
    auto einheit = [&](int t, int c) { return info->GetTabellenInfo(t)->Feld(c).sEinheit.str(); };
    EXPECT_EQ(einheit(5, 3), "[m\xb3/a]");
    EXPECT_EQ(einheit(5, 12), "[m\xb3/a]");
    const char* fracht[] = {"Fzu,", "Fsik,", "F\xfc" "b,", "Fakk,"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(titel(7, 1 + j).rfind(fracht[j], 0), 0u) << titel(7, 1 + j);
        EXPECT_EQ(einheit(7, 1 + j), "[kg/a]");
    }
    EXPECT_FALSE(info->GetTabellenInfo(7)->Feld(5).bAnzeigen) << "the second pollutant's slot is hidden";
    const char* konz[] = {"czu,", "csik,", "c\xfc" "b,"};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(titel(8, 1 + j).rfind(konz[j], 0), 0u) << titel(8, 1 + j);
        EXPECT_EQ(einheit(8, 1 + j), "[mg/l]");
    }
}

} // namespace
