// The soil storage: volumes and curves from the layer, adaptation to a roof, retention of
// pollutants, capillary rise and the volume balance, and its records.
#include "BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/quality/StoffG.h"
#include "model/rain/Klima.h"
#include "platform/File.h"

namespace {

using InfiltrationBodenSpeicher = BeckenTest;

using Punktliste = std::vector<std::pair<double, double>>;

// A null curve gives an empty list, because the loop condition tests the pointer before it asks
// for the number of points.
Punktliste Punkte(CKennlinie* k)
{
    Punktliste p;
    for (int i = 0; k && i < k->getAnzahlKennlPunkte(); ++i)
        p.emplace_back(k->getXWert(i), k->getYWert(i));
    return p;
}

void ErwartePunkte(CKennlinie* k, const Punktliste& erwartet, const char* was)
{
    const auto p = Punkte(k);
    // The assertion leaves only this helper, not the calling test, and keeps the loop from reading
    // past the shorter list.
    ASSERT_EQ(p.size(), erwartet.size()) << was;
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].first, erwartet[i].first, 1e-12) << was << " point " << i;
        EXPECT_NEAR(p[i].second, erwartet[i].second, 1e-12) << was << " point " << i;
    }
}

TEST_F(InfiltrationBodenSpeicher, VolumesAndCurvesOfTheLayer)
{
    CBodenSpeicher b(&model, UxString("BS"), 1);
    EXPECT_EQ(b.GetEigen(), 1);
    EXPECT_DOUBLE_EQ(b.fTiefe, 0.3);
    // The start volume is already right after construction, before BerechneVolumenEtc derives it
    // again. The chain is area 20 x depth 0.3 = 6.0, times fNFK 0.2 = 1.2, of which a filling of
    // 20 percent is 0.24.
    EXPECT_DOUBLE_EQ(b.getAnfangsVolumen(), 0.24);
    b.BerechneVolumenEtc();
    EXPECT_NEAR(b.getAnfangsVolumen(), 0.24, 1e-12);
    EXPECT_NEAR(b.fSpeicherVolumen, 1.2, 1e-12);
    EXPECT_NEAR(b.fAusbauVolumen, 6.0, 1e-12);

    b.fMaxQuebBem = 0.004;
    // The flags work per pollutant: index 2 gets a constant factor of 1, while the curve at index
    // 1 stays empty.
    b.bKLKonzAuto[2] = 1;
    b.KennlinienAufbauen();
    ErwartePunkte(b.getKennlinieVolumen(), {{0, 0}, {0.3, 1.2}}, "volume");
    // The points scale with the layer. Nothing seeps up to half the depth, 0.15; a small step
    // above it the value jumps to 4, a fifth of the area 20, and reaches the full 20 at depth 0.3.
    // The last point at twice the depth keeps the curve flat above the layer.
    ErwartePunkte(b.getKennlinieSicker(), {{0, 0}, {0.15, 0}, {0.153, 4}, {0.3, 20}, {0.6, 20}}, "infiltration");
    ErwartePunkte(b.getKennlinieWasserflaeche(), {{0, 0}, {0.06, 0}, {0.21, 20}, {0.3, 20}, {0.6, 20}},
                  "water surface");
    // Overflow starts at the top of the layer, 0.3, and reaches fMaxQuebBem 0.1 higher. From there
    // it stays at 0.004, so the maximum acts as a ceiling.
    ErwartePunkte(b.getKennlinieQueb(), {{0, 0}, {0.3, 0}, {0.4, 0.004}, {0.7, 0.004}}, "overflow");
    ErwartePunkte(b.getKennlinieKonz(2), {{0, 1}, {1, 1}}, "concentration factor");
    EXPECT_EQ(b.getKennlinieKonz(1)->getAnzahlKennlPunkte(), 0);
    EXPECT_EQ(b.getKennlinieKonz(23)->getName(), "BS_KLK23");
    EXPECT_EQ(b.getKennlinieVolumen()->getName(), "BS_KLVOL");

    // A roof of 10 m x 10 m takes seepage and overflow and sets the area.
    CBecken dach(&model, UxString("Dach"));
    dach.fLaenge = dach.fBreite = 10.0;
    // With this flag the adaptation replaces the 0.004 set above by a value of its own, 0.003 for
    // the roof's 100 m².
    b.bMaxQuebAuto = 1;
    b.AnpassenAnGruendach(&dach);
    EXPECT_NEAR(b.fMaxQuebBem, 0.003, 1e-15);
    EXPECT_DOUBLE_EQ(b.fSickerFlaeche, 100.0);
    EXPECT_EQ(b.getAbfluss(), &dach);
    EXPECT_EQ(b.getNameNachSicker(), "Dach");
    EXPECT_EQ(b.getNameNachUeber(), "Dach");
    // The volumes are derived again from the new area: 100 x 0.3 = 30. The swale below works the
    // same way, with its 12 x 0.3 = 3.6, and hands over its kf value too.
    EXPECT_NEAR(b.fAusbauVolumen, 30.0, 1e-12);

    CSickerBecken mulde(&model, UxString("M"));
    mulde.fKfWert = 3e-5;
    mulde.fSickerFlaeche = 12.0;
    b.AnpassenAnMulde(&mulde);
    EXPECT_DOUBLE_EQ(b.getKFWert(), 3e-5);
    EXPECT_NEAR(b.fAusbauVolumen, 3.6, 1e-12);
}

// A storage whose basin concentration and outflow a test sets.
class CFrachtSpeicher : public CBodenSpeicher {
public:
    CFrachtSpeicher(CTarveloObjekt* m) : CBodenSpeicher(m, UxString("BS"), 0) {}
    // Stands in for the basin's load calculation. With an outflow of 1.0 and no overflow, the load
    // leaving has the same number as the concentration, so the expected values can be read
    // directly as concentrations.
    void FrachtBasis() override
    {
        pKonzBecken[0] = fKonz;
        fQab = 1.0;
        fQueb = 0.0;
        pFrachtAb[0] = fKonz;
    }
    double fKonz = 0.0;
};

TEST_F(InfiltrationBodenSpeicher, RetentionNeverCreatesLoad)
{
    model.iAnzStoffe = 1;
    struct Fall {
        double konz;
        int konstant;
        double ablauf;
        const char* was;
    };
    const Fall faelle[] = {
        {0.1, 0, 0.015, "retention 0.85 of the basin's"},
        {0.05, 0, 0.01, "the minimum"},
        {0.1, 1, 0.01, "constant"},
        {0.05, 1, 0.01, "constant"},
        // The minimum above the basin's concentration would hand on more than there is.
        {0.004, 0, 0.004, "capped at the basin's"},
        {0.004, 1, 0.004, "constant, capped at the basin's"},
    };
    for (const Fall& f : faelle) {
        CFrachtSpeicher b(&model);
        b.fWGrad[0] = 0.85;
        b.fKonzMin[0] = 10.0;
        b.bKonzKonst[0] = f.konstant;
        b.fKonz = f.konz;
        // Fracht starts from what FrachtBasis left and applies the retention. 0.1 x (1 - 0.85) =
        // 0.015 stays above the minimum; 0.05 x 0.15 = 0.0075 falls below it and is lifted to
        // 0.01, which is the fKonzMin of 10.0 divided by 1000.
        b.Fracht();
        EXPECT_NEAR(b.getFrachtAb(0), f.ablauf, 1e-15) << f.was;
        // A negative rate would mean that the soil adds pollutant. That is what the cap prevents
        // when the minimum of 0.01 meets a basin concentration of only 0.004.
        EXPECT_GE(b.getRueckhaltRate(0), 0.0) << f.was;
        EXPECT_NEAR(b.getRueckhaltRate(0), f.konz - f.ablauf, 1e-15) << f.was;
        // The rate is per second and the retained sum covers the whole step, hence the factor of
        // 300.
        EXPECT_NEAR(b.getRueckhalt(0), (f.konz - f.ablauf) * 300.0, 1e-12) << f.was;
    }
}

TEST_F(InfiltrationBodenSpeicher, CapillaryRiseLastsOneStepAndTheBalanceCloses)
{
    auto* verd = new CVerdunstung(&model, UxString("Verd"));
    CBodenSpeicher b(&model, UxString("BS"), 0);
    // Without conductivity nothing seeps away, so in the first two steps the volume can change
    // only through capillary rise.
    b.setKfWert(0.0);
    b.KennlinienAufbauen();
    b.InitSimulation();
    ASSERT_NEAR(b.getVolumenAktuell(), 0.24, 1e-12);

    b.setKapillarerAufstieg(0.001);
    // Two calls before one step add up: 0.24 + (0.001 + 0.001) x 300 = 0.84. The step uses the
    // rise up and sets it to 0, so a caller has to supply it anew for each step.
    b.setKapillarerAufstieg(0.001);
    b.Abfluss();
    EXPECT_NEAR(b.getVolumenAktuell(), 0.24 + 0.002 * 300.0, 1e-12);
    EXPECT_DOUBLE_EQ(b.getKapillarAktuell(), 0.0);
    b.Abfluss();
    EXPECT_NEAR(b.getVolumenAktuell(), 0.84, 1e-12) << "nothing in the next step";
    EXPECT_NEAR(b.getKapillarVolumen(), 0.6, 1e-12);

    // Evaporation from the water surface goes to the storage's evaporation volume.
    b.setVerdunstung(verd);
    verd->fVerdunstung = 1.0;
    b.setQzu(0.0001);
    b.Abfluss();
    const double h = b.getWasserstand();
    // The area is read at the level after the step, as the storage does. With about 0.85 of 1.2
    // filled the level is just above 0.21, where the water surface curve has reached its full 20,
    // so actual and potential evaporation agree here.
    const double flaeche = b.getKennlinieWasserflaeche()->AuswerteX(h);
    EXPECT_NEAR(b.getVerdunstVolumen(), flaeche * 0.001, 1e-12);
    EXPECT_NEAR(b.getPotVerdunstung(), 0.001 * 20.0, 1e-15);
    EXPECT_DOUBLE_EQ(b.getSumVerdunstung(), b.getVerdunstVolumen());

    b.SimEnde();
    // The balance has to include rise and evaporation. Leaving out the 0.6 m³ of rise alone would
    // show up as an error of that size.
    EXPECT_NEAR(b.getFehlerAbs(), 0.0, 1e-12) << "inflow, rise, seepage, overflow and evaporation balance";
}

TEST_F(InfiltrationBodenSpeicher, NeuGivesTheKnownPollutantsTheirDefaults)
{
    auto* g = new CStoffG(&model, UxString("Stoffparameter"));
    model.SetzeEinzelsatz(g);
    // All 24 names are emptied first, so that only the three set below can match a known
    // pollutant.
    for (int i = 0; i < 24; ++i)
        g->setNameKonz(i, UxString());
    g->setNameKonz(0, UxString("CSB"));
    g->setNameKonz(1, UxString("AFS"));
    g->setNameKonz(2, UxString("Zink"));
    CStoffG::SetzeAnzahlStoffe(&model, 3);
    CBodenSpeicher b(&model, UxString("BS"), 0);
    // Values other than 0 are put in beforehand to show that Neu actively clears a pollutant it
    // has no defaults for, and does not just leave the fields untouched.
    b.fWGrad[2] = 0.7;
    b.fKonzMin[2] = 3.0;
    b.Neu();
    EXPECT_DOUBLE_EQ(b.fWGrad[0], 0.85);
    EXPECT_DOUBLE_EQ(b.fKonzMin[0], 10.0);
    EXPECT_DOUBLE_EQ(b.fWGrad[1], 0.9);
    EXPECT_DOUBLE_EQ(b.fKonzMin[1], 20.0);
    EXPECT_DOUBLE_EQ(b.fWGrad[2], 0.0);
    EXPECT_DOUBLE_EQ(b.fKonzMin[2], 0.0);
}

// ---- Records ----

TEST_F(InfiltrationBodenSpeicher, FixedColumnLines)
{
    const std::string datei = (dir / "bs.dat").string();
    {
        std::ofstream out(datei, std::ios::binary);
        // Columns count by position alone, so the characters between them may be anything, such as
        // "#", "/" or ":". The field 020 is read as 0.20 and 10.000 as a kf value of 1e-5.
        out << "TEST      |  0.30#04/020:  10.000\r\n";
        out << "  0.25 05 12.000 018\r\n";
        out << "KAPUTT    |  x.yz 04 020   10.000\r\n";
    }
    auto* verd = new CVerdunstung(&model, UxString("Erste"));
    new CVerdunstung(&model, UxString("Zweite"));
    UxFortranInput in(datei.c_str());
    CBodenSpeicher b(&model, in, 0);
    EXPECT_EQ(b.getName(), "BS_M_TEST");
    EXPECT_DOUBLE_EQ(b.fTiefe, 0.30);
    EXPECT_EQ(b.iBodenart, 4);
    EXPECT_DOUBLE_EQ(b.fNFK, 0.2);
    EXPECT_DOUBLE_EQ(b.getKFWert(), 1e-5);
    EXPECT_EQ(b.getVerdunstung(), verd) << "the first evaporation object";

    CBodenSpeicher c(&model, UxString("C"), 1);
    EXPECT_EQ(c.LeseFortranVorbelegung(in), 0);
    in.nextline();
    EXPECT_DOUBLE_EQ(c.fTiefe, 0.25);
    EXPECT_EQ(c.iBodenart, 5);
    EXPECT_DOUBLE_EQ(c.getKFWert(), 1.2e-5);
    EXPECT_DOUBLE_EQ(c.fNFK, 0.18);

    try {
        c.LeseFortranObjekt(in);
        FAIL() << "a broken number must be reported";
    } catch (CFehler& e) {
        EXPECT_EQ(e.getTyp(), FEHLER_LESEN);
        // The message has to name the line of the input file, which also confirms that the two
        // reads before advanced as expected.
        EXPECT_NE(std::string(e.getText()).find("in Zeile 3"), std::string::npos) << e.getText();
    }
}

// Serialize takes the format from the global version number, so it is set before writing. The
// archive is closed before the bytes are taken, since it may still hold buffered data.
std::vector<BYTE> Archiviere(CBodenSpeicher& b, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        b.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

void LiesArchiv(CBodenSpeicher& b, const std::vector<BYTE>& bytes, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei(bytes);
    CArchive ar(&datei, CArchive::load);
    b.Serialize(ar);
    // Ending exactly at the last byte shows that reading and writing agree on the fields of this
    // version; a field skipped or read in excess would move the position.
    EXPECT_EQ(datei.GetPosition(), bytes.size()) << "read whole at version " << v;
}

TEST_F(InfiltrationBodenSpeicher, ArchivesByVersion)
{
    model.iAnzStoffe = 2;
    CBecken::iAnzStoffeDatei = 2;
    iAnzahlStoffe_g = 2;
    CBodenSpeicher a(&model, UxString("BS"), 0);
    a.fSickerFlaeche = 33.0;
    a.fNFK = 0.15;
    a.fAnfangsFuellung = 55.0;
    a.fWGrad[1] = 0.4;
    a.fKonzMin[1] = 2.5;
    a.bKonzKonst[1] = 1;
    a.iZusatz = 7;
    a.getKennlinieKonz(1)->UebertrageFeld(2, std::vector<double>{0, 1}.data(), std::vector<double>{0.5, 0.5}.data());
    auto* verd = new CVerdunstung(&model, UxString("Verd"));
    verd->fVerdunstung = 1.0;
    a.setVerdunstung(verd);
    a.InitSimulation();
    a.setKapillarerAufstieg(0.001);
    a.KennlinienAufbauen();
    a.Abfluss();
    // Both sums must differ from 0, because a field missing from the archive also reads back as 0
    // and the comparison below could not tell the two apart.
    ASSERT_GT(a.getKapillarVolumen(), 0.0);
    ASSERT_GT(a.getVerdunstVolumen(), 0.0);

    struct Fall {
        double version;
        bool verdunstung, fuellung;
    };
    for (const Fall& f : {Fall{3.7, false, false}, Fall{3.72, true, false}, Fall{3.76, true, true}}) {
        CBodenSpeicher b;
        // The 99.0 must not survive loading: an archive without the filling sets the default of
        // 20.0, and one that has it gives 55.0.
        b.fAnfangsFuellung = 99.0;
        LiesArchiv(b, Archiviere(a, f.version), f.version);
        EXPECT_DOUBLE_EQ(b.fSickerFlaeche, 33.0);
        EXPECT_DOUBLE_EQ(b.fNFK, 0.15);
        EXPECT_DOUBLE_EQ(b.getKapillarVolumen(), a.getKapillarVolumen());
        EXPECT_DOUBLE_EQ(b.fWGrad[1], 0.4);
        EXPECT_DOUBLE_EQ(b.fKonzMin[1], 2.5);
        EXPECT_EQ(b.bKonzKonst[1], 1);
        EXPECT_EQ(b.iZusatz, 7);
        EXPECT_DOUBLE_EQ(b.getKennlinieKonz(1)->AuswerteX(0.5), 0.5);
        EXPECT_DOUBLE_EQ(b.fAnfangsFuellung, f.fuellung ? 55.0 : 20.0) << f.version;
        EXPECT_DOUBLE_EQ(b.getVerdunstVolumen(), f.verdunstung ? a.getVerdunstVolumen() : 0.0) << f.version;
    }
    // The evaporation volume is present above 3.717, compared directly.
    EXPECT_EQ(Archiviere(a, 3.718).size() - Archiviere(a, 3.717).size(), sizeof(double));
}

TEST_F(InfiltrationBodenSpeicher, DatabaseSlotsForFourPollutants)
{
    model.iAnzStoffe = 4;
    CDBFeldListe liste(2813, 132);
    CBodenSpeicher::ErzeugeDBFelder(&liste);
    CBodenSpeicher a(&model, UxString("BS"), 0);
    for (int i = 0; i < 24; ++i) {
        a.fWGrad[static_cast<size_t>(i)] = 0.5;
        a.bKonzKonst[static_cast<size_t>(i)] = 1;
        a.fKonzMin[static_cast<size_t>(i)] = 1.0 + i;
    }
    a.fSickerFlaeche = 44.0;
    liste.ResetWerte();
    a.SchreibeDBFelder(&liste, 0);
    // Object fields 1-3, own fields 4-10, then three per slot, then the link.
    EXPECT_DOUBLE_EQ(liste.GetFeld(4)->fWert, 44.0);
    for (int k = 1; k <= 24; ++k) {
        // Each slot takes three fields after the first ten: slot 1 lies at 11 to 13 and slot 24 at
        // 80 to 82, which puts the link at 83.
        const int pos = 10 + 3 * (k - 1);
        EXPECT_EQ(liste.GetFeld(pos + 1)->sName, ("WGrad" + std::to_string(k)).c_str());
        EXPECT_EQ(liste.GetFeld(pos + 2)->sName, ("BKONZKST" + std::to_string(k)).c_str());
        EXPECT_EQ(liste.GetFeld(pos + 3)->sName, ("KONZMIN" + std::to_string(k)).c_str());
        EXPECT_DOUBLE_EQ(liste.GetFeld(pos + 1)->fWert, k <= 4 ? 0.5 : 0.0) << k;
        EXPECT_EQ(liste.GetFeld(pos + 2)->bWert, k <= 4) << k;
        // The minimum is written for all 24 slots, while the retention and the constant flag are
        // written only for the four pollutants in use.
        EXPECT_DOUBLE_EQ(liste.GetFeld(pos + 3)->fWert, k) << k;
    }
    EXPECT_EQ(liste.GetFeld(83)->sName, "Untertabelle_ABFLUSS");
    EXPECT_EQ(liste.GetFeld(83)->iWert, 2802);

    CBodenSpeicher b(&model, UxString("B2"), 0);
    b.LeseDBFelder(&liste, 0);
    EXPECT_DOUBLE_EQ(b.fSickerFlaeche, 44.0);
    EXPECT_DOUBLE_EQ(b.fWGrad[3], 0.5);
    EXPECT_EQ(b.bKonzKonst[3], 1);
    EXPECT_DOUBLE_EQ(b.fKonzMin[3], 4.0);
    // The list does hold 5.0 for this slot, so the 0.0 comes from the reader stopping at the
    // pollutant count.
    EXPECT_DOUBLE_EQ(b.fKonzMin[4], 0.0) << "slots beyond the count are not read";
}

TEST_F(InfiltrationBodenSpeicher, CsvRecordAndTableTexts)
{
    const std::string datei = (dir / "bs.csv").string();
    CBodenSpeicher a(&model, UxString("BS"), 0);
    a.fSickerFlaeche = 25.0;
    a.fNFK = 0.25;
    a.setKfWert(1e-5);
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SchreibeObjektKopf(out, 0);
        out.nextline();
        a.SchreibeObjekt(out, 0);
        out.nextline();
    }
    auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    // Header and record are written by separate methods, so a field added to only one of them
    // would shift the columns; the equal count catches that.
    EXPECT_EQ(Felder(zeilen[0]).size(), Felder(zeilen[1]).size());
    {
        std::ofstream nur(datei, std::ios::binary);
        nur << zeilen[1] << "\r\n";
        // The same record without its last field.
        const auto f = Felder(zeilen[1]);
        // The bound i + 1 leaves out the last field, so the second line breaks off just before
        // fNFK.
        for (size_t i = 0; i + 1 < f.size(); ++i)
            nur << f[i] << ";";
        nur << "\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    CBodenSpeicher b(&model, in, 0, 3.761, 0);
    EXPECT_DOUBLE_EQ(b.fSickerFlaeche, 25.0);
    EXPECT_DOUBLE_EQ(b.fNFK, 0.25);
    EXPECT_DOUBLE_EQ(b.getKFWert(), 1e-5);
    in.nextline();
    // The answer is queued before the read, since the constructor itself opens the message box. No
    // pending answer afterwards proves that the box appeared with the expected line number.
    ui.QueueMessageBoxAnswer(IDOK, "in Zeile 2");
    CBodenSpeicher c(&model, in, 0, 3.761, 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // Fields ahead of the gap keep what was read: the area is 25.0 from the file, and only fNFK
    // falls back from 0.25 to 0.2.
    EXPECT_DOUBLE_EQ(c.fSickerFlaeche, 25.0);
    EXPECT_DOUBLE_EQ(c.fNFK, 0.2) << "the failed field keeps its default";

    EXPECT_EQ(a.GetTabellenText(0, 0), "BS");
    EXPECT_EQ(a.GetTabellenText(0, 8), "BS_KLSIK");
    EXPECT_EQ(a.GetTabellenText(0, 13), "Unbekannt");
    a.setGKK(3512345.678, 5801234.5);
    a.cPlanPunkt = CPoint(40, 60);
    // The plan point is set as well, yet these columns show the coordinates given to setGKK,
    // rounded to two decimals: .678 becomes .68.
    EXPECT_EQ(a.GetTabellenText(0, 3), "3512345.68");
    EXPECT_EQ(a.GetTabellenText(0, 4), "5801234.50");
    const std::string kf = a.GetTabellenText(0, 12).c_str();
    // The kf value needs exponent notation, because 1e-5 with a few fixed decimals would appear as
    // 0.
    EXPECT_NE(kf.find("E"), std::string::npos) << kf;
}

} // namespace
