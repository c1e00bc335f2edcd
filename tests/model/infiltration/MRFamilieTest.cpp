// The three elements built on the swale-trench base (the swale-trench element, the
// prefabricated element and the soil filter basin): each class's own CSV header, their
// database records written and read back in every host, and the swale-trench element's
// table sets, shares and editable cells by host.
#include "MuldeTestSupport.h"

#include "base/UxCSV.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"

#include <functional>
#include <memory>

namespace {

class InfiltrationMRFamilie : public MuldeTest {
protected:
    // The tables built for another host go back to the host of the other tests.
    void TearDown() override
    {
        MuldeTest::TearDown();
        CTarveloObjekt::InitTabellen();
    }
    // The lines of the file that start a header, as their first field without quotes.
    static std::vector<std::string> Kopfzeilen(const std::string& text)
    {
        std::vector<std::string> k;
        for (const std::string& z : Zeilen(text)) {
            const auto felder = Felder(z);
            std::string erstes = felder.empty() ? std::string() : felder[0];
            std::erase(erstes, '"');
            if (erstes.rfind("REM_", 0) == 0)
                k.push_back(erstes);
        }
        return k;
    }
};

struct Klasse {
    const char* name;
    const char* schluessel;
    UINT schluesselId;
    int tabellenTyp;
    std::function<CMRBasisElement*(CTarveloObjekt*, const char*)> neu;
    void (*erzeugeDBFelder)(CDBFeldListe*);
};

const std::vector<Klasse>& Klassen()
{
    static const std::vector<Klasse> k = {
        {"CMuldenRigolenElement", "ROZOVAVE", 2852, 45,
         [](CTarveloObjekt* m, const char* n) { return new CMuldenRigolenElement(m, UxString(n)); },
         &CMuldenRigolenElement::ErzeugeDBFelder},
        {"CSorvan", "SORVAN", 2837, 44, [](CTarveloObjekt* m, const char* n) { return new CSorvan(m, UxString(n)); },
         &CSorvan::ErzeugeDBFelder},
        {"CBodenfilterbecken", "RBF", 2879, 139,
         [](CTarveloObjekt* m, const char* n) { return new CBodenfilterbecken(m, UxString(n)); },
         &CBodenfilterbecken::ErzeugeDBFelder},
    };
    return k;
}

TEST_F(InfiltrationMRFamilie, EachClassWritesItsOwnHeader)
{
    std::vector<std::unique_ptr<CMRBasisElement>> elemente;
    for (const Klasse& k : Klassen()) {
        SCOPED_TRACE(k.name);
        elemente.emplace_back(k.neu(&model, "E1"));
        CMRBasisElement* e = elemente.back().get();
        e->Neu();
        // Each file asked for the header gets it, however often the class is written.
        for (const char* datei : {"a.csv", "b.csv"}) {
            e->SetAusgabeKopf(1);
            {
                UxCSVOutput out((dir / datei).c_str(), 0, 1, ' ', 1, ';', '.');
                e->SchreibeObjekt(out, 0);
                e->SchreibeObjekt(out, 0);
            }
            EXPECT_EQ(Kopfzeilen(Lies(dir / datei)), std::vector<std::string>{std::string("REM_") + k.schluessel})
                << datei;
        }
    }
    // One after the other into one file: the header of one class leaves the others' flags.
    for (auto& e : elemente)
        e->SetAusgabeKopf(1);
    {
        UxCSVOutput out((dir / "alle.csv").c_str(), 0, 1, ' ', 1, ';', '.');
        for (auto& e : elemente)
            e->SchreibeObjekt(out, 0);
    }
    EXPECT_EQ(Kopfzeilen(Lies(dir / "alle.csv")),
              (std::vector<std::string>{"REM_ROZOVAVE", "REM_SORVAN", "REM_RBF"}));
}

// The model's general system file of a simulation host asks each class's writer for its
// keyword before it writes; the header must still stand in the file, every time.
TEST_F(InfiltrationMRFamilie, SystemFileOfASimulationHostHasTheHeaderEveryTime)
{
    iCallingProgramm_g = 2;
    auto* e = new CMuldenRigolenElement(&model, UxString("MR1"));
    e->Neu();
    for (const char* datei : {"eins.csv", "zwei.csv"}) {
        {
            UxCSVOutput out((dir / datei).c_str(), 0, 0, 0, 1, ';', 0);
            ASSERT_EQ(model.SchreibeObjekt(out), 1);
        }
        const auto kopf = Kopfzeilen(Lies(dir / datei));
        EXPECT_EQ(std::count(kopf.begin(), kopf.end(), "REM_ROZOVAVE"), 1) << datei;
    }
}

// Every class in every host: the record written and read back gives the element back; the
// design host's record is the flow element's (target and shares), the others the trench
// and swale values.
TEST_F(InfiltrationMRFamilie, DatabaseRecordComesBackInEveryHost)
{
    for (const Klasse& k : Klassen())
        for (int host = 1; host <= 8; ++host) {
            SCOPED_TRACE(std::string(k.name) + " host " + std::to_string(host));
            iCallingProgramm_g = host;
            CDBFeldListe liste(k.schluesselId, k.tabellenTyp);
            k.erzeugeDBFelder(&liste);
            std::unique_ptr<CMRBasisElement> a(k.neu(&model, "A1"));
            a->Neu();
            a->setNameNachSicker(UxString("Grundwasser"));
            a->setWBProz(7.0, 0.0, 93.0);
            a->fLaenge = 17.0;
            a->GetMulde()->fNeigung = 3.0;
            const int ende = a->SchreibeDBFelder(&liste, 0);
            EXPECT_GT(ende, 0);

            std::unique_ptr<CMRBasisElement> b(k.neu(&model, "B1"));
            b->Neu();
            EXPECT_EQ(b->LeseDBFelder(&liste, 0), ende) << "the reader ends where the writer did";
            EXPECT_EQ(b->getName(), "A1");
            if (host == 6) {
                EXPECT_EQ(b->getNameZiel(), "Grundwasser");
                EXPECT_DOUBLE_EQ(b->getProzQab(), 0.0);
                EXPECT_DOUBLE_EQ(b->getProzVerd(), 7.0);
                EXPECT_DOUBLE_EQ(b->getProzVers(), 93.0);
            } else {
                EXPECT_DOUBLE_EQ(b->fLaenge, 17.0);
                ASSERT_NE(b->GetMulde(), nullptr);
                EXPECT_DOUBLE_EQ(b->GetMulde()->fNeigung, 3.0);
            }
        }
}

// The design host's dBase table set holds the swale-trench elements in the flow element's
// layout; they come back with their targets and shares.
TEST_F(InfiltrationMRFamilie, DesignHostTableSetGivesTheElementsBack)
{
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
    CTarveloObjekt erstes(nullptr, "Neu", 0.0);
    auto* mr = new CMuldenRigolenElement(&erstes, UxString("MR1"));
    auto* s = new CSorvan(&erstes, UxString("S1"));
    mr->SetMRTyp(0);
    mr->setNameNachSicker(UxString("Grundwasser"));
    s->setWBProz(5.0, 15.0, 80.0);
    s->setNameNachSicker(UxString("MR1"));
    const std::filesystem::path ordner = dir / "dbf";
    std::filesystem::create_directories(ordner);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(erstes.SchreibeDBaseDateien(UxString(ordner.string().c_str())), 1);
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(zweites.LeseDBaseDateien(UxString(ordner.string().c_str())), 1);
    auto* mr2 = dynamic_cast<CMuldenRigolenElement*>(zweites.MuldenRigolenElementListe->find("MR1"));
    auto* s2 = dynamic_cast<CSorvan*>(zweites.SorvanListe->find("S1"));
    ASSERT_NE(mr2, nullptr);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(mr2->getNameZiel(), "Grundwasser");
    EXPECT_DOUBLE_EQ(mr2->getProzQab(), 0.0);
    EXPECT_DOUBLE_EQ(mr2->getProzVers(), 93.0);
    EXPECT_EQ(s2->getNameZiel(), "MR1");
    EXPECT_DOUBLE_EQ(s2->getProzVerd(), 5.0);
    EXPECT_DOUBLE_EQ(s2->getProzQab(), 15.0);
    EXPECT_DOUBLE_EQ(s2->getProzVers(), 80.0);
}

// A swale whose load and volume sums a test sets.
class CSummenMulde : public CMulde {
public:
    void Setze(double zu, double ueb, double fzu, double fueb)
    {
        fSumZulauf = zu;
        fSumUeberlauf = ueb;
        pSumFZulauf = {fzu, 0.0};
        pSumFUeberlauf = {fueb, 0.0};
    }
};

class CSummenMRE : public CMuldenRigolenElement {
public:
    CSummenMRE(CTarveloObjekt* model) : CMuldenRigolenElement(model, UxString("MR1")) {}
    CSummenMulde* NimmSummenMulde()
    {
        auto* m = new CSummenMulde;
        SetzeMulde(m);
        return m;
    }
    void Setze(double drossel, double sicker, double ueb, double fdrossel, double fsicker, double fueb)
    {
        fSumDrossel = drossel;
        fSumAblauf = sicker;
        fSumUeberlauf = ueb;
        pSumFDrossel = {fdrossel, 0.0};
        pSumFAblauf = {fsicker, 0.0};
        pSumFUeberlauf = {fueb, 0.0};
    }
};

// Table count, plural name and types by host; the main program offers the water balance only.
TEST_F(InfiltrationMRFamilie, TableSetOfEveryHost)
{
    struct Fall {
        int host, tabellen;
        UINT plural;
        std::vector<int> typen;
    };
    const std::vector<int> simulation = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> stoffe = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Fall faelle[] = {
        {1, 6, 8080, {0, 1, 2, 3, 5, 6}}, {2, 10, 8046, simulation},  {3, 6, 8046, {0, 1, 2, 3, 5, 6}},
        {4, 12, 8046, stoffe},            {5, 6, 8080, {0, 1, 2, 3, 5, 6}}, {6, 3, 8046, {12, 13, 14}},
        {7, 12, 8046, stoffe},            {8, 12, 8046, stoffe},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        CTarveloObjekt::InitTabellen();
        CListenInfo* info = CMuldenRigolenElement::pListenInfo;
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetAnzahlTabellen(), f.tabellen);
        EXPECT_EQ(info->GetPluralNameID(), f.plural);
        CMuldenRigolenElement e(&model, UxString("MR1"));
        for (int t = 0; t < static_cast<int>(f.typen.size()); ++t)
            EXPECT_EQ(e.GetTabellenTyp(t), f.typen[static_cast<size_t>(t)]) << t;
        EXPECT_EQ(e.GetTabellenTyp(static_cast<int>(f.typen.size())), -1);
        if (f.tabellen == 12 && info->GetAnzahlTabellen() == 12) {
            EXPECT_EQ(info->GetTabellenInfo(10)->GetName().str(), "Frachten");
            EXPECT_EQ(info->GetTabellenInfo(10)->GetSpalten(), 1 + 24 * 6);
            EXPECT_EQ(info->GetTabellenInfo(11)->GetName().str(), "Konzentrationen");
            EXPECT_EQ(info->GetTabellenInfo(11)->GetSpalten(), 1 + 24 * 5);
        }
    }
}

// The simulation hosts edit the swale's dimensions in table 0; elsewhere nothing is editable.
TEST_F(InfiltrationMRFamilie, SwaleDimensionsEditableInTheSimulationHosts)
{
    for (int host = 1; host <= 8; ++host) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CMuldenRigolenElement e(&model, UxString("MR1"));
        e.Neu();
        CMulde* m = e.GetMulde();
        ASSERT_NE(m, nullptr);
        const bool simulation = host == 2 || host == 4 || host == 7 || host == 8;
        const double laenge = m->fLaenge;
        EXPECT_EQ(e.SetTabellenText(UxString("12.5"), 0, 1), simulation ? 1 : 0);
        EXPECT_DOUBLE_EQ(m->fLaenge, simulation ? 12.5 : laenge);
        if (!simulation) {
            EXPECT_EQ(e.SetTabellenText(UxString("X"), 0, 0), 0);
            EXPECT_EQ(e.getName(), "MR1");
            continue;
        }
        struct Zelle {
            int spalte;
            const char* text;
            int antwort;
            double CBecken::*feld;
            double wert;
        };
        const Zelle zellen[] = {{2, "3.25", 1, &CBecken::fBreite, 3.25},
                                {5, "2", 1, nullptr, 2.0},
                                {6, "0.4", 1, &CBecken::fTiefe, 0.4},
                                {7, "0.3", 1, &CBecken::fUeberlaufhoehe, 0.3},
                                {8, "44", 1, &CBecken::fBeckenFlaeche, 44.0},
                                {10, "9.5", 1, &CBecken::fAusbauVolumen, 9.5},
                                {11, "8.5", 1, &CBecken::fSpeicherVolumen, 8.5},
                                {11, "viel", 0, &CBecken::fSpeicherVolumen, 8.5}};
        for (const Zelle& z : zellen) {
            EXPECT_EQ(e.SetTabellenText(UxString(z.text), 0, z.spalte), z.antwort) << z.spalte;
            EXPECT_DOUBLE_EQ(z.feld ? m->*z.feld : m->fNeigung, z.wert) << z.spalte;
        }
        EXPECT_EQ(Getrimmt(e.GetTabellenText(0, 2)), "3.25");
        EXPECT_EQ(e.SetTabellenText(UxString("Ja"), 0, 12), 1);
        EXPECT_EQ(e.bKLVolAuto, 1);
        EXPECT_EQ(e.SetTabellenText(UxString("nein"), 0, 12), 1);
        EXPECT_EQ(e.bKLVolAuto, 0);
        EXPECT_EQ(e.SetTabellenText(UxString("1"), 0, 13), 0);
        EXPECT_EQ(e.SetTabellenText(UxString("1"), 1, 1), 0) << "the other tables show results";
        EXPECT_EQ(e.SetTabellenText(UxString("MR9"), 0, 0), 1);
        EXPECT_EQ(e.getName(), "MR9");
        EXPECT_EQ(m->getName(), "MR1_MULDE") << "the swale keeps its name";
    }
}

// The load tables of the pollutant hosts: titles from the model's pollutants at display
// time, loads and concentrations of swale and trench side by side.
TEST_F(InfiltrationMRFamilie, LoadTablesOfThePollutantHosts)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt::InitTabellen();
    model.iAnzStoffe = 1;
    model.iWBZeitraum = 1;
    model.fWBFaktor = 1.0;
    CSummenMRE e(&model);
    CSummenMulde* m = e.NimmSummenMulde();
    CListenInfo* info = CMuldenRigolenElement::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 12);
    e.InitAnzeige(10, &model);
    e.InitAnzeige(11, &model);
    e.InitAnzeige(8, &model);
    auto titel = [&](int t, int c) { return info->GetTabellenInfo(t)->Feld(c).sTitel.str(); };
    auto einheit = [&](int t, int c) { return info->GetTabellenInfo(t)->Feld(c).sEinheit.str(); };
    const char* fracht[] = {"Fzu,", "Fab,", "Fsik,", "Fakk,", "F\xfc" "b. Mulde,", "F\xfc" "b. Rigole,"};
    const char* konz[] = {"czu,", "cab,", "csik,", "c\xfc" "b. Mulde,", "c\xfc" "b. Rigole,"};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(titel(10, 1 + j).rfind(fracht[j], 0), 0u) << titel(10, 1 + j);
        EXPECT_EQ(einheit(10, 1 + j), "[kg/a]");
    }
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(titel(11, 1 + j).rfind(konz[j], 0), 0u) << titel(11, 1 + j);
        EXPECT_EQ(einheit(11, 1 + j), "[mg/l]");
    }
    EXPECT_EQ(titel(10, 7), "") << "the second pollutant's slot is empty";
    EXPECT_FALSE(info->GetTabellenInfo(10)->Feld(7).bAnzeigen);
    EXPECT_EQ(einheit(8, 3), "[m\xb3/a]") << "the water balance per year";

    m->Setze(200.0, 10.0, 4.0, 0.5);
    e.Setze(50.0, 100.0, 40.0, 1.0, 2.0, 0.2);
    const char* lasten[] = {"4.00", "1.00", "2.00", "0.00", "0.50", "0.20"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Getrimmt(e.GetTabellenText(10, c)), lasten[c - 1]) << c;
    const char* konzentrationen[] = {"20.00", "20.00", "20.00", "50.00", "5.00"};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(Getrimmt(e.GetTabellenText(11, c)), konzentrationen[c - 1]) << c;
    EXPECT_EQ(e.GetTabellenText(10, 7), "") << "beyond the model's pollutants";
    model.fWBFaktor = 0.5;
    EXPECT_EQ(Getrimmt(e.GetTabellenText(10, 1)), "2.00") << "per year of the run";
}

// The design host's water-balance tables take the flow element's cells: the target's name
// stands also for an element without area.
TEST_F(InfiltrationMRFamilie, DesignHostWaterBalanceTablesNameTheTarget)
{
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
    for (const Klasse& k : Klassen()) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CMRBasisElement> e(k.neu(&model, "E1"));
        e->setNameNachSicker(UxString("GW"));
        e->setFlaecheRekursiv(0.0);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(e->GetTabellenText(t, 0), "E1") << t;
            EXPECT_EQ(e->GetTabellenText(t, 1), "GW") << t;
        }
        EXPECT_EQ(e->GetTabellenText(1, 3), " 0") << "no depth without an area";
    }
}

} // namespace
