// Each number of an element's CSV record, changed alone as a user changes one field, comes
// back after the set-up every read runs (Init2, Init3, the links, the derived sizes and the
// curves), for every kind the sheets edit, in the design host and in the simulation host of
// the family. A field the set-up writes over is listed with the reason it may: it follows
// from other fields. Anything else lost is a typed value lost.
#include "../objects/ModellGlobale.h"
#include "Verstellen.h"
#include "model/objects/Kodes.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace verstellen;

// Class names handed to ModellJederArt, which builds the test model and fills the list of element
// names. The keys of kAbgeleitet spell a class the same way, because the test takes the name from
// the element's runtime class. A kind added here needs its entries there for both hosts, or each
// field its set-up writes over is reported as lost.
const char* const kKlassen[] = {
    "CBodenKlasse",          "CAbflBildParamUndurch", "CAbflBildParamDurch",   "CMRFlaeche",
    "CMulde",                "CRigole",               "CSorvan",               "CMuldenRigolenElement",
    "CBrauchwasserSpeicher", "CGruendach",            "CFlaechenVersickerung", "CSchachtVersickerung",
    "CRHB",                  "CBodenfilterbecken",    "CRegenKlaerBecken",     "CRohrleitung",
    "CDBH",                  "CFliessgewaesser",
};

// The fields the set-up writes over, by host, class and caption: each follows from others (the
// bottom of a swale from its top and slope, an automatic throttle or overflow from the upstream
// area, the overflow height of a shaft from its depth, a pipe's flow time from its geometry, the
// soil layer's values from its owner's, a cistern's demand from its use). A field that joins or
// leaves the set is a change to look at.
const std::set<std::string> kAbgeleitet = {
    "host 6 CBodenKlasse line 0 field 3 \"nFK\"",
    "host 6 CMRFlaeche line 0 field 11 \"Urban\"",
    "host 6 CMulde line 0 field 19 \"Sohllänge\"",
    "host 6 CMulde line 0 field 20 \"Sohlbreite\"",
    "host 6 CMulde line 0 field 38 \"Kf-Wert\"",
    "host 6 CMulde line 0 field 40 \"Sickerfläche\"",
    "host 6 CRigole line 0 field 22 \"QDrossel\"",
    "host 6 CSorvan line 0 field 22 \"QDrossel\"",
    "host 6 CSorvan line 0 field 49 \"Sohllänge\"",
    "host 6 CSorvan line 0 field 50 \"Sohlbreite\"",
    "host 6 CSorvan line 0 field 68 \"Kf-Wert\"",
    "host 6 CSorvan line 0 field 70 \"Sickerfläche\"",
    "host 6 CMuldenRigolenElement line 0 field 22 \"QDrossel\"",
    "host 6 CMuldenRigolenElement line 0 field 49 \"Sohllänge\"",
    "host 6 CMuldenRigolenElement line 0 field 50 \"Sohlbreite\"",
    "host 6 CMuldenRigolenElement line 0 field 68 \"Kf-Wert\"",
    "host 6 CMuldenRigolenElement line 0 field 70 \"Sickerfläche\"",
    "host 6 CBrauchwasserSpeicher line 0 field 23 \"tägl. Entn.(H)\"",
    "host 6 CBrauchwasserSpeicher line 0 field 27 \"RWBedarf\"",
    "host 6 CBrauchwasserSpeicher line 0 field 33 \"tägl. Entn.(G)\"",
    "host 6 CGruendach line 0 field 19 \"max. Drossel [m³/s]\"",
    "host 6 CGruendach line 0 field 36 \"Kf-Wert\"",
    "host 6 CGruendach line 0 field 38 \"Sickerfläche\"",
    "host 6 CFlaechenVersickerung line 0 field 40 \"Kf-Wert\"",
    "host 6 CFlaechenVersickerung line 0 field 42 \"Sickerfläche\"",
    "host 6 CRHB line 0 field 19 \"Min. Qdr [m³/s]\"",
    "host 6 CRHB line 0 field 20 \"Max. Qdr [m³/s]\"",
    "host 6 CBodenfilterbecken line 0 field 22 \"QDrossel\"",
    "host 6 CBodenfilterbecken line 0 field 49 \"Sohllänge\"",
    "host 6 CBodenfilterbecken line 0 field 50 \"Sohlbreite\"",
    "host 6 CBodenfilterbecken line 0 field 68 \"Kf-Wert\"",
    "host 6 CBodenfilterbecken line 0 field 70 \"Sickerfläche\"",
    "host 6 CRegenKlaerBecken line 0 field 18 \"QDrossel [m³/s]\"",
    "host 6 CRegenKlaerBecken line 0 field 19 \"Min. Qdr [m³/s]\"",
    "host 6 CRohrleitung line 0 field 9 \"Tf\"",
    "host 6 CRohrleitung line 0 field 20 \"AnzSp\"",
    "host 6 CRohrleitung line 0 field 21 \"SpKonst\"",
    "host 6 CRohrleitung line 0 field 24 \"TFLIESS\"",
    "host 6 CDBH line 0 field 18 \"Konst\"",
    "host 6 CDBH line 0 field 23 \"xQs\"",
    "host 6 CDBH line 0 field 29 \"Überlaufhöhe\"",
    "host 6 CFliessgewaesser line 0 field 9 \"Tf\"",
    "host 2 CBodenKlasse line 0 field 3 \"nFK\"",
    "host 2 CMRFlaeche line 0 field 11 \"Urban\"",
    "host 2 CMulde line 0 field 19 \"Max. Qüb\"",
    "host 2 CMulde line 0 field 34 \"Sohllänge\"",
    "host 2 CMulde line 0 field 35 \"Sohlbreite\"",
    "host 2 CMulde line 0 field 68 \"Kf-Wert\"",
    "host 2 CMulde line 0 field 71 \"Sickerfläche\"",
    "host 2 CRigole line 0 field 19 \"Max. Qüb\"",
    "host 2 CRigole line 0 field 39 \"QDrossel\"",
    "host 2 CSorvan line 0 field 19 \"Max. Qüb\"",
    "host 2 CSorvan line 0 field 39 \"QDrossel\"",
    "host 2 CSorvan line 0 field 60 \"Max. Qüb\"",
    "host 2 CSorvan line 0 field 75 \"Sohllänge\"",
    "host 2 CSorvan line 0 field 76 \"Sohlbreite\"",
    "host 2 CSorvan line 0 field 109 \"Kf-Wert\"",
    "host 2 CSorvan line 0 field 112 \"Sickerfläche\"",
    "host 2 CMuldenRigolenElement line 0 field 19 \"Max. Qüb\"",
    "host 2 CMuldenRigolenElement line 0 field 39 \"QDrossel\"",
    "host 2 CMuldenRigolenElement line 0 field 60 \"Max. Qüb\"",
    "host 2 CMuldenRigolenElement line 0 field 75 \"Sohllänge\"",
    "host 2 CMuldenRigolenElement line 0 field 76 \"Sohlbreite\"",
    "host 2 CMuldenRigolenElement line 0 field 109 \"Kf-Wert\"",
    "host 2 CMuldenRigolenElement line 0 field 112 \"Sickerfläche\"",
    "host 2 CBrauchwasserSpeicher line 0 field 19 \"Max. Qüb\"",
    "host 2 CBrauchwasserSpeicher line 0 field 37 \"tägl. Entn.(H)\"",
    "host 2 CBrauchwasserSpeicher line 0 field 41 \"RWBedarf\"",
    "host 2 CBrauchwasserSpeicher line 0 field 47 \"tägl. Entn.(G)\"",
    "host 2 CGruendach line 0 field 19 \"Max. Qüb\"",
    "host 2 CGruendach line 0 field 34 \"max. Drossel [m³/s]\"",
    "host 2 CGruendach line 0 field 53 \"Max. Qüb\"",
    "host 2 CGruendach line 0 field 65 \"Kf-Wert\"",
    "host 2 CGruendach line 0 field 68 \"Sickerfläche\"",
    "host 2 CFlaechenVersickerung line 0 field 11 \"Überl.höhe\"",
    "host 2 CFlaechenVersickerung line 0 field 19 \"Max. Qüb\"",
    "host 2 CFlaechenVersickerung line 0 field 69 \"Kf-Wert\"",
    "host 2 CFlaechenVersickerung line 0 field 72 \"Sickerfläche\"",
    "host 2 CSchachtVersickerung line 0 field 11 \"Überl.höhe\"",
    "host 2 CSchachtVersickerung line 0 field 19 \"Max. Qüb\"",
    "host 2 CRHB line 0 field 19 \"Max. Qüb\"",
    "host 2 CRHB line 0 field 34 \"Min. Qdr [m³/s]\"",
    "host 2 CRHB line 0 field 35 \"Max. Qdr [m³/s]\"",
    "host 2 CBodenfilterbecken line 0 field 19 \"Max. Qüb\"",
    "host 2 CBodenfilterbecken line 0 field 39 \"QDrossel\"",
    "host 2 CBodenfilterbecken line 0 field 60 \"Max. Qüb\"",
    "host 2 CBodenfilterbecken line 0 field 75 \"Sohllänge\"",
    "host 2 CBodenfilterbecken line 0 field 76 \"Sohlbreite\"",
    "host 2 CBodenfilterbecken line 0 field 109 \"Kf-Wert\"",
    "host 2 CBodenfilterbecken line 0 field 112 \"Sickerfläche\"",
    "host 2 CRegenKlaerBecken line 0 field 19 \"Max. Qüb\"",
    "host 2 CRegenKlaerBecken line 0 field 32 \"QDrossel [m³/s]\"",
    "host 2 CRegenKlaerBecken line 0 field 33 \"Min. Qdr [m³/s]\"",
    "host 2 CRohrleitung line 0 field 9 \"Tf\"",
    "host 2 CRohrleitung line 0 field 20 \"AnzSp\"",
    "host 2 CRohrleitung line 0 field 21 \"SpKonst\"",
    "host 2 CRohrleitung line 0 field 24 \"TFLIESS\"",
    "host 2 CDBH line 0 field 32 \"Konst\"",
    "host 2 CDBH line 0 field 37 \"xQs\"",
    "host 2 CDBH line 0 field 43 \"Überlaufhöhe\"",
    "host 2 CFliessgewaesser line 0 field 9 \"Tf\"",
};

// Two numbers of a record the same, whichever form the writer gave them ("3." for "3").
bool Gleich(const std::string& a, const std::string& b)
{
    // strtod leaves these at the first character it could not use, so a terminator there means
    // that the whole text was a number.
    char* ea = nullptr;
    char* eb = nullptr;
    const double x = std::strtod(a.c_str(), &ea), y = std::strtod(b.c_str(), &eb);
    // An empty text also ends at its terminator and would count as 0, so it is sent to the text
    // comparison: "" and "0" differ, and so do "-" and "3".
    if (*ea != '\0' || *eb != '\0' || a.empty() || b.empty())
        return a == b;
    // The tolerance grows with b only above 1: for b = 2000 the two may differ by 2e-6, for b =
    // 0.5 by 1e-9. This absorbs the rounding of a value printed and parsed again.
    return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(y));
}

// One element's record lines, written and read as the model's CSV file does.
class Satz {
public:
    // The element is borrowed and must outlive this object. Schreibe and Lese share one file name
    // and overwrite it on every call, so nothing may rely on its content between calls.
    Satz(CObjekt* o, const fs::path& dir, double version) : o_(o), datei_(dir / "einzeln.csv"), version_(version) {}

    // Returns the data lines only, so index 0 is the element's first record line. Header lines are
    // appended to kopf when the caller passes one; kopf is not cleared first.
    std::vector<std::string> Schreibe(std::vector<std::string>* kopf = nullptr)
    {
        {
            // The inner block destroys the writer before the file is read back, so that nothing is
            // still held in its buffer.
            UxCSVOutput out(datei_.c_str(), 0, 0, 0, 1, ';', 0);
            o_->SetAusgabeKopf(1);
            o_->SchreibeObjekt(out, 0);
        }
        std::istringstream s(Lies(datei_));
        std::vector<std::string> z;
        for (std::string l; std::getline(s, l);) {
            // getline cuts at the line feed only. A carriage return left behind would stick to the
            // last field, and Gleich would then compare that field as text instead of as a number.
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            // Searching backwards from position 0 can match only at the start of the line, so REM_
            // inside a field does not turn a data line into a header.
            if (l.rfind("REM_", 0) != 0)
                z.push_back(l);
            else if (kopf)
                kopf->push_back(l);
        }
        return z;
    }
    // Reads the lines into the element and sets it up as a read model does; false when refused.
    bool Lese(const std::vector<std::string>& zeilen, bool mitWort, bool einrichten = true)
    {
        {
            // Binary mode keeps the "\r\n" written below as it is on every platform, and the block
            // closes the file before the reader opens it.
            std::ofstream out(datei_, std::ios::binary);
            for (const std::string& z : zeilen)
                out << z << "\r\n";
        }
        // The counter belongs to the class and keeps running over all reads, so a failed read
        // shows only as a difference from the value noted here.
        const int fehler = CObjekt::iAnzahlLeseFehler;
        // Collects the messages raised while it lives, so it has to exist before the read begins.
        // A single message is enough to count the record as refused, even when the error counter
        // stands still.
        JedeAntwortUi ui;
        try {
            UxCSVInput in(datei_.c_str(), 0, 0, 0, ';', 0);
            in.nextline();
            UxString wort;
            // Some kinds write a word before the element's name. It is taken off here, so that
            // LeseObjekt starts at the name in either case.
            if (mitWort)
                in >> wort;
            o_->LeseObjekt(in, version_);
            PruefeKodes(*o_, FEHLER_LESEN);
            // Stops with the values as the reader took them, before any step of the set-up can
            // write over them. The code check above has run in both modes.
            if (!einrichten)
                return CObjekt::iAnzahlLeseFehler == fehler && ui.texte.empty();
            // Links come before sizes and curves, the same order the test uses for the whole
            // model: an automatic throttle, for one, follows from the area upstream, which is
            // known only once the elements are linked.
            o_->Init2();
            o_->Init3();
            o_->Zuordnen();
            o_->BerechneVolumenEtc();
            o_->KennlinienAufbauen();
        } catch (...) {
            // An exception can leave the element half read or half set up. The caller therefore
            // reads the unchanged record again after each attempt, refused or not.
            return false;
        }
        return CObjekt::iAnzahlLeseFehler == fehler && ui.texte.empty();
    }

private:
    CObjekt* o_;
    fs::path datei_;
    double version_;
};

// The parameter is the host number. Record layouts differ between hosts: the "Sohllänge" of a
// CMulde is field 19 in host 6 and field 34 in host 2.
class ContainerEinzelfeld : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Gleich parses with strtod and needs a point; "1,5" would stop at the comma and be
        // compared as text.
        platform::SetDecimalChar('.');
        // Set before the tables are initialised and before the test builds its model.
        iCallingProgramm_g = GetParam();
        CTarveloObjekt::InitTabellen();
    }
    ModellGlobale globale;
    testhilfe::TempDir ordner;
};

} // namespace

// Each element's record is first brought to a stable state. Then one field at a time is changed,
// read without the set-up, read again with it, and the original record restored. What differs
// after the second read is collected and compared with kAbgeleitet at the end.
TEST_P(ContainerEinzelfeld, EachNumberOfEveryKindsRecordChangedAloneSurvivesTheSetUpOfARead)
{
    const int host = GetParam();
    std::vector<const char*> klassen(std::begin(kKlassen), std::end(kKlassen));
    std::vector<std::string> namen;
    auto m = ModellJederArt(klassen, namen, ordner.path, false, false, host);
    m->Zuordnen();
    m->BerechneVolumenEtc();
    m->KennlinienAufbauen();
    std::set<std::string> verloren;
    std::ostringstream tabelle;
    for (const std::string& name : namen) {
        CObjekt* o = m->Objektliste->find(UxString(name.c_str()));
        ASSERT_NE(o, nullptr) << name;
        const std::string klasse = o->GetRuntimeClass()->m_lpszClassName;
        Satz satz(o, ordner.path, m->fVersion);
        std::vector<std::string> kopf;
        // As the set-up leaves it: what a read of the record gives.
        std::vector<std::string> stand = satz.Schreibe();
        // A kind without data lines has nothing to change, and stand[0] below needs at least one
        // line.
        if (stand.empty())
            continue;
        // A first field that is not the element's name is the leading word, which Lese must skip
        // and the field loop must leave alone.
        const bool mitWort = Teile(stand[0])[0] != o->getName().str();
        // One full round trip before anything is changed: it proves that the record is accepted as
        // it stands, and the write after it gives the baseline with the derived fields already
        // settled.
        ASSERT_TRUE(satz.Lese(stand, mitWort)) << name;
        stand = satz.Schreibe(&kopf);
        const std::vector<std::string> titel = kopf.empty() ? std::vector<std::string>{} : Teile(kopf[0]);
        for (size_t z = 0; z < stand.size(); ++z) {
            const std::vector<std::string> teile = Teile(stand[z]);
            for (size_t i = z == 0 ? (mitWort ? 2 : 1) : 0; i < teile.size(); ++i) {
                std::string neu;
                if (!Anders(teile[i], neu))
                    continue;
                // Fresh copies for every field, so that a trial differs from the baseline in
                // exactly one value.
                std::vector<std::string> versuch = stand;
                std::vector<std::string> t = teile;
                t[i] = neu;
                versuch[z] = Zusammen(t);
                const std::string feld = "host " + std::to_string(host) + " " + klasse + " line " + std::to_string(z) +
                                         " field " + std::to_string(i) +
                                         (z == 0 && i < titel.size() ? " \"" + titel[i] + "\"" : std::string());
                // Writes the element anew and picks the same line and field. If the record has
                // become shorter the result is "-", which equals no number.
                auto zurueck = [&] {
                    const std::vector<std::string> z2 = satz.Schreibe();
                    return z < z2.size() && i < Teile(z2[z]).size() ? Teile(z2[z])[i] : std::string("-");
                };
                // A field the reader does not take is the record's matter, not the set-up's.
                const bool gelesen = satz.Lese(versuch, mitWort, false) && Gleich(zurueck(), neu);
                // The record is read once more from the start, now with the set-up. A value
                // refused at either read is not counted as lost.
                if (gelesen && satz.Lese(versuch, mitWort)) {
                    const std::string kam = zurueck();
                    if (!Gleich(kam, neu)) {
                        verloren.insert(feld);
                        tabelle << feld << "\t" << teile[i] << " typed " << neu << " came back " << kam << "\n";
                    }
                }
                // Restores the element even after a refused trial; otherwise the next field would
                // be tried on altered values. A failure here ends the test for this host, since
                // later results would mean nothing.
                ASSERT_TRUE(satz.Lese(stand, mitWort)) << feld << ": the record as it was is refused";
            }
        }
    }
    // The table of what the set-up wrote over, for the people who read the run.
    std::cout << tabelle.str();
    // kAbgeleitet holds both hosts, so only the entries of the running one are expected. The space
    // after the number keeps "host 2 " from matching a host 20.
    std::set<std::string> erwartet;
    for (const std::string& f : kAbgeleitet)
        if (f.rfind("host " + std::to_string(host) + " ", 0) == 0)
            erwartet.insert(f);
    // Both directions are reported without stopping, so one run lists every difference.
    for (const std::string& f : verloren)
        if (!erwartet.count(f))
            ADD_FAILURE() << "a typed value lost: " << f;
    // A field that merely moves or gets a new caption shows up twice: its new key as lost and its
    // old key as no longer written over.
    for (const std::string& f : erwartet)
        if (!verloren.count(f))
            ADD_FAILURE() << "no longer written over: " << f;
}

// Each host runs as a test of its own, named Host6 and Host2. Another host needs its own entries
// in kAbgeleitet.
INSTANTIATE_TEST_SUITE_P(Hosts, ContainerEinzelfeld, ::testing::Values(6, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "Host" + std::to_string(i.param); });
