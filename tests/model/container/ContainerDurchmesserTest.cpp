// A shaft, a trench and a swale-trench element whose diameters the user typed over those of
// a nominal diameter outside the table keep them through every read of every host that
// holds them: the archive, the element file, the general CSV layout, the duplicate and the
// sheet's working copy. The design made with them is the same after the read.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Number.h"
#include "tests/common/Host.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Werte = std::map<std::string, std::string>;

std::string Zahl(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

// One kind with a nominal diameter: how it is made, how the user types its diameters, and
// what of it the pages and the design show.
struct Art {
    const char* name;
    std::function<CBecken*(CTarveloObjekt&)> neu;
    std::function<void(CBecken&)> tippe;
    std::function<void(CBecken&, Werte&)> zeige;
};

void Rohr(CBecken& b, Werte& w)
{
    auto& r = dynamic_cast<CRigoleBasis&>(b);
    w["DN"] = std::to_string(r.iDN);
    w["inner mm"] = Zahl(r.fDNInnen * 1000.0);
    w["wall mm"] = Zahl(r.fWandstaerke * 1000.0);
    w["outer mm"] = Zahl(r.fDNAussen * 1000.0);
    w["diameters locked"] = std::to_string(r.bStandardRohr);
    w["storage coefficient of the body"] = Zahl(r.fErsatzSpeicherKoeff);
}

// The user picks the DN, then types inner and outer diameter; the page sets the wall from them.
void TippeRohr(CBecken& b)
{
    auto& r = dynamic_cast<CRigoleBasis&>(b);
    r.iDN = 350;
    r.setDurchmesser(350);
    r.fDNInnen = 0.36;
    r.fDNAussen = 0.42;
    r.fWandstaerke = (r.fDNAussen - r.fDNInnen) * 0.5;
}

template <class T>
CBecken* Neu(CTarveloObjekt& m)
{
    auto* e = new T(&m, UxString("E1"));
    e->Neu();
    return e;
}

const Art kArten[] = {
    {"shaft", Neu<CSchachtVersickerung>,
     [](CBecken& b) {
         auto& s = dynamic_cast<CSchachtVersickerung&>(b);
         s.iDNSchacht = 900;
         s.setDurchmesser(900);
         s.fDInnen = 0.95;
         s.fDAussen = 1.1;
     },
     [](CBecken& b, Werte& w) {
         auto& s = dynamic_cast<CSchachtVersickerung&>(b);
         w["DN"] = std::to_string(s.iDNSchacht);
         w["inner mm"] = Zahl(s.fDInnen * 1000.0);
         w["outer mm"] = Zahl(s.fDAussen * 1000.0);
         w["diameters locked"] = std::to_string(s.IstStandard());
     }},
    {"trench", Neu<CRigole>, TippeRohr, Rohr},
    {"swale-trench element", Neu<CMuldenRigolenElement>, TippeRohr, Rohr},
};

// A model of the host with the design rain by Reinhold and a roof of 120 m² draining into
// the element "E1", made as the tree makes it and typed as the user types it.
std::unique_ptr<CTarveloObjekt> Modell(const Art& art)
{
    auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Modell"), 0.0);
    auto* dach = new CMRFlaeche(m.get(), UxString("Dach"));
    dach->Neu(0);
    dach->setFlaeche(0.012);
    dach->setNameZiel(UxString("E1"));
    CBecken* e = art.neu(*m);
    if (m->pNirvana) {
        e->setZiel(m->pNirvana);
        e->setNameZiel(m->pNirvana->getName());
    }
    art.tippe(*e);
    e->BerechneVolumenEtc();
    e->KennlinienAufbauen();
    return m;
}

// What the pages and the design show of the element "E1": its diameters and the design made
// with the same rain and roof.
Werte Zeige(const Art& art, CTarveloObjekt& m)
{
    auto* e = dynamic_cast<CBecken*>(m.Objektliste ? m.Objektliste->find(UxString("E1")) : nullptr);
    if (!e)
        return {{"E1", "missing"}};
    if (m.pBemessungsregen) {
        m.pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m.pBemessungsregen->SetRegenspende(UxString("Kassel"), 100.0);
    }
    m.RegenschreiberABP();
    m.Zuordnen();
    m.SetzeVorgaenger(1);
    m.bWBBerechnet = 0;
    m.BerechnenWB();
    e->BerechneVolumenEtc();
    e->KennlinienAufbauen();
    Werte w;
    art.zeige(*e, w);
    w["storage volume m3"] = Zahl(e->fSpeicherVolumen);
    JedeAntwortUi ui;
    try {
        e->Vordimensionierung();
    } catch (CFehler& f) {
        w["design says"] = f.getText().str();
    }
    w["design volume m3"] = Zahl(e->fVolumenBem);
    w["governing duration min"] = Zahl(e->fDauerMass);
    w["emptying time s"] = Zahl(e->fEntleerungszeit);
    w["required volume m3"] = Zahl(e->fVolumenErf);
    for (int wert = 0; wert < 3; ++wert)
        w["required dimension " + std::to_string(wert)] = Zahl(e->WertAnpassen(wert));
    return w;
}

std::string Unterschiede(const Werte& soll, const Werte& ist)
{
    std::string u;
    for (const auto& [k, v] : soll) {
        auto it = ist.find(k);
        const std::string danach = it == ist.end() ? "(missing)" : it->second;
        if (danach != v)
            u += "  " + k + ": " + v + " -> " + danach + "\n";
    }
    return u;
}

struct Weg {
    const char* name;
    std::function<std::unique_ptr<CTarveloObjekt>(CTarveloObjekt&, const std::string&)> lies;
};

std::unique_ptr<CTarveloObjekt> Archiv(CTarveloObjekt& m, const std::string& pfad)
{
    EXPECT_EQ(m.SpeichereDatei(UxString(pfad.c_str())), 1);
    return std::unique_ptr<CTarveloObjekt>(CTarveloObjekt::LeseDatei(UxString(pfad.c_str()), nullptr));
}

std::unique_ptr<CTarveloObjekt> Elementdatei(CTarveloObjekt& m, const std::string& pfad)
{
    {
        std::vector<CObjekt*> elemente = {m.Objektliste->find(UxString("Dach")), m.Objektliste->find(UxString("E1"))};
        CFile f(pfad.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        EXPECT_EQ(m.ExportObjekt(ar, elemente), 1);
        ar.Close();
    }
    auto b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
    CFile f(pfad.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    ar.m_strFileName = pfad.c_str();
    EXPECT_EQ(b->ImportObjekt(ar), 1);
    return b;
}

std::unique_ptr<CTarveloObjekt> AllgemeinesCsv(CTarveloObjekt& m, const std::string& pfad)
{
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', 0);
        EXPECT_EQ(m.SchreibeObjekt(out), 1);
    }
    UxCSVInput in(pfad.c_str(), 0, 0, 0, ';', 0);
    auto b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
    EXPECT_EQ(b->bLeseFehler, 0);
    return b;
}

// The simulation hosts' dBase tables, written and read back into a fresh model.
std::unique_ptr<CTarveloObjekt> DBase(CTarveloObjekt& m, const std::string& ordner)
{
    std::filesystem::create_directories(ordner);
    JedeAntwortUi ui;
    EXPECT_EQ(m.SchreibeDBaseDateien(UxString(ordner.c_str())), 1);
    auto b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
    EXPECT_EQ(b->LeseDBaseDateien(UxString(ordner.c_str())), 1);
    return b;
}

// The tree's duplicate of the element, under the element's name in a model of its own.
template <class T>
void Dupliziere(CTarveloObjekt& ziel, CObjekt* quelle)
{
    auto* d = new T(&ziel, static_cast<T*>(quelle));
    UxString name("E1");
    d->setName(name);
}

std::unique_ptr<CTarveloObjekt> Duplikat(CTarveloObjekt& m, const std::string&)
{
    auto b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
    auto* dach = new CMRFlaeche(b.get(), UxString("Dach"));
    dach->Neu(0);
    dach->setFlaeche(0.012);
    dach->setNameZiel(UxString("E1"));
    CObjekt* q = m.Objektliste->find(UxString("E1"));
    if (dynamic_cast<CSchachtVersickerung*>(q))
        Dupliziere<CSchachtVersickerung>(*b, q);
    else if (dynamic_cast<CMuldenRigolenElement*>(q))
        Dupliziere<CMuldenRigolenElement>(*b, q);
    else
        Dupliziere<CRigole>(*b, q);
    return b;
}

class ContainerDurchmesser : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDecimalChar('.'); }
    ModellGlobale globale;
    testhilfe::TempDir dir;
};

} // namespace

TEST_F(ContainerDurchmesser, TypedDiametersAndTheirDesignSurviveEveryReadOfEveryHost)
{
    const Weg wege[] = {{"archive", Archiv}, {"element file", Elementdatei}, {"general CSV", AllgemeinesCsv},
                        {"duplicate", Duplikat}};
    std::string fehler;
    for (int host = 1; host <= 8; ++host)
        for (const Art& art : kArten)
            for (const Weg& weg : wege) {
                // The design host writes the water-balance layout in place of the general one.
                if (host == 6 && std::string(weg.name) == "general CSV")
                    continue;
                testhilfe::Host h(host);
                CTarveloObjekt::InitTabellen();
                auto a = Modell(art);
                const Werte vorher = Zeige(art, *a);
                const std::string fall = "host " + std::to_string(host) + ", " + art.name + ", " + weg.name;
                if (vorher.at("inner mm") != "360" && vorher.at("inner mm") != "950") {
                    fehler += fall + ": not typed\n";
                    continue;
                }
                if (vorher.at("diameters locked") != "0")
                    fehler += fall + ": the typed diameters are locked\n";
                auto b = weg.lies(*a, dir.file((std::to_string(host) + art.name + weg.name).c_str()));
                if (!b) {
                    fehler += fall + ": not read\n";
                    continue;
                }
                // Read with every set-up step, then shown and designed as after the sheet's Apply.
                Werte nachher = Zeige(art, *b);
                // The simulation hosts' general record of a trench holds no nominal diameter, only
                // its diameters, and typed ones belong to no DN of the table: the DN is the one of
                // their inner diameter, 360, which the page shows for them.
                if (std::string(weg.name) == "general CSV" && !CTarveloObjekt::IsPelvarBasis() &&
                    std::string(art.name) != "shaft") {
                    if (nachher["DN"] != "360")
                        fehler += fall + ": DN " + nachher["DN"] + " for an inner diameter of 360 mm\n";
                    nachher["DN"] = vorher.at("DN");
                }
                const std::string u = Unterschiede(vorher, nachher);
                if (!u.empty())
                    fehler += fall + ":\n" + u;
            }
    EXPECT_EQ(fehler, "");
}

TEST_F(ContainerDurchmesser, AStandardDiameterReadBackIsLockedAndTakesTheTablesValuesFromARoundedFile)
{
    testhilfe::Host h(6);
    CTarveloObjekt::InitTabellen();
    CTarveloObjekt m(nullptr, UxString("Modell"), 0.0);
    // A DN of the table as a database of three decimals holds it: the table's diameters, locked.
    CSchachtVersickerung s(&m, UxString("S1"));
    s.iDNSchacht = 1200;
    s.fDInnen = 1.2;
    s.fDAussen = 1.4504;
    s.Init2();
    EXPECT_EQ(s.IstStandard(), 1);
    EXPECT_DOUBLE_EQ(s.fDAussen, 1.45);
    CRigole r(&m, UxString("R1"));
    r.iDN = 400;
    r.fDNInnen = 0.343;
    r.fWandstaerke = 0.029;
    r.Init2();
    EXPECT_EQ(r.bStandardRohr, 1);
    EXPECT_DOUBLE_EQ(r.fWandstaerke, 0.0285);
    // A table's DN whose diameters differ by more keeps them, open to the user.
    s.fDInnen = 1.25;
    s.Init2();
    EXPECT_EQ(s.IstStandard(), 0);
    EXPECT_DOUBLE_EQ(s.fDInnen, 1.25);
    r.fDNInnen = 0.35;
    r.Init2();
    EXPECT_EQ(r.bStandardRohr, 0);
    EXPECT_DOUBLE_EQ(r.fDNInnen, 0.35);
}

// The simulation hosts' general record and dBase table of a trench hold its pipe's diameters
// but not its DN: the DN the user chose comes back as the one those diameters belong to,
// inside the table or outside it (no pipe, DN 0, too).
TEST_F(ContainerDurchmesser, APipesNominalDiameterComesBackFromItsDiametersInTheSimulationHosts)
{
    const Weg wege[] = {{"general CSV", AllgemeinesCsv}, {"dBase", DBase}};
    std::string fehler;
    for (int host : {2, 4, 7, 8})
        for (const Art& rohr : {kArten[1], kArten[2]})
            for (const Weg& weg : wege)
                for (int dn : {0, 250, 400, 1200, 350}) {
                    testhilfe::Host h(host);
                    CTarveloObjekt::InitTabellen();
                    Art art = rohr;
                    art.tippe = [dn](CBecken& b) {
                        auto& r = dynamic_cast<CRigoleBasis&>(b);
                        r.iDN = dn;
                        r.setDurchmesser(dn);
                    };
                    auto a = Modell(art);
                    const std::string fall = "host " + std::to_string(host) + ", " + art.name + ", " + weg.name +
                                             ", DN " + std::to_string(dn);
                    auto b = weg.lies(*a, dir.file((std::to_string(host) + art.name + weg.name + std::to_string(dn)).c_str()));
                    auto* e = dynamic_cast<CRigoleBasis*>(b ? b->Objektliste->find(UxString("E1")) : nullptr);
                    if (!e) {
                        fehler += fall + ": not read\n";
                        continue;
                    }
                    Werte vorher, nachher;
                    Rohr(*dynamic_cast<CBecken*>(a->Objektliste->find(UxString("E1"))), vorher);
                    Rohr(*e, nachher);
                    const std::string u = Unterschiede(vorher, nachher);
                    if (!u.empty())
                        fehler += fall + ":\n" + u;
                }
    EXPECT_EQ(fehler, "");
}

namespace {

// The pipe's two diameters of a file as it stands, put in place of those the program wrote.
struct Rohrfall {
    const char* was;
    const char* innen; // m, as the file holds it
    const char* wand;
    const char* feld;  // the field the read refuses, or null: taken
    int dn;            // the DN it comes back with when taken
};

const Rohrfall kRohrfaelle[] = {
    {"negative inner diameter and wall (the hostile file)", "-0.2", "-0.015", "DN", 0},
    {"negative wall, outer diameter below 0", "0.2", "-0.15", "Wandst.", 0},
    {"a 1e300 m pipe", "1e300", "0.015", "DN", 0},
    {"DN 1,000,000,000 by the rule of a DN outside the table", "999999.999", "89999.9999", "DN", 0},
    {"a DN that wraps an int", "4294967.3", "0", "DN", 0},
    {"just wider than the page takes", "10", "0", "DN", 0},
    {"outer diameter wider than the page takes", "9", "0.6", "Wandst.", 0},
    {"no pipe", "0", "0", nullptr, 0},
    {"the widest inner diameter the page takes", "9.999", "0", nullptr, 9999},
    {"a table pipe", "0.343", "0.029", nullptr, 400},
    {"typed diameters of no DN", "0.36", "0.03", nullptr, 360},
};

std::string Lies(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every record of every table of the folder that holds the pipe's two columns gets `text` in
// the column `spalte`, as a file made elsewhere holds it.
void SetzeSpalte(const std::string& ordner, const std::string& spalte, const std::string& text)
{
    auto u = [](const std::string& b, size_t i) { return static_cast<size_t>(static_cast<unsigned char>(b[i])); };
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        std::string b = Lies(e.path().string());
        if (b.size() < 32 || (e.path().extension() != ".dbf" && e.path().extension() != ".DBF"))
            continue;
        const size_t saetze = u(b, 4) | u(b, 5) << 8 | u(b, 6) << 16 | u(b, 7) << 24;
        const size_t kopf = u(b, 8) | u(b, 9) << 8, laenge = u(b, 10) | u(b, 11) << 8;
        std::map<std::string, std::pair<size_t, size_t>> spalten; // offset in the record, width
        size_t versatz = 1;
        for (size_t o = 32; o + 32 <= b.size() && b[o] != 0x0D; o += 32) {
            std::string name(&b[o], 11);
            spalten[name.substr(0, name.find('\0'))] = {versatz, u(b, o + 16)};
            versatz += u(b, o + 16);
        }
        if (!spalten.count("DN") || !spalten.count("DNWAND"))
            continue;
        const auto [wo, breite] = spalten.at(spalte);
        ASSERT_LE(text.size(), breite) << text;
        const std::string feld = std::string(breite - text.size(), ' ') + text;
        for (size_t r = 0; r < saetze; ++r)
            b.replace(kopf + r * laenge + wo, breite, feld);
        std::ofstream(e.path(), std::ios::binary) << b;
    }
}

} // namespace

// Pipe diameters from a file of a simulation host (general CSV; dBase tables) are taken where
// the pipe page would take them, with the DN they give, and refused otherwise, naming the file
// or table, the field and the value, in one message; a refused file leaves nothing read.
TEST_F(ContainerDurchmesser, PipeDiametersAPageWouldNotTakeAreRefusedNamingTheFieldAndTakenOnesKeepTheirDN)
{
    std::string fehler;
    for (int host : {2, 4, 7, 8})
        for (const Art& rohr : {kArten[1], kArten[2]})
            for (const char* weg : {"general CSV", "dBase"})
                for (const Rohrfall& f : kRohrfaelle) {
                    testhilfe::Host h(host);
                    CTarveloObjekt::InitTabellen();
                    Art art = rohr;
                    art.tippe = [](CBecken& b) {
                        auto& r = dynamic_cast<CRigoleBasis&>(b);
                        r.iDN = 250;
                        r.setDurchmesser(250);
                        r.fDNInnen = 0.3217;
                        r.fWandstaerke = 0.04321;
                    };
                    auto a = Modell(art);
                    const std::string fall = "host " + std::to_string(host) + ", " + art.name + ", " + weg + ", " + f.was;
                    const std::string pfad = dir.file((std::to_string(host) + art.name + weg + f.innen + f.wand).c_str());
                    JedeAntwortUi ui;
                    std::unique_ptr<CTarveloObjekt> b;
                    bool gelesen = false;
                    if (std::string(weg) == "general CSV") {
                        {
                            UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', 0);
                            a->SchreibeObjekt(out);
                        }
                        std::string text = Lies(pfad);
                        for (const auto& [alt, neu] : {std::pair<std::string, std::string>{";0.3217;", f.innen},
                                                       std::pair<std::string, std::string>{";0.04321;", f.wand}}) {
                            const size_t p = text.find(alt);
                            ASSERT_NE(p, std::string::npos) << fall;
                            text.replace(p, alt.size(), ";" + neu + ";");
                        }
                        std::ofstream(pfad, std::ios::binary) << text;
                        UxCSVInput in(pfad.c_str(), 0, 0, 0, ';', 0);
                        b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
                        gelesen = b->bLeseFehler == 0;
                    } else {
                        std::filesystem::create_directories(pfad);
                        ASSERT_EQ(a->SchreibeDBaseDateien(UxString(pfad.c_str())), 1) << fall;
                        SetzeSpalte(pfad, "DN", f.innen);
                        SetzeSpalte(pfad, "DNWAND", f.wand);
                        ui.texte.clear();
                        b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
                        gelesen = b->LeseDBaseDateien(UxString(pfad.c_str())) == 1;
                    }
                    const std::vector<std::string> boxen = ui.Fehler();
                    auto* e = dynamic_cast<CRigoleBasis*>(b->Objektliste->find(UxString("E1")));
                    if (f.feld) {
                        const std::string soll = std::string(": ") + f.feld + " = ";
                        // The CSV's message names the file and the line, the tables' their table.
                        const std::string ort = std::string(weg) == "dBase"
                                                    ? std::string(art.name) == "trench" ? "RIGOLE" : "\n"
                                                    : std::filesystem::path(pfad).filename().string() + " in Zeile ";
                        if (gelesen || boxen.size() != 1 || boxen[0].find(soll) == std::string::npos ||
                            boxen[0].find(ort) == std::string::npos)
                            fehler += fall + ": " + (gelesen ? "read" : "refused") + ", boxes " +
                                      std::to_string(boxen.size()) + (boxen.empty() ? "" : ": " + boxen[0]) + "\n";
                        continue;
                    }
                    if (!gelesen || !boxen.empty() || !e) {
                        fehler += fall + ": not read" + (boxen.empty() ? "" : ": " + boxen[0]) + "\n";
                        continue;
                    }
                    e->Init2();
                    if (e->iDN != f.dn || std::fabs(e->fDNInnen - std::stod(f.innen)) > 0.0005)
                        fehler += fall + ": DN " + std::to_string(e->iDN) + ", inner " + Zahl(e->fDNInnen) + "\n";
                }
    EXPECT_EQ(fehler, "");
}
