// The pollutant definition: default lists, lookup, completing and checking the names, the
// one count setter, and its archive, CSV and database records.
#include "QualityTestSupport.h"

#include "base/UxCSV.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"

namespace {

// An element with per-pollutant arrays: records every resize it is asked for.
class CLastElement : public CObjekt {
public:
    // The model passed here is the element's one link to it. The tests expect a resize on the
    // model to arrive in groessen with no further registration.
    explicit CLastElement(CTarveloObjekt* model) : CObjekt(model) {}
    // Stores the requested size and allocates nothing. back() is thus the latest size, and
    // comparing the whole vector also shows how many resizes took place.
    void InitFrachtVirtuell(int n) override { groessen.push_back(n); }
    std::vector<int> groessen;
};

// Builds a definition the way a new model gets it: the object is installed as the model's single
// set first, then Neu fills in the default names and count. Neu reads the static module flags, so
// a test that cares about the defaults has to set bKlaer and bGuete before calling this.
CStoffG* NeueDefinition(CTarveloObjekt& model)
{
    auto* g = new CStoffG(&model, UxString("Stoffparameter"));
    model.SetzeEinzelsatz(g);
    g->Neu();
    return g;
}

// Overwrites the complete slot array, so names left by Neu or by an earlier call can't survive
// behind the new ones. With {"N", "X"} slots 0 and 1 are filled, slots 2 to 23 become empty and
// the count is 2. A list longer than MAX_STOFFE would lose its tail.
void SetzeNamen(CStoffG& g, const std::vector<const char*>& namen)
{
    for (int i = 0; i < MAX_STOFFE; ++i)
        g.setNameKonz(i, i < static_cast<int>(namen.size()) ? UxString(namen[i]) : UxString());
    // Writing names leaves the count alone, so it has to be set as a step of its own. If it
    // changes, this call resizes the elements' arrays as well.
    g.SetAnzahlStoffe(static_cast<int>(namen.size()));
}

// Reads just the slots within the count. One comparison with the result therefore checks count,
// order and spelling together, but a name stored beyond the count stays invisible here.
std::vector<std::string> Namen(const CStoffG& g)
{
    std::vector<std::string> n;
    for (int i = 0; i < g.getAnzahlStoffe(); ++i)
        n.push_back(g.getNameKonz(i).str());
    return n;
}

using QualityStoffG = QualityTest;

TEST_F(QualityStoffG, NewDefinitionTakesItsNamesFromTheModuleFlags)
{
    // Pairs of module flags with the default list they must give. The row with both flags set
    // expects the three treatment names, so bKlaer takes precedence over bGuete when the defaults
    // are chosen.
    struct Fall {
        int klaer, guete;
        std::vector<std::string> namen;
    } faelle[] = {
        {0, 0, {"CSB"}},
        {1, 0, {"CSB", "N", "P"}},
        {1, 1, {"CSB", "N", "P"}},
        {0, 1, {"BSB", "NH4-N", "AFS", "Alk", "Ct"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.klaer) + "/" + std::to_string(f.guete));
        CTarveloObjekt model;
        CTarveloObjekt::bKlaer = f.klaer;
        CTarveloObjekt::bGuete = f.guete;
        // A value that none of the cases expects, so the later match proves that Neu wrote the
        // global count and did not just find it right.
        iAnzahlStoffe_g = 17;
        CStoffG* g = NeueDefinition(model);
        EXPECT_EQ(Namen(*g), f.namen);
        const int n = static_cast<int>(f.namen.size());
        EXPECT_EQ(model.iAnzStoffe, n);
        EXPECT_EQ(iAnzahlStoffe_g, n);
        // The availability goes by slot and not by name: slot 0 starts at 1.0 whether it holds
        // "CSB" or "BSB", and slot 1 at 0.0.
        EXPECT_EQ(g->GetAbsetzverfuegbarkeit(0), 1.0);
        EXPECT_EQ(g->GetAbsetzverfuegbarkeit(1), 0.0);
    }
}

TEST_F(QualityStoffG, ASimulationHostCreatesTheDefinitionOfANewModel)
{
    // Must be set before the container is built, because its constructor decides by the host
    // number whether to create the definition. The test itself calls neither SetzeEinzelsatz nor
    // Neu.
    iCallingProgramm_g = 4;
    CTarveloObjekt::bTovraKlaer = 1; // the container takes its treatment flag from it
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    ASSERT_NE(model.pStoffG, nullptr);
    EXPECT_EQ(Namen(*model.pStoffG), (std::vector<std::string>{"CSB", "N", "P"}));
    EXPECT_EQ(model.iAnzStoffe, 3);
}

TEST_F(QualityStoffG, IndexIgnoresCaseAndSearchesAllSlots)
{
    CTarveloObjekt model;
    CStoffG* g = NeueDefinition(model);
    SetzeNamen(*g, {"CSB", "N", "P"});
    // With a count of 3 this leaves slots 3 to 6 empty in front of the name. A search that stopped
    // at the count or at the first gap would miss it.
    g->setNameKonz(7, "Zn"); // beyond the count
    EXPECT_EQ(g->getIndex(UxString("csb")), 0);
    EXPECT_EQ(g->getIndex(UxString("p")), 2);
    // The overload taking a number leads to the same slot as the name "N".
    EXPECT_EQ(g->getIndex(4038u), 1);
    EXPECT_EQ(g->getIndex(UxString("ZN")), 7);
    EXPECT_EQ(g->getIndex(UxString("AFS")), -1);
    EXPECT_EQ(g->getIndex(UxString("")), 3) << "an empty name finds the first empty slot";
}

TEST_F(QualityStoffG, CompletingTheNamesKeepsTheThreeCountsInStep)
{
    CTarveloObjekt model;
    CStoffG* g = NeueDefinition(model);
    auto* element = new CLastElement(&model);
    // Chooses the list that ParameterAnpassen completes, here CSB, N and P. It is read at the time
    // of that call, so setting it after Neu is early enough.
    CTarveloObjekt::bKlaer = 1;

    SetzeNamen(*g, {"N", "X"});
    // SetzeNamen has already caused a resize through the count setter. Clearing the record leaves
    // just what ParameterAnpassen triggers.
    element->groessen.clear();
    g->ParameterAnpassen();
    // Existing names keep their slots, since other data is indexed by slot. "N" is found at 0, so
    // the missing "CSB" and "P" are appended behind "X" in list order, and the count goes from 2
    // to 4.
    EXPECT_EQ(Namen(*g), (std::vector<std::string>{"N", "X", "CSB", "P"}));
    EXPECT_EQ(model.iAnzStoffe, 4) << "the model's count follows the definition's";
    EXPECT_EQ(iAnzahlStoffe_g, 4);
    ASSERT_FALSE(element->groessen.empty()) << "the arrays are resized with the count";
    EXPECT_EQ(element->groessen.back(), 4);

    // 23 in use: "P" becomes the 24th.
    std::vector<std::string> viele;
    // Fills slots 0 to 22. With "CSB" and "N" put into the first two, "P" is the one required name
    // still missing, and it must land in the last slot, index 23.
    for (int i = 0; i < 23; ++i)
        viele.push_back("S" + std::to_string(i));
    viele[0] = "CSB";
    viele[1] = "N";
    std::vector<const char*> zeiger;
    // The pointers are collected after the last change to the strings, because adding or assigning
    // an element could invalidate what c_str returned.
    for (auto& s : viele)
        zeiger.push_back(s.c_str());
    SetzeNamen(*g, zeiger);
    g->ParameterAnpassen();
    EXPECT_EQ(g->getAnzahlStoffe(), 24);
    EXPECT_EQ(g->getNameKonz(23), "P");
    EXPECT_EQ(model.iAnzStoffe, 24);

    // All 24 in use and "P" missing: 5055, the count stays 24.
    g->setNameKonz(23, "Q");
    // "Q" has replaced "P" in the last slot, so a required name is missing and no slot is free.
    // ADD_FAILURE does not throw, so a missing error is recorded and the counts below are still
    // checked.
    try {
        g->ParameterAnpassen();
        ADD_FAILURE() << "no 5055";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_MODELL);
        EXPECT_NE(f.getText().Find("Max. 24"), -1);
    }
    // The error must leave definition, model and global count as they were. A count of 25 in one
    // of them would reach past the slot arrays.
    EXPECT_EQ(g->getAnzahlStoffe(), 24);
    EXPECT_EQ(model.iAnzStoffe, 24);
    EXPECT_EQ(iAnzahlStoffe_g, 24);

    // The water-quality module appends its five names in their order.
    CTarveloObjekt::bKlaer = 0;
    // The flags are static and keep their value from the steps above, which is why bKlaer is put
    // back to 0 before this one is switched on.
    CTarveloObjekt::bGuete = 1;
    // "AFS" is third in the module's own list but already sits in slot 0. It stays there, and the
    // four others follow in their relative order.
    SetzeNamen(*g, {"AFS"});
    g->ParameterAnpassen();
    EXPECT_EQ(Namen(*g), (std::vector<std::string>{"AFS", "BSB", "NH4-N", "Alk", "Ct"}));
}

TEST_F(QualityStoffG, CheckParameterCountsExactMatchesOnly)
{
    CTarveloObjekt model;
    CStoffG* g = NeueDefinition(model);
    CTarveloObjekt::bKlaer = 1;
    // Matches are counted per slot: "CSB" scores twice and "N" once, which makes the required
    // three although "P" is absent.
    SetzeNamen(*g, {"CSB", "CSB", "N"});
    EXPECT_EQ(g->CheckParameter(), 1) << "three matches, whatever they are";
    // Differs from getIndex, which finds "csb" for "CSB". A definition can thus be found by lookup
    // and still fail this check.
    SetzeNamen(*g, {"csb", "n", "p"});
    EXPECT_EQ(g->CheckParameter(), 0) << "case counts here";
    SetzeNamen(*g, {"CSB", "N", "P"});
    EXPECT_EQ(g->CheckParameter(), 1);
    // With the water-quality flag on as well, the same three names no longer pass. The check just
    // answers; adding names is left to ParameterAnpassen.
    CTarveloObjekt::bGuete = 1;
    EXPECT_EQ(g->CheckParameter(), 0);
    EXPECT_EQ(Namen(*g), (std::vector<std::string>{"CSB", "N", "P"})) << "nothing changed";
}

TEST_F(QualityStoffG, CheckDataReportsEmptyAndRepeatedNamesWithTheirNumber)
{
    // Numbers in the messages count from 1: the empty name at index 1 is reported as 2. For a
    // repeated name the first of the pair is given, so "CSB" at indexes 0 and 2 yields 1. The last
    // row passes although slots 3 to 23 are empty, so empty names matter only within the count.
    struct Fall {
        std::vector<const char*> namen;
        const char* text; // empty: passes
    } faelle[] = {
        {{"CSB", "", "P"}, "Num. 2 hat keine Name"},
        {{"CSB", "N", "CSB"}, "Num. 1 ist bereit vorhand"},
        {{"CSB", "N", "P"}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        CTarveloObjekt model;
        CStoffG* g = NeueDefinition(model);
        SetzeNamen(*g, f.namen);
        // An empty text marks the case that must pass. It is handled here, because the branch
        // below counts a normal return as a failure.
        if (!*f.text) {
            EXPECT_EQ(g->CheckData(0), 1);
            continue;
        }
        try {
            g->CheckData(0);
            ADD_FAILURE() << "nothing raised";
        } catch (CFehler& e) {
            EXPECT_EQ(e.getTyp(), FEHLER_MODELL);
            EXPECT_NE(e.getText().Find(f.text), -1) << e.getText().str();
        }
    }
}

TEST_F(QualityStoffG, TheCountSetterResizesOnlyWhenTheCountChanges)
{
    CTarveloObjekt model;
    CStoffG* g = NeueDefinition(model);
    // Created after Neu has run, so the resize for the default count is not in its record and the
    // first entry comes from the next line.
    auto* element = new CLastElement(&model);
    g->SetAnzahlStoffe(3);
    EXPECT_EQ(element->groessen, std::vector<int>{3});
    g->SetAnzahlStoffe(3);
    EXPECT_EQ(element->groessen, std::vector<int>{3}) << "an unchanged count keeps the arrays";
    // The value is cut to the 24 slots before the arrays are resized: the element is asked for 24,
    // not 40.
    g->SetAnzahlStoffe(40);
    EXPECT_EQ(g->getAnzahlStoffe(), 24) << "at most 24 slots";
    EXPECT_EQ(element->groessen, (std::vector<int>{3, 24}));
    // The static setter starts from the model instead of the definition, yet has to bring the
    // definition and the global count along.
    CStoffG::SetzeAnzahlStoffe(&model, 2);
    EXPECT_EQ(g->getAnzahlStoffe(), 2) << "the model's definition follows the container's count";
    EXPECT_EQ(iAnzahlStoffe_g, 2);

    // A definition that is deleted leaves no pointer behind.
    model.Objektliste->remove(g);
    // The object was taken off the model's list first; otherwise that list would keep a pointer to
    // freed memory. The model's direct pointer is expected to be null afterwards.
    delete g;
    EXPECT_EQ(model.pStoffG, nullptr);
}

// ---- Archive ----

struct ArchivFall {
    double version;
    // Which groups of fields a file of this version carries. A false entry means the field is not
    // in the file and the reader must leave its default.
    bool verfuegbarkeit, sets, set9, flag;
};

TEST_F(QualityStoffG, ArchiveRoundTripsByVersion)
{
    // The groups arrive in stages: 3.2 holds none of them, 3.65 has the availability and the
    // source sets, and by 3.714 set 9 and the output flag are there too.
    const ArchivFall faelle[] = {
        {3.2, false, false, false, false},
        {3.65, true, true, false, false},
        {3.714, true, true, true, true},
        {3.761, true, true, true, true},
    };
    for (const ArchivFall& f : faelle) {
        SCOPED_TRACE(f.version);
        CTarveloObjekt model;
        CStoffG* g = NeueDefinition(model);
        SetzeNamen(*g, {"CSB", "N", "Zn"});
        g->SetAbsetzverfuegbarkeit(2, 0.25);
        g->GetSewsysSet(0)->fWert[1] = 3.5;
        g->GetSewsysSet(0)->cEinheit = "mg/m2";
        g->GetSewsysSet(9)->fWert[0] = 7.0;
        g->GetSewsysSet(6)->fWert[2] = 1.5;
        g->fFahrleistung = 1234.0;
        // Chosen to differ from the default of 0.5, as the 0 for bSewsysAusgabe differs from its
        // default of 1. A field that was not read can then be told from one that was.
        g->fFaktorDach = 0.8;
        g->bSewsysAusgabe = 0;
        g->setKommentar("k");

        std::vector<BYTE> bytes = Archiviere(*g, f.version);
        // Differs from the stored count of 3, so reading would be caught if it took the global as
        // the count or changed it.
        iAnzahlStoffe_g = 1;
        CStoffG gelesen;
        LiesArchiv(gelesen, bytes, f.version);
        EXPECT_EQ(gelesen.getName(), "Stoffparameter");
        EXPECT_EQ(gelesen.getKommentar(), "k");
        EXPECT_EQ(Namen(gelesen), (std::vector<std::string>{"CSB", "N", "Zn"}));
        EXPECT_EQ(iAnzahlStoffe_g, 1) << "reading sets the definition's count alone";
        EXPECT_EQ(gelesen.GetAbsetzverfuegbarkeit(2), f.verfuegbarkeit ? 0.25 : 0.0);
        EXPECT_EQ(gelesen.GetSewsysSet(0)->fWert[1], f.sets ? 3.5 : 0.0);
        EXPECT_EQ(gelesen.GetSewsysSet(0)->cEinheit, f.sets ? "mg/m2" : "");
        EXPECT_EQ(gelesen.GetSewsysSet(6)->fWert[2], f.sets ? 1.5 : 0.0);
        EXPECT_EQ(gelesen.fFahrleistung, f.sets ? 1234.0 : 0.0);
        EXPECT_EQ(gelesen.fFaktorDach, f.sets ? 0.8 : 0.5);
        EXPECT_EQ(gelesen.GetSewsysSet(9)->fWert[0], f.set9 ? 7.0 : 0.0);
        EXPECT_EQ(gelesen.bSewsysAusgabe, f.flag ? 0 : 1);
        // The back pointer must be the address of the new object. The object that was written is
        // still alive, so a pointer to it would go unnoticed without this check.
        EXPECT_EQ(gelesen.GetSewsysSet(3)->pStoffG, &gelesen) << "the sets know their owner";
    }
}

// More than the 24 slots is a model this program does not compute, refused with the reason;
// a count below none is a broken file.
TEST_F(QualityStoffG, ArchiveWithACountBeyondTheSlotsIsRefused)
{
    CStoffG g;
    SetzeNamen(g, {"CSB"});
    const std::vector<BYTE> bytes = Archiviere(g, 3.5);
    // The count follows version (8 bytes), name "?" and the empty comment.
    const size_t stelle = 8 + 2 + 1;
    // The offset is 11: 8 bytes of version, a length byte and one character for the name, and one
    // length byte for the empty comment. The two assertions stop the test if the count of 1 is not
    // found there, before bytes are patched in the wrong place.
    ASSERT_GT(bytes.size(), stelle + 4);
    ASSERT_EQ(bytes[stelle], 1);
    // Patches the lowest and the highest byte of the four-byte count. (25, 0) gives 25, one more
    // than the slots; (0xFF, 0xFF) gives 0xFF0000FF, which is negative as a signed number because
    // the top bit is set.
    auto lies = [&](BYTE anzahl, BYTE hoch) {
        std::vector<BYTE> b = bytes;
        b[stelle] = anzahl;
        b[stelle + 3] = hoch;
        CMemFile datei(b);
        CArchive ar(&datei, CArchive::load);
        CStoffG gelesen;
        // Matches the version the bytes were written with, as the layout to expect depends on it.
        fVersionsNummerDatei_g = 3.5;
        gelesen.Serialize(ar);
    };
    try {
        lies(25, 0);
        ADD_FAILURE() << "25 pollutants read";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getText(), "Max. 24 Stoffparameter erlaubt!");
    }
    EXPECT_THROW(lies(0xFF, 0xFF), CArchiveException);
}

// ---- CSV ----

TEST_F(QualityStoffG, CSVRecordRoundTripAndHeader)
{
    CTarveloObjekt model;
    CStoffG* g = NeueDefinition(model);
    SetzeNamen(*g, {"CSB", "N"});
    const std::string datei = Datei("stoffe.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        // Asks for the REM_ line in front of the record. The writer lives in a block of its own so
        // that it is finished before the file is read back.
        g->SetAusgabeKopf(1);
        g->SchreibeObjekt(out, 0);
    }
    // Used slots append the pollutant's name to PARAM, the other 22 have the bare word. Header and
    // record both span 24 slots whatever the count, so columns stay aligned.
    std::string erwartet = "REM_STOFFPAR;Name d.Elementes;Kommentar;PARAMCSB;PARAMN";
    for (int i = 2; i < 24; ++i)
        erwartet += ";PARAM";
    erwartet += ";\r\nSTOFFPAR;Stoffparameter;;CSB;N";
    for (int i = 2; i < 24; ++i)
        erwartet += ";";
    erwartet += ";\r\n";
    EXPECT_EQ(Lies(datei), erwartet);

    CTarveloObjekt anderes;
    // Exists before the definition is read, so the expected {2} shows that reading resizes the
    // arrays exactly once.
    auto* element = new CLastElement(&anderes);
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // The first call loads the header line, the second the record. The type word is then taken off
    // separately, because the constructor begins at the name.
    in.nextline();
    in.nextline();
    UxString typ;
    in >> typ;
    auto* gelesen = new CStoffG(&anderes, in, 0, 3.761);
    EXPECT_EQ(anderes.pStoffG, gelesen);
    EXPECT_EQ(Namen(*gelesen), (std::vector<std::string>{"CSB", "N"}));
    EXPECT_EQ(anderes.iAnzStoffe, 2);
    EXPECT_EQ(iAnzahlStoffe_g, 2);
    EXPECT_EQ(element->groessen, std::vector<int>{2});
}

TEST_F(QualityStoffG, CSVShortLineIsShownAndTheCountStopsAtTheFirstEmptyName)
{
    const std::string datei = Datei("kurz.csv");
    Schreibe(datei, "STOFFPAR;S;;CSB;;P\r\n");
    CTarveloObjekt model;
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    UxString typ;
    in >> typ;
    // Queued before the constructor runs, since the message about the short line comes up while it
    // reads.
    ui.QueueMessageBoxAnswer(IDOK, "kurz.csv");
    auto* g = new CStoffG(&model, in, 0, 3.761);
    EXPECT_EQ(g->getNameKonz(2), "P");
    // "P" is kept in slot 2, but the count ends at the empty slot 1 and is therefore 1. The model
    // takes over that 1.
    EXPECT_EQ(g->getAnzahlStoffe(), 1);
    EXPECT_EQ(model.iAnzStoffe, 1);

    // ZUZER: six names, the fixed object name.
    Schreibe(datei, "CSB;N;P;AFS;;;\r\n");
    CTarveloObjekt zuzer;
    UxCSVInput z(datei.c_str(), 0, 1, 0, 0, 0);
    z.nextline();
    // The 1 selects the form without type word and object name, so nothing is read off the line
    // beforehand. Four of the six fields are filled, which gives the count.
    auto* gz = new CStoffG(&zuzer, z, 1, 3.761);
    EXPECT_EQ(gz->getName(), "Stoffparameter");
    EXPECT_EQ(Namen(*gz), (std::vector<std::string>{"CSB", "N", "P", "AFS"}));
    EXPECT_EQ(zuzer.iAnzStoffe, 4);
}

// ---- Database ----

TEST_F(QualityStoffG, DatabaseRecordComesBackWhole)
{
    // Creates the static field list, which is shared by the definitions of all models.
    CStoffG::InitTabellen();
    CDBFeldListe* liste = CStoffG::pDBFeldListe;
    ASSERT_NE(liste, nullptr);
    // Three common fields, then the count and 24 names. Field numbers start at 1, so the count is
    // field 4 and name k is field 4 + k, up to 28 for the last.
    ASSERT_EQ(liste->GetCount(), 3 + 25);
    EXPECT_EQ(liste->GetFeld(4)->sName, "AnzParam");
    EXPECT_EQ(liste->GetFeld(28)->sName, "NAME_P24");

    for (int host : {4, 8}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CTarveloObjekt model;
        CStoffG* g = NeueDefinition(model);
        SetzeNamen(*g, {"CSB", "N", "P"});
        // The list outlives the loop pass. Without the reset, the names written for host 4 would
        // still be there when host 8 leaves them out.
        liste->ResetWerte();
        EXPECT_EQ(g->SchreibeDBFelder(liste, 0), 28);
        EXPECT_EQ(liste->GetFeld(4)->iWert, 3);
        EXPECT_EQ(liste->GetFeld(6)->sWert, host == 8 ? "" : "N");

        CTarveloObjekt anderes;
        CStoffG* gelesen = NeueDefinition(anderes);
        EXPECT_EQ(gelesen->LeseDBFelder(liste, 0), 28);
        EXPECT_EQ(gelesen->getAnzahlStoffe(), 3);
        EXPECT_EQ(anderes.iAnzStoffe, 3);
        // Host 8 does not write the names, so just the count can be compared.
        if (host != 8) {
            EXPECT_EQ(Namen(*gelesen), (std::vector<std::string>{"CSB", "N", "P"}));
        }
    }
}

TEST_F(QualityStoffG, RecordViewShowsTheCountAndEachPollutant)
{
    CTarveloObjekt model;
    CStoffG* g = NeueDefinition(model);
    SetzeNamen(*g, {"CSB", "N", "P"});
    using Zeilen = std::vector<std::pair<std::string, std::string>>;
    // Turns the pairs into standard strings so that whole row lists can be compared at once.
    auto zeilen = [](const std::vector<std::pair<UxString, UxString>>& z) {
        Zeilen r;
        for (const auto& [feld, wert] : z)
            r.emplace_back(feld.str(), wert.str());
        return r;
    };
    EXPECT_EQ(zeilen(g->FeldWerte()), (Zeilen{{"Anzahl der Stoffgrößen", "3"},
                                              {"Stoffparameter Nr. 1", "CSB"},
                                              {"Stoffparameter Nr. 2", "N"},
                                              {"Stoffparameter Nr. 3", "P"}}));
    // A source parameter set shows its owner's count and leaves the pollutant rows empty.
    EXPECT_EQ(zeilen(g->GetSewsysSet(0)->FeldWerte()), (Zeilen{{"Anzahl der Stoffgrößen", "3"},
                                                               {"Stoffparameter Nr. 1", ""},
                                                               {"Stoffparameter Nr. 2", ""},
                                                               {"Stoffparameter Nr. 3", ""}}));
}

TEST_F(QualityStoffG, SourceParameterSetHasItsRecordAndTables)
{
    CStoffSewsysParameterSet::InitTabellen();
    ASSERT_NE(CStoffSewsysParameterSet::pListenInfo, nullptr);
    EXPECT_EQ(CStoffSewsysParameterSet::pListenInfo->GetTabellenInfo(1)->GetSpalten(), 2);
    ASSERT_NE(CStoffSewsysParameterSet::pDBFeldListe, nullptr);
    // The expected number is taken from the base object's own fields, so the check still holds if
    // the base record gains a field.
    CDBFeldListe model0;
    CObjekt::ErzeugeDBFelder(&model0);
    EXPECT_EQ(CStoffSewsysParameterSet::pDBFeldListe->GetCount(), model0.GetCount()) << "the model object's fields only";

    CTarveloObjekt model;
    CStoffG* g = NeueDefinition(model);
    CStoffSewsysParameterSet* set = g->GetSewsysSet(0);
    set->setKommentar(UxString("nass"));
    EXPECT_EQ(set->GetTabellenTyp(1), 1);
    EXPECT_EQ(set->GetTabellenTyp(2), -1);
    EXPECT_EQ(set->GetTabellenText(0, 0), "");
    const std::string datei = Datei("set.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        set->SetAusgabeKopf(1);
        set->SchreibeObjekt(out, 0);
    }
    // The set writes the same keyword as the definition but stops after the comment. The keyword
    // alone does not tell the two records apart.
    EXPECT_EQ(Lies(datei), "REM_STOFFPAR;Name d.Elementes;Kommentar;\r\nSTOFFPAR;Wet Deposition;nass;\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    EXPECT_EQ(wort, "STOFFPAR");
    // Built without an owner: LeseObjekt needs neither model nor definition for name and comment.
    CStoffSewsysParameterSet gelesen;
    gelesen.LeseObjekt(in, 3.761);
    EXPECT_EQ(gelesen.getName(), "Wet Deposition");
    EXPECT_EQ(gelesen.getKommentar(), "nass");
}

} // namespace
