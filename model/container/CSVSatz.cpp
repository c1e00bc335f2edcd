#include "model/container/CSVSatz.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Number.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace {

// Visits the fields an element writes behind its record, each by its title. A reading visit
// puts what the file holds into the values handed to it and says so; only the visit that
// `Setzt` hands them on to the element.
class Besuch {
public:
    virtual ~Besuch() = default;
    virtual bool Zahl(const char* titel, double& wert, double von, double bis) = 0;
    virtual bool Ganz(const char* titel, int& wert, int von, int bis) = 0;
    virtual bool Text(const char* titel, UxString& wert) = 0;
    // A condition across fields that a file must meet, named by the field it is about.
    virtual void Pruefe(bool, const char*) {}
    virtual bool Setzt() const { return false; }
};

void Anteile(Besuch& b, double& verd, double& vers, double& qab, const char* versTitel, bool& gelesen)
{
    // Not short-circuited: each share is read whatever the others hold.
    gelesen = b.Zahl("Verdunstung [%]", verd, 0.0, 100.0) | b.Zahl(versTitel, vers, 0.0, 100.0) |
              b.Zahl("Abfluss [%]", qab, 0.0, 100.0);
    // More than the whole inflow would make water.
    if (gelesen)
        b.Pruefe(verd + vers + qab <= 100.1, "Abfluss [%]");
}

// The kinds an object is, found once per class: a read visits every object several times, and a
// chain of failing casts for each visit cost more than reading its fields.
enum Art : unsigned {
    kAbfluss = 1u << 0,
    kParameter = 1u << 1,
    kMRFlaeche = 1u << 2,
    kBecken = 1u << 3,
    kSpeicher = 1u << 4,
    kMulde = 1u << 5,
    kRigole = 1u << 6,
    kSorvan = 1u << 7,
    kMRElement = 1u << 8,
    kGruendach = 1u << 9,
    kFlaechenVersickerung = 1u << 10,
    kSchacht = 1u << 11,
};

unsigned ArtenVon(CObjekt& o)
{
    static std::unordered_map<std::type_index, unsigned> arten;
    auto [it, neu] = arten.try_emplace(std::type_index(typeid(o)), 0u);
    if (neu) {
        unsigned a = 0;
        auto ist = [&](auto* p, Art art) { a |= p ? art : 0u; };
        ist(dynamic_cast<CAbfluss*>(&o), kAbfluss);
        ist(dynamic_cast<CAbflBildParamBasis*>(&o), kParameter);
        ist(dynamic_cast<CMRFlaeche*>(&o), kMRFlaeche);
        ist(dynamic_cast<CBecken*>(&o), kBecken);
        ist(dynamic_cast<CBrauchwasserSpeicher*>(&o), kSpeicher);
        ist(dynamic_cast<CMulde*>(&o), kMulde);
        ist(dynamic_cast<CRigoleBasis*>(&o), kRigole);
        ist(dynamic_cast<CSorvan*>(&o), kSorvan);
        ist(dynamic_cast<CMuldenRigolenElement*>(&o), kMRElement);
        ist(dynamic_cast<CGruendach*>(&o), kGruendach);
        ist(dynamic_cast<CFlaechenVersickerung*>(&o), kFlaechenVersickerung);
        ist(dynamic_cast<CSchachtVersickerung*>(&o), kSchacht);
        it->second = a;
    }
    return it->second;
}

template <class T>
T* Als(CObjekt& o, unsigned arten, Art art)
{
    return (arten & art) ? static_cast<T*>(&o) : nullptr;
}

void Besuche(CObjekt& o, Besuch& b)
{
    const unsigned arten = ArtenVon(o);
    if (auto* a = Als<CAbfluss>(o, arten, kAbfluss)) {
        double verd = a->getProzVerd(), vers = a->getProzVers(), qab = a->getProzQab();
        int mm = a->iWBinMM;
        bool anteile = false;
        // A cistern's infiltration share is the water withdrawn for use.
        Anteile(b, verd, vers, qab, (arten & kSpeicher) ? "Entnahme [%]" : "Versickerung [%]",
                anteile);
        b.Ganz("Wasserbilanz in mm (0 nein, 1 ja)", mm, 0, 1);
        if (b.Setzt()) {
            if (anteile)
                a->setWBProz(verd, qab, vers);
            a->iWBinMM = mm;
        }
    }
    if (auto* p = Als<CAbflBildParamBasis>(o, arten, kParameter)) {
        double verd = p->getProzVerd(), vers = p->getProzVers(), qab = p->getProzQab();
        bool anteile = false;
        Anteile(b, verd, vers, qab, "Versickerung [%]", anteile);
        if (b.Setzt() && anteile)
            p->setWBProz(verd, qab, vers, p->getWBMarke());
    }
    if (auto* f = Als<CMRFlaeche>(o, arten, kMRFlaeche)) {
        int einheit = f->iEinheit;
        b.Ganz("Flächeneinheit (0 m², 1 ha)", einheit, 0, 1);
        if (b.Setzt())
            f->iEinheit = einheit;
    }
    // The design host's basin record leaves the overflow height out.
    if (auto* becken = Als<CBecken>(o, arten, kBecken); becken && CTarveloObjekt::IsPelvarBasis()) {
        double hoehe = becken->fUeberlaufhoehe;
        b.Zahl("Überlaufhöhe [m]", hoehe, 0.0, 9999.0);
        if (b.Setzt())
            becken->fUeberlaufhoehe = hoehe;
    }
    // The design hosts' basin record has no field for where its overflow goes.
    if (auto* becken = Als<CBecken>(o, arten, kBecken);
        becken && becken->HatNebenziel(CAbfluss::Nebenziel::Ueberlauf) && !becken->UeberlaufzielImSatz()) {
        UxString ziel = becken->getNebenziel(CAbfluss::Nebenziel::Ueberlauf);
        b.Text("Überlaufziel", ziel);
        if (b.Setzt())
            becken->setNebenziel(CAbfluss::Nebenziel::Ueberlauf, ziel);
    }
    if (auto* z = Als<CBrauchwasserSpeicher>(o, arten, kSpeicher)) {
        int nutzung = z->iReserve;
        b.Ganz("Nutzung (0 Haushalt, 1 Bewässerung)", nutzung, 0, 1);
        if (b.Setzt())
            z->iReserve = nutzung;
    }
    // The other hosts' swale record holds it.
    if (auto* m = Als<CMulde>(o, arten, kMulde); m && CTarveloObjekt::IsPelvarBasis()) {
        double verhaeltnis = m->fAsAred;
        b.Zahl("As/Ared", verhaeltnis, 0.0, 9.99);
        if (b.Setzt())
            m->fAsAred = verhaeltnis;
    }
    if (auto* r = Als<CRigoleBasis>(o, arten, kRigole)) {
        // The fill by its name in the table; its module sizes are the element's own.
        const CRigolenFuellkoerper& eigen = r->GetFuellkoerper();
        UxString name = CRigoleBasis::FuellkoerperTyp(r->iFuellkoerper).sName;
        double breite = eigen.fBreite, laenge = eigen.fLaenge, hoehe = eigen.fHoehe;
        int module = r->iAnzahlModule;
        int typ = r->iFuellkoerper;
        if (b.Text("Füllkörper", name)) {
            typ = -1;
            for (int i = 0; i < CRigoleBasis::iAnzahlFuellkoerper; ++i)
                if (CRigoleBasis::FuellkoerperTyp(i).sName == name)
                    typ = i;
            b.Pruefe(typ >= 0, "Füllkörper");
        }
        b.Zahl("Modulbreite [m]", breite, 0.0, 999.0);
        b.Zahl("Modullänge [m]", laenge, 0.0, 999.0);
        b.Zahl("Modulhöhe [m]", hoehe, 0.0, 999.0);
        b.Ganz("Anzahl Module", module, 0, 999999);
        if (b.Setzt()) {
            if (typ != r->iFuellkoerper)
                r->SetFuellkoerper(typ);
            r->Fuellkoerper().fBreite = breite;
            r->Fuellkoerper().fLaenge = laenge;
            r->Fuellkoerper().fHoehe = hoehe;
            r->iAnzahlModule = module;
        }
    }
    if (auto* s = Als<CSorvan>(o, arten, kSorvan)) {
        int mitte = s->iMitTeil, rechts = s->bSRechts, links = s->bSLinks, reihen = s->iRlTyp;
        b.Ganz("Mittelteile", mitte, 0, 9999);
        b.Ganz("Endteil rechts (0 nein, 1 ja)", rechts, 0, 1);
        b.Ganz("Endteil links (0 nein, 1 ja)", links, 0, 1);
        b.Ganz("Module (0 einreihig, 1 zweireihig, 2 frei)", reihen, 0, 2);
        if (b.Setzt()) {
            s->iMitTeil = mitte;
            s->bSRechts = rechts;
            s->bSLinks = links;
            s->iRlTyp = reihen;
        }
    }
    if (auto* e = Als<CMuldenRigolenElement>(o, arten, kMRElement)) {
        int typ = e->iMRTyp;
        b.Ganz("Typ (0 Element unvernetzt, 1 System, 2 System gedichtet)", typ, 0, 2);
        if (b.Setzt())
            e->iMRTyp = typ;
    }
    if (auto* g = Als<CGruendach>(o, arten, kGruendach)) {
        int typ = g->iTypGruendach, einheit = g->iEinheitFlaeche;
        double flaeche = g->fFlaecheWB;
        b.Ganz("Typ (0 extensiv, 1 intensiv)", typ, 0, 1);
        b.Zahl("Fläche [ha]", flaeche, 0.0, 1e6);
        b.Ganz("Flächeneinheit (0 m², 1 ha)", einheit, 0, 1);
        if (b.Setzt()) {
            g->iTypGruendach = typ;
            g->fFlaecheWB = flaeche;
            g->iEinheitFlaeche = einheit;
        }
    }
    if (auto* f = Als<CFlaechenVersickerung>(o, arten, kFlaechenVersickerung)) {
        double dauer = f->fDauerMass;
        b.Zahl("Dauer Bemessungsregen [min]", dauer, 0.0, 9999.0);
        if (b.Setzt())
            f->fDauerMass = dauer;
    }
    if (auto* s = Als<CSchachtVersickerung>(o, arten, kSchacht)) {
        double tiefe = s->fReserve;
        b.Zahl("Tiefenlage Zulauf [m]", tiefe, 0.0, 999999.0);
        if (b.Setzt())
            s->fReserve = tiefe;
    }
}

// Each value as the CSV writer writes it.
class Sammeln : public Besuch {
public:
    bool Zahl(const char* titel, double& wert, double, double) override { return Neu(titel, [&](UxCSVOutput& o) { o << wert; }); }
    bool Ganz(const char* titel, int& wert, int, int) override { return Neu(titel, [&](UxCSVOutput& o) { o << wert; }); }
    bool Text(const char* titel, UxString& wert) override
    {
        // A name may hold the separator or a quote: it goes in quotes, as the record's own
        // fields do.
        const std::string t = wert.str();
        if (t.find_first_of(";\"") == std::string::npos)
            return Neu(titel, [&](UxCSVOutput& o) { o << wert; });
        std::string zitiert = "\"";
        for (char c : t) {
            zitiert += c;
            if (c == '"')
                zitiert += c;
        }
        felder.push_back({titel, zitiert + '"'});
        return false;
    }
    std::vector<csvsatz::Feld> felder;

    // One value at a time into a buffer of its own: a writer for each value cost more than the
    // values, so one writer serves every field of a file.
    struct Puffer {
        Puffer() : aus(text, "", 0, 0, 0, ';', 0) {}
        std::stringbuf text;
        UxCSVOutput aus;
    };
    explicit Sammeln(Puffer& p) : p_(p) {}

private:
    template <class F>
    bool Neu(const char* titel, F schreibe)
    {
        p_.text.str(std::string());
        schreibe(p_.aus);
        felder.push_back({titel, p_.text.str()});
        return false;
    }
    Puffer& p_;
};

// The titles alone, without writing a value.
class Titel : public Besuch {
public:
    bool Zahl(const char* titel, double&, double, double) override { return Neu(titel); }
    bool Ganz(const char* titel, int&, int, int) override { return Neu(titel); }
    bool Text(const char* titel, UxString&) override { return Neu(titel); }
    bool Hat(const std::string& titel) const
    {
        for (const char* t : titel_)
            if (titel == t)
                return true;
        return false;
    }
    bool Leer() const { return titel_.empty(); }

private:
    bool Neu(const char* titel)
    {
        titel_.push_back(titel);
        return false;
    }
    std::vector<const char*> titel_;
};

// The values of a line, by their titles.
class Lesen : public Besuch {
public:
    Lesen(const std::vector<csvsatz::Feld>& felder, bool setzt) : felder_(felder), setzt_(setzt) {}
    bool Zahl(const char* titel, double& wert, double von, double bis) override
    {
        const std::string* text = Wert(titel);
        if (!text)
            return false;
        std::optional<double> v = platform::ParseDouble(*text);
        if (!v)
            v = platform::ParseDouble(*text, platform::DecimalChar() == '.' ? ',' : '.');
        if (!v || !std::isfinite(*v) || *v < von || *v > bis) {
            Pruefe(false, titel);
            return false;
        }
        wert = *v;
        return true;
    }
    bool Ganz(const char* titel, int& wert, int von, int bis) override
    {
        double d = 0.0;
        if (!Zahl(titel, d, von, bis))
            return false;
        if (d != std::floor(d)) {
            Pruefe(false, titel);
            return false;
        }
        wert = static_cast<int>(d);
        return true;
    }
    bool Text(const char* titel, UxString& wert) override
    {
        const std::string* text = Wert(titel);
        if (!text)
            return false;
        const std::string& t = *text;
        if (t.size() < 2 || t.front() != '"' || t.back() != '"') {
            wert = UxString(t.c_str());
            return true;
        }
        std::string klar;
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            klar += t[i];
            if (t[i] == '"' && t[i + 1] == '"')
                ++i;
        }
        wert = UxString(klar.c_str());
        return true;
    }
    void Pruefe(bool ok, const char* titel) override
    {
        if (!ok && falsch.empty())
            falsch = titel;
    }
    bool Setzt() const override { return setzt_; }
    // The title of the first field the file holds wrong.
    std::string falsch;

private:
    // A record has a handful of such fields: a search along them beats building a map.
    const std::string* Wert(const char* titel) const
    {
        for (const csvsatz::Feld& f : felder_)
            if (f.titel == titel)
                return &f.text;
        return nullptr;
    }
    const std::vector<csvsatz::Feld>& felder_;
    bool setzt_;
};

} // namespace

std::vector<std::string_view> csvsatz::Teile(std::string_view zeile)
{
    std::vector<std::string_view> t;
    if (zeile.empty())
        return t;
    // Most lines hold no quote: their fields end at every separator, found by the library's
    // search rather than a look at each character of a record of some thousand.
    if (zeile.find('"') == std::string_view::npos) {
        t.reserve(static_cast<size_t>(std::count(zeile.begin(), zeile.end(), ';')) + 1);
        size_t anfang = 0;
        for (size_t ende; (ende = zeile.find(';', anfang)) != std::string_view::npos; anfang = ende + 1)
            t.push_back(zeile.substr(anfang, ende - anfang));
        if (zeile.back() != ';')
            t.push_back(zeile.substr(anfang));
        return t;
    }
    bool zitat = false;
    size_t anfang = 0;
    for (size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        if (c == '"')
            zitat = !zitat;
        else if (c == ';' && !zitat) {
            t.push_back(zeile.substr(anfang, i - anfang));
            anfang = i + 1;
        }
    }
    if (zeile.back() != ';')
        t.push_back(zeile.substr(anfang));
    return t;
}

std::vector<csvsatz::Feld> csvsatz::Felder(CObjekt& o)
{
    Sammeln::Puffer puffer;
    Sammeln s(puffer);
    Besuche(o, s);
    return s.felder;
}

struct csvsatz::Schreiber::Puffer {
    explicit Puffer(UxCSVOutput& out) : aus(satz, out.getName().c_str(), 0, 0, 1, ';', 0) {}
    Sammeln::Puffer felder;
    std::stringbuf satz;
    UxCSVOutput aus;
};

csvsatz::Schreiber::Schreiber(UxCSVOutput& out) : out_(out) {}

csvsatz::Schreiber::~Schreiber() = default;

void csvsatz::Schreiber::Schreibe(CObjekt& o)
{
    if (!p_)
        p_ = std::make_unique<Puffer>(out_);
    Sammeln sammeln(p_->felder);
    Besuche(o, sammeln);
    const std::vector<Feld>& felder = sammeln.felder;
    if (felder.empty()) {
        o.SchreibeObjekt(out_, 0);
        return;
    }
    p_->satz.str(std::string());
    o.SchreibeObjekt(p_->aus, 0);
    std::string text = p_->satz.str();
    // The fields go behind the data line and behind the title line in front of it, if any.
    const auto zeilenEnde = [&](size_t anfang) {
        const size_t e = text.find("\r\n", anfang);
        return e == std::string::npos ? text.size() : e;
    };
    size_t titel = std::string::npos, daten = 0;
    while (daten < text.size() && text.compare(daten, 4, "REM_") == 0) {
        titel = daten;
        daten = std::min(zeilenEnde(daten) + 2, text.size());
    }
    if (daten < text.size()) {
        std::string titelTeil, datenTeil;
        for (const Feld& f : felder) {
            titelTeil += f.titel + ";";
            datenTeil += f.text + ";";
        }
        text.insert(zeilenEnde(daten), datenTeil);
        if (titel != std::string::npos)
            text.insert(zeilenEnde(titel), titelTeil);
    }
    if (!text.empty() && !text.ends_with("\r\n"))
        text += "\r\n";
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out_.fail()) {
        throw ::SchreibFehler(out_);
    }
}

void csvsatz::Schreibe(UxCSVOutput& out, CObjekt& o)
{
    Schreiber(out).Schreibe(o);
}

std::vector<csvsatz::Feld> csvsatz::Lies(UxCSVInput& in, const std::vector<UxString>& titel, CObjekt& o)
{
    Titel eigene;
    Besuche(o, eigene);
    if (eigene.Leer())
        return {};
    // The fields behind the record are the titles of its own at the line's end.
    size_t anfang = titel.size();
    while (anfang > 1 && eigene.Hat(titel[anfang - 1].str()))
        --anfang;
    const std::string_view zeile = in.currentLine();
    std::vector<std::string_view> hinten;
    if (zeile.find('"') == std::string_view::npos) {
        // Without quotes a line's fields are its separators and what follows the last one: its
        // last few are found from its end, and a record of a thousand characters is not split.
        size_t anzahl = static_cast<size_t>(std::count(zeile.begin(), zeile.end(), ';'));
        if (!zeile.empty() && zeile.back() != ';')
            ++anzahl;
        if (anzahl != titel.size())
            return {};
        size_t ende = zeile.empty() || zeile.back() != ';' ? zeile.size() : zeile.size() - 1;
        for (size_t i = anfang; i < titel.size(); ++i) {
            const size_t trenner = ende == 0 ? std::string_view::npos : zeile.rfind(';', ende - 1);
            const size_t beginn = trenner == std::string_view::npos ? 0 : trenner + 1;
            hinten.insert(hinten.begin(), zeile.substr(beginn, ende - beginn));
            ende = trenner == std::string_view::npos ? 0 : trenner;
        }
    } else {
        const std::vector<std::string_view> werte = Teile(zeile);
        if (werte.size() != titel.size())
            return {};
        hinten.assign(werte.begin() + static_cast<std::ptrdiff_t>(anfang), werte.end());
    }
    std::vector<Feld> felder;
    for (size_t i = anfang; i < titel.size(); ++i)
        felder.push_back({titel[i].str(), std::string(hinten[i - anfang])});
    return felder;
}

bool csvsatz::Setze(CObjekt& o, const std::vector<Feld>& felder, std::string* falsch)
{
    if (felder.empty())
        return true;
    Lesen pruefen(felder, false);
    Besuche(o, pruefen);
    if (!pruefen.falsch.empty()) {
        if (falsch)
            *falsch = pruefen.falsch;
        return false;
    }
    Lesen setzen(felder, true);
    Besuche(o, setzen);
    return true;
}

namespace {

// What the reader found behind the records of the file it read last.
struct Gelesen {
    const CTarveloObjekt* modell = nullptr;
    std::unordered_map<const CObjekt*, std::vector<csvsatz::Feld>> felder;
};

Gelesen& Letzte()
{
    static Gelesen g;
    return g;
}

} // namespace

void csvsatz::Beginne(const CTarveloObjekt& m)
{
    Letzte().modell = &m;
    Letzte().felder.clear();
}

void csvsatz::Merke(const CTarveloObjekt& m, const CObjekt* o, std::vector<Feld> felder)
{
    if (Letzte().modell != &m)
        Beginne(m);
    Letzte().felder[o] = std::move(felder);
}

std::vector<csvsatz::Feld> csvsatz::Gemerkt(const CTarveloObjekt& m, const CObjekt* o)
{
    if (Letzte().modell != &m)
        return {};
    auto it = Letzte().felder.find(o);
    return it == Letzte().felder.end() ? std::vector<Feld>{} : it->second;
}
