// Every facility's database record in the simulation hosts carries its load sums (hosts 4, 7
// and 8) and its hydrograph output settings: through the dBase tables and the database and
// back into a fresh model, the settings come back and the load table holds the sums.
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/RHB.h"
#include "platform/Dao.h"
#include "platform/DBDatei.h"
#include "platform/FakeUiServices.h"
#include "tests/model/container/DBaseTabelle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// A facility whose overflow load sums a test sets, as a run leaves them.
template <class K>
struct MitLasten : K {
    MitLasten(CTarveloObjekt* m, const char* name) : K(m, UxString(name)) {}
    // The length of the vector is the number of pollutants: {11.25, 12.5} stands for two, an empty
    // vector for none. InitFracht gets that number first, then the sums are replaced as a whole.
    // The members need this-> because K is a template parameter.
    void Lasten(const std::vector<double>& ueberlauf)
    {
        this->InitFracht(static_cast<int>(ueberlauf.size()));
        this->pSumFUeberlauf = ueberlauf;
    }
};

struct Art {
    const char* tabelle; // the kind's main table
    bool lastenImmer;    // the load block in every simulation host, not only the pollutant hosts
    std::function<CAbfluss*(CTarveloObjekt*, const char*, const std::vector<double>&)> neu;
};

// Builds the table entry for one class. Its factory runs Init2 and Init3 before it sets the sums,
// so neither of them can reset what the test put in, and hands the element back as CAbfluss, the
// type the test works with for every kind.
template <class K>
Art Von(const char* tabelle, bool lastenImmer = false)
{
    return {tabelle, lastenImmer, [](CTarveloObjekt* m, const char* name, const std::vector<double>& lasten) -> CAbfluss* {
                auto* e = new MitLasten<K>(m, name);
                e->Init2();
                e->Init3();
                e->Lasten(lasten);
                return e;
            }};
}

const std::vector<Art>& Arten()
{
    static const std::vector<Art> arten{
        Von<CMulde>("MULDE"),           Von<CGruendach>("GRUENDACH", true), Von<CBrauchwasserSpeicher>("ZISTERNE"),
        Von<CFlaechenVersickerung>("FLV"), Von<CRigole>("RIGOLE"),   Von<CRHB>("RHB"),
    };
    return arten;
}

enum class Format { DBase, Datenbank };


// Runs each test once per pair of storage format and host number. Exportiere and Importiere hide
// the format from the test: dBase writes one file per table into dir, the database a single file
// there. Zeilen reads the stored rows directly, without going through a model, so it shows what
// was written even where the import would not. Host number, pollutant count and database flag are
// globals, hence the saving and resetting around each run.
class ContainerDatenbankBloecke : public ::testing::TestWithParam<std::tuple<Format, int>> {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        stoffe = iAnzahlStoffe_g;
        iCallingProgramm_g = std::get<1>(GetParam());
        // Must follow the change of host, because the field lists differ between hosts.
        CTarveloObjekt::InitTabellen();
        // Process id, format and host are all part of the name, so test processes running side by
        // side do not share files; the database format in host 4 ends in "-1-4".
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-bloecke-" + std::to_string(getpid()) + "-" +
               std::to_string(static_cast<int>(std::get<0>(GetParam()))) + "-" + std::to_string(iCallingProgramm_g));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        iAnzahlStoffe_g = stoffe;
        bDAODatabaseExist = 0;
        std::filesystem::remove_all(dir);
        // Each export and import queues one answer. One left over means that a closing message did
        // not appear.
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
    bool DBase() const { return std::get<0>(GetParam()) == Format::DBase; }
    std::filesystem::path Datenbank() const { return dir / "modell.sqlite"; }

    void Exportiere(CTarveloObjekt& model)
    {
        // Queued before the write, since the message box comes up inside the call.
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
        if (DBase()) {
            ASSERT_EQ(model.SchreibeDBaseDateien(UxString(dir.string().c_str())), 1);
            return;
        }
        CDaoDatabase db;
        db.Create(Datenbank().string().c_str());
        // Cleared after Create, so that SchreibeDAO starts with the flag at 0 whatever went
        // before.
        bDAODatabaseExist = 0;
        ASSERT_EQ(model.SchreibeDAO(&db), 1);
        // Closed here because Importiere and Zeilen open the same file again.
        db.Close();
    }
    void Importiere(CTarveloObjekt& model)
    {
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        if (DBase()) {
            ASSERT_EQ(model.LeseDBaseDateien(UxString(dir.string().c_str())), 1);
            return;
        }
        CDaoDatabase db;
        // Opened shared and read-only, so the import cannot alter the rows that Zeilen reads
        // afterwards.
        db.Open(Datenbank().string().c_str(), 0, 1);
        ASSERT_EQ(model.LeseDAO(&db), 1);
        db.Close();
    }
    // Every row of a table, as texts by column name; none when the table is not there.
    std::vector<std::map<std::string, std::string>> Zeilen(const char* tabelle)
    {
        std::vector<std::map<std::string, std::string>> z;
        if (DBase()) {
            const std::filesystem::path p = dir / (std::string(tabelle) + ".dbf");
            if (!std::filesystem::exists(p))
                return z;
            return testhilfe::DBaseZeilen(p);
        }
        CDaoDatabase db;
        db.Open(Datenbank().string().c_str(), 0, 1);
        std::vector<std::string> spalten;
        // Opening the definition of a table that does not exist throws. That is an expected
        // outcome here and ends in an empty result, just as a missing .dbf file does above.
        try {
            CDaoTableDef td(&db);
            td.Open(tabelle);
            for (short i = 0; i < td.GetFieldCount(); ++i) {
                CDaoFieldInfo info;
                td.GetFieldInfo(i, info);
                spalten.push_back(info.m_strName.str());
            }
            td.Close();
        } catch (...) {
            return z;
        }
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, tabelle);
        // MoveFirst needs a record to move to, so an empty table skips the loop.
        if (rs.GetRecordCount() > 0)
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                auto& zeile = z.emplace_back();
                for (const std::string& s : spalten) {
                    COleVariant v = rs.GetFieldValue(s.c_str());
                    // NULL becomes an empty text, which the test then counts as 0.
                    zeile[s] = v.IsNull() ? std::string() : v.ToString().str();
                }
            }
        rs.Close();
        return z;
    }

    int host = 6;
    int stoffe = 0;
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

// The sub-tables of an object's field list, in order.
std::vector<std::string> Untertabellen(CObjekt* o)
{
    std::vector<std::string> t;
    // An object without a field list gives an empty result.
    if (CDBFeldListe* l = o->GetDBFeldListe())
        for (const auto& f : *l)
            if (f->isUntertabelle())
                t.push_back(f->GetUntertabelle().str());
    return t;
}

double Zahl(const std::string& text)
{
    // Stays -1 when the text holds no number, so unreadable text cannot pass for a sum of zero or
    // more. An empty text gives -1 too, which is why callers check for it first.
    double d = -1.0;
    std::sscanf(text.c_str(), "%lf", &d);
    return d;
}

TEST_P(ContainerDatenbankBloecke, EveryFacilityKeepsItsOutputSettingsAndWritesItsLoadSums)
{
    const int h = iCallingProgramm_g;
    const bool lasten = h == 4 || h == 7 || h == 8;
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    if (lasten) {
        ASSERT_NE(model.pStoffG, nullptr);
        model.pStoffG->setNameKonz(0, UxString("CSB"));
        model.pStoffG->setNameKonz(1, UxString("Cu"));
        model.pStoffG->SetAnzahlStoffe(2);
    }
    std::vector<CAbfluss*> elemente;
    for (size_t i = 0; i < Arten().size(); ++i) {
        const std::string name = std::string("E") + Arten()[i].tabelle;
        // Keeps the sums of the elements apart: the first gets 11.25 and 12.5, the sixth 61.25 and
        // 62.5. A row stored under the wrong element therefore shows up.
        const double basis = 10.0 * static_cast<double>(i + 1);
        // Without pollutants a run leaves no sums.
        CAbfluss* e = Arten()[i].neu(&model, name.c_str(),
                                     lasten ? std::vector<double>{basis + 1.25, basis + 2.5} : std::vector<double>{});
        e->bAusgabe = 1;
        e->cAusgabeDatei = UxFilename(("ganglinie_" + name + ".txt").c_str());
        e->dtAusgabeBeginn = knoten::DatumZeit(UxString("03.05.2008"), UxString("06:30"));
        e->dtAusgabeEnde = knoten::DatumZeit(UxString("04.06.2009"), UxString("18:15"));
        // Threshold and interval also differ per element, from 0.125 and 15 up to 5.125 and 20.
        // The fractions are exact in binary, so a difference after the import comes from the
        // storage and not from rounding here.
        e->fAusgabeSchwelle = 0.125 + static_cast<double>(i);
        e->iAusgabeIntervall = 15 + static_cast<int>(i);
        e->bAusgabeNurIntervallEnde = 1;
        e->iAusgabeFormat = 1;
        e->iAusgabeEinheit = 2;
        elemente.push_back(e);
    }
    model.InitBestand();

    Exportiere(model);
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    Importiere(zweites);

    // The sums are checked in the stored table, not in the model read back, and one read serves
    // all elements.
    const auto fbilanz = Zeilen("FBILANZ");
    for (size_t i = 0; i < elemente.size(); ++i) {
        CAbfluss* vorher = elemente[i];
        const std::string name = vorher->getName().str();
        SCOPED_TRACE(name);
        // What the kind's record lists in this host.
        const std::vector<std::string> teile = Untertabellen(vorher);
        EXPECT_EQ(std::count(teile.begin(), teile.end(), "AUSGABE"), 1);
        const bool block = lasten || Arten()[i].lastenImmer;
        // The list of sub-tables shows whether the block belongs to the record, not whether a row
        // was written: in host 8 the MULDE record lists FBILANZ, yet the row count below expects
        // 0.
        EXPECT_EQ(std::count(teile.begin(), teile.end(), "FBILANZ"), block ? 1 : 0);

        auto* gelesen = dynamic_cast<CAbfluss*>(zweites.Objektliste->find(vorher->getName()));
        ASSERT_NE(gelesen, nullptr);
        EXPECT_EQ(gelesen->bAusgabe, 1);
        EXPECT_EQ(gelesen->cAusgabeDatei.str(), vorher->cAusgabeDatei.str());
        EXPECT_EQ(knoten::DatumZeitText(gelesen->dtAusgabeBeginn).str(), "03.05.2008 06:30");
        EXPECT_EQ(knoten::DatumZeitText(gelesen->dtAusgabeEnde).str(), "04.06.2009 18:15");
        EXPECT_DOUBLE_EQ(gelesen->fAusgabeSchwelle, vorher->fAusgabeSchwelle);
        EXPECT_EQ(gelesen->iAusgabeIntervall, vorher->iAusgabeIntervall);
        EXPECT_EQ(gelesen->bAusgabeNurIntervallEnde, 1);
        EXPECT_EQ(gelesen->iAusgabeFormat, 1);
        EXPECT_EQ(gelesen->iAusgabeEinheit, 2);

        // The load table's row of the element: the overflow sums of both pollutants. Host 8
        // writes the block's marker alone.
        int zeilen = 0;
        for (const auto& z : fbilanz) {
            // The test for the column comes first because at() throws on a missing key.
            if (z.count("Name") == 0 || z.at("Name") != name)
                continue;
            ++zeilen;
            EXPECT_EQ(z.at("Typ"), vorher->getTypName().str());
            for (int stoff : {0, 1}) {
                // Columns count from 1 and pollutants from 0, so pollutant 0 is in "Fueb,1". In
                // host 2 the roof has a row but no sums, so an empty cell is compared as 0.
                const std::string wert = z.at("Fueb," + std::to_string(stoff + 1));
                EXPECT_DOUBLE_EQ(wert.empty() ? 0.0 : Zahl(wert), vorher->getSumFUeberlauf(stoff)) << stoff;
            }
            const std::string frei = z.at("Fueb,3");
            EXPECT_TRUE(frei.empty() || Zahl(frei) == 0.0) << "no sums beyond the model's pollutants: " << frei;
        }
        // The roof writes its sums in every simulation host, the others in 4 and 7.
        EXPECT_EQ(zeilen, Arten()[i].lastenImmer || h == 4 || h == 7 ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ContainerHosts, ContainerDatenbankBloecke,
                         ::testing::Combine(::testing::Values(Format::DBase, Format::Datenbank),
                                            ::testing::Values(2, 4, 7, 8)),
                         [](const ::testing::TestParamInfo<std::tuple<Format, int>>& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parameters are spelled out, as in "DBaseHost2". Two formats and
                             // four hosts make eight runs.
                             return std::string(std::get<0>(p.param) == Format::DBase ? "DBase" : "Datenbank") +
                                    "Host" + std::to_string(std::get<1>(p.param));
                         });

} // namespace
