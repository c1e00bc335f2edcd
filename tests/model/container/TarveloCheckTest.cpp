// The model checks (objects, time step, container limits), the pre-dimensioning run over the
// basins and the sorting of the quantity texts.
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "tests/common/JaAlleSkript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a model through its checks, its pre-dimensioning run and the sorting of its quantity
// texts, using scripted elements that log their calls here and fail on demand. The fixtures
// connect a fake window and fake message boxes to the model, so a test can compare the result, the
// boxes and the order of calls and messages. The log is one global: SetUp clears it, and a test
// with several cases has to clear it again before each one. Box answers are queued before the call
// that shows the box, and TearDown fails when one is left over.
std::vector<std::string> protokoll;

// What an object's check does: answer `ergebnis`, or raise an error of type `fehlerTyp`.
struct Verhalten {
    int ergebnis = 1;
    // A negative value raises nothing. From 0 upwards the value becomes the type of the CFehler; 0
    // is a real type, the warning, so it cannot serve as the "off" value.
    int fehlerTyp = -1;
    // Raised from Zuordnen() and not from CheckData(), so an object can fail the assignment of
    // names and still pass its own check.
    bool zuordnenFehler = false;
};

// The tests create these with new, hand over the model and do not delete them. The constructor
// call is all the registration they need: the model's CheckData() then reaches them in the order
// of their creation.
class CPruefObjekt : public CObjekt {
public:
    CPruefObjekt(CTarveloObjekt* model, const char* name, Verhalten v = {}) : CObjekt(model, UxString(name)), v_(v) {}
    int CheckData(int code) override
    {
        // Logged before the throw below, so a check that fails leaves its entry too.
        protokoll.push_back("Check " + sName.str() + " " + std::to_string(code));
        if (v_.fehlerTyp >= 0) {
            UxString text("Fehler in " + sName.str());
            throw CFehler(0, static_cast<UINT>(v_.fehlerTyp), text);
        }
        return v_.ergebnis;
    }
    void Zuordnen() override
    {
        if (v_.zuordnenFehler) {
            UxString text("Name fehlt in " + sName.str());
            throw CFehler(0, FEHLER_MODELL, text);
        }
    }

private:
    Verhalten v_;
};

class ContainerCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host number is global and selects rules: under 2 a model without a catchment is
        // refused, under 6 the models of these tests pass without one. The old value is kept so
        // that TearDown can put it back.
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        protokoll.clear();
        model.SetNotifyWnd(&fenster);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        EXPECT_EQ(ui.PendingAnswers(), 0) << "every expected box was shown";
        EXPECT_TRUE(ui.Failures().empty());
    }
    // Filters the WM_USER + 100 messages by their wParam and returns the lParam values in the
    // order they were sent. In these tests 6002 carries the progress in percent and 6003 marks the
    // end.
    std::vector<LPARAM> Fortschritt(WPARAM text) const
    {
        std::vector<LPARAM> werte;
        for (const auto& m : fenster.MessagesOf(WM_USER + 100))
            if (m.wParam == text)
                werte.push_back(m.lParam);
        return werte;
    }
    int Boxen() const { return static_cast<int>(ui.CallsOf(platform::UiCall::Kind::MessageBox).size()); }

    int host = 6;
    // The order of these members matters: they are destroyed from the last to the first, so the
    // model goes while the window it notifies and the fake boxes still exist.
    platform::ScopedFakeUi ui;
    platform::CFakeWnd fenster;
    CTarveloObjekt model;
};

TEST_F(ContainerCheck, TimeStepMustDivideTheDayAndFitTheHour)
{
    struct Fall {
        int minuten;
        const char* meldung; // null: passes
    };
    // Two rules in turn. The step must divide the day: 1440 / 7 leaves a remainder. It must also
    // divide 60 or be a multiple of it: 90 divides the day 16 times but fails here, while 120
    // passes. 0 and -5 need a test of their own, since a remainder by 0 is undefined and 1440 % -5
    // is 0 in C++.
    const Fall faelle[] = {
        {5, nullptr},
        {10, nullptr},
        {15, nullptr},
        {20, nullptr},
        {30, nullptr},
        {60, nullptr},
        {120, nullptr},
        {1440, nullptr},
        {7, "Der Zeitschritt muss ein Bruchtteil von 1440 Minuten sein!"},
        {90, "das Simul. Zeitschritt sollte ein Bruchtteil oder Fach von 60 Minuten."},
        {0, "Der Zeitschritt muss ein Bruchtteil von 1440 Minuten sein!"},
        {-5, "Der Zeitschritt muss ein Bruchtteil von 1440 Minuten sein!"},
    };
    new CPruefObjekt(&model, "A");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.minuten);
        // Object, window and boxes are shared by all the cases, so the box count and the log have
        // to start empty for each step value.
        ui.ClearCalls();
        protokoll.clear();
        model.iZeitschrittMin = f.minuten;
        if (f.meldung)
            ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        EXPECT_EQ(model.CheckData(0, 0), f.meldung ? 0 : 1);
        EXPECT_EQ(Boxen(), f.meldung ? 1 : 0);
        EXPECT_EQ(protokoll, std::vector<std::string>{"Check A 0"}) << "the objects are checked all the same";
    }
}

TEST_F(ContainerCheck, PassingModelSendsProgressPerObject)
{
    for (const char* n : {"A", "B", "C"})
        new CPruefObjekt(&model, n);
    EXPECT_EQ(model.CheckData(3, 0), 1);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"Check A 3", "Check B 3", "Check C 3"}));
    // The first 0 is the start message. Then each object sends its index * 100 / 3 in whole
    // numbers: 0 for A, 33 for B, 66 for C. The value 100 is not sent; the 6003 message closes the
    // run instead.
    EXPECT_EQ(Fortschritt(6002), (std::vector<LPARAM>{0, 0, 33, 66}));
    EXPECT_EQ(Fortschritt(6003), std::vector<LPARAM>{0});
    EXPECT_EQ(fenster.Messages().back().wParam, 6003u);
    EXPECT_TRUE(Fortschritt(6013).empty()) << "no flow order asked for";
    EXPECT_EQ(Boxen(), 0);
}

TEST_F(ContainerCheck, ObjectErrorsByTypeCodeAndAnswer)
{
    struct Fall {
        const char* name;
        Verhalten b;
        int code;
        int antwort;   // of the box, 0 when none is shown
        int ergebnis;
        bool cGeprueft; // the object after B was checked
    };
    // The braces give ergebnis and fehlerTyp. In the rows that raise an error ergebnis is 1, so a
    // result of 0 there comes from the handling of the error and not from the return value. The
    // code matters for the warning: with 1 it passes silently, with 0 the user is asked.
    const Fall faelle[] = {
        {"check answers 0", {0, -1}, 0, 0, 0, true},
        {"warning, code 1: counted as passed without a box", {1, 0}, 1, 0, 1, true},
        {"warning, code 0, OK", {1, 0}, 0, IDOK, 1, true},
        {"warning, code 0, Cancel: not all checked", {1, 0}, 0, IDCANCEL, 0, false},
        {"model error, OK", {1, 1}, 1, IDOK, 0, true},
        {"model error, Cancel", {1, 1}, 1, IDCANCEL, 0, false},
        {"silent error ends the checks without a box", {1, 12}, 0, 0, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case needs its own model, because the elements of an earlier case would be checked
        // again and would change both the log and the number of progress messages.
        CTarveloObjekt m;
        platform::CFakeWnd w;
        m.SetNotifyWnd(&w);
        protokoll.clear();
        ui.ClearCalls();
        new CPruefObjekt(&m, "A");
        new CPruefObjekt(&m, "B", f.b);
        new CPruefObjekt(&m, "C");
        // 0 can stand for "no box" because IDOK is 1 and IDCANCEL is 2.
        if (f.antwort)
            ui.QueueMessageBoxAnswer(f.antwort, "Fehler in B");
        EXPECT_EQ(m.CheckData(f.code, 0), f.ergebnis);
        EXPECT_EQ(Boxen(), f.antwort ? 1 : 0);
        std::vector<std::string> erwartet = {"Check A " + std::to_string(f.code), "Check B " + std::to_string(f.code)};
        if (f.cGeprueft)
            erwartet.push_back("Check C " + std::to_string(f.code));
        EXPECT_EQ(protokoll, erwartet);
        // Start, one per object checked through, end.
        int fortschritt = 0, ende = 0;
        for (const auto& msg : w.MessagesOf(WM_USER + 100)) {
            fortschritt += msg.wParam == 6002 ? 1 : 0;
            ende += msg.wParam == 6003 ? 1 : 0;
        }
        // Checked to the end: the start plus A, B and C make 4. Ended at B: the start plus A make
        // 2, which shows that an object's message follows its check and is left out when the check
        // ends the loop.
        EXPECT_EQ(fortschritt, f.cGeprueft ? 4 : 2);
        EXPECT_EQ(ende, 1);
    }
}

// The second argument of CheckData() asks for the flow order, whose messages carry 6013. Cancel on
// A's error skips B's check but not this step, and the end message still comes last.
TEST_F(ContainerCheck, CancelStillComputesTheFlowOrder)
{
    new CPruefObjekt(&model, "A", {1, 1});
    new CPruefObjekt(&model, "B");
    ui.QueueMessageBoxAnswer(IDCANCEL, "Fehler in A");
    EXPECT_EQ(model.CheckData(0, 1), 0);
    EXPECT_EQ(protokoll, std::vector<std::string>{"Check A 0"});
    EXPECT_FALSE(Fortschritt(6013).empty()) << "the flow order ran";
    EXPECT_EQ(fenster.Messages().back().wParam, 6003u);
}

TEST_F(ContainerCheck, UnresolvedNamesFailTheCheckAndSkipTheTimeStep)
{
    new CPruefObjekt(&model, "A", {1, -1, true});
    new CPruefObjekt(&model, "B");
    model.iZeitschrittMin = 7; // not shown: a failed assignment skips the step tests
    ui.QueueMessageBoxAnswer(IDOK, "Name fehlt in A");
    EXPECT_EQ(model.CheckData(0, 0), 0);
    // With a step of 7 the step test would bring a second box, so a count of 1 shows that it was
    // left out. The checks of both objects run in spite of the failed assignment.
    EXPECT_EQ(Boxen(), 1);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"Check A 0", "Check B 0"}));
}

TEST_F(ContainerCheck, HostTwoNeedsACatchment)
{
    iCallingProgramm_g = 2;
    new CPruefObjekt(&model, "A");
    ui.QueueMessageBoxAnswer(IDOK, "Das Modell braucht mindestens ein Gebietobjekt !!!");
    EXPECT_EQ(model.CheckData(0, 0), 0);
    // The empty log shows that the missing catchment ends the call before any object is checked.
    EXPECT_TRUE(protokoll.empty());
}

// Check() reports a broken limit by throwing, so the tests catch the error themselves and a return
// without a throw counts as a failure.
TEST_F(ContainerCheck, ContainerLimits)
{
    model.iAnzStoffe = 24;
    EXPECT_EQ(model.Check(0), 1);
    model.iAnzStoffe = 25;
    try {
        model.Check(0);
        ADD_FAILURE() << "25 pollutants pass";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getText(), "Max. 24 Stoffparameter erlaubt!");
        EXPECT_EQ(f.getTyp(), FEHLER_MODELL);
    }
    // Back within the limit, so that the next error can only come from the version.
    model.iAnzStoffe = 0;
    model.fVersion = 2.5;
    try {
        model.Check(0);
        ADD_FAILURE() << "version 2.5 passes";
    } catch (CFehler& f) {
        // The message shows the version without its fraction: 2.5 appears as 2.
        EXPECT_EQ(f.getText(), "Dateiversion (2) neuer als Programmversion!");
        EXPECT_EQ(f.getTyp(), FEHLER_MODELL);
    }
    for (double v : {3.0, 3.761, 12.0}) {
        model.fVersion = v;
        EXPECT_EQ(model.Check(0), 1) << v;
    }
}

// ---- Pre-dimensioning ----

// A basin-like element that writes its design calls to the protocol; it may fail its design
// or its adaptation.
class CProbeBecken : public CAbfluss {
public:
    CProbeBecken(CTarveloObjekt* model, const char* name) : CAbfluss(model, UxString(name))
    {
        model->BeckenListe->AddTail(this);
    }
    ~CProbeBecken() override
    {
        // The constructor put the element into BeckenListe, so it has to be taken out before its
        // memory goes, provided it is still linked to a model.
        if (pTarveloObjekt)
            pTarveloObjekt->BeckenListe->remove(this);
    }
    void Vordimensionierung() override
    {
        protokoll.push_back("V " + sName.str());
        // Thrown before fVolumen is set, so a failed design leaves the volume at 0.
        if (iFehlerEntwurf >= 0) {
            UxString text("Entwurf " + sName.str());
            throw CFehler(0, static_cast<UINT>(iFehlerEntwurf), text);
        }
        fVolumen = 10.0;
    }
    void WertAnpassen(int modus, int wert) override
    {
        protokoll.push_back("W " + sName.str() + " " + std::to_string(modus) + " " + std::to_string(wert));
        if (bFehlerAnpassen) {
            UxString text("Anpassen " + sName.str());
            throw CFehler(0, FEHLER_MODELL, text);
        }
        // A volume of 10.0 gives a length of 5.0, while an element that was not adapted keeps 1.5.
        // The tests tell a finished basin from an untouched one by these two values.
        fLaenge = fVolumen / 2.0;
    }
    int iFehlerEntwurf = -1;
    bool bFehlerAnpassen = false;
    double fVolumen = 0.0;
    double fLaenge = 1.5;
};

class ContainerPredim : public ContainerCheck {
protected:
    void SetUp() override
    {
        // The base goes first because it empties the log. The hook then writes the dialog's
        // messages into the same log as the design calls, so one comparison covers both and their
        // order.
        ContainerCheck::SetUp();
        fenster.onMessage = [](const platform::CFakeWnd::Message& m) {
            if (m.message == WM_USER + 10)
                protokoll.push_back("M " + std::to_string(m.wParam) + " " + std::to_string(m.lParam));
        };
    }
    std::vector<CProbeBecken*> Becken(std::vector<const char*> namen)
    {
        std::vector<CProbeBecken*> b;
        for (const char* n : namen)
            b.push_back(new CProbeBecken(&model, n));
        return b;
    }
};

TEST_F(ContainerPredim, FourBasinsInOrderWithProgress)
{
    Becken({"A", "B", "C", "D"});
    new CProbeBecken(&model, "X");
    // X stays in Objektliste but must neither be designed nor counted: four basins give steps of
    // 25, five would give steps of 20.
    model.BeckenListe->remove(model.Objektliste->find(UxString("X"))); // a flow element, no basin
    EXPECT_EQ(model.Vordimensionierung(&fenster, 1, 2), 1);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"M 0 0", "V A", "W A 1 2", "M 25 0", "V B", "W B 1 2", "M 50 0",
                                                   "V C", "W C 1 2", "M 75 0", "V D", "W D 1 2", "M 100 0"}));
    EXPECT_EQ(model.bVordimensioniert, 1);
    EXPECT_TRUE(fenster.MessagesOf(WM_USER + 100).empty()) << "the notify window is not used";
}

TEST_F(ContainerPredim, PercentagesAreTruncatedAndAnEmptyListOnlyEnds)
{
    EXPECT_EQ(model.Vordimensionierung(&fenster, 0, 0), 1);
    EXPECT_EQ(protokoll, std::vector<std::string>{"M 100 0"});
    EXPECT_EQ(model.bVordimensioniert, 1);

    protokoll.clear();
    Becken({"A", "B", "C"});
    model.Vordimensionierung(&fenster, 0, 1);
    std::vector<std::string> meldungen;
    for (const std::string& p : protokoll)
        if (p[0] == 'M')
            meldungen.push_back(p);
    // Index * 100 / 3 in whole numbers gives 0, 33 and 66, each sent before its basin; the 100
    // follows after the last one.
    EXPECT_EQ(meldungen, (std::vector<std::string>{"M 0 0", "M 33 0", "M 66 0", "M 100 0"}));
}

TEST_F(ContainerPredim, WithoutDialogEveryBasinIsDesigned)
{
    auto b = Becken({"A", "B"});
    model.bVordimensioniert = 0;
    // A null dialog drops the progress messages. They are not sent to the model's notify window
    // instead, which here is fenster.
    EXPECT_EQ(model.Vordimensionierung(nullptr, 0, 0), 1);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"V A", "W A 0 0", "V B", "W B 0 0"}));
    EXPECT_TRUE(fenster.Messages().empty());
    EXPECT_EQ(model.bVordimensioniert, 1);
    EXPECT_DOUBLE_EQ(b[1]->fLaenge, 5.0);
}

TEST_F(ContainerPredim, FailedDesignIsShownAndTheRunGoesOn)
{
    struct Fall {
        const char* name;
        int fehlerEntwurf;
        bool fehlerAnpassen;
        const char* meldung;
        int antwort; // to go on
        std::vector<std::string> b; // B's calls
    };
    // A warning of the element itself is shown as it stands; OK goes on.
    const Fall faelle[] = {
        {"design warning", 0, false, "Entwurf B", IDOK, {"V B"}},
        {"design error", 1, false, "Entwurf B", IDOK, {"V B"}},
        {"adaptation error", -1, true, "Anpassen B", IDOK, {"V B", "W B 0 1"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarveloObjekt m;
        auto* a = new CProbeBecken(&m, "A");
        auto* b = new CProbeBecken(&m, "B");
        auto* c = new CProbeBecken(&m, "C");
        b->iFehlerEntwurf = f.fehlerEntwurf;
        b->bFehlerAnpassen = f.fehlerAnpassen;
        // Starts at 1 so that the 0 expected below must have been written by this run.
        m.bVordimensioniert = 1; // of an earlier run
        protokoll.clear();
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(f.antwort, f.meldung);
        EXPECT_EQ(m.Vordimensionierung(&fenster, 0, 1), 0);
        std::vector<std::string> erwartet = {"M 0 0", "V A", "W A 0 1", "M 33 0"};
        erwartet.insert(erwartet.end(), f.b.begin(), f.b.end());
        // B's failure does not disturb the count: the 66 before C is sent as in a run without
        // errors.
        erwartet.insert(erwartet.end(), {"M 66 0", "V C", "W C 0 1", "M 100 0"});
        EXPECT_EQ(protokoll, erwartet);
        EXPECT_EQ(Boxen(), 1);
        EXPECT_EQ(m.bVordimensioniert, 0) << "not every basin was designed";
        EXPECT_DOUBLE_EQ(a->fLaenge, 5.0);
        EXPECT_DOUBLE_EQ(c->fLaenge, 5.0);
        if (f.fehlerEntwurf >= 0) {
            EXPECT_DOUBLE_EQ(b->fLaenge, 1.5) << "a failed design keeps the dimensions";
        }
    }
}

TEST_F(ContainerPredim, TheProgressWindowStopsTheRunAndTheFacilitiesNotReachedSaySo)
{
    auto b = Becken({"A", "B", "C"});
    b[0]->iFehlerEntwurf = 1;
    model.bVordimensioniert = 1;
    // "Abbruch" as the progress window answers it before the third element.
    fenster.onMessage = [this](const platform::CFakeWnd::Message& m) {
        if (m.message != WM_USER + 10)
            return;
        protokoll.push_back("M " + std::to_string(m.wParam) + " " + std::to_string(m.lParam));
        // The result is set while the message is being handled, so the run receives 1 as the
        // answer to its 66 message. It stops before C: neither "V C" nor the closing 100 is
        // logged.
        if (m.wParam == 66)
            fenster.SetResult(WM_USER + 10, 1);
    };
    ui.QueueMessageBoxAnswer(IDOK, "2 von 3 Anlagen");
    EXPECT_EQ(model.Vordimensionierung(&fenster, 0, 0), 0);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"M 0 0", "V A", "M 33 0", "V B", "W B 0 0", "M 66 0"}));
    EXPECT_EQ(Boxen(), 1) << "one message at the end, with what A reported";
    const platform::UiCall box = ui.CallsOf(platform::UiCall::Kind::MessageBox).front();
    // A's error opens no box of its own; its text is kept and joined to the closing message.
    EXPECT_GE(box.text.Find("Entwurf A"), 0) << box.text.str();
    EXPECT_EQ(model.bVordimensioniert, 0);
    EXPECT_DOUBLE_EQ(b[2]->fLaenge, 1.5);
}

TEST_F(ContainerPredim, NetworkHintsOfARunAreAskedForOnce)
{
    // Swales draining into trenches, each trench to the outlet: every trench is networked.
    model.Neu();
    model.InitAllgemeinesEtc();
    model.InitNirvanaEtc();
    ASSERT_NE(model.pNirvana, nullptr);
    ASSERT_NE(model.pBemessungsregen, nullptr);
    model.bPlanungshinweise = 1;
    const UxString auslass = model.pNirvana->getName();
    std::vector<CRigole*> rigolen;
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        // Elements are chained by name: roof to swale, swale to trench, trench to outlet. The
        // names are all set before InitBestand() runs.
        auto* r = new CRigole(&model, UxString(("Rigole " + n).c_str()));
        r->setNameZiel(auslass);
        r->fKfWert = 1e-4;
        auto* s = new CMulde(&model, UxString(("Mulde " + n).c_str()));
        s->setNameZiel(r->getName());
        auto* f = new CMRFlaeche(&model, UxString(("Dach " + n).c_str()));
        f->setNameABP(UxString("Steildach"));
        f->setFlaeche(0.05 * i);
        f->setNameZiel(s->getName());
        rigolen.push_back(r);
    }
    model.InitBestand();
    for (CRigole* r : rigolen) {
        // Start values that the run has to change: hint pending, design not valid, no volume. They
        // are set after InitBestand() so that it cannot overwrite them.
        r->bHinweisVernetzt = 1;
        r->bVordimGueltig = 0;
        r->fVolumenErf = 0.0;
    }
    testhilfe::JaAlleSkript skript;
    auto& fragen = testhilfe::JaAlleSkript::fragen;
    fragen.clear();
    ui.ClearCalls();
    ui.QueueMessageBoxAnswer(IDOK, "Planungshinweis: Bei vernetzten Anlagen");
    // The answer is 0 although each trench ends with a valid design and a volume above 0, as
    // checked below.
    EXPECT_EQ(model.Vordimensionierung(nullptr, 0, 0), 0);
    // Nothing asked while the run goes; its one message at the end holds each hint, and each
    // trench's row the one of its own.
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(Boxen(), 1);
    const std::string text = ui.CallsOf(platform::UiCall::Kind::MessageBox).front().text.str();
    for (CRigole* r : rigolen) {
        SCOPED_TRACE(r->getName().str());
        EXPECT_NE(text.find("Element " + r->getName().str() + " sollte"), std::string::npos) << text;
        EXPECT_NE(r->sLaufHinweis.str().find("Planungshinweis"), std::string::npos) << r->sLaufHinweis.str();
        EXPECT_EQ(r->bVordimGueltig, 1);
        EXPECT_GT(r->fVolumenErf, 0.0);
        EXPECT_EQ(r->bHinweisVernetzt, 0) << "the hint was raised";
    }
}

// ---- Quantity texts ----

TEST_F(ContainerCheck, QuantityTextsAreSortedByName)
{
    // Added in an order that is not alphabetical, so the expected sequence can only come from the
    // sorting.
    for (const char* n : {"Rigole", "Boden", "Mulde"})
        model.MassenTextListe->AddTail(new CPruefObjekt(&model, n));
    EXPECT_EQ(model.BerechneMassenErmittlung(0), 1);
    std::vector<std::string> namen;
    for (CObjekt* o : *model.MassenTextListe)
        namen.push_back(o->getName().str());
    EXPECT_EQ(namen, (std::vector<std::string>{"Boden", "Mulde", "Rigole"}));
    model.MassenTextListe->RemoveAll();
}

} // namespace
