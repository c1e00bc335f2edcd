// Fields that hold the codes of a closed set (routing codes, kinds, types, units, throttle
// modes): a value outside the set enters the model by no path. Each file and database reader
// refuses a record that holds one, naming the object, the field and the value, and keeps the
// model as it was; the data check names them too.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "base/UxCSV.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Klima.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/treatment/Belebungsverfahren.h"
#include "model/treatment/KlaerBecken.h"
#include "model/treatment/NachklaerBecken.h"
#include "model/treatment/VorklaerBecken.h"
#include "platform/Archive.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Two tables drive the tests. One lists the coded fields with a code inside and a code outside the
// set, the other picks some of them and names the paths to send them through. For each case a
// model with a single element K is built for the host that the case needs, and the value is
// written straight into the field. The reader test then sends the model through a file or database
// and looks at K in the result, while the data check runs on the model itself. Both search the
// collected messages for the refusal. The host code and its tables belong to the whole process, so
// the fixture puts them back.
enum class Weg { Archiv, Elementdatei, Csv, DBase, Access };

const char* Name(Weg w)
{
    switch (w) {
    case Weg::Archiv: return "archive";
    case Weg::Elementdatei: return "element file";
    case Weg::Csv: return "system file";
    case Weg::DBase: return "dBase";
    case Weg::Access: return "Access";
    }
    return "";
}

// One coded field. The host has to be in force before neu makes the object, and feld must match a
// name that KodeFelder gives for that class, or the case fails when the model is built.
struct Fall {
    const char* was;
    int host;
    std::function<CObjekt*(CTarveloObjekt&)> neu;
    const char* feld;
    // A reader that dropped the field would leave the default in place, so only a different code
    // proves that the value came through.
    int gut;      // a code of the set other than the default
    int schlecht; // a value outside it
};

// Gives a function that makes a T named K in the model it is passed. Gelesen, Genannt and the
// element export look for exactly this name.
template <class T>
std::function<CObjekt*(CTarveloObjekt&)> Neu()
{
    return [](CTarveloObjekt& m) -> CObjekt* {
        auto* o = new T(&m, UxString("K"));
        o->Neu();
        return o;
    };
}

// Every coded field the program knows, for the data check.
const Fall kFaelle[] = {
    {"catchment, surface routing", 4, Neu<CGebiet>(), "ISTEUER", 0, 2},
    {"catchment, direct-interflow routing", 4, Neu<CGebiet>(), "ISTEUER_DI", 2, -1},
    {"catchment, natural-area routing", 4, Neu<CGebiet>(), "ISTEUER_NT", 1, 5},
    {"green roof kind", 6, Neu<CGruendach>(), "iTypGruendach", 1, 2},
    {"green roof unit", 6, Neu<CGruendach>(), "iEinheitFlaeche", 1, 7},
    {"retention basin construction", 6, Neu<CRHB>(), "iBeckenTyp", 1, 2},
    {"shaft type", 6, Neu<CSchachtVersickerung>(), "SCHTYP", 1, 3},
    {"swale-trench element type", 6, Neu<CMuldenRigolenElement>(), "iMRTyp", 2, 3},
    {"trench fill kind", 6, Neu<CRigole>(), "iFuellkoerper", 2, 3},
    {"soil filter basin fill kind", 6, Neu<CBodenfilterbecken>(), "iFuellkoerper", 1, -1},
    {"area infiltration unit", 6, Neu<CFlaechenVersickerung>(), "TYPANZ", 1, 2},
    {"connected area display kind", 4, Neu<CMRFlaeche>(), "TYPANZEIGE", 1, 2},
    {"pipe routing", 4, Neu<CRohrleitung>(), "Leitungtyp", 0, 3},
    {"tank throttle", 4, Neu<CDBH>(), "DROSTYP", 1, 4},
    {"combined-sewer overflow throttle", 4, Neu<CRegenueberlauf>(), "DROSTYP", 1, 3},
    {"temperature station", 4, Neu<CTemperatur>(), "Temp Typ", 2, 0},
    {"rainwater pollutant set", 4, Neu<CStoffRW>(), "TypParam", 1, 3},
    {"treatment basin return-flow rule", 4, Neu<CKlaerBecken>(), "iRuecklaufTyp", 2, 3},
    {"treatment basin output kind", 4, Neu<CKlaerBecken>(), "iAusgabeKonz", 4, 5},
    {"secondary clarifier withdrawal rule", 4, Neu<CNachklaerBecken>(), "iAbzugTyp", 1, 2},
    {"primary clarifier efficiency", 4, Neu<CVorklaerBecken>(), "iEtaTyp", 2, -1},
    {"activated sludge process type", 4, Neu<CBelebungsverfahren>(), "iVerfahrensTyp", 2, 3},
    {"activated sludge tank return-flow rule", 4, Neu<CBelebungsverfahren>(), "DNZ iRuecklaufTyp", 0, 9},
};

// The readers: one field of each kind of record they make (a catchment and a climate object
// of a simulation host, a basin of the main program, whose Access table of the water-balance
// elements is a reader of its own, and a pipe, whose record reader checked its mode alone),
// through each path that carries it.
struct Lesefall {
    // Refers into kFaelle and holds no copy. kFaelle stands above the table of these cases in the
    // same file and is therefore initialised first.
    const Fall& fall;
    std::vector<Weg> wege;
};

const Fall& FallVon(const char* was)
{
    for (const Fall& f : kFaelle)
        if (std::strcmp(f.was, was) == 0)
            return f;
    // The labels are looked up while the table below is initialised, so a misspelt one ends the
    // program before the first test runs.
    throw std::logic_error(was);
}

const std::vector<Lesefall> kLesefaelle = {
    {FallVon("catchment, natural-area routing"), {Weg::Archiv, Weg::Elementdatei, Weg::Csv, Weg::DBase, Weg::Access}},
    {FallVon("retention basin construction"), {Weg::Archiv, Weg::Elementdatei, Weg::Csv, Weg::Access}},
    {FallVon("temperature station"), {Weg::Archiv, Weg::Elementdatei, Weg::Csv, Weg::DBase, Weg::Access}},
    {FallVon("pipe routing"), {Weg::Csv}},
    {FallVon("soil filter basin fill kind"), {Weg::Archiv, Weg::Elementdatei}},
    {FallVon("activated sludge process type"), {Weg::Archiv, Weg::Elementdatei, Weg::Csv}},
    {FallVon("primary clarifier efficiency"), {Weg::Archiv, Weg::Elementdatei, Weg::Csv}},
    {FallVon("activated sludge tank return-flow rule"), {Weg::Archiv, Weg::Elementdatei}},
};

// Hands out a pointer to the field inside the object, so callers can set it as well as read it. It
// is valid only while the object lives, and null when the class has no coded field of that name.
int* Feld(CObjekt& o, const char* name)
{
    for (const SKodeFeld& f : KodeFelder(o))
        if (std::strcmp(f.name, name) == 0)
            return f.wert;
    return nullptr;
}

class ContainerKode : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        dir = fs::temp_directory_path() / ("kalvena-kode-" + std::to_string(getpid()));
        fs::remove_all(dir);
        platform::SetDecimalChar('.');
    }
    void TearDown() override
    {
        // With an error code the removal does not throw, so the host and its tables are put back
        // even when a file cannot be deleted.
        std::error_code ec;
        fs::remove_all(dir, ec);
        // The tables of the program's own host again.
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
    }

    std::unique_ptr<CTarveloObjekt> Modell(const Fall& f, int wert)
    {
        // The tables depend on the host, so the order is host, tables, model. A model made earlier
        // would meet the tables of the previous case.
        iCallingProgramm_g = f.host;
        CTarveloObjekt::InitTabellen();
        auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
        CObjekt* o = f.neu(*m);
        int* feld = Feld(*o, f.feld);
        // A fatal assertion cannot be used in a function that returns a value, so the null pointer
        // is reported here and then skipped.
        EXPECT_NE(feld, nullptr) << f.feld;
        if (feld)
            *feld = wert;
        m->InitBestand();
        return m;
    }

    // The model written by the path and read into a new one; null when the reader refused it.
    std::unique_ptr<CTarveloObjekt> Rundreise(CTarveloObjekt& m, Weg weg)
    {
        // Three of the paths use the same file name. Emptying the directory keeps a reader from
        // picking up what an earlier path wrote.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path p = dir / "modell";
        const UxString ordner(dir.string().c_str());
        std::unique_ptr<CTarveloObjekt> b;
        switch (weg) {
        case Weg::Archiv:
            // Here the writer has to accept even a code outside the set, because the refusal is
            // the reader's task. In the element file, dBase and Access paths a writer that
            // declines also gives null.
            EXPECT_EQ(m.SpeichereDatei(UxString(p.c_str())), 1);
            b.reset(CTarveloObjekt::LeseDatei(UxString(p.c_str()), nullptr));
            return b;
        case Weg::Elementdatei: {
            std::vector<CObjekt*> k{m.Objektliste->find(UxString("K"))};
            {
                // The block closes the written file before the same name is opened for reading.
                CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
                CArchive ar(&f, CArchive::store);
                if (!m.ExportObjekt(ar, k))
                    return nullptr;
                ar.Close();
            }
            b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
            CFile f(p.c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load);
            return b->ImportObjekt(ar) ? std::move(b) : nullptr;
        }
        case Weg::Csv: {
            {
                UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
                EXPECT_EQ(m.SchreibeObjekt(out), 1);
            }
            UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
            b = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
            // A constructor has no return value, so the model reports a failed read through this
            // flag.
            return b->bLeseFehler ? nullptr : std::move(b);
        }
        case Weg::DBase:
            if (!m.SchreibeDBaseDateien(ordner))
                return nullptr;
            b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
            return b->LeseDBaseDateien(ordner) ? std::move(b) : nullptr;
        case Weg::Access: {
            const std::string datei = (dir / "modell.sqlite").string();
            {
                CDaoDatabase db;
                db.Create(datei.c_str());
                // The flag is shared by the whole process and may still be set from an earlier
                // database, while this one has just been created.
                bDAODatabaseExist = 0;
                if (!m.SchreibeDAO(&db))
                    return nullptr;
                db.Close();
            }
            b = std::make_unique<CTarveloObjekt>(nullptr, UxString("Ziel"), 0.0);
            CDaoDatabase db;
            db.Open(datei.c_str(), 0, 1);
            // The result is kept so that the database can be closed before the model is returned
            // or dropped.
            const int ok = b->LeseDAO(&db);
            db.Close();
            return ok ? std::move(b) : nullptr;
        }
        }
        return nullptr;
    }

    // Null when the reader refused the model, when K is missing or when K lacks the field.
    // Otherwise it points into the model, which must outlive it.
    static const int* Gelesen(CTarveloObjekt* b, const char* feld)
    {
        CObjekt* o = b ? b->Objektliste->find(UxString("K")) : nullptr;
        return o ? Feld(*o, feld) : nullptr;
    }

    // All three parts must stand in the same message. The blanks around the number keep 2 from
    // matching 25: a bad code of 2 is searched as " = 2 ". The name K also ends the hex escape
    // before it, which a letter from A to F would not.
    static bool Genannt(const JedeAntwortUi& ui, const Fall& f)
    {
        const std::string wert = std::to_string(f.schlecht);
        for (const std::string& t : ui.texte)
            if (t.find(f.feld) != std::string::npos && t.find("\x84K\x93") != std::string::npos &&
                t.find(" = " + wert + " ") != std::string::npos)
                return true;
        return false;
    }

    ModellGlobale globale;
    fs::path dir;
    int host = 6;
};

TEST_F(ContainerKode, EveryReaderRefusesACodeOutsideItsSetAndNamesIt)
{
    // The table names 25 combinations of field and path, and each makes two round trips, one with
    // the good code and one with the bad.
    for (const Lesefall& l : kLesefaelle) {
        const Fall& f = l.fall;
        SCOPED_TRACE(f.was);
        for (Weg w : l.wege) {
            SCOPED_TRACE(Name(w));
            // A code of the set comes back as it was.
            {
                JedeAntwortUi ui;
                auto m = Modell(f, f.gut);
                auto b = Rundreise(*m, w);
                const int* gelesen = Gelesen(b.get(), f.feld);
                // Null here means that a valid code was refused or lost. The check is fatal
                // because the next line reads through the pointer.
                ASSERT_NE(gelesen, nullptr);
                EXPECT_EQ(*gelesen, f.gut);
            }
            // A new recorder, so that messages from the round trip with the good code cannot count
            // as the refusal.
            JedeAntwortUi ui;
            auto m = Modell(f, f.schlecht);
            auto b = Rundreise(*m, w);
            const int* gelesen = Gelesen(b.get(), f.feld);
            // The value is kept out either when no model comes back or when the field holds
            // something else. A message is required in both cases.
            EXPECT_TRUE(!gelesen || *gelesen != f.schlecht) << "the value entered";
            EXPECT_TRUE(Genannt(ui, f)) << (ui.texte.empty() ? std::string("no message") : ui.texte.back());
        }
    }
}

TEST_F(ContainerKode, TheDataCheckNamesTheObjectTheFieldAndTheValue)
{
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.was);
        JedeAntwortUi ui;
        auto m = Modell(f, f.schlecht);
        // No file is involved here: the value already sits in the model, and a result of 0 means
        // that the check failed.
        EXPECT_EQ(m->CheckData(0, 0), 0);
        EXPECT_TRUE(Genannt(ui, f)) << (ui.texte.empty() ? std::string("no message") : ui.texte.front());
    }
}

} // namespace
