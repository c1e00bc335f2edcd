// The element file: elements exported from one model and imported into another.
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Fliessgewaesser.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/ErgebnisZeitreihe.h"
#include "model/rain/Kennlinie.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each test writes elements from a short-lived model into one temporary file and reads that file
// into a second model. It then looks at what the second model holds: values, list membership and
// owner after a good import, an unchanged object count after a refused one. Some tests damage the
// file between the two steps or write its header by hand. The import reports through message
// boxes, so each test queues its answers before it imports, and the teardown checks that none is
// left over.
class ContainerImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the name, so the teardown has to remove the directory.
        dir = std::filesystem::temp_directory_path() / ("kalvena-import-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "elemente.qxe").string();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        // A leftover answer means that an expected message box never came up, so a test must queue
        // no more answers than the import asks for.
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
    // Exports two catchments of a model of their own.
    void Exportiere()
    {
        CTarveloObjekt a(nullptr, "A", 0.0);
        auto* g1 = new CGebiet(&a, UxString("TG1"));
        g1->setKommentar(UxString("aus A"));
        g1->InitFelder();
        const double x[3] = {0.0, 600.0, 1200.0};
        const double y[3] = {0.0, 0.5, 1.0};
        g1->getZFL()->UebertrageFeld(3, x, y);
        auto* g2 = new CGebiet(&a, UxString("TG2"));
        g2->setKommentar(UxString("zweites"));
        CFile f(datei.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        // A fatal assertion needs a function that returns void, and on failure it leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(a.ExportObjekt(ar, {g1, g2}), 1);
        // The archive buffers its output, so it is closed before the file beneath it.
        ar.Close();
        f.Close();
    }
    int Importiere(CTarveloObjekt& b)
    {
        CFile f(datei.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        ar.m_strFileName = datei.c_str();
        return b.ImportObjekt(ar);
    }
    static CGebiet* Gebiet(CTarveloObjekt& m, const char* name)
    {
        // Null also when the name belongs to an element that is no catchment, because the cast
        // then fails.
        return dynamic_cast<CGebiet*>(m.GebietListe->find(UxString(name)));
    }

    std::filesystem::path dir;
    std::string datei;
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerImport, ElementsJoinTheModelWithTheirValues)
{
    Exportiere();
    CTarveloObjekt b(nullptr, "B", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Neu hinzugekommene Elemente: 2");
    ASSERT_EQ(Importiere(b), 1);
    CGebiet* g1 = Gebiet(b, "TG1");
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(g1->getKommentar().str(), "aus A");
    ASSERT_EQ(g1->getZFL()->getAnzahlKennlPunkte(), 3);
    // The index counts from zero: point 1 is the second of 0, 600 and 1200.
    EXPECT_DOUBLE_EQ(g1->getZFL()->getXWert(1), 600.0);
    ASSERT_NE(Gebiet(b, "TG2"), nullptr);
    EXPECT_TRUE(b.Objektliste->Contains(g1));
    EXPECT_TRUE(b.AbflussListe->Contains(g1));
}

TEST_F(ContainerImport, AReachTakesItsSeriesIntoTheModelItJoins)
{
    {
        CTarveloObjekt a(nullptr, "A", 0.0);
        auto* bach = new CFliessgewaesser(&a, UxString("Bach B"));
        bach->bBWKM3 = 1;
        CFile f(datei.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        ASSERT_EQ(a.ExportObjekt(ar, {bach}), 1);
        ar.Close();
        f.Close();
    }
    CTarveloObjekt b(nullptr, "B", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(Importiere(b), 1);
    auto* bach = dynamic_cast<CFliessgewaesser*>(b.FliessgewaesserListe->find(UxString("Bach B")));
    ASSERT_NE(bach, nullptr);
    ASSERT_EQ(bach->GetAnzahlReihen(), 5);
    // The series were made in the import's own model, which is gone: they belong to this
    // one now, and leave its list when the model goes.
    int reihen = 0;
    // The loop counts list entries, so a series entered twice would give 6 and a missing one 4.
    for (CObjekt* o : *b.ErgebnisZeitreihenListe) {
        ASSERT_NE(dynamic_cast<CErgebnisZeitreihe*>(o), nullptr);
        ++reihen;
        EXPECT_EQ(o->GetTarveloObjekt(), &b);
    }
    EXPECT_EQ(reihen, 5);
}

TEST_F(ContainerImport, AFileThatBreaksOffLeavesTheModelAsItWas)
{
    Exportiere();
    const auto groesse = std::filesystem::file_size(datei);
    // Cut inside the second element and inside the first.
    for (auto laenge : {groesse - 8, groesse / 2, decltype(groesse){10}}) {
        SCOPED_TRACE(laenge);
        Exportiere();
        std::filesystem::resize_file(datei, laenge);
        CTarveloObjekt b(nullptr, "B", 0.0);
        // The count is taken beforehand because a new model may already hold objects of its own.
        const int vorher = b.Objektliste->GetCount();
        ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen");
        EXPECT_EQ(Importiere(b), 0);
        EXPECT_EQ(b.Objektliste->GetCount(), vorher);
        EXPECT_EQ(Gebiet(b, "TG1"), nullptr) << "no element of a broken file stays";
    }
}

TEST_F(ContainerImport, ATakenNameAsksWhetherToOverwrite)
{
    struct Fall {
        int antwort;
        const char* kommentar;
        const char* geaendert;
    };
    const Fall faelle[] = {{IDNO, "alt", "Elemente des Modells: 0"}, {IDYES, "aus A", "Elemente des Modells: 1"}};
    Exportiere();
    for (const Fall& f : faelle) {
        CTarveloObjekt b(nullptr, "B", 0.0);
        auto* alt = new CGebiet(&b, UxString("TG1"));
        alt->setKommentar(UxString("alt"));
        // The answers are queued in the order of the boxes: first the question about TG1, then the
        // closing summary.
        ui.QueueMessageBoxAnswer(f.antwort, "TG1");
        ui.QueueMessageBoxAnswer(IDOK, f.geaendert);
        ASSERT_EQ(Importiere(b), 1);
        CGebiet* g = Gebiet(b, "TG1");
        // Overwriting has to fill the existing object and not replace it, so the pointer taken
        // before the import must still be the one in the list.
        EXPECT_EQ(g, alt) << "one element of the name";
        EXPECT_EQ(alt->getKommentar().str(), f.kommentar);
        EXPECT_NE(Gebiet(b, "TG2"), nullptr) << "the other element is taken";
    }
}

TEST_F(ContainerImport, AFileOfMoreThan24PollutantsIsRefusedWithTheReason)
{
    Exportiere();
    // The pollutant count stands behind the version and the number of elements.
    {
        std::fstream f(datei, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(8 + 4);
        int stoffe = -1;
        f.read(reinterpret_cast<char*>(&stoffe), 4);
        // Reading the expected 0 first shows that offset 12 really holds the pollutant count
        // before it is overwritten with 25, the first value above the limit.
        ASSERT_EQ(stoffe, 0);
        stoffe = 25;
        // The read moved the position on to 16. The stream also needs a seek between reading and
        // writing.
        f.seekp(8 + 4);
        f.write(reinterpret_cast<const char*>(&stoffe), 4);
    }
    CTarveloObjekt b(nullptr, "B", 0.0);
    const int vorher = b.Objektliste->GetCount();
    ui.QueueMessageBoxAnswer(IDOK, "Max. 24 Stoffparameter erlaubt!");
    EXPECT_EQ(Importiere(b), 0);
    // One box only: the refusal must not be followed by a general read error.
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(b.Objektliste->GetCount(), vorher);
    EXPECT_EQ(Gebiet(b, "TG1"), nullptr);
    EXPECT_EQ(b.iAnzStoffe, 0);
}

TEST_F(ContainerImport, AnImpossibleCountIsABrokenFile)
{
    {
        CFile f(datei.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        // The literal types fix the layout: a double for the version, then two ints for minus five
        // elements and no pollutants.
        ar << 3.761 << -5 << 0;
        ar.Close();
        f.Close();
    }
    CTarveloObjekt b(nullptr, "B", 0.0);
    const int vorher = b.Objektliste->GetCount();
    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen");
    EXPECT_EQ(Importiere(b), 0);
    EXPECT_EQ(b.Objektliste->GetCount(), vorher);
}

} // namespace
