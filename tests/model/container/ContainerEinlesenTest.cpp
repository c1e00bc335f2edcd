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

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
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

// The written file with one field of one data line set anew: the first line of keyword
// `wort`, the field by the title its block gives it. The line's number in `zeile`.
std::string MitFeld(const std::string& text, const std::string& wort, const std::string& titel, const std::string& wert,
                    int& zeile)
{
    std::istringstream in(text);
    std::string aus;
    std::vector<std::string> titelZeile;
    bool gesetzt = false;
    int nr = 0;
    for (std::string z; std::getline(in, z);) {
        ++nr;
        std::vector<std::string> t = Teile(z);
        if (t[0].rfind("REM_", 0) == 0)
            titelZeile = t;
        if (!gesetzt && t.size() > 1 && t[1] == wort) {
            const auto spalte = std::find(titelZeile.begin(), titelZeile.end(), titel);
            EXPECT_NE(spalte, titelZeile.end()) << titel;
            if (spalte != titelZeile.end())
                t.at(static_cast<size_t>(spalte - titelZeile.begin())) = wert;
            gesetzt = true;
            zeile = nr;
        }
        aus += Zusammen(t) + "\n";
    }
    EXPECT_TRUE(gesetzt) << wort;
    return aus;
}

// The values of the design basis are taken only as their sheets take them: a value outside,
// or a whole number's field that holds none, refuses its line naming the line, the field, the
// value and what is allowed, and nothing of the line is taken (a whole number no int holds
// was taken as -2147483648, every other value as it stood).
TEST_F(ContainerWaterBalanceCsv, AValueOfTheDesignBasisOutsideWhatItsSheetTakesRefusesItsLineNamingIt)
{
    auto a = Siedlung();
    const std::string text = Lies(Schreibe(*a));
    const struct {
        const char* wort;
        const char* feld;
        const char* wert;
        const char* meldung; // the field, the value as read, what is allowed
    } faelle[] = {
        {"WB_UNBEBAUT", "Regenspende", "-1", "Regenspende = -1 ist nicht zul\xe4ssig (erlaubt sind 0,01 bis 9999)"},
        {"WB_UNBEBAUT", "Regenspende", "0", "Regenspende = 0 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "Regenspende", "1e300", "Regenspende = 1e+300 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "REGENTYP", "-1", "REGENTYP = -1 ist nicht zul\xe4ssig (erlaubt sind 0 bis 1)"},
        {"WB_UNBEBAUT", "REGENTYP", "2", "REGENTYP = 2 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "REGENTYP", "1e300", "REGENTYP = 1e+300 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "KOSTRA_X", "3e9", "KOSTRA_X = 3000000000 ist nicht zul\xe4ssig (erlaubt sind 0 bis 76)"},
        {"WB_UNBEBAUT", "KOSTRA_X", "-1", "KOSTRA_X = -1 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "KOSTRA_Y", "1e300", "KOSTRA_Y = 1e+300 ist nicht zul\xe4ssig (erlaubt sind 0 bis 102)"},
        {"WB_UNBEBAUT", "KOSTRA_Y", "103", "KOSTRA_Y = 103 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "TSTUETZ2", "-1", "TSTUETZ2 = -1 ist nicht zul\xe4ssig (erlaubt sind 1 bis 9999)"},
        {"WB_UNBEBAUT", "TSTUETZ2", "0", "TSTUETZ2 = 0 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "TSTUETZ2", "3e9", "TSTUETZ2 = 3000000000 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "TSTUETZ2", "2,5", "TSTUETZ2 = 2,5 ist nicht zul\xe4ssig"},
        {"WB_UNBEBAUT", "hN15_1", "-1", "hN15_1 = -1 ist nicht zul\xe4ssig (erlaubt sind 0 bis 9999)"},
        {"WB_UNBEBAUT", "hN72h_N", "1e300", "hN72h_N = 1e+300 ist nicht zul\xe4ssig"},
        {"ABPUND", "PSINULL", "-1", "PSINULL = -1 ist nicht zul\xe4ssig (erlaubt sind 0 bis 1)"},
        {"ABPUND", "PSIE", "1,5", "PSIE = 1,5 ist nicht zul\xe4ssig"},
        {"ABPUND", "PSIE", "1e300", "PSIE = 1e+300 ist nicht zul\xe4ssig"},
        {"ABPUND", "VMULD", "-1", "VMULD = -1 ist nicht zul\xe4ssig (erlaubt sind 0 bis 9999)"},
        {"ABPDURCH", "VBEN", "-1", "VBEN = -1 ist nicht zul\xe4ssig"},
    };
    const std::string p = tmp.file("bereich.csv");
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.wert);
        int zeile = 0;
        std::ofstream(p, std::ios::binary | std::ios::trunc) << MitFeld(text, f.wort, f.feld, f.wert, zeile);
        JedeAntwortUi ui;
        UxCSVInput in(p.c_str(), 0, 1, 0, 0, 0);
        CTarveloObjekt b(nullptr, in, 0.0, 0);
        EXPECT_EQ(b.bLeseFehler, 1);
        ASSERT_EQ(ui.Fehler().size(), 1u);
        const std::string t = ui.Fehler()[0];
        EXPECT_NE(t.find("bereich.csv in Zeile " + std::to_string(zeile)), std::string::npos) << t;
        EXPECT_NE(t.find(f.meldung), std::string::npos) << t;
        if (std::string(f.wort) == "WB_UNBEBAUT") {
            EXPECT_NE(b.pBemessungsregen->NBrutto, 700.0) << "the refused line's balance was taken";
        }
    }

    // The bounds themselves are taken, the rain by Reinhold (0) among them.
    std::string grenzen = text;
    int zeile = 0;
    for (const auto& [feld, wert] : std::vector<std::pair<const char*, const char*>>{
             {"Regenspende", "0,01"}, {"REGENTYP", "0"}, {"KOSTRA_X", "76"}, {"KOSTRA_Y", "102"},
             {"TSTUETZ2", "1"}, {"hN15_1", "0"}, {"hN72h_N", "9999"}})
        grenzen = MitFeld(grenzen, "WB_UNBEBAUT", feld, wert, zeile);
    grenzen = MitFeld(MitFeld(grenzen, "ABPUND", "PSIE", "1", zeile), "ABPUND", "PSINULL", "0", zeile);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << grenzen;
    std::vector<std::string> texte;
    auto b = Lese(p, texte);
    CBemessungsregen* r = b->pBemessungsregen;
    EXPECT_DOUBLE_EQ(r->GetR151(), 0.01);
    EXPECT_EQ(r->GetRegenTyp(), BR_REINHOLD);
    EXPECT_EQ(r->GetKostraX(), 76);
    EXPECT_EQ(r->GetKostraY(), 102);
    EXPECT_EQ(r->GetTStuetz(), 1);
    EXPECT_DOUBLE_EQ(r->GetHoehe(0), 0.0);
    EXPECT_DOUBLE_EQ(r->GetHoehe(BR_ANZ_HOEHEN - 1), 9999.0);
    auto* dach = dynamic_cast<CAbflBildParamBasis*>(b->AbflBildParamUndurchListe->GetHead());
    EXPECT_DOUBLE_EQ(dach->getPsiE(), 1.0);
    EXPECT_DOUBLE_EQ(dach->getPsiA(), 0.0);
}

// A name holding ';' is written in quotes and comes back whole, in every name field of the
// layout. A ';' in a name without quotes moves every field behind it: such a line, and a line
// with a field more than its kind has, is refused naming its line, and nothing of it is taken.
TEST_F(ContainerWaterBalanceCsv, ANameWithASemicolonComesBackInQuotesAndALineItMovedIsRefused)
{
    auto a = Siedlung();
    a->pBemessungsregen->SetRegenspende(UxString("Ort;\"S\xfc" "d\""), 120.0);
    auto* dach = a->AbflBildParamUndurchListe->GetHead();
    UxString dachNeu("Dach;steil \"45\"");
    for (CObjekt* o : *a->FlaecheListe)
        if (auto* f = dynamic_cast<CAbfluss*>(o); f && f->GetWBParameterName() == dach->getName())
            f->SetWBParameterName(dachNeu);
    dach->setName(dachNeu);
    // An element renamed, and every target naming it.
    auto umbenennen = [&](const char* alt, const char* neu) {
        UxString name(neu);
        for (CObjekt* o : *a->AbflussListe)
            if (auto* e = dynamic_cast<CAbfluss*>(o); e && e->getNameZiel() == alt)
                e->setNameZiel(name);
        a->Objektliste->find(UxString(alt))->setName(name);
    };
    umbenennen("Mulde 1", "Mulde;1 \"Nord\"");
    umbenennen("Zisterne 1", "Zisterne \"1\"");
    umbenennen("Dach 1", "Dach;1");
    a->InitBestand();
    a->BerechnenWB();
    const Ansicht vorher(*a);
    const std::string p = Schreibe(*a);
    const std::string text = Lies(p);
    std::vector<std::string> texte;
    auto b = Lese(p, texte);
    EXPECT_EQ(Vergleich(vorher, Ansicht(*b)), "");
    EXPECT_EQ(b->pBemessungsregen->GetOrt(), "Ort;\"S\xfc" "d\"");

    // Every data line that names something, with its name's ';' out of its quotes and its
    // target empty (as a file put together by hand): the name's first part is taken for the
    // name, its second for the target, and every field behind moves by one.
    std::istringstream zeilen(text);
    std::vector<std::string> z;
    for (std::string s; std::getline(zeilen, s);)
        z.push_back(s);
    // The file with line i set to `t`: refused naming that line, and nothing of it taken.
    auto verweigert = [&](size_t i, const std::vector<std::string>& t) {
        std::string datei;
        for (size_t k = 0; k < z.size(); ++k)
            datei += (k == i ? Zusammen(t) : z[k]) + "\n";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << datei;
        JedeAntwortUi ui;
        UxCSVInput in(p.c_str(), 0, 1, 0, 0, 0);
        CTarveloObjekt m(nullptr, in, 0.0, 0);
        EXPECT_EQ(m.bLeseFehler, 1);
        ASSERT_EQ(ui.Fehler().size(), 1u);
        EXPECT_NE(ui.Fehler()[0].find("in Zeile " + std::to_string(i + 1)), std::string::npos) << ui.Fehler()[0];
        EXPECT_EQ(m.Objektliste->find(UxString("X")), nullptr);
    };
    int verschoben = 0;
    for (size_t i = 0; i < z.size(); ++i) {
        std::vector<std::string> t = Teile(z[i]);
        if (t.size() < 4 || !t[0].empty() || t[1] == "WB_UNBEBAUT")
            continue;
        SCOPED_TRACE(z[i]);
        t[2] = "X;Y";
        if (t[1] != "ABPUND" && t[1] != "ABPDURCH")
            t[3] = "";
        verweigert(i, t);
        ++verschoben;
    }
    EXPECT_GE(verschoben, 8);

    // A line with more fields than its kind has: every field behind the ones its kind reads.
    for (size_t i = 0; i < z.size(); ++i) {
        std::vector<std::string> t = Teile(z[i]);
        if (t.size() < 3 || !t[0].empty())
            continue;
        SCOPED_TRACE(z[i]);
        // The line ends with ';' before its line end: the fields go in front of it.
        t.insert(t.end() - 1, 8, "9");
        verweigert(i, t);
    }
}

// A place a file brought is no choice of the user's: the next new model does not take it
// (the last model closed wrote its design rain's place into the settings, so that a file's
// place and r15,1 became every new model's preset).
TEST_F(ContainerWaterBalanceCsv, AFilesPlaceDoesNotBecomeTheNextNewModelsDesignRain)
{
    const UxString vorgabe = CTarveloObjekt(nullptr, "Vorher", 0.0).pBemessungsregen->GetOrt();
    auto a = Siedlung();
    a->pBemessungsregen->SetRegenspende(UxString("Irgendwo"), 55.0);
    const std::string p = Schreibe(*a);
    a.reset();
    {
        std::vector<std::string> texte;
        auto b = Lese(p, texte);
        EXPECT_EQ(b->pBemessungsregen->GetOrt(), "Irgendwo");
    }
    CTarveloObjekt neu(nullptr, "Neu", 0.0);
    EXPECT_EQ(neu.pBemessungsregen->GetOrt(), vorgabe);
    for (const auto& ort : neu.pBemessungsregen->GetOrte())
        EXPECT_NE(ort->sOrt, "Irgendwo");
}

} // namespace
