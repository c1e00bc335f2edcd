// Every number an element record of the CSV readers holds, made hostile one field at a time:
// negative, zero, huge, an integer that wraps, NaN and text. The record is refused with one
// message that names the file, the line and the field, or taken where the element's own page
// would take what it then holds.
#include "CsvSaetze.h"
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"
#include "tests/common/Host.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The kinds that set a size, a count or a diameter.
const char* const kArten[] = {
    "CMulde", "CRigole", "CSorvan", "CMuldenRigolenElement", "CGruendach", "CFlaechenVersickerung",
    "CSchachtVersickerung", "CBrauchwasserSpeicher", "CRHB", "CRegenKlaerBecken", "CBodenfilterbecken",
    "CRohrleitung", "CTeich", "CEinzelspeicher", "CFliessgewaesser",
};

struct Wert {
    const char* was;
    const char* text;
};

const Wert kWerte[] = {
    {"negative", "-1"}, {"zero", "0"}, {"huge", "1e300"}, {"wraps", "4294967297"}, {"NaN", "nan"}, {"text", "x!"},
};

using csvsaetze::Felder;
using csvsaetze::Lies;

std::string Zeile(const std::vector<std::string>& f)
{
    std::string z;
    for (size_t i = 0; i < f.size(); ++i)
        z += (i ? ";" : "") + f[i];
    return z;
}

bool IstZahl(const std::string& t)
{
    if (t.empty())
        return false;
    char* ende = nullptr;
    std::strtod(t.c_str(), &ende);
    return ende && *ende == '\0' && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' || t[0] == '.');
}

// The element file of one new element of the kind, as the element export writes it.
std::vector<std::string> Exportiere(const char* klasse, const std::string& pfad)
{
    {
        CTarveloObjekt m(nullptr, UxString("Quelle"), 0.0);
        const CRuntimeClass* rc = CRuntimeClass::FromName(klasse);
        auto* o = rc && rc->m_pfnCreateObject ? dynamic_cast<CObjekt*>(rc->CreateObject()) : nullptr;
        if (!o)
            return {};
        o->EinfuegeInListe(&m);
        UxString name("E1");
        o->setName(name);
        o->Init2();
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', 0);
        out << UxString(1027u) << UxString(1028u) << m.fVersion << 1;
        out.nextline();
        o->SetAusgabeKopf(1);
        o->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(pfad);
    std::vector<std::string> zeilen;
    for (size_t a = 0, e; a < text.size(); a = e + 2) {
        e = text.find("\r\n", a);
        if (e == std::string::npos)
            break;
        zeilen.push_back(text.substr(a, e - a));
    }
    return zeilen;
}

// What of a taken element its own pages would refuse: a size outside its page's range (0 is
// taken: the design sets it), a coded field or measure outside its range, a number that is
// none. Empty: the pages take all of it.
std::string SeiteLehntAb(CObjekt& o, const std::string& pfad)
{
    std::string a;
    if (auto* b = dynamic_cast<CBecken*>(&o)) {
        std::vector<CBecken*> teile = {b};
        if (auto* mr = dynamic_cast<CMRBasisElement*>(b); mr && mr->GetMulde())
            teile.push_back(mr->GetMulde());
        for (CBecken* teil : teile)
            for (int i = 0; i < 4; ++i) {
                CBecken::SBereich r{};
                const double x = teil->Abmessung(i);
                if (b->SeitenBereich(teil, i, r) && x != 0.0 && r.Urteil(x) == 2)
                    a += " size " + std::to_string(i) + " = " + platform::FormatDouble("%g", x);
            }
    }
    a += KodeFehler(o).str();
    // Written back, the element holds no number that is none.
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', 0);
        o.SetAusgabeKopf(0);
        o.SchreibeObjekt(out, 0);
    }
    for (const std::string& f : Felder(Lies(pfad))) {
        std::string k;
        for (char c : f)
            k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (k.find("nan") != std::string::npos || k.find("inf") != std::string::npos)
            a += " written back as " + f;
    }
    return a;
}

class ContainerZahlen : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDecimalChar('.'); }
    ModellGlobale globale;
    testhilfe::TempDir dir;
};

} // namespace

// Every numeric field of every kind's record, for every host, replaced by each hostile value
// in turn and read through the element CSV reader: refused naming file, line 3 and the field,
// once, or taken with nothing its pages would refuse. KALVENA_ZAHLEN_TABELLE=1 prints what
// each field did.
TEST_F(ContainerZahlen, EveryNumberOfAnElementRecordIsRefusedNamingItsFieldOrTakenAsItsPageWould)
{
    const bool tabelle = std::getenv("KALVENA_ZAHLEN_TABELLE") != nullptr;
    std::string fehler;
    std::map<std::string, int> abgelehnt;
    for (int host = 1; host <= 8; ++host)
        for (const char* klasse : kArten) {
            testhilfe::Host h(host);
            CTarveloObjekt::InitTabellen();
            const std::string quelle = dir.file((std::to_string(host) + klasse + ".csv").c_str());
            const std::vector<std::string> zeilen = Exportiere(klasse, quelle);
            if (zeilen.size() != 3) {
                fehler += "host " + std::to_string(host) + ", " + klasse + ": " + std::to_string(zeilen.size()) + " lines\n";
                continue;
            }
            const std::vector<std::string> titel = Felder(zeilen[1]);
            const std::vector<std::string> felder = Felder(zeilen[2]);
            for (size_t k = 2; k + 1 < felder.size(); ++k) {
                if (!IstZahl(felder[k]))
                    continue;
                const std::string feldname = k < titel.size() ? titel[k] : "?";
                std::string zeile = std::string(klasse) + " field " + std::to_string(k + 1) + " (" + feldname + "):";
                for (const Wert& w : kWerte) {
                    std::vector<std::string> f = felder;
                    f[k] = w.text;
                    const std::string wo = "host " + std::to_string(host) + ", " + klasse + ", field " +
                                           std::to_string(k + 1) + " (" + feldname + ") " + w.was;
                    const std::string datei = dir.file("satz.csv");
                    std::ofstream(datei, std::ios::binary) << zeilen[0] << "\r\n" << zeilen[1] << "\r\n" << Zeile(f) << "\r\n";
                    JedeAntwortUi ui;
                    const int vorher = CObjekt::iAnzahlLeseFehler;
                    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
                    CTarveloObjekt neu;
                    try {
                        neu.LeseObjekt(in, neu.fVersion);
                    } catch (CFehler& e) {
                        fehler += wo + ": thrown " + e.getText().str() + "\n";
                        continue;
                    }
                    const std::vector<std::string> boxen = ui.Fehler();
                    if (CObjekt::iAnzahlLeseFehler != vorher) {
                        ++abgelehnt[klasse];
                        zeile += std::string(" ") + w.was + " refused;";
                        // Named by its number where it is no number, by its name where its value is
                        // outside the range.
                        const std::string nr = "Feld " + std::to_string(k + 1);
                        const size_t p = boxen.empty() ? std::string::npos : boxen[0].find(nr);
                        const bool nummer = p != std::string::npos && p + nr.size() < boxen[0].size() &&
                                            !std::isdigit(static_cast<unsigned char>(boxen[0][p + nr.size()]));
                        const bool name = !boxen.empty() && boxen[0].find(" = ") != std::string::npos &&
                                          boxen[0].find("ist nicht zul") != std::string::npos;
                        if (boxen.size() != 1 || boxen[0].find("satz.csv in Zeile 3") == std::string::npos ||
                            !(nummer || name))
                            fehler += wo + ": refused with " + std::to_string(boxen.size()) + " boxes" +
                                      (boxen.empty() ? "" : ", first: " + boxen[0]) + "\n";
                        continue;
                    }
                    zeile += std::string(" ") + w.was + " taken;";
                    CObjekt* o = neu.Objektliste ? neu.Objektliste->find(UxString("E1")) : nullptr;
                    if (!o) {
                        fehler += wo + ": neither refused nor read\n";
                        continue;
                    }
                    if (!boxen.empty())
                        fehler += wo + ": taken, but " + std::to_string(boxen.size()) + " boxes: " + boxen[0] + "\n";
                    const std::string a = SeiteLehntAb(*o, dir.file("zurueck.csv"));
                    if (!a.empty())
                        fehler += wo + ": taken with" + a + "\n";
                }
                if (tabelle)
                    std::cout << "host " << host << ": " << zeile << "\n";
            }
        }
    EXPECT_EQ(fehler, "");
    // The sweep refused something of every kind: its records were read.
    for (const char* klasse : kArten)
        EXPECT_GT(abgelehnt[klasse], 0) << klasse;
}

namespace {

struct Spalte {
    std::string name;
    char typ;
    size_t versatz, breite; // in the record
};

struct Tabelle {
    std::string daten;
    size_t saetze = 0, kopf = 0, laenge = 0;
    std::vector<Spalte> spalten;
};

Tabelle Zerlege(const std::string& b)
{
    auto u = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(b[i])); };
    Tabelle t;
    t.daten = b;
    if (b.size() < 32)
        return t;
    t.saetze = u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24;
    t.kopf = u(8) | u(9) << 8;
    t.laenge = u(10) | u(11) << 8;
    size_t versatz = 1;
    for (size_t o = 32; o + 32 <= b.size() && b[o] != 0x0D; o += 32) {
        std::string name(&b[o], 11);
        t.spalten.push_back({name.substr(0, name.find('\0')), b[o + 11], versatz, u(o + 16)});
        versatz += u(o + 16);
    }
    if (t.kopf + t.saetze * t.laenge > b.size())
        t.saetze = 0;
    return t;
}

// The rows of the table that hold the element "E1".
std::vector<size_t> ZeilenVonE1(const Tabelle& t)
{
    std::vector<size_t> z;
    for (size_t r = 0; r < t.saetze; ++r) {
        const std::string satz = t.daten.substr(t.kopf + r * t.laenge, t.laenge);
        for (const Spalte& s : t.spalten)
            if (s.typ == 'C') {
                std::string w = satz.substr(s.versatz, s.breite);
                w.erase(w.find_last_not_of(' ') + 1);
                if (w == "E1")
                    z.push_back(r);
            }
    }
    return z;
}

} // namespace

// The tables of the simulation hosts that write dBase: every numeric column of a row of each
// kind's element made hostile in turn. The read is refused naming the table and the field,
// once, or takes the element with nothing its pages would refuse.
TEST_F(ContainerZahlen, EveryNumberOfAnElementsTableRowIsRefusedNamingItsFieldOrTakenAsItsPageWould)
{
    const bool tabelle = std::getenv("KALVENA_ZAHLEN_TABELLE") != nullptr;
    std::string fehler;
    std::map<std::string, int> abgelehnt, gefunden;
    for (int host : {2, 4})
        for (const char* klasse : kArten) {
            testhilfe::Host h(host);
            CTarveloObjekt::InitTabellen();
            const std::string ordner = dir.file((std::to_string(host) + klasse).c_str());
            std::filesystem::create_directories(ordner);
            {
                JedeAntwortUi ui;
                CTarveloObjekt m(nullptr, UxString("Quelle"), 0.0);
                const CRuntimeClass* rc = CRuntimeClass::FromName(klasse);
                auto* o = rc && rc->m_pfnCreateObject ? dynamic_cast<CObjekt*>(rc->CreateObject()) : nullptr;
                ASSERT_NE(o, nullptr) << klasse;
                o->EinfuegeInListe(&m);
                UxString name("E1");
                o->setName(name);
                o->Init2();
                // A bare new element of these kinds is not written by the export: not swept here.
                const std::string ungeschrieben = host == 2 ? " CTeich CEinzelspeicher CRegenKlaerBecken CBodenfilterbecken "
                                                            : " CTeich CEinzelspeicher ";
                const bool geschrieben = m.SchreibeDBaseDateien(UxString(ordner.c_str())) == 1;
                if (geschrieben == (ungeschrieben.find(std::string(" ") + klasse + " ") != std::string::npos))
                    fehler += "host " + std::to_string(host) + ", " + klasse + (geschrieben ? ": written" : ": not written") + "\n";
                if (!geschrieben)
                    continue;
            }
            std::map<std::string, std::string> urschrift;
            for (const auto& e : std::filesystem::directory_iterator(ordner))
                urschrift[e.path().string()] = Lies(e.path().string());
            for (const auto& [pfad, inhalt] : urschrift) {
                const std::filesystem::path p(pfad);
                // The balances hold results of a run, which no page sets.
                if ((p.extension() != ".dbf" && p.extension() != ".DBF") || p.stem().string().find("BILANZ") != std::string::npos)
                    continue;
                const Tabelle t = Zerlege(inhalt);
                const std::vector<size_t> zeilen = ZeilenVonE1(t);
                if (zeilen.empty())
                    continue;
                ++gefunden[klasse];
                for (const Spalte& s : t.spalten) {
                    if (s.typ != 'N' && s.typ != 'F')
                        continue;
                    std::string zeile = std::string(klasse) + " " + p.stem().string() + "." + s.name + ":";
                    const std::string gross(s.breite, '9');
                    const Wert werte[] = {{"negative", "-1"}, {"zero", "0"},     {"huge", gross.c_str()},
                                          {"wraps", "4294967297"}, {"NaN", "nan"}, {"text", "x!"}};
                    for (const Wert& w : werte) {
                        const std::string text = w.text;
                        if (text.size() > s.breite)
                            continue;
                        const std::string wo = "host " + std::to_string(host) + ", " + klasse + ", " +
                                               p.filename().string() + " column " + s.name + " " + w.was;
                        std::string b = inhalt;
                        for (size_t r : zeilen)
                            b.replace(t.kopf + r * t.laenge + s.versatz, s.breite,
                                      std::string(s.breite - text.size(), ' ') + text);
                        std::ofstream(pfad, std::ios::binary) << b;
                        JedeAntwortUi ui;
                        const int vorher = CObjekt::iAnzahlLeseFehler;
                        CTarveloObjekt neu(nullptr, UxString("Ziel"), 0.0);
                        const bool gelesen = neu.LeseDBaseDateien(UxString(ordner.c_str())) == 1 &&
                                             CObjekt::iAnzahlLeseFehler == vorher;
                        std::ofstream(pfad, std::ios::binary) << inhalt;
                        const std::vector<std::string> boxen = ui.Fehler();
                        CObjekt* o = neu.Objektliste ? neu.Objektliste->find(UxString("E1")) : nullptr;
                        if (!gelesen || !boxen.empty()) {
                            ++abgelehnt[klasse];
                            zeile += std::string(" ") + w.was + " refused;";
                            // The table named is the element's own, which a sub-table's row belongs to.
                            const std::string erste = boxen.empty() ? "" : boxen[0];
                            bool tabellenname = false;
                            for (const auto& [q, i] : urschrift)
                                tabellenname = tabellenname || erste.find(std::filesystem::path(q).stem().string()) !=
                                                                   std::string::npos;
                            const bool feld = erste.find(s.name) != std::string::npos ||
                                              erste.find("ist nicht zul") != std::string::npos;
                            if (gelesen || boxen.size() != 1 || !tabellenname || !feld)
                                fehler += wo + ": " + (gelesen ? "read" : "refused") + " with " +
                                          std::to_string(boxen.size()) + " boxes" + (erste.empty() ? "" : ": " + erste) + "\n";
                            continue;
                        }
                        zeile += std::string(" ") + w.was + " taken;";
                        if (!o) {
                            fehler += wo + ": neither refused nor read\n";
                            continue;
                        }
                        const std::string a = SeiteLehntAb(*o, dir.file("zurueck.csv"));
                        if (!a.empty())
                            fehler += wo + ": taken with" + a + "\n";
                    }
                    if (tabelle)
                        std::cout << "host " << host << ": " << zeile << "\n";
                }
            }
        }
    EXPECT_EQ(fehler, "");
    // Every kind whose rows the tables hold had a row refused: its table was read.
    EXPECT_FALSE(gefunden.empty());
    for (const auto& [klasse, n] : gefunden)
        EXPECT_GT(abgelehnt[klasse], 0) << klasse;
}
