// A file read into a model that already holds its elements takes what the file carries and
// keeps what it does not: a folder or database the program wrote, read back into the model it
// came from, changes no record of the model; a value the file holds otherwise is taken and
// counted, one it does not hold or holds only as its table rounds it stays the model's. And
// the water-balance CSV carries the design basis: its round trip gives back the runoff
// coefficients, so every connected area, and the design rain, and names in one message what
// it does not hold.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "Verstellen.h"
#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/Anfuegen.h"
#include "model/container/CSVSatz.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/catchment/Grundwasser.h"
#include "model/flow/Nirvana.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/Teich.h"
#include "platform/Dao.h"
#include "platform/Number.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace verstellen;

// ---- Files read into the model they came from ----

// The kinds of a plan that every format of the cases holds.
const std::vector<const char*> kArten = {
    "CMulde",  "CRigole", "CSorvan",     "CMuldenRigolenElement", "CGruendach", "CFlaechenVersickerung",
    "CSchachtVersickerung", "CBrauchwasserSpeicher", "CRHB", "CMRFlaeche", "CGebiet", "CFliessgewaesser",
    "CAbfDok", "CExternerZufluss", "CRohrleitung",
};

enum Format { SHAPE, DBASE, SQLITE };

struct Fall {
    const char* name;
    Format format;
    int host;
};

// Every record of the model by name: its archive, which holds every value it has.
std::map<std::string, std::string> Saetze(CTarveloObjekt& m)
{
    std::map<std::string, std::string> s;
    for (CObjekt* o : *m.Objektliste)
        s[o->getName().str()] += Einzelarchiv(o);
    return s;
}

// The records that differ, by name.
std::string Unterschiede(const std::map<std::string, std::string>& vorher, const std::map<std::string, std::string>& nachher)
{
    std::string u;
    for (const auto& [name, satz] : vorher) {
        auto it = nachher.find(name);
        if (it == nachher.end())
            u += "  " + name + ": gone\n";
        else if (it->second != satz)
            u += "  " + name + "\n";
    }
    for (const auto& [name, satz] : nachher)
        if (!vorher.count(name))
            u += "  " + name + ": new\n";
    return u;
}

class ContainerReadIntoModel : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        platform::SetDecimalChar('.');
        iCallingProgramm_g = GetParam().host;
        CTarveloObjekt::InitTabellen();
        bDAODatabaseExist = 0;
    }

    std::unique_ptr<CTarveloObjekt> Modell()
    {
        std::vector<std::string> namen;
        auto m = ModellJederArt(kArten, namen, tmp.path, true, true, GetParam().host);
        EXPECT_EQ(namen.size(), kArten.size());
        // Its curves assigned as a model read is completed: the parts take their owners' names.
        m->KennlinienZuordnen();
        return m;
    }

    fs::path Ziel() const { return tmp.path / (GetParam().format == SQLITE ? "modell.sqlite" : "ordner"); }

    void Export(CTarveloObjekt& m)
    {
        JedeAntwortUi ui;
        const std::string p = Ziel().string();
        switch (GetParam().format) {
        case SHAPE: ASSERT_EQ(m.SchreibeShapeDateien(UxString(p.c_str())), 1); break;
        case DBASE:
            fs::create_directories(p);
            ASSERT_EQ(m.SchreibeDBaseDateien(UxString(p.c_str())), 1);
            break;
        case SQLITE: {
            CDaoDatabase db;
            db.Create(p.c_str());
            ASSERT_EQ(m.SchreibeDAO(&db), 1);
            db.Close();
            break;
        }
        }
    }

    // Reads the file into `m`; the message of completion.
    std::string Import(CTarveloObjekt& m)
    {
        JedeAntwortUi ui;
        const std::string p = Ziel().string();
        int ok = 0;
        switch (GetParam().format) {
        case SHAPE: ok = m.LeseShapeDateien(UxString(p.c_str()), 0); break;
        case DBASE: ok = m.LeseDBaseDateien(UxString(p.c_str())); break;
        case SQLITE: {
            CDaoDatabase db;
            db.Open(p.c_str(), 0, 1);
            ok = m.LeseDAO(&db);
            db.Close();
            break;
        }
        }
        EXPECT_EQ(ok, 1);
        EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
        for (const std::string& t : ui.texte)
            if (t.find("abgeschlossen") != std::string::npos)
                return t;
        return {};
    }

    ModellGlobale globale;
    testhilfe::TempDir tmp;
};

TEST_P(ContainerReadIntoModel, AFileReadIntoTheModelItCameFromChangesNoRecordAndSaysSo)
{
    auto m = Modell();
    Export(*m);
    // The model as it was written: the export computes its water balance first.
    const std::map<std::string, std::string> vorher = Saetze(*m);
    const std::string meldung = Import(*m);
    EXPECT_EQ(Unterschiede(vorher, Saetze(*m)), "");
    EXPECT_NE(meldung.find("Ge\xe4nderte Elemente des Modells: 0\n"), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("Neu hinzugekommene Elemente: 0"), std::string::npos) << meldung;
}

// Into a new model every element is new, and what the format does not hold of it comes from
// its kind: the message counts them and names their kinds.
TEST_P(ContainerReadIntoModel, AFileReadIntoANewModelNamesTheKindsWhoseOtherValuesAreDefaults)
{
    auto m = Modell();
    Export(*m);
    CTarveloObjekt neu(nullptr, "Neu", 0.0);
    const std::string meldung = Import(neu);
    for (const char* art : {"Mulde (1)", "Zisterne (1)", "Rigole (1)"})
        EXPECT_NE(meldung.find(art), std::string::npos) << art << "\n" << meldung;
    EXPECT_NE(meldung.find("Vorgabewerten ihrer Elementart"), std::string::npos) << meldung;
}

// The first number of the element's table record with decimals, which the element reads back:
// its position in the record, or 0.
int GerundetesFeld(CObjekt* o)
{
    CDBFeldListe* l = o->GetDBFeldListe();
    for (int p = 1; l && p <= l->GetCount(); ++p) {
        l->ResetWerte();
        o->SchreibeDBFelder(l, 0);
        CDBFeldInfo* f = l->GetFeld(p);
        if (f->isUntertabelle() || f->iTyp != DBFELD_DOUBLE || f->iNachkomma < 1 || f->iNachkomma > 4 ||
            std::fabs(f->fWert) > 1e5)
            continue;
        const double wert = f->fWert + std::pow(10.0, -f->iNachkomma) * 0.01;
        f->fWert = wert;
        o->LeseDBFelder(l, 0);
        // Completed as an element that was edited: what follows from the value follows.
        o->Init2();
        o->KennlinienAufbauen();
        l->ResetWerte();
        o->SchreibeDBFelder(l, 0);
        if (l->GetFeld(p)->fWert == wert)
            return p;
    }
    return 0;
}

double Feld(CObjekt* o, int p)
{
    CDBFeldListe* l = o->GetDBFeldListe();
    l->ResetWerte();
    o->SchreibeDBFelder(l, 0);
    return l->GetFeld(p)->fWert;
}

// After the export: a comment the file holds otherwise, which the file brings back; a value
// the tables do not carry in host 6 (a surface type's runoff coefficient), which stays; and
// a number changed below its table's decimals, whose exact value stays.
TEST_P(ContainerReadIntoModel, AValueTheFileHoldsOtherwiseIsTakenAndCountedAndWhatItDoesNotHoldStays)
{
    auto m = Modell();
    Export(*m);
    CObjekt* mulde = m->Objektliste->find(UxString("Mulde 1"));
    ASSERT_NE(mulde, nullptr);
    const UxString kommentar = mulde->getKommentar();
    mulde->setKommentar(UxString("im Modell ge\xe4ndert"));
    auto* satz = dynamic_cast<CAbflBildParamBasis*>(m->AbflBildParamUndurchListe->GetHead());
    ASSERT_NE(satz, nullptr);
    const double psi = GetParam().host == 6 ? 0.61 : satz->getPsiE();
    if (GetParam().host == 6)
        satz->setParameter(satz->getPsiA(), psi, satz->getVMuld(), satz->getVBen());
    // SQLite keeps every number whole: no value differs by a table's rounding there.
    CObjekt* gerundet = GetParam().format == SQLITE ? nullptr : m->Objektliste->find(UxString("Rigole 1"));
    const int feld = gerundet ? GerundetesFeld(gerundet) : 0;
    ASSERT_TRUE(!gerundet || feld > 0) << "no number of the trench's record rounds";
    m->InitBestand();
    const double genau = feld ? Feld(gerundet, feld) : 0.0;
    const std::map<std::string, std::string> vorher = Saetze(*m);

    const std::string meldung = Import(*m);
    EXPECT_EQ(mulde->getKommentar(), kommentar) << "the file's comment is taken";
    EXPECT_DOUBLE_EQ(satz->getPsiE(), psi) << "a value the file does not carry stays the model's";
    if (feld) {
        EXPECT_EQ(Feld(gerundet, feld), genau) << "a number the table only rounds stays exact";
    }
    // The swale alone differs from the model before the read.
    std::map<std::string, std::string> nachher = Saetze(*m), ohneMulde = vorher;
    nachher.erase("Mulde 1");
    ohneMulde.erase("Mulde 1");
    EXPECT_EQ(Unterschiede(ohneMulde, nachher), "");
    EXPECT_NE(meldung.find("Ge\xe4nderte Elemente des Modells: 1\n"), std::string::npos) << meldung;
}

// An element of which the file holds one value otherwise takes that value and keeps every
// other as exact as the model had it: the numbers the tables hold to their decimals (a soil's
// kf, a storage's area) are not read back through the tables' units.
TEST_P(ContainerReadIntoModel, AnElementWithOneValueChangedKeepsItsOtherValuesExact)
{
    auto m = Modell();
    Export(*m);
    const std::map<std::string, std::string> vorher = Saetze(*m);
    for (const char* klasse : kArten) {
        CObjekt* o = m->Objektliste->find(UxString(klasse + 1) + " 1");
        ASSERT_NE(o, nullptr) << klasse;
        o->setKommentar(UxString("im Modell ge\xe4ndert"));
    }
    Import(*m);
    EXPECT_EQ(Unterschiede(vorher, Saetze(*m)), "");
}

// A name the model gives an element of another kind stays that element's: the file's
// element of that name is not read in, the model's is as it was, and the message names both.
TEST_P(ContainerReadIntoModel, AnElementOfAnotherKindUnderANameTheModelHoldsIsRefusedByName)
{
    auto m = Modell();
    Export(*m);
    CTarveloObjekt ziel(nullptr, "Ziel", 0.0);
    auto* teich = new CTeich(&ziel, UxString("Mulde 1"));
    teich->Neu();
    teich->setKommentar(UxString("Teich des Modells"));
    ziel.InitBestand();
    const std::string vorher = Einzelarchiv(teich);
    const std::string meldung = Import(ziel);
    int gleichnamig = 0;
    for (CObjekt* o : *ziel.Objektliste)
        gleichnamig += o->getName() == UxString("Mulde 1");
    EXPECT_EQ(gleichnamig, 1);
    EXPECT_EQ(ziel.Objektliste->find(UxString("Mulde 1")), teich);
    EXPECT_EQ(ziel.MuldeListe->GetCount(), 0);
    EXPECT_TRUE(Einzelarchiv(teich) == vorher) << "the pond took the swale's values";
    EXPECT_NE(meldung.find("Nicht eingelesen, weil das Modell ein Element gleichen Namens anderer Art enth\xe4lt: Mulde 1 (Mulde; im Modell: Teich)"),
              std::string::npos)
        << meldung;
    // The other elements of the file are read.
    EXPECT_NE(ziel.Objektliste->find(UxString("Rigole 1")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Formats, ContainerReadIntoModel,
                         ::testing::Values(Fall{"ShapeHost2", SHAPE, 2}, Fall{"ShapeHost6", SHAPE, 6},
                                           Fall{"DBaseHost2", DBASE, 2}, Fall{"DBaseHost6", DBASE, 6},
                                           Fall{"SqliteHost2", SQLITE, 2}, Fall{"SqliteHost6", SQLITE, 6}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// ---- Elements joined from an element file or element CSV ----

class ContainerJoin : public ::testing::TestWithParam<anfuegen::Format> {
protected:
    void SetUp() override
    {
        platform::SetDecimalChar('.');
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }

    // The element written as the export writes it.
    void Export(CTarveloObjekt& m, CObjekt* o)
    {
        if (GetParam() == anfuegen::Format::Elementdatei) {
            CFile f(Datei().c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&f, CArchive::store);
            ASSERT_EQ(m.ExportObjekt(ar, {o}), 1);
            ar.Close();
            return;
        }
        UxCSVOutput out(Datei().c_str(), 0, 0, 0, 1, ';', 0);
        out << "Kalresa" << "SYSTEM" << m.fVersion;
        out.nextline();
        o->SetAusgabeKopf(1);
        csvsatz::Schreibe(out, *o);
    }

    // The file read into a model of its own and joined to `m`, as the import does; the
    // messages shown.
    std::vector<std::string> Import(CTarveloObjekt& m)
    {
        JedeAntwortUi ui;
        if (GetParam() == anfuegen::Format::Elementdatei) {
            CFile f(Datei().c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load);
            ar.m_strFileName = Datei().c_str();
            EXPECT_EQ(m.ImportObjekt(ar), 1);
            return ui.texte;
        }
        CTarveloObjekt neu;
        neu.fVersion = m.fVersion;
        UxCSVInput in(Datei().c_str(), 0, 1, 0, 0, 0);
        neu.LeseObjekt(in, m.fVersion);
        std::vector<CObjekt*> gelesen(neu.Objektliste->begin(), neu.Objektliste->end());
        anfuegen::Anfuegen(m, neu, GetParam(), gelesen);
        return ui.texte;
    }

    std::string Datei() const { return tmp.file(GetParam() == anfuegen::Format::Elementdatei ? "mulde.qxe" : "mulde.csv"); }

    ModellGlobale globale;
    testhilfe::TempDir tmp;
};

// The file's copy of an element as the model has it is taken without a question and changes
// nothing, and the import says so. One the model has changed since is asked about, takes the
// file's values again, and the import counts it.
TEST_P(ContainerJoin, AnElementOfTheModelTakesWhatTheFileHoldsOtherwiseAndTheImportCountsIt)
{
    std::vector<std::string> namen;
    auto m = ModellJederArt({"CMulde"}, namen, tmp.path, true, true, 6);
    m->InitBestand();
    CObjekt* mulde = m->Objektliste->find(UxString(namen[0].c_str()));
    Export(*m, mulde);
    const std::map<std::string, std::string> vorher = Saetze(*m);
    std::vector<std::string> texte = Import(*m);
    EXPECT_EQ(Unterschiede(vorher, Saetze(*m)), "");
    ASSERT_EQ(texte.size(), 1u) << texte[0];
    EXPECT_NE(texte[0].find("Ge\xe4nderte Elemente des Modells: 0\nNeu hinzugekommene Elemente: 0"), std::string::npos) << texte[0];

    const UxString kommentar = mulde->getKommentar();
    mulde->setKommentar(UxString("im Modell ge\xe4ndert"));
    texte = Import(*m);
    EXPECT_EQ(mulde->getKommentar(), kommentar);
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_NE(texte[0].find("gleichnamiges Objekt"), std::string::npos) << texte[0];
    EXPECT_NE(texte[1].find("Ge\xe4nderte Elemente des Modells: 1\n"), std::string::npos) << texte[1];
    EXPECT_EQ(Unterschiede(vorher, Saetze(*m)), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, ContainerJoin,
                         ::testing::Values(anfuegen::Format::Elementdatei, anfuegen::Format::Csv),
                         [](const ::testing::TestParamInfo<anfuegen::Format>& i) {
                             return std::string(i.param == anfuegen::Format::Csv ? "Csv" : "ElementFile");
                         });

// ---- The water-balance CSV ----

class ContainerWaterBalanceCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetDecimalChar(',');
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }

    // A housing plot: pitched roofs to cisterns whose overflow goes to a swale, a street to a
    // swale-trench element, the design rain by Reinhold.
    std::unique_ptr<CTarveloObjekt> Siedlung()
    {
        auto m = std::make_unique<CTarveloObjekt>(nullptr, "Siedlung", 0.0);
        auto* regen = m->pBemessungsregen;
        regen->SetRegenTyp(BR_REINHOLD);
        regen->SetRegenspende(UxString("Kassel"), 100.0);
        regen->NBrutto = 700.0;
        regen->ProzVerd = 60.0;
        regen->ProzVers = 35.0;
        regen->ProzQab = 5.0;
        auto* mulde = new CMulde(m.get(), UxString("Mulde 1"));
        mulde->setNameZiel(m->pNirvana->getName());
        auto* mre = new CMuldenRigolenElement(m.get(), UxString("MRE 1"));
        mre->setNameZiel(m->pNirvana->getName());
        const UxString dach = m->AbflBildParamUndurchListe->GetHead()->getName();
        CObjekt* asphalt = m->AbflBildParamUndurchListe->GetAt(1);
        for (int i = 1; i <= 3; ++i) {
            auto* z = new CBrauchwasserSpeicher(m.get(), UxString(("Zisterne " + std::to_string(i)).c_str()));
            z->setNameZiel(UxString("Mulde 1"));
            auto* f = new CMRFlaeche(m.get(), UxString(("Dach " + std::to_string(i)).c_str()));
            f->SetWBFlaecheHa(0.012);
            f->SetWBParameterName(dach);
            f->setNameZiel(z->getName());
        }
        auto* strasse = new CMRFlaeche(m.get(), UxString("Stra\xdf" "e"));
        strasse->SetWBFlaecheHa(0.24);
        strasse->SetWBParameterName(asphalt->getName());
        strasse->setNameZiel(UxString("MRE 1"));
        m->InitBestand();
        m->BerechnenWB();
        return m;
    }

    std::string Schreibe(CTarveloObjekt& m)
    {
        const std::string p = tmp.file("siedlung.csv");
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        m.SchreibeObjekt(out);
        return p;
    }

    // Read as the import reads it, into a model of its own; the messages in `texte`.
    std::unique_ptr<CTarveloObjekt> Lese(const std::string& p, std::vector<std::string>& texte)
    {
        JedeAntwortUi ui;
        UxCSVInput in(p.c_str(), 0, 1, 0, 0, 0);
        auto m = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
        EXPECT_EQ(m->bLeseFehler, 0);
        m->BerechnenWB();
        texte = ui.texte;
        return m;
    }

    ModellGlobale globale;
    testhilfe::TempDir tmp;
};

// What the pages and tables show of the area types, the connected areas, the design rain and
// the facilities' water balance.
struct Ansicht {
    std::map<std::string, std::string> zeilen;

    explicit Ansicht(CTarveloObjekt& m)
    {
        auto zahl = [](double d) { return platform::FormatDouble("%.6f", d); };
        for (CObjektListe* l : {m.AbflBildParamUndurchListe, m.AbflBildParamDurchListe})
            for (CObjekt* o : *l) {
                auto* p = dynamic_cast<CAbflBildParamBasis*>(o);
                zeilen["Fl\xe4" "chentyp " + o->getName().str()] =
                    o->GetTabellenText(0, 1).str() + " psiA " + zahl(p->getPsiA()) + " psiE " + zahl(p->getPsiE()) +
                    " Mulde " + zahl(p->getVMuld()) + " Benetzung " + zahl(p->getVBen()) + " Anteile " +
                    zahl(p->getProzVerd()) + "/" + zahl(p->getProzVers()) + "/" + zahl(p->getProzQab());
            }
        for (CObjekt* o : *m.AbflussListe) {
            auto* a = dynamic_cast<CAbfluss*>(o);
            if (!a || o == static_cast<CObjekt*>(m.pNirvana) || o == static_cast<CObjekt*>(m.pGrundwasser))
                continue;
            zeilen[o->getName().str()] = "Ziel " + a->getNameZiel().str() + " angeschlossen " +
                                         zahl(a->getFlaecheRedZulauf() * 10000.0) + " m2 Zufluss " +
                                         zahl(a->getQzuWB()) + " Anteile " + zahl(a->getProzVerd()) + "/" +
                                         zahl(a->getProzVers()) + "/" + zahl(a->getProzQab());
        }
        CBemessungsregen* r = m.pBemessungsregen;
        zeilen["Bemessungsregen"] = r->GetBeschreibung().str() + " r(15, 1) " + zahl(r->GetRegenspende(15.0, 1.0)) +
                                    " r(60, 0,2) " + zahl(r->GetRegenspende(60.0, 0.2)) + " N " + zahl(r->NBrutto);
    }
};

std::string Vergleich(const Ansicht& a, const Ansicht& b)
{
    std::string u;
    for (const auto& [k, v] : a.zeilen) {
        auto it = b.zeilen.find(k);
        if (it == b.zeilen.end())
            u += "  " + k + ": missing\n";
        else if (it->second != v)
            u += "  " + k + ":\n    before: " + v + "\n    after:  " + it->second + "\n";
    }
    return u;
}

TEST_F(ContainerWaterBalanceCsv, TheRoundTripGivesBackTheDesignBasisAndNamesWhatTheFileDoesNotHold)
{
    auto a = Siedlung();
    // The plot as planned: every connected area from its area type's coefficient.
    auto* mulde = dynamic_cast<CAbfluss*>(a->Objektliste->find(UxString("Mulde 1")));
    ASSERT_NE(mulde, nullptr);
    EXPECT_NEAR(mulde->getFlaecheRedZulauf() * 10000.0, 360.0, 1e-6) << "three roofs of 120 m\xb2 through the cisterns";
    const Ansicht vorher(*a);
    const std::string p = Schreibe(*a);
    std::vector<std::string> texte;
    auto b = Lese(p, texte);
    EXPECT_EQ(Vergleich(vorher, Ansicht(*b)), "");
    // Exported again, the same file.
    const std::string erste = Lies(p);
    Schreibe(*b);
    EXPECT_EQ(Lies(p), erste);
    // One message: what the file does not hold, and not what it does.
    ASSERT_EQ(texte.size(), 1u);
    const std::string& t = texte[0];
    EXPECT_NE(t.find("Zisterne (3)"), std::string::npos) << t;
    EXPECT_NE(t.find("Mulde (1)"), std::string::npos) << t;
    EXPECT_NE(t.find("Abmessungen"), std::string::npos) << t;
    EXPECT_EQ(t.find("Abflussbeiwerte"), std::string::npos) << t;
    EXPECT_EQ(t.find("Bemessungsregen"), std::string::npos) << t;
}

// A file of the layout alone (as the original program and earlier versions wrote it) still
// loads; the message then names the runoff coefficients and the design rain as well.
TEST_F(ContainerWaterBalanceCsv, AFileOfTheLayoutAloneLoadsAndTheMessageNamesWhatItLacks)
{
    auto a = Siedlung();
    const std::string p = Schreibe(*a);
    // Each line cut behind the layout's own fields: the title lines and the data lines of
    // the undeveloped site and of the surface types.
    std::string alt;
    {
        std::ifstream in(p, std::ios::binary);
        std::string zeile;
        while (std::getline(in, zeile)) {
            std::vector<std::string> t = Teile(zeile);
            const bool titel = !t.empty() && (t[0].rfind("REM_Wasserbilanz", 0) == 0 || t[0].rfind("REM_Fl\xe4" "chentyp", 0) == 0);
            const bool daten = t.size() > 1 && (t[1] == "WB_UNBEBAUT" || t[1] == "ABPUND" || t[1] == "ABPDURCH");
            if (titel || daten)
                t.resize(6);
            alt += Zusammen(t) + (titel || daten ? ";" : "") + "\n";
        }
    }
    std::ofstream(p, std::ios::binary | std::ios::trunc) << alt;
    std::vector<std::string> texte;
    auto b = Lese(p, texte);
    EXPECT_NE(b->Objektliste->find(UxString("Mulde 1")), nullptr);
    EXPECT_NE(b->Objektliste->find(UxString("Stra\xdf" "e")), nullptr);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_NE(texte[0].find("Abflussbeiwerte"), std::string::npos) << texte[0];
    EXPECT_NE(texte[0].find("Bemessungsregen"), std::string::npos) << texte[0];
}

} // namespace
