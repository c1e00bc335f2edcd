#include "model/container/Anfuegen.h"

#include "model/container/CSVSatz.h"
#include "model/container/TarveloLeserIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Global.h"
#include "model/objects/LeseAbgleich.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

// An element's record of the general CSV layout, without its title line.
std::string Satz(CObjekt* o)
{
    std::stringbuf puffer;
    {
        UxCSVOutput out(puffer, "Satz", 0, 0, 1, ';', 0);
        o->SetAusgabeKopf(0);
        o->SchreibeObjekt(out, 0);
    }
    o->SetAusgabeKopf(1);
    return puffer.str();
}

// An element's record and the fields behind it, as the element CSV holds them.
std::string Datensatz(CObjekt* o)
{
    std::string s = Satz(o);
    for (const csvsatz::Feld& f : csvsatz::Felder(*o))
        s += f.titel + "=" + f.text + ";";
    return s;
}

// The record of `quelle` read over `ziel`: the values the record holds are the record's,
// every other one stays. False when the record cannot be read back.
bool SatzLesen(CObjekt* ziel, CObjekt* quelle, double version)
{
    const std::string satz = Satz(quelle);
    const std::filesystem::path datei = std::filesystem::temp_directory_path() /
                                        ("kalvena-satz-" + std::to_string(::getpid()) + ".csv");
    {
        std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
        aus << satz;
        if (!aus)
            return false;
    }
    bool ok = true;
    const int fehler = CObjekt::iAnzahlLeseFehler;
    try {
        UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
        in.nextline();
        // Records of some base kinds start with the name, not with a keyword.
        std::string erstes = satz.substr(0, satz.find(';'));
        if (erstes != quelle->getName().str()) {
            UxString wort;
            in >> wort;
        }
        ziel->LeseObjekt(in, version);
    } catch (...) {
        ok = false;
    }
    std::error_code ec;
    std::filesystem::remove(datei, ec);
    return ok && CObjekt::iAnzahlLeseFehler == fehler;
}

// Whether the file's element holds every value the model's does. A design of a file that
// does not keep what it was made with counts as made with what the model's was.
bool WieImModell(CObjekt* o, CObjekt* vorhanden)
{
    auto* b = dynamic_cast<CBecken*>(o);
    auto* v = dynamic_cast<CBecken*>(vorhanden);
    if (!b || !v || !b->bEntwurfOhneEingaben)
        return anfuegen::Archiv(o) == anfuegen::Archiv(vorhanden);
    const std::vector<double> eigene = std::exchange(b->cEntwurfsEingaben, v->cEntwurfsEingaben);
    const bool gleich = anfuegen::Archiv(o) == anfuegen::Archiv(vorhanden);
    b->cEntwurfsEingaben = eigene;
    return gleich;
}

} // namespace

std::string anfuegen::Archiv(CObjekt* o)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << static_cast<CObject*>(o);
        ar.Close();
    }
    const std::vector<BYTE> b = f.Detach();
    return std::string(b.begin(), b.end());
}

void anfuegen::Anfuegen(CTarveloObjekt& ziel, CTarveloObjekt& neu, Format format, std::vector<CObjekt*>& gelesen)
{
    if (!ziel.Objektliste || !neu.Objektliste)
        return;
    // Completed first, as the merge completes it after: what it computes is no change of the file's.
    ziel.InitBestand();
    // A CSV file's elements take their curves from the file's, and name theirs after
    // themselves, as the file's own reader does.
    if (format == Format::Csv)
        neu.KennlinienZuordnen();
    std::unordered_map<std::string, CObjekt*> namen;
    for (CObjekt* o : *ziel.Objektliste)
        namen.try_emplace(o->getName().str(), o);
    // The elements of the open model a clash may change, as they stand.
    std::vector<std::pair<CObjekt*, std::string>> vorher;
    lesen::Einlesebilanz bilanz;
    // The file's objects the model holds as they are leave the file's model at once, but go
    // only when the model has resolved its names again: an element that joins may still refer
    // to one (a cistern to the garden pattern its file brought).
    std::vector<std::unique_ptr<CObjekt>> weg;
    const std::vector<CObjekt*> objekte(neu.Objektliste->begin(), neu.Objektliste->end());
    for (CObjekt* o : objekte) {
        auto it = namen.find(o->getName().str());
        CObjekt* vorhanden = it == namen.end() ? nullptr : it->second;
        if (!vorhanden)
            continue;
        // The merge leaves an element of another kind in the file's model.
        if (vorhanden->GetRuntimeClass() != o->GetRuntimeClass()) {
            if (std::find(gelesen.begin(), gelesen.end(), o) != gelesen.end())
                bilanz.AndereArt(o, vorhanden);
            continue;
        }
        // What the file holds as the model has it is no clash to ask about: an element file
        // holds every value, a CSV file its record and the fields behind it.
        if (format == Format::Csv ? Datensatz(o) == Datensatz(vorhanden) : WieImModell(o, vorhanden)) {
            gelesen.erase(std::remove(gelesen.begin(), gelesen.end(), o), gelesen.end());
            o->LoescheAusListe();
            neu.Objektliste->remove(o);
            weg.emplace_back(o);
            continue;
        }
        if (format == Format::Csv) {
            // The record read over a copy of the model's element: what it does not hold stays.
            CObject* c = o->GetRuntimeClass()->CreateObject();
            auto* kopie = dynamic_cast<CObjekt*>(c);
            if (!kopie) {
                delete c;
                continue;
            }
            UxString name = o->getName();
            kopie->setName(name);
            kopie->EinfuegeInListe(&neu);
            kopie->Init2();
            kopie->Kopiere(vorhanden);
            if (!SatzLesen(kopie, o, ziel.fVersion) || !csvsatz::Setze(*kopie, csvsatz::Gemerkt(neu, o))) {
                kopie->LoescheAusListe();
                delete kopie;
            } else {
                kopie->setName(name);
                std::replace(gelesen.begin(), gelesen.end(), o, kopie);
                o->LoescheAusListe();
                neu.Objektliste->remove(o);
                weg.emplace_back(o);
            }
        }
        vorher.emplace_back(vorhanden, Archiv(vorhanden));
    }
    ziel += &neu;
    // A file that does not keep what its designs were made with: each design it brought stands
    // for the inputs it meets here, as when a model file of that kind is opened. Only what came
    // from the file: an element the user kept, or one the file did not hold, keeps its state.
    for (CObjekt* o : gelesen)
        if (auto* b = dynamic_cast<CBecken*>(ziel.Objektliste->find(o->getName())))
            b->UebernimmAltenEntwurf();
    for (const auto& [o, archiv] : vorher)
        if (Archiv(o) != archiv)
            bilanz.geaendert.insert(o);
    for (CObjekt* o : gelesen)
        if (ziel.Objektliste->find(o->getName()) == o)
            bilanz.neu.insert(o);
    // The elements that joined get the model's curves and number of pollutants; the flood
    // values of their events are not stored and come again from the events read.
    for (CObjekt* o : gelesen) {
        if (!bilanz.neu.count(o))
            continue;
        o->KennlinienAufbauen();
        o->InitFrachtVirtuell(ziel.iAnzStoffe);
        if (auto* element = dynamic_cast<CAbfluss*>(o))
            if (CAbflussBilanz* b = element->GetAbflussBilanz())
                b->Statistik();
    }
    AfxMessageBox(lesen::Abschluss(bilanz, format == Format::Elementdatei), MB_OK | MB_ICONINFORMATION);
}
