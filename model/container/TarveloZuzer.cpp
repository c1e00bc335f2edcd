// The system file of the outside sewer and pollutant-load program: one object per record,
// created by the record's keyword and read by the class's own reader of that layout.
#include "model/container/TarveloObjekt.h"
#include "model/container/TarveloLeserIntern.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Trockenwetter.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/Sorvan.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/infiltration/VerdunstSickerBecken.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/LeseSatz.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/retention/Teich.h"
#include "model/treatment/Belebungsverfahren.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/NachklaerBecken.h"
#include "model/treatment/VorklaerBecken.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <string>

namespace {

// Files without a version record are read in the older layout.
inline constexpr double kVersionOhneAngabe = 5.0;
inline constexpr UINT FEHLER_FORMAT = 8;

using Erzeuger = CObjekt* (*)(CTarveloObjekt*, UxCSVInput&, double);

template <class T>
CObjekt* Zuzer(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    return new T(m, in, 1, v);
}

// Pipes take the routing their keyword names: translation, or the cascade for "RTS".
template <int typ>
CObjekt* ZuzerRohr(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    return new CRohrleitung(m, in, 1, v, typ);
}

CObjekt* FreierBodenspeicher(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    return new CBodenSpeicher(m, in, 1, v, 0);
}

struct Satz {
    const char* wort;
    Erzeuger erzeuger; // null: the class by name, when the program has it
    const char* klasse;
};

// The keywords in the order they are tested. Classes that come with later parts of the
// library are created by name; until then their records are refused like unknown ones.
const Satz kSaetze[] = {
    {"FIRMA", &Zuzer<CFirmendaten>, nullptr},
    {"PROJEKT", &Zuzer<CProjektdaten>, nullptr},
    {"BODENART", &Zuzer<CBodenKlasse>, nullptr},
    {"RS", &Zuzer<CRegenMD>, nullptr},
    {"VERDUNSTUNG", &Zuzer<CVerdunstung>, nullptr},
    {"ABFUN", &Zuzer<CAbflBildParamUndurch>, nullptr},
    {"ABFDU", &Zuzer<CAbflBildParamDurch>, nullptr},
    // The natural surfaces of that program are read as impervious sets.
    {"ABFNAT", &Zuzer<CAbflBildParamUndurch>, nullptr},
    {"TWGANG", &Zuzer<CGanglinie>, nullptr},
    {"WTGANG", &Zuzer<CWochengang>, nullptr},
    {"JGANG", &Zuzer<CJahresgang>, nullptr},
    {"JGANGMONAT", &Zuzer<CMonatsgang>, nullptr},
    {"TAGESGANG", &Zuzer<CTagesgang>, nullptr},
    {"STOFFABSETZ", &Zuzer<CStoffAbsetz>, nullptr},
    {"STOFFRW", &Zuzer<CStoffRW>, nullptr},
    {"STOFFTW", &Zuzer<CStoffTW>, nullptr},
    {"TW", &Zuzer<CTrockenwetter>, nullptr},
    {"ABFDOK", &Zuzer<CAbfDok>, nullptr},
    {"WELLE", &Zuzer<CWellendatei>, nullptr},
    {"FBH", nullptr, "CFBH"},
    {"FBN", nullptr, "CFBN"},
    {"DBH", nullptr, "CDBH"},
    {"DBN", nullptr, "CDBN"},
    {"SKOE", nullptr, "CSKOE"},
    {"SKUE", nullptr, "CSKUE"},
    {"TRS", &ZuzerRohr<TRANSPORT_TRANSLATION>, nullptr},
    {"RTS", &ZuzerRohr<TRANSPORT_KASKADE>, nullptr},
    {"RUE", nullptr, "CRegenueberlauf"},
    {"VERZWEIGUNG", nullptr, "CVerzweigung"},
    {"BECKEN", &Zuzer<CBecken>, nullptr},
    {"SICKERBECKEN", &Zuzer<CSickerBecken>, nullptr},
    {"VERDUNSTBECKEN", &Zuzer<CVerdunstBecken>, nullptr},
    {"VERDUNSTSICKERBECKEN", &Zuzer<CVerdunstSickerBecken>, nullptr},
    {"BRAUCHWASSER", &Zuzer<CBrauchwasserSpeicher>, nullptr},
    {"TEICH", &Zuzer<CTeich>, nullptr},
    {"MULDE", &Zuzer<CMulde>, nullptr},
    {"BODENSPEICHER", &FreierBodenspeicher, nullptr},
    {"RIGOLE", &Zuzer<CRigole>, nullptr},
    {"SORVAN", &Zuzer<CSorvan>, nullptr},
    {"RKB", nullptr, "CRegenKlaerBecken"},
    {"RHB", &Zuzer<CRHB>, nullptr},
    {"BODENFILTER", &Zuzer<CBodenfilterbecken>, nullptr},
    {"DEZRWBGEB", nullptr, "CDezRWBGebiet"},
    {"DEZRWBABP", nullptr, "CAbflBildParamDezRWB"},
    {"GRUNDWASSER", &Zuzer<CGrundwasser>, nullptr},
    {"VERBINDUNG", &ZuzerRohr<TRANSPORT_TRANSLATION>, nullptr},
    {"FLAECHEDURCH", &Zuzer<CMRFlaeche>, nullptr},
    {"FLAECHEUNDURCH", &Zuzer<CMRFlaeche>, nullptr},
    {"FLAECHE", &Zuzer<CMRFlaeche>, nullptr},
    {"GEBIET", &Zuzer<CGebiet>, nullptr},
    {"KLAERANL", &Zuzer<CKlaeranlage>, nullptr},
    {"VKBECKEN", &Zuzer<CVorklaerBecken>, nullptr},
    {"NKBECKEN", &Zuzer<CNachklaerBecken>, nullptr},
    {"BBBECKEN", &Zuzer<CBelebungsBecken>, nullptr},
};

[[noreturn]] void Lesefehler(UxCSVInput& in)
{
    UxString name = in.getName();
    throw CFehler(0, FEHLER_LESEN, name, static_cast<int>(in.lineNumber()));
}

// The next line of the data; false at its end, which the first empty line also marks.
bool NaechsteZeile(UxCSVInput& in)
{
    try {
        in.nextline();
    } catch (UxCSVInput::Failure&) {
        return false;
    }
    return !in.eof();
}

UxString Feld(UxCSVInput& in)
{
    UxString s;
    try {
        in >> s;
    } catch (UxCSVInput::Failure&) {
        Lesefehler(in);
    }
    return s;
}

void Ersetze(CObjekt* vorher, CObjekt* neu)
{
    if (vorher && vorher != neu) {
        vorher->LoescheAusListe();
        delete vorher;
    }
}

} // namespace

bool CTarveloObjekt::ZuzerVersion(const UxString& text, double& version)
{
    UxString t = text;
    t.Trim();
    std::string s = t.str();
    if (s.empty())
        return false;
    long teile[3] = {0, 0, 0};
    int n = 0;
    for (size_t a = 0;;) {
        size_t b = s.find('.', a);
        std::string teil = s.substr(a, b == std::string::npos ? std::string::npos : b - a);
        if (n == 3 || teil.empty() || teil.size() > 6 ||
            !std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        teile[n++] = std::stol(teil);
        if (b == std::string::npos)
            break;
        a = b + 1;
    }
    // Minor and build stay below the next major number.
    version = static_cast<double>(teile[0]) + std::min(teile[1], 9L) / 10.0 + std::min(teile[2], 9L) / 100.0;
    return true;
}

int CTarveloObjekt::LeseZuzerDatei(UxCSVInput& in)
{
    UxString frage = "Soll f\xfcr jede Fl\xe4" "che ein Teilgebiet mit Abflusskonzentration angelegt werden? "
                     "Andernfalls k\xf6nnen die Ergebnisse leicht von den Zuzer-Ergebnissen abweichen.";
    bTeilgebietJeFlaeche = AfxMessageBox(frage.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;

    in.Reset(0);
    UxString kopf;
    try {
        if (NaechsteZeile(in))
            in >> kopf;
    } catch (UxCSVInput::Failure&) {
        kopf.Empty();
    }
    if (kopf.Left(10) != "ITWH ZUZER")
        throw CFehler(0, FEHLER_FORMAT, 5077u);

    // The version first, so that every record of the file is read in the layout it names,
    // wherever its record stands; the last one wins.
    double version = 0.0;
    bool mitVersion = false, gueltig = true, mitSaetzen = false;
    in.Reset(0);
    NaechsteZeile(in);
    while (NaechsteZeile(in)) {
        mitSaetzen = true;
        if (Feld(in) != "VERSION")
            continue;
        UxString frei, text;
        try {
            in >> frei >> text;
        } catch (UxCSVInput::Failure&) {
            Lesefehler(in);
        }
        mitVersion = true;
        gueltig = ZuzerVersion(text, version);
    }
    if (!mitVersion || !gueltig) {
        version = kVersionOhneAngabe;
        if (mitSaetzen) {
            UxString hinweis = "Die ZUZER-Datei enth\xe4lt keine g\xfcltige Versionsangabe (VERSION); "
                               "sie wird im Format der Version 5.0 gelesen.";
            AfxMessageBox(hinweis.c_str(), MB_OK | MB_ICONINFORMATION);
        }
    }

    // Settings and pollutant definition before the objects that use them.
    in.Reset(0);
    NaechsteZeile(in);
    while (NaechsteZeile(in)) {
        UxString wort = Feld(in);
        try {
            if (wort == "STOFFG") {
                CObjekt* vorher = pStoffG;
                auto* g = new CStoffG(this, in, 1, fVersionsNummerDatei_g);
                pStoffG = g;
                Ersetze(vorher, g);
            } else if (wort == "ALLGEMEIN") {
                CAllgemein* vorher = pAllgemein;
                const int fehler = CObjekt::iAnzahlLeseFehler;
                const int schritt = iZeitschrittMin;
                auto* a = new CAllgemein(this, in, 1, version);
                if (CObjekt::iAnzahlLeseFehler != fehler && vorher) {
                    // A settings line that could not be read whole (a time step out of range
                    // among them) leaves the model's settings as they were.
                    a->LoescheAusListe();
                    delete a;
                    pAllgemein = vorher;
                    iZeitschrittMin = schritt;
                } else {
                    Ersetze(vorher, a);
                }
            }
        } catch (UxCSVInput::Failure&) {
            Lesefehler(in);
        }
    }

    in.Reset(0);
    NaechsteZeile(in);
    while (NaechsteZeile(in)) {
        const int zeile = static_cast<int>(in.lineNumber());
        UxString wort = Feld(in);
        if (wort == "ALLGEMEIN")
            continue;
        if (wort == "QXD" || wort == "TRANSPORT")
            wort = Feld(in);
        if (wort.Left(3) == "REM" || wort == "STOFFG" || wort == "VERSION" || wort == "VBL_FLAECHE")
            continue;
        // A record that cannot be read is shown once, naming its field; the next line is the
        // next record.
        CLeseSatz satz(zeile);
        const int fehler = CObjekt::iAnzahlLeseFehler;
        try {
            if (wort == "KL") {
                auto* k = new CKennlinie(in, 1, version);
                if (CObjekt::iAnzahlLeseFehler != fehler) {
                    delete k;
                    continue;
                }
                cEigeneKennlinien.push_back(k);
                KennlinieListe->AddTail(k);
                continue;
            }
            CObjekt* neu = nullptr;
            for (const Satz& s : kSaetze) {
                if (wort != s.wort)
                    continue;
                neu = s.erzeuger ? s.erzeuger(this, in, version) : lesen::NachKlasse(s.klasse, this, in, version, true);
                break;
            }
            if (!neu)
                throw CFehler(0, FEHLER_FORMAT, 5079u, zeile);
            // A record its levels could not read is not judged by its values as well.
            if (CObjekt::iAnzahlLeseFehler == fehler)
                KodesGelesen(*neu, in, zeile);
            // A record its reader could not read whole (and said so) leaves nothing behind.
            if (CObjekt::iAnzahlLeseFehler != fehler) {
                neu->LoescheAusListe();
                delete neu;
            }
        } catch (CFehler& f) {
            satz.Melde(f);
        } catch (UxCSVInput::Failure&) {
            ++CObjekt::iAnzahlLeseFehler;
            satz.MeldeLesefehler(in);
        }
    }
    EinlesenNachbereiten();
    in.Reset(0);
    return 1;
}

namespace {

const bool kZuzerLeser = [] {
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserZuzer,
                               [](CTarveloObjekt& m, UxCSVInput& in, double) { return m.LeseZuzerDatei(in); });
    return true;
}();

} // namespace
