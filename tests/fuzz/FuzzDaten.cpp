// The readers of databases, dBase folders, the KOSTRA maps, the profile, the table layouts,
// the time-area curves and the GAEB bill.
#include "FuzzLeser.h"

#include "base/UxFilename.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KostraBild.h"
#include "model/rain/KostraKarten.h"
#include "model/results/MassenErmittlung.h"
#include "platform/Archive.h"
#include "platform/DBDatei.h"
#include "platform/Dao.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/Profile.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace fuzz {

namespace {

// The points of every catchment's time-area curve.
std::vector<std::pair<std::string, std::vector<double>>> Kurven(const CTarveloObjekt& m)
{
    std::vector<std::pair<std::string, std::vector<double>>> v;
    // Without a list of catchments there is nothing to compare, and two such results are equal.
    if (!m.GebietListe)
        return v;
    for (CObjekt* o : *m.GebietListe) {
        auto* g = dynamic_cast<CGebiet*>(o);
        CKennlinie* k = g ? g->getZFL() : nullptr;
        std::vector<double> punkte;
        // k is null for an object that is no catchment as well as for a catchment without a curve;
        // both keep their name with an empty list. Otherwise x and y alternate: the points (0, 0)
        // and (5, 1) give 0, 0, 5, 1.
        for (int i = 0; k && i < k->getAnzahlKennlPunkte(); ++i) {
            punkte.push_back(k->getXWert(i));
            punkte.push_back(k->getYWert(i));
        }
        v.emplace_back(o->getName().str(), std::move(punkte));
    }
    return v;
}

// One map of the lookup, the same for all twelve.
class EineKarte : public CKostraKartenQuelle {
public:
    // Holds a reference only, so the picture has to outlive the map.
    explicit EineKarte(const CKostraBild& bild) : bild_(bild) {}
    // The map's number is ignored and the call never fails, so a lookup that finds nothing does so
    // on account of the position or the colour.
    bool GetFarbe(int, int x, int y, KostraFarbe& farbe, CString&) override
    {
        farbe = bild_.GetPixel(x, y);
        return true;
    }

private:
    const CKostraBild& bild_;
};

// Everything of a model that a pollutant-load database may change: the definition's names,
// count, sets and constants, the model's and the library-wide count.
struct Stoffstand {
    std::vector<std::string> namen;
    std::vector<double> zahlen;
    std::vector<std::string> einheiten;

    explicit Stoffstand(const CTarveloObjekt& m)
    {
        // The counts are stored as doubles so that one vector holds all the numbers and one
        // comparison covers them.
        zahlen = {static_cast<double>(m.iAnzStoffe), static_cast<double>(iAnzahlStoffe_g)};
        CStoffG* s = m.pStoffG;
        // A model without a definition keeps just the two counts; if a read creates one, the
        // vectors differ in length and the change shows.
        if (!s)
            return;
        zahlen.push_back(s->getAnzahlStoffe());
        // Runs over all places and not just the count in use, so that a name written beyond the
        // count is noticed too.
        for (int i = 0; i < MAX_STOFFE; ++i)
            namen.push_back(s->getNameKonz(i).str());
        for (int i = 0; i < CStoffG::kAnzahlSewsysSets; ++i) {
            CStoffSewsysParameterSet* set = s->GetSewsysSet(i);
            zahlen.insert(zahlen.end(), set->fWert.begin(), set->fWert.end());
            zahlen.push_back(set->fEinheitFaktor);
            einheiten.push_back(set->cEinheit.str());
            einheiten.push_back(set->cTabelle.str());
        }
        zahlen.insert(zahlen.end(), {s->fReifenmaterial, s->fStrassenmaterial, s->fFahrleistung,
                                     s->fAnteilSchwerverkehr, s->fBeitragSchwerverkehr});
    }
    // The lengths are compared before memcmp, which reads as many bytes from both vectors. 0.0 and
    // -0.0 count as different, a NaN with the same bits as equal.
    bool operator==(const Stoffstand& o) const
    {
        // Bit for bit: a value read as NaN changes the model as any other value does.
        return namen == o.namen && einheiten == o.einheiten && zahlen.size() == o.zahlen.size() &&
               std::memcmp(zahlen.data(), o.zahlen.data(), zahlen.size() * sizeof(double)) == 0;
    }
};

} // namespace

// Can be called again on the same model: an existing definition is kept, only the area name is set
// anew.
void SewsysModell(CTarveloObjekt& m)
{
    if (!m.pStoffG)
        m.pStoffG = new CStoffG(&m, UxString("Stoffe"));
    m.cSewsysGebiet = kSewsysGebiet;
}

int Sewsys(const std::uint8_t* data, std::size_t size)
{
    Host host(6);
    CTarveloObjekt& m = VorlageModell();
    const std::string bytes = Entpackt(data, size);
    const std::string pfad = TempDatei("sewsys.db");
    Schreibe(pfad, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Both snapshots are taken before the database is opened. Stoffstand covers the values, the
    // pointer list any object added, removed or moved.
    const Stoffstand vorher(m);
    const std::vector<CObjekt*> objekte = Objekte(m);
    // Stays 0 when the reader throws, so an exception counts as a failed read.
    int ergebnis = 0;
    try {
        CDaoDatabase db;
        db.Open(pfad.c_str(), 0, 1);
        ergebnis = m.LeseSewsys(&db);
        db.Close();
    } catch (CDaoException&) {
    } catch (CFehler&) {
    }
    return Abschluss(ergebnis, Stoffstand(m) == vorher && Objekte(m) == objekte, "pollutant-load database");
}

int Datenbank(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = Entpackt(data, size);
    const std::string pfad = TempDatei("f.db");
    int gelesen = 0;
    for (int h : {2, 6}) {
        // Written anew for each host: the import may index the tables it reads.
        Schreibe(pfad, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        Host host(h);
        // A new model for each host, so nothing from the first import reaches the second, and no
        // snapshot is needed.
        CTarveloObjekt m(nullptr, UxString("Fuzz"), 0.0);
        try {
            CDaoDatabase db;
            db.Open(pfad.c_str());
            gelesen += m.LeseDAO(&db);
            db.Close();
        } catch (CDaoException&) {
        } catch (CFehler&) {
        }
    }
    // Both hosts have to accept the file: 1 from the first and an exception in the second add up
    // to 1, which gives 0.
    return gelesen == 2 ? 1 : 0;
}

int DBaseOrdner(const std::uint8_t* data, std::size_t size)
{
    Host host(6);
    CTarveloObjekt& m = VorlageModell();
    const std::string ordner = LeererOrdner("dbase");
    // Splits the one input into the files of the folder, since the reader works on a folder and
    // not on a single file.
    TeileOrdner(data, size, ordner);
    const std::vector<CObjekt*> vorher = Objekte(m);
    int ergebnis = 0;
    try {
        ergebnis = m.LeseDBaseDateien(UxString((ordner + "/").c_str()));
    } catch (CFehler&) {
    } catch (CDBFehler&) {
    }
    return Abschluss(ergebnis, Objekte(m) == vorher, "dBase folder");
}

int Kostra(const std::uint8_t* data, std::size_t size)
{
    CKostraBild bild;
    CString fehler;
    // The picture is decoded straight from memory; one that cannot be read ends the run before any
    // lookup.
    if (!bild.Lese(data, size, fehler))
        return 0;
    EineKarte karte(bild);
    std::array<double, KOSTRA_ANZ_KARTEN> werte{};
    int gefunden = 0;
    // Goes one step beyond each edge, so positions outside the map are looked up as well: a width
    // of 3 would give x from -1 to 3.
    for (int y = -1; y <= KOSTRA_HOEHE; ++y)
        for (int x = -1; x <= KOSTRA_BREITE; ++x)
            gefunden += KostraKlassenwerte(x, y, werte, fehler, karte) ? 1 : 0;
    return gefunden > 0 ? 1 : 0;
}

int Profil(const std::uint8_t* data, std::size_t size)
{
    const std::string pfad = TempDatei("profil-eingabe.ini");
    Schreibe(pfad, data, size);
    // Kept as a copy, because the next call replaces the path.
    const std::filesystem::path vorher = platform::AppProfile().Path();
    platform::SetProfilePath(pfad);
    {
        // A new model reads its settings, the company and the design rain's place from the
        // profile (and writes them back when it goes).
        Host host(6);
        CTarveloObjekt m(nullptr, UxString("Fuzz"), 0.0);
        std::vector<unsigned char> binaer;
        // The value itself is not used; the call is there to run the binary decoding on the input.
        platform::AppProfile().GetProfileBinary("Settings", "PreviewPages", binaer);
    }
    // Only after the block: the model writes its settings back when it is destroyed, and with the
    // path restored earlier they would go into the previous profile.
    platform::SetProfilePath(vorher);
    return 1;
}

int TabellenLayout(const std::uint8_t* data, std::size_t size)
{
    Host host(6);
    int ergebnis = 0;
    try {
        // The file gets its own copy of the bytes, as the input is const.
        CMemFile f(std::vector<BYTE>(data, data + size));
        CArchive ar(&f, CArchive::load);
        // A file in memory has no name, so the archive is given one by hand.
        ar.m_strFileName = "tab.ini";
        CTarveloObjekt::LeseProfileTabellen(ar);
        ergebnis = 1;
    } catch (CException&) {
    } catch (CFehler&) {
    }
    // The layouts are the process's: the next input meets the program's own again.
    CTarveloObjekt::ResetTabellen();
    return ergebnis;
}

int Zfl(const std::uint8_t* data, std::size_t size)
{
    Host host(2);
    CTarveloObjekt& m = VorlageModell();
    // The curves are compared and not the list of objects: new points in an existing catchment
    // would leave that list the same.
    const auto vorher = Kurven(m);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // rfind from position 0 tests the beginning only. "$1" goes to the model's reader, "0 0" and
    // an empty input to that of the catchment GEB1.
    const bool nagis = text.rfind("ZFL", 0) == 0 || text.rfind("$", 0) == 0;
    int ergebnis = 0;
    try {
        if (nagis) {
            const std::string pfad = TempDatei("f.zfl");
            Schreibe(pfad, data, size);
            ergebnis = m.LeseNagisZFL(UxString(pfad.c_str()));
        } else if (auto* g = m.GebietListe ? dynamic_cast<CGebiet*>(m.GebietListe->find(UxString("GEB1"))) : nullptr) {
            // Reached only if GEB1 exists and is a catchment; otherwise nothing is read and the
            // result stays 0.
            const std::string pfad = TempDatei("ZFL.txt");
            Schreibe(pfad, data, size);
            ergebnis = g->ReadZFL(pfad);
        }
    } catch (CFehler&) {
    }
    return Abschluss(ergebnis, Kurven(m) == vorher, "time-area file");
}

int GaebLv(const std::uint8_t* data, std::size_t size)
{
    Host host(6);
    CTarveloObjekt& m = VorlageModell();
    // Without this object there is no reader to call, so the input is passed over before a file is
    // written.
    if (!m.pMassenErmittlung)
        return 0;
    const std::string pfad = TempDatei("lv.d81");
    Schreibe(pfad, data, size);
    const std::vector<CObjekt*> vorher = Objekte(m);
    int ergebnis = 0;
    try {
        ergebnis = m.pMassenErmittlung->LeseGaebLangTexte(UxFilename(pfad.c_str()), 1);
    } catch (CFehler&) {
    }
    // The comparison covers the model's objects by pointer and order, not the texts read into the
    // bill.
    return Abschluss(ergebnis, Objekte(m) == vorher, "GAEB bill");
}

} // namespace fuzz
