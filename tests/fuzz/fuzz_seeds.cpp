// Writes the seeds of every harness into the folder given, one folder per harness, from the
// program's own writers: a model holding one element of every kind as an archive, as
// single-element files and in both CSV layouts; bitmaps and dBase tables of the writers of
// the platform layer. Readers of outside formats (fixed-column, ZUZER, NASIM, GAEB) have no
// writer here: they are seeded from the test fixtures and small files of their layouts.
#include "FuzzLeser.h"
#include "VorlaufModell.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/DBDatei.h"
#include "map/Kartavo.h"
#include "model/rain/KostraKarten.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/GaebWriter.h"
#include "platform/MapControl.h"
#include "platform/MoData.h"
#include "platform/Profile.h"
#include "platform/Resources.h"

#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Lies(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Text(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

void Modellsaaten(const fs::path& ziel)
{
    for (int host : {6, 4}) {
        iCallingProgramm_g = host;
        CTarveloObjekt m(nullptr, UxString("Saat"), 0.0);
        std::vector<CObjekt*> elemente = fuzz::AlleElemente(m);
        const std::string h = std::to_string(host);
        m.SpeichereDatei(UxString((ziel / "archiv" / ("modell-" + h + ".qxd")).string().c_str()));
        // A layout refuses a model with a kind it cannot hold: one seed per kind it takes.
        const char* ordner = host == 6 ? "csv_wb" : "csv_allgemein";
        for (const char* k : fuzz::ElementKlassen()) {
            CTarveloObjekt einzeln(nullptr, UxString("Saat"), 0.0);
            if (!fuzz::NeuesElement(einzeln, k, UxString(k + 1)))
                continue;
            const fs::path p = ziel / ordner / (std::string(k) + ".csv");
            try {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                einzeln.SchreibeObjekt(out);
            } catch (CFehler&) {
                fs::remove(p);
            }
        }
        if (host != 6)
            continue;
        // One file per element kind keeps each seed small.
        for (CObjekt* o : elemente) {
            fs::path p = ziel / "element" / (std::string(o->GetRuntimeClass()->m_lpszClassName) + ".qxe");
            CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&f, CArchive::store);
            m.ExportObjekt(ar, {o});
            ar.Close();
            f.Close();
        }
        CFile f((ziel / "element" / "alle.qxe").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        m.ExportObjekt(ar, elemente);
        ar.Close();
        f.Close();
        // The object archive of the exchange export: the model as version 3.0.
        CFile qxs((ziel / "datei" / "modell-6.qxs").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive aq(&qxs, CArchive::store);
        const double version = m.fVersion;
        m.fVersion = 3.0;
        aq.WriteObject(&m);
        m.fVersion = version;
        aq.Close();
        qxs.Close();
    }
    // The harness that reads both through a file takes the seeds of both.
    for (const char* h : {"archiv", "element"})
        for (const fs::directory_entry& e : fs::directory_iterator(ziel / h))
            fs::copy_file(e.path(), ziel / "datei" / e.path().filename(), fs::copy_options::overwrite_existing);
}

void Bitmaps(const fs::path& ziel)
{
    for (int bits : {1, 4, 8, 24}) {
        CDib dib(CSize{5, 3}, bits);
        int row = (5 * bits + 31) / 32 * 4;
        dib.ImageBytes().assign(static_cast<size_t>(row * 3), 0x5A);
        fs::path p = ziel / "bitmap" / ("muster-" + std::to_string(bits) + ".bmp");
        {
            CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
            dib.Write(&f);
            f.Close();
        }
        // The harness takes a byte for the drawing, then the bitmap behind its file header.
        std::string s = Lies(p);
        Text(p, std::string(1, '\x07') + (s.size() > 14 ? s.substr(14) : s));
    }
}

void DBaseTabellen(const fs::path& ziel)
{
    DBDatei d(CString((ziel / "dbase" / "tabelle.dbf").string().c_str()));
    d.AddFeld("NAME", 'C', 20, 0);
    d.AddFeld("WERT", 'N', 10, 3);
    d.AddFeld("JA", 'L', 1, 0);
    d.AddFeld("TAG", 'D', 8, 0);
    d.Create();
    for (int i = 0; i < 3; ++i) {
        d.DBBlank();
        d.Set(0, "Mulde A");
        d.Set(1, 2.5 * i);
        d.Set(2, i % 2 == 0);
        d.Set(3, DBDatum{2024, 1 + i, 10});
        d.DBAppend();
    }
    d.Close();
}

std::string Gaeb90(const std::vector<std::string>& saetze)
{
    std::string out;
    int n = 0;
    for (std::string b : saetze) {
        b.resize(74, ' ');
        std::string z = std::to_string(++n);
        out += b + std::string(6 - z.size(), '0') + z + "\r\n";
    }
    return out;
}

void Gaeb(const fs::path& ziel)
{
    std::string kopf = "00        81L";
    kopf.resize(62, ' ');
    kopf += "11PPPP   90";
    std::string pos = "2101  0001 NNN";
    pos.resize(23, ' ');
    pos += "     12.500m3  ";
    Text(ziel / "gaeb" / "lv.d81",
         Gaeb90({kopf, "1101         N", "12Erdarbeiten", pos, "25Mulde ausheben", "26Boden seitlich lagern", "99"}));
}

void Kopiere(const fs::path& von, const fs::path& nach) { fs::copy_file(von, nach, fs::copy_options::overwrite_existing); }

// The model's shapefile folder and the map's three plain layers of host 2 and the model as
// SQLite databases of host 2 and host 6, every element kind each carries; the dBase folders.
void Austausch(const fs::path& ziel)
{
    const fs::path ordner = ziel / "austausch-lauf";
    for (int host : {2, 6}) {
        iCallingProgramm_g = host;
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        CTarveloObjekt m(nullptr, UxString("Saat"), 0.0);
        fuzz::AlleElemente(m);
        m.Zuordnen();
        const std::string h = std::to_string(host);
        // The database from a model of its own: a kind it refuses stays in the layers.
        CTarveloObjekt d(nullptr, UxString("Saat"), 0.0);
        fuzz::AlleElemente(d);
        d.Zuordnen();
        const bool geschrieben = fuzz::OhneVerweigerte(d, [&] {
            const fs::path p = ziel / "datenbank" / ("modell-" + h + ".sqlite");
            fs::remove(p);
            CDaoDatabase db;
            db.Create(p.string().c_str());
            bDAODatabaseExist = 0;
            d.SchreibeDAO(&db);
            db.Close();
            return true;
        });
        if (!geschrieben)
            throw std::runtime_error("the database refused a model without naming an element");
        if (host != 2)
            continue;
        // The folder carries the model's tables too, which refuse some kinds: those are left
        // out of the layers' model.
        if (!fuzz::OhneVerweigerte(m, [&] { return m.SchreibeShapeDateien(UxString(ordner.string().c_str())) == 1; }))
            throw std::runtime_error("the shapefile folder refused a model without naming an element");
        // A seed of each layer.
        for (const auto& e : fs::directory_iterator(ordner))
            if (e.path().extension() == ".shp") {
                const fs::path basis = e.path().parent_path() / e.path().stem();
                const std::string shape = fuzz::PackeShapefile(basis.string());
                Text(ziel / "shape" / (e.path().stem().string() + ".bin"), shape);
                Text(ziel / "karte" / (e.path().stem().string() + ".bin"), shape);
            }
        // The flow elements' layer with a part missing: the set is refused whatever its
        // other files say.
        const fs::path fluss = ordner / Cp1252ToUtf8(m.AbflussListe->GetShapeName().str());
        for (const char* teil : {".dbf", ".shx"}) {
            const std::string name = fluss.filename().string() + "-ohne" + teil;
            const fs::path kopie = ordner / "ohne";
            fs::remove_all(kopie);
            fs::create_directories(kopie);
            for (const char* endung : {".shp", ".shx", ".dbf"})
                if (std::string(endung) != teil)
                    fs::copy_file(fluss.string() + endung, (kopie / "f").string() + endung);
            Text(ziel / "shape" / (name + ".bin"), fuzz::PackeShapefile((kopie / "f").string()));
        }
        CMap1 karte;
        karte.SetClientSize(100, 100);
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        m.MakeShapefile(karte, UxString((ordner / "x.shp").string().c_str()));
        for (const char* ebene : {"rnq_tarv_points", "rnq_tarv_lines", "rnq_tarv_polys"})
            Text(ziel / "karte" / (std::string(ebene) + ".bin"), fuzz::PackeShapefile((ordner / ebene).string()));
    }
    // The dBase folder of a model of each kind of host 6: a kind the import cannot take
    // stops it in its own seed only.
    iCallingProgramm_g = 6;
    for (const char* k : fuzz::ElementKlassen()) {
        CTarveloObjekt einzeln(nullptr, UxString("Saat"), 0.0);
        if (!fuzz::NeuesElement(einzeln, k, UxString(k + 1)))
            continue;
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        einzeln.SchreibeDBaseDateien(UxString(ordner.string().c_str()));
        Text(ziel / "dbase_modell" / (std::string(k) + ".bin"), fuzz::PackeOrdner(ordner.string()));
    }
    fs::remove_all(ordner);
}

// Whole shapefile folders with the model's tables, as the program writes them with its
// tables built for the host: a model of every kind the folder takes, and folders of one
// element each of kinds whose tables reach others (the flow elements' table, the catchment's
// sub-tables, the pipe's). Made last, so that building the tables stays with these seeds, and
// host 6 first: the field lists some classes made for themselves before are that host's.
void ShapeOrdnerSaaten(const fs::path& ziel, const fs::path& ordner)
{
    for (const auto& [host, harness] : {std::pair{6, "shape_ordner6"}, std::pair{2, "shape_ordner"}}) {
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        const fs::path seeds = ziel / harness;
        fs::create_directories(seeds);
        auto saat = [&](const std::string& name, CTarveloObjekt& m) {
            fs::remove_all(ordner);
            if (!fuzz::OhneVerweigerte(m, [&] { return m.SchreibeShapeDateien(UxString(ordner.string().c_str())) == 1; }))
                throw std::runtime_error("the shapefile folder refused a model without naming an element");
            Text(seeds / (name + ".bin"), fuzz::PackeOrdner(ordner.string()));
        };
        {
            CTarveloObjekt m(nullptr, UxString("Saat"), 0.0);
            fuzz::AlleElemente(m);
            m.Zuordnen();
            saat("alle", m);
        }
        for (const char* k : {"CMulde", "CRigole", "CGebiet", "CRohrleitung"}) {
            CTarveloObjekt m(nullptr, UxString("Saat"), 0.0);
            fuzz::NeuesElement(m, k, UxString(k + 1));
            m.Zuordnen();
            saat(k + 1, m);
        }
    }
}

void ShapeOrdner(const fs::path& ziel)
{
    const fs::path ordner = ziel / "shape-ordner-lauf";
    // Made in a process of their own: the tables built for one host and put aside for the
    // next stay in memory until the program ends, which this program's leak check would count.
    std::fflush(nullptr);
    const pid_t kind = fork();
    if (kind < 0)
        throw std::runtime_error("no process for the shapefile folders' seeds");
    if (kind > 0) {
        int status = 0;
        if (waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the shapefile folders' seeds failed");
        fs::remove_all(ordner);
        return;
    }
    int ergebnis = 0;
    try {
        ShapeOrdnerSaaten(ziel, ordner);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ergebnis = 1;
    }
    std::fflush(nullptr);
    _exit(ergebnis);
}

// NAGIS layers of catchments and connected areas, as the imports read them.
void NagisEbenen(const fs::path& ziel)
{
    const fs::path ordner = ziel / "nagis-lauf";
    fs::create_directories(ordner);
    CMoDataConnection verbindung;
    verbindung.SetDatabase(ordner.string().c_str());
    verbindung.Connect();
    struct Feld {
        const char* name;
        long typ;
    };
    const std::pair<const char*, std::vector<Feld>> ebenen[] = {
        {"gebiete", {{"Tg_ken", MoFieldText}, {"Area", MoFieldDouble}, {"Retob", MoFieldDouble}}},
        {"flaechen",
         {{"efl_id", MoFieldText}, {"Area", MoFieldDouble}, {"Tg_ken", MoFieldText}, {"Boden_id", MoFieldText},
          {"Lntz_ken", MoFieldText}, {"GEF_PRO", MoFieldDouble}}},
    };
    for (const auto& [name, felder] : ebenen) {
        CMoTableDesc desc;
        desc.SetFieldCount(static_cast<short>(felder.size()));
        for (short i = 0; i < static_cast<short>(felder.size()); ++i) {
            desc.SetFieldName(i, felder[static_cast<size_t>(i)].name);
            desc.SetFieldType(i, felder[static_cast<size_t>(i)].typ);
        }
        CMoMapLayer ebene;
        ebene.SetGeoDataset(verbindung.AddGeoDataset(name, MoShapeTypePolygon, desc));
        CMoRecordset rs = ebene.GetRecords();
        for (int n = 0; n < 3; ++n) {
            CMoPoints ring;
            for (auto [dx, dy] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}, {10.0, 0.0}, {0.0, 0.0}})
                ring.Add(CMoPoint(20.0 * n + dx, dy));
            CMoPolygon p;
            p.GetParts().Add(ring);
            rs.AddNew();
            CMoFields f = rs.GetFields();
            SetValue(f, "Shape", p);
            for (const Feld& feld : felder)
                if (feld.typ == MoFieldText)
                    SetValue(f, feld.name, (std::string(feld.name).substr(0, 2) + std::to_string(n + 1)).c_str());
                else
                    SetValue(f, feld.name, 100.0 * (n + 1));
            rs.Update();
        }
        rs.SetAutoFlush(1);
        Text(ziel / "nagis" / (std::string(name) + ".bin"), fuzz::PackeShapefile((ordner / name).string()));
    }
    verbindung.Disconnect();
    fs::remove_all(ordner);
}

// The maps of the library, the table layouts of host 6 and a bill of our GAEB writer.
void Weitere(const fs::path& ziel, const fs::path& fixtures)
{
    for (const KostraKarte& k : KostraKarten_g)
        if (const platform::ImageResource* bild = platform::FindImage("hydrenta", k.id))
            Text(ziel / "kostra" / (std::string(k.name) + ".bmp"),
                 std::string(reinterpret_cast<const char*>(bild->data), bild->size));
    iCallingProgramm_g = 6;
    {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        CTarveloObjekt::SchreibeProfileTabellen(ar);
        ar.Close();
        const std::vector<BYTE> b = f.Detach();
        Text(ziel / "layout" / "tab.ini", std::string(b.begin(), b.end()));
    }
    platform::GaebWriter gaeb;
    gaeb.Open((ziel / "gaeb_lv" / "lv.d81").string().c_str());
    gaeb.WriteHeader(platform::GaebExportHeader{81, 'K', "11PPPP", "Regenwasser Musterstra\xdf" "e"});
    const struct {
        const char* nummer;
        const char* kurz;
        const char* lang;
        double menge;
    } saetze[] = {{"01", "Erdarbeiten", nullptr, 0.0},
                  {"010001", "Mulde ausheben", "Boden seitlich lagern", 12.5},
                  {"02", "Rohre", nullptr, 0.0},
                  {"020001", "Versickerrohr DN 200", "Rohr aus PP; in Kies gebettet", 20.0}};
    for (const auto& z : saetze) {
        gaeb.PosInit();
        gaeb.PutText(z.kurz, platform::GaebShortText);
        if (z.lang)
            gaeb.PutText(z.lang, platform::GaebLongText);
        platform::GaebExportPosition satz;
        satz.itemNumber = z.nummer;
        satz.quantity = z.menge;
        satz.unit = z.lang ? "m" : "";
        gaeb.WritePosition(satz);
    }
    gaeb.Close();
    for (const char* lv : {"lv_zwei_titel.d81", "lv_zwei_titel.x81"})
        Kopiere(fixtures / "results" / lv, ziel / "gaeb_lv" / lv);
    Kopiere(fixtures / "catchment" / "ZFL.txt", ziel / "zfl" / "ZFL.txt");
    Text(ziel / "zfl" / "nagis.zfl", "$ Zeitflaechenfunktionen\r\nZFL\r\nTG1\r\nZeit      Anteil\r\n"
                                      "       0.0      0.00\r\n       0.5      0.40\r\n       1.0      1.00\r\n"
                                      "ZFL\r\nTG2\r\nZeit      Anteil\r\n       0.0      0.00\r\n"
                                      "       0.2      0.70\r\n$ Ende\r\n");
}


// World files as map images come with them: no writer of the program makes one. Pixels of
// Gauss-Krueger metres and of degrees, north up and turned, lines ended both ways.
void Weltdateien(const fs::path& ziel)
{
    const std::pair<const char*, const char*> dateien[] = {
        {"gk-meter.tfw", "0.2\r\n0.0\r\n0.0\r\n-0.2\r\n3456789.1\r\n5432109.9\r\n"},
        {"grad.tfw", "0.0001\n0\n0\n-0.0001\n7.00005\n51.99995\n"},
        {"gedreht.tfw", "0.5 0.5 0.5 -0.5 1000.25 2000.75"},
        {"eine-zeile.tfw", "1\n0\n0\n-1\n0.5\n4.5"},
    };
    for (const auto& [name, text] : dateien)
        Text(ziel / "worldfile" / name, text);
}

// The pre-run file of the harness's model, written by a whole pre-run over its period.
void Vorlauf(const fs::path& ziel, const fs::path& fixtures)
{
    const fs::path ordner = ziel / "vorlauf-lauf";
    fs::create_directories(ordner);
    for (const char* f : {"RABCD_71.dat", "RABCD_72.dat", "RABCD_73.dat", "RABCD_74.dat"})
        Kopiere(fixtures / "rain" / f, ordner / f);
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 2;
    {
        std::unique_ptr<CTarveloObjekt> m = fuzz::VorlaufModell(ordner.string(), (ordner / "RABCD_71.dat").string());
        const fs::path vlf = ordner / "modell.vlf";
        m->InitVorlauf(new UxCSVOutput(vlf.c_str(), 0, 0, 0, 1, 0, 0));
        for (int t = 0; t < m->iAnzTage; ++t)
            m->Vorlauf();
        m->VorlaufEnde();
        Kopiere(vlf, ziel / "vorlauf" / "modell.vlf");
    }
    iCallingProgramm_g = host;
    fs::remove_all(ordner);
    Kopiere(fixtures / "simulation" / "vorlauf.vlf", ziel / "vorlauf" / "andere-saetze.vlf");
}

// Pollutant-load databases: one that holds the harness's catchment and one that does not.
void Sewsys(const fs::path& ziel)
{
    for (bool mitGebiet : {true, false}) {
        const fs::path p = ziel / "sewsys" / (mitGebiet ? "netz.sqlite" : "anderswo.sqlite");
        CDaoDatabase db;
        db.Create(p.string().c_str());
        auto tabelle = [&](const char* name, std::initializer_list<std::pair<const char*, short>> felder,
                           const std::function<void(CDaoRecordset&)>& fuellen) {
            CDaoTableDef td(&db);
            td.Create(name);
            for (const auto& [feld, typ] : felder)
                td.CreateField(feld, typ, typ == dbText ? 30 : 8);
            td.Append();
            CDaoRecordset rs(&db);
            rs.Open(&td);
            fuellen(rs);
        };
        tabelle("SUBSTANCES", {{"SUBSTANCES", dbText}}, [](CDaoRecordset& rs) {
            for (const char* s : {"CSB", "H2O", "CU", "ZN"}) {
                rs.AddNew();
                rs.SetFieldValue("SUBSTANCES", s);
                rs.Update();
            }
        });
        std::vector<const char*> gebiete = {"Anderswo"};
        if (mitGebiet)
            gebiete.push_back(fuzz::kSewsysGebiet);
        tabelle("CONSTANTS",
                {{"Area-Catchment", dbText},
                 {"TYRE MATERIAL (tons/year)", dbDouble},
                 {"ROAD MATERIAL (tons/year)", dbDouble},
                 {"ROAD KM (vehicle_km/year)", dbDouble},
                 {"% of heavy vehicles", dbDouble},
                 {"POLLUTANT CONTRIBUTION OF HEAVY VEHICLES", dbDouble}},
                [&](CDaoRecordset& rs) {
                    for (const char* g : gebiete) {
                        rs.AddNew();
                        rs.SetFieldValue("Area-Catchment", g);
                        rs.SetFieldValue("TYRE MATERIAL (tons/year)", COleVariant(12.5));
                        rs.SetFieldValue("ROAD MATERIAL (tons/year)", COleVariant(40.0));
                        rs.SetFieldValue("ROAD KM (vehicle_km/year)", COleVariant(1.5e6));
                        rs.SetFieldValue("% of heavy vehicles", COleVariant(10.0));
                        rs.SetFieldValue("POLLUTANT CONTRIBUTION OF HEAVY VEHICLES", COleVariant(33.0));
                        rs.Update();
                    }
                });
        const std::pair<const char*, const char*> quellen[] = {
            {"WET DEPOSITION", "g/m2"}, {"TYRES", "ug/km"},         {"ROAD MATERIAL", "mg/m2"}, {"EXHAUSTS", "ppm"},
            {"BRAKE WEAR", "ug/km"},    {"DRY DEPOSITION", "ug/m2"}, {"ZINC SURFACES", "ug/m2"},
            {"COPPER SURFACES", "ug/m2"}, {"OIL DISCHARGE", "mg/m2"}, {"CATALYST", "ug/km"}};
        for (const auto& [name, einheit] : quellen)
            tabelle(name,
                    {{"Area-Catchment", dbText},
                     {"Units", dbText},
                     {"CSB", dbDouble},
                     {"CU", dbDouble},
                     {"ZN", dbDouble}},
                    [&](CDaoRecordset& rs) {
                        double w = 1.0;
                        for (const char* g : gebiete) {
                            rs.AddNew();
                            rs.SetFieldValue("Area-Catchment", g);
                            rs.SetFieldValue("Units", einheit);
                            for (const char* stoff : {"CSB", "CU", "ZN"})
                                rs.SetFieldValue(stoff, COleVariant(w += 0.5));
                            rs.Update();
                        }
                    });
        db.Close();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <target folder> <test fixtures>\n");
        return 2;
    }
    fuzz::StillesUi ui;
    const fs::path ziel(argv[1]), fixtures(argv[2]);
    fs::remove_all(ziel);
    for (const char* h : {"archiv", "element", "datei", "csv_allgemein", "csv_wb", "zuzer", "nasim", "festformat", "bitmap",
                          "gaeb", "kriterium", "dbase", "regen", "vorlauf", "shape", "karte", "nagis", "datenbank",
                          "dbase_modell", "kostra", "profil", "layout", "zfl", "gaeb_lv", "sewsys", "worldfile"})
        fs::create_directories(ziel / h);
    // The models of the seeds read and write the profile of the seeds' folder: it is a seed too.
    const fs::path profil = ziel / "profil" / "profil.ini";
    platform::SetProfilePath(profil);
    Modellsaaten(ziel);
    Austausch(ziel);
    NagisEbenen(ziel);
    Weitere(ziel, fixtures);
    iCallingProgramm_g = 6;
    Bitmaps(ziel);
    DBaseTabellen(ziel);
    Gaeb(ziel);
    Text(ziel / "festformat" / "legacy.txt",
         Lies(fixtures / "legacy" / "param.dat") + "@@DATEN@@\r\n" + Lies(fixtures / "legacy" / "daten.dat"));
    Vorlauf(ziel, fixtures);
    Sewsys(ziel);
    Weltdateien(ziel);
    ShapeOrdner(ziel);
    Kopiere(fixtures / "nasim" / "system.txt", ziel / "nasim" / "system.txt");
    Kopiere(fixtures / "zuzer" / "system.csv", ziel / "zuzer" / "system.csv");
    // Rain files of each kind: the byte in front picks the reader.
    const std::pair<const char*, int> regen[] = {{"RABCD_71.dat", 1}, {"block.reg", 2}, {"ASCABC71.lst", 5},
                                                 {"dump.dmp", 8}, {"intervall.dat", 1}, {"kommentar.dat", 1},
                                                 {"lfu1.md", 7}, {"minute.uvf", 4}, {"stunde.hly", 6}};
    // The Access file of the shared fixtures: the program writes none.
    const fs::path access = fs::path(KALVENA_SHARED) / "fixtures" / "access" / "DateTestDatabase.mdb";
    if (fs::exists(access))
        Kopiere(access, ziel / "datenbank" / "DateTestDatabase.mdb");
    for (const auto& [datei, typ] : regen) {
        const fs::path quelle = fixtures / "rain" / datei;
        if (fs::exists(quelle))
            Text(ziel / "regen" / datei, std::string(1, static_cast<char>(typ - 1)) + Lies(quelle));
    }
    const char* kriterien[] = {"Name = 'Mulde A'", "Wert > 2 AND Anzahl <= 3", "Name LIKE 'Mul*' OR NOT (Wert < 1)",
                               "Anzahl IN (1, 2, 3)", "Name IS NULL", "Wert BETWEEN 1 AND 4"};
    int i = 0;
    for (const char* k : kriterien)
        Text(ziel / "kriterium" / ("k" + std::to_string(++i) + ".txt"), k);
    return 0;
}
