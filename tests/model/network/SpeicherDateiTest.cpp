// The storage tanks' records: CSV lines and headers, the system file through the container,
// database positions, the archive by version and the outside model's records.
#include "SpeicherTestSupport.h"

#include "base/UxCSV.h"
#include "model/flow/Nirvana.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ObjektListe.h"
#include "platform/File.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace speichertest;
using NetworkSpeicherDatei = SpeicherTest;

// Serialises an object into memory and hands back the raw bytes, so that tests can compare archive
// sizes or feed the bytes to LiesArchiv.
std::vector<BYTE> Archiviere(CObject& o, double v)
{
    // The version goes to Serialize through a global, not through the archive. It keeps this value
    // after the return, which is why LiesArchiv sets it again for itself.
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        // The archive has its own block and is closed before the bytes are detached, because a
        // CArchive buffers its output and bytes still in the buffer would be missing from the
        // result.
        CArchive ar(&datei, CArchive::store);
        o.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

// The counterpart of Archiviere. The version must be the one the bytes were written with, as it
// decides which fields are read; the position check then shows a field that one direction handles
// and the other does not.
void LiesArchiv(CObject& o, const std::vector<BYTE>& bytes, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei(bytes);
    CArchive ar(&datei, CArchive::load);
    o.Serialize(ar);
    EXPECT_EQ(datei.GetPosition(), bytes.size()) << "read whole at version " << v;
}

// Opens a file of one record and reads its keyword.
struct Satz {
    UxCSVInput in;
    UxString wort;
    // Moves to the first line and takes its keyword, which leaves the stream at the first field
    // behind it. The reading constructors of the tanks expect it there.
    explicit Satz(const std::filesystem::path& p) : in(p.c_str(), 0, 0, 0, ';', '.')
    {
        in.nextline();
        in >> wort;
    }
};

TEST_F(NetworkSpeicherDatei, CsvRecordKeepsTheEightTankFields)
{
    CFBH a(&model, UxString("F1"));
    // The values all differ from one another, so two fields swapped between writing and reading
    // would show up below.
    a.fUebLaenge = 6.5;
    a.fUebBeiwert = 0.61;
    a.fKonst = 0.0375;
    a.iDrosTyp = 3;
    a.fSpende = 0.0125;
    a.fNennwert = 0.0;
    a.fDrosselBeiwert = 0.77;
    a.fXQs = 3.25;
    a.fUeberlaufhoehe = 1.75;
    const auto p = dir / "fbh.csv";
    {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', '.');
        // The header flag is static and shared by all tanks of the class. Left at 1 it would put a
        // REM_FBH line in front of the record, and the file would have two lines instead of one.
        CFBH::bAusgabeKopf = 0;
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(p));
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].rfind("FBH;F1;", 0), 0u);

    // The record is read into a second model, so the values checked can only have come from the
    // line and not from tank a.
    CTarveloObjekt m2;
    Satz s(p);
    EXPECT_EQ(s.wort, "FBH");
    CFBH b(&m2, s.in, 0, m2.fVersion);
    EXPECT_DOUBLE_EQ(b.fUebLaenge, 6.5);
    EXPECT_DOUBLE_EQ(b.fUebBeiwert, 0.61);
    EXPECT_DOUBLE_EQ(b.fKonst, 0.0375);
    EXPECT_EQ(b.iDrosTyp, 3);
    EXPECT_DOUBLE_EQ(b.fSpende, 0.0125);
    EXPECT_DOUBLE_EQ(b.fNennwert, 0.0);
    EXPECT_DOUBLE_EQ(b.fDrosselBeiwert, 0.77);
    EXPECT_DOUBLE_EQ(b.fXQs, 3.25);
    EXPECT_DOUBLE_EQ(b.fUeberlaufhoehe, 1.75);
}

TEST_F(NetworkSpeicherDatei, EachClassWritesOneHeaderAgainForEveryFile)
{
    CFBH a(&model, UxString("A")), b(&model, UxString("B"));
    CFBN c(&model, UxString("C"));
    CDBH d(&model, UxString("D"));
    // The second pass repeats everything with the same objects and file name. Writing uses the
    // header request up, so without a new SetAusgabeKopf(1) the second file would lack its
    // headers.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        SCOPED_TRACE(durchgang);
        const auto p = dir / "kopf.csv";
        {
            UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', '.');
            for (CObjekt* o : {static_cast<CObjekt*>(&a), static_cast<CObjekt*>(&b), static_cast<CObjekt*>(&c),
                               static_cast<CObjekt*>(&d)})
                o->SetAusgabeKopf(1);
            a.SchreibeObjekt(out, 0);
            b.SchreibeObjekt(out, 0);
            c.SchreibeObjekt(out, 0);
            d.SchreibeObjekt(out, 0);
        }
        const auto z = Zeilen(Lies(p));
        ASSERT_EQ(z.size(), 7u);
        EXPECT_EQ(z[0].rfind("REM_FBH;", 0), 0u);
        EXPECT_EQ(z[1].rfind("FBH;A;", 0), 0u);
        EXPECT_EQ(z[2].rfind("FBH;B;", 0), 0u);
        EXPECT_EQ(z[3].rfind("REM_FBN;", 0), 0u);
        EXPECT_EQ(z[5].rfind("REM_DBH;", 0), 0u);
        // The through-flow record has the storage tank's fields, then its own eleven.
        auto felder = [](const std::string& zeile) { return std::count(zeile.begin(), zeile.end(), ';'); };
        EXPECT_EQ(felder(z[6]) - felder(z[1]), 11);
    }
}

TEST_F(NetworkSpeicherDatei, SystemFileCarriesEveryTankAndAShortLineLeavesNone)
{
    {
        // The tanks are only constructed with the model and never added by hand; the constructor
        // enters them, which is how the model's SchreibeObjekt finds them further down.
        CFBH f(&model, UxString("F1"));
        f.fKonst = 0.04;
        CFBN fn(&model, UxString("F2"));
        CDBH d(&model, UxString("D1"));
        d.setNameZielKlaer(UxString("Strom"));
        d.fKlaerHoehe = 1.3;
        d.fKlaerLaenge = 3.5;
        CDBN dn(&model, UxString("D2"));
        CRegenKlaerBecken r(&model, UxString("R1"));
        r.qDrossel = 0.02;
        r.fLaenge = 17.0;
        const auto p = dir / "modell.csv";
        {
            UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', '.');
            model.SchreibeObjekt(out);
        }
        CTarveloObjekt m2(nullptr, "Neu", 0.0);
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', '.');
        m2.LeseObjekt(in, m2.fVersion);
        // A complete file has to load without any message, so that the single message expected for
        // the short line below can be put down to that line.
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 0u);
        // The cast checks the class together with the name: a record read under the wrong keyword
        // would be found by name but give a null pointer here.
        auto* f2 = dynamic_cast<CFBH*>(m2.Objektliste->find("F1"));
        ASSERT_NE(f2, nullptr);
        EXPECT_DOUBLE_EQ(f2->fKonst, 0.04);
        EXPECT_NE(dynamic_cast<CFBN*>(m2.Objektliste->find("F2")), nullptr);
        EXPECT_NE(dynamic_cast<CDBN*>(m2.Objektliste->find("D2")), nullptr);
        auto* d2 = dynamic_cast<CDBH*>(m2.Objektliste->find("D1"));
        ASSERT_NE(d2, nullptr);
        EXPECT_EQ(d2->getNameZielKlaer(), "Strom");
        EXPECT_DOUBLE_EQ(d2->fKlaerHoehe, 1.3) << "the crest travels behind the original record";
        EXPECT_DOUBLE_EQ(d2->fKlaerLaenge, 3.5);
        // A tank read from the file belongs both to the list of its own class and to the general
        // list of tanks.
        EXPECT_TRUE(m2.DBHListe->Contains(d2));
        EXPECT_TRUE(m2.SpeicherListe->Contains(d2));
        auto* r2 = dynamic_cast<CRegenKlaerBecken*>(m2.Objektliste->find("R1"));
        ASSERT_NE(r2, nullptr) << "the settling tank's record reads back";
        EXPECT_DOUBLE_EQ(r2->qDrossel, 0.02);
        EXPECT_DOUBLE_EQ(r2->fLaenge, 17.0);
    }

    // A line that ends in the tank's fields: shown once with its line number, and no tank
    // is left half-read.
    CFBH k(&model, UxString("Kurz"));
    const auto voll = dir / "voll.csv";
    {
        UxCSVOutput out(voll.c_str(), 0, 0, 0, 1, ';', '.');
        CFBH::bAusgabeKopf = 0;
        k.SchreibeObjekt(out, 0);
    }
    std::string zeile = Zeilen(Lies(voll))[0];
    // Each pass cuts off one field. The search starts one character before the end to step over a
    // closing separator, so "a;b;c;" becomes "a;b;" and the line still ends in one. After four
    // passes the last four fields are gone.
    for (int i = 0; i < 4; ++i)
        zeile = zeile.substr(0, zeile.rfind(';', zeile.size() - 2) + 1);
    const auto p = Datei("kurz.csv", "Kalresa;SYSTEM;3.761;\r\n" + zeile + "\r\n");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 2");
    CTarveloObjekt m3(nullptr, "Neu", 0.0);
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', '.');
    m3.LeseObjekt(in, m3.fVersion);
    // No pending answer means the expected message came up; the count of one means it was not
    // repeated for each of the missing fields.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    // The tank has to be gone from the object list and from its class list alike, as an entry left
    // in either would point to a half-read tank.
    EXPECT_EQ(m3.Objektliste->find("Kurz"), nullptr);
    EXPECT_EQ(m3.FBHListe->GetCount(), 0);
}

TEST_F(NetworkSpeicherDatei, DatabaseRecordPositionsAndUnits)
{
    CDBFeldListe liste(2891, 59);
    CFangbecken::ErzeugeDBFelder(&liste);
    // The positions in the table below count from n, behind the 3 + 5 fields that come first.
    // "Spende" at 4 is therefore field 12 of the list, and "KzRW_F,1" at 54 is field 62. "Laenge"
    // at 4 lies in front of n and is checked without the offset.
    const int n = 3 + 5;
    struct Pos {
        int p;
        const char* name;
    };
    const Pos pos[] = {{1, "Untertabelle_DROUEBL"}, {4, "Spende"},     {5, "Konst"},     {13, "Q_Ueb"},
                       {15, "KUeb hoehe"},           {23, "Untertabelle_MWFLAECHE"},   {34, "Untertabelle_MWERGEBNISSE"},
                       {45, "KlaerUeb"},             {51, "KUebDauer"}, {54, "KzRW_F,1"}};
    for (const Pos& q : pos)
        EXPECT_EQ(liste.GetFeld(n + q.p)->sName, q.name) << q.p;
    EXPECT_EQ(liste.GetFeld(4)->sName, "Laenge");

    CFBH f(&model, UxString("F1"));
    f.fSpende = 0.012;
    f.fKonst = 0.05;
    f.bMaxQuebAuto = 0;
    f.fMaxQuebBem = 0.3;
    f.fUeberlaufhoehe = 1.4;
    f.fLaenge = 12.0;
    f.iDrosTyp = 1;
    // The writer returns the position it has reached. It must equal the number of fields,
    // otherwise the record and the field list have drifted apart.
    const int ende = f.SchreibeDBFelder(&liste, 0);
    EXPECT_EQ(ende, liste.GetCount());
    double w = 0.0;
    liste.GetValue(UxString("Spende"), w, n + 4);
    // Flows are a thousand times larger in the database than in the model: 0.012 is stored as 12,
    // 0.05 as 50 and 0.3 as 300. Reading has to divide again, which tank g checks at the end.
    EXPECT_DOUBLE_EQ(w, 12.0);
    liste.GetValue(UxString("Konst"), w, n + 5);
    EXPECT_DOUBLE_EQ(w, 50.0);
    liste.GetValue(UxString("Q_Ueb"), w, n + 13);
    EXPECT_DOUBLE_EQ(w, 300.0);
    liste.GetValue(UxString("KUeb hoehe"), w, n + 15);
    // A first-flush tank has no clarifier overflow, so that crest height and its duration carry
    // the no-value number -99999, while the "KlaerUeb" field is plain 0.
    EXPECT_DOUBLE_EQ(w, -99999.0);
    liste.GetValue(UxString("KUebDauer"), w, n + 51);
    EXPECT_DOUBLE_EQ(w, -99999.0);
    liste.GetValue(UxString("KlaerUeb"), w, n + 45);
    EXPECT_DOUBLE_EQ(w, 0.0);

    // The areas summed upstream apart from the tank's own ones; the per-area values by the
    // summed ones.
    CFBH a(&model, UxString("A"));
    a.fLaenge = 10.0;
    a.fBreite = 4.0;
    a.BerechneVolumenEtc();
    a.setFlaeche(2.0);
    a.setFlaecheRed(1.0);
    a.setFlaecheRekursiv(5.0);
    a.setFlaecheRedRekursiv(4.0);
    a.fKonst = 0.05;
    a.SchreibeDBFelder(&liste, 0);
    // The specific area is the 10 by 4 surface, 40, over the summed area 5, times 0.01, which
    // gives 0.08. The rate is the throttle flow in database units, 50, over the summed reduced
    // area 4, which gives 12.5. Dividing by the tank's own areas 2 and 1 would give 0.2 and 50.
    const std::pair<const char*, double> flaechen[] = {{"Ages(dkt)", 2.0}, {"Ared(dkt)", 1.0},
                                                       {"spez Fla", 40.0 / 5.0 * 0.01}, {"RW Spende", 50.0 / 4.0}};
    for (int i = 0; i < 2; ++i) {
        // The summed areas are at n + 25 and n + 26. The name is taken from the list itself, so
        // only the position and the value are tested here.
        liste.GetValue(UxString(liste.GetFeld(n + 25 + i)->sName), w, n + 25 + i);
        EXPECT_DOUBLE_EQ(w, i == 0 ? 5.0 : 4.0) << i;
    }
    for (int i = 0; i < 4; ++i) {
        // The own areas follow at n + 27 and n + 28 and the specific area at n + 29; the rate
        // stands far behind them at n + 48.
        const int p = i < 2 ? n + 27 + i : i == 2 ? n + 29 : n + 48;
        liste.GetValue(UxString(flaechen[i].first), w, p);
        EXPECT_DOUBLE_EQ(w, flaechen[i].second) << flaechen[i].first;
    }
    CFBH b(&model, UxString("B"));
    b.LeseDBFelder(&liste, 0);
    // Reading back has to keep the tank's own areas apart from the sums: a mix-up would give 5 and
    // 4 here instead of 2 and 1.
    EXPECT_DOUBLE_EQ(b.getFlaeche(), 2.0);
    EXPECT_DOUBLE_EQ(b.getFlaecheRed(), 1.0);
    EXPECT_DOUBLE_EQ(b.getFlaecheRekursiv(), 5.0);
    EXPECT_DOUBLE_EQ(b.getFlaecheRedRekursiv(), 4.0);
    // The list still holds the record of A. Writing F1 again replaces it, so that G reads the
    // values of F1.
    f.SchreibeDBFelder(&liste, 0);

    // A "Typ" naming another class is not taken as the keyword.
    liste.SetValue(UxString("Typ"), UxString("DBH"), 1);
    CFBH g(&model, UxString("G"));
    g.LeseDBFelder(&liste, 0);
    EXPECT_EQ(g.getTypName(), "FBH");
    // The name does come from the record and replaces "G"; only the type stays that of the reading
    // object.
    EXPECT_EQ(g.getName(), "F1");
    EXPECT_DOUBLE_EQ(g.fSpende, 0.012);
    EXPECT_DOUBLE_EQ(g.fKonst, 0.05);
    EXPECT_DOUBLE_EQ(g.fMaxQuebBem, 0.3);
    EXPECT_EQ(g.bMaxQuebAuto, 0);
    EXPECT_DOUBLE_EQ(g.fUeberlaufhoehe, 1.4);
    EXPECT_DOUBLE_EQ(g.fLaenge, 12.0);
    EXPECT_EQ(g.iDrosTyp, 1);
}

TEST_F(NetworkSpeicherDatei, ThroughFlowDatabaseRecordByHost)
{
    for (int host : {2, 6}) {
        SCOPED_TRACE(host);
        // The host has to be set before the field list is created, because ErzeugeDBFelder chooses
        // the fields by it and the tank must write and read by the same choice.
        iCallingProgramm_g = host;
        CDBFeldListe liste(2892, 60);
        CDurchlaufbecken::ErzeugeDBFelder(&liste);
        CDBFeldListe abfluss(1, 1);
        CAbfluss::ErzeugeDBFelder(&abfluss);
        if (host == 6) {
            EXPECT_EQ(liste.GetCount(), abfluss.GetCount()) << "the flow element's fields only";
        }
        CDBH d(&model, UxString("D1"));
        d.fMaxKlaer = 0.025;
        d.fKlaerHoehe = 1.1;
        d.setNameZiel(UxString("Ab"));
        d.SchreibeDBFelder(&liste, 0);
        if (host != 6) {
            double q = 0.0;
            // Thirteen fields stand between the first three and the block shared with the
            // first-flush tank, against five there. "KUeb hoehe", the 15th of that block, is
            // therefore field 31 here and field 23 there. The flow is again a thousandfold: 0.025
            // becomes 25.
            liste.GetValue(UxString("Q_KUe"), q, 3 + 9);
            EXPECT_DOUBLE_EQ(q, 25.0);
            double hk = 0.0;
            liste.GetValue(UxString("KUeb hoehe"), hk, 3 + 13 + 15);
            EXPECT_DOUBLE_EQ(hk, 1.1);
        }
        CDBH e(&model, UxString("E"));
        e.LeseDBFelder(&liste, 0);
        // Name and target belong to the flow element's fields and so survive with either host. The
        // clarifier values have no field in the list of host 6 and are compared only for the other
        // host.
        EXPECT_EQ(e.getName(), "D1");
        EXPECT_EQ(e.getNameZiel(), "Ab");
        if (host != 6) {
            EXPECT_DOUBLE_EQ(e.fMaxKlaer, 0.025);
            EXPECT_DOUBLE_EQ(e.fKlaerHoehe, 1.1);
        }
    }
}

TEST_F(NetworkSpeicherDatei, ArchiveFieldsByVersion)
{
    CFBH a(&model, UxString("A"));
    a.fXQs = 3.0;
    a.fArchivWert = 7.0;
    a.iDrosTyp = 2;
    a.fNennwert = 250.0;
    // Each threshold adds its fields and nothing else.
    struct Schwelle {
        double vorher, nachher;
        size_t bytes;
    };
    // Each pair lies just below and just above a version threshold, such as 3.429 and 3.4292. The
    // expected growth of 8 or 16 bytes has the size of one or two doubles.
    for (const Schwelle& s : {Schwelle{3.429, 3.4292, 8}, Schwelle{3.522, 3.5222, 16}, Schwelle{3.727, 3.7272, 16},
                              Schwelle{3.728, 3.7282, 8}}) {
        EXPECT_EQ(Archiviere(a, s.nachher).size() - Archiviere(a, s.vorher).size(), s.bytes) << s.vorher;
    }

    // Every version must be readable from end to end, not only the newest. The throttle type and
    // the nominal value are in all four of them.
    for (double v : {3.317, 3.429, 3.5, 3.73}) {
        SCOPED_TRACE(v);
        CFBH b(&model, UxString("B"));
        LiesArchiv(b, Archiviere(a, v), v);
        EXPECT_EQ(b.iDrosTyp, 2);
        EXPECT_DOUBLE_EQ(b.fNennwert, 250.0);
        // The files of 3.317 to 3.5 lack both values, so B ends up with 2.0 and 0.0; from 3.73 the
        // written 3.0 and 7.0 arrive.
        EXPECT_DOUBLE_EQ(b.fXQs, v > 3.5223 ? 3.0 : 2.0);
        EXPECT_DOUBLE_EQ(b.fArchivWert, v > 3.5223 ? 7.0 : 0.0);
    }
}

TEST_F(NetworkSpeicherDatei, ThroughFlowArchiveByVersion)
{
    CDBH a(&model, UxString("A"));
    a.fUeberlaufhoehe = 1.6;
    a.fKlaerHoehe = 1.2;
    a.fKlaerLaenge = 3.0;
    a.setNameZielKlaer(UxString("Strom"));
    struct Fall {
        double v;
        const char* ziel;
        double hk;
    };
    // The fields came in one after another: 3.317 has neither target nor overflow length, 3.5 and
    // 3.73 have both but no crest of their own, and 3.761 has all three. Overflow height 1.6 and
    // crest 1.2 differ so that the fallback can be told from the stored value.
    for (const Fall& f : {Fall{3.317, "", 1.6}, Fall{3.5, "Strom", 1.6}, Fall{3.73, "Strom", 1.6},
                          Fall{3.761, "Strom", 1.2}}) {
        SCOPED_TRACE(f.v);
        CDBH b(&model, UxString("B"));
        LiesArchiv(b, Archiviere(a, f.v), f.v);
        EXPECT_EQ(b.getNameZielKlaer(), f.ziel);
        EXPECT_DOUBLE_EQ(b.fKlaerHoehe, f.hk) << "an older file puts the crest at the overflow's";
        EXPECT_DOUBLE_EQ(b.fKlaerLaenge, f.v > 3.3172 ? 3.0 : 2.0);
    }

    // A user curve travels inside the archive.
    a.bKKUeAuto = 0;
    a.setKennlinieKlaer(Kurve("k", KL_QABKLAER, {{0, 0}, {1, 0.5}, {2, 0.9}}));
    // C is created without a curve, so the three points must come out of the bytes. Evaluating at
    // 2.0, the end of the curve, shows that the last point came along.
    CDBH c(&model, UxString("C"));
    LiesArchiv(c, Archiviere(a, 3.761), 3.761);
    ASSERT_NE(c.getKennlinieKlaer(), nullptr);
    EXPECT_EQ(c.getKennlinieKlaer()->getAnzahlKennlPunkte(), 3);
    EXPECT_DOUBLE_EQ(c.getKennlinieKlaer()->AuswerteX(2.0), 0.9);
}

TEST_F(NetworkSpeicherDatei, OutsideModelRecordsAreConvertedByVersion)
{
    // The records name their target by a fixed bracketed text and not by an element. For the
    // first-flush tank it has to turn into the name of this element, for the through-flow tank
    // into "Auslass".
    CNirvana senke(&model);
    UxString senkenName("Senke");
    senke.setName(senkenName);
    struct Fall {
        const char* name;
        const char* zeile;
        double version;
        bool durchlauf;
    };
    // All four records describe the same tank in the layouts of two versions, so nearly all
    // expectations below are shared. In 6.0 the length 20 is the second value behind the targets,
    // after the 7, while in 5.0 it is the first; reading with the wrong layout would shift every
    // field.
    const Fall faelle[] = {
        {"first-flush 6.0", "FBH;F1;[Zulauf Kl\xe4ranlage];[Fliessgewaesser];7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;"
                            "50;300;0.7;0;2.5;6;0.6;0;0;0;0;0;1;0;1;0;0;0;0",
         6.0, false},
        {"first-flush 5.0", "FBH;F1;[Zulauf Kl\xe4ranlage];[Fliessgewaesser];20;10;3;450;100;200;50;300;0.7;0;2.5;6;0.6;0;1;0",
         5.0, false},
        {"through-flow 6.0", "DBH;F1;[Zulauf Kl\xe4ranlage];[Fliessgewaesser];7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;"
                             "50;300;0.7;3;2.5;6;0.6;1.5;0.7;9;4;0;1;0;1;0;1;0;0",
         6.0, true},
        {"through-flow 5.0", "DBH;F1;[Zulauf Kl\xe4ranlage];[Fliessgewaesser];20;10;3;450;100;200;50;300;0.7;3;2.5;6;0.6;"
                             "2.4;9;1.5;0.7;4;0;1;0;1",
         5.0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto p = Datei("zuzer.csv", std::string(f.zeile) + "\r\n");
        Satz s(p);
        // The tank is destroyed at the end of each pass, before the next record brings another F1
        // into the same model. The 1 passed to the constructors selects the outside model's
        // layout, where the model's own records are read with 0.
        std::unique_ptr<CSpeicher> t;
        if (f.durchlauf)
            t = std::make_unique<CDBH>(&model, s.in, 1, f.version);
        else
            t = std::make_unique<CFBH>(&model, s.in, 1, f.version);
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 0u);
        EXPECT_EQ(t->getName(), "F1");
        EXPECT_DOUBLE_EQ(t->fLaenge, 20.0);
        EXPECT_DOUBLE_EQ(t->fTiefe, 3.0);
        // The record gives the throttle flow as 50, a thousand times the model's 0.05, as in the
        // database.
        EXPECT_DOUBLE_EQ(t->fKonst, 0.05);
        EXPECT_DOUBLE_EQ(t->fNennwert, 300.0);
        EXPECT_EQ(t->iDrosTyp, f.durchlauf ? 2 : 1);
        EXPECT_DOUBLE_EQ(t->fUeberlaufhoehe, 3.0) << "the crest goes to the depth";
        EXPECT_DOUBLE_EQ(t->fUebLaenge, 6.0);
        EXPECT_EQ(t->bKLVolAuto, 1);
        EXPECT_EQ(t->bKLQabAuto, 0);
        EXPECT_EQ(t->bKLQuebAuto, 1);
        EXPECT_EQ(t->getNameZiel(), f.durchlauf ? "Auslass" : "Senke");
        // The bracketed [Fliessgewaesser] loses its brackets and gets its proper spelling, with ß
        // and ä as the single bytes DF and E4 of Windows-1252.
        EXPECT_EQ(t->getNameZielQueb(), "Flie\xdf" "gew\xe4sser");
        // A curve read from the record is named after the tank with a suffix for its kind: _KLAB
        // here and _KLKLAER for the clarifier overflow.
        EXPECT_EQ(t->getKennlinieQab()->getName(), "F1_KLAB");
        if (f.durchlauf) {
            auto* d = static_cast<CDurchlaufbecken*>(t.get());
            EXPECT_DOUBLE_EQ(d->fKlaerLaenge, 1.5);
            EXPECT_DOUBLE_EQ(d->fKlaerBeiwert, 0.7);
            EXPECT_EQ(d->bKKUeAuto, 0);
            EXPECT_EQ(d->getNameKennlinieKlaer(), "F1_KLKLAER");
        }
    }
}

TEST_F(NetworkSpeicherDatei, OutsideModelFileLoadsTanksAndDropsAHalfReadOne)
{
    // Both strings start at the name; the keyword is put in front when the file is put together.
    const std::string fbh = "F1;A;U;7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;50;300;0.7;0;2.5;6;0.6;0;0;0;0;0;1;0;1;0;0;0;0";
    const std::string dbn = "D1;A;U;7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;50;300;0.7;3;2.5;6;0.6;1.5;0.7;9;4;0;1;0;1;0;1;0;0";
    const auto p = Datei("zuzer.csv", "ITWH ZUZER 6.2;Test\r\nVERSION;ZUZER;6.2.1\r\nFBH;" + fbh + "\r\nDBN;" + dbn +
                                          "\r\nFBH;Kurz;A;U;7;20\r\nRKB;R1\r\n");
    ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 5");
    CTarveloObjekt m;
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', '.');
    // A dropped record does not make the whole load fail: the result is still 1.
    EXPECT_EQ(m.LeseZuzerDatei(in), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 2u);
    EXPECT_NE(dynamic_cast<CFBH*>(m.Objektliste->find("F1")), nullptr);
    EXPECT_NE(dynamic_cast<CDBN*>(m.Objektliste->find("D1")), nullptr);
    EXPECT_NE(dynamic_cast<CRegenKlaerBecken*>(m.Objektliste->find("R1")), nullptr);
    EXPECT_EQ(m.Objektliste->find("Kurz"), nullptr) << "a record read in part is not kept";
    // Only F1 may be in the class list. The short record has the same keyword and would make it
    // two if its entry stayed behind.
    EXPECT_EQ(m.FBHListe->GetCount(), 1);
}

TEST_F(NetworkSpeicherDatei, ModelArchiveCarriesTheTanks)
{
    for (int host : {2, 6}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CTarveloObjekt m;
        m.iZeitschrittSek = 300;
        // The tanks are created with new and left to the model m; the test does not delete them.
        auto* f = new CFBN(&m, UxString("F1"));
        f->iDrosTyp = 3;
        f->fXQs = 3.5;
        auto* d = new CDBH(&m, UxString("D1"));
        d->bKKUeAuto = 0;
        d->setKennlinieKlaer(Kurve("k", KL_QABKLAER, {{0, 0}, {1, 0.4}}));
        d->fKlaerHoehe = 0.9;
        auto* r = new CRegenKlaerBecken(&m, UxString("R1"));
        r->qDrossel = 0.03;
        const std::string pfad = (dir / "tanks.qxd").string();
        ASSERT_EQ(m.SpeichereDatei(pfad.c_str()), 1);
        platform::CFakeWnd fenster;
        // LeseDatei returns a plain pointer to a new model, which the test takes over and frees at
        // the end of each pass.
        std::unique_ptr<CTarveloObjekt> b(CTarveloObjekt::LeseDatei(pfad.c_str(), &fenster));
        ASSERT_NE(b, nullptr);
        // Getting a model back is not enough, since a read error is kept in a flag of its own.
        EXPECT_EQ(b->bLeseFehler, 0);
        auto* f2 = dynamic_cast<CFBN*>(b->Objektliste->find("F1"));
        ASSERT_NE(f2, nullptr);
        EXPECT_DOUBLE_EQ(f2->fXQs, 3.5);
        // Loading must also put each tank back into the lists of its class and of all tanks, not
        // only into the object list.
        EXPECT_TRUE(b->FBNListe->Contains(f2));
        EXPECT_TRUE(b->SpeicherListe->Contains(f2));
        auto* d2 = dynamic_cast<CDBH*>(b->Objektliste->find("D1"));
        ASSERT_NE(d2, nullptr);
        EXPECT_DOUBLE_EQ(d2->fKlaerHoehe, 0.9);
        ASSERT_NE(d2->getKennlinieKlaer(), nullptr);
        EXPECT_DOUBLE_EQ(d2->getKennlinieKlaer()->AuswerteX(1.0), 0.4);
        auto* r2 = dynamic_cast<CRegenKlaerBecken*>(b->Objektliste->find("R1"));
        ASSERT_NE(r2, nullptr);
        EXPECT_DOUBLE_EQ(r2->qDrossel, 0.03);
        EXPECT_TRUE(b->RKBListe->Contains(r2));
    }
}

} // namespace
