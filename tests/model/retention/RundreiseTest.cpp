// Every storage facility and the connected area in every host: the CSV line and the database
// record written, read into a new element and written again equal the first.
#include "../infiltration/BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "model/objects/DBFeldListe.h"
#include "../objects/DBRundreise.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/retention/Teich.h"

#include <functional>
#include <memory>

namespace {

using RetentionRundreise = BeckenTest;

// One storage class as a table row, so both tests can run the same steps on each class through
// CAbfluss without naming its type. The two factories return raw pointers that the caller must
// own.
struct Klasse {
    const char* name;
    std::function<CAbfluss*(CTarveloObjekt*, const char*)> neu;
    std::function<CAbfluss*(CTarveloObjekt*, UxCSVInput&)> lies;
    void (*erzeuge)(CDBFeldListe*);
};

template <class T>
Klasse K(const char* name)
{
    // T needs both constructors, by name and from a CSV line, and a static ErzeugeDBFelder, since
    // its address is kept as a plain function pointer.
    return {name, [](CTarveloObjekt* m, const char* n) { return new T(m, UxString(n)); },
            [](CTarveloObjekt* m, UxCSVInput& in) { return new T(m, in, 0, 3.77); }, &T::ErzeugeDBFelder};
}

std::vector<Klasse> Klassen()
{
    return {K<CMRFlaeche>("CMRFlaeche"), K<CBrauchwasserSpeicher>("CBrauchwasserSpeicher"),
            K<CGruendach>("CGruendach"), K<CTeich>("CTeich"), K<CRHB>("CRHB")};
}

using dbrundreise::Wert;

// Gives the fields distinct values, so a lost or swapped one shows in the second record. The
// runtime type decides which blocks apply beyond the common fields.
void Belege(CAbfluss* a)
{
    a->Neu();
    a->setKommentar(UxString("Kommentar A"));
    a->setNameZiel(UxString("Ziel"));
    // The three shares differ and add up to 100.
    a->setWBProz(11.0, 22.0, 67.0);
    if (auto* b = dynamic_cast<CBecken*>(a)) {
        b->fLaenge = 17.25;
        b->fBreite = 3.5;
        b->fTiefe = 1.75;
        b->setNameZielQueb(UxString("Ueberlauf"));
    }
    if (auto* f = dynamic_cast<CMRFlaeche*>(a)) {
        f->setFlaeche(0.375);
        f->setNameABP(UxString("Satz"));
        f->setNameGebiet(UxString("Gebiet"));
        f->setNameBoden(UxString("Lehm"));
        f->TYPANZEIGE = 1;
        f->iTrace = 1;
        f->strTraceDatei = UxString("spur.txt");
    }
}

// Binary mode keeps line ends as written, so the comparison is byte for byte. A file that cannot
// be opened gives an empty string.
std::string Text(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(RetentionRundreise, CsvLineComesBackInEveryHost)
{
    for (const Klasse& k : Klassen())
        for (int host = 1; host <= 8; ++host) {
            SCOPED_TRACE(std::string(k.name) + " host " + std::to_string(host));
            // Set before the element is built, so construction, writing and reading all run under
            // the same host: five classes times eight hosts make 40 round trips.
            iCallingProgramm_g = host;
            std::unique_ptr<CAbfluss> a(k.neu(&model, "A1"));
            Belege(a.get());
            const auto eins = dir / "eins.csv", zwei = dir / "zwei.csv";
            // Without the header the file starts with the record, so a single nextline reaches it.
            a->SetAusgabeKopf(0);
            {
                UxCSVOutput out(eins.c_str(), 0, 1, ' ', 1, ';', '.');
                a->SchreibeObjekt(out, 0);
            }
            // The first element is gone before the second is built from the file.
            a.reset();
            UxCSVInput in(eins.c_str(), 0, 1, ' ', ';', '.');
            in.nextline();
            // Takes the leading identifier off the line; the reading constructor continues with
            // the field after it.
            UxString kennung;
            in >> kennung;
            std::unique_ptr<CAbfluss> b;
            try {
                b.reset(k.lies(&model, in));
            } catch (...) {
                // A throwing constructor leaves b empty, so this host is reported with its line
                // and skipped.
                ADD_FAILURE() << "record not read: " << Text(eins);
                continue;
            }
            // As after loading a model: the roof's layer takes its name from the roof again.
            if (auto* becken = dynamic_cast<CBecken*>(b.get()))
                becken->KennlinienAufbauen();
            b->SetAusgabeKopf(0);
            {
                UxCSVOutput out(zwei.c_str(), 0, 1, ' ', 1, ';', '.');
                b->SchreibeObjekt(out, 0);
            }
            EXPECT_EQ(Text(zwei), Text(eins));
        }
}

TEST_F(RetentionRundreise, DatabaseRecordComesBackInEveryHost)
{
    for (const Klasse& k : Klassen())
        for (int host = 1; host <= 8; ++host) {
            SCOPED_TRACE(std::string(k.name) + " host " + std::to_string(host));
            iCallingProgramm_g = host;
            CDBFeldListe erste(2802, 39), zweite(2802, 39);
            k.erzeuge(&erste);
            k.erzeuge(&zweite);
            std::unique_ptr<CAbfluss> a(k.neu(&model, "A1"));
            Belege(a.get());
            // The end position after writing; reading and rewriting must stop at the same one,
            // which exposes a field handled on one side only.
            const int ende = a->SchreibeDBFelder(&erste, 0);
            std::unique_ptr<CAbfluss> b(k.neu(&model, "B1"));
            b->Neu();
            EXPECT_EQ(b->LeseDBFelder(&erste, 0), ende);
            EXPECT_EQ(b->SchreibeDBFelder(&zweite, 0), ende);
            // Field positions count from 1, so GetCount itself is included.
            for (int p = 1; p <= erste.GetCount(); ++p)
                EXPECT_EQ(Wert(*erste.GetFeld(p)), Wert(*zweite.GetFeld(p))) << p << " " << erste.GetFeld(p)->sName.str();
        }
}

} // namespace
