// A model holding one element of every kind the program can create goes out through each
// layout and comes back: every element is compared field by field, with the general CSV
// record of each element (every field the element writes) before and after as the
// comparison, and its kind. A kind a layout cannot hold is refused at export with a
// message that names it, before the file gets a line.
#include "../objects/ModellGlobale.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The fields of a record, its lines one after the other.
std::vector<std::string> Felder(const std::string& satz)
{
    std::vector<std::string> f;
    std::string feld;
    for (char c : satz) {
        if (c == '\r')
            continue;
        if (c == ';' || c == '\n') {
            if (c == ';' || !feld.empty())
                f.push_back(feld);
            feld.clear();
            continue;
        }
        feld += c;
    }
    if (!feld.empty())
        f.push_back(feld);
    return f;
}

enum Layout { ARCHIV, ELEMENTDATEI, CSV_ALLGEMEIN, CSV_WB };

// Every kind of element, with the layouts that cannot hold it, and the kind the CSV layouts
// give back when it is not the element's own.
struct Art {
    const char* klasse;
    std::set<int> verweigert;
    const char* alsCsv = nullptr;
};

// Refused by the general CSV layout: the sewer-network and treatment base kinds, whose
// writers leave keyword and line end to the kinds built on them (the soil storage is the
// green roof's layer), and the flow-through and storage tank bases, which write "BECKEN"
// and would come back as basins. Refused by the water-balance layout: a withdrawal (no flow
// element of the computation order), kinds whose keyword no reader there knows, and those
// whose keyword reads back as another kind.
// The dummy node writes the flow element's record under the base keyword, which no CSV
// reader takes. The collectors come back from the CSV layouts as pipes, as older files need.
const Art kArten[] = {
    {"CMulde", {}}, {"CRigole", {}}, {"CSorvan", {}}, {"CMuldenRigolenElement", {}}, {"CGruendach", {}},
    {"CFlaechenVersickerung", {}}, {"CSchachtVersickerung", {}}, {"CBrauchwasserSpeicher", {}}, {"CTeich", {}},
    {"CRHB", {}}, {"CRegenKlaerBecken", {}}, {"CBodenfilterbecken", {}}, {"CBecken", {}}, {"CSickerBecken", {}},
    {"CVerdunstBecken", {}}, {"CVerdunstSickerBecken", {}}, {"CMRFlaeche", {}}, {"CGebiet", {}},
    {"CFliessgewaesser", {}}, {"CDBH", {}}, {"CAbfDok", {}}, {"CExternerZufluss", {}}, {"CTrockenwetter", {}},
    {"CEinzelspeicher", {}}, {"CRigoleBasis", {}}, {"CMRBasisElement", {}}, {"CEntnahme", {CSV_WB}},
    {"CRohrleitung", {}},
    {"CBodenSpeicher", {CSV_ALLGEMEIN}}, {"CSpeicher", {CSV_ALLGEMEIN, CSV_WB}}, {"CKlaerBecken", {CSV_ALLGEMEIN, CSV_WB}},
    {"CTransportBasis", {CSV_ALLGEMEIN, CSV_WB}}, {"CRueVerzweigung", {CSV_ALLGEMEIN, CSV_WB}},
    {"CAbfluss", {CSV_ALLGEMEIN, CSV_WB}}, {"CDBN", {}}, {"CDezRWBGebiet", {}},
    {"CFBH", {}}, {"CFBN", {}}, {"CKlaeranlage", {}}, {"CNachklaerBecken", {}}, {"CRegenueberlauf", {}},
    {"CSKOE", {}}, {"CSKUE", {}}, {"CVerzweigung", {}}, {"CVorklaerBecken", {}}, {"CBelebungsBecken", {}},
    {"CDurchlaufbecken", {CSV_ALLGEMEIN, CSV_WB}}, {"CFangbecken", {CSV_ALLGEMEIN, CSV_WB}},
    {"CBelebungsverfahren", {}}, {"CAbflussDummy", {CSV_ALLGEMEIN, CSV_WB}},
    {"CTranslationssammler", {}, "CRohrleitung"}, {"CRetentionssammler", {}, "CRohrleitung"},
};

class ContainerRoundTrip : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-rundreise-" + std::to_string(getpid()) + "-" +
                                           std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::SetDecimalChar('.');
        host = iCallingProgramm_g;
        iCallingProgramm_g = GetParam() == CSV_ALLGEMEIN ? 4 : 6;
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A model holding one element of each kind given, completed as a model that was read.
    std::unique_ptr<CTarveloObjekt> Modell(const std::vector<const char*>& klassen, std::vector<std::string>& namen)
    {
        auto m = std::make_unique<CTarveloObjekt>(nullptr, "Rundreise", 0.0);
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
        }
        m->CheckProg();
        m->Init2();
        m->InitAllgemeinesEtc();
        m->InitNirvanaEtc();
        m->InitBestand();
        return m;
    }

    // Writes the model in the layout (an element file: the elements named); false when the
    // export was refused (the error in `fehler`).
    bool Export(CTarveloObjekt& m, const fs::path& p, const std::vector<std::string>& namen, std::string& fehler)
    {
        try {
            int ok = 0;
            switch (GetParam()) {
            case ARCHIV:
                ok = m.SpeichereDatei(UxString(p.c_str()));
                break;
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
            default: {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                ok = m.SchreibeObjekt(out);
                break;
            }
            }
            EXPECT_EQ(ok, 1);
            return true;
        } catch (CFehler& f) {
            fehler = f.getText().str();
            return false;
        }
    }

    std::unique_ptr<CTarveloObjekt> Import(const fs::path& p)
    {
        std::unique_ptr<CTarveloObjekt> b;
        switch (GetParam()) {
        case ARCHIV:
            b.reset(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
            break;
        case ELEMENTDATEI: {
            b = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            CFile f(p.c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load);
            ar.m_strFileName = p.c_str();
            EXPECT_EQ(b->ImportObjekt(ar), 1);
            break;
        }
        default: {
            UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
            b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
            EXPECT_EQ(b->bLeseFehler, 0);
            break;
        }
        }
        return b;
    }

    // The element's record in the layout's terms: the general CSV record, or for the
    // water-balance layout, which holds the balance shares alone, its line of the measures
    // block. Empty when the model has no element of that name.
    std::string Satz(CTarveloObjekt& m, const std::string& name)
    {
        CObjekt* o = m.Objektliste->find(UxString(name.c_str()));
        if (!o)
            return {};
        const fs::path p = dir / "satz.csv";
        {
            UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
            if (GetParam() == CSV_WB) {
                m.SchreibeObjektWB(out, o, 4);
            } else {
                o->SetAusgabeKopf(0);
                o->SchreibeObjekt(out, 0);
            }
        }
        // The record lines, without the header lines the writer puts before them.
        std::istringstream zeilen(Lies(p));
        std::string satz;
        for (std::string z; std::getline(zeilen, z);)
            if (z.rfind("REM_", 0) != 0)
                satz += z + "\n";
        return satz;
    }

    static std::string Klasse(CTarveloObjekt& m, const std::string& name)
    {
        CObjekt* o = m.Objektliste->find(UxString(name.c_str()));
        return o ? o->GetRuntimeClass()->m_lpszClassName : "";
    }

    ModellGlobale globale;
    fs::path dir;
    int host = 6;
};

TEST_P(ContainerRoundTrip, AModelOfEveryKindComesBackFieldByField)
{
    platform::ScopedFakeUi ui;
    const bool csv = GetParam() == CSV_ALLGEMEIN || GetParam() == CSV_WB;
    std::vector<const char*> klassen, zurueck;
    for (const Art& a : kArten)
        if (!a.verweigert.count(GetParam())) {
            klassen.push_back(a.klasse);
            zurueck.push_back(csv && a.alsCsv ? a.alsCsv : a.klasse);
        }
    std::vector<std::string> namen;
    auto a = Modell(klassen, namen);
    ASSERT_EQ(namen.size(), klassen.size());

    const fs::path p = dir / "modell";
    std::string fehler;
    ASSERT_TRUE(Export(*a, p, namen, fehler)) << fehler;
    // The water-balance export computes the balance: the records before are taken after it.
    std::map<std::string, std::string> vorher, wortVorher;
    for (const std::string& n : namen) {
        vorher[n] = Satz(*a, n);
        wortVorher[n] = a->Objektliste->find(UxString(n.c_str()))->getTypName().str();
    }
    auto b = Import(p);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(ui.Calls().empty()) << ui.Calls().front().text.str();

    for (size_t i = 0; i < namen.size(); ++i) {
        const std::string& n = namen[i];
        SCOPED_TRACE(klassen[i]);
        EXPECT_EQ(Klasse(*b, n), zurueck[i]) << "exported, then lost or read back as another kind";
        std::vector<std::string> f1 = Felder(vorher[n]);
        const std::vector<std::string> f2 = Felder(Satz(*b, n));
        ASSERT_FALSE(f1.empty());
        if (zurueck[i] != std::string(klassen[i])) {
            // The same record under the keyword of the kind it came back as.
            CObjekt* o = b->Objektliste->find(UxString(n.c_str()));
            ASSERT_NE(o, nullptr);
            const std::string wort = o->getTypName().str();
            EXPECT_NE(wort, wortVorher[n]);
            auto k = std::find(f1.begin(), f1.end(), wortVorher[n]);
            ASSERT_NE(k, f1.end()) << vorher[n];
            *k = wort;
        }
        EXPECT_EQ(f2.size(), f1.size());
        for (size_t k = 0; k < f1.size() && k < f2.size(); ++k)
            EXPECT_EQ(f2[k], f1[k]) << "field " << k + 1;
    }
}

TEST_P(ContainerRoundTrip, AKindTheLayoutCannotHoldIsRefusedByNameBeforeTheFileGetsALine)
{
    int verweigert = 0;
    for (const Art& art : kArten) {
        if (!art.verweigert.count(GetParam()))
            continue;
        SCOPED_TRACE(art.klasse);
        platform::ScopedFakeUi ui;
        std::vector<std::string> namen;
        auto a = Modell({art.klasse}, namen);
        ASSERT_EQ(namen.size(), 1u);
        const fs::path p = dir / "verweigert";
        std::string fehler;
        ASSERT_FALSE(Export(*a, p, namen, fehler)) << "a file without the element would be taken for the whole model";
        ++verweigert;
        EXPECT_NE(fehler.find(namen[0]), std::string::npos) << fehler;
        EXPECT_NE(fehler.find(art.klasse), std::string::npos) << fehler;
        std::error_code ec;
        EXPECT_TRUE(!fs::exists(p, ec) || fs::file_size(p, ec) == 0) << Lies(p);
    }
    if (verweigert == 0)
        GTEST_SKIP() << "this layout holds every kind";
}

std::string LayoutName(const ::testing::TestParamInfo<int>& i)
{
    const char* const n[] = {"Archive", "ElementFile", "GeneralCsv", "WaterBalanceCsv"};
    return n[i.param];
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContainerRoundTrip, ::testing::Values(ARCHIV, ELEMENTDATEI, CSV_ALLGEMEIN, CSV_WB),
                         LayoutName);

} // namespace
