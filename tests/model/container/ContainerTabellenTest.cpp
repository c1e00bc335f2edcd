// Every kind of element shows, in every host, the tables named for that host: their titles in
// order, the table types where they are given, and the events table that lists one element's
// events.
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Host groups: the other design hosts, the simulation host without loads, the simulation
// hosts with loads.
const std::vector<int> kPlanung = {1, 3, 5};
// Host 2 is kept apart from 4, 7 and 8 because many kinds show Frachten and Konzentrationen there
// but not here.
const std::vector<int> kSim2 = {2};
const std::vector<int> kSimFracht = {4, 7, 8};
// The union of the two groups above, for kinds whose tables are the same with and without loads,
// such as CAbflBildParamBasis. A host added to one of those groups has to be added here too.
const std::vector<int> kSim = {2, 4, 7, 8};
const std::vector<int> kHost6 = {6};
// This list matches the loop of the test, which runs from 1 to 8; a host listed beyond that range
// would not be checked.
const std::vector<int> kAlle = {1, 2, 3, 4, 5, 6, 7, 8};

// It splits into three titles, so a host 6 row that uses it and gives types has at least three of
// them.
const char* const kWB3 = "Wasserbilanz im [m³]|Wasserbilanz im [mm]|Wasserbilanz im [%]";

// One row is one kind in one group of hosts. The rows of a kind use groups that do not overlap,
// and a pairing without a row is simply not checked: CGebiet, for instance, has none for hosts 1,
// 3, 5 and 6.
struct Fall {
    // The name serves twice, to look up the table list and to create the object at run time, so it
    // must be spelled exactly as the class is registered.
    const char* klasse;
    std::vector<int> hosts;
    // Titles in order, "|" between; "*" stands for a table whose title is left open.
    const char* titel;
    // The type of each table where it is given, then of the first index beyond them; empty
    // when only the titles are given.
    std::vector<int> typen;
    // Whether the events table lists one element's events.
    bool eigeneEreignisse = true;
};

// The type is what an element makes of a table's index, and the two need not agree. CMulde in host
// 6 shows three tables at indices 0 to 2 with types 9 to 11, and index 3 gives -1. CRohrleitung in
// host 2 has no load tables, so index 5 jumps to type 7. CTeich answers 0 throughout, even for
// index 7 past its seven titles, and its events table does not list one element's events.
// CRegenKlaerBecken in host 2 has nine titles but gives -1 from index 6 on.
const Fall kFaelle[] = {
    // Flow element base.
    {"CAbfluss", kHost6, kWB3, {0, 1, 2, 3}},
    {"CAbfluss", kPlanung, "Daten", {0, 1}},
    {"CAbfluss", kSim2, "Daten|Flächen|Ausgabe|Wasserbilanz", {0, 1, 2, 3, -1}},
    {"CAbfluss", kSimFracht, "Daten|Flächen|Ausgabe|Wasserbilanz|Frachten|Konzentrationen", {0, 1, 2, 3, 4, 5, 6, -1}},
    // Runoff parameters and the design rain.
    {"CAbflBildParamUndurch", kHost6, "Wasserbilanz im [mm]|Wasserbilanz im [%]", {2, 3, -1}},
    {"CAbflBildParamDurch", kHost6, "Wasserbilanz im [mm]|Wasserbilanz im [%]", {2, 3, -1}},
    {"CAbflBildParamDurch", kSim, "Daten", {0, 1, -1}},
    {"CAbflBildParamBasis", kPlanung, "Daten", {0, -1}},
    {"CAbflBildParamBasis", kSim, "Daten|Wasserbilanz", {0, 1, -1}},
    {"CAbflBildParamDezRWB", kAlle, "Daten", {}},
    {"CBemessungsregen", kHost6, "Wasserbilanz im [mm]|Wasserbilanz im [%]", {}},
    {"CBemessungsregen", {1, 2, 3, 4, 5, 7, 8}, "Daten", {}},
    // Catchments.
    {"CGebiet", kSim2, "Daten|Wasserbilanz|Ablaufereignisse", {0, 2, 5, -1}},
    {"CGebiet", kSimFracht, "Daten|Wasserbilanz|Frachten|Konzentrationen|Ablaufereignisse", {0, 2, 3, 4, 5, -1}},
    // Connected areas.
    {"CMRFlaeche", kHost6, "Daten|Wasserbilanz im [m³]|Wasserbilanz im [mm]|Wasserbilanz im [%]", {0, 7, 8, 9, -1}},
    {"CMRFlaeche", kPlanung, "Daten", {}},
    {"CMRFlaeche", kSim2, "Daten|Wasserbilanz|Ablaufereignisse", {}},
    {"CMRFlaeche", kSimFracht,
     "Daten|Wasserbilanz|WASSERBILANZ(Natur)|Frachten|Konzentrationen|Sewsys|Ablaufereignisse", {}},
    // Infiltration facilities.
    {"CMulde", kHost6, kWB3, {9, 10, 11, -1}},
    {"CMulde", kPlanung, "Abmessungen|Muldenbett|Vordimensionierung", {0, 1, 3, -1}},
    {"CMulde", kSim2, "Abmessungen|Muldenbett|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse",
     {0, 1, 2, 3, 4, 5, 6, -1}},
    {"CMulde", kSimFracht,
     "Abmessungen|Muldenbett|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse|"
     "Frachten|Konzentrationen",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}},
    {"CRigole", kHost6, kWB3, {10, 11, 12, -1}},
    {"CSchachtVersickerung", kHost6, kWB3, {7, 8, 9, -1}},
    {"CSchachtVersickerung", kPlanung, "Daten|Versickerung|Vordimensionierung", {}},
    {"CSchachtVersickerung", kSim, "*|*|*|*|*|*|Einstauereignisse", {}},
    {"CFlaechenVersickerung", kHost6, kWB3, {9, 10, 11, -1}},
    {"CFlaechenVersickerung", kPlanung, "Daten|Vordimensionierung", {}},
    {"CFlaechenVersickerung", kSim2, "*|*|*|*|*|*|Einstauereignisse", {}},
    {"CFlaechenVersickerung", kSimFracht, "*|*|*|*|*|*|Einstauereignisse|Frachten|Konzentrationen", {}},
    {"CMuldenRigolenElement", kHost6, kWB3, {12, 13, 14, -1}},
    {"CMuldenRigolenElement", kPlanung,
     "Muldenabmessungen|Rigolenabmessungen|Versickerung|Versickerrohr|Muldendimensionierung|Rigolendimensionierung",
     {0, 1, 2, 3, 5, 6, -1}},
    {"CMuldenRigolenElement", kSim2,
     "Muldenabmessungen|Rigolenabmessungen|Versickerung|Drossel|Überlauf|Muldendimensionierung|"
     "Rigolendimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
    {"CMuldenRigolenElement", kSimFracht,
     "Muldenabmessungen|Rigolenabmessungen|Versickerung|Drossel|Überlauf|Muldendimensionierung|"
     "Rigolendimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse|Frachten|Konzentrationen",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}},
    {"CSorvan", kHost6, kWB3, {12, 13, 14, -1}},
    {"CSorvan", kPlanung,
     "Tiefbeetabmessungen|Rigolenabmessungen|Versickerung|Versickerrohr|Tiefbeetdimensionierung|"
     "Rigolendimensionierung",
     {0, 1, 2, 3, 5, 6, -1}},
    {"CSorvan", kSim2,
     "Tiefbeetabmessungen|Rigolenabmessungen|Versickerung|Drossel|Überlauf|Tiefbeetdimensionierung|"
     "Rigolendimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse",
     {}},
    {"CSorvan", kSimFracht,
     "Tiefbeetabmessungen|Rigolenabmessungen|Versickerung|Drossel|Überlauf|Tiefbeetdimensionierung|"
     "Rigolendimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse|Frachten|Konzentrationen",
     {}},
    {"CBodenfilterbecken", kHost6, kWB3, {11, 12, 13, -1}},
    {"CBodenfilterbecken", kSim2,
     "Retentionsraumabmessung|Filterabmessung|Versickerung|Drossel|Überlauf|Vordimensionierung|"
     "Langzeitsimulation|Wasserbilanz|Einstauereignisse",
     {}},
    {"CBodenfilterbecken", kSimFracht,
     "Retentionsraumabmessung|Filterabmessung|Versickerung|Drossel|Überlauf|Vordimensionierung|"
     "Langzeitsimulation|Wasserbilanz|Frachten|Konzentrationen|Einstauereignisse",
     {}},
    // Retention facilities and cisterns.
    {"CBrauchwasserSpeicher", kHost6, kWB3, {13, 14, 15, -1}},
    {"CBrauchwasserSpeicher", kPlanung, "Abmessungen|Entnahme|Vordimensionierung", {0, 1, 3, -1}},
    {"CBrauchwasserSpeicher", kSim,
     "Abmessungen|Entnahme|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Überlaufereignisse|"
     "Entleerungsereignisse|Jahres Ausgabe|Optimierung|Amortisation|Frachten|Konzentrationen",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1}},
    {"CGruendach", kHost6, kWB3, {}},
    {"CGruendach", {1, 2, 3, 5}, "Vegetationsschicht|Dränschicht|Wasserbilanz|Einstauereignisse", {}},
    {"CGruendach", kSimFracht, "Vegetationsschicht|Dränschicht|Wasserbilanz|Einstauereignisse|Frachten|Konzentrationen",
     {}},
    {"CRHB", kHost6, kWB3, {9, 10, 11, -1}},
    {"CRHB", {1, 2, 3, 5},
     "Abmessungen|Drossel|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse",
     {0, 1, 2, 3, 4, 5, 6, -1}},
    {"CRHB", kSimFracht,
     "Abmessungen|Drossel|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse|Frachten|"
     "Konzentrationen",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}},
    {"CTeich", kAlle, "Abmessungen|Drossel|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Einstauereignisse",
     {0, 0, 0, 0, 0, 0, 0, 0}, false},
    // Sewer network.
    {"CRegenKlaerBecken", kHost6, kWB3, {9, 10, 11, -1}},
    {"CRegenKlaerBecken", kSim2,
     "Abmessungen|Drossel|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Frachten|Konzentrationen|"
     "Einstauereignisse",
     {0, 1, 2, 3, 4, 5, -1, -1, -1, -1}},
    {"CRegenKlaerBecken", kSimFracht,
     "Abmessungen|Drossel|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Frachten|Konzentrationen|"
     "Einstauereignisse",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}},
    {"CSpeicher", kAlle,
     "Abmessungen|Flächen|Drossel|Überlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|Frachten|"
     "Konzentrationen|Einstauereignisse",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
    {"CDBH", kHost6, kWB3, {11, 12, 13, -1}},
    {"CDBH", {1, 2, 3, 4, 5, 7, 8},
     "Abmessungen|Flächen|Drossel|Überlauf|Klärüberlauf|Vordimensionierung|Langzeitsimulation|Wasserbilanz|"
     "Frachten|Konzentrationen|Einstauereignisse",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}},
    {"CRohrleitung", kHost6, kWB3, {8, 9, 10, -1}},
    {"CRohrleitung", kSim2, "Abmessungen|Hydraulik|Vordimensionierung|Wasserbilanz|Langzeitsimulation|Ablaufereignisse",
     {0, 1, 2, 3, 4, 7, -1}},
    {"CRohrleitung", kSimFracht,
     "Abmessungen|Hydraulik|Vordimensionierung|Wasserbilanz|Langzeitsimulation|Frachten|Konzentrationen|"
     "Ablaufereignisse",
     {0, 1, 2, 3, 4, 5, 6, 7, -1}},
    {"CFliessgewaesser", kHost6, kWB3, {12, 13, 14, -1}},
    {"CFliessgewaesser", kSim2, "Daten|Hydraulik|Wasserbilanz", {0, 1, 2, -1}},
    {"CFliessgewaesser", kSimFracht,
     "Daten|Hydraulik|Wasserbilanz|Frachten|Konzentrationen|Langzeitsimulation|Ablaufereignisse",
     {0, 1, 2, 3, 4, 5, 6, -1}},
    // Records of the bill and the balance.
    {"CMassenTextTitel", kAlle, "Daten", {}},
    {"CMassenTextAllg", kAlle, "Daten", {}},
    {"CMassenTextFormteil", kAlle, "Daten", {}},
    {"CMassenTextSchacht", kAlle, "Daten", {}},
    {"CWasserBilanz", kAlle, "Daten", {}},
};

// Splits a row's titles at the bars, so the number of parts is also the number of tables expected.
// "Daten" gives one part and kWB3 three.
std::vector<std::string> Teile(const std::string& text)
{
    std::vector<std::string> teile;
    std::istringstream in(text);
    // An empty text gives no part at all, and a bar at the very end adds no empty title, because
    // getline then finds nothing left to read. Two bars in a row would give an empty title between
    // them.
    for (std::string t; std::getline(in, t, '|');)
        teile.push_back(t);
    return teile;
}

bool Enthaelt(const std::vector<int>& v, int x)
{
    // An empty host list falls through to false, so a row without hosts would be skipped without a
    // message.
    for (int e : v)
        if (e == x)
            return true;
    return false;
}

// One kind in the host set now: an assertion that fails ends this kind's check alone.
void PruefeFall(const Fall& f, int host)
{
    // The trace puts kind and host into each failure message below; the table index alone, which
    // the checks add, would not tell which row failed.
    SCOPED_TRACE(std::string(f.klasse) + " in host " + std::to_string(host));
    const std::vector<std::string> titel = Teile(f.titel);
    const int n = static_cast<int>(titel.size());
    // The list belongs to the host for which InitTabellen ran last, so the caller has to set the
    // host and build the tables before this call.
    CListenInfo* info = CTarveloObjekt::GetListenInfo(f.klasse);
    ASSERT_NE(info, nullptr);
    // The count has to match before the loop, which uses the same index for the expected titles
    // and for the table list.
    ASSERT_EQ(info->GetAnzahlTabellen(), n);
    // The object is created by name without a model and is owned here, so it is freed on an early
    // return from an assertion as well.
    std::unique_ptr<CObject> o(CRuntimeClass::CreateObject(f.klasse));
    // The cast gives null both when no object was created and when the class is not a CObjekt, so
    // the one assertion after it covers the two cases.
    auto* element = dynamic_cast<CObjekt*>(o.get());
    ASSERT_NE(element, nullptr);
    for (int t = 0; t < n; ++t) {
        ASSERT_NE(info->GetTabellenInfo(t), nullptr) << t;
        // The name is copied into a std::string so that the comparisons go by content and not by
        // address.
        const std::string name = info->GetTabellenInfo(t)->GetName().c_str();
        // A table marked with the star still counts towards the number of tables, and its real
        // name is still used for the events check below. Just the comparison of the title is left
        // out.
        if (titel[static_cast<size_t>(t)] != "*") {
            EXPECT_EQ(name, titel[static_cast<size_t>(t)]) << t;
        }
        // The events table is the one that lists an element's own events.
        if (name == "Einstauereignisse" && host != 6) {
            // The table is found by its name, so its position may differ between hosts: index 6
            // for CMulde, index 8 for CRegenKlaerBecken. Leaving out host 6 matters for CTeich and
            // CSpeicher, whose rows name this table for all hosts. Tables called Ablaufereignisse
            // are not covered by this check.
            EXPECT_EQ(element->GetEinzelAnzeige(t), f.eigeneEreignisse ? 1 : 0) << t;
        }
    }
    // The loop runs over the types given and not over the tables, as the list may go past the last
    // table to check what an index out of range returns. An empty list checks nothing.
    for (int t = 0; t < static_cast<int>(f.typen.size()); ++t)
        EXPECT_EQ(element->GetTabellenTyp(t), f.typen[static_cast<size_t>(t)]) << t;
}

// The host number is global and the tables are static, so a change made by this test would carry
// over to the tests that run after it in the same process.
class ContainerTabellenJeHost : public ::testing::Test {
protected:
    // GoogleTest calls this even after a fatal failure in the test body, so the host is put back
    // in that case too.
    void TearDown() override
    {
        // The host must be set before the tables are built, since InitTabellen builds them for the
        // host that is set at that moment.
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }
};

} // namespace

TEST_F(ContainerTabellenJeHost, EveryKindShowsTheTablesOfEachHost)
{
    // The hosts form the outer loop so that the tables are built once per host and not once per
    // row. InitTabellen runs eight times in a row here, so each call has to replace the tables of
    // the host before and not add to them, or the counts in PruefeFall would no longer match.
    for (int host = 1; host <= 8; ++host) {
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        for (const Fall& f : kFaelle)
            if (Enthaelt(f.hosts, host))
                PruefeFall(f, host);
    }
}
