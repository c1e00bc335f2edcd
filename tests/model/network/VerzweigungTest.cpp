// The flow divider: the share curve, the step and its records.
#include "../flow/FlowTestSupport.h"
#include "../flow/NeuesLayout.h"
#include "NetzHilfen.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/flow/Nirvana.h"
#include "model/objects/SysVarGrafik.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Verzweigung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "platform/Number.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

using netz_test::CEmpfaenger;

namespace {

// Checks the flow divider between two receivers that record what reaches them, one for the outflow
// and one for the branch. SetUp links the three by name, Anteil sets the branch share and rebuilds
// the curve, and Schritt sends one step of flow through, after which the tests read both
// receivers. Further tests cover result tables, copying, CSV and database records, drawing and the
// column layouts, where the rain overflow structure serves as the contrast. Table texts need
// bErgebnis or SimEnde first, and changed target names need a new Zuordnen.
class NetworkVerzweigung : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        // The expected table texts are written with a point, whatever the system's locale.
        platform::SetDecimalChar('.');
        model.iZeitschrittSek = 300;
        ab = new CEmpfaenger(&model, "Ab");
        ueb = new CEmpfaenger(&model, "Ueb");
        vz = new CVerzweigung(&model, UxString("V1"));
        vz->setNameZiel(UxString("Ab"));
        vz->setNameZielQueb(UxString("Ueb"));
        // Resolves the two names into the receivers, so both must exist in the model and be named
        // beforehand.
        vz->Zuordnen();
    }
    void Anteil(double s)
    {
        vz->fAnteilAbzweig = s;
        // Derives the remaining share, 1 - s, before the curve is built; the curve changes only
        // while iKLAuto is set.
        vz->BerechneVolumenEtc();
        vz->KennlinienAufbauen();
    }
    void Schritt(double q, double tw = 0.0, double fmd = 0.0)
    {
        // The receivers step before the new flow arrives, so that afterwards they hold this step's
        // flow alone: after 0.4 and then 0.04 the outflow reads 0.03, not 0.33.
        ab->Schritt();
        ueb->Schritt();
        vz->setQzu(q);
        // Both parts are set in every step, with zero as default, so nothing is left over from the
        // call before.
        vz->setQzuTW(tw);
        vz->setQzuFMD(fmd);
        vz->Abfluss();
    }
    CTarveloObjekt model;
    CEmpfaenger* ab = nullptr;
    CEmpfaenger* ueb = nullptr;
    CVerzweigung* vz = nullptr;
};

TEST_F(NetworkVerzweigung, ShareCurveAndSplit)
{
    EXPECT_EQ(vz->isTypeOf(), TYP_VERZWEIGUNG);
    EXPECT_EQ(vz->getTypName(), "VERZW");
    EXPECT_TRUE(model.VerzweigungListe->Contains(vz));
    // A divider stands in two lists, its own and the one shared with the overflow structures.
    EXPECT_TRUE(model.RueVerzweigungListe->Contains(vz));
    Anteil(0.25);
    EXPECT_DOUBLE_EQ(vz->fAnteilDrossel, 0.75);
    CKennlinie* k = vz->GetKennlinie();
    ASSERT_EQ(k->getAnzahlKennlPunkte(), 3);
    // Three points up to 0.1 describe a straight line with the share as its slope: 0.05 * 0.25 =
    // 0.0125.
    const double x[3] = {0.0, 0.05, 0.1}, y[3] = {0.0, 0.0125, 0.025};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(k->getXWert(i), x[i]);
        EXPECT_DOUBLE_EQ(k->getYWert(i), y[i]);
    }
    // Beyond the last point the curve goes on straight.
    Schritt(0.4);
    // The inflow is four times the last curve point; a curve held at its end would give 0.025
    // here.
    EXPECT_NEAR(ueb->q_, 0.1, 1e-12);
    EXPECT_NEAR(ab->q_, 0.3, 1e-12);

    // The parts split in the ratio of the total flow: 0.01 of 0.04 leaves by the branch, so a
    // quarter of 0.004 and of 0.001 does too.
    Schritt(0.04, 0.004, 0.001);
    EXPECT_NEAR(ab->q_, 0.03, 1e-12);
    EXPECT_NEAR(ab->tw, 0.003, 1e-12);
    EXPECT_NEAR(ab->fmd, 0.00075, 1e-12);
    EXPECT_NEAR(ueb->q_, 0.01, 1e-12);
    EXPECT_NEAR(ueb->tw, 0.001, 1e-12);
    EXPECT_NEAR(ueb->fmd, 0.00025, 1e-12);
    // The divider sums no dry-weather overflow: its ratio has no value.
    vz->SimEnde();
    EXPECT_DOUBLE_EQ(vz->getMischverh(), KEIN_WERT_DB);

    // At the ends of the range one receiver gets everything and the other exactly nothing.
    for (double s : {0.0, 1.0}) {
        Anteil(s);
        Schritt(0.2);
        EXPECT_NEAR(ueb->q_, 0.2 * s, 1e-12);
        EXPECT_NEAR(ab->q_, 0.2 * (1.0 - s), 1e-12);
    }
    // The loop ended with a share of 1, so the percentages are 0 for the outflow and 100 for the
    // branch.
    EXPECT_EQ(vz->GetTabellenText(0, 4), UxString("   0.00"));
    EXPECT_EQ(vz->GetTabellenText(0, 5), UxString(" 100.00"));

    // With the user's curve the share does not rebuild it.
    vz->iKLAuto = 0;
    Anteil(0.5);
    // The curve still has the slope of the last automatic build, share 1, which gives 0.1 at its
    // end; a rebuilt one would give 0.05.
    EXPECT_DOUBLE_EQ(vz->GetKennlinie()->getYWert(2), 0.1);
}

TEST_F(NetworkVerzweigung, RateOfTheLongTermTable)
{
    Anteil(0.25);
    for (int i = 0; i < 10; ++i)
        Schritt(0.4 / 3.0);
    vz->SimEnde();
    // Outflow 300 m³, overflow 100 m³.
    EXPECT_NEAR(vz->getSumAblauf(), 300.0, 1e-9);
    EXPECT_EQ(vz->GetTabellenText(2, 4), UxString("  25.00"));
    EXPECT_EQ(vz->GetTabellenText(6, 0), "V1");
    CVerzweigung leer(&model, UxString("V2"));
    // Results are marked as present, so the text comes from the missing volume and not from a
    // missing run.
    leer.bErgebnis = 1;
    EXPECT_EQ(leer.GetTabellenText(2, 4), "n. b.") << "no volume, no rate";
}

TEST_F(NetworkVerzweigung, CopyOnlyFromItsOwnClass)
{
    Anteil(0.3);
    auto* senke = new CNirvana(&model, UxString("Senke"));
    // The sink must be registered before the next divider is constructed, because the constructor
    // looks up the default target.
    model.SetzeEinzelsatz(senke);
    ASSERT_EQ(model.GetEinzelsatz("CNirvana"), senke);
    CVerzweigung neu(&model, UxString("V9"));
    EXPECT_EQ(neu.getNameZiel(), "Senke") << "a new divider drains to the outlet";
    CVerzweigung kopie(&model, vz);
    EXPECT_EQ(kopie.getNameZiel(), "Ab") << "a copy keeps its source's target";
    EXPECT_DOUBLE_EQ(kopie.fAnteilAbzweig, 0.3);
    EXPECT_EQ(kopie.getNameZielQueb(), "Ueb");
    CRegenueberlauf rue(&model, UxString("R"));
    // The source is of another class, so share and branch target must remain those copied from vz.
    kopie.Kopiere(&rue);
    EXPECT_DOUBLE_EQ(kopie.fAnteilAbzweig, 0.3);
    EXPECT_EQ(kopie.getNameZielQueb(), "Ueb");
}

TEST_F(NetworkVerzweigung, CsvAndZuzerRecords)
{
    Anteil(0.4);
    vz->setGKK(5.0, 6.0);
    const std::string datei = Datei("vz.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        // A static switch, so it is set before writing; with it a title line starting with REM_
        // precedes the record.
        CVerzweigung::bAusgabeKopf = 1;
        vz->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.rfind("REM_VERZW;", 0), 0u) << text;
    // Every value of the line has its title, the branch share last.
    {
        const std::string kopf = text.substr(0, text.find('\n'));
        const std::string satz = text.substr(text.find('\n') + 1);
        const auto felder = [](const std::string& z) {
            // Strips the line end first. A line of line ends only gives npos + 1 = 0 and so an
            // empty text.
            std::string t = z.substr(0, z.find_last_not_of("\r\n") + 1);
            std::vector<std::string> f;
            size_t a = 0;
            for (size_t e; (e = t.find(';', a)) != std::string::npos; a = e + 1)
                f.push_back(t.substr(a, e - a));
            // A trailing separator adds no field, while empty fields in between count: "a;;b;" has
            // three. Titles and values can therefore be compared by number.
            if (a < t.size())
                f.push_back(t.substr(a));
            return f;
        };
        const auto titel = felder(kopf), werte = felder(satz.substr(0, satz.find('\n')));
        ASSERT_EQ(titel.size(), werte.size()) << text;
        EXPECT_NE(titel.back().find("QAbzweig"), std::string::npos) << text;
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // The first line holds the titles, the second the record.
    in.nextline();
    in.nextline();
    // The keyword has to be taken off the line here, since the constructor starts with the name.
    UxString typ;
    in >> typ;
    EXPECT_EQ(typ, "VERZW");
    // Another model without the two targets shows that their names are read from the file and not
    // found through objects.
    CTarveloObjekt anderes;
    CVerzweigung r(&anderes, in, 0, 3.761);
    EXPECT_EQ(r.getName(), "V1");
    EXPECT_EQ(r.getNameZielQueb(), "Ueb");
    EXPECT_DOUBLE_EQ(r.getGKKHoch(), 6.0);
    EXPECT_DOUBLE_EQ(r.fAnteilAbzweig, 0.4) << "the share travels with the record";
    // The remaining share is derived from the 0.4 again on reading.
    EXPECT_DOUBLE_EQ(r.fAnteilDrossel, 0.6);

    // The second record format has no title and no keyword. Its last column is the reverse of
    // iKLAuto: 1 means the user's own curve, 0 the automatic one.
    Schreibe(datei, "VZ;A;[Fliessgewaesser];0;0;1;2;1\r\nVZ2;A;B;0;0;1;2;0\r\n");
    UxCSVInput z(datei.c_str(), 0, 1, 0, 0, 0);
    z.nextline();
    CVerzweigung z1(&anderes, z, 1, 6.0);
    EXPECT_EQ(z1.iKLAuto, 0);
    // For the user's curve the name is derived from the element's name.
    EXPECT_EQ(z1.getNameKL(), "VZ_KLAB");
    // The bracketed plain spelling is replaced by the name with ß and ä as single bytes, 0xDF and
    // 0xE4.
    EXPECT_EQ(z1.getNameZielQueb(), UxString("Flie\xdf") + "gew\xe4sser");
    z.nextline();
    CVerzweigung z2(&anderes, z, 1, 6.0);
    EXPECT_EQ(z2.iKLAuto, 1);
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(NetworkVerzweigung, DatabasePositionsByHost)
{
    Anteil(0.25);
    for (int host : {6, 8, 7}) {
        SCOPED_TRACE(host);
        // The host decides how far the writer goes, so it is set before the fields are created.
        iCallingProgramm_g = host;
        CDBFeldListe liste(2884, 68);
        CVerzweigung::ErzeugeDBFelder(&liste);
        // Counting the base fields separately keeps the positions below relative to them: three
        // base fields, so k2 is 20.
        CDBFeldListe objekt(2884, 68);
        CObjekt::ErzeugeDBFelder(&objekt);
        // 41 fields of its own and 144 per pollutant; the flow element's sub-table is empty.
        EXPECT_EQ(liste.GetCount(), objekt.GetCount() + 41 + 144);
        EXPECT_EQ(liste.GetCount(), 188);
        EXPECT_EQ(liste.GetFeld(liste.GetCount())->sName, "Fakk,24");
        const int k2 = objekt.GetCount() + 17;
        ASSERT_EQ(liste.GetFeld(k2)->sName, "Untertabelle_ABFLUSS");
        const char* feste[] = {"Untertabelle_MWERGEBNISSE", "Name", "NEinstau", "Einstau", "NUeber", "Ueblauf",
                               "e0", "Zulauf", "Zulauf TW", "Zulauf RW", "Ablauf", "KlaerUeb", "mittl Qtw",
                               "mittl Qfmd", "RW Spende", "EStauDauer", "UStauDauer", "KUebDauer", "Mischverh",
                               "KzTW_F,1", "KzRW_F,1", "Untertabelle_FBILANZ", "Typ", "Name", "Fzu,1"};
        for (int i = 0; i < static_cast<int>(std::size(feste)); ++i)
            EXPECT_EQ(liste.GetFeld(k2 + 1 + i)->sName, feste[i]) << k2 + 1 + i;
        const int ende = vz->SchreibeDBFelder(&liste, 0);
        // Host 6 stops at field 41, the last one before the sub-table Untertabelle_FBILANZ; the
        // other two go on to field 188.
        EXPECT_EQ(ende, host == 6 ? k2 + 21 : 188);
        EXPECT_EQ(liste.GetFeld(k2 + 1)->sName, "Untertabelle_MWERGEBNISSE");
        EXPECT_EQ(liste.GetFeld(k2 + 1)->iWert, 2899);
        // The database holds the share in percent, and the reader below has to turn 25 back into
        // 0.25.
        EXPECT_DOUBLE_EQ(liste.GetFeld(objekt.GetCount() + 4)->fWert, 25.0);
        EXPECT_DOUBLE_EQ(liste.GetFeld(k2 + 7)->fWert, KEIN_WERT_DB) << "e0 without volumes";
        CVerzweigung r(&model, UxString("Neu"));
        // Reader and writer must walk the same fields; equal end positions show that neither
        // skipped or added one.
        EXPECT_EQ(r.LeseDBFelder(&liste, 0), ende);
        EXPECT_DOUBLE_EQ(r.fAnteilAbzweig, 0.25);
        EXPECT_DOUBLE_EQ(r.fAnteilDrossel, 0.75);
        EXPECT_EQ(r.getNameZielQueb(), "Ueb");
        EXPECT_EQ(r.getTypName(), "VERZW");
    }
    // The class's pictures are its own (single and group), whatever the pictures hold.
    EXPECT_NE(CVerzweigung::pBitmapEinzel, nullptr);
    EXPECT_NE(CVerzweigung::pBitmapGruppe, nullptr);
    EXPECT_EQ(vz->GetBitmapEinzel(), CVerzweigung::pBitmapEinzel);
    EXPECT_EQ(vz->GetBitmapGruppe(), CVerzweigung::pBitmapGruppe);
}

} // namespace

namespace {

TEST_F(NetworkVerzweigung, OverflowArrowToAnotherDrawnTarget)
{
    CMap1 map;
    CSysVarGrafik g;
    // Symbol rectangle and centre are set separately: lines start and end at the centre, the
    // redraw area uses the rectangle.
    auto setze = [&](CAbfluss* e, int x, int y) {
        CRect r(x - 5, y - 5, x + 5, y + 5);
        e->setIconPosition(map, r, 0.0, 0.0);
        CPoint p(x, y);
        e->setBitmapMittelpunkt(p);
    };
    setze(vz, 10, 10);
    setze(ab, 40, 10);
    setze(ueb, 10, 40);
    // The outflow arrow is switched off, so any recorded line belongs to the overflow.
    model.DrawZiel = 0;
    model.DrawUeb = 1;
    CRecordingDC dc;
    vz->DrawVerbindung(&dc, &g);
    auto linien = dc.RecordsOf(CDC::Op::Line);
    ASSERT_FALSE(linien.empty()) << dc.Describe();
    EXPECT_EQ(linien.front().call.points.front(), CPoint(10, 10));
    EXPECT_EQ(linien.front().call.points.back(), CPoint(10, 40));
    EXPECT_EQ(linien.front().state.pen.color, g.cFarbeUeberlauf);
    CRect r = vz->GetInvalidateIconRect();
    // The receiver's symbol reaches from y = 35 to 45, and a CRect excludes its lower edge, so 44
    // is the last row inside.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 44))) << "the overflow target's symbol is redrawn too";

    // The overflow going where the outflow goes draws no second arrow; the tracker its line.
    dc.ClearRecords();
    vz->setNameZielQueb(UxString("Ab"));
    // The new name takes effect only once it is resolved again.
    vz->Zuordnen();
    vz->DrawVerbindung(&dc, &g);
    EXPECT_TRUE(dc.RecordsOf(CDC::Op::Line).empty()) << dc.Describe();
    vz->DrawTrackerVerbindung(&dc);
    EXPECT_FALSE(dc.RecordsOf(CDC::Op::Line).empty());
    model.DrawUeb = 0;
    // Recorded calls pile up, so they are cleared before checking that nothing is drawn.
    dc.ClearRecords();
    vz->DrawTrackerVerbindung(&dc);
    EXPECT_TRUE(dc.RecordsOf(CDC::Op::Line).empty()) << dc.Describe();
}

// The divider's water-balance table: inflow, outflow, overflow, the three maxima and the
// balance error, each in its column; nothing computed before a run.
TEST_F(NetworkVerzweigung, WaterBalanceTableShowsEachQuantityInItsColumn)
{
    EXPECT_EQ(vz->GetTabellenText(3, 0), "V1");
    EXPECT_EQ(vz->GetTabellenText(3, 3), model.cNichtBerechnet) << "no results yet";
    Anteil(0.25);
    vz->InitSimulation();
    // Inflow volume is 0.7 * 300 = 210, of which 52.5 goes to the branch and 157.5 to the outflow;
    // the maxima are 0.4, 0.1 and 0.3.
    for (double q : {0.2, 0.4, 0.1})
        Schritt(q);
    vz->SimEnde();
    vz->bErgebnis = 1;
    auto zahl = [](double w) { return knoten::Zahl("%7.2lf", w); };
    const double F = model.fWBFaktor;
    // Inflow, outflow and overflow must differ even after rounding to two decimals, or swapped
    // columns would pass unnoticed.
    ASSERT_NE(zahl(F * vz->getSumZulauf()), zahl(F * vz->getSumAblauf()));
    ASSERT_NE(zahl(F * vz->getSumAblauf()), zahl(F * vz->getSumUeberlauf()));
    ASSERT_NE(zahl(vz->getMaxZulauf()), zahl(vz->getMaxUeberlauf()));
    // The factor scales the volume sums only, not the maxima or the errors. Columns outside 0 to
    // 10 return an empty text.
    const std::pair<int, UxString> faelle[] = {
        {3, zahl(F * vz->getSumZulauf())}, {4, zahl(F * vz->getSumAblauf())}, {5, zahl(F * vz->getSumUeberlauf())},
        {6, zahl(vz->getMaxZulauf())},     {7, zahl(vz->getMaxAblauf())},     {8, zahl(vz->getMaxUeberlauf())},
        {9, zahl(vz->getFehlerAbs())},     {10, zahl(vz->getFehlerProz())},   {11, UxString()},
        {-1, UxString()}};
    for (const auto& [spalte, text] : faelle)
        EXPECT_EQ(vz->GetTabellenText(3, spalte), text) << spalte;
}

} // namespace

namespace {

// The columns of table t: width, alignment, title, unit and shown flag of each.
std::string Spalten(CListenInfo* info, int t)
{
    // Packs the layout into one text so that a single comparison covers order, number and content
    // of the columns. Each column ends in a blank, which the expected pieces need too, as they are
    // joined without separators.
    std::string s;
    CTabellenInfo* tab = info->GetTabellenInfo(t);
    for (int c = 0; c < tab->GetSpalten(); ++c) {
        const CFeldInfo& f = tab->Feld(c);
        s += std::to_string(f.iBreite) + "," + std::to_string(f.iAusrichtung) + "," + std::to_string(f.nTitelID) +
             "," + std::to_string(f.nEinheitID) + "," + std::to_string(f.bAnzeigen) + " ";
    }
    return s;
}

TEST_F(NetworkVerzweigung, EachStructureKeepsItsOwnColumnsInTheDataResultsAndBalanceTables)
{
    const std::string name = "100,0,1780,1094,1 ", ziele = "100,0,1980,1094,1 100,0,1981,1094,1 80,1,1721,1709,1 ";
    // The first four columns are common to both classes. For the divider column 4 follows with
    // title 1618, the rate read as 25.00 in the long-term test.
    const std::string lzs = name + "80,1,1528,1755,1 80,1,1548,1755,0 80,1,1806,1876,1 ";
    const std::string bilanzKopf = "120,0,1780,1094,1 80,1,1528,1755,1 80,1,1548,1755,0 100,1,1983,1756,1 100,1,1514,1756,1 ";
    // These closing columns carry a shown flag of 0: they exist in the layout but start hidden.
    const std::string bilanzEnde =
        "80,1,1768,1752,0 80,1,1765,1752,0 80,1,1767,1752,0 80,1,1637,1756,0 80,1,1638,1752,0 ";
    // Host 6 has one column more than host 8, title 2081; the remaining ones are the same.
    const std::string rueLzs = lzs + "80,1,2081,1876,1 80,1,1928,1752,1 80,1,1930,1752,1 80,1,1932,1752,1 ";
    const std::string rueLzs8 = lzs + "80,1,1928,1752,1 80,1,1930,1752,1 80,1,1932,1752,1 ";
    const struct {
        int host;
        bool rue;
        UINT typ, gruppe;
        int liste;
        std::string t0, t2, t3;
    } faelle[] = {
        {6, true, 2864, 1136, 67, name + ziele + "80,1,1825,1752,1 ", rueLzs,
         bilanzKopf + "80,1,1999,1756,1 80,1,2000,1756,1 100,1,1539,1756,1 80,1,1618,1816,1 " + bilanzEnde},
        {8, true, 2864, 1136, 67, name + ziele + "80,1,1825,1752,1 ", rueLzs8,
         bilanzKopf + "80,1,1999,1756,1 80,1,2000,1756,1 100,1,1539,1756,1 80,1,1618,1816,1 " + bilanzEnde},
        {6, false, 2884, 1166, 68, name + ziele + "80,1,1825,1816,1 80,1,1824,1816,1 ",
         lzs + "80,1,1618,1816,1 ", bilanzKopf + "100,1,1539,1756,1 " + bilanzEnde},
        {8, false, 2884, 1166, 68, name + ziele + "80,1,1825,1816,1 80,1,1824,1816,1 ",
         lzs + "80,1,1618,1816,1 ", bilanzKopf + "100,1,1539,1756,1 " + bilanzEnde},
    };
    // The layout depends on the host at the moment it is built. The old value is put back right
    // after, before the ASSERT can leave the test early.
    const int host = iCallingProgramm_g;
    for (const auto& f : faelle) {
        iCallingProgramm_g = f.host;
        CListenInfo* info = f.rue ? NeuesLayout<CRegenueberlauf>() : NeuesLayout<CVerzweigung>();
        iCallingProgramm_g = host;
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetTypNameID(), f.typ);
        EXPECT_EQ(info->GetGruppenNameID(), f.gruppe);
        EXPECT_EQ(info->GetTyp(), f.liste);
        EXPECT_EQ(info->GetAnzahlTabellen(), 7);
        EXPECT_EQ(Spalten(info, 0), f.t0) << f.host << f.rue;
        for (int t : {0, 2, 3})
            EXPECT_EQ(info->GetTabellenInfo(t)->GetTyp(), t);
        EXPECT_EQ(Spalten(info, 2), f.t2) << f.host << f.rue;
        // The divider's balance table has eleven columns, 0 to 10; the overflow structure adds the
        // titles 1999, 2000 and 1618.
        EXPECT_EQ(Spalten(info, 3), f.t3) << f.host << f.rue;
        EXPECT_EQ(info->GetTabellenInfo(6)->GetSpalten(), 12);
    }
}

} // namespace
