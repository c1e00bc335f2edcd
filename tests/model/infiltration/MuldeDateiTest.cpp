// The swale's records: the CSV line with its soil storage and user curves, archives of the
// versions around the own surface, the fixed-column files with a cistern, the database
// names of owned swales and the water-balance tables.
#include "MuldeTestSupport.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/File.h"

#include <cstdlib>
#include <tuple>

namespace {

using InfiltrationMuldeDatei = MuldeTest;

// Checks the model's five object lists for this very object. The CSV and fixed-column tests expect
// false for a swale's soil storage or own surface: these are reached through the swale's getters
// and are not to be listed in the model.
bool IrgendwoGelistet(CTarveloObjekt& m, const CObjekt* o)
{
    // A braced list in a range-for needs elements of one type, so the five members must have the
    // same pointer type. A list missing here would go unchecked.
    for (CObjektListe* l : {m.Objektliste, m.AbflussListe, m.BeckenListe, m.BodenSpeicherListe, m.FlaecheListe})
        if (InListe(l, o))
            return true;
    return false;
}

// Two swales go out through one CSV stream and the first is read back. M1 differs in slope, kf
// value and soil storage, so the values read back can be told from presets; M2 carries the user
// curve that has to follow as a line of its own.
TEST_F(InfiltrationMuldeDatei, CsvLineCarriesTheSoilStorageAndUserCurvesFollow)
{
    const std::string datei = (dir / "m.csv").string();
    CMulde a(&model, UxString("M1"));
    a.fNeigung = 2.5;
    a.setKfWert(2e-5);
    a.GetBodenSpeicher()->fNFK = 0.25;
    a.BerechneVolumenEtc();
    CMulde b(&model, UxString("M2"));
    // With the automatic volume curve switched off, M2 has a curve to write. M1 leaves the flag
    // alone and gets no curve line, which is why the file has four lines and not five.
    b.bKLVolAuto = 0;
    b.getKennlinieVolumen()->UebertrageFeld(2, std::vector<double>{0, 1}.data(), std::vector<double>{0, 9}.data());
    // The header flag is static and shared by every swale, so the test sets it itself. One header
    // is expected for two swales.
    CMulde::bAusgabeKopf = 1;
    {
        // The stream lives in its own block so that it is destroyed before the file is read back
        // below.
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SchreibeObjekt(out, 0);
        b.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 4u) << "one header, two swales, one user curve";
    const auto kopf = Felder(zeilen[0]);
    EXPECT_NE(kopf[0].find("REM_MULDE"), std::string::npos);
    EXPECT_NE(zeilen[0].find("Sohllänge"), std::string::npos);
    EXPECT_NE(zeilen[0].find("Neig."), std::string::npos);
    EXPECT_EQ(zeilen[0].find("As/Ared"), std::string::npos) << "not kept by the design host";
    // Header and swale lines must have equal column counts: M2's curve may add a line, but no
    // columns to M2's own line.
    EXPECT_EQ(kopf.size(), Felder(zeilen[1]).size());
    EXPECT_EQ(Felder(zeilen[1]).size(), Felder(zeilen[2]).size());
    EXPECT_NE(zeilen[1].find("BS_M_M1"), std::string::npos) << "the soil storage sits in the line";
    EXPECT_NE(zeilen[3].find("KENNLALLG"), std::string::npos);
    EXPECT_NE(zeilen[3].find("M2_KLVOL"), std::string::npos);

    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    UxString kennung;
    in >> kennung;
    EXPECT_EQ(kennung, "REM_MULDE");
    in.nextline();
    in >> kennung;
    EXPECT_EQ(kennung, "MULDE");
    // The type word MULDE has already been taken from the stream to choose the class, so the
    // constructor goes on with the field behind it. Calling it at the start of the line would
    // shift the columns.
    CMulde c(&model, in, 0, 3.761);
    EXPECT_EQ(ui.Calls().size(), 0u);
    EXPECT_EQ(c.getName(), "M1");
    EXPECT_DOUBLE_EQ(c.fNeigung, 2.5);
    EXPECT_DOUBLE_EQ(c.getKfWert(), 2e-5);
    ASSERT_NE(c.GetBodenSpeicher(), nullptr);
    EXPECT_DOUBLE_EQ(c.GetBodenSpeicher()->fNFK, 0.25);
    EXPECT_EQ(c.GetBodenSpeicher()->getName(), "BS_M_M1") << "the name the line carried";
    ASSERT_NE(c.GetEigeneFlaeche(), nullptr);
    EXPECT_EQ(c.GetEigeneFlaeche()->getName(), "OF");
    EXPECT_FALSE(IrgendwoGelistet(model, c.GetBodenSpeicher()));
    EXPECT_FALSE(IrgendwoGelistet(model, c.GetEigeneFlaeche()));
    // The surface's target and area are checked after these two calls, not straight after reading.
    // The area is kept in hectares: a basin of 20 m² gives 20 · 0.0001 = 0.002 ha.
    c.Zuordnen();
    c.BerechneVolumenEtc();
    EXPECT_EQ(c.GetEigeneFlaeche()->getNameZiel(), "M1") << "the own surface drains into the swale";
    EXPECT_DOUBLE_EQ(c.GetEigeneFlaeche()->getFlaeche(), c.fBeckenFlaeche * 0.0001);
}

// Stores the swale in the layout of version v and returns the bytes. The version is a global that
// stays set on return, so a load that follows directly runs under the same version. The archive is
// closed before the bytes are detached, because CArchive buffers what it writes.
std::vector<BYTE> Archiviere(CMulde& m, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        m.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

// The swale comes from a CSV line, since reading one gives it the own surface that the older
// archive versions deal with. It is then stored and loaded at versions on both sides of each
// layout change.
TEST_F(InfiltrationMuldeDatei, ArchivesAroundTheOwnSurface)
{
    model.iAnzStoffe = 0;
    CBecken::iAnzStoffeDatei = 0;
    const std::string datei = (dir / "m.csv").string();
    {
        CMulde q(&model, UxString("Q"));
        // Without a header the first word in the file is already the swale's type word, so no line
        // is skipped before the constructor runs.
        CMulde::bAusgabeKopf = 0;
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        q.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    UxString kennung;
    in >> kennung;
    CMulde a(&model, in, 0, 3.761);
    ASSERT_NE(a.GetEigeneFlaeche(), nullptr);
    a.fNeigung = 1.5;
    a.fAsAred = 0.2;
    a.GetBodenSpeicher()->fNFK = 0.3;
    a.BerechneVolumenEtc();

    struct Fall {
        double version;
        bool flaeche;
    };
    // The flag tells whether the loaded swale has an own surface. At 3.53 and 3.548 the archive
    // holds just the marker, yet a surface is expected after loading; at 3.549 and 3.55 its data
    // are stored as well; from 3.6 on there is neither.
    for (const Fall& f : {Fall{3.53, true}, Fall{3.548, true}, Fall{3.549, true}, Fall{3.55, true}, Fall{3.6, false},
                          Fall{3.761, false}}) {
        const auto bytes = Archiviere(a, f.version);
        CMulde b;
        CMemFile quelle(bytes);
        CArchive ar(&quelle, CArchive::load);
        b.Serialize(ar);
        // Store and load must agree on each field of a version. One field skipped or read twice
        // would leave the position off the end, even if the values checked below happened to fit.
        EXPECT_EQ(quelle.GetPosition(), bytes.size()) << "read whole at " << f.version;
        EXPECT_DOUBLE_EQ(b.fNeigung, 1.5) << f.version;
        EXPECT_DOUBLE_EQ(b.fAsAred, 0.2);
        EXPECT_DOUBLE_EQ(b.fSohlFlaeche, a.fSohlFlaeche);
        ASSERT_NE(b.GetBodenSpeicher(), nullptr);
        EXPECT_DOUBLE_EQ(b.GetBodenSpeicher()->fNFK, 0.3);
        EXPECT_EQ(b.GetEigeneFlaeche() != nullptr, f.flaeche) << f.version;
    }
    // The marker arrives above 3.529, the surface itself above 3.548, both end at 3.6.
    EXPECT_EQ(Archiviere(a, 3.53).size() - Archiviere(a, 3.529).size(), 4u);
    // An MFC archive writes a null object pointer as a two-byte tag, so growth by more than two
    // bytes shows that the surface's own data were stored.
    EXPECT_GT(Archiviere(a, 3.549).size(), Archiviere(a, 3.548).size() + 2);
}

// Builds a swale file in fixed columns, where the blanks are part of the format: moving a number
// moves it out of its field. The two parameters are the parts the tests vary, the overflow type
// letter that ends the first line and the complete cistern line.
std::string Fortran(const char* ueberlauf, const char* zisterne)
{
    std::string s;
    s += std::string(" GW         UEB        ") + ueberlauf + " \r\n";
    s += " 10.00   2.00   0.30   2.00\r\n";
    s += "TEST         200.00   199.70    3500000.00    5700000.00\r\n";
    s += "TEST            100      200     1200        0        0\r\n";
    s += "TEST      |  0.30#04/020:  10.000\r\n";
    s += std::string(zisterne) + "\r\n";
    // Curve heads: name (10), count (3) and automatic flag (1); points: text (10), x and y (10).
    s += "KLUEB        2 0\r\n";
    s += "P1                0.0        0.0\r\n";
    s += "P2                0.3       20.0\r\n";
    s += "KLSIK        0 1\r\n";
    s += "KLVOL        0 1\r\n";
    return s;
}

TEST_F(InfiltrationMuldeDatei, FixedColumnSwaleWithCistern)
{
    // The file has no field for these two values; the swale is expected to take them from the
    // model, so they are set before it is read.
    model.fMuldeAsAred = 0.15;
    model.fMuldeNBem = 0.5;
    const std::string datei = (dir / "m.dat").string();
    {
        // Binary mode keeps the "\r\n" as written; text mode on Windows would turn it into
        // "\r\r\n".
        std::ofstream out(datei, std::ios::binary);
        out << Fortran("R", "ZIST       000005.000      0.0");
    }
    UxFortranInput in(datei.c_str());
    CMulde m(&model, in);
    EXPECT_EQ(m.getName(), "M_TEST");
    EXPECT_EQ(m.getNameZiel(), "R_GW");
    EXPECT_EQ(m.getNameZielQueb(), "R_UEB");
    EXPECT_DOUBLE_EQ(m.fLaenge, 10.0);
    // The file gives the top width, and the bottom width follows from depth and slope: 2.00 − 2 ·
    // 0.30 · 2.00 = 0.80 m.
    EXPECT_NEAR(m.fSohlBreite, 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(m.fUeberlaufhoehe, 0.3);
    EXPECT_DOUBLE_EQ(m.fGOK, 200.0);
    EXPECT_DOUBLE_EQ(m.getGKKRechts(), 3500000.0) << "the map position of the third line";
    EXPECT_DOUBLE_EQ(m.getGKKHoch(), 5700000.0);
    EXPECT_DOUBLE_EQ(m.fAsAred, 0.15);
    EXPECT_DOUBLE_EQ(m.fNBem, 0.5);
    EXPECT_DOUBLE_EQ(m.getKfWert(), 1e-5) << "the soil storage's kf value";
    CBodenSpeicher* b = m.GetBodenSpeicher();
    EXPECT_EQ(b->getNameZiel(), "R_GW");
    EXPECT_EQ(b->getNameZielQueb(), "R_GW");
    EXPECT_FALSE(IrgendwoGelistet(model, b));
    // The flags come from the curve heads: KLUEB ends in 0 and brings two points, KLSIK ends in 1
    // and brings none.
    EXPECT_EQ(m.bKLQuebAuto, 0);
    EXPECT_EQ(m.bKLSickAuto, 1);
    EXPECT_DOUBLE_EQ(m.getKennlinieQueb()->AuswerteX(0.3), 0.02) << "l/s become m³/s";

    // The cast yields null both for a missing object and for one of another class, so the
    // assertion below covers either case.
    auto* zist = dynamic_cast<CBrauchwasserSpeicher*>(model.AbflussListe->find(UxString("ZIST_BWSP")));
    ASSERT_NE(zist, nullptr) << "the cistern of the line below the swale's";
    EXPECT_DOUBLE_EQ(zist->getVolumen(), 5.0);
    EXPECT_EQ(zist->getNameZiel(), "M_TEST");
    struct Flaeche {
        const char* name;
        double ha;
        const char* ziel;
    };
    // The areas stand in the file in m²: 100, 200 and 1200 become 0.01, 0.02 and 0.12 ha. The
    // first two types drain through the cistern, the third straight into the swale.
    for (const Flaeche& f : {Flaeche{"M_TEST_FL_Typ1", 0.01, "ZIST_BWSP"}, Flaeche{"M_TEST_FL_Typ2", 0.02, "ZIST_BWSP"},
                             Flaeche{"M_TEST_FL_Typ3", 0.12, "M_TEST"}}) {
        auto* fl = dynamic_cast<CMRFlaeche*>(model.FlaecheListe->find(UxString(f.name)));
        ASSERT_NE(fl, nullptr) << f.name;
        EXPECT_NEAR(fl->getFlaeche(), f.ha, 1e-12);
        EXPECT_EQ(fl->getNameZiel(), f.ziel) << f.name;
    }
    EXPECT_EQ(model.FlaecheListe->find(UxString("M_TEST_FL_Typ4")), nullptr) << "no area, no surface";
    EXPECT_EQ(m.ErzeugeFortranFlaeche(3, 0.0), nullptr);

    // A cistern of no volume is dropped and the areas keep draining into the swale.
    {
        std::ofstream out(datei, std::ios::binary);
        out << Fortran("M", "LEER       000000.000      0.0");
    }
    // A second model is needed because the file creates surfaces of the same names; in the first
    // model the search could find those of the earlier swale, which drain into ZIST_BWSP.
    CTarveloObjekt zweites;
    UxFortranInput in2(datei.c_str());
    CMulde n(&zweites, in2);
    EXPECT_EQ(n.getNameZielQueb(), "M_UEB");
    EXPECT_EQ(zweites.AbflussListe->find(UxString("LEER_BWSP")), nullptr);
    auto* fl = dynamic_cast<CMRFlaeche*>(zweites.FlaecheListe->find(UxString("M_TEST_FL_Typ1")));
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(fl->getNameZiel(), "M_TEST");
}

TEST_F(InfiltrationMuldeDatei, FixedColumnFailures)
{
    const std::string datei = (dir / "m.dat").string();
    {
        std::ofstream out(datei, std::ios::binary);
        out << Fortran("X", "ZIST       000005.000      0.0");
    }
    {
        UxFortranInput in(datei.c_str());
        try {
            // The overflow type is refused inside the constructor, so no swale comes into being.
            // FAIL is reached only if nothing was thrown.
            CMulde m(&model, in);
            FAIL() << "an unknown overflow type must be refused";
        } catch (CFehler& e) {
            EXPECT_EQ(e.getTyp(), 8u);
            EXPECT_NE(std::string(e.getText().c_str()).find("Überlauftyp"), std::string::npos);
        }
    }
    {
        std::ofstream out(datei, std::ios::binary);
        // The volume is still a readable number here; the word stands in the last field of the
        // cistern line, so that field has to be checked too.
        out << Fortran("R", "ZIST       000005.000    viel");
    }
    // A cistern line that cannot be read stops the file there.
    UxFortranInput in(datei.c_str());
    EXPECT_THROW(CMulde(&model, in), CFehler);
}

TEST_F(InfiltrationMuldeDatei, DatabaseNamesOfOwnedSwales)
{
    CMulde m(&model, UxString("M1"));
    {
        CDBFeldListe liste(2851, 42);
        CMulde::ErzeugeDBFelder(&liste);
        CDBFeldListe abfluss(2802, 39);
        CAbfluss::ErzeugeDBFelder(&abfluss);
        EXPECT_EQ(liste.GetCount(), abfluss.GetCount()) << "host 6: the flow element's record alone";
    }
    // The host decides which fields ErzeugeDBFelder creates, so it must be switched before the
    // list is built. Under host 2 the record also has sub-tables.
    iCallingProgramm_g = 2;
    CDBFeldListe liste(2851, 42);
    CMulde::ErzeugeDBFelder(&liste);
    EXPECT_EQ(liste.GetFeld(16)->sName, "Untertabelle_BODENSP");
    struct Fall {
        const char* eigentuemer;
        const char* name;
        const char* geschrieben;
    };
    // The owner decides how the name is written: ROZOVAVE drops the ending, MR1_MULDE to MR1, and
    // ABPDEZRW drops the leading DEZRW_, DEZRW_X to X. A name without that prefix, such as kurz,
    // stays whole, as do the names under the other owners.
    const Fall faelle[] = {{"MULDE", "M1", "M1"},
                           {"ROZOVAVE", "MR1_MULDE", "MR1"},
                           {"SORVAN", "abc", "abc"},
                           {"RBF", "ABCDEF", "ABCDEF"},
                           {"ABPDEZRW", "DEZRW_X", "X"},
                           {"ABPDEZRW", "kurz", "kurz"}};
    for (const Fall& f : faelle) {
        UxString name(f.name);
        m.setName(name);
        m.sEigentuemer = f.eigentuemer;
        m.fLaenge = 12.5;
        // One list serves every case, so its values are cleared to keep the previous case from
        // standing in for a field that was not written.
        liste.ResetWerte();
        const int ende = m.SchreibeDBFelder(&liste, 0);
        EXPECT_EQ(liste.GetFeld(2)->sWert, f.geschrieben) << f.eigentuemer << " " << f.name;
        EXPECT_EQ(ende, liste.GetCount());
        CMulde n(&model, UxString("N"));
        EXPECT_EQ(n.LeseDBFelder(&liste, 0), liste.GetCount());
        EXPECT_DOUBLE_EQ(n.fLaenge, 12.5);
        EXPECT_EQ(n.sEigentuemer, f.eigentuemer);
    }
}

// The swale and the area infiltration close their database record with the same sub-tables:
// the soil storage, the infiltration basin and the basin, each behind its marker.
TEST_F(InfiltrationMuldeDatei, DatabaseSubTablesOfTheSoilBody)
{
    iCallingProgramm_g = 2;
    // Fields are counted from 1 and empty places are passed over. A missing name gives −1, which
    // breaks the ascending order asserted below.
    auto position = [](const CDBFeldListe& liste, const char* name) {
        for (int i = 1; i <= liste.GetCount(); ++i)
            if (liste.GetFeld(i) && liste.GetFeld(i)->sName == name)
                return i;
        return -1;
    };
    // Both classes are handled as CSickerBecken, so one check serves the two; the soil storages
    // are passed separately. A failed ASSERT leaves only this lambda, and the test goes on with
    // its next statement.
    auto pruefe = [&](CSickerBecken& e, CSickerBecken& neu, CBodenSpeicher* boden, CBodenSpeicher* neuerBoden,
                      CDBFeldListe& liste) {
        SCOPED_TRACE(e.getName().c_str());
        ASSERT_TRUE(boden && neuerBoden);
        e.fUeberlaufhoehe = 0.37;
        e.fKfWert = 2.5e-5;
        e.setNameZielQueb(UxString("RIG"));
        boden->fNFK = 0.21;
        liste.ResetWerte();
        EXPECT_EQ(e.SchreibeDBFelder(&liste, 0), liste.GetCount());
        const int bs = position(liste, "Untertabelle_BODENSP");
        const int sb = position(liste, "Untertabelle_SICKERBK");
        const int be = position(liste, "Untertabelle_BECKEN");
        ASSERT_TRUE(bs > 0 && bs < sb && sb < be);
        for (auto [name, pos, typ] : {std::tuple{"Untertabelle_BODENSP", bs, 2813},
                                      std::tuple{"Untertabelle_SICKERBK", sb, 2866},
                                      std::tuple{"Untertabelle_BECKEN", be, 2808}}) {
            // Starting from 0 makes the comparison fail if the marker is not found.
            int wert = 0;
            liste.GetValue(UxString(name), wert, pos);
            EXPECT_EQ(wert, typ) << name;
        }
        EXPECT_EQ(neu.LeseDBFelder(&liste, 0), liste.GetCount());
        EXPECT_DOUBLE_EQ(neu.fUeberlaufhoehe, 0.37);
        EXPECT_DOUBLE_EQ(neu.fKfWert, 2.5e-5);
        EXPECT_EQ(neu.getNameZielQueb(), "RIG");
        EXPECT_DOUBLE_EQ(neuerBoden->fNFK, 0.21);
    };
    {
        CDBFeldListe liste(2851, 42);
        CMulde::ErzeugeDBFelder(&liste);
        CMulde m(&model, UxString("M1")), n(&model, UxString("N1"));
        pruefe(m, n, m.GetBodenSpeicher(), n.GetBodenSpeicher(), liste);
    }
    CDBFeldListe liste(2831, 49);
    CFlaechenVersickerung::ErzeugeDBFelder(&liste);
    CFlaechenVersickerung f(&model, UxString("F1")), g(&model, UxString("G1"));
    pruefe(f, g, f.GetBodenSpeicher(), g.GetBodenSpeicher(), liste);
    EXPECT_EQ(f.GetBodenSpeicher()->getName(), "BS_F1") << "the storage takes its own name again";
}

TEST_F(InfiltrationMuldeDatei, WaterBalanceTables)
{
    // Other tests here switch this global to 2, while the tables and texts below are expected
    // under host 6.
    ASSERT_EQ(iCallingProgramm_g, 6);
    CTarveloObjekt::InitTabellen();
    CListenInfo* info = CMulde::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 3);
    const char* titel[] = {"Wasserbilanz im [m³]", "Wasserbilanz im [mm]", "Wasserbilanz im [%]"};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(info->GetTabellenInfo(t)->GetName(), titel[t]);
        EXPECT_EQ(info->GetTabellenInfo(t)->GetSpalten(), 7);
    }
    CMulde m(&model, UxString("M1"));
    m.setNameZiel(UxString("GW"));
    m.setFlaecheRekursiv(0.1);
    m.setQzuWB(500.0);
    // The shares are percentages of the 500 m³ inflow and add up to 100. They appear in another
    // order than they are passed: 20 % gives 100.0 in column 4, 10 % gives 50.0 in column 6 and 70
    // % gives 350.0 in column 5.
    m.setWBProz(20.0, 10.0, 70.0);
    struct Zelle {
        int tabelle, spalte;
        const char* text;
    };
    // The area of 0.1 ha shows as 1000 m². In the mm table 500 m³ over 1000 m² is 0.5 m, hence
    // 500. The last entry asks for a table past the third and expects an empty text.
    const Zelle zellen[] = {{0, 0, "M1"},         {0, 1, "GW"},         {0, 2, "    1000.0"}, {0, 3, "     500.0"},
                            {0, 4, "     100.0"}, {0, 5, "     350.0"}, {0, 6, "      50.0"}, {1, 3, "       500"},
                            {1, 5, "       350"}, {2, 3, "     100.0"}, {2, 4, "      20.0"}, {2, 6, "      10.0"},
                            {3, 0, ""}};
    for (const Zelle& z : zellen)
        EXPECT_EQ(m.GetTabellenText(z.tabelle, z.spalte), z.text) << z.tabelle << "/" << z.spalte;
    // With no area the depth in mm would divide by zero; the area cell is then expected to hold a
    // short " 0" instead of a padded number.
    m.setFlaecheRekursiv(0.0);
    EXPECT_EQ(m.GetTabellenText(1, 2), " 0") << "no area in the mm table";
    EXPECT_EQ(m.GetTabellenText(1, 1), "GW") << "the target stays named";
    // The loop runs one past the last table: types 9, 10 and 11, then −1. Setting a text returns
    // 0, and the name check at the end confirms that cell 0 did not rename the swale.
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(m.GetTabellenTyp(t), t < 3 ? 9 + t : -1);
        EXPECT_EQ(m.SetTabellenText(UxString("X"), t, 0), 0);
        EXPECT_EQ(m.GetEinzelAnzeige(t), 0);
        EXPECT_EQ(m.GetAktiveEinzelListe(t), nullptr);
    }
    EXPECT_EQ(m.getName(), "M1");
}

} // namespace
