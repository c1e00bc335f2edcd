// Database fields of the flow element base by host code, their chaining behind derived
// classes' fields, the summary record of the second dBase writer, and the simple nodes'
// shapefile record.
#include "FlowTestElemente.h"
#include "FlowTestSupport.h"

#include "model/flow/AbfDok.h"
#include "model/flow/ExternerZufluss.h"
#include "model/flow/Trockenwetter.h"
#include "model/objects/DBFeldListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/MoData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CDatenbankElement : public CTestElement {
public:
    using CTestElement::CTestElement;
    void SetzeLauf(double zu, double ab, double maxZu, double maxAb, const std::vector<double>& fzu,
                   const std::vector<double>& fab)
    {
        fSumZulauf = zu;
        fSumAblauf = ab;
        fMaxZulauf = maxZu;
        fMaxAblauf = maxAb;
        pSumFZulauf = fzu;
        pSumFAblauf = fab;
    }
};

class FlowDatenbank : public FlowKnotenTest {
protected:
    CTarveloObjekt model;

    static std::string Name(const CDBFeldListe& l, int pos) { return l.GetFeld(pos) ? l.GetFeld(pos)->sName.c_str() : "-"; }
    template <class T>
    static T Wert(const CDBFeldListe& l, const char* name, int pos, T start)
    {
        T v = start;
        l.GetValue(UxString(name), v, pos);
        return v;
    }
};

TEST_F(FlowDatenbank, FieldsByHostStandAtTheirPositions)
{
    struct Fall {
        int host;
        int anzahl;
        std::vector<std::pair<int, const char*>> orte;
    };
    const Fall faelle[] = {
        {6, 17, {{2, "Name"}, {4, "ZielName"}, {5, "Qzu"}, {8, "ProzQab"}, {9, "Ages"}, {10, "Fl_Typ"},
                 {11, "ZielUeb"}, {12, "ZielDross"}, {17, "ZielNatur"}}},
        {2, 8, {{4, "ZielName"}, {5, "SumQzu"}, {6, "SumQab"}, {7, "MaxQzu"}, {8, "MaxQab"}}},
        {5, 8, {{4, "ZielName"}, {8, "MaxQab"}}},
        {4, 59, {{8, "MaxQab"}, {9, "Untertabelle_FBILANZ2"}, {10, "Typ"}, {11, "Name"}, {12, "Fzu,1"},
                 {13, "Fab,1"}, {58, "Fzu,24"}, {59, "Fab,24"}}},
        {8, 59, {{9, "Untertabelle_FBILANZ2"}, {59, "Fab,24"}}},
    };
    for (const Fall& f : faelle) {
        iCallingProgramm_g = f.host;
        SCOPED_TRACE(f.host);
        CDBFeldListe liste(2802, 39);
        CAbfluss::ErzeugeDBFelder(&liste);
        ASSERT_EQ(liste.GetCount(), f.anzahl);
        for (const auto& [pos, name] : f.orte)
            EXPECT_EQ(Name(liste, pos), name) << pos;
        CTestElement e(&model, "E");
        EXPECT_EQ(e.SchreibeDBFelder(&liste, 0), f.anzahl);
        EXPECT_EQ(e.LeseDBFelder(&liste, 0), f.anzahl);
        EXPECT_EQ(e.SchreibeDBFelder(nullptr, 5), f.anzahl + 5) << "without a list the position still advances";
    }
}

TEST_F(FlowDatenbank, DesignHostWritesTheWaterBalanceAndReadsOnlyTheTarget)
{
    CDBFeldListe liste(2802, 39);
    CAbfluss::ErzeugeDBFelder(&liste);
    CTestElement e(&model, "M1");
    e.setNameZiel(UxString("GW"));
    e.setQzuWB(1234.5);
    e.setWBProz(10.0, 40.0, 20.0);
    e.setFlaecheRekursiv(0.25);
    ASSERT_EQ(e.SchreibeDBFelder(&liste, 0), 17);
    EXPECT_EQ(Wert(liste, "ZielName", 4, UxString()), "GW");
    EXPECT_DOUBLE_EQ(Wert(liste, "Qzu", 5, 0.0), 1234.5);
    EXPECT_DOUBLE_EQ(Wert(liste, "ProzVerd", 6, 0.0), 10.0);
    EXPECT_DOUBLE_EQ(Wert(liste, "ProzVers", 7, 0.0), 20.0);
    EXPECT_DOUBLE_EQ(Wert(liste, "ProzQab", 8, 0.0), 40.0);
    EXPECT_DOUBLE_EQ(Wert(liste, "Ages", 9, -1.0), 0.25) << "the area above, in ha";
    EXPECT_EQ(Wert(liste, "Fl_Typ", 10, UxString("x")), "");

    CTestElement n(&model, "N");
    const double qab = n.getProzQab();
    ASSERT_EQ(n.LeseDBFelder(&liste, 0), 17);
    EXPECT_EQ(n.getName(), "M1");
    EXPECT_EQ(n.getNameZiel(), "GW");
    EXPECT_DOUBLE_EQ(n.getProzQab(), qab) << "the shares are not read back";
    EXPECT_DOUBLE_EQ(n.getQzuWB(), 0.0) << "the balance is computed, not read";

    // A connected area: its own area and its runoff-parameter set.
    CMRFlaeche a(&model, "Hof");
    a.setFlaeche(0.7);
    a.setFlaecheRekursiv(3.0);
    a.setNameABP("Dach");
    liste.ResetWerte();
    a.CAbfluss::SchreibeDBFelder(&liste, 0);
    EXPECT_DOUBLE_EQ(Wert(liste, "Ages", 9, -1.0), 0.7);
    EXPECT_EQ(Wert(liste, "Fl_Typ", 10, UxString()), "Dach");

    // The flow element table's own list carries the water-balance type number and area
    // behind the record; a record that goes on behind the flow element's fields does not,
    // and its own fields keep their places.
    CDBFeldListe tabelle(2802, 39);
    CAbfluss::ErzeugeDBFelderTabelle(&tabelle);
    ASSERT_EQ(tabelle.GetCount(), 19);
    EXPECT_EQ(Name(tabelle, 10), "Fl_Typ");
    EXPECT_EQ(Name(tabelle, 18), "TypNr");
    EXPECT_EQ(Name(tabelle, 19), "FlaecheWB");
    EXPECT_EQ(a.SchreibeDBFelder(&tabelle, 0), 19);
    EXPECT_EQ(Wert(tabelle, "TypNr", 18, 0), -1);
    EXPECT_DOUBLE_EQ(Wert(tabelle, "FlaecheWB", 19, -1.0), 0.7);
    EXPECT_EQ(n.LeseDBFelder(&tabelle, 0), 19);
    CDBFeldListe weiter(2802, 39);
    CAbfluss::ErzeugeDBFelder(&weiter);
    weiter.AddFeld("Danach", DBFELD_INT, 5);
    weiter.AddFeld("Dahinter", DBFELD_INT, 5);
    EXPECT_EQ(a.CAbfluss::SchreibeDBFelder(&weiter, 0), 17) << "the next field is the record's own";
}

TEST_F(FlowDatenbank, SimulationHostsWriteRunSumsAndLoads)
{
    model.iAnzStoffe = 2;
    CDatenbankElement e(&model, "E1");
    e.InitFracht(2);
    e.setNameZiel(UxString("Z"));
    e.SetzeLauf(100.0, 90.0, 0.5, 0.4, {1.5, 2.5}, {0.5, 0.25});
    for (int host : {4, 7, 8, 2}) {
        iCallingProgramm_g = host;
        SCOPED_TRACE(host);
        CDBFeldListe liste(2802, 39);
        CAbfluss::ErzeugeDBFelder(&liste);
        const int ende = e.SchreibeDBFelder(&liste, 0);
        EXPECT_EQ(ende, liste.GetCount());
        EXPECT_DOUBLE_EQ(Wert(liste, "SumQzu", 5, 0.0), 100.0);
        EXPECT_DOUBLE_EQ(Wert(liste, "MaxQab", 8, 0.0), 0.4) << "m³/s";
        if (host == 2)
            continue;
        EXPECT_EQ(Wert(liste, "Untertabelle_FBILANZ2", 9, 0), 2900);
        const bool stoffe = host != 8;
        EXPECT_EQ(Wert(liste, "Typ", 10, UxString()), stoffe ? e.getTypName() : UxString());
        EXPECT_DOUBLE_EQ(Wert(liste, "Fzu,1", 12, 0.0), stoffe ? 1.5 : 0.0);
        EXPECT_DOUBLE_EQ(Wert(liste, "Fab,2", 15, 0.0), stoffe ? 0.25 : 0.0);
        EXPECT_DOUBLE_EQ(Wert(liste, "Fzu,3", 16, -1.0), 0.0) << "pairs beyond the model's pollutants stay empty";

        // Hosts 4 and 7 take the sub-table's name and keyword, host 8 does not read them.
        liste.SetValue(UxString("Name"), UxString("E1X"), 11);
        CTestElement n(&model, "N");
        EXPECT_EQ(n.LeseDBFelder(&liste, 0), ende);
        EXPECT_EQ(n.getNameZiel(), "Z");
        EXPECT_EQ(n.getName(), host == 8 ? "E1" : "E1X");
    }
}

TEST_F(FlowDatenbank, DerivedRecordsReadTheirFieldsBehindTheFlowFields)
{
    struct Klasse {
        const char* name;
        std::function<void(CDBFeldListe*)> felder;
        std::function<std::unique_ptr<CAbfluss>(CTarveloObjekt*, const char*)> neu;
    };
    const Klasse klassen[] = {
        {"ExtZufluss", CExternerZufluss::ErzeugeDBFelder,
         [](CTarveloObjekt* m, const char* n) { return std::make_unique<CExternerZufluss>(m, UxString(n)); }},
        {"Trockenwetter", CTrockenwetter::ErzeugeDBFelder,
         [](CTarveloObjekt* m, const char* n) { return std::make_unique<CTrockenwetter>(m, UxString(n)); }},
        {"AbfDok", CAbfDok::ErzeugeDBFelder,
         [](CTarveloObjekt* m, const char* n) { return std::make_unique<CAbfDok>(m, UxString(n)); }},
    };
    for (int host : {6, 2, 4}) {
        iCallingProgramm_g = host;
        for (const Klasse& k : klassen) {
            SCOPED_TRACE(std::string(k.name) + " host " + std::to_string(host));
            CDBFeldListe liste(2802, 39);
            k.felder(&liste);
            auto a = k.neu(&model, "A");
            a->setNameZiel(UxString("Ziel"));
            a->bAusgabe = 1;
            a->cAusgabeDatei = UxFilename(UxString("a.csv"));
            a->iAusgabeIntervall = 3;
            EXPECT_EQ(a->SchreibeDBFelder(&liste, 0), liste.GetCount());
            auto b = k.neu(&model, "B");
            b->bAusgabe = 0;
            EXPECT_EQ(b->LeseDBFelder(&liste, 0), liste.GetCount());
            EXPECT_EQ(b->getName(), "A");
            EXPECT_EQ(b->getNameZiel(), "Ziel");
            // The output fields come last: they are found only when every class before them
            // counted its fields right.
            EXPECT_EQ(b->bAusgabe, 1);
            EXPECT_EQ(b->iAusgabeIntervall, 3);
        }
    }
}

TEST_F(FlowDatenbank, SummaryRecordNamesTargetsAndBothEnds)
{
    CDBFeldListe liste(2802, 39);
    liste.AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    for (UINT id = 2300; id <= 2302; ++id)
        liste.AddTail(new CDBFeldInfo(id, DBFELD_TEXT, 40, 0));
    for (UINT id = 2303; id <= 2306; ++id)
        liste.AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 15, 3));
    CTestElement ziel(&model, "B");
    ziel.setGKK(30.0, 40.0);
    CTestElement e(&model, "A");
    e.setGKK(10.0, 20.0);
    e.setNameZiel(UxString("B"));
    e.sNameSicker = "S";
    ASSERT_EQ(e.SchreibeDBFelderObjekt(&liste, 0), 8);
    EXPECT_EQ(Wert(liste, "Name", 1, UxString()), "A");
    EXPECT_EQ(Wert(liste, "ZielAblauf", 2, UxString()), "B");
    EXPECT_EQ(Wert(liste, "ZielVersick", 3, UxString()), "S");
    EXPECT_DOUBLE_EQ(Wert(liste, "XOben", 5, 0.0), 10.0);
    EXPECT_DOUBLE_EQ(Wert(liste, "YUnten", 8, 0.0), 0.0) << "no resolved target yet";
    EXPECT_EQ(Wert(liste, "XUnten", 7, -1), 0);

    e.setZiel(&ziel);
    liste.ResetWerte();
    e.SchreibeDBFelderObjekt(&liste, 0);
    EXPECT_DOUBLE_EQ(Wert(liste, "XUnten", 7, 0.0), 30.0);
    EXPECT_DOUBLE_EQ(Wert(liste, "YUnten", 8, 0.0), 40.0);
    EXPECT_EQ(e.SchreibeDBFelderObjekt(&liste, 10), 18) << "a list whose names stand elsewhere takes nothing";
}

TEST_F(FlowDatenbank, SimpleNodesMapRecordHoldsTheNameAlone)
{
    CTrockenwetter tw(&model, UxString("Trockenwetter Nord"));
    CExternerZufluss ez(&model, UxString("Zufluss Ost"));
    CAbfDok dok(&model, UxString("Pegel 3"));
    CMoDataConnection verbindung;
    verbindung.SetDatabase(dir.string().c_str());
    ASSERT_TRUE(verbindung.Connect());
    int n = 0;
    for (CAbfluss* e : {static_cast<CAbfluss*>(&tw), static_cast<CAbfluss*>(&ez), static_cast<CAbfluss*>(&dok)}) {
        SCOPED_TRACE(e->getName().c_str());
        CMoTableDesc desc;
        desc.SetFieldCount(3);
        ASSERT_EQ(e->SchreibeShapeKopf(desc), 1);
        ASSERT_EQ(desc.GetFieldCount(), 1) << "the description holds the one field, whatever it held";
        EXPECT_EQ(std::string(desc.GetFieldName(0).c_str()), "Name");
        EXPECT_EQ(desc.GetFieldType(0), 8);
        EXPECT_EQ(desc.GetFieldLength(0), 16);
        CMoMapLayer ebene;
        ebene.SetGeoDataset(verbindung.AddGeoDataset(("knoten" + std::to_string(n++)).c_str(), MoShapeTypePoint, desc));
        CMoRecordset rs = ebene.GetRecords();
        EXPECT_EQ(e->SchreibeShape(rs, 1), 1);
        // The field is 16 characters wide: a longer name is cut there.
        EXPECT_EQ(std::string(rs.GetFields().Item("Name").GetValueAsString().c_str()),
                  std::string(e->getName().c_str()).substr(0, 16));
    }
}

} // namespace
