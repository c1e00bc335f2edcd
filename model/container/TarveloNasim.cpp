// The outside rainfall-runoff program's system description: blocks of words that either
// describe a model object or relate the program's system elements, linked at the end.
#include "model/container/TarveloObjekt.h"
#include "model/container/TarveloNasim.h"

#include "base/UxCSV.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Landnutzung.h"
#include "model/flow/Abfluss.h"
#include "model/flow/KnotenHilfen.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Jahresgang.h"
#include "model/retention/MRFlaeche.h"
#include "platform/UiServices.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

inline constexpr UINT WM_EINLESEN = WM_USER + 100;

// Blank runs outside double quotes separate the words; quotes stay with their word.
std::vector<std::string> Woerter(const std::string& text)
{
    std::vector<std::string> w;
    std::string wort;
    bool zitat = false, offen = false;
    for (char c : text) {
        if (c == '"')
            zitat = !zitat;
        if (!zitat && (c == ' ' || c == '\t')) {
            if (offen)
                w.push_back(wort);
            wort.clear();
            offen = false;
            continue;
        }
        wort += c;
        offen = true;
    }
    if (offen)
        w.push_back(wort);
    return w;
}

// From the start word: one word passed over, then key and value, then two words not used.
std::vector<std::pair<std::string, std::string>> Paare(const std::vector<std::string>& w, size_t start)
{
    std::vector<std::pair<std::string, std::string>> p;
    for (size_t i = start + 1; i + 1 < w.size(); i += 4)
        p.emplace_back(w[i], w[i + 1]);
    return p;
}

UxString Wert(std::string s, bool kurzname)
{
    for (char& c : s) {
        if (c == '"')
            c = ' ';
        else if (kurzname && c == '.')
            c = ',';
        else if (kurzname && c == '#')
            c = '0';
    }
    UxString u(s);
    u.Trim();
    return u;
}

template <class T>
T* NachSE(const CObjektListe* liste, const UxString& se)
{
    if (liste)
        for (CObjekt* o : *liste)
            if (auto* t = dynamic_cast<T*>(o); t && t->getNameSE() == se)
                return t;
    return nullptr;
}

// The flow elements of a list by their names as the relations spell them, quotes dropped:
// an object block keeps its name's quotes, the relations do not. The first of a name wins.
class NachName {
public:
    explicit NachName(const CObjektListe* liste)
    {
        if (liste)
            for (CObjekt* o : *liste)
                if (auto* a = dynamic_cast<CAbfluss*>(o))
                    elemente_.emplace(Wert(o->getName().str(), false).str(), a);
    }
    CAbfluss* operator()(const UxString& name) const
    {
        auto it = elemente_.find(name.str());
        return it == elemente_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string, CAbfluss*> elemente_;
};

} // namespace

void CNasimBeziehung::LeseNasim(const std::vector<std::string>& w, size_t start)
{
    for (auto& [k, v] : Paare(w, start)) {
        if (k == "tg" || k == "obertg" || k == "te" || k == "efl")
            sErster = Wert(v, false);
        else if (k == "cont" || k == "urbantg" || k == "lntzg")
            sZweiter = Wert(v, false);
    }
}

void CNasimAbflZufl::LeseNasim(const std::vector<std::string>& w, size_t start)
{
    for (auto& [k, v] : Paare(w, start)) {
        if (k == "zufluss")
            sZufluss = Wert(v, false);
        else if (k == "abfluss")
            sAbfluss = Wert(v, false);
    }
}

void CNasimIntSE::LeseNasim(const std::vector<std::string>& w, size_t start)
{
    for (auto& [k, v] : Paare(w, start))
        if (k == "name_kurz")
            sKurz = Wert(v, true);
}

int CTarveloObjekt::LeseNasimDatei(UxCSVInput& in)
{
    UxString datei = in.getName();
    if (!in.is_open())
        throw CFehler(0, FEHLER_LESEN, datei);
    NeuBodenKlasse();
    NeuABP();
    NeuGang();
    const double laenge = static_cast<double>(in.getFileLength());

    // The records live until the linking at the end has used them.
    std::vector<std::unique_ptr<CNasimBeziehung>> beziehungen;
    std::vector<std::unique_ptr<CNasimAbflZufl>> verbindungen;
    std::vector<std::unique_ptr<CNasimIntSE>> elemente;

    // The next line; false at the end of the data, which the first empty line also marks.
    auto naechste = [&in]() {
        try {
            in.nextline();
        } catch (UxCSVInput::Failure&) {
            return false;
        }
        return !in.eof();
    };

    in.Reset(0);
    double gelesen = 0.0;
    if (naechste()) {
        for (;;) {
            // The lines of a block up to a line ")" alone; an unfinished block is dropped.
            // Quotes close within their line, so a word stands on one: its line is kept.
            std::vector<std::string> w;
            std::vector<long> wortZeile;
            size_t gelesenBlock = 0;
            long ersteZeile = 0;
            bool ende = false;
            for (;;) {
                if (!naechste()) {
                    ende = true;
                    break;
                }
                if (!ersteZeile)
                    ersteZeile = in.lineNumber();
                std::string zeile = in.currentText();
                // A name would end at a zero byte: the file is refused at that line.
                if (zeile.find('\0') != std::string::npos)
                    throw CFehler(0, FEHLER_LESEN, datei, static_cast<int>(in.lineNumber()));
                // Quotes hold a word's blanks, and the writer puts each word on one line: a
                // quote left open would take the rest of the block into that word.
                if (std::count(zeile.begin(), zeile.end(), '"') % 2 != 0) {
                    UxString text, grund;
                    grund.LoadString(6045);
                    text.Format("%s in Zeile %ld: %s", datei.c_str(), in.lineNumber(), grund.c_str());
                    throw CFehler(0, FEHLER_LESEN, text);
                }
                if (zeile == ")")
                    break;
                gelesenBlock += zeile.size() + 1;
                for (std::string& wort : Woerter(zeile)) {
                    w.push_back(std::move(wort));
                    wortZeile.push_back(in.lineNumber());
                }
            }
            if (ende)
                break;
            gelesen += static_cast<double>(gelesenBlock);
            SendMessageA(WM_EINLESEN, 6011, laenge > 0.0 ? gelesen / laenge * 100.0 : 0.0);

            if (w.size() < 2)
                continue;
            const std::string typ = w[1];
            const bool objekt = typ == "Efl" || typ == "TG" || typ == "UrbanTG" || typ == "Kreiskanal" ||
                                typ == "FaktorJahresgang" || typ == "Lntzg" || typ == "Boart" || typ == "IntSE";
            // The objects' readers take their words with ';' between: a ';' in a key or value
            // would move every pair behind it. The name is given to the object itself, and the
            // readers pass over where it stands.
            const bool satzLeser = objekt && typ != "IntSE";
            for (size_t i = 3; satzLeser && i < w.size(); ++i)
                if (w[i].find(';') != std::string::npos) {
                    UxString text, grund;
                    grund.LoadString(6046);
                    grund.Replace("%1", UxString(w[i]));
                    text.Format("%s in Zeile %ld: %s", datei.c_str(), wortZeile[i], grund.c_str());
                    throw CFehler(0, FEHLER_LESEN, text);
                }
            // The words as the objects' readers take them, ';' between, and where word 4 and
            // word 5 begin: the readers that pass a word over start at the one, the readers
            // of plain pairs at the other.
            std::string satz;
            size_t ab4 = std::string::npos, ab5 = std::string::npos;
            for (size_t i = 0; i < w.size(); ++i) {
                if (i)
                    satz += ';';
                if (i == 3)
                    ab4 = satz.size();
                if (i == 4)
                    ab5 = satz.size();
                if (i != 2 || w[i].find(';') == std::string::npos)
                    satz += w[i];
            }
            const int pos4 = static_cast<int>(ab4 == std::string::npos ? satz.size() : ab4);
            const int pos5 = static_cast<int>(ab5 == std::string::npos ? satz.size() : ab5);

            if (objekt && w.size() < 3) {
                // A block that should name something and does not is a broken file.
                throw CFehler(0, FEHLER_LESEN, datei, static_cast<int>(ersteZeile));
            }
            const UxString name = objekt ? UxString(w[2]) : UxString();
            if (typ == "Efl") {
                auto* f = new CMRFlaeche(this, name);
                f->LeseNasim(UxString(satz), pos4);
            } else if (typ == "TG" || typ == "UrbanTG") {
                auto* g = new CGebiet(this, name);
                g->LeseNasim(UxString(satz), pos4, typ == "UrbanTG" ? 1 : 0);
            } else if (typ == "Kreiskanal") {
                auto* r = new CRohrleitung(this, name);
                r->LeseNasim(UxString(satz), pos4);
            } else if (typ == "FaktorJahresgang") {
                auto* j = new CJahresgang(this, name);
                j->LeseNasim(UxString(satz), pos4);
            } else if (typ == "Lntzg") {
                auto* l = new CLandnutzung(this, name);
                l->LeseNasim(UxString(satz), pos5);
            } else if (typ == "Boart") {
                auto* b = new CBodenKlasse(this, name);
                UxString n = name;
                b->setName(n);
                b->LeseNasim(UxString(satz), pos5);
            } else if (typ == "IntSE") {
                // The relations name the element without its quotes; so it is matched.
                auto e = std::make_unique<CNasimIntSE>(Wert(w[2], false));
                e->LeseNasim(w, 3);
                elemente.push_back(std::move(e));
            } else if (typ == "SEAbflZufl") {
                auto v = std::make_unique<CNasimAbflZufl>();
                v->LeseNasim(w, 2);
                verbindungen.push_back(std::move(v));
            } else {
                static const std::pair<const char*, int> kArten[] = {{"TGVonSE", 0},    {"TEVonSE", 1},
                                                                     {"EflVonTG", 2},   {"OberTGVonUrbanTG", 6},
                                                                     {"NatOberflAbflVonTG", 7}, {"LntzgVonEfl", 8}};
                for (auto& [wort, art] : kArten) {
                    if (typ != wort)
                        continue;
                    auto b = std::make_unique<CNasimBeziehung>(art);
                    b->LeseNasim(w, 2);
                    beziehungen.push_back(std::move(b));
                }
            }
        }
    }

    // The relations name each object's system element, or a catchment's target.
    const NachName gebiet(GebietListe), rohr(RohrleitungListe), flaeche(FlaecheListe);
    for (const auto& satz : beziehungen) {
        const CNasimBeziehung& b = *satz;
        switch (b.iArt) {
        case 0:
            if (auto* g = gebiet(b.sErster))
                g->setNameSE(b.sZweiter);
            break;
        case 1:
            if (auto* r = rohr(b.sErster))
                r->setNameSE(b.sZweiter);
            break;
        case 2: {
            CAbfluss* f = flaeche(b.sErster);
            if (f)
                f->setNameSE(b.sZweiter);
            // The sealed part the area's reader split off belongs to the same element; it is
            // named after the area as the area is, quotes and all.
            CAbfluss* vers = f ? dynamic_cast<CAbfluss*>(FlaecheListe->find(f->getName() + "_Vers")) : nullptr;
            if (!vers)
                vers = flaeche(b.sErster + "_Vers");
            if (vers)
                vers->setNameSE(b.sZweiter);
            break;
        }
        case 6:
        case 7:
            if (auto* g = gebiet(b.sErster))
                g->setNameZiel(b.sZweiter);
            break;
        default:
            break;
        }
    }
    // A system element's short name: its catchment takes it, the areas of that catchment
    // drain into it, and its pipe is "R_" and the short name.
    for (const auto& satz : elemente) {
        const CNasimIntSE& e = *satz;
        if (auto* g = NachSE<CAbfluss>(GebietListe, e.sName)) {
            // The areas' elements are the relations' names of the catchment.
            const UxString bisher = Wert(g->getName().str(), false);
            if (FlaecheListe)
                for (CObjekt* o : *FlaecheListe)
                    if (auto* f = dynamic_cast<CAbfluss*>(o); f && f->getNameSE() == bisher) {
                        f->setNameZiel(e.sKurz);
                        f->setNameGebiet(e.sKurz);
                    }
            UxString kurz = e.sKurz;
            g->setName(kurz);
        }
        if (auto* r = NachSE<CAbfluss>(RohrleitungListe, e.sName)) {
            UxString rohr = UxString("R_") + e.sKurz;
            r->setName(rohr);
        }
    }
    if (RohrleitungListe)
        for (CObjekt* o : *RohrleitungListe)
            if (auto* r = dynamic_cast<CAbfluss*>(o))
                if (auto* g = NachSE<CAbfluss>(GebietListe, r->getNameSE()))
                    g->setNameZiel(r->getName());
    for (const auto& satz : verbindungen) {
        const CNasimAbflZufl& v = *satz;
        CAbfluss* oben = NachSE<CAbfluss>(RohrleitungListe, v.sZufluss);
        if (!oben)
            oben = NachSE<CAbfluss>(GebietListe, v.sZufluss);
        CAbfluss* unten = NachSE<CAbfluss>(GebietListe, v.sAbfluss);
        if (!unten)
            unten = NachSE<CAbfluss>(RohrleitungListe, v.sAbfluss);
        if (oben && unten)
            oben->setNameZiel(unten->getName());
    }

    // What drains nowhere goes to the stream: the model's, or in the simulation hosts the one
    // its set-up makes after the file; a model of a host without a stream sends it to the
    // outlet. The user is told how many elements that were.
    UxString abfluss;
    if (CObjekt* s = GetEinzelsatz("CFliessgewaesser"))
        abfluss = s->getName();
    else if (IsTarvBasis())
        abfluss = UxString(3042u);
    else
        abfluss = knoten::Auslass(this);
    int ohneZiel = 0;
    if (AbflussListe)
        for (CObjekt* o : *AbflussListe) {
            auto* a = dynamic_cast<CAbfluss*>(o);
            if (!a || o == GetEinzelsatz("CNirvana") || o == GetEinzelsatz("CFliessgewaesser") ||
                !a->getNameZiel().IsEmpty())
                continue;
            a->setNameZiel(abfluss);
            ++ohneZiel;
        }
    if (ohneZiel > 0) {
        UxString text;
        text.Format("%d Elemente ohne Ziel wurden an \"%s\" angeschlossen.", ohneZiel, abfluss.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    }
    DrawBZ = 1;
    in.Reset(0);
    return 1;
}

namespace {

const bool kNasimLeser = [] {
    CTarveloObjekt::SetzeLeser(CTarveloObjekt::LeserNasim,
                               [](CTarveloObjekt& m, UxCSVInput& in, double) { return m.LeseNasimDatei(in); });
    return true;
}();

} // namespace
