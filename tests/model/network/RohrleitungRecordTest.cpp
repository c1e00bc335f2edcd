// The pipe's design, its records in the archive (both layouts), CSV, outside files and the
// database, the retention collector, and the cells of its tables.
#include "../flow/FlowTestSupport.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NetworkRohrleitungRecord : public FlowKnotenTest {
protected:
    CTarveloObjekt model;
};

TEST_F(NetworkRohrleitungRecord, SlopeFromTheInvertsAndTheDesign)
{
    CRohrleitung r(&model, UxString("L"));
    r.fLaenge = 100.0;
    r.fSohleOben = 10.0;
    r.fSohleUnten = 9.5;
    r.bQVorhAuto = 0;
    r.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(r.fGefaelle, 0.005);
    r.fLaenge = 0.0;
    r.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(r.fGefaelle, 0.0);

    r.fLaenge = 100.0;
    r.BerechneVolumenEtc();
    // The comparison is strict: a design inflow equal to a capacity takes the next size.
    r.fQVorh = r.GetKapazitaet(0.8, r.fGefaelle) * (1 - 1e-12);
    EXPECT_DOUBLE_EQ(r.WertAnpassen(0), 0.8);
    r.fQVorh = r.GetKapazitaet(0.8, r.fGefaelle);
    EXPECT_DOUBLE_EQ(r.WertAnpassen(0), 1.0);
    r.fQVorh = r.GetKapazitaet(1.2, r.fGefaelle);
    EXPECT_NEAR(r.WertAnpassen(0), 1.4, 1e-12) << "the series goes on in steps of 0.2";
    r.fQVorh = r.GetKapazitaet(2.81, r.fGefaelle);
    EXPECT_DOUBLE_EQ(r.WertAnpassen(0), 0.0) << "nothing up to 2.8 m";
    r.fQVorh = 0.0;
    EXPECT_DOUBLE_EQ(r.WertAnpassen(0), 0.15);
    EXPECT_DOUBLE_EQ(r.WertAnpassen(7), 0.0);

    // The end invert is lowered until the pipe's DN carries the inflow.
    r.fDN = 0.3;
    r.fQVorh = 0.06;
    const double x = r.WertAnpassen(1);
    ASSERT_GT(x, 0.0);
    EXPECT_GT(r.GetKapazitaet(0.3, (10.0 - x) / 100.0), 0.06);
    EXPECT_LE(r.GetKapazitaet(0.3, (10.0 - x - 0.01 + 0.02) / 100.0 - 0.0001), 0.06 + 1e-3);
    r.fLaenge = 0.0;
    EXPECT_DOUBLE_EQ(r.WertAnpassen(1), 0.0) << "no length, no slope";

    r.Vordimensionierung();
    EXPECT_EQ(r.IsVordimensioniert(), 1);
}

TEST_F(NetworkRohrleitungRecord, CsvRoundTripKeepsDiameterRoughnessAndRouting)
{
    CRohrleitung r(&model, UxString("L1"));
    r.setNameZiel(UxString("Z"));
    r.fDN = 0.4;
    r.fKB = 0.001;
    r.fLaenge = 120.0;
    r.fSohleOben = 3.0;
    r.iLeitungsTyp = TRANSPORT_KASKADE;
    r.bRetentionAuto = 0;
    r.iAnzSpeicher = 3;
    r.fSpeicherKonst = 4.5;
    r.bFliesszeitAuto = 0;
    r.fFliesszeit = 130.0;
    const std::string datei = Datei("l.csv");
    CRohrleitung::bAusgabeKopf = 1;
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        r.SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.rfind("REM_LEITUNG;", 0), 0u);
    const size_t zeile = text.find("\r\nLEITUNG;L1;");
    ASSERT_NE(zeile, std::string::npos);

    CTarveloObjekt anderes;
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    CRohrleitung g(&anderes, in, 0, 3.761, TRANSPORT_TRANSLATION);
    EXPECT_EQ(g.getName(), "L1");
    EXPECT_EQ(g.getNameZiel(), "Z");
    EXPECT_DOUBLE_EQ(g.fDN, 0.4);
    EXPECT_DOUBLE_EQ(g.fKB, 0.001);
    EXPECT_DOUBLE_EQ(g.fLaenge, 120.0);
    EXPECT_DOUBLE_EQ(g.fSohleOben, 3.0);
    EXPECT_EQ(g.iLeitungsTyp, TRANSPORT_KASKADE);
    EXPECT_EQ(g.iAnzSpeicher, 3);
    EXPECT_DOUBLE_EQ(g.fSpeicherKonst, 4.5);
    EXPECT_DOUBLE_EQ(g.fFliesszeit, 130.0);
    EXPECT_TRUE(anderes.RohrleitungListe->Contains(&g));
    EXPECT_TRUE(anderes.TransportBasisListe->Contains(&g));
}

TEST_F(NetworkRohrleitungRecord, CsvLineOfTheOriginalLayoutAndATransportRecord)
{
    // The original line ends after the nine transport columns, DN and kb.
    const std::string datei = Datei("o.csv");
    Schreibe(datei, "L2;;1.;2.;Z;1.;2.;1;2.;1.5;0.5;1.5;0.5;80.;0.;0.;0.3;0.002;\r\n");
    CTarveloObjekt anderes;
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        CRohrleitung g(&anderes, in, 0, 3.761, TRANSPORT_KASKADE);
        EXPECT_EQ(g.getNameZiel(), "Z");
        EXPECT_EQ(g.iLeitungsTyp, TRANSPORT_KASKADE) << "the keyword's routing stays";
        EXPECT_DOUBLE_EQ(g.fFliesszeit, 120.0) << "the record's whole minutes";
        EXPECT_DOUBLE_EQ(g.fLaenge, 80.0);
        EXPECT_DOUBLE_EQ(g.fDN, 0.3);
        EXPECT_DOUBLE_EQ(g.fKB, 0.002);
    }
    // A letter where a number stands fails the record.
    Schreibe(datei, "L3;;1.;2.;Z;1.;2.;x;2.;1.5;0.5;1.5;0.5;80.;0.;0.;0.3;0.002;\r\n");
    const int fehler = CObjekt::iAnzahlLeseFehler;
    ui.QueueMessageBoxAnswer(IDOK);
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    CRohrleitung g(&anderes, in, 0, 3.761, TRANSPORT_TRANSLATION);
    EXPECT_EQ(CObjekt::iAnzahlLeseFehler, fehler + 1);
}

TEST_F(NetworkRohrleitungRecord, OutsideSystemFileRecordsByVersion)
{
    const std::string datei = Datei("z.csv");
    Schreibe(datei, "L5;[Fliessgewaesser];3;300;0.5;200;1.5;10;20;30;40;0;7;3;6\r\n"
                    "L6;B;4;250;1;150;2;0;9.;8.;1;2;3;4;1;1;12;5\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    CRohrleitung v5(&model, in, 1, 5.0, TRANSPORT_KASKADE);
    EXPECT_EQ(v5.getName(), "L5");
    EXPECT_EQ(v5.getNameZiel(), "Flie\xdfgew\xe4sser");
    EXPECT_DOUBLE_EQ(v5.fFliesszeit, 180.0);
    EXPECT_DOUBLE_EQ(v5.fDN, 0.3);
    EXPECT_DOUBLE_EQ(v5.fGefaelle, 0.005);
    EXPECT_DOUBLE_EQ(v5.fLaenge, 200.0);
    EXPECT_DOUBLE_EQ(v5.fKB, 0.0015);
    EXPECT_DOUBLE_EQ(v5.fSohleOben, 1.0);
    EXPECT_DOUBLE_EQ(v5.fSohleUnten, 0.0);
    EXPECT_EQ(v5.iAnzSpeicher, 3);
    EXPECT_DOUBLE_EQ(v5.fSpeicherKonst, 6.0);
    in.nextline();
    CRohrleitung v6(&model, in, 1, 6.0, TRANSPORT_KASKADE);
    EXPECT_DOUBLE_EQ(v6.fLaenge, 150.0);
    EXPECT_DOUBLE_EQ(v6.fGefaelle, 0.01);
    EXPECT_DOUBLE_EQ(v6.fSohleOben, 1.5) << "taken from slope and length, not from the record";
    EXPECT_EQ(v6.iAnzSpeicher, 8) << "raised to the most storages";
    EXPECT_DOUBLE_EQ(v6.fSpeicherKonst, 5.0);
}

TEST_F(NetworkRohrleitungRecord, ArchiveRoundTripAndTheOlderLayouts)
{
    CRohrleitung r(&model, UxString("L"));
    r.fDN = 0.6;
    r.fKB = 0.002;
    r.fLaenge = 77.0;
    r.iLeitungsTyp = TRANSPORT_DRUCK;
    r.fVmin = 0.3;
    r.fBoeschung = 2.0;
    r.fNBem = 0.5;
    r.bVordimensioniert = 1;
    r.fGefaelle = 0.004;
    const auto bytes = Archiviere(r, 3.761);
    CRohrleitung g;
    LiesArchiv(g, bytes, 3.761);
    EXPECT_DOUBLE_EQ(g.fDN, 0.6);
    EXPECT_DOUBLE_EQ(g.fKB, 0.002);
    EXPECT_DOUBLE_EQ(g.fLaenge, 77.0);
    EXPECT_EQ(g.iLeitungsTyp, TRANSPORT_DRUCK);
    EXPECT_DOUBLE_EQ(g.fVmin, 0.3);
    EXPECT_DOUBLE_EQ(g.fBoeschung, 2.0);
    EXPECT_DOUBLE_EQ(g.fNBem, 0.5);
    EXPECT_EQ(g.bVordimensioniert, 1);
    EXPECT_DOUBLE_EQ(g.fGefaelle, 0.004);

    // Up to 3.709 no slope: the double after the depth is the Strickler coefficient.
    r.fKSt = 44.0;
    const auto alt = Archiviere(r, 3.709);
    CRohrleitung a;
    LiesArchiv(a, alt, 3.709);
    EXPECT_DOUBLE_EQ(a.fKSt, 44.0);
    EXPECT_DOUBLE_EQ(a.fGefaelle, 0.002) << "the default stays";
    EXPECT_DOUBLE_EQ(a.fBoeschung, 3.0) << "no side slope up to 3.73";

    // A pipe of 3.65 in the older layout of its own.
    CMemFile datei;
    {
        fVersionsNummerDatei_g = 3.65;
        CArchive ar(&datei, CArchive::store);
        CAbfluss knoten;
        knoten.Serialize(ar);
        ar << 1.0 << 2.0 << 5.0 << 4.0 << 6.0 << 5.0 << 90.0 << 0.25 << 0.003 << 0.0 << 0.1;
        ar << 0 << 240.0 << 1 << 0.02;
        ar << 1;            // > 3.427: routing mode
        ar << 0.4;          // > 3.55: no balance without results, the pipe parameter
        ar << 1;            // > 3.601: pre-dimensioned
        ar << 0 << 0.15;    // > 3.611: automatic retention, reference velocity
        ar.Close();
    }
    CRohrleitung o;
    LiesArchiv(o, datei.Detach(), 3.65);
    EXPECT_DOUBLE_EQ(o.fEndeRechts, 1.0);
    EXPECT_DOUBLE_EQ(o.fLaenge, 90.0);
    EXPECT_DOUBLE_EQ(o.fDN, 0.25);
    EXPECT_DOUBLE_EQ(o.fKB, 0.003);
    EXPECT_DOUBLE_EQ(o.fFliesszeit, 240.0);
    EXPECT_EQ(o.iLeitungsTyp, 1);
    EXPECT_DOUBLE_EQ(o.fNBem, 0.4);
    EXPECT_EQ(o.bVordimensioniert, 1);
    EXPECT_EQ(o.bRetentionAuto, 0);
    EXPECT_DOUBLE_EQ(o.fVmin, 0.15);
}

TEST_F(NetworkRohrleitungRecord, RetentionCollectorWritesItselfBackUnderItsKeyword)
{
    CRetentionssammler s;
    EXPECT_EQ(s.getTypName(), "RTS");
    EXPECT_EQ(s.isTypeOf(), TYP_RETENTIONSSAMMLER);
    s.fDN = 0.7;
    const auto bytes = Archiviere(s, 3.761);
    CRetentionssammler g;
    LiesArchiv(g, bytes, 3.761);
    EXPECT_DOUBLE_EQ(g.fDN, 0.7);
    g.EinfuegeInListe(&model);
    EXPECT_TRUE(model.RohrleitungListe->Contains(&g));
    const std::string datei = Datei("s.csv");
    CRohrleitung::bAusgabeKopf = 0;
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        g.SchreibeObjekt(out, 0);
    }
    EXPECT_EQ(Lies(datei).rfind("RTS;", 0), 0u);
    g.LoescheAusListe();

    CTranslationssammler t;
    EXPECT_EQ(t.isTypeOf(), TYP_TRANSLATIONSSAMMLER);
    t.fDN = 0.9;
    t.fLaenge = 77.0;
    // In the original layout its record is the flow element's part alone.
    const auto nur = Archiviere(t, 3.761, 0);
    CAbfluss knoten;
    LiesArchiv(knoten, nur, 3.761, 0);
    CTranslationssammler alt;
    LiesArchiv(alt, nur, 3.761, 0);
    EXPECT_DOUBLE_EQ(alt.fDN, 0.5) << "the original layout has no pipe fields";
    // Our files hold the whole pipe record behind that part.
    const auto ganz = Archiviere(t, 3.761);
    ASSERT_GT(ganz.size(), nur.size());
    EXPECT_TRUE(std::equal(nur.begin(), nur.end(), ganz.begin())) << "the original part comes first";
    CTranslationssammler neu;
    LiesArchiv(neu, ganz, 3.761);
    EXPECT_DOUBLE_EQ(neu.fDN, 0.9);
    EXPECT_DOUBLE_EQ(neu.fLaenge, 77.0);
    EXPECT_EQ(neu.getTypName(), "TRS");
}

TEST_F(NetworkRohrleitungRecord, DatabaseRecordOfTheSimulationHosts)
{
    iCallingProgramm_g = 4;
    CRohrleitung r(&model, UxString("L"));
    CDBFeldListe liste(2880, 56);
    CRohrleitung::ErzeugeDBFelder(&liste);
    r.fDN = 0.35;
    r.fFliesszeit = 300.0;
    r.iLeitungsTyp = TRANSPORT_KASKADE;
    r.bRetentionAuto = 0;
    r.fVmin = 0.2;
    r.SchreibeDBFelder(&liste, 0);
    CRohrleitung g(&model, UxString("G"));
    g.LeseDBFelder(&liste, 0);
    EXPECT_DOUBLE_EQ(g.fDN, 0.35);
    EXPECT_DOUBLE_EQ(g.fFliesszeit, 300.0) << "5 minutes in the record";
    EXPECT_EQ(g.iLeitungsTyp, TRANSPORT_KASKADE);
    EXPECT_EQ(g.bRetentionAuto, 0);
    EXPECT_DOUBLE_EQ(g.fVmin, 0.2);
    EXPECT_EQ(g.getName(), "L");
}

TEST_F(NetworkRohrleitungRecord, TableCellsAndEdits)
{
    iCallingProgramm_g = 6;
    CRohrleitung r(&model, UxString("L"));
    EXPECT_EQ(r.GetTabellenTyp(0), 8);
    EXPECT_EQ(r.GetTabellenText(3, 1), "");
    EXPECT_EQ(r.SetTabellenText(UxString("1"), 0, 2), 0) << "nothing is edited in this host";

    iCallingProgramm_g = 4;
    EXPECT_EQ(r.SetTabellenText(UxString("0.5"), 0, 7), 1);
    EXPECT_DOUBLE_EQ(r.fGefaelle, 0.005);
    EXPECT_EQ(r.GetTabellenText(0, 7), "   0.50");
    EXPECT_EQ(r.GetTabellenText(1, 3), "   0.50");
    EXPECT_EQ(r.SetTabellenText(UxString("x"), 1, 3), 0);
    EXPECT_DOUBLE_EQ(r.fGefaelle, 0.005);
    // The routing cell takes back the codes it shows.
    for (const char* code : {"DRL", "RTS", "TRS"}) {
        EXPECT_EQ(r.SetTabellenText(UxString(code), 1, 7), 1);
        EXPECT_EQ(r.GetTabellenText(1, 7), code);
    }
    EXPECT_EQ(r.SetTabellenText(UxString("Ja"), 1, 7), 0);
    EXPECT_EQ(r.SetTabellenText(UxString("nein"), 1, 11), 1);
    EXPECT_EQ(r.bFliesszeitAuto, 0);
    EXPECT_EQ(r.SetTabellenText(UxString("ja"), 1, 11), 1);
    EXPECT_EQ(r.bFliesszeitAuto, 1);
    EXPECT_EQ(r.SetTabellenText(UxString("5"), 1, 5), 1);
    EXPECT_DOUBLE_EQ(r.fFliesszeit, 300.0);
    EXPECT_EQ(r.SetTabellenText(UxString("gln"), 0, 15), 1);
    EXPECT_EQ(r.iAusgabeFormat, 2);
    EXPECT_EQ(r.SetTabellenText(UxString("mm"), 0, 16), 1);
    EXPECT_EQ(r.iAusgabeEinheit, 2);
    // Before a run the balance and design columns say so.
    EXPECT_EQ(r.GetTabellenText(3, 3), model.cNichtBerechnet);
    EXPECT_EQ(r.GetTabellenText(2, 4), model.cNichtBerechnet);
}

} // namespace
