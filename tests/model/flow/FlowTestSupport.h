#pragma once
// Shared set-up of the tests of the simple nodes: host code and file version are put back,
// files go to a temporary folder, message boxes to the fake.
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FakeUiServices.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The database fields of class T as the current host lays them out: the class's own list was
// laid out once, by the host that built the tables first in this process.
template <class T>
std::unique_ptr<CDBFeldListe> DBFelder()
{
    auto liste = std::make_unique<CDBFeldListe>(T::pDBFeldListe->GetNameID(), T::pDBFeldListe->GetTyp());
    T::ErzeugeDBFelder(liste.get());
    return liste;
}

// The test's name as one folder name: a parameterised test's name holds a '/'.
inline std::string Ordnername()
{
    std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(n.begin(), n.end(), '/', '-');
    return n;
}

class FlowKnotenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        erweiterung = iErweiterungDatei_g;
        iCallingProgramm_g = 6;
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-flow-" + std::to_string(getpid()) + "-" +
               Ordnername());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
        iErweiterungDatei_g = erweiterung;
        std::filesystem::remove_all(dir);
    }

    std::string Datei(const char* name) const { return (dir / name).string(); }

    static std::string Lies(const std::string& datei)
    {
        std::ifstream in(datei, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Schreibe(const std::string& datei, const std::string& text)
    {
        std::ofstream out(datei, std::ios::binary);
        out << text;
    }

    template <class T>
    static std::vector<BYTE> Archiviere(T& objekt, double v, int erweiterung = ERWEITERUNG_AKTUELL)
    {
        fVersionsNummerDatei_g = v;
        iErweiterungDatei_g = erweiterung;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            objekt.Serialize(ar);
            ar.Close();
        }
        return datei.Detach();
    }
    template <class T>
    static void LiesArchiv(T& objekt, const std::vector<BYTE>& bytes, double v, int erweiterung = ERWEITERUNG_AKTUELL)
    {
        fVersionsNummerDatei_g = v;
        iErweiterungDatei_g = erweiterung;
        CMemFile datei(bytes);
        CArchive ar(&datei, CArchive::load);
        objekt.Serialize(ar);
        EXPECT_EQ(datei.GetPosition(), bytes.size()) << "the record is read whole at version " << v;
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    std::filesystem::path dir;

private:
    int host = 6, erweiterung = 0;
    double version = 0.0;
};
