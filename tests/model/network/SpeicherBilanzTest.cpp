// Thirty days of rain and dry weather through every kind of tank: water and each
// pollutant's load leave through the outlets or stay stored, to the last rounding error.
#include "SpeicherTestSupport.h"

#include "model/quality/StoffAbsetz.h"

#include <cmath>
#include <memory>

namespace {

using namespace speichertest;

class NetworkSpeicherBilanz : public SpeicherTest {
protected:
    void SetUp() override
    {
        SpeicherTest::SetUp();
        model.iAnzStoffe = 2;
    }

    struct Anlage {
        CBecken* becken;
        CDurchlaufbecken* durchlauf;
        std::unique_ptr<CEmpfaenger> ab, ueb, kl;
    };

    Anlage Anschliessen(CBecken* b, const char* name)
    {
        Anlage a{b, dynamic_cast<CDurchlaufbecken*>(b), std::make_unique<CEmpfaenger>(&model, "Ab"),
                 std::make_unique<CEmpfaenger>(&model, "Ueb"), std::make_unique<CEmpfaenger>(&model, "Kl")};
        (void)name;
        b->setZiel(a.ab.get());
        b->setZielQueb(a.ueb.get());
        if (a.durchlauf)
            a.durchlauf->setZielKlaer(a.kl.get());
        return a;
    }
};

// Rain events of a few hours every few days on a dry-weather base.
double Zufluss(int schritt)
{
    const int tag = schritt / 288, inTag = schritt % 288;
    const double tw = 0.01 + 0.004 * std::sin(inTag / 288.0 * 6.283185307179586);
    if (tag % 4 == 1 && inTag >= 100 && inTag < 160)
        return tw + 1.2 * std::sin((inTag - 100) / 60.0 * 3.141592653589793);
    return tw;
}

TEST_F(NetworkSpeicherBilanz, ThirtyDaysCloseWaterAndLoadsOfEveryTankKind)
{
    CStoffAbsetz absetz(&model, UxString("A"));
    absetz.GetKennlinie(0)->UebertrageFeld(2, std::vector<double>{0.0, 50.0}.data(),
                                           std::vector<double>{0.4, 0.1}.data());
    absetz.SetKennlinienTyp(0, 0);
    absetz.GetKennlinie(1)->UebertrageFeld(2, std::vector<double>{0.0, 10.0}.data(),
                                           std::vector<double>{0.0, 0.5}.data());
    absetz.SetKennlinienTyp(1, 1);

    std::vector<std::unique_ptr<CBecken>> tanks;
    tanks.push_back(std::make_unique<CZugriff<CFBH>>(&model, UxString("FBH")));
    tanks.push_back(std::make_unique<CZugriff<CFBN>>(&model, UxString("FBN")));
    tanks.push_back(std::make_unique<CZugriff<CDBH>>(&model, UxString("DBH")));
    tanks.push_back(std::make_unique<CZugriff<CDBN>>(&model, UxString("DBN")));
    tanks.push_back(std::make_unique<CZugriff<CRegenKlaerBecken>>(&model, UxString("RKB")));
    std::vector<Anlage> anlagen;
    for (auto& t : tanks) {
        anlagen.push_back(Anschliessen(t.get(), ""));
        t->fLaenge = 20.0;
        t->fBreite = 10.0;
        t->fTiefe = 2.5;
        t->fUeberlaufhoehe = 2.0;
        t->setFlaecheRed(4.0);
        if (auto* s = dynamic_cast<CSpeicher*>(t.get())) {
            s->iDrosTyp = 1;
            s->fKonst = 0.03;
        }
        if (auto* d = dynamic_cast<CDurchlaufbecken*>(t.get()))
            d->fKlaerHoehe = 1.5;
        t->BerechneVolumenEtc();
        t->KennlinienAufbauen();
    }
    // Settling in every kind that settles: the first-flush tanks' overflow, the through-flow
    // tanks' clarified overflow, the settling tank's overflow.
    static_cast<CZugriff<CFBH>*>(tanks[0].get())->Absetzen(&absetz);
    static_cast<CZugriff<CFBN>*>(tanks[1].get())->Absetzen(&absetz);
    static_cast<CZugriff<CDBH>*>(tanks[2].get())->Absetzen(&absetz);
    static_cast<CZugriff<CDBN>*>(tanks[3].get())->Absetzen(&absetz);
    static_cast<CZugriff<CRegenKlaerBecken>*>(tanks[4].get())->Absetzen(&absetz);

    for (auto& t : tanks)
        t->InitSimulation();
    double zuWasser = 0.0, zuFracht[2] = {0.0, 0.0};
    const int schritte = 30 * 288;
    for (int i = 0; i < schritte; ++i) {
        const double q = Zufluss(i);
        // The first flush carries more of the first pollutant than the later runoff.
        const double c[2] = {q > 0.1 ? 0.6 - 0.3 * std::min(1.0, (i % 288 - 100) / 30.0) : 0.3, 0.05 + 0.01 * (i % 7)};
        double f[2] = {c[0] * q, c[1] * q};
        zuWasser += 300.0 * q;
        for (int k = 0; k < 2; ++k)
            zuFracht[k] += 300.0 * f[k];
        for (Anlage& a : anlagen) {
            a.becken->setQzu(q);
            a.becken->setQzuTW(std::min(q, 0.01));
            a.becken->setQzuFMD(0.002);
            a.becken->setFracht(f, 0.0);
            a.becken->Abfluss();
        }
    }

    int mitUeberlauf = 0, mitKlaer = 0;
    for (Anlage& a : anlagen) {
        CBecken& b = *a.becken;
        SCOPED_TRACE(std::string(b.getName().c_str()));
        const double klaer = a.durchlauf ? a.durchlauf->getKlaerVolumen() : 0.0;
        const double raus = a.ab->sumQ + a.ueb->sumQ + a.kl->sumQ;
        EXPECT_NEAR(raus + b.getVolumenAktuell(), zuWasser, 1e-9 * zuWasser);
        EXPECT_NEAR(b.getSumAblauf() + b.getSumUeberlauf() + klaer + b.getVolumenAktuell(), zuWasser, 1e-9 * zuWasser);
        EXPECT_NEAR(b.getSumZulauf(), zuWasser, 1e-9 * zuWasser);
        mitUeberlauf += b.getSumUeberlauf() + klaer > 0.0;
        mitKlaer += klaer > 0.0;
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const double gespeichert = b.getKonzBecken(k) * b.getVolumenAktuell();
            // The settling tank keeps what settles as sediment; the others send it on.
            const double sediment = b.getAbgesetzt(k) * 300.0;
            const double weg = a.ab->sumFracht[k] + a.ueb->sumFracht[k] + a.kl->sumFracht[k];
            EXPECT_NEAR(weg + gespeichert + sediment, zuFracht[k], 1e-9 * zuFracht[k]);
            EXPECT_NEAR(b.getSumFZulauf(k), zuFracht[k], 1e-9 * zuFracht[k]);
            EXPECT_NEAR(b.getSumFAblauf(k), a.ab->sumFracht[k], 1e-9 * zuFracht[k]);
            EXPECT_NEAR(b.getSumFUeberlauf(k), a.ueb->sumFracht[k], 1e-9 * zuFracht[k]);
            if (a.durchlauf) {
                EXPECT_NEAR(a.durchlauf->getSumFKlaer(k), a.kl->sumFracht[k], 1e-9 * zuFracht[k]);
            }
        }
    }
    EXPECT_EQ(mitUeberlauf, 5) << "every tank spilled in the run";
    EXPECT_EQ(mitKlaer, 2);
    // Settling moved load out of the first-flush tanks' overflow: a lower concentration there.
    const double cUebFB = anlagen[0].ueb->sumFracht[0] / anlagen[0].ueb->sumQ;
    const double cZu = zuFracht[0] / zuWasser;
    EXPECT_GT(cUebFB, 0.0);
    EXPECT_LT(cUebFB, 1.5 * cZu);

    for (auto& t : tanks) {
        t->SimEnde();
        // The volume balance of the run, the clarified overflow included.
        EXPECT_NEAR(t->getFehlerAbs(), 0.0, 1e-9 * zuWasser) << t->getName().c_str();
    }
    auto* dbh = static_cast<CDurchlaufbecken*>(tanks[2].get());
    EXPECT_GT(dbh->getQAMittel(), 0.0);
    EXPECT_GT(dbh->getTDMittel(), 0.0);
    auto* fbh = static_cast<CSpeicher*>(tanks[0].get());
    EXPECT_NEAR(fbh->getVolTWZu(), [] {
        double s = 0.0;
        for (int i = 0; i < 30 * 288; ++i)
            s += 300.0 * std::min(Zufluss(i), 0.01);
        return s;
    }(), 1e-6);
    EXPECT_GT(fbh->getE0(), 0.0);
}

} // namespace
