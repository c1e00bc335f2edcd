// The activated-sludge process: its tank chain by process type, its COD and nitrogen
// balance, the parameters at run start, its archive, its CSV record, its checks and its
// tables.
#include "TreatmentTestSupport.h"

#include "model/treatment/Belebungsverfahren.h"
#include "model/treatment/Klaeranlage.h"

#include <cmath>

namespace {

using TreatmentVerfahren = TreatmentTest;

// The three-tank process of the balance tests: 500, 1000 and 1500 m³, the clarifier's
// withdrawal and the nitrification tank's recycle, flowing out to the model's outlet.
CBelebungsverfahren* DreiBecken(CTarveloObjekt* m)
{
    auto* bv = new CBelebungsverfahren(m, UxString("BV"));
    // Type 2 is the chain ANAER_BV, DNZ_BV, NITRI_BV, the longest of the three that
    // ChainAndReturnFollowTheProcessType lists.
    bv->iVerfahrensTyp = 2;
    bv->Neu();
    bv->Zuordnen();
    bv->setZiel(m->pNirvana);
    // Flows are in m³/s: 0.0005 is 43.2 m³ of surplus sludge a day.
    bv->fQabzugMax = 0.0005;
    bv->Anaer()->fVolumen = 500.0;
    bv->Deni()->fVolumen = 1000.0;
    bv->Nitri()->fVolumen = 1500.0;
    // At 0.03 m³/s the recycle is about 1.35 times the mean feed of the balance tests: 0.02 · (0.6
    // + 0.8 · 2/π) = 0.0222 m³/s.
    bv->Nitri()->fQrueckKonst = 0.03;
    return bv;
}

// One case: the process type, the names of the tanks expected in flow order, and the tank that
// must receive the clarifier's return sludge.
struct KettenFall {
    int typ;
    std::vector<const char*> kette;
    const char* rueck;
};

TEST_F(TreatmentVerfahren, ChainAndReturnFollowTheProcessType)
{
    const KettenFall faelle[] = {
        {0, {"NITRI_BV"}, "NITRI_BV"},
        {1, {"DNZ_BV", "NITRI_BV"}, "DNZ_BV"},
        {2, {"ANAER_BV", "DNZ_BV", "NITRI_BV"}, "ANAER_BV"},
    };
    for (const KettenFall& f : faelle) {
        SCOPED_TRACE(f.typ);
        // Both switches are static members, shared between models. The model type is set before
        // the model is built and the treatment flag after it, the same order as in
        // Bsm1Anlage::KlaerModell.
        CTarveloObjekt::iASMModellTyp = 1;
        auto m = Modell();
        CTarveloObjekt::bKlaer = 1;
        auto* bv = new CBelebungsverfahren(m.get(), UxString("BV"));
        bv->iVerfahrensTyp = f.typ;
        bv->Neu();
        bv->Zuordnen();
        bv->setZiel(m->pNirvana);
        bv->fQabzugMax = 0.0002;
        // CheckData answers 1 for a valid process. A failed ASSERT leaves the whole test, so the
        // types after this one are not tried either.
        ASSERT_EQ(bv->CheckData(0), 1);
        EXPECT_EQ(bv->getNameZielQrueck(), f.rueck);
        // The process is itself the secondary clarifier, so the last tank's outflow target is bv.
        // NITRI_BV closes the chain in all three types.
        EXPECT_EQ(bv->Nitri()->getAbfluss(), bv) << "the nitrification tank feeds the clarifier";
        // The recycle targets are expected for each type, even where the target tank is outside
        // the chain: with type 0 the nitrification tank still points to DNZ_BV.
        EXPECT_EQ(bv->Deni()->getZielQrueck(), bv->Anaer());
        EXPECT_EQ(bv->Nitri()->getZielQrueck(), bv->Deni());
        EXPECT_EQ(m->AbflussListe->find(UxString("NITRI_BV")), nullptr) << "the tanks are not the model's elements";
        const std::vector<CBelebungsBecken*> kette = bv->Kette();
        // The sizes must match before the loop indexes both lists in step.
        ASSERT_EQ(kette.size(), f.kette.size());
        for (size_t i = 0; i < kette.size(); ++i)
            EXPECT_EQ(kette[i]->getName(), f.kette[i]);
        bv->InitSimulation();
        // More than one step is needed because return sludge reaches its tank a step late; after a
        // single step the entry tank would have seen the influent alone.
        for (int s = 0; s < 3; ++s) {
            bv->setQzu(0.01);
            CZustandASM1 z;
            z.SS = 0.001, z.XS = 0.002, z.SNH = 0.0003, z.SALK = 0.07;
            // setFracht takes a load, concentration times flow. At 0.01 m³/s the 0.001 of SS
            // stands for 0.1 kg/m³, and the 0.07 of SALK for 7 mmol/l.
            bv->setFracht(nullptr, 0.0, &z);
            bv->Abfluss();
        }
        for (CBelebungsBecken* b : {bv->Anaer(), bv->Deni(), bv->Nitri()}) {
            // Comparing two truth values checks both directions: a tank in the chain must have
            // received water, and one outside it must have received none.
            const bool inKette = std::find(kette.begin(), kette.end(), b) != kette.end();
            EXPECT_EQ(b->getSumQzu() > 0.0, inKette) << b->getName().c_str();
        }
        EXPECT_GT(bv->getSumQzu(), 0.0) << "the clarifier got the chain's outflow";
        // Three steps of 300 s at 0.01 m³/s bring 9 m³ of influent; what exceeds that can only be
        // return flow.
        EXPECT_GT(kette.front()->getSumQzu(), 3 * 0.01 * 300.0) << "the return sludge reached the entry tank";
    }
}

// A month of the three-tank process with the clarifier's return sludge and withdrawal, the
// nitrification tank's recycle, the denitrification tank's return and a withdrawal of its
// own: COD and nitrogen balance to rounding. Returns reach their tank a step late, so what
// is on its way at the end counts as held.
TEST_F(TreatmentVerfahren, CodAndNitrogenBalanceWithReturnRecycleAndWithdrawal)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    CTarveloObjekt::bKlaer = 1;
    CBelebungsverfahren* bv = DreiBecken(m.get());
    bv->Deni()->fQrueckKonst = 0.005;
    bv->Deni()->fQabzugMax = 0.001;
    bv->InitSimulation();
    // The clarifier belongs in the list because it holds, returns and withdraws sludge like the
    // tanks. Kette() names the tanks alone.
    const std::vector<CKlaerBecken*> becken = {bv->Anaer(), bv->Deni(), bv->Nitri(), bv};
    auto inhalt = [&](bool csb) {
        double s = 0.0;
        for (CKlaerBecken* b : becken)
            s += Inhalt(*b, csb);
        return s;
    };
    // Taken after InitSimulation and before the first step, so that the balance counts only the
    // change in what is held.
    const double csb0 = inhalt(true), n0 = inhalt(false);
    const double dt = 300.0;
    CZustandASM1 ein;
    for (int s = 0; s < 30 * 288; ++s) {
        // Half a sine wave over each day of 288 steps: 0.012 m³/s at s % 288 = 0, 0.028 at 144,
        // and back to about 0.012 at 287, so the flow does not jump at midnight.
        const double q = 0.02 * (0.6 + 0.8 * std::sin(3.14159265358979 * (s % 288) / 288.0));
        CZustandASM1 zu;
        zu.SI = 0.03, zu.SS = 0.12, zu.XI = 0.06, zu.XS = 0.25, zu.XBH = 0.02, zu.SNH = 0.035, zu.SND = 0.005,
        zu.XND = 0.01, zu.SALK = 7.0;
        // Turns concentrations into a load per second. This must come before AddMult, which
        // multiplies by dt and so sums up mass.
        zu *= q;
        ein.AddMult(&zu, dt);
        bv->setQzu(q);
        bv->setFracht(nullptr, 0.0, &zu);
        // One call runs the tanks and the clarifier for this step; the sink follows, once it has
        // been given the outflow.
        bv->Abfluss();
        m->pNirvana->Abfluss();
    }
    // The conversion is read from the chain's tanks only, so the balance also demands that the
    // clarifier converts nothing.
    const Umsatz u(bv->Kette());
    // These three flows must have run, or the balance would close without having tested them.
    EXPECT_GT(bv->Nitri()->getSumQrueck(), 0.0);
    EXPECT_GT(bv->Deni()->getSumQabzug(), 0.0);
    EXPECT_GT(bv->getSumQrueck(), 0.0);
    for (bool csb : {true, false}) {
        SCOPED_TRACE(csb ? "COD" : "N");
        auto summe = [csb](CZustandASM1* z) { return csb ? z->GetSummeCSBTotal() : z->GetSummeNTotal(); };
        double unterwegs = 0.0, abzug = 0.0;
        for (CKlaerBecken* b : becken) {
            // The load waiting at a tank's inlet is per second, so it takes one dt to make it a
            // mass.
            unterwegs += summe(b->pZustandFrachtZu()) * dt;
            abzug += summe(b->pZustandSumAbzug());
        }
        const double zu = summe(&ein);
        // Everything that entered must be found again: in the outflow, the withdrawals, the
        // conversion, the change in what is held, or still on its way.
        const double aus = summe(bv->pZustandSumAb()) + abzug + u.Wasser(csb) + inhalt(csb) - (csb ? csb0 : n0) +
                           unterwegs;
        EXPECT_LT(std::fabs(zu - aus), 1e-10 * zu) << zu << " " << aus;
        // Keeps the balance from passing on a plant that merely lets the water through.
        EXPECT_GT(u.Wasser(csb), 0.1 * zu) << "the tanks converted";
    }
}

// Feeds short of nitrogen or of COD, 100 days each through the three-tank process with its
// nitrate recycle: nothing is made. Nitrogen, with what biomass, decay products and inert
// matter bind, balances with the N2 the tanks report; COD with their conversion and the COD of
// the nitrate that growth took; both to 1e-9 of what came in (or was held at the start, where
// nothing came). No component of a tank or the clarifier goes below zero, and no step needs
// the last resort of the sub-steps.
TEST_F(TreatmentVerfahren, FeedsShortOfNitrogenOrCodMakeNothing)
{
    // The benchmark influent [kg/m³; SALK mmol/l].
    CZustandASM1 bsm1;
    bsm1.SI = 0.030, bsm1.SS = 0.0695, bsm1.XI = 0.0512, bsm1.XS = 0.20232, bsm1.XBH = 0.02817;
    bsm1.SNH = 0.03156, bsm1.SND = 0.00695, bsm1.XND = 0.01059, bsm1.SALK = 7.0;
    // Each flag says what a case keeps. Without ammonium only SNH is cleared; without stickstoff
    // SNH, SND and XND are; without csb the five COD components of the feed are. Without zusaetze
    // four kinetic parameters are set to zero.
    struct Fall {
        const char* name;
        bool zusaetze, ammonium, stickstoff, csb;
    } faelle[] = {
        {"benchmark feed", true, true, true, true},
        {"no ammonium", true, false, true, true},
        {"no ammonium, additions off", false, false, true, true},
        {"no nitrogen", true, false, false, true},
        {"no COD", true, true, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarveloObjekt::iASMModellTyp = 1;
        auto m = Modell();
        CTarveloObjekt::bKlaer = 1;
        CBelebungsverfahren* bv = DreiBecken(m.get());
        if (!f.zusaetze) {
            // Setting the nitrification tank alone is enough, provided it happens before
            // InitSimulation, which hands its parameters to the other tanks.
            CBelebungsBecken* n = bv->Nitri();
            n->fKNHH = n->fEtaAnaerob = n->fKALKH = n->fKALKA = 0.0;
        }
        bv->InitSimulation();
        CZustandASM1 zulauf = bsm1;
        if (!f.ammonium || !f.stickstoff)
            zulauf.SNH = 0.0;
        if (!f.stickstoff)
            zulauf.SND = zulauf.XND = 0.0;
        if (!f.csb)
            zulauf.SI = zulauf.SS = zulauf.XI = zulauf.XS = zulauf.XBH = 0.0;
        const std::vector<CKlaerBecken*> becken = {bv->Anaer(), bv->Deni(), bv->Nitri(), bv};
        const double iXB = bv->Nitri()->fiXB, iXP = bv->Nitri()->fiXP;
        // Nitrogen is counted with the shares iXB and iXP, so a feed without SNH, SND and XND
        // still brings some through its biomass.
        auto menge = [&](CZustandASM1 z, bool csb) { return csb ? z.GetSummeCSBTotal() : GesamtStickstoff(z, iXB, iXP); };
        auto inhalt = [&](bool csb) {
            double s = 0.0;
            for (CKlaerBecken* b : becken)
                s += b->fVolumen * menge(*b->pZustandAlt(), csb);
            return s;
        };
        const double csb0 = inhalt(true), n0 = inhalt(false);
        const double dt = 300.0;
        CZustandASM1 ein;
        int negativ = 0;
        for (int s = 0; s < 100 * 288; ++s) {
            const double q = 0.02 * (0.6 + 0.8 * std::sin(3.14159265358979 * (s % 288) / 288.0));
            CZustandASM1 zu = zulauf;
            zu *= q;
            ein.AddMult(&zu, dt);
            bv->setQzu(q);
            bv->setFracht(nullptr, 0.0, &zu);
            bv->Abfluss();
            m->pNirvana->Abfluss();
            // The comparison is written as not (value >= 0), so that a NaN is counted as well as a
            // negative value. There is no tolerance: even a tiny negative value fails.
            for (CKlaerBecken* b : becken)
                for (CZustandASM1* z : {b->pZustand(), b->pZustandAb()})
                    for (int k = 0; k < CZustandASM1::ANZAHL; ++k)
                        if (!(z->GetZustand(k) >= 0.0))
                            ++negativ;
        }
        EXPECT_EQ(negativ, 0) << "components below zero";
        // Only the first count decides the test; the second goes into the message, to show how
        // near the steps came to the limit.
        int anschlag = 0, meiste = 0;
        for (CBelebungsBecken* b : bv->Kette()) {
            anschlag += b->iAmAnschlag;
            meiste = std::max(meiste, b->iMaxTeilschritte);
        }
        EXPECT_EQ(anschlag, 0) << "steps at the limit of sub-steps; the most sub-steps in a step: " << meiste;
        const Umsatz u(bv->Kette());
        EXPECT_GE(u.n2, 0.0);
        for (bool csb : {true, false}) {
            SCOPED_TRACE(csb ? "COD" : "N");
            double aus = menge(*bv->pZustandSumAb(), csb);
            for (CKlaerBecken* b : becken)
                aus += menge(*b->pZustandSumAbzug(), csb) + menge(*b->pZustandFrachtZu(), csb) * dt;
            const double zu = menge(ein, csb);
            // For nitrogen the N2 released is the whole conversion.
            const double umsatz = csb ? u.csb - u.csbNitrat : u.n2;
            const double rest = zu - aus - umsatz - (inhalt(csb) - (csb ? csb0 : n0));
            // With the COD-free feed zu is 0, and a limit of 0 could not be met even by an exact
            // balance, so the starting content sets the scale there.
            EXPECT_LT(std::fabs(rest), 1e-9 * std::max(zu, csb ? csb0 : n0))
                << "in " << zu << ", out " << aus << ", converted " << umsatz << ", held " << inhalt(csb);
        }
    }
}

TEST_F(TreatmentVerfahren, RunStartGivesEveryTankTheNitrificationParameters)
{
    auto m = Modell();
    auto* bv = new CBelebungsverfahren(m.get(), UxString("BV"));
    bv->Neu();
    bv->Nitri()->fMueA = 0.7;
    bv->Nitri()->fKS = 12.0;
    // Deliberately different from the 0.7 above: run start must overwrite it. The same goes for
    // the cell type 7 given to the anaerobic tank.
    bv->Deni()->fMueA = 2.0;
    bv->Anaer()->SetBiozellenTyp(7);
    bv->InitSimulation();
    for (CBelebungsBecken* b : {bv->Anaer(), bv->Deni()}) {
        EXPECT_EQ(b->fMueA, 0.7);
        EXPECT_EQ(b->fKS, 12.0);
    }
    // The cell type is the exception to the copying: each tank gets the one of its own role.
    EXPECT_EQ(bv->Anaer()->GetBiozellenTyp(), 0);
    EXPECT_EQ(bv->Deni()->GetBiozellenTyp(), 1);
    EXPECT_EQ(bv->Nitri()->GetBiozellenTyp(), 2);
}

TEST_F(TreatmentVerfahren, UnknownTypeIsRefusedAndRunsNothing)
{
    auto m = Modell();
    auto* bv = new CBelebungsverfahren(m.get(), UxString("BV"));
    bv->Neu();
    bv->Zuordnen();
    bv->setZiel(m->pNirvana);
    // The first value beyond the valid types 0 to 2, set only after the process has been built
    // normally.
    bv->iVerfahrensTyp = 3;
    EXPECT_THROW(bv->CheckData(0), CFehler);
    bv->setQzu(0.01);
    bv->Abfluss();
    // The inflow set above is still there unchanged, so Abfluss() did not work it off.
    EXPECT_EQ(bv->getQzu(), 0.01) << "nothing ran";
}

TEST_F(TreatmentVerfahren, ArchiveHoldsTheTanksInTheirOrder)
{
    auto m = Modell();
    auto* bv = new CBelebungsverfahren(m.get(), UxString("BV"));
    bv->iVerfahrensTyp = 2;
    bv->Neu();
    // Three different volumes, so that a tank read back into the wrong place shows up.
    bv->Deni()->fVolumen = 111.0;
    bv->Anaer()->fVolumen = 222.0;
    bv->Nitri()->fVolumen = 333.0;
    bv->fOberflaeche = 77.0;
    const std::vector<BYTE> bytes = Archiviere(*bv, 3.427);
    // The first tank record behind the process type is the denitrification tank.
    const std::string text(bytes.begin(), bytes.end());
    const size_t klasse = text.find("CBelebungsBecken");
    ASSERT_NE(klasse, std::string::npos);
    EXPECT_LT(text.find("DNZ_BV", klasse), text.find("ANAER_BV", klasse));
    // DNZ_BV has 6 characters, and 2 more bytes lie between it and the text of its target's name.
    // ANAER_BV could not be followed by NITRI_BV at that distance.
    EXPECT_EQ(text.find("NITRI_BV", klasse), text.find("DNZ_BV", klasse) + 6 + 2)
        << "the first tank (name, empty comment, then its target) is the denitrification tank";
    auto anderes = Modell();
    CBelebungsverfahren c;
    // The default constructor was given no model, so one is attached before the archive is read.
    c.SetTarveloObjekt(anderes.get());
    LiesArchiv(c, bytes, 3.427);
    EXPECT_EQ(c.iVerfahrensTyp, 2);
    EXPECT_EQ(c.fOberflaeche, 77.0);
    EXPECT_EQ(c.Deni()->fVolumen, 111.0);
    EXPECT_EQ(c.Anaer()->fVolumen, 222.0);
    EXPECT_EQ(c.Nitri()->fVolumen, 333.0);
}

TEST_F(TreatmentVerfahren, ProcessReadFromCsvHasItsTanks)
{
    auto m = Modell();
    auto* bv = new CBelebungsverfahren(m.get(), UxString("BV"));
    bv->iVerfahrensTyp = 1;
    bv->Neu();
    bv->Nitri()->fKNH = 0.7;
    bv->fTiefe = 4.5;
    const std::string datei = (dir / "bv.csv").string();
    {
        // The block ends the writer's life before the file is read back.
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        bv->SetAusgabeKopf(1);
        bv->SchreibeObjekt(out, 0);
    }
    const std::vector<std::string> zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u) << "one header and one record, each a line of its own";
    EXPECT_EQ(zeilen[0].rfind("REM_BBVERF;", 0), 0u);
    EXPECT_EQ(zeilen[1].rfind("BBVERF;BV;", 0), 0u);
    auto anderes = Modell();
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // Two calls step over the header to the record. The keyword BBVERF is then taken off, so the
    // constructor starts reading at the name.
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    auto* c = new CBelebungsverfahren(anderes.get(), in, 0, 5.0);
    ASSERT_NE(c->Nitri(), nullptr);
    ASSERT_NE(c->Deni(), nullptr);
    ASSERT_NE(c->Anaer(), nullptr);
    EXPECT_EQ(c->iVerfahrensTyp, 1);
    EXPECT_EQ(c->fTiefe, 4.5);
    EXPECT_EQ(c->Nitri()->fKNH, 0.7);
    c->Zuordnen();
    EXPECT_EQ(c->getNameZielQrueck(), "DNZ_BV");
    // No simulation has run, so the table must answer with the model's text for a value not
    // computed.
    EXPECT_EQ(c->GetTabellenText(3, 5), anderes->cNichtBerechnet) << "tables read the tanks";
}

TEST_F(TreatmentVerfahren, TablesAnswerOnlyInTheSimulationHosts)
{
    auto m = Modell();
    auto* bv = new CBelebungsverfahren(m.get(), UxString("BV"));
    bv->Neu();
    EXPECT_EQ(bv->GetTabellenTyp(3), 3);
    EXPECT_EQ(bv->GetTabellenText(3, 0), "BV");
    iCallingProgramm_g = 6;
    // Runs from below the lowest table number to past 3, the one that answered before the host
    // code changed.
    for (int t = -1; t < 9; ++t)
        EXPECT_EQ(bv->GetTabellenTyp(t), -1) << t;
    EXPECT_EQ(bv->GetTabellenText(3, 0), "");
}

} // namespace
