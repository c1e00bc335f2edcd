// A model holding one element of every kind the program can create, each set to values
// other than its defaults, goes out through each exchange format, is read into a new model
// and goes out again: the second file is the first byte for byte, and every element comes
// back as the kind it went out as; so in every host of the family, each kind alone and all
// together, whatever models were made before. A kind a format cannot hold is refused at
// export with a message that names it, before the format holds anything of the model. And
// the same model saved twice gives the same file, whatever was done with it in between.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "Verstellen.h"
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/catchment/Gebiet.h"
#include "model/container/Anfuegen.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/RueVerzweigung.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "platform/Archive.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/Number.h"
#include "tests/common/Host.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace verstellen;

enum Format { ARCHIV, ELEMENTDATEI, CSV_ALLGEMEIN, CSV_WB, DBASE, SQLITE, SHAPE };

// The formats that hold the model as dBase tables: the table folder and the shapefile folder,
// which carries them beside its layers.
bool Tabellen(Format f)
{
    return f == DBASE || f == SHAPE;
}

// How a model is read besides the formats it is written in: the files of the outside
// programs and of the older fixed-column programs, which the program reads only, and the
// element CSV file, which the tree reads into the open model.
enum class Weg { Format, Zuzer, Nasim, FestFormat, ElementCsv };

struct Fall {
    const char* name;
    Format format;
    int host;
    bool vorgaben = false; // every element at the values it is made with
    Weg weg = Weg::Format;
};

const Fall kFaelle[] = {
    {"Archive", ARCHIV, 6},          {"ElementFile", ELEMENTDATEI, 6}, {"GeneralCsv", CSV_ALLGEMEIN, 4},
    {"WaterBalanceCsv", CSV_WB, 6},  {"DBaseHost2", DBASE, 2},         {"DBaseHost4", DBASE, 4},         {"DBaseHost6", DBASE, 6},
    {"SqliteHost2", SQLITE, 2},       {"SqliteHost4", SQLITE, 4},       {"SqliteHost6", SQLITE, 6},
    {"ShapeHost2", SHAPE, 2},         {"ShapeHost6", SHAPE, 6},
    // The other hosts of the family write the archive, the element file and the general layout
    // as well; the main program writes the water-balance layout in its place.
    {"ArchiveHost1", ARCHIV, 1},      {"ArchiveHost2", ARCHIV, 2},      {"ArchiveHost3", ARCHIV, 3},
    {"ArchiveHost4", ARCHIV, 4},      {"ArchiveHost5", ARCHIV, 5},      {"ArchiveHost7", ARCHIV, 7},
    {"ArchiveHost8", ARCHIV, 8},      {"ElementFileHost1", ELEMENTDATEI, 1}, {"ElementFileHost2", ELEMENTDATEI, 2},
    {"ElementFileHost3", ELEMENTDATEI, 3}, {"ElementFileHost4", ELEMENTDATEI, 4}, {"ElementFileHost5", ELEMENTDATEI, 5},
    {"ElementFileHost7", ELEMENTDATEI, 7}, {"ElementFileHost8", ELEMENTDATEI, 8}, {"GeneralCsvHost1", CSV_ALLGEMEIN, 1},
    {"GeneralCsvHost2", CSV_ALLGEMEIN, 2}, {"GeneralCsvHost3", CSV_ALLGEMEIN, 3}, {"GeneralCsvHost5", CSV_ALLGEMEIN, 5},
    {"GeneralCsvHost7", CSV_ALLGEMEIN, 7}, {"GeneralCsvHost8", CSV_ALLGEMEIN, 8},
};

// Every host's archive and element file of the elements as made, each kind alone and all
// together, after a model of every host was made and gone in the same process.
const Fall kAllein[] = {
    {"ArchiveHost1", ARCHIV, 1, true},           {"ArchiveHost2", ARCHIV, 2, true},
    {"ArchiveHost3", ARCHIV, 3, true},           {"ArchiveHost4", ARCHIV, 4, true},
    {"ArchiveHost5", ARCHIV, 5, true},           {"ArchiveHost6", ARCHIV, 6, true},
    {"ArchiveHost7", ARCHIV, 7, true},           {"ArchiveHost8", ARCHIV, 8, true},
    {"ElementFileHost1", ELEMENTDATEI, 1, true}, {"ElementFileHost2", ELEMENTDATEI, 2, true},
    {"ElementFileHost3", ELEMENTDATEI, 3, true}, {"ElementFileHost4", ELEMENTDATEI, 4, true},
    {"ElementFileHost5", ELEMENTDATEI, 5, true}, {"ElementFileHost6", ELEMENTDATEI, 6, true},
    {"ElementFileHost7", ELEMENTDATEI, 7, true}, {"ElementFileHost8", ELEMENTDATEI, 8, true},
};

// Set values can hide a fault of the values an element is made with (a derived value kept
// only while it is the default, a part named after its owner once): the archives again, the
// elements as made.
const Fall kVorgaben[] = {{"Archive", ARCHIV, 6, true}, {"ElementFile", ELEMENTDATEI, 6, true}};

// Every kind of element, with the cases (by name) that refuse it.
struct Art {
    const char* klasse;
    std::set<std::string> verweigert;
};

std::set<std::string> operator+(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Refused by the general CSV layout: the sewer-network and treatment base kinds, whose
// writers leave keyword and line end to the kinds built on them (the soil storage is the
// green roof's layer), and the flow-through and storage tank bases, which write "BECKEN"
// and would come back as basins. Refused by the water-balance layout: a withdrawal (no flow
// element of the computation order), kinds whose keyword no reader there knows, and those
// whose keyword reads back as another kind. The dummy node writes the flow element's record
// under the base keyword, which no CSV reader takes.
// The database of host 6 holds the flow elements as their water-balance rows, which the
// import reads as that layout's reader does: it refuses what the layout refuses.
const std::set<std::string> kAllgemein = {"GeneralCsv",      "GeneralCsvHost1", "GeneralCsvHost2", "GeneralCsvHost3",
                                          "GeneralCsvHost5", "GeneralCsvHost7", "GeneralCsvHost8"},
                            kWB = {"WaterBalanceCsv", "SqliteHost6"},
                            kCsv = kAllgemein + kWB;
// The tables hold the kinds of the lists they are written from, each list of one class (the
// tanks' tables two); the hosts without pollutants have no tables of the sewer network and
// treatment kinds.
const std::set<std::string> kTabellen = {"DBaseHost2", "DBaseHost4", "DBaseHost6", "SqliteHost2", "SqliteHost4",
                                         "ShapeHost2", "ShapeHost6"},
                            kOhneStoffe = {"DBaseHost2", "DBaseHost6", "SqliteHost2", "ShapeHost2", "ShapeHost6"};
// The trench and swale-trench bases: the water-balance layout writes them under keywords of
// their own, the database's rows under the keyword of the kind built on them.
const std::set<std::string> kDB6 = {"SqliteHost6"};

const Art kArten[] = {
    {"CMulde", {}}, {"CRigole", {}}, {"CSorvan", {}}, {"CMuldenRigolenElement", {}}, {"CGruendach", {}},
    {"CFlaechenVersickerung", {}}, {"CSchachtVersickerung", {}}, {"CBrauchwasserSpeicher", {}},
    {"CTeich", kTabellen}, {"CRHB", {}}, {"CRegenKlaerBecken", kOhneStoffe}, {"CBodenfilterbecken", kOhneStoffe},
    {"CBecken", kTabellen}, {"CSickerBecken", kTabellen}, {"CVerdunstBecken", kTabellen},
    {"CVerdunstSickerBecken", kTabellen}, {"CMRFlaeche", {}}, {"CGebiet", {}}, {"CFliessgewaesser", {}},
    {"CDBH", kOhneStoffe}, {"CAbfDok", {}}, {"CExternerZufluss", {}}, {"CTrockenwetter", kOhneStoffe},
    {"CEinzelspeicher", kTabellen}, {"CRigoleBasis", kTabellen + kDB6}, {"CMRBasisElement", kTabellen + kDB6},
    {"CEntnahme", kWB + kTabellen}, {"CRohrleitung", {}}, {"CBodenSpeicher", kAllgemein + kTabellen},
    {"CSpeicher", kCsv + kTabellen}, {"CKlaerBecken", kCsv + kTabellen}, {"CTransportBasis", kCsv + kTabellen},
    {"CRueVerzweigung", kCsv + kTabellen}, {"CAbfluss", kCsv + kTabellen}, {"CDBN", kOhneStoffe},
    {"CDezRWBGebiet", kTabellen}, {"CFBH", kOhneStoffe}, {"CFBN", kOhneStoffe}, {"CKlaeranlage", kOhneStoffe},
    {"CNachklaerBecken", kTabellen}, {"CRegenueberlauf", kOhneStoffe}, {"CSKOE", kOhneStoffe},
    {"CSKUE", kOhneStoffe}, {"CVerzweigung", kOhneStoffe}, {"CVorklaerBecken", kTabellen},
    {"CBelebungsBecken", kTabellen}, {"CDurchlaufbecken", kCsv + kTabellen}, {"CFangbecken", kCsv + kTabellen},
    {"CBelebungsverfahren", kTabellen}, {"CAbflussDummy", kCsv + kTabellen},
    {"CTranslationssammler", kTabellen}, {"CRetentionssammler", kTabellen},
};

// ---- The formats ----

// The files of a dBase folder; the header's date of last change left out.
std::map<std::string, std::string> DBaseInhalt(const fs::path& dir)
{
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string d = Lies(e.path());
        if (d.size() > 4)
            d.replace(1, 3, "   ");
        m[e.path().filename().string()] = d;
    }
    return m;
}

// Every table of a database: its columns and rows as text, in the order stored.
std::map<std::string, std::string> SqliteInhalt(const fs::path& p)
{
    std::map<std::string, std::string> m;
    CDaoDatabase db;
    db.Open(p.c_str(), 0, 1);
    std::vector<std::string> tabellen;
    for (int i = 0; i < db.GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        db.GetTableDefInfo(i, info);
        tabellen.push_back(info.m_strName.str());
    }
    for (const std::string& t : tabellen) {
        std::vector<CString> spalten;
        auto zeilen = db.Query(("SELECT * FROM \"" + t + "\"").c_str(), &spalten);
        std::string s;
        for (const CString& c : spalten)
            s += c.str() + ";";
        s += "\n";
        for (const auto& z : zeilen) {
            for (const COleVariant& v : z)
                s += (v.IsNull() ? std::string("<null>") : v.ToString().str()) + ";";
            s += "\n";
        }
        m[t] = s;
    }
    db.Close();
    return m;
}

std::string Unterschied(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    std::string u;
    for (const auto& [k, v] : a) {
        auto it = b.find(k);
        if (it == b.end()) {
            u += "  " + k + ": missing on the second write\n";
            continue;
        }
        if (it->second == v)
            continue;
        size_t i = 0;
        while (i < v.size() && i < it->second.size() && v[i] == it->second[i])
            ++i;
        // The line it differs in.
        const size_t von = v.rfind('\n', i) == std::string::npos ? 0 : v.rfind('\n', i) + 1;
        auto zeile = [von](const std::string& t) { return t.substr(von, std::min<size_t>(t.find('\n', von) - von, 400)); };
        u += "  " + k + " differs at " + std::to_string(i) + ":\n    first:  " + zeile(v) +
             "\n    second: " + zeile(it->second) + "\n";
    }
    for (const auto& [k, v] : b)
        if (!a.count(k))
            u += "  " + k + ": only on the second write\n";
    return u;
}

class ContainerRoundTrip : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-rundreise-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::SetDecimalChar('.');
        iCallingProgramm_g = GetParam().host;
        CTarveloObjekt::InitTabellen();
        bDAODatabaseExist = 0;
    }
    void TearDown() override
    {
        bDAODatabaseExist = 0;
        std::error_code ec;
        if (std::getenv("KEEP")) fs::copy(dir, std::string("/tmp/keep-") + GetParam().name, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        fs::remove_all(dir, ec);
    }

    std::unique_ptr<CTarveloObjekt> Modell(const std::vector<const char*>& klassen, std::vector<std::string>& namen)
    {
        const Format format = GetParam().format;
        const int host = GetParam().host;
        const bool vorgaben = GetParam().vorgaben;
        const bool csv = !vorgaben && !Tabellen(format) && !(format == SQLITE && host != 6);
        const bool datenbank = !vorgaben && format != CSV_ALLGEMEIN && format != CSV_WB;
        return ModellJederArt(klassen, namen, dir, csv, datenbank, host);
    }

    // Writes the model (an element file: the elements named) into `p`; false when the
    // export was refused (the reason in `fehler`).
    bool Export(CTarveloObjekt& m, const fs::path& p, const std::vector<std::string>& namen, std::string& fehler,
                std::vector<std::string>* texte = nullptr)
    {
        JedeAntwortUi ui;
        int ok = 0;
        try {
            switch (GetParam().format) {
            case ARCHIV: ok = m.SpeichereDatei(UxString(p.c_str())); break;
            case ELEMENTDATEI: {
                std::vector<CObjekt*> alle;
                for (const std::string& n : namen)
                    alle.push_back(m.Objektliste->find(UxString(n.c_str())));
                CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
                CArchive ar(&f, CArchive::store);
                ok = m.ExportObjekt(ar, alle);
                ar.Close();
                f.Close();
                break;
            }
            case CSV_ALLGEMEIN:
            case CSV_WB: {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                ok = m.SchreibeObjekt(out);
                break;
            }
            case DBASE:
                fs::create_directories(p);
                ok = m.SchreibeDBaseDateien(UxString(p.c_str()));
                break;
            case SHAPE:
                ok = m.SchreibeShapeDateien(UxString(p.c_str()));
                // The question whether to make the folder is no complaint.
                std::erase_if(ui.texte, [](const std::string& t) { return t.find("Soll der Ordner angelegt") != std::string::npos; });
                break;
            case SQLITE: {
                CDaoDatabase db;
                db.Create(p.c_str());
                bDAODatabaseExist = 0;
                ok = m.SchreibeDAO(&db);
                db.Close();
                break;
            }
            }
        } catch (CFehler& f) {
            fehler = f.getText().str();
            return false;
        }
        if (texte)
            *texte = ui.texte;
        if (ok != 1) {
            for (const std::string& t : ui.Fehler())
                fehler += t + "\n";
            return false;
        }
        EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
        return true;
    }

    // `texte`, when given, takes what the read said, which may be more than its completion.
    std::unique_ptr<CTarveloObjekt> Import(const fs::path& p, std::vector<std::string>* texte = nullptr)
    {
        JedeAntwortUi ui;
        std::unique_ptr<CTarveloObjekt> b;
        switch (GetParam().format) {
        case ARCHIV: b.reset(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr)); break;
        case ELEMENTDATEI: {
            b = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            CFile f(p.c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load);
            ar.m_strFileName = p.c_str();
            EXPECT_EQ(b->ImportObjekt(ar), 1);
            break;
        }
        case CSV_ALLGEMEIN:
        case CSV_WB: {
            UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
            b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
            EXPECT_EQ(b->bLeseFehler, 0);
            break;
        }
        case DBASE:
            b = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            EXPECT_EQ(b->LeseDBaseDateien(UxString(p.c_str())), 1);
            break;
        case SHAPE:
            b = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            EXPECT_EQ(b->LeseShapeDateien(UxString(p.c_str()), 0), 1);
            break;
        case SQLITE: {
            b = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            CDaoDatabase db;
            db.Open(p.c_str(), 0, 1);
            EXPECT_EQ(b->LeseDAO(&db), 1);
            db.Close();
            break;
        }
        }
        if (texte)
            *texte = ui.texte;
        else
            EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
        return b;
    }

    std::map<std::string, std::string> Inhalt(const fs::path& p)
    {
        switch (GetParam().format) {
        case DBASE:
        case SHAPE: return DBaseInhalt(p);
        case SQLITE: return SqliteInhalt(p);
        default: return {{"Datei", Lies(p)}};
        }
    }

    fs::path Datei(const char* name) const
    {
        return dir / (std::string(name) + (GetParam().format == SQLITE ? ".sqlite" : ""));
    }

    std::string Abweichung(CObjekt* x, CObjekt* y)
    {
        if (!x || !y)
            return {};
        std::vector<std::string> r1, r2, namen;
        switch (GetParam().format) {
        case ARCHIV:
        case ELEMENTDATEI:
            if (Einzelarchiv(x) == Einzelarchiv(y))
                return {};
            r1 = Teile(CsvSatz(x, dir));
            r2 = Teile(CsvSatz(y, dir));
            break;
        case DBASE:
        case SQLITE:
        case SHAPE:
            if (CDBFeldListe* l = x->GetDBFeldListe()) {
                for (CObjekt* o : {x, y}) {
                    l->ResetWerte();
                    o->SchreibeDBFelder(l, 0);
                    auto& r = o == x ? r1 : r2;
                    for (int p = 1; p <= l->GetCount(); ++p) {
                        const CDBFeldInfo* f = l->GetFeld(p);
                        r.push_back(f->iTyp == DBFELD_TEXT ? f->sWert.str()
                                    : f->iTyp == DBFELD_DOUBLE ? std::to_string(f->fWert)
                                                               : std::to_string(f->iTyp == DBFELD_BOOL ? f->bWert : f->iWert));
                        namen.push_back(f->sName.str());
                    }
                }
            }
            break;
        default: return {};
        }
        std::string u;
        for (size_t k = 0; k < r1.size() || k < r2.size(); ++k)
            if (k >= r1.size() || k >= r2.size() || r1[k] != r2[k])
                u += "    field " + std::to_string(k) + (k < namen.size() ? " " + namen[k] : "") + ": " +
                     (k < r1.size() ? r1[k] : "-") + " -> " + (k < r2.size() ? r2[k] : "-") + "\n";
        return u.empty() && r1 == r2 && GetParam().format > ELEMENTDATEI ? u : "  " + x->getName().str() + " differs\n" + u;
    }

    static std::string Klasse(CTarveloObjekt& m, const std::string& name)
    {
        CObjekt* o = m.Objektliste->find(UxString(name.c_str()));
        return o ? o->GetRuntimeClass()->m_lpszClassName : "";
    }

    ModellGlobale globale;
    fs::path dir;

    // The kinds the case takes.
    std::vector<const char*> Arten() const
    {
        std::vector<const char*> klassen;
        for (const Art& a : kArten)
            if (!a.verweigert.count(GetParam().name))
                klassen.push_back(a.klasse);
        return klassen;
    }

    // Writes a model of the kinds given, reads it into a new model and writes that again:
    // every element comes back as its kind and the second file is the first. What went wrong,
    // empty when nothing did.
    std::string Rundreise(const std::vector<const char*>& klassen)
    {
        std::vector<std::string> namen;
        auto a = Modell(klassen, namen);
        if (namen.size() != klassen.size())
            return "  not every kind could be made\n";

        const fs::path eins = Datei("eins"), zwei = Datei("zwei");
        std::string fehler;
        if (!Export(*a, eins, namen, fehler))
            return "  refused at the first write: " + fehler + "\n";
        auto b = Import(eins);
        if (!b)
            return "  the file written was not read\n";
        std::string u;
        for (size_t i = 0; i < namen.size(); ++i)
            if (Klasse(*b, namen[i]) != klassen[i])
                u += "  " + namen[i] + ": exported, then lost or read back as another kind\n";
        if (!Export(*b, zwei, namen, fehler))
            return u + "  refused at the second write: " + fehler + "\n";
        std::string d = Unterschied(Inhalt(eins), Inhalt(zwei));
        // Where the files differ: the elements whose own record differs, by the fields of the
        // record the format holds.
        if (!d.empty())
            for (const std::string& n : namen)
                d += Abweichung(a->Objektliste->find(UxString(n.c_str())), b->Objektliste->find(UxString(n.c_str())));
        return u + d;
    }
};

TEST_P(ContainerRoundTrip, EveryKindComesBackAndTheSecondWriteIsTheFirst)
{
    const std::string u = Rundreise(Arten());
    EXPECT_TRUE(u.empty()) << u;
}

class ContainerRoundTripOfDefaults : public ContainerRoundTrip {};

TEST_P(ContainerRoundTripOfDefaults, EveryKindAsMadeComesBackAndTheSecondWriteIsTheFirst)
{
    const std::string u = Rundreise(Arten());
    EXPECT_TRUE(u.empty()) << u;
}

// What a model made before leaves in the process (the file's version and writer, the number
// of pollutants, the module switches) must not reach the next model's files: each kind
// alone, then all together, written, read and written again, first in a fresh process state
// and then after a model of every kind was made in each host of the family and dropped.
class ContainerRoundTripAlone : public ContainerRoundTrip {};

TEST_P(ContainerRoundTripAlone, EveryKindAloneAndAllTogetherComesBackAfterAModelOfAnyHost)
{
    const int host = GetParam().host;
    std::string u;
    for (int vorher = 0; vorher <= 8; ++vorher) {
        const std::string nach = vorher ? " (after a model of host " + std::to_string(vorher) + ")" : "";
        if (vorher) {
            testhilfe::Host anderer(vorher);
            CTarveloObjekt::InitTabellen();
            std::vector<std::string> namen;
            std::vector<const char*> alle;
            for (const Art& a : kArten)
                alle.push_back(a.klasse);
            ModellJederArt(alle, namen, dir, false, false, vorher);
        }
        ASSERT_EQ(iCallingProgramm_g, host);
        CTarveloObjekt::InitTabellen();
        for (const char* klasse : Arten())
            if (const std::string f = Rundreise({klasse}); !f.empty())
                u += std::string(klasse) + " alone" + nach + ":\n" + f;
        if (const std::string f = Rundreise(Arten()); !f.empty())
            u += "every kind together" + nach + ":\n" + f;
    }
    EXPECT_TRUE(u.empty()) << u;
}

// A record written alone through an archive and read from it (as a model compares and copies
// its elements) comes back as it went, whichever host's model was made before.
class ContainerRecordAlone : public ContainerRoundTrip {};

TEST_P(ContainerRecordAlone, ARecordWrittenAloneReadsBackAfterAModelOfAnyHost)
{
    const int host = GetParam().host;
    std::string u;
    for (int vorher = 0; vorher <= 8; ++vorher) {
        if (vorher) {
            testhilfe::Host anderer(vorher);
            CTarveloObjekt::InitTabellen();
            CTarveloObjekt modell(nullptr, "Vorher", 0.0);
        }
        CTarveloObjekt::InitTabellen();
        for (const char* klasse : Arten()) {
            std::vector<std::string> namen;
            auto m = Modell({klasse}, namen);
            CObjekt* o = namen.empty() ? nullptr : m->Objektliste->find(UxString(namen[0].c_str()));
            if (!o)
                continue;
            const std::string satz = Einzelarchiv(o);
            CMemFile f;
            f.Write(satz.data(), static_cast<UINT>(satz.size()));
            f.SeekToBegin();
            std::unique_ptr<CObject> gelesen;
            std::string fehler;
            try {
                CArchive ar(&f, CArchive::load);
                gelesen.reset(ar.ReadOwnedObject(nullptr));
            } catch (CException& e) {
                fehler = e.GetErrorMessage().str();
            }
            auto* zurueck = dynamic_cast<CObjekt*>(gelesen.get());
            if (!zurueck || Einzelarchiv(zurueck) != satz)
                u += std::string(klasse) + " in host " + std::to_string(host) +
                     (vorher ? " after a model of host " + std::to_string(vorher) : std::string()) + ": " +
                     (zurueck ? "read back as another record" : "not read: " + fehler) + "\n";
        }
    }
    EXPECT_TRUE(u.empty()) << u;
}

TEST_P(ContainerRoundTrip, AKindTheFormatCannotHoldIsRefusedByName)
{
    int verweigert = 0;
    for (const Art& art : kArten) {
        if (!art.verweigert.count(GetParam().name))
            continue;
        SCOPED_TRACE(art.klasse);
        std::vector<std::string> namen;
        auto a = Modell({art.klasse}, namen);
        ASSERT_EQ(namen.size(), 1u);
        const fs::path p = Datei("verweigert");
        std::string fehler;
        ASSERT_FALSE(Export(*a, p, namen, fehler)) << "a file without the element would be taken for the whole model";
        ++verweigert;
        EXPECT_NE(fehler.find(namen[0]), std::string::npos) << fehler;
        EXPECT_NE(fehler.find(art.klasse), std::string::npos) << fehler;
        std::error_code ec;
        if (GetParam().format == SQLITE)
            EXPECT_TRUE(SqliteInhalt(p).empty());
        else
            EXPECT_TRUE(!fs::exists(p, ec) || (fs::is_directory(p, ec) ? fs::is_empty(p, ec) : fs::file_size(p, ec) == 0));
        fs::remove_all(p, ec);
    }
    if (verweigert == 0)
        GTEST_SKIP() << "this format holds every kind";
}

// ---- Targets ----

// A target an element holds, read and set through the element's own functions: `lies` gives
// nothing for a kind without it. A target that follows another is none of the element's own:
// a trench of the design hosts overflows where it throttles, a cistern of host 6 where it
// drains, and a cistern elsewhere drains to the outlet. (The links a model sets itself, an
// area's seepage and a treatment stage's return, are no targets a page or a file names.)
struct Zielfeld {
    const char* name;
    std::function<std::optional<std::string>(CObjekt*)> lies;
    std::function<void(CObjekt*, const UxString&)> setze;
};

template <class K>
std::function<std::optional<std::string>(CObjekt*)> Lies(UxString (K::*get)() const)
{
    return [get](CObjekt* o) -> std::optional<std::string> {
        if (auto* k = dynamic_cast<K*>(o))
            return (k->*get)().str();
        return std::nullopt;
    };
}

bool Zisterne(CObjekt* o)
{
    return dynamic_cast<CBrauchwasserSpeicher*>(o) != nullptr;
}

const Zielfeld kZielfelder[] = {
    {"Ziel",
     [](CObjekt* o) -> std::optional<std::string> {
         auto* a = dynamic_cast<CAbfluss*>(o);
         if (!a || (Zisterne(o) && iCallingProgramm_g != 6))
             return std::nullopt;
         return a->getNameZiel().str();
     },
     [](CObjekt* o, const UxString& n) {
         // The trench family's own target is its seepage target.
         if (auto* r = dynamic_cast<CRigoleBasis*>(o))
             r->setNameNachSicker(n);
         else
             dynamic_cast<CAbfluss*>(o)->setNameZiel(n);
     }},
    {"Drossel", Lies(&CRigoleBasis::getNameZielDrossel),
     [](CObjekt* o, const UxString& n) { dynamic_cast<CRigoleBasis*>(o)->setNameZielDrossel(n); }},
    {"Ueberlauf",
     [](CObjekt* o) -> std::optional<std::string> {
         if ((dynamic_cast<CRigoleBasis*>(o) && CTarveloObjekt::IsPelvarBasis()) ||
             (Zisterne(o) && iCallingProgramm_g == 6))
             return std::nullopt;
         if (auto* b = dynamic_cast<CBecken*>(o))
             return b->getNameZielQueb().str();
         if (auto* r = dynamic_cast<CRueVerzweigung*>(o))
             return r->getNameZielQueb().str();
         return std::nullopt;
     },
     [](CObjekt* o, const UxString& n) { dynamic_cast<CAbfluss*>(o)->setNameNachUeber(n); }},
    {"Klaerung", Lies(&CDurchlaufbecken::getNameZielKlaer),
     [](CObjekt* o, const UxString& n) { dynamic_cast<CDurchlaufbecken*>(o)->setNameZielKlaer(n); }},
    {"Basisabfluss", Lies(&CGebiet::getNameBasisabfluss),
     [](CObjekt* o, const UxString& n) { dynamic_cast<CGebiet*>(o)->setNameBasisabfluss(n); }},
    {"Interflow", Lies(&CGebiet::getNameInterflow),
     [](CObjekt* o, const UxString& n) { dynamic_cast<CGebiet*>(o)->setNameInterflow(n); }},
    {"Direktinterflow",
     [](CObjekt* o) -> std::optional<std::string> {
         if (auto* g = dynamic_cast<CGebiet*>(o))
             return g->NAMDINTER.str();
         return std::nullopt;
     },
     [](CObjekt* o, const UxString& n) { dynamic_cast<CGebiet*>(o)->NAMDINTER = n; }},
    {"Natur",
     [](CObjekt* o) -> std::optional<std::string> {
         if (auto* g = dynamic_cast<CGebiet*>(o))
             return g->NAMNATUR.str();
         return std::nullopt;
     },
     [](CObjekt* o, const UxString& n) { dynamic_cast<CGebiet*>(o)->NAMNATUR = n; }},
};

// One element of every kind the format takes, each of its targets naming an element of its
// own (a documentation point for each kind of target), written and read into a new model:
// every target comes back.
TEST_P(ContainerRoundTrip, EveryTargetOfEveryKindComesBack)
{
    std::vector<const char*> klassen;
    for (const Art& a : kArten)
        if (!a.verweigert.count(GetParam().name))
            klassen.push_back(a.klasse);
    const size_t elemente = klassen.size();
    klassen.insert(klassen.end(), std::size(kZielfelder), "CAbfDok");
    std::vector<std::string> namen;
    auto a = Modell(klassen, namen);
    ASSERT_EQ(namen.size(), klassen.size());
    // The documentation points are the targets, named after the target they take.
    for (size_t i = 0; i < std::size(kZielfelder); ++i) {
        UxString name = UxString("Nach ") + kZielfelder[i].name;
        a->Objektliste->find(UxString(namen[elemente + i].c_str()))->setName(name);
        namen[elemente + i] = name.str();
    }
    for (size_t i = 0; i < elemente; ++i) {
        CObjekt* o = a->Objektliste->find(UxString(namen[i].c_str()));
        for (size_t z = 0; z < std::size(kZielfelder); ++z)
            if (kZielfelder[z].lies(o))
                kZielfelder[z].setze(o, UxString(namen[elemente + z].c_str()));
    }
    a->Zuordnen();
    // What each element holds: every target as it was set, which the model keeps.
    std::vector<std::vector<std::optional<std::string>>> vorher;
    for (size_t i = 0; i < elemente; ++i) {
        CObjekt* o = a->Objektliste->find(UxString(namen[i].c_str()));
        vorher.emplace_back();
        for (size_t z = 0; z < std::size(kZielfelder); ++z) {
            vorher.back().push_back(kZielfelder[z].lies(o));
            if (vorher.back().back()) {
                EXPECT_EQ(*vorher.back().back(), namen[elemente + z]) << namen[i] << " " << kZielfelder[z].name;
            }
        }
    }

    const fs::path eins = Datei("ziele");
    std::string fehler;
    ASSERT_TRUE(Export(*a, eins, namen, fehler)) << fehler;
    auto b = Import(eins);
    ASSERT_NE(b, nullptr);
    std::string verloren;
    for (size_t i = 0; i < elemente; ++i) {
        CObjekt* o = b->Objektliste->find(UxString(namen[i].c_str()));
        for (size_t z = 0; z < std::size(kZielfelder); ++z) {
            const std::optional<std::string> jetzt = o ? kZielfelder[z].lies(o) : std::nullopt;
            if (jetzt != vorher[i][z])
                verloren += "  " + namen[i] + " " + kZielfelder[z].name + ": " + vorher[i][z].value_or("-") + " -> " +
                            jetzt.value_or("-") + "\n";
        }
    }
    EXPECT_TRUE(verloren.empty()) << verloren;
}

// A name holding a zero byte would end there wherever it goes next: the reader of every
// format refuses it, naming the record, and the model it reads into stays as it was.
TEST_P(ContainerRoundTrip, ANameWithAZeroByteIsRefusedNamingItsRecord)
{
    std::vector<std::string> namen;
    auto a = Modell({"CMulde"}, namen);
    ASSERT_EQ(namen, std::vector<std::string>{"Mulde 1"});
    const fs::path p = Datei("null");
    std::string fehler;
    ASSERT_TRUE(Export(*a, p, namen, fehler)) << fehler;
    // Every "Mulde 1" the export wrote becomes "Mul", a zero byte and "e 1": lengths and
    // offsets stay as the format has them.
    const std::string name = "Mulde 1", mitNull("Mul\0e 1", 7);
    std::string genannt;
    for (const fs::path& f : fs::is_directory(p) ? std::vector<fs::path>(fs::directory_iterator(p), {}) : std::vector<fs::path>{p}) {
        std::string b = verstellen::Lies(f);
        for (size_t i = b.find(name); i != std::string::npos; i = b.find(name, i + 1))
            b.replace(i, name.size(), mitNull);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << b;
        if (genannt.empty() && b.find('\0') != std::string::npos && (GetParam().format == CSV_ALLGEMEIN || GetParam().format == CSV_WB))
            genannt = "in Zeile " + std::to_string(std::count(b.begin(), b.begin() + static_cast<long>(b.find('\0')), '\n') + 1);
    }
    if (genannt.empty())
        genannt = GetParam().format == SQLITE ? "'Mul'" : "\"Mul\"";

    JedeAntwortUi ui;
    CTarveloObjekt ziel(nullptr, "Ziel", 0.0);
    auto inhalt = [&ziel] {
        std::vector<std::string> n;
        for (CObjekt* o : *ziel.Objektliste)
            n.push_back(o->getName().str());
        return n;
    };
    const std::vector<std::string> vorher = inhalt();
    switch (GetParam().format) {
    case ARCHIV: EXPECT_EQ(std::unique_ptr<CTarveloObjekt>(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr)), nullptr); break;
    case ELEMENTDATEI: {
        CFile f(p.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        ar.m_strFileName = p.c_str();
        EXPECT_EQ(ziel.ImportObjekt(ar), 0);
        break;
    }
    case CSV_ALLGEMEIN:
    case CSV_WB: {
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt gelesen(nullptr, in, 0.0, 0);
        EXPECT_NE(gelesen.bLeseFehler, 0);
        break;
    }
    case DBASE: EXPECT_EQ(ziel.LeseDBaseDateien(UxString(p.c_str())), 0); break;
    case SHAPE: EXPECT_EQ(ziel.LeseShapeDateien(UxString(p.c_str()), 0), 0); break;
    case SQLITE: {
        CDaoDatabase db;
        db.Open(p.c_str(), 0, 1);
        try {
            ziel.LeseDAO(&db);
            ADD_FAILURE() << "read";
        } catch (CDaoException& e) {
            ui.texte.push_back(e.m_pErrorInfo->m_strDescription.str());
        }
        break;
    }
    }
    ASSERT_FALSE(ui.Fehler().empty()) << "refused without a word";
    EXPECT_NE(ui.Fehler().front().find(genannt), std::string::npos) << ui.Fehler().front();
    EXPECT_EQ(inhalt(), vorher);
}

// ---- Names ----

// The formats that write a model and read it again, in the hosts their fields differ in.
class ContainerNames : public ContainerRoundTrip {
protected:
    // The swales of a model by name.
    static std::vector<std::string> Mulden(CTarveloObjekt& m)
    {
        std::vector<std::string> n;
        for (CObjekt* o : *m.Objektliste)
            if (std::strcmp(o->GetRuntimeClass()->m_lpszClassName, "CMulde") == 0)
                n.push_back(o->getName().str());
        return n;
    }
    static std::string Alle(const std::vector<std::string>& texte)
    {
        std::string s;
        for (const std::string& t : texte)
            s += t + "\n";
        return s;
    }
    // A model of swales of these names, each with a comment of its own.
    std::unique_ptr<CTarveloObjekt> Modell(const std::vector<std::string>& namen)
    {
        std::vector<std::string> gemacht;
        auto m = ContainerRoundTrip::Modell({"CMulde"}, gemacht);
        CObjekt* erste = m->Objektliste->find(UxString(gemacht.at(0).c_str()));
        for (size_t i = 0; i < namen.size(); ++i) {
            UxString n(namen[i].c_str());
            CObjekt* o = erste;
            if (i > 0) {
                auto* mulde = new CMulde(m.get(), n);
                mulde->setNameZiel(m->pNirvana->getName());
                o = mulde;
            }
            o->setName(n);
            o->setKommentar(UxString(("Kommentar " + std::to_string(i)).c_str()));
            if (auto* k = dynamic_cast<CKoorObjekt*>(o))
                k->setGKK(1000.0 + static_cast<double>(i), 2000.0);
        }
        m->CheckProg();
        m->Init2();
        m->InitBestand();
        return m;
    }
    // The element's place as the model gives it: 1000 + its index in `Modell`.
    static double Ort(CTarveloObjekt& m, const std::string& name)
    {
        auto* k = dynamic_cast<CKoorObjekt*>(m.Objektliste->find(UxString(name.c_str())));
        return k ? k->getGKKRechts() : -1.0;
    }
    // The water-balance layout holds no comment.
    std::string Kommentar(CTarveloObjekt& m, const std::string& name, const std::string& soll)
    {
        CObjekt* o = m.Objektliste->find(UxString(name.c_str()));
        if (o && GetParam().format == CSV_WB)
            return soll;
        return o ? o->getKommentar().str() : "<none>";
    }
};

// A file that holds a name twice is read with both elements, the later under a name of its
// own that the read's message gives beside the name in the file; each keeps its own values.
TEST_P(ContainerNames, ANameTwiceInAFileComesBackAsTwoElementsAndTheReadNamesBoth)
{
    auto a = Modell({"Doppel A", "Doppel B"});
    const fs::path p = Datei("doppelt");
    std::string fehler;
    ASSERT_TRUE(Export(*a, p, {"Doppel A", "Doppel B"}, fehler)) << fehler;
    // Every "Doppel B" the export wrote becomes "Doppel A": lengths stay as the format has them.
    for (const fs::path& f : fs::is_directory(p) ? std::vector<fs::path>(fs::directory_iterator(p), {}) : std::vector<fs::path>{p}) {
        std::string b = verstellen::Lies(f);
        for (size_t i = b.find("Doppel B"); i != std::string::npos; i = b.find("Doppel B", i + 1))
            b.replace(i, 8, "Doppel A");
        std::ofstream(f, std::ios::binary | std::ios::trunc) << b;
    }
    std::vector<std::string> texte;
    auto b = Import(p, &texte);
    ASSERT_TRUE(b);
    EXPECT_EQ(Mulden(*b), (std::vector<std::string>{"Doppel A", "Doppel A (2)"})) << Alle(texte);
    // Which keeps the name is the file's order of rows; each keeps its own values.
    EXPECT_EQ((std::set<std::string>{Kommentar(*b, "Doppel A", "Kommentar 0"), Kommentar(*b, "Doppel A (2)", "Kommentar 1")}),
              (std::set<std::string>{"Kommentar 0", "Kommentar 1"}));
    // ... and its own place, in every format that holds places (a map layer by the name in the
    // file); the host-6 database holds the balance's values alone.
    if (GetParam().format != CSV_WB && !(GetParam().format == SQLITE && GetParam().host == 6)) {
        for (const std::string& n : {std::string("Doppel A"), std::string("Doppel A (2)")})
            EXPECT_EQ(Ort(*b, n), 1000.0 + std::stod(Kommentar(*b, n, "").substr(10))) << n;
    }
    EXPECT_NE(Alle(texte).find("\x84" "Doppel A\x93 als \x84" "Doppel A (2)\x93"), std::string::npos) << Alle(texte);
}

// A name a file holds for two kinds (a swale and a trench), in either order of the model's
// lists: both elements come back, the later under a name of its own that the read's message
// gives, each with its own values and place; the read does not say the model held the name,
// as both came from the file.
TEST_P(ContainerNames, ANameOfTwoKindsInAFileComesBackAsBothElements)
{
    const char* klassen[] = {"CMulde", "CRigole"};
    const std::vector<std::string> namen = {"Doppel A", "Doppel B"};
    for (bool rigoleZuerst : {false, true}) {
        SCOPED_TRACE(rigoleZuerst ? "trench first" : "swale first");
        std::vector<std::string> gemacht;
        auto a = ContainerRoundTrip::Modell(rigoleZuerst ? std::vector<const char*>{"CRigole", "CMulde"}
                                                         : std::vector<const char*>{"CMulde", "CRigole"},
                                            gemacht);
        for (size_t i = 0; i < 2; ++i) {
            CObjekt* o = nullptr;
            for (CObjekt* x : *a->Objektliste)
                if (std::strcmp(x->GetRuntimeClass()->m_lpszClassName, klassen[i]) == 0)
                    o = x;
            ASSERT_NE(o, nullptr) << klassen[i];
            UxString n(namen[i].c_str());
            o->setName(n);
            o->setKommentar(UxString(("Kommentar " + std::to_string(i)).c_str()));
            if (auto* k = dynamic_cast<CKoorObjekt*>(o))
                k->setGKK(1000.0 + static_cast<double>(i), 2000.0);
        }
        a->Init2();
        a->InitBestand();
        const fs::path p = Datei(rigoleZuerst ? "zwei-arten-rigole" : "zwei-arten-mulde");
        std::string fehler;
        ASSERT_TRUE(Export(*a, p, namen, fehler)) << fehler;
        for (const fs::path& f : fs::is_directory(p) ? std::vector<fs::path>(fs::directory_iterator(p), {}) : std::vector<fs::path>{p}) {
            std::string b = verstellen::Lies(f);
            for (size_t i = b.find("Doppel B"); i != std::string::npos; i = b.find("Doppel B", i + 1))
                b.replace(i, 8, "Doppel A");
            std::ofstream(f, std::ios::binary | std::ios::trunc) << b;
        }
        std::vector<std::string> texte;
        auto b = Import(p, &texte);
        ASSERT_TRUE(b);
        std::map<std::string, std::string> arten;
        for (CObjekt* o : *b->Objektliste)
            for (const char* k : klassen)
                if (std::strcmp(o->GetRuntimeClass()->m_lpszClassName, k) == 0)
                    arten[o->getName().str()] = k;
        ASSERT_EQ(arten.size(), 2u) << Alle(texte);
        EXPECT_EQ(arten.count("Doppel A"), 1u) << Alle(texte);
        EXPECT_EQ(arten.count("Doppel A (2)"), 1u) << Alle(texte);
        for (const auto& [name, klasse] : arten) {
            const size_t i = std::string(klasse) == "CMulde" ? 0 : 1;
            SCOPED_TRACE(name + " " + klasse);
            EXPECT_EQ(Kommentar(*b, name, "Kommentar " + std::to_string(i)), "Kommentar " + std::to_string(i));
            if (GetParam().format != CSV_WB && !(GetParam().format == SQLITE && GetParam().host == 6)) {
                EXPECT_EQ(Ort(*b, name), 1000.0 + static_cast<double>(i));
            }
        }
        EXPECT_NE(Alle(texte).find("\x84" "Doppel A\x93 als \x84" "Doppel A (2)\x93"), std::string::npos) << Alle(texte);
        EXPECT_EQ(Alle(texte).find("im Modell"), std::string::npos) << Alle(texte);
    }
}

// A name of two kinds whose parts share a table that tells its rows apart by name alone (a
// green roof's and a cistern's output settings): each element comes back with its own part,
// whichever of the two the file wrote first or the reader reads first.
TEST_P(ContainerNames, ANameOfTwoKindsKeepsEachElementsOwnPartOfATableOfNamesAlone)
{
    if (GetParam().format != DBASE && GetParam().format != SQLITE && GetParam().format != SHAPE)
        GTEST_SKIP() << "no table of names alone";
    // The water-balance record that host 6 keeps of these kinds holds no output setting.
    if (GetParam().host == 6)
        GTEST_SKIP() << "host 6 reads no output setting of these kinds";
    const char* klassen[] = {"CGruendach", "CBrauchwasserSpeicher"};
    const std::vector<std::string> namen = {"Doppel A", "Doppel B"};
    std::vector<std::string> gemacht;
    auto a = ContainerRoundTrip::Modell({"CGruendach", "CBrauchwasserSpeicher"}, gemacht);
    for (size_t i = 0; i < 2; ++i) {
        CAbfluss* o = nullptr;
        for (CObjekt* x : *a->Objektliste)
            if (std::strcmp(x->GetRuntimeClass()->m_lpszClassName, klassen[i]) == 0)
                o = dynamic_cast<CAbfluss*>(x);
        ASSERT_NE(o, nullptr) << klassen[i];
        UxString n(namen[i].c_str());
        o->setName(n);
        o->SetAusgabe(i == 0 ? 1 : 0);
    }
    a->Init2();
    a->InitBestand();
    const fs::path p = Datei("zwei-arten-ausgabe");
    std::string fehler;
    ASSERT_TRUE(Export(*a, p, namen, fehler)) << fehler;
    for (const fs::path& f : fs::is_directory(p) ? std::vector<fs::path>(fs::directory_iterator(p), {}) : std::vector<fs::path>{p}) {
        std::string b = verstellen::Lies(f);
        for (size_t i = b.find("Doppel B"); i != std::string::npos; i = b.find("Doppel B", i + 1))
            b.replace(i, 8, "Doppel A");
        std::ofstream(f, std::ios::binary | std::ios::trunc) << b;
    }
    std::vector<std::string> texte;
    auto b = Import(p, &texte);
    ASSERT_TRUE(b);
    int gefunden = 0;
    for (CObjekt* o : *b->Objektliste)
        for (size_t i = 0; i < 2; ++i)
            if (std::strcmp(o->GetRuntimeClass()->m_lpszClassName, klassen[i]) == 0) {
                ++gefunden;
                EXPECT_EQ(dynamic_cast<CAbfluss*>(o)->GetAusgabe(), i == 0 ? 1 : 0) << klassen[i] << " " << o->getName().str();
            }
    EXPECT_EQ(gefunden, 2) << Alle(texte);
}

// A name at a table's width comes back whole; one beyond it is named by the export, and two
// that agree up to the width come back as two elements, never as one. A name with the
// format's separators comes back as it is.
TEST_P(ContainerNames, ANameTheFormatCannotHoldWholeIsNamedAndNeverJoinsAnother)
{
    const int breite = CObjekt::iFeldBreiteName;
    const std::string genau = "Mulde mit dem Namen, der die Breite fuellt" + std::string(100, '.'),
                      lang = "Zwei Mulden, deren Namen erst hinter der Breite abweichen" + std::string(100, '-');
    const std::vector<std::string> namen = {genau.substr(0, static_cast<size_t>(breite)),
                                            lang.substr(0, static_cast<size_t>(breite)) + " A",
                                            lang.substr(0, static_cast<size_t>(breite)) + " B",
                                            "Mulde; \"zitiert\", 'einfach' | , \\ Ende"};
    auto a = Modell(namen);
    ASSERT_EQ(Mulden(*a), namen);
    const fs::path p = Datei("breit");
    std::string fehler;
    std::vector<std::string> geschrieben, gelesen;
    ASSERT_TRUE(Export(*a, p, namen, fehler, &geschrieben)) << fehler;
    auto b = Import(p, &gelesen);
    ASSERT_TRUE(b);
    const std::vector<std::string> zurueck = Mulden(*b);
    EXPECT_EQ(zurueck.size(), namen.size()) << "elements joined or lost: " << Alle(gelesen);
    EXPECT_EQ(std::set<std::string>(zurueck.begin(), zurueck.end()).size(), zurueck.size());
    for (size_t i = 0; i < namen.size(); ++i) {
        SCOPED_TRACE(namen[i]);
        if (std::find(zurueck.begin(), zurueck.end(), namen[i]) != zurueck.end()) {
            EXPECT_EQ(Kommentar(*b, namen[i], "Kommentar " + std::to_string(i)), "Kommentar " + std::to_string(i));
            continue;
        }
        // Not whole: the export said so, and the element came back under its first characters.
        EXPECT_GT(namen[i].size(), static_cast<size_t>(breite)) << "a name the format holds came back otherwise";
        EXPECT_NE(Alle(geschrieben).find("\x84" + namen[i] + "\x93"), std::string::npos) << Alle(geschrieben);
        const std::string kurz = namen[i].substr(0, static_cast<size_t>(breite));
        const std::string soll = "Kommentar " + std::to_string(i);
        EXPECT_TRUE(Kommentar(*b, kurz, soll) == soll || Kommentar(*b, kurz + " (2)", soll) == soll) << Alle(gelesen);
    }
    // What the export wrote whole, it does not name.
    EXPECT_EQ(Alle(geschrieben).find(namen[0] + "\x93"), std::string::npos) << Alle(geschrieben);
}

const Fall kNamen[] = {
    {"Archive", ARCHIV, 6},         {"GeneralCsv", CSV_ALLGEMEIN, 4}, {"WaterBalanceCsv", CSV_WB, 6},
    {"DBaseHost2", DBASE, 2},       {"DBaseHost4", DBASE, 4},         {"DBaseHost6", DBASE, 6},
    {"SqliteHost2", SQLITE, 2},     {"SqliteHost4", SQLITE, 4},       {"SqliteHost6", SQLITE, 6},
    {"ShapeHost2", SHAPE, 2},       {"ShapeHost6", SHAPE, 6},
};

// The database keeps its texts as UTF-8: a name whose bytes are no UTF-8, spell a character
// in an overlong form (C0 80 for a zero) or a character the model's code page has not would
// come in as another name (the zero cut it to "Mul" at the next export). The reader refuses
// it, naming the table, the record and the field, and the model stays as it was.
class ContainerSqliteText : public ContainerRoundTrip {};

TEST_P(ContainerSqliteText, ANameThatDoesNotDecodeAsItStandsIsRefusedNamingItsTableRecordAndField)
{
    std::vector<std::string> namen;
    auto a = Modell({"CMulde"}, namen);
    ASSERT_EQ(namen, std::vector<std::string>{"Mulde 1"});
    // Each as long as "Mulde 1", so that the stored records keep their lengths.
    const struct {
        const char* was;
        std::string name;
        const char* grund;
    } faelle[] = {
        {"an overlong zero", "Mul\xC0\x80" "de", "the overlong sequence C0 80 at byte 4, behind 'Mul'"},
        {"a byte that is no UTF-8", "Mul\xFF" "e 1", "the byte FF, which is no UTF-8, at byte 4, behind 'Mul'"},
        {"a character 1252 has not", "Mul\xC5\x82" "e1", "the character U+0142, which code page 1252 has not, at byte 4"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const fs::path p = Datei("text");
        std::string fehler;
        ASSERT_TRUE(Export(*a, p, namen, fehler)) << fehler;
        std::string b = verstellen::Lies(p);
        size_t ersetzt = 0;
        for (size_t i = b.find("Mulde 1"); i != std::string::npos; i = b.find("Mulde 1", i + 1), ++ersetzt)
            b.replace(i, f.name.size(), f.name);
        ASSERT_GT(ersetzt, 0u);
        std::ofstream(p, std::ios::binary | std::ios::trunc) << b;

        JedeAntwortUi ui;
        CTarveloObjekt ziel(nullptr, "Ziel", 0.0);
        std::vector<std::string> vorher;
        for (CObjekt* o : *ziel.Objektliste)
            vorher.push_back(o->getName().str());
        std::string meldung;
        CDaoDatabase db;
        db.Open(p.c_str(), 0, 1);
        try {
            ziel.LeseDAO(&db);
        } catch (CDaoException& e) {
            meldung = e.m_pErrorInfo->m_strDescription.str();
        }
        db.Close();
        EXPECT_NE(meldung.find("of table '"), std::string::npos) << meldung;
        EXPECT_NE(meldung.find("The field '"), std::string::npos) << meldung;
        EXPECT_NE(meldung.find(f.grund), std::string::npos) << meldung;
        std::vector<std::string> jetzt;
        for (CObjekt* o : *ziel.Objektliste)
            jetzt.push_back(o->getName().str());
        EXPECT_EQ(jetzt, vorher);
        fs::remove(p);
    }
}

// ---- The same model saved again ----

// What the program may do with a model between two saves that changes nothing of it: each is
// done once between saving it and saving it again. The model's facilities are designed before
// the first save, as a design pass leaves them; a further pass finds them designed.
struct Zwischendurch {
    const char* was;
    std::function<void(CTarveloObjekt&, const fs::path&)> tun;
};

// A file the reader refuses: the archive of `m` cut in half.
fs::path HalbesArchiv(CTarveloObjekt& m, const fs::path& dir)
{
    const fs::path p = dir / "ganz.qxd", halb = dir / "halb.qxd";
    m.SpeichereDatei(UxString(p.c_str()));
    const std::string b = verstellen::Lies(p);
    std::ofstream(halb, std::ios::binary) << b.substr(0, b.size() / 2);
    return halb;
}

// A CSV file whose second record breaks off after its keyword.
fs::path KaputteCsv(const fs::path& dir, const char* kopf)
{
    const fs::path p = dir / "kaputt.csv";
    std::ofstream(p, std::ios::binary) << kopf << "\r\nMULDE;\"Mulde X\";Auslass;x\r\n";
    return p;
}

const Zwischendurch kZwischendurch[] = {
    {"a model archive refused",
     [](CTarveloObjekt& m, const fs::path& dir) {
         EXPECT_EQ(std::unique_ptr<CTarveloObjekt>(CTarveloObjekt::LeseDatei(UxString(HalbesArchiv(m, dir).c_str()), nullptr)),
                   nullptr);
     }},
    {"an element file refused",
     [](CTarveloObjekt& m, const fs::path& dir) {
         const fs::path p = dir / "e.qxe";
         {
             std::vector<CObjekt*> alle;
             for (CObjekt* o : *m.AbflussListe)
                 alle.push_back(o);
             CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
             CArchive ar(&f, CArchive::store);
             m.ExportObjekt(ar, alle);
             ar.Close();
         }
         const std::string b = verstellen::Lies(p);
         std::ofstream(p, std::ios::binary | std::ios::trunc) << b.substr(0, b.size() / 2);
         CFile f(p.c_str(), CFile::modeRead);
         CArchive ar(&f, CArchive::load);
         ar.m_strFileName = p.c_str();
         EXPECT_EQ(m.ImportObjekt(ar), 0);
     }},
    {"a water-balance CSV file refused",
     [](CTarveloObjekt&, const fs::path& dir) {
         UxCSVInput in(KaputteCsv(dir, "Kalvena;SYSTEM;3.761").c_str(), 0, 0, 0, ';', 0);
         CTarveloObjekt gelesen(nullptr, in, 0.0, 0);
         EXPECT_NE(gelesen.bLeseFehler, 0);
     }},
    {"an element CSV file refused",
     [](CTarveloObjekt& m, const fs::path& dir) {
         UxCSVInput in(KaputteCsv(dir, "Kalve;SYSTEM;3.761").c_str(), 0, 0, 0, ';', 0);
         CTarveloObjekt neu;
         neu.LeseObjekt(in, m.fVersion);
         EXPECT_NE(neu.bLeseFehler, 0);
     }},
    {"a dBase folder refused",
     [](CTarveloObjekt& m, const fs::path& dir) {
         fs::create_directories(dir / "dbase");
         std::ofstream(dir / "dbase" / "MULDE.dbf", std::ios::binary) << "keine Tabelle";
         EXPECT_EQ(m.LeseDBaseDateien(UxString((dir / "dbase").c_str())), 0);
     }},
    {"a shapefile folder refused",
     [](CTarveloObjekt& m, const fs::path& dir) {
         // A folder the program wrote, each table cut in half.
         const fs::path ordner = dir / "shape";
         std::vector<std::string> namen;
         ModellJederArt({"CMulde"}, namen, dir, false, false, 6)->SchreibeShapeDateien(UxString(ordner.c_str()));
         for (const auto& e : fs::directory_iterator(ordner))
             if (e.path().extension() == ".dbf") {
                 const std::string b = verstellen::Lies(e.path());
                 std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << b.substr(0, b.size() / 2);
             }
         EXPECT_EQ(m.LeseShapeDateien(UxString(ordner.c_str()), 0), 0);
     }},
    {"a database refused",
     [](CTarveloObjekt& m, const fs::path& dir) {
         const fs::path p = dir / "kaputt.sqlite";
         std::ofstream(p, std::ios::binary) << "keine Datenbank";
         try {
             CDaoDatabase db;
             db.Open(p.c_str(), 0, 1);
             EXPECT_NE(m.LeseDAO(&db), 1);
         } catch (CDaoException&) {
         }
     }},
    {"the water balance", [](CTarveloObjekt& m, const fs::path&) { m.BerechnenWB(); }},
    {"a design pass", [](CTarveloObjekt& m, const fs::path&) { m.Vordimensionierung(nullptr, 0, 0); }},
    {"the quantity take-off", [](CTarveloObjekt& m, const fs::path&) { m.BerechneMassenErmittlung(1); }},
    {"another model made and gone", [](CTarveloObjekt&, const fs::path&) { CTarveloObjekt anderes(nullptr, "Anderes", 0.0); }},
    {"a model of a pollutant host read",
     [](CTarveloObjekt&, const fs::path& dir) {
         const fs::path p = dir / "host4.qxd";
         {
             testhilfe::Host anderer(4);
             CTarveloObjekt::InitTabellen();
             std::vector<std::string> namen;
             ModellJederArt({"CMulde", "CRigole", "CGruendach"}, namen, dir, false, false, 4)->SpeichereDatei(UxString(p.c_str()));
         }
         CTarveloObjekt::InitTabellen();
         EXPECT_NE(std::unique_ptr<CTarveloObjekt>(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr)), nullptr);
     }},
};

TEST(ContainerSavedAgain, TheSameModelSavesToTheSameBytesWhateverCameBetween)
{
    ModellGlobale globale;
    testhilfe::TempDir tmp;
    platform::SetDecimalChar('.');
    testhilfe::Host host(6);
    CTarveloObjekt::InitTabellen();
    std::vector<const char*> alle;
    for (const Art& a : kArten)
        alle.push_back(a.klasse);
    for (const Zwischendurch& z : kZwischendurch) {
        SCOPED_TRACE(z.was);
        JedeAntwortUi ui;
        std::vector<std::string> namen;
        auto m = ModellJederArt(alle, namen, tmp.path, false, false, 6);
        m->Vordimensionierung(nullptr, 0, 0);
        const fs::path eins = tmp.path / "eins.qxd", zwei = tmp.path / "zwei.qxd";
        ASSERT_EQ(m->SpeichereDatei(UxString(eins.c_str())), 1);
        z.tun(*m, tmp.path);
        ASSERT_EQ(m->SpeichereDatei(UxString(zwei.c_str())), 1);
        const std::string a = verstellen::Lies(eins), b = verstellen::Lies(zwei);
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        EXPECT_TRUE(a == b) << "the second save differs at byte " << i << " of " << a.size() << " (" << b.size() << ")";
    }
}

// An archive a record of which is read wrong (a text where the writer put numbers, a count
// no record has) is refused; what was read of it goes with it, and nothing it set reaches the
// archives read after it, whether its model is still there or gone. The model of every kind
// of a pollutant host, each span of its bytes overwritten in turn.
TEST(ContainerArchiveRefused, WhatARefusedArchiveReadLeavesDoesNotReachTheNextRead)
{
    ModellGlobale globale;
    testhilfe::TempDir tmp;
    platform::SetDecimalChar('.');
    testhilfe::Host host(4);
    CTarveloObjekt::InitTabellen();
    std::vector<const char*> alle;
    for (const Art& a : kArten)
        alle.push_back(a.klasse);
    JedeAntwortUi ui;
    std::vector<std::string> namen;
    const fs::path gut = tmp.path / "gut.qxd", wieder = tmp.path / "wieder.qxd", kaputt = tmp.path / "kaputt.qxd";
    ASSERT_EQ(ModellJederArt(alle, namen, tmp.path, false, false, 4)->SpeichereDatei(UxString(gut.c_str())), 1);
    auto Rundreise = [&]() {
        std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(gut.c_str()), nullptr));
        if (!m || m->bLeseFehler || m->SpeichereDatei(UxString(wieder.c_str())) != 1)
            return std::string("(not read back)");
        return verstellen::Lies(wieder);
    };
    const std::string bytes = verstellen::Lies(gut), erwartet = Rundreise();
    ASSERT_NE(erwartet, "(not read back)");
    int verweigert = 0;
    std::unique_ptr<CTarveloObjekt> liegenGeblieben;
    for (size_t stelle = 64; stelle + 8 < bytes.size(); stelle += 401) {
        for (const char fuell : {'\0', '\xff', '\x7f'}) {
            std::string b = bytes;
            std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(stelle), 8, fuell);
            std::ofstream(kaputt, std::ios::binary | std::ios::trunc) << b;
            std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(kaputt.c_str()), nullptr));
            if (!m || m->bLeseFehler)
                ++verweigert;
            // A model read wrong stays open while the next file is read, as in the program.
            if (m && m->bLeseFehler)
                liegenGeblieben = std::move(m);
        }
        if (stelle % 4010 == 64) {
            EXPECT_EQ(Rundreise(), erwartet) << "after the files overwritten at byte " << stelle;
        }
    }
    EXPECT_GT(verweigert, 0);
    liegenGeblieben.reset();
    EXPECT_EQ(Rundreise(), erwartet) << "after every file overwritten";
}

INSTANTIATE_TEST_SUITE_P(Formats, ContainerNames, ::testing::ValuesIn(kNamen),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Formats, ContainerSqliteText,
                         ::testing::Values(Fall{"SqliteHost2", SQLITE, 2}, Fall{"SqliteHost4", SQLITE, 4},
                                           Fall{"SqliteHost6", SQLITE, 6}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Formats, ContainerRoundTrip, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Formats, ContainerRoundTripOfDefaults, ::testing::ValuesIn(kVorgaben),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Hosts, ContainerRoundTripAlone, ::testing::ValuesIn(kAllein),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
// The record alone: the archive cases, one per host.
INSTANTIATE_TEST_SUITE_P(Hosts, ContainerRecordAlone, ::testing::ValuesIn(std::begin(kAllein), std::begin(kAllein) + 8),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// ---- A model read by any path is set up as one opened from its archive ----

// Every reader in the hosts of the family: the model it reads, saved and opened from its
// archive, is what the model read must already be: the same elements with the same curves,
// parts, parameter sets and links, the same answer of the data check, and the same figures
// of a day's run (the water balance and the design pass in host 6).
std::vector<Fall> LesefaelleJedesHosts()
{
    // The names stay where they are while the suite runs.
    static std::deque<std::string> namen;
    std::vector<Fall> f;
    auto Neu = [&](const std::string& name, Format format, int host, Weg weg) {
        namen.push_back(name + "Host" + std::to_string(host));
        f.push_back({nullptr, format, host, true, weg});
    };
    for (int h : {2, 4, 6, 8}) {
        Neu("Archive", ARCHIV, h, Weg::Format);
        Neu("ElementFile", ELEMENTDATEI, h, Weg::Format);
        // Host 6 writes and reads the water-balance layout, the others the general one.
        Neu(h == 6 ? "WaterBalanceCsv" : "GeneralCsv", h == 6 ? CSV_WB : CSV_ALLGEMEIN, h, Weg::Format);
        Neu("DBase", DBASE, h, Weg::Format);
        Neu("Sqlite", SQLITE, h, Weg::Format);
        Neu("Shape", SHAPE, h, Weg::Format);
        Neu("Zuzer", ARCHIV, h, Weg::Zuzer);
        Neu("Nasim", ARCHIV, h, Weg::Nasim);
        Neu("FixedFormat", ARCHIV, h, Weg::FestFormat);
        Neu("ElementCsv", CSV_ALLGEMEIN, h, Weg::ElementCsv);
    }
    for (size_t i = 0; i < f.size(); ++i)
        f[i].name = namen[i].c_str();
    return f;
}

// The outside program's system file with a record of each kind of element it names.
std::string ZuzerJederArt(const fs::path& regen)
{
    const std::string v6 = ";7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;50;300;0.7;";
    return "ITWH ZUZER 6.2;Jede Art\r\nVERSION;ZUZER;6.2.1\r\n"
           "RS;" + regen.string() + "\r\n"
           "VERDUNSTUNG;V1;600\r\n"
           "ABFUN;Dach;0.9;0.1;0.5;0.3\r\n"
           "ABFDU;Wiese;10;5;0.5;0.001;0\r\n"
           "BECKEN;B1\r\nSICKERBECKEN;SB1\r\nVERDUNSTBECKEN;VB1\r\nVERDUNSTSICKERBECKEN;VSB1\r\n"
           "BRAUCHWASSER;Z1\r\nTEICH;T1\r\nMULDE;M1\r\nBODENSPEICHER;BS1\r\nRIGOLE;R1\r\nSORVAN;S1\r\n"
           "RHB;RH1\r\nBODENFILTER;BF1\r\nGRUNDWASSER;GW1\r\nDEZRWBGEB;DG1\r\n"
           "FLAECHE;;A1;erste;Dach;B1;0.5;1;0;1;2.0;5.0;3.0;4.0;6\r\n"
           "FLAECHE;;A2;zweite;Wiese;M1;0.2;2;0;1;2.0;5.0;3.0;4.0;6\r\n"
           "GEBIET;G1;Auslass;ABCD;7;1;2;0;0\r\n"
           "ABFDOK;P1;Auslass\r\n"
           "TRS;L1;Auslass;4;250;1;150;2;0;9.;8.;1;2;3;4;1;0\r\n"
           "RTS;L2;Auslass;4;250;1;150;2;0;9.;8.;1;2;3;4;1;1;3;5\r\n"
           "VERBINDUNG;L3;Auslass;4;250;1;150;2;0;9.;8.;1;2;3;4;1;0\r\n"
           "FBH;F1;Auslass;[Fliessgewaesser]" + v6 + "0;2.5;6;0.6;0;0;0;0;0;1;0;1;0;0;0;0\r\n"
           "FBN;F2;Auslass;[Fliessgewaesser]" + v6 + "0;2.5;6;0.6;0;0;0;0;0;1;0;1;0;0;0;0\r\n"
           "SKOE;F3;Auslass;[Fliessgewaesser]" + v6 + "0;2.5;6;0.6;0;0;0;0;0;1;0;1;0;0;0;0\r\n"
           "DBH;D1;Auslass;[Fliessgewaesser]" + v6 + "3;2.5;6;0.6;1.5;0.7;9;4;0;1;0;1;0;1;0;0\r\n"
           "DBN;D2;Auslass;[Fliessgewaesser]" + v6 + "3;2.5;6;0.6;1.5;0.7;9;4;0;1;0;1;0;1;0;0\r\n"
           "SKUE;D3;Auslass;[Fliessgewaesser]" + v6 + "3;2.5;6;0.6;1.5;0.7;9;4;0;1;0;1;0;1;0;0\r\n"
           "RUE;U1;Auslass;[Fliessgewaesser];1;2;3;4;5;t;1;2;3;4;5;t;3;4;0;0;0.6;25;0;0;1;"
           "1;2;3;4;5;6;0;0;0;0;0;1;0;0;0\r\n"
           "VERZWEIGUNG;T2;Auslass;[Fliessgewaesser];0;0;3;4;1\r\n";
}

// An element's figures of a run, and of the water balance.
std::string Zahlen(CAbfluss& a)
{
    char b[400];
    std::snprintf(b, sizeof b, "in %.10g out %.10g over %.10g seep %.10g evap %.10g end %.10g balance %.10g",
                  a.getSumZulauf(), a.getSumAblauf(), a.getSumUeberlauf(), a.getSumSicker(),
                  a.getSumVerdunstung(), a.getEndVolumen(), a.getQzuWB());
    return b;
}

class ContainerReadLikeLoaded : public ContainerRoundTrip {
protected:
    // The fields of the general CSV record in which two objects differ.
    std::string Felder(CObjekt* x, CObjekt* y)
    {
        const std::vector<std::string> a = Teile(CsvSatz(x, dir)), b = Teile(CsvSatz(y, dir));
        std::string u;
        for (size_t k = 0; k < a.size() || k < b.size(); ++k)
            if (k >= a.size() || k >= b.size() || a[k] != b[k])
                u += "      field " + std::to_string(k) + ": " + (k < a.size() ? a[k] : "-") + " -> " +
                     (k < b.size() ? b[k] : "-") + "\n";
        return u.empty() ? "      (in fields its CSV record does not hold)\n" : u;
    }

    // The kinds of the format, those it refuses left out as its export names them; the model
    // is written to `p` (the case's own test file for a reader that only reads).
    void Schreibe(const fs::path& p, std::vector<std::string>& namen)
    {
        std::vector<const char*> klassen;
        // The element CSV file holds the records of the general layout.
        for (const Art& a : kArten)
            if (GetParam().weg != Weg::ElementCsv || !a.verweigert.count("GeneralCsv"))
                klassen.push_back(a.klasse);
            else
                verweigert.push_back(a.klasse);
        if (GetParam().weg == Weg::ElementCsv) {
            auto m = Modell(klassen, namen);
            // The tree's export: a head line, then the records of the elements chosen.
            UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
            out << "Kalvena" << "SYSTEM" << m->fVersion << static_cast<int>(namen.size());
            out.nextline();
            for (const std::string& n : namen) {
                CObjekt* o = m->Objektliste->find(UxString(n.c_str()));
                o->SetAusgabeKopf(1);
                o->SchreibeObjekt(out, 0);
            }
            return;
        }
        for (;;) {
            namen.clear();
            auto m = Modell(klassen, namen);
            std::string fehler;
            if (Export(*m, p, namen, fehler)) {
                // What the model read is measured by is its archive.
                archivFehler = ArchivFehler(*m);
                break;
            }
            auto weg = std::find_if(klassen.begin(), klassen.end(), [&](const char* k) {
                return fehler.find(std::string(" ") + k) != std::string::npos ||
                       fehler.find(std::string("(") + k) != std::string::npos;
            });
            ASSERT_NE(weg, klassen.end()) << "refused, but naming no kind: " << fehler;
            verweigert.push_back(*weg);
            klassen.erase(weg);
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    }

    std::unique_ptr<CTarveloObjekt> Lese(const fs::path& p)
    {
        JedeAntwortUi ui;
        const Weg weg = GetParam().weg;
        if (weg == Weg::Format)
            return Import(p);
        if (weg == Weg::ElementCsv) {
            auto ziel = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            CTarveloObjekt neu;
            neu.fVersion = ziel->fVersion;
            UxCSVInput in(p.c_str(), 0, 1, 0, 0, 0);
            neu.LeseObjekt(in, ziel->fVersion);
            std::vector<CObjekt*> gelesen(neu.Objektliste->begin(), neu.Objektliste->end());
            anfuegen::Anfuegen(*ziel, neu, anfuegen::Format::Csv, gelesen);
            return ziel;
        }
        if (weg == Weg::FestFormat) {
            for (const char* d : {"param.dat", "daten.dat"})
                fs::copy_file(fs::path(KALVENA_FIXTURES) / "legacy" / d, dir / d, fs::copy_options::overwrite_existing);
            UxFortranInput in((dir / "param.dat").c_str());
            return std::make_unique<CTarveloObjekt>(nullptr, in, 0.0);
        }
        const bool zuzer = weg == Weg::Zuzer;
        const fs::path datei = zuzer ? p : fs::path(KALVENA_FIXTURES) / "nasim" / "system.txt";
        if (zuzer)
            std::ofstream(p, std::ios::binary) << ZuzerJederArt(dir / "RABCD_71.dat");
        const auto art = zuzer ? CTarveloObjekt::LeserZuzer : CTarveloObjekt::LeserNasim;
        const CTarveloObjekt::LeseFunktion vorher =
            CTarveloObjekt::SetzeLeser(art, [](CTarveloObjekt& m, UxCSVInput& in, double) {
                return m.iEingabeArt == 1 ? m.LeseZuzerDatei(in) : m.LeseNasimDatei(in);
            });
        UxCSVInput in(datei.c_str(), 0, 0, 0, ';', '.');
        auto m = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, zuzer ? 1 : 2);
        CTarveloObjekt::SetzeLeser(art, vorher);
        return m;
    }

    // A day of rain on every gauge, the 2nd of January 1971, in five-minute steps.
    void Regentag(CTarveloObjekt& m)
    {
        ASSERT_NE(m.pAllgemein, nullptr);
        m.pAllgemein->setSimDatBeginn(UxDate(2, 1, 1971));
        m.pAllgemein->setSimDatEnde(UxDate(2, 1, 1971));
        m.pAllgemein->iZeitschritt = 5;
        // Each gauge takes the file as a gauge read with it would.
        for (CObjekt* o : *m.RegenMDListe)
            if (auto* r = dynamic_cast<CRegenMD*>(o)) {
                r->cDateiname = UxFilename((dir / "RABCD_71.dat").c_str());
                r->Init2();
            }
        // A model read without places is laid out after its derived values, which its lines'
        // end points are: they follow the layout as in a model opened with its places.
        m.BerechneVolumenEtc();
    }

    // What a model answers: its check's messages, then its run's (host 6: the water balance
    // and the design pass), then each element's figures and record after it.
    std::map<std::string, std::string> Antworten(CTarveloObjekt& m)
    {
        std::map<std::string, std::string> a;
        JedeAntwortUi ui;
        a["(check)"] = std::to_string(m.CheckData(0, 0));
        for (const std::string& t : ui.texte)
            a["(check)"] += "\n" + t;
        ui.texte.clear();
        try {
            if (GetParam().host == 6) {
                m.BerechnenWB();
                m.Vordimensionierung(nullptr, 0, 0);
            } else {
                m.InitSimulation();
                for (int t = 0; t < m.iAnzTage; ++t)
                    m.Sim();
                m.SimEnde();
            }
        } catch (CFehler& f) {
            ui.texte.push_back("thrown: " + f.getText().str());
        }
        for (const std::string& t : ui.texte)
            a["(run)"] += "\n" + t;
        for (CObjekt* o : *m.Objektliste)
            if (auto* e = dynamic_cast<CAbfluss*>(o))
                a[o->getName().str() + " figures"] = Zahlen(*e);
        return a;
    }

    // Why the model's archive does not read back; empty when it does.
    std::string ArchivFehler(CTarveloObjekt& m)
    {
        const std::string pfad = (dir / "probe.qxd").string();
        JedeAntwortUi ui;
        if (m.SpeichereDatei(UxString(pfad.c_str())) != 1)
            return "not written";
        std::unique_ptr<CTarveloObjekt> b(CTarveloObjekt::LeseDatei(UxString(pfad.c_str()), nullptr));
        if (b && !b->bLeseFehler)
            return {};
        std::string t;
        for (const std::string& z : ui.texte)
            t += "\n  " + z;
        return t.empty() ? std::string("refused") : t;
    }

    std::vector<const char*> verweigert;
    std::string archivFehler;
};

TEST_P(ContainerReadLikeLoaded, EveryElementIsWhatTheModelOpenedFromItsArchiveHasAndRunsAsIt)
{
    fs::copy_file(fs::path(KALVENA_FIXTURES) / "rain" / "RABCD_71.dat", dir / "RABCD_71.dat");
    const fs::path datei = Datei("datei");
    std::vector<std::string> namen;
    if (GetParam().weg == Weg::Format || GetParam().weg == Weg::ElementCsv)
        Schreibe(datei, namen);
    if (!verweigert.empty()) {
        std::string v;
        for (const char* k : verweigert)
            v += std::string(" ") + k;
        std::cout << "[ refused  ] " << GetParam().name << ":" << v << "\n";
    }
    // The archive is what the model read is measured by.
    if (!archivFehler.empty())
        GTEST_SKIP() << "the model's archive does not read back in this host: " << archivFehler;
    auto gelesen = Lese(datei);
    ASSERT_NE(gelesen, nullptr);
    Regentag(*gelesen);
    const std::string archiv = (dir / "gelesen.qxd").string();
    {
        JedeAntwortUi ui;
        ASSERT_EQ(gelesen->SpeichereDatei(UxString(archiv.c_str())), 1);
    }
    std::unique_ptr<CTarveloObjekt> geladen;
    {
        JedeAntwortUi ui;
        geladen.reset(CTarveloObjekt::LeseDatei(UxString(archiv.c_str()), nullptr));
        if (!geladen || geladen->bLeseFehler)
            GTEST_SKIP() << "the model's archive does not read back in this host: "
                         << (ui.texte.empty() ? std::string() : ui.texte.back());
    }

    // The kind of each object of either model by name, for the message.
    std::map<std::string, std::string> art;
    for (CTarveloObjekt* m : {gelesen.get(), geladen.get()})
        for (CObjekt* o : *m->Objektliste)
            art.try_emplace(o->getName().str(), o->GetRuntimeClass()->m_lpszClassName);
    std::map<std::string, std::string> vorher = Saetze(*gelesen), nachher = Saetze(*geladen);
    std::string u;
    for (const auto& [name, satz] : nachher) {
        auto it = vorher.find(name);
        if (it == vorher.end())
            u += "  " + art[name] + " " + name + ": made only by the archive\n";
        else if (it->second != satz)
            u += "  " + art[name] + " " + name + ": its record differs from the archive's\n" +
                 Felder(gelesen->Objektliste->find(UxString(name.c_str())),
                        geladen->Objektliste->find(UxString(name.c_str())));
    }
    for (const auto& [name, satz] : vorher)
        if (!nachher.count(name))
            u += "  " + art[name] + " " + name + ": gone from the archive's model\n";
    const auto a = Antworten(*gelesen), b = Antworten(*geladen);
    for (const auto& [was, antwort] : b) {
        auto it = a.find(was);
        const size_t figures = was.rfind(" figures");
        const std::string name = figures == std::string::npos ? std::string() : was.substr(0, figures);
        if (it == a.end() || it->second != antwort)
            u += "  " + (art.count(name) ? art[name] + " " : std::string()) + was + ": read " +
                 (it == a.end() ? std::string("-") : it->second) + "\n      archive " + antwort + "\n";
    }
    EXPECT_TRUE(u.empty()) << u;
}

INSTANTIATE_TEST_SUITE_P(Readers, ContainerReadLikeLoaded, ::testing::ValuesIn(LesefaelleJedesHosts()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace
