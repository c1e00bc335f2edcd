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

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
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

void Besuche(CObjekt& o, Besuch& b)
{
    if (auto* a = dynamic_cast<CAbfluss*>(&o)) {
        double verd = a->getProzVerd(), vers = a->getProzVers(), qab = a->getProzQab();
        int mm = a->iWBinMM;
        bool anteile = false;
        // A cistern's infiltration share is the water withdrawn for use.
        Anteile(b, verd, vers, qab, dynamic_cast<CBrauchwasserSpeicher*>(a) ? "Entnahme [%]" : "Versickerung [%]",
                anteile);
        b.Ganz("Wasserbilanz in mm (0 nein, 1 ja)", mm, 0, 1);
        if (b.Setzt()) {
            if (anteile)
                a->setWBProz(verd, qab, vers);
            a->iWBinMM = mm;
        }
    }
    if (auto* p = dynamic_cast<CAbflBildParamBasis*>(&o)) {
        double verd = p->getProzVerd(), vers = p->getProzVers(), qab = p->getProzQab();
        bool anteile = false;
        Anteile(b, verd, vers, qab, "Versickerung [%]", anteile);
        if (b.Setzt() && anteile)
            p->setWBProz(verd, qab, vers, p->getWBMarke());
    }
    if (auto* f = dynamic_cast<CMRFlaeche*>(&o)) {
        int einheit = f->iEinheit;
        b.Ganz("Flächeneinheit (0 m², 1 ha)", einheit, 0, 1);
        if (b.Setzt())
            f->iEinheit = einheit;
    }
    // The design host's basin record leaves the overflow height out.
    if (auto* becken = dynamic_cast<CBecken*>(&o); becken && CTarveloObjekt::IsPelvarBasis()) {
        double hoehe = becken->fUeberlaufhoehe;
        b.Zahl("Überlaufhöhe [m]", hoehe, 0.0, 9999.0);
        if (b.Setzt())
            becken->fUeberlaufhoehe = hoehe;
    }
    // The design hosts' basin record has no field for where its overflow goes.
    if (auto* becken = dynamic_cast<CBecken*>(&o);
        becken && becken->HatNebenziel(CAbfluss::Nebenziel::Ueberlauf) && !becken->UeberlaufzielImSatz()) {
        UxString ziel = becken->getNebenziel(CAbfluss::Nebenziel::Ueberlauf);
        b.Text("Überlaufziel", ziel);
        if (b.Setzt())
            becken->setNebenziel(CAbfluss::Nebenziel::Ueberlauf, ziel);
    }
    if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(&o)) {
        int nutzung = z->iReserve;
        b.Ganz("Nutzung (0 Haushalt, 1 Bewässerung)", nutzung, 0, 1);
        if (b.Setzt())
            z->iReserve = nutzung;
    }
    // The other hosts' swale record holds it.
    if (auto* m = dynamic_cast<CMulde*>(&o); m && CTarveloObjekt::IsPelvarBasis()) {
        double verhaeltnis = m->fAsAred;
        b.Zahl("As/Ared", verhaeltnis, 0.0, 9.99);
        if (b.Setzt())
            m->fAsAred = verhaeltnis;
    }
    if (auto* r = dynamic_cast<CRigoleBasis*>(&o)) {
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
    if (auto* s = dynamic_cast<CSorvan*>(&o)) {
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
    if (auto* e = dynamic_cast<CMuldenRigolenElement*>(&o)) {
        int typ = e->iMRTyp;
        b.Ganz("Typ (0 Element unvernetzt, 1 System, 2 System gedichtet)", typ, 0, 2);
        if (b.Setzt())
            e->iMRTyp = typ;
    }
    if (auto* g = dynamic_cast<CGruendach*>(&o)) {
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
    if (auto* f = dynamic_cast<CFlaechenVersickerung*>(&o)) {
        double dauer = f->fDauerMass;
        b.Zahl("Dauer Bemessungsregen [min]", dauer, 0.0, 9999.0);
        if (b.Setzt())
            f->fDauerMass = dauer;
    }
    if (auto* s = dynamic_cast<CSchachtVersickerung*>(&o)) {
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

private:
    template <class F>
    bool Neu(const char* titel, F schreibe)
    {
        std::stringbuf text;
        {
            UxCSVOutput o(text, "", 0, 0, 0, ';', 0);
            schreibe(o);
        }
        felder.push_back({titel, text.str()});
        return false;
    }
};

// The values of a line, by their titles.
class Lesen : public Besuch {
public:
    Lesen(const std::vector<csvsatz::Feld>& felder, bool setzt) : setzt_(setzt)
    {
        for (const csvsatz::Feld& f : felder)
            werte_[f.titel] = f.text;
    }
    bool Zahl(const char* titel, double& wert, double von, double bis) override
    {
        auto it = werte_.find(titel);
        if (it == werte_.end())
            return false;
        std::optional<double> v = platform::ParseDouble(it->second);
        if (!v)
            v = platform::ParseDouble(it->second, platform::DecimalChar() == '.' ? ',' : '.');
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
        auto it = werte_.find(titel);
        if (it == werte_.end())
            return false;
        const std::string& t = it->second;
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
    std::map<std::string, std::string> werte_;
    bool setzt_;
};

} // namespace

std::vector<std::string> csvsatz::Teile(const std::string& zeile)
{
    std::vector<std::string> t;
    if (zeile.empty())
        return t;
    t.emplace_back();
    bool zitat = false;
    for (char c : zeile) {
        if (c == '"')
            zitat = !zitat;
        if (c == ';' && !zitat)
            t.emplace_back();
        else
            t.back() += c;
    }
    if (zeile.back() == ';')
        t.pop_back();
    return t;
}

std::vector<csvsatz::Feld> csvsatz::Felder(CObjekt& o)
{
    Sammeln s;
    Besuche(o, s);
    return s.felder;
}

void csvsatz::Schreibe(UxCSVOutput& out, CObjekt& o)
{
    const std::vector<Feld> felder = Felder(o);
    if (felder.empty()) {
        o.SchreibeObjekt(out, 0);
        return;
    }
    std::stringbuf satz;
    {
        UxCSVOutput aus(satz, out.getName().c_str(), 0, 0, 1, ';', 0);
        o.SchreibeObjekt(aus, 0);
    }
    std::vector<std::string> zeilen;
    const std::string text = satz.str();
    for (size_t a = 0; a < text.size();) {
        const size_t e = text.find("\r\n", a);
        zeilen.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
        a = e == std::string::npos ? text.size() : e + 2;
    }
    // The data line follows the title line, if there is one.
    size_t daten = 0;
    while (daten < zeilen.size() && zeilen[daten].rfind("REM_", 0) == 0)
        ++daten;
    if (daten < zeilen.size()) {
        for (const Feld& f : felder) {
            if (daten > 0)
                zeilen[daten - 1] += f.titel + ";";
            zeilen[daten] += f.text + ";";
        }
    }
    std::string ganz;
    for (const std::string& z : zeilen)
        ganz += z + "\r\n";
    out.write(ganz.data(), static_cast<std::streamsize>(ganz.size()));
    if (out.fail()) {
        throw ::SchreibFehler(out);
    }
}

std::vector<csvsatz::Feld> csvsatz::Lies(UxCSVInput& in, const std::vector<UxString>& titel, CObjekt& o)
{
    std::set<std::string> eigene;
    for (const Feld& f : Felder(o))
        eigene.insert(f.titel);
    const std::vector<std::string> werte = Teile(in.currentLine());
    if (eigene.empty() || werte.size() != titel.size())
        return {};
    // The fields behind the record are the titles of its own at the line's end.
    size_t anfang = titel.size();
    while (anfang > 1 && eigene.count(titel[anfang - 1].str()))
        --anfang;
    std::vector<Feld> felder;
    for (size_t i = anfang; i < titel.size(); ++i)
        felder.push_back({titel[i].str(), werte[i]});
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
