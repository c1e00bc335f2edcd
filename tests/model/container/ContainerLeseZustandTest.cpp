// A file a reader refuses changes nothing: neither the model it was to be read into (also
// when the tables it read before the failing one were whole) nor the state that every model
// of the process shares.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffG.h"
#include "model/retention/RHB.h"
#include "platform/Archive.h"
#include "platform/Dao.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The shared state a read sets, as a test sees it.
struct Zustand {
    double version = fVersionsNummerDatei_g;
    int hostDatei = iHostcodeDatei_g;
    int erweiterung = iErweiterungDatei_g;
    int stoffe = iAnzahlStoffe_g;
    int stoffeDatei = CBecken::iAnzStoffeDatei;
    std::vector<int> module = {CTarveloObjekt::bGuete, CTarveloObjekt::bKlaer, CTarveloObjekt::bNatur,
                               CTarveloObjekt::bSewsys, CTarveloObjekt::bTemp};
    bool operator==(const Zustand&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Zustand& z)
{
    o << "version " << z.version << ", host " << z.hostDatei << ", revision " << z.erweiterung << ", pollutants "
      << z.stoffe << "/" << z.stoffeDatei << ", modules";
    for (int m : z.module)
        o << " " << m;
    return o;
}

// What a read into a model may not change when it fails: its objects and its title data.
std::string Abbild(CTarveloObjekt& m)
{
    std::string s = m.pFirmendaten ? m.pFirmendaten->sFirma.str() : "-";
    for (CObjekt* o : *m.Objektliste)
        s += ";" + o->getName().str();
    return s;
}

void Kuerze(const fs::path& p)
{
    fs::resize_file(p, fs::file_size(p) / 2);
}

class ContainerLeseZustand : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-lesezustand-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A host with pollutants: its readers set their count.
        iCallingProgramm_g = 4;
        CTarveloObjekt::InitTabellen();
        bDAODatabaseExist = 0;
    }
    void TearDown() override
    {
        bDAODatabaseExist = 0;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A model with tables before and after the one a case breaks: company data, a
    // retention basin, an outlet.
    static std::unique_ptr<CTarveloObjekt> Quelle()
    {
        auto m = std::make_unique<CTarveloObjekt>(nullptr, "Quelle", 0.0);
        m->pFirmendaten->sFirma = "Aus der Datei";
        auto* b = new CRHB(m.get(), UxString("Becken aus der Datei"));
        b->Init2();
        m->InitBestand();
        return m;
    }

    ModellGlobale globale;
    JedeAntwortUi ui;
    fs::path dir;
};

TEST_F(ContainerLeseZustand, ARefusedFileLeavesTheModelAndTheSharedStateAsTheyWere)
{
    struct Fall {
        const char* name;
        // Writes the broken file.
        std::function<void(const fs::path&)> schreibe;
        // Reads it into the model: false when it was refused.
        std::function<bool(CTarveloObjekt&, const fs::path&)> lies;
    };
    const Fall faelle[] = {
        {"archive cut short",
         [](const fs::path& p) {
             EXPECT_EQ(Quelle()->SpeichereDatei(UxString(p.c_str())), 1);
             Kuerze(p);
         },
         [](CTarveloObjekt&, const fs::path& p) {
             std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
             return m != nullptr;
         }},
        {"element file cut short",
         [](const fs::path& p) {
             {
                 auto q = Quelle();
                 CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
                 CArchive ar(&f, CArchive::store);
                 q->ExportObjekt(ar, {q->Objektliste->find(UxString("Becken aus der Datei"))});
                 ar.Close();
             }
             Kuerze(p);
         },
         [](CTarveloObjekt& ziel, const fs::path& p) {
             CFile f(p.c_str(), CFile::modeRead);
             CArchive ar(&f, CArchive::load);
             ar.m_strFileName = p.c_str();
             return ziel.ImportObjekt(ar) == 1;
         }},
        {"dBase tables without a later one",
         [](const fs::path& p) {
             fs::create_directories(p);
             EXPECT_EQ(Quelle()->SchreibeDBaseDateien(UxString(p.c_str())), 1);
             fs::remove(p / "AUSLASS.dbf");
         },
         [](CTarveloObjekt& ziel, const fs::path& p) { return ziel.LeseDBaseDateien(UxString(p.c_str())) == 1; }},
        {"database whose later table lacks a column",
         [](const fs::path& p) {
             CDaoDatabase db;
             db.Create(p.c_str());
             Quelle()->SchreibeDAO(&db);
             CDaoTableDef td(&db);
             td.Open("RHB");
             td.DeleteField("Name");
             td.Close();
             db.Close();
         },
         [](CTarveloObjekt& ziel, const fs::path& p) {
             CDaoDatabase db;
             db.Open(p.c_str(), 0, 1);
             // The database layer's failure goes to the caller.
             EXPECT_THROW(ziel.LeseDAO(&db), CDaoException);
             return false;
         }},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path p = dir / ("fall" + std::to_string(i++) + ".sqlite");
        f.schreibe(p);
        CTarveloObjekt ziel(nullptr, "Ziel", 0.0);
        ziel.pFirmendaten->sFirma = "Eigene";
        // The state of a model of another pollutant count, host and modules.
        iAnzahlStoffe_g = 1;
        fVersionsNummerDatei_g = 3.25;
        iHostcodeDatei_g = 7;
        iErweiterungDatei_g = 0;
        CBecken::iAnzStoffeDatei = -1;
        CTarveloObjekt::bKlaer = CTarveloObjekt::bNatur = CTarveloObjekt::bSewsys = 1;
        const Zustand vorher;
        const std::string modell = Abbild(ziel);
        ui.texte.clear();
        EXPECT_FALSE(f.lies(ziel, p));
        EXPECT_EQ(Zustand(), vorher);
        EXPECT_EQ(Abbild(ziel), modell);
        if (std::string(f.name).rfind("database", 0) != 0) {
            EXPECT_FALSE(ui.Fehler().empty()) << "refused without a word";
        }
    }
}

} // namespace
