// The CSV system file: the general layout, one record per object dispatched by its keyword,
// and the water-balance layout of the main program.
#include "model/container/TarveloObjekt.h"
#include "model/container/TarveloLeserIntern.h"
#include "model/container/CSVSatz.h"

#include "base/UxCSV.h"
#include "base/UxNamenMenge.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenKlasse.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusSatz.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/LeseSatz.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/KostraKarten.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"

#include "model/treatment/Belebungsverfahren.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/NachklaerBecken.h"
#include "model/treatment/VorklaerBecken.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// An area kept in ha, in m² as the file gives it: without the rest of the conversion, so
// that 350.5 m² read and written again stay 350.5.
double QuadratMeter(double ha) { return std::round(ha * 10000.0 * 1e6) / 1e6; }

// Fields the water-balance layout does not have, behind its own on the line, each found by
// the name its block's title line gives it: readers of the layout alone pass them over, and a
// file without them reads as before. The undeveloped site's line carries the design rain, a
// surface type's line its runoff coefficients and losses.
const char* const kRegenFelder[] = {"Ort",     "Regenspende", "REGENTYP", "KOSTRA_X", "KOSTRA_Y", "hN15_1",
                                    "hN15_N",  "hN60_1",      "hN60_N",   "hN12h_1",  "hN12h_N",  "hN24h_1",
                                    "hN24h_N", "hN48h_1",     "hN48h_N",  "hN72h_1",  "hN72h_N",  "TSTUETZ2"};
const char* const kBeiwertFelder[] = {"PSINULL", "PSIE", "VMULD", "VBEN"};
// The last title of the layout's own on the lines that carry further fields.
const char* const kLetzterTitel = "Abfluss[%]";

const char* const kTrenner40 = "----------------------------------------";
const char* const kTrenner46 = "----------------------------------------------";

// Keywords of the general layout in the order they are tested, with the class that reads
// each record. A class that is not in the program yet makes its keyword unreadable.
struct Schluessel {
    UINT id;
    const char* klasse;
};

const Schluessel kSchluessel[] = {
    {2807, "CAllgemein"}, {2824, "CFirmendaten"}, {2856, "CProjektdaten"}, {2812, "CBodenKlasse"},
    {2886, "CWasserBilanz"}, {2800, "CAbfDok"}, {2896, "CExternerZufluss"}, {2887, "CWellendatei"},
    {2858, "CRegenMD"}, {2859, "CBemessungsregen"}, {2883, "CVerdunstung"}, {1164, "CTemperatur"},
    {2805, "CAbflBildParamUndurch"}, {2801, "CAbflBildParamDurch"}, {2808, "CBecken"}, {2866, "CSickerBecken"},
    {2881, "CVerdunstBecken"}, {2882, "CVerdunstSickerBecken"}, {2815, "CBrauchwasserSpeicher"}, {2876, "CTeich"},
    {2851, "CMulde"}, {2813, "CBodenSpeicher"}, {2861, "CRigole"}, {2837, "CSorvan"},
    {2852, "CMuldenRigolenElement"}, {2835, "CGruendach"}, {2831, "CFlaechenVersickerung"},
    {2862, "CRegenKlaerBecken"}, {2860, "CRHB"}, {2879, "CBodenfilterbecken"}, {2820, "CDezRWBGebiet"},
    {2819, "CAbflBildParamDezRWB"}, {2836, "CGrundwasser"}, {2842, "CLandnutzung"}, {2830, "CFliessgewaesser"},
    {2840, "CKlaeranlage"}, {2854, "CNirvana"}, {2880, "CRohrleitung"}, {2825, "CMRFlaeche"}, {2834, "CGebiet"},
    {2821, "CEntnahme"}, {2832, "CFrachtBilanz"}, {2833, "CGanglinie"}, {2838, "CJahresgang"},
    {2848, "CMonatsgang"}, {2888, "CWochengang"}, {2875, "CTagesgang"}, {2871, nullptr},
    {2870, "CStoffAbsetz"}, {2872, "CStoffRW"}, {2873, "CStoffTW"}, {2877, "CTrockenwetter"}, {2822, "CFBH"},
    {2823, "CFBN"}, {2817, "CDBH"}, {2818, "CDBN"}, {2867, "CSKOE"}, {2868, "CSKUE"}, {2878, "CTranslationssammler"},
    {2863, "CRetentionssammler"}, {2864, "CRegenueberlauf"}, {2884, "CVerzweigung"}, {2885, "CVorklaerBecken"},
    {2810, "CBelebungsBecken"}, {2853, "CNachklaerBecken"}, {2844, "CMassenErmittlung"},
    {2847, "CMassenTextTitel"}, {2843, "CMassenTextAllg"}, {2845, "CMassenTextFormteil"},
    {2846, "CMassenTextSchacht"}, {2811, "CBelebungsverfahren"},
    // Kinds the writer puts under keywords of their own, behind the table above so that no
    // keyword of it changes its meaning.
    {2874, "CSchachtVersickerung"}, {2890, "CEinzelspeicher"}, {2893, "CBoden"},
};

// Keywords without a string of their own: kinds that others build on, whose record keyword
// is the one of the kind built on them.
const std::pair<const char*, const char*> kEigeneSchluessel[] = {
    {CRigoleBasis::kSchluesselEigen, "CRigoleBasis"},
    {CMRBasisElement::kSchluesselEigen, "CMRBasisElement"},
};

template <class T>
CObjekt* Mit(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    return new T(m, in, 0, v);
}

std::map<std::string, CTarveloObjekt::CSVErzeuger>& Erzeuger()
{
    static std::map<std::string, CTarveloObjekt::CSVErzeuger> m = {
        {"CAllgemein", &Mit<CAllgemein>},
        {"CFirmendaten", &Mit<CFirmendaten>},
        {"CProjektdaten", &Mit<CProjektdaten>},
        {"CBodenKlasse", &Mit<CBodenKlasse>},
        {"CBoden", &Mit<CBoden>},
        {"CBemessungsregen", &Mit<CBemessungsregen>},
        {"CAbflBildParamUndurch", &Mit<CAbflBildParamUndurch>},
        {"CAbflBildParamDurch", &Mit<CAbflBildParamDurch>},
        {"CGanglinie", &Mit<CGanglinie>},
        {"CJahresgang", &Mit<CJahresgang>},
        {"CMonatsgang", &Mit<CMonatsgang>},
        {"CWochengang", &Mit<CWochengang>},
        {"CTagesgang", &Mit<CTagesgang>},
        {"CStoffAbsetz", &Mit<CStoffAbsetz>},
        {"CStoffRW", &Mit<CStoffRW>},
        {"CStoffTW", &Mit<CStoffTW>},
        {"CKlaeranlage", &Mit<CKlaeranlage>},
        {"CVorklaerBecken", &Mit<CVorklaerBecken>},
        {"CNachklaerBecken", &Mit<CNachklaerBecken>},
        {"CBelebungsBecken", &Mit<CBelebungsBecken>},
        {"CBelebungsverfahren", &Mit<CBelebungsverfahren>},
        {"CMulde", &AusSatzOhneTeil<CMulde>},
        {"CMuldenRigolenElement", &AusSatzOhneTeil<CMuldenRigolenElement>},
    };
    return m;
}

// Readers registered by keyword; they come before the table. The seepage parameter set
// of the simulation hosts is written under its own keyword and read back by it.
std::map<std::string, CTarveloObjekt::CSVErzeuger>& Registriert()
{
    static std::map<std::string, CTarveloObjekt::CSVErzeuger> m = {
        {"ABPSICK", &Mit<CAbflBildParamSicker>},
    };
    return m;
}

// Keyword lines of the water-balance layout: class, provisional name, record kind.
struct WBZeile {
    const char* schluessel;
    const char* klasse;
    const char* name;
    int art;
};

const WBZeile kWBLeser[] = {
    {"WB_UNBEBAUT", "CBemessungsregen", "Bemessungsregen", 0},
    {"ABPUND", "CAbflBildParamUndurch", "Abpund1", 1},
    {"ABPDURCH", "CAbflBildParamDurch", "Abpdurch1", 1},
    {"ZISTERNE", "CBrauchwasserSpeicher", "Zisterne1", 6},
    {"MULDE", "CMulde", "Mulde1", 8},
    {"RIGOLE", "CRigole", "Rigole1", 8},
    {"SORVAN", "CSorvan", "Sorvan1", 8},
    {"ROZOVAVE", "CMuldenRigolenElement", "MRE1", 5},
    {"GRUENDACH", "CGruendach", "Gruendach1", 3},
    {"FLV", "CFlaechenVersickerung", "FLV1", 4},
    {"RKB", "CRegenKlaerBecken", "RKB1", 8},
    {"RHB", "CRHB", "RHB1", 7},
    {"RBF", "CBodenfilterbecken", "RBF1", 8},
    {"FLIESS", "CFliessgewaesser", "Grab1", 8},
    {"LEITUNG", "CRohrleitung", "Kanalisation1", 8},
    // The writer puts shafts among the measures as well.
    {"SCHACHTVS", "CSchachtVersickerung", "Schacht1", 8},
    {"FLAECHE", "CMRFlaeche", "Flaeche1", 2},
    {"DBH", "CDBH", "DBH1", 8},
};

struct WBEintrag {
    std::string klasse;
    std::string name;
    int art;
    WBZeile zeile;
};

std::map<std::string, WBEintrag>& WBRegistriert()
{
    static std::map<std::string, WBEintrag> m;
    return m;
}

const WBZeile* FindeWB(const UxString& schluessel)
{
    auto r = WBRegistriert().find(schluessel.str());
    if (r != WBRegistriert().end())
        return &r->second.zeile;
    for (const WBZeile& z : kWBLeser)
        if (schluessel == z.schluessel)
            return &z;
    return nullptr;
}

// The class of a keyword of the general table; null when none.
const char* KlasseVon(const UxString& schluessel)
{
    for (const Schluessel& s : kSchluessel)
        if (s.klasse && Text(s.id) == schluessel)
            return s.klasse;
    for (const auto& [wort, klasse] : kEigeneSchluessel)
        if (schluessel == wort)
            return klasse;
    return nullptr;
}

UxString Produktwort(int host)
{
    switch (host) {
    case 6: return "Kalvena";
    case 2: return Text(1027);
    case 3: return "Drenvik";
    default: return "Kalve";
    }
}

bool IstKlasse(const char* klasse, const CObjekt* o)
{
    return klasse && std::strcmp(klasse, o->GetRuntimeClass()->m_lpszClassName) == 0;
}

// Whether the reader of a layout makes an element of a keyword again, and of the element's
// own kind; an element the writer would put under any other keyword is lost when the file
// is read, or comes back as another kind.
bool AllgemeinLesbar(const UxString& wort, const CObjekt* o)
{
    if (wort.IsEmpty())
        return false;
    // Read by the container itself: the settings records and the curves.
    if (wort == "STOFFG" || wort == "ALLGEMEIN" || wort == "KENNLALLG" || Registriert().count(wort.str()))
        return true;
    const char* klasse = KlasseVon(wort);
    if (!IstKlasse(klasse, o))
        return false;
    if (Erzeuger().count(klasse))
        return true;
    const CRuntimeClass* k = CRuntimeClass::FromName(klasse);
    return k && k->m_pfnCreateObject;
}

bool WBLesbar(const UxString& wort, const CObjekt* o)
{
    if (wort.IsEmpty())
        return false;
    const WBZeile* z = FindeWB(wort);
    const char* klasse = z ? z->klasse : KlasseVon(wort);
    const CRuntimeClass* k = klasse ? CRuntimeClass::FromName(klasse) : nullptr;
    return IstKlasse(klasse, o) && k && k->m_pfnCreateObject &&
           (z || k->IsDerivedFrom(RUNTIME_CLASS(CAbfluss)));
}

// The keyword an element's record starts with, as its writer puts it: some records of base
// kinds start with the name instead. Written aside into memory.
UxString GeschriebenesWort(UxCSVOutput& out, CObjekt* o)
{
    const std::string pfad = out.getName().str() + "~satz";
    std::stringbuf satz;
    {
        UxCSVOutput probe(satz, pfad.c_str(), 0, 0, 1, ';', 0);
        o->SetAusgabeKopf(0);
        try {
            o->SchreibeObjekt(probe, 0);
        } catch (CFehler&) {
        }
    }
    std::istream in(&satz);
    std::string zeile;
    while (std::getline(in, zeile) && zeile.rfind("REM_", 0) == 0)
        zeile.clear();
    o->SetAusgabeKopf(1);
    return UxString(zeile.substr(0, zeile.find(';')).c_str());
}

// The export stops before its first line: a file without the element would be taken for
// the whole model.
[[noreturn]] void NichtDarstellbar(UxCSVOutput& out, CObjekt* o)
{
    UxString text = Text(5190);
    text.Replace("%1", o->getName());
    text.Replace("%2", UxString(o->GetRuntimeClass()->m_lpszClassName));
    UxString datei = out.getName();
    datei += "\n";
    datei += text;
    throw CFehler(0, FEHLER_SCHREIBEN, datei);
}

[[noreturn]] void LeseFehlerZeile(UxCSVInput& in)
{
    UxString name = in.getName();
    throw CFehler(0, FEHLER_LESEN, name, static_cast<int>(in.lineNumber()));
}

// Field 1 of the current line; a data line of the water-balance layout starts with an
// empty field that is passed over.
UxString Feld1(UxCSVInput& in, bool leeresUeberspringen)
{
    UxString s;
    try {
        in >> s;
        if (leeresUeberspringen && s.IsEmpty())
            in >> s;
    } catch (UxCSVInput::Failure&) {
        LeseFehlerZeile(in);
    }
    return s;
}

// Next line; blank lines are passed over. false at the end of the file.
bool NaechsteZeile(UxCSVInput& in)
{
    for (;;) {
        try {
            in.nextline();
        } catch (UxCSVInput::Failure&) {
            continue; // a blank line with more lines behind it
        }
        return !in.eof();
    }
}

// A file whose last line has no line end was cut while it was written or copied, and the
// record on that line with it: the whole file is refused, naming that line.
void PruefeEnde(UxCSVInput& in)
{
    in.Reset(0);
    long letzte = 0;
    bool ganz = true;
    while (NaechsteZeile(in)) {
        letzte = in.lineNumber();
        // The writers end every line, the last one too: a cut may fall just behind a
        // separator, so a last line without its line end is a cut one wherever it stops.
        ganz = in.lineEnded();
    }
    if (!ganz) {
        UxString name = in.getName();
        throw CFehler(0, FEHLER_LESEN, name, static_cast<int>(letzte));
    }
    in.Reset(0);
}

// Every header: a known product word, "SYSTEM" and a version the program can read. The
// old word "TARVELO 4.0 SYSTEM" may stand alone; a version behind it is checked all the same.
void PruefeKopf(UxCSVInput& in, double programmVersion, std::initializer_list<const char*> woerter)
{
    in.Reset(0);
    if (!NaechsteZeile(in))
        LeseFehlerZeile(in);
    UxString wort = Feld1(in, false);
    bool alt = wort == Text(1026);
    bool bekannt = alt;
    for (const char* w : woerter)
        if (wort == w)
            bekannt = true;
    if (!bekannt)
        throw CFehler(0, 8, 5077);
    UxString system;
    double version = 0.0;
    try {
        in >> system;
        in >> &version;
    } catch (UxCSVInput::Failure&) {
        if (alt)
            return;
        LeseFehlerZeile(in);
    }
    if (system != Text(1028))
        throw CFehler(0, 8, 5077);
    if (version < 3.0)
        throw CFehler(0, FEHLER_MODELL, 5076);
    if (CheckVersionsNummer(version, programmVersion))
        throw CFehler(0, FEHLER_MODELL, 5073);
    fVersionsNummerDatei_g = version;
}

// Fields of the current line as the reader takes them: a separator at the line's end closes
// the last field and opens none.
int FelderDerZeile(UxCSVInput& in)
{
    return static_cast<int>(csvsatz::Teile(in.currentLine()).size());
}

// "STOFFPAR" starts both the pollutant definition (keyword, name, comment, 24 pollutant
// names) and each source parameter set of it (keyword, name, comment), which is rebuilt
// from the definition and read from nothing. Told apart by the number of fields; a line
// that is neither would lose pollutants without a word.
enum class Stoffpar { Satz, Definition, Fehlerhaft };

Stoffpar StoffparArt(UxCSVInput& in)
{
    const int felder = FelderDerZeile(in);
    if (felder <= 3)
        return Stoffpar::Satz;
    if (felder >= 3 + MAX_STOFFE)
        return Stoffpar::Definition;
    return Stoffpar::Fehlerhaft;
}

// The single records that hold settings only: one read again replaces the one before,
// which would otherwise stay in the model beside it. Records that elements point to
// (sink, groundwater, seepage set) are not removed.
const char* const kErsetzbar[] = {"CStoffG",       "CAllgemein",    "CFirmendaten",     "CProjektdaten",
                                  "CBemessungsregen", "CWasserBilanz", "CFrachtBilanz", "CMassenErmittlung"};

const char* const kSaetze[] = {"CStoffG",          "CAllgemein",     "CFirmendaten",  "CProjektdaten",
                               "CBemessungsregen", "CWasserBilanz",  "CFrachtBilanz", "CMassenErmittlung",
                               "CKalvecontrol",    "CNirvana",       "CGrundwasser",  "CFliessgewaesser",
                               "CKlaeranlage",     "CAbflBildParamSicker"};

// The single records before a line: a bad line gives its record back.
struct Satzstand {
    CObjekt* satz[std::size(kSaetze)] = {};
    explicit Satzstand(const CTarveloObjekt& m)
    {
        for (size_t i = 0; i < std::size(kSaetze); ++i)
            satz[i] = m.GetEinzelsatz(kSaetze[i]);
    }
    CObjekt* Vorher(const CObjekt* neu) const
    {
        if (!neu)
            return nullptr;
        for (size_t i = 0; i < std::size(kSaetze); ++i)
            if (std::strcmp(neu->GetRuntimeClass()->m_lpszClassName, kSaetze[i]) == 0)
                return satz[i];
        return nullptr;
    }
};

void ErsetzeEinzelsatz(CTarveloObjekt& m, CObjekt* vorher, CObjekt* neu)
{
    if (!vorher || !neu || vorher == neu)
        return;
    bool ersetzbar = false;
    for (const char* k : kErsetzbar)
        ersetzbar = ersetzbar || std::strcmp(neu->GetRuntimeClass()->m_lpszClassName, k) == 0;
    if (!ersetzbar)
        return;
    if (m.GetEinzelsatz(neu->GetRuntimeClass()->m_lpszClassName) != neu)
        return;
    vorher->LoescheAusListe();
    delete vorher;
}

void Verwerfen(CObjekt* o)
{
    if (!o)
        return;
    o->LoescheAusListe();
    delete o;
}

// After a record: a bad line leaves nothing behind and the record it would have replaced
// stays the model's; a good one replaces it.
void Abschliessen(CTarveloObjekt& m, CObjekt* vorher, CObjekt* neu, bool schlecht)
{
    if (!neu)
        return;
    if (!schlecht) {
        ErsetzeEinzelsatz(m, vorher, neu);
        return;
    }
    const char* klasse = neu->GetRuntimeClass()->m_lpszClassName;
    if (m.GetEinzelsatz(klasse) == neu)
        m.SetzeEinzelsatz(klasse, vorher);
    Verwerfen(neu);
}

// The keyword of an element's line: kinds that others build on share the record keyword
// of the kind built on them and are written under one of their own.
UxString Satzwort(CObjekt* o)
{
    if (o->GetRuntimeClass() == RUNTIME_CLASS(CRigoleBasis))
        return CRigoleBasis::kSchluesselEigen;
    if (o->GetRuntimeClass() == RUNTIME_CLASS(CMRBasisElement))
        return CMRBasisElement::kSchluesselEigen;
    return o->getTypName();
}

// The element's targets the water-balance line carries behind the shares, in their order:
// every further target of its own but the trench family's throttle, which has its column.
std::vector<CAbfluss::Nebenziel> WeitereZiele(const CAbfluss& a)
{
    std::vector<CAbfluss::Nebenziel> v;
    for (CAbfluss::Nebenziel n : CAbfluss::kNebenziele)
        if (n != CAbfluss::Nebenziel::Drossel && a.HatNebenziel(n))
            v.push_back(n);
    return v;
}

// The groundwater is the model's own and no measure. The single reservoir shares its type
// code and is one: its keyword tells it apart when the file is read.
bool Grundwasser(const CObjekt* o)
{
    return o->isTypeOf() == TYP_GRUNDWASSER && std::strcmp(o->GetRuntimeClass()->m_lpszClassName, "CGrundwasser") == 0;
}

std::vector<CObjekt*> NachSchluessel(const CObjektListe* liste)
{
    std::vector<CObjekt*> v;
    if (liste)
        v.assign(liste->begin(), liste->end());
    std::stable_sort(v.begin(), v.end(), [](CObjekt* a, CObjekt* b) {
        CString x = a->getTypName(), y = b->getTypName();
        x.MakeLower();
        y.MakeLower();
        return x.Compare(y) < 0;
    });
    return v;
}

// The titles of a block's title line, which the reader keeps for the block's lines.
std::vector<UxString> Titel(UxCSVInput& in, const UxString& erstes)
{
    std::vector<UxString> t{erstes};
    try {
        while (in.fieldFollows()) {
            t.emplace_back();
            in >> t.back();
        }
    } catch (UxCSVInput::Failure&) {
    }
    return t;
}

// The fields behind an object's record, as the block's titles name them; a value the object
// cannot hold refuses the line, naming the field.
void LeseAnhang(UxCSVInput& in, const std::vector<UxString>& titel, CTarveloObjekt& m, CObjekt& o)
{
    std::vector<csvsatz::Feld> felder = csvsatz::Lies(in, titel, o);
    std::string falsch;
    if (!csvsatz::Setze(o, felder, &falsch)) {
        ++CObjekt::iAnzahlLeseFehler;
        UxString text = in.getName();
        text += ": ";
        text += falsch.c_str();
        throw CFehler(0, FEHLER_LESEN, text, static_cast<int>(in.lineNumber()));
    }
    csvsatz::Merke(m, &o, std::move(felder));
}

// The names of the fields behind the layout's own, from a block's titles: none in a file of
// the layout alone.
std::vector<std::string> WeitereNamen(const std::vector<UxString>& titel)
{
    std::vector<std::string> n;
    bool dahinter = false;
    for (const UxString& t : titel) {
        if (dahinter)
            n.push_back(t.str());
        else if (t == kLetzterTitel)
            dahinter = true;
    }
    return n;
}

// The further fields of a line by their names: the place's name as text, every other one as
// a number.
struct WeitereFelder {
    std::map<std::string, double> zahl;
    std::map<std::string, UxString> text;
    bool Hat(const char* n) const { return zahl.count(n) || text.count(n); }
    double Zahl(const char* n, double sonst) const
    {
        auto it = zahl.find(n);
        return it == zahl.end() ? sonst : it->second;
    }
};

// What a further field may hold, as the sheets take it; a whole number's field holds one.
struct Bereich {
    double von, bis;
    bool ganz;
};

std::optional<Bereich> BereichVon(const std::string& name)
{
    static const std::map<std::string, Bereich> bereiche = [] {
        std::map<std::string, Bereich> m = {
            {"Regenspende", {BR_R151_MIN, BR_R151_MAX, false}},
            {"REGENTYP", {BR_REINHOLD, BR_STATISTIK, true}},
            {"KOSTRA_X", {0, KOSTRA_BREITE - 1, true}},
            {"KOSTRA_Y", {0, KOSTRA_HOEHE - 1, true}},
            {"TSTUETZ2", {BR_TSTUETZ_MIN, BR_TSTUETZ_MAX, true}},
            {"PSINULL", {0, 1, false}},
            {"PSIE", {0, 1, false}},
            {"VMULD", {0, 9999, false}},
            {"VBEN", {0, 9999, false}},
        };
        for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
            m[kRegenFelder[5 + i]] = {0, BR_HOEHE_MAX, false};
        return m;
    }();
    auto it = bereiche.find(name);
    return it == bereiche.end() ? std::nullopt : std::optional<Bereich>(it->second);
}

// The file and the line being read, as a read error names them.
UxString Fundstelle(UxCSVInput& in)
{
    UxString ort;
    ort.Format("%s%s%d", static_cast<const char*>(in.getName()), static_cast<const char*>(Text(5113)),
               static_cast<int>(in.lineNumber()));
    return ort;
}

// A value outside its field's range refuses the line, naming the object, the field, the
// value and the range: it would go into the model (a whole number through a cast) unseen.
void PruefeBereich(const CObjekt& o, const std::string& name, double wert, UxCSVInput& in)
{
    const std::optional<Bereich> b = BereichVon(name);
    if (!b || (std::isfinite(wert) && wert >= b->von && wert <= b->bis && (!b->ganz || wert == std::floor(wert))))
        return;
    UxString text = Text(5994);
    text.Replace("%1", o.Bezeichnung());
    text.Replace("%2", UxString(name.c_str()));
    text.Replace("%3", UxString(platform::FormatDouble("%.15g", wert).c_str()));
    text.Replace("%4", UxString(platform::FormatDouble("%g", b->von).c_str()));
    text.Replace("%5", UxString(platform::FormatDouble("%g", b->bis).c_str()));
    UxString meldung = Fundstelle(in) + "\n" + text;
    throw CFehler(0, FEHLER_LESEN, meldung);
}

WeitereFelder LeseWeitere(UxCSVInput& in, const std::vector<std::string>& namen, const CObjekt& o)
{
    WeitereFelder f;
    for (const std::string& n : namen) {
        if (!in.fieldFollows())
            break;
        if (n == "Ort") {
            in >> f.text[n];
        } else {
            double d = 0.0;
            in >> &d;
            PruefeBereich(o, n, d, in);
            f.zahl[n] = d;
        }
    }
    return f;
}

// A measure's shares, which the writer always writes as numbers: an empty one is a field a
// name's unquoted ';' moved there (the field in front of the shares is empty for most kinds).
void PruefeAnteile(UxCSVInput& in, const double anteil[3])
{
    static const char* const titel[3] = {"Verdustung[%]", "Versickerung[%]", "Abfluss[%]"};
    // The fields as they stand in the file: an empty one reads as the number 0.
    const std::vector<std::string_view> felder = csvsatz::Teile(in.currentLine());
    const auto leer = [&](std::size_t nr) { return nr >= felder.size() || felder[nr].empty(); };
    // The keyword's field: a data line begins with an empty field, which may be left out.
    const std::size_t wort = leer(0) ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        if (anteil[i] != 0.0 || !leer(wort + 5 + static_cast<std::size_t>(i)))
            continue;
        UxString grund = Text(6048);
        grund.Replace("%1", titel[i]);
        UxString meldung = Fundstelle(in) + "\n" + grund;
        throw CFehler(0, FEHLER_LESEN, meldung);
    }
}

// A line of the layout ends with the last field its kind has: a field behind it is the
// sign of a name whose ';' was not quoted, which moved every field behind it by one.
void PruefeZeilenende(UxCSVInput& in)
{
    if (!in.fieldFollows())
        return;
    UxString feld;
    try {
        in >> feld;
    } catch (UxCSVInput::Failure&) {
    }
    UxString grund = Text(6047);
    grund.Replace("%1", feld);
    UxString meldung = Fundstelle(in) + "\n" + grund;
    throw CFehler(0, FEHLER_LESEN, meldung);
}

// The design rain's place as its table record takes it: a place of the list keeps its name
// and takes the value read; another is added.
void SetzeOrt(CBemessungsregen& r, const UxString& ort, double r151)
{
    CDBFeldListe* l = r.GetDBFeldListe();
    if (!l) {
        r.SetRegenspende(ort, r151);
        return;
    }
    l->ResetWerte();
    r.SchreibeDBFelder(l, 0);
    for (int p = 1; p <= l->GetCount(); ++p) {
        CDBFeldInfo* f = l->GetFeld(p);
        if (f->nNameID == 2465u)
            f->sWert = ort;
        else if (f->nNameID == 2466u)
            f->fWert = r151;
    }
    r.LeseDBFelder(l, 0);
}

// True when the line held every field of the design rain.
bool NimmRegen(CBemessungsregen& r, const WeitereFelder& f)
{
    for (const char* n : kRegenFelder)
        if (!f.Hat(n))
            return false;
    SetzeOrt(r, f.text.at("Ort"), f.Zahl("Regenspende", 0.0));
    r.SetRegenTyp(static_cast<int>(f.Zahl("REGENTYP", r.GetRegenTyp())));
    r.SetKostraZelle(static_cast<int>(f.Zahl("KOSTRA_X", 0)), static_cast<int>(f.Zahl("KOSTRA_Y", 0)));
    for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
        r.SetHoehe(i, f.Zahl(kRegenFelder[5 + i], r.GetHoehe(i)));
    r.SetTStuetz(static_cast<int>(f.Zahl("TSTUETZ2", r.GetTStuetz())));
    return true;
}

// True when the line held every runoff coefficient and loss of the surface type.
bool NimmBeiwerte(CAbflBildParamBasis& p, const WeitereFelder& f)
{
    for (const char* n : kBeiwertFelder)
        if (!f.Hat(n))
            return false;
    p.setParameter(f.Zahl("PSINULL", 0), f.Zahl("PSIE", 0), f.Zahl("VMULD", 0), f.Zahl("VBEN", 0));
    return true;
}

std::string Aufzaehlung(const std::map<std::string, int>& arten)
{
    std::string t;
    for (const auto& [art, n] : arten)
        t += (t.empty() ? "" : ", ") + art + " (" + std::to_string(n) + ")";
    return t;
}

// What a water-balance file held, and what its objects have from their kinds' defaults.
struct WBNachweis {
    bool unbebaut = false;
    bool regen = false;
    int ohneBeiwerte = 0;
    int flaechen = 0;
    std::map<std::string, int> massnahmen;

    // The one message that names what the file does not hold; empty when it holds all.
    UxString Meldung() const
    {
        UxString t;
        if (ohneBeiwerte > 0) {
            UxString z = Text(6052);
            z.Replace("%1", UxString(std::to_string(ohneBeiwerte).c_str()));
            t += z;
        }
        if (unbebaut && !regen)
            t += Text(6053);
        if (flaechen > 0) {
            UxString z = Text(6054);
            z.Replace("%1", UxString(std::to_string(flaechen).c_str()));
            t += z;
        }
        if (!massnahmen.empty()) {
            UxString z = Text(6055);
            z.Replace("%1", UxString(Aufzaehlung(massnahmen).c_str()));
            t += z;
        }
        if (t.IsEmpty())
            return t;
        return Text(6005) + "\n" + Text(6051) + t + Text(6056);
    }
};

} // namespace

void CTarveloObjekt::RegistriereCSVLeser(const UxString& schluessel, CSVErzeuger erzeuger)
{
    if (erzeuger)
        Registriert()[schluessel.str()] = erzeuger;
    else
        Registriert().erase(schluessel.str());
}

void CTarveloObjekt::RegistriereWBLeser(const UxString& schluessel, const char* klasse, const UxString& name, int art)
{
    auto& m = WBRegistriert();
    if (!klasse) {
        m.erase(schluessel.str());
        return;
    }
    WBEintrag& e = m[schluessel.str()];
    e.klasse = klasse;
    e.name = name.str();
    e.art = art;
    e.zeile = WBZeile{m.find(schluessel.str())->first.c_str(), e.klasse.c_str(), e.name.c_str(), art};
}

// ---- General layout ----

bool csvsatz::Lesbar(CObjekt& o)
{
    std::stringbuf puffer;
    UxCSVOutput probe(puffer, "", 0, 0, 1, ';', 0);
    return AllgemeinLesbar(GeschriebenesWort(probe, &o), &o);
}

int CTarveloObjekt::LeseObjekt(UxCSVInput& in, double version)
{
    PruefeKopf(in, version, {"Kalresa", "Kalvena", "Kalve", "Drenvik"});
    PruefeEnde(in);
    double v = fVersionsNummerDatei_g;
    const UxString stoffG = "STOFFG", allgemein = "ALLGEMEIN";
    const int fehlerAnfang = CObjekt::iAnzahlLeseFehler;

    // The settings records first: the others may need them.
    in.Reset(0);
    NaechsteZeile(in);
    while (NaechsteZeile(in)) {
        UxString wort = Feld1(in, false);
        Satzstand stand(*this);
        CObjekt* neu = nullptr;
        int fehler = CObjekt::iAnzahlLeseFehler;
        CLeseSatz satz(in.lineNumber());
        try {
            bool definition = wort == stoffG;
            if (wort == Text(2871)) {
                const Stoffpar art = StoffparArt(in);
                if (art == Stoffpar::Fehlerhaft) {
                    ++CObjekt::iAnzahlLeseFehler;
                    LeseFehlerZeile(in);
                }
                definition = art == Stoffpar::Definition;
            }
            if (definition) {
                auto* g = new CStoffG(this, in, 0, v);
                pStoffG = g;
                neu = g;
            } else if (wort == allgemein) {
                neu = new CAllgemein(this, in, 0, v);
            }
        } catch (CFehler& f) {
            satz.Melde(f);
        }
        Abschliessen(*this, stand.Vorher(neu), neu, CObjekt::iAnzahlLeseFehler != fehler);
    }

    in.Reset(0);
    NaechsteZeile(in);
    csvsatz::Beginne(*this);
    // The titles of the block a line stands in: they find the fields behind its record.
    std::vector<UxString> titel;
    // The names of the elements the lines made: a name twice is two elements.
    std::unordered_set<std::string> namen;
    lesen::VergissDoppelte(*this);
    while (NaechsteZeile(in)) {
        UxString wort = Feld1(in, false);
        if (wort.Left(4) == "REM_") {
            titel = Titel(in, wort);
            continue;
        }
        if (wort == stoffG || wort == allgemein || wort == Text(2871))
            continue;
        int fehler = CObjekt::iAnzahlLeseFehler;
        CObjekt* neu = nullptr;
        Satzstand stand(*this);
        const bool eigeneTitel = !titel.empty() && titel.front() == UxString("REM_") + wort;
        CLeseSatz satz(in.lineNumber(), eigeneTitel ? &titel : nullptr);
        try {
            if (wort == "KENNLALLG") {
                auto* k = new CKennlinie(in, 0, v);
                if (CObjekt::iAnzahlLeseFehler != fehler) {
                    delete k;
                } else {
                    cEigeneKennlinien.push_back(k);
                    KennlinieListe->AddTail(k);
                }
                continue;
            }
            auto r = Registriert().find(wort.str());
            const char* klasse = KlasseVon(wort);
            if (r != Registriert().end()) {
                neu = r->second(this, in, v);
            } else if (klasse) {
                auto e = Erzeuger().find(klasse);
                neu = e != Erzeuger().end() ? e->second(this, in, v) : lesen::NachKlasse(klasse, this, in, v, false);
            }
            if (!neu) {
                UxString text = Text(5079) + Text(5113);
                UxString zeile;
                zeile.Format("%d", static_cast<int>(in.lineNumber()));
                text += zeile;
                throw CFehler(0, 8, text);
            }
            // A record its levels could not read is not judged by its values as well.
            if (CObjekt::iAnzahlLeseFehler == fehler)
                KodesGelesen(*neu, in, static_cast<int>(in.lineNumber()));
            if (CObjekt::iAnzahlLeseFehler == fehler && eigeneTitel)
                LeseAnhang(in, titel, *this, *neu);
        } catch (CFehler& f) {
            // A record its reader gave up on is not taken, however the reader said so.
            if (f.getTyp() == FEHLER_LESEN && CObjekt::iAnzahlLeseFehler == fehler)
                ++CObjekt::iAnzahlLeseFehler;
            satz.Melde(f);
        } catch (UxCSVInput::Failure&) {
            ++CObjekt::iAnzahlLeseFehler;
            satz.MeldeLesefehler(in);
        }
        const bool schlecht = CObjekt::iAnzahlLeseFehler != fehler;
        Abschliessen(*this, stand.Vorher(neu), neu, schlecht);
        if (neu && !schlecht && GetEinzelsatz(neu->GetRuntimeClass()->m_lpszClassName) != neu &&
            !namen.insert(neu->getName().str()).second) {
            UxString zweit = lesen::ZweitName(*this, neu->getName());
            neu->setName(zweit);
            namen.insert(zweit.str());
        }
    }
    EinlesenNachbereiten();
    in.Reset(0);
    // The records shown as broken are missing from the model: the file was not read.
    if (CObjekt::iAnzahlLeseFehler != fehlerAnfang) {
        bLeseFehler = 1;
        return 1;
    }
    sEinleseHinweis = lesen::DoppelteNamen(lesen::Doppelte(*this)).Mid(1);
    lesen::VergissDoppelte(*this);
    if (bEinleseHinweisZeigen && !sEinleseHinweis.IsEmpty())
        AfxMessageBox(sEinleseHinweis, MB_OK | MB_ICONINFORMATION);
    return 1;
}

int CTarveloObjekt::SchreibeObjekt(UxCSVOutput& out)
{
    if (iCallingProgramm_g == 6) {
        // The measures block holds the flow elements of the computation order; a flow
        // element outside it, or a withdrawal of its own, would be left out.
        std::unordered_set<const CObjekt*> reihe;
        if (AbflussListe)
            reihe.insert(AbflussListe->begin(), AbflussListe->end());
        for (CObjekt* o : NachSchluessel(Objektliste)) {
            const int typ = o->isTypeOf();
            if (typ == TYP_FLAECHE || typ == TYP_NIRVANA || Grundwasser(o))
                continue;
            const bool element = dynamic_cast<CAbfluss*>(o) || dynamic_cast<CEntnahme*>(o);
            if (element && (!reihe.count(o) || !WBLesbar(Satzwort(o), o)))
                NichtDarstellbar(out, o);
        }
    } else {
        for (CObjekt* o : NachSchluessel(Objektliste)) {
            if (!dynamic_cast<CAbfluss*>(o) && !dynamic_cast<CEntnahme*>(o))
                continue;
            const UxString wort = GeschriebenesWort(out, o);
            if (!AllgemeinLesbar(wort, o))
                NichtDarstellbar(out, o);
        }
    }
    out << Produktwort(iCallingProgramm_g) << Text(1028) << fVersion;
    out.nextline();
    if (iCallingProgramm_g == 6) {
        BerechnenWB();
        out << kTrenner40;
        out.nextline();
        if (pProjektdaten) {
            pProjektdaten->SetAusgabeKopf(1);
            pProjektdaten->SchreibeObjekt(out, 0);
        }
        out << kTrenner40;
        out.nextline();
        if (pFirmendaten) {
            pFirmendaten->SetAusgabeKopf(1);
            pFirmendaten->SchreibeObjekt(out, 0);
        }
        SchreibeObjektKopfWB(out, 0);
        SchreibeObjektWB(out, nullptr, 0);
        SchreibeObjektKopfWB(out, 1);
        if (AbflBildParamUndurchListe)
            for (CObjekt* o : *AbflBildParamUndurchListe)
                SchreibeObjektWB(out, o, 1);
        if (AbflBildParamDurchListe)
            for (CObjekt* o : *AbflBildParamDurchListe)
                SchreibeObjektWB(out, o, 2);
        SchreibeObjektKopfWB(out, 3);
        if (FlaecheListe)
            for (CObjekt* o : *FlaecheListe)
                SchreibeObjektWB(out, o, 3);
        SchreibeObjektKopfWB(out, 4);
        // Grouped by keyword in a copy: the live list keeps the computation order.
        for (CObjekt* o : NachSchluessel(AbflussListe)) {
            int typ = o->isTypeOf();
            if (typ == TYP_FLAECHE || typ == TYP_NIRVANA || Grundwasser(o))
                continue;
            SchreibeObjektWB(out, o, 4);
        }
        return 1;
    }
    std::vector<CObjekt*> objekte = NachSchluessel(Objektliste);
    // The curves of the flow elements, then of the soils, in the order the file holds their
    // elements: a model read from it writes them in the same order again.
    if (KennlinieListe) {
        KennlinieListe->RemoveAll();
        for (CObjekt* o : objekte)
            if (auto* a = dynamic_cast<CAbfluss*>(o); a && AbflussListe && AbflussListe->Contains(o))
                a->EintragenKennlinie();
        for (CObjekt* o : objekte)
            if (auto* b = dynamic_cast<CBoden*>(o); b && BodenListe && BodenListe->Contains(o))
                b->EintragenKennlinie();
    }
    for (CObjekt* o : objekte)
        o->SetAusgabeKopf(1);
    csvsatz::Schreiber schreiber(out);
    for (CObjekt* o : objekte)
        schreiber.Schreibe(*o);
    if (KennlinieListe) {
        for (CKennlinie* k : *KennlinieListe)
            k->SchreibeObjekt(out, 0);
        // References only: the curves stay with their elements.
        KennlinieListe->RemoveAll();
    }
    return 1;
}

// ---- Water-balance layout ----

void CTarveloObjekt::SchreibeObjektKopfWB(UxCSVOutput& out, int block)
{
    static const std::vector<const char*> titel[5] = {
        {"REM_Wasserbilanz unbebaut", "ObjektTyp", "Niderschlag[mm]", "Verdustung[%]", "Versickerung[%]", "Abfluss[%]"},
        {"REM_Fl\xe4" "chentyp", "ObjektTyp", "Name", "Verdustung[%]", "Versickerung[%]", "Abfluss[%]"},
        {},
        {"REM_Fl\xe4" "chen", "ObjektTyp", "Name", "Ziel", "Fl\xe4" "chentyp", "Fl\xe4" "che[m\xb2]"},
        {"REM_Ma\xdfnahmen", "ObjektTyp", "Name", "Ziel", "Typ", "Fl\xe4" "che[m\xb2]", "Verdustung[%]",
         "Versickerung[%]", "Abfluss[%]"},
    };
    if (block < 0 || block > 4 || block == 2)
        return;
    try {
        out << kTrenner46;
        out.nextline();
        for (const char* t : titel[block])
            out << t;
        if (block == 0)
            for (const char* t : kRegenFelder)
                out << t;
        if (block == 1)
            for (const char* t : kBeiwertFelder)
                out << t;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CTarveloObjekt::SchreibeObjektWB(UxCSVOutput& out, CObjekt* objekt, int block)
{
    try {
        switch (block) {
        case 0:
            if (!pBemessungsregen)
                return;
            out << "" << "WB_UNBEBAUT" << pBemessungsregen->NBrutto << pBemessungsregen->ProzVerd
                << pBemessungsregen->ProzVers << pBemessungsregen->ProzQab;
            // The design rain, in the order of its field names.
            out << pBemessungsregen->GetOrt() << pBemessungsregen->GetR151() << pBemessungsregen->GetRegenTyp()
                << pBemessungsregen->GetKostraX() << pBemessungsregen->GetKostraY();
            for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
                out << pBemessungsregen->GetHoehe(i);
            out << pBemessungsregen->GetTStuetz();
            break;
        case 1:
        case 2: {
            auto* p = dynamic_cast<CAbflBildParamBasis*>(objekt);
            if (!p)
                return;
            out << "" << p->getTypName() << p->getName() << p->getProzVerd() << p->getProzVers() << p->getProzQab();
            out << p->getPsiA() << p->getPsiE() << p->getVMuld() << p->getVBen();
            break;
        }
        case 3: {
            auto* a = dynamic_cast<CAbfluss*>(objekt);
            if (!a)
                return;
            out << "" << "FLAECHE" << a->getName() << a->getNameZiel() << a->GetWBParameterName()
                << QuadratMeter(a->GetWBFlaecheHa());
            break;
        }
        case 4: {
            auto* a = dynamic_cast<CAbfluss*>(objekt);
            if (!a)
                return;
            out << "" << Satzwort(a) << a->getName() << a->getNameZiel();
            int nummer = a->GetWBTypNummer();
            int typ = a->isTypeOf();
            bool mitTyp = typ == TYP_GRUENDACH || typ == 8474 || typ == TYP_MULDENRIGOLE || typ == 8510;
            bool mitFlaeche = typ == TYP_GRUENDACH || typ == TYP_FLAECHENVERSICKERUNG;
            UxString typText;
            if (mitTyp && nummer >= 0)
                typText.Format("%2d", nummer);
            out << typText;
            // The area in full, as in the areas block: whole square metres would lose it.
            double flaeche = a->GetWBFlaecheHa();
            if (mitFlaeche && flaeche > 0.0)
                out << QuadratMeter(flaeche);
            else
                out << "";
            out << a->getProzVerd() << a->getProzVers() << a->getProzQab();
            // The layout has no column for the element's further targets (overflow, treated
            // outflow, the catchment's four): they follow the shares, where readers of the
            // layout's fields alone do not look, after the two columns below.
            // Those at the end that name nothing or the outlet are left out, as a reader of the
            // layout alone leaves them: a file without them comes out as it went in.
            std::vector<CAbfluss::Nebenziel> weitere = WeitereZiele(*a);
            while (!weitere.empty()) {
                const UxString z = a->getNebenziel(weitere.back());
                if (!z.IsEmpty() && !(pNirvana && z == pNirvana->getName()))
                    break;
                weitere.pop_back();
            }
            // The cistern's use type has no column of the layout either: it follows the
            // shares, and only when it is not the household's (or further targets follow), so
            // files without it come out as they went in.
            if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(a); z && (z->iReserve != 0 || !weitere.empty()))
                out << z->iReserve;
            // Nor has the trench family's throttle target: behind the shares too, and only
            // when it is not the outlet, where a file of the layout alone sends it.
            if (auto* r = dynamic_cast<CRigoleBasis*>(a);
                r && (!weitere.empty() || (!r->getNameZielDrossel().IsEmpty() &&
                                           !(pNirvana && r->getNameZielDrossel() == pNirvana->getName()))))
                out << r->getNameZielDrossel();
            for (CAbfluss::Nebenziel art : weitere)
                out << a->getNebenziel(art);
            break;
        }
        default:
            return;
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CTarveloObjekt::LeseWBProz(UxCSVInput& in, CObjekt* objekt, int art)
{
    UxString name, ziel, parameter, drossel;
    std::vector<std::pair<CAbfluss::Nebenziel, UxString>> weitere;
    int typ = 0;
    int nutzung = 0;
    bool mitNutzung = false;
    double w[5] = {};
    try {
        switch (art) {
        case 0:
            in >> &w[0] >> &w[1] >> &w[2] >> &w[3];
            break;
        case 1:
            in >> name >> &w[0] >> &w[1] >> &w[2];
            break;
        case 2:
            in >> name >> ziel >> parameter >> &w[0];
            break;
        default:
            in >> name >> ziel >> &typ >> &w[0] >> &w[1] >> &w[2] >> &w[3];
            PruefeAnteile(in, &w[1]);
            if (art == 6 && in.fieldFollows()) {
                in >> &nutzung;
                mitNutzung = true;
            }
            if (dynamic_cast<CRigoleBasis*>(objekt) && in.fieldFollows())
                in >> drossel;
            if (auto* a = dynamic_cast<CAbfluss*>(objekt))
                for (CAbfluss::Nebenziel n : WeitereZiele(*a)) {
                    if (!in.fieldFollows())
                        break;
                    weitere.emplace_back(n, UxString());
                    in >> weitere.back().second;
                }
            break;
        }
    } catch (UxCSVInput::Failure&) {
        UxString datei = in.getName();
        throw CFehler(0, FEHLER_LESEN, datei, static_cast<int>(in.lineNumber()));
    }
    if (!objekt)
        return;
    if (art == 0) {
        auto* r = dynamic_cast<CBemessungsregen*>(objekt);
        if (!r)
            return;
        pBemessungsregen = r;
        r->NBrutto = w[0];
        r->ProzVerd = w[1];
        r->ProzVers = w[2];
        r->ProzQab = w[3];
        return;
    }
    if (art == 1) {
        objekt->setName(name);
        if (auto* p = dynamic_cast<CAbflBildParamBasis*>(objekt))
            p->setWBProz(w[0], w[2], w[1], p->getWBMarke());
        return;
    }
    // Areas: the area in m² in w[0]; measures: the area in m², then the evaporation,
    // infiltration and runoff shares.
    lesen::WBWerteSetzen(objekt, art, name, ziel, parameter, typ, w[0] * 0.0001, w[1], w[2], w[3],
                         mitNutzung ? &nutzung : nullptr);
    // A line of the layout alone has no throttle target: it drains to the outlet, as a new
    // trench's does (the outlet the model will have, when it has none yet).
    if (auto* r = dynamic_cast<CRigoleBasis*>(objekt)) {
        if (drossel.IsEmpty())
            drossel = pNirvana ? pNirvana->getName() : Text(3106);
        r->setNameZielDrossel(drossel);
    }
    for (const auto& [n, z] : weitere)
        dynamic_cast<CAbfluss*>(objekt)->setNebenziel(n, z);
}

void lesen::WBWerteSetzen(CObjekt* objekt, int art, UxString name, const UxString& ziel, const UxString& parameter,
                          int typ, double flaecheHa, double verd, double vers, double qab, const int* nutzung)
{
    objekt->setName(name);
    auto* a = dynamic_cast<CAbfluss*>(objekt);
    if (!a)
        return;
    a->setNameZiel(ziel);
    // Facilities whose own target is the seepage target take the name above for their
    // overflow; the field written back is the flow element's own.
    if (a->getNameZiel() != ziel)
        a->CAbfluss::setNameZiel(ziel);
    if (art == 2) {
        a->SetWBParameterName(parameter);
        a->SetWBFlaecheHa(flaecheHa);
        return;
    }
    a->setWBProz(verd, qab, vers);
    if (art == 3 || art == 5 || art == 6 || art == 7)
        a->SetWBTypNummer(typ);
    if (art == 3 || art == 4)
        a->SetWBFlaecheHa(flaecheHa);
    if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(a); z && nutzung)
        z->iReserve = *nutzung;
}

std::string lesen::ArtVon(const CObjekt* o)
{
    const UxString b = o->Bezeichnung();
    const int ende = b.Find(" \x84");
    return ende > 0 ? b.Left(ende).str() : o->getTypName().str();
}

bool lesen::GleicheArt(const CObjekt& o, const UxString& typ, std::string& art)
{
    if (typ.IsEmpty() || typ == o.getTypName())
        return true;
    const WBZeile* z = FindeWB(typ);
    const char* klasse = z ? z->klasse : KlasseVon(typ);
    const CRuntimeClass* k = klasse ? CRuntimeClass::FromName(klasse) : nullptr;
    // A keyword no reader knows tells nothing of the kind.
    if (!k || k == o.GetRuntimeClass())
        return true;
    std::unique_ptr<CObject> probe(k->m_pfnCreateObject ? k->CreateObject() : nullptr);
    auto* andere = dynamic_cast<CObjekt*>(probe.get());
    art = andere ? ArtVon(andere) : typ.str();
    return false;
}

bool lesen::WBKlasse(const UxString& wort, const char*& klasse, int& art)
{
    const WBZeile* z = FindeWB(wort);
    klasse = z ? z->klasse : KlasseVon(wort);
    art = z ? z->art : 8;
    const CRuntimeClass* k = klasse ? CRuntimeClass::FromName(klasse) : nullptr;
    return k && k->m_pfnCreateObject && (z || k->IsDerivedFrom(RUNTIME_CLASS(CAbfluss)));
}

bool lesen::WBLesbarAls(const UxString& wort, const CObjekt* o)
{
    return WBLesbar(wort, o);
}

void CTarveloObjekt::LeseObjektWB(UxCSVInput& in, double version)
{
    PruefeKopf(in, version, {"Kalvena", "Kalresa"});
    PruefeEnde(in);
    double v = fVersionsNummerDatei_g;
    // The names in use, so that a name read twice is found without a search of the model.
    // Kept flat: a node per line would leave the heap in pieces for the rest of loading.
    UxNamenMenge namen(static_cast<std::size_t>(Objektliste->GetCount()));
    // Those of the lines read: a name twice in the file is two elements, the later renamed.
    UxNamenMenge ausDatei;
    lesen::VergissDoppelte(*this);
    const int fehlerAnfang = CObjekt::iAnzahlLeseFehler;
    for (CObjekt* o : *Objektliste)
        namen.Hinzu(o->getName().str());
    // Looked up once: a text look-up allocates, and this runs for every line.
    const UxString firmaWort = Text(2824), projektWort = Text(2856);
    // The fields behind the layout's own on the lines of the block being read, by the names
    // its title line gives them.
    std::vector<std::string> weitere;
    std::vector<UxString> wbTitel;
    WBNachweis nachweis;
    in.Reset(0);
    NaechsteZeile(in);
    while (NaechsteZeile(in)) {
        UxString wort = Feld1(in, true);
        if (wort.Left(4) == "REM_") {
            wbTitel = Titel(in, wort);
            weitere = WeitereNamen(wbTitel);
            continue;
        }
        if (wort.Left(4) == "----")
            continue;
        int fehler = CObjekt::iAnzahlLeseFehler;
        CObjekt* neu = nullptr;
        Satzstand stand(*this);
        CLeseSatz satz(in.lineNumber(), wbTitel.empty() ? nullptr : &wbTitel);
        try {
            if (wort == firmaWort || wort == projektWort) {
                // Company and project are read back with their values.
                bool firma = wort == firmaWort;
                neu = firma ? static_cast<CObjekt*>(new CFirmendaten(this, in, 0, v))
                            : static_cast<CObjekt*>(new CProjektdaten(this, in, 0, v));
            } else {
                const WBZeile* z = FindeWB(wort);
                const char* klasse = z ? z->klasse : KlasseVon(wort);
                int art = z ? z->art : 8;
                const CRuntimeClass* k = klasse ? CRuntimeClass::FromName(klasse) : nullptr;
                // A line no class reads would be an element lost without a word. Of the
                // other keywords only flow elements are measures of this layout; settings
                // records are passed over.
                if (!k)
                    LeseFehlerZeile(in);
                if (!z && !k->IsDerivedFrom(RUNTIME_CLASS(CAbfluss)))
                    continue;
                if (!k->m_pfnCreateObject)
                    LeseFehlerZeile(in);
                CObject* erzeugt = k->CreateObject();
                neu = dynamic_cast<CObjekt*>(erzeugt);
                if (!neu) {
                    delete erzeugt;
                    continue;
                }
                neu->EinfuegeInListe(this);
                UxString vorlauf = z ? UxString(z->name) : neu->NameNeu();
                neu->setName(vorlauf);
                LeseWBProz(in, neu, art);
                // Only the two lines with fields of their own are asked their class: a cast
                // that fails walks the class tree, and most lines are measures.
                auto* r = art == 0 ? dynamic_cast<CBemessungsregen*>(neu) : nullptr;
                auto* p = art == 1 ? dynamic_cast<CAbflBildParamBasis*>(neu) : nullptr;
                if (r) {
                    const WeitereFelder felder = LeseWeitere(in, weitere, *neu);
                    PruefeZeilenende(in);
                    nachweis.unbebaut = true;
                    nachweis.regen = NimmRegen(*r, felder);
                } else if (p) {
                    const WeitereFelder felder = LeseWeitere(in, weitere, *neu);
                    PruefeZeilenende(in);
                    if (!NimmBeiwerte(*p, felder))
                        ++nachweis.ohneBeiwerte;
                } else {
                    PruefeZeilenende(in);
                }
                if (art == 2) {
                    ++nachweis.flaechen;
                } else if (art >= 3) {
                    ++nachweis.massnahmen[lesen::ArtVon(neu)];
                }
                // A name already taken gets a new one: names identify objects in the model.
                if (ausDatei.Enthaelt(neu->getName().str())) {
                    UxString frei = lesen::ZweitName(*this, neu->getName());
                    neu->setName(frei);
                } else if (namen.Enthaelt(neu->getName().str())) {
                    UxString frei = neu->NameNeu();
                    neu->setName(frei);
                }
            }
            if (CObjekt::iAnzahlLeseFehler == fehler)
                KodesGelesen(*neu, in, static_cast<int>(in.lineNumber()));
        } catch (CFehler& f) {
            ++CObjekt::iAnzahlLeseFehler;
            satz.Melde(f);
        } catch (UxCSVInput::Failure&) {
            ++CObjekt::iAnzahlLeseFehler;
            satz.MeldeLesefehler(in);
        }
        bool schlecht = CObjekt::iAnzahlLeseFehler != fehler;
        if (neu && !schlecht) {
            namen.Hinzu(neu->getName().str());
            ausDatei.Hinzu(neu->getName().str());
        }
        Abschliessen(*this, stand.Vorher(neu), neu, schlecht);
    }
    EinlesenNachbereiten();
    in.Reset(0);
    if (CObjekt::iAnzahlLeseFehler != fehlerAnfang) {
        bLeseFehler = 1;
        return;
    }
    // The model read is new: what the file does not hold has its kinds' defaults, in one
    // message.
    sEinleseHinweis = nachweis.Meldung() + lesen::DoppelteNamen(lesen::Doppelte(*this));
    if (sEinleseHinweis.Left(1) == "\n")
        sEinleseHinweis = sEinleseHinweis.Mid(1);
    lesen::VergissDoppelte(*this);
    if (bEinleseHinweisZeigen && !sEinleseHinweis.IsEmpty())
        AfxMessageBox(sEinleseHinweis, MB_OK | MB_ICONINFORMATION);
}

int CTarveloObjekt::SchreibeAbkuerzungenKLS(UxCSVOutput& out)
{
    static const char* const felder[] = {
        "ABKUERZUNGSVERZEICHNIS_BLZ", "Adurch", "Anat", "Aund", "cab", "cr", "ct", "cue", "Fue,m", "n", "N", "NG",
        "NGm", "n-ue", "psi-Anf", "psi-End", "psiund", "Qdr", "Qf24", "QKue,max", "Qm", "QrT24", "Qs24", "Qsx",
        "Qt24", "SFab", "SFmw", "SFr", "SFt", "SFue", "SFue,s", "Tein", "tf", "tfkum", "Tue", "VBen", "VFue,s,kum",
        "Vmuld", "VQab", "VQBue", "VQmw", "VQr", "VQue", "VQue,s", "VQue,s,kum", "Vs", "Vs,kum", "Vvorh", "X"};
    try {
        for (const char* f : felder)
            out << f;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
    return 1;
}

CObjekt* lesen::NachKlasse(const char* klasse, CTarveloObjekt* m, UxCSVInput& in, double v, bool zuzer)
{
    const CRuntimeClass* k = klasse ? CRuntimeClass::FromName(klasse) : nullptr;
    if (!k || !k->m_pfnCreateObject)
        return nullptr;
    CObject* neu = k->CreateObject();
    auto* o = dynamic_cast<CObjekt*>(neu);
    if (!o) {
        delete neu;
        return nullptr;
    }
    o->EinfuegeInListe(m);
    if (zuzer)
        o->LeseZuzerObjekt(in, v);
    else
        o->LeseObjekt(in, v);
    return o;
}
