// A model holding one element of every kind the program can create goes out through each
// layout and comes back; every element is compared record by record: the general CSV
// record of each element (every field the element writes) before and after. A kind a
// layout cannot hold is refused at export with a message that names it.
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

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kKlassen[] = {
    "CMulde", "CRigole", "CSorvan", "CMuldenRigolenElement", "CGruendach", "CFlaechenVersickerung",
    "CSchachtVersickerung", "CBrauchwasserSpeicher", "CTeich", "CRHB", "CRegenKlaerBecken",
    "CBodenfilterbecken", "CBecken", "CSickerBecken", "CVerdunstBecken", "CVerdunstSickerBecken",
    "CMRFlaeche", "CGebiet", "CFliessgewaesser", "CDBH", "CAbfDok", "CExternerZufluss",
    "CTrockenwetter", "CEinzelspeicher", "CRigoleBasis", "CMRBasisElement", "CEntnahme", "CRohrleitung",
};

std::string Lies(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ContainerRoundTrip : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-rundreise-" + std::to_string(getpid()) + "-" +
                                           std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::SetDecimalChar('.');
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The elements by name, each with its general CSV record.
    std::map<std::string, std::string> Saetze(CTarveloObjekt& m, const std::vector<std::string>& namen)
    {
        std::map<std::string, std::string> s;
        for (const std::string& n : namen) {
            CObjekt* o = m.Objektliste->find(UxString(n.c_str()));
            if (!o)
                continue;
            const fs::path p = dir / "satz.csv";
            {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                o->SetAusgabeKopf(0);
                o->SchreibeObjekt(out, 0);
            }
            // The record lines, without the header lines the writer puts before them.
            std::istringstream zeilen(Lies(p));
            std::string satz;
            for (std::string z; std::getline(zeilen, z);)
                if (z.rfind("REM_", 0) != 0)
                    satz += z + "\n";
            s[n] = satz;
        }
        return s;
    }

    ModellGlobale globale;
    fs::path dir;
};

enum Layout { ARCHIV, ELEMENTDATEI, CSV_ALLGEMEIN, CSV_WB };

// Each kind in a model of its own, so that a kind one layout refuses does not hide the others.
TEST_P(ContainerRoundTrip, EveryKindComesBackFieldByFieldOrIsRefusedAtExport)
{
    const int layout = GetParam();
    int zurueck = 0;
    for (const char* klasse : kKlassen) {
        const CRuntimeClass* rc = CRuntimeClass::FromName(klasse);
        if (!rc || !rc->m_pfnCreateObject)
            continue;
        SCOPED_TRACE(klasse);
        iCallingProgramm_g = layout == CSV_ALLGEMEIN ? 4 : 6;
        platform::ScopedFakeUi ui;
        auto a = std::make_unique<CTarveloObjekt>(nullptr, "Rundreise", 0.0);
        auto* o = dynamic_cast<CObjekt*>(rc->CreateObject());
        ASSERT_NE(o, nullptr);
        o->EinfuegeInListe(a.get());
        UxString name = UxString(klasse + 1) + " 1";
        o->setName(name);
        o->Init2();
        // Completed as a model that was read: the parts of each element get their names.
        a->CheckProg();
        a->Init2();
        a->InitAllgemeinesEtc();
        a->InitNirvanaEtc();
        a->InitBestand();
        const std::vector<std::string> namen = {name.str()};
        const auto vorher = Saetze(*a, namen);

        std::unique_ptr<CTarveloObjekt> b;
        const fs::path p = dir / "modell";
        int exportiert = 0;
        try {
            switch (layout) {
            case ARCHIV:
                exportiert = a->SpeichereDatei(UxString(p.c_str()));
                break;
            case ELEMENTDATEI: {
                CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
                CArchive ar(&f, CArchive::store);
                exportiert = a->ExportObjekt(ar, {o});
                ar.Close();
                f.Close();
                break;
            }
            default: {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                exportiert = a->SchreibeObjekt(out);
                break;
            }
            }
        } catch (CFehler& f) {
            // Refused: the message names the element and its kind.
            EXPECT_NE(f.getText().str().find(name.str()), std::string::npos) << f.getText().str();
            EXPECT_NE(f.getText().str().find(klasse), std::string::npos) << f.getText().str();
            continue;
        }
        ASSERT_EQ(exportiert, 1);
        switch (layout) {
        case ARCHIV:
            b.reset(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
            break;
        case ELEMENTDATEI: {
            b = std::make_unique<CTarveloObjekt>(nullptr, "Ziel", 0.0);
            CFile f(p.c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load);
            ar.m_strFileName = p.c_str();
            ASSERT_EQ(b->ImportObjekt(ar), 1);
            break;
        }
        default: {
            UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
            b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
            EXPECT_EQ(b->bLeseFehler, 0);
            break;
        }
        }
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(ui.Calls().empty()) << ui.Calls().front().text.str();
        const auto nachher = Saetze(*b, namen);
        ASSERT_EQ(nachher.size(), 1u) << "exported, then lost";
        ++zurueck;
        // The water-balance layout holds the balance shares alone: the element is back, the
        // rest of its record is the kind's defaults.
        if (layout != CSV_WB) {
            EXPECT_EQ(nachher.begin()->second, vorher.begin()->second);
        }
    }
    EXPECT_GT(zurueck, 10);
}

std::string LayoutName(const ::testing::TestParamInfo<int>& i)
{
    const char* const n[] = {"Archive", "ElementFile", "GeneralCsv", "WaterBalanceCsv"};
    return n[i.param];
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContainerRoundTrip, ::testing::Values(ARCHIV, ELEMENTDATEI, CSV_ALLGEMEIN, CSV_WB),
                         LayoutName);

} // namespace
