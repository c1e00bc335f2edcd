// The model's exchange with dBase tables and Access databases.
#include "model/container/TarveloObjekt.h"

#include "model/container/LeseZustand.h"
#include "model/container/TarveloLeserIntern.h"
#include "model/catchment/Boden.h"
#include "model/catchment/Grundwasser.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/objects/DBAbgleich.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/Kodes.h"
#include "model/objects/LeseAbgleich.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// A one-row record takes part in the exchange only with the fields of its table; a record
// without any would give a table without columns, which neither format can hold.
bool HatTabellenFelder(CObjekt* o)
{
    CDBFeldListe* felder = o ? o->GetDBFeldListe() : nullptr;
    return felder && felder->GetCount() > 0;
}

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

// Joins a folder and a table name into the path of its ".dbf" file.
UxString DBaseDatei(const UxString& verzeichnis, const UxString& tabelle)
{
    std::string d = verzeichnis.str();
    for (char& c : d)
        if (c == '\\')
            c = '/';
    if (!d.empty() && d.back() != '/')
        d += '/';
    return UxString((d + tabelle.str() + ".dbf").c_str());
}

bool IstHost6()
{
    return iCallingProgramm_g == 6;
}

bool MitStoffen()
{
    return iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8;
}

constexpr UINT kFirma = 2824;
constexpr UINT kProjekt = 2856;
constexpr UINT kSimparam = 2807;
constexpr UINT kRegensp = 2859;
constexpr UINT kWbilanz = 2886;
constexpr UINT kStoffpar = 2871;
constexpr UINT kKennlin = 2839;
constexpr UINT kKoorObjekt = 2889;
constexpr UINT kGesFBilanz = 2902;

// One table of an exchange: a list of the model, a single record of a class, or one of the
// tables the container fills itself (the curves, the design rain and its statistics).
enum class Art { Liste, Einzel, Kennlinien, Regenspende, RegenspendeDaten, Bilanzelemente };
struct Tabelle {
    Art art;
    UINT keyword;
    CObjektListe* CTarveloObjekt::*liste;
    const char* klasse;
    bool nurStoffe; // only the hosts with pollutants (4, 7, 8) exchange it
};
using T = CTarveloObjekt;
constexpr Tabelle L(UINT id, CObjektListe* T::*l, bool stoffe = false)
{
    return {Art::Liste, id, l, nullptr, stoffe};
}
constexpr Tabelle E(UINT id, const char* klasse, bool stoffe = false)
{
    return {Art::Einzel, id, nullptr, klasse, stoffe};
}
constexpr Tabelle kKurven{Art::Kennlinien, kKennlin, nullptr, nullptr, false};
constexpr Tabelle kRegen{Art::Regenspende, kRegensp, nullptr, nullptr, false};
constexpr Tabelle kRegenDaten{Art::RegenspendeDaten, 0, nullptr, nullptr, false};

// The tables of the dBase export in its order; the import reads them in the same order.
const Tabelle kDBase[] = {
    kKurven,
    E(kSimparam, "CAllgemein"), E(kFirma, "CFirmendaten"), E(kProjekt, "CProjektdaten"),
    L(2812, &T::BodenKlasseListe), L(kKoorObjekt, &T::KoorObjektListe), L(2838, &T::JahresgangListe),
    L(2888, &T::WochengangListe), L(2875, &T::TagesgangListe), L(2833, &T::GanglinieListe),
    E(kStoffpar, "CStoffG", true), L(2872, &T::StoffRWListe, true), L(2873, &T::StoffTWListe, true),
    L(2898, &T::StoffGWListe, true), L(2870, &T::StoffAbsetzListe, true),
    L(2858, &T::RegenMDListe), L(2883, &T::VerdunstungListe), L(2814, &T::ZeitreihenListe),
    L(2805, &T::AbflBildParamUndurchListe), L(2801, &T::AbflBildParamDurchListe), L(2834, &T::GebietListe),
    L(2825, &T::FlaecheListe),
    L(2819, &T::AbflBildParamDezentralListe, true), L(2877, &T::TrockenwetterListe, true), L(2892, &T::DurchlaufbeckenListe, true),
    L(2862, &T::RKBListe, true), L(2893, &T::BodenListe, true), L(2842, &T::Landnutzungliste, true),
    L(1164, &T::TemperaturListe, true), L(2891, &T::FangbeckenListe, true), L(2864, &T::RegenueberlaufListe, true),
    L(2884, &T::VerzweigungListe, true), L(2867, &T::SKOEListe, true), L(2868, &T::SKUEListe, true),
    L(2840, &T::KlaeranlageListe, true), L(2879, &T::BodenfilterbeckenListe, true),
    L(2835, &T::GruendachListe), L(2831, &T::FlaechenVersickerungListe), L(2874, &T::SchachtVersickerungListe),
    L(2815, &T::BrauchwasserSpeicherListe), L(2851, &T::MuldeListe), L(2861, &T::RigoleListe),
    L(2852, &T::MuldenRigolenElementListe), L(2837, &T::SorvanListe), L(2880, &T::RohrleitungListe),
    L(2860, &T::RHBListe), L(2887, &T::WellendateiListe), L(2800, &T::AbfDokListe),
    L(2896, &T::ExtZuflussListe), L(2830, &T::FliessgewaesserListe), L(2836, &T::Grundwasserliste),
    L(2854, &T::Nirvanaliste),
};

// The dBase import's order: the areas before the catchments, the cisterns before the other
// facilities; the places are read after all of them.
const Tabelle kDBaseLesen[] = {
    kKurven,
    E(kSimparam, "CAllgemein"), E(kFirma, "CFirmendaten"), E(kProjekt, "CProjektdaten"),
    L(2812, &T::BodenKlasseListe), L(2838, &T::JahresgangListe), L(2888, &T::WochengangListe),
    L(2875, &T::TagesgangListe), L(2833, &T::GanglinieListe),
    E(kStoffpar, "CStoffG", true), L(2872, &T::StoffRWListe, true), L(2873, &T::StoffTWListe, true),
    L(2898, &T::StoffGWListe, true), L(2870, &T::StoffAbsetzListe, true),
    L(2858, &T::RegenMDListe), L(2883, &T::VerdunstungListe), L(2814, &T::ZeitreihenListe),
    L(2805, &T::AbflBildParamUndurchListe), L(2801, &T::AbflBildParamDurchListe), L(2825, &T::FlaecheListe),
    L(2834, &T::GebietListe),
    L(2819, &T::AbflBildParamDezentralListe, true), L(2877, &T::TrockenwetterListe, true), L(2892, &T::DurchlaufbeckenListe, true),
    L(2862, &T::RKBListe, true), L(2893, &T::BodenListe, true), L(2842, &T::Landnutzungliste, true),
    L(1164, &T::TemperaturListe, true), L(2891, &T::FangbeckenListe, true), L(2864, &T::RegenueberlaufListe, true),
    L(2884, &T::VerzweigungListe, true), L(2867, &T::SKOEListe, true), L(2868, &T::SKUEListe, true),
    L(2840, &T::KlaeranlageListe, true), L(2879, &T::BodenfilterbeckenListe, true),
    L(2815, &T::BrauchwasserSpeicherListe), L(2831, &T::FlaechenVersickerungListe), L(2874, &T::SchachtVersickerungListe),
    L(2835, &T::GruendachListe), L(2851, &T::MuldeListe), L(2861, &T::RigoleListe),
    L(2852, &T::MuldenRigolenElementListe), L(2837, &T::SorvanListe), L(2880, &T::RohrleitungListe),
    L(2860, &T::RHBListe), L(2887, &T::WellendateiListe), L(2800, &T::AbfDokListe),
    L(2896, &T::ExtZuflussListe), L(2830, &T::FliessgewaesserListe), L(2836, &T::Grundwasserliste),
    L(2854, &T::Nirvanaliste), L(kKoorObjekt, &T::KoorObjektListe),
};

// The Access export of the hosts other than 6.
const Tabelle kDAOSchreiben[] = {
    kKurven,
    E(kSimparam, "CAllgemein"), E(kFirma, "CFirmendaten"), E(kProjekt, "CProjektdaten"),
    L(2812, &T::BodenKlasseListe), L(kKoorObjekt, &T::KoorObjektListe), L(2838, &T::JahresgangListe),
    L(2888, &T::WochengangListe), L(2875, &T::TagesgangListe), L(2833, &T::GanglinieListe),
    E(kStoffpar, "CStoffG", true), L(2872, &T::StoffRWListe, true), L(2873, &T::StoffTWListe, true),
    L(2898, &T::StoffGWListe, true), L(2870, &T::StoffAbsetzListe, true),
    L(2858, &T::RegenMDListe), L(2814, &T::ZeitreihenListe), kRegen, kRegenDaten,
    L(2883, &T::VerdunstungListe), L(2830, &T::FliessgewaesserListe), L(2805, &T::AbflBildParamUndurchListe),
    L(2801, &T::AbflBildParamDurchListe), L(2825, &T::FlaecheListe),
    L(2819, &T::AbflBildParamDezentralListe, true), L(2877, &T::TrockenwetterListe, true), L(2892, &T::DurchlaufbeckenListe, true),
    L(2893, &T::BodenListe, true), L(2842, &T::Landnutzungliste, true), L(1164, &T::TemperaturListe, true), L(2891, &T::FangbeckenListe, true),
    L(2864, &T::RegenueberlaufListe, true), L(2884, &T::VerzweigungListe, true), L(2867, &T::SKOEListe, true),
    L(2868, &T::SKUEListe, true),
    L(2834, &T::GebietListe), L(2815, &T::BrauchwasserSpeicherListe), L(2831, &T::FlaechenVersickerungListe),
    L(2874, &T::SchachtVersickerungListe), L(2835, &T::GruendachListe), L(2851, &T::MuldeListe),
    L(2861, &T::RigoleListe), L(2852, &T::MuldenRigolenElementListe), L(2837, &T::SorvanListe),
    L(2880, &T::RohrleitungListe), L(2860, &T::RHBListe),
    L(2862, &T::RKBListe, true), L(2840, &T::KlaeranlageListe, true), E(kGesFBilanz, "CFrachtBilanz", true),
    L(2879, &T::BodenfilterbeckenListe, true),
    L(2800, &T::AbfDokListe), L(2896, &T::ExtZuflussListe), L(2887, &T::WellendateiListe),
    E(kWbilanz, "CWasserBilanz"), L(2836, &T::Grundwasserliste), L(2854, &T::Nirvanaliste),
};

// The Access import; the places come last, so that they reach objects already read.
const Tabelle kDAOLesen[] = {
    kKurven,
    E(kSimparam, "CAllgemein"), E(kFirma, "CFirmendaten"), E(kProjekt, "CProjektdaten"),
    L(2812, &T::BodenKlasseListe), L(2838, &T::JahresgangListe), L(2888, &T::WochengangListe),
    L(2875, &T::TagesgangListe), L(2833, &T::GanglinieListe),
    E(kStoffpar, "CStoffG", true), L(2872, &T::StoffRWListe, true), L(2873, &T::StoffTWListe, true),
    L(2898, &T::StoffGWListe, true), L(2870, &T::StoffAbsetzListe, true),
    L(2858, &T::RegenMDListe), L(2883, &T::VerdunstungListe), L(2814, &T::ZeitreihenListe),
    L(2805, &T::AbflBildParamUndurchListe), L(2801, &T::AbflBildParamDurchListe), L(2825, &T::FlaecheListe),
    L(2834, &T::GebietListe),
    L(2819, &T::AbflBildParamDezentralListe, true), L(2893, &T::BodenListe, true),
    L(2842, &T::Landnutzungliste, true), L(1164, &T::TemperaturListe, true), L(2891, &T::FangbeckenListe, true), L(2877, &T::TrockenwetterListe, true), L(2892, &T::DurchlaufbeckenListe, true),
    L(2862, &T::RKBListe, true), L(2864, &T::RegenueberlaufListe, true), L(2884, &T::VerzweigungListe, true),
    L(2867, &T::SKOEListe, true), L(2868, &T::SKUEListe, true), L(2840, &T::KlaeranlageListe, true),
    L(2879, &T::BodenfilterbeckenListe, true),
    L(2815, &T::BrauchwasserSpeicherListe), L(2831, &T::FlaechenVersickerungListe),
    L(2874, &T::SchachtVersickerungListe), L(2835, &T::GruendachListe), L(2851, &T::MuldeListe),
    L(2861, &T::RigoleListe), L(2852, &T::MuldenRigolenElementListe), L(2837, &T::SorvanListe),
    L(2880, &T::RohrleitungListe), L(2860, &T::RHBListe), L(2800, &T::AbfDokListe), L(2896, &T::ExtZuflussListe),
    L(2887, &T::WellendateiListe), L(2830, &T::FliessgewaesserListe), L(2836, &T::Grundwasserliste),
    L(kKoorObjekt, &T::KoorObjektListe),
};

// The import of host 6: what its export writes besides the balance tables it computes, the
// flow elements' rows last.
const Tabelle kDAO6[] = {
    E(kFirma, "CFirmendaten"), E(kProjekt, "CProjektdaten"), E(kRegensp, "CBemessungsregen"),
    L(2805, &T::AbflBildParamUndurchListe), L(2801, &T::AbflBildParamDurchListe),
    {Art::Bilanzelemente, 2802, nullptr, nullptr, false},
};

// The table files the clean-up removes, in its order: those of host 6 and, marked, those
// only the pollutant hosts write.
struct DBFDatei {
    const char* name;
    bool nurStoffe;
};
const DBFDatei kDBFDateien[] = {
    {"KENNLIN", false},    {"SIMPARAM", false},   {"FIRMA", false},      {"PROJEKT", false},
    {"BODENART", false},   {"ABPDEZRW", true},    {"LANDNUTZ", true},    {"STOFFPAR", true},
    {"STOFFRW", true},     {"STOFFTW", true},     {"STOFFGW", true},     {"ABSETZ", true},
    {"WOCHEGNG", false},   {"TAGGNG", false},     {"GANGLIN", false},    {"JAHRGNG", false},
    {"REGENSCH", false},   {"VERDUNST", false},   {"ZEITREIHE", false},  {"ABPUND", false},
    {"ABPDURCH", false},   {"GEBIET", false},     {"FLAECHE", false},    {"TROCKENW", true},
    {"DURCHLAUFBECKEN", true}, {"BODEN", true},   {"TEMPERATUR", true},  {"FANGBECKEN", true},
    {"RUE", true},         {"VERZW", true},       {"SKOE", true},        {"SKUE", true},
    {"GRUENDACH", false},  {"FLV", false},        {"SCHACHTVS", false},  {"ZISTERNE", false},
    {"MULDE", false},      {"RIGOLE", false},     {"ROZOVAVE", false},   {"SORVAN", false},
    {"LEITUNG", false},    {"RHB", false},        {"RBF", false},        {"ABFDOK", false},
    {"EXTZUFLUSS", false}, {"ABFLUSS", false},    {"FBILANZ2", false},   {"RWFLAECHE", false},
    {"SICKERBK", false},   {"Amortisation", false}, {"BECKEN", false},   {"FBILANZ", false},
    {"DROUEBL", false},    {"RKB", false},        {"ABP", false},        {"AUSGABE", false},
    {"MWFLAECHE", false},  {"MWERGEBNISSE", false}, {"GesFBILANZ", false}, {"BODENSP", false},
    {"FLIESS", false},     {"WELLE", false},      {"KLAERANL", false},   {"GRUWA", false},
    {"AUSLASS", false},    {"KOOROBJEKT", false}, {"JGFAKTOR", false},
};

// A file the user has locked against writing stays, as it would on the original system:
// false after the message that names it.
bool Gesperrt(const UxString& datei, const std::filesystem::path& p)
{
    std::error_code ec;
    if ((std::filesystem::status(p, ec).permissions() & std::filesystem::perms::owner_write) !=
        std::filesystem::perms::none)
        return false;
    UxString t = UxString("Zugriff von ") + datei + UxString(" verweigert!");
    AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Removes one file; false (after the message) when it exists and stays.
bool EntferneDatei(const UxString& datei)
{
    std::error_code ec;
    std::filesystem::path p(platform::NativePath(datei.str()));
    if (!std::filesystem::exists(p, ec))
        return true;
    if (Gesperrt(datei, p))
        return false;
    if (std::filesystem::remove(p, ec) && !ec)
        return true;
    UxString t = UxString("Zugriff von ") + datei + UxString(" verweigert!");
    AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool HatTabelle(CDaoDatabase* db, const CString& name)
{
    for (int i = 0; i < db->GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        db->GetTableDefInfo(i, info);
        if (info.m_strName.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

void LoescheZeilen(CDaoRecordset& rs)
{
    while (rs.GetRecordCount() > 0) {
        rs.MoveFirst();
        rs.Delete();
        rs.MoveNext();
    }
}

// The column of each yearly pattern: the position of its name among the names the list
// reader saw, so that a pattern the tables lack shifts no other.
int SpalteVon(const std::vector<UxString>& namen, const UxString& name)
{
    for (size_t i = 0; i < namen.size(); ++i)
        if (namen[i] == name)
            return static_cast<int>(i) + 1;
    return 0;
}

// The decimals of the yearly-pattern factors in their dBase table.
constexpr int kJGNachkomma = 10;

// A yearly pattern takes its daily factors from a table; one read over the model's pattern
// keeps the model's where the table holds them as the model has them (`nachkomma` below 0:
// the table keeps the number whole).
void NimmFaktoren(const CTarveloObjekt& model, CJahresgang& j, std::vector<double> faktoren, int nachkomma)
{
    CLeseAbgleich* abgleich = CLeseAbgleich::Von(&model);
    if (auto* vorlage = dynamic_cast<CJahresgang*>(abgleich ? abgleich->VorlageVon(&j) : nullptr)) {
        bool gleich = true;
        for (size_t t = 0; t < faktoren.size(); ++t) {
            const double eigen = vorlage->getJahresgang(static_cast<int>(t));
            if (nachkomma < 0 ? faktoren[t] == eigen : GleichImFeld(faktoren[t], eigen, nachkomma))
                faktoren[t] = eigen;
            else
                gleich = false;
        }
        if (!gleich)
            abgleich->Geaendert(&j);
    }
    for (size_t t = 0; t < faktoren.size(); ++t)
        j.setJahresgang(static_cast<int>(t), faktoren[t]);
}

// The model settings the table "SIMPARAM" carries, from the model the tables were read into.
void UebernimmSimparam(const CTarveloObjekt& von, CTarveloObjekt& nach)
{
    nach.iZeitschrittMin = von.iZeitschrittMin;
    nach.iWBZeitraum = von.iWBZeitraum;
    nach.iAnzGebRS = von.iAnzGebRS;
    nach.iAnzGebVS = von.iAnzGebVS;
    nach.fGebIVD = von.fGebIVD;
    nach.DrawFL = von.DrawFL;
    nach.DrawTW = von.DrawTW;
    nach.DrawBZ = von.DrawBZ;
    nach.DrawRW = von.DrawRW;
    nach.DrawZiel = von.DrawZiel;
    nach.DrawUeb = von.DrawUeb;
    nach.DrawSik = von.DrawSik;
    nach.DrawNatur = von.DrawNatur;
    nach.DrawGeb = von.DrawGeb;
    nach.sSewsysNA = von.sSewsysNA;
    nach.iAnzLayer = von.iAnzLayer;
    nach.cLayer = von.cLayer;
    nach.fLeft = von.fLeft;
    nach.fRight = von.fRight;
    nach.fBottom = von.fBottom;
    nach.fTop = von.fTop;
}

bool Existiert(const UxString& datei)
{
    std::error_code ec;
    return std::filesystem::exists(platform::NativePath(datei.str()), ec);
}

// The table writers' overwrite question: true to write, false to skip; cancel raises.
bool Ueberschreiben(CTarveloObjekt& model, const UxString& datei)
{
    if (!Existiert(datei) || model.bAlleUeberschreiben)
        return true;
    UxString frage("dBase-Datei %1 existiert bereits!\nMöchten Sie die Datei überschreiben?");
    frage.Replace("%1", datei);
    switch (JaAlleFrage(frage)) {
    case IDJA: return true;
    case IDJAALLE: model.bAlleUeberschreiben = 1; return true;
    case IDNEIN: return false;
    default: throw CFehler();
    }
}

// Curves read from a table, kept apart until the read has succeeded.
struct Kurven {
    std::vector<std::unique_ptr<CKennlinie>> liste;
    std::unordered_set<std::string> namen; // so that a model of many curves is read in linear time
};

// A curve from the filled field list; a name read before is not taken twice.
void NimmKurve(CDBFeldListe* liste, Kurven& kurven)
{
    auto k = std::make_unique<CKennlinie>();
    k->LeseDBFelder(liste, 0);
    if (kurven.namen.insert(k->getName().str()).second)
        kurven.liste.push_back(std::move(k));
}

// The curve register as the table "KENNLIN", one row per curve.
void SchreibeKurvenDBase(CTarveloObjekt& model, const UxString& dir)
{
    CDBFeldListe* liste = CKennlinie::pDBFeldListe;
    if (!liste || liste->GetCount() == 0 || !model.KennlinieListe)
        return;
    UxString datei = DBaseDatei(dir, Text(kKennlin));
    if (!Ueberschreiben(model, datei))
        return;
    try {
        DBDatei t{CString(datei)};
        CObjekt::ErzeugeDBaseFelder(&t, liste, UxString());
        t.Create();
        for (CKennlinie* k : *model.KennlinieListe) {
            liste->ResetWerte();
            k->SchreibeDBFelder(liste, 0);
            t.DBBlank();
            CObjekt::SchreibeDBaseDatei(&t, liste);
            t.DBAppend();
        }
        t.Close();
    } catch (CDBFehler& e) {
        e.Behandlung();
        // Shown; the export must not report completion.
        throw CFehler(0, 12);
    }
}

// False (after the message) when the table is missing or cannot be read.
bool LeseKurvenDBase(const UxString& dir, Kurven& kurven)
{
    CDBFeldListe* liste = CKennlinie::pDBFeldListe;
    if (!liste)
        return true;
    UxString datei = DBaseDatei(dir, Text(kKennlin));
    if (!Existiert(datei)) {
        UxString t("Datei %1 konnte nicht gefunden werden!");
        t.Replace("%1", datei);
        AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    try {
        DBDatei t{CString(datei)};
        t.Open(CString(datei), 0);
        unsigned long n = t.AnzahlSaetze();
        for (unsigned long r = 1; r <= n; ++r) {
            t.DBRead(r);
            liste->ResetWerte();
            CObjekt::LeseDBaseDatei(&t, liste);
            NimmKurve(liste, kurven);
        }
        t.Close();
    } catch (CDBFehler& e) {
        e.Behandlung();
        return false;
    }
    return true;
}

void SchreibeKurvenDAO(CTarveloObjekt& model, CDaoDatabase* db)
{
    CDBFeldListe* liste = CKennlinie::pDBFeldListe;
    if (!liste || liste->GetCount() == 0 || !model.KennlinieListe)
        return;
    const CString name(Text(kKennlin));
    CDaoTableDef td(db);
    if (!HatTabelle(db, name)) {
        td.Create(name, 65536);
        CObjekt::ErzeugeDAOFelder2(&td, liste, 1, liste->GetCount());
        td.Close();
    } else if (DBExportErstesMal(UxString(CString("mdb:") + name))) {
        td.Open(name);
        CDaoRecordset rs(db);
        rs.Open(&td, dbOpenDynaset);
        LoescheZeilen(rs);
        rs.Close();
        td.Close();
    }
    td.Open(name);
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset, dbAppendOnly);
    for (CKennlinie* k : *model.KennlinieListe) {
        liste->ResetWerte();
        k->SchreibeDBFelder(liste, 0);
        CObjekt::SchreibeDAORecord2(&rs, liste, 1, liste->GetCount());
    }
    rs.Close();
    td.Close();
}

void LeseKurvenDAO(CDaoDatabase* db, Kurven& kurven)
{
    CDBFeldListe* liste = CKennlinie::pDBFeldListe;
    const CString name(Text(kKennlin));
    if (!liste || !HatTabelle(db, name))
        return;
    CDaoTableDef td(db);
    td.Open(name);
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenTable);
    if (rs.GetRecordCount() > 0)
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            liste->ResetWerte();
            CObjekt::LeseDAORecord(&rs, liste);
            NimmKurve(liste, kurven);
        }
    rs.Close();
    td.Close();
}

// Whether two curves hold the same points, as the curve table holds them.
bool GleicheKurve(CKennlinie& gelesen, CKennlinie& eigene)
{
    CDBFeldListe* liste = CKennlinie::pDBFeldListe;
    if (!liste)
        return false;
    std::unique_ptr<CDBFeldListe> a = LeereKopie(*liste), b = LeereKopie(*liste);
    gelesen.SchreibeDBFelder(a.get(), 0);
    eigene.SchreibeDBFelder(b.get(), 0);
    for (int p = 1; p <= a->GetCount(); ++p)
        if (!GleichImFeld(*a->GetFeld(p), *b->GetFeld(p)))
            return false;
    return true;
}

// A curve read that an element the model held before holds as the table holds it stays the
// element's own: it leaves the curves read. One that differs is the element's change.
void KurvenAbgleichen(CTarveloObjekt& model, Kurven& kurven, lesen::Einlesebilanz& bilanz)
{
    if (!model.KennlinieListe)
        return;
    std::unordered_map<std::string, std::pair<CObjekt*, CKennlinie*>> eigene;
    for (CObjektListe* l : {model.AbflussListe, model.BodenListe}) {
        if (!l)
            continue;
        for (CObjekt* o : *l) {
            if (bilanz.neu.count(o))
                continue;
            model.KennlinieListe->RemoveAll();
            if (auto* a = dynamic_cast<CAbfluss*>(o))
                a->EintragenKennlinie();
            else if (auto* b = dynamic_cast<CBoden*>(o))
                b->EintragenKennlinie();
            for (CKennlinie* k : *model.KennlinieListe)
                eigene.try_emplace(k->getName().str(), o, k);
        }
    }
    model.KennlinieListe->RemoveAll();
    std::erase_if(kurven.liste, [&](const std::unique_ptr<CKennlinie>& k) {
        auto it = eigene.find(k->getName().str());
        if (it == eigene.end())
            return false;
        if (GleicheKurve(*k, *it->second.second))
            return true;
        bilanz.geaendert.insert(it->second.first);
        return false;
    });
}

// Enters the curves read into the register, where the elements take theirs by name (and
// delete them); the curves no element took are deleted, and the register is left empty.
void KurvenZuordnen(CTarveloObjekt& model, Kurven& kurven)
{
    std::vector<CKennlinie*> eigene;
    if (model.KennlinieListe) {
        model.KennlinieListe->RemoveAll();
        for (auto& k : kurven.liste) {
            CKennlinie* p = k.release();
            p->EinfuegeInListe(&model);
            p->Init2();
            eigene.push_back(p);
        }
    }
    kurven.liste.clear();
    kurven.namen.clear();
    model.KennlinienZuordnen();
    for (CKennlinie* p : eigene)
        if (model.KennlinieListe->remove(p))
            delete p;
    if (model.KennlinieListe)
        model.KennlinieListe->RemoveAll();
}

bool Gilt(const Tabelle& t)
{
    return !t.nurStoffe || MitStoffen();
}

// The lists of `m` in the order a writer of `tabellen` writes them, each with its keyword.
template <size_t N>
std::vector<std::pair<CObjektListe*, UINT>> Schreibfolge(CTarveloObjekt& m, const Tabelle (&tabellen)[N])
{
    std::vector<std::pair<CObjektListe*, UINT>> folge;
    for (const Tabelle& t : tabellen)
        if (t.art == Art::Liste && Gilt(t))
            folge.emplace_back(m.*t.liste, t.keyword);
    return folge;
}

// The class the list reader of a table makes of an object's row.
const CRuntimeClass* GelesenAls(const Tabelle& t, const CObjektListe& liste, const CObjekt* o)
{
    const UxString wort = Text(t.keyword);
    if (wort == "DURCHLAUFBECKEN")
        return CRuntimeClass::FromName(o->getTypName() == "DBH" ? "CDBH" : "CDBN");
    if (wort == "FANGBECKEN")
        return CRuntimeClass::FromName(o->getTypName() == "FBH" ? "CFBH" : "CFBN");
    return liste.GetRuntimeClass();
}

// Refuses by name, before anything is written, the first element (the model's own outlet and
// groundwater aside, which go with every model) that `getragen` says would not come back.
template <class F>
void PruefeElemente(CTarveloObjekt& model, F getragen)
{
    for (CObjektListe* elemente : {model.AbflussListe, model.EntnahmeListe}) {
        if (!elemente)
            continue;
        for (CObjekt* o : *elemente) {
            if (o == static_cast<CObjekt*>(model.pNirvana) || o == static_cast<CObjekt*>(model.pGrundwasser) ||
                getragen(*elemente, o))
                continue;
            UxString text = Text(5190);
            text.Replace("%1", o->getName());
            text.Replace("%2", UxString(o->GetRuntimeClass()->m_lpszClassName));
            throw CFehler(0, FEHLER_SCHREIBEN, text);
        }
    }
}

// Every element must come back from the tables as the kind it is: one that no table the
// reader reads holds as its own class would be lost without a word.
template <size_t N, size_t M>
void PruefeArten(CTarveloObjekt& model, const Tabelle (&schreiben)[N], const Tabelle (&lesen)[M])
{
    auto gelesen = [&](UINT keyword) {
        return std::any_of(std::begin(lesen), std::end(lesen),
                           [&](const Tabelle& t) { return t.art == Art::Liste && t.keyword == keyword; });
    };
    PruefeElemente(model, [&](CObjektListe&, CObjekt* o) {
        return std::any_of(std::begin(schreiben), std::end(schreiben), [&](const Tabelle& t) {
            CObjektListe* l = t.art == Art::Liste && Gilt(t) ? model.*t.liste : nullptr;
            return l && gelesen(t.keyword) && l->Contains(o) && GelesenAls(t, *l, o) == o->GetRuntimeClass();
        });
    });
}

// The host-6 database holds each flow element as its water-balance row, which the import
// makes an element of as the water-balance layout does: an element whose keyword reads back
// as another kind, or no kind, would be lost.
void PruefeArten6(CTarveloObjekt& model)
{
    PruefeElemente(model, [&](CObjektListe& elemente, CObjekt* o) {
        return &elemente == model.AbflussListe && lesen::WBLesbarAls(o->getTypName(), o);
    });
}

bool HatSpalte(CDaoTableDef& td, const char* name)
{
    for (short i = 0; i < td.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        td.GetFieldInfo(i, info);
        if (info.m_strName.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

// The flow elements of a host-6 database from their water-balance rows; a row whose type
// no element is made of is a read error naming it.
void LeseBilanzelemente(CTarveloObjekt& model, CDaoDatabase* db)
{
    const CString tabelle(Text(2802));
    if (!HatTabelle(db, tabelle))
        return;
    CDaoTableDef td(db);
    td.Open(tabelle);
    // Tables of older writers lack the appended columns.
    const bool mitTyp = HatSpalte(td, "TypNr"), mitFlaeche = HatSpalte(td, "FlaecheWB");
    std::vector<CAbfluss::Nebenziel> nebenziele;
    for (CAbfluss::Nebenziel art : CAbfluss::kNebenziele)
        if (HatSpalte(td, CAbfluss::NebenzielFeld(art)))
            nebenziele.push_back(art);
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenTable);
    // A row of an element the model read for holds: each value the row holds as the model has
    // it stays the model's own, and the element is read over a copy of the model's.
    CLeseAbgleich* abgleich = CLeseAbgleich::Von(&model);
    CDBFeldListe* zeilenFelder = model.AbflussListe ? model.AbflussListe->GetExportFeldListe(2802) : nullptr;
    std::unique_ptr<CDBFeldListe> eigene;
    bool anders = false;
    auto eigenes = [&](const char* feld) -> const CDBFeldInfo* {
        if (eigene)
            for (const auto& f : *eigene)
                if (f->sName == feld)
                    return f.get();
        return nullptr;
    };
    auto text = [&](const char* feld) {
        const COleVariant v = rs.GetFieldValue(feld);
        UxString t = v.IsNull() ? UxString() : UxString(v.ToString());
        if (const CDBFeldInfo* m = eigenes(feld)) {
            CDBFeldInfo g(m->sName, m->iTyp, m->iBreite, m->iNachkomma);
            g.sWert = t;
            g.bBelegt = true;
            if (GleichImFeld(g, *m))
                return m->sWert;
            anders = true;
        }
        return t;
    };
    auto zahl = [&](const char* feld) {
        COleVariant v = rs.GetFieldValue(feld);
        double d = 0.0;
        if (!v.IsNull()) {
            v.ChangeType(VT_R8);
            d = v.dblVal;
        }
        if (const CDBFeldInfo* m = eigenes(feld)) {
            const double modell = m->iTyp == DBFELD_INT ? static_cast<double>(m->iWert) : m->fWert;
            if (GleichImFeld(d, modell, m->iTyp == DBFELD_INT ? 0 : m->iNachkomma))
                return modell;
            anders = true;
        }
        return d;
    };
    long zeile = 0;
    if (rs.GetRecordCount() > 0)
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            ++zeile;
            const char* klasse = nullptr;
            int art = 0;
            eigene.reset();
            anders = false;
            const UxString typ = text("Typ");
            UxString name = text("Name");
            // A name of two rows, or of a record of another table, is two elements: the later
            // takes a second name.
            if (lesen::NameSchonGelesen(model, name))
                name = lesen::ZweitName(model, name);
            if (!lesen::WBKlasse(typ, klasse, art)) {
                // The row's own name beside the keyword no reader knows.
                UxString ort;
                ort.Format("%s (%s) in Zeile %ld: \x84%s\x93 (%s)", static_cast<const char*>(db->GetName()),
                           static_cast<const char*>(tabelle), zeile, static_cast<const char*>(text("Name")),
                           static_cast<const char*>(typ));
                throw CFehler(0, FEHLER_LESEN, ort);
            }
            const CRuntimeClass* k = CRuntimeClass::FromName(klasse);
            CObject* c = k->CreateObject();
            auto* o = dynamic_cast<CObjekt*>(c);
            if (!o) {
                delete c;
                continue;
            }
            o->EinfuegeInListe(&model);
            if (abgleich)
                abgleich->Gelesen(o);
            auto* vorlage = dynamic_cast<CAbfluss*>(abgleich ? abgleich->Vorlage(name, k) : nullptr);
            if (vorlage && zeilenFelder) {
                o->Kopiere(vorlage);
                eigene = LeereKopie(*zeilenFelder);
                vorlage->CAbfluss::SchreibeDBFelder(eigene.get(), 0);
                abgleich->Ueber(o, vorlage);
            }
            auto* a = dynamic_cast<CAbfluss*>(o);
            // Columns an older writer left out leave the element's own values.
            const int typNr = mitTyp ? static_cast<int>(zahl("TypNr")) : a && vorlage ? a->GetWBTypNummer() : -1;
            const double flaeche = mitFlaeche ? zahl("FlaecheWB") : a && vorlage ? a->GetWBFlaecheHa() : 0.0;
            lesen::WBWerteSetzen(o, art, name, text("ZielName"), text("Fl_Typ"), typNr, flaeche,
                                 zahl("ProzVerd"), zahl("ProzVers"), zahl("ProzQab"));
            if (a)
                for (CAbfluss::Nebenziel art : nebenziele)
                    if (a->HatNebenziel(art))
                        a->setNebenziel(art, text(CAbfluss::NebenzielFeld(art)));
            o->setKommentar(text("Kommentar"));
            if (vorlage && anders)
                abgleich->Geaendert(o);
            UxString ort;
            ort.Format("%s (%s) in Zeile %ld", static_cast<const char*>(db->GetName()),
                       static_cast<const char*>(tabelle), zeile);
            PruefeKodes(*o, FEHLER_LESEN, ort, 0, true);
        }
    rs.Close();
    td.Close();
}

// Sub-tables that several lists share get every column any of the lists writes, before the
// first of them is written: a list whose part of such a table has other fields than the
// first writer's still finds its columns.
template <size_t N>
void BereiteUntertabellenVor(CTarveloObjekt& model, CDaoDatabase* db, const Tabelle (&tabellen)[N])
{
    struct Spalte {
        CString name;
        short typ;
        long breite;
    };
    std::vector<std::pair<CString, std::vector<Spalte>>> unter;
    for (const Tabelle& t : tabellen) {
        if (t.art != Art::Liste || !Gilt(t) || !(model.*t.liste))
            continue;
        CDBFeldListe* felder = (model.*t.liste)->GetExportFeldListe(t.keyword);
        std::vector<Spalte>* spalten = nullptr;
        int anzahl = 0;
        int hoechstens = 0;
        for (int p = 1; felder && p <= felder->GetCount(); ++p) {
            CDBFeldInfo* f = felder->GetFeld(p);
            if (f->isUntertabelle()) {
                CString name(f->GetUntertabelle());
                auto it = std::find_if(unter.begin(), unter.end(), [&](const auto& u) { return u.first == name; });
                if (it == unter.end())
                    it = unter.insert(unter.end(), {name, {}});
                spalten = &it->second;
                anzahl = 0;
                // The balance tables take a fixed number of fields, as the list writer does.
                hoechstens = name == "FBILANZ" ? 146 : name == "FBILANZ2" ? 50 : 0;
                continue;
            }
            if (!spalten || (hoechstens > 0 && anzahl >= hoechstens))
                continue;
            ++anzahl;
            CString name(f->sName);
            if (std::any_of(spalten->begin(), spalten->end(), [&](const Spalte& s) { return s.name == name; }))
                continue;
            short typ = static_cast<short>(f->iTyp);
            if (typ == dbInteger && f->iBreite > 10)
                typ = dbLong;
            long breite = typ == dbText ? std::clamp(f->iBreite, 1, 255) : f->iBreite;
            spalten->push_back({name, typ, breite});
        }
    }
    for (const auto& [name, spalten] : unter) {
        if (spalten.empty())
            continue;
        CDaoTableDef td(db);
        if (!HatTabelle(db, name)) {
            td.Create(name, 65536);
            for (const Spalte& s : spalten)
                td.CreateField(s.name, s.typ, s.breite, 0);
            td.Append();
        } else {
            td.Open(name);
            for (const Spalte& s : spalten) {
                bool da = false;
                for (short i = 0; i < td.GetFieldCount() && !da; ++i) {
                    CDaoFieldInfo info;
                    td.GetFieldInfo(i, info);
                    da = info.m_strName.CompareNoCase(s.name) == 0;
                }
                if (!da)
                    td.CreateField(s.name, s.typ, s.breite, 0);
            }
        }
        td.Close();
    }
}


// The single record of a class in the model read into, made when the model has none; null
// for a class without table fields.
CObjekt* Einzelsatz(CTarveloObjekt& m, const char* klasse)
{
    if (CObjekt* o = m.GetEinzelsatz(klasse))
        return HatTabellenFelder(o) ? o : nullptr;
    const CRuntimeClass* k = CRuntimeClass::FromName(klasse);
    CObject* c = k ? k->CreateObject() : nullptr;
    auto* o = dynamic_cast<CObjekt*>(c);
    if (!HatTabellenFelder(o)) {
        delete c;
        return nullptr;
    }
    o->EinfuegeInListe(&m);
    o->Init2();
    return o;
}

// The model takes what was read into `neu`: the settings, the single records' values into
// its own records (so that it keeps one of each), the objects, the curves; then it is
// completed. An object of a name and kind the model holds was read over it: it changes the
// model's only where the file held another value. The count of what changed goes into `bilanz`.
template <size_t N>
void Uebernimm(CTarveloObjekt& model, CTarveloObjekt& neu, const Tabelle (&tabellen)[N], Kurven& kurven,
               const CLeseAbgleich& abgleich, lesen::Einlesebilanz& bilanz)
{
    // Read over the model's own records, but for the values that differ.
    auto gleich = [&abgleich](const CObjekt* o) { return abgleich.IstUeber(o) && !abgleich.IstGeaendert(o); };
    if (CObjekt* a = neu.GetEinzelsatz("CAllgemein"); a && !gleich(a))
        UebernimmSimparam(neu, model);
    if (MitStoffen() && neu.pStoffG && model.pStoffG)
        CStoffG::SetzeAnzahlStoffe(&model, neu.pStoffG->getAnzahlStoffe());
    std::vector<CObjekt*> einzelsaetze;
    for (const Tabelle& t : tabellen) {
        if (t.art != Art::Einzel || !Gilt(t))
            continue;
        CObjekt* quelle = neu.GetEinzelsatz(t.klasse);
        CObjekt* ziel = model.GetEinzelsatz(t.klasse);
        CDBFeldListe* felder = quelle ? quelle->GetDBFeldListe() : nullptr;
        if (!ziel || !felder)
            continue;
        einzelsaetze.push_back(quelle);
        if (gleich(quelle))
            continue;
        felder->ResetWerte();
        quelle->SchreibeDBFelder(felder, 0);
        ziel->LeseDBFelder(felder, 0);
        bilanz.geaendert.insert(ziel);
    }
    std::vector<CObjekt*> objekte(neu.Objektliste->begin(), neu.Objektliste->end());
    // The model's objects by name, looked up once for each object read. A dBase text keeps
    // no trailing blank: a name of the program's own with one ("Absetzverhalten ") is the
    // name read without it.
    std::unordered_map<std::string, CObjekt*> namen;
    for (CObjekt* o : *model.Objektliste)
        namen.try_emplace(CLeseAbgleich::Schluessel(o->getName()), o);
    for (CObjekt* o : objekte) {
        if (std::find(einzelsaetze.begin(), einzelsaetze.end(), o) != einzelsaetze.end())
            continue;
        auto gefunden = namen.find(CLeseAbgleich::Schluessel(o->getName()));
        CObjekt* vorhanden = gefunden == namen.end() ? nullptr : gefunden->second;
        if (vorhanden && vorhanden->isTypeOf() == o->isTypeOf()) {
            if (gleich(o))
                continue;
            vorhanden->Kopiere(o);
            // A part goes with its element, which is counted.
            if (!abgleich.IstUeber(o) || abgleich.IstGelesen(o))
                bilanz.geaendert.insert(vorhanden);
            continue;
        }
        // A name the model gives an element of another kind stays that element's: two of one
        // name would take each other's links and records.
        if (vorhanden) {
            if (abgleich.IstGelesen(o))
                bilanz.AndereArt(o, vorhanden);
            continue;
        }
        o->LoescheAusListe();
        neu.Objektliste->remove(o);
        o->EinfuegeInListe(&model);
        o->Init2();
        o->Init3();
        namen.try_emplace(CLeseAbgleich::Schluessel(o->getName()), o);
        // Counted when a record made it: the parts it made of itself go with it.
        if (abgleich.IstGelesen(o))
            bilanz.neu.insert(o);
    }
    const auto& doppelt = lesen::Doppelte(neu);
    bilanz.doppelt.insert(bilanz.doppelt.end(), doppelt.begin(), doppelt.end());
    lesen::VergissDoppelte(neu);
    KurvenAbgleichen(model, kurven, bilanz);
    KurvenZuordnen(model, kurven);
    model.InitBestand();
}

} // namespace

// ---- dBase ----

int lesen::SchreibeDBase(CTarveloObjekt& m, const UxString& dir)
{
    m.cDBaseVerzeichnis = dir;
    try {
        PruefeArten(m, kDBase, kDBaseLesen);
    } catch (CFehler& f) {
        f.Behandlung();
        return 0;
    }
    DBExportBeginnen();
    int ergebnis = 1;
    try {
        m.EintragenKennlinien();
        for (const Tabelle& t : kDBase) {
            if (!Gilt(t))
                continue;
            if (t.art == Art::Kennlinien) {
                SchreibeKurvenDBase(m, dir);
            } else if (t.art == Art::Einzel) {
                CObjekt* o = m.GetEinzelsatz(t.klasse);
                if (HatTabellenFelder(o))
                    o->SchreibeDBase(dir, t.keyword);
            } else if (CObjektListe* l = m.*t.liste) {
                l->SchreibeDBase(dir, t.keyword);
            }
        }
        if (m.JahresgangListe)
            m.SchreibeJG_DBF(dir);
    } catch (CFehler&) {
        // The writer that failed has shown its message.
        ergebnis = 0;
    } catch (CDBFehler& e) {
        e.Behandlung();
        ergebnis = 0;
    }
    m.bAlleUeberschreiben = 0;
    if (m.KennlinieListe)
        m.KennlinieListe->RemoveAll();
    return ergebnis;
}

namespace {

// The overwrite question for each table of the new set that has an old one in `dir`, in the
// order of the set; a table the user keeps leaves the new set. False when the user cancels.
bool FrageUeberschreiben(CTarveloObjekt& m, const UxString& dir, const std::filesystem::path& entwurf)
{
    namespace fs = std::filesystem;
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(entwurf, ec))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    auto rang = [](const std::string& name) {
        for (std::size_t i = 0; i < std::size(kDBFDateien); ++i)
            if (name == std::string(kDBFDateien[i].name) + ".dbf")
                return i;
        return std::size(kDBFDateien);
    };
    std::stable_sort(namen.begin(), namen.end(), [&](const std::string& a, const std::string& b) { return rang(a) < rang(b); });
    bool weiter = true;
    try {
        for (const std::string& name : namen)
            if (!Ueberschreiben(m, DBaseDatei(dir, UxString(fs::path(name).stem().string().c_str()))))
                fs::remove(entwurf / name, ec);
    } catch (CFehler&) {
        weiter = false;
    }
    m.bAlleUeberschreiben = 0;
    return weiter;
}

} // namespace

int CTarveloObjekt::SchreibeDBaseDateien(UxString dir)
{
    // A yes to all given before holds for the tables of the folder the user chose.
    const int alle = bAlleUeberschreiben;
    const bool geschrieben = lesen::SchreibeTabellenDaneben(
        dir, [](const UxString& was) { return Text(5020) + was; },
        [this, alle](const UxString& entwurf) {
            const int ergebnis = lesen::SchreibeDBase(*this, entwurf);
            bAlleUeberschreiben = alle;
            return ergebnis;
        },
        [&](const std::filesystem::path& entwurf, std::vector<std::string>&) { return FrageUeberschreiben(*this, dir, entwurf); });
    cDBaseVerzeichnis = dir;
    bAlleUeberschreiben = 0;
    if (!geschrieben)
        return 0;
    AfxMessageBox(Text(6004) + lesen::GekuerzteNamen(*this), MB_OK | MB_ICONINFORMATION);
    return 1;
}

int CTarveloObjekt::DBFName(UxString dir, UINT keywordId)
{
    return EntferneDatei(DBaseDatei(dir, Text(keywordId))) ? 1 : 0;
}

int CTarveloObjekt::DBFLoeschen(UxString dir)
{
    for (const DBFDatei& d : kDBFDateien) {
        if (d.nurStoffe && !MitStoffen())
            continue;
        if (!EntferneDatei(DBaseDatei(dir, UxString(d.name))))
            return 0;
    }
    return 1;
}

bool lesen::AlteTabellen(const UxString& dir, std::vector<std::string>& namen)
{
    for (const DBFDatei& d : kDBFDateien) {
        if (d.nurStoffe && !MitStoffen())
            continue;
        const UxString datei = DBaseDatei(dir, UxString(d.name));
        const std::filesystem::path p(platform::NativePath(datei.str()));
        std::error_code ec;
        if (!std::filesystem::exists(p, ec))
            continue;
        if (Gesperrt(datei, p))
            return false;
        namen.push_back(p.filename().string());
    }
    return true;
}

void CTarveloObjekt::SchreibeJG_DBF(UxString dir)
{
    UxString datei = DBaseDatei(dir, UxString("JGFAKTOR"));
    DBDatei t{CString(datei)};
    t.AddFeld("TagNr", 'N', 6, 0);
    std::vector<CJahresgang*> gaenge;
    for (CObjekt* o : *JahresgangListe)
        if (auto* j = dynamic_cast<CJahresgang*>(o))
            gaenge.push_back(j);
    for (size_t i = 0; i < gaenge.size(); ++i) {
        CString name;
        name.Format("JG_%d", static_cast<int>(i + 1));
        // Full precision: the factors come back as they went out.
        t.AddFeld(name, 'N', 20, kJGNachkomma);
    }
    t.Create();
    for (int d = 1; d <= 365; ++d) {
        t.DBBlank();
        t.Set(0, d);
        for (size_t i = 0; i < gaenge.size(); ++i)
            t.Set(static_cast<int>(i + 1), gaenge[i]->getJahresgang(d - 1));
        t.DBAppend();
    }
    t.Close();
}

void CTarveloObjekt::LeseJG_DBF(UxString dir)
{
    UxString datei = DBaseDatei(dir, UxString("JGFAKTOR"));
    DBDatei t{CString(datei)};
    t.Open(CString(datei), 0);
    if (JahresgangListe)
        for (CObjekt* o : *JahresgangListe) {
            auto* j = dynamic_cast<CJahresgang*>(o);
            int spalte = j ? SpalteVon(cJahresgangNamen, j->getName()) : 0;
            if (spalte == 0)
                continue;
            unsigned long n = std::min<unsigned long>(365, t.AnzahlSaetze());
            std::vector<double> faktoren;
            for (unsigned long r = 1; r <= n; ++r) {
                t.DBRead(r);
                double f = 0.0;
                t.Get(spalte, f);
                faktoren.push_back(f);
            }
            NimmFaktoren(*this, *j, faktoren, kJGNachkomma);
        }
    t.Close();
    cJahresgangNamen.clear();
}

bool lesen::LeseTabellen(CTarveloObjekt& m, const UxString& dir, Einlesebilanz& bilanz)
{
    m.cDBaseVerzeichnis = dir;
    CLeseZustand zustand;
    // The tables are read into a model of their own; this model takes them only when all
    // were read, so a broken set leaves it as it was.
    CTarveloObjekt neu;
    neu.pNotifyWnd = m.pNotifyWnd;
    lesen::VergissDoppelte(neu);
    const CLeseAbgleich abgleich(neu, m);
    Kurven kurven;
    int ok = 1;
    try {
        lesen::OrdneNamensZeilenDBase(neu, dir, Schreibfolge(neu, kDBase));
        for (const Tabelle& t : kDBaseLesen) {
            if (!ok)
                break;
            // The places are read last, so that they reach the objects already read.
            if (!Gilt(t) || t.keyword == kKoorObjekt)
                continue;
            if (t.art == Art::Kennlinien) {
                if (!LeseKurvenDBase(dir, kurven))
                    ok = 0;
            } else if (t.art == Art::Einzel) {
                CObjekt* o = Einzelsatz(neu, t.klasse);
                if (o && !o->LeseDBase(dir, t.keyword))
                    ok = 0;
            } else if (CObjektListe* l = neu.*t.liste) {
                if (!l->LeseDBase(dir, t.keyword))
                    ok = 0;
            }
        }
        // Sets written before the places had their table lack it; their objects keep their places.
        if (ok && neu.KoorObjektListe && Existiert(DBaseDatei(dir, Text(kKoorObjekt))) &&
            !neu.KoorObjektListe->LeseDBase(dir, kKoorObjekt))
            ok = 0;
        if (ok && neu.JahresgangListe && neu.JahresgangListe->GetCount() > 0 &&
            Existiert(DBaseDatei(dir, UxString("JGFAKTOR"))))
            neu.LeseJG_DBF(dir);
    } catch (CFehler& f) {
        f.Behandlung();
        ok = 0;
    } catch (CDBFehler& e) {
        e.Behandlung();
        ok = 0;
    }
    lesen::VergissNamensZeilen(neu);
    if (!ok) {
        if (m.KennlinieListe)
            m.KennlinieListe->RemoveAll();
        return false;
    }
    zustand.Zurueck();
    zustand.Gelungen();
    Uebernimm(m, neu, kDBaseLesen, kurven, abgleich, bilanz);
    return true;
}

UxString lesen::Abschluss(const Einlesebilanz& bilanz, bool alleWerte)
{
    UxString text = Text(6005);
    UxString zahlen = Text(6050);
    zahlen.Replace("%1", UxString(std::to_string(bilanz.geaendert.size()).c_str()));
    zahlen.Replace("%2", UxString(std::to_string(bilanz.neu.size()).c_str()));
    text += "\n";
    text += zahlen;
    // What the format does not hold of an element that is new comes from its kind.
    if (!alleWerte && !bilanz.neu.empty()) {
        std::map<std::string, int> arten;
        for (const CObjekt* o : bilanz.neu)
            ++arten[ArtVon(o)];
        std::string liste;
        for (const auto& [art, n] : arten)
            liste += (liste.empty() ? "" : ", ") + art + " (" + std::to_string(n) + ")";
        UxString vorgaben = Text(6058);
        vorgaben.Replace("%1", UxString(liste.c_str()));
        text += vorgaben;
    }
    if (!bilanz.andereArt.empty()) {
        std::string liste;
        for (const auto& [name, e] : bilanz.andereArt)
            liste += (liste.empty() ? "" : ", ") + e;
        UxString abgelehnt = Text(6059);
        abgelehnt.Replace("%1", UxString(liste.c_str()));
        text += abgelehnt;
    }
    text += DoppelteNamen(bilanz.doppelt);
    return text;
}

void lesen::Einlesebilanz::AndereArt(const CObjekt* datei, const CObjekt* modell)
{
    AndereArt(datei->getName(), ArtVon(datei), modell);
}

void lesen::Einlesebilanz::AndereArt(const UxString& name, const std::string& dateiArt, const CObjekt* modell)
{
    UxString t = Text(6060);
    t.Replace("%1", name);
    t.Replace("%2", UxString(dateiArt.c_str()));
    t.Replace("%3", UxString(ArtVon(modell).c_str()));
    andereArt.try_emplace(name.str(), t.str());
}

int CTarveloObjekt::LeseDBaseDateien(UxString dir)
{
    lesen::Einlesebilanz bilanz;
    if (!lesen::LeseTabellen(*this, dir, bilanz))
        return 0;
    AfxMessageBox(lesen::Abschluss(bilanz), MB_OK | MB_ICONINFORMATION);
    return 1;
}

// ---- Access ----

void CTarveloObjekt::SchreibeJG_MDB(CDaoDatabase* db)
{
    const CString name("JGFAKTOR");
    std::vector<CJahresgang*> gaenge;
    if (JahresgangListe)
        for (CObjekt* o : *JahresgangListe)
            if (auto* j = dynamic_cast<CJahresgang*>(o))
                gaenge.push_back(j);
    CDaoTableDef td(db);
    if (HatTabelle(db, name)) {
        td.Open(name);
    } else {
        td.Create(name, 0x10000);
        td.CreateField("TagNr", dbInteger, 5, 0);
        for (size_t i = 0; i < gaenge.size(); ++i) {
            CString f;
            f.Format("JG_%d", static_cast<int>(i + 1));
            td.CreateField(f, dbDouble, 6, dbVariableField);
        }
        td.Append();
    }
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    LoescheZeilen(rs);
    for (int d = 1; d <= 365; ++d) {
        rs.AddNew();
        rs.SetFieldValue("TagNr", COleVariant(static_cast<short>(d)));
        for (size_t i = 0; i < gaenge.size(); ++i) {
            CString f;
            f.Format("JG_%d", static_cast<int>(i + 1));
            rs.SetFieldValue(f, COleVariant(gaenge[i]->getJahresgang(d - 1)));
        }
        rs.Update();
    }
    rs.Close();
    td.Close();
}

void CTarveloObjekt::LeseJGFAK(CDaoDatabase* db)
{
    CDaoTableDef td(db);
    td.Open("JGFAKTOR");
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    if (JahresgangListe)
        for (CObjekt* o : *JahresgangListe) {
            auto* j = dynamic_cast<CJahresgang*>(o);
            int spalte = j ? SpalteVon(cJahresgangNamen, j->getName()) : 0;
            if (spalte == 0 || rs.GetRecordCount() == 0)
                continue;
            CString feld;
            feld.Format("JG_%d", spalte);
            int tag = 0;
            std::vector<double> faktoren;
            for (rs.MoveFirst(); !rs.IsEOF() && tag < 365; rs.MoveNext(), ++tag) {
                COleVariant v = rs.GetFieldValue(feld);
                double f = j->getJahresgang(tag);
                if (!v.IsNull()) {
                    v.ChangeType(VT_R8);
                    f = v.dblVal;
                }
                faktoren.push_back(f);
            }
            NimmFaktoren(*this, *j, faktoren, -1);
        }
    rs.Close();
    td.Close();
    cJahresgangNamen.clear();
}

void CTarveloObjekt::SchreibeWB_GData(CDaoDatabase* db)
{
    const CString name("Grafik_Data");
    CDaoTableDef td(db);
    if (HatTabelle(db, name)) {
        td.Open(name);
    } else {
        td.Create(name);
        td.CreateField("Name", dbText, 15, 0);
        td.CreateField("unbebaut", dbDouble, 10, 3);
        td.CreateField("bebaut", dbDouble, 10, 3);
        td.CreateField("Differenz", dbDouble, 10, 3);
        td.Append();
    }
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    LoescheZeilen(rs);

    double unbebaut[3] = {0.0, 0.0, 0.0}; // evaporation, infiltration, runoff [%]
    if (pBemessungsregen) {
        unbebaut[0] = pBemessungsregen->ProzVerd;
        unbebaut[1] = pBemessungsregen->ProzVers;
        unbebaut[2] = pBemessungsregen->ProzQab;
    }
    // The developed shares come from the water-balance record's fields.
    double bebaut[3] = {0.0, 0.0, 0.0};
    if (CObjekt* wb = GetEinzelsatz("CWasserBilanz"))
        if (CDBFeldListe* l = wb->GetDBFeldListe()) {
            l->ResetWerte();
            wb->SchreibeDBFelder(l, 0);
            double werte[4] = {0.0, 0.0, 0.0, 0.0};
            const char* namen[4] = {"NBrutto", "Verdunst", "Vers", "Abfluss"};
            for (int p = 1; p <= l->GetCount(); ++p)
                for (int k = 0; k < 4; ++k)
                    if (l->GetFeld(p)->sName == namen[k])
                        werte[k] = l->GetFeld(p)->fWert;
            if (werte[0] > 0.0)
                for (int k = 0; k < 3; ++k)
                    bebaut[k] = werte[k + 1] / werte[0] * 100.0;
        }
    const char* zeilen[3] = {"Verdunstung", "Versickerung", "Abfluss"};
    for (int k = 0; k < 3; ++k) {
        rs.AddNew();
        rs.SetFieldValue("Name", zeilen[k]);
        rs.SetFieldValue("unbebaut", COleVariant(unbebaut[k]));
        rs.SetFieldValue("bebaut", COleVariant(bebaut[k]));
        rs.SetFieldValue("Differenz", COleVariant(bebaut[k] - unbebaut[k]));
        rs.Update();
    }
    rs.Close();
    td.Close();
}

int CTarveloObjekt::SchreibeDAO(CDaoDatabase* db, int bAustausch)
{
    // The report's database takes every element as it is; an exchange must bring each back.
    if (bAustausch) {
        if (IstHost6())
            PruefeArten6(*this);
        else
            PruefeArten(*this, kDAOSchreiben, kDAOLesen);
    }
    DBExportBeginnen();
    auto einzel = [&](const char* klasse, UINT keyword) {
        CObjekt* o = GetEinzelsatz(klasse);
        if (HatTabellenFelder(o))
            o->SchreibeDAO(db, keyword);
    };
    auto liste = [&](CObjektListe* l, UINT keyword) {
        if (l)
            l->SchreibeDAO(db, keyword);
    };
    if (IstHost6()) {
        BerechnenWB();
        einzel("CFirmendaten", kFirma);
        einzel("CProjektdaten", kProjekt);
        if (pBemessungsregen)
            pBemessungsregen->SchreibeDAO(db, kRegensp);
        liste(AbflBildParamUndurchListe, 2805);
        liste(AbflBildParamDurchListe, 2801);
        liste(AbflussListe, 2802);
        einzel("CWasserBilanz", kWbilanz);
        SchreibeWB_GData(db);
        SendMessageA(WM_USER + 100, 2551, 0);
        if (const UxString gekuerzt = lesen::GekuerzteNamen(*this); bAustausch && !gekuerzt.IsEmpty())
            AfxMessageBox(Text(6004) + gekuerzt, MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    try {
        EintragenKennlinien();
        BereiteUntertabellenVor(*this, db, kDAOSchreiben);
        for (const Tabelle& t : kDAOSchreiben) {
            if (!Gilt(t))
                continue;
            switch (t.art) {
            case Art::Kennlinien: SchreibeKurvenDAO(*this, db); break;
            case Art::Regenspende:
                if (pBemessungsregen)
                    pBemessungsregen->SchreibeDAO(db, kRegensp);
                break;
            case Art::RegenspendeDaten:
                if (pBemessungsregen)
                    pBemessungsregen->SchreibeMDBData(db);
                break;
            case Art::Einzel: einzel(t.klasse, t.keyword); break;
            case Art::Liste: liste(this->*t.liste, t.keyword); break;
            case Art::Bilanzelemente: break; // only host 6 reads them, and writes them above
            }
        }
        SchreibeJG_MDB(db);
    } catch (...) {
        if (KennlinieListe)
            KennlinieListe->RemoveAll();
        throw;
    }
    SendMessageA(WM_USER + 100, 1094, 0);
    AfxMessageBox(Text(6004) + (bAustausch ? lesen::GekuerzteNamen(*this) : UxString()), MB_OK | MB_ICONINFORMATION);
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    return 1;
}

int CTarveloObjekt::LeseDAO(CDaoDatabase* db)
{
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    CLeseZustand zustand;
    // Read into a model of its own, as the dBase tables are: a table that fails leaves this
    // model as it was.
    CTarveloObjekt neu;
    neu.pNotifyWnd = pNotifyWnd;
    lesen::VergissDoppelte(neu);
    const CLeseAbgleich abgleich(neu, *this);
    Kurven kurven;
    const bool host6 = IstHost6();
    try {
        if (!host6)
            lesen::OrdneNamensZeilenDAO(neu, db, Schreibfolge(neu, kDAOSchreiben));
        for (const Tabelle& t : host6 ? std::span<const Tabelle>(kDAO6) : std::span<const Tabelle>(kDAOLesen)) {
            if (!Gilt(t))
                continue;
            // Tables of the database's other hosts that this host has no list or class for,
            // or that an older writer left out, are passed over.
            switch (t.art) {
            case Art::Kennlinien: LeseKurvenDAO(db, kurven); break;
            case Art::Einzel: {
                CObjekt* o = Einzelsatz(neu, t.klasse);
                if (o && HatTabelle(db, CString(Text(t.keyword))))
                    o->LeseDAO(db, t.keyword);
                // The pollutant lists that follow size their loads by the model's count.
                if (t.keyword == kStoffpar && neu.pStoffG)
                    CStoffG::SetzeAnzahlStoffe(&neu, neu.pStoffG->getAnzahlStoffe());
                break;
            }
            case Art::Liste:
                if (CObjektListe* l = neu.*t.liste; l && HatTabelle(db, CString(Text(t.keyword))))
                    l->LeseDAO(db, t.keyword);
                break;
            case Art::Bilanzelemente: LeseBilanzelemente(neu, db); break;
            default: break;
            }
        }
        if (!host6 && HatTabelle(db, "JGFAKTOR"))
            neu.LeseJGFAK(db);
    } catch (CFehler& f) {
        // A value a record refuses.
        lesen::VergissNamensZeilen(neu);
        f.Behandlung();
        return 0;
    } catch (...) {
        lesen::VergissNamensZeilen(neu);
        throw;
    }
    lesen::VergissNamensZeilen(neu);
    zustand.Zurueck();
    zustand.Gelungen();
    lesen::Einlesebilanz bilanz;
    if (host6)
        Uebernimm(*this, neu, kDAO6, kurven, abgleich, bilanz);
    else
        Uebernimm(*this, neu, kDAOLesen, kurven, abgleich, bilanz);
    CheckProg();
    AfxMessageBox(lesen::Abschluss(bilanz), MB_OK | MB_ICONINFORMATION);
    return 1;
}

void CTarveloObjekt::EintragenKennlinien()
{
    if (!KennlinieListe)
        return;
    KennlinieListe->RemoveAll();
    if (AbflussListe)
        for (CObjekt* o : *AbflussListe)
            if (auto* a = dynamic_cast<CAbfluss*>(o))
                a->EintragenKennlinie();
    if (BodenListe)
        for (CObjekt* o : *BodenListe)
            if (auto* b = dynamic_cast<CBoden*>(o))
                b->EintragenKennlinie();
}

// ---- Pollutant-load database ----

int CTarveloObjekt::LeseSewsys(CDaoDatabase* db)
{
    int ok = 0;
    if (pStoffG)
        ok = pStoffG->LeseSewsys(db);
    // A refused database changed nothing that reading the model again would bring in.
    if ((ok || !pStoffG) && FlaecheListe && FlaecheListe->GetCount() > 0)
        AfxMessageBox("Damit diese Modell mit Sewsys-Datenbank richtig simulieren,\n muss die Modell zuerst "
                      "gespeichert und dann erneut eingelesen wird!",
                      MB_OK);
    return ok;
}
