// A model holding one element of every kind the program can create, each set to values
// other than its defaults, goes out through each exchange format, is read into a new model
// and goes out again: the second file is the first byte for byte, and every element comes
// back as the kind it went out as. A kind a format cannot hold is refused at export with a
// message that names it, before the format holds anything of the model.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Lies(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

enum Format { ARCHIV, ELEMENTDATEI, CSV_ALLGEMEIN, CSV_WB, DBASE, SQLITE };

struct Fall {
    const char* name;
    Format format;
    int host;
    bool vorgaben = false; // every element at the values it is made with
};

const Fall kFaelle[] = {
    {"Archive", ARCHIV, 6},          {"ElementFile", ELEMENTDATEI, 6}, {"GeneralCsv", CSV_ALLGEMEIN, 4},
    {"WaterBalanceCsv", CSV_WB, 6},  {"DBaseHost2", DBASE, 2},         {"DBaseHost4", DBASE, 4},         {"DBaseHost6", DBASE, 6},
    {"SqliteHost2", SQLITE, 2},       {"SqliteHost4", SQLITE, 4},       {"SqliteHost6", SQLITE, 6},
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
const std::set<std::string> kAllgemein = {"GeneralCsv"}, kWB = {"WaterBalanceCsv", "SqliteHost6"},
                            kCsv = kAllgemein + kWB;
// The tables hold the kinds of the lists they are written from, each list of one class (the
// tanks' tables two); the hosts without pollutants have no tables of the sewer network and
// treatment kinds.
const std::set<std::string> kTabellen = {"DBaseHost2", "DBaseHost4", "DBaseHost6", "SqliteHost2", "SqliteHost4"},
                            kOhneStoffe = {"DBaseHost2", "DBaseHost6", "SqliteHost2"};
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

// ---- Values other than the defaults ----

// The fields of a record line, separators inside quotes kept.
std::vector<std::string> Teile(const std::string& zeile)
{
    std::vector<std::string> t(1);
    bool zitat = false;
    for (char c : zeile) {
        if (c == '"')
            zitat = !zitat;
        if (c == ';' && !zitat)
            t.emplace_back();
        else
            t.back() += c;
    }
    return t;
}

std::string Zusammen(const std::vector<std::string>& t)
{
    std::string z;
    for (size_t i = 0; i < t.size(); ++i)
        z += (i ? ";" : "") + t[i];
    return z;
}

// Another number of the same form: as many decimals, a whole number stays whole.
bool Anders(const std::string& text, std::string& neu)
{
    if (text.empty() || text.find_first_of("eE") != std::string::npos)
        return false;
    char* ende = nullptr;
    const double v = std::strtod(text.c_str(), &ende);
    if (*ende != '\0' || !std::isfinite(v) || v <= -9999.0)
        return false;
    const size_t punkt = text.find('.');
    const int stellen = punkt == std::string::npos ? 0 : static_cast<int>(text.size() - punkt - 1);
    // A switch is turned, any other number grows by a quarter.
    double w = v == 0.0 ? 1.0 : stellen == 0 && v == 1.0 ? 0.0 : v + std::fabs(v) * 0.25;
    const double schritt = std::pow(10.0, -stellen);
    w = std::round(w / schritt) * schritt;
    if (w == v)
        w = v + (stellen ? schritt : 1.0);
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", stellen, w);
    neu = b;
    return neu != text;
}

class Verstellen {
public:
    Verstellen(CObjekt* o, const fs::path& dir, double version) : o_(o), datei_(dir / "verstellen.csv"), version_(version) {}

    // The numbers of the element's CSV record: those the element reads and writes back as
    // read are taken, found in groups (a group that does not come back whole is halved).
    void Csv()
    {
        zeilen_ = Satz();
        if (zeilen_.empty())
            return;
        // Records of some base kinds start with the name, not with a keyword.
        mitWort_ = Teile(zeilen_[0])[0] != o_->getName().str();
        std::vector<std::pair<size_t, size_t>> felder;
        for (size_t z = 0; z < zeilen_.size(); ++z) {
            const std::vector<std::string> teile = Teile(zeilen_[z]);
            for (size_t i = z == 0 ? (mitWort_ ? 2 : 1) : 0; i < teile.size(); ++i) {
                std::string neu;
                if (Anders(teile[i], neu))
                    felder.push_back({z, i});
            }
        }
        Versuche(felder);
        Lese(zeilen_);
        ASSERT_EQ(Satz(), zeilen_) << o_->getName().str() << ": the record reads back as another";
    }

    // The numbers of the element's database record, found in the same way.
    void Datenbank()
    {
        CDBFeldListe* l = o_->GetDBFeldListe();
        if (!l)
            return;
        stand_ = Werte(l);
        std::vector<int> felder;
        for (int p = 1; p <= l->GetCount(); ++p) {
            const CDBFeldInfo* f = l->GetFeld(p);
            std::string neu;
            if (!f->isUntertabelle() && (f->iTyp == DBFELD_DOUBLE || f->iTyp == DBFELD_INT) &&
                Anders(stand_[static_cast<size_t>(p - 1)], neu))
                felder.push_back(p);
        }
        Versuche(l, felder);
        // A value that follows from others may come back rounded to the table's decimals;
        // the files compared show whether that matters.
        Setze(l, stand_);
    }

private:
    void Versuche(CDBFeldListe* l, const std::vector<int>& felder)
    {
        if (felder.empty())
            return;
        std::vector<std::string> versuch = stand_;
        for (int p : felder) {
            std::string& w = versuch[static_cast<size_t>(p - 1)];
            std::string neu;
            Anders(w, neu);
            w = neu;
        }
        if (Setze(l, versuch) && Werte(l) == versuch) {
            stand_ = versuch;
            return;
        }
        if (felder.size() == 1)
            return;
        const auto mitte = felder.begin() + static_cast<std::ptrdiff_t>(felder.size() / 2);
        Versuche(l, {felder.begin(), mitte});
        Versuche(l, {mitte, felder.end()});
    }
    // Reads the values into the element; false when it refuses them.
    bool Setze(CDBFeldListe* l, const std::vector<std::string>& werte)
    {
        l->ResetWerte();
        o_->SchreibeDBFelder(l, 0);
        for (int p = 1; p <= l->GetCount(); ++p)
            Setze(*l->GetFeld(p), werte[static_cast<size_t>(p - 1)]);
        const int fehler = CObjekt::iAnzahlLeseFehler;
        JedeAntwortUi ui;
        try {
            o_->LeseDBFelder(l, 0);
            Vervollstaendigen();
        } catch (...) {
            return false;
        }
        return CObjekt::iAnzahlLeseFehler == fehler && ui.texte.empty();
    }
    // As a model completes what it read: values that follow from others follow, owned
    // parts take their owner's name.
    void Vervollstaendigen()
    {
        o_->Init2();
        o_->KennlinienAufbauen();
    }
    static std::string Text(const CDBFeldInfo& f)
    {
        char b[64];
        switch (f.iTyp) {
        case DBFELD_INT: return std::to_string(f.iWert);
        case DBFELD_DOUBLE: std::snprintf(b, sizeof b, "%.*f", std::clamp(f.iNachkomma, 0, 10), f.fWert); return b;
        case DBFELD_BOOL: return f.bWert ? "1" : "0";
        case DBFELD_TEXT: return f.sWert.str();
        default: return {};
        }
    }
    static void Setze(CDBFeldInfo& f, const std::string& w)
    {
        if (f.iTyp == DBFELD_INT)
            f.iWert = std::atoi(w.c_str());
        else if (f.iTyp == DBFELD_DOUBLE)
            f.fWert = std::atof(w.c_str());
        else if (f.iTyp == DBFELD_BOOL)
            f.bWert = w == "1";
        else if (f.iTyp == DBFELD_TEXT)
            f.sWert = UxString(w.c_str());
    }
    // The values the element gives its record (with `schreiben` false: what the list holds).
    std::vector<std::string> Werte(CDBFeldListe* l, bool schreiben = true)
    {
        if (schreiben) {
            l->ResetWerte();
            o_->SchreibeDBFelder(l, 0);
        }
        std::vector<std::string> w;
        for (int p = 1; p <= l->GetCount(); ++p)
            w.push_back(Text(*l->GetFeld(p)));
        return w;
    }
    void Versuche(const std::vector<std::pair<size_t, size_t>>& felder)
    {
        if (felder.empty())
            return;
        std::vector<std::string> versuch = zeilen_;
        for (const auto& [z, i] : felder) {
            std::vector<std::string> t = Teile(versuch[z]);
            std::string neu;
            Anders(t[i], neu);
            t[i] = neu;
            versuch[z] = Zusammen(t);
        }
        if (Lese(versuch) && Satz() == versuch) {
            zeilen_ = versuch;
            return;
        }
        if (felder.size() == 1)
            return;
        const auto mitte = felder.begin() + static_cast<std::ptrdiff_t>(felder.size() / 2);
        Versuche({felder.begin(), mitte});
        Versuche({mitte, felder.end()});
    }
    std::vector<std::string> Satz()
    {
        {
            UxCSVOutput out(datei_.c_str(), 0, 0, 0, 1, ';', 0);
            o_->SetAusgabeKopf(0);
            o_->SchreibeObjekt(out, 0);
        }
        std::istringstream s(Lies(datei_));
        std::vector<std::string> z;
        for (std::string l; std::getline(s, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            if (l.rfind("REM_", 0) != 0)
                z.push_back(l);
        }
        return z;
    }
    bool Lese(const std::vector<std::string>& zeilen)
    {
        {
            std::ofstream out(datei_, std::ios::binary);
            for (const std::string& z : zeilen)
                out << z << "\r\n";
        }
        const int fehler = CObjekt::iAnzahlLeseFehler;
        JedeAntwortUi ui;
        try {
            UxCSVInput in(datei_.c_str(), 0, 0, 0, ';', 0);
            in.nextline();
            UxString wort;
            if (mitWort_)
                in >> wort;
            o_->LeseObjekt(in, version_);
            Vervollstaendigen();
        } catch (...) {
            return false;
        }
        return CObjekt::iAnzahlLeseFehler == fehler && ui.texte.empty();
    }

    CObjekt* o_;
    fs::path datei_;
    double version_;
    bool mitWort_ = true;
    std::vector<std::string> zeilen_;
    std::vector<std::string> stand_;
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

// An element's general CSV record, its lines joined.
std::string CsvSatz(CObjekt* o, const fs::path& dir)
{
    const fs::path p = dir / "satz.csv";
    {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        o->SetAusgabeKopf(0);
        o->SchreibeObjekt(out, 0);
    }
    std::string s;
    std::istringstream z(Lies(p));
    for (std::string l; std::getline(z, l);)
        if (l.rfind("REM_", 0) != 0)
            s += l.substr(0, l.size() - (!l.empty() && l.back() == '\r')) + ";";
    return s;
}

// An object's own archive: where two files differ, the elements whose archives differ.
std::string Einzelarchiv(CObjekt* o)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << static_cast<CObject*>(o);
        ar.Close();
    }
    const std::vector<BYTE> b = f.Detach();
    return std::string(b.begin(), b.end());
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

    // A model holding one element of each kind given, completed as a model that was read,
    // each element set to values other than its defaults.
    std::unique_ptr<CTarveloObjekt> Modell(const std::vector<const char*>& klassen, std::vector<std::string>& namen)
    {
        auto m = std::make_unique<CTarveloObjekt>(nullptr, "Rundreise", 0.0);
        std::vector<CObjekt*> elemente;
        for (const char* klasse : klassen) {
            const CRuntimeClass* rc = CRuntimeClass::FromName(klasse);
            EXPECT_TRUE(rc && rc->m_pfnCreateObject) << klasse;
            if (!rc || !rc->m_pfnCreateObject)
                continue;
            auto* o = dynamic_cast<CObjekt*>(rc->CreateObject());
            EXPECT_NE(o, nullptr) << klasse;
            if (!o)
                continue;
            o->EinfuegeInListe(m.get());
            UxString name = UxString(klasse + 1) + " 1";
            o->setName(name);
            o->Init2();
            namen.push_back(name.str());
            elemente.push_back(o);
        }
        m->CheckProg();
        m->Init2();
        m->InitAllgemeinesEtc();
        m->InitNirvanaEtc();
        m->InitBestand();
        // Each element set apart, and in every field its format's record carries to a value
        // of its own: the CSV record's fields, the database record's fields of a simulation
        // host (for the archives, which carry every field, both).
        double x = 100.0;
        for (CObjekt* o : elemente)
            if (auto* k = dynamic_cast<CKoorObjekt*>(o)) {
                k->setGKK(x, x + 50.0);
                x += 10.0;
            }
        const Format format = GetParam().format;
        const int host = GetParam().host;
        if (GetParam().vorgaben)
            return m;
        if (format != DBASE && !(format == SQLITE && host != 6))
            for (CObjekt* o : elemente)
                Verstellen(o, dir, m->fVersion).Csv();
        if (format == ARCHIV || format == ELEMENTDATEI || format == DBASE || format == SQLITE) {
            if (host == 6) {
                iCallingProgramm_g = 4;
                CTarveloObjekt::InitTabellen();
            }
            for (CObjekt* o : elemente)
                Verstellen(o, dir, m->fVersion).Datenbank();
            iCallingProgramm_g = host;
            CTarveloObjekt::InitTabellen();
        }
        // Completed in the model's own host, as a model read there would be.
        for (CObjekt* o : elemente)
            o->Init2();
        m->InitBestand();
        return m;
    }

    // Writes the model (an element file: the elements named) into `p`; false when the
    // export was refused (the reason in `fehler`).
    bool Export(CTarveloObjekt& m, const fs::path& p, const std::vector<std::string>& namen, std::string& fehler)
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
        if (ok != 1) {
            for (const std::string& t : ui.Fehler())
                fehler += t + "\n";
            return false;
        }
        EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
        return true;
    }

    std::unique_ptr<CTarveloObjekt> Import(const fs::path& p)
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
        case SQLITE: {
            b = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            CDaoDatabase db;
            db.Open(p.c_str(), 0, 1);
            EXPECT_EQ(b->LeseDAO(&db), 1);
            db.Close();
            break;
        }
        }
        EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
        return b;
    }

    std::map<std::string, std::string> Inhalt(const fs::path& p)
    {
        switch (GetParam().format) {
        case DBASE: return DBaseInhalt(p);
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

    // Writes a model of every kind the case takes, reads it into a new model and writes
    // that again: every element comes back as its kind and the second file is the first.
    void Rundreise()
    {
        std::vector<const char*> klassen;
        for (const Art& a : kArten)
            if (!a.verweigert.count(GetParam().name))
                klassen.push_back(a.klasse);
        std::vector<std::string> namen;
        auto a = Modell(klassen, namen);
        ASSERT_EQ(namen.size(), klassen.size());

        const fs::path eins = Datei("eins"), zwei = Datei("zwei");
        std::string fehler;
        ASSERT_TRUE(Export(*a, eins, namen, fehler)) << fehler;
        auto b = Import(eins);
        ASSERT_NE(b, nullptr);
        for (size_t i = 0; i < namen.size(); ++i)
            EXPECT_EQ(Klasse(*b, namen[i]), klassen[i]) << namen[i] << ": exported, then lost or read back as another kind";
        ASSERT_TRUE(Export(*b, zwei, namen, fehler)) << fehler;
        std::string u = Unterschied(Inhalt(eins), Inhalt(zwei));
        // Where the files differ: the elements whose own record differs, by the fields of the
        // record the format holds.
        if (!u.empty())
            for (const std::string& n : namen)
                u += Abweichung(a->Objektliste->find(UxString(n.c_str())), b->Objektliste->find(UxString(n.c_str())));
        EXPECT_TRUE(u.empty()) << u;
    }
};

TEST_P(ContainerRoundTrip, EveryKindComesBackAndTheSecondWriteIsTheFirst)
{
    Rundreise();
}

class ContainerRoundTripOfDefaults : public ContainerRoundTrip {};

TEST_P(ContainerRoundTripOfDefaults, EveryKindAsMadeComesBackAndTheSecondWriteIsTheFirst)
{
    Rundreise();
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
        std::string b = Lies(f);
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

INSTANTIATE_TEST_SUITE_P(Formats, ContainerRoundTrip, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Formats, ContainerRoundTripOfDefaults, ::testing::ValuesIn(kVorgaben),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace
