// The treatment basin: withdrawal and return rules, the timing of return flows, the mixed
// load step, the controller, the initial state, the hydrograph file, records and checks.
#include "TreatmentTestSupport.h"

#include "model/objects/ListenInfo.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/objects/ObjektListe.h"
#include "model/treatment/BelebungsBecken.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/NachklaerBecken.h"
#include "model/treatment/TreatmentHilfen.h"
#include "model/treatment/VorklaerBecken.h"
#include "tests/common/LaufDateiBedingungen.h"

#include <type_traits>

namespace {

using TreatmentKlaerBecken = TreatmentTest;

// One row holds the rule settings, the inflow and the three flows expected after a single step. In
// the rows with inflow, withdrawal, return and outflow add up to it.
struct RegelFall {
    const char* name;
    int typ;
    double qzu, abzugMax, konst, faktor;
    double zielOhneRuecklauf; // < 0: no return target
    bool kurve;
    // Preset as the return flow of the step before, so a rule that keeps the last value can be
    // told from one that computes zero.
    double rueckVorher;
    double abzug, rueck, ab;
};

TEST_F(TreatmentKlaerBecken, WithdrawalAndReturnRules)
{
    // Withdrawal is served first, the return flow takes from what is left, and the rest flows out.
    // With inflow 0.1 and withdrawal 0.02, 0.08 is left: a constant of 0.5 is cut to 0.08, while
    // the factor 0.8 on a target inflow of 0.05 gives 0.04 and leaves 0.04 as outflow.
    const RegelFall faelle[] = {
        {"withdrawal above the inflow takes it all", 0, 0.1, 0.2, 0.05, 0, -1, false, 0, 0.1, 0.0, 0.0},
        {"constant return cut to what is left", 0, 0.1, 0.02, 0.5, 0, -1, false, 0, 0.02, 0.08, 0.0},
        {"constant return", 0, 0.1, 0.02, 0.03, 0, -1, false, 0, 0.02, 0.03, 0.05},
        {"factor of the target's inflow", 1, 0.1, 0.02, 0, 0.8, 0.05, false, 0, 0.02, 0.04, 0.04},
        {"factor cut to what is left", 1, 0.1, 0.02, 0, 0.8, 0.5, false, 0, 0.02, 0.08, 0.0},
        {"factor without a target keeps the last", 1, 0.1, 0.0, 0, 0.8, -1, false, 0.01, 0.0, 0.01, 0.09},
        {"curve over the inflow", 2, 0.1, 0.0, 0, 0, -1, true, 0, 0.0, 0.05, 0.05},
        {"curve missing: no return flow", 2, 0.1, 0.0, 0, 0, -1, false, 0.03, 0.0, 0.0, 0.1},
        {"unknown rule keeps the last", 7, 0.1, 0.0, 0, 0, -1, false, 0.02, 0.0, 0.02, 0.08},
        {"no inflow", 0, 0.0, 0.02, 0.03, 0, -1, false, 0, 0.0, 0.0, 0.0},
    };
    for (const RegelFall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto m = Modell();
        auto* b = new CKlaerBecken(m.get(), UxString("B"));
        auto* ziel = new CKlaerBecken(m.get(), UxString("Z"));
        b->setZiel(m->pNirvana);
        b->iRuecklaufTyp = f.typ;
        b->fQabzugMax = f.abzugMax;
        b->fQrueckKonst = f.konst;
        b->fRuecklaufFaktor = f.faktor;
        b->fQrueck = f.rueckVorher;
        if (f.zielOhneRuecklauf >= 0) {
            b->setZielQrueck(ziel);
            // The target does not run here, so the inflow that the factor rule reads is set by
            // hand.
            ziel->fQzuOhneRuecklauf = f.zielOhneRuecklauf;
        }
        if (!f.kurve) {
            // The basin comes with a curve of its own, which the curve case below fills. To test a
            // missing curve it has to be deleted and the pointer cleared, or the step would work
            // on freed memory.
            delete b->pKLRueck;
            b->pKLRueck = nullptr;
        }
        if (f.kurve) {
            // A straight line from (0, 0) to (1, 0.5), so the inflow 0.1 gives a return flow of
            // 0.05.
            const double x[2] = {0.0, 1.0}, y[2] = {0.0, 0.5};
            b->pKLRueck->UebertrageFeld(2, x, y);
        }
        b->setQzu(f.qzu);
        b->Abfluss();
        EXPECT_NEAR(b->getQabzug(), f.abzug, 1e-15);
        EXPECT_NEAR(b->getQrueck(), f.rueck, 1e-15);
        EXPECT_NEAR(b->getQab(), f.ab, 1e-15);
        if (f.zielOhneRuecklauf >= 0) {
            EXPECT_NEAR(ziel->getQzuRuecklauf(), f.rueck, 1e-15) << "the target gets the return flow";
        }
        // The balance has to count withdrawal and return flow as leaving the basin; with outflow
        // alone, the case with 0.02, 0.03 and 0.05 would show an error.
        b->Fehler();
        EXPECT_NEAR(b->getFehlerAbs(), 0.0, 1e-12) << "return flow and withdrawal are no balance error";
    }
}

TEST_F(TreatmentKlaerBecken, ReturnFlowArrivesByFlowOrder)
{
    // Both orders use the same two basins: A drains into B, and B returns a constant 0.01 to A. A
    // has no other inflow, so its outflow shows in which step the return flow was taken up.
    for (bool zielZuerst : {true, false}) {
        SCOPED_TRACE(zielZuerst ? "target runs first" : "target runs after");
        auto m = Modell();
        auto* a = new CKlaerBecken(m.get(), UxString("A"));
        auto* b = new CKlaerBecken(m.get(), UxString("B"));
        a->setZiel(b);
        b->setZiel(m->pNirvana);
        b->setZielQrueck(a);
        b->fQrueckKonst = 0.01;
        // Well above the constant return of 0.01, so that flow is not cut.
        b->setQzu(0.1);
        if (zielZuerst) {
            a->Abfluss();
            b->Abfluss();
        } else {
            b->Abfluss();
            a->Abfluss();
        }
        // A return target that has run already gets the flow in the next step.
        EXPECT_EQ(a->getQab(), zielZuerst ? 0.0 : 0.01);
        // The flow waits in the target until the target's next Abfluss, which uses it up: 0.01 is
        // still waiting if A ran first, nothing if A ran second.
        EXPECT_EQ(a->getQzuRuecklauf(), zielZuerst ? 0.01 : 0.0);
        // B does not run again, so this second step of A can only pass on what was waiting. That
        // is 0.01 in the first order and nothing in the second, which also shows that a return
        // flow is not used twice.
        a->Abfluss();
        EXPECT_EQ(a->getQab(), zielZuerst ? 0.01 : 0.0);
    }
}

TEST_F(TreatmentKlaerBecken, MixesEveryPollutantOverTheVolume)
{
    auto m = Modell();
    // The dry-weather values are a thousand times the basin's concentrations: 10 here becomes 0.01
    // in pKonzAlt below.
    TW(*m, {600, 60, 10, 200});
    auto* b = new CKlaerBecken(m.get(), UxString("B"));
    b->setZiel(m->pNirvana);
    // This fills pKonzAlt from the dry-weather set, so it has to come before the step that mixes
    // with the old content.
    b->InitSimulation();
    b->fVolumen = 100.0;
    // Return 0.002 and withdrawal 0.001 out of the inflow 0.01 leave 0.007 for the outflow, the
    // factor used in the sums below.
    b->fQrueckKonst = 0.002;
    b->fQabzugMax = 0.001;
    ASSERT_DOUBLE_EQ(b->pKonzAlt[2], 0.01) << "the basin starts with dry-weather water";
    const double czu[4] = {0.5, 0.05, 0.02, 0.3};
    std::vector<double> f(4);
    for (int i = 0; i < 4; ++i)
        f[static_cast<size_t>(i)] = czu[i] * 0.01;
    b->setQzu(0.01);
    // Loads are concentration times flow. The qualified call takes the base class's setFracht,
    // because the basin's own version also expects an ASM1 state.
    b->CAbfluss::setFracht(f.data(), 0.0);
    b->Abfluss();
    // The mixing volume is the content plus the inflow of one 300 s step: 100 + 3 = 103. For the
    // third pollutant this gives (0.01 * 100 + 300 * 0.02 * 0.01) / 103 = 1.06 / 103, about
    // 0.01029.
    const double S = 100.0 + 300.0 * 0.01;
    const double alt[4] = {0.6, 0.06, 0.01, 0.2};
    for (int i = 0; i < 4; ++i) {
        const double c = (alt[i] * 100.0 + 300.0 * czu[i] * 0.01) / S;
        EXPECT_NEAR(b->getKonzBecken(i), c, 1e-15) << i;
        // The three partial flows leave with the mixed concentration, not with that of the inflow,
        // and the sums are loads over the 300 s of the step.
        EXPECT_NEAR(b->getSumFrachtRueck(i), 300.0 * c * 0.002, 1e-15);
        EXPECT_NEAR(b->getSumFrachtAbzug(i), 300.0 * c * 0.001, 1e-15);
        EXPECT_NEAR(b->getSumFab(i), 300.0 * c * 0.007, 1e-15);
    }
    // A step without inflow keeps the content as it was.
    b->Abfluss();
    // No inflow was set before this second step, so the first one must have used up its own. The
    // content stays at 1.06 / 103.
    EXPECT_NEAR(b->getKonzBecken(2), (0.01 * 100.0 + 300.0 * 0.02 * 0.01) / S, 1e-15);
    // The concentration of the outflow drops to zero without flow, although the basin still holds
    // the pollutant. The two getters must not be mixed up.
    EXPECT_EQ(b->getKonz(2), 0.0);
    // With the treatment flag COD and N are the ASM1 states' business.
    auto m2 = Modell();
    // The flag is static and so holds for the objects of both models from here on.
    CTarveloObjekt::bKlaer = 1;
    auto* k = new CKlaerBecken(m2.get(), UxString("K"));
    // Zuordnen looks up which pollutant is COD. The step needs that index to know which one to
    // leave out of the mixing.
    k->Zuordnen();
    ASSERT_EQ(k->iIndexCSB, 0);
    k->fVolumen = 100.0;
    // InitSimulation is not called here, so the old concentrations are filled in by hand. Clean
    // inflow then thins 1.0 to 100 / 103, about 0.971, for a pollutant that is still mixed.
    k->pKonzAlt.assign(4, 1.0);
    k->setQzu(0.01);
    k->Abfluss();
    EXPECT_EQ(k->getKonzBecken(0), 0.0) << "COD is not mixed";
    EXPECT_NEAR(k->getKonzBecken(2), 100.0 / S, 1e-15);
}

TEST_F(TreatmentKlaerBecken, ControllerClampsItsOutput)
{
    auto m = Modell();
    auto* b = new CKlaerBecken(m.get(), UxString("B"));
    CRegelungsParameter p;
    // The results below show the roles: the output is held between the first two values, the third
    // weights the integral divided by 86400, the fourth weights the error, and the error is the
    // fifth minus the measured value.
    const double werte[5] = {0.0, 300.0, 0.001345, 0.05649718, 3.5};
    std::copy(std::begin(werte), std::end(werte), p.fWert);
    // The caller owns the integral and Regel updates it by reference, so the calls below build on
    // one another and their order matters.
    double integral = 0.0;
    EXPECT_EQ(b->Regel(p, integral, 3.5), 0.0) << "no error, no integral";
    EXPECT_EQ(integral, 0.0);
    // The error is 3.5 - 2.5 = 1.0. Over a step of 300 s it raises the integral to 300, which is
    // already part of this call's output.
    EXPECT_NEAR(b->Regel(p, integral, 2.5), 300.0 * 0.001345 / 86400.0 + 0.05649718, 1e-15);
    EXPECT_EQ(integral, 300.0);
    EXPECT_EQ(b->Regel(p, integral, 1000.0), 0.0) << "held at the lower bound";
    // The large weight drives the output far beyond 300 for the error of 1003.5, whatever the
    // integral has become by then.
    p.fWert[3] = 1e6;
    EXPECT_EQ(b->Regel(p, integral, -1000.0), 300.0) << "held at the upper bound";
}

TEST_F(TreatmentKlaerBecken, InitialStateComesFromTheDryWeatherSet)
{
    // Set before the model and the basin are built, since a basin made without ASM1 and without
    // the treatment flag has no states.
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    TW(*m, {600, 60, 10, 200}, 14.0);
    auto* anlage = new CKlaeranlage(m.get(), UxString("KA"));
    anlage->Neu();
    auto* b = new CKlaerBecken(m.get(), UxString("B"));
    // Clearing the results is what puts the basin into its initial state; no simulation has to run
    // first.
    b->LoescheErgebnisse();
    ASSERT_TRUE(b->HatZustaende());
    CZustandASM1* z = b->pZustandAlt();
    // The states are shares of the dry-weather COD and nitrogen: 600 becomes 0.6, and 0.6 * 0.15 =
    // 0.09 is the share in SS. SNO gets 0.06 * 0.01 = 0.0006.
    EXPECT_DOUBLE_EQ(z->SS, 0.6 * 0.15);
    EXPECT_DOUBLE_EQ(z->XI, 0.6 * 0.15);
    EXPECT_DOUBLE_EQ(z->SNO, 0.06 * 0.01);
    EXPECT_EQ(z->SO, 0.1);
    EXPECT_EQ(z->SALK, 8.0);
    EXPECT_EQ(z->XBA, 2e-05);
    EXPECT_EQ(z->XP, 2e-05);
    EXPECT_EQ(z->XBH, 0.12);
    EXPECT_EQ(b->fTempAlt, 14.0);
    EXPECT_DOUBLE_EQ(b->pKonzAlt[3], 0.2);
    // Without ASM1 and treatment flag there are no states, and nothing uses them.
    CTarveloObjekt::iASMModellTyp = 0;
    auto m2 = Modell();
    auto* c = new CKlaerBecken(m2.get(), UxString("C"));
    EXPECT_FALSE(c->HatZustaende());
    // Nothing is compared here: the test passes if neither call touches the missing states. The
    // state handed in still belongs to the first model's basin, which is alive until the test
    // ends.
    c->setFracht(nullptr, 0.0, z);
    c->BerechneCSBN();
}

// One output setting with the number of lines its file must have. The two header lines are written
// even if no data line follows.
struct AusgabeFall {
    const char* name;
    int mittel, schritte;
    double schwelle;
    int endeTag; // day of January the output ends
    size_t zeilen;
};

TEST_F(TreatmentKlaerBecken, HydrographFileByModeThresholdAndPeriodAndAFailedWriteLeavesTheOldOne)
{
    // Eight steps run with inflows from 0.10 to 0.17. Averaging over four gives two lines, a
    // threshold of 0.5 lets none through, and a period that ends on 1 January misses the run of 2
    // January. The first row shows that the step count has no effect without averaging.
    const AusgabeFall faelle[] = {
        {"instantaneous: a line every step", 0, 4, -0.001, 31, 2 + 8},
        {"averaging over four steps", 1, 4, -0.001, 31, 2 + 2},
        {"threshold above the inflow", 0, 1, 0.5, 31, 2},
        {"period before the run", 0, 1, -0.001, 1, 2},
    };
    for (const AusgabeFall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto m = Modell();
        auto* b = new CKlaerBecken(m.get(), UxString("B"));
        b->setZiel(m->pNirvana);
        b->SetAusgabe(1);
        b->cAusgabeDatei = UxFilename("B.csv");
        UxDateTime beginn(UxDate(2, 1, 2020));
        UxDateTime ende(UxDate(f.endeTag, 1, 2020));
        ende.SetTime(UxTime(23, 55, 0, 0));
        b->SetAusgabeZeitraum(beginn, ende, f.mittel, f.schritte);
        b->fAusgabeSchwelle = f.schwelle;
        b->iAusgabeKonz = 2;
        // A complete run from InitSimulation to SimEnde, kept as a lambda so that the file check
        // at the end of the loop can repeat it with the same basin.
        auto lauf = [&] {
            b->InitSimulation();
            for (int s = 0; s < 8; ++s) {
                m->dtAktuell = UxDateTime(UxDate(2, 1, 2020));
                // Five minutes per step, the same 300 s the load sums count with. The clock has to
                // be set before Abfluss, as the output period is compared with it.
                m->dtAktuell.SetTime(UxTime(0, 5 * s, 0, 0));
                b->setQzu(0.1 + 0.01 * s);
                std::vector<double> last = {0.05, 0.005, 0.001, 0.02};
                b->CAbfluss::setFracht(last.data(), 0.0);
                b->Abfluss();
            }
            b->SimEnde();
        };
        lauf();
        const std::vector<std::string> z = Zeilen(Lies(dir / "B.csv"));
        // An ASSERT, because the lines below index the two headers and would read past the end of
        // a shorter file.
        ASSERT_EQ(z.size(), f.zeilen);
        EXPECT_EQ(z[0].substr(0, 3), "\"B\"");
        EXPECT_NE(z[1].find("CSB-Ablaufkonz. [mg/l]"), std::string::npos) << z[1];
        if (f.mittel && z.size() > 2) {
            // The first line averages the inflows 0.10 to 0.13.
            std::stringstream in(z[2]);
            std::string datum, qzu;
            std::getline(in, datum, ';');
            std::getline(in, qzu, ';');
            // (0.10 + 0.11 + 0.12 + 0.13) / 4 = 0.115.
            EXPECT_NEAR(std::stod(qzu), 0.115, 1e-12);
        }
        // A file that cannot be written leaves the old one and says why.
        if (&f == &faelle[0])
            testhilfe::PruefeLaufDatei(dir, dir / "B.csv", "B.csv", lauf);
    }
}

TEST_F(TreatmentKlaerBecken, HydrographFileStaysInsideTheModelFolder)
{
    auto m = Modell();
    auto* b = new CKlaerBecken(m.get(), UxString("B"));
    b->SetAusgabe(1);
    // A path that climbs out of the model folder is refused when the simulation starts, before a
    // file exists. The check on the parent folder would catch one created ahead of the error.
    b->cAusgabeDatei = UxFilename("..\\weg.csv");
    EXPECT_THROW(b->InitSimulation(), CFehler);
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "weg.csv"));
    b->cAusgabeDatei = UxFilename("C:\\Daten\\B.csv");
    // The same basin can be started again after the refused name. The folder part of the absolute
    // path is dropped, so the file lands in the model folder.
    b->InitSimulation();
    b->SimEnde();
    EXPECT_TRUE(std::filesystem::exists(dir / "B.csv")) << "a Windows path is taken by its file name";
}

TEST_F(TreatmentKlaerBecken, ArchiveOf3417LeavesOutTheLaterItems)
{
    auto m = Modell();
    auto* b = new CKlaerBecken(m.get(), UxString("B"));
    // The values differ from those of a new basin, so a field that was not read back shows up as
    // its default.
    b->fVolumen = 250.0;
    b->fQabzugMax = 0.3;
    b->iRuecklaufTyp = 2;
    b->iAusgabeSchritte = 6;
    b->bAusgabeMittel = 1;
    b->iAusgabeKonz = 3;
    b->fSumQrueck = 12.0;
    // The same basin is written in both layouts. Bytes have to be read with the version they were
    // written with, because the reader decides by it which fields to expect.
    const std::vector<BYTE> alt = Archiviere(*b, 3.417);
    const std::vector<BYTE> neu = Archiviere(*b, 3.5);
    auto* c = new CKlaerBecken(m.get(), UxString("C"));
    LiesArchiv(*c, alt, 3.417);
    EXPECT_EQ(c->fVolumen, 250.0);
    EXPECT_EQ(c->fQabzugMax, 0.0) << "a 3.417 file has no withdrawal";
    EXPECT_EQ(c->iRuecklaufTyp, 0);
    // Items missing in the old layout keep the values of a newly made basin, which is one step
    // here and not zero.
    EXPECT_EQ(c->iAusgabeSchritte, 1);
    auto* d = new CKlaerBecken(m.get(), UxString("D"));
    LiesArchiv(*d, neu, 3.5);
    EXPECT_EQ(d->fQabzugMax, 0.3);
    EXPECT_EQ(d->iRuecklaufTyp, 2);
    EXPECT_EQ(d->iAusgabeSchritte, 6);
    EXPECT_EQ(d->bAusgabeMittel, 1);
    EXPECT_EQ(d->iAusgabeKonz, 3);
    EXPECT_EQ(d->getSumQrueck(), 12.0);
    // The older record must really be shorter. Writing the later items and skipping them on
    // reading would pass the checks above.
    EXPECT_LT(alt.size(), neu.size());
}

TEST_F(TreatmentKlaerBecken, LoadTableHas97ColumnsNamedByPollutant)
{
    auto m = Modell({"CSB", "N", "P"});
    // The table descriptions are static and shared by the basins, so they have to be set up before
    // pListenInfo is used.
    CTarveloObjekt::InitTabellen();
    auto* b = new CKlaerBecken(m.get(), UxString("B"));
    CListenInfo* info = CKlaerBecken::pListenInfo;
    ASSERT_NE(info, nullptr);
    for (int t : {2, 3})
        EXPECT_EQ(info->GetTabellenInfo(t)->GetSpalten(), 97);
    // Titles and visibility depend on the model's pollutants and are filled in here. Column 0 is
    // the name, then follow four columns per pollutant: COD has 1 to 4, N 5 to 8, P 9 to 12. The
    // 97 columns are thus 1 + 24 * 4, and column 13 opens the first unused slot.
    b->InitAnzeige(2, m.get());
    CTabellenInfo* fracht = info->GetTabellenInfo(2);
    EXPECT_EQ(fracht->Feld(1).sTitel, "Fzu,CSB");
    EXPECT_EQ(fracht->Feld(7).sTitel, "Frück,N");
    EXPECT_EQ(fracht->Feld(12).bAnzeigen, 1);
    EXPECT_EQ(fracht->Feld(13).bAnzeigen, 0) << "slots beyond the model's pollutants are hidden";
    EXPECT_EQ(b->GetTabellenTextFracht(13, 0), "");
    EXPECT_EQ(b->GetTabellenTextFracht(0, 0), "B");
    EXPECT_EQ(b->GetTabellenTextFracht(4, 1), "   0.00") << "no withdrawal, no mean concentration";
    // A global that switches the basin's tables off, so it is set after the checks that need them.
    iCallingProgramm_g = 6;
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(b->GetTabellenTyp(t), -1);
}

TEST_F(TreatmentKlaerBecken, CheckNamesWhatIsMissing)
{
    auto m = Modell({"CSB", "N"});
    auto* b = new CKlaerBecken(m.get(), UxString("B"));
    // The target is given by name, and Zuordnen turns the name into the object. Without this pair
    // the basin would have no target when it is checked.
    b->setNameZiel(m->pNirvana->getName());
    b->Zuordnen();
    try {
        b->CheckData(0);
    } catch (CFehler& f) {
        FAIL() << f.getText().c_str();
    }
    // Returns the error text, or an empty string if the check passes. It captures b by reference,
    // so pointing b at another basin further down changes what is checked.
    auto meldung = [&] {
        try {
            b->CheckData(0);
        } catch (CFehler& f) {
            return std::string(f.getText().c_str());
        }
        return std::string();
    };
    // The same basin passed a moment ago. The flag alone makes phosphorus a required pollutant,
    // and this model has only COD and N.
    CTarveloObjekt::bKlaer = 1;
    EXPECT_NE(meldung().find("Stoffparameter P konnte"), std::string::npos);
    auto m2 = Modell();
    CTarveloObjekt::bKlaer = 1;
    auto* c = new CKlaerBecken(m2.get(), UxString("C"));
    c->setNameZiel(m2->pNirvana->getName());
    c->Zuordnen();
    // With the treatment flag the check wants the curve, so it is built before the basin can pass.
    c->KennlinienAufbauen();
    b = c;
    EXPECT_EQ(meldung(), "");
    delete c->pKLRueck;
    c->pKLRueck = nullptr;
    EXPECT_EQ(meldung(), "Volumenkennlinie für Element C konnte nicht zugeordnet werden!");
    // Without the flag the missing curve matters only to the rule that reads it, rule 2.
    CTarveloObjekt::bKlaer = 0;
    c->iRuecklaufTyp = 2;
    EXPECT_EQ(meldung(), "Volumenkennlinie für Element C konnte nicht zugeordnet werden!")
        << "a return flow by curve needs its curve";
    // Back to the constant rule, otherwise the curve, which is still missing, would be reported
    // before the volume.
    c->iRuecklaufTyp = 0;
    c->fVolumen = -1.0;
    EXPECT_EQ(meldung(), "Volumen des Elementes C darf nicht kleiner als Null sein!");
}

// Every curve a basin owns is named after the basin and follows a new name; a user curve of
// that name in the model's list is taken over and leaves the list; the clarifiers' check
// misses an efficiency curve that is gone.
TEST_F(TreatmentKlaerBecken, CurvesFollowTheNameAndTakeOverTheUsersCurve)
{
    auto m = Modell({"CSB", "N"});
    // The curve pointer, its name and the automatic flag come in as references to the basin's own
    // members, because renaming and assigning change them during the check.
    auto pruefe = [&](CKlaerBecken* e, CKennlinie*& kurve, UxString& name, int& autom, const char* endung,
                      bool pruefung) {
        const std::string neuName = std::string(e->getName().c_str()) + "2";
        SCOPED_TRACE(neuName);
        e->setNameZiel(m->pNirvana->getName());
        e->Zuordnen();
        UxString neu(neuName.c_str());
        e->Umbenennen(neu);
        EXPECT_EQ(std::string(name.c_str()), neuName + endung);
        ASSERT_NE(kurve, nullptr);
        EXPECT_EQ(std::string(kurve->getName().c_str()), std::string(name.c_str()));

        // A user's curve with exactly the name the basin expects; for a basin K renamed to K2 this
        // is K2_KLRUECK.
        auto* eigene = new CKennlinie(name, KL_DIVERSE);
        const double x[2] = {0.0, 10.0}, y[2] = {0.25, 0.75};
        eigene->UebertrageFeld(2, x, y);
        eigene->EinfuegeInListe(m.get());
        // With the automatic flag off, KennlinienZuordnen looks for a curve of that name in the
        // model's list.
        autom = 0;
        e->KennlinienZuordnen();
        // Basin and list must not both hold the curve, or it would have two owners.
        EXPECT_EQ(m->KennlinieListe->find(name), nullptr) << "the curve leaves the model's list";
        ASSERT_NE(kurve, nullptr);
        // Halfway between x = 0 and 10 the user's line from 0.25 to 0.75 gives 0.5, which shows
        // that the values came along and not just the name.
        EXPECT_NEAR(kurve->AuswerteX(5.0), 0.5, 1e-12);
        // The plain basin stops here: with the treatment flag off and the constant rule it does
        // not need its curve, so its check would not miss it.
        if (!pruefung)
            return;
        EXPECT_NO_THROW(e->CheckData(0));
        treatment::LoescheKurve(kurve);
        std::string text;
        try {
            e->CheckData(0);
        } catch (CFehler& f) {
            text = f.getText().c_str();
        }
        EXPECT_EQ(text, "Volumenkennlinie für Element " + neuName + " konnte nicht zugeordnet werden!");
    };
    auto* k = new CKlaerBecken(m.get(), UxString("K"));
    pruefe(k, k->pKLRueck, k->cNameKLRueck, k->bKLRueckAuto, "_KLRUECK", false);
    auto* v = new CVorklaerBecken(m.get(), UxString("V"));
    pruefe(v, v->pKLEta, v->cNameKLEta, v->bKLEtaAuto, "_KLETA", true);
    auto* n = new CNachklaerBecken(m.get(), UxString("N"));
    pruefe(n, n->pKLEta, n->cNameKLEta, n->bKLEtaAuto, "_KLETA", true);
}

} // namespace

namespace {

// A basin whose state slots a test can trade with another's.
class CTauschBecken : public CKlaerBecken {
public:
    CTauschBecken(CTarveloObjekt* m, const char* name) : CKlaerBecken(m, UxString(name)) {}
    // Swaps the pointers, not the contents. A second call with the same arguments undoes it, which
    // is needed before the basins are destroyed so that each frees its own state.
    void Tausche(CTauschBecken& o, int i) { std::swap(pZustaende[i], o.pZustaende[i]); }
};

TEST_F(TreatmentKlaerBecken, StateReferencedTwiceInAFileIsRefusedNamingIt)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    CTauschBecken a(m.get(), "A"), b(m.get(), "B");
    // A mark to recognise the state by after reading.
    a.pZustandSumZu()->XS = 4.0;
    fVersionsNummerDatei_g = 3.5;
    CMemFile datei;
    {
        // Both basins go through one archive. It remembers the objects it has stored, so the
        // second record holds a reference to the state instead of a copy.
        CArchive ar(&datei, CArchive::store);
        a.Serialize(ar);
        // B's record refers to the state A's record holds.
        a.Tausche(b, CKlaerBecken::SUM_ZU);
        b.Serialize(ar);
        a.Tausche(b, CKlaerBecken::SUM_ZU);
        ar.Close();
    }
    const std::vector<BYTE> bytes = datei.Detach();
    auto c = std::make_unique<CKlaerBecken>(m.get(), UxString("C"));
    auto d = std::make_unique<CKlaerBecken>(m.get(), UxString("D"));
    CMemFile lesen(bytes);
    // Both reads share this archive as well, since the reference in the second record can only be
    // resolved by the archive that loaded the first.
    CArchive ar(&lesen, CArchive::load);
    c->Serialize(ar);
    EXPECT_EQ(c->pZustandSumZu()->XS, 4.0);
    // The second owner is refused, so the state is freed once only.
    try {
        d->Serialize(ar);
        ADD_FAILURE() << "a state handed to a second basin was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        EXPECT_NE(std::string(e.what()).find("CZustandASM1"), std::string::npos) << e.what();
    }
    // The refused read must not change the owner: the state still points back to the first basin.
    EXPECT_EQ(c->pZustandSumZu()->GetKlaerBecken(), c.get());
}

// Each basin kind stands in its own list from construction to deletion and through removal
// and re-entry, copies from its own kind only (also by the copy constructor), and a cleared
// activated-sludge tank or secondary clarifier starts from its own content.
TEST_F(TreatmentKlaerBecken, EachKindKeepsItsListCopiesItsOwnKindAndStartsFromItsContent)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    // Runs the same checks for the three kinds. The caller passes a foreign basin, the list of the
    // kind, and a setter and getter for a field of that kind; 7.5 serves as the mark that shows
    // whether a copy took place.
    auto pruefe = [&m](auto* quelle, auto* fremd, CObjektListe* liste, auto setze, auto lies) {
        using T = std::remove_pointer_t<decltype(quelle)>;
        EXPECT_TRUE(liste->Contains(quelle));
        setze(*quelle, 7.5);
        auto* ziel = new T(m.get(), UxString("Ziel"));
        ziel->Kopiere(fremd);
        EXPECT_NE(lies(*ziel), 7.5) << "another kind is no source";
        ziel->Kopiere(quelle);
        EXPECT_EQ(lies(*ziel), 7.5);
        T kopie(m.get(), quelle);
        EXPECT_EQ(lies(kopie), 7.5);
        EXPECT_TRUE(liste->Contains(&kopie));
        // Leaving and re-entering has to work on a living basin. After re-entry it must stand in
        // the list of its kind and in the model's flow list.
        ziel->LoescheAusListe();
        EXPECT_FALSE(liste->Contains(ziel));
        ziel->EinfuegeInListe(m.get());
        EXPECT_TRUE(liste->Contains(ziel));
        EXPECT_TRUE(m->AbflussListe->Contains(ziel));
        ziel->LoescheAusListe();
        delete ziel;
        // Counted while the copy on the stack is still listed, so the comparison is with this
        // number and not with a fixed one.
        const auto vorher = liste->GetCount();
        {
            T weg(m.get(), UxString("Weg"));
            EXPECT_EQ(liste->GetCount(), vorher + 1);
        }
        EXPECT_EQ(liste->GetCount(), vorher) << "a deleted basin leaves its list";
    };
    auto* vkb = new CVorklaerBecken(m.get(), UxString("VKB"));
    auto* nkb = new CNachklaerBecken(m.get(), UxString("NKB"));
    auto* bb = new CBelebungsBecken(m.get(), UxString("BB"));
    pruefe(vkb, nkb, m->VorklaerBeckenListe, [](CVorklaerBecken& b, double w) { b.fEtaKonst = w; },
           [](CVorklaerBecken& b) { return b.fEtaKonst; });
    pruefe(nkb, vkb, m->NachklaerBeckenListe, [](CNachklaerBecken& b, double w) { b.fOberflaeche = w; },
           [](CNachklaerBecken& b) { return b.fOberflaeche; });
    pruefe(bb, nkb, m->BelebungsBeckenListe, [](CBelebungsBecken& b, double w) { b.fLuftmenge = w; },
           [](CBelebungsBecken& b) { return b.fLuftmenge; });

    // A value that differs from the tank's own 20 degrees, so the last check fails if clearing
    // leaves the temperature alone.
    bb->fTempAlt = 12.0;
    bb->LoescheErgebnisse();
    const CZustandASM1* z = bb->pZustandAlt();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->SO, 2.0);
    EXPECT_EQ(z->XI, 0.8);
    EXPECT_EQ(z->SNH, 0.01);
    EXPECT_EQ(z->SALK, 7.0);
    // The current state is filled as well as the old one, so both have to be looked at.
    EXPECT_EQ(bb->pZustand()->XBH, 0.5);
    EXPECT_EQ(bb->fTempAlt, 20.0);
}

} // namespace
