// Thirty days of a network that ends in a treatment plant with a primary and a secondary
// clarifier and a sludge return: water and every pollutant balance to the last digits,
// what a clarifier takes out booked as removal.
#include "TreatmentTestSupport.h"

#include "model/rain/Kennlinie.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/NachklaerBecken.h"
#include "model/treatment/VorklaerBecken.h"

#include <cmath>

namespace {

using TreatmentBilanz = TreatmentTest;

// Balances thirty days of flow from a source through plant, primary and secondary clarifier to the
// sink, with a sludge return from the secondary to the primary clarifier. The elements are
// created, linked and initialised, and the contents of the two clarifiers are recorded before the
// first step. Each step then runs them from upstream to downstream, so the return flow reaches the
// primary clarifier too late for its own step and counts as still on its way at the end. Relativ
// measures each gap against the larger of the two sums and gives zero when both are zero.
double Relativ(double a, double b)
{
    const double n = std::max(std::fabs(a), std::fabs(b));
    return n > 0.0 ? std::fabs(a - b) / n : 0.0;
}

TEST_F(TreatmentBilanz, ThirtyDaysBalanceWaterAndEveryPollutant)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    CTarveloObjekt::bKlaer = 1;
    TW(*m, {600, 60, 10, 200}, 12.0);
    auto* quelle = new CQuelle(m.get(), "Zulauf");
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    auto* vkb = new CVorklaerBecken(m.get(), UxString("VKB"));
    auto* nkb = new CNachklaerBecken(m.get(), UxString("NKB"));
    CNirvana* senke = m->pNirvana;
    ka->Neu();
    vkb->Neu();
    nkb->Neu();
    // The casts give the list one element type, without which the braces could not be deduced from
    // three different pointer types.
    for (CKlaerBecken* b : {static_cast<CKlaerBecken*>(ka), static_cast<CKlaerBecken*>(vkb),
                            static_cast<CKlaerBecken*>(nkb)}) {
        b->Zuordnen();
        b->BerechneVolumenEtc();
        b->KennlinienAufbauen();
    }
    quelle->setZiel(ka);
    ka->setZiel(vkb);
    vkb->setZiel(nkb);
    nkb->setZiel(senke);
    nkb->setZielQrueck(vkb);
    // The default limit of 50 m³/h, about 0.0139 m³/s, would exceed the lowest source flow of
    // 0.012. This small one leaves water for outflow and return.
    nkb->fQabzugMax = 0.0005;
    // Set after BerechneVolumenEtc, so that call cannot replace it.
    vkb->fVolumen = 400.0;
    for (CKlaerBecken* b : {static_cast<CKlaerBecken*>(ka), static_cast<CKlaerBecken*>(vkb),
                            static_cast<CKlaerBecken*>(nkb)})
        ASSERT_EQ(b->CheckData(0), 1) << b->getName().c_str();
    senke->InitSimulation();
    quelle->InitSimulation();
    for (CKlaerBecken* b : {static_cast<CKlaerBecken*>(ka), static_cast<CKlaerBecken*>(vkb),
                            static_cast<CKlaerBecken*>(nkb)})
        b->InitSimulation();

    const int n = 4;
    // Volume times the concentration at the end of the last step gives kilograms. The plant
    // element has no term here.
    auto speicher = [&](int i) {
        return vkb->fVolumen * vkb->pKonzAlt[static_cast<size_t>(i)] +
               nkb->fVolumen * nkb->pKonzAlt[static_cast<size_t>(i)];
    };
    auto speicherZustand = [&](bool csb) {
        double s = 0.0;
        for (CKlaerBecken* b : {static_cast<CKlaerBecken*>(vkb), static_cast<CKlaerBecken*>(nkb)}) {
            CZustandASM1* z = b->pZustandAlt();
            s += b->fVolumen * (csb ? z->GetSummeCSBTotal() : z->GetSummeNTotal());
        }
        return s;
    };
    std::vector<double> anfang(n);
    // Indices 0 and 1, COD and nitrogen, are left out because they are balanced through the ASM1
    // states instead.
    for (int i = 2; i < n; ++i)
        anfang[static_cast<size_t>(i)] = speicher(i);
    // The basins do not start empty, so their contents must be taken after InitSimulation and
    // before the first step.
    const double anfangCSB = speicherZustand(true), anfangN = speicherZustand(false);

    // A day has 288 steps of 300 s, which makes 8640 steps.
    const int schritte = 30 * 288;
    bool negativ = false;
    for (int s = 0; s < schritte; ++s) {
        const int tag = s / 288, minute = (s % 288) * 5;
        // Half a sine wave per day: 0.6 at midnight and 1.4 at noon, so the dry-weather flow runs
        // between 0.012 and 0.028 m³/s.
        const double gang = 0.6 + 0.8 * std::sin(3.14159265358979 * minute / 1440.0);
        // Rain falls on two days from 10:00 to 14:00, 48 steps each time.
        const bool regen = (tag == 9 || tag == 21) && minute >= 600 && minute < 840;
        quelle->q = regen ? 0.25 : 0.02 * gang;
        // Rain water is diluted to a fifth, yet its COD load of 0.25 * 0.12 = 0.03 kg/s is above
        // the dry-weather peak of 0.028 * 0.6 = 0.0168, so flow and load both jump.
        const double verd = regen ? 0.2 : 1.0;
        quelle->konz = {0.6 * verd, 0.06 * verd, 0.01 * verd, 0.25 * verd};
        quelle->Abfluss();
        ka->Abfluss();
        vkb->Abfluss();
        nkb->Abfluss();
        senke->Abfluss();
        // The states are checked after every step, as a value that dips below zero may have
        // recovered by the end. The negated comparison also catches NaN, for which >= is false.
        for (CKlaerBecken* b : {static_cast<CKlaerBecken*>(vkb), static_cast<CKlaerBecken*>(nkb)})
            for (int k = 0; k < CZustandASM1::ANZAHL; ++k)
                if (!(b->pZustand()->GetZustand(k) >= 0.0))
                    negativ = true;
    }
    EXPECT_FALSE(negativ) << "no state component turned negative or NaN";
    for (CKlaerBecken* b : {static_cast<CKlaerBecken*>(ka), static_cast<CKlaerBecken*>(vkb),
                            static_cast<CKlaerBecken*>(nkb)})
        b->SimEnde();
    const double dt = 300.0;

    // Water: what came in left to the sink or as surplus sludge, or is on its way back.
    const double zu = quelle->getSumQab();
    // There is no term for stored water, since the basins keep their volumes. The last return flow
    // is a rate and needs the step length to become a volume.
    const double ab = senke->getSumQzu() + nkb->getSumQabzug() + vkb->getSumQabzug() + ka->getSumQabzug() +
                      vkb->getQzuRuecklauf() * dt;
    EXPECT_LT(Relativ(zu, ab), 1e-9) << zu << " " << ab;
    EXPECT_GT(nkb->getSumQrueck(), 0.1 * zu) << "the sludge return ran";
    for (CKlaerBecken* b : {static_cast<CKlaerBecken*>(ka), static_cast<CKlaerBecken*>(vkb),
                            static_cast<CKlaerBecken*>(nkb)})
        EXPECT_LT(std::fabs(b->getFehlerAbs()), 1e-9 * zu) << b->getName().c_str();

    // Mixed pollutants: inflow = outflow + surplus sludge + change of what the basins hold
    // + the return load still on its way.
    for (int i = 2; i < n; ++i) {
        SCOPED_TRACE(i);
        const double ein = quelle->summe[static_cast<size_t>(i)];
        const double aus = senke->getSumFzu(i) + nkb->getSumFrachtAbzug(i) + vkb->getSumFrachtAbzug(i) +
                           (speicher(i) - anfang[static_cast<size_t>(i)]) + vkb->getFrachtZu(i) * dt;
        EXPECT_LT(Relativ(ein, aus), 1e-9) << ein << " " << aus;
    }
    // COD and nitrogen through the ASM1 states, with the primary clarifier's removal.
    for (bool csb : {true, false}) {
        SCOPED_TRACE(csb ? "COD" : "N");
        auto summe = [csb](CZustandASM1* z) { return csb ? z->GetSummeCSBTotal() : z->GetSummeNTotal(); };
        // The source counts its load in kg by pollutant index, 0 for COD and 1 for nitrogen, and
        // the sink is read by the same index.
        const double ein = quelle->summe[csb ? 0 : 1];
        // What the primary clarifier removes is kept in cSumEntfernt apart from its withdrawal, so
        // both have to be added. The return load still on its way is taken from the ASM1 state
        // here, again times the step length.
        const double aus = senke->getSumFzu(csb ? 0 : 1) + summe(nkb->pZustandSumAbzug()) +
                           summe(vkb->pZustandSumAbzug()) + summe(&vkb->cSumEntfernt) +
                           (speicherZustand(csb) - (csb ? anfangCSB : anfangN)) +
                           summe(vkb->pZustandFrachtZu()) * dt;
        EXPECT_LT(Relativ(ein, aus), 1e-9) << ein << " " << aus;
        // A clarifier that removed nothing would balance just as well, so at least 1 % of the COD,
        // and some nitrogen, must have been taken out.
        EXPECT_GT(summe(&vkb->cSumEntfernt), csb ? 0.01 * ein : 0.0) << "the primary clarifier removed matter";
    }
}

} // namespace
