// The ASM1 state vector: arithmetic, sums, fractionation, hydrograph output and archive.
#include "TreatmentTestSupport.h"

#include "model/treatment/ZustandASM1.h"

#include <cstring>

namespace {

using TreatmentZustand = TreatmentTest;

// Component i holds i + 1, so a misplaced component shows by its value: SI at index 0 is 1, SALK
// at 12 is 13, QL at 13 is 14.
CZustandASM1 Werte()
{
    CZustandASM1 z;
    for (int i = 0; i < CZustandASM1::ANZAHL; ++i)
        z[i] = i + 1.0;
    return z;
}

TEST_F(TreatmentZustand, ArithmeticLeavesTheSolidsFactorAloneUnlessCopied)
{
    CZustandASM1 neu;
    EXPECT_EQ(neu.fTSFaktor, 1.1);
    EXPECT_EQ(neu.GetTS(), 0.0);
    CZustandASM1 a = Werte();
    a.fTSFaktor = 2.0;
    CZustandASM1 b;
    // Assigning a number fills the components and leaves the factor. 3 * 2 = 6, and half of a
    // makes it 6.5 at index 0; the 2.0 of a must not come along.
    b = 3.0;
    b *= 2.0;
    b.AddMult(&a, 0.5);
    for (int i = 0; i < CZustandASM1::ANZAHL; ++i)
        EXPECT_DOUBLE_EQ(b.GetZustand(i), 6.0 + 0.5 * (i + 1)) << i;
    EXPECT_EQ(b.fTSFaktor, 1.1);
    b += &a;
    // 6 + 7 + 14 = 27: the half of a from before and now the whole of it.
    EXPECT_DOUBLE_EQ(b.GetZustand(13), 6.0 + 1.5 * 14);
    CZustandASM1 c;
    // Assignment from a state, unlike the arithmetic, takes the solids factor along.
    c = &a;
    EXPECT_EQ(c.fTSFaktor, 2.0);
    // Division: a zero divisor gives 0, the others divide.
    CZustandASM1 d;
    d = 1.0;
    d.XI = 0.0;
    d.SS = 4.0;
    c /= &d;
    EXPECT_EQ(c.XI, 0.0);
    EXPECT_DOUBLE_EQ(c.SS, 2.0 / 4.0);
    EXPECT_DOUBLE_EQ(c.SI, 1.0);
    // ANZAHL is 14, so 14 and -1 lie just outside the range; reading there gives 0.
    EXPECT_EQ(c.GetZustand(14), 0.0);
    EXPECT_EQ(c.GetZustand(-1), 0.0);
    // Through the interface the same operations reach the components.
    CZustandBasis* basis = &c;
    *basis = 0.0;
    EXPECT_EQ(c.GetSummeCSBTotal(), 0.0);
}

TEST_F(TreatmentZustand, SumsCountTheirComponents)
{
    CZustandASM1 z = Werte();
    z.fTSFaktor = 1.5;
    // SI 1, SS 2, XI 3, XS 4, XBH 5, XBA 6, XP 7, SO 8, SNO 9, SNH 10, SND 11, XND 12.
    EXPECT_DOUBLE_EQ(z.GetSummeCSBTotal(), 1 + 2 + 3 + 4 + 5 + 6 + 7);
    EXPECT_DOUBLE_EQ(z.GetSummeCSBPart(), 3 + 4 + 5 + 6 + 7);
    EXPECT_DOUBLE_EQ(z.GetSummeNTotal(), 9 + 10 + 11 + 12);
    EXPECT_DOUBLE_EQ(z.GetSummeNPart(), 12);
    // Solids are the particulate COD of 25 plus XND of 12; the factor turns 37 into 55.5.
    EXPECT_DOUBLE_EQ(z.GetTS(), (12 + 7 + 6 + 5 + 4 + 3) * 1.5);
    CZustandASM1 nurBiomasse;
    nurBiomasse.XBH = 3.0;
    EXPECT_EQ(nurBiomasse.GetSummeNTotal(), 0.0);
}

TEST_F(TreatmentZustand, FractionationSplitsCodAndNitrogen)
{
    CZustandASM1 F;
    // SI, SS, XI, XS and XBH add up to 1. XBA and XP stand outside that sum, because their amounts
    // are taken out of the XBH share.
    F.SI = 0.05, F.SS = 0.15, F.XI = 0.15, F.XS = 0.45, F.XBH = 0.2, F.XBA = 0.02, F.XP = 0.02;
    F.SO = 0.1, F.SNO = 0.01, F.SND = 0.01, F.XND = 0.03, F.SALK = 8.0;
    CZustandASM1 z;
    z.QL = 7.0;
    z.Fraktioniere(1000.0, 0.3, 0.05, F);
    EXPECT_DOUBLE_EQ(z.SS, 0.3 * 0.15);
    EXPECT_DOUBLE_EQ(z.SI, 0.3 * 0.05);
    EXPECT_DOUBLE_EQ(z.XS, 0.3 * 0.45);
    EXPECT_DOUBLE_EQ(z.XI, 0.3 * 0.15);
    EXPECT_DOUBLE_EQ(z.XBA, 0.02);
    EXPECT_DOUBLE_EQ(z.XP, 0.02);
    // 0.06 - 0.02 - 0.02 leaves 0.02.
    EXPECT_DOUBLE_EQ(z.XBH, 0.3 * 0.2 - 0.02 - 0.02);
    EXPECT_DOUBLE_EQ(z.SO, 100.0);
    EXPECT_DOUBLE_EQ(z.SALK, 8000.0);
    EXPECT_DOUBLE_EQ(z.SNO, 0.05 * 0.01);
    EXPECT_DOUBLE_EQ(z.SND, 0.01 * z.SS);
    EXPECT_DOUBLE_EQ(z.XND, 0.03 * z.XS);
    // Ammonium is what remains of the nitrogen: 0.05 - 0.0005 - 0.00045 - 0.00405 = 0.045. SND and
    // XND are shares of SS and XS, so those have to be known first.
    EXPECT_DOUBLE_EQ(z.SNH, 0.05 - z.SNO - z.SND - z.XND);
    EXPECT_EQ(z.QL, 7.0);
    // The totals are what went in when the fractions add up to one.
    EXPECT_NEAR(z.GetSummeCSBTotal(), 0.3, 1e-15);
    EXPECT_NEAR(z.GetSummeNTotal(), 0.05, 1e-15);

    z.Fraktioniere(1000.0, 0.0, 0.0, F);
    // Without COD there is no XBH share to take XBA and XP from, so the three become 0 instead of
    // leaving XBH at -0.04.
    EXPECT_EQ(z.XBH, 0.0);
    EXPECT_EQ(z.XBA, 0.0);
    EXPECT_EQ(z.XP, 0.0);
    EXPECT_EQ(z.SNH, 0.0) << "a negative rest of ammonium becomes 0";
    z.Fraktioniere(0.0, 0.3, 0.05, F);
    EXPECT_EQ(z.SO, 0.0);
    EXPECT_EQ(z.SALK, 0.0);
    // With a first argument of 0 XBH is 0 too, although the COD split above would leave 0.02.
    EXPECT_EQ(z.XBH, 0.0);
}

TEST_F(TreatmentZustand, HydrographScalesAllButOxygenAndAlkalinity)
{
    const auto datei = dir / "z.csv";
    CZustandASM1 z = Werte();
    {
        UxCSVOutput out(datei.string().c_str(), 0, 0, 0, 1, ';', '.');
        z.SchreibeKopf(out);
        out.nextline();
        // The second argument selects the mean: 1 divides by the 4 steps, 0 writes the values
        // undivided. SI becomes 1 / 4 * 1000 = 250.
        z.SchreibeGanglinie(out, 1, 4, 1000.0);
        out.nextline();
        z.SchreibeGanglinie(out, 0, 4, 1000.0);
        out.nextline();
    }
    const std::vector<std::string> zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].substr(0, 9), "SI [mg/l]");
    EXPECT_NE(zeilen[0].find("SALK [mmol/l]"), std::string::npos);
    // getline yields no empty field after a closing semicolon, so the count of 14 holds whether or
    // not the line ends in one.
    auto felder = [](const std::string& s) {
        std::vector<double> w;
        std::stringstream in(s);
        std::string f;
        while (std::getline(in, f, ';'))
            w.push_back(std::stod(f));
        return w;
    };
    const std::vector<double> mittel = felder(zeilen[1]);
    const std::vector<double> einzeln = felder(zeilen[2]);
    ASSERT_EQ(mittel.size(), 14u);
    EXPECT_DOUBLE_EQ(mittel[0], 1.0 / 4 * 1000);
    EXPECT_DOUBLE_EQ(mittel[7], 8.0 / 4) << "SO is not scaled";
    EXPECT_DOUBLE_EQ(mittel[12], 13.0 / 4) << "SALK is not scaled";
    EXPECT_DOUBLE_EQ(einzeln[1], 2000.0);
    EXPECT_DOUBLE_EQ(einzeln[12], 13.0);
    EXPECT_DOUBLE_EQ(einzeln[13], 14000.0) << "QL is scaled";
}

TEST_F(TreatmentZustand, ArchiveHoldsTheFactorAbove3423WithSsBeforeSi)
{
    CZustandASM1 z = Werte();
    z.fTSFaktor = 1.7;
    const std::vector<BYTE> alt = Archiviere(z, 3.423);
    const std::vector<BYTE> neu = Archiviere(z, 3.424);
    // Fourteen doubles make 112 bytes; the factor adds a fifteenth.
    EXPECT_EQ(alt.size(), 14u * 8u);
    EXPECT_EQ(neu.size(), 15u * 8u);
    double erstes = 0.0, zweites = 0.0;
    std::memcpy(&erstes, alt.data(), 8);
    std::memcpy(&zweites, alt.data() + 8, 8);
    EXPECT_EQ(erstes, 2.0) << "SS first";
    EXPECT_EQ(zweites, 1.0) << "then SI";
    CZustandASM1 a, b;
    LiesArchiv(a, alt, 3.423);
    LiesArchiv(b, neu, 3.424);
    EXPECT_EQ(a.fTSFaktor, 1.1) << "an older file keeps the factor of construction";
    EXPECT_EQ(b.fTSFaktor, 1.7);
    // Index 0 must hold 1 again, so the reader has to undo the swapped order seen in the bytes.
    for (int i = 0; i < CZustandASM1::ANZAHL; ++i) {
        EXPECT_EQ(a.GetZustand(i), i + 1.0);
        EXPECT_EQ(b.GetZustand(i), i + 1.0);
    }
}

} // namespace
