// Import of a pollutant-load database and the result file of the source sets.
#include "QualityTestSupport.h"

#include "platform/Dao.h"

namespace {

class QualitySewsys : public QualityTest {
protected:
    struct Quelle {
        const char* tabelle;
        const char* einheit;
        double csb, cu, zn;
    };

    // What a database lacks.
    struct Mangel {
        const char* unbekannteEinheit = nullptr; // the unit of "CATALYST"
        const char* ohneGebiet = nullptr;        // a table without the catchment's record
        const char* ohneTabelle = nullptr;       // a table that is not there
        bool zuVieleStoffe = false;              // 25 substances besides "H2O"
        // A field without a value: in the catchment's record of the table (in "SUBSTANCES"
        // its third record), or, with `leerFremd`, in another catchment's record ("CONSTANTS")
        // or in a record before the catchment's whose key and values are all empty.
        const char* leerTabelle = nullptr;
        const char* leerFeld = nullptr;
        bool leerFremd = false;
    };

    // A small database: four substances (one "H2O"), the constants of two catchments and
    // the ten source tables.
    void Erzeuge(const std::string& pfad, const char* unbekannteEinheit = nullptr)
    {
        Mangel m;
        m.unbekannteEinheit = unbekannteEinheit;
        Erzeuge(pfad, m);
    }
    void Erzeuge(const std::string& pfad, const Mangel& mangel)
    {
        CDaoDatabase db;
        db.Create(pfad.c_str());
        {
            CDaoTableDef td(&db);
            td.Create("SUBSTANCES");
            td.CreateField("SUBSTANCES", dbText, 20);
            td.Append();
            CDaoRecordset rs(&db);
            rs.Open(&td);
            std::vector<std::string> stoffe = {"CSB", "H2O", "CU", "ZN"};
            for (int i = 0; mangel.zuVieleStoffe && i < 22; ++i)
                stoffe.push_back("S" + std::to_string(i));
            const bool leer = mangel.leerTabelle && std::string(mangel.leerTabelle) == "SUBSTANCES";
            for (size_t i = 0; i < stoffe.size(); ++i) {
                rs.AddNew();
                if (leer && i == 2)
                    rs.SetFieldValueNull("SUBSTANCES");
                else
                    rs.SetFieldValue("SUBSTANCES", stoffe[i].c_str());
                rs.Update();
            }
        }
        {
            CDaoTableDef td(&db);
            td.Create("CONSTANTS");
            td.CreateField("Area-Catchment", dbText, 30);
            const char* f[] = {"TYRE MATERIAL (tons/year)", "ROAD MATERIAL (tons/year)", "ROAD KM (vehicle_km/year)",
                               "% of heavy vehicles", "POLLUTANT CONTRIBUTION OF HEAVY VEHICLES"};
            for (const char* n : f)
                td.CreateField(n, dbDouble, 8);
            td.Append();
            CDaoRecordset rs(&db);
            rs.Open(&td);
            for (const char* g : {"Anderswo", "Netz O'Hara"}) {
                if (mangel.ohneGebiet && std::string(mangel.ohneGebiet) == "CONSTANTS" && std::string(g) != "Anderswo")
                    continue;
                rs.AddNew();
                rs.SetFieldValue("Area-Catchment", g);
                double w = std::string(g) == "Anderswo" ? 1.0 : 2.0;
                for (int i = 0; i < 5; ++i)
                    rs.SetFieldValue(f[i], COleVariant(w * (i + 1)));
                if (Leer(mangel, "CONSTANTS") && mangel.leerFremd == (std::string(g) == "Anderswo"))
                    rs.SetFieldValueNull(mangel.leerFeld);
                rs.Update();
            }
        }
        const Quelle quellen[] = {
            {"WET DEPOSITION", "g/m2", 1.5, 2.0, 3.0}, {"TYRES", "ug/m2", 5.0, 6.0, 7.0},
            {"ROAD MATERIAL", "mg/m2", 10, 20, 30},    {"EXHAUSTS", "ppm", 1, 1, 1},
            {"BRAKE WEAR", "ug/km", 2, 2, 2},          {"DRY DEPOSITION", "ug/m2", 3, 3, 3},
            {"ZINC SURFACES", "ug/m2", 4, 4, 4},       {"COPPER SURFACES", "ug/m2", 5, 5, 5},
            {"OIL DISCHARGE", "ug/m2", 6, 6, 6},       {"CATALYST", "ug/m2", 7, 7, 7},
        };
        for (const Quelle& q : quellen) {
            if (mangel.ohneTabelle && std::string(q.tabelle) == mangel.ohneTabelle)
                continue;
            CDaoTableDef td(&db);
            td.Create(q.tabelle);
            td.CreateField("Area-Catchment", dbText, 30);
            td.CreateField("Units", dbText, 20);
            for (const char* n : {"CSB", "CU", "ZN"})
                td.CreateField(n, dbDouble, 8);
            td.Append();
            CDaoRecordset rs(&db);
            rs.Open(&td);
            if (Leer(mangel, q.tabelle) && mangel.leerFremd) {
                rs.AddNew();
                rs.Update();
            }
            rs.AddNew();
            const bool ohne = mangel.ohneGebiet && std::string(q.tabelle) == mangel.ohneGebiet;
            rs.SetFieldValue("Area-Catchment", ohne ? "Anderswo" : "Netz O'Hara");
            rs.SetFieldValue("Units", std::string(q.tabelle) == "CATALYST" && mangel.unbekannteEinheit
                                          ? mangel.unbekannteEinheit
                                          : q.einheit);
            rs.SetFieldValue("CSB", COleVariant(q.csb));
            rs.SetFieldValue("CU", COleVariant(q.cu));
            rs.SetFieldValue("ZN", COleVariant(q.zn));
            if (Leer(mangel, q.tabelle) && !mangel.leerFremd)
                rs.SetFieldValueNull(mangel.leerFeld);
            rs.Update();
        }
        db.Close();
    }
    static bool Leer(const Mangel& m, const char* tabelle)
    {
        return m.leerTabelle && std::string(m.leerTabelle) == tabelle;
    }

    // The model's pollutant definition, which looks for the catchment "Netz O'Hara".
    static CStoffG* Definition(CTarveloObjekt& model)
    {
        auto* stoffe = new CStoffG(&model, UxString("Stoffe"));
        model.pStoffG = stoffe;
        model.cSewsysGebiet = "Netz O'Hara";
        return stoffe;
    }
    // The model reads the database, opened read-only.
    static int Lese(CTarveloObjekt& model, const std::string& pfad)
    {
        CDaoDatabase db;
        db.Open(pfad.c_str(), 0, 1);
        const int ok = model.LeseSewsys(&db);
        db.Close();
        return ok;
    }

    platform::ScopedFakeUi ui;
};

TEST_F(QualitySewsys, ReadsSubstancesSetsAndConstantsWithoutTouchingTheInput)
{
    iCallingProgramm_g = 6;
    std::string pfad = Datei("sewsys.sqlite");
    Erzeuge(pfad);
    std::string vorher = Lies(pfad);

    CTarveloObjekt model(nullptr, "Neu", 0.0);
    CStoffG* stoffe = Definition(model);
    EXPECT_EQ(Lese(model, pfad), 1);
    EXPECT_EQ(Lies(pfad), vorher) << "the input database stays byte for byte";

    ASSERT_EQ(stoffe->getAnzahlStoffe(), 3);
    EXPECT_EQ(stoffe->getNameKonz(0).str(), "CSB");
    EXPECT_EQ(stoffe->getNameKonz(1).str(), "CU");
    EXPECT_EQ(stoffe->getNameKonz(2).str(), "ZN");

    CStoffSewsysParameterSet* nass = stoffe->GetSewsysSet(0);
    EXPECT_EQ(nass->cEinheit.str(), "mg/m2") << "g/m2 is shown as mg/m2";
    EXPECT_DOUBLE_EQ(nass->fWert[0], 1.5) << "g/m2 values are stored unchanged";
    EXPECT_DOUBLE_EQ(nass->fWert[2], 3.0);
    CStoffSewsysParameterSet* reifen = stoffe->GetSewsysSet(1);
    EXPECT_DOUBLE_EQ(reifen->fWert[0], 5e-6);
    EXPECT_DOUBLE_EQ(stoffe->GetSewsysSet(2)->fWert[1], 0.02) << "mg/m2 by 0.001";
    EXPECT_DOUBLE_EQ(stoffe->fReifenmaterial, 2.0) << "constants of the model's catchment";
    EXPECT_DOUBLE_EQ(stoffe->fBeitragSchwerverkehr, 10.0);

    // The derived factors take share and contribution as percentages.
    stoffe->fReifenmaterial = 10.0;
    stoffe->fFahrleistung = 1000.0;
    stoffe->fAnteilSchwerverkehr = 10.0;
    stoffe->fBeitragSchwerverkehr = 33.0;
    stoffe->BerechneSewsysParameter();
    EXPECT_NEAR(stoffe->fLKWReifen, 10.0 * 0.33 * 1000.0 / 1000.0 / 0.1, 1e-9);
    EXPECT_NEAR(stoffe->fPKWReifen, 0.67 * 10.0 * 1000.0 / 1000.0 / 0.9, 1e-9);
    stoffe->fFahrleistung = 0.0;
    stoffe->BerechneSewsysParameter();
    EXPECT_EQ(stoffe->fLKWReifen, 0.0) << "no division by zero";
}

TEST_F(QualitySewsys, UnknownUnitOrCatchmentIsRefused)
{
    iCallingProgramm_g = 6;
    std::string pfad = Datei("sewsys.sqlite");
    Erzeuge(pfad, "kg/ha");
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    CStoffG* stoffe = Definition(model);
    CStoffSewsysParameterSet* kat = stoffe->GetSewsysSet(9);
    kat->fWert[0] = 42.0;
    CDaoDatabase db;
    db.Open(pfad.c_str(), 0, 1);
    ui.QueueMessageBoxAnswer(IDOK, "unbekannte Einheit \"kg/ha\"");
    EXPECT_EQ(model.LeseSewsys(&db), 0);
    EXPECT_EQ(kat->fWert[0], 42.0) << "the set keeps its values";

    model.cSewsysGebiet = "Nirgendwo";
    ui.QueueMessageBoxAnswer(IDOK, "ist leer");
    EXPECT_EQ(stoffe->GetSewsysSet(1)->LeseSewsys(&db), 0);
}

// The count a taken database gives is the definition's, the model's and the library's.
TEST_F(QualitySewsys, ATakenDatabaseSetsTheCountOfTheDefinitionTheModelAndTheLibrary)
{
    iCallingProgramm_g = 6;
    std::string pfad = Datei("sewsys.sqlite");
    Erzeuge(pfad);
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    CStoffG* stoffe = Definition(model);
    CStoffG::SetzeAnzahlStoffe(&model, 0);
    CDaoDatabase db;
    db.Open(pfad.c_str(), 0, 1);
    ASSERT_EQ(model.LeseSewsys(&db), 1);
    EXPECT_EQ(stoffe->getAnzahlStoffe(), 3);
    EXPECT_EQ(model.iAnzStoffe, 3);
    EXPECT_EQ(iAnzahlStoffe_g, 3);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
}

// A database that lacks any part is not taken: one message names the file and every part
// that was missing, and the definition, its sets, the model and the library-wide count stay
// as they were.
TEST_F(QualitySewsys, ADatabaseThatLacksAPartIsRefusedWholeWithOneMessage)
{
    iCallingProgramm_g = 6;
    struct Fall {
        const char* was;
        Mangel mangel;
        const char* gemeldet;
    };
    const Fall faelle[] = {
        {"catchment missing in one source table", {nullptr, "BRAKE WEAR"},
         "Tabellen ohne Datensatz f\xFCr das Gebiet \"Netz O'Hara\": \"BRAKE WEAR\"."},
        {"catchment missing in the constants", {nullptr, "CONSTANTS"}, "Gebiet \"Netz O'Hara\": \"CONSTANTS\"."},
        {"source table missing", {nullptr, nullptr, "ROAD MATERIAL"},
         "Die Tabelle \"ROAD MATERIAL\" kann nicht ge\xF6" "ffnet werden."},
        {"unknown unit", {"kg/ha"}, "Die Tabelle \"CATALYST\" hat die unbekannte Einheit \"kg/ha\"."},
        {"more substances than slots", {nullptr, nullptr, nullptr, true}, "nennt mehr als 24 Stoffe"},
        // A field without a value is not taken as 0: the table, its record and the field.
        {"no value for a pollutant", {.leerTabelle = "TYRES", .leerFeld = "CU"},
         "Die Tabelle \"TYRES\" hat in Zeile 1 keinen Wert im Feld \"CU\"."},
        {"no value for the unit", {.leerTabelle = "EXHAUSTS", .leerFeld = "Units"},
         "Die Tabelle \"EXHAUSTS\" hat in Zeile 1 keinen Wert im Feld \"Units\"."},
        {"no value for a constant", {.leerTabelle = "CONSTANTS", .leerFeld = "ROAD KM (vehicle_km/year)"},
         "Die Tabelle \"CONSTANTS\" hat in Zeile 2 keinen Wert im Feld \"ROAD KM (vehicle_km/year)\"."},
        {"no name of a substance", {.leerTabelle = "SUBSTANCES", .leerFeld = "SUBSTANCES"},
         "Die Tabelle \"SUBSTANCES\" hat in Zeile 3 keinen Wert im Feld \"SUBSTANCES\"."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string pfad = Datei("lueckenhaft.sqlite");
        std::filesystem::remove(pfad);
        Erzeuge(pfad, f.mangel);
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        CStoffG* stoffe = Definition(model);
        stoffe->setNameKonz(0, UxString("PO4"));
        stoffe->SetAnzahlStoffe(1);
        for (int i = 0; i < CStoffG::kAnzahlSewsysSets; ++i)
            stoffe->GetSewsysSet(i)->fWert[0] = 40.0 + i;
        stoffe->fReifenmaterial = 7.0;
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDOK, f.gemeldet);
        EXPECT_EQ(Lese(model, pfad), 0);
        const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
        ASSERT_EQ(boxen.size(), 1u);
        const std::string text = boxen[0].text.str();
        EXPECT_NE(text.find("lueckenhaft.sqlite"), std::string::npos) << text;
        EXPECT_NE(text.find(f.gemeldet), std::string::npos) << text;
        EXPECT_EQ(stoffe->getAnzahlStoffe(), 1);
        EXPECT_EQ(model.iAnzStoffe, 1);
        EXPECT_EQ(iAnzahlStoffe_g, 1);
        EXPECT_EQ(stoffe->getNameKonz(0).str(), "PO4");
        EXPECT_TRUE(stoffe->getNameKonz(1).IsEmpty());
        for (int i = 0; i < CStoffG::kAnzahlSewsysSets; ++i) {
            EXPECT_EQ(stoffe->GetSewsysSet(i)->fWert[0], 40.0 + i) << "set " << i;
            EXPECT_TRUE(stoffe->GetSewsysSet(i)->cEinheit.IsEmpty()) << "set " << i;
        }
        EXPECT_EQ(stoffe->fReifenmaterial, 7.0);
    }
}

// A set read from its table alone is refused at a field without a value and keeps its own.
TEST_F(QualitySewsys, ASetReadAloneKeepsItsValuesAtAFieldWithoutAValue)
{
    iCallingProgramm_g = 6;
    const std::string pfad = Datei("satz.sqlite");
    Mangel m;
    m.leerTabelle = "TYRES";
    m.leerFeld = "ZN";
    Erzeuge(pfad, m);
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    CStoffG* stoffe = Definition(model);
    for (int i = 0; i < 3; ++i)
        stoffe->setNameKonz(i, UxString(i == 0 ? "CSB" : i == 1 ? "CU" : "ZN"));
    stoffe->SetAnzahlStoffe(3);
    CStoffSewsysParameterSet* reifen = stoffe->GetSewsysSet(1);
    reifen->cTabelle = "TYRES";
    reifen->fWert[0] = 42.0;
    CDaoDatabase db;
    db.Open(pfad.c_str(), 0, 1);
    ui.QueueMessageBoxAnswer(IDOK, "Die Tabelle \"TYRES\" hat in Zeile 1 keinen Wert im Feld \"ZN\".");
    EXPECT_EQ(reifen->LeseSewsys(&db), 0);
    EXPECT_EQ(reifen->fWert[0], 42.0);
    EXPECT_TRUE(reifen->cEinheit.IsEmpty());
}

// Fields without a value outside the catchment's records are none of the model's business.
TEST_F(QualitySewsys, FieldsWithoutAValueInOtherRecordsDoNotMatter)
{
    iCallingProgramm_g = 6;
    const struct {
        const char* tabelle;
        const char* feld;
    } faelle[] = {{"CONSTANTS", "ROAD KM (vehicle_km/year)"}, {"TYRES", "CU"}, {"EXHAUSTS", "Units"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        const std::string pfad = Datei("fremd.sqlite");
        std::filesystem::remove(pfad);
        Mangel m;
        m.leerTabelle = f.tabelle;
        m.leerFeld = f.feld;
        m.leerFremd = true;
        Erzeuge(pfad, m);
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        CStoffG* stoffe = Definition(model);
        ASSERT_EQ(Lese(model, pfad), 1);
        EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
        EXPECT_EQ(stoffe->getAnzahlStoffe(), 3);
        EXPECT_DOUBLE_EQ(stoffe->fFahrleistung, 6.0);
        EXPECT_DOUBLE_EQ(stoffe->GetSewsysSet(1)->fWert[1], 6e-6);
        EXPECT_DOUBLE_EQ(stoffe->GetSewsysSet(3)->fWert[0], 1e-6);
    }
}

TEST_F(QualitySewsys, ResultFileHasHeaderAndThirteenSetsAndAsksBeforeReplacing)
{
    iCallingProgramm_g = 6;
    std::string pfad = Datei("sewsys.sqlite");
    Erzeuge(pfad);
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    CTarveloObjekt::bSewsys = 1; // the model's set-up clears the module switches
    CStoffG* stoffe = Definition(model);
    model.cDatei = UxFilename(Datei("net.qxd").c_str());
    CDaoDatabase db;
    db.Open(pfad.c_str(), 0, 1);
    ASSERT_EQ(model.LeseSewsys(&db), 1);
    stoffe->InitSimulation();
    stoffe->SimEnde();

    std::string text = Lies(Datei("net_SEWSYS.csv"));
    std::vector<std::string> zeilen;
    std::stringstream s(text);
    for (std::string z; std::getline(s, z);)
        zeilen.push_back(z);
    ASSERT_EQ(zeilen.size(), 14u);
    EXPECT_EQ(zeilen[0].rfind("\"Stoffparameter\";\"Einheit\";\"CSB\";\"CU\";\"ZN\";", 0), 0u) << zeilen[0];
    EXPECT_NE(zeilen[1].find("[kg]"), std::string::npos);

    // An existing result file is replaced only when the user agrees.
    Schreibe(Datei("net_SEWSYS.csv"), "alt");
    ui.QueueMessageBoxAnswer(IDNO, "net_SEWSYS.csv");
    stoffe->SimEnde();
    EXPECT_EQ(Lies(Datei("net_SEWSYS.csv")), "alt");
}

} // namespace
