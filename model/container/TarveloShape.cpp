// The model as shapefiles: the three plain layers, the folder of the lists' shapefiles and
// reading it back, the link lines, and the NAGIS imports of catchments and connected areas.
#include "model/container/TarveloObjekt.h"
#include "model/container/TarveloLeserIntern.h"

#include "map/Kartavo.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/Abfluss.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/DateiDaneben.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

inline constexpr UINT WM_EINLESEN = WM_USER + 100;

std::vector<CObjekt*> Alle(const CObjektListe* liste)
{
    if (!liste)
        return {};
    return std::vector<CObjekt*>(liste->begin(), liste->end());
}

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

UxString Ersetzt(UINT id, const UxString& wert)
{
    UxString s = Text(id);
    s.Replace("%1", wert);
    return s;
}

// The connection on the folder; false when there is none, and a folder it cannot reach is
// told to the user.
bool Verbinde(CMoDataConnection& verbindung, const char* ordner)
{
    if (verbindung.IsNull())
        return false;
    verbindung.SetDatabase(ordner);
    if (verbindung.Connect())
        return true;
    AfxMessageBox(Ersetzt(5081, UxString(verbindung.GetExtendedErrorString())), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The folder with a separator at the end, as the lists join it with their layer names: the
// one of this system, since the joined name is shown in messages as it stands.
UxString MitTrenner(UxString ordner)
{
    static constexpr char kTrenner[] = {static_cast<char>(std::filesystem::path::preferred_separator), '\0'};
    if (!ordner.IsEmpty() && ordner.Right(1) != "\\" && ordner.Right(1) != "/")
        ordner += kTrenner;
    return ordner;
}

// Whether any file of the layer's set is there (in any case of its extension): a set that
// holds some of its parts is a set, and one that lacks its main file is broken, not missing.
bool ShapefileDa(const UxString& basis)
{
    std::error_code fehler;
    for (const char* endung : {".shp", ".SHP", ".Shp", ".shx", ".SHX", ".Shx", ".dbf", ".DBF", ".Dbf"})
        if (std::filesystem::exists(platform::NativePath((basis + endung).c_str()), fehler))
            return true;
    return false;
}

// Whether the folder holds the model's tables: the curve table is the first one written.
bool HatTabellen(const UxString& ordner)
{
    std::error_code fehler;
    const std::filesystem::path datei =
        std::filesystem::path(platform::NativePath(ordner.str())) / (Text(2839).str() + ".dbf");
    return std::filesystem::exists(datei, fehler);
}

void TextFelder(CMoTableDesc& desc, std::initializer_list<const char*> namen)
{
    desc.SetFieldCount(static_cast<short>(namen.size()));
    short i = 0;
    for (const char* n : namen) {
        desc.SetFieldName(i, n);
        desc.SetFieldType(i, MoFieldText);
        // The names of the model are up to 40 characters long.
        desc.SetFieldLength(i, MoDefaultTextLength);
        ++i;
    }
}

// What a layer of the folder sets of an object: its place, its kind's word and its target.
struct Stand {
    explicit Stand(CKoorObjekt* k)
        : objekt(k), x(k->getGKKRechts()), y(k->getGKKHoch()), typ(k->getTypName()),
          ziel(dynamic_cast<CAbfluss*>(k) ? static_cast<CAbfluss*>(k)->getNameNachAblauf() : UxString())
    {
    }
    bool operator==(const Stand& o) const { return x == o.x && y == o.y && typ == o.typ && ziel == o.ziel; }
    CKoorObjekt* objekt;
    double x, y;
    UxString typ, ziel;
};

// The objects of a list the model held before the read, as they stand.
std::vector<Stand> Staende(const CObjektListe& liste, const lesen::Einlesebilanz& bilanz)
{
    std::vector<Stand> v;
    for (CObjekt* o : liste)
        if (auto* k = dynamic_cast<CKoorObjekt*>(o); k && !bilanz.neu.count(o))
            v.emplace_back(k);
    return v;
}

// One list's layer of the shapefile folder: the list, its layer's kind and whether it goes.
struct ShapeSchritt {
    CObjektListe* liste;
    UINT modus;
    bool gilt = true;
};

// The layers of the lists and the model's tables, written into the folder.
int SchreibeShapeEntwurf(CTarveloObjekt& m, const UxString& verzeichnis)
{
    CMoDataConnection verbindung;
    if (!Verbinde(verbindung, verzeichnis.c_str()))
        return 0;
    const UxString basis = MitTrenner(verzeichnis);
    const ShapeSchritt schritte[] = {{m.AbflussListe, 8001},   {m.RegenMDListe, 8040},    {m.VerdunstungListe, 8050},
                                {m.TemperaturListe, 8055}, {m.ZeitreihenListe, 8036}, {m.AbflussListe, 999}};
    for (const ShapeSchritt& s : schritte)
        if (s.liste && !s.liste->IsEmpty() && !s.liste->SchreibeShape(basis, verbindung, s.modus)) {
            verbindung.Disconnect();
            return 0;
        }
    // The attributes the shapefiles do not carry go with them as the model's tables.
    const int tabellen = lesen::SchreibeDBase(m, verzeichnis);
    verbindung.Disconnect();
    return tabellen;
}

} // namespace

// ---- The three plain layers ----

int CTarveloObjekt::MakeShapefile(CMap1& map, UxString pfad)
{
    SendMessageA(WM_EINLESEN, 6017, 0.0);
    UxString ordner = UxString(GetFileDirectory(pfad));
    CMoDataConnection verbindung;
    if (!Verbinde(verbindung, ordner.c_str()))
        return 0;
    const UxString basis = MitTrenner(ordner);
    struct Ebene {
        UxString name;
        long art;
    };
    const Ebene ebenen[3] = {{cShapeLayerPunkte, MoShapeTypePoint},
                             {cShapeLayerLinien, MoShapeTypeLine},
                             {cShapeLayerFlaechen, MoShapeTypePolygon}};
    for (const Ebene& e : ebenen) {
        CMoTableDesc desc;
        if (desc.IsNull())
            return 0;
        if (e.art == MoShapeTypePoint)
            TextFelder(desc, {"Name", "Typ"});
        else
            TextFelder(desc, {"Name", "Ziel", "Typ"});
        if (!CheckGeodataSet(UxString(basis + e.name), 1)) {
            AfxMessageBox(5083, MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        CMoGeoDataset satz = verbindung.AddGeoDataset(e.name.c_str(), e.art, desc);
        CMoMapLayer ebene;
        if (satz.IsNull() || ebene.IsNull()) {
            AfxMessageBox(Ersetzt(5081, UxString(verbindung.GetExtendedErrorString())), MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        ebene.SetGeoDataset(satz);
        CMoRecordset rs = ebene.GetRecords();
        rs.SetAutoFlush(0);
        if (e.art == MoShapeTypePoint) {
            for (CObjekt* o : Alle(KoorObjektListe)) {
                auto* k = dynamic_cast<CKoorObjekt*>(o);
                if (!k)
                    continue;
                rs.AddNew();
                CMoFields felder = rs.GetFields();
                SetValue(felder, "Shape", CMoPoint(k->getGKKRechts(), k->getGKKHoch()));
                SetValue(felder, "Name", k->getName().c_str());
                SetValue(felder, "Typ", k->getTypName().c_str());
                rs.Update();
            }
        } else {
            for (CObjekt* o : Alle(AbflussListe)) {
                auto* a = dynamic_cast<CAbfluss*>(o);
                CAbfluss* ziel = a ? a->getAbfluss() : nullptr;
                if (!ziel)
                    continue;
                // The points come from the map and then take the exact world coordinates.
                CMoPoint p = ToMapPoint(map, 0, 0);
                CMoPoints punkte;
                p.SetX(a->getGKKRechts());
                p.SetY(a->getGKKHoch());
                punkte.Add(p);
                p.SetX(ziel->getGKKRechts());
                p.SetY(ziel->getGKKHoch());
                punkte.Add(p);
                rs.AddNew();
                CMoFields felder = rs.GetFields();
                if (e.art == MoShapeTypeLine) {
                    CMoLine linie;
                    linie.GetParts().Add(punkte);
                    SetValue(felder, "Shape", linie);
                } else {
                    CMoPolygon flaeche;
                    flaeche.GetParts().Add(punkte);
                    SetValue(felder, "Shape", flaeche);
                }
                SetValue(felder, "Name", a->getName().c_str());
                SetValue(felder, "Ziel", ziel->getName().c_str());
                SetValue(felder, "Typ", "Nach1");
                rs.Update();
            }
        }
        rs.SetAutoFlush(1);
    }
    SendMessageA(WM_EINLESEN, 6018, 0.0);
    return 1;
}

int CTarveloObjekt::CheckShapefile(UxString pfad)
{
    SendMessageA(WM_EINLESEN, 6017, 0.0);
    CMoDataConnection verbindung;
    if (!Verbinde(verbindung, GetFileDirectory(pfad).c_str()))
        return 0;
    return 1;
}

// ---- The folder of the lists' shapefiles ----

bool lesen::SchreibeTabellenDaneben(
    const UxString& dir, const std::function<UxString(const UxString& was)>& kopf,
    const std::function<int(const UxString& entwurf)>& schreibe,
    const std::function<bool(const std::filesystem::path& entwurf, std::vector<std::string>& weg)>& alte)
{
    namespace fs = std::filesystem;
    fs::path ordner(platform::NativePath(dir.c_str()));
    if (!ordner.has_filename())
        ordner = ordner.parent_path();
    const std::string ziel = Utf8ToCp1252(ordner.string());
    if (::access(ordner.c_str(), W_OK) != 0) {
        // Missing rights are the user's; a folder that is locked or on a medium that cannot
        // be written is told by the system's reason.
        const int fehlerNr = errno;
        if (fehlerNr == EACCES)
            AfxMessageBox(Ersetzt(5503, UxString(ziel.c_str())), MB_OK | MB_ICONEXCLAMATION);
        else
            AfxMessageBox(kopf(UxString(ziel.c_str())) + UxString("\n") + platform::DateiFehlerGrund(fehlerNr),
                          MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The set is written into a folder of its own inside the target first: one refused
    // half-way (a kind the tables cannot hold, a file that cannot be written) leaves the
    // folder as it was.
    const fs::path entwurf = ordner / (".Kalvena-Export-" + std::to_string(::getpid()));
    std::error_code fehler;
    fs::remove_all(entwurf, fehler);
    std::string datei = ziel;
    int fehlerNr = 0;
    CString verbleib; // where old files lie that could not go back
    platform::CFehlerSammler sammler;
    bool ok = fs::create_directory(entwurf, fehler);
    if (!ok)
        fehlerNr = fehler.value();
    else
        ok = schreibe(UxString(Utf8ToCp1252(entwurf.string()).c_str())) == 1;
    sammler.Beenden();
    std::vector<std::string> weg;
    bool gemeldet = false;
    if (ok && !alte(entwurf, weg)) {
        ok = false;
        gemeldet = true;
    }
    if (ok) {
        const platform::SUebernahme u = platform::UebernimmOrdner(ordner.string(), entwurf.string(), weg);
        if (!u.ok) {
            ok = false;
            datei = Utf8ToCp1252(u.datei);
            fehlerNr = u.fehlerNr;
            verbleib = u.Verbleib();
        }
    }
    // Emptied by the renames, the draft goes without being read; one a failure left files in
    // is read to be emptied, and that read is tried twice: one failed call leaves nothing behind.
    if (::rmdir(entwurf.c_str()) != 0 && fs::remove_all(entwurf, fehler) == static_cast<std::uintmax_t>(-1))
        fs::remove_all(entwurf, fehler);
    // Nothing to say when the user stopped it.
    if (ok || gemeldet || (fehlerNr == 0 && sammler.Gesammelt().empty()))
        return ok;
    UxString meldung = kopf(UxString(datei.c_str()));
    if (const CString grund = platform::DateiFehlerGrund(fehlerNr); !grund.IsEmpty())
        meldung += UxString("\n") + grund;
    if (!verbleib.IsEmpty())
        meldung += UxString("\n") + UxString(verbleib);
    const std::string neu = Utf8ToCp1252(entwurf.string());
    for (const platform::MessageBoxRequest& r : sammler.Gesammelt()) {
        std::string text = r.text.str();
        for (std::size_t i = text.find(neu); i != std::string::npos; i = text.find(neu, i + ziel.size()))
            text.replace(i, neu.size(), ziel);
        meldung += UxString("\n") + UxString(text.c_str());
    }
    AfxMessageBox(meldung, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

int CTarveloObjekt::SchreibeShapeDateien(UxString verzeichnis)
{
    cShapeVerzeichnis = verzeichnis;
    SendMessageA(WM_EINLESEN, 6017, 0.0);
    namespace fs = std::filesystem;
    std::error_code fehler;
    const fs::path ordner(platform::NativePath(verzeichnis.c_str()));
    const bool vorhanden = fs::is_directory(ordner, fehler);
    if (vorhanden) {
        if (AfxMessageBox(Ersetzt(1206, verzeichnis), MB_OKCANCEL) == IDCANCEL)
            return 0;
    } else {
        if (AfxMessageBox(Ersetzt(5501, verzeichnis), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        if (!fs::create_directories(ordner, fehler) && !fs::is_directory(ordner, fehler)) {
            AfxMessageBox(Ersetzt(5502, verzeichnis), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    // The user agreed to overwrite: the new files take their places and the old tables go,
    // all together or, when one of them cannot, none of them.
    const bool geschrieben = lesen::SchreibeTabellenDaneben(
        verzeichnis, [](const UxString& was) { return Ersetzt(5081, was); },
        [this](const UxString& entwurf) { return SchreibeShapeEntwurf(*this, entwurf); },
        [&](const fs::path&, std::vector<std::string>& alte) { return !vorhanden || lesen::AlteTabellen(verzeichnis, alte); });
    cDBaseVerzeichnis = verzeichnis;
    if (!geschrieben) {
        if (!vorhanden)
            fs::remove(ordner, fehler); // only when it is empty
        return 0;
    }
    // The export is done when its files stand in the folder.
    AfxMessageBox(Text(6004) + lesen::GekuerzteNamen(*this), MB_OK | MB_ICONINFORMATION);
    SendMessageA(WM_EINLESEN, 6018, 0.0);
    return 1;
}

int CTarveloObjekt::LeseShapeDateien(UxString verzeichnis, int flag)
{
    CMoDataConnection verbindung;
    // The folder read is the one given: a model that never wrote shapefiles has no folder
    // of its own.
    cShapeVerzeichnis = verzeichnis;
    if (!Verbinde(verbindung, verzeichnis.c_str()))
        return 0;
    const UxString basis = MitTrenner(verzeichnis);
    // The layers of the lists as the model holds them when asked: reading the folder's tables
    // replaces the flow elements' list (in its new order) and fills lists that were empty, so
    // the steps are taken again after them. Each layer a read may take is checked first.
    auto schritte = [this](bool nurGefuellte) {
        auto gilt = [nurGefuellte](const CObjektListe* l) { return l && (!nurGefuellte || !l->IsEmpty()); };
        return std::array<ShapeSchritt, 5>{{
            {AbflussListe, 8001, AbflussListe != nullptr},
            {RegenMDListe, 8040, gilt(RegenMDListe)},
            {VerdunstungListe, 8050, gilt(VerdunstungListe)},
            {TemperaturListe, 8055, gilt(TemperaturListe) && iCallingProgramm_g != 2},
            {ZeitreihenListe, 8036, gilt(ZeitreihenListe)},
        }};
    };
    // A shapefile that is there but broken, or lacks one of its files, refuses the folder
    // before any list takes a place from it; one that is missing whole leaves its list as it
    // is (told by the list).
    for (const ShapeSchritt& s : schritte(false)) {
        if (!s.gilt)
            continue;
        const UxString layer = s.liste->GetShapeName();
        if (verbindung.FindGeoDataset(layer.c_str()).IsNull() && ShapefileDa(basis + layer)) {
            UxString text = Text(17104);
            text.Replace("%1", basis + layer);
            text.Replace("%2", UxString(verbindung.GetExtendedErrorString()));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            verbindung.Disconnect();
            return 0;
        }
    }
    // The model's tables first: the objects they bring take their places and targets from
    // the shapefiles after them. A folder without the tables holds the shapefiles alone.
    lesen::Einlesebilanz bilanz;
    if (HatTabellen(verzeichnis) && !lesen::LeseTabellen(*this, verzeichnis, bilanz)) {
        verbindung.Disconnect();
        return 0;
    }
    for (const ShapeSchritt& s : schritte(true)) {
        if (!s.gilt)
            continue;
        // What a layer changes of the objects the model held before is counted with the
        // tables' changes.
        const std::vector<Stand> vorher = Staende(*s.liste, bilanz);
        // A record of another kind's element is not the model's element of that name.
        s.liste->LeseShape(basis, verbindung, s.modus, s.modus == 8001 ? flag : 0,
                           [&bilanz](CKoorObjekt& k, const UxString& typ) {
                               std::string art;
                               if (lesen::GleicheArt(k, typ, art))
                                   return true;
                               bilanz.AndereArt(k.getName(), art, &k);
                               return false;
                           },
                           &bilanz.doppelt);
        for (const Stand& st : vorher)
            if (!(Stand(st.objekt) == st))
                bilanz.geaendert.insert(st.objekt);
    }
    verbindung.Disconnect();
    CheckProg();
    SendMessageA(WM_EINLESEN, 17102, 0.0);
    AfxMessageBox(lesen::Abschluss(bilanz), MB_OK | MB_ICONINFORMATION);
    return 1;
}

int CTarveloObjekt::SchreibeShape2(const CString& name, const CString& typ, CMoRecordset& rs, double x1, double y1,
                                   double x2, double y2)
{
    CMoFields felder = rs.GetFields();
    CMoPoint punkt;
    CMoPoints punkte;
    CMoLine linie;
    if (punkt.IsNull() || punkte.IsNull() || linie.IsNull())
        return 0;
    punkt.SetX(x1);
    punkt.SetY(y1);
    punkte.Add(punkt);
    punkt.SetX(x2);
    punkt.SetY(y2);
    punkte.Add(punkt);
    linie.GetParts().Add(punkte);
    rs.AddNew();
    SetValue(felder, "Shape", linie);
    SetValue(felder, "Typ", typ.c_str());
    SetValue(felder, "Name", name.c_str());
    SetValue(felder, "XKoor1", x1);
    SetValue(felder, "YKoor1", y1);
    SetValue(felder, "XKoor2", x2);
    SetValue(felder, "YKoor2", y2);
    return rs.Update() ? 1 : 0;
}

// ---- NAGIS ----

int CTarveloObjekt::LeseNagisTG(CMoRecordset& rs, int add, int modus)
{
    // A layer that could not be opened (its files refused) leaves the catchments as they are.
    if (rs.IsNull())
        return 0;
    int n = AbflussListe ? AbflussListe->GetCount() : 0;
    if (n < 1)
        n = 1;
    if (!add && GebietListe && !GebietListe->IsEmpty())
        if (AfxMessageBox(Ersetzt(5504, Text(1064)), MB_YESNO | MB_ICONQUESTION) == IDYES)
            GebietListe->LoescheListe();
    long anzahl = rs.GetCount(), i = 0;
    for (rs.MoveFirst(); !rs.GetEof(); rs.MoveNext(), ++i) {
        CMoFields felder = rs.GetFields();
        CString schluessel;
        GetValue(felder, "Tg_ken", schluessel);
        UxString name(schluessel);
        if (add && GebietListe && GebietListe->find(name))
            continue;
        auto* g = new CGebiet(this, name);
        g->LeseNagisTG(felder);
        g->ISTEUER = 1;
        g->ISTEUER_DI = g->ISTEUER_NT = modus ? 3 : 1;
        SendMessageA(WM_EINLESEN, 6011, anzahl > 0 ? (i + 1) * 100.0 / anzahl : 100.0);
    }
    if (!add && GebietListe && !GebietListe->IsEmpty()) {
        CKoorRect r(9.9e99, -9.9e99, 9.9e99, -9.9e99);
        for (CObjekt* o : Alle(GebietListe))
            if (auto* g = dynamic_cast<CKoorObjekt*>(o))
                r.Union(CKoorRect(g->getGKKRechts(), g->getGKKRechts(), g->getGKKHoch(), g->getGKKHoch()));
        double x = r.left, y = r.bottom - 0.1 * (r.top - r.bottom), dx = (r.right - r.left) / n;
        for (CObjekt* o : Alle(KoorObjektListe)) {
            auto* k = dynamic_cast<CKoorObjekt*>(o);
            if (!k || k->IsInside(r))
                continue;
            k->setGKK(x, y);
            x += dx;
        }
        DrawBZ = 1;
    }
    SendMessageA(WM_EINLESEN, 6010, 0.0);
    return 1;
}

int CTarveloObjekt::LeseNagisEFL(CMoRecordset& rs, int add, int, int, int flag)
{
    if (rs.IsNull())
        return 0;
    if (!add && FlaecheListe && !FlaecheListe->IsEmpty())
        if (AfxMessageBox(Ersetzt(5504, Text(1048)), MB_YESNO | MB_ICONQUESTION) == IDYES)
            FlaecheListe->LoescheListe();
    long anzahl = rs.GetCount(), i = 0;
    if (anzahl > 100)
        DrawFL = 0;
    for (rs.MoveFirst(); !rs.GetEof(); rs.MoveNext(), ++i) {
        CMoFields felder = rs.GetFields();
        CString schluessel;
        GetValue(felder, "efl_id", schluessel);
        UxString name(schluessel);
        if (add && FlaecheListe && FlaecheListe->find(name))
            continue;
        auto* f = new CMRFlaeche(this, name);
        f->LeseNagisEFL(felder, 0, 0, flag);
        SendMessageA(WM_EINLESEN, 6011, anzahl > 0 ? (i + 1) * 100.0 / anzahl : 100.0);
    }
    SendMessageA(WM_EINLESEN, 6010, 0.0);
    return 1;
}
