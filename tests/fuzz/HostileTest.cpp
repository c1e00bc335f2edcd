// The files of the shared hostile folder, each through the reader it once broke: refused
// with a message that names the file (or the line), the model as it was before; the
// complete export read whole.
#include "FuzzLeser.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "base/UxFilename.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/Gebiet.h"
#include "model/objects/KoorObjekt.h"
#include "model/rain/Kennlinie.h"
#include "model/quality/StoffG.h"
#include "model/rain/Zeitreihe.h"
#include "model/results/MassenErmittlung.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Entnahme.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Jahresgang.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "platform/Archive.h"
#include "platform/DBDatei.h"
#include "platform/Dao.h"
#include "platform/DaoBackend.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "map/Kartavo.h"
#include "platform/MoData.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Dateien(const char* ordner)
{
    std::vector<fs::path> v;
    const fs::path p = fs::path(KALVENA_SHARED) / "fixtures" / "hostile" / ordner;
    for (const auto& e : fs::directory_iterator(p))
        v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

bool Genannt(const fuzz::StillesUi& ui, const std::string& wort)
{
    return std::any_of(ui.texte.begin(), ui.texte.end(),
                       [&](const std::string& t) { return t.find(wort) != std::string::npos; });
}

std::vector<std::string> Namen(CTarveloObjekt& m)
{
    std::vector<std::string> v;
    for (CObjekt* o : *m.Objektliste)
        v.push_back(o->getName().str());
    return v;
}

using fuzz::Host;

TEST(FuzzHostile, ModelArchivesAreRefusedWithTheFileNamed)
{
    Host host(6);
    for (const fs::path& p : Dateien("archive")) {
        SCOPED_TRACE(p.filename().string());
        fuzz::StillesUi ui;
        std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
        EXPECT_EQ(m, nullptr);
        EXPECT_TRUE(Genannt(ui, p.filename().string())) << (ui.texte.empty() ? "no message" : ui.texte.back());
    }
}

// A record that the file hands to a second owner by a back-reference: the reader refuses
// the second owner and says which record it was, and nothing is freed twice.
TEST(FuzzHostile, ARecordHandedToTwoOwnersIsRefusedNamingIt)
{
    Host host(6);
    for (const fs::path& p : Dateien("archive-shared-record")) {
        SCOPED_TRACE(p.filename().string());
        fuzz::StillesUi ui;
        std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
        EXPECT_EQ(m, nullptr);
        ASSERT_FALSE(ui.texte.empty());
        EXPECT_TRUE(Genannt(ui, p.filename().string())) << ui.texte.back();
        EXPECT_TRUE(Genannt(ui, "CAbflussBilanz geh\xf6rt schon einem anderen Objekt der Datei")) << ui.texte.back();
    }
}

// A record the file holds only where another object refers to it, which no list of the file
// holds: it joins the list of its kind, which owns and frees it, and the model file's read
// names it. The element file is the program's own export of a cistern, whose garden pattern
// travels with it so.
TEST(FuzzHostile, ARecordTheFileHoldsOnlyAsAReferenceJoinsTheListOfItsKind)
{
    Host host(6);
    for (const fs::path& p : Dateien("archive-unowned-record")) {
        SCOPED_TRACE(p.filename().string());
        fuzz::StillesUi ui;
        std::unique_ptr<CTarveloObjekt> gelesen;
        CTarveloObjekt ziel(nullptr, UxString("Ziel"), 0.0);
        CTarveloObjekt* m = &ziel;
        if (p.extension() == ".qxe") {
            CFile f(p.c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load);
            ar.m_strFileName = p.c_str();
            ASSERT_EQ(ziel.ImportObjekt(ar), 1) << (ui.texte.empty() ? "no message" : ui.texte.back());
        } else {
            gelesen.reset(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
            ASSERT_NE(gelesen, nullptr) << (ui.texte.empty() ? "no message" : ui.texte.back());
            m = gelesen.get();
        }
        int gaerten = 0;
        for (CObjekt* o : *m->BrauchwasserSpeicherListe) {
            CEntnahme* e = static_cast<CBrauchwasserSpeicher*>(o)->GetEntnahme();
            if (!e || !e->pGangGarten)
                continue;
            ++gaerten;
            EXPECT_TRUE(m->GanglinieListe->Contains(e->pGangGarten)) << e->pGangGarten->getName().c_str();
            EXPECT_TRUE(m->Objektliste->Contains(e->pGangGarten)) << e->pGangGarten->getName().c_str();
        }
        if (p.filename().string().find("garden-pattern") != std::string::npos) {
            EXPECT_GT(gaerten, 0);
            if (p.extension() == ".qxd") {
                EXPECT_TRUE(Genannt(ui, "stehen jetzt in der Liste ihrer Art")) << (ui.texte.empty() ? "no message" : ui.texte.back());
            }
        }
        // The eleven month patterns the file's list holds on their own stay the list's.
        if (p.filename().string().find("month-patterns") != std::string::npos) {
            int monate = 0;
            for (CObjekt* o : *m->Objektliste)
                if (dynamic_cast<CMonatsgang*>(o))
                    ++monate;
            EXPECT_EQ(monate, 11);
        }
    }
}

TEST(FuzzHostile, ElementFilesAreRefusedAndTheModelKeepsWhatItHad)
{
    Host host(6);
    for (const fs::path& p : Dateien("import")) {
        SCOPED_TRACE(p.filename().string());
        fuzz::StillesUi ui;
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        const std::vector<std::string> vorher = Namen(m);
        CFile f(p.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        ar.m_strFileName = p.c_str();
        if (p.filename().string().rfind("hbo-kennlinie", 0) == 0) {
            // Its curves are in order, only too far apart for x + 1 to differ from x: a
            // valid file once the merge of two curves no longer counts on that.
            EXPECT_EQ(m.ImportObjekt(ar), 1);
            EXPECT_NE(m.Objektliste->find(UxString("Mulde A")), nullptr);
            continue;
        }
        EXPECT_EQ(m.ImportObjekt(ar), 0);
        EXPECT_EQ(Namen(m), vorher);
        EXPECT_TRUE(Genannt(ui, p.filename().string())) << (ui.texte.empty() ? "no message" : ui.texte.back());
    }
}

TEST(FuzzHostile, RunLengthBitmapLargerThanItsBytesIsRefused)
{
    for (const fs::path& p : Dateien("bmp")) {
        SCOPED_TRACE(p.filename().string());
        std::ifstream in(p, std::ios::binary);
        std::vector<BYTE> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(d.size(), 1u);
        fuzz::StillesUi ui;
        CDib dib;
        // Behind the harness's first byte stands the bitmap as it is in memory.
        EXPECT_EQ(dib.AttachMemory(d.data() + 1, d.size() - 1), 0);
        EXPECT_TRUE(dib.IsEmpty());
        EXPECT_FALSE(ui.texte.empty());
    }
}

TEST(FuzzHostile, FixedColumnFileWhoseCisternFailsGivesAnEmptyModel)
{
    Host host(6);
    for (const fs::path& p : Dateien("festformat")) {
        SCOPED_TRACE(p.filename().string());
        std::ifstream in(p, std::ios::binary);
        std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string param = fuzz::TempDatei("param.dat");
        fuzz::TeileFestFormat(reinterpret_cast<const std::uint8_t*>(d.data()), d.size(), param);
        fuzz::StillesUi ui;
        UxFortranInput datei(param.c_str());
        CTarveloObjekt m(nullptr, datei, 0.0);
        EXPECT_EQ(m.bLeseFehler, 1);
        EXPECT_FALSE(ui.texte.empty());
    }
}

struct CsvFall {
    const char* datei;
    bool ganz;          // a valid file, read whole
    const char* zeile;  // the line a refusal names
    std::vector<const char*> namen = {}; // elements a small file must give
};

TEST(FuzzHostile, WaterBalanceFilesAreReadWholeOrRefusedAtTheirLine)
{
    Host host(6);
    // The pipe and the shaft that the old reader dropped are now read like every element.
    const CsvFall faelle[] = {
        {"csv-wb-truncated-at-1126.csv", false, "Zeile 26"},
        {"csv-wb-leitung-schacht-dropped.csv", true, nullptr, {"Mulde A", "Leitung 1", "Schacht 1"}},
        {"csv-wb-complete-export.csv", true, nullptr},
    };
    for (const CsvFall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const fs::path p = fs::path(KALVENA_SHARED) / "fixtures" / "hostile" / "csv_wb" / f.datei;
        fuzz::StillesUi ui;
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt m(nullptr, in, 0.0, 0);
        // A file read whole ends with the note of what the layout does not hold.
        std::erase_if(ui.texte, [](const std::string& t) { return t.rfind("Datei-Import abgeschlossen", 0) == 0; });
        if (f.ganz && !f.namen.empty()) {
            EXPECT_EQ(m.bLeseFehler, 0);
            EXPECT_TRUE(ui.texte.empty()) << ui.texte.front();
            for (const char* name : f.namen)
                EXPECT_NE(m.Objektliste->find(UxString(name)), nullptr) << name;
        } else if (f.ganz) {
            EXPECT_EQ(m.bLeseFehler, 0);
            EXPECT_TRUE(ui.texte.empty()) << ui.texte.front();
            // Every record of the file's measures block is an element of the model.
            std::ifstream datei(p, std::ios::binary);
            int massnahmen = 0;
            bool block = false;
            for (std::string z; std::getline(datei, z);) {
                if (z.rfind("REM_Ma", 0) == 0)
                    block = true;
                else if (block && z.rfind(";", 0) == 0) {
                    ++massnahmen;
                    const std::string name = z.substr(z.find(';', 1) + 1, z.find(';', z.find(';', 1) + 1) - z.find(';', 1) - 1);
                    EXPECT_NE(m.Objektliste->find(UxString(name.c_str())), nullptr) << name;
                }
            }
            EXPECT_GT(massnahmen, 10);
        } else {
            EXPECT_EQ(m.bLeseFehler, 1);
            EXPECT_TRUE(Genannt(ui, f.datei));
            EXPECT_TRUE(Genannt(ui, f.zeile)) << (ui.texte.empty() ? "no message" : ui.texte.back());
        }
    }
}

fs::path Geschnitten(const char* datei) { return fs::path(KALVENA_SHARED) / "fixtures" / "hostile" / "cut" / datei; }

std::string Bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A model of host 2 with one element of every kind, each at a place of its own.
struct Elementmodell {
    Host host{2};
    CTarveloObjekt m{nullptr, UxString("Ziel"), 0.0};
    Elementmodell() { fuzz::AlleElemente(m); }

    // Name, place and type of every element that has a place.
    std::vector<std::tuple<std::string, double, double, std::string>> Orte() const
    {
        std::vector<std::tuple<std::string, double, double, std::string>> v;
        for (CObjekt* o : fuzz::Objekte(m))
            if (auto* k = dynamic_cast<CKoorObjekt*>(o))
                v.emplace_back(k->getName().str(), k->getGKKRechts(), k->getGKKHoch(), k->getTypName().str());
        return v;
    }
    // The folder read as the model's shapefiles: refused whole, naming `datei`, no element
    // moved and none gone.
    void Verweigert(const std::string& ordner, const std::string& datei)
    {
        const auto orte = Orte();
        const std::vector<CObjekt*> objekte = fuzz::Objekte(m);
        fuzz::StillesUi ui;
        EXPECT_EQ(m.LeseShapeDateien(UxString(ordner.c_str()), 0), 0);
        EXPECT_EQ(Orte(), orte);
        EXPECT_EQ(fuzz::Objekte(m), objekte);
        EXPECT_TRUE(Genannt(ui, datei)) << (ui.texte.empty() ? "no message" : ui.texte.back());
        // The layer is named in the folder with this system's separator.
        EXPECT_TRUE(Genannt(ui, ordner + "/" + m.AbflussListe->GetShapeName().str()))
            << (ui.texte.empty() ? "no message" : ui.texte.back());
    }
    std::string Ebene() const { return Cp1252ToUtf8(m.AbflussListe->GetShapeName().str()); }
};

TEST(FuzzHostile, ShapefilesThatDoNotHoldWhatTheirHeadersCountAreRefused)
{
    std::vector<fs::path> dateien = Dateien("shape");
    dateien.push_back(Geschnitten("silent-shapefile-shp-cut-108.bin"));
    for (const fs::path& p : dateien) {
        SCOPED_TRACE(p.filename().string());
        const std::string d = Bytes(p);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(d.data());
        // The map's data layer refuses the dataset and names the file.
        const std::string karte = fuzz::LeererOrdner("hostile-karte");
        fuzz::TeileShapefile(bytes, d.size(), karte + "/ebene");
        CMoDataConnection verbindung;
        verbindung.SetDatabase(karte.c_str());
        ASSERT_TRUE(verbindung.Connect());
        EXPECT_TRUE(verbindung.FindGeoDataset("ebene").IsNull());
        EXPECT_NE(verbindung.GetExtendedErrorString().str().find("/ebene.sh"), std::string::npos)
            << verbindung.GetExtendedErrorString().str();
        // The model's folder is refused before any element takes a place from it.
        Elementmodell modell;
        const std::string ordner = fuzz::LeererOrdner("hostile-shape");
        fuzz::TeileShapefile(bytes, d.size(), ordner + "/" + modell.Ebene());
        modell.Verweigert(ordner, modell.Ebene() + ".sh");
        // As a NAGIS layer it imports nothing and asks nothing: catchments and areas stay.
        CMoMapLayer ebene;
        ebene.SetGeoDataset(verbindung.FindGeoDataset("ebene"));
        CMoRecordset rs = ebene.GetRecords();
        const std::vector<CObjekt*> objekte = fuzz::Objekte(modell.m);
        fuzz::StillesUi ui;
        EXPECT_EQ(modell.m.LeseNagisTG(rs, 0, 0), 0);
        EXPECT_EQ(modell.m.LeseNagisEFL(rs, 0, 0, 0, 0), 0);
        EXPECT_TRUE(ui.texte.empty());
        EXPECT_EQ(fuzz::Objekte(modell.m), objekte);
    }
}

TEST(FuzzHostile, CutShapefilesAndTablesAreReadErrors)
{
    Elementmodell quelle;
    const std::string ganz = fuzz::LeererOrdner("hostile-ganz");
    // The folder carries the model's tables too: a kind they cannot hold is refused by name,
    // and is left out of the source here.
    ASSERT_TRUE(fuzz::OhneVerweigerte(quelle.m, [&] { return quelle.m.SchreibeShapeDateien(UxString(ganz.c_str())) == 1; }));
    for (const char* endung : {".shp", ".dbf"}) {
        const std::string datei = ganz + "/" + quelle.Ebene() + endung;
        const std::string inhalt = Bytes(datei);
        ASSERT_GT(inhalt.size(), 200u);
        // Eight cuts, the first inside the header, the last inside the last record (a table
        // ends with an end-of-file byte after it).
        for (std::size_t n : {std::size_t(50), inhalt.size() / 8, inhalt.size() / 4, inhalt.size() / 3,
                              inhalt.size() / 2, inhalt.size() * 2 / 3, inhalt.size() * 7 / 8, inhalt.size() - 2}) {
            SCOPED_TRACE(std::string(endung) + " cut at " + std::to_string(n));
            const std::string ordner = fuzz::LeererOrdner("hostile-schnitt");
            for (const auto& e : fs::directory_iterator(ganz))
                fs::copy_file(e.path(), fs::path(ordner) / e.path().filename());
            std::ofstream(ordner + "/" + quelle.Ebene() + endung, std::ios::binary | std::ios::trunc)
                << inhalt.substr(0, n);
            Elementmodell modell;
            modell.Verweigert(ordner, quelle.Ebene() + ".");
            if (std::string(endung) == ".dbf") {
                // The dBase reader refuses the table too, naming it.
                DBDatei t(CString((ordner + "/" + quelle.Ebene() + endung).c_str()));
                try {
                    t.Open(CString((ordner + "/" + quelle.Ebene() + endung).c_str()), 0);
                    ADD_FAILURE() << "a cut table opened";
                } catch (CDBFehler& e) {
                    EXPECT_NE(e.GetText().str().find(quelle.Ebene() + ".dbf"), std::string::npos) << e.GetText().str();
                }
            }
        }
    }
    // The control: the folder whole gives every element of the source its place back.
    Elementmodell modell;
    for (CObjekt* o : std::vector<CObjekt*>(modell.m.Objektliste->begin(), modell.m.Objektliste->end()))
        if (!quelle.m.Objektliste->find(o->getName())) {
            o->LoescheAusListe();
            delete o;
        }
    modell.m.Zuordnen();
    for (CObjekt* o : fuzz::Objekte(modell.m))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o))
            k->setGKK(0.0, 0.0);
    fuzz::StillesUi ui;
    EXPECT_EQ(modell.m.LeseShapeDateien(UxString(ganz.c_str()), 0), 1);
    EXPECT_EQ(modell.Orte(), quelle.Orte());
}

void Entpacke(const fs::path& archiv, const std::string& ordner)
{
    const std::string roh = Bytes(archiv);
    ASSERT_TRUE(fuzz::EntpackeTar(reinterpret_cast<const std::uint8_t*>(roh.data()), roh.size(), ordner));
}

// The shapefile folder of a host-2 model of one swale, as the program writes it, read into a
// new model: read whole, and every object of each layer stands where its record puts it
// (reading the tables first replaced the flow elements' list, which the layer loop then read
// after it was freed).
TEST(FuzzHostile, AShapefileFolderOfTheProgramReadsIntoANewModelWithEveryLayer)
{
    for (const fs::path& p : Dateien("shapefolder")) {
        SCOPED_TRACE(p.filename().string());
        const std::string ordner = fuzz::LeererOrdner("hostile-shapefolder");
        Entpacke(p, ordner);
        Host host(2);
        CTarveloObjekt::InitTabellen();
        fuzz::StillesUi ui;
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        ASSERT_EQ(m.LeseShapeDateien(UxString(ordner.c_str()), 0), 1) << (ui.texte.empty() ? "" : ui.texte.back());
        EXPECT_EQ(m.MuldeListe->GetCount(), 1);
        int orte = 0;
        for (CObjektListe* liste : {m.AbflussListe, m.RegenMDListe, m.VerdunstungListe, m.ZeitreihenListe}) {
            CMoDataConnection verbindung;
            verbindung.SetDatabase(ordner.c_str());
            ASSERT_TRUE(verbindung.Connect());
            CMoMapLayer ebene;
            ebene.SetGeoDataset(verbindung.FindGeoDataset(liste->GetShapeName().c_str()));
            CMoRecordset rs = ebene.GetRecords();
            if (rs.IsNull())
                continue;
            for (rs.MoveFirst(); !rs.GetEof(); rs.MoveNext()) {
                CMoFields felder = rs.GetFields();
                CString name;
                GetValue(felder, "Name", name);
                CMoPoint punkt;
                GetValue(felder, "Shape", punkt);
                auto* o = dynamic_cast<CKoorObjekt*>(liste->find(UxString(name)));
                ASSERT_NE(o, nullptr) << name.str();
                EXPECT_EQ(o->getGKKRechts(), punkt.GetX()) << name.str();
                EXPECT_EQ(o->getGKKHoch(), punkt.GetY()) << name.str();
                ++orte;
            }
        }
        EXPECT_GT(orte, 1);
    }
}

// The names of the files of a folder, in order.
std::vector<std::string> Dateinamen(const std::string& ordner)
{
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(ordner))
        v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// The dBase set of a host-4 model with a swale, read and written again: the same set, byte
// for byte (the default soil's initial water content needs more decimals than its table),
// and so again when that is read and written. The set was made by a writer that still put the
// stream's output and load-balance fields off their places (its output row has no name, its
// load-balance row is missing), wrote no flow element row of a catchment and no overflow
// target of a shaft, and left the model's own stream and plant as they were made, not set up
// (the stream's storage constant not derived, the plant's curves named "?_KLK…"); those tables
// come back as the program writes them now.
TEST(FuzzHostile, ADBaseSetReadAndWrittenAgainIsTheSameSet)
{
    for (const fs::path& p : Dateien("dbase-roundtrip")) {
        SCOPED_TRACE(p.filename().string());
        const std::string eins = fuzz::LeererOrdner("hostile-dbase-eins");
        Entpacke(p, eins);
        Host host(4);
        CTarveloObjekt::InitTabellen();
        fuzz::StillesUi ui;
        std::vector<std::string> ordner = {eins};
        for (const char* weiter : {"hostile-dbase-zwei", "hostile-dbase-drei"}) {
            CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
            ASSERT_EQ(m.LeseDBaseDateien(UxString((ordner.back() + "/").c_str())), 1);
            ordner.push_back(fuzz::LeererOrdner(weiter));
            ASSERT_EQ(m.SchreibeDBaseDateien(UxString((ordner.back() + "/").c_str())), 1);
        }
        const std::vector<std::string> tabellen = Dateinamen(eins);
        ASSERT_GT(tabellen.size(), 60u);
        for (size_t i = 1; i < ordner.size(); ++i) {
            EXPECT_EQ(Dateinamen(ordner[i]), tabellen);
            for (const std::string& t : tabellen) {
                if (i == 1 && (t == "AUSGABE.dbf" || t == "FBILANZ2.dbf" || t == "ABFLUSS.dbf" || t == "SCHACHTVS.dbf" ||
                               t == "FLIESS.dbf" || t == "KLAERANL.dbf"))
                    continue;
                EXPECT_TRUE(Bytes(fs::path(ordner[i - 1]) / t) == Bytes(fs::path(ordner[i]) / t))
                    << t << " differs after round trip " << i;
            }
        }
    }
}

// The soil classes of a model, by name.
std::vector<std::string> Bodenklassen(const CTarveloObjekt& m)
{
    std::vector<std::string> v;
    for (CObjekt* o : *m.BodenKlasseListe)
        v.push_back(o->getName().str());
    return v;
}

// Sets the Access reader for a test and puts the program's back.
struct Leser {
    platform::dao::AccessReader vorher = platform::dao::GetAccessReader();
    explicit Leser(const platform::dao::AccessReader& r) { platform::dao::SetAccessReader(r); }
    ~Leser() { platform::dao::SetAccessReader(vorher); }
};

TEST(FuzzHostile, AccessFilesThatBreakTheirReaderAreRefusedAndTheModelKeepsWhatItHad)
{
    // Tight limits: the files that grow without bound meet them within a second.
    Leser leser({std::string(), 20, 256});
    for (const fs::path& p : Dateien("access")) {
        SCOPED_TRACE(p.filename().string());
        const std::string gz = Bytes(p);
        const std::string mdb = fuzz::Entpackt(reinterpret_cast<const std::uint8_t*>(gz.data()), gz.size());
        ASSERT_GT(mdb.size(), gz.size());
        const std::string ordner = fuzz::LeererOrdner("hostile-access");
        std::ofstream(ordner + "/BD_LN.mdb", std::ios::binary) << mdb;
        Host host(2);
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        new CBodenKlasse(&m, UxString("Sand"));
        const std::vector<std::string> vorher = Bodenklassen(m);
        const int stoffe = iAnzahlStoffe_g;
        const double version = fVersionsNummerDatei_g;
        fuzz::StillesUi ui;
        m.LeseNagisBodenart(UxString((ordner + "/").c_str()), 0);
        EXPECT_EQ(Bodenklassen(m), vorher);
        EXPECT_TRUE(Genannt(ui, "BD_LN.mdb")) << (ui.texte.empty() ? "no message" : ui.texte.back());
        // The reason in plain words, whatever build the reader is: no scrap of a report.
        for (const std::string& t : ui.texte)
            EXPECT_TRUE(t.find("==") == std::string::npos && t.find("Sanitizer") == std::string::npos) << t;
        EXPECT_EQ(iAnzahlStoffe_g, stoffe);
        EXPECT_EQ(fVersionsNummerDatei_g, version);
        EXPECT_EQ(iCallingProgramm_g, 2);
    }
}

TEST(FuzzHostile, AnAccessFileWhoseReaderCrashesIsRefusedWithAMessage)
{
    const fs::path mdb = fs::path(KALVENA_SHARED) / "fixtures" / "access" / "DateTestDatabase.mdb";
    if (!fs::exists(mdb))
        GTEST_SKIP() << "the Access fixture is not at " << mdb;
    const std::string ordner = fuzz::LeererOrdner("hostile-absturz");
    fs::copy_file(mdb, ordner + "/BD_LN.mdb");
    // The file itself reads; its reader dies as a fault of the library would end it.
    {
        CDaoDatabase db;
        db.Open((ordner + "/BD_LN.mdb").c_str());
        EXPECT_TRUE(db.IsAccessFile());
    }
    Leser leser({KALVENA_ABSTURZ, 20, 256});
    try {
        CDaoDatabase db;
        db.Open((ordner + "/BD_LN.mdb").c_str());
        ADD_FAILURE() << "opened with a reader that crashed";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetErrorCode(), 3343);
        const std::string text = e.m_pErrorInfo->m_strDescription.str();
        EXPECT_NE(text.find("BD_LN.mdb"), std::string::npos) << text;
        EXPECT_NE(text.find("signal 11"), std::string::npos) << text;
    }
    Host host(2);
    CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
    new CBodenKlasse(&m, UxString("Sand"));
    const std::vector<std::string> klassen = Bodenklassen(m);
    const std::vector<CObjekt*> objekte = fuzz::Objekte(m);
    fuzz::StillesUi ui;
    m.LeseNagisBodenart(UxString((ordner + "/").c_str()), 0);
    EXPECT_EQ(m.LeseNagisLandnutz(UxString((ordner + "/").c_str()), 0), 0);
    EXPECT_EQ(Bodenklassen(m), klassen);
    EXPECT_EQ(fuzz::Objekte(m), objekte);
    ASSERT_EQ(ui.texte.size(), 2u);
    for (const std::string& t : ui.texte) {
        EXPECT_NE(t.find("BD_LN.mdb"), std::string::npos) << t;
        EXPECT_NE(t.find("signal 11"), std::string::npos) << t;
    }
}

// A pollutant-load database that lacks the model's catchment: one message that names the
// file and what was missing; the definition and every pollutant count stay as they were.
TEST(FuzzHostile, APollutantDatabaseWithoutTheModelsCatchmentChangesNothing)
{
    for (const fs::path& p : Dateien("sewsys")) {
        SCOPED_TRACE(p.filename().string());
        Host host(6);
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        fuzz::SewsysModell(m);
        const int global = iAnzahlStoffe_g, modell = m.iAnzStoffe, definition = m.pStoffG->getAnzahlStoffe();
        const double reifen = m.pStoffG->fReifenmaterial;
        fuzz::StillesUi ui;
        CDaoDatabase db;
        db.Open(p.c_str(), 0, 1);
        EXPECT_EQ(m.LeseSewsys(&db), 0);
        ASSERT_EQ(ui.texte.size(), 1u);
        EXPECT_TRUE(Genannt(ui, p.filename().string())) << ui.texte.front();
        EXPECT_TRUE(Genannt(ui, std::string("ohne Datensatz f\xFCr das Gebiet \"") + fuzz::kSewsysGebiet + "\""))
            << ui.texte.front();
        EXPECT_EQ(iAnzahlStoffe_g, global);
        EXPECT_EQ(m.iAnzStoffe, modell);
        EXPECT_EQ(m.pStoffG->getAnzahlStoffe(), definition);
        EXPECT_TRUE(m.pStoffG->getNameKonz(0).IsEmpty());
        EXPECT_EQ(m.pStoffG->fReifenmaterial, reifen);
        for (int i = 0; i < CStoffG::kAnzahlSewsysSets; ++i)
            EXPECT_TRUE(m.pStoffG->GetSewsysSet(i)->cEinheit.IsEmpty()) << i;
    }
}

// World files of finite numbers whose placement overflows or covers no area: the image is
// not taken, the reason names the world file, and the map keeps the image it held and its
// extent.
TEST(FuzzHostile, WorldFilesThatPlaceTheImageAtNoFiniteAreaAreRefused)
{
    for (const fs::path& p : Dateien("worldfile")) {
        SCOPED_TRACE(p.filename().string());
        const std::string ordner = fuzz::LeererOrdner("hostile-welt");
        const fs::path welt = fs::path(ordner) / p.filename();
        fs::copy_file(p, welt);
        std::ofstream(ordner + "/gut.tfw") << "1\n0\n0\n-1\n0.5\n479.5\n";
        // Every image a photograph of 640 x 480 pixels.
        fuzz::Bildkarte karte(640, 480);
        karte.SetClientSize(64, 48);
        CMoImageLayer gut;
        gut.SetFile((ordner + "/gut.tif").c_str());
        ASSERT_EQ(karte.GetLayers().Add(gut), 1);
        ZoomFull(karte);
        const CMoRectangle vorher = karte.GetExtent();
        CMoImageLayer bild;
        bild.SetFile((fs::path(ordner) / p.stem()).string().append(".tif").c_str());
        EXPECT_EQ(karte.GetLayers().Add(bild), 0);
        EXPECT_NE(karte.grund.str().find(welt.string()), std::string::npos) << karte.grund.str();
        EXPECT_TRUE(bild.GetExtent().IsNull());
        EXPECT_EQ(karte.GetLayers().GetCount(), 1);
        ZoomFull(karte);
        for (const auto& [ist, soll] : {std::pair{karte.GetExtent(), vorher}, std::pair{karte.GetFullExtent(), gut.GetExtent()}}) {
            EXPECT_EQ(ist.GetLeft(), soll.GetLeft());
            EXPECT_EQ(ist.GetBottom(), soll.GetBottom());
            EXPECT_EQ(ist.GetRight(), soll.GetRight());
            EXPECT_EQ(ist.GetTop(), soll.GetTop());
        }
    }
}

TEST(FuzzHostile, CutFilesAreReadErrorsNamingTheirLine)
{
    // A time series cut short: the run stops at the cut with the file and the line.
    {
        Host host(2);
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        m.iZeitschrittMin = 60;
        auto* z = new CZeitreihe(&m, UxString("Zufluss"), 3);
        const fs::path p = Geschnitten("silent-timeseries-uvf-cut-601.uvf");
        z->SetDateiName(UxString(p.c_str()));
        z->SetTypFromExtension();
        fuzz::StillesUi ui;
        z->LeseKopf();
        m.datAktuell = z->getDatumErsterSatz();
        z->InitSimulation();
        bool gemeldet = false;
        try {
            for (int tag = 0; tag < 12; ++tag) {
                z->LeseTag(1);
                m.datAktuell = m.datAktuell + 1;
            }
        } catch (CFehler& f) {
            f.Behandlung();
            gemeldet = true;
        }
        EXPECT_TRUE(gemeldet);
        EXPECT_TRUE(Genannt(ui, p.filename().string()));
        EXPECT_TRUE(Genannt(ui, "Zeile 26")) << (ui.texte.empty() ? "no message" : ui.texte.back());
    }
    // Time-area files cut inside a point, at the end of a line before the block's curve
    // reached the whole area, and behind the "ZFL" line that opens a second block: no curve
    // changes. The file cut in front of a second block's "ZFL" line holds one whole block, as
    // a file of one block does, and is read.
    const struct {
        const char* datei;
        const char* zeile; // null: read whole
    } zfl[] = {{"silent-nagis-zfl-cut-86.zfl", "Zeile 7"},
               {"silent-nagis-zfl-cut-170-line-end.zfl", "Zeile 10"},
               {"silent-nagis-zfl-cut-258-block-header.zfl", nullptr},
               {"silent-nagis-zfl-cut-263-after-block-keyword.zfl", "Zeile 15"}};
    for (const auto& f : zfl) {
        SCOPED_TRACE(f.datei);
        Host host(2);
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        auto* g = new CGebiet(&m, UxString("TG1"));
        const int punkte = g->getZFL() ? g->getZFL()->getAnzahlKennlPunkte() : 0;
        const fs::path p = Geschnitten(f.datei);
        fuzz::StillesUi ui;
        if (f.zeile) {
            EXPECT_EQ(m.LeseNagisZFL(UxString(p.c_str())), 0);
            EXPECT_EQ(g->getZFL() ? g->getZFL()->getAnzahlKennlPunkte() : 0, punkte);
            EXPECT_TRUE(Genannt(ui, p.filename().string() + ", " + f.zeile))
                << (ui.texte.empty() ? "no message" : ui.texte.back());
        } else {
            EXPECT_EQ(m.LeseNagisZFL(UxString(p.c_str())), 1);
            EXPECT_TRUE(ui.texte.empty()) << ui.texte.front();
            ASSERT_NE(g->getZFL(), nullptr);
            ASSERT_EQ(g->getZFL()->getAnzahlKennlPunkte(), 11);
            EXPECT_DOUBLE_EQ(g->getZFL()->getXWert(10), 50.0 * 60.0);
            EXPECT_DOUBLE_EQ(g->getZFL()->getYWert(10), 1.0);
        }
    }
    // The CSV layouts: cut inside a title line, cut behind a separator. The model says it
    // was not read, and "done" is not reported.
    const struct {
        const char* datei;
        int host;
        const char* zeile;
    } csv[] = {{"silent-general-csv-host4-cut-20132.csv", 4, "Zeile 71"}, {"silent-wb-csv-cut-222.csv", 6, "Zeile 5"}};
    for (const auto& f : csv) {
        SCOPED_TRACE(f.datei);
        Host host(f.host);
        const fs::path p = Geschnitten(f.datei);
        fuzz::StillesUi ui;
        platform::CFakeWnd fenster;
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt m(&fenster, in, 0.0, 0);
        EXPECT_EQ(m.bLeseFehler, 1);
        EXPECT_TRUE(fenster.MessagesOf(WM_USER + 100).empty() ||
                    std::none_of(fenster.Messages().begin(), fenster.Messages().end(),
                                 [](const platform::CFakeWnd::Message& n) { return n.wParam == 6007; }));
        EXPECT_TRUE(Genannt(ui, f.datei));
        EXPECT_TRUE(Genannt(ui, f.zeile)) << (ui.texte.empty() ? "no message" : ui.texte.back());
    }
}

// Pipes of a trench or a swale-trench element whose diameters no pipe page takes (negative,
// beyond 9999 mm): each file of the folder is refused by the general CSV reader of the host
// its name gives, naming the file, the line and the field, once; no element is read, least of
// all one shown with a DN its diameters contradict.
TEST(FuzzHostile, PipeDiametersNoPageTakesAreRefusedNamingTheFieldOnce)
{
    for (const fs::path& p : Dateien("csv-pipe-diameters")) {
        SCOPED_TRACE(p.filename().string());
        const std::string name = p.filename().string();
        const size_t h = name.find("host");
        ASSERT_NE(h, std::string::npos);
        Host host(name[h + 4] - '0');
        fuzz::StillesUi ui;
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt m(nullptr, in, 0.0, 0);
        EXPECT_EQ(m.bLeseFehler, 1);
        ASSERT_EQ(ui.texte.size(), 1u) << (ui.texte.empty() ? "no message" : ui.texte.back());
        EXPECT_TRUE(Genannt(ui, name + " in Zeile ")) << ui.texte.front();
        EXPECT_TRUE(Genannt(ui, ": DN = ")) << ui.texte.front();
    }
}

// Area names of the NASIM import that hold a ';' or a quote closed inside: each area is read
// with its size, its sealed part split off and its target (the ';' had dropped the sealed
// part and the share, the quote the link to its catchment), and only the usual count of
// elements without a target is said.
TEST(FuzzHostile, NasimAreaNamesWithASemicolonOrAQuoteInsideKeepTheirValuesAndTarget)
{
    const std::pair<const char*, const char*> dateien[] = {
        {"silent-nasim-quote-closed-inside-name-loses-target.txt", "\"Mu\"de1"},
        {"silent-nasim-semicolon-in-area-name-drops-sealed-part.txt", "Mu;de1"},
    };
    ASSERT_EQ(Dateien("nasim-names").size(), std::size(dateien));
    for (const auto& [datei, name] : dateien) {
        SCOPED_TRACE(datei);
        const fs::path p = fs::path(KALVENA_SHARED) / "fixtures" / "hostile" / "nasim-names" / datei;
        Host host(4);
        fuzz::StillesUi ui;
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt m(nullptr, in, 0.0, 2);
        ASSERT_EQ(ui.texte.size(), 1u) << (ui.texte.empty() ? "no message" : ui.texte.back());
        EXPECT_NE(ui.texte[0].find("4 Elemente ohne Ziel"), std::string::npos) << ui.texte[0];
        for (const auto& [teil, ha] : {std::pair{std::string(name), 0.6}, std::pair{std::string(name) + "_Vers", 0.4}}) {
            SCOPED_TRACE(teil);
            auto* f = dynamic_cast<CAbfluss*>(m.FlaecheListe->find(UxString(teil.c_str())));
            ASSERT_NE(f, nullptr);
            EXPECT_DOUBLE_EQ(f->getFlaeche(), ha);
            EXPECT_EQ(f->getNameZiel(), "S");
        }
    }
}

// A swale whose name holds a ';' out of quotes: its line is refused naming it, where the name's
// parts had become the swale's name and target and its shares had moved by one field.
TEST(FuzzHostile, AWaterBalanceLineANamesSemicolonMovedIsRefusedAtItsLine)
{
    const fs::path p = Dateien("csv_wb-names").front();
    ASSERT_EQ(p.filename(), "silent-wb-csv-semicolon-in-name-shifts-record.csv");
    Host host(6);
    fuzz::StillesUi ui;
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt m(nullptr, in, 0.0, 0);
    EXPECT_EQ(m.bLeseFehler, 1);
    EXPECT_TRUE(Genannt(ui, p.filename().string() + " in Zeile 25\ndas Feld \"Verdustung[%]\" ist leer"))
        << (ui.texte.empty() ? "no message" : ui.texte.back());
    EXPECT_EQ(m.Objektliste->find(UxString("Mu")), nullptr);
    EXPECT_EQ(m.Objektliste->find(UxString("de 1")), nullptr);
}

// GAEB XML texts with a character reference the model cannot hold: the bill's import refuses
// the file naming the position and the field and takes nothing of it (the zero had cut the
// short text to "Erd", the surrogate had become "?").
TEST(FuzzHostile, GaebTextsWithAReferenceTheBillCannotHoldAreRefusedNamingPositionAndField)
{
    const std::pair<const char*, const char*> dateien[] = {
        {"silent-gaeb-xml-char-ref-surrogate-becomes-question-marks.x81",
         "dahinter steht die Zeichenreferenz &#xD800;, die f\xfcr das Ersatzzeichen U+D800 steht."},
        {"silent-gaeb-xml-char-ref-zero-cuts-short-text.x81",
         "dahinter steht die Zeichenreferenz &#0;, die f\xfcr ein Nullzeichen steht."},
    };
    ASSERT_EQ(Dateien("gaeb").size(), std::size(dateien));
    for (const auto& [datei, grund] : dateien) {
        SCOPED_TRACE(datei);
        const fs::path p = fs::path(KALVENA_SHARED) / "fixtures" / "hostile" / "gaeb" / datei;
        Host host(6);
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        ASSERT_NE(m.pMassenErmittlung, nullptr);
        const std::vector<std::string> vorher = Namen(m);
        fuzz::StillesUi ui;
        EXPECT_EQ(m.pMassenErmittlung->LeseGaebLangTexte(UxFilename(p.c_str()), 1), 0);
        EXPECT_TRUE(Genannt(ui, datei));
        EXPECT_TRUE(Genannt(ui, std::string("Position \"01.1\", Kurztext: der Text \"Erd\" ist nicht lesbar: ") + grund))
            << (ui.texte.empty() ? "no message" : ui.texte.back());
        EXPECT_EQ(Namen(m), vorher);
    }
}

} // namespace

namespace {

// What the persistent loop under afl-fuzz counts on: whatever one input changes of the
// model library's process-wide state is back as it was before the next one.
TEST(FuzzZustand, AnInputLeavesTheProcessWideStateAsItFoundIt)
{
    Host host(6);
    const int guete = CTarveloObjekt::bGuete;
    const double version = fVersionsNummerDatei_g;
    const int fehler = CObjekt::iAnzahlLeseFehler;
    const std::size_t listen = CTarveloObjekt::ListeMitListen.size();
    {
        fuzz::StillesUi ui;
        fuzz::Zustand zustand;
        const std::string p = fuzz::TempDatei("zustand.qxd");
        {
            CTarveloObjekt m(nullptr, UxString("Zustand"), 0.0);
            ASSERT_EQ(m.SpeichereDatei(UxString(p.c_str())), 1);
        }
        std::ifstream in(p, std::ios::binary);
        const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz::Archiv(reinterpret_cast<const std::uint8_t*>(d.data()), d.size()), 1);
        CTarveloObjekt::ListeMitListen.push_back(nullptr);
        CTarveloObjekt::bGuete = !guete;
        fVersionsNummerDatei_g = 1.5;
        CObjekt::iAnzahlLeseFehler += 2;
        iCallingProgramm_g = 4;
    }
    EXPECT_EQ(CTarveloObjekt::bGuete, guete);
    EXPECT_EQ(fVersionsNummerDatei_g, version);
    EXPECT_EQ(CObjekt::iAnzahlLeseFehler, fehler);
    EXPECT_EQ(CTarveloObjekt::ListeMitListen.size(), listen);
    EXPECT_EQ(iCallingProgramm_g, 6);
}

// The element and rain harnesses keep one model from input to input: a file that added to
// it leaves the next input a new model again; a refused one leaves the kept model as it was.
TEST(FuzzZustand, TheKeptModelIsANewModelForEveryInput)
{
    Host host(6);
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    std::vector<BYTE> datei;
    {
        CTarveloObjekt quelle(nullptr, UxString("Quelle"), 0.0);
        const CRuntimeClass* rc = CRuntimeClass::FromName("CMulde");
        ASSERT_TRUE(rc && rc->m_pfnCreateObject);
        auto* mulde = dynamic_cast<CObjekt*>(rc->CreateObject());
        ASSERT_NE(mulde, nullptr);
        mulde->EinfuegeInListe(&quelle);
        UxString name("Mulde Z");
        mulde->setName(name);
        mulde->Init2();
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        ASSERT_EQ(quelle.ExportObjekt(ar, {mulde}), 1);
        ar.Close();
        datei = f.Detach();
    }
    ASSERT_GT(datei.size(), 16u);

    fuzz::Vorbereiten(6, fuzz::Vorlage::neu);
    const std::vector<std::string> neu = Namen(fuzz::VorlageModell());
    EXPECT_EQ(fuzz::Element(datei.data(), datei.size()), 1);
    EXPECT_EQ(Namen(fuzz::VorlageModell()), neu);

    CTarveloObjekt* behalten = &fuzz::VorlageModell();
    EXPECT_EQ(fuzz::Element(datei.data(), datei.size() / 2), 0);
    EXPECT_EQ(&fuzz::VorlageModell(), behalten);
    EXPECT_EQ(Namen(fuzz::VorlageModell()), neu);

    // The control: the file does add its element to a new model.
    CTarveloObjekt ziel(nullptr, UxString("Ziel"), 0.0);
    CMemFile f(datei);
    CArchive ar(&f, CArchive::load);
    ar.m_strFileName = "z.qxe";
    EXPECT_EQ(ziel.ImportObjekt(ar), 1);
    EXPECT_NE(ziel.Objektliste->find(UxString("Mulde Z")), nullptr);
}

// The harness that reads through a file takes a model archive and an element file the
// program wrote, each from its file on disk, and refuses either cut in half.
TEST(FuzzZustand, TheFileHarnessReadsAnArchiveAndAnElementFileFromTheirFiles)
{
    Host host(6);
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    const std::string qxd = fuzz::TempDatei("quelle.qxd"), qxe = fuzz::TempDatei("quelle.qxe");
    {
        CTarveloObjekt quelle(nullptr, UxString("Quelle"), 0.0);
        std::vector<CObjekt*> elemente = fuzz::AlleElemente(quelle);
        ASSERT_FALSE(elemente.empty());
        ASSERT_EQ(quelle.SpeichereDatei(UxString(qxd.c_str())), 1);
        CFile f(qxe.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        ASSERT_EQ(quelle.ExportObjekt(ar, elemente), 1);
        ar.Close();
        f.Close();
    }
    fuzz::Vorbereiten(6, fuzz::Vorlage::neu);
    const std::vector<std::string> neu = Namen(fuzz::VorlageModell());
    for (const std::string& p : {qxd, qxe}) {
        SCOPED_TRACE(p);
        const std::string b = Bytes(p);
        ASSERT_GT(b.size(), 64u);
        EXPECT_EQ(fuzz::ArchivUndElementDatei(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()), 1);
        EXPECT_EQ(fuzz::ArchivUndElementDatei(reinterpret_cast<const std::uint8_t*>(b.data()), b.size() / 2), 0);
        EXPECT_EQ(Namen(fuzz::VorlageModell()), neu);
    }
}

// The rain harness reads the days of its file as a run does: a record behind the header
// that is broken is a refusal, the file whole is read.
TEST(FuzzZustand, TheRainHarnessReadsTheDaysOfItsFile)
{
    fuzz::Vorbereiten(6, fuzz::Vorlage::leer);
    const std::string md = std::string(1, '\0') + Bytes(KALVENA_FIXTURES "/rain/RABCD_71.dat");
    std::string kaputt = md;
    const std::size_t satz = kaputt.find("ABCD  2 1197110");
    ASSERT_NE(satz, std::string::npos);
    kaputt.replace(satz, 15, "ABCD  2 1197199");
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    EXPECT_EQ(fuzz::Regen(reinterpret_cast<const std::uint8_t*>(md.data()), md.size()), 1);
    EXPECT_EQ(fuzz::Regen(reinterpret_cast<const std::uint8_t*>(kaputt.data()), kaputt.size()), 0);
}

// A swale whose name the database keeps as "Mul", C0 80 (an overlong zero) and "de": the
// reader refuses the record naming the table, the record and the field, and the model stays
// as it was. (The file is of host 6; the databases of hosts 2 and 4 are refused alike, see
// ContainerSqliteText.)
TEST(FuzzHostile, AnOverlongZeroInADatabaseNameIsRefusedNamingItsTableRecordAndField)
{
    const fs::path p = Dateien("sqlite").front();
    ASSERT_EQ(p.filename(), "silent-sqlite-host6-overlong-nul-in-name.sqlite");
    Host host(6);
    fuzz::StillesUi ui;
    CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
    const std::vector<std::string> vorher = Namen(m);
    std::string meldung;
    CDaoDatabase db;
    db.Open(p.c_str(), 0, 1);
    try {
        m.LeseDAO(&db);
    } catch (CDaoException& e) {
        meldung = e.m_pErrorInfo->m_strDescription.str();
    }
    db.Close();
    EXPECT_EQ(meldung, "The field 'Name' of record 2 of table 'ABFLUSS' holds a text that cannot be read: "
                       "the overlong sequence C0 80 at byte 4, behind 'Mul'.");
    EXPECT_EQ(Namen(m), vorher);
}

// Databases whose swale and trench share a name, each read as a model of the host its name
// gives: both come back, the trench under a name of its own that the closing message gives,
// and no word of the model holding the name, as both came from the file.
TEST(FuzzHostile, ASwaleAndATrenchOfOneNameInADatabaseComeBackBoth)
{
    for (const fs::path& p : Dateien("sqlite-names")) {
        SCOPED_TRACE(p.filename().string());
        const std::string datei = p.filename().string();
        const std::size_t h = datei.find("-host");
        ASSERT_NE(h, std::string::npos);
        const int host = datei[h + 5] - '0';
        fuzz::Vorbereiten(host);
        CTarveloObjekt::InitTabellen();
        Host mit(host);
        const std::string b = Bytes(p);
        const std::string db = fuzz::TempDatei("zwei-arten.sqlite");
        {
            const std::string d = fuzz::Entpackt(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
            std::ofstream(db, std::ios::binary | std::ios::trunc) << d;
        }
        fuzz::StillesUi ui;
        CTarveloObjekt m(nullptr, UxString("Ziel"), 0.0);
        CDaoDatabase datenbank;
        datenbank.Open(db.c_str(), 0, 1);
        EXPECT_EQ(m.LeseDAO(&datenbank), 1);
        datenbank.Close();
        std::vector<std::string> mulden, rigolen;
        for (CObjekt* o : *m.Objektliste) {
            const std::string k = o->GetRuntimeClass()->m_lpszClassName;
            if (k == "CMulde")
                mulden.push_back(o->getName().str());
            else if (k == "CRigole")
                rigolen.push_back(o->getName().str());
        }
        ASSERT_EQ(mulden.size(), 1u) << (ui.texte.empty() ? "no message" : ui.texte.back());
        ASSERT_EQ(rigolen.size(), 1u) << (ui.texte.empty() ? "no message" : ui.texte.back());
        EXPECT_EQ(rigolen.front(), mulden.front() + " (2)");
        EXPECT_TRUE(Genannt(ui, "\x84" + mulden.front() + "\x93 als \x84" + rigolen.front() + "\x93")) << ui.texte.back();
        EXPECT_FALSE(Genannt(ui, "im Modell")) << ui.texte.back();
    }
}

// The first area's name opens a quote it never closes: the import is refused naming that
// line, where the quote took the rest of the block, the area's size and sealed share, into
// the name.
TEST(FuzzHostile, ANasimQuoteLeftOpenIsRefusedNamingItsLine)
{
    const fs::path p = Dateien("nasim").front();
    ASSERT_EQ(p.filename(), "silent-nasim-unbalanced-quote-in-area-name.txt");
    Host host(4);
    fuzz::StillesUi ui;
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt m(nullptr, in, 0.0, 2);
    EXPECT_TRUE(Genannt(ui, p.filename().string() + " in Zeile 2: ein doppeltes Anf\xFChrungszeichen wird in der Zeile "
                                                  "nicht geschlossen"))
        << (ui.texte.empty() ? "no message" : ui.texte.back());
    EXPECT_FALSE(Genannt(ui, "ohne Ziel"));
    for (CObjekt* o : *m.FlaecheListe)
        EXPECT_EQ(o->getName().Find("Mu;"), -1) << o->getName().c_str();
}

} // namespace
