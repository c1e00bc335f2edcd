// Green roof, pond and retention basin: curves, layers, steps, records by version, the
// design after DWA-A 117 and the main program's tables.
#include "../infiltration/BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/quality/StoffG.h"
#include "platform/MoData.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Klima.h"
#include "model/rain/VolumenFunktionen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/retention/RetentionHilfen.h"
#include "model/retention/Teich.h"
#include "platform/File.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Punkte = std::vector<std::pair<double, double>>;

Punkte Kurve(CKennlinie* k)
{
    Punkte p;
    for (int i = 0; k && i < k->getAnzahlKennlPunkte(); ++i)
        p.emplace_back(k->getXWert(i), k->getYWert(i));
    return p;
}

void ExpectKurve(CKennlinie* k, const Punkte& soll)
{
    const Punkte ist = Kurve(k);
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_NEAR(ist[i].first, soll[i].first, 1e-12) << "level " << i;
        EXPECT_NEAR(ist[i].second, soll[i].second, 1e-12) << "value " << i;
    }
}

bool Steigend(CKennlinie* k)
{
    const Punkte p = Kurve(k);
    for (size_t i = 1; i < p.size(); ++i)
        if (!(p[i].first > p[i - 1].first))
            return false;
    return !p.empty();
}

std::vector<BYTE> Archiviere(CObject& o, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        o.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

size_t LiesArchiv(CObject& o, const std::vector<BYTE>& bytes, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei(bytes);
    CArchive ar(&datei, CArchive::load);
    o.Serialize(ar);
    return datei.GetPosition();
}

class RetentionTest : public BeckenTest {
protected:
    void SetUp() override
    {
        BeckenTest::SetUp();
        CBecken::iAnzStoffeDatei = 0;
        erweiterung = iErweiterungDatei_g;
    }
    void TearDown() override
    {
        iErweiterungDatei_g = erweiterung;
        CGruendach::iHostcodeDatei = -1;
        BeckenTest::TearDown();
    }
    int erweiterung = 1;
};

using RetentionGruendach = RetentionTest;
using RetentionTeich = RetentionTest;
using RetentionRHB = RetentionTest;

// ---- Green roof ----

TEST_F(RetentionGruendach, NewRoofDefaultsCurvesAndItsOwnLayer)
{
    CGruendach g(&model, UxString("G1"));
    g.Neu();
    EXPECT_NEAR(g.MaxDros, 0.001, 1e-15);
    EXPECT_DOUBLE_EQ(g.fAusbauVolumen, 6.0);
    EXPECT_DOUBLE_EQ(g.fSpeicherVolumen, 6.0);
    ExpectKurve(g.getKennlinieVolumen(), {{0.0, 0.0}, {0.06, 2.4}});
    ExpectKurve(g.getKennlinieQab(), {{0, 0}, {0.04, 0}, {0.041, 0.0005}, {0.06, 0.001}, {0.12, 0.001}});
    CBodenSpeicher* s = g.GetBodenSpeicher();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s->getName().c_str()), "G1_GD");
    EXPECT_EQ(s->getAbfluss(), &g);
    EXPECT_EQ(s->getZielQueb(), &g);
    EXPECT_DOUBLE_EQ(s->fSickerFlaeche, 100.0);
    EXPECT_FALSE(model.BodenSpeicherListe->find(s->getName())) << "the layer stays out of the lists";

    // Without a damming height the throttle gives half its maximum at once.
    g.fDauerstau = 0.0;
    g.KennlinienAufbauen();
    ExpectKurve(g.getKennlinieQab(), {{0, 0.0005}, {0.06, 0.001}, {0.12, 0.001}});
    // A damming height at the depth keeps the levels rising.
    g.fDauerstau = 0.06;
    g.KennlinienAufbauen();
    EXPECT_TRUE(Steigend(g.getKennlinieQab()));
    // Without the automatic flag the entered maximum stays.
    g.bDrosAuto = 0;
    g.MaxDros = 0.004;
    g.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(g.MaxDros, 0.004);

    // Set up by the container, new or loaded, the layer drains into the roof and overflows
    // to where the roof drains. Its record keeps the roof's name, as the original's files do;
    // the roof links its layer anew at every set-up.
    CAbfluss ziel(&model, UxString("Z"));
    g.setNameZiel(UxString("Z"));
    g.Zuordnen();
    g.BerechneVolumenEtc();
    g.KennlinienAufbauen();
    EXPECT_EQ(s->getAbfluss(), &g);
    EXPECT_EQ(s->getZielQueb(), &ziel);
    EXPECT_EQ(std::string(s->getNameZielQueb().c_str()), "G1");

    // Cutting the links keeps the owned layer; putting the roof back makes no new one.
    g.LoescheVerbindungen();
    g.LoescheAusListe();
    g.EinfuegeInListe(&model);
    EXPECT_EQ(g.GetBodenSpeicher(), s);
}

// The five water-balance values each storage facility starts with (outflow, evaporation,
// infiltration and the two further ones the design host's archive keeps).
TEST_F(RetentionTest, EachStorageFacilityStartsWithItsFiveShares)
{
    struct Fall {
        const char* klasse;
        std::function<CAbfluss*(CTarveloObjekt*)> neu;
        double anteile[5];
    };
    const Fall faelle[] = {
        {"green roof", [](CTarveloObjekt* m) { return new CGruendach(m, UxString("G")); }, {67, 33, 0, 50, 17}},
        {"cistern", [](CTarveloObjekt* m) { return new CBrauchwasserSpeicher(m, UxString("Z")); }, {12, 0, 88, 0, 12}},
        {"retention basin", [](CTarveloObjekt* m) { return new CRHB(m, UxString("R")); }, {97, 3, 0, 20, 10}},
        {"connected area", [](CTarveloObjekt* m) { return new CMRFlaeche(m, UxString("F")); }, {30, 70, 0, 20, 10}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.klasse);
        std::unique_ptr<CAbfluss> e(f.neu(&model));
        const double ist[5] = {e->getProzQab(), e->getProzVerd(), e->getProzVers(), e->fReserviert1,
                               e->fReserviert2};
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(ist[i], f.anteile[i]) << "share " << i + 1;
    }
}

TEST_F(RetentionGruendach, CopyGetsItsOwnLayer)
{
    CGruendach a(&model, UxString("A"));
    a.Neu();
    a.GetBodenSpeicher()->fNFK = 0.35;
    a.fPorenanteil = 0.3;
    CGruendach b(&model, &a);
    ASSERT_NE(b.GetBodenSpeicher(), nullptr);
    EXPECT_NE(b.GetBodenSpeicher(), a.GetBodenSpeicher());
    EXPECT_DOUBLE_EQ(b.GetBodenSpeicher()->fNFK, 0.35);
    EXPECT_DOUBLE_EQ(b.fPorenanteil, 0.3);
    EXPECT_EQ(b.GetBodenSpeicher()->getAbfluss(), &b);
    CGruendach c(&model, UxString("C"));
    c.Kopiere(&a);
    EXPECT_NE(c.GetBodenSpeicher(), a.GetBodenSpeicher());
    EXPECT_EQ(c.GetBodenSpeicher()->getZielQueb(), &c);
}

class CGruendachOhneSchicht : public CGruendach {
public:
    CGruendachOhneSchicht(CTarveloObjekt* m, const char* name) : CGruendach(m, UxString(name)) {}
    void OhneSchicht()
    {
        delete pBodenSpeicher;
        pBodenSpeicher = nullptr;
    }
};

TEST_F(RetentionGruendach, CheckWithoutVegetationLayerNamesTheRoof)
{
    CAbfluss ziel(&model, UxString("Z"));
    CGruendachOhneSchicht g(&model, "G1");
    g.setZiel(&ziel);
    g.setZielQueb(&ziel);
    g.Neu();
    g.OhneSchicht();
    ASSERT_EQ(g.GetBodenSpeicher(), nullptr);
    try {
        g.CheckData(0);
        FAIL() << "a roof without its vegetation layer must be refused";
    } catch (CFehler& e) {
        UxString soll(5062u);
        soll.Replace("%1", "G1");
        EXPECT_EQ(std::string(e.getText()), std::string(soll));
        EXPECT_EQ(std::string(soll), "Mulden-Rigolen-Element G1 ist keine Mulde zuegordnet");
    }
}

class RetentionGruendachSchritt : public RetentionTest {
protected:
    // A roof whose vegetation layer holds water below its water surface: it evaporates
    // nothing itself and leaves its whole potential to the drainage layer.
    void Dach(double volumen, double mm)
    {
        verd = new CVerdunstung(&model, UxString("E"));
        verd->fVerdunstung = mm;
        g = std::make_unique<CGruendach>(&model, UxString("G"));
        g->Neu();
        g->GetBodenSpeicher()->setVerdunstung(verd);
        g->setVerdunstung(verd);
        g->fAnfangsVolumen = volumen;
        g->KennlinienAufbauen();
        g->InitSimulation();
    }
    CVerdunstung* verd = nullptr;
    std::unique_ptr<CGruendach> g;
};

TEST_F(RetentionGruendachSchritt, DryStepGivesNothing)
{
    Dach(0.0, 0.0);
    g->Abfluss();
    EXPECT_DOUBLE_EQ(g->getWasserstand(), 0.0);
    EXPECT_DOUBLE_EQ(g->getQab(), 0.0);
    EXPECT_DOUBLE_EQ(g->getQueb(), 0.0);
    EXPECT_EQ(g->GetBeckenBilanz()->getEinstauStatus(), 0u);
    g->SimEnde();
    EXPECT_DOUBLE_EQ(g->getFehlerProz(), 0.0) << "no inflow, no division";
}

TEST_F(RetentionGruendachSchritt, SurchargeAboveTheDammingHeightOnly)
{
    Dach(2.0, 0.0); // level 0.05 above the damming height 0.04
    g->Abfluss();
    EXPECT_GT(g->getWasserstand(), 0.04);
    EXPECT_GT(g->getQab(), 0.0);
    EXPECT_NE(g->GetBeckenBilanz()->getEinstauStatus(), 0u);

    Dach(1.2, 0.0); // level 0.03: held back, no event
    g->Abfluss();
    EXPECT_NEAR(g->getWasserstand(), 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(g->getQab(), 0.0);
    EXPECT_EQ(g->GetBeckenBilanz()->getEinstauStatus(), 0u);
}

TEST_F(RetentionGruendachSchritt, EvaporationRisesIntoTheLayerInTheNextStep)
{
    Dach(1.2, 2.0);
    g->Abfluss();
    // Open water 100 m² x 0.03 / 0.06, 2 mm: 0.1 m³.
    EXPECT_NEAR(g->getVerdunstungSchritt(), 0.1, 1e-12);
    EXPECT_NEAR(g->getVolumenAktuell(), 1.1, 1e-12);
    CBodenSpeicher* s = g->GetBodenSpeicher();
    EXPECT_NEAR(s->getKapillarAktuell(), 0.1 / 300.0, 1e-15);
    EXPECT_DOUBLE_EQ(s->getKapillarVolumen(), 0.0);
    g->Abfluss();
    EXPECT_NEAR(s->getKapillarVolumen(), 0.1, 1e-12);
    EXPECT_NEAR(g->getSumKapAufstieg(), g->getVerdunstungSchritt() + 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(g->getSumVerdunstung(), s->getSumVerdunstung());
    g->SimEnde();
    EXPECT_NEAR(g->getFehlerAbs(), 0.0, 1e-9);

    // 30 mm would take more than is stored: the layer empties and only that rises.
    Dach(1.2, 30.0);
    g->Abfluss();
    EXPECT_DOUBLE_EQ(g->getVolumenAktuell(), 0.0);
    EXPECT_NEAR(g->getVerdunstungSchritt(), 1.2, 1e-12);
    EXPECT_NEAR(g->GetBodenSpeicher()->getKapillarAktuell() * 300.0, 1.2, 1e-12);
}

TEST_F(RetentionGruendachSchritt, RunWithInflowClosesItsBalance)
{
    Dach(0.0, 1.0);
    for (int i = 0; i < 40; ++i) {
        g->setQzu(i < 10 ? 0.002 : 0.0);
        g->Abfluss();
    }
    g->SimEnde();
    EXPECT_GT(g->getSumQab(), 0.0);
    EXPECT_NEAR(g->getFehlerAbs(), 0.0, 1e-9);
}

TEST_F(RetentionGruendach, ArchiveByVersionAndTheMainProgramsBlock)
{
    CGruendach a(&model, UxString("G"));
    a.Neu();
    a.fKfWertVS = 0.005;
    a.iTypGruendach = 1;
    a.fFlaecheWB = 0.3;
    a.GetBodenSpeicher()->fNFK = 0.33;

    const auto neu = Archiviere(a, 3.761);
    CGruendach b;
    EXPECT_EQ(LiesArchiv(b, neu, 3.761), neu.size());
    ASSERT_NE(b.GetBodenSpeicher(), nullptr);
    EXPECT_DOUBLE_EQ(b.GetBodenSpeicher()->fNFK, 0.33);
    EXPECT_EQ(b.GetOberflaeche(), nullptr);
    EXPECT_DOUBLE_EQ(b.fKfWertVS, 0.005);
    EXPECT_EQ(b.iTypGruendach, 1);
    EXPECT_DOUBLE_EQ(b.fFlaecheWB, 0.3);

    // 3.5: no surface stored, a default one made; no kf value.
    const auto alt = Archiviere(a, 3.5);
    CGruendach c;
    EXPECT_EQ(LiesArchiv(c, alt, 3.5), alt.size());
    ASSERT_NE(c.GetOberflaeche(), nullptr);
    EXPECT_DOUBLE_EQ(c.fKfWertVS, 0.001);
    // 3.6: the surface is an archived object.
    const auto mitte = Archiviere(c, 3.6);
    CGruendach d;
    EXPECT_EQ(LiesArchiv(d, mitte, 3.6), mitte.size());
    EXPECT_NE(d.GetOberflaeche(), nullptr);
    EXPECT_NE(d.GetOberflaeche(), c.GetOberflaeche());
    // The run sums from 3.716 on, and the flow element's load sum above 3.715 in the roof's
    // record and in its soil layer's.
    EXPECT_EQ(Archiviere(a, 3.716).size() - Archiviere(a, 3.715).size(), 6 * sizeof(double));
    EXPECT_EQ(Archiviere(a, 3.712).size() - Archiviere(a, 3.711).size(), sizeof(double));

    // A file of the original program: the block is there only when the main program wrote it.
    iErweiterungDatei_g = 0;
    const auto original = Archiviere(a, 3.761);
    const size_t block = 2 * sizeof(int) + sizeof(double);
    std::vector<BYTE> andererHost(original.begin(), original.end() - static_cast<long>(block));
    CGruendach::iHostcodeDatei = 4;
    CGruendach e;
    e.fFlaecheWB = 0.07;
    EXPECT_EQ(LiesArchiv(e, andererHost, 3.761), andererHost.size());
    EXPECT_DOUBLE_EQ(e.fFlaecheWB, 0.07);
    CGruendach::iHostcodeDatei = 6;
    CGruendach f;
    EXPECT_EQ(LiesArchiv(f, original, 3.761), original.size());
    EXPECT_DOUBLE_EQ(f.fFlaecheWB, 0.3);
}

// The green roof's tables and database fields follow the host: the main program shows the
// water balance alone, the others the two layers, the balance, the events and, with
// pollutants, loads and concentrations.
TEST_F(RetentionGruendach, TablesAndFieldsByHost)
{
    struct Fall {
        int host;
        int tabellen;
        bool eigeneFelder;
    };
    // Host 1 is one of the main program's family, but only host 6 shows the balance alone.
    for (const Fall& f : {Fall{6, 3, false}, Fall{1, 4, true}, Fall{2, 4, true}, Fall{4, 6, true}, Fall{8, 6, true}}) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        CTarveloObjekt::InitTabellen();
        CGruendach dach(&model, UxString("Dach"));
        ASSERT_NE(CGruendach::pListenInfo, nullptr);
        EXPECT_EQ(CGruendach::pListenInfo->GetAnzahlTabellen(), f.tabellen);
        EXPECT_EQ(dach.GetIcon(), 9315u);
        CDBFeldListe* felder = dach.GetDBFeldListe();
        ASSERT_NE(felder, nullptr);
        // The roof's own fields come right behind the base object's three.
        CDBFeldInfo* vierte = felder->GetFeld(4);
        ASSERT_NE(vierte, nullptr);
        EXPECT_EQ(vierte->sName == "GEBDROSAUT", f.eigeneFelder) << vierte->sName.str();
        if (f.host != 6) {
            EXPECT_EQ(CGruendach::pListenInfo->GetTabellenInfo(0)->GetName().str(), "Vegetationsschicht");
            EXPECT_EQ(CGruendach::pListenInfo->GetTabellenInfo(0)->GetSpalten(), 14);
            EXPECT_EQ(CGruendach::pListenInfo->GetTabellenInfo(2)->GetSpalten(), 15);
            EXPECT_EQ(dach.GetEinzelAnzeige(3), 1);
            EXPECT_EQ(dach.GetEinzelAnzeige(2), 0);
        }
    }
}

TEST_F(RetentionGruendach, VegetationTableShowsAndTakesTheLayersValues)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt::InitTabellen();
    CGruendach dach(&model, UxString("Dach"));
    CBodenSpeicher* vs = dach.GetBodenSpeicher();
    ASSERT_NE(vs, nullptr);
    vs->fNFK = 0.35;
    EXPECT_EQ(Getrimmt(dach.GetTabellenText(0, 4)), "35.00") << "nFK in percent";
    EXPECT_EQ(dach.SetTabellenText(UxString("40"), 0, 4), 1);
    EXPECT_DOUBLE_EQ(vs->fNFK, 0.4);
    EXPECT_EQ(dach.SetTabellenText(UxString("2.5"), 0, 10), 1);
    EXPECT_DOUBLE_EQ(vs->fSickerRate, 0.0025) << "entered in l/s";
    EXPECT_EQ(Getrimmt(dach.GetTabellenText(0, 10)), "2.50");
    EXPECT_EQ(dach.SetTabellenText(UxString("0"), 0, 7), 0) << "the curve flag is not typed";
    EXPECT_EQ(dach.SetTabellenText(UxString("abc"), 0, 1), 0);
    EXPECT_EQ(dach.SetTabellenText(UxString("12"), 1, 2), 0) << "only the vegetation layer is edited";
    EXPECT_EQ(dach.SetTabellenText(UxString("Dach Süd"), 0, 0), 1);
    EXPECT_EQ(dach.getName().str(), "Dach S\xfc" "d");
    // Before a run the balance shows the model's "not computed".
    EXPECT_EQ(dach.GetTabellenText(2, 4).str(), model.cNichtBerechnet.str());
    EXPECT_EQ(Getrimmt(dach.GetTabellenText(2, 1)), "100");
}

TEST_F(RetentionGruendach, LoadColumnsEndWithTheModelsPollutants)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt::InitTabellen();
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    ASSERT_NE(m.pStoffG, nullptr);
    m.pStoffG->SetAnzahlStoffe(2);
    m.iAnzStoffe = 2;
    CGruendach dach(&m, UxString("Dach"));
    dach.InitFrachtVirtuell(2);
    EXPECT_FALSE(dach.GetTabellenText(4, 2 * 7).IsEmpty());
    EXPECT_TRUE(dach.GetTabellenText(4, 2 * 7 + 1).IsEmpty());
    EXPECT_FALSE(dach.GetTabellenText(5, 2 * 6).IsEmpty());
    EXPECT_TRUE(dach.GetTabellenText(5, 2 * 6 + 1).IsEmpty());
    EXPECT_EQ(dach.GetTabellenText(4, 0).str(), "Dach");
    // Nothing flowed: the concentrations are 0, not a division by nothing.
    EXPECT_EQ(Getrimmt(dach.GetTabellenText(5, 1)), "0.00");
}

TEST_F(RetentionGruendach, DatabaseKeepsInfiltrationInLitresAndKfInMicrometres)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt::InitTabellen();
    CGruendach dach(&model, UxString("Dach"));
    CBodenSpeicher* vs = dach.GetBodenSpeicher();
    vs->fSickerRate = 0.004;
    vs->fKfWert = 2e-5;
    CDBFeldListe* felder = dach.GetDBFeldListe();
    felder->ResetWerte();
    dach.SchreibeDBFelder(felder, 0);
    auto wert = [felder](const char* name) {
        for (int p = 1; p <= felder->GetCount(); ++p)
            if (CDBFeldInfo* f = felder->GetFeld(p); f && f->sName == name)
                return f->fWert;
        ADD_FAILURE() << "no field " << name;
        return 0.0;
    };
    EXPECT_DOUBLE_EQ(wert("Qsick"), 4.0);
    EXPECT_DOUBLE_EQ(wert("KfWert"), 20.0);

    CGruendach zweites(&model, UxString("Zwei"));
    zweites.LeseDBFelder(felder, 0);
    EXPECT_DOUBLE_EQ(zweites.fKfWertVS, 2e-5);
    EXPECT_DOUBLE_EQ(zweites.GetBodenSpeicher()->fKfWert, 2e-5);
    EXPECT_DOUBLE_EQ(zweites.GetBodenSpeicher()->fSickerRate, 0.004);
    EXPECT_EQ(zweites.getName().str(), "Dach");
    EXPECT_EQ(zweites.GetBodenSpeicher()->getName().str(), "GD_Zwei") << "the layer keeps its own name";
}

TEST_F(RetentionGruendach, MapLayerCarriesTheThrottleFields)
{
    CGruendach dach(&model, UxString("Dach"));
    CMoTableDesc desc;
    dach.SchreibeShapeKopf(desc);
    const short n = desc.GetFieldCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(desc.GetFieldName(static_cast<short>(n - 3)).str(), "bDrosAuto");
    EXPECT_EQ(desc.GetFieldType(static_cast<short>(n - 3)), MoFieldBoolean);
    for (short i : {short(n - 2), short(n - 1)}) {
        EXPECT_EQ(desc.GetFieldType(i), MoFieldDouble);
        EXPECT_EQ(desc.GetFieldLength(i), 8);
        EXPECT_EQ(desc.GetFieldPrecision(i), 3);
    }
    EXPECT_EQ(desc.GetFieldName(static_cast<short>(n - 1)).str(), "MaxDros");
}

TEST_F(RetentionGruendach, CsvReadBackGivesLayerAndSurfaceReused)
{
    iCallingProgramm_g = 4;
    const std::string datei = (dir / "dach.csv").string();
    CGruendach a(&model, UxString("G"));
    a.Neu();
    a.GebDros = 0.2;
    a.BerechneVolumenEtc();
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        CGruendach::bAusgabeKopf = 1;
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_NE(zeilen[0].find("REM_GRUENDACH"), std::string::npos);
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    in.nextline();
    in.nextline();
    UxString kennung;
    in >> kennung;
    CGruendach b(&model, in, 0, 3.761);
    ASSERT_NE(b.GetBodenSpeicher(), nullptr);
    ASSERT_NE(b.GetOberflaeche(), nullptr);
    EXPECT_EQ(std::string(b.GetBodenSpeicher()->getName().c_str()), "GD");
    EXPECT_EQ(std::string(b.GetOberflaeche()->getName().c_str()), "OF");
    EXPECT_DOUBLE_EQ(b.GebDros, 0.2);
    EXPECT_NEAR(b.MaxDros, 0.002, 1e-15);
    EXPECT_FALSE(model.FlaecheListe->find(UxString("OF")));

    // Read again, the roof refills the objects it has.
    CBodenSpeicher* s = b.GetBodenSpeicher();
    CMRFlaeche* o = b.GetOberflaeche();
    UxCSVInput wieder(datei.c_str(), 0, 1, ' ', ';', '.');
    wieder.nextline();
    wieder.nextline();
    wieder >> kennung;
    b.LeseObjekt(wieder, 3.761);
    EXPECT_EQ(b.GetBodenSpeicher(), s);
    EXPECT_EQ(b.GetOberflaeche(), o);
    b.KennlinienAufbauen();
    EXPECT_EQ(std::string(s->getName().c_str()), "G_GD");
}

// ---- Pond ----

class CTestTeich : public CTeich {
public:
    using CTeich::CTeich;
    void SetzeVolumen(double v) { fVolumen = v; }
};

TEST_F(RetentionTeich, CsvRoundTripStartsWithTheStoredVolume)
{
    const std::string datei = (dir / "teich.csv").string();
    CTestTeich a(&model, UxString("T1"));
    a.setNameZiel(UxString("Z"));
    a.setNameZielQueb(UxString("U"));
    a.bKLVolAuto = 0;
    a.fBeckenFlaeche = 250.0;
    a.fTeichWert = 7.5;
    a.fTiefe = 1.4;
    a.fUeberlaufhoehe = 1.1;
    a.fMaxQuebBem = 0.3;
    a.SetzeVolumen(42.0);
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        CTeich::bAusgabeKopf = 0;
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(Felder(zeilen[0]).size(), 17u);
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    in.nextline();
    UxString kennung;
    in >> kennung;
    EXPECT_EQ(std::string(kennung.c_str()), "TEICH");
    CTeich b(&model, in, 0, 3.761);
    EXPECT_EQ(std::string(b.getName().c_str()), "T1");
    EXPECT_EQ(std::string(b.getNameZiel().c_str()), "Z");
    EXPECT_EQ(std::string(b.getNameZielQueb().c_str()), "U");
    EXPECT_EQ(b.bKLVolAuto, 0);
    EXPECT_DOUBLE_EQ(b.fBeckenFlaeche, 250.0);
    EXPECT_DOUBLE_EQ(b.fTeichWert, 7.5);
    EXPECT_DOUBLE_EQ(b.fTiefe, 1.4);
    EXPECT_DOUBLE_EQ(b.fUeberlaufhoehe, 1.1);
    EXPECT_DOUBLE_EQ(b.fMaxQuebBem, 0.3);
    EXPECT_DOUBLE_EQ(b.fAnfangsVolumen, 42.0);

    // A cut line is a read failure the reader counts, so that it does not take the pond, shown
    // once naming the file, the line and the field the line ends before.
    {
        std::ofstream out(datei, std::ios::binary);
        out << "TEICH;T2;Z;U;1\r\n";
    }
    UxCSVInput kurz(datei.c_str(), 0, 1, ' ', ';', '.');
    kurz.nextline();
    kurz >> kennung;
    ui.QueueMessageBoxAnswer(IDOK, "teich.csv in Zeile 1\nFeld 6: die Zeile endet vor diesem Feld.");
    const int vorher = CObjekt::iAnzahlLeseFehler;
    CTeich c(&model, kurz, 0, 3.761);
    EXPECT_EQ(CObjekt::iAnzahlLeseFehler, vorher + 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(RetentionTeich, TablesCurvesAndTheOverflowRule)
{
    CTeich t(&model, UxString("T"));
    t.Neu();
    EXPECT_EQ(std::string(t.GetTabellenText(0, 0).c_str()), "T");
    for (int tab = 0; tab < 7; ++tab)
        EXPECT_EQ(std::string(t.GetTabellenText(tab, 3).c_str()), "Unbekannt");

    // Depth and overflow height alike (the default): every curve's levels still rise.
    t.setFlaeche(1.0);
    t.KennlinienAufbauen();
    EXPECT_TRUE(Steigend(t.getKennlinieVolumen()));
    EXPECT_TRUE(Steigend(t.getKennlinieQueb()));
    EXPECT_EQ(t.getKennlinieVolumen()->getAnzahlKennlPunkte(), 9);
    EXPECT_DOUBLE_EQ(t.fMaxQuebBem, 1.0) << "1 ha directly: 1 m³/s";
    EXPECT_TRUE(std::isfinite(t.getZFunktion()->AuswerteY(0.5)));

    t.bMaxQuebAuto = 0;
    t.fMaxQuebBem = 0.25;
    t.KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(t.fMaxQuebBem, 0.25);
    EXPECT_DOUBLE_EQ(t.getKennlinieQueb()->getYMax(), 0.25);
}

struct Tabelle {
    const char* titel;
    std::vector<std::string> spalten;
};

// The retention basin's tables outside the main program, which the pond shows too.
const std::vector<Tabelle>& BeckenTabellen()
{
    static const std::vector<Tabelle> soll = {
        {"Abmessungen", {"Name", "Länge", "Breite", "Sohllänge", "Sohlbreite", "Neig.", "Tiefe", "Überl.höhe", "Fläche",
                         "Sohlfläche", "Volumen", "vorh. Vol.", "KLV auto"}},
        {"Drossel", {"Name", "Ziel Drossel", "qDrosAuto", "qDrossel", "KLD auto", "QDrossel"}},
        {"Überlauf", {"Name", "Ziel Überlauf", "Tiefe", "Überl.höhe", "Volumen", "vorh. Vol.", "Qüb auto", "Max. Qüb",
                      "KLÜ auto"}},
        {"Vordimensionierung", {"Name", "Ages", "Au", "vorh. Vol.", "nBem.", "Fließzeit", "erf. Vol.", "D_maßg.",
                                "r_D(n)maßg.", "BR-Wert", "Tentl."}},
        {"Langzeitsimulation", {"Name", "Ages", "Au", "NStatistik", "vorh. Vol.", "erf. Vol.", "NEinstau", "NÜber",
                                "nBem.", "nVorh."}},
        {"Wasserbilanz", {"Name", "Ages", "Au", "Zulauf", "Verdunst.", "Ablauf", "Überlauf", "Max Qzu", "Max Qab",
                          "Max Qüber", "abs. Fehler", "proz. Fehler"}},
    };
    return soll;
}

// Every column of the first six tables has the caption of the table above.
void ExpectBeckenTabellen(CListenInfo* li)
{
    const auto& soll = BeckenTabellen();
    for (int tab = 0; tab < 6; ++tab) {
        SCOPED_TRACE(tab);
        CTabellenInfo* ti = li->GetTabellenInfo(tab);
        ASSERT_NE(ti, nullptr);
        EXPECT_EQ(ti->GetName().str(), soll[static_cast<size_t>(tab)].titel);
        ASSERT_EQ(ti->GetSpalten(), static_cast<int>(soll[static_cast<size_t>(tab)].spalten.size()));
        for (int c = 0; c < ti->GetSpalten(); ++c)
            EXPECT_EQ(ti->GetFeldInfo()[c].sTitel.str(), soll[static_cast<size_t>(tab)].spalten[static_cast<size_t>(c)])
                << "column " << c;
    }
}

// The pond's list shows the retention basin's tables, every column with its caption.
TEST_F(RetentionTeich, TablesCarryTheirTitlesAndColumnCaptions)
{
    CTarveloObjekt::InitTabellen();
    CTeich t(&model, UxString("T"));
    CListenInfo* li = CTeich::pListenInfo;
    ASSERT_NE(li, nullptr);
    ExpectBeckenTabellen(li);
    // The events are the basin balance's columns.
    EXPECT_EQ(li->GetTabellenInfo(6)->GetName().str(), "Einstauereignisse");
    EXPECT_GT(li->GetTabellenInfo(6)->GetSpalten(), 1);
}

TEST_F(RetentionTeich, ArchiveKeepsEvaporationAndValueInOurFiles)
{
    CTeich a(&model, UxString("T"));
    a.setNameVerdunstung(UxString("E1"));
    a.fTeichWert = 3.5;
    const auto neu = Archiviere(a, 3.761);
    CTeich b;
    EXPECT_EQ(LiesArchiv(b, neu, 3.761), neu.size());
    EXPECT_EQ(std::string(b.getNameVerdunstung().c_str()), "E1");
    EXPECT_DOUBLE_EQ(b.fTeichWert, 3.5);

    iErweiterungDatei_g = 0;
    const auto original = Archiviere(a, 3.761);
    // The pond's own part, the basin's design results (duration, intensity, design and
    // required volume of a pond without a design), the count of the inputs a design was made
    // with (none), what the last design run said of it (an empty note and the flag that the run
    // did not reach it) and whether its balance shows in mm.
    EXPECT_EQ(neu.size() - original.size(), (1u + 2u) + (1u + 7u) + 2 * sizeof(double) + sizeof(int) +
                                                4 * sizeof(double) + sizeof(int) + 1u + sizeof(int) + sizeof(int))
        << "the appended part only";
    CTeich c;
    EXPECT_EQ(LiesArchiv(c, original, 3.761), original.size());
    EXPECT_DOUBLE_EQ(c.fTeichWert, 0.0);
}

// ---- Retention basin ----

TEST_F(RetentionRHB, PondAndBasinHaveTheirIcons)
{
    CTeich t(&model, UxString("T"));
    CRHB r(&model, UxString("R"));
    EXPECT_EQ(t.GetIcon(), 9335u);
    EXPECT_EQ(r.GetIcon(), 9327u);
}

TEST_F(RetentionRHB, GeometryThrottleAndCurves)
{
    CRHB r(&model, UxString("R"));
    r.fLaenge = 20.0;
    r.fBreite = 10.0;
    r.fTiefe = 2.0;
    r.fUeberlaufhoehe = 1.5;
    r.setFlaeche(2.0);
    r.BerechneVolumenEtc();
    r.KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(r.Slaenge, 20.0);
    EXPECT_DOUBLE_EQ(r.Sbreite, 10.0);
    EXPECT_DOUBLE_EQ(r.fAusbauVolumen, 400.0);
    EXPECT_DOUBLE_EQ(r.fSpeicherVolumen, 300.0);
    ExpectKurve(r.getKennlinieVolumen(), {{0.0, 0.0}, {2.0, 400.0}});
    EXPECT_DOUBLE_EQ(r.MaxQdr, 0.02);
    EXPECT_DOUBLE_EQ(r.MinQdr, 0.02);
    r.GEBDROSAUT = 0;
    r.MaxQdr = 0.03;
    r.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(r.GEBDROS, 0.015);

    // Sloped walls: ten points, the last at twice the depth.
    r.NEIGUNG = 1.0;
    r.BerechneVolumenEtc();
    r.KennlinienAufbauen();
    EXPECT_EQ(r.getKennlinieVolumen()->getAnzahlKennlPunkte(), 10);
    EXPECT_NEAR(r.getKennlinieVolumen()->AuswerteX(2.0), r.fAusbauVolumen, 1e-9);

    // Slopes meeting above the bottom are refused, not turned into negative sizes.
    r.NEIGUNG = 2.5;
    r.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(r.Sbreite, 0.0);
    EXPECT_DOUBLE_EQ(r.fAusbauVolumen, 0.0);
    try {
        r.CheckData(0);
        FAIL() << "a basin without a bottom must be refused";
    } catch (CFehler& e) {
        EXPECT_NE(std::string(e.getText()).find("R"), std::string::npos);
    }
}

class CTestZiel : public CAbfluss {
public:
    CTestZiel(CTarveloObjekt* m, const char* name, int typ) : CAbfluss(m, UxString(name)) { iTyp = typ; }
};

TEST_F(RetentionRHB, OverflowByTarget)
{
    CRHB r(&model, UxString("R"));
    r.fTiefe = 2.0;
    r.fUeberlaufhoehe = 2.0;
    r.MaxQdr = 0.03;
    r.GEBDROSAUT = 0;
    r.setFlaecheRed(1.8);
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 0.0) << "no target";
    // A pipe target: the orifice through the pipe's full section under 1.05 times the depth.
    CRohrleitung rohr(&model, UxString("P"));
    rohr.SetDN(0.4);
    r.setZiel(&rohr);
    const double soll = 0.7 * (M_PI / 4.0 * 0.16) * std::sqrt(19.62 * 1.05 * 2.0) - 0.03;
    EXPECT_NEAR(soll, 0.5346, 5e-5);
    EXPECT_NEAR(r.BerechneMaxUeberlauf(), soll, 1e-12);
    r.BerechneQuebKennlinie();
    ExpectKurve(r.getKennlinieQueb(), {{0, 0}, {2.0, 0}, {2.1, soll}, {4.1, soll}});
    r.MaxQdr = 10.0;
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 0.0) << "floored at 0";
    CTestZiel graben(&model, "S", TYP_ABFLUSS);
    r.setZiel(&graben);
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 1.8);
    r.bMaxQuebAuto = 0;
    r.fMaxQuebBem = 0.4;
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 0.4);
}

TEST_F(RetentionRHB, ReductionFactor)
{
    CRHB r(&model, UxString("R"));
    for (double tf : {5.0, 15.0, 30.0})
        EXPECT_DOUBLE_EQ(r.BerechneFA(1.0, tf, 0.0), 1.0);
    EXPECT_NEAR(r.BerechneFA(1.0, 15.0, 10.0), 0.968125, 1e-12);
    EXPECT_NEAR(r.fFA, 0.968125, 1e-12);
    // Other frequencies move X along the line through (1, 1).
    EXPECT_NEAR(r.BerechneFA(0.5, 15.0, 10.0), 0.968125 * (0.6134 * 0.5 + 0.3866) + 0.6134 * 0.5, 1e-12);
}

TEST_F(RetentionRHB, DesignOverDurationsWithAReinholdRain)
{
    auto* regen = new CBemessungsregen(&model, UxString("BR"));
    regen->SetRegenTyp(BR_REINHOLD);
    regen->SetRegenspende(UxString("Testort"), 100.0);
    model.pBemessungsregen = regen;
    CRHB r(&model, UxString("R"));
    r.setFlaeche(2.0);
    r.setFlaecheRed(1.0);
    r.GEBDROS = 0.005; // 10 l/s, 10 l/(s ha) of Au
    r.fNBem = 1.0;
    r.Vordimensionierung();
    // The governing duration is the largest volume of 5 ... 150 min.
    double best = 0.0, dauer = 0.0;
    for (int D = 5; D <= 150; ++D) {
        const double v = (regen->GetRegenspende(D, 1.0) - 10.0) * D;
        if (v > best) {
            best = v;
            dauer = D;
        }
    }
    EXPECT_DOUBLE_EQ(r.fDauerMass, dauer);
    EXPECT_NEAR(r.fFA, 0.968125, 1e-12) << "fA from the throttle yield per hectare of Au";
    EXPECT_NEAR(r.fVolumenErf, best * 0.968125 * 1.2 * 0.06, 1e-9);
    EXPECT_EQ(r.bVordimGueltig, 1);
    EXPECT_EQ(model.bVordimensioniert, 1);
    EXPECT_NEAR(r.fEntleerungszeit, r.fVolumenErf / (3600.0 * 0.01), 1e-9);

    // No throttle: no emptying time instead of a division by zero.
    r.GEBDROS = 0.0;
    r.Vordimensionierung();
    EXPECT_DOUBLE_EQ(r.fEntleerungszeit, 0.0);
    // A throttle above every intensity: volume 0, and no governing rain of the last design.
    r.GEBDROS = 10.0;
    r.Vordimensionierung();
    EXPECT_DOUBLE_EQ(r.fVolumenErf, 0.0);
    EXPECT_DOUBLE_EQ(r.fDauerMass, 0.0);
    EXPECT_DOUBLE_EQ(r.fRegenspendeMass, 0.0);
}

TEST_F(RetentionRHB, DesignWithAStatisticsRainSearchesUpTo720Minutes)
{
    // Depths at 15, 60 and 720 min for T = 1 and N years: with 4 l/(s ha) of throttle yield
    // the largest volume lies near 500 min, beyond the other rains' 150 min.
    auto* regen = new CBemessungsregen(&model, UxString("BR"));
    regen->SetRegenTyp(BR_STATISTIK);
    const double hoehen[6] = {10.0, 20.0, 17.0, 35.0, 40.0, 80.0};
    for (int i = 0; i < 6; ++i)
        regen->SetHoehe(i, hoehen[i]);
    regen->SetTStuetz(100);
    model.pBemessungsregen = regen;
    CRHB r(&model, UxString("R"));
    r.setFlaeche(2.0);
    r.setFlaecheRed(1.0);
    r.GEBDROS = 0.002; // 4 l/s, 4 l/(s ha) of Au
    r.fNBem = 1.0;
    r.Vordimensionierung();
    double best = 0.0, dauer = 0.0;
    for (int D = 5; D <= 720; ++D) {
        const double v = (regen->GetRegenspende(D, 1.0) - 4.0) * D;
        if (v > best) {
            best = v;
            dauer = D;
        }
    }
    ASSERT_GT(dauer, 150.0);
    ASSERT_LT(dauer, 720.0);
    EXPECT_DOUBLE_EQ(r.fDauerMass, dauer);
    EXPECT_DOUBLE_EQ(r.fRegenspendeMass, regen->GetRegenspende(dauer, 1.0));
    EXPECT_NEAR(r.fVolumenErf, best * r.fFA * 1.2 * 0.06, 1e-9);

    // Without throttle the volume grows to the end of the range: 720 min, not beyond.
    r.GEBDROS = 0.0;
    r.Vordimensionierung();
    EXPECT_DOUBLE_EQ(r.fDauerMass, 720.0);
}

TEST_F(RetentionRHB, VolumeOverDurationPoints)
{
    auto* regen = new CBemessungsregen(&model, UxString("BR"));
    regen->SetRegenTyp(BR_REINHOLD);
    regen->SetRegenspende(UxString("Testort"), 100.0);
    model.pBemessungsregen = regen;
    CRHB r(&model, UxString("R"));
    double d[78], v[78];
    r.fDauerMass = 59.0;
    ASSERT_EQ(r.EStauVerh(d, v), 36);
    EXPECT_DOUBLE_EQ(d[0], 5.0);
    EXPECT_DOUBLE_EQ(d[9], 50.0);
    EXPECT_DOUBLE_EQ(d[10], 56.0);
    EXPECT_DOUBLE_EQ(d[16], 62.0);
    EXPECT_DOUBLE_EQ(d[17], 65.0);
    EXPECT_DOUBLE_EQ(d[35], 155.0);

    regen->SetRegenTyp(BR_STATISTIK);
    r.fDauerMass = 60.0;
    ASSERT_EQ(r.EStauVerh(d, v), 78);
    EXPECT_DOUBLE_EQ(d[4], 50.0);
    EXPECT_DOUBLE_EQ(d[5], 57.0);
    EXPECT_DOUBLE_EQ(d[11], 63.0);
    EXPECT_DOUBLE_EQ(d[12], 70.0);
    EXPECT_DOUBLE_EQ(d[77], 720.0);
    for (int i = 0; i < 78; ++i)
        EXPECT_GE(v[i], 0.0);
}

TEST_F(RetentionRHB, SolvingADimension)
{
    CRHB r(&model, UxString("R"));
    r.fLaenge = 10.0;
    r.fBreite = 10.0;
    r.fTiefe = 2.0;
    r.fUeberlaufhoehe = 1.5;
    r.fVolumenBem = 300.0;
    EXPECT_NEAR(r.WertAnpassen(0), 20.0, 1e-9);
    EXPECT_NEAR(r.WertAnpassen(1), 20.0, 1e-9);
    r.fVolumenBem = 200.0;
    EXPECT_NEAR(r.WertAnpassen(2), 2.5, 1e-6);
    EXPECT_DOUBLE_EQ(r.WertAnpassen(3), 0.0);
    // Far less than the preset storage height holds at 1:1 (85.5 m³): the search's first step
    // passes below the bottom (-0.32 m) and the next ones come back to the height that holds it.
    r.NEIGUNG = 1.0;
    r.fVolumenBem = 20.0;
    const double t = r.WertAnpassen(2);
    EXPECT_NEAR(t - 0.5, 0.26186, 1e-5);
    EXPECT_NEAR(fPrismatoidVolumen(9.0, 9.0, t - 0.5, 1.0), 20.0, 1e-6);
    EXPECT_TRUE(ui.Calls().empty());

    // More than the slopes leave room for: 5123, and the depth stays.
    r.NEIGUNG = 1.0;
    r.fVolumenBem = 1000.0;
    ui.QueueMessageBoxAnswer(IDOK, "Tiefe");
    r.WertAnpassen(0, 2);
    EXPECT_DOUBLE_EQ(r.fTiefe, 2.0);
    EXPECT_DOUBLE_EQ(r.fUeberlaufhoehe, 1.5);
    // No overflow height: the length cannot be found.
    r.fUeberlaufhoehe = 0.0;
    ui.QueueMessageBoxAnswer(IDOK, "nge");
    EXPECT_DOUBLE_EQ(r.WertAnpassen(0), 0.0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(RetentionRHB, ArchiveByVersion)
{
    CRHB a(&model, UxString("R"));
    a.TF = 20.0;
    a.BR = 5.0;
    a.fEntleerungszeit = 2.0;
    a.iBeckenTyp = 1;
    a.NEIGUNG = 0.5;
    struct Fall {
        double v, tf, br, entl;
        int typ;
    };
    for (const Fall& f : {Fall{3.0, 15.0, 0.0, 0.0, 0}, Fall{3.756, 20.0, 5.0, 2.0, 0}, Fall{3.761, 20.0, 5.0, 2.0, 1}}) {
        const auto bytes = Archiviere(a, f.v);
        CRHB b;
        EXPECT_EQ(LiesArchiv(b, bytes, f.v), bytes.size()) << f.v;
        EXPECT_DOUBLE_EQ(b.NEIGUNG, 0.5);
        EXPECT_DOUBLE_EQ(b.TF, f.tf) << f.v;
        EXPECT_DOUBLE_EQ(b.BR, f.br) << f.v;
        EXPECT_DOUBLE_EQ(b.fEntleerungszeit, f.entl) << f.v;
        EXPECT_EQ(b.iBeckenTyp, f.typ) << f.v;
    }
}

TEST_F(RetentionRHB, CsvRecordCarriesTheBasinsOwnValues)
{
    const std::string datei = (dir / "rhb.csv").string();
    CRHB a(&model, UxString("R"));
    a.NEIGUNG = 1.5;
    a.GEBDROSAUT = 0;
    a.MaxQdr = 0.04;
    a.TF = 12.0;
    a.iBeckenTyp = 1;
    a.bKLVolAuto = 0;
    a.setKennlinieVolumen(::Kurve("R_KLVOL", KL_VOLUMEN, {{0, 0}, {1, 50}}));
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        CRHB::bAusgabeKopf = 0;
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u) << "the basin's line, then its own volume curve";
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    in.nextline();
    UxString kennung;
    in >> kennung;
    CRHB b(&model, in, 0, 3.761);
    EXPECT_DOUBLE_EQ(b.NEIGUNG, 1.5);
    EXPECT_EQ(b.GEBDROSAUT, 0);
    EXPECT_DOUBLE_EQ(b.MaxQdr, 0.04);
    EXPECT_DOUBLE_EQ(b.TF, 12.0);
    EXPECT_EQ(b.iBeckenTyp, 1);

    // A line of the original layout leaves the basin's values at their defaults.
    const auto felder = Felder(zeilen[0]);
    {
        std::ofstream out(datei, std::ios::binary);
        for (size_t i = 0; i + 9 < felder.size(); ++i)
            out << (i ? ";" : "") << felder[i];
        out << "\r\n";
    }
    UxCSVInput alt(datei.c_str(), 0, 1, ' ', ';', '.');
    alt.nextline();
    alt >> kennung;
    CRHB c(&model, alt, 0, 3.761);
    EXPECT_DOUBLE_EQ(c.NEIGUNG, 0.0);
    EXPECT_DOUBLE_EQ(c.TF, 15.0);
    EXPECT_EQ(c.iBeckenTyp, 0);
}

TEST_F(RetentionRHB, WaterBalanceTablesOfTheMainProgram)
{
    CTarveloObjekt::InitTabellen();
    ASSERT_NE(CRHB::pListenInfo, nullptr);
    EXPECT_EQ(CRHB::pListenInfo->GetAnzahlTabellen(), 3);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(CRHB::pListenInfo->GetTabellenInfo(t)->GetSpalten(), 7);
    ASSERT_NE(CGruendach::pListenInfo, nullptr);
    EXPECT_EQ(CGruendach::pListenInfo->GetAnzahlTabellen(), 3);

    CRHB r(&model, UxString("R"));
    r.setNameZiel(UxString("Z"));
    r.setFlaeche(0.5);
    r.setQzuWB(1000.0);
    EXPECT_EQ(r.GetTabellenTyp(2), TABELLE_WB_PROZ);
    EXPECT_EQ(Getrimmt(r.GetTabellenText(0, 0)), "R");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(0, 1)), "Z");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(0, 2)), "5000.0");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(0, 3)), "1000.0");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(0, 6)), "970.0");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(1, 3)), "200");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(1, 4)), "6");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(2, 3)), "100.0");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(2, 4)), "3.0");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(3, 0)), "");
    r.setFlaeche(0.0);
    EXPECT_EQ(Getrimmt(r.GetTabellenText(1, 1)), "0");
}

} // namespace

// The simulation hosts show the basin in their own tables: the named dimension to balance
// tables, the surcharge events and, in the hosts with pollutants, loads and concentrations.
TEST_F(RetentionRHB, TablesOfTheSimulationHosts)
{
    CTarveloObjekt::InitTabellen();
    struct Fall {
        int host;
        int tabellen;
    };
    for (const Fall& f : {Fall{2, 7}, Fall{7, 9}}) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        CTarveloObjekt::InitTabellen();
        CListenInfo* info = CRHB::pListenInfo;
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->GetAnzahlTabellen(), f.tabellen);
        EXPECT_EQ(info->GetTabellenInfo(0)->GetName().str(), "Abmessungen");
        EXPECT_EQ(info->GetTabellenInfo(6)->GetName().str(), "Einstauereignisse");
        EXPECT_EQ(info->GetTabellenInfo(6)->GetSpalten(), 15);
        CRHB r(&model, UxString("R"));
        EXPECT_EQ(r.GetTabellenTyp(6), 6);
        EXPECT_EQ(r.GetTabellenTyp(f.tabellen), -1);
        EXPECT_EQ(r.GetEinzelAnzeige(6), 1);
        EXPECT_EQ(r.GetEinzelAnzeige(0), 0);
        EXPECT_EQ(Getrimmt(r.GetTabellenText(0, 0)), "R");
    }
    // Loads of the basin under the model's pollutants; no pollutant hides every group.
    CListenInfo* info = CRHB::pListenInfo;
    EXPECT_EQ(info->GetTabellenInfo(7)->GetName().str(), "Frachten");
    CRHB r(&model, UxString("R"));
    model.iAnzStoffe = 0;
    r.InitAnzeige(7, &model);
    EXPECT_EQ(info->GetTabellenInfo(7)->GetFeldInfo()[1].bAnzeigen, 0);
    EXPECT_EQ(Getrimmt(r.GetTabellenText(7, 0)), "R");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(7, 1)), "");

    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
    EXPECT_EQ(CRHB::pListenInfo->GetAnzahlTabellen(), 3);
}

// Outside the main program the basin's tables show its dimensions, throttle, overflow,
// design values once designed and run results once run.
class CSummenRHB : public CRHB {
public:
    using CRHB::CRHB;
    void SetzeSummen(double zu, double ab, double ueb)
    {
        fSumZulauf = zu;
        fSumAblauf = ab;
        fSumUeberlauf = ueb;
    }
};

TEST_F(RetentionRHB, SimulationHostTablesShowTheBasinsValues)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt::InitTabellen();
    ExpectBeckenTabellen(CRHB::pListenInfo);
    CSummenRHB r(&model, UxString("R"));
    r.fLaenge = 20.0;
    r.fBreite = 10.0;
    r.NEIGUNG = 1.0;
    r.fTiefe = 2.0;
    r.fUeberlaufhoehe = 1.5;
    r.GEBDROSAUT = 0;
    r.MaxQdr = 0.03;
    r.TF = 20.0;
    r.BerechneVolumenEtc();
    struct Zelle {
        int tabelle, spalte;
        const char* text;
    };
    const Zelle zellen[] = {
        {0, 0, "R"},        {0, 1, "20.00"}, {0, 3, "16.00"}, {0, 4, "6.00"}, {0, 5, "1.00"},  {0, 9, "96.00"},
        {0, 12, "Ja"},      {1, 3, "0.00"},  {1, 5, "30.00"}, {1, 2, "Nein"}, {3, 5, "20.00"}, {3, 6, "n. b."},
        {3, 10, "n. b."},   {4, 6, "n. b."}, {5, 3, "n. b."}, {5, 1, "0"},
    };
    for (const Zelle& z : zellen)
        EXPECT_EQ(Getrimmt(r.GetTabellenText(z.tabelle, z.spalte)), z.text) << z.tabelle << "/" << z.spalte;
    r.bVordimGueltig = 1;
    r.fVolumenBem = 123.5;
    r.fEntleerungszeit = 4.25;
    EXPECT_EQ(Getrimmt(r.GetTabellenText(3, 6)), "123.50");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(3, 10)), "4.25");
    r.bErgebnis = 1;
    r.SetzeSummen(500.0, 300.0, 50.0);
    EXPECT_EQ(Getrimmt(r.GetTabellenText(5, 3)), "500.00");
    EXPECT_EQ(Getrimmt(r.GetTabellenText(5, 6)), "50.00");

    // The other tests find the main program's tables.
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
}

// Only the main program keeps the basin to the flow element's record; the other design
// hosts write the basin's own keys as the simulation hosts do.
TEST_F(RetentionRHB, OwnDatabaseKeysOutsideTheMainProgram)
{
    for (int host : {6, 3, 2}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CDBFeldListe liste(2860, 53);
        CRHB::ErzeugeDBFelder(&liste);
        CDBFeldInfo* vierte = liste.GetFeld(4);
        ASSERT_NE(vierte, nullptr);
        EXPECT_EQ(vierte->sName == "Ziel Dros", host != 6) << vierte->sName.str();
    }
}
