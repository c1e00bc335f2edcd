// The storage tanks' table cells: flags, per-area cells without area, results before and
// after a run, the balance error in per cent, and the host's water-balance tables.
#include "SpeicherTestSupport.h"

#include "base/CDib.h"
#include "model/network/Stauraumkanal.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/flow/KnotenHilfen.h"
#include "model/quality/StoffG.h"
#include "model/retention/RetentionHilfen.h"

#include <string>

namespace {

using namespace speichertest;
using NetworkSpeicherTabellen = SpeicherTest;

// The text of a set flag is made by the same formatting as in the cells, so the tests do not
// depend on the word that it yields.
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
    // The first-flush tank has ten tables, 0 to 9. Index 10 is the first one outside: its type is
    // -1 and its cells are empty.
    EXPECT_EQ(f.GetTabellenTyp(9), 9);
    EXPECT_EQ(f.GetTabellenTyp(10), -1);
    EXPECT_EQ(f.GetTabellenText(10, 0), "");
    EXPECT_EQ(f.GetEinzelAnzeige(9), 1);
    EXPECT_EQ(f.GetTabellenText(5, 3), UxString(1802u)) << "no results yet";

    FesteKurven(f, 0.02, 0.0);
    // The smallest run there is: initialise, set the inflow, compute one step, finish. Only then
    // does the cell checked above change from text 1802 to a result.
    f.InitSimulation();
    f.setQzu(0.1);
    f.Abfluss();
    f.SimEnde();
    EXPECT_NE(f.GetTabellenText(5, 3), UxString(1802u));
    EXPECT_EQ(f.GetTabellenText(5, 8), "") << "the no-value mixing ratio shows empty";
    // The balance error is a fraction of the inflow; the cell shows per cent.
    CZugriff<CFBH> g(&model, UxString("G"));
    // G gets the result flag by hand without a run behind it. With no inflow volume to divide by,
    // the cell must still show a plain zero.
    g.bErgebnis = 1;
    EXPECT_EQ(g.GetTabellenText(6, 12), UxString("   0.00"));
}

// The first-flush tank with its run's dry-weather and extraneous-water volumes.
class CFangMitLauf : public CFBH {
public:
    using CFBH::CFBH;
    // Sets the volumes directly and raises the result flag, without which the cells would show the
    // "no results" text instead of numbers. This saves a simulation and gives round figures.
    void Lauf(double tw, double fmd, double mischung)
    {
        fVolTWZu = tw;
        fVolFMDZu = fmd;
        fMischVerh = mischung;
        bErgebnis = 1;
    }
};

// The host without pollutants shows eleven columns: the mean flows follow the overflow rate,
// without mixing ratio and concentrations.
TEST_F(NetworkSpeicherTabellen, FirstFlushStatisticsOfEveryHost)
{
    model.cBeginn = UxDateTime(UxDate(1, 1, 2000));
    model.cEnde = UxDateTime(UxDate(10, 1, 2000));
    // The period counts as ten days, with both 1 and 10 January included, and 86.4 m³ a day are 1
    // l/s. A volume of 864 thus shows as 1.00, 216 as 0.25 and their difference 648 as 0.75.
    const double proTag = 1.0 / 10.0 / 86.4;
    const int vorher = iCallingProgramm_g;
    for (int host : {8, 4, 7, 2}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        // The tables are shared by the class and built for the current host, so they must be built
        // again after each change of host and before a cell is read.
        CTarveloObjekt::InitTabellen();
        const bool ohne = host == 8;
        for (CListenInfo* info : {CFangbecken::pListenInfo, CFBH::pListenInfo, CFBN::pListenInfo}) {
            ASSERT_NE(info, nullptr);
            CTabellenInfo* t = info->GetTabellenInfo(5);
            ASSERT_EQ(t->GetSpalten(), ohne ? 11 : 14);
            const UINT titel[] = {1928, 1930, 1932};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(t->GetFeldInfo()[(ohne ? 8 : 9) + i].nTitelID, titel[i]) << i;
        }
        CFangMitLauf f(&model, UxString("F"));
        f.Lauf(864.0, 216.0, 2.5);
        const int qf = ohne ? 8 : 9;
        EXPECT_EQ(f.GetTabellenText(5, qf), knoten::Zahl("%7.2lf", 216.0 * proTag));
        EXPECT_EQ(f.GetTabellenText(5, qf + 1), knoten::Zahl("%7.2lf", (864.0 - 216.0) * proTag));
        EXPECT_EQ(f.GetTabellenText(5, qf + 2), knoten::Zahl("%7.2lf", 864.0 * proTag));
        // Column 8 shows the shift: with host 8 it already holds the first mean flow, 0.25, with
        // the others the mixing ratio, 2.50. Column 11 is the last mean flow, 1.00, for the others
        // but lies behind the last column of host 8 and is empty.
        EXPECT_EQ(f.GetTabellenText(5, 8), ohne ? knoten::Zahl("%7.2lf", 216.0 * proTag) : UxString("   2.50"));
        EXPECT_EQ(f.GetTabellenText(5, 11), ohne ? UxString() : knoten::Zahl("%7.2lf", 864.0 * proTag));
    }
    // The other tests find the tables of the fixture's host.
    iCallingProgramm_g = vorher;
    // Setting the host back is not enough, as the shared tables would still be those of the last
    // host in the loop.
    CTarveloObjekt::InitTabellen();
}

TEST_F(NetworkSpeicherTabellen, ThroughFlowTankShowsTheWaterBalanceInThePlanningProgram)
{
    iCallingProgramm_g = 6;
    CDBH d(&model, UxString("D1"));
    // With host 6 the tank has only three tables, and their types 11 to 13 lie beyond its usual 0
    // to 10.
    EXPECT_EQ(d.GetTabellenTyp(0), 11);
    EXPECT_EQ(d.GetTabellenTyp(1), 12);
    EXPECT_EQ(d.GetTabellenTyp(2), 13);
    EXPECT_EQ(d.GetTabellenTyp(3), -1);
    // The three tables are the flow element's water balance in m³, mm and %.
    for (int t = 0; t <= 2; ++t)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(d.GetTabellenText(t, c), WasserbilanzText(&d, TABELLE_WB_M3 + t, c, 0.0)) << t << "/" << c;
    EXPECT_EQ(d.GetTabellenText(0, 0), "D1");
    EXPECT_EQ(d.GetTabellenText(3, 0), "");
    CDBN n(&model, UxString("N1"));
    EXPECT_EQ(n.GetTabellenTyp(10), 10) << "the side-line tank keeps its eleven tables";
    EXPECT_EQ(n.GetTabellenText(4, 0), "N1");
    iCallingProgramm_g = 2;
    // The same object answers differently once the host changes, so the choice of tables is made
    // at each call and not when the tank is created.
    EXPECT_EQ(d.GetTabellenTyp(10), 10);
    EXPECT_EQ(d.GetTabellenText(4, 8), Ja());
    EXPECT_EQ(d.GetEinzelAnzeige(10), 1);
    // Pollutant columns: four per pollutant, nothing behind the last.
    model.iAnzStoffe = 1;
    // With one pollutant, column 4 still holds a value and column 5 is the first empty one.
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
    // The column wb is the index of the water-balance table: 6 in the forms with ten tables, 7 in
    // those with eleven. Loads and concentrations follow at wb + 1 and wb + 2. The last two forms
    // have no field list here, so that comparison is skipped for them.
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
        // The lookup by class name has to lead to the very same object as the static member, since
        // InitAnzeige changes it in place.
        EXPECT_EQ(CTarveloObjekt::GetListenInfo(f.klasse), f.info);
        EXPECT_EQ(f.info->GetAnzahlTabellen(), f.tabellen);
        EXPECT_EQ(f.info->GetTypNameID(), f.typ);
        EXPECT_EQ(f.info->GetGruppenNameID(), f.gruppe);
        EXPECT_EQ(f.info->GetPluralNameID(), f.plural);
        EXPECT_EQ(f.info->GetTyp(), f.listenTyp);
        if (f.familie) {
            EXPECT_NE(f.familie, nullptr);
            EXPECT_EQ(f.felder, f.familie) << "the family's one field list";
        }
        EXPECT_NE(f.e->GetBitmapEinzel(), nullptr);
        EXPECT_NE(f.e->GetBitmapEinzel(), CBecken::pBitmapEinzel) << "a picture of its own";
        EXPECT_NE(f.e->GetBitmapGruppe(), nullptr);
        EXPECT_NE(f.e->GetBitmapGruppe(), f.e->GetBitmapEinzel());
        // Both settings are tried on the same table, so a unit left over from the first pass would
        // be noticed in the second. The 0 comes last and is still set when the load tables are
        // prepared below.
        for (int jahr : {1, 0}) {
            model.iWBZeitraum = jahr;
            f.e->InitAnzeige(f.wb, &model);
            CFeldInfo* wb = f.info->GetTabellenInfo(f.wb)->GetFeldInfo();
            // Columns 3 up to the given last one carry the unit of the period, 3 to 7 in table 6
            // and 3 to 8 in table 7.
            for (int c = 3; c <= f.bis; ++c)
                EXPECT_EQ(wb[c].nEinheitID, jahr ? 1757u : 1756u) << c;
        }
        f.e->InitAnzeige(f.wb + 1, &model);
        f.e->InitAnzeige(f.wb + 2, &model);
        CFeldInfo* fracht = f.info->GetTabellenInfo(f.wb + 1)->GetFeldInfo();
        CFeldInfo* konz = f.info->GetTabellenInfo(f.wb + 2)->GetFeldInfo();
        // The heading may contain more than the pollutant's name, so the test looks for the name
        // inside it rather than for an equal text.
        EXPECT_NE(std::string(fracht[1].sText.str()).find("CSB"), std::string::npos) << fracht[1].sText.str();
        EXPECT_NE(std::string(konz[1].sText.str()).find("CSB"), std::string::npos) << konz[1].sText.str();
        EXPECT_EQ(konz[1].sEinheit, UxString(1771u));
        EXPECT_EQ(fracht[1].sEinheit, UxString(1716u)) << "loads per period";
    }
}

} // namespace
