// A model of the simulation hosts goes out as dBase tables and comes back into a fresh
// model: the same objects with the same values, and the model's single records once each.
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffG.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/DBDatei.h"
#include "platform/FakeUiServices.h"
#include "tests/model/container/DBaseTabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {


// Tests fill a model, pass it through Rundreise and compare each object with its counterpart of
// the same name by means of ErwarteGleich. That comparison goes through the field lists the export
// itself uses, so it covers the fields an object gives its table without naming them one by one.
class ContainerDatenbankRundreise : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        stoffe = iAnzahlStoffe_g;
        // A directory per process and test, so tables left over from one test cannot complete the
        // set of another.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-rundreise-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        iAnzahlStoffe_g = stoffe;
        std::filesystem::remove_all(dir);
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
    void Host(int h)
    {
        // The host number comes first, so that the tables are initialised with it in force; tests
        // call this before they build a model.
        iCallingProgramm_g = h;
        CTarveloObjekt::InitTabellen();
    }
    UxString Ordner() const { return UxString(dir.string().c_str()); }
    void Rundreise(CTarveloObjekt& von, CTarveloObjekt& nach)
    {
        // Each answer is queued directly before the call that uses it, which ties the text to that
        // step: the export's message cannot stand in for the import's.
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
        ASSERT_EQ(von.SchreibeDBaseDateien(Ordner()), 1);
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        ASSERT_EQ(nach.LeseDBaseDateien(Ordner()), 1);
    }

    // What an object gives its table: every field by name, numbers as the table keeps them.
    static std::map<std::string, std::string> Felder(CObjekt* o)
    {
        std::map<std::string, std::string> m;
        CDBFeldListe* l = o->GetDBFeldListe();
        // An object without a field list gives an empty map, which ErwarteGleich reports as a
        // failure.
        if (!l)
            return m;
        // Clears what an earlier object left in the list; otherwise a field this object doesn't
        // write would show the other one's value.
        l->ResetWerte();
        o->SchreibeDBFelder(l, 0);
        // Fields before the first sub-table marker belong to the main table; from each marker on,
        // the name changes to that of the sub-table.
        std::string tabelle = l->GetName().str();
        for (int p = 1; p <= l->GetCount(); ++p) {
            const CDBFeldInfo* f = l->GetFeld(p);
            if (f->isUntertabelle()) {
                tabelle = f->GetUntertabelle().str();
                continue;
            }
            std::string v;
            char b[64];
            switch (f->iTyp) {
            case DBFELD_BOOL: v = f->bWert ? "1" : "0"; break;
            case DBFELD_INT: v = std::to_string(f->iWert); break;
            case DBFELD_DOUBLE:
                // Rounded to the decimals of the field, because the table keeps no more. With two
                // decimals 42.5 becomes "42.50" on both sides, and digits lost in storage don't
                // count as a difference.
                std::snprintf(b, sizeof b, "%.*f", f->iNachkomma, f->fWert);
                v = b;
                break;
            case DBFELD_DATUM:
                v = std::to_string(f->dWert.day()) + "." + std::to_string(f->dWert.month()) + "." +
                    std::to_string(f->dWert.year());
                break;
            default: v = f->sWert.str(); break;
            }
            // The position is part of the key because a name can occur more than once: "Typ"
            // stands in several sub-tables, and a repeated one would otherwise overwrite the
            // first.
            m[tabelle + "." + f->sName.str() + "#" + std::to_string(p)] = v;
        }
        return m;
    }
    static void ErwarteGleich(CObjekt* vorher, CTarveloObjekt& nach)
    {
        CObjekt* gelesen = nach.Objektliste->find(vorher->getName());
        ASSERT_NE(gelesen, nullptr) << vorher->getName().str();
        EXPECT_EQ(gelesen->isTypeOf(), vorher->isTypeOf()) << vorher->getName().str();
        // Felder returns a copy of the texts, so the second call may refill the same field list
        // without changing the first result.
        auto a = Felder(vorher);
        auto b = Felder(gelesen);
        // Without this check an object that gives no fields would pass, since the loop below would
        // compare nothing.
        EXPECT_FALSE(a.empty()) << vorher->getName().str();
        for (const auto& [feld, wert] : a)
            EXPECT_EQ(b[feld], wert) << vorher->getName().str() << " " << feld;
    }
    static int Anzahl(CTarveloObjekt& m, const char* klasse)
    {
        int n = 0;
        // Compares the exact class name, so objects of derived classes with a name of their own
        // are not counted.
        for (CObjekt* o : *m.Objektliste)
            if (o->GetRuntimeClass() && std::string(o->GetRuntimeClass()->m_lpszClassName) == klasse)
                ++n;
        return n;
    }

    int host = 6;
    int stoffe = 0;
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerDatenbankRundreise, HostTwoModelComesBackWithItsElementsAndOneOfEachRecord)
{
    Host(2);
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    auto* dach = new CGruendach(&model, UxString("Dach Nord"));
    auto* mulde = new CMulde(&model, UxString("Mulde West"));
    auto* flaeche = new CMRFlaeche(&model, UxString("Hof"));
    auto* gebiet = new CGebiet(&model, UxString("Gebiet Ost"));
    auto* auslass = new CNirvana(&model, UxString("Vorfluter"));
    auto* becken = new CRHB(&model, UxString("Becken Süd"));
    // The same list serves the initialisation and the comparison, so an element added here is
    // covered by both.
    const std::vector<CObjekt*> elemente{dach, mulde, flaeche, gebiet, auslass, becken};
    // Set up as every object of a model opened from its archive, as the import sets up those
    // it adds.
    for (CObjekt* o : elemente) {
        o->Init2();
        o->Init3();
    }
    dach->fPorenanteil = 0.375;
    dach->fFlaecheWB = 0.125;
    dach->GebDros = 2.5;
    dach->GetBodenSpeicher()->fNFK = 0.35;
    mulde->fSohlLaenge = 42.5;
    mulde->fSohlBreite = 3.25;
    flaeche->setFlaeche(0.75);
    gebiet->setNaturFlaeche(1.5);
    // The names form a chain: "Dach Nord" and "Hof" lead to "Mulde West", that to "Becken Süd" and
    // that to "Vorfluter". Two elements with the same target show that rows are told apart by
    // their own name.
    dach->setNameNachAblauf(UxString("Mulde West"));
    flaeche->setNameNachAblauf(UxString("Mulde West"));
    mulde->setNameNachAblauf(UxString("Becken Süd"));
    becken->setNameNachAblauf(UxString("Vorfluter"));
    becken->TF = 12.5;
    becken->MinQdr = 0.004;
    model.pFirmendaten->sFirma = UxString("Planungsbüro");
    model.pProjektdaten->sProjekt = UxString("Wohnhof");
    // Derived values as the import's completion leaves them.
    model.InitBestand();

    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    // Counted before the import, so the test doesn't depend on how many such records a new model
    // starts with; an import that added a record instead of filling the existing one would raise
    // the count.
    const int firmen = Anzahl(zweites, "CFirmendaten");
    const int projekte = Anzahl(zweites, "CProjektdaten");
    const int einstellungen = Anzahl(zweites, "CAllgemein");
    Rundreise(model, zweites);
    EXPECT_TRUE(std::filesystem::exists(dir / "GRUENDACH.dbf"));

    // The pointers belong to the first model, which is still alive here and serves as the expected
    // side.
    for (CObjekt* o : elemente)
        ErwarteGleich(o, zweites);
    // The tables' single records are read into the model's own.
    EXPECT_EQ(Anzahl(zweites, "CFirmendaten"), firmen);
    EXPECT_EQ(Anzahl(zweites, "CProjektdaten"), projekte);
    EXPECT_EQ(Anzahl(zweites, "CAllgemein"), einstellungen);
    EXPECT_EQ(zweites.pFirmendaten->sFirma.str(), "Planungsbüro");
    EXPECT_EQ(zweites.pProjektdaten->sProjekt.str(), "Wohnhof");
}

TEST_F(ContainerDatenbankRundreise, AMissingTableTheExportWritesStillStopsTheImport)
{
    Host(2);
    // Each pass exports the full set again and removes a single table, so the failure can be
    // traced to that one.
    for (const char* tabelle : {"GRUENDACH", "RHB", "AUSLASS", "BODENSP"}) {
        SCOPED_TRACE(tabelle);
        {
            CTarveloObjekt model(nullptr, "Neu", 0.0);
            new CGruendach(&model, UxString("Dach"));
            new CRHB(&model, UxString("Becken"));
            // From the second pass on, the files of the pass before are still in the directory and
            // have to be overwritten.
            model.bAlleUeberschreiben = 1;
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
            ASSERT_EQ(model.SchreibeDBaseDateien(Ordner()), 1);
        }
        // remove() returns false if the file isn't there, so this also proves that the export
        // wrote the table.
        ASSERT_TRUE(std::filesystem::remove(dir / (std::string(tabelle) + ".dbf")));
        CTarveloObjekt zweites(nullptr, "Neu", 0.0);
        // The message must name the missing table, which shows that the import stopped for this
        // reason and no other.
        ui.QueueMessageBoxAnswer(IDOK, std::string(tabelle) + ".dbf konnte nicht gefunden werden!");
        EXPECT_EQ(zweites.LeseDBaseDateien(Ordner()), 0);
        // Holds even when the removed table is not "GRUENDACH": the roof's own table is then
        // present and still nothing is taken from it.
        EXPECT_EQ(zweites.GruendachListe->GetCount(), 0);
    }
}

TEST_F(ContainerDatenbankRundreise, AreaWithoutItsFlowElementRowKeepsTheTargetOfItsMainTable)
{
    Host(2);
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    auto* hof = new CMRFlaeche(&model, UxString("Hof"));
    hof->Init2();
    hof->setFlaeche(0.5);
    hof->setNameNachAblauf(UxString("Mulde West"));
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(Ordner()), 1);
    // Another program left the flow elements' table empty.
    std::filesystem::remove(dir / "ABFLUSS.dbf");
    {
        DBDatei leer(CString((dir / "ABFLUSS.dbf").string().c_str()));
        // Only the two key columns are defined, both as text ('C') with widths 30 and 40. No
        // record is appended, so a search for "Hof" finds nothing.
        leer.AddFeld("Typ", 'C', 30, 0);
        leer.AddFeld("Name", 'C', 40, 0);
        leer.Create();
        leer.Close();
    }
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(zweites.LeseDBaseDateien(Ordner()), 1);
    auto* gelesen = dynamic_cast<CMRFlaeche*>(zweites.FlaecheListe->find(UxString("Hof")));
    ASSERT_NE(gelesen, nullptr);
    EXPECT_DOUBLE_EQ(gelesen->getFlaeche(), 0.5);
    // With no row in "ABFLUSS", the target can only have come from the area's main table.
    EXPECT_EQ(gelesen->getNameZiel().str(), "Mulde West");
}

// An area whose load sums a test can set.
struct FlaecheMitFrachten : CMRFlaeche {
    using CMRFlaeche::CMRFlaeche;
    using CMRFlaeche::pSumFAblauf;
    using CMRFlaeche::pSumFZulauf;
};

// The load table is shared by several classes and filled by position. Extra area fields in it
// would shift or lengthen the rows, so the test checks its columns, then the stored loads, and
// then that the area's own field is found in "FLAECHE" instead.
TEST_F(ContainerDatenbankRundreise, PollutantHostKeepsTheAreaFieldsOutOfTheSharedLoadTable)
{
    Host(4);
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    ASSERT_NE(model.pStoffG, nullptr);
    model.pStoffG->setNameKonz(0, UxString("CSB"));
    model.pStoffG->setNameKonz(1, UxString("Cu"));
    model.pStoffG->SetAnzahlStoffe(2);
    auto* hof = new FlaecheMitFrachten(&model, UxString("Hof"));
    hof->Init2();
    hof->setFlaeche(0.75);
    hof->BTraffic = 1;
    hof->Traffic = 1234.5;
    hof->setNameNachAblauf(UxString("Messpunkt"));
    // Sized for the two pollutants set above; the load vectors below have one entry for each.
    hof->InitFracht(2);
    hof->pSumFZulauf = {1.5, 0.25};
    hof->pSumFAblauf = {1.25, 0.125};
    // A later list's rows go into the same load table.
    auto* doku = new CAbfDok(&model, UxString("Messpunkt"));
    doku->Init2();

    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(Ordner()), 1);

    const std::vector<std::string> spalten = testhilfe::DBaseSpalten(dir / "FBILANZ2.dbf");
    // Fatal because the first columns are read by index; the loop below goes up to column 5.
    ASSERT_GE(spalten.size(), 6u);
    EXPECT_EQ(spalten[0], "Typ");
    EXPECT_EQ(spalten[1], "Name");
    EXPECT_EQ(spalten[2], "Fzu,1");
    EXPECT_EQ(spalten.back(), "Fab,24") << "nothing behind the load pairs";
    const CString pfad((dir / "FBILANZ2.dbf").string().c_str());
    DBDatei t(pfad);
    t.Open(pfad, 0);
    std::map<std::string, std::vector<double>> zeilen;
    for (unsigned long r = 1; r <= t.AnzahlSaetze(); ++r) {
        t.DBRead(r);
        CString name;
        t.Get(1, name);
        // Values are added under the name, so a second row for "Hof" would make eight values
        // instead of four and fail the comparison.
        auto& z = zeilen[name.str()];
        for (int c = 2; c < 6; ++c) {
            // Preset to a value that isn't expected, so a column that was not read cannot pass for
            // a stored load.
            double w = -1.0;
            t.Get(c, w);
            z.push_back(w);
        }
    }
    t.Close();
    // Checked before zeilen["Hof"], since operator[] would create a missing entry.
    ASSERT_EQ(zeilen.count("Hof"), 1u);
    // Inflow and outflow alternate for each pollutant: columns 2 and 3 hold 1.5 and 1.25 for the
    // first, columns 4 and 5 hold 0.25 and 0.125 for the second.
    EXPECT_EQ(zeilen["Hof"], (std::vector<double>{1.5, 1.25, 0.25, 0.125}));
    EXPECT_EQ(zeilen.count("Messpunkt"), 1u);

    // The area's own fields stay in its main table.
    const std::vector<std::string> haupt = testhilfe::DBaseSpalten(dir / "FLAECHE.dbf");
    // The column is found by name, and its distance from the start gives the index for Get, so the
    // test doesn't depend on where the field stands.
    const auto traffic = std::find(haupt.begin(), haupt.end(), "Traffic");
    ASSERT_NE(traffic, haupt.end());
    const CString flaechen((dir / "FLAECHE.dbf").string().c_str());
    DBDatei f(flaechen);
    f.Open(flaechen, 0);
    ASSERT_EQ(f.AnzahlSaetze(), 1u);
    f.DBRead(1);
    double wert = 0.0;
    f.Get(static_cast<int>(traffic - haupt.begin()), wert);
    EXPECT_DOUBLE_EQ(wert, 1234.5);
    f.Close();

    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(zweites.LeseDBaseDateien(Ordner()), 1);
    auto* gelesen = dynamic_cast<CMRFlaeche*>(zweites.FlaecheListe->find(UxString("Hof")));
    ASSERT_NE(gelesen, nullptr);
    EXPECT_DOUBLE_EQ(gelesen->getFlaeche(), 0.75);
    EXPECT_EQ(gelesen->getNameZiel().str(), "Messpunkt");
}

// Rows of a shared sub-table are written and read by position: every class's part of it
// must have the same fields, in every host.
class ContainerDatenbankUntertabellen : public ::testing::TestWithParam<int> {};

TEST_P(ContainerDatenbankUntertabellen, EveryClassGivesASharedSubTableTheSameFields)
{
    // Saved and restored by hand, since the fixture has no SetUp or TearDown.
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = GetParam();
    CTarveloObjekt::InitTabellen();
    // sub-table -> fields of a part -> tables with that part
    std::map<std::string, std::map<std::vector<std::string>, std::vector<std::string>>> formen;
    for (CDBFeldListe* l : CTarveloObjekt::ListDBListe) {
        std::string tabelle;
        std::vector<std::string> felder;
        // Closes the part collected so far. Fields gathered before the first marker have no
        // sub-table name and are dropped; the vector is cleared either way, so the next part
        // starts empty.
        auto fertig = [&] {
            if (!tabelle.empty() && felder.size() > 1)
                formen[tabelle][felder].push_back(l->GetName().str());
            felder.clear();
        };
        for (const auto& f : *l) {
            if (f->isUntertabelle()) {
                // The finished part must be stored before the name changes, or its fields would be
                // filed under the next sub-table. For A, marker S, B, C, marker T, D, E the calls
                // drop A, store B and C under S, and the call after the loop stores D and E under
                // T.
                fertig();
                tabelle = f->GetUntertabelle().str();
                continue;
            }
            felder.push_back(f->sName.str());
        }
        // The last part has no marker after it and would be lost without this call.
        fertig();
    }
    // Restored before the first ASSERT, which would leave the test on failure.
    iCallingProgramm_g = host;
    // Guards against a test that passes only because no parts were found.
    ASSERT_TRUE(formen.count("ABFLUSS"));
    for (const auto& [tabelle, arten] : formen) {
        std::string wer;
        for (const auto& [felder, listen] : arten) {
            // back() is valid here because only parts with more than one field are stored. The
            // text names the tables behind each variant, so a failure shows which class differs.
            wer += "\n  " + std::to_string(felder.size()) + " fields, last " + felder.back() + ":";
            for (const std::string& n : listen)
                wer += " " + n;
        }
        EXPECT_EQ(arten.size(), 1u) << tabelle << wer;
    }
}

// The host number is the parameter, so each host reports as a test of its own.
INSTANTIATE_TEST_SUITE_P(ContainerHosts, ContainerDatenbankUntertabellen, ::testing::Values(2, 4, 7, 8));

} // namespace
