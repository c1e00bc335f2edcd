// The files of the shared hostile folder, each through the reader it once broke: refused
// with a message that names the file (or the line), the model as it was before; the
// complete export read whole.
#include "FuzzLeser.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

struct Host {
    explicit Host(int h) : vorher(iCallingProgramm_g) { iCallingProgramm_g = h; }
    ~Host() { iCallingProgramm_g = vorher; }
    int vorher;
};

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

} // namespace
