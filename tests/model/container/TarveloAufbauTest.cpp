// Set-up stages, single records, merge, progress and teardown of the model container, with
// small stand-ins registered under the names of the single-record classes that are not yet
// in the library (the sink is the real one).
#include "model/container/TarveloObjekt.h"

#include "../objects/ModellGlobale.h"
#include "../objects/TestMulde.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/RtfFile.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the stand-ins and the notify window saw, in order.
std::vector<std::string> protokoll;

// The position of a row in kArten is the template argument of CSatz, so a row added here gets a
// class of its own without further code.
struct SatzArt {
    const char* klasse;
    int typ;
    const char* liste; // its own class list, or null
    bool registriertSich; // becomes the record when it registers
};

const SatzArt kArten[] = {
    {"CMassenErmittlung", 8751, nullptr, true},
    {"CWasserBilanz", 8750, nullptr, true},
    {"CFrachtBilanz", 8752, nullptr, true},
    {"CBemessungsregen", 8703, "BemessungsregenListe", true},
    {"CGrundwasser", 8470, "Grundwasserliste", true},
    {"CStoffG", 8150, nullptr, true},
    {"CAbflBildParamSicker", 8027, "AbflBildParamSickerListe", true},
    {"CFliessgewaesser", 8471, "FliessgewaesserListe", true},
};
// Counted from the array, so SetUp registers one class per row: the eight rows give CSatz<0> to
// CSatz<7>.
constexpr int kAnzahlArten = sizeof(kArten) / sizeof(kArten[0]);

// A single record of kind I: enters its class list and, as its class does, becomes the
// container's record.
template <int I>
class CSatz : public CObjekt {
public:
    CSatz() { iTyp = kArten[I].typ; }
    static CObject* Erzeuge() { return new CSatz; }
    static const CRuntimeClass klasse;
    const CRuntimeClass* GetRuntimeClass() const override { return &klasse; }
    // The base call comes first, then the class's own list, and last the container's slot that
    // GetEinzelsatz reads. LoescheAusListe undoes the list part in the reverse order.
    void EinfuegeInListe(CTarveloObjekt* model) override
    {
        CObjekt::EinfuegeInListe(model);
        if (kArten[I].liste) model->GetListe(kArten[I].liste)->AddTail(this);
        if (kArten[I].registriertSich) model->SetzeEinzelsatz(this);
    }
    void LoescheAusListe() override
    {
        // Leaves its own list before the base call, while pTarveloObjekt still leads to the model
        // that holds the list.
        if (kArten[I].liste) pTarveloObjekt->GetListe(kArten[I].liste)->remove(this);
        CObjekt::LoescheAusListe();
    }
    // The "Neu " prefix matters: ReadingKindChoosesTheReader uses it to tell these entries from
    // those of the readers.
    void Neu() override { protokoll.push_back(std::string("Neu ") + kArten[I].klasse); }
    // A stand-in has no record of its own in the system file.
    void SchreibeObjektKopf(UxCSVOutput&, int) override {}
    void SchreibeObjekt(UxCSVOutput&, int) override {}
};
// Each row gets a separate runtime class whose factory creates the same CSatz<I>. Anzahl compares
// the class name given here, so objects of different rows are told apart although they share one
// template.
template <int I>
const CRuntimeClass CSatz<I>::klasse = {kArten[I].klasse, 1, &CSatz<I>::Erzeuge, RUNTIME_CLASS(CObjekt)};

// Registers the stand-ins for as long as the result lives; a name the library already has
// keeps its real class.
template <int... I>
std::vector<std::unique_ptr<platform::ClassRegistration>> Registriere(std::integer_sequence<int, I...>)
{
    // The fold over the comma operator registers the classes one after the other in row order.
    // Dropping the returned vector ends the registrations.
    std::vector<std::unique_ptr<platform::ClassRegistration>> registriert;
    (registriert.push_back(std::make_unique<platform::ClassRegistration>(&CSatz<I>::klasse)), ...);
    return registriert;
}

// An object that writes its set-up calls to the protocol and counts its deletion.
int geloescht = 0;
class CProtokoll : public CObjekt {
public:
    // Passing a model is enough to hand the object over: it can then be found in Objektliste and
    // is deleted with the container. With nullptr it stays outside the lists.
    CProtokoll(CTarveloObjekt* model, const char* name, bool fehler = false) : CObjekt(model), fehler_(fehler)
    {
        sName = name;
    }
    ~CProtokoll() override { ++geloescht; }
    void Init3() override { protokoll.push_back("Init3 " + sName.str()); }
    void Zuordnen() override
    {
        protokoll.push_back("Zuordnen " + sName.str());
        // Thrown after the protocol entry, so the object that stops the loop is still the last one
        // seen.
        if (fehler_) throw CFehler(0, 1, 5109);
    }
    void BerechneVolumenEtc() override { protokoll.push_back("Volumen " + sName.str()); }
    void KennlinienAufbauen() override { protokoll.push_back("Kennlinien " + sName.str()); }

private:
    bool fehler_;
};

// A notify window that writes what it gets to the protocol.
class CProtokollFenster : public platform::CFakeWnd {
public:
    CProtokollFenster()
    {
        // Written as "wParam:lParam", for example "6023:25"; the message number is left out.
        // Because it goes into the same protocol as the calls of the objects, a test can check how
        // calls and messages alternate.
        onMessage = [](const Message& m) {
            protokoll.push_back(std::to_string(m.wParam) + ":" + std::to_string(m.lParam));
        };
    }
};

// The lists of a new model's default content (soil classes, parameter sets, patterns, rain
// gauge, evaporation, temperature), in an order in which their objects can be deleted.
std::vector<CObjektListe*> VorgabeListen(CTarveloObjekt& m)
{
    return {m.GanglinieListe,  m.WochengangListe, m.JahresgangListe,          m.TagesgangListe,
            m.AbflBildParamDurchListe, m.AbflBildParamUndurchListe, m.BodenKlasseListe, m.RegenMDListe,
            m.VerdunstungListe, m.TemperaturListe};
}

// Taken afresh at each call, so a test can subtract it from the size of Objektliste and is left
// with the single records. An object standing in two of these lists would be counted twice.
int AnzahlVorgaben(CTarveloObjekt& m)
{
    int n = 0;
    for (CObjektListe* l : VorgabeListen(m)) n += l->GetCount();
    return n;
}

void EntferneVorgaben(CTarveloObjekt& m)
{
    for (CObjektListe* l : VorgabeListen(m)) {
        // Works on a copy, because LoescheAusListe takes the object out of the very list being
        // walked and would invalidate the iterator.
        std::vector<CObjekt*> objekte(l->begin(), l->end());
        for (CObjekt* o : objekte) {
            // The object has to leave the model's lists before it is deleted, or they would keep a
            // dangling pointer that the container meets again at teardown.
            o->LoescheAusListe();
            delete o;
        }
    }
}

// Compares the exact runtime class name, so an object of a derived class with its own name does
// not count.
int Anzahl(CTarveloObjekt& m, const char* klasse)
{
    int n = 0;
    for (CObjekt* o : *m.Objektliste)
        if (std::string(o->GetRuntimeClass()->m_lpszClassName) == klasse) ++n;
    return n;
}

// Base of the set-up and merge tests. Each test starts with the record classes registered, host 6,
// an empty protocol and a deletion count of zero; a test that needs another host sets it before it
// constructs the model.
class ContainerSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to happen before a test constructs a model, since the constructor already creates
        // the single records by class name.
        staende = Registriere(std::make_integer_sequence<int, kAnzahlArten>());
        iCallingProgramm_g = 6;
        protokoll.clear();
        geloescht = 0;
    }
    void TearDown() override
    {
        // ContainerMerge installs a scripted question in its SetUp; it is taken away here so that
        // it does not reach later tests.
        SetJaAlleFrage(nullptr);
        // Other tests create these classes by name and must not get a stand-in.
        staende.clear();
    }
    std::vector<std::unique_ptr<platform::ClassRegistration>> staende;
    // Brings back the readers the formats installed, which the tests replace.
    ModellGlobale globale;
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerSetup, NewModelOfHostSixHoldsExactlyItsSingleRecords)
{
    platform::CFakeWnd fenster;
    CTarveloObjekt model(&fenster, "Neu", 3.761);
    const std::map<std::string, std::string> erwartet = {
        {"CKalvecontrol", "Kaltreno"},      {"CAllgemein", "Allgemeines"},   {"CFirmendaten", "Firmendaten"},
        {"CProjektdaten", "Projektdaten"},  {"CMassenErmittlung", "Massenermittlung"},
        {"CWasserBilanz", "Wasserbilanz"},  {"CBemessungsregen", "Regenspende"},
        {"CNirvana", "Auslass"},            {"CGrundwasser", "Grundwasser"}};
    EXPECT_GT(AnzahlVorgaben(model), 0);
    // The loop below looks only at the nine expected classes. This count is what catches an
    // additional record, once the default content is subtracted.
    ASSERT_EQ(model.Objektliste->GetCount() - AnzahlVorgaben(model), static_cast<int>(erwartet.size()));
    for (const auto& [klasse, name] : erwartet) {
        SCOPED_TRACE(klasse);
        EXPECT_EQ(Anzahl(model, klasse.c_str()), 1);
        CObjekt* satz = model.GetEinzelsatz(klasse.c_str());
        // Has to be an ASSERT, as the next lines dereference the pointer.
        ASSERT_NE(satz, nullptr);
        EXPECT_EQ(satz->getName(), name);
        EXPECT_EQ(satz->GetTarveloObjekt(), &model);
    }
    EXPECT_EQ(model.GetEinzelsatz("CNirvana"), static_cast<CObjekt*>(model.pNirvana)) << "the real sink is the outlet";
    EXPECT_TRUE(model.Nirvanaliste->Contains(model.pNirvana));
    EXPECT_TRUE(model.AbflussListe->Contains(model.pNirvana));
    EXPECT_EQ(model.pNirvana->getAbfluss(), nullptr);
    EXPECT_EQ(model.KalvectlListe->GetCount(), 0) << "a new control record is not taken from the model";
    EXPECT_EQ(model.GetEinzelsatz("CFrachtBilanz"), nullptr);
    EXPECT_EQ(model.GetEinzelsatz("CAbflBildParamSicker"), nullptr);
    EXPECT_EQ(model.GetEinzelsatz("CFliessgewaesser"), nullptr);
    EXPECT_EQ(model.GetEinzelsatz("CStoffG"), nullptr);
    EXPECT_EQ(model.cDateiname, "") << "the name passed is overwritten by the empty file's name";
    EXPECT_EQ(model.pNotifyWnd, &fenster);

    // Stages that run again create nothing new.
    model.InitAllgemeinesEtc();
    model.InitNirvanaEtc();
    // The two stages above found their records in place, so the count is still nine.
    EXPECT_EQ(model.Objektliste->GetCount() - AnzahlVorgaben(model), static_cast<int>(erwartet.size()));

    auto m = fenster.MessagesOf(WM_USER + 100);
    ASSERT_FALSE(m.empty());
    // A new model closes with 6012 and value 0, while a successful read closes with 6007. Running
    // the two stages again has sent nothing after it.
    EXPECT_EQ(m.back().wParam, 6012u);
    EXPECT_EQ(m.back().lParam, 0);
}

// One row per host: the results expected from the three static queries, which of the optional
// records a new model holds, and the text for values not calculated.
struct HostFall {
    int host;
    int pelvar, tarv, tovra;
    bool wasserbilanz, frachtbilanz, sicker, stoffG, fliess;
    const char* nichtBerechnet;
};

TEST_F(ContainerSetup, HostCodesChooseTheQueriesAndTheRecordsOfANewModel)
{
    // The rows follow a pattern. Each host is either a Pelvar or a Tarv basis, never both. The
    // Tarv hosts 2, 4, 7 and 8 get freight balance, seepage set and watercourse; CStoffG comes
    // only with Tovra (4, 7, 8). The water balance goes to the Tarv hosts and also to host 6, and
    // only host 3 has a different text.
    const HostFall faelle[] = {
        {1, 1, 0, 0, false, false, false, false, false, "n. b."},
        {2, 0, 1, 0, true, true, true, false, true, "n. b."},
        {3, 1, 0, 0, false, false, false, false, false, "nicht berech."},
        {4, 0, 1, 1, true, true, true, true, true, "n. b."},
        {5, 1, 0, 0, false, false, false, false, false, "n. b."},
        {6, 1, 0, 0, true, false, false, false, false, "n. b."},
        {7, 0, 1, 1, true, true, true, true, true, "n. b."},
        {8, 0, 1, 1, true, true, true, true, true, "n. b."},
    };
    for (const HostFall& f : faelle) {
        SCOPED_TRACE("host " + std::to_string(f.host));
        // Set before the constructor runs, because the model chooses its records by the host and
        // keeps the code in iHostcodeModell.
        iCallingProgramm_g = f.host;
        EXPECT_EQ(CTarveloObjekt::IsPelvarBasis(), f.pelvar);
        EXPECT_EQ(CTarveloObjekt::IsTarvBasis(), f.tarv);
        EXPECT_EQ(CTarveloObjekt::IsTovra(), f.tovra);
        protokoll.clear();
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        EXPECT_EQ(model.iHostcodeModell, f.host);
        EXPECT_EQ(model.GetEinzelsatz("CWasserBilanz") != nullptr, f.wasserbilanz);
        EXPECT_EQ(model.GetEinzelsatz("CFrachtBilanz") != nullptr, f.frachtbilanz);
        EXPECT_EQ(model.GetEinzelsatz("CAbflBildParamSicker") != nullptr, f.sicker);
        EXPECT_EQ(model.GetEinzelsatz("CStoffG") != nullptr, f.stoffG);
        EXPECT_EQ(model.GetEinzelsatz("CFliessgewaesser") != nullptr, f.fliess);
        EXPECT_EQ(model.cNichtBerechnet, f.nichtBerechnet);
        // The real pollutant definition answers for its stand-in: a new one holds "CSB".
        if (auto* stoffG = dynamic_cast<CStoffG*>(model.GetEinzelsatz("CStoffG"))) {
            // The cast yields null for hosts without this record and also for a CSatz, which does
            // not derive from CStoffG. These checks therefore run only where the real class was
            // created.
            EXPECT_EQ(model.pStoffG, stoffG);
            EXPECT_EQ(stoffG->getAnzahlStoffe(), 1);
            EXPECT_EQ(stoffG->getNameKonz(0), "CSB");
            EXPECT_EQ(model.iAnzStoffe, 1);
        }
        // The seepage set is the default set but no longer an impervious set to choose.
        if (CObjekt* sicker = model.GetEinzelsatz("CAbflBildParamSicker")) {
            // The literal is split because a hex escape takes every hex digit that follows:
            // without the break the "c" of "chen" would be read as part of \xe4. After \xfc no
            // break is needed, as "r" is not a hex digit.
            EXPECT_EQ(sicker->getName(), "ABP f\xfcr Sickerfl\xe4" "chen");
            EXPECT_FALSE(model.AbflBildParamUndurchListe->Contains(sicker));
        }
    }
}

TEST_F(ContainerSetup, ReadingRunsTheStagesInOrderAndReportsTheEnd)
{
    // Replaces the reader for kind 1. The entry "lesen 1" shows that the version passed to the
    // reader is already stored in the model, and the two objects stand for what a file would have
    // supplied.
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserZuzer, [](CTarveloObjekt& m, UxCSVInput&, double v) {
        protokoll.push_back("lesen " + std::to_string(v == m.fVersion));
        new CProtokoll(&m, "A");
        new CProtokoll(&m, "B");
        return 1;
    });
    CProtokollFenster fenster;
    UxCSVInput in;
    {
        // The inner block ends the model's life before the protocol and the deletion count are
        // examined.
        CTarveloObjekt model(&fenster, in, 1.0, 1);
        EXPECT_EQ(model.iEingabeArt, 1);
        EXPECT_NE(model.GetEinzelsatz("CAllgemein"), nullptr);
        EXPECT_TRUE(model.pNirvana != nullptr);
    }
    // The single records come after A and B and write nothing; of their progress messages
    // only the steps count, and so do the flow order's (its percentages follow the number
    // of flow elements among the single records).
    std::vector<std::string> gesehen, schritte;
    // Splits the protocol in two. Intermediate 6013 values, such as 6013:37, are dropped; 6023
    // values other than 0 go to schritte; everything else, including 6023:0, stays in gesehen in
    // its order.
    for (const std::string& p : protokoll) {
        if (p.rfind("6013:", 0) == 0 && p != "6013:0" && p != "6013:100")
            continue;
        (p.rfind("6023:", 0) == 0 && p != "6023:0" ? schritte : gesehen).push_back(p);
    }
    // The first 6023:0 is the step after A, with index 0; the second is the closing message of
    // Zuordnen. B's own step is 6023:9 and is therefore found in schritte.
    const std::vector<std::string> erwartet = {
        "6006:0",     "lesen 1",  "Init3 A",    "Init3 B",      "Zuordnen A",   "6023:0",
        "Zuordnen B", "6023:0",   "6013:0",     "6013:100",     "Volumen A",  "Volumen B",    "Kennlinien A", "Kennlinien B", "6007:0"};
    EXPECT_EQ(gesehen, erwartet);
    // Eleven objects are assigned, A and B plus nine single records. The step with index i sends i
    // * 100 / 11 without its fraction: index 1 gives 9, index 2 gives 18 and index 10 gives 90.
    EXPECT_EQ(schritte, (std::vector<std::string>{"6023:9", "6023:18", "6023:27", "6023:36", "6023:45", "6023:54",
                                                  "6023:63", "6023:72", "6023:81", "6023:90"}));
    EXPECT_EQ(geloescht, 2) << "the model's objects die with it";
}

TEST_F(ContainerSetup, ReadingKindChoosesTheReader)
{
    // The system file is read by the container itself: with host 6 and kind 0 in the
    // water-balance layout, which passes over a settings record; in every other case in
    // the general layout, which reads it (time step 7).
    struct Fall {
        // "ZUZER" and "NASIM" are written by the replaced readers below, while "WB" and
        // "allgemein" are worked out from the time step the model ends up with.
        int host, art;
        const char* leser;
    } faelle[] = {{6, 0, "WB"}, {4, 0, "allgemein"}, {6, 1, "ZUZER"}, {6, 2, "NASIM"}, {6, 3, "allgemein"}, {6, -1, "allgemein"}};
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserZuzer, [](CTarveloObjekt&, UxCSVInput&, double) {
        protokoll.push_back("ZUZER");
        return 1;
    });
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserNasim, [](CTarveloObjekt&, UxCSVInput&, double) {
        protokoll.push_back("NASIM");
        return 1;
    });
    // The process id keeps test processes running at the same time from writing to or removing
    // each other's file.
    std::filesystem::path datei = std::filesystem::temp_directory_path() /
                                  ("kalvena-leser-" + std::to_string(getpid()) + ".csv");
    {
        std::ofstream f(datei, std::ios::binary);
        f << "Kalresa;SYSTEM;3.761;\r\nSIMPARAM;7;01.01.1990;31.12.1990;Lauf;;\r\n";
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.host) + "/" + std::to_string(f.art));
        iCallingProgramm_g = f.host;
        protokoll.clear();
        // Opened anew for each case, so that every reader starts at the first line.
        UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt model(nullptr, in, 0.0, f.art);
        EXPECT_EQ(model.iEingabeArt, f.art);
        // Only the general layout takes the 7 from the settings record. With kinds 1 and 2 the
        // container does not read the file itself, so this yields "WB" at first and the next line
        // corrects it.
        std::string gelesen = model.iZeitschrittMin == 7 ? "allgemein" : "WB";
        // A replaced reader writes its entry before the completion stages create records, so it
        // stands at the front. A front entry starting with "Neu" means that none of them ran: host
        // 4 with kind 0 stays "allgemein", host 6 with kind 1 becomes "ZUZER".
        if (!protokoll.empty() && protokoll.front().rfind("Neu", 0) != 0) gelesen = protokoll.front();
        EXPECT_EQ(gelesen, f.leser);
        // Counts the entries not made by new records: exactly one for kinds 1 and 2 and none
        // otherwise, which rules out a reader running twice or in addition to the container's own.
        EXPECT_EQ(std::count_if(protokoll.begin(), protokoll.end(), [](auto& p) { return p.rfind("Neu", 0) != 0; }),
                  f.art == 1 || f.art == 2 ? 1 : 0);
    }
    std::filesystem::remove(datei);
}

TEST_F(ContainerSetup, FailedReadIsShownOnceCompletedButNotReportedAsDone)
{
    // The return type has to be spelled out. The body only throws, so it would otherwise be
    // deduced as void and not fit a reader that returns int.
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserZuzer, [](CTarveloObjekt& m, UxCSVInput&, double) -> int {
        new CProtokoll(&m, "A");
        throw CFehler(0, 1, 5109);
    });
    // The second argument is the text expected in the box, which ties the answer to this one
    // error.
    ui.QueueMessageBoxAnswer(IDOK, "Nicht gen");
    platform::CFakeWnd fenster;
    UxCSVInput in;
    CTarveloObjekt model(&fenster, in, 0.0, 1);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_NE(model.GetEinzelsatz("CAllgemein"), nullptr);
    EXPECT_TRUE(model.pGrundwasser != nullptr);
    EXPECT_NE(model.Objektliste->find("A"), nullptr) << "what was read stays";
    std::vector<WPARAM> ids;
    for (auto& m : fenster.MessagesOf(WM_USER + 100)) ids.push_back(m.wParam);
    EXPECT_EQ(ids.front(), 6006u);
    // 6007 is the message that ends a successful read, so it must be missing although all
    // completion stages ran.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 6007u), 0);
    EXPECT_EQ(ids.back(), 6013u) << "the completion chain ran up to the flow order";

    // Without a reader for the kind the model is completed the same way.
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserNasim, nullptr);
    ui.QueueMessageBoxAnswer(IDOK, "kein Leser");
    iCallingProgramm_g = 4;
    CTarveloObjekt ohne(nullptr, in, 0.0, 2);
    EXPECT_NE(ohne.GetEinzelsatz("CAllgemein"), nullptr);
    // Both queued answers have been used up, so the missing reader did bring up its message box
    // too.
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(ContainerSetup, ZuordnenReportsProgressAndStopsAtTheFirstError)
{
    CProtokollFenster fenster;
    CTarveloObjekt model;
    model.SetNotifyWnd(&fenster);
    EXPECT_EQ(model.Zuordnen(), 1);
    // With no objects the loop sends nothing; what remains is the closing message.
    EXPECT_EQ(protokoll, std::vector<std::string>{"6023:0"});

    for (const char* n : {"A", "B", "C", "D"}) new CProtokoll(&model, n);
    protokoll.clear();
    EXPECT_EQ(model.Zuordnen(), 1);
    // The value sent after an object is its index divided by the count: B has index 1 of 4, hence
    // 25. The loop therefore stops at 75 and never reaches 100, and the closing message sets the
    // display back to 0.
    EXPECT_EQ(protokoll, (std::vector<std::string>{"Zuordnen A", "6023:0", "Zuordnen B", "6023:25", "Zuordnen C",
                                                   "6023:50", "Zuordnen D", "6023:75", "6023:0"}));

    new CProtokoll(&model, "E", true);
    new CProtokoll(&model, "F");
    ui.QueueMessageBoxAnswer(IDOK);
    protokoll.clear();
    EXPECT_EQ(model.Zuordnen(), 0);
    ASSERT_GE(protokoll.size(), 2u);
    // F comes after E in the list and is not reached.
    EXPECT_EQ(protokoll.back(), "Zuordnen E") << "the loop ends at the error, without the final message";
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    // The completion chain still runs every step.
    protokoll.clear();
    ui.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(model.InitBestand(), 0);
    // Zuordnen fails at E again and makes the result 0, but the later steps still go through all
    // objects. F, which Zuordnen left out, is the last to build its curves.
    EXPECT_EQ(protokoll.back(), "Kennlinien F");
}

TEST_F(ContainerSetup, ProgressValuesAreTruncatedAndNeverNegative)
{
    platform::CFakeWnd fenster;
    CTarveloObjekt model;
    model.SetNotifyWnd(&fenster);
    // The fraction is cut off, not rounded, so 99.9 arrives as 99. A negative value such as -5.0
    // arrives as 0.
    const std::pair<double, LPARAM> faelle[] = {{-5.0, 0}, {0.0, 0}, {0.4, 0}, {99.9, 99}, {100.0, 100}, {37.5, 37}};
    for (auto [wert, lParam] : faelle) {
        fenster.ClearMessages();
        model.SendMessageA(WM_USER + 100, 6013, wert);
        ASSERT_EQ(fenster.Messages().size(), 1u);
        EXPECT_EQ(fenster.Messages()[0].lParam, lParam) << wert;
        // The model keeps the value as it was passed, so fFortschritt is -5.0 even where the
        // window received 0.
        EXPECT_DOUBLE_EQ(model.fFortschritt, wert);
    }
}

TEST_F(ContainerSetup, ControlRecordsOfAModelAreAllNamedAndTheLastIsKept)
{
    CTarveloObjekt model;
    CObject* a = CRuntimeClass::CreateObject("CKalvecontrol");
    CObject* b = CRuntimeClass::CreateObject("CKalvecontrol");
    ASSERT_TRUE(a && b);
    auto* ka = dynamic_cast<CObjekt*>(a);
    auto* kb = dynamic_cast<CObjekt*>(b);
    ka->EinfuegeInListe(&model);
    // Entered after ka, which makes kb the last control record and so the one GetEinzelsatz has to
    // return.
    kb->EinfuegeInListe(&model);
    model.InitAllgemeinesEtc();
    EXPECT_EQ(ka->getName(), "Kaltreno");
    EXPECT_EQ(kb->getName(), "Kaltreno");
    EXPECT_EQ(model.KalvectlListe->GetCount(), 2);
    EXPECT_EQ(model.GetEinzelsatz("CKalvecontrol"), kb);
    EXPECT_EQ(Anzahl(model, "CKalvecontrol"), 2) << "no new record is made";
}

TEST_F(ContainerSetup, TeardownDeletesEveryObjectOnceAndKeepsThePlanningTips)
{
    auto* model = new CTarveloObjekt;
    EXPECT_EQ(model->bPlanungshinweise, 1);
    new CProtokoll(model, "A");
    new CProtokoll(model, "B");
    // The preset trench is outside the lists and belongs to the container.
    model->pRigoleVorbelegung = reinterpret_cast<CRigole*>(static_cast<CObjekt*>(new CProtokoll(nullptr, "R")));
    // Set before the delete, because teardown is what writes the flag to the profile.
    model->bPlanungshinweise = 0;
    delete model;
    // A and B from the model's lists, and R through pRigoleVorbelegung.
    EXPECT_EQ(geloescht, 3);
    // The default passed is the opposite of the expected value, so a missing entry would fail the
    // check. The check at the end does the same with 0.
    EXPECT_EQ(platform::AppProfile().GetProfileInt("General", "ShowPlanningTips", 1), 0);
    {
        CTarveloObjekt wieder;
        EXPECT_EQ(wieder.bPlanungshinweise, 0);
        // The second teardown writes 1 again, which also leaves the profile as this test found it.
        wieder.bPlanungshinweise = 1;
    }
    EXPECT_EQ(platform::AppProfile().GetProfileInt("General", "ShowPlanningTips", 0), 1);
}

// ---- Merge ----

std::deque<int> antworten;
std::vector<std::string> fragen;

// Takes the place of the yes-to-all dialog. It records each question and hands out the prepared
// answers in order. Once they are used up it cancels, so a question the test did not expect ends
// the merge.
int Geskriptet(const CString& frage, CWnd*)
{
    fragen.push_back(frage.str());
    if (antworten.empty()) return IDABBRECHEN;
    int a = antworten.front();
    antworten.pop_front();
    return a;
}

class ContainerMerge : public ContainerSetup {
protected:
    void SetUp() override
    {
        // The base SetUp has to run too, for the registered classes, the host and the cleared
        // protocol. Its TearDown takes the question installed below away again.
        ContainerSetup::SetUp();
        SetJaAlleFrage(&Geskriptet);
        antworten.clear();
        fragen.clear();
    }
    // The comment text marks where an object comes from, "alt" or "neu", so a test can see whether
    // a clash overwrote the contents. The model owns the object.
    CTestMulde* Mulde(CTarveloObjekt& m, const char* name, const char* kommentar)
    {
        auto* o = new CTestMulde(&m, name);
        o->setKommentar(kommentar);
        return o;
    }
    std::vector<std::string> Namen(CTarveloObjekt& m)
    {
        std::vector<std::string> n;
        for (CObjekt* o : *m.Objektliste) n.push_back(o->getName().str());
        return n;
    }
};

TEST_F(ContainerMerge, AnswerNoMovesTheNewAndLeavesTheClashingObject)
{
    platform::CFakeWnd fenster;
    CTarveloObjekt ziel(&fenster, "Ziel", 0.0);
    CTestMulde* alt = Mulde(ziel, "M1", "alt");
    CTarveloObjekt quelle(nullptr, "Quelle", 0.0);
    EntferneVorgaben(quelle); // they would clash too
    CTestMulde* gleich = Mulde(quelle, "M1", "neu");
    CTestMulde* neu = Mulde(quelle, "M2", "neu");
    // Counted after the default content is gone. Only M2 may leave the source, so the merge has to
    // lower this number by exactly one.
    int vorher = quelle.Objektliste->GetCount();
    antworten = {IDNEIN, IDNEIN, IDNEIN}; // "Kaltreno", "Grundwasser", "M1"
    // Drops the messages from the construction of the target, so that those found at the end can
    // only come from the merge.
    fenster.ClearMessages();
    ziel += &quelle;
    // Both models hold all nine single records, yet only two of them raise a question. Records
    // such as "Allgemeines" and the sink "Auslass" are passed over silently.
    ASSERT_EQ(fragen.size(), 3u);
    EXPECT_NE(fragen[0].find("Objekt Kaltreno kann nicht angef"), std::string::npos) << fragen[0];
    EXPECT_NE(fragen[1].find("Objekt Grundwasser kann"), std::string::npos);
    EXPECT_NE(fragen[2].find("Objekt M1 kann"), std::string::npos);
    EXPECT_EQ(neu->GetTarveloObjekt(), &ziel);
    EXPECT_TRUE(ziel.Objektliste->Contains(neu));
    EXPECT_FALSE(quelle.Objektliste->Contains(neu));
    EXPECT_EQ(alt->getKommentar(), "alt");
    EXPECT_TRUE(quelle.Objektliste->Contains(gleich));
    // The records, the sink and the clashes stay where they were.
    EXPECT_EQ(quelle.Objektliste->GetCount(), vorher - 1);
    EXPECT_EQ(Anzahl(ziel, "CAllgemein"), 1);
    EXPECT_EQ(Anzahl(ziel, "CNirvana"), 1);
    EXPECT_NE(quelle.Objektliste->find("Auslass"), nullptr);
    EXPECT_FALSE(fenster.MessagesOf(WM_USER + 100).empty()) << "the completion chain ran";
}

TEST_F(ContainerMerge, YesOverwritesOneAndYesToAllEveryLaterClash)
{
    // A container made without arguments holds neither single records nor default content, so only
    // the objects added here can clash.
    CTarveloObjekt ziel;
    Mulde(ziel, "M1", "alt");
    Mulde(ziel, "M2", "alt");
    Mulde(ziel, "M3", "alt");
    CTarveloObjekt quelle;
    Mulde(quelle, "M1", "neu");
    Mulde(quelle, "M2", "neu");
    Mulde(quelle, "M3", "neu");
    // The first answer overwrites M1 alone. The second is given for M2 and also covers M3, which
    // is then overwritten without a third question.
    antworten = {IDJA, IDJAALLE};
    ziel += &quelle;
    EXPECT_EQ(fragen.size(), 2u) << "no question after yes to all";
    for (const char* n : {"M1", "M2", "M3"}) {
        EXPECT_EQ(ziel.Objektliste->find(n)->getKommentar(), "neu") << n;
        EXPECT_NE(quelle.Objektliste->find(n), nullptr) << "the copied object stays in its model";
    }
    // Overwriting copies the contents into the existing objects, so the target gains none.
    EXPECT_EQ(ziel.Objektliste->GetCount(), 3);
}

TEST_F(ContainerMerge, CancelStopsAtOnceWithoutCompletion)
{
    platform::CFakeWnd fenster;
    CTarveloObjekt ziel;
    ziel.SetNotifyWnd(&fenster);
    Mulde(ziel, "M2", "alt");
    CTarveloObjekt quelle;
    Mulde(quelle, "M1", "neu");
    Mulde(quelle, "M2", "neu");
    Mulde(quelle, "M3", "neu");
    antworten = {IDABBRECHEN};
    ziel += &quelle;
    // M1 has no counterpart and has already moved when the question about M2 comes. Cancelling
    // does not bring it back, and M3 is no longer looked at.
    EXPECT_EQ(Namen(ziel), (std::vector<std::string>{"M2", "M1"}));
    EXPECT_EQ(Namen(quelle), (std::vector<std::string>{"M2", "M3"}));
    EXPECT_EQ(ziel.Objektliste->find("M2")->getKommentar(), "alt");
    // The completion chain would have sent progress messages to this window.
    EXPECT_TRUE(fenster.MessagesOf(WM_USER + 100).empty());
}

TEST_F(ContainerMerge, WithoutTheDialogTheMessageBoxAsksYesNoOrCancel)
{
    // Takes away the question that SetUp installed, so the merge falls back on the message box.
    // Yes to all cannot be given there.
    SetJaAlleFrage(nullptr);
    CTarveloObjekt ziel;
    Mulde(ziel, "M1", "alt");
    Mulde(ziel, "M2", "alt");
    CTarveloObjekt quelle;
    Mulde(quelle, "M1", "neu");
    Mulde(quelle, "M2", "neu");
    ui.QueueMessageBoxAnswer(IDYES, "Objekt M1");
    ui.QueueMessageBoxAnswer(IDNO, "Objekt M2");
    ziel += &quelle;
    EXPECT_EQ(ziel.Objektliste->find("M1")->getKommentar(), "neu");
    EXPECT_EQ(ziel.Objektliste->find("M2")->getKommentar(), "alt");
    auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_EQ(boxen[0].style & MB_TYPEMASK, MB_YESNOCANCEL);
    // The second of the three buttons is No, so confirming without choosing leaves the existing
    // object unchanged.
    EXPECT_EQ(boxen[0].style & MB_DEFMASK, MB_DEFBUTTON2);
}

} // namespace

namespace {

class CZeile : public CObjekt {
public:
    CZeile(CTarveloObjekt* model, const char* name) : CObjekt(model) { sName = name; }
    // Returns name and column, such as "Erste/0", so the report text shows which row and column
    // each cell was filled from.
    UxString GetTabellenText(int, int spalte) override
    {
        UxString s;
        s.Format("%s/%d", sName.c_str(), spalte);
        return s;
    }
};

TEST(ContainerReport, ListWritesItsChapterWithTheContainersSettings)
{
    platform::ScopedFakeUi ui;
    auto pfad = std::filesystem::temp_directory_path() / ("kalvena_bericht_" + std::to_string(::getpid()) + ".rtf");
    CTarveloObjekt model;
    model.SetzeBerichtZellen();
    EXPECT_EQ(model.cKopfZelle.nTyp, 1);
    EXPECT_EQ(model.cKopfZelle.nSchatten, 1);
    EXPECT_EQ(model.cKopfZelle.nAusrichtung, 1);
    EXPECT_EQ(model.cWertZelle.nAusrichtung, 2);
    EXPECT_EQ(model.cWertZelleKursiv.nTyp, 2);

    CListenInfo info(1, 4052, 4052, 8017, 1, 1);
    info.InitTabellenFelder(0, 1, 7000, 0, 1);
    // The table and the report have separate descriptions of the same list; both get one visible
    // column with index 0, which is where the "/0" searched for below comes from.
    for (CTabellenInfo* ti : {info.GetTabellenInfo(0), info.GetBerichtInfo(0)}) {
        ti->Feld(0).sTitel = "Name";
        ti->Feld(0).iBreite = 100;
        ti->Feld(0).bAnzeigen = 1;
    }
    CObjektListe leer(&model, "Leer", &info, nullptr);
    CObjektListe liste(&model, "Zeilen", &info, nullptr);
    auto* a = new CZeile(&model, "Erste");
    liste.AddTail(a);
    liste.AddTail(new CZeile(&model, "Zweite"));

    UxString name(pfad.string().c_str());
    {
        CRtfFile datei(name);
        ASSERT_EQ(datei.OeffneDatei(), 1);
        // With the flag off an empty list returns 0 and uses up no chapter number, so the filled
        // list becomes chapter 1. With the flag on the same empty list is written as chapter 2.
        model.bBerichtLeereTabellen = 0;
        EXPECT_EQ(leer.SchreibeBericht(&datei), 0);
        EXPECT_EQ(datei.m_nKapitel, 0);
        EXPECT_EQ(liste.SchreibeBericht(&datei), 1);
        EXPECT_EQ(datei.m_nKapitel, 1);
        model.bBerichtLeereTabellen = 1;
        EXPECT_EQ(leer.SchreibeBericht(&datei), 1);
        EXPECT_EQ(datei.m_nKapitel, 2);
        // A single object's own report writes nothing.
        EXPECT_EQ(a->SchreibeBericht(&datei), 1);
        EXPECT_EQ(a->SchreibeBerichtKopf(&datei), 1);
        // Closed before the file is read back below, so that its whole content is on disk.
        datei.SchliesseDatei();
    }
    std::ifstream in(pfad, std::ios::binary);
    // The extra parentheses around the first argument are needed; without them the line would
    // declare a function instead of a string.
    std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(pfad);
    EXPECT_NE(rtf.find("Erste/0"), std::string::npos);
    EXPECT_NE(rtf.find("Zweite/0"), std::string::npos);
    EXPECT_NE(rtf.find("1. Objekte"), std::string::npos);
    EXPECT_NE(rtf.find("2. Objekte"), std::string::npos);
    EXPECT_NE(rtf.find("\\b"), std::string::npos) << "header cells are bold";
    // The rows belong to the model, which was declared first and is destroyed last. The local list
    // lets go of them while they still exist.
    liste.RemoveAll();
}

} // namespace

namespace {

TEST(ContainerTabellen, DeletingTheDescriptionsEmptiesBothRegistriesAndInitBuildsThemAgain)
{
    // The host code is global and this test does not use the fixture, so it keeps the old value
    // and puts it back at the end.
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 6;
    // Other tests may have described further classes; start from the program's own set.
    CTarveloObjekt::LoescheTabellen();
    CTarveloObjekt::InitTabellen();
    // Sizes of a freshly built set, kept as the measure for the rebuild below. A class that failed
    // to describe itself a second time would make the numbers differ.
    const size_t infos = CTarveloObjekt::ListInfoListe.size();
    const size_t felder = CTarveloObjekt::ListDBListe.size();
    ASSERT_GT(infos, 0u);
    ASSERT_GT(felder, 0u);
    ASSERT_NE(CTarveloObjekt::GetListenInfo("CAbfluss"), nullptr);

    CTarveloObjekt::LoescheTabellen();
    EXPECT_TRUE(CTarveloObjekt::ListInfoListe.empty());
    EXPECT_TRUE(CTarveloObjekt::ListDBListe.empty());
    // After the deletion the lookup answers null instead of returning a description that no longer
    // exists.
    EXPECT_EQ(CTarveloObjekt::GetListenInfo("CAbfluss"), nullptr);
    CTarveloObjekt::LoescheTabellen();
    EXPECT_TRUE(CTarveloObjekt::ListInfoListe.empty()) << "a second call does nothing";

    CTarveloObjekt::InitTabellen();
    EXPECT_EQ(CTarveloObjekt::ListInfoListe.size(), infos) << "every class describes itself anew";
    EXPECT_EQ(CTarveloObjekt::ListDBListe.size(), felder);
    EXPECT_NE(CTarveloObjekt::GetListenInfo("CAbfluss"), nullptr);
    iCallingProgramm_g = host;
}

} // namespace
