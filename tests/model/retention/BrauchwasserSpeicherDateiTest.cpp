// The cistern's records: the fixed-column line, the archive by version and the CSV line.
#include "../infiltration/BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/flow/Entnahme.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include <memory>
#include "platform/File.h"
#include "platform/MoData.h"
#include "platform/MapControl.h"

namespace {

// Both archive helpers go through the global fVersionsNummerDatei_g, because Serialize takes no
// version argument. Each sets it just before calling Serialize, so a test can store and load with
// the same layout.
class RetentionZisterneDatei : public BeckenTest {
protected:
    void SetUp() override
    {
        BeckenTest::SetUp();
        // The count is a static member and outlives a single test, so it goes back to zero here,
        // once the base set-up has run.
        CBecken::iAnzStoffeDatei = 0;
    }
    std::vector<BYTE> Archiviere(CObject& o, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            o.Serialize(ar);
            // Closing flushes the archive's buffer into the memory file. Detach must come after
            // it, or the returned bytes could lack the tail.
            ar.Close();
        }
        return datei.Detach();
    }
    void LiesArchiv(CObject& o, const std::vector<BYTE>& bytes, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile datei(bytes);
        CArchive ar(&datei, CArchive::load);
        o.Serialize(ar);
        // The read position must end on the last byte. A field stored under one version gate but
        // skipped on loading would fail here even if the compared members happened to agree.
        EXPECT_EQ(datei.GetPosition(), bytes.size()) << "version " << v;
    }
};

} // namespace

TEST_F(RetentionZisterneDatei, FixedColumnLineNamesAndKeepsTheDailyDemand)
{
    const std::string datei = (dir / "sys.dat").string();
    {
        // Binary mode keeps the written \r\n as it is; text mode on Windows would turn it into
        // \r\r\n.
        std::ofstream out(datei, std::ios::binary);
        // The three lines share one layout: the name starts at column 0, the volume at column 11,
        // and the last 8 characters hold the demand. The second line leaves those 8 blank, the
        // third puts a letter into the number.
        out << "HAUS 1     000012.500   432.0\r\n";
        out << "LEER       000003.000        \r\n";
        out << "KAPUTT     000001.000   4x2.0\r\n";
    }
    UxFortranInput in(datei.c_str());
    // The constructor takes the next line from the shared input, so a, b and c get the lines in
    // the order written above. Moving one of them changes what the others read.
    CBrauchwasserSpeicher a(&model, in);
    EXPECT_EQ(std::string(a.getName().c_str()), "HAUS 1_BWSP");
    EXPECT_EQ(std::string(a.strNameEntnahme.c_str()), "HAUS 1_BWSP_ENT");
    EXPECT_DOUBLE_EQ(a.getVolumen(), 12.5);
    EXPECT_DOUBLE_EQ(a.fTiefe, 1.0);
    ASSERT_NE(a.GetEntnahme(), nullptr);
    EXPECT_EQ(std::string(a.GetEntnahme()->getName().c_str()), "HAUS 1_BWSP_ENT");
    EXPECT_DOUBLE_EQ(a.GetEntnahme()->fEntnahmeHaushalt, 432.0) << "the line's demand is kept";
    // The cistern holds its withdrawal record itself; a search of the model's list by the record's
    // name finds nothing.
    EXPECT_EQ(model.EntnahmeListe->find("HAUS 1_BWSP_ENT"), nullptr);

    // A blank demand: no record, which the data check reports.
    CBrauchwasserSpeicher b(&model, in);
    EXPECT_EQ(b.GetEntnahme(), nullptr);
    // Curves and both targets are supplied first, so that the missing withdrawal record is the
    // fault the check comes to.
    b.KennlinienAufbauen();
    b.setZiel(&a);
    b.setZielQueb(&a);
    try {
        b.CheckData(3);
        FAIL() << "a cistern without a withdrawal record must fail its check";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_MODELL);
        EXPECT_NE(std::string(f.getText().c_str()).find("Entnahmeobjekt"), std::string::npos);
    }

    try {
        // The error comes out of the constructor itself, so no half-read cistern is left behind.
        // The demand 4x2.0 is a read error, unlike a blank one, which is accepted until the data
        // check.
        CBrauchwasserSpeicher c(&model, in);
        FAIL() << "a broken fixed-column line must be refused";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_LESEN);
        EXPECT_NE(std::string(f.getText().c_str()).find("Lesefehler in der Tarvelo-System-Datei"), std::string::npos);
    }
}

TEST_F(RetentionZisterneDatei, ASwaleFilesCisternLineGivesItsNameAndVolume)
{
    const std::string datei = (dir / "mulde.dat").string();
    {
        std::ofstream out(datei, std::ios::binary);
        out << "DACH 2     000008.000   150.0\r\n";
    }
    UxFortranInput in(datei.c_str());
    CBrauchwasserSpeicher zisterne(&model, in);
    EXPECT_EQ(std::string(zisterne.getName().c_str()), "DACH 2_BWSP");
    EXPECT_DOUBLE_EQ(zisterne.getVolumen(), 8.0);
}

TEST_F(RetentionZisterneDatei, ArchiveGatesByVersion)
{
    // The values set below differ from what a fresh cistern holds, for instance 5555 against 4000
    // and 22 against 10. A field that the version gate leaves out therefore shows up as the
    // default in the loaded object.
    CBrauchwasserSpeicher a(&model, UxString("Z"));
    a.bGang = 1;
    a.strNameGang = "H";
    a.fInvZist = 5555.0;
    a.iForm = ZISTERNE_KUBISCH;
    a.fDurchmesser = 1.7;
    a.fOptParTWE = 22.0;
    a.bTrace = 1;
    a.iReserve = 9;
    // The withdrawal record reads older layouts than it writes; leave it out here.
    delete a.pEntnahme;
    // The pointer is cleared after the delete so that nothing reaches the freed record through the
    // cistern again.
    a.pEntnahme = nullptr;
    struct Fall {
        double v;
        bool gang, kosten, form, opt, trace, reserve;
    };
    // A flag that turns true marks the first listed version that stores the field, and it stays
    // true in the later rows. For 3.745 the pattern comes back but the cost stays 4000; at 3.746
    // it is 5555.
    const Fall faelle[] = {
        {3.401, false, false, false, false, false, false}, {3.402, true, false, false, false, false, false},
        {3.745, true, false, false, false, false, false},  {3.746, true, true, false, false, false, false},
        {3.747, true, true, true, false, false, false},    {3.748, true, true, true, true, false, false},
        {3.754, true, true, true, true, true, false},      {3.757, true, true, true, true, true, true},
    };
    for (const Fall& f : faelle) {
        const auto bytes = Archiviere(a, f.v);
        CBrauchwasserSpeicher b;
        // Starting from 0 shows that ZISTERNE_KUBISCH can have come from the archive alone; for
        // layouts without the shape the 0 must remain untouched.
        b.iForm = 0;
        LiesArchiv(b, bytes, f.v);
        EXPECT_EQ(b.bGang, f.gang ? 1 : 0) << f.v;
        EXPECT_DOUBLE_EQ(b.fInvZist, f.kosten ? 5555.0 : 4000.0) << f.v;
        EXPECT_EQ(b.iForm, f.form ? ZISTERNE_KUBISCH : 0) << f.v;
        EXPECT_DOUBLE_EQ(b.fOptParTWE, f.opt ? 22.0 : 10.0) << f.v;
        EXPECT_EQ(b.bTrace, f.trace ? 1 : 0) << f.v;
        EXPECT_EQ(b.iReserve, f.reserve ? 9 : 0) << f.v;
        EXPECT_EQ(b.GetEntnahme(), nullptr);
    }
}

TEST_F(RetentionZisterneDatei, ArchiveCarriesTheBalanceAfterARun)
{
    CBrauchwasserSpeicher a(&model, UxString("Z"));
    // The peak is written into the overflow event in progress, and AddUeberlaufEreignis then puts
    // that event into the list which the archive has to carry.
    a.GetBilanz()->GetAktUeberlauf()->fMaxQueb = 0.5;
    a.GetBilanz()->AddUeberlaufEreignis();
    a.bErgebnis = 1;
    const auto bytes = Archiviere(a, 3.761);
    CBrauchwasserSpeicher b;
    // The result flag is set on the reading side too, before loading, so both objects enter
    // Serialize in the same state.
    b.bErgebnis = 1;
    LiesArchiv(b, bytes, 3.761);
    ASSERT_NE(b.GetBilanz(), nullptr);
    // An assertion that stops the test is needed here, because the next line takes the head of the
    // list and must not do so on an empty one.
    ASSERT_EQ(b.GetBilanz()->GetUeberlaufListe()->GetCount(), 1);
    EXPECT_DOUBLE_EQ(static_cast<CUeberlaufEreignis*>(b.GetBilanz()->GetUeberlaufListe()->GetHead())->fMaxQueb, 0.5);
}

TEST_F(RetentionZisterneDatei, CsvLineRoundTripAndACutLineKeepsARecord)
{
    const std::string datei = (dir / "z.csv").string();
    CBrauchwasserSpeicher a(&model, UxString("Z1"));
    a.fHDauer = 0.25;
    a.fNJahr = 812.0;
    a.fPsiM = 0.9;
    a.bGang = 1;
    a.strNameGang = "HG";
    a.GetEntnahme()->fPersonen = 3.0;
    {
        // The block ends the output object's life, so the file is complete before Lies opens it
        // below.
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        // This switch is static and belongs to the class. Set to 1 it puts the REM line ahead of
        // the data, which is why two lines are expected.
        CBrauchwasserSpeicher::bAusgabeKopf = 1;
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(zeilen[0].rfind("\"REM_ZISTERNE\";", 0), 0u);
    EXPECT_EQ(zeilen[1].rfind("\"ZISTERNE\";\"Z1\";", 0), 0u);
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    in.nextline();
    // The first call reaches the header line, the second the cistern's own line.
    in.nextline();
    UxString kennung;
    in >> kennung;
    // The keyword was taken off the line just before, since the constructor expects to begin at
    // the name. The file version is passed as an argument here and not through the global.
    CBrauchwasserSpeicher b(&model, in, 0, 3.761);
    EXPECT_EQ(std::string(b.getName().c_str()), "Z1");
    EXPECT_DOUBLE_EQ(b.fHDauer, 0.25);
    EXPECT_DOUBLE_EQ(b.fNJahr, 812.0);
    EXPECT_DOUBLE_EQ(b.fPsiM, 0.9);
    EXPECT_EQ(b.bGang, 1);
    EXPECT_EQ(std::string(b.strNameGang.c_str()), "HG");
    ASSERT_NE(b.GetEntnahme(), nullptr);
    EXPECT_EQ(std::string(b.GetEntnahme()->getName().c_str()), "Entnahme_Z1");
    EXPECT_DOUBLE_EQ(b.GetEntnahme()->fPersonen, 3.0);

    // A line cut inside the cistern's fields: shown, and the cistern still has a record.
    {
        std::ofstream out(datei, std::ios::binary);
        // 0.25 is fHDauer, so the line now ends just before that field. If the text were not
        // found, the whole line would be kept, no error would appear and the pending-answer check
        // below would fail.
        out << zeilen[1].substr(0, zeilen[1].find(";0.25;")) << "\r\n";
    }
    UxCSVInput kurz(datei.c_str(), 0, 1, ' ', ';', '.');
    kurz.nextline();
    kurz >> kennung;
    // The answer has to be queued before the constructor runs, because the message box opens
    // inside it. An empty queue afterwards proves that the box was shown.
    ui.QueueMessageBoxAnswer(IDOK);
    CBrauchwasserSpeicher c(&model, kurz, 0, 3.761);
    EXPECT_EQ(std::string(c.getName().c_str()), "Z1");
    ASSERT_NE(c.GetEntnahme(), nullptr);
    EXPECT_EQ(ui.PendingAnswers(), 0) << "the read error was shown";
}

TEST_F(RetentionZisterneDatei, DatabaseRecordByHost)
{
    // Host 6: the flow element's record only; reading it back keeps the cistern's fields.
    CDBFeldListe haupt(2815, 47);
    CBrauchwasserSpeicher::ErzeugeDBFelder(&haupt);
    CDBFeldListe abfluss(2815, 47);
    CAbfluss::ErzeugeDBFelder(&abfluss);
    EXPECT_EQ(haupt.GetCount(), abfluss.GetCount());
    CBrauchwasserSpeicher a(&model, UxString("A"));
    a.fNJahr = 700.0;
    a.fInvZist = 3210.0;
    // The qualified call bypasses the cistern's own version and gives the flow element's end
    // position to compare with. Equal values mean the cistern added no field of its own.
    EXPECT_EQ(a.SchreibeDBFelder(&haupt, 0), a.CAbfluss::SchreibeDBFelder(&abfluss, 0));
    CBrauchwasserSpeicher b(&model, UxString("B"));
    b.fNJahr = 650.0;
    b.LeseDBFelder(&haupt, 0);
    // The 650 set on b survives although a held 700, and the cost stays at its default although a
    // held 3210.
    EXPECT_DOUBLE_EQ(b.fNJahr, 650.0);
    EXPECT_DOUBLE_EQ(b.fInvZist, 4000.0);

    // Elsewhere the cistern, its costs and its basin; the type word gives the shape.
    iCallingProgramm_g = 4;
    CDBFeldListe sim(2815, 47);
    CBrauchwasserSpeicher::ErzeugeDBFelder(&sim);
    EXPECT_GT(sim.GetCount(), abfluss.GetCount());
    // Writer and reader start with different shapes, so the 0 found in c at the end must come from
    // the record.
    a.iForm = 0;
    a.fDurchmesser = 1.8;
    a.fLaenge = 9.0;
    a.GetEntnahme()->fPersonen = 5.0;
    a.GetEntnahme()->fWbWC = 30.0;
    const int n = a.SchreibeDBFelder(&sim, 0);
    CBrauchwasserSpeicher c(&model, UxString("C"));
    c.iForm = ZISTERNE_KUBISCH;
    // Reading has to stop at the position where writing stopped; otherwise fields that follow in a
    // longer record would be shifted.
    EXPECT_EQ(c.LeseDBFelder(&sim, 0), n);
    EXPECT_EQ(std::string(c.getName().c_str()), "A");
    EXPECT_DOUBLE_EQ(c.fNJahr, 700.0);
    EXPECT_DOUBLE_EQ(c.fInvZist, 3210.0);
    EXPECT_EQ(c.iForm, 0);
    EXPECT_DOUBLE_EQ(c.fDurchmesser, 1.8);
    EXPECT_DOUBLE_EQ(c.GetEntnahme()->fPersonen, 5.0);
    EXPECT_DOUBLE_EQ(c.GetEntnahme()->fWbWC, 30.0);
}

TEST_F(RetentionZisterneDatei, MapLayerRecordHoldsTheName)
{
    CBrauchwasserSpeicher a(&model, UxString("Zisterne Hof"));
    CMoTableDesc desc;
    ASSERT_EQ(a.SchreibeShapeKopf(desc), 1);
    ASSERT_EQ(desc.GetFieldCount(), 1);
    EXPECT_EQ(std::string(desc.GetFieldName(0).c_str()), "Name");
    EXPECT_EQ(desc.GetFieldType(0), 8);
    // The name used here has 12 characters and fits the field length of 16 uncut.
    EXPECT_EQ(desc.GetFieldLength(0), 16);
    CMoDataConnection verbindung;
    verbindung.SetDatabase(dir.string().c_str());
    ASSERT_TRUE(verbindung.Connect());
    CMoMapLayer ebene;
    ebene.SetGeoDataset(verbindung.AddGeoDataset("zisternen", MoShapeTypePoint, desc));
    CMoRecordset rs = ebene.GetRecords();
    EXPECT_EQ(a.SchreibeShape(rs, 1), 1);
    EXPECT_EQ(std::string(rs.GetFields().Item("Name").GetValueAsString().c_str()), "Zisterne Hof");
}

TEST_F(RetentionZisterneDatei, DatabaseRecordShowsTheCisternsOwnEvents)
{
    // The basin balance of a cistern records nothing; its emptying and overflow events stand
    // in the basin part of the record.
    iCallingProgramm_g = 4;
    // Begin and end on the same date count as one full day, which gives the 1440 minutes in the
    // percentages below.
    model.cBeginn = UxDateTime(UxDate(1, 1, 2020));
    model.cEnde = UxDateTime(UxDate(1, 1, 2020));
    CDBFeldListe liste(2815, 47);
    CBrauchwasserSpeicher::ErzeugeDBFelder(&liste);
    CBrauchwasserSpeicher a(&model, UxString("A"));
    CBrauchwasserBilanz* bilanz = a.GetBilanz();
    ASSERT_NE(bilanz, nullptr);
    // The Inc calls count events, while the Add calls count time steps. Two emptyings with three
    // steps of 5 minutes give NEinstau 2 and 15 of 1440 minutes, about 1.04 percent.
    bilanz->IncAnzahlEntleerung();
    bilanz->IncAnzahlEntleerung();
    for (int i = 0; i < 3; ++i)
        bilanz->AddEntleerung();
    bilanz->IncAnzahlUeberlauf();
    for (int i = 0; i < 2; ++i)
        bilanz->AddUeberlauf();
    a.SchreibeDBFelder(&liste, 0);
    // Field positions run from 1 to GetCount, so 0 can stand for a name that is not in the list.
    auto ort = [&liste](const char* name) {
        for (int p = 1; p <= liste.GetCount(); ++p)
            if (liste.GetFeld(p)->sName == name)
                return p;
        return 0;
    };
    // Both start at -1, a value no count or share can have, so a lookup that writes nothing is
    // noticed.
    int anzahl = -1;
    double anteil = -1.0;
    liste.GetValue(UxString("NEinstau"), anzahl, ort("NEinstau"));
    EXPECT_EQ(anzahl, 2);
    liste.GetValue(UxString("EStauDauer"), anteil, ort("EStauDauer"));
    EXPECT_NEAR(anteil, 15.0 * 100.0 / 1440.0, 1e-9);
    liste.GetValue(UxString("NUeber"), anzahl, ort("NUeber"));
    EXPECT_EQ(anzahl, 1);
    liste.GetValue(UxString("UStauDauer"), anteil, ort("UStauDauer"));
    EXPECT_NEAR(anteil, 10.0 * 100.0 / 1440.0, 1e-9);
}
