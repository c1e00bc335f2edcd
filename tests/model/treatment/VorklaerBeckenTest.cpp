// The primary clarifier: the removal formula, constant and curve, the retention time, the
// hand-over of loads and its CSV record.
#include "TreatmentTestSupport.h"

#include "model/rain/Kennlinie.h"
#include "model/treatment/VorklaerBecken.h"

#include <cmath>

namespace {

using TreatmentVorklaer = TreatmentTest;

// A state whose COD is 40 % soluble and 60 % particulate.
CZustandASM1 Probe()
{
    // The seven COD parts add up to 1.0: 0.3 + 0.1 soluble and 0.2 + 0.1 + 0.2 + 0.05 + 0.05
    // particulate. That 0.6 is the share the formula gets below.
    CZustandASM1 z;
    z.SS = 0.3, z.SI = 0.1;
    z.XS = 0.2, z.XI = 0.1, z.XBH = 0.2, z.XBA = 0.05, z.XP = 0.05;
    z.XND = 0.01, z.SNH = 0.03, z.SO = 2.0;
    return z;
}

TEST_F(TreatmentVorklaer, RemovalByFormulaAndByConstant)
{
    auto m = Modell();
    auto* v = new CVorklaerBecken(m.get(), UxString("VKB"));
    const double eta = CVorklaerBecken::BerechneEtaCSB(90.0, 0.6);
    // The result is in percent of the total COD: log10(90) is 1.954, so 13.469 * 1.61 = 21.68.
    EXPECT_NEAR(eta, (1.45 + 6.15 * std::log10(90.0)) * (2.88 * 0.6 - 0.118), 1e-12);
    EXPECT_NEAR(eta, 21.7, 0.05);
    CZustandASM1 z = Probe();
    // Changes the state it is given and returns the percentage for the particulate matter alone:
    // 21.68 over the share of 0.6 is 36.14.
    const double prozent = v->BerechneWirkungsgrad(&z, 90.0);
    EXPECT_NEAR(prozent, 36.1, 0.05);
    const double f = 1.0 - prozent / 100.0;
    EXPECT_NEAR(z.XI, 0.1 * f, 1e-15);
    EXPECT_NEAR(z.XBH, 0.2 * f, 1e-15);
    EXPECT_NEAR(z.XND, 0.01 * f, 1e-15);
    // XS keeps 1 - 0.1807 of its 0.2, about 0.164, while XI, XBH and XND keep 0.639 of theirs.
    EXPECT_NEAR(z.XS, 0.2 * (1.0 - prozent / 200.0), 1e-15) << "XS loses half";
    EXPECT_EQ(z.SS, 0.3);
    EXPECT_EQ(z.SNH, 0.03);
    EXPECT_EQ(z.SO, 2.0);

    // Constant: 20 % of the COD from a state that is half particulate is 40 % of it.
    v->iEtaTyp = 1;
    v->fEtaKonst = 0.2;
    v->KennlinienAufbauen();
    CZustandASM1 h;
    h.SS = 0.5, h.XS = 0.5;
    // 0.2 / 0.5 = 0.4. XS loses only half of those 40 %, so 0.5 becomes 0.4.
    EXPECT_NEAR(v->BerechneWirkungsgrad(&h, 30.0), 40.0, 1e-12);
    EXPECT_NEAR(h.XS, 0.5 * 0.8, 1e-15);
    // No COD, nothing particulate, no time: nothing removed.
    CZustandASM1 leer;
    // SNH is not part of the COD sum, so the total is 0 here and the result must be 0, not NaN.
    leer.SNH = 1.0;
    EXPECT_EQ(v->BerechneWirkungsgrad(&leer, 30.0), 0.0);
    CZustandASM1 geloest;
    geloest.SS = 1.0;
    EXPECT_EQ(v->BerechneWirkungsgrad(&geloest, 30.0), 0.0);
    v->iEtaTyp = 0;
    // The formula takes the logarithm of the time, which has no finite value at 0.
    CZustandASM1 ohneZeit = Probe();
    EXPECT_EQ(v->BerechneWirkungsgrad(&ohneZeit, 0.0), 0.0);
    // A constant above the particulate share would take more than there is: at most all.
    v->iEtaTyp = 1;
    v->fEtaKonst = 0.9;
    v->KennlinienAufbauen();
    // 0.9 over the share of 0.6 would be 150 %. Capped at 100, XI ends at exactly 0, while XS, by
    // the half rule, keeps some of its 0.2.
    CZustandASM1 viel = Probe();
    EXPECT_EQ(v->BerechneWirkungsgrad(&viel, 30.0), 100.0);
    EXPECT_EQ(viel.XI, 0.0);
    EXPECT_GE(viel.XS, 0.0);
}

TEST_F(TreatmentVorklaer, RetentionTimeAndWhatTheTargetReceives)
{
    for (int klaer : {0, 1}) {
        SCOPED_TRACE(klaer);
        auto m = Modell();
        CTarveloObjekt::bKlaer = klaer;
        CTarveloObjekt::iASMModellTyp = 1;
        auto* v = new CVorklaerBecken(m.get(), UxString("VKB"));
        auto* ziel = new CKlaerBecken(m.get(), UxString("Z"));
        v->Zuordnen();
        v->setZiel(ziel);
        v->fVolumen = 100.0;
        v->InitSimulation();
        auto* fzu = v->pZustandFrachtZu();
        std::vector<double> last = {0.005, 0.0005, 0.0001, 0.003};
        // Nothing drains the target between the two steps, so its inflow loads add up; hence the
        // factor 2 below.
        for (int s = 0; s < 2; ++s) {
            v->setQzu(0.01);
            // The qualified name calls the CAbfluss version without virtual dispatch. It brings
            // the four plain loads, the three-argument call below the ASM1 state.
            v->CAbfluss::setFracht(last.data(), 0.0);
            CZustandASM1 z = Probe();
            z *= 0.01;
            v->setFracht(nullptr, 0.0, &z);
            ASSERT_NE(fzu, nullptr);
            v->Abfluss();
        }
        // 100 / 0.01 is 10000 s; divided by 60 the field holds 166.67 minutes.
        EXPECT_NEAR(v->fVerweilzeit, 100.0 / 0.01 / 60.0, 1e-9);
        if (!klaer) {
            // The inflow loads pass on unchanged, whatever the efficiency.
            EXPECT_NEAR(ziel->getFrachtZu(3), 2 * 0.003, 1e-15);
            EXPECT_NEAR(ziel->getFrachtZu(0), 2 * 0.005, 1e-15);
        } else {
            // A treatment basin gets the clarified outflow, its COD from the state.
            EXPECT_NEAR(ziel->getFrachtZu(0), 2 * v->getFrachtAb(0), 0.5 * v->getFrachtAb(0));
            EXPECT_GT(ziel->pZustandFrachtZu()->GetSummeCSBTotal(), 0.0);
            EXPECT_GT(v->cSumEntfernt.GetSummeCSBPart(), 0.0) << "the removal is booked";
        }
    }
}

TEST_F(TreatmentVorklaer, CsvRecordCarriesTheFieldsTwiceAndItsOwnParameters)
{
    auto m = Modell();
    auto* v = new CVorklaerBecken(m.get(), UxString("VKB"));
    v->Neu();
    v->fVolumen = 321.5;
    v->fAusgabeSchwelle = 0.25;
    v->iEtaTyp = 1;
    v->fEtaKonst = 0.3;
    const std::string datei = (dir / "vkb.csv").string();
    {
        // The inner block ends the writer before the file is read back.
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        v->SetAusgabeKopf(1);
        v->SchreibeObjekt(out, 0);
    }
    const std::vector<std::string> zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].rfind("REM_VKBECKEN;", 0), 0u);
    EXPECT_EQ(zeilen[1].rfind("VKBECKEN;VKB;", 0), 0u);
    // Going on from p + 1 keeps the search from finding the same hit again.
    size_t n = 0;
    for (size_t p = zeilen[1].find("321.5"); p != std::string::npos; p = zeilen[1].find("321.5", p + 1))
        ++n;
    EXPECT_EQ(n, 2u) << zeilen[1];

    auto anderes = Modell();
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // The two nextline calls lead past the header to the record. Taking off the key word leaves
    // the reader at the name, where the constructor starts.
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    auto* w = new CVorklaerBecken(anderes.get(), in, 0, 5.0);
    EXPECT_EQ(w->getName(), "VKB");
    EXPECT_EQ(w->fVolumen, 321.5);
    EXPECT_EQ(w->fAusgabeSchwelle, 0.25);
    EXPECT_EQ(w->iEtaTyp, 1);
    EXPECT_EQ(w->fEtaKonst, 0.3);
    EXPECT_EQ(anderes->VorklaerBeckenListe->find(UxString("VKB")), w);
    EXPECT_EQ(anderes->KlaerBeckenListe->find(UxString("VKB")), w);

    // A line of the original layout ends after the second field group.
    const std::string satz = zeilen[1];
    // Walks back over four semicolons; ende - 1 steps past the one just found. On x;a;b;c;d it
    // stops at index 1, and ende + 1 characters keep "x;".
    size_t ende = satz.size();
    for (int i = 0; i < 4; ++i)
        ende = satz.rfind(';', ende - 1);
    // The temporary stream closes at the end of this statement, before the reader opens the file.
    // No header is written now, so one nextline is enough.
    std::ofstream(datei, std::ios::binary) << satz.substr(0, ende + 1) << "\r\n";
    UxCSVInput alt(datei.c_str(), 0, 1, 0, 0, 0);
    alt.nextline();
    alt >> wort;
    auto* a = new CVorklaerBecken(anderes.get(), alt, 0, 5.0);
    EXPECT_EQ(a->fVolumen, 321.5);
    EXPECT_EQ(a->iEtaTyp, 0) << "parameters the line lacks keep their defaults";
    EXPECT_EQ(ui.Calls().size(), 0u) << "read without a message";
}

} // namespace
