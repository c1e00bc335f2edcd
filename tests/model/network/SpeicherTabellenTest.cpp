// The storage tanks' table cells: flags, per-area cells without area, results before and
// after a run, the balance error in per cent, and the host's water-balance tables.
#include "SpeicherTestSupport.h"

#include "base/CDib.h"
#include "model/network/Stauraumkanal.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"

#include <string>

namespace {

using namespace speichertest;
using NetworkSpeicherTabellen = SpeicherTest;

UxString Ja()
{
    UxString s;
    s.BoolFormat(1);
    return s;
}

TEST_F(NetworkSpeicherTabellen, FirstFlushCells)
{
    CFBH f(&model, UxString("F1"));
    f.fLaenge = 10.0;
    f.fBreite = 5.0;
    f.BerechneVolumenEtc();
    EXPECT_EQ(f.GetTabellenText(0, 0), "F1");
    EXPECT_EQ(f.GetTabellenText(0, 10), Ja()) << "the volume-curve flag is shown";
    EXPECT_EQ(f.GetTabellenText(0, 6), "") << "no impervious area: no specific area";
    EXPECT_EQ(f.GetTabellenText(2, 4), "");
    EXPECT_EQ(f.GetTabellenText(3, 8), "");
    EXPECT_EQ(f.GetTabellenTyp(9), 9);
    EXPECT_EQ(f.GetTabellenTyp(10), -1);
    EXPECT_EQ(f.GetTabellenText(10, 0), "");
    EXPECT_EQ(f.GetEinzelAnzeige(9), 1);
    EXPECT_EQ(f.GetTabellenText(5, 3), UxString(1802u)) << "no results yet";

    FesteKurven(f, 0.02, 0.0);
    f.InitSimulation();
    f.setQzu(0.1);
    f.Abfluss();
    f.SimEnde();
    EXPECT_NE(f.GetTabellenText(5, 3), UxString(1802u));
    EXPECT_EQ(f.GetTabellenText(5, 8), "") << "the no-value mixing ratio shows empty";
    // The balance error is a fraction of the inflow; the cell shows per cent.
    CZugriff<CFBH> g(&model, UxString("G"));
    g.bErgebnis = 1;
    EXPECT_EQ(g.GetTabellenText(6, 12), UxString("   0.00"));
}

TEST_F(NetworkSpeicherTabellen, ThroughFlowTankShowsTheWaterBalanceInThePlanningProgram)
{
    iCallingProgramm_g = 6;
    CDBH d(&model, UxString("D1"));
    EXPECT_EQ(d.GetTabellenTyp(0), 9);
    EXPECT_EQ(d.GetTabellenTyp(2), 11);
    EXPECT_EQ(d.GetTabellenTyp(3), -1);
    EXPECT_EQ(d.GetTabellenText(0, 0), "D1");
    EXPECT_EQ(d.GetTabellenText(3, 0), "");
    CDBN n(&model, UxString("N1"));
    EXPECT_EQ(n.GetTabellenTyp(10), 10) << "the side-line tank keeps its eleven tables";
    EXPECT_EQ(n.GetTabellenText(4, 0), "N1");
    iCallingProgramm_g = 2;
    EXPECT_EQ(d.GetTabellenTyp(10), 10);
    EXPECT_EQ(d.GetTabellenText(4, 8), Ja());
    EXPECT_EQ(d.GetEinzelAnzeige(10), 1);
    // Pollutant columns: four per pollutant, nothing behind the last.
    model.iAnzStoffe = 1;
    EXPECT_EQ(d.GetTabellenTextFracht(4, 1), UxString("   0.00"));
    EXPECT_EQ(d.GetTabellenTextFracht(5, 0), "");
}

// Every tank form lists itself under its own names with its family's tables, field list and
// pictures; at display time its water-balance columns take the model's period and its load
// tables the pollutants' names.
TEST_F(NetworkSpeicherTabellen, EachFormListsItselfAndShowsTheModelsUnitsAndPollutants)
{
    CTarveloObjekt::InitTabellen();
    auto* stoffe = new CStoffG(&model, UxString("Stoffe"));
    model.pStoffG = stoffe;
    model.iAnzStoffe = 1;
    stoffe->setNameKonz(0, UxString("CSB"));
    CFBH fbh(&model, UxString("FH"));
    CFBN fbn(&model, UxString("FN"));
    CDBH dbh(&model, UxString("DH"));
    CDBN dbn(&model, UxString("DN"));
    CSKOE skoe(&model, UxString("SO"));
    CSKUE skue(&model, UxString("SU"));
    struct Fall {
        const char* klasse;
        CSpeicher* e;
        CListenInfo* info;
        CDBFeldListe* felder;
        CDBFeldListe* familie;
        int tabellen;
        UINT typ, gruppe, plural;
        int listenTyp, wb, bis;
    };
    const Fall faelle[] = {
        {"CFBH", &fbh, CFBH::pListenInfo, CFBH::pDBFeldListe, CFangbecken::pDBFeldListe, 10, 2822, 1041, 8057, 63, 6, 7},
        {"CFBN", &fbn, CFBN::pListenInfo, CFBN::pDBFeldListe, CFangbecken::pDBFeldListe, 10, 2823, 1042, 8058, 64, 6, 7},
        {"CDBH", &dbh, CDBH::pListenInfo, CDBH::pDBFeldListe, CDurchlaufbecken::pDBFeldListe, 11, 2817, 1029, 8059, 61,
         7, 8},
        {"CDBN", &dbn, CDBN::pListenInfo, CDBN::pDBFeldListe, CDurchlaufbecken::pDBFeldListe, 11, 2818, 1030, 8060, 62,
         7, 8},
        {"CSKOE", &skoe, CSKOE::pListenInfo, nullptr, nullptr, 10, 2867, 1143, 1143, 65, 6, 7},
        {"CSKUE", &skue, CSKUE::pListenInfo, nullptr, nullptr, 11, 2868, 1144, 1144, 66, 7, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.klasse);
        ASSERT_NE(f.info, nullptr);
        EXPECT_EQ(CTarveloObjekt::GetListenInfo(f.klasse), f.info);
        EXPECT_EQ(f.info->GetAnzahlTabellen(), f.tabellen);
        EXPECT_EQ(f.info->GetTypNameID(), f.typ);
        EXPECT_EQ(f.info->GetGruppenNameID(), f.gruppe);
        EXPECT_EQ(f.info->GetPluralNameID(), f.plural);
        EXPECT_EQ(f.info->GetTyp(), f.listenTyp);
        if (f.familie) {
            EXPECT_NE(f.familie, nullptr);
            EXPECT_EQ(f.felder, f.familie) << "the family's one field list";
            EXPECT_NE(f.e->GetBitmapEinzel(), nullptr);
            EXPECT_NE(f.e->GetBitmapEinzel(), CBecken::pBitmapEinzel) << "a picture of its own";
            EXPECT_NE(f.e->GetBitmapGruppe(), f.e->GetBitmapEinzel());
        } else {
            EXPECT_EQ(f.e->GetBitmapEinzel(), CBecken::pBitmapEinzel) << "the basins' picture";
        }
        for (int jahr : {1, 0}) {
            model.iWBZeitraum = jahr;
            f.e->InitAnzeige(f.wb, &model);
            CFeldInfo* wb = f.info->GetTabellenInfo(f.wb)->GetFeldInfo();
            for (int c = 3; c <= f.bis; ++c)
                EXPECT_EQ(wb[c].nEinheitID, jahr ? 1757u : 1756u) << c;
        }
        f.e->InitAnzeige(f.wb + 1, &model);
        f.e->InitAnzeige(f.wb + 2, &model);
        CFeldInfo* fracht = f.info->GetTabellenInfo(f.wb + 1)->GetFeldInfo();
        CFeldInfo* konz = f.info->GetTabellenInfo(f.wb + 2)->GetFeldInfo();
        EXPECT_NE(std::string(fracht[1].sText.str()).find("CSB"), std::string::npos) << fracht[1].sText.str();
        EXPECT_NE(std::string(konz[1].sText.str()).find("CSB"), std::string::npos) << konz[1].sText.str();
        EXPECT_EQ(konz[1].sEinheit, UxString(1771u));
        EXPECT_EQ(fracht[1].sEinheit, UxString(1716u)) << "loads per period";
    }
}

} // namespace
