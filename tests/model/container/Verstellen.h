#pragma once
// Elements set to values other than their defaults, through the records that carry them: the
// numbers of an element's CSV record and of its database record are turned, each to another
// value of the same form, as far as the element reads them and writes them back as read. And
// an element's own CSV record and archive, to compare two elements by.
#include "JedeAntwortUi.h"
#include "base/UxCSV.h"
#include "model/container/Anfuegen.h"
#include "model/container/CSVSatz.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace verstellen {

namespace fs = std::filesystem;

inline std::string Lies(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fields of a record line, separators inside quotes kept; the separator that ends the
// line opens an empty last field, so that the fields joined again give the line.
inline std::vector<std::string> Teile(const std::string& zeile)
{
    const std::vector<std::string_view> felder = csvsatz::Teile(zeile);
    std::vector<std::string> t(felder.begin(), felder.end());
    if (zeile.empty() || zeile.back() == ';')
        t.emplace_back();
    return t;
}

inline std::string Zusammen(const std::vector<std::string>& t)
{
    std::string z;
    for (size_t i = 0; i < t.size(); ++i)
        z += (i ? ";" : "") + t[i];
    return z;
}

// Another number of the same form: as many decimals, a whole number stays whole.
inline bool Anders(const std::string& text, std::string& neu)
{
    if (text.empty() || text.find_first_of("eE") != std::string::npos)
        return false;
    char* ende = nullptr;
    const double v = std::strtod(text.c_str(), &ende);
    if (*ende != '\0' || !std::isfinite(v) || v <= -9999.0)
        return false;
    const size_t punkt = text.find('.');
    const int stellen = punkt == std::string::npos ? 0 : static_cast<int>(text.size() - punkt - 1);
    // A switch is turned, any other number grows by a quarter.
    double w = v == 0.0 ? 1.0 : stellen == 0 && v == 1.0 ? 0.0 : v + std::fabs(v) * 0.25;
    const double schritt = std::pow(10.0, -stellen);
    w = std::round(w / schritt) * schritt;
    if (w == v)
        w = v + (stellen ? schritt : 1.0);
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", stellen, w);
    neu = b;
    return neu != text;
}

class Verstellen {
public:
    Verstellen(CObjekt* o, const fs::path& dir, double version) : o_(o), datei_(dir / "verstellen.csv"), version_(version) {}

    // The numbers of the element's CSV record: those the element reads and writes back as
    // read are taken, found in groups (a group that does not come back whole is halved).
    void Csv()
    {
        zeilen_ = Satz();
        if (zeilen_.empty())
            return;
        // Records of some base kinds start with the name, not with a keyword.
        mitWort_ = Teile(zeilen_[0])[0] != o_->getName().str();
        std::vector<std::pair<size_t, size_t>> felder;
        for (size_t z = 0; z < zeilen_.size(); ++z) {
            const std::vector<std::string> teile = Teile(zeilen_[z]);
            for (size_t i = z == 0 ? (mitWort_ ? 2 : 1) : 0; i < teile.size(); ++i) {
                std::string neu;
                if (Anders(teile[i], neu))
                    felder.push_back({z, i});
            }
        }
        Versuche(felder);
        Lese(zeilen_);
        ASSERT_EQ(Satz(), zeilen_) << o_->getName().str() << ": the record reads back as another";
    }

    // The numbers of the element's database record, found in the same way.
    void Datenbank()
    {
        CDBFeldListe* l = o_->GetDBFeldListe();
        if (!l)
            return;
        stand_ = Werte(l);
        std::vector<int> felder;
        for (int p = 1; p <= l->GetCount(); ++p) {
            const CDBFeldInfo* f = l->GetFeld(p);
            std::string neu;
            if (!f->isUntertabelle() && (f->iTyp == DBFELD_DOUBLE || f->iTyp == DBFELD_INT) &&
                Anders(stand_[static_cast<size_t>(p - 1)], neu))
                felder.push_back(p);
        }
        Versuche(l, felder);
        // A value that follows from others may come back rounded to the table's decimals;
        // the files compared show whether that matters.
        Setze(l, stand_);
    }

private:
    void Versuche(CDBFeldListe* l, const std::vector<int>& felder)
    {
        if (felder.empty())
            return;
        std::vector<std::string> versuch = stand_;
        for (int p : felder) {
            std::string& w = versuch[static_cast<size_t>(p - 1)];
            std::string neu;
            Anders(w, neu);
            w = neu;
        }
        if (Setze(l, versuch) && Werte(l) == versuch) {
            stand_ = versuch;
            return;
        }
        if (felder.size() == 1)
            return;
        const auto mitte = felder.begin() + static_cast<std::ptrdiff_t>(felder.size() / 2);
        Versuche(l, {felder.begin(), mitte});
        Versuche(l, {mitte, felder.end()});
    }
    // Reads the values into the element; false when it refuses them.
    bool Setze(CDBFeldListe* l, const std::vector<std::string>& werte)
    {
        l->ResetWerte();
        o_->SchreibeDBFelder(l, 0);
        for (int p = 1; p <= l->GetCount(); ++p)
            Setze(*l->GetFeld(p), werte[static_cast<size_t>(p - 1)]);
        const int fehler = CObjekt::iAnzahlLeseFehler;
        JedeAntwortUi ui;
        try {
            o_->LeseDBFelder(l, 0);
            Vervollstaendigen();
        } catch (...) {
            return false;
        }
        return CObjekt::iAnzahlLeseFehler == fehler && ui.texte.empty();
    }
    // As a model completes what it read: a code outside its field's set is refused, values
    // that follow from others follow, owned parts take their owner's name.
    void Vervollstaendigen()
    {
        PruefeKodes(*o_, FEHLER_LESEN);
        o_->Init2();
        o_->KennlinienAufbauen();
    }
    static std::string Text(const CDBFeldInfo& f)
    {
        char b[64];
        switch (f.iTyp) {
        case DBFELD_INT: return std::to_string(f.iWert);
        case DBFELD_DOUBLE: std::snprintf(b, sizeof b, "%.*f", std::clamp(f.iNachkomma, 0, 10), f.fWert); return b;
        case DBFELD_BOOL: return f.bWert ? "1" : "0";
        case DBFELD_TEXT: return f.sWert.str();
        default: return {};
        }
    }
    static void Setze(CDBFeldInfo& f, const std::string& w)
    {
        if (f.iTyp == DBFELD_INT)
            f.iWert = std::atoi(w.c_str());
        else if (f.iTyp == DBFELD_DOUBLE)
            f.fWert = std::atof(w.c_str());
        else if (f.iTyp == DBFELD_BOOL)
            f.bWert = w == "1";
        else if (f.iTyp == DBFELD_TEXT)
            f.sWert = UxString(w.c_str());
    }
    // The values the element gives its record (with `schreiben` false: what the list holds).
    std::vector<std::string> Werte(CDBFeldListe* l, bool schreiben = true)
    {
        if (schreiben) {
            l->ResetWerte();
            o_->SchreibeDBFelder(l, 0);
        }
        std::vector<std::string> w;
        for (int p = 1; p <= l->GetCount(); ++p)
            w.push_back(Text(*l->GetFeld(p)));
        return w;
    }
    void Versuche(const std::vector<std::pair<size_t, size_t>>& felder)
    {
        if (felder.empty())
            return;
        std::vector<std::string> versuch = zeilen_;
        for (const auto& [z, i] : felder) {
            std::vector<std::string> t = Teile(versuch[z]);
            std::string neu;
            Anders(t[i], neu);
            t[i] = neu;
            versuch[z] = Zusammen(t);
        }
        if (Lese(versuch) && Satz() == versuch) {
            zeilen_ = versuch;
            return;
        }
        if (felder.size() == 1)
            return;
        const auto mitte = felder.begin() + static_cast<std::ptrdiff_t>(felder.size() / 2);
        Versuche({felder.begin(), mitte});
        Versuche({mitte, felder.end()});
    }
    std::vector<std::string> Satz()
    {
        {
            UxCSVOutput out(datei_.c_str(), 0, 0, 0, 1, ';', 0);
            o_->SetAusgabeKopf(0);
            o_->SchreibeObjekt(out, 0);
        }
        std::istringstream s(Lies(datei_));
        std::vector<std::string> z;
        for (std::string l; std::getline(s, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            if (l.rfind("REM_", 0) != 0)
                z.push_back(l);
        }
        return z;
    }
    bool Lese(const std::vector<std::string>& zeilen)
    {
        {
            std::ofstream out(datei_, std::ios::binary);
            for (const std::string& z : zeilen)
                out << z << "\r\n";
        }
        const int fehler = CObjekt::iAnzahlLeseFehler;
        JedeAntwortUi ui;
        try {
            UxCSVInput in(datei_.c_str(), 0, 0, 0, ';', 0);
            in.nextline();
            UxString wort;
            if (mitWort_)
                in >> wort;
            o_->LeseObjekt(in, version_);
            Vervollstaendigen();
        } catch (...) {
            return false;
        }
        return CObjekt::iAnzahlLeseFehler == fehler && ui.texte.empty();
    }

    CObjekt* o_;
    fs::path datei_;
    double version_;
    bool mitWort_ = true;
    std::vector<std::string> zeilen_;
    std::vector<std::string> stand_;
};

// An element's general CSV record, its lines joined.
inline std::string CsvSatz(CObjekt* o, const fs::path& dir)
{
    const fs::path p = dir / "satz.csv";
    {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        o->SetAusgabeKopf(0);
        o->SchreibeObjekt(out, 0);
    }
    std::string s;
    std::istringstream z(Lies(p));
    for (std::string l; std::getline(z, l);)
        if (l.rfind("REM_", 0) != 0)
            s += l.substr(0, l.size() - (!l.empty() && l.back() == '\r')) + ";";
    return s;
}

// An object's own archive: where two files differ, the elements whose archives differ.
inline std::string Einzelarchiv(CObjekt* o) { return anfuegen::Archiv(o); }

// Every record of the model by name: its archive, which holds every value it has.
inline std::map<std::string, std::string> Saetze(CTarveloObjekt& m)
{
    std::map<std::string, std::string> s;
    for (CObjekt* o : *m.Objektliste)
        s[o->getName().str()] += Einzelarchiv(o);
    return s;
}

// A model holding one element of each kind given, completed as a model that was read, each
// element set apart on the map; `csv` and `datenbank` set every value of its CSV record and
// of its database record in a simulation host to one other than its default (the archives,
// which carry every field, want both). Neither: the elements as made.
inline std::unique_ptr<CTarveloObjekt> ModellJederArt(const std::vector<const char*>& klassen,
                                                      std::vector<std::string>& namen, const fs::path& dir, bool csv,
                                                      bool datenbank, int host)
{
    auto m = std::make_unique<CTarveloObjekt>(nullptr, "Rundreise", 0.0);
    std::vector<CObjekt*> elemente;
    for (const char* klasse : klassen) {
        const CRuntimeClass* rc = CRuntimeClass::FromName(klasse);
        EXPECT_TRUE(rc && rc->m_pfnCreateObject) << klasse;
        if (!rc || !rc->m_pfnCreateObject)
            continue;
        auto* o = dynamic_cast<CObjekt*>(rc->CreateObject());
        EXPECT_NE(o, nullptr) << klasse;
        if (!o)
            continue;
        o->EinfuegeInListe(m.get());
        UxString name = UxString(klasse + 1) + " 1";
        o->setName(name);
        o->Init2();
        namen.push_back(name.str());
        elemente.push_back(o);
    }
    m->CheckProg();
    m->Init2();
    m->InitAllgemeinesEtc();
    m->InitNirvanaEtc();
    m->InitBestand();
    double x = 100.0;
    for (CObjekt* o : elemente)
        if (auto* k = dynamic_cast<CKoorObjekt*>(o)) {
            k->setGKK(x, x + 50.0);
            x += 10.0;
        }
    if (!csv && !datenbank)
        return m;
    if (csv)
        for (CObjekt* o : elemente)
            Verstellen(o, dir, m->fVersion).Csv();
    if (datenbank) {
        if (host == 6) {
            iCallingProgramm_g = 4;
            CTarveloObjekt::InitTabellen();
        }
        for (CObjekt* o : elemente)
            Verstellen(o, dir, m->fVersion).Datenbank();
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
    }
    // Completed in the model's own host, as a model read there would be.
    for (CObjekt* o : elemente)
        o->Init2();
    m->InitBestand();
    return m;
}

} // namespace verstellen
