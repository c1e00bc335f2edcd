// The infiltrating basin: seepage through the outflow channel, the infiltration-area curve
// and its records.
#include "BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "platform/File.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/Grundwasser.h"
#include "model/infiltration/SickerBecken.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"
#include "model/rain/KennlinienListe.h"
#include "model/objects/SysVarGrafik.h"
#include "platform/MapControl.h"

#include <set>

namespace {

using InfiltrationSickerBecken = BeckenTest;

// Gives the tests read access to pStoffAbsetz, which a derived class can reach but a test cannot.
struct CZeigeSicker : CSickerBecken {
    CZeigeSicker(CTarveloObjekt* m, const char* n) : CSickerBecken(m, UxString(n)) {}
    CStoffAbsetz* Absetz() const { return pStoffAbsetz; }
};

// Copies a curve's points in order. A null curve gives an empty vector, so a size check reports
// the failure instead of a crash.
std::vector<std::pair<double, double>> Punkte(CKennlinie* k)
{
    std::vector<std::pair<double, double>> p;
    for (int i = 0; k && i < k->getAnzahlKennlPunkte(); ++i)
        p.emplace_back(k->getXWert(i), k->getYWert(i));
    return p;
}

TEST_F(InfiltrationSickerBecken, OutflowCurveIsTheInfiltrationCapacity)
{
    CSickerBecken b(&model, UxString("S1"));
    EXPECT_EQ(b.bKLQabAuto, 1) << "the outflow of an infiltrating basin is always derived";
    // Turns off the automatic infiltration curve, so that the curve set next is the one the
    // outflow is built from.
    b.bKLSickAuto = 0;
    b.setKennlinieSicker(Kurve("S1_KLSIK", KL_SICKERFLAECHE, {{0, 0}, {1, 100}}));
    b.setKfWert(1e-5);
    b.KennlinienAufbauen();
    const auto p = Punkte(b.getKennlinieQab());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0].second, 0.0);
    EXPECT_DOUBLE_EQ(p[1].first, 1.0);
    // Area times kf times one half: 100 * 1e-5 * 0.5 = 0.0005. The x values are taken over
    // unchanged.
    EXPECT_NEAR(p[1].second, 0.0005, 1e-15);
    EXPECT_EQ(b.getKennlinieSicker()->getName(), "S1_KLSIK");
}

TEST_F(InfiltrationSickerBecken, SeepageTravelsThroughTheOutflowChannel)
{
    auto* gw = new CGrundwasser(&model, UxString("GW"));
    // The groundwater must be registered with the model before Neu runs, because Neu takes the
    // basin's target from there.
    model.SetzeEinzelsatz(gw);
    CSickerBecken b(&model, UxString("S1"));
    b.Neu();
    EXPECT_EQ(b.getAbfluss(), gw);
    EXPECT_EQ(b.getNameNachSicker(), "GW");
    // The target belongs to the seepage, so the name of the ordinary outflow target stays empty
    // and its setter returns 0 without touching the link.
    EXPECT_EQ(b.getNameNachAblauf(), "");
    EXPECT_EQ(b.setNameNachAblauf(UxString("X")), 0);
    EXPECT_EQ(b.getNameZiel(), "GW") << "setting the outflow target name does nothing";

    // A run's outflow figures are reported as seepage.
    FesteKurven(b);
    b.setQzu(0.05);
    // One step with inflow moves water through the outflow channel. The basin reports that sum as
    // seepage and zero as ordinary outflow, so the same water is not counted twice.
    b.Abfluss();
    EXPECT_GT(b.getSumSicker(), 0.0);
    EXPECT_DOUBLE_EQ(b.getSumSicker(), b.getSumQab());
    // The seepage maximum is given in a unit 1000 times smaller than that of the outflow maximum.
    EXPECT_DOUBLE_EQ(b.getMaxSicker(), b.getMaxQab() * 1000.0);
    EXPECT_DOUBLE_EQ(b.getSumAblauf(), 0.0);
    EXPECT_DOUBLE_EQ(b.getMaxAblauf(), 0.0);
    // The groundwater receives the outflow as its inflow within the same call.
    EXPECT_DOUBLE_EQ(gw->getQzu(), b.getQab());
}

TEST_F(InfiltrationSickerBecken, UserCurveMovesFromTheModelListAndFollowsRenaming)
{
    CSickerBecken b(&model, UxString("S1"));
    b.bKLSickAuto = 0;
    // Starts without a curve, so whatever is found later must have come from the model's list.
    b.setKennlinieSicker(nullptr);
    CKennlinie* k = Kurve("S1_KLSIK", KL_SICKERFLAECHE, {{0, 0}, {2, 40}});
    k->EinfuegeInListe(&model);
    const int vorher = static_cast<int>(std::distance(model.KennlinieListe->begin(), model.KennlinieListe->end()));
    // Looks the curve up by its name, the basin's name plus _KLSIK, and takes it over.
    b.KennlinienZuordnen();
    ASSERT_NE(b.getKennlinieSicker(), nullptr);
    EXPECT_DOUBLE_EQ(b.getKennlinieSicker()->AuswerteX(2.0), 40.0);
    // The list is one shorter, so the curve was moved and not copied.
    EXPECT_EQ(std::distance(model.KennlinieListe->begin(), model.KennlinieListe->end()), vorher - 1);
    // The curve is no longer in the list now. A repeated call must keep the one already taken
    // instead of clearing it.
    b.KennlinienZuordnen();
    EXPECT_DOUBLE_EQ(b.getKennlinieSicker()->AuswerteX(2.0), 40.0) << "a second call finds nothing";

    UxString neu("S2");
    // The stored curve name and the curve itself must change together, since the assignment goes
    // by name.
    b.Umbenennen(neu);
    EXPECT_EQ(b.getNameKennlinieSicker(), "S2_KLSIK");
    EXPECT_EQ(b.getKennlinieSicker()->getName(), "S2_KLSIK");

    // The user curve goes back into the model's list before a file is written.
    b.EintragenKennlinie();
    bool drin = false;
    for (CKennlinie* c : *model.KennlinieListe)
        drin = drin || c == b.getKennlinieSicker();
    EXPECT_TRUE(drin);
    // The basin is a local object and ends before the fixture's model. Taking the curve out again
    // keeps the list from holding on to it after that.
    model.KennlinieListe->remove(b.getKennlinieSicker());
}

TEST_F(InfiltrationSickerBecken, CheckWantsTheInfiltrationCurve)
{
    CSickerBecken ziel(&model, UxString("Z"));
    CSickerBecken b(&model, UxString("S1"));
    FesteKurven(b);
    // Both targets and the other curves are supplied, so that the infiltration curve is the one
    // thing left to complain about.
    b.setZiel(&ziel);
    b.setNameZiel(UxString("Z"));
    b.setZielQueb(&ziel);
    b.bKLSickAuto = 0;
    b.setKennlinieSicker(nullptr);
    try {
        b.CheckData(3);
        // Reached when CheckData returns without throwing.
        FAIL() << "a missing infiltration curve must be reported";
    } catch (CFehler& e) {
        EXPECT_EQ(e.getTyp(), FEHLER_MODELL);
        // The message has to name the basin, or the user could not tell which element is meant.
        EXPECT_NE(std::string(e.getText()).find("S1"), std::string::npos);
    }
    // A curve that exists is not enough: an area of -5 at depth 1 is rejected, while the same
    // curve with 5 passes.
    b.setKennlinieSicker(Kurve("S1_KLSIK", KL_SICKERFLAECHE, {{0, 0}, {1, -5}}));
    EXPECT_THROW(b.CheckData(3), CFehler) << "negative areas";
    b.setKennlinieSicker(Kurve("S1_KLSIK", KL_SICKERFLAECHE, {{0, 0}, {1, 5}}));
    EXPECT_EQ(b.CheckData(3), 1);
}

TEST_F(InfiltrationSickerBecken, LinksThatMatchNothingAreCleared)
{
    auto* klasse = new CBodenKlasse(&model, UxString());
    UxString name("Sand");
    klasse->setName(name);
    auto* satz = new CStoffAbsetz(&model, UxString("Absetz"));
    CZeigeSicker b(&model, "S1");
    b.sNameBodenKlasse = "Sand";
    b.sNameStoffAbsetz = "Absetz";
    // Turns the stored names into pointers to the model's objects.
    b.Zuordnen();
    EXPECT_EQ(b.pBodenKlasse, klasse);
    EXPECT_EQ(b.Absetz(), satz);

    // Names that match nothing leave no pointer to objects that may be deleted.
    b.sNameBodenKlasse = "Ton";
    b.sNameStoffAbsetz = "anders";
    // The second call must overwrite both pointers with null instead of leaving the earlier
    // matches in place.
    b.Zuordnen();
    EXPECT_EQ(b.pBodenKlasse, nullptr);
    EXPECT_EQ(b.Absetz(), nullptr);
}

TEST_F(InfiltrationSickerBecken, CsvRecordPerHostAndKfScaling)
{
    const std::string datei = (dir / "sicker.csv").string();
    for (int host : {6, 2}) {
        // The host program is a global that decides which fields the record has, so writing and
        // reading below run under the same value.
        iCallingProgramm_g = host;
        CSickerBecken a(&model, UxString("S1"));
        a.setKfWert(1e-5);
        a.sNameBodenKlasse = "Sand";
        a.bKLSickAuto = 0;
        {
            // A basin of this kind itself frames its record with its keyword and line end.
            UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
            a.SetAusgabeKopf(1);
            a.SchreibeObjekt(out, 0);
        }
        const auto zeilen = Zeilen(Lies(datei));
        ASSERT_EQ(zeilen.size(), 2u);
        const auto kopf = Felder(zeilen[0]);
        const auto werte = Felder(zeilen[1]);
        ASSERT_EQ(kopf.size(), werte.size());
        EXPECT_NE(kopf.front().find("REM_SICKERBK"), std::string::npos) << zeilen[0];
        EXPECT_NE(werte.front().find("SICKERBK"), std::string::npos) << zeilen[1];
        // Host 2 writes one more field after kf, the flag for the automatic curve. That puts kf
        // last for host 6 and second to last for host 2.
        const size_t kf = host == 6 ? werte.size() - 1 : werte.size() - 2;
        // 1e-5 m/s appear as 10 in the file; the reading constructor has to scale back, as checked
        // below.
        EXPECT_DOUBLE_EQ(std::stod(werte[kf]), 10.0) << "kf is written in 1e-6 m/s";
        EXPECT_NE(kopf[kf].find("Kf-Wert"), std::string::npos);
        if (host == 2) {
            EXPECT_EQ(werte.back(), "0");
        }

        {
            std::ofstream nur(datei, std::ios::binary);
            // The header line is dropped, so the reader starts directly at the record.
            nur << zeilen[1] << "\r\n";
        }
        UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
        UxString wort;
        in >> wort; // the reader of the file takes the keyword
        CSickerBecken b(&model, in, 0, 3.761);
        EXPECT_DOUBLE_EQ(b.fKfWert, 1e-5);
        EXPECT_EQ(b.sNameBodenKlasse, "Sand");
        // The record of host 6 has no field for the flag, so the 0 set before writing is lost and
        // the new basin keeps its default of 1.
        EXPECT_EQ(b.bKLSickAuto, host == 6 ? 1 : 0) << "host 6 keeps the automatic curve";
        // The curve's name is not taken from the source object; it follows from the basin name
        // that was read.
        EXPECT_EQ(b.getNameKennlinieSicker(), "S1_KLSIK");
    }
}

TEST_F(InfiltrationSickerBecken, DatabaseFieldsAndArchive)
{
    CDBFeldListe liste(2802, 39);
    // The field list is set up once by a static call and then serves both directions: a fills it
    // and b reads from it.
    CSickerBecken::ErzeugeDBFelder(&liste);
    CSickerBecken a(&model, UxString("S1"));
    a.setKfWert(1e-5);
    a.setNameNachSicker(UxString("GW"));
    a.sNameBodenKlasse = "Lehm";
    // Writing and reading must agree on the number of fields, 8 in both cases, or the fields that
    // follow would shift.
    EXPECT_EQ(a.SchreibeDBFelder(&liste, 0), 8);
    // The database uses the same scaling as the CSV file, 1e-5 m/s stored as 10.
    EXPECT_DOUBLE_EQ(liste.GetFeld(8)->fWert, 10.0);
    EXPECT_EQ(liste.GetFeld(4)->sWert, "GW");
    CSickerBecken b(&model, UxString("S2"));
    EXPECT_EQ(b.LeseDBFelder(&liste, 0), 8);
    EXPECT_DOUBLE_EQ(b.fKfWert, 1e-5);
    EXPECT_EQ(b.sNameBodenKlasse, "Lehm");
    EXPECT_EQ(b.getNameNachSicker(), "GW");

    // Archive: a user curve travels with the element; the short-lived fields of 3.543 are skipped.
    model.iAnzStoffe = 0;
    CBecken::iAnzStoffeDatei = 0;
    a.bKLSickAuto = 0;
    a.setKennlinieSicker(Kurve("S1_KLSIK", KL_SICKERFLAECHE, {{0, 0}, {1, 7}}));
    for (double v : {3.761, 3.0}) {
        // The file version is a global that Serialize consults, so it has to be set before
        // loading. The two values lie on either side of 3.543, and neither record carries the
        // extra int.
        fVersionsNummerDatei_g = v;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            a.Serialize(ar);
            ar.Close();
        }
        auto bytes = datei.Detach();
        CSickerBecken c;
        CMemFile lesen(bytes);
        CArchive ar(&lesen, CArchive::load);
        c.Serialize(ar);
        // No bytes may be left over; a stray read of the extra int would show up here or as an
        // archive error.
        EXPECT_EQ(lesen.GetPosition(), bytes.size());
        EXPECT_DOUBLE_EQ(c.fKfWert, 1e-5);
        EXPECT_EQ(c.sNameBodenKlasse, "Lehm");
        // Stops before the curve is used, as the next check would go through a null pointer.
        ASSERT_NE(c.getKennlinieSicker(), nullptr);
        EXPECT_DOUBLE_EQ(c.getKennlinieSicker()->AuswerteX(1.0), 7.0);
    }
    fVersionsNummerDatei_g = 3.543;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        a.Serialize(ar);
        // Storing does not write this int, so the test appends it by hand right behind the record.
        ar << 12345;  // the discarded int of those versions
        // A marker behind the int. If loading did not skip the int, the read below would start
        // four bytes early and not give 2.5.
        ar << 2.5;
        ar.Close();
    }
    auto bytes = datei.Detach();
    CSickerBecken c;
    CMemFile lesen(bytes);
    CArchive ar(&lesen, CArchive::load);
    c.Serialize(ar);
    double danach = 0.0;
    ar >> danach;
    EXPECT_DOUBLE_EQ(danach, 2.5) << "the int of 3.543 is read past";
}

TEST_F(InfiltrationSickerBecken, TableTextAndCopy)
{
    CSickerBecken a(&model, UxString("S1"));
    a.setKfWert(2e-5);
    a.sNameBodenKlasse = "Kies";
    a.fLaenge = 9.0;
    EXPECT_EQ(a.GetTabellenText(0, 0), "S1");
    EXPECT_EQ(a.GetTabellenText(0, 3), "Unbekannt");
    // The copying constructor takes the soil values as well as the dimensions inherited from the
    // basin.
    CSickerBecken b(&model, &a);
    EXPECT_DOUBLE_EQ(b.fKfWert, 2e-5);
    EXPECT_EQ(b.sNameBodenKlasse, "Kies");
    EXPECT_DOUBLE_EQ(b.fLaenge, 9.0);
    CSickerBecken c(&model, UxString("S3"));
    c.Kopiere(&a);
    EXPECT_DOUBLE_EQ(c.fKfWert, 2e-5);
    CBecken fremd(&model, UxString("B"));
    fremd.fLaenge = 3.0;
    // Kopiere checks the type of its source. The length would become 3.0 if the plain basin were
    // accepted, but it stays 9.0.
    c.Kopiere(&fremd);
    EXPECT_DOUBLE_EQ(c.fLaenge, 9.0) << "a plain basin is not of this class";
}

TEST_F(InfiltrationSickerBecken, MapShowsTheSeepageArrowInItsColourAsThePlanDoes)
{
    CAbfluss grund(&model, UxString("GW")), ueb(&model, UxString("U"));
    CSickerBecken s(&model, UxString("S"));
    s.setZiel(&grund);
    s.setZielQueb(&ueb);
    // Icon and plan positions are made equal for each element, so both drawing forms should give
    // identical end points and can share one expectation.
    s.cIconPunkt = s.cPlanPunkt = CPoint(10, 10);
    grund.cIconPunkt = grund.cPlanPunkt = CPoint(10, 100);
    ueb.cIconPunkt = ueb.cPlanPunkt = CPoint(100, 10);
    CSysVarGrafik grafik;
    CMap1 map;
    // Stays on throughout. The seepage arrow must still vanish when DrawSik is 0, although it
    // leads to the element set as the target.
    model.DrawZiel = 1;
    model.DrawUeb = 1;
    // Colours of the arrows each form draws, and the position each arrow ends at.
    auto pfeile = [&](bool karte) {
        CRecordingDC dc;
        if (karte)
            s.DrawVerbindung(&dc, map, &grafik);
        else
            s.DrawVerbindung(&dc, &grafik);
        // A set makes the comparison independent of drawing order and repeated lines. Lines that
        // do not start at the basin's point, such as strokes of an arrow head, are left out.
        std::set<std::pair<COLORREF, std::pair<int, int>>> p;
        for (const auto& r : dc.RecordsOf(CDC::Op::Line))
            if (r.call.points.front() == CPoint(10, 10))
                p.insert({r.state.pen.color, {r.call.points.back().x, r.call.points.back().y}});
        return p;
    };
    using P = std::set<std::pair<COLORREF, std::pair<int, int>>>;
    // The overflow arrow is expected in both passes, so switching the seepage off must not affect
    // it.
    for (int sik : {1, 0}) {
        SCOPED_TRACE(sik);
        model.DrawSik = sik;
        P erwartet{{grafik.cFarbeUeberlauf, {100, 10}}};
        if (sik)
            erwartet.insert({grafik.cFarbeSicker, {10, 100}});
        EXPECT_EQ(pfeile(false), erwartet);
        EXPECT_EQ(pfeile(true), erwartet);
    }
}

} // namespace
