/*
 * Hands the bytes of one input to a reader of models, tables, bitmaps, bills, criteria or rain
 * data and turns the outcome into 1 for taken and 0 for refused. Vorbereiten has to run first for
 * the entries that work on the kept model: they borrow it through VorlageModell, note its elements
 * with Objekte, let the reader loose on it and have it rebuilt when needed. Readers that want a
 * path get a file in a folder of the process. Global settings are swapped by guard objects, which
 * save the old value when made and put it back when destroyed.
 */
#include "FuzzLeser.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "platform/Archive.h"
#include "platform/DBDatei.h"
#include "platform/DaoBackend.h"
#include "platform/DaoCriteria.h"
#include "platform/DaoVariant.h"
#include "platform/Dao.h"
#include "platform/Dc.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/GaebReader.h"
#include "platform/Profile.h"

#include "../model/objects/ModellGlobale.h"
#include "model/flow/Abfluss.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

struct Ordner {
    fs::path pfad;
    // Kept because a forked child inherits this object as it is; comparing it with getpid() in the
    // destructor tells the child from the maker.
    pid_t macher = getpid();
    Ordner()
    {
        // The process number keeps harnesses that run side by side out of each other's files.
        pfad = fs::temp_directory_path() / ("kalvena-fuzz-" + std::to_string(macher));
        fs::create_directories(pfad);
    }
    ~Ordner()
    {
        if (getpid() != macher)
            return;
        std::error_code ec;
        fs::remove_all(pfad, ec);
    }
};

Ordner& Prozessordner()
{
    // Destroyed at a normal exit; after an abort no destructor runs and the folder stays behind.
    static Ordner o;
    return o;
}

} // namespace

// Guards may be nested, since each one saves the value it finds, but they must end in reverse
// order.
Host::Host(int host) : vorher(iCallingProgramm_g) { iCallingProgramm_g = host; }
Host::~Host() { iCallingProgramm_g = vorher; }

// SetUiServices hands back the services it replaces. They are not owned here and must outlive this
// object.
StillesUi::StillesUi() : vorher_(platform::SetUiServices(this)) {}
StillesUi::~StillesUi() { platform::SetUiServices(vorher_); }

int StillesUi::MessageBox(const platform::MessageBoxRequest& request)
{
    texte.push_back(request.text.str());
    // The mask strips the icon and default-button flags, so that only the kind of box decides.
    switch (request.style & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    // Retry/Cancel boxes end here too; answering Retry could make a reader try the same input
    // forever.
    default:
        return IDCANCEL;
    }
}

platform::HintBoxResult StillesUi::HintBox(const platform::HintBoxRequest& request)
{
    texte.push_back(request.text.str());
    return {};
}

std::string TempDatei(const std::string& name) { return (Prozessordner().pfad / name).string(); }

void Schreibe(const std::string& pfad, const std::uint8_t* data, std::size_t size)
{
    // The stream is closed, and with it flushed, on return, so a reader that opens the path next
    // sees all the bytes.
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

int AusDaten(int (*leser)(const std::string&), const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string pfad = TempDatei(name);
    Schreibe(pfad, data, size);
    return leser(pfad);
}

namespace {

struct Modellvorlage {
    Vorlage art = Vorlage::keine;
    std::function<void(CTarveloObjekt&)> fuellen;
    std::unique_ptr<CTarveloObjekt> modell;

    // The old model is destroyed before the new one is made, so the two never exist together.
    // Every pointer or reference into the old one is dead after this call. With Vorlage::keine no
    // model is made and fuellen does not run.
    void Baue()
    {
        modell.reset();
        if (art == Vorlage::neu)
            modell = std::make_unique<CTarveloObjekt>(nullptr, UxString("Fuzz"), 0.0);
        else if (art == Vorlage::leer)
            modell = std::make_unique<CTarveloObjekt>();
        if (modell && fuellen)
            fuellen(*modell);
    }
};

Modellvorlage& DieVorlage()
{
    // Made after the library's own statics (Vorbereiten), so that it goes before them.
    static Modellvorlage v;
    return v;
}

} // namespace

// The pointers are borrowed and serve to compare identities: equal results mean the same elements
// in the same order, not that their contents are unchanged.
std::vector<CObjekt*> Objekte(const CTarveloObjekt& m)
{
    std::vector<CObjekt*> v;
    for (CObjektListe* l : m.GetListen())
        if (l)
            v.insert(v.end(), l->begin(), l->end());
    return v;
}

int Abschluss(int ergebnis, bool unveraendert, const char* leser)
{
    // A refused input keeps the model for the next one, so a change left behind would falsify
    // later results. A reader that ended in a caught exception also arrives here with 0.
    if (ergebnis == 0 && !unveraendert) {
        std::fprintf(stderr, "fuzz: a refused %s changed the model\n", leser);
        std::abort();
    }
    // The rebuild destroys the elements, so pointers collected before this call must not be
    // followed afterwards.
    if (ergebnis != 0)
        DieVorlage().Baue();
    return ergebnis;
}

bool OhneVerweigerte(CTarveloObjekt& m, const std::function<bool()>& schreibe)
{
    for (;;) {
        // A new one for each try, so that texte holds the messages of this try only.
        StillesUi ui;
        std::string text;
        try {
            if (schreibe())
                return true;
            if (!ui.texte.empty())
                text = ui.texte.back();
        } catch (CFehler& f) {
            text = f.getText().str();
        }
        CObjekt* weg = nullptr;
        // A refusal has to contain name and class, as in "Mulde 1 (CMulde)". The loop only notes
        // the first match; taking it out here would change the list while it is being walked.
        for (CObjekt* o : *m.Objektliste)
            if (text.find(o->getName().str() + " (" + o->GetRuntimeClass()->m_lpszClassName + ")") != std::string::npos) {
                weg = o;
                break;
            }
        // Without this exit the same refusal would come back endlessly. Otherwise each turn
        // removes one element, which brings the loop to an end.
        if (!weg)
            return false;
        // Taken out of its list before it is deleted, so that the list does not keep a dead
        // pointer.
        weg->LoescheAusListe();
        delete weg;
        m.Zuordnen();
    }
}

const std::vector<const char*>& ElementKlassen()
{
    // AlleElemente creates the elements in this order, so moving an entry shifts the places of
    // those behind it. The leading C is needed for the class lookup and is cut off for the names.
    static const std::vector<const char*> klassen = {
        "CMulde", "CRigole", "CSorvan", "CMuldenRigolenElement", "CGruendach", "CFlaechenVersickerung",
        "CSchachtVersickerung", "CBrauchwasserSpeicher", "CTeich", "CRHB", "CRegenKlaerBecken",
        "CBodenfilterbecken", "CBecken", "CSickerBecken", "CVerdunstBecken", "CVerdunstSickerBecken",
        "CRohrleitung", "CMRFlaeche", "CGebiet", "CEntnahme", "CFliessgewaesser", "CDBH", "CAbfDok",
        "CExternerZufluss", "CTrockenwetter", "CEinzelspeicher", "CBoden", "CLandnutzung", "CRegenMD",
    };
    return klassen;
}

CObjekt* NeuesElement(CTarveloObjekt& m, const char* klasse, const UxString& name)
{
    const CRuntimeClass* rc = CRuntimeClass::FromName(klasse);
    // Covers a name that is not registered and a class that cannot be created dynamically.
    if (!rc || !rc->m_pfnCreateObject)
        return nullptr;
    CObject* neu = rc->CreateObject();
    auto* o = dynamic_cast<CObjekt*>(neu);
    // A class that is no CObjekt never enters the model, so it is deleted here.
    if (!o) {
        delete neu;
        return nullptr;
    }
    o->EinfuegeInListe(&m);
    UxString n = name;
    o->setName(n);
    o->Init2();
    return o;
}

std::vector<CObjekt*> AlleElemente(CTarveloObjekt& m)
{
    std::vector<CObjekt*> v;
    for (const char* k : ElementKlassen()) {
        // Skips the leading C: "CMulde" becomes "Mulde 1".
        UxString name(k + 1);
        name += " 1";
        CObjekt* o = NeuesElement(m, k, name);
        if (!o)
            continue;
        if (auto* ort = dynamic_cast<CKoorObjekt*>(o))
            ort->setGKK(100.0 * static_cast<double>(v.size()), 50.0 + 10.0 * static_cast<double>(v.size() % 7));
        v.push_back(o);
    }
    return v;
}

void Vorbereiten(int host, Vorlage vorlage, std::function<void(CTarveloObjekt&)> fuellen)
{
    // Comes before the first model, because models write their settings into the profile.
    platform::SetProfilePath(TempDatei("profil.ini"));
    if (host <= 0)
        return;
    // Set without a guard, so the host stays in force for the inputs that follow.
    iCallingProgramm_g = host;
    {
        // The record tables of the host are built with its first model; a model that goes
        // writes its settings into the profile, so that the models of the inputs write
        // nothing new.
        CTarveloObjekt tabellen(nullptr, UxString("Vorlage"), 0.0);
    }
    Modellvorlage& v = DieVorlage();
    v.art = vorlage;
    v.fuellen = std::move(fuellen);
    v.Baue();
}

// The reference holds until the next rebuild, so each input fetches it anew.
CTarveloObjekt& VorlageModell()
{
    Modellvorlage& v = DieVorlage();
    if (!v.modell) {
        std::fprintf(stderr, "fuzz: the harness was prepared without a model\n");
        std::abort();
    }
    return *v.modell;
}

// The member initialisers take the snapshot, so creating this object is the whole act of saving.
struct Zustand::Daten {
    ModellGlobale globale;
    std::size_t listen = CTarveloObjekt::ListeMitListen.size();
    int lesefehler = CObjekt::iAnzahlLeseFehler;
    int schachtelTiefe = CAbfluss::iSchachtelTiefe;
    int datenbank = bDAODatabaseExist;
};

Zustand::Zustand() : d_(new Daten) {}

Zustand::~Zustand()
{
    // Lists register themselves and stay registered after their model is gone.
    if (CTarveloObjekt::ListeMitListen.size() > d_->listen)
        CTarveloObjekt::ListeMitListen.resize(d_->listen);
    CObjekt::iAnzahlLeseFehler = d_->lesefehler;
    CAbfluss::iSchachtelTiefe = d_->schachtelTiefe;
    bDAODatabaseExist = d_->datenbank;
    delete d_;
}

int Archiv(const std::uint8_t* data, std::size_t size)
{
    // Declared first and so destroyed last: the model is both read and torn down under host 6.
    Host host(6);
    CMemFile datei(std::vector<BYTE>(data, data + size));
    std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(datei, UxString("f.qxd"), nullptr));
    return m && !m->bLeseFehler ? 1 : 0;
}

int Element(const std::uint8_t* data, std::size_t size)
{
    Host host(6);
    CTarveloObjekt& m = VorlageModell();
    const std::vector<CObjekt*> vorher = Objekte(m);
    int ergebnis = 0;
    try {
        CMemFile f(std::vector<BYTE>(data, data + size));
        CArchive ar(&f, CArchive::load);
        // A memory file has no path, so the archive is given a name with the ending of an element
        // file.
        ar.m_strFileName = "f.qxe";
        ergebnis = m.ImportObjekt(ar);
    } catch (CException&) {
    } catch (CFehler&) {
    }
    return Abschluss(ergebnis, Objekte(m) == vorher, "element file");
}

int ArchivUndElementDatei(const std::uint8_t* data, std::size_t size)
{
    const std::string pfad = TempDatei("f.qxd");
    Schreibe(pfad, data, size);
    Host host(6);
    int modell = 0;
    {
        // As the program opens a model: by its path.
        std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(pfad.c_str()), nullptr));
        modell = m && !m->bLeseFehler ? 1 : 0;
    }
    // As the tree imports an element file: the file opened, an archive on it.
    CTarveloObjekt& m = VorlageModell();
    const std::vector<CObjekt*> vorher = Objekte(m);
    int element = 0;
    try {
        CFile f;
        if (f.Open(pfad.c_str(), CFile::modeRead | CFile::typeBinary)) {
            CArchive ar(&f, CArchive::load);
            ar.m_strFileName = pfad.c_str();
            element = m.ImportObjekt(ar);
        }
    } catch (CException&) {
    } catch (CFehler&) {
    }
    // The condition is the whole "or" expression. Abschluss stands on the left so that its check
    // and rebuild run even when the model archive was already taken; one reader taking the bytes
    // is enough for 1.
    return Abschluss(element, Objekte(m) == vorher, "element file") || modell ? 1 : 0;
}

namespace {

// The constructor does the reading, so getting past it without an exception counts as taken. The
// model is declared after the input and is therefore destroyed before it.
int CsvModell(const std::string& pfad, int host, int art)
{
    Host h(host);
    try {
        UxCSVInput in(pfad.c_str(), 0, 0, 0, ';', 0);
        CTarveloObjekt m(nullptr, in, 0.0, art);
        return 1;
    } catch (CFehler&) {
        return 0;
    } catch (CException&) {
        return 0;
    } catch (UxCSVInput::Failure&) {
        return 0;
    }
}

} // namespace

int CsvAllgemein(const std::string& pfad) { return CsvModell(pfad, 4, 0); }
int CsvWasserbilanz(const std::string& pfad) { return CsvModell(pfad, 6, 0); }
int Zuzer(const std::string& pfad) { return CsvModell(pfad, 4, 1); }
int Nasim(const std::string& pfad) { return CsvModell(pfad, 4, 2); }

void TeileFestFormat(const std::uint8_t* data, std::size_t size, const std::string& param)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string marke = "@@DATEN@@";
    std::size_t p = text.find(marke);
    std::string kopf = p == std::string::npos ? text : text.substr(0, p);
    std::string rest;
    if (p != std::string::npos) {
        // The data begins after the line end that follows the marker; anything else on the
        // marker's line is dropped. "ABC\n@@DATEN@@\n1 2" gives "ABC\n" and "1 2".
        std::size_t ende = text.find('\n', p);
        rest = ende == std::string::npos ? std::string() : text.substr(ende + 1);
    }
    std::ofstream(param, std::ios::binary | std::ios::trunc) << kopf;
    // The data file is looked for by the name the parameter file gives, beside it.
    std::ofstream((fs::path(param).parent_path() / "daten.dat").string(), std::ios::binary | std::ios::trunc) << rest;
}

int FestFormat(const std::string& param)
{
    Host host(6);
    try {
        UxFortranInput in(param.c_str());
        CTarveloObjekt m(nullptr, in, 0.0);
        // Reading without an exception is not enough here: a model without elements counts as
        // refused.
        return m.Objektliste && m.Objektliste->GetCount() > 0 ? 1 : 0;
    } catch (CFehler&) {
        return 0;
    } catch (CException&) {
        return 0;
    }
}

int Bitmap(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sizes the rectangle it is drawn on (1 to 16 pixels a side).
    const int seite = 1 + data[0] % 16;
    CDib dib;
    if (!dib.AttachMemory(data + 1, size - 1))
        return 0;
    // Drawing decodes every pixel.
    CRecordingDC dc(seite, seite);
    dib.Draw(&dc, CPoint(0, 0), CSize(seite, seite));
    dib.GetRGBColor(0, 0);
    return 1;
}

int Gaeb(const std::string& pfad)
{
    platform::GaebReader leser;
    if (!leser.Open(pfad.c_str()))
        return 0;
    platform::GaebHeader kopf;
    if (!leser.ReadHeader(kopf))
        return 0;
    platform::GaebRecord satz;
    int n = 0;
    // The header alone decides the answer; the count only bounds the loop.
    while (leser.NextRecord(satz) && n < 100000)
        ++n;
    return 1;
}

int Kriterium(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::dao;
    TableDef t;
    t.name = "T";
    for (const char* name : {"Name", "Wert", "Anzahl"}) {
        FieldDef f;
        f.name = name;
        t.fields.push_back(f);
    }
    t.fields[1].type = dbDouble;
    t.fields[2].type = dbLong;
    Row r;
    // The values stand in the order of the fields above, and their types have to match them.
    r.values = {COleVariant("Mulde A"), COleVariant(2.5), COleVariant(3)};
    try {
        Criteria c(CString(std::string(reinterpret_cast<const char*>(data), size)), t);
        // A criteria text that is read but does not match this row answers 0, just like one that
        // is refused.
        return c.Matches(r) ? 1 : 0;
    } catch (CDaoException&) {
        return 0;
    }
}

int DBase(const std::string& pfad)
{
    try {
        DBDatei d(CString(pfad.c_str()));
        d.Open(CString(pfad.c_str()), 0);
        const unsigned long n = d.AnzahlSaetze();
        // Record numbers start at 1.
        for (unsigned long i = 1; i <= n && i <= 10000; ++i) {
            d.DBRead(i);
            // The number of fields is not asked for: the first number the reader rejects ends this
            // record. An error from DBRead goes to the outer catch instead and refuses the whole
            // file.
            for (int s = 0; s < 256; ++s) {
                CString text;
                double zahl = 0;
                try {
                    d.Get(s, text);
                    d.Get(s, zahl);
                } catch (CDBFehler&) {
                    break;
                }
            }
        }
        d.Close();
        return 1;
    } catch (CDBFehler&) {
        return 0;
    }
}

int Regen(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the file kind (1 to 9), as the gauge's settings do.
    const int typ = 1 + data[0] % 9;
    const std::string pfad = TempDatei("regen.dat");
    Schreibe(pfad, data + 1, size - 1);
    Host host(6);
    CTarveloObjekt& model = VorlageModell();
    const std::vector<CObjekt*> vorher = Objekte(model);
    // The kept model still has the step and date an earlier input left, so they are set to fixed
    // values for each input.
    model.iZeitschrittMin = 5;
    model.datAktuell = UxDate(1, 1, 1971);
    model.zeitAktuell = UxTime(0, 0, 0, 0);
    int ergebnis = 0;
    {
        CRegenMD g(&model, UxString("RS1"));
        try {
            g.cDateiname = UxFilename(pfad.c_str());
            g.SetRegenDateiTyp(typ);
            g.SetKBZ();
            g.LeseKopf();
            // Then as a run: set up for the model's step, the file opened at its first day
            // (the header read closed it), and read day by day.
            if (g.getDatumErsterSatz().year() > 0)
                model.datAktuell = g.getDatumErsterSatz();
            g.InitSimulation();
            UxDate ende = model.datAktuell + 40;
            g.Next(model.datAktuell, ende, 5u);
            // The model's day moves on after each read, so LeseTag meets a new date every time.
            for (int i = 0; i < 40; ++i) {
                g.LeseTag(1);
                model.datAktuell = model.datAktuell + 1;
            }
            g.SimEnde();
            ergebnis = 1;
        } catch (CFehler&) {
        } catch (CException&) {
        } catch (UxCSVInput::Failure&) {
        } catch (UxFortranInput::Failure&) {
        }
    }
    // The gauge leaves the model's lists with it; should it not, the model is built anew.
    if (Objekte(model) != vorher)
        DieVorlage().Baue();
    return ergebnis;
}

} // namespace fuzz
