// A plot as the main program builds it, where every element drains to another element (no
// target is the outlet but the last): its links and its water balance go out through each
// exchange format and come back the same.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "ZieleBild.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Rundreise branches on this value. ARCHIV and CSV_WB rebuild a whole model from the file, while
// ELEMENTDATEI and CSV_ALLGEMEIN bring only elements into a model that Offen has prepared.
enum Format { ARCHIV, ELEMENTDATEI, CSV_ALLGEMEIN, CSV_WB };

// The name ends up in the test's own name and in its temporary directory, so it must be unique and
// hold only characters that googletest accepts there: letters, digits and underscores.
struct Fall {
    const char* name;
    Format format;
};

const Fall kFormate[] = {
    {"Archive", ARCHIV}, {"ElementFile", ELEMENTDATEI}, {"GeneralCsv", CSV_ALLGEMEIN}, {"WaterBalanceCsv", CSV_WB}};

template <class T>
T* Element(CTarveloObjekt& m, const char* name)
{
    // Neu runs before any caller sets a target, an area or a throttle, so those settings are
    // applied on top of what it leaves.
    auto* e = new T(&m, UxString(name));
    e->Neu();
    return e;
}

// The target the element's page sets: the trench family's is its seepage target.
void Ziel(CAbfluss* von, const char* nach)
{
    if (auto* r = dynamic_cast<CRigoleBasis*>(von))
        r->setNameNachSicker(UxString(nach));
    else
        von->setNameZiel(UxString(nach));
}

// For an element outside the CRigoleBasis family this does nothing and reports nothing, so a
// throttle name in the table of Modell counts only where the cast succeeds.
void Drossel(CAbfluss* von, const char* nach)
{
    if (auto* r = dynamic_cast<CRigoleBasis*>(von))
        r->setNameZielDrossel(UxString(nach));
}

CMRFlaeche* Flaeche(CTarveloObjekt& m, const char* name, double ha, const char* ziel)
{
    auto* f = Element<CMRFlaeche>(m, name);
    f->setFlaeche(ha);
    f->setNameABP(UxString(3003u));
    Ziel(f, ziel);
    return f;
}

// What a link holds: the names stored and the elements they resolved to.
class ContainerZiele : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        // The process id and the format name keep simultaneous runs apart; a directory left over
        // under the same name is emptied first.
        dir = fs::temp_directory_path() / ("kalvena-ziele-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::SetDecimalChar('.');
        // The host number is set before InitTabellen is called, the same order as at the other
        // calls in these tests.
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }
    void TearDown() override
    {
        // With an error code the removal does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Every kind of element the program makes, each draining to another: the roof to the
    // cistern, the cistern to a swale, the swale to a trench, a green roof to a shaft, the
    // trench family's throttles to further facilities, and the network kinds in a chain to
    // the outlet.
    std::unique_ptr<CTarveloObjekt> Modell()
    {
        auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
        // Offen copies this value for the two element formats, so that the balance before and
        // after the trip is computed from the same rain.
        m->pBemessungsregen->NBrutto = 800.0;
        struct Glied {
            CAbfluss* element;
            const char* ziel;
            const char* drossel;
        };
        // A braced list is evaluated from top to bottom, so these elements are created in this
        // order and their targets are set by name only in the loop below. Seepage from the area
        // Dach runs Zisterne1, Mulde1, Rigole1, Schacht1, FLV1, Sorvan1, MR1, RBF1, RHB1, Kanal1,
        // Graben1, RKB1, RUEB1.
        const Glied glieder[] = {
            {Element<CBrauchwasserSpeicher>(*m, "Zisterne1"), "Mulde1", nullptr},
            {Element<CMulde>(*m, "Mulde1"), "Rigole1", nullptr},
            {Element<CRigole>(*m, "Rigole1"), "Schacht1", "RHB1"},
            {Element<CGruendach>(*m, "Gruendach1"), "Schacht1", nullptr},
            {Element<CSchachtVersickerung>(*m, "Schacht1"), "FLV1", nullptr},
            {Element<CFlaechenVersickerung>(*m, "FLV1"), "Sorvan1", nullptr},
            {Element<CSorvan>(*m, "Sorvan1"), "MR1", "RBF1"},
            {Element<CMuldenRigolenElement>(*m, "MR1"), "RBF1", "RHB1"},
            {Element<CBodenfilterbecken>(*m, "RBF1"), "RHB1", "Kanal1"},
            {Element<CRHB>(*m, "RHB1"), "Kanal1", nullptr},
            {Element<CRohrleitung>(*m, "Kanal1"), "Graben1", nullptr},
            {Element<CFliessgewaesser>(*m, "Graben1"), "RKB1", nullptr},
            {Element<CRegenKlaerBecken>(*m, "RKB1"), "RUEB1", nullptr},
        };
        for (const Glied& g : glieder) {
            Ziel(g.element, g.ziel);
            if (g.drossel)
                Drossel(g.element, g.drossel);
        }
        // RKB1 already names this element as its target before it exists. It gets no target
        // itself, which makes it the one element the test allows to drain to the outlet.
        Element<CDBH>(*m, "RUEB1");
        Flaeche(*m, "Dach", 0.014, "Zisterne1");
        Flaeche(*m, "Hof", 0.03, "Mulde1");
        Flaeche(*m, "Dach2", 0.003, "Gruendach1");
        // Both calls come after the last name is set, so the balance covers the complete chain
        // including the three areas.
        m->InitBestand();
        m->BerechnenWB();
        return m;
    }

    static std::vector<std::string> Bild(CTarveloObjekt& m) { return zielebild::Bild(m); }

    // Leaves out the outlet and the model's groundwater object, and entries that are no CAbfluss.
    // The pointers still belong to the model, so the list must not outlive it.
    std::vector<CObjekt*> Elemente(CTarveloObjekt& m)
    {
        std::vector<CObjekt*> e;
        for (CObjekt* o : *m.AbflussListe) {
            auto* a = dynamic_cast<CAbfluss*>(o);
            if (a && a->isTypeOf() != TYP_NIRVANA && static_cast<CObjekt*>(a) != reinterpret_cast<CObjekt*>(m.pGrundwasser))
                e.push_back(o);
        }
        return e;
    }

    // The model the elements are read into: the site's rain is the model's, not theirs.
    static std::unique_ptr<CTarveloObjekt> Offen(const CTarveloObjekt& m)
    {
        auto b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
        b->pBemessungsregen->NBrutto = m.pBemessungsregen->NBrutto;
        return b;
    }

    // Writes the model in the format under test and returns the model read back, with its balance
    // computed. The checks inside do not stop the run, so the result can be null and the caller
    // has to test it.
    std::unique_ptr<CTarveloObjekt> Rundreise(CTarveloObjekt& m)
    {
        const fs::path p = dir / "modell";
        // Lives through both the writing and the reading, so the check at the end sees error boxes
        // from either.
        JedeAntwortUi ui;
        std::unique_ptr<CTarveloObjekt> b;
        switch (GetParam().format) {
        case ARCHIV:
            EXPECT_EQ(m.SpeichereDatei(UxString(p.c_str())), 1);
            b.reset(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
            break;
        case ELEMENTDATEI: {
            {
                // The inner block closes the archive and the file before the same path is opened
                // for reading; otherwise the reader could meet an incomplete file.
                CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
                CArchive ar(&f, CArchive::store);
                EXPECT_EQ(m.ExportObjekt(ar, Elemente(m)), 1);
                ar.Close();
            }
            b = Offen(m);
            CFile f(p.c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load);
            EXPECT_EQ(b->ImportObjekt(ar), 1);
            break;
        }
        case CSV_ALLGEMEIN: {
            // The element CSV file: the records of the general layout, read into a model of
            // their own that then joins the open one.
            {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                // The count in the head line comes from the same list as the loop below, so it
                // matches the number of records written.
                out << UxString(1027u) << UxString(1028u) << m.fVersion << static_cast<int>(Elemente(m).size());
                out.nextline();
                for (CObjekt* o : Elemente(m)) {
                    o->SetAusgabeKopf(1);
                    o->SchreibeObjekt(out, 0);
                }
            }
            b = Offen(m);
            CTarveloObjekt neu;
            // The intermediate model takes the version of the model it will join, and the records
            // are read with that same version.
            neu.fVersion = b->fVersion;
            UxCSVInput in(p.c_str(), 0, 1, 0, ';', 0);
            EXPECT_EQ(neu.LeseObjekt(in, b->fVersion), 1);
            EXPECT_EQ(neu.bLeseFehler, 0);
            *b += &neu;
            break;
        }
        case CSV_WB: {
            {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                EXPECT_EQ(m.SchreibeObjekt(out), 1);
            }
            UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
            // The constructor does the reading and returns nothing, so bLeseFehler is what shows a
            // failure. The last argument picks the reader: 0 here, 1 for the outside sewer
            // program's file.
            b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
            EXPECT_EQ(b->bLeseFehler, 0);
            break;
        }
        }
        // The message is evaluated only when the check fails, that is when the list has an entry,
        // so front() is not called on an empty list.
        EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
        // Computed afresh from what was read, so a lost share or link shows up as a different
        // balance.
        if (b)
            b->BerechnenWB();
        return b;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it spans the changes
    // to the host number and the tables.
    ModellGlobale globale;
    fs::path dir;
};

TEST_P(ContainerZiele, EveryTargetAndTheWaterBalanceComeBack)
{
    auto m = Modell();
    // Taken before the export, so a change that writing made to the model could not slip into the
    // expected picture.
    const std::vector<std::string> vorher = Bild(*m);
    // Every element but the last drains to another element.
    for (const std::string& z : vorher)
        if (z.rfind("RUEB1", 0) != 0) {
            EXPECT_EQ(z.find("Ziel Auslass"), std::string::npos) << z;
        }
    auto b = Rundreise(*m);
    ASSERT_NE(b, nullptr);
    // Comparing the vectors checks the order of the lines as well as their text.
    EXPECT_EQ(Bild(*b), vorher);
}

// Runs the test once per entry of kFormate; the first appears as
// Formats/ContainerZiele.EveryTargetAndTheWaterBalanceComeBack/Archive.
INSTANTIATE_TEST_SUITE_P(Formats, ContainerZiele, ::testing::ValuesIn(kFormate),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace

namespace {

TEST(ContainerZieleAlteDatei, ATrenchOfTheWaterBalanceLayoutAloneIsThrottledToTheOutlet)
{
    // A file written before the throttle target followed the shares.
    ModellGlobale globale;
    // This test does not use the fixture, so it sets the host, the decimal point and the tables
    // itself.
    iCallingProgramm_g = 6;
    platform::SetDecimalChar('.');
    CTarveloObjekt::InitTabellen();
    const fs::path p = fs::temp_directory_path() / ("kalvena-ziele-alt-" + std::to_string(getpid()) + ".csv");
    {
        std::FILE* f = std::fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Both records end with their three shares, 14 + 86 + 0 for the swale and 0 + 100 + 0 for
        // the trench, and no throttle target follows. Binary mode keeps the written line ends as
        // they stand.
        std::fputs("Kalvena;SYSTEM;3.761;\r\n"
                   "----------------------------------------------;\r\n"
                   "REM_Ma\xdfnahmen;ObjektTyp;\r\n"
                   ";MULDE;M1;R1;;;14.;86.;0.;\r\n"
                   ";RIGOLE;R1;Auslass;;;0.;100.;0.;\r\n",
                   f);
        std::fclose(f);
    }
    JedeAntwortUi ui;
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    CTarveloObjekt m(nullptr, in, 0.0, 0);
    EXPECT_EQ(m.bLeseFehler, 0);
    EXPECT_TRUE(ui.Fehler().empty());
    auto* r = dynamic_cast<CRigole*>(m.Objektliste->find(UxString("R1")));
    auto* s = dynamic_cast<CMulde*>(m.Objektliste->find(UxString("M1")));
    // A missing element gives a null pointer through the cast, so the test stops here instead of
    // dereferencing it below.
    ASSERT_TRUE(r && s && m.pNirvana);
    // The file names no throttle target, so the outlet has to be filled in, both as the stored
    // name and as the element it resolves to.
    EXPECT_EQ(r->getNameZielDrossel(), m.pNirvana->getName());
    EXPECT_EQ(r->getZielDrossel(), static_cast<CAbfluss*>(m.pNirvana));
    EXPECT_EQ(r->getNameZielQueb(), m.pNirvana->getName()) << "the overflow follows the throttle";
    EXPECT_EQ(s->getZielQueb(), static_cast<CAbfluss*>(m.pNirvana)) << "the swale overflows as a new one does";
    // The swale's seepage target does stand in the file, so it must remain the trench and not fall
    // back to the outlet.
    EXPECT_EQ(s->getAbfluss(), static_cast<CAbfluss*>(r));
    std::error_code ec;
    fs::remove(p, ec);
}

} // namespace
