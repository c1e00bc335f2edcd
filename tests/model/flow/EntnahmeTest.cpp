// The withdrawal record: demands, yearly demand, archive conversion, CSV and database records.
#include "FlowTestSupport.h"

#include "base/UxCSV.h"
#include "model/flow/Entnahme.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Ganglinie.h"

namespace {

// Exercises CEntnahme in two ways: how the daily household and garden demands lead to the yearly
// demand, and how the record survives archive, CSV and database storage. A test fills one record,
// runs BerechneEntnahme, Zuordnen or a writer on it, and compares fields, for storage mostly in a
// second record read back from the same data. The version number handed to a reader selects the
// layout it expects, so data and version have to fit together.
class FlowEntnahme : public FlowKnotenTest {};

TEST_F(FlowEntnahme, DemandsFromDefaultsAndEnteredValues)
{
    CTarveloObjekt model;
    CEntnahme e(&model, UxString("E"));
    EXPECT_TRUE(model.EntnahmeListe->Contains(&e));
    e.BerechneEntnahme();
    EXPECT_DOUBLE_EQ(e.fEntnahmeHaushalt, 128.0);
    EXPECT_DOUBLE_EQ(e.fEntnahmeGarten, 500.0);
    // The yearly demand is the daily sum times 0.365: (128 + 500) * 0.365 = 229.22.
    EXPECT_NEAR(e.fBedarfRW, 229.22, 1e-9);

    // Entered daily demands stay; only the yearly demand follows them.
    e.bAuto = 0;
    e.fEntnahmeHaushalt = 100.0;
    e.fEntnahmeGarten = 50.0;
    e.BerechneEntnahme();
    EXPECT_DOUBLE_EQ(e.fEntnahmeHaushalt, 100.0);
    EXPECT_DOUBLE_EQ(e.fEntnahmeGarten, 50.0);
    // With bAuto at 0 the entered values are the input: (100 + 50) * 0.365 = 54.75.
    EXPECT_NEAR(e.fBedarfRW, 54.75, 1e-9);

    // Without a model the same sum over the year.
    CEntnahme frei;
    frei.fEntnahmeZusatz = 12.0;
    frei.BerechneEntnahme();
    // The further demand is added to the household share, 128 + 12 = 140, and reaches the yearly
    // demand and getEntnahme through that share.
    EXPECT_DOUBLE_EQ(frei.fEntnahmeHaushalt, 140.0);
    EXPECT_NEAR(frei.fBedarfRW, (140.0 + 500.0) * 0.365, 1e-9);
    EXPECT_DOUBLE_EQ(frei.getEntnahme(), 640.0);
}

TEST_F(FlowEntnahme, GardenPatternResolvedByNameAndKeptWhenUnmatched)
{
    CTarveloObjekt model;
    auto* g = new CGanglinie(&model, UxString("Garten"), 0, 1);
    CEntnahme e(&model, UxString("E"));
    e.sNameGangGarten = "Garten";
    // The name is a plain field beside the pointer, so Zuordnen has to run after each change of it
    // before pGangGarten can be relied on.
    e.Zuordnen();
    EXPECT_EQ(e.pGangGarten, g);
    e.sNameGangGarten = "garten";
    e.Zuordnen();
    // The expectation holds whether the lookup ignores case or finds nothing and keeps the earlier
    // link.
    EXPECT_EQ(e.pGangGarten, g);
    // A pattern that gives no factor yet: the garden share is scaled by it.
    EXPECT_DOUBLE_EQ(e.getEntnahme(), e.fEntnahmeHaushalt + e.fEntnahmeGarten * g->getFaktorGang());
}

TEST_F(FlowEntnahme, ArchiveRoundTripAndVersionGates)
{
    CTarveloObjekt model;
    CEntnahme e(&model, UxString("E"));
    e.fEntnahmeHaushalt = 11.0;
    e.fEntnahmeGarten = 22.0;
    e.fWbWC = 3.0;
    e.fWbWaschm = 4.0;
    e.fWbGarten = 5.0;
    e.bAuto = 0;
    e.sNameGangGarten = "GL";
    e.bGangGarten = 1;
    e.fEntnahmeZusatz = 7.5;
    const auto bytes = Archiviere(e, 3.761);

    CEntnahme r;
    LiesArchiv(r, bytes, 3.761);
    EXPECT_EQ(r.getName(), "E");
    EXPECT_DOUBLE_EQ(r.fEntnahmeHaushalt, 11.0);
    EXPECT_DOUBLE_EQ(r.fEntnahmeGarten, 22.0);
    EXPECT_DOUBLE_EQ(r.fWbWC, 3.0);
    EXPECT_DOUBLE_EQ(r.fWbWaschm, 4.0);
    EXPECT_DOUBLE_EQ(r.fWbGarten, 5.0);
    EXPECT_EQ(r.bAuto, 0);
    EXPECT_EQ(r.sNameGangGarten, "GL");
    EXPECT_EQ(r.bGangGarten, 1);
    EXPECT_DOUBLE_EQ(r.fEntnahmeZusatz, 7.5);

    // A file of version 3.76 has no further demand: the record ends before it.
    std::vector<BYTE> ohne(bytes.begin(), bytes.end() - 8);
    CEntnahme alt;
    // The eight bytes cut off are the double fEntnahmeZusatz, the last value of the record. A
    // reader that asked for it at 3.76 would run past the end; fWbGarten still being 5 shows that
    // the fields before it stay aligned.
    LiesArchiv(alt, ohne, 3.76);
    EXPECT_DOUBLE_EQ(alt.fEntnahmeZusatz, 0.0);
    EXPECT_DOUBLE_EQ(alt.fWbGarten, 5.0);
}

TEST_F(FlowEntnahme, OldArchiveIsConverted)
{
    // One old record: the flags written to the archive and the three fWb values expected after
    // conversion. With bAuto at 1 each flag adds its own part to fWbWC, 21.92 for f1 and 38.36 for
    // f2, so both give 60.28. With bAuto at 0 the expected values are 21, 20 and 16.
    struct Fall {
        int autom, f1, f2;
        double wc, waschm, garten;
    };
    const Fall faelle[] = {
        {1, 1, 0, 21.92, 16.4, 0.164},
        {1, 0, 1, 38.36, 16.4, 0.164},
        {1, 1, 1, 21.92 + 38.36, 16.4, 0.164},
        {0, 1, 1, 21.0, 20.0, 16.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "bAuto " << f.autom << " f1 " << f.f1 << " f2 " << f.f2);
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            // The old record is written by hand, value by value. An archive carries no field
            // names, so order and type both count: an int in place of a double would shift
            // everything behind it.
            ar << 3.6 << CString("Alt") << CString("");
            ar << 100.0 << 650.0 << 0.7 << 365.0 << 0.0 << 3.0;
            ar << f.f1 << f.f2 << 0 << 0 << f.autom;
            // Close flushes the archive's buffer into the memory file, which has to happen before
            // the bytes are taken from it.
            ar.Close();
        }
        CEntnahme e;
        LiesArchiv(e, datei.Detach(), 3.6, 0);
        // The conversion splits the stored total of 100 into 60 for the garden and 40 for the
        // household, the same in all four cases.
        EXPECT_NEAR(e.fEntnahmeGarten, 60.0, 1e-9);
        EXPECT_NEAR(e.fEntnahmeHaushalt, 40.0, 1e-9);
        EXPECT_DOUBLE_EQ(e.fNJahr, 650.0);
        EXPECT_DOUBLE_EQ(e.fPersonen, 3.0);
        EXPECT_EQ(e.bAuto, f.autom);
        EXPECT_DOUBLE_EQ(e.fWbWC, f.wc);
        EXPECT_DOUBLE_EQ(e.fWbWaschm, f.waschm);
        EXPECT_DOUBLE_EQ(e.fWbGarten, f.garten);
    }
}

TEST_F(FlowEntnahme, CsvKeepsTheWholeRecordAndReadsOriginalLines)
{
    CTarveloObjekt model;
    CEntnahme e(&model, UxString("E"));
    e.fEntnahmeHaushalt = 90.0;
    e.fEntnahmeGarten = 30.0;
    e.fWbWC = 1.5;
    e.fWbWaschm = 2.5;
    e.fWbGarten = 0.5;
    e.bAuto = 0;
    e.sNameGangGarten = "GL";
    e.fEntnahmeZusatz = 4.0;
    // The last file read was old: the line is still written in this program's layout.
    fVersionsNummerDatei_g = 3.6;
    const std::string datei = Datei("e.csv");
    {
        // The fields alone continue the line of the cistern that owns the withdrawal.
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        // SchreibeFelder writes neither a keyword nor a line end, so the caller ends the line
        // itself.
        e.SchreibeFelder(out, 0);
        out.nextline();
    }
    // The four zeros after the 4. are the reserved fields, and garden demand 30 comes only behind
    // them. The yearly demand is written as 0. because BerechneEntnahme has not run on this
    // record.
    EXPECT_EQ(Lies(datei), "E;;90.;600.;0.6;500.;0.;4.;0;0;0;0;30.;1.5;2.5;0.5;0;GL;0;4.;\r\n");
    {
        // A withdrawal of its own is a record of its own: keyword, fields, line end.
        const std::string eigen = Datei("eigen.csv");
        {
            UxCSVOutput out(eigen.c_str(), 0, 0, 0, 1, 0, '.');
            // With the heading switched off the file holds the record line alone, which lets the
            // whole text be compared.
            e.SetAusgabeKopf(0);
            e.SchreibeObjekt(out, 0);
        }
        EXPECT_EQ(Lies(eigen), "ENTNAHME;E;;90.;600.;0.6;500.;0.;4.;0;0;0;0;30.;1.5;2.5;0.5;0;GL;0;4.;\r\n");
        e.SetAusgabeKopf(1);
    }

    CTarveloObjekt anderes;
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        // The line has no keyword, so the constructor can start reading straight after nextline.
        // The record joins a second model, apart from the one that wrote it.
        CEntnahme r(&anderes, in, 0, 3.761);
        EXPECT_DOUBLE_EQ(r.fEntnahmeHaushalt, 90.0);
        EXPECT_DOUBLE_EQ(r.fEntnahmeGarten, 30.0);
        EXPECT_DOUBLE_EQ(r.fWbWC, 1.5);
        EXPECT_DOUBLE_EQ(r.fWbWaschm, 2.5);
        EXPECT_DOUBLE_EQ(r.fWbGarten, 0.5);
        EXPECT_EQ(r.bAuto, 0);
        EXPECT_EQ(r.sNameGangGarten, "GL");
        EXPECT_DOUBLE_EQ(r.fEntnahmeZusatz, 4.0);
    }
    // A line of the original program ends after the reserved fields; the rest keep their defaults.
    Schreibe(datei, "E;;90;700;0.5;400;12;3;0;0;0;0;\r\n");
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        CEntnahme r(&anderes, in, 0, 3.761);
        EXPECT_DOUBLE_EQ(r.fEntnahmeHaushalt, 90.0);
        EXPECT_DOUBLE_EQ(r.fNJahr, 700.0);
        EXPECT_DOUBLE_EQ(r.fAGarten, 400.0);
        EXPECT_DOUBLE_EQ(r.fBedarfRW, 12.0);
        EXPECT_DOUBLE_EQ(r.fPersonen, 3.0);
        EXPECT_DOUBLE_EQ(r.fEntnahmeGarten, 0.0);
        EXPECT_DOUBLE_EQ(r.fWbWC, 22.0);
        EXPECT_EQ(r.bAuto, 1);
    }
    // Asked before the old layout is read, so it covers the full line and the short one.
    EXPECT_TRUE(ui.Calls().empty()) << "an original line is no error";
    // The old layout: ten numbers.
    Schreibe(datei, "E;;1;2;3;4;5;6;7;8;9;10;\r\n");
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        // Version 3.7 changes the meaning of the positions: the second number is the garden demand
        // here, while at 3.761 it goes to fNJahr. The tenth and last number is fWbGarten.
        CEntnahme r(&anderes, in, 0, 3.7);
        EXPECT_DOUBLE_EQ(r.fEntnahmeGarten, 2.0);
        EXPECT_DOUBLE_EQ(r.fWbGarten, 10.0);
    }
}

TEST_F(FlowEntnahme, DatabaseRecordAndTables)
{
    CEntnahme e;
    ASSERT_NE(CEntnahme::pListenInfo, nullptr);
    ASSERT_NE(CEntnahme::pDBFeldListe, nullptr);
    EXPECT_EQ(CTarveloObjekt::GetListenInfo("CEntnahme"), CEntnahme::pListenInfo);
    e.fWbGarten = 2.25;
    e.sNameGangGarten = "GL";
    e.bAuto = 0;
    const auto felder = DBFelder<CEntnahme>();
    const int ende = e.SchreibeDBFelder(felder.get(), 0);
    // Writing starts at index 0 and returns the index behind the last field. Reading has to return
    // the same 16, or writer and reader disagree on the number of fields; a new database field
    // changes both.
    EXPECT_EQ(ende, 16);
    CEntnahme r;
    EXPECT_EQ(r.LeseDBFelder(felder.get(), 0), 16);
    EXPECT_DOUBLE_EQ(r.fWbGarten, 2.25);
    EXPECT_EQ(r.sNameGangGarten, "GL");
    EXPECT_EQ(r.bAuto, 0);
    EXPECT_EQ(r.GetTabellenText(0, 0), r.getName());
    EXPECT_EQ(r.GetTabellenText(0, 1), "Unbekannt");
}

} // namespace
