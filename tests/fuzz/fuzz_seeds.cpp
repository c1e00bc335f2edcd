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
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/DBDatei.h"
#include "platform/File.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Element classes a model can hold; those the program does not have are passed over.
const char* const kKlassen[] = {
    "CMulde", "CRigole", "CSorvan", "CMuldenRigolenElement", "CGruendach", "CFlaechenVersickerung",
    "CSchachtVersickerung", "CBrauchwasserSpeicher", "CTeich", "CRHB", "CRegenKlaerBecken",
    "CBodenfilterbecken", "CBecken", "CSickerBecken", "CVerdunstBecken", "CVerdunstSickerBecken",
    "CRohrleitung", "CMRFlaeche", "CGebiet", "CEntnahme", "CFliessgewaesser", "CDBH", "CAbfDok",
    "CExternerZufluss", "CTrockenwetter", "CEinzelspeicher", "CBoden", "CLandnutzung", "CRegenMD",
};

std::string Lies(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Text(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

std::vector<CObjekt*> Elemente(CTarveloObjekt& m)
{
    std::vector<CObjekt*> v;
    for (const char* k : kKlassen) {
        const CRuntimeClass* rc = CRuntimeClass::FromName(k);
        if (!rc || !rc->m_pfnCreateObject)
            continue;
        auto* o = dynamic_cast<CObjekt*>(rc->CreateObject());
        if (!o)
            continue;
        o->EinfuegeInListe(&m);
        UxString name(k + 1);
        name += " 1";
        o->setName(name);
        o->Init2();
        v.push_back(o);
    }
    return v;
}

void Modellsaaten(const fs::path& ziel)
{
    for (int host : {6, 4}) {
        iCallingProgramm_g = host;
        CTarveloObjekt m(nullptr, UxString("Saat"), 0.0);
        std::vector<CObjekt*> elemente = Elemente(m);
        const std::string h = std::to_string(host);
        m.SpeichereDatei(UxString((ziel / "archiv" / ("modell-" + h + ".qxd")).string().c_str()));
        // A layout refuses a model with a kind it cannot hold: one seed per kind it takes.
        const char* ordner = host == 6 ? "csv_wb" : "csv_allgemein";
        for (const char* k : kKlassen) {
            CTarveloObjekt einzeln(nullptr, UxString("Saat"), 0.0);
            const CRuntimeClass* rc = CRuntimeClass::FromName(k);
            auto* o = rc && rc->m_pfnCreateObject ? dynamic_cast<CObjekt*>(rc->CreateObject()) : nullptr;
            if (!o)
                continue;
            o->EinfuegeInListe(&einzeln);
            UxString name(k + 1);
            o->setName(name);
            o->Init2();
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
    }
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
    for (const char* h : {"archiv", "element", "csv_allgemein", "csv_wb", "zuzer", "nasim", "festformat", "bitmap",
                          "gaeb", "kriterium", "dbase", "regen", "vorlauf"})
        fs::create_directories(ziel / h);
    Modellsaaten(ziel);
    iCallingProgramm_g = 6;
    Bitmaps(ziel);
    DBaseTabellen(ziel);
    Gaeb(ziel);
    Text(ziel / "festformat" / "legacy.txt",
         Lies(fixtures / "legacy" / "param.dat") + "@@DATEN@@\r\n" + Lies(fixtures / "legacy" / "daten.dat"));
    Vorlauf(ziel, fixtures);
    Kopiere(fixtures / "nasim" / "system.txt", ziel / "nasim" / "system.txt");
    Kopiere(fixtures / "zuzer" / "system.csv", ziel / "zuzer" / "system.csv");
    // Rain files of each kind: the byte in front picks the reader.
    const std::pair<const char*, int> regen[] = {{"RABCD_71.dat", 1}, {"block.reg", 2}, {"ASCABC71.lst", 5},
                                                 {"dump.dmp", 8}, {"intervall.dat", 1}, {"kommentar.dat", 1},
                                                 {"lfu1.md", 7}, {"minute.uvf", 4}, {"stunde.hly", 6}};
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
