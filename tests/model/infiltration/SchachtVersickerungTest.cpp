// The infiltration shaft: standard diameters, its design against the depth balance, the
// design hints and chart, and its records.
#include "BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/File.h"

#include <cmath>

namespace {

using InfiltrationSchacht = BeckenTest;

// Cut after 14 decimals, so about 3e-15 below pi. Areas built from it are therefore compared with
// a tolerance such as 1e-12, not for exact equality.
constexpr double kPi = 3.14159265358979;

// Turns the outcome of a design run into a number: 0 when Vordimensionierung returns normally, the
// text id when the error text equals text 5517, 5518 or 5519 with the shaft's name put in for %1,
// and 1 for any other CFehler. Exceptions of other types pass through and fail the test.
UINT Hinweis(CSchachtVersickerung& s)
{
    try {
        s.Vordimensionierung();
    } catch (CFehler& f) {
        for (UINT id : {5517u, 5518u, 5519u}) {
            UxString t(id);
            t.Replace("%1", s.getName());
            if (f.getText() == t)
                return id;
        }
        return 1;
    }
    return 0;
}

// The model's design rain after Reinhold with r15,1 = 120 l/(s·ha).
CBemessungsregen* Reinhold(CTarveloObjekt& model)
{
    auto* regen = new CBemessungsregen(&model, UxString("BR"));
    // The rain has to be attached to the model before a design or chart is run, because the shaft
    // is not handed the rain directly.
    model.pBemessungsregen = regen;
    regen->SetRegenTyp(BR_REINHOLD);
    regen->SetRegenspende(UxString("Testort"), 120.0);
    return regen;
}

TEST_F(InfiltrationSchacht, StandardDiameters)
{
    CSchachtVersickerung s(&model, UxString("S1"));
    // DN 1200 tells the table from a formula: 1.2 times the inner diameter would give 1.44, the
    // table gives 1.45. DN 900 is not in the table, so its outer diameter is 0.9 * 1.2 = 1.08 and
    // it does not count as standard.
    struct Fall {
        int dn;
        double innen, aussen;
        int standard;
    } faelle[] = {{800, 0.8, 1.0, 1}, {1000, 1.0, 1.2, 1}, {1200, 1.2, 1.45, 1}, {1500, 1.5, 1.8, 1}, {900, 0.9, 1.08, 0}};
    for (const Fall& f : faelle) {
        s.setDurchmesser(f.dn);
        EXPECT_DOUBLE_EQ(s.fDInnen, f.innen) << f.dn;
        EXPECT_NEAR(s.fDAussen, f.aussen, 1e-12) << f.dn;
        EXPECT_EQ(s.IstStandard(), f.standard) << f.dn;
    }
    // setDurchmesser sets the diameters and the standard flag but leaves iDNSchacht at its
    // default. Code that changes the DN has to set both.
    EXPECT_EQ(s.iDNSchacht, 1000);
    EXPECT_TRUE(model.SchachtVersickerungListe->Contains(&s));
    EXPECT_DOUBLE_EQ(s.fKfWert, 1e-4);
    EXPECT_EQ(s.sNameBodenKlasse, "Sand");
}

TEST_F(InfiltrationSchacht, OverflowPlateauIsInnerAreaPlusReducedArea)
{
    CSchachtVersickerung s(&model, UxString("S1"));
    s.setFlaecheRed(0.5);
    s.BerechneVolumenEtc();
    s.KennlinienAufbauen();
    // The default inner diameter of 1 m gives about 0.785, so the plateau lies at about 1.285 with
    // the reduced area of 0.5.
    const double Ai = 1.0 * 1.0 * kPi * 0.25;
    EXPECT_NEAR(s.fMaxQuebBem, Ai + 0.5, 1e-12);
    CKennlinie* k = s.getKennlinieQueb();
    ASSERT_NE(k, nullptr);
    // The overflow is zero up to a depth of 1.0, reaches its maximum 0.1 m higher and stays level
    // from there on, which the point at 2.1 checks.
    const std::pair<double, double> punkte[] = {{0.0, 0.0}, {1.0, 0.0}, {1.1, Ai + 0.5}, {2.1, Ai + 0.5}};
    for (auto [x, y] : punkte)
        EXPECT_NEAR(k->AuswerteX(x), y, 1e-12) << x;
    s.bMaxQuebAuto = 0;
    s.fMaxQuebBem = 0.2;
    EXPECT_DOUBLE_EQ(s.BerechneMaxUeberlauf(), 0.2) << "a maximum entered by hand stays";
}

TEST_F(InfiltrationSchacht, DesignBalancesTheDepth)
{
    CBemessungsregen* regen = Reinhold(model);
    CSchachtVersickerung s(&model, UxString("S1"));
    s.setFlaecheRed(0.02);
    s.fTiefe = 3.0;
    s.BerechneVolumenEtc();
    // 0.02 ha of reduced area are 200 m². The outer diameter da governs the seepage area, the
    // inner area Ai the storage.
    const double da = 1.2, Ai = kPi * 0.25, kf = 1e-4, fZ = s.fFZ, Au = 200.0;
    // Half the wall plus the base: da * pi * z / 2 + pi * da² / 4. With z = 3 and da = 1.2 this is
    // 1.8 * 1.2 * pi, about 6.79 m².
    EXPECT_NEAR(s.fSickerFlaeche, (3.0 / 2 + da / 4) * da * kPi, 1e-12);
    EXPECT_NEAR(s.fSickerRate, s.fSickerFlaeche * kf, 1e-15) << "the saturated capacity";
    EXPECT_DOUBLE_EQ(s.fUeberlaufhoehe, 3.0);

    EXPECT_EQ(Hinweis(s), 0u);
    EXPECT_EQ(s.bVordimGueltig, 1);
    const double D = s.fDauerMass;
    const double r = regen->GetRegenspende(D, 0.2);
    // Volume still unstored at depth z: inflow less seepage, times fZ, less the shaft's content.
    // The factor 6e-6 turns l/(s·ha) times minutes times m² into m³ (60 / 1000 / 10000). The 30 is
    // 60 s per minute times one half, as seepage runs at half the saturated kf.
    auto R = [&](double z) { return (r * D * Au * 6e-6 - (z * 0.5 + da * 0.25) * da * kPi * (D * kf) * 30) * fZ - Ai * z; };
    const double z = s.fVolumenBem / Ai;
    EXPECT_LE(R(z), 1e-9) << "the stored volume holds the governing rain";
    // At 1.1 cm less depth the rain no longer fits, so the result may lie at most about one
    // centimetre above the exact balance.
    EXPECT_GT(R(z - 0.011), 0.0);
    // No other duration needs more.
    for (int d = 5; d <= 150; d += 5) {
        const double rd = regen->GetRegenspende(d, 0.2);
        const double Vin = rd * d * Au * 6e-6;
        const double zd = s.fVolumenBem / Ai;
        EXPECT_LE((Vin - (zd * 0.5 + da * 0.25) * da * kPi * (d * kf) * 30) * fZ - Ai * zd, 1e-9) << d;
    }
    EXPECT_DOUBLE_EQ(s.fVolumenErf, s.fVolumenBem);
    const double As = (3.0 * 0.5 + da * 0.25) * da * kPi;
    // Time to empty the full depth of 3 m, not the designed one, again at half kf: 2.356 / (6.786
    // * 5e-5) is about 6944 s.
    EXPECT_NEAR(s.fEntleerungszeit, Ai * 3.0 / (As * kf * 0.5), 1e-6);

    // Only the depth is adapted, rounded up.
    const double tiefe = std::ceil(s.fVolumenBem / Ai * 100 - 1e-9) * 0.01;
    // The one-argument call returns the proposed depth without storing it. The 1e-9 taken off in
    // the expected value keeps rounding noise from adding a whole centimetre.
    EXPECT_DOUBLE_EQ(s.WertAnpassen(2), tiefe);
    EXPECT_DOUBLE_EQ(s.WertAnpassen(0), 0.0);
    // In the two-argument call the second argument picks the dimension. Length (0) and width (1)
    // do not apply to a round shaft and stay as they are; 2 writes the depth, and the overflow
    // height has to follow it.
    s.WertAnpassen(0, 0);
    s.WertAnpassen(0, 1);
    EXPECT_DOUBLE_EQ(s.fLaenge, 5.0);
    EXPECT_DOUBLE_EQ(s.fBreite, 5.0);
    s.WertAnpassen(0, 2);
    EXPECT_DOUBLE_EQ(s.fTiefe, tiefe);
    EXPECT_DOUBLE_EQ(s.fUeberlaufhoehe, tiefe);

    // This is pi / 4, so the depth is 1 m apart from rounding in the last digit. The result must
    // be 1.0, not 1.01.
    s.fVolumenBem = 0.785398163397448;
    EXPECT_DOUBLE_EQ(s.WertAnpassen(2), 1.0);
}

TEST_F(InfiltrationSchacht, ABalanceMetExactlyOnACoarseStepKeepsItsDepth)
{
    // The reduced area is chosen so that the 10-min rain fills the DN 1000 shaft to exactly
    // 1 m, which the search meets on its 1-m step.
    Reinhold(model);
    CSchachtVersickerung s(&model, UxString("S1"));
    s.setFlaecheRed(0.0045931100418);
    double d[80], v[80], i[80];
    const int n = s.EStauVerh(d, v, i);
    ASSERT_GE(n, 2);
    ASSERT_EQ(d[1], 10.0);
    // The tolerance of 1e-3 m³ is about 1.3 mm of depth. A search that ran one centimetre too far
    // would be off by about 7.9e-3 m³ and fail.
    EXPECT_NEAR(v[1], kPi * 0.25, 1e-3);
}

TEST_F(InfiltrationSchacht, DesignHints)
{
    Reinhold(model);
    CSchachtVersickerung s(&model, UxString("S1"));
    s.setFlaecheRed(0.02);
    s.fKfWert = 0.0;
    // A leftover volume, so that the reset to zero before hint 5517 can be seen.
    s.fVolumenBem = 3.0;
    EXPECT_EQ(Hinweis(s), 5517u);
    EXPECT_DOUBLE_EQ(s.fVolumenBem, 0.0);
    double d[80], v[80], i[80];
    EXPECT_THROW(s.EStauVerh(d, v, i), CFehler);

    s.fKfWert = 1e-7;
    EXPECT_EQ(Hinweis(s), 5519u);
    // 150 min is the longest duration the Reinhold chart reaches. Hint 5519 belongs to a design
    // whose need is still greatest there, and the results must be stored before the exception is
    // thrown.
    EXPECT_EQ(s.fDauerMass, 150.0);
    EXPECT_GT(s.fVolumenBem, 0.0) << "stored before the hint";

    // A shallow shaft with slow soil fills on a short rain and empties for more than a day.
    s.fKfWert = 4e-6;
    s.setFlaecheRed(0.0005);
    s.fTiefe = 0.5;
    // With the emptying formula of the design test: 0.3927 m³ / (2.073 m² * 2e-6) is about 94,700
    // s, or 26 hours, just over a day.
    EXPECT_EQ(Hinweis(s), 5518u);
    EXPECT_LT(s.fDauerMass, 150.0);
}

TEST_F(InfiltrationSchacht, ChartAroundTheGoverningDuration)
{
    auto* regen = new CBemessungsregen(&model, UxString("BR"));
    model.pBemessungsregen = regen;
    CSchachtVersickerung s(&model, UxString("S1"));
    s.setFlaecheRed(0.01);
    // The durations expected below are laid out around this default, so the test stops here if it
    // changes.
    ASSERT_EQ(s.fDauerMass, 15.0);
    double d[80], v[80], i[80];
    // The caller supplies the three arrays, and the function returns how many entries it filled.
    // With 78 points here, 80 entries leave little room.
    ASSERT_EQ(s.EStauVerh(d, v, i), 78);
    EXPECT_EQ(d[0], 10.0);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(d[k], 11.0 + k);
    // One-minute steps run from 12 to 18 with the governing 15 min in the middle at index 4. From
    // 20 on, 69 further points reach 710, which is 10 min apart on average.
    EXPECT_EQ(d[8], 20.0);
    EXPECT_EQ(d[77], 710.0);
    EXPECT_GT(v[3], 0.0);
    EXPECT_NEAR(i[4], regen->GetRegenspende(15, 0.2), 1e-9);

    regen->SetRegenTyp(BR_REINHOLD);
    // A governing duration beyond the Reinhold range must not stretch the chart, which still ends
    // at 150 min.
    s.fDauerMass = 300.0;
    EXPECT_EQ(s.EStauVerh(d, v, i), 30);
    EXPECT_EQ(d[29], 150.0);
}

TEST_F(InfiltrationSchacht, ArchiveAndCsvRoundTrips)
{
    model.iAnzStoffe = 0;
    // The count for the file is static and outlives the test, so it is set together with the
    // model's count before anything is stored.
    CBecken::iAnzStoffeDatei = 0;
    CSchachtVersickerung a(&model, UxString("S1"));
    a.iSchachtTyp = 1;
    a.fDFilter = 0.3;
    a.fDSand = 0.1;
    a.fReserve = 2.5;
    a.iDNSchacht = 1200;
    a.setDurchmesser(1200);
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        a.Serialize(ar);
        // Closing writes out what the archive still buffers; Detach would otherwise hand over an
        // incomplete record.
        ar.Close();
    }
    auto bytes = datei.Detach();
    CSchachtVersickerung c;
    CMemFile lesen(bytes);
    CArchive ar(&lesen, CArchive::load);
    c.Serialize(ar);
    // Loading must consume exactly what was stored, or the next element in a file would be read
    // from the wrong position.
    EXPECT_EQ(lesen.GetPosition(), bytes.size());
    EXPECT_EQ(c.iSchachtTyp, 1);
    EXPECT_DOUBLE_EQ(c.fDFilter, 0.3);
    EXPECT_DOUBLE_EQ(c.fDSand, 0.1);
    EXPECT_DOUBLE_EQ(c.fReserve, 2.5);
    EXPECT_DOUBLE_EQ(c.fDInnen, 1.2);
    EXPECT_DOUBLE_EQ(c.fDAussen, 1.45);
    EXPECT_EQ(c.iDNSchacht, 1200);
    // Init2 decides anew whether the shaft is standard by comparing the loaded diameters with the
    // table entry of its DN.
    c.Init2();
    EXPECT_EQ(c.IstStandard(), 1) << "the table's diameters of the table's DN are locked";
    EXPECT_DOUBLE_EQ(c.fDAussen, 1.45);
    c.fDInnen = 0.95;
    c.fDAussen = 1.1;
    c.Init2();
    EXPECT_EQ(c.IstStandard(), 0) << "diameters of its own are open to the user";
    EXPECT_DOUBLE_EQ(c.fDInnen, 0.95) << "and kept";
    EXPECT_DOUBLE_EQ(c.fDAussen, 1.1);

    const std::string pfad = (dir / "schacht.csv").string();
    CSchachtVersickerung neu(&model, UxString("S2"));
    {
        // The block closes the file before it is read back.
        UxCSVOutput out(pfad.c_str(), 0, 1, ' ', 1, ';', '.');
        neu.SetAusgabeKopf(1);
        neu.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(pfad));
    ASSERT_EQ(zeilen.size(), 2u);
    auto kopf = Felder(zeilen[0]);
    auto werte = Felder(zeilen[1]);
    ASSERT_EQ(kopf.size(), werte.size());
    ASSERT_GE(werte.size(), 7u);
    std::vector<double> ende;
    // The shaft's own six values follow the basin's, so they are taken from the end and stay
    // independent of how many fields the basin writes.
    for (auto it = werte.end() - 6; it != werte.end(); ++it)
        ende.push_back(std::stod(*it));
    EXPECT_EQ(ende, (std::vector<double>{0, 0.5, 0, 1, 1.2, 1000}));
    // The header's last six captions name the shaft's values.
    const std::vector<std::string> titel(kopf.end() - 6, kopf.end());
    EXPECT_EQ(titel, (std::vector<std::string>{"\"Filtertyp\"", "\"Filterschicht [m]\"", "\"Sand-/Kiesschicht [m]\"",
                                                "\"Innendurchmesser [m]\"", "\"Außendurchmesser [m]\"", "\"DN [mm]\""}));
    {
        std::ofstream nur(pfad, std::ios::binary);
        // The keyword in the first field is cut off, because the reading constructor starts at the
        // name.
        nur << zeilen[1].substr(zeilen[1].find(';') + 1) << "\r\n";
    }
    a.iDNSchacht = 1200;
    UxCSVInput in(pfad.c_str(), 0, 1, ' ', ';', '.');
    CSchachtVersickerung b(&model, in, 0, 3.761);
    EXPECT_EQ(b.getName(), "S2");
    EXPECT_EQ(b.iDNSchacht, 1000);
    EXPECT_DOUBLE_EQ(b.fDFilter, 0.5);
    EXPECT_DOUBLE_EQ(b.fDAussen, 1.2);
}

TEST_F(InfiltrationSchacht, CheckWantsTheOverflowTarget)
{
    CAbfluss z(&model, UxString("Z"));
    CSchachtVersickerung s(&model, UxString("S1"));
    s.setZiel(&z);
    s.setNameNachSicker(UxString("Z"));
    // The seepage target alone is not enough; the same call passes once an overflow target is set.
    EXPECT_THROW(s.CheckData(1), CFehler);
    s.setZielQueb(&z);
    EXPECT_EQ(s.CheckData(1), 1);
}

TEST_F(InfiltrationSchacht, TableSixShowsTheBasinEvents)
{
    CSchachtVersickerung s(&model, UxString("S1"));
    ASSERT_NE(s.GetBeckenBilanz(), nullptr);
    for (int t : {0, 5, 7}) {
        EXPECT_EQ(s.GetEinzelAnzeige(t), 0) << t;
        EXPECT_EQ(s.GetAktiveEinzelListe(t), nullptr) << t;
    }
    EXPECT_EQ(s.GetEinzelAnzeige(6), 1);
    // Table 6 returns the basin balance's own list, not a copy, so the pointers must be equal.
    EXPECT_EQ(s.GetAktiveEinzelListe(6), s.GetBeckenBilanz()->GetEinstauListe());
}

} // namespace
