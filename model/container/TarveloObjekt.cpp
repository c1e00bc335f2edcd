/*
 * Builds, completes, merges and tears down a model with one list per kind of object and a set of
 * single records; the tables kListen and kEinzelsaetze drive the loops over both. A filling
 * constructor clears the fields, creates the lists, reads a file or generates default content,
 * adds missing records, and ends in InitBestand, which resolves names to pointers before the
 * network is ordered and volumes and curves are computed. The host number iCallingProgramm_g
 * decides which records and tables exist. Table descriptions are static: InitTabellen has to run
 * first, because InitListen hands them to the lists.
 */
#include "model/container/TarveloObjekt.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Abflussbildung.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Einzelspeicher.h"
#include "model/flow/Entnahme.h"
#include "model/flow/ExternerZufluss.h"
#include "model/flow/Trockenwetter.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/InfiltrationTabellen.h"
#include "model/retention/RetentionHilfen.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Verzweigung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/ListenInfo.h"
#include "model/network/SpeicherTabellen.h"
#include "model/network/TransportTabellen.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Kalvecontrol.h"
#include "model/objects/TextElement.h"
#include "model/quality/QualityTabellen.h"
#include "model/quality/StoffG.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/TreatmentTabellen.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/rain/RainTabellen.h"
#include "model/results/Bilanz.h"
#include "model/results/FrachtBilanz.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Process.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/Version.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>

// Lets an archive create the class by name through its default constructor, so that constructor
// must exist; the 1 is the schema number archives are checked against.
IMPLEMENT_SERIAL(CTarveloObjekt, CObject, 1)

std::vector<CObjektListe*> CTarveloObjekt::ListeMitListen;
// The registry in order of registration, filled by RegistriereListenInfo; for host 6 InitTabellen
// cuts it down to the tables shown.
std::vector<CListenInfo*> CTarveloObjekt::ListInfoListe;
std::vector<CDBFeldListe*> CTarveloObjekt::ListDBListe;
// The switches are static, so they hold for every model in the process; Init1 sets bKlaer and
// bNatur anew from bTovraKlaer and bTovraNatur, which therefore outlast a model.
int CTarveloObjekt::bGuete = 0;
int CTarveloObjekt::bKlaer = 0;
int CTarveloObjekt::bNatur = 0;
int CTarveloObjekt::bSewsys = 0;
int CTarveloObjekt::bTemp = 0;
int CTarveloObjekt::bTovraGuete = 0;
int CTarveloObjekt::bTovraKlaer = 0;
int CTarveloObjekt::bTovraNatur = 0;
int CTarveloObjekt::bTovraSewsys = 0;
int CTarveloObjekt::iASMModellTyp = 0;
int CTarveloObjekt::iGueteModellTyp = 0;

namespace {

// Progress message to the notify window: wParam carries a number that tells the step, such as 6023
// during name resolution, and lParam the progress value.
inline constexpr UINT WM_EINLESEN = WM_USER + 100;

struct ListenZeile {
    // A pointer to the member, so that one loop over kListen can clear, create, empty or delete
    // the lists; a list member without a row would be left out of all four.
    CObjektListe* CTarveloObjekt::*member;
    const char* name;
    const char* elementKlasse;
    const char* beschreibungsKlasse;
};

// The lists in creation order (the single reservoirs' list last): name, class of the elements, class whose table description
// the list shows. A class not yet in the program leaves its list without element class and
// description; the list stays empty.
const ListenZeile kListen[] = {
    {&CTarveloObjekt::Objektliste, "Objektliste", "CObjekt", "CObjekt"},
    {&CTarveloObjekt::TextElementliste, "TextElementliste", "CTextElement", "CTextElement"},
    {&CTarveloObjekt::MassenTextListe, "MassenTextListe", "CMassenTextTitel", "CMassenTextTitel"},
    {&CTarveloObjekt::AbflussListe, "AbflussListe", "CAbfluss", "CAbfluss"},
    {&CTarveloObjekt::KoorObjektListe, "KoorObjektListe", "CKoorObjekt", "CKoorObjekt"},
    {&CTarveloObjekt::NaturListe, "NaturListe", "CAbfluss", "CAbfluss"},
    {&CTarveloObjekt::BodenKlasseListe, "BodenKlasseListe", "CBodenKlasse", "CBodenKlasse"},
    {&CTarveloObjekt::RegenMDListe, "RegenMDListe", "CRegenMD", "CRegenMD"},
    {&CTarveloObjekt::VerdunstungListe, "VerdunstungListe", "CVerdunstung", "CVerdunstung"},
    {&CTarveloObjekt::TemperaturListe, "TemperaturListe", "CTemperatur", "CTemperatur"},
    {&CTarveloObjekt::ZeitreihenListe, "ZeitreihenListe", "CZeitreihe", "CZeitreihe"},
    {&CTarveloObjekt::AbflussZeitreihenListe, "AbflussZeitreihenListe", "CAbflussZeitreihe", "CAbflussZeitreihe"},
    {&CTarveloObjekt::ErgebnisZeitreihenListe, "ErgebnisZeitreihenListe", "CErgebnisZeitreihe", "CErgebnisZeitreihe"},
    {&CTarveloObjekt::JahresgangListe, "JahresgangListe", "CJahresgang", "CJahresgang"},
    {&CTarveloObjekt::MonatsgangListe, "MonatsgangListe", "CMonatsgang", "CMonatsgang"},
    {&CTarveloObjekt::TagesgangListe, "TagesgangListe", "CTagesgang", "CTagesgang"},
    {&CTarveloObjekt::WochengangListe, "WochengangListe", "CWochengang", "CWochengang"},
    {&CTarveloObjekt::GanglinieListe, "GanglinieListe", "CGanglinie", "CGanglinie"},
    {&CTarveloObjekt::BemessungsregenListe, "BemessungsregenListe", "CBemessungsregen", "CBemessungsregen"},
    {&CTarveloObjekt::AbflBildParamListe, "AbflBildParamListe", "CAbflBildParamBasis", "CAbflBildParamBasis"},
    {&CTarveloObjekt::AbflBildParamDurchListe, "AbflBildParamDurchListe", "CAbflBildParamDurch", "CAbflBildParamDurch"},
    {&CTarveloObjekt::AbflBildParamUndurchListe, "AbflBildParamUndurchListe", "CAbflBildParamUndurch", "CAbflBildParamUndurch"},
    {&CTarveloObjekt::AbflBildParamNatuerlichListe, "AbflBildParamNatuerlichListe", "CAbflBildParamNatuerlich", "CAbflBildParamNatuerlich"},
    {&CTarveloObjekt::AbflBildParamDezentralListe, "AbflBildParamDezentralListe", "CAbflBildParamDezRWB", "CAbflBildParamDezRWB"},
    {&CTarveloObjekt::AbflBildParamSickerListe, "AbflBildParamSickerListe", "CAbflBildParamSicker", "CAbflBildParamUndurch"},
    {&CTarveloObjekt::AbflBildParamListeIntern, "AbflBildParamListeIntern", "CAbflBildParamBasis", "CAbflBildParamBasis"},
    {&CTarveloObjekt::BodenListe, "BodenListe", "CBoden", "CBoden"},
    {&CTarveloObjekt::BodenListeIntern, "BodenListeIntern", "CBoden", "CBoden"},
    {&CTarveloObjekt::GebietListe, "GebietListe", "CGebiet", "CGebiet"},
    {&CTarveloObjekt::DezRWBGebietListe, "DezRWBGebietListe", "CDezRWBGebiet", "CAbfluss"},
    {&CTarveloObjekt::FlaecheListe, "FlaecheListe", "CMRFlaeche", "CMRFlaeche"},
    {&CTarveloObjekt::TrockenwetterListe, "TrockenwetterListe", "CTrockenwetter", "CTrockenwetter"},
    {&CTarveloObjekt::BeckenListe, "BeckenListe", "CBecken", "CBecken"},
    {&CTarveloObjekt::SickerBeckenListe, "SickerBeckenListe", "CSickerBecken", "CSickerBecken"},
    {&CTarveloObjekt::VerdunstBeckenListe, "VerdunstBeckenListe", "CVerdunstBecken", "CVerdunstBecken"},
    {&CTarveloObjekt::VerdunstSickerBeckenListe, "VerdunstSickerBeckenListe", "CVerdunstSickerBecken", "CVerdunstSickerBecken"},
    {&CTarveloObjekt::TransportBasisListe, "TransportBasisListe", "CTransportBasis", "CTransportBasis"},
    {&CTarveloObjekt::RohrleitungListe, "RohrleitungListe", "CRohrleitung", "CRohrleitung"},
    {&CTarveloObjekt::Grundwasserliste, "Grundwasserliste", "CGrundwasser", "CGrundwasser"},
    {&CTarveloObjekt::Landnutzungliste, "Landnutzungliste", "CLandnutzung", "CLandnutzung"},
    {&CTarveloObjekt::FliessgewaesserListe, "FliessgewaesserListe", "CFliessgewaesser", "CFliessgewaesser"},
    {&CTarveloObjekt::Nirvanaliste, "Nirvanaliste", "CNirvana", "CNirvana"},
    {&CTarveloObjekt::AbfDokListe, "AbfDokListe", "CAbfDok", "CAbfDok"},
    {&CTarveloObjekt::ExtZuflussListe, "ExtZuflussListe", "CExternerZufluss", "CExternerZufluss"},
    {&CTarveloObjekt::WellendateiListe, "WellendateiListe", "CWellendatei", "CWellendatei"},
    {&CTarveloObjekt::MuldeListe, "MuldeListe", "CMulde", "CMulde"},
    {&CTarveloObjekt::RigoleBasisListe, "RigoleBasisListe", "CRigoleBasis", "CRigoleBasis"},
    {&CTarveloObjekt::RigoleListe, "RigoleListe", "CRigole", "CRigole"},
    {&CTarveloObjekt::SorvanListe, "SorvanListe", "CSorvan", "CSorvan"},
    {&CTarveloObjekt::BodenSpeicherListe, "BodenSpeicherListe", "CBodenSpeicher", "CBodenSpeicher"},
    {&CTarveloObjekt::BrauchwasserSpeicherListe, "BrauchwasserSpeicherListe", "CBrauchwasserSpeicher", "CBrauchwasserSpeicher"},
    {&CTarveloObjekt::EntnahmeListe, "EntnahmeListe", "CEntnahme", "CEntnahme"},
    {&CTarveloObjekt::RKBListe, "RKBListe", "CRegenKlaerBecken", "CRegenKlaerBecken"},
    {&CTarveloObjekt::RHBListe, "RHBListe", "CRHB", "CRHB"},
    {&CTarveloObjekt::BodenfilterbeckenListe, "BodenfilterbeckenListe", "CBodenfilterbecken", "CBodenfilterbecken"},
    {&CTarveloObjekt::TeichListe, "TeichListe", "CTeich", "CTeich"},
    {&CTarveloObjekt::MRBasisListe, "MRBasisListe", "CMRBasisElement", "CMRBasisElement"},
    {&CTarveloObjekt::MuldenRigolenElementListe, "MuldenRigolenElementListe", "CMuldenRigolenElement", "CMuldenRigolenElement"},
    {&CTarveloObjekt::FlaechenVersickerungListe, "FlaechenVersickerungListe", "CFlaechenVersickerung", "CFlaechenVersickerung"},
    {&CTarveloObjekt::SchachtVersickerungListe, "SchachtVersickerungListe", "CSchachtVersickerung", "CSchachtVersickerung"},
    {&CTarveloObjekt::GruendachListe, "GruendachListe", "CGruendach", "CGruendach"},
    {&CTarveloObjekt::SpeicherListe, "SpeicherListe", "CSpeicher", "CSpeicher"},
    {&CTarveloObjekt::DurchlaufbeckenListe, "DurchlaufbeckenListe", "CDurchlaufbecken", "CDurchlaufbecken"},
    {&CTarveloObjekt::FangbeckenListe, "FangbeckenListe", "CFangbecken", "CFangbecken"},
    {&CTarveloObjekt::DBHListe, "DBHListe", "CDBH", "CDBH"},
    {&CTarveloObjekt::DBNListe, "DBNListe", "CDBN", "CDBN"},
    {&CTarveloObjekt::FBHListe, "FBHListe", "CFBH", "CFBH"},
    {&CTarveloObjekt::FBNListe, "FBNListe", "CFBN", "CFBN"},
    {&CTarveloObjekt::SKOEListe, "SKOEListe", "CSKOE", "CSKOE"},
    {&CTarveloObjekt::SKUEListe, "SKUEListe", "CSKUE", "CSKUE"},
    {&CTarveloObjekt::RueVerzweigungListe, "RueVerzweigungListe", "CRueVerzweigung", "CRueVerzweigung"},
    {&CTarveloObjekt::RegenueberlaufListe, "RegenueberlaufListe", "CRegenueberlauf", "CRegenueberlauf"},
    {&CTarveloObjekt::VerzweigungListe, "VerzweigungListe", "CVerzweigung", "CVerzweigung"},
    {&CTarveloObjekt::KlaeranlageListe, "KlaeranlageListe", "CKlaeranlage", "CKlaeranlage"},
    {&CTarveloObjekt::StoffAbsetzListe, "StoffAbsetzListe", "CStoffAbsetz", "CStoffAbsetz"},
    {&CTarveloObjekt::StoffParameterListe, "StoffParameterListe", "CStoffSewsysParameterSet", "CStoffSewsysParameterSet"},
    {&CTarveloObjekt::StoffRWListe, "StoffRWListe", "CStoffRW", "CStoffRW"},
    {&CTarveloObjekt::StoffTWListe, "StoffTWListe", "CStoffTW", "CStoffTW"},
    {&CTarveloObjekt::StoffGWListe, "StoffGWListe", "CStoffGW", "CStoffTW"},
    {&CTarveloObjekt::KlaerBeckenListe, "KlaerBeckenListe", "CKlaerBecken", "CKlaerBecken"},
    {&CTarveloObjekt::VorklaerBeckenListe, "VorklaerBeckenListe", "CVorklaerBecken", "CVorklaerBecken"},
    {&CTarveloObjekt::BelebungsBeckenListe, "BelebungsBeckenListe", "CBelebungsBecken", "CBelebungsBecken"},
    {&CTarveloObjekt::NachklaerBeckenListe, "NachklaerBeckenListe", "CNachklaerBecken", "CNachklaerBecken"},
    {&CTarveloObjekt::BelebungsverfahrenListe, "BelebungsverfahrenListe", "CBelebungsverfahren", "CBelebungsverfahren"},
    {&CTarveloObjekt::KalvectlListe, "KalvectlListe", "CKalvecontrol", "CKalvecontrol"},
    {&CTarveloObjekt::EinzelspeicherListe, "EinzelspeicherListe", "CEinzelspeicher", "CEinzelspeicher"},
};

// Single records of classes not yet in the library are known here only by name; they are
// model objects whose first base is CObjekt, so record and object share one address. A
// class that is in the library converts with the checked casts (EINZELSATZ_KLASSE).
template <class T>
CObjekt* AlsObjekt(T* satz)
{
    return reinterpret_cast<CObjekt*>(satz);
}

template <class T>
T* AlsSatz(CObjekt* o)
{
    return reinterpret_cast<T*>(o);
}

// Pairs a class name with a getter and a setter for its member, so records can be fetched and
// stored by name. The macros below make the name from the class token, and it has to equal the
// runtime class name of the object.
struct EinzelsatzZeile {
    const char* klasse;
    CObjekt* (*hole)(const CTarveloObjekt&);
    void (*setze)(CTarveloObjekt&, CObjekt*);
};

#define EINZELSATZ(klasse, member)                                                             \
    {#klasse, [](const CTarveloObjekt& m) { return AlsObjekt(m.member); },                    \
     [](CTarveloObjekt& m, CObjekt* o) { m.member = AlsSatz<klasse>(o); }}
#define EINZELSATZ_KLASSE(klasse, member)                                                      \
    {#klasse, [](const CTarveloObjekt& m) -> CObjekt* { return m.member; },                  \
     [](CTarveloObjekt& m, CObjekt* o) { m.member = dynamic_cast<klasse*>(o); }}

const EinzelsatzZeile kEinzelsaetze[] = {
    EINZELSATZ_KLASSE(CStoffG, pStoffG),
    EINZELSATZ_KLASSE(CAllgemein, pAllgemein),
    EINZELSATZ_KLASSE(CFirmendaten, pFirmendaten),
    EINZELSATZ_KLASSE(CProjektdaten, pProjektdaten),
    EINZELSATZ_KLASSE(CWasserBilanz, pWasserBilanz),
    EINZELSATZ_KLASSE(CFrachtBilanz, pFrachtBilanz),
    EINZELSATZ_KLASSE(CMassenErmittlung, pMassenErmittlung),
    EINZELSATZ_KLASSE(CBemessungsregen, pBemessungsregen),
    EINZELSATZ_KLASSE(CKalvecontrol, pKalvecontrol),
    EINZELSATZ_KLASSE(CNirvana, pNirvana),
    EINZELSATZ(CGrundwasser, pGrundwasser),
    EINZELSATZ(CFliessgewaesser, pFliessgewaesser),
    EINZELSATZ_KLASSE(CKlaeranlage, pKlaeranlage),
    // The set of infiltration surfaces may be an impervious set of that name.
    {"CAbflBildParamSicker", [](const CTarveloObjekt& m) -> CObjekt* { return m.pAbflBildParamSicker; },
     [](CTarveloObjekt& m, CObjekt* o) { m.pAbflBildParamSicker = dynamic_cast<CAbflBildParamUndurch*>(o); }},
};

#undef EINZELSATZ
#undef EINZELSATZ_KLASSE

// Compares the full class name: a class derived from one in the table is not found. A null name
// gives null.
const EinzelsatzZeile* FindeEinzelsatz(const char* klasse)
{
    if (!klasse)
        return nullptr;
    for (const EinzelsatzZeile& z : kEinzelsaetze)
        if (std::strcmp(z.klasse, klasse) == 0)
            return &z;
    return nullptr;
}

// Type codes of the control record and of the objects a merge leaves where they are.
inline constexpr int TYP_KALVECONTROL = 8831;
const int kNichtAnfuegen[] = {8150, 8700, 8701, 8702, 8703, 8002, 8040, 8750, 8751};

// Function-local, so the map exists as soon as another static initialiser or the first
// InitTabellen call uses it, whatever the order of the source files.
std::map<std::string, CListenInfo*>& ListenInfoVonKlasse()
{
    static std::map<std::string, CListenInfo*> m;
    return m;
}

// The descriptions built but left out of the registry: the main program's registry, its
// layout file and its options name only the tables it shows.
std::vector<CListenInfo*>& NichtImRegister()
{
    static std::vector<CListenInfo*> v;
    return v;
}

// The classes whose tables the main program shows, in the order of its layout file.
const char* const kTabellenKlassenHost6[] = {
    "CTextElement",   "CFirmendaten",       "CProjektdaten",      "CBemessungsregen",      "CAbflBildParamUndurch",
    "CMRFlaeche",     "CAbfluss",           "CAbflBildParamDurch", "CGruendach",           "CFliessgewaesser",
    "CRohrleitung",   "CRHB",               "CBodenfilterbecken", "CDurchlaufbecken",      "CDBH",
    "CRegenKlaerBecken", "CBrauchwasserSpeicher", "CFlaechenVersickerung", "CMulde",      "CMuldenRigolenElement",
    "CRigole",        "CSchachtVersickerung", "CSorvan",          "CWasserBilanz",
};

// The array starts out as null pointers, meaning no reader installed. The reference lets
// SetzeLeser write the entry that Lese later reads.
CTarveloObjekt::LeseFunktion& Leser(CTarveloObjekt::ELeser art)
{
    static CTarveloObjekt::LeseFunktion leser[CTarveloObjekt::AnzahlLeser] = {};
    return leser[art];
}

// Folds four version parts into one number: 3, 7, 1 and 4 give 3 + 0.7 + 0.01 + 0.004 = 3.714.
// That works while the last three parts stay below 10; a minor part of 10 would count as a whole
// major step.
double BibliotheksVersion()
{
    return platform::kVersionMajor + platform::kVersionMinor / 10.0 + platform::kVersionThird / 100.0 +
           platform::kVersionFourth / 1000.0;
}

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// The objects of a list as they are now: the calls may change the list.
std::vector<CObjekt*> Momentaufnahme(const CObjektListe* liste)
{
    if (!liste)
        return {};
    // Copies pointers, not objects: removals during a loop do not disturb it, but an object taken
    // out is still in the copy. A loop that must skip such objects asks the list again, as
    // InitObjekte does.
    return std::vector<CObjekt*>(liste->begin(), liste->end());
}

} // namespace

// Makes an empty model with its lists but without records or default content. A CFehler is handled
// here, so the object is constructed even if Init1 failed part way; the pointers cleared by
// Erstelle then let the destructor run.
CTarveloObjekt::CTarveloObjekt()
{
    Erstelle();
    try {
        Init1();
        pNotifyWnd = AfxGetMainWnd();
    } catch (CFehler& f) {
        f.Behandlung();
    }
}

// Makes a new model with default content. The order matters: records first, then Init2, then sink,
// stream and plant, because Neu links the catchment and the treatment elements to them;
// InitBestand comes last to resolve the names given on the way.
CTarveloObjekt::CTarveloObjekt(CWnd* notify, UxString name, double /*version*/)
{
    Erstelle();
    try {
        cDateiname = name;
        sName = name;
        Init1();
        pNotifyWnd = notify;
        InitAllgemeinesEtc();
        Init2();
        InitNirvanaEtc();
        Neu();
        InitBestand();
        SendMessageA(WM_EINLESEN, 6012, 0.0);
    } catch (CFehler& f) {
        f.Behandlung();
    }
}

CTarveloObjekt::CTarveloObjekt(CWnd* notify, UxCSVInput& in, double version, int art, HinweisSpaeter)
    : CTarveloObjekt(notify, in, version, art, false)
{
}

CTarveloObjekt::CTarveloObjekt(CWnd* notify, UxCSVInput& in, double version, int art)
    : CTarveloObjekt(notify, in, version, art, true)
{
}

// Reads a model in two guarded stages: creating the lists and reading, then completing. As with a
// new model a CFehler ends here, with bLeseFehler set when the first stage failed.
CTarveloObjekt::CTarveloObjekt(CWnd* notify, UxCSVInput& in, double /*version*/, int art, bool hinweisZeigen)
{
    Erstelle();
    bEinleseHinweisZeigen = hinweisZeigen;
    bool gelesen = false;
    try {
        Init1();
        pNotifyWnd = notify;
        iEingabeArt = art;
        SendMessageA(WM_EINLESEN, 6006, 0.0);
        Lese(in, art);
        gelesen = true;
    } catch (CFehler& f) {
        bLeseFehler = 1;
        f.Behandlung();
    }
    // Without the list of all objects, which InitListen creates first, the first stage failed
    // before any list was made, and there is nothing to complete.
    if (!Objektliste)
        return;
    // What was read is completed even after a failed read, but "done" is reported only
    // for a read that succeeded. A failure here must not leave the constructor either:
    // the model would be lost with every list.
    try {
        // Runs on the objects as read, before InitObjekte can take parts out of the lists.
        KennlinienZuordnen();
        InitObjekte();
        // The objects are set up once the model has its single records and default elements,
        // as those of a model opened from its archive, which holds them.
        InitAllgemeinesEtc();
        InitNirvanaEtc();
        Init2();
        InitBestand();
        if (gelesen && !bLeseFehler)
            SendMessageA(WM_EINLESEN, 6007, 0.0);
    } catch (CFehler& f) {
        f.Behandlung();
    }
}

// Gives the fields a defined value without allocating a list or record. The null pointers matter
// most: InitListen deletes whatever a list member points to, and the destructor deletes lists and
// output files, also when Init1 threw half way.
void CTarveloObjekt::Erstelle()
{
    for (const ListenZeile& z : kListen)
        this->*z.member = nullptr;
    pStoffG = nullptr;
    pAllgemein = nullptr;
    pFirmendaten = nullptr;
    pProjektdaten = nullptr;
    pWasserBilanz = nullptr;
    pFrachtBilanz = nullptr;
    pMassenErmittlung = nullptr;
    pBemessungsregen = nullptr;
    pKalvecontrol = nullptr;
    pNirvana = nullptr;
    pGrundwasser = nullptr;
    pFliessgewaesser = nullptr;
    pKlaeranlage = nullptr;
    pAbflBildParamSicker = nullptr;
    pRigoleVorbelegung = nullptr;
    bWBBerechnet = 0;
    iTestModus = 0;
    fJahresNiederschlag = 0.0;
    iZeitschritt = 0;
    iIntervallNr = 0;
    pAktDatum = &datAktuell;
    pAktZeit = &zeitAktuell;
    // Both hold the same step, 5 minutes = 300 seconds; change them together.
    iZeitschrittMin = 5;
    iZeitschrittSek = 300;
    iAnzStoffe = 0;
    // The records of this model, read or written alone, count its pollutants, not those of a
    // model made before it.
    iAnzahlStoffe_g = iAnzStoffe;
    iAnzFrachtKomponenten = -1;
    iAnzTage = 0;
    fSimJahre = 0.0;
    iTagesschritt = 0;
    bErgebnisseGueltig = 0;
    bVordimensioniert = 0;
    iSchritteProTag = 0;
    iWBZeitraum = 0;
    fWBFaktor = 1.0;
    bNurAbfluss = 0;
    bOnline = 0;
    fVersionDatenDatei = 0.0;
    fVersionParameterDatei = 0.0;
    sName.Empty();
    bLeseFehler = 0;
    bSpeicherFehler = 0;
    iEinstellung = 0;
    iGebEinstellung3 = 0;
    iGebEinstellung5 = 1;
    sSewsysNA.Empty();
    iHostcodeModell = iCallingProgramm_g;
    fVersion = 0.0;
    iEingabeArt = 0;
    pNotifyWnd = nullptr;
    fFortschritt = 0.0;
    bBerichtSpeicherereignisse = 0;
    bBerichtWasserbilanz = 1;
    iAnzeigeSchalter3 = 1;
    bBerichtLeereTabellen = 0;
    bBerichtSortiert = 1;
    bBerichtMassenermittlung = 1;
    bPlanungshinweise = 1;
    fWeltXMin = fWeltXMax = fWeltYMin = fWeltYMax = 0.0;
    fSkalaX = fSkalaY = 1.0;
    iOffsetX = iOffsetY = 0;
    iBildBreite = iBildHoehe = 500;
    DrawFL = DrawTW = DrawBZ = DrawRW = DrawZiel = DrawUeb = DrawSik = DrawNatur = DrawGeb = 1;
    bAlleUeberschreiben = 0;
    iZustand = 0;
    fMuldeAsAred = 0.1;
    fMuldeAsAred2 = 100.0;
    fMuldeNBem = 1.0;
    fRigoleNBem = 0.2;
    iMaxAnzahlEreignisse = 30;
    pAusgabeQNatur = pAusgabeQHMP = pAusgabeQInterflow = pAusgabeQBasis = pAusgabeQUrban = pAusgabeBF = nullptr;
    iAnzGebRS = 4;
    iAnzGebVS = 4;
    fGebIVD = 2.0;
    iAnzLayer = 0;
    fLeft = fRight = fBottom = fTop = 0.0;
}

// Takes the model down from the contents outwards: references first, then the objects, then the
// single-record pointers, the lists and the curves. The objects go while their lists still exist,
// so an object that leaves a list on deletion finds it.
CTarveloObjekt::~CTarveloObjekt()
{
    bAbbau = true;
    // Only the list of all objects and the two internal lists own theirs; the others let go
    // of theirs at once instead of each object leaving them one by one.
    for (const ListenZeile& z : kListen)
        if (CObjektListe* liste = this->*z.member) {
            // These three keep their entries, because LoescheListen deletes the objects through
            // them; emptied here, those objects would be lost.
            if (z.member == &CTarveloObjekt::Objektliste || z.member == &CTarveloObjekt::AbflBildParamListeIntern ||
                z.member == &CTarveloObjekt::BodenListeIntern)
                liste->NamenVergessen();
            else
                liste->RemoveAll();
        }
    LoescheListen();
    for (UxCSVDatei** a : {&pAusgabeQNatur, &pAusgabeQHMP, &pAusgabeQInterflow, &pAusgabeQBasis,
                           &pAusgabeQUrban, &pAusgabeBF}) {
        delete *a;
        *a = nullptr;
    }
    delete AlsObjekt(pRigoleVorbelegung);
    pRigoleVorbelegung = nullptr;
    pAbflBildParamSicker = nullptr;
    pKalvecontrol = nullptr;
    // Pointers only: the records went with the list of all objects.
    for (const EinzelsatzZeile& z : kEinzelsaetze)
        z.setze(*this, nullptr);
    // Every list belongs to this container alone and is deleted once.
    for (const ListenZeile& z : kListen) {
        delete (this->*z.member);
        this->*z.member = nullptr;
    }
    // LoescheListen has emptied the register; the curves this model owns are deleted after it.
    delete KennlinieListe;
    KennlinieListe = nullptr;
    for (CKennlinie* k : cEigeneKennlinien)
        delete k;
    cEigeneKennlinien.clear();
    cListen.clear();
    // Init1 reads this entry back, so the last model closed decides the setting of the next one
    // made.
    platform::AppProfile().WriteProfileInt("General", "ShowPlanningTips", bPlanungshinweise);
}

// Puts the defaults of a fresh model in place and creates its lists. Whatever a constructor wants
// to differ, such as the notify window or the input kind, has to be set after this call.
// InitListen throws a CFehler when memory runs out.
int CTarveloObjekt::Init1()
{
    cDateiname = cDatei.GetFilename();
    cModulDatei = UxFilename(platform::ModulePath().c_str());
    fVersion = BibliotheksVersion();
    // Until something changes it, the file version equals the program's own. Init3 compares it
    // with 3.714 for host 2.
    fVersionsNummerDatei_g = fVersion;
    iEingabeArt = 0;
    iHostcodeModell = iCallingProgramm_g;
    fMuldeAsAred = 0.1;
    fMuldeAsAred2 = 100.0;
    fMuldeNBem = 1.0;
    fRigoleNBem = 0.2;
    iMaxAnzahlEreignisse = 30;
    iAnzStoffe = 0;
    // The records of this model, read or written alone, count its pollutants, not those of a
    // model made before it.
    iAnzahlStoffe_g = iAnzStoffe;
    iAnzFrachtKomponenten = -1;
    iAnzGebRS = 4;
    iAnzGebVS = 4;
    fGebIVD = 2.0;
    cShapeVerzeichnis.Empty();
    cDBaseVerzeichnis.Empty();
    bAlleUeberschreiben = 0;
    iZeitschrittMin = 5;
    iWBZeitraum = 0;
    bErgebnisseGueltig = 0;
    bVordimensioniert = 0;
    pNotifyWnd = nullptr;
    bPlanungshinweise = 1;
    int ergebnis = InitListen();
    pAktDatum = &datAktuell;
    pAktZeit = &zeitAktuell;
    cBeginn.SetDate(datAktuell);
    cBeginn.SetTime(zeitAktuell);
    // Beginning and end are equal: a new model has a period of length zero until one is set.
    cEnde = cBeginn;
    fWeltXMin = fWeltXMax = fWeltYMin = fWeltYMax = 0.0;
    fSkalaX = fSkalaY = 1.0;
    iOffsetX = iOffsetY = 0;
    // The switches follow the modules as they were; only then are the modules reset.
    DrawFL = 1;
    DrawTW = 1;
    // With bKlaer still on from the model before, for example, DrawBZ becomes 0 here, and below
    // bKlaer itself is reset from bTovraKlaer.
    DrawBZ = bKlaer ? 0 : 1;
    DrawRW = DrawZiel = DrawUeb = DrawSik = DrawGeb = 1;
    DrawNatur = bNatur ? 1 : 0;
    bKlaer = bTovraKlaer != 0 ? 1 : 0;
    bNatur = bTovraNatur != 0 ? 1 : 0;
    bSewsys = 0;
    iBildBreite = 500;
    iBildHoehe = 500;
    bWBBerechnet = 0;
    cShapeLayerPunkte = "rnq_tarv_points";
    cShapeLayerLinien = "rnq_tarv_lines";
    cShapeLayerFlaechen = "rnq_tarv_polys";
    bBerichtSpeicherereignisse = 0;
    bBerichtWasserbilanz = 1;
    iAnzeigeSchalter3 = 1;
    bBerichtLeereTabellen = 0;
    bBerichtSortiert = 1;
    bBerichtMassenermittlung = 1;
    // Replaces the 1 set above by the stored choice: a missing entry counts as 1, and any value
    // other than 0 becomes 1.
    bPlanungshinweise = platform::AppProfile().GetProfileInt("General", "ShowPlanningTips", 1) != 0 ? 1 : 0;
    cNichtBerechnet = Text(iCallingProgramm_g == 3 ? 2028 : 1802);
    return ergebnis ? 1 : 0;
}

// Creates a list for each row of kListen; the element class is looked up by name and may be null.
// Called a second time it replaces the lists, which is why the pointers to single records are
// cleared at the end: they would refer to the former content.
int CTarveloObjekt::InitListen()
{
    cListen.clear();
    for (const ListenZeile& z : kListen) {
        const CRuntimeClass* klasse = CRuntimeClass::FromName(z.elementKlasse);
        // Null when the class has not been registered yet, so InitTabellen has to run before the
        // first model is made.
        CListenInfo* info = GetListenInfo(z.beschreibungsKlasse);
        delete (this->*z.member);
        // Cleared at once: if the allocation below fails, the destructor must not delete the old
        // list a second time.
        this->*z.member = nullptr;
        CObjektListe* liste = nullptr;
        try {
            liste = new CObjektListe(this, UxString(z.name), info, klasse);
        } catch (const std::bad_alloc&) {
            liste = nullptr;
        }
        // The constructors catch CFehler and nothing else, so a failed allocation is turned into
        // one.
        if (!liste)
            throw CFehler(0, 1, 5109);
        this->*z.member = liste;
        cListen.push_back(liste);
    }
    // The curves are no model objects: their register is a list of its own.
    delete KennlinieListe;
    KennlinieListe = new CKennlinienListe;
    pStoffG = nullptr;
    pAllgemein = nullptr;
    pFirmendaten = nullptr;
    pProjektdaten = nullptr;
    pWasserBilanz = nullptr;
    pFrachtBilanz = nullptr;
    pMassenErmittlung = nullptr;
    pBemessungsregen = nullptr;
    pKalvecontrol = nullptr;
    pNirvana = nullptr;
    pGrundwasser = nullptr;
    pFliessgewaesser = nullptr;
    pKlaeranlage = nullptr;
    pAbflBildParamSicker = nullptr;
    pRigoleVorbelegung = nullptr;
    return 1;
}

// Deletes the objects but leaves the lists standing, so they can still be asked while objects go.
// The three owning lists do the deleting; the curve register is just emptied, and the destructor
// deletes the model's own curves.
int CTarveloObjekt::LoescheListen()
{
    if (AbflBildParamListeIntern)
        AbflBildParamListeIntern->LoescheListe();
    if (BodenListeIntern)
        BodenListeIntern->LoescheListe();
    if (Objektliste)
        Objektliste->LoescheListe();
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    ListeMitListen.clear();
    return 1;
}

CObjektListe* CTarveloObjekt::GetListe(const UxString& name) const
{
    for (CObjektListe* l : cListen)
        if (l && l->GetName() == name)
            return l;
    return nullptr;
}

// ---- Single records ----

int CTarveloObjekt::SetzeEinzelsatz(CObjekt* objekt)
{
    // Returns 0 for a class that is no single record, so ErzeugeObjekt can offer it each object it
    // makes. The row is chosen by the object's own class.
    if (!objekt)
        return 0;
    const EinzelsatzZeile* z = FindeEinzelsatz(objekt->GetRuntimeClass()->m_lpszClassName);
    if (!z)
        return 0;
    z->setze(*this, objekt);
    return 1;
}

// The row is chosen by the name given, not by the object's class. That lets an impervious set be
// stored as CAbflBildParamSicker, and a null object clears the record.
int CTarveloObjekt::SetzeEinzelsatz(const char* klassenName, CObjekt* objekt)
{
    const EinzelsatzZeile* z = FindeEinzelsatz(klassenName);
    if (!z)
        return 0;
    z->setze(*this, objekt);
    return 1;
}

CObjekt* CTarveloObjekt::GetEinzelsatz(const char* klassenName) const
{
    const EinzelsatzZeile* z = FindeEinzelsatz(klassenName);
    return z ? z->hole(*this) : nullptr;
}

// Makes an object of a class known by name: create it, put it into this model's lists, name it,
// store it as single record if it is one, then Init2. Null means the class is not registered,
// cannot be created or is no CObjekt. Neu is not called here; callers that want default content
// call it.
CObjekt* CTarveloObjekt::ErzeugeObjekt(const char* klassenName, UINT nameId)
{
    const CRuntimeClass* klasse = CRuntimeClass::FromName(klassenName);
    if (!klasse || !klasse->m_pfnCreateObject)
        return nullptr;
    CObject* neu = nullptr;
    try {
        neu = klasse->CreateObject();
    } catch (const std::bad_alloc&) {
        throw CFehler(0, 1, 5109);
    }
    // CreateObject returns a plain CObject; one that is no CObjekt has no place in the lists and
    // is deleted again.
    auto* objekt = dynamic_cast<CObjekt*>(neu);
    if (!objekt) {
        delete neu;
        return nullptr;
    }
    objekt->EinfuegeInListe(this);
    // Trimmed as every name given is: a text with a trailing blank ("Absetzverhalten ") would
    // name the object, and the curves named after it, differently from what a table keeps.
    UxString name = Text(nameId);
    name.Trim();
    objekt->setName(name);
    SetzeEinzelsatz(objekt);
    // Made as the archive makes an object it reads, and set up as it sets that one up.
    objekt->Init2();
    return objekt;
}

// Adds the single records that are still missing, so it can run after a read as well as on a new
// model. CAllgemein, CFirmendaten, CProjektdaten, CMassenErmittlung and CBemessungsregen go to
// each host; the others depend on the host tests below.
int CTarveloObjekt::InitAllgemeinesEtc()
{
    if (!pKalvecontrol) {
        // A record read from a file may be in the list of all objects without being known as the
        // single record. It is recognised by its type code; the loop has no break, so with several
        // the last one stays.
        for (CObjekt* o : Momentaufnahme(Objektliste)) {
            if (o->isTypeOf() != TYP_KALVECONTROL)
                continue;
            UxString name = Text(2904);
            o->setName(name);
            pKalvecontrol = dynamic_cast<CKalvecontrol*>(o);
            if (KalvectlListe && !KalvectlListe->Contains(o))
                KalvectlListe->AddTail(o);
        }
        if (!pKalvecontrol)
            ErzeugeObjekt("CKalvecontrol", 2904);
    }
    if (!pAllgemein)
        ErzeugeObjekt("CAllgemein", 3025);
    if (!pFirmendaten)
        ErzeugeObjekt("CFirmendaten", 3041);
    if (!pProjektdaten)
        ErzeugeObjekt("CProjektdaten", 3107);
    if (!pMassenErmittlung)
        ErzeugeObjekt("CMassenErmittlung", 3103);
    if (IsTovra() && !pStoffG) {
        if (CObjekt* o = ErzeugeObjekt("CStoffG", 3112))
            o->Neu();
    }
    // Hosts 1, 3 and 5 get neither balance, host 6 the water balance alone, hosts 2, 4, 7 and 8
    // both.
    if (!IsTarvBasis()) {
        if (iCallingProgramm_g == 6 && !pWasserBilanz)
            ErzeugeObjekt("CWasserBilanz", 3115);
    } else {
        if (!pWasserBilanz)
            ErzeugeObjekt("CWasserBilanz", 3115);
        if (!pFrachtBilanz)
            ErzeugeObjekt("CFrachtBilanz", 3043);
    }
    if (!pAbflBildParamSicker && !IsPelvarBasis())
        ErzeugeObjekt("CAbflBildParamSicker", 3024);
    if (!pBemessungsregen)
        ErzeugeObjekt("CBemessungsregen", 3110);
    return 1;
}

// Secures the ends of the network: sink, groundwater, stream and plant. An element found at the
// head of its list is adopted with the target it has; one made here is pointed at the sink. The
// sink comes first because the others need it.
int CTarveloObjekt::InitNirvanaEtc()
{
    // The sink has no target; a new groundwater element, stream or plant drains into it.
    if (Nirvanaliste && !Nirvanaliste->IsEmpty())
        pNirvana = dynamic_cast<CNirvana*>(Nirvanaliste->GetHead());
    if (!pNirvana)
        ErzeugeObjekt("CNirvana", 3106);
    CAbfluss* senke = pNirvana;
    if (senke) {
        // Done for a sink read from a file too: a target here could close a loop in the network.
        senke->setZiel(nullptr);
        senke->setNameZiel(UxString());
    }
    auto InsNirvana = [senke](CObjekt* o) {
        CAbfluss* a = dynamic_cast<CAbfluss*>(o);
        if (a && senke) {
            a->setZiel(senke);
            a->setNameZiel(senke->getName());
        }
    };
    if (Grundwasserliste && !Grundwasserliste->IsEmpty())
        pGrundwasser = reinterpret_cast<CGrundwasser*>(Grundwasserliste->GetHead());
    if (!pGrundwasser)
        InsNirvana(ErzeugeObjekt("CGrundwasser", 3068));
    if (!IsTarvBasis())
        return 1;

    if (FliessgewaesserListe && !FliessgewaesserListe->IsEmpty())
        pFliessgewaesser = reinterpret_cast<CFliessgewaesser*>(FliessgewaesserListe->GetHead());
    if (!pFliessgewaesser)
        InsNirvana(ErzeugeObjekt("CFliessgewaesser", 3042));
    int host = iCallingProgramm_g;
    // Fills a list with one default object just when it is empty, and gives that object its own
    // default content by Neu.
    auto Vorgabe = [this](CObjektListe* liste, const char* klasse, UINT nameId) {
        if (liste && liste->IsEmpty())
            if (CObjekt* o = ErzeugeObjekt(klasse, nameId))
                o->Neu();
    };
    if (host == 4 || host == 7) {
        Vorgabe(StoffAbsetzListe, "CStoffAbsetz", 4064);
        Vorgabe(StoffRWListe, "CStoffRW", 4066);
        Vorgabe(StoffTWListe, "CStoffTW", 4067);
        if (bGuete)
            Vorgabe(StoffGWListe, "CStoffGW", 4095);
    }
    if (host == 4 || host == 7 || host == 8) {
        if (KlaeranlageListe && !KlaeranlageListe->IsEmpty())
            pKlaeranlage = reinterpret_cast<CKlaeranlage*>(KlaeranlageListe->GetHead());
        if (!pKlaeranlage) {
            // Host 7 with bKlaer on, for example, gets text 4040; host 8 gets 4036 whatever bKlaer
            // says.
            UINT name = (bKlaer && host != 8) ? 4040 : 4036;
            if (CObjekt* o = ErzeugeObjekt("CKlaeranlage", name)) {
                o->Neu();
                // After Neu, so that the sink is the target that stays. NeuKlaer may redirect it
                // later.
                InsNirvana(o);
            }
        }
    }
    return 1;
}

int CTarveloObjekt::Init2()
{
    iZustand = 0;
    // The drawing types of connected areas and dry-weather flows follow DrawFL and DrawTW
    // once those classes draw.
    Init3();
    return 1;
}

// Lets the objects finish, then fills gaps in models of host 2: default patterns, the default
// catchment, and the first gauge and evaporation of the catchments. Those slots are filled just
// when their name is empty, so a choice made before stays.
void CTarveloObjekt::Init3()
{
    for (CObjekt* o : Momentaufnahme(Objektliste))
        o->Init3();
    // Older models of host 2 lack some of its default patterns.
    if (iCallingProgramm_g == 2) {
        // A file of version 3.7 gets the patterns, one of version 3.8 does not.
        if (fVersionsNummerDatei_g < 3.714)
            NeuGang2();
        if (GebietListe && !GebietListe->find(Text(2834))) {
            auto* gebiet = new CGebiet(this, Text(2834));
            // A new model has no stream at this point, since InitNirvanaEtc runs after Init2
            // there; Neu then links the catchment. After a read InitNirvanaEtc has already run.
            if (FliessgewaesserListe && !FliessgewaesserListe->IsEmpty()) {
                auto* strom = dynamic_cast<CFliessgewaesser*>(FliessgewaesserListe->GetHead());
                pFliessgewaesser = strom;
                gebiet->setZiel(strom);
                // The name too, or the next name resolution would drop the link again.
                if (strom)
                    gebiet->setNameZiel(strom->getName());
                gebiet->KINTER = 360.0;
                gebiet->KBASIS = 2880.0;
            }
        }
        for (CObjekt* o : Momentaufnahme(GebietListe)) {
            auto* g = dynamic_cast<CGebiet*>(o);
            if (!g)
                continue;
            if (RegenMDListe && !RegenMDListe->IsEmpty() && g->getNameRS(0).IsEmpty()) {
                // Just the name and the factor: the pointer follows when Zuordnen resolves the
                // names in InitBestand.
                g->setNameRS(0, RegenMDListe->GetHead()->getName());
                g->setRSFaktor(0, 1.0);
            }
            if (VerdunstungListe && !VerdunstungListe->IsEmpty() && g->getNameVerdunstung(0).IsEmpty()) {
                g->setNameVerdunstung(0, VerdunstungListe->GetHead()->getName());
                g->setVerdFaktor(0, 1.0);
            }
        }
    }
    // The seepage parameter set stays the default set but is no impervious set to choose.
    if (AbflBildParamUndurchListe)
        if (CObjekt* sicker = AbflBildParamUndurchListe->find(Text(3024)))
            AbflBildParamUndurchListe->remove(sicker);
}

// ---- Completion chain ----

int CTarveloObjekt::InitBestand()
{
    // Each step runs even when one before it failed, except the ordering; the result stays 1 if no
    // step reported a failure. Names have to be resolved first, since the network can be followed
    // only through links that point somewhere.
    int ergebnis = 1;
    // Clock and private parameter sets join the chain with their classes before the names;
    // the layout of objects without coordinates comes last.
    if (!Zuordnen())
        ergebnis = 0;
    // A network with a loop is not ordered: the walk would follow the loop.
    if (!SetzeVorgaenger(1))
        ergebnis = 0;
    else if (!ReihenfolgeAbfluss())
        ergebnis = 0;
    if (!BerechneVolumenEtc())
        ergebnis = 0;
    if (!KennlinienAufbauen())
        ergebnis = 0;
    // Places read with the model stay: only a model without any gets a first layout.
    BerechneWeltKoordinaten(1);
    return ergebnis;
}

// Resolves the names in each object to pointers and reports progress. The first CFehler ends the
// pass, so later objects stay unresolved and InitBestand returns 0.
int CTarveloObjekt::Zuordnen()
{
    std::vector<CObjekt*> objekte = Momentaufnahme(Objektliste);
    // A double, so that i / n keeps its fraction: with 12 objects, i = 3 gives 25 percent. With no
    // objects the loop does not run and nothing is divided by 0.
    double n = static_cast<double>(objekte.size());
    int i = 0;
    // Every object looks its links up by name: one table per list, not one walk per link.
    CObjektListe::NamenIndex index;
    try {
        for (CObjekt* o : objekte) {
            o->Zuordnen();
            fFortschritt = i / n * 100.0;
            ++i;
            SendMessageA(WM_EINLESEN, 6023, fFortschritt);
        }
    } catch (CFehler& f) {
        f.Behandlung();
        return 0;
    }
    SendMessageA(WM_EINLESEN, 6023, 0.0);
    return 1;
}

int CTarveloObjekt::KennlinienZuordnen()
{
    for (CObjektListe* liste : {AbflussListe, BodenListe, AbflBildParamDezentralListe})
        for (CObjekt* o : Momentaufnahme(liste))
            o->KennlinienZuordnen();
    return 1;
}

int CTarveloObjekt::InitObjekte()
{
    // A part its owner takes out of the lists is set up by its owner.
    for (CObjekt* o : Momentaufnahme(Objektliste))
        if (Objektliste->Contains(o))
            o->Init2();
    return 1;
}

int CTarveloObjekt::KennlinienAufbauen()
{
    for (CObjekt* o : Momentaufnahme(Objektliste))
        o->KennlinienAufbauen();
    return 1;
}

int CTarveloObjekt::BerechneVolumenEtc()
{
    for (CObjekt* o : Momentaufnahme(Objektliste))
        o->BerechneVolumenEtc();
    return 1;
}

int CTarveloObjekt::MehrereGebiete() const
{
    // 1 from the second entry on; a missing list counts as empty. The two methods below work the
    // same way.
    return GebietListe && GebietListe->GetCount() > 1 ? 1 : 0;
}

int CTarveloObjekt::MehrereTemperatur() const
{
    return TemperaturListe && TemperaturListe->GetCount() > 1 ? 1 : 0;
}

int CTarveloObjekt::MehrereVerdunstung() const
{
    return VerdunstungListe && VerdunstungListe->GetCount() > 1 ? 1 : 0;
}

// ---- Merge ----

void CTarveloObjekt::operator+=(CTarveloObjekt* anderes)
{
    // Moves each object with an unknown name over from the other model and offers to overwrite one
    // with a known name. Merging with itself is ruled out, since each object would meet itself by
    // name.
    if (!anderes || anderes == this || !anderes->Objektliste || !Objektliste)
        return;
    bool alle = false;
    CObjektListe& quelle = *anderes->Objektliste;
    for (auto it = quelle.begin(); it != quelle.end();) {
        CObjekt* o = *it;
        ++it; // the object may leave the list
        bool bleibt = false;
        for (int typ : kNichtAnfuegen)
            if (o->isTypeOf() == typ)
                bleibt = true;
        if (bleibt)
            continue;
        CObjekt* vorhanden = Objektliste->find(o->getName());
        if (!vorhanden) {
            // Out of the lists of the other model before it enters these: the object must have one
            // owner, or both models would delete it.
            o->LoescheAusListe();
            o->EinfuegeInListe(this);
            o->Init2();
            // Set up in this model, as every object of a model opened from its archive.
            o->Init3();
            continue;
        }
        // An element of another kind is not this one's to overwrite: the other stays where it is.
        if (vorhanden->GetRuntimeClass() != o->GetRuntimeClass())
            continue;
        int antwort = IDJA;
        if (!alle) {
            UxString frage = Text(5080);
            frage.Replace("%1", o->getName());
            antwort = JaAlleFrage(frage, pNotifyWnd);
        }
        switch (antwort) {
        case IDJAALLE:
            alle = true;
            [[fallthrough]];
        case IDJA:
            // Copies the content into the object already here, so pointers to it stay valid; the
            // source stays in the other model and is deleted with it.
            vorhanden->Kopiere(o);
            break;
        case IDNEIN:
            break;
        default:
            return;
        }
    }
    // Moved and overwritten objects carry links by name, so the whole model is resolved, ordered
    // and computed again.
    InitBestand();
}

// ---- Files ----

CTarveloObjekt::LeseFunktion CTarveloObjekt::SetzeLeser(ELeser art, LeseFunktion leser)
{
    // The former reader is returned, so a caller can put it back. Installing null removes the
    // reader, and Lese then throws.
    LeseFunktion vorher = Leser(art);
    Leser(art) = leser;
    return vorher;
}

void CTarveloObjekt::Lese(UxCSVInput& in, int art)
{
    // The system file is read here; the files of other programs by readers installed
    // with their formats.
    if (art == 1 || art == 2) {
        // Kind 1 uses the reader LeserZuzer, kind 2 LeserNasim; without an installed reader the
        // CFehler below ends the read.
        LeseFunktion f = Leser(art == 1 ? LeserZuzer : LeserNasim);
        if (!f)
            throw CFehler(0, 1, 6099);
        f(*this, in, fVersion);
        return;
    }
    if (art == 0 && iCallingProgramm_g == 6)
        LeseObjektWB(in, fVersion);
    else
        LeseObjekt(in, fVersion);
}

// ---- Messages, hosts, tables, report ----

void CTarveloObjekt::SendMessageA(unsigned message, unsigned wParam, double wert)
{
    // Stored even without a window, so the progress is kept in the model.
    fFortschritt = wert;
    if (!pNotifyWnd)
        return;
    // Cuts off the fraction and lifts negative values to 0: 33.9 is sent as 33.
    LPARAM lParam = wert > 0.0 ? static_cast<LPARAM>(wert) : 0;
    pNotifyWnd->SendMessage(message, wParam, lParam);
}

// Splits the hosts in two groups with IsTarvBasis: 1, 3, 5, 6 here and 2, 4, 7, 8 there. A number
// outside 1 to 8 is in neither, so one test is not the negation of the other.
int CTarveloObjekt::IsPelvarBasis()
{
    int h = iCallingProgramm_g;
    return (h == 1 || h == 3 || h == 5 || h == 6) ? 1 : 0;
}

int CTarveloObjekt::IsTarvBasis()
{
    int h = iCallingProgramm_g;
    return (h == 2 || h == 4 || h == 7 || h == 8) ? 1 : 0;
}

// The hosts of IsTarvBasis without host 2.
int CTarveloObjekt::IsTovra()
{
    int h = iCallingProgramm_g;
    return (h == 4 || h == 7 || h == 8) ? 1 : 0;
}

int CTarveloObjekt::IsTovraTemp()
{
    if (bTovraGuete || bTovraKlaer) {
        // A side effect of the question: bTemp is switched on here and not switched off when the
        // answer is 0.
        bTemp = 1;
        return 1;
    }
    return 0;
}

void CTarveloObjekt::RegistriereListenInfo(CListenInfo* info, const char* klassenName)
{
    if (!info)
        return;
    // A class registered twice has two entries here, but the map below keeps the newer one.
    ListInfoListe.push_back(info);
    if (klassenName)
        ListenInfoVonKlasse()[klassenName] = info;
}

CListenInfo* CTarveloObjekt::GetListenInfo(const char* klassenName)
{
    if (!klassenName)
        return nullptr;
    auto& m = ListenInfoVonKlasse();
    auto it = m.find(klassenName);
    return it == m.end() ? nullptr : it->second;
}

void CTarveloObjekt::InitTabellen()
{
    // The host decides the tables' layout: descriptions built for another host are
    // put aside (kept, not freed: lists made with them keep using them) and built anew.
    static int gebautFuer = -1;
    // -1 means nothing was built yet. With an unchanged host the old descriptions stay and the
    // calls below run again over them.
    if (gebautFuer != -1 && gebautFuer != iCallingProgramm_g)
        LoescheTabellen();
    gebautFuer = iCallingProgramm_g;
    CTextElement::InitTabellen();
    CFirmendaten::InitTabellen();
    CProjektdaten::InitTabellen();
    if (IsTarvBasis()) {
        CAllgemein::InitTabellen();
        CKalvecontrol::InitTabellen();
    } else if (!CAllgemein::pDBFeldListe) {
        // The dBase exchange carries the settings' table "SIMPARAM" in every host; the
        // design hosts show no table of them, so the layout file keeps its entries.
        CAllgemein::pDBFeldListe = new CDBFeldListe(2807, 92);
        // Entered by hand so that LoescheTabellen finds and keeps this field list too.
        ListDBListe.push_back(CAllgemein::pDBFeldListe);
        CAllgemein::ErzeugeDBFelder(CAllgemein::pDBFeldListe);
    }
    CObjekt::InitTabellen();
    CKoorObjekt::InitTabellen();
    RainInitTabellen();
    QualityInitTabellen();
    InitTabellenAbflussbildung();
    ResultsInitTabellen();
    // Flow element base and simple nodes.
    CAbfluss::InitTabellen();
    CAbfDok::InitTabellen();
    CTrockenwetter::InitTabellen();
    CExternerZufluss::InitTabellen();
    CNirvana::InitTabellen();
    CEinzelspeicher::InitTabellen();
    CEntnahme::InitTabellen();
    CBecken::InitTabellen();
    CMRFlaeche::InitTabellen();
    InfiltrationInitTabellen();
    RetentionInitTabellen();
    TransportInitTabellen();
    SpeicherInitTabellen();
    // Overflow structures and stream reaches.
    CRegenueberlauf::InitTabellen();
    CVerzweigung::InitTabellen();
    CFliessgewaesser::InitTabellen();
    TreatmentInitTabellen();
    if (iCallingProgramm_g != 6)
        return;
    // Every class keeps its description, but the registry, and with it the layout file
    // "tab.ini", holds the main program's tables alone, in their order: a layout file of
    // the main program is read record by record.
    std::vector<CListenInfo*> register6;
    // Fetched by class name, so the order is that of kTabellenKlassenHost6 and not that of
    // registration; a class without description is passed over.
    for (const char* klasse : kTabellenKlassenHost6)
        if (CListenInfo* info = GetListenInfo(klasse))
            register6.push_back(info);
    // What is not shown is remembered once in NichtImRegister. The second search prevents double
    // entries when InitTabellen runs again for host 6.
    for (CListenInfo* info : ListInfoListe)
        if (std::find(register6.begin(), register6.end(), info) == register6.end() &&
            std::find(NichtImRegister().begin(), NichtImRegister().end(), info) == NichtImRegister().end())
            NichtImRegister().push_back(info);
    ListInfoListe = std::move(register6);
}

void CTarveloObjekt::LoescheTabellen()
{
    // Lists and objects of a model still open may point at a description, so the
    // descriptions are kept until the program ends rather than freed here.
    static std::vector<std::unique_ptr<CListenInfo>> alteInfos;
    static std::vector<std::unique_ptr<CDBFeldListe>> alteFelder;
    // Sets, because one description can be in the registry, in the map and in NichtImRegister at
    // once, and two unique_ptr for one object would delete it twice at the program's end.
    std::set<CListenInfo*> infos(ListInfoListe.begin(), ListInfoListe.end());
    std::set<CDBFeldListe*> felder(ListDBListe.begin(), ListDBListe.end());
    for (auto& [name, info] : ListenInfoVonKlasse())
        infos.insert(info);
    infos.insert(NichtImRegister().begin(), NichtImRegister().end());
    NichtImRegister().clear();
    for (CListenInfo* i : infos)
        if (i)
            alteInfos.emplace_back(i);
    for (CDBFeldListe* f : felder)
        if (f)
            alteFelder.emplace_back(f);
    CObjekt::VergissTabellen();
    // Emptied after the handover, so that GetListenInfo returns null until InitTabellen has built
    // the new descriptions.
    ListInfoListe.clear();
    ListDBListe.clear();
    ListenInfoVonKlasse().clear();
}

void CTarveloObjekt::SetzeBerichtZellen()
{
    cKopfZelle = SZellAttribute();
    cKopfZelle.nSchatten = 1;
    cKopfZelle.nTyp = 1;
    cKopfZelle.nAusrichtung = 1;
    cWertZelle = SZellAttribute();
    cWertZelle.nAusrichtung = 2;
    // Copied after the alignment was set, so cWertZelleKursiv has it too and differs in nTyp
    // alone.
    cWertZelleKursiv = cWertZelle;
    cWertZelleKursiv.nTyp = 2;
}
