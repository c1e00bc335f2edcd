// One bad record, one message: an element's record of the element CSV file or the general CSV
// layout that is cut short or holds a value its field cannot take is shown once, naming the
// file, the line and the field, however many levels of the element read behind the bad field.
#include "CsvSaetze.h"
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/LeseSatz.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/KennlinienListe.h"
#include "platform/Number.h"
#include "tests/common/Host.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The element kinds a file carries a record of.
const char* const kArten[] = {
    "CMulde", "CRigole", "CSorvan", "CMuldenRigolenElement", "CGruendach", "CFlaechenVersickerung",
    "CSchachtVersickerung", "CBrauchwasserSpeicher", "CRHB", "CRegenKlaerBecken",
    "CBodenfilterbecken", "CRohrleitung", "CMRFlaeche", "CGebiet", "CFliessgewaesser", "CEinzelspeicher", "CTeich",
};

using csvsaetze::Felder;
using csvsaetze::Lies;

std::string Zeile(const std::vector<std::string>& f, size_t bis)
{
    std::string z;
    for (size_t i = 0; i < bis && i < f.size(); ++i)
        z += (i ? ";" : "") + f[i];
    return z;
}

// The element file of one element of the kind, as the element export writes it: the header
// with the count, the kind's title line and its record (lines 1 to 3).
bool Exportiere(const char* klasse, const std::string& pfad, CTarveloObjekt& m)
{
    const CRuntimeClass* rc = CRuntimeClass::FromName(klasse);
    auto* o = rc && rc->m_pfnCreateObject ? dynamic_cast<CObjekt*>(rc->CreateObject()) : nullptr;
    if (!o)
        return false;
    o->EinfuegeInListe(&m);
    UxString name("E1");
    o->setName(name);
    o->Init2();
    UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', 0);
    out << UxString(1027u) << UxString(1028u) << m.fVersion << 1;
    out.nextline();
    o->SetAusgabeKopf(1);
    o->SchreibeObjekt(out, 0);
    return true;
}

class ContainerEinSatz : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDecimalChar('.'); }
    ModellGlobale globale;
    testhilfe::TempDir dir;
};

} // namespace

// Every kind's record of the element file, cut behind each of its fields and with each field
// made a text no number is: the read either takes the record with no message or refuses it
// with exactly one, which names the file, line 3 and the field that broke it. The file is not
// taken, and its record's line is the one the reader names as not taken.
TEST_F(ContainerEinSatz, ARecordCutOrWithABadFieldGivesOneMessageNamingFileLineAndField)
{
    std::string fehler;
    std::map<std::string, int> abgelehnt;
    for (int host : {6, 4})
        for (const char* klasse : kArten) {
            testhilfe::Host h(host);
            CTarveloObjekt::InitTabellen();
            const std::string pfad = dir.file((std::to_string(host) + klasse + ".csv").c_str());
            {
                CTarveloObjekt quelle(nullptr, UxString("Quelle"), 0.0);
                if (!Exportiere(klasse, pfad, quelle)) {
                    fehler += std::string(klasse) + ": not made\n";
                    continue;
                }
            }
            const std::string text = Lies(pfad);
            std::vector<std::string> zeilen;
            for (size_t a = 0, e; a < text.size(); a = e + 2) {
                e = text.find("\r\n", a);
                if (e == std::string::npos)
                    break;
                zeilen.push_back(text.substr(a, e - a));
            }
            if (zeilen.size() != 3) {
                fehler += std::string(klasse) + ": " + std::to_string(zeilen.size()) + " lines\n";
                continue;
            }
            const std::vector<std::string> felder = Felder(zeilen[2]);
            // The record read whole first: no message.
            struct Fall {
                std::string was, satz;
                size_t feld; // the field that breaks it, 1-based
            };
            std::vector<Fall> faelle = {{"whole", zeilen[2], 0}};
            for (size_t k = 2; k + 1 < felder.size(); ++k) {
                // Cut as the writer ends a field, with a separator, and cut without it: then an
                // empty last field is the line's end, and the field named is that one.
                faelle.push_back({"cut before field " + std::to_string(k + 1), Zeile(felder, k) + ";", k + 1});
                faelle.push_back({"cut behind field " + std::to_string(k), Zeile(felder, k),
                                  felder[k - 1].empty() ? k : k + 1});
                std::vector<std::string> f = felder;
                f[k] = "x!";
                faelle.push_back({"text in field " + std::to_string(k + 1), Zeile(f, f.size()), k + 1});
            }
            for (const Fall& fall : faelle) {
                const std::string wo = "host " + std::to_string(host) + ", " + klasse + ", " + fall.was;
                const std::string datei = dir.file("satz.csv");
                std::ofstream(datei, std::ios::binary) << zeilen[0] << "\r\n" << zeilen[1] << "\r\n" << fall.satz << "\r\n";
                JedeAntwortUi ui;
                const int vorher = CObjekt::iAnzahlLeseFehler;
                CLeseSatz::Verworfen();
                {
                    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
                    CTarveloObjekt neu;
                    try {
                        neu.LeseObjekt(in, neu.fVersion);
                    } catch (CFehler& f) {
                        fehler += wo + ": thrown " + f.getText().str() + "\n";
                        continue;
                    }
                }
                const bool gescheitert = CObjekt::iAnzahlLeseFehler != vorher;
                const std::vector<long> verworfen = CLeseSatz::Verworfen();
                const std::vector<std::string> boxen = ui.Fehler();
                if (!gescheitert) {
                    if (!boxen.empty())
                        fehler += wo + ": taken, but " + std::to_string(boxen.size()) + " boxes: " + boxen[0] + "\n";
                    continue;
                }
                ++abgelehnt[klasse];
                // The field is named by its number.
                const std::string feld = "Feld " + std::to_string(fall.feld);
                const size_t p = boxen.empty() ? std::string::npos : boxen[0].find(feld);
                const bool genannt = p != std::string::npos && p + feld.size() < boxen[0].size() &&
                                     !std::isdigit(static_cast<unsigned char>(boxen[0][p + feld.size()]));
                if (fall.feld == 0 || boxen.size() != 1 || boxen[0].find("satz.csv in Zeile 3") == std::string::npos ||
                    !genannt || verworfen != std::vector<long>{3})
                    fehler += wo + ": " + std::to_string(boxen.size()) + " boxes" +
                              (boxen.empty() ? "" : ", first: " + boxen[0]) + "\n";
            }
        }
    EXPECT_EQ(fehler, "");
    // The sweep reached every kind with records it refused.
    for (const char* klasse : kArten)
        EXPECT_GT(abgelehnt[klasse], 0) << klasse;
}

namespace {

// Records of the outside sewer program's system file, one of each layout with fields to break.
const char* const kZuzerSaetze[] = {
    "ABFUN;Dach;0.9;0.1;0.5;0.3",
    "FLAECHE;;A1;erste;Dach;B1;0.5;1;0;1;2.0;5.0;3.0;4.0;6",
    "GEBIET;G1;Auslass;ABCD;7;1;2;0;0",
    "TRS;L1;Auslass;4;250;1;150;2;0;9.;8.;1;2;3;4;1;0",
    "RTS;L2;Auslass;4;250;1;150;2;0;9.;8.;1;2;3;4;1;1;3;5",
    "FBH;F1;Auslass;[Fliessgewaesser];7;20;10;3;450;T2;1;2;3;4;5;T1;100;200;0;0;0;50;300;0.7;0;2.5;6;0.6;0;0;0;0;0;"
    "1;0;1;0;0;0;0",
    "RUE;U1;Auslass;[Fliessgewaesser];1;2;3;4;5;t;1;2;3;4;5;t;3;4;0;0;0.6;25;0;0;1;1;2;3;4;5;6;0;0;0;0;0;1;0;0;0",
    "VERZWEIGUNG;T2;Auslass;[Fliessgewaesser];0;0;3;4;1",
    "KL;Kurve1;0;2;0;0;1;1",
};

} // namespace

// The outside sewer program's records and the curve record of both files, cut behind each
// field and with each field made a text no number is: taken with no message, or refused with
// one naming the file, line 3 and the field. A curve whose count its points would not fit, or
// whose x-values fall, is refused at that field too, and no refused curve is kept.
TEST_F(ContainerEinSatz, AnOutsideSystemFilesBadRecordGivesOneMessageNamingFileLineAndField)
{
    testhilfe::Host h(6);
    CTarveloObjekt::InitTabellen();
    std::string fehler;
    int abgelehnt = 0;
    struct Fall {
        std::string was, satz;
        size_t feld;
    };
    std::vector<Fall> faelle;
    // The curve record of both files; the general one's keyword is KENNLALLG.
    for (const char* kl : {"KL", "KENNLALLG"}) {
        const std::string w = kl;
        faelle.push_back({w + " of 100000 points", w + ";Kurve1;0;100000;0;0;1;1", 4});
        faelle.push_back({w + " of -1 points", w + ";Kurve1;0;-1;0;0;1;1", 4});
        faelle.push_back({w + " falling", w + ";Kurve1;0;3;0;0;2;1;1;1", 9});
        faelle.push_back({w + " with NaN", w + ";Kurve1;0;2;0;0;nan;1", 7});
    }
    std::vector<std::string> saetze(std::begin(kZuzerSaetze), std::end(kZuzerSaetze));
    saetze.push_back("KENNLALLG;Kurve1;0;2;0;0;1;1");
    for (const std::string& satz : saetze) {
        const std::vector<std::string> felder = Felder(satz);
        faelle.push_back({satz + " whole", satz, 0});
        for (size_t k = 2; k < felder.size(); ++k) {
            faelle.push_back({felder[0] + " cut before field " + std::to_string(k + 1), Zeile(felder, k) + ";", k + 1});
            std::vector<std::string> f = felder;
            f[k] = "x!";
            faelle.push_back({felder[0] + " text in field " + std::to_string(k + 1), Zeile(f, f.size()), k + 1});
        }
    }
    for (const Fall& fall : faelle) {
        const bool allgemein = fall.satz.rfind("KENNLALLG;", 0) == 0;
        const std::string datei = dir.file("zuzer.csv");
        JedeAntwortUi ui;
        const int vorher = CObjekt::iAnzahlLeseFehler;
        CTarveloObjekt m;
        {
            std::ofstream aus(datei, std::ios::binary);
            if (allgemein)
                aus << "Kalresa;SYSTEM;3.0;1\r\nREM_X\r\n";
            else
                aus << "ITWH ZUZER 6.2;T\r\nVERSION;ZUZER;6.2.1\r\n";
            aus << fall.satz << "\r\n";
        }
        const int kurven = m.KennlinieListe ? m.KennlinieListe->GetCount() : 0;
        UxCSVInput in(datei.c_str(), 0, 0, 0, ';', '.');
        try {
            if (allgemein)
                m.LeseObjekt(in, m.fVersion);
            else
                m.LeseZuzerDatei(in);
        } catch (CFehler& f) {
            fehler += fall.was + ": thrown " + f.getText().str() + "\n";
            continue;
        }
        std::vector<std::string> boxen;
        for (const std::string& t : ui.Fehler())
            if (t.find("Teilgebiet mit Abflusskonzentration") == std::string::npos)
                boxen.push_back(t);
        if (CObjekt::iAnzahlLeseFehler == vorher) {
            if (!boxen.empty())
                fehler += fall.was + ": taken, but " + std::to_string(boxen.size()) + " boxes: " + boxen[0] + "\n";
            continue;
        }
        ++abgelehnt;
        const std::string feld = "Feld " + std::to_string(fall.feld);
        const size_t wo = boxen.empty() ? std::string::npos : boxen[0].find(feld);
        const bool genannt = wo != std::string::npos && wo + feld.size() < boxen[0].size() &&
                             !std::isdigit(static_cast<unsigned char>(boxen[0][wo + feld.size()]));
        if (fall.feld == 0 || boxen.size() != 1 || boxen[0].find("zuzer.csv in Zeile 3") == std::string::npos || !genannt)
            fehler += fall.was + ": " + std::to_string(boxen.size()) + " boxes" + (boxen.empty() ? "" : ", first: " + boxen[0]) + "\n";
        if (fall.satz.find("KL") == 0 && m.KennlinieListe && m.KennlinieListe->GetCount() != kurven)
            fehler += fall.was + ": the refused curve is kept\n";
    }
    EXPECT_EQ(fehler, "");
    EXPECT_GT(abgelehnt, 0);
}
